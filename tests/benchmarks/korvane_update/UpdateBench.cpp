// Speed of the day update: one day of 4,000 codes (the downloader stand-in prints them,
// 400 a run, no pause) written into a kabuka.db of 4,000 codes x 20 years: rows written
// per second, and the time spent in the downloader runs, in parsing and in writing. The
// anchor is the sqlite3 shell's .import of the same number of rows into the same table.
#include <sqlite3.h>
#include <windows.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "korvane_common/KorvaneBench.h"
#include "model/ChildProcess.h"
#include "model/Downloader.h"
#include "model/PriceWrites.h"
#include "model/StoreDb.h"
#include "model/UpdateEngine.h"
#include "ZSqlElement.h"

namespace {

constexpr int kCodes = 4000;
// Both days lie after the fixture's last bar, so the engine and the shell each insert new rows.
// They differ so that the import does not meet the keys the engine has written.
const char kDay[] = "2025-01-06";
const char kAnchorDay[] = "2025-01-07";

// Drops what the engine reports, so no display work enters the timing.
class Silent : public UpdateReporter {
public:
    void ClearLog() override {}
    void AppendLog(const std::string&) override {}
    void SetUpdatingState() override {}
    void ShowStatus(const std::string&) override {}
    void ShowProgress(int) override {}
    void SetIdleState() override {}
    void Spinner(bool) override {}
    void TrayBusy(bool) override {}
    void RepaintStatusBar() override {}
};

std::string Folder() { return kbench::TempPath("korvane-update-bench-v2"); }

void MakeFixture(const std::string& folder)
{
    // The done file is written last, after the database is closed, so its presence means the fill
    // ran to its end.
    if (GetFileAttributesA((folder + "\\done").c_str()) != INVALID_FILE_ATTRIBUTES) return;
    const double started = kbench::NowMs();
    printf("making the fixture (4,000 codes x 20 years) ...\n");
    fflush(stdout);
    CreateDirectoryA(folder.c_str(), nullptr);
    DeleteFileA((folder + "\\kabuka.db").c_str());
    DeleteFileA((folder + "\\kabuka.db-journal").c_str());  // a fill cut off leaves its journal
    ZSqlElement db;
    OpenKabukaDb(&db, folder.c_str());
    kbench::FillBars(*db.GetDb(), kCodes, bench::Weekdays(2005, 20, 1));
    sqlite3_exec(*db.GetDb(), "BEGIN;", nullptr, nullptr, nullptr);
    for (int c = 0; c < kCodes; ++c) {
        const std::string code = kbench::Code(c);
        sqlite3_exec(*db.GetDb(),
                     ("INSERT INTO stockinfo VALUES ('" + code + "','n','s','m','" + code + ".T');").c_str(), nullptr,
                     nullptr, nullptr);
    }
    // One year more than the bars cover, so that the measured day in 2025 is itself in the
    // market-day table.
    for (const std::string& d : bench::Weekdays(2005, 21, 1))
        sqlite3_exec(*db.GetDb(), ("INSERT INTO marketday_jpn VALUES ('" + d + "');").c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(*db.GetDb(), "COMMIT;", nullptr, nullptr, nullptr);
    SQL_Close(&db);
    CloseHandle(CreateFileA((folder + "\\done").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    printf("  the fixture took %.0f s\n", (kbench::NowMs() - started) / 1000.0);
}

// Open, high, low, close and volume, separated by spaces: index 0 gives "600 610 590 605 10000"
// and index 301 gives "601 611 591 606 10301". The anchor's CSV uses the same formulas, so both
// sides write like values.
std::string Bar(int c) { return std::to_string(600 + c % 300) + " " + std::to_string(610 + c % 300) + " " +
                                std::to_string(590 + c % 300) + " " + std::to_string(605 + c % 300) + " " +
                                std::to_string(10000 + c); }

}  // namespace

int main()
{
    const std::string folder = Folder();
    MakeFixture(folder);
    ZSqlElement db;
    OpenKabukaDb(&db, folder.c_str());
    // Each run writes its day anew, as a day update does (a second run would update rows).
    sqlite3_exec(*db.GetDb(),
                 (std::string("DELETE FROM kabukadb WHERE date IN ('") + kDay + "', '" + kAnchorDay + "');").c_str(),
                 nullptr, nullptr, nullptr);
    std::string scenario = "only-listed\n";
    std::vector<UpdateCode> codes;
    for (int c = 0; c < kCodes; ++c) {
        const std::string code = kbench::Code(c);
        codes.push_back(UpdateCode{code, "東証", code + ".T"});
        scenario += "bars " + code + ".T " + kDay + " " + Bar(c) + "\n";
    }
    const std::string scenarioFile = folder + "\\scenario.txt";
    if (FILE* f = fopen(scenarioFile.c_str(), "wb")) {
        fputs(scenario.c_str(), f);
        fclose(f);
    }
    SetEnvironmentVariableA("ZSUITE_DOWNLOADER_SCENARIO", scenarioFile.c_str());

    Silent silent;
    UpdateEngineConfig config;
    // The engine borrows this connection, which must stay open until the last use of the engine.
    config.db = *db.GetDb();
    config.markerPath = folder + "\\updating.txt";
    config.downloaderFolder = ZSUITE_STANDINS_DIR;
    // Chart sync and the pauses between downloads are switched off, leaving the download, the
    // parsing and the writing in the total.
    config.chartSync = false;
    config.pauseMs = [] { return DWORD(0); };
    UpdateEngine engine(config, &silent);
    const double t0 = kbench::NowMs();
    engine.DayUpdate(codes, kDay);
    const double total = kbench::NowMs() - t0;

    // The same work by phases.
    double run = 0, parse = 0, write = 0;
    // Goes through the codes in batches of kDayBatch, the last one cut short by std::min. The
    // engine has already written the day by now, so these writes meet rows that exist, and the
    // day's row count does not grow.
    for (size_t start = 0; start < codes.size(); start += kDayBatch) {
        std::string symbols;
        for (size_t i = start; i < std::min(codes.size(), start + kDayBatch); ++i)
            symbols += (symbols.empty() ? "" : ",") + codes[i].symbol;
        const double a = kbench::NowMs();
        ChildRun child = RunChildCollect(QuoteFetchCommandLine(std::string(ZSUITE_STANDINS_DIR) + "\\quotefetch.exe",
                                                               symbols, kDay, nullptr),
                                         ZSUITE_STANDINS_DIR, nullptr, 600000, 256u << 20);
        const double b = kbench::NowMs();
        QuoteDownload download = ParseQuoteFetchCsv(child.output);
        SortBarsByDate(download);
        const double c = kbench::NowMs();
        // The lock is taken after the third time stamp, so any wait for it counts as writing. It
        // is held to the end of the iteration and released before the next download.
        std::lock_guard<std::recursive_mutex> guard(StoreDbLock());
        UpsertDownloadedBars(*db.GetDb(), download);
        const double d = kbench::NowMs();
        run += b - a;
        parse += c - b;
        write += d - c;
    }
    // Counts the day's rows in the table rather than trusting the number of codes, so a code that
    // was not written lowers the printed rate.
    const long long rows = std::stoll(
        [&] {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(*db.GetDb(), "SELECT COUNT(*) FROM kabukadb WHERE date = ?", -1, &st, nullptr);
            sqlite3_bind_text(st, 1, kDay, -1, SQLITE_STATIC);
            sqlite3_step(st);
            std::string n = std::to_string(sqlite3_column_int64(st, 0));
            sqlite3_finalize(st);
            return n;
        }());
    printf("day update of %d codes into %d codes x 20 years: %.0f ms, %lld rows written, %.0f rows/s\n", kCodes, kCodes,
           total, rows, static_cast<double>(rows) * 1000.0 / total);
    printf("  by phases: downloader %.0f ms, parse %.0f ms, write %.0f ms (write alone %.0f rows/s)\n", run, parse,
           write, static_cast<double>(rows) * 1000.0 / write);
    // Closed before the anchor runs, since the shell writes to the same file from another process.
    SQL_Close(&db);

    const std::string csv = folder + "\\anchor.csv";
    if (FILE* f = fopen(csv.c_str(), "wb")) {
        // The fields follow the column order of kabukadb, because .import fills an existing table
        // by position.
        for (int c = 0; c < kCodes; ++c)
            fprintf(f, "%s,%s,%d,%d,%d,%d,%d\n", kbench::Code(c).c_str(), kAnchorDay, 600 + c % 300, 610 + c % 300,
                    590 + c % 300, 605 + c % 300, 10000 + c);
        fclose(f);
    }
    kbench::Anchor("import", kCodes, folder + "\\kabuka.db",
                   ".mode csv\n.import '" + kbench::HostPath(csv) + "' kabukadb\n");
    return 0;
}
