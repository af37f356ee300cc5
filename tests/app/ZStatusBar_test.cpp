// Status bars as real child windows: caption, comment and separator on screen, the
// progress bar's place and progress, and which commands are kept or passed on.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "Gallery.h"
#include "Pixels.h"
#include "TestWindows.h"
#include "ZProgressBar.h"
#include "ZStatusBar.h"

namespace {

char* Text(const char* s) { return const_cast<char*>(s); }
// The bar's background colour, which every blank check in these tests compares against.
constexpr COLORREF kBar = RGB(0xF4, 0xF4, 0xF4);

// Only the bar's background within `r`, after a repaint.
testing::AssertionResult Blank(HWND hwnd, RECT r) { return AreaColour(hwnd, r, kBar); }

}  // namespace

TEST(StatusBar, RightAlignedCaptionUnderASeparatorLineAndCommandsToTheParent)
{
    TestHost host(500, 200);
    ZStatusBar bar(Text(""), 0, 100, 400, 25);
    bar.Show(host.hwnd(), 9);
    HWND h = bar.GetHWND();
    // Row 0 holds the separator line and row 12 is plain background, which is why the rectangles
    // below start at row 1.
    EXPECT_EQ(ClientPixel(h, 200, 0), RGB(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(ClientPixel(h, 200, 12), kBar);
    RECT left{0, 1, 200, 25};
    RECT right{200, 1, 390, 25};
    // The bar is 400 wide, so a caption that ends 10 pixels from the right must leave x = 391 to
    // 399 untouched.
    RECT margin{391, 1, 400, 25};
    EXPECT_TRUE(Blank(h, left)) << "nothing for an empty caption";
    EXPECT_TRUE(Blank(h, right)) << "nothing for an empty caption";

    bar.SetCaption(Text("保存しました"));
    EXPECT_FALSE(Blank(h, right));
    EXPECT_TRUE(Blank(h, left)) << "right-aligned";
    EXPECT_TRUE(Blank(h, margin)) << "10 pixels kept free at the right";
    EXPECT_TRUE(SaveGallery("ZStatusBar", h));

    // Drops what the host received while the bar was being shown and painted, so only the
    // forwarded command is counted.
    host.clear();
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(612, 0), 77);
    auto got = host.received(WM_COMMAND);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wParam, MAKEWPARAM(612, 0));
    EXPECT_EQ(got[0].lParam, 77);
    DestroyWindow(h);
}

TEST(StatusBar, OperateBarPlacesItsProgressBarAndShowsCommentAndProgress)
{
    TestHost host(500, 200);
    ZOperateStatusBar bar(Text(""), 0, 100, 400, 25);
    ZProgressBarX* progress = bar.GetProgressBar();
    // Fill and track get different colours before the bar is shown, so the pixel checks can tell
    // progress from background.
    progress->GetBackGroundC()->SetDefCr(RGB(0xE9, 0xE9, 0xE9));
    progress->SetProgCR(RGB(0xB2, 0xCB, 0xE4));
    bar.Show(host.hwnd(), 1);
    HWND h = bar.GetHWND();
    ASSERT_NE(progress->GetHWND(), nullptr);
    EXPECT_EQ(GetParent(progress->GetHWND()), h);
    EXPECT_EQ(GetDlgCtrlID(progress->GetHWND()), 2);
    EXPECT_EQ(progress->GetLeft(), 10);
    EXPECT_EQ(progress->GetTop(), 7);
    EXPECT_EQ(progress->GetWidth(), 120);

    RECT comment;
    bar.SetProgCommentRect(&comment);
    // The comment starts 10 pixels after the progress bar, 10 + 120 + 10 = 140, and ends 10 before
    // the bar's right edge, 400 - 10 = 390.
    EXPECT_EQ(comment.left, 140);
    EXPECT_EQ(comment.top, 2);
    EXPECT_EQ(comment.right, 390);
    EXPECT_EQ(comment.bottom, 23);

    // Two strips of 120 pixels at the ends of the comment area, so each text can be checked
    // without the other.
    RECT leftHalf{140, 1, 260, 25};
    RECT rightHalf{270, 1, 390, 25};
    bar.SetProgComment("更新中");
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(ZSTATUSBAR_REPAINT, 5), 0);
    EXPECT_FALSE(Blank(h, leftHalf)) << "the comment, left-aligned";
    EXPECT_TRUE(Blank(h, rightHalf));
    bar.SetCaption(Text("完了"));
    EXPECT_FALSE(Blank(h, rightHalf)) << "the caption at the other end";

    // Progress the way the store program reports it.
    progress->SetPosition(50);
    // The redraw is posted, not sent, so the messages must be pumped before the pixels are read.
    PostMessageA(progress->GetHWND(), WM_COMMAND, ZPROGRESSBAR_REDRAW, 0);
    PumpMessages();
    // At position 50 the fill must reach past x = 20 but stop before x = 100 of the 120-pixel bar.
    EXPECT_EQ(ClientPixel(progress->GetHWND(), 20, 5), RGB(0xB2, 0xCB, 0xE4));
    EXPECT_EQ(ClientPixel(progress->GetHWND(), 100, 5), RGB(0xE9, 0xE9, 0xE9));
    EXPECT_TRUE(SaveGallery("ZOperateStatusBar", h));

    host.clear();
    // The plain bar passes 612 to its parent, but this one keeps it; 611 follows to show that
    // other commands still get through.
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(612, 3), 0);
    SendMessageA(h, WM_COMMAND, 611, 0);
    auto got = host.received(WM_COMMAND);
    ASSERT_EQ(got.size(), 1u) << "612 stays with the bar";
    EXPECT_EQ(got[0].wParam, 611u);

    std::string longComment(300, 'x');
    bar.SetProgComment(longComment.c_str());
    // Of 300 bytes the first 255 are kept.
    EXPECT_EQ(std::string(bar.GetProgComment()), longComment.substr(0, 255));
    // A cut that would fall between the two bytes of 表 (95 5C) keeps the text before it.
    std::string head(254, 'x');
    // 254 bytes plus a two-byte character make 256; a cut at 255 would leave a lone lead byte, so
    // the result has to be the 254 bytes of `head`.
    bar.SetProgComment((head + "表").c_str());
    EXPECT_EQ(std::string(bar.GetProgComment()), head);
    DestroyWindow(h);
    // Destroying a window destroys its children, so the progress bar's handle must be gone too.
    EXPECT_FALSE(IsWindow(progress->GetHWND()));
}
