/*
 * Tests whether a path ends in one of several endings, ignoring ASCII case. The bytes of the tail
 * are compared first, then a walk from the start confirms that the match begins on a character.
 */
#include "files/DropFilter.h"

#include <cstring>

#include "ZSjisText.h"

namespace dropfilter {

namespace {
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameAscii(const char* a, const char* b, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Whether a character starts at byte `at` of the text.
bool StartsCharacter(const char* text, size_t at)
{
    // A two-byte character at bytes 2 and 3 moves p from 2 to 4, so at = 3 gives false.
    const char* p = text;
    while (*p && static_cast<size_t>(p - text) < at) p = sjis::Next(p);
    return static_cast<size_t>(p - text) == at;
}
}  // namespace

bool Accepts(const char* path, std::initializer_list<const char*> endings)
{
    // Tested before the path, so an empty list accepts even a null path.
    if (endings.size() == 0) return true;
    if (!path) return false;
    const size_t len = std::strlen(path);
    for (const char* ending : endings) {
        const size_t n = std::strlen(ending);
        if (n == 0 || n > len) continue;
        const size_t at = len - n;
        if (SameAscii(path + at, ending, n) && StartsCharacter(path, at)) return true;
    }
    return false;
}

}  // namespace dropfilter
