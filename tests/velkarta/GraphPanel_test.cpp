// One period chart: the step combo, the zoom sliders and the scroll bars turned into the
// style record's scale, a chart pinned to its newest bars through a resize, a resize that
// keeps the prices in view, and an empty chart.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ChartFixture.h"
#include "Gallery.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZComboBoxX.h"
#include "ZRangeSliderControl.h"
#include "ZScrollControl2.h"
#include "model/ChartApliElement.h"
#include "model/ChartPalette.h"
#include "model/KeisenChartSet.h"
#include "view/GraphPanel.h"
#include "view/GraphPlotAreaPanel.h"
#include "view/HomePanel.h"

namespace {

struct Chart {
    ChartFixture f;
    TestHost host{1000, 600};
    Shown<HomePanel> home{f.apli.get()};
    Chart()
    {
        FillChartPalette(*f.apli, CHART_THEMA_LIGHT);
        f.apli->AdPanelViewType = 0;
        home.Show(host, 1);
        home->Move(0, 0, 1000, 600, TRUE);
        home->UpdateThemaColor();
        home->LoadKeisen();
        PumpMessages();
    }
    GraphPanel* daily() { return home->GetDayGraph(); }
    GraphStyle* style() { return daily()->GetGraphStyle(); }
    void Choose(const char* step)
    {
        ZComboBoxX* combo = daily()->GetStepCombo();
        combo->SetCaption(const_cast<char*>(step));
        SendMessageA(daily()->GetHWND(), WM_COMMAND, MAKEWPARAM(kStepComboId, 0x111),
                     reinterpret_cast<LPARAM>(combo->GetHWND()));
    }
    // Drags the slider's knob to the place of the ratio, as a user would: the button goes
    // down on the knob, the pointer moves, and the button comes up over the moved knob.
    void Slide(ZRangeSliderControl* slider, bool horizontal, float ratio)
    {
        HWND knob = slider->GetSlider()->GetHWND();
        RECT k{}, track{};
        GetWindowRect(knob, &k);
        GetWindowRect(slider->GetHWND(), &track);
        const int now = horizontal ? k.left - track.left : k.top - track.top;
        const int d = static_cast<int>(ratio * slider->GetRange() + 0.5f) - now;
        const LPARAM moved = horizontal ? MAKELPARAM(2 + d, 2) : MAKELPARAM(2, 2 + d);
        PostMessageA(knob, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        PostMessageA(knob, WM_MOUSEMOVE, MK_LBUTTON, moved);
        PumpMessages();
        PostMessageA(knob, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        PumpMessages();
    }
};

}  // namespace

TEST(GraphPanel, AChosenStepRescalesAndIsRemembered)
{
    Chart c;
    ASSERT_EQ(c.style()->kijyunchi, 200);
    c.Choose("500");
    EXPECT_EQ(c.style()->kijyunchi, 500);
    EXPECT_EQ(c.f.apli->CurrentSonota[0], 500);
    EXPECT_DOUBLE_EQ(c.style()->pixel_to_yen, 500 / 250.0);
    // The newest traded close stays in the middle of the plot.
    const int H = c.daily()->GetPlotArea()->GetBitHeight();
    EXPECT_NEAR(c.style()->bottom_yen + H / 2 * c.style()->pixel_to_yen, 1020, 5 * c.style()->pixel_to_yen);
    // A step below 1 is refused.
    c.Choose("0");
    EXPECT_EQ(c.style()->kijyunchi, 500);
    c.Choose("abc");
    EXPECT_EQ(c.style()->kijyunchi, 500);
    // Remembered for the code: back after a change of code and a return.
    SaveGraphData(c.f.apli.get(), c.f.Code(ChartFixture::kOtherCode));
    c.home->LoadKeisen();
    EXPECT_EQ(c.style()->kijyunchi, 100);  // the other code's highs of 510
    SaveGraphData(c.f.apli.get(), c.f.Code(ChartFixture::kCode));
    c.home->LoadKeisen();
    EXPECT_EQ(c.style()->kijyunchi, 500);
    EXPECT_STREQ(c.daily()->GetStepCombo()->GetCaption(), "500");
}

TEST(GraphPanel, ZoomSlidersSetBarWidthAndGraduation)
{
    Chart c;
    c.Slide(c.daily()->GetHSlider(), true, 0.55f);
    EXPECT_EQ(c.style()->x_haba_p, 11);
    EXPECT_EQ(c.f.apli->CurrentScale[0].x_haba_p, 11);
    c.Slide(c.daily()->GetHSlider(), true, 0.07f);
    EXPECT_EQ(c.style()->x_haba_p, 11);
    // Today's bar comes back to 30 slots left of the right edge.
    KeisenList& bars = c.home->GetChartSet()->Bars(0);
    const int today = GetKeisenElmIndex(bars.GetLastElm(), bars.FindDate(ChartFixture::kToday));
    const int slots = c.daily()->GetPlotArea()->GetBitWidth() / 11;
    EXPECT_EQ(today - c.style()->first_bar, slots - 30);

    c.Slide(c.daily()->GetVSlider(), false, 0.9f);
    EXPECT_EQ(c.style()->y_ichimemori, 10);
    EXPECT_DOUBLE_EQ(c.style()->kijyun_px, 500.0);
    EXPECT_DOUBLE_EQ(c.style()->pixel_to_yen, 200 / 500.0);
    SaveGallery("GraphPanel_zoomed", c.daily()->GetHWND());
}

TEST(GraphPanel, AChartAtItsNewestBarsStaysThereThroughAResize)
{
    Chart c;
    ZHorizonScroll2* bar = c.daily()->GetHScroll();
    SendMessageA(c.daily()->GetHWND(), WM_COMMAND, kHScrollId, bar->GetMaxRimit());
    bar->SetSriderPosition(bar->GetMaxRimit());
    c.home->Move(0, 0, 700, 600, TRUE);
    PumpMessages();
    EXPECT_EQ(bar->GetSriderPosition(), bar->GetMaxRimit());
    EXPECT_EQ(c.style()->first_bar, bar->GetMaxRimit());
    c.home->Move(0, 0, 1000, 600, TRUE);
    PumpMessages();
    EXPECT_EQ(c.style()->first_bar, bar->GetMaxRimit());
}

TEST(GraphPanel, AnEmptyChartTakesTheLadderBottomAndARangeOfOne)
{
    ChartFixture f;
    TestHost host(800, 500);
    KeisenChart empty;
    const int expected[4] = {5, 10, 10, 100};
    for (int p = 0; p < 4; ++p) {
        Shown<GraphPanel> chart(const_cast<char*>("日足"), f.apli.get(), p);
        chart->SetChart(&empty);
        chart.Show(host, 1);
        chart->Move(0, 0, 800, 500, TRUE);
        chart->InitNehabaCombo();
        chart->InitScrollPosition();
        EXPECT_EQ(chart->GetGraphStyle()->kijyunchi, expected[p]) << p;
        EXPECT_EQ(chart->GetHScroll()->GetMaxRimit(), 1) << p;
        EXPECT_EQ(chart->GetHScroll()->GetSriderPosition(), 1) << p;
    }
}

TEST(GraphPanel, AThemeLeavesTheToolColoursTheUserChose)
{
    Chart c;
    GraphStyle* s = c.style();
    s->jyuji_sencr = 0x123456;
    s->linesen_cr = 0x654321;
    s->memo_cr = 0x0A0B0C;
    FillChartPalette(*c.f.apli, CHART_THEMA_DARK);
    c.home->UpdateThemaColor();
    EXPECT_EQ(s->jyuji_sencr, 0x123456u);
    EXPECT_EQ(s->linesen_cr, 0x654321u);
    EXPECT_EQ(s->memo_cr, 0x0A0B0Cu);
    // The chart's own colours follow the theme.
    EXPECT_EQ(s->grbuckcr, c.f.apli->ChartBackCr);
    EXPECT_EQ(s->insen_buckcr, c.f.apli->ChartInsenBuckCr);
    EXPECT_EQ(s->bunkatsu_insen_buckcr, c.f.apli->ChartCr17);
}

// A detached chart's window is taller than its place in the home screen: the resize keeps
// the prices in view, and the next notch of the vertical bar moves them one graduation.
TEST(GraphPanel, AResizeKeepsTheViewAndTheNextNotchMovesItOneGraduation)
{
    Chart c;
    ZVerticalScroll2* bar = c.daily()->GetVScroll();
    // What the bar does on a click of its arrow: moves and reports its position.
    auto notch = [&](int d) {
        bar->SetSriderPosition(bar->GetSriderPosition() + d);
        SendMessageA(c.daily()->GetHWND(), WM_COMMAND, kVScrollId, bar->GetSriderPosition());
    };
    for (int height : {1000, 400, 600}) {
        const int bottom = c.style()->bottom_yen;
        c.home->Move(0, 0, 1000, height, TRUE);
        PumpMessages();
        EXPECT_EQ(c.style()->bottom_yen, bottom) << height;
        const double graduation = c.style()->y_ichimemori * c.style()->pixel_to_yen;
        notch(-1);
        EXPECT_NEAR(c.style()->bottom_yen, bottom + graduation, 1) << height;
        notch(+1);
        EXPECT_NEAR(c.style()->bottom_yen, bottom, 1) << height;
    }
}
