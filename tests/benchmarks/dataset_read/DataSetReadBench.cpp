// Speed of the sectioned data-set reader on large files: one row of 100,000 cells in
// rising and in falling id order, and 20,000 rows of five cells whose lines jump between
// the first and the last rows. Each read checks what it read.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ZDataSet.h"
#include "ZDataSetFile.h"
#include "../BenchClock.h"

namespace {
// Shifts every byte except the first and the last: of "ABCD" only B and C change. Writing the
// bound as i + 1 < size keeps an empty text from wrapping the unsigned size.
std::string Stored(std::string text)
{
    for (size_t i = 1; i + 1 < text.size(); ++i)
        text[i] = static_cast<char>(text[i] + ZFILE_DEFAULT_ENC_NUMBER);
    return text;
}

// CREATE_ALWAYS replaces the old content, so one path serves all three cases in turn.
void Write(const std::string& path, const std::string& bytes)
{
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n = 0;
    WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
    CloseHandle(f);
}

// Each cell line is "row,id,text" and must bring its own line end, or the closing "end}" would run
// into the last cell. The row count is stated apart from the cells and has to cover the highest
// row they name.
std::string File(int rows, const std::string& cellLines)
{
    return Stored("ZColumnList{\r\n1,0,100,A\r\nend}\r\nRowCount{\r\n" + std::to_string(rows) +
                  "\r\nend}\r\nZRowList{\r\n" + cellLines + "end}\r\n");
}

std::string Cell(ZDataSet& set, int row, int id)
{
    ZRow* r = set.GetRowList()->GetIndexRow(row);
    ZCell* c = r ? r->GetIndexCell(id) : nullptr;
    return c ? c->GetStr() : "<none>";
}

// Only the opening is timed; the check runs after the clock has stopped. `set` is declared before
// `file`, which is given its address, and so outlives it.
void Read(const char* what, const std::string& path, size_t bytes, bool (*check)(ZDataSet&))
{
    ZDataSet set;
    ZDataSetFile file(&set);
    long long start = bench::Ticks();
    int r = file.open(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0);
    double s = bench::Seconds(start);
    if (r != ZFILE_OK || !check(set)) {
        std::printf("%s: read failed (%d)\n", what, r);
        return;
    }
    std::printf("ZDataSetFile::open, %-40s %6.1f MB: %9.3f s\n", what, bytes / 1e6, s);
}
}  // namespace

int main()
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    const std::string path = std::string(dir) + "zfc_bench_dataset.dat";

    std::string lines;
    for (bool rising : {true, false}) {
        lines.clear();
        for (int i = 1; i <= 100000; ++i) {
            // Falling order turns i = 1 into id 100000 and i = 100000 into id 1. Both files hold
            // the same lines and differ only in their order.
            const std::string id = std::to_string(rising ? i : 100001 - i);
            lines += "1," + id + ",v" + id + "\r\n";
        }
        std::string bytes = File(1, lines);
        Write(path, bytes);
        Read(rising ? "one row, 100,000 cells, rising ids" : "one row, 100,000 cells, falling ids", path,
             bytes.size(), [](ZDataSet& set) {
                 ZRow* row = set.GetRowList()->GetIndexRow(1);
                 return row && row->GetCellCount() == 100000 && Cell(set, 1, 1) == "v1" &&
                        Cell(set, 1, 100000) == "v100000";
             });
    }

    lines.clear();
    const int rows = 20000;
    // i = 0 writes rows 1 and 20000, i = 1 rows 2 and 19999, and the last round 10000 and 10001,
    // so each row comes once with its five cells.
    for (int i = 0; i < rows / 2; ++i)
        for (int row : {i + 1, rows - i})
            for (int id = 1; id <= 5; ++id)
                lines += std::to_string(row) + "," + std::to_string(id) + ",r" + std::to_string(row) + "\r\n";
    std::string bytes = File(rows, lines);
    Write(path, bytes);
    // Each text carries its row number, so a cell filed under the wrong row shows. Row 10001 is
    // the last one written.
    Read("20,000 rows, lines jumping between rows", path, bytes.size(), [](ZDataSet& set) {
        return set.GetRowList()->GetRowCount() == 20000 && Cell(set, 1, 5) == "r1" && Cell(set, 20000, 1) == "r20000" &&
               Cell(set, 10001, 3) == "r10001";
    });
    DeleteFileA(path.c_str());
    return 0;
}
