// The chart print's settings: the form beside the preview (DataPropertyPanel: the code,
// the period chart and months printed, the price step, the grid, the lowest price and the
// bar width), the grey backdrop with the chart page (DataPrintBuck), and the print panel
// (DataPrintPanel) that turns the form's and the header's choices into the page's
// drawing parameters and page count.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ZPrintDialog.h"
#include "ZPrintPanel.h"
#include "ZBitMapPrintPaper.h"
#include "print/DataPrintPaper.h"

class ChartApliElement;
class ZPanelCheckBoxElement;
class ZPanelComboBoxElement;
class ZPanelLabelElement;
struct GraphStyle;

class DataPropertyPanel : public ZPrintPropertyPanel {
public:
    explicit DataPropertyPanel(ChartApliElement* apli);

    void Show(HWND parent, int id) override;
    // The framework's creation, then the form's own elements on the canvas.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The form's rows; the framework's page-text elements stay at zero size.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Headings, labels, choices and boxes in the application's theme.
    void UpdateThemaColor() override;

    // The grid boxes and the line colour as the page draws them.
    ChartPrintLook GetLook() const;
    // The canvas drawn again and shown.
    void Redraw() { Repaint(); }

    ZPanelLabelElement* GetMeigaraText() const { return meigara; }
    ZPanelComboBoxElement* GetGraphCombo() const { return graph; }
    ZPanelComboBoxElement* GetFromYearCombo() const { return fromYear; }
    ZPanelComboBoxElement* GetFromMonthCombo() const { return fromMonth; }
    ZPanelComboBoxElement* GetToYearCombo() const { return toYear; }
    ZPanelComboBoxElement* GetToMonthCombo() const { return toMonth; }
    ZPanelComboBoxElement* GetKijyunchiCombo() const { return kijyunchi; }
    ZPanelComboBoxElement* GetSenHaisyokuCombo() const { return senHaisyoku; }
    ZPanelCheckBoxElement* GetTokudaiSenCh() const { return tokudai; }
    ZPanelCheckBoxElement* GetDaiSenCh() const { return dai; }
    ZPanelCheckBoxElement* GetChuSenCh() const { return chu; }
    ZPanelCheckBoxElement* GetSyoSenCh() const { return syo; }
    ZPanelComboBoxElement* GetSaiteichiCombo() const { return saiteichi; }
    ZPanelComboBoxElement* GetKeisenHabaCombo() const { return keisenHaba; }

private:
    ZPanelComboBoxElement* Choice(const char* shown, const std::vector<std::string>& items, int popWidth);
    ZPanelLabelElement* Label(const char* text, bool heading, UINT align);
    ZPanelCheckBoxElement* Box(const char* title);

    ChartApliElement* apli;
    // All belong to the canvas's element list.
    ZPanelLabelElement* headings[2] = {};
    ZPanelLabelElement* items[7] = {};  // 銘柄：, グラフ：, 期間：, 基準値：, 線配色：, 最低値：, 罫線幅：
    ZPanelLabelElement* meigara = nullptr;
    ZPanelComboBoxElement* graph = nullptr;
    ZPanelComboBoxElement* fromYear = nullptr;
    ZPanelLabelElement* fromNen = nullptr;
    ZPanelComboBoxElement* fromMonth = nullptr;
    ZPanelLabelElement* fromKara = nullptr;
    ZPanelComboBoxElement* toYear = nullptr;
    ZPanelLabelElement* toNen = nullptr;
    ZPanelComboBoxElement* toMonth = nullptr;
    ZPanelLabelElement* toMade = nullptr;
    ZPanelComboBoxElement* kijyunchi = nullptr;
    ZPanelComboBoxElement* senHaisyoku = nullptr;
    ZPanelCheckBoxElement* tokudai = nullptr;
    ZPanelCheckBoxElement* dai = nullptr;
    ZPanelCheckBoxElement* chu = nullptr;
    ZPanelCheckBoxElement* syo = nullptr;
    ZPanelComboBoxElement* saiteichi = nullptr;
    ZPanelComboBoxElement* keisenHaba = nullptr;
};

// The backdrop: makes the chart page and holds it.
class DataPrintBuck : public ZPrintBuck {
public:
    explicit DataPrintBuck(ChartApliElement* apli);
    void Show(HWND parent, int id) override;
    // The theme's background for panels.
    void UpdateThemaColor() override;
    DataPrintPaper* GetDataPaper() const { return page; }

private:
    ChartApliElement* apli;
    DataPrintPaper* page;  // the backdrop's paper
};

class DataPrintPanel : public ZPrintPanel {
public:
    // The four chart sources: daily, weekly, monthly, yearly (null allowed).
    DataPrintPanel(ChartApliElement* apli, GraphStyle* daily, GraphStyle* weekly,
                   GraphStyle* monthly, GraphStyle* yearly);

    void Show(HWND parent, int id) override;
    // The page centred at its zoom 20 pixels from the top (20 from the left at least),
    // the backdrop around it.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The reactions to the form's and the header's changes and the page buttons; other
    // commands go to the parent.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Its background, the scroll area and its bars, then the backdrop.
    void UpdateThemaColor() override;
    // Each opening: zoom, paper, range, source, step, lowest price, pages, page 1, the
    // code's name; laid out and drawn.
    void InitPanel() override;
    // The framework's paper size, then the grid for the paper and orientation, centred.
    void PrepareMuki() override;
    void PrepareYousi() override;
    // The page count of the range into the header; the page field kept within it.
    void PrepareLastPage() override;

    // The page's start and end dates from the form's months.
    virtual void PrepareKikan();
    // The chosen period's chart to the page.
    virtual void PrepareGraphData();
    // The 基準値 choices and the page's price step from the chart's step.
    virtual void PrepareKijyunchi();
    virtual void AddKijyunchiElm(const std::vector<int>& steps, const char* step);
    // The lowest price and the 最低値 choices.
    virtual void PrepareSaiteichi();

    void SetForm(DataPropertyPanel* f) { form = f; }
    DataPropertyPanel* GetForm() const { return form; }
    DataPrintPaper* GetDataPaper() const { return dataBuck->GetDataPaper(); }
    // The source of the form's グラフ choice; null when none.
    GraphStyle* ChosenSource() const;

private:
    // The grid of the header's paper and orientation, centred on the paper.
    void PlaceGrid();
    void SetPageField(int n);
    // The page of the page field drawn with the form's look.
    void ShowPage();
    void Redraw();
    void LayOut();
    // Page field "1" and page 1, the page count, the header and the form laid out, drawn.
    void CommonEnd();
    void RedrawHeader();

    ChartApliElement* apli;
    DataPropertyPanel* form = nullptr;  // the dialog's
    DataPrintBuck* dataBuck;            // owned as the base's backdrop
    GraphStyle* sources[4];
};
