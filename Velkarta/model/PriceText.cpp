#include "PriceText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

char* FormatPrice2(double value, char* out, size_t size)
{
    WritePrice2(value, out, size);
    return out;
}

size_t WritePrice2(double value, char* out, size_t size)
{
    if (!out || size == 0) return 0;
    const double a = std::fabs(value);
    // Beyond 1e13 the hundredths no longer sit safely inside a double's integers.
    if (!(a < 1e13)) {
        snprintf(out, size, "%.2f", value);
        return strlen(out);
    }
    // a * 100 = r + err exactly; f + d = r exactly.
    const double r = a * 100.0;
    const double err = std::fma(a, 100.0, -r);
    const double f = std::floor(r);
    const double d = r - f;
    bool up;
    if (d != 0.5)
        up = d > 0.5;
    else if (err != 0)
        up = err > 0;
    else
        up = std::fmod(f, 2.0) != 0;
    const long long n = static_cast<long long>(f) + (up ? 1 : 0);
    char text[32];
    char* p = text + sizeof text;
    *--p = '\0';
    *--p = static_cast<char>('0' + n % 10);
    *--p = static_cast<char>('0' + n / 10 % 10);
    *--p = '.';
    long long whole = n / 100;
    do {
        *--p = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole);
    if (std::signbit(value)) *--p = '-';
    const size_t len = static_cast<size_t>(text + sizeof text - 1 - p);
    const size_t copied = len < size ? len : size - 1;
    memcpy(out, p, copied);
    out[copied] = '\0';
    return copied;
}

double ParsePrice2(const char* text)
{
    if (!text || !*text) return 0;
    // "-?d+.dd" with at most 13 whole digits: hundredths as an exact integer, and one
    // correctly rounded division, as strtod would round the decimal text.
    const char* p = text;
    const bool negative = *p == '-';
    if (negative) ++p;
    long long n = 0;
    int digits = 0;
    while (*p >= '0' && *p <= '9' && digits < 14) n = n * 10 + (*p++ - '0'), ++digits;
    if (digits == 0 || digits > 13 || p[0] != '.' || !(p[1] >= '0' && p[1] <= '9') ||
        !(p[2] >= '0' && p[2] <= '9') || p[3] != '\0')
        return atof(text);
    n = n * 100 + (p[1] - '0') * 10 + (p[2] - '0');
    const double v = static_cast<double>(n) / 100.0;
    return negative ? -v : v;
}
