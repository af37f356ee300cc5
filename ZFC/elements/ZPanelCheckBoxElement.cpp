/*
 * Implements a check box and a radio button whose value is the text "1" or "0" over the isSelect
 * flag. A press or Return changes the flag first and then tells the canvas and the listener, so
 * both see the new value. The check box flips itself, while the radio button can only be switched
 * on by the user and clears the rest of its group. IsUpdate compares the flag with the initial
 * selection.
 */
#include "ZPanelCheckBoxElement.h"

#include <cstring>

#include "ZControl.h"
#include "ZPainter.h"
#include "ZSharedObjects.h"
#include "ZSjisText.h"
#include "elements/ElementSeams.h"

namespace {
constexpr int kMenuSameBelow = 354;  // "以下同値"

// Writable arrays because GetKoumokuValue returns char*. All elements of both kinds hand out these
// same two, so a caller must not write through the pointer.
char kOn[] = "1";
char kOff[] = "0";

// The inner and mark colours both kinds start with.
void InnerColours(Colorable& c)
{
    c.SetDefCr(0xFFFFFF);
    c.SetOverCr(0xFFFFFF);
    c.SetSelectCr(0xFFFFFF);
    c.SetOnLbtDownCr(0xF4F4F4);
    c.SetDisableCr(0xEEEEEE);
}

void MarkColours(Colorable& c)
{
    c.SetDefCr(0xE0E0E0);
    c.SetOverCr(0xB2B2B2);
    c.SetSelectCr(0x8A8A8A);
    c.SetOnLbtDownCr(0xF4F4F4);
    c.SetDisableCr(GetGray2Cr());
}

// Only the exact text "1" is on; null, an empty text, "0" and "01" are all off.
int IsOn(const char* text) { return text && std::strcmp(text, "1") == 0; }

RECT ScrolledRect(const ZPanelControlElement& e)
{
    const int left = e.GetLeft() - e.GetDrawLeft();
    const int top = e.GetTop() - e.GetDrawTop();
    return RECT{left, top, left + e.GetWidth(), top + e.GetHeight()};
}

void Notify(HWND to, WPARAM command, ZPanelControlElement* e)
{
    // A missing window is skipped, so callers need not test for a listener. The send is
    // synchronous: the handler has finished when this returns.
    if (to) SendMessageA(to, WM_COMMAND, command, reinterpret_cast<LPARAM>(e));
}

HWND ListenerWindow(const ZPanelControlElement& e)
{
    return e.GetListener() ? e.GetListener()->GetHWND() : nullptr;
}
}  // namespace

// ---- check box -------------------------------------------------------------------

ZPanelCheckBoxElement::ZPanelCheckBoxElement()
{
    InnerColours(nakaC);
    MarkColours(checkC);
    SetMyClassName("ZPanelCheckBoxElement");
}

ZPanelCheckBoxElement::~ZPanelCheckBoxElement() = default;

void ZPanelCheckBoxElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelCheckBoxElement");
}

// The caption of a check box is its value, not its label: "1" ticks it and other texts clear it.
// The label is set with SetCheckBoxTitle.
void ZPanelCheckBoxElement::SetCaption(const char* text) { isSelect(IsOn(text)); }

void ZPanelCheckBoxElement::SetCheckBoxTitle(const char* text)
{
    sjis::Copy(title, sizeof title, text ? text : "");
}

void ZPanelCheckBoxElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    RECT r = ScrolledRect(*this);
    DrawZCheckBoxX(dc, &r, boxLeft, boxTop, GetPenC(), GetBackGroundC(), GetFuchiC(), &nakaC,
                   &checkC, GetFontable(), title, isSelect(), isMouseOver(), isEnable(),
                   isOnLbtDown(), isFocus());
}

void ZPanelCheckBoxElement::Toggle() { isSelect(!isSelect()); }

LRESULT ZPanelCheckBoxElement::OnLButtonDown(HWND host, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    // Flipped before the notices, so a handler that reads the value gets the new one.
    Toggle();
    isOnLbtDown(1);
    // Read before the first notice, whose handler may rebuild the canvas.
    HWND listener = ListenerWindow(*this);
    // The id is read before the send. After it no member is touched; this is only passed on as a
    // pointer.
    Notify(host, static_cast<WPARAM>(GetId()), this);
    Notify(listener, ZELEMENT_VALUE_CHANGED, this);
    return 0;
}

LRESULT ZPanelCheckBoxElement::OnLButtonUp(HWND, WPARAM, LPARAM)
{
    if (isEnable()) isOnLbtDown(0);
    return 0;
}

LRESULT ZPanelCheckBoxElement::OnKeyDown(HWND, WPARAM key, LPARAM)
{
    if (key != VK_RETURN || !isFocus() || !isEnable()) return 0;
    Toggle();
    // Read before TellCanvas for the same reason as in OnLButtonDown.
    HWND listener = ListenerWindow(*this);
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    Notify(listener, ZELEMENT_VALUE_CHANGED, this);
    return 0;
}

LRESULT ZPanelCheckBoxElement::OnRButtonUp(HWND host, WPARAM, LPARAM)
{
    if (!rMenu) return 0;
    // An enabled box passes 0, a disabled one the id of the same-below command. Without a menu
    // nothing is tracked.
    elementseam::TrackMenu(host, rMenu, isEnable() ? 0 : kMenuSameBelow);
    return 0;
}

// Compares with the initial state, not with the last change, so ticking a box and clearing it
// again counts as no update.
int ZPanelCheckBoxElement::IsUpdate() { return isSelect() != GetInitSelect(); }

char* ZPanelCheckBoxElement::GetKoumokuValue() { return isSelect() ? kOn : kOff; }

void ZPanelCheckBoxElement::SetKoumokuValue(const char* text) { isSelect(IsOn(text)); }

// Clears to off, not to the initial selection, so a box that began ticked then counts as updated.
void ZPanelCheckBoxElement::InitControl() { isSelect(0); }

// ---- radio button ----------------------------------------------------------------

ZPanelRadioButtonElement::ZPanelRadioButtonElement()
{
    InnerColours(nakaC);
    MarkColours(checkC);
    GetFontable()->SetFormat(0x8024);  // end ellipsis, single line, vertically centred
    GetFontable()->SetVIchi(4);
    GetFontable()->SetLeftIndent(2);
    SetMyClassName("ZPanelRadioButtonElement");
}

ZPanelRadioButtonElement::~ZPanelRadioButtonElement() = default;

void ZPanelRadioButtonElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelRadioButtonElement");
}

void ZPanelRadioButtonElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    RECT r = ScrolledRect(*this);
    DrawZRadioButtonX(dc, &r, &circle, &dot, GetPenC(), GetBackGroundC(), GetFuchiC(), &nakaC,
                      &checkC, GetFontable(), PeekCaption(), isSelect(), isOnLbtDown(),
                      isMouseOver(), isEnable());
}

// Returns the width the circle and caption need, but never less than atLeast. With circle left 4
// and right 14, indent 2 and a text 50 wide the need is 4 + 14 + 2 + 2 + 50 + 4 = 76, so atLeast
// 60 gives 76 and atLeast 100 gives 100.
int ZPanelRadioButtonElement::GetFitWidth(int atLeast)
{
    const char* caption = PeekCaption();
    if (!caption || !*caption) return atLeast;
    // The screen's DC is enough for measuring, so this works before the element has a window; it
    // must be released against the same null window.
    HDC screen = GetDC(nullptr);
    RECT text{0, 0, 0, 0};
    GetRectAreaText(screen, &text, GetFontable(), caption, GetFontable()->GetFontSize());
    ReleaseDC(nullptr, screen);
    // The painter writes the caption from circle left + circle right + 2 + the indent.
    const int need = circle.left + circle.right + 2 + GetFontable()->GetLeftIndent() + (text.right - text.left) + 4;
    return need > atLeast ? need : atLeast;
}

void ZPanelRadioButtonElement::SelectInGroup()
{
    isSelect(1);
    const int n = group.GetCount();
    // The group is indexed from 1. It may hold this button itself, which the loop leaves on, and
    // entries without an element are passed over. An empty group just selects this button.
    for (int i = 1; i <= n; ++i) {
        ZPanelControlWrapElement* w = group.GetIndexElement(i);
        ZPanelControlElement* other = w ? w->GetZPanelControlElement() : nullptr;
        if (other && other != this) other->isSelect(0);
    }
}

LRESULT ZPanelRadioButtonElement::OnLButtonDown(HWND host, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    isOnLbtDown(1);
    // Pressing a selected button shows it pressed but sends nothing and does not switch it off;
    // that happens only through another button of the group.
    if (isSelect()) return 0;
    SelectInGroup();
    HWND listener = ListenerWindow(*this);
    // The host gets ZRADIO_SELECTED here, not the element's id as with the check box, and finds
    // the button through lParam.
    Notify(host, ZRADIO_SELECTED, this);
    Notify(listener, ZELEMENT_VALUE_CHANGED, this);
    return 0;
}

LRESULT ZPanelRadioButtonElement::OnLButtonUp(HWND, WPARAM, LPARAM)
{
    if (isEnable()) isOnLbtDown(0);
    return 0;
}

LRESULT ZPanelRadioButtonElement::OnKeyDown(HWND, WPARAM key, LPARAM)
{
    // An already selected button ignores Return, so no repeated notice goes out.
    if (key != VK_RETURN || !isFocus() || !isEnable() || isSelect()) return 0;
    SelectInGroup();
    HWND listener = ListenerWindow(*this);
    TellCanvas(ZRADIO_SELECTED);
    Notify(listener, ZELEMENT_VALUE_CHANGED, this);
    return 0;
}

int ZPanelRadioButtonElement::IsUpdate() { return isSelect() != GetInitSelect(); }

char* ZPanelRadioButtonElement::GetKoumokuValue() { return isSelect() ? kOn : kOff; }

// Sets this button alone. Loading "1" does not clear the others in the group; only SelectInGroup
// does that.
void ZPanelRadioButtonElement::SetKoumokuValue(const char* text) { isSelect(IsOn(text)); }
