// Velkarta.exe over the sample profile (velkarta_seed.exe, as make run leaves it), its
// menus chosen with the pointer as a user chooses them: each item reaches its work in the
// running program. And the program closed as a user closes it (×, Alt+F4) or as the
// system does, with a line drawn and not saved: the question, answered with the mouse;
// the same question for the edit of a memo or style page still on screen; the same
// question when the document is replaced (the open dialog, a recent file, 新規ファイル),
// and nothing lost to a line drawn and a × clicked while a large document is read.
#include <gtest/gtest.h>
#include <windows.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Gallery.h"
#include "Input.h"
#include "Pixels.h"
#include "ProgramMenus.h"
#include "ProgramRun.h"
#include "TestFiles.h"
#include "TestWindows.h"

namespace {

std::string Root() { return ProgramDataFolder("Velkarta"); }

// The answer of "PRAGMA integrity_check" on the database file ("" when it does not open).
std::string Integrity(const std::string& path)
{
    std::string answer;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(SjisToUtf8(path).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return answer;
}

// The names in a folder, "." and ".." left out.
int Entries(const std::string& folder)
{
    WIN32_FIND_DATAA found{};
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &found);
    int n = 0;
    if (h == INVALID_HANDLE_VALUE) return 0;
    do n += lstrcmpA(found.cFileName, ".") != 0 && lstrcmpA(found.cFileName, "..") != 0;
    while (FindNextFileA(h, &found));
    FindClose(h);
    return n;
}

// The pointer taken to (x, y) of the window, then a left click there, as a hand does it.
void PointerClick(HWND window, POINT at)
{
    POINT screen = at;
    ClientToScreen(window, &screen);
    SetCursorPos(screen.x, screen.y);
    PumpUntil([] { return false; }, 100);
    PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    PumpUntil([] { return false; }, 500);
}

// The points where `after` differs from `before`, within `radius` pixels of `around`;
// none when the two pictures are not of one size.
std::vector<POINT> Changed(const Pixels& before, const Pixels& after, POINT around, int radius)
{
    std::vector<POINT> out;
    if (before.width != after.width || before.height != after.height) return out;
    const int cx = static_cast<int>(around.x), cy = static_cast<int>(around.y);
    for (int y = std::max(0, cy - radius); y < std::min(after.height, cy + radius); ++y)
        for (int x = std::max(0, cx - radius); x < std::min(after.width, cx + radius); ++x)
            if (before.rgb[y * before.width + x] != after.rgb[y * after.width + x]) out.push_back(POINT{x, y});
    return out;
}

int CountColour(const Pixels& p, uint32_t rgb) { return static_cast<int>(std::count(p.rgb.begin(), p.rgb.end(), rgb)); }

// The code of the objects that fill a large document: no code of the sample list, so
// the charts never draw them.
const char kFillerCode[] = "9999";

// The rows of the document's graphctrltb, "classname|pen_cr|str" in id order; those of a
// large document's filler left out.
std::vector<std::string> DocumentRows(const std::string& path)
{
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(SjisToUtf8(path).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        const std::string sql =
            "SELECT classname || '|' || coalesce(pen_cr, '') || '|' || coalesce(str, '') FROM graphctrltb "
            "WHERE coalesce(code, '') <> '" + std::string(kFillerCode) + "' ORDER BY id";
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW)
            rows.push_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return rows;
}

class VelkartaMenus : public testing::Test {
protected:
    void SetUp() override
    {
        sample.Start(Arguments(), [this] { BeforeStart(); });
        run = sample.run.get();
        main = sample.main;
        panel = sample.panel;
        plot = sample.plot;
    }
    void TearDown() override { sample.Close(); }
    // What follows the program on its command line.
    virtual std::string Arguments() const { return ""; }
    // What a fixture puts into the sample profile before the program starts.
    virtual void BeforeStart() {}
    bool Choose(int command, int row) { return ChooseMenuRow(panel, run->Pid(), command, row); }
    // Waits until the plot shows what `same` asks of it compared with `before`.
    // The window's picture once two looks 700 ms apart agree.
    static Pixels Settled(HWND window)
    {
        Pixels last = CaptureChild(window);
        PumpUntil(
            [&] {
                PumpUntil([] { return false; }, 700);
                Pixels now = CaptureChild(window);
                const bool same = now.rgb == last.rgb;
                last = std::move(now);
                return same;
            },
            15000);
        return last;
    }
    bool PlotBecomes(const Pixels& before, bool same)
    {
        return PumpUntil([&] { return (CaptureChild(plot).rgb == before.rgb) == same; }, 10000);
    }
    // The plot once it differs from `before` within `radius` of `around` (what a click
    // drew there; under load it comes late) and has stopped changing.
    Pixels ChangedNear(const Pixels& before, POINT around, int radius)
    {
        PumpUntil([&] { return !Changed(before, CaptureChild(plot), around, radius).empty(); }, 10000);
        return Settled(plot);
    }
    // A line drawn on the daily chart as a user draws it: 描画 → "直線", then two clicks,
    // both `shift` pixels lower. The pixels it changed (none: not drawn).
    std::vector<POINT> DrawLine(int shift = 0)
    {
        RECT r;
        GetClientRect(plot, &r);
        if (!Choose(170, 5)) return {};
        const Pixels bare = Settled(plot);
        const POINT from{r.right - 200, r.bottom / 2 + shift}, to{r.right - 120, r.bottom / 3 + shift};
        PointerClick(plot, from);
        PointerClick(plot, to);
        const POINT middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
        std::vector<POINT> drawn = Changed(bare, ChangedNear(bare, middle, 12), middle, 12);
        // The tool put away again: chosen once more, it would be off.
        if (!Choose(170, 5)) return {};
        return drawn;
    }

    SampleVelkarta sample;
    ProgramRun* run = nullptr;
    HWND main = nullptr, panel = nullptr, plot = nullptr;
};

}  // namespace

TEST_F(VelkartaMenus, TheWindowMenuDetachesTheWeeklyChartAndClosesItsWindow)
{
    ASSERT_TRUE(Choose(178, 1));  // "週足ウィンドウ"
    HWND weekly = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (weekly = VisibleWindowOf(run->Pid(), "GraphDialog")) != nullptr; }, 10000));
    HWND weeklyPlot = FindVisibleChild(weekly, "GraphPlotAreaPanel");
    ASSERT_NE(weeklyPlot, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return OffBackground(CaptureChild(weeklyPlot)) > 3000; }, 10000))
        << "the weekly candles in their own window";
    EXPECT_TRUE(IsWindowVisible(plot)) << "the daily chart stays in the main window";
    // Placed at its switcher button it runs past the screen's right edge: the picture has it
    // dragged to the screen's left.
    SetWindowPos(weekly, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    PumpUntil([] { return false; }, 300);
    SaveGallery("Velkarta_detached_weekly", weekly);

    ASSERT_TRUE(Choose(178, 1));  // now "週足ウィンドウを閉じる"
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(weekly); }, 10000));
}

TEST_F(VelkartaMenus, TheNavigationMenuGoesToTheLastCodeAndBackToTheFirst)
{
    // The first code's picture once the plot has stopped changing: under load the candles
    // can show a moment before the rest of the chart is drawn over them.
    const Pixels first = Settled(plot);
    ASSERT_TRUE(Choose(7401, 3));  // "最後へ": 0104
    EXPECT_TRUE(PlotBecomes(first, false));
    ASSERT_TRUE(Choose(7401, 0));  // "最初へ": 0101 again
    EXPECT_TRUE(PlotBecomes(first, true));
}

TEST_F(VelkartaMenus, TheSettingsAndHelpMenusOpenTheirPagesInTheSettingsDialog)
{
    struct Case {
        int command, row;
        const char* page;
    } const cases[] = {
        {171, 0, "DataTorikomi"},                // 設定 → "株価のインポート"
        {171, 2, "ZSetteiKabukaDataPanel"},      // "KABU+設定情報"
        {171, 3, "ZSetteiKorvanePanel"},         // "こるばね"
        {171, 4, "ZSetteiKabukaDownLoadPanel"},  // "株価初回ダウンロード"
        {171, 5, "DataImportExportP"},           // "インポートエクスポート"
        {171, 7, "ThemaColorP"},                 // "カラーテーマ"
        {168, 2, "VersionP"},     // ヘルプ → "ソフトウエア情報"
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Choose(c.command, c.row)) << c.page;
        HWND page = nullptr;
        EXPECT_TRUE(PumpUntil([&] { return (page = VisibleWindowOf(run->Pid(), c.page)) != nullptr; }, 10000))
            << c.page;
        if (!page) continue;
        HWND dialog = GetAncestor(page, GA_ROOT);
        PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(dialog); }, 10000)) << c.page;
    }
}

TEST_F(VelkartaMenus, ClosingWhileABackupRunsWaitsForItAndLeavesThePricesWhole)
{
    PostMessageA(panel, WM_COMMAND, 165, 0);  // the store-link page's backup button
    PostMessageA(main, WM_CLOSE, 0, 0);
    main = nullptr;
    ASSERT_EQ(run->WaitExit(30000), 0u);
    bool ended = false;
    for (const LogRow& r : ReadLogRows(Root() + "\\log\\log.zfc")) ended = ended || r.naiyo == "****** velkarta_end ******";
    EXPECT_TRUE(ended);
    EXPECT_GT(Entries(Root() + "\\data\\buckup"), 0) << "the backup was made before the exit";
    EXPECT_EQ(Integrity(Root() + "\\data\\kabukadb\\kabuka.db"), "ok");
}

namespace {

// Velkarta.exe over the sample profile with a document of its own named on its command
// line, so that 上書き保存 writes that file.
class VelkartaDrawnObjects : public VelkartaMenus {
protected:
    VelkartaDrawnObjects() { WriteWholeFile(doc, ""); }
    std::string Arguments() const override { return " \"" + doc + "\""; }
    // The settings dialog's page of that class, once it shows.
    HWND Page(const char* cls)
    {
        HWND page = nullptr;
        PumpUntil([&] { return (page = VisibleWindowOf(run->Pid(), cls)) != nullptr; }, 10000);
        return page;
    }
    bool CloseDialog(HWND page)
    {
        HWND dialog = GetAncestor(page, GA_ROOT);
        PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        return PumpUntil([&] { return !IsWindowVisible(dialog); }, 10000);
    }
    // The plot once it has stopped changing.
    Pixels Settled() { return VelkartaMenus::Settled(plot); }
    // The document is read on a thread after the window shows, and its objects then take
    // the charts' place: nothing is drawn before it is open (the program has put it in its
    // list of opened files) and the chart's load after it is done, which the crosshair
    // shows: a chart that is loading ignores the pointer.
    bool DocumentOpened()
    {
        return PumpUntil([&] { return OpenedAt(doc) > 0; }, 30000) && ChartTakesThePointer();
    }
    // When the program last put the file into its list of opened files (seconds since
    // 1970; 0 while it is not listed).
    static long long OpenedAt(const std::string& path)
    {
        return std::atoll(DbValue(Root() + "\\fileopenhis.db",
                                  "SELECT time FROM fileopentb WHERE path = '" + SjisToUtf8(path) + "'")
                              .c_str());
    }
    // The chart's load is done, which the crosshair shows: a chart that is loading ignores
    // the pointer.
    bool ChartTakesThePointer()
    {
        if (!Choose(170, 0)) return false;  // "十字線"
        RECT r;
        GetClientRect(plot, &r);
        int x = 60;
        const bool follows = PumpUntil(
            [&] {
                const Pixels still = CaptureChild(plot);
                PostMessageA(plot, WM_MOUSEMOVE, 0, MAKELPARAM(++x, 60));
                return PumpUntil([&] { return !Changed(still, CaptureChild(plot), POINT{x, r.bottom / 2}, 3).empty(); },
                                 500);
            },
            20000);
        return Choose(170, 0) && follows;  // the crosshair put away again
    }

    // The line (its pixels, as DrawLine gave them) chosen with the selection tool at its
    // pixel nearest the middle, then プロパティ: the style page, on which a yellow is
    // chosen from the colour pop-up. The page (null when it did not show).
    HWND StylePageWithYellow(std::vector<POINT> line)
    {
        RECT r;
        GetClientRect(plot, &r);
        const POINT middle{(r.right - 200 + r.right - 120) / 2, (r.bottom / 2 + r.bottom / 3) / 2};
        std::sort(line.begin(), line.end(), [&](POINT a, POINT b) {
            return std::abs(a.x - middle.x) + std::abs(a.y - middle.y) <
                   std::abs(b.x - middle.x) + std::abs(b.y - middle.y);
        });
        if (line.empty() || !Choose(170, 8)) return nullptr;  // "選択ツール"
        PointerClick(plot, line.front());
        if (!Choose(170, 9)) return nullptr;  // "プロパティ"
        HWND style = Page("CtrlProp");
        HWND area = style ? FindVisibleChild(style, "ZCanpusPanelXArea") : nullptr;
        if (!area) return nullptr;
        RECT page;
        GetClientRect(style, &page);
        PointerClick(area, POINT{page.right - 16, 172});  // the colour's ▼
        HWND swatches = nullptr;
        if (!PumpUntil([&] { return (swatches = VisibleWindowOf(run->Pid(), "ZColorPanelArea")) != nullptr; }, 10000))
            return nullptr;
        PointerClick(swatches, POINT{59, 107});  // row 7, column 4: 255,255,0
        return style;
    }
    // A memo placed with the memo tool (put away again); the middle of its icon (x -1:
    // no icon was drawn).
    POINT PlaceMemo()
    {
        RECT r;
        GetClientRect(plot, &r);
        if (!Choose(170, 7)) return POINT{-1, -1};  // "メモ"
        const Pixels before = Settled();
        const POINT at{r.right - 300, r.bottom * 2 / 3};
        PointerClick(plot, at);
        const POINT below{at.x, at.y + 8};
        const std::vector<POINT> icon = Changed(before, ChangedNear(before, below, 20), below, 20);
        if (icon.empty()) return POINT{-1, -1};
        long sx = 0, sy = 0;
        for (POINT p : icon) sx += p.x, sy += p.y;
        return POINT{static_cast<int>(sx / static_cast<long>(icon.size())),
                     static_cast<int>(sy / static_cast<long>(icon.size()))};
    }
    // A click on the memo's icon opens its page; a click into its text, and `text` typed
    // over it, which stays in the field being typed in. The page's canvas (null when the
    // page or its field did not show).
    HWND TypeOnMemoPage(POINT icon, const std::string& text)
    {
        PointerClick(plot, icon);
        HWND memo = Page("MemoProp");
        HWND area = memo ? FindVisibleChild(memo, "ZCanpusPanelXArea") : nullptr;
        if (!area) return nullptr;
        PointerClick(area, POINT{120, 150});  // into the memo's text
        HWND edit = nullptr;
        if (!PumpUntil([&] { return (edit = FindVisibleChild(area, "Edit")) != nullptr; }, 10000)) return nullptr;
        PostMessageA(edit, EM_SETSEL, 0, -1);
        for (char c : text) PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
        // Typed once the field holds it (asked across the processes with WM_GETTEXT).
        const bool typed = PumpUntil(
            [&] {
                char shown[256] = {};
                DWORD_PTR got = 0;
                SendMessageTimeoutA(edit, WM_GETTEXT, sizeof shown, reinterpret_cast<LPARAM>(shown), SMTO_BLOCK, 5000,
                                    &got);
                return text == shown;
            },
            10000);
        return typed ? area : nullptr;
    }

    TempDir dir{"vkpages"};
    std::string doc = dir.File("図形.vkrt");
};

}  // namespace

TEST_F(VelkartaDrawnObjects, TheStylePageColoursTheSelectedLineAndTheMemoPageRewritesTheMemo)
{
    ASSERT_TRUE(DocumentOpened());
    // A line by two clicks with the line tool, coloured yellow on the style page, and the
    // dialog closed.
    std::vector<POINT> line = DrawLine();
    ASSERT_FALSE(line.empty()) << "the line is drawn";
    const Pixels lined = Settled();
    HWND style = StylePageWithYellow(line);
    ASSERT_NE(style, nullptr);
    ASSERT_TRUE(CloseDialog(style));
    EXPECT_TRUE(PumpUntil([&] { return CountColour(CaptureChild(plot), 0xFFFF00) > 20; }, 10000))
        << "the line is drawn yellow";
    EXPECT_EQ(0, CountColour(lined, 0xFFFF00));

    // A memo placed with the memo tool; a click on it opens its page, where the text is
    // typed anew; closing the dialog applies it.
    const POINT icon = PlaceMemo();
    ASSERT_GE(icon.x, 0) << "the memo's icon is drawn";
    HWND memoArea = TypeOnMemoPage(icon, "Q3 +12%");
    ASSERT_NE(memoArea, nullptr);
    PointerClick(memoArea, POINT{20, 20});  // the page's title: the text goes back to the page
    ASSERT_TRUE(CloseDialog(memoArea));

    // 上書き保存 chosen with the pointer: the document holds the yellow line and the
    // rewritten memo.
    ASSERT_TRUE(Choose(169, 3));
    std::vector<std::string> rows;
    EXPECT_TRUE(PumpUntil([&] { return (rows = DocumentRows(doc)).size() == 2; }, 15000));
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("LineElm|255,255,0|", rows[0]);
    EXPECT_EQ(0u, rows[1].find("MemoElm|")) << rows[1];
    EXPECT_EQ("Q3 +12%", rows[1].substr(rows[1].rfind('|') + 1));
    SaveGallery("Velkarta_styled_line_and_memo", main);
}

namespace {

// What a user meets closing the program with work not saved: the question the program
// asks, answered with the mouse, and the closes that lead to it.
struct Closing {
    HWND main;
    DWORD pid;
    HANDLE process;

    // The title bar's × clicked with the mouse.
    bool ClickX() const
    {
        HWND bar = FindVisibleChild(main, "TitleBar");
        HWND x = bar ? FindVisibleChild(bar, "zclosewindow") : nullptr;
        if (!x) return false;
        Click(x);
        return true;
    }
    // Alt+F4 typed on the main window, made the active one by a click on the title bar's
    // empty stretch between ≡ and ←.
    bool TypeAltF4() const
    {
        HWND bar = FindVisibleChild(main, "TitleBar");
        if (!bar) return false;
        RECT b{};
        GetWindowRect(bar, &b);
        if (!input::ScreenClickUntil(POINT{b.left + 200, b.top + 18}, [&] { return GetForegroundWindow() == main; }))
            return false;
        input::ScreenKey(VK_F4, input::Alt);
        return true;
    }
    // The program's question once it shows (null when none comes), and its text.
    HWND Question(std::string* text = nullptr) const
    {
        HWND box = WaitForWindow("#32770", "ヴェルカルタ", pid, 20000);
        if (box && text) *text = MessageBoxText(box);
        return box;
    }
    // The button `id` of a dialog of the program clicked with the mouse; true once the
    // dialog is gone.
    bool Answer(HWND dialog, int id) const
    {
        HWND button = GetDlgItem(dialog, id);
        if (!button) return false;
        RECT r{};
        GetWindowRect(button, &r);
        return input::ScreenClickUntil(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2},
                                       [&] { return !IsWindow(dialog); });
    }
    // The program has handled what was sent before and still shows its window.
    bool StillOpen() const
    {
        DWORD_PTR answer = 0;
        return SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_BLOCK, 20000, &answer) && IsWindowVisible(main) &&
               WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    }
    static void Click(HWND window)
    {
        RECT r{};
        GetWindowRect(window, &r);
        input::ScreenClick(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
};

// The end of the session as the system starts it: WM_QUERYENDSESSION sent, its answer
// taken once the program gives it (the test pumps meanwhile, to answer the question).
struct SessionEnd {
    bool answered = false;
    LRESULT result = 0;
    explicit SessionEnd(HWND main)
    {
        SendMessageCallbackA(main, WM_QUERYENDSESSION, 0, 0, Done, reinterpret_cast<ULONG_PTR>(this));
    }
    static void CALLBACK Done(HWND, UINT, ULONG_PTR self, LRESULT result)
    {
        auto* s = reinterpret_cast<SessionEnd*>(self);
        s->result = result;
        s->answered = true;
    }
    bool Wait() { return PumpUntil([&] { return answered; }, 20000); }
};

}  // namespace

// A line drawn on the opened document, then ×: the program asks; Cancel keeps it open
// with the file untouched. Alt+F4 asks again; No ends the program without saving.
TEST_F(VelkartaDrawnObjects, TheCloseAsksAboutAnUnsavedLineCancelKeepsTheProgramAndNoDropsTheLine)
{
    ASSERT_TRUE(DocumentOpened());
    const std::string before = ReadWholeFile(doc);
    ASSERT_FALSE(DrawLine().empty()) << "the line is drawn";
    const Closing c{main, run->Pid(), run->Process()};

    ASSERT_TRUE(c.ClickX());
    std::string asked;
    HWND box = c.Question(&asked);
    ASSERT_NE(box, nullptr) << "the close asks";
    EXPECT_EQ(asked, "「図形.vkrt」の変更を保存しますか？");
    SaveGallery("Velkarta_close_question", box);
    ASSERT_TRUE(c.Answer(box, IDCANCEL));
    EXPECT_TRUE(c.StillOpen()) << "Cancel keeps the program";
    EXPECT_EQ(before, ReadWholeFile(doc));

    ASSERT_TRUE(c.TypeAltF4());
    box = c.Question();
    ASSERT_NE(box, nullptr) << "Alt+F4 asks";
    ASSERT_TRUE(c.Answer(box, IDNO));
    EXPECT_EQ(run->WaitExit(), 0u) << "No ends the program";
    main = nullptr;
    EXPECT_EQ(before, ReadWholeFile(doc)) << "nothing saved";
}

// Alt+F4 with a line drawn on the opened document, Yes: the document holds it.
TEST_F(VelkartaDrawnObjects, YesAtTheCloseSavesTheLineIntoTheOpenedDocument)
{
    ASSERT_TRUE(DocumentOpened());
    ASSERT_FALSE(DrawLine().empty()) << "the line is drawn";
    const Closing c{main, run->Pid(), run->Process()};
    ASSERT_TRUE(c.TypeAltF4());
    HWND box = c.Question();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(c.Answer(box, IDYES));
    EXPECT_EQ(run->WaitExit(), 0u);
    main = nullptr;
    const std::vector<std::string> rows = DocumentRows(doc);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(0u, rows[0].find("LineElm|"));
}

// The system's WM_CLOSE asks as × does; the end of the session asks too: Cancel refuses
// the end, Yes saves before it is let go on, and once an end is called off a close asks
// again; No lets the session end with the line dropped, and the close that follows it
// asks nothing.
TEST_F(VelkartaDrawnObjects, TheSystemsCloseAndTheEndOfTheSessionAskToo)
{
    ASSERT_TRUE(DocumentOpened());
    ASSERT_FALSE(DrawLine().empty()) << "the first line is drawn";
    const Closing c{main, run->Pid(), run->Process()};
    PostMessageA(main, WM_CLOSE, 0, 0);
    HWND box = c.Question();
    ASSERT_NE(box, nullptr) << "the system's close asks";
    ASSERT_TRUE(c.Answer(box, IDCANCEL));
    EXPECT_TRUE(c.StillOpen());

    {
        SessionEnd end(main);
        box = c.Question();
        ASSERT_NE(box, nullptr) << "the end of the session asks";
        ASSERT_TRUE(c.Answer(box, IDCANCEL));
        ASSERT_TRUE(end.Wait());
        EXPECT_EQ(end.result, FALSE) << "Cancel refuses the end of the session";
    }
    {
        SessionEnd end(main);
        box = c.Question();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(c.Answer(box, IDYES));
        ASSERT_TRUE(end.Wait());
        EXPECT_EQ(end.result, TRUE);
        EXPECT_EQ(1u, DocumentRows(doc).size()) << "saved before the end is let go on";
    }
    SendMessageA(main, WM_ENDSESSION, FALSE, 0);  // another program refused the end

    ASSERT_FALSE(DrawLine(60).empty()) << "the second line is drawn";
    PostMessageA(main, WM_CLOSE, 0, 0);
    box = c.Question();
    ASSERT_NE(box, nullptr) << "after an end called off, a close asks again";
    ASSERT_TRUE(c.Answer(box, IDCANCEL));
    {
        SessionEnd end(main);
        box = c.Question();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(c.Answer(box, IDNO));
        ASSERT_TRUE(end.Wait());
        EXPECT_EQ(end.result, TRUE);
    }
    SendMessageA(main, WM_ENDSESSION, TRUE, 0);
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run->WaitExit(), 0u) << "the close after the session's end asks nothing";
    main = nullptr;
    EXPECT_EQ(1u, DocumentRows(doc).size()) << "the second line is dropped";
}

namespace {

// A page of the document on screen as the program is closed: the memo page with text
// typed into it (still in the field), or the style page with a colour chosen for the
// selected line; closed by the system's WM_CLOSE or by the end of the session.
enum class PageShown { Memo, Style };
enum class CloseBy { SystemClose, SessionEnd };
struct PageAtTheClose {
    PageShown page;
    CloseBy close;
};

class VelkartaPageAtTheClose : public VelkartaDrawnObjects, public testing::WithParamInterface<PageAtTheClose> {};

std::string PageCaseName(const testing::TestParamInfo<PageAtTheClose>& info)
{
    return std::string(info.param.page == PageShown::Memo ? "TheMemoPage" : "TheStylePage") +
           (info.param.close == CloseBy::SystemClose ? "AndTheSystemsClose" : "AndTheEndOfTheSession");
}

}  // namespace

// The document saved, then the page's edit: the page is part of the document, so the
// close asks about it, and はい saves it before the program goes.
TEST_P(VelkartaPageAtTheClose, TheCloseAsksAboutThePagesEditAndYesSavesIt)
{
    const PageAtTheClose p = GetParam();
    ASSERT_TRUE(DocumentOpened());
    std::vector<POINT> line;
    POINT icon{};
    if (p.page == PageShown::Style) {
        line = DrawLine();
        ASSERT_FALSE(line.empty()) << "the line is drawn";
    } else {
        icon = PlaceMemo();
        ASSERT_GE(icon.x, 0) << "the memo's icon is drawn";
    }
    ASSERT_TRUE(Choose(169, 3));  // 上書き保存: nothing changed since
    ASSERT_TRUE(PumpUntil([&] { return DocumentRows(doc).size() == 1; }, 15000));
    const std::string saved = DocumentRows(doc)[0];

    const std::string memoText = "Q4: typed before the close";
    HWND page = p.page == PageShown::Style ? StylePageWithYellow(line) : TypeOnMemoPage(icon, memoText);
    ASSERT_NE(page, nullptr);
    SaveGallery(p.page == PageShown::Style ? "Velkarta_style_page_at_the_close" : "Velkarta_memo_page_at_the_close",
                GetAncestor(page, GA_ROOT));

    const Closing c{main, run->Pid(), run->Process()};
    std::unique_ptr<SessionEnd> end;
    if (p.close == CloseBy::SystemClose) PostMessageA(main, WM_CLOSE, 0, 0);
    else end = std::make_unique<SessionEnd>(main);
    std::string asked;
    HWND box = c.Question(&asked);
    ASSERT_NE(box, nullptr) << "the page's edit is a change the close asks about";
    EXPECT_EQ(asked, "「図形.vkrt」の変更を保存しますか？");
    ASSERT_TRUE(c.Answer(box, IDYES));
    if (end) {
        ASSERT_TRUE(end->Wait());
        EXPECT_EQ(end->result, TRUE);
        SendMessageA(main, WM_ENDSESSION, TRUE, 0);
        PostMessageA(main, WM_CLOSE, 0, 0);
    }
    EXPECT_EQ(run->WaitExit(), 0u);
    main = nullptr;
    const std::vector<std::string> rows = DocumentRows(doc);
    ASSERT_EQ(1u, rows.size());
    if (p.page == PageShown::Style) {
        EXPECT_EQ("LineElm|255,255,0|", rows[0]) << "was " << saved;
    } else {
        EXPECT_EQ(0u, rows[0].find("MemoElm|")) << rows[0];
        EXPECT_EQ(memoText, rows[0].substr(rows[0].rfind('|') + 1)) << "was " << saved;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, VelkartaPageAtTheClose,
                         testing::Values(PageAtTheClose{PageShown::Memo, CloseBy::SystemClose},
                                         PageAtTheClose{PageShown::Memo, CloseBy::SessionEnd},
                                         PageAtTheClose{PageShown::Style, CloseBy::SystemClose},
                                         PageAtTheClose{PageShown::Style, CloseBy::SessionEnd}),
                         PageCaseName);

// The untitled document with a line, ×, Yes: the save dialog; cancelled, the program
// stays; answered with a new file's name, the program saves there and ends.
TEST_F(VelkartaMenus, YesAtTheCloseOfTheUntitledDocumentSavesItAsTheFileTheUserNames)
{
    ASSERT_FALSE(DrawLine().empty()) << "the line is drawn";
    TempDir dir("vkclose");
    const std::string path = dir.File("閉じる前.vkrt");
    const Closing c{main, run->Pid(), run->Process()};
    for (bool name : {false, true}) {
        SCOPED_TRACE(name ? "a name given" : "the dialog cancelled");
        ASSERT_TRUE(c.ClickX());
        std::string asked;
        HWND box = c.Question(&asked);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(asked, "「無題.vkrt」の変更を保存しますか？");
        ASSERT_TRUE(c.Answer(box, IDYES));
        HWND save = WaitForWindow("#32770", "ヴェルカルタファイルを保存します。", run->Pid(), 20000);
        ASSERT_NE(save, nullptr) << "save as for the untitled document";
        if (!name) {
            ASSERT_TRUE(c.Answer(save, IDCANCEL));
            EXPECT_TRUE(c.StillOpen()) << "a save cancelled keeps the program";
            continue;
        }
        // The file name typed into the dialog's name box (an editable combo box).
        SetDlgItemTextA(save, 1148, path.c_str());
        char typed[400] = {};
        GetDlgItemTextA(save, 1148, typed, sizeof typed);
        ASSERT_EQ(path, typed);
        ASSERT_TRUE(c.Answer(save, IDOK));
    }
    EXPECT_EQ(run->WaitExit(), 0u);
    main = nullptr;
    const std::vector<std::string> rows = DocumentRows(path);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(0u, rows[0].find("LineElm|"));
}

// Nothing drawn: × ends the program without a question.
TEST_F(VelkartaMenus, TheCloseWithNothingChangedAsksNothing)
{
    const Closing c{main, run->Pid(), run->Process()};
    ASSERT_TRUE(c.ClickX());
    EXPECT_EQ(run->WaitExit(), 0u);
    main = nullptr;
}

namespace {

// The ways a user replaces the document shown: ファイルを開く with a file named in the
// open dialog, a file of the recent list, 新規ファイル, and a recent file so large that
// its read outlasts a line drawn and a × clicked meanwhile.
enum class Replace { OpenDialog, RecentFile, NewFile, LargeRecentFile };

// Objects in the large document, beside the ones drawn: enough that its read takes
// seconds under Wine.
constexpr int kFillerObjects = 300000;

// Velkarta.exe with the document 図形.vkrt opened from its command line, and a second
// document, 別の図形.vkrt, listed among the recent files before it.
class VelkartaReplacingTheDocument : public VelkartaDrawnObjects, public testing::WithParamInterface<Replace> {
protected:
    void BeforeStart() override
    {
        WriteWholeFile(other, "");
        if (large) {
            const std::string sql =
                "CREATE TABLE graphctrltb (idkikancode TEXT PRIMARY KEY,id INTEGER,classname TEXT,date TEXT,"
                "view_bl TEXT,kikan TEXT,code TEXT,str TEXT,yoko_ichi INTEGER);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                std::to_string(kFillerObjects) + ") INSERT INTO graphctrltb SELECT i || 'd" + kFillerCode +
                "', i, 'TextElm', '2020-01-06', '1', 'd', '" + kFillerCode + "', 'filler ' || i, 1 FROM n;";
            ASSERT_TRUE(DbExec(other, sql));
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(SjisToUtf8(Root() + "\\fileopenhis.db").c_str(), &db), SQLITE_OK);
        const std::string sql = "CREATE TABLE fileopentb (path TEXT PRIMARY KEY, time INTEGER);"
                                "INSERT INTO fileopentb VALUES ('" + SjisToUtf8(other) + "', 1);";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // The route chosen with the pointer in the file menu. Its recent files, newest first,
    // follow its heading at row 5: the second of the two is the document not shown.
    bool Take()
    {
        switch (GetParam()) {
        case Replace::OpenDialog: return Choose(169, 2);
        case Replace::RecentFile:
        case Replace::LargeRecentFile: return Choose(169, 7);
        case Replace::NewFile: return Choose(169, 0);
        }
        return false;
    }
    // While the large document is read: a line drawn on the chart with the line tool
    // (chosen before the read) and then the title bar's ×, clicked through the system's
    // input as a hand clicks them. The program loses neither: it takes no line on the
    // document the read replaces, and the × ends nothing; once the read is applied, the
    // document shown is the large one, unchanged, and the line tool is put away again.
    void DrawAndCloseWhileRead(const Closing& c, long long listedBefore)
    {
        RECT r;
        GetClientRect(plot, &r);
        for (POINT at : {POINT{r.right - 200, r.bottom / 2}, POINT{r.right - 120, r.bottom / 3}}) {
            ClientToScreen(plot, &at);
            input::ScreenClick(at);
        }
        ASSERT_TRUE(c.ClickX());
        ASSERT_EQ(OpenedAt(other), listedBefore) << "the read outlasts the line and the ×";
        SaveGallery("Velkarta_reading_a_large_document", main);
        ASSERT_TRUE(PumpUntil([&] { return OpenedAt(other) > listedBefore || !c.StillOpen(); }, 60000));
        ASSERT_TRUE(c.StillOpen()) << "the × while the document was read ended the program: a line it took "
                                      "meanwhile went with it unasked";
        EXPECT_TRUE(NoDialog()) << "nothing to ask: the line was never taken";
        ASSERT_TRUE(Choose(170, 5));  // the line tool put away
    }
    // What follows the question's はい or いいえ on the route: the open dialog comes, and
    // is answered with `file` (once `ready` holds of what the program did before it); the
    // other routes show nothing more.
    bool Follow(const Closing& c, const std::string& file, const std::function<bool()>& ready = {})
    {
        if (GetParam() != Replace::OpenDialog) return true;
        HWND open = WaitForWindow("#32770", "ヴェルカルタファイルを開きます。", run->Pid(), 20000);
        if (!open) return false;
        EXPECT_TRUE(!ready || ready()) << "the open dialog comes only once the document is saved";
        SetDlgItemTextA(open, 1148, file.c_str());
        return c.Answer(open, IDOK);
    }
    // The document shown is `file` (null: a new one), read and its chart loaded.
    bool Shows(const std::string* file, long long listedBefore)
    {
        const bool read = !file || PumpUntil([&] { return OpenedAt(*file) > listedBefore; }, 30000);
        return read && ChartTakesThePointer();
    }
    // The program's question, once it shows, answered with the button `id`; its text.
    std::string Answered(const Closing& c, int id)
    {
        std::string asked;
        HWND box = c.Question(&asked);
        EXPECT_NE(box, nullptr) << "the program asks";
        EXPECT_TRUE(box && c.Answer(box, id));
        return asked;
    }
    // No dialog of the program is on screen.
    bool NoDialog() const { return VisibleWindowOf(run->Pid(), "#32770") == nullptr; }

    bool large = GetParam() == Replace::LargeRecentFile;
    std::string other = dir.File("別の図形.vkrt");
};

std::string SaveQuestion(const std::string& name) { return "「" + name + "」の変更を保存しますか？"; }

}  // namespace

// A line drawn on the opened document, then the route: the question of the close.
// キャンセル keeps the document with its line (the same question comes again); いいえ
// replaces it, the file as it was; with a line on the new document, はい saves it (save as
// for the untitled one) before the route goes on. The document then shown asks nothing
// more than its own changes at the close. With nothing changed, 新規ファイル asks its own
// question. A large document takes no line while it is read, and a × meanwhile loses
// nothing; its save holds its own objects and the line drawn on it once read.
TEST_P(VelkartaReplacingTheDocument, AsksAsTheCloseDoesAndSavesBeforeItGoesOn)
{
    ASSERT_TRUE(DocumentOpened());
    const Closing c{main, run->Pid(), run->Process()};
    const bool untitled = GetParam() == Replace::NewFile;
    if (untitled) {
        ASSERT_TRUE(Take());
        EXPECT_EQ(Answered(c, IDNO), "現在の作業状態を初期化して新しいファイルを作成してもよろしいですか?")
            << "nothing changed: the command's own question";
        EXPECT_TRUE(c.StillOpen());
    }

    ASSERT_FALSE(DrawLine().empty()) << "the line is drawn";
    ASSERT_TRUE(Take());
    EXPECT_EQ(Answered(c, IDCANCEL), SaveQuestion("図形.vkrt"));
    EXPECT_TRUE(c.StillOpen());
    EXPECT_TRUE(NoDialog()) << "キャンセル goes no further";

    const long long otherListed = OpenedAt(other);
    if (large) {
        ASSERT_TRUE(Choose(170, 5));  // "直線", for a line while the document is read
    }
    ASSERT_TRUE(Take());
    EXPECT_EQ(Answered(c, IDNO), SaveQuestion("図形.vkrt")) << "キャンセル kept the document and its line";
    if (large) {
        ASSERT_NO_FATAL_FAILURE(DrawAndCloseWhileRead(c, otherListed));
    }
    ASSERT_TRUE(Follow(c, other));
    ASSERT_TRUE(Shows(untitled ? nullptr : &other, otherListed));
    EXPECT_TRUE(NoDialog()) << "one question only";
    EXPECT_TRUE(DocumentRows(doc).empty()) << "いいえ saved nothing";

    ASSERT_FALSE(DrawLine().empty()) << "a line on the new document";
    const std::string saved = untitled ? dir.File("新しい図形.vkrt") : other;
    const long long docListed = OpenedAt(doc);
    ASSERT_TRUE(Take());
    EXPECT_EQ(Answered(c, IDYES), SaveQuestion(untitled ? "無題.vkrt" : "別の図形.vkrt"));
    if (untitled) {
        HWND save = WaitForWindow("#32770", "ヴェルカルタファイルを保存します。", run->Pid(), 20000);
        ASSERT_NE(save, nullptr) << "save as for the untitled document";
        SetDlgItemTextA(save, 1148, saved.c_str());
        ASSERT_TRUE(c.Answer(save, IDOK));
    }
    ASSERT_TRUE(Follow(c, doc, [&] { return DocumentRows(saved).size() == 1; }));
    ASSERT_TRUE(Shows(untitled ? nullptr : &doc, docListed));
    const std::vector<std::string> rows = DocumentRows(saved);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(0u, rows[0].find("LineElm|"));
    EXPECT_TRUE(NoDialog());

    // The document shown now: a line on it, and the close asks about it alone.
    ASSERT_FALSE(DrawLine().empty());
    ASSERT_TRUE(c.ClickX());
    EXPECT_EQ(Answered(c, IDNO), SaveQuestion(untitled ? "無題.vkrt" : "図形.vkrt"));
    EXPECT_EQ(run->WaitExit(), 0u);
    main = nullptr;
    EXPECT_TRUE(DocumentRows(doc).empty());
    EXPECT_EQ(1u, DocumentRows(saved).size());
    if (large) {
        EXPECT_EQ(DbValue(saved, "SELECT count(*) FROM graphctrltb WHERE code = '" + std::string(kFillerCode) + "'"),
                  std::to_string(kFillerObjects))
            << "the large document's own objects saved with it";
    }
}

namespace {
std::string RouteName(const testing::TestParamInfo<Replace>& info)
{
    switch (info.param) {
    case Replace::OpenDialog: return "TheOpenDialog";
    case Replace::RecentFile: return "ARecentFile";
    case Replace::LargeRecentFile: return "ALargeRecentFileStillBeingRead";
    case Replace::NewFile: break;
    }
    return "NewFile";
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(Routes, VelkartaReplacingTheDocument,
                         testing::Values(Replace::OpenDialog, Replace::RecentFile, Replace::NewFile,
                                         Replace::LargeRecentFile),
                         RouteName);
