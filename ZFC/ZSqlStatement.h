// A prepared SQLite statement that is finalised when its scope ends, so that no path (an
// early return, a failed bind or step) leaves one open: an open statement keeps its
// connection from closing, and one left in the middle of its rows keeps its lock.
//
//   ZSqlStatement st(db, "SELECT * FROM kabukadb WHERE code = ?;");
//   if (!st) return st.PrepareResult();
//   sqlite3_bind_text(st.get(), 1, code, -1, SQLITE_TRANSIENT);
//   while (sqlite3_step(st.get()) == SQLITE_ROW) ...
//
// The SQL text is UTF-8, as SQLite takes it. Header-only, for the framework and for the
// programs' own database code alike.
//
// ZSqlTransaction is the same for a transaction: begun by its constructor, rolled back
// when its scope ends without a commit, so that no path (an early return, an exception)
// leaves one open on a connection others share.
#pragma once

#include <sqlite3.h>

#include <utility>

class ZSqlStatement {
public:
    ZSqlStatement() = default;
    // Prepares the first statement of the text; `tail` (may be null) receives where the
    // rest of the text begins.
    ZSqlStatement(sqlite3* db, const char* utf8Sql, const char** tail = nullptr)
    {
        Prepare(db, utf8Sql, tail);
    }
    ~ZSqlStatement() { sqlite3_finalize(statement); }

    ZSqlStatement(ZSqlStatement&& other) noexcept
        : statement(std::exchange(other.statement, nullptr)), prepared(other.prepared)
    {
    }
    ZSqlStatement& operator=(ZSqlStatement&& other) noexcept
    {
        if (this != &other) {
            sqlite3_finalize(statement);
            statement = std::exchange(other.statement, nullptr);
            prepared = other.prepared;
        }
        return *this;
    }
    ZSqlStatement(const ZSqlStatement&) = delete;
    ZSqlStatement& operator=(const ZSqlStatement&) = delete;

    // Finalises the statement held so far and prepares the text; returns the result code.
    int Prepare(sqlite3* db, const char* utf8Sql, const char** tail = nullptr)
    {
        sqlite3_finalize(std::exchange(statement, nullptr));
        prepared = sqlite3_prepare_v2(db, utf8Sql, -1, &statement, tail);
        return prepared;
    }
    // The result code of the last prepare (SQLITE_OK also for a text without a statement,
    // which leaves the scope empty).
    int PrepareResult() const { return prepared; }

    sqlite3_stmt* get() const { return statement; }
    explicit operator bool() const { return statement != nullptr; }

private:
    sqlite3_stmt* statement = nullptr;
    int prepared = SQLITE_OK;
};

class ZSqlTransaction {
public:
    // Runs `begin` ("BEGIN;", "BEGIN IMMEDIATE;", ...); Begun() is its result code.
    ZSqlTransaction(sqlite3* db, const char* begin) : db(db), begun(sqlite3_exec(db, begin, nullptr, nullptr, nullptr))
    {
    }
    ~ZSqlTransaction() { Rollback(); }
    ZSqlTransaction(const ZSqlTransaction&) = delete;
    ZSqlTransaction& operator=(const ZSqlTransaction&) = delete;

    int Begun() const { return begun; }
    explicit operator bool() const { return begun == SQLITE_OK && !ended; }
    // Commits; returns COMMIT's result code. A transaction whose commit failed is rolled
    // back by Rollback() or at the scope's end, so that the connection's error message
    // still tells why the commit failed.
    int Commit()
    {
        if (!*this) return SQLITE_MISUSE;
        const int rc = sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) ended = true;
        return rc;
    }
    void Rollback()
    {
        if (!*this) return;
        ended = true;
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    }

private:
    sqlite3* db;
    int begun;
    bool ended = false;
};
