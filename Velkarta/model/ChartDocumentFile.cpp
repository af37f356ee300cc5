// Reading a document file into a fresh working database and writing the state of a step
// back, both on guarded connections that run nothing the file brings.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ChartDocument.h"
#include "ChartDocumentSql.h"
#include "DataLog.h"
#include "Shared/CodeRules.h"
#include "ZFileFolder.h"
#include "ZForeignDb.h"
#include "ZRefusedLines.h"
#include "ZSqlElement.h"
#include "ZSqlStatement.h"

namespace {

using namespace chartdoc;

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;

std::string Fail(sqlite3* db, const char* what)
{
    return std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "");
}

// A document is read from a copy of its bytes, so that opening it writes nothing beside
// it: SQLite would make -wal and -shm files for a document in WAL mode and leave them.
constexpr long long kMaxDocumentBytes = 1LL << 30;
// How long checking and copying a document's objects may take.
constexpr DWORD kReadLimitMs = 20000;
const char kNoDocument[] = "チャートのファイルではありません。";

// A document whose save was cut short (a hot journal beside it) or whose WAL holds
// committed pages is first brought to its last whole state, on a private copy: what lies
// beside a document came with it and is never acted on in place. False, with the user's
// reason, when that cannot be done; the torn file is then not read.
bool SettleLeftovers(const char* path, std::string* reason)
{
    std::string why;
    if (SettleForeignLeftovers(path, kMaxDocumentBytes, &why) != ZLeftovers::Refused) return true;
    if (reason) *reason = why;
    return false;
}

// The file's bytes in SQLite's memory (for sqlite3_deserialize), the WAL mark of its
// header cleared: the copy is read as a database of its own.
struct Image {
    unsigned char* bytes = nullptr;
    sqlite3_int64 size = 0;
    ~Image() { sqlite3_free(bytes); }
    unsigned char* Release()
    {
        unsigned char* out = bytes;
        bytes = nullptr;
        return out;
    }
};

bool ReadImage(const char* path, Image* image, std::string* reason)
{
    HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        *reason = "ファイルを開けません。";
        return false;
    }
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(h, &size) && size.QuadPart <= kMaxDocumentBytes;
    if (!ok) *reason = "ファイルが大きすぎます。";
    if (ok && size.QuadPart > 0) {
        image->bytes = static_cast<unsigned char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(size.QuadPart)));
        ok = image->bytes != nullptr;
        for (sqlite3_int64 done = 0; ok && done < size.QuadPart;) {
            DWORD got = 0;
            const DWORD want = static_cast<DWORD>(std::min<sqlite3_int64>(size.QuadPart - done, 1 << 20));
            ok = ReadFile(h, image->bytes + done, want, &got, nullptr) && got > 0;
            done += got;
        }
        if (!ok) *reason = "ファイルを読み込めません。";
    }
    CloseHandle(h);
    image->size = ok ? size.QuadPart : 0;
    if (ok && image->size >= 100 && std::memcmp(image->bytes, "SQLite format 3", 16) == 0) {
        if (image->bytes[18] == 2) image->bytes[18] = 1;
        if (image->bytes[19] == 2) image->bytes[19] = 1;
    } else if (ok && image->size > 0) {
        *reason = kNoDocument;
        ok = false;
    }
    return ok;
}

// The image's text encoding from its header (an empty file is a fresh UTF-8 database).
std::string ImageEncoding(const Image& image)
{
    if (image.size == 0) return "UTF-8";
    const unsigned char* e = image.bytes + 56;
    switch ((e[0] << 24) | (e[1] << 16) | (e[2] << 8) | e[3]) {
    case 2: return "UTF-16le";
    case 3: return "UTF-16be";
    default: return "UTF-8";
    }
}

// The image becomes filedb of the connection, read-only; SQLite frees it.
bool AttachFileImage(sqlite3* db, Image& image)
{
    if (Exec(db, "ATTACH ':memory:' AS filedb;") != SQLITE_OK) return false;
    if (image.size == 0) return true;
    const sqlite3_int64 size = image.size;
    const int flags = SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY;
    if (sqlite3_deserialize(db, "filedb", image.Release(), size, size, flags) != SQLITE_OK) return false;
    ZSqlStatement probe(db, "SELECT count(*) FROM filedb.sqlite_master;");
    return probe && sqlite3_step(probe.get()) == SQLITE_ROW;
}

// True when filedb holds an ordinary table of that name (not a view, not virtual).
bool IsPlainTable(sqlite3* db, const char* name)
{
    ZSqlStatement st(db, "PRAGMA filedb.table_list;");
    while (st && sqlite3_step(st.get()) == SQLITE_ROW) {
        const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 2));
        if (n && type && _stricmp(n, name) == 0) return std::strcmp(type, "table") == 0;
    }
    return false;
}

// The stored (not generated) columns of a table of filedb. `table` is one of the
// program's own names.
std::vector<std::string> StoredColumns(sqlite3* db, const char* table)
{
    std::vector<std::string> out;
    ZSqlStatement st(db, (std::string("PRAGMA filedb.table_xinfo('") + table + "');").c_str());
    while (st && sqlite3_step(st.get()) == SQLITE_ROW) {
        const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1));
        if (n && sqlite3_column_int(st.get(), 6) == 0) out.push_back(n);
    }
    return out;
}

bool Has(const std::vector<std::string>& columns, const char* name)
{
    for (const std::string& c : columns)
        if (_stricmp(c.c_str(), name) == 0) return true;
    return false;
}

// A row without its key gets the one the program gives it ("%d%s%s" of id, period and
// code), so it is saved as it is shown. A row whose id is missing (or no 32-bit integer)
// or whose key another row has already (a repeated id) first gets a new id past the
// file's: every row stays an object of its own, on the screen and in a save.
bool KeyKeylessRows(sqlite3* db)
{
    struct Keyless {
        sqlite3_int64 rowid;
        bool hasId;
        long long id;
        std::string tail;  // period letter and code
    };
    std::set<std::string> taken;
    std::vector<Keyless> keyless;
    long long nextId = 1;
    {
        ZSqlStatement keys(db, "SELECT CAST(idkikancode AS TEXT) FROM main.history_graphctrltb "
                               "WHERE idkikancode IS NOT NULL;");
        while (keys && sqlite3_step(keys.get()) == SQLITE_ROW)
            taken.insert(reinterpret_cast<const char*>(sqlite3_column_text(keys.get(), 0)));
        ZSqlStatement rows(db, "SELECT rowid, typeof(id) = 'integer' AND id BETWEEN -2147483648 AND 2147483647, id, "
                               "CAST(coalesce(kikan,'') AS TEXT) || CAST(coalesce(code,'') AS TEXT) "
                               "FROM main.history_graphctrltb WHERE idkikancode IS NULL ORDER BY rowid;");
        if (!keys || !rows) return false;
        while (sqlite3_step(rows.get()) == SQLITE_ROW) {
            const bool hasId = sqlite3_column_int(rows.get(), 1) != 0;
            const long long id = hasId ? sqlite3_column_int64(rows.get(), 2) : 0;
            keyless.push_back({sqlite3_column_int64(rows.get(), 0), hasId, id,
                               reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 3))});
        }
        ZSqlStatement highest(db, "SELECT max(id) FROM main.history_graphctrltb "
                                  "WHERE typeof(id) = 'integer' AND id BETWEEN -2147483648 AND 2147483647;");
        if (highest && sqlite3_step(highest.get()) == SQLITE_ROW && sqlite3_column_type(highest.get(), 0) != SQLITE_NULL)
            nextId = std::max(nextId, sqlite3_column_int64(highest.get(), 0) + 1);
    }
    ZSqlStatement update(db, "UPDATE main.history_graphctrltb SET id = ?, idkikancode = ? WHERE rowid = ?;");
    if (!update) return false;
    for (Keyless& row : keyless) {
        std::string key = std::to_string(row.id) + row.tail;
        while (!row.hasId || taken.count(key)) {
            // Past the highest 32-bit id the numbers start again from 1; a free key is
            // found all the same, there being fewer rows than numbers.
            if (nextId > 2147483647) nextId = 1;
            row.id = nextId++;
            row.hasId = true;
            key = std::to_string(row.id) + row.tail;
        }
        taken.insert(key);
        sqlite3_bind_int64(update.get(), 1, row.id);
        sqlite3_bind_text(update.get(), 2, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(update.get(), 3, row.rowid);
        if (sqlite3_step(update.get()) != SQLITE_DONE) return false;
        sqlite3_reset(update.get());
    }
    return true;
}

// Rows of a kind the program cannot make (a hand-edited file, a newer program's) stay in
// the history with the others, so that a save writes them back; no rebuild meets them, as
// it asks for the six kinds. The read says so once, in one log line.
bool LogUnknownKinds(sqlite3* db)
{
    ZRefusedLines kept;
    ZSqlStatement rows(db, ("SELECT CAST(idkikancode AS TEXT), CAST(classname AS TEXT) FROM main.history_graphctrltb "
                            "WHERE NOT " + KnownKindSql("classname") + " ORDER BY rowid;").c_str());
    if (!rows) return false;
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
        const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 1));
        kept.Add(ToSjis(std::string(key ? key : "") + " " + (kind ? kind : "")));
    }
    if (!kept.Empty()) DataLog(kept.Summary("図形の種類が不明なため表示しない行").c_str());
    return rc == SQLITE_DONE;
}

// Copies the known columns the file's graphctrltb has into the history as step 0.
bool CopyObjects(sqlite3* db)
{
    if (!IsPlainTable(db, "graphctrltb")) return true;
    const std::vector<std::string> columns = StoredColumns(db, "graphctrltb");
    std::string names;
    for (const char* known : kGraphCtrlColumns)
        if (Has(columns, known)) names += std::string(names.empty() ? "" : ",") + '"' + known + '"';
    if (names.empty()) return true;
    const std::string sql = "INSERT INTO main.history_graphctrltb (" + names + ",updnum) SELECT " + names +
                            ",0 FROM filedb.graphctrltb;";
    return Exec(db, sql) == SQLITE_OK &&
           Exec(db, "UPDATE main.history_graphctrltb SET yoko_ichi = 1 WHERE yoko_ichi IS NULL;") == SQLITE_OK &&
           KeyKeylessRows(db) && Exec(db, KeysFromHistorySql()) == SQLITE_OK && LogUnknownKinds(db);
}

// Whether the file's okinitb holds each code once by a unique index on the code alone
// (the key the program gives the table), so that its codes need no sorting out.
bool CodesKeyed(sqlite3* db)
{
    ZSqlStatement st(db, "SELECT count(*) FROM pragma_index_list('okinitb', 'filedb') AS l "
                         "WHERE l.\"unique\" AND NOT l.partial "
                         "AND (SELECT count(*) FROM pragma_index_info(l.name, 'filedb')) = 1 "
                         "AND (SELECT name FROM pragma_index_info(l.name, 'filedb')) = 'code' COLLATE NOCASE;");
    return st && sqlite3_step(st.get()) == SQLITE_ROW && sqlite3_column_int(st.get(), 0) > 0;
}

// The favourite codes of the file go into the working database as the objects do, under
// the same bound, and from there into `out`, each once: a file without the table's key
// may name one code a million times. A code longer than a code can be names no code of
// the list and is left out; how many were is logged.
bool ReadFavourites(sqlite3* db, std::vector<std::string>* out)
{
    if (!IsPlainTable(db, "okinitb") || !Has(StoredColumns(db, "okinitb"), "code")) return true;
    // length() counts characters: a value of more than kCodeMaxBytes of them is more
    // bytes than that in any encoding and is never copied; one within is measured again
    // in Shift-JIS.
    const std::string most = std::to_string(kCodeMaxBytes);
    if (Exec(db, "INSERT INTO main.history_okinitb (code, updnum) SELECT \"code\", 0 FROM filedb.okinitb "
                 "WHERE \"code\" IS NOT NULL AND length(\"code\") <= " + most + ";") != SQLITE_OK)
        return false;
    const long long copied = sqlite3_changes64(db);
    long long named = 0, tooLong = 0;
    {
        ZSqlStatement count(db, "SELECT count(*) FROM filedb.okinitb WHERE \"code\" IS NOT NULL;");
        if (!count || sqlite3_step(count.get()) != SQLITE_ROW) return false;
        named = sqlite3_column_int64(count.get(), 0);
    }
    ZSqlStatement st(db, CodesKeyed(db) ? "SELECT code FROM main.history_okinitb ORDER BY rowid;"
                                        : "SELECT DISTINCT code FROM main.history_okinitb;");
    if (!st) return false;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        if (!utf8) continue;
        std::string code = ToSjis(utf8);
        if (code.size() > kCodeMaxBytes) ++tooLong;
        else out->push_back(std::move(code));
    }
    const long long left = named - copied + tooLong;
    if (left > 0)
        DataLog(("お気に入りのコードのうち長すぎる " + std::to_string(left) + " 件を読み飛ばしました").c_str());
    return rc == SQLITE_DONE;
}

// Drops the document's own table or a view of that name from the file (main).
bool DropOwn(sqlite3* db, const char* name)
{
    ZSqlStatement st(db, "SELECT type FROM main.sqlite_master WHERE name = ?1 COLLATE NOCASE;");
    sqlite3_bind_text(st.get(), 1, name, -1, SQLITE_STATIC);
    std::string type;
    if (sqlite3_step(st.get()) == SQLITE_ROW) type = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    st = ZSqlStatement();
    if (type == "view") return Exec(db, std::string("DROP VIEW main.\"") + name + "\";") == SQLITE_OK;
    return Exec(db, std::string("DROP TABLE IF EXISTS main.\"") + name + "\";") == SQLITE_OK;
}

bool WriteFavourites(sqlite3* db, const std::vector<std::string>& favourites)
{
    if (!DropOwn(db, "okinitb") || Exec(db, std::string(kOkiniCreateSql) + ";") != SQLITE_OK) return false;
    ZSqlStatement st(db, "INSERT INTO main.\"okinitb\" (code) VALUES (?);");
    for (const std::string& code : favourites) {
        const std::string utf8 = ToUtf8(code.c_str());
        sqlite3_bind_text(st.get(), 1, utf8.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st.get()) != SQLITE_DONE) return false;
        sqlite3_reset(st.get());
    }
    return true;
}

bool InsertRows(sqlite3* db, const std::vector<GraphCtrlRow>& rows)
{
    ZSqlStatement st(db, FileInsertSql().c_str());
    if (!st) return false;
    for (const GraphCtrlRow& row : rows) {
        BindRow(st.get(), row);
        if (sqlite3_step(st.get()) != SQLITE_DONE) return false;
        sqlite3_reset(st.get());
    }
    return true;
}

// The rows of the snapshot attached as "snap" copied by SQLite.
bool CopySnapshotRows(sqlite3* db) { return Exec(db, SnapshotCopySql()) == SQLITE_OK; }

// The rows of the snapshot that is the connection's main database.
std::vector<GraphCtrlRow> SnapshotRows(sqlite3* db)
{
    std::vector<GraphCtrlRow> rows;
    ZSqlStatement st(db, SnapshotSelectSql().c_str());
    while (st && sqlite3_step(st.get()) == SQLITE_ROW) rows.push_back(ReadRow(st.get()));
    return rows;
}

// A save meets no leftover beside the document either: SQLite would roll it back in place.
Connection OpenForWriting(const char* path, std::string* reason)
{
    if (!SettleLeftovers(path, reason)) return nullptr;
    Connection db(OpenGuarded(SQL_PathUri(path, nullptr).c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    if (!db && reason) *reason = "cannot open";
    return db;
}

// The favourites and the objects (`objects` fills the fresh graphctrltb) in one
// transaction; a failure rolls all of it back.
bool WriteInOneTransaction(sqlite3* db, const std::vector<std::string>& favourites,
                           const std::function<bool(sqlite3*)>& objects, std::string* reason)
{
    const bool ok = Exec(db, "BEGIN IMMEDIATE;") == SQLITE_OK && WriteFavourites(db, favourites) &&
                    DropOwn(db, "graphctrltb") && Exec(db, std::string(kGraphCtrlCreateSql) + ";") == SQLITE_OK &&
                    objects(db) && Exec(db, "COMMIT;") == SQLITE_OK;
    if (!ok) {
        if (reason) *reason = Fail(db, "save");
        Exec(db, "ROLLBACK;");
    }
    return ok;
}

std::string MainEncoding(sqlite3* db)
{
    ZSqlStatement st(db, "PRAGMA main.encoding;");
    if (!st || sqlite3_step(st.get()) != SQLITE_ROW) return {};
    return reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
}

// The snapshot's image becomes the schema `name` of the connection, read in place (the
// snapshot keeps it and outlives the connection). Not marked read-only: BEGIN IMMEDIATE
// starts a write transaction on every attached database, which a read-only one refuses;
// nothing is written to it.
bool AttachImage(sqlite3* db, const char* name, const ChartSnapshot& snap)
{
    const auto size = static_cast<sqlite3_int64>(snap.image->size());
    return sqlite3_deserialize(db, name, snap.image->data(), size, size, 0) == SQLITE_OK;
}

}  // namespace

bool ReadChartDocument(const char* path, ChartDocumentContent* out, std::string* reason)
{
    std::string why;
    Image image;
    std::unique_ptr<ChartHistory> history;
    if (SettleLeftovers(path, &why) && ReadImage(path, &image, &why))
        history = ChartHistory::CreateWithEncoding(ImageEncoding(image).c_str());
    ChartDocumentContent content;
    bool ok = history != nullptr;
    if (ok) {
        sqlite3* db = history->Db();
        ok = AttachFileImage(db, image);
        if (ok) {
            // The state database is a second copy of the objects: it is made within the
            // same bound, from what the history left of it.
            ZForeignRead how = ReadForeignDb(
                db, "filedb", kReadLimitMs,
                {{"main", [&] { return CopyObjects(db) && ReadFavourites(db, &content.favourites); }},
                 {"state", [&] { return history->UpdateState(); }}});
            if (how == ZForeignRead::Failed && history->StateFailure() == SQLITE_FULL) how = ZForeignRead::TooLarge;
            ok = how == ZForeignRead::Done;
            if (how != ZForeignRead::Done) why = ForeignReadText(how);
            if (!ok && how != ZForeignRead::Corrupt && how != ZForeignRead::Late && how != ZForeignRead::TooLarge)
                why = std::string(ForeignReadText(ZForeignRead::Failed)) + "（" + sqlite3_errmsg(db) + "）";
        } else {
            why = std::string(kNoDocument) + "（" + sqlite3_errmsg(db) + "）";
        }
        Exec(db, "DETACH filedb;");
    }
    if (!ok) {
        if (reason) *reason = why;
        return false;
    }
    content.history = std::move(history);
    *out = std::move(content);
    return true;
}

bool WriteChartDocument(const char* path, const std::vector<std::string>& favourites,
                        const std::vector<GraphCtrlRow>& rows, std::string* reason)
{
    Connection db = OpenForWriting(path, reason);
    return db && WriteInOneTransaction(
                     db.get(), favourites, [&](sqlite3* c) { return InsertRows(c, rows); }, reason);
}

bool WriteChartDocument(const char* path, const std::vector<std::string>& favourites, ChartSnapshot snapshot,
                        std::string* reason)
{
    Connection db = OpenForWriting(path, reason);
    if (!db) return false;
    std::string why = "no copy of the shown rows";
    bool ok = snapshot.image && !snapshot.image->empty();
    if (ok && MainEncoding(db.get()) != snapshot.encoding) {
        // SQLite attaches only databases of the file's encoding: the rows go by value.
        Connection copy(OpenGuarded(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
        ok = copy && AttachImage(copy.get(), "main", snapshot);
        if (ok) {
            const std::vector<GraphCtrlRow> rows = SnapshotRows(copy.get());
            return WriteInOneTransaction(
                db.get(), favourites, [&](sqlite3* c) { return InsertRows(c, rows); }, reason);
        }
    } else if (ok) {
        ok = Exec(db.get(), "ATTACH ':memory:' AS snap;") == SQLITE_OK && AttachImage(db.get(), "snap", snapshot);
        if (ok) return WriteInOneTransaction(db.get(), favourites, CopySnapshotRows, reason);
        why = Fail(db.get(), "attach");
    }
    if (reason) *reason = why;
    return false;
}

bool NewChartDocument(const char* path, ChartDocumentContent* out, std::string* reason)
{
    std::unique_ptr<ChartHistory> history = ChartHistory::Create();
    if (!history || !WriteChartDocument(path, {}, std::vector<GraphCtrlRow>{}, reason)) return false;
    out->history = std::move(history);
    out->favourites.clear();
    return true;
}
