// Delimited text files, read into and written from a table of string rows, and Base64.
// Encodings by name: "Shift-JIS" (the bytes as they are), "UTF-8" (a byte-order mark
// is passed over) and "UTF-16" (little-endian with a byte-order mark). Lines end with
// CR LF. A field in double quotes may hold the separator, a line break and quotes
// written twice. A field holds at most 259 bytes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ZfcExport.h"

class ZStringListXList;

// Appends the file's rows to `table`: 1, or -1 when the file cannot be opened or read,
// is empty, has an unknown encoding name or a field longer than 259 bytes (the table
// then holds no row of this call).
ZFC_API int ReadCsvFileInfo(ZStringListXList* table, const char* path, const char* encoding, char sep);
// The same where `quote` (the double or the single quote) encloses fields; a `quote`
// outside an enclosed field is left out.
ZFC_API int ReadCsvFileInfo(ZStringListXList* table, const char* path, const char* encoding, char sep,
                            char quote);
// The bytes ForEachCsvRow reads of a file at a time.
constexpr size_t kCsvReadBlock = 64 * 1024;
// A row's fields in Shift-JIS, each zero-terminated; valid while the function runs.
using CsvRowFunction = std::function<void(const std::vector<const char*>& fields)>;
// Reads the file a block at a time and calls `row` once per row, in file order, with
// the fields that ReadCsvFileInfo gives that row; the memory it takes does not grow
// with the file (only with its longest row). 1, or -1 as ReadCsvFileInfo fails (an
// empty file, an unknown encoding name, a field longer than 259 bytes, a read that
// fails): the rows before the fault have been called by then.
ZFC_API int ForEachCsvRow(const char* path, const char* encoding, char sep, const CsvRowFunction& row);
// The same where `quote` encloses fields, as ReadCsvFileInfo with a quote.
ZFC_API int ForEachCsvRow(const char* path, const char* encoding, char sep, char quote,
                          const CsvRowFunction& row);
// How a file of any origin is read row by row.
struct CsvForm {
    char sep = ',';
    char quote = '"';              // encloses fields; '\0': none, every byte is a field's
    bool dropStrayQuotes = false;  // a quote outside an enclosed field is left out
    // A field longer than 259 bytes keeps its first 259 (whole characters) instead of
    // making the file unreadable, and a quote that opens a field and is never closed
    // (or whose field runs past 64 KB) is read as a plain byte, so one bad line costs no
    // other and no quote makes the reader hold the rest of the file.
    bool cutLongFields = false;
};
// The same in that form.
ZFC_API int ForEachCsvRow(const char* path, const char* encoding, const CsvForm& form, const CsvRowFunction& row);
// Writes the table, quoting fields that hold the separator, a quote or a line break:
// 1, or -1 when the file cannot be written or the encoding name is unknown.
ZFC_API int WriteCsvFileInfo(ZStringListXList* table, const char* path, const char* encoding, char sep);

// Standard Base64 (RFC 4648) with "=" padding and no line breaks.
ZFC_API std::string Base64Encode(const std::string& bytes);
