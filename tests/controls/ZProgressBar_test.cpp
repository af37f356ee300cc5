// The flat percentage bar: its position rule, what it paints, and the redraw command.
#include <gtest/gtest.h>
#include <windows.h>

#include "Gallery.h"
#include "TestWindows.h"
#include "ZProgressBar.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }
constexpr COLORREF kBack = RGB(0xE9, 0xE9, 0xE9);
constexpr COLORREF kDone = RGB(0xB2, 0xCB, 0xE4);
}  // namespace

TEST(ZProgressBarX, PositionRule)
{
    ZProgressBarX bar(Text(""), 0, 0, 120, 10);
    EXPECT_EQ(bar.GetPosition(), 0);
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
    EXPECT_EQ(ClientPixel(bar.GetHWND(), 61, 5), kBack);
    EXPECT_EQ(ClientPixel(bar.GetHWND(), 119, 5), kBack);
    EXPECT_TRUE(SaveGallery("ZProgressBarX", bar.GetHWND()));

    bar.SetPosition(-5);
    SendMessageA(bar.GetHWND(), WM_COMMAND, MAKEWPARAM(ZPROGRESSBAR_REDRAW, 3), 0);
    EXPECT_EQ(ClientPixel(bar.GetHWND(), 10, 5), kBack) << "a negative position draws nothing";
    DestroyWindow(bar.GetHWND());
}

TEST(ZProgressBar, PositionRuleAndGlossyDonePart)
{
    ZProgressBar bar(Text(""), 5, 5, 120, 12);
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
    InvalidateRect(bar.GetHWND(), nullptr, FALSE);
    COLORREF upper = ClientPixel(bar.GetHWND(), 30, 1);
    COLORREF lower = ClientPixel(bar.GetHWND(), 30, 10);
    EXPECT_NE(upper, RGB(0xF8, 0xF8, 0xFF));
    // The lower half runs towards the bottom colour 0x8B4E10 (blue-ish, dark).
    EXPECT_GT(GetBValue(lower), GetRValue(lower));
    EXPECT_LT(GetRValue(lower), GetRValue(upper));
    EXPECT_EQ(ClientPixel(bar.GetHWND(), 80, 6), RGB(0xF8, 0xF8, 0xFF)) << "beyond the done part";
    EXPECT_TRUE(SaveGallery("ZProgressBar", bar.GetHWND()));
    DestroyWindow(bar.GetHWND());
}
