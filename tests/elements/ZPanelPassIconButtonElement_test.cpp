// The password eye button on a real canvas panel with a password field: held down it shows
// the password, any release masks it again, a release on it reports a click; its tooltip
// and its face in each state.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstring>

#include "CanvasWindow.h"
#include "Input.h"
#include "Pixels.h"
#include "TestCanvas.h"
#include "ZPanelEditElement.h"
#include "ZPanelPassIconButtonElement.h"

using namespace canvastest;

namespace {
class EyeCanvas : public testing::Test {
protected:
    void SetUp() override
    {
        // The field is made first because the eye needs its address to show and mask the password.
        field = panel->CreateZPanelPassEditElement(Text("secret"), 11, 11, 120, 22);
        eye = panel->CreateZPanelPassIconButtonElement(Text("パスワードを表示"), 135, 11, 22, 22);
        eye->SetZPanelPassEditElement(field);
        panel.Show(host, 50);
        listener.Show(host, 60);
        // The drawing area's window is read after the panel is shown, and both elements are then
        // bound to it.
        hwnd = AreaWindow(*panel);
        field->Show(hwnd, 1);
        eye->Show(hwnd, 9);
        eye->SetListener(listener.get());
        PumpMessages();
        field->Draw(panel->GetCanpusPanelArea()->GetMemHDC());
    }
    // Element positions count from 1 and client positions from 0, hence the - 1; 11 is half of the
    // 22 pixel side. For the eye at (135, 11) this gives (145, 21).
    POINT Centre() const { return POINT{eye->GetLeft() - 1 + 11, eye->GetTop() - 1 + 11}; }
    void HoverEye()
    {
        POINT p = Centre();
        input::MovePointer(hwnd, p.x, p.y);
        input::Hover(hwnd, p.x, p.y);
    }
    // Members are destroyed in reverse order, so the listener and the panel go before the host
    // window they are shown in.
    TestHost host{400, 300};
    Shown<Panel> panel{300, 200};
    Shown<Panel> listener{10, 10};
    // Both elements are made by the panel's factories; the fixture keeps plain pointers and never
    // deletes them.
    ZPanelPassEditElement* field = nullptr;
    ZPanelPassIconButtonElement* eye = nullptr;
    HWND hwnd = nullptr;
};
}  // namespace

TEST_F(EyeCanvas, MadeByTheFactoryWithItsTooltip)
{
    ZCanpusPanelXArea* a = panel->GetCanpusPanelArea();
    EXPECT_NE(a->GetMouseCheckList()->GetControlWrapElement(eye), nullptr);
    EXPECT_STREQ(eye->GetMyClassName(), "ZPanelPassIconButtonElement");
    HWND tool = eye->GetHTool();
    ASSERT_NE(tool, nullptr);
    char cls[64] = {};
    GetClassNameA(tool, cls, sizeof cls);
    EXPECT_STREQ(cls, TOOLTIPS_CLASSA);
    EXPECT_EQ(SendMessageA(tool, TTM_GETTOOLCOUNT, 0, 0), 1);
    eye->RenewToolInfoRect();
    TOOLINFOA info{};
    // The tooltip control judges the structure by cbSize, so it has to be set before the message
    // is sent.
    info.cbSize = sizeof info;
    info.hwnd = hwnd;
    ASSERT_TRUE(SendMessageA(tool, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&info)));
    // The tool rectangle starts from the element's left as it was given, 135, and ends at 135 + 22
    // = 157.
    EXPECT_EQ(info.rect.left, 135);
    EXPECT_EQ(info.rect.right, 157);
    EXPECT_NE(eye->GetDefIcon(), nullptr);
    EXPECT_NE(eye->GetSelectIcon(), nullptr);
}

TEST_F(EyeCanvas, HoldingShowsThePasswordAndAReleaseOnTheButtonMasksAndTells)
{
    HoverEye();
    POINT p = Centre();
    // Press and release are posted apart, with the queue emptied in between, so that the held
    // state can be checked on its own.
    PostMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    PumpMessages();
    EXPECT_EQ(eye->isSelect(), 1);
    EXPECT_EQ(field->GetViewPass(), 1) << "shown while held";
    PostMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    PumpMessages();
    EXPECT_EQ(eye->isSelect(), 0);
    EXPECT_EQ(field->GetViewPass(), 0);
    // One release is told twice, once to the panel and once to the listener, both under the id 9
    // given in SetUp.
    EXPECT_EQ(panel->Count(9), 1);
    EXPECT_EQ(listener->Count(9), 1);
    EXPECT_EQ(listener->commands.back().lParam, reinterpret_cast<LPARAM>(eye));
}

TEST_F(EyeCanvas, AReleaseOutsideMasksThePasswordAgainAndTellsNothing)
{
    HoverEye();
    POINT p = Centre();
    input::MovePointer(hwnd, 360, 260);  // beyond the canvas, where the release falls
    // The drag ends at (250, 150), well outside the eye, which covers 134..156 across.
    input::Drag(hwnd, p, POINT{250, 150}, 2);
    EXPECT_EQ(field->GetViewPass(), 0) << "never left on show";
    EXPECT_EQ(eye->isSelect(), 0);
    EXPECT_EQ(panel->Count(9), 0);
    EXPECT_EQ(listener->Count(9), 0);

    // Held while the pointer is taken away from it.
    eye->OnLButtonDown(hwnd, 0, 0);
    // Without this proof that the password is on show, the last check would pass even if the press
    // had done nothing.
    ASSERT_EQ(field->GetViewPass(), 1);
    eye->isMouseOver(0);
    EXPECT_EQ(field->GetViewPass(), 0);
}

TEST_F(EyeCanvas, ADisabledButtonNeitherShowsNorTells)
{
    eye->isEnable(0);
    HoverEye();
    POINT p = Centre();
    input::Click(hwnd, p.x, p.y);
    EXPECT_EQ(field->GetViewPass(), 0);
    EXPECT_EQ(eye->isSelect(), 0);
    EXPECT_EQ(panel->Count(9), 0);
}

TEST(ZPanelPassIconButtonElementDraw, EachStateHasItsColours)
{
    TestCanvas canvas(40, 30);
    ZPanelPassIconButtonElement eye;
    eye.SetLeft(5);
    eye.SetTop(5);
    eye.SetWidth(22);
    eye.SetHeight(22);
    eye.SetDrawLeft(canvas.LeftOffset());
    eye.SetDrawTop(canvas.TopOffset());
    // Without icons the middle of the button holds nothing but its background, so one colour can
    // be expected over the whole area.
    eye.SetDefIcon(nullptr);
    eye.SetOverIcon(nullptr);
    eye.SetSelectIcon(nullptr);
    Colorable* back = eye.GetBackGroundC();
    back->SetDefCr(RGB(250, 250, 250));
    back->SetOverCr(RGB(200, 220, 250));
    back->SetSelectCr(RGB(150, 180, 240));
    back->SetDisableCr(RGB(230, 230, 230));
    // The states overlap on purpose: selected wins over the pointer being above the button, and
    // disabled wins over both.
    struct {
        int enabled, selected, over;
        COLORREF fill;
    } states[] = {
        {1, 0, 0, RGB(250, 250, 250)},
        {1, 0, 1, RGB(200, 220, 250)},
        {1, 1, 1, RGB(150, 180, 240)},
        {0, 1, 1, RGB(230, 230, 230)},
    };
    for (const auto& s : states) {
        eye.isEnable(s.enabled);
        eye.isSelect(s.selected);
        // The qualified call runs the base class version and bypasses any override, so just the
        // plain flag is set for drawing.
        eye.ZPanelControlElement::isMouseOver(s.over);
        eye.Draw(canvas.dc());
        // The button covers 4..26 on the canvas; 6..24 keeps 2 pixels off each edge, so the border
        // does not disturb the comparison.
        EXPECT_TRUE(AreaColour(canvas.dc(), RECT{6, 6, 24, 24}, s.fill))
            << s.enabled << s.selected << s.over;
    }
    eye.isHidden(1);
    canvas.Clear();
    eye.Draw(canvas.dc());
    // The loop's last state left the button disabled, hence the 230 grey. Hidden or not, a direct
    // call of Draw paints.
    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{6, 6, 24, 24}, RGB(230, 230, 230))) << "drawn while hidden";
    // A second button, untouched by the loop, keeps its default icons and colours for the saved
    // picture.
    ZPanelPassIconButtonElement shown;
    shown.SetLeft(5);
    shown.SetTop(5);
    shown.SetWidth(22);
    shown.SetHeight(22);
    shown.SetDrawLeft(canvas.LeftOffset());
    shown.SetDrawTop(canvas.TopOffset());
    canvas.Clear();
    shown.Draw(canvas.dc());
    EXPECT_TRUE(canvas.Save("ZPanelPassIconButtonElement"));
}
