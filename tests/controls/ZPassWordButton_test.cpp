// The password button shows its edit's text only while it is held, masking it again at
// any release and at a lost capture; the folder combo button keeps the folder chosen.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <string>

#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "NativeParent.h"
#include "NestedLoops.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZEdit.h"
#include "ZPassWordButton.h"

namespace {
// Drops const for constructors that take char*. The characters still belong to a literal, so
// writing through the result is undefined behaviour.
char* Text(const char* s) { return const_cast<char*>(s); }

// The edit control answers with its mask character, or zero when it shows plain text, so '*' means
// hidden and '\0' readable.
char Mark(HWND edit) { return static_cast<char>(SendMessageA(edit, EM_GETPASSWORDCHAR, 0, 0)); }

class PassWordButtonTest : public testing::Test {
protected:
    // Members are built in declaration order, so host must stay above parent, which needs its
    // window handle.
    TestHost host{420, 300};
    NativeParent parent{host.hwnd(), 420, 300};
    Shown<ZEdit> edit{Text("secret"), 10, 10, 150, 24};
    Shown<ZPassWordButton> button{Text(""), 170, 10, 26, 26};
    void SetUp() override
    {
        edit.Show(parent.hwnd(), 1);
        button->SetEdit(edit.get());
        button.Show(parent.hwnd(), 2);
    }
};
}  // namespace

TEST_F(PassWordButtonTest, TheTextShowsOnlyWhileTheButtonIsHeld)
{
    EXPECT_EQ(Mark(edit.hwnd()), '*') << "masked once shown";
    // A posted message only waits in the queue; the mark can't change until PumpMessages
    // dispatches it.
    PostMessageA(button.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
    PumpMessages();
    EXPECT_EQ(Mark(edit.hwnd()), '\0');
    PostMessageA(button.hwnd(), WM_LBUTTONUP, 0, At(10, 10));
    PumpMessages();
    EXPECT_EQ(Mark(edit.hwnd()), '*');
}

TEST_F(PassWordButtonTest, AReleaseAwayFromTheButtonMasksAgain)
{
    input::Drag(button.hwnd(), {10, 10}, {-120, 40}, 3);
    EXPECT_EQ(Mark(edit.hwnd()), '*');
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(PassWordButtonTest, LosingTheCaptureMasksAgain)
{
    PostMessageA(button.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
    PumpMessages();
    // Stops here if the press revealed nothing, since the last check would then pass without any
    // re-masking.
    ASSERT_EQ(Mark(edit.hwnd()), '\0');
    // Moving the capture sends the button WM_CAPTURECHANGED with no button-up, so the masking
    // can't come from a release.
    SetCapture(parent.hwnd());
    PumpMessages();
    EXPECT_EQ(Mark(edit.hwnd()), '*');
    ReleaseCapture();
}

TEST(FolderComboButtonTest, TheChosenFolderIsKeptAndACancelKeepsTheOldOne)
{
    TestHost host;
    NativeParent parent(host.hwnd());
    Shown<ZFolderComboButton> button(Text(""), 10, 10, 26, 26);
    button.Show(parent.hwnd(), 3);
    // Static, so the lambda can write it without a capture.
    static std::string title;
    ModalRecorder::Handler([](ZModalCall* call) -> INT_PTR {
        if (call->kind != ZMODAL_BROWSEFOLDER) return IDOK;
        title = static_cast<BROWSEINFOA*>(call->data)->lpszTitle;
        // The folder must exist on the test machine, or ILCreateFromPathA returns null, the same
        // value the cancel below uses.
        return reinterpret_cast<INT_PTR>(ILCreateFromPathA("C:\\windows"));
    });
    input::Click(button.hwnd(), 10, 10);
    EXPECT_STREQ(button->GetFolderPath(), "C:\\windows");
    EXPECT_EQ(title, "フォルダを選択してください。");

    ModalRecorder::Handler([](ZModalCall*) -> INT_PTR { return 0; });
    input::Click(button.hwnd(), 10, 10);
    EXPECT_STREQ(button->GetFolderPath(), "C:\\windows") << "a cancel changes nothing";
    // The handler was set through a static call, so clear it before other tests run.
    ModalRecorder::Handler(nullptr);
}

TEST_F(PassWordButtonTest, Gallery)
{
    // The password button spans x 170 to 196, so starting at 200 leaves a 4 pixel gap.
    Shown<ZFolderComboButton> folder(Text(""), 200, 10, 26, 26);
    folder.Show(parent.hwnd(), 4);
    EXPECT_TRUE(SaveGallery("ZPassWordButton", host.hwnd()));
}
