// The area check passes only when every pixel of the area has the colour, and says which
// pixel is wrong when one is.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "Pixels.h"
#include "TestCanvas.h"
#include "TestWindows.h"

namespace {
constexpr COLORREF kRed = RGB(200, 0, 0);

void Paint(TestCanvas& c, RECT r, COLORREF colour)
{
    HBRUSH b = CreateSolidBrush(colour);
    FillRect(c.dc(), &r, b);
    DeleteObject(b);
}
}  // namespace

TEST(AreaColour, PassesOnTheColourAndNamesTheFirstPixelThatDiffers)
{
    TestCanvas canvas(40, 30);
    Paint(canvas, RECT{5, 5, 25, 15}, kRed);
    Paint(canvas, RECT{12, 9, 13, 10}, RGB(201, 1, 0));   // one pixel slightly off
    Paint(canvas, RECT{20, 12, 21, 13}, RGB(0, 0, 255));  // one pixel far off

    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{5, 5, 25, 9}, kRed));
    testing::AssertionResult off = AreaColour(canvas.dc(), RECT{5, 5, 25, 15}, kRed);
    EXPECT_FALSE(off);
    std::string said = off.message();
    EXPECT_NE(said.find("(12, 9)"), std::string::npos) << said;
    EXPECT_NE(said.find("RGB C90100"), std::string::npos) << said;
    EXPECT_NE(said.find("2 of 200"), std::string::npos) << said;

    testing::AssertionResult tolerant = AreaColour(canvas.dc(), RECT{5, 5, 25, 15}, kRed, 1);
    EXPECT_FALSE(tolerant);
    said = tolerant.message();
    EXPECT_NE(said.find("(20, 12)"), std::string::npos) << "the near pixel is within 1: " << said;
    EXPECT_NE(said.find("1 of 200"), std::string::npos) << said;

    EXPECT_FALSE(AreaColour(canvas.dc(), RECT{4, 5, 6, 6}, kRed))
        << "one white pixel left of the square";
    EXPECT_FALSE(AreaColour(canvas.dc(), RECT{5, 5, 5, 9}, kRed)) << "an empty area proves nothing";
}

TEST(AreaColour, ReadsWhatTheWindowPaintsOnScreen)
{
    TestHost host(120, 80);  // white background from its class
    EXPECT_TRUE(AreaColour(host.hwnd(), RECT{0, 0, 120, 80}, RGB(255, 255, 255)));
    HDC dc = GetDC(host.hwnd());
    RECT r{30, 20, 40, 30};
    HBRUSH b = CreateSolidBrush(kRed);
    FillRect(dc, &r, b);
    DeleteObject(b);
    ReleaseDC(host.hwnd(), dc);
    // The check repaints first: what was drawn outside a paint is gone again.
    EXPECT_TRUE(AreaColour(host.hwnd(), RECT{0, 0, 120, 80}, RGB(255, 255, 255)));
    Pixels px = CaptureWindow(host.hwnd());
    EXPECT_EQ(px.width, 120);
    EXPECT_EQ(px.height, 80);
    EXPECT_EQ(px.At(35, 25), RGB(255, 255, 255));
}

namespace {
// A top-level window with a child, made on a thread of its own that keeps changing the
// window's size between small and large until it is told to stop: as another program's
// window placing itself while the test reads it.
class GrowingWindow {
public:
    GrowingWindow()
    {
        thread_ = std::thread([this] { Run(); });
        while (!child_.load()) Sleep(1);
    }
    ~GrowingWindow()
    {
        stop_ = true;
        thread_.join();
    }
    HWND Child() const { return child_.load(); }

private:
    void Run()
    {
        HWND top = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr, nullptr,
                                   nullptr, nullptr);
        HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 900, 700, top, nullptr,
                                     nullptr, nullptr);
        child_ = child;
        for (int i = 0; !stop_; ++i) {
            const int size = i % 2 ? 1000 : 60;
            SetWindowPos(top, nullptr, 0, 0, size, size * 3 / 4, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        }
        DestroyWindow(top);
    }
    std::thread thread_;
    std::atomic<HWND> child_{nullptr};
    std::atomic<bool> stop_{false};
};
}  // namespace

TEST(CaptureChild, ReadsOnlyWhatTheCaptureHoldsWhileTheWindowChangesItsSize)
{
    GrowingWindow window;
    for (int i = 0; i < 300; ++i) {
        const Pixels p = CaptureChild(window.Child());
        ASSERT_EQ(p.rgb.size(), static_cast<size_t>(p.width) * p.height) << i;
        ASSERT_LE(p.width, 990) << i;
    }
}
