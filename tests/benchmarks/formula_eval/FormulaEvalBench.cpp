// Speed of the formula engine on long formulas: a 100 KB sum of ones through the cell
// engine (GetSikiValue) and through the four-operation evaluator alone, and a 100 KB
// sum of SUM calls. Every run checks its answer, so a fast wrong answer is no figure.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "SuusikiElm.h"
#include "ZSikiNedan.h"
#include "ZSikiValue.h"
#include "../BenchClock.h"

namespace {
using bench::Seconds;
using bench::Ticks;

// `piece` joined by '+' until the text holds about `bytes` bytes; `count` receives the
// number of pieces.
std::string Joined(const std::string& piece, size_t bytes, int* count)
{
    std::string s;
    s.reserve(bytes + piece.size() + 1);
    *count = 0;
    while (s.size() + piece.size() + 1 <= bytes) {
        if (!s.empty()) s += '+';
        s += piece;
        ++*count;
    }
    return s;
}

// The best of up to five runs, fewer when one run takes long; -1 for a wrong answer.
double Time(const std::function<std::string()>& run, const std::string& want)
{
    double best = -1;
    double spent = 0;
    for (int i = 0; i < 5 && spent < 10; ++i) {
        long long start = Ticks();
        std::string got = run();
        double s = Seconds(start);
        spent += s;
        if (got != want) {
            std::printf("  wrong answer: %.60s\n", got.c_str());
            return -1;
        }
        best = best < 0 ? s : std::min(best, s);
    }
    return best;
}

void Report(const char* what, size_t bytes, double seconds)
{
    if (seconds < 0) return;
    std::printf("%-44s %7.1f KB: %10.4f s\n", what, bytes / 1024.0, seconds);
}
}  // namespace

int main()
{
    SuusikiElm cell;  // no neighbours: the formulas here refer to no cell
    const size_t kBytes = 100 * 1024;

    int ones = 0;
    const std::string sum = Joined("1", kBytes, &ones);
    const std::string formula = "=" + sum;
    const std::string want = std::to_string(ones) + ".00000000";
    Report("GetSikiValue, sum of ones", formula.size(), Time([&] {
               char out[1024];
               GetSikiValue(formula.c_str(), &cell, out, sizeof out);
               return std::string(out);
           }, want));
    Report("SikiNedanSisokuEnzan, sum of ones", sum.size(),
           Time([&] { return std::string(SikiNedanSisokuEnzan(sum.c_str())); }, want));

    int calls = 0;
    const std::string sums = "=" + Joined("SUM(1,2)", kBytes, &calls);
    Report("GetSikiValue, sum of SUM(1,2) calls", sums.size(), Time([&] {
               char out[1024];
               GetSikiValue(sums.c_str(), &cell, out, sizeof out);
               return std::string(out);
           }, std::to_string(calls * 3) + ".00000000"));
    return 0;
}
