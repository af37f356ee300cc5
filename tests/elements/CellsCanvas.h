// What the table cell tests share: a canvas panel and a listener control that write every
// command they hear into one log, so the order of notices across both shows, and a page
// of cells made by the panel's factories and bound to the drawing area.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "Input.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZCanpusPanelX.h"
#include "ZCanpusPanelXArea.h"
#include "ZControl.h"
#include "core/ControlWindow.h"

namespace cellstest {

inline char* Text(const char* s) { return const_cast<char*>(s); }

// One heard command: who heard it ('P' the panel, 'L' the listener), the id and lParam.
struct Heard {
    char who;
    int id;
    LPARAM from;
};

using Log = std::vector<Heard>;

class LoggingPanel : public ZCanpusPanelX {
public:
    explicit LoggingPanel(Log* log) : ZCanpusPanelX(Text("canvas"), 0, 0, 400, 240, nullptr), log(log) {}
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override
    {
        log->push_back({'P', LOWORD(wParam), lParam});
        return ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    }
    Log* log;
};

class Listener : public ZControl {
public:
    explicit Listener(Log* log) : ZControl(Text("listener"), 0, 0, 10, 10), log(log) {}
    void Show(HWND parent, int id) override
    {
        SetHWND(ShowControlWindow(this, "ztest_cells_listener", WS_CHILD | WS_VISIBLE, parent, id));
    }
    LRESULT OnCommand(HWND, WPARAM w, LPARAM l) override
    {
        log->push_back({'L', LOWORD(w), l});
        return 0;
    }
    Log* log;
};

// The ids heard, in order, as "P32915 L32916 ...", for the notices about `from` only.
inline std::string Sequence(const Log& log, const void* from)
{
    std::string s;
    for (const Heard& h : log) {
        if (h.from != reinterpret_cast<LPARAM>(from)) continue;
        if (!s.empty()) s += ' ';
        s += h.who + std::to_string(h.id);
    }
    return s;
}

// A test page: the host, the logging panel (400 x 240 at the host's corner) and the
// listener. Build cells with panel->Create...(), then Open() shows the panel and binds
// each cell to the area's window.
struct Page {
    Log log;
    TestHost host{500, 300};
    Shown<LoggingPanel> panel{&log};
    Shown<Listener> listener{&log};

    template <class... Cells>
    void Open(Cells*... cells)
    {
        panel.Show(host.hwnd(), 50);
        listener.Show(host.hwnd(), 51);
        int id = 1;
        ((cells->Show(area()->GetHWND(), id++), cells->SetListener(listener.get())), ...);
        PumpMessages();
        log.clear();
    }
    ZCanpusPanelXArea* area() { return panel->GetCanpusPanelArea(); }
    HWND areaWindow() { return area()->GetHWND(); }
    // A user's press at client (x, y) of the area; the cells read the pointer themselves.
    void Press(int x, int y)
    {
        input::MovePointer(areaWindow(), x, y);
        input::Hover(areaWindow(), x, y);
        input::Click(areaWindow(), x, y);
    }
    void DoublePress(int x, int y)
    {
        input::MovePointer(areaWindow(), x, y);
        input::Hover(areaWindow(), x, y);
        input::DoubleClick(areaWindow(), x, y);
    }
};

inline RECT WindowRectIn(HWND w, HWND parent)
{
    RECT r{};
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace cellstest
