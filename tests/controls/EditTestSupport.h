// What the edit tests share: giving a window the keyboard focus as a user's click
// would, a parent that records what a child sends it (mouse moves and colour questions
// included), and a canvas element that records how an editor treats it.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "TestWindows.h"

inline char* Text(const char* s) { return const_cast<char*>(s); }

// Activates the window's top-level window and focuses `hwnd`; true when it has it.
inline bool Focus(HWND hwnd)
{
    HWND root = GetAncestor(hwnd, GA_ROOT);
    SetForegroundWindow(root);
    SetActiveWindow(root);
    SetFocus(hwnd);
    PumpMessages();
    return GetFocus() == hwnd;
}

// Takes the focus away from whatever child has it, onto the host itself.
inline void Blur(HWND host)
{
    SetFocus(host);
    PumpMessages();
}

// A child window of a TestHost that records every message of the kinds children send
// their parent, and answers WM_CTLCOLOREDIT with `colour` when set.
class RecordingParent {
public:
    RecordingParent(HWND host, int width = 380, int height = 260);
    ~RecordingParent();
    HWND hwnd() const { return hwnd_; }
    std::vector<HostMessage> received(UINT msg) const;
    // Everything recorded, in arrival order.
    const std::vector<HostMessage>& all() const { return received_; }
    void clear() { received_.clear(); }
    // What the parent answers to WM_KEYDOWN from a child (table-entry edits read it).
    void SetKeyAnswer(LRESULT answer) { keyAnswer_ = answer; }
    std::function<LRESULT(WPARAM, LPARAM)> ctlColorEdit;
    // Called for each WM_COMMAND after it is recorded (an owner passing an editor's
    // notices on to the editor).
    std::function<void(WPARAM, LPARAM)> onCommand;

    RecordingParent(const RecordingParent&) = delete;
    RecordingParent& operator=(const RecordingParent&) = delete;

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    HWND hwnd_ = nullptr;
    std::vector<HostMessage> received_;
    LRESULT keyAnswer_ = 0;
};

// The window text as the user sees it, Shift-JIS.
std::string TextOf(HWND hwnd);
