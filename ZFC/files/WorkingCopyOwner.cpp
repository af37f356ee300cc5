/*
 * Reads who holds a working copy from the first usertable row and converts the name for the
 * caller, whose string changes only on success.
 */
#include "files/WorkingCopyOwner.h"

#include <vector>

#include "ZCodeConv.h"
#include "ZSqlStatement.h"

namespace workingcopy {

bool ReadOwner(sqlite3* db, std::string* owner)
{
    if (!db) return false;
    ZSqlStatement st(db, "SELECT * FROM usertable;");
    if (!st || sqlite3_step(st.get()) != SQLITE_ROW) return false;
    const unsigned char* name = nullptr;
    const unsigned char* created = nullptr;
    // Columns are found by name, ignoring case, because SELECT * does not fix their order.
    for (int i = 0; i < sqlite3_column_count(st.get()); ++i) {
        const char* column = sqlite3_column_name(st.get(), i);
        if (!column) continue;
        if (sqlite3_stricmp(column, "owner") == 0) name = sqlite3_column_text(st.get(), i);
        if (sqlite3_stricmp(column, "createdate") == 0) created = sqlite3_column_text(st.get(), i);
    }
    if (!name || !created) return false;
    const char* utf8 = reinterpret_cast<const char*>(name);
    // Shift-JIS needs at most two bytes a character, so twice the UTF-8 length plus the end is
    // enough.
    std::vector<char> sjis(std::char_traits<char>::length(utf8) * 2 + 2);
    if (!ConvUTFtoSJIS(utf8, sjis.data(), sjis.size())) return false;
    if (owner) *owner = sjis.data();
    return true;
}

}  // namespace workingcopy
