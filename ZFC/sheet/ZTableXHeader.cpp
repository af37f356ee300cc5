/*
 * Paints a table's column header, row header and corner box into memory bitmaps, and turns mouse
 * input on the two headers into column resizing, row dragging and hover highlights. Columns and
 * rows are numbered from 1; a 0 in the hover, resize and drag fields means none. Each header keeps
 * the first number it draws together with the width or height scrolled away before it, and these
 * two must agree for painting and hit testing to match. Both headers take the mouse capture on
 * plain hovering, so that they also see the move that leaves them.
 */
#include "ZTableXHeader.h"

#include <cstdio>
#include <vector>

#include "ZScrollControl.h"
#include "ZSharedObjects.h"
#include "ZTableControl.h"
#include "ZTableControlX.h"
#include "ZTableXData.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"
#include "core/ShadowWindow.h"
#include "sheet/GridRules.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The headers' shared looks: text centred on one line at 9 points, and their colours.
void SetHeaderLooks(ZControl* c, COLORREF penOver)
{
    c->GetBackGroundC()->SetDefCr(GetGray5Cr());
    c->GetBackGroundC()->SetOverCr(GetGray4Cr());
    c->GetBackGroundC()->SetSelectCr(GetGray4Cr());
    c->GetPenC()->SetDefCr(GetGray2Cr());
    c->GetPenC()->SetOverCr(penOver);
    c->GetPenC()->SetSelectCr(penOver);
    Fontable* f = c->GetFontable();
    f->SetFormat(0x8025);
    f->SetVIchi(4);
    f->SetHIchi(1);
    f->SetFontSize(9);
}

// The font, background mode and text colour of a header's paint.
class HeaderText {
public:
    // Selects a new font into the DC for as long as this object lives, so it has to stay in scope
    // until the last Caption call. The background mode and text colour are plain DC settings that
    // nothing here puts back.
    HeaderText(HDC dc, const Fontable& f)
        : font_(dc, gdi::Font(f.CreateFontFor(dc)))
    {
        SetBkMode(dc, f.GetMojiBKMode());
        SetTextColor(dc, f.GetFontC()->GetDefCr());
    }

private:
    gdi::SelectNew<HFONT> font_;
};

void Caption(HDC dc, const char* text, RECT r, UINT format) { DrawTextA(dc, text, -1, &r, format); }

// The casts to short keep the sign. Under capture the pointer can be left of or above the window,
// and an x of -5 arrives as 0xFFFB, which would read as 65531 without them.
POINT PointOf(LPARAM l) { return POINT{static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))}; }

// The right and bottom edges count as inside: in a client area 100 wide, x = 100 is inside and x =
// 101 is outside.
bool Outside(HWND hwnd, POINT p)
{
    RECT c;
    GetClientRect(hwnd, &c);
    return p.x < 0 || p.y < 0 || p.x > c.right || p.y > c.bottom;
}

}  // namespace

// ---- column header ---------------------------------------------------------------------

ZTableXColumnHeader::ZTableXColumnHeader(char* caption, int left, int top, int width, int height,
                                         ZTableControlX* owner)
    : ZBitMapControl(caption, left, top, width, height),
      arrowCursor(LoadCursorA(nullptr, IDC_ARROW)),
      sizeCursor(LoadCursorA(nullptr, IDC_SIZEWE)),
      tableControl(owner)
{
    for (const char* c : {"1", "2", "3", "4", "5"}) headerList.CreateColumnHeaderElm(100, c);
    SetHeaderLooks(this, 0xC0C0C0);
}

ZTableXColumnHeader::~ZTableXColumnHeader() = default;

void ZTableXColumnHeader::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ztablexcolumnheader", kChild, parent, id));
}

// Adds up the widths of the columns before column n. With columns of 100 and n = 3 the sum is 200;
// n = 1 gives 0, and an n past the end gives the width of all columns.
void ZTableXColumnHeader::SetDrawStart(int n)
{
    drawStart = n;
    minusWidth = 0;
    int i = 1;
    for (ZListXElement* e = headerList.GetFirstElement(); e && i < n; e = e->GetNextElement(), ++i)
        minusWidth += static_cast<ColumnHeaderElement*>(e)->GetWidth();
}

// Measured from the first column, whatever the scroll position; 0 for an empty list.
int ZTableXColumnHeader::GetColumnRight()
{
    int right = 0;
    for (ZListXElement* e = headerList.GetFirstElement(); e; e = e->GetNextElement())
        right += static_cast<ColumnHeaderElement*>(e)->GetWidth();
    return right;
}

// The bitmap is redrawn first and the window then told to repaint from it. No erase is asked for,
// since Draw fills the whole area itself. Before the window exists there is nothing to invalidate.
void ZTableXColumnHeader::Refresh()
{
    Draw();
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, FALSE);
}

void ZTableXColumnHeader::Draw()
{
    HDC dc = GetMemHDC();
    if (!dc) return;
    RECT client{0, 0, GetWidth(), GetHeight()};
    Colorable* back = GetBackGroundC();
    Colorable* pen = GetPenC();
    gdi::Fill(dc, client, back->GetDefCr());
    gdi::SelectNew<HPEN> normal(dc, gdi::SolidPen(pen->GetDefCr()));
    gdi::Pen over = gdi::SolidPen(pen->GetOverCr());
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, client.right, 0);
    HeaderText text(dc, *GetFontable());
    int x = 0;
    // n follows the element's number in the whole list, not its place on screen, because
    // onMouseColumn and selectData are held as list numbers.
    int n = drawStart;
    for (ZListXElement* e = headerList.GetIndexElement(drawStart); e && x < client.right; e = e->GetNextElement(), ++n) {
        auto* column = static_cast<ColumnHeaderElement*>(e);
        const int w = column->GetWidth();
        // A column that is both under the pointer and selected takes the hover fill, as that test
        // comes first.
        COLORREF fill = n == onMouseColumn ? back->GetSelectCr() : n == selectData ? back->GetOverCr() : back->GetDefCr();
        gdi::Fill(dc, RECT{x, 0, x + w, client.bottom}, fill);
        {
            // The inner block limits the over pen to the bottom edge of the selected column; the
            // right and top edges below are drawn after the scope has ended.
            gdi::SelectScope bottomPen(dc, n == selectData ? over.get() : nullptr);
            MoveToEx(dc, x, client.bottom - 1, nullptr);
            LineTo(dc, x + w - 1, client.bottom - 1);
        }
        // Goes on from where the bottom line stopped: up the right edge, then left along the top.
        // LineTo leaves out its end point, hence the target of x - 1 to cover pixel x.
        LineTo(dc, x + w - 1, 0);
        LineTo(dc, x - 1, 0);
        Caption(dc, column->GetStr(), RECT{x + GetFontable()->GetLeftIndent(), 0, x + w, client.bottom},
                GetFontable()->GetFormat());
        x += w;
    }
}

// Finds the column and the resize border under the pointer from the current widths. minusWidth
// goes along because p.x counts from the window's left edge while the widths start at column 1.
// The cursor is touched only when resizing is allowed.
void ZTableXColumnHeader::Track(HWND hwnd, POINT p)
{
    std::vector<int> widths;
    for (ZListXElement* e = headerList.GetFirstElement(); e; e = e->GetNextElement())
        widths.push_back(static_cast<ColumnHeaderElement*>(e)->GetWidth());
    grid::ColumnHit hit = grid::HitColumn(widths, minusWidth, p.x);
    onMouseColumn = hit.column;
    resizeTarget = hit.resizeTarget;
    if (resizeOk) SetCursor(resizeTarget ? sizeCursor : arrowCursor);
    Refresh();
    (void)hwnd;
}

LRESULT ZTableXColumnHeader::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const POINT p = PointOf(lParam);
    // A drag in progress never reaches Track, so resizeTarget stays on the column whose border was
    // caught, even when the pointer passes over its neighbours.
    if ((wParam & MK_LBUTTON) && resizeTarget > 0 && resizeOk) {
        SetCapture(hwnd);
        SetFocus(hwnd);
        auto* column = static_cast<ColumnHeaderElement*>(headerList.GetIndexElement(resizeTarget));
        // The width is worked out afresh from the pointer's position on each move instead of being
        // added up step by step, so skipped mouse messages leave no error behind.
        if (column) column->SetWidth(grid::ResizedWidth(p.x, minusWidth, headerList.GetLeft(column)));
        if (tableControl) tableControl->ResizeColumn();
        return 0;
    }
    if (Outside(hwnd, p)) {
        onMouseColumn = 0;
        resizeTarget = 0;
        Refresh();
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    }
    // Without the capture, a pointer that leaves the header would send no further move here and
    // the highlight would stay on.
    if (GetCapture() != hwnd) SetCapture(hwnd);
    Track(hwnd, p);
    return 0;
}

// A release inside the header leaves resizeTarget as it is; the next move without the button goes
// through Track and sets it anew.
LRESULT ZTableXColumnHeader::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    // A resize ends here; the capture stays while the pointer is over the header.
    if (Outside(hwnd, PointOf(lParam))) {
        onMouseColumn = 0;
        resizeTarget = 0;
        Refresh();
        if (GetCapture() == hwnd) ReleaseCapture();
    }
    return 0;
}

// ---- row header ------------------------------------------------------------------------

ZTableXRowHeader::ZTableXRowHeader(char* caption, int left, int top, int width, int height)
    : ZBitMapControl(caption, left, top, width, height),
      shadow(std::make_unique<ShadowHeader>(const_cast<char*>(""), 0, 0, 0, 0))
{
    for (int i = 1; i <= 10; ++i) {
        char text[8];
        std::snprintf(text, sizeof text, "%d", i);
        headerList.CreateRowHeaderElm(text);
    }
    SetHeaderLooks(this, 0x202020);
}

// The shadow's window is taken down while its object still exists; the unique_ptr member frees the
// object afterwards.
ZTableXRowHeader::~ZTableXRowHeader() { DestroyOwnedWindow(shadow.get()); }

void ZTableXRowHeader::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ztablexrowheader", kChild, parent, id));
}

// The shadow's window needs this window as its parent, so it is made here and hidden at once. A
// drag then only has to move and show it.
LRESULT ZTableXRowHeader::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZBitMapControl::OnCreate(hwnd, wParam, lParam);
    shadow->Show(hwnd, 0);
    shadow::Show(shadow.get(), false);
    return 0;
}

// Gives all rows one height and stacks their tops from 0: with h = 20 they are 0, 20, 40 and so
// on. HitRow, SetDrawStart and SetSelectData rely on these tops. Nothing is redrawn here.
void ZTableXRowHeader::SetRowHeight(int h)
{
    rowHeight = h;
    int top = 0;
    for (ZListXElement* e = headerList.GetFirstElement(); e; e = e->GetNextElement()) {
        auto* entry = static_cast<RowHeaderElement*>(e);
        entry->SetHeight(h);
        entry->SetTop(top);
        top += h;
    }
}

void ZTableXRowHeader::SetDrawStart(int n)
{
    drawStart = n;
    if (auto* entry = static_cast<RowHeaderElement*>(headerList.At(n))) minusHeight = entry->GetTop();
}

// Matches a data row to a header row by position, not by number: it takes the first header row
// whose bottom lies below the data row's top. With header rows of 20 and a top of 45, that is the
// third, from 40 to 60. If no header row covers the position, the last one is selected. Without a
// data list or such a row the selection stays.
void ZTableXRowHeader::SetSelectData(int dataRow)
{
    ZTableXDataRow* row = dataList ? dataList->GetRow(dataRow) : nullptr;
    if (!row) return;
    const int y = row->GetTop();
    int n = headerList.FirstWhere([y](ZListXElement* e) {
        auto* entry = static_cast<RowHeaderElement*>(e);
        return entry->GetTop() + entry->GetHeight() > y;
    });
    auto* entry = static_cast<RowHeaderElement*>(headerList.At(n));
    selectData = entry && entry->GetTop() <= y ? n : headerList.GetCount();
}

// Soatable and insertable exclude each other: switching one on switches the other off, while
// switching one off leaves the other alone. With both off, the left button handlers ignore the
// press and the release.
void ZTableXRowHeader::SetSoatable(int on)
{
    soatable = on ? 1 : 0;
    if (on) insertable = 0;
}

void ZTableXRowHeader::SetInsertable(int on)
{
    insertable = on ? 1 : 0;
    if (on) soatable = 0;
}

// Writes the numbers 1, 2, 3 and so on over the rows' texts in their present order, so the
// numbering runs without gaps after rows have moved.
void ZTableXRowHeader::UpdateHeaderNumber()
{
    int n = 1;
    for (ZListXElement* e = headerList.GetFirstElement(); e; e = e->GetNextElement(), ++n) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", n);
        static_cast<RowHeaderElement*>(e)->SetStr(text);
    }
    Refresh();
}

void ZTableXRowHeader::Refresh()
{
    Draw();
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, FALSE);
}

void ZTableXRowHeader::Draw()
{
    HDC dc = GetMemHDC();
    if (!dc) return;
    RECT client{0, 0, GetWidth(), GetHeight()};
    Colorable* back = GetBackGroundC();
    gdi::Fill(dc, client, back->GetDefCr());
    gdi::Pen normal = gdi::SolidPen(GetPenC()->GetDefCr());
    gdi::Pen selected = gdi::SolidPen(GetPenC()->GetSelectCr(), 2);
    {
        gdi::SelectScope pen(dc, normal.get());
        MoveToEx(dc, 0, 0, nullptr);
        LineTo(dc, 0, client.bottom);
    }
    HeaderText text(dc, *GetFontable());
    int y = 0;
    int n = drawStart;
    for (ZListXElement* e = headerList.At(drawStart); e; e = e->GetNextElement(), ++n) {
        auto* entry = static_cast<RowHeaderElement*>(e);
        const int h = entry->GetHeight();
        COLORREF fill = n == onMouseRow ? back->GetOverCr() : n == selectData ? back->GetSelectCr() : back->GetDefCr();
        RECT band{0, y, client.right, y + h};
        gdi::Fill(dc, band, fill);
        entry->DrawElm(dc, &band, n == selectData ? selected.get() : normal.get(), normal.get(),
                       GetFontable()->GetLeftIndent(), GetFontable()->GetFormat());
        y += h;
        // The test comes after drawing, so a row cut off by the bottom edge is still painted.
        if (y > client.bottom) break;
    }
}

// Adds the scrolled height to get a position in the list. With rows of 20, minusHeight = 60 and y
// = 25, the position is 85, which lies in the fifth row (80 to 100), and onMouseTop becomes 80 -
// 60 = 20, back in window terms. Below the last row onMouseRow is 0 and onMouseTop keeps its old
// value.
void ZTableXRowHeader::HitRow(int y)
{
    const int at = y + minusHeight;
    int n = headerList.FirstWhere([at](ZListXElement* e) {
        auto* entry = static_cast<RowHeaderElement*>(e);
        return entry->GetTop() + entry->GetHeight() > at;
    });
    auto* entry = static_cast<RowHeaderElement*>(headerList.At(n));
    onMouseRow = entry ? n : 0;
    if (entry) onMouseTop = entry->GetTop() - minusHeight;
}

// Sends the scroll control one step while the pointer is above or below the header; its horizontal
// position does not matter. The call comes with each mouse move, so the short sleep limits the
// speed. UpdateWindow paints header and data at once, as WM_PAINT would otherwise wait behind the
// queued mouse moves.
void ZTableXRowHeader::ScrollWhileDragging(HWND hwnd, POINT screen)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    if (!vertScroll || !vertScroll->GetHWND()) return;
    int command = screen.y < r.top ? ZSCROLL_UP : screen.y > r.bottom ? ZSCROLL_DOWN : 0;
    if (!command) return;
    SendMessageA(vertScroll->GetHWND(), WM_COMMAND, command, 0);
    Sleep(10);
    Refresh();
    UpdateWindow(hwnd);
    if (data) {
        data->Refresh();
        UpdateWindow(data->GetHWND());
    }
}

LRESULT ZTableXRowHeader::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (GetCapture() != hwnd) SetCapture(hwnd);
    const POINT p = PointOf(lParam);
    const bool pressed = (wParam & MK_LBUTTON) != 0;
    // lbOn holds the pressed row from button down to button up, so it also tells whether a drag is
    // going on.
    if (pressed && lbOn) {
        POINT screen = p;
        ClientToScreen(hwnd, &screen);
        ScrollWhileDragging(hwnd, screen);
    }
    if (!Outside(hwnd, p)) {
        HitRow(p.y);
        if (pressed && lbOn && onMouseRow && shadow->GetHWND()) {
            RECT r;
            GetWindowRect(hwnd, &r);
            // The shadow jumps to the top of the row under the pointer and keeps the size it got
            // on the press.
            SetWindowPos(shadow->GetHWND(), nullptr, r.left, r.top + onMouseTop, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        } else if (!pressed) {
            Refresh();
        }
        return 0;
    }
    // With the button down the capture is kept outside the header, so the drag goes on and can
    // scroll.
    if (!pressed) {
        onMouseRow = 0;
        Refresh();
        ReleaseCapture();
    }
    return 0;
}

LRESULT ZTableXRowHeader::OnLButtonDown(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (!soatable && !insertable) return 0;
    SetCapture(hwnd);
    HitRow(PointOf(lParam).y);
    // A press below the last row gives 0, and then no drag starts.
    lbOn = onMouseRow;
    if (lbOn > 0 && shadow->GetHWND()) {
        RECT r, c;
        GetWindowRect(hwnd, &r);
        GetClientRect(hwnd, &c);
        SetWindowPos(shadow->GetHWND(), HWND_TOP, r.left, r.top + onMouseTop, c.right, rowHeight,
                     SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    return 0;
}

LRESULT ZTableXRowHeader::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (!soatable && !insertable) return 0;
    shadow::Show(shadow.get(), false);
    const POINT p = PointOf(lParam);
    if (Outside(hwnd, p))
        onMouseRow = 0;
    else
        HitRow(p.y);
    lbOff = onMouseRow;
    if (lbOn > 0 && lbOff > 0) {
        // SendMessage returns only after the parent has handled the command, so lbOn and lbOff
        // still hold the source and target rows during the call. They must be cleared after it,
        // not before.
        SendMessageA(GetParent(hwnd), WM_COMMAND, ZTABLEX_ROWS_DRAGGED, 0);
        soated = 1;
        lbOff = 0;
    }
    // No drag is pending after a release, wherever it ended.
    lbOn = 0;
    if (Outside(hwnd, p) && GetCapture() == hwnd) ReleaseCapture();
    return 0;
}

LRESULT ZTableXRowHeader::OnRButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    HitRow(PointOf(lParam).y);  // the parent asks which row was pressed
    // The coordinates go up unchanged, so they still count from this header's corner, not the
    // parent's.
    SendMessageA(GetParent(hwnd), WM_RBUTTONDOWN, wParam, lParam);
    return 0;
}

// ---- corner ----------------------------------------------------------------------------

ZTableXCorner::ZTableXCorner(char* caption, int left, int top, int width, int height)
    : ZBitMapControl(caption, left, top, width, height)
{
    GetBackGroundC()->SetDefCr(0xF4F4F4);
    GetPenC()->SetDefCr(GetGray2Cr());
}

void ZTableXCorner::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ztablexcorner", kChild, parent, id));
}

void ZTableXCorner::Draw()
{
    HDC dc = GetMemHDC();
    if (!dc) return;
    RECT client{0, 0, GetWidth(), GetHeight()};
    gdi::Fill(dc, client, GetBackGroundC()->GetDefCr());
    gdi::Frame(dc, client, GetPenC()->GetDefCr());
    const char* caption = GetCaption();
    if (!caption || !*caption) return;
    const Fontable* f = GetFontable();
    HeaderText text(dc, *f);
    // The indent is taken off on both sides, so centred text stays in the middle of the box.
    RECT r{client.left + f->GetLeftIndent(), 0, client.right - f->GetLeftIndent(), client.bottom};
    Caption(dc, caption, r, f->GetFormat());
}
