// The icon and picture buttons and the icon label on a real canvas panel: press notices in
// plain and select-switch mode and what the receivers see, release notices of the label
// kinds, the tooltip request on hover, where the icon lands, the disabled look, the label
// below, the icon label's recorded place, and the factories.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ElementCanvas.h"
#include "Pixels.h"
#include "CanvasWindow.h"
#include "TestCanvas.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelElementList.h"
#include "ZPanelIconButtonElement.h"
#include "core/ControlWindow.h"

using namespace elmtest;

using canvastest::Hearer;

namespace {

constexpr COLORREF kIconRed = RGB(230, 0, 0);

// The canvas panel that notes what the pressed element's isSelect is while it handles it.
class WatchingPanel : public Panel {
public:
    using Panel::Panel;
    LRESULT OnCommand(HWND hwnd, WPARAM w, LPARAM l) override
    {
        // The selection is noted before the base class runs, so it is the state at the moment the
        // notice arrives. Commands from other elements are passed on unrecorded, and with watched
        // left null nothing is noted.
        if (watched && l == reinterpret_cast<LPARAM>(watched)) {
            selectSeen.push_back(watched->isSelect());
            if (order) order->push_back("panel");
        }
        return Panel::OnCommand(hwnd, w, l);
    }
    ZPanelControlElement* watched = nullptr;
    std::vector<int> selectSeen;
    std::vector<std::string>* order = nullptr;
};

class IconCanvas : public testing::Test {
protected:
    void SetUp() override
    {
        panel.Show(host, 90);
        listener.Show(host.hwnd(), 91);
        area = panel->GetCanpusPanelArea()->GetHWND();
        // Panel and listener write into the same vector, which is what makes the order between the
        // two receivers visible.
        panel->order = &order;
        listener->order = &order;
    }
    TestHost host{420, 300};
    Shown<WatchingPanel> panel{400, 260};
    Shown<Hearer> listener;
    HWND area = nullptr;
    std::vector<std::string> order;
};

// An unscrolled canvas has an offset of 1, so an element at (11, 6) is drawn from client (10, 5).
void Place(ZPanelControlElement* e, TestCanvas& canvas, int x, int y, int w, int h)
{
    e->SetLeft(x);
    e->SetTop(y);
    e->SetWidth(w);
    e->SetHeight(h);
    e->SetDrawLeft(canvas.LeftOffset());
    e->SetDrawTop(canvas.TopOffset());
}

}  // namespace

TEST_F(IconCanvas, APressReportsAtOnceToThePanelThenTheListenerWhileSelected)
{
    auto* button = panel->CreateZPanelIconButtonElement(Text("開く"), 20, 20, 40, 30);
    // The id is wider than 16 bits on purpose: 0x10321 reaches the listener as 0x0321, with
    // nothing in the high word of wParam.
    button->Show(area, 0x10321);
    button->SetListener(listener.get());
    panel->watched = button;
    PumpMessages();
    ClickOn(area, button);
    EXPECT_EQ(order, (std::vector<std::string>{"panel", "listener"}));
    EXPECT_EQ(panel->selectSeen, (std::vector<int>{1})) << "selected while the notice is handled";
    EXPECT_EQ(button->isSelect(), 0);
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].wParam, 0x0321u) << "the id's low word";
    EXPECT_EQ(listener->heard[0].lParam, reinterpret_cast<LPARAM>(button));

    // Select-switch: each press toggles before the notice; releases change nothing.
    button->SetSelectSwitch(1);
    ClickOn(area, button);
    EXPECT_EQ(button->isSelect(), 1);
    button->OnLButtonUp(area, 0, 0);
    EXPECT_EQ(button->isSelect(), 1);
    ClickOn(area, button);
    EXPECT_EQ(button->isSelect(), 0);
    EXPECT_EQ(panel->selectSeen, (std::vector<int>{1, 1, 0}));

    button->isEnable(0);
    ClickOn(area, button);
    EXPECT_EQ(listener->heard.size(), 3u) << "a disabled button says nothing";
}

TEST_F(IconCanvas, ThePictureButtonsReportPressesAsTheIconButtonAndAskForTheirTooltip)
{
    Shown<Hearer> host2;
    host2.Show(panel.hwnd(), 92);
    auto* png = panel->CreateZPanelPngButtonElement(Text("png"), 100, 20, 30, 30);
    auto* svg = panel->CreateZPanelSvgButtonElement(Text("svg"), 140, 20, 30, 30);
    for (ZPanelControlElement* e : std::vector<ZPanelControlElement*>{png, svg}) {
        e->Show(area, 700);
        e->SetListener(listener.get());
        panel->watched = e;
        // The same panel watches both buttons in turn, so the notes on the first are dropped
        // before the second is pressed.
        panel->selectSeen.clear();
        PumpMessages();
        ClickOn(area, e);
        EXPECT_EQ(panel->selectSeen, (std::vector<int>{1})) << e->GetMyClassName();
        EXPECT_EQ(e->isSelect(), 0);
        // The hover change, either way, asks the host window for the tooltip.
        e->Show(host2.hwnd(), 700);
        host2->heard.clear();
        e->isMouseOver(1);
        e->isMouseOver(0);
        ASSERT_EQ(host2->heard.size(), 2u);
        EXPECT_EQ(host2->heard[0].wParam, static_cast<WPARAM>(ZCANPUS_TOOLTIP));
        EXPECT_EQ(host2->heard[1].lParam, reinterpret_cast<LPARAM>(e));
    }
    TestCanvas canvas(40, 40);
    // Both buttons are put on the same spot of one canvas. As neither should paint, one check over
    // the whole canvas covers them both.
    Place(svg, canvas, 1, 1, 30, 30);
    Place(png, canvas, 1, 1, 30, 30);
    svg->Draw(canvas.dc());
    png->Draw(canvas.dc());
    EXPECT_TRUE(AreaColour(canvas.dc(), canvas.bounds(), RGB(255, 255, 255)))
        << "the SVG button and a PNG button without a resource paint nothing";
}

// The halves are truncated one by one and then subtracted. For the 25-pixel icon, 40/2 - 25/2 = 20
// - 12 = 8 and 30/2 - 25/2 = 15 - 12 = 3, the same place as for 24 pixels. Halving the difference
// would give 7 and 2 instead, which the 25-pixel case would catch.
TEST(ZPanelIconButtonElement, TheIconSitsInTheMiddleByTruncatedHalves)
{
    SolidIcon icon24(24, kIconRed), icon25(25, kIconRed);
    for (auto* icon : {&icon24, &icon25}) {
        TestCanvas canvas(60, 40);
        ZPanelIconButtonElement button;
        Place(&button, canvas, 11, 6, 40, 30);
        const int size = icon == &icon24 ? 24 : 25;
        button.SetDefIcon(icon->icon);
        button.SetDefIconWidth(size);
        button.SetDefIconHeight(size);
        button.Draw(canvas.dc());
        // The scrolled corner is (10, 5); the icon 8 right and 3 below it.
        EXPECT_EQ(canvas.At(18, 8), kIconRed) << size;
        EXPECT_NE(canvas.At(17, 8), kIconRed) << size;
        EXPECT_NE(canvas.At(18, 7), kIconRed) << size;
        if (size == 24) {
            EXPECT_TRUE(canvas.Save("ZPanelIconButtonElement"));
        }
    }
}

TEST(ZPanelIconButtonElement, DisabledItDrawsItsDisabledIconOnTheDisabledColours)
{
    SolidIcon normal(16, kIconRed), disabled(16, RGB(0, 0, 200));
    TestCanvas canvas(40, 40);
    ZPanelIconButtonElement button;
    Place(&button, canvas, 1, 1, 30, 30);
    button.GetBackGroundC()->SetDisableCr(RGB(200, 200, 0));
    button.SetDefIcon(normal.icon);
    button.SetDefIconWidth(16);
    button.SetDefIconHeight(16);
    button.isEnable(0);
    button.Draw(canvas.dc());
    // The 16-pixel icon in the 30-pixel button covers 7..22 both ways. So (3, 3) always shows
    // background, while (15, 15) shows the icon if one is drawn. With no disabled icon set, the
    // normal one does not take its place.
    EXPECT_EQ(canvas.At(3, 3), RGB(200, 200, 0));
    EXPECT_EQ(canvas.At(15, 15), RGB(200, 200, 0)) << "no disabled icon: none drawn";
    button.SetEnableIcon(disabled.icon);
    button.Draw(canvas.dc());
    EXPECT_EQ(canvas.At(15, 15), RGB(0, 0, 200));
}

TEST(ZPanelIconButtonBottomLbElement, TheCaptionSitsAtTheBottomInSevenPointText)
{
    SolidIcon icon(16, kIconRed);
    TestCanvas canvas(80, 50);
    ZPanelIconButtonBottomLbElement button;
    EXPECT_EQ(button.GetFontable()->GetFontSize(), 7);
    Place(&button, canvas, 1, 1, 70, 44);
    button.GetBackGroundC()->SetDefCr(RGB(240, 240, 240));
    button.GetFontable()->GetFontC()->SetDefCr(RGB(0, 0, 0));
    button.SetDefIcon(icon.icon);
    button.SetDefIconWidth(16);
    button.SetDefIconHeight(16);
    button.SetInitCaption("保存する");
    button.Draw(canvas.dc());
    EXPECT_TRUE(canvas.Save("ZPanelIconButtonBottomLbElement"));
    // The button is 70 wide, so the icon starts at 35 - 8 = 27 and y 2, and the sample is taken
    // two pixels inside that corner. It ends at y 18, which leaves the band from 22 to 28 free
    // above the caption.
    EXPECT_EQ(canvas.At(35 - 8 + 2, 2 + 2), kIconRed) << "the icon at the top, centred";
    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{0, 22, 70, 28}, RGB(240, 240, 240)))
        << "nothing between icon and caption";
    // The area is not one plain colour, so something was painted on the background there. What the
    // text looks like is left to the saved picture.
    EXPECT_FALSE(AreaColour(canvas.dc(), RECT{0, 30, 70, 44}, RGB(240, 240, 240)))
        << "the caption at the bottom";
}

TEST_F(IconCanvas, TheLabelKindsReportOnlyAReleaseInsideAndAlwaysLetGo)
{
    auto* label = panel->CreateZPanelLabelButtonElement(Text("次へ"), 20, 80, 60, 24);
    auto* iconLabel = panel->CreateZPanelIconButtonLabelElement(Text("開く"), 100, 80, 80, 24);
    EXPECT_EQ(iconLabel->GetMojiRect()->left, -2);
    EXPECT_EQ(iconLabel->GetMojiRect()->top, 2);
    EXPECT_EQ(iconLabel->GetMojiRect()->right, 0);
    EXPECT_EQ(iconLabel->GetMojiRect()->bottom, 12);
    label->Show(area, 720);
    iconLabel->Show(area, 721);
    for (ZPanelControlElement* e : std::vector<ZPanelControlElement*>{label, iconLabel})
        e->SetListener(listener.get());
    PumpMessages();

    const int x = label->GetLeft() - label->GetDrawLeft();
    const int y = label->GetTop() - label->GetDrawTop();
    // The first point lies exactly on the label's left edge, which already counts as outside, and
    // the second is far off. Either way the press must end with the label no longer selected and
    // no notice sent.
    for (POINT off : {POINT{x, y + 10}, POINT{x + 200, y + 100}}) {
        PressAndSlideOff(area, label, off);
        EXPECT_EQ(label->isSelect(), 0);
    }
    EXPECT_TRUE(panel->Heard(720).empty()) << "released on the edge or outside";
    ClickOn(area, label);
    // One click gives one notice, sent on release and not on press. The listener was set on this
    // label too, so its silence is a property of the label button and not of the setup.
    EXPECT_EQ(panel->Heard(720).size(), 1u);
    EXPECT_TRUE(listener->heard.empty()) << "the label button tells the panel only";

    ClickOn(area, iconLabel);
    EXPECT_EQ(panel->Heard(721).size(), 1u);
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].lParam, reinterpret_cast<LPARAM>(iconLabel));
}

TEST(ZPanelIconLabelElement, DrawsNothingWithoutAnIconAndRecordsWhereItLastDrew)
{
    SolidIcon icon(16, kIconRed);
    TestCanvas canvas(60, 40);
    ZPanelIconLabelElement label;
    EXPECT_STREQ(label.GetMyClassName(), "ZPanelIconLabelElement");
    Place(&label, canvas, 11, 6, 40, 30);
    label.Draw(canvas.dc());
    EXPECT_TRUE(AreaColour(canvas.dc(), canvas.bounds(), RGB(255, 255, 255)));
    label.SetDefIcon(icon.icon);
    label.SetDefIconWidth(16);
    label.SetDefIconHeight(16);
    label.Draw(canvas.dc());
    // The recorded place is in client coordinates: the corner at 10 plus half the width of 40,
    // less half the icon of 16, gives 22. At the top the icon sits 2 pixels down, at 7.
    EXPECT_EQ(label.GetDefIconLeft(), 10 + 20 - 8);
    EXPECT_EQ(label.GetDefIconTop(), 5 + 2);
    EXPECT_EQ(canvas.At(22, 7), kIconRed);
    // The element is not placed again, so it has to follow the canvas's offset by itself. With an
    // offset of 3 its corner is 11 - 3 = 8, and the icon is recorded at 8 + 20 - 8 = 20 in place
    // of 22.
    canvas.ScrollTo(3, 1);
    label.Draw(canvas.dc());
    EXPECT_EQ(label.GetDefIconLeft(), 8 + 20 - 8);
}

TEST(ZPanelIconLabelElement, ALongPathIsCutAndNeverRunsPastItsBuffer)
{
    ZPanelIconLabelElement label;
    const std::string longPath(400, 'a');
    label.SetPath(longPath.c_str());
    // 259 characters and the terminator make 260, the value of MAX_PATH. Unlike the picture
    // elements, which refuse a path that is too long, this one keeps the front part.
    EXPECT_EQ(std::string(label.GetPath()), std::string(259, 'a'));
    // A short path after the long one must end at its own terminator, with no tail of the earlier
    // text showing.
    label.SetPath("C:\\icons\\top.ico");
    EXPECT_STREQ(label.GetPath(), "C:\\icons\\top.ico");
}

TEST_F(IconCanvas, TheFactoriesPutTheButtonsInTheHitTestListButNotTheIconLabel)
{
    ZPanelControlWrapList* hits = panel->GetCanpusPanelArea()->GetMouseCheckList();
    // All the elements share one position, because the test looks at list membership and sends no
    // clicks.
    std::vector<ZPanelControlElement*> hit = {
        panel->CreateZPanelIconButtonElement(Text("a"), 0, 0, 10, 10),
        panel->CreateZPanelIconButtonBottomLbElement(Text("b"), 0, 0, 10, 10),
        panel->CreateZPanelIconButtonLabelElement(Text("c"), 0, 0, 10, 10),
        panel->CreateZPanelPngButtonElement(Text("d"), 0, 0, 10, 10),
        panel->CreateZPanelSvgButtonElement(Text("e"), 0, 0, 10, 10),
        panel->CreateZPanelLabelButtonElement(Text("f"), 0, 0, 10, 10),
    };
    for (ZPanelControlElement* e : hit) {
        EXPECT_NE(hits->GetControlWrapElement(e), nullptr) << e->PeekCaption();
        EXPECT_EQ(e->IsUpdate(), 0);
    }
    ZPanelIconLabelElement* label = panel->CreateZPanelIconLabelElement(Text("g"), 0, 0, 10, 10);
    EXPECT_EQ(hits->GetControlWrapElement(label), nullptr);
    // The icon label is still put in the panel's element list, as its last entry. It is kept out
    // of the hit-test list alone, so the panel knows it but the mouse check does not.
    EXPECT_EQ(panel->GetPanelElmList()->GetLastElement(), label);
    EXPECT_EQ(label->GetDrawLeft(), panel->GetDrawLeft());
}
