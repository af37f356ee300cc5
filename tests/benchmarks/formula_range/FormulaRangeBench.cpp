// Time and memory of formulas over much of a sheet in the spreadsheet editor, each sheet
// opened and painted, which computes the formula cells in view:
// - a sheet of three numbers in B1:ZZ6553 (4.6 million places) and, in A1 to A5, SUM,
//   COUNT, AVERAGE, MAX and MIN of that range, beside the same sheet without the formulas,
//   and one more value of A1 once open;
// - one formula of 5,000 ranges over 10,000 numbers: A1 sums B1:K1000 5,000 times;
// - N cells =SUM(C1:ZZ65536) in column B under one SUM over them in A1, for N of 8,000,
//   32,000 and 64,000 (a first argument stops at a smaller N).
// The figures of the last two: opening and painting, one more value of A1 once open, how
// far the process's peak of memory rose, and what A1 shows: a number is checked, so a fast
// wrong answer is no figure; "error" is the engine's answer past its budget.
// Then what draws and edits cost:
// - 375 cells in view (A1:O25) that each sum 60 times the 10,000 numbers of AA1:AJ1000,
//   out of view, which passes the budget of one evaluation: opening and painting, and one
//   more paint of the view;
// - a SUM over B1:S30000 (540,000 places) holding 180,000 numbers, and C3 edited beside
//   them, in the range, as the editor commits a typed cell: opening and painting, the edit with its paint,
//   how far each raised the process's peak of memory, and A1 before and after.
#include <sqlite3.h>
#include <windows.h>
#include <psapi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ZApliElement.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelControlElement.h"
#include "ZPanelTableEditElement.h"
#include "ZSqlElement.h"
#include "ZTableCanpusPanelX.h"
#include "ZTableToolHeader.h"
#include "sheet/SheetStore.h"
#include "../BenchClock.h"

namespace {
using bench::Ms;
using bench::Pump;
using bench::Ticks;

PROCESS_MEMORY_COUNTERS Memory()
{
    PROCESS_MEMORY_COUNTERS m{};
    m.cb = sizeof m;
    GetProcessMemoryInfo(GetCurrentProcess(), &m, sizeof m);
    return m;
}

// Bytes the process has committed for itself (Wine reports them as PagefileUsage and
// leaves PrivateUsage 0), and the most it has held in memory.
SIZE_T PrivateBytes() { return Memory().PagefileUsage; }
SIZE_T PeakWorkingSet() { return Memory().PeakWorkingSetSize; }

double MiB(long long bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

struct Cell {
    int row, column;
    std::string caption;
};

const Cell kNumbers[] = {{1, 2, "1"}, {100, 3, "3.5"}, {6553, 702, "2"}};
const Cell kFormulas[] = {{1, 1, "=SUM(B1:ZZ6553)"},
                          {2, 1, "=COUNT(B1:ZZ6553)"},
                          {3, 1, "=AVERAGE(B1:ZZ6553)"},
                          {4, 1, "=MAX(B1:ZZ6553)"},
                          {5, 1, "=MIN(ZZ6553:B1)"}};
const double kValues[] = {6.5, 3, 6.5 / 3, 3.5, 1};

void MakeSheet(const std::string& path, const std::vector<Cell>& cells)
{
    DeleteFileA(path.c_str());
    sqlite3* db = nullptr;
    sqlite3_open(SQL_PathName(path.c_str()).c_str(), &db);
    sheetstore::CreateTables(db, false);
    sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO tabledatatable (rowcolumn,row,column,caption,suusikibl) VALUES (?,?,?,?,?);", -1,
                       &st, nullptr);
    for (const Cell& c : cells) {
        const std::string key = std::to_string(c.row) + "-" + std::to_string(c.column);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, c.row);
        sqlite3_bind_int(st, 3, c.column);
        sqlite3_bind_text(st, 4, c.caption.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, c.caption[0] == '=' ? "1" : "0", -1, SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

struct Host {
    ZApliElement app;
    HWND window;
    std::unique_ptr<ZTableToolHeader> tools;
    std::unique_ptr<ZTableCanpusPanelX> sheet;

    explicit Host(const std::string& temp) : window(bench::MakeHost("FormulaRangeBench", "bench", 1000, 700))
    {
        app.SetTempFolder(temp.c_str());
        tools = std::make_unique<ZTableToolHeader>(const_cast<char*>(""), 0, 0, 980, 80, &app);
        sheet = std::make_unique<ZTableCanpusPanelX>(const_cast<char*>(""), 0, 80, 980, 540, &app);
        tools->SetListenerCtrl(sheet.get());
        sheet->SetToolHeader(tools.get());
        tools->Show(window, 10);
        sheet->Show(window, 11);
        Pump();
    }
    ~Host()
    {
        sheet.reset();
        tools.reset();
        DestroyWindow(window);
        Pump();
    }
    // Opens the sheet and paints it: ms.
    double Open(const std::string& folder, const std::string& name)
    {
        const long long t0 = Ticks();
        sheet->SetBaseDirFile(folder.c_str(), name.c_str());
        sheet->CopyBaseFileToTmpCopydFile();
        sheet->RefleshdCopydFile(0);
        UpdateWindow(sheet->GetCanpusPanelArea()->GetHWND());
        Pump();
        return Ms(t0, Ticks());
    }
    std::string Shows(int row, int column)
    {
        ZPanelTableEditElement* c = sheet->CellOf(row, column);
        return c ? c->GetElementStrValue() : "<not in view>";
    }
};

std::string TempFolder()
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string folder = std::string(temp) + "zsuite-bench-formula";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// A sheet of `cells` made as `name` and opened in `h`: how long the opening and its paint
// took, what A1 shows then, and how far that raised the process's peak of memory.
struct Opened {
    double ms;
    std::string a1;
    double peakMiB;
};
Opened MakeAndOpen(Host& h, const std::string& folder, const char* name, const std::vector<Cell>& cells)
{
    MakeSheet(folder + "\\" + name, cells);
    const SIZE_T peak = PeakWorkingSet();
    const double ms = h.Open(folder, name);
    const std::string a1 = h.Shows(1, 1);
    return Opened{ms, a1, MiB(static_cast<long long>(PeakWorkingSet()) - static_cast<long long>(peak))};
}

// Opens a sheet of `cells` in a fresh host, paints it and reads what A1 shows, then reads
// it once more: a line of figures (the peak is the process's, which the opening raised
// by that much), and false when A1 shows a number other than `want`.
bool OpenOne(const std::string& folder, const char* what, const std::vector<Cell>& cells, double want)
{
    Host h(folder);
    const Opened o = MakeAndOpen(h, folder, "shape.ztsd", cells);
    const std::string& shown = o.a1;
    const long long t0 = Ticks();
    h.Shows(1, 1);
    const double againMs = Ms(t0, Ticks());
    std::printf("%s\n  %-56s %10.1f ms\n  %-56s %10.1f ms\n  %-56s %10.1f MB\n  A1 shows %s\n", what,
                "open and paint", o.ms, "one more value of A1", againMs, "peak of the process raised by", o.peakMiB,
                shown.c_str());
    if (shown != "error" && std::fabs(std::atof(shown.c_str()) - want) > 1e-6 * std::fabs(want)) {
        std::printf("  wrong answer: A1 should show %.0f\n", want);
        return false;
    }
    return true;
}

std::vector<Cell> ManyRanges()
{
    std::vector<Cell> cells;
    for (int r = 1; r <= 1000; ++r)
        for (int c = 2; c <= 11; ++c) cells.push_back({r, c, "1"});
    std::string sum = "=SUM(";
    for (int i = 0; i < 5000; ++i) sum += i ? ",B1:K1000" : "B1:K1000";
    cells.push_back({1, 1, sum + ")"});
    return cells;
}

// Draws the view again, as a paint after any change does: ms.
double Redraw(Host& h)
{
    const long long t0 = Ticks();
    h.sheet->GetCanpusPanelArea()->Draw();
    UpdateWindow(h.sheet->GetCanpusPanelArea()->GetHWND());
    return Ms(t0, Ticks());
}

std::vector<Cell> OverTheBudgetInView()
{
    std::vector<Cell> cells;
    for (int r = 1; r <= 1000; ++r)
        for (int c = 27; c <= 36; ++c) cells.push_back({r, c, "1"});
    std::string sum = "=SUM(AA1:AJ1000";
    for (int i = 1; i < 60; ++i) sum += ",AA1:AJ1000";
    sum += ")";
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 15; ++c) cells.push_back({r, c, sum});
    return cells;
}

void DrawOverTheBudget(const std::string& folder)
{
    MakeSheet(folder + "\\over.ztsd", OverTheBudgetInView());
    Host h(folder);
    const double openMs = h.Open(folder, "over.ztsd");
    const double againMs = Redraw(h);
    std::printf("375 cells in view over the budget\n  %-56s %10.1f ms\n  %-56s %10.1f ms\n  O25 shows %s\n",
                "open and paint", openMs, "one more paint of the view", againMs, h.Shows(25, 15).c_str());
}

// Opens the large sum, then types 5 into C3 as a user's typing is committed.
bool EditBesideALargeSum(const std::string& folder)
{
    std::vector<Cell> cells{{1, 1, "=SUM(B1:S30000)"}};
    for (int r = 1; r <= 30000; ++r)
        for (int c = 2 + r % 3; c <= 19; c += 3) cells.push_back({r, c, "1"});
    Host h(folder);
    const Opened o = MakeAndOpen(h, folder, "large.ztsd", cells);
    const std::string& before = o.a1;
    const SIZE_T peakOpen = PeakWorkingSet();
    ZPanelTableEditElement* c3 = h.sheet->CellOf(3, 3);
    const long long t0 = Ticks();
    c3->SetCaption("5");
    SendMessageA(h.sheet->GetHWND(), WM_COMMAND, ZELEMENT_FOCUS_MOVED,
                 reinterpret_cast<LPARAM>(static_cast<ZPanelControlElement*>(c3)));
    Redraw(h);
    const std::string after = h.Shows(1, 1);
    const double editMs = Ms(t0, Ticks());
    const SIZE_T peakEdit = PeakWorkingSet();
    std::printf("a SUM over 540,000 places holding 180,000 numbers, C3 edited beside it\n"
                "  %-56s %10.1f ms\n  %-56s %10.1f MB\n  %-56s %10.1f ms\n  %-56s %10.1f MB\n"
                "  A1 shows %s, then %s\n",
                "open and paint", o.ms, "peak of the process raised by", o.peakMiB, "the edit and its paint", editMs,
                "peak raised further by", MiB(static_cast<long long>(peakEdit) - static_cast<long long>(peakOpen)),
                before.c_str(), after.c_str());
    const bool right = (before == "error" || std::atof(before.c_str()) == 180000) &&
                       (after == "error" || std::atof(after.c_str()) == 180005);
    if (!right) std::printf("  wrong answer: A1 should show 180000, then 180005\n");
    return right;
}

std::vector<Cell> SumsUnderASum(int n)
{
    std::vector<Cell> cells{{1, 3, "1"}, {65536, 702, "2"}, {1, 1, "=SUM(B1:B" + std::to_string(n) + ")"}};
    for (int r = 1; r <= n; ++r) cells.push_back({r, 2, "=SUM(C1:ZZ65536)"});
    return cells;
}
}  // namespace

int main(int argc, char** argv)
{
    const int largest = argc > 1 ? std::atoi(argv[1]) : 64000;
    const std::string folder = TempFolder();
    MakeSheet(folder + "\\plain.ztsd", {std::begin(kNumbers), std::end(kNumbers)});
    std::vector<Cell> withFormulas{std::begin(kNumbers), std::end(kNumbers)};
    withFormulas.insert(withFormulas.end(), std::begin(kFormulas), std::end(kFormulas));
    MakeSheet(folder + "\\formulas.ztsd", withFormulas);

    double plainMs = 0;
    {
        Host h(folder);
        plainMs = h.Open(folder, "plain.ztsd");
    }
    bool right = true;
    {
        Host h(folder);
        const SIZE_T before = PrivateBytes();
        const double openMs = h.Open(folder, "formulas.ztsd");
        const SIZE_T afterOpen = PrivateBytes();
        for (size_t i = 0; i < std::size(kFormulas); ++i) {
            const std::string shown = h.Shows(kFormulas[i].row, kFormulas[i].column);
            if (std::fabs(std::atof(shown.c_str()) - kValues[i]) > 1e-6) {
                std::printf("  wrong answer: %s shows %s\n", kFormulas[i].caption.c_str(), shown.c_str());
                right = false;
            }
        }
        const long long t0 = Ticks();
        const std::string again = h.Shows(1, 1);
        const double againMs = Ms(t0, Ticks());
        if (!right || std::atof(again.c_str()) != 6.5) return 1;

        std::printf("%-58s %10.1f ms\n", "open and paint, three numbers only", plainMs);
        std::printf("%-58s %10.1f ms\n", "open and paint, five formulas over B1:ZZ6553", openMs);
        std::printf("%-58s %10.1f ms\n", "one more value of =SUM(B1:ZZ6553)", againMs);
        std::printf("%-58s %10.1f MB\n", "process grown by the opening with the formulas",
                    MiB(static_cast<long long>(afterOpen) - static_cast<long long>(before)));
    }
    std::fflush(stdout);
    right = OpenOne(folder, "one SUM of 5,000 ranges over 10,000 cells", ManyRanges(), 5e7) && right;
    std::fflush(stdout);
    DrawOverTheBudget(folder);
    std::fflush(stdout);
    right = EditBesideALargeSum(folder) && right;
    std::fflush(stdout);
    for (int n : {8000, 32000, 64000}) {
        if (n > largest) break;
        char what[80];
        std::snprintf(what, sizeof what, "one SUM over %d cells =SUM(C1:ZZ65536)", n);
        right = OpenOne(folder, what, SumsUnderASum(n), 3.0 * n) && right;
        std::fflush(stdout);
    }
    return right ? 0 : 1;
}
