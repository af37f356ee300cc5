// What the store program's benchmarks share beside the benchmarks' clock and price walk
// (BenchClock.h, KabukaWalk.h): milliseconds, percentiles, fixture tables of many codes'
// daily bars, and the request to the benchmark runner to time the sqlite3 command-line
// shell on the same work (a line "ANCHOR <label> <rows> <database> <script>", the paths as
// the host names them).
#pragma once

#include <sqlite3.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "BenchClock.h"
#include "KabukaWalk.h"

namespace kbench {

// Milliseconds on the benchmarks' clock, for differences.
inline double NowMs() { return 1000.0 * bench::Seconds(0); }

inline double Percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

inline std::string TempPath(const std::string& name)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    return std::string(temp) + name;
}

// The host's name of a Windows path (Wine maps the host's / to a drive).
inline std::string HostPath(const std::string& windowsPath)
{
    typedef char*(__cdecl * UnixNameFn)(const wchar_t*);
    auto fn = reinterpret_cast<UnixNameFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!fn) return windowsPath;
    const int n = MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(n > 0 ? n : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide.data(), n);
    char* unix = fn(wide.c_str());
    if (!unix) return windowsPath;
    std::string out = unix;
    HeapFree(GetProcessHeap(), 0, unix);
    return out;
}

inline std::string Code(int i)
{
    char text[8];
    snprintf(text, sizeof text, "%04d", 1300 + i);
    return text;
}

// Fills kabukadb of an open database with every code's bars on the days (the
// benchmarks' walk), in one transaction. The table's own indexes other than its key are
// dropped for the fill and made again after it: rows come in key order, so the key grows
// at its end, while a date index filled row by row touches a page per row and, at
// millions of rows, makes the fill take hours; an index made at the end sorts once.
inline void FillBars(sqlite3* db, int codes, const std::vector<std::string>& days)
{
    std::vector<std::pair<std::string, std::string>> indexes;  // name, statement
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'kabukadb' "
                           "AND sql IS NOT NULL", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        indexes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                             reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    for (const auto& index : indexes)
        sqlite3_exec(db, ("DROP INDEX \"" + index.first + "\";").c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=OFF; PRAGMA cache_size=-262144; BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO kabukadb VALUES (?,?,?,?,?,?,?)", -1, &st, nullptr);
    bench::Walk walk;
    for (int c = 0; c < codes; ++c) {
        const std::string code = Code(c);
        double price = 500 + c % 700;
        for (const std::string& day : days) {
            const bench::Bar b = bench::NextBar(walk, price);
            sqlite3_bind_text(st, 1, code.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, day.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 3, b.open);
            sqlite3_bind_double(st, 4, b.high);
            sqlite3_bind_double(st, 5, b.low);
            sqlite3_bind_double(st, 6, b.close);
            sqlite3_bind_int64(st, 7, b.volume);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
    for (const auto& index : indexes) sqlite3_exec(db, index.second.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "COMMIT; PRAGMA cache_size=-2000; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
}

// Asks the runner to time `sql` in the sqlite3 shell on the database; under the runner
// (ZSUITE_BENCH_ANCHORS set) returns once it has run (the runner leaves "<script>.done"),
// so the benchmark's own runs and the anchor's can alternate.
inline void Anchor(const char* label, long long rows, const std::string& db, const std::string& sql)
{
    const std::string script = db + "." + label + ".sql";
    const std::string done = script + ".done";
    DeleteFileA(done.c_str());
    if (FILE* f = fopen(script.c_str(), "wb")) {
        fputs(sql.c_str(), f);
        fclose(f);
    }
    printf("ANCHOR %s %lld %s %s\n", label, rows, HostPath(db).c_str(), HostPath(script).c_str());
    fflush(stdout);
    if (!getenv("ZSUITE_BENCH_ANCHORS")) return;
    for (int waited = 0; waited < 600000 && GetFileAttributesA(done.c_str()) == INVALID_FILE_ATTRIBUTES; waited += 20)
        Sleep(20);
    DeleteFileA(done.c_str());
}

}  // namespace kbench
