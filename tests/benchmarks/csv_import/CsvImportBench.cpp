// Speed of the import path of both programs: ReadCsvFileInfo on a 100,000-row,
// 10-column Shift-JIS file (and its UTF-8 twin), and the Shift-JIS/UTF-8 conversions.
#include <windows.h>

#include <cstdio>
#include <string>

#include "ZCodeConv.h"
#include "ZCsvFile.h"
#include "ZStringListX.h"

namespace {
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

long long Ticks()
{
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

double Seconds(long long start)
{
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(Ticks() - start) / static_cast<double>(f.QuadPart);
}

// Best of three runs: rows per second.
double ReadRate(const std::string& path, const char* encoding)
{
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        auto* table = new ZStringListXList;
        long long start = Ticks();
        int r = ReadCsvFileInfo(table, const_cast<char*>(path.c_str()), encoding, ',');
        double s = Seconds(start);
        if (r != 1 || table->GetCount() != kRows) {
            std::printf("read failed: %d, %d rows\n", r, table->GetCount());
            delete table;
            return 0;
        }
        delete table;
        double rate = kRows / s;
        if (rate > best) best = rate;
    }
    return best;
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

    std::printf("ReadCsvFileInfo Shift-JIS: %.0f rows/s (%d rows x 10 columns, %.1f MB)\n",
                ReadRate(sjisPath, "Shift-JIS"), kRows, sjis.size() / 1e6);
    std::printf("ReadCsvFileInfo UTF-8:     %.0f rows/s\n", ReadRate(utf8Path, "UTF-8"));

    // What the table's memory alone costs: one 260-byte cell per field, each a fresh
    // allocation the reader writes into.
    {
        const int cells = kRows * 10;
        char** blocks = new char*[cells];
        long long start = Ticks();
        for (int i = 0; i < cells; ++i) {
            blocks[i] = static_cast<char*>(operator new(sizeof(ZStringXElement)));
            blocks[i][0] = 0;
            blocks[i][sizeof(ZStringXElement) - 1] = 0;
        }
        double s = Seconds(start);
        for (int i = 0; i < cells; ++i) operator delete(blocks[i]);
        delete[] blocks;
        std::printf("  allocating the %d cells of such a table (%.0f MB) alone takes %.2f s\n", cells,
                    cells * static_cast<double>(sizeof(ZStringXElement)) / 1e6, s);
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
