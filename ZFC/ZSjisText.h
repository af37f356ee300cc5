// Shift-JIS text helpers shared by the framework and the programs. A trail byte of a
// double-byte character can equal '\', '|' or other ASCII marks, so every scan for a
// separator walks by character, and every cut keeps whole characters.
#pragma once

#include <cstddef>

#include "ZfcExport.h"

namespace sjis {

// True for a lead byte of code page 932 (the ranges IsDBCSLeadByteEx(932, c) reports;
// written out so the text scanners can test bytes inline).
inline bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
// True for a byte that can follow a lead byte as its trail (0x40-0x7E, 0x80-0xFC): never a
// control character such as CR, LF or the tab, nor a comma or a quote.
inline bool IsTrail(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// Bytes of the character at p: 2 for a lead byte followed by a trail byte, else 1
// (0 at the terminator).
inline size_t CharLen(const char* p)
{
    if (!*p) return 0;
    return IsLead(static_cast<unsigned char>(*p)) && p[1] ? 2 : 1;
}

// The character after the one at p; p itself at the terminator. The step of every walk.
inline const char* Next(const char* p) { return p + CharLen(p); }

// The longest prefix of text[0..len) that is at most max bytes and ends on a
// character boundary.
ZFC_API size_t FitLen(const char* text, size_t len, size_t max);

// Copies src into dst (size bytes including the terminator), cutting at a character
// boundary when it does not fit. Returns the bytes copied. Nothing when size is 0.
ZFC_API size_t Copy(char* dst, size_t size, const char* src);

// Appends src to the text in dst within size bytes, as Copy does.
ZFC_API size_t Append(char* dst, size_t size, const char* src);

// Cuts the text in place to at most max bytes at a character boundary. Returns its
// length afterwards.
ZFC_API size_t Cut(char* text, size_t max);

// The first place where `word` starts on a character of `text` (a match never starts on
// a trail byte); null when there is none. The empty word is found at the start.
ZFC_API const char* Find(const char* text, const char* word);

// The file-name part of a path: what follows its last '\' (found by character, since a
// trail byte can be '\').
ZFC_API const char* NamePart(const char* path);

}  // namespace sjis
