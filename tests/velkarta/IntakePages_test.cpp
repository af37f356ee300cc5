// The price intake's pages in the chart program's settings dialog, shown by the main
// panel's commands over a temporary settei.db: what they show after InitPanel, what
// closing the dialog on them saves (the KABU+ password only protected), the store-link
// page's buttons, the restore page's choice, and the code-list page's step after a save.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <memory>
#include <string>

#include "DimmedGallery.h"
#include "Gallery.h"
#include "Pixels.h"
#include "ModalRecorder.h"
#include "SetteiFixture.h"
#include "ShadowPanel.h"
#include "ShellFixture.h"
#include "Shown.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "Input.h"
#include "ZScrollablePanelX.h"
#include "ZScrollControl.h"
#include "ZPanelButtonElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditElement.h"
#include "ZProtectedText.h"
#include "ZStringList.h"
#include "model/KabukaBackup.h"
#include "model/KabukaDb.h"
#include "intake/DataImportExportP.h"
#include "IntakeFixture.h"
#include "ComboHand.h"
#include "ZPanelFileDroperElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelIconButtonElement.h"
#include <commdlg.h>
#include "intake/BuckupFukugenP.h"
#include "intake/CSVTourokuP.h"
#include "intake/DataTorikomi.h"
#include "app/IntakeSteps.h"
#include "ZComboPopup.h"
#include "ZFileExproler.h"
#include "ZPanelComboBoxElement.h"
#include "intake/DataSettingsPages.h"
#include "app/MainPanel.h"
#include "app/SetteiDialog.h"
#include "Shared/ui/ZSetteiCodePanel.h"

using settei_test::Click;
using settei_test::DbFile;

namespace {
char g_empty[] = "";

// The main window as large as the test display, so that the settings dialog over
// it, which is as large as the page it shows, lies whole in its picture.
struct PagesInDialog {
    // Members are destroyed in reverse order: the panel first, then apli, and only then the
    // folder, the settings file and the host window that both work with.
    TestHost host{1280, 1024};
    DbFile settei;
    TempDir root{"intake-pages"};
    std::unique_ptr<ChartApliElement> apli;
    std::unique_ptr<Shown<MainPanel>> panel;

    // The paths, the folders and the open price database are all in place before MainPanel is
    // built over apli. The recorder is cleared first, so a test's count of modal calls starts at
    // zero.
    PagesInDialog()
    {
        ModalRecorder::Clear();
        SetWindowPos(host.hwnd(), nullptr, 0, 0, 1280, 1024, SWP_NOZORDER);
        apli = MakeApli(host.hwnd());
        apli->SetSetteiDbFilePath(settei.Path().c_str());
        apli->SetDataFolderPath(root.File("data").c_str());
        // The outer folder is listed first because CreateDirectoryA does not make missing parents.
        for (const char* f : {"data", "data\\kabukadb", "data\\buckup"}) CreateDirectoryA(root.File(f).c_str(), nullptr);
        apli->SetKabukaFolderPath(root.File("data\\kabukadb").c_str());
        OpenKabukaDb(apli->GetKabukaSqlElm(), root.File("data\\kabukadb").c_str());
        for (const char* f : {"tmp", "tmp\\createcsv"}) CreateDirectoryA(root.File(f).c_str(), nullptr);
        apli->SetTempFolder(root.File("tmp").c_str());
        panel = std::make_unique<Shown<MainPanel>>(g_empty, 0, 0, 0, 0, apli.get());
        panel->Show(host, 1);
        (*panel)->UpdateThemaColor();
        RECT client{};
        GetClientRect(host.hwnd(), &client);
        // The panel was built with zero size; here it gets the host's whole client area.
        MoveWindow(panel->hwnd(), 0, 0, client.right, client.bottom, TRUE);
        PumpMessages();
    }
    ~PagesInDialog() { ModalRecorder::Clear(); }
    SetteiDialog* dialog() { return (*panel)->GetSetteiDialog(); }
    template <class Page>
    Page* Show(int command, MainPanel::SettingsPage which)
    {
        // SendMessageA returns after the command is handled, and the pump then delivers what was
        // posted meanwhile. A page of another type makes the cast null. That is reported with
        // EXPECT, since ASSERT cannot be used in a function that returns a value, so the null
        // still reaches the caller.
        SendMessageA(panel->hwnd(), WM_COMMAND, command, 0);
        PumpMessages();
        auto* page = dynamic_cast<Page*>(dialog()->PageOf(which));
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(IsWindowVisible(dialog()->GetHWND()));
        EXPECT_EQ(dialog()->GetPropertyPanel(), page);
        return page;
    }
    void Picture(const char* name)
    {
        // The condition is never true, so this pumps messages for the full limit of 300 and lets
        // the windows finish painting before the capture.
        PumpUntil([] { return false; }, 300);
        SaveDimmedGallery(name, host.hwnd(), apli->GetShadowPanel()->GetHWND(), {dialog()->GetHWND()});
    }
    void CloseDialog()
    {
        // Forgetting earlier messages first means that HostHeard, asked after the close, answers
        // for the close alone. SC_CLOSE is the command the title bar's close button sends.
        host.clear();
        SendMessageA(dialog()->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
        PumpMessages();
    }
    bool HostHeard(int command)
    {
        // The command id is the low word of wParam; the high word carries a notification code and
        // must not take part in the comparison.
        for (const HostMessage& m : host.received(WM_COMMAND))
            if (LOWORD(m.wParam) == command) return true;
        return false;
    }
};

}  // namespace

// Follows the id and password round: from the application into the edits, then from the changed
// edits through the dialog's close into both the settings database and the application. The
// database holds the password protected, while the application holds it as typed.
TEST(IntakePages, TheKabuPlusPageKeepsThePasswordProtectedAndTheApplicationCurrent)
{
    PagesInDialog t;
    t.apli->SetKabuPlusId("old-id");
    t.apli->SetKabuPlusPw("old-pw");
    auto* page = t.Show<ZSetteiKabukaDataPanel>(174, MainPanel::PAGE_KABUKADATA);
    EXPECT_STREQ(page->GetIdEdit()->PeekCaption(), "old-id");
    EXPECT_STREQ(page->GetPasswordEdit()->PeekCaption(), "old-pw");
    t.Picture("ZSetteiKabukaDataPanel");

    page->GetIdEdit()->SetCaption("user-7");
    page->GetPasswordEdit()->SetCaption("s3cret!");
    t.CloseDialog();
    EXPECT_FALSE(IsWindowVisible(t.dialog()->GetHWND()));
    EXPECT_EQ(t.settei.Koumoku("kabuplusid"), "user-7");
    const std::string stored = t.settei.Koumoku("kabupluspw");
    EXPECT_EQ(stored.find("s3cret!"), std::string::npos) << "never in the clear";
    // rfind with position 0 can match only at the start, so this checks the prefix. Unprotecting
    // the value below then proves that the text can be recovered, not just that it was changed.
    EXPECT_EQ(stored.rfind("zprot1:", 0), 0u) << stored;
    std::string plain;
    EXPECT_EQ(ZUnprotectText(stored.c_str(), plain), ZPROTECTED_OK);
    EXPECT_EQ(plain, "s3cret!");
    EXPECT_STREQ(t.apli->GetKabuPlusId(), "user-7");
    EXPECT_STREQ(t.apli->GetKabuPlusPw(), "s3cret!");
}

// The two settings start at opposite values, 1 and 0, and each box is clicked once. Expecting 0
// and 1 afterwards therefore covers a box being cleared as well as one being ticked.
TEST(IntakePages, TheStoreLinkPageSavesItsBoxesAlsoWhenItsBackupButtonClosesTheDialog)
{
    PagesInDialog t;
    t.apli->SyncKorvankaDb = 1;
    t.apli->UseKorvankaDayData = 0;
    auto* page = t.Show<ZSetteiKorvanePanel>(175, MainPanel::PAGE_KORVANE);
    EXPECT_TRUE(page->GetSyncCheck()->isSelect());
    EXPECT_FALSE(page->GetTodayCheck()->isSelect());
    t.Picture("ZSetteiKorvanePanel");

    Click(*page, page->GetSyncCheck());
    Click(*page, page->GetTodayCheck());
    EXPECT_EQ(t.settei.Koumoku("sync_korvanka_db"), "<none>") << "nothing before the dialog closes";
    // The backup button starts this worker, so an empty routine stands in for it during the click.
    // The table is static and outlives the test, which is why the kept entry is put back for the
    // tests that follow.
    MainPanel::WorkerRoutine kept = MainPanel::WorkerRoutines[MainPanel::WORKER_BACKUP];
    MainPanel::WorkerRoutines[MainPanel::WORKER_BACKUP] = [](LPVOID) -> DWORD { return 0; };
    t.host.clear();
    Click(*page, page->GetBackupButton());
    MainPanel::WorkerRoutines[MainPanel::WORKER_BACKUP] = kept;
    EXPECT_FALSE(IsWindowVisible(t.dialog()->GetHWND()));
    EXPECT_EQ(t.settei.Koumoku("sync_korvanka_db"), "0");
    EXPECT_EQ(t.settei.Koumoku("use_korvanka_day_data"), "1");
    EXPECT_EQ(t.apli->SyncKorvankaDb, 0);
    EXPECT_EQ(t.apli->UseKorvankaDayData, 1);
    // The host was cleared just before the click, so command 165 can only have come from the
    // backup button's path.
    EXPECT_TRUE(t.HostHeard(165));
}

// The button's effect is observed at the host window, where its click must arrive as command 167.
// The host is cleared after the picture, so messages from opening the page do not count.
TEST(IntakePages, TheFirstDownloadPageSendsItsButtonOnAndSavesNothing)
{
    PagesInDialog t;
    auto* page = t.Show<ZSetteiKabukaDownLoadPanel>(176, MainPanel::PAGE_DOWNLOAD);
    EXPECT_EQ(page->IsHozonBl(), 0);
    t.Picture("ZSetteiKabukaDownLoadPanel");
    t.host.clear();
    Click(*page, page->GetPageButton());
    EXPECT_TRUE(t.HostHeard(167));
}

TEST(IntakePages, TheRestorePageListsTheNewestBackupFirstAndRefusesToRunWithoutAChoice)
{
    PagesInDialog t;
    const KabukaFolders folders = KabukaFoldersOf(t.root.File("data"));
    // The names are created in the order 1st, 3rd, 2nd, so a list in creation order would fail.
    // Their fields are zero-padded to a fixed width, which makes text order the same as time
    // order.
    for (const char* name : {"2026年12月01日 10時00分00秒", "2026年12月03日 09時00分00秒", "2026年12月02日 23時59分59秒"})
        CreateDirectoryA((folders.buckup + "\\" + name).c_str(), nullptr);
    auto* page = t.Show<BuckupFukugenP>(152, MainPanel::PAGE_FUKUGEN);
    ZStringList* items = page->GetFukugenCombo()->GetStringList();
    ASSERT_EQ(items->GetElmCount(), 3);
    // This list counts from 1: entry 1 is the newest of the three and entry 3 the oldest.
    EXPECT_STREQ(items->GetIndexStringElm(1)->GetStr(), "2026年12月03日 09時00分00秒");
    EXPECT_STREQ(items->GetIndexStringElm(3)->GetStr(), "2026年12月01日 10時00分00秒");
    t.Picture("BuckupFukugenP");

    MainPanel::WorkerRoutine kept = MainPanel::WorkerRoutines[MainPanel::WORKER_RESTORE];
    // Static, because the routine is a plain function pointer and its lambda can capture nothing.
    // It is reset on the next line so that a repeated run of the test starts from zero too.
    static int started = 0;
    started = 0;
    MainPanel::WorkerRoutines[MainPanel::WORKER_RESTORE] = [](LPVOID) -> DWORD { ++started; return 0; };
    // The first click comes with nothing chosen: one message is recorded and the dialog stays
    // open. The final count of 1 therefore belongs to the second click alone.
    Click(*page, page->GetRunButton());
    ASSERT_EQ(ModalRecorder::Calls().size(), 1u);
    EXPECT_EQ(ModalRecorder::Calls()[0].text, "復元日時が選択されていません。");
    EXPECT_TRUE(IsWindowVisible(t.dialog()->GetHWND()));

    // The backup chosen from the opened list with the pointer, then the run button.
    const std::vector<std::string> shown = combo_hand::Open(page, page->GetFukugenCombo());
    ASSERT_EQ(shown.size(), 3u) << "the backups only";
    // The opened list counts from 0, unlike the string list above, so index 1 is the middle
    // backup, the one of 2 December. Choosing neither the first nor the last shows that the pick
    // itself decides.
    EXPECT_EQ(shown[1], "2026年12月02日 23時59分59秒");
    ASSERT_TRUE(combo_hand::Choose(page, 1));
    EXPECT_STREQ(page->GetFukugenCombo()->PeekCaption(), "2026年12月02日 23時59分59秒");
    Click(*page, page->GetRunButton());
    (*t.panel)->StopWorkers();
    MainPanel::WorkerRoutines[MainPanel::WORKER_RESTORE] = kept;
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(IsWindowVisible(t.dialog()->GetHWND()));
}

// Both list paths name the same one-line file, so the table shows one row. The automatic setting
// starts at 0 and one click turns it on; closing the dialog must store it, update the application
// and send CODELIST_SAVED to the host.
TEST(IntakePages, TheCodeListPageSavedAsksTheMainPanelToReadTheListsAgain)
{
    PagesInDialog t;
    const std::string list = t.root.File("code_info.csv");
    WriteWholeFile(list, "1301,kyokuyo,x,y\r\n");
    t.apli->SetCodeListCsvPath(list.c_str());
    t.apli->SetServerCodeListCsvPath(list.c_str());
    t.apli->CodeAutoCh = 0;
    auto* page = t.Show<ZSetteiCodePanel>(173, MainPanel::PAGE_CODE);
    EXPECT_FALSE(page->GetAutoCheck()->isSelect());
    EXPECT_EQ(page->GetTable()->RowCount(), 1);
    Click(*page, page->GetAutoCheck());
    t.CloseDialog();
    EXPECT_EQ(t.settei.Koumoku("codeauto_ch"), "1");
    EXPECT_EQ(t.apli->CodeAutoCh, 1);
    EXPECT_TRUE(t.HostHeard(CODELIST_SAVED));
}

// Runs export and import through the page with the file dialogs answered by a handler. The export
// is compared byte for byte, and the import is checked both in the result label and in the
// database.
TEST(IntakePages, TheImportExportPageWritesTheCodesFileAndReadsTheChosenOne)
{
    PagesInDialog t;
    sqlite3* db = *t.apli->GetKabukaSqlElm()->GetDb();
    // The second row has a NULL open price, which the export must write as an empty field and not
    // as zero.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO kabukadb VALUES('7203','2024-01-04',10,12,9,11,100),"
                               "('7203','2024-01-05',NULL,13,10,12,200)", nullptr, nullptr, nullptr), SQLITE_OK);
    auto* page = t.Show<DataImportExportP>(379, MainPanel::PAGE_IMPORTEXPORT);
    // Static so that the handler, which captures nothing, can read it; each step below sets it to
    // the path its next file dialog returns.
    static std::string answer;
    ModalRecorder::Handler([](ZModalCall* call) -> INT_PTR {
        // Message boxes are answered with IDOK. For a file dialog the handler does what the
        // Windows dialog would: it writes the path into the caller's buffer, cut to nMaxFile, and
        // returns nonzero for a file chosen.
        if (call->kind != ZMODAL_SAVEFILE && call->kind != ZMODAL_OPENFILE) return IDOK;
        auto* ofn = static_cast<OPENFILENAMEA*>(call->data);
        lstrcpynA(ofn->lpstrFile, answer.c_str(), static_cast<int>(ofn->nMaxFile));
        return 1;
    });

    // With no code entered the export only sets the label; the save path is not set until after
    // this click.
    Click(*page, page->GetExportButton());
    EXPECT_STREQ(page->GetResultLabel()->PeekCaption(), "コードが入力されていません。");
    page->GetCodeEdit()->SetCaption("7203");
    answer = t.root.File("out.csv");
    Click(*page, page->GetExportButton());
    // Prices come out with six decimals and the volume as a whole number, each line ending in
    // CRLF. The NULL open of 5 January leaves nothing between its two commas.
    EXPECT_EQ(ReadWholeFile(answer), "2024-01-04,10.000000,12.000000,9.000000,11.000000,100\r\n"
                                     "2024-01-05,,13.000000,10.000000,12.000000,200\r\n");

    // Month and day have one digit here, so the import must pad them: 2024/1/9 is expected in the
    // database as 2024-01-09.
    WriteWholeFile(t.root.File("in.csv"), "2024/1/9,1,2,3,4,5\r\n");
    answer = t.root.File("in.csv");
    auto fileDialogs = [] {
        int n = 0;
        // Counts open dialogs only, so the save dialog already recorded for the export does not
        // disturb the expected 0 and 1.
        for (const RecordedModal& c : ModalRecorder::Calls()) n += c.kind == ZMODAL_OPENFILE;
        return n;
    };
    // The folder button's id from anything but the page opens nothing.
    for (LPARAM other : {LPARAM(0), reinterpret_cast<LPARAM>(t.host.hwnd())})
        SendMessageA(t.panel->hwnd(), WM_COMMAND, 272, other);
    EXPECT_EQ(fileDialogs(), 0);
    EXPECT_EQ(page->FilePath(), "");
    Click(*page, page->GetFolderButton());
    EXPECT_EQ(fileDialogs(), 1);
    EXPECT_EQ(page->FilePath(), answer);
    page->GetCodeEdit()->SetCaption("9984");
    Click(*page, page->GetImportButton());
    EXPECT_EQ(std::string(page->GetResultLabel()->PeekCaption()).rfind("インポート完了: 行数=1, 成功=1", 0), 0u)
        << page->GetResultLabel()->PeekCaption();
    EXPECT_EQ(intake_test::QueryRows(db, "SELECT code,date,open,high,low,close,volume FROM kabukadb WHERE code='9984'"),
              std::vector<std::string>{"9984|2024-01-09|1|2|3|4|5"});
    ModalRecorder::Answer(IDOK);
    t.Picture("DataImportExportP");
}

namespace {

// A daily all-stock file as the service writes it (Shift-JIS, its first 14 columns).
std::string KabuPlusDay(int codes)
{
    // The date is the 5th column, the price the 6th, the open the 10th and the volume the 14th;
    // the column numbers expected by the tests below rest on this order.
    std::string text = "SC,名称,市場,業種,日付,株価,前日比,前日比（％）,前日終値,始値,高値,安値,VWAP,出来高\r\n";
    // Row i has code 1301 + i, price 500 + i and volume 1000 * (i + 1), so i = 99 gives 1400, 599
    // and 100000. The open stays 498 and the date 2024/01/05 in every row, whatever the file is
    // called.
    for (int i = 0; i < codes; ++i)
        text += std::to_string(1301 + i) + ",銘柄,東証Ｐ,水産,2024/01/05," + std::to_string(500 + i) +
                ",1,0.2,499,498,505,497,501.5," + std::to_string(1000 * (i + 1)) + "\r\n";
    return text;
}

}  // namespace

// On a screen lower than the intake pages, the dialog is no taller than the work area
// and the page scrolls in it: the user wheels down to its bottom, which then shows within
// the dialog.
TEST(IntakePages, ATallPageScrollsToItsBottomInALowDialog)
{
    const struct {
        int command;
        MainPanel::SettingsPage page;
    } pages[] = {{177, MainPanel::PAGE_TORIKOMI}, {149, MainPanel::PAGE_CSVTOUROKU}, {379, MainPanel::PAGE_IMPORTEXPORT}};
    for (const auto& which : pages) {
        // Adds the command id to any failure message, since the same checks run for three pages.
        SCOPED_TRACE(which.command);
        PagesInDialog t;
        ZPanelX* page = t.Show<ZPanelX>(which.command, which.page);
        ASSERT_NE(page, nullptr);
        HWND dialog = t.dialog()->GetHWND();
        // Taken before the dialog is made lower, so the check against the main window below
        // concerns the place the dialog chose for itself.
        RECT placed{};
        GetWindowRect(dialog, &placed);
        // Only the top and the height change. The width is kept, so what follows is due to the
        // lost height alone.
        MoveWindow(dialog, placed.left, 0, placed.right - placed.left, 480, TRUE);
        PumpMessages();
        // Nothing of the dialog lies outside the main window in the pictures.
        RECT main{};
        GetWindowRect(t.host.hwnd(), &main);
        EXPECT_TRUE(placed.left >= main.left && placed.top >= main.top && placed.right <= main.right &&
                    placed.bottom <= main.bottom);
        ZScrollablePanelX* host = t.dialog()->GetScrollablePn();
        HWND bar = host->GetVertScroll()->GetHWND();
        RECT barRc{};
        GetWindowRect(bar, &barRc);
        EXPECT_TRUE(IsWindowVisible(bar) && barRc.right - barRc.left > 0) << "a scroll bar beside the page";
        HWND clip = host->GetScrollablecontaner()->GetHWND();
        RECT view{}, pageRc{};
        GetWindowRect(clip, &view);
        // Wheeled down until the page moves no further.
        for (LONG last = LONG_MAX;;) {
            // No window top equals LONG_MAX, so at least one wheel step is sent. The loop ends
            // when a step changes nothing: tops of 0, -60, -100 and -100 stop it at the second
            // -100.
            GetWindowRect(page->GetHWND(), &pageRc);
            if (pageRc.top == last) break;
            last = pageRc.top;
            input::Wheel(clip, 20, (view.bottom - view.top) / 2, -WHEEL_DELTA);
            PumpMessages();
        }
        GetWindowRect(page->GetHWND(), &pageRc);
        // The page's bottom is its top plus its view height, in screen coordinates like the clip
        // window's. The strict check after it is needed because a page short enough to fit would
        // pass this one without scrolling.
        EXPECT_LE(pageRc.top + page->GetViewHeight(), view.bottom) << "the page's bottom in view";
        EXPECT_LT(pageRc.top, view.top) << "scrolled";
    }
}

TEST(IntakePages, TheIntakePageShowsTheStoredLayoutAndSwitchesTheInputsWithTheMapping)
{
    PagesInDialog t;
    TorikomiLayout stored = InitialTorikomiLayout();
    stored.columns[TORIKOMI_CLOSE] = "7列目";
    stored.titles[TORIKOMI_CLOSE] = "終値";
    // Only the close, whose keys end in 8, has stored rows. The page has to lay them over the
    // initial layout, so the close reads 7列目 while the open keeps its initial 10列目.
    ASSERT_TRUE(t.settei.Exec("INSERT INTO koumokutb VALUES ('DT_retsu_cb_8','7列目',NULL),('DT_retsu_ed_8','終値',NULL)"));
    auto* page = t.Show<DataTorikomi>(177, MainPanel::PAGE_TORIKOMI);
    CsvyomikomiPanel* layout = page->GetLayoutPanel();
    EXPECT_STREQ(layout->GetColumnCombo(TORIKOMI_CLOSE)->PeekCaption(), "7列目");
    EXPECT_STREQ(layout->GetColumnCombo(TORIKOMI_OPEN)->PeekCaption(), "10列目") << "the initial layout under the stored rows";
    // Mapping by column is in force at first, so the column combos take input and the title edits
    // do not. The radio button below reverses both.
    EXPECT_TRUE(layout->GetColumnCombo(TORIKOMI_DATE)->isEnable());
    EXPECT_FALSE(layout->GetTitleEdit(TORIKOMI_DATE)->isEnable());
    t.Picture("DataTorikomi_retsu");

    Click(*layout, layout->GetByTitleRadio());
    EXPECT_FALSE(layout->GetColumnCombo(TORIKOMI_DATE)->isEnable());
    EXPECT_TRUE(layout->GetTitleEdit(TORIKOMI_DATE)->isEnable());
    // Switching the mapping changes the page alone; the setting is written when the dialog closes,
    // as the last check shows.
    EXPECT_EQ(t.settei.Koumoku("DT_taiouretsu"), "<none>") << "the stored layout is not touched";
    t.Picture("DataTorikomi_title");
    t.CloseDialog();
    EXPECT_EQ(t.settei.Koumoku("DT_taiouretsu"), "title") << "closing the dialog on the page stores it";
}

// Goes the whole way from the file list to the database: refusal without files, preview of the
// first file, then the worker over both files. The worker's end is recognised by the message that
// reaches the host.
TEST(IntakePages, RegisteringPreviewsTheFirstFileAndRunsTheWorkerOnEveryListedFile)
{
    PagesInDialog t;
    auto* page = t.Show<DataTorikomi>(177, MainPanel::PAGE_TORIKOMI);
    Click(*page->GetFilePanel(), page->GetFilePanel()->GetRegisterButton());
    ASSERT_EQ(ModalRecorder::Calls().size(), 1u);
    EXPECT_EQ(ModalRecorder::Calls()[0].text, "csvファイルをドラッグアンドドロップで登録してください。");
    EXPECT_EQ(t.dialog()->GetPropertyPanel(), page) << "no preview without files";

    ModalRecorder::Clear();
    WriteWholeFile(t.root.File("tmp\\createcsv\\japan-all-stock-prices_20240105.csv"), KabuPlusDay(120));
    // Its name says 9 January, but KabuPlusDay dates its rows 5 January. Codes 1301 and 1302
    // therefore meet rows of the first file with the same code and date and replace them, which
    // leaves 120 rows and not 122.
    WriteWholeFile(t.root.File("tmp\\createcsv\\japan-all-stock-prices_20240109.csv"), KabuPlusDay(2));
    // The files were written after the page was shown; initialising it again makes it list them.
    page->InitPanel();
    EXPECT_EQ(page->GetFilePanel()->Files().size(), 2u);
    Click(*page->GetFilePanel(), page->GetFilePanel()->GetRegisterButton());
    EXPECT_TRUE(ModalRecorder::Calls().empty());
    auto* touroku = dynamic_cast<CSVTourokuP*>(t.dialog()->PageOf(MainPanel::PAGE_CSVTOUROKU));
    ASSERT_NE(touroku, nullptr);
    EXPECT_EQ(t.dialog()->GetPropertyPanel(), touroku);
    CSVTourokuTable* table = touroku->GetTable();
    // Rows and columns count from 1 here. Row 1 is code 1301 with its date rewritten with hyphens,
    // its open of 498 and its volume of 1000; row 100 is 1301 + 99 = 1400.
    EXPECT_EQ(table->CellText(1, 1), "1301");
    EXPECT_EQ(table->CellText(1, 2), "2024-01-05");
    EXPECT_EQ(table->CellText(1, 3), "498");
    EXPECT_EQ(table->CellText(1, 7), "1000");
    EXPECT_EQ(table->CellText(100, 1), "1400");
    EXPECT_EQ(table->FooterText(), "計 120件") << "every row counted, 100 shown";
    // The key ending in 5 belongs to the open price, the 10th column of the file. It is stored by
    // the step to the preview, with the dialog still open.
    EXPECT_EQ(t.settei.Koumoku("DT_retsu_cb_5"), "10列目") << "the layout is stored on 149";
    EXPECT_TRUE(touroku->GetBackupCheck()->isSelect());
    t.Picture("CSVTourokuP");

    // The box starts ticked, so this click clears it. The application's setting follows at once,
    // without waiting for the dialog to close, and the worker started below must obey it.
    Click(*touroku, touroku->GetBackupCheck());
    EXPECT_EQ(t.apli->BuckupCreateCh, 0);
    t.host.clear();
    Click(*touroku, touroku->GetRunButton());
    // Waits at most 400 * 25 ms, about 10 seconds. Messages are pumped on each round because the
    // worker's end is announced by a window message, which would not be delivered if this thread
    // only slept.
    for (int i = 0; i < 400 && !t.HostHeard(INTAKE_WORKER_ENDED); ++i) {
        PumpMessages();
        Sleep(25);
    }
    EXPECT_TRUE(t.HostHeard(INTAKE_WORKER_ENDED));
    EXPECT_EQ(intake_test::QueryRows(*t.apli->GetKabukaSqlElm()->GetDb(), "SELECT count(*) FROM kabukadb"),
              std::vector<std::string>{"120"}) << "both files, the later one's two rows of the same day replacing";
    EXPECT_TRUE(ListBackups(KabukaFoldersOf(t.root.File("data")).buckup).empty()) << "no backup when the box is cleared";
}

namespace {

HANDLE g_downloadGate = nullptr;
// Raised on the worker's thread and read on the test's, hence atomic.
std::atomic<int> g_downloads{0};

// A download that runs until the test opens the gate, then ends as the real one does.
DWORD WINAPI GatedDownload(LPVOID p)
{
    // Counted before the wait, so the test can tell that the worker is running while the gate is
    // still shut.
    ++g_downloads;
    // The limit of 20 seconds lets the thread end even if the gate is never opened.
    WaitForSingleObject(g_downloadGate, 20000);
    PostMessageA(static_cast<MainPanel*>(p)->GetHWND(), WM_COMMAND, INTAKE_WORKER_ENDED, 0);
    return 0;
}

}  // namespace

TEST(IntakePages, TheDownloadDimsTheSettingsDialogAndKeepsItFromInputUntilItEnds)
{
    PagesInDialog t;
    t.apli->SetKabuPlusId("user");
    t.apli->SetKabuPlusPw("secret");
    const MainPanel::WorkerRoutine saved = MainPanel::WorkerRoutines[MainPanel::WORKER_DOWNLOAD];
    MainPanel::WorkerRoutines[MainPanel::WORKER_DOWNLOAD] = GatedDownload;
    // Manual reset and not signalled: the worker blocks until SetEvent, and the event then stays
    // open.
    g_downloadGate = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    g_downloads = 0;
    auto* page = t.Show<DataTorikomi>(177, MainPanel::PAGE_TORIKOMI);
    HWND dialog = t.dialog()->GetHWND();
    // Two dimming layers are told apart here: overlay belongs to the dialog and covers it during
    // the download, while backdrop belongs to the application and dims the main window for as long
    // as the dialog is open.
    HWND overlay = t.dialog()->GetShadowPanel()->GetHWND();
    HWND backdrop = t.apli->GetShadowPanel()->GetHWND();
    ASSERT_TRUE(IsWindowVisible(backdrop)) << "the main window is dimmed behind the dialog";

    Click(*page->GetFilePanel(), page->GetFilePanel()->GetDownloadButton());
    // The checks below must not start before the worker does; from here until SetEvent the state
    // cannot change by the download ending.
    ASSERT_TRUE(PumpUntil([] { return g_downloads == 1; }));
    EXPECT_TRUE(IsWindowVisible(overlay)) << "the dialog's own overlay covers it";
    EXPECT_FALSE(IsWindowEnabled(dialog)) << "the dialog takes no input while the download runs";
    RECT d{}, o{};
    GetWindowRect(dialog, &d);
    GetWindowRect(overlay, &o);
    EXPECT_EQ(o.left, d.left);
    EXPECT_EQ(o.top, d.top);
    PumpUntil([] { return false; }, 400);
    SaveDimmedGallery("DataTorikomi_downloading", dialog, overlay, {});

    SetEvent(g_downloadGate);
    // Both conditions must hold together, so a dialog that is uncovered but still disabled keeps
    // the wait going until it times out and fails.
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(overlay) && IsWindowEnabled(dialog); }, 10000));
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_TRUE(IsWindowVisible(backdrop)) << "the dialog is still open over the dimmed window";
    MainPanel::WorkerRoutines[MainPanel::WORKER_DOWNLOAD] = saved;
    // The worker posts its end message after its wait is over, so once the end has been seen
    // nothing waits on this handle any more.
    CloseHandle(g_downloadGate);
}

// The close's column list, opened by a click low on the page, lies whole on the screen and
// opens at the value the field shows, that row highlighted.
TEST(IntakePages, TheColumnListOpensOnTheScreenAtTheCurrentColumn)
{
    PagesInDialog t;
    auto* page = t.Show<DataTorikomi>(177, MainPanel::PAGE_TORIKOMI);
    CsvyomikomiPanel* layout = page->GetLayoutPanel();
    ZPanelComboBoxElement* close = layout->GetColumnCombo(TORIKOMI_CLOSE);
    ASSERT_STREQ(close->PeekCaption(), "6列目");
    ASSERT_FALSE(combo_hand::Open(layout, close).empty());
    ZComboPopup* list = layout->GetCanpusPanelArea()->GetComboPop();
    RECT shown{};
    GetWindowRect(list->GetHWND(), &shown);
    MONITORINFO screen{};
    // GetMonitorInfoA fails unless cbSize is filled in beforehand.
    screen.cbSize = sizeof screen;
    GetMonitorInfoA(MonitorFromWindow(list->GetHWND(), MONITOR_DEFAULTTONEAREST), &screen);
    EXPECT_GE(shown.top, screen.rcMonitor.top);
    EXPECT_LE(shown.bottom, screen.rcMonitor.bottom) << "the list ends at " << shown.bottom << ", the screen at "
                                                     << screen.rcMonitor.bottom;
    // A list squeezed against the screen's edge would pass the two checks above; asking for more
    // than five rows of height rules that out.
    EXPECT_GT(shown.bottom - shown.top, 5 * list->GetRowHeight()) << "a list, not a sliver";

    // The highlighted row is the one of 6列目, in view.
    const int row = list->GetMovingRow();
    ASSERT_GE(row, 0);
    // The row's lower edge must lie inside the window, otherwise the pixel read below would not
    // belong to it.
    ASSERT_LT((row + 1) * list->GetRowHeight(), shown.bottom - shown.top);
    EXPECT_STREQ(list->GetSelectStr(), "6列目");
    const Pixels seen = CaptureWindow(list->GetHWND());
    // The neighbour is the row above, or the one below when the highlighted row is the first: row
    // 5 is compared with row 4, row 0 with row 1. Both pixels are taken 40 across and 3 below
    // their row's top.
    const int other = row > 0 ? row - 1 : row + 1;
    EXPECT_NE(seen.At(40, row * list->GetRowHeight() + 3), seen.At(40, other * list->GetRowHeight() + 3))
        << "the highlighted row is filled apart from its neighbour";
}

// Checks the opened list against the full set of column items, then follows one choice from the
// list into the combo and, through the dialog's close, into the settings.
TEST(IntakePages, TheIntakePagesColumnListHoldsOnlyTheColumnsAndTheChosenOneIsStored)
{
    PagesInDialog t;
    auto* page = t.Show<DataTorikomi>(177, MainPanel::PAGE_TORIKOMI);
    CsvyomikomiPanel* layout = page->GetLayoutPanel();
    const std::vector<std::string> columns = combo_hand::Open(layout, layout->GetColumnCombo(TORIKOMI_CLOSE));
    SaveGallery("DataTorikomi_column_list",
                std::vector<HWND>{t.dialog()->GetHWND(), layout->GetCanpusPanelArea()->GetComboPop()->GetHWND()});
    EXPECT_EQ(TorikomiColumnItems(), columns) << "no sample item comes ahead of the columns";
    // Index 2 counts from 0, so it is the third item shown, the same one that columns[2] names in
    // the checks.
    ASSERT_TRUE(combo_hand::Choose(layout, 2));
    EXPECT_STREQ(columns[2].c_str(), layout->GetColumnCombo(TORIKOMI_CLOSE)->PeekCaption());
    t.CloseDialog();
    // The key ending in 8 is the close's column, the same one the stored-layout test fills in by
    // hand.
    EXPECT_EQ(columns[2], t.settei.Koumoku("DT_retsu_cb_8"));
}
