// The combo box family with a real shared list pop-up: opening (height, width, direction,
// reference items), choices by click and Enter, closing, re-opening as the list's last
// listener, the disabled box, the keys, the context menu and clearing, the editable
// variants, the combo-like push button and the explanation of ZComboBoxXPopup.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "Caption.h"
#include "Gallery.h"
#include "Input.h"
#include "NestedLoops.h"
#include "Pixels.h"
#include "Shown.h"
#include "StateGallery.h"
#include "TestWindows.h"
#include "ZComboBoxX.h"
#include "ZComboPopup.h"
#include "ZEdit.h"
#include "ZScrollControl.h"
#include "ZStringList.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

constexpr int kW = 160;
constexpr int kH = 24;
constexpr int kId = 5;

// A new box comes with six default items, so a test that needs another count empties the list
// first. The items are named "item 1" to "item n"; zero items leaves the list empty.
void Refill(ZStringList* list, int items)
{
    list->Release();
    list->initialize();
    for (int i = 1; i <= items; ++i) list->CreateStringElm(("item " + std::to_string(i)).c_str());
}

// A box of kind T on a host with the application's shared list.
template <class T = ZComboBoxX>
struct Combo {
    TestHost host{400, 300};
    // Declared before the box, so it is destroyed after the box that points to it.
    Shown<ZComboPopup> list{Text(""), 0, 0, 0, 0};
    Shown<T> box{Text("start"), 20, 150, kW, kH};
    Combo()
    {
        list.Show(host.hwnd(), 1);
        // A kind without SetPopUp, if T is one, still compiles: the requires test is false and the
        // call is dropped, so that box gets no list.
        if constexpr (requires { box->SetPopUp(list.get()); }) box->SetPopUp(list.get());
    }
    // Kept out of the constructor, so that a test can change the box's items, size or direction
    // before its window exists.
    void Show() { box.Show(host, kId); }
    // A press at (x, y) of the box, handled at once.
    void Press(int x = kW / 2, int y = kH / 2)
    {
        // Sent, not posted: the handler has finished when the call returns, and the next line may
        // check its effect.
        SendMessageA(box.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    }
    // The list's roll-down to its end, tick by tick.
    void RollOut()
    {
        // The timer message is sent by hand, so no test has to wait for the real timer. Checks of
        // the list's height need this first, as a press only starts the roll.
        for (int i = 0; i < 30; ++i) SendMessageA(list.hwnd(), WM_TIMER, ZPOPUP_ROLL_TIMER, 0);
    }
    RECT ListRect() const
    {
        RECT rc{};
        GetWindowRect(list.hwnd(), &rc);
        return rc;
    }
    int ListHeight() const { return ListRect().bottom - ListRect().top; }
    bool ListShown() const { return IsWindowVisible(list.hwnd()) != 0; }
    // The list's rectangle is in screen coordinates, so points of the box are converted before
    // they are compared with it.
    POINT BoxOnScreen(int x, int y) const
    {
        POINT p{x, y};
        ClientToScreen(box.hwnd(), &p);
        return p;
    }
    // A choice is told from other commands by all three parts: id 5 in the low word, ZCOMBO_CHOSEN
    // in the high word and the box's window in lParam.
    int Choices() const
    {
        int n = 0;
        for (const HostMessage& m : host.received(WM_COMMAND))
            n += m.wParam == MAKEWPARAM(kId, ZCOMBO_CHOSEN) &&
                 m.lParam == reinterpret_cast<LPARAM>(box.hwnd());
        return n;
    }
    // A choice reaches the box as WM_LBUTTONUP with the list's window in lParam, where a real
    // release has its coordinates. The box has to tell the two apart, or its own release would
    // count as a choice.
    void Choose() { SendMessageA(box.hwnd(), WM_LBUTTONUP, 0, reinterpret_cast<LPARAM>(list.hwnd())); }
    void ListLosesFocus() { SendMessageA(list.hwnd(), WM_KILLFOCUS, 0, 0); }
};

// A control that counts the commands it hears.
class CommandListener : public ZComboboxTypeButton {
public:
    CommandListener() : ZComboboxTypeButton(Text("listener"), 0, 0, 10, 10) {}
    // Returns without calling the base class, so the command is counted and goes no further from
    // here.
    LRESULT OnCommand(HWND, WPARAM, LPARAM) override
    {
        ++commands;
        return 0;
    }
    int commands = 0;
};

// The context menu the control tracks: whether its item "削除" was greyed, read from the
// menu window while it shows, which is then closed.
int ClearItemGreyedInMenu(HWND owner)
{
    // Stays -1 if no menu window is found, so neither the expected 0 nor the expected 1 can pass
    // by accident.
    int greyed = -1;
    // Has to be arranged before the right click: a tracked menu runs its own message loop, and the
    // SendMessageA below does not return until the menu closes. The callback runs inside that
    // loop.
    RunSoon([&] {
        // "#32768" is the window class Windows gives to menus.
        HWND menuWindow = FindWindowA("#32768", nullptr);
        HMENU menu = menuWindow ? reinterpret_cast<HMENU>(SendMessageA(menuWindow, 0x01E1, 0, 0))
                                : nullptr;  // MN_GETHMENU
        if (menu) greyed = (GetMenuState(menu, ZCOMBO_CLEAR, MF_BYCOMMAND) & MF_GRAYED) ? 1 : 0;
        // Closes the menu; without it the call that opened it would wait for a user.
        EndMenu();
    }, 100);
    SendMessageA(owner, WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
    PumpMessages();
    return greyed;
}
}  // namespace

TEST(ZComboBoxX, APressOpensTheSharedListWithTheBoxsItemsBelowIt)
{
    // The opened height is the smaller of 20 pixels per item and the set height: 6 items need 120
    // and are cut to 100, 2 items take 40, none take 0, and 10 items take 200 of the allowed 300.
    struct {
        int items, popHeight, opened;
    } cases[] = {{6, 100, 100}, {2, 100, 40}, {0, 100, 0}, {10, 300, 200}};
    for (const auto& c : cases) {
        Combo<> f;
        Refill(f.box->GetStringList(), c.items);
        f.box->SetComboPopHeight(c.popHeight);
        f.Show();
        f.Press();
        EXPECT_EQ(f.box->isSelect(), 1);
        EXPECT_TRUE(f.ListShown());
        EXPECT_EQ(f.list->GetListenerCtrl(), f.box.get());
        EXPECT_EQ(f.list->GetStringList(), f.box->GetStringList());
        EXPECT_EQ(GetFocus(), f.list.hwnd()) << "the list takes the keys";
        f.RollOut();
        EXPECT_EQ(f.box->GetOpenedHeight(), c.opened) << c.items << " items";
        EXPECT_EQ(f.ListHeight(), c.opened) << c.items << " items";
        POINT bottomLeft = f.BoxOnScreen(0, kH);
        EXPECT_EQ(f.ListRect().left, bottomLeft.x);
        EXPECT_EQ(f.ListRect().top, bottomLeft.y);
        // The width has its own default of 150 and does not follow the box, which is 160 wide.
        EXPECT_EQ(f.ListRect().right - f.ListRect().left, 150);
        if (c.items == 6) {
            EXPECT_TRUE(SaveGallery("ZComboBoxX_open", {f.box.hwnd(), f.list.hwnd()}));
        }
    }
}

TEST(ZComboBoxX, AUsersClickFromTheHoverOpensItAndTheNextClickClosesIt)
{
    Combo<> f;
    f.Show();
    // The click is made while the pointer rests on the box, so the opening press arrives during
    // the hover and not in the test's ordinary pumping.
    input::HoverWhile(f.box.hwnd(), 40, 10, [&] { input::Click(f.box.hwnd(), 40, 10); });
    EXPECT_EQ(f.box->isSelect(), 1);
    EXPECT_TRUE(f.ListShown());
    EXPECT_EQ(f.Choices(), 0) << "the box's own release chooses nothing";
    EXPECT_NE(GetCapture(), f.box.hwnd());
    input::Click(f.box.hwnd(), 40, 10);
    EXPECT_EQ(f.box->isSelect(), 0);
}

TEST(ZComboBoxX, WidthZeroBecomesTheBoxsWidthAndAnUpwardsListHangsAboveIt)
{
    Combo<> f;
    // Zero stands for the width of the box. Opening replaces it with the real value, so the getter
    // gives 160 afterwards and a later change of the box's width would not be followed.
    f.box->SetComboPopWidth(0);
    f.box->SetUeSlideBl(1);
    f.Show();
    f.Press();
    f.RollOut();
    EXPECT_EQ(f.box->GetComboPopWidth(), kW) << "kept from now on";
    RECT rc = f.ListRect();
    POINT topLeft = f.BoxOnScreen(0, 0);
    EXPECT_EQ(rc.right - rc.left, kW);
    EXPECT_EQ(rc.bottom, topLeft.y) << "it grows upwards from the top edge";
    // Six items need 120 pixels but the default height limits the list to 100, so its top lies
    // that much above the box's upper edge.
    EXPECT_EQ(rc.top, topLeft.y - 100);
    EXPECT_EQ(rc.left, topLeft.x);
}

TEST(ZComboBoxX, AReferenceListIsShownAndTheOwnListIsUntouched)
{
    Combo<> f;
    ZStringList reference;
    reference.CreateStringElm("参照A");
    reference.CreateStringElm("参照B");
    f.box->SetSansyoStringList(&reference);
    f.Show();
    f.Press();
    f.RollOut();
    EXPECT_EQ(f.list->GetStringList(), &reference);
    EXPECT_EQ(f.box->GetOpenedHeight(), 40);
    // The six default items are still there: the reference list is shown in place of the box's own
    // and is not copied into it.
    EXPECT_EQ(f.box->GetStringList()->GetElmCount(), 6);
    // The list starts on row 0, so one Down reaches row 1, the second item.
    input::Key(f.list.hwnd(), VK_DOWN);
    input::Key(f.list.hwnd(), VK_RETURN);
    EXPECT_EQ(CaptionOf(*f.box), "参照B");
}

TEST(ZComboBoxX, AClickAndEnterInTheListChooseAlike)
{
    // Both ways aim at the third item. Two Downs go from row 0 to row 2, and the click at y = 50
    // falls in the middle of row 2, since 2 * 20 + 10 = 50.
    for (bool byEnter : {false, true}) {
        Combo<> f;
        f.Show();
        f.Press();
        f.RollOut();
        f.host.clear();
        if (byEnter) {
            input::Key(f.list.hwnd(), VK_DOWN);
            input::Key(f.list.hwnd(), VK_DOWN);
            input::Key(f.list.hwnd(), VK_RETURN);
        } else {
            input::HoverWhile(f.list.hwnd(), 20, 2 * 20 + 10, [&] { input::Click(f.list.hwnd(), 20, 50); });
        }
        EXPECT_EQ(CaptionOf(*f.box), "デフォルト3") << (byEnter ? "Enter" : "click");
        EXPECT_EQ(f.Choices(), 1);
        // A choice only rolls the list up. The box keeps its open flag until the list loses the
        // focus, and that step must not report a second choice.
        EXPECT_EQ(f.ListHeight(), 0) << "collapsed";
        EXPECT_EQ(f.box->isSelect(), 1) << "open until the list loses the focus";

        f.ListLosesFocus();
        EXPECT_EQ(f.box->isSelect(), 0);
        EXPECT_FALSE(f.ListShown());
        EXPECT_EQ(f.Choices(), 1) << "closing is no choice";
    }
}

TEST(ZComboBoxX, APressOnTheOpenBoxClosesItAndAPressOutsideDoesNothing)
{
    Combo<> f;
    f.Show();
    f.Press();
    f.RollOut();
    f.Press();
    EXPECT_EQ(f.box->isSelect(), 0);
    EXPECT_EQ(f.ListHeight(), 0);
    // The box accepts 0 < x < 160 and 0 < y < 24, as the check box does with its own size, so x =
    // 0 here and y = 24 below both miss.
    f.Press(0, kH / 2);  // the edge is outside
    EXPECT_EQ(f.box->isSelect(), 0);
    f.Press(kW / 2, kH);
    EXPECT_EQ(f.box->isSelect(), 0);
}

// Opening tells the list's last listener of its loss; when that is the box itself, its
// closing used to clear the flag of the opening under way, so the list showed while the
// box counted as closed and the next press opened it again instead of closing it.
TEST(ZComboBoxX, ReopeningAsTheListsLastListenerLeavesItOpen)
{
    Combo<> f;
    f.Show();
    f.Press();
    f.RollOut();
    f.Press();  // closed, the list still names the box as its listener
    // The case depends on this: if closing had cleared the listener, the next press would open the
    // list in the ordinary way and the test would show nothing.
    ASSERT_EQ(f.list->GetListenerCtrl(), f.box.get());
    f.Press();
    EXPECT_EQ(f.box->isSelect(), 1);
    EXPECT_TRUE(f.ListShown());
    f.RollOut();
    EXPECT_EQ(f.ListHeight(), 100);
    f.Press();
    EXPECT_EQ(f.box->isSelect(), 0) << "the next press closes it";
}

TEST(ZComboBoxX, OpeningTellsTheListsPreviousListenerFirst)
{
    Combo<> f;
    // It starts at x = 200, clear of the first box, which ends at 180. Both boxes use the same
    // list, so only one of them can be its listener at a time.
    Shown<ZComboBoxX> other(Text("other"), 200, 150, kW, kH);
    other->SetPopUp(f.list.get());
    f.Show();
    other.Show(f.host, 6);
    SendMessageA(other.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    ASSERT_EQ(other->isSelect(), 1);
    f.Press();
    EXPECT_EQ(other->isSelect(), 0) << "the other box heard its loss";
    EXPECT_EQ(f.box->isSelect(), 1);
    EXPECT_EQ(f.list->GetListenerCtrl(), f.box.get());
}

// A disabled box used to open when it got the focus.
TEST(ZComboBoxX, ADisabledBoxNeverOpensNorTakesAChoice)
{
    Combo<> f;
    f.Show();
    f.box->isEnable(0);
    f.Press();
    EXPECT_EQ(f.box->isSelect(), 0);
    SetFocus(f.box.hwnd());
    PumpMessages();
    EXPECT_EQ(f.box->isSelect(), 0) << "the focus does not open it";
    // Not being the listener shows that neither the press nor the focus got as far as opening the
    // list.
    EXPECT_NE(f.list->GetListenerCtrl(), f.box.get());
    // Even a choice message sent straight to the disabled box must change nothing, so the enabled
    // state is checked there as well and not only on opening.
    f.Choose();
    EXPECT_EQ(CaptionOf(*f.box), "start");
    EXPECT_EQ(f.Choices(), 0);
}

TEST(ZComboBoxX, TheFocusOpensAnEnabledBox)
{
    Combo<> f;
    f.Show();
    // The focus does not stay in the box: receiving it opens the list, and the list takes it over
    // for the keys.
    SetFocus(f.box.hwnd());
    PumpMessages();
    EXPECT_EQ(f.box->isSelect(), 1);
    EXPECT_EQ(GetFocus(), f.list.hwnd());
}

TEST(ZComboBoxX, UpAndDownInTheBoxStayWithinTheItems)
{
    Combo<> f;
    Refill(f.box->GetStringList(), 3);
    f.Show();
    f.Press();
    const struct {
        // The keys go to the box and move the list's row. With 3 items the row is held within 0 to
        // 2: the first Up stays at 0, the third Down stays at 2, and the last Up stays at 0 again.
        UINT key;
        int row;
    } steps[] = {{VK_UP, 0}, {VK_DOWN, 1}, {VK_DOWN, 2}, {VK_DOWN, 2}, {VK_UP, 1}, {VK_UP, 0}, {VK_UP, 0}};
    for (const auto& s : steps) {
        SendMessageA(f.box.hwnd(), WM_KEYDOWN, s.key, 0);
        EXPECT_EQ(f.list->GetMovingRow(), s.row);
    }
}

TEST(ZComboBoxX, TheContextMenuGreysClearUnlessAllowedAndTheNullableNever)
{
    Combo<> f;
    Combo<ZComboBoxXNullable> n;
    f.Show();
    n.Show();
    // 0 means that the item can be chosen, which is the default. Only the plain box heeds
    // SetRSakujyoBl(0); the nullable one goes on offering the item.
    EXPECT_EQ(ClearItemGreyedInMenu(f.box.hwnd()), 0);
    f.box->SetRSakujyoBl(0);
    EXPECT_EQ(ClearItemGreyedInMenu(f.box.hwnd()), 1);
    n.box->SetRSakujyoBl(0);
    EXPECT_EQ(ClearItemGreyedInMenu(n.box.hwnd()), 0);
}

TEST(ZComboBoxX, ClearingEmptiesTheCaptionAndReportsIt)
{
    Combo<> f;
    f.Show();
    SendMessageA(f.box.hwnd(), WM_COMMAND, 300, 0);
    EXPECT_EQ(CaptionOf(*f.box), "start") << "other commands are ignored";
    SendMessageA(f.box.hwnd(), WM_COMMAND, ZCOMBO_CLEAR, 0);
    EXPECT_EQ(CaptionOf(*f.box), "");
    // Clearing is reported with the same command as a choice, so a parent that handles choices
    // learns of the empty caption too.
    EXPECT_EQ(f.Choices(), 1);
}

TEST(ZComboBoxX, ClearingUnticksTheBoxsOwnItemsInACheckListOnly)
{
    TestHost host;
    Shown<ZComboCheckPopup> list(Text(""), 0, 0, 0, 0);
    list.Show(host, 1);
    Shown<ZComboBoxX> box(Text("a,b"), 10, 10, kW, kH);
    ZStringList others;
    // Both lists hold the same two ticked items, so the only difference at the end is which list
    // was cleared.
    for (ZStringList* l : {box->GetStringList(), &others}) {
        l->Release();
        l->initialize();
        l->CreateCheckElm("a", 1);
        l->CreateCheckElm("b", 1);
    }
    box->SetPopUp(list.get());
    box.Show(host, kId);
    // From here on the list and the box point to different items. Clearing through whatever the
    // list happens to show would untick the wrong ones.
    list->SetStringList(&others);  // the shared list now shows another control's items
    SendMessageA(box.hwnd(), WM_COMMAND, ZCOMBO_CLEAR, 0);
    // The index counts from 1, so 1 and 2 are "a" and "b". The cast holds only because these
    // elements were made by CreateCheckElm.
    auto ticked = [](ZStringList* l, int i) {
        return static_cast<ZStringCheckElement*>(l->GetIndexStringElm(i))->GetChecked();
    };
    EXPECT_EQ(ticked(box->GetStringList(), 1), 0);
    EXPECT_EQ(ticked(box->GetStringList(), 2), 0);
    EXPECT_EQ(ticked(&others, 1), 1) << "another control's ticks stay";
    EXPECT_EQ(list->GetStringList(), &others);
    EXPECT_EQ(CaptionOf(*box), "");
}

TEST(ZComboBoxX, TheFaceShowsTheStateColoursAndTheTriangle)
{
    Combo<> f;
    f.Show();
    f.box->GetBackGroundC()->SetDefCr(RGB(255, 255, 255));
    f.box->GetPenC()->SetDefCr(RGB(0, 0, 255));
    // The window is already shown, so changed colours appear only once it is painted again.
    InvalidateRect(f.box.hwnd(), nullptr, TRUE);
    EXPECT_TRUE(AreaColour(f.box.hwnd(), RECT{0, 0, kW, 1}, RGB(0, 0, 255)));
    // The area runs from x = 120 to 140, right of the short caption and left of the triangle, so
    // only the background is in it.
    EXPECT_TRUE(AreaColour(f.box.hwnd(), RECT{kW - 40, 2, kW - 20, kH - 2}, RGB(255, 255, 255)));
    EXPECT_TRUE(AreaColour(f.box.hwnd(), RECT{kW - 7, kH / 2 - 1, kW - 6, kH / 2}, 0xB2B2B2))
        << "the triangle";
    f.box->isEnable(0);
    InvalidateRect(f.box.hwnd(), nullptr, TRUE);
    EXPECT_TRUE(AreaColour(f.box.hwnd(), RECT{0, 0, kW, 1}, 0xE0E0E0)) << "disabled frame";
    EXPECT_TRUE(AreaColour(f.box.hwnd(), RECT{kW - 40, 2, kW - 20, kH - 2}, 0xEEEEEE));
    EXPECT_TRUE(SaveLooks<ZComboBoxX>("ZComboBoxX", kW, kH, [](int l, int t) {
        return new ZComboBoxX(Text("コンボボックス"), l, t, kW, kH);
    }));
}

TEST(ZComboBoxXEdit, TheChildEditLeavesTheTriangleAndTakesTheChoice)
{
    Combo<ZComboBoxXEdit> f;
    f.Show();
    HWND edit = f.box->GetEdit()->GetHWND();
    ASSERT_TRUE(IsWindow(edit));
    EXPECT_EQ(GetDlgCtrlID(edit), ZCOMBO_EDIT_ID);
    RECT rc;
    GetWindowRect(edit, &rc);
    MapWindowPoints(nullptr, f.box.hwnd(), reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(rc.left, 1);
    EXPECT_EQ(rc.top, 2);
    // The edit starts at 1 and is 160 - 11 = 149 wide, so it ends at 150 and leaves 10 pixels for
    // the triangle. A press there still reaches the box; anywhere further left the edit would take
    // it.
    EXPECT_EQ(rc.right - rc.left, kW - 11);
    EXPECT_EQ(rc.bottom - rc.top, kH - 3);

    f.Press(kW - 5);
    f.RollOut();
    input::Key(f.list.hwnd(), VK_DOWN);
    input::Key(f.list.hwnd(), VK_RETURN);
    // The choice goes to the text of the child edit, so code that wants the chosen value has to
    // read the edit and not the caption. The list is hidden at once, whereas the plain box keeps
    // it until the focus is lost.
    EXPECT_EQ(WindowText(edit), "デフォルト2");
    EXPECT_EQ(CaptionOf(*f.box), "start") << "the caption stays";
    EXPECT_FALSE(f.ListShown());
    EXPECT_EQ(f.Choices(), 1);
    EXPECT_TRUE(SaveGallery("ZComboBoxXEdit", f.box.hwnd()));
}

TEST(ZComboBoxXEdit, TheHalfWidthVariantHasABorderlessHalfWidthChild)
{
    Combo<ZComboBoxXHankakuEdit> f;
    f.Show();
    EXPECT_NE(dynamic_cast<ZNoBorderHankakuEdit*>(f.box->GetEdit()), nullptr);
    EXPECT_TRUE(IsWindow(f.box->GetEdit()->GetHWND()));
    Shown<ZComboBoxXEditParent> base(Text(""), 0, 0, kW, kH);
    // Show on the base kind leaves the window handle null, so only its derived kinds can be used
    // on screen.
    base.Show(f.host, 9);
    EXPECT_EQ(base.hwnd(), nullptr) << "the base makes no window";
}

TEST(ZComboBoxXPopup, RestingOnTheBoxArmsItsExplanationAndLeavingFoldsIt)
{
    Combo<ZComboBoxXPopup> f;
    f.box->SetHoverDelay(30);
    f.box->SetPopupStr("説明");
    f.Show();
    // Both start at -1, so the checks fail if the code inside the hover does not run. The values
    // are read there because the flags are down again afterwards.
    int armed = -1, over = -1;
    input::HoverWhile(f.box.hwnd(), 20, 10, [&] {
        armed = f.box->IsVisiblePopup();
        over = f.box->isMouseOver();
    });
    EXPECT_EQ(armed, 1);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(f.box->IsVisiblePopup(), 0);
    EXPECT_EQ(f.box->isMouseOver(), 0);
}

TEST(ZComboboxTypeButton, AReleaseInsideAnEnabledButtonClicksAndOpensNothing)
{
    // A click needs an enabled button and a release at 0 < x < 160. The edges x = 0 and x = 160
    // give none, and neither does a disabled button.
    struct {
        int x;
        bool enabled;
        int clicks;
    } cases[] = {{50, true, 1}, {0, true, 0}, {kW, true, 0}, {50, false, 0}};
    for (const auto& c : cases) {
        Combo<ZComboboxTypeButton> f;
        Shown<CommandListener> listener;
        f.Show();
        listener.Show(f.host, 7);
        f.box->SetListener(listener.get());
        f.box->isEnable(c.enabled ? 1 : 0);
        int heard = 0;
        SendMessageA(f.box.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, 10));
        // The pressed flag is set in every case of the table, on the edges and when disabled too;
        // only the release decides about the click.
        EXPECT_EQ(f.box->isSelect(), 1) << "pressed";
        SendMessageA(f.box.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(c.x, 10));
        EXPECT_EQ(f.box->isSelect(), 0);
        for (const HostMessage& m : f.host.received(WM_COMMAND))
            heard += m.wParam == kId && m.lParam == reinterpret_cast<LPARAM>(f.box.hwnd());
        EXPECT_EQ(heard, c.clicks) << "x " << c.x << (c.enabled ? "" : " disabled");
        EXPECT_EQ(listener->commands, c.clicks) << "the listener hears it too";
        EXPECT_FALSE(f.ListShown() && f.ListHeight() > 0);
    }
}

TEST(ZComboboxTypeButton, TheNullableClearsItsCaptionQuietly)
{
    Combo<ZComboboxTypeButtonNullable> f;
    f.Show();
    EXPECT_EQ(ClearItemGreyedInMenu(f.box.hwnd()), 0);
    f.host.clear();
    SendMessageA(f.box.hwnd(), WM_COMMAND, ZCOMBO_CLEAR, 0);
    EXPECT_EQ(CaptionOf(*f.box), "");
    // Unlike the combo box, this button does not tell its parent that the caption was cleared, so
    // a parent that needs to know has to ask.
    EXPECT_TRUE(f.host.received(WM_COMMAND).empty());
}

TEST(ZComboboxTypeButton, ItsFaceFollowsPressAndHoverAndUsesTheBorrowedTriangle)
{
    Combo<ZComboboxTypeButton> f;
    f.Show();
    f.box->GetPenC()->SetDefCr(RGB(0, 0, 255));
    f.box->GetPenC()->SetSelectCr(RGB(255, 0, 0));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 160, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 160, 0));
    f.box->SetTrianglePen(pen);
    f.box->SetTriangleBrush(brush);
    InvalidateRect(f.box.hwnd(), nullptr, TRUE);
    EXPECT_TRUE(AreaColour(f.box.hwnd(), RECT{0, 0, kW, 1}, RGB(0, 0, 255)));
    EXPECT_TRUE(AreaColour(f.box.hwnd(), RECT{kW - 7, kH / 2 - 1, kW - 6, kH / 2}, RGB(0, 160, 0)));
    // No InvalidateRect is needed here, in contrast to the colour setters above: changing the
    // state is enough for the new frame to show.
    f.box->isSelect(1);
    EXPECT_TRUE(AreaColour(f.box.hwnd(), RECT{0, 0, kW, 1}, RGB(255, 0, 0)));
    f.box->isSelect(0);
    // The pen and the brush belong to the test, and the button only borrows them. Its window goes
    // first, so that nothing can be painted with deleted objects.
    DestroyWindow(f.box.hwnd());
    DeleteObject(pen);
    DeleteObject(brush);
    EXPECT_TRUE(SaveLooks<ZComboboxTypeButton>(
        "ZComboboxTypeButton", kW, kH,
        [](int l, int t) { return new ZComboboxTypeButton(Text("ボタン"), l, t, kW, kH); },
        [](ZComboboxTypeButton& b, Look look) {
            // For this button the pressed look is the isSelect flag itself. The Selected look gets
            // no setting of its own and shows the button at rest.
            if (look == Look::Pressed) b.isSelect(1);
            else if (look != Look::Selected) PutStateLook(b, look);
        }));
}

// The smallest text a box is given (the charts' 7-point step box, 9 pixels high) is drawn
// in its colour: smoothed, its strokes would be a pale grey hardly seen on the box.
TEST(ZComboBoxX, ASevenPointCaptionIsDrawnInItsColour)
{
    constexpr COLORREF kInk = 0x766D65, kGround = 0xFCFCFC;
    TestHost host{200, 100};
    Shown<ZComboBoxX> box(Text("200"), 10, 10, 80, 9);
    box->GetFontable()->GetFontC()->SetDefCr(kInk);
    box->GetFontable()->SetFormat(DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    box->GetFontable()->SetFontSize(7);
    box->GetBackGroundC()->SetDefCr(kGround);
    box.Show(host, kId);
    const Pixels face = CaptureChild(box.hwnd());
    // A pixel counts when its red is below the middle of ink and ground. COLORREF keeps red in the
    // lowest byte, so that is (0x65 + 0xFC) / 2 = (101 + 252) / 2 = 176. Pale smoothed strokes
    // would stay above it.
    int inked = 0;
    // The outermost rows and the first column are skipped, as the frame is drawn there and its
    // pixels could be counted as text.
    for (int y = 1; y < face.height - 1; ++y)
        for (int x = 1; x < face.width - 20; ++x)  // the triangle left out
            inked += GetRValue(face.At(x, y)) < (GetRValue(kInk) + GetRValue(kGround)) / 2;
    EXPECT_GE(inked, 20) << "pixels of the caption nearer its colour than the box's";
    EXPECT_TRUE(SaveGallery("ZComboBoxX_seven_points", box.hwnd()));
}
