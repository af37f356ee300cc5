/*
 * Cuts, joins and searches Shift-JIS text without splitting a two-byte character. FitLen finds the
 * longest prefix of whole characters, Copy and Cut end the text there, and Append runs Copy on the
 * room that is left. Find and NamePart step by character, so a trail byte is never taken for the
 * start of a match or for a backslash.
 */
#include "ZSjisText.h"

#include <cstring>

namespace sjis {

size_t FitLen(const char* text, size_t len, size_t max)
{
    if (len <= max) return len;
    size_t i = 0;
    while (i < max) {
        size_t n = (IsLead(static_cast<unsigned char>(text[i])) && i + 1 < len) ? 2 : 1;
        // With two double-byte characters and max 3, i stops at 2, because 2 + 2 passes 3.
        if (i + n > max) break;
        i += n;
    }
    return i;
}

size_t Copy(char* dst, size_t size, const char* src)
{
    if (!dst || size == 0) return 0;
    if (!src) {
        dst[0] = '\0';
        return 0;
    }
    size_t n = FitLen(src, std::strlen(src), size - 1);
    std::memmove(dst, src, n);
    dst[n] = '\0';
    return n;
}

size_t Append(char* dst, size_t size, const char* src)
{
    if (!dst || size == 0) return 0;
    size_t have = strnlen(dst, size);
    // No terminator within size means there is no room to append, so dst stays untouched.
    if (have >= size) return 0;
    return Copy(dst + have, size - have, src);
}

size_t Cut(char* text, size_t max)
{
    if (!text) return 0;
    size_t len = std::strlen(text);
    if (len <= max) return len;
    size_t n = FitLen(text, len, max);
    text[n] = '\0';
    return n;
}

const char* Find(const char* text, const char* word)
{
    if (!text || !word) return nullptr;
    const size_t len = std::strlen(word);
    for (const char* p = text;; p = Next(p)) {
        if (std::strncmp(p, word, len) == 0) return p;
        if (!*p) return nullptr;
    }
}

const char* NamePart(const char* path)
{
    const char* name = path;
    for (const char* p = path; *p; p = Next(p))
        if (*p == '\\') name = p + 1;
    return name;
}

}  // namespace sjis
