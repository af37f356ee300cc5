// The windowed picture strip: element widths chosen by the viewer's height, the panel
// slid by the bar's pixel position, and clicks and entries reported to the owner.
#include <gtest/gtest.h>
#include <windows.h>

// clang-format off
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <string>

#include "Gallery.h"
#include "PictureFiles.h"
#include "Shown.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZGDIImage.h"
#include "ZImageControlList.h"
#include "ZImageList.h"
#include "ZScrollControl.h"

namespace {

// The viewer's constructor takes a char*. A static array is writable and lives until the program
// ends, so the pointer stays valid however long it is kept.
char* Empty()
{
    static char empty[] = "";
    return empty;
}

class WindowedStrip : public testing::Test {
protected:
    void SetUp() override
    {
        Gdiplus::GdiplusStartupInput input;
        // GDI+ has to be running before any picture is loaded, so it is started before the test
        // body.
        Gdiplus::GdiplusStartup(&token_, &input, nullptr);
        picture_ = dir_.File("w.tif");
        WriteWholeFile(picture_,
                       TiffPicture(8, 6, 220, 180, 40, Utf16Comment(L"%E6%97%A5%E8%B6%B3")));
    }
    // Runs after the test body, when the viewers declared there and their pictures are already
    // destroyed. Shutting GDI+ down while its images still exist is not allowed.
    void TearDown() override { Gdiplus::GdiplusShutdown(token_); }
    // Gives a child's place in the viewer's client coordinates, so the result does not depend on
    // where the host window stands on the screen.
    RECT PlaceInViewer(HWND child, HWND viewer)
    {
        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, viewer, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    TempDir dir_{"wstrip"};
    std::string picture_;
    TestHost host_{900, 400};
    ULONG_PTR token_ = 0;
};

TEST_F(WindowedStrip, ElementWidthFollowsTheViewersHeight)
{
    // The expected width does not grow in proportion to the height: 300 gives 210 but 150 gives
    // 110. The pairs therefore have to be checked one by one.
    struct Case {
        int height, width;
    } cases[] = {{300, 210}, {200, 150}, {150, 110}};
    for (const auto& c : cases) {
        Shown<ZImageControlListViewer> viewer(Empty(), 0, 0, 800, c.height);
        for (int i = 0; i < 3; ++i)
            viewer->GetGDIImageList()->CreateElm(picture_.c_str());
        viewer.Show(host_, 1);
        // The index starts at 1, so 2 is the second element. Its left edge equals one element
        // width, which shows that the elements stand side by side without a gap.
        ZGDIImageControlElement* second = viewer->GetGDIImageList()->GetIndexElement(2);
        RECT r;
        GetClientRect(second->GetHWND(), &r);
        EXPECT_EQ(r.right, c.width) << c.height;
        RECT placed = PlaceInViewer(second->GetHWND(), viewer.hwnd());
        EXPECT_EQ(placed.left, c.width) << c.height;
        // The bar's range is the total width of the elements in pixels: 630, 450 and 330 for the
        // three heights.
        EXPECT_EQ(viewer->GetHorizonScroll()->GetMaxRimit(), 3 * c.width);
        if (c.height == 300) SaveGallery("ZImageControlListViewer", host_.hwnd());
    }
}

TEST_F(WindowedStrip, TheBarSlidesThePanelByPixels)
{
    Shown<ZImageControlListViewer> viewer(Empty(), 0, 0, 400, 300);
    viewer.Show(host_, 1);
    for (int i = 0; i < 5; ++i)
        viewer->GetGDIImageList()->CreateElm(picture_.c_str());
    viewer->ShowImageControlList();  // a list filled after the window was made
    PumpMessages();
    EXPECT_EQ(viewer->GetHorizonScroll()->GetMaxRimit(), 5 * 210);
    ASSERT_NE(viewer->GetGDIImageList()->GetIndexElement(5)->GetHWND(), nullptr);
    // Plays the scroll bar's notice, with the bar's id in wParam and the position in lParam. The
    // position is in pixels, so 500 moves the panel's left edge to -500.
    SendMessageA(viewer.hwnd(), WM_COMMAND, ZIMAGE_SCROLL_ID, 500);
    RECT panel = PlaceInViewer(viewer->GetPanel()->GetHWND(), viewer.hwnd());
    EXPECT_EQ(panel.left, -500);
}

TEST_F(WindowedStrip, ClicksAndEntriesReachTheOwner)
{
    Shown<ZImageControlListViewer> viewer(Empty(), 0, 0, 600, 300);
    for (int i = 0; i < 2; ++i)
        viewer->GetGDIImageList()->CreateElm(picture_.c_str());
    viewer.Show(host_, 1);
    ZGDIImageControlElement* first = viewer->GetGDIImageList()->GetFirstElement();
    HWND e = first->GetHWND();
    // Messages from creating and showing the viewer are dropped, so the count below covers only
    // the mouse messages that follow.
    host_.clear();
    SendMessageA(e, WM_MOUSEMOVE, 0, MAKELPARAM(20, 200));
    SendMessageA(e, WM_MOUSEMOVE, 0, MAKELPARAM(25, 200));  // still inside: no second notice
    SendMessageA(e, WM_LBUTTONUP, 0, MAKELPARAM(20, 200));
    SendMessageA(e, WM_LBUTTONUP, 0, MAKELPARAM(20, 200));
    SendMessageA(e, WM_LBUTTONUP, 0, MAKELPARAM(0, 200));  // on the edge: no click
    auto sent = host_.received(WM_COMMAND);
    // Five messages give three notices: one for the entry and one for each of the two clicks
    // inside. The second move and the release on the edge add none.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].wParam, WPARAM(ZIMAGE_ENTERED));
    // Each click flips the selection, so the same click sends the selected notice first and the
    // unselected notice second.
    EXPECT_EQ(sent[1].wParam, WPARAM(ZIMAGE_SELECTED));
    EXPECT_EQ(sent[2].wParam, WPARAM(ZIMAGE_UNSELECTED));
    for (const auto& m : sent)
        EXPECT_EQ(reinterpret_cast<ZGDIImageControlElement*>(m.lParam), first);
    // The panel takes the elements' total width at once, so the pictures show and
    // read their comments without waiting for the next resize.
    RECT panel;
    GetClientRect(viewer->GetPanel()->GetHWND(), &panel);
    EXPECT_EQ(panel.right, 2 * 210);
    PumpMessages();
    // The file stores the comment in percent-encoded form, so this also checks that it is decoded
    // on reading. It comes after pumping, because the comment is read while the waiting messages
    // are handled.
    EXPECT_STREQ(first->GetGDIIMage()->GetUserComment(), "日足");
    // At 900 the pointer is outside the 210 pixel wide element, so the element must no longer hold
    // the capture.
    SendMessageA(e, WM_MOUSEMOVE, 0, MAKELPARAM(900, 200));
    EXPECT_NE(GetCapture(), e);
}

}  // namespace
