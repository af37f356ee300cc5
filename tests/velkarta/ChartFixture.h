// A chart program's profile for the view tests, made in a temporary folder: kabuka.db
// with one code of a few years of weekday bars (a split of 2, a month without bars, a
// doji, an up and a down day at the end), the market days of the coming months, an
// in-memory graphdata_tb, and an application object pointed at all of it with that
// code current. Today is Tuesday 10 June 2025 on the framework's clock.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FixedClock.h"
#include "TestFiles.h"

class ChartApliElement;
class CodeElm;
struct sqlite3;

// Price rows of a fixture code, as kabukadb stores them.
struct FixtureRow {
    std::string code, date;
    double open, high, low, close;
    long long volume;
};
// Weekday bars of `code` from `firstDay` to `lastDay` (a weekday): a split of 2 on
// `splitDay` (earlier days stored at twice the price), no bars in `gapMonth` ("2024-08"),
// and at the end a down day (1030 to 990), a doji (1010) and an up day (1000 to 1020,
// high 1040, low 980, the largest volume).
struct FixtureDays {
    std::string code, firstDay, lastDay, splitDay, gapMonth;
};
std::vector<FixtureRow> FixtureRows(const FixtureDays& days);
void InsertFixtureRows(sqlite3* db, const std::vector<FixtureRow>& rows);
// The weekdays from `from` to `to`, one per CR LF line, as a market-day file holds them.
std::string FixtureMarketDays(const std::string& from, const std::string& to);

struct ChartFixture {
    ChartFixture();
    ~ChartFixture();

    // The newest traded days of the fixture code and their prices.
    static constexpr const char* kCode = "9999";
    static constexpr const char* kToday = "2025-06-10";
    static constexpr const char* kLastDay = "2025-06-09";  // open 1000, high 1040, low 980, close 1020
    static constexpr const char* kDojiDay = "2025-06-06";  // open and close 1010
    static constexpr const char* kDownDay = "2025-06-05";  // open 1030, close 990
    static constexpr const char* kSplitDay = "2023-04-03"; // ratio 2: earlier prices halved

    // A second code with a handful of bars, for switching codes.
    static constexpr const char* kOtherCode = "1111";

    // Stores a graphdata_tb row for the code (bar widths and graduations of the four
    // charts, the same for all four).
    void StoreScale(const char* code, int barWidth, int graduation);
    CodeElm* Code(const char* code);

    FixedClock clock{2025, 6, 10, 9, 30};
    TempDir dir{"vkview"};
    std::unique_ptr<ChartApliElement> apli;
};
