// What the shell's window tests share: the application object with its palette, as the
// start-up makes it, and a panel that records the commands it hears.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWindows.h"
#include "ZPanelX.h"
#include "model/BunsekiTable.h"
#include "model/ChartApliElement.h"

// The application object of the chart program, main window `host`, in the light theme.
std::unique_ptr<ChartApliElement> MakeApli(HWND host, int thema = CHART_THEMA_LIGHT);

// A child panel that records every WM_COMMAND it hears.
class CommandRecorder : public ZPanelX {
public:
    CommandRecorder();
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    std::vector<HostMessage> commands;
};

// An analysis database at `path` whose bunsekitb holds `rows`.
void MakeBunsekiDb(const std::string& path, const std::vector<BunsekiRow>& rows);

class ZPanelRadioButtonElement;
// The radio buttons of a row show their whole captions (the painter writes a caption from
// the circle's left plus its right plus 2) and stand apart, left to right.
testing::AssertionResult RadioRowReads(const std::vector<ZPanelRadioButtonElement*>& row);

// The largest difference of the two colours' channels: how far apart they read.
int Difference(COLORREF a, COLORREF b);
// The largest Difference of a pixel inside the element (its rectangle less `inset` on each
// side, read from the canvas window `area` at the panel's scroll offsets) from `ground`:
// whether anything is drawn there that stands out.
class ZCanpusPanelX;
class ZPanelControlElement;
int StrongestInside(ZCanpusPanelX* panel, ZPanelControlElement* e, int inset, COLORREF ground);
