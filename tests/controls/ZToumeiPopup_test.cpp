// The semi-transparent pop-up base: layered at alpha 220, and a close request from the
// system menu goes to its listener with the pop-up object, leaving it open.
#include <gtest/gtest.h>
#include <windows.h>

#include "Gallery.h"
#include "PopupListeners.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZToumeiPopup.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }
}  // namespace

TEST(ZToumeiPopup, IsLayeredAtAlpha220)
{
    TestHost host;
    Shown<ZToumeiPopup> pop(Text(""), 100, 100, 200, 100);
    pop.Show(host, 1);
    BYTE alpha = 0;
    DWORD flags = 0;
    GetLayeredWindowAttributes(pop.hwnd(), nullptr, &alpha, &flags);
    EXPECT_EQ(alpha, 220);
    EXPECT_EQ(flags & LWA_ALPHA, static_cast<DWORD>(LWA_ALPHA));
    EXPECT_EQ(pop->GetBackGroundC()->GetDefCr(), static_cast<COLORREF>(0x696969));
    // Its back buffer, as Xvfb does not composite layered windows.
    EXPECT_TRUE(SaveGallery("ZToumeiPopup", pop->GetMemHDC(), RECT{0, 0, 200, 100}));
}

TEST(ZToumeiPopup, ACloseRequestGoesToTheListenerAndThePopupStays)
{
    TestHost host;
    Shown<ListenerControl> panel;
    panel.Show(host, 2);
    Shown<ZToumeiPopup> pop(Text(""), 100, 100, 200, 100);
    pop.Show(host, 1);
    HWND h = pop.hwnd();
    SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(IsWindow(h)) << "without a listener nothing happens";
    pop->SetListenerCtrl(panel.get());
    SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE | 2, 0);  // the low four bits are the system's
    PumpMessages();
    ASSERT_EQ(panel->heard.size(), 1u);
    EXPECT_EQ(panel->heard[0].msg, static_cast<UINT>(WM_SYSCOMMAND));
    EXPECT_EQ(panel->heard[0].wParam & 0xFFF0, static_cast<WPARAM>(SC_CLOSE));
    EXPECT_EQ(panel->heard[0].lParam, reinterpret_cast<LPARAM>(pop.get()));
    EXPECT_TRUE(IsWindow(h));
    EXPECT_TRUE(IsWindowVisible(h));
}
