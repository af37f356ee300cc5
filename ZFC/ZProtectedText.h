// Secrets kept in a program's settings: a password is stored as ZPROTECTED_MARKER followed
// by the Base64 of its CryptProtectData blob (this Windows user's key, no prompt, the
// suite's entropy), never in the clear. Reading turns such a text back into the password;
// an unmarked text is a value stored in the clear by an older version, which the readers
// of settings take once and store again protected.
//
// Under Wine the data protection key is Wine's own, fixed for every prefix: there the
// protection hides the password from a casual look at settei.db, not from someone who
// holds the file and knows Wine.
#pragma once

#include <sqlite3.h>

#include <string>

#include "ZfcExport.h"

constexpr const char* ZPROTECTED_MARKER = "zprot1:";

// Outcomes of reading a stored text.
enum ZProtectedRead {
    ZPROTECTED_OK = 0,      // a protected text, unprotected
    ZPROTECTED_CLEAR = 1,   // an unmarked text: taken as it stands (the caller saves it protected)
    ZPROTECTED_FAILED = 2,  // marked but cannot be unprotected (another user or machine, damage): empty
};

// The stored form of `plain`; false (stored empty) when the system refuses.
ZFC_API bool ZProtectText(const char* plain, std::string& stored);
// The password of a stored text (see ZProtectedRead).
ZFC_API int ZUnprotectText(const char* stored, std::string& plain);

// One koumokutb row of an open settings database holding a protected text. Reading gives
// false and leaves `plain` empty when the row is missing or has no value; an unmarked
// value is returned and written back protected. Writing stores the protected form with
// "REPLACE INTO 'koumokutb' (koumoku,value) values (?,?)"; an empty password is stored
// as an empty value. Keys are ASCII.
ZFC_API bool ZReadProtectedSetting(sqlite3* db, const char* key, std::string& plain);
ZFC_API bool ZWriteProtectedSetting(sqlite3* db, const char* key, const char* plain);
