/*
 * Builds the path of the fiscal periods' file and reads or rewrites its table on a connection the
 * caller has already opened. Select leaves the rows and the result code in the element, while
 * ReplaceTable drops, recreates and refills the table within one transaction.
 */
#include "settei/NendoFile.h"

#include <cstdio>

#include "SQLList.h"
#include "ZCodeConv.h"
#include "ZSjisText.h"
#include "ZSqlElement.h"
#include "ZSqlStatement.h"

namespace nendo {

namespace {
constexpr const char* kDrop = "DROP TABLE IF EXISTS 'kaisyanendojyouhou_tb'";
constexpr const char* kCreate =
    "CREATE TABLE 'kaisyanendojyouhou_tb' (id INT PRIMARY KEY,kimei TEXT,kisuu TEXT,nengo TEXT,"
    "kisyuhajime_nen TEXT,kisyuhajime_tuki TEXT,kisyuowari_nen TEXT,kisyuowari_tuki TEXT,sonota1 TEXT,"
    "sonota2 TEXT,sonota3 TEXT,sonota4 TEXT,sonota5 TEXT,sonota6 TEXT,sonota7 TEXT,sonota8 TEXT)";
constexpr const char* kInsert =
    "INSERT INTO 'kaisyanendojyouhou_tb' (id,kimei,kisuu,nengo,kisyuhajime_nen,kisyuhajime_tuki,"
    "kisyuowari_nen,kisyuowari_tuki)values (?,?,?,?,?,?,?,?);";

int Run(sqlite3* db, const char* sql) { return SQL_exec(db, sql, nullptr, nullptr, nullptr); }

int InsertAll(sqlite3* db, const std::vector<Row>& rows)
{
    ZSqlStatement st(db, kInsert);
    // A missing statement must not be reported as 0, which ReplaceTable would take for success and
    // commit.
    if (!st) return st.PrepareResult() ? st.PrepareResult() : SQLITE_ERROR;
    for (const Row& r : rows) {
        sqlite3_reset(st.get());
        sqlite3_bind_int(st.get(), 1, r.id);
        // Parameter 1 is the id, so values[0] (kimei) goes to parameter 2 and values[6]
        // (kisyuowari_tuki) to parameter 8.
        for (int i = 0; i < 7; ++i) {
            char utf8[2048];
            if (!ConvSJIStoUTF(r.values[i].c_str(), utf8, sizeof utf8)) return SQLITE_TOOBIG;
            // SQLITE_TRANSIENT makes SQLite copy the text, since the buffer is gone before the
            // statement is stepped.
            sqlite3_bind_text(st.get(), i + 2, utf8, -1, SQLITE_TRANSIENT);
        }
        int rc = stepAndHandleResult(db, st.get());
        if (rc != SQLITE_DONE) return rc;
    }
    return 0;
}
}  // namespace

void FilePath(const char* folder, char* out, size_t size)
{
    std::string path = std::string(folder ? folder : "") + "\\" + kFileName;
    sjis::Copy(out, size, path.c_str());
}

void Select(ZSqlElement* element, const char* sql)
{
    element->InitSqlList();
    element->SetSqlSend(sql);
    // The columns are declared before the query runs, because the callback is handed this same
    // list.
    SQLColumnList* columns = element->GetSqlList()->GetColumnList();
    columns->CreateElm("id", SQL_TYPE_INTEGER);
    for (const char* c : kColumns) columns->CreateElm(c, SQL_TYPE_TEXT);
    element->SetSqlRet(SQL_exec(*element->GetDb(), sql, SetSqlSQListCallback, element->GetSqlList(),
                                element->GetSqlErrMsg()));
    if (*element->GetSqlErrMsg()) {
        sqlite3_free(*element->GetSqlErrMsg());
        *element->GetSqlErrMsg() = nullptr;
    }
}

int ReplaceTable(ZSqlElement* element, const std::vector<Row>& rows)
{
    sqlite3* db = *element->GetDb();
    // Taking the write lock at the start makes a locked file fail here, before the table is
    // dropped.
    int rc = Run(db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return rc;
    rc = Run(db, kDrop);
    if (rc == SQLITE_OK) rc = Run(db, kCreate);
    if (rc == SQLITE_OK) rc = InsertAll(db, rows);
    if (rc == SQLITE_OK) rc = Run(db, "COMMIT");
    // SQLite ends the transaction itself on some errors; autocommit is then on again and there is
    // nothing to roll back.
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) Run(db, "ROLLBACK");
    element->SetSqlRet(rc);
    return rc;
}

}  // namespace nendo
