// The reference files that both programs take from the data server and read at every
// start: the market days (marketday_jpn.csv, marketday_usa.csv: one date a line) and the
// stock splits (bunkatsudata.csv: day, code, ratio). Both are read through the capped
// list reader, so a file of more than kCsvMaxListCells fields is refused whole, and so is
// a file whose lines end in a CR alone: lines end in CR LF or LF, as servers write them,
// and a file that cannot be split into lines is never taken as one line. A line
// that gives no market day or no split is counted for the one log line of the file
// (ZRefusedLines), never logged by itself: a file of many bad lines costs one log row.
#pragma once

#include <string>
#include <vector>

#include "ZRefusedLines.h"

// The last day a market-day file may give, as yyyymmdd: a year after the local day of
// `now` (seconds since 1970), 29 February going to the 28th. A file of far-future days so
// makes no bars in the charts and no placeholder rows in the store.
int MarketDayHorizon(long long now);

// Why the reference files (market days, splits, code list, analysis definitions) are
// refused whole when a CR alone ends their lines (CsvTrouble::LineEnds).
extern const char kCrLineEndsReason[];
// The log line of such a file, named as the log names it ("営業日ファイル x.csv").
std::string CrLineEndsRefusal(const std::string& file);

// What a read of either file met besides what it gave.
struct ReferenceFileRead {
    bool read = false;        // false: unreadable, or refused whole
    bool tooLarge = false;    // refused whole for its size
    bool crLineEnds = false;  // refused whole: a CR alone ends its lines
    ZRefusedLines refused;  // lines that give no day (no split), or cannot be read at all
};

// What a market-day file gave.
struct MarketDayRead : ReferenceFileRead {
    std::vector<int> days;   // yyyymmdd in file order (Ascending: each later than the one before)
    size_t pastHorizon = 0;  // days after the horizon, left out
    size_t notLater = 0;     // days not later than the day taken before them, left out
    int horizon = 0;         // the horizon the file was read with
};

// Which of a market-day file's days a read takes.
enum class MarketDayOrder {
    // Each day later than the day taken before it (the file lists one day a line in
    // ascending order): the chart's future bars, where a repeat or a day out of place
    // would make a second bar. What is left out is counted (notLater).
    Ascending,
    // Every day, in the order of the file: the store's table, which holds each day once
    // whatever order the file lists them in.
    AsListed,
};

// Reads a market-day file: the first field of each line is a date as ParseDateText reads
// it (2024-01-05, 2024/1/5, 20240105); a blank line is passed over; anything else is
// refused. Days after `horizon` (yyyymmdd) are counted and left out; `order` says which
// of the others are taken.
MarketDayRead ReadMarketDayFile(const char* path, int horizon, MarketDayOrder order = MarketDayOrder::Ascending);
// The one log line of a read of the file at `path`, which it names without its folder;
// empty when there is nothing to tell.
std::string MarketDayLogLine(const MarketDayRead& read, const char* path);

// One split line: the day as "%04d-%02d-%02d", the code and the ratio as the file gives
// them (Shift-JIS).
struct SplitLine {
    std::string day, code, ratio;
};

// What a split file gave.
struct SplitRead : ReferenceFileRead {
    std::vector<SplitLine> splits;  // in file order
};

// Reads a split file (UTF-8): each line gives the split day (a date as ParseDateText
// reads it), the code and the ratio in its first three fields; a blank line is passed
// over and any other line that lacks one of them is refused.
SplitRead ReadSplitFile(const char* path);
// The one log line of a read of the file at `path`, as MarketDayLogLine.
std::string SplitLogLine(const SplitRead& read, const char* path);

// "%04d-%02d-%02d" of a yyyymmdd day.
std::string DayText(int yyyymmdd);
