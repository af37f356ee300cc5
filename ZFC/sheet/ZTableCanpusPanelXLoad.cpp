// The spreadsheet editor and its document: the hooks of the working copy, loading the
// lines in view at the current step, a cell's record, and saving.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "ZApliElement.h"
#include "ZFontInfoListX.h"
#include "ZForeignDb.h"
#include "ZModalHook.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelElementList.h"
#include "ZPanelGazouPngElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelTableEditElement.h"
#include "ZScrollControl2.h"
#include "ZSjisText.h"
#include "ZSqlElement.h"
#include "ZSuusikiRowColList.h"
#include "ZTableCPXArea.h"
#include "ZTableCanpusPanelX.h"
#include "canvas/CanvasRefs.h"
#include "files/WorkingCopyOwner.h"
#include "net/SqlGuard.h"
#include "sheet/SheetFormulas.h"
#include "sheet/SheetStore.h"

namespace {
using sheetstore::CellData;
using sheetstore::Edge;

// Gives null both for a missing element and for a null handle, so one test covers either case. The
// handle is read afresh on each call; do not keep it across SQL_Close or SQL_Open.
sqlite3* Db(ZSqlElement* e) { return e ? *e->GetDb() : nullptr; }

// A sheet that opens empty opens read-only: a save would put the cells typed into it over
// the file's, which the user never saw.
const char kReadOnlyLine[] = "\n読み取り専用で開きます。このシートは保存できません。";
// The reason handed to SetReadOnly before a load starts. It stays in force on every failing path
// of PrepareConnectMemoryDb; a successful load replaces it with an empty reason.
const char kReadOnlySave[] = "シートファイルを読み込めなかったため読み取り専用で開いており、保存できません。";

// Tells why a sheet file opens empty or in part: the editor goes on with what it has.
void TellUnread(HWND owner, const char* base, bool loaded, const sheetstore::LoadNotes& notes,
                const std::string& refused = {})
{
    // The separator goes in from the second name on, so the names A and B give "A、B". The joined
    // text is used by the last branch below.
    std::string names;
    for (const std::string& n : notes.skipped) names += (names.empty() ? "" : "、") + n;
    char text[1024];
    // The order picks one cause. A refusal is tested first because the load then runs without a
    // path and its notes would tell the wrong story. The last branch is reached with a loaded
    // document, which the caller reports when something was skipped.
    if (!refused.empty())
        std::snprintf(text, sizeof text, "%s空のシートで開きます。（%s）", refused.c_str(), base);
    else if (notes.late)
        std::snprintf(text, sizeof text, "シートファイルの読み込みが時間内に終わらないため、空のシートで開きます。（%s）", base);
    else if (notes.corrupt)
        std::snprintf(text, sizeof text, "シートファイルが壊れているため、空のシートで開きます。（%s）", base);
    else if (notes.tooLarge)
        std::snprintf(text, sizeof text, "シートファイルを読み込むと大きくなりすぎるため、空のシートで開きます。（%s）", base);
    else if (notes.tooLong)
        std::snprintf(text, sizeof text, "シートファイルに1MBを超える値があるため、空のシートで開きます。（%s）", base);
    else if (!loaded)
        std::snprintf(text, sizeof text, "シートファイルを読み込めないため、空のシートで開きます。（%s）", base);
    else
        std::snprintf(text, sizeof text, "シートファイルの %s は表ではないため読み込みませんでした。（%s）", names.c_str(), base);
    // The read-only line is appended outside the 1024-byte buffer, so a long path or reason that
    // fills the buffer cannot cut it off.
    std::string told = text;
    if (!loaded) told += kReadOnlyLine;
    ZMessageBoxA(owner, told.c_str(), "", MB_OK | MB_ICONWARNING);
}

// The setters of one side of a cell as member pointers, which lets ApplyCell treat four sides in
// one loop. `dashes` is the overload without a parameter: it gives the cell's own array for
// writing, while EdgeOf uses the overload that takes an index.
struct Side {
    void (ZPanelTableEditElement::*on)(int);
    void (ZPanelTableEditElement::*style)(int);
    void (ZPanelTableEditElement::*width)(int);
    void (ZPanelTableEditElement::*colour)(COLORREF);
    DWORD* (ZPanelTableEditElement::*dashes)();
    void (ZPanelTableEditElement::*count)(int);
};
// Indexed by side: 0 left, 1 top, 2 right, 3 bottom. The order has to match the cases of EdgeOf
// and the order of CellData::edges, or a record read from one side would be written to another.
const Side kSides[4] = {
    {&ZPanelTableEditElement::SetLeftSenBl, &ZPanelTableEditElement::SetLeftPenStyle,
     &ZPanelTableEditElement::SetLeftPenWidth, &ZPanelTableEditElement::SetLeftPenCr,
     &ZPanelTableEditElement::GetLeftPStyle, &ZPanelTableEditElement::SetLeftCStyle},
    {&ZPanelTableEditElement::SetTopSenBl, &ZPanelTableEditElement::SetTopPenStyle,
     &ZPanelTableEditElement::SetTopPenWidth, &ZPanelTableEditElement::SetTopPenCr,
     &ZPanelTableEditElement::GetTopPStyle, &ZPanelTableEditElement::SetTopCStyle},
    {&ZPanelTableEditElement::SetRightSenBl, &ZPanelTableEditElement::SetRightPenStyle,
     &ZPanelTableEditElement::SetRightPenWidth, &ZPanelTableEditElement::SetRightPenCr,
     &ZPanelTableEditElement::GetRightPStyle, &ZPanelTableEditElement::SetRightCStyle},
    {&ZPanelTableEditElement::SetBottomSenBl, &ZPanelTableEditElement::SetBottomPenStyle,
     &ZPanelTableEditElement::SetBottomPenWidth, &ZPanelTableEditElement::SetBottomPenCr,
     &ZPanelTableEditElement::GetBottomPStyle, &ZPanelTableEditElement::SetBottomCStyle},
};

// Reads one side for a record; a number other than 0, 1 or 2 means bottom. The dash pattern is
// kept as a name worked out from a single value, not as the array and its count. ApplyCell turns
// the name back into dashes through PatternDashes.
Edge EdgeOf(ZPanelTableEditElement* c, int side)
{
    switch (side) {
    case 0: return Edge{c->GetLeftSenBl(), c->GetLeftPenStyle(), c->GetLeftPenWidth(), c->GetLeftPenCr(),
                        sheetstore::PatternName(static_cast<int>(c->GetLeftPStyle(0)))};
    case 1: return Edge{c->GetTopSenBl(), c->GetTopPenStyle(), c->GetTopPenWidth(), c->GetTopPenCr(),
                        sheetstore::PatternName(static_cast<int>(c->GetTopPStyle(0)))};
    case 2: return Edge{c->GetRightSenBl(), c->GetRightPenStyle(), c->GetRightPenWidth(), c->GetRightPenCr(),
                        sheetstore::PatternName(static_cast<int>(c->GetRightPStyle(0)))};
    default: return Edge{c->GetBottomSenBl(), c->GetBottomPenStyle(), c->GetBottomPenWidth(), c->GetBottomPenCr(),
                         sheetstore::PatternName(static_cast<int>(c->GetBottomPStyle(0)))};
    }
}

}  // namespace

// A cell back to blank, keeping its place in the grid: its neighbours.
void ZTableCanpusPanelX::BlankCell(ZPanelTableEditElement* c)
{
    // The four links are read before initialize() and written back after it, so the cell comes out
    // blank but still joined to the grid.
    ZPanelTableEditElement* left = c->GetLeftElm();
    ZPanelTableEditElement* top = c->GetTopElm();
    ZPanelTableEditElement* right = c->GetRightElm();
    ZPanelTableEditElement* bottom = c->GetBottomElm();
    c->initialize();
    c->SetRightElm(right);
    c->SetBottomElm(bottom);
    c->SetLeftElm(left);
    c->SetTopElm(top);
    // The left and top neighbours are also pointed at this cell again, so walking the grid
    // rightwards or downwards still reaches it.
    if (left) left->SetRightElm(c);
    if (top) top->SetBottomElm(c);
}

// ---- records --------------------------------------------------------------------------------

sheetstore::CellRecord ZTableCanpusPanelX::RecordOf(ZPanelTableEditElement* cell)
{
    // Takes a snapshot of a cell: its values, the colour of each character, and its formula's
    // references. ApplyCell is the way back for the values; characters and references are put back
    // by the loader from their own rows.
    sheetstore::CellRecord r;
    CellData& d = r.data;
    d.row = RowOf(cell);
    d.column = ColumnOf(cell);
    d.caption = cell->PeekCaption();
    d.formula = cell->IsSuusikiBl() ? 1 : 0;
    Fontable* f = cell->GetFontable();
    d.fontColour = f->GetFontC()->GetDefCr();
    d.background = cell->GetBackGroundC()->GetDefCr();
    d.fontWeight = f->GetFontWeight();
    d.hichi = static_cast<int>(f->GetHIchi());
    d.vichi = static_cast<int>(f->GetVIchi());
    d.yen = cell->GetYenBl();
    d.kanma = cell->GetKanmaBl();
    d.kanmaIchi = cell->GetKanmaIchi();
    d.hiduke = cell->GetHidukeKeisiki();
    d.font = f->GetFontMenu();
    d.fontSize = f->GetFontSize();
    for (int s = 0; s < 4; ++s) d.edges[s] = EdgeOf(cell, s);
    d.comboAdd = cell->IsComoboAddBl();
    d.comboKind = cell->GetComboSyurui();
    // The record names the cell itself as its copy source, whatever source the cell holds.
    // ElmSetSqrow, which needs the held one, sets both fields again after calling this.
    d.copyRow = d.row;
    d.copyColumn = d.column;
    ZFontInfoListX* chars = cell->GetFontInfoLi();
    for (ZListXElement* e = chars->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* c = static_cast<ZFontInfoListXElement*>(e);
        r.chars.push_back(sheetstore::FontChar{c->GetCr(), c->GetModiStr()});
    }
    // The references are worked out from the formula's text and the cell's place, not read from
    // the cell's reference list, so a stale list cannot reach the record. A plain cell gets none.
    if (d.formula)
        for (const sheet::RefOffset& o : sheet::ReferenceOffsets(d.caption, d.row, d.column))
            r.refs.push_back(sheetstore::Ref{o.rows, o.columns});
    return r;
}

// Writes a record's values over a cell the caller has already found; the place in the record is
// not looked at. Characters, references and sizes are left alone. With `enlist` set, a formula
// cell also joins the formula list, so callers applying a second record to a listed cell must be
// able to pass false.
void ZTableCanpusPanelX::ApplyCell(ZPanelTableEditElement* cell, const CellData& d, bool enlist)
{
    cell->SetCaption(d.caption.c_str());
    cell->IsSuusikiBl(d.formula);
    if (d.formula && enlist) GetSuusikiList()->AddZPanelControlWrapElement(cell);
    Fontable* f = cell->GetFontable();
    f->GetFontC()->SetDefCr(d.fontColour);
    cell->GetBackGroundC()->SetDefCr(d.background);
    f->SetFontWeight(d.fontWeight);
    f->SetHIchi(static_cast<unsigned>(d.hichi));
    f->SetVIchi(static_cast<unsigned>(d.vichi));
    // The format repeats both alignments together with the fixed bits 0x8020, so it has to be
    // rebuilt whenever either alignment changes. PasteControl builds it the same way.
    f->SetFormat(static_cast<UINT>(d.hichi | d.vichi | 0x8020));
    cell->SetYenBl(d.yen);
    cell->SetKanmaBl(d.kanma);
    // A stored value outside -1 to 8 is pulled to the nearer end: 12 becomes 8 and -5 becomes -1.
    cell->SetKanmaIchi(std::clamp(d.kanmaIchi, -1, 8));
    cell->SetHidukeKeisiki(d.hiduke);
    if (!d.font.empty()) f->SetFontMenu(d.font.c_str());  // kept within its field
    f->SetFontSize(d.fontSize);
    for (int s = 0; s < 4; ++s) {
        const Side& side = kSides[s];
        const Edge& e = d.edges[s];
        (cell->*side.on)(e.on);
        (cell->*side.style)(e.style);
        (cell->*side.width)(e.width);
        (cell->*side.colour)(e.colour);
        // A pattern name PatternDashes does not accept leaves the cell's dashes and count as they
        // were. Otherwise the first `count` entries are written straight into the cell's own
        // array, and entries after them keep their old values.
        int count = 0;
        unsigned long dashes[16] = {};
        if (sheetstore::PatternDashes(e.pattern, dashes, &count)) {
            DWORD* own = (cell->*side.dashes)();
            for (int i = 0; i < count; ++i) own[i] = dashes[i];
            (cell->*side.count)(count);
        }
    }
    cell->IsComoboAddBl(d.comboAdd);
    cell->SetComboSyurui(d.comboKind.c_str());
    cell->SetCopyMotoRow(d.copyRow);
    cell->SetCopyMotoColumn(d.copyColumn);
}

// ---- the document's hooks ----------------------------------------------------------------

int ZTableCanpusPanelX::PrepareConnectMemoryDb()
{
    // Replaces the working document: closes the old memory database, opens an empty one and fills
    // it from the base file. Returns 1 when the file was loaded, else 0. The editor then stays
    // read-only, though the memory database may be open and usable for showing an empty sheet.
    ZSqlElement* memory = GetMMSqlElm();
    if (Db(memory)) SQL_Close(memory);
    // The step count, formula values, rows read for the view and highest lines all describe the
    // database just closed, so they are dropped before the new one is filled.
    InitUpdCnt();
    formulas->Forget();
    viewRows->Forget();
    HistoryChanged();
    // Read-only until the file is read.
    SetReadOnly(kReadOnlySave);
    // SQLite gives each ":memory:" connection a database of its own that vanishes on close. Edits
    // therefore live here alone until UpdateCopydDbToMemoryDb writes them to a file.
    memory->SetSqlRet(SQL_Open(":memory:", memory->GetDb(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    if (!Db(memory)) return 0;
    char base[MAX_PATH];
    SetBaseFilePath(base);
    // Without a path there is nothing to read. The sheet stays empty and read-only, and no message
    // is shown.
    if (!*base) {
        memory->SetSqlRet(SQLITE_ERROR);
        return 0;
    }
    // A save cut short beside the file is settled first; one that cannot be is not read
    // past: the sheet opens empty.
    std::string refused;
    // When the leftovers are refused, LoadDocument is still called, but without the file's path.
    // `refused` then carries the reason to TellUnread.
    const bool settled = SettleForeignLeftovers(base, ZFOREIGN_MOST_BYTES, &refused) != ZLeftovers::Refused;
    sheetstore::LoadNotes notes;
    const bool ok = sheetstore::LoadDocument(Db(memory), settled ? SQL_PathName(base) : std::string(), &notes);
    memory->SetSqlRet(ok ? SQLITE_OK : SQLITE_ERROR);
    // Lifting the read-only state depends on the load alone. A file with skipped parts still
    // loads, so it can be saved, but the user is told what was left out.
    if (ok) SetReadOnly("");
    if (!ok || !notes.skipped.empty()) TellUnread(GetHWND(), base, ok, notes, refused);
    return ok ? 1 : 0;
}


// Makes the tables in the base file, creating the file when it does not exist, and then loads it
// as the working document. `drop` is passed on to CreateTables.
void ZTableCanpusPanelX::PrepareCreateTableDb(int drop)
{
    char base[MAX_PATH];
    SetBaseFilePath(base);
    ZSqlElement* file = GetCpSqlElm();
    if (Db(file)) SQL_Close(file);
    // SQLite would roll a leftover beside the file back in place: it is settled first, and
    // the loading below tells when it cannot be.
    if (*base && SettleForeignLeftovers(base, ZFOREIGN_MOST_BYTES, nullptr) != ZLeftovers::Refused &&
        SQL_Open(base, file->GetDb(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) == SQLITE_OK) {
        GetMMSqlElm()->InitSqlList();
        sheetstore::CreateTables(Db(file), drop != 0);
        // The file's handle is closed before the load below reads the same path.
        SQL_Close(file);
    }
    // Runs even when the file could not be opened: the old working document is replaced in every
    // case, and the failure is reported from there.
    PrepareConnectMemoryDb();
}

// The order matters: the memory database is replaced first, and Reload() then shows its contents.
// Edits not yet saved go with the old database.
void ZTableCanpusPanelX::RefleshdCopydFile(int drop)
{
    PrepareCreateTableDb(drop);
    Reload();
}

void ZTableCanpusPanelX::RefleshdUpdCnt() { Reload(); }

void ZTableCanpusPanelX::DeleteUpdNumDB(int step)
{
    // The highest row and column kept so far may come from the steps about to be dropped, so they
    // have to be looked up again.
    HistoryChanged();
    // The rows dropped may have made values that are kept.
    formulas->Forget();
    if (sqlite3* db = Db(GetMMSqlElm())) sheetstore::DropFrom(db, step);
}

// Saves the working document into the file named by SetSavingFilePath, returning 1 when saved and
// 0 otherwise. The file is opened without the create flag, so a missing one is a failure and not a
// new, empty file.
int ZTableCanpusPanelX::UpdateCopydDbToMemoryDb()
{
    char target[MAX_PATH];
    SetSavingFilePath(target);
    ZSqlElement* file = GetCpSqlElm();
    if (Db(file)) SQL_Close(file);
    // This reason stands when the file cannot be opened; SaveChanges can put its own in its place.
    std::string why = "作業ファイルを開けません";
    bool ok = false;
    if (*target && SQL_Open(target, file->GetDb(), SQLITE_OPEN_READWRITE) == SQLITE_OK) {
        // The copy holds whatever the document held: its views and triggers run nothing here.
        sqlguard::Harden(Db(file));
        std::string owner;
        ZApliElement* apli = ApliElementOf(ZSimpleTableCanpusPanelX::GetApliState());
        // Nothing is written unless the file names an owner and that owner is the current user. A
        // file without an owner, or a missing application element, is refused in the same way.
        if (!workingcopy::ReadOwner(Db(file), &owner) || !apli || owner != apli->GetCpUserName()) {
            SQL_Close(file);
            return 0;  // CopyTmpCopydToBaseFileFile tells the refusal
        }
        ok = sheetstore::SaveChanges(Db(GetMMSqlElm()), Db(file), GetUpdCnt(), GetMaxUpdCnt(), &why);
    }
    // The file is closed before the message box opens, so it is not held open while the box waits
    // for the user.
    if (Db(file)) SQL_Close(file);
    if (ok) return 1;
    char text[1024];
    std::snprintf(text, sizeof text, "保存できませんでした。編集中の内容はそのまま残っています。（%s）",
                  sheetstore::ToSjis(why).c_str());
    ZMessageBoxA(GetHWND(), text, "保存", MB_OK | MB_ICONWARNING);
    return 0;
}

// The last row worth reaching: the larger of the scroll limit and the highest row in the history.
// With a limit of 100, a history up to row 250 gives 250 and one up to row 40 gives 100. The
// history is searched once and kept until HistoryChanged(); without a database the limit alone
// counts.
int ZTableCanpusPanelX::GetMaxRowYomikomiTableDb()
{
    const int limit = GetVerticalScroll()->GetMaxRimit();
    sqlite3* db = Db(GetMMSqlElm());
    if (db && mostRow < 0) mostRow = sheetstore::MaxLineInHistory(db, sheet::Axis::Row);
    return std::max(limit, mostRow);
}

int ZTableCanpusPanelX::GetMaxColumnYomikomiTableDb()
{
    const int limit = GetHorizonScroll()->GetMaxRimit();
    sqlite3* db = Db(GetMMSqlElm());
    if (db && mostColumn < 0) mostColumn = sheetstore::MaxLineInHistory(db, sheet::Axis::Column);
    return std::max(limit, mostColumn);
}

// Sets both highest lines to -1, which means not known. Whatever adds or drops history rows has to
// call this, or the sheet's extent stays at its old value.
void ZTableCanpusPanelX::HistoryChanged()
{
    mostRow = -1;
    mostColumn = -1;
}

// ---- loading the lines in view -----------------------------------------------------------

void ZTableCanpusPanelX::InitEditList()
{
    // The pool's cells keep their ids: cells made later count on from the last one.
    const int made = elementNumber;
    ZCanpusPanelX::InitPanel();
    elementNumber = made;
    // These defaults hold for each setting the document has no row for; LoadSettings later
    // overwrites the others. Without them a setting of the former document would show through.
    SetPaperSize("A4");
    SetPaperMuki("横");
    topYohaku = 191;
    leftYohaku = 178;
    bottomYohaku = 191;
    rightYohaku = 178;
    ZTableCPXArea* area = GetTableArea();
    if (auto* paper = dynamic_cast<ZTableAndPaperXArea*>(area)) paper->IsDrawPaperBl(0);
    // Loading adds each formula cell again through ApplyCell, so the list has to start empty or
    // cells would be listed twice.
    GetSuusikiList()->Release();
    GetSuusikiList()->initialize();
    if (area) {
        for (ZPanelControlWrapList* merged : {area->GetConnectPrevElmList(), area->GetConnectKeyElmList()}) {
            for (ZPanelControlElement* e : canvas::Refs(merged))
                if (auto* cell = dynamic_cast<ZPanelTableEditElement*>(e)) {
                    // The merge marks sit on the cells, and the lists are what leads to them here,
                    // so the cells are cleared before the lists are released.
                    cell->isConnectViewElm(0);
                    cell->isConnectHideElm(0);
                    cell->SetLeftTopElement(nullptr);
                    cell->SetRightBottomElement(nullptr);
                }
            merged->Release();
            merged->initialize();
        }
    }
    for (ZPanelControlWrapList* headers : {GetRowHeaderWrapList(), GetColumnHeaderWrapList()})
        for (ZPanelControlElement* h : canvas::Refs(headers))
            h->Move(h->GetLeft(), h->GetTop(), h->GetWidth(), h->GetHeight(), 0);
    for (ZPanelControlElement* e : canvas::Refs(visible.get())) {
        auto* cell = static_cast<ZPanelTableEditElement*>(e);
        // The header labels are read after the blanking, so initialize() must leave a cell's
        // labels in place. The column label gives left and width, the row label top and height,
        // each with a margin of 1: a column at 100 with width 80 gives a cell at 101 with width
        // 78.
        BlankCell(cell);
        const ZPanelControlElement* column = cell->GetColumnLb();
        const ZPanelControlElement* row = cell->GetRowLb();
        cell->Move(column->GetLeft() + 1, row->GetTop() + 1, column->GetWidth() - 2, row->GetHeight() - 2, 0);
    }
}

void ZTableCanpusPanelX::YomikomiTableDb() { YomikomiTableDb(firstColumn, lastColumn, firstRow, lastRow); }

void ZTableCanpusPanelX::YomikomiTableDb(ZPanelRowHeaderLabelElement* c1, ZPanelRowHeaderLabelElement* c2,
                                         ZPanelHeaderLabelElement* r1, ZPanelHeaderLabelElement* r2)
{
    // Fills the pool's cells from the history at the current step. The class names run crosswise:
    // c1 and c2, of the "RowHeader" class, number the columns, while r1 and r2 carry the row
    // number as caption text. Cells without a stored row are not touched, so they need to be blank
    // beforehand, as InitEditList leaves them.
    sqlite3* db = Db(GetMMSqlElm());
    // Before the first layout there are no lines in view: nothing to load.
    if (!db || !c1 || !c2 || !r1 || !r2) return;
    const int step = GetUpdCnt();
    const sheetstore::Range view{c1->GetHeadNum(), c2->GetHeadNum(), std::atoi(r1->PeekCaption()),
                                 std::atoi(r2->PeekCaption())};
    // Indexes the pool by row and column once, so that the many rows read below need no search
    // through the cells. A place out of view gives null from `at`, and its row is skipped.
    std::map<std::pair<int, int>, ZPanelTableEditElement*> shown;
    for (ZPanelControlElement* e : canvas::Refs(visible.get())) {
        auto* cell = static_cast<ZPanelTableEditElement*>(e);
        shown[{RowOf(cell), ColumnOf(cell)}] = cell;
    }
    auto at = [&](int row, int column) -> ZPanelTableEditElement* {
        auto it = shown.find({row, column});
        return it == shown.end() ? nullptr : it->second;
    };
    const sheetstore::ViewRows::Lines& lines = viewRows->Read(db, step, view);
    for (const CellData& d : lines.cells)
        if (ZPanelTableEditElement* cell = at(d.row, d.column)) ApplyCell(cell, d);
    ZPanelTableEditElement* charsOf = nullptr;
    for (const sheetstore::CharAt& c : lines.chars) {
        ZPanelTableEditElement* cell = at(c.row, c.column);
        if (!cell) continue;
        ZFontInfoListX* list = cell->GetFontInfoLi();
        // The rows of one cell must come one after another: its list is emptied at the first of
        // them and then added to. Rows for (2,1), (2,1), (2,2) empty two lists; if (2,1) came back
        // later, its earlier characters would be lost.
        if (cell != charsOf) {
            list->Release();
            list->initialize();
            charsOf = cell;
        }
        ZFontInfoListXElement* e = list->CreateElm();
        e->SetCr(c.c.colour);
        e->SetModiStr(c.c.moji.c_str());  // one character, kept within its field
    }
    if (ZTableCPXArea* area = GetTableArea()) {
        for (const sheetstore::Merge& m : sheetstore::Merges(db, step, view)) {
            ZPanelTableEditElement* key = at(m.row, m.column);
            // The key corner has to be among the cells in view, while the far corner is looked up
            // with CellOf. A merge lacking either is left out. AdjustConnectElm runs once, after
            // the joins are made.
            ZPanelTableEditElement* end = CellOf(m.rbRow, m.rbColumn);
            if (key && end) area->ConnectElm(key, end);
        }
        area->AdjustConnectElm();
    }
    ZPanelTableEditElement* refsOf = nullptr;
    for (const sheetstore::RefAt& r : lines.refs) {
        ZPanelTableEditElement* cell = at(r.row, r.column);
        if (!cell) continue;
        ZSuusikiRowColList* list = cell->GetSuusikiRowColList();
        // Grouped by cell in the same way as the characters. The offsets come from the stored rows
        // here, not from the formula's text.
        if (cell != refsOf) {
            list->Release();
            list->initialize();
            refsOf = cell;
        }
        ZSuusikiRowColElement* e = list->CreateZSuusikiRowColList();
        e->SetSansyoCol(r.ref.columns);
        e->SetSansyoRow(r.ref.rows);
    }
    LoadPictures();
    LoadSizes(c1->GetHeadNum(), c2->GetHeadNum(), view.row1, view.row2);
    LoadSettings();
    // Comes last, when the captions, formula flags and reference lists it may draw on are in
    // place.
    formulas->Sync();
}

void ZTableCanpusPanelX::LoadPictures()
{
    sqlite3* db = Db(GetMMSqlElm());
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    for (const sheetstore::Picture& p : sheetstore::Pictures(db, GetUpdCnt())) {
        ZPanelTableEditElement* anchor = nullptr;
        for (ZPanelControlElement* e : canvas::Refs(visible.get()))
            if (RowOf(static_cast<ZPanelTableEditElement*>(e)) == p.row &&
                ColumnOf(static_cast<ZPanelTableEditElement*>(e)) == p.column) {
                anchor = static_cast<ZPanelTableEditElement*>(e);
                break;
            }
        // A picture anchored out of view is passed over; a path that names no local file
        // is not opened (its row stays in the document).
        if (!anchor || !sheetstore::IsLocalFilePath(p.path)) continue;
        // The picture is made with no size; its path is set before Move, which asks it for its
        // width and height. Its corner is the anchor's plus the stored offset: an anchor at 200
        // with an offset of 15 gives 215.
        ZPanelGazouPngElement* picture = CreateZPanelGazouPngElement(const_cast<char*>(""), 0, 0, 0, 0);
        picture->SetPath(p.path.c_str());
        picture->SetRangeLeft(p.rangeLeft);
        picture->SetRangeTop(p.rangeTop);
        picture->SetLeftTopElm(anchor);
        // The stored id is put back so that rows written later for this picture, such as its
        // removal, carry the same gazouid.
        picture->SetId(p.id);
        picture->Move(anchor->GetLeft() + p.rangeLeft, anchor->GetTop() + p.rangeTop, picture->GetGazouWidth(),
                      picture->GetGazouHeight(), 0);
        picture->Show(area->GetHWND(), 1);
    }
}

// The four bounds are not used: the sizes are looked up for the headers of the pool, from the
// first to the last.
void ZTableCanpusPanelX::LoadSizes(int, int, int, int)
{
    sqlite3* db = Db(GetMMSqlElm());
    const int step = GetUpdCnt();
    // Every header of the pool takes its line's size, or the default when it has none.
    auto apply = [&](ZPanelControlWrapList* headers, sheet::Axis axis) {
        // The headers are taken to run in ascending order, so the first and last numbers span
        // them: headers 5 to 30 ask for 5 to 30. Here 0 means that no number has been found yet.
        int first = 0, last = 0;
        for (ZPanelControlElement* h : canvas::Refs(headers)) {
            const int n = axis == sheet::Axis::Column ? static_cast<ZPanelRowHeaderLabelElement*>(h)->GetHeadNum()
                                                      : std::atoi(h->PeekCaption());
            if (!first) first = n;
            last = n;
        }
        const std::map<int, int> sizes = sheetstore::Sizes(db, step, axis, first, last);
        for (ZPanelControlElement* h : canvas::Refs(headers)) {
            const int n = axis == sheet::Axis::Column ? static_cast<ZPanelRowHeaderLabelElement*>(h)->GetHeadNum()
                                                      : std::atoi(h->PeekCaption());
            auto it = sizes.find(n);
            // The names run crosswise here too: a column without a stored size takes
            // GetRowHeaderWidth(), a row GetColumnHeaderHeight().
            if (axis == sheet::Axis::Column) h->SetWidth(it != sizes.end() ? it->second : GetRowHeaderWidth());
            else h->SetHeight(it != sizes.end() ? it->second : GetColumnHeaderHeight());
        }
    };
    apply(GetRowHeaderWrapList(), sheet::Axis::Column);
    apply(GetColumnHeaderWrapList(), sheet::Axis::Row);
}

// Keys are compared exactly as stored, "pagsize" included, and an unknown key is ignored. A margin
// that is not a number becomes 0 through atoi. The paper is drawn for the exact value "1", and
// only when the table area is one that has paper.
void ZTableCanpusPanelX::LoadSettings()
{
    for (const auto& [key, value] : sheetstore::Settings(Db(GetMMSqlElm()), GetUpdCnt())) {
        if (key == "pagemuki") SetPaperMuki(value.c_str());
        else if (key == "pagsize") SetPaperSize(value.c_str());
        else if (key == "leftyohaku") leftYohaku = std::atoi(value.c_str());
        else if (key == "topyohaku") topYohaku = std::atoi(value.c_str());
        else if (key == "rightyohaku") rightYohaku = std::atoi(value.c_str());
        else if (key == "bottomyohaku") bottomYohaku = std::atoi(value.c_str());
        else if (key == "drawpaperbl")
            if (auto* paper = dynamic_cast<ZTableAndPaperXArea*>(GetTableArea())) paper->IsDrawPaperBl(value == "1");
    }
}
