/*
 * Decides by its ending whether a dropped path is accepted. Both Accepts overloads measure the
 * path once and try each ending through EndsWith, which compares the last bytes and then checks
 * that they begin on a character.
 */
#include "elements/DropFilter.h"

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
    // A trail byte cannot be told from its value alone, so the walk starts at the front. For a
    // two-byte character at 0 and `at` 1, p jumps from 0 to 2 and the answer is false.
    const char* p = text;
    while (*p && static_cast<size_t>(p - text) < at) p = sjis::Next(p);
    return static_cast<size_t>(p - text) == at;
}

// Whether the path's last bytes are `ending`, starting on a character.
bool EndsWith(const char* path, size_t len, const char* ending)
{
    const size_t n = std::strlen(ending);
    if (n == 0 || n > len) return false;
    const size_t at = len - n;
    return SameAscii(path + at, ending, n) && StartsCharacter(path, at);
}
}  // namespace

bool Accepts(const char* path, std::initializer_list<const char*> endings)
{
    // Tested before the path, so an empty list accepts even a null path.
    if (endings.size() == 0) return true;
    if (!path) return false;
    const size_t len = std::strlen(path);
    for (const char* ending : endings)
        if (EndsWith(path, len, ending)) return true;
    return false;
}

bool Accepts(const char* path, const std::vector<std::string>& endings)
{
    if (endings.empty()) return true;
    if (!path) return false;
    const size_t len = std::strlen(path);
    for (const std::string& ending : endings)
        if (EndsWith(path, len, ending.c_str())) return true;
    return false;
}

}  // namespace dropfilter
