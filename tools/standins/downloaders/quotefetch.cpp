// Stand-in for quotefetch, the downloader of daily bars. Command lines, as the store
// program gives them:
//   quotefetch "<symbols>"                           every bar
//   quotefetch "<symbols>" "<start>"                  from start
//   quotefetch "<symbols>" "<start>" "<end>"          from start, before end
//   quotefetch "<symbols>" end "<end>"                before end
//   quotefetch <symbols> today                        today's bar, one line per symbol:
//                                                     date,symbol,open,high,low,close,volume
// Daily bars are printed as a table with a symbol row, a field row and a date row above
// one line per date. Without a scenario (Scenario.h) the symbols 0101.T to 0104.T carry
// the sample series (SampleSeries.h) and any other symbol is not delivered.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SampleSeries.h"
#include "Scenario.h"

namespace {

// The bars of a symbol as printed cells, oldest first; empty when not delivered.
std::vector<ScenarioBar> BarsOf(const Scenario& s, const std::string& symbol, const std::string& lastDay)
{
    std::vector<ScenarioBar> bars;
    if (s.omit.count(symbol)) return bars;
    auto listed = s.bars.find(symbol);
    if (listed != s.bars.end()) return listed->second;
    if (s.onlyListed) return bars;
    for (const char* code : sample::kCodes) {
        if (symbol != std::string(code) + ".T") continue;
        for (const sample::Bar& b : sample::Series(code, lastDay)) bars.push_back(SampleCells(b, "%.1f"));
    }
    return bars;
}

std::vector<std::string> SplitList(const std::string& list)
{
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        if (comma > start) items.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return items;
}

void PrintToday(const Scenario& s, const std::vector<std::string>& symbols)
{
    const std::string today = s.Today();
    for (const std::string& symbol : symbols) {
        std::vector<ScenarioBar> bars = BarsOf(s, symbol, today);
        if (bars.empty()) continue;
        const ScenarioBar& b = bars.back();
        printf("%s,%s,%s,%s,%s,%s,%s%s", today.c_str(), symbol.c_str(), b.open.c_str(), b.high.c_str(), b.low.c_str(),
               b.close.c_str(), b.volume.c_str(), s.Eol());
    }
}

void PrintDaily(const Scenario& s, const std::vector<std::string>& symbols, const std::string& start,
                const std::string& end)
{
    std::vector<std::string> shown;
    std::map<std::string, std::map<std::string, ScenarioBar>> byDate;  // date -> symbol -> bar
    for (const std::string& symbol : symbols) {
        bool any = false;
        for (const ScenarioBar& b : BarsOf(s, symbol, s.Today())) {
            if ((!start.empty() && b.date < start) || (!end.empty() && b.date >= end)) continue;
            byDate[b.date][symbol] = b;
            any = true;
        }
        if (any) shown.push_back(symbol);
    }
    if (shown.empty()) return;
    std::string rows[3] = {"Ticker", "Price", "Date"};
    for (const std::string& symbol : shown)
        for (const char* field : {"Open", "High", "Low", "Close", "Volume"}) {
            rows[0] += "," + symbol;
            rows[1] += std::string(",") + field;
            rows[2] += ",";
        }
    for (const std::string& row : rows) printf("%s%s", row.c_str(), s.Eol());
    bool first = true;
    std::set<std::string> spoiled;
    for (const auto& [date, bars] : byDate) {
        std::string line = date;
        for (const std::string& symbol : shown) {
            auto b = bars.find(symbol);
            if (b == bars.end()) {
                line += ",,,,,";
                continue;
            }
            const bool bad = s.badNumber.count(symbol) && spoiled.insert(symbol).second;
            line += "," + (bad ? std::string("abc") : b->second.open) + "," + b->second.high + "," + b->second.low +
                    "," + b->second.close + "," + b->second.volume;
        }
        printf("%s%s", line.c_str(), s.Eol());
        if (first && !s.stderrLine.empty()) {
            fflush(stdout);
            fprintf(stderr, "%s%s", s.stderrLine.c_str(), s.Eol());
            fflush(stderr);
        }
        first = false;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    BinaryOutput();
    const Scenario s = Scenario::Load();
    s.Record();
    if (s.Early()) return 0;
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool today = !args.empty() && args.back() == "today";
    if (today) args.pop_back();
    std::vector<std::string> symbols = SplitList(args.empty() ? "" : args[0]);
    for (const std::string& symbol : symbols)
        if (s.hangOn.count(symbol)) Sleep(INFINITE);
    symbols.insert(symbols.end(), s.extra.begin(), s.extra.end());
    if (today) {
        PrintToday(s, symbols);
    } else {
        std::string start, end;
        if (args.size() > 1 && args[1] == "end") {
            end = args.size() > 2 ? args[2] : "";
        } else if (args.size() > 1) {
            start = args[1];
            end = args.size() > 2 ? args[2] : "";
        }
        PrintDaily(s, symbols, start, end);
    }
    s.Late();
    return 0;
}
