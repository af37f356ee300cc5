// Inside the library: how the ready-made pages save into the settings database and tell
// the user the outcome in the application's status bar.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

class ZApliElement;
class ZSqlElement;

namespace settei {

using KeyValues = std::vector<std::pair<std::string, std::string>>;

// The settings database opened on the page's element for one scope, closed at its end
// whether or not it opened; the element keeps the open's result code.
class SetteiDb {
public:
    SetteiDb(ZSqlElement* element, ZApliElement* apli);
    ~SetteiDb();
    bool IsOpen() const { return open; }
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
bool Save(ZSqlElement* element, ZApliElement* apli, const std::function<bool(SetteiDb&)>& write);
// Save with koumokutb rows only.
bool SaveKoumoku(ZSqlElement* element, ZApliElement* apli, const KeyValues& rows);

// The status bar's message, shown now (nothing when the application has no bar).
void ShowStatus(ZApliElement* apli, const std::string& message);
// What the pages show when the settings database could not be opened or written.
std::string NotOpenedText(ZApliElement* apli);
std::string NotSavedText();

}  // namespace settei
