#include "ShadowPanel.h"

#include "ZSharedObjects.h"
#include "core/BusySteps.h"
#include "core/ControlWindow.h"

namespace {
constexpr int kSpinnerSize = 28;
constexpr int kViewAlpha = 100;
}  // namespace

ShadowPanel::ShadowPanel(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height),
      spinner(std::make_unique<ZSpinner>(caption, left, top, width, height))
{
    GetBackGroundC()->SetDefCr(crKey);
    spinner->GetBackGroundC()->SetDefCr(crKey);
    spinner->GetPenC()->SetDefCr(0xFFFFFF);
}

ShadowPanel::~ShadowPanel() { DestroyOwnedWindow(spinner.get()); }

void ShadowPanel::Show(HWND owner, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
    SetHWND(CreateZControlWindowEx(
        WS_EX_LAYERED, "shadowpanel", GetCaption(), WS_POPUP | WS_VISIBLE, GetLeft(), GetTop(),
        GetWidth(), GetHeight(), owner, 0, inst, nullptr, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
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
    Apply(step.applied);
    alpha = step.alpha;
    if (step.done) KillTimer(hwnd, wParam);
    return 0;
}

LRESULT ShadowPanel::ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const UINT press = HIWORD(lParam);
    if (msg == WM_SETCURSOR && !IsWindowEnabled(hwnd) &&
        (press == WM_LBUTTONDOWN || press == WM_RBUTTONDOWN || press == WM_MBUTTONDOWN)) {
        HWND owner = GetWindow(hwnd, GW_OWNER);
        HWND front = owner ? GetLastActivePopup(owner) : nullptr;
        if (front && front != owner && front != hwnd && IsWindowVisible(front) && IsWindowEnabled(front))
            RaiseOnScreen(front);
    }
    return ZControl::ZControlWndProc(hwnd, msg, wParam, lParam);
}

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
    SetLayeredWindowAttributes(GetHWND(), crKey, static_cast<BYTE>(value), LWA_ALPHA);
}
