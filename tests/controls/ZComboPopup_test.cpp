// The list pop-ups: the opener's sequence, the roll-down with its scroll bar, the hover
// loop and the choice it reports, keys, the wheel, pen and font items, the key pop-up,
// re-targeting by a second opener, and a quit from inside the hover loop.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Gallery.h"
#include "Input.h"
#include "NestedLoops.h"
#include "Pixels.h"
#include "PopupListeners.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZComboPopup.h"
#include "ZScrollControl.h"
#include "ZSharedIcons.h"
#include "ZStringList.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

constexpr int kWidth = 160;
constexpr int kRow = 20;

int HeightOf(HWND h)
{
    RECT r{};
    GetWindowRect(h, &r);
    return r.bottom - r.top;
}

// Names count from 1 while rows count from 0, so row 2 shows "item 3".
void Fill(ZStringList& list, int n)
{
    for (int i = 1; i <= n; ++i)
        list.CreateStringElm(("item " + std::to_string(i)).c_str());
}

// Opens a list pop-up the way the framework's openers do and rolls it down tick by tick.
template <class Popup>
std::vector<int> OpenFor(Shown<Popup>& pop, const TestHost& host, ZStringList& list,
                         ZControl* listener, POINT anchor = POINT{60, 80}, int allowed = 100)
{
    // The window is made on the first opening and reused after that, as when one list is shared by
    // several openers.
    if (!pop.hwnd()) pop.Show(host, 1);
    // Sent before SetListener so that it reaches the listener being replaced; later it would go to
    // the new one.
    SendMessageA(pop.hwnd(), WM_KILLFOCUS, 0, 0);  // the previous listener's focus loss
    pop->SetListener(listener);
    pop->SetComboPopHeight(allowed);
    pop->SetRowHeight(kRow);
    pop->SetStringList(&list);
    pop->SetStartRow(0);
    pop->SetMovingRow(0);
    pop->SetComboPopWidth(kWidth);
    // The height is the rows' own up to the allowed limit: 10 rows want 200 and get 100, 3 rows
    // get 60, an empty list gets 0.
    pop->SetMaxHeight(std::min(list.GetElmCount() * kRow, allowed));
    pop->SetUeSlideBl(0);
    pop->SetComboPoint(anchor);
    std::vector<int> heights;
    for (int i = 0; i < 20; ++i) {
        SendMessageA(pop.hwnd(), WM_TIMER, ZPOPUP_ROLL_TIMER, 0);
        heights.push_back(HeightOf(pop.hwnd()));
        // The loop ends once the full height is reached, though not on the first tick. An empty
        // list does end there, through the next condition, which gives the single height 0.
        if (heights.back() == pop->GetMaxHeight() && i > 0) break;
        if (pop->GetMaxHeight() == 0) break;
    }
    PumpMessages();
    return heights;
}

class ZComboPopupTest : public testing::Test {
protected:
    TestHost host{400, 400};
    Shown<ZComboPopup> pop{Text(""), 0, 0, 0, 0};
    Shown<ListenerControl> control;
    ZStringList list;
    void SetUp() override { control.Show(host, 11); }
    HWND Open(int items)
    {
        Fill(list, items);
        OpenFor(pop, host, list, control.get());
        return pop.hwnd();
    }
};
}  // namespace

TEST_F(ZComboPopupTest, TenRowsRollDownToTheAllowedHeightWithAScrollBar)
{
    Fill(list, 10);
    std::vector<int> heights = OpenFor(pop, host, list, control.get());
    // Each tick adds half of what is left, rounded down, and at least 1: 100 left gives 50, then
    // 25, then 12, and the last pixel gives 1.
    EXPECT_EQ(heights, (std::vector<int>{50, 75, 87, 93, 96, 98, 99, 100}));
    ZVerticalScroll* bar = pop->GetVertScroll();
    EXPECT_TRUE(pop->ScrollBarShown());
    EXPECT_EQ(bar->GetMaxRimit(), 6) << "5 hidden rows + 1";
    EXPECT_EQ(bar->GetLeft(), kWidth - 17);
    EXPECT_EQ(bar->GetHeight(), 100);
}

TEST_F(ZComboPopupTest, FiveRowsFitAndAnEmptyListRollsToNothingAtOnce)
{
    Fill(list, 5);
    OpenFor(pop, host, list, control.get());
    EXPECT_EQ(HeightOf(pop.hwnd()), 100);
    EXPECT_FALSE(pop->ScrollBarShown());
    // The same pop-up is opened again, so its bar and height must follow the new list and not keep
    // the old state.
    ZStringList empty;
    std::vector<int> heights = OpenFor(pop, host, empty, control.get());
    EXPECT_EQ(heights, (std::vector<int>{0}));
    EXPECT_FALSE(pop->ScrollBarShown());
}

TEST_F(ZComboPopupTest, AClickOnAHoveredRowReportsItToTheOpener)
{
    HWND h = Open(5);
    // y = 45 falls in row 45 / 20 = 2. The checks run inside the hover loop, because the capture
    // is held while it tracks the mouse and is gone afterwards.
    input::HoverWhile(h, 30, 45, [&] {
        EXPECT_EQ(pop->GetMovingRow(), 2);
        EXPECT_EQ(GetCapture(), h);
        PostMessageA(h, WM_LBUTTONUP, 0, At(30, 45));
    });
    std::vector<Heard> choices = Of(control->heard, WM_LBUTTONUP);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].wParam, 0u) << "posted by the hover loop";
    EXPECT_EQ(choices[0].lParam, reinterpret_cast<LPARAM>(h));
    EXPECT_STREQ(pop->GetSelectStr(), "item 3");
    EXPECT_NE(GetCapture(), h);
}

TEST_F(ZComboPopupTest, TheScrollBarStripEndsTheHoverEvenWhenNoBarShows)
{
    HWND h = Open(3);
    ASSERT_FALSE(pop->ScrollBarShown());
    // Starts true and is overwritten by the callback, so the first check fails if the callback
    // never runs. x = 152 is inside the 17-pixel strip that begins at 143; x = 142 is the last
    // column before it.
    bool tracking = true;
    input::HoverWhile(h, kWidth - 8, 10, [&] { tracking = GetCapture() == h; });
    EXPECT_FALSE(tracking);
    input::HoverWhile(h, kWidth - 18, 10, [&] { tracking = GetCapture() == h; });
    EXPECT_TRUE(tracking);
}

TEST_F(ZComboPopupTest, ArrowKeysMoveTheRowAndScrollAtTheEnds)
{
    HWND h = Open(10);
    for (int i = 0; i < 4; ++i)
        input::Key(h, VK_DOWN);
    EXPECT_EQ(pop->GetMovingRow(), 4);
    EXPECT_EQ(pop->GetLastRow(), 4);
    input::Key(h, VK_DOWN);  // on the last visible row: the list scrolls
    // GetMovingRow is counted from the top of the visible part, so the chosen item is start row
    // plus moving row: 1 + 4 = 5, the sixth.
    EXPECT_EQ(pop->GetMovingRow(), 4);
    EXPECT_EQ(pop->GetStartRow(), 1);
    EXPECT_STREQ(pop->GetSelectStr(), "item 6");
    for (int i = 0; i < 4; ++i)
        input::Key(h, VK_UP);
    input::Key(h, VK_UP);  // on the first: scrolls back
    EXPECT_EQ(pop->GetMovingRow(), 0);
    EXPECT_EQ(pop->GetStartRow(), 0);
    EXPECT_STREQ(pop->GetSelectStr(), "item 1");
}

TEST_F(ZComboPopupTest, WithoutAScrollBarTheLastRowStays)
{
    HWND h = Open(3);
    for (int i = 0; i < 5; ++i)
        input::Key(h, VK_DOWN);
    EXPECT_EQ(pop->GetMovingRow(), 2);
    EXPECT_EQ(pop->GetStartRow(), 0);
    input::Wheel(h, 20, 20, -WHEEL_DELTA);
    EXPECT_EQ(pop->GetStartRow(), 0) << "the wheel needs the bar";
}

TEST_F(ZComboPopupTest, TheWheelScrollsOneRowPerNotch)
{
    HWND h = Open(10);
    input::Wheel(h, 20, 20, -WHEEL_DELTA);
    input::Wheel(h, 20, 20, -WHEEL_DELTA);
    EXPECT_EQ(pop->GetStartRow(), 2);
    // The bar's position counts from 1, so start row 2 is position 3.
    EXPECT_EQ(pop->GetVertScroll()->GetSriderPosition(), 3);
    input::Wheel(h, 20, 20, WHEEL_DELTA);
    EXPECT_EQ(pop->GetStartRow(), 1);
    EXPECT_STREQ(pop->GetSelectStr(), "item 2");
}

TEST_F(ZComboPopupTest, EnterChoosesAndPassesDownToTheOwner)
{
    HWND h = Open(5);
    input::Key(h, VK_DOWN);
    // Cleared after the arrow key, so that the one key message counted below comes from Enter.
    host.clear();
    input::Key(h, VK_RETURN);
    ASSERT_FALSE(Of(control->heard, WM_LBUTTONUP).empty());
    EXPECT_EQ(Of(control->heard, WM_LBUTTONUP).back().wParam, 13u);
    EXPECT_STREQ(pop->GetSelectStr(), "item 2");
    std::vector<HostMessage> keys = host.received(WM_KEYDOWN);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>(VK_DOWN));
    // lParam is the pop-up object's address here; the host of a listener element gets the window
    // handle instead, as the next test checks.
    EXPECT_EQ(keys[0].lParam, reinterpret_cast<LPARAM>(pop.get()));
}

TEST_F(ZComboPopupTest, AnElementHearsEnterAndItsHostGetsTheArrowKeys)
{
    HWND h = Open(5);
    ListenerElement element(control.hwnd());
    pop->SetListener(&element);
    input::Key(h, VK_RETURN);
    input::Key(h, VK_LEFT);
    std::vector<Heard> choices = Of(element.heard, WM_LBUTTONUP);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].wParam, 13u);
    EXPECT_EQ(choices[0].host, control.hwnd());
    std::vector<Heard> keys = Of(control->heard, WM_KEYDOWN);
    ASSERT_EQ(keys.size(), 2u);
    // Enter is passed on as VK_RIGHT, so that comes first; VK_LEFT goes through as itself.
    EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>(VK_RIGHT));
    EXPECT_EQ(keys[1].wParam, static_cast<WPARAM>(VK_LEFT));
    EXPECT_EQ(keys[0].lParam, reinterpret_cast<LPARAM>(h));
}

TEST_F(ZComboPopupTest, ASecondOpenerTakesTheSharedListOver)
{
    Open(5);
    Shown<ListenerControl> second;
    second.Show(host, 12);
    ZStringList other;
    other.CreateStringElm("other 1");
    other.CreateStringElm("other 2");
    OpenFor(pop, host, other, second.get());
    input::Key(pop.hwnd(), VK_DOWN);
    input::Key(pop.hwnd(), VK_RETURN);
    // The last thing the first opener hears is the focus loss that OpenFor sends before changing
    // the listener; the choice made after that goes to the second.
    EXPECT_EQ(control->heard.back().msg, static_cast<UINT>(WM_KILLFOCUS)) << "told first";
    ASSERT_EQ(Of(second->heard, WM_LBUTTONUP).size(), 1u);
    EXPECT_STREQ(pop->GetSelectStr(), "other 2");
    for (const Heard& m : control->heard)
        EXPECT_NE(m.msg, static_cast<UINT>(WM_LBUTTONUP));
}

TEST_F(ZComboPopupTest, PenAndFontChoicesAreKeptAndEveryKindOfRowIsDrawn)
{
    list.CreateIconStringElm("アイコン", GetFolderIcon());
    ZStringPenElement* pen = list.CreatePenStringElm("太線", PS_SOLID, 3, RGB(255, 0, 0));
    ZStringFontElement* font = list.CreateFontStringElm("ＭＳ ゴシック");
    list.CreateColorStringElm("青", RGB(0, 0, 255));
    list.CreateStringElm("普通");
    OpenFor(pop, host, list, control.get());
    HWND h = pop.hwnd();
    // The pen item is row 1, from y = 20 to 39, so y = 30 runs through the middle of its 3-pixel
    // line.
    EXPECT_TRUE(AreaColour(h, RECT{80, 30, 140, 31}, RGB(255, 0, 0))) << "the pen's sample line";
    input::Key(h, VK_DOWN);
    // The release is at (0, 0), in row 0, yet the pen of row 1 is chosen: the highlighted row
    // decides, not the point.
    SendMessageA(h, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(pop->GetSelPenElm(), pen);
    input::Key(h, VK_DOWN);
    SendMessageA(h, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(pop->GetSelFontElm(), font);
    EXPECT_EQ(pop->GetSelPenElm(), pen);
    EXPECT_TRUE(SaveGallery("ZComboPopup", h));
}

TEST_F(ZComboPopupTest, AQuitInsideTheHoverLoopReachesTheProgramsLoop)
{
    HWND h = Open(5);
    bool heldCapture = false;
    // The move starts the hover loop, and the callback then runs inside it. A nested loop that
    // takes WM_QUIT off the queue has to post it again, or the program's loop would never see it.
    PostMessageA(h, WM_MOUSEMOVE, 0, At(30, 30));
    RunSoon([&] {
        heldCapture = GetCapture() == h;
        PostQuitMessage(9);
    });
    ProgramLoopEnd end = RunProgramLoop([&] { PostMessageA(h, WM_MOUSEMOVE, 0, At(-40, -40)); });
    EXPECT_TRUE(heldCapture);
    EXPECT_FALSE(end.timedOut);
    EXPECT_EQ(end.exitCode, 9);
    EXPECT_NE(GetCapture(), h);
}

namespace {
// The exchange list with its keys, open for a listener; the first row highlighted.
class KeyPopup : public testing::Test {
protected:
    void SetUp() override
    {
        control.Show(host, 11);
        // The second argument is the key that GetSelectStr returns in place of the text shown.
        list.CreateStringElm("東京証券取引所", "T");
        list.CreateStringElm("名古屋証券取引所", "N");
        OpenFor(pop, host, list, control.get());
    }
    TestHost host;
    Shown<ListenerControl> control;
    Shown<ZComboKeyPopup> pop{Text(""), 0, 0, 0, 0};
    ZStringKeyList list;
};
}  // namespace

TEST_F(KeyPopup, TheChoiceIsTheRowsKey)
{
    input::Key(pop.hwnd(), VK_DOWN);
    input::Key(pop.hwnd(), VK_RETURN);
    EXPECT_STREQ(pop->GetSelectStr(), "N");
    EXPECT_EQ(Of(control->heard, WM_LBUTTONUP).back().wParam, 13u);
    EXPECT_TRUE(SaveGallery("ZComboKeyPopup", pop.hwnd()));
}

// The rows, the highlighted one included, are drawn inside the frame, which stays whole.
TEST_F(KeyPopup, TheRowsStayInsideTheFrame)
{
    const Pixels shot = CaptureWindow(pop.hwnd());
    // With no more than 2 pixels a side there would be no inside to tell from the frame, and an
    // empty capture would pass the loops below.
    ASSERT_GT(shot.width, 2);
    ASSERT_GT(shot.height, 2);
    const COLORREF frame = pop->GetPenC()->GetDefCr();
    int off = 0;
    // Each comparison adds 1 for a wrong pixel. The corners are counted in both loops, which does
    // no harm when 0 is expected.
    for (int x = 0; x < shot.width; ++x) off += (shot.At(x, 0) != frame) + (shot.At(x, shot.height - 1) != frame);
    for (int y = 0; y < shot.height; ++y) off += (shot.At(0, y) != frame) + (shot.At(shot.width - 1, y) != frame);
    EXPECT_EQ(off, 0) << "frame pixels painted over by the rows";
}
