// Check boxes and radio buttons as windows: a check box toggles on the press and only
// inside, Enter only checks, IsUpdate compares with the initial value, the colours of the
// box and caption by state; a radio button selects itself once; the radio panel keeps one
// selection and leaves it alone when other children report; the check box with an
// explanation unfolds it while the pointer rests on it.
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
#include "ZCheckBoxX.h"
#include "ZSetsumeiPopup.h"

namespace {
// The controls under test take a plain char*, which a string literal does not convert to in C++,
// so the cast supplies it. Writing through the result would be undefined behaviour.
char* Text(const char* s) { return const_cast<char*>(s); }

// Counts the recorded WM_COMMAND messages whose lParam names `from`. The count runs on from the
// last host.clear(), so a test that wants the notices of one action clears first or adds up.
int Notices(const TestHost& host, HWND from)
{
    int n = 0;
    for (const HostMessage& m : host.received(WM_COMMAND))
        n += m.lParam == reinterpret_cast<LPARAM>(from);
    return n;
}

// Pixels of exactly `colour` in `area` of the window.
int CountColour(HWND hwnd, const RECT& area, COLORREF colour)
{
    // A state just set may only have marked the window for painting. UpdateWindow has WM_PAINT
    // handled at once, so the capture below sees the new state and not the old pixels.
    UpdateWindow(hwnd);
    HDC dc = GetDC(hwnd);
    Pixels px = Capture(dc, area);
    ReleaseDC(hwnd, dc);
    int n = 0;
    // The comparison is exact, so blended edge pixels of smoothed text do not count. For that
    // reason the caption checks ask for more than zero pixels, or for none, and not for a fixed
    // number.
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x) n += px.At(x, y) == colour;
    return n;
}

// Members are destroyed in reverse order, so the box goes before the host that holds its window.
// The box gets its window only in Show(), which lets a test set a listener or a colour first.
class CheckTest : public testing::Test {
protected:
    TestHost host;
    Shown<ZCheckBoxXStr> box{Text("確認"), 10, 10, 120, 22};
    HWND Show()
    {
        // The box gets control id 4, which arrives as wParam of its commands. Clearing afterwards
        // drops whatever the creation sent, so the counts start at zero.
        box.Show(host, 4);
        host.clear();
        return box.hwnd();
    }
};
}  // namespace

TEST_F(CheckTest, TogglesOnThePressOnlyStrictlyInside)
{
    HWND h = Show();
    // `checked` is a running state, since the presses all go to the same box: 0 becomes 1, then 0,
    // then 1, and the last four leave it at 1. With a box of 120 by 22 the accepted range is 0 < x
    // < 120 and 0 < y < 22, so (1,1) and (119,21) count while 0, 120 and 22 do not.
    struct {
        int x, y;
        int checked, notices;
    } presses[] = {
        {10, 10, 1, 1}, {1, 1, 0, 1}, {119, 21, 1, 1},
        {0, 10, 1, 0},  {10, 0, 1, 0}, {120, 10, 1, 0}, {10, 22, 1, 0},
    };
    for (const auto& p : presses) {
        host.clear();
        input::Click(h, p.x, p.y);
        EXPECT_EQ(box->isSelect(), p.checked) << p.x << "," << p.y;
        EXPECT_EQ(Notices(host, h), p.notices) << p.x << "," << p.y;
        // A capture left behind after the release would keep sending the mouse input of other
        // windows to the box.
        EXPECT_NE(GetCapture(), h);
        EXPECT_EQ(box->isOnLbtDown(), 0);
    }
    // Dragging out and releasing outside keeps what the press did.
    host.clear();
    // The table left the box checked, so this press clears it: 0 with one notice. A second toggle
    // on the release would show as 1 with two notices.
    input::Drag(h, POINT{10, 10}, POINT{300, 10});
    EXPECT_EQ(box->isSelect(), 0);
    EXPECT_EQ(Notices(host, h), 1);
}

// At x = 0 the press fails the strict inside test and toggles nothing, yet the box still takes the
// held look. Painting and toggling therefore follow different conditions, and the fill at (4,4)
// goes from white to F4F4F4 and back.
TEST_F(CheckTest, APressOnTheEdgeShowsTheButtonDownColoursUntilTheRelease)
{
    HWND h = Show();
    EXPECT_EQ(ClientPixel(h, 4, 4), RGB(0xFF, 0xFF, 0xFF)) << "box fill";
    // The press and the release are posted separately so that the pixel can be read in between.
    PostMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, At(0, 10));
    PumpMessages();
    EXPECT_EQ(box->isSelect(), 0);
    EXPECT_EQ(ClientPixel(h, 4, 4), RGB(0xF4, 0xF4, 0xF4)) << "held";
    PostMessageA(h, WM_LBUTTONUP, 0, At(0, 10));
    PumpMessages();
    EXPECT_EQ(ClientPixel(h, 4, 4), RGB(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(Notices(host, h), 0);
}

TEST_F(CheckTest, ADisabledBoxIgnoresThePressAndEnter)
{
    HWND h = Show();
    box->isEnable(0);
    input::Click(h, 10, 10);
    input::Key(h, VK_RETURN);
    EXPECT_EQ(box->isSelect(), 0);
    // A press that is ignored must not leave the capture behind either, or the disabled box would
    // go on receiving the mouse.
    EXPECT_NE(GetCapture(), h);
    EXPECT_EQ(Notices(host, h), 0);
}

TEST_F(CheckTest, EnterChecksButNeverClears)
{
    HWND h = Show();
    input::Key(h, VK_RETURN);
    EXPECT_EQ(box->isSelect(), 1);
    EXPECT_EQ(Notices(host, h), 1);
    // The host is not cleared between the two keys, so the count is cumulative: it must still be
    // the 1 from the first Enter.
    input::Key(h, VK_RETURN);
    EXPECT_EQ(box->isSelect(), 1) << "Enter on a checked box leaves it checked";
    EXPECT_EQ(Notices(host, h), 1) << "and sends nothing";
}

TEST_F(CheckTest, IsUpdateComparesWithTheInitialValue)
{
    HWND h = Show();
    // SetInitSelect sets the current value and the value to compare with, so 1 against 1 is no
    // update. The first click gives 0 against 1, an update; the second returns to 1 against 1.
    // IsUpdate thus tells whether the value differs, not whether the user ever clicked.
    box->SetInitSelect(1);
    EXPECT_EQ(box->isSelect(), 1);
    EXPECT_EQ(box->IsUpdate(), 0);
    EXPECT_EQ(Notices(host, h), 0) << "setting from code reports nothing";
    input::Click(h, 10, 10);
    EXPECT_EQ(box->IsUpdate(), 1);
    input::Click(h, 10, 10);
    EXPECT_EQ(box->IsUpdate(), 0);
}

TEST_F(CheckTest, TheListenerHearsTheChangeAfterTheParent)
{
    // The listener needs a window of its own here, because the test hears it by replacing that
    // window's procedure.
    Shown<ZButtonX> listener(Text(""), 200, 200, 10, 10);
    listener.Show(host, 9);
    std::vector<HostMessage> heard;
    box->SetListener(listener.get());
    HWND h = Show();
    // The listener's window passes what it hears to the test through its procedure.
    static std::vector<HostMessage>* s_heard;
    // Only a lambda without captures converts to a window procedure, so the vector and the
    // previous procedure reach it through statics.
    static WNDPROC s_old;
    s_heard = &heard;
    s_old = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(listener.hwnd(), GWLP_WNDPROC));
    // The unary plus turns the lambda into a plain function pointer, which reinterpret_cast needs.
    // Each message still goes on to the previous procedure, so the listener behaves as before.
    SetWindowLongPtrA(listener.hwnd(), GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
                          if (m == WM_COMMAND) s_heard->push_back({m, wp, lp});
                          return CallWindowProcA(s_old, w, m, wp, lp);
                      }));
    input::Click(h, 10, 10);
    // The procedure is put back before the test ends: `heard` is destroyed before the listener's
    // window, and a late command would otherwise be written through a dangling pointer.
    SetWindowLongPtrA(listener.hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_old));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].wParam, 4u);
    EXPECT_EQ(heard[0].lParam, reinterpret_cast<LPARAM>(h));
    EXPECT_EQ(Notices(host, h), 1);
}

TEST_F(CheckTest, TheBoxAndCaptionTakeTheStatesColours)
{
    // Red cannot be mistaken for one of the state greys, so red pixels can only come from the
    // caption.
    box->GetFontable()->GetFontC()->SetDefCr(RGB(200, 0, 0));
    HWND h = Show();
    // The rows also fix which state wins. "down" has the pointer over it as well and still shows
    // the frame E0E0E0, not the hover frame B2B2B2; "disabled" has over and down set and shows
    // neither of their fills. The colours are greys with three equal bytes, so the byte order of
    // COLORREF does not matter.
    struct {
        const char* what;
        int over, down, enabled, checked;
        COLORREF frame, fill, tick, ground;
    } rows[] = {
        // A checked box is erased in the selected colour, a plain one in the hover colour.
        {"default", 0, 0, 1, 0, 0xE0E0E0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF},
        {"over", 1, 0, 1, 0, 0xB2B2B2, 0xFFFFFF, 0xFFFFFF, 0xF4F4F4},
        {"checked over", 1, 0, 1, 1, 0xB2B2B2, 0xFFFFFF, 0x8A8A8A, 0xEEEEEE},
        {"down", 1, 1, 1, 1, 0xE0E0E0, 0xF4F4F4, 0x8A8A8A, 0xE0E0E0},
        {"disabled", 1, 1, 0, 1, 0xE0E0E0, 0xEEEEEE, 0xE0E0E0, 0xEEEEEE},
    };
    // Each row sets all four flags, so no row depends on what the one before it left.
    for (const auto& r : rows) {
        box->isMouseOver(r.over);
        box->isOnLbtDown(r.down);
        box->isEnable(r.enabled);
        box->isSelect(r.checked);
        EXPECT_EQ(ClientPixel(h, 2, 9), r.frame) << r.what;
        EXPECT_EQ(ClientPixel(h, 4, 4), r.fill) << r.what;
        // This point, (8,11), lies on the tick. In the unchecked rows it must show the white fill
        // instead.
        EXPECT_EQ(ClientPixel(h, 2 + 6, 2 + 9), r.tick) << r.what;
        EXPECT_EQ(ClientPixel(h, 110, 2), r.ground) << "the erase of the state control: " << r.what;
    }
    box->isSelect(0);
    box->isEnable(1);
    box->isOnLbtDown(0);
    box->isMouseOver(0);
    // The area starts at x = 20 to keep the drawn box out of the count. Disabling must then bring
    // in the grey and remove the red completely.
    EXPECT_GT(CountColour(h, RECT{20, 0, 120, 22}, RGB(200, 0, 0)), 0) << "enabled caption";
    box->isEnable(0);
    EXPECT_GT(CountColour(h, RECT{20, 0, 120, 22}, 0xB2B2B2), 0) << "disabled caption";
    EXPECT_EQ(CountColour(h, RECT{20, 0, 120, 22}, RGB(200, 0, 0)), 0);
}

TEST(ZRadioButtonX, SelectsItselfOnceAndShowsThePressWhenDisabled)
{
    TestHost host;
    Shown<ZRadioButtonX> radio(Text("ラジオ"), 10, 10, 120, 22);
    radio->GetFontable()->GetFontC()->SetDefCr(RGB(0, 0, 200));
    radio.Show(host, 3);
    HWND h = radio.hwnd();
    input::Click(h, 10, 10);
    EXPECT_EQ(radio->isSelect(), 1);
    EXPECT_EQ(Notices(host, h), 1);
    // A radio button does not toggle: the second click finds it selected, so the state stays 1 and
    // the cumulative count stays at one.
    input::Click(h, 10, 10);
    EXPECT_EQ(radio->isSelect(), 1) << "a click on a selected button changes nothing";
    EXPECT_EQ(Notices(host, h), 1) << "and reports nothing";
    EXPECT_EQ(ClientPixel(h, 9, 10), RGB(0x8A, 0x8A, 0x8A)) << "the dot";

    radio->isSelect(0);
    radio->isEnable(0);
    host.clear();
    // Only the press is posted at first, because the pressed flag is gone after the release.
    // Unlike the selection, that flag is taken by a disabled radio button too.
    PostMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
    PumpMessages();
    EXPECT_EQ(radio->isOnLbtDown(), 1) << "the pressed look shows";
    EXPECT_EQ(radio->isSelect(), 0);
    PostMessageA(h, WM_LBUTTONUP, 0, At(10, 10));
    PumpMessages();
    EXPECT_EQ(radio->isOnLbtDown(), 0);
    EXPECT_NE(GetCapture(), h);
    EXPECT_EQ(Notices(host, h), 0);
    // This differs from the check box, whose disabled caption turns B2B2B2.
    EXPECT_GT(CountColour(h, RECT{23, 0, 120, 22}, RGB(0, 0, 200)), 0)
        << "a disabled radio button keeps its caption colour";

    radio->isEnable(1);
    // The host was last cleared before the disabled press, which reported nothing, so the one
    // notice counted below belongs to Enter.
    input::Key(h, VK_RETURN);
    EXPECT_EQ(radio->isSelect(), 1) << "Enter selects";
    EXPECT_EQ(Notices(host, h), 1);
}

namespace {
// Three levels of windows: the host records, the panel (id 50) is its child, and the radio buttons
// (ids 31 to 33) are children of the panel. Their commands therefore reach the host only by way of
// the panel. Destruction runs from the buttons outwards.
class RadioPanelTest : public testing::Test {
protected:
    TestHost host;
    Shown<ZRadioButtonPanel> panel{Text(""), 10, 10, 300, 120};
    std::vector<std::unique_ptr<Shown<ZRadioButtonX>>> radios;
    void SetUp() override
    {
        panel.Show(host, 50);
        for (int i = 0; i < 3; ++i) {
            radios.push_back(std::make_unique<Shown<ZRadioButtonX>>(Text("選択"), 5, 5 + 25 * i, 100, 22));
            radios.back()->Show(panel.hwnd(), 31 + i);
            // Being a child window is one thing and being in the control list another. The list is
            // what marks a button as belonging to the panel's selection, so a new button needs
            // both steps.
            panel->GetControlList()->AddControl(radios.back()->get());
        }
        host.clear();
    }
    // The flags come in the order of creation, so {0, 1, 0} means that only the middle button, id
    // 32, is selected.
    std::vector<int> Selected() const
    {
        std::vector<int> s;
        for (const auto& r : radios) s.push_back((*r)->isSelect());
        return s;
    }
};
}  // namespace

TEST_F(RadioPanelTest, ClickingOneSelectsItAndClearsTheOthers)
{
    (*radios[0])->isSelect(1);
    (*radios[2])->isSelect(1);
    // Two buttons were selected from code beforehand, so this one click has to clear more than one
    // other button.
    input::Click(radios[1]->hwnd(), 10, 10);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 0}));
    // Clearing the other two is silent: the host hears a single command, with the clicked button's
    // id 31 + 1 = 32 and its window, not the panel's.
    auto heard = host.received(WM_COMMAND);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].wParam, 32u);
    EXPECT_EQ(heard[0].lParam, reinterpret_cast<LPARAM>(radios[1]->hwnd()));
}

TEST_F(RadioPanelTest, AnotherChildsCommandLeavesTheSelectionAlone)
{
    Shown<ZButtonX> other(Text("他"), 150, 5, 60, 22);
    // This button is a child of the panel but is not in its control list, so its command passes
    // through the panel without touching the selection.
    other.Show(panel.hwnd(), 40);
    input::Click(radios[2]->hwnd(), 10, 10);
    host.clear();
    input::Click(other.hwnd(), 10, 10);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 0, 1}));
    auto heard = host.received(WM_COMMAND);
    ASSERT_EQ(heard.size(), 1u) << "the command still rises to the parent";
    EXPECT_EQ(heard[0].lParam, reinterpret_cast<LPARAM>(other.hwnd()));
}

TEST_F(RadioPanelTest, SelectBtSelectsAListedButtonAndIgnoresAForeignOne)
{
    // Selecting from code reports to the parent just as a click does, unlike setting isSelect
    // directly. The return value is 0 for a listed button and -1 for an unlisted one or null.
    EXPECT_EQ(panel->SelectBt(radios[0]->get()), 0);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 0, 0}));
    auto heard = host.received(WM_COMMAND);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].wParam, 31u);
    EXPECT_EQ(heard[0].lParam, reinterpret_cast<LPARAM>(radios[0]->hwnd()));

    Shown<ZRadioButtonX> foreign(Text("外"), 150, 5, 100, 22);
    foreign.Show(host, 60);
    host.clear();
    EXPECT_EQ(panel->SelectBt(foreign.get()), -1);
    EXPECT_EQ(panel->SelectBt(nullptr), -1);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 0, 0})) << "nothing changes";
    EXPECT_EQ(foreign->isSelect(), 0);
    EXPECT_TRUE(host.received(WM_COMMAND).empty()) << "nothing is reported";
}

TEST_F(RadioPanelTest, EnableReachesEveryListedButton)
{
    panel->Enable(0);
    for (const auto& r : radios) EXPECT_EQ((*r)->isEnable(), 0);
    // Nothing was selected at the start, so the click on a disabled button must leave all three
    // flags at 0.
    input::Click(radios[1]->hwnd(), 10, 10);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 0, 0}));
    panel->Enable(1);
    for (const auto& r : radios) EXPECT_EQ((*r)->isEnable(), 1);
}

TEST(ZCheckBoxXStrPopup, TheExplanationUnfoldsWhileThePointerRestsAndFoldsWhenItLeaves)
{
    TestHost host(500, 400);
    Shown<ZCheckBoxXStrPopup> box(Text("説明つき"), 100, 200, 120, 22);
    box->SetHoverDelay(30);
    box->SetPopupStr("チェックすると保存します");
    box.Show(host, 7);
    HWND pop = box->GetSetsumeiPopup()->GetHWND();
    ASSERT_NE(pop, nullptr);
    // The pop-up has its window from Show on; folded means width 0 and unfolded means width 100.
    // Measuring the window follows the movement itself rather than a flag.
    auto width = [&] {
        RECT r;
        GetWindowRect(pop, &r);
        return r.right - r.left;
    };
    EXPECT_EQ(width(), 0);
    bool unfolded = false;
    input::HoverWhile(box.hwnd(), 30, 10, [&] {
        EXPECT_EQ(box->isMouseOver(), 1);
        EXPECT_EQ(box->IsVisiblePopup(), 1);
        unfolded = PumpUntil([&] { return width() == 100; }, 3000);
        EXPECT_TRUE(SaveGallery("ZCheckBoxXStrPopup", std::vector<HWND>{host.hwnd(), pop}));
    });
    EXPECT_TRUE(unfolded);
    // The flags are already down when HoverWhile returns, while the width shrinks over time. Hence
    // the plain checks here and the waiting one for the width.
    EXPECT_EQ(box->isMouseOver(), 0);
    EXPECT_EQ(box->IsVisiblePopup(), 0);
    EXPECT_TRUE(PumpUntil([&] { return width() == 0; }, 3000)) << "folds after the pointer left";
    EXPECT_NE(GetCapture(), box.hwnd());
}

TEST(ZCheckBoxXStrPopup, APressInsideTheHoverTogglesTheBox)
{
    TestHost host;
    Shown<ZCheckBoxXStrPopup> box(Text("説明つき"), 10, 10, 120, 22);
    box.Show(host, 7);
    input::HoverWhile(box.hwnd(), 30, 10, [&] {
        // The messages are posted, not sent, so they wait in the queue and are handled by the loop
        // that runs during the hover.
        PostMessageA(box.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(30, 10));
        PostMessageA(box.hwnd(), WM_LBUTTONUP, 0, At(30, 10));
    });
    EXPECT_EQ(box->isSelect(), 1);
    EXPECT_EQ(Notices(host, box.hwnd()), 1);
    EXPECT_NE(GetCapture(), box.hwnd());
}

TEST(ZCheckBoxXStrPopup, AQuitInsideTheHoverLoopReachesTheProgramsLoop)
{
    TestHost host;
    Shown<ZCheckBoxXStrPopup> box(Text("説明つき"), 10, 10, 120, 22);
    box.Show(host, 7);
    HWND h = box.hwnd();
    bool insideLoop = false;
    PostMessageA(h, WM_MOUSEMOVE, 0, At(10, 10));
    // The callback runs while the hover loop holds the capture. Taking WM_QUIT from the queue
    // removes it, so a nested loop that meets it has to post it again or the outer loop would
    // never end.
    RunSoon([&] {
        insideLoop = GetCapture() == h && box->isMouseOver() == 1;
        PostQuitMessage(5);
    });
    ProgramLoopEnd end = RunProgramLoop([&] { PostMessageA(h, WM_MOUSEMOVE, 0, At(-50, -50)); });
    // Without this check the exit code would prove nothing, since the quit could have come before
    // the hover loop had started.
    EXPECT_TRUE(insideLoop);
    EXPECT_FALSE(end.timedOut) << "the hover loop swallowed the quit";
    EXPECT_EQ(end.exitCode, 5);
    EXPECT_NE(GetCapture(), h);
}

TEST(ZCheckBoxX, Gallery)
{
    auto checked = [](ZCheckBoxXStr& b, Look look) {
        b.isSelect(1);  // every look with its tick
        // isSelect(1) above already gives the Selected look, so only the other looks need
        // PutStateLook.
        if (look != Look::Selected) PutStateLook(b, look);
    };
    EXPECT_TRUE(SaveLooks<ZCheckBoxXStr>(
        "ZCheckBoxXStr", 110, 22,
        [](int x, int y) { return new ZCheckBoxXStr(Text("チェック"), x, y, 110, 22); }, checked));
    auto radio = [](ZRadioButtonX& b, Look look) {
        // The conditional covers the whole || expression: the dot shows in the Selected and
        // Disabled pictures and in no others.
        b.isSelect(look == Look::Selected || look == Look::Disabled ? 1 : 0);
        if (look != Look::Selected) PutStateLook(b, look);
    };
    EXPECT_TRUE(SaveLooks<ZRadioButtonX>(
        "ZRadioButtonX", 110, 22,
        [](int x, int y) { return new ZRadioButtonX(Text("ラジオ"), x, y, 110, 22); }, radio));
}
