// The sheet document's tables, loading a document into the memory database, the redo
// tail, and the texts and paths of the store.
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_map>

#include "containers/DeviceName.h"
#include "net/SqlGuard.h"
#include "sheet/SheetStore.h"
#include "sheet/SheetStoreSql.h"

namespace sheetstore {

const char* const kTableNames[kTables] = {"tabledatatable",          "tablefontcolortable", "tableconnecttable",
                                          "tablegazoutable",         "tablesuusikirowcoltable",
                                          "tablecolwidthtable",      "tablerowheighttable", "koumokutable"};

const char* const kCreateTable[kTables] = {
    "CREATE TABLE IF NOT EXISTS 'tabledatatable' (rowcolumn TEXT PRIMARY KEY,row INTEGER,column INTEGER,"
    "caption TEXT,suusikibl TEXT,fontcolor TEXT,haikeicolor TEXT,fontweight INTEGER,hichi INTEGER,vichi "
    "INTEGER,yen_bl TEXT,kanma_bl TEXT,kanmaichi INTEGER,hiduke_keisiki INTEGER,font TEXT,fontsize INTEGER,"
    "left_sen TEXT,left_penStyle INTEGER,left_penWidth INTEGER,left_pencr TEXT,left_pstyle_cstyle TEXT,top_sen "
    "TEXT,top_penStyle INTEGER,top_penWidth INTEGER,top_pencr TEXT,top_pstyle_cstyle TEXT,right_sen TEXT,"
    "right_penStyle INTEGER,right_penWidth INTEGER,right_pencr TEXT,right_pstyle_cstyle TEXT,bottom_sen TEXT,"
    "bottom_penStyle INTEGER,bottom_penWidth INTEGER,bottom_pencr TEXT,bottom_pstyle_cstyle TEXT,comboadd_bl "
    "TEXT,combo_syurui TEXT,copymoto_row INTEGER,copymoto_column INTEGER,sonota1 TEXT)",
    "CREATE TABLE IF NOT EXISTS 'tablefontcolortable' (rowcolumnf_ind_id TEXT PRIMARY KEY,row INTEGER,column "
    "INTEGER,f_ind INTEGER,fontcolor TEXT,mojistr TEXT,sonota1 TEXT)",
    "CREATE TABLE IF NOT EXISTS 'tableconnecttable' (rowcolumn TEXT PRIMARY KEY,row INTEGER,column INTEGER,"
    "rb_rowcolumn TEXT,rb_row INTEGER,rb_column INTEGER,sonota1 TEXT)",
    "CREATE TABLE IF NOT EXISTS 'tablegazoutable' (gazouid INTEGER PRIMARY KEY,row INTEGER,column INTEGER,path "
    "TEXT,range_left INTEGER,range_top INTEGER,sonota1 TEXT)",
    "CREATE TABLE IF NOT EXISTS 'tablesuusikirowcoltable' (rowcolumns_ind_id TEXT PRIMARY KEY,row INTEGER,"
    "column INTEGER,s_ind INTEGER,sansyorow INTEGER,sansyocol INTEGER,copymoto_row INTEGER,copymoto_column "
    "INTEGER,sonota1 TEXT)",
    "CREATE TABLE IF NOT EXISTS 'tablecolwidthtable' (column INTEGER PRIMARY KEY,width INTEGER,sonota1 TEXT)",
    "CREATE TABLE IF NOT EXISTS 'tablerowheighttable' (row INTEGER PRIMARY KEY,height INTEGER,sonota1 TEXT)",
    "CREATE TABLE IF NOT EXISTS 'koumokutable' (koumoku TEXT PRIMARY KEY,value TEXT,sonota1 TEXT)",
};

const char* const kDropTable[kTables] = {
    "DROP TABLE  IF EXISTS 'tabledatatable';",          "DROP TABLE  IF EXISTS 'tablefontcolortable';",
    "DROP TABLE  IF EXISTS 'tableconnecttable';",       "DROP TABLE  IF EXISTS 'tablegazoutable';",
    "DROP TABLE  IF EXISTS 'tablesuusikirowcoltable';", "DROP TABLE IF EXISTS 'tablecolwidthtable';",
    "DROP TABLE IF EXISTS 'tablerowheighttable';",      "DROP TABLE IF EXISTS 'koumokutable';",
};

namespace {

// The twin of a table: its columns without the key's constraint, with updnum (step 0 for
// the rows copied from the document).
std::string TwinCreate(Table t)
{
    std::string text = kCreateTable[t];
    const std::string table = std::string("'") + kTableNames[t] + "'";
    text.replace(text.find(table), table.size(), std::string("'history_") + kTableNames[t] + "'");
    const std::string pk = " PRIMARY KEY";
    text.erase(text.find(pk), pk.size());
    text.insert(text.rfind(')'), ",updnum INTEGER DEFAULT 0");
    return text;
}

// Column names and declared types, in order: of this store's text, and of the attached file.
using Columns = std::vector<std::pair<std::string, std::string>>;

Columns OwnColumns(Table t)
{
    Columns out;
    const char* p = std::strchr(kCreateTable[t], '(');
    while (p && *p) {
        ++p;
        while (*p == ' ') ++p;
        std::string name, type;
        while (*p && (std::isalnum(static_cast<unsigned char>(*p)) || *p == '_')) name += *p++;
        while (*p == ' ') ++p;
        while (*p && std::isalpha(static_cast<unsigned char>(*p))) type += *p++;
        if (!name.empty()) out.emplace_back(name, type);
        p = std::strchr(p, ',');
    }
    return out;
}

// Indexes of the memory database, which the file never gets: the loader reads by rows of
// the view, the save and the redo-tail drop by step.
std::vector<std::string> TwinIndexes(Table t)
{
    const std::string twin = std::string("history_") + kTableNames[t];
    // Only the rows written since the load (updnum above 0) are found by step: the load's
    // own rows, all at step 0, cost the index nothing.
    std::vector<std::string> out{"CREATE INDEX \"" + twin + "_step\" ON \"" + twin + "\" (updnum) WHERE updnum > 0;"};
    switch (t) {
    case kGazou:
        out.push_back("CREATE INDEX \"" + twin + "_key\" ON \"" + twin + "\" (gazouid, updnum);");
        break;
    case kColWidth:
        out.push_back("CREATE INDEX \"" + twin + "_key\" ON \"" + twin + "\" (column, updnum);");
        break;
    case kRowHeight:
        out.push_back("CREATE INDEX \"" + twin + "_key\" ON \"" + twin + "\" (row, updnum);");
        break;
    case kKoumoku:
        break;
    case kFontColor:
        out.push_back("CREATE INDEX \"" + twin + "_cell\" ON \"" + twin + "\" (row, column, f_ind, updnum);");
        break;
    case kSuusiki:
        out.push_back("CREATE INDEX \"" + twin + "_cell\" ON \"" + twin + "\" (row, column, s_ind, updnum);");
        break;
    default:
        out.push_back("CREATE INDEX \"" + twin + "_cell\" ON \"" + twin + "\" (row, column, updnum);");
    }
    return out;
}

bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The columns of table `name` in the attached file, or none when it has no such table.
// Only an ordinary table counts: a view, a virtual table or anything else of that name is
// the file's own affair and is never read.
Columns FileColumns(sqlite3* memory, const char* name)
{
    Columns out;
    if (!sqlguard::IsPlainTable(memory, "filedb", name)) return out;
    char* text = sqlite3_mprintf("PRAGMA filedb.table_info(%Q);", name);
    ZSqlStatement st(memory, text);
    sqlite3_free(text);
    while (st && sqlite3_step(st.get()) == SQLITE_ROW) {
        const unsigned char* n = sqlite3_column_text(st.get(), 1);
        const unsigned char* t = sqlite3_column_text(st.get(), 2);
        if (n) out.emplace_back(reinterpret_cast<const char*>(n), t ? reinterpret_cast<const char*>(t) : "");
    }
    return out;
}

bool SameColumns(const Columns& a, const Columns& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameName(a[i].first, b[i].first) || !SameName(a[i].second, b[i].second)) return false;
    return true;
}

// The twin of table t with the document's rows at step 0, copied column by column by name:
// a copy of whole records (INSERT ... SELECT *) would take a record as it is, with values
// past the guard's length limit. The columns the document lacks stay empty; of a document
// table that is not this store's own, column for column, its spare column is not read.
bool MakeTwin(sqlite3* memory, Table t)
{
    const Columns file = FileColumns(memory, kTableNames[t]);
    const std::string twin = std::string("history_") + kTableNames[t];
    if (sql::Exec(memory, TwinCreate(t)) != SQLITE_OK) return false;
    if (file.empty()) return true;  // the document lacks this table: it stays empty
    const bool own = SameColumns(file, OwnColumns(t));
    std::string names;
    for (const auto& c : OwnColumns(t)) {
        if (c.first == "sonota1" && !own) continue;
        if (std::none_of(file.begin(), file.end(), [&](const auto& f) { return SameName(f.first, c.first); })) continue;
        names += "\"" + c.first + "\",";
    }
    if (names.empty()) return true;
    names.pop_back();
    return sql::Exec(memory, "INSERT INTO main.\"" + twin + "\" (" + names + ") SELECT " + names + " FROM filedb.\"" +
                                 kTableNames[t] + "\";") == SQLITE_OK;
}

// The attached file has something called `name` (a view, a virtual table) that is no
// ordinary table.
bool NamedButNoTable(sqlite3* memory, const char* name)
{
    ZSqlStatement st(memory, "SELECT 1 FROM filedb.sqlite_schema WHERE name = ? COLLATE NOCASE;");
    if (!st) return false;
    sqlite3_bind_text(st.get(), 1, name, -1, SQLITE_STATIC);
    return sqlite3_step(st.get()) == SQLITE_ROW && !sqlguard::IsPlainTable(memory, "filedb", name);
}

bool Attach(sqlite3* memory, const std::string& utf8Path)
{
    ZSqlStatement st(memory, "ATTACH ? AS filedb;");
    if (!st) return false;
    sqlite3_bind_text(st.get(), 1, utf8Path.c_str(), -1, SQLITE_TRANSIENT);
    return sqlite3_step(st.get()) == SQLITE_DONE;
}

std::string Recode(const std::string& text, UINT from, UINT to)
{
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return text;
    // Sheets repeat a few short texts in every cell (face names, line patterns): those
    // are kept once converted.
    thread_local std::unordered_map<std::string, std::string> known[2];
    auto& memo = known[to == CP_UTF8 ? 0 : 1];
    const bool keep = text.size() <= 32;
    if (keep)
        if (auto it = memo.find(text); it != memo.end()) return it->second;
    const int n = MultiByteToWideChar(from, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(from, 0, text.data(), static_cast<int>(text.size()), w.data(), n);
    const int m = WideCharToMultiByte(to, 0, w.data(), n, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(m), '\0');
    WideCharToMultiByte(to, 0, w.data(), n, out.data(), m, nullptr, nullptr);
    if (keep) {
        if (memo.size() >= 1024) memo.clear();
        memo.emplace(text, out);
    }
    return out;
}

}  // namespace

bool CreateTables(sqlite3* file, bool drop)
{
    bool ok = true;
    for (int t = 0; t < kTables; ++t) {
        if (drop) ok = sql::Exec(file, kDropTable[t]) == SQLITE_OK && ok;
        ok = sql::Exec(file, kCreateTable[t]) == SQLITE_OK && ok;
    }
    return ok;
}

bool LoadDocument(sqlite3* memory, const std::string& utf8Path, LoadNotes* notes, DWORD limitMs)
{
    bool ok = true;
    for (int t = 0; t < kTables; ++t) ok = sql::Exec(memory, kCreateTable[t]) == SQLITE_OK && ok;
    bool late = false;
    LoadNotes own;
    LoadNotes& told = notes ? *notes : own;
    told = LoadNotes{};
    if (!ok) return false;
    {
        // The file may come from anywhere: while it is attached, its schema decides
        // nothing that runs, and the whole copy has a time limit.
        sqlguard::Guard guard(memory, limitMs);
        const bool attached = ok = !utf8Path.empty() && Attach(memory, utf8Path);
        if (attached) {
            // The document is read once from end to end: mapped rather than read page by page.
            sql::Exec(memory, "PRAGMA filedb.mmap_size = 1073741824;");
            const sqlguard::Health health = sqlguard::QuickCheck(memory, "filedb");
            told.corrupt = health == sqlguard::Health::Damaged && !guard.TimedOut();
            ok = health == sqlguard::Health::Whole && !guard.TimedOut();
            for (int t = 0; ok && t < kTables; ++t)
                if (NamedButNoTable(memory, kTableNames[t])) told.skipped.push_back(kTableNames[t]);
            // Records can read as far more than the file holds (a column's default).
            const sqlguard::GrowthBound bound(memory, "filedb");
            sql::Transaction tx(memory);
            for (int t = 0; ok && t < kTables && !guard.TimedOut(); ++t) {
                ok = MakeTwin(memory, static_cast<Table>(t));
                told.tooLong = !ok && sqlite3_errcode(memory) == SQLITE_TOOBIG;
                told.tooLarge = !ok && sqlite3_errcode(memory) == SQLITE_FULL;
            }
            late = guard.TimedOut();
            if (ok && !late) ok = tx.Commit();
        }
        if (attached) ok = sql::Exec(memory, "DETACH filedb;") == SQLITE_OK && ok;
    }
    // A file that did not load in time leaves an empty sheet; so does one that is no
    // database: the editor still has its twins to write to.
    for (int t = 0; t < kTables; ++t)
        if (!sqlguard::IsPlainTable(memory, "main", (std::string("history_") + kTableNames[t]).c_str()))
            sql::Exec(memory, TwinCreate(static_cast<Table>(t)));
    // Built after the rows are in: one sort instead of a tree grown row by row.
    for (int t = 0; t < kTables; ++t)
        for (const std::string& index : TwinIndexes(static_cast<Table>(t))) ok = sql::Exec(memory, index) == SQLITE_OK && ok;
    told.late = late;
    return ok && !late;
}

void DropFrom(sqlite3* memory, int step)
{
    static const char* const texts[] = {
        "DELETE FROM history_tabledatatable WHERE updnum >= ?;",
        "DELETE FROM history_tablefontcolortable WHERE updnum >= ?;",
        "DELETE FROM history_tableconnecttable WHERE updnum >= ?;",
        "DELETE FROM history_tablesuusikirowcoltable WHERE updnum >= ?;",
        "DELETE FROM history_tablegazoutable WHERE updnum >= ?;",
        "DELETE FROM history_tablecolwidthtable WHERE updnum >= ?;",
        "DELETE FROM history_tablerowheighttable WHERE updnum >= ?;",
        "DELETE FROM history_koumokutable WHERE updnum >= ?;",
    };
    for (const char* text : texts) {
        ZSqlStatement st(memory, text);
        if (!st) continue;
        sqlite3_bind_int(st.get(), 1, step);
        sqlite3_step(st.get());
    }
}

std::string ToUtf8(const std::string& sjis) { return Recode(sjis, 932, CP_UTF8); }
std::string ToSjis(const std::string& utf8) { return Recode(utf8, CP_UTF8, 932); }

std::string PatternName(int firstDash)
{
    switch (firstDash) {
    case 1: return "点線1";
    case 2: return "点線2";
    case 3: return "点線3";
    case 6: return "破線1";
    default: return "実線";
    }
}

bool PatternDashes(const std::string& name, unsigned long* dashes, int* count)
{
    static const struct {
        const char* name;
        int n;
        unsigned long d[6];
    } patterns[] = {{"点線1", 2, {1, 1}}, {"点線2", 2, {2, 2}}, {"点線3", 2, {3, 1}}, {"破線1", 6, {6, 3, 3, 3, 3, 3}}};
    for (const auto& p : patterns) {
        if (name != p.name) continue;
        for (int i = 0; i < p.n; ++i) dashes[i] = p.d[i];
        *count = p.n;
        return true;
    }
    return false;
}

bool IsLocalFilePath(const std::string& path)
{
    if (path.size() < 4 || !std::isalpha(static_cast<unsigned char>(path[0])) || path[1] != ':' || path[2] != '\\')
        return false;
    // The parts after "X:\", walked by character: a trail byte may be a backslash.
    std::vector<std::string> parts(1);
    for (size_t i = 3; i < path.size(); ++i) {
        const char c = path[i];
        if (IsDBCSLeadByteEx(932, static_cast<BYTE>(c)) && i + 1 < path.size()) {
            parts.back() += c;
            parts.back() += path[++i];
        } else if (c == '\\' || c == '/') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty() && i + 1 < parts.size()) return false;  // "\\" inside
        if (devicename::IsDeviceName(parts[i])) return false;
    }
    return true;
}

}  // namespace sheetstore
