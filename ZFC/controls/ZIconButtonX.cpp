/*
 * Icon buttons that keep select and hover state, change it in their mouse handlers and hand it
 * with four icons and an icon rectangle to a shared painter. A press takes capture and focus and
 * nothing more; the release decides whether a click happened, sets the new selection and then
 * notifies through SendClick. The captioned variant reuses all of this and adds its own font
 * settings and text rectangle, while the icon string control here adds creation and drawing.
 */
#include "ZIconButtonX.h"

#include "ZPainter.h"
#include "ZSharedObjects.h"
#include "controls/StateRules.h"
#include "core/ControlWindow.h"

namespace {
POINT PointOf(LPARAM lParam)
{
    // LOWORD and HIWORD are unsigned, so the casts to short bring back the sign. With the mouse
    // captured and 3 pixels left of the button the low word is 0xFFFD, which must become -3 and
    // not 65533.
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}
}  // namespace

ZIconButtonX::ZIconButtonX(char* caption, int left, int top, int width, int height)
    : ZStateControl(caption, left, top, width, height)
{
    DefIconLeft = 5;
    DefIconTop = 5;
    DefIconWidth = 32;
    DefIconHeight = 32;
    GetBackGroundC()->SetDisableCr(GetGray3Cr());
    GetPenC()->SetDisableCr(GetGray3Cr());
    GetFontable()->GetFontC()->SetDisableCr(GetGray1Cr());
}

// Compares with the initial selection, so a button toggled twice counts as unchanged.
int ZIconButtonX::IsUpdate() { return isSelect() != GetInitSelect() ? 1 : 0; }

void ZIconButtonX::ShowAs(const char* className, HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, className, WS_CHILD | WS_VISIBLE, parent, id));
}

void ZIconButtonX::Show(HWND parent, int id) { ShowAs("ziconbuttonx", parent, id); }

void ZIconButtonX::Draw(HDC hdc, RECT* rect)
{
    RECT face{0, 0, rect->right, rect->bottom};
    DrawZIconButtonXStr(hdc, &face, EnableIcon, SelectIcon, OverIcon, DefIcon, isSelect(),
                        isMouseOver(), isEnable(), DefIconLeft, DefIconTop, DefIconWidth,
                        DefIconHeight, nullptr, nullptr, nullptr);
}

LRESULT ZIconButtonX::OnLButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    // Capture brings the button-up here even when the cursor has left the button.
    SetCapture(hwnd);
    SetFocus(hwnd);
    return 0;
}

// A disabled button is drawn as such and so takes no click either.
LRESULT ZIconButtonX::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (GetCapture() == hwnd) ReleaseCapture();
    if (isEnable() && state::ReleaseInside(PointOf(lParam), GetWidth(), GetHeight())) {
        // The state is settled before the click goes out, so a handler that reads isSelect() sees
        // the result: with selectSwitch set 0 becomes 1, without it the value is 0.
        isSelect(selectSwitch ? !isSelect() : 0);
        if (!SendClick(hwnd)) return 0;  // a handler deleted this button
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

ZIconButtonXStr::ZIconButtonXStr(char* caption, int left, int top, int width, int height)
    : ZIconButtonX(caption, left, top, width, height)
{
    // From the base constructor's 5, 5, 32 and 32 the text starts at 5 + 32 + 2 = 39, giving the
    // rectangle 3, 39, 37, 81.
    const int textTop = DefIconTop + DefIconHeight + 2;
    mojiRect = RECT{DefIconLeft - 2, textTop, DefIconLeft + DefIconWidth,
                    textTop + DefIconHeight + 10};
    GetFontable()->SetFontSize(9);
    GetFontable()->SetFormat(DT_EDITCONTROL | DT_WORDBREAK | DT_CENTER);
}

void ZIconButtonXStr::Show(HWND parent, int id) { ShowAs("ziconbuttonxstr", parent, id); }

void ZIconButtonXStr::Draw(HDC hdc, RECT* rect)
{
    RECT face{0, 0, rect->right, rect->bottom};
    DrawZIconButtonXStr(hdc, &face, EnableIcon, SelectIcon, OverIcon, DefIcon, isSelect(),
                        isMouseOver(), isEnable(), DefIconLeft, DefIconTop, DefIconWidth,
                        DefIconHeight, GetFontable(), GetCaption(), &mojiRect);
}

ZIconString::ZIconString(char* caption, int left, int top, int width, int height)
    : ZStateControl(caption, left, top, width, height), font(GetMenuFont())
{
}

void ZIconString::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ziconstring", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZIconString::Draw(HDC hdc, RECT*)
{
    RECT face{0, 0, GetWidth(), GetHeight()};
    DrawZIconString(hdc, &face, font, icon, iconWidth, iconHeight, GetBackGroundC()->GetDefCr(),
                    GetCaption(), isSelect(), isMouseOver());
}
