// The main panel's one step that makes the home screen. Until the chart view's home panel
// is wired in here, the screen is an empty panel in the chart background.
#include "ChartApliElement.h"
#include "ChartHome.h"
#include "MainPanel.h"
#include "ZPanelX.h"

#include <string>

namespace {

class EmptyHome : public ChartHome {
public:
    explicit EmptyHome(ChartApliElement* apli) : apli(apli) {}
    ZControl* Control() override { return &panel; }
    void SetMainPanel(ZControl*) override {}
    void SaveGraphData(CodeElm* next) override { apli->SetCurrentCode(next); }
    void LoadKeisen() override {}
    void StartLoadKeisen() override {}
    void ApplyStyleSettings(const ChartStyleSettings&, const RECT&) override {}
    void ReadStyleSettings(ChartStyleSettings&) override {}
    void EndEditing() override {}
    HWND ChartWindow(int) override { return nullptr; }
    int GetUpdNum() override { return updNum; }
    void SetUpdNum(int n) override { updNum = n; }
    int GetMaxUpdNum() override { return maxUpdNum; }
    void SetMaxUpdNum(int n) override { maxUpdNum = n; }
    void ApplyUpdNum() override {}
    void RelayoutNavigator() override {}
    void RedrawStrips() override {}
    void RepaintCharts() override { InvalidateRect(panel.GetHWND(), nullptr, TRUE); }
    const char* GetAdAddress() override { return adAddress.c_str(); }
    void SetAdAddress(const char* address) override { adAddress = address ? address : ""; }
    void ViewGraphDialogSpinner(int) override {}
    ZControl* NavigatorMenuButton() override { return nullptr; }
    ZControl* SwitcherMenuButton() override { return nullptr; }
    PeriodView& Periods() override { return periods; }

private:
    class Panel : public ZPanelX {
    public:
        explicit Panel(ChartApliElement* apli) : ZPanelX(empty, 0, 0, 0, 0), apli(apli) {}
        void Draw(HDC, RECT*) override {}
        void UpdateThemaColor() override
        {
            GetBackGroundC()->SetDefCr(apli->ChartBackCr);
            if (GetHWND()) InvalidateRect(GetHWND(), nullptr, TRUE);
        }

    private:
        static inline char empty[] = "";
        ChartApliElement* apli;
    };

    // No charts: nothing to switch, detach or dock.
    class NoPeriods : public PeriodView {
    public:
        bool ButtonVisible(int) override { return false; }
        void ShowButton(int, bool) override {}
        bool ButtonSelected(int) override { return false; }
        void SelectButton(int, bool) override {}
        bool ChartInHome(int) override { return true; }
        bool ChartVisible(int) override { return false; }
        void ShowChart(int, bool) override {}
        void ReturnChartHome(int) override {}
        void DetachChart(int) override {}
        bool WindowVisible(int) override { return false; }
        void HideWindow(int) override {}
        void RedrawChart(int) override {}
        void Relayout(bool) override {}
        int PeriodOfWindow(HWND) override { return -1; }
        HWND WindowOf(int) override { return nullptr; }
        int PeriodOfTitleBar(HWND) override { return -1; }
    };

    ChartApliElement* apli;
    Panel panel{apli};
    NoPeriods periods;
    std::string adAddress;
    int updNum = 0;
    int maxUpdNum = 0;
};

}  // namespace

ChartHome* MainPanel::CreateHomePanel()
{
    return new EmptyHome(GetApli());
}
