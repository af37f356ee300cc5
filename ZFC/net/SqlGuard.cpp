#include "net/SqlGuard.h"

#include <string>

#include "ZSqlStatement.h"

namespace sqlguard {
namespace {
// The settings a guard turns, with the value each gets while it lives.
const struct {
    int option;
    int guarded;
} kSettings[4] = {
    {SQLITE_DBCONFIG_DEFENSIVE, 1},
    {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
    {SQLITE_DBCONFIG_ENABLE_VIEW, 0},
    {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
};
}  // namespace

Guard::Guard(sqlite3* connection, DWORD limitMs) : db(connection), deadline(GetTickCount64() + limitMs)
{
    if (!db) return;
    for (int i = 0; i < 4; ++i) {
        sqlite3_db_config(db, kSettings[i].option, -1, &saved[i]);
        sqlite3_db_config(db, kSettings[i].option, kSettings[i].guarded, nullptr);
    }
    savedLength = sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMostValue);
    sqlite3_progress_handler(db, 10000, &Guard::Tick, this);
}

Guard::~Guard()
{
    if (!db) return;
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, savedLength);
    for (int i = 0; i < 4; ++i) sqlite3_db_config(db, kSettings[i].option, saved[i], nullptr);
}

int Guard::Tick(void* self)
{
    auto* g = static_cast<Guard*>(self);
    if (GetTickCount64() < g->deadline) return 0;
    g->timedOut = true;
    return 1;
}

namespace {

// The one number a pragma gives, or -1.
long long PragmaNumber(sqlite3* db, const char* schema, const char* pragma)
{
    char* text = sqlite3_mprintf("PRAGMA \"%w\".%s;", schema, pragma);
    ZSqlStatement st(db, text);
    sqlite3_free(text);
    return st && sqlite3_step(st.get()) == SQLITE_ROW ? sqlite3_column_int64(st.get(), 0) : -1;
}

}  // namespace

GrowthBound::GrowthBound(sqlite3* connection, const char* source) : db(connection)
{
    if (!db) return;
    const long long sourcePages = PragmaNumber(db, source, "page_count");
    const long long sourcePageSize = PragmaNumber(db, source, "page_size");
    const long long pageSize = PragmaNumber(db, "main", "page_size");
    const long long pages = PragmaNumber(db, "main", "page_count");
    saved = PragmaNumber(db, "main", "max_page_count");
    if (sourcePages < 0 || sourcePageSize <= 0 || pageSize <= 0 || pages < 0 || saved <= 0) {
        saved = 0;
        return;
    }
    const long long most = pages + (kGrowthTimes * sourcePages * sourcePageSize + kGrowthMargin) / pageSize;
    if (most < saved) PragmaNumber(db, "main", ("max_page_count = " + std::to_string(most)).c_str());
    else saved = 0;
}

GrowthBound::~GrowthBound()
{
    if (db && saved > 0) PragmaNumber(db, "main", ("max_page_count = " + std::to_string(saved)).c_str());
}

void Harden(sqlite3* db)
{
    if (!db) return;
    for (const auto& setting : kSettings) sqlite3_db_config(db, setting.option, setting.guarded, nullptr);
}

bool IsPlainTable(sqlite3* db, const char* schema, const char* name)
{
    char* text = sqlite3_mprintf("PRAGMA \"%w\".table_list(%Q);", schema, name);
    ZSqlStatement st(db, text);
    sqlite3_free(text);
    bool plain = false;
    while (st && sqlite3_step(st.get()) == SQLITE_ROW) {
        const unsigned char* type = sqlite3_column_text(st.get(), 2);
        if (type && std::string(reinterpret_cast<const char*>(type)) == "table") plain = true;
    }
    return plain;
}

Health QuickCheck(sqlite3* db, const char* schema)
{
    char* text = sqlite3_mprintf("PRAGMA \"%w\".quick_check(1);", schema);
    ZSqlStatement st(db, text);
    sqlite3_free(text);
    if (!st || sqlite3_step(st.get()) != SQLITE_ROW) return Health::Unreadable;
    const unsigned char* result = sqlite3_column_text(st.get(), 0);
    if (!result || std::string(reinterpret_cast<const char*>(result)) != "ok") return Health::Damaged;
    return sqlite3_step(st.get()) == SQLITE_DONE ? Health::Whole : Health::Unreadable;
}

}  // namespace sqlguard
