// Lines, ruled-line samples, rectangles, paper and dividers drawn on a canvas, and the
// ruled-line sample's toggle with its notices.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "Shown.h"
#include "TestCanvas.h"
#include "TestWindows.h"
#include "ZPanelLineElement.h"
#include "core/ControlWindow.h"

namespace {
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kInk = RGB(200, 0, 0);

// Points an element at the canvas: canvas (x + 1, y + 1) is picture (x, y).
template <class Kind>
void Place(Kind& e, TestCanvas& canvas, int x, int y, int w, int h)
{
    e.SetLeft(x + 1);
    e.SetTop(y + 1);
    e.SetWidth(w);
    e.SetHeight(h);
    e.SetDrawLeft(canvas.LeftOffset());
    e.SetDrawTop(canvas.TopOffset());
    // Gives every placed element the same pen colour. A test that wants another one has to set it
    // after this call.
    e.GetPenC()->SetDefCr(kInk);
}

class Hearer : public ZControl {
public:
    Hearer() : ZControl(const_cast<char*>("hearer"), 0, 0, 40, 40) {}
    void Show(HWND parent, int id) override
    {
        SetHWND(ShowControlWindow(this, "ztest_line_hearer", WS_CHILD | WS_VISIBLE, parent, id));
    }
    LRESULT OnCommand(HWND, WPARAM w, LPARAM l) override
    {
        // Notes the command and answers 0 without calling the base class, so the vector holds what
        // was sent to this window, in order.
        heard.push_back({WM_COMMAND, w, l});
        return 0;
    }
    std::vector<HostMessage> heard;
};
}  // namespace

TEST(ZPanelLineElement, PlainLinesCoverTheirLengthOnly)
{
    // The two directions end differently. A width of 100 from x 10 inks 10..109, all 100 pixels,
    // while a height of 50 from y 20 inks 20..68, which is 49 pixels. The pixels just before and
    // after must stay white.
    struct {
        int vertical;
        int firstInked, lastInked;  // along the line
    } cases[] = {{0, 10, 109}, {1, 20, 68}};
    for (const auto& c : cases) {
        TestCanvas canvas(160, 100);
        ZPanelLineElement line;
        Place(line, canvas, 10, 20, 100, 50);
        line.SetVertical(c.vertical);
        line.Draw(canvas.dc());
        auto at = [&](int along) {
            return c.vertical ? canvas.At(10, along) : canvas.At(along, 20);
        };
        EXPECT_EQ(at(c.firstInked), kInk) << c.vertical;
        EXPECT_EQ(at(c.lastInked), kInk) << c.vertical;
        EXPECT_EQ(at(c.firstInked - 1), kWhite) << c.vertical;
        EXPECT_EQ(at(c.lastInked + 1), kWhite) << c.vertical;
    }
}

TEST(ZPanelLineElement, HiddenShapesAndThePaper)
{
    TestCanvas canvas(100, 60);
    ZPanelRectElement rect;
    Place(rect, canvas, 5, 5, 20, 20);
    rect.isHidden(1);
    rect.Draw(canvas.dc());
    EXPECT_EQ(canvas.At(5, 5), kWhite) << "a hidden rectangle is not drawn";
    rect.isHidden(0);
    rect.Draw(canvas.dc());
    EXPECT_EQ(canvas.At(5, 5), kInk);

    ZPanelPaperElement paper;
    Place(paper, canvas, 40, 5, 30, 30);
    paper.isHidden(1);
    paper.Draw(canvas.dc());
    // The paper covers 40..69 by 5..34, since 40 + 30 - 1 = 69 and 5 + 30 - 1 = 34. It lies clear
    // of the rectangle drawn earlier, so the canvas need not be wiped in between.
    EXPECT_EQ(canvas.At(40, 5), kInk) << "the paper draws even when hidden";
    EXPECT_EQ(canvas.At(69, 34), kInk);
    EXPECT_EQ(canvas.At(55, 20), kWhite) << "no fill";
}

TEST(ZPanelLineElement, RuledLineSampleTogglesItsLineAndTellsTheHost)
{
    TestHost host;
    Shown<Hearer> area;
    area.Show(host, 2);
    Shown<Hearer> listener;
    listener.Show(host, 3);
    TestCanvas canvas(80, 40);
    ZPanelKeisenLineElement sample;
    sample.Show(area.hwnd(), 0);
    // Set after Show, which was given 0, so the 57 in the notices shows that the id is read when
    // the notice is sent.
    sample.SetId(57);
    Place(sample, canvas, 10, 10, 40, 20);
    // The sample's line has its own colour, apart from the red pen that Place gave the frame, so
    // the two can be told apart by colour.
    sample.SetMyPenCr(RGB(0, 0, 255));
    sample.SetPenWidth(3);
    sample.SetListener(listener.get());
    EXPECT_STREQ(sample.GetMyClassName(), "ZPanelKeisenLineElement");

    // Wipes the canvas, draws the sample anew and looks at its middle, (10 + 20, 10 + 10). The
    // drawing stays on the canvas, and the check of the disabled frame further down relies on
    // that.
    auto lineShown = [&] {
        canvas.Clear();
        sample.Draw(canvas.dc());
        return canvas.At(30, 20) == RGB(0, 0, 255);
    };
    EXPECT_FALSE(lineShown());
    sample.OnLButtonDown(area.hwnd(), 0, 0);
    sample.OnLButtonUp(area.hwnd(), 0, 0);
    EXPECT_TRUE(lineShown());
    EXPECT_TRUE(canvas.Save("ZPanelKeisenLineElement"));
    sample.OnLButtonDown(area.hwnd(), 0, 0);
    sample.OnLButtonUp(area.hwnd(), 0, 0);
    EXPECT_FALSE(lineShown()) << "a second click hides the line again";
    // Two full clicks give two notices, so press and release together count once. The size is
    // asserted before the first entry is read.
    ASSERT_EQ(area->heard.size(), 2u);
    EXPECT_EQ(LOWORD(area->heard[0].wParam), 57u);
    EXPECT_EQ(area->heard[0].lParam, reinterpret_cast<LPARAM>(&sample));
    EXPECT_EQ(listener->heard.size(), 2u);

    // Disabled: the disabled frame, no line even while selected, no notices.
    sample.isSelect(1);
    sample.isEnable(0);
    sample.GetPenC()->SetDisableCr(RGB(0, 160, 0));
    EXPECT_FALSE(lineShown());
    EXPECT_EQ(canvas.At(10, 10), RGB(0, 160, 0));
    sample.OnLButtonDown(area.hwnd(), 0, 0);
    EXPECT_EQ(area->heard.size(), 2u);
    EXPECT_EQ(sample.isSelect(), 1);

    // A hidden sample still shows its frame.
    sample.isEnable(1);
    sample.isHidden(1);
    canvas.Clear();
    sample.Draw(canvas.dc());
    EXPECT_EQ(canvas.At(10, 10), kInk);
}

// A user dash style draws dashes; the other styles take no dash array (GDI would refuse
// the pen and draw nothing).
TEST(ZPanelLineElement, RuledLineSampleStyles)
{
    for (int style : {0, 1, 2, 3, PS_USERSTYLE}) {
        TestCanvas canvas(80, 40);
        ZPanelKeisenLineElement sample;
        Place(sample, canvas, 0, 0, 80, 40);
        sample.SetMyPenCr(RGB(0, 0, 255));
        sample.SetPenWidth(2);
        sample.SetPenStyle(style);
        sample.GetPStyle()[0] = 4;
        sample.GetPStyle()[1] = 4;
        // The array is filled for every style, but its length is passed as 2 just for the user
        // style. ExtCreatePen demands a count of 0 for the others.
        sample.SetCStyle(style == PS_USERSTYLE ? 2 : 0);
        sample.isSelect(1);
        sample.Draw(canvas.dc());
        int inked = 0;
        // Counts blue along the middle row, leaving out the first and last columns. An unbroken
        // line gives 78, so a dashed one has to stay below that, and more than 10 shows that the
        // pen was made at all.
        for (int x = 1; x < 79; ++x) inked += canvas.At(x, 20) == RGB(0, 0, 255);
        EXPECT_GT(inked, 10) << style;
        if (style != 0) {
            EXPECT_LT(inked, 78) << style << " is not solid";
        }
    }
}

TEST(ZPanelLineElement, DividerStatesAndCaption)
{
    TestCanvas canvas(200, 60);
    ZPanelDividerElement divider;
    EXPECT_STREQ(divider.GetMyClassName(), "ZPanelDividerElement") << "known before Show";
    Place(divider, canvas, 0, 0, 80, 20);
    divider.GetBackGroundC()->SetDefCr(RGB(10, 10, 10));
    divider.GetBackGroundC()->SetSelectCr(RGB(90, 90, 90));
    divider.isEnable(0);  // no disabled look; the press still counts
    // The divider takes a press without a window and even while disabled, and shows its selected
    // colour until the release. No notice is checked here.
    divider.OnLButtonDown(nullptr, 0, 0);
    divider.Draw(canvas.dc());
    EXPECT_EQ(canvas.At(40, 10), RGB(90, 90, 90));
    divider.OnLButtonUp(nullptr, 0, 0);
    divider.Draw(canvas.dc());
    EXPECT_EQ(canvas.At(40, 10), RGB(10, 10, 10));
    EXPECT_NE(divider.GetDividerArea(), nullptr);

    // Drawn beside the first divider, at x 100 to 180, without a wipe, so the saved picture shows
    // both. The caption is long for a width of 80, and the sample at (101, 21), one pixel inside
    // the corner, must still be background.
    ZPanelCaptionDividerElement captioned;
    Place(captioned, canvas, 100, 20, 80, 20);
    captioned.GetFontable()->GetFontC()->SetDefCr(RGB(255, 255, 0));
    captioned.GetBackGroundC()->SetDefCr(RGB(0, 0, 128));
    captioned.SetCaption("見出し見出し見出し見出し見出し");
    captioned.SetCaptionSizeFitBl(1);
    captioned.Draw(canvas.dc());
    EXPECT_EQ(canvas.At(101, 21), RGB(0, 0, 128));
    EXPECT_TRUE(canvas.Save("ZPanelDividerElement"));
}
