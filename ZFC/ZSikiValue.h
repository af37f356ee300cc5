// The cell formula engine. A formula is a caption beginning with "=": numbers, cell
// references (B3, $B$3, lower case too), ranges (A1:C3), the four operators, brackets
// and the functions SUM, MAX, MIN, AVERAGE and COUNT (upper or lower case). References
// are replaced by the referenced cells' values, formula cells evaluated in turn; what
// remains is computed as arithmetic, a sign before any operand, bracket or call included
// (-(0-5) is 5). Every failure, a text that is no well-formed formula, a reference to the
// cell itself or around a cycle of cells, a reference to no cell, a range beyond the
// sheet (65,536 rows, columns to ZZ) and a value longer than its buffer give "error".
// A formula is read in one pass, and a cell referred to along many paths is computed
// once per evaluation. A range over a table that lists what it holds (a sheet:
// SuusikiElm::ListSuusikiCells) visits only those cells, so its cost is what the sheet
// holds there, not the number of its places. The functions fold their arguments as they
// come and keep no value of a cell. One evaluation, the cells it refers to included, has
// a budget of 1,000,000 steps (a place a range visits, a cell a reference names, a step of
// the table's listing): past it the value is "error", however many ranges or cells took it.
// The helpers below that walk every place of a range have the same bound.
#pragma once

#include <cstddef>
#include <string>

#include "SuusikiElm.h"
#include "ZfcExport.h"

class ZStringList;

// The value of `formula` ("=" included) in `cell` into out (size bytes; "error" when the
// value does not fit).
ZFC_API void GetSikiValue(const char* formula, SuusikiElm* cell, char* out, size_t size);
// The same into a 1024-byte buffer.
ZFC_API void GetSikiValue(const char* formula, SuusikiElm* cell, char* out);

// Replace the call whose name starts at `pos` by its "%.8f" value, or the text from
// `pos` on by "error".
ZFC_API void SikiMax(std::string& text, int pos, SuusikiElm* cell);
ZFC_API void SikiMin(std::string& text, int pos, SuusikiElm* cell);
ZFC_API void SikiAverage(std::string& text, int pos, SuusikiElm* cell);
ZFC_API void SikiSum(std::string& text, int pos, SuusikiElm* cell);
ZFC_API void SikiCount(std::string& text, int pos, SuusikiElm* cell);

// Fold one argument into a running extreme: 1, or 0 when the argument fails.
ZFC_API int SetMaxValue(const char* arg, double* max, SuusikiElm* cell);
ZFC_API int SetMinValue(const char* arg, double* min, int* first, SuusikiElm* cell);
// Append an argument's value texts to `values` (empty cells count as 0): 1, or 0 with
// nothing appended when it fails or its ranges hold more places than the budget.
ZFC_API int SetSumValue(const char* arg, ZStringList* values, SuusikiElm* cell);
// As SetSumValue, but empty cells are passed over.
ZFC_API int SetAverageValue(const char* arg, ZStringList* values, SuusikiElm* cell);
ZFC_API int SetCountValue(const char* arg, ZStringList* values, SuusikiElm* cell);

// Appends the value of one referenced cell to out (which holds 1024 bytes), or "error"
// when it does not fit.
ZFC_API void SetCellValue(const char* reference, char* out, SuusikiElm* cell);
// The pieces of a formula (after its "="), references replaced by their values.
ZFC_API void ConvertCellToStringlist(const char* formula, ZStringList* pieces, SuusikiElm* cell);
// A1:B2 -> A1 "," A2 "," B1 "," B2 (columns outer, rows inner, either corner first);
// nothing for a range that reaches beyond the sheet or holds more places than the budget.
ZFC_API void ConvertRangeToKanma(const char* range, ZStringList* cells);
// $b$07 -> column "B", row "7"; both empty for a text that is no reference. The
// outputs hold at least as many bytes as the reference.
ZFC_API void ConvertCellToRowColumn(const char* reference, char* row, char* column);
