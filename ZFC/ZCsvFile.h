// Delimited text files, read into and written from a table of string rows, and Base64.
// Encodings by name: "Shift-JIS" (the bytes as they are), "UTF-8" (a byte-order mark
// is passed over) and "UTF-16" (little-endian with a byte-order mark). Lines end with
// CR LF. A field in double quotes may hold the separator, a line break and quotes
// written twice. A field holds at most 259 bytes.
#pragma once

#include <string>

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
// Writes the table, quoting fields that hold the separator, a quote or a line break:
// 1, or -1 when the file cannot be written or the encoding name is unknown.
ZFC_API int WriteCsvFileInfo(ZStringListXList* table, const char* path, const char* encoding, char sep);

// Standard Base64 (RFC 4648) with "=" padding and no line breaks.
ZFC_API std::string Base64Encode(const std::string& bytes);
