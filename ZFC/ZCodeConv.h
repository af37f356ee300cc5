// Conversions between Shift-JIS (the thread's or system's ANSI code page, 932 on the
// suite's systems), UTF-8 and UTF-16. Everything goes through UTF-16 with the Windows
// conversion functions; characters the target cannot hold become its replacement.
#pragma once

#include <cstddef>
#include <string>

#include "ZfcExport.h"

// Size-checked forms: `out` holds `size` bytes. They return 1 when the whole text,
// terminator included, was converted into `out`; otherwise 0 with `out` empty (also
// for a null input). Nothing is written when `out` is null or `size` is 0.
ZFC_API int ConvUTFtoSJIS(const char* utf8, char* out, size_t size);
ZFC_API int ConvSJIStoUTF(const char* ansi, char* out, size_t size);
// `wide` points to zero-terminated UTF-16 text.
ZFC_API int ConvUTF16toSJIS(const char* wide, char* out, size_t size);

// The unsized forms: the caller guarantees that `out` holds the result. New code uses
// the size-checked forms above.
ZFC_API void ConvUTFtoSJIS(char* utf8, char* out);
ZFC_API void ConvSJIStoUTF(char* ansi, char* out);
ZFC_API void ConvUTF16toSJIS(char* wide, char* out);

// UTF-8 text to UTF-16 (no terminator inside the string).
ZFC_API std::wstring StringToTChar(const std::string& utf8);
// A new[]-allocated UTF-16 copy (caller delete[]s it); null on failure or null input.
ZFC_API wchar_t* AnsiToWideDup(const char* ansi);
// True when the whole text fits into `out` (size bytes) and was converted; `out` is
// emptied first.
ZFC_API bool WideToAnsiCopy(const wchar_t* wide, char* out, size_t size);

// UTF-8 to Shift-JIS without replacement characters, for names that must stay exact
// (server file names): the characters that other Japanese encodings' mappings give in
// place of a Windows code page 932 character (wave dash U+301C, minus sign U+2212,
// double vertical line, em dash, cent, pound, not and broken-bar signs) are written as
// that code page 932 twin (～ － ∥ ― ￠ ￡ ￢ ￤). 1 when the whole text was held;
// 0 with `out` empty when a character has no Shift-JIS form or the result does not fit.
ZFC_API int ConvUTFtoSJISStrict(const char* utf8, char* out, size_t size);
