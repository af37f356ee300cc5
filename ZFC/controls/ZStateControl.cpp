#include "ZStateControl.h"

#include "ZStateControlListXElement.h"

#include "controls/StateRules.h"
#include "core/Draw.h"
#include "core/MouseLoop.h"

ZStateControl::ZStateControl(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height), life(loop::NewLife())
{
}

void ZStateControl::SetInitSelect(int value)
{
    initSelect = value;
    isSelect(value);
}

void ZStateControl::isOnLbtDown(int value)
{
    Statable::isOnLbtDown(value);
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, TRUE);
}

void ZStateControl::isSelect(int value)
{
    Statable::isSelect(value);
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, TRUE);
}

COLORREF ZStateControl::StateBackColour()
{
    return paint::ColourOf(
        *GetBackGroundC(),
        state::BackState(isEnable() != 0, isOnLbtDown() != 0, isSelect() != 0, isMouseOver() != 0));
}

// Fills the erase DC itself: giving the window class a brush of the state colour would
// leave every window of the class with that brush, and deleting it afterwards would
// leave them a dead one.
LRESULT ZStateControl::OnEraseBkgnd(HWND hwnd, WPARAM wParam, LPARAM)
{
    RECT client;
    GetClientRect(hwnd, &client);
    gdi::Fill(reinterpret_cast<HDC>(wParam), client, StateBackColour());
    return 1;
}

LRESULT ZStateControl::OnLButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    SetCapture(hwnd);
    SetFocus(hwnd);
    Statable::isOnLbtDown(1);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT ZStateControl::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (!isEnable()) return 0;
    ReleaseCapture();
    Statable::isOnLbtDown(0);
    POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (state::ReleaseInside(at, GetWidth(), GetHeight())) {
        isSelect(!isSelect());
        if (!SendClick(hwnd)) return 0;
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

bool ZStateControl::SendClick(HWND hwnd)
{
    std::weak_ptr<int> alive = life;
    HWND heard = listener ? listener->GetHWND() : nullptr;
    WPARAM command = MAKEWPARAM(static_cast<WORD>(GetId()), 0);
    SendMessageA(GetParent(hwnd), WM_COMMAND, command, reinterpret_cast<LPARAM>(hwnd));
    if (alive.expired()) return false;
    if (heard) SendMessageA(heard, WM_COMMAND, command, reinterpret_cast<LPARAM>(hwnd));
    return !alive.expired();
}

// The move that reaches the handler is judged like every later one, so the control
// shows its hover at once; the loop then takes the thread's messages until the pointer
// leaves or the button goes down.
LRESULT ZStateControl::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    bool buttonTookOver = false;
    int shown = isMouseOver();
    auto judge = [&](WPARAM keys, POINT at) {
        if (keys & MK_LBUTTON) {
            isMouseOver(0);  // the press has the capture now; no repaint
            buttonTookOver = true;
            return loop::Step::Stop;
        }
        if (!state::HoverInside(at, GetWidth(), GetHeight())) return loop::Step::Stop;
        isMouseOver(1);
        if (shown != 1) InvalidateRect(hwnd, nullptr, TRUE);
        shown = 1;
        return loop::Step::Consumed;
    };
    loop::End end = loop::End::Stopped;
    MSG first{hwnd, WM_MOUSEMOVE, wParam, lParam, 0, {}};
    if (judge(wParam, loop::PointIn(hwnd, first)) == loop::Step::Consumed) {
        SetCapture(hwnd);
        end = loop::Run(hwnd, this, life, [&](const MSG& m) {
            if (m.message != WM_MOUSEMOVE) return loop::Step::Dispatch;
            return judge(m.wParam, loop::PointIn(hwnd, m));
        });
    }
    if (end == loop::End::ObjectGone || buttonTookOver) return 0;
    isMouseOver(0);
    if (end == loop::End::WindowGone) return 0;
    if (shown) InvalidateRect(hwnd, nullptr, TRUE);
    if (GetCapture() == hwnd) ReleaseCapture();
    return 0;
}

ZStateControlListXElement::ZStateControlListXElement(char* caption, int left, int top, int width,
                                                     int height)
    : ZStateControl(caption, left, top, width, height)
{
}

ZStateControlListXElement::~ZStateControlListXElement() { ZListXElement::initialize(); }

void ZStateControlListXElement::Show(HWND, int) {}
