// The cell area: construction, painting, the pointer and the pop-up editors. Keys,
// typing, the clipboard, the context menu, dropped files and the text editor are in
// ZTableXDataInput.cpp.
#include "ZTableXData.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "DayElement.h"
#include "DragArea.h"
#include "ZCarenderPopup.h"
#include "ZComboPopup.h"
#include "ZDateText.h"
#include "ZScrollControl.h"
#include "ZSharedObjects.h"
#include "ZStringList.h"
#include "ZTableXHeader.h"
#include "controls/ComboOpening.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"
#include "sheet/GridRules.h"

namespace {

// The words are read as signed, because a captured pointer can lie left of or above the window. A
// low word of 0xFFFB has to become -5, not 65531, or the edge tests during a drag would go wrong.
POINT PointOf(LPARAM l) { return POINT{static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))}; }

char* NoCaption() { return const_cast<char*>(""); }

// The screen point of an area point.
POINT ToScreen(HWND hwnd, POINT p)
{
    ClientToScreen(hwnd, &p);
    return p;
}

}  // namespace

// The four pop-up and editor objects are built here without windows; OnCreate makes the windows
// once this area has one to be their parent. The grid starts with ten rows of five empty text
// cells, so drawing and hit tests have rows to work on before the owner fills it.
ZTableXData::ZTableXData(char* caption, int left, int top, int width, int height,
                         ZTableXColumnHeader* columnHeader_, ZTableXRowHeader* rowHeader_,
                         ZScrollControl* vertScroll_, ZScrollControl* horizonScroll_)
    : ZBitMapControl(caption, left, top, width, height),
      columnHeader(columnHeader_),
      rowHeader(rowHeader_),
      edit(std::make_unique<ZTableXEdit>(NoCaption(), 0, 0, 0, 0)),
      dragArea(std::make_unique<DragArea>(NoCaption(), 0, 0, 0, 0)),
      vertScroll(vertScroll_),
      horizonScroll(horizonScroll_),
      dragBrush(GetMenuBrush()),
      comboBox(std::make_unique<ZComboPopup>(NoCaption(), 0, 0, 0, 0)),
      carenderPop(std::make_unique<ZCarenderPopup>(NoCaption(), 0, 0, 0, 0))
{
    dataList.SetListenerControl(this);
    for (int r = 0; r < 10; ++r) {
        ZTableXDataRow* row = dataList.CreateRowElm();
        for (int c = 0; c < 5; ++c) row->CreateStrElm(1, "", 0x8024, 0);
    }
    GetBackGroundC()->SetDefCr(0xFFFFFF);
    GetBackGroundC()->SetOverCr(0xF4F4F4);
    GetPenC()->SetDefCr(GetGray2Cr());
    GetFontable()->SetFontSize(10);
}

ZTableXData::~ZTableXData()
{
    // The windows go first, while the objects behind them still exist; the unique_ptr members are
    // freed only after this body has run.
    DestroyOwnedWindow(carenderPop.get());
    DestroyOwnedWindow(dragArea.get());
    DestroyOwnedWindow(edit.get());
    DestroyOwnedWindow(comboBox.get());
}

void ZTableXData::Show(HWND parent, int id)
{
    // WS_CLIPCHILDREN keeps the area's own painting from running over the text editor, which is a
    // child window lying on top of the cells.
    SetHWND(ShowControlWindow(this, "ztablexdata", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, parent, id));
}

// The children need this window as their parent, so they are made here and not in the constructor.
// The editor and both pop-ups are hidden again at once and appear only when a cell opens them. The
// drag area stays shown but has no size until a button goes down.
LRESULT ZTableXData::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZBitMapControl::OnCreate(hwnd, wParam, lParam);
    edit->Show(hwnd, 1);
    ShowWindow(edit->GetHWND(), SW_HIDE);
    dragArea->Show(hwnd, 0);
    // The flag is read only here, so it has to be set before the window is created to have an
    // effect at this point.
    if (dragFileOk) DragAcceptFiles(hwnd, TRUE);
    comboBox->Show(hwnd, 0);
    comboBox->SetListener(static_cast<ZControl*>(this));
    ShowWindow(comboBox->GetHWND(), SW_HIDE);
    carenderPop->Show(hwnd, 0);
    carenderPop->SetListener(static_cast<ZControl*>(this));
    ShowWindow(carenderPop->GetHWND(), SW_HIDE);
    return 0;
}

// Takes ownership of the new editor and frees the old one. Handing in the current editor must
// change nothing: reset() with the same pointer would delete it and keep a dangling pointer.
// OpenEditor does nothing until the new editor has a window.
void ZTableXData::SetEdit(ZTableXEdit* e)
{
    if (e == edit.get()) return;
    DestroyOwnedWindow(edit.get());
    edit.reset(e);
}

// ---- geometry ----------------------------------------------------------------------------

ZTableXDataElement* ZTableXData::CellAt(int row, int column)
{
    // A missing row gives null, so callers can pass positions that may no longer exist and test
    // only the result.
    ZTableXDataRow* r = dataList.GetRow(row);
    return r ? r->GetIndexElement(column) : nullptr;
}

// Turns the current cell's place in the sheet into area coordinates by taking off the scrolled
// distance. A column 60 wide at 200 with 80 scrolled away spans 120 to 180. The result can be
// negative for a cell scrolled out of view, and is an empty rectangle if there is no current cell.
RECT ZTableXData::GetSelectRect()
{
    ZTableXDataRow* row = dataList.GetRow(selectRow);
    auto* column = static_cast<ColumnHeaderElement*>(columnHeader->GetHeaderList()->GetIndexElement(selectColumn));
    if (!row || !column) return RECT{0, 0, 0, 0};
    const int x = columnHeader->GetHeaderList()->GetLeft(column) - columnHeader->GetMinusWidth();
    const int y = row->GetTop() - rowHeader->GetMinusHeight();
    return RECT{x, y, x + column->GetWidth(), y + row->GetHeight()};
}

// Finds the cell under an area point, counting from 1, and stores it in onMouseRow and
// onMouseColumn without selecting it. Points past the last row or column are held to the last one,
// so a drag beyond the cells still ends on a cell.
void ZTableXData::SetOnMouseRowColumn(POINT p)
{
    const int count = dataList.GetCount();
    const int at = p.y + rowHeader->GetMinusHeight();
    int row = dataList.FirstWhere([at](ZListXElement* e) {
        auto* r = static_cast<ZTableXDataRow*>(e);
        return r->GetTop() + r->GetHeight() > at;
    });
    onMouseRow = std::min(row, count);
    // The running right edge starts left of the area by the scrolled width. With columns of 50, 80
    // and 60 and 60 scrolled away, the edges are -10, 70 and 130, so x = 20 falls in column 2. The
    // comparison is strict: x = 70 already belongs to column 3.
    int x = -columnHeader->GetMinusWidth();
    int n = 1;
    ColumnHeaderList* columns = columnHeader->GetHeaderList();
    onMouseColumn = columns->GetCount();
    for (ZListXElement* e = columns->GetFirstElement(); e; e = e->GetNextElement(), ++n) {
        x += static_cast<ColumnHeaderElement*>(e)->GetWidth();
        if (x > p.x) {
            onMouseColumn = n;
            break;
        }
    }
}

// Gives the rows one height and rebuilds their tops as a running sum, so a height of 20 yields 0,
// 20, 40. The tops must keep rising down the list, because painting and the pointer search both
// take the first row that matches.
void ZTableXData::SetRowHeight(int h)
{
    int top = 0;
    for (ZListXElement* e = dataList.GetFirstElement(); e; e = e->GetNextElement()) {
        auto* row = static_cast<ZTableXDataRow*>(e);
        row->SetHeight(h);
        row->SetTop(top);
        top += h;
    }
}

// Puts the current cell and the drag start back on the first cell. Row numbers start at 1, so 0
// means that the pointer is on no cell and no row is highlighted. Nothing is repainted here.
void ZTableXData::InitMouse()
{
    selectColumn = selectRow = 1;
    dragStartColumn = dragStartRow = 1;
    onMouseColumn = onMouseRow = 0;
    focusRow = 0;
}

// ---- selection -------------------------------------------------------------------------

void ZTableXData::ClearSelection()
{
    // The list says which cells carry the selected flag, so the flags must be cleared before it is
    // released. It holds positions, not cell pointers, and a position without a cell is passed
    // over.
    for (ZTableSelectNumberElement* e = selectNumberList.GetFirstElm(); e; e = e->GetNextElm())
        if (ZTableXDataElement* cell = CellAt(e->GetRowNum(), e->GetColumnNum())) cell->IsSelect(0);
    selectNumberList.Release();
}

// Keeps the two records of a selection in step: the flag on the cell, which painting reads, and
// the position in the list, which ClearSelection walks. A position without a cell adds to neither.
void ZTableXData::Select(int row, int column)
{
    ZTableXDataElement* cell = CellAt(row, column);
    if (!cell) return;
    cell->IsSelect(1);
    selectNumberList.CreateElm(row, column);
}

// The corners may come in any order: from row 4, column 3 to row 2, column 1 selects the nine
// cells of rows 2 to 4 and columns 1 to 3. It adds to the selection, so callers wanting only this
// range clear first.
void ZTableXData::SelectRange(int row1, int column1, int row2, int column2)
{
    for (int r = std::min(row1, row2); r <= std::max(row1, row2); ++r)
        for (int c = std::min(column1, column2); c <= std::max(column1, column2); ++c) Select(r, c);
}

// Makes the cell last found by SetOnMouseRowColumn the current one and passes it to both headers.
// That search has to run first, or an older pointer position is used. The caller repaints.
void ZTableXData::FollowPointer()
{
    selectRow = onMouseRow;
    selectColumn = onMouseColumn;
    columnHeader->SetSelectData(selectColumn);
    rowHeader->SetSelectData(selectRow);
}

void ZTableXData::MoveSelectCell() { FollowPointer(); }

// ---- painting --------------------------------------------------------------------------

void ZTableXData::Refresh()
{
    // The picture is redrawn in memory first and the window is then invalidated without erasing
    // its background, since the picture covers it and erasing would only flicker.
    Draw();
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, FALSE);
}

void ZTableXData::RepaintAll()
{
    columnHeader->Refresh();
    rowHeader->Refresh();
    Refresh();
}

// Paints from the first row whose top is at or past the scrolled height and puts it at y = 0. With
// rows of 20 and 40 scrolled away, that is row 3. GetSelectRect subtracts the scrolled height
// instead, so the two agree only while that height equals the top of a row.
void ZTableXData::PaintRows(HDC dc, int width, int height)
{
    gdi::Brush normal = gdi::SolidBrush(GetBackGroundC()->GetDefCr());
    gdi::Brush hover = gdi::SolidBrush(GetBackGroundC()->GetOverCr());
    gdi::Brush noEdit = gdi::SolidBrush(noEditCr);
    gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(GetPenC()->GetDefCr()));
    const int minusHeight = rowHeader->GetMinusHeight();
    const int indent = GetFontable()->GetLeftIndent();
    ZListXElement* firstColumn = columnHeader->GetHeaderList()->GetIndexElement(columnHeader->GetDrawStart());
    int n = dataList.FirstWhere([minusHeight](ZListXElement* e) {
        return static_cast<ZTableXDataRow*>(e)->GetTop() >= minusHeight;
    });
    int y = 0;
    for (ZListXElement* e = dataList.At(n); e; e = e->GetNextElement(), ++n) {
        auto* row = static_cast<ZTableXDataRow*>(e);
        const int h = row->GetHeight();
        gdi::Brush emphasis = row->IsKyotyoRow() ? gdi::SolidBrush(row->GetKyotyoCr()) : gdi::Brush();
        int x = 0;
        ZListXElement* c = row->GetIndexElement(columnHeader->GetDrawStart());
        // Only as many cells as there are columns: a short row ends early.
        for (ZListXElement* col = firstColumn; col && c && x < width; col = col->GetNextElement(), c = c->GetNextElement()) {
            auto* cell = static_cast<ZTableXDataElement*>(c);
            const int w = static_cast<ColumnHeaderElement*>(col)->GetWidth();
            // The first condition that holds wins: a selected cell looks selected even when it is
            // also updated or in the highlighted row. Whether a cell can be edited shows only when
            // nothing above it applies.
            HBRUSH fill = cell->IsSelect()           ? dragBrush
                          : cell->IsUpdated()        ? GetFocusStcBrush()
                          : n == focusRow            ? hover.get()
                          : row->IsGrayRow()         ? GetGray5Brush()
                          : row->IsKyotyoRow()       ? emphasis.get()
                          : cell->GetEditOk()        ? normal.get()
                                                     : noEdit.get();
            RECT r{x, y, x + w, y + h};
            FillRect(dc, &r, fill);
            // Only the bottom and right edges are drawn; the neighbours' lines close the other
            // two, so grid lines stay one pixel thick. LineTo leaves out its end point, which is
            // why the last target is one pixel above the cell.
            MoveToEx(dc, r.left, r.bottom - 1, nullptr);
            LineTo(dc, r.right - 1, r.bottom - 1);
            LineTo(dc, r.right - 1, r.top - 1);
            RECT inner{r.left + indent, r.top, r.right - indent, r.bottom};
            // A cell may send its listener a message from here when its value differs from the one
            // last drawn.
            cell->DrawElm(dc, &inner);
            x += w;
        }
        y += h;
        if (y > height) break;
    }
}

// Paints into the memory bitmap and then moves the editors to the current cell. It needs the
// memory DC: without one it returns before the editors are moved.
void ZTableXData::Draw()
{
    HDC dc = GetMemHDC();
    if (!dc) return;
    const int width = GetWidth();
    const int height = GetHeight();
    gdi::Fill(dc, RECT{0, 0, width, height}, 0xEEEEEE);
    {
        // The scope ends before the frame is drawn, so the font, text colour and background mode
        // set for the cells do not stay in the memory DC.
        gdi::SavedDC saved(dc);
        gdi::SelectNew<HFONT> font(dc, gdi::Font(GetFontable()->CreateFontFor(dc)));
        SetBkMode(dc, GetFontable()->GetMojiBKMode());
        SetTextColor(dc, GetFontable()->GetFontC()->GetDefCr());
        PaintRows(dc, width, height);
    }
    selectRect = GetSelectRect();
    if (editLine) gdi::Frame(dc, selectRect, GetPenC()->GetDefCr());
    // The editors follow the current cell; they keep their visibility.
    if (edit->GetHWND())
        MoveWindow(edit->GetHWND(), selectRect.left + 1, selectRect.top + 2, selectRect.right - selectRect.left - 3,
                   selectRect.bottom - selectRect.top - 4, TRUE);
    // The pop-ups are placed by screen points, which need this window, while the text editor is a
    // child placed by area points. Hidden pop-ups are left alone because they get their place when
    // they open.
    if (!GetHWND()) return;
    const POINT corner = ToScreen(GetHWND(), POINT{selectRect.left, selectRect.bottom});
    if (comboBox->GetHWND() && IsWindowVisible(comboBox->GetHWND()))
        MoveWindow(comboBox->GetHWND(), corner.x, corner.y, selectRect.right - selectRect.left,
                   comboBox->GetComboPopHeight(), TRUE);
    if (carenderPop->GetHWND() && IsWindowVisible(carenderPop->GetHWND()))
        MoveWindow(carenderPop->GetHWND(), corner.x, corner.y, carenderPop->GetPopWidth(), carenderPop->GetPopHeight(),
                   TRUE);
}

// ---- pointer -----------------------------------------------------------------------------

LRESULT ZTableXData::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const POINT p = PointOf(lParam);
    // The button alone is not enough: a press that began in another window must not start dragging
    // here.
    if ((wParam & MK_LBUTTON) && dragging) {
        DragTo(hwnd, p, wParam);
        return 0;
    }
    RECT client;
    GetClientRect(hwnd, &client);
    if (PtInRect(&client, p))
        SetOnMouseRowColumn(p);
    else
        Refresh();
    // Without a drag the capture has no purpose, and keeping it would hold mouse input back from
    // other windows.
    if (GetCapture() == hwnd) ReleaseCapture();
    return 0;
}

// Stretches the drag rectangle to the pointer and scrolls one step when the pointer is outside the
// window. It runs once per mouse move, so scrolling goes on only while the pointer moves.
void ZTableXData::DragTo(HWND hwnd, POINT p, WPARAM)
{
    // With the capture, moves outside the window still arrive, which the scrolling below depends
    // on.
    if (GetCapture() != hwnd) SetCapture(hwnd);
    const POINT screen = ToScreen(hwnd, p);
    // The rectangle is built from the two corners in either direction: a start at (300, 200) and a
    // pointer at (250, 260) give a 50 by 60 rectangle at (250, 200). If either side would be zero,
    // the last rectangle stays.
    if (screen.x != dragStartPoint.x && screen.y != dragStartPoint.y)
        dragArea->Move(std::min(screen.x, dragStartPoint.x), std::min(screen.y, dragStartPoint.y),
                       std::abs(screen.x - dragStartPoint.x), std::abs(screen.y - dragStartPoint.y), TRUE);
    RECT area;
    GetWindowRect(hwnd, &area);
    ZScrollControl* bar = nullptr;
    int command = 0;
    // Sideways is tested first, so a pointer beyond a corner scrolls the columns and not the rows.
    if (screen.x > area.right) bar = horizonScroll, command = ZSCROLL_RIGHT;
    else if (screen.x < area.left) bar = horizonScroll, command = ZSCROLL_LEFT;
    else if (screen.y > area.bottom) bar = vertScroll, command = ZSCROLL_DOWN;
    else if (screen.y < area.top) bar = vertScroll, command = ZSCROLL_UP;
    if (bar && bar->GetHWND()) {
        // SendMessage returns after the bar has handled the command, so the drawing that follows
        // can use the new position. UpdateWindow paints at once; otherwise the paint would wait
        // behind the stream of mouse moves.
        SendMessageA(bar->GetHWND(), WM_COMMAND, command, 0);
        Sleep(1);
        Refresh();
        UpdateWindow(hwnd);
        ZBitMapControl* header = bar == vertScroll ? static_cast<ZBitMapControl*>(rowHeader)
                                                   : static_cast<ZBitMapControl*>(columnHeader);
        // Only the header that runs along the scrolled direction is redrawn: the row header for up
        // and down, the column header for sideways.
        header->Draw();
        if (header->GetHWND()) {
            InvalidateRect(header->GetHWND(), nullptr, FALSE);
            UpdateWindow(header->GetHWND());
        }
    }
    // Done last, so that the cell is looked up with the scroll position after any step made above.
    SetOnMouseRowColumn(p);
}

// Starts a new selection and a possible drag. The current cell and the drag start are stored
// before the cell gets its click, because that click can open an editor at once and the editor is
// placed over the current cell.
LRESULT ZTableXData::OnLButtonDown(HWND hwnd, WPARAM, LPARAM lParam)
{
    const POINT p = PointOf(lParam);
    SetFocus(hwnd);
    ClearSelection();
    SetOnMouseRowColumn(p);
    FollowPointer();
    dragStartRow = selectRow;
    dragStartColumn = selectColumn;
    dragStartPoint = ToScreen(hwnd, p);
    dragArea->Move(dragStartPoint.x + 5, dragStartPoint.y + 5, 1, 1, TRUE);
    dragging = true;
    if (ZTableXDataElement* cell = CurrentCell()) {
        Select(selectRow, selectColumn);
        // A locked cell is selected but never told of the click, so the cell classes do not have
        // to test the lock themselves.
        if (!cell->GetLocked()) cell->ClickElm(p);
    }
    RepaintAll();
    return 0;
}

// Also serves the pop-ups, which report a choice with this message and their own window handle in
// lParam. A real button release carries coordinates there. A list choice ends here, while a date
// choice goes on to rebuild the selection and check the focus.
LRESULT ZTableXData::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    const HWND list = comboBox->GetHWND();
    const HWND month = carenderPop->GetHWND();
    if (list && reinterpret_cast<HWND>(lParam) == list) {
        ChooseFromList();
        return 0;
    }
    if (month && reinterpret_cast<HWND>(lParam) == month) {
        ChooseFromMonth();
    } else {
        if (GetCapture() == hwnd) ReleaseCapture();
        dragging = false;
        RECT client;
        GetClientRect(hwnd, &client);
        const POINT p = PointOf(lParam);
        if (PtInRect(&client, p)) SetOnMouseRowColumn(p);
    }
    // A click that opened the text editor on its cell leaves the user typing there.
    const bool sameCell = onMouseRow == dragStartRow && onMouseColumn == dragStartColumn;
    const HWND focus = GetFocus();
    const bool editing = edit->GetHWND() && focus == edit->GetHWND() && sameCell;
    // The focus stays with an open pop-up or with the editor of the clicked cell; taking it would
    // end the user's work there.
    if (focus != list && focus != month && !editing) SetFocus(hwnd);
    dragArea->Move(0, 0, 0, 0, TRUE);
    ClearSelection();
    // A plain click ends on the cell where it began, so the range is that one cell.
    SelectRange(dragStartRow, dragStartColumn, onMouseRow, onMouseColumn);
    Refresh();
    return 0;
}

// A locked or missing cell stops everything, including the message to the parent. For other cells
// the parent is told even when no editor opens.
LRESULT ZTableXData::OnLbuttonDclick(HWND hwnd, WPARAM, LPARAM lParam)
{
    SetOnMouseRowColumn(PointOf(lParam));
    FollowPointer();
    ZTableXDataElement* cell = CurrentCell();
    if (!cell || cell->GetLocked()) return 0;
    // The cast is needed as well as the flag, because cells that hold no text can also be marked
    // editable.
    if (cell->GetEditOk())
        if (auto* text = dynamic_cast<ZTableXDataStrElement*>(cell)) OpenEditor(text);
    SendMessageA(GetParent(hwnd), WM_COMMAND, ZTABLEX_CELL_DOUBLE_CLICKED, reinterpret_cast<LPARAM>(hwnd));
    return 0;
}

// ---- editors -----------------------------------------------------------------------------

void ZTableXData::OpenEditor(ZTableXDataStrElement* cell)
{
    HWND e = edit->GetHWND();
    if (!e) return;
    edit->SetEditElm(cell);
    SetWindowTextA(e, cell->GetStr());
    const int length = GetWindowTextLengthA(e);
    SendMessageA(e, EM_SETSEL, static_cast<WPARAM>(length), length);  // the caret after the text
    edit->SetNumberOnly(cell->GetNumberOnly());
    Refresh();  // places the editor over the current cell
    ShowWindow(e, SW_SHOW);
    SetFocus(e);
}

// Unlike OpenEditor it starts empty and clears the cell's own text at once. The cell's initial
// text is untouched, so IsUpdate can still compare with it. The number-only limit is off here
// whatever the cell says.
void ZTableXData::StartFreshEditor(ZTableXDataStrElement* cell)
{
    HWND e = edit->GetHWND();
    if (!e) return;
    edit->SetEditElm(cell);
    SetWindowTextA(e, "");
    cell->SetStr("");
    edit->SetNumberOnly(0);
    Refresh();
    ShowWindow(e, SW_SHOW);
    SetFocus(e);
}

// Lets go of the cells the editors point at. Those are plain pointers, so this has to run before
// such cells are deleted.
void ZTableXData::ForgetEditing()
{
    // The list pop-up shows the items of the cell it was opened on.
    if (comboBox->GetHWND() && IsWindowVisible(comboBox->GetHWND())) ClosePopup(comboBox->GetHWND());
    if (carenderPop->GetHWND() && IsWindowVisible(carenderPop->GetHWND())) ClosePopup(carenderPop->GetHWND());
    comboBox->SetStringList(nullptr);
    openComboElm = nullptr;
    openCarenderElm = nullptr;
    edit->SetEditElm(nullptr);
    if (edit->GetHWND()) ShowWindow(edit->GetHWND(), SW_HIDE);
}

// Fills the list from the cell and rolls it down under the cell's lower left corner. The full
// height is used: 5 items in rows of 20 give 100. A cell without a list counts as 0 items.
void ZTableXData::OpenList(ZTableXDataComboElement* cell)
{
    ZStringList* items = cell->GetStringList();
    openComboElm = cell;
    combo::Retarget(*comboBox, this);
    const int count = items ? items->GetElmCount() : 0;
    combo::FillRows(*comboBox, items, comboBox->GetRowHeight());
    const RECT r = GetSelectRect();
    combo::Placement place;
    place.popHeight = place.maxHeight = count * comboBox->GetRowHeight();
    place.width = r.right - r.left;
    place.upwards = false;
    place.anchor = ToScreen(GetHWND(), POINT{r.left, r.bottom});
    combo::Place(*comboBox, place);
    comboBox->Draw();
    combo::RollDown(*comboBox, 20, true);
}

// Opens on the month of the cell's date, or on the current month when the cell is empty or its
// text gives no valid time.
void ZTableXData::OpenMonth(ZTableXDataCarenderElement* cell)
{
    openCarenderElm = cell;
    combo::Retarget(*carenderPop, this);
    struct tm when{};
    const time_t now = time(nullptr);
    // localtime returns shared storage that a later call may overwrite, so its result is copied at
    // once.
    when = *localtime(&now);
    if (*cell->GetStr()) {
        // Parsing works on a copy, so a failed attempt cannot spoil today's date.
        struct tm parsed = when;
        GetDayOfDifferDay(cell->GetStr(), &parsed, 0);
        if (mktime(&parsed) != static_cast<time_t>(-1)) when = parsed;
    }
    // struct tm counts years from 1900 and months from 0: 124 and 2 become 2024 and 3.
    carenderPop->SetYearMonth(when.tm_year + 1900, when.tm_mon + 1);
    carenderPop->GetCarenderDay()->SetOnColumn(0);
    carenderPop->GetCarenderDay()->SetOnRow(0);
    carenderPop->UpdateControl();
    const RECT r = GetSelectRect();
    combo::Placement place;
    place.popHeight = place.maxHeight = carenderPop->GetPopHeight();
    place.width = carenderPop->GetPopWidth();
    place.anchor = ToScreen(GetHWND(), POINT{r.left, r.bottom});
    combo::Place(*carenderPop, place);
    combo::RollDown(*carenderPop, 20, true);
}

// Rolls up whichever pop-up the handle belongs to; another handle does nothing.
void ZTableXData::ClosePopup(HWND popup)
{
    const RECT r = GetSelectRect();
    const POINT at = GetHWND() ? ToScreen(GetHWND(), POINT{r.left, r.bottom}) : POINT{0, 0};
    if (popup == comboBox->GetHWND())
        combo::CollapseList(*comboBox, at, comboBox->GetWidth(), true);
    else if (popup == carenderPop->GetHWND())
        combo::Collapse(*carenderPop, at, carenderPop->GetPopWidth(), true);
}

void ZTableXData::ChooseFromList()
{
    if (openComboElm) openComboElm->SetStr(comboBox->GetSelectStr());
    ClosePopup(comboBox->GetHWND());
    if (GetHWND()) SetFocus(GetHWND());
    Refresh();
}

void ZTableXData::ChooseFromMonth()
{
    DayElement* day = carenderPop->GetCarenderDay()->GetSelectDay();
    // Without a chosen day the cell keeps its text and the pop-up stays open.
    if (!day) return;
    char text[64] = "";
    SetDayElementStr(day, text, "-");
    if (openCarenderElm) openCarenderElm->SetStr(text);
    ClosePopup(carenderPop->GetHWND());
    Refresh();
}

// The editor and the pop-ups send this message themselves with their handle in lParam, which
// Windows does not use for WM_KILLFOCUS. That separates their reports from a real loss of focus,
// which goes to the default handling.
LRESULT ZTableXData::OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const HWND from = reinterpret_cast<HWND>(lParam);
    if (from && from == edit->GetHWND()) {
        // The editing was ended at the pointer, so the current cell moves there before the repaint
        // shows it.
        if (LOWORD(wParam) == ZTABLEX_EDIT_END_AT_POINTER) MoveSelectCell();
        ShowWindow(from, SW_HIDE);
        RepaintAll();
        return 0;
    }
    if (from && (from == comboBox->GetHWND() || from == carenderPop->GetHWND())) {
        ClosePopup(from);
        return 0;
    }
    return DefWindowProcA(hwnd, WM_KILLFOCUS, wParam, lParam);
}

// ---- commands ----------------------------------------------------------------------------

LRESULT ZTableXData::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == ZTABLEX_OPEN_LIST || id == ZTABLEX_EDIT_TEXT || id == ZTABLEX_OPEN_DATE) {
        // Only this grid's own cells open an editor.
        auto* cell = reinterpret_cast<ZTableXDataElement*>(lParam);
        // The pointer arrives as a bare number in a message. It is only compared with known cells
        // before the casts below read through it, since dynamic_cast on a deleted cell would be
        // undefined.
        if (!cell || (cell != CurrentCell() && !dataList.SearchElementToRowNumber(cell))) return 0;
        if (id == ZTABLEX_EDIT_TEXT) {
            if (auto* text = dynamic_cast<ZTableXDataStrElement*>(cell)) OpenEditor(text);
        } else if (id == ZTABLEX_OPEN_LIST) {
            if (auto* list = dynamic_cast<ZTableXDataComboElement*>(cell)) OpenList(list);
        } else if (auto* date = dynamic_cast<ZTableXDataCarenderElement*>(cell)) {
            OpenMonth(date);
        }
        return 0;
    }
    switch (id) {
    case ZTABLEX_SAME_BELOW: FillColumn(true); return 0;
    case ZTABLEX_SAME_ABOVE: FillColumn(false); return 0;
    case ZTABLEX_INSERT_ROW:
    case ZTABLEX_DELETE_ROW:
    // Row changes are not carried out here; the listener receives the command and decides.
    case ZTABLEX_RELAYED: ReportToListener(id); return 0;
    default: return DefWindowProcA(hwnd, WM_COMMAND, wParam, lParam);
    }
}

// ---- the master-maintenance area ----------------------------------------------------------

ZTableXMasterData::~ZTableXMasterData() = default;

void ZTableXMasterData::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ztablexmasterdata", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, parent, id));
}

LRESULT ZTableXMasterData::OnRButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The coordinates go on unchanged, so the parent receives a point measured from this area's
    // corner, not from its own.
    SendMessageA(GetParent(hwnd), WM_RBUTTONDOWN, wParam, lParam);
    return 0;
}
