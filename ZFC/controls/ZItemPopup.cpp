/*
 * Controls with a popup tied to hovering: icon buttons with and without a caption, and a label.
 * The common base feeds create, size, timer, focus-loss and mouse-move messages to the popup code,
 * and lets the underlying control handle create and size first. The icon buttons add a press that
 * closes the popup and a release that may send a click; the label adds only its look.
 */
#include "ZItemPopup.h"

#include "ZPainter.h"
#include "controls/ExplainHover.h"
#include "controls/StateRules.h"
#include "core/ControlWindow.h"

namespace {
POINT PointOf(LPARAM lParam)
{
    // Coordinates can be negative while the mouse is captured: 0xFFFB has to be read as -5.
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}
}  // namespace

ZItemPopup::ZItemPopup(char* caption, int left, int top, int width, int height)
    : ZStateControl(caption, left, top, width, height)
{
}

void ZItemPopup::ShowAs(const char* className, HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, className, WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZItemPopup::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZStateControl::OnCreate(hwnd, wParam, lParam);
    // The popup's result is the one returned; the base class's result is dropped.
    return popOnCreate(hwnd, wParam, lParam);
}

LRESULT ZItemPopup::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZStateControl::OnSize(hwnd, wParam, lParam);
    return popOnSize(hwnd, wParam, lParam);
}

LRESULT ZItemPopup::OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return popOnTimer(hwnd, wParam, lParam);
}

LRESULT ZItemPopup::OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return popOnKillFocus(hwnd, wParam, lParam);
}

LRESULT ZItemPopup::OnMouseMove(HWND hwnd, WPARAM, LPARAM lParam)
{
    // The callback captures the window handle by value and not this object, so it does not depend
    // on the object still existing.
    return explain::HoverLoop(*this, hwnd, lParam, life,
                              [hwnd] { InvalidateRect(hwnd, nullptr, FALSE); });
}

ZIconOverButtonX::ZIconOverButtonX(char* caption, int left, int top, int width, int height)
    : ZItemPopup(caption, left, top, width, height)
{
    SetDefIconLeft(5);
    SetDefIconTop(5);
    SetDefIconWidth(32);
    SetDefIconHeight(32);
}

void ZIconOverButtonX::Show(HWND parent, int id) { ShowAs("ziconoverbuttonx", parent, id); }

// The over icon while hovered, else the default one, whatever else the button's state.
void ZIconOverButtonX::Draw(HDC hdc, RECT* rect)
{
    // DefIcon fills the enable and select places too, and select and enable are passed as fixed 0
    // and 1, which leaves hover as the one state that can change the icon.
    DrawZIconButtonXStr(hdc, rect, DefIcon, DefIcon, OverIcon, DefIcon, 0, isMouseOver(), 1,
                        DefIconLeft, DefIconTop, DefIconWidth, DefIconHeight, GetFontable(),
                        nullptr, nullptr);
}

LRESULT ZIconOverButtonX::OnLButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    SetCapture(hwnd);
    SetFocus(hwnd);
    if (IsVisiblePopup()) StopPopup(hwnd);
    // Marks the press until the button-up clears it. Draw passes a fixed 0 for select, so the mark
    // itself is not visible.
    isSelect(1);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT ZIconOverButtonX::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (GetCapture() == hwnd) ReleaseCapture();
    // Cleared before the click is sent and wherever the release falls, so a handler sees 0 and
    // nothing needs resetting on an object it may have deleted.
    isSelect(0);
    if (isEnable() && state::ReleaseInside(PointOf(lParam), GetWidth(), GetHeight()))
        if (!SendClick(hwnd)) return 0;  // a handler deleted this button
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

ZIconOverButtonXStr::ZIconOverButtonXStr(char* caption, int left, int top, int width, int height)
    : ZIconOverButtonX(caption, left, top, width, height)
{
    // The base constructor has already set the icon fields, so the text starts at 5 + 32 + 2 = 39
    // in an area 34 wide and 42 high.
    const int textTop = DefIconTop + DefIconHeight + 2;
    mojiRect = RECT{DefIconLeft - 2, textTop, DefIconLeft + DefIconWidth,
                    textTop + DefIconHeight + 10};
    GetFontable()->SetFontSize(9);
    GetFontable()->SetFormat(DT_EDITCONTROL | DT_WORDBREAK | DT_CENTER);
}

void ZIconOverButtonXStr::Show(HWND parent, int id) { ShowAs("ziconoverbuttonxstr", parent, id); }

void ZIconOverButtonXStr::Draw(HDC hdc, RECT* rect)
{
    DrawZIconButtonXStr(hdc, rect, DefIcon, DefIcon, OverIcon, DefIcon, 0, isMouseOver(), 1,
                        DefIconLeft, DefIconTop, DefIconWidth, DefIconHeight, GetFontable(),
                        GetCaption(), &mojiRect);
}

ZLabelXPopup::ZLabelXPopup(char* caption, int left, int top, int width, int height)
    : ZItemPopup(caption, left, top, width, height)
{
    GetFontable()->GetFontC()->SetDefCr(0);
    GetFontable()->SetLeftIndent(2);
    GetFontable()->SetFontSize(8);
    // DT_VCENTER works only together with DT_SINGLELINE. A caption that is too long ends in an
    // ellipsis instead of wrapping.
    GetFontable()->SetFormat(DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    GetFontable()->SetVIchi(4);
    GetFontable()->SetHIchi(0);
}

void ZLabelXPopup::Show(HWND parent, int id) { ShowAs("zlabelxpopup", parent, id); }

void ZLabelXPopup::Draw(HDC hdc, RECT* rect)
{
    // Takes the right and bottom edges from rect but starts at 0, 0, whatever its left and top
    // are.
    RECT face{0, 0, rect->right, rect->bottom};
    DrawZLabelX(hdc, &face, GetPenC(), GetBackGroundC(), GetFontable(), GetCaption(), 0, 1);
}
