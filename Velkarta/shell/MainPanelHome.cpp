// The main panel's one step that makes the home screen: the chart view's home panel,
// which asks the store program for today's bar over its pipe after each load.
#include "ChartApliElement.h"
#include "MainPanel.h"
#include "data/TodayBarPipe.h"
#include "view/HomePanel.h"

ChartHome* MainPanel::CreateHomePanel()
{
    auto* home = new HomePanel(GetApli());
    TodayRequest = MakePipeTodayBarRequest();
    home->SetTodayBarRequest(TodayRequest.get());
    return home;
}
