// What the grid tests share: captions as the framework takes them, a child control that
// records the commands it hears (a cell's listener control, a grid's parent), and the
// texts of a grid's rows.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Caption.h"
#include "Input.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZControl.h"
#include "ZTableControlX.h"
#include "ZTableXDataList.h"
#include "core/ControlWindow.h"

namespace gridtest {

inline char* Text(const char* s) { return const_cast<char*>(s); }

// "r7" and the like (string concatenation trips a false warning of this compiler).
inline std::string Numbered(const char* prefix, int n)
{
    char text[64];
    snprintf(text, sizeof text, "%s%d", prefix, n);
    return text;
}

struct Heard {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// A child window that records WM_COMMAND and WM_DROPFILES.
class Recorder : public ZControl {
public:
    Recorder() : ZControl(Text("recorder"), 0, 0, 10, 10) {}
    void Show(HWND parent, int id) override
    {
        SetHWND(ShowControlWindow(this, "zgridtest_recorder", WS_CHILD, parent, id));
    }
    LRESULT OnCommand(HWND, WPARAM w, LPARAM l) override
    {
        heard.push_back({WM_COMMAND, w, l});
        return 0;
    }
    LRESULT OnDropFiles(HWND, WPARAM w, LPARAM l) override
    {
        heard.push_back({WM_DROPFILES, w, l});
        return 0;
    }
    // The low words of the commands heard, in order.
    std::vector<int> Commands() const
    {
        std::vector<int> ids;
        for (const Heard& h : heard)
            if (h.msg == WM_COMMAND) ids.push_back(LOWORD(h.wParam));
        return ids;
    }
    std::vector<Heard> heard;
};

// The texts of every row's cells in column `column`, top to bottom.
inline std::vector<std::string> Column(ZTableXDataList* rows, int column)
{
    std::vector<std::string> out;
    for (ZListXElement* e = rows->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* cell = dynamic_cast<ZTableXDataStrElement*>(static_cast<ZTableXDataRow*>(e)->GetIndexElement(column));
        out.push_back(cell ? cell->GetStr() : "?");
    }
    return out;
}

// A grid control in a test window, 560 x 300 at (10, 10): a row header 25 wide, a column
// header 25 high and bars 17 thick leave a cell area of 518 x 258, which shows the ten
// default rows (25 high) of five columns (100 wide) whole.
template <class Control = ZTableControlX>
struct GridWindow {
    TestHost host{700, 420};
    Shown<Control> grid{Text(""), 10, 10, 560, 300};
    GridWindow() { grid.Show(host, 100); }

    ZTableXData* area() const { return grid->GetData(); }
    HWND areaWindow() const { return area()->GetHWND(); }
    HWND editor() const { return area()->GetEdit()->GetHWND(); }
    bool Editing() const { return IsWindowVisible(editor()) && GetFocus() == editor(); }
    ZTableXDataElement* Cell(int row, int column) const
    {
        ZTableXDataRow* r = grid->GetDataList()->GetRow(row);
        return r ? r->GetIndexElement(column) : nullptr;
    }
    ZTableXDataStrElement* TextCell(int row, int column) const
    {
        return dynamic_cast<ZTableXDataStrElement*>(Cell(row, column));
    }
    std::string TextAt(int row, int column) const
    {
        ZTableXDataStrElement* c = TextCell(row, column);
        return c ? c->GetStr() : "?";
    }
    // The centre of a cell in the area, as the grid is scrolled now.
    POINT Centre(int row, int column) const
    {
        return POINT{100 * (column - 1) + 50 - grid->GetColumnHeader()->GetMinusWidth(),
                     25 * (row - 1) + 12 - grid->GetRowHeader()->GetMinusHeight()};
    }
    // A press on a cell, without the release.
    void Press(int row, int column, unsigned mods = input::None)
    {
        POINT p = Centre(row, column);
        PostMessageA(areaWindow(), WM_LBUTTONDOWN, MK_LBUTTON | ((mods & input::Ctrl) ? MK_CONTROL : 0),
                     MAKELPARAM(p.x, p.y));
        PumpMessages();
    }
    // A click as a user's reaches the windows: the release goes to the window under the
    // pointer, which is the editor when the press opened it there.
    void Click(int row, int column)
    {
        Press(row, column);
        POINT p = Centre(row, column);
        HWND under = ChildWindowFromPointEx(areaWindow(), p, CWP_SKIPINVISIBLE);
        if (!under) under = areaWindow();
        MapWindowPoints(areaWindow(), under, &p, 1);
        PostMessageA(under, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
        PumpMessages();
    }
    // A press on one cell, a move with the button held and the release on another.
    void Drag(int row1, int column1, int row2, int column2)
    {
        Press(row1, column1);
        POINT to = Centre(row2, column2);
        PostMessageA(areaWindow(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        PostMessageA(areaWindow(), WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        PumpMessages();
    }
    // Rows of the given cells: the lists are rebuilt with one entry per row.
    template <class Fill>
    void Rebuild(int rows, Fill fill)
    {
        RowHeaderList* entries = grid->GetRowHeaderList();
        entries->Release();
        entries->initialize();
        ZTableXDataList* list = grid->GetDataList();
        list->Release();
        list->initialize();
        for (int r = 1; r <= rows; ++r) {
            entries->CreateRowHeaderElm(std::to_string(r).c_str());
            fill(list->CreateRowElm(), r);
        }
        grid->UpdateRowsTop();
        grid->UpdateControl();
        PumpMessages();
    }
};

}  // namespace gridtest
