// The start-up steps whose work belongs to the price intake, the data-server sync and the
// chart print. Each is one named call, so that wiring the real work in changes this file
// only. The chart document's steps are Velkarta/view/DocumentSeams.cpp.
#include "ChartApliElement.h"
#include "ChartStartup.h"
#include "view/DocumentSeams.h"

// The merge of the store program's price table (the price intake's part): nothing merged
// yet.
std::string StoreMergeStep(ChartApliElement*) { return {}; }


// The store program's new prices (the price intake's part): nothing merged yet.
void SyncStoreKabukaDbStep(ChartApliElement*) {}

// The chart print dialog (the chart print's part): not yet.
void ViewPrintDialogStep(ChartApliElement*, MainPanel*) {}

// The pages of the data settings (price intake): not there yet. The chart document's pages
// (memo, chart element styles) come from the document.
ZPanelX* CreateSettingsPageStep(MainPanel::SettingsPage page, ChartApliElement* apli)
{
    return CreateDocumentPage(page, apli);
}
void ApplySettingsPageStep(MainPanel::SettingsPage page, ZPanelX* shown, MainPanel* panel)
{
    ApplyDocumentPage(page, shown, panel);
}
bool RestoreChoiceMadeStep(ZPanelX*) { return false; }
void CsvRegistrationStep(ZPanelX*, ZPanelX*) {}
