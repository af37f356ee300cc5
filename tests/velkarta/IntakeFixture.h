// What the price-intake tests share: a data folder (<data>\kabukadb with kabuka.db open
// in a connection holder, <data>\buckup) in a fresh temporary folder, and readers of the
// rows written.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "ZSqlElement.h"
#include "model/KabukaBackup.h"
#include "model/KabukaDb.h"

namespace intake_test {

class KabukaFixture {
public:
    KabukaFixture();
    ~KabukaFixture();

    const KabukaFolders& Folders() const { return folders; }
    ZSqlElement* Db() { return &db; }
    std::string File(const std::string& name) const { return dir.File(name); }
    const std::string& Root() const { return dir.Path(); }

    // Runs UTF-8 SQL on the open connection; false on failure.
    bool Exec(const std::string& sql);
    // Rows of "SELECT code,date,open,high,low,close,volume FROM kabukadb" in key order, each
    // "code|date|open|high|low|close|volume" with NULL as "-" and numbers as %g.
    std::vector<std::string> Rows(const std::string& where = "");
    // Closes and opens the database again (as the workers do).
    void Reopen();

private:
    TempDir dir{"kabuka"};
    KabukaFolders folders;
    ZSqlElement db;
};

// The rows of a query on any database file, as Rows() formats them.
std::vector<std::string> QueryRows(sqlite3* db, const std::string& sql);

}  // namespace intake_test
