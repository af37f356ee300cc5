// One period chart of the home screen: the plot area, two scroll bars (the bar at the
// left edge, the price at the bottom), two zoom sliders (bar width, graduation) and the
// price-step combo, around the chart's style record. It turns scroll, zoom and step
// changes into the record's scale and asks the plot area to repaint: quickly (without
// volume and drawn objects) while a thumb or knob is dragged or the pointer handler runs,
// fully otherwise.
//
// The bars, analysis lines and calculations it draws belong to the chart set on screen
// (the home panel's); SetChart points the style record at them. Its own is the weekly
// date list of the date axis.
#pragma once

#include <windows.h>

#include <memory>

#include "ZPanelX.h"
#include "model/GraphStyle.h"

class ChartApliElement;
class DateList;
class GraphPlotAreaPanel;
class KeisenElm;
class ZComboBoxX;
class ZHorizonRSControl;
class ZHorizonScroll2;
class ZVerticalRSControl;
class ZVerticalScroll2;
struct KeisenChart;

// Child ids of a chart panel.
constexpr int kPlotAreaId = 1;
constexpr int kHScrollId = 32784;
constexpr int kVScrollId = 32783;
constexpr int kVSliderId = 32885;
constexpr int kHSliderId = 32878;
constexpr int kStepComboId = 1;

class GraphPanel : public ZPanelX {
public:
    // `period` is 0 daily, 1 weekly, 2 monthly, 3 yearly.
    GraphPanel(char* caption, ChartApliElement* apli, int period);
    ~GraphPanel() override;

    // A visible child of class "GraphPanel".
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;

    GraphStyle* GetGraphStyle() { return &style; }
    GraphPlotAreaPanel* GetPlotArea() const { return plot.get(); }
    ZHorizonScroll2* GetHScroll() const { return hscroll.get(); }
    ZVerticalScroll2* GetVScroll() const { return vscroll.get(); }
    ZHorizonRSControl* GetHSlider() const { return hslider.get(); }
    ZVerticalRSControl* GetVSlider() const { return vslider.get(); }
    ZComboBoxX* GetStepCombo() const { return combo.get(); }
    int GetPeriod() const { return period; }
    // The main panel that the shell makes this chart's listener of (not owned).
    void SetMainPanel(ZControl* panel) { mainPanel = panel; }
    ZControl* GetMainPanel() const { return mainPanel; }

    // Points the style record at the chart's bars, lines and calculations.
    void SetChart(KeisenChart* chart);
    // The price step and the combo's items for the bars now on the chart.
    void InitNehabaCombo();
    // Both scroll ranges, today's bar 30 slots left of the right edge, the newest close
    // in the middle, both sliders, and a full repaint.
    void InitScrollPosition();
    void MoveVScrollToBar(KeisenElm* bar);
    void MoveHScrollToBar(KeisenElm* bar, bool notify);

private:
    int PlotWidth() const;
    int PlotHeight() const;
    int VerticalMax() const;
    int HorizontalMax() const;
    void SetHorizontalMax();
    int FirstBarAt(int position);
    bool KeepHorizontalPlace(int plotWidth);
    void Repaint(bool quick);
    void OnHorizontalPosition(int position);
    void OnVerticalPosition(int position);
    void OnBarWidthSlider();
    void OnGraduationSlider();
    void OnStepChosen();
    void RedrawBar(ZControl* bar);
    int& RememberedStep();

    ChartApliElement* apli;  // not owned
    int period;
    ZControl* mainPanel = nullptr;
    std::unique_ptr<ZVerticalRSControl> vslider;
    std::unique_ptr<ZHorizonRSControl> hslider;
    GraphStyle style;
    std::unique_ptr<GraphPlotAreaPanel> plot;
    std::unique_ptr<ZHorizonScroll2> hscroll;
    std::unique_ptr<ZVerticalScroll2> vscroll;
    std::unique_ptr<ZComboBoxX> combo;
    std::unique_ptr<DateList> dates;
    int shownWidth = 0;  // the plot's last width above 0, which the scroll position stands for
};
