#include "KabukaCsvFile.h"

#include <cerrno>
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

// A price is the field's number rounded to two decimals (NULL for an empty field). A field
// that is not wholly a number ("１２３" in full-width digits, "N/A", "12abc") would be
// stored as another number than the file's, and a number that is not finite ("inf", "nan",
// "1e400"), none once rounded (above some 1.8e306), or written in hexadecimal ("0x10") is
// no price: false, and the row is skipped rather than stored.
bool BindPrice(sqlite3_stmt* st, int index, const std::string& field)
{
    if (field.empty()) {
        sqlite3_bind_null(st, index);
        return true;
    }
    char* end = nullptr;
    const double v = std::strtod(field.c_str(), &end);
    if (end != field.c_str() + field.size()) return false;
    const double rounded = std::floor(v * 100 + 0.5) / 100;
    if (!std::isfinite(rounded) || field.find_first_of("xX") < size_t(end - field.c_str())) return false;
    sqlite3_bind_double(st, index, rounded);
    return true;
}

// A volume is the field's whole number; a field that is not wholly one, or one below zero,
// beyond 64 bits or beyond what a market trades (kKabukaVolumeMax) is no volume.
bool BindVolume(sqlite3_stmt* st, int index, const std::string& field)
{
    if (field.empty()) {
        sqlite3_bind_null(st, index);
        return true;
    }
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(field.c_str(), &end, 10);
    if (end != field.c_str() + field.size() || errno == ERANGE || v < 0 || v > kKabukaVolumeMax) return false;
    sqlite3_bind_int64(st, index, v);
    return true;
}

// The longest line an import reads; no line of a code's prices comes near it.
constexpr size_t kLineMax = 4096;

// The next line of the file, cut at its first CR or LF; false at the end. A line longer
// than kLineMax is read to its end and comes back empty, so it is skipped and never held;
// so does a line holding a NUL byte, which no line of prices holds.
bool NextLine(FILE* f, std::string& line)
{
    line.clear();
    bool any = false, unusable = false;
    for (int c = std::getc(f); c != EOF; c = std::getc(f)) {
        any = true;
        if (c == '\n') break;
        if (c == '\0' || line.size() >= kLineMax) unusable = true;
        if (!unusable) line += static_cast<char>(c);
    }
    if (unusable) line.clear();
    const size_t end = line.find('\r');
    if (end != std::string::npos) line.resize(end);
    return any;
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
    // by another program's read is reported, not written row by row into failures. The
    // transaction is rolled back on every way out but a commit.
    ZSqlTransaction transaction(handle, "BEGIN IMMEDIATE;");
    const int begun = transaction.Begun();
    if (begun != SQLITE_OK) {
        out.result = (begun & 0xFF) == SQLITE_BUSY || (begun & 0xFF) == SQLITE_LOCKED ? KabukaImport::BUSY
                                                                                       : KabukaImport::PREPARE_FAILED;
        return out;
    }
    ZSqlStatement st(handle, kImportSql);
    if (!st) {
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
        if (rc == SQLITE_DONE) {
            ++out.success;
            continue;
        }
        ++out.failed;
        // A failed write (a full disk, an I/O error) may have rolled the transaction back
        // already: the rows after it would each be stored on their own.
        if (!KabukaRowRefused(rc)) break;
    }
    st = ZSqlStatement();
    if (out.failed != 0) return out;
    // A COMMIT that still meets another program's read after the wait leaves nothing
    // open on the shared connection, and nothing is reported as imported.
    const int committed = transaction.Commit();
    out.committed = committed == SQLITE_OK;
    if ((committed & 0xFF) == SQLITE_BUSY || (committed & 0xFF) == SQLITE_LOCKED) out.result = KabukaImport::BUSY;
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
