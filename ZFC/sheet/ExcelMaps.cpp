// Excel's values to the sheet's and back.
#include "sheet/ExcelMaps.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ZSjisText.h"
#include "sheet/FormulaShift.h"

namespace excelmap {

// Translates single values between Excel's numbering and the sheet's codes and texts, keeping no
// state between calls. The first half reads Excel: alignments, border sides, number formats, page
// setup and sizes. The second half writes to Excel and ends in the gate for cell texts:
// TextForExcel passes a formula unchanged only if IsSheetFormula accepts all of it, and otherwise
// quotes whatever ReadsAsFormula picks out. The mapping drops detail, so a value can change on a
// round trip: general alignment is read as 0 and written back as left.
int HichiFromExcel(long a)
{
    a = static_cast<short>(a);  // the low 16 bits, as the alignment arrives
    if (a == kGeneral || a == kLeft) return 0;
    return a == kCenter ? 1 : 2;
}

int VichiFromExcel(long a)
{
    if (a == kBottom) return 8;
    return a == kCenter ? 4 : 0;
}

std::string ColourText(double colour)
{
    // The range test comes first because converting a NaN or an out-of-range double to an integer
    // is undefined; those become black. The step through long long lets colours above the signed
    // 32-bit range keep their low bits. Red is the lowest byte, so 65280 gives "0,255,0".
    long c = std::isfinite(colour) && colour >= -2147483648.0 && colour <= 4294967295.0
                 ? static_cast<long>(static_cast<long long>(colour))
                 : 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d,%d,%d", static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
    return buf;
}

Edge EdgeFromExcel(long lineStyle, long weight, long colour)
{
    Edge e;
    e.penWidth = weight == kMedium ? 2 : weight == kThick ? 3 : 1;
    e.pencr = ColourText(colour);
    // A side without a line keeps sen "0", but its width and colour are already filled in.
    if (lineStyle == kNone) return e;
    e.sen = '1';
    // Hairline is a weight in Excel, not a line style, so it is tested together with the
    // continuous style. Styles not named here stay visible with the default pattern.
    if (lineStyle == kContinuous && weight == kHairline) {
        e.pattern = "点線1";
        e.penStyle = 7;
    } else if (lineStyle == kDash) {
        e.pattern = "点線3";
        e.penStyle = 7;
    } else if (lineStyle == kDashDot) {
        e.pattern = "破線1";
        e.penStyle = 7;
    }
    return e;
}

bool HasYen(const std::string& format)
{
    for (const char* p = format.c_str(); *p; p = sjis::Next(p))
        if (*p == '\\') return true;
    return false;
}

int FormatPlaces(const std::string& format, int most)
{
    const char* p = format.c_str();
    for (; *p && *p != '.'; p = sjis::Next(p)) {
    }
    if (!*p) return -1;
    int n = 0;
    // Stepping by bytes is enough here, since the run ends at the first byte that is not "0".
    // "#,##0.00" gives 2, "0.0#" gives 1 and "0." gives 0.
    for (++p; *p == '0' && (most < 0 || n < most); ++p) ++n;
    return n;
}

std::string ValueText(double value)
{
    // The first call only measures: a large double in "%.8f" can run to over 300 characters, so no
    // fixed buffer is assumed. The decimal point stops the trimming, so 100 becomes "100." and
    // keeps its own zeros.
    int n = std::snprintf(nullptr, 0, "%.8f", value);
    if (n <= 0) return "0";
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::snprintf(buf.data(), buf.size(), "%.8f", value);
    std::string t(buf.data());
    while (t.size() > 1 && t.back() == '0') t.pop_back();
    return t;
}

Decimals DecimalsOf(const std::string& format, bool formula, double value)
{
    Decimals d;
    // The yen sign wins over everything else and leaves kanma "0" and places 0.
    if (HasYen(format)) {
        d.yen = '1';
        return d;
    }
    if (formula) {
        if (value == 0 || !std::isfinite(value)) return d;
        std::string t = ValueText(value);
        size_t dot = t.find('.');
        if (dot != std::string::npos) {
            d.kanma = '1';
            // Counts the characters after the point: 2.5 gives "2.5" and 1 place, 3 gives "3." and
            // 0 places with kanma still '1'.
            d.places = static_cast<int>(t.size() - dot - 1);
        }
        return d;
    }
    if (format == "G/標準") return d;
    int places = FormatPlaces(format);
    if (places >= 0) {
        d.kanma = '1';
        d.places = places;
    }
    return d;
}

std::string PaperFromExcel(long size)
{
    switch (size) {
    case 8: return "A3";
    case 13: return "B5";
    case 12: return "B4";
    default: return "A4";
    }
}

std::string OrientationFromExcel(long orientation)
{
    return orientation == 2 ? "横" : orientation == 1 ? "縦" : "";
}

int MarginFromPoints(double points)
{
    const float inch = 25.4f;  // millimetres per inch, in single precision as the screen metrics hold it
    // The store into a float matters. For 54 points the double product is just under 190.5, and
    // rounding it to single precision gives 190.5 exactly, which then becomes 191 rather than 190.
    float tenths = static_cast<float>(inch * points / 72 * 10);
    return static_cast<int>(tenths + 0.5);
}

int PixelsFromPoints(double points, int dpi) { return static_cast<int>(points / 72 * dpi); }

long HAlignToExcel(int hichi)
{
    switch (hichi) {
    case 0: return kLeft;
    case 1: return kCenter;
    case 2: return kRight;
    default: return 0;
    }
}

long VAlignToExcel(int vichi)
{
    switch (vichi) {
    case 0: return kTop;
    case 4: return kCenter;
    case 8: return kBottom;
    default: return 0;
    }
}

Border BorderToExcel(const std::string& sen, int penWidth, const std::string& pattern)
{
    Border b;
    if (sen == "0") {
        b.lineStyle = kNone;
    } else if (pattern == "点線3") {
        b.lineStyle = kDash;
    } else if (pattern == "破線1") {
        b.lineStyle = kDashDot;
    } else {
        b.lineStyle = kContinuous;
    }
    switch (penWidth) {
    // Mirrors EdgeFromExcel: pattern 点線1 is written as a continuous line of hairline weight, but
    // only at width 1.
    case 1: b.weight = pattern == "点線1" ? kHairline : kThin; break;
    case 2: b.weight = kMedium; break;
    case 3: b.weight = kThick; break;
    default: b.weight = kThin; break;
    }
    return b;
}

double ColumnWidthToExcel(int pixels) { return pixels * 0.1188; }
double RowHeightToExcel(int pixels) { return pixels * 0.75; }

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Digits with at most one point (and thousands commas when `commas`), one digit at least.
bool IsDecimal(const std::string& s, size_t from, bool commas)
{
    bool digit = false, point = false;
    for (size_t i = from; i < s.size(); ++i) {
        const char c = s[i];
        if (IsDigit(c)) digit = true;
        else if (c == '.' && !point) point = true;
        else if (!(commas && c == ',')) return false;
    }
    return digit;
}

// A cell of the sheet: column letters A to ZZ and a row 1 to 65,536, each may be anchored.
bool IsCell(const std::string& s)
{
    size_t i = s.size() > 0 && s[0] == '$' ? 1 : 0;
    const size_t letters = i;
    while (i < s.size() && IsLetter(s[i])) ++i;
    const int column = sheet::ColumnNumber(s.substr(letters, i - letters));
    if (i < s.size() && s[i] == '$') ++i;
    const size_t digits = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    // The limit of five digits keeps atoi within int before the row is checked. ColumnNumber gives
    // 0 for no letters or more than two, so "ABC1" fails here.
    if (i != s.size() || column < 1 || i == digits || i - digits > 5) return false;
    const int row = std::atoi(s.c_str() + digits);
    return row >= 1 && row <= sheet::kMaxRow;
}

bool IsCellOrRange(const std::string& s)
{
    const size_t colon = s.find(':');
    if (colon == std::string::npos) return IsCell(s);
    return IsCell(s.substr(0, colon)) && IsCell(s.substr(colon + 1));
}

bool IsFunctionName(const std::string& s)
{
    static const char* const names[] = {"MAX", "MIN", "SUM", "AVERAGE", "COUNT",
                                        "max", "min", "sum", "average", "count"};
    for (const char* n : names)
        if (s == n) return true;
    return false;
}
}  // namespace

bool IsSheetFormula(const std::string& text)
{
    if (text.size() < 2 || text[0] != '=') return false;
    std::vector<bool> calls;  // each open bracket: whether it opens a function's arguments
    std::string piece;
    // Runs one step past the end, so that the closing '\0' checks the last piece as an operator
    // would. In "=SUM(A1:B2,3)" the pieces are SUM at the bracket, A1:B2 at the comma and 3 at the
    // closing bracket.
    for (size_t i = 1; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : '\0';
        // The '\0' test must come first, because strchr also finds the terminator of its string.
        if (c != '\0' && !std::strchr("()*+,-/", c)) {
            piece += c;
            continue;
        }
        if (c == '(') {
            if (!piece.empty() && !IsFunctionName(piece)) return false;
            calls.push_back(!piece.empty());
        } else if (!piece.empty() && !IsDecimal(piece, 0, false) && !IsCellOrRange(piece)) {
            return false;
        }
        piece.clear();
        if (c == ')') {
            if (calls.empty()) return false;
            // The comma check below looks only at the innermost bracket, so "=SUM((1,2))" is
            // refused.
            calls.pop_back();
        } else if (c == ',' && (calls.empty() || !calls.back())) {
            return false;
        }
    }
    return calls.empty();
}

bool ReadsAsFormula(const std::string& text)
{
    if (text.empty()) return false;
    const char c = text[0];
    if (c == '=' || c == '+' || c == '@') return true;
    // A minus begins a formula unless the whole text is a plain number.
    return c == '-' && !IsDecimal(text, 1, true);
}

std::string TextForExcel(const std::string& text, bool formula)
{
    // The formula flag alone is not enough: a text that fails the grammar goes on to the
    // apostrophe test. With the flag off, "=A1" becomes "'=A1" while "-1,234.5" stays as it is.
    if (formula && IsSheetFormula(text)) return text;
    if (!ReadsAsFormula(text)) return text;
    return "'" + text;
}

}  // namespace excelmap
