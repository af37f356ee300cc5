// Inside the library only: the pieces of delimited text files that the CSV files and the
// data sets' delimited files share: encodings by name, decoding a file's bytes into
// Shift-JIS, encoding Shift-JIS text for a file, splitting a text into a table of rows
// and fields, and writing one field so that it reads back the same.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "ZCsvFile.h"

class ZStringListXList;

namespace csvtext {

enum class Enc { ShiftJis, Utf8, Utf16, Unknown };

// "Shift-JIS", "UTF-8" or "UTF-16"; Unknown for other names.
Enc EncodingOf(const char* name);

// A file's text with one spare byte after it, for the terminator of its last field.
struct Text {
    std::unique_ptr<char[]> bytes;
    size_t size = 0;
};

Text Allocate(size_t size);

// The file's text in Shift-JIS, byte-order marks removed.
Text Decode(Text raw, Enc enc);

// The bytes at the start of `p` that hold whole characters of `enc`, when the text goes
// on after `size` bytes (the rest waits for the next piece).
size_t WholeCharacters(const char* p, size_t size, Enc enc);
// A piece of whole characters of a UTF-8 or UTF-16 file in Shift-JIS; the piece that
// starts the file (`first`) loses its byte-order mark.
Text DecodePiece(const char* p, size_t size, Enc enc, bool first);

// Shift-JIS text as a file's bytes: unchanged, as UTF-8 without a mark, or as UTF-16LE
// after its mark.
std::string Encode(const std::string& text, Enc enc);

// Splits the text into rows and fields in place: each field is written over its own
// bytes (shorter when quotes are left out) and ends in a zero written over the
// separator, the line end or the spare byte after the text, and its cell points there.
// Lines end with CR LF. Returns false for a field longer than a table cell holds or
// with a zero byte.
bool Parse(char* text, size_t size, char sep, char quote, bool dropStrayQuotes,
           ZStringListXList* table);

using RowFunction = CsvRowFunction;
using Form = CsvForm;

// What the splitting of a text carries from one piece to the next.
struct Carry {
    bool skipping = false;  // the next piece starts inside a row too long to hold, passed over
    bool looseLineEnds = false;  // as CsvReadNote says, in the rows so far
    CsvTrouble failed = CsvTrouble::None;  // why the splitting gave false
    size_t cells = 0;  // the fields of the rows so far, a row left out counting as one
};

// Splits the whole rows of a piece of text as Parse does, in the given form, without changing the text:
// the fields are written to `out` (room for size + 1 bytes) and `row` is called with
// each row. With `last` false the text goes on in the next piece: the row that the
// piece may cut is not called, and *used is where it starts (the caller passes it
// again with the text that follows, and the same `carry`). With `last` true the piece
// ends the text. Pieces split that way give the rows of the whole text. Returns false
// for a field that a table cell cannot hold, unless the form is for files of any origin.
bool ParseRows(const char* text, size_t size, char* out, bool last, const Form& form, const RowFunction& row,
               size_t* used, Carry& carry);

// The field as it must be written so that it reads back the same.
void AppendField(std::string& line, const char* field, char sep);

}  // namespace csvtext
