// Excel's values to the sheet's and back.
#include "sheet/ExcelMaps.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "ZSjisText.h"

namespace excelmap {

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
    if (lineStyle == kNone) return e;
    e.sen = '1';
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
    for (++p; *p == '0' && (most < 0 || n < most); ++p) ++n;
    return n;
}

std::string ValueText(double value)
{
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
    case 1: b.weight = pattern == "点線1" ? kHairline : kThin; break;
    case 2: b.weight = kMedium; break;
    case 3: b.weight = kThick; break;
    default: b.weight = kThin; break;
    }
    return b;
}

double ColumnWidthToExcel(int pixels) { return pixels * 0.1188; }
double RowHeightToExcel(int pixels) { return pixels * 0.75; }

bool ReadsAsFormula(const std::string& text)
{
    if (text.empty()) return false;
    char c = text[0];
    if (c == '=' || c == '+' || c == '@') return true;
    if (c != '-') return false;
    size_t i = 1;
    if (i < text.size() && text[i] == '.') ++i;
    return !(i < text.size() && text[i] >= '0' && text[i] <= '9');
}

std::string TextForExcel(const std::string& text, bool formula)
{
    if (formula || !ReadsAsFormula(text)) return text;
    return "'" + text;
}

}  // namespace excelmap
