// Number texts, colour texts and spreadsheet column letters. Results are written as
// zero-terminated texts into caller buffers. The number formatters write at most 256
// bytes, terminator included, or as many as the size their sized forms are given: a
// number whose result does not fit becomes "error" (cut short it would be another
// number), a text that is no number is cut on a character boundary.
#pragma once

#include <windows.h>

#include <cstddef>

#include "ZfcExport.h"

// Character-class tests: 1 when every character belongs to the class, else 0 (also
// for an empty text).
ZFC_API int isSuuji(const char* text);            // digits and '.'
ZFC_API int isSuujiMinus(const char* text);       // digits, one '.', a leading '-'
ZFC_API int isNumeric(const char* text);          // '$', digits, ASCII letters
ZFC_API int isNumericTooRange(const char* text);  // as isNumeric, and ':'
ZFC_API int isEnzan(const char* text);            // digits, '.', '*', '+', '-', '/'
ZFC_API int isEnzanKakko(const char* text);       // as isEnzan, and brackets
ZFC_API int isSisokuFukumanai(const char* text);  // none of '*', '+', '-', '/'
// 0..9 for a digit, -1 otherwise.
ZFC_API int GetIntSuuji(char c);

// 1234567 -> 1,234,567.
ZFC_API void SetCanma(const char* digits, char* out);
ZFC_API void SetCanma(const char* digits, char* out, size_t size);
// Thousands separators for a decimal number text; other texts are copied unchanged.
// A value between -1 and 1 keeps the zero before its point (0.5, -0.5).
ZFC_API void ConvertStrKanma(const char* text, char* out);
ZFC_API void ConvertStrKanma(const char* text, char* out, size_t size);
// The currency form: '\' (the yen sign), the sign, separators, fraction (\0.5,
// \-0.5, \1,234); "" for a text that is no decimal number.
ZFC_API void ConvertStrYen(const char* text, char* out);
ZFC_API void ConvertStrYen(const char* text, char* out, size_t size);
// Trailing fraction zeros removed (and the point when nothing is left after it); a
// number written without a digit before its point gets one (.50 -> 0.5, .0 -> 0).
ZFC_API void CutZero(const char* text, char* out);
ZFC_API void CutZero(const char* text, char* out, size_t size);
// Rounds half up to `decimals` fraction digits (0..7), a zero put before a bare point
// (.083 -> 0.08, or 0 for no decimals); other values copy the text.
ZFC_API void ConvertSuujiSyosuten(char* out, const char* text, int decimals);
ZFC_API void ConvertSuujiSyosuten(char* out, size_t size, const char* text, int decimals);

// "%d,%d,%d" of red, green and blue.
ZFC_API void ConvertCRtoTCHAR(unsigned long colour, char* out);
// "r,g,b" or a packed digit text to a COLORREF.
ZFC_API COLORREF ConvertTCHARtoCR(const char* text);

// 'A'..'Z' -> 1..26, else 0.
ZFC_API int GetCountToAlphabet(char c);
// Column letters (any case) -> 1..702; 0 for anything else (B9, "B ", ABC).
ZFC_API int GetCountToColumnAlphabet(const char* letters);
// 1..26 -> "A".."Z"; `out` untouched otherwise.
ZFC_API void GetAlphabetToCount(int n, char* out);
// 1..702 -> "A".."ZZ"; `out` untouched otherwise.
ZFC_API void GetColumnAlphabetToCount(int n, char* out);
ZFC_API void GetAlphabetToCountKomoji(int n, char* out);
ZFC_API void GetColumnAlphabetToCountKomoji(int n, char* out);
