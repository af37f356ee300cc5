// Bounded copies of Shift-JIS text into the fixed fields of the chart model: a text
// that does not fit is cut at a character boundary, never inside a double-byte
// character.
#pragma once

#include <cstddef>

// Bytes of the character at p: 2 for a lead byte with its trail byte, else 1; 0 at the
// terminator.
size_t SjisCharLen(const char* p);

// Copies src into dst (size bytes including the terminator). Returns the bytes copied.
size_t SjisCopy(char* dst, size_t size, const char* src);

// Bytes of the longest prefix of text that fits into max bytes on a character boundary.
size_t SjisFitLen(const char* text, size_t max);

// Finds `word` in `text` at a character boundary (a match never starts on a trail
// byte); null when there is none. The empty word is found at the start.
const char* SjisFind(const char* text, const char* word);
