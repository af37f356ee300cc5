/*
 * Runs a grid of typed cells with a column header, a row header, a corner and two scroll bars, and
 * builds on it a table whose rows can be marked as modified or deleted. Columns, row entries and
 * data rows live in separate lists matched by position, so sorting, dragging and deleting have to
 * change them in step. A bar's command sets a header's first shown row or column, and the cells
 * are then redrawn. After the lists have changed, UpdateControl brings bars, selection and
 * painting into line. Grids can also be copied and compared cell by cell.
 */
#include "ZTableControlX.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "ZScrollControl.h"
#include "ZSharedObjects.h"
#include "ZStringList.h"
#include "core/ControlWindow.h"
#include "core/GdiScopes.h"
#include "elements/ElementSeams.h"
#include "sheet/GridRules.h"

namespace {

char* Caption(const char* s) { return const_cast<char*>(s); }

void Place(ZControl* c, const RECT& r)
{
    if (c->GetHWND()) c->Move(r.left, r.top, r.right - r.left, r.bottom - r.top, 1);
}

// An unchecked cast: valid only for elements taken from the data list.
ZTableXDataRow* RowOf(ZListXElement* e) { return static_cast<ZTableXDataRow*>(e); }

// The value two grids compare: a cell's text, and a check cell's tick.
std::string ValueOf(ZTableXDataElement* cell)
{
    std::string value;
    if (auto* text = dynamic_cast<ZTableXDataStrElement*>(cell)) value = text->GetStr();
    if (auto* check = dynamic_cast<ZTableXDataCheckStrElement*>(cell)) value = check->GetStr();
    // The mark is added behind the text, so "A" ticked and "A" unticked give different values. A
    // cell that is none of these kinds gives an empty string, and two such cells compare equal
    // whatever they hold.
    if (auto* check = dynamic_cast<ZTableXDataCheckElement*>(cell)) value += check->GetChecked() ? "\x01" : "\x02";
    return value;
}

// The text-cell settings a copy keeps.
void CopyTextSettings(ZTableXDataStrElement* to, ZTableXDataStrElement* from)
{
    to->SetIMEon(from->GetIMEon());
    to->SetMaxNumber(from->GetMaxNumber());
    to->SetMinNumber(from->GetMinNumber());
    to->SetMaxMojisu(from->GetMaxMojisu());
    to->SetSyukusyo(from->GetSyukusyo());
    to->SetNumberOnly(from->GetNumberOnly());
    to->SetUFormat(from->GetUFormat());
    // Both the initial and the previous text become the source's present text, so an edit made in
    // the source does not show up as a change in the copy.
    to->SetInitStr(from->GetStr());
    to->SetPrevStr(from->GetStr());
}

void CopyItems(ZTableXDataComboElement* to, ZTableXDataComboElement* from)
{
    ZStringList* items = to->GetStringList();
    // Drops whatever the new cell was created with, so no item appears twice. The two cells must
    // be different ones: releasing the source's own list would leave nothing to copy.
    items->Release();
    for (ZStringElement* e = from->GetStringList()->GetFirstStringElm(); e; e = e->GetNextStringElm())
        items->CreateStringElm(e->GetStr());
}

// A new cell at the end of `row` of the same kind and value as `from`, counting as
// unchanged.
ZTableXDataElement* AppendCopy(ZTableXDataRow* row, ZTableXDataElement* from)
{
    ZTableXDataElement* made = nullptr;
    // The order of the tests matters, as dynamic_cast also succeeds for a base class. A combo-edit
    // cell is a combo cell too, and would lose its kind if the plain combo were asked first.
    if (auto* c = dynamic_cast<ZTableXDataComboEditElement*>(from)) {
        auto* to = row->CreateComboEditElm(c->GetStr(), c->GetUFormat());
        CopyItems(to, c);
        made = to;
    } else if (auto* c = dynamic_cast<ZTableXDataComboElement*>(from)) {
        auto* to = row->CreateComboElm(c->GetStr(), c->GetUFormat());
        CopyItems(to, c);
        made = to;
    } else if (auto* c = dynamic_cast<ZTableXDataCarenderElement*>(from)) {
        made = row->CreateCarenderElm(c->GetStr(), c->GetUFormat());
    } else if (auto* c = dynamic_cast<ZTableXDataPasswordElement*>(from)) {
        made = row->CreatePasswordElm(c->GetEditOk(), c->GetStr());
    } else if (auto* c = dynamic_cast<ZTableXDataIconStrElement*>(from)) {
        made = row->CreateIconStrElm(c->GetEditOk(), c->GetIcon(), c->GetStr(), c->GetUFormat());
    } else if (auto* c = dynamic_cast<ZTableXDataStrElement*>(from)) {
        made = row->CreateStrElm(c->GetEditOk(), c->GetStr(), c->GetUFormat(), c->GetNumberOnly());
    } else if (auto* c = dynamic_cast<ZTableXDataCheckStrElement*>(from)) {
        auto* to = row->CreateCheckStrElm(c->GetChecked(), c->GetStr());
        to->SetCheckIcons(c->GetOffIcon(), c->GetOnIcon(), c->GetLockIcon());
        made = to;
    } else if (auto* c = dynamic_cast<ZTableXDataCheckElement*>(from)) {
        auto* to = row->CreateCheckElm(c->GetChecked());
        to->SetCheckIcons(c->GetOffIcon(), c->GetOnIcon(), c->GetLockIcon());
        made = to;
    } else if (auto* c = dynamic_cast<ZTableXDataBitmapElement*>(from)) {
        auto* to = row->CreateBitmapElm();
        to->SetBitMap(c->GetBitmap());
        made = to;
    } else if (auto* c = dynamic_cast<ZTableXDataPointerElement*>(from)) {
        made = row->CreatePointerElm(c->GetPointer());
    } else {
        // A null `from` fails every cast above and ends here; so does a cell of a kind not listed.
        made = row->CreateStrElm(1, "", 0x8024, 0);  // a row shorter than the columns
    }
    auto* toText = dynamic_cast<ZTableXDataStrElement*>(made);
    auto* fromText = dynamic_cast<ZTableXDataStrElement*>(from);
    // Runs for each kind that is a text cell on both sides, so the branches above need to set only
    // what is special to them.
    if (toText && fromText) CopyTextSettings(toText, fromText);
    // The filler cell has no source and keeps the settings it was created with.
    if (from) {
        made->SetEditOk(from->GetEditOk());
        made->SetLocked(from->GetLocked());
        made->SetDefFColor(from->GetDefFColor());
        made->SetListener(from->GetListener());
    }
    return made;
}

}  // namespace

// ---- construction ------------------------------------------------------------------------

ZTableControlX::ZTableControlX(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height),
      columnHeader(std::make_unique<ZTableXColumnHeader>(caption, left, top, width, 25, this)),
      rowHeader(std::make_unique<ZTableXRowHeader>(caption, left, top, 25, height)),
      corner(std::make_unique<ZTableXCorner>(caption, left, top, width, height)),
      verticalScroll(std::make_unique<ZVerticalScroll>(Caption("verticalscroll"), 0, 0, 17, 0)),
      horizonScroll(std::make_unique<ZHorizonScroll>(Caption("horizonscroll"), 0, 0, 0, 17))
{
    verticalScroll->SetMaxRimit(rowHeader->GetHeaderList()->GetCount());
    verticalScroll->SetFocusable(0);
    rowHeader->SetVertScroll(verticalScroll.get());
    horizonScroll->SetMaxRimit(columnHeader->GetHeaderList()->GetCount());
    horizonScroll->SetFocusable(0);
    // Built in the body because it takes plain pointers to both headers and both bars. They have
    // to outlive it, which the destructor sees to.
    data = std::make_unique<ZTableXData>(caption, left, top, width, height, columnHeader.get(), rowHeader.get(),
                                         verticalScroll.get(), horizonScroll.get());
    // Row header and cells refer to each other, so this half of the link can be made only once the
    // cells exist.
    rowHeader->SetDataList(data->GetDataList());
    rowHeader->SetData(data.get());
}

ZTableControlX::~ZTableControlX()
{
    // Destroys every window while all the objects are still alive, since the parts hold pointers
    // to one another.
    for (ZControl* c : std::vector<ZControl*>{data.get(), corner.get(), rowHeader.get(), columnHeader.get(),
                                              verticalScroll.get(), horizonScroll.get()})
        DestroyOwnedWindow(c);
    // Freed ahead of the other members because it points to the headers and bars.
    data.reset();
}

void ZTableControlX::Show(HWND parent, int id)
{
    // WS_CLIPCHILDREN keeps the grid's own erasing and frame lines from painting over its
    // children.
    SetHWND(ShowControlWindow(this, "ztablecontrlx", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, parent, id));
}

LRESULT ZTableControlX::OnCreate(HWND hwnd, WPARAM, LPARAM)
{
    SetHWND(hwnd);  // the first WM_SIZE lays the children out before CreateWindow returns
    columnHeader->Show(hwnd, 1);
    rowHeader->Show(hwnd, 2);
    corner->Show(hwnd, 3);
    // The cells take the grid's own id, while headers and corner use 1 to 3 and the bars the ids
    // that OnCommand switches on.
    data->Show(hwnd, static_cast<int>(GetId()));
    verticalScroll->Show(hwnd, ZTABLEX_VSCROLL);
    horizonScroll->Show(hwnd, ZTABLEX_HSCROLL);
    // A bar that is switched off is still created and only hidden, so SetViewVertScroll can show
    // it later without building it.
    if (!viewVertScroll) ShowWindow(verticalScroll->GetHWND(), SW_HIDE);
    if (!viewHoriScroll) ShowWindow(horizonScroll->GetHWND(), SW_HIDE);
    return 0;
}

// ---- layout and painting -----------------------------------------------------------------

void ZTableControlX::LayOut()
{
    // The setters below can be called before the window exists; the first WM_SIZE does the layout
    // then.
    if (!GetHWND()) return;
    RECT client;
    GetClientRect(GetHWND(), &client);
    grid::GridLayout l = grid::LayOutGrid({client.right, client.bottom, rowHeader->GetWidth(), columnHeader->GetHeight(),
                                           viewVertScroll != 0, viewHoriScroll != 0, verticalScroll->GetWidth(),
                                           horizonScroll->GetHeight()});
    Place(corner.get(), l.corner);
    Place(rowHeader.get(), l.rowHeader);
    Place(columnHeader.get(), l.columnHeader);
    Place(data.get(), l.cells);
    // A hidden bar keeps its old rectangle; the setter that shows it lays out again and gives it a
    // fresh one.
    if (viewVertScroll) Place(verticalScroll.get(), l.vertical);
    if (viewHoriScroll) Place(horizonScroll.get(), l.horizontal);
}

LRESULT ZTableControlX::OnSize(HWND, WPARAM, LPARAM)
{
    LayOut();
    return 0;
}

// Draws one pixel higher than the rectangle at the top. For a client starting at 0 the top line
// falls on -1, outside the window, so only the left, bottom and right lines are seen.
void ZTableControlX::Draw(HDC dc, RECT* rect)
{
    gdi::SelectScope pen(dc, GetGray2Pen());
    MoveToEx(dc, rect->left, rect->top - 1, nullptr);
    LineTo(dc, rect->left, rect->bottom - 1);
    LineTo(dc, rect->right - 1, rect->bottom - 1);
    LineTo(dc, rect->right - 1, rect->top - 1);
    LineTo(dc, rect->left, rect->top - 1);
}

LRESULT ZTableControlX::OnPaint(HWND hwnd, WPARAM, LPARAM)
{
    gdi::PaintScope paint(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    Draw(paint, &client);
    return 0;
}

// Without a window only the flag is kept, and OnCreate acts on it. With one, the layout is redone
// so that the cells take over or give up the bar's strip.
void ZTableControlX::SetViewVertScroll(int on)
{
    viewVertScroll = on ? 1 : 0;
    if (!verticalScroll->GetHWND()) return;
    ShowWindow(verticalScroll->GetHWND(), on ? SW_SHOW : SW_HIDE);
    LayOut();
}

void ZTableControlX::SetViewHoriScroll(int on)
{
    viewHoriScroll = on ? 1 : 0;
    if (!horizonScroll->GetHWND()) return;
    ShowWindow(horizonScroll->GetHWND(), on ? SW_SHOW : SW_HIDE);
    LayOut();
}

void ZTableControlX::SetListener(HWND hwnd)
{
    listener = hwnd;
    data->SetListener(hwnd);
}

ColumnHeaderList* ZTableControlX::GetColumnHeaderList() const { return columnHeader->GetHeaderList(); }
RowHeaderList* ZTableControlX::GetRowHeaderList() const { return rowHeader->GetHeaderList(); }
ZTableXDataList* ZTableControlX::GetDataList() const { return data->GetDataList(); }
int ZTableControlX::GetRowHeight() const { return rowHeader->GetRowHeight(); }

// Changes no width itself; it redraws header and cells after widths were changed, so that the two
// agree.
void ZTableControlX::ResizeColumn()
{
    columnHeader->Refresh();
    data->Refresh();
}

// Both sides must get the same height, or the row captions would not stay level with their cells.
void ZTableControlX::SetRowHeight(int h)
{
    rowHeader->SetRowHeight(h);
    data->SetRowHeight(h);
}

int ZTableControlX::GetColumnMaxRight() const { return columnHeader->GetColumnRight(); }
int ZTableControlX::GetDataRight() const { return GetColumnMaxRight() + corner->GetWidth(); }

// Adds up the entries' heights and does not read their tops, so the result holds even before
// UpdateRowsTop has run. An empty list gives 0.
int ZTableControlX::GetRowMaxBottom() const
{
    int bottom = 0;
    for (ZListXElement* e = GetRowHeaderList()->GetFirstElement(); e; e = e->GetNextElement())
        bottom += static_cast<RowHeaderElement*>(e)->GetHeight();
    return bottom;
}

// Shifts the sum by the header strip above the cells: three rows of 20 under a corner 25 high give
// 85.
int ZTableControlX::GetDataBottom() const { return GetRowMaxBottom() + corner->GetHeight(); }

// Brings everything that depends on the lists back into line, and is meant to follow a change of
// rows or columns. The limits are set first because the draw starts are taken from the bars, and
// the headers and cells are redrawn from those. Any selection is dropped on the way.
void ZTableControlX::UpdateControl()
{
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, TRUE);
    // A bar's position is the first row or column shown: the headers follow a position
    // that a shorter list lowered.
    verticalScroll->SetMaxRimit(GetRowHeaderList()->GetCount());
    if (rowHeader->GetDrawStart() != verticalScroll->GetSriderPosition())
        rowHeader->SetDrawStart(verticalScroll->GetSriderPosition());
    if (verticalScroll->GetHWND()) SendMessageA(verticalScroll->GetHWND(), WM_SIZE, SIZE_RESTORED, 0);
    horizonScroll->SetMaxRimit(GetColumnHeaderList()->GetCount());
    if (columnHeader->GetDrawStart() != horizonScroll->GetSriderPosition())
        columnHeader->SetDrawStart(horizonScroll->GetSriderPosition());
    if (horizonScroll->GetHWND()) SendMessageA(horizonScroll->GetHWND(), WM_SIZE, SIZE_RESTORED, 0);
    columnHeader->Refresh();
    rowHeader->Refresh();
    ZTableSelectNumberList* selected = data->GetSelectNumberList();
    for (ZTableSelectNumberElement* e = selected->GetFirstElm(); e; e = e->GetNextElm()) {
        // The selection is kept as row and column numbers, which may lie past the end once rows or
        // columns are gone; hence the null checks. Locked cells are passed over.
        ZTableXDataRow* row = GetDataList()->GetRow(e->GetRowNum());
        ZTableXDataElement* cell = row ? row->GetIndexElement(e->GetColumnNum()) : nullptr;
        if (cell && !cell->GetLocked()) cell->IsSelect(0);
    }
    // Emptied only after the walk, which still needs its elements.
    selected->Release();
    data->Refresh();
    corner->Draw();
    if (corner->GetHWND()) InvalidateRect(corner->GetHWND(), nullptr, FALSE);
    for (ZControl* bar : {static_cast<ZControl*>(verticalScroll.get()), static_cast<ZControl*>(horizonScroll.get())})
        if (bar->GetHWND()) InvalidateRect(bar->GetHWND(), nullptr, TRUE);
}

// ---- rows and columns ----------------------------------------------------------------------

void ZTableControlX::DeleteRow(int n)
{
    // Comes first: the cell being edited may belong to the row about to be freed, and the grid
    // must not keep hold of it.
    data->ForgetEditing();
    // The same number goes to both lists, which keeps entries and rows matched by position.
    // Nothing is redrawn here; UpdateControl does that.
    GetRowHeaderList()->Delete(n);
    GetDataList()->Delete(n);
}

// Takes the header entry and the nth cell of each row, so the remaining cells stay under their
// captions. As in DeleteRow, editing is dropped first and redrawing is left to the caller.
void ZTableControlX::DeleteColumn(int n)
{
    data->ForgetEditing();
    GetColumnHeaderList()->Delete(n);
    for (ZListXElement* e = GetDataList()->GetFirstElement(); e; e = e->GetNextElement()) RowOf(e)->Delete(n);
}

// Each top is the sum of the heights before it: heights 20, 20 and 30 give tops 0, 20 and 40. Rows
// and entries are summed separately, each from its own heights. Needed after any change of order,
// and before drawing.
void ZTableControlX::UpdateRowsTop()
{
    int top = 0;
    for (ZListXElement* e = GetDataList()->GetFirstElement(); e; e = e->GetNextElement()) {
        RowOf(e)->SetTop(top);
        top += RowOf(e)->GetHeight();
    }
    top = 0;
    for (ZListXElement* e = GetRowHeaderList()->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* entry = static_cast<RowHeaderElement*>(e);
        entry->SetTop(top);
        top += entry->GetHeight();
    }
}

// Sorts positions and not the rows themselves, so that one order can be applied to both lists.
// Texts "b", "a", "c" give the order 1, 0, 2 when ascending. Comparison is by text throughout, so
// "10" comes before "9".
void ZTableControlX::InsertableSort(int column, int ascending)
{
    ZTableXDataList* rows = GetDataList();
    // A copy, because Reorder changes the list while the old sequence is still being read from
    // here.
    const std::vector<ZListXElement*> before = rows->Elements();
    std::vector<std::string> keys;
    keys.reserve(before.size());
    for (ZListXElement* e : before) {
        auto* cell = dynamic_cast<ZTableXDataStrElement*>(RowOf(e)->GetIndexElement(column));
        // A missing cell or one without text counts as an empty text, so it comes first when
        // ascending and last when descending.
        keys.push_back(cell ? cell->GetStr() : "");
    }
    std::vector<size_t> order(before.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so rows with equal texts keep their order in both directions. Both comparisons are
    // strict, as the sort requires: equal keys must give false.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int c = lstrcmpA(keys[a].c_str(), keys[b].c_str());
        return ascending ? c < 0 : c > 0;
    });
    std::vector<ZListXElement*> sorted;
    for (size_t i : order) sorted.push_back(before[i]);
    rows->Reorder(sorted);
    // Each entry moves with the row at its position.
    RowHeaderList* entries = GetRowHeaderList();
    const std::vector<ZListXElement*> entriesBefore = entries->Elements();
    // With lists of different lengths the positions in `order` could lie past the end of the
    // entries, so these then stay as they are.
    if (entriesBefore.size() == before.size()) {
        std::vector<ZListXElement*> moved;
        for (size_t i : order) moved.push_back(entriesBefore[i]);
        entries->Reorder(moved);
    }
    UpdateRowsTop();
    data->Refresh();
    rowHeader->Refresh();
}

void ZTableControlX::RowsDragged(HWND hwnd)
{
    // The rows where the button went down and up. If either number has no element, At gives null
    // and that list is left unchanged.
    const int from = rowHeader->GetLbOn();
    const int to = rowHeader->GetLbOff();
    ZTableXDataList* rows = GetDataList();
    RowHeaderList* entries = GetRowHeaderList();
    ZListXElement* rowFrom = rows->At(from);
    ZListXElement* rowTo = rows->At(to);
    ZListXElement* entryFrom = entries->At(from);
    ZListXElement* entryTo = entries->At(to);
    // The row header's setting decides between two meanings of a drag: exchange the two rows, or
    // move one to the place of the other. Both lists have to be treated alike.
    const bool swap = rowHeader->GetSoatable() != 0;
    if (rowFrom && rowTo) swap ? rows->Irekae(rowFrom, rowTo) : rows->Insert(rowFrom, rowTo);
    if (entryFrom && entryTo) swap ? entries->Irekae(entryFrom, entryTo) : entries->Insert(entryFrom, entryTo);
    // A swap as well as a move: drawing and the row header find rows by their tops.
    UpdateRowsTop();
    data->Refresh();
    rowHeader->Refresh();
    // Tells the parent with this grid's handle in lParam. The value is not null, which sets the
    // notice apart from the row header's own message, so a grid further up would pass it on and
    // not drag its own rows.
    SendMessageA(GetParent(hwnd), WM_COMMAND, ZTABLEX_ROWS_DRAGGED, reinterpret_cast<LPARAM>(hwnd));
}

// ---- commands and the wheel ----------------------------------------------------------------

LRESULT ZTableControlX::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ZTABLEX_VSCROLL:
        // A bar that is switched off must not scroll the grid; its command ends here and does not
        // reach the parent.
        if (!viewVertScroll) return 0;
        // The position sent by the bar is used as it is, as the first row to draw. The header
        // comes first because the cells are drawn to match it.
        rowHeader->SetDrawStart(static_cast<int>(lParam));
        rowHeader->Refresh();
        data->Refresh();
        return 0;
    case ZTABLEX_HSCROLL:
        if (!viewHoriScroll) return 0;
        columnHeader->SetDrawStart(static_cast<int>(lParam));
        columnHeader->Refresh();
        data->Refresh();
        return 0;
    case ZTABLEX_ROWS_DRAGGED:
        // Null marks a drag in this grid's own row header. With a handle the message comes from
        // another grid and goes up to the parent.
        if (reinterpret_cast<HWND>(lParam) == nullptr) {
            RowsDragged(hwnd);
            return 0;
        }
        break;
    default: break;
    }
    return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
}

LRESULT ZTableControlX::OnMouseWheel(HWND, WPARAM wParam, LPARAM lParam)
{
    // A linked control takes over the wheel completely, even if this grid has a bar of its own.
    // Links must not form a ring, as the calls would never end.
    if (otherScroll) return otherScroll->OnMouseWheel(otherScroll->GetHWND(), wParam, lParam);
    if (!viewVertScroll || !verticalScroll->GetHWND()) return 0;
    // Signed, so turning back gives a negative number. Only the direction counts: one step for
    // each message.
    const short delta = static_cast<short>(HIWORD(wParam));
    if (delta != 0)
        SendMessageA(verticalScroll->GetHWND(), WM_COMMAND, delta > 0 ? ZSCROLL_UP : ZSCROLL_DOWN, 0);
    return 0;
}

// ---- changes and copies --------------------------------------------------------------------

int ZTableControlX::IsUpdate()
{
    // Stops at the first changed cell and returns that cell's own value, which need not be 1;
    // callers should test for non-zero.
    for (ZListXElement* e = GetDataList()->GetFirstElement(); e; e = e->GetNextElement())
        for (ZListXElement* c = RowOf(e)->GetFirstElement(); c; c = c->GetNextElement())
            if (int changed = static_cast<ZTableXDataElement*>(c)->IsUpdate()) return changed;
    // Reached when no cell has changed: a new row order or a change noted by the cell area still
    // counts.
    return rowHeader->GetSoated() || data->GetChanged() ? 1 : 0;
}

void ZTableControlX::DataUpdateFalse()
{
    for (ZListXElement* e = GetDataList()->GetFirstElement(); e; e = e->GetNextElement())
        for (ZListXElement* c = RowOf(e)->GetFirstElement(); c; c = c->GetNextElement())
            static_cast<ZTableXDataElement*>(c)->IsUpdated(0);
    rowHeader->SetSoated(0);
}

// Replaces columns, row entries and cells with copies from `source`, which must be another grid,
// since the lists here are emptied before it is read. Nothing is redrawn, so UpdateControl should
// follow.
void ZTableControlX::CopyZTableControlX(ZTableControlX* source)
{
    // Editing is dropped before the rows are released, as the edited cell is freed with them.
    data->ForgetEditing();
    ColumnHeaderList* columns = GetColumnHeaderList();
    columns->Release();
    columns->initialize();
    for (ZListXElement* e = source->GetColumnHeaderList()->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* c = static_cast<ColumnHeaderElement*>(e);
        columns->CreateColumnHeaderElm(c->GetWidth(), c->GetStr());
    }
    RowHeaderList* entries = GetRowHeaderList();
    entries->Release();
    entries->initialize();
    for (ZListXElement* e = source->GetRowHeaderList()->GetFirstElement(); e; e = e->GetNextElement())
        entries->CreateRowHeaderElm(static_cast<RowHeaderElement*>(e)->GetStr());
    ZTableXDataList* rows = GetDataList();
    rows->Release();
    rows->initialize();
    const int count = columns->GetCount();
    for (ZListXElement* e = source->GetDataList()->GetFirstElement(); e; e = e->GetNextElement()) {
        ZTableXDataRow* row = rows->CreateRowElm();
        // One cell per column, whatever the source row holds.
        ZListXElement* from = RowOf(e)->GetFirstElement();
        // With three columns, a source row of two cells gets an empty text cell as its third, and
        // a row of five loses its last two.
        for (int c = 1; c <= count; ++c) {
            AppendCopy(row, static_cast<ZTableXDataElement*>(from));
            if (from) from = from->GetNextElement();
        }
    }
}

// Returns 1 for different and 0 for equal; two null grids are equal, one null grid is not. Counts
// are compared ahead of the contents, so the paired walks run over lists of the same length.
// Column widths, colours and cell settings play no part.
int IsDifferTable(ZTableControlX* a, ZTableControlX* b)
{
    if (!a || !b) return a != b ? 1 : 0;
    ColumnHeaderList* ca = a->GetColumnHeaderList();
    ColumnHeaderList* cb = b->GetColumnHeaderList();
    if (ca->GetCount() != cb->GetCount()) return 1;
    for (ZListXElement *x = ca->GetFirstElement(), *y = cb->GetFirstElement(); x && y;
         x = x->GetNextElement(), y = y->GetNextElement())
        if (lstrcmpA(static_cast<ColumnHeaderElement*>(x)->GetStr(), static_cast<ColumnHeaderElement*>(y)->GetStr()))
            return 1;
    RowHeaderList* ea = a->GetRowHeaderList();
    RowHeaderList* eb = b->GetRowHeaderList();
    if (ea->GetCount() != eb->GetCount()) return 1;
    for (ZListXElement *x = ea->GetFirstElement(), *y = eb->GetFirstElement(); x && y;
         x = x->GetNextElement(), y = y->GetNextElement())
        if (lstrcmpA(static_cast<RowHeaderElement*>(x)->GetStr(), static_cast<RowHeaderElement*>(y)->GetStr()))
            return 1;
    ZTableXDataList* ra = a->GetDataList();
    ZTableXDataList* rb = b->GetDataList();
    if (ra->GetCount() != rb->GetCount()) return 1;
    for (ZListXElement *x = ra->GetFirstElement(), *y = rb->GetFirstElement(); x && y;
         x = x->GetNextElement(), y = y->GetNextElement()) {
        ZListXElement* p = RowOf(x)->GetFirstElement();
        ZListXElement* q = RowOf(y)->GetFirstElement();
        // An exact comparison of the strings, unlike the captions above, which go through lstrcmpA
        // and its locale rules.
        for (; p && q; p = p->GetNextElement(), q = q->GetNextElement())
            if (ValueOf(static_cast<ZTableXDataElement*>(p)) != ValueOf(static_cast<ZTableXDataElement*>(q))) return 1;
        if (p || q) return 1;  // rows of different lengths
    }
    return 0;
}

// ---- the master-maintenance table ----------------------------------------------------------

MasterMenteTable::MasterMenteTable(char* caption, int left, int top, int width, int height)
    : ZTableControlX(caption, left, top, width, height)
{
    // Records are found by row number, and a drag would reorder rows and entries but not
    // mmRowList. Both settings are therefore off, to keep the numbers matched.
    GetRowHeader()->SetSoatable(0);
    GetRowHeader()->SetInsertable(0);
}

MasterMenteTable::~MasterMenteTable() = default;

void MasterMenteTable::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "mastermentetable", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, parent, id));
}

// Opens the menu for the row under the mouse, but only if that row has a record and the record is
// marked as written; elsewhere the click does nothing.
LRESULT MasterMenteTable::OnRButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    MMRowElm* record = mmRowList.GetIndexElement(GetRowHeader()->GetOnMouseRow());
    if (!record || !record->GetWrited()) return 0;
    // Set before the menu opens, because OnCommand needs it when the choice arrives.
    selectRow = record;
    elementseam::TrackMenu(hwnd, MASTERMENTE_MENU, 0);
    return 0;
}

LRESULT MasterMenteTable::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The base runs first, and as it does not know the menu commands it passes them to the parent.
    // The parent thus hears of a choice before the row is marked. The base's result is dropped.
    ZTableControlX::OnCommand(hwnd, wParam, lParam);
    if (!selectRow) return 0;
    switch (LOWORD(wParam)) {
    case MASTERMENTE_MODIFY:
        // A COLORREF keeps blue in its high byte, so this is blue and the 0x0000FF below is red.
        // The 0 unlocks the cells, which an earlier delete may have locked.
        MarkRow(" 修正", 0xFF0000, 0);
        selectRow->SetUpdate(1);
        // Modified and deleted exclude each other: each command sets one flag and clears the
        // other, so the last choice wins.
        selectRow->SetDeleted(0);
        break;
    case MASTERMENTE_DELETE:
        MarkRow(" 削除", 0x0000FF, 1);
        selectRow->SetDeleted(1);
        selectRow->SetUpdate(0);
        break;
    default: break;
    }
    return 0;
}

// Shows the mark on the row header entry and colours and locks the cells. selectRow must not be
// null, which OnCommand has checked. Entry and row are looked up separately, so a missing one does
// not stop the other.
void MasterMenteTable::MarkRow(const char* mark, COLORREF colour, int locked)
{
    const int n = GetRowHeader()->GetOnMouseRow();
    if (auto* entry = static_cast<RowHeaderElement*>(GetRowHeaderList()->At(n))) {
        // Starts from the record's own text and not from the caption on show, so a second choice
        // replaces the first mark and does not add to it.
        const std::string caption = std::string(selectRow->GetStr()) + mark;
        entry->SetStr(grid::Fit(caption.c_str(), 63).c_str());
        entry->SetDefFColor(colour);
    }
    if (ZTableXDataRow* row = GetDataList()->GetRow(n)) {
        for (ZListXElement* c = row->GetFirstElement(); c; c = c->GetNextElement()) {
            auto* cell = static_cast<ZTableXDataElement*>(c);
            cell->SetDefFColor(colour);
            cell->SetLocked(locked);
        }
    }
    GetData()->Refresh();
    GetRowHeader()->Refresh();
}

MasterMenteTableControl::MasterMenteTableControl(char* caption, int left, int top, int width, int height)
    : ZBitMapControl(caption, left, top, width, height),
      table(std::make_unique<MasterMenteTable>(Caption(""), 0, 0, 0, 0))
{
}

// The table's window is destroyed here while its object still exists; the member frees the object
// afterwards.
MasterMenteTableControl::~MasterMenteTableControl() { DestroyOwnedWindow(table.get()); }

void MasterMenteTableControl::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "mastermentetablecontrol", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, parent, id));
}
