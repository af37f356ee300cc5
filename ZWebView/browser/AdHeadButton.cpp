/*
 * Draws a head bar button from its own size and current state. The constructor fills the icon
 * slots and the colours for each state, and Draw passes them all to DrawZIconButtonX with the
 * state flags, which decide the look.
 */
#include "browser/AdHeadButton.h"

#include "ZPainter.h"

namespace browser {
namespace {

constexpr int kIconSize = 16;
// Red, green and blue are equal here, so COLORREF's reversed byte order makes no difference.
constexpr COLORREF kHoverCr = 0xEEEEEE;
constexpr COLORREF kPressedCr = 0xD3D3D3;

void Paint(Colorable* set, COLORREF ground, bool groundWhenDisabled)
{
    set->SetDefCr(ground);
    set->SetOverCr(kHoverCr);
    set->SetSelectCr(kPressedCr);
    if (groundWhenDisabled) set->SetDisableCr(ground);
}

}  // namespace

AdHeadButton::AdHeadButton(char* caption, HICON icon, HICON disabledIcon, COLORREF ground)
    : ZIconButtonX(caption, 0, 0, 0, 0)
{
    SetDefIcon(icon);
    SetOverIcon(icon);
    SetSelectIcon(icon);
    SetEnableIcon(disabledIcon);
    SetDefIconLeft(0);
    SetDefIconTop(0);
    SetDefIconWidth(kIconSize);
    SetDefIconHeight(kIconSize);
    // Without a disabled icon the button keeps the framework's disabled colour.
    Paint(GetBackGroundC(), ground, disabledIcon != nullptr);
    Paint(GetPenC(), ground, disabledIcon != nullptr);
}

void AdHeadButton::Show(HWND parent, int id)
{
    ShowAs("AdHeadButton", parent, id);
    // The caption doubles as the tooltip text.
    SetToolTipText(GetCaption());
}

void AdHeadButton::Draw(HDC hdc, RECT*)
{
    RECT face{0, 0, GetWidth(), GetHeight()};
    // The icon is centred with integer division: in a 25 pixel button a 16 pixel icon starts at 12
    // - 8 = 4, leaving 4 pixels before it and 5 after.
    DrawZIconButtonX(hdc, &face, GetPenC(), GetBackGroundC(), EnableIcon, SelectIcon, OverIcon,
                     DefIcon, isSelect(), isMouseOver(), isEnable(),
                     GetWidth() / 2 - DefIconWidth / 2, GetHeight() / 2 - DefIconHeight / 2,
                     DefIconWidth, DefIconHeight);
}

}  // namespace browser
