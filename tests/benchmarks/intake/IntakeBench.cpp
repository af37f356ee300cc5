// Speed of the price intake on a kabuka.db of 4,000 codes with 5 years of daily bars
// (made on the first run and kept in the temporary folder), each side by side with its
// anchor, the median of 5 runs:
//   (a) registering a daily all-stock file of 4,000 codes (parsed with the initial
//       layout, upserted), against the sqlite3 shell's .import of the same rows as a
//       7-column UTF-8 CSV into a copy of the same database;
//   (b) registering a 1,000,000-row CSV, rows/s and peak memory, against the same .import;
//   (c) backup and restore of the database folder, MB/s, against a plain copy of the
//       folder's files. The restore is timed as the user waits for it: from the start of
//       the restore worker's work (RunRestore: the connection closed, the backup copied
//       beside the live folder, the two swapped, the database opened again and the result
//       shown) until a row of the restored database has been read. The delete of the
//       folder it replaced runs on its own thread after that; it is waited for (and its
//       time shown apart) before anything else is timed. Meanwhile the main thread times
//       a system call (an event set and waited on, a request to Wine's server) every
//       millisecond: the longest shows how long the program stood still for the delete,
//       beside the same for a plain delete of the plain copy's files on another thread.
//       Each copy's files are written through to the disk after it, untimed.
// The shell's runs are asked of the benchmark runner ("ANCHOR" lines), which times them
// on the host; under the runner (ZSUITE_BENCH_ANCHORS set) each waits for its anchor's
// run before it goes on, so ours and the anchor's alternate under the same load of the
// machine. The plain copy goes before, between and after backup and restore in turn. An argument of
// the part letters runs only those parts ("a", "bc").
#include <sqlite3.h>
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "../BenchClock.h"
#include "../KabukaWalk.h"
#include "TestFiles.h"
#include "ZFileFolder.h"
#include "ZSqlElement.h"
#include "model/IntakeRegistration.h"
#include "model/IntakeWorkers.h"
#include "model/KabukaBackup.h"
#include "model/KabukaDb.h"

namespace {

constexpr int kCodes = 4000;
constexpr int kFirstYear = 2019;
constexpr int kYears = 5;
constexpr int kRuns = 5;
constexpr int kCopyRuns = 9;  // the plain copy goes before, between and after the others three times each
constexpr int kBigDays = 250;  // 4,000 codes x 250 days = 1,000,000 rows
constexpr const char* kFixtureVersion = "4000x5-v1";

std::string Code(int i) { return std::to_string(1300 + i); }

// The weekdays of `years` years from 1 January of `year`.
std::vector<std::string> Days(int year, int years)
{
    std::vector<std::string> days = bench::Weekdays(year, years, 1);
    days.pop_back();
    return days;
}

bool FixtureReady(const std::string& path) { return bench::FixtureReady(path, kFixtureVersion); }

void MakeFixture(const std::string& folder)
{
    const std::string path = folder + "\\kabuka.db";
    DeleteFileA(path.c_str());
    sqlite3* db = nullptr;
    sqlite3_open(SQL_PathName(path.c_str()).c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
                 "CREATE TABLE IF NOT EXISTS 'kabukadb' (code TEXT NOT NULL,date TEXT NOT NULL,open REAL,"
                 "high REAL,low REAL,close REAL,volume INTEGER,PRIMARY KEY(code, date));BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO kabukadb VALUES (?,?,?,?,?,?,?)", -1, &st, nullptr);
    const std::vector<std::string> days = Days(kFirstYear, kYears);
    bench::Walk walk;
    for (int c = 0; c < kCodes; ++c) {
        const std::string code = Code(c);
        double price = 500 + 2000 * walk.Next();
        for (const std::string& day : days) {
            const bench::Bar b = bench::NextBar(walk, price);
            sqlite3_bind_text(st, 1, code.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, day.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_double(st, 3, b.open);
            sqlite3_bind_double(st, 4, b.high);
            sqlite3_bind_double(st, 5, b.low);
            sqlite3_bind_double(st, 6, b.close);
            sqlite3_bind_int64(st, 7, b.volume);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        if (c % 1000 == 999) std::printf("  fixture: %d codes\n", c + 1);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db,
                 "COMMIT;CREATE INDEX IF NOT EXISTS idx_kabukadb_code ON kabukadb (code);"
                 "CREATE INDEX IF NOT EXISTS idx_kabukadb_date ON kabukadb (date);"
                 "CREATE TABLE bench_meta (version TEXT);",
                 nullptr, nullptr, nullptr);
    const std::string mark = std::string("INSERT INTO bench_meta VALUES ('") + kFixtureVersion + "');";
    sqlite3_exec(db, mark.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A daily all-stock file of `day` as the service writes it (Shift-JIS, its 17 columns),
// and the same rows as the anchor's 7-column UTF-8 CSV.
void WriteDayFiles(const std::string& day, const std::string& kabuPlus, const std::string& plain)
{
    std::string service = "SC,名称,市場,業種,日付,株価,前日比,前日比（％）,前日終値,始値,高値,安値,VWAP,出来高,"
                          "出来高率,売買代金（千円）,時価総額（百万円）\r\n";
    std::string anchor;
    std::string slashed = day;
    std::replace(slashed.begin(), slashed.end(), '-', '/');
    bench::Walk walk;
    char line[512];
    for (int c = 0; c < kCodes; ++c) {
        double price = 500 + 2000 * walk.Next();
        const bench::Bar b = bench::NextBar(walk, price);
        std::snprintf(line, sizeof line, "%s,銘柄%d,東証PRM,水産・農林業,%s,%.1f,+5,0.50,%.1f,%.1f,%.1f,%.1f,%.1f,%lld,0.12,1,2\r\n",
                      Code(c).c_str(), c, slashed.c_str(), b.close, b.open, b.open, b.high, b.low, b.close, b.volume);
        service += line;
        std::snprintf(line, sizeof line, "%s,%s,%.1f,%.1f,%.1f,%.1f,%lld\r\n", Code(c).c_str(), day.c_str(), b.open,
                      b.high, b.low, b.close, b.volume);
        anchor += line;
    }
    WriteWholeFile(kabuPlus, service);
    WriteWholeFile(plain, anchor);
}

// 1,000,000 rows (4,000 codes x 250 weekdays of `year`) as a 7-column UTF-8 CSV.
void WriteBigFile(int year, const std::string& path)
{
    const std::vector<std::string> days = Days(year, 1);
    std::string text;
    text.reserve(60u * kCodes * kBigDays);
    bench::Walk walk;
    char line[256];
    for (int c = 0; c < kCodes; ++c) {
        double price = 500 + 2000 * walk.Next();
        for (int d = 0; d < kBigDays; ++d) {
            const bench::Bar b = bench::NextBar(walk, price);
            std::snprintf(line, sizeof line, "%s,%s,%.1f,%.1f,%.1f,%.1f,%lld\r\n", Code(c).c_str(), days[d].c_str(),
                          b.open, b.high, b.low, b.close, b.volume);
            text += line;
        }
    }
    WriteWholeFile(path, text);
}

// Asks the runner for the anchor's run of the same rows; under the runner, returns
// once it has run (the runner then leaves the script's ".done" file).
void Anchor(const char* label, int rows, const std::string& db, const std::string& csv, const std::string& script)
{
    const std::string done = script + ".done";
    DeleteFileA(done.c_str());
    WriteWholeFile(script, ".mode csv\n.import '" + WindowsToHostPath(csv) + "' kabukadb\n");
    std::printf("ANCHOR %s %d %s %s\n", label, rows, WindowsToHostPath(db).c_str(), WindowsToHostPath(script).c_str());
    std::fflush(stdout);
    if (!std::getenv("ZSUITE_BENCH_ANCHORS")) return;
    for (int waited = 0; waited < 600000 && GetFileAttributesA(done.c_str()) == INVALID_FILE_ATTRIBUTES; waited += 20)
        Sleep(20);
    DeleteFileA(done.c_str());
}

double FolderMegabytes(const std::string& folder)
{
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExA((folder + "\\kabuka.db").c_str(), GetFileExInfoStandard, &a)) return 0;
    return (static_cast<double>(a.nFileSizeHigh) * 4294967296.0 + a.nFileSizeLow) / (1024.0 * 1024.0);
}

// A plain copy of every file of the folder into `target`.
bool PlainCopy(const std::string& folder, const std::string& target)
{
    CreateDirectoryA(target.c_str(), nullptr);
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &f);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    do {
        if (f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        ok = CopyFileA((folder + "\\" + f.cFileName).c_str(), (target + "\\" + f.cFileName).c_str(), FALSE) && ok;
    } while (FindNextFileA(h, &f));
    FindClose(h);
    return ok;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Best(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

SIZE_T WorkingSet()
{
    PROCESS_MEMORY_COUNTERS m{};
    GetProcessMemoryInfo(GetCurrentProcess(), &m, sizeof m);
    return m.WorkingSetSize;
}

// The highest working set while it lives, sampled every 5 ms, above `baseline`: the
// program's own at its start, so memory a part before kept (SQLite's heap keeps what a
// registration's cache used) still counts.
class MemorySampler {
public:
    explicit MemorySampler(SIZE_T baseline) : start(baseline), highest(WorkingSet())
    {
        thread = std::thread([this] {
            while (!done) {
                highest = std::max<SIZE_T>(highest, WorkingSet());
                Sleep(5);
            }
        });
    }
    // The highest working set above the baseline.
    SIZE_T Stop()
    {
        done = true;
        thread.join();
        return highest > start ? highest - start : 0;
    }

private:
    SIZE_T start;
    std::atomic<SIZE_T> highest;
    std::atomic<bool> done{false};
    std::thread thread;
};

TorikomiLayout PlainLayout()
{
    TorikomiLayout l = InitialTorikomiLayout();
    const char* columns[] = {"1列目", "", "", "", "2列目", "3列目", "4列目", "5列目", "6列目", "7列目"};
    for (int i = 0; i < TORIKOMI_FIELD_COUNT; ++i) l.columns[i] = columns[i];
    l.dataStart = "1行目";
    l.charset = "UTF-8";
    l.quote = "なし";
    return l;
}

// The restore worker's report, shown nowhere.
struct SilentReport : IntakeReport {
    void Status(const std::string&) override {}
};

// True when the open database gives a row.
bool ReadsARow(ZSqlElement* db)
{
    sqlite3_stmt* st = nullptr;
    bool row = sqlite3_prepare_v2(*db->GetDb(), "SELECT code FROM kabukadb LIMIT 1", -1, &st, nullptr) == SQLITE_OK &&
               sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return row;
}

// Runs `work` on a thread of its own while this thread makes a system call every
// millisecond; the longest of those calls (seconds), and the work's time into `took`.
template <class Work>
double LongestPauseWhile(Work work, double* took)
{
    std::atomic<bool> done{false};
    const long long start = bench::Ticks();
    std::thread worker([&] {
        work();
        done = true;
    });
    HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    double longest = 0;
    while (!done) {
        const long long t = bench::Ticks();
        SetEvent(event);
        WaitForSingleObject(event, 0);
        longest = std::max(longest, bench::Seconds(t));
        Sleep(1);
    }
    worker.join();
    if (took) *took = bench::Seconds(start);
    CloseHandle(event);
    return longest;
}

// Writes the files of `folder` through to the disk. Each copy leaves 614 MB waiting to be
// written; left to the system, that write-back runs into whichever copy comes next and
// slows it by half or more at random. Every copy is followed by this, untimed, so each
// starts on a disk with nothing pending.
void WriteThrough(const std::string& folder)
{
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &f);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        HANDLE file = CreateFileA((folder + "\\" + f.cFileName).c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                  nullptr);
        if (file == INVALID_HANDLE_VALUE) continue;
        FlushFileBuffers(file);
        CloseHandle(file);
    } while (FindNextFileA(h, &f));
    FindClose(h);
}

// A working copy of the fixture's folder.
KabukaFolders WorkCopy(const std::string& fixture, const std::string& data)
{
    RemoveTree(data);
    CreateDirectoryA(data.c_str(), nullptr);
    const KabukaFolders folders = KabukaFoldersOf(data);
    CreateDirectoryA(folders.kabuka.c_str(), nullptr);
    CreateDirectoryA(folders.buckup.c_str(), nullptr);
    CopyFileA((fixture + "\\kabuka.db").c_str(), (folders.kabuka + "\\kabuka.db").c_str(), FALSE);
    return folders;
}

}  // namespace

int main(int argc, char** argv)
{
    // The parts to run ("a", "b", "c" or any mix of them); all three by default.
    const std::string parts = argc > 1 ? argv[1] : "abc";
    const SIZE_T startWorkingSet = WorkingSet();
    auto runs = [&](char part) { return parts.find(part) != std::string::npos; };
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string root = std::string(temp) + "velkarta_intake_bench";
    const std::string fixture = root + "\\fixture";
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA(fixture.c_str(), nullptr);
    if (!FixtureReady(fixture + "\\kabuka.db")) {
        std::printf("making the fixture kabuka.db (%d codes x %d years) in %s\n", kCodes, kYears, fixture.c_str());
        const long long start = bench::Ticks();
        MakeFixture(fixture);
        std::printf("  made in %.1f s\n", bench::Seconds(start));
    }

    // (c) backup and restore against a plain copy, on a copy of the fixture.
    if (runs('c')) {
        const KabukaFolders f = WorkCopy(fixture, root + "\\backup");
        const double mb = FolderMegabytes(f.kabuka);
        ZSqlElement db;
        OpenKabukaDb(&db, f.kabuka.c_str());
        SilentReport report;
        std::vector<double> plain, backup, restore, replaced, plainPause, replacedPause;
        for (int run = 0; run < kCopyRuns; ++run) {
            const std::string copy = root + "\\plaincopy";
            auto plainCopy = [&] {
                const long long t = bench::Ticks();
                PlainCopy(f.kabuka, copy);
                plain.push_back(mb / bench::Seconds(t));
                WriteThrough(copy);
                plainPause.push_back(LongestPauseWhile([&] { RemoveTree(copy); }, nullptr));
            };
            const std::string name = "2024年01月0" + std::to_string(run + 1) + "日 10時00分00秒";
            // A copy that follows another finds its writing still under way: the plain
            // copy takes each place among the three in turn.
            if (run % 3 == 0) plainCopy();
            long long t = bench::Ticks();
            const bool made = !CopyKabukaBackup(f, name).empty();
            backup.push_back(made ? mb / bench::Seconds(t) : 0);
            WriteThrough(f.buckup + "\\" + name);
            if (run % 3 == 1) plainCopy();
            t = bench::Ticks();
            const bool restored = RunRestore(&db, f, name, report) && ReadsARow(&db);
            restore.push_back(restored ? mb / bench::Seconds(t) : 0);
            double deleted = 0;
            replacedPause.push_back(LongestPauseWhile([] { WaitReplacedKabukaDelete(); }, &deleted));
            replaced.push_back(deleted);
            WriteThrough(f.kabuka);
            if (run % 3 == 2) plainCopy();
            RemoveTree(f.buckup + "\\" + name);
        }
        SQL_Close(&db);
        std::printf("(c) backup and restore of a %.0f MB database, median of %d (best run):\n", mb, kCopyRuns);
        std::printf("  plain copy of the files  %7.0f MB/s (best %.0f)\n", Median(plain), Best(plain));
        std::printf("  backup                   %7.0f MB/s (%.2fx; best %.0f, %.2fx)\n", Median(backup),
                    Median(backup) / Median(plain), Best(backup), Best(backup) / Best(plain));
        std::printf("  restore                  %7.0f MB/s (%.2fx; best %.0f, %.2fx) until the result is shown and "
                    "a row read\n",
                    Median(restore), Median(restore) / Median(plain), Best(restore), Best(restore) / Best(plain));
        std::printf("  (the replaced folder's delete then took %.2f s on its own thread, waited for untimed)\n",
                    Median(replaced));
        std::printf("  longest pause of a system call meanwhile %.3f s; during a plain delete of the copy %.3f s\n",
                    Median(replacedPause), Median(plainPause));
        RemoveTree(root + "\\backup");
    }

    // (a) one daily all-stock file of 4,000 codes per run, a new day each time.
    if (runs('a')) {
        const KabukaFolders ours = WorkCopy(fixture, root + "\\ours");
        const KabukaFolders anchor = WorkCopy(fixture, root + "\\anchor");
        ZSqlElement db;
        OpenKabukaDb(&db, ours.kabuka.c_str());
        const std::vector<std::string> days = Days(kFirstYear + kYears, 1);
        std::vector<double> rates;
        for (int run = 0; run < kRuns; ++run) {
            const std::string kabuPlus = root + "\\kabuplus_" + days[run] + ".csv";
            const std::string plain = root + "\\plain_" + days[run] + ".csv";
            WriteDayFiles(days[run], kabuPlus, plain);
            const long long t = bench::Ticks();
            const RegistrationCount n = RegisterIntakeFile(&db, InitialTorikomiLayout(), kabuPlus.c_str(), nullptr);
            rates.push_back(static_cast<double>(n.written) / bench::Seconds(t));
            Anchor("a_day_file", kCodes, anchor.kabuka + "\\kabuka.db", plain, root + "\\anchor_a" + std::to_string(run) + ".sql");
        }
        std::printf("(a) a daily all-stock file of %d codes into %d x %d years, median of %d:\n", kCodes, kCodes,
                    kYears, kRuns);
        std::printf("  registration  %9.0f rows/s (the anchor's figure follows from the runner)\n", Median(rates));
        std::printf("OURS a_day_file %.0f %.0f\n", Median(rates), Best(rates));
        SQL_Close(&db);
    }

    // (b) a million rows per run, a new year each time.
    if (runs('b')) {
        const KabukaFolders ours = WorkCopy(fixture, root + "\\ours");
        // The anchor's own copy: one left by an earlier run already holds these rows.
        const KabukaFolders anchor = WorkCopy(fixture, root + "\\anchor");
        ZSqlElement db;
        OpenKabukaDb(&db, ours.kabuka.c_str());
        std::vector<double> rates;
        SIZE_T peak = 0;
        for (int run = 0; run < kRuns; ++run) {
            const std::string big = root + "\\big_" + std::to_string(run) + ".csv";
            WriteBigFile(kFirstYear + kYears + 1 + run, big);
            MemorySampler sampler(startWorkingSet);
            const long long t = bench::Ticks();
            const RegistrationCount n = RegisterIntakeFile(&db, PlainLayout(), big.c_str(), nullptr);
            rates.push_back(static_cast<double>(n.written) / bench::Seconds(t));
            peak = std::max(peak, sampler.Stop());
            Anchor("b_million_rows", kCodes * kBigDays, anchor.kabuka + "\\kabuka.db", big,
                   root + "\\anchor_b" + std::to_string(run) + ".sql");
        }
        std::printf("(b) %d rows into %d x %d years, median of %d:\n", kCodes * kBigDays, kCodes, kYears, kRuns);
        std::printf("  registration  %9.0f rows/s, peak memory %.0f MB above the program's start (highest run)\n",
                    Median(rates), static_cast<double>(peak) / (1024.0 * 1024.0));
        std::printf("OURS b_million_rows %.0f %.0f\n", Median(rates), Best(rates));
        SQL_Close(&db);
    }
    return 0;
}
