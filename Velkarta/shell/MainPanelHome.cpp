// The main panel's one step that makes the home screen: the chart view's home panel with
// its drawn objects and chart document, which asks the store program for today's bar over
// its pipe after each load.
#include "MainPanel.h"
#include "model/ChartApliElement.h"
#include "model/TodayBarPipe.h"
#include "view/DrawnHomePanel.h"

ChartHome* MainPanel::CreateHomePanel()
{
    auto* home = new DrawnHomePanel(GetApli());
    TodayRequest = MakePipeTodayBarRequest();
    home->SetTodayBarRequest(TodayRequest.get());
    return home;
}
