#include "net/SqlGuard.h"

#include <algorithm>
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
        // The value -1 changes nothing and only reports the current setting, so this must come
        // before the line that sets it.
        sqlite3_db_config(db, kSettings[i].option, -1, &saved[i]);
        sqlite3_db_config(db, kSettings[i].option, kSettings[i].guarded, nullptr);
    }
    savedLength = sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMostValue);
    // Tick runs about every 10000 virtual machine instructions; SQLite holds this object's address
    // until the destructor removes the handler.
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
    if (sourcePages < 0 || sourcePageSize <= 0) return;
    // A source of 100 pages of 4096 bytes gives 16 * 409600 + 67108864 = 73662464 bytes. If the
    // source could not be read, the budget stays -1 and MoveTo does nothing.
    budget = kGrowthTimes * sourcePages * sourcePageSize + kGrowthMargin;
    Limit("main", budget);
}

void GrowthBound::Limit(const char* schema, long long bytes)
{
    Bounded b;
    b.schema = schema;
    b.pageSize = PragmaNumber(db, schema, "page_size");
    b.startPages = PragmaNumber(db, schema, "page_count");
    b.saved = PragmaNumber(db, schema, "max_page_count");
    if (b.pageSize <= 0 || b.startPages < 0 || b.saved <= 0) return;
    const long long most = b.startPages + std::max(0LL, bytes) / b.pageSize;
    // The limit is only lowered here. The database is recorded even when its own limit is tighter,
    // so that MoveTo can count its growth.
    if (most < b.saved) PragmaNumber(db, schema, ("max_page_count = " + std::to_string(most)).c_str());
    bounded.push_back(b);
}

void GrowthBound::MoveTo(const char* target)
{
    if (!db || budget < 0) return;
    long long left = budget;
    for (const Bounded& b : bounded) {
        const long long pages = PragmaNumber(db, b.schema.c_str(), "page_count");
        // Counted in bytes because page sizes may differ; a database that shrank counts as 0 and
        // gives no room back.
        left -= std::max(0LL, pages - b.startPages) * b.pageSize;
        // What it holds now is what it keeps while the bound lives.
        if (pages >= 0) PragmaNumber(db, b.schema.c_str(), ("max_page_count = " + std::to_string(pages)).c_str());
    }
    Limit(target, left);
}

GrowthBound::~GrowthBound()
{
    for (const Bounded& b : bounded)
        PragmaNumber(db, b.schema.c_str(), ("max_page_count = " + std::to_string(b.saved)).c_str());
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
        // Column 2 of table_list is the type; an unknown name gives no row and leaves the answer
        // false.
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
    // After "ok" the statement must also end normally; an error or interruption at this step
    // counts as unreadable.
    return sqlite3_step(st.get()) == SQLITE_DONE ? Health::Whole : Health::Unreadable;
}

}  // namespace sqlguard
