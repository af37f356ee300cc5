// The push buttons: what counts as a click (a release strictly inside an enabled button,
// or Enter on one), the order of the notices, the pressed look, the state colours of the
// flat and round faces, and dragging the movable round button.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "Input.h"
#include "NestedLoops.h"
#include "Pixels.h"
#include "Shown.h"
#include "StateGallery.h"
#include "TestWindows.h"
#include "ZButtonX.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

int Clicks(const TestHost& host, HWND button, int id = 5)
{
    // The whole wParam is compared, so a notice counts only if its high word is zero, as it is for
    // BN_CLICKED. Each match adds 1, and commands from other ids or windows add nothing.
    int n = 0;
    for (const HostMessage& m : host.received(WM_COMMAND))
        n += m.wParam == static_cast<WPARAM>(id) && m.lParam == reinterpret_cast<LPARAM>(button);
    return n;
}

// A listener that notes the notices it hears and how many the parent had by then.
class Listener : public ZButtonX {
public:
    // The listener is itself a button, since that is the class whose OnCommand it overrides. It
    // only borrows the host, which therefore has to outlive it.
    explicit Listener(const TestHost* host) : ZButtonX(Text("listener"), 200, 200, 40, 20), host(host) {}
    LRESULT OnCommand(HWND, WPARAM wParam, LPARAM lParam) override
    {
        heard.push_back({WM_COMMAND, wParam, lParam});
        // The host's count is taken at the moment of the call: 1 means the parent already had the
        // notice, 0 would mean that the listener heard it first.
        parentHadFirst.push_back(host->received(WM_COMMAND).size());
        return 0;
    }
    const TestHost* host;
    std::vector<HostMessage> heard;
    std::vector<size_t> parentHadFirst;
};
}  // namespace

TEST(ZButtonX, AReleaseClicksOnlyStrictlyInsideAnEnabledButton)
{
    TestHost host;
    Shown<ZButtonX> button(Text("OK"), 10, 10, 80, 30);
    button.Show(host, 5);
    // On an 80 x 30 button a click needs 0 < x < 80 and 0 < y < 30, so (79, 29) clicks while (80,
    // 15) and (40, 30) do not. The disabled rows use points that click when enabled, or lie just
    // as well inside, so only the flag can stop them.
    struct {
        int x, y;
        bool enabled;
        int clicks;
    } cases[] = {
        {40, 15, true, 1}, {1, 15, true, 1},   {79, 29, true, 1},  {0, 15, true, 0},
        {80, 15, true, 0}, {40, 0, true, 0},   {40, 30, true, 0},  {-3, 15, true, 0},
        {40, 15, false, 0}, {1, 1, false, 0},
    };
    for (const auto& c : cases) {
        button->isEnable(c.enabled ? 1 : 0);
        // The host's log is emptied for each row, so the count belongs to that row alone.
        host.clear();
        input::Click(button.hwnd(), c.x, c.y);
        EXPECT_EQ(Clicks(host, button.hwnd()), c.clicks) << c.x << "," << c.y << " " << c.enabled;
        EXPECT_EQ(button->isSelect(), 0) << "the pressed look ends at the release";
        EXPECT_NE(GetCapture(), button.hwnd());
    }

    // Enter is tried in both states, and the space bar must do nothing in either, unlike on a
    // native button.
    for (bool enabled : {true, false}) {
        button->isEnable(enabled);
        host.clear();
        input::Key(button.hwnd(), VK_RETURN);
        EXPECT_EQ(Clicks(host, button.hwnd()), enabled ? 1 : 0) << "Enter, enabled " << enabled;
        EXPECT_EQ(button->isSelect(), 0) << "Enter shows no pressed look";
        host.clear();
        input::Key(button.hwnd(), VK_SPACE);
        EXPECT_EQ(Clicks(host, button.hwnd()), 0) << "other keys click nothing";
    }
}

TEST(ZButtonX, PressingOutsideAfterDraggingOutSendsNothing)
{
    TestHost host;
    Shown<ZButtonX> button(Text("OK"), 10, 10, 80, 30);
    button.Show(host, 5);
    // The button is 80 wide, so x = 120 is a release outside it. The log is not cleared between
    // the two drags, so the final count of 1 also confirms that the first one added nothing.
    input::Drag(button.hwnd(), POINT{40, 15}, POINT{120, 15});
    EXPECT_EQ(Clicks(host, button.hwnd()), 0);
    input::Drag(button.hwnd(), POINT{40, 15}, POINT{50, 20});
    EXPECT_EQ(Clicks(host, button.hwnd()), 1) << "dragged about inside and released inside";
}

TEST(ZButtonX, TheListenerHearsTheSameNoticeRightAfterTheParent)
{
    TestHost host;
    // The listener is declared before the button that points to it and is therefore destroyed
    // after it. It has an id of its own, 9, so the 5 it hears can only be the sender's.
    Shown<Listener> listener(&host);
    listener.Show(host, 9);
    Shown<ZButtonX> button(Text("OK"), 10, 10, 80, 30);
    button->SetListener(listener.get());
    button.Show(host, 5);
    host.clear();
    input::Click(button.hwnd(), 40, 15);
    ASSERT_EQ(Clicks(host, button.hwnd()), 1);
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].wParam, 5u);
    EXPECT_EQ(listener->heard[0].lParam, reinterpret_cast<LPARAM>(button.hwnd()));
    EXPECT_EQ(listener->parentHadFirst[0], 1u) << "the parent first";
}

TEST(ZButtonX, ADisabledButtonShowsThePressedLookButSendsNothing)
{
    TestHost host;
    Shown<ZButtonX> button(Text(""), 10, 10, 80, 30);
    button.Show(host, 5);
    button->isEnable(0);
    // Being disabled does not stop the press from being handled: the selection and the mouse
    // capture are taken as usual and given back at the release. Only the click notice is held
    // back.
    PostMessageA(button.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(40, 15));
    PumpMessages();
    EXPECT_EQ(button->isSelect(), 1);
    EXPECT_EQ(GetCapture(), button.hwnd());
    EXPECT_TRUE(AreaColour(button.hwnd(), RECT{20, 10, 60, 20}, 0xE0E0E0)) << "but the disabled fill";
    PostMessageA(button.hwnd(), WM_LBUTTONUP, 0, At(40, 15));
    PumpMessages();
    EXPECT_EQ(button->isSelect(), 0);
    EXPECT_EQ(Clicks(host, button.hwnd()), 0);
}

TEST(ZButtonX, TheFlatFaceShowsTheStatesFillAndBorder)
{
    TestHost host;
    // The caption is empty so that no text falls into the areas whose colour is read. The fill is
    // read from inside the button, the border from its top row alone.
    Shown<ZButtonX> button(Text(""), 10, 10, 80, 30);
    button.Show(host, 5);
    EXPECT_TRUE(AreaColour(button.hwnd(), RECT{10, 5, 70, 25}, 0xF4F4F4)) << "default fill";
    EXPECT_TRUE(AreaColour(button.hwnd(), RECT{10, 0, 70, 1}, 0xE0E0E0)) << "default border";
    input::HoverWhile(button.hwnd(), 40, 15, [&] {
        EXPECT_TRUE(AreaColour(button.hwnd(), RECT{10, 5, 70, 25}, 0xEEEEEE)) << "over";
        EXPECT_TRUE(AreaColour(button.hwnd(), RECT{10, 0, 70, 1}, 0xB2B2B2));
    });
    PostMessageA(button.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(40, 15));
    PumpMessages();
    EXPECT_TRUE(AreaColour(button.hwnd(), RECT{10, 5, 70, 25}, 0xE0E0E0)) << "pressed";
    // The release lands at x = 200, outside the button, so neither a click nor the hover colour
    // gets in the way of the return to the default fill.
    PostMessageA(button.hwnd(), WM_LBUTTONUP, 0, At(200, 15));
    PumpMessages();
    EXPECT_TRUE(AreaColour(button.hwnd(), RECT{10, 5, 70, 25}, 0xF4F4F4)) << "released";
}

TEST(ZMaruButtonX, FocusOutranksThePressedLook)
{
    TestHost host;
    // The second button is there to take the focus away later on.
    Shown<ZMaruButtonX> other(Text(""), 100, 10, 60, 60);
    other.Show(host, 6);
    Shown<ZMaruButtonX> button(Text(""), 10, 10, 60, 60);
    button.Show(host, 5);
    // The gradient's top row under the middle shows the state's top colour.
    const RECT top{26, 3, 34, 4};
    EXPECT_TRUE(AreaColour(button.hwnd(), top, 0xFAFAFA, 2)) << "default";
    // The corner pixel lies outside the round face, so it shows what is painted behind the circle.
    EXPECT_EQ(ClientPixel(button.hwnd(), 0, 0), RGB(0xF4, 0xF4, 0xF4)) << "corners in the fill default";

    PostMessageA(button.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(30, 30));
    PumpMessages();
    ASSERT_EQ(GetFocus(), button.hwnd());
    EXPECT_TRUE(AreaColour(button.hwnd(), top, 0xFFFFFF, 2)) << "focused and pressed: focus";
    PostMessageA(button.hwnd(), WM_LBUTTONUP, 0, At(30, 30));
    PumpMessages();

    // With the focus gone, the selection is set by hand instead of by a press, since a press would
    // bring the focus back and hide the selected colour.
    SetFocus(other.hwnd());
    button->isSelect(1);
    EXPECT_TRUE(AreaColour(button.hwnd(), top, 0xEEEEEE, 2)) << "selected without the focus";
    button->isEnable(0);
    EXPECT_TRUE(AreaColour(button.hwnd(), top, 0xEEEEEE, 2)) << "disabled";
    // Selected and disabled have the same top colour, so the lower end of the gradient is read as
    // well.
    EXPECT_TRUE(AreaColour(button.hwnd(), RECT{26, 56, 34, 57}, 0xE0E0E0, 2)) << "disabled bottom";
}

TEST(ZMaruButtonXMovable, FollowsThePointerWhileHeldAndInsideItsParent)
{
    TestHost host(400, 300);
    Shown<ZMaruButtonXMovable> button(Text(""), 50, 50, 40, 40);
    button.Show(host, 5);
    auto where = [&] {
        // The window's screen rectangle is mapped as two points into the host's client area, which
        // gives the same coordinates as the 50, 50 passed to the constructor.
        RECT r;
        GetWindowRect(button.hwnd(), &r);
        MapWindowPoints(nullptr, host.hwnd(), reinterpret_cast<POINT*>(&r), 2);
        return POINT{r.left, r.top};
    };
    // Moves without the button never move it.
    PostMessageA(button.hwnd(), WM_MOUSEMOVE, 0, At(30, 30));
    PostMessageA(button.hwnd(), WM_MOUSEMOVE, 0, At(200, 200));
    PumpMessages();
    EXPECT_EQ(where().x, 50);
    EXPECT_EQ(where().y, 50);

    // Held: centred on the pointer, in the parent's coordinates.
    PostMessageA(button.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(20, 20));
    PumpMessages();
    // SendMessageA returns after the move has been handled, so no pumping is needed. The button
    // stands at (50, 50), which puts the pointer at (110, 90) in the parent; half of 40 off each
    // gives (90, 70).
    SendMessageA(button.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, At(60, 40));  // parent (110, 90)
    EXPECT_EQ(where().x, 90);
    EXPECT_EQ(where().y, 70);
    EXPECT_EQ(button->GetLeft(), 90) << "the control's rectangle follows";
    // Out past the parent's right edge: it stays where it was last inside.
    SendMessageA(button.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, At(400, 20));
    EXPECT_EQ(where().x, 90);
    EXPECT_EQ(where().y, 70);
    PostMessageA(button.hwnd(), WM_LBUTTONUP, 0, At(20, 20));
    PumpMessages();
    EXPECT_NE(GetCapture(), button.hwnd());
    // Had this move dragged the button, its left edge would have gone to 90 + 30 - 20 = 100.
    SendMessageA(button.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, At(30, 30));
    EXPECT_EQ(where().x, 90) << "a move with the button flag but no press does not drag";
}

TEST(ZButtonX, Gallery)
{
    // A push button shows its press as its selection.
    auto pressedAsSelected = [](auto& b, Look look) {
        // The lambda is generic so that both button classes can use it; the looks other than
        // Pressed go to the shared PutStateLook.
        if (look == Look::Pressed) b.isSelect(1);
        else PutStateLook(b, look);
    };
    // SaveLooks takes ownership of each button made here. The size passed to it has to match the
    // one in the lambda, because the spacing of the copies is worked out from it.
    EXPECT_TRUE(SaveLooks<ZButtonX>(
        "ZButtonX", 80, 30, [](int x, int y) { return new ZButtonX(Text("ボタン"), x, y, 80, 30); },
        pressedAsSelected));
    EXPECT_TRUE(SaveLooks<ZMaruButtonX>(
        "ZMaruButtonX", 40, 40, [](int x, int y) { return new ZMaruButtonX(Text("丸"), x, y, 40, 40); },
        pressedAsSelected));
}
