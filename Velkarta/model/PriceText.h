// "%.2f" of a price, as the chart texts show every price and analysis value. Formats
// ordinary values itself (the C library's formatting is slow for the tens of thousands
// of values one load writes) with the same correct rounding, ties to even.
#pragma once

#include <cstddef>

// Writes the text into out (size bytes); returns out.
char* FormatPrice2(double value, char* out, size_t size);
// The same; returns the length of the text written.
size_t WritePrice2(double value, char* out, size_t size);

// The value of a text that FormatPrice2 wrote (the same double strtod gives); any other
// text is read with atof; the empty text is 0.
double ParsePrice2(const char* text);
