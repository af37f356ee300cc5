/*
 * Runs SQL on SQLite connections for callers that hold their text in Shift-JIS, converting
 * statements and values to UTF-8 on the way in and results back on the way out. A ZSqlElement ties
 * a connection to a list of rows, which a select fills through SetSqlSQListCallback and a bulk
 * write reads; ExecSqlElm and ExecSqlElm2 send such a list through BulkWrite as one transaction.
 * The rest opens and closes databases under the path rules of Windows and SQLite, and builds an
 * in-memory working copy of a database file.
 */
#include "ZSqlElement.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cwctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ZCodeConv.h"
#include "ZControl.h"
#include "ZModalHook.h"
#include "SqliteJournalVfs.h"
#include "net/SqlGuard.h"
#include "ZSqlStatement.h"
#include "ZSjisText.h"

namespace {

// Upper limit of one SQL text in SQL_exec, in bytes of UTF-8 with the terminator.
constexpr size_t kTextBuffer = 65536;

struct ErrorText {
    int code;
    const char* bulk;    // shown by the bulk writer for a failed row
    const char* lookup;  // getSqliteErrorMessage
};

const ErrorText kErrorTexts[] = {
    {1, "SQLITE_ERROR(SQLエラーまたはデータベースの喪失)", "SQLITE_ERROR(SQL文エラーまたはDB破損)"},
    {2, "SQLITE_INTERNAL(SQLite内の内部ロジックエラー )", "SQLITE_INTERNAL(SQLiteの内部ロジックエラー)"},
    {3, "SQLITE_PERM(アクセス許可の否定)", "SQLITE_PERM(アクセス許可エラー)"},
    {4, "SQLITE_ABORT(コールバック関数が中止を要求)", "SQLITE_ABORT(操作が中断されました)"},
    {5, "SQLITE_BUSY(データベースファイルがロックされている)", "SQLITE_BUSY(データベースファイルがロック中)"},
    {6, "SQLITE_LOCKED(データベースのテーブルがロックされている)", "SQLITE_LOCKED(テーブルがロックされています)"},
    {7, "SQLITE_NOMEM(malloc() が失敗)", "SQLITE_NOMEM(メモリ不足)"},
    {8, "SQLITE_READONLY(読み取り専用データベースに書き込みを試行)", "SQLITE_READONLY(読み取り専用データベース)"},
    {9, "SQLITE_INTERRUPT(sqlite3_interrupt()による操作の終了)", "SQLITE_INTERRUPT(操作が中断されました)"},
    {10, "SQLITE_IOERR(ディスクI/Oエラーの発生)", "SQLITE_IOERR(ディスクI/Oエラー)"},
    {11, "SQLITE_CORRUPT(不正なデータベースのディスクイメージ)", "SQLITE_CORRUPT(データベースが破損しています)"},
    {12, "SQLITE_NOTFOUND(sqlite3_file_control()内のオペコードが不明)", "SQLITE_NOTFOUND(不明なオペコード)"},
    {13, "SQLITE_FULL(データベースがいっぱいのため挿入失敗)", "SQLITE_FULL(データベースが満杯)"},
    {14, "SQLITE_CANTOPEN(データベースファイルが開けない)", "SQLITE_CANTOPEN(ファイルが開けません)"},
    {15, "SQLITE_PROTOCOL(データベースロックプロトコルエラー)", "SQLITE_PROTOCOL(ロックプロトコル違反)"},
    {16, "SQLITE_EMPTY(データベースが空です)", "SQLITE_EMPTY(空のデータベース)"},
    {17, "SQLITE_SCHEMA(データベースのスキーマが変更されている)", "SQLITE_SCHEMA(スキーマが変更されました)"},
    {18, "SQLITE_TOOBIG(文字列またはBLOBのサイズが制限を超えている)", "SQLITE_TOOBIG(データが大きすぎます)"},
    {19, "SQLITE_CONSTRAINT(違反のため強制終了)", "SQLITE_CONSTRAINT(制約違反)"},
    {20, "SQLITE_MISMATCH(データ型の不一致)", "SQLITE_MISMATCH(型が一致しません)"},
    {21, "SQLITE_MISUSE(不正確なライブラリの使用法)", "SQLITE_MISUSE(SQLite APIの誤用)"},
    {22, "SQLITE_NOLFS(ホストがサポートしていないOS機能の使用)", "SQLITE_NOLFS(OSが大きなファイルをサポートしていません)"},
    {23, "SQLITE_AUTH(不許可)", "SQLITE_AUTH(アクセス不許可)"},
    {24, "SQLITE_FORMAT(補助データベースのフォーマットエラー)", "SQLITE_FORMAT(フォーマットエラー)"},
    {25, "SQLITE_RANGE(sqlite3_bindの第2引数が範囲外)", "SQLITE_RANGE(バインド引数の範囲外)"},
    {26, "SQLITE_NOTADB(データベースファイルではないファイルを開いた)", "SQLITE_NOTADB(DBファイルではありません)"},
    {100, "SQLITE_ROW(sqlite3_step()は別の行を準備している)", "SQLITE_ROW(結果セットの行が準備されています)"},
    {101, "SQLITE_DONE(sqlite3_step()は実行済み)", "SQLITE_DONE(ステートメント完了)"},
};
const char kUnknownError[] = "不明なエラー";

// Gives null for a code that is not listed, such as 0 or an extended code like 2067; the callers
// then show kUnknownError.
const ErrorText* FindErrorText(int code)
{
    for (const ErrorText& e : kErrorTexts)
        if (e.code == code) return &e;
    return nullptr;
}

bool IsAscii(const char* s)
{
    for (; *s; ++s)
        if (static_cast<unsigned char>(*s) >= 0x80) return false;
    return true;
}

// Shift-JIS to UTF-8 for binding: ASCII as it is; a stack buffer for the usual sizes,
// the heap only for texts that do not fit it. UTF-8 takes at most 3 bytes per byte.
class Utf8Text {
public:
    // For ASCII the object only points at the caller's text, which must outlive it. It must not be
    // copied either, since ptr may point into its own small buffer.
    explicit Utf8Text(const char* sjis)
    {
        if (IsAscii(sjis)) {
            ptr = sjis;
            return;
        }
        // A half-width katakana is one byte in Shift-JIS and three in UTF-8. A text of 341 bytes
        // needs 1024 and just fits the stack buffer; one of 342 needs 1027 and goes to the heap.
        size_t need = strlen(sjis) * 3 + 1;
        char* out = need <= sizeof small ? small : (big.resize(need), big.data());
        // A text that cannot be converted becomes empty, not null, so it is still bound as text.
        ptr = ConvSJIStoUTF(sjis, out, need) ? out : "";
    }
    const char* c_str() const { return ptr; }

private:
    const char* ptr = "";
    char small[1024];
    std::vector<char> big;
};

// UTF-8 to Shift-JIS for values read back: never longer than the UTF-8 text.
std::string ToSjis(const char* utf8)
{
    if (IsAscii(utf8)) return utf8;
    size_t need = strlen(utf8) + 1;
    std::string out(need, '\0');
    if (!ConvUTFtoSJIS(utf8, out.data(), need)) return {};
    // The buffer was sized for the longer UTF-8 form, so the unused tail is cut off.
    out.resize(strlen(out.c_str()));
    return out;
}

// Steps a statement while the database is busy, for at most ZSQL_BUSY_WAIT_MS.
int StepWhileBusy(sqlite3_stmt* st)
{
    int rc = sqlite3_step(st);
    if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) return rc;
    DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32 ms.
    while ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && GetTickCount() - start < static_cast<DWORD>(ZSQL_BUSY_WAIT_MS)) {
        // The reset puts the statement back to its start for the next try and keeps its bound
        // values.
        sqlite3_reset(st);
        Sleep(10);
        rc = sqlite3_step(st);
    }
    return rc;
}

// Success is SQLITE_DONE and not SQLITE_OK, since the code of the step comes back; a statement
// that cannot be prepared gives its prepare error.
int RunSimple(sqlite3* db, const char* sql)
{
    ZSqlStatement st(db, sql);
    return st.PrepareResult() == SQLITE_OK ? StepWhileBusy(st.get()) : st.PrepareResult();
}

}  // namespace

// Hands BindRow the element's text as stored, without a conversion, so that ASCII can be bound in
// place.
struct SqlValueAccess {
    static const char* Text(const SQLListElement* e) { return e->StoredText(); }
};

namespace {

// The n-th element of the row goes to the n-th parameter, counted from 1. Names play no part, so
// the order in which a row was filled must match the SQL text.
void BindRow(sqlite3_stmt* st, SQLListRow* row)
{
    int pos = 1;
    for (SQLListElement* e = row->GetFirstElement(); e; e = static_cast<SQLListElement*>(e->GetNextElement()), ++pos) {
        switch (e->GetDataGata()) {
        case SQL_TYPE_INTEGER: sqlite3_bind_int64(st, pos, e->GetValue()); break;
        case SQL_TYPE_TEXT: {
            // ASCII is already UTF-8 and stays in the element until the row is done.
            const char* stored = SqlValueAccess::Text(e);
            if (IsAscii(stored)) {
                sqlite3_bind_text(st, pos, stored, -1, SQLITE_STATIC);
            } else {
                // The converted text is gone at the end of this block, so SQLite has to make its
                // own copy.
                Utf8Text text(stored);
                sqlite3_bind_text(st, pos, text.c_str(), -1, SQLITE_TRANSIENT);
            }
            break;
        }
        case SQL_TYPE_BLOB: sqlite3_bind_blob(st, pos, e->GetByteData(), e->GetDataSize(), SQLITE_TRANSIENT); break;
        case SQL_TYPE_REAL: sqlite3_bind_double(st, pos, e->GetDoubleValue()); break;
        default: break;  // unknown kinds keep their position unbound
        }
    }
}

// What one bulk write reports for each row.
struct BulkReport {
    virtual void RowFailed(int code) = 0;
    virtual bool WantsProgress() const { return false; }
    virtual void Progress(const char*) {}
};

struct BulkResult {
    int success = 0;
    int errors = 0;
};

// Runs the statement once per row of the list; the statement is finalised on return.
BulkResult WriteRows(ZSqlStatement statement, SQLList* list, BulkReport& report)
{
    BulkResult r;
    sqlite3_stmt* st = statement.get();
    char progress[96];
    for (ZListXElement* e = list->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* row = static_cast<SQLListRow*>(e);
        // Stays in force when the statement could not be prepared: each row then counts as an
        // error with code 21 instead of being skipped silently.
        int rc = SQLITE_MISUSE;
        if (st) {
            BindRow(st, row);
            rc = StepWhileBusy(st);
        }
        // Only a finished statement counts. One that yields a result row returns SQLITE_ROW and is
        // booked as an error.
        if (rc == SQLITE_DONE) {
            ++r.success;
        } else {
            ++r.errors;
            report.RowFailed(rc);
        }
        if (report.WantsProgress()) {
            snprintf(progress, sizeof progress, "%d 件登録, %d 件エラー", r.success, r.errors);
            report.Progress(progress);
        }
        if (st) {
            // A statement has to be reset before new values can be bound. Clearing them as well
            // keeps a shorter row from inheriting the last values of the one before, and drops
            // pointers into this row's text.
            sqlite3_reset(st);
            row->SetResult(sqlite3_clear_bindings(st));
        }
    }
    return r;
}

// The common bulk write: BEGIN, one prepared statement run per row, COMMIT. When the
// COMMIT cannot be made within the busy wait the transaction is rolled back, so that
// the connection is not left inside it and no row is counted as written.
BulkResult BulkWrite(sqlite3* db, SQLList* list, ZSqlStatement statement, BulkReport& report)
{
    // The write lock is taken at the start, so that a database locked by another
    // connection is waited for once (bounded) and not again at every row.
    if (RunSimple(db, "BEGIN IMMEDIATE") == SQLITE_BUSY) {
        // No row has been tried yet, so the whole list is counted as failed, with one report for
        // all: 50 rows give 0 and 50.
        report.RowFailed(SQLITE_BUSY);
        return {0, list->GetCount()};
    }
    BulkResult r = WriteRows(std::move(statement), list, report);
    // Failed rows do not stop the commit, so a list can end up written in part; the counts tell
    // how much.
    int commit = RunSimple(db, "COMMIT");
    // Autocommit is off as long as a transaction is open, so the rollback runs only if there is
    // something to undo. With 48 rows written and 2 failed, the result turns into 0 and 50.
    if (commit != SQLITE_DONE && !sqlite3_get_autocommit(db)) {
        RunSimple(db, "ROLLBACK");
        report.RowFailed(commit);
        r.errors += r.success;
        r.success = 0;
    }
    return r;
}

}  // namespace

// ---------------------------------------------------------------------------

ZSqlElement::ZSqlElement()
    : db(nullptr), errMsg(nullptr), sqlSend(nullptr), stmt(nullptr), list(new SQLList), errorCnt(0), successCnt(0),
      sqlRet(0)
{
}

// The connection is not closed here; SQL_Close or SQL_TryClose has to be called while the element
// still exists.
ZSqlElement::~ZSqlElement()
{
    delete list;
    delete[] sqlSend;
}

void ZSqlElement::SetSqlSend(const char* sql)
{
    // The copy is made before the old text is freed, so sql may be the very text the element
    // already holds.
    char* copy = nullptr;
    if (sql) {
        size_t n = strlen(sql) + 1;
        copy = new char[n];
        memcpy(copy, sql, n);
    }
    delete[] sqlSend;
    sqlSend = copy;
}

void ZSqlElement::InitSqlList() { list->InitSqlList(); }

// ---------------------------------------------------------------------------

namespace {

// Room for the longest name SQLite makes beside a database: "-journal", "-wal", "-shm"
// and a super-journal's "-mj" with nine hex digits.
constexpr size_t kSiblingRoom = 16;

std::wstring WideOf(const char* ansi)
{
    // Bytes that are invalid in the ANSI code page make the conversion fail, and the empty result
    // tells the callers that the path is unusable. The length counts the terminator, which the
    // resize below removes.
    int n = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi, -1, nullptr, 0);
    if (n <= 0) return {};
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi, -1, wide.data(), n);
    wide.resize(static_cast<size_t>(n - 1));
    return wide;
}

std::string Utf8Of(const std::wstring& wide)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string utf8(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, utf8.data(), n, nullptr, nullptr);
    utf8.resize(static_cast<size_t>(n - 1));
    return utf8;
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }
// "C:\x" qualifies, but "C:x" does not, as it depends on the current folder of the drive.
bool IsDrivePath(const std::wstring& p)
{
    return p.size() >= 3 && iswalpha(p[0]) && p[1] == L':' && IsSeparator(p[2]);
}
// "\\?\" and "\\.\" paths go to Windows as they are.
bool IsVerbatim(const std::wstring& p)
{
    return p.size() >= 4 && IsSeparator(p[0]) && IsSeparator(p[1]) && (p[2] == L'?' || p[2] == L'.') &&
           IsSeparator(p[3]);
}
bool IsUncPath(const std::wstring& p)
{
    return p.size() >= 3 && IsSeparator(p[0]) && IsSeparator(p[1]) && !IsSeparator(p[2]) && !IsVerbatim(p);
}

// The path as Windows is to be given it: a long absolute one in full with "\\?\"
// (network paths "\\?\UNC\server\share\..."), which also turns its slashes into
// backslashes and resolves "." and "..", as the prefix forbids both.
std::wstring NativeName(const std::wstring& path)
{
    // MAX_PATH is 260, so a path of 243 characters is still passed as it is and one of 244 gets
    // the prefix, even though it would fit by itself: the journal beside it might not. Relative
    // paths are left alone at any length.
    if (path.size() + kSiblingRoom < MAX_PATH || IsVerbatim(path) || !(IsDrivePath(path) || IsUncPath(path)))
        return path;
    DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) return path;
    std::wstring full(n, L'\0');
    // The first call returned the size with the terminator; this one returns the length without
    // it, so the resize leaves just the path.
    n = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
    full.resize(n);
    // Both leading backslashes give way to the prefix: "\\server\share\a.db" becomes
    // "\\?\UNC\server\share\a.db".
    if (IsUncPath(full)) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// Works byte by byte on the UTF-8 text. Characters such as "%", "?" and "#" have a meaning of
// their own in a URI and must not appear bare: "a b#1.db" becomes "a%20b%231.db".
std::string PercentEscaped(const std::string& utf8)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : utf8) {
        if (isascii(c) && (isalnum(c) || strchr("-._~/:", c))) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

std::string SQL_PathName(const char* path)
{
    if (!path) return {};
    // SQLite gives both names a meaning of its own, a temporary and an in-memory database, so they
    // skip the path rules.
    if (!*path || strcmp(path, ":memory:") == 0) return path;
    const std::wstring wide = WideOf(path);
    return wide.empty() ? std::string() : Utf8Of(NativeName(wide));
}

// The query is appended without escaping and has to bring its own question mark, as in "?mode=ro".
// An empty result means that the path is missing or cannot be converted.
std::string SQL_PathUri(const char* path, const char* query)
{
    const std::wstring wide = path ? WideOf(path) : std::wstring();
    if (wide.empty()) return {};
    std::wstring native = NativeName(wide);
    std::string uri = "file:";
    if (IsVerbatim(native)) {
        // The backslashes stay (escaped): the prefix takes no slashes. SQLite drops the
        // slash before "\\?\" as it does before a drive letter.
        uri += "///";
    } else {
        // Done before the two tests below, which accept either kind of slash. A relative path gets
        // no slashes in front and follows "file:" directly.
        for (wchar_t& c : native)
            if (c == L'\\') c = L'/';
        // An empty authority: a drive path as file:///C:/..., a network one as
        // file:////server/share/... (SQLite refuses any authority but "localhost").
        if (IsDrivePath(native)) uri += "///";
        if (IsUncPath(native)) uri += "//";
    }
    return uri + PercentEscaped(Utf8Of(native)) + (query ? query : "");
}

void SQL_Harden(sqlite3* db) { sqlguard::Harden(db); }

int SQL_Open(const char* path, sqlite3** db, int flags)
{
    if (!db) return SQLITE_MISUSE;
    *db = nullptr;
    const std::string name = SQL_PathName(path);
    // An empty name is accepted only if the caller asked for one. Otherwise it stands for a null
    // or unconvertible path, and SQLite would quietly open a temporary database instead of
    // reporting an error.
    if (name.empty() && (!path || *path)) return SQLITE_CANTOPEN;
    int rc = SQLITE_CANTOPEN;
    // A database that cannot be opened costs the caller about 400 ms, as the pause also follows
    // the last attempt.
    for (int attempt = 0; attempt < 4; ++attempt) {
        rc = sqlite3_open_v2(name.c_str(), db, flags, JournalBufferingVfs());
        if (rc == SQLITE_OK) return rc;
        // A failed open still leaves a handle to release.
        sqlite3_close(*db);
        *db = nullptr;
        Sleep(100);
    }
    return rc;
}

int SQL_Open(const char* path, sqlite3** db) { return SQL_Open(path, db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE); }

int SQL_Open_ReadOnly(const char* path, sqlite3** db) { return SQL_Open(path, db, SQLITE_OPEN_READONLY); }

int SQL_TryClose(ZSqlElement* element)
{
    if (!element) return SQLITE_MISUSE;
    int rc = SQLITE_OK;
    for (int attempt = 0; attempt < 6; ++attempt) {
        // SQLite refuses to close while statements on the connection are not finalised. The
        // retries block the calling thread for about six seconds at worst; after that the
        // connection is still open and the element keeps it. Closing a null handle succeeds at
        // once.
        rc = sqlite3_close(*element->GetDb());
        if (rc == SQLITE_OK) {
            element->InitDb();
            return 0;
        }
        Sleep(1000);
    }
    return rc;
}

// Same as SQL_TryClose, but a failure is also shown in a message box that holds up the caller.
int SQL_Close(ZSqlElement* element)
{
    if (!element) return SQLITE_MISUSE;
    const int rc = SQL_TryClose(element);
    if (rc == SQLITE_OK) return rc;
    char text[64];
    snprintf(text, sizeof text, "dberror=%d", rc);
    ZMessageBoxA(nullptr, text, "closeerror", MB_OKCANCEL);
    return rc;
}

int SQL_exec(sqlite3* db, const char* sql, int (*callback)(void*, int, char**, char**), void* context,
             char** errorMessage)
{
    if (!sql) return SQLITE_MISUSE;
    // SQLite reads the rest of a text of several statements only after the callbacks of
    // the earlier ones, and a callback may run SQL_exec itself: so every call converts
    // into storage of its own.
    const size_t len = strlen(sql);
    // The terminator has to fit the limit as well: 65535 bytes of ASCII pass, 65536 do not. The
    // early returns leave errorMessage unwritten.
    if (IsAscii(sql)) return len < kTextBuffer ? sqlite3_exec(db, sql, callback, context, errorMessage) : SQLITE_TOOBIG;
    // Three bytes per input byte always suffice, but the limit applies here too: 30000 bytes would
    // ask for 90001 and get 65536, which is enough if the text turns out shorter in UTF-8.
    std::vector<char> utf8(std::min(len * 3 + 1, kTextBuffer));
    if (!ConvSJIStoUTF(sql, utf8.data(), utf8.size())) return SQLITE_TOOBIG;
    return sqlite3_exec(db, utf8.data(), callback, context, errorMessage);
}

// Appends one row to the list for each result row. The columns must have been declared in the list
// beforehand, as undeclared ones are dropped; a NULL value gets no element either, so readers have
// to expect gaps.
int SetSqlSQListCallback(void* context, int columns, char** values, char** names)
{
    auto* list = static_cast<SQLList*>(context);
    SQLListRow* row = list->CreateElm();
    SQLColumnList* declared = list->GetColumnList();
    for (int i = 0; i < columns; ++i) {
        if (!values[i]) continue;
        SQLColumnElement* column = declared->GetColumnKeyElement(names[i]);
        if (!column) continue;
        const int type = column->GetDataGata();
        // Relies on the type constants lying in one unbroken range from SQL_TYPE_INTEGER to
        // SQL_TYPE_REAL.
        if (type < SQL_TYPE_INTEGER || type > SQL_TYPE_REAL) continue;
        SQLListElement* e = row->CreateElm(column->GetKey(), type);
        switch (type) {
        case SQL_TYPE_INTEGER: e->SetValue(atoll(values[i])); break;
        case SQL_TYPE_TEXT: e->SetText(ToSjis(values[i]).c_str()); break;
        case SQL_TYPE_BLOB: e->SetByteData(values[i]); break;  // SQLite's bytes, valid in the callback
        case SQL_TYPE_REAL: e->SetDoubleValue(atof(values[i])); break;
        }
    }
    // Anything but 0 would make sqlite3_exec abort the query.
    return 0;
}

// Meant for a query with a single value: each column overwrites the buffer, so the last one of the
// last row remains. Without a result row it is not called at all, so the caller must set the
// buffer beforehand and give it ZSQL_COUNT_BUFFER bytes.
int SetRowCountCallback(void* context, int columns, char** values, char**)
{
    auto* buffer = static_cast<char*>(context);
    for (int i = 0; i < columns; ++i) {
        sjis::Copy(buffer, ZSQL_COUNT_BUFFER, values[i] ? ToSjis(values[i]).c_str() : "");
    }
    return 0;
}

// Doubles the single quotes in place. Returns 0 and leaves the text as it was when the longer form
// does not fit into size bytes.
int SetSingleQuatationEscape(char* text, size_t size)
{
    if (!text) return 0;
    size_t len = strlen(text);
    size_t quotes = 0;
    for (size_t i = 0; i < len; ++i)
        if (text[i] == '\'') ++quotes;  // never a trail byte: those start at 0x40
    if (len + quotes + 1 > size) return 0;
    // Moves from the end, terminator first, so that no byte is overwritten before it has been
    // read. For "it's" the terminator goes from 4 to 5, the s from 3 to 4 and the quote to 3 and
    // 2, which gives "it''s" in 6 bytes.
    for (size_t i = len + 1, j = len + quotes + 1; i-- > 0;) {
        text[--j] = text[i];
        if (text[i] == '\'') text[--j] = '\'';
    }
    return 1;
}

void ExecSqlElm(const char* sql, ZSqlElement* element, ZControl* progress)
{
    element->SetErrorCnt(0);
    element->SetSuccessCnt(0);
    SQLList* list = element->GetSqlList();
    // With an empty list the counts are 0, while the SQL text and result code of the previous call
    // remain.
    if (list->GetCount() == 0) return;
    sqlite3* db = *element->GetDb();
    element->SetSqlSend(sql);
    Utf8Text text(sql ? sql : "");
    ZSqlStatement st(db, text.c_str());
    // This is the code of the preparation only; failures of single rows show up in the error
    // count.
    element->SetSqlRet(st.PrepareResult());

    struct Report : BulkReport {
        ZControl* control;
        void RowFailed(int code) override
        {
            char msg[64];
            snprintf(msg, sizeof msg, "dberror=%d", code);
            ZMessageBoxA(nullptr, msg, "dberror", MB_OKCANCEL);
        }
        bool WantsProgress() const override { return control != nullptr; }
        void Progress(const char* t) override
        {
            control->SetCaption(const_cast<char*>(t));
            control->OnPaint(control->GetHWND(), 0, 0);  // drawn now, not at the next message loop
        }
    } report;
    report.control = progress;
    BulkResult r = BulkWrite(db, list, std::move(st), report);
    element->SetSuccessCnt(r.success);
    element->SetErrorCnt(r.errors);
}

void ExecSqlElm(const char* sql, ZSqlElement* element) { ExecSqlElm(sql, element, nullptr); }

// Returns the number of rows that were written. A statement that cannot be prepared is reported
// even with showErrors at 0, which silences only the messages for rows.
int ExecSqlElm2(sqlite3* db, const char* sql, SQLList* list, int showErrors)
{
    if (!list || list->GetCount() == 0) return 0;
    Utf8Text text(sql ? sql : "");
    ZSqlStatement st(db, text.c_str());
    if (st.PrepareResult() != SQLITE_OK) {
        // The message is fetched now, as the next call on the connection replaces it.
        ZMessageBoxA(nullptr, ToSjis(sqlite3_errmsg(db)).c_str(), "", MB_OKCANCEL);
    }
    struct Report : BulkReport {
        int show;
        void RowFailed(int code) override
        {
            if (!show) return;
            char title[64];
            snprintf(title, sizeof title, "dberror=%d", code);
            const ErrorText* e = FindErrorText(code);
            ZMessageBoxA(nullptr, e ? e->bulk : kUnknownError, title, MB_OKCANCEL);
        }
    } report;
    report.show = showErrors;
    return BulkWrite(db, list, std::move(st), report).success;
}

int stepAndHandleResult(sqlite3*, sqlite3_stmt* statement)
{
    int rc = SQLITE_BUSY;
    for (int step = 0; step < 10; ++step) {
        rc = sqlite3_step(statement);
        // Only SQLITE_BUSY is waited for, about 100 ms in all; unlike in StepWhileBusy, a locked
        // table is returned at once.
        if (rc != SQLITE_BUSY) return rc;
        Sleep(10);
    }
    return rc;
}

const char* getSqliteErrorMessage(int code)
{
    const ErrorText* e = FindErrorText(code);
    return e ? e->lookup : kUnknownError;
}

void GetSQLDbEncoding(ZSqlElement* element, char* buffer)
{
    element->InitSqlList();
    element->GetSqlList()->GetColumnList()->CreateElm("encoding", SQL_TYPE_TEXT);
    element->SetSqlRet(SQL_exec(*element->GetDb(), "pragma encoding;", SetSqlSQListCallback, element->GetSqlList(),
                                element->GetSqlErrMsg()));
    buffer[0] = '\0';
    auto* row = static_cast<SQLListRow*>(element->GetSqlList()->GetFirstElement());
    SQLListElement* value = row ? row->GetKeyElement("encoding") : nullptr;
    if (value) sjis::Copy(buffer, 32, value->GetText());
}

int BackupDb(ZSqlElement* destination, ZSqlElement* source)
{
    sqlite3_backup* b = sqlite3_backup_init(*destination->GetDb(), "main", *source->GetDb(), "main");
    if (!b) return 0;
    // The -1 copies all remaining pages in one step.
    int step = sqlite3_backup_step(b, -1);
    // Has to be called even after a failed step, as it releases the backup object.
    int finish = sqlite3_backup_finish(b);
    source->SetSqlRet(finish);
    // Both codes are needed: a step stopped by SQLITE_BUSY can still be followed by a finish that
    // returns SQLITE_OK.
    return step == SQLITE_DONE && finish == SQLITE_OK ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The in-memory working copy. The file's schema text is data from the file: only a
// single CREATE TABLE statement is run from it, and names and the path are bound or
// quoted, never spliced into SQL as they are.

namespace {

// Inside the quotes a double quote is written twice: a"b becomes "a""b".
std::string QuoteIdentifier(const std::string& name)
{
    std::string q = "\"";
    for (char c : name) {
        q += c;
        if (c == '"') q += '"';
    }
    return q + "\"";
}

bool IsSingleCreateTable(sqlite3* db, const std::string& sql)
{
    size_t i = sql.find_first_not_of(" \t\r\n");
    if (i == std::string::npos || _strnicmp(sql.c_str() + i, "CREATE TABLE", 12) != 0) return false;
    const char* tail = nullptr;
    // The statement is only prepared, not run, which checks its syntax and yields the end of the
    // first statement. For "CREATE TABLE a(x); DROP TABLE b" the tail holds the DROP, and the text
    // is refused.
    ZSqlStatement st(db, sql.c_str(), &tail);
    if (!st) return false;
    for (; tail && *tail; ++tail)
        if (!isspace(static_cast<unsigned char>(*tail)) && *tail != ';') return false;
    return true;
}

// Names beginning "sqlite_" (in any case) belong to SQLite.
bool IsSqliteOwnName(const std::string& name) { return _strnicmp(name.c_str(), "sqlite_", 7) == 0; }

struct TableDef {
    std::string name;
    std::string sql;
};

int ReadTables(sqlite3* db, std::vector<TableDef>& tables)
{
    ZSqlStatement st(db, "SELECT name, sql FROM sqlite_master WHERE type='table';");
    int rc = st.PrepareResult();
    while (rc == SQLITE_OK && (rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        auto text = [&st](int col) {
            const unsigned char* t = sqlite3_column_text(st.get(), col);
            return std::string(t ? reinterpret_cast<const char*>(t) : "");
        };
        tables.push_back({text(0), text(1)});
        // The loop steps on only while rc is SQLITE_OK, so the code of a row is set back;
        // SQLITE_DONE or an error ends it.
        rc = SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// For text that is already UTF-8, such as the schema read from the file; SQL_exec would take it
// for Shift-JIS and convert it again.
int RunOn(ZSqlElement* element, const std::string& sql)
{
    int rc = sqlite3_exec(*element->GetDb(), sql.c_str(), nullptr, nullptr, element->GetSqlErrMsg());
    element->SetSqlRet(rc);
    return rc;
}

int AttachFile(ZSqlElement* memory, const char* utf8Path)
{
    ZSqlStatement st(*memory->GetDb(), "ATTACH ? AS filedb;");
    int rc = st.PrepareResult();
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(st.get(), 1, utf8Path, -1, SQLITE_TRANSIENT);
        rc = sqlite3_step(st.get());
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    memory->SetSqlRet(rc);
    return rc;
}

bool CopyTables(ZSqlElement* memory, const std::vector<TableDef>& tables)
{
    sqlite3* mem = *memory->GetDb();
    bool ok = true;
    bool haveSequence = false;
    for (const TableDef& t : tables) {
        if (t.name == "usertable") continue;
        if (t.name == "sqlite_sequence") {
            haveSequence = true;  // made by SQLite itself with the first AUTOINCREMENT table
            continue;
        }
        // SQLite's other tables (the statistics of ANALYZE and PRAGMA optimize) cannot be
        // created by a statement and are no part of the document.
        if (IsSqliteOwnName(t.name)) continue;
        if (!IsSingleCreateTable(mem, t.sql)) {
            memory->SetSqlRet(SQLITE_ERROR);
            ok = false;
            continue;
        }
        // RunOn stands before "&& ok" so that it still runs after an earlier failure: the
        // remaining tables are copied, while ok remembers that one went wrong.
        ok = RunOn(memory, t.sql) == SQLITE_OK && ok;
        // The column order agrees because the table was just created from the file's own
        // statement. Indexes, views and triggers are not carried over, as ReadTables asks for
        // tables only.
        ok = RunOn(memory, "insert into main." + QuoteIdentifier(t.name) + " select * from filedb." +
                               QuoteIdentifier(t.name)) == SQLITE_OK && ok;
    }
    // A counter can lie above the highest id left in its table: with ids up to 90 and a counter of
    // 120, the copied rows alone would make the next id 91 instead of 121.
    if (haveSequence) {
        // The copies above counted afresh; the file's counters are the ones to keep.
        ok = RunOn(memory, "delete from main.sqlite_sequence;"
                           "insert into main.sqlite_sequence select * from filedb.sqlite_sequence") == SQLITE_OK && ok;
    }
    return ok;
}

}  // namespace

int PrepareConnectMemoryDb(ZSqlElement* fileElement, const char* path, ZSqlElement* memoryElement)
{
    char sjisPath[260];
    sjis::Copy(sjisPath, sizeof sjisPath, path ? path : "");
    const std::string utf8Path = SQL_PathName(sjisPath);
    bool ok = !utf8Path.empty();

    if (*fileElement->GetDb()) SQL_Close(fileElement);
    fileElement->SetSqlRet(ok ? SQL_Open(sjisPath, fileElement->GetDb(), 6) : SQLITE_CANTOPEN);
    ok = ok && fileElement->GetSqlRet() == SQLITE_OK;

    std::vector<TableDef> tables;
    char encoding[32] = "";
    if (ok) {
        ok = ReadTables(*fileElement->GetDb(), tables) == SQLITE_OK;
        GetSQLDbEncoding(fileElement, encoding);
    }
    if (ok) {
        // The previous working copy is closed only after the tables of the file have been read, so
        // a file that cannot be opened or read leaves it in place.
        if (*memoryElement->GetDb()) SQL_Close(memoryElement);
        memoryElement->SetSqlRet(SQL_Open(":memory:", memoryElement->GetDb(), 6));
        ok = memoryElement->GetSqlRet() == SQLITE_OK;
    }
    if (ok) {
        for (const char* known : {"UTF-8", "UTF-16le", "UTF-16be"}) {
            // SQLite fixes the encoding once a database has content and refuses to attach one with
            // a different encoding, so this has to come before AttachFile. Only the listed names
            // ever reach the SQL text.
            if (strcmp(encoding, known) == 0) RunOn(memoryElement, std::string("pragma encoding ='") + known + "';");
        }
        ok = AttachFile(memoryElement, utf8Path.c_str()) == SQLITE_OK;
        if (ok) {
            ok = CopyTables(memoryElement, tables);
            // Runs even when the copy failed, so that the memory connection does not keep hold of
            // the file.
            int detached = RunOn(memoryElement, "DETACH filedb;");
            ok = ok && detached == SQLITE_OK;
            // A DETACH that worked has overwritten the code of a failed copy, so a general error
            // is put back for the caller.
            if (!ok && memoryElement->GetSqlRet() == SQLITE_OK) memoryElement->SetSqlRet(SQLITE_ERROR);
        }
    } else if (memoryElement->GetSqlRet() == SQLITE_OK) {
        memoryElement->SetSqlRet(fileElement->GetSqlRet() != SQLITE_OK ? fileElement->GetSqlRet() : SQLITE_ERROR);
    }
    // The file's own connection is closed on success and failure alike; the working copy does not
    // need it any more.
    SQL_Close(fileElement);
    return ok && memoryElement->GetSqlRet() == SQLITE_OK ? 1 : 0;
}
