// SQLite helpers of the suite: the connection holder ZSqlElement, opening and closing
// with fixed retries, statements with a row callback into an SQLList, bulk writes of
// one prepared statement per list row in one transaction, the online backup and the
// in-memory working copy of a database file. Texts are Shift-JIS on the caller's side
// and UTF-8 at SQLite.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <string>

#include "SQLList.h"
#include "ZfcExport.h"

class ZControl;

class ZFC_API ZSqlElement {
public:
    ZSqlElement();
    // Frees the list and the SQL text; does not close the connection (SQL_Close first).
    ~ZSqlElement();

    // The address of the connection field, for SQL_Open and SQLite calls.
    sqlite3** GetDb() { return &db; }
    // The address of the error-text field that sqlite3_exec fills (freed by whoever
    // reads it, with sqlite3_free).
    char** GetSqlErrMsg() { return &errMsg; }
    void SetSqlSend(const char* sql);
    char* GetSqlSend() { return sqlSend; }
    sqlite3_stmt** GetSqlite3Stmt() { return &stmt; }
    SQLList* GetSqlList() { return list; }
    void InitSqlList();
    int GetErrorCnt() const { return errorCnt; }
    void SetErrorCnt(int n) { errorCnt = n; }
    int GetSuccessCnt() const { return successCnt; }
    void SetSuccessCnt(int n) { successCnt = n; }
    int GetSqlRet() const { return sqlRet; }
    void SetSqlRet(int r) { sqlRet = r; }
    // Forgets the connection handle (does not close it).
    void InitDb() { db = nullptr; }

    ZSqlElement(const ZSqlElement&) = delete;
    ZSqlElement& operator=(const ZSqlElement&) = delete;

private:
    sqlite3* db;
    char* errMsg;
    char* sqlSend;
    sqlite3_stmt* stmt;
    SQLList* list;
    int errorCnt;
    int successCnt;
    int sqlRet;
};

// Longest wait of the bulk writers for a busy database at BEGIN, per row and at COMMIT.
constexpr int ZSQL_BUSY_WAIT_MS = 10000;

// Opens the database (a Shift-JIS path, as SQL_PathName hands it to SQLite) with the flags;
// up to 4 attempts 100 ms apart, through the file layer that writes a rollback journal
// in blocks (net/SqliteJournalVfs.h). Returns the SQLite result code; on failure the
// handle is left null.
ZFC_API int SQL_Open(const char* path, sqlite3** db, int flags);
ZFC_API int SQL_Open(const char* path, sqlite3** db);  // read-write, create
ZFC_API int SQL_Open_ReadOnly(const char* path, sqlite3** db);

// The one way from a file-system path in the process code page to a name SQLite takes:
// SQL_Open and every ATTACH use SQL_PathName, a connection opened with a URI uses
// SQL_PathUri. Both take drive paths (C:\...), network paths (\\server\share\...) and
// paths so long that a file SQLite makes beside the database ("-journal") would pass
// MAX_PATH: those are given as the full path with the "\\?\" prefix, which Windows takes
// beyond MAX_PATH. Empty when the text is not a path of the code page.
//   SQL_PathName: the UTF-8 path itself (":memory:" and "" pass unchanged).
//   SQL_PathUri:  "file:" and the path, every byte but letters, digits and -._~/: as %XX
//                 (so #, ?, %, spaces and quotes are the file's), then `query` (may be null,
//                 e.g. "?mode=ro") as it is.
ZFC_API std::string SQL_PathName(const char* path);
ZFC_API std::string SQL_PathUri(const char* path, const char* query);
// Sets the connection so that nothing a file brings runs, for the connection's whole
// life: defensive, no trusted schema functions, views and triggers refused.
ZFC_API void SQL_Harden(sqlite3* db);
// Closes the element's connection: up to 6 attempts 1000 ms apart; 0 and a null handle
// on success, else a "dberror=%d" box titled "closeerror" and the code.
ZFC_API int SQL_Close(ZSqlElement* element);
// The same attempts without the box, for a worker thread: it tells its user through the
// window it reports to, once it no longer holds what that window's thread may wait for.
ZFC_API int SQL_TryClose(ZSqlElement* element);
// Runs Shift-JIS SQL (below 65,536 bytes as UTF-8; longer gives SQLITE_TOOBIG).
ZFC_API int SQL_exec(sqlite3* db, const char* sql, int (*callback)(void*, int, char**, char**), void* context,
                     char** errorMessage);

// Row callbacks for SQL_exec. The first appends one row to the SQLList given as context,
// with one value per declared column; the second copies each column's text over the
// context buffer, which holds ZSQL_COUNT_BUFFER bytes (longer values are cut).
ZFC_API int SetSqlSQListCallback(void* list, int columns, char** values, char** names);
constexpr size_t ZSQL_COUNT_BUFFER = 260;
ZFC_API int SetRowCountCallback(void* buffer, int columns, char** values, char** names);

// Doubles every single quote of the text in its buffer of `size` bytes. 1 when done;
// 0 (text unchanged) when the result would not fit.
ZFC_API int SetSingleQuatationEscape(char* text, size_t size);

// Bulk writes: the statement is prepared once and run once per list row inside one
// transaction, the row's values bound by position and type. The element form keeps its
// counts in the element and shows its progress text in the control (may be null);
// ExecSqlElm2 returns the number of rows written.
ZFC_API void ExecSqlElm(const char* sql, ZSqlElement* element, ZControl* progress);
ZFC_API void ExecSqlElm(const char* sql, ZSqlElement* element);
ZFC_API int ExecSqlElm2(sqlite3* db, const char* sql, SQLList* list, int showErrors = 1);
// Steps; while busy sleeps 10 ms and steps again, 10 steps at most.
ZFC_API int stepAndHandleResult(sqlite3* db, sqlite3_stmt* statement);
// The Japanese text of an SQLite primary result code; "不明なエラー" for others.
ZFC_API const char* getSqliteErrorMessage(int code);

// "pragma encoding;" into the buffer (at least 32 bytes); empty when no row came back.
ZFC_API void GetSQLDbEncoding(ZSqlElement* element, char* buffer);
// Copies the source's database over the destination's; 1 on success.
ZFC_API int BackupDb(ZSqlElement* destination, ZSqlElement* source);
// Opens the file, copies its tables (except "usertable" and SQLite's own tables; the
// AUTOINCREMENT counters are kept) into a fresh in-memory database on the memory
// element and closes the file. 1 when the copy succeeded.
ZFC_API int PrepareConnectMemoryDb(ZSqlElement* fileElement, const char* path, ZSqlElement* memoryElement);
