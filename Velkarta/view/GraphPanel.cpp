/*
 * Runs one period chart: the plot area, its two scroll bars, the two sliders for bar width and
 * graduation, and the combo box for the price step. The shared state is the style, which the plot
 * area draws from: each control's handler changes it, brings the values and scroll ranges that
 * depend on it up to date, and then repaints. A new chart is given with SetChart, after which
 * InitNehabaCombo sets the price scale and InitScrollPosition the ranges and positions, in that
 * order, since the ranges are computed from the scale.
 */
#include "GraphPanel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "ChildWindow.h"
#include "GraphPlotAreaPanel.h"
#include "ZComboBoxX.h"
#include "ZDateText.h"
#include "ZRangeSliderControl.h"
#include "ZScrollControl2.h"
#include "ZStringList.h"
#include "ZThemeInit.h"
#include "model/ChartApliElement.h"
#include "model/ChartLayout.h"
#include "model/DateList.h"
#include "model/KeisenChartSet.h"
#include "model/ScaleRules.h"

namespace {

// In the order of the period numbers 0 to 3.
constexpr char kLetters[4] = {kPeriodDay, kPeriodWeek, kPeriodMonth, kPeriodYear};

// The thumb's and knob's colours before the first theme.
constexpr COLORREF kThumb = 0xD3D3D3, kThumbOver = 0xB2B2B2, kThumbDown = 0xA6A6A6;
constexpr COLORREF kComboText = 0x606060, kComboBack = 0xEEEEEE;

// Today from the framework's clock, for the weekly date list.
tm Today()
{
    const __time64_t now = ZGetNow();
    tm t{};
    _localtime64_s(&t, &now);
    return t;
}

// A bar's track in the chart background and its thumb in three state colours.
void ColourBar(ZScrollControl2* bar, COLORREF back, COLORREF thumbNormal, COLORREF thumbOver, COLORREF thumbDown)
{
    bar->GetBackGroundC()->SetDefCr(back);
    bar->GetPenC()->SetDefCr(back);
    if (ZScrollThumbPiece* thumb = bar->GetZPanelScrollSliderElement()) {
        for (Colorable* c : {thumb->GetBackGroundC(), thumb->GetPenC()}) {
            c->SetDefCr(thumbNormal);
            c->SetOverCr(thumbOver);
            c->SetSelectCr(thumbDown);
        }
    }
}

// A selected thumb is one held by the mouse; the handlers use this to choose the quick repaint.
bool Dragging(ZScrollControl2* bar)
{
    ZScrollThumbPiece* thumb = bar->GetZPanelScrollSliderElement();
    return thumb && thumb->isSelect();
}

bool Dragging(ZRangeSliderControl* slider) { return slider->GetSlider() && slider->GetSlider()->isSelect(); }

void Place(ZControl* c, const ViewBox& b) { c->Move(b.x, b.y, b.width, b.height, TRUE); }

}  // namespace

GraphPanel::GraphPanel(char* caption, ChartApliElement* apli, int period)
    : ZPanelX(caption, 0, 0, 0, 0), apli(apli), period(period),
      vslider(std::make_unique<ZVerticalRSControl>(const_cast<char*>("vert_rs"), 0, 0, 0, 0)),
      hslider(std::make_unique<ZHorizonRSControl>(const_cast<char*>("hori_rs"), 0, 0, 0, 0)),
      hscroll(std::make_unique<ZHorizonScroll2>(const_cast<char*>("horizonscroll"), 0, 0, 0, 0)),
      vscroll(std::make_unique<ZVerticalScroll2>(const_cast<char*>("verticalscroll"), 0, 0, 0, 0)),
      combo(std::make_unique<ZComboBoxX>(const_cast<char*>(""), 0, 0, 100, 17)),
      dates(std::make_unique<DateList>())
{
    // The mask keeps the index inside the four letters.
    style.period_letter[0] = kLetters[period & 3];
    style.period_letter[1] = '\0';
    InitWeekDateList(dates.get(), Today());
    // The style only borrows the list, which this panel owns.
    style.date_list = dates.get();
    plot = std::make_unique<GraphPlotAreaPanel>(apli, &style);
    plot->SetScrollBars(hscroll.get(), vscroll.get());
    for (ZScrollControl2* bar : {static_cast<ZScrollControl2*>(hscroll.get()), static_cast<ZScrollControl2*>(vscroll.get())}) {
        bar->SetViewBt(0);
        bar->SetSridMovePower(20);
        bar->SetFocusable(0);
        ColourBar(bar, style.grbuckcr, kThumb, kThumbOver, kThumbDown);
    }
    for (ZRangeSliderControl* s : {static_cast<ZRangeSliderControl*>(hslider.get()), static_cast<ZRangeSliderControl*>(vslider.get())}) {
        s->GetBackGroundC()->SetDefCr(style.grbuckcr);
        s->SetSliderSenCr(0xB2B2B2);
        s->SetSliderBuckCr(0xD3D3D3);
    }
    if (apli) InitComboBox(apli, combo.get());
    // These settings come after InitComboBox and so have the last word over the general look.
    combo->GetFontable()->GetFontC()->SetDefCr(kComboText);
    combo->GetFontable()->SetFormat(DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    combo->GetFontable()->SetFontSize(7);
    combo->GetBackGroundC()->SetDefCr(kComboBack);
    // The list stays empty until InitNehabaCombo fills it for the chart's price level.
    combo->GetStringList()->Release();
    combo->GetStringList()->initialize();
}

GraphPanel::~GraphPanel()
{
    // The windows are destroyed while their control objects still exist; the members are freed
    // after this body, and no window may be left pointing at a freed control.
    for (ZControl* c : {static_cast<ZControl*>(plot.get()), static_cast<ZControl*>(hscroll.get()),
                        static_cast<ZControl*>(vscroll.get()), static_cast<ZControl*>(vslider.get()),
                        static_cast<ZControl*>(hslider.get()), static_cast<ZControl*>(combo.get())})
        DestroyBoundWindow(c);
}

void GraphPanel::Show(HWND parent, int id) { ShowChildWindow(this, "GraphPanel", parent, id); }

LRESULT GraphPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPanelX::OnCreate(hwnd, wParam, lParam);
    // The children need this window as their parent, so they are shown here and not in the
    // constructor. Their ids come back in OnCommand.
    hscroll->Show(hwnd, kHScrollId);
    vscroll->Show(hwnd, kVScrollId);
    vslider->Show(hwnd, kVSliderId);
    hslider->Show(hwnd, kHSliderId);
    plot->Show(hwnd, kPlotAreaId);
    combo->Show(hwnd, kStepComboId);
    return 0;
}

void GraphPanel::SetChart(KeisenChart* chart)
{
    // The chart stays the caller's and has to live as long as the style points at its lists.
    // Nothing is measured or repainted here.
    style.keisen_list = &chart->bars;
    style.bunseki_lists = &chart->lines;
    style.keisan_list = &chart->calcs;
}

int GraphPanel::PlotWidth() const { return plot->GetBitWidth(); }
int GraphPanel::PlotHeight() const { return plot->GetBitHeight(); }

int GraphPanel::VerticalMax() const
{
    // Computed from the style as it stands, so scale_max, y_ichimemori and pixel_to_yen must be up
    // to date before the call.
    return VerticalScrollMax(style.scale_max, style.scale_min, style.y_ichimemori, style.pixel_to_yen, PlotHeight());
}

int GraphPanel::HorizontalMax() const
{
    RECT r{};
    if (GetHWND()) GetClientRect(GetHWND(), &r);
    // Without a bar list the count is 0.
    const int count = style.keisen_list ? style.keisen_list->GetBarCount() : 0;
    return HorizontalScrollMax(count, r.right - kChartBarThickness, style.x_haba_p);
}

void GraphPanel::SetHorizontalMax() { hscroll->SetMaxRimit(HorizontalMax()); }

// A list shorter than the plot keeps today's bar where a long list has it.
int GraphPanel::FirstBarAt(int position)
{
    const int max = HorizontalMax();
    // With a range of 1 or more the scroll position is itself the first bar. Otherwise the list
    // fits the plot, and the place is worked out from how far today's bar is from the newest;
    // without a bar for today the position is used as it is.
    if (max >= 1 || !style.keisen_list) return position;
    KeisenElm* today = style.keisen_list->SearchDate(style.today);
    if (!today) return position;
    return FirstBarForPosition(position, max, BarsFromNewest(style.keisen_list, today));
}

LRESULT GraphPanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPanelX::OnSize(hwnd, wParam, lParam);
    RECT r{};
    GetClientRect(hwnd, &r);
    // Fifty graduation heights in pixels: a y_ichimemori of 2 gives 100.
    style.kijyun_px = 50.0 * style.y_ichimemori;
    style.pixel_to_yen = PixelToYen(style.kijyunchi, style.y_ichimemori);
    const ChartPanelLayout l = LayoutChartPanel(r.right, r.bottom);
    Place(plot.get(), l.plot);
    // The range counts the graduations the plot does not show: the position follows it,
    // so the view stays and the next notch moves it one graduation.
    vscroll->SetMaxRimit(VerticalMax());
    vscroll->SetSriderPosition(VerticalPositionForBottomYen(style.bottom_yen, vscroll->GetMaxRimit(),
                                                            style.y_ichimemori, style.pixel_to_yen));
    Place(vscroll.get(), l.vscroll);
    Place(vslider.get(), l.vslider);
    // A chart scrolled to its newest bars stays there, also when only its height changed.
    const bool pinned = hscroll->GetSriderPosition() == hscroll->GetMaxRimit();
    SetHorizontalMax();
    // KeepHorizontalPlace has to stay the first operand: it notes the new width and moves the bar,
    // also when the chart was not at its end. The jump to the end is left for when it did nothing.
    if (!KeepHorizontalPlace(l.plot.width) && pinned) hscroll->SetSriderPosition(hscroll->GetMaxRimit());
    // A wider plot shortens the range, and the bar's position is cut back to it: the
    // chart follows, so the list's end never stands left of the right edge with empty
    // slots after it.
    if (pinned || FirstBarAt(hscroll->GetSriderPosition()) != style.first_bar)
        SendMessageA(hwnd, WM_COMMAND, kHScrollId, hscroll->GetSriderPosition());
    Place(hslider.get(), l.hslider);
    Place(hscroll.get(), l.hscroll);
    Place(combo.get(), l.combo);
    return 0;
}

// A plot that narrows (the side panel opens) or widens keeps today's bar where it was,
// beside the price scale; a chart scrolled back into history keeps its left edge. A plot
// of no width (a minimised window) shows nothing and changes nothing: the next width is
// measured against the last one that showed the chart. False when the width stayed or
// there was none before.
bool GraphPanel::KeepHorizontalPlace(int plotWidth)
{
    if (plotWidth <= 0) return false;
    const int was = shownWidth;
    shownWidth = plotWidth;
    KeisenList* bars = style.keisen_list;
    if (was <= 0 || was == plotWidth || !bars) return false;
    const int count = bars->GetBarCount();
    KeisenElm* today = bars->SearchDate(style.today);
    // The place of today's bar counted from the oldest: with 500 bars and today 10 from the newest
    // it is 490. Without a bar for today it is 0.
    const int anchor = today ? count - BarsFromNewest(bars, today) : 0;
    // At least 1, because the widths are divided by it. The division gives whole bars: a plot of
    // 800 pixels with bars of 6 shows 133, one of 600 shows 100.
    const int w = std::max(style.x_haba_p, 1);
    hscroll->SetSriderPosition(PositionAfterResize(style.first_bar, was / w, plotWidth / w, anchor, count));
    return true;
}

LRESULT GraphPanel::OnMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPanelX::OnMove(hwnd, wParam, lParam);
    return 0;
}

void GraphPanel::Repaint(bool quick)
{
    // The quick drawing is for movements that bring many repaints in a row, and a full one draws
    // everything. The background is not erased, as the bitmap covers it.
    if (quick)
        plot->DrawForScroll();
    else
        plot->Draw();
    if (plot->GetHWND()) InvalidateRect(plot->GetHWND(), nullptr, FALSE);
}

LRESULT GraphPanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The window test keeps a command with an lParam of 0 from being taken for a combo box that
    // has no window yet.
    if (combo->GetHWND() && reinterpret_cast<HWND>(lParam) == combo->GetHWND() && HIWORD(wParam) == 0x111) {
        OnStepChosen();
        return 0;
    }
    switch (LOWORD(wParam)) {
    // The scroll bars carry their position in lParam, and so do the messages this panel sends to
    // itself. The sliders are asked for their ratio instead.
    case kHScrollId: OnHorizontalPosition(static_cast<int>(lParam)); break;
    case kVScrollId: OnVerticalPosition(static_cast<int>(lParam)); break;
    case kHSliderId: OnBarWidthSlider(); break;
    case kVSliderId: OnGraduationSlider(); break;
    default: return ZPanelX::OnCommand(hwnd, wParam, lParam);
    }
    return 0;
}

void GraphPanel::OnHorizontalPosition(int position)
{
    // All notified horizontal moves end here, so this is where the first bar follows the scroll
    // position.
    style.first_bar = FirstBarAt(position);
    Repaint(Dragging(hscroll.get()) || Dragging(hslider.get()) || plot->InMouseHandler());
}

void GraphPanel::OnVerticalPosition(int position)
{
    style.bottom_yen = BottomYenAt(position, vscroll->GetMaxRimit(), style.y_ichimemori, style.pixel_to_yen);
    bool quick = false;
    // The wheel is asked about before the mouse handler in general: a wheel step gets the full
    // drawing, though it too may come from inside a mouse handler.
    if (Dragging(vscroll.get()))
        quick = true;
    else if (plot->InWheel())
        quick = false;
    else
        quick = plot->InMouseHandler() != 0;
    Repaint(quick);
}

void GraphPanel::OnBarWidthSlider()
{
    const int width = BarWidthFromRatio(hslider->GetSlidWariai(), style.x_haba_p);
    // The old width is kept before the new one replaces it. The new one also goes into the
    // application's scale for this period.
    style.prev_x_haba_p = style.x_haba_p;
    style.x_haba_p = width;
    if (apli) apli->CurrentScale[period].x_haba_p = width;
    // Wider bars mean fewer on screen, so the range has to be renewed before today's bar is moved
    // to.
    SetHorizontalMax();
    Repaint(Dragging(hslider.get()));
    // The move notifies this panel, which sets the first bar and repaints again with it. Without a
    // bar for today the repaint above is the only one and the first bar stays.
    if (KeisenElm* today = style.keisen_list ? style.keisen_list->SearchDate(style.today) : nullptr)
        MoveHScrollToBar(today, true);
}

void GraphPanel::OnGraduationSlider()
{
    // The old ratio is kept before the graduation changes. kijyun_px and pixel_to_yen are derived
    // from the new graduation and must be set before VerticalMax reads them.
    style.prev_pixel_to_yen = style.pixel_to_yen;
    style.y_ichimemori = GraduationFromRatio(vslider->GetSlidWariai());
    if (apli) apli->CurrentScale[period].y_ichimemori = style.y_ichimemori;
    style.kijyun_px = 50.0 * style.y_ichimemori;
    style.pixel_to_yen = PixelToYen(style.kijyunchi, style.y_ichimemori);
    // The scroll range counts graduations: it follows, and the bottom edge keeps its price.
    const int max = VerticalMax();
    vscroll->SetMaxRimit(max);
    // This product is the price height of one graduation. At 0 no position matches the bottom
    // price, so the bar stays where it is.
    if (style.y_ichimemori * style.pixel_to_yen > 0)
        vscroll->SetSriderPosition(VerticalPositionForBottomYen(style.bottom_yen, max, style.y_ichimemori, style.pixel_to_yen));
    RedrawBar(vscroll.get());
    Repaint(Dragging(vslider.get()));
}

void GraphPanel::OnStepChosen()
{
    // The choice is read from the combo's caption; a missing caption or one that is no number
    // gives 0 and is ignored below.
    const char* caption = combo->GetCaption();
    const int step = caption ? atoi(caption) : 0;
    // A step below 1 would make every price row the same price.
    if (step < 1) return;
    style.kijyunchi = step;
    // Kept for this period, so InitNehabaCombo uses the chosen step again instead of one worked
    // out from the prices.
    RememberedStep() = step;
    style.pixel_to_yen = PixelToYen(style.kijyunchi, style.y_ichimemori);
    if (style.keisen_list)
        style.scale_max = ScaleTop(HighestHighAll(style.keisen_list), style.kijyunchi, style.desktop_rect.bottom);
    // Each value here rests on the one before: the step gives pixel_to_yen and scale_max, and
    // these give the range.
    vscroll->SetMaxRimit(VerticalMax());
    // The first element is the newest, and GetNext goes towards older bars. Bars without an open,
    // such as days still to come, are passed over because they have no close to move to.
    KeisenElm* newest = style.keisen_list ? style.keisen_list->GetFirstElm() : nullptr;
    while (newest && !newest->GetOpen()) newest = newest->GetNext();
    if (newest) MoveVScrollToBar(newest);
    Repaint(false);
}

int& GraphPanel::RememberedStep()
{
    // Returned by reference so that callers can store a step as well. Without an application
    // element, the panels share this one fallback.
    static int none = 0;
    return apli ? apli->CurrentSonota[period] : none;
}

void GraphPanel::RedrawBar(ZControl* bar)
{
    // Does what fits the control's type: a scroll bar brings its thumb to the new position first,
    // then a bitmap control draws itself, and last the window shows the result.
    if (auto* s = dynamic_cast<ZScrollControl2*>(bar)) s->SriderPositionUpdate();
    if (auto* b = dynamic_cast<ZBitMapControl*>(bar)) b->Draw();
    if (bar->GetHWND()) InvalidateRect(bar->GetHWND(), nullptr, FALSE);
}

void GraphPanel::InitNehabaCombo()
{
    const long long h = style.keisen_list ? HighestHighFromNewestTraded(style.keisen_list) : 0;
    const int remembered = RememberedStep();
    // A step the user chose earlier wins. With none remembered, the highest price picks the step
    // from the period's ladder.
    style.kijyunchi = remembered >= 1 ? remembered : NehabaLadderStep(style.period_letter[0], h);
    ZStringList* items = combo->GetStringList();
    // The entries are made anew each time, since the list depends on the period letter and must
    // not grow with every chart.
    items->Release();
    items->initialize();
    for (const std::string& item : NehabaComboItems(style.period_letter[0]))
        items->CreateStringElm(const_cast<char*>(item.c_str()));
    // Both values depend on the step chosen above, and the scroll ranges set later depend on them.
    style.pixel_to_yen = PixelToYen(style.kijyunchi, style.y_ichimemori);
    style.scale_max = ScaleTop(h, style.kijyunchi, style.desktop_rect.bottom);
    style.scale_min = 0;
    char caption[16];
    // Sixteen bytes hold any 32-bit number with its sign and the closing zero, 12 at most.
    // OnStepChosen reads the step back from this caption.
    snprintf(caption, sizeof caption, "%d", style.kijyunchi);
    combo->SetCaption(caption);
}

void GraphPanel::MoveVScrollToBar(KeisenElm* bar)
{
    const int max = vscroll->GetMaxRimit();
    // The year chart, period 3, stays at the end of its range; the others move to the bar's close.
    // A missing bar or close counts as 0.
    int position = max;
    if (period != 3) {
        const double close = bar && bar->GetClose() ? *bar->GetClose() : 0.0;
        position = VerticalPositionForClose(close, style.scale_min, max, style.y_ichimemori, style.pixel_to_yen,
                                            PlotHeight());
    }
    vscroll->SetSriderPosition(position);
    // The position is read back from the scroll bar, which cuts it to its range, so the bottom
    // price matches what the bar shows.
    style.bottom_yen = BottomYenAt(vscroll->GetSriderPosition(), max, style.y_ichimemori, style.pixel_to_yen);
    RedrawBar(vscroll.get());
}

void GraphPanel::MoveHScrollToBar(KeisenElm* bar, bool notify)
{
    const int count = style.keisen_list ? style.keisen_list->GetBarCount() : 0;
    const int n = style.keisen_list ? BarsFromNewest(style.keisen_list, bar) : 0;
    hscroll->SetSriderPosition(HorizontalPositionForBar(n, hscroll->GetMaxRimit(), count));
    // With notify the message leads to OnHorizontalPosition, which sets the first bar and
    // repaints. Without it, or before the window exists, only the first bar is set and the caller
    // has to repaint.
    if (notify && GetHWND())
        SendMessageA(GetHWND(), WM_COMMAND, kHScrollId, hscroll->GetSriderPosition());
    else
        style.first_bar = FirstBarAt(hscroll->GetSriderPosition());
    RedrawBar(hscroll.get());
}

void GraphPanel::InitScrollPosition()
{
    // Both ranges come first, because the moves below compute their positions against them.
    vscroll->SetMaxRimit(VerticalMax());
    SetHorizontalMax();
    // Each bar is drawn once: by the move to today's bar, or here when there is none.
    bool movedH = false, movedV = false;
    if (KeisenElm* today = style.keisen_list ? style.keisen_list->SearchDate(style.today) : nullptr) {
        // No notification here: the chart is painted once, at the end.
        MoveHScrollToBar(today, false);
        movedH = true;
        // Stricter than the search in OnStepChosen: the bar needs an open and a close other than
        // 0.00, so gap days are passed over as well and the view does not drop to price 0.
        KeisenElm* b = style.keisen_list->GetFirstElm();
        while (b && !(b->GetOpen() && std::string(b->GetCloseText()) != "0.00")) b = b->GetNext();
        if (b) MoveVScrollToBar(b);
        movedV = b != nullptr;
    }
    if (!movedH) RedrawBar(hscroll.get());
    if (!movedV) RedrawBar(vscroll.get());
    // The sliders are set from the style, so the knobs agree with a width and graduation that did
    // not come from them.
    hslider->SetSridPosision(RatioFromBarWidth(style.x_haba_p, hslider->GetSlidWariai()));
    vslider->SetSridPosision(RatioFromGraduation(style.y_ichimemori, vslider->GetSlidWariai()));
    Repaint(false);
}

void GraphPanel::UpdateThemaColor()
{
    // Without an application element the colours set in the constructor remain.
    if (!apli) return;
    const COLORREF back = apli->ChartBackCr;
    GetBackGroundC()->SetDefCr(back);
    GetPenC()->SetDefCr(back);
    style.grbuckcr = back;
    style.hiduke_sencr = apli->ChartHidukeSenCr;
    style.nedan_sencr = apli->ChartNedanSenCr;
    style.nedan_fontcr = style.hiduke_fontcr = apli->ChartCr4;
    style.title_cr = apli->ChartTitleCr;
    style.info_cr = apli->ChartCr7;
    style.dekidaka_sencr = apli->ChartDekidakaSenCr;
    style.dekidaka_buckcr = apli->ChartDekidakaBuckCr;
    style.yousen_sencr = apli->ChartYousenSenCr;
    style.yousen_buckcr = apli->ChartYousenBuckCr;
    style.insen_sencr = apli->ChartInsenSenCr;
    style.insen_buckcr = apli->ChartInsenBuckCr;
    style.bunkatsu_yousen_sencr = apli->ChartCr14;
    style.bunkatsu_yousen_buckcr = apli->ChartCr15;
    style.bunkatsu_insen_sencr = apli->ChartCr16;
    style.bunkatsu_insen_buckcr = apli->ChartCr17;
    style.takayasu_label_cr = style.takayasu_leader_cr = apli->ChartCr5;
    // The tools' colours (crosshair, measures, lines, marks, texts, memos) are the user's,
    // chosen on the style page and kept in the settings: a theme leaves them as they are.
    style.hover_cr = 0x888888;
    style.select_cr = 0xD7FF;
    // Called after the style has its new colours, since the plot area works from this same style.
    plot->UpdateThemaColor();
    const Colorable& scroll = apli->ThemaScrollColors;
    for (ZScrollControl2* bar : {static_cast<ZScrollControl2*>(hscroll.get()), static_cast<ZScrollControl2*>(vscroll.get())})
        ColourBar(bar, back, scroll.GetDefCr(), scroll.GetOverCr(), scroll.GetSelectCr());
    for (ZRangeSliderControl* s : {static_cast<ZRangeSliderControl*>(hslider.get()), static_cast<ZRangeSliderControl*>(vslider.get())}) {
        s->GetBackGroundC()->SetDefCr(back);
        s->SetSliderSenCr(apli->ThemaScrollColors.GetOverCr());
        s->SetSliderBuckCr(apli->ThemaScrollColors.GetDefCr());
        // A slider may have no knob; then just its track is coloured.
        if (ZRangeSlider* knob = s->GetSlider()) {
            knob->SetSliderSenCr(apli->ThemaScrollColors.GetSelectCr());
            knob->SetSliderBuckCr(apli->ThemaScrollColors.GetOverCr());
        }
    }
    combo->GetBackGroundC()->SetDefCr(apli->ThemaComboColors.GetDefCr());
    combo->GetPenC()->SetDefCr(apli->ThemaComboFrameColors.GetDefCr());
    combo->GetFontable()->GetFontC()->SetDefCr(apli->ThemaPageMojiCr);
}
