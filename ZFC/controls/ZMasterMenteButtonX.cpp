/*
 * Draws a button with an icon and runs the list that opens beside it. A press fills, places and
 * rolls down the list, which may be shared with other controls. The button-up and focus-loss
 * handlers recognise messages from the list by its window handle in lParam; they then close it,
 * and a button-up is reported to the parent as WM_COMMAND with ZCOMBO_CHOSEN. The corner stored in
 * popPoint at the press ties closing to opening.
 */
#include "ZButtonX.h"
#include "ZComboPopup.h"
#include "ZPainter.h"
#include "ZSharedIcons.h"
#include "ZStringList.h"
#include "controls/ComboOpening.h"
#include "controls/ComboRules.h"
#include "core/PaintState.h"

namespace {
// A copy of `set` that shows its focus colour as its default.
Colorable FocusAsDefault(const Colorable& set)
{
    Colorable c(set);
    c.SetDefCr(set.GetFocusCr());
    return c;
}
}  // namespace

ZMasterMenteButtonX::ZMasterMenteButtonX(char* caption, int left, int top, int width,
                                         int height)
    : ZButtonX(caption, left, top, width, height), icon(GetMasterMenteButtonIcon())
{
}

void ZMasterMenteButtonX::SetIconRect(int left, int top, int width, int height)
{
    // Left and top count from the corner of the rectangle passed to Draw.
    iconLeft = left;
    iconTop = top;
    iconWidth = width;
    iconHeight = height;
}

void ZMasterMenteButtonX::Show(HWND parent, int id) { ShowAs("zmastermentebuttonx", parent, id); }

// The focus outranks the press and the hover: the painter then draws the focus colours
// as its default look. The caption comes last, over the icon.
void ZMasterMenteButtonX::Draw(HDC hdc, RECT* rect)
{
    // GetFocus returns null when no window of this thread has the focus, so without the first test
    // a button that has no window yet would count as focused.
    const bool focused = GetHWND() && GetFocus() == GetHWND();
    const paint::State s = paint::FirstState({{paint::State::Disabled, !isEnable()},
                                              {paint::State::Focus, focused},
                                              {paint::State::Selected, isSelect() != 0},
                                              {paint::State::Over, isMouseOver() != 0}});
    char none[] = "";
    if (s == paint::State::Focus) {
        // The painter takes pointers, so the recoloured copies live until the call is done, and
        // the button's own colour sets stay unchanged.
        const Colorable frame = FocusAsDefault(*GetFuchiC());
        const Colorable top = FocusAsDefault(*GetTopC());
        const Colorable bottom = FocusAsDefault(*GetBottomC());
        DrawZButtonX(hdc, rect, GetPenC(), GetBackGroundC(), &frame, &top, &bottom, GetFontable(),
                     none, 0, 0, 1);
    } else {
        DrawZButtonX(hdc, rect, GetPenC(), GetBackGroundC(), GetFuchiC(), GetTopC(), GetBottomC(),
                     GetFontable(), none, isSelect(), isMouseOver(), isEnable());
    }
    if (icon)
        DrawIconEx(hdc, rect->left + iconLeft, rect->top + iconTop, icon, iconWidth, iconHeight, 0,
                   nullptr, DI_NORMAL);
    const char* caption = GetCaption();
    if (caption && *caption)
        GetFontable()->PaintText(hdc, caption, *rect,
                                 paint::ColourOf(*GetFontable()->GetFontC(), s));
}

// The shared list of the application already has its window: it is borrowed as it is.
LRESULT ZMasterMenteButtonX::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZButtonX::OnCreate(hwnd, wParam, lParam);
    if (!popUp || popUp->GetHWND()) return 0;
    // The list takes the id after the button's own, so that number must stay free. It is hidden
    // right after creation and waits for the first press.
    popUp->Show(hwnd, GetId() + 1);
    if (popUp->GetHWND()) ShowWindow(popUp->GetHWND(), SW_HIDE);
    popUp->SetListener(static_cast<ZControl*>(this));
    return 0;
}

bool ZMasterMenteButtonX::FromPopup(LPARAM lParam) const
{
    // Without the handle test, a list that has no window would match every message whose lParam is
    // 0.
    return popUp && popUp->GetHWND() && lParam == reinterpret_cast<LPARAM>(popUp->GetHWND());
}

LRESULT ZMasterMenteButtonX::OnLButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    SetCapture(hwnd);
    Statable::isSelect(1);
    popPoint = POINT{0, 0};
    ClientToScreen(hwnd, &popPoint);
    if (popUp && popUp->GetHWND()) {
        // A shared list may still answer to another control, so it is pointed at this button
        // before it is filled and opened.
        combo::Retarget(*popUp, this);
        ZStringList* items = stringList.get();
        combo::FillRows(*popUp, items, rowHeight);
        openedHeight = combo::OpenedHeight(items->GetElmCount(), rowHeight, popHeight);
        // The anchor is the middle of the button's right edge in screen coordinates: a corner at
        // 100, 200 and a size of 80 by 30 give 180, 215.
        const POINT anchor{popPoint.x + GetWidth(), popPoint.y + GetHeight() / 2};
        combo::Place(*popUp, combo::Placement{popHeight, openedHeight, popWidth, false, anchor});
        combo::RollDown(*popUp, rollInterval, true);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

// Needs popUp, which both callers have checked through FromPopup. The anchor is worked out from
// the corner stored at the press, so the list closes towards the point it opened from.
void ZMasterMenteButtonX::CloseList()
{
    const POINT anchor{popPoint.x + GetWidth(), popPoint.y + GetHeight() / 2};
    combo::CollapseList(*popUp, anchor, popWidth, true);
}

LRESULT ZMasterMenteButtonX::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (GetCapture() == hwnd) ReleaseCapture();
    Statable::isSelect(0);
    InvalidateRect(hwnd, nullptr, TRUE);
    // A plain release of the mouse ends here and leaves the list open.
    if (!FromPopup(lParam)) return 0;
    // The list closes before the parent hears of the choice, because SendMessageA does not return
    // until the parent has handled it.
    CloseList();
    SendMessageA(GetParent(hwnd), WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(GetId()), ZCOMBO_CHOSEN),
                 reinterpret_cast<LPARAM>(this));
    return 0;
}

LRESULT ZMasterMenteButtonX::OnKillFocus(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (FromPopup(lParam)) {
        CloseList();
        InvalidateRect(popUp->GetHWND(), nullptr, TRUE);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}
