// Velkarta.exe over the sample profile, its side panel opened, widened and closed by clicks
// on the title bar's side-view button as the mouse gives them: the daily chart keeps its
// newest candles where they were, beside the price scale, and the navigator leaves the
// code's name and the code line readable. Read back from the program's own window.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "Gallery.h"
#include "Input.h"
#include "Pixels.h"
#include "ProgramMenus.h"
#include "ProgramRun.h"
#include "TestWindows.h"

namespace {

// The title bar's side-view button (its control id).
constexpr int kSideViewButton = 7102;
// The ground the navigator leaves before it after the title: wider than the gaps between
// the title's characters and words.
constexpr int kClearBand = 8;

RECT WindowRect(HWND h)
{
    RECT r{};
    GetWindowRect(h, &r);
    return r;
}

int Width(HWND h)
{
    const RECT r = WindowRect(h);
    return r.right - r.left;
}

bool Dark(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 0x60; }

// What the daily plot shows: how far its rightmost candle stands from the plot's right
// edge. Candles are the dark columns below the title, the floating strips and the bar
// information's place, above the date rows and left of the price labels' 60 pixels.
struct PlotReading {
    int width = 0;
    int candleGap = -1;  // the plot's width less the rightmost candle column; -1: none
};

PlotReading Read(HWND plot)
{
    const Pixels p = CaptureChild(plot);
    PlotReading r;
    r.width = p.width;
    for (int x = p.width - 61; x >= 0 && r.candleGap < 0; --x)
        for (int y = 150; y < p.height - 70; ++y)
            if (Dark(p.At(x, y))) {
                r.candleGap = p.width - x;
                break;
            }
    return r;
}

// Ink of the title's lines (lightened by their patch of ground) in a column of the plot's
// picture, in the rows of the name and the code line.
bool TitleInk(const Pixels& p, int x)
{
    for (int y = 8; y < 60; ++y) {
        const COLORREF c = p.At(x, y);
        if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 0xA0) return true;
    }
    return false;
}

class VelkartaSidePanel : public testing::Test {
protected:
    void SetUp() override
    {
        sample.Start();
        if (HasFatalFailure()) return;
        main = sample.main;
        plot = sample.plot;
        chart = GetParent(plot);
        ASSERT_TRUE(PumpUntil([&] { return Read(plot).candleGap > 0; }, 15000));
        ASSERT_TRUE(PumpUntil(
            [&] { return (navigator = VisibleWindowOf(sample.run->Pid(), "IdouPanel")) != nullptr; }, 10000));
        button = GetDlgItem(FindVisibleChild(main, "TitleBar"), kSideViewButton);
        ASSERT_NE(button, nullptr);
    }
    void TearDown() override { sample.Close(); }

    // One click on the side-view button, given again when the chart's width has not changed
    // (a click the program did not take); true once the chart has a new width and the plot
    // reads the same twice in a row.
    bool ClickSideView()
    {
        const int before = Width(chart);
        const RECT b = WindowRect(button);
        for (int tries = 0; tries < 3; ++tries) {
            input::ScreenClick(POINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2});
            if (PumpUntil([&] { return Width(chart) != before; }, 10000)) break;
        }
        if (Width(chart) == before) return false;
        PlotReading last;
        return PumpUntil([&] {
            const PlotReading now = Read(plot);
            const bool settled = now.width == Width(plot) && now.candleGap == last.candleGap && now.candleGap > 0;
            last = now;
            return settled;
        }, 10000);
    }

    // The navigator does not lie over the title's lines. The display shows the strip
    // over the plot, so what it covers cannot be read: the title shows ink left of the
    // navigator, and a band of ground before the navigator's left edge, where a strip
    // laid over the name would cut it.
    testing::AssertionResult NavigatorClearOfTitle()
    {
        const RECT p = WindowRect(plot), n = WindowRect(navigator);
        const Pixels picture = CaptureChild(plot);
        const int left = n.left - p.left;
        if (n.top - p.top >= 60 || left >= picture.width - 60) return testing::AssertionSuccess();
        int ink = -1;
        for (int x = 0; x < left; ++x)
            if (TitleInk(picture, x)) ink = x;
        if (ink < 0) return testing::AssertionFailure() << "no title left of the navigator at " << left;
        if (ink < left - kClearBand) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the navigator at " << left << " cuts the title, whose ink runs to "
                                           << ink;
    }

    SampleVelkarta sample;
    HWND main = nullptr, chart = nullptr, plot = nullptr, navigator = nullptr, button = nullptr;
};

}  // namespace

TEST_F(VelkartaSidePanel, TheNewestCandlesStayBesideThePriceScaleAsTheSidePanelOpensAndCloses)
{
    const PlotReading first = Read(plot);
    EXPECT_TRUE(NavigatorClearOfTitle());
    SaveGallery("Velkarta_side_panel_first_screen", main);
    // From the saved panel (or the whole width, where no browser shows) through the wide
    // panel and the closed one: narrower and wider plots.
    for (int click = 1; click <= 3; ++click) {
        SCOPED_TRACE(click);
        const int was = Width(chart);
        ASSERT_TRUE(ClickSideView()) << "the side-view button changes the chart's width";
        const PlotReading r = Read(plot);
        EXPECT_LE(std::abs(r.candleGap - first.candleGap), 6)
            << "the newest candle " << r.candleGap << " pixels from the right edge (" << first.candleGap
            << " at the start), the chart " << was << " then " << Width(chart) << " wide";
        EXPECT_TRUE(NavigatorClearOfTitle());
        SaveGallery("Velkarta_side_panel_click_" + std::to_string(click), main);
    }
}
