// The hover explanation items: the explanation unfolds after the pointer rests and folds
// after it leaves, never when it leaves early; where it stands; the icon buttons' press,
// click and icons; the label's click and its loop with the button held; and the loop's
// promises to the program's own loop.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "Gallery.h"
#include "Input.h"
#include "NestedLoops.h"
#include "Pixels.h"
#include "Shown.h"
#include "StateGallery.h"
#include "TestIcons.h"
#include "TestWindows.h"
#include "ZItemPopup.h"
#include "ZSetsumeiPopup.h"

namespace {
// Drops the const for constructors that take char*. Writing through the result would be undefined
// behaviour for a literal, so it suits only text that is merely read.
char* Text(const char* s) { return const_cast<char*>(s); }

// The rectangle starts zeroed, so a window handle that GetWindowRect rejects reads as empty. A
// width of 0 can therefore mean a folded popup or a dead window.
RECT ScreenRect(HWND h)
{
    RECT r{};
    GetWindowRect(h, &r);
    return r;
}

int Width(HWND h) { return ScreenRect(h).right - ScreenRect(h).left; }

// Compares the whole wParam with the id, so a command with a notice code in its high word is not
// counted as a click. The default 7 is the id most of these tests pass to Show.
int Clicks(const TestHost& host, HWND control, int id = 7)
{
    int n = 0;
    for (const HostMessage& m : host.received(WM_COMMAND))
        n += m.wParam == static_cast<WPARAM>(id) && m.lParam == reinterpret_cast<LPARAM>(control);
    return n;
}

// Icons of the test, destroyed with it.
struct Icons {
    HICON def = SolidIcon(32, RGB(0, 0, 255));
    HICON over = SolidIcon(32, RGB(255, 0, 0));
    // A test has to declare its Icons before the button. Locals are destroyed in reverse order, so
    // the button is then gone before its icons are.
    ~Icons()
    {
        DestroyIcon(def);
        DestroyIcon(over);
    }
};
}  // namespace

TEST(ZItemPopup, TheExplanationUnfoldsAfterTheDelayBesideTheControlAndFoldsAfterLeaving)
{
    TestHost host(500, 400);
    Shown<ZLabelXPopup> label(Text("ラベル"), 100, 200, 120, 22);
    // A short delay keeps the wait small; the unfolding itself is awaited separately below.
    label->SetHoverDelay(30);
    label->SetPopLeftIndent(10);
    label->SetPopupStr("ここに説明が出ます");
    label.Show(host, 7);
    HWND pop = label->GetSetsumeiPopup()->GetHWND();
    ASSERT_NE(pop, nullptr);
    // The popup window exists as soon as the control is shown. Folded means a width of 0, not a
    // missing window, so the tests watch its width.
    EXPECT_EQ(Width(pop), 0);
    bool unfolded = false;
    RECT at{};
    input::HoverWhile(label.hwnd(), 30, 10, [&] {
        EXPECT_EQ(label->isMouseOver(), 1);
        // This already holds before the popup has any width: the flag says that the explanation is
        // armed, not that it can be seen.
        EXPECT_EQ(label->IsVisiblePopup(), 1);
        unfolded = PumpUntil([&] { return Width(pop) == 100; }, 3000);
        // The place is read while the pointer still hovers, because leaving folds the popup and
        // changes its rectangle.
        at = ScreenRect(pop);
        EXPECT_TRUE(SaveGallery("ZLabelXPopup", std::vector<HWND>{label.hwnd(), pop}));
    });
    EXPECT_TRUE(unfolded);
    const RECT control = ScreenRect(label.hwnd());
    // The gap is a fixed 5 plus the indent of 10 set above. Vertically the popup ends 5 pixels
    // above the control's top edge.
    EXPECT_EQ(at.left, control.right + 5 + 10) << "15 px right of the control with indent 10";
    EXPECT_EQ(at.bottom, control.top - 5);
    EXPECT_EQ(label->IsVisiblePopup(), 0);
    EXPECT_EQ(label->isMouseOver(), 0);
    // The flags drop at once on leaving, but the width may take some time to reach 0, so it is
    // awaited.
    EXPECT_TRUE(PumpUntil([&] { return Width(pop) == 0; }, 3000)) << "folds after leaving";
    EXPECT_NE(GetCapture(), label.hwnd());
}

TEST(ZItemPopup, LeavingBeforeTheDelayNeverOpensTheExplanation)
{
    TestHost host(500, 400);
    Shown<ZIconOverButtonX> button(Text(""), 100, 200, 42, 42);
    // 400 ms is long enough for the short hover below to end before the explanation is due.
    button->SetHoverDelay(400);
    button.Show(host, 7);
    HWND pop = button->GetSetsumeiPopup()->GetHWND();
    input::HoverWhile(button.hwnd(), 20, 20, [&] { EXPECT_EQ(button->IsVisiblePopup(), 1); });
    EXPECT_EQ(button->IsVisiblePopup(), 0);
    // Sleeps past the 400 ms delay without pumping; the pump afterwards then handles any timer
    // message that has come due, which is when a wrongly kept delay would open the popup.
    Sleep(600);
    PumpMessages();
    EXPECT_EQ(Width(pop), 0);
}

TEST(ZItemPopup, TheControlsLossOfFocusFoldsTheExplanation)
{
    TestHost host(500, 400);
    Shown<ZIconOverButtonX> button(Text(""), 100, 200, 42, 42);
    button->SetHoverDelay(30);
    button.Show(host, 7);
    HWND pop = button->GetSetsumeiPopup()->GetHWND();
    input::HoverWhile(button.hwnd(), 20, 20, [&] {
        ASSERT_TRUE(PumpUntil([&] { return Width(pop) == 100; }, 3000));
        // Sent while the pointer is still over the button, so the folding can come only from the
        // loss of focus and not from leaving.
        SendMessageA(button.hwnd(), WM_KILLFOCUS, 0, 0);
        EXPECT_EQ(button->IsVisiblePopup(), 0);
        EXPECT_TRUE(PumpUntil([&] { return Width(pop) == 0; }, 3000));
    });
}

TEST(ZIconOverButtonX, APressFoldsTheOpenExplanationAtOnceAndTheReleaseClicks)
{
    TestHost host(500, 400);
    Shown<ZIconOverButtonX> button(Text(""), 100, 200, 42, 42);
    button->SetHoverDelay(30);
    button.Show(host, 7);
    HWND pop = button->GetSetsumeiPopup()->GetHWND();
    // -1 marks a value that was never read. A failed ASSERT inside the lambda leaves only the
    // lambda, and the checks after it then fail on -1 instead of passing by chance.
    int widthAfterPress = -1, armedAfterPress = -1, clicksAfterPress = -1;
    input::HoverWhile(button.hwnd(), 20, 20, [&] {
        ASSERT_TRUE(PumpUntil([&] { return Width(pop) == 100; }, 3000));
        SendMessageA(button.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(20, 20));
        // Read straight after the press with no pump between, so the popup must be folded within
        // the handling of the press itself and not by a later timer.
        widthAfterPress = Width(pop);
        armedAfterPress = button->IsVisiblePopup();
        clicksAfterPress = Clicks(host, button.hwnd());
        EXPECT_EQ(button->isSelect(), 1) << "the pressed look";
        SendMessageA(button.hwnd(), WM_LBUTTONUP, 0, At(20, 20));
    });
    EXPECT_EQ(widthAfterPress, 0);
    EXPECT_EQ(armedAfterPress, 0);
    EXPECT_EQ(clicksAfterPress, 0);
    EXPECT_EQ(Clicks(host, button.hwnd()), 1);
    EXPECT_EQ(button->isSelect(), 0);
}

// A disabled icon button used to report its clicks.
TEST(ZIconOverButtonX, AReleaseClicksOnlyStrictlyInsideAnEnabledButton)
{
    TestHost host;
    Shown<ZIconOverButtonX> button(Text(""), 10, 10, 42, 42);
    button.Show(host, 7);
    // The button is 42 x 42 and a release counts from 1 to 41 on both axes, so (1, 41) clicks
    // while 0 and 42 do not. The press stays at (20, 20); only the place of the release changes.
    struct {
        int x, y;
        bool enabled;
        int clicks;
    } cases[] = {{20, 20, true, 1}, {1, 41, true, 1}, {0, 20, true, 0},
                 {42, 20, true, 0}, {20, 42, true, 0}, {20, 20, false, 0}};
    for (const auto& c : cases) {
        button->isEnable(c.enabled ? 1 : 0);
        host.clear();
        SendMessageA(button.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(20, 20));
        SendMessageA(button.hwnd(), WM_LBUTTONUP, 0, At(c.x, c.y));
        EXPECT_EQ(Clicks(host, button.hwnd()), c.clicks) << c.x << "," << c.y << (c.enabled ? "" : " disabled");
        // The pressed look ends with the release in each row, also when it falls outside or the
        // button is disabled.
        EXPECT_EQ(button->isSelect(), 0);
    }
}

TEST(ZIconOverButtonX, ItShowsTheOverIconWhileHoveredAndTheCaptionUnderIt)
{
    Icons icons;
    TestHost host;
    Shown<ZIconOverButtonXStr> button(Text("保存"), 10, 10, 42, 84);
    button->SetDefIcon(icons.def);
    button->SetOverIcon(icons.over);
    button.Show(host, 7);
    // In the 42 x 84 button the caption keeps 3 pixels from the left and the bottom and 5 from the
    // right.
    const RECT text = *button->GetMojiRect();
    EXPECT_EQ(text.left, 3);
    EXPECT_EQ(text.top, 39);
    EXPECT_EQ(text.right, 37);
    EXPECT_EQ(text.bottom, 81);
    // The 32-pixel icon is centred in the width of 42: (42 - 32) / 2 = 5, so it covers 5 to 36.
    EXPECT_TRUE(AreaColour(button.hwnd(), RECT{5, 5, 37, 37}, RGB(0, 0, 255)));
    // Sets the hover state directly, without a pointer, so no hover loop runs during the colour
    // checks.
    button->isMouseOver(1);
    InvalidateRect(button.hwnd(), nullptr, TRUE);
    EXPECT_TRUE(AreaColour(button.hwnd(), RECT{5, 5, 37, 37}, RGB(255, 0, 0)));
    button->isMouseOver(0);
    button->isEnable(0);
    InvalidateRect(button.hwnd(), nullptr, TRUE);
    EXPECT_TRUE(AreaColour(button.hwnd(), RECT{5, 5, 37, 37}, RGB(0, 0, 255))) << "no look of its own";

    EXPECT_TRUE(SaveLooks<ZIconOverButtonXStr>(
        "ZIconOverButtonXStr", 42, 84,
        [&](int l, int t) {
            auto* b = new ZIconOverButtonXStr(Text("保存"), l, t, 42, 84);
            b->SetDefIcon(icons.def);
            b->SetOverIcon(icons.over);
            return b;
        }));
}

TEST(ZLabelXPopup, AMoveWithTheButtonHeldKeepsTheLoopAndTheReleaseToggles)
{
    TestHost host;
    Shown<ZLabelXPopup> label(Text("ラベル"), 10, 10, 120, 22);
    label.Show(host, 7);
    int overAfterHeldMove = -1;
    bool loopHeldCapture = false;
    HWND h = label.hwnd();
    // The loop starts with the first move; the check runs from the loop once the held
    // move is handled, and its release ends the loop.
    PostMessageA(h, WM_MOUSEMOVE, 0, At(30, 10));
    // These messages are posted, not sent, so that the hover loop takes them from the queue in
    // this order.
    PostMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, At(30, 10));
    PostMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, At(40, 12));
    RunSoon([&] {
        overAfterHeldMove = label->isMouseOver();
        loopHeldCapture = GetCapture() == h;
        PostMessageA(h, WM_LBUTTONUP, 0, At(40, 12));
    });
    PumpMessages();
    // Two conditions, because the check may have run while the release that it posts is still
    // waiting in the queue. The freed capture shows that the loop has ended.
    PumpUntil([&] { return overAfterHeldMove != -1 && GetCapture() != h; }, 2000);
    EXPECT_EQ(overAfterHeldMove, 1);
    EXPECT_TRUE(loopHeldCapture);
    // The label began unselected, so one release inside turns the selection on.
    EXPECT_EQ(label->isSelect(), 1);
    EXPECT_EQ(Clicks(host, h), 1);
}

TEST(ZLabelXPopup, ItIsAPlainLabelInEveryState)
{
    TestHost host;
    Shown<ZLabelXPopup> label(Text(""), 10, 10, 120, 22);
    // Sets the default ground only. Hover and selection must then leave this colour in place.
    label->GetBackGroundC()->SetDefCr(RGB(250, 240, 200));
    label.Show(host, 7);
    for (int over : {0, 1}) {
        label->isMouseOver(over);
        label->isSelect(over);
        InvalidateRect(label.hwnd(), nullptr, TRUE);
        EXPECT_TRUE(AreaColour(label.hwnd(), RECT{2, 2, 118, 20}, RGB(250, 240, 200)));
    }
}

TEST(ZItemPopup, AQuitInsideTheHoverLoopReachesTheProgramsLoopAndADeadWindowEndsIt)
{
    TestHost host;
    Shown<ZLabelXPopup> label(Text("ラベル"), 10, 10, 120, 22);
    label.Show(host, 7);
    HWND h = label.hwnd();
    bool insideLoop = false;
    PostMessageA(h, WM_MOUSEMOVE, 0, At(10, 10));
    RunSoon([&] {
        insideLoop = GetCapture() == h && label->isMouseOver() == 1;
        // The quit is taken from the queue by the hover loop, which has to post it again with its
        // exit code; otherwise the program's own loop would never see the 5.
        PostQuitMessage(5);
    });
    ProgramLoopEnd end = RunProgramLoop([&] { PostMessageA(h, WM_MOUSEMOVE, 0, At(-50, -50)); });
    EXPECT_TRUE(insideLoop);
    EXPECT_FALSE(end.timedOut) << "the hover loop swallowed the quit";
    EXPECT_EQ(end.exitCode, 5);

    // The window destroyed from inside the loop ends it.
    auto owned = std::make_unique<ZLabelXPopup>(Text("x"), 10, 40, 120, 22);
    // Held by a unique_ptr so that the object outlives its window: the loop is still running in
    // its methods when DestroyWindow is called.
    owned->Show(host.hwnd(), 8);
    // The handle is copied while the window lives, because the checks after its destruction still
    // need the value.
    HWND o = owned->GetHWND();
    PostMessageA(o, WM_MOUSEMOVE, 0, At(10, 10));
    RunSoon([&] { DestroyWindow(o); });
    end = RunProgramLoop([] {}, 1000);
    EXPECT_TRUE(end.timedOut) << "no quit was posted; the guard ends the program's loop";
    EXPECT_FALSE(IsWindow(o));
    EXPECT_NE(GetCapture(), o);
}
