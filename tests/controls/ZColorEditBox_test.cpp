// The framed edit boxes: the child edit as the box's caption, the one change notice on
// leaving, the commands passed on, the frame's state colours and the password box with
// its eye.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "Caption.h"
#include "EditTestSupport.h"
#include "Gallery.h"
#include "Input.h"
#include "Pixels.h"
#include "Shown.h"
#include "ZColorEditBox.h"

namespace {

constexpr COLORREF kNormalFrame = RGB(0xE0, 0xE0, 0xE0);
constexpr COLORREF kHoverFrame = RGB(0xD3, 0xD3, 0xD3);
constexpr COLORREF kFocusFrame = RGB(0x8A, 0x8A, 0x8A);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The same grey as kNormalFrame. The frame alone could not tell a disabled box from an idle one,
// so the disabled check reads the margin inside the frame.
constexpr COLORREF kDisabledBack = RGB(0xE0, 0xE0, 0xE0);

// Compares the whole wParam, so asking for 5 finds only commands with id 5 and a zero notification
// code in the high word. The order of arrival is kept.
std::vector<HostMessage> Commands(const RecordingParent& parent, WPARAM wParam)
{
    std::vector<HostMessage> out;
    for (const HostMessage& m : parent.received(WM_COMMAND))
        if (m.wParam == wParam) out.push_back(m);
    return out;
}

// The box sits in a recording parent, which sits in a host. The parent hears the box's commands,
// and the host serves as a place to move the focus to when a test leaves the edit.
template <class Box>
struct BoxFixture {
    TestHost host{420, 200};
    RecordingParent parent{host.hwnd()};
    Shown<Box> box;
    explicit BoxFixture(int width = 200, int height = 24) : box(Text(""), 10, 10, width, height)
    {
        // The window is made in the constructor, so whatever must happen before Show cannot be
        // tested with this fixture.
        box.Show(parent.hwnd(), 5);
    }
    HWND child() const { return box->GetEdit()->GetHWND(); }
    RECT ChildRect() const
    {
        RECT rc;
        GetWindowRect(child(), &rc);
        // A RECT is laid out as two POINTs, so a count of 2 converts both corners from the screen
        // (the null window) to the box's client area.
        MapWindowPoints(nullptr, box.hwnd(), reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
};

}  // namespace

TEST(ZColorEditBox, HostsItsEditTwoPixelsInsideAndReadsItAsItsCaption)
{
    BoxFixture<ZColorEditBox> f;
    ASSERT_NE(f.child(), nullptr);
    EXPECT_EQ(GetDlgCtrlID(f.child()), ZEDITBOX_CHILD_ID);
    EXPECT_EQ(GetWindowLongPtrA(f.child(), GWL_STYLE) & WS_BORDER, 0);
    RECT rc = f.ChildRect();
    EXPECT_EQ(rc.left, 2);
    EXPECT_EQ(rc.top, 2);
    // The box is 200 by 24 and the edit keeps 2 pixels free on each side: 200 - 4 = 196 and 24 - 4
    // = 20.
    EXPECT_EQ(rc.right - rc.left, 196);
    EXPECT_EQ(rc.bottom - rc.top, 20);

    f.box->SetCaption(Text("abc"));
    EXPECT_EQ(TextOf(f.child()), "abc");
    // This writes to the child behind the box's back. Reading "typed" afterwards shows that the
    // caption is fetched from the child and is not a copy kept by SetCaption.
    SetWindowTextA(f.child(), "typed");
    EXPECT_EQ(CaptionOf(*f.box), "typed");
}

TEST(ZColorEditBox, LeavingWithAChangedTextSendsOneChangeNotice)
{
    BoxFixture<ZColorEditBox> f;
    ASSERT_TRUE(Focus(f.child()));
    input::Char(f.child(), "abc");
    // Cleared after the typing, so that only what leaving sends is looked at.
    f.parent.clear();
    // Tab and the loss of focus are both ways of leaving. Here they follow each other, and
    // together they must give one notice, not two.
    input::Key(f.child(), VK_TAB);
    Blur(f.host.hwnd());
    auto changes = Commands(f.parent, ZEDIT_TEXT_CHANGED);
    ASSERT_EQ(changes.size(), 1u);
    // The notice carries ZEDIT_TEXT_CHANGED as its whole wParam and not the box's id 5, so the
    // sender can be told only by lParam.
    EXPECT_EQ(changes[0].lParam, reinterpret_cast<LPARAM>(f.box.hwnd()));

    f.parent.clear();
    ASSERT_TRUE(Focus(f.child()));
    Blur(f.host.hwnd());
    EXPECT_TRUE(Commands(f.parent, ZEDIT_TEXT_CHANGED).empty()) << "nothing typed: no notice";
}

TEST(ZColorEditBox, IsUpdatedOnlyOnceTheUserChangedTheText)
{
    BoxFixture<ZColorEditBox> f;
    f.box->SetInitCaption(Text("x"));
    EXPECT_EQ(TextOf(f.child()), "x");
    // A visit without typing must not count as an update, so the first check comes after a full
    // round of focus and blur.
    ASSERT_TRUE(Focus(f.child()));
    Blur(f.host.hwnd());
    EXPECT_EQ(f.box->IsUpdate(), 0);
    ASSERT_TRUE(Focus(f.child()));
    // Puts the caret behind the "x" with nothing selected, so that the "y" is added to the text
    // and does not replace it.
    SendMessageA(f.child(), EM_SETSEL, 1, 1);
    input::Char(f.child(), "y");
    Blur(f.host.hwnd());
    EXPECT_EQ(f.box->IsUpdate(), 1);
}

TEST(ZColorEditBox, PassesTheChildsCommandsOnUnderItsOwnId)
{
    BoxFixture<ZColorEditBox> f;
    f.parent.clear();
    // The edit's command goes in with the child id and EN_CHANGE. It comes out with wParam 5, so
    // the notification code is dropped, while lParam still names the edit.
    SendMessageA(f.box.hwnd(), WM_COMMAND, MAKEWPARAM(ZEDITBOX_CHILD_ID, EN_CHANGE),
                 reinterpret_cast<LPARAM>(f.child()));
    auto passed = Commands(f.parent, 5);
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_EQ(passed[0].lParam, reinterpret_cast<LPARAM>(f.child()));

    // Id 99 is not the child's, so nothing is passed on. The parent was not cleared, which is why
    // the count stays at 1 and not 0.
    SendMessageA(f.box.hwnd(), WM_COMMAND, 99, 0);
    EXPECT_EQ(Commands(f.parent, 5).size(), 1u) << "only the child's";

    // This box differs in what it passes on: lParam names the box and not its edit. A parent that
    // compares lParam has to know which kind it holds.
    BoxFixture<ZEditBoxSen> sen(200, 80);
    SendMessageA(sen.box.hwnd(), WM_COMMAND, MAKEWPARAM(ZEDITBOX_CHILD_ID, EN_CHANGE),
                 reinterpret_cast<LPARAM>(sen.child()));
    passed = Commands(sen.parent, 5);
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_EQ(passed[0].lParam, reinterpret_cast<LPARAM>(sen.box.hwnd())) << "the box itself";
    LONG_PTR style = GetWindowLongPtrA(sen.child(), GWL_STYLE);
    EXPECT_NE(style & ES_MULTILINE, 0);
    EXPECT_NE(style & WS_VSCROLL, 0);
}

TEST(ZColorEditBox, FrameAndBackgroundByState)
{
    BoxFixture<ZColorEditBox> f;
    HWND h = f.box.hwnd();
    const RECT top{0, 0, 200, 1};
    // The one-pixel band between the frame at 0 and the edit at 2. It is the only place where the
    // box's own background shows above the child.
    const RECT margin{1, 1, 199, 2};
    EXPECT_TRUE(AreaColour(h, top, kNormalFrame));
    EXPECT_TRUE(AreaColour(h, RECT{0, 0, 1, 24}, kNormalFrame));
    EXPECT_TRUE(AreaColour(h, margin, kWhite));

    // The pointer rests at (1,1) because the edit covers everything from (2,2) inwards, and there
    // the child would get the mouse instead of the box.
    input::HoverWhile(h, 1, 1, [&] { EXPECT_TRUE(AreaColour(h, top, kHoverFrame)) << "hover"; });

    ASSERT_TRUE(Focus(f.child()));
    EXPECT_TRUE(AreaColour(h, top, kFocusFrame)) << "the child has the focus";
    SetWindowTextA(f.child(), "フォーカス");
    EXPECT_TRUE(SaveGallery("ZColorEditBox_focused", h));
    Blur(f.host.hwnd());
    EXPECT_TRUE(AreaColour(h, top, kNormalFrame));
    EXPECT_TRUE(SaveGallery("ZColorEditBox", h));

    f.box->isEnable(0);
    // Disabling the box must reach the child window as well, or the user could still type into a
    // grey box.
    EXPECT_FALSE(IsWindowEnabled(f.child()));
    EXPECT_TRUE(AreaColour(h, margin, kDisabledBack)) << "a disabled box is grey";
    EXPECT_TRUE(SaveGallery("ZColorEditBox_disabled", h));
    f.box->isEnable(1);
    EXPECT_TRUE(IsWindowEnabled(f.child()));
}

TEST(ZColorEditBox, AClickOnItsMarginFocusesTheEditAndIsReported)
{
    BoxFixture<ZColorEditBox> f;
    Blur(f.host.hwnd());
    f.parent.clear();
    // x = 1 lies between the frame and the edit, so the click lands on the box itself, which then
    // hands the focus to the edit.
    input::Click(f.box.hwnd(), 1, 12);
    EXPECT_EQ(GetFocus(), f.child());
    auto clicks = Commands(f.parent, 5);
    // Gaining the focus may make the edit send commands of its own, which are passed on under id 5
    // too. So the test asks for the last one to name the box, not for exactly one.
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks.back().lParam, reinterpret_cast<LPARAM>(f.box.hwnd()));
}

TEST(ZColorEditBox, OtherChildKindsBeforeShow)
{
    TestHost host;
    // Member pointers let one loop try all four ways of making the child. Each is called before
    // Show, on a fresh box, and the result is read from the real window afterwards.
    struct {
        void (ZColorEditBox::*create)();
        bool multiLine;
        bool halfWidth;
    } kinds[] = {{&ZColorEditBox::CreateEdit, false, false},
                 {&ZColorEditBox::CreateHankakuEdit, false, true},
                 {&ZColorEditBox::CreateMultilineEdit, true, false},
                 {&ZColorEditBox::CreateMultilineVScrollEdit, true, false}};
    for (const auto& k : kinds) {
        Shown<ZColorEditBox> box(Text(""), 0, 0, 200, 60);
        ((*box).*k.create)();
        box.Show(host, 3);
        ZEdit* child = box->GetEdit();
        EXPECT_EQ(child->GetListener(), box.get());
        EXPECT_EQ((GetWindowLongPtrA(child->GetHWND(), GWL_STYLE) & ES_MULTILINE) != 0,
                  k.multiLine);
        // The half-width kind is recognised by its class, since the window style checked above
        // does not tell it from the ordinary edit.
        EXPECT_EQ(dynamic_cast<ZNoBorderHankakuKeyEdit*>(child) != nullptr, k.halfWidth);
    }
}

namespace {
// The answer is 0 when no mask character is set, which means that the text is readable.
LRESULT PasswordChar(HWND edit) { return SendMessageA(edit, EM_GETPASSWORDCHAR, 0, 0); }
}  // namespace

TEST(ZColorPasswordEditBox, MasksItsTextAndPlacesTheEyeAtTheRight)
{
    BoxFixture<ZColorPasswordEditBox> f;
    EXPECT_EQ(PasswordChar(f.child()), '*');
    RECT rc = f.ChildRect();
    EXPECT_EQ(rc.left, 2);
    EXPECT_EQ(rc.top, 2);
    // The row adds up as follows: the edit starts at 2 and is 175 wide, so it ends at 177, where
    // the eye begins. The eye takes 20 and ends at 197, leaving 3 of the 200 pixels.
    EXPECT_EQ(rc.right - rc.left, 175);
    EXPECT_EQ(rc.bottom - rc.top, 20);
    HWND eye = f.box->GetViewButton()->GetHWND();
    RECT er;
    GetWindowRect(eye, &er);
    MapWindowPoints(nullptr, f.box.hwnd(), reinterpret_cast<POINT*>(&er), 2);
    EXPECT_EQ(er.left, 177);
    EXPECT_EQ(er.top, 2);
    EXPECT_EQ(er.right - er.left, 20);
    EXPECT_EQ(er.bottom - er.top, 20);
}

TEST(ZColorPasswordEditBox, TheEyeShowsTheTextOnlyWhilePressed)
{
    BoxFixture<ZColorPasswordEditBox> f;
    f.box->SetCaption(Text("secret"));
    HWND eye = f.box->GetViewButton()->GetHWND();
    EXPECT_TRUE(SaveGallery("ZColorPasswordEditBox_masked", f.box.hwnd()));

    // Each entry is another way for a press on the eye to end. After each of them the mask must be
    // back, since a text left readable stays on the screen.
    struct {
        const char* name;
        std::function<void()> end;
    } ends[] = {
        {"released over the eye", [&] { input::Click(eye, 8, 8); }},
        // The release goes to the window holding the capture, else to the one under the
        // pointer (here the host). It used to stay shown after a release outside the eye.
        {"released outside the eye",
         [&] {
             HWND to = GetCapture() ? GetCapture() : f.host.hwnd();
             // MAKELPARAM packs two 16-bit words. The cast keeps the low word of -40, 0xFFD8,
             // which a receiver reading signed coordinates sees as -40 again.
             PostMessageA(to, WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(-40), 30));
             PumpMessages();
         }},
        {"capture taken away",
         [&] {
             // When another window takes the capture, the previous holder gets WM_CAPTURECHANGED
             // and no button release. ReleaseCapture then keeps the host from holding it into the
             // next round.
             SetCapture(f.host.hwnd());
             ReleaseCapture();
             PumpMessages();
         }},
        {"the edit lost the focus", [&] { Blur(f.host.hwnd()); }},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.name);
        // The focus is set anew in each round, because an ending may have taken it away and the
        // press is expected to leave it in the edit.
        ASSERT_TRUE(Focus(f.child()));
        PostMessageA(eye, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 8));
        PumpMessages();
        EXPECT_EQ(PasswordChar(f.child()), 0) << "pressed: readable";
        EXPECT_EQ(GetFocus(), f.child()) << "the eye does not take the focus";
        if (std::string(e.name) == "released over the eye") {
            EXPECT_TRUE(SaveGallery("ZColorPasswordEditBox_revealed", f.box.hwnd()));
        }
        e.end();
        EXPECT_EQ(PasswordChar(f.child()), '*');
        EXPECT_FALSE(f.box->GetViewButton()->IsRevealed());
    }
    EXPECT_EQ(TextOf(f.child()), "secret");
}
