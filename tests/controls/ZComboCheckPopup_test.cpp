// The check-list pop-up: a click ticks the row and writes the joined ticks into the
// listener's caption (control or element) while the pop-up stays open; the context
// menu's commands copy a tick down or up; 359 goes to the command control; the joined
// text stays under its limit.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Gallery.h"
#include "Input.h"
#include "NestedLoops.h"
#include "PopupListeners.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZComboPopup.h"
#include "ZStringList.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

class CommandSink : public ListenerControl {
public:
    LRESULT OnCommand(HWND, WPARAM w, LPARAM l) override
    {
        heard.push_back({WM_COMMAND, w, l, nullptr});
        // The test below gets 77 back from SendMessage, so the sink's answer travels through the
        // pop-up to the sender.
        return 77;
    }
};

class ZComboCheckPopupTest : public testing::Test {
protected:
    TestHost host{400, 400};
    Shown<ZComboCheckPopup> pop{Text(""), 0, 0, 0, 0};
    Shown<ListenerControl> control;
    ZStringCheckList list;
    HWND Open(const std::vector<std::string>& texts, ZPanelControlElement* element = nullptr)
    {
        control.Show(host, 11);
        for (const std::string& t : texts)
            list.CreateCheckElm(t.c_str(), 0);
        pop.Show(host, 1);
        if (element) pop->SetListener(element);
        else pop->SetListener(control.get());
        pop->SetStringList(&list);
        pop->SetRowHeight(20);
        pop->SetComboPopWidth(200);
        pop->SetMaxHeight(static_cast<int>(texts.size()) * 20);
        pop->SetComboPoint(POINT{60, 80});
        // The roll-down timer is driven by hand, without waiting for real time. Twelve ticks are
        // enough for the tallest list here, 100 pixels, a height that takes 8 in the list pop-up's
        // own test.
        for (int i = 0; i < 12; ++i)
            SendMessageA(pop.hwnd(), WM_TIMER, ZPOPUP_ROLL_TIMER, 0);
        return pop.hwnd();
    }
    // Highlights row `row` and clicks it.
    void Tick(HWND h, int row)
    {
        // The y is the middle of the row, 50 for row 2. The release is posted, not sent, so that
        // the hover loop takes it from the queue as it would a real one.
        input::HoverWhile(h, 40, row * 20 + 10,
                          [&] { PostMessageA(h, WM_LBUTTONUP, 0, At(40, row * 20 + 10)); });
    }
    std::string Caption() { return control->GetCaption(); }
};
}  // namespace

TEST_F(ZComboCheckPopupTest, AClickTicksTheRowAndWritesTheListenersCaption)
{
    HWND h = Open({"東京", "大阪", "名古屋"});
    Tick(h, 0);
    Tick(h, 2);
    EXPECT_EQ(Caption(), "東京,名古屋");
    // GetIndexStringElm counts from 1, so 3 is the element of row 2.
    EXPECT_EQ(static_cast<ZStringCheckElement*>(list.GetIndexStringElm(3))->GetChecked(), 1);
    Tick(h, 0);
    EXPECT_EQ(Caption(), "名古屋") << "a second click unticks";
    EXPECT_TRUE(IsWindowVisible(h)) << "stays open";
    for (const Heard& m : control->heard)
        EXPECT_NE(m.msg, static_cast<UINT>(WM_LBUTTONUP));
    // Each row's square is the check-box painter's: the tick's stem at (6, 9) of the box,
    // which stands 2 pixels in from the row's corner.
    EXPECT_EQ(ClientPixel(h, 2 + 6, 40 + 2 + 9), RGB(0xB2, 0xB2, 0xB2)) << "third row ticked";
    // Row 0 was ticked and then unticked, so white at the same spot of its box shows that the stem
    // is gone again.
    EXPECT_EQ(ClientPixel(h, 2 + 6, 2 + 9), RGB(0xFF, 0xFF, 0xFF)) << "first row unticked";
    EXPECT_TRUE(SaveGallery("ZComboCheckPopup", h));
}

TEST_F(ZComboCheckPopupTest, AnElementListenerGetsTheCaptionAndIsRedrawn)
{
    ListenerElement element(nullptr);
    HWND h = Open({"a", "b"}, &element);
    // The control's window exists once Open has shown it, which is why the element gets its handle
    // here and not in its constructor.
    element.SetHWND(control.hwnd());
    Tick(h, 1);
    EXPECT_STREQ(element.PeekCaption(), "b");
    EXPECT_EQ(element.draws, 1);
}

TEST_F(ZComboCheckPopupTest, MenuCommandsCopyTheHighlightedTickDownOrUp)
{
    HWND h = Open({"1", "2", "3", "4", "5"});
    Tick(h, 2);  // "3" ticked and highlighted
    SendMessageA(h, WM_COMMAND, ZCOMBOCHECK_SAME_BELOW, 0);
    EXPECT_EQ(Caption(), "3,4,5");
    SendMessageA(h, WM_COMMAND, ZCOMBOCHECK_SAME_ABOVE, 0);
    EXPECT_EQ(Caption(), "1,2,3,4,5");
    // With "3" unticked, copying upwards clears "1" and "2" as well and leaves "4,5": a missing
    // tick is copied just like a set one.
    Tick(h, 2);  // unticks "3"
    SendMessageA(h, WM_COMMAND, ZCOMBOCHECK_SAME_ABOVE, 0);
    EXPECT_EQ(Caption(), "4,5");
    pop->InitStringList();
    // The buffer starts as "x" so that a call that writes nothing fails the check.
    char joined[260] = "x";
    pop->GetSelectStr(joined);
    EXPECT_STREQ(joined, "") << "every tick cleared";
}

TEST_F(ZComboCheckPopupTest, ProductNumberCopyGoesToTheCommandControl)
{
    HWND h = Open({"1", "2"});
    EXPECT_EQ(SendMessageA(h, WM_COMMAND, ZCOMBOCHECK_SAME_BY_NUMBER, 5), 0) << "nobody to ask";
    Shown<CommandSink> sink;
    sink.Show(host, 13);
    pop->SetCommandCtrl(sink.get());
    EXPECT_EQ(SendMessageA(h, WM_COMMAND, ZCOMBOCHECK_SAME_BY_NUMBER, 5), 77);
    ASSERT_EQ(sink->heard.size(), 1u);
    EXPECT_EQ(sink->heard[0].wParam, static_cast<WPARAM>(ZCOMBOCHECK_SAME_BY_NUMBER));
    EXPECT_EQ(pop->GetRMenu(), 358);
    // GetModuleHandleA finds a module already loaded in the process. The menu is looked up in the
    // library, not in the test program, because each module has its own resources.
    EXPECT_NE(LoadMenuA(GetModuleHandleA("ZFC.dll"), MAKEINTRESOURCEA(358)), nullptr)
        << "the context menu is a resource of the library";
}

TEST_F(ZComboCheckPopupTest, TheJoinedTicksStayUnder128Bytes)
{
    std::string long100(100, 'a'), long30(30, 'b');
    HWND h = Open({long100, long30, "c"});
    Tick(h, 0);
    Tick(h, 1);
    Tick(h, 2);
    // 100 + 1 + 30 = 131 bytes would pass the limit, so the second text is left out whole; ",c"
    // then still fits, at 102 bytes.
    EXPECT_EQ(Caption(), long100 + ",c");
}
