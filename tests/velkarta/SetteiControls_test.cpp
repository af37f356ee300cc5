// The chart program's settings pages as a user touches them: one table of (page, control,
// what must happen). Each page is shown in the settings dialog over the main panel, its
// control clicked where it is drawn (keys typed into the focused window where a field
// wants text), and the effect checked where a user or the other windows see it: a command
// reaching the main panel, a row in settei.db or kabuka.db, a file written, a page shown,
// a worker started, a control's state; values the pages save on closing are read after a
// click on the dialog's close item.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <windows.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../files/DropFiles.h"
#include "ComboHand.h"
#include "Gallery.h"
#include "SetteiScreen.h"
#include "ShadowPanel.h"
#include "ShellFixture.h"
#include "ZCanpusPanelXArea.h"
#include "ZColorPopup.h"
#include "ZFileExproler.h"
#include "ZPanelButtonElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelColorChoseElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelElementList.h"
#include "ZPanelFileDroperElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelMessageRowElement.h"
#include "ZPanelPassIconButtonElement.h"
#include "ZPanelTabBElement.h"
#include "ZSqlElement.h"
#include "Shared/ui/ZSetteiCodePanel.h"
#include "intake/BuckupFukugenP.h"
#include "intake/CSVTourokuP.h"
#include "intake/DataImportExportP.h"
#include "intake/DataSettingsPages.h"
#include "intake/DataTorikomi.h"
#include "model/BunsekiList.h"
#include "model/GraphDraw.h"
#include "model/GraphStyle.h"
#include "app/ThemaColorP.h"
#include "view/BunsekiP2.h"
#include "view/CtrlProp.h"
#include "view/DrawnHomePanel.h"
#include "view/GraphPanel.h"
#include "view/MemoProp.h"

namespace {

using Screen = SetteiScreen;

// A daily all-stock file of the KABU+ service, two codes.
const char kKabuPlusDay[] =
    "SC,名称,市場,業種,日付,株価,前日比,前日比（％）,前日終値,始値,高値,安値,VWAP,出来高\r\n"
    "1301,銘柄,東証Ｐ,水産,2024/01/05,500,1,0.2,499,498,505,497,501.5,1000\r\n"
    "1302,銘柄,東証Ｐ,水産,2024/01/05,600,1,0.2,599,598,605,597,601.5,2000\r\n";

// A canvas of a page and the control on it.
struct Target {
    // The window the click is sent to: the page itself, or one of its inner panels, such as the
    // intake page's file list or the analysis page's editor.
    ZCanpusPanelX* canvas;
    // Null when the element does not exist, as when the file list has no row; the test stops there
    // before it clicks.
    ZPanelControlElement* control;
};

// A row of the table: the page, the control the user clicks, and what must happen. `setup`
// runs before the page is shown, `hand` on the shown page before the click; `expect` runs
// after the click (and may go on by hand: type into the clicked field, close the dialog).
struct Row {
    // Also the suffix of the test's name and of its gallery picture, so it has to be unique in the
    // table and made of letters, digits and underscores, as googletest asks of parameter names.
    const char* name;
    MainPanel::SettingsPage page;
    // Called after `setup` and `hand`, not while the table is built, so it can find elements that
    // come into being when the page is shown, such as the row of a file that `setup` wrote.
    std::function<Target(Screen&)> control;
    // Fatal assertions in here leave this function alone; it is the last step of the test, so
    // nothing runs on after them.
    std::function<void(Screen&)> expect;
    // Runs once the dialog and its pages exist but before the page is opened, so stored settings,
    // files and the program's fields are in place when the page reads them.
    std::function<void(Screen&)> setup = nullptr;
    // Prepares what needs a visible page: text typed into another field, a list choice, a table
    // line loaded. The picture of the dialog is taken after it.
    std::function<void(Screen&)> hand = nullptr;
    std::function<void(Screen&)> held = nullptr;  // checked while the button is down
    bool twice = false;                            // a double click
};

// A failing row is named by its name, not its bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// Each of these getters pairs a page number with the class of that page, and the two must agree.
// They need the dialog to exist, so the rows call them from inside their functions.
ZSetteiCodePanel* CodePage(Screen& s) { return s.PageAt<ZSetteiCodePanel>(MainPanel::PAGE_CODE); }
ZSetteiKabukaDataPanel* AccountPage(Screen& s) { return s.PageAt<ZSetteiKabukaDataPanel>(MainPanel::PAGE_KABUKADATA); }
ZSetteiKorvanePanel* StorePage(Screen& s) { return s.PageAt<ZSetteiKorvanePanel>(MainPanel::PAGE_KORVANE); }
ZSetteiKabukaDownLoadPanel* FirstDownloadPage(Screen& s)
{
    return s.PageAt<ZSetteiKabukaDownLoadPanel>(MainPanel::PAGE_DOWNLOAD);
}
DataTorikomi* IntakePage(Screen& s) { return s.PageAt<DataTorikomi>(MainPanel::PAGE_TORIKOMI); }
BunsekiP2* AnalysisPage(Screen& s) { return s.PageAt<BunsekiP2>(MainPanel::PAGE_BUNSEKI); }
CtrlProp* StylePage(Screen& s) { return s.PageAt<CtrlProp>(MainPanel::PAGE_CTRLPROP); }
MemoProp* MemoPage(Screen& s) { return s.PageAt<MemoProp>(MainPanel::PAGE_MEMO); }
CSVTourokuP* RegistrationPage(Screen& s) { return s.PageAt<CSVTourokuP>(MainPanel::PAGE_CSVTOUROKU); }
BuckupFukugenP* RestorePage(Screen& s) { return s.PageAt<BuckupFukugenP>(MainPanel::PAGE_FUKUGEN); }
DataImportExportP* ImportExportPage(Screen& s) { return s.PageAt<DataImportExportP>(MainPanel::PAGE_IMPORTEXPORT); }
ThemaColorP* ThemePage(Screen& s) { return s.PageAt<ThemaColorP>(MainPanel::PAGE_THEMA); }

// The code-list page over two lists: the server's and one of the user's.
void TwoCodeLists(Screen& s)
{
    // One line here and two in mine.csv, so the number of rows in the page's table tells which of
    // the lists was read.
    WriteWholeFile(s.root.File("server.csv"), "1301,kyokuyo,x,y\r\n");
    WriteWholeFile(s.root.File("mine.csv"), "7203,toyota,x,y\r\n9984,sbg,x,y\r\n");
    // The start is the server's list with the automatic update off. Rows that want to see the path
    // change back to the server's set mine.csv as the path after this call.
    s.apli->SetServerCodeListCsvPath(s.root.File("server.csv").c_str());
    s.apli->SetCodeListCsvPath(s.root.File("server.csv").c_str());
    s.apli->CodeAutoCh = 0;
}

// The names in the order the file holds them, so a comparison also checks that a new line goes to
// the end and that the others keep their places.
std::vector<std::string> AnalysisNames(const std::string& path)
{
    std::vector<std::string> names;
    for (const BunsekiRow& r : LoadBunsekiRows(path.c_str())) names.push_back(r[kGraphmei]);
    return names;
}

// Written by the `held` step of Account_Reveal and read by its `expect` after the button is
// released; the two are separate functions of a row, so the picture has to live outside them.
Pixels g_revealed;  // the password field while the eye is held

// A line of the analysis table double-clicked (on its name), which loads it into the editor.
void LoadAnalysisLine(Screen& s, size_t index)
{
    BunsekiP2TableP* table = AnalysisPage(s)->Table();
    Screen::Click(table, table->RowElement(index), Screen::Press{nullptr, 20, true});
}

// The first row of the intake page's file list.
ZPanelControlElement* FirstFileRow(Screen& s)
{
    // The list can hold elements of other kinds, so the rows are told apart by class name. The
    // lookup has to wait until the page has listed its files.
    ZFileExprolerBottom* list = IntakePage(s)->GetFilePanel()->GetExproler()->GetZFileExprolerBottom();
    for (ZPanelControlElement* e = list->GetPanelElmList()->GetFirstPanelElm(); e;
         e = static_cast<ZPanelControlElement*>(e->GetNextElement()))
        if (std::string(e->GetMyClassName()) == "ZPanelFileExpRowElement") return e;
    // No file listed: the test's check on the control reports it instead of clicking on nothing.
    return nullptr;
}

// The user's own intake layout stored: by title, tab separated.
void StoredTitleLayout(Screen& s)
{
    // Both values are the opposite of what Intake_Comma and Intake_ByColumn choose, so their
    // clicks have something to change. It must run before the page opens, since the page takes its
    // layout from these settings.
    s.settei.Exec("INSERT INTO koumokutb VALUES ('DT_taiouretsu','title',NULL),('DT_kugirimoji','タブ',NULL)");
}

// Decimal red, green, blue, the form the analysis file stores a colour in. A COLORREF keeps red in
// its low byte, so 0x0000FF gives "255,0,0".
std::string RgbText(COLORREF c)
{
    return std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," + std::to_string(GetBValue(c));
}

// One option of the intake layout's その他 chosen from its list, stored when the dialog closes.
Row IntakeOption(const char* name, ZPanelComboBoxElement* (CsvyomikomiPanel::*combo)() const, const char* key)
{
    // The list is named by a pointer to the panel's getter, so one function builds the rows of
    // three options. `key` is captured as a bare pointer and has to outlive the table, which the
    // string literals passed below do.
    return Row{name, MainPanel::PAGE_TORIKOMI,
               [combo](Screen& s) {
                   CsvyomikomiPanel* layout = IntakePage(s)->GetLayoutPanel();
                   return Target{layout, (layout->*combo)()};
               },
               [combo, key](Screen& s) {
                   // The test's own click has already opened the list by the time this runs; what
                   // remains is to read it and choose.
                   CsvyomikomiPanel* layout = IntakePage(s)->GetLayoutPanel();
                   // Read before anything is chosen, because the caption changes with the choice.
                   const std::string before = Caption((layout->*combo)());
                   const std::vector<std::string> items = OpenedList(layout, (layout->*combo)());
                   // Finds the first item that differs from the present one, so the choice is a
                   // real change whatever the default is. With items A, B and the caption A it
                   // stops at 1; with the caption B it stops at 0.
                   int other = 0;
                   while (other < static_cast<int>(items.size()) && items[other] == before) ++other;
                   // Equal to the size when the list is empty or offers nothing but the present
                   // value; going on would index past the end.
                   ASSERT_LT(other, static_cast<int>(items.size())) << "a choice besides " << before;
                   ASSERT_TRUE(combo_hand::Choose(layout, other));
                   const std::string chosen = Caption((layout->*combo)());
                   EXPECT_EQ(chosen, items[other]);
                   s.CloseDialog();
                   // The setting holds the item's text as shown, not its index.
                   EXPECT_EQ(s.settei.Koumoku(key), chosen);
               }};
}

// Built once, when googletest asks for the parameters and before a test body runs. No screen
// exists then, so a row may hold functions but must not touch a page while it is being made.
const std::vector<Row>& Rows()
{
    using P = MainPanel;
    // The values stand in the order of Row's fields: name, page, control, expect, setup, hand,
    // held, twice. `expect` is therefore written before `setup` although it runs last, and nullptr
    // fills a skipped step when a later one is given.
    static const std::vector<Row> rows = {
        // 銘柄コード
        {"Code_Browse", P::PAGE_CODE, [](Screen& s) { return Target{CodePage(s), CodePage(s)->GetSansyoButton()}; },
         [](Screen& s) {
             // The label follows the choice at once, while the setting below is checked after the
             // dialog has closed.
             EXPECT_EQ(Caption(CodePage(s)->GetPathLabel()), s.root.File("mine.csv"));
             s.CloseDialog();
             EXPECT_EQ(s.settei.Koumoku("codelistcsvpath"), s.root.File("mine.csv"));
             EXPECT_TRUE(s.Heard(CODELIST_SAVED)) << "the main panel reads the lists again";
             // Two rows are mine.csv's; the server's list has one.
             EXPECT_EQ(CodePage(s)->GetTable()->RowCount(), 2);
         },
         [](Screen& s) {
             TwoCodeLists(s);
             // The answer to the file chooser is laid ready here, because the click on the button
             // is what brings the chooser up.
             Screen::ChooseFile(s.root.File("mine.csv"));
         }},
        {"Code_Default", P::PAGE_CODE, [](Screen& s) { return Target{CodePage(s), CodePage(s)->GetDefaultButton()}; },
         [](Screen& s) {
             EXPECT_EQ(Caption(CodePage(s)->GetPathLabel()), s.root.File("server.csv"));
             s.CloseDialog();
             EXPECT_EQ(s.settei.Koumoku("codelistcsvpath"), s.root.File("server.csv"));
         },
         [](Screen& s) {
             TwoCodeLists(s);
             // Overrides the path TwoCodeLists set, so that going back to the server's list is a
             // visible change.
             s.apli->SetCodeListCsvPath(s.root.File("mine.csv").c_str());
         }},
        {"Code_AutoUpdate", P::PAGE_CODE, [](Screen& s) { return Target{CodePage(s), CodePage(s)->GetAutoCheck()}; },
         [](Screen& s) {
             EXPECT_FALSE(CodePage(s)->GetSansyoButton()->isEnable()) << "no file to choose while the server's list is used";
             // The check also replaces the user's path: the setup put mine.csv there, and the
             // label now names the server's file.
             EXPECT_EQ(Caption(CodePage(s)->GetPathLabel()), s.root.File("server.csv"));
             s.CloseDialog();
             EXPECT_EQ(s.settei.Koumoku("codeauto_ch"), "1");
             EXPECT_EQ(s.apli->CodeAutoCh, 1);
         },
         [](Screen& s) {
             TwoCodeLists(s);
             // Starts on the user's file, otherwise the path check after the click would hold
             // without the click doing anything.
             s.apli->SetCodeListCsvPath(s.root.File("mine.csv").c_str());
         }},
        // KABU+設定情報
        {"Account_Id", P::PAGE_KABUKADATA, [](Screen& s) { return Target{AccountPage(s), AccountPage(s)->GetIdEdit()}; },
         [](Screen& s) {
             // The keys go to the focused window, which is the field the test has just clicked.
             Screen::TypeKeys("user7");
             s.CloseDialog();
             EXPECT_EQ(s.settei.Koumoku("kabuplusid"), "user7");
             EXPECT_STREQ(s.apli->GetKabuPlusId(), "user7");
         }},
        {"Account_Password", P::PAGE_KABUKADATA,
         [](Screen& s) { return Target{AccountPage(s), AccountPage(s)->GetPasswordEdit()}; },
         [](Screen& s) {
             Screen::TypeKeys("pw42");
             s.CloseDialog();
             // The program's own copy holds the typed text, while the stored row checked next must
             // not contain it.
             EXPECT_STREQ(s.apli->GetKabuPlusPw(), "pw42");
             EXPECT_EQ(s.settei.Koumoku("kabupluspw").find("pw42"), std::string::npos) << "never in the clear";
         }},
        {"Account_Reveal", P::PAGE_KABUKADATA,
         [](Screen& s) { return Target{AccountPage(s), AccountPage(s)->GetRevealButton()}; },
         [](Screen& s) {
             EXPECT_EQ(AccountPage(s)->GetPasswordEdit()->GetViewPass(), 0) << "masked again on release";
             // Compares the picture taken during the press with the field as it is now. The mask
             // flag alone would not show that the drawing had followed it.
             EXPECT_FALSE(SamePixels(g_revealed, ShownNow(AccountPage(s), AccountPage(s)->GetPasswordEdit())))
                 << "the field showed something else while the eye was held";
         },
         [](Screen& s) { s.apli->SetKabuPlusPw("pw42"); }, nullptr,
         [](Screen& s) {
             // This runs between button down and button up, the one moment the password is shown,
             // so both the flag and the picture have to be taken here.
             EXPECT_EQ(AccountPage(s)->GetPasswordEdit()->GetViewPass(), 1) << "shown while held";
             g_revealed = ShownNow(AccountPage(s), AccountPage(s)->GetPasswordEdit());
             PictureNow("SetteiControls_Account_Reveal_held", AccountPage(s));
         }},
        // こるばね
        {"Store_SyncCheck", P::PAGE_KORVANE, [](Screen& s) { return Target{StorePage(s), StorePage(s)->GetSyncCheck()}; },
         [](Screen& s) {
             // The setup switched the option on, so the click has to clear it; the stored "0" then
             // comes from the click and not from a default.
             EXPECT_FALSE(StorePage(s)->GetSyncCheck()->isSelect());
             s.CloseDialog();
             EXPECT_EQ(s.settei.Koumoku("sync_korvanka_db"), "0");
             EXPECT_EQ(s.apli->SyncKorvankaDb, 0);
         },
         [](Screen& s) { s.apli->SyncKorvankaDb = 1; }},
        {"Store_TodayCheck", P::PAGE_KORVANE, [](Screen& s) { return Target{StorePage(s), StorePage(s)->GetTodayCheck()}; },
         [](Screen& s) {
             // The mirror of the row above: it starts at 0 and the click has to store 1.
             s.CloseDialog();
             EXPECT_EQ(s.settei.Koumoku("use_korvanka_day_data"), "1");
             EXPECT_EQ(s.apli->UseKorvankaDayData, 1);
         },
         [](Screen& s) { s.apli->UseKorvankaDayData = 0; }},
        {"Store_Backup", P::PAGE_KORVANE, [](Screen& s) { return Target{StorePage(s), StorePage(s)->GetBackupButton()}; },
         [](Screen& s) {
             // The button works by a command to the main panel, which then starts the worker.
             // Checking the command first tells a dead button from a worker that did not start.
             EXPECT_TRUE(s.Heard(165));
             // The start is waited for with messages pumped, since the click can return before the
             // worker has been counted.
             EXPECT_TRUE(PumpUntil([] { return Screen::Started() == 1; })) << "the backup worker starts";
             EXPECT_FALSE(IsWindowVisible(s.Dialog()->GetHWND()));
         },
         [](Screen&) { Screen::CountWorker(MainPanel::WORKER_BACKUP); }},
        {"Store_Restore", P::PAGE_KORVANE, [](Screen& s) { return Target{StorePage(s), StorePage(s)->GetRestoreButton()}; },
         [](Screen& s) {
             // No worker here: the command makes the main panel change the page inside the open
             // dialog.
             EXPECT_TRUE(s.Heard(152));
             EXPECT_TRUE(s.Shows(MainPanel::PAGE_FUKUGEN)) << "the restore page comes up";
         }},
        // 株価初回ダウンロード
        {"FirstDownload_Page", P::PAGE_DOWNLOAD,
         [](Screen& s) { return Target{FirstDownloadPage(s), FirstDownloadPage(s)->GetPageButton()}; },
         [](Screen& s) {
             EXPECT_TRUE(s.Heard(167));
             // Fatal, because the next line reads element 0.
             ASSERT_EQ(s.shell->opened.size(), 1u);
             // The path alone is compared, so the row does not depend on the host in front of it.
             EXPECT_NE(s.shell->opened[0].find("/docs/old_kabukainstall/"), std::string::npos) << s.shell->opened[0];
         },
         [](Screen& s) { s.shell = std::make_unique<MenuRecorder>(); }},
        // 株価のインポート
        {"Intake_RegisterWithoutFiles", P::PAGE_TORIKOMI,
         [](Screen& s) { return Target{IntakePage(s)->GetFilePanel(), IntakePage(s)->GetFilePanel()->GetRegisterButton()}; },
         [](Screen& s) {
             // With no file in the intake folder the button answers with a message and the page
             // stays, instead of going on to the registration page as in the next row.
             EXPECT_EQ(Screen::Messages(), std::vector<std::string>{"csvファイルをドラッグアンドドロップで登録してください。"});
             EXPECT_TRUE(s.Shows(MainPanel::PAGE_TORIKOMI));
         }},
        {"Intake_Register", P::PAGE_TORIKOMI,
         [](Screen& s) { return Target{IntakePage(s)->GetFilePanel(), IntakePage(s)->GetFilePanel()->GetRegisterButton()}; },
         [](Screen& s) {
             EXPECT_TRUE(s.Shows(MainPanel::PAGE_CSVTOUROKU)) << "the registration page previews the file";
             // 1302 is the second code of kKabuPlusDay, so finding it shows that the preview read
             // on past the first data line.
             EXPECT_EQ(RegistrationPage(s)->GetTable()->CellText(2, 1), "1302");
             // Read without closing the dialog: going on to the registration page stores the
             // layout too.
             EXPECT_EQ(s.settei.Koumoku("DT_taiouretsu"), "retsu") << "the layout is stored";
         },
         [](Screen& s) { WriteWholeFile(s.root.File("tmp\\createcsv\\japan-all-stock-prices_20240105.csv"), kKabuPlusDay); }},
        {"Intake_DownloadWithoutAccount", P::PAGE_TORIKOMI,
         [](Screen& s) { return Target{IntakePage(s)->GetFilePanel(), IntakePage(s)->GetFilePanel()->GetDownloadButton()}; },
         [](Screen&) {
             // No account is set up in this row; Intake_Download below sets both the id and the
             // password and gets past this message.
             EXPECT_EQ(Screen::Messages(), std::vector<std::string>{"kabu+のid,パスワードが設定されていません。"});
             // The setup counts the download worker so that this zero means it did not start.
             EXPECT_EQ(Screen::Started(), 0);
         },
         [](Screen&) { Screen::CountWorker(MainPanel::WORKER_DOWNLOAD); }},
        {"Intake_Download", P::PAGE_TORIKOMI,
         [](Screen& s) { return Target{IntakePage(s)->GetFilePanel(), IntakePage(s)->GetFilePanel()->GetDownloadButton()}; },
         [](Screen& s) {
             // The order is checked step by step: the command is heard, the worker starts, and the
             // dialog, disabled meanwhile, is enabled again. The page must still be the intake
             // page at the end.
             EXPECT_TRUE(s.Heard(156));
             EXPECT_TRUE(PumpUntil([] { return Screen::Started() == 1; })) << "the download worker starts";
             EXPECT_TRUE(PumpUntil([&] { return IsWindowEnabled(s.Dialog()->GetHWND()) != FALSE; }))
                 << "the dialog takes input again once it ends";
             EXPECT_TRUE(s.Shows(MainPanel::PAGE_TORIKOMI));
         },
         [](Screen& s) {
             // Both are needed: without an account the same button ends in the message of the row
             // above.
             s.apli->SetKabuPlusId("user");
             s.apli->SetKabuPlusPw("secret");
             Screen::CountWorker(MainPanel::WORKER_DOWNLOAD);
         }},
        {"Intake_FileRow", P::PAGE_TORIKOMI,
         [](Screen& s) {
             // The row element is looked up when the test asks for it, by which time the page has
             // been opened and has listed the file.
             return Target{IntakePage(s)->GetFilePanel()->GetExproler()->GetZFileExprolerBottom(), FirstFileRow(s)};
         },
         [](Screen& s) {
             // Exactly one: the two clicks of a double click must not open the file twice.
             ASSERT_EQ(s.shell->opened.size(), 1u) << "a double click opens the file";
             EXPECT_EQ(s.shell->opened[0], s.root.File("tmp\\createcsv\\japan-all-stock-prices_20240105.csv"));
         },
         [](Screen& s) {
             // Written before the page is opened, so that the list has the file when it is filled.
             WriteWholeFile(s.root.File("tmp\\createcsv\\japan-all-stock-prices_20240105.csv"), kKabuPlusDay);
             // A fresh recorder takes the program's requests to open files, so no viewer starts
             // and the list counts from empty.
             s.shell = std::make_unique<MenuRecorder>();
         },
         nullptr, nullptr, true},
        {"Intake_ByTitle", P::PAGE_TORIKOMI,
         [](Screen& s) { return Target{IntakePage(s)->GetLayoutPanel(), IntakePage(s)->GetLayoutPanel()->GetByTitleRadio()}; },
         [](Screen& s) {
             // The date field stands for the others: by title its text field is enabled and its
             // column list is not.
             EXPECT_TRUE(IntakePage(s)->GetLayoutPanel()->GetTitleEdit(TORIKOMI_DATE)->isEnable());
             EXPECT_FALSE(IntakePage(s)->GetLayoutPanel()->GetColumnCombo(TORIKOMI_DATE)->isEnable());
             s.CloseDialog();
             EXPECT_EQ(s.settei.Koumoku("DT_taiouretsu"), "title");
         }},
        {"Intake_Tab", P::PAGE_TORIKOMI,
         [](Screen& s) { return Target{IntakePage(s)->GetLayoutPanel(), IntakePage(s)->GetLayoutPanel()->GetTabRadio()}; },
         [](Screen& s) {
             s.CloseDialog();
             EXPECT_EQ(s.settei.Koumoku("DT_kugirimoji"), kTorikomiTab);
         }},
        {"Intake_Comma", P::PAGE_TORIKOMI,
         [](Screen& s) { return Target{IntakePage(s)->GetLayoutPanel(), IntakePage(s)->GetLayoutPanel()->GetCommaRadio()}; },
         [](Screen& s) {
             // The two separators exclude each other. The stored layout started on the tab, so the
             // click has to release that option as well as take its own.
             EXPECT_FALSE(IntakePage(s)->GetLayoutPanel()->GetTabRadio()->isSelect());
             s.CloseDialog();
             EXPECT_EQ(s.settei.Koumoku("DT_kugirimoji"), kTorikomiComma);
         },
         StoredTitleLayout},
        {"Intake_ByColumn", P::PAGE_TORIKOMI,
         [](Screen& s) { return Target{IntakePage(s)->GetLayoutPanel(), IntakePage(s)->GetLayoutPanel()->GetByColumnRadio()}; },
         [](Screen& s) {
             // Back from the stored title layout: the column lists take input again, the opposite
             // of what Intake_ByTitle checks.
             EXPECT_TRUE(IntakePage(s)->GetLayoutPanel()->GetColumnCombo(TORIKOMI_DATE)->isEnable());
             s.CloseDialog();
             EXPECT_EQ(s.settei.Koumoku("DT_taiouretsu"), "retsu");
         },
         StoredTitleLayout},
        {"Intake_TitleField", P::PAGE_TORIKOMI,
         [](Screen& s) {
             // The title fields take input in the title layout, which is why the setup stores that
             // layout first.
             return Target{IntakePage(s)->GetLayoutPanel(), IntakePage(s)->GetLayoutPanel()->GetTitleEdit(TORIKOMI_CLOSE)};
         },
         [](Screen& s) {
             Screen::TypeKeys("owarine");
             s.CloseDialog();
             // The key's number belongs to the closing price; the other title fields have keys of
             // their own.
             EXPECT_EQ(s.settei.Koumoku("DT_retsu_ed_8"), "owarine");
         },
         [](Screen& s) {
             StoredTitleLayout(s);
             // An empty title is stored first so that the typed letters are the whole text and not
             // an addition to one already there.
             s.settei.Exec("INSERT INTO koumokutb VALUES ('DT_retsu_ed_8','',NULL)");
         }},
        IntakeOption("Intake_DataStart", &CsvyomikomiPanel::GetDataStartCombo, "DT_data_start"),
        IntakeOption("Intake_Charset", &CsvyomikomiPanel::GetCharsetCombo, "DT_mojicode"),
        IntakeOption("Intake_Quote", &CsvyomikomiPanel::GetQuoteCombo, "DT_kakoi"),
        {"Intake_ZeroField", P::PAGE_TORIKOMI,
         [](Screen& s) { return Target{IntakePage(s)->GetLayoutPanel(), IntakePage(s)->GetLayoutPanel()->GetZeroEdit()}; },
         [](Screen& s) {
             // The setup stores this field empty for the same reason as in the title row: "na" has
             // to be all that it holds.
             Screen::TypeKeys("na");
             s.CloseDialog();
             EXPECT_EQ(s.settei.Koumoku("DT_zero"), "na");
         },
         [](Screen& s) { s.settei.Exec("INSERT INTO koumokutb VALUES ('DT_zero','',NULL)"); }},
        // 分析グラフの編集
        {"Analysis_Register", P::PAGE_BUNSEKI,
         [](Screen& s) { return Target{AnalysisPage(s)->Detail(), AnalysisPage(s)->Detail()->GetRegisterButton()}; },
         [](Screen& s) {
             // The new line is in the page's table at once; the file is compared after the dialog
             // has closed. The sample has two lines, so the third is the one registered.
             EXPECT_EQ(AnalysisPage(s)->Table()->Rows().size(), 3u);
             s.CloseDialog();
             EXPECT_EQ(AnalysisNames(s.root.File("bunseki.db")), (std::vector<std::string>{"tenkan", "mine", "added"}));
             // Checks the program's own list as well as the file, since the charts draw from what
             // is in memory.
             EXPECT_EQ(s.apli->GetBunsekiList()->GetCount(), 3) << "the lines read again";
         },
         nullptr,
         [](Screen& s) { s.ClickAndType(AnalysisPage(s)->Detail(), AnalysisPage(s)->Detail()->GetNameEdit(), "added"); }},
        {"Analysis_Delete", P::PAGE_BUNSEKI,
         [](Screen& s) { return Target{AnalysisPage(s)->Detail(), AnalysisPage(s)->Detail()->GetDeleteButton()}; },
         [](Screen& s) {
             // The name typed by `hand` picks the line to delete; no line of the table is clicked.
             s.CloseDialog();
             EXPECT_EQ(AnalysisNames(s.root.File("bunseki.db")), std::vector<std::string>{"tenkan"});
         },
         nullptr,
         [](Screen& s) { s.ClickAndType(AnalysisPage(s)->Detail(), AnalysisPage(s)->Detail()->GetNameEdit(), "mine"); }},
        {"Analysis_ShownCheck", P::PAGE_BUNSEKI,
         [](Screen& s) { return Target{AnalysisPage(s)->Detail(), AnalysisPage(s)->Detail()->GetShownCheck()}; },
         [](Screen& s) {
             // The loaded line was shown, so the click turns it off.
             EXPECT_FALSE(AnalysisPage(s)->Detail()->GetShownCheck()->isSelect());
             // A change in the editor reaches the table through the register button, and the file
             // when the dialog closes. Without this click the line would be written as it was.
             Screen::Click(AnalysisPage(s)->Detail(), AnalysisPage(s)->Detail()->GetRegisterButton());
             s.CloseDialog();
             const std::vector<BunsekiRow> rows = LoadBunsekiRows(s.root.File("bunseki.db").c_str());
             // Still two: registering under a name that is already in the table replaces that line
             // instead of adding one.
             ASSERT_EQ(rows.size(), 2u);
             EXPECT_EQ(rows[1][kGraphmei], "mine");
             EXPECT_EQ(rows[1][1], "0") << "hidden from the charts";
         },
         nullptr, [](Screen& s) { LoadAnalysisLine(s, 1); }},
        {"Analysis_Width", P::PAGE_BUNSEKI,
         [](Screen& s) { return Target{AnalysisPage(s)->Detail(), AnalysisPage(s)->Detail()->GetRegisterButton()}; },
         [](Screen& s) {
             // In this row the clicked control is the register button; the width was chosen
             // beforehand by `hand`.
             s.CloseDialog();
             const std::vector<BunsekiRow> rows = LoadBunsekiRows(s.root.File("bunseki.db").c_str());
             ASSERT_EQ(rows.size(), 2u);
             EXPECT_EQ(rows[1][3], "4");
         },
         nullptr,
         [](Screen& s) {
             // The line has to be loaded before the width is chosen, because loading fills the
             // editor from the line and would put its old width back.
             LoadAnalysisLine(s, 1);
             BunsekiP2SyousaiP* d = AnalysisPage(s)->Detail();
             const std::vector<std::string> widths = combo_hand::Open(d, d->GetWidthCombo());
             int four = -1;
             // The item is found by its text, so the row keeps working when the list gains widths
             // or changes their order. -1 is left when there is no "4", and the check below stops
             // there.
             for (size_t i = 0; i < widths.size(); ++i)
                 if (widths[i] == "4") four = static_cast<int>(i);
             ASSERT_GE(four, 0);
             ASSERT_TRUE(combo_hand::Choose(d, four));
         }},
        {"Analysis_Colour", P::PAGE_BUNSEKI,
         [](Screen& s) { return Target{AnalysisPage(s)->Detail(), AnalysisPage(s)->Detail()->GetColourButton()}; },
         [](Screen& s) {
             BunsekiP2SyousaiP* d = AnalysisPage(s)->Detail();
             // The click in the test opened the colour pop-up; PickSwatch clicks one swatch and
             // returns its colour, so the checks name no colour of their own.
             const COLORREF picked = PickSwatch(s, d->GetColourPopup(), 6, 1, "SetteiControls_Analysis_Colour_open");
             EXPECT_EQ(d->GetChooser()->GetMyCR(), picked);
             Screen::Click(d, d->GetRegisterButton());
             s.CloseDialog();
             const std::vector<BunsekiRow> rows = LoadBunsekiRows(s.root.File("bunseki.db").c_str());
             ASSERT_EQ(rows.size(), 2u);
             // The file holds the colour as decimal text, so the picked value goes through RgbText
             // before it is compared.
             EXPECT_EQ(rows[1][2], RgbText(picked));
         },
         nullptr, [](Screen& s) { LoadAnalysisLine(s, 1); }},
        {"Analysis_Style", P::PAGE_BUNSEKI,
         [](Screen& s) { return Target{AnalysisPage(s)->Detail(), AnalysisPage(s)->Detail()->GetSensyuCombo()}; },
         [](Screen& s) {
             BunsekiP2SyousaiP* d = AnalysisPage(s)->Detail();
             // Items count from 0, so 2 is the third one, the dashed line. The file stores the
             // style as a number counted from 1, hence the "3" below.
             EXPECT_EQ(ChooseFromOpenedList(d, d->GetSensyuCombo(), 2), kSenDashedName);
             Screen::Click(d, d->GetRegisterButton());
             s.CloseDialog();
             const std::vector<BunsekiRow> rows = LoadBunsekiRows(s.root.File("bunseki.db").c_str());
             ASSERT_EQ(rows.size(), 2u);
             EXPECT_EQ(rows[1][4], "3");
         },
         nullptr, [](Screen& s) { LoadAnalysisLine(s, 1); }},
        {"Analysis_Kind", P::PAGE_BUNSEKI,
         [](Screen& s) { return Target{AnalysisPage(s)->Detail(), AnalysisPage(s)->Detail()->GetRadio(1)}; },
         [](Screen& s) {
             BunsekiP2SyousaiP* d = AnalysisPage(s)->Detail();
             EXPECT_EQ(d->Kind(), 1);
             // The field has no width until its kind is chosen. Stopping here keeps the next line
             // from clicking a field that is not on the page.
             ASSERT_GT(d->GetHanneEdit()->GetWidth(), 0) << "the bar count of 半値 comes up";
             s.ClickAndType(d, d->GetHanneEdit(), "20");
             Screen::Click(d, d->GetRegisterButton());
             s.CloseDialog();
             const std::vector<BunsekiRow> rows = LoadBunsekiRows(s.root.File("bunseki.db").c_str());
             ASSERT_EQ(rows.size(), 2u);
             // Column 6 holds the kind and column 7 its bar count, so both the radio and the field
             // that came with it must have been registered.
             EXPECT_EQ(rows[1][6], "1");
             EXPECT_EQ(rows[1][7], "20");
         },
         nullptr, [](Screen& s) { LoadAnalysisLine(s, 1); }},
        // コントロールの編集
        {"Style_Reset", P::PAGE_CTRLPROP, [](Screen& s) { return Target{StylePage(s), StylePage(s)->GetResetButton()}; },
         [](Screen& s) { EXPECT_EQ(StylePage(s)->Values().size, "9"); },
         [](Screen& s) { s.apli->DrawTool = 3; },
         [](Screen& s) {
             // Moves the size away from its default first, and makes sure that it did; otherwise a
             // reset button that does nothing would pass.
             ASSERT_FALSE(combo_hand::Open(StylePage(s), StylePage(s)->GetSizeCombo()).empty());
             ASSERT_TRUE(combo_hand::Choose(StylePage(s), 5));
             ASSERT_NE(StylePage(s)->Values().size, "9");
         }},
        {"Style_FixedPosition", P::PAGE_CTRLPROP, [](Screen& s) { return Target{StylePage(s), StylePage(s)->GetRadio(3)}; },
         [](Screen&) {
             DrawnHomePanel* home = DrawnHomePanel::Current();
             ASSERT_NE(home, nullptr);
             // Read with the dialog still open: this choice goes to the four charts on the click,
             // unlike the size, colour and line style below, which are checked after closing.
             for (int i = 0; i < 4; ++i) EXPECT_EQ(home->GetGraph(i)->GetGraphStyle()->rangenedan_yoko, 3) << i;
         },
         [](Screen& s) { s.apli->DrawTool = 5; }},
        {"Style_Size", P::PAGE_CTRLPROP, [](Screen& s) { return Target{StylePage(s), StylePage(s)->GetSizeCombo()}; },
         [](Screen& s) {
             const std::string chosen = ChooseFromOpenedList(StylePage(s), StylePage(s)->GetSizeCombo(), 5);
             // The chosen size must differ from the default, or the charts would match it without
             // being told.
             ASSERT_NE(chosen, "9");
             s.CloseDialog();
             DrawnHomePanel* home = DrawnHomePanel::Current();
             // The setting is shared, so each of the four charts has to have it, not just the
             // active one.
             for (int i = 0; i < 4; ++i) EXPECT_EQ(home->GetGraph(i)->GetGraphStyle()->takayasu_fontsize, chosen) << i;
         },
         [](Screen& s) { s.apli->DrawTool = 3; }},
        {"Style_Colour", P::PAGE_CTRLPROP, [](Screen& s) { return Target{StylePage(s), StylePage(s)->GetColourButton()}; },
         [](Screen& s) {
             const COLORREF picked = PickSwatch(s, StylePage(s)->GetColourPopup(), 6, 1, "SetteiControls_Style_Colour_open");
             EXPECT_EQ(StylePage(s)->GetChooser()->GetMyCR(), picked);
             s.CloseDialog();
             DrawnHomePanel* home = DrawnHomePanel::Current();
             for (int i = 0; i < 4; ++i) EXPECT_EQ(home->GetGraph(i)->GetGraphStyle()->takayasu_cr, picked) << i;
         },
         [](Screen& s) { s.apli->DrawTool = 3; }},
        // Black, the colour the selection tool's page starts with, given to a selected line.
        {"Style_BlackToSelection", P::PAGE_CTRLPROP,
         [](Screen& s) { return Target{StylePage(s), StylePage(s)->GetColourButton()}; },
         [](Screen& s) {
             // The picked colour equals the one the page starts with, so nothing changes on the
             // page itself. The choice must still reach the selected line, which a test for a
             // changed value would miss.
             EXPECT_EQ(StylePage(s)->GetChooser()->GetMyCR(), 0x000000u) << "the page starts on black";
             const COLORREF picked = PickSwatch(s, StylePage(s)->GetColourPopup(), 0, 1, "SetteiControls_Style_Black_open");
             ASSERT_EQ(picked, 0x000000u);
             s.CloseDialog();
             GraphDrawList* list = DrawnHomePanel::Current()->GetGraph(0)->GetGraphStyle()->draw_list;
             GraphDrawElement* line = list->First();
             // The list holds the one line the setup added, so the first element is that line.
             ASSERT_NE(line, nullptr);
             // It was red before. Pen and font are separate fields and both have to take the
             // colour.
             EXPECT_EQ(line->pen_cr, 0x000000u);
             EXPECT_EQ(line->font_cr, 0x000000u);
         },
         [](Screen& s) {
             // The tool is set before the page opens because the page shows the settings of the
             // tool in use; other rows pick other tools to get the controls they click.
             s.apli->DrawTool = 9;
             GraphDrawList* list = DrawnHomePanel::Current()->GetGraph(0)->GetGraphStyle()->draw_list;
             ASSERT_NE(list, nullptr);
             GraphDrawElement* line = AddLineElm(list);
             // Red, so that black afterwards can only have come from the page.
             line->pen_cr = line->font_cr = 0x0000FF;
             // The page gives its colour to selected drawings; an unselected line would not be the
             // one meant.
             line->select_bl = 1;
         }},
        {"Style_LineStyle", P::PAGE_CTRLPROP, [](Screen& s) { return Target{StylePage(s), StylePage(s)->GetSensyuCombo()}; },
         [](Screen& s) {
             EXPECT_EQ(ChooseFromOpenedList(StylePage(s), StylePage(s)->GetSensyuCombo(), 2), kSenDashedName);
             s.CloseDialog();
             DrawnHomePanel* home = DrawnHomePanel::Current();
             for (int i = 0; i < 4; ++i) EXPECT_EQ(std::string(home->GetGraph(i)->GetGraphStyle()->jyuji_sensyu), kSenDashedName) << i;
         },
         [](Screen& s) { s.apli->DrawTool = 1; }},
        // メモ
        {"Memo_Export", P::PAGE_MEMO, [](Screen& s) { return Target{MemoPage(s), MemoPage(s)->GetExportButton()}; },
         [](Screen& s) {
             // The file must hold the memo's text exactly, with nothing added before or after it.
             EXPECT_EQ(ReadWholeFile(s.root.File("tmp\\memo.txt")), "決算発表");
             // The recorder stands in for the shell, so the editor is noted and not started.
             ASSERT_EQ(s.shell->programs.size(), 1u);
             EXPECT_EQ(s.shell->programs[0], "notepad.exe");
         },
         [](Screen& s) {
             s.shell = std::make_unique<MenuRecorder>();
             MemoElm* memo = AddMemoElm(&s.memos);
             memo->SetStr("決算発表");
             // The page is given its memo, the period and the code before it is shown; the export
             // takes its text from this memo.
             MemoPage(s)->SetMemo(memo, "d", "7203");
         }},
        // CSVデータを登録
        {"Registration_BackupCheck", P::PAGE_CSVTOUROKU,
         [](Screen& s) { return Target{RegistrationPage(s), RegistrationPage(s)->GetBackupCheck()}; },
         [](Screen& s) { EXPECT_EQ(s.apli->BuckupCreateCh, 0) << "stored at once"; },
         [](Screen& s) { s.apli->BuckupCreateCh = 1; }},
        {"Registration_Run", P::PAGE_CSVTOUROKU,
         [](Screen& s) { return Target{RegistrationPage(s), RegistrationPage(s)->GetRunButton()}; },
         [](Screen& s) {
             EXPECT_TRUE(s.Heard(150));
             EXPECT_TRUE(PumpUntil([] { return Screen::Started() == 1; })) << "the registration worker starts";
             // The dialog goes away when the worker takes over, unlike the download, which leaves
             // it on its page.
             EXPECT_FALSE(IsWindowVisible(s.Dialog()->GetHWND()));
         },
         [](Screen&) { Screen::CountWorker(MainPanel::WORKER_IMPORT); }},
        // 以前のデータに復元
        {"Restore_RunWithoutChoice", P::PAGE_FUKUGEN,
         [](Screen& s) { return Target{RestorePage(s), RestorePage(s)->GetRunButton()}; },
         [](Screen& s) {
             // No backup is chosen, so the button must answer with the message, start nothing and
             // stay on the page.
             EXPECT_EQ(Screen::Messages(), std::vector<std::string>{"復元日時が選択されていません。"});
             EXPECT_EQ(Screen::Started(), 0);
             EXPECT_TRUE(s.Shows(MainPanel::PAGE_FUKUGEN));
         },
         [](Screen&) { Screen::CountWorker(MainPanel::WORKER_RESTORE); }},
        {"Restore_Run", P::PAGE_FUKUGEN, [](Screen& s) { return Target{RestorePage(s), RestorePage(s)->GetRunButton()}; },
         [](Screen& s) {
             EXPECT_TRUE(PumpUntil([] { return Screen::Started() == 1; })) << "the restore worker starts";
             EXPECT_FALSE(IsWindowVisible(s.Dialog()->GetHWND()));
         },
         [](Screen& s) {
             // The page offers backups by their folder names, so this folder makes the one choice
             // that `hand` expects. It has to exist before the page is opened, when the list is
             // filled.
             CreateDirectoryA(s.root.File("data\\buckup\\2026年12月01日 10時00分00秒").c_str(), nullptr);
             Screen::CountWorker(MainPanel::WORKER_RESTORE);
         },
         [](Screen& s) {
             // Fatal on another count, since item 0 is chosen next and must be the folder made
             // above.
             ASSERT_EQ(combo_hand::Open(RestorePage(s), RestorePage(s)->GetFukugenCombo()).size(), 1u);
             ASSERT_TRUE(combo_hand::Choose(RestorePage(s), 0));
         }},
        // インポートエクスポート
        {"ImportExport_Export", P::PAGE_IMPORTEXPORT,
         [](Screen& s) { return Target{ImportExportPage(s), ImportExportPage(s)->GetExportButton()}; },
         [](Screen& s) {
             // The code is left out, as the file is for the one code typed in. Prices are written
             // with six decimals and the volume as a whole number: the stored 10 becomes 10.000000
             // and 100 stays 100.
             EXPECT_EQ(ReadWholeFile(s.root.File("out.csv")), "2024-01-04,10.000000,12.000000,9.000000,11.000000,100\r\n");
         },
         [](Screen& s) {
             // Put straight into the program's open price database; the export reads it from there
             // when the button is clicked.
             ASSERT_EQ(sqlite3_exec(*s.apli->GetKabukaSqlElm()->GetDb(),
                                    "INSERT INTO kabukadb VALUES('7203','2024-01-04',10,12,9,11,100)", nullptr, nullptr,
                                    nullptr),
                       SQLITE_OK);
             Screen::ChooseFile(s.root.File("out.csv"));
         },
         [](Screen& s) { s.ClickAndType(ImportExportPage(s), ImportExportPage(s)->GetCodeEdit(), "7203"); }},
        {"ImportExport_Folder", P::PAGE_IMPORTEXPORT,
         [](Screen& s) { return Target{ImportExportPage(s), ImportExportPage(s)->GetFolderButton()}; },
         [](Screen& s) { EXPECT_EQ(ImportExportPage(s)->FilePath(), s.root.File("in.csv")); },
         [](Screen& s) {
             // The folder button just fills the file field; the file is read by the import button,
             // as the next row does.
             WriteWholeFile(s.root.File("in.csv"), "2024/1/9,1,2,3,4,5\r\n");
             Screen::ChooseFile(s.root.File("in.csv"));
         }},
        {"ImportExport_Import", P::PAGE_IMPORTEXPORT,
         [](Screen& s) { return Target{ImportExportPage(s), ImportExportPage(s)->GetImportButton()}; },
         [](Screen& s) {
             // The code comes from the field and the rest from the file. The date 2024/1/9 is
             // stored with two-digit month and day as 2024-01-09.
             EXPECT_EQ(s.KabukaRows("WHERE code='9984'"), std::vector<std::string>{"9984|2024-01-09|1|2|3|4|5"});
             // rfind with position 0 asks whether the text begins with this; what the label says
             // after it is left open.
             EXPECT_EQ(Caption(ImportExportPage(s)->GetResultLabel()).rfind("インポート完了", 0), 0u)
                 << Caption(ImportExportPage(s)->GetResultLabel());
         },
         [](Screen& s) {
             WriteWholeFile(s.root.File("in.csv"), "2024/1/9,1,2,3,4,5\r\n");
             Screen::ChooseFile(s.root.File("in.csv"));
         },
         [](Screen& s) {
             s.ClickAndType(ImportExportPage(s), ImportExportPage(s)->GetCodeEdit(), "9984");
             // The file has to be chosen before the import button is clicked; the chooser's answer
             // was laid ready in the setup.
             Screen::Click(ImportExportPage(s), ImportExportPage(s)->GetFolderButton());
         }},
        // カラーテーマ
        {"Theme_Dark", P::PAGE_THEMA, [](Screen& s) { return Target{ThemePage(s), ThemePage(s)->GetDarkOption()}; },
         [](Screen& s) {
             EXPECT_FALSE(ThemePage(s)->GetLightOption()->isSelect());
             s.CloseDialog();
             bool asked = false;
             // The main window receives other commands too, so the whole record is searched for
             // one with both the number 302 and the theme page's parameter.
             for (const HostMessage& m : s.host.received(WM_COMMAND))
                 asked = asked || (LOWORD(m.wParam) == 302 && m.lParam == (*s.panel)->ThemaPageParam());
             EXPECT_TRUE(asked) << "the main window is asked to switch";
             EXPECT_EQ((*s.panel)->ChosenThema(), 1);
         }},
        {"Theme_Light", P::PAGE_THEMA, [](Screen& s) { return Target{ThemePage(s), ThemePage(s)->GetLightOption()}; },
         [](Screen& s) {
             EXPECT_FALSE(ThemePage(s)->GetDarkOption()->isSelect());
             s.CloseDialog();
             // The setup started on the dark theme, so 0 shows that the click changed the choice.
             EXPECT_EQ((*s.panel)->ChosenThema(), 0);
         },
         [](Screen& s) { s.apli->ColorThema = 1; }},
    };
    return rows;
}

// Holds nothing itself: each test makes its own Screen, so no row sees the settings, files or
// windows of another.
class SetteiControls : public testing::TestWithParam<Row> {};

}  // namespace

// Takes one row through its steps: setup, page opened, hand, picture, click, expect. The control
// is looked up between hand and click, so it is the one on the page as the user would see it then.
TEST_P(SetteiControls, TheControlDoesItsJob)
{
    const Row& row = GetParam();
    Screen s;
    (*s.panel)->GetSetteiDialog();  // the pages exist from here on
    if (row.setup) row.setup(s);
    s.Open(row.page);
    ASSERT_TRUE(s.Shows(row.page));
    if (row.hand) row.hand(s);
    // A fatal assertion inside a row's function returns from that function and not from this test,
    // so the failure has to be asked for here. This covers `setup` as well as `hand`.
    if (testing::Test::HasFatalFailure()) return;
    const Target target = row.control(s);
    ASSERT_NE(target.control, nullptr);
    // Taken before the click, because the click may hide the dialog or change its page.
    SaveGallery((std::string("SetteiControls_") + row.name).c_str(), s.Dialog()->GetHWND());
    Screen::Press press;
    // The captured row and screen outlive the click, during which this is called. Left unset when
    // the row has no `held`, so an empty function is not called.
    if (row.held) press.held = [&] { row.held(s); };
    press.twice = row.twice;
    Screen::Click(target.canvas, target.control, press);
    // Catches a fatal failure in `held`, which ran inside the click.
    if (testing::Test::HasFatalFailure()) return;
    row.expect(s);
}

// The generator copies the rows, and the last argument turns a row's name into the test's name, so
// a single control can be run by a filter such as *Code_Browse.
INSTANTIATE_TEST_SUITE_P(Pages, SetteiControls, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// Every page, the version page with no control of its own among them, closes with the close
// item of the dialog's title bar, and the main window is no longer dimmed.
TEST(SetteiControlsClose, EveryPageClosesWithTheCloseItem)
{
    // One screen serves all the pages in turn, so each page also has to open properly after the
    // one before it was closed.
    Screen s;
    for (int which = 0; which < MainPanel::PAGE_COUNT; ++which) {
        const auto page = static_cast<MainPanel::SettingsPage>(which);
        SCOPED_TRACE(which);
        s.Open(page);
        // Fatal, as closing a page that did not come up would say nothing about the close item.
        ASSERT_TRUE(s.Shows(page));
        ASSERT_TRUE(IsWindowVisible(s.apli->GetShadowPanel()->GetHWND()));
        s.CloseDialog();
        // The dialog may need messages pumped before it is hidden; by then the dimming must
        // already be gone, so the next line does not wait.
        EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(s.Dialog()->GetHWND()); }));
        EXPECT_FALSE(IsWindowVisible(s.apli->GetShadowPanel()->GetHWND()));
    }
}

// A CSV file dragged from the shell onto the import page's file field is the one the
// import button reads; a file of another kind is refused and leaves the field as it was.
TEST(SetteiControlsDrop, AFileDroppedOnTheImportPageIsTheOneImported)
{
    Screen s;
    const std::string csv = s.root.File("dropped.csv"), text = s.root.File("notes.txt");
    WriteWholeFile(csv, "2024/1/9,1,2,3,4,5\r\n");
    // The same bytes as in the CSV file, so the refusal can come from the file's name alone and
    // not from its content.
    WriteWholeFile(text, "2024/1/9,1,2,3,4,5\r\n");
    s.Open(MainPanel::PAGE_IMPORTEXPORT);
    DataImportExportP* page = ImportExportPage(s);
    ZPanelControlElement* field = page->GetFileElement();
    // The drop goes to the window that draws the page's canvas, so the point below is given in
    // that window's coordinates.
    HWND area = page->GetCanpusPanelArea()->GetHWND();
    // The middle of the field, moved from the page's coordinates to the window's by taking off how
    // far the page is scrolled. A field at 100, 60 wide, on a page scrolled by 20 gives 100 - 20 +
    // 30 = 110.
    const POINT at{field->GetLeft() - page->GetDrawLeft() + field->GetWidth() / 2,
                   field->GetTop() - page->GetDrawTop() + field->GetHeight() / 2};
    auto drop = [&](const std::string& path) {
        // Posted as the shell does it, so the page handles it when the messages are pumped on the
        // next line; without that the field would be read too early.
        PostMessageA(area, WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({path}, at)), 0);
        PumpMessages();
    };
    // The refused file goes first, while the field is still empty, so a file wrongly taken would
    // show as text in it.
    drop(text);
    EXPECT_EQ(page->FilePath(), "") << "only a CSV file is taken";
    drop(csv);
    EXPECT_EQ(page->FilePath(), csv);
    // The code is typed after the drop; the import needs both the code and the file.
    s.ClickAndType(page, page->GetCodeEdit(), "9984");
    Screen::Click(page, page->GetImportButton());
    EXPECT_EQ(s.KabukaRows("WHERE code='9984'"), std::vector<std::string>{"9984|2024-01-09|1|2|3|4|5"});
    SaveGallery("SetteiControls_ImportExport_dropped", s.Dialog()->GetHWND());
}
