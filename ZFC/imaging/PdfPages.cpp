// Window-free picture arithmetic: the PDF page count and the rounding conversion.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ZImageFiles.h"

namespace {

bool Kept(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
           c == '<' || c == '>' || c == '(' || c == ')' || c == ' ' || c == '%';
}

}  // namespace

// A PDF page tree carries a /Count at each level and its root holds the total, so the largest
// value wins: 4, 6 and 10 give 10. The result is 0 when no count is found.
int PdfPageCountOf(const char* bytes, size_t size)
{
    std::string text(bytes, size);
    // Line breaks and NUL bytes turn into blanks, so a number on the line after "/Count" is still
    // read.
    for (char& c : text) {
        if (!Kept(static_cast<unsigned char>(c))) c = ' ';
    }
    int best = 0;
    size_t at = text.find("/Count");
    while (at != std::string::npos) {
        const size_t from = at + 6;
        const size_t slash = text.find('/', from);
        std::string number = text.substr(
            from, std::min<size_t>(79, (slash == std::string::npos ? text.size() : slash) - from));
        size_t i = number.find_first_not_of(' ');
        long n = 0;
        // The limit on n is tested before each digit, so the largest possible value is 2147483639,
        // which still fits an int and a 32-bit long.
        for (; i < number.size() && number[i] >= '0' && number[i] <= '9' && n < INT_MAX / 10; ++i) {
            n = n * 10 + (number[i] - '0');
        }
        if (n > best) best = static_cast<int>(n);
        if (slash == std::string::npos) break;
        // The search resumes on the slash itself, since that slash may begin the next "/Count".
        at = text.find("/Count", slash);
    }
    return best;
}

int GetPDFPageCount(char* path)
{
    FILE* f = path ? fopen(path, "rb") : nullptr;
    // A file that cannot be opened gives 0, the same answer as a file without a count.
    if (!f) return 0;
    std::string bytes;
    char chunk[65536];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.append(chunk, got);
    fclose(f);
    return PdfPageCountOf(bytes.data(), bytes.size());
}

int DoubleToIntRoundClamped(double x)
{
    // NaN fails every comparison below and has no defined conversion to int, so it is settled
    // first.
    if (std::isnan(x)) return INT_MIN;
    if (x >= 2147483647.0) return INT_MAX;
    if (x <= -2147483648.0) return INT_MIN;
    const double r = std::round(x);  // halves away from zero
    // Rounding can reach the limit after the first tests have passed: 2147483646.5 becomes
    // 2147483647.
    if (r >= 2147483647.0) return INT_MAX;
    if (r <= -2147483648.0) return INT_MIN;
    return static_cast<int>(r);
}
