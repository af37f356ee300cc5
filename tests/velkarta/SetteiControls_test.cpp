// The chart program's settings pages as a user touches them: one table of (page, control,
// what must happen). Each page is shown in the settings dialog over the main panel, its
// control clicked where it is drawn (keys typed into the focused window where a field
// wants text), and the effect checked where a user or the other windows see it: a command
// reaching the main panel, a row in settei.db or kabuka.db, a file written, a page shown,
// a worker started, a control's state; values the pages save on closing are read after a
// click on the dialog's close item.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>

#include <atomic>
#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../files/DropFiles.h"
#include "ComboHand.h"
#include "Gallery.h"
#include "IntakeFixture.h"
#include "ModalRecorder.h"
#include "Pixels.h"
#include "SetteiFixture.h"
#include "ShadowPanel.h"
#include "ShellFixture.h"
#include "Shown.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZCanpusPanelXArea.h"
#include "ZComboPopup.h"
#include "ZDrawIconItem.h"
#include "ZPanelButtonElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelFileDroperElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelColorChoseElement.h"
#include "ZPanelTabBElement.h"
#include "ZColorPopup.h"
#include "ZPanelMessageRowElement.h"
#include "ZPanelPassIconButtonElement.h"
#include "ZSetteiDialog.h"
#include "ZFileExproler.h"
#include "ZPanelElementList.h"
#include "ZStringList.h"
#include "ZTitleBar.h"
#include "../support/Input.h"
#include "Shared/ui/ZSetteiCodePanel.h"
#include "model/KabukaBackup.h"
#include "model/KabukaDb.h"
#include "intake/BuckupFukugenP.h"
#include "intake/CSVTourokuP.h"
#include "intake/DataImportExportP.h"
#include "intake/DataSettingsPages.h"
#include "intake/DataTorikomi.h"
#include "intake/IntakeSteps.h"
#include "shell/MainPanel.h"
#include "shell/SetteiDialog.h"
#include "shell/ThemaColorP.h"
#include "model/BunsekiList.h"
#include "view/BunsekiP2.h"
#include "view/CtrlProp.h"
#include "view/DrawnHomePanel.h"
#include "model/GraphDraw.h"
#include "view/GraphPanel.h"
#include "model/GraphStyle.h"
#include "view/MemoProp.h"

namespace {

char g_empty[] = "";

// The workers a row lets start: counted, and ended at once as the real ones end.
std::atomic<int> g_started{0};
HWND g_panel = nullptr;
DWORD WINAPI CountedWorker(LPVOID)
{
    ++g_started;
    PostMessageA(g_panel, WM_COMMAND, INTAKE_WORKER_ENDED, 0);
    return 0;
}

// A daily all-stock file of the KABU+ service, two codes.
const char kKabuPlusDay[] =
    "SC,名称,市場,業種,日付,株価,前日比,前日比（％）,前日終値,始値,高値,安値,VWAP,出来高\r\n"
    "1301,銘柄,東証Ｐ,水産,2024/01/05,500,1,0.2,499,498,505,497,501.5,1000\r\n"
    "1302,銘柄,東証Ｐ,水産,2024/01/05,600,1,0.2,599,598,605,597,601.5,2000\r\n";

// A function run when its posted message comes up, from whichever loop takes it (the
// test's pump, a canvas's hover loop, a pressed control's loop).
class Later {
public:
    explicit Later(std::function<void()> run) : run_(std::move(run))
    {
        static const bool registered = [] {
            WNDCLASSEXA wc{};
            wc.cbSize = sizeof wc;
            wc.lpfnWndProc = Proc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "SetteiControlsLater";
            return RegisterClassExA(&wc) != 0;
        }();
        (void)registered;
        hwnd_ = CreateWindowExA(0, "SetteiControlsLater", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    }
    ~Later() { DestroyWindow(hwnd_); }
    Later(const Later&) = delete;
    Later& operator=(const Later&) = delete;
    void Post() { PostMessageA(hwnd_, WM_APP, 0, reinterpret_cast<LPARAM>(this)); }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg != WM_APP) return DefWindowProcA(hwnd, msg, wParam, lParam);
        reinterpret_cast<Later*>(lParam)->run_();
        return 0;
    }
    std::function<void()> run_;
    HWND hwnd_ = nullptr;
};

// A page that comes up under the resting pointer starts its canvas's hover loop, which
// holds the capture until the pointer moves; once the queue is quiet (a timer's turn), the
// pointer moves off the window holding it, as a hand moves on after a click.
void CALLBACK PointerMovesOn(HWND, UINT, UINT_PTR, DWORD)
{
    HWND holder = GetCapture();
    if (!holder) return;
    RECT r{};
    GetClientRect(holder, &r);
    PostMessageA(holder, WM_MOUSEMOVE, 0, MAKELPARAM(r.right + 10, r.bottom + 10));
}

// The main panel with its settings dialog over a data folder of its own: settei.db,
// kabuka.db, bunseki.db, the backup and intake folders.
class Screen {
public:
    TestHost host{1000, 760};
    settei_test::DbFile settei;
    TempDir root{"chart-controls"};
    std::unique_ptr<ChartApliElement> apli;
    std::unique_ptr<Shown<MainPanel>> panel;
    std::unique_ptr<MenuRecorder> shell;  // made by the rows that open something with the shell
    GraphDrawList memos;

    Screen()
    {
        ModalRecorder::Clear();
        SetWindowPos(host.hwnd(), nullptr, 100, 20, 1000, 760, SWP_NOZORDER);
        apli = MakeApli(host.hwnd());
        apli->SetSetteiDbFilePath(settei.Path().c_str());
        apli->SetDataFolderPath(root.File("data").c_str());
        for (const char* f : {"data", "data\\kabukadb", "data\\buckup", "tmp", "tmp\\createcsv"})
            CreateDirectoryA(root.File(f).c_str(), nullptr);
        apli->SetKabukaFolderPath(root.File("data\\kabukadb").c_str());
        OpenKabukaDb(apli->GetKabukaSqlElm(), root.File("data\\kabukadb").c_str());
        apli->SetTempFolder(root.File("tmp").c_str());
        MakeBunsekiDb(root.File("bunseki.db"), {{"tenkan", "1", "1,2,3", "1", "1", "", "1", "9", "", "4,5,6"},
                                                {"mine", "1", "7,8,9", "2", "2", "", "2", "12", "", "7,8,9"}});
        apli->SetBunsekiDbPath(root.File("bunseki.db").c_str());
        panel = std::make_unique<Shown<MainPanel>>(g_empty, 0, 0, 0, 0, apli.get());
        panel->Show(host, 1);
        (*panel)->UpdateThemaColor();
        MoveWindow(panel->hwnd(), 0, 0, 980, 700, TRUE);
        PumpMessages();
        g_panel = panel->hwnd();
        g_started = 0;
        for (int w = 0; w < MainPanel::WORKER_COUNT; ++w) kept[w] = MainPanel::WorkerRoutines[w];
    }
    ~Screen()
    {
        (*panel)->StopWorkers();
        for (int w = 0; w < MainPanel::WORKER_COUNT; ++w) MainPanel::WorkerRoutines[w] = kept[w];
        ModalRecorder::Handler(nullptr);
        ModalRecorder::Answer(IDOK);
        ModalRecorder::Clear();
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    SetteiDialog* Dialog() { return (*panel)->GetSetteiDialog(); }
    template <class Page>
    Page* PageAt(MainPanel::SettingsPage which)
    {
        return dynamic_cast<Page*>(Dialog()->PageOf(which));
    }
    bool Shows(MainPanel::SettingsPage which)
    {
        return IsWindowVisible(Dialog()->GetHWND()) && Dialog()->ShownPage() == which;
    }
    void Open(MainPanel::SettingsPage which)
    {
        (*panel)->ShowSettingsPage(which);
        PumpMessages();
        host.clear();
    }
    // The worker of that kind counts its starts instead of running.
    static void CountWorker(MainPanel::Worker kind) { MainPanel::WorkerRoutines[kind] = CountedWorker; }

    // A click at the middle of an element where its canvas draws it, the pointer moved there
    // first (some elements read it). The press is posted while the pointer rests there, so
    // that a canvas whose hover loop still runs (it waits for the pointer to leave a spot
    // where it finds nothing) takes the press in that loop instead of holding the test.
    // `held` runs while the button is down, `dx` puts the click that far into the element
    // (its middle when negative), `twice` makes it a double click.
    struct Press {
        std::function<void()> held = nullptr;
        int dx = -1;
        bool twice = false;
    };
    static void Click(ZCanpusPanelX* canvas, ZPanelControlElement* e) { Click(canvas, e, Press{}); }
    static void Click(ZCanpusPanelX* canvas, ZPanelControlElement* e, const Press& press)
    {
        ASSERT_TRUE(e->isEnable()) << "a greyed control takes no click";
        HWND area = canvas->GetCanpusPanelArea()->GetHWND();
        const int x = e->GetLeft() - canvas->GetDrawLeft() + (press.dx < 0 ? e->GetWidth() / 2 : press.dx);
        const int y = e->GetTop() - canvas->GetDrawTop() + e->GetHeight() / 2;
        RECT client{};
        GetClientRect(area, &client);
        ASSERT_TRUE(x > 0 && y > 0 && x < client.right && y < client.bottom) << "in sight at " << x << "," << y;
        input::MovePointer(area, x, y);
        const UINT_PTR moveOn = SetTimer(nullptr, 0, 50, PointerMovesOn);
        Later held(press.held ? press.held : [] {});
        const UINT second = (GetClassLongPtrA(area, GCL_STYLE) & CS_DBLCLKS) ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
        input::HoverWhile(area, x, y, [&] {
            PostMessageA(area, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
            held.Post();
            PostMessageA(area, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
            if (!press.twice) return;
            PostMessageA(area, second, MK_LBUTTON, MAKELPARAM(x, y));
            PostMessageA(area, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        });
        PumpMessages();
        KillTimer(nullptr, moveOn);
    }
    // Digits and small letters typed as key presses into the focused window; the loop
    // makes the characters.
    static void TypeKeys(const std::string& text)
    {
        for (char c : text) input::Key(GetFocus(), static_cast<UINT>(std::toupper(static_cast<unsigned char>(c))));
        PumpMessages();
    }
    void ClickAndType(ZCanpusPanelX* canvas, ZPanelControlElement* field, const std::string& text)
    {
        Click(canvas, field);
        TypeKeys(text);
    }
    // The close item of the dialog's title bar, clicked.
    void CloseDialog()
    {
        HWND item = Dialog()->GetTitleBar()->GetCloseButton()->GetHWND();
        RECT r{};
        GetClientRect(item, &r);
        input::Click(item, r.right / 2, r.bottom / 2);
        PumpMessages();
    }
    bool Heard(int command) const
    {
        for (const HostMessage& m : host.received(WM_COMMAND))
            if (LOWORD(m.wParam) == command) return true;
        return false;
    }
    // The texts of the message boxes shown so far.
    static std::vector<std::string> Messages()
    {
        std::vector<std::string> texts;
        for (const RecordedModal& c : ModalRecorder::Calls())
            if (c.kind == ZMODAL_MESSAGEBOX) texts.push_back(c.text);
        return texts;
    }
    // The open or save dialog of the file chooser answered with `path`.
    static void ChooseFile(const std::string& path)
    {
        ModalRecorder::Handler([path](ZModalCall* call) -> INT_PTR {
            if (call->kind != ZMODAL_SAVEFILE && call->kind != ZMODAL_OPENFILE) return IDOK;
            auto* ofn = static_cast<OPENFILENAMEA*>(call->data);
            lstrcpynA(ofn->lpstrFile, path.c_str(), static_cast<int>(ofn->nMaxFile));
            return TRUE;
        });
    }
    std::vector<std::string> KabukaRows(const std::string& where)
    {
        return intake_test::QueryRows(*apli->GetKabukaSqlElm()->GetDb(),
                                      "SELECT code,date,open,high,low,close,volume FROM kabukadb " + where);
    }

private:
    MainPanel::WorkerRoutine kept[MainPanel::WORKER_COUNT] = {};
};

// A canvas of a page and the control on it.
struct Target {
    ZCanpusPanelX* canvas;
    ZPanelControlElement* control;
};

// A row of the table: the page, the control the user clicks, and what must happen. `setup`
// runs before the page is shown, `hand` on the shown page before the click; `expect` runs
// after the click (and may go on by hand: type into the clicked field, close the dialog).
struct Row {
    const char* name;
    MainPanel::SettingsPage page;
    std::function<Target(Screen&)> control;
    std::function<void(Screen&)> expect;
    std::function<void(Screen&)> setup = nullptr;
    std::function<void(Screen&)> hand = nullptr;
    std::function<void(Screen&)> held = nullptr;  // checked while the button is down
    bool twice = false;                            // a double click
};

// A failing row is named by its name, not its bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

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
    WriteWholeFile(s.root.File("server.csv"), "1301,kyokuyo,x,y\r\n");
    WriteWholeFile(s.root.File("mine.csv"), "7203,toyota,x,y\r\n9984,sbg,x,y\r\n");
    s.apli->SetServerCodeListCsvPath(s.root.File("server.csv").c_str());
    s.apli->SetCodeListCsvPath(s.root.File("server.csv").c_str());
    s.apli->CodeAutoCh = 0;
}

std::string Caption(ZPanelControlElement* e) { return e->PeekCaption() ? e->PeekCaption() : ""; }

std::vector<std::string> AnalysisNames(const std::string& path)
{
    std::vector<std::string> names;
    for (const BunsekiRow& r : LoadBunsekiRows(path.c_str())) names.push_back(r[kGraphmei]);
    return names;
}

// What the screen shows of an element of a page once its window has painted, read without
// taking any other message (a press may be waiting for its release in the queue).
Pixels Shown(ZCanpusPanelX* page, ZPanelControlElement* e)
{
    HWND area = page->GetCanpusPanelArea()->GetHWND();
    RedrawWindow(area, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const int left = e->GetLeft() - page->GetDrawLeft(), top = e->GetTop() - page->GetDrawTop();
    HDC dc = GetDC(area);
    const Pixels part = Capture(dc, RECT{left, top, left + e->GetWidth(), top + e->GetHeight()});
    ReleaseDC(area, dc);
    return part;
}
// A page as its window shows it, pictured without taking any other message.
void PictureNow(const char* name, ZCanpusPanelX* page)
{
    HWND area = page->GetCanpusPanelArea()->GetHWND();
    RECT r{};
    GetClientRect(area, &r);
    HDC dc = GetDC(area);
    SaveGallery(name, dc, r);
    ReleaseDC(area, dc);
}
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
    ZFileExprolerBottom* list = IntakePage(s)->GetFilePanel()->GetExproler()->GetZFileExprolerBottom();
    for (ZPanelControlElement* e = list->GetPanelElmList()->GetFirstPanelElm(); e;
         e = static_cast<ZPanelControlElement*>(e->GetNextElement()))
        if (std::string(e->GetMyClassName()) == "ZPanelFileExpRowElement") return e;
    return nullptr;
}

// The user's own intake layout stored: by title, tab separated.
void StoredTitleLayout(Screen& s)
{
    s.settei.Exec("INSERT INTO koumokutb VALUES ('DT_taiouretsu','title',NULL),('DT_kugirimoji','タブ',NULL)");
}

// The list a click on the combo's field opened, once it has rolled out: its rows, top first
// (none when it did not open).
std::vector<std::string> OpenedList(ZCanpusPanelX* canvas, ZPanelComboBoxElement* combo)
{
    ZComboPopup* list = canvas->GetCanpusPanelArea()->GetComboPop();
    const bool opened = PumpUntil([&] {
        return IsWindowVisible(list->GetHWND()) && list->GetListenerElm() == combo &&
               combo->GetCurrentPopHeight() > 0 && combo_hand::ListHeight(list->GetHWND()) >= combo->GetCurrentPopHeight();
    });
    EXPECT_TRUE(opened) << "a click on the field opens its list";
    std::vector<std::string> rows;
    if (!opened) return rows;
    for (ZStringElement* e = list->GetStringList()->GetFirstStringElm(); e; e = e->GetNextStringElm())
        rows.push_back(e->GetStr());
    return rows;
}

// Row `row` of the opened list chosen with the pointer; the caption the combo then shows.
std::string ChooseFromOpenedList(ZCanpusPanelX* canvas, ZPanelComboBoxElement* combo, int row)
{
    if (static_cast<int>(OpenedList(canvas, combo).size()) <= row) return "";
    EXPECT_TRUE(combo_hand::Choose(canvas, row));
    return Caption(combo);
}

// A swatch of the colour pop-up that a click on the arrow opened, clicked; its colour. The
// opened pop-up over the dialog is pictured as `picture`.
COLORREF PickSwatch(Screen& s, ZColorPopup* popup, int row, int column, const char* picture)
{
    EXPECT_TRUE(PumpUntil([&] {
        RECT r{};
        GetWindowRect(popup->GetHWND(), &r);
        return IsWindowVisible(popup->GetHWND()) && r.right - r.left >= s.apli->GetColorPopWidth() &&
               r.bottom - r.top >= s.apli->GetColorPopHeight();
    })) << "the arrow opens the colours";
    SaveGallery(picture, std::vector<HWND>{s.Dialog()->GetHWND(), popup->GetHWND()});
    ZColorPanel* palette = popup->GetColorPanel();
    ZPanelColorChoseElement* swatch = palette->GetColorCho(row, column);
    HWND area = palette->GetCanpusPanelArea()->GetHWND();
    const int x = swatch->GetLeft() + swatch->GetWidth() / 2, y = swatch->GetTop() + swatch->GetHeight() / 2;
    input::MovePointer(area, x, y);
    input::HoverWhile(area, x, y, [&] {
        PostMessageA(area, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        PostMessageA(area, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    });
    PumpMessages();
    return swatch->GetMyCR();
}

std::string RgbText(COLORREF c)
{
    return std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," + std::to_string(GetBValue(c));
}

// One option of the intake layout's その他 chosen from its list, stored when the dialog closes.
Row IntakeOption(const char* name, ZPanelComboBoxElement* (CsvyomikomiPanel::*combo)() const, const char* key)
{
    return Row{name, MainPanel::PAGE_TORIKOMI,
               [combo](Screen& s) {
                   CsvyomikomiPanel* layout = IntakePage(s)->GetLayoutPanel();
                   return Target{layout, (layout->*combo)()};
               },
               [combo, key](Screen& s) {
                   CsvyomikomiPanel* layout = IntakePage(s)->GetLayoutPanel();
                   const std::string before = Caption((layout->*combo)());
                   const std::vector<std::string> items = OpenedList(layout, (layout->*combo)());
                   int other = 0;
                   while (other < static_cast<int>(items.size()) && items[other] == before) ++other;
                   ASSERT_LT(other, static_cast<int>(items.size())) << "a choice besides " << before;
                   ASSERT_TRUE(combo_hand::Choose(layout, other));
                   const std::string chosen = Caption((layout->*combo)());
                   EXPECT_EQ(chosen, items[other]);
                   s.CloseDialog();
                   EXPECT_EQ(s.settei.Koumoku(key), chosen);
               }};
}

const std::vector<Row>& Rows()
{
    using P = MainPanel;
    static const std::vector<Row> rows = {
        // 銘柄コード
        {"Code_Browse", P::PAGE_CODE, [](Screen& s) { return Target{CodePage(s), CodePage(s)->GetSansyoButton()}; },
         [](Screen& s) {
             EXPECT_EQ(Caption(CodePage(s)->GetPathLabel()), s.root.File("mine.csv"));
             s.CloseDialog();
             EXPECT_EQ(s.settei.Koumoku("codelistcsvpath"), s.root.File("mine.csv"));
             EXPECT_TRUE(s.Heard(CODELIST_SAVED)) << "the main panel reads the lists again";
             EXPECT_EQ(CodePage(s)->GetTable()->RowCount(), 2);
         },
         [](Screen& s) {
             TwoCodeLists(s);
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
             s.apli->SetCodeListCsvPath(s.root.File("mine.csv").c_str());
         }},
        {"Code_AutoUpdate", P::PAGE_CODE, [](Screen& s) { return Target{CodePage(s), CodePage(s)->GetAutoCheck()}; },
         [](Screen& s) {
             EXPECT_FALSE(CodePage(s)->GetSansyoButton()->isEnable()) << "no file to choose while the server's list is used";
             EXPECT_EQ(Caption(CodePage(s)->GetPathLabel()), s.root.File("server.csv"));
             s.CloseDialog();
             EXPECT_EQ(s.settei.Koumoku("codeauto_ch"), "1");
             EXPECT_EQ(s.apli->CodeAutoCh, 1);
         },
         [](Screen& s) {
             TwoCodeLists(s);
             s.apli->SetCodeListCsvPath(s.root.File("mine.csv").c_str());
         }},
        // KABU+設定情報
        {"Account_Id", P::PAGE_KABUKADATA, [](Screen& s) { return Target{AccountPage(s), AccountPage(s)->GetIdEdit()}; },
         [](Screen& s) {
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
             EXPECT_STREQ(s.apli->GetKabuPlusPw(), "pw42");
             EXPECT_EQ(s.settei.Koumoku("kabupluspw").find("pw42"), std::string::npos) << "never in the clear";
         }},
        {"Account_Reveal", P::PAGE_KABUKADATA,
         [](Screen& s) { return Target{AccountPage(s), AccountPage(s)->GetRevealButton()}; },
         [](Screen& s) {
             EXPECT_EQ(AccountPage(s)->GetPasswordEdit()->GetViewPass(), 0) << "masked again on release";
             EXPECT_FALSE(SamePixels(g_revealed, Shown(AccountPage(s), AccountPage(s)->GetPasswordEdit())))
                 << "the field showed something else while the eye was held";
         },
         [](Screen& s) { s.apli->SetKabuPlusPw("pw42"); }, nullptr,
         [](Screen& s) {
             EXPECT_EQ(AccountPage(s)->GetPasswordEdit()->GetViewPass(), 1) << "shown while held";
             g_revealed = Shown(AccountPage(s), AccountPage(s)->GetPasswordEdit());
             PictureNow("SetteiControls_Account_Reveal_held", AccountPage(s));
         }},
        // こるばね
        {"Store_SyncCheck", P::PAGE_KORVANE, [](Screen& s) { return Target{StorePage(s), StorePage(s)->GetSyncCheck()}; },
         [](Screen& s) {
             EXPECT_FALSE(StorePage(s)->GetSyncCheck()->isSelect());
             s.CloseDialog();
             EXPECT_EQ(s.settei.Koumoku("sync_korvanka_db"), "0");
             EXPECT_EQ(s.apli->SyncKorvankaDb, 0);
         },
         [](Screen& s) { s.apli->SyncKorvankaDb = 1; }},
        {"Store_TodayCheck", P::PAGE_KORVANE, [](Screen& s) { return Target{StorePage(s), StorePage(s)->GetTodayCheck()}; },
         [](Screen& s) {
             s.CloseDialog();
             EXPECT_EQ(s.settei.Koumoku("use_korvanka_day_data"), "1");
             EXPECT_EQ(s.apli->UseKorvankaDayData, 1);
         },
         [](Screen& s) { s.apli->UseKorvankaDayData = 0; }},
        {"Store_Backup", P::PAGE_KORVANE, [](Screen& s) { return Target{StorePage(s), StorePage(s)->GetBackupButton()}; },
         [](Screen& s) {
             EXPECT_TRUE(s.Heard(165));
             EXPECT_TRUE(PumpUntil([] { return g_started == 1; })) << "the backup worker starts";
             EXPECT_FALSE(IsWindowVisible(s.Dialog()->GetHWND()));
         },
         [](Screen&) { Screen::CountWorker(MainPanel::WORKER_BACKUP); }},
        {"Store_Restore", P::PAGE_KORVANE, [](Screen& s) { return Target{StorePage(s), StorePage(s)->GetRestoreButton()}; },
         [](Screen& s) {
             EXPECT_TRUE(s.Heard(152));
             EXPECT_TRUE(s.Shows(MainPanel::PAGE_FUKUGEN)) << "the restore page comes up";
         }},
        // 株価初回ダウンロード
        {"FirstDownload_Page", P::PAGE_DOWNLOAD,
         [](Screen& s) { return Target{FirstDownloadPage(s), FirstDownloadPage(s)->GetPageButton()}; },
         [](Screen& s) {
             EXPECT_TRUE(s.Heard(167));
             ASSERT_EQ(s.shell->opened.size(), 1u);
             EXPECT_NE(s.shell->opened[0].find("/docs/old_kabukainstall/"), std::string::npos) << s.shell->opened[0];
         },
         [](Screen& s) { s.shell = std::make_unique<MenuRecorder>(); }},
        // 株価のインポート
        {"Intake_RegisterWithoutFiles", P::PAGE_TORIKOMI,
         [](Screen& s) { return Target{IntakePage(s)->GetFilePanel(), IntakePage(s)->GetFilePanel()->GetRegisterButton()}; },
         [](Screen& s) {
             EXPECT_EQ(Screen::Messages(), std::vector<std::string>{"csvファイルをドラッグアンドドロップで登録してください。"});
             EXPECT_TRUE(s.Shows(MainPanel::PAGE_TORIKOMI));
         }},
        {"Intake_Register", P::PAGE_TORIKOMI,
         [](Screen& s) { return Target{IntakePage(s)->GetFilePanel(), IntakePage(s)->GetFilePanel()->GetRegisterButton()}; },
         [](Screen& s) {
             EXPECT_TRUE(s.Shows(MainPanel::PAGE_CSVTOUROKU)) << "the registration page previews the file";
             EXPECT_EQ(RegistrationPage(s)->GetTable()->CellText(2, 1), "1302");
             EXPECT_EQ(s.settei.Koumoku("DT_taiouretsu"), "retsu") << "the layout is stored";
         },
         [](Screen& s) { WriteWholeFile(s.root.File("tmp\\createcsv\\japan-all-stock-prices_20240105.csv"), kKabuPlusDay); }},
        {"Intake_DownloadWithoutAccount", P::PAGE_TORIKOMI,
         [](Screen& s) { return Target{IntakePage(s)->GetFilePanel(), IntakePage(s)->GetFilePanel()->GetDownloadButton()}; },
         [](Screen&) {
             EXPECT_EQ(Screen::Messages(), std::vector<std::string>{"kabu+のid,パスワードが設定されていません。"});
             EXPECT_EQ(g_started, 0);
         },
         [](Screen&) { Screen::CountWorker(MainPanel::WORKER_DOWNLOAD); }},
        {"Intake_Download", P::PAGE_TORIKOMI,
         [](Screen& s) { return Target{IntakePage(s)->GetFilePanel(), IntakePage(s)->GetFilePanel()->GetDownloadButton()}; },
         [](Screen& s) {
             EXPECT_TRUE(s.Heard(156));
             EXPECT_TRUE(PumpUntil([] { return g_started == 1; })) << "the download worker starts";
             EXPECT_TRUE(PumpUntil([&] { return IsWindowEnabled(s.Dialog()->GetHWND()) != FALSE; }))
                 << "the dialog takes input again once it ends";
             EXPECT_TRUE(s.Shows(MainPanel::PAGE_TORIKOMI));
         },
         [](Screen& s) {
             s.apli->SetKabuPlusId("user");
             s.apli->SetKabuPlusPw("secret");
             Screen::CountWorker(MainPanel::WORKER_DOWNLOAD);
         }},
        {"Intake_FileRow", P::PAGE_TORIKOMI,
         [](Screen& s) {
             return Target{IntakePage(s)->GetFilePanel()->GetExproler()->GetZFileExprolerBottom(), FirstFileRow(s)};
         },
         [](Screen& s) {
             ASSERT_EQ(s.shell->opened.size(), 1u) << "a double click opens the file";
             EXPECT_EQ(s.shell->opened[0], s.root.File("tmp\\createcsv\\japan-all-stock-prices_20240105.csv"));
         },
         [](Screen& s) {
             WriteWholeFile(s.root.File("tmp\\createcsv\\japan-all-stock-prices_20240105.csv"), kKabuPlusDay);
             s.shell = std::make_unique<MenuRecorder>();
         },
         nullptr, nullptr, true},
        {"Intake_ByTitle", P::PAGE_TORIKOMI,
         [](Screen& s) { return Target{IntakePage(s)->GetLayoutPanel(), IntakePage(s)->GetLayoutPanel()->GetByTitleRadio()}; },
         [](Screen& s) {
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
             EXPECT_FALSE(IntakePage(s)->GetLayoutPanel()->GetTabRadio()->isSelect());
             s.CloseDialog();
             EXPECT_EQ(s.settei.Koumoku("DT_kugirimoji"), kTorikomiComma);
         },
         StoredTitleLayout},
        {"Intake_ByColumn", P::PAGE_TORIKOMI,
         [](Screen& s) { return Target{IntakePage(s)->GetLayoutPanel(), IntakePage(s)->GetLayoutPanel()->GetByColumnRadio()}; },
         [](Screen& s) {
             EXPECT_TRUE(IntakePage(s)->GetLayoutPanel()->GetColumnCombo(TORIKOMI_DATE)->isEnable());
             s.CloseDialog();
             EXPECT_EQ(s.settei.Koumoku("DT_taiouretsu"), "retsu");
         },
         StoredTitleLayout},
        {"Intake_TitleField", P::PAGE_TORIKOMI,
         [](Screen& s) {
             return Target{IntakePage(s)->GetLayoutPanel(), IntakePage(s)->GetLayoutPanel()->GetTitleEdit(TORIKOMI_CLOSE)};
         },
         [](Screen& s) {
             Screen::TypeKeys("owarine");
             s.CloseDialog();
             EXPECT_EQ(s.settei.Koumoku("DT_retsu_ed_8"), "owarine");
         },
         [](Screen& s) {
             StoredTitleLayout(s);
             s.settei.Exec("INSERT INTO koumokutb VALUES ('DT_retsu_ed_8','',NULL)");
         }},
        IntakeOption("Intake_DataStart", &CsvyomikomiPanel::GetDataStartCombo, "DT_data_start"),
        IntakeOption("Intake_Charset", &CsvyomikomiPanel::GetCharsetCombo, "DT_mojicode"),
        IntakeOption("Intake_Quote", &CsvyomikomiPanel::GetQuoteCombo, "DT_kakoi"),
        {"Intake_ZeroField", P::PAGE_TORIKOMI,
         [](Screen& s) { return Target{IntakePage(s)->GetLayoutPanel(), IntakePage(s)->GetLayoutPanel()->GetZeroEdit()}; },
         [](Screen& s) {
             Screen::TypeKeys("na");
             s.CloseDialog();
             EXPECT_EQ(s.settei.Koumoku("DT_zero"), "na");
         },
         [](Screen& s) { s.settei.Exec("INSERT INTO koumokutb VALUES ('DT_zero','',NULL)"); }},
        // 分析グラフの編集
        {"Analysis_Register", P::PAGE_BUNSEKI,
         [](Screen& s) { return Target{AnalysisPage(s)->Detail(), AnalysisPage(s)->Detail()->GetRegisterButton()}; },
         [](Screen& s) {
             EXPECT_EQ(AnalysisPage(s)->Table()->Rows().size(), 3u);
             s.CloseDialog();
             EXPECT_EQ(AnalysisNames(s.root.File("bunseki.db")), (std::vector<std::string>{"tenkan", "mine", "added"}));
             EXPECT_EQ(s.apli->GetBunsekiList()->GetCount(), 3) << "the lines read again";
         },
         nullptr,
         [](Screen& s) { s.ClickAndType(AnalysisPage(s)->Detail(), AnalysisPage(s)->Detail()->GetNameEdit(), "added"); }},
        {"Analysis_Delete", P::PAGE_BUNSEKI,
         [](Screen& s) { return Target{AnalysisPage(s)->Detail(), AnalysisPage(s)->Detail()->GetDeleteButton()}; },
         [](Screen& s) {
             s.CloseDialog();
             EXPECT_EQ(AnalysisNames(s.root.File("bunseki.db")), std::vector<std::string>{"tenkan"});
         },
         nullptr,
         [](Screen& s) { s.ClickAndType(AnalysisPage(s)->Detail(), AnalysisPage(s)->Detail()->GetNameEdit(), "mine"); }},
        {"Analysis_ShownCheck", P::PAGE_BUNSEKI,
         [](Screen& s) { return Target{AnalysisPage(s)->Detail(), AnalysisPage(s)->Detail()->GetShownCheck()}; },
         [](Screen& s) {
             EXPECT_FALSE(AnalysisPage(s)->Detail()->GetShownCheck()->isSelect());
             Screen::Click(AnalysisPage(s)->Detail(), AnalysisPage(s)->Detail()->GetRegisterButton());
             s.CloseDialog();
             const std::vector<BunsekiRow> rows = LoadBunsekiRows(s.root.File("bunseki.db").c_str());
             ASSERT_EQ(rows.size(), 2u);
             EXPECT_EQ(rows[1][kGraphmei], "mine");
             EXPECT_EQ(rows[1][1], "0") << "hidden from the charts";
         },
         nullptr, [](Screen& s) { LoadAnalysisLine(s, 1); }},
        {"Analysis_Width", P::PAGE_BUNSEKI,
         [](Screen& s) { return Target{AnalysisPage(s)->Detail(), AnalysisPage(s)->Detail()->GetRegisterButton()}; },
         [](Screen& s) {
             s.CloseDialog();
             const std::vector<BunsekiRow> rows = LoadBunsekiRows(s.root.File("bunseki.db").c_str());
             ASSERT_EQ(rows.size(), 2u);
             EXPECT_EQ(rows[1][3], "4");
         },
         nullptr,
         [](Screen& s) {
             LoadAnalysisLine(s, 1);
             BunsekiP2SyousaiP* d = AnalysisPage(s)->Detail();
             const std::vector<std::string> widths = combo_hand::Open(d, d->GetWidthCombo());
             int four = -1;
             for (size_t i = 0; i < widths.size(); ++i)
                 if (widths[i] == "4") four = static_cast<int>(i);
             ASSERT_GE(four, 0);
             ASSERT_TRUE(combo_hand::Choose(d, four));
         }},
        {"Analysis_Colour", P::PAGE_BUNSEKI,
         [](Screen& s) { return Target{AnalysisPage(s)->Detail(), AnalysisPage(s)->Detail()->GetColourButton()}; },
         [](Screen& s) {
             BunsekiP2SyousaiP* d = AnalysisPage(s)->Detail();
             const COLORREF picked = PickSwatch(s, d->GetColourPopup(), 6, 1, "SetteiControls_Analysis_Colour_open");
             EXPECT_EQ(d->GetChooser()->GetMyCR(), picked);
             Screen::Click(d, d->GetRegisterButton());
             s.CloseDialog();
             const std::vector<BunsekiRow> rows = LoadBunsekiRows(s.root.File("bunseki.db").c_str());
             ASSERT_EQ(rows.size(), 2u);
             EXPECT_EQ(rows[1][2], RgbText(picked));
         },
         nullptr, [](Screen& s) { LoadAnalysisLine(s, 1); }},
        {"Analysis_Style", P::PAGE_BUNSEKI,
         [](Screen& s) { return Target{AnalysisPage(s)->Detail(), AnalysisPage(s)->Detail()->GetSensyuCombo()}; },
         [](Screen& s) {
             BunsekiP2SyousaiP* d = AnalysisPage(s)->Detail();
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
             ASSERT_GT(d->GetHanneEdit()->GetWidth(), 0) << "the bar count of 半値 comes up";
             s.ClickAndType(d, d->GetHanneEdit(), "20");
             Screen::Click(d, d->GetRegisterButton());
             s.CloseDialog();
             const std::vector<BunsekiRow> rows = LoadBunsekiRows(s.root.File("bunseki.db").c_str());
             ASSERT_EQ(rows.size(), 2u);
             EXPECT_EQ(rows[1][6], "1");
             EXPECT_EQ(rows[1][7], "20");
         },
         nullptr, [](Screen& s) { LoadAnalysisLine(s, 1); }},
        // コントロールの編集
        {"Style_Reset", P::PAGE_CTRLPROP, [](Screen& s) { return Target{StylePage(s), StylePage(s)->GetResetButton()}; },
         [](Screen& s) { EXPECT_EQ(StylePage(s)->Values().size, "9"); },
         [](Screen& s) { s.apli->DrawTool = 3; },
         [](Screen& s) {
             ASSERT_FALSE(combo_hand::Open(StylePage(s), StylePage(s)->GetSizeCombo()).empty());
             ASSERT_TRUE(combo_hand::Choose(StylePage(s), 5));
             ASSERT_NE(StylePage(s)->Values().size, "9");
         }},
        {"Style_FixedPosition", P::PAGE_CTRLPROP, [](Screen& s) { return Target{StylePage(s), StylePage(s)->GetRadio(3)}; },
         [](Screen&) {
             DrawnHomePanel* home = DrawnHomePanel::Current();
             ASSERT_NE(home, nullptr);
             for (int i = 0; i < 4; ++i) EXPECT_EQ(home->GetGraph(i)->GetGraphStyle()->rangenedan_yoko, 3) << i;
         },
         [](Screen& s) { s.apli->DrawTool = 5; }},
        {"Style_Size", P::PAGE_CTRLPROP, [](Screen& s) { return Target{StylePage(s), StylePage(s)->GetSizeCombo()}; },
         [](Screen& s) {
             const std::string chosen = ChooseFromOpenedList(StylePage(s), StylePage(s)->GetSizeCombo(), 5);
             ASSERT_NE(chosen, "9");
             s.CloseDialog();
             DrawnHomePanel* home = DrawnHomePanel::Current();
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
             EXPECT_EQ(ReadWholeFile(s.root.File("tmp\\memo.txt")), "決算発表");
             ASSERT_EQ(s.shell->programs.size(), 1u);
             EXPECT_EQ(s.shell->programs[0], "notepad.exe");
         },
         [](Screen& s) {
             s.shell = std::make_unique<MenuRecorder>();
             MemoElm* memo = AddMemoElm(&s.memos);
             memo->SetStr("決算発表");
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
             EXPECT_TRUE(PumpUntil([] { return g_started == 1; })) << "the registration worker starts";
             EXPECT_FALSE(IsWindowVisible(s.Dialog()->GetHWND()));
         },
         [](Screen&) { Screen::CountWorker(MainPanel::WORKER_IMPORT); }},
        // 以前のデータに復元
        {"Restore_RunWithoutChoice", P::PAGE_FUKUGEN,
         [](Screen& s) { return Target{RestorePage(s), RestorePage(s)->GetRunButton()}; },
         [](Screen& s) {
             EXPECT_EQ(Screen::Messages(), std::vector<std::string>{"復元日時が選択されていません。"});
             EXPECT_EQ(g_started, 0);
             EXPECT_TRUE(s.Shows(MainPanel::PAGE_FUKUGEN));
         },
         [](Screen&) { Screen::CountWorker(MainPanel::WORKER_RESTORE); }},
        {"Restore_Run", P::PAGE_FUKUGEN, [](Screen& s) { return Target{RestorePage(s), RestorePage(s)->GetRunButton()}; },
         [](Screen& s) {
             EXPECT_TRUE(PumpUntil([] { return g_started == 1; })) << "the restore worker starts";
             EXPECT_FALSE(IsWindowVisible(s.Dialog()->GetHWND()));
         },
         [](Screen& s) {
             CreateDirectoryA(s.root.File("data\\buckup\\2026年12月01日 10時00分00秒").c_str(), nullptr);
             Screen::CountWorker(MainPanel::WORKER_RESTORE);
         },
         [](Screen& s) {
             ASSERT_EQ(combo_hand::Open(RestorePage(s), RestorePage(s)->GetFukugenCombo()).size(), 1u);
             ASSERT_TRUE(combo_hand::Choose(RestorePage(s), 0));
         }},
        // インポートエクスポート
        {"ImportExport_Export", P::PAGE_IMPORTEXPORT,
         [](Screen& s) { return Target{ImportExportPage(s), ImportExportPage(s)->GetExportButton()}; },
         [](Screen& s) {
             EXPECT_EQ(ReadWholeFile(s.root.File("out.csv")), "2024-01-04,10.000000,12.000000,9.000000,11.000000,100\r\n");
         },
         [](Screen& s) {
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
             WriteWholeFile(s.root.File("in.csv"), "2024/1/9,1,2,3,4,5\r\n");
             Screen::ChooseFile(s.root.File("in.csv"));
         }},
        {"ImportExport_Import", P::PAGE_IMPORTEXPORT,
         [](Screen& s) { return Target{ImportExportPage(s), ImportExportPage(s)->GetImportButton()}; },
         [](Screen& s) {
             EXPECT_EQ(s.KabukaRows("WHERE code='9984'"), std::vector<std::string>{"9984|2024-01-09|1|2|3|4|5"});
             EXPECT_EQ(Caption(ImportExportPage(s)->GetResultLabel()).rfind("インポート完了", 0), 0u)
                 << Caption(ImportExportPage(s)->GetResultLabel());
         },
         [](Screen& s) {
             WriteWholeFile(s.root.File("in.csv"), "2024/1/9,1,2,3,4,5\r\n");
             Screen::ChooseFile(s.root.File("in.csv"));
         },
         [](Screen& s) {
             s.ClickAndType(ImportExportPage(s), ImportExportPage(s)->GetCodeEdit(), "9984");
             Screen::Click(ImportExportPage(s), ImportExportPage(s)->GetFolderButton());
         }},
        // カラーテーマ
        {"Theme_Dark", P::PAGE_THEMA, [](Screen& s) { return Target{ThemePage(s), ThemePage(s)->GetDarkOption()}; },
         [](Screen& s) {
             EXPECT_FALSE(ThemePage(s)->GetLightOption()->isSelect());
             s.CloseDialog();
             bool asked = false;
             for (const HostMessage& m : s.host.received(WM_COMMAND))
                 asked = asked || (LOWORD(m.wParam) == 302 && m.lParam == (*s.panel)->ThemaPageParam());
             EXPECT_TRUE(asked) << "the main window is asked to switch";
             EXPECT_EQ((*s.panel)->ChosenThema(), 1);
         }},
        {"Theme_Light", P::PAGE_THEMA, [](Screen& s) { return Target{ThemePage(s), ThemePage(s)->GetLightOption()}; },
         [](Screen& s) {
             EXPECT_FALSE(ThemePage(s)->GetDarkOption()->isSelect());
             s.CloseDialog();
             EXPECT_EQ((*s.panel)->ChosenThema(), 0);
         },
         [](Screen& s) { s.apli->ColorThema = 1; }},
    };
    return rows;
}

class SetteiControls : public testing::TestWithParam<Row> {};

}  // namespace

TEST_P(SetteiControls, TheControlDoesItsJob)
{
    const Row& row = GetParam();
    Screen s;
    (*s.panel)->GetSetteiDialog();  // the pages exist from here on
    if (row.setup) row.setup(s);
    s.Open(row.page);
    ASSERT_TRUE(s.Shows(row.page));
    if (row.hand) row.hand(s);
    if (testing::Test::HasFatalFailure()) return;
    const Target target = row.control(s);
    ASSERT_NE(target.control, nullptr);
    SaveGallery((std::string("SetteiControls_") + row.name).c_str(), s.Dialog()->GetHWND());
    Screen::Press press;
    if (row.held) press.held = [&] { row.held(s); };
    press.twice = row.twice;
    Screen::Click(target.canvas, target.control, press);
    if (testing::Test::HasFatalFailure()) return;
    row.expect(s);
}

INSTANTIATE_TEST_SUITE_P(Pages, SetteiControls, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// Every page, the version page with no control of its own among them, closes with the close
// item of the dialog's title bar, and the main window is no longer dimmed.
TEST(SetteiControlsClose, EveryPageClosesWithTheCloseItem)
{
    Screen s;
    for (int which = 0; which < MainPanel::PAGE_COUNT; ++which) {
        const auto page = static_cast<MainPanel::SettingsPage>(which);
        SCOPED_TRACE(which);
        s.Open(page);
        ASSERT_TRUE(s.Shows(page));
        ASSERT_TRUE(IsWindowVisible(s.apli->GetShadowPanel()->GetHWND()));
        s.CloseDialog();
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
    WriteWholeFile(text, "2024/1/9,1,2,3,4,5\r\n");
    s.Open(MainPanel::PAGE_IMPORTEXPORT);
    DataImportExportP* page = ImportExportPage(s);
    ZPanelControlElement* field = page->GetFileElement();
    HWND area = page->GetCanpusPanelArea()->GetHWND();
    const POINT at{field->GetLeft() - page->GetDrawLeft() + field->GetWidth() / 2,
                   field->GetTop() - page->GetDrawTop() + field->GetHeight() / 2};
    auto drop = [&](const std::string& path) {
        PostMessageA(area, WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({path}, at)), 0);
        PumpMessages();
    };
    drop(text);
    EXPECT_EQ(page->FilePath(), "") << "only a CSV file is taken";
    drop(csv);
    EXPECT_EQ(page->FilePath(), csv);
    s.ClickAndType(page, page->GetCodeEdit(), "9984");
    Screen::Click(page, page->GetImportButton());
    EXPECT_EQ(s.KabukaRows("WHERE code='9984'"), std::vector<std::string>{"9984|2024-01-09|1|2|3|4|5"});
    SaveGallery("SetteiControls_ImportExport_dropped", s.Dialog()->GetHWND());
}
