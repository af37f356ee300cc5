#include "PriceWrites.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

#include "StoreDb.h"
#include "ZSqlElement.h"
#include "ZSqlStatement.h"

namespace {

bool ExecOk(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

struct StockInfo {
    std::string code;    // Shift-JIS
    std::string market;  // Shift-JIS
};

// What a batch reads of the reference tables, each read once for the whole batch (a
// lookup per symbol scanned stockinfo, which has no index on yahoo_symbol, and loaded the
// market days again for every symbol): the stockinfo row of each symbol and the market
// days of each calendar.
class BatchLookups {
public:
    explicit BatchLookups(sqlite3* db) : db(db) {}

    // The stockinfo row whose yahoo_symbol is the symbol (the first in the table's order,
    // as the lookup by symbol finds it); false when there is none.
    bool FindStockInfo(const std::string& symbol, StockInfo& out)
    {
        if (!symbolsRead) ReadSymbols();
        const auto found = bySymbol.find(Utf8Of(symbol));
        if (found == bySymbol.end()) return false;
        out = found->second;
        return true;
    }

    const std::set<std::string>& MarketDays(const char* table)
    {
        auto found = days.find(table);
        if (found == days.end()) found = days.emplace(table, LoadMarketDays(db, table)).first;
        return found->second;
    }

private:
    void ReadSymbols()
    {
        symbolsRead = true;
        ZSqlStatement st(db, "SELECT yahoo_symbol, code, market FROM stockinfo;");
        if (!st) return;
        while (sqlite3_step(st.get()) == SQLITE_ROW) {
            if (sqlite3_column_type(st.get(), 0) == SQLITE_NULL) continue;
            const std::string symbol = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
            if (bySymbol.count(symbol)) continue;
            StockInfo info;
            for (auto [column, into] : {std::pair{1, &info.code}, std::pair{2, &info.market}})
                if (const unsigned char* text = sqlite3_column_text(st.get(), column))
                    *into = SjisOf(reinterpret_cast<const char*>(text));
            bySymbol.emplace(symbol, std::move(info));
        }
    }

    sqlite3* db;
    bool symbolsRead = false;
    std::map<std::string, StockInfo> bySymbol;  // UTF-8 symbol
    std::map<std::string, std::set<std::string>> days;
};

void SortBars(std::vector<DownloadedBar>& bars)
{
    std::stable_sort(bars.begin(), bars.end(),
                     [](const DownloadedBar& a, const DownloadedBar& b) { return a.date < b.date; });
}

std::string Whole(double v)
{
    char text[64];
    snprintf(text, sizeof text, "%.0f", v);
    return text;
}

std::string BarText(const DownloadedBar& b)
{
    return b.date + "　" + Whole(b.open) + "　" + Whole(b.high) + "　" + Whole(b.low) + "　" + Whole(b.close) + "　" +
           Whole(b.volume);
}

void BindPrice(sqlite3_stmt* st, int index, double value)
{
    if (std::isfinite(value)) sqlite3_bind_double(st, index, value);
    else sqlite3_bind_null(st, index);
}

// The volume as a whole number cut toward zero; NULL when it does not fit.
void BindVolume(sqlite3_stmt* st, int index, double value)
{
    const double cut = std::trunc(value);
    if (std::isfinite(cut) && cut >= -9223372036854775808.0 && cut < 9223372036854775808.0)
        sqlite3_bind_int64(st, index, static_cast<sqlite3_int64>(cut));
    else sqlite3_bind_null(st, index);
}

void BindBar(sqlite3_stmt* st, const std::string& code, const DownloadedBar& b)
{
    sqlite3_bind_text(st, 1, code.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, b.date.c_str(), -1, SQLITE_TRANSIENT);
    BindPrice(st, 3, b.open);
    BindPrice(st, 4, b.high);
    BindPrice(st, 5, b.low);
    BindPrice(st, 6, b.close);
    BindVolume(st, 7, b.volume);
}

std::string Fatal(sqlite3* db, const char* what)
{
    char text[64];
    snprintf(text, sizeof text, " (code=%d)\r\n", sqlite3_errcode(db));
    return std::string("[FATAL] ") + what + " failed: " + sqlite3_errmsg(db) + text;
}

void Unstore(QuoteDownload& download)
{
    for (auto& [symbol, entry] : download) entry.stored = 0;
}

// Writes one symbol's bars; appends its lines to the log and sets its stored flag.
void WriteSymbol(sqlite3* db, BatchLookups& lookups, sqlite3_stmt* st, const std::string& symbol,
                 SymbolDownload& entry, std::string& log)
{
    StockInfo info;
    if (!lookups.FindStockInfo(symbol, info)) {
        log += symbol + "がstockinfoテーブルから見つかりませんでした\r\n";
        return;
    }
    const char* table = GetMarketDayTable(info.market.c_str());
    char count[32];
    snprintf(count, sizeof count, " (%u件)\r\n", static_cast<unsigned>(entry.bars.size()));
    log += symbol + count + BarText(entry.bars.front());
    if (entry.bars.size() > 1) log += "　～　" + BarText(entry.bars.back());
    log += "\r\n";
    const std::set<std::string>& days = lookups.MarketDays(table);
    if (days.empty()) {
        log += symbol + "は市場日テーブル(" + table + ")が空のため登録しませんでした\r\n";
        return;
    }
    const std::string code = Utf8Of(info.code);
    int written = 0, errors = 0, outside = 0;
    for (const DownloadedBar& b : entry.bars) {
        if (!days.count(b.date)) {
            ++outside;
            continue;
        }
        BindBar(st, code, b);
        const int rc = stepAndHandleResult(db, st);
        if (rc == SQLITE_DONE) {
            ++written;
        } else {
            char text[64];
            snprintf(text, sizeof text, " (code=%d)\r\n", rc);
            log += "[ERROR] " + b.date + ": " + getSqliteErrorMessage(rc) + text;
            ++errors;
        }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    char totals[160];
    snprintf(totals, sizeof totals, "DB 合計: 登録 %d 件 / エラー %d 件 / 市場日外 %d 件\r\n", written, errors, outside);
    log += totals;
    if (errors == 0) entry.stored = 1;
}

}  // namespace

void LoadSplitRatios(sqlite3* db, QuoteDownload& download)
{
    BatchLookups lookups(db);
    for (auto& [symbol, entry] : download) {
        if (entry.bars.empty()) continue;
        StockInfo info;
        if (!lookups.FindStockInfo(symbol, info)) continue;
        ZSqlStatement st(db, "SELECT date, split_ratio FROM splitdb WHERE code = ? ORDER BY date;");
        if (!st) continue;
        const std::string code = Utf8Of(info.code);
        sqlite3_bind_text(st.get(), 1, code.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st.get()) == SQLITE_ROW) {
            if (sqlite3_column_type(st.get(), 0) == SQLITE_NULL || sqlite3_column_type(st.get(), 1) == SQLITE_NULL)
                continue;
            const std::string date = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
            const double ratio = sqlite3_column_double(st.get(), 1);
            for (DownloadedBar& b : entry.bars)
                if (b.date == date) b.split_ratio = ratio;
        }
    }
}

bool IsSplitRatio(double r) { return std::isfinite(r) && r > 0 && std::fabs(r - 1) > 1e-12; }

void SortBarsByDate(QuoteDownload& download)
{
    for (auto& [symbol, entry] : download) SortBars(entry.bars);
}

void ApplySplitAdjustment(QuoteDownload& download)
{
    for (auto& [symbol, entry] : download) {
        if (entry.bars.size() < 2) continue;
        SortBars(entry.bars);
        double f = 1;
        for (auto b = entry.bars.rbegin(); b != entry.bars.rend(); ++b) {
            if (f != 1 && std::isfinite(f)) {
                for (double* p : {&b->open, &b->high, &b->low, &b->close})
                    if (std::isfinite(*p)) *p /= f;
                if (std::isfinite(b->volume) && b->volume != 0) b->volume *= f;
            }
            if (IsSplitRatio(b->split_ratio)) f *= b->split_ratio;
        }
    }
}

BatchResult UpsertDownloadedBars(sqlite3* db, const QuoteDownload& download)
{
    BatchResult result{std::string(), download};
    if (!ExecOk(db, "BEGIN TRANSACTION;")) {
        result.message = Fatal(db, "BEGIN TRANSACTION");
        return result;
    }
    {
        ZSqlStatement st(db,
                         "INSERT INTO kabukadb (code, date, open, high, low, close, volume)\n"
                         "\tVALUES (?, ?, ?, ?, ?, ?, ?)\n"
                         "\tON CONFLICT(code, date) DO UPDATE SET\n"
                         "\t\topen = excluded.open,\n\t\thigh = excluded.high,\n\t\tlow = excluded.low,\n"
                         "\t\tclose = excluded.close,\n\t\tvolume = excluded.volume");
        if (!st) {
            result.message = std::string("Prepare failed: ") + sqlite3_errmsg(db) + "\r\n";
            ExecOk(db, "ROLLBACK;");
            return result;
        }
        BatchLookups lookups(db);
        for (auto& [symbol, entry] : result.symbols)
            if (!entry.bars.empty()) WriteSymbol(db, lookups, st.get(), symbol, entry, result.message);
    }
    if (!ExecOk(db, "COMMIT;")) {
        result.message += Fatal(db, "COMMIT");
        ExecOk(db, "ROLLBACK;");
        Unstore(result.symbols);
    }
    return result;
}

IndexDownload InsertTopixBars(sqlite3* db, const std::string& code, IndexDownload series)
{
    series.stored = 0;
    if (code.empty() || series.bars.empty() || !ExecOk(db, "BEGIN TRANSACTION;")) return series;
    bool failed = false;
    {
        ZSqlStatement st(db,
                         "INSERT INTO kabukadb (code, date, open, high, low, close, volume)\n"
                         "\tVALUES (?, ?, ?, ?, ?, ?, ?)\n\tON CONFLICT(code, date) DO NOTHING");
        if (!st) {
            ExecOk(db, "ROLLBACK;");
            return series;
        }
        const std::set<std::string> days = LoadMarketDays(db, "marketday_jpn");
        const std::string utf8Code = Utf8Of(code);
        for (const DownloadedBar& b : series.bars) {
            if (!days.count(b.date)) continue;
            BindBar(st.get(), utf8Code, b);
            if (sqlite3_step(st.get()) != SQLITE_DONE) failed = true;
            sqlite3_reset(st.get());
            sqlite3_clear_bindings(st.get());
        }
    }
    if (!ExecOk(db, "COMMIT;")) {
        ExecOk(db, "ROLLBACK;");
        return series;
    }
    series.stored = failed ? 0 : 1;
    return series;
}

// The store's rows are read in their table's order, not through the date index: walking
// that index reads the table at random, many times slower on a large table.
const char* const kSyncInsertSql =
    "INSERT INTO sync_kabukadb (code, date, open, high, low, close, volume)\n"
    "\tSELECT k.code, k.date, k.open, k.high, k.low, k.close, k.volume\n"
    "\tFROM main.kabukadb AS k NOT INDEXED\n\tWHERE k.date >= '2020-01-01'\n"
    "\t\tAND NOT EXISTS (\n\t\t\tSELECT 1 FROM velkarta.kabukadb AS a\n"
    "\t\t\tWHERE a.code = k.code AND a.date = k.date AND a.date >= '2020-01-01')";

namespace {

std::string ErrorText(sqlite3* db)
{
    const char* text = sqlite3_errmsg(db);
    return text && *text ? text : "(unknown)";
}

}  // namespace

std::string BuildSyncKabukaDb(sqlite3* db, const std::string& chartDbPath)
{
    if (!db) return "localDb is null";
    {
        // Attached before the transaction (SQLite refuses ATTACH inside one); the path
        // is bound, so any character of a profile folder is only a name.
        ZSqlStatement attach(db, "ATTACH DATABASE ? AS velkarta;");
        const std::string path = SQL_PathName(chartDbPath.c_str());
        if (attach) sqlite3_bind_text(attach.get(), 1, path.c_str(), -1, SQLITE_TRANSIENT);
        if (!attach || sqlite3_step(attach.get()) != SQLITE_DONE) return "ATTACH DATABASE error: " + ErrorText(db);
    }
    // The files are read with plain reads, not through a mapping: with SQLite's reads made
    // without overlapped I/O a read costs no trip to the Wine server, while a mapping costs
    // page faults and is made again whenever the file grows.
    ExecOk(db, "PRAGMA temp_store = MEMORY;");
    std::string result;
    // A deferred transaction: the delete below takes the write lock of this database
    // only, and the chart program's attached one is only read, so its own writes go on
    // during the sync and only their commit waits for the read to end.
    if (!ExecOk(db, "BEGIN;")) {
        result = "BEGIN error: " + ErrorText(db);
    } else {
        ExecOk(db, "DELETE FROM sync_kabukadb;");
        if (!ExecOk(db, kSyncInsertSql)) {
            result = "INSERT error: " + ErrorText(db);
            ExecOk(db, "ROLLBACK;");
        } else if (!ExecOk(db, "COMMIT;")) {
            result = "COMMIT error: " + ErrorText(db);
            ExecOk(db, "ROLLBACK;");
        }
    }
    ExecOk(db, "PRAGMA temp_store = DEFAULT;");
    if (!ExecOk(db, "DETACH DATABASE velkarta;") && result.empty()) result = "DETACH DATABASE error: " + ErrorText(db);
    return result;
}
