// The area variants: message rows selected with their selected flag, the area that
// takes the keyboard focus when the pointer is over an element, and the sheet tab strip.
#include "ZCanpusPanelXArea.h"

#include "DragArea.h"
#include "ZCarenderPopup.h"
#include "ZComboPopup.h"
#include "ZEditInCanpus.h"
#include "ZPanelElementList.h"
#include "canvas/CanvasArea.h"
#include "canvas/CanvasPaint.h"
#include "core/ControlWindow.h"

using canvas::Refs;
using canvasarea::FrozenOf;
using canvasarea::PointOf;
using canvasarea::Redraw;
using canvasarea::ViewOf;

// ---- message rows -------------------------------------------------------------------------

void ZMessageRowCPXArea::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZMessageRowCPXArea", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZMessageRowCPXArea::Draw()
{
    // With no memory bitmap there is nothing to paint on. The order is background, ordinary
    // elements, then the frozen bands, so that the bands cover whatever has scrolled beneath them.
    HDC dc = GetMemHDC();
    if (!dc) return;
    gdi::Fill(dc, RECT{0, 0, ClientWidth(), ClientHeight()}, GetBackGroundC()->GetDefCr());
    DrawPanelList();
    DrawFix();
}

void ZMessageRowCPXArea::DrawFix()
{
    if (!GetMemHDC()) return;
    canvas::FrozenStyle rows;
    rows.fillTopBand = false;
    rows.columnsNeedTopInView = false;
    rows.rowsOverColumns = false;
    rows.cornerTopFallback = false;
    canvas::DrawFrozen(GetMemHDC(), Refs(GetFixRowElmList()), Refs(GetFixColumnElmList()),
                       GetFixCornerElm(), ViewOf(*this), FrozenOf(*this),
                       GetBackGroundC()->GetDefCr(), rows);
}

// Makes e the only selected row. The selection list holds the candidates and the true list holds
// the chosen ones, so both the flags and the true list are cleared first; a null e therefore
// leaves nothing selected.
void ZMessageRowCPXArea::SelectionElem(ZPanelControlElement* e)
{
    canvasarea::Empty(GetSelectionTrueList());
    for (ZPanelControlElement* x : Refs(GetSelectionList()))
        if (x) x->isSelect(0);
    if (!e) return;
    e->isSelect(1);
    GetSelectionTrueList()->AddZPanelControlWrapElement(e);
}

void ZMessageRowCPXArea::PrepareMouseOnElmLbt(HWND hwnd, WPARAM, LPARAM)
{
    // The hovered element is used below without a null check, so a true result here has to mean
    // that one is under the pointer.
    if (!PressHovered(hwnd)) return;
    ZPanelControlElement* e = GetMouseOnElement();
    e->OnLButtonDown(hwnd, 0, 0);
    // Redrawing the element can paint over a frozen band, so the bands are drawn again before the
    // window is told to repaint.
    Redraw(*this, e);
    DrawFix();
    InvalidateRect(hwnd, nullptr, FALSE);
    if (!CtrlHeld()) GetSelectionTrueList()->AddZPanelControlWrapElement(e);
}

void ZMessageRowCPXArea::DragAndRenewSelectionList(HWND hwnd)
{
    // The band is where the rubber band window is, in client coordinates.
    DragArea* band = GetDragArea();
    POINT corner = canvasarea::ScreenCorner(hwnd);
    // With the band at 300,200 sized 50 by 40 and the client corner at 100,80, this gives left
    // 200, top 120, right 249 and bottom 158.
    RECT r{band->GetLeft() - corner.x, band->GetTop() - corner.y,
           band->GetLeft() + band->GetWidth() - corner.x - 1,
           band->GetTop() + band->GetHeight() - corner.y - 2};
    // Read once, so that clearing the flags and emptying the true list follow the same decision
    // even if the key changes in between.
    bool ctrl = CtrlHeld();
    if (!ctrl)
        for (ZPanelControlElement* x : Refs(GetSelectionList()))
            if (x) x->isSelect(0);
    auto chosen = canvas::SelectRowsInBand(Refs(GetSelectionList()), r, ViewOf(*this));
    if (!ctrl) canvasarea::Empty(GetSelectionTrueList());
    for (ZPanelControlElement* e : chosen) {
        e->isSelect(1);
        // With Ctrl held the earlier choice is kept, so a row that is swept again must not be
        // entered twice.
        if (!GetSelectionTrueList()->GetControlWrapElement(e))
            GetSelectionTrueList()->AddZPanelControlWrapElement(e);
    }
    Hide(band);
    if (ZPanelControlElement* m = GetMouseOnElement()) m->OnLButtonUp(hwnd, 0, 0);
}

// ---- focus on hover -----------------------------------------------------------------------

void ZMouseOnFocusCPXArea::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZMouseOnFocusCPXArea", WS_CHILD | WS_VISIBLE, parent, id));
}

// Each move is handled as it comes, without a capture: presses and releases reach the
// area's own handlers.
LRESULT ZMouseOnFocusCPXArea::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    POINT p = PointOf(lParam);
    lastClient = p;
    int w = ClientWidth(), h = ClientHeight();
    // A move with the left button down is a drag and returns inside this block, so the hover state
    // stays frozen until the button is up.
    if (wParam & MK_LBUTTON) {
        if (GetCapture() != hwnd) return 0;
        // A margin of 10 pixels counts as outside: in a client area 200 wide, x from 10 to 190 is
        // inside. Leaving it only hides the band; the capture and an armed column resize stay, so
        // coming back resumes the drag.
        bool inside = p.x >= 10 && p.x <= w - 10 && p.y >= 10 && p.y <= h - 10;
        if (!inside) {
            Hide(GetDragArea());
        } else if (IsResizeColumnArmed()) {
            if (!ColumnResizeStep(hwnd, p, false)) {
                SetCursor(LoadCursor(nullptr, IDC_ARROW));
                ArmColumnResize(nullptr);
                Hide(GetDragLine());
            }
        } else {
            RubberBandStep(hwnd, p, false);
        }
        return 0;
    }

    // GetWindowRect answers in screen coordinates, so the pointer is converted before it is
    // compared with the pop-ups.
    POINT screen{p.x, p.y};
    ClientToScreen(hwnd, &screen);
    for (ZControl* c :
         {static_cast<ZControl*>(GetComboPop()), static_cast<ZControl*>(GetCarenderPop()),
          static_cast<ZControl*>(GetZEditMultiLine())}) {
        RECT r;
        // An open pop-up or multi-line editor under the pointer shields the elements behind it.
        // The handle is checked before the window calls, and the hover state is left as it was.
        if (c && c->GetHWND() && IsWindowVisible(c->GetHWND()) && GetWindowRect(c->GetHWND(), &r) &&
            r.right > r.left && PtInRect(&r, screen)) {
            if (GetCapture() == hwnd) ReleaseCapture();
            return 0;
        }
    }

    canvas::View v = ViewOf(*this);
    if (ZPanelControlElement* header = canvas::FirstHolding(Refs(GetResizeColumnList()), p)) {
        bool armed = canvas::ColumnEdge(header->GetLeft(), header->GetTop(), header->GetWidth(),
                                        header->GetHeight(), p, v) == canvas::EdgeHover::Armed;
        HCURSOR want = LoadCursor(nullptr, armed ? IDC_SIZEWE : IDC_ARROW);
        if (GetCursor() != want) SetCursor(want);
        ArmColumnResize(armed ? header : nullptr);
    }

    canvas::Frozen f = FrozenOf(*this);
    ZPanelControlElement* row = canvas::FirstHolding(Refs(GetFixRowElmList()), p);
    ZPanelControlElement* col = canvas::FirstHolding(Refs(GetFixColumnElmList()), p);
    // A frozen cell counts only where it is not hidden under the corner. With the view at 100 and
    // the frozen width 80, a cell at 150 lands at 50 and is passed over, while one at 500 lands at
    // 400 and takes the hover.
    if (row && row->GetLeft() - v.left >= f.left) {
        FrozenSwitch(row);
        return 0;
    }
    if (col && col->GetTop() - v.top >= f.top) {
        FrozenSwitch(col);
        return 0;
    }
    // Ordinary elements are tried only after the frozen ones, which lie on top of them.
    ZPanelControlElement* winner = canvas::FirstHolding(Refs(GetMouseCheckList()), p);
    ZPanelControlElement* current = GetMouseOnElement();
    if (winner) {
        winner->isMouseOver(1);
        if (winner != current) {
            if (current) {
                current->isMouseOver(0);
                Redraw(*this, current);
            }
            Redraw(*this, winner);
            DrawFix();
            InvalidateRect(hwnd, nullptr, FALSE);
            SetMouseOnElement(winner);
            // The focus is taken only when the hovered element changes, so moves within one
            // element do not pull it away from an editor opened there.
            SetFocus(hwnd);
        }
    } else if (current) {
        current->isMouseOver(0);
        Redraw(*this, current);
        DrawFix();
        InvalidateRect(hwnd, nullptr, FALSE);
        InitMouseOnElm();
    }
    return 0;
}

// ---- sheet tabs ---------------------------------------------------------------------------

ZTabCPXArea::ZTabCPXArea(char* caption, int left, int top, int width, int height,
                         ZPanelElementList* panelList, ZScrollControl2* vertical,
                         ZScrollControl2* horizontal, ZApliState* apli)
    : ZCanpusPanelXArea(caption, left, top, width, height, panelList, vertical, horizontal, apli),
      tabs(std::make_unique<ZPanelControlWrapList>()),
      buttons(std::make_unique<ZPanelControlWrapList>()),
      selectedTabs(std::make_unique<ZPanelControlWrapList>())
{
}

// The unique_ptr members need the complete list type where they are destroyed, which the includes
// of this file have to supply.
ZTabCPXArea::~ZTabCPXArea() = default;

void ZTabCPXArea::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZTabCPXArea", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZTabCPXArea::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    int command = LOWORD(wParam);
    // For these two commands lParam carries the tab's pointer. The tab is selected first and the
    // message is then passed on regardless, so the parent sees the new state.
    if ((command == ZCANPUS_TAB_CLICKED || command == ZCANPUS_TAB_RIGHT_CLICKED) && lParam)
        ClickTab(reinterpret_cast<ZPanelControlElement*>(lParam));
    return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
}

// Keeps two marks: isSelect for the one current tab and isSelection for the group. Click A, then
// Ctrl-click B: both are in the group and B is current. A plain click on A only moves the current
// mark, since A is already in the group; a plain click on C reduces the group to C.
void ZTabCPXArea::ClickTab(ZPanelControlElement* tab)
{
    if (!tab) return;
    if (selected) selected->isSelect(0);
    tab->isSelect(1);
    selected = tab;
    if (!selectedTabs->GetControlWrapElement(tab)) {
        if (!CtrlHeld()) {
            for (ZPanelControlElement* t : Refs(selectedTabs.get()))
                if (t) t->isSelection(0);
            canvasarea::Empty(selectedTabs.get());
        }
        selectedTabs->AddZPanelControlWrapElement(tab);
        tab->isSelection(1);
    }
    Draw();
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, FALSE);
}

// Selects from code rather than by a click: Ctrl is not consulted, the group list is cut to this
// tab, and nothing is redrawn, so the caller must see to the painting.
void ZTabCPXArea::SetSelectTab(ZPanelControlElement* tab)
{
    if (!tab) return;
    if (selected) selected->isSelect(0);
    tab->isSelect(1);
    selected = tab;
    canvasarea::Empty(selectedTabs.get());
    selectedTabs->AddZPanelControlWrapElement(tab);
    tab->isSelection(1);
}

ZPanelControlElement* ZTabCPXArea::GetTabOfId(int id)
{
    // The cast makes a negative id a huge unsigned value, so -1 matches only an element holding
    // that same value. The first match wins.
    for (ZPanelControlElement* t : Refs(tabs.get()))
        if (t && t->GetId() == static_cast<std::uint64_t>(id)) return t;
    return nullptr;
}

void ZTabCPXArea::InitControl()
{
    ZCanpusPanelXArea::InitControl();
    canvasarea::Empty(buttons.get());
    canvasarea::Empty(tabs.get());
    canvasarea::Empty(selectedTabs.get());
    // Both pointers are dropped along with the lists, because ClickTab and SetSelectTab would
    // otherwise call through the old selected tab.
    selected = nullptr;
    moving = nullptr;
}

void ZTabCPXArea::Draw()
{
    HDC dc = GetMemHDC();
    if (!dc) return;
    gdi::Fill(dc, RECT{0, 0, ClientWidth(), ClientHeight()}, GetBackGroundC()->GetDefCr());
    DrawPanelList();
    // The buttons come last so that they cover tabs that run beneath them.
    canvas::DrawVisible(dc, Refs(buttons.get()), ViewOf(*this));
}
