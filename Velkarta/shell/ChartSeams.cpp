// The start-up steps whose work belongs to the chart document, the price intake and the
// data-server sync. Each is one named call, so that wiring the real work in changes this
// file only.
#include "ChartApliElement.h"
#include "ChartStartup.h"
#include "intake/IntakeSteps.h"

// The chart document's tables and in-memory history (the drawn objects' part). The
// untitled document's path is set; its tables are made by the document's own code.
void NewChartDocumentStep(ChartApliElement*) {}

// Reading the opened document into the charts (the chart document's part): not yet.
void OpenChartDocumentStep(ChartApliElement*, ChartHome*) {}

// Writing the charts' drawn objects into the document (the chart document's part): not yet.
void SaveChartDocumentStep(ChartApliElement*, ChartHome*) {}

// The pages of the data settings are the price intake's; those of the analysis lines,
// chart styles and memo (chart documents) are not there yet.
ZPanelX* CreateSettingsPageStep(MainPanel::SettingsPage page, ChartApliElement* apli)
{
    return CreateIntakePage(page, apli);
}
void ApplySettingsPageStep(MainPanel::SettingsPage page, ZPanelX* shown, MainPanel*) { ApplyIntakePage(page, shown); }
void MemoPageStep(ZPanelX*, MainPanel*) {}
