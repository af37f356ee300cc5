// The menu pop-ups: the choice they report to their listener (and what they never
// report), re-targeting by a second opener, the plain menu's frame, the rounded menus'
// height, separators, groups, keys, wheel and scroll bar, how the focus shows and hides
// them, and their hover loop's ends: a quit, a destroyed window, a deleted menu.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "Gallery.h"
#include "Input.h"
#include "NestedLoops.h"
#include "Pixels.h"
#include "PopupListeners.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZMenuPopup.h"
#include "ZScrollControl.h"
#include "ZSharedIcons.h"
#include "ZStringList.h"
#include "core/ControlWindow.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

constexpr int kWidth = 200;
constexpr COLORREF kFrame = RGB(0, 0, 200);
constexpr COLORREF kWhite = RGB(255, 255, 255);

MenuGroup Items(const std::vector<std::string>& texts)
{
    MenuGroup group;
    for (const std::string& t : texts) {
        MenuData d;
        d.text = t;
        group.push_back(d);
    }
    return group;
}

MenuGroup Numbered(int n, const char* prefix = "item ")
{
    std::vector<std::string> texts;
    for (int i = 1; i <= n; ++i)
        texts.push_back(prefix + std::to_string(i));
    return Items(texts);
}

// Opens a menu the way programs do: fill, place, draw, show.
template <class Menu>
HWND Open(Shown<Menu>& menu, const TestHost& host, ZControl* listener, int height)
{
    if (!menu.hwnd()) menu.Show(host, 1);
    menu->SetListener(listener);
    menu->Move(100, 100, kWidth, height, TRUE);
    menu->Draw();
    ShowWindow(menu.hwnd(), SW_SHOW);
    PumpMessages();
    return menu.hwnd();
}

HWND OpenRound(Shown<ZMenuRoundRectPopup>& menu, const TestHost& host, ZControl* listener,
               const std::vector<MenuGroup>& groups)
{
    if (!menu.hwnd()) menu.Show(host, 1);
    menu->SetMenuGroups(groups);
    return Open(menu, host, listener, menu->GetRecomendHeight());
}

// Hovers (x, y) and releases the button there, as a user's click on a row arrives.
void ClickRow(HWND h, int x, int y)
{
    input::HoverWhile(h, x, y, [&] { PostMessageA(h, WM_LBUTTONUP, 0, At(x, y)); });
    PumpMessages();
}

bool Visible(HWND h) { return (GetWindowLongPtrA(h, GWL_STYLE) & WS_VISIBLE) != 0; }

class ZMenuPopupTest : public testing::Test {
protected:
    TestHost host{400, 300};
    Shown<CommandListener> listener;
    void SetUp() override { listener.Show(host, 11); }
    size_t Choices() const { return listener->heard.size(); }
};

class ZMenuPopupPlain : public ZMenuPopupTest {
protected:
    Shown<ZMenuPopup> menu{Text(""), 0, 0, 0, 0};
    HWND OpenPlain(int items, int height)
    {
        if (!menu.hwnd()) menu.Show(host, 1);
        for (int i = 1; i <= items; ++i)
            menu->GetMenuSl()->CreateStringElm(("item " + std::to_string(i)).c_str());
        return Open(menu, host, listener.get(), height);
    }
};

class ZMenuRoundTest : public ZMenuPopupTest {
protected:
    Shown<ZMenuRoundRectPopup> menu{Text(""), 0, 0, 0, 0};
};
}  // namespace

TEST_F(ZMenuPopupPlain, AClickOnAHoveredRowReportsItToTheListener)
{
    HWND h = OpenPlain(4, 100);
    input::HoverWhile(h, 40, 60, [&] {
        EXPECT_EQ(menu->GetMovingRow(), 2);
        EXPECT_EQ(GetCapture(), h);
        PostMessageA(h, WM_LBUTTONUP, 0, At(40, 60));
    });
    PumpMessages();
    ASSERT_EQ(Choices(), 1u);
    EXPECT_EQ(listener->heard[0].wParam, static_cast<WPARAM>(ZMENU_CHOICE));
    EXPECT_EQ(listener->heard[0].lParam, reinterpret_cast<LPARAM>(h));
    EXPECT_STREQ(menu->GetSelStr(), "item 3");
    EXPECT_NE(GetCapture(), h);
    EXPECT_TRUE(SaveGallery("ZMenuPopup", h));
}

TEST_F(ZMenuPopupPlain, NothingIsChosenBelowTheLastRowOrWithoutAListener)
{
    HWND h = OpenPlain(3, 150);
    ClickRow(h, 40, 30);
    ASSERT_EQ(Choices(), 1u);
    // Row 4 is empty: the text of row 2, hovered before, is not chosen again.
    ClickRow(h, 40, 110);
    EXPECT_EQ(menu->GetMovingRow(), 4);
    EXPECT_STREQ(menu->GetSelStr(), "");
    EXPECT_EQ(Choices(), 1u);
    menu->SetListener(nullptr);
    ClickRow(h, 40, 30);
    EXPECT_STREQ(menu->GetSelStr(), "item 2");
    EXPECT_EQ(Choices(), 1u);
}

TEST_F(ZMenuPopupPlain, TheTopEdgeLeavesTheTabWidthOpen)
{
    menu->GetPenC()->SetDefCr(kFrame);
    menu->GetBackGroundC()->SetDefCr(kWhite);
    menu->SetTabWidth(40);
    HWND h = OpenPlain(2, 80);
    EXPECT_TRUE(AreaColour(h, RECT{1, 0, 41, 1}, kWhite)) << "open from x 1 to 40";
    EXPECT_TRUE(AreaColour(h, RECT{41, 0, kWidth, 1}, kFrame));
    EXPECT_TRUE(AreaColour(h, RECT{0, 0, 1, 80}, kFrame)) << "left edge";
    EXPECT_TRUE(AreaColour(h, RECT{0, 79, kWidth, 80}, kFrame)) << "bottom edge";
    EXPECT_TRUE(AreaColour(h, RECT{kWidth - 1, 0, kWidth, 80}, kFrame)) << "right edge";
    EXPECT_TRUE(SaveGallery("ZMenuPopup_tab", h));
}

TEST_F(ZMenuPopupPlain, TheFocusShowsAndHidesIt)
{
    HWND h = OpenPlain(2, 60);
    ShowWindow(h, SW_HIDE);
    SendMessageA(h, WM_SETFOCUS, 0, 0);
    EXPECT_TRUE(Visible(h));
    SetFocus(h);
    SetFocus(host.hwnd());
    EXPECT_FALSE(Visible(h)) << "a click anywhere else closes it";
}

TEST_F(ZMenuRoundTest, RowsSeparatorsAndTheRecommendedHeight)
{
    std::vector<MenuGroup> groups{Numbered(5)};
    groups[0][1].isSeparator = 1;
    HWND h = OpenRound(menu, host, listener.get(), groups);
    EXPECT_EQ(menu->GetRecomendHeight(), 188);
    EXPECT_EQ(menu->GetTotalMenuCount(), 5);
    // The third row starts at 4 + 2 x 36 + 4 = 80; the separator line 4 px above it.
    EXPECT_TRUE(AreaColour(h, RECT{20, 76, 180, 77}, 0xDED7D0));
    EXPECT_TRUE(AreaColour(h, RECT{20, 77, 180, 80}, 0xFFFFFF));
    ClickRow(h, 40, 90);
    ASSERT_EQ(Choices(), 1u);
    EXPECT_EQ(listener->heard[0].wParam, static_cast<WPARAM>(ZMENU_CHOICE));
    EXPECT_EQ(listener->heard[0].lParam, reinterpret_cast<LPARAM>(h));
    EXPECT_EQ(menu->GetSelData().text, "item 3");
    EXPECT_STREQ(menu->GetSelStr(), "item 3");
}

TEST_F(ZMenuRoundTest, ADisabledOrEmptyItemIsNeverChosen)
{
    std::vector<MenuGroup> groups{Items({"one", "two", ""})};
    groups[0][1].isDisable = 1;
    HWND h = OpenRound(menu, host, listener.get(), groups);
    ClickRow(h, 40, 10);
    ASSERT_EQ(Choices(), 1u);
    ClickRow(h, 40, 50);  // disabled
    EXPECT_EQ(menu->GetMovingRow(), 1);
    ClickRow(h, 40, 80);  // no text
    EXPECT_EQ(menu->GetMovingRow(), 2);
    EXPECT_EQ(Choices(), 1u);
    EXPECT_EQ(menu->GetSelData().text, "one") << "the last choice stays";
    // SetMenuGroups forgets the selected text but keeps the data.
    menu->SetMenuGroups(groups);
    EXPECT_STREQ(menu->GetSelStr(), "");
    EXPECT_EQ(menu->GetSelData().text, "one");
    EXPECT_EQ(menu->GetMovingRow(), 0);
}

TEST_F(ZMenuRoundTest, TheStartRowSkipsTheFirstItemOfEachGroup)
{
    OpenRound(menu, host, listener.get(), {Numbered(3, "A"), Numbered(3, "B")});
    menu->SetStartRow(1);
    menu->Draw();
    std::vector<std::string> seen;
    for (int row = 0; row < 4; ++row) {
        menu->SetMovingRow(row);
        menu->Draw();
        seen.push_back(menu->GetSelStr());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A2", "A3", "B2", "B3"}));
    EXPECT_EQ(menu->GetLastRow(), 1) << "B3 is the second item drawn of its group";
}

TEST_F(ZMenuRoundTest, TheDownKeyWalksIntoTheNextGroup)
{
    HWND h = OpenRound(menu, host, listener.get(), {Numbered(2, "A"), Numbered(2, "B")});
    for (int i = 0; i < 5; ++i)
        input::Key(h, VK_DOWN);
    EXPECT_EQ(menu->GetMovingRow(), 3);
    EXPECT_STREQ(menu->GetSelStr(), "B2");
    input::Key(h, VK_RETURN);
    EXPECT_EQ(Choices(), 0u) << "Enter chooses nothing";
    input::Key(h, VK_UP);
    EXPECT_STREQ(menu->GetSelStr(), "B1");
}

TEST_F(ZMenuRoundTest, KeysAndTheWheelScrollALongMenu)
{
    menu.Show(host, 1);
    menu->SetMaxHeight(112);
    menu->SetMenuGroups({Numbered(10)});
    HWND h = Open(menu, host, listener.get(), 112);  // three rows show
    ZVerticalScroll* bar = menu->GetVertScroll();
    ASSERT_TRUE(menu->ScrollBarShown()) << "220 recommended reaches the 112 limit";
    bar->Move(kWidth - 9, 0, 9, 112, TRUE);
    bar->SetMaxRimit(8);
    input::Key(h, VK_DOWN);
    input::Key(h, VK_DOWN);
    EXPECT_EQ(menu->GetMovingRow(), 2);
    input::Key(h, VK_DOWN);  // on the last row shown: one step on
    EXPECT_EQ(menu->GetStartRow(), 1);
    EXPECT_EQ(bar->GetSriderPosition(), 2);
    EXPECT_EQ(menu->GetMovingRow(), 2);
    EXPECT_STREQ(menu->GetSelStr(), "item 4");
    input::Wheel(h, 20, 20, -WHEEL_DELTA);
    input::Wheel(h, 20, 20, -WHEEL_DELTA);
    EXPECT_EQ(menu->GetStartRow(), 3);
    EXPECT_STREQ(menu->GetSelStr(), "item 6");
    input::Wheel(h, 20, 20, WHEEL_DELTA);
    EXPECT_EQ(menu->GetStartRow(), 2);
    for (int i = 0; i < 2; ++i)
        input::Key(h, VK_UP);
    input::Key(h, VK_UP);  // on the first row: one step back
    EXPECT_EQ(menu->GetMovingRow(), 0);
    EXPECT_EQ(menu->GetStartRow(), 1);
    EXPECT_STREQ(menu->GetSelStr(), "item 2");
    // A click on the bar scrolls and leaves the focus, and so the menu, where they were.
    SetFocus(h);
    input::Click(bar->GetLargeBt()->GetHWND(), 4, 4);
    EXPECT_EQ(menu->GetStartRow(), 2);
    EXPECT_EQ(GetFocus(), h);
    EXPECT_TRUE(Visible(h));
    // The bar's strip is not part of the rows.
    bool tracking = true;
    input::HoverWhile(h, kWidth - 4, 20, [&] { tracking = GetCapture() == h; });
    EXPECT_FALSE(tracking);
}

TEST_F(ZMenuRoundTest, WithoutTheBarNeitherKeysNorTheWheelScroll)
{
    menu.Show(host, 1);
    menu->SetMenuGroups({Numbered(10)});
    HWND h = Open(menu, host, listener.get(), 112);
    EXPECT_FALSE(menu->ScrollBarShown()) << "no max height: no bar";
    for (int i = 0; i < 5; ++i)
        input::Key(h, VK_DOWN);
    input::Wheel(h, 20, 20, -WHEEL_DELTA);
    EXPECT_EQ(menu->GetStartRow(), 0);
    EXPECT_EQ(menu->GetMovingRow(), 2);
    menu->SetMaxHeight(365);
    menu->Move(100, 100, kWidth, 120, TRUE);
    EXPECT_FALSE(menu->ScrollBarShown()) << "364 recommended stays below 365";
    menu->SetMaxHeight(364);
    menu->Move(100, 100, kWidth, 112, TRUE);
    EXPECT_TRUE(menu->ScrollBarShown()) << "and reaches 364";
}

TEST_F(ZMenuRoundTest, ASecondOpenerTakesTheSharedMenuOver)
{
    HWND h = OpenRound(menu, host, listener.get(), {Numbered(3)});
    Shown<CommandListener> second;
    second.Show(host, 12);
    OpenRound(menu, host, second.get(), {Items({"other 1", "other 2"})});
    ClickRow(h, 40, 50);
    EXPECT_EQ(Choices(), 0u);
    ASSERT_EQ(second->heard.size(), 1u);
    EXPECT_EQ(menu->GetSelData().text, "other 2");
}

TEST_F(ZMenuRoundTest, ALongItemIsChosenCutOnACharacterBoundary)
{
    std::string wide;
    for (int i = 0; i < 150; ++i)
        wide += "\x82\xA0";  // あ
    HWND h = OpenRound(menu, host, listener.get(), {Items({wide})});
    ClickRow(h, 40, 10);
    ASSERT_EQ(Choices(), 1u);
    EXPECT_EQ(std::strlen(menu->GetSelStr()), 258u) << "129 whole characters";
    EXPECT_EQ(std::string(menu->GetSelStr()), wide.substr(0, 258));
    EXPECT_EQ(menu->GetSelData().text, wide) << "the data keeps the whole text";
}

TEST_F(ZMenuRoundTest, TheFocusHidesItButNotTheNonFocusMenu)
{
    HWND h = OpenRound(menu, host, listener.get(), {Numbered(2)});
    Shown<ZMenuRoundRectNonFocusPopup> history(Text(""), 0, 0, 0, 0);
    history.Show(host, 2);
    history->SetMenuGroups({Numbered(2)});
    HWND keeps = Open(history, host, listener.get(), history->GetRecomendHeight());
    SetFocus(h);
    EXPECT_TRUE(Visible(h));
    SetFocus(keeps);
    EXPECT_FALSE(Visible(h)) << "the rounded menu hides";
    SetFocus(host.hwnd());
    EXPECT_TRUE(Visible(keeps)) << "the history list stays";
    ShowWindow(keeps, SW_HIDE);
    SendMessageA(keeps, WM_SETFOCUS, 0, 0);
    EXPECT_FALSE(Visible(keeps)) << "nor does the focus show it";
}

// Where the menu lies each time its window is shown, as the window's own messages tell it.
struct ShownAt {
    static inline HWND watched = nullptr;
    static inline std::vector<RECT> places;
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* m = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (code == HC_ACTION && m->hwnd == watched && m->message == WM_WINDOWPOSCHANGED) {
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(m->lParam);
            if (pos->flags & SWP_SHOWWINDOW) {
                RECT r{};
                GetWindowRect(m->hwnd, &r);
                places.push_back(r);
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
};

// The menu is shown only once it lies at its place and size: a window manager on an X
// display held a menu shown at its empty place, or moved while shown, where it saw it
// first, and gave the click on one row to another. Shown at creation, it would lie at the
// screen's corner.
TEST_F(ZMenuRoundTest, OpeningPlacesTheMenuBeforeItIsShown)
{
    ShownAt::watched = nullptr;
    ShownAt::places.clear();
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROCRET, ShownAt::Hook, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    menu.Show(host, 1);
    ShownAt::watched = menu.hwnd();
    PumpMessages();
    EXPECT_FALSE(Visible(menu.hwnd())) << "made, the menu waits hidden";
    menu->SetListener(listener.get());
    menu->SetMenuGroups({Numbered(5)});
    menu->Open(120, 140, 220);
    PumpMessages();
    UnhookWindowsHookEx(hook);
    ShownAt::watched = nullptr;
    RECT r{};
    GetWindowRect(menu.hwnd(), &r);
    EXPECT_TRUE(Visible(menu.hwnd()));
    EXPECT_EQ(GetFocus(), menu.hwnd());
    const RECT wanted{120, 140, 120 + 220, 140 + menu->GetRecomendHeight()};
    EXPECT_TRUE(EqualRect(&r, &wanted));
    ASSERT_EQ(ShownAt::places.size(), 1u) << "shown once";
    EXPECT_TRUE(EqualRect(&ShownAt::places[0], &wanted)) << "shown where it is drawn, not moved there afterwards";
}

// An open menu taken elsewhere by the system (a window manager's word on where it lies)
// goes back to where it opened: its rows are where the pointer finds them. Hidden, it
// keeps no place, and a menu the program moves itself goes where it is moved.
TEST_F(ZMenuRoundTest, AnOpenMenuStaysWhereItOpened)
{
    menu.Show(host, 1);
    menu->SetListener(listener.get());
    menu->SetMenuGroups({Numbered(5)});
    menu->Open(120, 140, 220);
    PumpMessages();
    const RECT wanted{120, 140, 340, 140 + menu->GetRecomendHeight()};
    SetWindowPos(menu.hwnd(), nullptr, 0, 0, 220, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMessages();
    RECT r{};
    GetWindowRect(menu.hwnd(), &r);
    EXPECT_TRUE(EqualRect(&r, &wanted)) << r.left << "," << r.top << " " << r.right - r.left << "x" << r.bottom - r.top;

    ShowWindow(menu.hwnd(), SW_HIDE);
    menu->Move(300, 320, 220, 100, TRUE);
    ShowWindow(menu.hwnd(), SW_SHOWNA);
    PumpMessages();
    GetWindowRect(menu.hwnd(), &r);
    EXPECT_EQ(r.left, 300) << "a menu shown again by the program goes where the program puts it";
    EXPECT_EQ(r.top, 320);
}

TEST_F(ZMenuRoundTest, ItemsShowTheirIconsAndStates)
{
    std::vector<MenuGroup> groups{Items({"開く", "保存", "印刷", "閉じる"})};
    groups[0][0].icon = GetFolderIcon();
    groups[0][1].isSelect = 1;
    groups[0][1].selectRightIcon = GetFolderIcon();
    groups[0][1].isSeparator = 1;
    groups[0][2].isDisable = 1;
    HWND h = OpenRound(menu, host, listener.get(), groups);
    // The selected row in the selected colours, from x 6 to the right less 6.
    EXPECT_TRUE(AreaColour(h, RECT{12, 48, 20, 60}, 0xEED4AA));
    menu->SetMovingRow(3);
    menu->Draw();
    InvalidateRect(h, nullptr, FALSE);
    EXPECT_TRUE(AreaColour(h, RECT{12, 128, 20, 140}, 0xE6E4E3)) << "hovered row";
    EXPECT_TRUE(SaveGallery("ZMenuRoundRectPopup", h));
}

namespace {
// Each menu's hover loop gives a quit taken inside it back to the program's loop.
template <class Menu>
void QuitInsideTheHoverLoop(const TestHost& host)
{
    Shown<Menu> menu(Text(""), 0, 0, 0, 0);
    menu.Show(host, 1);
    menu->GetMenuSl()->CreateStringElm("item 1");
    menu->Move(100, 100, kWidth, 60, TRUE);
    ShowWindow(menu.hwnd(), SW_SHOW);  // the rounded menu waits hidden until it opens
    HWND h = menu.hwnd();
    bool heldCapture = false;
    PostMessageA(h, WM_MOUSEMOVE, 0, At(30, 10));
    RunSoon([&] {
        heldCapture = GetCapture() == h;
        PostQuitMessage(5);
    });
    ProgramLoopEnd end = RunProgramLoop([&] { PostMessageA(h, WM_MOUSEMOVE, 0, At(-40, -40)); });
    EXPECT_TRUE(heldCapture);
    EXPECT_FALSE(end.timedOut) << "the hover loop swallowed the quit";
    EXPECT_EQ(end.exitCode, 5);
    EXPECT_NE(GetCapture(), h);
}

class DoomedMenu : public ZMenuRoundRectPopup, public Poisoned {
public:
    DoomedMenu() : ZMenuRoundRectPopup(Text(""), 0, 0, 0, 0) {}
};
}  // namespace

TEST(ZMenuPopupLoop, AQuitInsideTheHoverLoopReachesTheProgramsLoop)
{
    TestHost host;
    QuitInsideTheHoverLoop<ZMenuPopup>(host);
    QuitInsideTheHoverLoop<ZMenuRoundRectPopup>(host);
}

TEST(ZMenuPopupLoop, TheHoverLoopEndsWithItsWindow)
{
    TestHost host;
    Shown<ZMenuPopup> menu(Text(""), 0, 0, 0, 0);
    menu.Show(host, 1);
    menu->Move(100, 100, kWidth, 60, TRUE);
    HWND h = menu.hwnd();
    bool ran = false;
    input::HoverWhile(h, 30, 10, [&] {
        ran = GetCapture() == h;
        DestroyWindow(h);
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(IsWindow(h));
}

TEST(ZMenuPopupLoop, TheHoverLoopTouchesNothingAfterAHandlerDeletedTheMenu)
{
    TestHost host;
    DoomedMenu* doomed = new DoomedMenu;
    doomed->Show(host.hwnd(), 1);
    doomed->SetMenuGroups({Numbered(2)});
    doomed->Open(100, 100, kWidth);
    HWND h = doomed->GetHWND();
    PumpMessages();
    bool ran = false;
    input::HoverWhile(h, 30, 10, [&] {
        ran = GetCapture() == h;
        DestroyWindow(h);
        delete doomed;
    });
    EXPECT_TRUE(ran);
    EXPECT_NE(GetCapture(), h);
}
