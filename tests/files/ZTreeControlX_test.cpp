// The owner-drawn tree as a real window: layout of open rows, hover, selection with and
// without Ctrl, expanding and collapsing, the 32798 notice, the scroll bar, searches and
// counts, and the row colours.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Gallery.h"
#include "Input.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZScrollablePanelX.h"
#include "ZTreeControlX.h"

namespace {
// The control's constructor takes a plain char*, so a string literal needs this cast. Writing
// through the result would be undefined behaviour.
char* Text(const char* s) { return const_cast<char*>(s); }

// Background of a row band in each state. AreaColour compares a whole rectangle with one of these,
// so the rectangles in the tests lie in the empty part of a row, right of its text.
constexpr COLORREF kNormal = RGB(255, 255, 255);
constexpr COLORREF kHover = RGB(0xF4, 0xF4, 0xF4);
constexpr COLORREF kSelected = RGB(0xEE, 0xEE, 0xEE);

// Pixels of the area that are not `colour`.
int CountNot(HWND hwnd, const RECT& r, COLORREF colour)
{
    // One capture serves the whole loop, so the count describes a single picture even if the
    // window repaints meanwhile.
    Pixels p = CaptureWindow(hwnd);
    int n = 0;
    // Right and bottom are exclusive, as usual for a RECT.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += p.At(x, y) != colour;
    return n;
}

// A control in a host, filled with
//   A (A1, A2 (A2a)), B, C
class TreeTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The tree is built with zero size and gets its real size from Move, before the area is
        // fetched and filled.
        tree.Show(host, 5);
        tree->Move(10, 10, 220, 200, TRUE);
        area = tree->GetDataArea();
        // Removes the row "1" that a fresh control starts with. Without this the tree would hold
        // seven rows, and every expected top and count would be off by one row.
        area->initialize();
        ZTreeXDataList* list = area->GetDataList();
        a = list->CreateRootTree("A");
        a1 = a->CreateChildElm("A1");
        a2 = a->CreateChildElm("A2");
        a2a = a2->CreateChildElm("A2a");
        b = list->CreateRootTree("B");
        c = list->CreateRootTree("C");
        // Adding rows does not lay them out by itself; Refresh gives them the tops that Press
        // relies on.
        area->Refresh();
        PumpMessages();
        // Drops whatever the host received during set-up, so each test counts notices from zero.
        host.clear();
    }
    HWND AreaWindow() const { return area->GetHWND(); }
    // The middle of a row, as the user points at it.
    void Press(ZTreeXDataElement* row, unsigned mods = input::None)
    {
        // Rows are 25 pixels high, so top + 12 is the middle. The row must be laid out: under a
        // closed parent its top is not up to date and the click would land on another row.
        input::Hover(AreaWindow(), 100, row->GetTop() + 12, mods);
        input::Click(AreaWindow(), 100, row->GetTop() + 12, mods);
    }
    std::vector<std::string> Selected() const
    {
        // Asks for the six names in a fixed order, so the result is in tree order whatever the
        // order of the presses. All six rows must exist, as each search result is used directly.
        std::vector<std::string> out;
        for (const char* t : {"A", "A1", "A2", "A2a", "B", "C"})
            if (area->GetDataList()->SearchElementStr(t)->isSelect()) out.push_back(t);
        return out;
    }

    // Members are destroyed in reverse order, so the tree goes before the host window it sits in.
    TestHost host{400, 300};
    Shown<ZTreeControlX> tree{Text(""), 0, 0, 0, 0};
    // Filled by SetUp and never deleted here; the rows are made by the data list.
    ZTreeXDataArea* area = nullptr;
    ZTreeXDataElement *a = nullptr, *a1 = nullptr, *a2 = nullptr, *a2a = nullptr, *b = nullptr,
                      *c = nullptr;
};
}  // namespace

TEST(ZTreeControlXFresh, ShowsOneRowNamedOne)
{
    TestHost host;
    Shown<ZTreeControlX> tree(Text(""), 0, 0, 200, 100);
    tree.Show(host, 3);
    tree->Move(0, 0, 200, 100, TRUE);
    ZTreeXDataList* list = tree->GetDataArea()->GetDataList();
    ASSERT_NE(list->GetFirstElement(), nullptr);
    EXPECT_STREQ(list->GetFirstElement()->GetStr(), "1");
    EXPECT_EQ(list->GetCount(), 1);
    // One row of 25 pixels.
    EXPECT_EQ(tree->GetDataArea()->GetDataBottom(), 25);
    EXPECT_EQ(tree->GetDataArea()->GetHeight(), 25) << "the area is as tall as its rows";
}

TEST_F(TreeTest, RowsStackInPreOrderOverOpenParents)
{
    // The bottom is the number of visible rows times 25. With A open and A2 closed these are A,
    // A1, A2, B and C, so 5 * 25 = 125.
    const struct {
        int openA, openA2;
        std::vector<int> tops;  // A, A1, A2, A2a, B, C; -1: not laid out (under a closed row)
        int bottom;
    } cases[] = {
        {0, 0, {0, -1, -1, -1, 25, 50}, 75},
        {1, 0, {0, 25, 50, -1, 75, 100}, 125},
        {1, 1, {0, 25, 50, 75, 100, 125}, 150},
    };
    for (const auto& k : cases) {
        // A layout leaves hidden rows untouched, so the tops of the previous case would remain.
        // Setting -1 first shows which rows this layout really placed; A, B and C are visible in
        // every case and need no reset.
        for (ZTreeXDataElement* e : {a1, a2, a2a}) e->SetTop(-1);
        // With an argument isOpen sets the state, without one it reads it.
        a->isOpen(k.openA);
        a2->isOpen(k.openA2);
        area->Refresh();
        std::vector<int> tops;
        for (ZTreeXDataElement* e : {a, a1, a2, a2a, b, c}) tops.push_back(e->GetTop());
        EXPECT_EQ(tops, k.tops) << k.openA << k.openA2;
        EXPECT_EQ(area->GetDataBottom(), k.bottom);
        EXPECT_EQ(area->GetHeight(), k.bottom);
    }
}

TEST_F(TreeTest, HoverFollowsTheBandAndStaysAfterLeaving)
{
    input::Hover(AreaWindow(), 50, 12);
    EXPECT_TRUE(a->isMouseOn());
    // A covers 0 to 25 and B starts at 25, so this y lies exactly between the two and A keeps the
    // hover. At 30 the pointer is clearly inside B.
    input::Hover(AreaWindow(), 50, 25);
    EXPECT_TRUE(a->isMouseOn()) << "a boundary line changes nothing";
    EXPECT_FALSE(b->isMouseOn());
    input::Hover(AreaWindow(), 50, 30);
    EXPECT_TRUE(b->isMouseOn());
    EXPECT_FALSE(a->isMouseOn());
    input::Leave(AreaWindow());
    EXPECT_TRUE(b->isMouseOn()) << "leaving keeps the row hovered last";
    // 28 to 47 lies inside B's band of 25 to 50, clear of its edges.
    EXPECT_TRUE(AreaColour(AreaWindow(), RECT{150, 28, 200, 47}, kHover));
}

TEST_F(TreeTest, PressSelectsTogglesAndReports)
{
    Press(a);
    EXPECT_EQ(area->GetSelectElement(), a);
    EXPECT_TRUE(a->isOpen());
    // A, A1 and A2 now stand above B: 3 * 25 = 75. No Refresh is needed after a press.
    EXPECT_EQ(b->GetTop(), 75) << "A's children take room at once";
    auto notes = host.received(WM_COMMAND);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(LOWORD(notes[0].wParam), ZTREEX_ROW_PRESS);
    // The sender named in the notice is the data area's window, not the outer control.
    EXPECT_EQ(reinterpret_cast<HWND>(notes[0].lParam), AreaWindow());

    Press(a1, input::Ctrl);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"A", "A1"})) << "Ctrl adds";
    EXPECT_EQ(area->GetSelectElement(), a1);
    Press(b);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"B"})) << "a plain press selects one row";
    Press(a);
    EXPECT_FALSE(a->isOpen()) << "a press on an open row closes it";
    EXPECT_EQ(b->GetTop(), 25);
    // One notice for each of the four presses so far, including the one that closed A.
    EXPECT_EQ(host.received(WM_COMMAND).size(), 4u);

    // Called on A alone, yet B and the child A2 are open afterwards as well.
    a->isNormalOpen(1);
    EXPECT_TRUE(a->isOpen() && b->isOpen() && a2->isOpen()) << "pinned open with its siblings";
    Press(a);
    EXPECT_TRUE(a->isOpen()) << "a pinned row does not toggle";
}

TEST_F(TreeTest, RightPressSelectsWithoutToggling)
{
    input::Hover(AreaWindow(), 100, 12);
    input::RightClick(AreaWindow(), 100, 12);
    EXPECT_EQ(area->GetSelectElement(), a);
    EXPECT_FALSE(a->isOpen());
    // The right press sends one notice too, although nothing opened or closed.
    EXPECT_EQ(host.received(WM_COMMAND).size(), 1u);
}

// A row added under an open parent is in the tree at once: it can be pointed at and
// pressed without closing and opening the parent again.
TEST_F(TreeTest, ChildAddedUnderAnOpenRowAnswersAtOnce)
{
    Press(a);
    ZTreeXDataElement* a3 = a->CreateChildElm("A3");
    // The new row gets its place here: A at 0, A1 at 25, A2 at 50, so A3 lands at 75 and B moves
    // down to 100.
    area->Refresh();
    ASSERT_EQ(a3->GetTop(), 75);
    // 87 is 75 + 12, the middle of the new row.
    input::Hover(AreaWindow(), 100, 87);
    EXPECT_TRUE(a3->isMouseOn());
    Press(a3);
    EXPECT_EQ(area->GetSelectElement(), a3);
    ZTreeXDataElement* hidden = b->CreateChildElm("B1");
    EXPECT_FALSE(hidden->isView()) << "under a closed row it waits for the row to open";
}

TEST_F(TreeTest, RowColoursFollowState)
{
    Press(b);
    // All rows are closed, so y 62 is in C (50 to 75). One picture then holds all three states: A
    // normal, B selected, C hovered.
    input::Hover(AreaWindow(), 100, 62);
    EXPECT_TRUE(AreaColour(AreaWindow(), RECT{150, 28, 200, 47}, kSelected));
    EXPECT_TRUE(AreaColour(AreaWindow(), RECT{150, 53, 200, 72}, kHover));
    EXPECT_TRUE(AreaColour(AreaWindow(), RECT{150, 3, 200, 22}, kNormal));
    // A's closed mark, in the mark's normal grey: a row with children shows it.
    EXPECT_EQ(ClientPixel(AreaWindow(), 8, 11), RGB(0xB2, 0xB2, 0xB2));
    // The same spot as A's mark one row lower: 11 + 25 = 36.
    EXPECT_EQ(ClientPixel(AreaWindow(), 8, 36), kSelected) << "B has no children and no mark";
}

TEST_F(TreeTest, VerticalBarOnlyWhenRowsOverflow)
{
    ZVerticalScroll* bar = tree->GetScrollPanel()->GetVertScroll();
    // Three rows need 75 pixels and the control is 200 high, so the bar takes no width. Its
    // positions count from 1, hence limit and position are both 1 when there is nothing to scroll.
    EXPECT_EQ(bar->GetWidth(), 0);
    EXPECT_EQ(bar->GetMaxRimit(), 1);
    EXPECT_EQ(bar->GetSriderPosition(), 1);

    for (int i = 0; i < 20; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "R%d", i);
        area->GetDataList()->CreateRootTree(name);
    }
    area->Refresh();
    // The three rows from SetUp plus twenty new ones.
    EXPECT_EQ(area->GetDataBottom(), 23 * 25);
    EXPECT_EQ(bar->GetWidth(), 17);
    EXPECT_GT(bar->GetMaxRimit(), 1);
    // 220 is the control's width from SetUp and 17 the bar's width checked above.
    EXPECT_EQ(area->GetWidth(), 220 - 4 - 17) << "the rows make room for the bar";

    // Position 1 means a panel top of 0, so position 100 gives 1 - 100 = -99.
    tree->GetScrollPanel()->SetViewPanelIchi(1, 100);
    PumpMessages();
    EXPECT_EQ(tree->GetInPanel()->GetTop(), -99);
    area->Refresh();
    EXPECT_EQ(tree->GetInPanel()->GetTop(), -99) << "a new layout keeps the scroll position";
    // A negative delta turns the wheel towards the user, which moves the content up and makes the
    // panel's top smaller.
    input::Wheel(AreaWindow(), 50, 50, -WHEEL_DELTA);
    EXPECT_LT(tree->GetInPanel()->GetTop(), -99) << "the wheel over the rows scrolls the panel";
    SaveGallery("ZTreeControlX_scrolled", tree.hwnd());
}

TEST_F(TreeTest, SearchesAndCounts)
{
    ZTreeXDataList* list = area->GetDataList();
    EXPECT_EQ(list->SearchElementStr("A2a"), a2a) << "closed rows are searched too";
    EXPECT_EQ(list->SearchElementStr("C"), c);
    EXPECT_EQ(list->SearchElementStr("none"), nullptr);
    // The search starts with the row itself, so A finds its own name.
    EXPECT_EQ(a->SearchChildElm("A"), a);
    EXPECT_EQ(a->SearchChildElm("B"), nullptr) << "only the row's own subtree";
    EXPECT_EQ(list->GetCount(), 6);
    // The row counts itself: A, A1, A2 and A2a make 4.
    EXPECT_EQ(a->GetChildCount(), 4);

    ZTreeXDataIdElement* d = list->CreateIdRootTree("D");
    d->SetIds("d");
    ZTreeXDataIdElement* d1 = d->CreateChildIdElm("D1");
    d1->SetIds("d1");
    EXPECT_EQ(list->SearchElementId("d1"), d1);
    EXPECT_EQ(d->SearchChildIdElm("d1"), d1);
    EXPECT_EQ(list->SearchElementId("x"), nullptr);

    // Index in pre-order, starting at 1 and counting closed rows: A 1, A1 2, A2 3, A2a 4, B 5, C
    // 6, D 7, D1 8. A target that is not found gives 0.
    const struct {
        ZTreeXDataElement* target;
        int index;
    } order[] = {{a, 1}, {a2a, 4}, {c, 6}, {d1, 8}, {nullptr, 0}};
    for (const auto& o : order) {
        // The running count is kept by the caller, so it has to start at zero for every search.
        int counter = 0;
        EXPECT_EQ(list->GetIndexIdElement(&counter, list->GetFirstElement(), o.target), o.index);
    }
}

TEST_F(TreeTest, UpdateRowShowsAnEditDot)
{
    // The cast is valid because the row was made by CreateChildUpdateElm; the number setters are
    // called on the derived type.
    auto* u = static_cast<ZTreeXDataUpdateElement*>(c->CreateChildUpdateElm("U"));
    c->isOpen(1);
    area->Refresh();
    const RECT band{37, u->GetTop() + 1, 200, u->GetTop() + 24};
    // The text alone already gives pixels that are not white, so the dot is detected as an
    // increase over this count and not by its exact place.
    const int plain = CountNot(AreaWindow(), band, kNormal);
    u->SetNowNum(1);
    area->Refresh();
    EXPECT_GT(CountNot(AreaWindow(), band, kNormal), plain) << "a dot after the text";
    // Both numbers are now 1, so the row counts as unedited and the pixel count must return to
    // exactly the first value.
    u->SetInitNum(1);
    area->Refresh();
    EXPECT_EQ(CountNot(AreaWindow(), band, kNormal), plain) << "gone when the numbers agree";
}

TEST_F(TreeTest, ExpandedRowsWithASelectionAndAHover)
{
    a->isOpen(1);
    a2->isOpen(1);
    area->Refresh();
    // First hover A1 (25 to 50), then select B at 100, then hover A2a (75 to 100). A1 must be back
    // to the normal colour at the end, which the last colour check covers.
    input::Hover(AreaWindow(), 100, 37);
    Press(b);
    input::Hover(AreaWindow(), 100, 87);
    std::vector<int> tops;
    for (ZTreeXDataElement* e : {a, a1, a2, a2a, b, c}) tops.push_back(e->GetTop());
    EXPECT_EQ(tops, (std::vector<int>{0, 25, 50, 75, 100, 125})) << "both levels open";
    EXPECT_EQ(Selected(), std::vector<std::string>{"B"});
    EXPECT_TRUE(a2a->isMouseOn());
    EXPECT_TRUE(AreaColour(AreaWindow(), RECT{150, 103, 200, 122}, kSelected));
    EXPECT_TRUE(AreaColour(AreaWindow(), RECT{150, 78, 200, 97}, kHover));
    EXPECT_TRUE(AreaColour(AreaWindow(), RECT{150, 28, 200, 47}, kNormal));
    SaveGallery("ZTreeControlX", tree.hwnd());
}
