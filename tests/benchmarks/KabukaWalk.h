// The price series of the benchmarks: weekdays from a first year on, a random walk of
// daily bars over them from a fixed seed, as stored in kabukadb (code, date, open, high,
// low, close, volume), and the standard Ichimoku lines drawn over them. Header-only,
// shared by the benchmark programs.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "ZSqlElement.h"

namespace bench {

// True when the benchmark database at `path` was made for `version` (the row of its
// table bench_meta), so a fixture kept from an earlier run can serve again.
inline bool FixtureReady(const std::string& path, const char* version)
{
    sqlite3* db = nullptr;
    bool ready = false;
    if (sqlite3_open_v2(SQL_PathName(path.c_str()).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT version FROM bench_meta", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            ready = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == version;
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return ready;
}

// Weekdays from 1 January of `firstYear` for `years` years, then `extraDays` more.
inline std::vector<std::string> Weekdays(int firstYear, int years, int extraDays)
{
    std::vector<std::string> days;
    tm t{};
    t.tm_year = firstYear - 1900;
    t.tm_mday = 1;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    mktime(&t);
    int beyond = 0;
    char text[16];
    while (beyond < extraDays) {
        if (t.tm_wday != 0 && t.tm_wday != 6) {
            snprintf(text, sizeof text, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
            days.push_back(text);
            if (t.tm_year + 1900 >= firstYear + years) ++beyond;
        }
        t.tm_mday += 1;
        t.tm_isdst = -1;
        mktime(&t);
    }
    return days;
}

// The random walk: each call gives the next number in [0, 1).
struct Walk {
    unsigned seed = 12345;
    double Next()
    {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) & 0xFFFF) / 65536.0;
    }
};

struct Bar {
    double open, high, low, close;
    long long volume;
};

// The next bar after a close of `price`; `price` becomes its close.
inline Bar NextBar(Walk& walk, double& price)
{
    Bar b;
    b.open = price;
    b.close = std::max(1.0, price * (0.97 + 0.06 * walk.Next()));
    b.high = std::max(b.open, b.close) * (1 + 0.02 * walk.Next());
    b.low = std::min(b.open, b.close) * (1 - 0.02 * walk.Next());
    b.volume = 1000 + static_cast<long long>(100000 * walk.Next());
    price = b.close;
    return b;
}

// The five Ichimoku lines of the standard analysis definitions, as name, kind and N.
struct IchimokuLine {
    const char* name;
    int kind;
    const char* n;
};
inline const std::vector<IchimokuLine>& IchimokuLines()
{
    static const std::vector<IchimokuLine> lines = {
        {"転換線", 1, "9"}, {"基準線", 1, "26"}, {"先行スパン1", 3, ""}, {"先行スパン2", 4, "52"}, {"遅行スパン", 2, "26"}};
    return lines;
}

}  // namespace bench
