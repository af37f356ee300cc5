// The older loading pop-up and its thread shown while a creator builds its dialog, which
// is then placed over its base window and shown.
#include "DialogCreater.h"
#include "ZDialogControl.h"
#include "ZProgressBar.h"
#include "ZSplashWindow.h"
#include "ZYomikomiPopup.h"

namespace {
constexpr DWORD kThreadEndWaitMs = 2000;
constexpr int kDialogId = 101;

void PlaceAndShow(ZDialogControl* dialog, HWND base, HICON icon)
{
    RECT r;
    GetWindowRect(base, &r);
    dialog->SetIcon(icon);
    dialog->SetLeft(r.left + 10);
    dialog->SetTop(r.top + 10);
    dialog->SetWidth(r.right - r.left);
    dialog->SetHeight(r.bottom - r.top);
    dialog->SetBaseWnd(base);
    dialog->Show(GetParent(base), kDialogId);
}
}  // namespace

int ShowDialogAndYomikomiPopup(ZYomikomiPopup* popup, DialogCreater* creater, HWND base, HICON icon)
{
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    if (popup->GetHWND()) {
        ShowWindow(popup->GetHWND(), SW_SHOWNOACTIVATE);
        UpdateWindow(popup->GetHWND());
    } else {
        popup->Show(base, 0);
    }
    ZProgressBar* bar = popup->GetProgressBar();
    bar->IsThFlag(1);  // before the thread runs: a quick dialog must still stop it
    HANDLE thread =
        CreateThread(nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(ZProgressBarThread),
                     popup, 0, nullptr);

    if (creater) {
        creater->CreateZDialog();
        if (ZDialogControl* dialog = creater->GetDialogControl()) PlaceAndShow(dialog, base, icon);
    }

    if (popup->GetHWND()) ShowWindow(popup->GetHWND(), SW_HIDE);
    bar->IsThFlag(0);
    if (thread) {
        // One pass is 10 ms and draws under locks this thread does not hold, so the
        // thread is gone before the caller can delete the pop-up.
        WaitForSingleObject(thread, kThreadEndWaitMs);
        CloseHandle(thread);
    }
    SetCursor(previous);
    return 1;
}
