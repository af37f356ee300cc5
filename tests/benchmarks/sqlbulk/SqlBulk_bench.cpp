// Bulk write of price rows: 1,000,000 rows of (code, date, open, high, low, close,
// volume) written with ExecSqlElm2 in one transaction into a fresh database file, into
// a table keyed like kabukadb (primary key code, date) and into one without a key.
// For comparison the same rows are written by SQLite directly with one prepared
// statement, which is the floor the bulk writer can reach. Prints rows per second of
// the writes (building the parameter list is not counted).
#include <windows.h>

#include <cstdio>
#include <string>

#include "ZSqlElement.h"

namespace {

const int kRows = 1000000;
const char kInsert[] = "insert into kabukadb (code,date,open,high,low,close,volume) values (?,?,?,?,?,?,?)";

double Now()
{
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

void PriceRow(int i, char* code, size_t codeSize, char* date, size_t dateSize)
{
    snprintf(code, codeSize, "%04d", 1300 + i / 2500);
    snprintf(date, dateSize, "%04d-%02d-%02d", 2000 + (i % 2500) / 250, 1 + (i % 250) / 21, 1 + i % 21);
}

void FillPrices(SQLList* list)
{
    char code[8], date[16];
    for (int i = 0; i < kRows; ++i) {
        SQLListRow* row = list->CreateElm();
        PriceRow(i, code, sizeof code, date, sizeof date);
        row->CreateElm("code", SQL_TYPE_TEXT)->SetText(code);
        row->CreateElm("date", SQL_TYPE_TEXT)->SetText(date);
        const double base = 1000.0 + i % 997;
        row->CreateElm("open", SQL_TYPE_REAL)->SetDoubleValue(base);
        row->CreateElm("high", SQL_TYPE_REAL)->SetDoubleValue(base + 12.5);
        row->CreateElm("low", SQL_TYPE_REAL)->SetDoubleValue(base - 7.25);
        row->CreateElm("close", SQL_TYPE_REAL)->SetDoubleValue(base + 3.0);
        row->CreateElm("volume", SQL_TYPE_INTEGER)->SetValue(100000LL + i);
    }
}

std::string FreshDatabase(ZSqlElement& db, const char* name, const char* schema)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string path = std::string(temp) + name;
    DeleteFileA(path.c_str());
    if (SQL_Open(path.c_str(), db.GetDb()) != SQLITE_OK) return {};
    SQL_exec(*db.GetDb(), schema, nullptr, nullptr, nullptr);
    return path;
}

// The same rows through SQLite alone: one statement, static bindings, one transaction.
double RawSqlite(sqlite3* db)
{
    char code[8], date[16];
    double start = Now();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kInsert, -1, &st, nullptr);
    for (int i = 0; i < kRows; ++i) {
        PriceRow(i, code, sizeof code, date, sizeof date);
        const double base = 1000.0 + i % 997;
        sqlite3_bind_text(st, 1, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, date, -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 3, base);
        sqlite3_bind_double(st, 4, base + 12.5);
        sqlite3_bind_double(st, 5, base - 7.25);
        sqlite3_bind_double(st, 6, base + 3.0);
        sqlite3_bind_int64(st, 7, 100000LL + i);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return Now() - start;
}

bool Run(const char* label, const char* schema)
{
    ZSqlElement db;
    std::string path = FreshDatabase(db, "zsuite-sqlbulk-bench.db", schema);
    if (path.empty()) return false;
    FillPrices(db.GetSqlList());
    double start = Now();
    int written = ExecSqlElm2(*db.GetDb(), kInsert, db.GetSqlList(), 0);
    double took = Now() - start;
    printf("sqlbulk %-8s ExecSqlElm2: %d rows in %.2f s = %.0f rows/s (target 500000)\n", label, written, took,
           written / took);
    SQL_Close(&db);
    DeleteFileA(path.c_str());

    ZSqlElement raw;
    path = FreshDatabase(raw, "zsuite-sqlbulk-raw.db", schema);
    took = RawSqlite(*raw.GetDb());
    printf("sqlbulk %-8s SQLite alone: %d rows in %.2f s = %.0f rows/s\n", label, kRows, took, kRows / took);
    SQL_Close(&raw);
    DeleteFileA(path.c_str());
    return written == kRows;
}

}  // namespace

int main()
{
    bool ok = Run("keyed", "CREATE TABLE kabukadb (code TEXT NOT NULL, date TEXT NOT NULL, open REAL, high REAL,"
                           " low REAL, close REAL, volume INTEGER, PRIMARY KEY(code, date));");
    ok = Run("unkeyed", "CREATE TABLE kabukadb (code TEXT, date TEXT, open REAL, high REAL, low REAL,"
                        " close REAL, volume INTEGER);") && ok;
    return ok ? 0 : 1;
}
