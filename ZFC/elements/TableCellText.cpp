/*
 * Turns a cell's formula result or caption into the text the cell shows, in two steps. The two
 * Source functions pick the plain text and cut it to a number of decimal places only when it
 * qualifies as a number. DisplayText then rewrites that text in the thousands, currency or date
 * form and decides on red. Nothing is kept between calls: conversions write into a zero-filled
 * buffer sized from the text at hand.
 */
#include "elements/TableCellText.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ZDateText.h"
#include "ZNumberText.h"

namespace tablecell {

namespace {
// The converters write texts a little longer than their input (separators, sign, yen
// sign, a carried digit) or a short date; the buffer is sized from the input, so no
// typed number is too long for it.
std::string Convert(const std::string& in, void (*fn)(const char*, char*))
{
    std::vector<char> out(in.size() * 2 + 256, '\0');
    fn(in.c_str(), out.data());
    return out.data();
}

std::string Convert(const std::string& in, void (*fn)(const char*, char*, size_t))
{
    std::vector<char> out(in.size() * 2 + 256, '\0');
    fn(in.c_str(), out.data(), out.size());
    return out.data();
}

std::string CutPlaces(const std::string& number, int places)
{
    if (places < 0)
        return number;
    std::vector<char> out(number.size() + 16, '\0');
    ConvertSuujiSyosuten(out.data(), out.size(), number.c_str(), places);
    return out.data();
}

bool DigitsAndPoints(const std::string& s)
{
    // Without this test an empty text would pass the loop and count as a number.
    if (s.empty())
        return false;
    for (char ch : s)
        if (!((ch >= '0' && ch <= '9') || ch == '.'))
            return false;
    return true;
}
}  // namespace

std::string SourceFromFormula(const std::string& result, int places)
{
    if (result.find("error") != std::string::npos || !DigitsAndPoints(result))
        return result;
    return CutPlaces(result, places);
}

std::string SourceFromCaption(const std::string& caption, int places)
{
    if (!isSuujiMinus(caption.c_str()))
        return caption;
    char* end = nullptr;
    double v = std::strtod(caption.c_str(), &end);
    // The number has to reach the end of the caption; where strtod stops early, the caption is
    // shown as typed.
    if (end == caption.c_str() || *end != '\0')
        return caption;
    if (places < 0)
        return caption;
    // The first call only measures: 1.5 prints as "1.50000000", 10 characters, so the buffer gets
    // 11 bytes with the terminator.
    int n = std::snprintf(nullptr, 0, "%.8f", v);
    std::vector<char> printed(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(printed.data(), printed.size(), "%.8f", v);
    return CutPlaces(printed.data(), places);
}

Display DisplayText(const std::string& source, const DisplayForm& form)
{
    Display d;
    if (form.kanma) {
        d.text = Convert(source, static_cast<void (*)(const char*, char*, size_t)>(ConvertStrKanma));
        if (d.text.rfind("-", 0) == 0)
            d.red = true;
    }
    if (form.yen) {
        d.text = Convert(source, static_cast<void (*)(const char*, char*, size_t)>(ConvertStrYen));
        // Here the minus is looked for in the second byte, behind the leading one; the size test
        // comes first so that the index exists.
        if (d.text.size() > 1 && d.text[1] == '-')
            d.red = true;
    }
    if (form.dateForm == 1)
        d.text = Convert(source, ConvertHidukeSeireki);
    else if (form.dateForm == 2)
        d.text = Convert(source, ConvertHidukeNengou);
    // With no form set, or when a converter wrote nothing, the source itself is shown.
    if (d.text.empty())
        d.text = source;
    return d;
}

}  // namespace tablecell
