// Small text functions of the store program: trimming, the byte-order mark, splitting a
// CSV line, the symbols a downloader may be given, and cutting a long log text into
// rows the log takes.
#pragma once

#include <string>
#include <vector>

// Removes blanks and tabs at both ends in place.
void TrimBlanks(std::string& text);
// The text without blanks, tabs, carriage returns and line feeds at both ends.
std::string TrimLine(const std::string& text);
// The text without its first three bytes when it is longer than two bytes and begins
// with EF BB BF; otherwise unchanged.
std::string StripUtf8Bom(const std::string& text);
// The fields of one line split at every comma, without trimming or quote handling; a
// line ending in a comma has one more, empty, field. An empty line gives no field.
std::vector<std::string> SplitCsvLine(const std::string& line);

// True when the text is a symbol a downloader may be given on its command line: not
// empty, only the characters 0-9 A-Z a-z . ^ = _ -, and not starting with "-".
bool IsSafeSymbol(const std::string& symbol);
// True when the text is such symbols separated by commas, empty items allowed (the
// arguments of a TODAY request; empty is allowed).
bool IsSafeSymbolList(const std::string& text);
// The items of a comma-separated list, each trimmed of blanks, tabs, CR and LF, empty
// items dropped, repeated items kept once (the first).
std::vector<std::string> SplitSymbols(const std::string& list);

// A Shift-JIS text cut into pieces of at most `limit` bytes, at line ends where
// possible and never inside a character, so a long text becomes several log rows.
std::vector<std::string> SplitLogText(const std::string& text, size_t limit = 65535);
