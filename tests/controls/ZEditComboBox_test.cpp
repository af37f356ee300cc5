// The editable combo box with a real list pop-up: the drop strip, the roll-down heights,
// the scroll bar, a pick from the list, typed texts, and the list's focus loss.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Caption.h"
#include "EditTestSupport.h"
#include "Gallery.h"
#include "Input.h"
#include "Shown.h"
#include "ZComboPopup.h"
#include "ZEditComboBox.h"
#include "ZScrollControl.h"
#include "ZStringList.h"

namespace {

constexpr int kW = 200;
constexpr int kH = 24;

// The host is declared first and so destroyed last, after the windows made inside it. The box sits
// in a recording parent, while the list is shown on the host itself.
struct ComboFixture {
    TestHost host{420, 300};
    RecordingParent parent{host.hwnd()};
    Shown<ZComboPopup> list{Text(""), 0, 0, 0, 0};  // the application's shared list
    Shown<ZEditComboBox> box{Text(""), 10, 10, kW, kH};
    explicit ComboFixture(int items = 6)
    {
        list.Show(host.hwnd(), 1);
        box.Show(parent.hwnd(), 5);
        box->SetPopUp(list.get());
        // Six means the box's own default entries, which the pick test relies on. Any other count
        // empties that list and fills it with "item 1" to "item n".
        if (items != 6) {
            box->GetStringList()->Release();
            box->GetStringList()->initialize();
            for (int i = 1; i <= items; ++i)
                box->GetStringList()->CreateStringElm(("item " + std::to_string(i)).c_str());
        }
    }
    // A press handled at once, without pumping: the roll-down timer stays for the test.
    void Press(int x)
    {
        SendMessageA(box.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, kH / 2));
    }
    // x = 195. The child edit ends at column 189 (kW - 11), so this lies in the strip to its
    // right.
    void PressStrip() { Press(kW - 5); }
    // Sends the timer message directly, so each call is one roll-down step and no real time has to
    // pass.
    int Tick()
    {
        SendMessageA(box.hwnd(), WM_TIMER, ZPOPUP_ROLL_TIMER, 0);
        return ListRect().bottom - ListRect().top;
    }
    // Ticks until the height repeats, then drops the repeat, so the last entry is the final
    // height. The limit of 20 ends the loop even if the height kept changing.
    std::vector<int> RollDown()
    {
        std::vector<int> heights;
        for (int i = 0; i < 20; ++i) {
            heights.push_back(Tick());
            if (heights.size() > 1 && heights.back() == heights[heights.size() - 2]) {
                heights.pop_back();
                break;
            }
        }
        return heights;
    }
    RECT ListRect() const
    {
        RECT rc{};
        GetWindowRect(list.hwnd(), &rc);
        return rc;
    }
    bool ListShown() const { return IsWindowVisible(list.hwnd()) != 0; }
    HWND Bar() const { return list->GetVertScroll()->GetHWND(); }
    HWND child() const { return box->GetEdit()->GetHWND(); }
};

std::vector<HostMessage> Commands(const RecordingParent& parent, WPARAM wParam)
{
    std::vector<HostMessage> out;
    for (const HostMessage& m : parent.received(WM_COMMAND))
        if (m.wParam == wParam) out.push_back(m);
    return out;
}

}  // namespace

TEST(ZEditComboBox, TheDropStripOpensTheListBelowTheBoxAndRollsItDown)
{
    ComboFixture f(10);
    EXPECT_EQ(f.box->isSelect(), 0);
    f.PressStrip();
    EXPECT_EQ(f.box->isSelect(), 1);
    EXPECT_TRUE(f.ListShown());
    EXPECT_EQ(f.list->GetListenerCtrl(), f.box.get());
    // Compares pointers: the list shows the box's own string list, not a copy.
    EXPECT_EQ(f.list->GetStringList(), f.box->GetStringList());

    // Each step adds half of what is left, rounded down, but at least one pixel: at 75, 25 are
    // left, so 12 are added to make 87; at 99 the last one is added.
    EXPECT_EQ(f.RollDown(), (std::vector<int>{50, 75, 87, 93, 96, 98, 99, 100}));
    POINT origin{0, 0};
    ClientToScreen(f.box.hwnd(), &origin);
    RECT rc = f.ListRect();
    EXPECT_EQ(rc.left, origin.x);
    EXPECT_EQ(rc.top, origin.y + kH);
    EXPECT_EQ(rc.right - rc.left, 150);
    ASSERT_TRUE(IsWindowVisible(f.Bar())) << "ten rows do not fit";
    // Three rows take 60 pixels in the next test, so a row is 20 high and 100 pixels show five.
    // Ten rows then have 10 - 5 + 1 = 6 starting places, counted from 1.
    EXPECT_EQ(f.list->GetVertScroll()->GetMaxRimit(), 6);
    EXPECT_TRUE(SaveGallery("ZEditComboBox_open", {f.box.hwnd(), f.list.hwnd()}));

    f.PressStrip();
    EXPECT_EQ(f.box->isSelect(), 0);
    EXPECT_FALSE(f.ListShown());
}

TEST(ZEditComboBox, ShortListsHideTheScrollBarAndWidthZeroIsTheBoxsWidth)
{
    ComboFixture f(3);
    f.box->SetComboPopWidth(0);
    f.PressStrip();
    std::vector<int> heights = f.RollDown();
    EXPECT_EQ(heights.back(), 60);
    EXPECT_FALSE(IsWindowVisible(f.Bar()));
    RECT rc = f.ListRect();
    EXPECT_EQ(rc.right - rc.left, kW);
}

TEST(ZEditComboBox, OnlyTheStripOpensTheList)
{
    ComboFixture f;
    f.Press(1);  // the left margin
    EXPECT_EQ(f.box->isSelect(), 0);
    EXPECT_EQ(GetFocus(), f.child()) << "the margin focuses the edit";
    // Sent straight to the box although the child covers this point, so the box itself has to tell
    // x = 189 from its strip.
    f.Press(kW - 11);  // the child's last column
    EXPECT_EQ(f.box->isSelect(), 0);
    f.box->isEnable(0);
    f.PressStrip();
    EXPECT_EQ(f.box->isSelect(), 0) << "a disabled box ignores presses";
}

TEST(ZEditComboBox, APickSetsTheCaptionAndIsReported)
{
    ComboFixture f;
    f.PressStrip();
    f.RollDown();
    // Drops what opening the list caused, so that only the pick is counted.
    f.parent.clear();
    // Two steps down from row 0 reach row 2, the third entry.
    input::Key(f.list.hwnd(), VK_DOWN);
    input::Key(f.list.hwnd(), VK_DOWN);
    input::Key(f.list.hwnd(), VK_RETURN);
    EXPECT_EQ(CaptionOf(*f.box), "デフォルト3");
    EXPECT_EQ(TextOf(f.child()), "デフォルト3");
    auto picks = Commands(f.parent, MAKEWPARAM(5, ZEDITCOMBO_CHOSEN));
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].lParam, reinterpret_cast<LPARAM>(f.box.hwnd()));
    EXPECT_FALSE(f.ListShown());

    // The list's focus loss closes the box.
    SendMessageA(f.list.hwnd(), WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(f.box->isSelect(), 0);
}

TEST(ZEditComboBox, OpensAgainAfterAPickWhileStillTheListsListener)
{
    ComboFixture f;
    f.PressStrip();
    f.RollDown();
    // lParam carries the list's window handle here, not a point: the box is told of a pick
    // directly, without keys.
    SendMessageA(f.box.hwnd(), WM_LBUTTONUP, 0, reinterpret_cast<LPARAM>(f.list.hwnd()));
    SendMessageA(f.list.hwnd(), WM_KILLFOCUS, 0, 0);  // the hidden list lost the focus
    // Both conditions are the starting point of this test: the box is closed, yet still the list's
    // listener. Without them the reopening below would prove nothing.
    ASSERT_EQ(f.box->isSelect(), 0);
    ASSERT_EQ(f.list->GetListenerCtrl(), f.box.get());
    f.PressStrip();
    // Telling the list's last listener (this box) of its loss used to close it again.
    EXPECT_EQ(f.box->isSelect(), 1);
    EXPECT_TRUE(f.ListShown());
}

TEST(ZEditComboBox, ATypedTextIsTakenWholeWithoutANotice)
{
    ComboFixture f;
    ASSERT_TRUE(Focus(f.child()));
    input::Char(f.child(), "abc");
    f.parent.clear();
    // Moving the focus away is what makes the box take the text as its caption.
    Blur(f.host.hwnd());
    EXPECT_EQ(CaptionOf(*f.box), "abc");
    EXPECT_TRUE(Commands(f.parent, ZEDIT_TEXT_CHANGED).empty());

    // Longer than the 260 bytes it was once cut to.
    std::string longText = std::string(150, 'x') + "表示" + std::string(150, 'y');
    ASSERT_TRUE(Focus(f.child()));
    SetWindowTextA(f.child(), longText.c_str());
    Blur(f.host.hwnd());
    // The qualified call reads the caption kept by the base class, so both ways of asking have to
    // give the uncut text.
    EXPECT_EQ(std::string(f.box->ZControl::GetCaption()), longText);
    EXPECT_EQ(CaptionOf(*f.box), longText);
}

TEST(ZEditComboBox, WithoutAListTheStripOnlyTogglesTheOpenFlag)
{
    ComboFixture f;
    f.box->SetPopUp(nullptr);
    f.PressStrip();
    EXPECT_EQ(f.box->isSelect(), 1);
    f.PressStrip();
    EXPECT_EQ(f.box->isSelect(), 0);
}

TEST(ZEditComboBox, RowHeightAndRenewReachTheAttachedList)
{
    ComboFixture f(10);
    f.box->SetComboPopRowHeight(25);
    EXPECT_EQ(f.list->GetRowHeight(), 25);
    f.PressStrip();
    f.RollDown();
    // Moved away from zero by hand, or the reset could not be seen.
    f.list->SetMovingRow(3);
    f.list->SetStartRow(2);
    f.box->RenewPopup();
    EXPECT_EQ(f.list->GetMovingRow(), 0);
    EXPECT_EQ(f.list->GetStartRow(), 0);
    // The slider counts from 1, so position 1 belongs to start row 0.
    EXPECT_EQ(f.list->GetVertScroll()->GetSriderPosition(), 1);
}
