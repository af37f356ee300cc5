// The colour swatch element: its colour and colour text, its picture in each state on a
// canvas, and the notices of hover and release.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "Pixels.h"
#include "Shown.h"
#include "TestCanvas.h"
#include "TestWindows.h"
#include "ZPanelColorChoseElement.h"
#include "core/ControlWindow.h"

namespace {
// A window that records the commands it hears.
class Hearer : public ZControl {
public:
    // The const_cast is needed because the base constructor takes a char* while the name given is
    // a literal.
    Hearer() : ZControl(const_cast<char*>("hearer"), 0, 0, 40, 40) {}
    void Show(HWND parent, int id) override
    {
        SetHWND(ShowControlWindow(this, "ztest_swatch_hearer", WS_CHILD | WS_VISIBLE, parent, id));
    }
    LRESULT OnCommand(HWND, WPARAM w, LPARAM l) override
    {
        // Only the two parameters are kept: wParam tells which notice it is and lParam which
        // element sent it, and the tests compare both.
        heard.push_back({WM_COMMAND, w, l});
        return 0;
    }
    std::vector<HostMessage> heard;
};
}  // namespace

TEST(ZPanelColorChoseElement, ColourTextsAndColours)
{
    ZPanelColorChoseElement swatch;
    EXPECT_STREQ(swatch.GetRGBs(), "0,0,0");
    // Each text is set and read back. The last number goes to blue and those before it fill from
    // red, so "255" is blue alone and "12,34" leaves green at 0. A part above 255 keeps its low
    // byte: 300 - 256 = 44.
    struct {
        const char* text;
        COLORREF colour;
        const char* back;
    } cases[] = {
        {"255,128,0", RGB(255, 128, 0), "255,128,0"},
        {"300,0,0", RGB(44, 0, 0), "44,0,0"},
        {"255", RGB(0, 0, 255), "0,0,255"},
        {"12,34", RGB(12, 0, 34), "12,0,34"},
    };
    for (const auto& c : cases) {
        swatch.SetRGBs(c.text);
        EXPECT_EQ(swatch.GetMyCR(), c.colour) << c.text;
        EXPECT_STREQ(swatch.GetRGBs(), c.back);
    }
    swatch.SetMyCR(RGB(64, 128, 255));
    EXPECT_STREQ(swatch.GetRGBs(), "64,128,255");
    // The three-number setter cuts to a byte too: 257 becomes 1 and -1 becomes 255.
    swatch.SetMyCR(256 + 1, 2, -1);
    EXPECT_EQ(swatch.GetMyCR(), RGB(1, 2, 255));
}

TEST(ZPanelColorChoseElement, TheFrameShowsPressAndHoverAtTheScrolledPlace)
{
    TestCanvas canvas(60, 40);
    ZPanelColorChoseElement swatch;
    swatch.SetLeft(11);
    swatch.SetTop(6);
    swatch.SetWidth(15);
    swatch.SetHeight(15);
    swatch.SetDrawLeft(canvas.LeftOffset());
    swatch.SetDrawTop(canvas.TopOffset());
    swatch.SetMyCR(RGB(255, 0, 0));
    // The colours are COLORREF values, blue in the high byte, so 0x008CFF is red 255, green 140,
    // blue 0. The last two rows give the same frame with and without the pointer, so pressed wins
    // over hover.
    struct {
        int over, pressed;
        COLORREF frame;
    } states[] = {{0, 0, 0xE9E9E9}, {1, 0, 0x008CFF}, {1, 1, 0xEEEEEE}, {0, 1, 0xEEEEEE}};
    for (const auto& s : states) {
        swatch.isMouseOver(s.over);
        swatch.isSelect(s.pressed);
        swatch.Draw(canvas.dc());
        // Left 11 and top 6 less the resting offset of 1 put the 15 by 15 box at (10, 5), so this
        // strip is its top row.
        EXPECT_TRUE(AreaColour(canvas.dc(), RECT{10, 5, 25, 6}, s.frame)) << s.over << s.pressed;
        EXPECT_TRUE(AreaColour(canvas.dc(), RECT{11, 6, 24, 19}, RGB(255, 0, 0)));
    }
    EXPECT_EQ(swatch.GetMemHDC(), canvas.dc());
    canvas.Clear();
    // The offsets were lent to the swatch as pointers, so scrolling the canvas moves it without
    // setting them again: 11 - 6 = 5, and the inside starts one pixel further in, at 6.
    canvas.ScrollTo(6, 1);
    swatch.Draw(canvas.dc());
    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{6, 6, 19, 19}, RGB(255, 0, 0))) << "scrolled by 5";
    EXPECT_TRUE(canvas.Save("ZPanelColorChoseElement"));
}

TEST(ZPanelColorChoseElement, HoverAndReleaseTellTheListenerAndTheCanvasPanel)
{
    TestHost host;
    Shown<Hearer> panel;  // the canvas panel: the parent of the host window
    panel.Show(host, 1);
    Shown<Hearer> area;
    area.Show(panel.hwnd(), 2);
    Shown<Hearer> listener;
    listener.Show(host, 3);
    ZPanelColorChoseElement swatch;
    // The swatch makes no window of its own. It takes the area's handle and an id, and the release
    // notice goes to that window's parent, which is the panel.
    swatch.Show(area.hwnd(), 372);
    swatch.SetListener(listener.get());
    const LPARAM self = reinterpret_cast<LPARAM>(&swatch);

    swatch.isMouseOver(1);
    swatch.isMouseOver(0);
    ASSERT_EQ(listener->heard.size(), 1u) << "only the pointer coming over tells";
    EXPECT_EQ(listener->heard[0].wParam, 372u);
    EXPECT_EQ(listener->heard[0].lParam, self);

    swatch.OnLButtonDown(area.hwnd(), 0, 0);
    EXPECT_EQ(swatch.isSelect(), 1);
    swatch.OnLButtonUp(area.hwnd(), 0, 0);
    EXPECT_EQ(swatch.isSelect(), 0);
    ASSERT_EQ(panel->heard.size(), 1u);
    EXPECT_EQ(panel->heard[0].wParam, 372u);
    EXPECT_EQ(panel->heard[0].lParam, self);
    ASSERT_EQ(listener->heard.size(), 2u);
    // The listener hears the release with ZSWATCH_PICKED in the high word, which tells it from the
    // hover notice, where wParam is the bare id.
    EXPECT_EQ(listener->heard[1].wParam, static_cast<WPARAM>(MAKEWPARAM(372, ZSWATCH_PICKED)));

    swatch.isEnable(0);
    swatch.OnLButtonDown(area.hwnd(), 0, 0);
    swatch.OnLButtonUp(area.hwnd(), 0, 0);
    EXPECT_EQ(swatch.isSelect(), 0);
    EXPECT_EQ(panel->heard.size(), 1u) << "a disabled swatch says nothing";
    EXPECT_EQ(listener->heard.size(), 2u);
}
