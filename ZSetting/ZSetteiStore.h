// How settings pages save into the settings database (koumokutb and masterfolder of
// ZApliElement::GetSetteiDbFilePath) and tell the user the outcome in the application's
// status bar: the ready-made pages of the library and the programs' own pages alike.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ZSettingExport.h"

class ZApliElement;
class ZSqlElement;
struct sqlite3;

namespace settei {

using KeyValues = std::vector<std::pair<std::string, std::string>>;

// The settings database opened on the page's element for one scope, closed at its end
// whether or not it opened; the element keeps the open's result code.
class ZSETTING_API SetteiDb {
public:
    SetteiDb(ZSqlElement* element, ZApliElement* apli);
    ~SetteiDb();
    bool IsOpen() const { return open; }
    // The open connection (null when it did not open), for writers of their own.
    sqlite3* Handle() const;
    // REPLACE INTO koumokutb, one bound row per pair, in one transaction; true when every
    // row was written.
    bool WriteKoumoku(const KeyValues& rows);
    // Row 1 of masterfolder; true when the statement ran.
    bool WriteMasterFolder(const char* path);

    SetteiDb(const SetteiDb&) = delete;
    SetteiDb& operator=(const SetteiDb&) = delete;

private:
    ZSqlElement* element;
    bool open = false;
};

// Opens the settings database on `element`, runs `write` on it and closes it again. An
// open or a write that fails is told in the status bar, while the database is still
// open, and gives false.
ZSETTING_API bool Save(ZSqlElement* element, ZApliElement* apli, const std::function<bool(SetteiDb&)>& write);
// Save with koumokutb rows only.
ZSETTING_API bool SaveKoumoku(ZSqlElement* element, ZApliElement* apli, const KeyValues& rows);

// The status bar's message, shown now (nothing when the application has no bar).
ZSETTING_API void ShowStatus(ZApliElement* apli, const std::string& message);
// What the pages show when the settings database could not be opened or written.
ZSETTING_API std::string NotOpenedText(ZApliElement* apli);
ZSETTING_API std::string NotSavedText();

}  // namespace settei
