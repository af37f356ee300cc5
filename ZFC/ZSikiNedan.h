// The four-operation evaluator at the end of both formula mechanisms: decimal operands,
// '+', '-', '*', '/' and brackets, computed left to right with '*' and '/' first. Every
// intermediate result is written as "%.8f" text and read back, so each step is rounded
// to eight decimals (1/3*3 gives 0.99999999): that rounding is the evaluator's design.
#pragma once

#include <string>

#include "ZfcExport.h"

// The value of a bracket-free expression as "%.8f" text, or "error": an empty operand
// (two operators in a row, an operator at either end), an operand that is no decimal
// number (1..2, 1a), division by zero, a result too large to write. A text without
// operator characters is returned unchanged. A '+' or '-' at the start or right after
// another operator is the sign of the operand that follows (5*-3 is -15, but 2**3 and
// --3 are errors). The text stays valid until this thread calls again.
ZFC_API const char* SikiNedanSisokuEnzan(const char* expr);

// Evaluates the bracket pair that opens at or after `pos` and replaces the text from
// `pos` through its ')' by the value; without a ')' the rest from `pos` becomes "error".
ZFC_API void SikiNedanKakko(std::string& expr, int pos);
