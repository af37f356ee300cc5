// Saving: the state at the current step of what changed since the load, written into the
// working copy in one transaction.
#include "sheet/SheetStore.h"
#include "sheet/SheetStoreSql.h"

namespace sheetstore {
namespace {

// How one table's changes reach the copy: the newest row of each key goes to remove when its
// marker column is NULL, and to upsert otherwise. Settings have neither marker nor remove, so they
// are never deleted.
struct SaveTable {
    const char* query;   // the state since the load, %d the step
    const char* marker;  // the column whose NULL marks a key that does not exist
    const char* remove;  // its key bound
    const char* key;
    // Parameters are filled by column name, first the insert's and then the update's, so a column
    // can appear twice: for widths they are column, width, width.
    const char* upsert;
};

// Indexed by Table, so the entries must stay in the enum's order, which differs from the order of
// saving in kOrder. Each query leaves out step 0, so rows that merely came from the document are
// not written again.
const SaveTable kSave[kTables] = {
    {"SELECT *,MAX(updnum) FROM history_tabledatatable where updnum <= %d and updnum > 0 group by rowcolumn "
     "order by column,row,updnum;",
     "caption", "DELETE FROM tabledatatable WHERE rowcolumn = ?;", "rowcolumn",
     "INSERT INTO 'tabledatatable' (rowcolumn,row,column,caption,suusikibl,fontcolor,haikeicolor,fontweight,hichi,"
     "vichi,yen_bl,kanma_bl,kanmaichi,hiduke_keisiki,font,fontsize,left_sen,left_penStyle,left_penWidth,left_pencr,"
     "left_pstyle_cstyle,top_sen,top_penStyle,top_penWidth,top_pencr,top_pstyle_cstyle,right_sen,right_penStyle,"
     "right_penWidth,right_pencr,right_pstyle_cstyle,bottom_sen,bottom_penStyle,bottom_penWidth,bottom_pencr,"
     "bottom_pstyle_cstyle,comboadd_bl,combo_syurui,copymoto_row,copymoto_column) values "
     "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?) on conflict(rowcolumn) do "
     "update set caption = ?,suusikibl =?,fontcolor = ?,haikeicolor = ?,fontweight = ?,hichi = ?,vichi = ?,yen_bl "
     "= ?,kanma_bl = ?,kanmaichi = ?,hiduke_keisiki = ?,font = ?,fontsize = ?,left_sen = ?,left_penStyle = "
     "?,left_penWidth = ?,left_pencr = ?,left_pstyle_cstyle = ?, top_sen = ?,top_penStyle = ?,top_penWidth = "
     "?,top_pencr = ?,top_pstyle_cstyle = ?,right_sen = ?,right_penStyle = ?,right_penWidth = ?,right_pencr = "
     "?,right_pstyle_cstyle = ?, bottom_sen = ?,bottom_penStyle = ?,bottom_penWidth = ?,bottom_pencr = "
     "?,bottom_pstyle_cstyle = ?,comboadd_bl = ?,combo_syurui = ?,copymoto_row = ?,copymoto_column = ?;"},
    {"SELECT *,MAX(updnum) FROM history_tablefontcolortable where updnum <= %d and updnum > 0 group by "
     "rowcolumnf_ind_id order by column,row,f_ind,updnum;",
     "fontcolor", "DELETE FROM tablefontcolortable WHERE rowcolumnf_ind_id = ?;", "rowcolumnf_ind_id",
     "INSERT INTO 'tablefontcolortable' (rowcolumnf_ind_id,row,column,f_ind,fontcolor,mojistr) values "
     "(?,?,?,?,?,?) on conflict(rowcolumnf_ind_id) do update set fontcolor = ?, mojistr = ?;"},
    {"SELECT *,MAX(updnum) FROM history_tableconnecttable where updnum <= %d and updnum > 0 group by rowcolumn "
     "order by column,row,updnum;",
     "rb_rowcolumn", "DELETE FROM tableconnecttable WHERE rowcolumn = ?;", "rowcolumn",
     "INSERT INTO 'tableconnecttable' (rowcolumn,row,column,rb_rowcolumn,rb_row,rb_column) values (?,?,?,?,?,?) "
     "on conflict(rowcolumn) do update set rb_rowcolumn = ?, rb_row = ?, rb_column = ?;"},
    {"SELECT *,MAX(updnum) FROM history_tablegazoutable where updnum <= %d and updnum > 0 group by gazouid "
     "order by gazouid,updnum;",
     "path", "DELETE FROM tablegazoutable WHERE gazouid = ?;", "gazouid",
     "INSERT INTO 'tablegazoutable' (gazouid,row,column,path,range_left,range_top) values (?,?,?,?,?,?) on "
     "conflict(gazouid) do update set row = ?, column = ?, path = ?, range_left = ?, range_top = ?;"},
    {"SELECT *,MAX(updnum) FROM history_tablesuusikirowcoltable where updnum <= %d and updnum > 0 group by "
     "rowcolumns_ind_id order by column,row,s_ind,updnum;",
     "sansyocol", "DELETE FROM tablesuusikirowcoltable WHERE rowcolumns_ind_id = ?;", "rowcolumns_ind_id",
     "INSERT INTO 'tablesuusikirowcoltable' (rowcolumns_ind_id,row,column,s_ind,sansyorow,sansyocol) values "
     "(?,?,?,?,?,?) on conflict(rowcolumns_ind_id) do update set sansyorow = ?, sansyocol = ?;"},
    {"SELECT *,MAX(updnum) FROM history_tablecolwidthtable where updnum <= %d and updnum > 0 group by column "
     "order by column,updnum;",
     "width", "DELETE FROM tablecolwidthtable WHERE column = ?;", "column",
     "INSERT INTO 'tablecolwidthtable' (column,width) values (?,?) on conflict(column) do update set width = ?;"},
    {"SELECT *,MAX(updnum) FROM history_tablerowheighttable where updnum <= %d and updnum > 0 group by row "
     "order by row,updnum;",
     "height", "DELETE FROM tablerowheighttable WHERE row = ?;", "row",
     "INSERT INTO 'tablerowheighttable' (row,height) values (?,?) on conflict(row) do update set height = ?;"},
    {"SELECT *,MAX(updnum) FROM history_koumokutable where updnum <= %d and updnum > 0 group by koumoku;",
     nullptr, nullptr, "koumoku",
     "INSERT INTO 'koumokutable' (koumoku,value) values (?,?) on conflict(koumoku) do update set value = ?;"},
};

// The save order of the tables: cells, characters, merges, references, pictures, widths,
// heights, settings.
const Table kOrder[kTables] = {kData, kFontColor, kConnect, kSuusiki, kGazou, kColWidth, kRowHeight, kKoumoku};

// Reads from one connection and writes to the other, so each message has to be taken from the
// connection that failed.
bool SaveTableRows(sqlite3* memory, sqlite3* copy, const SaveTable& t, int step, std::string* error)
{
    sql::Query q(memory, sql::Format(t.query, step));
    sql::Insert remove(copy, t.remove ? t.remove : "SELECT 1;");
    sql::Insert upsert(copy, t.upsert);
    if (!q.Ok() || !upsert.Ok() || (t.remove && !remove.Ok())) {
        *error = sqlite3_errmsg(q.Ok() ? copy : memory);
        return false;
    }
    while (q.Next()) {
        // A cell typed at step 2 and marked as gone at step 4 is written when saving at step 3 and
        // deleted from the copy when saving at step 5.
        const bool gone = t.marker && !q.Has(t.marker);
        sql::Insert& s = gone ? remove : upsert;
        // Both branches yield a temporary list, which the const reference keeps alive until the
        // end of this pass.
        const std::vector<std::string>& names = gone ? std::vector<std::string>{t.key} : upsert.Names();
        for (size_t i = 0; i < names.size(); ++i) {
            // SQLite numbers parameters from 1. Binding the value itself keeps its type, so
            // integers and NULLs arrive as they were stored, without a detour through text.
            sqlite3_value* v = q.Value(names[i].c_str());
            if (v) sqlite3_bind_value(s.get(), static_cast<int>(i) + 1, v);
        }
        // The first failing row ends the table. SaveChanges then skips the remaining tables and
        // does not commit.
        if (s.Run() != SQLITE_DONE) {
            *error = sqlite3_errmsg(copy);
            return false;
        }
    }
    // The loop ends in the same way after the last row and after a read error; without this test a
    // table read halfway would be committed as complete.
    if (q.Result() != SQLITE_OK) *error = sqlite3_errmsg(memory);
    return q.Result() == SQLITE_OK;
}

// Stores a number as a setting through the settings upsert, whose second and third parameters are
// the value for a new row and for an existing one.
bool SaveStep(sqlite3* copy, const char* key, int value, std::string* error)
{
    sql::Insert s(copy, kSave[kKoumoku].upsert);
    const std::string text = std::to_string(value);
    sql::BindText(s.get(), 1, key);
    sql::BindText(s.get(), 2, text);
    sql::BindText(s.get(), 3, text);
    if (s.Ok() && s.Run() == SQLITE_DONE) return true;
    *error = sqlite3_errmsg(copy);
    return false;
}

}  // namespace

// Writes everything in one transaction on the copy, so a failure on the way does not leave some
// tables new and others old. After the first failure each later stage is skipped, which keeps its
// message in why.
bool SaveChanges(sqlite3* memory, sqlite3* copy, int step, int maxStep, std::string* error)
{
    std::string why;
    sql::Transaction tx(copy);
    bool ok = tx.Began();
    if (!ok) why = sqlite3_errmsg(copy);
    // Has to come before the rows, since the statements for a table cannot be prepared until it
    // exists. Passing false keeps the tables and rows already there.
    if (ok && !CreateTables(copy, false)) {
        ok = false;
        why = sqlite3_errmsg(copy);
    }
    for (Table t : kOrder)
        if (ok) ok = SaveTableRows(memory, copy, kSave[t], step, &why);
    // Written after the settings table, so that these values win over rows of the same names
    // copied from the history.
    ok = ok && SaveStep(copy, "updcnt", step, &why) && SaveStep(copy, "max_updcnt", maxStep, &why);
    ok = ok && tx.Commit();
    // A failed commit has set no message yet, so it is fetched here.
    if (!ok && why.empty()) why = sqlite3_errmsg(copy);
    // The caller may pass a null error; a given one is left alone on success.
    if (!ok && error) *error = why;
    return ok;
}

}  // namespace sheetstore
