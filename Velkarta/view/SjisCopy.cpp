/*
 * Steps through Shift-JIS text one whole character at a time with SjisCharLen, on which cutting,
 * copying and searching all rest.
 */
#include "SjisCopy.h"

#include <windows.h>

#include <cstring>

size_t SjisCharLen(const char* p)
{
    if (!*p) return 0;
    if (static_cast<unsigned char>(*p) < 0x80) return 1;  // never a lead byte
    // A lead byte right before the terminator counts as 1, so a walk never steps over the end.
    return IsDBCSLeadByteEx(932, static_cast<BYTE>(*p)) && p[1] ? 2 : 1;
}

size_t SjisFitLen(const char* text, size_t max)
{
    size_t n = 0;
    // With max 3, two double-byte characters give 2.
    for (size_t c; (c = SjisCharLen(text + n)) != 0 && n + c <= max;) n += c;
    return n;
}

size_t SjisCopy(char* dst, size_t size, const char* src)
{
    if (!dst || size == 0) return 0;
    size_t n = src ? SjisFitLen(src, size - 1) : 0;
    if (n) memcpy(dst, src, n);
    dst[n] = '\0';
    return n;
}

const char* SjisFind(const char* text, const char* word)
{
    if (!text || !word) return nullptr;
    const size_t len = strlen(word);
    for (const char* p = text;; p += SjisCharLen(p)) {
        if (strncmp(p, word, len) == 0) return p;
        if (!*p) return nullptr;
    }
}
