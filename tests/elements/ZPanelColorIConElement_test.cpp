// The colour elements on a real canvas panel: the swatch's value as a setting, its
// hover and click notices through the canvas area, and the colour icon's
// box, icon and colour bar, its toggling click and its silence when disabled.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "CanvasWindow.h"
#include "Input.h"
#include "Pixels.h"
#include "TestCanvas.h"
#include "ZPanelColorChoseElement.h"
#include "ZSharedIcons.h"

using namespace canvastest;

namespace {
LPARAM Self(ZPanelControlElement* e) { return reinterpret_cast<LPARAM>(e); }

// Both colour elements live on one shown panel, with a second panel as their listener. Ids 7 and 8
// tell their notices apart in the counts.
class ColourCanvas : public testing::Test {
protected:
    void SetUp() override
    {
        swatch = panel->CreateZPanelColorChoseElement(Text(""), 11, 11, 30, 20);
        icon = panel->CreateZPanelColorIConElement(Text(""), 61, 11, 22, 22);
        panel.Show(host, 50);
        listener.Show(host, 60);
        // The area's window is fetched after the panel is shown, and both elements are then
        // attached to that same window.
        hwnd = AreaWindow(*panel);
        swatch->Show(hwnd, 7);
        icon->Show(hwnd, 8);
        swatch->SetListener(listener.get());
        icon->SetListener(listener.get());
        // Messages left over from showing the windows are handled here, before a test starts its
        // gestures.
        PumpMessages();
    }
    // Gives the element's middle in client coordinates at rest, where the offset is 1. The swatch
    // at (11, 11), 30 by 20, gives 11 - 1 + 15 = 25 and 11 - 1 + 10 = 20. It does not follow
    // scrolling.
    POINT Centre(ZPanelControlElement* e) const
    {
        return POINT{e->GetLeft() - 1 + e->GetWidth() / 2, e->GetTop() - 1 + e->GetHeight() / 2};
    }
    // Hovers and presses the element, drags to `to` with the button held and releases
    // there: the area hands the release to the element the press began on. The display's
    // pointer waits beyond the canvas, where the release falls for what reads it (inside,
    // its own moves would start the area's hover loop in the middle of the gesture).
    void PressAndReleaseAt(ZPanelControlElement* e, POINT to)
    {
        POINT p = Centre(e);
        input::MovePointer(hwnd, p.x, p.y);
        input::Hover(hwnd, p.x, p.y);
        input::MovePointer(hwnd, 360, 260);
        input::Drag(hwnd, p, to, 2);
    }
    // The host is declared first, so it is destroyed after the two panels shown inside it.
    TestHost host{400, 300};
    Shown<Panel> panel{300, 200};
    Shown<Panel> listener{10, 10};
    ZPanelColorChoseElement* swatch = nullptr;
    ZPanelColorIConElement* icon = nullptr;
    HWND hwnd = nullptr;
};
}  // namespace

TEST(ZPanelColorIConElement, TheColourIsTheSettingsValue)
{
    ZPanelColorChoseElement swatch;
    // The setting's value and the colour are one state: text set here is read back as a colour,
    // and a colour set below is read back as text.
    swatch.SetKoumokuValue("255,128,0");
    EXPECT_EQ(swatch.GetMyCR(), RGB(255, 128, 0));
    EXPECT_STREQ(swatch.GetKoumokuValue(), "255,128,0");
    swatch.SetMyCR(RGB(1, 2, 3));
    EXPECT_STREQ(swatch.GetKoumokuValue(), "1,2,3");
    ZPanelColorIConElement icon;
    EXPECT_STREQ(icon.GetKoumokuValue(), "0,0,0");
    EXPECT_EQ(icon.GetDefIcon(), nullptr);
    EXPECT_EQ(icon.GetDefIconLeft(), 3);
    EXPECT_EQ(icon.GetDefIconTop(), 2);
    EXPECT_EQ(icon.GetDefIconWidth(), 16);
    EXPECT_EQ(icon.GetDefIconHeight(), 16);
}

TEST_F(ColourCanvas, FactoriesAndKindNames)
{
    ZCanpusPanelXArea* a = panel->GetCanpusPanelArea();
    EXPECT_NE(a->GetMouseCheckList()->GetControlWrapElement(swatch), nullptr);
    EXPECT_NE(a->GetMouseCheckList()->GetControlWrapElement(icon), nullptr);
    EXPECT_STREQ(swatch->GetMyClassName(), "ZPanelColorChoseElement");
    EXPECT_STREQ(icon->GetMyClassName(), "ZPanelColorIConElement");
    // The element made by the factory reads the same vertical scroll offset as the panel.
    EXPECT_EQ(icon->GetDrawTop(), panel->GetDrawTop());
}

TEST_F(ColourCanvas, ASwatchClickedOnTheCanvasTellsThePanelAndTheListener)
{
    POINT p = Centre(swatch);
    input::MovePointer(hwnd, p.x, p.y);
    input::Hover(hwnd, p.x, p.y);
    // At least one, since a pointer that comes over more than once tells the listener again.
    EXPECT_GE(listener->Count(7), 1) << "the pointer coming over";
    input::Click(hwnd, p.x, p.y);
    EXPECT_EQ(panel->Count(7), 1);
    EXPECT_EQ(listener->Count(7) >= 1, true);
    int picks = 0;
    // Comparing the whole wParam picks out the release notice, because the hover notice with the
    // same id has nothing in the high word.
    for (const HostMessage& m : listener->commands) picks += m.wParam == MAKEWPARAM(7, ZSWATCH_PICKED);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(swatch->isSelect(), 0);
}

TEST_F(ColourCanvas, ASwatchReleasedAwayFromItselfChoosesNothing)
{
    // The point lies inside the 300 by 200 panel but outside the swatch, so the area still
    // delivers the release. The swatch drops its pressed look without telling the panel.
    PressAndReleaseAt(swatch, POINT{250, 150});
    EXPECT_EQ(panel->Count(7), 0) << "released away from the swatch";
    EXPECT_EQ(swatch->isSelect(), 0) << "no longer shown pressed";
    POINT p = Centre(swatch);
    // One pixel right of the centre, (26, 20), is still well inside the swatch, so the same
    // gesture now counts as a choice.
    PressAndReleaseAt(swatch, POINT{p.x + 1, p.y});
    EXPECT_EQ(panel->Count(7), 1) << "released over it";
}

TEST_F(ColourCanvas, ADisabledSwatchChoosesNothing)
{
    swatch->isEnable(0);
    POINT p = Centre(swatch);
    input::MovePointer(hwnd, p.x, p.y);
    input::Hover(hwnd, p.x, p.y);
    input::Click(hwnd, p.x, p.y);
    EXPECT_EQ(panel->Count(7), 0) << "disabled";
}

TEST_F(ColourCanvas, TheColourIconTogglesOnAClickInsideWhileEnabled)
{
    POINT p = Centre(icon);
    input::MovePointer(hwnd, p.x, p.y);
    input::Hover(hwnd, p.x, p.y);
    // The pointer coming over tells the listener too, as on every swatch: count from here.
    const int heard = listener->Count(8);
    input::Click(hwnd, p.x, p.y);
    EXPECT_EQ(icon->isSelect(), 0) << "pressed, then toggled back by the release";
    EXPECT_EQ(panel->Count(8), 1);
    EXPECT_EQ(listener->Count(8) - heard, 1);
    EXPECT_EQ(listener->commands.back().lParam, Self(icon));

    // The icon spans about (60, 10) to (82, 32), so this release falls outside. Unlike the swatch,
    // which clears its pressed state on such a release, the icon toggles back only on a release
    // inside.
    PressAndReleaseAt(icon, POINT{150, 150});
    EXPECT_EQ(icon->isSelect(), 1) << "a release outside leaves it pressed";
    EXPECT_EQ(panel->Count(8), 1);
    // The pressed state left by the release outside is cleared by hand, so that the 0 expected
    // after the disabled click shows that the click changed nothing.
    icon->isSelect(0);

    icon->isEnable(0);
    // The pointer is put back over the icon, so the silence that follows comes from the disabled
    // state and not from a release outside.
    input::MovePointer(hwnd, p.x, p.y);
    const int before = listener->Count(8);
    // The handlers are called directly, so the icon itself has to refuse the click, whatever the
    // area does with disabled elements.
    icon->OnLButtonDown(hwnd, 0, 0);
    icon->OnLButtonUp(hwnd, 0, 0);
    EXPECT_EQ(icon->isSelect(), 0);
    EXPECT_EQ(panel->Count(8), 1) << "disabled";
    EXPECT_EQ(listener->Count(8), before);
}

TEST(ZPanelColorIConElementDraw, BoxIconAndColourBar)
{
    TestCanvas canvas(60, 40);
    ZPanelColorIConElement icon;
    icon.SetLeft(11);
    icon.SetTop(6);
    icon.SetWidth(24);
    icon.SetHeight(26);
    icon.SetDrawLeft(canvas.LeftOffset());
    icon.SetDrawTop(canvas.TopOffset());
    // Pen, background, hover and bar each get a colour of their own, so a part drawn with the
    // wrong one shows up in the checks below.
    icon.GetPenC()->SetDefCr(RGB(200, 200, 200));
    icon.GetBackGroundC()->SetDefCr(RGB(250, 250, 240));
    icon.GetBackGroundC()->SetOverCr(RGB(210, 230, 255));
    icon.SetMyCR(RGB(255, 0, 0));
    icon.Draw(canvas.dc());
    // The scrolled box is (10, 5)-(34, 31); the bar (12, 26)-(32, 29).
    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{12, 26, 32, 29}, RGB(255, 0, 0)));
    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{10, 5, 34, 6}, RGB(200, 200, 200)));
    // The first row inside the frame lies above the icon, which starts 2 below the top, so it
    // shows the plain background.
    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{11, 6, 33, 7}, RGB(250, 250, 240)));
    icon.isMouseOver(1);
    // The second picture changes the bar's colour and the hover state on the same element, which
    // shows that drawing does not go on using the first picture's pen and brush.
    icon.SetMyCR(RGB(0, 0, 255));
    icon.SetDefIcon(GetFileIcon());
    icon.Draw(canvas.dc());
    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{11, 6, 33, 7}, RGB(210, 230, 255))) << "over";
    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{12, 26, 32, 29}, RGB(0, 0, 255))) << "new pen and brush";
    // The box's corner (10, 5) plus the icon's place (3, 2) gives (13, 7), and 16 by 16 pixels end
    // at (29, 23).
    Pixels iconArea = Capture(canvas.dc(), RECT{13, 7, 29, 23});
    int painted = 0;
    // Counts the pixels that are not the hover background RGB(210, 230, 255), written in both byte
    // orders. What is left was painted by the icon, and the check needs only a handful because the
    // icon's look belongs to the system.
    for (uint32_t v : iconArea.rgb) painted += v != 0xD2E6FF && v != 0xFFE6D2;
    EXPECT_GT(painted, 10) << "the icon at (left + 3, top + 2)";
    EXPECT_EQ(icon.GetMemHDC(), nullptr) << "the colour icon keeps no DC";
    EXPECT_TRUE(canvas.Save("ZPanelColorIConElement"));
}
