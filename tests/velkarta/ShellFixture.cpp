#include "ShellFixture.h"

namespace {
char g_empty[] = "";
}

std::unique_ptr<ChartApliElement> MakeApli(HWND host, int thema)
{
    auto apli = std::make_unique<ChartApliElement>(GetModuleHandleA(nullptr));
    apli->SetApliTitle("Velkarta");
    apli->SetDlgCr(apli->ExtCr2);
    apli->SetApliHWND(host);
    apli->ColorThema = thema;
    FillChartPalette(*apli, thema);
    return apli;
}

CommandRecorder::CommandRecorder() : ZPanelX(g_empty, 0, 0, 0, 0) {}

LRESULT CommandRecorder::OnCommand(HWND, WPARAM wParam, LPARAM lParam)
{
    commands.push_back({WM_COMMAND, wParam, lParam});
    return 0;
}
