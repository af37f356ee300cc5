// Inside the library only: the loading pop-up shown while one operation runs on the user
// interface thread, with its animation thread. The scope marks the pop-up running (which
// lays it over its target rectangle) and starts the thread; its end clears the flag, after
// which the thread fades the pop-up out and ends by itself, and closes the thread handle
// without waiting. A null pop-up makes the scope do nothing.
#pragma once

#include <windows.h>

#include "ZSplashWindow.h"
#include "ZYomikomiPopup.h"

namespace busy {

class LoadingRun {
public:
    explicit LoadingRun(ZYomikomiPopupX2* popup) : popup_(popup)
    {
        if (!popup_) return;
        popup_->Isthread(1);
        thread_ = CreateThread(
            nullptr, 0,
            [](void* p) -> DWORD { return DrawZYomikomiThread2(static_cast<ZYomikomiPopupX2*>(p)); },
            popup_, 0, nullptr);
    }
    ~LoadingRun()
    {
        if (!popup_) return;
        popup_->Isthread(0);
        if (thread_) CloseHandle(thread_);
    }
    LoadingRun(const LoadingRun&) = delete;
    LoadingRun& operator=(const LoadingRun&) = delete;

private:
    ZYomikomiPopupX2* popup_ = nullptr;
    HANDLE thread_ = nullptr;
};

}  // namespace busy
