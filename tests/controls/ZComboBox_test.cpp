// The native combo wrappers as real COMBOBOX windows: their kinds, the labelled list's
// layout, its items before and after it is shown, and the choice a user makes in it
// reaching the listener with the item's whole text.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "NativeParent.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZComboBox.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

// A framework control that records the commands it is sent: the composite's listener.
class RecordingListener : public ZControl {
public:
    RecordingListener() : ZControl(Text(""), 0, 0, 10, 10) {}
    void Show(HWND parent, int id) override
    {
        SetId(id);
        SetHWND(CreateZControlWindow("recordinglistener", "", WS_CHILD, 0, 0, 10, 10, parent, id,
                                     GetModuleHandleA(nullptr), nullptr, 0));
    }
    LRESULT OnCommand(HWND, WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back({WM_COMMAND, wParam, lParam});
        return 0;
    }
    std::vector<HostMessage> commands;
};

RECT PlaceIn(HWND child, HWND parent)
{
    RECT r;
    GetWindowRect(child, &r);
    // A null source window means screen coordinates, which is what GetWindowRect returns. The RECT
    // is mapped as two points, so the size is kept along with the corner.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::string ItemText(HWND combo, int row)
{
    // CB_GETLBTEXT is given no buffer size, so the item must fit in 255 bytes plus the terminator.
    // For a row that does not exist the buffer stays empty.
    char buf[256] = "";
    SendMessageA(combo, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(buf));
    return buf;
}

class NativeComboTest : public testing::Test {
protected:
    // host must be declared before parent, whose constructor takes the host's window; members are
    // built in declaration order and destroyed in reverse.
    TestHost host{420, 300};
    NativeParent parent{host.hwnd(), 420, 300};
};
}  // namespace

TEST_F(NativeComboTest, EachWrapperMakesItsKindOfComboBox)
{
    Shown<ZEditCombo> edit(Text("編集"), 10, 10, 120, 80);
    Shown<ZComboBox> list(Text(""), 140, 10, 120, 80);
    Shown<ZComboSimpleBox> simple(Text("単純"), 270, 10, 120, 80);
    edit.Show(parent.hwnd(), 11);
    list.Show(parent.hwnd(), 12);
    simple.Show(parent.hwnd(), 13);
    // The names do not follow the styles: ZEditCombo is CBS_SIMPLE and ZComboSimpleBox is
    // CBS_DROPDOWN, so the table pairs each window with the style it must have.
    struct Case {
        HWND window;
        DWORD kind;
    } cases[] = {{edit.hwnd(), CBS_SIMPLE}, {list.hwnd(), CBS_DROPDOWNLIST}, {simple.hwnd(), CBS_DROPDOWN}};
    for (const Case& c : cases) {
        ASSERT_NE(c.window, nullptr);
        char cls[32] = "";
        GetClassNameA(c.window, cls, sizeof cls);
        EXPECT_STREQ(cls, "ComboBox");
        // The kind sits in the low two bits of the style: 1 simple, 2 drop-down, 3 drop-down list.
        // Masking with 3 hides the other combo styles.
        EXPECT_EQ(GetWindowLongA(c.window, GWL_STYLE) & 3, static_cast<LONG>(c.kind));
    }
    EXPECT_EQ(GetDlgCtrlID(list.hwnd()), 12);
}

TEST_F(NativeComboTest, TheLabelledListStartsSevenPixelsPerCaptionByte)
{
    Shown<ZComboControl> margin(Text("余白:左"), 10, 10, 50, 21);
    margin.Show(parent.hwnd(), 20);
    HWND list = margin->GetComboBox()->GetHWND();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GetDlgCtrlID(list), 21);
    // The caption is 7 bytes in a two-byte Japanese code page, three characters of 2 and a colon
    // of 1, so the list starts at 7 * 7 = 49.
    EXPECT_EQ(PlaceIn(list, margin.hwnd()).left, 49);
    EXPECT_EQ(PlaceIn(list, margin.hwnd()).top, 0);

    // The position asked for is taken but the size is not: 300 by 300 comes out as 104 by 21, the
    // height being the one given at construction.
    margin->Move(10, 20, 300, 300, 1);
    const RECT r = PlaceIn(margin.hwnd(), parent.hwnd());
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right - r.left, 104);
    EXPECT_EQ(r.bottom - r.top, 21);
}

TEST_F(NativeComboTest, MovingBeforeTheWindowExistsShowsTheError)
{
    ModalRecorder::Clear();
    ZComboControl margin(Text("余白:上"), 0, 0, 50, 21);
    margin.Move(1, 2, 3, 4, 1);
    const auto calls = ModalRecorder::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].caption, "エラー");
    EXPECT_EQ(calls[0].text, "ZControl::Move__hWndがNULLです。");
}

TEST_F(NativeComboTest, ItemsAddedBeforeShowAreListedWithTheFirstSelected)
{
    Shown<ZComboControl> margin(Text("余白:右"), 10, 10, 80, 21);
    margin->AddString("10mm");
    margin->AddString("20mm");
    margin.Show(parent.hwnd(), 30);
    margin->AddString("30mm");
    HWND list = margin->GetComboBox()->GetHWND();
    EXPECT_EQ(SendMessageA(list, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(ItemText(list, 2), "30mm");
    // Row 0 is selected in the list, yet GetSelectStr is empty: it reports a choice that was made,
    // not the current selection.
    EXPECT_STREQ(margin->GetSelectStr(), "") << "nothing chosen yet";
}

TEST_F(NativeComboTest, AUsersChoiceReachesTheListenerWithTheWholeItemText)
{
    // This is 22 characters, or 44 bytes at two bytes each, so a copy cut at 16 bytes would fail
    // the comparison below.
    const std::string longItem = "とても長い余白の名前で十六バイトを超える項目";
    Shown<ZComboControl> margin(Text("余白:下"), 10, 10, 200, 21);
    Shown<RecordingListener> listener;
    listener.Show(parent.hwnd(), 40);
    margin->SetListener(listener.get());
    margin->AddString("5mm");
    margin->AddString(longItem.c_str());
    margin.Show(parent.hwnd(), 41);
    HWND list = margin->GetComboBox()->GetHWND();

    input::Key(list, VK_DOWN);
    ASSERT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(std::string(margin->GetSelectStr()), longItem);
    ASSERT_EQ(listener->commands.size(), 1u);
    // The id is that of the inner list, the composite's 41 plus 1, while lParam carries the
    // composite's window and not the list's.
    EXPECT_EQ(LOWORD(listener->commands[0].wParam), 42);
    EXPECT_EQ(listener->commands[0].lParam, reinterpret_cast<LPARAM>(margin.hwnd()));

    SendMessageA(margin.hwnd(), WM_COMMAND, MAKEWPARAM(41, ZCOMBO_CHOICE_MADE), 0);
    EXPECT_EQ(listener->commands.size(), 2u) << "the framework's own choice code still counts";
    SendMessageA(margin.hwnd(), WM_COMMAND, MAKEWPARAM(42, CBN_SETFOCUS), 0);
    EXPECT_EQ(listener->commands.size(), 2u) << "other notices are no choice";
}

TEST_F(NativeComboTest, Gallery)
{
    Shown<ZComboControl> margin(Text("余白:左"), 10, 10, 90, 21);
    margin->AddString("10mm");
    margin.Show(parent.hwnd(), 1);
    margin->Move(10, 10, 0, 0, 1);
    Shown<ZEditCombo> edit(Text("編集"), 10, 50, 140, 90);
    edit.Show(parent.hwnd(), 3);
    // ZEditCombo is a CBS_SIMPLE box, whose list is permanently open, so the added row is visible
    // in the picture.
    SendMessageA(edit.hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("一行目"));
    EXPECT_TRUE(SaveGallery("ZComboControl", host.hwnd()));
}
