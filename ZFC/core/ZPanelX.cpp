/*
 * Implements a container control that moves the keyboard focus among the controls in its focus
 * list and reports whether any control in its update list has changed. Commands and wheel turns
 * are handed on to the parent window. A derived panel keeps this behaviour and replaces only the
 * window class and the painting, adding rounded corners.
 */
#include "ZPanelX.h"

#include "ControlWindow.h"
#include "ZSharedObjects.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

namespace {
constexpr int kCorner = 15;

// The first element after (or before) `from` whose control has an enabled window.
ZControlListElement* NextEnabled(ZControlListElement* from, bool forward)
{
    auto step = [forward](ZControlListElement* e) {
        return forward ? e->GetNextElement() : e->GetPrevElement();
    };
    // The walk does not wrap round: past either end the result is null and OnKeyDown leaves the
    // focus where it is.
    for (ZControlListElement* e = step(from); e; e = step(e)) {
        if (!e->GetPrevElement()) return nullptr;  // the list's head: before the first
        ZControl* c = e->GetControl();
        if (c && c->GetHWND() && IsWindowEnabled(c->GetHWND())) return e;
    }
    return nullptr;
}
}  // namespace

ZPanelX::ZPanelX(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height), focusList(new ZControlList),
      updateList(new ZControlList), listenerCtrl(nullptr)
{
    // Background and frame start in the same grey, so the frame stands out only once one of them
    // is changed. The grey comes from the library state, which must be loaded first.
    GetBackGroundC()->SetDefCr(GetGray3Cr());
    GetPenC()->SetDefCr(GetGray3Cr());
}

ZPanelX::~ZPanelX()
{
    delete focusList;
    delete updateList;
}

void ZPanelX::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zpanelx", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZPanelX::InitPanel() {}

int ZPanelX::IsUpdate()
{
    for (ZControlListElement* e = updateList->GetFirstControlElm(); e; e = e->GetNextElement())
        if (e->GetControl() && e->GetControl()->IsUpdate() == 1) return 1;
    return 0;
}

void ZPanelX::Draw(HDC hdc, RECT* r)
{
    gdi::Frame(hdc, *r, GetPenC()->GetDefCr());
}

LRESULT ZPanelX::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
}

LRESULT ZPanelX::OnMouseWheel(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return PassToParent(hwnd, WM_MOUSEWHEEL, wParam, lParam);
}

LRESULT ZPanelX::OnLButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    SetFocus(hwnd);
    return 0;
}

LRESULT ZPanelX::OnKeyDown(HWND, WPARAM key, LPARAM lParam)
{
    if (key != VK_TAB && key != VK_DOWN && key != VK_UP) return 0;
    // Here lParam carries the pointer of the control that had the key, not the usual key flags. A
    // control outside the focus list is ignored.
    ZControlListElement* from = focusList->GetControlElement(reinterpret_cast<ZControl*>(lParam));
    if (!from) return 0;
    ZControlListElement* to = NextEnabled(from, key != VK_UP);
    if (to) SetFocus(to->GetControl()->GetHWND());
    return 0;
}

ZRoundPanelX::ZRoundPanelX(char* caption, int left, int top, int width, int height)
    : ZPanelX(caption, left, top, width, height), inCr(0xFCFAFA)
{
}

ZRoundPanelX::~ZRoundPanelX() = default;

void ZRoundPanelX::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZRoundPanelX", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZRoundPanelX::Draw(HDC hdc, RECT* r)
{
    // The whole rectangle is filled first so that the corners outside the rounding show the
    // background colour.
    gdi::Fill(hdc, *r, GetBackGroundC()->GetDefCr());
    gdi::Region outer(CreateRoundRectRgn(r->left, r->top, r->right, r->bottom, kCorner, kCorner));
    gdi::Region inner(CreateRoundRectRgn(r->left + 1, r->top + 1, r->right - 1, r->bottom - 1,
                                         kCorner, kCorner));
    // The border is what the inner fill leaves uncovered: for a 100 by 40 panel the inner region
    // runs from 1,1 to 99,39, so one pixel of pen colour remains at each side.
    gdi::FillRegion(hdc, outer.get(), GetPenC()->GetDefCr());
    gdi::FillRegion(hdc, inner.get(), inCr);
}
