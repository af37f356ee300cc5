/*
 * A layered pop-up that lies over its owner at a given alpha, with a spinner placed on it. The
 * current alpha is shared state: Show applies it to the new window, OnTimer steps it through a
 * fade, and ViewPanel sets it to a fixed level. OnCreate makes the spinner's window and OnSize
 * keeps it centred. While the panel is disabled, a press on it raises the window that FrontWindow
 * finds.
 */
#include "ShadowPanel.h"

#include "ZSharedObjects.h"
#include "core/BusySteps.h"
#include "core/ControlWindow.h"

namespace {
constexpr int kSpinnerSize = 28;
constexpr int kViewAlpha = 100;

// The window the panel dims for: the top shown window it owns (a dialog made with the panel
// as its owner), else the last active pop-up of the panel's own owner.
HWND FrontWindow(HWND panel)
{
    // The walk starts at the top of the z-order, so the first match is the topmost one.
    for (HWND w = GetWindow(panel, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT))
        if (w != panel && GetWindow(w, GW_OWNER) == panel && IsWindowVisible(w)) return w;
    HWND owner = GetWindow(panel, GW_OWNER);
    HWND front = owner ? GetLastActivePopup(owner) : nullptr;
    // GetLastActivePopup hands back the owner itself when it has no other pop-up, and the panel is
    // one of its pop-ups, so either answer means there is no front window.
    return front && front != owner && front != panel ? front : nullptr;
}
}  // namespace

ShadowPanel::ShadowPanel(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height),
      spinner(std::make_unique<ZSpinner>(caption, left, top, width, height))
{
    GetBackGroundC()->SetDefCr(crKey);
    spinner->GetBackGroundC()->SetDefCr(crKey);
    spinner->GetPenC()->SetDefCr(0xFFFFFF);
}

// The spinner object still exists here, as the unique_ptr releases it only after this body.
ShadowPanel::~ShadowPanel() { DestroyOwnedWindow(spinner.get()); }

void ShadowPanel::Show(HWND owner, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
    // Never activated, by a click or by being shown: the window it dims for keeps the
    // activation, and a window manager gives the panel no focus of its own to raise it by.
    SetHWND(CreateZControlWindowEx(
        WS_EX_LAYERED | WS_EX_NOACTIVATE, "shadowpanel", GetCaption(), WS_POPUP | WS_VISIBLE, GetLeft(), GetTop(),
        GetWidth(), GetHeight(), owner, 0, inst, nullptr, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
    // A layered window stays invisible until its attributes are set, even with WS_VISIBLE, so the
    // first Apply is what brings it up.
    if (GetHWND()) Apply(alpha);
}

LRESULT ShadowPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    if (radius) ApplyRoundedCornersNonBorder(hwnd);
    spinner->Show(hwnd, 1);
    ShowWindow(spinner->GetHWND(), SW_HIDE);
    return 0;
}

LRESULT ShadowPanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    if (spinner->GetHWND()) {
        int w = LOWORD(lParam);
        int h = HIWORD(lParam);
        // Centred by halves: a client area of 200 by 100 gives 100 - 14 = 86 and 50 - 14 = 36.
        spinner->Move(w / 2 - kSpinnerSize / 2, h / 2 - kSpinnerSize / 2, kSpinnerSize,
                      kSpinnerSize, TRUE);
    }
    return 0;
}

LRESULT ShadowPanel::OnTimer(HWND hwnd, WPARAM wParam, LPARAM)
{
    busy::FadeStep step{};
    if (wParam == ZSHADOW_FADE_IN) step = busy::FadeInStep(alpha, maxAlpha);
    else if (wParam == ZSHADOW_FADE_OUT) step = busy::FadeOutStep(alpha);
    else return 0;
    // The value shown on this tick and the value the next tick starts from are separate fields of
    // the step.
    Apply(step.applied);
    alpha = step.alpha;
    if (step.done) KillTimer(hwnd, wParam);
    return 0;
}

LRESULT ShadowPanel::ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A disabled window gets no button messages, but WM_SETCURSOR still arrives with the mouse
    // message in the high word of lParam.
    const UINT press = HIWORD(lParam);
    if (msg == WM_SETCURSOR && !IsWindowEnabled(hwnd) &&
        (press == WM_LBUTTONDOWN || press == WM_RBUTTONDOWN || press == WM_MBUTTONDOWN)) {
        HWND front = FrontWindow(hwnd);
        if (front && IsWindowVisible(front) && IsWindowEnabled(front)) RaiseOnScreen(front);
    }
    return ZControl::ZControlWndProc(hwnd, msg, wParam, lParam);
}

// 1 shows the panel disabled, 0 hides it and enables it again, and other values change nothing.
void ShadowPanel::ViewPanel(int flag)
{
    HWND hwnd = GetHWND();
    if (!hwnd) return;
    if (flag == 1) {
        alpha = kViewAlpha;
        Apply(alpha);
        MoveWindow(hwnd, GetLeft(), GetTop(), GetWidth(), GetHeight(), FALSE);
        ShowWindow(hwnd, SW_SHOW);
        EnableWindow(hwnd, FALSE);
    } else if (flag == 0) {
        if (IsWindowVisible(hwnd)) ShowWindow(hwnd, SW_HIDE);
        EnableWindow(hwnd, TRUE);
    }
}

void ShadowPanel::Apply(int value)
{
    // The cast keeps the low eight bits, so callers must stay within 0 to 255.
    SetLayeredWindowAttributes(GetHWND(), crKey, static_cast<BYTE>(value), LWA_ALPHA);
}
