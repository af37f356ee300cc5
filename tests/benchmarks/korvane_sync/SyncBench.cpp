// Speed of the sync table: BuildSyncKabukaDb over a store database of 4,000 codes since
// 2020 against a chart database lacking the last 20 days: rows scanned and copied per
// second. The anchor is the same INSERT in the sqlite3 shell.
#include <sqlite3.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "korvane_common/KorvaneBench.h"
#include "model/PriceWrites.h"
#include "model/StoreDb.h"
#include "ZSqlElement.h"

namespace {

constexpr int kCodes = 4000;

long long Count(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    long long n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
}

}  // namespace

int main()
{
    const std::string folder = kbench::TempPath("korvane-sync-bench-v2");
    const std::string chart = folder + "\\chart.db";
    std::vector<std::string> days = bench::Weekdays(2020, 5, 1);
    if (GetFileAttributesA((folder + "\\done").c_str()) == INVALID_FILE_ATTRIBUTES) {
        printf("making the fixtures (4,000 codes since 2020, twice) ...\n");
        fflush(stdout);
        CreateDirectoryA(folder.c_str(), nullptr);
        DeleteFileA((folder + "\\kabuka.db").c_str());
        DeleteFileA(chart.c_str());
        ZSqlElement store;
        OpenKabukaDb(&store, folder.c_str());
        kbench::FillBars(*store.GetDb(), kCodes, days);
        SQL_Close(&store);
        sqlite3* c = nullptr;
        sqlite3_open(SQL_PathName(chart.c_str()).c_str(), &c);
        sqlite3_exec(c, kStoreSchema[0], nullptr, nullptr, nullptr);
        kbench::FillBars(c, kCodes, std::vector<std::string>(days.begin(), days.end() - 20));
        sqlite3_close(c);
        CloseHandle(CreateFileA((folder + "\\done").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    }
    // Ours and the anchor take turns, three runs each, so that neither alone reads the
    // fixture from a cold disk cache or under a passing load; medians are compared.
    const std::string attach = "ATTACH DATABASE '" + kbench::HostPath(chart) + "' AS velkarta;\nBEGIN IMMEDIATE;\n"
                               "DELETE FROM sync_kabukadb;\n";
    const std::string detach = ";\nCOMMIT;\nDETACH DATABASE velkarta;\n";
    std::vector<double> rates;
    long long copied = 0;
    for (int run = 0; run < 3; ++run) {
        ZSqlElement store;
        OpenKabukaDb(&store, folder.c_str());
        const long long scanned = Count(*store.GetDb(), "SELECT COUNT(*) FROM kabukadb WHERE date >= '2020-01-01'");
        const double t0 = kbench::NowMs();
        const std::string result = BuildSyncKabukaDb(*store.GetDb(), chart);
        const double ms = kbench::NowMs() - t0;
        copied = Count(*store.GetDb(), "SELECT COUNT(*) FROM sync_kabukadb");
        rates.push_back(static_cast<double>(copied) * 1000.0 / ms);
        printf("BuildSyncKabukaDb: %.0f ms, %lld rows scanned (%.0f/s), %lld copied (%.0f/s)%s%s\n", ms, scanned,
               static_cast<double>(scanned) * 1000.0 / ms, copied, rates.back(), result.empty() ? "" : ", failed: ",
               result.c_str());
        fflush(stdout);
        SQL_Close(&store);
        kbench::Anchor("sync-insert", copied, folder + "\\kabuka.db", attach + kSyncInsertSql + detach);
    }
    printf("OURS sync-insert %.0f\n", kbench::Percentile(rates, 0.5));
    // The statement as first written (without NOT INDEXED the shell walks the date index
    // and reads every row through it), once.
    std::string written = kSyncInsertSql;
    written.erase(written.find(" NOT INDEXED"), strlen(" NOT INDEXED"));
    kbench::Anchor("sync-insert-without-NOT-INDEXED", copied, folder + "\\kabuka.db", attach + written + detach);
    return 0;
}
