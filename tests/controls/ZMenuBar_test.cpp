// The menu bar: its separator line and what it passes on to its parent.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "Gallery.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZMenuBar.h"

namespace {
// Reads single pixels to find where the bar and the menu line draw, and puts a recording window
// above a bar to see what it passes on. The line lies on the bar's last row by default, on row 0
// after SetTopBl(0), and is gone after SetLineBl(0).
char* Text(const char* s) { return const_cast<char*>(s); }

// Kept outside the tests because a window procedure is a plain function and cannot capture; clear
// it before use.
std::vector<UINT> g_seen;
// Notes the three messages and ends them there; everything else gets the default handling.
LRESULT CALLBACK Recording(HWND h, UINT msg, WPARAM w, LPARAM l)
{
    if (msg == WM_COMMAND || msg == WM_LBUTTONUP || msg == BM_SETCHECK) {
        g_seen.push_back(msg);
        return 0;
    }
    return DefWindowProcA(h, msg, w, l);
}
}  // namespace

TEST(ZMenuBar, DrawsItsLineOnTheInnerEdge)
{
    TestHost host;
    Shown<ZMenuBar> top(Text(""), 0, 0, 200, 30);
    top.Show(host, 1);
    // Row 29 is the last of 30; row 28 must already be background, so the line is one pixel thick.
    EXPECT_EQ(ClientPixel(top.hwnd(), 100, 29), RGB(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(ClientPixel(top.hwnd(), 100, 28), RGB(0xEE, 0xEE, 0xEE));
    EXPECT_EQ(ClientPixel(top.hwnd(), 100, 0), RGB(0xEE, 0xEE, 0xEE));
    EXPECT_TRUE(SaveGallery("ZMenuBar", top.hwnd()));

    Shown<ZMenuBar> bottom(Text(""), 0, 40, 200, 30);
    bottom->SetTopBl(0);
    bottom->SetLineCr(RGB(255, 0, 0));
    bottom.Show(host, 2);
    EXPECT_EQ(ClientPixel(bottom.hwnd(), 100, 0), RGB(255, 0, 0));
    EXPECT_EQ(ClientPixel(bottom.hwnd(), 100, 29), RGB(0xEE, 0xEE, 0xEE));

    bottom->SetLineBl(0);
    EXPECT_EQ(ClientPixel(bottom.hwnd(), 100, 0), RGB(0xEE, 0xEE, 0xEE)) << "background only";
}

TEST(ZMenuBar, PassesCommandsReleasesAndChecksToItsParent)
{
    TestHost host;
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 100,
                                  host.hwnd(), nullptr, nullptr, nullptr);
    SetWindowLongPtrA(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Recording));
    ZMenuBar bar(Text(""), 0, 0, 200, 25);
    bar.Show(parent, 3);
    // Forgets anything recorded while the bar was being made and shown.
    g_seen.clear();
    SendMessageA(bar.GetHWND(), WM_COMMAND, 5, 0);
    SendMessageA(bar.GetHWND(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    SendMessageA(bar.GetHWND(), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(bar.GetHWND(), WM_RBUTTONUP, 0, 0);
    // Comparing whole vectors also fixes the order and allows each message only once.
    EXPECT_EQ(g_seen, (std::vector<UINT>{WM_COMMAND, WM_LBUTTONUP, BM_SETCHECK}));
    // This bar is not held by a Shown, so the test destroys the windows itself, the child first.
    DestroyWindow(bar.GetHWND());
    DestroyWindow(parent);
}

TEST(ZMenuLine, DrawsItsLineDownTheMiddle)
{
    TestHost host;
    Shown<ZMenuBar> bar(Text(""), 0, 0, 220, 30);
    bar.Show(host, 1);
    Shown<ZMenuLine> line(Text(""), 100, 4, 10, 22);
    line->GetBackGroundC()->SetDefCr(0xEEEEEE);
    line->GetPenC()->SetDefCr(0x8A8A8A);
    line.Show(bar.hwnd(), 2);
    // In a line control 10 wide and 22 high the middle is column 5 and the rows run from 0 to 21.
    // Columns 4 and 6 must stay background, so the line is one pixel wide.
    EXPECT_EQ(ClientPixel(line.hwnd(), 5, 0), RGB(0x8A, 0x8A, 0x8A));
    EXPECT_EQ(ClientPixel(line.hwnd(), 5, 21), RGB(0x8A, 0x8A, 0x8A));
    EXPECT_EQ(ClientPixel(line.hwnd(), 4, 10), RGB(0xEE, 0xEE, 0xEE));
    EXPECT_EQ(ClientPixel(line.hwnd(), 6, 10), RGB(0xEE, 0xEE, 0xEE));
    EXPECT_TRUE(SaveGallery("ZMenuLine", bar.hwnd()));
}
