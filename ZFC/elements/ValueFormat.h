// Inside the library only: the checks an element makes before it prints its caption with
// its value format. Window-free (ZFCLogic).
#pragma once

#include <string>

namespace valuefmt {

// True when the whole of `text` reads as a decimal floating-point number; the number
// goes to *v.
bool WholeNumber(const std::string& text, double* v);

// A value format may hold exactly one conversion, and it must take a double: any other
// format would read arguments that are not there.
bool IsDoubleFormat(const char* format);

}  // namespace valuefmt
