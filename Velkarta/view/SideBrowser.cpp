#include "SideBrowser.h"

#include "ChildWindow.h"
#include "model/ChartApliElement.h"

namespace {

char* Empty()
{
    static char empty[1] = "";
    return empty;
}

}  // namespace

VL_AdPanel::VL_AdPanel(ChartApliElement* apli) : AdPanel(Empty(), 0, 0, 0, 0, apli), chartApli(apli) {}

void VL_AdPanel::Show(HWND parent, int id) { ShowChildWindow(this, "VL_AdPanel", parent, id); }

LRESULT VL_AdPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    AdPanel::OnCreate(hwnd, wParam, lParam);
    return 0;
}

void VL_AdPanel::UpdateThemaColor()
{
    if (!chartApli) return;
    // Until a page shows (and where no browser runs) the panel itself is seen: it takes
    // the chart's background, as its container does, not the white of a light page.
    GetBackGroundC()->SetDefCr(chartApli->ChartBackCr);
    GetPenC()->SetDefCr(chartApli->ChartBackCr);
    // Where no browser can show, the line that says so, inside an edge of the theme's frames.
    GetNoBrowserEdgeC()->SetDefCr(chartApli->ThemaPopupFrameColors.GetDefCr());
    GetFontable()->GetFontC()->SetDefCr(chartApli->ThemaPageMojiCr);
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, TRUE);
    if (chartApli->ColorThema == 0 || chartApli->ColorThema == 1)
        SetDarkTheme(chartApli->ColorThema == 1);
}

VL_AdContainerPanel::VL_AdContainerPanel(ChartApliElement* apli)
    : AdContainerPanel(Empty(), 0, 0, 0, 0, apli), chartApli(apli)
{
    delete adPanel;
    adPanel = new VL_AdPanel(apli);
    SetViewHeadBl(0);
}

void VL_AdContainerPanel::Show(HWND parent, int id) { ShowChildWindow(this, "VL_AdContainerPanel", parent, id); }

void VL_AdContainerPanel::UpdateThemaColor()
{
    if (chartApli) {
        GetBackGroundC()->SetDefCr(chartApli->ChartBackCr);
        GetPenC()->SetDefCr(chartApli->ChartBackCr);
    }
    adPanel->UpdateThemaColor();
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, TRUE);
}
