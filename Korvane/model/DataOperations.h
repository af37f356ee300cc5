// The store program's data operations without their windows: which code an entered text
// means, the texts of the day, code and log exports, the deletions of a day's or a
// code's prices, and the writing of an export file. Each gives the text the operation's
// page shows. Every value is bound (an apostrophe is only text); the price operations
// hold StoreDbLock() while they use the read-write connection.
#pragma once

#include <sqlite3.h>

#include <string>

// Which code an entered text means: a text equal to a code is that code; otherwise the
// one code whose name contains the text. `count` is the number of names that contain it.
struct CodeMatch {
    enum Result { Found, NotFound, Ambiguous } result = NotFound;
    std::string code;
    int count = 0;
};
CodeMatch ResolveCode(sqlite3* db, const std::string& text);

// What an export made: the file's text, or the page's message when there is nothing to
// write (no row, an unknown code, a database error).
struct ExportText {
    bool ok = false;
    std::string text;     // the file's bytes (Shift-JIS, CR LF lines)
    std::string message;  // when not ok
};
// One line per stored row of the day, ordered by code: code, date, the four prices as
// whole numbers, volume; NULL values as empty fields.
ExportText DayExport(sqlite3* db, const std::string& day);
// One line per stored row of the code the text means, ordered by date: date, the four
// prices with six decimals, volume.
ExportText CodeExport(sqlite3* db, const std::string& entered);
// One line per log row of the period: date, time and the text, unquoted.
ExportText LogExport(sqlite3* logDb, const std::string& first, const std::string& last);

// Deletes the day's or the code's prices in one transaction: the page's message.
std::string DeleteByDay(sqlite3* db, const std::string& day);
std::string DeleteByCode(sqlite3* db, const std::string& entered);

// Writes the text as the whole file; false when it cannot be opened or not every byte
// was written.
bool WriteExportFile(const std::string& path, const std::string& text);

// The messages.
std::string NoDataMessage(const std::string& what);  // "%sのデータは存在しませんでした。"
extern const char* const kNoCodeEntered;              // "コードが入力されていません。"
extern const char* const kExportDbError;              // "エクスポート失敗：DBエラー"
