// The sectioned text form of the data-set files, apart from files and data sets: the
// byte scrambler, the lines and the reader. Texts are Shift-JIS and are walked by
// character, so a trail byte that equals '}' (マ is 83 7D) is never taken for one.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace datasettext {

// Adds (Scramble) or subtracts (Unscramble) k to every byte from the second to the one
// before the last, modulo 256: the first and the last byte of a stored file stay plain.
void Scramble(std::string& bytes, unsigned char k);
void Unscramble(std::string& bytes, unsigned char k);

// ---------------------------------------------------------------------------
// The sectioned form: "ZColumnList{", "RowCount{" and "ZRowList{" sections, each closed
// by a line "end}", CR LF line ends. A '}', CR or LF inside a name or text is written as
// "}}", "}r" or "}n". Files written before these escapes read as they always did: their
// reader dropped a '}' inside a line, and so does this one, unless the '}' starts one of
// the three escapes.

// "%d,%d,%d," and the escaped name, CR LF.
std::string ColumnLine(int id, int left, int width, const char* name);
// "%d,%d," and the escaped text, CR LF.
std::string CellLine(int row, int cell, const char* text);
void AppendEscaped(std::string& out, const char* text);

struct SectionedColumn {
    int id;
    int left;
    int width;
    std::string name;
};
struct SectionedCell {
    int row;
    int cell;
    std::string text;
};
struct Sectioned {
    std::vector<SectionedColumn> columns;
    // The sum of the counts of the "RowCount" sections.
    long long rowCount = 0;
    bool negativeCount = false;  // a count line below 0
    std::vector<SectionedCell> cells;
};

// Lines of unknown sections, empty lines and lines without their commas are passed over;
// a last line without its line end is read.
Sectioned ParseSectioned(const char* text, size_t len);

// Whether the row count is one the file's own rows can fill: not negative, and at most
// one row for each cell line and one row without cells for each byte of the `bytes`
// the file holds (the writer writes no line for a row without cells). A larger count
// is a corrupted file, whose few bytes would make the reader create millions of rows.
bool CountHolds(const Sectioned& content, size_t bytes);

}  // namespace datasettext
