// The spreadsheet editor's rows of the history tables: the builders that turn cells,
// merges, pictures and header sizes into rows of a row list, the statements those rows
// go into, the running of them at the current step, a cell row applied back to a cell,
// the rows of a paste, and the on-screen paste of one cell into another.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "ZFontInfoListX.h"
#include "ZNumberText.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelGazouPngElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelTableEditElement.h"
#include "ZSjisText.h"
#include "ZSqlElement.h"
#include "ZStringList.h"
#include "ZSuusikiRowColList.h"
#include "ZTableCPXArea.h"
#include "ZTableCanpusPanelX.h"
#include "canvas/CanvasRefs.h"
#include "sheet/FormulaShift.h"
#include "sheet/SheetStore.h"
#include "sheet/SheetStoreSql.h"
#include "sheet/SheetStoreWriter.h"

namespace {
// A copy private to this file, with the same rule: null stands for no element as well as for a
// null handle.
sqlite3* Db(ZSqlElement* e) { return e ? *e->GetDb() : nullptr; }

// The statements, as the store's writer keeps them.
using sheetstore::sql::kInsertCell;
using sheetstore::sql::kInsertChar;
using sheetstore::sql::kInsertCharMarker;
using sheetstore::sql::kInsertHeight;
using sheetstore::sql::kInsertMerge;
using sheetstore::sql::kInsertMergeMarker;
using sheetstore::sql::kInsertPicture;
using sheetstore::sql::kInsertRef;
using sheetstore::sql::kInsertRefMarker;
using sheetstore::sql::kInsertWidth;

// The statement a caller names by its text, as the one constant the writer keeps it by.
const char* Known(const char* text)
{
    // Compares by content, so a caller may pass a buffer filled by one of the InsertElm methods,
    // and gives back the constant itself. Text that is null or matches none gives null, which
    // ExecHistoryRows refuses; a new statement must be listed here before it can be run by name.
    for (const char* k : {kInsertCell, kInsertChar, kInsertCharMarker, kInsertRef, kInsertRefMarker,
                          kInsertMerge, kInsertMergeMarker, kInsertPicture, kInsertWidth, kInsertHeight})
        if (text && std::strcmp(text, k) == 0) return k;
    return nullptr;
}

// Adds a named value to a row. The name has to equal a parameter name of the statement the row is
// meant for, as RunList joins the two by name. A misspelt one raises no error: the parameter is
// just left NULL.
void Int(SQLListRow* row, const char* name, long long v) { row->CreateElm(name, SQL_TYPE_INTEGER)->SetValue(v); }
void Text(SQLListRow* row, const char* name, const char* v) { row->CreateElm(name, SQL_TYPE_TEXT)->SetText(v); }
// Flags are stored as text, not as numbers: 5 becomes "1" and 0 becomes "0". ElmSetSqrow compares
// with "1" when reading them back.
void Flag(SQLListRow* row, const char* name, int v) { Text(row, name, v ? "1" : "0"); }
// Stores a colour as decimal red, green and blue: RGB(255,128,0) becomes "255,128,0". The longest
// text has 11 characters, well within the buffer. ElmSetSqrow turns it back with ConvertTCHARtoCR.
void Colour(SQLListRow* row, const char* name, COLORREF c)
{
    char text[40];
    std::snprintf(text, sizeof text, "%d,%d,%d", GetRValue(c), GetGValue(c), GetBValue(c));
    Text(row, name, text);
}
// The dash keeps places apart that would otherwise run together: row 1, column 12 gives "1-12" and
// row 11, column 2 gives "11-2". The form with three numbers adds a position, as in "3-5-2".
std::string Key(int a, int b) { return std::to_string(a) + "-" + std::to_string(b); }
std::string Key(int a, int b, int c) { return Key(a, b) + "-" + std::to_string(c); }

// The index is the side number used by CellData::edges, and the names are the first part of column
// names such as left_sen. Both the writing and the reading loop build their column names from this
// table.
const char* const kSideNames[4] = {"left", "top", "right", "bottom"};

// The value columns of a cell row after its place: caption to copymoto_column.
void CellValues(SQLListRow* row, const sheetstore::CellData& d)
{
    // Leaves the key, row, column and step to the caller, which lets one cell's values be written
    // under another place.
    Text(row, "caption", d.caption.c_str());
    Flag(row, "suusikibl", d.formula);
    Colour(row, "fontcolor", d.fontColour);
    Colour(row, "haikeicolor", d.background);
    Int(row, "fontweight", d.fontWeight);
    Int(row, "hichi", d.hichi);
    Int(row, "vichi", d.vichi);
    Flag(row, "yen_bl", d.yen);
    Flag(row, "kanma_bl", d.kanma);
    Int(row, "kanmaichi", d.kanmaIchi);
    Int(row, "hiduke_keisiki", d.hiduke);
    Text(row, "font", d.font.c_str());
    Int(row, "fontsize", d.fontSize);
    for (int s = 0; s < 4; ++s) {
        const std::string side = kSideNames[s];
        const sheetstore::Edge& e = d.edges[s];
        Flag(row, (side + "_sen").c_str(), e.on);
        Int(row, (side + "_penStyle").c_str(), e.style);
        Int(row, (side + "_penWidth").c_str(), e.width);
        Colour(row, (side + "_pencr").c_str(), e.colour);
        // An edge without a pattern name is stored under the name PatternName gives for 0, so the
        // column is not left empty.
        Text(row, (side + "_pstyle_cstyle").c_str(),
             (e.pattern.empty() ? sheetstore::PatternName(0) : e.pattern).c_str());
    }
    Flag(row, "comboadd_bl", d.comboAdd);
    Text(row, "combo_syurui", d.comboKind.c_str());
    Int(row, "copymoto_row", d.copyRow);
    Int(row, "copymoto_column", d.copyColumn);
}

// A ruled line of one side of a cell, with its dash pattern as it stands.
struct Line {
    // Unlike an Edge, this holds the dash array and its count directly, so a line copied between
    // cells on screen does not pass through a pattern name. A default Line is switched off, and
    // PasteControl uses it to wipe a line.
    int on = 0, style = 0, width = 1, count = 0;
    COLORREF colour = 0;
    DWORD dashes[16] = {};
};

// Reads one side, where a number other than 0, 1 or 2 means bottom. The values in braces follow
// the order of the fields: on, style, width, count, colour. A field moved in Line has to be moved
// here as well.
Line LineOf(ZPanelTableEditElement* c, int side)
{
    Line l;
    DWORD* dashes = nullptr;
    switch (side) {
    case 0: l = Line{c->GetLeftSenBl(), c->GetLeftPenStyle(), c->GetLeftPenWidth(), c->GetLeftCStyle(), c->GetLeftPenCr()};
        dashes = c->GetLeftPStyle(); break;
    case 1: l = Line{c->GetTopSenBl(), c->GetTopPenStyle(), c->GetTopPenWidth(), c->GetTopCStyle(), c->GetTopPenCr()};
        dashes = c->GetTopPStyle(); break;
    case 2: l = Line{c->GetRightSenBl(), c->GetRightPenStyle(), c->GetRightPenWidth(), c->GetRightCStyle(),
                     c->GetRightPenCr()};
        dashes = c->GetRightPStyle(); break;
    default: l = Line{c->GetBottomSenBl(), c->GetBottomPenStyle(), c->GetBottomPenWidth(), c->GetBottomCStyle(),
                      c->GetBottomPenCr()};
        dashes = c->GetBottomPStyle(); break;
    }
    // All 16 entries are copied, not just the first `count`, so each cell's dash array must have
    // at least 16 entries. SetLine writes the same number back.
    std::copy(dashes, dashes + 16, l.dashes);
    return l;
}

// The counterpart of LineOf, with the same side numbers. It changes this cell alone; the line a
// neighbour holds for the same border needs its own call.
void SetLine(ZPanelTableEditElement* c, int side, const Line& l)
{
    DWORD* dashes = nullptr;
    switch (side) {
    case 0: c->SetLeftSenBl(l.on); c->SetLeftPenStyle(l.style); c->SetLeftPenWidth(l.width); c->SetLeftPenCr(l.colour);
        c->SetLeftCStyle(l.count); dashes = c->GetLeftPStyle(); break;
    case 1: c->SetTopSenBl(l.on); c->SetTopPenStyle(l.style); c->SetTopPenWidth(l.width); c->SetTopPenCr(l.colour);
        c->SetTopCStyle(l.count); dashes = c->GetTopPStyle(); break;
    case 2: c->SetRightSenBl(l.on); c->SetRightPenStyle(l.style); c->SetRightPenWidth(l.width);
        c->SetRightPenCr(l.colour); c->SetRightCStyle(l.count); dashes = c->GetRightPStyle(); break;
    default: c->SetBottomSenBl(l.on); c->SetBottomPenStyle(l.style); c->SetBottomPenWidth(l.width);
        c->SetBottomPenCr(l.colour); c->SetBottomCStyle(l.count); dashes = c->GetBottomPStyle(); break;
    }
    std::copy(l.dashes, l.dashes + 16, dashes);
}

// The value of a present column of a result row.
SQLListElement* Present(SQLListRow* row, const char* name)
{
    // A null row, a missing column and a value of type 0 all count as absent. ElmSetSqrow relies
    // on this to keep what the cell has wherever the row says nothing.
    SQLListElement* e = row ? row->GetKeyElement(name) : nullptr;
    return e && e->GetDataGata() != 0 ? e : nullptr;
}
// Changes a column the row already has and does not add a missing one, so a copied row keeps the
// set of columns of its source.
void Overwrite(SQLListRow* row, const char* name, const std::string& text)
{
    if (SQLListElement* e = row->GetKeyElement(name)) e->SetText(text.c_str());
}
void Overwrite(SQLListRow* row, const char* name, long long v)
{
    if (SQLListElement* e = row->GetKeyElement(name)) e->SetValue(v);
}
// The new row is already in the list when it is filled, so what the caller changes afterwards is
// the list's own row.
SQLListRow* CopyOf(SQLList* list, SQLListRow* source)
{
    SQLListRow* row = list->CreateElm();
    CopySqlRow(source, row);
    return row;
}
}  // namespace

// ---- statements ----------------------------------------------------------------------------

namespace {
// Copies the text with its terminator. No size is passed, so the caller's buffer has to be large
// enough for the longest statement it asks for.
void Put(char* buffer, const char* text) { std::memcpy(buffer, text, std::strlen(text) + 1); }
}  // namespace

// These methods hand out a statement's text. It can go back to ExecHistoryRows unchanged, where
// Known() matches it; a text edited in between would be turned down.
void ZTableCanpusPanelX::InsertElmText(char* b) { Put(b, kInsertCell); }
void ZTableCanpusPanelX::InsertElmFontColor(char* b) { Put(b, kInsertChar); }
void ZTableCanpusPanelX::InsertElmNullFontColor(char* b) { Put(b, kInsertCharMarker); }
void ZTableCanpusPanelX::InsertElmSuusiki(char* b) { Put(b, kInsertRef); }
void ZTableCanpusPanelX::InsertElmNullSuusiki(char* b) { Put(b, kInsertRefMarker); }
void ZTableCanpusPanelX::InsertElmConnect(char* b) { Put(b, kInsertMerge); }
void ZTableCanpusPanelX::InsertElmUnConnect(char* b) { Put(b, kInsertMergeMarker); }
void ZTableCanpusPanelX::InsertElmGazou(char* b) { Put(b, kInsertPicture); }
// A removed picture goes in by the same statement as a placed one. What tells them apart is the
// row: CreateNullSQRowGazouElm leaves the path empty. Characters, references and merges have a
// marker statement of their own instead.
void ZTableCanpusPanelX::InsertElmNullGazou(char* b) { Put(b, kInsertPicture); }
void ZTableCanpusPanelX::InsertElmColumnWidth(char* b) { Put(b, kInsertWidth); }
void ZTableCanpusPanelX::InsertElmRowHeight(char* b) { Put(b, kInsertHeight); }

// ---- builders ------------------------------------------------------------------------------

void ZTableCanpusPanelX::CreateSQRowElm(SQLList* list, ZPanelTableEditElement* cell, int row, int column)
{
    // The place written may differ from the cell's own. A cell at row 2, column 3 written to row
    // 7, column 4 gets the key "7-4", while its copymoto columns still say 2 and 3.
    if (!list || !cell) return;
    sheetstore::CellData d = RecordOf(cell).data;  // copymoto: the cell's own place, 0 without labels
    SQLListRow* r = list->CreateElm();
    Text(r, "rowcolumn", Key(row, column).c_str());
    Int(r, "row", row);
    Int(r, "column", column);
    CellValues(r, d);
    Int(r, "updnum", GetUpdCnt());
}

void ZTableCanpusPanelX::CreateSQRowElm(SQLList* list, ZPanelTableEditElement* cell)
{
    CreateSQRowElm(list, cell, RowOf(cell), ColumnOf(cell));
}

void ZTableCanpusPanelX::CreateSQRowElm(SQLList* list, const char* text, int row, int column)
{
    // A temporary cell supplies the default look. The formula flag is switched off explicitly, so
    // the text is stored as plain text even when it starts with "=".
    ZPanelTableEditElement fresh;
    fresh.SetCaption(text ? text : "");
    fresh.IsSuusikiBl(0);
    CreateSQRowElm(list, &fresh, row, column);
}

void ZTableCanpusPanelX::CreateSQRowFontInfoElm(SQLList* list, ZPanelTableEditElement* cell, int row, int column)
{
    if (!list || !cell) return;
    int i = 0;
    for (ZListXElement* e = cell->GetFontInfoLi()->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* c = static_cast<ZFontInfoListXElement*>(e);
        SQLListRow* r = list->CreateElm();
        // Positions count from 1. The key is built first and raises i, so f_ind below must stay
        // after it to carry the same number: the second character of row 3, column 5 has the key
        // "3-5-2" and f_ind 2.
        Text(r, "rowcolumnf_ind_id", Key(row, column, ++i).c_str());
        Int(r, "row", row);
        Int(r, "column", column);
        Int(r, "f_ind", i);
        Colour(r, "fontcolor", c->GetCr());
        Text(r, "mojistr", c->GetModiStr());
        Int(r, "updnum", GetUpdCnt());
    }
}

void ZTableCanpusPanelX::CreateSQRowFontInfoElm(SQLList* list, ZPanelTableEditElement* cell)
{
    CreateSQRowFontInfoElm(list, cell, RowOf(cell), ColumnOf(cell));
}

namespace {
// A marker of position `index`: the named key, place, position and step, no value.
void MarkerRow(SQLList* list, const char* key, const char* position, int row, int column, int index, int step)
{
    // Characters and references name their key and position columns differently, so both names are
    // passed in. The value columns are left out of the row; a parameter for one would find no
    // value in RunList.
    SQLListRow* r = list->CreateElm();
    Text(r, key, Key(row, column, index).c_str());
    Int(r, "row", row);
    Int(r, "column", column);
    Int(r, position, index);
    Int(r, "updnum", step);
}
}  // namespace

void ZTableCanpusPanelX::CreateNullSQRowFontInfoElm(SQLList* list, ZPanelTableEditElement* cell)
{
    // Marks position 1 and no other. A cell that had more characters needs a marker for each later
    // position too, as RecordCells writes them.
    if (list && cell) MarkerRow(list, "rowcolumnf_ind_id", "f_ind", RowOf(cell), ColumnOf(cell), 1, GetUpdCnt());
}

void ZTableCanpusPanelX::CreateSQRowSuusikiElm(SQLList* list, ZPanelTableEditElement* cell, int row, int column)
{
    if (!list || !cell) return;
    int i = 0;
    // Takes the offsets from the cell's list and not from the formula's text. After a change of
    // text the list has to be rebuilt first, which RecordCells does before it calls this.
    for (ZListXElement* e = cell->GetSuusikiRowColList()->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* ref = static_cast<ZSuusikiRowColElement*>(e);
        SQLListRow* r = list->CreateElm();
        Text(r, "rowcolumns_ind_id", Key(row, column, ++i).c_str());
        Int(r, "row", row);
        Int(r, "column", column);
        Int(r, "s_ind", i);
        Int(r, "sansyorow", ref->GetSansyoRow());
        Int(r, "sansyocol", ref->GetSansyoCol());
        Int(r, "updnum", GetUpdCnt());
    }
}

void ZTableCanpusPanelX::CreateSQRowSuusikiElm(SQLList* list, ZPanelTableEditElement* cell)
{
    CreateSQRowSuusikiElm(list, cell, RowOf(cell), ColumnOf(cell));
}

void ZTableCanpusPanelX::CreateNullSQRowSuusikiElm(SQLList* list, ZPanelTableEditElement* cell)
{
    // Like the marker for characters, this covers position 1 alone.
    if (list && cell) MarkerRow(list, "rowcolumns_ind_id", "s_ind", RowOf(cell), ColumnOf(cell), 1, GetUpdCnt());
}

void ZTableCanpusPanelX::CreateSQRowConnectElm(SQLList* list, ZPanelTableEditElement* topLeft,
                                               ZPanelTableEditElement* bottomRight)
{
    // A merge is keyed by its top left cell and names its far corner in the rb_ columns: one from
    // row 2, column 2 to row 4, column 5 has the keys "2-2" and "4-5". A missing corner adds no
    // row.
    if (!list || !topLeft || !bottomRight) return;
    SQLListRow* r = list->CreateElm();
    Text(r, "rowcolumn", Key(RowOf(topLeft), ColumnOf(topLeft)).c_str());
    Int(r, "row", RowOf(topLeft));
    Int(r, "column", ColumnOf(topLeft));
    Text(r, "rb_rowcolumn", Key(RowOf(bottomRight), ColumnOf(bottomRight)).c_str());
    Int(r, "rb_row", RowOf(bottomRight));
    Int(r, "rb_column", ColumnOf(bottomRight));
    Int(r, "updnum", GetUpdCnt());
}

void ZTableCanpusPanelX::CreateSQRowUnConnectElm(SQLList* list, ZPanelTableEditElement* cell)
{
    // Carries the key of the merge it ends but no far corner. The cell must therefore be the
    // merge's top left one, since another cell would give a different key.
    if (!list || !cell) return;
    SQLListRow* r = list->CreateElm();
    Text(r, "rowcolumn", Key(RowOf(cell), ColumnOf(cell)).c_str());
    Int(r, "row", RowOf(cell));
    Int(r, "column", ColumnOf(cell));
    Int(r, "updnum", GetUpdCnt());
}

namespace {
// Pictures are told apart by gazouid and have no key made from a place, so several can share one
// anchor cell.
void PictureRow(SQLList* list, long long id, int row, int column, const char* path, int left, int top, int step)
{
    SQLListRow* r = list->CreateElm();
    Int(r, "gazouid", id);
    Int(r, "row", row);
    Int(r, "column", column);
    Text(r, "path", path);
    Int(r, "range_left", left);
    Int(r, "range_top", top);
    Int(r, "updnum", step);
}
}  // namespace

void ZTableCanpusPanelX::CreateSQRowGazouElm(SQLList* list, ZPanelTableEditElement* anchor, ZPanelGazouPngElement* p)
{
    if (!list || !anchor || !p) return;
    PictureRow(list, static_cast<long long>(p->GetId()), RowOf(anchor), ColumnOf(anchor), p->GetPath(),
               p->GetRangeLeft(), p->GetRangeTop(), GetUpdCnt());
}

void ZTableCanpusPanelX::CreateNullSQRowGazouElm(SQLList* list, ZPanelTableEditElement* anchor,
                                                 ZPanelGazouPngElement* p)
{
    // The removal keeps the picture's id and anchor and gives an empty path and zero offsets. The
    // id ties it to the picture's earlier rows.
    if (!list || !anchor || !p) return;
    PictureRow(list, static_cast<long long>(p->GetId()), RowOf(anchor), ColumnOf(anchor), "", 0, 0, GetUpdCnt());
}

namespace {
// The headers a resize applies to: the selected ones, else the one resized.
std::vector<ZPanelControlElement*> Resizing(ZPanelControlWrapList* selected, ZPanelControlElement* header)
{
    // A selection takes precedence even when the header being resized is not part of it. The
    // result is empty when there is neither a selection nor a header.
    std::vector<ZPanelControlElement*> out;
    for (ZPanelControlElement* h : canvas::Refs(selected))
        if (h) out.push_back(h);
    if (out.empty() && header) out.push_back(header);
    return out;
}
}  // namespace

void ZTableCanpusPanelX::CreateSQRowColumnWidth(SQLList* list, ZPanelControlElement* header, int width)
{
    if (!list) return;
    // Besides adding rows this changes the headers on screen, so screen and history get the same
    // width. With columns 2, 3 and 4 selected, one call adds three rows. A header of another class
    // is passed over before either happens.
    for (ZPanelControlElement* h : Resizing(GetCanpusPanelArea()->GetResizeColumnFixList(), header)) {
        auto* column = dynamic_cast<ZPanelRowHeaderLabelElement*>(h);
        if (!column) continue;
        h->SetWidth(width);
        SQLListRow* r = list->CreateElm();
        Int(r, "column", column->GetHeadNum());
        Int(r, "width", width);
        Int(r, "updnum", GetUpdCnt());
    }
}

void ZTableCanpusPanelX::CreateSQRowRowHeight(SQLList* list, ZPanelControlElement* header, int height)
{
    if (!list) return;
    // Works like the column widths, except that the row number comes from the header's caption, so
    // no cast to a particular header class is needed.
    for (ZPanelControlElement* h : Resizing(GetCanpusPanelArea()->GetResizeRowFixList(), header)) {
        h->SetHeight(height);
        SQLListRow* r = list->CreateElm();
        Int(r, "row", std::atoi(h->PeekCaption()));
        Int(r, "height", height);
        Int(r, "updnum", GetUpdCnt());
    }
}

// ---- copies under a new place ---------------------------------------------------------------

void ZTableCanpusPanelX::CopySetSqrow(SQLList* list, int row, int column, int step, SQLListRow* source)
{
    // Places a copy of a cell's row elsewhere: key, row, column and step are replaced together,
    // because the key repeats the place and would otherwise contradict it. The value columns stay
    // those of the source.
    if (!list || !source) return;
    SQLListRow* r = CopyOf(list, source);
    Overwrite(r, "rowcolumn", Key(row, column));
    Overwrite(r, "row", row);
    Overwrite(r, "column", column);
    Overwrite(r, "updnum", step);
}

void ZTableCanpusPanelX::CopySetSqrowFontInfo(SQLList* list, int row, int column, int index, int step,
                                              SQLListRow* source)
{
    if (!list || !source) return;
    SQLListRow* r = CopyOf(list, source);
    Overwrite(r, "rowcolumnf_ind_id", Key(row, column, index));
    Overwrite(r, "row", row);
    Overwrite(r, "column", column);
    Overwrite(r, "updnum", step);
}

void ZTableCanpusPanelX::CopySetSqrowConnect(SQLList* list, int row, int column, int rbRow, int rbColumn, int step,
                                             SQLListRow* source)
{
    // Both corners come from the caller and nothing checks them against the source. To keep the
    // size of a merge, the far corner has to be moved by the same distance as the first.
    if (!list || !source) return;
    SQLListRow* r = CopyOf(list, source);
    Overwrite(r, "rowcolumn", Key(row, column));
    Overwrite(r, "row", row);
    Overwrite(r, "column", column);
    Overwrite(r, "rb_rowcolumn", Key(rbRow, rbColumn));
    Overwrite(r, "rb_row", rbRow);
    Overwrite(r, "rb_column", rbColumn);
    Overwrite(r, "updnum", step);
}

void ZTableCanpusPanelX::CopySetSqrowSuusiki(SQLList* list, int row, int column, int index, int sansyoRow,
                                             int sansyoCol, int step, SQLListRow* source)
{
    // The offsets are passed in and replace those of the source, since a moved or shifted formula
    // may point a different distance away.
    if (!list || !source) return;
    SQLListRow* r = CopyOf(list, source);
    Overwrite(r, "rowcolumns_ind_id", Key(row, column, index));
    Overwrite(r, "row", row);
    Overwrite(r, "column", column);
    Overwrite(r, "sansyorow", sansyoRow);
    Overwrite(r, "sansyocol", sansyoCol);
    Overwrite(r, "updnum", step);
}

// ---- running rows ---------------------------------------------------------------------------

namespace {
// Binds each parameter to the row's value of that column's name (NULL when it has none).
bool RunList(sheetstore::Writer& w, const char* statement, SQLList* list)
{
    // The list is gathered into a vector first because the writer asks for rows by index, and the
    // list can only be walked from its start.
    std::vector<SQLListRow*> rows;
    for (ZListXElement* e = list ? list->GetFirstElement() : nullptr; e; e = e->GetNextElement())
        rows.push_back(static_cast<SQLListRow*>(e));
    return w.Rows(statement, rows.size(), [&](size_t i, sqlite3_stmt* st, int p, const std::string& name) {
        SQLListElement* v = rows[i]->GetKeyElement(name.c_str());
        // SQLite reads a parameter as NULL when nothing is bound to it. A value whose type is
        // neither integer nor text ends up the same way.
        if (!v) return;
        if (v->GetDataGata() == SQL_TYPE_INTEGER) {
            sqlite3_bind_int64(st, p, v->GetValue());
        } else if (v->GetDataGata() == SQL_TYPE_TEXT) {
            // Cell text is converted to UTF-8 for the database. The converted string ends with
            // this block, so SQLITE_TRANSIENT is needed to make SQLite take its own copy.
            const std::string utf8 = sheetstore::ToUtf8(v->GetText());
            sqlite3_bind_text(st, p, utf8.c_str(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        }
    });
}
}  // namespace

// Runs rows at the current step and returns 1 when they were stored. The writer is not started
// without a database or for an unknown statement. Every outcome, failure included, passes through
// Stored().
int ZTableCanpusPanelX::ExecHistoryRows(const char* statement, SQLList* list)
{
    sqlite3* db = Db(GetMMSqlElm());
    const char* known = Known(statement);
    std::string error = known ? "" : "不明な文";
    const bool ok = db && known && sheetstore::InStep(db, GetUpdCnt(), &error, [&](sheetstore::Writer& w) {
        return RunList(w, known, list);
    });
    return Stored(ok, error) ? 1 : 0;
}

// Writes the full state of the given cells at the current step. It picks one entry for each place,
// builds the rows, adds markers for positions that have gone, and then runs all of it in a single
// InStep call.
int ZTableCanpusPanelX::RecordCells(const std::vector<ZPanelTableEditElement*>& cells)
{
    sqlite3* db = Db(GetMMSqlElm());
    if (!db) return Stored(false, "シートが開かれていません") ? 1 : 0;
    const int step = GetUpdCnt();
    SQLList rows, chars, refs, charMarks, refMarks;
    std::set<std::pair<int, int>> places;
    std::vector<ZPanelTableEditElement*> written;
    // The box starts inside out, so the first cell sets all four sides. Cells at row 3, column 2
    // and row 5, column 7 give columns 2 to 7 and rows 3 to 5, which limits the search for earlier
    // positions below.
    sheetstore::Range box{sheet::kMaxColumn + 1, 0, sheet::kMaxRow + 1, 0};
    // The last of several entries for one sheet cell is the one written.
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
        ZPanelTableEditElement* c = *it;
        const int row = RowOf(c), column = ColumnOf(c);
        // A row or column below 1 is no place on the sheet. The walk goes backwards, so a failed
        // insert means that a later entry of the caller's list already holds this place.
        if (row < 1 || column < 1 || !places.insert({row, column}).second) continue;
        written.push_back(c);
        box = sheetstore::Range{std::min(box.column1, column), std::max(box.column2, column),
                                std::min(box.row1, row), std::max(box.row2, row)};
    }
    // Having nothing to write counts as success, so a caller need not test for an empty list.
    if (written.empty()) return Stored(true, "") ? 1 : 0;
    std::map<std::pair<int, int>, std::pair<int, int>> counts;  // characters, references written
    for (ZPanelTableEditElement* c : written) {
        // The references follow the formula's text.
        ZSuusikiRowColList* own = c->GetSuusikiRowColList();
        // Emptied for plain cells as well: a cell that was a formula before would otherwise still
        // write the references of its old text.
        own->Release();
        own->initialize();
        if (c->IsSuusikiBl())
            for (const sheet::RefOffset& o : sheet::ReferenceOffsets(c->PeekCaption(), RowOf(c), ColumnOf(c))) {
                ZSuusikiRowColElement* e = own->CreateZSuusikiRowColList();
                e->SetSansyoRow(o.rows);
                e->SetSansyoCol(o.columns);
            }
        CreateSQRowElm(&rows, c);
        CreateSQRowFontInfoElm(&chars, c);
        CreateSQRowSuusikiElm(&refs, c);
        // Counted after the list was rebuilt, so the numbers match the rows just added. They
        // decide which earlier positions need a marker.
        counts[{RowOf(c), ColumnOf(c)}] = {c->GetFontInfoLi()->GetCount(), c->GetSuusikiRowColList()->GetCount()};
    }
    // Positions the cells had before this step above what they have now get markers, so
    // nothing of an earlier text stays.
    for (const sheetstore::CharAt& a : sheetstore::Chars(db, step - 1, box))
        if (auto it = counts.find({a.row, a.column}); it != counts.end() && a.index > it->second.first)
            MarkerRow(&charMarks, "rowcolumnf_ind_id", "f_ind", a.row, a.column, a.index, step);
    // Reads the state as it was one step earlier. A formula that had five references there and has
    // two now gets markers at positions 3, 4 and 5; positions 1 and 2 are covered by the new rows.
    for (const sheetstore::RefAt& a : sheetstore::Refs(db, step - 1, box))
        if (auto it = counts.find({a.row, a.column}); it != counts.end() && a.index > it->second.second)
            MarkerRow(&refMarks, "rowcolumns_ind_id", "s_ind", a.row, a.column, a.index, step);
    std::string error;
    const bool ok = sheetstore::InStep(db, step, &error, [&](sheetstore::Writer& w) {
        // Cells can be recorded twice within one step. The step's earlier rows for these places
        // are removed first, so the second recording replaces the first instead of mixing with it.
        if (sheetstore::StepWritten(db, step))
            for (const auto& p : places)
                if (!w.ForgetStep(p.first, p.second)) return false;
        // The lists run in this order, and the first failure skips the rest and makes the step
        // fail as a whole.
        return RunList(w, kInsertCell, &rows) && RunList(w, kInsertChar, &chars) &&
               RunList(w, kInsertCharMarker, &charMarks) && RunList(w, kInsertRef, &refs) &&
               RunList(w, kInsertRefMarker, &refMarks);
    });
    return Stored(ok, error) ? 1 : 0;
}

int ZTableCanpusPanelX::RecordMerge(ZPanelTableEditElement* key, ZPanelTableEditElement* end)
{
    SQLList rows;
    // With a corner missing the builder adds no row, and the statement then runs over an empty
    // list.
    CreateSQRowConnectElm(&rows, key, end);
    return ExecHistoryRows(kInsertMerge, &rows);
}

int ZTableCanpusPanelX::RecordUnmerge(ZPanelTableEditElement* key)
{
    SQLList rows;
    // The merge is ended by its key cell alone; its far corner is not needed.
    CreateSQRowUnConnectElm(&rows, key);
    return ExecHistoryRows(kInsertMergeMarker, &rows);
}

int ZTableCanpusPanelX::RecordPicture(ZPanelGazouPngElement* picture, ZPanelTableEditElement* anchor, bool removed)
{
    // A missing picture or anchor is turned down here with 0, before anything reaches Stored().
    // Removing needs the anchor too, since the marker row carries its place.
    if (!picture || !anchor) return 0;
    SQLList rows;
    if (removed) CreateNullSQRowGazouElm(&rows, anchor, picture);
    else CreateSQRowGazouElm(&rows, anchor, picture);
    return ExecHistoryRows(kInsertPicture, &rows);
}

// ---- a row back into a cell ---------------------------------------------------------------

ZPanelTableEditElement* ZTableCanpusPanelX::ElmSetSqrow(SQLListRow* row, ZPanelControlWrapElement* start)
{
    // Applies a result row to a cell. The values start from what the cell has now, and each column
    // present in the row overwrites its own, so a row with a few columns changes just those.
    // Returns the cell, or null when there is no row or no cell for its place.
    if (!row) return nullptr;
    ZPanelTableEditElement* cell = PrepareSelectElm(row->GetKeyElement("row"), row->GetKeyElement("column"), start);
    if (!cell) return nullptr;
    sheetstore::CellData d = RecordOf(cell).data;
    // RecordOf fills in the cell's own place as its copy source. The held source is put back here,
    // so that a row without the copymoto columns does not change it.
    d.copyRow = cell->GetCopyMotoRow();
    d.copyColumn = cell->GetCopyMotoColumn();
    auto text = [&](const char* name, std::string* out) {
        if (SQLListElement* e = Present(row, name)) *out = e->GetText();
    };
    auto number = [&](const char* name, int* out) {
        if (SQLListElement* e = Present(row, name)) *out = static_cast<int>(e->GetValue());
    };
    // Anything but the exact text "1" is off, which matches what Flag() writes. An absent column
    // leaves the value as it was.
    auto flag = [&](const char* name, int* out) {
        if (SQLListElement* e = Present(row, name)) *out = std::strcmp(e->GetText(), "1") == 0;
    };
    auto colour = [&](const char* name, COLORREF* out) {
        if (SQLListElement* e = Present(row, name)) *out = ConvertTCHARtoCR(e->GetText());
    };
    text("caption", &d.caption);
    flag("suusikibl", &d.formula);
    colour("fontcolor", &d.fontColour);
    colour("haikeicolor", &d.background);
    number("fontweight", &d.fontWeight);
    number("hichi", &d.hichi);
    number("vichi", &d.vichi);
    flag("yen_bl", &d.yen);
    flag("kanma_bl", &d.kanma);
    number("kanmaichi", &d.kanmaIchi);
    number("hiduke_keisiki", &d.hiduke);
    text("font", &d.font);
    number("fontsize", &d.fontSize);
    // Builds the same column names as CellValues does, so a renamed column has to be changed in
    // both places.
    for (int s = 0; s < 4; ++s) {
        const std::string side = kSideNames[s];
        sheetstore::Edge& e = d.edges[s];
        flag((side + "_sen").c_str(), &e.on);
        number((side + "_penStyle").c_str(), &e.style);
        number((side + "_penWidth").c_str(), &e.width);
        colour((side + "_pencr").c_str(), &e.colour);
        text((side + "_pstyle_cstyle").c_str(), &e.pattern);
    }
    flag("comboadd_bl", &d.comboAdd);
    text("combo_syurui", &d.comboKind);
    number("copymoto_row", &d.copyRow);
    number("copymoto_column", &d.copyColumn);
    // Texts from a document stay within the cell's fields.
    char bounded[256];
    // One buffer serves both texts in turn, so the font has to be assigned back before the buffer
    // is used again.
    sjis::Copy(bounded, sizeof bounded, d.font.c_str());
    d.font = bounded;
    sjis::Copy(bounded, sizeof bounded, d.comboKind.c_str());
    d.comboKind = bounded;
    // Whether the cell joins the formula list depends on the row's own column, not on d.formula. A
    // row without that column may find a formula in the cell already, and that cell is not added
    // to the list again.
    SQLListElement* formula = Present(row, "suusikibl");
    ApplyCell(cell, d, formula && std::strcmp(formula->GetText(), "1") == 0);
    return cell;
}

// ---- rows keyed by the cell's labels ---------------------------------------------------------

namespace {
// Takes the row part from the label's text and writes "0" when the cell has no row label. A row
// label of 12, column 3 and tail 2 give "12-3-2", the same form as Key() produces.
std::string LabelKey(ZPanelTableEditElement* cell, int column, const char* tail = nullptr)
{
    std::string key = std::string(cell->GetRowLb() ? cell->GetRowLb()->PeekCaption() : "0") + "-" +
                      std::to_string(column);
    return tail ? key + "-" + tail : key;
}
}  // namespace

void ZTableCanpusPanelX::SetBasicInsertElm(ZPanelTableEditElement* cell, SQLListRow* row)
{
    // Adds the place to a row the caller owns; values and step are not set here.
    if (!cell || !row) return;
    Text(row, "rowcolumn", LabelKey(cell, ColumnOf(cell)).c_str());
    Int(row, "row", RowOf(cell));
    Int(row, "column", ColumnOf(cell));
}

void ZTableCanpusPanelX::SetFontInfoInsertElm(ZPanelTableEditElement* cell, SQLList* list)
{
    if (!cell || !list) return;
    // The list is emptied first, so it ends up with this cell's characters alone. The CreateSQRow
    // builders add to what is there, which lets one list collect many cells. The step is not part
    // of these rows.
    list->InitSqlList();
    int i = 0;
    for (ZListXElement* e = cell->GetFontInfoLi()->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* c = static_cast<ZFontInfoListXElement*>(e);
        SQLListRow* r = list->CreateElm();
        Text(r, "rowcolumnf_ind_id", LabelKey(cell, ColumnOf(cell), std::to_string(++i).c_str()).c_str());
        Int(r, "row", RowOf(cell));
        Int(r, "column", ColumnOf(cell));
        Int(r, "f_ind", i);
        Colour(r, "fontcolor", c->GetCr());
        Text(r, "mojistr", c->GetModiStr());
    }
}

void ZTableCanpusPanelX::SetSuusikiRowColInsertElm(ZPanelTableEditElement* cell, SQLList* list)
{
    if (!cell || !list) return;
    // Emptied first like the list of characters, and the position again counts from 1 in both key
    // and s_ind.
    list->InitSqlList();
    int i = 0;
    for (ZListXElement* e = cell->GetSuusikiRowColList()->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* ref = static_cast<ZSuusikiRowColElement*>(e);
        SQLListRow* r = list->CreateElm();
        Text(r, "rowcolumns_ind_id", LabelKey(cell, ColumnOf(cell), std::to_string(++i).c_str()).c_str());
        Int(r, "row", RowOf(cell));
        Int(r, "column", ColumnOf(cell));
        Int(r, "s_ind", i);
        Int(r, "sansyorow", ref->GetSansyoRow());
        Int(r, "sansyocol", ref->GetSansyoCol());
    }
}

void ZTableCanpusPanelX::SetKeisenListInsertElm()
{
    // The area keeps a list of lists, and the cells of all of them are gathered into one
    // recording. A cell found in several lists does no harm, as RecordCells writes each place
    // once.
    ZTableCPXArea* area = GetTableArea();
    if (!area) return;
    std::vector<ZPanelTableEditElement*> cells;
    for (ZListXElement* l = area->GetKeisenListList()->GetFirstElement(); l; l = l->GetNextElement())
        for (ZPanelControlElement* e : canvas::Refs(static_cast<ZPanelControlWrapList*>(l)))
            if (auto* cell = dynamic_cast<ZPanelTableEditElement*>(e)) cells.push_back(cell);
    RecordCells(cells);
}

// ---- rows of a paste ---------------------------------------------------------------------------

void ZTableCanpusPanelX::PasteEditTableDataBase(SQLListRow* row, char* key, int rowNo, int columnNo,
                                                ZPanelTableEditElement* cell)
{
    // The key is the caller's text and is not checked against the row and column numbers passed
    // with it. The step is not set here.
    if (!row || !cell) return;
    Text(row, "rowcolumn", key ? key : "");
    Int(row, "row", rowNo);
    Int(row, "column", columnNo);
    sheetstore::CellData d = RecordOf(cell).data;
    CellValues(row, d);
    CellValues(row, d);
}

void ZTableCanpusPanelX::PasteEditDeleteDataBase(SQLListRow* row, int rowNo, int columnNo)
{
    // Gives the place alone, without a key or position, so it fits rows that are found by row and
    // column. The two methods below use it for characters and references.
    if (!row) return;
    Int(row, "row", rowNo);
    Int(row, "column", columnNo);
}

void ZTableCanpusPanelX::PasteEditFontInfoDeleteDataBase(SQLListRow* row, int rowNo, int columnNo)
{
    PasteEditDeleteDataBase(row, rowNo, columnNo);
}

void ZTableCanpusPanelX::PasteEditSuusikiRowColDeleteDataBase(SQLListRow* row, int rowNo, int columnNo)
{
    PasteEditDeleteDataBase(row, rowNo, columnNo);
}

void ZTableCanpusPanelX::PasteEditFontInfoInsertDataBase(SQLList* list, int rowNo, char* rowText, int columnNo,
                                                         char* columnText, ZPanelTableEditElement* cell)
{
    if (!list || !cell) return;
    int b = 0;
    for (ZListXElement* e = cell->GetFontInfoLi()->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* c = static_cast<ZFontInfoListXElement*>(e);
        SQLListRow* r = list->CreateElm();
        // The key is put together from the caller's texts, while the row and column columns take
        // the numbers, so both have to name the same place. A missing text leaves its part of the
        // key empty. The position is raised here and reused for f_ind.
        const std::string key = std::string(rowText ? rowText : "") + "-" + (columnText ? columnText : "") + "-" +
                                std::to_string(++b);
        Text(r, "rowcolumnf_ind_id", key.c_str());
        Int(r, "row", rowNo);
        Int(r, "column", columnNo);
        Int(r, "f_ind", b);
        Colour(r, "fontcolor", c->GetCr());
        Text(r, "mojistr", c->GetModiStr());
    }
}

void ZTableCanpusPanelX::PasteEditSuusikiRowColInsertDataBase(SQLList* list, int rowNo, char* rowText, int columnNo,
                                                              char* columnText, ZPanelTableEditElement* cell)
{
    if (!list || !cell) return;
    int b = 0;
    for (ZListXElement* e = cell->GetSuusikiRowColList()->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* ref = static_cast<ZSuusikiRowColElement*>(e);
        SQLListRow* r = list->CreateElm();
        const std::string key = std::string(rowText ? rowText : "") + "-" + (columnText ? columnText : "") + "-" +
                                std::to_string(++b);
        Text(r, "rowcolumns_ind_id", key.c_str());
        Int(r, "row", rowNo);
        Int(r, "column", columnNo);
        Int(r, "s_ind", b);
        // The offsets are written as the cell holds them. They are distances and not places, so
        // they are not converted for the new position.
        Int(r, "sansyorow", ref->GetSansyoRow());
        Int(r, "sansyocol", ref->GetSansyoCol());
    }
}

// ---- one cell pasted on screen ---------------------------------------------------------------

void ZTableCanpusPanelX::PasteControl(ZPanelControlElement* target, ZStringElement* piece, int format,
                                      int columnOffset, int firstRow, int row, int firstColumn,
                                      ZPanelControlElement* anchor)
{
    // Pastes one piece into one control on screen. For CF_TEXT the piece is the text itself and
    // any control can take it. For other formats it is the id of the source cell in decimal, and
    // the look, content and ruled lines are copied from that cell. Nothing is written to the
    // history here.
    if (!target) return;
    const char* text = piece && piece->GetStr() ? piece->GetStr() : "";
    if (format == CF_TEXT) {
        target->SetCaption(text);
        return;
    }
    auto* to = dynamic_cast<ZPanelTableEditElement*>(target);
    // The cast would also accept a derived class; the comparison of the class name narrows it to
    // exactly this one.
    if (!to || std::strcmp(target->GetMyClassName(), "ZPanelTableEditElement") != 0) return;
    // The piece gives an id and not a cell, so the source is looked up now. When no cell is found
    // for the id, the target stays unchanged.
    auto* from = dynamic_cast<ZPanelTableEditElement*>(GetZPanelTableEditElementId(std::atoi(text)));
    if (!from) return;
    const bool cut = GetTableArea() && GetTableArea()->IsCutMode();
    Fontable* tf = to->GetFontable();
    Fontable* sf = from->GetFontable();
    to->GetBackGroundC()->SetDefCr(from->GetBackGroundC()->GetDefCr());
    tf->GetFontC()->SetDefCr(sf->GetFontC()->GetDefCr());
    tf->SetFontWeight(sf->GetFontWeight());
    tf->SetVIchi(sf->GetVIchi());
    tf->SetHIchi(sf->GetHIchi());
    tf->SetFormat(static_cast<UINT>(sf->GetHIchi() | sf->GetVIchi() | 0x8020));
    const std::string caption = from->PeekCaption();
    // The first character decides, not the source's formula flag. The caption and the flag of the
    // target are set together, so that they cannot disagree.
    if (!caption.empty() && caption[0] == '=') {
        // The formula moved by the distance, so it keeps pointing at the same neighbours.
        const std::string moved =
            sheet::ShiftForCopy(caption, ColumnOf(to) - ColumnOf(from), RowOf(to) - RowOf(from));
        to->SetCaption(moved.c_str());
        to->IsSuusikiBl(1);
    } else {
        to->SetCaption(caption.c_str());
        to->IsSuusikiBl(0);
    }
    to->SetYenBl(from->GetYenBl());
    to->SetKanmaBl(from->GetKanmaBl());
    // Held within -1 to 8, the same range ApplyCell uses.
    to->SetKanmaIchi(std::clamp(from->GetKanmaIchi(), -1, 8));
    to->SetHidukeKeisiki(from->GetHidukeKeisiki());
    to->IsComoboAddBl(from->IsComoboAddBl());
    to->SetComboSyurui(from->GetComboSyurui());
    // The values are the side numbers that LineOf and SetLine switch on, so their order must not
    // change.
    enum { kLeft, kTop, kRight, kBottom };
    SetLine(to, kRight, LineOf(from, kRight));
    // The line between a cell and its left neighbour is that neighbour's right line.
    const bool firstInLine = anchor ? to->GetLeft() == anchor->GetLeft() : columnOffset == 0;
    // Needed for the first column of the paste alone: in a paste three columns wide, the second
    // and third cells have a left neighbour that was pasted too and brought its own right line.
    // When cutting, the line is also wiped at the source's neighbour, since it belonged to the
    // cell that moves away.
    if (firstInLine && to->GetLeftElm() && from->GetLeftElm()) {
        SetLine(to->GetLeftElm(), kRight, LineOf(from->GetLeftElm(), kRight));
        if (cut) SetLine(from->GetLeftElm(), kRight, Line{});
    }
    SetLine(to, kBottom, LineOf(from, kBottom));
    // The line above a cell is its upper neighbour's bottom line.
    ZPanelTableEditElement* upper = nullptr;
    // Stays null for cells below the first row of the paste, which skips the copy further down.
    // With an anchor the first row is known by its position on screen and the neighbour by its
    // link; without one, both come from the row and column numbers.
    if (anchor) {
        if (to->GetTop() == anchor->GetTop()) upper = to->GetTopElm();
    } else if (firstRow == row) {
        upper = dynamic_cast<ZPanelTableEditElement*>(
            to->GetZPanelTableEditElementRowColumn(row - 1, firstColumn + columnOffset));
    }
    if (from->GetTopElm() && upper) {
        // The upper neighbour of the target takes the line from the upper neighbour of the source.
        // When cutting, the source's side is wiped afterwards, because it has to be read first.
        SetLine(upper, kBottom, LineOf(from->GetTopElm(), kBottom));
        if (cut) SetLine(from->GetTopElm(), kBottom, Line{});
    }
    // Called after the caption and formula flag are set, so the area sees the target's new
    // content.
    if (ZTableCPXArea* area = GetTableArea()) area->PrepareSuusikiList(to);
    // A cell without a left neighbour has nobody to hold its left line and keeps it itself. It
    // takes the right line of the source's neighbour or, when the source has none either, the
    // source's own left line. The top line below follows the same rule.
    if (!to->GetLeftElm())
        SetLine(to, kLeft, from->GetLeftElm() ? LineOf(from->GetLeftElm(), kRight) : LineOf(from, kLeft));
    if (!to->GetTopElm())
        SetLine(to, kTop, from->GetTopElm() ? LineOf(from->GetTopElm(), kBottom) : LineOf(from, kTop));
    // Comes last because everything above still reads from the source, its look and its lines
    // included.
    if (cut) {
        // The source is emptied in place: its neighbours and its place in the grid stay.
        BlankCell(from);
    }
}
