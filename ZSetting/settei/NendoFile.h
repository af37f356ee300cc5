// Inside the library: kaisyanendojyouhou.mst, the fiscal periods' file, its path, its
// reading and the whole-table rewrite of the page's Save.
#pragma once

#include <string>
#include <vector>

class ZSqlElement;

namespace nendo {

constexpr const char* kFileName = "kaisyanendojyouhou.mst";
constexpr const char* kSelectAll = "SELECT * FROM kaisyanendojyouhou_tb order by id;";
constexpr const char* kColumns[] = {"kimei",          "kisuu",          "nengo",          "kisyuhajime_nen",
                                    "kisyuhajime_tuki", "kisyuowari_nen", "kisyuowari_tuki"};

// folder + "\kaisyanendojyouhou.mst", cut to the buffer.
void FilePath(const char* folder, char* out, size_t size);
// Runs the query into the element's result list with the file's column declarations
// (id INTEGER, the seven period columns TEXT); keeps the code in the element.
void Select(ZSqlElement* element, const char* sql);

// One stored period: its row number and the seven texts in kColumns' order (Shift-JIS).
struct Row {
    int id = 0;
    std::string values[7];
};
// Replaces the table by the rows in one transaction on the element's open connection.
// Nothing changes unless every statement succeeded. The SQLite code of the first
// failure, or 0.
int ReplaceTable(ZSqlElement* element, const std::vector<Row>& rows);

}  // namespace nendo
