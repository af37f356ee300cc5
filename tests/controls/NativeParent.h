// A parent for the native-control wrappers' tests: a child window of a TestHost that
// records every notice the wrappers send their parent (commands, keys, notifications,
// and the WM_LBUTTONUP and BM_SETCHECK notices of the native buttons), and can answer
// WM_NOTIFY through a hook (an owner handing a list view's notices to its wrapper).
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "TestWindows.h"

class NativeParent {
public:
    explicit NativeParent(HWND host, int width = 380, int height = 260);
    ~NativeParent();
    HWND hwnd() const { return hwnd_; }
    std::vector<HostMessage> received(UINT msg) const;
    // How many `msg` arrived with exactly this wParam and lParam.
    int count(UINT msg, WPARAM wParam, LPARAM lParam) const;
    const std::vector<HostMessage>& all() const { return received_; }
    void clear() { received_.clear(); }
    std::function<LRESULT(WPARAM, LPARAM)> onNotify;

    NativeParent(const NativeParent&) = delete;
    NativeParent& operator=(const NativeParent&) = delete;

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    HWND hwnd_ = nullptr;
    std::vector<HostMessage> received_;
};
