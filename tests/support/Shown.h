// A framework control shown in a test window, cleaned up by scope: at the end its window
// is destroyed (when it still exists and is still the object's) and then the object is
// deleted, the order every owner keeps.
//
//     Shown<ZMenuBar> bar(Text(""), 0, 0, 200, 30);   // constructed, no window yet
//     bar->SetLineCr(RGB(255, 0, 0));                  // set up as an owner would
//     bar.Show(host, 1);                               // Show(parent, id), then pumped
#pragma once

#include <windows.h>

#include <memory>
#include <utility>

#include "TestWindows.h"

template <class T>
class Shown {
public:
    template <class... Args>
    explicit Shown(Args&&... args) : object_(std::make_unique<T>(std::forward<Args>(args)...))
    {
    }
    ~Shown()
    {
        HWND h = object_->GetHWND();
        if (h && IsWindow(h) &&
            GetWindowLongPtrA(h, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(object_.get()))
            DestroyWindow(h);
        PumpMessages();
    }
    Shown(const Shown&) = delete;
    Shown& operator=(const Shown&) = delete;

    // Gives the object its window and lets the creation messages settle.
    T& Show(HWND parent, int id)
    {
        object_->Show(parent, id);
        PumpMessages();
        return *object_;
    }
    T& Show(const TestHost& host, int id) { return Show(host.hwnd(), id); }

    T* operator->() const { return object_.get(); }
    T& operator*() const { return *object_; }
    T* get() const { return object_.get(); }
    HWND hwnd() const { return object_->GetHWND(); }

private:
    std::unique_ptr<T> object_;
};
