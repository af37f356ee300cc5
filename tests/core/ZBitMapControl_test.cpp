// The back-buffered control: its bitmap follows the client size, painting copies the
// bitmap, and the counters follow window creation.
#include <gtest/gtest.h>
#include <windows.h>

#include "ModalRecorder.h"
#include "Gallery.h"
#include "TestWindows.h"
#include "ZBitMapControl.h"

namespace {

// Drives a control that draws into an off-screen bitmap, through a small subclass that counts its
// draws and erases. Creating the window builds the bitmap, fills it with the background colour and
// calls Draw; painting then copies the bitmap to the window. The tests compare pixels in the
// buffer with pixels on screen, and follow the buffer through resizing, caption changes and
// destruction. Each window is destroyed while its Painter still exists, because the Painter
// handles its messages.
char* Text(const char* s) { return const_cast<char*>(s); }

// Paints its left half red into the back buffer and counts its Draw() calls.
class Painter : public ZBitMapControl {
public:
    int draws = 0;
    int erases = 0;
    bool paintRed = true;
    Painter(int w = 80, int h = 40) : ZBitMapControl(Text("painter"), 10, 10, w, h)
    {
        // Set before any window exists, because the bitmap is filled with this colour while the
        // window is being created.
        GetBackGroundC()->SetDefCr(RGB(0, 0, 255));
    }
    void Show(HWND parent, int id) override
    {
        SetId(id);
        auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
        // The buffer is built by messages sent during this call, so tests can read it as soon as
        // Show returns.
        SetHWND(CreateZControlWindow("ztestbitmap", GetCaption(), WS_CHILD | WS_VISIBLE,
                                     GetLeft(), GetTop(), GetWidth(), GetHeight(), parent, id,
                                     inst, nullptr, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
    }
    LRESULT OnEraseBkgnd(HWND h, WPARAM w, LPARAM l) override
    {
        // Only counts; the base class still decides the result.
        ++erases;
        return ZBitMapControl::OnEraseBkgnd(h, w, l);
    }
    void Draw() override
    {
        ++draws;
        // Before creation and after destruction there is no buffer to draw into. With paintRed
        // off, the bare background stays visible for the tests.
        if (!paintRed || !GetMemHDC()) return;
        // Half the current width: columns 0 to 39 at a width of 80, and 0 to 59 at 120.
        RECT left{0, 0, GetWidth() / 2, GetHeight()};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(GetMemHDC(), &left, red);
        DeleteObject(red);
    }
};

COLORREF BufferPixel(const ZBitMapControl& c, int x, int y) { return GetPixel(c.GetMemHDC(), x, y); }

class ZBitMapControlTest : public testing::Test {
protected:
    // Each test gets its own parent window for the controls it creates.
    TestHost host;
};

}  // namespace

TEST_F(ZBitMapControlTest, NewBitmapHasTheControlSizeAndTheBackgroundColour)
{
    Painter p(80, 40);
    p.paintRed = false;
    EXPECT_EQ(p.GetMemHDC(), nullptr);
    p.Show(host.hwnd(), 3);
    ASSERT_NE(p.GetMemHDC(), nullptr);
    ASSERT_NE(p.GetMemHBIT(), nullptr);
    EXPECT_EQ(p.GetBitWidth(), 80);
    EXPECT_EQ(p.GetBitHeight(), 40);
    BITMAP bm{};
    GetObjectA(p.GetMemHBIT(), sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 80);
    EXPECT_EQ(bm.bmHeight, 40);
    EXPECT_EQ(BufferPixel(p, 0, 0), RGB(0, 0, 255));
    // The last pixel of an 80 x 40 bitmap, so the fill has to reach the far corner.
    EXPECT_EQ(BufferPixel(p, 79, 39), RGB(0, 0, 255));
    DestroyWindow(p.GetHWND());
}

TEST_F(ZBitMapControlTest, PaintCopiesTheBackBufferToTheScreen)
{
    Painter p(80, 40);
    p.Show(host.hwnd(), 3);
    PumpMessages();
    // The first WM_SIZE ran Draw(); the paint shows the red left half over blue.
    EXPECT_GE(p.draws, 1);
    EXPECT_EQ(ClientPixel(p.GetHWND(), 5, 20), RGB(255, 0, 0));
    EXPECT_EQ(ClientPixel(p.GetHWND(), 70, 20), RGB(0, 0, 255));

    // Changing only the back buffer shows on screen after an invalidation without erase.
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    RECT r{60, 0, 80, 40};
    // Columns 60 to 79 lie in the blue half, so green at x = 70 can only have come from the
    // buffer.
    FillRect(p.GetMemHDC(), &r, green);
    DeleteObject(green);
    InvalidateRect(p.GetHWND(), nullptr, FALSE);
    // Delivers the paint at once instead of waiting for the message loop.
    UpdateWindow(p.GetHWND());
    HDC dc = GetDC(p.GetHWND());
    EXPECT_EQ(GetPixel(dc, 70, 20), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dc, 5, 20), RGB(255, 0, 0));
    ReleaseDC(p.GetHWND(), dc);
    EXPECT_TRUE(SaveGallery("ZBitMapControl", p.GetHWND()));
    DestroyWindow(p.GetHWND());
}

TEST_F(ZBitMapControlTest, SizeMessageKeepsAnUnchangedBitmapAndRebuildsAChangedOne)
{
    Painter p(80, 40);
    p.Show(host.hwnd(), 3);
    HBITMAP first = p.GetMemHBIT();
    int draws = p.draws;

    // The size is the same as before, so the bitmap handle must survive, yet Draw still runs once
    // more.
    SendMessageA(p.GetHWND(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(80, 40));
    EXPECT_EQ(p.GetMemHBIT(), first);
    EXPECT_EQ(p.draws, draws + 1);
    EXPECT_EQ(BufferPixel(p, 5, 5), RGB(255, 0, 0)) << "content kept";

    p.Move(10, 10, 120, 30, 1);
    EXPECT_EQ(p.GetBitWidth(), 120);
    EXPECT_EQ(p.GetBitHeight(), 30);
    EXPECT_EQ(p.GetWidth(), 120);
    RECT kept = p.GetRect();
    EXPECT_EQ(kept.right, 120);
    EXPECT_EQ(kept.bottom, 30);
    BITMAP bm{};
    GetObjectA(p.GetMemHBIT(), sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 120);
    EXPECT_EQ(bm.bmHeight, 30);
    EXPECT_EQ(BufferPixel(p, 100, 10), RGB(0, 0, 255)) << "new bitmap filled with the background";
    // In the old 80-wide bitmap x = 50 was blue, as red ended at 39. Red here shows that Draw ran
    // again with the new width.
    EXPECT_EQ(BufferPixel(p, 50, 10), RGB(255, 0, 0)) << "and drawn again";
    DestroyWindow(p.GetHWND());
}

TEST_F(ZBitMapControlTest, CaptionChangeRedrawsWithoutErase)
{
    Painter p(80, 40);
    p.Show(host.hwnd(), 3);
    // Lets the first paint and its erase finish, so the counts taken next include only what the
    // caption change causes.
    PumpMessages();
    int draws = p.draws;
    int erases = p.erases;
    p.SetCaption(Text("新しい"));
    // The redraw into the buffer happens inside SetCaption; copying it to the window waits for the
    // paint below.
    EXPECT_EQ(p.draws, draws + 1);
    char title[32] = {};
    GetWindowTextA(p.GetHWND(), title, sizeof title);
    EXPECT_STREQ(title, "新しい");
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(p.GetHWND(), &update, FALSE));
    EXPECT_EQ(update.right, 80);
    UpdateWindow(p.GetHWND());
    // An invalidation that asked for an erase would have raised this count during UpdateWindow.
    EXPECT_EQ(p.erases, erases);
    DestroyWindow(p.GetHWND());
}

TEST_F(ZBitMapControlTest, DestroyFreesTheBufferAndCountersFollowCreation)
{
    // The counters are not tied to one control, so the checks compare against starting values
    // rather than zero.
    int live = GetHandleCount();
    int bitmaps = GetCreateBitMapCount();
    Painter a, b;
    a.Show(host.hwnd(), 1);
    b.Show(host.hwnd(), 2);
    EXPECT_EQ(GetHandleCount(), live + 2);
    EXPECT_EQ(GetCreateBitMapCount(), bitmaps + 2);

    DestroyWindow(a.GetHWND());
    EXPECT_EQ(a.GetMemHDC(), nullptr);
    EXPECT_EQ(a.GetMemHBIT(), nullptr);
    EXPECT_EQ(GetHandleCount(), live + 1);
    EXPECT_EQ(GetCreateBitMapCount(), bitmaps + 2) << "the bitmap counter never shrinks";
    DestroyWindow(b.GetHWND());
    EXPECT_EQ(GetHandleCount(), live);
}

TEST_F(ZBitMapControlTest, MoveWithoutAWindowChangesNothing)
{
    Painter p(80, 40);
    p.Move(1, 2, 3, 4, 1);
    EXPECT_EQ(p.GetWidth(), 80);
    // The size from the constructor is kept, and the rectangle is still empty because no window
    // has set it.
    EXPECT_EQ(p.GetRect().right, 0);
    // The failed move reports itself through a message that the recorder captures, so its caption
    // can be checked.
    ASSERT_EQ(ModalRecorder::Calls().size(), 1u);
    EXPECT_EQ(ModalRecorder::Calls()[0].caption, "Moveメソッドエラー");
}
