/*
 * Draws one page of a chart with the same seven steps for the page's bitmap and for the printer's
 * DC. The setters store the source, grid and dates; Draw or PrintPage then runs DrawGraph. The
 * steps share plot and cell for placement and saiteichi and kijyunchi for prices, which must be
 * ready beforehand. Their order matters: the price labels leave the topLabelPrice that the candles
 * are scaled by, and the white margins go on last, over whatever spilled out of the plot.
 */
#include "print/DataPrintPaper.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Fontable.h"
#include "ZCanpusPanelX.h"
#include "ZGdiScopes.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelElementList.h"
#include "ZPointListX.h"
#include "ZSjisText.h"
#include "model/ChartApliElement.h"
#include "model/CodeList.h"
#include "model/GraphStyle.h"
#include "model/KeisenElm.h"
#include "model/PrintRules.h"

namespace {

// The price and date labels of the blue grid: a blue dark enough to read on the pale blue
// lines and white paper (the grid's own light blue, 0xFFC489, reads at a contrast of less
// than 2 to 1).
constexpr COLORREF kBlueLabel = RGB(0x10, 0x4A, 0x8C);

// Grid pens by line colour: every cell, every 5, every 10, every 50 and the frame.
struct GridPens {
    // COLORREF is 0x00BBGGRR, so 0xFFF7EF has its full value in blue and is a pale blue.
    COLORREF small, middle, large, extra;
};
GridPens GridPensOf(const std::string& choice)
{
    if (choice == "ブルー") return {0xFFF7EF, 0xFFF2E5, 0xFFEFE0, 0xFFE5CC};
    if (choice == "グレー") return {0xEFEFEF, 0xE5E5E5, 0xE0E0E0, 0xCCCCCC};
    return {0, 0, 0, 0};
}

void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// Straight segments drawn with one call: a printer driver makes one path of them rather
// than one per line, which keeps a page small and quick to print.
class Segments {
public:
    void Add(int x1, int y1, int x2, int y2)
    {
        points.push_back(POINT{x1, y1});
        points.push_back(POINT{x2, y2});
    }
    void Draw(HDC dc)
    {
        if (points.empty()) return;
        // Each polyline has two points, so 82 points make 41 separate segments that do not join
        // up.
        std::vector<DWORD> twos(points.size() / 2, 2);
        PolyPolyline(dc, points.data(), twos.data(), static_cast<DWORD>(twos.size()));
        points.clear();
    }

private:
    std::vector<POINT> points;
};

// Lines across the plot every `cells` cells, vertical then horizontal.
void GridLines(HDC dc, const RECT& plot, int cell, int cells)
{
    const int step = cell * cells;
    // A step of 0 would never reach the far edge and would loop forever. The far edge gets a line
    // only when it falls on a step: 120 units with cell 10 and cells 5 give lines at 0, 50 and
    // 100.
    if (step < 1) return;
    Segments lines;
    for (int x = plot.left; x <= plot.right; x += step) lines.Add(x, plot.top, x, plot.bottom);
    for (int y = plot.top; y <= plot.bottom; y += step) lines.Add(plot.left, y, plot.right, y);
    lines.Draw(dc);
}

// Text drawn transparently in `colour` at `box` with `flags`, then the DC as it was.
void Text(HDC dc, const char* text, RECT box, COLORREF colour, UINT flags)
{
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, colour);
    DrawTextA(dc, text, -1, &box, flags | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}

}  // namespace

DataPrintPaper::DataPrintPaper(ChartApliElement* apli)
    : ZBitMapPrintPaper(const_cast<char*>(""), 0, 0, 0, 0, apli), apli(apli)
{
}

DataPrintPaper::~DataPrintPaper() = default;

void DataPrintPaper::Show(HWND parent, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    SetHWND(CreateZControlWindow("DataPrintPaper", "", WS_CHILD | WS_VISIBLE, GetLeft(), GetTop(),
                                 GetWidth(), GetHeight(), parent, id, inst, nullptr,
                                 CS_VREDRAW | CS_HREDRAW));
}

void DataPrintPaper::Draw()
{
    HDC dc = GetMemHDC();
    if (!dc) return;
    const RECT whole{0, 0, GetYousiWidth(), GetYousiHeight()};
    gdi::Brush back = gdi::SolidBrush(GetBackGroundC()->GetDefCr());
    FillRect(dc, &whole, back.get());
    DrawPaperSen(dc, whole);
    // A divisor of 72 turns points into the bitmap's own resolution (see MakeFont), and flag 0
    // leaves the candles unshifted.
    DrawGraph(dc, whole, 0, GetPageNo(), 72);
}

void DataPrintPaper::PrepareCtrlSizeing()
{
    GetPageList()->Release();
    GetFactoryCanvas()->GetPanelElmList()->Release();
    GetPageEndList()->Release();
}

void DataPrintPaper::PrintPage(HDC hdc, RECT rect, int page, int, int dpi)
{
    DrawGraph(hdc, rect, 1, page, dpi);
}

void DataPrintPaper::SetGraphData(GraphStyle* s) { source = s; }

void DataPrintPaper::SetGrid(int columnCount, int rowCount)
{
    // Only the counts are stored; plot and cell are not worked out again here.
    columns = columnCount;
    rows = rowCount;
}

void DataPrintPaper::SetDates(const char* start, const char* end)
{
    // Null becomes an empty text, and a date longer than the buffer is cut with its terminator
    // kept.
    std::snprintf(startDate, sizeof startDate, "%s", start ? start : "");
    std::snprintf(endDate, sizeof endDate, "%s", end ? end : "");
}

bool DataPrintPaper::HasChart() const
{
    // The price labels, volume, candles, dates and title are drawn only when this holds; the grid
    // is drawn regardless.
    return source && source->keisen_list && apli && apli->GetCurrentCode();
}

KeisenElm* DataPrintPaper::FirstBarOf(int pageNo) const
{
    if (!source || !source->keisen_list) return nullptr;
    // Volume, candles and dates all start from this bar, which keeps them in the same slots.
    return chartprint::FirstBarOfPage(*source->keisen_list, startDate, pageNo, columns, cellsPerBar);
}

HFONT DataPrintPaper::MakeFont(HDC dc, int points, int divisor, int weight) const
{
    const Fontable* f = GetFontable();
    // A negative height asks for character height without internal leading. 9 points at 96 dpi
    // with divisor 72 give -12; with a divisor equal to the DC's LOGPIXELSY they give -9 logical
    // units. A divisor of 0 or less skips the division. The caller owns the font.
    const int height = divisor > 0 ? MulDiv(points, -GetDeviceCaps(dc, LOGPIXELSY), divisor) : -points;
    return CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, f->GetFontMenu());
}

void DataPrintPaper::DrawGraph(HDC dc, RECT page, int printing, int pageNo, int divisor)
{
    DrawGraphSen(dc, page, printing, pageNo, divisor);
    DrawKakakuMemori(dc, page, printing, pageNo, divisor);
    DrawDekidaka(dc, page, printing, pageNo, divisor);
    DrawRousoku(dc, page, printing, pageNo, divisor);
    DrawHidukeMemori(dc, page, printing, pageNo, divisor);
    DrawGraphTitle(dc, page, printing, pageNo, divisor);
    DrawYohakuBuck(dc, page, printing, pageNo, divisor);
}

void DataPrintPaper::DrawGraphSen(HDC dc, RECT, int, int, int)
{
    const GridPens pens = GridPensOf(look.lineColour);
    // Finer lines are drawn before coarser ones, so where two fall together the coarser colour
    // shows.
    if (look.smallLines) {
        gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(pens.small));
        Segments lines;
        // Runs to columns inclusive: 40 columns need 41 lines.
        for (int i = 0; i <= columns; ++i)
            lines.Add(plot.left + i * cell, plot.top, plot.left + i * cell, plot.bottom);
        for (int i = 0; i <= rows; ++i)
            lines.Add(plot.left, plot.top + i * cell, plot.right, plot.top + i * cell);
        lines.Draw(dc);
    }
    if (look.middleLines) {
        gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(pens.middle));
        GridLines(dc, plot, cell, 5);
    }
    if (look.largeLines) {
        gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(pens.large));
        GridLines(dc, plot, cell, 10);
    }
    gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(pens.extra));
    if (look.extraLines) {
        GridLines(dc, plot, cell, 50);
    } else {
        // The first corner is repeated as the fifth point, because Polyline does not close a
        // figure.
        const POINT frame[] = {{plot.left, plot.top},
                               {plot.left, plot.bottom},
                               {plot.right, plot.bottom},
                               {plot.right, plot.top},
                               {plot.left, plot.top}};
        Polyline(dc, frame, 5);
    }
}

void DataPrintPaper::DrawKakakuMemori(HDC dc, RECT, int, int, int divisor)
{
    if (!HasChart()) return;
    gdi::SelectNew<HFONT> font(dc, gdi::Font(MakeFont(dc, 9, divisor, 500)));
    const COLORREF colour = Blue() ? kBlueLabel : 0x808080;
    const int rise = chartprint::kCellsPerPriceLabel * cell;
    int value = saiteichi;
    // With saiteichi 500, kijyunchi 50, a rise of 100 and a plot from 800 up to 100, labels run
    // from 500 at 800 to 850 at 100. topLabelPrice keeps the last one, so it is the price at
    // plot.top when the height is a whole number of rises.
    for (int boxTop = plot.bottom; boxTop >= plot.top; boxTop -= rise, value += kijyunchi) {
        topLabelPrice = value;
        char text[32];
        std::snprintf(text, sizeof text, "%d", value);
        Text(dc, text, RECT{plot.left, boxTop, plot.left + 100, boxTop + 20}, colour, DT_VCENTER);
    }
}

void DataPrintPaper::DrawDekidaka(HDC dc, RECT, int printing, int pageNo, int)
{
    if (!HasChart()) return;
    const long long most = source->keisen_list->GetMaxVolume();
    const long long per = most / 150;
    // A highest volume under 150 makes per 0, which cannot be divided by. Otherwise per is the
    // volume for one unit of height: a highest of 3,000,000 gives 20,000, and a bar of 1,000,000
    // stands 50 units tall. The highest comes from the list, not the page, so pages share one
    // scale.
    if (per == 0) return;
    gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(0xF0F0F0));
    gdi::SelectNew<HBRUSH> brush(dc, gdi::SolidBrush(0xF4F4F4));
    const int w = cellsPerBar * cell, h = w / 2;
    Segments lines;
    int c = plot.left;
    for (KeisenElm* bar = FirstBarOf(pageNo); bar && c < plot.right;
         bar = chartprint::Newer(bar), c += w) {
        if (chartprint::AfterEnd(bar, endDate)) break;  // the range ends for volume too
        // The same centre as the candle's wick in DrawRousoku, so the two line up.
        const int x = c + h + printing;
        lines.Add(x, plot.bottom - static_cast<int>(bar->GetVolume() / per), x, plot.bottom);
    }
    lines.Draw(dc);
}

void DataPrintPaper::DrawRousoku(HDC dc, RECT, int printing, int pageNo, int)
{
    if (!HasChart()) return;
    // A plot of no height or a flat price range has no price scale to place candles on.
    if (plot.bottom <= plot.top || topLabelPrice <= saiteichi) return;
    // This is the price per unit of height. With prices 500 to 850 over 700 units it is 0.5, so a
    // price of 600 lies 200 units above plot.bottom. Prices lose their fraction before scaling.
    const double s = static_cast<double>(topLabelPrice - saiteichi) / (plot.bottom - plot.top);
    gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(0x202020));
    gdi::Brush rising = gdi::SolidBrush(0xFFFFFF);
    gdi::Brush falling = gdi::SolidBrush(0x181818);
    gdi::SelectScope keep(dc, rising.get());
    const int w = cellsPerBar * cell, h = w / 2;
    auto y = [&](double price) {
        return plot.bottom - static_cast<int>((static_cast<int>(price) - saiteichi) / s);
    };
    int x = plot.left;
    for (KeisenElm* bar = FirstBarOf(pageNo); bar; bar = chartprint::Newer(bar)) {
        if (chartprint::AfterEnd(bar, endDate)) break;
        const double open = bar->GetOpen().value_or(0);
        // A bar with no open, or an open that truncates to 0, draws nothing but still takes its
        // slot, so later candles stay over their volume and dates.
        if (static_cast<int>(open) != 0) {
            const int openY = y(open), closeY = y(bar->GetClose().value_or(0));
            // The wick comes first; the filled body then covers its middle part.
            Line(dc, x + h + printing, y(bar->GetHigh().value_or(0)), x + h + printing,
                 y(bar->GetLow().value_or(0)));
            // Rectangle draws nothing at zero height, so an open and close on the same unit become
            // a flat line.
            if (openY == closeY) {
                Line(dc, x, openY, x + w, openY);
            } else {
                const bool up = static_cast<int>(open) <= static_cast<int>(bar->GetClose().value_or(0));
                SelectObject(dc, up ? rising.get() : falling.get());
                Rectangle(dc, x + printing, openY, x + w, closeY);
            }
        }
        x += w;
        if (x >= plot.right) break;
    }
}

void DataPrintPaper::DrawHidukeMemori(HDC dc, RECT, int, int pageNo, int divisor)
{
    if (!HasChart()) return;
    const std::vector<chartprint::DateMark> marks =
        chartprint::DateMarks(FirstBarOf(pageNo), endDate, source->period_letter, source->date_list,
                              plot.left, plot.right, plot.bottom, cellsPerBar * cell);
    if (marks.empty()) return;
    gdi::Font large(MakeFont(dc, 9, divisor, 500));
    gdi::Font small(MakeFont(dc, 6, divisor, 500));
    gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(Blue() ? 0xFFBF7F : 0x7F7F7F));
    gdi::SelectScope keep(dc, large.get());
    const COLORREF colour = Blue() ? kBlueLabel : 0x808080;
    for (const chartprint::DateMark& m : marks) {
        // The tick rises from the plot's bottom edge into it; 0 means no tick.
        if (m.tick) Line(dc, m.x, plot.bottom, m.x, plot.bottom - m.tick);
        SelectObject(dc, m.small ? small.get() : large.get());
        Text(dc, m.text.c_str(), m.box, colour, m.bottomAligned ? DT_BOTTOM : DT_VCENTER);
    }
}

void DataPrintPaper::DrawGraphTitle(HDC dc, RECT, int, int, int divisor)
{
    if (!HasChart()) return;
    const CodeElm* code = apli->GetCurrentCode();
    std::string second = std::string(code->GetCode()) + " " + code->GetMarket() + " " +
                         code->GetSector() + " " + chartprint::PeriodWord(source->period_letter);
    gdi::Font bold(MakeFont(dc, source->title_size, divisor, 700));
    gdi::Font plain(MakeFont(dc, source->subtitle_size, divisor, 500));
    // The heights are measured on the page's own bitmap, also when printing.
    HDC measure = GetMemHDC() ? GetMemHDC() : dc;
    const int oldMode = SetBkMode(dc, GetFontable()->GetMojiBKMode());
    const COLORREF oldColour = SetTextColor(dc, 0x616161);
    int top = plot.top + 20;
    const std::pair<const char*, HFONT> lines[] = {{code->GetName(), bold.get()},
                                                   {second.c_str(), plain.get()}};
    for (const auto& [text, font] : lines) {
        RECT box{plot.left + 20, top, plot.right, top};
        {
            gdi::SelectScope measured(measure, font);
            DrawTextA(measure, text, -1, &box, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        }
        // DT_CALCRECT set the right side to the text's own width; the plot's edge is put back so
        // that a line too long for it is cut with an ellipsis there. The measured bottom is kept
        // and starts the next line.
        box.right = plot.right;
        gdi::SelectScope drawn(dc, font);
        DrawTextA(dc, text, -1, &box, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        top = box.bottom;
    }
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}

void DataPrintPaper::DrawYohakuBuck(HDC dc, RECT r, int, int, int)
{
    if (!source) return;
    gdi::Brush white = gdi::SolidBrush(0xFFFFFF);
    gdi::SelectScope keep(dc, white.get());
    // The strips stop short of the page's edge and the plot's frame: with r.left 0 and plot.left
    // 60, the left one covers 1 to 58.
    PatBlt(dc, r.left + 1, r.top, plot.left - r.left - 2, r.bottom - r.top, PATCOPY);
    PatBlt(dc, r.left + 1, plot.bottom + 1, r.right - r.left - 2, r.bottom - plot.bottom - 1, PATCOPY);
    PatBlt(dc, plot.right + 1, r.top, r.right - plot.right - 2, r.bottom - r.top, PATCOPY);
    PatBlt(dc, r.left + 1, r.top, r.right - r.left - 2, plot.top - r.top - 1, PATCOPY);
}
