// The main panel's one step that makes the home screen: the chart view's home panel.
#include "ChartApliElement.h"
#include "MainPanel.h"
#include "view/HomePanel.h"

ChartHome* MainPanel::CreateHomePanel() { return new HomePanel(GetApli()); }
