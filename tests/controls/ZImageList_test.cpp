// The painted picture strip: its list, scrolling by column, selection by click, the
// viewer's scroll command, and the worker that paints it from another thread and stops
// by its flag.
#include <gtest/gtest.h>
#include <windows.h>

// clang-format off
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <string>

#include "Gallery.h"
#include "PictureFiles.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZImageList.h"
#include "ZScrollControl.h"

namespace {

// A COLORREF keeps blue in the high byte and red in the low one. This grey has three equal bytes,
// so it reads the same either way round.
constexpr COLORREF kGround = 0x202020;
// Read from the low byte up this is red 0x34, green 0x47, blue 0x67, a dull blue and not the brown
// that an RRGGBB reading would give.
constexpr COLORREF kSelected = 0x674734;

// Gives a writable empty string, since a string literal does not convert to char* in standard C++.
// The buffer is static, so all callers get the same byte, and text written there would show up in
// each of them.
char* Empty()
{
    static char empty[] = "";
    return empty;
}

// Each test gets a fresh fixture. The controls are locals of the test body and so are destroyed
// before TearDown stops GDI+, while the directory and the host window are members and outlive
// both.
class Strip : public testing::Test {
protected:
    void SetUp() override
    {
        // The default input leaves the GDI+ background thread on, which is why the output argument
        // may be null. The token has to be kept for the shutdown.
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&token_, &input, nullptr);
        picture_ = dir_.File("p.tif");
        // The picture is plain RGB(30, 160, 60), the colour that the thumbnail check looks for
        // later.
        WriteWholeFile(picture_,
                       TiffPicture(8, 6, 30, 160, 60, Utf16Comment(L"%E6%A0%AA%E4%BE%A1 chart")));
    }
    void TearDown() override { Gdiplus::GdiplusShutdown(token_); }
    // Three columns 150, 160 and 150 wide (each holds its 141-pixel thumbnail); the one
    // numbered `selected` is selected.
    void Fill(ZImageList* list, int selected = 0)
    {
        // These widths put the columns' left edges at 0, 150 and 310 and the end of the last one
        // at 460. The coordinates in the tests below rest on these sums.
        const int widths[] = {150, 160, 150};
        // Columns are numbered from one, so the default of 0 matches none and leaves the strip
        // without a selection.
        for (int i = 0; i < 3; ++i)
            list->CreateElm(widths[i], picture_.c_str(), i + 1 == selected);
    }
    // UpdateWindow paints before it returns, provided something is invalid, hence the
    // InvalidateRect first. The pump then handles whatever the painting left in the queue.
    void Repaint(HWND hwnd)
    {
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
        PumpMessages();
    }
    TempDir dir_{"strip"};
    std::string picture_;
    TestHost host_{600, 300};
    ULONG_PTR token_ = 0;
};

TEST_F(Strip, ListCountsFromOneAndMeasuresLefts)
{
    ZImageList list;
    Fill(&list);
    EXPECT_EQ(list.GetCount(), 3);
    // 0 and 4 are the numbers just outside the valid range 1 to 3; both must give null rather than
    // a neighbouring element.
    EXPECT_EQ(list.GetIndexElement(0), nullptr);
    EXPECT_EQ(list.GetIndexElement(4), nullptr);
    ZImageElement* third = list.GetIndexElement(3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetWidth(), 150);
    // The left edge is the sum of the widths before the element: 150 + 160 = 310.
    EXPECT_EQ(list.GetLeft(third), 310);
    EXPECT_EQ(list.GetLeft(list.GetFirstElement()), 0);
    // An element that is not in the list measures 0, the same as the first element, so a result of
    // 0 does not prove membership.
    ZImageElement stranger;
    EXPECT_EQ(list.GetLeft(&stranger), 0);
    // After Release and initialize the list is empty but usable: the next CreateElm counts from
    // one again.
    list.Release();
    list.initialize();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetFirstElement(), nullptr);
    list.CreateElm(10, "", 0);
    EXPECT_EQ(list.GetCount(), 1);
}

TEST_F(Strip, AnEmptyStripShowsItsGround)
{
    Shown<ZImageListControl> strip(Empty(), 0, 0, 400, 200);
    strip.Show(host_, 1);
    Repaint(strip.hwnd());
    EXPECT_TRUE(AreaColour(strip.hwnd(), RECT{0, 0, 400, 200}, kGround));
}

TEST_F(Strip, TheStartColumnBeginsAtTheLeftEdge)
{
    Shown<ZImageListControl> strip(Empty(), 0, 0, 400, 200);
    Fill(strip->GetImageList(), 3);
    strip.Show(host_, 1);
    // Starting at column 3 shifts the strip by the widths of columns 1 and 2, 150 + 160 = 310.
    strip->SetDrawStart(3);
    EXPECT_EQ(strip->GetMinusWidth(), 310);
    Repaint(strip.hwnd());
    // Column 3 (selected) fills 0..149 below its thumbnail; nothing is painted after it.
    EXPECT_TRUE(AreaColour(strip.hwnd(), RECT{1, 115, 8, 190}, kSelected));
    // Column 3 is 150 wide and now starts at 0, so it ends at 149 and the remaining 250 pixels
    // show the ground.
    EXPECT_TRUE(AreaColour(strip.hwnd(), RECT{150, 0, 400, 200}, kGround));
    strip->SetDrawStart(1);
    Repaint(strip.hwnd());
    EXPECT_TRUE(AreaColour(strip.hwnd(), RECT{24, 26, 125, 94}, RGB(30, 160, 60), 10))
        << "the thumbnail";
    SaveGallery("ZImageListControl", host_.hwnd());
}

TEST_F(Strip, AClickTogglesTheColumnUnderThePointer)
{
    Shown<ZImageListControl> strip(Empty(), 0, 0, 500, 200);
    Fill(strip->GetImageList());
    strip.Show(host_, 1);
    // The rows build on each other, because the selection carries over. Column 2 spans 150 to 309:
    // x = 170 selects it, the same click again unselects it, and x = 150, its first pixel, selects
    // it once more. 480 lies in the strip but past the last column, which ends at 460.
    struct Case {
        int x;
        WPARAM notice;  // 0: nothing sent
        int element;
    } cases[] = {{170, ZIMAGE_SELECTED, 2},
                 {170, ZIMAGE_UNSELECTED, 2},
                 {150, ZIMAGE_SELECTED, 2},
                 {480, 0, 0},
                 {5, ZIMAGE_SELECTED, 1}};
    for (const auto& c : cases) {
        host_.clear();
        SendMessageA(strip.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(c.x, 50));
        SendMessageA(strip.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, 50));
        SendMessageA(strip.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(c.x, 50));
        auto sent = host_.received(WM_COMMAND);
        if (!c.notice) {
            EXPECT_TRUE(sent.empty()) << c.x;
            continue;
        }
        // An ASSERT, because the lines below index the first message and must not run on an empty
        // list.
        ASSERT_EQ(sent.size(), 1u) << c.x;
        // The notice is the whole wParam and the element's address is the lParam.
        EXPECT_EQ(sent[0].wParam, c.notice) << c.x;
        EXPECT_EQ(reinterpret_cast<ZImageElement*>(sent[0].lParam),
                  strip->GetImageList()->GetIndexElement(c.element));
    }
    // Leaving the strip forgets the column and gives the capture back.
    SendMessageA(strip.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(700, 50));
    EXPECT_EQ(strip->GetOnMouse(), 0);
    EXPECT_NE(GetCapture(), strip.hwnd());
}

TEST_F(Strip, TheViewerScrollsByColumnAndPassesOtherCommands)
{
    Shown<ZImageListViewer> viewer(Empty(), 0, 0, 500, 220);
    Fill(viewer->GetImageListControl()->GetImageList());
    viewer.Show(host_, 1);
    RECT bar;
    GetWindowRect(viewer->GetHorizonScroll()->GetHWND(), &bar);
    EXPECT_EQ(bar.bottom - bar.top, 17);
    // The scroll command carries the column to start at in lParam. Starting at column 2 hides
    // column 1, hence the shift of 150.
    SendMessageA(viewer.hwnd(), WM_COMMAND, ZIMAGE_SCROLL_ID, 2);
    EXPECT_EQ(viewer->GetImageListControl()->GetDrawStart(), 2);
    EXPECT_EQ(viewer->GetImageListControl()->GetMinusWidth(), 150);
    host_.clear();
    // 1234 is a marker: it must reach the host unchanged, which shows that the viewer forwards
    // lParam and does not interpret it.
    SendMessageA(viewer.hwnd(), WM_COMMAND, ZIMAGE_SELECTED, 1234);
    auto sent = host_.received(WM_COMMAND);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].lParam, 1234);
}

TEST_F(Strip, TheWorkerPaintsTheStripAndEnds)
{
    Shown<ZImageListControl> strip(Empty(), 0, 0, 400, 200);
    Fill(strip->GetImageList(), 2);
    strip.Show(host_, 1);
    PumpMessages();
    HANDLE worker = CreateThread(nullptr, 0, DrawImageListControlThread, strip.get(), 0, nullptr);
    ASSERT_NE(worker, nullptr);
    // The UI thread keeps painting while the worker runs: the paint lock keeps them apart.
    while (WaitForSingleObject(worker, 0) == WAIT_TIMEOUT)
        Repaint(strip.hwnd());
    strip->SetDrawThread(worker);  // the control closes it
    // The worker clears its own flag on the way out, so a finished worker reads as 0 here.
    EXPECT_EQ(strip->IsDrawthBL(), 0);
    HDC dc = GetDC(strip.hwnd());
    // Column 2 is the selected one and begins at 150, so this patch lies just inside its left
    // edge.
    EXPECT_TRUE(AreaColour(dc, RECT{152, 115, 158, 190}, kSelected));
    ReleaseDC(strip.hwnd(), dc);
}

TEST_F(Strip, ClearingTheFlagStopsTheWorkerBeforeTheNextColumn)
{
    Shown<ZImageListControl> strip(Empty(), 0, 0, 400, 200);
    Fill(strip->GetImageList(), 1);
    strip.Show(host_, 1);
    PumpMessages();
    HANDLE worker;
    {
        // Hold the paint lock: the worker starts, sets its flag and waits for a column.
        std::lock_guard<std::mutex> hold(strip->PaintLock());
        worker = CreateThread(nullptr, 0, DrawImageListControlThread, strip.get(), 0, nullptr);
        ASSERT_NE(worker, nullptr);
        // Waits at most 500 x 10 ms, about five seconds, so a worker that never sets its flag
        // fails the test instead of hanging it.
        for (int i = 0; i < 500 && !strip->IsDrawthBL(); ++i)
            Sleep(10);
        ASSERT_EQ(strip->IsDrawthBL(), 1);
        // The flag must be cleared while the lock is still held. Cleared after the release, it
        // could come too late, with the first column already painted.
        strip->IsDrawthBL(0);
    }
    ASSERT_EQ(WaitForSingleObject(worker, 10000), WAIT_OBJECT_0);
    // This handle was not given to SetDrawThread, so it is closed here.
    CloseHandle(worker);
    // The worker only laid the ground: the selected first column was never painted.
    HDC dc = GetDC(strip.hwnd());
    // Column 1 is selected and starts at 0, so painting it would have put the selection colour
    // into this patch.
    EXPECT_TRUE(AreaColour(dc, RECT{2, 115, 8, 190}, kGround));
    ReleaseDC(strip.hwnd(), dc);
}

}  // namespace
