// The tree's drawing area (layout, painting, hover, selection, expansion) and the framed
// control that scrolls it.
#include "ZTreeControlX.h"

#include "ZScrollablePanelX.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "files/TreeRows.h"

namespace {
// Lays out, paints and handles the mouse for a tree of rows, and wraps that area in a control that
// scrolls it. UpdateTreeBottom gives the rows their tops and records the total height in
// dataBottom; Draw and SetOnMouseRow then work from those stored tops, so a change of structure
// needs a new layout before either. A press also notifies the parent, and
// ZTreeControlX::UpdateAreaPn turns dataBottom into window sizes and scroll bars. Hover and
// selection are raw pointers into the list, to be cleared before their rows go away.
char* Empty() { return const_cast<char*>(""); }

ZTreeXDataElement* Next(ZTreeXDataElement* e) { return e->GetNextTree(); }

// The casts to short keep the sign: a low word of 0xFFFF becomes -1, not 65535, for a pointer left
// of or above the client area.
POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}
}  // namespace

// ---- the area ----

ZTreeXDataArea::ZTreeXDataArea(char* caption, int left, int top, int width, int height)
    : ZBitMapControl(caption, left, top, width, height), dataList(new ZTreeXDataList)
{
    dataList->CreateRootTree("1");
}

ZTreeXDataArea::~ZTreeXDataArea()
{
    // A list handed in through SetDataList belongs to the caller; only the one made in the
    // constructor is freed here.
    if (!borrowed) delete dataList;
}

void ZTreeXDataArea::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ztreexdataarea", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZTreeXDataArea::SetDataList(ZTreeXDataList* list)
{
    // Without this test, setting the current list again would delete it and then keep the dead
    // pointer.
    if (list == dataList) return;
    delete dataList;
    dataList = list;
    borrowed = 1;
    // Both pointers refer to rows of the previous list.
    mouseOnElement = selectElement = nullptr;
}

void ZTreeXDataArea::initialize()
{
    dataList->Release();
    dataList->initialize();
    mouseOnElement = selectElement = nullptr;
    dataBottom = 0;
}

// Walks the rows depth first, using rect as a running cursor: top is where the next row starts.
// With rows 20 high, an open A with child B, then C, get tops 0, 20 and 40, and dataBottom ends at
// 60. Nested calls set dataBottom too, but the outermost call writes it last.
void ZTreeXDataArea::UpdateTreeBottom(ZTreeXDataElement* first, RECT* rect)
{
    // An empty tree takes the caller's bottom as its height: the area passes its client rectangle,
    // ZTreeControlX::OnSize passes 0.
    if (!first) {
        dataBottom = rect->bottom;
        return;
    }
    for (ZTreeXDataElement* e = first; e; e = Next(e)) {
        e->SetTop(rect->top);
        rect->bottom = rect->top + e->GetHeight();
        // Children of a closed row are skipped and keep whatever tops they had before.
        if (e->GetFirstChild() && e->isOpen()) {
            rect->top = rect->bottom;
            UpdateTreeBottom(e->GetFirstChild(), rect);
        }
        rect->top = rect->bottom;
    }
    dataBottom = rect->top;
}

// Clears the flag in closed branches as well, so no hidden row stays selected.
void ZTreeXDataArea::initSelect(ZTreeXDataElement* first)
{
    for (ZTreeXDataElement* e = first; e; e = Next(e)) {
        e->isSelect(0);
        initSelect(e->GetFirstChild());
    }
}

// Paints into the memory bitmap only; callers follow it with InvalidateRect to bring the result to
// the screen.
void ZTreeXDataArea::Draw()
{
    HDC dc = GetMemHDC();
    if (!dc) return;
    RECT client{0, 0, GetBitWidth(), GetBitHeight()};
    gdi::Fill(dc, client, GetBackGroundC()->GetDefCr());
    RECT rows{0, 0, client.right, 0};
    DrawTreeElm(dataList->GetFirstElement(), dc, &rows);
}

void ZTreeXDataArea::DrawTreeElm(ZTreeXDataElement* first, HDC hdc, RECT* rect)
{
    for (ZTreeXDataElement* e = first; e; e = Next(e)) {
        // The position comes from the last layout; of rect only the right edge is used.
        RECT row{0, e->GetTop(), rect->right, e->GetTop() + e->GetHeight()};
        e->DrawElm(hdc, &row);
        if (e->GetFirstChild() && e->isOpen()) DrawTreeElm(e->GetFirstChild(), hdc, rect);
    }
}

void ZTreeXDataArea::SetOnMouseRow(ZTreeXDataElement* first, POINT point)
{
    for (ZTreeXDataElement* e = first; e; e = Next(e)) {
        if (e->isView() && treerows::BandHolds(e->GetTop(), e->GetHeight(), point.y)) {
            // Moving within the same row ends here, which avoids a full repaint for each mouse
            // message.
            if (e == mouseOnElement) return;
            if (mouseOnElement) mouseOnElement->isMouseOn(0);
            mouseOnElement = e;
            e->isMouseOn(1);
            Draw();
            if (GetHWND()) InvalidateRect(GetHWND(), nullptr, FALSE);
            return;
        }
        for (ZTreeXDataElement* c = e->GetFirstChild(); c; c = Next(c))
            if (c->isView()) SetOnMouseRow(c, point);
    }
}

// To be called after the tree's rows change. The order matters: layout sets dataBottom, the
// control sizes its windows from it, and only then are the rows painted at the new size.
void ZTreeXDataArea::Refresh()
{
    RECT client{0, 0, GetWidth(), GetHeight()};
    if (GetHWND()) GetClientRect(GetHWND(), &client);
    UpdateTreeBottom(dataList->GetFirstElement(), &client);
    if (treeControl) treeControl->UpdateAreaPn();
    Draw();
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, FALSE);
}

// Lays out and paints, but does not call UpdateAreaPn. That function moves this window, so calling
// it from here would lead back into this handler.
LRESULT ZTreeXDataArea::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZBitMapControl::OnSize(hwnd, wParam, lParam);
    RECT client{};
    GetClientRect(hwnd, &client);
    UpdateTreeBottom(dataList->GetFirstElement(), &client);
    Draw();
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

// Plain moves rather than a captured loop: leaving the area keeps the row hovered last,
// which is all the loop would add.
LRESULT ZTreeXDataArea::OnMouseMove(HWND, WPARAM, LPARAM lParam)
{
    SetOnMouseRow(dataList->GetFirstElement(), PointOf(lParam));
    return 0;
}

// Needs a hovered row, since mouseOnElement is used unchecked; both callers test it first. With
// keepOthers the earlier selection flags stay, while selectElement still moves to the newest row.
void ZTreeXDataArea::SelectHovered(bool keepOthers)
{
    if (!keepOthers) initSelect(dataList->GetFirstElement());
    selectElement = mouseOnElement;
    selectElement->isSelect(1);
}

// A press lands on the row under the pointer, also when no move announced it.
LRESULT ZTreeXDataArea::OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    SetFocus(hwnd);
    SetOnMouseRow(dataList->GetFirstElement(), PointOf(lParam));
    if (!mouseOnElement) return 0;
    SelectHovered((wParam & MK_CONTROL) != 0);
    // Rows with isNormalOpen set keep their state on a press. Closing a folder row deletes its
    // children, but the hover and selection pointers survive because both name the pressed row
    // itself.
    if (!selectElement->isNormalOpen()) selectElement->isOpen(!selectElement->isOpen());
    RECT client{};
    GetClientRect(hwnd, &client);
    UpdateTreeBottom(dataList->GetFirstElement(), &client);
    // Sent after the layout because ZTreeControlX::OnCommand answers this code by reading
    // dataBottom. SendMessageA returns only when that is handled, so Draw comes after any
    // resizing.
    SendMessageA(GetParent(hwnd), WM_COMMAND, ZTREEX_ROW_PRESS, reinterpret_cast<LPARAM>(hwnd));
    Draw();
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

// Selects like a left press but never opens or closes the row. Without Ctrl a right press reduces
// a multiple selection to the one row before the menu appears.
LRESULT ZTreeXDataArea::OnRButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    SetOnMouseRow(dataList->GetFirstElement(), PointOf(lParam));
    if (mouseOnElement) {
        SelectHovered((wParam & MK_CONTROL) != 0);
        RECT client{};
        GetClientRect(hwnd, &client);
        UpdateTreeBottom(dataList->GetFirstElement(), &client);
        SendMessageA(GetParent(hwnd), WM_COMMAND, ZTREEX_ROW_PRESS, reinterpret_cast<LPARAM>(hwnd));
        Draw();
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    if (selectElement) selectElement->OnRButtonDown(hwnd);
    return 0;
}

LRESULT ZTreeXDataArea::OnLbuttonDclick(HWND hwnd, WPARAM, LPARAM)
{
    if (selectElement) selectElement->OnLbuttonDclick(hwnd);
    return 0;
}

LRESULT ZTreeXDataArea::OnMouseWheel(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return PassToParent(hwnd, WM_MOUSEWHEEL, wParam, lParam);
}

// ---- the control ----

ZTreeControlX::ZTreeControlX(char* caption, int left, int top, int width, int height)
    : ZPanelX(caption, left, top, width, height),
      area(std::make_unique<ZTreeXDataArea>(Empty(), 0, 0, 0, 0)),
      inPanel(std::make_unique<ZPanelX>(Empty(), 0, 0, 0, 0)),
      scrollPanel(std::make_unique<ZScrollablePanelX>(Empty(), 0, 0, 0, 0))
{
    // The back pointer lets Refresh reach UpdateAreaPn; the destructor clears it again.
    area->SetTreeControl(this);
    ZScrollableContaner* container = scrollPanel->GetScrollablecontaner();
    container->SetViewPanel(inPanel.get());
    for (ZControl* c : {static_cast<ZControl*>(scrollPanel.get()), static_cast<ZControl*>(container)}) {
        c->GetBackGroundC()->SetDefCr(RGB(255, 255, 255));
        c->GetPenC()->SetDefCr(RGB(255, 255, 255));
    }
    GetPenC()->SetDefCr(RGB(0xE0, 0xE0, 0xE0));
}

// Goes from the innermost window outwards: the area sits in inPanel, which sits in the scroll
// panel's container. The back pointer is cleared first so that the area cannot call into a control
// that is being taken apart.
ZTreeControlX::~ZTreeControlX()
{
    area->SetTreeControl(nullptr);
    DestroyOwnedWindow(area.get());
    area.reset();
    DestroyOwnedWindow(inPanel.get());
    inPanel.reset();
    DestroyOwnedWindow(scrollPanel.get());
    scrollPanel.reset();
}

void ZTreeControlX::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ztreecontrlx", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZTreeControlX::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    // CreateWindow has not returned yet, so the handle is stored here before the children are
    // made.
    SetHWND(hwnd);
    scrollPanel->GetBackGroundC()->SetDefCr(GetBackGroundC()->GetDefCr());
    // Each window is the parent of the next, so these three calls cannot change places.
    scrollPanel->Show(hwnd, GetId() + 1);
    inPanel->Show(scrollPanel->GetScrollablecontaner()->GetHWND(), 1);
    area->Show(inPanel->GetHWND(), 1);
    return 0;
}

LRESULT ZTreeControlX::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    RECT c{};
    GetClientRect(hwnd, &c);
    // A bottom of 0 makes dataBottom 0 for an empty tree.
    RECT rows{0, 0, c.right - 4, 0};
    area->UpdateTreeBottom(area->GetDataList()->GetFirstElement(), &rows);
    inPanel->SetViewWidth(c.right - 4);
    inPanel->SetViewHeight(area->GetDataBottom());
    // Leaves one pixel free on each side for the frame: a client area 304 wide gives a scroll
    // panel 302 wide, and the view width set above is 300.
    scrollPanel->Move(1, 1, c.right - 2, c.bottom - 2, TRUE);
    UpdateAreaPn();
    return 0;
}

LRESULT ZTreeControlX::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == ZTREEX_ROW_PRESS) UpdateAreaPn();
    return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
}

// Brings the scroll bars, inPanel and the area in line with dataBottom, which must be current when
// this is called.
void ZTreeControlX::UpdateAreaPn()
{
    ZScrollableContaner* container = scrollPanel->GetScrollablecontaner();
    // Sizing can be asked for before OnCreate has made the inner windows.
    if (!scrollPanel->GetHWND() || !container->GetHWND()) return;
    const int bottom = area->GetDataBottom();
    inPanel->SetViewHeight(bottom);
    ZVerticalScroll* bar = scrollPanel->GetVertScroll();
    // The bars and the container for the new height; the position is kept within range.
    scrollPanel->UpdateContanerPosition(bar->GetSriderPosition(), 1);
    RECT inside{};
    // Read after the update above, because the bars share the space with the container and its
    // width may have changed.
    GetClientRect(container->GetHWND(), &inside);
    inPanel->Move(inPanel->GetLeft(), inPanel->GetTop(), inside.right, bottom, TRUE);
    area->Move(0, 0, inside.right, bottom, TRUE);
    // Reports the bar's position again so that the content is placed for it after the moves.
    SendMessageA(scrollPanel->GetHWND(), WM_COMMAND, ZSCROLLABLE_VERTICAL, bar->GetSriderPosition());
}
