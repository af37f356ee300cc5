// The main panel's one step that makes the home screen: the chart view's home panel with
// its drawn objects and chart document, which asks the store program for today's bar over
// its pipe after each load and tells in the notice pop-up what a rebuild of its objects
// left out.
#include "MainPanel.h"
#include "model/ChartApliElement.h"
#include "model/TodayBarPipe.h"
#include "view/DrawnHomePanel.h"

ChartHome* MainPanel::CreateHomePanel()
{
    auto* home = new DrawnHomePanel(GetApli());
    TodayRequest = MakePipeTodayBarRequest();
    home->SetTodayBarRequest(TodayRequest.get());
    home->SetNotice([this](const char* text) { ShowNotice(text); });
    return home;
}
