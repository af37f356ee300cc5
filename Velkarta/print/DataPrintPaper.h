// The page of the chart print: one page of a candlestick chart of the current code in one
// period, on a grid of square 3-pixel cells: grid lines, price labels, volume lines,
// candles, date labels and a two-line title, and nothing else. The same drawing makes the
// preview (into the page's own bitmap, divisor 72) and the printed page (on the printer's
// context, the printer's LOGPIXELSY as divisor, printing flag 1).
#pragma once

#include <windows.h>

#include <string>

#include "ZBitMapPrintPaper.h"

class ChartApliElement;
class KeisenElm;
struct GraphStyle;

// The settings form's choices of the grid and the label colours: the line colour text
// (線配色: ブルー, グレー) and the four grid boxes (特大線, 大線, 中線, 小線).
struct ChartPrintLook {
    std::string lineColour = "ブルー";
    bool extraLines = true;   // every 50 cells; else only the frame
    bool largeLines = true;   // every 10 cells
    bool middleLines = true;  // every 5 cells
    bool smallLines = true;   // every cell
};

class DataPrintPaper : public ZBitMapPrintPaper {
public:
    explicit DataPrintPaper(ChartApliElement* apli);
    ~DataPrintPaper() override;

    void Show(HWND parent, int id) override;
    // The page's background, the paper outline, then the chart page at the current page.
    void Draw() override;
    using ZBitMapPrintPaper::Draw;
    // The chart page lays out no framework controls: its layout lists stay empty.
    void PrepareCtrlSizeing() override;
    // A printed page: the chart page with the printing flag.
    void PrintPage(HDC hdc, RECT rect, int page, int lastPage, int dpi) override;

    // The whole page in this order: grid, price labels, volume, candles, date labels,
    // title, margin mask. `printing` 1 moves wicks, volume lines and body left edges one
    // pixel right; font heights are points × LOGPIXELSY of `dc` ÷ `divisor`.
    virtual void DrawGraph(HDC dc, RECT page, int printing, int pageNo, int divisor);
    virtual void DrawGraphSen(HDC dc, RECT page, int printing, int pageNo, int divisor);
    // Also sets the top label price.
    virtual void DrawKakakuMemori(HDC dc, RECT page, int printing, int pageNo, int divisor);
    virtual void DrawDekidaka(HDC dc, RECT page, int printing, int pageNo, int divisor);
    virtual void DrawRousoku(HDC dc, RECT page, int printing, int pageNo, int divisor);
    virtual void DrawHidukeMemori(HDC dc, RECT page, int printing, int pageNo, int divisor);
    virtual void DrawGraphTitle(HDC dc, RECT page, int printing, int pageNo, int divisor);
    // Whitens everything outside the plot rectangle and its frame, but the page's
    // outermost left and right pixel columns.
    virtual void DrawYohakuBuck(HDC dc, RECT page, int printing, int pageNo, int divisor);
    // The chart whose bars are printed (null allowed).
    virtual void SetGraphData(GraphStyle* source);

    GraphStyle* GetGraphData() const { return source; }
    ChartApliElement* GetChartApli() const { return apli; }
    int GetCellSize() const { return cell; }
    RECT GetPlotRect() const { return plot; }
    void SetPlotRect(const RECT& r) { plot = r; }
    int GetColumns() const { return columns; }
    int GetRows() const { return rows; }
    void SetGrid(int columnCount, int rowCount);
    int GetKijyunchi() const { return kijyunchi; }
    void SetKijyunchi(int step) { kijyunchi = step; }
    int GetSaiteichi() const { return saiteichi; }
    void SetSaiteichi(int price) { saiteichi = price; }
    const char* GetStartDate() const { return startDate; }
    const char* GetEndDate() const { return endDate; }
    void SetDates(const char* start, const char* end);
    int GetTopLabelPrice() const { return topLabelPrice; }
    // 2 for 罫線幅 大, 1 for 小.
    int GetCellsPerBar() const { return cellsPerBar; }
    void SetCellsPerBar(int n) { cellsPerBar = n; }
    const ChartPrintLook& GetLook() const { return look; }
    void SetLook(const ChartPrintLook& l) { look = l; }

    // The first bar of page `pageNo`; null without a source or when no bar carries the
    // start date.
    KeisenElm* FirstBarOf(int pageNo) const;

    DataPrintPaper(const DataPrintPaper&) = delete;
    DataPrintPaper& operator=(const DataPrintPaper&) = delete;

private:
    // Whether the steps that need bars and a code can draw.
    bool HasChart() const;
    bool Blue() const { return look.lineColour == "ブルー"; }
    HFONT MakeFont(HDC dc, int points, int divisor, int weight) const;

    ChartApliElement* apli;
    int cell = 3;
    RECT plot{25, 35, 775, 1085};
    int columns = 250;
    int rows = 350;
    int kijyunchi = 1000;
    int saiteichi = 0;
    char startDate[64] = "";
    char endDate[64] = "";
    int topLabelPrice = 0;
    int cellsPerBar = 2;
    GraphStyle* source = nullptr;
    ChartPrintLook look;
};
