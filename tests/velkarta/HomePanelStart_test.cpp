// Velkarta.exe over a fixture profile in the tests' own Wine profile: the first chart
// shows the fixture's candles, the navigator's "next" loads the next code, a changed bar
// width comes back after a restart (graphdata.vkd), the dark theme paints the chart in its
// colours, the floating strips stand over the chart where the layout puts them, and a
// period button dragged out of the switcher detaches its chart into a window that docks
// back on close; today's bar asked of the store program's pipe is drawn when it comes.
#include <gtest/gtest.h>
#include <windows.h>

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "ChartFixture.h"
#include "Gallery.h"
#include "PipeServerStub.h"
#include "Pixels.h"
#include "ProgramProfile.h"
#include "ProgramRun.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZGdiScopes.h"
#include "ZSqlElement.h"
#include "model/KabukaDb.h"
#include "model/TodayBarPipe.h"

namespace {

const char kProgram[] = "Velkarta.exe";

std::string Root() { return ProgramDataFolder("Velkarta"); }

// The plot's pixels as its program shows them: the main window (another process's) is
// read whole and the plot's part cut out of it.
Pixels PlotPixels(HWND plot)
{
    return CaptureChild(plot);
}

// The longest run of `colour` in a row of the plot's pixels.
int LongestRun(const Pixels& p, int y, COLORREF colour)
{
    int best = 0, run = 0;
    for (int x = 0; x < p.width; ++x) {
        run = p.At(x, y) == colour ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// Rows of the plot that hold a rising candle's body: a run of the fill colour at least
// `width` wide. The body of the fixture's last day is about 25 rows high.
int RowsWithBodies(HWND plot, COLORREF fill, int width)
{
    const Pixels p = PlotPixels(plot);
    int rows = 0;
    for (int y = 0; y < p.height; ++y) rows += LongestRun(p, y, fill) >= width ? 1 : 0;
    return rows;
}

// The longest run of dark pixels down one column of the plot, below its title lines:
// the tallest candle's wick.
int TallestDarkRun(HWND plot)
{
    const Pixels p = PlotPixels(plot);
    int best = 0;
    for (int x = 0; x < p.width; ++x) {
        int run = 0;
        for (int y = 80; y < p.height; ++y) {
            const COLORREF c = p.At(x, y);
            run = GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 0x60 ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best;
}

// The height of the tallest rising body in the plot: the longest run of the fill colour
// down one column.
int TallestBody(HWND plot, COLORREF fill)
{
    const Pixels p = PlotPixels(plot);
    int best = 0;
    for (int x = 0; x < p.width; ++x) {
        int run = 0;
        for (int y = 0; y < p.height; ++y) {
            run = p.At(x, y) == fill ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best;
}

// The colour most of the plot shows: its background.
COLORREF Background(HWND plot)
{
    const Pixels p = PlotPixels(plot);
    std::map<COLORREF, int> counts;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) ++counts[p.At(x, y)];
    COLORREF best = 0;
    int most = 0;
    for (const auto& [colour, n] : counts)
        if (n > most) best = colour, most = n;
    return best;
}

// The top-level window of this class that the process `pid` made (a visible one when
// asked).
HWND ProcessWindow(DWORD pid, const char* cls, bool visible = false)
{
    struct Search {
        DWORD pid;
        const char* cls;
        bool visible;
        HWND found;
    } s{pid, cls, visible, nullptr};
    EnumWindows(
        [](HWND h, LPARAM l) -> BOOL {
            auto* s = reinterpret_cast<Search*>(l);
            DWORD owner = 0;
            GetWindowThreadProcessId(h, &owner);
            char name[64] = {};
            GetClassNameA(h, name, sizeof name);
            if (owner != s->pid || lstrcmpA(name, s->cls) != 0 || (s->visible && !IsWindowVisible(h))) return TRUE;
            s->found = h;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// Whether `h` stands above `below` in the window order.
bool Above(HWND h, HWND below)
{
    for (HWND w = GetWindow(below, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
        if (w == h) return true;
    return false;
}

RECT WindowRect(HWND h)
{
    RECT r{};
    GetWindowRect(h, &r);
    return r;
}

// A click of the left button in the middle of a button of another process.
void Click(HWND button)
{
    PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

// The main window with the floating strips over it as a desktop shows them. Xvfb has no
// window manager to keep owned pop-ups above their owner on the screen, nor a compositor
// to blend a layered window, and another process's layered window cannot be read through
// its own DC: the strips are restacked (a topmost round trip, without activating), read
// from the screen and blended over the main window at their opacity.
void SaveWithStrips(const std::string& name, HWND main, const std::vector<HWND>& strips)
{
    Pixels picture = CaptureWindow(main);
    const RECT m = WindowRect(main);
    for (HWND strip : strips) {
        SetWindowPos(strip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetWindowPos(strip, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    PumpUntil([] { return false; }, 300);
    gdi::ClientDC screen(nullptr);
    for (HWND strip : strips) {
        const RECT r = WindowRect(strip);
        const Pixels own = Capture(screen, r);
        BYTE alpha = 255;
        GetLayeredWindowAttributes(strip, nullptr, &alpha, nullptr);
        for (int y = 0; y < own.height; ++y)
            for (int x = 0; x < own.width; ++x) {
                const int px = r.left - m.left + x, py = r.top - m.top + y;
                if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
                uint32_t& under = picture.rgb[static_cast<size_t>(py) * picture.width + px];
                const uint32_t over = own.rgb[static_cast<size_t>(y) * own.width + x];
                uint32_t mixed = 0;
                for (int shift : {16, 8, 0})
                    mixed |= (((over >> shift & 0xFF) * alpha + (under >> shift & 0xFF) * (255 - alpha)) / 255) << shift;
                under = mixed;
            }
    }
    gdi::MemoryDC dc(nullptr);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = picture.width;
    bi.bmiHeader.biHeight = -picture.height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    gdi::Bitmap bitmap(CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(bits);
    std::copy(picture.rgb.begin(), picture.rgb.end(), static_cast<uint32_t*>(bits));
    gdi::SelectScope select(dc, bitmap.get());
    SaveGallery(name, dc, RECT{0, 0, picture.width, picture.height});
}

std::string GraphDataWidth(const char* code)
{
    std::string value;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(SjisToUtf8(Root() + "\\graphdata.vkd").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return value;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT d_x_haba_p FROM graphdata_tb WHERE code = ?", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, code, -1, SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return value;
}

class HomePanelStart : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(FindWindowA("Velkarta", "Velkarta"), nullptr) << "a copy is already running"; }
};

}  // namespace

TEST_F(HomePanelStart, ShowsCandlesStepsCodesAndKeepsTheBarWidth)
{
    MakeProfile(false);
    {
        ProgramRun run(kProgram);
        HWND main = nullptr;
        HWND plot = StartedChart(run, &main);
        ASSERT_NE(plot, nullptr);
        // The rising candles of the light theme: white bodies one pixel wide at 3-pixel bars.
        EXPECT_TRUE(PumpUntil([&] { return RowsWithBodies(plot, 0xFFFFFF, 1) > 20; }, 10000));
        HWND mainPanel = FindWindowExA(main, nullptr, "maintpanel", nullptr);
        ASSERT_NE(mainPanel, nullptr);
        const Pixels before = PlotPixels(plot);

        // The navigator's "next" goes to code 1111, whose prices are half as high.
        PostMessageA(mainPanel, WM_COMMAND, 7141, 0);
        EXPECT_TRUE(PumpUntil([&] { return PlotPixels(plot).rgb != before.rgb; }, 10000));

        // Wider bars for 1111: the horizontal zoom slider's knob dragged to the right.
        HWND chart = GetParent(plot);
        HWND slider = FindWindowExA(chart, nullptr, "zhorizonrscontrol", nullptr);
        ASSERT_NE(slider, nullptr);
        HWND knob = GetWindow(slider, GW_CHILD);
        ASSERT_NE(knob, nullptr);
        // The button comes up over the knob where it moved to.
        PostMessageA(knob, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        PostMessageA(knob, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2 + 25, 2));
        PumpUntil([] { return false; }, 500);
        PostMessageA(knob, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        EXPECT_TRUE(PumpUntil([&] { return RowsWithBodies(plot, 0xFFFFFF, 7) > 0; }, 10000));
        PostMessageA(main, WM_CLOSE, 0, 0);
        EXPECT_EQ(run.WaitExit(), 0u);
    }
    EXPECT_EQ(GraphDataWidth("1111"), "11");
    EXPECT_EQ(GraphDataWidth("9999"), "3");

    // The next start shows 9999 first; going on to 1111 brings its wide bars back.
    ProgramRun again(kProgram);
    HWND main = nullptr;
    HWND plot = StartedChart(again, &main);
    ASSERT_NE(plot, nullptr);
    PumpUntil([&] { return RowsWithBodies(plot, 0xFFFFFF, 1) > 20; }, 10000);
    EXPECT_EQ(RowsWithBodies(plot, 0xFFFFFF, 7), 0);
    PostMessageA(FindWindowExA(main, nullptr, "maintpanel", nullptr), WM_COMMAND, 7141, 0);
    EXPECT_TRUE(PumpUntil([&] { return RowsWithBodies(plot, 0xFFFFFF, 7) > 0; }, 10000));
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(again.WaitExit(), 0u);
}

TEST_F(HomePanelStart, TheDarkThemePaintsTheChartInItsColours)
{
    MakeProfile(true);
    ProgramRun run(kProgram);
    HWND main = nullptr;
    HWND plot = StartedChart(run, &main);
    ASSERT_NE(plot, nullptr);
    // Dark background, rising bodies in the dark theme's fill.
    EXPECT_TRUE(PumpUntil([&] { return RowsWithBodies(plot, 0x5E3904, 1) > 20; }, 10000));
    EXPECT_EQ(Background(plot), 0x1E1E1Eu);
    SaveGallery("Velkarta_dark_theme", main);
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitExit(), 0u);
}

TEST_F(HomePanelStart, TheStripsFloatOverTheChartAndADraggedOutPeriodGetsItsOwnWindow)
{
    MakeProfile(false);
    ProgramRun run(kProgram);
    HWND main = nullptr;
    HWND plot = StartedChart(run, &main);
    ASSERT_NE(plot, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return RowsWithBodies(plot, 0xFFFFFF, 1) > 20; }, 10000));

    // Both strips are visible pop-ups owned by the main window and above it; the
    // switcher stands right of the navigator at its top, or collapsed below it.
    HWND idou = ProcessWindow(run.Pid(), "IdouPanel");
    HWND ashi = ProcessWindow(run.Pid(), "AshiPanel");
    ASSERT_NE(idou, nullptr);
    ASSERT_NE(ashi, nullptr);
    // The strips are raised by a command the program posts itself when its window is
    // activated, which under load comes a moment after the chart is drawn.
    for (HWND strip : {idou, ashi}) {
        EXPECT_EQ(GetWindow(strip, GW_OWNER), main);
        EXPECT_TRUE(IsWindowVisible(strip));
        EXPECT_TRUE(PumpUntil([&] { return Above(strip, main); }, 5000));
    }
    // The main window starts 900 pixels wide: beside the 400-pixel side browser there is
    // room for the navigator but not for the switcher, which collapses to its menu
    // button below the navigator's right end.
    HWND home = GetParent(GetParent(plot));
    const auto collapsed = [&] {
        const RECT n = WindowRect(idou), a = WindowRect(ashi);
        return n.right - n.left == 296 && n.bottom - n.top == 36 && a.right - a.left == 32 &&
               a.bottom - a.top == 32 && a.left == n.right - 32 && a.top == n.bottom + 10;
    };
    EXPECT_TRUE(PumpUntil(collapsed, 5000));
    EXPECT_EQ(WindowRect(idou).top, WindowRect(home).top + 10);
    // Wider, the switcher stands at full size right of the navigator.
    SetWindowPos(main, nullptr, 0, 0, 1160, 900, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const auto full = [&] {
        const RECT n = WindowRect(idou), a = WindowRect(ashi);
        return n.right - n.left == 296 && a.right - a.left == 185 && a.bottom - a.top == 31 &&
               a.left == n.right + 10 && a.top == n.top;
    };
    EXPECT_TRUE(PumpUntil(full, 5000));
    RECT client{};
    GetClientRect(home, &client);
    EXPECT_EQ(WindowRect(idou).left, WindowRect(home).left + (client.right - 400) / 2 - 148);
    SaveWithStrips("Velkarta_navigator_and_switcher", main, {idou, ashi});

    // The weekly button dragged out of the switcher: the weekly chart gets its window at
    // the button, the size of the home panel, and the button leaves the switcher.
    HWND week = GetDlgItem(ashi, 1126);
    ASSERT_NE(week, nullptr);
    const RECT weekAt = WindowRect(week);
    PostMessageA(week, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(week, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5 + 40));
    PostMessageA(week, WM_LBUTTONUP, 0, MAKELPARAM(5, 5 + 40));
    HWND dialog = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (dialog = ProcessWindow(run.Pid(), "GraphDialog", true)) != nullptr; }, 10000));
    // The window shows before it is moved, and the home panel hides its charts before it
    // shows the first one left: what follows is read once the detach is over.
    EXPECT_TRUE(PumpUntil([&] { return WindowRect(dialog).right > WindowRect(dialog).left && IsWindowVisible(plot); }, 5000));
    HWND weekPlot = VisibleChild(dialog, "GraphPlotAreaPanel");
    ASSERT_NE(weekPlot, nullptr);
    const RECT d = WindowRect(dialog), h = WindowRect(home);
    // At the button, moved left or up only as far as it takes to lie inside the work area.
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(d.right - d.left, std::min(h.right - h.left, work.right - work.left));
    EXPECT_EQ(d.bottom - d.top, std::min(h.bottom - h.top, work.bottom - work.top));
    EXPECT_EQ(d.left, std::max(work.left, std::min(weekAt.left, work.right - (d.right - d.left))));
    EXPECT_EQ(d.top, std::max(work.top, std::min(weekAt.top, work.bottom - (d.bottom - d.top))));
    EXPECT_FALSE(IsWindowVisible(week));
    EXPECT_TRUE(IsWindowVisible(plot)) << "the daily chart stays in the main window";
    EXPECT_TRUE(PumpUntil([&] { return RowsWithBodies(weekPlot, 0xFFFFFF, 1) > 20; }, 10000)) << "weekly candles";
    // The profile's split file halves the prices before the split day, so the split week
    // is a candle like the others, not one bar from the old price to the new.
    EXPECT_LT(TallestDarkRun(weekPlot), 150) << "the split is applied";
    // Moved where the whole window is on the screen for its picture, as a user drags it.
    SetWindowPos(dialog, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SaveGallery("Velkarta_detached_weekly_window", dialog);

    // The navigator's "次へ" goes to code 1111, whose prices are half as high: the daily
    // chart at home and the detached weekly chart both show it.
    const Pixels daily = PlotPixels(plot), weekly = PlotPixels(weekPlot);
    HWND next = GetDlgItem(idou, 7141);
    ASSERT_NE(next, nullptr);
    Click(next);
    EXPECT_TRUE(PumpUntil([&] { return PlotPixels(plot).rgb != daily.rgb; }, 10000));
    EXPECT_TRUE(PumpUntil([&] { return PlotPixels(weekPlot).rgb != weekly.rgb; }, 10000));

    // Closing the window docks the weekly chart back and brings its button back.
    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(dialog); }, 10000));
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(week) != FALSE; }, 5000));
    EXPECT_EQ(GetParent(GetParent(weekPlot)), home);
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitExit(), 0u);
}

TEST_F(HomePanelStart, TodaysBarFromTheStoreProgramIsDrawnWhenItsReplyComes)
{
    MakeProfile(false);
    // Today is a market day, whatever day the test runs on: its bar waits for its prices.
    WriteWholeFile(Root() + "\\marketday\\marketday_jpn.csv",
                   DaysFromToday(0) + "\r\n" + FixtureMarketDays(DaysFromToday(1), DaysFromToday(90)));
    // The store answers once the chart without today's prices has been seen: a rising
    // day from the last close 1020 to 1070.
    struct Event {
        HANDLE h = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        ~Event() { CloseHandle(h); }
    } answer;
    const std::string reply = DaysFromToday(0) + ",9999.T,1020,1075,1015,1070,500000\r\n";
    pipestub::Server store(
        [&](HANDLE pipe) {
            WaitForSingleObject(answer.h, 30000);
            pipestub::WriteBytes(pipe, pipestub::Framed(reply));
        },
        kKorvanePipeName);
    // However the test ends, the store's answer is let go before the store goes.
    struct LetGo {
        HANDLE answer;
        ~LetGo() { SetEvent(answer); }
    } letGo{answer.h};

    ProgramRun run(kProgram);
    HWND main = nullptr;
    HWND plot = StartedChart(run, &main);
    ASSERT_NE(plot, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return RowsWithBodies(plot, 0xFFFFFF, 1) > 20; }, 10000));
    // The fixture's bodies are at most the last day's 20 yen (about 25 pixels) high.
    const int before = TallestBody(plot, 0xFFFFFF);
    EXPECT_LT(before, 35);
    SetEvent(answer.h);
    // Today's body of 50 yen is drawn.
    EXPECT_TRUE(PumpUntil([&] { return TallestBody(plot, 0xFFFFFF) >= 55; }, 10000))
        << "tallest body " << before << " -> " << TallestBody(plot, 0xFFFFFF) << ", requests " << store.Requests().size();
    const std::vector<std::string> asked = store.Requests();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].rfind("TODAY 9999", 0), 0u) << asked[0];
    SaveGallery("Velkarta_today_bar", main);
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitExit(), 0u);
}
