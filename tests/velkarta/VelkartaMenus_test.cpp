// Velkarta.exe over the sample profile (velkarta_seed.exe, as make run leaves it), its
// menus chosen with the pointer as a user chooses them: each item reaches its work in the
// running program. And the program closed as a user closes it (×, Alt+F4) or as the
// system does, with a line drawn and not saved: the question, answered with the mouse.
#include <gtest/gtest.h>
#include <windows.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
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

// The rows of the document's graphctrltb, "classname|pen_cr|str" in id order.
std::vector<std::string> DocumentRows(const std::string& path)
{
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(SjisToUtf8(path).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        const char* sql =
            "SELECT classname || '|' || coalesce(pen_cr, '') || '|' || coalesce(str, '') FROM graphctrltb ORDER BY id";
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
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
        sample.Start(Arguments());
        run = sample.run.get();
        main = sample.main;
        panel = sample.panel;
        plot = sample.plot;
    }
    void TearDown() override { sample.Close(); }
    // What follows the program on its command line.
    virtual std::string Arguments() const { return ""; }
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
        const std::string list = Root() + "\\fileopenhis.db";
        const auto listed = [&] {
            const std::string n = DbValue(list, "SELECT count(*) FROM fileopentb");
            return !n.empty() && n != "0";
        };
        if (!PumpUntil(listed, 30000)) return false;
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

    TempDir dir{"vkpages"};
    std::string doc = dir.File("図形.vkrt");
};

}  // namespace

TEST_F(VelkartaDrawnObjects, TheStylePageColoursTheSelectedLineAndTheMemoPageRewritesTheMemo)
{
    ASSERT_TRUE(DocumentOpened());
    RECT r;
    GetClientRect(plot, &r);
    // A line by two clicks with the line tool.
    std::vector<POINT> line = DrawLine();
    ASSERT_FALSE(line.empty()) << "the line is drawn";
    const Pixels lined = Settled();
    const POINT middle{(r.right - 200 + r.right - 120) / 2, (r.bottom / 2 + r.bottom / 3) / 2};
    // Chosen with the selection tool at the line's pixel nearest the middle, then
    // プロパティ: the style page, a yellow from the colour pop-up, and the dialog closed.
    std::sort(line.begin(), line.end(), [&](POINT a, POINT b) {
        return std::abs(a.x - middle.x) + std::abs(a.y - middle.y) < std::abs(b.x - middle.x) + std::abs(b.y - middle.y);
    });
    ASSERT_TRUE(Choose(170, 8));  // "選択ツール"
    PointerClick(plot, line.front());
    ASSERT_TRUE(Choose(170, 9));  // "プロパティ"
    HWND style = Page("CtrlProp");
    ASSERT_NE(style, nullptr);
    HWND area = FindVisibleChild(style, "ZCanpusPanelXArea");
    ASSERT_NE(area, nullptr);
    RECT page;
    GetClientRect(style, &page);
    PointerClick(area, POINT{page.right - 16, 172});  // the colour's ▼
    HWND swatches = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (swatches = VisibleWindowOf(run->Pid(), "ZColorPanelArea")) != nullptr; }, 10000));
    PointerClick(swatches, POINT{59, 107});  // row 7, column 4: 255,255,0
    ASSERT_TRUE(CloseDialog(style));
    EXPECT_TRUE(PumpUntil([&] { return CountColour(CaptureChild(plot), 0xFFFF00) > 20; }, 10000))
        << "the line is drawn yellow";
    EXPECT_EQ(0, CountColour(lined, 0xFFFF00));

    // A memo placed with the memo tool; a click on it opens its page, where the text is
    // typed anew; closing the dialog applies it.
    ASSERT_TRUE(Choose(170, 7));  // "メモ"
    const Pixels before = Settled();
    const POINT at{r.right - 300, r.bottom * 2 / 3};
    PointerClick(plot, at);
    const POINT below{at.x, at.y + 8};
    const std::vector<POINT> icon = Changed(before, ChangedNear(before, below, 20), below, 20);
    ASSERT_FALSE(icon.empty()) << "the memo's icon is drawn";
    long sx = 0, sy = 0;
    for (POINT p : icon) sx += p.x, sy += p.y;
    PointerClick(plot, POINT{static_cast<int>(sx / static_cast<long>(icon.size())),
                             static_cast<int>(sy / static_cast<long>(icon.size()))});
    HWND memo = Page("MemoProp");
    ASSERT_NE(memo, nullptr);
    HWND memoArea = FindVisibleChild(memo, "ZCanpusPanelXArea");
    ASSERT_NE(memoArea, nullptr);
    PointerClick(memoArea, POINT{120, 150});  // into the memo's text
    HWND edit = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (edit = FindVisibleChild(memoArea, "Edit")) != nullptr; }, 10000));
    PostMessageA(edit, EM_SETSEL, 0, -1);
    for (char c : std::string("Q3 +12%")) PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
    PointerClick(memoArea, POINT{20, 20});  // the page's title: the text goes back to the page
    ASSERT_TRUE(CloseDialog(memo));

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
        input::ScreenClick(POINT{b.left + 200, b.top + 18});
        if (!PumpUntil([&] { return GetForegroundWindow() == main; }, 10000)) return false;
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
        Click(button);
        return PumpUntil([&] { return !IsWindow(dialog); }, 10000);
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
