/*
 * Checks captions and joins them into reference text in the caller's buffer. Both builders test
 * every caption with Valid before making a std::string, since building one from null is undefined,
 * and send success and failure alike through Whole, which writes all or nothing.
 */
#include "canvas/CellReference.h"

#include <cstring>

namespace table {
namespace {
bool AllOf(const char* s, bool (*ok)(char))
{
    // Without this test an empty caption would skip the loop and count as valid.
    if (!s || !*s) return false;
    for (; *s; ++s)
        if (!ok(*s)) return false;
    return true;
}

bool Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool Digit(char c) { return c >= '0' && c <= '9'; }

// Puts the whole text into out, or an empty text when it does not fit.
size_t Whole(const std::string& text, char* out, size_t size)
{
    if (!out || size == 0) return 0;
    // The extra 1 is the terminator: a 64-byte buffer takes at most 63 characters.
    if (text.empty() || text.size() + 1 > size) {
        out[0] = '\0';
        return 0;
    }
    std::memcpy(out, text.c_str(), text.size() + 1);
    return text.size();
}

bool Valid(const char* column, const char* row) { return AllOf(column, Letter) && AllOf(row, Digit); }
}  // namespace

size_t CellReference(const char* column, const char* row, char* out, size_t size)
{
    if (!Valid(column, row)) return Whole({}, out, size);
    return Whole(std::string(column) + row, out, size);
}

size_t RangeReference(const char* column1, const char* row1, const char* column2, const char* row2,
                      char* out, size_t size)
{
    if (!Valid(column1, row1) || !Valid(column2, row2)) return Whole({}, out, size);
    return Whole(std::string(column1) + row1 + ":" + column2 + row2, out, size);
}

}  // namespace table
