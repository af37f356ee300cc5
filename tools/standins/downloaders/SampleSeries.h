// The sample prices of the fictitious codes 0101 to 0104 (and of the TOPIX series the
// index stand-in prints): one bar per weekday from 2010-01-04 on, drawn by a
// fixed-seed walk, so every run gives the same bars. Prices are as traded: 0102 splits
// 1:2 on 2020-07-01, from which day its prices are half and its volume twice what the
// walk gives.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace sample {

struct Bar {
    std::string date;  // YYYY-MM-DD
    double open, high, low, close;
    long long volume;
};

inline const char* const kCodes[] = {"0101", "0102", "0103", "0104"};
inline const char kSplitCode[] = "0102";
inline const char kSplitDate[] = "2020-07-01";
constexpr double kSplitRatio = 2;

// Days since 1970-01-01 of a civil date, and back.
inline long DaysFromCivil(int y, int m, int d)
{
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

inline std::string CivilText(long z)
{
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const long y = static_cast<long>(yoe) + era * 400 + (m <= 2);
    char text[16];
    snprintf(text, sizeof text, "%04ld-%02u-%02u", y, m, d);
    return text;
}

// The bars of the code from 2010-01-04 to the given day (YYYY-MM-DD), inclusive.
inline std::vector<Bar> Series(const std::string& code, const std::string& lastDay)
{
    std::vector<Bar> bars;
    uint32_t seed = 2166136261u;
    for (char c : code) seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / 16777216.0;  // 0 <= x < 1
    };
    double close = 500 + 2000 * next();
    const long first = DaysFromCivil(2010, 1, 4);
    for (long day = first;; ++day) {
        const std::string date = CivilText(day);
        if (date > lastDay) break;
        const long weekday = (day + 4) % 7;  // 0 = Sunday
        if (weekday == 0 || weekday == 6) continue;
        const double open = close * (1 + (next() - 0.5) * 0.02);
        close = open * (1 + (next() - 0.5) * 0.04);
        if (close < 50) close = 50 + next() * 10;
        const double high = std::max(open, close) * (1 + next() * 0.015);
        const double low = std::min(open, close) * (1 - next() * 0.015);
        long long volume = static_cast<long long>(10000 + next() * 990000);
        Bar bar{date, std::round(open), std::round(high), std::round(low), std::round(close), volume};
        if (code == kSplitCode && date >= kSplitDate) {
            bar.open = std::round(open / kSplitRatio);
            bar.high = std::round(high / kSplitRatio);
            bar.low = std::round(low / kSplitRatio);
            bar.close = std::round(close / kSplitRatio);
            bar.volume = volume * static_cast<long long>(kSplitRatio);
        }
        bars.push_back(bar);
    }
    return bars;
}

}  // namespace sample
