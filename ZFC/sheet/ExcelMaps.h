// Inside the library only: how Excel's values map to the sheet's and back, without a
// window or a running Excel (ZFCLogic). Alignments, borders, number formats, margins,
// widths and heights, colours, and the texts that Excel would read as formulas.
#pragma once

#include <windows.h>

#include <string>

namespace excelmap {

// Excel's constants that the mapping uses.
enum : long {
    kGeneral = 1,
    kLeft = -4131,
    kCenter = -4108,
    kRight = -4152,
    kTop = -4160,
    kBottom = -4107,
    kContinuous = 1,
    kDash = -4115,
    kDashDot = 4,
    kNone = -4142,
    kHairline = 1,
    kThin = 2,
    kMedium = -4138,
    kThick = 4,
    kEdgeLeft = 7,
    kEdgeTop = 8,
    kEdgeBottom = 9,
    kEdgeRight = 10,
};

// ---- Excel to sheet ----

// hichi: general 0, centre 1, left 0 (an explicitly left-aligned cell stays left), any
// other value 2. vichi: bottom 8, centre 4, any other value 0.
int HichiFromExcel(long alignment);
int VichiFromExcel(long alignment);

// One border side as the sheet stores it.
struct Edge {
    std::string sen = "0";
    int penStyle = 0;
    int penWidth = 1;
    std::string pencr = "0,0,0";
    std::string pattern = "実線";
};
// The no-line values are Edge{}.
Edge EdgeFromExcel(long lineStyle, long weight, long colour);

// The decimals of a cell: yen_bl, kanma_bl, kanmaichi.
struct Decimals {
    std::string yen = "0";
    std::string kanma = "0";
    int places = 0;
};
// From the number format and, for a formula cell, its value. The yen sign is the code
// page's backslash, found character by character (never a trail byte).
Decimals DecimalsOf(const std::string& format, bool formula, double value);
// The "%.8f" text of a value without trailing zeros (never its first character), of any
// size.
std::string ValueText(double value);
// True when the number format has the yen sign.
bool HasYen(const std::string& format);
// Decimal places of a format: the "0"s right after its first "." (-1: no "."), at most
// `most` when most >= 0.
int FormatPlaces(const std::string& format, int most = -1);

// "%d,%d,%d" of the red, green and blue of an Excel colour (read as a number, truncated
// to 32 bits).
std::string ColourText(double colour);
// The page setup items.
std::string PaperFromExcel(long size);
std::string OrientationFromExcel(long orientation);
// Tenths of a millimetre of a margin in points, as single precision gives them:
// 50.4 points (0.7 inch) -> 178, 54 points (0.75 inch) -> 191, 36 -> 127.
int MarginFromPoints(double points);
// Pixels of a width or height in points at `dpi`, truncated.
int PixelsFromPoints(double points, int dpi);

// ---- sheet to Excel ----

// 0 when the sheet value has no Excel value (nothing is written then).
long HAlignToExcel(int hichi);
long VAlignToExcel(int vichi);
struct Border {
    long lineStyle = kNone;
    long weight = kThin;
};
Border BorderToExcel(const std::string& sen, int penWidth, const std::string& pattern);
double ColumnWidthToExcel(int pixels);  // x 0.1188
double RowHeightToExcel(int pixels);    // x 0.75

// A text that Excel would take as a formula: it begins with "=", "+" or "@", or with "-"
// and is not a plain number as a whole (digits, thousands commas, one point).
bool ReadsAsFormula(const std::string& text);
// A formula in the sheet's own language, which is all that Excel may get as one: "=" and
// then numbers, cells and ranges of the sheet, + - * /, brackets, and the calls MAX, MIN,
// SUM, AVERAGE and COUNT with their commas. A cell text comes from anywhere (typed,
// pasted, imported); anything else in it, another function, a link or a program
// (=cmd|...), stays text.
bool IsSheetFormula(const std::string& text);
// What goes into a cell's Formula: a formula of the sheet as it is, any other text that
// would read as one behind an apostrophe, which Excel keeps as text.
std::string TextForExcel(const std::string& text, bool formula);

}  // namespace excelmap
