// The owner record of a document's working copy: table usertable, whose first row names
// the Windows user who edits the copy and when they took it. Read by the working copy
// itself and by the clean-up of working copies at program exit.
#pragma once

#include <sqlite3.h>

#include <string>

namespace workingcopy {

// The owner (Shift-JIS) of the first row of "SELECT * FROM usertable;" when that row has
// both an owner and a createdate; false otherwise (no table, no row, a value missing, a
// file that is no database).
bool ReadOwner(sqlite3* db, std::string* owner);

}  // namespace workingcopy
