// The main panel's one step that makes the home screen: the chart view's home panel with
// its drawn objects and chart document.
#include "ChartApliElement.h"
#include "MainPanel.h"
#include "view/DrawnHomePanel.h"

ChartHome* MainPanel::CreateHomePanel() { return new DrawnHomePanel(GetApli()); }
