// The pop-ups every panel borrows from the application object: made without windows,
// given zero-sized windows owned by the main window, and destroyed with the object.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "ShadowPanel.h"
#include "TestWindows.h"
#include "ZApliElement.h"
#include "ZCarenderPopup.h"
#include "ZColorPopup.h"
#include "ZComboPopup.h"
#include "ZMenuPopup.h"
#include "ZYomikomiPopup.h"

namespace {

// The pointers are borrowed: the application object owns the pop-ups, so a list made here is valid
// only until that object is destroyed.
std::vector<ZControl*> SharedPopups(const ZApliElement& app)
{
    return {app.GetCarenderPop(),    app.GetComboPop(),       app.GetComboCheckPop(),        app.GetColorPop(),
            app.GetMenuPop(),        app.GetMenuRoundPop(),         app.GetShadowPanel(),
            app.GetZYomikomiPopupX2(), app.GetCenterYomikomiPopupX()};
}

}  // namespace

TEST(ZApliElementPopups, MadeWithoutWindowsThenOwnedByTheMainWindowAtZeroSize)
{
    // Held by pointer so that reset() can run the destructor while the host window still exists;
    // the windows must then vanish through the object, not through their owner.
    auto app = std::make_unique<ZApliElement>();
    std::vector<ZControl*> popups = SharedPopups(*app);
    for (size_t i = 0; i < popups.size(); ++i) {
        ASSERT_NE(popups[i], nullptr) << i;
        EXPECT_EQ(popups[i]->GetHWND(), nullptr) << i;
    }
    EXPECT_NE(app->GetZYomikomiPopupX2(), app->GetCenterYomikomiPopupX());
    EXPECT_NE(app->GetColorPop()->GetColorPanel(), nullptr);

    TestHost host;
    // Handing over the main window is what creates the pop-up windows; up to here each handle was
    // null.
    app->SetApliHWND(host.hwnd());
    PumpMessages();
    std::vector<HWND> windows;
    for (size_t i = 0; i < popups.size(); ++i) {
        HWND hwnd = popups[i]->GetHWND();
        ASSERT_TRUE(IsWindow(hwnd)) << i;
        // GW_OWNER gives the owner of a top-level window, not a parent, and Windows destroys owned
        // windows along with their owner.
        EXPECT_EQ(GetWindow(hwnd, GW_OWNER), host.hwnd()) << i;
        RECT rc;
        GetWindowRect(hwnd, &rc);
        EXPECT_EQ(rc.right - rc.left, 0) << i;
        EXPECT_EQ(rc.bottom - rc.top, 0) << i;
        windows.push_back(hwnd);
    }

    app.reset();
    // Only the saved handles are used here, since the pointers in popups dangle after reset().
    for (size_t i = 0; i < windows.size(); ++i) EXPECT_FALSE(IsWindow(windows[i])) << i;
}

TEST(ZApliElementPopups, OutlivingTheMainWindowIsSafe)
{
    // Declared outside the block so that the host dies first, the reverse of the order in the test
    // above.
    auto app = std::make_unique<ZApliElement>();
    {
        TestHost host;
        app->SetApliHWND(host.hwnd());
        PumpMessages();
    }
    // The owner took its pop-ups with it; the object still deletes its pop-ups cleanly.
    for (ZControl* popup : SharedPopups(*app)) EXPECT_FALSE(IsWindow(popup->GetHWND()));
    app.reset();
}
