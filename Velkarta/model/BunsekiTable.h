// The analysis line editor's table without its window: the rows of bunsekitb as ten texts
// each (graphmei, hyouji_bl, cr, width, sensyu, siki, sonota1 kind, sonota2 param1,
// sonota3 param2, sonota4 dark colour), loading them, registering and deleting rows by
// name as the detail editor does, and writing the table back when it changed.
#pragma once

#include <array>
#include <string>
#include <vector>

using BunsekiRow = std::array<std::string, 10>;

enum BunsekiCell { kGraphmei = 0, kHyouji, kCr, kWidth, kSensyu, kSiki, kKind, kParam1, kParam2, kDarkCr };

// What the detail editor holds. `colour` is "r,g,b"; the theme decides which colour cell
// it goes to (cr in the light themes, sonota4 in the dark one); a new row gets it in both.
struct BunsekiEntry {
    std::string name;
    bool visible = true;
    std::string colour;
    std::string width = "1";
    std::string sensyu = "1";  // "1" solid, "2" dotted, "3" dashed
    int kind = 0;              // 1 半値, 2 遅行スパン, 3 先行スパン1, 4 先行スパン2; 0 none chosen
    std::string param1, param2;
};

// The message of an entry without a name.
extern const char* const kBunsekiNoName;

// The rows of bunsekitb in the file at the Shift-JIS path, in table order; empty when the
// file cannot be opened.
std::vector<BunsekiRow> LoadBunsekiRows(const char* path);
// True for the names of the standard lines, whose kind and bar counts stay as they are.
bool IsReservedBunsekiName(const std::string& name);
// The entry's row updated in place (its siki kept), or appended. False, nothing changed,
// for an entry without a name.
bool RegisterBunseki(std::vector<BunsekiRow>& rows, const BunsekiEntry& entry, bool darkTheme);
// Removes the first row of that name; false when the name is empty or not found.
bool DeleteBunseki(std::vector<BunsekiRow>& rows, const std::string& name);
class BunsekiList;
// The definitions of `list` read afresh from bunsekitb in the file; false, the list as it
// was, when the file cannot be opened.
bool ReloadBunsekiList(const char* path, BunsekiList* list);
// Writes the rows over bunsekitb in one transaction (DELETE, then one INSERT a row in
// order); false, the table as it was, on failure.
bool WriteBunsekiRows(const char* path, const std::vector<BunsekiRow>& rows);
