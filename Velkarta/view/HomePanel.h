// The chart screen of the chart program: the four period charts of the current code (one
// shown at a time, each detachable into its own window), the floating navigator and
// period switcher, and the side browser with the product's pages. It lays them out,
// loads codes into the charts, and refreshes the four together.
//
// A load builds a fresh chart set off screen (on the load thread, or on the UI thread for
// the direct loads); when it is complete the UI thread takes it: the charts point at its
// lists, the old set is freed, the code's scales are read, each chart refills its price
// step and scroll positions, and today's bar is asked for. Each set taken in place gets
// a load number; a reply for today's bar is applied only while its load is on screen.
//
// Commands (WM_COMMAND low word): 130, 131, 135 reload; 138 to 142 from the plot areas
// (undo steps of drawn objects); 147 on to the parent; 160 refresh with lParam 161
// (after a load: price steps and scroll positions), 162 (full repaint) or 163 (quick
// repaint); 1125 shows or hides the floating strips; 32912 lays out again.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "ChartHome.h"
#include "ZPanelX.h"
#include "model/ChartLayout.h"
#include "model/KeisenLoader.h"
#include "model/PeriodWindows.h"

class VL_AdContainerPanel;
class AshiPanel;
class ChartApliElement;
class CodeElm;
class GraphDialog;
class GraphPanel;
class IdouPanel;
class KeisenChartSet;
class KeisenLoadThread;
class TodayBarRequest;
struct ChartStyleSettings;
struct GraphStyle;

// Refresh codes of WM_COMMAND 160.
constexpr int kRefreshAfterLoadCode = 161;
constexpr int kRefreshFull = 162;
constexpr int kRefreshQuick = 163;
// Show or hide the floating strips with the panel.
constexpr int kHomeStripsCommand = 1125;

class HomePanel : public ZPanelX, public ChartHome, private PeriodView {
public:
    explicit HomePanel(ChartApliElement* apli);
    ~HomePanel() override;

    // A visible child of class "HomePanel".
    void Show(HWND parent, int id) override;
    LRESULT ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnShowWindow(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;

    virtual void Reload();
    // Repaints the four plot areas with the drawn objects of the current undo step.
    void ApplyUpdNum() override;
    // Seams of the drawn objects' undo history (nothing here until it is connected): the
    // code's objects rebuilt after a load, and a plot area's notice 138, 139, 140 or 142
    // recorded as an undo step.
    virtual void RestoreGraphCtrl() {}
    virtual void RecordObjectStep(int notice, LPARAM plotArea) { (void)notice, (void)plotArea; }

    // What the shell asks of the home screen (ChartHome.h).
    ZControl* Control() override { return this; }
    void SetMainPanel(ZControl* mainPanel) override;
    void SaveGraphData(CodeElm* next) override;
    void LoadKeisen() override;
    void StartLoadKeisen() override;
    void ApplyStyleSettings(const ChartStyleSettings& settings, const RECT& desktop) override;
    void ReadStyleSettings(ChartStyleSettings& settings) override;
    void EndEditing() override;
    HWND ChartWindow(int period) override;
    int GetUpdNum() override { return updNum; }
    void SetUpdNum(int n) override { updNum = n; }
    int GetMaxUpdNum() override { return maxUpdNum; }
    void SetMaxUpdNum(int n) override { maxUpdNum = n; }
    void RelayoutNavigator() override;
    void RedrawStrips() override;
    void CloseStrips() override;
    void RepaintCharts() override;
    bool SideBrowserSetAside() override;
    void OpenSideBrowser() override;
    const char* GetAdAddress() override;
    void SetAdAddress(const char* address) override;
    void ViewGraphDialogSpinner(int on) override;
    ZControl* NavigatorMenuButton() override;
    ZControl* SwitcherMenuButton() override;
    PeriodView& Periods() override { return *this; }

    // 161: price steps and scroll positions of every chart; 162: full repaint; 163:
    // quick repaint. Other codes do nothing.
    void RefreshGraphs(LPARAM code);
    // Detaches the chart into its window at the anchor window's top-left corner.
    void ShowGraphDialog(GraphDialog* dialog, GraphPanel* chart, HWND anchor);
    // marketday_usa.csv for 米国指数, else marketday_jpn.csv, in the market-day folder;
    // remembered in `marketDayName` and, when it exists, `marketDayPath`.
    std::string SelectMarketDayFile();

    // Today's bar: the request (not owned; none: nothing is asked), and the reply of
    // the load with that number, applied only while that load is on screen.
    void SetTodayBarRequest(TodayBarRequest* request) { todayRequest = request; }
    void OnTodayReply(int loadNumber, const char* text);
    // The spinner on while a load runs or today's bar is asked for, off otherwise.
    void ShowBusy();
    int GetLoadNumber() const { return loadNumber; }
    int IsTodayPending() const { return todayPending; }

    // Period 0 daily .. 3 yearly.
    GraphPanel* GetGraph(int period) const { return graphs[period].get(); }
    GraphPanel* GetDayGraph() const { return GetGraph(0); }
    GraphPanel* GetMonthGraph() const { return GetGraph(2); }
    GraphPanel* GetYearGraph() const { return GetGraph(3); }
    GraphDialog* GetGraphDialog(int period) const { return dialogs[period].get(); }
    AshiPanel* GetAshiPanel() const { return ashi.get(); }
    IdouPanel* GetIdouPanel() const { return idou.get(); }
    VL_AdContainerPanel* GetAdContainer() const { return side.get(); }
    KeisenChartSet* GetChartSet() const { return chartSet.get(); }
    KeisenLoadThread* GetLoadThread() const { return loadThread.get(); }
    // Replaces the loader of the charts (the price database's by default).
    void SetLoader(std::unique_ptr<KeisenLoader> replacement);
    const std::string& GetMarketDayName() const { return marketDayName; }
    const std::string& GetSidePage() const { return sidePage; }
    int IsShown() const { return shown; }

private:
    // The switcher buttons, charts and detached windows as the shell switches, detaches,
    // docks and closes them (PeriodWindows.h).
    bool ButtonVisible(int period) override;
    void ShowButton(int period, bool show) override;
    bool ButtonSelected(int period) override;
    void SelectButton(int period, bool select) override;
    bool ChartInHome(int period) override;
    bool ChartVisible(int period) override;
    void ShowChart(int period, bool show) override;
    void ReturnChartHome(int period) override;
    void DetachChart(int period) override;
    bool WindowVisible(int period) override;
    void HideWindow(int period) override;
    void RedrawChart(int period) override;
    void Relayout(bool full) override;
    int PeriodOfWindow(HWND window) override;
    HWND WindowOf(int period) override;
    int PeriodOfTitleBar(HWND titleBar) override;

    std::unique_ptr<KeisenLoadRequest> MakeRequest();
    KeisenLoadThread* LoadThread();
    // The set of a finished load in place of the one on screen.
    void TakeLoad(std::unique_ptr<KeisenChartSet> set);
    void ReadScales();
    void StartTodayBar();
    void SetLoading(int flag);
    void HideShadow();
    void PointSideBrowser();
    HomeLayout Layout() const;
    // Where the title lines of the chart shown in the panel end (0: none shown).
    int ShownTitleRight() const;
    void LayoutStrips();
    void ShowStrips();
    // The view type the panel lays out (ShownSideViewType).
    int ShownSideType() const;
    HWND MainWindow() const;

    ChartApliElement* apli;  // not owned
    std::unique_ptr<VL_AdContainerPanel> side;
    bool sideOpened = false;  // the side-view button opened the panel this session
    std::unique_ptr<GraphPanel> graphs[4];
    std::unique_ptr<GraphDialog> dialogs[4];
    std::unique_ptr<IdouPanel> idou;
    std::unique_ptr<AshiPanel> ashi;
    std::unique_ptr<KeisenLoader> loader;
    std::unique_ptr<KeisenLoadThread> loadThread;
    std::unique_ptr<KeisenChartSet> chartSet;  // the charts' lists
    TodayBarRequest* todayRequest = nullptr;
    int updNum = 0;
    int maxUpdNum = 0;
    int shown = 0;
    int loadNumber = 0;
    int todayPending = 0;  // the load number whose today's bar is being asked for, 0 none
    // The title bar's spinner turns while a load runs or today's bar is asked for: the load
    // thread reports to this panel, which alone starts and stops the spinner.
    bool loadBusy = false;
    bool spinnerOn = false;
    std::string marketDayName;
    std::string marketDayPath;
    std::string sidePage;
};

// Before the current code changes: keeps the scales of the code on screen in the
// in-memory graphdata_tb, then makes `next` the current code.
void SaveGraphData(ChartApliElement* apli, CodeElm* next);
// The shown code's scales (CurrentScale, CurrentSonota) written to graphdata in memory
// under the code they were read for (ScaleCode); nothing before a load was shown.
void SaveShownScales(ChartApliElement* apli);

// The side browser's page for a code: the blog without a code or for an index, else the
// code's information page, with "&theme=dark" in the dark theme.
std::string SideBrowserPath(const CodeElm* code, int darkTheme);
