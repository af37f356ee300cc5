#include "KabukaCsvFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "IntakeParser.h"
#include "KabukaDb.h"
#include "ZCodeConv.h"
#include "ZSqlElement.h"
#include "ZSqlStatement.h"

namespace {

const char* const kExportSql =
    "SELECT date, open, high, low, close, volume FROM kabukadb WHERE code=? ORDER BY date ASC;";
const char* const kImportSql =
    "INSERT INTO kabukadb (code, date, open, high, low, close, volume) VALUES (?,?,?,?,?,?,?) ON "
    "CONFLICT(code, date) DO UPDATE SET open=excluded.open, high=excluded.high, low=excluded.low, "
    "close=excluded.close, volume=excluded.volume;";

std::string Utf8(const char* sjisText)
{
    std::vector<char> out(std::strlen(sjisText) * 3 + 4);
    if (!ConvSJIStoUTF(sjisText, out.data(), out.size())) return {};
    return out.data();
}

std::string Sjis(const unsigned char* utf8)
{
    if (!utf8) return {};
    const char* text = reinterpret_cast<const char*>(utf8);
    std::vector<char> out(std::strlen(text) + 4);
    if (!ConvUTFtoSJIS(text, out.data(), out.size())) return {};
    return out.data();
}

void AppendColumn(std::string& line, sqlite3_stmt* st, int column, bool real)
{
    line += ',';
    if (sqlite3_column_type(st, column) == SQLITE_NULL) return;
    char text[64];
    if (real)
        std::snprintf(text, sizeof text, "%f", sqlite3_column_double(st, column));
    else
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(sqlite3_column_int64(st, column)));
    line += text;
}

bool IsTrim(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ','; }

std::string TrimToken(const std::string& t)
{
    size_t b = 0, e = t.size();
    while (b < e && IsTrim(t[b])) ++b;
    while (e > b && IsTrim(t[e - 1])) --e;
    return t.substr(b, e - b);
}

// The fields of a line: every comma or tab ends one.
std::vector<std::string> Fields(const char* line)
{
    std::vector<std::string> fields(1);
    for (const char* p = line; *p; ++p) {
        if (*p == ',' || *p == '\t')
            fields.emplace_back();
        else
            fields.back() += *p;
    }
    for (std::string& f : fields) f = TrimToken(f);
    return fields;
}

// A price of the import: NULL for an empty field, 0 for one that starts with no number,
// otherwise the number to two decimals.
// A price is the number the field starts with, rounded to two decimals (0 when it starts
// with none). A number that is not finite ("inf", "nan", "1e400") or written in hexadecimal
// ("0x10") is no price: false, and the row is skipped rather than stored.
bool BindPrice(sqlite3_stmt* st, int index, const std::string& field)
{
    if (field.empty()) {
        sqlite3_bind_null(st, index);
        return true;
    }
    char* end = nullptr;
    const double v = std::strtod(field.c_str(), &end);
    if (end != field.c_str() && (!std::isfinite(v) || field.find_first_of("xX") < size_t(end - field.c_str())))
        return false;
    sqlite3_bind_double(st, index, end == field.c_str() ? 0.0 : std::floor(v * 100 + 0.5) / 100);
    return true;
}

// A volume is the whole number the field starts with; one below zero is no volume.
bool BindVolume(sqlite3_stmt* st, int index, const std::string& field)
{
    if (field.empty()) {
        sqlite3_bind_null(st, index);
        return true;
    }
    const long long v = std::strtoll(field.c_str(), nullptr, 10);
    if (v < 0) return false;
    sqlite3_bind_int64(st, index, v);
    return true;
}

// The longest line an import reads; no line of a code's prices comes near it.
constexpr size_t kLineMax = 4096;

// The next line of the file without its line end; false at the end. A line longer than
// kLineMax is read to its end and comes back empty, so it is skipped and never held.
bool NextLine(FILE* f, std::string& line)
{
    line.clear();
    char piece[1024];
    bool any = false, tooLong = false;
    while (std::fgets(piece, sizeof piece, f)) {
        any = true;
        const size_t n = std::strlen(piece);
        if (!tooLong) line.append(piece, n);
        if (line.size() > kLineMax) {
            tooLong = true;
            line.clear();
        }
        if (n > 0 && piece[n - 1] == '\n') break;
    }
    if (!any) return false;
    const size_t end = line.find_first_of("\r\n");
    if (end != std::string::npos) line.resize(end);
    return true;
}

struct FileScope {
    FILE* f;
    ~FileScope()
    {
        if (f) std::fclose(f);
    }
};

}  // namespace

KabukaExport ExportKabukaCsv(ZSqlElement* db, const char* code)
{
    KabukaExport out;
    if (!code || !*code) {
        out.result = KabukaExport::NO_CODE;
        return out;
    }
    std::lock_guard<std::recursive_mutex> guard(KabukaDbLock());
    ZSqlStatement st(*db->GetDb(), kExportSql);
    const std::string utf8 = Utf8(code);
    int rc = st ? sqlite3_bind_text(st.get(), 1, utf8.c_str(), -1, SQLITE_TRANSIENT) : SQLITE_ERROR;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(st.get());
        if (rc != SQLITE_ROW) break;
        std::string line = Sjis(sqlite3_column_text(st.get(), 0));
        for (int c = 1; c <= 4; ++c) AppendColumn(line, st.get(), c, true);
        AppendColumn(line, st.get(), 5, false);
        out.text += line + "\r\n";
        ++out.rows;
    }
    db->SetSqlRet(rc);
    if (rc != SQLITE_DONE)
        out.result = KabukaExport::DB_ERROR;
    else if (out.rows == 0)
        out.result = KabukaExport::NO_ROWS;
    return out;
}

std::string ExportFailureText(const KabukaExport& e, const char* code)
{
    switch (e.result) {
    case KabukaExport::NO_CODE: return "コードが入力されていません。";
    case KabukaExport::DB_ERROR: return "エクスポート失敗：DBエラー";
    case KabukaExport::NO_ROWS: return std::string(code ? code : "") + "のデータは存在しませんでした。";
    default: return {};
    }
}

std::string ExportWrittenText(const char* path) { return std::string("CSVファイルに出力しました: \r\n") + path; }

KabukaImport ImportKabukaCsv(ZSqlElement* db, const char* code, const char* path)
{
    KabukaImport out;
    if (!code || !*code) {
        out.result = KabukaImport::NO_CODE;
        return out;
    }
    if (!path || !*path) {
        out.result = KabukaImport::NO_FILE;
        return out;
    }
    FileScope file{std::fopen(path, "rb")};
    if (!file.f) {
        out.result = KabukaImport::CANNOT_OPEN;
        return out;
    }
    std::lock_guard<std::recursive_mutex> guard(KabukaDbLock());
    sqlite3* handle = *db->GetDb();
    // The write lock is taken first, within the connection's busy wait: a database held
    // by another program's read is reported, not written row by row into failures.
    const int begun = sqlite3_exec(handle, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
    if (begun != SQLITE_OK) {
        out.result = (begun & 0xFF) == SQLITE_BUSY || (begun & 0xFF) == SQLITE_LOCKED ? KabukaImport::BUSY
                                                                                       : KabukaImport::PREPARE_FAILED;
        return out;
    }
    ZSqlStatement st(handle, kImportSql);
    if (!st) {
        sqlite3_exec(handle, "ROLLBACK;", nullptr, nullptr, nullptr);
        out.result = KabukaImport::PREPARE_FAILED;
        return out;
    }
    const std::string utf8Code = Utf8(code);
    std::string line;
    while (NextLine(file.f, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) {
            ++out.skipped;
            continue;
        }
        if (line.compare(start, 3, "\xEF\xBB\xBF") == 0) start += 3;
        ++out.processed;
        const std::vector<std::string> f = Fields(line.c_str() + start);
        std::string date;
        if (f.size() < 5 || !NormaliseIntakeDate(f[0].c_str(), date)) {
            ++out.skipped;
            continue;
        }
        sqlite3_reset(st.get());
        bool numbers = true;
        for (int c = 1; c <= 4; ++c) numbers = BindPrice(st.get(), c + 2, f[c]) && numbers;
        numbers = BindVolume(st.get(), 7, f.size() > 5 ? f[5] : std::string()) && numbers;
        if (!numbers) {
            ++out.skipped;
            continue;
        }
        int rc = sqlite3_bind_text(st.get(), 1, utf8Code.c_str(), -1, SQLITE_TRANSIENT);
        if (rc == SQLITE_OK) rc = sqlite3_bind_text(st.get(), 2, date.c_str(), -1, SQLITE_TRANSIENT);
        if (rc == SQLITE_OK) rc = sqlite3_step(st.get());
        if (rc == SQLITE_DONE)
            ++out.success;
        else
            ++out.failed;
    }
    st = ZSqlStatement();
    if (out.failed != 0) {
        sqlite3_exec(handle, "ROLLBACK;", nullptr, nullptr, nullptr);
        return out;
    }
    // A COMMIT that still meets another program's read after the wait leaves nothing
    // open on the shared connection, and nothing is reported as imported.
    const int committed = sqlite3_exec(handle, "COMMIT;", nullptr, nullptr, nullptr);
    out.committed = committed == SQLITE_OK;
    if (!out.committed) {
        if (!sqlite3_get_autocommit(handle)) sqlite3_exec(handle, "ROLLBACK;", nullptr, nullptr, nullptr);
        if ((committed & 0xFF) == SQLITE_BUSY || (committed & 0xFF) == SQLITE_LOCKED) out.result = KabukaImport::BUSY;
    }
    return out;
}

std::string ImportResultText(const KabukaImport& i)
{
    char text[512];
    switch (i.result) {
    case KabukaImport::NO_CODE: return "コードが入力されていません。";
    case KabukaImport::NO_FILE: return "ファイルが入力されていません。";
    case KabukaImport::CANNOT_OPEN: return "CSVファイルを開けません";
    case KabukaImport::PREPARE_FAILED: return "SQL準備に失敗しました。";
    case KabukaImport::BUSY: return kImportBusy;
    default: break;
    }
    if (i.committed)
        std::snprintf(text, sizeof text,
                      "インポート完了: 行数=%d, 成功=%d, スキップ=%d, 失敗=%d \r\n更新ボタンを押してグラフを最新化してください。",
                      i.processed, i.success, i.skipped, i.failed);
    else
        std::snprintf(text, sizeof text, "インポートに失敗しました。処理行=%d, 成功=%d, スキップ=%d, 失敗=%d", i.processed,
                      i.success, i.skipped, i.failed);
    return text;
}
