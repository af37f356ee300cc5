// The spreadsheet editor's commands that change the sheet, each one step: committing and
// clearing cells, pictures, sizes and whole lines; and the command table.
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

#include "ZApliElement.h"
#include "ZEditInCanpus.h"
#include "ZFontInfoListX.h"
#include "ZIntListX.h"
#include "ZModalHook.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelElementList.h"
#include "ZPanelGazouPngElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelTableCheckElement.h"
#include "ZPanelTableEditElement.h"
#include "SQLList.h"
#include "ZSqlElement.h"
#include "ZTableCPXArea.h"
#include "ZTableCanpusPanelX.h"
#include "ZTableToolHeader.h"
#include "canvas/CanvasRefs.h"
#include "controls/LoadingRun.h"
#include "sheet/SheetFormulas.h"
#include "sheet/SheetStore.h"

namespace {
// Turns window commands into changes of the stored sheet and brings the screen back in line with
// them. OnCommand picks the handler, and a handler that changes the sheet takes a new step with
// AddUpdCnt before it writes, because the rows are written under the number GetUpdCnt gives at
// that moment. Inserting, deleting and pasting whole lines all pass through LineStep, which checks
// for room, takes the step and gives it back on failure. The numbers of the taken lines live in
// copyColumns and copyRows; those operations carry them through the store as a vector and put them
// back afterwards.
sqlite3* Db(ZSqlElement* e) { return e ? *e->GetDb() : nullptr; }

// Compares colour and moji position by position, so the same entries in another order count as
// different. Nothing else in an entry is looked at.
bool SameChars(const sheetstore::CellRecord& a, const sheetstore::CellRecord& b)
{
    // Equal lengths are settled first, so the index below is valid in both lists.
    if (a.chars.size() != b.chars.size()) return false;
    for (size_t i = 0; i < a.chars.size(); ++i)
        if (a.chars[i].colour != b.chars[i].colour || a.chars[i].moji != b.chars[i].moji) return false;
    return true;
}

// Keeps the list's order. The store works on this copy, and Refill carries the result back into
// the list.
std::vector<int> Numbers(ZIntListX* list)
{
    std::vector<int> out;
    for (ZListXElement* e = list->GetFirstElement(); e; e = e->GetNextElement())
        out.push_back(static_cast<ZIntXElement*>(e)->GetNum());
    return out;
}

// Replaces the whole content of the list; an empty vector leaves it with no numbers.
void Refill(ZIntListX* list, const std::vector<int>& numbers)
{
    list->Release();
    list->initialize();
    for (int n : numbers) list->CreateElm(n);
}
}  // namespace

// ---- one step's rows -------------------------------------------------------------------

bool ZTableCanpusPanelX::Stored(bool ok, const std::string& error)
{
    // Both notices go out whether or not the write succeeded, and before the box opens. `error`
    // comes by reference and is read only in this body, so a caller may fill it in the very call
    // that yields `ok`, as the clipboard paste does.
    FormulasChanged();
    HistoryChanged();
    if (ok) return true;
    // A long error text is cut to fit the buffer.
    char text[1024];
    std::snprintf(text, sizeof text, "シートに書き込めませんでした。（%s）", error.c_str());
    ZMessageBoxA(GetHWND(), text, "", MB_OK | MB_ICONWARNING);
    return false;
}

// Keeps the order of the selection list. Null entries and elements that are not table cells drop
// out, since the cast gives null for both.
std::vector<ZPanelTableEditElement*> ZTableCanpusPanelX::SelectedCells()
{
    std::vector<ZPanelTableEditElement*> out;
    for (ZPanelControlElement* e : canvas::Refs(GetCanpusPanelArea()->GetSelectionTrueList()))
        if (auto* cell = dynamic_cast<ZPanelTableEditElement*>(e)) out.push_back(cell);
    return out;
}

// Without a database the numbering starts at 1.
int ZTableCanpusPanelX::NextPictureId()
{
    sqlite3* db = Db(GetMMSqlElm());
    return db ? sheetstore::NextPictureId(db) : 1;
}

// Gives back a step under which nothing was written. With updCnt at 7, both counters end at 6; at
// 0 the count stays 0 rather than turning negative.
void ZTableCanpusPanelX::UndoEmptyStep()
{
    if (updCnt > 0) --updCnt;
    maxUpdCnt = updCnt;
}

// ---- cells -------------------------------------------------------------------------------

void ZTableCanpusPanelX::Commit(ZPanelTableEditElement* cell)
{
    // Rows and columns count from 1. A cell outside that range is turned away before AddUpdCnt, so
    // it uses up no step.
    if (!cell || RowOf(cell) < 1 || ColumnOf(cell) < 1) return;
    AddUpdCnt();
    RecordCells({cell});
}

// Compares the cell on screen with its record as of the current step and commits only a
// difference, so merely moving the focus through cells adds no steps.
void ZTableCanpusPanelX::CommitIfChanged(ZPanelTableEditElement* cell)
{
    sqlite3* db = Db(GetMMSqlElm());
    if (!cell || !db || RowOf(cell) < 1 || ColumnOf(cell) < 1) return;
    const sheetstore::CellRecord now = RecordOf(cell);
    sheetstore::CellRecord stored;
    const bool exists = sheetstore::CellAt(db, GetUpdCnt(), now.data.row, now.data.column, &stored);
    // A cell with no record counts as blank: an empty caption without character entries is then no
    // change, while "12" is. With a stored "12", an emptied caption is a change. Only the caption
    // and the character colours and moji decide; other differences in the record are not noticed
    // here.
    const bool changed = exists ? (stored.data.caption != now.data.caption || !SameChars(stored, now))
                                : (!now.data.caption.empty() || !now.chars.empty());
    if (changed) Commit(cell);
}

void ZTableCanpusPanelX::Clear()
{
    AddUpdCnt();
    ZTableCPXArea* area = GetTableArea();
    // The edit box is a window with its own text, which would go on showing the old content after
    // the cell is emptied.
    if (ZEdit* edit = area->GetZEdit(); edit && edit->GetHWND()) SetWindowTextA(edit->GetHWND(), "");
    std::vector<ZPanelTableEditElement*> cleared;
    for (ZPanelTableEditElement* cell : SelectedCells()) {
        // A disabled cell keeps its content and is left out of the record as well.
        if (!cell->isEnable()) continue;
        cell->SetCaption("");
        cell->GetFontInfoLi()->Release();
        cell->GetFontInfoLi()->initialize();
        cell->Draw(cell->GetMemHDC());
        cleared.push_back(cell);
    }
    // The cells are recorded together once all are emptied, so one step covers the whole
    // selection.
    RecordCells(cleared);
    // The cells above were drawn afresh, so the pictures are drawn after them to lie on top.
    area->DrawGazouPnlList();
    if (area->GetHWND()) InvalidateRect(area->GetHWND(), nullptr, FALSE);
}

// ---- pictures and sizes --------------------------------------------------------------------

void ZTableCanpusPanelX::PictureRemoved(ZPanelGazouPngElement* picture)
{
    // The removal is recorded before DropPicture, while the picture can still be asked for its
    // anchor cell and is still in the picture list. The anchor passed on is null if the picture
    // does not hang on a table cell.
    if (!picture) return;
    AddUpdCnt();
    RecordPicture(picture, dynamic_cast<ZPanelTableEditElement*>(picture->GetLeftTopElm()), true);
    DropPicture(picture);
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    area->Draw();
    if (area->GetHWND()) InvalidateRect(area->GetHWND(), nullptr, FALSE);
}

// Changes only what the panel holds in memory and records nothing; a caller that wants the removal
// in the history records it first, as PictureRemoved does.
void ZTableCanpusPanelX::DropPicture(ZPanelGazouPngElement* picture)
{
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    // The mouse-check entry and the remembered mouse elements are cleared before the picture list
    // deletes the picture, so that none of them is left pointing at it.
    ZPanelControlWrapList* hits = area->GetGazouMouseCheckList();
    if (ZPanelControlWrapElement* w = hits->GetControlWrapElement(picture)) hits->DeleteElm(w);
    area->InitMouseOnElm();
    area->InitGazouLbtOnElement();
    GetGazouPanelElmList()->DeleteElm(picture);
}

// Collects the pictures first, because DropPicture deletes from the very list this loop walks. No
// step is taken and nothing is recorded.
void ZTableCanpusPanelX::DropPicturesAt(ZPanelTableEditElement* cell)
{
    std::vector<ZPanelGazouPngElement*> anchored;
    for (ZPanelControlElement* e : canvas::Owned(GetGazouPanelElmList()))
        if (auto* picture = dynamic_cast<ZPanelGazouPngElement*>(e); picture && picture->GetLeftTopElm() == cell)
            anchored.push_back(picture);
    for (ZPanelGazouPngElement* picture : anchored) DropPicture(picture);
}

void ZTableCanpusPanelX::PictureMoved(ZPanelGazouPngElement* picture)
{
    // A picture without a table cell as its anchor has no position to store, so it takes no step.
    auto* anchor = picture ? dynamic_cast<ZPanelTableEditElement*>(picture->GetLeftTopElm()) : nullptr;
    if (!anchor) return;
    AddUpdCnt();
    // The position is kept as a distance from the anchor cell: a picture at left 130 on a cell at
    // left 100 gets 30. It is set before the picture is recorded.
    picture->SetRangeLeft(picture->GetLeft() - anchor->GetLeft());
    picture->SetRangeTop(picture->GetTop() - anchor->GetTop());
    RecordPicture(picture, anchor, false);
}

void ZTableCanpusPanelX::Resized(bool columns)
{
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    ZPanelControlElement* resized = columns ? area->GetResizeColumnElement() : area->GetResizeRowElement();
    if (!resized) return;
    AddUpdCnt();
    // No column or row gets smaller than 6: a drag down to 2 is stored as 6.
    const int size = std::max(6, columns ? area->GetResizeColumnWidth() : area->GetResizeRowHeight());
    // The rows and the statement must be of the same kind, so `columns` chooses both; they are run
    // together below.
    SQLList rows;
    if (columns) CreateSQRowColumnWidth(&rows, resized, size);
    else CreateSQRowRowHeight(&rows, resized, size);
    char statement[kInsertElmTextSize];
    if (columns) InsertElmColumnWidth(statement);
    else InsertElmRowHeight(statement);
    ExecHistoryRows(statement, &rows);
    if (GetHWND()) OnSize(GetHWND(), 1, 1);
    PreparePaper();
}

// ---- whole lines ----------------------------------------------------------------------------

void ZTableCanpusPanelX::LineCommand(int id)
{
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    ZPanelControlElement* target = area->GetMouseOnElement();
    if (!target) return;
    const char* kind = target->GetMyClassName();
    // The class names run crosswise to the axis: a ZPanelRowHeaderLabelElement heads a column and
    // a ZPanelColumnHeaderLabelElement heads a row. Any other element under the mouse ends the
    // command.
    const bool columns = std::strcmp(kind, "ZPanelRowHeaderLabelElement") == 0 ||
                         std::strcmp(kind, "ZPanelRowHeaderSecondNameLabelElement") == 0;
    const bool rows = std::strcmp(kind, "ZPanelColumnHeaderLabelElement") == 0;
    if (!columns && !rows) return;
    ZPanelControlWrapList* selected = columns ? area->GetResizeColumnFixList() : area->GetResizeRowFixList();
    ZIntListX* copied = columns ? copyColumns.get() : copyRows.get();
    // Taking lines only remembers their numbers in place of those taken before. The sheet is
    // untouched, so there is no step and no reload.
    if (id == ZSHEET_TAKE_LINES) {
        std::vector<int> lines;
        for (ZPanelControlElement* h : canvas::Refs(selected)) {
            if (!h) continue;
            // A column header's number comes from GetHeadNum; a row header's caption is itself the
            // number.
            if (columns) lines.push_back(static_cast<ZPanelRowHeaderLabelElement*>(h)->GetHeadNum());
            else lines.push_back(std::atoi(h->PeekCaption()));
        }
        Refill(copied, lines);
        return;
    }
    // With columns C, D and E selected the operation starts at C with n = 3. With none selected it
    // takes the single header under the mouse and n = 1.
    ZPanelControlWrapElement* first = columns ? selected->GetControlWrapElementMostLeft() : selected->GetControlWrapElementMostTop();
    auto* header = static_cast<ZPanelHeaderLabelElement*>(first ? first->GetZPanelControlElement() : target);
    const int n = first ? selected->GetCount() : 1;
    ZApliElement* apli = ApliElementOf(ZSimpleTableCanpusPanelX::GetApliState());
    busy::LoadingRun loading(apli ? apli->GetZYomikomiPopupX2() : nullptr);
    if (GetHWND()) SetFocus(GetHWND());
    switch (id) {
    case ZSHEET_INSERT_LINES: columns ? InsertColumnDb(header, n) : InsertRowDb(header, n); break;
    case ZSHEET_DELETE_LINES: columns ? DeleteColumnDb(header, n) : DeleteRowDb(header, n); break;
    case ZSHEET_PASTE_LINES:
        columns ? CopyPasteColumnDb(header, copied->GetCount()) : CopyPasteRowDb(header, copied->GetCount());
        break;
    default: break;
    }
    // The cell shown in the tool header may have been deleted or moved, so the header goes back to
    // A1 with an empty text. This happens after a refused deletion too, since the calls above
    // return no result.
    if (id == ZSHEET_DELETE_LINES) {
        if (auto* tools = dynamic_cast<ZSimpleTableToolHeader*>(GetToolHeader())) {
            tools->GetCellEd()->SetCaption("");
            tools->SetRowS("1");
            tools->SetColumnS("A");
            if (tools->GetHWND()) tools->OnSize(tools->GetHWND(), 1, 1);
            RecyncToolCell(tools->GetCellEd(), "1", "A");
        }
    }
    PreparePaper();
    Reload();
}

namespace {
// The number a header stands for: a column header's letters, a row header's caption.
int LineOfHeader(ZPanelHeaderLabelElement* header)
{
    // A missing header, or a caption that does not start with a number, gives 0, which LineStep
    // turns away.
    if (auto* c = dynamic_cast<ZPanelRowHeaderLabelElement*>(header)) return c->GetHeadNum();
    return header ? std::atoi(header->PeekCaption()) : 0;
}
}  // namespace

// Each database line operation is one step of its own: the step is taken here, and given
// back when the operation is refused or fails, which it tells in one box.
static void LineStep(ZTableCanpusPanelX* panel, bool insertion, sheet::Axis axis, int at, int n,
                     const std::function<bool(std::string*)>& run)
{
    sqlite3* db = Db(panel->GetMMSqlElm());
    if (!db || at < 1 || n < 1) return;
    // The room is checked before the step is taken, so a refusal has nothing to give back.
    if (insertion && !sheetstore::InsertFits(db, panel->GetUpdCnt(), axis, n)) {
        ZMessageBoxA(panel->GetHWND(),
                     axis == sheet::Axis::Column ? "列を挿入できません。ZZ列を越えるデータがあります。"
                                                 : "行を挿入できません。65536行目を越えるデータがあります。",
                     "", MB_OK | MB_ICONWARNING);
        return;
    }
    // The step must come before `run`: the callers' lambdas read GetUpdCnt only when they are
    // called, and so write under the new number.
    panel->AddUpdCnt();
    std::string error;
    const bool ok = run(&error);
    panel->FormulasChanged();
    panel->HistoryChanged();
    if (ok) return;
    panel->UndoEmptyStep();
    char text[1024];
    std::snprintf(text, sizeof text, "行や列を変更できませんでした。（%s）", error.c_str());
    ZMessageBoxA(panel->GetHWND(), text, "", MB_OK | MB_ICONWARNING);
}

void ZTableCanpusPanelX::InsertColumnDb(ZPanelHeaderLabelElement* header, int n)
{
    // The store gets these numbers by pointer and may change them; what it leaves is put back
    // below. If LineStep refuses, the same numbers return unchanged.
    std::vector<int> copied = Numbers(copyColumns.get());
    const int at = LineOfHeader(header);
    // The lambda holds references to locals, which is sound because LineStep calls it before
    // returning and does not keep it.
    LineStep(this, true, sheet::Axis::Column, at, n, [&](std::string* e) {
        return sheetstore::InsertLines(Db(GetMMSqlElm()), GetUpdCnt(), sheet::Axis::Column, at, n, &copied, e);
    });
    Refill(copyColumns.get(), copied);
}

void ZTableCanpusPanelX::InsertRowDb(ZPanelHeaderLabelElement* header, int n)
{
    std::vector<int> copied = Numbers(copyRows.get());
    const int at = LineOfHeader(header);
    LineStep(this, true, sheet::Axis::Row, at, n, [&](std::string* e) {
        return sheetstore::InsertLines(Db(GetMMSqlElm()), GetUpdCnt(), sheet::Axis::Row, at, n, &copied, e);
    });
    Refill(copyRows.get(), copied);
}

// Works like the insertion, but with `insertion` false, so there is no check for room.
void ZTableCanpusPanelX::DeleteColumnDb(ZPanelHeaderLabelElement* header, int n)
{
    std::vector<int> copied = Numbers(copyColumns.get());
    const int at = LineOfHeader(header);
    LineStep(this, false, sheet::Axis::Column, at, n, [&](std::string* e) {
        return sheetstore::DeleteLines(Db(GetMMSqlElm()), GetUpdCnt(), sheet::Axis::Column, at, n, &copied, e);
    });
    Refill(copyColumns.get(), copied);
}

void ZTableCanpusPanelX::DeleteRowDb(ZPanelHeaderLabelElement* header, int n)
{
    std::vector<int> copied = Numbers(copyRows.get());
    const int at = LineOfHeader(header);
    LineStep(this, false, sheet::Axis::Row, at, n, [&](std::string* e) {
        return sheetstore::DeleteLines(Db(GetMMSqlElm()), GetUpdCnt(), sheet::Axis::Row, at, n, &copied, e);
    });
    Refill(copyRows.get(), copied);
}

// Counts as an insertion of as many lines as were taken: with rows 3, 4 and 8 taken and the header
// of row 10, there must be room for three more rows, and the copies go in at 10.
void ZTableCanpusPanelX::PasteLineCopies(bool columns, ZPanelHeaderLabelElement* header)
{
    ZIntListX* list = columns ? copyColumns.get() : copyRows.get();
    std::vector<int> sources = Numbers(list);
    if (sources.empty()) {
        AddUpdCnt();  // the command's step, with nothing to copy
        return;
    }
    const sheet::Axis axis = columns ? sheet::Axis::Column : sheet::Axis::Row;
    const int at = LineOfHeader(header);
    LineStep(this, true, axis, at, static_cast<int>(sources.size()), [&](std::string* e) {
        return sheetstore::CopyLines(Db(GetMMSqlElm()), GetUpdCnt(), axis, at, &sources, e);
    });
    Refill(list, sources);
}

// The count passed to these two is ignored; PasteLineCopies counts the taken lines itself.
void ZTableCanpusPanelX::CopyPasteColumnDb(ZPanelHeaderLabelElement* header, int) { PasteLineCopies(true, header); }
void ZTableCanpusPanelX::CopyPasteRowDb(ZPanelHeaderLabelElement* header, int) { PasteLineCopies(false, header); }

// ---- commands ------------------------------------------------------------------------------

LRESULT ZTableCanpusPanelX::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // lParam is an element only for some commands; for the scroll commands it is a plain number.
    // So `e` may be cast or used only in the cases that carry an element.
    auto* e = reinterpret_cast<ZPanelControlElement*>(lParam);
    // These three are compared with the whole wParam; the commands further down look at its low
    // word only.
    switch (wParam) {
    case ZSHEET_COMMIT:
        Commit(dynamic_cast<ZPanelTableEditElement*>(e));
        return 0;
    case ZSHEET_PICTURE_REMOVED:
        PictureRemoved(dynamic_cast<ZPanelGazouPngElement*>(e));
        return 0;
    case ZTABLE_PICTURE_ANCHORED:
        PictureMoved(dynamic_cast<ZPanelGazouPngElement*>(e));
        return 0;
    default:
        break;
    }
    switch (LOWORD(wParam)) {
    case ZCANPUS_VSCROLL_ID:
        Scrolled(false, static_cast<int>(lParam));
        return 0;
    case ZCANPUS_HSCROLL_ID:
        Scrolled(true, static_cast<int>(lParam));
        return 0;
    case ZELEMENT_EDIT_BEGINS:
        // For a table cell this replaces the base class's handling; any other element is passed on
        // to it.
        if (auto* cell = dynamic_cast<ZPanelTableEditElement*>(e)) {
            ShowEditedCell(cell);
            if (auto* tools = dynamic_cast<ZTableToolHeader*>(GetToolHeader())) tools->ShowCellFormat(cell);
        } else {
            ZSimpleTableCanpusPanelX::OnCommand(hwnd, wParam, lParam);
        }
        return 0;
    case ZELEMENT_FOCUS_MOVED:
        if (auto* cell = dynamic_cast<ZPanelTableEditElement*>(e)) {
            // The cell being left is stored before the base class handles the move. The formulas
            // are refreshed even if nothing in the cell changed.
            CommitIfChanged(cell);
            FormulasChanged();
        }
        ZSimpleTableCanpusPanelX::OnCommand(hwnd, wParam, lParam);
        return 0;
    case ZTABLE_CLEAR:
        Clear();
        return 0;
    case ZTABLE_COPY:
        CopyClipboardData();
        return 0;
    case ZTABLE_CUT:
        CutClipboardData();
        return 0;
    case ZTABLE_PASTE:
        // The paste's step is taken here, not in PasteClipboardData: PasteText writes under the
        // current GetUpdCnt, so without this the pasted cells would join the step before.
        AddUpdCnt();
        PasteClipboardData();
        return 0;
    case ZSHEET_COLUMN_RESIZED:
    case ZSHEET_ROW_RESIZED:
        Resized(LOWORD(wParam) == ZSHEET_COLUMN_RESIZED);
        return 0;
    case ZSHEET_INSERT_LINES:
    case ZSHEET_DELETE_LINES:
    case ZSHEET_TAKE_LINES:
    case ZSHEET_PASTE_LINES:
        LineCommand(LOWORD(wParam));
        return 0;
    default:
        break;
    }
    // A command not handled here goes to the parent window unchanged. The parent's answer is
    // dropped and 0 is returned.
    if (hwnd && GetParent(hwnd)) SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
    return 0;
}
