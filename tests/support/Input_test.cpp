// The input helpers deliver what a user's action would: the messages in order, with the
// button and modifier flags, client or screen coordinates, key state and characters, and
// they work with controls that run their own message loops.
#include <gtest/gtest.h>
#include <windows.h>
#include <windowsx.h>

#include <functional>
#include <vector>

#include "Input.h"
#include "TestWindows.h"

namespace {

// One message as the window procedure got it. The key state is read during handling because the
// helpers restore it before they return.
struct Seen {
    UINT msg;
    WPARAM wParam;
    int x, y;  // from lParam (client, or screen for wheel and context menu)
    LPARAM lParam;
    bool shift, ctrl;  // GetKeyState while handling
};

// Keeps painting, activation and other traffic out of the record, so the tests can compare whole
// message lists exactly.
bool IsInput(UINT msg)
{
    switch (msg) {
        case WM_MOUSEMOVE:
        case WM_MOUSEHOVER:
        case WM_MOUSELEAVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_CONTEXTMENU:
        case WM_MOUSEWHEEL:
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR: return true;
        default: return false;
    }
}

// A child window that records the input it gets; `special` may take a message over.
class Recorder {
public:
    Recorder(HWND parent, bool dblclks)
    {
        // CS_DBLCLKS belongs to the class and not to the window, so each kind needs its own class
        // name.
        const char* cls = dblclks ? "ZSuiteInputRecorderDbl" : "ZSuiteInputRecorder";
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.style = dblclks ? CS_DBLCLKS : 0;
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = cls;
        RegisterClassExA(&wc);  // fails harmlessly the second time
        // The window keeps a pointer to this object, which must therefore stay where it is while
        // the window lives.
        hwnd = CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 60, parent, nullptr,
                               GetModuleHandleA(nullptr), this);
        // Whatever creating and showing the window brought is handled and then forgotten, so each
        // test starts with an empty record.
        PumpMessages();
        seen.clear();
    }
    // The members are still alive here, so messages sent during destruction can use them.
    ~Recorder() { DestroyWindow(hwnd); }
    std::vector<UINT> Messages() const
    {
        std::vector<UINT> out;
        for (const Seen& s : seen)
            out.push_back(s.msg);
        return out;
    }

    HWND hwnd = nullptr;
    std::vector<Seen> seen;
    std::function<bool(UINT, WPARAM, LPARAM)> special;  // true: handled

private:
    static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM w, LPARAM l)
    {
        // The pointer comes with WM_NCCREATE. A message handled before that finds none and goes to
        // default handling.
        if (msg == WM_NCCREATE)
            SetWindowLongPtrA(
                h, GWLP_USERDATA,
                reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(l)->lpCreateParams));
        auto* self = reinterpret_cast<Recorder*>(GetWindowLongPtrA(h, GWLP_USERDATA));
        if (self && IsInput(msg)) {
            // Recorded before `special` runs, so a message that starts a nested loop stands ahead
            // of those dispatched inside it. Messages such a loop takes without dispatching are
            // not recorded.
            self->seen.push_back({msg, w, GET_X_LPARAM(l), GET_Y_LPARAM(l), l,
                                  GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0});
            if (self->special && self->special(msg, w, l)) return 0;
        }
        // Input goes on to default handling as well, which the right-click test relies on for its
        // context menu.
        return DefWindowProcA(h, msg, w, l);
    }
};

class InputTest : public testing::Test {
protected:
    // Declared before the recorder, so the parent window exists first and is destroyed last.
    TestHost host;
    Recorder rec{host.hwnd(), true};
};

// A label in the host that reports its clicks (id 7), and the screen point inside it.
bool ClickableLabel(TestHost& host, POINT* at)
{
    // Without SS_NOTIFY a static control reports no clicks to its parent. It spans (10,10) to
    // (110,50) in the host, so (60,30) is its middle.
    HWND label = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 10, 10, 100, 40, host.hwnd(),
                                 reinterpret_cast<HMENU>(7), GetModuleHandleA(nullptr), nullptr);
    PumpMessages();
    *at = POINT{60, 30};
    ClientToScreen(host.hwnd(), at);
    return label != nullptr;
}

}  // namespace

TEST_F(InputTest, MouseGesturesDeliverTheirMessagesWithFlagsAndClientPoints)
{
    struct Expected {
        UINT msg;
        WPARAM wParam;
        int x, y;
    };
    struct Case {
        const char* what;
        std::function<void(HWND)> act;
        std::vector<Expected> expected;
    } cases[] = {
        {"click",
         [](HWND h) { input::Click(h, 10, 20); },
         {{WM_LBUTTONDOWN, MK_LBUTTON, 10, 20}, {WM_LBUTTONUP, 0, 10, 20}}},
        {"shift click",
         [](HWND h) { input::Click(h, 10, 20, input::Shift); },
         {{WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 10, 20}, {WM_LBUTTONUP, MK_SHIFT, 10, 20}}},
        {"click left of the window",
         [](HWND h) { input::Click(h, -3, 5); },
         {{WM_LBUTTONDOWN, MK_LBUTTON, -3, 5}, {WM_LBUTTONUP, 0, -3, 5}}},
        {"double click",
         [](HWND h) { input::DoubleClick(h, 7, 8, input::Ctrl); },
         {{WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, 7, 8},
          {WM_LBUTTONUP, MK_CONTROL, 7, 8},
          {WM_LBUTTONDBLCLK, MK_LBUTTON | MK_CONTROL, 7, 8},
          {WM_LBUTTONUP, MK_CONTROL, 7, 8}}},
        {"drag",
         [](HWND h) {
             // Two steps over (8,4): the first move is at (4,2), the second at (8,4), where the
             // release follows.
             input::Drag(h, POINT{0, 0}, POINT{8, 4}, 2);
         },
         {{WM_LBUTTONDOWN, MK_LBUTTON, 0, 0},
          {WM_MOUSEMOVE, MK_LBUTTON, 4, 2},
          {WM_MOUSEMOVE, MK_LBUTTON, 8, 4},
          {WM_LBUTTONUP, 0, 8, 4}}},
        {"hover",
         [](HWND h) { input::Hover(h, 30, 40); },
         {{WM_MOUSEMOVE, 0, 30, 40}, {WM_MOUSEHOVER, 0, 30, 40}}},
        {"leave", [](HWND h) { input::Leave(h); }, {{WM_MOUSELEAVE, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rec.seen.clear();
        c.act(rec.hwnd);
        // Stops here on a wrong count, since the loop below indexes both lists together.
        ASSERT_EQ(rec.seen.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(rec.seen[i].msg, c.expected[i].msg) << i;
            EXPECT_EQ(rec.seen[i].wParam, c.expected[i].wParam) << i;
            EXPECT_EQ(rec.seen[i].x, c.expected[i].x) << i;
            EXPECT_EQ(rec.seen[i].y, c.expected[i].y) << i;
        }
    }
}

TEST_F(InputTest, DoubleClickIsTwoClicksForAClassWithoutDoubleClicks)
{
    // Same size and parent as the fixture's recorder, but its class lacks CS_DBLCLKS, so the
    // second press must come as a plain WM_LBUTTONDOWN.
    Recorder plain(host.hwnd(), false);
    input::DoubleClick(plain.hwnd, 7, 8);
    EXPECT_EQ(plain.Messages(),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

// The helper posts only the press and release; WM_CONTEXTMENU is raised by default handling of the
// release, and it carries screen coordinates where the button messages carry client ones.
TEST_F(InputTest, RightClickRaisesTheContextMenuAtTheScreenPoint)
{
    input::RightClick(rec.hwnd, 12, 13);
    ASSERT_EQ(rec.Messages(), (std::vector<UINT>{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU}));
    EXPECT_EQ(rec.seen[0].wParam, static_cast<WPARAM>(MK_RBUTTON));
    POINT screen{12, 13};
    ClientToScreen(rec.hwnd, &screen);
    EXPECT_EQ(rec.seen[2].x, screen.x);
    EXPECT_EQ(rec.seen[2].y, screen.y);
}

TEST_F(InputTest, WheelCarriesTheDeltaAndTheScreenPoint)
{
    // Two notches toward the user: -240 must survive the trip through the unsigned high word of
    // wParam.
    input::Wheel(rec.hwnd, 5, 6, -2 * WHEEL_DELTA, input::Ctrl);
    ASSERT_EQ(rec.Messages(), std::vector<UINT>{WM_MOUSEWHEEL});
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(rec.seen[0].wParam), -2 * WHEEL_DELTA);
    EXPECT_EQ(GET_KEYSTATE_WPARAM(rec.seen[0].wParam), MK_CONTROL);
    POINT screen{5, 6};
    ClientToScreen(rec.hwnd, &screen);
    EXPECT_EQ(rec.seen[0].x, screen.x);
    EXPECT_EQ(rec.seen[0].y, screen.y);
    EXPECT_TRUE(rec.seen[0].ctrl);
}

TEST_F(InputTest, LeaveFromACapturingWindowFirstMovesOutside)
{
    // With the capture held, Leave posts a move to x = 110 before WM_MOUSELEAVE; without it, only
    // the latter.
    SetCapture(rec.hwnd);
    input::Leave(rec.hwnd);
    // Let go before the assertion, which would otherwise leave the test with the capture still
    // held.
    ReleaseCapture();
    ASSERT_EQ(rec.Messages(), (std::vector<UINT>{WM_MOUSEMOVE, WM_MOUSELEAVE}));
    EXPECT_GT(rec.seen[0].x, 100) << "outside the 100-pixel-wide client area";
}

// The key messages carry the virtual key, 'A' for the letter with or without Shift, while WM_CHAR
// carries what was typed, 'a' or 'A'. The character must stand between press and release, which
// holds only because each key message is pumped before the next is posted.
TEST_F(InputTest, KeysArePressedAndReleasedAndCharacterKeysType)
{
    struct Case {
        const char* what;
        UINT vk;
        unsigned mods;
        std::vector<UINT> msgs;
        std::vector<WPARAM> params;
    } cases[] = {
        {"letter", 'A', input::None, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}, {'A', 'a', 'A'}},
        {"shifted letter",
         'A',
         input::Shift,
         {WM_KEYDOWN, WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYUP},
         {VK_SHIFT, 'A', 'A', 'A', VK_SHIFT}},
        {"tab", VK_TAB, input::None, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}, {VK_TAB, '\t', VK_TAB}},
        {"arrow", VK_LEFT, input::None, {WM_KEYDOWN, WM_KEYUP}, {VK_LEFT, VK_LEFT}},
        {"control arrow",
         VK_DOWN,
         input::Ctrl,
         {WM_KEYDOWN, WM_KEYDOWN, WM_KEYUP, WM_KEYUP},
         {VK_CONTROL, VK_DOWN, VK_DOWN, VK_CONTROL}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rec.seen.clear();
        input::Key(rec.hwnd, c.vk, c.mods);
        ASSERT_EQ(rec.Messages(), c.msgs);
        for (size_t i = 0; i < c.params.size(); ++i) {
            EXPECT_EQ(rec.seen[i].wParam, c.params[i]) << i;
            // Expected in every message, the modifier's own press and release and the WM_CHAR
            // included.
            EXPECT_EQ(rec.seen[i].shift, (c.mods & input::Shift) != 0) << i;
            EXPECT_EQ(rec.seen[i].ctrl, (c.mods & input::Ctrl) != 0) << i;
            // For WM_CHAR wParam is a character and not a virtual key: 'a' is 0x61, which as a key
            // would be numpad 1, so the scan code check would look up the wrong key.
            if (rec.seen[i].msg == WM_CHAR) continue;
            LPARAM l = rec.seen[i].lParam;
            EXPECT_EQ(l & 0xFFFF, 1) << "repeat count";
            // The mask keeps bit 24, the extended flag, out of the comparison; it is checked for
            // an arrow at the end.
            EXPECT_EQ((l >> 16) & 0xFF,
                      static_cast<LPARAM>(MapVirtualKeyA(rec.seen[i].wParam, MAPVK_VK_TO_VSC)));
            EXPECT_EQ((l >> 31) & 1, rec.seen[i].msg == WM_KEYUP ? 1 : 0) << "transition";
        }
    }
    // Key has returned, so its HeldModifiers has put the earlier keyboard state back.
    EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0) << "the modifiers are let go afterwards";
    EXPECT_FALSE(GetKeyState(VK_CONTROL) < 0);
    rec.seen.clear();
    input::Key(rec.hwnd, VK_LEFT);
    EXPECT_EQ((rec.seen[0].lParam >> 24) & 1, 1) << "an arrow is an extended key";
}

TEST_F(InputTest, TypedTextArrivesByteByByteAsAnAnsiWindowGetsIt)
{
    // The literal has to be compiled as Shift-JIS: in UTF-8 this character takes three bytes, and
    // four messages would arrive. The values 0x8A and 0x94 also show that bytes above 0x7F are not
    // sign-extended.
    input::Char(rec.hwnd, "a株");  // 株 is 8A 94 in Shift-JIS
    ASSERT_EQ(rec.Messages(), (std::vector<UINT>{WM_CHAR, WM_CHAR, WM_CHAR}));
    EXPECT_EQ(rec.seen[0].wParam, static_cast<WPARAM>('a'));
    EXPECT_EQ(rec.seen[1].wParam, 0x8Au);
    EXPECT_EQ(rec.seen[2].wParam, 0x94u);
}

TEST_F(InputTest, ADragLoopOfTheControlSeesTheWholeGesture)
{
    // Like a divider: the press captures and reads the queue until the release.
    std::vector<POINT> loopSaw;
    bool released = false;
    rec.special = [&](UINT msg, WPARAM, LPARAM) {
        if (msg != WM_LBUTTONDOWN) return false;
        SetCapture(rec.hwnd);
        MSG m;
        // GetMessageA waits when the queue is empty, so this loop ends only because Drag has
        // posted the moves and the release before the press is handled.
        while (GetMessageA(&m, nullptr, 0, 0)) {
            if (m.message == WM_MOUSEMOVE)
                loopSaw.push_back(POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)});
            if (m.message == WM_LBUTTONUP) {
                released = true;
                // The release is consumed here and never dispatched, so the record holds the press
                // but not the release.
                break;
            }
            DispatchMessageA(&m);
        }
        ReleaseCapture();
        return true;
    };
    input::Drag(rec.hwnd, {POINT{1, 1}, POINT{5, 1}, POINT{9, 3}});
    EXPECT_TRUE(released);
    // Three points give two moves: the first point is the press and (9,3) is the last move.
    ASSERT_EQ(loopSaw.size(), 2u);
    EXPECT_EQ(loopSaw[1].x, 9);
    EXPECT_EQ(loopSaw[1].y, 3);
}

TEST_F(InputTest, HoverWhileLooksInsideAHoverLoopAndThenLeaves)
{
    // Like a state control: the first move captures and loops until a move outside.
    bool hovered = false;
    bool inLoop = false;
    rec.special = [&](UINT msg, WPARAM, LPARAM l) {
        // Only the first move starts the loop; a move that reached the window while it runs would
        // get default handling.
        if (msg != WM_MOUSEMOVE || inLoop) return false;
        inLoop = true;
        hovered = true;
        SetCapture(rec.hwnd);
        MSG m;
        while (GetMessageA(&m, nullptr, 0, 0)) {
            // Everything but moves is dispatched, and that is how the probe's message gets to run
            // the callback from inside this loop.
            if (m.message != WM_MOUSEMOVE) {
                TranslateMessage(&m);
                DispatchMessageA(&m);
                continue;
            }
            RECT client;
            GetClientRect(rec.hwnd, &client);
            POINT p{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
            // The move that ends the loop comes from the leave: the window is 100 by 60, so it
            // lies at (110,70). The WM_MOUSELEAVE behind it stays queued for the test's own pump.
            if (p.x < 0 || p.y < 0 || p.x > client.right || p.y > client.bottom) break;
        }
        hovered = false;
        ReleaseCapture();
        inLoop = false;
        (void)l;
        return true;
    };
    int looks = 0;
    // Runs between the hover and the leave, so the control must still be looping, hovered and
    // holding the capture.
    input::HoverWhile(rec.hwnd, 20, 20, [&] {
        ++looks;
        EXPECT_TRUE(inLoop);
        EXPECT_TRUE(hovered);
        EXPECT_EQ(GetCapture(), rec.hwnd);
    });
    // Without this count the checks in the callback would pass unnoticed if it never ran.
    EXPECT_EQ(looks, 1);
    EXPECT_FALSE(hovered);
    EXPECT_FALSE(inLoop);
    EXPECT_EQ(GetCapture(), nullptr);
    // The leave is handled after the loop has returned, so it is the last message recorded.
    EXPECT_EQ(rec.Messages().back(), static_cast<UINT>(WM_MOUSELEAVE));
}

TEST_F(InputTest, MovePointerPutsThePointerWhereGetCursorPosReadsIt)
{
    POINT before;
    // The pointer is shared by the whole display, so its place is kept and put back at the end.
    GetCursorPos(&before);
    input::MovePointer(rec.hwnd, 15, 16);
    POINT now;
    GetCursorPos(&now);
    // Back to client coordinates, undoing the conversion MovePointer made.
    ScreenToClient(rec.hwnd, &now);
    EXPECT_EQ(now.x, 15);
    EXPECT_EQ(now.y, 16);
    SetCursorPos(before.x, before.y);
    PumpMessages();
}

TEST(Input, AScreenClickGoesToTheWindowUnderThePointer)
{
    TestHost host;
    POINT at{};
    ASSERT_TRUE(ClickableLabel(host, &at));
    input::ScreenClick(at);
    // System input arrives some time after SendInput returns, so the test pumps until the label's
    // notification turns up.
    EXPECT_TRUE(PumpUntil([&] {
        for (const HostMessage& m : host.received(WM_COMMAND))
            if (LOWORD(m.wParam) == 7 && HIWORD(m.wParam) == STN_CLICKED) return true;
        return false;
    })) << "the label under the pointer reports the click";
}

// A click the window let pass is given again, and one it took is never given twice.
TEST(Input, AScreenClickIsGivenAgainOnlyWhileItDidNothing)
{
    TestHost host;
    POINT at{};
    ASSERT_TRUE(ClickableLabel(host, &at));
    // A second click soon after the first is reported as STN_DBLCLK instead of STN_CLICKED, so
    // both count as one click each.
    const auto clicks = [&] {
        int n = 0;
        for (const HostMessage& m : host.received(WM_COMMAND))
            n += LOWORD(m.wParam) == 7 && (HIWORD(m.wParam) == STN_CLICKED || HIWORD(m.wParam) == STN_DBLCLK);
        return n;
    };
    // The first click is taken as doing nothing, as a program busy elsewhere lets it pass
    // (two clicks close together come as a double click).
    EXPECT_TRUE(input::ScreenClickUntil(at, [&] { return clicks() >= 2; }, 2000));
    // The first click leaves the count at 1 and the wait runs out; the second brings it to 2 and
    // stops the tries, though a third was allowed.
    EXPECT_EQ(clicks(), 2);
    EXPECT_TRUE(input::ScreenClickUntil(at, [&] { return clicks() >= 3; }, 2000));
    // A condition that never comes true makes this a plain wait of 300 ms, time for a surplus
    // click to show itself.
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(clicks(), 3) << "a click that was taken is not given again";
    EXPECT_FALSE(input::ScreenClickUntil(at, [] { return false; }, 300, 2));
    PumpUntil([] { return false; }, 300);
    // Three clicks from before and two tries that are never accepted make five.
    EXPECT_EQ(clicks(), 5) << "as many clicks as tries, and no more";
}
