// The worker routines of the loading pop-ups. The newer pop-up's thread only posts to it;
// the older pop-up's thread draws under the pop-up's and its bar's locks.
#include "ZSplashWindow.h"
#include "ZYomikomiPopup.h"
#include "core/BusySteps.h"

namespace {
constexpr DWORD kFadeStepMs = 30;
constexpr DWORD kFrameMs = 50;
constexpr DWORD kWaitTextMs = 10;

// Blocks its thread for the whole fade but skips the pause after the last alpha, so n alphas take
// n - 1 pauses of 30 ms.
void PostAlphas(HWND hwnd, const std::vector<int>& alphas)
{
    for (size_t i = 0; i < alphas.size(); ++i) {
        PostMessageA(hwnd, WM_COMMAND, ZYOMIKOMI_ALPHA, alphas[i]);
        if (i + 1 < alphas.size()) Sleep(kFadeStepMs);
    }
}

// Works between EnterThread and LeaveThread: it posts the fade-in, loops until Isthread() turns
// false, then posts the fade-out. The flag is read once per 50 ms pass and not during a fade, so a
// stop asked for early still lets the fade-in run to its end.
DWORD AnimateLoadingPopup(ZYomikomiPopupX2* popup, bool stepBar)
{
    popup->EnterThread();
    const HWND hwnd = popup->GetHWND();
    const HWND bar = popup->GetProgressBar() ? popup->GetProgressBar()->GetHWND() : nullptr;
    PostAlphas(hwnd, busy::ThreadFadeIn(popup->GetAlpha(), popup->GetMaxAlpha()));
    const int frames = popup->GetWaitFrameCount();
    for (int f = 0; popup->Isthread();) {
        if (frames > 0) {
            PostMessageA(hwnd, ZYOMIKOMI_FRAME, static_cast<WPARAM>(f), 0);
            // Wraps before the count is reached: 8 frames run 0 to 7 and then 0 again.
            f = f + 1 == frames ? 0 : f + 1;
        }
        if (stepBar && bar) PostMessageA(bar, WM_COMMAND, ZPROGRESSBAR_REDRAW, 0);
        Sleep(kFrameMs);
    }
    // Starts from the maximum, the value on which the fade-in ended.
    PostAlphas(hwnd, busy::ThreadFadeOut(popup->GetMaxAlpha()));
    popup->LeaveThread();
    return 0;
}

}  // namespace

DWORD WINAPI DrawZYomikomiThread2(ZYomikomiPopupX2* popup)
{
    return AnimateLoadingPopup(popup, false);
}

DWORD WINAPI DrawZYomikomiThread3(ZYomikomiPopupX2* popup)
{
    return AnimateLoadingPopup(popup, true);
}

DWORD WINAPI ZProgressBarThread(ZYomikomiPopup* popup)
{
    popup->EnterThread();
    ZProgressBar* bar = popup->GetProgressBar();
    // Position and span set both the bar and the dots, so the two stay in step.
    const int span = 2 * bar->GetWidth();
    bar->SetPosition(0);
    while (bar->IsThFlag()) {
        const int position = busy::WaitBarNext(bar->GetPosition(), span);
        bar->SetPosition(position);
        Sleep(kWaitTextMs);
        bar->Draw();
        popup->DrawWaitText(busy::WaitDots(position, span));
        bar->CopyToWindow();
    }
    popup->LeaveThread();
    return 0;
}
