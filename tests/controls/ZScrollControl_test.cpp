// The window scroll bar: thumb placement, arrows with auto-repeat, track clicks, thumb
// drags, what the parent hears, and the pieces' layout without buttons.
#include <gtest/gtest.h>
#include <windows.h>

#include "Gallery.h"
#include "Input.h"
#include "NestedLoops.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZScrollControl.h"

namespace {
// Drives real scroll bars in a host window and compares three things: where the thumb stands,
// which position the bar holds and which WM_COMMAND notices the host recorded. The fixture shows
// the bar and clears the record; clicks, posted messages or direct commands follow, and Positions
// lists what the parent heard. Posted input takes effect only when the test pumps messages. Most
// numbers rest on one geometry: 334 px less two 17 px buttons is a track of 300, and a 50 px thumb
// leaves 250 px of travel.
char* Text(const char* s) { return const_cast<char*>(s); }

// The left mouse button as this thread's key state shows it, for the auto-repeat.
void LeftButtonHeld(bool held)
{
    // SetKeyboardState replaces the whole table, so it is read first and only the left button
    // changes. 0x80 is the high bit, which marks a key as down. Posting WM_LBUTTONDOWN does not
    // set it, so a test that holds an arrow needs both.
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_LBUTTON] = held ? 0x80 : 0;
    SetKeyboardState(keys);
}

class ZScrollControlTest : public testing::Test {
protected:
    // Declared before the bar, so the bar is destroyed first, while its parent still exists.
    TestHost host{400, 400};
    // 334 high: a track of 300 between the two 17 px buttons.
    Shown<ZVerticalScroll> bar{Text("verticalscroll"), 10, 10, 17, 334};
    // The maximum goes in first because it bounds the position. The record is cleared last, so
    // Positions holds only what the test itself causes.
    HWND Show(int maximum, int position)
    {
        bar->SetMaxRimit(maximum);
        bar->SetSriderPosition(position);
        bar.Show(host, 5);
        host.clear();
        return bar.hwnd();
    }
    std::vector<LPARAM> Positions() const
    {
        std::vector<LPARAM> out;
        for (const HostMessage& m : host.received(WM_COMMAND)) {
            // Every notice must carry the id 5 given in Show; the position travels in lParam.
            EXPECT_EQ(m.wParam, MAKEWPARAM(5, 0));
            out.push_back(m.lParam);
        }
        return out;
    }
    ZScrollSrider* Thumb() const { return bar->GetSrider(); }
};
}  // namespace

TEST_F(ZScrollControlTest, TheThumbStandsForThePosition)
{
    // Position 500 of 1000 is half of the 250 px of travel: 17 + 125 = 142.
    Show(1000, 500);
    EXPECT_EQ(Thumb()->GetTop(), 142);
    EXPECT_EQ(Thumb()->GetHeight(), 50);
    EXPECT_EQ(Thumb()->GetLeft(), 1);
    EXPECT_EQ(Thumb()->GetWidth(), 15);
    RECT placed;
    GetWindowRect(Thumb()->GetHWND(), &placed);
    MapWindowPoints(nullptr, bar.hwnd(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.top, 142) << "the window moved, not only the numbers";
    bar->SetSriderPosition(1000);
    bar->SriderPositionUpdate();
    // At the maximum the thumb ends at 17 + 250 + 50 = 317, which is 334 - 17.
    EXPECT_EQ(Thumb()->GetTop() + Thumb()->GetHeight(), bar->GetLargeBt()->GetTop());
    bar->SetMaxRimit(1);
    bar->SriderPositionUpdate();
    EXPECT_EQ(Thumb()->GetTop(), 17);
    EXPECT_EQ(Thumb()->GetHeight(), 300) << "maximum 1 fills the track";
    EXPECT_TRUE(Positions().empty()) << "setters send nothing";
}

TEST_F(ZScrollControlTest, ArrowsStepTheBarAndTheParentHearsEachStep)
{
    HWND h = Show(10, 1);
    HWND down = bar->GetLargeBt()->GetHWND();
    HWND up = bar->GetSmallBt()->GetHWND();
    input::Click(down, 8, 8);
    input::Click(down, 8, 8);
    input::Click(up, 8, 8);
    input::Click(up, 8, 8);
    input::Click(up, 8, 8);  // at the minimum: ignored
    EXPECT_EQ(Positions(), (std::vector<LPARAM>{2, 3, 2, 1}));
    host.clear();
    bar->SetSriderPosition(9);
    // lParam is the step: 9 - 7 = 2, then 2 + 50 is cut to the maximum 10.
    SendMessageA(h, WM_COMMAND, ZSCROLL_UP, 7);
    SendMessageA(h, WM_COMMAND, ZSCROLL_DOWN, 50);
    SendMessageA(h, WM_COMMAND, ZSCROLL_DOWN, 0);  // at the maximum: ignored
    EXPECT_EQ(Positions(), (std::vector<LPARAM>{2, 10}));
    EXPECT_EQ(bar->GetLargeBt()->isSelect(), 0) << "released";
}

TEST_F(ZScrollControlTest, AHeldArrowRepeatsUntilReleased)
{
    Show(1000, 1);
    HWND down = bar->GetLargeBt()->GetHWND();
    LeftButtonHeld(true);
    PostMessageA(down, WM_LBUTTONDOWN, MK_LBUTTON, At(8, 8));
    // The press and three ticks take about 420 ms, so the limit leaves room for a slow machine.
    bool repeated = PumpUntil([&] { return Positions().size() >= 4; }, 3000);
    LeftButtonHeld(false);
    EXPECT_TRUE(repeated) << "once at the press, then at 150, 140, 130 ms";
    size_t atRelease = Positions().size();
    // The condition is never true, so the full 400 ms pass and a repeat that failed to stop would
    // show itself.
    PumpUntil([] { return false; }, 400);
    EXPECT_LE(Positions().size(), atRelease + 1) << "the first tick that finds it up stops";
    PostMessageA(down, WM_LBUTTONUP, 0, At(8, 8));
    PumpMessages();
    std::vector<LPARAM> seen = Positions();
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], static_cast<LPARAM>(i + 2));
}

TEST_F(ZScrollControlTest, AHeldArrowAtTheEndSendsNothing)
{
    Show(10, 10);
    LeftButtonHeld(true);
    // The wait below outlasts the first repeat delay of 150 ms, so both the press and a tick are
    // covered.
    PostMessageA(bar->GetLargeBt()->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, At(8, 8));
    PumpUntil([] { return false; }, 400);
    LeftButtonHeld(false);
    PostMessageA(bar->GetLargeBt()->GetHWND(), WM_LBUTTONUP, 0, At(8, 8));
    PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(Positions().empty());
}

TEST_F(ZScrollControlTest, AVerticalTrackClickPutsTheThumbAtThePointer)
{
    HWND h = Show(1000, 1);
    ASSERT_EQ(Thumb()->GetTop(), 17);
    input::Click(h, 8, 200);  // below the thumb: its bottom goes to the pointer
    // The thumb's bottom at 200 puts its top at 200 - 50 = 150, which is 133 px into the track.
    EXPECT_EQ(Thumb()->GetTop(), 150);
    EXPECT_EQ(Positions(), (std::vector<LPARAM>{532}));  // trunc(1000 x 133 / 250)
    EXPECT_EQ(bar->GetSriderPosition(), 532);
    host.clear();
    input::Click(h, 8, 100);  // above it: its top goes there
    EXPECT_EQ(Thumb()->GetTop(), 100);
    // The top at 100 is 83 px into the track: 1000 x 83 / 250 = 332.
    EXPECT_EQ(Positions(), (std::vector<LPARAM>{332}));
}

TEST(ZScrollControlHorizontal, ATrackClickMovesTheThumbHalfWay)
{
    TestHost host{400, 100};
    Shown<ZHorizonScroll> bar(Text("horizonscroll"), 10, 10, 334, 17);
    bar->SetMaxRimit(1000);
    bar.Show(host, 6);
    host.clear();
    ZScrollSrider* thumb = bar->GetSrider();
    ASSERT_EQ(thumb->GetLeft(), 17);
    ASSERT_EQ(thumb->GetWidth(), 50);
    EXPECT_EQ(thumb->GetTop(), 1);
    EXPECT_EQ(thumb->GetHeight(), 15);
    // The thumb's right edge is at 67, so the pointer is 100 px away. Half of that moves the thumb
    // 50 px, and 1000 x 50 / 250 = 200 is the position reported.
    input::Click(bar.hwnd(), 167, 8);
    EXPECT_EQ(thumb->GetLeft(), 67) << "half of the 100 px to the pointer";
    ASSERT_EQ(host.received(WM_COMMAND).size(), 1u);
    EXPECT_EQ(host.received(WM_COMMAND)[0].lParam, 200);
}

TEST_F(ZScrollControlTest, DraggingTheThumbSnapsItToItsPosition)
{
    Show(1000, 1);
    HWND thumb = Thumb()->GetHWND();
    PostMessageA(thumb, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 10));
    // Coordinates are relative to the thumb, which still stands at 17. The grip at y 10 is
    // subtracted: 127 - 10 - 17 = 100, and 1000 x 100 / 250 = 400.
    PostMessageA(thumb, WM_MOUSEMOVE, MK_LBUTTON, At(5, 110));  // bar y 127: offset 100
    PumpMessages();
    EXPECT_EQ(Positions(), (std::vector<LPARAM>{400}));
    EXPECT_EQ(Thumb()->GetTop(), 117) << "17 + trunc(250 x 0.4)";
    EXPECT_EQ(Thumb()->isSelect(), 1);
    // The thumb now stands at 117, so this is bar y 517, past the track's end at 317.
    PostMessageA(thumb, WM_MOUSEMOVE, MK_LBUTTON, At(5, 400));  // far below: the end
    PostMessageA(thumb, WM_LBUTTONUP, 0, At(5, 400));
    PumpMessages();
    EXPECT_EQ(Positions().back(), 1000);
    EXPECT_EQ(Thumb()->isSelect(), 0);
    EXPECT_NE(GetCapture(), thumb);
}

TEST_F(ZScrollControlTest, WithoutButtonsTheTrackSpansTheBar)
{
    bar->SetViewBt(0);
    HWND h = Show(1, 1);
    EXPECT_EQ(bar->GetSmallBt()->GetHeight(), 0);
    EXPECT_EQ(bar->GetLargeBt()->GetHeight(), 0);
    EXPECT_EQ(Thumb()->GetTop(), 0);
    EXPECT_EQ(Thumb()->GetHeight(), 334);
    bar->SetViewBt(1);
    // The new height gives a lower button at 200 - 17 = 183 and a track of 200 - 34 = 166, which
    // maximum 1 fills.
    bar->Move(10, 10, 17, 200, TRUE);
    PumpMessages();
    EXPECT_EQ(bar->GetLargeBt()->GetTop(), 183) << "the next size lays the buttons out again";
    EXPECT_EQ(Thumb()->GetHeight(), 166);
    (void)h;
}

TEST_F(ZScrollControlTest, SettingTheMaximumKeepsThePositionInsideQuietly)
{
    Show(100, 80);
    bar->SetMaxRimit(50);
    EXPECT_EQ(bar->GetSriderPosition(), 50);
    // A maximum below 1 becomes 1, so the range from 1 to the maximum is never empty.
    bar->SetMaxRimit(0);
    EXPECT_EQ(bar->GetMaxRimit(), 1);
    EXPECT_EQ(bar->GetSriderPosition(), 1);
    bar->SetSriderPosition(-4);
    EXPECT_EQ(bar->GetSriderPosition(), 1);
    bar->SetMaxRimit(20);
    bar->AddSriderCount(30);
    EXPECT_EQ(bar->GetSriderPosition(), 20);
    bar->ReduceSriderCount();
    EXPECT_EQ(bar->GetSriderPosition(), 19);
    EXPECT_TRUE(Positions().empty());
}

TEST_F(ZScrollControlTest, TrackAndThumbShowTheirColours)
{
    HWND h = Show(1000, 500);
    // The area lies between the upper button, which ends at 17, and the thumb at 142.
    EXPECT_TRUE(AreaColour(h, RECT{0, 20, 17, 140}, RGB(0xE0, 0xE0, 0xE0))) << "track";
    EXPECT_TRUE(AreaColour(Thumb()->GetHWND(), RECT{1, 1, 14, 49}, RGB(0xB2, 0xB2, 0xB2)));
    Shown<ZHorizonScroll> across(Text("horizonscroll"), 40, 10, 300, 17);
    across->SetMaxRimit(20);
    across->SetSriderPosition(8);
    across.Show(host, 6);
    EXPECT_TRUE(SaveGallery("ZScrollControl", host.hwnd()));
}

TEST(ZScrollControlLife, DestroyingTheBarGivesBackItsLiveWindowCount)
{
    TestHost host;
    // Counted with the host already there, so only the bar's windows make the difference; the
    // inner scope destroys them before the second count.
    int before = GetHandleCount();
    {
        Shown<ZVerticalScroll> bar(Text("verticalscroll"), 0, 0, 17, 200);
        bar.Show(host, 5);
        EXPECT_EQ(GetHandleCount(), before + 4) << "the bar, two buttons and the thumb";
    }
    EXPECT_EQ(GetHandleCount(), before);
}
