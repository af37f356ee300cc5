// Inside the library only: the cell references inside a formula text and how they follow
// the sheet, without a window (ZFCLogic). A reference is column letters then row digits,
// each part optionally anchored by a "$" (B3, $B3, B$3, $B$3, lower case too); a range is
// two references joined by ":".
//
// - When lines are inserted or deleted, a reference follows the cell it points at: it
//   moves only when that cell lies at or beyond the changed lines, anchored or not. A
//   reference into deleted lines cannot follow and becomes an error part ("colmunerror"
//   for its letters, "rowerror" for its digits), which the formula engine computes as
//   "error"; a range loses only the deleted lines and becomes an error only when all of it
//   is deleted.
// - When a formula is copied to another cell, its unanchored parts move by the distance
//   of the copy, so it keeps pointing at the same neighbours; a part that would fall
//   before line 1 or past the sheet's end becomes the error part.
// Replacement happens at the position of each match, so A1 inside AA1 is never touched.
#pragma once

#include <string>
#include <vector>

namespace sheet {

// The extent of a sheet: columns A to ZZ, rows 1 to 65,536.
constexpr int kMaxColumn = 702;
constexpr int kMaxRow = 65536;

enum class Axis { Column, Row };

// The letters of column n (1 = A, 27 = AA, 702 = ZZ); empty outside 1..702.
std::string ColumnLetters(int n);
// The number of column letters (either case); 0 for anything that is not 1 or 2 letters.
int ColumnNumber(const std::string& letters);

// One reference found in a formula text.
struct FormulaRef {
    size_t pos = 0;  // byte offset of its first character
    size_t len = 0;
    bool columnAnchored = false;
    bool rowAnchored = false;
    int column = 0;  // 0 when the letters name no column
    int row = 0;
    // Set on the two ends of a range (A1:C3): the other end's index in the list.
    int rangeWith = -1;
};

// The references of a formula, left to right.
std::vector<FormulaRef> FindReferences(const std::string& formula);

// The text after `n` lines were inserted before line `at` (n > 0) or lines at..at+n-1
// were deleted (n < 0, -n lines) along `axis`.
std::string ShiftForLines(const std::string& formula, Axis axis, int at, int n);

// The text of a formula copied `columns` columns and `rows` rows away.
std::string ShiftForCopy(const std::string& formula, int columns, int rows);

// The referenced cells of a formula in cell (row, column) as offsets: referenced column
// minus own column, referenced row minus own row, in the order of the text; a reference
// that names no cell (an error part, three letters) has none.
struct RefOffset {
    int rows = 0;
    int columns = 0;
};
std::vector<RefOffset> ReferenceOffsets(const std::string& formula, int row, int column);

// A text that is a formula: "=" and something after it.
bool IsFormulaText(const std::string& text);

}  // namespace sheet
