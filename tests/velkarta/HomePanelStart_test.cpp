// Velkarta.exe over a fixture profile in the tests' own Wine profile: the first chart
// shows the fixture's candles, the navigator's "next" loads the next code, a changed bar
// width comes back after a restart (graphdata.vkd), and the dark theme paints the chart
// in its colours.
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
#include "Pixels.h"
#include "ProgramRun.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZSqlElement.h"
#include "data/KabukaDb.h"

namespace {

const char kProgram[] = "Velkarta.exe";

std::string Root() { return ProgramDataFolder("Velkarta"); }

// "%04d-%02d-%02d" of today moved by `days` days (local time).
std::string Day(int days)
{
    __time64_t now = _time64(nullptr);
    tm t{};
    _localtime64_s(&t, &now);
    t.tm_mday += days;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    _mktime64(&t);
    char text[16];
    strftime(text, sizeof text, "%Y-%m-%d", &t);
    return text;
}

// The weekday before today: the fixture's last traded day.
std::string LastTradedDay()
{
    for (int d = -1;; --d) {
        __time64_t now = _time64(nullptr) + static_cast<__time64_t>(d) * 86400;
        tm t{};
        _localtime64_s(&t, &now);
        if (t.tm_wday != 0 && t.tm_wday != 6) return Day(d);
    }
}

// A profile with codes 9999 (three years, a split) and 1111, their code list, market
// days and, when asked, the dark theme.
void MakeProfile(bool dark)
{
    RemoveTree(Root());
    for (const char* sub : {"", "\\data", "\\data\\kabukadb", "\\others", "\\marketday"})
        CreateDirectoryA((Root() + sub).c_str(), nullptr);
    ZSqlElement db;
    ASSERT_EQ(OpenKabukaDb(&db, (Root() + "\\data\\kabukadb").c_str()), 0);
    std::vector<FixtureRow> rows = FixtureRows(FixtureDays{"9999", Day(-3 * 365), LastTradedDay(), Day(-400), Day(-200).substr(0, 7)});
    for (const FixtureRow& r : FixtureRows(FixtureDays{"1111", Day(-120), LastTradedDay(), "", ""})) {
        FixtureRow half = r;
        for (double* p : {&half.open, &half.high, &half.low, &half.close}) *p /= 2;
        rows.push_back(half);
    }
    InsertFixtureRows(*db.GetDb(), rows);
    SQL_Close(&db);
    WriteWholeFile(Root() + "\\others\\code_info.csv",
                   SjisToUtf8("コード,銘柄名,業種,市場\r\n9999,テスト銘柄,機械,東証プライム\r\n"
                              "1111,別銘柄,食料品,東証スタンダード\r\n"));
    WriteWholeFile(Root() + "\\marketday\\marketday_jpn.csv", FixtureMarketDays(Day(0), Day(90)));
    if (dark) {
        sqlite3* s = nullptr;
        sqlite3_open(SjisToUtf8(Root() + "\\settei.db").c_str(), &s);
        sqlite3_exec(s,
                     "CREATE TABLE IF NOT EXISTS koumokutb (koumoku TEXT PRIMARY KEY, value TEXT, sonota1 TEXT);"
                     "REPLACE INTO koumokutb (koumoku,value) VALUES ('colorThema','Dark');",
                     nullptr, nullptr, nullptr);
        sqlite3_close(s);
    }
}

// The visible child window of this class under `parent`, searched through every level.
HWND VisibleChild(HWND parent, const char* cls)
{
    struct Search {
        const char* cls;
        HWND found;
    } s{cls, nullptr};
    EnumChildWindows(
        parent,
        [](HWND h, LPARAM l) -> BOOL {
            auto* s = reinterpret_cast<Search*>(l);
            char name[64] = {};
            GetClassNameA(h, name, sizeof name);
            if (lstrcmpA(name, s->cls) == 0 && IsWindowVisible(h)) {
                s->found = h;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&s));
    return s.found;
}

// The plot's pixels as its program shows them: the main window (another process's) is
// read whole and the plot's part cut out of it.
Pixels PlotPixels(HWND plot)
{
    HWND main = GetAncestor(plot, GA_ROOT);
    const Pixels all = CaptureWindow(main);
    RECT m{}, r{};
    GetWindowRect(main, &m);
    GetWindowRect(plot, &r);
    Pixels p;
    p.width = r.right - r.left;
    p.height = r.bottom - r.top;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            p.rgb.push_back(all.rgb[static_cast<size_t>(y + r.top - m.top) * all.width + (x + r.left - m.left)]);
    return p;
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

HWND StartedChart(ProgramRun& run, HWND* main)
{
    *main = WaitForWindow("Velkarta", "Velkarta", run.Pid());
    if (!*main) return nullptr;
    HWND plot = nullptr;
    PumpUntil([&] { return (plot = VisibleChild(*main, "GraphPlotAreaPanel")) != nullptr; }, 20000);
    return plot;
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
    SaveGallery("Velkarta_dark", main);
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitExit(), 0u);
}
