// The up-down button: one notice per click, then one per repeat tick while held with the
// wait shrinking from 150 ms by 10 down to 10 and starting over after the release; the
// pair lays its arrows out and passes their notices on; the arrow's face by state.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "Input.h"
#include "NestedLoops.h"
#include "Pixels.h"
#include "Shown.h"
#include "StateGallery.h"
#include "TestWindows.h"
#include "ZUpDownBt.h"

namespace {
// Shows the up-down pair in a host window and counts the WM_COMMAND notices that reach the host.
// The fixture keeps the handles of both arrows; the tests press and release them with mouse
// messages and either send the timer message by hand, for exact counts, or let the real timer run.
// The last two tests read single pixels of an arrow and save pictures.
char* Text(const char* s) { return const_cast<char*>(s); }

// The whole wParam must equal the id, so a notification code in its high word would not count;
// lParam must be the arrow's handle, not the pair's.
int Notices(const TestHost& host, WPARAM id, HWND from)
{
    int n = 0;
    for (const HostMessage& m : host.received(WM_COMMAND))
        n += m.wParam == id && m.lParam == reinterpret_cast<LPARAM>(from);
    return n;
}

RECT PlaceIn(HWND child, HWND parent)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class UpDownTest : public testing::Test {
protected:
    TestHost host;
    Shown<ZUpDownBt> pair{Text(""), 20, 20, 25, 25};
    HWND up = nullptr, down = nullptr;
    void SetUp() override
    {
        pair.Show(host, 70);
        up = pair->GetSmallButton()->GetHWND();
        down = pair->GetLargeButton()->GetHWND();
        host.clear();
    }
    // Sent, not posted: the arrow has handled the beat when this returns, so its wait can be read
    // at once.
    void Tick(HWND arrow) { SendMessageA(arrow, WM_TIMER, ZUPDOWN_REPEAT_TIMER, 0); }
};
}  // namespace

// Each arrow is 13 high in a pair of 25: 13 + 13 - 1, so both cover row 12.
TEST_F(UpDownTest, TheArrowsStackSharingOneRow)
{
    const RECT u = PlaceIn(up, pair.hwnd()), d = PlaceIn(down, pair.hwnd());
    EXPECT_EQ(u.left, 0);
    EXPECT_EQ(u.top, 0);
    EXPECT_EQ(u.right, 25);
    EXPECT_EQ(u.bottom, 13);
    EXPECT_EQ(d.top, 12);
    EXPECT_EQ(d.bottom, 25);
    EXPECT_EQ(pair->GetSmallButton()->GetPoint(), ZUPDOWN_UP);
    EXPECT_EQ(pair->GetLargeButton()->GetPoint(), ZUPDOWN_DOWN);
}

TEST_F(UpDownTest, AClickSendsExactlyOneNoticeThroughThePair)
{
    input::Click(up, 10, 6);
    EXPECT_EQ(Notices(host, ZUPDOWN_UP, up), 1);
    input::Click(down, 10, 6);
    EXPECT_EQ(Notices(host, ZUPDOWN_DOWN, down), 1);
    EXPECT_EQ(host.received(WM_COMMAND).size(), 2u);
    // Pumps for 200 ms, longer than the first wait of 150 ms, so a timer left running would add a
    // notice.
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(host.received(WM_COMMAND).size(), 2u) << "no repeat after the release";
}

TEST_F(UpDownTest, HoldingRepeatsFasterAndFasterAndStartsOverAfterTheRelease)
{
    ZUpDownBtElement* arrow = pair->GetSmallButton();
    PostMessageA(up, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 6));
    PumpMessages();
    EXPECT_EQ(Notices(host, ZUPDOWN_UP, up), 1) << "one at the press";
    EXPECT_EQ(arrow->GetRepeatInterval(), 150);
    std::vector<int> waits;
    // Nothing is pumped in this loop, so the real timer adds no beats: 1 press + 16 ticks = 17
    // notices. After tick i the wait is 140 - 10 * i, which reaches 10 at i = 13 and stays there.
    for (int i = 0; i < 16; ++i) {
        Tick(up);
        waits.push_back(arrow->GetRepeatInterval());
    }
    EXPECT_EQ(Notices(host, ZUPDOWN_UP, up), 17) << "one per tick while held";
    EXPECT_EQ(waits.front(), 140);
    EXPECT_EQ(waits[1], 130);
    EXPECT_EQ(waits[12], 20);
    EXPECT_EQ(waits[13], 10);
    EXPECT_EQ(waits.back(), 10) << "never below 10 ms";

    PostMessageA(up, WM_LBUTTONUP, 0, At(10, 6));
    PumpMessages();
    Tick(up);
    EXPECT_EQ(Notices(host, ZUPDOWN_UP, up), 17) << "nothing after the release";
    EXPECT_EQ(arrow->GetRepeatInterval(), 150) << "the next hold starts at 150 ms";
    EXPECT_EQ(arrow->isSelect(), 0);
    EXPECT_NE(GetCapture(), up);

    PostMessageA(up, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 6));
    PumpMessages();
    ReleaseCapture();  // another window takes the mouse: the hold ends at the next tick
    // No button-up has come, so the lost capture alone must end the hold: the press takes the
    // count from 17 to 18 and this beat adds none.
    Tick(up);
    EXPECT_EQ(Notices(host, ZUPDOWN_UP, up), 18) << "only the press";
    EXPECT_EQ(arrow->GetRepeatInterval(), 150);
    PostMessageA(up, WM_LBUTTONUP, 0, At(10, 6));
    PumpMessages();
}

TEST_F(UpDownTest, TheRealTimerRepeatsWhileHeld)
{
    PostMessageA(up, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 6));
    // Four notices are the press and three beats, due after about 150 + 140 + 130 = 420 ms.
    EXPECT_TRUE(PumpUntil([&] { return Notices(host, ZUPDOWN_UP, up) >= 4; }, 5000));
    PostMessageA(up, WM_LBUTTONUP, 0, At(10, 6));
    PumpMessages();
}

TEST(ZUpDownBtElement, DrawsItsArrowInTheStatesColours)
{
    TestHost host;
    struct {
        int direction;
        POINT inArrow;
    } arrows[] = {{ZUPDOWN_UP, {12, 8}}, {ZUPDOWN_DOWN, {12, 6}}, {32780, {12, 7}}};
    for (const auto& a : arrows) {
        Shown<ZUpDownBtElement> arrow(Text(""), 10, 10, 25, 13);
        arrow->SetPoint(a.direction);
        arrow.Show(host, 1);
        HWND h = arrow.hwnd();
        // A direction other than the two leaves the face white, so no states are tried for it.
        const bool drawn = a.direction != 32780;
        EXPECT_EQ(ClientPixel(h, a.inArrow.x, a.inArrow.y),
                  drawn ? RGB(0xB2, 0xB2, 0xB2) : RGB(0xFF, 0xFF, 0xFF))
            << a.direction;
        EXPECT_EQ(ClientPixel(h, 3, 3), RGB(0xFF, 0xFF, 0xFF));
        if (!drawn) continue;
        arrow->isMouseOver(1);
        InvalidateRect(h, nullptr, TRUE);
        EXPECT_EQ(ClientPixel(h, a.inArrow.x, a.inArrow.y), RGB(0x8A, 0x8A, 0x8A)) << "over";
        arrow->isSelect(1);
        EXPECT_EQ(ClientPixel(h, a.inArrow.x, a.inArrow.y), RGB(0x6F, 0x6F, 0x6F)) << "held";
    }
}

TEST(ZUpDownBt, Gallery)
{
    EXPECT_TRUE(SaveLooks<ZUpDownBtElement>("ZUpDownBtElement", 25, 13, [](int x, int y) {
        auto* a = new ZUpDownBtElement(Text(""), x, y, 25, 13);
        a->SetPoint(ZUPDOWN_UP);
        return a;
    }, [](ZUpDownBtElement& a, Look look) {
        // Pressed is the held state, which isSelect sets; PutStateLook handles the other looks.
        if (look == Look::Pressed) a.isSelect(1);
        else PutStateLook(a, look);
    }));
    TestHost host(80, 60);
    Shown<ZUpDownBt> pair(Text(""), 20, 15, 25, 25);
    pair.Show(host, 1);
    EXPECT_TRUE(SaveGallery("ZUpDownBt", host.hwnd()));
}
