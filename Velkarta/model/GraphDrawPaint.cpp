// The painting of the six drawn-object kinds. Every Paint recomputes the bounds, makes
// its pen and font in scopes that give the DC back its old objects and background mode,
// and paints nothing (keeping the old bounds) when its anchor bar is not on the chart.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GraphDraw.h"
#include "GraphStyle.h"
#include "KeisenElm.h"
#include "PlotPaint.h"
#include "ScaleRules.h"
#include "ZGdiScopes.h"

namespace {

// Styles 2 and 3 give dotted and dashed lines; other values give a solid one. The patterns
// alternate drawn and blank lengths, so kDashed draws 6, skips 3, then draws 3 and skips 3 twice.
// PS_SOLID needs a null pattern with 0 entries, and a width below 1 is raised to 1.
gdi::Pen MakePen(const GraphDrawElement& e)
{
    static const DWORD kDotted[] = {2, 2};
    static const DWORD kDashed[] = {6, 3, 3, 3, 3, 3};
    LOGBRUSH brush{BS_SOLID, e.pen_cr, 0};
    DWORD style = PS_GEOMETRIC | PS_ENDCAP_FLAT;
    const DWORD* pattern = nullptr;
    DWORD entries = 0;
    if (e.penStyle == 2) {
        pattern = kDotted;
        entries = 2;
    } else if (e.penStyle == 3) {
        pattern = kDashed;
        entries = 6;
    }
    style |= pattern ? PS_USERSTYLE : PS_SOLID;
    return gdi::Pen(ExtCreatePen(style, std::max(1, e.penWidth), &brush, entries, pattern));
}

gdi::Font MakeFont(HDC dc, const GraphDrawElement& e)
{
    // Points become pixels at the device's resolution: 9 points at 96 dpi give -12. The minus sign
    // asks for character height rather than cell height.
    const int h = -MulDiv(e.font_size, GetDeviceCaps(dc, LOGPIXELSY), 72);
    return gdi::Font(CreateFontA(h, 0, 0, 0, e.fontweight, 0, 0, 0, SHIFTJIS_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH, e.fontmenu));
}

// The text state of one Paint: the object's font selected, transparent background in the
// object's text colour; all of it given back at scope end.
class TextScope {
public:
    TextScope(HDC dc, const GraphDrawElement& e)
        : saved_(dc), font_(dc, MakeFont(dc, e))
    {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, e.font_cr);
    }

private:
    // Declared before font_, so the DC is saved before the font is selected and restored after the
    // font scope has ended.
    gdi::SavedDC saved_;
    gdi::SelectNew<HFONT> font_;
};

void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// A drawn object's text, written over candles and lines, on a patch of the chart's ground
// in the font and colour the object selected.
void GroundedText(const GraphPaintContext& pc, const char* text, const RECT& box, UINT flags)
{
    // Font and text colour are read back from the DC, so a TextScope must be alive at the call.
    // Without a style, the DC's own background colour serves as the ground.
    const COLORREF ground = pc.style ? pc.style->grbuckcr : GetBkColor(pc.dc);
    PlotTextOnGround(pc.dc, text, box, flags, static_cast<HFONT>(GetCurrentObject(pc.dc, OBJ_FONT)),
                     GetTextColor(pc.dc), ground);
}

// Measures with the font selected in the DC, so it must run inside the TextScope. The result
// starts at 0, 0, and its right and bottom are the text's width and height.
RECT Measure(HDC dc, const char* text, UINT flags)
{
    RECT r{0, 0, 0, 0};
    DrawTextA(dc, text, -1, &r, flags | DT_CALCRECT);
    return r;
}

// The result is relative to the plot; callers add pc.plot.left.
int SlotX(const char* date, const GraphPaintContext& pc)
{
    KeisenList* list = pc.style ? pc.style->keisen_list : nullptr;
    return GetDateXPos(date, pc.x_haba_p, pc.first_bar, list);
}

int PriceY(const GraphPaintContext& pc, double price)
{
    return GraphPriceY(pc.plot.bottom, price, pc.bottom_yen, pc.pixel_to_yen);
}

// The anchor price as the kinds with one point take it: truncated high or low.
int AnchorPrice(const KeisenElm* bar, int takane)
{
    // The truncation matches that of the click offsets in GraphDrawLayer; without it a painted
    // object could sit off the place where it was dropped.
    return static_cast<int>(BarPrice(bar, takane ? kPriceHigh : kPriceLow));
}

}  // namespace

// Called at the end of each kind's Paint, because it frames the bounds just recorded and lies over
// the drawing. Without a style the frame is black.
void GraphDrawElement::PaintSelection(const GraphPaintContext& pc)
{
    if (!select_bl) return;
    const COLORREF colour = pc.style ? pc.style->select_cr : 0;
    gdi::SelectNew<HPEN> pen(pc.dc, gdi::SolidPen(colour));
    const POINT frame[] = {{left, top}, {left + width, top}, {left + width, top + height},
                           {left, top + height}, {left, top}};
    Polyline(pc.dc, frame, 5);
}

void TakayasuElm::Paint(const GraphPaintContext& pc)
{
    // The search runs towards newer bars alone, so a label whose bar lies left of the view is not
    // painted.
    KeisenElm* bar = FindAnchorBar(pc.first_visible, date, false);
    if (!bar) return;
    TextScope text(pc.dc, *this);
    const int price = AnchorPrice(bar, takane_kijyun);
    std::string label = takane_kijyun ? bar->GetHighText() : bar->GetLowText();
    label += "\r\n";
    label += bar->GetDate();
    const RECT size = Measure(pc.dc, label.c_str(), DT_EDITCONTROL | DT_CENTER);
    width = size.right - size.left;
    height = size.bottom - size.top;
    left = pc.plot.left + SlotX(date, pc) - width / 2;
    // A high label ends 2 pixels above its price and a low label begins 2 below: for a price at y
    // 100 and a height of 24, the top is 74 or 102. This kind uses no stored offsets, so it stays
    // with its bar.
    top = takane_kijyun ? PriceY(pc, price) - height - 2 : PriceY(pc, price) + 2;
    RECT box{left, top, left + width, top + height};
    GroundedText(pc, label.c_str(), box, DT_EDITCONTROL | DT_WORDBREAK | DT_CENTER);
    PaintSelection(pc);
}

void RangeTimeElm::Paint(const GraphPaintContext& pc)
{
    // Searched both ways, so that a ruler which begins left of the view still shows its visible
    // part.
    KeisenElm* bar = FindAnchorBar(pc.first_visible, date, true);
    if (!bar) return;
    TextScope text(pc.dc, *this);
    // The count is the file's text: kept to what a chart's bars can span.
    const int count = std::clamp(std::atoi(daycount), 0, kDayCountMax);
    // The count includes both ends: 1 ends on the starting bar, 5 ends four bars on. GetPrev steps
    // towards newer bars, the way the ruler grows. If the bars run out first, the old end date
    // stays.
    int n = 1;
    for (KeisenElm* e = bar; e && *e->GetDate(); e = e->GetPrev(), ++n)
        if (n == count) {
            SetEndDate(e->GetDate());
            break;
        }
    anchor_bar = bar;
    const int baseX = pc.plot.left + range_x + SlotX(date, pc);
    left = baseX + pc.x_haba_p / 2;
    // Spans run from slot middle to slot middle: a count of 5 at 8 pixels a bar gives 32.
    const int right = left + pc.x_haba_p * (count - 1);
    top = PriceY(pc, AnchorPrice(bar, takane_kijyun)) + ScaledOffset(range_y, pc);
    const RECT size = Measure(pc.dc, daycount, DT_SINGLELINE);
    height = size.bottom - size.top;
    width = right - left;
    const int bottom = top + height;
    gdi::SelectNew<HPEN> pen(pc.dc, MakePen(*this));
    Line(pc.dc, left, bottom - 4, right, bottom - 4);
    Line(pc.dc, left, bottom - 6, left, bottom - 1);
    Line(pc.dc, right, bottom - 6, right, bottom - 1);
    const int centre = left + (right - left) / 2;
    RECT box{left, top, right, bottom};
    UINT flags = DT_SINGLELINE | DT_CENTER;
    // When the ruler's middle is out of view or near the right edge, the count moves to stay
    // readable: right-aligned 20 pixels inside the right edge, or starting 20 pixels inside the
    // left one.
    if (centre > pc.plot.right - 30) {
        box.right = pc.plot.right - 20;
        flags = DT_SINGLELINE | DT_RIGHT;
    } else if (centre < pc.plot.left) {
        box.left = pc.plot.left + 20;
        flags = DT_SINGLELINE;
    }
    GroundedText(pc, daycount, box, flags);
    PaintSelection(pc);
}

void RangeNedanElm::Paint(const GraphPaintContext& pc)
{
    // This search only decides whether to paint; the two bars whose prices are measured come from
    // the whole list by startdate and owaridate.
    if (!FindAnchorBar(pc.first_visible, date, false)) return;
    KeisenList* list = pc.style ? pc.style->keisen_list : nullptr;
    KeisenElm* startBar = list ? list->FindDate(startdate) : nullptr;
    KeisenElm* endBar = list ? list->FindDate(owaridate) : nullptr;
    if (!startBar || !endBar) return;
    TextScope text(pc.dc, *this);
    const int startX = pc.plot.left + range_x + SlotX(date, pc);
    const int endX = pc.plot.left + range_x + SlotX(owaridate, pc);
    // Where the bar stands: with startX 100 and endX 180, yoko_ichi 1 gives 172, 2 gives 140 and
    // other values give 92.
    int v = startX - 8;
    if (yoko_ichi == 1) v = endX - 8;
    else if (yoko_ichi == 2) v = std::min(startX, endX) + std::abs(endX - startX) / 2;
    const float startPrice = static_cast<float>(BarPrice(startBar, startyonhonne));
    const float endPrice = static_cast<float>(BarPrice(endBar, endyonhonne));
    // Rewritten on each paint, so the text follows the bars' prices whatever it held before; 1200
    // and 1250.5 give "50.50" in either order.
    std::snprintf(nehaba, sizeof nehaba, "%.2f", static_cast<double>(std::abs(startPrice - endPrice)));
    const int offset = ScaledOffset(range_y, pc);
    // The higher price has the smaller y, so upper comes from the maximum and height does not turn
    // negative.
    const int upper = PriceY(pc, std::max(startPrice, endPrice)) + offset;
    const int lower = PriceY(pc, std::min(startPrice, endPrice)) + offset;
    left = v;
    width = 5;
    top = upper;
    height = lower - upper;
    gdi::SelectNew<HPEN> pen(pc.dc, MakePen(*this));
    Line(pc.dc, v + 1, upper, v + 1, lower);
    Line(pc.dc, v - 1, upper, v + 4, upper);
    Line(pc.dc, v - 1, lower, v + 4, lower);
    RECT box{pc.plot.left, upper, v, lower};
    GroundedText(pc, nehaba, box, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    PaintSelection(pc);
}

void LineElm::Paint(const GraphPaintContext& pc)
{
    // Both ends must be found; they are searched both ways because a line may begin or end left of
    // the view.
    KeisenElm* startBar = FindAnchorBar(pc.first_visible, date, true);
    KeisenElm* endBar = FindAnchorBar(pc.first_visible, enddate, true);
    if (!startBar || !endBar) return;
    line_x1 = pc.plot.left + SlotX(date, pc) + range_x;
    const int endSlot = pc.plot.left + range_x + SlotX(enddate, pc);
    // The end is moved off its slot according to direction. From x 100, an end slot of 180 gives
    // 177 and one of 60 gives 70; on the same bar it gives 110, so the line still has length.
    line_x2 = line_x1 < endSlot ? endSlot - 3 : endSlot + 10;
    line_y1 = PriceY(pc, AnchorPrice(startBar, 0)) + ScaledOffset(range_y, pc);
    line_y2 = PriceY(pc, AnchorPrice(endBar, 0)) + ScaledOffset(endrange_y, pc);
    {
        gdi::SelectNew<HPEN> pen(pc.dc, MakePen(*this));
        Line(pc.dc, line_x1, line_y1, line_x2, line_y2);
    }
    // The line_ fields keep the direction, while the bounds are put in order, so width and height
    // stay positive or zero for a line drawn leftwards or upwards.
    left = std::min(line_x1, line_x2);
    width = std::abs(line_x2 - line_x1);
    top = std::min(line_y1, line_y2);
    height = std::abs(line_y2 - line_y1);
    PaintSelection(pc);
}

void TextElm::Paint(const GraphPaintContext& pc)
{
    KeisenElm* bar = FindAnchorBar(pc.first_visible, date, false);
    if (!bar) return;
    TextScope text(pc.dc, *this);
    left = pc.plot.left + SlotX(date, pc) + range_x;
    // range_y is used in plain pixels here, unlike in the ruler and the line, so the text keeps
    // its distance from the price when the scale changes.
    top = PriceY(pc, AnchorPrice(bar, takane_kijyun)) + range_y;
    const RECT size = Measure(pc.dc, str.c_str(), DT_EDITCONTROL);
    width = size.right - size.left;
    height = size.bottom - size.top;
    RECT box{left, top, left + width, top + height};
    GroundedText(pc, str.c_str(), box, DT_EDITCONTROL | DT_WORDBREAK);
    PaintSelection(pc);
}

void MemoElm::Paint(const GraphPaintContext& pc)
{
    KeisenElm* bar = FindAnchorBar(pc.first_visible, date, false);
    if (!bar) return;
    left = pc.plot.left + SlotX(date, pc) + range_x;
    top = PriceY(pc, AnchorPrice(bar, takane_kijyun)) + range_y;
    // The icon has a fixed size and str is not drawn; the text appears beside it when the memo
    // tool hovers over it.
    width = height = 16;
    {
        gdi::SelectNew<HPEN> pen(pc.dc, MakePen(*this));
        const POINT fold[] = {{left + 11, top + 1}, {left + 11, top + 5}, {left + 15, top + 5}};
        // Runs from the lower right corner round by the left and the cut upper right corner, and
        // ends one pixel past its start so that the right edge closes.
        const POINT outline[] = {{left + 15, top + 15}, {left + 1, top + 15}, {left + 1, top + 1},
                                 {left + 12, top + 1},  {left + 15, top + 4}, {left + 15, top + 16}};
        Polyline(pc.dc, fold, 3);
        Polyline(pc.dc, outline, 6);
    }
    PaintSelection(pc);
}
