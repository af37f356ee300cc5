/*
 * Lets the user choose between adding, modifying and deleting, and tints the frame to match. A
 * radio button that changes sends a BM_SETCHECK notice with its window handle in lParam.
 * OnBmSetCheck turns that handle into a mode, SelectMode picks the mode's pen and brush, and the
 * notice goes on to the parent. Draw and OnCTLColorStatic paint with the pair chosen last.
 */
#include "ZTourokuRadioButton.h"

#include "ZSharedObjects.h"
#include "core/ControlWindow.h"
#include "core/GdiScopes.h"

namespace {
// A COLORREF holds red in its low byte: 0xFACE87 is red 0x87, green 0xCE and blue 0xFA, a light
// blue.
struct ModeColours {
    COLORREF pen;
    COLORREF brush;
};
// add, modify, delete
constexpr ModeColours kModeColours[3] = {
    {0xFACE87, 0xFFF8F0}, {0x00EEEE, 0xE0FFFF}, {0x0000CD, 0xB9AEFF}};
constexpr int kButtonWidth = 50, kButtonHeight = 20, kGap = 5;

char* Caption(const char* text) { return const_cast<char*>(text); }
}  // namespace

ZTourokuRadioButton::ZTourokuRadioButton(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height),
      addButton(std::make_unique<ZRadioButtonGroup>(Caption("登録"), 0, 0, kButtonWidth, kButtonHeight)),
      updButton(std::make_unique<ZRadioButton>(Caption("修正"), 0, 0, kButtonWidth, kButtonHeight)),
      delButton(std::make_unique<ZRadioButton>(Caption("削除"), 0, 0, kButtonWidth, kButtonHeight)),
      controlList(std::make_unique<ZControlList>())
{
    for (int i = 0; i < 3; ++i)
        looks[i] = {CreatePen(PS_SOLID, 1, kModeColours[i].pen), CreateSolidBrush(kModeColours[i].brush)};
    // Borrowed from looks, which owns the handles, so these two are never deleted themselves.
    // Starting with the first look gives Draw valid objects before a notice arrives.
    rectPen = looks[0].pen;
    rectBrush = looks[0].brush;
    controlList->AddControl(addButton.get());
    controlList->AddControl(updButton.get());
    controlList->AddControl(delButton.get());
}

ZTourokuRadioButton::~ZTourokuRadioButton()
{
    DestroyOwnedWindow(addButton.get());
    DestroyOwnedWindow(updButton.get());
    DestroyOwnedWindow(delButton.get());
    for (ModeLook& look : looks) {
        DeleteObject(look.pen);
        DeleteObject(look.brush);
    }
}

void ZTourokuRadioButton::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ztourokuradiobutton", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZTourokuRadioButton::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    LRESULT r = ZControl::OnCreate(hwnd, wParam, lParam);
    // The window is needed by the buttons' first BM_SETCHECK notice below.
    SetHWND(hwnd);
    addButton->Show(hwnd, ZTOUROKU_ADD);
    updButton->Show(hwnd, ZTOUROKU_MODIFY);
    delButton->Show(hwnd, ZTOUROKU_DELETE);
    SendMessageA(addButton->GetHWND(), BM_SETCHECK, BST_CHECKED, 0);
    return r;
}

LRESULT ZTourokuRadioButton::OnSize(HWND, WPARAM, LPARAM)
{
    // The left edges come to 10, 65 and 120. A button without a window is skipped but keeps its
    // place.
    int x = 10;
    for (ZControl* b : {static_cast<ZControl*>(addButton.get()), static_cast<ZControl*>(updButton.get()),
                        static_cast<ZControl*>(delButton.get())}) {
        if (b->GetHWND()) MoveWindow(b->GetHWND(), x, 5, kButtonWidth, kButtonHeight, TRUE);
        x += kButtonWidth + kGap;
    }
    return 0;
}

// Returns the button's mode only while it is checked; 0 stands for no mode. The null test keeps a
// null handle from matching a button that has no window yet.
int ZTourokuRadioButton::CheckedModeOf(HWND button)
{
    if (!button) return 0;
    if (button == addButton->GetHWND()) return addButton->GetValue() ? ZTOUROKU_ADD : 0;
    if (button == updButton->GetHWND()) return updButton->GetValue() ? ZTOUROKU_MODIFY : 0;
    if (button == delButton->GetHWND()) return delButton->GetValue() ? ZTOUROKU_DELETE : 0;
    return 0;
}

void ZTourokuRadioButton::SelectMode(int mode)
{
    // The mode indexes looks directly, so it must be one of the three ids, and these must be
    // consecutive from ZTOUROKU_ADD. The caller filters out 0.
    selectBt = mode;
    rectPen = looks[mode - ZTOUROKU_ADD].pen;
    rectBrush = looks[mode - ZTOUROKU_ADD].brush;
}

LRESULT ZTourokuRadioButton::OnBmSetCheck(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // A notice from a button that is not checked gives 0 and leaves the present look alone.
    if (int mode = CheckedModeOf(reinterpret_cast<HWND>(lParam))) SelectMode(mode);
    InvalidateRect(hwnd, nullptr, FALSE);
    // Sent last, so the parent finds the new mode already stored.
    SendMessageA(GetParent(hwnd), BM_SETCHECK, wParam, lParam);
    return 0;
}

void ZTourokuRadioButton::Draw(HDC hdc, RECT* rect)
{
    gdi::SelectScope pen(hdc, rectPen);
    gdi::SelectScope brush(hdc, rectBrush);
    RoundRect(hdc, rect->left, rect->top, rect->right, rect->bottom, 5, 5);
}

// The buttons' faces: the mode's brush, the grey of a focused control for the focused one.
HBRUSH ZTourokuRadioButton::OnCTLColorStatic(HWND, WPARAM wParam, LPARAM lParam)
{
    HDC hdc = reinterpret_cast<HDC>(wParam);
    SetBkMode(hdc, OPAQUE);
    const bool focused = GetFocus() == reinterpret_cast<HWND>(lParam);
    // The brush reaches the button by being selected into its device context, not through the
    // return value.
    SelectObject(hdc, focused ? GetBuckBrush() : rectBrush);
    return nullptr;
}
