/*
 * Moves four period charts between a home panel and their own windows through calls on PeriodView,
 * holding no state itself. Visibility is asked of the view as each step runs, so the order of the
 * calls matters.
 */
#include "PeriodWindows.h"

namespace {

constexpr int kPeriods = 4;

void ClearSelection(PeriodView& v)
{
    for (int p = 0; p < kPeriods; ++p) v.SelectButton(p, false);
}

void HideChartsInHome(PeriodView& v)
{
    for (int p = 0; p < kPeriods; ++p)
        if (v.ChartInHome(p)) v.ShowChart(p, false);
}

}  // namespace

void ViewGraphDialog(PeriodView& v, int period, bool detach)
{
    if (period < 0 || period >= kPeriods) return;
    ClearSelection(v);
    if (!detach) {
        HideChartsInHome(v);
        v.SelectButton(period, true);
        v.RedrawChart(period);
        v.ShowChart(period, true);
        return;
    }
    v.ShowButton(period, false);
    v.DetachChart(period);
    // The detached period's button is already hidden, so the search passes over it: with 0
    // detached and the rest docked, 1 is chosen.
    int first = -1;
    for (int p = 0; p < kPeriods && first < 0; ++p)
        if (v.ButtonVisible(p)) first = p;
    if (first < 0) return;
    HideChartsInHome(v);
    v.SelectButton(first, true);
    if (!v.ChartVisible(first)) v.ShowChart(first, true);
}

void CloseGraphDialog(PeriodView& v, int period)
{
    if (period < 0 || period >= kPeriods) return;
    v.ShowButton(period, true);
    v.ShowChart(period, false);
    v.ReturnChartHome(period);
    // Stays true only when each other period has a visible window, as when 2 closes while 0, 1 and
    // 3 are out; the returning chart is then shown.
    bool othersDetached = true;
    for (int p = 0; p < kPeriods; ++p)
        if (p != period && !v.WindowVisible(p)) othersDetached = false;
    if (othersDetached) {
        v.SelectButton(period, true);
        v.ShowChart(period, true);
    }
    v.Relayout(false);
    v.HideWindow(period);
}

void DockGraphDialog(PeriodView& v, int period)
{
    // Charts in visible windows are left alone. An out-of-range period still hides the docked ones
    // and lays the panel out.
    for (int p = 0; p < kPeriods; ++p)
        if (!v.WindowVisible(p)) v.ShowChart(p, false);
    ClearSelection(v);
    if (period >= 0 && period < kPeriods) {
        v.ShowChart(period, true);
        v.ReturnChartHome(period);
        v.SelectButton(period, true);
        v.ShowButton(period, true);
        v.HideWindow(period);
    }
    v.Relayout(true);
}
