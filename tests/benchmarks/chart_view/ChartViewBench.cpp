// Speed of the chart screen: a home panel of 1600 × 900 over a code of 30 years of daily
// bars (and one of about 2,000), medians under Wine of the redraw of the four charts
// (160/162), a load from StartLoadKeisen to the painted chart, one daily scroll step
// (32784 with the quick repaint, and its paint), and one crosshair move.
#include <sqlite3.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "../BenchClock.h"
#include "../KabukaWalk.h"
#include "SQLList.h"
#include "ZScrollControl2.h"
#include "ZSqlElement.h"
#include "model/BunsekiList.h"
#include "model/ChartApliElement.h"
#include "model/ChartPalette.h"
#include "model/CodeList.h"
#include "model/GraphDataStore.h"
#include "model/KabukaDb.h"
#include "view/GraphPanel.h"
#include "view/GraphPlotAreaPanel.h"
#include "view/HomePanel.h"

namespace {

using bench::Ticks;

// Milliseconds since a tick.
double MsSince(long long start) { return 1000 * bench::Seconds(start); }

// Works on its own copy, so the caller's samples keep their order. With an even count it takes the
// upper of the two middle values: of 40 scroll steps, the 21st smallest. No samples give 0.
double Median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Empties the thread's queue and returns at once when nothing is left; a caller that needs to wait
// for a message does that itself, as the load loop in Measure does.
void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Codes "1301" (30 years) and "1302" (8 years) of the benchmarks' walk, and market days.
void MakeFixture(const std::string& folder, ZSqlElement* db)
{
    // The folder's name is fixed and the file stays after a run, so the rows of an earlier run
    // have to go before the same ones are inserted.
    DeleteFileA((folder + "\\kabuka.db").c_str());
    OpenKabukaDb(db, folder.c_str());
    sqlite3* h = *db->GetDb();
    // One transaction holds all the inserts; without it SQLite would commit every row on its own.
    sqlite3_exec(h, "BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO kabukadb (code,date,open,high,low,close,volume) VALUES (?,?,?,?,?,?,?)", -1, &st, nullptr);
    const std::vector<std::string> days = bench::Weekdays(1995, 30, 1);
    bench::Walk walk;
    for (const char* code : {"1301", "1302"}) {
        double price = 500 + 2000 * walk.Next();
        // The code's last digit chooses the span: "1301" starts at day 0, "1302" at the last 2,000
        // days. The subtraction is unsigned, so the list must hold at least 2,000 days.
        const size_t first = code[3] == '1' ? 0 : days.size() - 2000;
        for (size_t d = first; d < days.size(); ++d) {
            const bench::Bar b = bench::NextBar(walk, price);
            // SQLITE_STATIC makes SQLite keep the pointer instead of a copy; the literal and the
            // strings in `days` both outlive the statement.
            sqlite3_bind_text(st, 1, code, -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, days[d].c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_double(st, 3, b.open);
            sqlite3_bind_double(st, 4, b.high);
            sqlite3_bind_double(st, 5, b.low);
            sqlite3_bind_double(st, 6, b.close);
            sqlite3_bind_int64(st, 7, b.volume);
            sqlite3_step(st);
            // A stepped statement must be reset before it takes new values. The old bindings
            // survive the reset, and the next round overwrites all seven.
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT;", nullptr, nullptr, nullptr);
}

LRESULT CALLBACK HostProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

// Medians in milliseconds, and the number of bars the daily chart held when they were taken.
struct Figures {
    double redraw, load, scroll, crosshair;
    int bars;
};

// Loads the code into the shared panel first, since the bar count and the scroll position are read
// from the loaded chart. The thumb and DrawTool are set back on the way, so the next code starts
// from the same state.
Figures Measure(HomePanel& home, ChartApliElement& apli, CodeElm* code)
{
    Figures f{};
    apli.SetCurrentCode(code);
    home.LoadKeisen();
    Pump();
    GraphPanel* daily = home.GetDayGraph();
    GraphPlotAreaPanel* plot = daily->GetPlotArea();
    f.bars = daily->GetGraphStyle()->keisen_list->GetBarCount();
    std::vector<double> redraw, load, scroll, cross;
    for (int i = 0; i < 25; ++i) {
        long long t = Ticks();
        SendMessageA(home.GetHWND(), WM_COMMAND, 160, 162);
        // UpdateWindow has a pending WM_PAINT handled before it returns, which puts the daily
        // plot's paint inside the measured time instead of leaving it to a later Pump.
        UpdateWindow(plot->GetHWND());
        redraw.push_back(MsSince(t));
    }
    for (int i = 0; i < 15; ++i) {
        // Read before the start, so that a load which ends inside StartLoadKeisen is noticed too.
        const int before = home.GetLoadNumber();
        long long t = Ticks();
        home.StartLoadKeisen();
        while (home.GetLoadNumber() == before) {
            // Sleeps until a message arrives, but for 50 ms at most, so the load number is looked
            // at again even if none comes.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            Pump();
        }
        UpdateWindow(plot->GetHWND());
        load.push_back(MsSince(t));
    }
    // A scroll step as the thumb's drag reports it: the quick repaint, then its paint.
    ZScrollThumbPiece* thumb = daily->GetHScroll()->GetZPanelScrollSliderElement();
    thumb->isSelect(1);
    int position = daily->GetGraphStyle()->first_bar;
    for (int i = 0; i < 40; ++i) {
        // Swings between two neighbouring positions: from a first bar of 7000 it sends 6999, 7000,
        // 6999 and so on. Each step is one bar, and after 40 the chart is back where it began.
        position += (i % 2) ? 1 : -1;
        long long t = Ticks();
        SendMessageA(daily->GetHWND(), WM_COMMAND, kHScrollId, position);
        UpdateWindow(plot->GetHWND());
        scroll.push_back(MsSince(t));
    }
    thumb->isSelect(0);
    apli.DrawTool = 1;
    for (int i = 0; i < 60; ++i) {
        long long t = Ticks();
        // x runs from 400 to 603 by 7 and y from 300 to 350 by 5. The periods 30 and 11 share no
        // factor, so the 60 points all differ and no move repeats an earlier place.
        SendMessageA(plot->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(400 + (i % 30) * 7, 300 + (i % 11) * 5));
        UpdateWindow(plot->GetHWND());
        cross.push_back(MsSince(t));
    }
    apli.DrawTool = 0;
    f.redraw = Median(redraw);
    f.load = Median(load);
    f.scroll = Median(scroll);
    f.crosshair = Median(cross);
    return f;
}

}  // namespace

int main()
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "velkarta_chart_view_bench";
    CreateDirectoryA(folder.c_str(), nullptr);

    ChartApliElement apli;
    FillChartPalette(apli, CHART_THEMA_LIGHT);
    apli.AdPanelViewType = 0;
    MakeFixture(folder, apli.GetKabukaSqlElm());
    // This database lives in memory only, so its table has to be created anew in every run, after
    // the opening.
    SQL_Open(":memory:", apli.GetGraphDataMemSqlElm()->GetDb());
    sqlite3_exec(*apli.GetGraphDataMemSqlElm()->GetDb(), kGraphDataCreateSql, nullptr, nullptr, nullptr);
    apli.SetMarketdayFolderPath(folder.c_str());
    for (const bench::IchimokuLine& l : bench::IchimokuLines()) {
        BunsekiElement* e = apli.GetBunsekiList()->CreateBunsekiElement();
        e->SetName(l.name);
        e->SetKind(l.kind);
        e->SetParamText(l.n);
        e->SetColor(0xD36300);
    }
    CodeElm* codes[2];
    for (int i = 0; i < 2; ++i) {
        codes[i] = apli.GetCodeList()->CreateCodeElm();
        // These must be the two codes MakeFixture wrote: index 0 has the full 30 years, index 1
        // the last 2,000 days.
        codes[i]->SetCode(i ? "1302" : "1301");
        codes[i]->SetName("ベンチ銘柄");
        codes[i]->SetMarket("東証プライム");
        codes[i]->SetTicker(i ? "1302.T" : "1301.T");
    }

    WNDCLASSA wc{};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ChartViewBenchHost";
    RegisterClassA(&wc);
    // A popup without a frame has a client area of the full 1600 x 900, which the panel then
    // fills.
    HWND host = bench::Made(CreateWindowExA(0, wc.lpszClassName, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 1600, 900,
                                            nullptr, nullptr, wc.hInstance, nullptr),
                            "chart view bench");
    HomePanel home(&apli);
    home.Show(host, 1);
    home.Move(0, 0, 1600, 900, TRUE);
    home.UpdateThemaColor();
    // Handles what creating and sizing the windows left in the queue, so that it does not fall
    // into the first figures.
    Pump();

    const Figures big = Measure(home, apli, codes[0]);
    const Figures small = Measure(home, apli, codes[1]);
    printf("chart view, 1600 x 900, medians:\n");
    for (const Figures* f : {&big, &small})
        printf("  %5d daily bars: redraw of the four charts %.2f ms (aim 16), load to the painted chart %.2f ms "
               "(aim 25), daily scroll step %.2f ms (aim 8), crosshair move %.2f ms (aim 2)\n",
               f->bars, f->redraw, f->load, f->scroll, f->crosshair);
    // The windows go while both databases are still open; the panel object itself lives until main
    // returns, and is destroyed before `apli`, which was declared earlier.
    DestroyWindow(home.GetHWND());
    DestroyWindow(host);
    SQL_Close(apli.GetKabukaSqlElm());
    SQL_Close(apli.GetGraphDataMemSqlElm());
    return 0;
}
