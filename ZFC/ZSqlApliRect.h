// The framework's one-row tables in a program's settings database: aplirect (the main
// window's rectangle) and masterfolder (the master data folder). The element must be
// open on the settings database; its SQLList is used for parameters and results.
#pragma once

#include <windows.h>

#include "ZSqlElement.h"
#include "ZfcExport.h"

// Reads row 1 into the rectangle, or creates the table with the rectangle as the caller
// filled it (its program's first place; the application object's default is 100, 100,
// 1000, 800) as row 1 and leaves the rectangle so.
ZFC_API void SqlInitApriRect(ZSqlElement* element, RECT* rect);
// Writes the rectangle into row 1; an unusable one (left < 0, top below the work area,
// right or bottom < 1) is first replaced by (0, 0, 1000, 800), in the caller's too.
ZFC_API void SqlUpdateApriRect(ZSqlElement* element, RECT* rect);
// Reads row 1's path into the 260-byte buffer (cut to fit), or creates the table with
// the buffer's path as row 1.
ZFC_API void SqlInitMasterFolder(ZSqlElement* element, char* path);
ZFC_API void SqlUpdateMasterFolder(ZSqlElement* element, const char* path);
