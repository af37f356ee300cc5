// The canvas area's decisions without a window: where an element is, what shows, the
// fixed hit order, header-edge resizing, the rubber band and its selection, the picture
// and divider drags, which redraws a frozen band allows, and the panel's scroll bars.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "CanvasFakes.h"
#include "canvas/CanvasRules.h"

using canvas::EdgeHover;
using canvas::Frozen;
using canvas::FrozenList;
using canvas::Placement;
using canvas::View;

namespace {
View At(int l, int t, int w = 100, int h = 100) { return View{l, t, w, h}; }
}  // namespace

TEST(CanvasRules, ElementHoldsPointsOnAllFourEdgesAtItsOwnOffsets)
{
    int L = 1, T = 1;
    Fakes f;
    Fake& e = *f.Add("e", 100, 100, 10, 10, &L, &T);
    struct {
        int L, T;
        POINT p;
        bool holds;
    } cases[] = {
        {1, 1, {99, 99}, true},     // canvas (100, 100) at rest is client (99, 99)
        {1, 1, {109, 109}, true},   // the right and bottom edges are inside
        {1, 1, {110, 105}, false},  // one pixel further is not
        {1, 1, {98, 105}, false},
        {50, 20, {50, 80}, true},   // scrolled: the element moved with both offsets
        {30, 1, {70, 99}, true},    // left 100 less 30
        {30, 1, {80, 99}, true},    // and + width
        {30, 1, {69, 99}, false},
    };
    for (const auto& c : cases) {
        L = c.L;
        T = c.T;
        EXPECT_EQ(canvas::Holds(e, c.p), c.holds) << c.L << "," << c.T << " " << c.p.x << ","
                                                  << c.p.y;
    }
    RECT r = canvas::ClientRectOf(e);
    EXPECT_EQ(r.left, 70);
    EXPECT_EQ(r.right, 80);
}

TEST(CanvasRules, VisibilityIsStrictAndUsesTheAreasOffsets)
{
    struct {
        int x, y, w, h;
        View v;
        bool visible;
    } cases[] = {
        {1, 1, 10, 10, At(1, 1), true},
        {101, 1, 10, 10, At(1, 1), false},   // 101 < 1 + 100 fails
        {100, 1, 10, 10, At(1, 1), true},
        {-9, 1, 10, 10, At(1, 1), false},    // right edge 1 touches L = 1
        {-8, 1, 10, 10, At(1, 1), true},
        {1, 201, 10, 10, At(1, 150), true},  // scrolled down
        {1, 40, 10, 10, At(1, 150), false},  // scrolled out above
        {1, 1, 0, 10, At(1, 1), false},      // no width: nothing to show
    };
    for (const auto& c : cases)
        EXPECT_EQ(canvas::Visible(c.x, c.y, c.w, c.h, c.v), c.visible) << c.x << "," << c.y;
}

TEST(CanvasRules, FirstElementInListOrderWinsTheHitTest)
{
    int L = 1, T = 1;
    Fakes f;
    Fake* under = f.Add("under", 10, 10, 50, 50, &L, &T);
    Fake* over = f.Add("over", 30, 30, 50, 50, &L, &T);  // drawn later, on top
    std::vector<Fake*> list{under, over};
    EXPECT_EQ(canvas::FirstHolding(list, POINT{40, 40}), under);
    EXPECT_EQ(canvas::FirstHolding(list, POINT{70, 70}), over);
    EXPECT_EQ(canvas::FirstHolding(list, POINT{5, 5}), nullptr);
    EXPECT_EQ(canvas::FirstHolding(std::vector<Fake*>{}, POINT{40, 40}), nullptr);
}

TEST(CanvasRules, HoverFollowsTheFixedHitOrder)
{
    int L = 1, T = 1, zero = 0;
    Fakes f;
    // A header row frozen at the top (its top offset is 0) over two columns, a row
    // header frozen at the left, a cell and a picture over the cell.
    Fake* corner = f.Add("corner", 1, 1, 40, 20, &zero, &zero);
    Fake* colA = f.Add("colA", 41, 1, 60, 20, &L, &zero);
    Fake* row1 = f.Add("row1", 1, 21, 40, 20, &zero, &T);
    Fake* cell = f.Add("cell", 41, 21, 60, 20, &L, &T);
    Fake* picture = f.Add("picture", 60, 25, 10, 10, &L, &T);
    std::vector<Fake*> rows{colA}, cols{row1}, images{picture};
    std::vector<Fake*> hits{corner, colA, row1, cell};
    Frozen fz{20, 40, 0, 0};

    auto pick = canvas::PickHover(rows, cols, images, hits, POINT{50, 5}, At(1, 1), fz);
    EXPECT_EQ(pick.frozenRow, colA);
    EXPECT_EQ(pick.frozenColumn, nullptr);
    EXPECT_EQ(pick.winner, colA);

    pick = canvas::PickHover(rows, cols, images, hits, POINT{5, 25}, At(1, 1), fz);
    EXPECT_EQ(pick.frozenRow, nullptr);
    EXPECT_EQ(pick.frozenColumn, row1);
    EXPECT_EQ(pick.winner, row1);

    // The picture wins over the cell under it.
    pick = canvas::PickHover(rows, cols, images, hits, POINT{62, 27}, At(1, 1), fz);
    EXPECT_EQ(pick.winner, picture);
    pick = canvas::PickHover(rows, cols, images, hits, POINT{45, 27}, At(1, 1), fz);
    EXPECT_EQ(pick.winner, cell);

    // Scrolled right, the header column slid under the frozen left band: it is no
    // longer taken as the frozen row, though it still holds the point.
    L = 30;
    pick = canvas::PickHover(rows, cols, images, hits, POINT{12, 5}, At(30, 1), fz);
    EXPECT_EQ(pick.frozenRow, nullptr);
    // Scrolled down, a row header under the frozen top band is ignored likewise.
    L = 1;
    T = 15;
    pick = canvas::PickHover(rows, cols, images, hits, POINT{5, 8}, At(1, 15), fz);
    EXPECT_EQ(pick.frozenColumn, nullptr);
    EXPECT_EQ(pick.winner, corner);  // the corner never moves
}

TEST(CanvasRules, HeaderEdgesArmWithinTenPixels)
{
    // A column header at canvas left 100, width 50, frozen at the top: right edge at
    // client 149 with L = 1.
    struct {
        POINT p;
        EdgeHover got;
    } columns[] = {
        {{144, 5}, EdgeHover::Armed},   // 5 pixels left of the edge
        {{148, 5}, EdgeHover::Armed},
        {{139, 5}, EdgeHover::Inside},  // px = right - 10 does not arm
        {{149, 5}, EdgeHover::Beyond},  // on the edge
        {{98, 5}, EdgeHover::Outside},  // left of the header
        {{144, 25}, EdgeHover::Outside},
    };
    for (const auto& c : columns)
        EXPECT_EQ(canvas::ColumnEdge(100, 0, 50, 20, c.p, At(1, 1)), c.got) << c.p.x << "," << c.p.y;
    // Scrolled 20 to the right the edge moves with the header.
    EXPECT_EQ(canvas::ColumnEdge(100, 0, 50, 20, POINT{124, 5}, At(21, 1)), EdgeHover::Armed);

    // A row header at canvas top 100, height 30, frozen at the left: bottom at 129.
    struct {
        POINT p;
        EdgeHover got;
    } rows[] = {
        {{5, 125}, EdgeHover::Armed},
        {{5, 119}, EdgeHover::Inside},
        {{5, 129}, EdgeHover::Beyond},
        {{5, 98}, EdgeHover::Outside},
        {{45, 125}, EdgeHover::Outside},
    };
    for (const auto& c : rows)
        EXPECT_EQ(canvas::RowEdge(0, 100, 40, 30, c.p, At(1, 1)), c.got) << c.p.x << "," << c.p.y;
}

TEST(CanvasRules, ResizeDragGivesTheSizeToThePointer)
{
    // Dragging the edge of a header whose left is 100 to client x 149 with DrawLeft 1.
    EXPECT_EQ(canvas::ResizedWidth(At(1, 1), 149, 100), 50);
    EXPECT_EQ(canvas::ResizedWidth(At(31, 1), 149, 100), 80);
    EXPECT_EQ(canvas::ResizedHeight(At(1, 11), 60, 40), 31);
    EXPECT_EQ(canvas::ResizeCaptionPlace(POINT{200, 300}, POINT{144, 5}),
              (Placement{364, 285, 100, 25}));
}

TEST(CanvasRules, RubberBandKeepsFivePixelsOffTheCursorCorner)
{
    POINT s{100, 100};
    struct {
        POINT c;
        std::optional<Placement> band;
    } cases[] = {
        {{150, 140}, Placement{100, 100, 45, 35}},  // right and below
        {{60, 140}, Placement{65, 100, 40, 35}},    // left and below
        {{150, 70}, Placement{100, 75, 45, 30}},    // right and above
        {{60, 70}, Placement{65, 75, 40, 30}},      // left and above
        {{100, 140}, std::nullopt},                 // same x: the window stays
        {{150, 100}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(canvas::RubberBand(s, c.c), c.band) << c.c.x << "," << c.c.y;
}

TEST(CanvasRules, AutoScrollStepsTowardsTheCursorOutsideTheWindow)
{
    RECT w{100, 100, 300, 200};
    struct {
        POINT c;
        int dx, dy;
    } cases[] = {
        {{150, 150}, 0, 0}, {{300, 150}, 1, 0},  {{99, 150}, -1, 0},
        {{150, 200}, 0, 1}, {{150, 99}, 0, -1}, {{310, 250}, 1, 1},
    };
    for (const auto& c : cases) {
        canvas::ScrollStep s = canvas::AutoScroll(c.c, w);
        EXPECT_EQ(s.dx, c.dx) << c.c.x << "," << c.c.y;
        EXPECT_EQ(s.dy, c.dy) << c.c.x << "," << c.c.y;
    }
}

TEST(CanvasRules, RubberBandSelectsWhatLiesInsideTheBoxOfWhatItMeets)
{
    Fakes f;
    Fake* a = f.Add("a", 1, 1, 9, 9);        // (1, 1) - (10, 10)
    Fake* b = f.Add("b", 20, 20, 10, 10);    // (20, 20) - (30, 30)
    Fake* inner = f.Add("inner", 12, 2, 5, 5);      // untouched by the band, inside the box
    Fake* across = f.Add("across", 25, 25, 10, 10);  // sticks out of the box
    Fake* away = f.Add("away", 50, 50, 5, 5);
    std::vector<Fake*> selectable{a, b, inner, across, away};

    // A band that touches only a's bottom-right and b's top-left corner.
    auto got = canvas::SelectInBand(selectable, canvas::BandOf(POINT{20, 20}, POINT{10, 10}));
    EXPECT_EQ(got, (std::vector<Fake*>{a, b, inner}));
    // A band that also meets `across` grows the box to (35, 35).
    got = canvas::SelectInBand(selectable, canvas::BandOf(POINT{10, 10}, POINT{26, 26}));
    EXPECT_EQ(got, (std::vector<Fake*>{a, b, inner, across}));
    // Touching nothing selects nothing.
    EXPECT_TRUE(canvas::SelectInBand(selectable, canvas::BandOf(POINT{40, 40}, POINT{45, 45})).empty());
    got = canvas::SelectInBand(selectable, canvas::BandOf(POINT{52, 52}, POINT{53, 53}));
    EXPECT_EQ(got, std::vector<Fake*>{away});
}

TEST(CanvasRules, HeaderBandTakesTheHeadersWithinTheSpanItMeets)
{
    Fakes f;
    Fake* h1 = f.Add("A", 41, 1, 60, 20);
    Fake* h2 = f.Add("B", 101, 1, 60, 20);
    Fake* h3 = f.Add("C", 161, 1, 60, 20);
    Fake* title = f.Add("title", 100, 1, 5, 20);  // frozen too, not a header
    Fake* h4 = f.Add("D", 221, 1, 60, 20);
    std::vector<Fake*> frozen{h1, h2, h3, title, h4};
    auto isHeader = [](const Fake* e) { return e->name != "title"; };
    // Pressed on A, released over C: A, B and C.
    auto got = canvas::HeadersInSpan(frozen, 50, 170, true, isHeader);
    EXPECT_EQ(got, (std::vector<Fake*>{h1, h2, h3}));
    got = canvas::HeadersInSpan(frozen, 170, 170, true, isHeader);
    EXPECT_EQ(got, std::vector<Fake*>{h3});
    EXPECT_TRUE(canvas::HeadersInSpan(frozen, 400, 500, true, isHeader).empty());
    // Along y for row headers.
    Fake* r1 = f.Add("1", 1, 21, 40, 20);
    Fake* r2 = f.Add("2", 1, 41, 40, 20);
    got = canvas::HeadersInSpan(std::vector<Fake*>{r1, r2}, 30, 45, false, isHeader);
    EXPECT_EQ(got, (std::vector<Fake*>{r1, r2}));
}

TEST(CanvasRules, DraggedPictureStaysOutOfTheFrozenBands)
{
    Frozen fz{20, 40, 0, 0};
    struct {
        POINT p, grab, corner;
    } cases[] = {
        {{100, 100}, {10, 5}, {90, 95}},
        {{45, 100}, {10, 5}, {41, 95}},  // left would be 35: raised to FixLeft + 1
        {{100, 22}, {10, 5}, {90, 21}},
        {{50, 25}, {10, 5}, {41, 21}},   // left 40 is not right of the band either
    };
    for (const auto& c : cases) {
        POINT got = canvas::PictureCorner(c.p, c.grab, fz);
        EXPECT_EQ(got.x, c.corner.x) << c.p.x;
        EXPECT_EQ(got.y, c.corner.y) << c.p.y;
    }
}

TEST(CanvasRules, DividerShadowIsClampedIntoItsRange)
{
    // Range 100..400 on the canvas, divider 10 wide, L = 1, window at screen x 500.
    struct {
        int cursor, at;
    } cases[] = {{650, 650}, {550, 599}, {950, 889}, {889, 889}, {599, 599}};
    for (const auto& c : cases)
        EXPECT_EQ(canvas::DividerShadowAt(c.cursor, 100, 400, 10, 1, 500), c.at) << c.cursor;
    // A range narrower than the divider: the bounds cross and the lower one wins.
    EXPECT_EQ(canvas::DividerShadowAt(700, 100, 105, 10, 1, 500), 599);
}

TEST(CanvasRules, RedrawingOneElementRespectsTheFrozenBands)
{
    Frozen fz{20, 40, 300, 200};
    struct {
        FrozenList list;
        int x, y;
        bool redraw;
    } cases[] = {
        {FrozenList::None, 50, 5, false},  // an ordinary element under the top band
        {FrozenList::None, 39, 19, true},  // one pixel into each band is allowed
        {FrozenList::None, 38, 30, false},
        {FrozenList::Column, 0, 19, false},
        {FrozenList::Column, 0, 20, true},
        {FrozenList::Row, 39, 0, false},
        {FrozenList::Row, 40, 0, true},
        {FrozenList::RightColumn, 300, 199, false},
        {FrozenList::RightColumn, 300, 200, true},
        {FrozenList::BottomRow, 299, 0, false},
        {FrozenList::BottomRow, 300, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(canvas::RedrawWanted(c.list, c.x, c.y, fz), c.redraw)
            << static_cast<int>(c.list) << " " << c.x << "," << c.y;
    EXPECT_FALSE(canvas::UncoveredByFrozen(FrozenList::None, 50, 19, fz));
    EXPECT_TRUE(canvas::UncoveredByFrozen(FrozenList::Row, 50, 0, fz));
    EXPECT_TRUE(canvas::UncoveredByFrozen(FrozenList::Column, 0, 25, fz));
}

TEST(CanvasRules, HoverGateLetsGoOverPopupsAndEscapeRects)
{
    std::vector<Placement> popups{{500, 500, 100, 50}};
    std::vector<RECT> escapes{{10, 10, 20, 20}};
    using canvas::HoverGate;
    struct {
        POINT client, screen;
        HoverGate gate;
    } cases[] = {
        {{50, 50}, {250, 250}, HoverGate::Track},
        {{-1, 50}, {199, 250}, HoverGate::Outside},
        {{201, 50}, {401, 250}, HoverGate::Outside},  // the area is 200 x 100
        {{200, 100}, {400, 300}, HoverGate::Track},   // its far edges count as inside
        {{50, 50}, {600, 550}, HoverGate::OverPopup},
        {{20, 20}, {220, 220}, HoverGate::EscapeRect},
    };
    for (const auto& c : cases)
        EXPECT_EQ(canvas::GateHover(c.client, c.screen, 200, 100, popups, escapes), c.gate)
            << c.client.x << "," << c.client.y;
}

TEST(CanvasRules, BarsShowWhileTheContentReachesPastTheClient)
{
    const int T = 17;
    // Content exactly as high as the client: no bar; one pixel more: the vertical bar,
    // and the area is T narrower with the full height.
    canvas::BarLayout l = canvas::LayoutBars(300, 200, 100, 200, At(1, 1), T);
    EXPECT_FALSE(l.vertical);
    EXPECT_FALSE(l.horizontal);
    EXPECT_EQ(l.area.cx, 300);
    EXPECT_EQ(l.area.cy, 200);
    EXPECT_EQ(l.vBar, (Placement{300, 0, 0, 0}));
    EXPECT_EQ(l.hBar, (Placement{0, 200, 0, 0}));

    l = canvas::LayoutBars(300, 200, 100, 201, At(1, 1), T);
    EXPECT_TRUE(l.vertical);
    EXPECT_FALSE(l.horizontal);
    EXPECT_EQ(l.vBar, (Placement{283, 0, 17, 183}));
    EXPECT_EQ(l.hBar, (Placement{0, 183, 0, 0}));  // room kept free, empty size
    EXPECT_EQ(l.area.cx, 283);
    EXPECT_EQ(l.area.cy, 200);

    l = canvas::LayoutBars(300, 200, 301, 100, At(1, 1), T);
    EXPECT_TRUE(l.horizontal);
    EXPECT_FALSE(l.vertical);
    EXPECT_EQ(l.hBar, (Placement{0, 183, 283, 17}));
    EXPECT_EQ(l.area.cx, 300);
    EXPECT_EQ(l.area.cy, 183);

    l = canvas::LayoutBars(300, 200, 301, 201, At(1, 1), T);
    EXPECT_TRUE(l.horizontal && l.vertical);
    EXPECT_EQ(l.area.cx, 283);
    EXPECT_EQ(l.area.cy, 183);

    // Once scrolled, the bar stays until the offset comes back.
    l = canvas::LayoutBars(300, 200, 100, 150, At(1, 60), T);
    EXPECT_TRUE(l.vertical);
    // Bars without arrows have no thickness.
    l = canvas::LayoutBars(300, 200, 100, 201, At(1, 1), 0);
    EXPECT_EQ(l.area.cx, 300);
}

TEST(CanvasRules, AMessageRowBandSelectsEveryRowInsideTheBoxOfTheRowsItMeets)
{
    int L = 1, T = 1;
    Fakes f;
    std::vector<Fake*> rows;
    for (int i = 0; i < 6; ++i) rows.push_back(f.Add("row", 1, 1 + i * 20, 200, 20, &L, &T));
    // Row i's edges, taken one pixel further: top 20i + 1, bottom 20i + 21.
    struct Case {
        RECT band;
        int first, last;  // -1: none
    } cases[] = {
        {{10, 45, 50, 85}, 2, 4},
        {{10, 45, 50, 81}, 2, 3},   // a band ending on a row's top does not reach it
        {{10, 41, 50, 42}, 1, 2},   // the edge a row shares with the next meets both
        {{210, 45, 250, 85}, -1, -1},  // right of every row
    };
    for (const Case& c : cases) {
        auto chosen = canvas::SelectRowsInBand(rows, c.band, View{1, 1, 300, 200});
        std::vector<Fake*> want;
        for (int i = c.first; i >= 0 && i <= c.last; ++i) want.push_back(rows[i]);
        EXPECT_EQ(chosen, want) << c.band.top << ".." << c.band.bottom;
    }
}

TEST(CanvasRules, AScrollStepMovesAllButTheFrozenBandsAndTheFrame)
{
    using canvas::PlanScroll;
    const View v{1, 1, 300, 200};
    const Frozen bands{20, 40, 0, 0};
    auto same = [](const RECT& a, const RECT& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    struct Case {
        const char* what;
        Frozen f;
        int rowsBottom, columnsRight, dx, dy;
        bool move;
        RECT from;
        POINT to;
        std::vector<RECT> paint;
    } cases[] = {
        {"down 15 under the header band", bands, 20, 40, 0, 15, true, {0, 35, 300, 199}, {0, 20},
         {{0, 0, 300, 20}, {0, 184, 300, 199}, {0, 199, 300, 200}}},
        {"up 15", bands, 20, 40, 0, -15, true, {0, 20, 300, 184}, {0, 35},
         {{0, 0, 300, 20}, {0, 20, 300, 35}, {0, 199, 300, 200}}},
        {"down without bands keeps the frame's first row", Frozen{}, 0, 0, 0, 5, true,
         {0, 6, 300, 199}, {0, 1}, {{0, 0, 300, 1}, {0, 194, 300, 199}, {0, 199, 300, 200}}},
        {"header rows reaching below the band", bands, 26, 40, 0, 5, true, {0, 31, 300, 199},
         {0, 26}, {{0, 0, 300, 26}, {0, 194, 300, 199}, {0, 199, 300, 200}}},
        {"right 30 beside the row headers", bands, 20, 40, 30, 0, true, {70, 0, 299, 200}, {40, 0},
         {{0, 0, 40, 200}, {269, 0, 299, 200}, {299, 0, 300, 200}}},
        {"left 30 before a frozen right band", Frozen{20, 40, 250, 0}, 20, 40, -30, 0, true,
         {40, 0, 220, 200}, {70, 0}, {{0, 0, 40, 200}, {40, 0, 70, 200}, {250, 0, 300, 200}}},
        {"a step as long as the moving part", bands, 20, 40, 0, 179, false, {}, {}, {{0, 0, 300, 200}}},
        {"no step", bands, 20, 40, 0, 0, false, {}, {}, {{0, 0, 300, 200}}},
        {"both axes", bands, 20, 40, 3, 3, false, {}, {}, {{0, 0, 300, 200}}},
        {"a frozen bottom band", Frozen{20, 40, 0, 180}, 20, 40, 0, 3, false, {}, {}, {{0, 0, 300, 200}}},
    };
    for (const Case& c : cases) {
        canvas::ScrollPlan p = PlanScroll(v, c.f, c.rowsBottom, c.columnsRight, c.dx, c.dy);
        EXPECT_EQ(p.move, c.move) << c.what;
        if (c.move) {
            EXPECT_TRUE(same(p.from, c.from)) << c.what;
            EXPECT_EQ(p.to.x, c.to.x) << c.what;
            EXPECT_EQ(p.to.y, c.to.y) << c.what;
        }
        ASSERT_EQ(p.paint.size(), c.paint.size()) << c.what;
        for (size_t i = 0; i < c.paint.size(); ++i) EXPECT_TRUE(same(p.paint[i], c.paint[i])) << c.what << " " << i;
    }
}
