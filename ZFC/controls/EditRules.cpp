#include "controls/EditRules.h"

#include <algorithm>

#include "ZSjisText.h"

namespace edit {

std::string WithoutLeadingZeros(std::string_view text)
{
    size_t first = text.find_first_not_of('0');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

int WrittenDecimals(std::string_view text)
{
    bool point = false;
    int digits = 0;
    for (char c : text) {
        if (c == '.') {
            point = true;
            continue;
        }
        if (!point) continue;
        if (c < '0' || c > '9') return -1;
        ++digits;
    }
    if (!point || digits == 0) return -1;
    return std::min(digits, 8);
}

size_t BoundaryAtOrAfter(std::string_view text, size_t from)
{
    size_t i = 0;
    while (i < from && i < text.size()) {
        bool pair = sjis::IsLead(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
        i += pair ? 2 : 1;
    }
    return std::min(i, text.size());
}

size_t BoundaryAtOrBefore(std::string_view text, size_t at)
{
    size_t end = BoundaryAtOrAfter(text, at);
    if (end <= at) return end;
    return end - 2;  // `at` falls inside a double-byte character
}

std::string TrimmedLog(std::string_view old, std::string_view added, size_t limit)
{
    size_t keep = added.size() < limit ? limit - added.size() : 0;
    keep = std::min(keep, old.size());
    size_t start = BoundaryAtOrAfter(old, old.size() - keep);
    std::string out(old.substr(start));
    // A text larger than the view keeps its own newest part: the oldest bytes go first,
    // as they do from the view, and the cut falls between whole characters.
    size_t room = limit - out.size();
    size_t from = added.size() > room ? BoundaryAtOrAfter(added, added.size() - room) : 0;
    out.append(added.substr(from));
    return out;
}

}  // namespace edit
