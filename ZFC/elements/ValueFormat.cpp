/*
 * Tests whether a text is wholly a number, and whether a printf format holds exactly one
 * conversion, for a double, by walking its flags, width and precision.
 */
#include "elements/ValueFormat.h"

#include <cstdlib>
#include <cstring>

namespace valuefmt {

bool WholeNumber(const std::string& s, double* v)
{
    if (s.empty()) return false;
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    if (*end) return false;
    *v = d;
    return true;
}

bool IsDoubleFormat(const char* f)
{
    int conversions = 0;
    for (const char* p = f; *p; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        while (*p && std::strchr("-+ #0", *p)) ++p;
        while (*p >= '0' && *p <= '9') ++p;
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9') ++p;
        }
        // A '*' width or a length letter also ends here: "%*f" and "%lf" are refused.
        if (!*p || !std::strchr("fFeEgGaA", *p)) return false;
        ++conversions;
    }
    return conversions == 1;
}

}  // namespace valuefmt
