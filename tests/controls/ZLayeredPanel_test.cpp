// The layered panel: its colour and alpha as a layered tool pop-up, its flat back buffer,
// and the commands and wheel turns it hands its owner.
#include <gtest/gtest.h>
#include <windows.h>

#include "Gallery.h"
#include "LayeredWindow.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZLayeredPanel.h"

namespace {
// Checks the panel in two places that change at different times: the layered attributes the system
// holds and the panel's own memory DC. SetCrKey reaches the window at once, but the buffer keeps
// its old colour until Draw, and SetAlphaValue changes only the stored number. The second test
// sends messages to the panel and reads what its owner, the TestHost, received.
char* Text(const char* s) { return const_cast<char*>(s); }
}  // namespace

TEST(ZLayeredPanel, AppliesItsColourAndAlpha)
{
    TestHost host;
    Shown<ZLayeredPanel> panel(Text(""), 40, 40, 120, 60);
    panel.Show(host, 3);
    EXPECT_TRUE(IsLayered(panel.hwnd()));
    EXPECT_TRUE(GetWindowLongPtrA(panel.hwnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_EQ(GetWindow(panel.hwnd(), GW_OWNER), host.hwnd());
    LayeredAttributes a = LayeredOf(panel.hwnd());
    EXPECT_EQ(a.alpha, 50);
    EXPECT_EQ(a.key, 0u);
    // With LWA_ALPHA alone the system ignores the colour key, so black pixels are not cut out
    // although the key is 0.
    EXPECT_EQ(a.flags, static_cast<DWORD>(LWA_ALPHA));
    EXPECT_EQ(GetPixel(panel->GetMemHDC(), 60, 30), 0u) << "black by default";

    const COLORREF teal = RGB(0x10, 0x80, 0x80);
    panel->SetCrKey(teal, 120);
    a = LayeredOf(panel.hwnd());
    EXPECT_EQ(a.alpha, 120);
    EXPECT_EQ(a.key, teal);
    EXPECT_EQ(panel->GetBackGroundC()->GetDefCr(), teal);
    EXPECT_EQ(GetPixel(panel->GetMemHDC(), 60, 30), 0u) << "no repaint from the setter";
    panel->Draw();
    EXPECT_EQ(GetPixel(panel->GetMemHDC(), 0, 0), teal);
    // The last pixel of the 120 x 60 buffer; with (0, 0) it shows that the fill reaches both
    // opposite corners.
    EXPECT_EQ(GetPixel(panel->GetMemHDC(), 119, 59), teal);

    panel->SetAlphaValue(7);
    EXPECT_EQ(panel->GetAlpha(), 7);
    EXPECT_EQ(LayeredOf(panel.hwnd()).alpha, 120) << "stored only";
    // Sets full opacity before the picture is saved; the 7 stored above is not used.
    panel->SetCrKey(teal, 255);
    EXPECT_TRUE(SaveGallery("ZLayeredPanel", panel.hwnd()));
}

TEST(ZLayeredPanel, HandsCommandsAndTheWheelToItsOwner)
{
    TestHost host;
    Shown<ZLayeredPanel> panel(Text(""), 40, 40, 120, 60);
    panel.Show(host, 3);
    // Drops whatever the host received while the panel was being shown, so that entries 0 and 1
    // below are the two messages sent here.
    host.clear();
    SendMessageA(panel.hwnd(), WM_COMMAND, MAKEWPARAM(77, 1), 1234);
    SendMessageA(panel.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(50, 60));
    ASSERT_EQ(host.received().size(), 2u);
    EXPECT_EQ(host.received()[0].msg, static_cast<UINT>(WM_COMMAND));
    // The command id 77 and the notification code 1 share one value, 65536 + 77 = 65613, and must
    // arrive unchanged.
    EXPECT_EQ(host.received()[0].wParam, MAKEWPARAM(77, 1));
    EXPECT_EQ(host.received()[0].lParam, 1234);
    EXPECT_EQ(host.received()[1].msg, static_cast<UINT>(WM_MOUSEWHEEL));
    EXPECT_EQ(host.received()[1].wParam, MAKEWPARAM(0, WHEEL_DELTA));
}
