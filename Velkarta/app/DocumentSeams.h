// The settings pages of the chart document (memo, chart element styles) for the shell's
// page steps: made for the dialog (null for the other pages) and applied when it closes.
#pragma once

#include "MainPanel.h"

class ChartApliElement;
class ZPanelX;

ZPanelX* CreateDocumentPage(MainPanel::SettingsPage page, ChartApliElement* apli);
void ApplyDocumentPage(MainPanel::SettingsPage page, ZPanelX* shown, MainPanel* panel);
