// The steps whose work belongs to the price intake and the chart document. Each is one
// named call, so that wiring the real work in changes this file only. The chart
// document's steps are Velkarta/view/DocumentSeams.cpp.
#include "ChartStartup.h"
#include "intake/IntakeSteps.h"
#include "model/ChartApliElement.h"
#include "view/DocumentSeams.h"

// The pages of the data settings are the price intake's; those of the analysis lines,
// chart styles and memo are the chart document's.
ZPanelX* CreateSettingsPageStep(MainPanel::SettingsPage page, ChartApliElement* apli)
{
    if (ZPanelX* intake = CreateIntakePage(page, apli)) return intake;
    return CreateDocumentPage(page, apli);
}
void ApplySettingsPageStep(MainPanel::SettingsPage page, ZPanelX* shown, MainPanel* panel)
{
    if (!ApplyIntakePage(page, shown)) ApplyDocumentPage(page, shown, panel);
}
