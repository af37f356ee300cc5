/*
 * Two kinds of tab strip, each a window whose tabs are child windows held in a linked list. The
 * strip creates the tab windows in OnCreate, so its list has to be filled, or given with SetList,
 * before Show. A clicked tab reports to the strip by WM_COMMAND; OnCommand finds it by its window
 * handle, moves the selection and then tells the strip's parent. Layout places the visible tabs
 * one after another and runs again at each resize. The templates in `tabs` do the work both kinds
 * share, casting list elements to the tab type they are given.
 */
#include "ZTabControlX.h"

#include <cstring>

#include "ZSharedObjects.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

namespace tabs {

// The face of a tab: one pixel lines in `pen` along the bottom row, or, for the chosen
// tab, up the left edge, along the top and down the right edge (a box open below).
void Lines(HDC hdc, const RECT& rc, bool boxOpenBelow, COLORREF pen)
{
    // A RECT leaves out its right and bottom edge, so the last pixels lie one before them: for 0,
    // 0, 70, 25 that is r = 69 and b = 24.
    const LONG r = rc.right - 1, b = rc.bottom - 1;
    if (boxOpenBelow) {
        gdi::Line(hdc, {rc.left, b}, {rc.left, rc.top}, pen);
        gdi::Line(hdc, {rc.left, rc.top}, {r, rc.top}, pen);
        // The end is one past the last row because a GDI line leaves out its end point; b alone
        // would lose the lowest pixel of the right edge.
        gdi::Line(hdc, {r, rc.top}, {r, b + 1}, pen);
    } else {
        gdi::Line(hdc, {rc.left, b}, {rc.right, b}, pen);
    }
}

// The order of the tests is the priority: disabled, then chosen, then under the pointer. With
// canBeDisabled false a disabled tab is coloured like an enabled one.
COLORREF TextColour(Fontable* f, ZStateControl* tab, bool canBeDisabled)
{
    Colorable* c = f->GetFontC();
    if (canBeDisabled && !tab->isEnable()) return c->GetDisableCr();
    if (tab->isSelect()) return c->GetSelectCr();
    return tab->isMouseOver() ? c->GetOverCr() : c->GetDefCr();
}

// The look every tab starts with: black text in every state, 9 points, centred on one
// line with an end ellipsis, lines in the shared grey 2.
void Dress(ZControl* tab, COLORREF frame)
{
    Fontable* f = tab->GetFontable();
    f->GetFontC()->SetDefCr(RGB(0, 0, 0));
    f->GetFontC()->SetOverCr(RGB(0, 0, 0));
    f->GetFontC()->SetSelectCr(RGB(0, 0, 0));
    f->SetFontSize(9);
    f->SetFormat(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    f->SetMojiBKMode(TRANSPARENT);
    // The frame colour is the caller's: ZTabX passes grey 2, while ZTabB passes the default its
    // pen already has and so leaves it unchanged.
    tab->GetPenC()->SetDefCr(frame);
}

// One move of a draggable tab with the button held: the drag cursor inside (edges
// included), and outside the arrow and a ZTAB_DRAGGED_OUT notice. The capture stays, so
// the next move comes here too; the release is the state control's.
void DragStep(ZStateControl* tab, HWND hwnd, LPARAM lParam)
{
    // The drag cursor stands in for the hover look, so the tab drops that look for as long as the
    // button is held.
    tab->isMouseOver(0);
    if (GetCapture() != hwnd) SetCapture(hwnd);
    // With the capture held the pointer can be left of or above the tab, and the coordinates are
    // then negative. The cast to short keeps the sign: a low word of 0xFFFB is -5, not 65531.
    const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    const bool inside = x >= 0 && x <= tab->GetWidth() && y >= 0 && y <= tab->GetHeight();
    if (inside) {
        SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
        return;
    }
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    // Sent again for each move outside, so the receiver must cope with repeats. The tab's window
    // handle goes along as lParam to say which tab is meant.
    SendMessageA(GetParent(hwnd), WM_COMMAND, ZTAB_DRAGGED_OUT, reinterpret_cast<LPARAM>(hwnd));
}

// Destroys each tab's window, then the tab itself. The successor is read first, since the element
// that holds the link is deleted in the same pass; the list is reset at the end because its links
// would point at deleted tabs.
template <class Tab>
void ReleaseTabs(ZBaseListX* list)
{
    for (ZListXElement* e = list->GetFirstElement(); e;) {
        ZListXElement* next = e->GetNextElement();
        auto* tab = static_cast<Tab*>(e);
        DestroyOwnedWindow(tab);
        delete tab;
        e = next;
    }
    list->initialize();
}

// Finds the tab behind a window handle by a walk through the list; null when no tab has that
// handle, which callers must test.
template <class Tab>
Tab* TabOf(ZBaseListX* list, HWND hwnd)
{
    for (ZListXElement* e = list->GetFirstElement(); e; e = e->GetNextElement())
        if (static_cast<Tab*>(e)->GetHWND() == hwnd) return static_cast<Tab*>(e);
    return nullptr;
}

// The comparison is exact and by bytes, and the first match in list order wins. Among the five
// default tabs of a new strip, which share one caption, it returns the first.
template <class Tab>
Tab* TabNamed(ZBaseListX* list, const char* caption)
{
    for (ZListXElement* e = list->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* tab = static_cast<Tab*>(e);
        if (std::strcmp(tab->GetCaption(), caption) == 0) return tab;
    }
    return nullptr;
}

// Goes through hidden tabs too, so no tab keeps an old selection that would appear once it is
// shown again.
template <class Tab>
void ClearAll(ZBaseListX* list)
{
    for (ZListXElement* e = list->GetFirstElement(); e; e = e->GetNextElement())
        static_cast<Tab*>(e)->isSelect(0);
}

// Passes the strip's own press or move to its listener.
void ToListener(ZControl* strip, ZControl* listener, HWND hwnd, UINT msg)
{
    // The message number is reused but not its usual parameters: wParam carries the strip's id and
    // lParam its window handle. The listener has to ask for the pointer position and the buttons
    // itself.
    if (listener && listener->GetHWND())
        SendMessageA(listener->GetHWND(), msg, strip->GetId(), reinterpret_cast<LPARAM>(hwnd));
}

}  // namespace tabs

// ---- tabs ----

ZTabX::ZTabX(char* caption, int left, int top, int width, int height)
    : ZStateControlListXElement(caption, left, top, width, height)
{
    tabs::Dress(this, GetGray2Cr());
}

void ZTabX::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ztabx", WS_CHILD | WS_VISIBLE, parent, id));
}

// Draws the frame and hands back the text colour, so that ZTabX and ZSideTab share both and differ
// just in how they put the caption on. A disabled tab loses the open box even while it is chosen,
// but only if canBeDisabled is true.
void ZTabX::DrawLines(HDC hdc, const RECT& rc, bool canBeDisabled, COLORREF* text)
{
    const bool disabled = canBeDisabled && !isEnable();
    tabs::Lines(hdc, rc, !disabled && isSelect(), GetPenC()->GetDefCr());
    *text = tabs::TextColour(GetFontable(), this, canBeDisabled);
}

void ZTabX::Draw(HDC hdc, RECT* rect)
{
    COLORREF text;
    DrawLines(hdc, *rect, true, &text);
    // An icon takes the place of the caption: with one set, the method returns before any text is
    // painted.
    if (HICON icon = GetDefIcon()) {
        RECT ir;
        GetIconRect(&ir);
        DrawIconEx(hdc, ir.left, ir.top, icon, ir.right - ir.left, ir.bottom - ir.top, 0, nullptr,
                   DI_NORMAL);
        return;
    }
    GetFontable()->PaintText(hdc, GetCaption(), *rect, text);
}

void ZSideTab::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZSideTab", WS_CHILD | WS_VISIBLE, parent, id));
}

// Draws the caption running downwards. It passes false for canBeDisabled, so the side tab shows no
// disabled look.
void ZSideTab::Draw(HDC hdc, RECT* rect)
{
    COLORREF text;
    DrawLines(hdc, *rect, false, &text);
    // The turn is made on a copy, which leaves the tab's own font settings upright.
    Fontable turned = *GetFontable();
    // Font angles count in tenths of a degree, so 2700 is 270 degrees. Both angles are set alike
    // to turn the letters together with their line.
    turned.SetnEscapement(2700);
    turned.SetnOrientation(2700);
    gdi::Font font(turned.CreateFontFor(hdc));
    // Declared after the font and therefore ended before it: GDI does not delete a font that is
    // still selected into a device context.
    gdi::SelectScope chosen(hdc, font.get());
    const char* caption = GetCaption();
    const int len = static_cast<int>(std::strlen(caption));
    SIZE size{};
    // The size is measured as if the text were level, so cx is the length down the tab and cy the
    // thickness of the line across it.
    GetTextExtentPoint32A(hdc, caption, len, &size);
    // Turned by 270 degrees the text runs downwards with its top facing right: it
    // starts at the right of its line, centred both ways in the tab.
    const int x = (rect->right + rect->left + size.cy) / 2;
    // For a tab 25 wide and 100 high with text of cx 60 and cy 12, x is (25 + 12) / 2 = 18 and y
    // is (100 - 60) / 2 = 20.
    const int y = (rect->bottom + rect->top - size.cx) / 2;
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, text);
    // Text longer than the tab gives a y above the top; with cx 140 in a height of 100 it would be
    // -20. Starting at the top instead keeps the beginning readable and lets the end run off
    // below.
    TextOutA(hdc, x, y < rect->top ? rect->top : y, caption, len);
}

void ZTabMoveX::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZTabMoveX", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZTabMoveX::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Without the left button the move is an ordinary hover and belongs to the base class; with it
    // the base is passed over and the drag step decides the cursor and the notice.
    if (!(wParam & MK_LBUTTON)) return ZTabX::OnMouseMove(hwnd, wParam, lParam);
    tabs::DragStep(this, hwnd, lParam);
    return 0;
}

void ZMoveIcon::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZMoveIcon", WS_CHILD | WS_VISIBLE, parent, id));
}

// Paints the icon and nothing else: neither frame lines nor caption, and nothing at all without an
// icon.
void ZMoveIcon::Draw(HDC hdc, RECT*)
{
    HICON icon = GetDefIcon();
    if (!icon) return;
    RECT ir;
    GetIconRect(&ir);
    DrawIconEx(hdc, ir.left, ir.top, icon, ir.right - ir.left, ir.bottom - ir.top, 0, nullptr,
               DI_NORMAL);
}

// ---- ZTabXList ----

ZTabXList::~ZTabXList() { Release(); }

// The tab belongs to the list from here on and is deleted by Release. It starts with no size, so
// the caller sets its width, and in a vertical strip its height as well, before Layout runs.
ZTabX* ZTabXList::CreateTab(char* caption)
{
    return static_cast<ZTabX*>(Append(new ZTabX(caption, 0, 0, 0, 0)));
}

// Kinds of tab may be mixed in one list. The list's methods cast each element to ZTabX, so
// whatever is appended must derive from it.
ZTabMoveX* ZTabXList::CreateMoveTab(char* caption)
{
    auto* tab = new ZTabMoveX(caption, 0, 0, 0, 0);
    Append(tab);
    return tab;
}

ZSideTab* ZTabXList::CreateSideTab(char* caption)
{
    auto* tab = new ZSideTab(caption, 0, 0, 0, 0);
    Append(tab);
    return tab;
}

ZMoveIcon* ZTabXList::CreateMoveIcon(char* caption)
{
    auto* tab = new ZMoveIcon(caption, 0, 0, 0, 0);
    Append(tab);
    return tab;
}

ZTabX* ZTabXList::GetIndexTabName(char* caption) { return tabs::TabNamed<ZTabX>(this, caption); }
ZTabX* ZTabXList::GetTab(HWND hwnd) { return tabs::TabOf<ZTabX>(this, hwnd); }
void ZTabXList::Release() { tabs::ReleaseTabs<ZTabX>(this); }
void ZTabXList::ClearSelect() { tabs::ClearAll<ZTabX>(this); }

// ---- ZTabControlX ----

ZTabControlX::ZTabControlX(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height), list(new ZTabXList)
{
    GetPenC()->SetDefCr(GetGray2Cr());
    // Gives a new strip five tabs to show, at 0, 70, 140, 210 and 280. An owner with tabs of its
    // own releases these first or replaces the list.
    for (int i = 0; i < 5; ++i) {
        ZTabX* tab = list->CreateTab(const_cast<char*>("デフォルト"));
        tab->SetLeft(70 * i);
        tab->SetWidth(70);
    }
}

ZTabControlX::~ZTabControlX()
{
    if (!listGiven) delete list;
}

// The strip deletes its own list, tabs included, but never one it was given; that stays with the
// caller and must outlive the strip's use of it. Since the old list goes before the new one is
// stored, `l` must not be the strip's own list.
void ZTabControlX::SetList(ZTabXList* l)
{
    if (!listGiven) delete list;
    list = l;
    listGiven = 1;
}

void ZTabControlX::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ztabcontrolx", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZTabControlX::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The selection is settled before the tab windows exist, so their first painting already shows
    // the chosen tab.
    list->ClearSelect();
    if (ZTabX* first = list->GetIndexTab(1)) {
        first->isSelect(1);
        selected = previous = first;
    }
    // The tabs all get the same id, ZTAB_CLICKED. OnCommand therefore recognises a click by the id
    // and tells the tabs apart by the window handle in lParam.
    for (ZListXElement* e = list->GetFirstElement(); e; e = e->GetNextElement())
        static_cast<ZTabX*>(e)->Show(hwnd, ZTAB_CLICKED);
    return DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
}

// Places the tabs in list order from startValue. Tabs that are hidden or have no window yet take
// no room: with startValue 5 and three tabs of width 70, the middle one hidden, the others land at
// 5 and 75.
void ZTabControlX::Layout()
{
    HWND hwnd = GetHWND();
    if (!hwnd) return;
    RECT client;
    GetClientRect(hwnd, &client);
    int at = startValue;
    for (ZListXElement* e = list->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* tab = static_cast<ZTabX*>(e);
        if (!tab->GetHWND()) continue;
        if (tab->isHidden()) {
            ShowWindow(tab->GetHWND(), SW_HIDE);
            continue;
        }
        ShowWindow(tab->GetHWND(), SW_SHOW);
        if (vertical) {
            // A vertical strip changes just the top and keeps each tab's own left, width and
            // height. The horizontal case below keeps top and width and stretches the tab to the
            // strip's bottom.
            tab->Move(tab->GetLeft(), at, tab->GetWidth(), tab->GetHeight(), TRUE);
            at = tab->GetTop() + tab->GetHeight();
        } else {
            tab->Move(at, tab->GetTop(), tab->GetWidth(), client.bottom - tab->GetTop(), TRUE);
            // The next position is read back from the tab, so this counts on Move having stored
            // the new left.
            at = tab->GetLeft() + tab->GetWidth();
        }
    }
}

LRESULT ZTabControlX::OnSize(HWND, WPARAM, LPARAM)
{
    Layout();
    return 0;
}

// Moves the selection without telling parent or listener, so code may call it without setting off
// a click. With A chosen, choosing B leaves previous at A; choosing B again makes previous B too.
// Null changes nothing.
void ZTabControlX::SetSelectTab(ZTabX* tab)
{
    if (!tab) return;
    if (selected) {
        selected->isSelect(0);  // repaints with erasing
        previous = selected;
    } else {
        // A first selection has no predecessor, so the tab stands in for it and previous is not
        // left null.
        previous = tab;
    }
    selected = tab;
    tab->isSelect(1);
}

// Goes by list order and the hidden flag alone, whether or not the tab has a window; null when the
// list is empty or all its tabs are hidden.
ZTabX* ZTabControlX::GetFirstShowTab()
{
    for (ZListXElement* e = list->GetFirstElement(); e; e = e->GetNextElement())
        if (!static_cast<ZTabX*>(e)->isHidden()) return static_cast<ZTabX*>(e);
    return nullptr;
}

LRESULT ZTabControlX::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Other commands, a tab's ZTAB_DRAGGED_OUT among them, go up to the parent unchanged, and its
    // answer is returned.
    if (LOWORD(wParam) != ZTAB_CLICKED)
        return SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
    ZTabX* tab = list->GetTab(reinterpret_cast<HWND>(lParam));
    if (!tab) return 0;
    // Selecting comes before the notices, so a receiver that asks the strip already finds the new
    // tab.
    SetSelectTab(tab);
    // Fetched before the parent hears of the click, because the parent's handler may destroy this
    // strip. After that send the method uses locals only, and IsWindow tests that the listener's
    // window still exists.
    HWND heard = tabSelectListener ? tabSelectListener->GetHWND() : nullptr;
    SendMessageA(GetParent(hwnd), WM_COMMAND, ZTAB_CLICKED, lParam);
    if (heard && IsWindow(heard)) SendMessageA(heard, WM_COMMAND, ZTAB_CLICKED, lParam);
    return 0;
}

LRESULT ZTabControlX::OnLButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    tabs::ToListener(this, listener, hwnd, WM_LBUTTONDOWN);
    return 0;
}

LRESULT ZTabControlX::OnMouseMove(HWND hwnd, WPARAM, LPARAM)
{
    tabs::ToListener(this, listener, hwnd, WM_MOUSEMOVE);
    return 0;
}

void ZTabControlX::Draw(HDC hdc, RECT* rect)
{
    // The bottom row carries the base line. Tabs in a horizontal strip reach down to the same row,
    // and the chosen one draws nothing there, so the line looks open beneath it.
    gdi::Line(hdc, {rect->left, rect->bottom - 1}, {rect->right, rect->bottom - 1},
              GetPenC()->GetDefCr());
}

// ---- the smaller form ----

ZTabB::ZTabB(char* caption, int left, int top, int width, int height)
    : ZStateControlListXElement(caption, left, top, width, height)
{
    tabs::Dress(this, GetPenC()->GetDefCr());
}

void ZTabB::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ztabb", WS_CHILD | WS_VISIBLE, parent, id));
}

// A line down the right edge; the chosen tab a line along its bottom row in the selected
// frame colour, any other tab one along its top row.
void ZTabB::Draw(HDC hdc, RECT* rect)
{
    const RECT& rc = *rect;
    Colorable* pen = GetPenC();
    gdi::Line(hdc, {rc.right - 1, rc.top}, {rc.right - 1, rc.bottom}, pen->GetDefCr());
    if (isSelect())
        gdi::Line(hdc, {rc.left, rc.bottom - 1}, {rc.right, rc.bottom - 1}, pen->GetSelectCr());
    else
        gdi::Line(hdc, {rc.left, rc.top}, {rc.right, rc.top}, pen->GetDefCr());
    // The false means that a disabled ZTabB keeps its ordinary text colours.
    GetFontable()->PaintText(hdc, GetCaption(), rc, tabs::TextColour(GetFontable(), this, false));
}

void ZTabMoveB::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZTabMoveB", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZTabMoveB::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Same split as in ZTabMoveX: a plain hover goes to the base class, a move with the button
    // held to the shared drag step.
    if (!(wParam & MK_LBUTTON)) return ZTabB::OnMouseMove(hwnd, wParam, lParam);
    tabs::DragStep(this, hwnd, lParam);
    return 0;
}

ZTabBList::~ZTabBList() { Release(); }

// The list owns the new tab. Its width is still 0 and must be set by the caller; Layout supplies
// left, top and height.
ZTabB* ZTabBList::CreateTab(char* caption)
{
    auto* tab = new ZTabB(caption, 0, 0, 0, 0);
    Append(tab);
    return tab;
}

ZTabMoveB* ZTabBList::CreateMoveTab(char* caption)
{
    auto* tab = new ZTabMoveB(caption, 0, 0, 0, 0);
    Append(tab);
    return tab;
}

ZTabB* ZTabBList::GetIndexTab(char* caption) { return tabs::TabNamed<ZTabB>(this, caption); }
ZTabB* ZTabBList::GetTab(HWND hwnd) { return tabs::TabOf<ZTabB>(this, hwnd); }
void ZTabBList::Release() { tabs::ReleaseTabs<ZTabB>(this); }
void ZTabBList::ClearSelect() { tabs::ClearAll<ZTabB>(this); }

ZTabControlB::ZTabControlB(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height), list(new ZTabBList)
{
    for (int i = 0; i < 5; ++i) {
        ZTabB* tab = list->CreateTab(const_cast<char*>("デフォルト"));
        tab->SetLeft(70 * i);
        tab->SetWidth(70);
    }
}

ZTabControlB::~ZTabControlB()
{
    if (!listGiven) delete list;
}

// Follows the ownership rule of ZTabControlX::SetList: a given list is never deleted here, and the
// strip's own one is deleted before `l` is stored.
void ZTabControlB::SetList(ZTabBList* l)
{
    if (!listGiven) delete list;
    list = l;
    listGiven = 1;
}

void ZTabControlB::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ztabcontrolb", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZTabControlB::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    list->ClearSelect();
    // With an empty list nothing is selected, and SetSelectTab later treats its tab as the first
    // selection.
    if (auto* first = static_cast<ZTabB*>(list->GetIndexElement(1))) {
        first->isSelect(1);
        selected = previous = first;
    }
    for (ZListXElement* e = list->GetFirstElement(); e; e = e->GetNextElement())
        static_cast<ZTabB*>(e)->Show(hwnd, ZTAB_CLICKED);
    return DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
}

// This form runs from left to right only. Left, top and height are overwritten, so a tab's width
// is the one measure its owner controls.
void ZTabControlB::Layout()
{
    HWND hwnd = GetHWND();
    if (!hwnd) return;
    RECT client;
    GetClientRect(hwnd, &client);
    int x = startLeft;
    for (ZListXElement* e = list->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* tab = static_cast<ZTabB*>(e);
        if (!tab->GetHWND()) continue;
        if (tab->isHidden()) {
            ShowWindow(tab->GetHWND(), SW_HIDE);
            continue;
        }
        ShowWindow(tab->GetHWND(), SW_SHOW);
        // The height stops 3 pixels short of the strip's bottom: 22 in a strip 25 high.
        tab->Move(x, client.top, tab->GetWidth(), client.bottom - 3, TRUE);
        x = tab->GetLeft() + tab->GetWidth();
    }
}

LRESULT ZTabControlB::OnSize(HWND, WPARAM, LPARAM)
{
    Layout();
    return 0;
}

void ZTabControlB::SetSelectTab(ZTabB* tab)
{
    if (!tab) return;
    if (selected) {
        selected->isSelect(0);
        previous = selected;
    } else {
        previous = tab;
    }
    selected = tab;
    tab->isSelect(1);
}

// Returns the nearest visible tab before `tab`: with A, hidden B and C, asking for C gives A, and
// asking for A gives null. A tab that is not in the list, or null, never stops the walk, so the
// last visible tab comes back.
ZTabB* ZTabControlB::GetPrevViewTab(ZTabB* tab)
{
    ZTabB* found = nullptr;
    for (ZListXElement* e = list->GetFirstElement(); e && e != tab; e = e->GetNextElement())
        if (!static_cast<ZTabB*>(e)->isHidden()) found = static_cast<ZTabB*>(e);
    return found;
}

LRESULT ZTabControlB::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) != ZTAB_CLICKED)
        return SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
    ZTabB* tab = list->GetTab(reinterpret_cast<HWND>(lParam));
    if (!tab) return 0;
    SetSelectTab(tab);
    // The parent alone is told of a click; this strip's listener gets presses and moves on the
    // strip itself.
    SendMessageA(GetParent(hwnd), WM_COMMAND, ZTAB_CLICKED, lParam);
    return 0;
}

LRESULT ZTabControlB::OnLButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    tabs::ToListener(this, listener, hwnd, WM_LBUTTONDOWN);
    return 0;
}

LRESULT ZTabControlB::OnMouseMove(HWND hwnd, WPARAM, LPARAM)
{
    tabs::ToListener(this, listener, hwnd, WM_MOUSEMOVE);
    return 0;
}

// A line along the top row and one a pixel left of the first tab, from its top + 1 to
// its bottom.
void ZTabControlB::Draw(HDC hdc, RECT* rect)
{
    const COLORREF pen = GetPenC()->GetDefCr();
    gdi::Line(hdc, {rect->left, rect->top}, {rect->right, rect->top}, pen);
    auto* first = static_cast<ZTabB*>(list->GetIndexElement(1));
    // An empty list has no first tab to take a position from, so just the top line is drawn.
    if (!first) return;
    const int x = first->GetLeft() - 1;
    gdi::Line(hdc, {x, first->GetTop() + 1}, {x, first->GetBottom()}, pen);
}
