/*
 * Looks up the text of an error code in a table by binary search, falling back on one fixed text.
 */
#include "ZGetLastError.h"

#include <algorithm>
#include <cstring>

#include "ZErrorTable.h"
#include "ZSjisText.h"

namespace {

struct ErrorLine {
    int code;
    const char* line;
};

// The entries must stay in ascending order of code, or the binary search misses some.
const ErrorLine kLines[] = {
#include "ZErrorTexts.inc"
};

const char kUnknown[] = "不明なエラー";

}  // namespace

const char* ZGetLastErrorText(int code)
{
    const ErrorLine* end = kLines + sizeof kLines / sizeof kLines[0];
    const ErrorLine* hit =
        std::lower_bound(kLines, end, code, [](const ErrorLine& e, int c) { return e.code < c; });
    return hit != end && hit->code == code ? hit->line : kUnknown;
}

void ZGetLastError(int code, char* buffer)
{
    if (buffer) sjis::Copy(buffer, ZGETLASTERROR_BUFFER, ZGetLastErrorText(code));
}
