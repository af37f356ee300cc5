// Listeners for the pop-up tests: controls and an element that record what a pop-up
// reports to them, in order.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "TestWindows.h"
#include "ZControl.h"
#include "ZPanelControlElement.h"
#include "core/ControlWindow.h"

struct Heard {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    HWND host;  // the first argument an element handler got
};

// The messages of one kind among those heard. Focus changes that other programs on the
// display cause may add focus losses of their own; tests look at the kind they expect.
inline std::vector<Heard> Of(const std::vector<Heard>& heard, UINT msg)
{
    std::vector<Heard> out;
    for (const Heard& h : heard)
        if (h.msg == msg) out.push_back(h);
    return out;
}

// A child control that hears WM_LBUTTONUP and WM_KILLFOCUS from a pop-up.
class ListenerControl : public ZControl {
public:
    ListenerControl() : ZControl(const_cast<char*>("listener"), 0, 0, 30, 20) {}
    void Show(HWND parent, int id) override
    {
        SetHWND(ShowControlWindow(this, "ztest_listener", WS_CHILD | WS_VISIBLE, parent, id));
    }
    LRESULT OnLButtonUp(HWND, WPARAM w, LPARAM l) override
    {
        heard.push_back({WM_LBUTTONUP, w, l, nullptr});
        return 0;
    }
    LRESULT OnKillFocus(HWND, WPARAM w, LPARAM l) override
    {
        heard.push_back({WM_KILLFOCUS, w, l, nullptr});
        return 0;
    }
    LRESULT OnKeyDown(HWND, WPARAM w, LPARAM l) override
    {
        heard.push_back({WM_KEYDOWN, w, l, nullptr});
        return 0;
    }
    LRESULT OnSysCommand(HWND, WPARAM w, LPARAM l) override
    {
        heard.push_back({WM_SYSCOMMAND, w, l, nullptr});
        return 0;
    }
    std::vector<Heard> heard;
};

// A child control that records the commands it hears (menus and palettes report with
// WM_COMMAND).
class CommandListener : public ZControl {
public:
    CommandListener() : ZControl(const_cast<char*>("commands"), 0, 0, 30, 20) {}
    void Show(HWND parent, int id) override
    {
        SetHWND(
            ShowControlWindow(this, "ztest_command_listener", WS_CHILD | WS_VISIBLE, parent, id));
    }
    LRESULT OnCommand(HWND, WPARAM w, LPARAM l) override
    {
        heard.push_back({WM_COMMAND, w, l, nullptr});
        return 0;
    }
    std::vector<Heard> heard;
};

// An element drawn on `host`, hearing the pop-up through its virtual handlers.
class ListenerElement : public ZPanelControlElement {
public:
    explicit ListenerElement(HWND host) { SetHWND(host); }
    LRESULT OnLButtonUp(HWND host, WPARAM w, LPARAM l) override
    {
        heard.push_back({WM_LBUTTONUP, w, l, host});
        return 0;
    }
    LRESULT OnKillFocus(HWND host, WPARAM w, LPARAM l) override
    {
        heard.push_back({WM_KILLFOCUS, w, l, host});
        return ZPanelControlElement::OnKillFocus(host, w, l);
    }
    void Draw(HDC dc) override
    {
        ++draws;
        ZPanelControlElement::Draw(dc);
    }
    std::vector<Heard> heard;
    int draws = 0;
};
