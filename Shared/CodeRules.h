// The code list's rules that both programs follow: the download ticker by which the
// store program fetches a code's prices, the title row a code-list file may begin with,
// and the reading of the file's rows. Each program keeps its own list of codes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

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

// The most codes a code-list file may give: several times the stocks, funds and indices
// that all of Japan's exchanges list together (some 4,500), so that no real list comes
// near it. A longer file is refused whole: every code becomes an entry in three lists of
// each program and a row of the settings page's table.
constexpr size_t kCodeListMaxCodes = 20000;

// The most bytes a code-list file may hold: a kilobyte for each of the most codes, where a
// row of code, name, sector and market takes about a hundred. A larger file is refused
// whole before a row is read: each program reads a list twice at its start (once to count
// the codes) and the settings page once more, and a gigabyte of long names within the
// other bounds kept a start busy for twenty seconds.
constexpr unsigned long long kCodeListMaxBytes = kCodeListMaxCodes * 1024ULL;

// One row of a code-list file: its first four fields (code, name, sector, market), each
// null when the row lacks it. The texts live until the callback returns.
struct CodeListRow {
    const char* code;
    const char* name;
    const char* sector;
    const char* market;
};

// What a read of a code-list file came to.
enum class CodeListRead {
    Read,           // every row was handed on
    Unreadable,     // missing, empty or unreadable: no row
    TooManyFields,  // more than kCsvMaxListCells fields: refused whole, no row
    TooManyCodes,   // more than kCodeListMaxCodes rows besides a title: refused whole, no row
    CrLineEnds,     // a CR alone ends its lines, which cannot be told apart: refused whole, no row
    TooManyBytes,   // more than kCodeListMaxBytes bytes: refused whole, no row read
};

// Reads the UTF-8 code-list file (one row per line, ending in CR LF or LF; fields at
// commas) and calls
// `fn` for each row in file order. A title row at the top of the file (only the first row
// can be one) is left out, unless `withTitle` (the settings page shows it). A file too
// large for a code list (in bytes, codes or fields) is refused whole before any row is
// handed on; one of too many bytes before any is read.
CodeListRead ForEachCodeListRow(const char* path, const std::function<void(const CodeListRow&)>& fn,
                                bool withTitle = false);

// The log line of a code-list file refused whole for its size or its line ends; empty for any other
// outcome (a file that cannot be read is no news: its callers look for it first).
std::string CodeListRefusal(const char* path, CodeListRead how);
