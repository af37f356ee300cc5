#include "KabukaDb.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "KeisenElm.h"
#include "ZCodeConv.h"
#include "ZFileFolder.h"
#include "ZSjisText.h"
#include "ZSqlElement.h"
#include "ZSqlStatement.h"

namespace {

const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS 'kabukadb' (code TEXT NOT NULL,date TEXT NOT NULL,open REAL,"
    "high REAL,low REAL,close REAL,volume INTEGER,PRIMARY KEY(code, date))";
const char* const kCreateCodeIndex = "CREATE INDEX IF NOT EXISTS idx_kabukadb_code ON kabukadb (code)";
const char* const kCreateDateIndex = "CREATE INDEX IF NOT EXISTS idx_kabukadb_date ON kabukadb (date)";
const char* const kSelectCode = "SELECT * FROM kabukadb WHERE code = ? order by date desc;";
// What the load runs: the same rows oldest first, only the columns it reads. Following
// the (code, date) index forward, each row's table lookup is usually the row after the
// one before (a code's rows are mostly stored in date order), which SQLite reaches
// without searching the table from its root; newest first, every row is such a search.
const char* const kSelectCodeOldestFirst =
    "SELECT date, open, high, low, close, volume FROM kabukadb WHERE code = ? ORDER BY date;";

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

char* MakeFolder(const char* parent, const char* name, char* out)
{
    char path[260];
    sjis::Copy(path, sizeof path, (std::string(parent ? parent : "") + "\\" + name).c_str());
    CreateZDirectory(path);
    sjis::Copy(out, 260, path);
    return out;
}

}  // namespace

std::recursive_mutex& KabukaDbLock()
{
    static std::recursive_mutex lock;
    return lock;
}

bool KabukaRowRefused(int sqliteResult)
{
    const int primary = sqliteResult & 0xFF;
    return primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH || primary == SQLITE_TOOBIG;
}

int OpenKabukaDb(ZSqlElement* db, const char* kabukaFolder)
{
    std::lock_guard<std::recursive_mutex> guard(KabukaDbLock());
    char path[260];
    sjis::Copy(path, sizeof path, (std::string(kabukaFolder ? kabukaFolder : "") + "\\kabuka.db").c_str());
    // The connection is opened without SQLite's own per-connection mutex: every call would
    // otherwise enter and leave it (a load reads thousands of rows, six columns each).
    // That is sound only because every use of this connection holds KabukaDbLock(),
    // whatever the thread:
    // - load worker and the UI thread's direct load: LoadKabukaSeries;
    // - UI thread: this function (start-up), MergeStoreKabukaDb (start-up and reload),
    //   ExportKabukaCsv and ImportKabukaCsv (import/export page);
    // - intake workers: RegisterIntakeFile, NewestStoredDate (download), and the backup and
    //   restore, which close and reopen the connection under the lock (IntakeWorkers.cpp);
    // - today's bar comes over the store program's pipe and never touches this connection;
    // - the application object closes it after the workers were stopped and the load
    //   workers joined (main window destroy steps).
    // Any new use must hold the lock as well.
    db->SetSqlRet(SQL_Open(path, db->GetDb(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX));
    // The store program reads this file (its sync) and this connection attaches the
    // store's: a lock held by the other program is waited for a bounded time, and only
    // then does a statement fail as busy, which its caller reports.
    if (*db->GetDb()) sqlite3_busy_timeout(*db->GetDb(), ZSQL_BUSY_WAIT_MS);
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
    int rc = ConvSJIStoUTF(code, utf8Code, sizeof utf8Code) ? SQLITE_OK : SQLITE_TOOBIG;
    if (rc == SQLITE_OK) rc = statement.Prepare(*db->GetDb(), kSelectCodeOldestFirst);
    sqlite3_stmt* st = statement.get();
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(st, 1, utf8Code, -1, SQLITE_TRANSIENT);
    // Each row is one day newer than the one before: its bar goes in front of that one's,
    // so the code's bars follow those already in the list, newest first.
    const int counted = bars->GetBarCount();
    KeisenElm* newer = nullptr;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(st);
        if (rc != SQLITE_ROW) break;
        const unsigned char* text = sqlite3_column_text(st, 0);
        if (!text) continue;
        const KeisenPrice o = Price(st, 1), h = Price(st, 2), l = Price(st, 3), c = Price(st, 4);
        KeisenElm* bar = newer ? bars->InsertKeisenElm(newer, o, h, l, c) : bars->AddKeisenElm(o, h, l, c);
        SetDateText(bar, text);
        bar->SetVolume(sqlite3_column_int64(st, 5));
        newer = bar;
    }
    // The ids count as if the rows had come newest first: the newest of the code's bars
    // gets the first id after those the list had.
    int id = counted;
    for (KeisenElm* bar = newer; bar; bar = bar->GetNext()) bar->SetId(++id);
    db->SetSqlRet(rc == SQLITE_DONE ? SQLITE_OK : rc);
}

char* CreateVkmasterFolder(const char* root, char* out) { return MakeFolder(root, "vkmaster", out); }
char* CreateMarketdayFolder(const char* root, char* out) { return MakeFolder(root, "marketday", out); }
char* CreateCodeFolder(const char* dataFolder, char* out) { return MakeFolder(dataFolder, "code", out); }
