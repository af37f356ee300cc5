/*
 * Paints buttons and labels made of icons, PNG pictures or text, and turns clicks on them into
 * WM_COMMAND messages that carry the low word of the element's id and its address. The icon, PNG
 * and SVG buttons report on the press and can work as on/off switches. The two buttons with a text
 * label only mark themselves on the press and report on the release, if the pointer is still
 * inside. Pointer changes on the icon, PNG and SVG buttons also ask the element's window for a
 * tooltip.
 */
#include "ZPanelIconButtonElement.h"

#include "ZCanpusElmRoles.h"
#include "ZControl.h"
#include "ZImageFiles.h"
#include "ZPainter.h"
#include "ZSjisText.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"
#include "core/ZLibraryState.h"

namespace {
// Takes the scroll offset off the element's position, giving the client rectangle used for both
// painting and hit testing: top 90 with draw top 60 and height 20 gives 30 to 50.
RECT Scrolled(const ZPanelControlElement& e)
{
    const int l = e.GetLeft() - e.GetDrawLeft();
    const int t = e.GetTop() - e.GetDrawTop();
    return RECT{l, t, l + e.GetWidth(), t + e.GetHeight()};
}

// Strictly inside; the pointer read in `window`'s client coordinates.
bool Inside(const ZPanelControlElement& e, HWND window)
{
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(window, &p);
    const RECT r = Scrolled(e);
    // The border pixels do not count: for a rectangle from 30 to 50 the hits run from 31 to 49.
    return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
}

// The press or release notice: the canvas panel, then the listener when `toListener`.
// The listener's window is read first: the panel's handler may delete the element.
void Report(ZPanelControlElement& e, HWND host, bool toListener)
{
    HWND heard = toListener && e.GetListener() ? e.GetListener()->GetHWND() : nullptr;
    // The high word stays zero, as it would be read as a notification code: an id of 0x12345 is
    // sent as 0x2345.
    const WPARAM id = LOWORD(e.GetId());
    const LPARAM self = reinterpret_cast<LPARAM>(&e);
    // The panel hears first and the listener second; SendMessage waits for each handler to finish
    // before going on.
    SendMessageA(GetParent(host), WM_COMMAND, id, self);
    if (heard) SendMessageA(heard, WM_COMMAND, id, self);
}

// The icon button's press: toggled in select-switch mode, else set only for the notice.
void PressIconKind(ZPanelControlElement& e, HWND host, int selectSwitch)
{
    if (!e.isEnable()) return;
    // Changed before the report, so a handler that asks for the selection sees the new value. In
    // switch mode a selected button becomes unselected and the other way round.
    e.isSelect(selectSwitch ? !e.isSelect() : 1);
    Report(e, host, true);
    if (!selectSwitch) e.isSelect(0);
}

void ReleaseIconKind(ZPanelControlElement& e, int selectSwitch)
{
    // A switch keeps the value its press gave it, so the release must leave it alone. No notice is
    // sent from here.
    if (e.isEnable() && !selectSwitch) e.isSelect(0);
}

void AskTooltip(ZPanelControlElement& e)
{
    // Sent when the pointer enters and when it leaves, so the receiver has to read the element's
    // state to tell which. An element without a window asks for nothing.
    if (e.GetHWND())
        SendMessageA(e.GetHWND(), WM_COMMAND, ZCANPUS_TOOLTIP, reinterpret_cast<LPARAM>(&e));
}

enum class State { Disabled, Select, Over, Normal };

// The order of the tests is the precedence: a disabled button looks disabled even if it is
// selected, and a selected one does not change under the pointer.
State StateOf(ZPanelControlElement& e)
{
    if (!e.isEnable()) return State::Disabled;
    if (e.isSelect()) return State::Select;
    if (e.isMouseOver()) return State::Over;
    return State::Normal;
}

COLORREF ColourOf(const Colorable& c, State s)
{
    switch (s) {
    case State::Disabled: return c.GetDisableCr();
    case State::Select: return c.GetSelectCr();
    case State::Over: return c.GetOverCr();
    // The normal state leaves the switch and shares the final return, so a value outside the list
    // would also get the default colour.
    case State::Normal: break;
    }
    return c.GetDefCr();
}

HICON IconOf(const IconEnableSelectWriter& w, State s)
{
    switch (s) {
    // Despite its name, the enable icon is the one shown while the button is disabled.
    case State::Disabled: return w.GetEnableIcon();
    case State::Select: return w.GetSelectIcon();
    case State::Over: return w.GetOverIcon();
    case State::Normal: break;
    }
    return w.GetDefIcon();
}

void Icon(HDC dc, int x, int y, HICON icon, int w, int h)
{
    if (icon) DrawIconEx(dc, x, y, icon, w, h, 0, nullptr, DI_NORMAL);
}
}  // namespace

// ---- icon button ----

void ZPanelIconButtonElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelIconButtonElement");
}

void ZPanelIconButtonElement::isMouseOver(int value)
{
    // The base call stores the new value first, so the window asked for a tooltip finds the flag
    // already up to date.
    ZPanelControlElement::isMouseOver(value);
    AskTooltip(*this);
}

void ZPanelIconButtonElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    RECT r = Scrolled(*this);
    // The icon is centred by halving each size separately: a width of 41 and an icon of 16 give 20
    // - 8 = 12 pixels from the left.
    DrawZIconButtonX(dc, &r, GetPenC(), GetBackGroundC(), GetEnableIcon(), GetSelectIcon(),
                     GetOverIcon(), GetDefIcon(), isSelect(), isMouseOver(), isEnable(),
                     GetWidth() / 2 - GetDefIconWidth() / 2, GetHeight() / 2 - GetDefIconHeight() / 2,
                     GetDefIconWidth(), GetDefIconHeight());
}

LRESULT ZPanelIconButtonElement::OnLButtonDown(HWND host, WPARAM, LPARAM)
{
    PressIconKind(*this, host, selectSwitch);
    return 0;
}

LRESULT ZPanelIconButtonElement::OnLButtonUp(HWND, WPARAM, LPARAM)
{
    ReleaseIconKind(*this, selectSwitch);
    return 0;
}

// ---- icon button with its caption below ----

ZPanelIconButtonBottomLbElement::ZPanelIconButtonBottomLbElement() { GetFontable()->SetFontSize(7); }

void ZPanelIconButtonBottomLbElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelIconButtonBottomLbElement");
}

void ZPanelIconButtonBottomLbElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    const RECT r = Scrolled(*this);
    // The whole element gets the default background first, as the state colours below cover just
    // the rounded box round the icon.
    gdi::Fill(dc, r, GetBackGroundC()->GetDefCr());
    const State s = StateOf(*this);
    const int offset = GetWidth() / 2 - GetDefIconWidth() / 2;
    // The box leaves 2 pixels round the icon: with a width of 60 and an icon of 32 the offset is
    // 14, so the box runs from 12 to 48 and the icon from 14 to 46.
    const RECT halo{r.left + offset - 2, r.top, r.left + offset + GetDefIconWidth() + 2,
                    r.top + GetDefIconHeight() + 4};
    gdi::RoundBox(dc, halo, roundWidth, roundHeight, ColourOf(*GetPenC(), s),
                  ColourOf(*GetBackGroundC(), s));
    Icon(dc, r.left + offset, r.top + 2, IconOf(*this, s), GetDefIconWidth(), GetDefIconHeight());
    gdi::Font font(GetFontable()->CreateFontFor(dc));
    // The caption is laid at the bottom of the full rectangle, so the element must be tall enough
    // to keep it clear of the icon.
    gdi::Text(dc, PeekCaption(), r, DT_END_ELLIPSIS | DT_SINGLELINE | DT_BOTTOM | DT_CENTER,
              font.get(), ColourOf(*GetFontable()->GetFontC(), s), GetFontable()->GetMojiBKMode());
}

// ---- icon button with its caption to the right ----

ZPanelIconButtonLabelElement::ZPanelIconButtonLabelElement()
{
    mojiRect.left = DefIconLeft - 2;
    mojiRect.top = DefIconTop + DefIconHeight + 2;
    mojiRect.right = DefIconLeft + DefIconWidth;
    mojiRect.bottom = mojiRect.top + DefIconHeight + 10;
}

void ZPanelIconButtonLabelElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelIconButtonLabelElement");
}

void ZPanelIconButtonLabelElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    const RECT r = Scrolled(*this);
    const State s = StateOf(*this);
    gdi::Box(dc, r, ColourOf(*GetPenC(), s), ColourOf(*GetBackGroundC(), s));
    RECT text = r;
    // The text makes room only when this state has an icon. With an icon left of 4, a width of 16
    // and an indent of 3 it starts at 4 + 16 + 10 + 3 = 33, and without an icon at 3.
    if (HICON icon = IconOf(*this, s)) {
        Icon(dc, r.left + DefIconLeft, r.top + DefIconTop, icon, DefIconWidth, DefIconHeight);
        text.left = r.left + DefIconLeft + DefIconWidth + 10;
    }
    text.left += GetFontable()->GetLeftIndent();
    gdi::Font font(GetFontable()->CreateFontFor(dc));
    gdi::Text(dc, PeekCaption(), text, GetFontable()->GetFormat(), font.get(),
              ColourOf(*GetFontable()->GetFontC(), s), GetFontable()->GetMojiBKMode());
}

LRESULT ZPanelIconButtonLabelElement::OnLButtonDown(HWND, WPARAM, LPARAM)
{
    // The press only changes the look; the action waits for the release, so the user can cancel by
    // moving off the button.
    if (isEnable()) isSelect(1);
    return 0;
}

LRESULT ZPanelIconButtonLabelElement::OnLButtonUp(HWND host, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    isSelect(0);
    // Nothing touches the element after this call, which matters because the panel's handler may
    // delete it.
    if (Inside(*this, host)) Report(*this, host, true);
    return 0;
}

// ---- icon label ----

ZPanelIconLabelElement::ZPanelIconLabelElement() { SetMyClassName("ZPanelIconLabelElement"); }

// A null text is stored as an empty path.
void ZPanelIconLabelElement::SetPath(const char* text) { sjis::Copy(path, sizeof path, text ? text : ""); }

void ZPanelIconLabelElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    if (!DefIcon) return;
    // The icon's place is worked out anew on each paint and overwrites the stored position. Left
    // 100, draw left 20, width 60 and an icon of 32 give 80 + 30 - 16 = 94.
    DefIconLeft = GetLeft() - GetDrawLeft() + GetWidth() / 2 - DefIconWidth / 2;
    DefIconTop = GetTop() - GetDrawTop() + 2;
    Icon(dc, DefIconLeft, DefIconTop, DefIcon, DefIconWidth, DefIconHeight);
}

// ---- PNG button ----

void ZPanelPngButtonElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelPngButtonElement");
}

void ZPanelPngButtonElement::isMouseOver(int value)
{
    ZPanelControlElement::isMouseOver(value);
    AskTooltip(*this);
}

void ZPanelPngButtonElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    // A resource id of 0 means no picture has been set.
    if (resourceId == 0) return;
    // The picture takes the pen colour of the present state, so one resource serves the disabled,
    // selected, pointer-over and normal looks.
    DrawTintedPngFromResource(dc, Scrolled(*this), ZfcModule(), resourceId,
                              ColourOf(*GetPenC(), StateOf(*this)));
}

LRESULT ZPanelPngButtonElement::OnLButtonDown(HWND host, WPARAM, LPARAM)
{
    PressIconKind(*this, host, selectSwitch);
    return 0;
}

LRESULT ZPanelPngButtonElement::OnLButtonUp(HWND, WPARAM, LPARAM)
{
    ReleaseIconKind(*this, selectSwitch);
    return 0;
}

// ---- SVG button ----

void ZPanelSvgButtonElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelSvgButtonElement");
}

void ZPanelSvgButtonElement::isMouseOver(int value)
{
    ZPanelControlElement::isMouseOver(value);
    AskTooltip(*this);
}

LRESULT ZPanelSvgButtonElement::OnLButtonDown(HWND host, WPARAM, LPARAM)
{
    // Behaves on the press exactly like the icon and PNG buttons, switch mode included.
    PressIconKind(*this, host, selectSwitch);
    return 0;
}

LRESULT ZPanelSvgButtonElement::OnLButtonUp(HWND, WPARAM, LPARAM)
{
    ReleaseIconKind(*this, selectSwitch);
    return 0;
}

// ---- label button ----

void ZPanelLabelButtonElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelLabelButtonElement");
}

void ZPanelLabelButtonElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    RECT r = Scrolled(*this);
    // A referenced control's caption replaces the button's own and is read at each paint, so the
    // button follows changes in that control.
    const char* text = GetSansyoControl() ? GetSansyoControl()->GetCaption() : PeekCaption();
    // The drawing routine takes the selection by address, so it needs a local that lives through
    // the call.
    const int selected = isSelect();
    DrawZLabelButtonX(dc, &r, GetPenC(), GetBackGroundC(), GetFontable(), text, isMouseOver(),
                      isEnable(), &selected);
}

LRESULT ZPanelLabelButtonElement::OnLButtonDown(HWND, WPARAM, LPARAM)
{
    if (isEnable()) isSelect(1);
    return 0;
}

LRESULT ZPanelLabelButtonElement::OnLButtonUp(HWND host, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    isSelect(0);
    // Only the canvas panel is told; unlike the icon button with a label, a listener hears
    // nothing.
    if (Inside(*this, host)) Report(*this, host, false);
    return 0;
}
