// The flat percentage bar: its position rule, what it paints, and the redraw command;
// the two bars as pop-ups of their own, and the communication progress box.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "Gallery.h"
#include "LayeredWindow.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZProgressBar.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }
// The two colours differ in each channel, so one pixel is enough to tell the done part from the
// background.
constexpr COLORREF kBack = RGB(0xE9, 0xE9, 0xE9);
constexpr COLORREF kDone = RGB(0xB2, 0xCB, 0xE4);
}  // namespace

TEST(ZProgressBarX, PositionRule)
{
    // Never shown: the position rule has to work without a window.
    ZProgressBarX bar(Text(""), 0, 0, 120, 10);
    EXPECT_EQ(bar.GetPosition(), 0);
    // Setting 0 yields 1, although an untouched bar reports 0. Values above 100 are cut to 100,
    // and negative ones are kept as they are, which the drawing test relies on for an empty bar.
    struct {
        int in, out;
    } cases[] = {{0, 1}, {250, 100}, {101, 100}, {100, 100}, {-5, -5}, {37, 37}};
    for (auto c : cases) {
        bar.SetPosition(c.in);
        EXPECT_EQ(bar.GetPosition(), c.out) << c.in;
    }
}

TEST(ZProgressBarX, DrawsTheDonePartOnlyAfterTheRedrawCommand)
{
    TestHost host;
    ZProgressBarX bar(Text(""), 5, 5, 120, 10);
    bar.GetBackGroundC()->SetDefCr(kBack);
    bar.SetProgCR(kDone);
    bar.Show(host.hwnd(), 4);
    PumpMessages();
    EXPECT_NE(bar.GetDefBrush(), nullptr);
    EXPECT_NE(bar.GetDefPen(), nullptr);
    EXPECT_EQ(ClientPixel(bar.GetHWND(), 10, 5), kBack);

    bar.SetPosition(50);
    EXPECT_EQ(ClientPixel(bar.GetHWND(), 10, 5), kBack) << "the setter does not repaint";
    SendMessageA(bar.GetHWND(), WM_COMMAND, ZPROGRESSBAR_REDRAW, 0);
    // Done part (0, 0)..(59, 11) without an outline.
    EXPECT_EQ(ClientPixel(bar.GetHWND(), 0, 0), kDone);
    EXPECT_EQ(ClientPixel(bar.GetHWND(), 50, 9), kDone);
    // Half of 120 is 60, so the done part covers x 0 to 59 and x = 61 already lies in the
    // background.
    EXPECT_EQ(ClientPixel(bar.GetHWND(), 61, 5), kBack);
    EXPECT_EQ(ClientPixel(bar.GetHWND(), 119, 5), kBack);
    EXPECT_TRUE(SaveGallery("ZProgressBarX", bar.GetHWND()));

    bar.SetPosition(-5);
    // The high word holds 3 here and 0 above; the redraw must come in both cases, so the command
    // is told by the low word alone.
    SendMessageA(bar.GetHWND(), WM_COMMAND, MAKEWPARAM(ZPROGRESSBAR_REDRAW, 3), 0);
    EXPECT_EQ(ClientPixel(bar.GetHWND(), 10, 5), kBack) << "a negative position draws nothing";
    // This bar is a plain local without the Shown wrapper, so the test ends the window itself
    // while the object still exists.
    DestroyWindow(bar.GetHWND());
}

TEST(ZProgressBar, PositionRuleAndGlossyDonePart)
{
    ZProgressBar bar(Text(""), 5, 5, 120, 12);
    // Position checks come before Show, so the limits are shown to hold without a window here too.
    bar.SetPosition(-5);
    EXPECT_EQ(bar.GetPosition(), -5);
    bar.SetPosition(120);
    EXPECT_EQ(bar.GetPosition(), 100);

    TestHost host;
    bar.SetPosition(0);
    bar.Show(host.hwnd(), 2);
    bar.Draw();
    EXPECT_EQ(ClientPixel(bar.GetHWND(), 0, 0), RGB(0x8A, 0x8A, 0x8A)) << "frame";
    EXPECT_EQ(ClientPixel(bar.GetHWND(), 60, 6), RGB(0xF8, 0xF8, 0xFF)) << "empty box";

    bar.SetPosition(50);
    EXPECT_EQ(ClientPixel(bar.GetHWND(), 30, 6), RGB(0xF8, 0xF8, 0xFF))
        << "no repaint by the setter";
    bar.Draw();
    // FALSE asks for a repaint without erasing the background first.
    InvalidateRect(bar.GetHWND(), nullptr, FALSE);
    // Both samples lie in the done half (x = 30 of 60). y = 1 is just inside the frame and y = 10
    // is the last row above the bottom frame line, so they catch the two ends of the shading.
    COLORREF upper = ClientPixel(bar.GetHWND(), 30, 1);
    COLORREF lower = ClientPixel(bar.GetHWND(), 30, 10);
    EXPECT_NE(upper, RGB(0xF8, 0xF8, 0xFF));
    // The lower half runs towards the bottom colour 0x8B4E10 (blue-ish, dark).
    EXPECT_GT(GetBValue(lower), GetRValue(lower));
    // Channels are compared instead of exact colours, so small rounding changes in the shading do
    // not break the test.
    EXPECT_LT(GetRValue(lower), GetRValue(upper));
    EXPECT_EQ(ClientPixel(bar.GetHWND(), 80, 6), RGB(0xF8, 0xF8, 0xFF)) << "beyond the done part";
    EXPECT_TRUE(SaveGallery("ZProgressBar", bar.GetHWND()));
    DestroyWindow(bar.GetHWND());
}

TEST(ZProgressBarPopup, IsTheGlossyBarAsAPopupOfItsOwner)
{
    TestHost host;
    Shown<ZProgressBarPopup> bar(Text(""), 30, 30, 120, 12);
    bar.Show(host, 7);
    ASSERT_NE(bar.hwnd(), nullptr);
    EXPECT_TRUE(GetWindowLongPtrA(bar.hwnd(), GWL_STYLE) & WS_POPUP);
    // GW_OWNER is null for a child window, so this tells an owned pop-up from a child of the host.
    EXPECT_EQ(GetWindow(bar.hwnd(), GW_OWNER), host.hwnd());
    // The 7 given to Show must not turn up as the window's id.
    EXPECT_EQ(GetWindowLongPtrA(bar.hwnd(), GWLP_ID), 0) << "a pop-up has no id";
    bar->SetPosition(50);
    bar->Draw();
    InvalidateRect(bar.hwnd(), nullptr, FALSE);
    EXPECT_EQ(ClientPixel(bar.hwnd(), 0, 0), RGB(0x8A, 0x8A, 0x8A)) << "frame";
    EXPECT_NE(ClientPixel(bar.hwnd(), 30, 6), RGB(0xF8, 0xF8, 0xFF)) << "done part";
    EXPECT_EQ(ClientPixel(bar.hwnd(), 90, 6), RGB(0xF8, 0xF8, 0xFF));
    EXPECT_TRUE(SaveGallery("ZProgressBarPopup", bar.hwnd()));
}

TEST(ZProgressBarXPopup, ShowsOnlyItsDonePartOverASeeThroughBlack)
{
    TestHost host;
    Shown<ZProgressBarXPopup> bar(Text(""), 30, 30, 120, 10);
    // Key and background must be the same colour. If one changes alone, the undone part stops
    // being see-through and shows as a solid strip.
    EXPECT_EQ(bar->GetCrKey(), 0u);
    EXPECT_EQ(bar->GetBackGroundC()->GetDefCr(), 0u);
    bar->SetProgCR(RGB(0, 120, 215));
    bar.Show(host, 7);
    EXPECT_TRUE(IsLayered(bar.hwnd()));
    EXPECT_EQ(GetWindow(bar.hwnd(), GW_OWNER), host.hwnd());
    LayeredAttributes a = LayeredOf(bar.hwnd());
    // Exactly this flag: with LWA_ALPHA added the whole bar would be blended as well.
    EXPECT_EQ(a.flags, static_cast<DWORD>(LWA_COLORKEY));
    EXPECT_EQ(a.key, 0u);

    bar->SetPosition(50);
    SendMessageA(bar.hwnd(), WM_COMMAND, ZPROGRESSBAR_REDRAW, 0);
    // Read from the bar's memory DC, where a keyed pixel still has its colour. At 50 of 100 the
    // done part ends near x = 60, so 10 lies inside and 100 outside.
    EXPECT_EQ(GetPixel(bar->GetMemHDC(), 10, 5), RGB(0, 120, 215));
    EXPECT_EQ(GetPixel(bar->GetMemHDC(), 100, 5), 0u) << "black, the see-through key";
    // The pop-up is a top-level window of its own, not part of the host, so both handles are
    // passed for the picture.
    EXPECT_TRUE(SaveGallery("ZProgressBarXPopup", std::vector<HWND>{host.hwnd(), bar.hwnd()}));
}

TEST(ZTusinProgress, FramesItsGreyBoxInTheLibrarysLighterGrey)
{
    TestHost host;
    Shown<ZTusinProgress> box(Text(""), 10, 10, 100, 20);
    box.Show(host, 3);
    EXPECT_EQ(GetWindowLongPtrA(box.hwnd(), GWLP_ID), 3);
    EXPECT_TRUE(AreaColour(box.hwnd(), RECT{0, 0, 100, 1}, RGB(0xE0, 0xE0, 0xE0)));
    EXPECT_TRUE(AreaColour(box.hwnd(), RECT{0, 0, 1, 20}, RGB(0xE0, 0xE0, 0xE0)));
    // The area leaves out one pixel on each side of the 100 x 20 box, so a frame thicker than one
    // pixel would fail here.
    EXPECT_TRUE(AreaColour(box.hwnd(), RECT{1, 1, 99, 19}, RGB(0xB2, 0xB2, 0xB2)));
    EXPECT_TRUE(SaveGallery("ZTusinProgress", box.hwnd()));
}
