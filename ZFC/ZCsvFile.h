// Delimited text files, read into and written from a table of string rows, and Base64.
// Encodings by name: "Shift-JIS" (the bytes as they are), "UTF-8" (a byte-order mark
// is passed over) and "UTF-16" (little-endian with a byte-order mark). Lines end with
// CR LF, and in a form that takes them with a LF alone too (CsvLineEnds). A field in
// double quotes may hold the separator, a line break and quotes written twice. A field
// holds at most 259 bytes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ZfcExport.h"

class ZStringListXList;

// Why a read gave -1, or why a row of a file of any origin was left out.
enum class CsvTrouble {
    None,
    Open,       // the file cannot be opened (missing, a folder, held by another program)
    Empty,      // it holds no text
    Encoding,   // the encoding name is unknown
    Read,       // reading it failed part of the way
    Memory,     // memory for its text ran out
    LongField,  // a field is longer than 259 bytes
    Nul,        // a field holds a zero byte, which no text cell can hold
    LongRow,    // a row runs past kCsvMaxRow bytes
    ManyFields, // a row has more fields than its form takes
    LineEnds,   // a CR alone stands outside enclosed fields where lines may end in LF
};

// Appends the file's rows to `table`: 1, or -1 when the file cannot be opened or read,
// is empty, has an unknown encoding name, a field longer than 259 bytes or a zero byte
// in a field (the table then holds no row of this call).
ZFC_API int ReadCsvFileInfo(ZStringListXList* table, const char* path, const char* encoding, char sep);
// The same where `quote` (the double or the single quote) encloses fields; a `quote`
// outside an enclosed field is left out.
ZFC_API int ReadCsvFileInfo(ZStringListXList* table, const char* path, const char* encoding, char sep,
                            char quote);
// The bytes ForEachCsvRow reads of a file at a time.
constexpr size_t kCsvReadBlock = 64 * 1024;
// The longest row a file of any origin may hold, in bytes of its Shift-JIS text: far
// more than any list or price file has, and little enough to hold.
constexpr size_t kCsvMaxRow = 1024 * 1024;
// A row's fields in Shift-JIS, each zero-terminated; valid while the function runs.
using CsvRowFunction = std::function<void(const std::vector<const char*>& fields)>;
// Reads the file a block at a time and calls `row` once per row, in file order, with
// the fields that ReadCsvFileInfo gives that row; the memory it takes does not grow
// with the file (only with its longest row). 1, or -1 as ReadCsvFileInfo fails (an
// empty file, an unknown encoding name, a field longer than 259 bytes or with a zero
// byte, a read that fails): the rows before the fault have been called by then.
ZFC_API int ForEachCsvRow(const char* path, const char* encoding, char sep, const CsvRowFunction& row);
// The same where `quote` encloses fields, as ReadCsvFileInfo with a quote.
ZFC_API int ForEachCsvRow(const char* path, const char* encoding, char sep, char quote,
                          const CsvRowFunction& row);
// What a field longer than 259 bytes does to a read.
enum class CsvLongField {
    Fail,    // the file counts as unreadable (the whole-file rule)
    Cut,     // the field keeps its first 259 bytes (whole characters)
    BadRow,  // its row is left out
};
// Which bytes end a line.
enum class CsvLineEnds {
    CrLf,  // CR LF only: a CR or LF alone is a byte of its field (CsvReadNote says so)
    // CR LF or a LF alone, as files written on other systems end their lines. A CR alone
    // (the line end of old Macintosh files) leaves the lines impossible to tell apart: the
    // file is unreadable (CsvTrouble::LineEnds), never read as one long row.
    CrLfOrLf,
};
// How a file is read row by row.
struct CsvForm {
    char sep = ',';
    char quote = '"';              // encloses fields; '\0': none, every byte is a field's
    bool dropStrayQuotes = false;  // a quote outside an enclosed field is left out
    // Any choice but Fail reads a file of any origin so that one bad line costs no other
    // and no line makes the reader hold the rest of the file: a quote that opens a field
    // and is never closed (or whose field runs past 64 KB) is read as a plain byte, and a
    // row with a zero byte in a field, or longer than kCsvMaxRow, is left out (a long
    // row is passed over to its line end, never held).
    CsvLongField longField = CsvLongField::Fail;
    // Called in file order, in the place of the row function, for each row left out.
    std::function<void(CsvTrouble why)> badRow;
    // A row of more fields is left out (CsvTrouble::ManyFields) and its fields are not
    // kept while it is read, or, with CsvLongField::Fail, makes the file unreadable; 0: no
    // bound but kCsvMaxRow.
    size_t maxFields = 0;
    // The most fields the whole file may give, a row left out counting as one: past them
    // the file is unreadable (CsvTrouble::ManyFields, as for a row of too many fields in
    // the whole-file rule), whatever the form does with one bad row; 0: no bound. A bound
    // on each row does not bound how many rows there are.
    size_t maxCells = 0;
    // When set, holds during each call of the row function whether each of its fields
    // was cut (CsvLongField::Cut), so that a reader can refuse a value cut short.
    std::vector<bool>* cutFields = nullptr;
    CsvLineEnds lineEnds = CsvLineEnds::CrLf;
};
// The most fields a row of a list takes: a list row has a few (a market day, a split's
// day, code and ratio), and a row of commas must not cost what a table of cells does.
constexpr size_t kCsvMaxListFields = 256;
// The most fields one list file gives: far more than any list holds (decades of market
// days, every split, every code with its columns), and a table of them costs tens of
// megabytes, where a file of rows of commas would cost gigabytes.
constexpr size_t kCsvMaxListCells = 1000000;
// The form of a list from outside (market days, splits): commas, double quotes, lines
// that end in CR LF or LF, and a row that is bad in any way (a field past 259 bytes, more
// than kCsvMaxListFields fields) left out, so the other rows still count; a file of more
// than kCsvMaxListCells fields, or with a CR alone, is unreadable.
inline CsvForm CsvListForm()
{
    return CsvForm{',', '"', false, CsvLongField::BadRow, {}, kCsvMaxListFields, kCsvMaxListCells, nullptr,
                   CsvLineEnds::CrLfOrLf};
}
// The form of a list from outside that is taken whole or not at all (the code list the
// settings page shows, the analysis definitions): the rules of the whole-file reader
// with lines that end in CR LF or LF, and a row of more than kCsvMaxListFields fields, or
// more than kCsvMaxListCells fields in the file, makes the file unreadable too.
inline CsvForm CsvWholeListForm(char sep)
{
    return CsvForm{sep, '"', false, CsvLongField::Fail, {}, kCsvMaxListFields, kCsvMaxListCells, nullptr,
                   CsvLineEnds::CrLfOrLf};
}
// What a read met besides its rows.
struct CsvReadNote {
    CsvTrouble failed = CsvTrouble::None;  // why the read gave -1
    // A LF, or a CR, outside enclosed fields that ends no line in the form (a CR or LF
    // alone where lines end in CR LF, a CR alone where they may end in LF): a file whose
    // lines end so reads as one long row, or (CsvLineEnds::CrLfOrLf) not at all.
    bool looseLineEnds = false;
};
// The same in that form.
ZFC_API int ForEachCsvRow(const char* path, const char* encoding, const CsvForm& form, const CsvRowFunction& row,
                          CsvReadNote* note = nullptr);
// Appends the file's rows to `table` as ForEachCsvRow reads them in the form, a row
// that is left out as a row without fields (so every row keeps its line number): 1, or
// -1 as ForEachCsvRow fails (the table then holds no row of this call); `note` as there.
ZFC_API int ReadCsvFileInfo(ZStringListXList* table, const char* path, const char* encoding, const CsvForm& form,
                            CsvReadNote* note = nullptr);
// Writes the table, quoting fields that hold the separator, a quote or a line break:
// 1, or -1 when the file cannot be written or the encoding name is unknown.
ZFC_API int WriteCsvFileInfo(ZStringListXList* table, const char* path, const char* encoding, char sep);

// Standard Base64 (RFC 4648) with "=" padding and no line breaks.
ZFC_API std::string Base64Encode(const std::string& bytes);
