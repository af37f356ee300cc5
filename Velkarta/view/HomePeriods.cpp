// The home panel as the shell reaches it: the period switcher's buttons, the charts and
// their detached windows for switching, detaching, docking and closing, the strips' menu
// buttons, the side browser's address, and the repaints after a theme switch.
#include "ChartStrips.h"
#include "GraphDialog.h"
#include "GraphPanel.h"
#include "GraphPlotAreaPanel.h"
#include "HomePanel.h"
#include "SideBrowser.h"
#include "ZLabelButtonX.h"
#include "ZScrollControl2.h"
#include "ZTitleBar.h"
#include "model/ChartLayout.h"

namespace {

// Guards the arrays of four: for another period the methods below answer false or null, or do
// nothing.
bool Valid(int period) { return period >= 0 && period < 4; }

void Redraw(ZControl* c)
{
    // A bitmap control has to redraw its picture before the window is invalidated, or the repaint
    // would show the old one. Other controls are only invalidated. The pointer must not be null.
    if (auto* b = dynamic_cast<ZBitMapControl*>(c)) b->Draw();
    if (c->GetHWND()) InvalidateRect(c->GetHWND(), nullptr, FALSE);
}

}  // namespace

// The leading :: is needed: inside the class the member's name hides the free function, and the
// call with two arguments would not compile.
void HomePanel::SaveGraphData(CodeElm* next) { ::SaveGraphData(apli, next); }

// IsWindowVisible also looks at the parents, so while the switcher strip is hidden every button
// counts as not visible.
bool HomePanel::ButtonVisible(int p) { return Valid(p) && IsWindowVisible(ashi->GetPeriodButton(p)->GetHWND()); }

void HomePanel::ShowButton(int p, bool show)
{
    if (Valid(p)) ShowWindow(ashi->GetPeriodButton(p)->GetHWND(), show ? SW_SHOW : SW_HIDE);
}

bool HomePanel::ButtonSelected(int p) { return Valid(p) && ashi->GetPeriodButton(p)->isSelect(); }

void HomePanel::SelectButton(int p, bool select)
{
    if (Valid(p)) ashi->GetPeriodButton(p)->isSelect(select ? 1 : 0);
}

bool HomePanel::ChartInHome(int p)
{
    // Home means "not in its own detached window"; the parent is not compared with this panel.
    return Valid(p) && GetParent(graphs[p]->GetHWND()) != dialogs[p]->GetHWND();
}

bool HomePanel::ChartVisible(int p)
{
    // Reads the chart's own style bit, so the answer does not depend on whether its parents are
    // visible.
    return Valid(p) && (GetWindowLongPtrA(graphs[p]->GetHWND(), GWL_STYLE) & WS_VISIBLE) != 0;
}

void HomePanel::ShowChart(int p, bool show)
{
    if (Valid(p)) ShowWindow(graphs[p]->GetHWND(), show ? SW_SHOW : SW_HIDE);
}

void HomePanel::ReturnChartHome(int p)
{
    // Changes the parent only. Position and size come with the next OnSize, which Relayout can
    // trigger.
    if (Valid(p)) SetParent(graphs[p]->GetHWND(), GetHWND());
}

void HomePanel::DetachChart(int p)
{
    if (Valid(p)) ShowGraphDialog(dialogs[p].get(), graphs[p].get(), ashi->GetPeriodButton(p)->GetHWND());
}

bool HomePanel::WindowVisible(int p) { return Valid(p) && IsWindowVisible(dialogs[p]->GetHWND()); }

void HomePanel::HideWindow(int p)
{
    if (!Valid(p)) return;
    ShowWindow(dialogs[p]->GetHWND(), SW_HIDE);
    // Undoes the link made in ShowGraphDialog. The chart itself stays a child of the hidden window
    // until ReturnChartHome moves it.
    dialogs[p]->SetControler(nullptr);
}

void HomePanel::RedrawChart(int p)
{
    if (Valid(p)) Redraw(graphs[p]->GetPlotArea());
}

void HomePanel::Relayout(bool full)
{
    // The flag reaches only the base class's OnSize; the layout is measured afresh either way.
    if (GetHWND()) OnSize(GetHWND(), full ? 1 : 0, full ? 1 : 0);
}

int HomePanel::PeriodOfWindow(HWND window)
{
    // The null test keeps a null handle from matching a dialog that has no window.
    for (int p = 0; p < 4; ++p)
        if (window && dialogs[p]->GetHWND() == window) return p;
    return -1;
}

HWND HomePanel::WindowOf(int p) { return Valid(p) ? dialogs[p]->GetHWND() : nullptr; }

int HomePanel::PeriodOfTitleBar(HWND titleBar)
{
    for (int p = 0; p < 4; ++p)
        if (titleBar && dialogs[p]->GetTitleBar()->GetHWND() == titleBar) return p;
    return -1;
}

ZControl* HomePanel::NavigatorMenuButton() { return idou->GetButton(IDOU_MENU); }

ZControl* HomePanel::SwitcherMenuButton() { return ashi->GetMenuButton(); }

const char* HomePanel::GetAdAddress() { return side->GetAdPanel()->GetCurrentPage(); }

// A null address is stored as an empty page.
void HomePanel::SetAdAddress(const char* address) { side->GetAdPanel()->SetCurrentPage(address ? address : ""); }

void HomePanel::RedrawStrips()
{
    Redraw(idou.get());
    Redraw(ashi.get());
}

void HomePanel::RepaintCharts()
{
    for (auto& d : dialogs)
        if (d->GetHWND()) InvalidateRect(d->GetHWND(), nullptr, TRUE);
    Redraw(graphs[0]->GetHScroll());
    Redraw(graphs[0]->GetVScroll());
    for (auto& g : graphs) Redraw(g->GetPlotArea());
}
