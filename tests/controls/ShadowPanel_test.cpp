// The shadow panel: its layered window's alpha through the fades and ViewPanel, and the
// spinner it keeps in its centre.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "Gallery.h"
#include "Input.h"
#include "LayeredWindow.h"
#include "Png.h"
#include "Shown.h"
#include "ShadowPanel.h"
#include "TestWindows.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

RECT ClientRectOf(HWND child, HWND parent)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::vector<int> Ticks(HWND hwnd, UINT_PTR timer, int n)
{
    std::vector<int> applied;
    for (int i = 0; i < n; ++i) {
        SendMessageA(hwnd, WM_TIMER, timer, 0);
        applied.push_back(LayeredOf(hwnd).alpha);
    }
    return applied;
}
}  // namespace

TEST(ShadowPanel, IsALayeredPopupOfItsOwnerAtAlphaOne)
{
    TestHost host;
    Shown<ShadowPanel> panel(Text(""), 50, 60, 200, 150);
    panel.Show(host, 1);
    EXPECT_TRUE(IsLayered(panel.hwnd()));
    EXPECT_EQ(GetWindow(panel.hwnd(), GW_OWNER), host.hwnd());
    LayeredAttributes a = LayeredOf(panel.hwnd());
    EXPECT_EQ(a.alpha, 1);
    EXPECT_EQ(a.key, 0u);
    EXPECT_EQ(a.flags, static_cast<DWORD>(LWA_ALPHA));
    EXPECT_EQ(panel->GetMaxAlpha(), 150);
    EXPECT_EQ(panel->GetTime(), 50);

    // The spinner: a hidden child 28 x 28 in the middle, white arcs on the panel's black.
    HWND spin = panel->GetSpinner()->GetHWND();
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(GetParent(spin), panel.hwnd());
    EXPECT_FALSE(IsWindowVisible(spin));
    RECT r = ClientRectOf(spin, panel.hwnd());
    EXPECT_EQ(r.left, 86);
    EXPECT_EQ(r.top, 61);
    EXPECT_EQ(r.right - r.left, 28);
    EXPECT_EQ(r.bottom - r.top, 28);
    EXPECT_EQ(panel->GetSpinner()->GetPenC()->GetDefCr(), 0xFFFFFFu);
    EXPECT_EQ(panel->GetSpinner()->GetBackGroundC()->GetDefCr(), 0u);

    panel->Move(0, 0, 300, 100, TRUE);
    r = ClientRectOf(spin, panel.hwnd());
    EXPECT_EQ(r.left, 136) << "centred again after a size change";
    EXPECT_EQ(r.top, 36);
}

TEST(ShadowPanel, FadeTicksDoubleToTheMaximumAndQuarterToNothing)
{
    TestHost host;
    Shown<ShadowPanel> panel(Text(""), 0, 0, 100, 100);
    panel.Show(host, 1);
    EXPECT_EQ(Ticks(panel.hwnd(), ZSHADOW_FADE_IN, 8),
              (std::vector<int>{2, 4, 8, 16, 32, 64, 128, 150}));
    EXPECT_EQ(panel->GetAlpha(), 150);
    EXPECT_EQ(Ticks(panel.hwnd(), ZSHADOW_FADE_OUT, 4), (std::vector<int>{37, 9, 2, 0}));
    EXPECT_EQ(panel->GetAlpha(), 1);

    panel->SetCrKey(RGB(0, 0, 255));
    panel->SetMaxAlpha(50);
    panel->SetAlpha(180);
    EXPECT_EQ(Ticks(panel.hwnd(), ZSHADOW_FADE_IN, 1), (std::vector<int>{50}));
    EXPECT_EQ(LayeredOf(panel.hwnd()).key, RGB(0, 0, 255)) << "the colour goes with every change";
    EXPECT_EQ(panel->GetBackGroundC()->GetDefCr(), 0u) << "the background stays";

    SendMessageA(panel.hwnd(), WM_TIMER, 7, 0);
    EXPECT_EQ(LayeredOf(panel.hwnd()).alpha, 50) << "other timers change nothing";
}

TEST(ShadowPanel, FadeTimersRunToTheirEndAndStop)
{
    TestHost host;
    Shown<ShadowPanel> panel(Text(""), 0, 0, 100, 100);
    panel.Show(host, 1);
    SetTimer(panel.hwnd(), ZSHADOW_FADE_IN, panel->GetTime(), nullptr);
    EXPECT_TRUE(PumpUntil([&] { return panel->GetAlpha() == 150; }, 5000));
    EXPECT_EQ(LayeredOf(panel.hwnd()).alpha, 150);
    EXPECT_FALSE(KillTimer(panel.hwnd(), ZSHADOW_FADE_IN)) << "the panel killed it";

    SetTimer(panel.hwnd(), ZSHADOW_FADE_OUT, panel->GetTime(), nullptr);
    EXPECT_TRUE(PumpUntil([&] { return panel->GetAlpha() == 1; }, 5000));
    EXPECT_EQ(LayeredOf(panel.hwnd()).alpha, 0);
    EXPECT_FALSE(KillTimer(panel.hwnd(), ZSHADOW_FADE_OUT));
    EXPECT_TRUE(IsWindowVisible(panel.hwnd())) << "faded out, still shown";
}

TEST(ShadowPanel, ViewPanelShowsItDisabledAtAHundredAndHidesIt)
{
    GdiPlusSession gdiplus;
    TestHost host(400, 300);
    RECT hostRc;
    GetWindowRect(host.hwnd(), &hostRc);
    Shown<ShadowPanel> panel(Text(""), hostRc.left, hostRc.top, 400, 300);
    panel->SetMaxAlpha(50);
    panel.Show(host, 1);
    ShowWindow(panel.hwnd(), SW_HIDE);

    panel->ViewPanel(1);
    EXPECT_EQ(LayeredOf(panel.hwnd()).alpha, 100) << "100 whatever the maximum";
    EXPECT_EQ(panel->GetAlpha(), 100);
    EXPECT_TRUE(IsWindowVisible(panel.hwnd()));
    EXPECT_FALSE(IsWindowEnabled(panel.hwnd())) << "clicks on it do nothing";

    PostMessageA(panel->GetSpinner()->GetHWND(), ZSPINNER_START, 0, 0);
    PumpUntil([&] { return panel->GetSpinner()->GetAngle() >= 90; }, 3000);
    EXPECT_TRUE(IsWindowVisible(panel->GetSpinner()->GetHWND()));
    // Over its owner as a compositor shows it: the owner dimmed, the spinner with it.
    EXPECT_TRUE(SaveGallery("ShadowPanel", std::vector<HWND>{host.hwnd(), panel.hwnd()}));
    PostMessageA(panel->GetSpinner()->GetHWND(), ZSPINNER_STOP, 0, 0);

    panel->ViewPanel(0);
    PumpMessages();
    EXPECT_FALSE(IsWindowVisible(panel.hwnd()));
    EXPECT_TRUE(IsWindowEnabled(panel.hwnd()));
    EXPECT_FALSE(IsWindowVisible(panel->GetSpinner()->GetHWND()));
}

namespace {

// `upper` comes before `lower` in the z-order of the top-level windows.
bool Above(HWND upper, HWND lower)
{
    for (HWND h = GetWindow(lower, GW_HWNDPREV); h; h = GetWindow(h, GW_HWNDPREV))
        if (h == upper) return true;
    return false;
}

}  // namespace

// Over a window while a dialog of that window is in front: a window manager raises the
// window clicked, the panel too, and a press on the disabled panel brings the dialog back
// over it, so the dialog never stays buried under its own shade.
TEST(ShadowPanel, APressOnItWhileDisabledBringsTheDialogItDimsForBackToTheFront)
{
    TestHost host(600, 400);
    RECT r{};
    GetWindowRect(host.hwnd(), &r);
    Shown<ShadowPanel> shade(Text(""), r.left, r.top, r.right - r.left, r.bottom - r.top);
    shade.Show(host.hwnd(), 1);
    HWND dialog = CreateWindowExA(0, "STATIC", "dialog", WS_POPUP | WS_VISIBLE, r.left + 200, r.top + 100, 200,
                                  150, host.hwnd(), nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(dialog, nullptr);
    SetActiveWindow(dialog);
    EnableWindow(shade.hwnd(), FALSE);
    PumpMessages();
    ASSERT_EQ(GetLastActivePopup(host.hwnd()), dialog);
    // As the window manager stacks it for the click.
    SetWindowPos(shade.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_TRUE(Above(shade.hwnd(), dialog));

    input::ScreenClick(POINT{r.left + 40, r.top + 40});
    EXPECT_TRUE(PumpUntil([&] { return Above(dialog, shade.hwnd()); }, 5000)) << "the dialog is in front again";
    EXPECT_FALSE(IsWindowEnabled(shade.hwnd())) << "the panel still swallows the pointer";
    DestroyWindow(dialog);
}

// A dialog made with the panel as its owner lies over it whatever raises the panel, and a
// press on the panel brings that dialog to the front, not the pop-up of the panel's owner
// that was active last: under a window manager the dialog is not always activated.
TEST(ShadowPanel, APressOnItBringsTheDialogItOwnsToTheFront)
{
    TestHost host(600, 400);
    RECT r{};
    GetWindowRect(host.hwnd(), &r);
    Shown<ShadowPanel> shade(Text(""), r.left, r.top, r.right - r.left, r.bottom - r.top);
    shade.Show(host.hwnd(), 1);
    HWND dialog = CreateWindowExA(0, "STATIC", "dialog", WS_POPUP, r.left + 200, r.top + 100, 200, 150,
                                  shade.hwnd(), nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOWNOACTIVATE);
    EnableWindow(shade.hwnd(), FALSE);
    SetWindowPos(shade.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    PumpMessages();
    EXPECT_TRUE(Above(dialog, shade.hwnd())) << "the dialog stays over the panel raised";
    // Another pop-up of the owner, activated last, over part of the dialog.
    HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, r.left + 300, r.top + 120, 150, 100,
                                 host.hwnd(), nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    SetActiveWindow(other);
    PumpMessages();
    ASSERT_NE(GetLastActivePopup(host.hwnd()), dialog);
    ASSERT_TRUE(Above(other, dialog));

    input::ScreenClick(POINT{r.left + 40, r.top + 40});
    EXPECT_TRUE(PumpUntil([&] { return Above(dialog, other); }, 5000)) << "the dialog is in front";
    EXPECT_TRUE(Above(dialog, shade.hwnd()));
    DestroyWindow(other);
    DestroyWindow(dialog);
}
