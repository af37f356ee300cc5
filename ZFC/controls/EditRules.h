// Inside the library only: the window-free rules of the edit family, tested directly.
// Texts are Shift-JIS; every cut keeps whole characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace edit {

// The text without its leading '0' characters: "007" → "7", "0.50" → ".50".
std::string WithoutLeadingZeros(std::string_view text);

// The decimal places a number text is written with: the digits after its first '.',
// later points skipped and not counted, capped at 8. -1 when there is no point, no
// digit after it, or a character after the point that is no digit.
int WrittenDecimals(std::string_view text);

// A text that starts with '=' is a formula.
inline bool IsFormula(std::string_view text) { return !text.empty() && text[0] == '='; }

// The first character boundary of `text` at or after byte `from`.
size_t BoundaryAtOrAfter(std::string_view text, size_t from);
// The last character boundary of `text` at or before byte `at` (the end at most).
size_t BoundaryAtOrBefore(std::string_view text, size_t at);

// The log view's content when `added` does not fit beside `old` within `limit` bytes:
// the newest whole characters of `old`, as many as leave room for `added`, then
// `added` cut to the room left on a character boundary. At most `limit` bytes.
std::string TrimmedLog(std::string_view old, std::string_view added, size_t limit);

}  // namespace edit
