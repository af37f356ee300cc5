// Windows error codes as Japanese message lines for boxes and logs.
#pragma once

#include "ZfcExport.h"

// Room a buffer of ZGetLastError needs (the longest line and its terminator).
constexpr unsigned ZGETLASTERROR_BUFFER = 451;

// Writes the code's line, "NAME(code):description", over the buffer (at least
// ZGETLASTERROR_BUFFER bytes); "不明なエラー" for a code the table does not hold.
ZFC_API void ZGetLastError(int code, char* buffer);
