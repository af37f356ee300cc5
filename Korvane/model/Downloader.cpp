/*
 * Builds the command lines for the two downloaders, runs each as a child process and turns its
 * collected output into daily bars. A fetch goes from command line to RunDownloader, which throws
 * for every outcome except a finished run without an exception text, and then to the matching
 * parser. The parsers share the line splitter, the number conversion and the rule that a bar with
 * a zero price is dropped. They differ on bad numbers: one fails the whole quote fetch, while in
 * the index series it costs just its own row. The functions keep no state between calls.
 */
#include "Downloader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ChildProcess.h"
#include "StoreTexts.h"

const char* const kCommandLineTooLong = "コマンドラインが Windows の上限を超えます。分割実行が必要です。";
const char* const kRunCancelled = "更新をキャンセルしました";

std::string TimedOutText(const char* program, int seconds)
{
    char text[160];
    snprintf(text, sizeof text, "%sが制限時間（%d秒）内に終了しませんでした", program, seconds);
    return text;
}

std::string TooLargeText(const char* program, size_t limit)
{
    char text[160];
    // The division drops the remainder, so a limit of 1.5 MiB is shown as 1.
    snprintf(text, sizeof text, "%sの出力が上限（%u MiB）を超えました", program,
             static_cast<unsigned>(limit / (1024 * 1024)));
    return text;
}

std::string QuoteFetchCommandLine(const std::string& exePath, const std::string& symbols, const char* start,
                                  const char* end)
{
    const bool hasStart = start && *start;
    const bool hasEnd = end && *end;
    std::string cmd = "\"" + exePath + "\" \"" + symbols + "\"";
    if (hasStart) cmd += " \"" + std::string(start) + "\"";
    // A lone end date is preceded by the bare word end, which tells it apart from a start date.
    // With both dates the arguments are "A,B" "2024-01-04" "2024-01-31"; with the second alone
    // they are "A,B" end "2024-01-31".
    if (hasEnd) cmd += std::string(hasStart ? " \"" : " end \"") + end + "\"";
    return cmd;
}

std::string IndexFetchCommandLine(const std::string& exePath) { return "\"" + exePath + "\" \"^TPX\""; }

namespace {

// Runs the program and returns its whole output, or throws the run's failure.
std::string RunDownloader(const DownloaderContext& ctx, const char* program, const std::string& commandLine)
{
    // Zero or a negative timeout means no limit; the default 600 becomes 600000 ms.
    const DWORD limitMs = ctx.timeoutSec > 0 ? static_cast<DWORD>(ctx.timeoutSec) * 1000 : INFINITE;
    ChildRun run = RunChildCollect(commandLine, ctx.folder, ctx.cancel, limitMs, ctx.outputLimit);
    switch (run.status) {
    case ChildRun::PipeFailed:
    case ChildRun::LaunchFailed:
        throw PythonLaunchError();
    case ChildRun::TimedOut:
        throw std::runtime_error(TimedOutText(program, ctx.timeoutSec));
    case ChildRun::Cancelled:
        throw std::runtime_error(kRunCancelled);
    case ChildRun::TooLarge:
        throw std::runtime_error(TooLargeText(program, ctx.outputLimit));
    case ChildRun::Finished:
        break;
    }
    // A run that finished can still have failed: the marker is looked for anywhere in the output,
    // and what follows its first occurrence becomes the error's text.
    const size_t mark = run.output.find("Exception:");
    if (mark != std::string::npos) throw PythonOutputError(run.output.substr(mark + strlen("Exception:")));
    // A member of a local is not moved implicitly, so without std::move the whole output would be
    // copied.
    return std::move(run.output);
}

// The downloader beside the program; a program folder that cannot be named is a failed
// start, never "\\name" of the current drive.
std::string ProgramPath(const DownloaderContext& ctx, const char* name)
{
    std::string folder = ctx.folder.empty() ? ExecutableFolder() : ctx.folder;
    if (folder.empty()) throw PythonLaunchError();
    return folder + "\\" + name;
}

}  // namespace

QuoteDownload RunQuoteFetch(const DownloaderContext& ctx, const std::string& symbols, const char* start,
                            const char* end)
{
    const std::string cmd = QuoteFetchCommandLine(ProgramPath(ctx, "quotefetch.exe"), symbols, start, end);
    // The added 1 counts the terminating null: 32766 characters still pass, 32767 do not.
    if (cmd.size() + 1 > 32767) throw std::runtime_error(kCommandLineTooLong);
    const std::string output = RunDownloader(ctx, "quotefetch", cmd);
    // The try covers the parsing alone, so launch, timeout and cancel failures keep their own
    // types and texts.
    try {
        return ParseQuoteFetchCsv(output);
    } catch (const std::exception& e) {
        throw CsvParseError(e.what());
    }
}

IndexDownload RunIndexFetch(const DownloaderContext& ctx)
{
    const std::string output =
        RunDownloader(ctx, "indexfetch", IndexFetchCommandLine(ProgramPath(ctx, "indexfetch.exe")));
    try {
        return ParseIndexFetchCsv(output);
    } catch (const std::exception& e) {
        throw CsvParseError(e.what());
    }
}

double ToNumber(const std::string& cell)
{
    const std::string text = TrimLine(cell);
    if (text.empty()) return 0;
    // strtod sets errno but does not clear it; an old ERANGE would make a good number look out of
    // range.
    errno = 0;
    char* end = nullptr;
    const double value = strtod(text.c_str(), &end);
    // An unmoved end pointer means no number was read. Trailing text is accepted: "12x" gives 12.
    if (end == text.c_str()) throw std::invalid_argument("invalid stod argument");
    if (errno == ERANGE) throw std::out_of_range("stod argument out of range");
    return value;
}

namespace {

// The lines of a text split at LF, each without a CR before its LF.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        if (lf == std::string::npos) lf = text.size();
        size_t end = lf;
        // The test against start keeps an empty line from looking at a character before it.
        // "a\r\n\nb\n" gives "a", "" and "b", with no empty line after the last LF.
        if (end > start && text[end - 1] == '\r') --end;
        lines.push_back(text.substr(start, end - start));
        start = lf + 1;
    }
    return lines;
}

// A bar counts when its four prices are not zero (a NaN is not zero).
bool HasPrices(const DownloadedBar& b) { return b.open != 0 && b.high != 0 && b.low != 0 && b.close != 0; }

void SetField(DownloadedBar& bar, const std::string& field, double value)
{
    // Names are compared exactly, including case; a column with another name leaves the bar
    // unchanged.
    if (field == "Open") bar.open = value;
    else if (field == "High") bar.high = value;
    else if (field == "Low") bar.low = value;
    else if (field == "Close") bar.close = value;
    else if (field == "Volume") bar.volume = value;
}

}  // namespace

QuoteDownload ParseQuoteFetchCsv(const std::string& text)
{
    QuoteDownload result;
    const std::vector<std::string> lines = Lines(text);
    if (lines.size() < 3) return result;
    const std::vector<std::string> symbols = SplitCsvLine(lines[0]);
    const std::vector<std::string> fields = SplitCsvLine(lines[1]);
    for (size_t i = 3; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const std::vector<std::string> cells = SplitCsvLine(lines[i]);
        const std::string& date = cells[0];
        size_t col = 1;
        while (col < symbols.size()) {
            const std::string& symbol = symbols[col];
            DownloadedBar bar;
            bar.date = date;
            // Neighbouring columns with the same symbol form one bar: for a first row of
            // "x,A,A,B,B", columns 1 and 2 fill A's bar and 3 and 4 fill B's. The first pass
            // always matches, so col advances and the outer loop ends.
            for (; col < symbols.size() && symbols[col] == symbol; ++col) {
                if (col >= fields.size()) continue;
                // A row cut short reads as zeros: a missing price drops the bar below, a missing
                // volume does not.
                const double value = col < cells.size() ? ToNumber(cells[col]) : 0;
                SetField(bar, fields[col], value);
            }
            if (!HasPrices(bar)) continue;
            // The entry is created here, after the price check, so a symbol without a usable bar
            // is absent from the result.
            SymbolDownload& entry = result[symbol];
            entry.found = 1;
            entry.bars.push_back(bar);
        }
    }
    return result;
}

IndexDownload ParseIndexFetchCsv(const std::string& text)
{
    IndexDownload result;
    const std::vector<std::string> lines = Lines(text);
    size_t i = 0;
    std::map<std::string, size_t> columns;
    for (; i < lines.size(); ++i) {
        const std::string line = TrimLine(StripUtf8Bom(lines[i]));
        if (line.empty()) continue;
        std::vector<std::string> cells = SplitCsvLine(line);
        std::string first = cells[0];
        for (char& c : first) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        if (first != "date") continue;
        for (size_t c = 0; c < cells.size(); ++c) {
            std::string name = TrimLine(cells[c]);
            for (char& ch : name) ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
            // Columns are found by lower-case name, so their order is free; if a name repeats, the
            // last one counts.
            columns[name] = c;
        }
        // Steps past the header, since the data loop goes on from the same index.
        ++i;
        break;
    }
    // Also covers a text without a header: the map is then empty and the result returns with ok at
    // 0. The lookups below rely on this check, because operator[] would silently add a missing
    // name as column 0.
    for (const char* required : {"date", "open", "high", "low", "close"})
        if (!columns.count(required)) return result;
    const size_t dateCol = columns["date"], openCol = columns["open"], highCol = columns["high"],
                 lowCol = columns["low"], closeCol = columns["close"];
    const bool hasVolume = columns.count("volume") != 0;
    const size_t volumeCol = hasVolume ? columns["volume"] : 0;
    // Volume is left out, so a row that ends before it is kept with volume 0.
    size_t needed = std::max({dateCol, openCol, highCol, lowCol, closeCol});
    for (; i < lines.size(); ++i) {
        const std::string line = TrimLine(lines[i]);
        if (line.empty() || line.find("ERROR") != std::string::npos) continue;
        const std::vector<std::string> cells = SplitCsvLine(line);
        // needed is an index: if the highest is 4, a row must have at least 5 cells.
        if (cells.size() <= needed) continue;
        DownloadedBar bar;
        // Caught row by row, so one unreadable number does not lose the rest of the series. An
        // empty price does not throw; it becomes 0 and HasPrices drops the bar.
        try {
            bar.date = TrimLine(cells[dateCol]);
            bar.open = ToNumber(cells[openCol]);
            bar.high = ToNumber(cells[highCol]);
            bar.low = ToNumber(cells[lowCol]);
            bar.close = ToNumber(cells[closeCol]);
            bar.volume = hasVolume && volumeCol < cells.size() ? ToNumber(cells[volumeCol]) : 0;
        } catch (const std::exception&) {
            continue;
        }
        if (HasPrices(bar)) result.bars.push_back(bar);
    }
    result.ok = result.bars.empty() ? 0 : 1;
    return result;
}
