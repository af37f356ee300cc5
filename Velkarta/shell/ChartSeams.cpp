// The start-up steps whose work belongs to the chart document, the price intake and the
// data-server sync. Each is one named call, so that wiring the real work in changes this
// file only.
#include "ChartApliElement.h"
#include "ChartStartup.h"

// The chart document's tables and in-memory history (the drawn objects' part). The
// untitled document's path is set; its tables are made by the document's own code.
void NewChartDocumentStep(ChartApliElement*) {}

// The merge of the store program's price table (the price intake's part): nothing merged
// yet.
std::string StoreMergeStep(ChartApliElement*) { return {}; }


// Reading the opened document into the charts (the chart document's part): not yet.
void OpenChartDocumentStep(ChartApliElement*, ChartHome*) {}

// The store program's new prices (the price intake's part): nothing merged yet.
void SyncStoreKabukaDbStep(ChartApliElement*) {}

// Writing the charts' drawn objects into the document (the chart document's part): not yet.
void SaveChartDocumentStep(ChartApliElement*, ChartHome*) {}

// The chart print dialog (the chart print's part): not yet.
void ViewPrintDialogStep(ChartApliElement*, MainPanel*) {}

// The pages of the data settings (price intake) and of the analysis lines, chart styles
// and memo (chart documents): not there yet.
ZPanelX* CreateSettingsPageStep(MainPanel::SettingsPage, ChartApliElement*) { return nullptr; }
void ApplySettingsPageStep(MainPanel::SettingsPage, ZPanelX*, MainPanel*) {}
bool RestoreChoiceMadeStep(ZPanelX*) { return false; }
void MemoPageStep(ZPanelX*, MainPanel*) {}
void CsvRegistrationStep(ZPanelX*, ZPanelX*) {}
