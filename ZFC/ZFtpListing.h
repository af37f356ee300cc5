// The data server's directory listing (Unix long listing, one entry per CR LF line)
// turned into FtpFileList entries.
#pragma once

#include "FtpFileList.h"
#include "ZfcExport.h"

// Appends one entry per complete line: type and permissions, link count, owner,
// group, size, the write time "YYYY/MM/DD HH:MM" (an entry listed with a time gets the
// year argument, or the year before when its month lies after the current month), the
// name (blanks inside kept) and the modification time (local time). Lines with fewer
// than nine fields, unreadable dates, and names that could leave a local folder ("."
// and "..", or a "\", "/" or ":") are skipped; a skipped name is logged (ZNetLog).
ZFC_API void SetFtpFileList(FtpFileList* list, const char* listing, const char* year);
// The same, with each entry's path set to the directory, "/" and its name.
ZFC_API void SetFtpFileList(FtpFileList* list, const char* listing, const char* year, const char* directory);
// "Jan" .. "Dec" (exact) to "01" .. "12"; other texts leave `month` untouched.
ZFC_API void GetUnixMonthConvert(const char* name, char* month);
