// The listing parser's inner form: listings as the server sends them (UTF-8), with the
// time zone the server lists its times in, and the server's own names kept beside the
// Shift-JIS entries so that later commands ask for exactly those names.
#pragma once

#include <string>
#include <vector>

#include "FtpFileList.h"

namespace ftplisting {

// The zone of the times in a listing.
struct Zone {
    enum Kind { Utc, Local, Offset } kind = Utc;
    int minutes = 0;  // east of UTC, for Offset
};

// "UTC", "local" (this machine's zone) or an offset such as "+09:00", "-05:00", "+0900";
// false (the zone untouched) for anything else.
bool ParseZone(const char* text, Zone& zone);
// The zone the framework's own listings use (ZSetFtpListingTimeZone), UTC by default.
Zone ProcessZone();
void SetProcessZone(const Zone& zone);

// What a listing gave besides its entries.
struct Names {
    std::vector<std::string> server;  // each entry's name as the server wrote it, in list order
    int refused = 0;                  // entries left out because their names cannot be used
    int refusedFolders = 0;           // those of them that are folders
};

// Appends one entry per complete line of the UTF-8 listing. Names are converted to
// Shift-JIS with the twin characters mapped; a name that cannot be converted, does not
// fit its field or could leave a local folder is counted in `names.refused` ("." and ".."
// are not). What the listing refused (those, and lines whose date cannot be read) is
// logged as one line once the listing is done. `directory` (Shift-JIS, may be null)
// prefixes the entries' paths. The current year is `year`. False when the calling
// thread's session ended (its deadline or its stop, ZFtpSessionBound) before the last
// line: the entries are then not the whole listing.
bool ParseServerListing(FtpFileList* list, const std::string& utf8, int year, const char* directory,
                        const Zone& zone, Names& names);

// The current year on the local clock (a value of its own: the shared text of
// GetNowNen may change under another thread).
int CurrentYear();

}  // namespace ftplisting
