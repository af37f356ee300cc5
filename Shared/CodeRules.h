// The code list's rules that both programs follow: the download ticker by which the
// store program fetches a code's prices, the title row a code-list file may begin with,
// and the reading of the file's rows. Each program keeps its own list of codes.
#pragma once

#include <cstddef>
#include <functional>

// The download ticker of a code on a market: ^N225, ^TOPX, ^DJI and ^IXIC for the
// index codes 0001, 0002, DJI and NSD; the code itself on the index markets; the code
// with .F, .N or .S on the Fukuoka, Nagoya and Sapporo exchanges, with .T elsewhere.
// `out` holds at least 64 bytes.
void MakeDownloadTicker(const char* code, const char* market, char* out);

// True when the first field of a code-list file's first row names its column instead of
// holding a code: it is empty, holds more than digits and upper-case letters
// ("コード", "code", "Code"), or is the word CODE. Codes are digits and upper-case
// letters (1301, 130A, DJI).
bool IsCodeListTitle(const char* firstField);

// The longest code a code list holds, in bytes.
constexpr size_t kCodeMaxBytes = 23;

// One row of a code-list file: its first four fields (code, name, sector, market), each
// null when the row lacks it. The texts live until the callback returns.
struct CodeListRow {
    const char* code;
    const char* name;
    const char* sector;
    const char* market;
};

// Reads the UTF-8 code-list file (one row per CR LF line, fields at commas) and calls
// `fn` for each row in file order, leaving out a title row at the top of the file (only
// the first row can be a title). False when the file cannot be read, or gives more than
// kCsvMaxListCells fields: such a file is refused whole, and `fn` is not called.
bool ForEachCodeListRow(const char* path, const std::function<void(const CodeListRow&)>& fn);
