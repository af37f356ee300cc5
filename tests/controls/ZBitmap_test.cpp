// The bitmap view: where the picture goes, the frame of each state, Delete and Ctrl+V
// with their notices, and a pasted picture that outlives the clipboard's own handle.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "Gallery.h"
#include "Input.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZBitmap.h"
#include "core/GdiScopes.h"

namespace {
// The controls take a char*, so the const of a literal is cast away; this holds only while nobody
// writes through the pointer.
char* Text(const char* s) { return const_cast<char*>(s); }

constexpr COLORREF kBlue = RGB(20, 90, 210);
constexpr COLORREF kGreen = RGB(30, 160, 60);
constexpr COLORREF kFrame = RGB(120, 120, 120);
constexpr COLORREF kFocus = RGB(0, 120, 215);
constexpr COLORREF kSelect = RGB(200, 0, 0);
constexpr COLORREF kDisabled = RGB(210, 210, 210);

// A picture of one colour.
HBITMAP Plain(COLORREF colour, int width = 30, int height = 20)
{
    // The bitmap is made compatible with the screen and not with the memory DC, since a fresh
    // memory DC holds a monochrome bitmap and would yield a picture without colours. The caller
    // owns the result.
    gdi::ClientDC screen(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(screen, width, height);
    gdi::MemoryDC mem(screen);
    gdi::SelectScope select(mem, bmp);
    RECT all{0, 0, width, height};
    gdi::Brush brush = gdi::SolidBrush(colour);
    FillRect(mem, &all, brush.get());
    return bmp;
}

// Puts a picture on the clipboard, which owns it from then on.
bool PutOnClipboard(HBITMAP bmp)
{
    // Emptying frees whatever picture the clipboard held before, which the paste tests rely on.
    // Ownership of `bmp` passes only when SetClipboardData succeeds.
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    bool ok = SetClipboardData(CF_BITMAP, bmp) != nullptr;
    CloseClipboard();
    return ok;
}

bool PutTextOnClipboard()
{
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    // Four bytes hold "abc" and its terminating zero, which CF_TEXT needs. The clipboard takes
    // movable memory and owns it after a successful call.
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(text), "abc", 4);
    GlobalUnlock(text);
    bool ok = SetClipboardData(CF_TEXT, text) != nullptr;
    CloseClipboard();
    return ok;
}

bool IsBitmap(HBITMAP bmp)
{
    // GetObjectA returns 0 for a handle that has been deleted, so this tells a living bitmap from
    // a stale handle; null is turned away first.
    BITMAP info{};
    return bmp && GetObjectA(bmp, sizeof info, &info) != 0;
}

class ZBitmapTest : public testing::Test {
protected:
    // The host is declared before the view, so it is built first and destroyed last, and the
    // view's parent exists for as long as the view does.
    TestHost host;
    Shown<ZBitmap> view{Text(""), 10, 10, 100, 80};
    HWND Show()
    {
        // Default and hovered share one frame colour, so a stray mouse pointer over the window
        // cannot change what the tests expect. The messages from creating and focusing the control
        // are dropped at the end, so Notices() counts only what the test itself causes.
        Colorable* frame = view->GetPenC();
        frame->SetDefCr(kFrame);
        frame->SetOverCr(kFrame);
        frame->SetFocusCr(kFocus);
        frame->SetSelectCr(kSelect);
        frame->SetDisableCr(kDisabled);
        HWND h = view.Show(host, 7).GetHWND();
        SetFocus(h);
        PumpMessages();
        host.clear();
        return h;
    }
    size_t Notices() const { return host.received(WM_COMMAND).size(); }
};
}  // namespace

TEST_F(ZBitmapTest, APictureFillsTheControlLessATwentyPixelMargin)
{
    gdi::Bitmap picture(Plain(kBlue));
    view->SetBitMap(picture.get());
    HWND h = Show();
    // The control is 100 x 80, so 20 pixels off each side leave 100 - 40 = 60 by 80 - 40 = 40. The
    // 30 x 20 picture is stretched to twice its size to fill that.
    EXPECT_TRUE(AreaColour(h, RECT{20, 20, 80, 60}, kBlue)) << "60 x 40 at (20, 20)";
    // The checked strip starts at 1 and ends at 99 because the outermost pixels belong to the
    // frame.
    EXPECT_TRUE(AreaColour(h, RECT{1, 1, 100 - 1, 20}, 0xFDFDFD)) << "the margin";
    EXPECT_TRUE(AreaColour(h, RECT{80, 20, 99, 79}, 0xFDFDFD));
    EXPECT_TRUE(SaveGallery("ZBitmap", h));
    EXPECT_EQ(view->GetBitmap(), picture.get()) << "a given picture stays its owner's";
}

TEST_F(ZBitmapTest, TheFrameShowsTheStateThatWins)
{
    HWND h = Show();
    EXPECT_TRUE(AreaColour(h, RECT{0, 0, 100, 1}, kFocus)) << "focused";
    PostMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    PumpMessages();
    EXPECT_EQ(view->isSelect(), 1);
    EXPECT_TRUE(AreaColour(h, RECT{0, 0, 100, 1}, kFocus)) << "focus before pressed";
    // The focus moves away while the button is still down. That removes the state that outranks
    // the press, so the same press now shows in the frame.
    SetFocus(host.hwnd());
    PumpMessages();
    EXPECT_TRUE(AreaColour(h, RECT{0, 0, 100, 1}, kSelect)) << "pressed";
    PostMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    PumpMessages();
    EXPECT_EQ(view->isSelect(), 0);
    EXPECT_TRUE(AreaColour(h, RECT{0, 0, 100, 1}, kFrame));
    EXPECT_EQ(Notices(), 0u) << "press and release send nothing";
    // The repaint is asked for explicitly, so the check does not depend on isEnable doing it.
    view->isEnable(0);
    InvalidateRect(h, nullptr, TRUE);
    EXPECT_TRUE(AreaColour(h, RECT{0, 0, 100, 1}, kDisabled));
}

TEST_F(ZBitmapTest, DeleteClearsThePictureAndTellsTheParent)
{
    gdi::Bitmap picture(Plain(kBlue));
    view->SetBitMap(picture.get());
    HWND h = Show();
    // The notice is a WM_COMMAND with the control's id, 7 from Show(), in the low word and its
    // window in lParam.
    input::Key(h, VK_DELETE);
    EXPECT_EQ(view->GetBitmap(), nullptr);
    ASSERT_EQ(Notices(), 1u);
    EXPECT_EQ(LOWORD(host.received(WM_COMMAND)[0].wParam), 7);
    EXPECT_EQ(host.received(WM_COMMAND)[0].lParam, reinterpret_cast<LPARAM>(h));
    EXPECT_TRUE(AreaColour(h, RECT{20, 20, 80, 60}, 0xFDFDFD));
    EXPECT_TRUE(IsBitmap(picture.get())) << "a given picture is never deleted";
}

TEST_F(ZBitmapTest, APastedPictureOutlivesTheNextClipboardChange)
{
    HWND h = Show();
    // The new bitmap is deliberately not wrapped in a gdi::Bitmap: the clipboard owns it, and a
    // second owner would delete it twice.
    ASSERT_TRUE(PutOnClipboard(Plain(kGreen)));
    input::Key(h, 'V', input::Ctrl);
    ASSERT_EQ(Notices(), 1u);
    HBITMAP shown = view->GetBitmap();
    ASSERT_TRUE(IsBitmap(shown));
    // The clipboard moves on and deletes its own picture; the view's copy stays.
    ASSERT_TRUE(PutOnClipboard(Plain(kBlue)));
    // Text replaces the second picture too, so no bitmap is left on the clipboard that the view
    // could be drawing from. The colour check then shows that the pixels survived and not just the
    // handle.
    ASSERT_TRUE(PutTextOnClipboard());
    EXPECT_TRUE(IsBitmap(shown));
    InvalidateRect(h, nullptr, TRUE);
    EXPECT_TRUE(AreaColour(h, RECT{20, 20, 80, 60}, kGreen));
}

TEST_F(ZBitmapTest, PasteNeedsCtrlAndAPictureAndAnEnabledControl)
{
    HWND h = Show();
    ASSERT_TRUE(PutTextOnClipboard());
    input::Key(h, 'V', input::Ctrl);
    EXPECT_EQ(view->GetBitmap(), nullptr) << "no picture on the clipboard";
    // From here on a picture stays on the clipboard, so each refusal below has one cause: the
    // missing Ctrl, then the disabled control.
    ASSERT_TRUE(PutOnClipboard(Plain(kGreen)));
    input::Key(h, 'V');
    EXPECT_EQ(view->GetBitmap(), nullptr) << "V alone";
    view->isEnable(0);
    input::Key(h, 'V', input::Ctrl);
    // There is no picture to lose at this point, so a Delete that got through would show only in
    // the notice count, which must still be 0.
    input::Key(h, VK_DELETE);
    EXPECT_EQ(view->GetBitmap(), nullptr) << "disabled";
    EXPECT_EQ(Notices(), 0u);
    view->isEnable(1);
    input::Key(h, 'V', input::Ctrl);
    // The handle is kept to see what the second paste does to it: the view owns its pasted copy
    // and frees it when the next one arrives. The two notices at the end are these two pastes.
    HBITMAP first = view->GetBitmap();
    EXPECT_TRUE(IsBitmap(first));
    input::Key(h, 'V', input::Ctrl);
    EXPECT_TRUE(IsBitmap(view->GetBitmap()));
    EXPECT_FALSE(IsBitmap(first)) << "the previous copy goes with the next paste";
    EXPECT_EQ(Notices(), 2u);
}
