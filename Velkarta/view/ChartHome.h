// What the shell asks of the home screen (the four period charts, the period switcher,
// the navigator and the side browser). The main panel creates its home panel in one step,
// MainPanel::CreateHomePanel, and reaches it only through this interface, so the home
// panel's own classes stay with the chart view.
//
// Periods are numbered 0 daily, 1 weekly, 2 monthly, 3 yearly.
#pragma once

#include <windows.h>

#include "model/ChartSettings.h"
#include "model/PeriodWindows.h"

class CodeElm;
class ZControl;

class ChartHome {
public:
    virtual ~ChartHome() = default;

    // The home panel's window object: the main panel shows it with id 1, places it in its
    // OnSize and recolours it (UpdateThemaColor). At the end the main panel destroys its
    // window and then deletes the ChartHome, which deletes the object.
    virtual ZControl* Control() = 0;
    // Makes `mainPanel` the listener of the navigator, the period switcher and the
    // detached-chart windows, and the main-panel reference of the four charts.
    virtual void SetMainPanel(ZControl* mainPanel) = 0;

    // Stores the chart scales of the code being left (graphdata_tb of the in-memory graph
    // data) and makes `next` the application's current code.
    virtual void SaveGraphData(CodeElm* next) = 0;
    // Loads the current code into the four charts on the calling thread, or on the home
    // panel's load thread (ending a load that still runs) and returns at once.
    virtual void LoadKeisen() = 0;
    virtual void StartLoadKeisen() = 0;

    // Start-up: the settings' chart colours, grid lines and tool styles, each period's
    // bar width and price step, and the desktop rectangle into the four charts' style
    // records.
    virtual void ApplyStyleSettings(const ChartStyleSettings& style, const RECT& desktop) = 0;
    // Shutdown: the daily chart's tool styles and each chart's bar width and price step.
    virtual void ReadStyleSettings(ChartStyleSettings& style) = 0;
    // Shutdown: the plot areas leave their editing state before the windows go.
    virtual void EndEditing() = 0;

    // The windows of the four charts (WM_MOVE reaches them when the main window moves).
    virtual HWND ChartWindow(int period) = 0;

    // The undo history of the chart document: the current and the highest position, and
    // the rebuilding of the drawn objects at the current one.
    virtual int GetUpdNum() = 0;
    virtual void SetUpdNum(int n) = 0;
    virtual int GetMaxUpdNum() = 0;
    virtual void SetMaxUpdNum(int n) = 0;
    virtual void ApplyUpdNum() = 0;

    // The navigator lays itself out again (its favourite buttons follow the flags).
    virtual void RelayoutNavigator() = 0;
    // After a theme switch: the navigator and the period switcher draw themselves again,
    // and the four charts (their windows, scroll bars and plot areas) repaint.
    virtual void RedrawStrips() = 0;
    // At exit, first of all: the floating strips go with the main window, not after it.
    virtual void CloseStrips() = 0;
    virtual void RepaintCharts() = 0;
    // While no browser can show in the side panel, the home screen sets the panel aside for
    // the session (the chart takes the whole width, the saved view type stays): true
    // while it is set aside. OpenSideBrowser undoes that for the rest of the session, as
    // the side-view button does; the panel then says why it is empty.
    virtual bool SideBrowserSetAside() = 0;
    virtual void OpenSideBrowser() = 0;
    // The side browser's start address ("" until one is set).
    virtual const char* GetAdAddress() = 0;
    virtual void SetAdAddress(const char* address) = 0;
    // The spinner shadows over the visible detached-chart windows, on or off.
    virtual void ViewGraphDialogSpinner(int on) = 0;

    // The buttons the navigation and period menus open under (null while there are none).
    virtual ZControl* NavigatorMenuButton() = 0;
    virtual ZControl* SwitcherMenuButton() = 0;
    // The switcher, charts and detached windows, for switching, detaching, docking and
    // closing (PeriodWindows.h).
    virtual PeriodView& Periods() = 0;
};
