// The data server's directory listing (Unix long listing, one entry per CR LF line)
// turned into FtpFileList entries.
//
// Times: a server lists file times in a zone of its own (the FTP daemon uses UTC unless
// its operator sets it to local time). The parser reads them in the zone set with
// ZSetFtpListingTimeZone (UTC by default), so that an entry's write time text is the
// same moment on this machine's clock, and its modification time the moment itself.
#pragma once

#include "FtpFileList.h"
#include "ZfcExport.h"

// Appends one entry per complete line: type and permissions, link count, owner,
// group, size, the write time "YYYY/MM/DD HH:MM" on the local clock (an entry listed
// with a time of day gets the year argument, or the year before when its month lies
// after the current month), the name (blanks inside kept) and the modification time
// (seconds since 1970 UTC). Lines with fewer than nine fields, unreadable dates, and
// names that could leave a local folder ("." and "..", or a "\", "/" or ":") are
// skipped; what one call skipped is logged as one line (ZNetLog): the first few and the
// count.
ZFC_API void SetFtpFileList(FtpFileList* list, const char* listing, const char* year);
// The same, with each entry's path set to the directory, "/" and its name.
ZFC_API void SetFtpFileList(FtpFileList* list, const char* listing, const char* year, const char* directory);
// "Jan" .. "Dec" (exact) to "01" .. "12"; other texts leave `month` untouched.
ZFC_API void GetUnixMonthConvert(const char* name, char* month);

// The zone of the times in the data server's listings, for every listing the framework
// reads (the folder operations and SetFtpFileList; the update check takes it from its
// account, ZUpdateCheckData::FtpListingTimeZone): "UTC" (the default), "local" (this
// machine's zone) or an offset from UTC such as "+09:00". 1 when the text was
// understood and the setting changed; 0 and the setting unchanged otherwise.
ZFC_API int ZSetFtpListingTimeZone(const char* zone);
