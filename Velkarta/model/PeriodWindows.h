// The four period charts (0 daily, 1 weekly, 2 monthly, 3 yearly) between the home panel
// and their detached windows, window-free: switching the shown chart, detaching one into
// its window, closing its window, docking it back. PeriodView is what the home panel
// offers of its switcher buttons, charts and windows.
#pragma once

#include <windows.h>

class PeriodView {
public:
    virtual ~PeriodView() = default;
    virtual bool ButtonVisible(int period) = 0;
    virtual void ShowButton(int period, bool show) = 0;
    virtual bool ButtonSelected(int period) = 0;
    virtual void SelectButton(int period, bool select) = 0;
    // In the home panel: its window's parent is not its detached window.
    virtual bool ChartInHome(int period) = 0;
    virtual bool ChartVisible(int period) = 0;
    virtual void ShowChart(int period, bool show) = 0;
    // The chart's parent becomes the home panel again.
    virtual void ReturnChartHome(int period) = 0;
    // The chart moves into its window, shown at its button's place.
    virtual void DetachChart(int period) = 0;
    virtual bool WindowVisible(int period) = 0;
    // The window hides and lets its chart go.
    virtual void HideWindow(int period) = 0;
    // The chart's plot area redraws itself.
    virtual void RedrawChart(int period) = 0;
    // The home panel lays itself out again (`full`: OnSize with 1, 1; else 0, 0).
    virtual void Relayout(bool full) = 0;
    // The period whose window (or whose window's title bar) this is; -1 for none.
    virtual int PeriodOfWindow(HWND window) = 0;
    // The detached window of a period (command 61536 carries it).
    virtual HWND WindowOf(int period) = 0;
    virtual int PeriodOfTitleBar(HWND titleBar) = 0;
};

// 1125..1128 with the high word 32926 detach the period's chart; any other high word
// shows it in the home panel.
constexpr int PERIOD_DETACH_HIGH_WORD = 32926;
void ViewGraphDialog(PeriodView& view, int period, bool detach);
// The window of `period` closed (or minimised): its chart comes back hidden, unless it is
// the only chart left.
void CloseGraphDialog(PeriodView& view, int period);
// A window dragged back over its docking area: its chart becomes the shown one.
void DockGraphDialog(PeriodView& view, int period);
