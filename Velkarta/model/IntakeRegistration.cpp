#include "IntakeRegistration.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "KabukaDb.h"
#include "ZCodeConv.h"
#include "ZSqlElement.h"
#include "ZSqlStatement.h"

namespace {

const char* const kUpsertSql =
    "INSERT INTO kabukadb(code, date, open, high, low, close, volume) VALUES(? , ? , ? , ? , ? , ? , ? ) ON "
    "CONFLICT(code, date) DO UPDATE SET open = excluded.open,high = excluded.high,low = excluded.low,close = "
    "excluded.close,volume = excluded.volume";

int g_cacheKiB = kRegistrationCacheKiB;

// The connection's page cache is `kib` KiB for the life of the scope, then what it was.
class CacheSizeDuring {
public:
    CacheSizeDuring(sqlite3* db, int kib) : db(db), before(Current(db)) { Set(-kib); }
    ~CacheSizeDuring() { Set(before); }
    CacheSizeDuring(const CacheSizeDuring&) = delete;
    CacheSizeDuring& operator=(const CacheSizeDuring&) = delete;

private:
    static int Current(sqlite3* db)
    {
        ZSqlStatement st(db, "PRAGMA cache_size;");
        return st && sqlite3_step(st.get()) == SQLITE_ROW ? sqlite3_column_int(st.get(), 0) : -2000;
    }
    void Set(int size)
    {
        const std::string sql = "PRAGMA cache_size=" + std::to_string(size);
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }

    sqlite3* db;
    int before;
};

bool IsBusy(int rc) { return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED; }

bool IsAscii(const std::string& s)
{
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

void BindText(sqlite3_stmt* st, int index, const std::string& sjisText)
{
    if (IsAscii(sjisText)) {
        sqlite3_bind_text(st, index, sjisText.c_str(), static_cast<int>(sjisText.size()), SQLITE_TRANSIENT);
        return;
    }
    std::vector<char> utf8(sjisText.size() * 3 + 4);
    if (ConvSJIStoUTF(sjisText.c_str(), utf8.data(), utf8.size()))
        sqlite3_bind_text(st, index, utf8.data(), -1, SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(st, index);
}

// What a price or volume cell holds: nothing (a column the layout does not map or the
// row lacks, stored as NULL), a number, or anything else, which spoils the row: a text
// that is no number at all ("１２３" in full-width digits, "N/A", a "-" that is not the
// layout's zero text), that only starts like one or is no finite decimal number ("12abc",
// "0x10", "inf", "1e400").
enum class Cell { Empty, Number, Bad };

Cell ReadNumber(const std::string& text, double& v)
{
    if (text.empty()) return Cell::Empty;
    char* end = nullptr;
    v = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return Cell::Bad;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0' || !std::isfinite(v) || text.find_first_of("xX") != std::string::npos) return Cell::Bad;
    return Cell::Number;
}

// A volume is a whole number, not below zero, and one a market can trade.
Cell ReadVolume(const std::string& text, long long& v)
{
    double d = 0;
    const Cell cell = ReadNumber(text, d);
    if (cell != Cell::Number) return cell;
    if (d < 0 || d != std::floor(d) || d > static_cast<double>(kKabukaVolumeMax)) return Cell::Bad;
    v = static_cast<long long>(d);
    return Cell::Number;
}

// Binds the row's prices and volume; false when a cell spoils the row.
bool BindNumbers(sqlite3_stmt* st, const IntakeRow& row)
{
    for (int c = INTAKE_OPEN; c <= INTAKE_CLOSE; ++c) {
        double v = 0;
        const Cell cell = ReadNumber(row[c], v);
        if (cell == Cell::Bad) return false;
        if (cell == Cell::Empty) sqlite3_bind_null(st, c + 1);
        else sqlite3_bind_double(st, c + 1, v);
    }
    long long volume = 0;
    const Cell cell = ReadVolume(row[INTAKE_VOLUME], volume);
    if (cell == Cell::Bad) return false;
    if (cell == Cell::Empty) sqlite3_bind_null(st, 7);
    else sqlite3_bind_int64(st, 7, volume);
    return true;
}

}  // namespace

RegistrationCount RegisterIntakeFile(ZSqlElement* db, const TorikomiLayout& layout, const char* path,
                                     const RegistrationProgress& progress)
{
    RegistrationCount count;
    std::lock_guard<std::recursive_mutex> guard(KabukaDbLock());
    sqlite3* handle = *db->GetDb();
    const CacheSizeDuring cache(handle, g_cacheKiB);
    // Within the connection's busy wait (OpenKabukaDb): another program's read of the
    // database is waited out for a bounded time, then the file is reported as not written.
    // Whatever ends the file (a failed write, an exception out of the parser or the
    // progress), the transaction is rolled back before the lock is released.
    ZSqlTransaction transaction(handle, "BEGIN IMMEDIATE;");
    int failure = transaction.Begun();
    ZSqlStatement st(handle, kUpsertSql);
    if (failure == SQLITE_OK) failure = st.PrepareResult();
    const IntakeCount parsed = ForEachIntakeRow(layout, path, [&](const IntakeRow& row, int line, int lines) {
        if (failure != SQLITE_OK) {
            ++count.skipped;
            return;
        }
        sqlite3_stmt* s = st.get();
        sqlite3_reset(s);
        BindText(s, 1, row[INTAKE_CODE]);
        BindText(s, 2, row[INTAKE_DATE]);
        const int rc = BindNumbers(s, row) ? sqlite3_step(s) : SQLITE_MISMATCH;
        if (rc == SQLITE_DONE) {
            ++count.written;
        } else {
            ++count.skipped;
            if (!KabukaRowRefused(rc)) failure = rc;  // the file ends here: nothing of it is stored
        }
        if (progress) progress(line, lines);
    });
    st = ZSqlStatement();
    // A file that stopped reading part of the way is not half registered.
    if (failure == SQLITE_OK && parsed.readable) failure = transaction.Commit();
    transaction.Rollback();
    if (failure != SQLITE_OK || !parsed.readable) {
        count.busy = IsBusy(failure);
        count.writeFailed = failure != SQLITE_OK && !count.busy;
        if (count.writeFailed) count.error = sqlite3_errstr(failure);
        count.skipped += count.written;
        count.written = 0;
    }
    count.skipped += parsed.skipped;
    count.readable = parsed.readable;
    count.failed = parsed.failed;
    count.looseLineEnds = parsed.looseLineEnds;
    return count;
}

void SetRegistrationCacheKiB(int kib) { g_cacheKiB = kib; }

bool ProgressThrottle::Due(unsigned long long nowMs, bool last)
{
    if (!last && shown && nowMs - shownAt < interval) return false;
    shown = true;
    shownAt = nowMs;
    return true;
}

std::string RegistrationProgressText(int line, int lines)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d / %d", line, lines);
    return text;
}

std::string RegistrationDoneText(long long written, long long skipped, int busyFiles, int failedFiles)
{
    char text[256];
    std::snprintf(text, sizeof text, "%lld 件登録　%lld 件スキップ", written, skipped);
    std::string out = text;
    if (busyFiles > 0) {
        std::snprintf(text, sizeof text, kRegistrationBusy, busyFiles);
        out += text;
    }
    if (failedFiles > 0) {
        std::snprintf(text, sizeof text, kRegistrationWriteFailed, failedFiles);
        out += text;
    }
    return out;
}
