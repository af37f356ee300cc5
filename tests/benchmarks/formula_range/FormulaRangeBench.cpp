// Time and memory of a formula over most of a sheet in the spreadsheet editor: a sheet
// of three numbers in B1:ZZ6553 (4.6 million places) and, in A1 to A5, SUM, COUNT,
// AVERAGE, MAX and MIN of that range. Figures: opening it, which paints and so computes
// the five cells, beside the same sheet without the formulas; one more value of A1 once
// open; and how much the process grew. Every value is checked, so a fast wrong answer is
// no figure.
#include <sqlite3.h>
#include <windows.h>
#include <psapi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "ZApliElement.h"
#include "ZCanpusPanelXArea.h"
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

// Bytes the process has committed for itself (Wine reports them as PagefileUsage and
// leaves PrivateUsage 0).
SIZE_T PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS m{};
    m.cb = sizeof m;
    GetProcessMemoryInfo(GetCurrentProcess(), &m, sizeof m);
    return m.PagefileUsage;
}

double MiB(long long bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

struct Cell {
    int row, column;
    const char* caption;
};

const Cell kNumbers[] = {{1, 2, "1"}, {100, 3, "3.5"}, {6553, 702, "2"}};
const Cell kFormulas[] = {{1, 1, "=SUM(B1:ZZ6553)"},
                          {2, 1, "=COUNT(B1:ZZ6553)"},
                          {3, 1, "=AVERAGE(B1:ZZ6553)"},
                          {4, 1, "=MAX(B1:ZZ6553)"},
                          {5, 1, "=MIN(ZZ6553:B1)"}};
const double kValues[] = {6.5, 3, 6.5 / 3, 3.5, 1};

void MakeSheet(const std::string& path, bool formulas)
{
    DeleteFileA(path.c_str());
    sqlite3* db = nullptr;
    sqlite3_open(SQL_PathName(path.c_str()).c_str(), &db);
    sheetstore::CreateTables(db, false);
    std::string sql = "BEGIN;";
    auto put = [&](const Cell& c) {
        sql += "INSERT INTO tabledatatable (rowcolumn,row,column,caption,suusikibl) VALUES ('" + std::to_string(c.row) +
               "-" + std::to_string(c.column) + "'," + std::to_string(c.row) + "," + std::to_string(c.column) + ",'" +
               c.caption + "','" + (c.caption[0] == '=' ? "1" : "0") + "');";
    };
    for (const Cell& c : kNumbers) put(c);
    if (formulas)
        for (const Cell& c : kFormulas) put(c);
    sql += "COMMIT;";
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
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
}  // namespace

int main()
{
    const std::string folder = TempFolder();
    MakeSheet(folder + "\\plain.ztsd", false);
    MakeSheet(folder + "\\formulas.ztsd", true);

    double plainMs = 0;
    {
        Host h(folder);
        plainMs = h.Open(folder, "plain.ztsd");
    }
    Host h(folder);
    const SIZE_T before = PrivateBytes();
    const double openMs = h.Open(folder, "formulas.ztsd");
    const SIZE_T afterOpen = PrivateBytes();
    bool right = true;
    for (size_t i = 0; i < std::size(kFormulas); ++i) {
        const std::string shown = h.Shows(kFormulas[i].row, kFormulas[i].column);
        if (std::fabs(std::atof(shown.c_str()) - kValues[i]) > 1e-6) {
            std::printf("  wrong answer: %s shows %s\n", kFormulas[i].caption, shown.c_str());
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
    return 0;
}
