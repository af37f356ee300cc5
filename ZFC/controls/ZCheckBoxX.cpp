/*
 * Check boxes and radio buttons that draw themselves, a check box with a pop-up, and a panel that
 * keeps its radio buttons exclusive. Selection changes on the press, not the release, and is
 * announced through SendClick. A handler may delete the control, so code after SendClick touches
 * the object only when it returns true. The panel hears its buttons through WM_COMMAND, clears the
 * others and passes the message up. The pop-up form replaces plain hover handling with a message
 * loop of its own.
 */
#include "ZCheckBoxX.h"

#include "ZPainter.h"
#include "controls/StateRules.h"
#include "core/ControlWindow.h"
#include "core/MouseLoop.h"

namespace {
void SetStates(Colorable& c, COLORREF def, COLORREF over, COLORREF select, COLORREF down,
               COLORREF disable)
{
    c.SetDefCr(def);
    c.SetOverCr(over);
    c.SetSelectCr(select);
    c.SetOnLbtDownCr(down);
    c.SetDisableCr(disable);
}

POINT PointOf(LPARAM lParam)
{
    // The sign matters under capture, when the pointer can be left of or above the window.
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// One line, end ellipsis, vertically centred, left; two pixels after the box.
void CaptionFormat(Fontable& f)
{
    f.SetFormat(0x8024);
    f.SetLeftIndent(2);
}
}  // namespace

ZCheckBoxX::ZCheckBoxX(char* caption, int left, int top, int width, int height)
    : ZStateControl(caption, left, top, width, height), fuchiC(std::make_unique<Colorable>()),
      nakaC(std::make_unique<Colorable>()), checkC(std::make_unique<Colorable>())
{
    SetStates(*fuchiC, 0xE0E0E0, 0xB2B2B2, 0xE0E0E0, 0xE0E0E0, 0xE0E0E0);
    SetStates(*nakaC, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xF4F4F4, 0xEEEEEE);
    SetStates(*checkC, 0xE0E0E0, 0xB2B2B2, 0x8A8A8A, 0xF4F4F4, 0xE0E0E0);
    GetBackGroundC()->SetDisableCr(0xEEEEEE);
    GetPenC()->SetDisableCr(0xE0E0E0);
    GetFontable()->GetFontC()->SetDisableCr(0xB2B2B2);
    CaptionFormat(*GetFontable());
}

ZCheckBoxX::~ZCheckBoxX() = default;

// Compares with the initial selection, so ticking a box and clearing it again counts as no change.
int ZCheckBoxX::IsUpdate() { return isSelect() != GetInitSelect() ? 1 : 0; }

void ZCheckBoxX::ShowAs(const char* className, HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, className, WS_CHILD | WS_VISIBLE, parent, id));
}

void ZCheckBoxX::Show(HWND parent, int id) { ShowAs("zcheckboxx", parent, id); }

// The two check box Draw methods meet here: the plain box passes a null caption, the captioned one
// its own.
void ZCheckBoxX::DrawBox(HDC hdc, RECT* rect, const char* caption)
{
    DrawZCheckBoxXStr(hdc, rect, &boxRect, fuchiC.get(), nakaC.get(), checkC.get(), GetFontable(),
                      caption, isSelect(), isOnLbtDown(), isMouseOver(), isEnable());
}

void ZCheckBoxX::Draw(HDC hdc, RECT* rect) { DrawBox(hdc, rect, nullptr); }

LRESULT ZCheckBoxX::OnLButtonDown(HWND hwnd, WPARAM, LPARAM lParam)
{
    // Tested before the capture is taken, so a disabled box gets neither the mouse nor the focus.
    if (!isEnable()) return 0;
    SetCapture(hwnd);
    SetFocus(hwnd);
    isOnLbtDown(1);
    // The edges do not count: a press at x = 0 takes the focus and shows the box held, but does
    // not toggle it.
    if (state::ReleaseInside(PointOf(lParam), GetWidth(), GetHeight())) {
        // Flipped before the click is sent, so the handler already reads the new state.
        isSelect(!isSelect());
        if (!SendClick(hwnd)) return 0;  // a handler deleted this box
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT ZCheckBoxX::OnLButtonUp(HWND hwnd, WPARAM, LPARAM)
{
    // A box disabled while held still lets the mouse go.
    if (GetCapture() == hwnd) ReleaseCapture();
    if (!isEnable()) return 0;
    isOnLbtDown(0);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

// Return can only tick the box. One that is already selected stays so, and no click is sent.
void ZCheckBoxX::SelectFromKey(HWND hwnd)
{
    if (!isEnable() || isSelect()) return;
    isSelect(1);
    // On false the handler has deleted the box, and even a repaint is no longer allowed.
    if (!SendClick(hwnd)) return;
    InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT ZCheckBoxX::OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (wParam != VK_RETURN) return ZControl::OnKeyDown(hwnd, wParam, lParam);
    SelectFromKey(hwnd);
    return 0;
}

LRESULT ZCheckBoxX::OnSetFocus(HWND hwnd, WPARAM, LPARAM)
{
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT ZCheckBoxX::OnKillFocus(HWND hwnd, WPARAM, LPARAM)
{
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

ZCheckBoxXStr::ZCheckBoxXStr(char* caption, int left, int top, int width, int height)
    : ZCheckBoxX(caption, left, top, width, height)
{
}

void ZCheckBoxXStr::Show(HWND parent, int id) { ShowAs("zcheckbuttonxstr", parent, id); }

void ZCheckBoxXStr::Draw(HDC hdc, RECT* rect) { DrawBox(hdc, rect, GetCaption()); }

ZCheckBoxXStrPopup::ZCheckBoxXStrPopup(char* caption, int left, int top, int width, int height)
    : ZCheckBoxXStr(caption, left, top, width, height)
{
}

void ZCheckBoxXStrPopup::Show(HWND parent, int id) { ShowAs("zcheckboxxstrpopup", parent, id); }

LRESULT ZCheckBoxXStrPopup::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCheckBoxXStr::OnCreate(hwnd, wParam, lParam);
    // The pop-up part runs after the base and its result is what Windows gets; for WM_CREATE, -1
    // would cancel the window.
    return popOnCreate(hwnd, wParam, lParam);
}

LRESULT ZCheckBoxXStrPopup::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Only the pop-up part handles the size; the base handler is not called.
    return popOnSize(hwnd, wParam, lParam);
}

LRESULT ZCheckBoxXStrPopup::OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return popOnTimer(hwnd, wParam, lParam);
}

LRESULT ZCheckBoxXStrPopup::OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The base repaints without the focus first, and then the pop-up part has its turn.
    ZCheckBoxXStr::OnKillFocus(hwnd, wParam, lParam);
    return popOnKillFocus(hwnd, wParam, lParam);
}

// The hover loop of the state controls, except that a held button does not end it: the
// press and release inside pass through to their handlers while the pointer stays.
LRESULT ZCheckBoxXStrPopup::OnMouseMove(HWND hwnd, WPARAM, LPARAM lParam)
{
    // No point can lie inside a negative height, so there is nothing to track.
    if (GetHeight() < 0) return 0;
    // Holds the hover state last painted, so that a run of moves inside repaints only once.
    int shown = isMouseOver();
    auto judge = [&](POINT at) {
        // Edges count as inside: with a width of 100, x = 100 keeps the hover and x = 101 ends it.
        if (!state::HoverInside(at, GetWidth(), GetHeight())) return loop::Step::Stop;
        isMouseOver(1);
        if (shown != 1) {
            Draw();
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        shown = 1;
        // Asked on each move inside, so the pop-up is started again if it has gone while the
        // pointer stays.
        if (!IsVisiblePopup()) StartPopup(hwnd);
        return loop::Step::Consumed;
    };
    // The move that led here is wrapped as a message to pass the same test as those the loop
    // reads. If it is already outside, no capture is taken.
    MSG first{hwnd, WM_MOUSEMOVE, 0, lParam, 0, {}};
    if (judge(loop::PointIn(hwnd, first)) == loop::Step::Stop) return 0;
    // With the capture, moves outside the window arrive here too; the first of them ends the loop.
    SetCapture(hwnd);
    const loop::End end = loop::Run(hwnd, this, life, [&](const MSG& m) {
        // Other messages are dispatched, so press and release handlers run inside this loop and
        // may delete the box or its window.
        if (m.message != WM_MOUSEMOVE) return loop::Step::Dispatch;
        return judge(loop::PointIn(hwnd, m));
    });
    // The order of these tests matters. With the object gone no member may be touched; with only
    // the window gone the hover flag can still be cleared, but no window call may follow.
    if (end == loop::End::ObjectGone) return 0;
    isMouseOver(0);
    if (end == loop::End::WindowGone) return 0;
    if (shown) {
        Draw();
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    // A release handled inside the loop may already have given the capture up.
    if (GetCapture() == hwnd) ReleaseCapture();
    HidePopup(hwnd);
    return 0;
}

ZRadioButtonX::ZRadioButtonX(char* caption, int left, int top, int width, int height)
    : ZCheckBoxX(caption, left, top, width, height)
{
    // A square of 15 by 15 pixels: 17 - 2 across and 18 - 3 down.
    boxRect = RECT{2, 3, 17, 18};
    CaptionFormat(*GetFontable());
}

void ZRadioButtonX::Show(HWND parent, int id) { ShowAs("zradiobuttonx", parent, id); }

void ZRadioButtonX::Draw(HDC hdc, RECT* rect)
{
    DrawZRadioButtonX(hdc, rect, &boxRect, &dotRect, nullptr, nullptr, GetFuchiC(), GetNakaC(),
                      GetCheckC(), GetFontable(), GetCaption(), isSelect(), isOnLbtDown(),
                      isMouseOver(), isEnable());
}

LRESULT ZRadioButtonX::OnLButtonDown(HWND hwnd, WPARAM, LPARAM lParam)
{
    SetCapture(hwnd);
    SetFocus(hwnd);
    isOnLbtDown(1);
    // A press on a selected button does not clear it; only the choice of another one does, through
    // the panel. A disabled button still takes the focus and the held look, but its selection
    // stays.
    if (isEnable() && !isSelect() && state::ReleaseInside(PointOf(lParam), GetWidth(), GetHeight())) {
        isSelect(1);
        if (!SendClick(hwnd)) return 0;  // a handler deleted this button
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT ZRadioButtonX::OnLButtonUp(HWND hwnd, WPARAM, LPARAM)
{
    if (GetCapture() == hwnd) ReleaseCapture();
    isOnLbtDown(0);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

ZRadioButtonPanel::ZRadioButtonPanel(char* caption, int left, int top, int width, int height)
    : ZPanelX(caption, left, top, width, height), radioList(std::make_unique<ZControlList>())
{
}

ZRadioButtonPanel::~ZRadioButtonPanel() = default;

void ZRadioButtonPanel::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zradiobuttonpanel", WS_CHILD | WS_VISIBLE, parent, id));
}

bool ZRadioButtonPanel::Lists(ZControl* control) const
{
    // A null control is refused before the list is searched.
    return control && radioList->GetControlElement(control) != nullptr;
}

void ZRadioButtonPanel::ClearOthers(ZControl* keep)
{
    for (ZControlListElement* e = radioList->GetFirstControlElm(); e; e = e->GetNextElement()) {
        auto* radio = dynamic_cast<ZRadioButtonX*>(e->GetControl());
        // Listed controls that are not radio buttons are passed over. The one kept is not set
        // here, so it must already be selected.
        if (radio && radio != keep) radio->isSelect(0);
    }
}

LRESULT ZRadioButtonPanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    HWND from = reinterpret_cast<HWND>(lParam);
    for (ZControlListElement* e = radioList->GetFirstControlElm(); e; e = e->GetNextElement()) {
        ZControl* c = e->GetControl();
        // A command from a menu or an accelerator has a null lParam. Without the test for it, a
        // listed control that has no window yet would match.
        if (c && from && c->GetHWND() == from) {
            ClearOthers(c);
            break;
        }
    }
    // Passed on after the clearing, so the parent finds one button selected when it looks.
    // Commands from controls not in the list go up as well.
    return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
}

int ZRadioButtonPanel::SelectBt(ZRadioButtonX* button)
{
    // A null button or one the panel does not list gives -1 and changes nothing.
    if (!Lists(button)) return -1;
    button->isSelect(1);
    ClearOthers(button);
    // Setting the flag by code sends no click, so the parent is told here with the same id and
    // handle. Without a panel window there is no parent to tell, yet the selection still changes
    // and 0 is returned.
    if (GetHWND())
        SendMessageA(GetParent(GetHWND()), WM_COMMAND,
                     MAKEWPARAM(static_cast<WORD>(button->GetId()), 0),
                     reinterpret_cast<LPARAM>(button->GetHWND()));
    return 0;
}

void ZRadioButtonPanel::Enable(int value)
{
    // Applies to each listed control, radio button or not, and leaves the panel's own state alone.
    for (ZControlListElement* e = radioList->GetFirstControlElm(); e; e = e->GetNextElement())
        if (ZControl* c = e->GetControl()) c->isEnable(value);
}
