#include "ZPanelX.h"

#include "ControlWindow.h"
#include "ZSharedObjects.h"

namespace {
constexpr int kCorner = 15;

// The first element after (or before) `from` whose control has an enabled window.
ZControlListElement* NextEnabled(ZControlListElement* from, bool forward)
{
    auto step = [forward](ZControlListElement* e) {
        return forward ? e->GetNextElement() : e->GetPrevElement();
    };
    for (ZControlListElement* e = step(from); e; e = step(e)) {
        if (!e->GetPrevElement()) return nullptr;  // the list's head: before the first
        ZControl* c = e->GetControl();
        if (c && c->GetHWND() && IsWindowEnabled(c->GetHWND())) return e;
    }
    return nullptr;
}

void FillRegion(HDC hdc, HRGN rgn, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRgn(hdc, rgn, brush);
    DeleteObject(brush);
}
}  // namespace

ZPanelX::ZPanelX(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height), focusList(new ZControlList),
      updateList(new ZControlList), listenerCtrl(nullptr)
{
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
    HPEN pen = CreatePen(PS_SOLID, 1, GetPenC()->GetDefCr());
    HGDIOBJ old = SelectObject(hdc, pen);
    MoveToEx(hdc, r->left, r->top, nullptr);
    LineTo(hdc, r->left, r->bottom - 1);
    LineTo(hdc, r->right - 1, r->bottom - 1);
    LineTo(hdc, r->right - 1, r->top);
    LineTo(hdc, r->left, r->top);
    SelectObject(hdc, old);
    DeleteObject(pen);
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
    HBRUSH back = CreateSolidBrush(GetBackGroundC()->GetDefCr());
    FillRect(hdc, r, back);
    DeleteObject(back);
    HRGN outer = CreateRoundRectRgn(r->left, r->top, r->right, r->bottom, kCorner, kCorner);
    HRGN inner = CreateRoundRectRgn(r->left + 1, r->top + 1, r->right - 1, r->bottom - 1, kCorner,
                                    kCorner);
    FillRegion(hdc, outer, GetPenC()->GetDefCr());
    FillRegion(hdc, inner, inCr);
    DeleteObject(outer);
    DeleteObject(inner);
}
