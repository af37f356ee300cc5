// The native button wrappers as real BUTTON windows: the icon button's click with its
// long-press guard and the release over itself, the check and radio notices, the keys
// of the plain and table forms, the tooltip's text, a failed creation, and an object
// deleted before its window.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "NativeParent.h"
#include "NestedLoops.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZButton.h"
#include "ZSharedIcons.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }
// Notices carry the sender's window in lParam, so this turns a handle into the form the counts
// compare with.
LPARAM Of(HWND h) { return reinterpret_cast<LPARAM>(h); }

// The left button's key state as GetKeyState reads it while a gesture is handled.
void HoldLeftButton(bool down)
{
    // The whole key table is read first so that only the left button's entry changes; the high
    // bit, 0x80, means down. The table belongs to the calling thread, so this reaches only windows
    // handled on it, and it stays set until called again with false.
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_LBUTTON] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

class NativeButtonTest : public testing::Test {
protected:
    // The native parent sits inside the host, so the host is declared first and destroyed last.
    TestHost host{420, 300};
    NativeParent parent{host.hwnd(), 420, 300};
};
}  // namespace

TEST_F(NativeButtonTest, AShortClickOnTheIconButtonIsReportedOnceBeforeTheNativeClick)
{
    Shown<ZIconButton> button(Text(""), 10, 10, 40, 40);
    button.Show(parent.hwnd(), 71);
    input::Click(button.hwnd(), 20, 20);
    // The button's own report is a WM_LBUTTONUP with the id in wParam and the window in lParam. It
    // has to be the first message in the parent's log, ahead of the native BN_CLICKED.
    EXPECT_EQ(parent.count(WM_LBUTTONUP, 71, Of(button.hwnd())), 1);
    const auto clicked = parent.count(WM_COMMAND, MAKEWPARAM(71, BN_CLICKED), Of(button.hwnd()));
    EXPECT_EQ(clicked, 1) << "the native BN_CLICKED follows as usual";
    ASSERT_FALSE(parent.all().empty());
    EXPECT_EQ(parent.all().front().msg, static_cast<UINT>(WM_LBUTTONUP));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(NativeButtonTest, HoldingTheIconButtonPastTheTimerCancelsItsClick)
{
    Shown<ZIconButton> button(Text(""), 10, 10, 40, 40);
    button.Show(parent.hwnd(), 71);
    PostMessageA(button.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(20, 20));
    PumpMessages();
    // Posted mouse messages do not change the key state, so it is set by hand. The timer message
    // is sent directly, which spares the test the wait, but only after pumping, so that the press
    // has been handled first.
    HoldLeftButton(true);
    SendMessageA(button.hwnd(), WM_TIMER, ZICONBUTTON_TIMER, 0);
    // The key state is put back before the release, so that it does not leak into the click below
    // or into later tests.
    HoldLeftButton(false);
    PostMessageA(button.hwnd(), WM_LBUTTONUP, 0, At(20, 20));
    PumpMessages();
    EXPECT_EQ(parent.received(WM_LBUTTONUP).size(), 0u);

    // The log was not cleared, so a count of exactly 1 means that this click was reported and the
    // held one was not.
    input::Click(button.hwnd(), 20, 20);
    EXPECT_EQ(parent.count(WM_LBUTTONUP, 71, Of(button.hwnd())), 1) << "the next press arms again";
}

TEST_F(NativeButtonTest, AnIconButtonReleasedAwayFromItselfReportsNoClick)
{
    Shown<ZIconHtoolButton> button(Text(""), 10, 10, 40, 40);
    button.Show(parent.hwnd(), 72);
    // The button is 40 x 40. A release at x = 0 counts as away from it, so the edge itself does
    // not click. The capture has to be given up in each case, even though nothing is reported.
    struct Case {
        const char* what;
        POINT release;
    } cases[] = {{"beside it", {60, 20}}, {"above it", {20, -5}}, {"on its edge", {0, 20}}};
    for (const Case& c : cases) {
        parent.clear();
        input::Drag(button.hwnd(), {20, 20}, c.release, 2);
        EXPECT_EQ(parent.received(WM_LBUTTONUP).size(), 0u) << c.what;
        EXPECT_EQ(GetCapture(), nullptr) << c.what;
    }
}

TEST_F(NativeButtonTest, InvertingAnUntickedCheckboxTicksItAndTellsTheParentOnce)
{
    Shown<ZCheckbox> box(Text("確認"), 10, 10, 120, 24);
    box.Show(parent.hwnd(), 73);
    // InvertValue changes the tick and sends the notice without any mouse input. The log is not
    // cleared in between, so the counts run on: 1 after ticking, 2 after unticking.
    box->InvertValue();
    EXPECT_EQ(SendMessageA(box.hwnd(), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(box->GetValue(), 1);
    EXPECT_EQ(parent.count(WM_COMMAND, 73, Of(box.hwnd())), 1);
    box->InvertValue();
    EXPECT_EQ(box->GetValue(), 0);
    EXPECT_EQ(parent.count(WM_COMMAND, 73, Of(box.hwnd())), 2) << "unticking is reported too";
}

TEST_F(NativeButtonTest, ClickingACheckboxTicksItThroughTheNotice)
{
    Shown<ZTableInCheckbox> box(Text("表"), 10, 10, 120, 24);
    box.Show(parent.hwnd(), 74);
    input::Click(box.hwnd(), 8, 12);
    EXPECT_EQ(box->GetValue(), 1);
    // The check notice and the native BN_CLICKED (code 0) carry the same wParam.
    EXPECT_EQ(parent.count(WM_COMMAND, 74, Of(box.hwnd())), 2);
}

TEST_F(NativeButtonTest, RadioButtonsReportBeingCheckedOnly)
{
    HICON icon = GetFolderIcon();
    Shown<ZRadioButtonGroup> first(Text("一"), 10, 10, 80, 24);
    Shown<ZRadioButton> second(Text("二"), 10, 40, 80, 24);
    Shown<ZIconRadioButtonGroup> pictured(Text("絵"), 10, 80, 30, 30, icon);
    // The order of the Show calls matters: it sets the order of the child windows, and a native
    // radio group is made of neighbours in that order.
    first.Show(parent.hwnd(), 75);
    second.Show(parent.hwnd(), 76);
    pictured.Show(parent.hwnd(), 77);
    parent.clear();

    // Clearing a radio button is silent. Setting it sends the parent a BM_SETCHECK whose wParam is
    // BST_CHECKED for the plain form but the control's id, 77, for the icon form.
    SendMessageA(second.hwnd(), BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_EQ(parent.received(BM_SETCHECK).size(), 0u);
    SendMessageA(second.hwnd(), BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(parent.count(BM_SETCHECK, BST_CHECKED, Of(second.hwnd())), 1);
    EXPECT_EQ(second->GetValue(), 1);
    SendMessageA(pictured.hwnd(), BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(parent.count(BM_SETCHECK, 77, Of(pictured.hwnd())), 1) << "the icon form sends its id";

    parent.clear();
    // The second button is still checked from the message above, so its dropping to 0 is a real
    // change made by this click.
    input::Click(first.hwnd(), 8, 12);
    EXPECT_EQ(first->GetValue(), 1);
    EXPECT_EQ(second->GetValue(), 0) << "the group's auto radio unchecks its sibling";
    EXPECT_EQ(parent.count(BM_SETCHECK, BST_CHECKED, Of(first.hwnd())), 1);
}

TEST_F(NativeButtonTest, KeysOfThePlainAndTableButtons)
{
    Shown<ZButton> plain(Text("実行"), 10, 10, 80, 26);
    Shown<ZTableInButton> inTable(Text("表"), 10, 50, 80, 26);
    plain.Show(parent.hwnd(), 78);
    inTable.Show(parent.hwnd(), 79);
    parent.clear();

    input::Key(plain.hwnd(), VK_RETURN);
    EXPECT_EQ(parent.count(WM_COMMAND, MAKEWPARAM(78, BN_CLICKED), Of(plain.hwnd())), 1);
    // The plain button turns Left into VK_UP and Right into VK_DOWN, and passes the address of its
    // object in lParam, not its window. The table form below passes the arrow keys on unchanged,
    // with its window in lParam.
    input::Key(plain.hwnd(), VK_LEFT);
    EXPECT_EQ(parent.count(WM_KEYDOWN, VK_UP, reinterpret_cast<LPARAM>(plain.get())), 1);
    input::Key(plain.hwnd(), VK_RIGHT);
    EXPECT_EQ(parent.count(WM_KEYDOWN, VK_DOWN, reinterpret_cast<LPARAM>(plain.get())), 1);
    parent.clear();
    input::Key(plain.hwnd(), VK_SPACE);
    EXPECT_TRUE(parent.all().empty()) << "the space bar never reaches the native button";

    for (UINT key : {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}) {
        input::Key(inTable.hwnd(), key);
        EXPECT_EQ(parent.count(WM_KEYDOWN, key, Of(inTable.hwnd())), 1) << key;
    }
    // The log was last emptied before the space bar, which added nothing, so the total of 4 is the
    // four arrows and Tab has left no trace.
    input::Key(inTable.hwnd(), VK_TAB);
    EXPECT_EQ(parent.received(WM_KEYDOWN).size(), 4u) << "other keys are dropped";
}

TEST_F(NativeButtonTest, TheToolTipShowsAWhole63ByteText)
{
    const std::string text(63, 'a');
    Shown<ZIconHtoolButton> button(Text(""), 10, 10, 40, 40);
    button->SetIcon(GetFolderIcon());
    // The text is 66 bytes long, 63 times "a" and then "bbb", so a cut in the right place leaves
    // no "b". It is set before Show, so the tip window has to pick it up when it is created.
    button->SetToolText((text + "bbb").c_str());
    EXPECT_EQ(std::string(button->GetToolText()), text) << "cut to 63 bytes";
    button.Show(parent.hwnd(), 80);
    ASSERT_NE(button->GetToolTipWindow(), nullptr);
    TTTOOLINFOA info{};
    char shown[128] = "";
    info.cbSize = sizeof info;
    info.hwnd = button.hwnd();
    // The tip copies its text into this buffer, which has to have room for the 63 bytes and a
    // terminating zero. Index 0 asks for the first tool registered.
    info.lpszText = shown;
    SendMessageA(button->GetToolTipWindow(), TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(std::string(shown), text);

    button->SetToolText("ひとつ上の階層へ");
    SendMessageA(button->GetToolTipWindow(), TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(std::string(shown), "ひとつ上の階層へ") << "a later text reaches the tip";

    const std::string caption = "アイコンの説明";
    Shown<ZIconRadioButton> radio(Text(caption.c_str()), 60, 10, 30, 30, GetFolderIcon());
    // This button is never shown, so its tool text can only come from the caption given to the
    // constructor.
    EXPECT_EQ(std::string(radio->GetToolText()), caption);
}

TEST_F(NativeButtonTest, AFailedCreationShowsTheErrorNumber)
{
    // The recorder's log is shared between tests, so it is emptied first to make the count of 1
    // meaningful.
    ModalRecorder::Clear();
    ZCheckbox box(Text("x"), 0, 0, 10, 10);
    // The parent handle is a made-up value that names no window, so creation fails and the object
    // is left with a null handle. The message text is the bare error number, 1400.
    box.Show(reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7ffe)), 81);
    EXPECT_EQ(box.GetHWND(), nullptr);
    const auto calls = ModalRecorder::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].caption, "CreateWindow:error");
    EXPECT_EQ(calls[0].text, std::to_string(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(NativeButtonTest, AWindowOutlivingItsObjectGoesOnAsAPlainButton)
{
    auto button = std::make_unique<ZIconButton>(Text(""), 10, 10, 40, 40);
    button->Show(parent.hwnd(), 82);
    // The handle is saved because the object is gone after the reset. The window must then behave
    // natively: BN_CLICKED still arrives, while the wrapper's own WM_LBUTTONUP report does not.
    HWND h = button->GetHWND();
    button.reset();
    input::Click(h, 20, 20);
    EXPECT_EQ(parent.count(WM_COMMAND, MAKEWPARAM(82, BN_CLICKED), Of(h)), 1);
    EXPECT_EQ(parent.received(WM_LBUTTONUP).size(), 0u);
    // No object is left to look after the window, so the test destroys it itself.
    DestroyWindow(h);
}

TEST_F(NativeButtonTest, Gallery)
{
    Shown<ZButton> plain(Text("実行"), 10, 10, 90, 28);
    Shown<ZCheckbox> box(Text("確認する"), 10, 50, 120, 24);
    Shown<ZRadioButtonGroup> radio(Text("選ぶ"), 10, 80, 120, 24);
    Shown<ZIconHtoolButton> icon(Text(""), 140, 10, 36, 36);
    icon->SetIcon(GetFolderIcon());
    plain.Show(parent.hwnd(), 1);
    box.Show(parent.hwnd(), 2);
    radio.Show(parent.hwnd(), 3);
    icon.Show(parent.hwnd(), 4);
    // The checkbox and the radio button are both ticked before saving, so the picture shows their
    // marks.
    box->InvertValue();
    SendMessageA(radio.hwnd(), BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_TRUE(SaveGallery("ZButton", host.hwnd()));
}
