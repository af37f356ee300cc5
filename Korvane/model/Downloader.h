// The two downloader programs beside the store program, quotefetch (daily bars of many
// symbols) and indexfetch (the TOPIX series): their command lines, the runs that start
// them as hidden children and collect what they print, the parsers of their CSV, the
// records the update engine and the price writes pass on, and the exceptions in which a
// run reports its failure.
#pragma once

#include <windows.h>

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

struct DownloadedBar {
    std::string date;
    double open = 0, high = 0, low = 0, close = 0;
    double volume = 0;
    double split_ratio = 0;
};

struct SymbolDownload {
    std::vector<DownloadedBar> bars;
    int found = 0;
    int stored = 0;
};

// Symbol (as the CSV's first row spells it) to its bars, ordered by the symbol's bytes.
using QuoteDownload = std::map<std::string, SymbolDownload>;

struct IndexDownload {
    std::vector<DownloadedBar> bars;
    int ok = 0;
    int stored = 0;
};

class PythonLaunchError : public std::runtime_error {
public:
    PythonLaunchError() : std::runtime_error("Pythonスクリプトの起動に失敗しました") {}
};
class PythonOutputError : public std::runtime_error {
public:
    explicit PythonOutputError(const std::string& tail)
        : std::runtime_error("Pythonスクリプトの出力にエラーが含まれています: " + tail)
    {
    }
};
class CsvParseError : public std::runtime_error {
public:
    explicit CsvParseError(const std::string& what) : std::runtime_error("CSVのパースに失敗しました: " + what) {}
};

// Where and how the runs start the downloaders.
struct DownloaderContext {
    std::string folder;         // the folder of quotefetch.exe and indexfetch.exe
    HANDLE cancel = nullptr;    // signalled: a running downloader is ended at once
    int timeoutSec = 600;       // a run still going after this is ended
    size_t outputLimit = 256u * 1024u * 1024u;
};

// The texts of the runs' own failures (runtime_error).
extern const char* const kCommandLineTooLong;  // "コマンドラインが Windows の上限を超えます。..."
extern const char* const kRunCancelled;        // "更新をキャンセルしました"
// "%sが制限時間（%d秒）内に終了しませんでした" for the program and the limit.
std::string TimedOutText(const char* program, int seconds);
// "%sの出力が上限（%d MiB）を超えました"
std::string TooLargeText(const char* program, size_t limit);

// The command line of quotefetch: the program's path and the symbol list quoted, then
// the quoted start date, or the bare word end and the quoted end date, as present (a
// null or empty date is absent).
std::string QuoteFetchCommandLine(const std::string& exePath, const std::string& symbols, const char* start,
                                  const char* end);
std::string IndexFetchCommandLine(const std::string& exePath);

// One quotefetch run for the comma-separated symbols; throws PythonLaunchError,
// PythonOutputError, CsvParseError or runtime_error (command line too long, timed out,
// cancelled, output too large).
QuoteDownload RunQuoteFetch(const DownloaderContext& ctx, const std::string& symbols, const char* start,
                            const char* end);
IndexDownload RunIndexFetch(const DownloaderContext& ctx);

// The trimming text-to-double conversion of both parsers: blanks, tabs, CR and LF
// removed at both ends; empty gives 0; otherwise the longest leading number strtod
// takes. invalid_argument("invalid stod argument") when it takes nothing,
// out_of_range("stod argument out of range") on a range error.
double ToNumber(const std::string& cell);

// quotefetch's CSV: a symbol row, a field row, a row to ignore, then one line per date.
// Lines end in LF or CR LF. Lets the conversion's exceptions escape.
QuoteDownload ParseQuoteFetchCsv(const std::string& text);
// indexfetch's CSV: lines up to a header whose first cell is "date" (any case) are
// passed over; bad rows are skipped. Never throws.
IndexDownload ParseIndexFetchCsv(const std::string& text);
