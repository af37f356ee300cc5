// The framework's message box and the boxes built on it, as real windows: where the
// message and the chrome go, the dimming of the base window, modality that enables again
// only what it disabled, the login boxes' two notices and their masked password, the
// progress box's layout.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "DimmedGallery.h"
#include "Gallery.h"
#include "Input.h"
#include "LayeredWindow.h"
#include "Pixels.h"
#include "ShadowPanel.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZButtonX.h"
#include "ZColorEditBox.h"
#include "ZLabelX.h"
#include "ZMessageBox.h"
#include "ZProgressBar.h"
#include "ZSizeBar.h"
#include "ZTitleBar.h"

namespace {
// Takes const off a literal so that it fits the char* parameters of the boxes. The literal's
// memory is still read-only, so whatever receives the pointer may read it but must not write
// through it.
char* Text(const char* s) { return const_cast<char*>(s); }

constexpr COLORREF kWhite = 0xFFFFFF;

// Gives the child's outer rectangle in the client coordinates of the parent, which is how the
// expected positions in these tests are written.
RECT PlaceIn(HWND child, HWND parent)
{
    RECT r;
    GetWindowRect(child, &r);
    // A RECT lies in memory as two POINTs, so a count of 2 converts both corners in one call. A
    // null source window means that the input is in screen coordinates.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Turns a size into the exclusive right and bottom edges of a RECT: Rect(3, 3, 394, 25) ends at
// 397 and 28.
RECT Rect(int x, int y, int w, int h) { return RECT{x, y, x + w, y + h}; }

// Returns an AssertionResult instead of a bool, so that a failed EXPECT_TRUE prints both
// rectangles as position and size.
testing::AssertionResult Placed(HWND child, HWND parent, RECT want)
{
    RECT r = PlaceIn(child, parent);
    if (EqualRect(&r, &want)) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "at (" << r.left << ", " << r.top << ") " << r.right - r.left << " x "
           << r.bottom - r.top << ", not (" << want.left << ", " << want.top << ") "
           << want.right - want.left << " x " << want.bottom - want.top;
}

bool AnyInk(HWND hwnd, RECT area, COLORREF background)
{
    // RDW_UPDATENOW has the window painted before the call returns. Without it the capture below
    // could read pixels from before the last change.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpMessages();
    HDC dc = GetDC(hwnd);
    Pixels px = Capture(dc, area);
    ReleaseDC(hwnd, dc);
    // The captured pixels are compared as 0xRRGGBB while a COLORREF is 0xBBGGRR, so red and blue
    // change places: the COLORREF 0x0000FF becomes 0xFF0000. One differing pixel is enough.
    for (uint32_t p : px.rgb)
        if (p != ((background & 0xFF) << 16 | (background & 0xFF00) | (background >> 16 & 0xFF)))
            return true;
    return false;
}

RECT ScreenRectOf(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return r;
}

// Counts the WM_COMMAND messages whose low word is the id. The high word is ignored, and each
// match adds 1 because the comparison is a bool.
int Notices(const TestHost& host, int id)
{
    int n = 0;
    for (const HostMessage& m : host.received(WM_COMMAND))
        n += LOWORD(m.wParam) == id;
    return n;
}

// The margin checks depend on this length: a short message would leave the right and bottom
// margins clear even if the text were not confined to its area.
const char* kLongText =
    "A message long enough to wrap over several lines inside the box, so that its words "
    "fill the text area from one side to the other and down towards the bottom margin.";
}  // namespace

TEST(ZMessageBox, DrawsItsTextInsideTheMarginsUnderItsTitleBar)
{
    TestHost host(600, 400);
    Shown<ZMessageBox> box(Text(kLongText), 100, 100, 400, 200);
    // The second argument is the window's id, which GetId must give back below.
    box.Show(host, 4);
    EXPECT_EQ(GetWindow(box.hwnd(), GW_OWNER), host.hwnd());
    EXPECT_TRUE(GetWindowLongPtrA(box.hwnd(), GWL_STYLE) & WS_POPUP);
    EXPECT_EQ(box->GetId(), 4u);
    char cls[64] = {};
    GetClassNameA(box.hwnd(), cls, sizeof cls);
    EXPECT_STREQ(cls, "zmessagebox");
    EXPECT_TRUE(Placed(box->GetTitleBar()->GetHWND(), box.hwnd(), Rect(3, 3, 394, 25)));
    EXPECT_EQ(box->GetTitleBar()->GetBackGroundC()->GetDefCr(), 0xF4F4F4u)
        << "the chrome takes the box's hover colour";
    // In the order left, top, right, bottom. The upright bars take the full height of 200 and the
    // level ones fit between them, 400 - 2 * 3 = 394 wide, so the corners belong to the upright
    // bars.
    const RECT frame[] = {Rect(0, 0, 3, 200), Rect(3, 0, 394, 3), Rect(397, 0, 3, 200),
                          Rect(3, 197, 394, 3)};
    for (int side = 0; side < 4; ++side) {
        HWND bar = box->GetBorderBar(side)->GetHWND();
        EXPECT_TRUE(Placed(bar, box.hwnd(), frame[side])) << "side " << side;
        EXPECT_EQ(box->GetBorderBar(side)->GetBackGroundC()->GetDefCr(), 0xF4F4F4u);
        EXPECT_TRUE(AreaColour(box.hwnd(), frame[side], 0xF4F4F4)) << "side " << side;
    }

    // The text area of the 400 x 200 box: 20 in from each side gives 20 to 380, and 60 from the
    // top and 40 from the bottom give 60 to 160.
    EXPECT_TRUE(AnyInk(box.hwnd(), RECT{20, 60, 380, 160}, kWhite)) << "the message is drawn";
    // Starts at 28, where the title bar ends (3 + 25), because the chrome's own colour would
    // otherwise fail the check for white.
    EXPECT_TRUE(AreaColour(box.hwnd(), RECT{3, 28, 397, 60}, kWhite)) << "60 clear at the top";
    EXPECT_TRUE(AreaColour(box.hwnd(), RECT{3, 160, 397, 197}, kWhite)) << "40 at the bottom";
    EXPECT_TRUE(AreaColour(box.hwnd(), RECT{3, 60, 20, 160}, kWhite)) << "20 on the left";
    EXPECT_TRUE(AreaColour(box.hwnd(), RECT{380, 60, 397, 160}, kWhite)) << "20 on the right";

    // The title bar must follow a resize: the new width of 300 less the two 3 pixel bars leaves
    // 294.
    box->Move(100, 100, 300, 150, TRUE);
    PumpMessages();
    EXPECT_TRUE(Placed(box->GetTitleBar()->GetHWND(), box.hwnd(), Rect(3, 3, 294, 25)));
}

TEST(ZMessageBox, ViewDimsThePanelRectangleAndDisablesTheBaseHideUndoesIt)
{
    TestHost host(500, 350);
    // The panel rectangle is in screen coordinates, like the position given to the box, so the box
    // lands inside the host.
    RECT hostRc = ScreenRectOf(host.hwnd());
    Shown<ZMessageBox> box(Text("処理中です。しばらくお待ちください。"), hostRc.left + 100,
                           hostRc.top + 80, 300, 160);
    box->SetBaseHWND(host.hwnd());
    box->SetPanelRect(hostRc);
    box.Show(host, 0);
    HWND shadow = box->GetShadowPanel()->GetHWND();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(GetWindow(shadow, GW_OWNER), host.hwnd()) << "the shadow lies over the base";
    EXPECT_FALSE(IsWindowVisible(shadow));

    box->ViewMessage();
    EXPECT_TRUE(IsWindowVisible(box.hwnd()));
    EXPECT_TRUE(IsWindowVisible(shadow));
    EXPECT_FALSE(IsWindowEnabled(host.hwnd())) << "modal by default";
    EXPECT_FALSE(IsWindowEnabled(shadow));
    // Disabling a window blocks its child windows too, but not the popups it owns. That is why the
    // box can go on working while its owner is disabled.
    EXPECT_TRUE(IsWindowEnabled(box.hwnd())) << "the box itself takes input";
    RECT s = ScreenRectOf(shadow);
    EXPECT_TRUE(EqualRect(&s, &hostRc)) << "over the panel rectangle";
    // The panel's own alpha of 180 and the alpha the layered window reaches, 150, are two values
    // and are checked separately.
    EXPECT_EQ(box->GetShadowPanel()->GetAlpha(), 180);
    EXPECT_TRUE(PumpUntil([&] { return LayeredOf(shadow).alpha == 150; }, 3000))
        << "the first fade tick reaches the maximum";
    // The condition is never true, so this pumps messages for the whole time. A fade that ran on
    // past 150 would show up in the next check.
    PumpUntil([] { return false; }, 150);
    EXPECT_EQ(LayeredOf(shadow).alpha, 150) << "and the fade stops there";

    EXPECT_TRUE(SaveDimmedGallery("ZMessageBox", host.hwnd(), shadow, {box.hwnd()}));

    box->HideMessage();
    // The box vanishes at once, whereas the shadow's alpha drops over time and has to be polled
    // for.
    EXPECT_FALSE(IsWindowVisible(box.hwnd()));
    EXPECT_TRUE(IsWindowEnabled(host.hwnd()));
    EXPECT_TRUE(IsWindowEnabled(shadow));
    EXPECT_TRUE(PumpUntil([&] { return LayeredOf(shadow).alpha == 0; }, 3000)) << "faded out";
}

// Each case plays its steps on new windows and then compares only the enabled flags of both base
// windows. The flags stay with a window, so sharing windows would let one case spoil the next.
TEST(ZMessageBox, ModalityEnablesAgainOnlyWhatItDisabled)
{
    enum Step { View, Hide, Modal0, DisableByOther, Drag, SwitchBase };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool baseEnabled;   // the first base window at the end
        bool otherEnabled;  // the second window at the end
    } cases[] = {
        {"view, hide", {View, Hide}, true, true},
        {"not modal: the base stays enabled", {Modal0, View}, true, true},
        {"view twice, hide once", {View, View, Hide}, true, true},
        {"disabled by someone else before", {DisableByOther, View, Hide}, false, true},
        {"hide without view", {DisableByOther, Hide}, false, true},
        {"modal flag cleared while shown", {View, Modal0, Hide}, true, true},
        {"dragged elsewhere while shown", {View, Drag, Hide}, true, true},
        {"base changed while shown", {View, SwitchBase, Hide}, true, true},
        {"base changed, then viewed again", {View, SwitchBase, View}, true, false},
    };
    for (const Case& c : cases) {
        TestHost base(300, 200);
        TestHost other(200, 100);
        Shown<ZMessageBox> box(Text("?"), 400, 300, 200, 120);
        box->SetBaseHWND(base.hwnd());
        box->SetPanelRect(ScreenRectOf(base.hwnd()));
        box.Show(base, 0);
        for (Step s : c.steps) {
            switch (s) {
            case View: box->ViewMessage(); break;
            case Hide: box->HideMessage(); break;
            case Modal0: box->SetModal(0); break;
            // Plays a third party that disables the base first. The box did not cause this state,
            // so a later hide must leave the window disabled.
            case DisableByOther: EnableWindow(base.hwnd(), FALSE); break;
            case Drag: box->Move(50, 60, 200, 120, TRUE); break;
            // Modality has to move with the base: after View, SwitchBase, View the first window is
            // enabled again and the second is disabled.
            case SwitchBase: box->SetBaseHWND(other.hwnd()); break;
            }
            PumpMessages();
        }
        // IsWindowEnabled returns a BOOL, where any nonzero value means true; the comparison with
        // FALSE makes it a bool that can be matched with the table.
        EXPECT_EQ(IsWindowEnabled(base.hwnd()) != FALSE, c.baseEnabled) << c.what;
        EXPECT_EQ(IsWindowEnabled(other.hwnd()) != FALSE, c.otherEnabled) << c.what;
        // Comes after the checks, since it would change their outcome. It matters for the rows
        // that end with the box still shown.
        box->HideMessage();
    }
}

// The inner scopes end the box without a call to HideMessage, so its destruction alone has to give
// back the base, and only if the box had disabled it.
TEST(ZMessageBox, ABoxEndedWhileShownLeavesItsBaseEnabled)
{
    TestHost base(300, 200);
    {
        Shown<ZMessageBox> box(Text("?"), 400, 300, 200, 120);
        box->SetBaseHWND(base.hwnd());
        box.Show(base, 0);
        box->ViewMessage();
        EXPECT_FALSE(IsWindowEnabled(base.hwnd()));
    }
    EXPECT_TRUE(IsWindowEnabled(base.hwnd()));

    EnableWindow(base.hwnd(), FALSE);
    {
        Shown<ZMessageBox> box(Text("?"), 400, 300, 200, 120);
        box->SetBaseHWND(base.hwnd());
        box.Show(base, 0);
        box->ViewMessage();
    }
    EXPECT_FALSE(IsWindowEnabled(base.hwnd())) << "not its to enable";
    EnableWindow(base.hwnd(), TRUE);
}

// The host is the owner passed to Show, but SetBaseHWND is never called. Owning the box must not
// be enough to get a window disabled.
TEST(ZMessageBox, WithoutABaseWindowOnlyTheShadowIsDisabled)
{
    TestHost host(300, 200);
    Shown<ZMessageBox> box(Text("?"), 400, 300, 200, 120);
    box.Show(host, 0);
    box->ViewMessage();
    EXPECT_TRUE(IsWindowEnabled(host.hwnd()));
    EXPECT_FALSE(IsWindowEnabled(box->GetShadowPanel()->GetHWND()));
    box->HideMessage();
    EXPECT_TRUE(IsWindowEnabled(box->GetShadowPanel()->GetHWND()));
}

TEST(ZMessageBox, TheTitleBarDragsTheBox)
{
    TestHost host(300, 200);
    Shown<ZMessageBox> box(Text("?"), 300, 250, 240, 120);
    box.Show(host, 0);
    HWND bar = box->GetTitleBar()->GetHWND();
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
    POINT to{150, 120};
    // Mouse messages carry client coordinates. The bar starts at (303, 253) on the screen, so
    // (150, 120) becomes (-153, -133); the values are negative and must be read as signed words.
    ScreenToClient(bar, &to);
    SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    // Sends the same client point again. If the move has already shifted the bar, that point now
    // means another place on the screen, so the release must not shift the box a second time.
    SendMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    RECT r = ScreenRectOf(box.hwnd());
    // The grabbed point (20, 10) of the bar, which lies 3 in from the box's corner.
    EXPECT_EQ(r.left, 150 - 20 - 3);
    EXPECT_EQ(r.top, 120 - 10 - 3);
    // The button messages were sent by hand, so a capture that is still held would draw the mouse
    // input of later tests to this bar.
    if (GetCapture() == bar) ReleaseCapture();
}

TEST(ZUserNinsyoBox, OnlyOkAndCancelReachTheOwner)
{
    TestHost host(500, 400);
    Shown<ZUserNinsyoBox> box(Text("ignored text"), 50, 50, 360, 200);
    box.Show(host, 0);
    char cls[64] = {};
    GetClassNameA(box.hwnd(), cls, sizeof cls);
    EXPECT_STREQ(cls, "zuserninsyobox");
    EXPECT_STREQ(box->GetTitleBar()->GetCaption(), "ユーザー認証");

    HWND ok = GetDlgItem(box.hwnd(), ZLOGIN_OK);
    HWND cancel = GetDlgItem(box.hwnd(), ZLOGIN_CANCEL);
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    // Both buttons are 80 x 25 with 20 between them, and Cancel ends at 340, 20 short of the box's
    // right edge.
    EXPECT_TRUE(Placed(ok, box.hwnd(), Rect(160, 160, 80, 25)));
    EXPECT_TRUE(Placed(cancel, box.hwnd(), Rect(260, 160, 80, 25)));
    EXPECT_TRUE(Placed(box->GetUserEdit()->GetHWND(), box.hwnd(), Rect(92, 60, 150, 25)));
    EXPECT_TRUE(Placed(box->GetPassEdit()->GetHWND(), box.hwnd(), Rect(92, 95, 150, 25)));

    // Each field wraps an inner edit window. Focus and keys go to the inner one, while the
    // placement above is that of the outer one.
    HWND user = box->GetUserEdit()->GetEdit()->GetHWND();
    HWND pass = box->GetPassEdit()->GetEdit()->GetHWND();
    SetFocus(user);
    input::Char(user, "taro");
    input::Key(user, VK_RETURN);
    EXPECT_EQ(GetFocus(), pass) << "Enter moves on to the password";
    input::Char(pass, "secret");
    input::Key(pass, VK_TAB);
    EXPECT_EQ(GetFocus(), user) << "and round again";
    // With two fields the order is a ring, so going up from the first lands on the last.
    input::Key(user, VK_UP);
    EXPECT_EQ(GetFocus(), pass);
    SetFocus(user);  // the user field's change notice goes out on leaving it
    SetFocus(box.hwnd());
    PumpMessages();
    EXPECT_TRUE(host.received().empty()) << "keys and text changes tell the owner nothing";

    input::Click(ok, 40, 12);
    input::Click(cancel, 40, 12);
    auto commands = host.received(WM_COMMAND);
    ASSERT_EQ(commands.size(), 2u);
    // Compares the whole wParam, unlike Notices, which looks at the low word alone.
    EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(ZLOGIN_OK));
    EXPECT_EQ(commands[1].wParam, static_cast<WPARAM>(ZLOGIN_CANCEL));
    for (const HostMessage& m : commands)
        EXPECT_EQ(m.lParam, reinterpret_cast<LPARAM>(box.hwnd())) << "lParam is the box";

    EXPECT_STREQ(box->GetUserEdit()->GetCaption(), "taro") << "the owner reads the fields";
    EXPECT_STREQ(box->GetPassEdit()->GetCaption(), "secret");
}

TEST(ZUserNinsyoBox, NeverShowsThePassword)
{
    TestHost host(500, 400);
    Shown<ZUserNinsyoBox> box(Text("message text"), 50, 50, 360, 200);
    box.Show(host, 0);
    HWND pass = box->GetPassEdit()->GetEdit()->GetHWND();
    SetFocus(pass);
    input::Char(pass, "hunter2");
    // EM_GETPASSWORDCHAR returns the character that an edit control shows in place of its text, or
    // 0 if it shows the text itself.
    EXPECT_EQ(SendMessageA(pass, EM_GETPASSWORDCHAR, 0, 0), '*') << "masked";

    // The box paints no text of its own: the message area stays clear.
    EXPECT_TRUE(AreaColour(box.hwnd(), RECT{250, 60, 340, 150}, kWhite));
    char title[64] = {};
    GetWindowTextA(box.hwnd(), title, sizeof title);
    EXPECT_EQ(std::string(title).find("hunter2"), std::string::npos);
    SaveGallery("ZUserNinsyoBox", box.hwnd());

    input::Click(GetDlgItem(box.hwnd(), ZLOGIN_OK), 40, 12);
    for (const HostMessage& m : host.received(WM_COMMAND))
        EXPECT_EQ(m.lParam, reinterpret_cast<LPARAM>(box.hwnd())) << "the notice carries no text";
}

TEST(ZServerUserNinsyoBox, AddsServerAndPortFieldsUnderTheLogin)
{
    TestHost host(500, 400);
    Shown<ZServerUserNinsyoBox> box(Text(""), 50, 50, 360, 260);
    box.Show(host, 0);
    char cls[64] = {};
    GetClassNameA(box.hwnd(), cls, sizeof cls);
    EXPECT_STREQ(cls, "zserveruserninsyobox");
    EXPECT_STREQ(box->GetTitleBar()->GetCaption(), "ユーザー認証");
    // The rows continue the login's spacing of 35: the password is at 95, the server at 130 and
    // the port at 165.
    EXPECT_TRUE(Placed(box->GetServerEdit()->GetHWND(), box.hwnd(), Rect(92, 130, 180, 25)));
    EXPECT_TRUE(Placed(box->GetPortEdit()->GetHWND(), box.hwnd(), Rect(92, 165, 150, 25)));

    HWND pass = box->GetPassEdit()->GetEdit()->GetHWND();
    HWND server = box->GetServerEdit()->GetEdit()->GetHWND();
    HWND port = box->GetPortEdit()->GetEdit()->GetHWND();
    HWND user = box->GetUserEdit()->GetEdit()->GetHWND();
    // Starting at the password, three Tabs show that the added fields come after it and that the
    // last one leads back to the user name.
    SetFocus(pass);
    input::Key(pass, VK_TAB);
    EXPECT_EQ(GetFocus(), server);
    input::Key(server, VK_TAB);
    EXPECT_EQ(GetFocus(), port);
    input::Key(port, VK_TAB);
    EXPECT_EQ(GetFocus(), user);

    input::Click(GetDlgItem(box.hwnd(), ZLOGIN_OK), 40, 12);
    EXPECT_EQ(Notices(host, ZLOGIN_OK), 1);
    SaveGallery("ZServerUserNinsyoBox", box.hwnd());
}

TEST(ZProgressMessageBox, PutsTheBarAcrossTheMiddleAndTheTextUnderIt)
{
    TestHost host(500, 400);
    Shown<ZProgressMessageBox> box(Text(""), 50, 50, 400, 160);
    box.Show(host, 0);
    char cls[64] = {};
    GetClassNameA(box.hwnd(), cls, sizeof cls);
    EXPECT_STREQ(cls, "zprogressmessagebox");
    EXPECT_STREQ(box->GetTitleBar()->GetCaption(), "");
    // The bar keeps 10 clear on each side, 400 - 2 * 10 = 380. The label starts 10 below it: 60 +
    // 15 + 10 = 85.
    EXPECT_TRUE(Placed(box->GetZProgressBar()->GetHWND(), box.hwnd(), Rect(10, 60, 380, 15)));
    EXPECT_TRUE(Placed(box->GetLabel()->GetHWND(), box.hwnd(), Rect(10, 85, 380, 25)));
    EXPECT_EQ(box->GetLabel()->GetFontable()->GetHIchi(), 2u) << "right aligned";
}
