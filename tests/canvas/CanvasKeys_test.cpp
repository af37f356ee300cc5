// The canvas area's keyboard decisions without a window: the focus walk over the key
// rows with its scrolling, and the texts of copy and paste.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CanvasFakes.h"
#include "canvas/CanvasKeys.h"

using canvas::NavView;
using Nav = canvas::Nav<Fake>;

namespace {
// A 300 x 200 area at rest, no frozen bands.
NavView Rest(int L = 1, int T = 1)
{
    NavView nv;
    nv.view = canvas::View{L, T, 300, 200};
    return nv;
}

// Rows [A B C] and [D E] of 60 x 20 cells, then [F G].
struct Form {
    Fakes f;
    Fake* A = f.Add("A", 1, 1, 60, 20);
    Fake* B = f.Add("B", 61, 1, 60, 20);
    Fake* C = f.Add("C", 121, 1, 60, 20);
    Fake* D = f.Add("D", 1, 21, 60, 20);
    Fake* E = f.Add("E", 61, 21, 60, 20);
    Fake* F = f.Add("F", 1, 41, 60, 20);
    Fake* G = f.Add("G", 61, 41, 60, 20);
    FakeGrid grid{{{A, B, C}, {D, E}, {F, G}}};
};

void ExpectMove(const Nav& n, Fake* to)
{
    EXPECT_EQ(n.act, Nav::Move);
    EXPECT_EQ(n.target, to);
}

void ExpectScroll(const Nav& n, int command, int amount)
{
    EXPECT_EQ(n.act, Nav::Scroll);
    EXPECT_EQ(n.command, command);
    EXPECT_EQ(n.amount, amount);
}
}  // namespace

TEST(CanvasKeys, DownTakesTheSamePositionOrTheShorterRowsLast)
{
    Form form;
    ExpectMove(canvas::WalkDown(form.grid, form.C, Rest()), form.E);
    ExpectMove(canvas::WalkDown(form.grid, form.A, Rest()), form.D);
    // Past a disabled element: position 2 of the rows after it.
    form.E->enabled = false;
    ExpectMove(canvas::WalkDown(form.grid, form.B, Rest()), form.G);
    form.G->enabled = false;
    EXPECT_EQ(canvas::WalkDown(form.grid, form.B, Rest()).act, Nav::None);
    // An element of no size cannot take the focus either.
    form.E->enabled = true;
    form.E->w = 0;
    EXPECT_EQ(canvas::WalkDown(form.grid, form.B, Rest()).act, Nav::None);
}

TEST(CanvasKeys, UpMirrorsDown)
{
    Form form;
    ExpectMove(canvas::WalkUp(form.grid, form.E, Rest()), form.B);
    ExpectMove(canvas::WalkUp(form.grid, form.G, Rest()), form.E);
    form.E->enabled = false;
    ExpectMove(canvas::WalkUp(form.grid, form.G, Rest()), form.B);
    // The first row: the canvas scrolls up by the element's height while its canvas top
    // is below the frozen band, and nothing else happens.
    NavView nv = Rest(1, 30);
    ExpectScroll(canvas::WalkUp(form.grid, form.A, nv), canvas::kScrollUp, 20);  // top 1 > 0
    nv.frozen.top = 20;
    EXPECT_EQ(canvas::WalkUp(form.grid, form.A, nv).act, Nav::None);
}

TEST(CanvasKeys, RightWalksTheRowAndNeverWraps)
{
    Form form;
    ExpectMove(canvas::WalkRight(form.grid, form.A, Rest()), form.B);
    form.B->enabled = false;
    ExpectMove(canvas::WalkRight(form.grid, form.A, Rest()), form.C);
    // At the row's end the focus stays; the canvas scrolls right by the element's width
    // only while its client left less its width plus one is right of the frozen band.
    Nav n = canvas::WalkRight(form.grid, form.C, Rest());
    ExpectScroll(n, canvas::kScrollRight, 60);  // 121 - 1 - 60 + 1 = 61 > 0
    NavView nv = Rest();
    nv.frozen.left = 61;
    EXPECT_EQ(canvas::WalkRight(form.grid, form.C, nv).act, Nav::None);
    FakeGrid alone{{{form.A}}};
    EXPECT_EQ(canvas::WalkRight(alone, form.A, Rest()).act, Nav::None);  // 1 - 1 - 60 + 1 < 0
}

TEST(CanvasKeys, RightScrollsAnElementPastTheVisibleEdgeIntoViewFirst)
{
    Fakes f;
    Fake* a = f.Add("a", 1, 1, 100, 20);
    Fake* b = f.Add("b", 101, 1, 100, 20);
    Fake* c = f.Add("c", 201, 1, 150, 20);  // client right 350 > 300
    FakeGrid grid{{{a, b, c}}};
    ExpectMove(canvas::WalkRight(grid, a, Rest()), b);
    ExpectScroll(canvas::WalkRight(grid, b, Rest()), canvas::kScrollRight, 150);
    // Once the bar has moved by that width, the second Right moves the focus.
    ExpectMove(canvas::WalkRight(grid, b, Rest(151, 1)), c);
    // A frozen right band is the visible edge instead of the area's right.
    NavView nv = Rest();
    nv.frozen.right = 190;
    ExpectScroll(canvas::WalkRight(grid, a, nv), canvas::kScrollRight, 100);
}

TEST(CanvasKeys, LeftStopsAtTheRowsStartWithZero)
{
    Form form;
    Nav n = canvas::WalkLeft(form.grid, form.A, Rest());
    EXPECT_EQ(n.act, Nav::None);
    EXPECT_EQ(n.result, 0);
    ExpectMove(canvas::WalkLeft(form.grid, form.C, Rest()), form.B);
    // Scrolled, an element left of the frozen band is scrolled into view first.
    NavView nv = Rest(100, 1);
    nv.frozen.left = 40;
    ExpectScroll(canvas::WalkLeft(form.grid, form.C, nv), canvas::kScrollLeft, 60);  // 61-100+1 < 40
    nv.view.left = 20;
    ExpectMove(canvas::WalkLeft(form.grid, form.C, nv), form.B);  // 61-20+1 = 42 >= 40
}

TEST(CanvasKeys, DownScrollsBelowTheWindowAndAtTheLastRow)
{
    Fakes f;
    Fake* top = f.Add("top", 1, 1, 60, 100);
    Fake* low = f.Add("low", 1, 101, 60, 100);  // its bottom + 1 = 201 > 200
    FakeGrid grid{{{top}, {low}}};
    ExpectScroll(canvas::WalkDown(grid, top, Rest()), canvas::kScrollDown, 100);
    ExpectMove(canvas::WalkDown(grid, top, Rest(1, 2)), low);
    // The last row scrolls down by the element's height while it sits below the band.
    ExpectScroll(canvas::WalkDown(grid, low, Rest()), canvas::kScrollDown, 100);  // 101-1-100+1 = 1 > 0
    NavView nv = Rest();
    nv.frozen.top = 1;
    EXPECT_EQ(canvas::WalkDown(grid, low, nv).act, Nav::None);
}

TEST(CanvasKeys, UpScrollsAnElementUnderTheFrozenBand)
{
    Fakes f;
    Fake* a = f.Add("a", 1, 21, 60, 20);
    Fake* b = f.Add("b", 1, 41, 60, 20);
    FakeGrid grid{{{a}, {b}}};
    NavView nv = Rest(1, 15);
    nv.frozen.top = 20;
    ExpectScroll(canvas::WalkUp(grid, b, nv), canvas::kScrollUp, 20);  // 21 - 15 + 1 = 7 < 20
    nv.view.top = 1;
    ExpectMove(canvas::WalkUp(grid, b, nv), a);
}

TEST(CanvasKeys, AnElementOutsideTheKeyRowsDoesNotMove)
{
    Form form;
    Fake* stray = form.f.Add("stray", 500, 500, 10, 10);
    for (Nav n : {canvas::WalkDown(form.grid, stray, Rest()), canvas::WalkUp(form.grid, stray, Rest()),
                  canvas::WalkRight(form.grid, stray, Rest()),
                  canvas::WalkLeft(form.grid, stray, Rest())}) {
        EXPECT_EQ(n.act, Nav::None);
        EXPECT_EQ(n.result, 1);
    }
}

TEST(CanvasKeys, CopyJoinsCellsWithTabsAndRowsWithCrLf)
{
    using canvas::CopyCell;
    EXPECT_EQ(canvas::CopyText({{10, "a"}, {10, "b"}, {30, "c"}, {30, "d"}}), "a\tb\r\nc\td\r\n");
    EXPECT_EQ(canvas::CopyText({{10, "a"}}), "a\r\n");
    EXPECT_EQ(canvas::CopyText({}), "");
    // A row break compares with the row's first top, not with the element before.
    EXPECT_EQ(canvas::CopyText({{10, "a"}, {30, "b"}, {30, "c"}, {10, "d"}}), "a\r\nb\tc\r\nd\r\n");
}

TEST(CanvasKeys, CopiedAndPastedCellsAreCutBetweenWholeCharacters)
{
    // 258 single bytes and one double-byte character: 260 bytes, cut to 258, not into the
    // character.
    std::string cell(258, 'x');
    cell += "\x83\x5C";  // a katakana whose trail byte is '\'
    std::string copied = canvas::CopyText({{1, cell}});
    EXPECT_EQ(copied, std::string(258, 'x') + "\r\n");
    std::string fits(257, 'x');
    fits += "\x83\x5C";  // 259 bytes: kept whole
    EXPECT_EQ(canvas::CopyText({{1, fits}}), fits + "\r\n");

    std::string pasted = cell + "\tnext";
    canvas::Table t = canvas::ParseTable(pasted.data(), pasted.size());
    ASSERT_EQ(t.size(), 1u);
    ASSERT_EQ(t[0].size(), 2u);
    EXPECT_EQ(t[0][0], std::string(258, 'x'));
    EXPECT_EQ(t[0][1], "next");
    // A very long cell keeps its first 259 bytes and the next cell is intact.
    std::string huge(100000, 'y');
    huge += "\tz";
    t = canvas::ParseTable(huge.data(), huge.size());
    EXPECT_EQ(t[0][0].size(), 259u);
    EXPECT_EQ(t[0][1], "z");
}

TEST(CanvasKeys, PastedTextSplitsIntoRowsOfCells)
{
    struct {
        std::string text;
        canvas::Table rows;
    } cases[] = {
        {"1\t2\r\n3\t4", {{"1", "2"}, {"3", "4"}}},
        {"1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
        {"x", {{"x"}}},
        {"a\t\r\nb", {{"a", ""}, {"b"}}},
        {"a\rb\tc", {{"a\rb", "c"}}},  // a lone CR belongs to the cell
        {"\r\n", {{""}}},
        {"", {}},
        {"\x83\x5C\t\x95\x5C", {{"\x83\x5C", "\x95\x5C"}}},  // trail bytes are never separators here
    };
    for (const auto& c : cases)
        EXPECT_EQ(canvas::ParseTable(c.text.data(), c.text.size()), c.rows) << c.text;
}

TEST(CanvasKeys, PasteAnchorsEachSelectedElementAtItsOwnPlace)
{
    Form form;
    canvas::Table two{{"1", "2"}, {"3", "4"}};
    // One anchor at row 2, position 1: rows 2 and 3, positions 1 and 2.
    auto plan = canvas::PlanPaste(form.grid, std::vector<Fake*>{form.D}, two);
    ASSERT_EQ(plan.size(), 4u);
    EXPECT_EQ(plan[0].target, form.D);
    EXPECT_EQ(plan[1].target, form.E);
    EXPECT_EQ(plan[2].target, form.F);
    EXPECT_EQ(plan[3].target, form.G);
    EXPECT_EQ(plan[3].row, 1u);
    EXPECT_EQ(plan[3].cell, 1u);

    // A single cell over three selected elements: each is its own anchor.
    plan = canvas::PlanPaste(form.grid, std::vector<Fake*>{form.A, form.B, form.C}, {{"x"}});
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[2].target, form.C);

    // A two-cell row over A and B: A's anchor fills A and B, B's stops at once.
    plan = canvas::PlanPaste(form.grid, std::vector<Fake*>{form.A, form.B}, {{"p", "q"}});
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[1].target, form.B);
    EXPECT_EQ(plan[1].cell, 1u);

    // Missing positions are skipped: C's row has no position 4.
    plan = canvas::PlanPaste(form.grid, std::vector<Fake*>{form.C}, {{"p", "q"}});
    ASSERT_EQ(plan.size(), 1u);
    // An anchor outside the key rows is skipped.
    Fake* stray = form.f.Add("stray", 500, 500, 10, 10);
    EXPECT_TRUE(canvas::PlanPaste(form.grid, std::vector<Fake*>{stray}, two).empty());
}

TEST(CanvasKeys, PasteNeverChangesADisabledElement)
{
    Form form;
    form.E->enabled = false;
    auto plan = canvas::PlanPaste(form.grid, std::vector<Fake*>{form.D}, {{"1", "2"}, {"3", "4"}});
    std::vector<Fake*> targets;
    for (const auto& p : plan) targets.push_back(p.target);
    // E is passed over, and the rest of the paste goes on.
    EXPECT_EQ(targets, (std::vector<Fake*>{form.D, form.F, form.G}));
}

TEST(CanvasKeys, APastedTextIsReadOnlyAsFarAsItsLimits)
{
    const struct {
        std::string text;
        canvas::TableLimits limits;
        canvas::Table rows;
        bool over;
    } cases[] = {
        {"a\tb\tc\r\nd\te\tf\r\ng\r\n", {2, 2, 100}, {{"a", "b"}, {"d", "e"}}, false},
        {"a\tb\r\nc\td\r\n", {5, 5, 4}, {{"a", "b"}, {"c", "d"}}, false},  // exactly the total
        {"a\tb\r\nc\td\r\ne", {5, 5, 4}, {{"a", "b"}, {"c", "d"}}, true},
        {"a\tb\tc", {5, 5, 2}, {{"a", "b"}}, true},
        {"\t\t\t\t\t\t", {5, 3, 100}, {{"", "", ""}}, false},
    };
    for (const auto& c : cases) {
        bool over = !c.over;
        EXPECT_EQ(canvas::ParseTable(c.text.data(), c.text.size(), c.limits, &over), c.rows) << c.text;
        EXPECT_EQ(over, c.over) << c.text;
    }
    // The sheet's own extent by default: millions of separators keep what a sheet holds.
    std::string wide(5000000, '\t');
    wide += "\r\n";
    canvas::Table t = canvas::ParseTable(wide.data(), wide.size());
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].size(), 702u);
    std::string tall;
    for (int i = 0; i < 100000; ++i) tall += "x\r\n";
    EXPECT_EQ(canvas::ParseTable(tall.data(), tall.size()).size(), 65536u);
}
