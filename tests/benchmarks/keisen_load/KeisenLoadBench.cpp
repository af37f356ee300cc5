// Speed of loading a code: a kabuka.db of 4,000 codes with 30 years of daily bars each
// (made on the first run and kept in the temporary folder), then one code loaded and
// built into its daily, weekly, monthly and yearly charts with the standard Ichimoku
// lines, and every code loaded in turn.
#include <sqlite3.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../BenchClock.h"
#include "../KabukaWalk.h"
#include "ZSqlElement.h"
#include "model/KabukaDb.h"
#include "model/KeisenLoader.h"

using bench::Ms;
using bench::Ticks;

namespace {

// Times how fast one code's bars turn into finished charts, and how fast the whole list can be
// stepped through. main writes the market-day file, makes kabuka.db only when FixtureReady does
// not accept the kept one, and opens it after MakeFixture has closed its own connection. Request
// builds the loader's input for one code, and a KeisenChartSet receives the bars and the charts
// built from them. The first measurement calls ReadDaily and Build apart to split the time between
// them; the second calls Load once per code.
constexpr int kCodes = 4000;
constexpr int kFirstYear = 1995;
constexpr int kYears = 30;
// Stored in bench_meta and handed to FixtureReady. Change it together with kCodes, kYears or the
// way the bars are made, so that a kept database of the old shape can be told from the new one.
constexpr const char* kFixtureVersion = "4000x30-v1";

// Index 0 gives "1300" and the last index, 3999, gives "5299". MakeFixture and Request both go
// through here, so an index means the same code in the database and in a request.
std::string Code(int i)
{
    char buf[16];
    snprintf(buf, sizeof buf, "%d", 1300 + i);
    return buf;
}

// Weekdays from kFirstYear on, for kYears years plus `extraDays` beyond.
std::vector<std::string> Weekdays(int extraDays) { return bench::Weekdays(kFirstYear, kYears, extraDays); }

bool FixtureReady(const std::string& path) { return bench::FixtureReady(path, kFixtureVersion); }

// Random-walk daily bars of every code; a split of 2 in the middle of every tenth code.
void MakeFixture(const std::string& folder, const std::vector<std::string>& days)
{
    const std::string path = folder + "\\kabuka.db";
    DeleteFileA(path.c_str());
    sqlite3* db = nullptr;
    sqlite3_open(SQL_PathName(path.c_str()).c_str(), &db);
    // With the journal and the syncs off the fill is fast but cannot be rolled back. That is
    // acceptable because the file is deleted first and can be made again. The single transaction
    // spares a commit per row.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
                 "CREATE TABLE IF NOT EXISTS 'kabukadb' (code TEXT NOT NULL,date TEXT NOT NULL,open REAL,"
                 "high REAL,low REAL,close REAL,volume INTEGER,PRIMARY KEY(code, date));"
                 "BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO kabukadb VALUES (?,?,?,?,?,?,?)", -1, &st, nullptr);
    bench::Walk walk;
    for (int c = 0; c < kCodes; ++c) {
        const std::string code = Code(c);
        double price = 500 + 2000 * walk.Next();
        for (size_t d = 0; d < days.size(); ++d) {
            // The days run past the last year for the market-day file, but the bars stop before
            // it: the first day whose year reaches "2025" ends the loop. This relies on the days
            // being in ascending order.
            if (days[d].compare(0, 4, std::to_string(kFirstYear + kYears)) >= 0) break;
            const bench::Bar b = bench::NextBar(walk, price);
            // SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so code and days must
            // stay unchanged until the step has run. Both outlive the step, and the next row binds
            // new pointers before it steps.
            sqlite3_bind_text(st, 1, code.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, days[d].c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_double(st, 3, b.open);
            sqlite3_bind_double(st, 4, b.high);
            sqlite3_bind_double(st, 5, b.low);
            sqlite3_bind_double(st, 6, b.close);
            sqlite3_bind_int64(st, 7, b.volume);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        if (c % 500 == 499) printf("  fixture: %d codes\n", c + 1);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    // The indexes are made after the rows, so each is built by one sort instead of being updated
    // at each insert.
    sqlite3_exec(db,
                 "CREATE INDEX IF NOT EXISTS idx_kabukadb_code ON kabukadb (code);"
                 "CREATE INDEX IF NOT EXISTS idx_kabukadb_date ON kabukadb (date);"
                 "CREATE TABLE bench_meta (version TEXT);",
                 nullptr, nullptr, nullptr);
    // The mark goes in last, so a fill that was cut off leaves a database without it.
    std::string mark = std::string("INSERT INTO bench_meta VALUES ('") + kFixtureVersion + "');";
    sqlite3_exec(db, mark.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void WriteMarketDays(const std::string& path, const std::vector<std::string>& days)
{
    std::string text;
    for (const std::string& d : days) text += d + "\r\n";
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n = 0;
    WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &n, nullptr);
    CloseHandle(f);
}

// The caller owns the request, but the request only borrows db, which must stay open as long as
// the request is used.
std::unique_ptr<KeisenLoadRequest> Request(ZSqlElement* db, const std::string& marketDays, int codeIndex,
                                           const std::vector<std::string>& days)
{
    auto r = std::make_unique<KeisenLoadRequest>();
    r->code = Code(codeIndex);
    r->market = "東証プライム";
    // Codes 1300, 1310, 1320 and so on carry a split at the middle entry of days. The stored bars
    // are not altered for it; the split exists only in the request. Index 0 is among them, so the
    // one-code measurement includes a split.
    if (codeIndex % 10 == 0) r->splits.push_back({days[days.size() / 2], "2"});
    r->db = db;
    r->marketDayPath = marketDays;
    for (const bench::IchimokuLine& l : bench::IchimokuLines()) {
        BunsekiElement* e = r->definitions.CreateBunsekiElement();
        e->SetName(l.name);
        e->SetKind(l.kind);
        e->SetParamText(l.n);
    }
    return r;
}

int Count(KeisenList& list)
{
    int n = 0;
    for (KeisenElm* b = list.GetFirstElm(); b; b = b->GetNext()) ++n;
    return n;
}

}  // namespace

int main()
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "velkarta_keisen_bench";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::vector<std::string> days = Weekdays(250);
    const std::string marketDays = folder + "\\marketday_jpn.csv";
    WriteMarketDays(marketDays, days);

    if (!FixtureReady(folder + "\\kabuka.db")) {
        printf("making the fixture kabuka.db (%d codes x %d years) in %s\n", kCodes, kYears, folder.c_str());
        const long long start = Ticks();
        MakeFixture(folder, days);
        printf("  made in %.1f s\n", Ms(start, Ticks()) / 1000);
    }

    ZSqlElement db;
    if (OpenKabukaDb(&db, folder.c_str()) != SQLITE_OK) {
        printf("cannot open the fixture\n");
        return 1;
    }
    KabukaKeisenLoader loader;

    // One 30-year code, read and built many times; the first run warms the cache.
    const int runs = 40;
    std::vector<double> total, read, build;
    int dailyBars = 0;
    // Runs 0 to 40 make 41 passes. Pass 0 only prints the bar counts, which leaves 40 samples.
    for (int i = 0; i <= runs; ++i) {
        // The request and an empty chart set are made before the clock starts, so their cost stays
        // out of the samples and no pass builds on the charts of the one before.
        auto request = Request(&db, marketDays, 0, days);
        KeisenChartSet set;
        const long long t0 = Ticks();
        loader.ReadDaily(*request, set.Bars(KEISEN_DAY));
        const long long t1 = Ticks();
        set.Build(request->splits, &request->definitions, 0);
        const long long t2 = Ticks();
        if (i == 0) {
            dailyBars = Count(set.Bars(KEISEN_DAY));
            printf("code %s: %d daily, %d weekly, %d monthly, %d yearly bars\n", request->code.c_str(), dailyBars,
                   Count(set.Bars(KEISEN_WEEK)), Count(set.Bars(KEISEN_MONTH)), Count(set.Bars(KEISEN_YEAR)));
            continue;
        }
        read.push_back(Ms(t0, t1));
        build.push_back(Ms(t1, t2));
        total.push_back(Ms(t0, t2));
    }
    // The vector is taken by value, so sorting leaves the caller's samples in order. With 40
    // samples this picks index 20, the upper of the two middle values. Each median is taken on its
    // own, so read and build need not add up to the total.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    printf("one code, all four periods with the Ichimoku lines: median %.2f ms (read %.2f ms, build %.2f ms), "
           "best %.2f ms (target: under 5 ms)\n",
           median(total), median(read), median(build), *std::min_element(total.begin(), total.end()));

    // Every code once, as the navigation steps through the list.
    const long long start = Ticks();
    long long bars = 0;
    for (int c = 0; c < kCodes; ++c) {
        auto request = Request(&db, marketDays, c, days);
        KeisenChartSet set;
        if (!loader.Load(*request, set)) return 1;
        // Counting walks the whole daily list, and this happens inside the measured span, as does
        // making each request.
        bars += Count(set.Bars(KEISEN_DAY));
    }
    const double seconds = Ms(start, Ticks()) / 1000;
    printf("all %d codes: %.1f s, %.0f codes/s (%lld daily bars)\n", kCodes, seconds, kCodes / seconds, bars);
    SQL_Close(&db);
    return 0;
}
