/*
 * Opens the SQLite price database and reads one code's daily bars from it into a chart list. Both
 * jobs hold the shared lock from start to end and leave their SQLite result in the ZSqlElement, so
 * a caller checks that after a load. Codes go from Shift-JIS to UTF-8 on the way in, and non-ASCII
 * dates go the other way on the way out. The folder makers at the end don't touch the database.
 */
#include "KabukaDb.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "ZCodeConv.h"
#include "ZFileFolder.h"
#include "ZSjisText.h"
#include "ZSqlElement.h"
#include "ZSqlStatement.h"
#include "view/KeisenElm.h"

namespace {

// LoadKabukaSeries reads by position: 1 is date, 2 to 5 are open, high, low and close, 6 is
// volume. Reordering columns here breaks it.
const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS 'kabukadb' (code TEXT NOT NULL,date TEXT NOT NULL,open REAL,"
    "high REAL,low REAL,close REAL,volume INTEGER,PRIMARY KEY(code, date))";
const char* const kCreateCodeIndex = "CREATE INDEX IF NOT EXISTS idx_kabukadb_code ON kabukadb (code)";
const char* const kCreateDateIndex = "CREATE INDEX IF NOT EXISTS idx_kabukadb_date ON kabukadb (date)";
// Dates are TEXT and sort as text, so this is newest first only while they are zero-padded with
// the year in front.
const char* const kSelectCode = "SELECT * FROM kabukadb WHERE code = ? order by date desc;";

int Exec(ZSqlElement* db, const char* sql)
{
    char* error = nullptr;
    const int rc = SQL_exec(*db->GetDb(), sql, nullptr, nullptr, &error);
    // The holder keeps the last error text; the one before it is freed here.
    if (*db->GetSqlErrMsg()) sqlite3_free(*db->GetSqlErrMsg());
    *db->GetSqlErrMsg() = error;
    db->SetSqlRet(rc);
    return rc;
}

// A price of 0 counts as none, and so does NULL (which reads as 0).
KeisenPrice Price(sqlite3_stmt* st, int column)
{
    const double v = sqlite3_column_double(st, column);
    if (v == 0) return {};
    return v;
}

// Date texts are plain ASCII and go to the bar as they are; others go through the
// code-page conversion first.
void SetDateText(KeisenElm* bar, const unsigned char* utf8)
{
    const unsigned char* p = utf8;
    while (*p && *p < 0x80) ++p;
    if (!*p) {
        bar->SetDate(reinterpret_cast<const char*>(utf8));
        return;
    }
    char date[64];
    if (!ConvUTFtoSJIS(reinterpret_cast<const char*>(utf8), date, sizeof date)) date[0] = '\0';
    bar->SetDate(date);
}

// Out must hold 260 bytes. It is written last, so it may be the same buffer as parent.
char* MakeFolder(const char* parent, const char* name, char* out)
{
    char path[260];
    sjis::Copy(path, sizeof path, (std::string(parent ? parent : "") + "\\" + name).c_str());
    CreateZDirectory(path);
    sjis::Copy(out, 260, path);
    return out;
}

}  // namespace

// Recursive, so a thread that already holds it can still open or load.
std::recursive_mutex& KabukaDbLock()
{
    static std::recursive_mutex lock;
    return lock;
}

int OpenKabukaDb(ZSqlElement* db, const char* kabukaFolder)
{
    std::lock_guard<std::recursive_mutex> guard(KabukaDbLock());
    char path[260];
    sjis::Copy(path, sizeof path, (std::string(kabukaFolder ? kabukaFolder : "") + "\\kabuka.db").c_str());
    db->SetSqlRet(SQL_Open(path, db->GetDb()));
    // The table has to exist before its indexes can be made.
    Exec(db, kCreateTable);
    db->InitSqlList();
    Exec(db, kCreateCodeIndex);
    return Exec(db, kCreateDateIndex);
}

void LoadKabukaSeries(KeisenList* bars, ZSqlElement* db, const char* code)
{
    if (!bars || !db || !code) return;
    std::lock_guard<std::recursive_mutex> guard(KabukaDbLock());
    db->SetSqlSend(kSelectCode);
    char utf8Code[256];
    ZSqlStatement statement;
    // A code that can't be converted skips the query, and SQLITE_TOOBIG becomes the result.
    int rc = ConvSJIStoUTF(code, utf8Code, sizeof utf8Code) ? SQLITE_OK : SQLITE_TOOBIG;
    if (rc == SQLITE_OK) rc = statement.Prepare(*db->GetDb(), kSelectCode);
    sqlite3_stmt* st = statement.get();
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(st, 1, utf8Code, -1, SQLITE_TRANSIENT);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(st);
        if (rc != SQLITE_ROW) break;
        const unsigned char* text = sqlite3_column_text(st, 1);
        // The row is skipped, and rc is still SQLITE_ROW, so the loop goes on.
        if (!text) continue;
        KeisenElm* bar = bars->AddKeisenElm(Price(st, 2), Price(st, 3), Price(st, 4), Price(st, 5));
        SetDateText(bar, text);
        bar->SetVolume(sqlite3_column_int64(st, 6));
    }
    // Running out of rows is success, even when the code had none.
    db->SetSqlRet(rc == SQLITE_DONE ? SQLITE_OK : rc);
}

char* CreateVkmasterFolder(const char* root, char* out) { return MakeFolder(root, "vkmaster", out); }
char* CreateMarketdayFolder(const char* root, char* out) { return MakeFolder(root, "marketday", out); }
char* CreateCodeFolder(const char* dataFolder, char* out) { return MakeFolder(dataFolder, "code", out); }
