/*
 * Shows a row of sheet tabs with scroll arrows and a plus button, and keeps it in step with an
 * SQLite file. The table sheetdata holds a row per sheet; koumokutable holds the ids of the first
 * shown and the selected tab. Construction creates the file with one default sheet, and window
 * creation reads it back into tabs. Later commands change the tab list, lay it out again, write
 * the change to the file and, where the parent window is concerned, notify it. tabIdCount links
 * both sides: it must not fall below an id in use.
 */
#include "ZTabBottomCanpusPanel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "SQLList.h"
#include "SheetStore.h"
#include "ZSqlStatement.h"
#include "ZApliElement.h"
#include "ZCanpusPanelXArea.h"
#include "ZModalHook.h"
#include "ZPanelButtonElement.h"
#include "ZPanelElementList.h"
#include "ZPanelLineElement.h"
#include "ZPanelTabBElement.h"
#include "ZSjisText.h"
#include "ZSqlElement.h"
#include "canvas/CanvasRefs.h"
#include "core/ControlWindow.h"
#include "controls/ColourSteps.h"
#include "net/SqlGuard.h"

namespace {
char* Empty() { return const_cast<char*>(""); }

// `id` records insertion order, and SetSheetDataSQLList sorts by it, so tabs return in the order
// they were written. `sheet_id` is the tab's own number and carries no unique constraint.
const char kCreateSheetData[] =
    "CREATE TABLE IF NOT EXISTS 'sheetdata' (id INTEGER PRIMARY KEY AUTOINCREMENT,sheet_id INTEGER,sheet_name "
    "TEXT,sheet_fcolor TEXT,sheet_color TEXT,sonota1 TEXT,sonota2 TEXT,sonota3 TEXT,sonota4 TEXT,sonota5 TEXT,sonota6 "
    "TEXT,sonota7 TEXT,sonota8 TEXT)";
const char kCreateKoumoku[] = "CREATE TABLE IF NOT EXISTS 'koumokutable' (koumoku TEXT PRIMARY KEY,value TEXT,sonota1 TEXT)";
// The four columns stand in the order in which SheetRow creates its elements and InsertTabs binds
// parameters 1 to 4; a change to one needs the same change in the others.
const char kInsertSheet[] = "INSERT INTO 'sheetdata' (sheet_id,sheet_name,sheet_fcolor,sheet_color) values (?,?,?,?);";
const char kInsertSetting[] = "INSERT INTO 'koumokutable' (koumoku,value) values (?,?);";
// koumoku is the primary key, so REPLACE overwrites the row of that key: however often a setting
// is saved, it keeps a single row.
const char kReplaceSetting[] = "REPLACE INTO 'koumokutable' (koumoku,value) values (?,?);";

// Does nothing without an open database. The result code is kept in the element and not reported,
// so a caller that cares has to look there.
void Exec(ZSqlElement* db, const char* text)
{
    if (db && *db->GetDb()) db->SetSqlRet(SQL_exec(*db->GetDb(), text, nullptr, nullptr, nullptr));
}

// Needs an open database. The count starts as "0", so a query that delivers no row also makes the
// table count as empty. The table name goes into the statement as it is and must therefore be a
// fixed name from this code.
bool Empty(ZSqlElement* db, const char* table)
{
    char count[ZSQL_COUNT_BUFFER] = "0";
    char text[128];
    std::snprintf(text, sizeof text, "SELECT count(*) FROM %s;", table);
    SQL_exec(*db->GetDb(), text, SetRowCountCallback, count, nullptr);
    return std::atoi(count) == 0;
}

void AddText(SQLListRow* row, const char* name, const char* value) { row->CreateElm(name, SQL_TYPE_TEXT)->SetText(value); }
void AddInt(SQLListRow* row, const char* name, long long value) { row->CreateElm(name, SQL_TYPE_INTEGER)->SetValue(value); }

std::string ColourText(COLORREF c) { return colour::RGBText(c); }

// Builds the row from the tab's present state. The colours are stored as text, in the form
// RecyncSheetFileSheet later passes to ParseRGBs.
void SheetRow(SQLList* list, ZPanelTabBElement* tab)
{
    SQLListRow* row = list->CreateElm();
    AddInt(row, "sheet_id", tab->GetId());
    AddText(row, "sheet_name", tab->PeekCaption());
    AddText(row, "sheet_fcolor", ColourText(tab->GetFontable()->GetFontC()->GetDefCr()).c_str());
    AddText(row, "sheet_color", ColourText(tab->GetBackGroundC()->GetDefCr()).c_str());
}

// Gives null both for a null element and for one that is not a tab, so callers can test the result
// once.
ZPanelTabBElement* TabOf(ZPanelControlElement* e) { return dynamic_cast<ZPanelTabBElement*>(e); }
}  // namespace

// ---- the tab database ------------------------------------------------------------------

void PrepareInitCreateTabSheetDataDb(ZSqlElement* db, int drop)
{
    // A nonzero `drop` discards the stored sheets. With 0 an existing table survives, because the
    // CREATE statement has IF NOT EXISTS.
    if (drop) Exec(db, "DROP TABLE IF EXISTS 'sheetdata';");
    Exec(db, kCreateSheetData);
}

void PrepareInitCreateTabKoumokuTableDb(ZSqlElement* db, int drop)
{
    if (drop) Exec(db, "DROP TABLE IF EXISTS 'koumokutable';");
    Exec(db, kCreateKoumoku);
}

// Creates both tables and fills whichever is empty, judging them separately: a file with sheets
// but no settings keeps its sheets and gains the default settings. With a nonzero `drop` both
// start over from the defaults.
void PrepareInitCreateTabDb(ZSqlElement* db, int drop)
{
    if (!db || !*db->GetDb()) return;
    db->InitSqlList();
    PrepareInitCreateTabSheetDataDb(db, drop);
    // A database that holds sheets keeps them: the default sheet goes only into an empty one.
    if (Empty(db, "sheetdata")) {
        SQLList sheets;
        SQLListRow* row = sheets.CreateElm();
        AddInt(row, "sheet_id", 1);
        AddText(row, "sheet_name", "Sheet1");
        AddText(row, "sheet_fcolor", "0,0,0");
        AddText(row, "sheet_color", "238,238,238");
        ExecSqlElm2(*db->GetDb(), kInsertSheet, &sheets);
    }
    PrepareInitCreateTabKoumokuTableDb(db, drop);
    if (Empty(db, "koumokutable")) {
        SQLList settings;
        // Both settings start at "1", the sheet_id of the default sheet above, so the strip finds
        // a first shown and a selected tab when it reads the file back.
        for (const char* key : {"movetabid", "selecttabid"}) {
            SQLListRow* row = settings.CreateElm();
            AddText(row, "koumoku", key);
            AddText(row, "value", "1");
        }
        ExecSqlElm2(*db->GetDb(), kInsertSetting, &settings);
    }
}

// Collects the tabs in list order and passes over elements that are not tabs. Without tabs no
// statement runs.
void InitInsertTabSheetDataDb(ZTabBottomCanpusPanel* strip)
{
    if (!strip) return;
    SQLList rows;
    for (ZPanelControlElement* e : canvas::Refs(strip->GetTabArea()->GetTabList()))
        if (ZPanelTabBElement* tab = TabOf(e)) SheetRow(&rows, tab);
    if (rows.GetCount() > 0)
        ExecSqlElm2(*strip->GetSqlElm()->GetDb(),
                    "REPLACE INTO 'sheetdata' (sheet_id,sheet_name,sheet_fcolor,sheet_color) values (?,?,?,?);", &rows);
}

namespace {
int Run(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Prepares the statement once and runs it per tab. The first failing code is returned at once,
// which lets RewriteTabSheetDataDb roll the whole rewrite back.
int InsertTabs(sqlite3* db, ZTabBottomCanpusPanel* strip)
{
    ZSqlStatement st(db, kInsertSheet);
    if (!st) return st.PrepareResult();
    for (ZPanelControlElement* e : canvas::Refs(strip->GetTabArea()->GetTabList())) {
        ZPanelTabBElement* tab = TabOf(e);
        if (!tab) continue;
        const std::string name = sheetstore::ToUtf8(tab->PeekCaption());
        const std::string fore = ColourText(tab->GetFontable()->GetFontC()->GetDefCr());
        const std::string back = ColourText(tab->GetBackGroundC()->GetDefCr());
        sqlite3_bind_int(st.get(), 1, tab->GetId());
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not depend on the
        // lifetime of these local strings.
        sqlite3_bind_text(st.get(), 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st.get(), 3, fore.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st.get(), 4, back.c_str(), -1, SQLITE_TRANSIENT);
        const int rc = sqlite3_step(st.get());
        if (rc != SQLITE_DONE) return rc;
        // A stepped statement must be reset before it accepts new bindings; without this the next
        // tab's binds would fail.
        sqlite3_reset(st.get());
    }
    return SQLITE_OK;
}
}  // namespace

// Replaces the whole sheetdata table with the strip's current tabs in one transaction. SQLite also
// rolls back DROP and CREATE, so after a failure at any step the old rows are still there. Returns
// false without a message when there is no open database, and with a message box when a statement
// fails.
bool RewriteTabSheetDataDb(ZTabBottomCanpusPanel* strip)
{
    sqlite3* db = strip && strip->GetSqlElm() ? *strip->GetSqlElm()->GetDb() : nullptr;
    if (!db) return false;
    // IMMEDIATE takes the write lock now, so a file locked by another connection fails here,
    // before anything is dropped.
    int rc = Run(db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) {
        rc = Run(db, "DROP TABLE IF EXISTS 'sheetdata';");
        if (rc == SQLITE_OK) rc = Run(db, kCreateSheetData);
        if (rc == SQLITE_OK) rc = InsertTabs(db, strip);
        if (rc == SQLITE_OK) rc = Run(db, "COMMIT");
        // Some errors make SQLite end the transaction by itself, and a ROLLBACK would then be an
        // error of its own. A zero from sqlite3_get_autocommit means the transaction is still
        // open. The result of the rollback is not stored, so the message shows the original code.
        if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) Run(db, "ROLLBACK");
    }
    if (rc == SQLITE_OK) return true;
    char title[64];
    std::snprintf(title, sizeof title, "dberror=%d", rc);
    ZMessageBoxA(nullptr, getSqliteErrorMessage(rc), title, MB_OK | MB_ICONERROR);
    return false;
}

namespace {
// A tab database holds the sheets a user made with the plus button: more than this many
// rows are not read.
constexpr int kMostSheets = 1000;

// Context for CappedRowCallback: the list being filled and the number of rows it may still take.
struct Capped {
    SQLList* list;
    int left;
};

int CappedRowCallback(void* context, int columns, char** values, char** names)
{
    auto* capped = static_cast<Capped*>(context);
    // The test comes before the decrement: with `left` at 1000, rows 1 to 1000 are stored and row
    // 1001 returns 1, which ends the query. The rows already stored stay in the list.
    if (capped->left-- <= 0) return 1;
    return SetSqlSQListCallback(capped->list, columns, values, names);
}

// Reads `text` into the list, when `table` is an ordinary table of the file. False when
// the file named it as something else or the read was cut short.
bool ReadRows(sqlite3* db, const char* table, const char* text, SQLList* list, const sqlguard::Guard& guard)
{
    // Anything but an ordinary table is not read. The schema lookup then separates two cases: a
    // name that exists as something else gives false, while an absent name gives true, since a
    // missing table simply means no rows. NOCASE matches the way SQLite compares table names.
    if (!sqlguard::IsPlainTable(db, "main", table)) {
        ZSqlStatement named(db, "SELECT 1 FROM sqlite_schema WHERE name = ? COLLATE NOCASE;");
        if (named) sqlite3_bind_text(named.get(), 1, table, -1, SQLITE_STATIC);
        return !(named && sqlite3_step(named.get()) == SQLITE_ROW);
    }
    // The allowance is per call, so the two tables do not share it. Reaching it is not a failure:
    // the result below depends on the guard's TimedOut alone.
    Capped capped{list, kMostSheets};
    SQL_exec(db, text, CappedRowCallback, &capped, nullptr);
    return !guard.TimedOut();
}
}  // namespace

// Reads a tab database into the caller's lists through a connection of its own, opened read-only.
// Either list may be null and is then skipped. A null path or a failed open returns silently with
// the lists untouched.
void SetSheetDataSQLList(const char* path, SQLList* sheets, SQLList* settings)
{
    ZSqlElement db;
    if (!path || SQL_Open(path, db.GetDb(), SQLITE_OPEN_READONLY) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and that handle still has to
        // be closed.
        if (*db.GetDb()) SQL_Close(&db);
        return;
    }
    bool whole = true;
    {
        // The file may have been put there by anyone: its schema runs nothing here.
        sqlguard::Guard guard(*db.GetDb());
        SQLList* list = db.GetSqlList();
        list->InitSqlList();
        list->GetColumnList()->CreateElm("id", SQL_TYPE_INTEGER);
        list->GetColumnList()->CreateElm("sheet_id", SQL_TYPE_INTEGER);
        list->GetColumnList()->CreateElm("sheet_name", SQL_TYPE_TEXT);
        list->GetColumnList()->CreateElm("sheet_fcolor", SQL_TYPE_TEXT);
        list->GetColumnList()->CreateElm("sheet_color", SQL_TYPE_TEXT);
        // ReadRows stands left of && so that it runs whatever `whole` holds; the same form below
        // lets the settings be read after the sheets failed, without losing that failure.
        whole = ReadRows(*db.GetDb(), "sheetdata", "SELECT * FROM sheetdata order by id;", list, guard) && whole;
        // The copy has to be made before `list` is cleared for the second table. With no rows the
        // caller's list is left as it was.
        if (list->GetCount() > 0 && sheets) CopySqlList(list, sheets);
        list->InitSqlList();
        list->GetColumnList()->CreateElm("koumoku", SQL_TYPE_TEXT);
        list->GetColumnList()->CreateElm("value", SQL_TYPE_TEXT);
        whole = ReadRows(*db.GetDb(), "koumokutable", "SELECT * FROM koumokutable;", list, guard) && whole;
        if (list->GetCount() > 0 && settings) CopySqlList(list, settings);
    }
    // The inner block has ended by now, so the guard, which was built on this handle, is destroyed
    // before the handle is closed.
    SQL_Close(&db);
    if (!whole) {
        char text[512];
        std::snprintf(text, sizeof text, "シートの一覧を読み込めませんでした。（%s）", path);
        ZMessageBoxA(nullptr, text, "", MB_OK | MB_ICONWARNING);
    }
}

// ---- the strip ---------------------------------------------------------------------------

ZTabBottomCanpusPanel::ZTabBottomCanpusPanel(char* caption, int left, int top, int width, int height,
                                             ZApliElement* application)
    : ZCanpusPanelX(caption, left, top, width, height, application), apli(application), sql(std::make_unique<ZSqlElement>())
{
    // The tab area must exist before the lines below: CreateButtonControl adds its buttons to a
    // list of GetTabArea(), which gives null for an area of another type.
    CreateZTabCPXArea();
    const COLORREF panel = apli ? apli->GetPanelCr() : 0xF4F4F4;
    GetCanpusPanelArea()->GetBackGroundC()->SetDefCr(panel);
    GetCanpusPanelArea()->GetPenC()->SetDefCr(panel);
    CreateButtonControl();
    std::string sheet = std::string(apli ? apli->GetTempFolder() : "") + "\\sheet";
    SetSheetDataFolderPath(sheet.c_str());
    const DWORD a = GetFileAttributesA(folder);
    // CreateDirectoryA makes the last level only, so the application's temp folder has to exist
    // already.
    if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY)) CreateDirectoryA(folder, nullptr);
    sjis::Copy(dbPath, sizeof dbPath, (sheet + "\\sheetdata.dbsd").c_str());
    // dbPath must be set first, because OpenDb takes the path from it. No tabs are made here; they
    // appear when OnCreate reads the tables.
    OpenDb();
    // The strip's own database starts from one sheet at every construction.
    PrepareInitCreateTabDb(sql.get(), 1);
}

ZTabBottomCanpusPanel::~ZTabBottomCanpusPanel()
{
    if (*sql->GetDb()) SQL_Close(sql.get());
}

ZTabCPXArea* ZTabBottomCanpusPanel::GetTabArea() const { return dynamic_cast<ZTabCPXArea*>(GetCanpusPanelArea()); }

void ZTabBottomCanpusPanel::SetSheetDataFolderPath(const char* path) { sjis::Copy(folder, sizeof folder, path ? path : ""); }

// Closes the current handle first, so it can be called again to reopen the same file or to follow
// a changed dbPath. A missing file is created, and the result code is kept in `sql`.
void ZTabBottomCanpusPanel::OpenDb()
{
    if (*sql->GetDb()) SQL_Close(sql.get());
    sql->SetSqlRet(SQL_Open(dbPath, sql->GetDb(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    // The strip's statements are its own, but the file may have been replaced.
    sqlguard::Harden(*sql->GetDb());
}

// Path and connection change together. The tabs on screen stay as they are until
// RecyncSheetFileSheet reads the new file.
void ZTabBottomCanpusPanel::SetSheetDataDbPath(const char* path)
{
    sjis::Copy(dbPath, sizeof dbPath, path ? path : "");
    OpenDb();
}

// The form without an argument drops both tables: the sheets stored in the file give way to the
// default sheet. Pass 0 to the other form to keep them.
void ZTabBottomCanpusPanel::PrepareCreateTableDb() { PrepareCreateTableDb(1); }

void ZTabBottomCanpusPanel::PrepareCreateTableDb(int drop)
{
    OpenDb();
    if (*sql->GetDb()) PrepareInitCreateTabDb(sql.get(), drop);
}

void ZTabBottomCanpusPanel::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZTabBottomCanpusPanel", WS_CHILD | WS_VISIBLE, parent, id));
}

ZPanelTabBElement* ZTabBottomCanpusPanel::CreateZPanelTabBElement(char* caption, int left, int top, int width,
                                                                  int height)
{
    ZPanelTabBElement* tab = ZCanpusPanelX::CreateZPanelTabBElement(caption, left, top, width, height);
    // After a reset of the counter the first tab gets 1. When a tab is rebuilt from the file,
    // RecyncSheetFileSheet replaces this number with the stored one.
    tab->SetId(++tabIdCount);
    // The tab remembers its list entry, from which AddSheet and ScrollToShow step to its
    // neighbours.
    tab->SetTabWrapElm(GetTabArea()->GetTabList()->AddZPanelControlWrapElement(tab));
    return tab;
}

ZPanelLeftRightButtonElement* ZTabBottomCanpusPanel::CreateZPanelLeftRightButtonElement(char* caption, int left, int top,
                                                                                       int width, int height)
{
    ZPanelLeftRightButtonElement* b = ZCanpusPanelX::CreateZPanelLeftRightButtonElement(caption, left, top, width, height);
    // Buttons go into a list of their own, so loops over the tab list and its count are not
    // disturbed by them.
    GetTabArea()->GetBtList()->AddZPanelControlWrapElement(b);
    return b;
}

ZPanelPlusButtonElement* ZTabBottomCanpusPanel::CreateZPanelPlusButtonElement(char* caption, int left, int top,
                                                                            int width, int height)
{
    ZPanelPlusButtonElement* b = ZCanpusPanelX::CreateZPanelPlusButtonElement(caption, left, top, width, height);
    GetTabArea()->GetBtList()->AddZPanelControlWrapElement(b);
    return b;
}

// The index given to SetIchi is the one OnCommand passes on to Scroll: 0 goes to the first tab, 1
// one back, 2 one forward, 3 to the last. The order of this array therefore decides what each
// arrow does. Sizes are zero until OnSize places the buttons.
void ZTabBottomCanpusPanel::CreateButtonControl()
{
    ZPanelLeftRightButtonElement** arrows[4] = {&leftStop, &leftBt, &rightBt, &rightStop};
    for (int i = 0; i < 4; ++i) {
        *arrows[i] = CreateZPanelLeftRightButtonElement(Empty(), 0, 0, 0, 0);
        (*arrows[i])->SetIchi(i);
    }
    plus = CreateZPanelPlusButtonElement(Empty(), 0, 0, 0, 0);
    line = CreateZPanelLineElement(Empty(), 0, 0, 0, 0);
    line->SetVertical(1);
    line->SetPenStyle(0);
    line->SetPenWidth(1);
    line->SetMyPenCr(apli ? apli->GetPanelCr() : 0xF4F4F4);
}

void ZTabBottomCanpusPanel::ShowButtons()
{
    HWND area = GetCanpusPanelArea()->GetHWND();
    int id = 0;
    for (ZPanelLeftRightButtonElement* b : {leftStop, leftBt, rightBt, rightStop}) b->Show(area, id++);
    plus->Show(area, 1);
    line->Show(area, 1);
}

LRESULT ZTabBottomCanpusPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCreate(hwnd, wParam, lParam);
    // This follows the base class's handling because the tabs are shown as children of the area's
    // window.
    RecyncSheetFileSheet();
    ShowButtons();
    return 0;
}

// Starts the numbering over and puts new buttons in place of the old pointers. Before the area has
// a window they are only created, and OnCreate shows them later.
void ZTabBottomCanpusPanel::InitControl()
{
    ZCanpusPanelX::InitControl();
    tabIdCount = 0;
    CreateButtonControl();
    if (GetCanpusPanelArea()->GetHWND()) ShowButtons();
}

ZPanelTabBElement* ZTabBottomCanpusPanel::TabOfId(int id) const
{
    for (ZPanelControlElement* e : canvas::Refs(GetTabArea()->GetTabList()))
        if (ZPanelTabBElement* tab = TabOf(e); tab && tab->GetId() == id) return tab;
    return nullptr;
}

void ZTabBottomCanpusPanel::RecyncSheetFileSheet(const char* path)
{
    SetSheetDataDbPath(path);
    RecyncSheetFileSheet();
}

// Adds a tab for each stored sheet and then restores the first shown and the selected one. It
// removes nothing, so tabs already in the strip stay in front of the new ones.
void ZTabBottomCanpusPanel::RecyncSheetFileSheet()
{
    SQLList sheets, settings;
    SetSheetDataSQLList(dbPath, &sheets, &settings);
    HWND area = GetCanpusPanelArea()->GetHWND();
    // Creating a tab also advances tabIdCount, so the maximum is tracked apart from it. From an
    // empty strip, stored ids 2, 7 and 3 leave the counter at 3 but `highest` at 7, and the next
    // new sheet gets 8.
    int highest = tabIdCount;
    for (ZListXElement* r = sheets.GetFirstElement(); r; r = r->GetNextElement()) {
        auto* row = static_cast<SQLListRow*>(r);
        SQLListElement* id = row->GetKeyElement("sheet_id");
        SQLListElement* name = row->GetKeyElement("sheet_name");
        SQLListElement* fcolor = row->GetKeyElement("sheet_fcolor");
        SQLListElement* bcolor = row->GetKeyElement("sheet_color");
        if (!id) continue;  // a row the strip did not write: no sheet to show
        ZPanelTabBElement* tab = CreateZPanelTabBElement(Empty(), 0, 0, 0, 0);
        tab->SetId(static_cast<int>(id->GetValue()));
        highest = std::max(highest, tab->GetId());
        // A missing column leaves the tab's own default in place instead of rejecting the row.
        if (name) tab->SetCaption(name->GetText());
        if (fcolor) tab->GetFontable()->GetFontC()->SetDefCr(colour::ToColour(colour::ParseRGBs(fcolor->GetText())));
        if (bcolor) tab->GetBackGroundC()->SetDefCr(colour::ToColour(colour::ParseRGBs(bcolor->GetText())));
        if (area) tab->Show(area, 1);
    }
    // New tabs continue after the highest id, so no two sheets share one.
    tabIdCount = highest;
    ZTabCPXArea* tabs = GetTabArea();
    for (ZListXElement* r = settings.GetFirstElement(); r; r = r->GetNextElement()) {
        auto* row = static_cast<SQLListRow*>(r);
        SQLListElement* key = row->GetKeyElement("koumoku");
        SQLListElement* value = row->GetKeyElement("value");
        if (!key || !value) continue;
        // The settings hold sheet ids, so they can be resolved only after the tabs exist. A
        // setting that names no present sheet is skipped.
        ZPanelTabBElement* tab = TabOfId(std::atoi(value->GetText()));
        if (!tab) continue;
        const std::string k = key->GetText();
        if (k == "movetabid") tabs->SetMoveTab(tab);
        else if (k == "selecttabid") tabs->SetSelectTab(tab);
    }
    Relayout();
}

// Runs the layout directly, without a real size change. Before the panel has a window it does
// nothing.
void ZTabBottomCanpusPanel::Relayout()
{
    if (GetHWND()) OnSize(GetHWND(), 0, 0);
}

LRESULT ZTabBottomCanpusPanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    AdjustControl();
    RECT c{};
    GetClientRect(hwnd, &c);
    // Arrows of 23, the plus button of 25 and the line come first. From a left edge of 0 the plus
    // button sits at 92, the line at 119 and the tabs start at 122.
    int x = c.left;
    for (ZPanelLeftRightButtonElement* b : {leftStop, leftBt, rightBt, rightStop}) {
        b->Move(x, c.top, 23, 25, 0);
        x += 23;
    }
    plus->Move(x, c.top, 25, 25, 0);
    line->Move(plus->GetLeft() + plus->GetWidth() + 2, c.top, 1, 25, 0);
    x = line->GetLeft() + line->GetWidth() + 2;
    ZTabCPXArea* area = GetTabArea();
    bool shown = false;
    // Tabs in front of the move tab get height 0 and do not advance x, which is how scrolling
    // hides them. With three tabs of width 60 and the second as move tab, the first is hidden at
    // 122, the second shows at 122 and the third at 182. If no move tab is set, every tab stays
    // hidden.
    for (ZPanelControlElement* e : canvas::Refs(area->GetTabList())) {
        if (e == area->GetMoveTab()) shown = true;
        e->Move(x, c.top, e->GetWidth(), shown ? 23 : 0, 0);
        if (shown) x += e->GetWidth();
    }
    area->Draw();
    if (area->GetHWND()) InvalidateRect(area->GetHWND(), nullptr, FALSE);
    return 0;
}

// Saves the ids of the first shown and the selected tab, both or neither: if one of them is
// missing, the stored pair stays as it was.
void ZTabBottomCanpusPanel::UpdateKoumokuTabDb()
{
    ZTabCPXArea* area = GetTabArea();
    ZPanelTabBElement* first = TabOf(area->GetMoveTab());
    ZPanelTabBElement* selected = TabOf(area->GetSelectTab());
    if (!first || !selected || !*sql->GetDb()) return;
    SQLList rows;
    for (const auto& [key, tab] : {std::pair{"movetabid", first}, std::pair{"selecttabid", selected}}) {
        SQLListRow* row = rows.CreateElm();
        AddText(row, "koumoku", key);
        AddText(row, "value", std::to_string(tab->GetId()).c_str());
    }
    ExecSqlElm2(*sql->GetDb(), kReplaceSetting, &rows);
}

// Moves the first shown tab forward when `last` runs past the right border, walking back from
// `from` to find the new first one. Returns true only if it changed the strip. It measures present
// positions, so the layout must be up to date.
bool ZTabBottomCanpusPanel::ScrollToShow(ZPanelTabBElement* last, ZPanelTabBElement* from)
{
    RECT c{};
    if (GetHWND()) GetClientRect(GetHWND(), &c);
    if (!last || last->GetLeft() + last->GetWidth() <= c.right) return false;
    // `edge` is the line's right side plus the overflow; a tab left of it has to go. With the line
    // ending at 120, a client width of 500 and tabs of 100 at 122, 222, 322 and 422, the last ends
    // at 522 and edge is 142. The walk stops at the tab at 122, so the one at 222 becomes first
    // and the last then ends at 422.
    const int edge = line->GetLeft() + line->GetWidth() + last->GetLeft() + last->GetWidth() + c.left - c.right;
    ZPanelControlWrapElement* w = from ? static_cast<ZPanelControlWrapElement*>(from->GetTabWrapElm()) : nullptr;
    for (; w; w = static_cast<ZPanelControlWrapElement*>(w->GetPrevElement())) {
        ZPanelControlElement* tab = w->GetZPanelControlElement();
        // The dummy element marks the list's head and is not a tab, so the walk ends there.
        if (!tab || w == GetTabArea()->GetTabList()->GetDummyElement()) break;
        if (tab->GetLeft() < edge) {
            auto* next = static_cast<ZPanelControlWrapElement*>(w->GetNextElement());
            // If `from` is the last entry and already lies left of the edge, no tab follows it and
            // the strip stays as it is.
            if (!next) return false;
            GetTabArea()->SetMoveTab(next->GetZPanelControlElement());
            Relayout();
            return true;
        }
    }
    return false;
}

void ZTabBottomCanpusPanel::Scroll(int button)
{
    ZTabCPXArea* area = GetTabArea();
    ZPanelControlWrapList* tabs = area->GetTabList();
    // The cases below use the first and last entries without a check, so an empty list must leave
    // here.
    if (tabs->GetCount() == 0) return;
    ZPanelControlElement* first = area->GetMoveTab();
    ZPanelControlWrapElement* at = first ? tabs->GetControlWrapElement(first) : nullptr;
    ZPanelControlElement* target = nullptr;
    switch (button) {
    case 0: target = static_cast<ZPanelControlWrapElement*>(tabs->GetFirstElement())->GetZPanelControlElement(); break;
    case 1:
        // The dummy in front of the first entry does not count as a previous tab.
        if (at && at->GetPrevElement() && at->GetPrevElement() != tabs->GetDummyElement())
            target = static_cast<ZPanelControlWrapElement*>(at->GetPrevElement())->GetZPanelControlElement();
        break;
    case 2:
        if (at && at->GetNextElement())
            target = static_cast<ZPanelControlWrapElement*>(at->GetNextElement())->GetZPanelControlElement();
        break;
    default: {
        auto* last = TabOf(static_cast<ZPanelControlWrapElement*>(tabs->GetLastElement())->GetZPanelControlElement());
        // ScrollToShow picks the move tab and lays out by itself, so this case does not go through
        // the common ending below.
        ScrollToShow(last, last);
        area->Draw();
        UpdateKoumokuTabDb();
        return;
    }
    }
    // At either end there is no tab to move to, and neither the layout nor the file is touched.
    if (!target) return;
    area->SetMoveTab(target);
    Relayout();
    UpdateKoumokuTabDb();
}

// Order matters: the tab needs a move tab before the layout can show it, and its position from
// Relayout before ScrollToShow can measure it.
void ZTabBottomCanpusPanel::AddSheet()
{
    ZTabCPXArea* area = GetTabArea();
    ZPanelTabBElement* tab = CreateZPanelTabBElement(Empty(), 0, 0, 0, 0);
    if (area->GetHWND()) tab->Show(area->GetHWND(), 1);
    if (!area->GetMoveTab()) area->SetMoveTab(tab);
    Relayout();
    auto* before = static_cast<ZPanelControlWrapElement*>(static_cast<ZPanelControlWrapElement*>(tab->GetTabWrapElm())->GetPrevElement());
    // The search starts at the tab before the new one, so a following entry always exists; a new
    // tab too wide for the strip can still become the first shown.
    ZPanelTabBElement* from = before && before != area->GetTabList()->GetDummyElement() ? TabOf(before->GetZPanelControlElement()) : nullptr;
    ScrollToShow(tab, from);
    if (area->GetHWND()) InvalidateRect(area->GetHWND(), nullptr, FALSE);
    SQLList rows;
    SheetRow(&rows, tab);
    ExecSqlElm2(*sql->GetDb(), kInsertSheet, &rows);
    // The row is in the file before the parent hears of the sheet. The pointer is converted to
    // ZPanelControlElement* first, the type OnCommand uses when it casts an LPARAM back.
    if (GetHWND() && GetParent(GetHWND()))
        SendMessageA(GetParent(GetHWND()), WM_COMMAND, ZTABSTRIP_SHEET_ADDED, reinterpret_cast<LPARAM>(static_cast<ZPanelControlElement*>(tab)));
    // SendMessage returns after the parent has handled the message, so a selection the parent
    // makes there is included in what is saved.
    UpdateKoumokuTabDb();
}

// Deletes the tab under the mouse after a confirmation that defaults to No. The last remaining
// sheet cannot be deleted.
void ZTabBottomCanpusPanel::DeleteSheet(WPARAM wParam, LPARAM lParam)
{
    ZTabCPXArea* area = GetTabArea();
    ZPanelTabBElement* p = TabOf(area->GetMouseOnElement());
    ZPanelControlWrapList* tabs = area->GetTabList();
    if (!p || tabs->GetCount() < 2) return;
    char question[512];
    std::snprintf(question, sizeof question, "%sのデータを削除します。よろしいですか？", p->PeekCaption());
    if (ZMessageBoxA(GetHWND(), question, "", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) return;
    ZPanelControlWrapElement* own = tabs->GetControlWrapElement(p);
    auto* prev = static_cast<ZPanelControlWrapElement*>(own->GetPrevElement());
    auto* next = static_cast<ZPanelControlWrapElement*>(own->GetNextElement());
    // The previous tab is preferred, the next one taken only for the first: of A, B, C, deleting B
    // gives A and deleting A gives B. With at least two tabs a neighbour exists.
    ZPanelControlElement* neighbour = prev && prev != tabs->GetDummyElement() ? prev->GetZPanelControlElement()
                                      : next                                 ? next->GetZPanelControlElement()
                                                                             : nullptr;
    if (area->GetMoveTab() == p) area->SetMoveTab(neighbour);
    // The selected tab, first shown or not, passes to a neighbour: nothing keeps the deleted one.
    if (area->GetSelectTab() == p) area->SetSelectTab(neighbour);
    // The selection, tab and mouse-check lists and the mouse-over element must let go of the tab
    // before the panel's element list deletes it.
    if (ZPanelControlWrapElement* s = area->GetSelectionTabList()->GetControlWrapElement(p))
        area->GetSelectionTabList()->DeleteElm(s);
    tabs->DeleteElm(own);
    if (ZPanelControlWrapElement* hit = area->GetMouseCheckList()->GetControlWrapElement(p))
        area->GetMouseCheckList()->DeleteElm(hit);
    area->InitMouseOnElm();
    // The id is copied now because `p` must not be used after the next line, while the database
    // still needs it.
    const int id = p->GetId();
    GetPanelElmList()->DeleteElm(p);
    Relayout();
    SQLList rows;
    AddInt(rows.CreateElm(), "sheet_id", id);
    ExecSqlElm2(*sql->GetDb(), "DELETE FROM sheetdata WHERE sheet_id = ?;", &rows);
    UpdateKoumokuTabDb();
    // The parent is told last, when both strip and file no longer contain the sheet.
    if (GetHWND() && GetParent(GetHWND())) SendMessageA(GetParent(GetHWND()), WM_COMMAND, wParam, lParam);
}

// The strip's own buttons are recognised by pointer before the command code is looked at, and they
// end there without reaching the parent. The test of `e` keeps a null lParam from matching a
// button member that is still null.
LRESULT ZTabBottomCanpusPanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    auto* e = reinterpret_cast<ZPanelControlElement*>(lParam);
    HWND parent = hwnd ? GetParent(hwnd) : nullptr;
    if (e && e == plus) {
        AddSheet();
        return 0;
    }
    if (e && (e == leftStop || e == leftBt || e == rightBt || e == rightStop)) {
        Scroll(static_cast<ZPanelLeftRightButtonElement*>(e)->GetIchi());
        return 0;
    }
    switch (LOWORD(wParam)) {
    case ZSHEETTAB_DELETE: DeleteSheet(wParam, lParam); break;
    case ZCANPUS_TAB_CLICKED:
    case ZCANPUS_TAB_RIGHT_CLICKED:
        // The state is saved before the click is passed on unchanged, so a parent that reads the
        // file finds the current ids.
        UpdateKoumokuTabDb();
        if (parent) SendMessageA(parent, WM_COMMAND, wParam, lParam);
        break;
    case ZSHEETTAB_RENAME:
    case ZSHEETTAB_MOVE_COPY:
    case ZSHEETTAB_COLOUR:
    case ZSHEETTAB_SEARCH:
        // Here the parent receives this panel as lParam, not the tab as with a click, and the high
        // word of wParam is dropped.
        if (parent) SendMessageA(parent, WM_COMMAND, LOWORD(wParam), reinterpret_cast<LPARAM>(this));
        break;
    default: break;
    }
    return 0;
}
