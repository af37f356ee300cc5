// Speed of the import path of both programs: ReadCsvFileInfo on a 100,000-row,
// 10-column Shift-JIS file (and its UTF-8 twin), the deletion of the table it fills,
// and the Shift-JIS/UTF-8 conversions.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "ZCodeConv.h"
#include "ZCsvFile.h"
#include "ZStringListX.h"
#include "../BenchClock.h"

namespace {
using bench::Seconds;
using bench::Ticks;

constexpr int kRows = 100000;

std::string MakeCsv()
{
    std::string text;
    text.reserve(kRows * 80);
    char line[256];
    for (int i = 0; i < kRows; ++i) {
        std::snprintf(line, sizeof line,
                      "%d,2024-01-%02d,株式会社表ソ%d,%d.5,%d.0,%d.25,%d.75,%d,東証,備考\r\n", 1000 + i % 9000,
                      1 + i % 28, i, 1000 + i, 1010 + i, 990 + i, 1005 + i, 10000 + i * 3);
        text += line;
    }
    return text;
}

void Write(const std::string& path, const std::string& bytes)
{
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n = 0;
    WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
    CloseHandle(f);
}

struct Rates {
    double best = 0;   // rows per second, best of three runs
    double first = 0;  // the first run, before the process has freed any table
    double deleting = 0;  // seconds to delete the table, slowest of the runs
};

std::string Cell(ZStringListXList* table, int row, int column)
{
    auto* r = static_cast<ZStringListX*>(table->GetIndexElement(row));
    ZStringXElement* e = r ? r->GetIndexElement(column) : nullptr;
    return e ? e->GetStr() : "<none>";
}

// A read that is fast but wrong is no result: the first and the last row are checked.
bool ReadAsWritten(ZStringListXList* table)
{
    return table->GetCount() == kRows && Cell(table, 1, 1) == "1000" && Cell(table, 1, 3) == "株式会社表ソ0" &&
           Cell(table, kRows, 3) == "株式会社表ソ" + std::to_string(kRows - 1) && Cell(table, kRows, 10) == "備考" &&
           static_cast<ZStringListX*>(table->GetLastElement())->GetCount() == 10;
}

Rates ReadRate(const std::string& path, const char* encoding)
{
    Rates rates;
    for (int run = 0; run < 3; ++run) {
        auto* table = new ZStringListXList;
        long long start = Ticks();
        int r = ReadCsvFileInfo(table, const_cast<char*>(path.c_str()), encoding, ',');
        double s = Seconds(start);
        if (r != 1 || !ReadAsWritten(table)) {
            std::printf("read failed: %d, %d rows\n", r, table->GetCount());
            delete table;
            return {};
        }
        start = Ticks();
        delete table;
        rates.deleting = std::max(rates.deleting, Seconds(start));
        double rate = kRows / s;
        if (run == 0) rates.first = rate;
        rates.best = std::max(rates.best, rate);
    }
    return rates;
}
}  // namespace

int main()
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    std::string sjisPath = std::string(dir) + "zfc_bench_sjis.csv";
    std::string utf8Path = std::string(dir) + "zfc_bench_utf8.csv";
    std::string sjis = MakeCsv();
    Write(sjisPath, sjis);

    std::string utf8(sjis.size() * 2, '\0');
    ConvSJIStoUTF(sjis.c_str(), utf8.data(), utf8.size());
    utf8.resize(std::char_traits<char>::length(utf8.c_str()));
    Write(utf8Path, utf8);

    // The Shift-JIS target is what the sqlite3 shell's .import reads of the same rows.
    struct File {
        const char* encoding;
        const std::string& path;
        size_t bytes;
        const char* target;
    } files[] = {{"Shift-JIS", sjisPath, sjis.size(), " (target 300000)"}, {"UTF-8", utf8Path, utf8.size(), ""}};
    for (const File& f : files) {
        Rates r = ReadRate(f.path, f.encoding);
        std::printf("ReadCsvFileInfo %-9s: %.0f rows/s%s (best of 3; first run %.0f; %d rows x 10 columns, %.1f MB)\n",
                    f.encoding, r.best, f.target, r.first, kRows, f.bytes / 1e6);
        std::printf("  deleting the table: %.3f s\n", r.deleting);
    }

    // Line by line conversions, as the database helpers do them.
    const char* line = "1301,2024-01-05,株式会社表ソ能,1000.5,1010.0,990.25,1005.75,10000,東証,備考";
    char out[512], back[512];
    const int n = 200000;
    long long start = Ticks();
    for (int i = 0; i < n; ++i) {
        ConvSJIStoUTF(line, out, sizeof out);
        ConvUTFtoSJIS(out, back, sizeof back);
    }
    std::printf("ConvSJIStoUTF + ConvUTFtoSJIS: %.0f line pairs/s\n", n / Seconds(start));

    DeleteFileA(sjisPath.c_str());
    DeleteFileA(utf8Path.c_str());
    return 0;
}
