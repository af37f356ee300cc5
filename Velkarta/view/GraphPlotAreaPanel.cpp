/*
 * Paints a bar chart into a memory bitmap and answers the pointer, the wheel and the Delete key
 * over it. Paint lays the chart down in layers and copies the result into a snapshot; pointer
 * drawings go on top of the bitmap, and the snapshot is copied back before the next ones. Drawings
 * made between BeginOverlay and EndOverlay record their rectangles, so just those are restored and
 * invalidated; after unrecorded drawing the handlers call ForgetOverlay. The style record supplies
 * colours and scale and also carries state such as drawing_bl and last_bar between methods. A
 * chart that is not visible puts its repaint off until OnPaint.
 */
#include "GraphPlotAreaPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ChildWindow.h"
#include "ZScrollControl2.h"
#include "ZSharedObjects.h"
#include "model/BunsekiGraphList.h"
#include "model/ChartApliElement.h"
#include "model/CodeList.h"
#include "model/GraphKeisanElm.h"
#include "model/GraphStyle.h"
#include "model/KeisenElm.h"
#include "model/PlotObjects.h"
#include "model/PlotPaint.h"
#include "model/PlotRules.h"

namespace {

// The cast to short keeps the sign: a packed 0xFFFF is -1, left of the plot, where LOWORD alone
// would give 65535. OnMouseMove relies on this to reject negative positions.
int PointX(LPARAM lParam) { return static_cast<short>(LOWORD(lParam)); }
int PointY(LPARAM lParam) { return static_cast<short>(HIWORD(lParam)); }

constexpr int kMedium = FW_MEDIUM;
// The notice on a plot without a code.
constexpr COLORREF kNoticeColour = 0x8A8A8A;
// The text editor of tool 7 is the plot's child with this id.
constexpr int kPlotEditId = 456;

// Looks at the first letter alone, so `letter` may be a longer word but not null. An unknown or
// empty one adds nothing to the title.
const char* PeriodWord(const char* letter)
{
    switch (letter[0]) {
    case 'd': return " 日足";
    case 'w': return " 週足";
    case 'm': return " 月足";
    case 'y': return " 年足";
    default: return "";
    }
}

// Transparent text in a colour for a painter's labels, and the selected font's text
// height; the DC's mode and colour come back when it returns.
struct TextColours {
    // The font must already be selected when this is built, since the height is read from the DC
    // at that moment. SetBkMode and SetTextColor return the previous values, which the destructor
    // puts back.
    TextColours(HDC dc, COLORREF colour)
        : dc(dc), mode(SetBkMode(dc, TRANSPARENT)), old(SetTextColor(dc, colour))
    {
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        height = tm.tmHeight;
    }
    ~TextColours()
    {
        SetTextColor(dc, old);
        SetBkMode(dc, mode);
    }
    HDC dc;
    int mode;
    COLORREF old;
    int height = 0;
};

// The colour of a pen.
COLORREF PenColour(HPEN pen)
{
    // The pen is read as an extended one first; it is read as a LOGPEN only when that call returns
    // 0.
    EXTLOGPEN info{};
    if (GetObjectA(pen, sizeof info, &info)) return info.elpColor;
    LOGPEN simple{};
    GetObjectA(pen, sizeof simple, &simple);
    return simple.lopnColor;
}

// One pen and one brush selected for a painter, deleted when it returns.
struct PenBrush {
    gdi::Pen pen;
    gdi::Brush brush;
};

}  // namespace

// Both pointers are kept, so their objects must outlive the panel. HasCode and Tool allow for a
// null `apli`; `style` is dereferenced without a test.
GraphPlotAreaPanel::GraphPlotAreaPanel(ChartApliElement* apli, GraphStyle* style)
    : ZBitMapControl(const_cast<char*>(""), 0, 0, 0, 0), apli(apli), style(style)
{
}

GraphPlotAreaPanel::~GraphPlotAreaPanel() = default;

void GraphPlotAreaPanel::Show(HWND parent, int id) { ShowChildWindow(this, "GraphPlotAreaPanel", parent, id); }

// A window created with an empty client area gets no snapshot here; OnSize makes one once there is
// a size.
LRESULT GraphPlotAreaPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZBitMapControl::OnCreate(hwnd, wParam, lParam);
    RECT r{};
    GetClientRect(hwnd, &r);
    MakeSnapshot(r.right, r.bottom);
    return 0;
}

// The base goes first, because the copy below reads the memory DC at the new size. Recorded
// overlay rectangles belong to the old layout, so they are dropped.
LRESULT GraphPlotAreaPanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZBitMapControl::OnSize(hwnd, wParam, lParam);
    RECT r{};
    GetClientRect(hwnd, &r);
    if (!snapshot || snapshot->width() != r.right || snapshot->height() != r.bottom) {
        MakeSnapshot(r.right, r.bottom);
        if (snapshot && GetMemHDC()) BitBlt(snapshot->get(), 0, 0, r.right, r.bottom, GetMemHDC(), 0, 0, SRCCOPY);
        snapshotValid = 0;
    }
    ForgetOverlay();
    // The text editor, if there is one, is shrunk to nothing rather than destroyed, as its place
    // no longer fits the resized chart.
    if (HWND edit = GetDlgItem(hwnd, kPlotEditId)) MoveWindow(edit, 0, 0, 0, 0, TRUE);
    return 0;
}

// Leaves `snapshot` null for an empty size, so users of it must test it first. The bitmap is made
// from the screen's DC to get the screen's colour format; one made from a fresh memory DC would be
// monochrome.
void GraphPlotAreaPanel::MakeSnapshot(int width, int height)
{
    snapshot.reset();
    if (width <= 0 || height <= 0) return;
    gdi::ClientDC screen(nullptr);
    snapshot = std::make_unique<gdi::BackBuffer>(screen.get(), width, height);
}

// Child windows such as the text editor send their WM_COMMAND to this window; it is passed on
// unchanged to the parent.
LRESULT GraphPlotAreaPanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
    return 0;
}

// The base handler is deliberately not reached: losing the focus, for instance to the text editor,
// leaves a drawing in progress as it is.
LRESULT GraphPlotAreaPanel::OnKillFocus(HWND, WPARAM, LPARAM) { return 0; }

// Sets the control's own background and pen colours and does not repaint. The chart's ground is
// filled from style->grbuckcr instead.
void GraphPlotAreaPanel::UpdateThemaColor()
{
    GetBackGroundC()->SetDefCr(apli->ChartBackCr);
    GetPenC()->SetDefCr(apli->ChartBackCr);
}

// Either bar may be null: EdgeScroll and OnMouseWheel test the pointer and its window before
// sending to it.
void GraphPlotAreaPanel::SetScrollBars(ZHorizonScroll2* horizontal, ZVerticalScroll2* vertical)
{
    hscroll = horizontal;
    vscroll = vertical;
}

// ---------------------------------------------------------------------------
// Painting

PlotScale GraphPlotAreaPanel::Scale() const
{
    // Built anew on each call, so a scroll or zoom made during a handler shows up in the next call
    // but not in a copy taken earlier. The bar width is held at 1 or more; pixelToYen is passed as
    // it is, and callers that need a price test that it is above 0.
    PlotScale s;
    s.width = GetBitWidth();
    s.height = GetBitHeight();
    s.firstBar = style->first_bar;
    s.barWidth = std::max(style->x_haba_p, 1);
    s.pixelToYen = style->pixel_to_yen;
    s.bottomYen = style->bottom_yen;
    return s;
}

// True only with a current code whose text is not empty and a bar list. The painters test this
// before they dereference either, and MeasureTitle depends on its callers having done so.
bool GraphPlotAreaPanel::HasCode() const
{
    const CodeElm* code = apli ? apli->GetCurrentCode() : nullptr;
    return code && code->GetCode()[0] && style->keisen_list;
}

// Without an `apli` the tool is 0, which matches no case in OnMouseMove, so nothing follows the
// pointer.
int GraphPlotAreaPanel::Tool() const { return apli ? apli->DrawTool : 0; }

void GraphPlotAreaPanel::Invalidate()
{
    // FALSE leaves out the background erase, which would flicker before the bitmap is shown.
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, FALSE);
}

void GraphPlotAreaPanel::FillBackground()
{
    RECT r{0, 0, GetBitWidth(), GetBitHeight()};
    gdi::Brush back = gdi::SolidBrush(style->grbuckcr);
    FillRect(GetMemHDC(), &r, back.get());
}

// Puts back the whole snapshot and so removes every overlay, recorded or not. It changes the
// bitmap only; the caller has to invalidate the window.
void GraphPlotAreaPanel::Restore()
{
    if (snapshot && GetMemHDC())
        BitBlt(GetMemHDC(), 0, 0, snapshot->width(), snapshot->height(), snapshot->get(), 0, 0, SRCCOPY);
}

// Takes the last pointer drawing off the bitmap. If its rectangles are known, just those are
// copied from the snapshot, otherwise all of it. The old rectangles move to `restored`, because
// EndOverlay must also show the places where something disappeared.
void GraphPlotAreaPanel::BeginOverlay()
{
    restored.clear();
    if (!overlayKnown || !snapshot || !GetMemHDC()) {
        Restore();
    } else {
        for (const RECT& r : overlay)
            BitBlt(GetMemHDC(), r.left, r.top, r.right - r.left, r.bottom - r.top, snapshot->get(), r.left, r.top,
                   SRCCOPY);
        restored.swap(overlay);
    }
    overlay.clear();
}

void GraphPlotAreaPanel::AddOverlay(const RECT& drawn)
{
    // A pixel more on every side: pens and glyphs that reach past their box stay inside.
    overlay.push_back(RECT{drawn.left - 1, drawn.top - 1, drawn.right + 1, drawn.bottom + 1});
}

// Call it after the last AddOverlay of a step. When the whole snapshot was put back, the whole
// window is invalidated; from then on the recorded rectangles describe everything drawn, so the
// next step can work with them alone.
void GraphPlotAreaPanel::EndOverlay()
{
    if (!overlayKnown) {
        Invalidate();
        overlayKnown = true;
        return;
    }
    if (!GetHWND()) return;
    // The rectangles are joined as a region, not as one bounding box: the two thin strips of a
    // cross hair have a bounding box as large as the plot, which would repaint all of it on each
    // move.
    gdi::Region changed(CreateRectRgn(0, 0, 0, 0));
    for (const std::vector<RECT>* rects : {&restored, &overlay})
        for (const RECT& r : *rects) {
            gdi::Region one(CreateRectRgnIndirect(&r));
            CombineRgn(changed.get(), changed.get(), one.get(), RGN_OR);
        }
    InvalidateRgn(GetHWND(), changed.get(), FALSE);
}

// IsWindowVisible is also false when a parent is hidden, so a chart on a hidden page counts as off
// screen.
bool GraphPlotAreaPanel::OnScreen() const { return GetHWND() && IsWindowVisible(GetHWND()); }

// Draws the full chart into the bitmap; the handlers here call Invalidate afterwards to show it.
// The snapshot is marked stale first, so that it stays stale when a hidden chart puts the work
// off.
void GraphPlotAreaPanel::Draw()
{
    snapshotValid = 0;
    if (!OnScreen()) {
        repaintPending = true;
        return;
    }
    Paint(false);
}

// As Draw, but volume and drawn objects are left out, and the snapshot then lacks them too
// although it counts as valid. They come back with the next full Draw. A hidden chart has no quick
// form: OnPaint catches up with a full paint.
void GraphPlotAreaPanel::DrawForScroll()
{
    snapshotValid = 0;
    if (!OnScreen()) {
        repaintPending = true;
        return;
    }
    Paint(true);
}

// The order is the stacking order: volume lies under the grid, candles over both, and the title's
// patches over the candles. It also carries data: DrawRousoku hands style->last_bar to Candles
// before DrawGraphDrawList reads it, and DrawGraphTitle sets infoTop for the later info block.
void GraphPlotAreaPanel::Paint(bool quick)
{
    repaintPending = false;
    ForgetOverlay();
    if (!GetMemHDC() || GetBitWidth() <= 0 || GetBitHeight() <= 0) return;
    FillBackground();
    if (!quick) DrawDekidaka();
    DrawKakakuMemori();
    DrawHidukeMemori();
    DrawRousoku();
    DrawGraphTitle();
    DrawBunsekiLine();
    if (!quick) DrawGraphDrawList();
    // Copied before the notice is drawn, so the snapshot holds the chart layers alone.
    if (snapshot) {
        BitBlt(snapshot->get(), 0, 0, GetBitWidth(), GetBitHeight(), GetMemHDC(), 0, 0, SRCCOPY);
        snapshotValid = 1;
    }
    if (!HasCode()) DrawNotice();
}

LRESULT GraphPlotAreaPanel::OnPaint(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Makes up for a repaint skipped while hidden. It must precede the base handler, which would
    // otherwise work from the outdated bitmap.
    if (repaintPending) Paint(false);
    return ZBitMapControl::OnPaint(hwnd, wParam, lParam);
}

// The text is measured first, as DT_CALCRECT draws nothing, and then placed so that it ends 10
// pixels above the bottom. With a plot 400 high and a text 30 high the box runs from 360 to 390.
// An empty notice leaves the plain ground.
void GraphPlotAreaPanel::DrawNotice()
{
    FillBackground();
    const char* notice = apli ? apli->GetNoticeText() : "";
    if (!notice || !*notice) return;
    HDC dc = GetMemHDC();
    const int W = GetBitWidth(), H = GetBitHeight();
    gdi::Font font = PlotFont(dc, *GetFontable(), 8, kMedium);
    RECT measure{10, 0, W - 10, 0};
    {
        gdi::SelectScope select(dc, font.get());
        DrawTextA(dc, notice, -1, &measure, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
    }
    const int h = measure.bottom - measure.top;
    PlotText(dc, notice, RECT{10, H - 10 - h, W - 10, H - 10}, DT_WORDBREAK | DT_END_ELLIPSIS, font.get(),
             kNoticeColour);
}

void GraphPlotAreaPanel::DrawDekidaka()
{
    if (!HasCode()) return;
    HDC dc = GetMemHDC();
    gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(style->dekidaka_sencr));
    gdi::SelectNew<HBRUSH> brush(dc, gdi::SolidBrush(style->dekidaka_buckcr));
    for (const RECT& r : VolumeBars(style->keisen_list, Scale())) Rectangle(dc, r.left, r.top, r.right, r.bottom);
}

// The font is selected before TextColours is built, because that reads the height of the selected
// font. A grid line crosses the whole plot with its price below it, right-aligned 10 pixels from
// the edge: a line at y 100 has its label box from 102 to 112. Ticks run in from the right edge,
// 10 or 5 pixels long.
void GraphPlotAreaPanel::DrawKakakuMemori()
{
    if (!HasCode()) return;
    HDC dc = GetMemHDC();
    const int W = GetBitWidth();
    gdi::SelectNew<HFONT> font(dc, PlotFont(dc, *GetFontable(), style->nedan_fontsize, kMedium));
    gdi::SelectNew<HPEN> pen(dc, StylePen(style->x_sen_cb, style->nedan_sencr));
    TextColours text(dc, style->nedan_fontcr);
    for (const PriceMark& m : PriceScaleMarks(Scale(), style->kijyunchi)) {
        switch (m.kind) {
        case PRICE_GRID: {
            PlotLine(dc, 0, m.y, W, m.y);
            char label[32];
            snprintf(label, sizeof label, "%lld", m.value);
            PlotLabel(dc, label, RECT{0, m.y + 2, W - 10, m.y + 12}, DT_RIGHT, text.height);
            break;
        }
        case PRICE_TICK_LONG: PlotLine(dc, W - 10, m.y, W, m.y); break;
        case PRICE_TICK_SHORT: PlotLine(dc, W - 5, m.y, W, m.y); break;
        }
    }
}

// Two fonts serve the date labels, and each mark says which it uses. Their heights are measured
// once up front instead of for each label.
void GraphPlotAreaPanel::DrawHidukeMemori()
{
    if (!HasCode()) return;
    HDC dc = GetMemHDC();
    const int W = GetBitWidth(), H = GetBitHeight();
    gdi::Font fontA = PlotFont(dc, *GetFontable(), style->hiduke_fontsize, kMedium);
    gdi::Font fontB = PlotFont(dc, *GetFontable(), style->hi_fontsize, kMedium);
    const int heightA = PlotTextSize(dc, "0", fontA.get()).cy, heightB = PlotTextSize(dc, "0", fontB.get()).cy;
    gdi::SelectNew<HPEN> pen(dc, StylePen(style->y_sen_cb, style->hiduke_sencr));
    // Declared after the fonts, so it is destroyed before them: the DC gets its earlier font back
    // before these are deleted.
    gdi::SavedDC saved(dc);
    TextColours text(dc, style->hiduke_fontcr);
    PlotLine(dc, 0, H, W, H);
    for (const DateMark& m : DateScaleMarks(style->period_letter[0], style->keisen_list, style->date_list, Scale())) {
        switch (m.kind) {
        case DATE_GRID: PlotLine(dc, m.x, H, m.x, 0); break;
        case DATE_TICK: PlotLine(dc, m.x, H, m.x, H - 10); break;
        case DATE_LABEL: {
            const bool a = m.font == DATE_FONT_A;
            SelectObject(dc, a ? fontA.get() : fontB.get());
            PlotLabel(dc, m.text.c_str(), m.box, m.centred ? DT_CENTER : DT_LEFT, a ? heightA : heightB);
            break;
        }
        }
    }
}

void GraphPlotAreaPanel::DrawRousoku()
{
    if (!HasCode()) return;
    HDC dc = GetMemHDC();
    // Both tables are indexed by CandleShape::colours, so pens and fills must keep the same order:
    // 0 yousen, 1 insen, then the two bunkatsu pairs at 2 and 3. A new kind needs an entry in each
    // and a larger `sets`.
    const COLORREF pens[4] = {style->yousen_sencr, style->insen_sencr, style->bunkatsu_yousen_sencr,
                              style->bunkatsu_insen_sencr};
    const COLORREF fills[4] = {style->yousen_buckcr, style->insen_buckcr, style->bunkatsu_yousen_buckcr,
                               style->bunkatsu_insen_buckcr};
    PenBrush sets[4];
    for (int i = 0; i < 4; ++i) sets[i] = {gdi::SolidPen(pens[i]), gdi::SolidBrush(fills[i])};
    // Declared after `sets`, so the DC is restored before the pens and brushes are deleted; GDI
    // objects should not be deleted while selected.
    gdi::SavedDC saved(dc);
    const int w = std::max(style->x_haba_p, 1);
    for (const CandleShape& c : Candles(style->keisen_list, Scale(), &style->last_bar)) {
        SelectObject(dc, sets[c.colours].pen.get());
        SelectObject(dc, sets[c.colours].brush.get());
        // The wick goes first, so the filled body covers its middle part.
        PlotLine(dc, c.wickTop.x, c.wickTop.y, c.wickBottom.x, c.wickBottom.y);
        // Rectangle leaves out its right and bottom edges, so a body with equal top and bottom
        // would not show. A plain line of the bar's width takes its place.
        if (c.doji)
            PlotLine(dc, c.x, c.bodyTop, c.x + w, c.bodyTop);
        else
            Rectangle(dc, c.x, std::min(c.bodyTop, c.bodyBottom), c.x + w, std::max(c.bodyTop, c.bodyBottom));
    }
}

// Requires HasCode. Painting and TitleRight both measure through here, so the width reported is
// that of the title drawn. The result owns its two fonts and must live until the text is drawn.
GraphPlotAreaPanel::Title GraphPlotAreaPanel::MeasureTitle(HDC dc) const
{
    const CodeElm* code = apli->GetCurrentCode();
    Title t{code->GetName(),
            std::string(code->GetCode()) + " " + code->GetMarket() + " " + code->GetSector() + " " +
                PeriodWord(style->period_letter),
            PlotFont(dc, *GetFontable(), style->title_size, FW_BOLD),
            PlotFont(dc, *GetFontable(), style->subtitle_size, kMedium)};
    t.size1 = PlotTextSize(dc, t.name.c_str(), t.font1.get());
    t.size2 = PlotTextSize(dc, t.line2.c_str(), t.font2.get());
    return t;
}

void GraphPlotAreaPanel::DrawGraphTitle()
{
    if (!HasCode()) return;
    HDC dc = GetMemHDC();
    const int W = GetBitWidth();
    const Title t = MeasureTitle(dc);
    const int h1 = t.size1.cy, h2 = t.size2.cy;
    // The name's line is as high as its text, below a margin of 10.
    // Candles may reach the top of the plot: the two lines stand on patches of the ground.
    PlotTextOnGround(dc, t.name.c_str(), RECT{10, 10, W, 10 + h1}, kPlotLabel, t.font1.get(), style->title_cr,
                     style->grbuckcr);
    PlotTextOnGround(dc, t.line2.c_str(), RECT{10, 10 + h1, W, 10 + h1 + h2}, kPlotLabel, t.font2.get(),
                     style->title_cr, style->grbuckcr);
    infoTop = 10 + h1 + h2;
}

int GraphPlotAreaPanel::TitleRight() const
{
    if (!HasCode() || !GetMemHDC()) return 0;
    const Title t = MeasureTitle(GetMemHDC());
    return std::min<int>(10 + std::max(t.size1.cx, t.size2.cx), GetBitWidth());
}

void GraphPlotAreaPanel::DrawBunsekiLine()
{
    // Written as a negated comparison so that NaN is turned away as well as zero and negative
    // scales.
    if (!HasCode() || !(style->pixel_to_yen > 0) || !style->bunseki_lists) return;
    HDC dc = GetMemHDC();
    const PlotScale s = Scale();
    const int count = style->keisen_list->GetBarCount();
    gdi::SavedDC saved(dc);
    for (ZListXElement* e = style->bunseki_lists->GetFirstElement(); e; e = e->GetNextElement()) {
        // The cast is unchecked: this list may hold nothing but BunsekiGraphList elements.
        auto* line = static_cast<BunsekiGraphList*>(e);
        if (!line->GetPen()) continue;
        const std::vector<POINT> points = LinePoints(line, s, count);
        if (points.empty()) continue;
        // A solid line one pixel wide is the same drawn with a cosmetic pen, which the
        // system draws many times faster than a geometric one.
        gdi::Pen thin;
        if (line->GetLineStyle() == 0 && line->GetWidth() <= 1) thin = gdi::SolidPen(PenColour(line->GetPen()));
        SelectObject(dc, thin ? thin.get() : line->GetPen());
        // Polyline needs at least two points, so a line with a single visible value is drawn as a
        // dash one pixel long.
        if (points.size() == 1)
            PlotLine(dc, points[0].x, points[0].y, points[0].x + 1, points[0].y);
        else
            Polyline(dc, points.data(), static_cast<int>(points.size()));
    }
}

void GraphPlotAreaPanel::DrawGraphDrawList()
{
    // Cleared before the test, so that no pointer into an earlier bar list remains when the chart
    // has no code.
    firstVisible = lastVisible = nullptr;
    if (!HasCode()) return;
    KeisenList* bars = style->keisen_list;
    // Empty slots before the oldest bar (a list shorter than the plot) show no objects.
    firstVisible = FirstVisibleBar(bars, std::max(style->first_bar, 1));
    lastVisible = FirstVisibleBar(bars, style->last_bar);
    // With no bar found at last_bar, the list's first element closes the range.
    if (!lastVisible) lastVisible = bars->GetFirstElm();
    if (!firstVisible || !lastVisible || !plotObjects) return;
    RECT client{0, 0, GetBitWidth(), GetBitHeight()};
    plotObjects->Paint(GetMemHDC(), client, style, firstVisible, lastVisible);
}

// Writes the bar's six lines and, below them, the tip for the analysis lines. It records what it
// covers, so it belongs between BeginOverlay and EndOverlay. A null bar draws nothing.
void GraphPlotAreaPanel::DrawKeisenInfo(KeisenElm* bar)
{
    if (!bar || !GetMemHDC()) return;
    HDC dc = GetMemHDC();
    HFONT font = infoFont.Get(dc, *GetFontable(), style->info_size, kMedium);
    const int lineHeight = PlotTextSize(dc, bar->GetDate(), font).cy;
    char volume[96];
    snprintf(volume, sizeof volume, "出来高 %lld", bar->GetVolume());
    std::string volumeLine = volume;
    if (bar->GetBunkatsuText()[0]) volumeLine += std::string(" 分割 ") + bar->GetBunkatsuText();
    const std::string lines[6] = {bar->GetDate(),
                                  std::string("始値 ") + bar->GetOpenText(),
                                  std::string("高値 ") + bar->GetHighText(),
                                  std::string("安値 ") + bar->GetLowText(),
                                  std::string("終値 ") + bar->GetCloseText(),
                                  volumeLine};
    // Each line on a patch of the chart's ground: the block lies over candles and lines.
    // The block follows the pointer, so its patches are laid in one fill.
    RECT boxes[6];
    std::vector<RECT> patches;
    int y = infoTop;
    for (int i = 0; i < 6; ++i) {
        boxes[i] = RECT{10, y, 300, y + lineHeight};
        patches.push_back(PlotGroundPatch(dc, lines[i].c_str(), boxes[i], kPlotLabel, font));
        y += lineHeight;
    }
    const std::string tip = BarTipText(style->bunseki_lists, bar);
    const RECT tipBox{10, y, 300, GetBitHeight()};
    if (!tip.empty()) patches.push_back(PlotGroundPatch(dc, tip.c_str(), tipBox, DT_WORDBREAK, font));
    // All patches are filled before any text. They reach past their lines, so filling them one by
    // one could cut into the text of the line before.
    PlotGrounds(dc, patches, style->grbuckcr);
    for (int i = 0; i < 6; ++i) PlotText(dc, lines[i].c_str(), boxes[i], kPlotLabel, font, style->info_cr);
    // What the block covers, its patches' margins included.
    RECT covered{10, infoTop, 300, y};
    if (!tip.empty()) {
        PlotText(dc, tip.c_str(), tipBox, DT_WORDBREAK, font, style->info_cr);
        // The lines the tip took, and one more for glyphs reaching below their line.
        const int height = PlotTextHeight(dc, tip.c_str(), tipBox.right - tipBox.left, DT_WORDBREAK, font);
        covered.bottom = std::min<LONG>(tipBox.bottom, y + height + lineHeight);
    }
    // Patches can extend past the boxes computed above; anything left out of this rectangle would
    // stay on the bitmap after the next move.
    for (const RECT& p : patches) UnionRect(&covered, &covered, &p);
    AddOverlay(covered);
}

// ---------------------------------------------------------------------------
// Pointer overlays

void GraphPlotAreaPanel::DrawSnapLabel(int x1, int y1, int x2, int y2, const char* date, const char* price)
{
    HDC dc = GetMemHDC();
    {
        gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(style->takayasu_leader_cr));
        PlotLine(dc, x1, y1, x2, y2);
    }
    // The leader may run in either direction, hence min and max. The added 1 is there because a
    // RECT excludes its right and bottom edges.
    AddOverlay(RECT{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1});
    HFONT font = snapFont.Get(dc, *GetFontable(), style->snap_size, kMedium);
    const int h = PlotTextSize(dc, date, font).cy;
    // Two lines in a box 100 wide, beside the leader's end. For an end at (210, 100) and a text
    // height of 14 it is 212 to 312 across and 90 to 118 down, with the date above 104 and the
    // price below.
    const RECT labels{x2 + 2, y2 - 10, x2 + 102, y2 - 10 + 2 * h};
    const RECT dateBox{labels.left, labels.top, labels.right, labels.top + h};
    const RECT priceBox{labels.left, labels.top + h, labels.right, labels.bottom};
    const std::vector<RECT> patches{PlotGroundPatch(dc, date, dateBox, kPlotLabel, font),
                                    PlotGroundPatch(dc, price, priceBox, kPlotLabel, font)};
    PlotGrounds(dc, patches, style->grbuckcr);
    PlotText(dc, date, dateBox, kPlotLabel, font, style->takayasu_label_cr);
    PlotText(dc, price, priceBox, kPlotLabel, font, style->takayasu_label_cr);
    RECT covered = labels;
    for (const RECT& p : patches) UnionRect(&covered, &covered, &p);
    AddOverlay(covered);
}

// Shows the bar under the pointer and labels the price that the global SnapPrice picks from it for
// the pointer's row. Without a bar or a scale the bitmap is left as it was.
void GraphPlotAreaPanel::SnapPrice(int x, int y)
{
    const PlotScale s = Scale();
    KeisenElm* bar = GetKeisenElmAtX(x, s.barWidth, s.firstBar, style->keisen_list);
    if (!bar || !(s.pixelToYen > 0)) {
        Invalidate();
        return;
    }
    const double p = std::trunc(PriceAtRow(s, y));
    BeginOverlay();
    DrawKeisenInfo(bar);
    // The leading :: is needed, as the member of the same name hides the free function. The chosen
    // kind is left in style->yonhonne, in the record that is also passed to plotObjects.
    const SnapChoice choice = ::SnapPrice(bar, p);
    style->yonhonne = choice.kind;
    const std::string label = choice.word + PriceText2(choice.price);
    // Half the bar width moves from the bar's left to its centre: with a left of 140 and a width
    // of 7 it is 143, so the leader runs from 145 to 153 at the price's row.
    const int xc = GetDateXPos(bar->GetDate(), s.barWidth, s.firstBar, style->keisen_list) + s.barWidth / 2;
    const int yv = PriceRow(s, choice.price);
    DrawSnapLabel(xc + 2, yv, xc + 10, yv, bar->GetDate(), label.c_str());
    EndOverlay();
}

// Call between BeginOverlay and EndOverlay: it records its parts but removes nothing. The date
// stands at the top beside the vertical line, the price at the right edge under the horizontal
// one.
void GraphPlotAreaPanel::DrawJyuji(int x, int y, const char* date, const char* price)
{
    HDC dc = GetMemHDC();
    const int W = GetBitWidth(), H = GetBitHeight();
    HFONT font = crossFont.Get(dc, *GetFontable(), atoi(style->jyuji_fontsize), kMedium, style->jyuji_font);
    {
        gdi::SelectNew<HPEN> pen(dc, StylePen(style->jyuji_sensyu, style->jyuji_sencr));
        PlotLine(dc, x, 0, x, H);
        PlotLine(dc, 0, y, W, y);
    }
    // Each line is recorded as its own strip one pixel wide, which AddOverlay widens to three, so
    // little has to be copied back on the next move.
    AddOverlay(RECT{x, 0, x + 1, H});
    AddOverlay(RECT{0, y, W, y + 1});
    const SIZE d = PlotTextSize(dc, date, font);
    const RECT dateBox{x + 2, 0, x + 2 + d.cx, d.cy};
    PlotText(dc, date, dateBox, kPlotLabel, font, style->jyuji_fontcr);
    AddOverlay(dateBox);
    const SIZE p = PlotTextSize(dc, price, font);
    const RECT priceBox{W - p.cx, y + 2, W, y + 2 + p.cy};
    PlotText(dc, price, priceBox, DT_RIGHT | kPlotLabel, font, style->jyuji_fontcr);
    AddOverlay(priceBox);
}

// Draws the measuring box between two bars with its count, price difference, dates and prices.
// DrawMeasure must set currentY first, as the pointer's row is not among the arguments.
void GraphPlotAreaPanel::DrawTimeNehaba(const char* count, const char* difference, const char* anchorDate,
                                        const char* currentDate, const char* anchorPriceText,
                                        const char* currentPriceText)
{
    HDC dc = GetMemHDC();
    const PlotScale s = Scale();
    const int W = s.width;
    gdi::Font font = PlotFont(dc, *GetFontable(), atoi(style->timenehaba_fontsize), kMedium, style->timenehaba_font);
    // Positions are worked out from date and price on each call, so the anchor corner stays with
    // its bar when the chart scrolls between moves.
    const int xa = GetDateXPos(anchorDate, s.barWidth, s.firstBar, style->keisen_list) + s.barWidth / 2;
    const int xb = GetDateXPos(currentDate, s.barWidth, s.firstBar, style->keisen_list) + s.barWidth / 2;
    const int yA = PriceRow(s, std::trunc(atof(anchorPriceText)));
    const int yB = currentY;
    const COLORREF colour = style->timenehaba_fontcr;
    // The texts lie over candles and lines: each on a patch of the chart's ground.
    const COLORREF ground = style->grbuckcr;
    // The pointer may be on either side of the anchor and above or below it; from here on the
    // texts are placed by left, right, upper and lower.
    const int L = std::min(xa, xb), R = std::max(xa, xb);
    const int yLow = std::max(yA, yB), yHigh = std::min(yA, yB);
    const int c = L + (R - L) / 2;
    const int th = PlotTextSize(dc, count, font.get()).cy;
    const RECT countBox{L, yLow - 2 - th, R, yLow - 2};
    // The count is centred under normal conditions but must stay readable when the box's middle
    // leaves the plot. With W 600 and a box from 500 to 700 the middle is 600, above 570, so the
    // text is right-aligned to end at 580; with a middle below 0 it starts at 20.
    if (c > W - 30)
        PlotTextOnGround(dc, count, RECT{L, countBox.top, W - 20, countBox.bottom},
                         DT_RIGHT | kPlotLabel, font.get(), colour, ground);
    else if (c < 0)
        PlotTextOnGround(dc, count, RECT{20, countBox.top, R, countBox.bottom},
                         DT_LEFT | kPlotLabel, font.get(), colour, ground);
    else PlotTextOnGround(dc, count, countBox, DT_CENTER | kPlotLabel, font.get(), colour, ground);

    // Beside the box if at least 28 pixels remain there, otherwise right-aligned 20 pixels inside
    // the plot.
    if (R + 2 > W - 30)
        PlotTextOnGround(dc, difference, RECT{0, yHigh, W - 20, yLow}, DT_RIGHT | kPlotLabel,
                         font.get(), colour, ground);
    else
        PlotTextOnGround(dc, difference, RECT{R + 2, yHigh, W, yLow}, DT_LEFT | kPlotLabel,
                         font.get(), colour, ground);

    const SIZE a = PlotTextSize(dc, anchorDate, font.get());
    const SIZE b = PlotTextSize(dc, currentDate, font.get());
    // Bars a few slots apart would write one date over the other.
    const MeasureDateLefts at = PlaceMeasureDates(xa, a.cx, xb, b.cx);
    PlotTextOnGround(dc, anchorDate, RECT{at.anchor, yLow, at.anchor + a.cx, yLow + a.cy}, kPlotLabel,
                     font.get(), colour, ground);
    PlotTextOnGround(dc, currentDate, RECT{at.current, yLow, at.current + b.cx, yLow + b.cy}, kPlotLabel,
                     font.get(), colour, ground);
    const SIZE pa = PlotTextSize(dc, anchorPriceText, font.get());
    PlotTextOnGround(dc, anchorPriceText, RECT{R + 2, yA - 2 - pa.cy, R + 2 + pa.cx, yA - 2},
                     kPlotLabel, font.get(), colour, ground);
    const SIZE pb = PlotTextSize(dc, currentPriceText, font.get());
    PlotTextOnGround(dc, currentPriceText, RECT{R + 2, yB - 2 - pb.cy, R + 2 + pb.cx, yB - 2},
                     kPlotLabel, font.get(), colour, ground);
    // The box last, so that no text's patch lies over its lines.
    gdi::SelectNew<HPEN> pen(dc, StylePen(style->timenehaba_sensyu, style->timenehaba_sencr));
    // Four corners and the first again, since Polyline does not close the figure.
    const POINT box[5] = {{xa, yA}, {xa, yB}, {xb, yB}, {xb, yA}, {xa, yA}};
    Polyline(dc, box, 5);
}

// `bar` must not be null. Without an anchor, as after ClearMouseOver, nothing is drawn.
void GraphPlotAreaPanel::DrawMeasure(KeisenElm* bar, int y)
{
    if (!anchorBar) return;
    const PlotScale s = Scale();
    // The two bars are put in date order before counting, so measuring to the left works like
    // measuring to the right.
    const bool anchorFirst = anchorBar->GetDateNum() <= bar->GetDateNum();
    KeisenElm* earlier = anchorFirst ? anchorBar : bar;
    KeisenElm* later = anchorFirst ? bar : anchorBar;
    char count[16];
    snprintf(count, sizeof count, "%d", GetKeisenElmIndex(earlier, later));
    currentPrice = PriceAtRow(s, y);
    const std::string anchorText = PriceText2(anchorPrice);
    const std::string currentText = PriceText2(currentPrice);
    const std::string difference = PriceText2(std::fabs(currentPrice - anchorPrice));
    // Removes the snap label and info block that SnapPrice has just drawn. The veil comes next and
    // the box last, so the box stands at full strength over a tinted chart.
    Restore();
    currentY = y;
    AlphaFillRect(GetMemHDC(), RECT{0, 0, s.width, s.height}, apli->ChartTipMojiCr,
                  static_cast<BYTE>(apli->ChartTipAlpha));
    DrawTimeNehaba(count, difference.c_str(), anchorBar->GetDate(), bar->GetDate(), anchorText.c_str(),
                   currentText.c_str());
    ForgetOverlay();
    Invalidate();
}

// The first press fixes the anchor and turns drawing_bl on; moves then draw the measure, and the
// second press ends it. Draw repaints the chart in both cases, which on the second press removes
// veil and box.
void GraphPlotAreaPanel::PressMeasure(KeisenElm* bar, int y)
{
    if (!style->drawing_bl) {
        style->drawing_bl = 1;
        anchorPrice = currentPrice = PriceAtRow(Scale(), y);
        anchorBar = bar;
        Draw();
    } else {
        style->drawing_bl = 0;
        Draw();
        anchorBar = nullptr;
    }
    Invalidate();
}

// ---------------------------------------------------------------------------
// Pointer and keyboard

void GraphPlotAreaPanel::ClearMouseOver()
{
    mouseBar = anchorBar = nullptr;
    lastX = lastY = -1;
    style->drawing_bl = 0;
    ForgetOverlay();
    if (plotObjects) plotObjects->ClearHover();
}

// Scrolls one command per call while the pointer is within 30 pixels of an edge; in a corner both
// directions scroll. It runs from pointer moves, so a pointer at rest does not scroll. SendMessage
// returns only after the bar has handled the command, so callers may find a new scale in the
// style.
void GraphPlotAreaPanel::EdgeScroll(int x, int y)
{
    const int W = GetBitWidth(), H = GetBitHeight();
    if (hscroll && hscroll->GetHWND()) {
        if (x < 30) SendMessageA(hscroll->GetHWND(), WM_COMMAND, 32778, 0);
        else if (x > W - 30) SendMessageA(hscroll->GetHWND(), WM_COMMAND, 32779, 0);
    }
    if (vscroll && vscroll->GetHWND()) {
        if (y < 30) SendMessageA(vscroll->GetHWND(), WM_COMMAND, 32780, 0);
        else if (y > H - 30) SendMessageA(vscroll->GetHWND(), WM_COMMAND, 32781, 0);
    }
}

void GraphPlotAreaPanel::Notify(int notice)
{
    // The plot's window goes along as lParam, so a listener can tell which chart sent the notice.
    if (listenerWnd) SendMessageA(listenerWnd, WM_COMMAND, notice, reinterpret_cast<LPARAM>(GetHWND()));
}

LRESULT GraphPlotAreaPanel::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const int x = PointX(lParam), y = PointY(lParam);
    const int W = GetBitWidth(), H = GetBitHeight();
    if (style->loading_bl || !HasCode() || x < 0 || y < 0 || x > W || y > H) return 0;
    // Windows can send a move without any change of position; redrawing the same overlay would be
    // wasted work.
    if (x == lastX && y == lastY) return 0;
    // Stays set until the end of the handler, also during scrolls that EdgeScroll causes. The
    // cases below therefore leave with break and not return, which would keep it set.
    inMouseHandler = 1;
    // Overlays are removed by copying the snapshot back, so it has to match the chart before
    // anything is put on top.
    if (!snapshotValid) Draw();
    lastX = x;
    lastY = y;
    const PlotScale s = Scale();
    KeisenElm* bar = GetKeisenElmAtX(x, s.barWidth, s.firstBar, style->keisen_list);
    mouseBar = bar;
    const int tool = Tool();
    RECT client{0, 0, W, H};
    PlotPointer at{x, y, bar, PriceAtRow(s, y), (wParam & MK_CONTROL) != 0};
    if (bar) switch (tool) {
        case 1: {
            // Without a scale there is no price to show.
            const std::string price = s.pixelToYen > 0 ? PriceText2(PriceAtRow(s, y)) : std::string();
            BeginOverlay();
            DrawJyuji(x, y, bar->GetDate(), price.c_str());
            DrawKeisenInfo(bar);
            EndOverlay();
            break;
        }
        case 2:
            SnapPrice(x, y);
            if (style->drawing_bl && s.pixelToYen > 0) {
                // Scrolling comes before measuring: DrawMeasure reads the scale again and places
                // the box on the chart as scrolled.
                EdgeScroll(x, y);
                DrawMeasure(bar, y);
            }
            break;
        case 3: SnapPrice(x, y); break;
        case 4:
        case 5:
        case 6:
            SnapPrice(x, y);
            if (style->drawing_bl) {
                // Tools 5 and 6 tint the chart under the drawing in progress and tool 4 does not;
                // tools 4 and 5 scroll at the edges and tool 6 does not.
                if (tool != 4)
                    AlphaFillRect(GetMemHDC(), client, apli->ChartTipMojiCr, static_cast<BYTE>(apli->ChartTipAlpha));
                if (tool != 6) EdgeScroll(x, y);
                if (plotObjects) plotObjects->Track(GetMemHDC(), client, style, tool, at);
                // What Track draws is not recorded as rectangles, so the ones from SnapPrice no
                // longer describe the whole overlay.
                ForgetOverlay();
                Invalidate();
            }
            break;
        case 7: {
            HWND focus = GetFocus();
            // While the focus is in a child of the plot, such as the text editor, moves draw
            // nothing around it.
            if (focus && focus != hwnd && IsChild(hwnd, focus)) break;
            SnapPrice(x, y);
            if (plotObjects) plotObjects->Hover(GetMemHDC(), client, style, tool, x, y);
            ForgetOverlay();
            Invalidate();
            break;
        }
        case 8:
        case 9:
            SnapPrice(x, y);
            if (plotObjects) plotObjects->Hover(GetMemHDC(), client, style, tool, x, y);
            ForgetOverlay();
            Invalidate();
            break;
        default: break;
        }
    inMouseHandler = 0;
    return 0;
}

// A press off the bars is ignored apart from its position. Otherwise plotObjects handles it first,
// and the listener is told before the chart is redrawn.
LRESULT GraphPlotAreaPanel::OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const int x = PointX(lParam), y = PointY(lParam);
    downX = x;
    downY = y;
    if (!HasCode() || style->loading_bl) return 0;
    const PlotScale s = Scale();
    KeisenElm* bar = GetKeisenElmAtX(x, s.barWidth, s.firstBar, style->keisen_list);
    if (!bar) return 0;
    // Key messages go to the window with the focus; without this the Delete key would not reach
    // OnKeyDown.
    SetFocus(hwnd);
    const int tool = Tool();
    // Read before Press, which may change the hover state. With tool 2, a press on a hovered
    // object must not also start or end a measure.
    const bool hovered = plotObjects && plotObjects->HasHovered();
    PlotPressResult result;
    if (plotObjects) result = plotObjects->Press(tool, PlotPointer{x, y, bar, PriceAtRow(s, y), (wParam & MK_CONTROL) != 0}, style);
    if (!hovered && tool == 2 && s.pixelToYen > 0) PressMeasure(bar, y);
    if (result.notice) Notify(result.notice);
    if (result.repaint) Draw();
    Invalidate();
    return 0;
}

// Redraws after a press or drag on a hovered object; a release elsewhere changes nothing.
LRESULT GraphPlotAreaPanel::OnLButtonUp(HWND, WPARAM, LPARAM)
{
    if (plotObjects && plotObjects->HasHovered()) {
        Draw();
        Invalidate();
    }
    return 0;
}

// Only Delete is handled. The objects are removed before the notice goes out and before Draw, so
// the new snapshot no longer shows them.
LRESULT GraphPlotAreaPanel::OnKeyDown(HWND, WPARAM wParam, LPARAM)
{
    if (wParam != VK_DELETE) return 0;
    if (plotObjects) {
        plotObjects->DeleteSelected();
        plotObjects->ClearHover();
    }
    Notify(kPlotObjectsDeleted);
    Draw();
    Invalidate();
    return 0;
}

// One step per message whatever the distance: a delta of 120 and one of 240 both send a single
// command. These are the two commands EdgeScroll sends at the top and bottom edges.
LRESULT GraphPlotAreaPanel::OnMouseWheel(HWND, WPARAM wParam, LPARAM)
{
    inWheel = 1;
    const short delta = static_cast<short>(HIWORD(wParam));
    if (vscroll && vscroll->GetHWND() && delta != 0)
        SendMessageA(vscroll->GetHWND(), WM_COMMAND, delta > 0 ? 32780 : 32781, 0);
    inWheel = 0;
    return 0;
}
