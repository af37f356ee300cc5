// One code's daily bars between kabukadb and a CSV file: the export of every stored day
// (date, open, high, low, close, volume, oldest first, CR LF lines, "%f" prices, an empty
// field for NULL) and the import of one file for a typed code.
//
// Import lines: date, open, high, low, close and volume separated by commas or tabs,
// further fields ignored; each separator ends a field, so an empty field is a price of
// its own (stored as NULL). The date is stored as "2024-01-05" (the forms of the intake
// parser); a line whose first field is no date (a title line) is skipped and counted,
// as is one with fewer than five fields, or one holding a NUL byte. Prices are rounded to
// two decimals; the volume is the number of the field's leading digits, up to
// kKabukaVolumeMax (a row with a larger one is skipped). Every row of a file is written or
// none: one failed row rolls the file back, and a write that fails for another reason
// than the row (a full disk, an I/O error) ends the reading there.
//
// Both work under KabukaDbLock() on the connection holder given; the code is bound.
#pragma once

#include <string>

class ZSqlElement;

struct KabukaExport {
    enum Result { OK, NO_CODE, DB_ERROR, NO_ROWS };
    Result result = OK;
    int rows = 0;
    std::string text;  // the file's bytes
};
KabukaExport ExportKabukaCsv(ZSqlElement* db, const char* code);
// The page's texts of an export that stopped ("コードが入力されていません。", ...), and
// of a written or failed file.
std::string ExportFailureText(const KabukaExport& e, const char* code);
std::string ExportWrittenText(const char* path);
constexpr const char* kExportWriteFailed = "CSVファイルの作成に失敗しました";

struct KabukaImport {
    enum Result { DONE, NO_CODE, NO_FILE, CANNOT_OPEN, PREPARE_FAILED, BUSY };
    Result result = DONE;
    bool committed = false;
    int processed = 0;  // lines with text
    int success = 0;
    int skipped = 0;    // empty lines, lines of too few fields, lines without a date
    int failed = 0;
};
KabukaImport ImportKabukaCsv(ZSqlElement* db, const char* code, const char* path);
// The page's text of an import: its check's text, "インポート完了: ..." after a commit,
// "インポートに失敗しました。..." after a roll-back, and kImportBusy when the database stayed
// held by another program (the store program's read) beyond the connection's wait.
constexpr const char* kImportBusy =
    "データベースが他のプログラムで使用中のため、インポートできませんでした。しばらくしてからもう一度実行してください。";
std::string ImportResultText(const KabukaImport& i);
