// The small option-panel controls as real windows: the latching on/off icon with its
// long-press guard, the file and folder chooser buttons filling their edits through the
// modal seam, the check-in toggle bar and the add/modify/delete mode selector.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <cstring>
#include <string>

#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "NativeParent.h"
#include "NestedLoops.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestIcons.h"
#include "TestWindows.h"
#include "ZCheckInButton.h"
#include "ZEdit.h"
#include "ZFileSearchButton.h"
#include "ZIcon.h"
#include "ZTourokuRadioButton.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }
LPARAM Of(HWND h) { return reinterpret_cast<LPARAM>(h); }

// Changes the key state table of this thread, which GetKeyState reads. The high bit 0x80 means the
// key is down. The table is read first so that all other keys keep their state.
void HoldLeftButton(bool down)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_LBUTTON] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

// Returns at most 511 characters and cuts longer text. The buffer starts empty, so a failed call
// gives an empty string.
std::string WindowText(HWND h)
{
    char text[512] = "";
    GetWindowTextA(h, text, sizeof text);
    return text;
}

class IconSwitchTest : public testing::Test {
protected:
    void SetUp() override { ModalRecorder::Clear(); }
    // The handler is shared by all tests, so one left behind would answer the dialogs of the next
    // test.
    void TearDown() override { ModalRecorder::Handler(nullptr); }
    // The host comes before the parent because the parent window is created inside it, and it is
    // also destroyed after it.
    TestHost host{460, 300};
    NativeParent parent{host.hwnd(), 460, 300};
};
}  // namespace

TEST_F(IconSwitchTest, TheOnOffIconLatchesOnAShortClickOnlyAndTellsTheParentOnce)
{
    Shown<ZOnOffIcon> icon(Text("表示する"), 10, 10, 24, 24);
    icon.Show(parent.hwnd(), 41);
    EXPECT_STREQ(icon->GetToolText(), "表示する") << "the caption is the tool text";
    EXPECT_NE(icon->GetToolTipWindow(), nullptr);

    // Held past the timer: no click.
    PostMessageA(icon.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
    // The posted press has to be processed before the timer message, because the timer only
    // matters for a press that has begun.
    PumpMessages();
    HoldLeftButton(true);
    // The timer message is sent directly, so the test need not wait. The button counts as held
    // when it arrives, which makes this a long press, and the release that follows is ignored.
    SendMessageA(icon.hwnd(), WM_TIMER, 1, 0);
    HoldLeftButton(false);
    PostMessageA(icon.hwnd(), WM_LBUTTONUP, 0, At(10, 10));
    PumpMessages();
    EXPECT_EQ(icon->GetOn(), 0);
    EXPECT_TRUE(parent.received(WM_LBUTTONUP).empty());

    // Dragged off and released beside it: no click either.
    input::Drag(icon.hwnd(), {10, 10}, {60, 10}, 2);
    EXPECT_EQ(icon->GetOn(), 0);
    // The press took the capture, and a release beside the icon has to give it back just as a
    // click does.
    EXPECT_EQ(GetCapture(), nullptr);

    input::Click(icon.hwnd(), 10, 10);
    EXPECT_EQ(icon->GetOn(), 1);
    // The notice is a WM_LBUTTONUP with the control's id in wParam and its window in lParam.
    EXPECT_EQ(parent.count(WM_LBUTTONUP, 41, Of(icon.hwnd())), 1);
    EXPECT_TRUE(AreaColour(icon.hwnd(), RECT{19, 19, 23, 23}, 0xC6C6C6)) << "the on face";

    input::Click(icon.hwnd(), 10, 10);
    EXPECT_EQ(icon->GetOn(), 1) << "a click never turns it off";
    // The count is still the one from the first click, so clicking an icon that is already on
    // sends nothing.
    EXPECT_EQ(parent.received(WM_LBUTTONUP).size(), 1u);

    // Switching off by code sends no notice: the total below is 2, one for each click that turned
    // the icon on.
    icon->SetOn(0);
    input::Click(icon.hwnd(), 10, 10);
    EXPECT_EQ(parent.received(WM_LBUTTONUP).size(), 2u) << "turned off by its owner, it latches again";
}

TEST_F(IconSwitchTest, TheSwitchIconShowsTheIconChosenLast)
{
    // Both halves get the same colour, so the icon is solid and any pixel of it tells which icon
    // is drawn.
    HICON on = HalvesIcon(16, RGB(0, 160, 0), RGB(0, 160, 0));
    HICON off = HalvesIcon(16, RGB(200, 0, 0), RGB(200, 0, 0));
    Shown<ZSwitchIcon> icon(Text(""), 10, 10, 16, 16);
    icon->SetOnIcon(on);
    icon->SetOffIcon(off);
    icon.Show(parent.hwnd(), 42);
    icon->On();
    // Repainting is requested here, so the check does not depend on whether On and Off ask for it
    // themselves.
    InvalidateRect(icon.hwnd(), nullptr, TRUE);
    EXPECT_TRUE(AreaColour(icon.hwnd(), RECT{2, 2, 14, 14}, RGB(0, 160, 0)));
    icon->Off();
    InvalidateRect(icon.hwnd(), nullptr, TRUE);
    EXPECT_TRUE(AreaColour(icon.hwnd(), RECT{2, 2, 14, 14}, RGB(200, 0, 0)));
    DestroyIcon(on);
    DestroyIcon(off);
}

TEST_F(IconSwitchTest, AnIconThatCannotBeCreatedShowsTheErrorNumber)
{
    ZOnOffIcon icon(Text(""), 0, 0, 10, 10);
    // The value is not the handle of any window, so creating a child in it fails and the error
    // number is reported through the modal recorder.
    icon.Show(reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7ffe)), 43);
    EXPECT_EQ(icon.GetHWND(), nullptr);
    const auto calls = ModalRecorder::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].caption, "CreateWindow:error");
    EXPECT_EQ(calls[0].text, std::to_string(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(IconSwitchTest, TheFileChooserFillsItsEditAndDoesNothingWithoutOne)
{
    Shown<ZEdit> edit(Text("C:\\old.csv"), 10, 10, 200, 24);
    edit.Show(parent.hwnd(), 1);
    Shown<ZFileSearchButton> button(Text(""), 220, 10, 26, 26);
    button.Show(parent.hwnd(), 44);
    input::Click(button.hwnd(), 10, 10);
    EXPECT_TRUE(ModalRecorder::Calls().empty()) << "no edit: no dialog";

    // Static, so the handler can pass the values out without capturing anything.
    static DWORD flags;
    static std::string filter;
    ModalRecorder::Handler([](ZModalCall* call) -> INT_PTR {
        // Other modal calls are simply answered with IDOK, so only the file dialog is played by
        // this handler.
        if (call->kind != ZMODAL_OPENFILE) return IDOK;
        auto* ofn = static_cast<OPENFILENAMEA*>(call->data);
        flags = ofn->Flags;
        // A dialog filter is a list of strings separated by null characters with an empty string
        // at the end. Copying it into a std::string stops at the first null, so only "CSV" is
        // compared.
        filter = ofn->lpstrFilter ? ofn->lpstrFilter : "";
        // The chosen path is written into the buffer that the button supplied, as the real dialog
        // does. The TRUE returned next means that the user confirmed.
        std::strcpy(ofn->lpstrFile, "C:\\data\\prices.csv");
        return TRUE;
    });
    button->SetSetterEdit(edit.get());
    button->GetOPENFILENAME()->lpstrFilter = "CSV\0*.csv\0\0";
    input::Click(button.hwnd(), 10, 10);
    EXPECT_EQ(WindowText(edit.hwnd()), "C:\\data\\prices.csv");
    EXPECT_EQ(flags, static_cast<DWORD>(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY));
    EXPECT_EQ(filter, "CSV") << "the owner's filter is used";
    EXPECT_TRUE(parent.received(WM_LBUTTONUP).empty()) << "the chooser tells no one";

    // FALSE is what GetOpenFileName returns on a cancel. The edit then has to keep the path from
    // the click before.
    ModalRecorder::Handler([](ZModalCall*) -> INT_PTR { return FALSE; });
    input::Click(button.hwnd(), 10, 10);
    EXPECT_EQ(WindowText(edit.hwnd()), "C:\\data\\prices.csv") << "a cancel changes nothing";
}

TEST_F(IconSwitchTest, TheFolderViewButtonFillsItsEditAndAlwaysTellsTheParent)
{
    Shown<ZEdit> edit(Text("C:\\old"), 10, 10, 200, 24);
    edit.Show(parent.hwnd(), 1);
    Shown<ZFolderViewButton> button(Text(""), 220, 10, 26, 26);
    button.Show(parent.hwnd(), 45);
    EXPECT_STREQ(button->GetToolText(), "フォルダ選択");
    button->SetSetterEdit(edit.get());

    static std::string title;
    // Read by the handler at the time of the click, so each case sets it before clicking.
    static const char* answer;
    ModalRecorder::Handler([](ZModalCall* call) -> INT_PTR {
        if (call->kind != ZMODAL_BROWSEFOLDER) return IDOK;
        title = static_cast<BROWSEINFOA*>(call->data)->lpszTitle;
        // Like SHBrowseForFolder, the handler returns an item list for the chosen folder and not a
        // path, or null for a cancel. The button has to turn the list into the path that appears
        // in the edit.
        return answer ? reinterpret_cast<INT_PTR>(ILCreateFromPathA(answer)) : 0;
    });
    // The order matters: the cancelled case expects the folder that the first case left in the
    // edit.
    struct Case {
        const char* what;
        const char* answer;
        const char* edit;
    } cases[] = {{"a folder chosen", "C:\\windows", "C:\\windows"},
                 {"the chooser cancelled", nullptr, "C:\\windows"}};
    for (const Case& c : cases) {
        parent.clear();
        answer = c.answer;
        input::Click(button.hwnd(), 10, 10);
        EXPECT_EQ(WindowText(edit.hwnd()), c.edit) << c.what;
        // Exactly one notice per click, also after a cancel. The record is cleared at the start of
        // each case, so the counts do not add up.
        EXPECT_EQ(parent.count(WM_LBUTTONUP, 45, Of(button.hwnd())), 1) << c.what;
    }
    EXPECT_EQ(title, "フォルダを選択してください。");

    parent.clear();
    input::Drag(button.hwnd(), {10, 10}, {60, 10}, 2);
    EXPECT_TRUE(parent.received(WM_LBUTTONUP).empty()) << "released away: no click";
}

TEST_F(IconSwitchTest, TheDirUpButtonReportsItsClick)
{
    Shown<ZDirUpButton> button(Text(""), 10, 10, 26, 26);
    button.Show(parent.hwnd(), 46);
    EXPECT_STREQ(button->GetToolText(), "ひとつ上の階層へ");
    input::Click(button.hwnd(), 10, 10);
    EXPECT_EQ(parent.count(WM_LBUTTONUP, 46, Of(button.hwnd())), 1);
}

TEST_F(IconSwitchTest, TheCheckInBarTicksItsBoxWhereverTheReleaseFalls)
{
    Shown<ZCheckInButton> bar(Text("自動で取り込む"), 10, 10, 180, 26);
    bar.Show(parent.hwnd(), 47);
    // The check box is a child window owned by the bar, and it exists only after the bar has been
    // shown.
    ZCheckbox* box = bar->GetCheckBox();
    ASSERT_NE(box->GetHWND(), nullptr);
    EXPECT_EQ(GetParent(box->GetHWND()), bar.hwnd());
    EXPECT_EQ(GetDlgCtrlID(box->GetHWND()), 48) << "the box's id follows the bar's";
    RECT r;
    GetWindowRect(box->GetHWND(), &r);
    // GetWindowRect gives screen coordinates. Passing the rectangle as two points converts both
    // corners into the bar's client area.
    MapWindowPoints(nullptr, bar.hwnd(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 6);

    // The click is at 120, well right of the box that starts at 10, so it is the bar that takes
    // the click and changes the box.
    input::Click(bar.hwnd(), 120, 12);
    EXPECT_EQ(bar->GetValue(), 1);
    EXPECT_EQ(bar->isSelect(), 1);
    EXPECT_EQ(parent.count(WM_COMMAND, 47, Of(bar.hwnd())), 1);

    // The bar is 180 by 26, so a release at (300, 80) is outside it in both directions, and the
    // press alone decides that the value flips.
    input::Drag(bar.hwnd(), {120, 12}, {300, 80}, 2);
    EXPECT_EQ(bar->GetValue(), 0) << "a release outside still counts";
    EXPECT_EQ(bar->isSelect(), 0);
    EXPECT_EQ(parent.received(WM_COMMAND).size(), 2u);

    bar->InvertValue();
    EXPECT_EQ(bar->GetValue(), 1);
    EXPECT_TRUE(SaveGallery("ZCheckInButton", bar.hwnd()));
}

TEST_F(IconSwitchTest, ChoosingDeletePaintsTheSelectorInItsColoursAndTellsTheParent)
{
    Shown<ZTourokuRadioButton> selector(Text(""), 10, 10, 190, 30);
    selector.Show(parent.hwnd(), 49);
    EXPECT_EQ(selector->GetSelectBt(), ZTOUROKU_ADD);
    EXPECT_EQ(selector->GetAddButton()->GetValue(), 1) << "登録 starts checked";
    EXPECT_EQ(selector->GetControlList()->GetCount(), 3);
    EXPECT_EQ(WindowText(selector->GetDelButton()->GetHWND()), "削除");

    // Showing the selector may already have sent messages to the parent, so the record is emptied
    // before the click.
    parent.clear();
    HWND del = selector->GetDelButton()->GetHWND();
    // The click goes to the child button's own window. The selector gets the button's notice,
    // updates its choice and colours, and passes the notice on with the button's handle in lParam.
    input::Click(del, 8, 10);
    EXPECT_EQ(selector->GetSelectBt(), ZTOUROKU_DELETE);
    EXPECT_EQ(parent.count(BM_SETCHECK, BST_CHECKED, Of(del)), 1) << "the button's notice, passed on";
    LOGPEN pen{};
    // Reads the colour out of the GDI pen itself. A COLORREF is stored as blue, green, red, so
    // 0x0000CD is a pure dark red and 0xB9AEFF a light one.
    GetObjectA(selector->GetRectPen(), sizeof pen, &pen);
    EXPECT_EQ(pen.lopnColor, static_cast<COLORREF>(0x0000CD));
    LOGBRUSH brush{};
    GetObjectA(selector->GetRectBrush(), sizeof brush, &brush);
    EXPECT_EQ(brush.lbColor, static_cast<COLORREF>(0xB9AEFF));
    // Asks for a repaint so that the pixels below come from the new pen and brush.
    InvalidateRect(selector.hwnd(), nullptr, FALSE);
    EXPECT_TRUE(AreaColour(selector.hwnd(), RECT{175, 8, 185, 22}, 0xB9AEFF)) << "the panel";
    EXPECT_EQ(ClientPixel(selector.hwnd(), 95, 0), static_cast<COLORREF>(0x0000CD)) << "its outline";

    // Leaving the delete mode works the same way, through the child button and not through a call
    // on the selector.
    input::Click(selector->GetUpdButton()->GetHWND(), 8, 10);
    EXPECT_EQ(selector->GetSelectBt(), ZTOUROKU_MODIFY);
    EXPECT_TRUE(SaveGallery("ZTourokuRadioButton", selector.hwnd()));
}

TEST_F(IconSwitchTest, Gallery)
{
    HICON pic = HalvesIcon(16, RGB(0, 120, 215), RGB(255, 190, 0));
    Shown<ZIcon> plain(Text(""), 10, 10, 16, 16);
    plain->SetIcon(pic);
    plain.Show(parent.hwnd(), 50);
    Shown<ZOnOffIcon> onIcon(Text("オン"), 40, 6, 24, 24);
    onIcon->SetIcon(pic);
    // Set before the window is shown, so the first paint already has the on look.
    onIcon->SetOn(1);
    onIcon.Show(parent.hwnd(), 51);
    Shown<ZFileSearchButton> file(Text(""), 80, 6, 26, 26);
    file.Show(parent.hwnd(), 52);
    Shown<ZDirUpButton> up(Text(""), 110, 6, 26, 26);
    up.Show(parent.hwnd(), 53);
    Shown<ZFolderViewButton> folder(Text(""), 140, 6, 26, 26);
    folder.Show(parent.hwnd(), 54);
    // The parent is captured instead of the single controls, so all of them appear in one picture.
    EXPECT_TRUE(SaveGallery("ZIconSwitches", parent.hwnd()));
    DestroyIcon(pic);
}
