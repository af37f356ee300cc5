// What the store program's benchmarks share: a clock, percentiles, fixture databases of
// many codes' daily bars made once and kept in the temporary folder, and the request to
// the benchmark runner to time the sqlite3 command-line shell on the same work (a line
// "ANCHOR <label> <rows> <database> <script>", the paths as the host names them).
#pragma once

#include <sqlite3.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace kbench {

inline double NowMs()
{
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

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
    std::wstring wide(windowsPath.begin(), windowsPath.end());
    char* unix = fn(wide.c_str());
    if (!unix) return windowsPath;
    std::string out = unix;
    HeapFree(GetProcessHeap(), 0, unix);
    return out;
}

// Weekdays (YYYY-MM-DD) from the first day to the last, inclusive.
inline std::vector<std::string> Weekdays(int y0, int m0, int d0, int y1, int m1, int d1)
{
    std::vector<std::string> days;
    struct tm t {};
    t.tm_year = y0 - 1900;
    t.tm_mon = m0 - 1;
    t.tm_mday = d0;
    t.tm_hour = 12;
    char last[16];
    snprintf(last, sizeof last, "%04d-%02d-%02d", y1, m1, d1);
    for (;;) {
        _mktime64(&t);
        char text[16];
        strftime(text, sizeof text, "%Y-%m-%d", &t);
        if (std::string(text) > last) break;
        if (t.tm_wday != 0 && t.tm_wday != 6) days.push_back(text);
        t.tm_mday += 1;
    }
    return days;
}

inline std::string Code(int i)
{
    char text[8];
    snprintf(text, sizeof text, "%04d", 1300 + i);
    return text;
}

// Fills kabukadb of an open database with every code's bars on the days, in one
// transaction (the price walks a little each day).
inline void FillBars(sqlite3* db, int codes, const std::vector<std::string>& days)
{
    sqlite3_exec(db, "PRAGMA synchronous=OFF; BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO kabukadb VALUES (?,?,?,?,?,?,?)", -1, &st, nullptr);
    for (int c = 0; c < codes; ++c) {
        const std::string code = Code(c);
        double price = 500 + c % 700;
        for (size_t d = 0; d < days.size(); ++d) {
            price += ((c * 7 + static_cast<int>(d) * 13) % 21 - 10) * 0.5;
            if (price < 50) price = 50;
            sqlite3_bind_text(st, 1, code.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, days[d].c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 3, price);
            sqlite3_bind_double(st, 4, price + 5);
            sqlite3_bind_double(st, 5, price - 5);
            sqlite3_bind_double(st, 6, price + 1);
            sqlite3_bind_int64(st, 7, 10000 + (c * 31 + static_cast<int>(d)) % 90000);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
}

// Asks the runner to time `sql` in the sqlite3 shell on the database.
inline void Anchor(const char* label, long long rows, const std::string& db, const std::string& sql)
{
    const std::string script = db + "." + label + ".sql";
    if (FILE* f = fopen(script.c_str(), "wb")) {
        fputs(sql.c_str(), f);
        fclose(f);
    }
    printf("ANCHOR %s %lld %s %s\n", label, rows, HostPath(db).c_str(), HostPath(script).c_str());
    fflush(stdout);
}

}  // namespace kbench
