// The canvas area's drawing order without a window: which elements draw, in which order,
// and what is filled behind the frozen bands, on a memory-DC canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CanvasFakes.h"
#include "Pixels.h"
#include "TestCanvas.h"
#include "canvas/CanvasPaint.h"

using canvas::Frozen;
using canvas::View;
using Names = std::vector<std::string>;

namespace {
constexpr COLORREF kBack = RGB(238, 238, 238);
constexpr COLORREF kPen = RGB(200, 30, 40);
constexpr COLORREF kDirt = RGB(10, 20, 30);
}  // namespace

TEST(CanvasPaint, GroundIsFilledAndFramedOnce)
{
    TestCanvas c(60, 40);
    canvas::PaintGround(c.dc(), View{1, 1, 60, 40}, kBack, kPen);
    EXPECT_TRUE(AreaColour(c.dc(), RECT{1, 1, 59, 39}, kBack));
    EXPECT_TRUE(AreaColour(c.dc(), RECT{0, 0, 60, 1}, kPen));
    EXPECT_TRUE(AreaColour(c.dc(), RECT{59, 0, 60, 40}, kPen));
}

TEST(CanvasPaint, VisibleElementsDrawInListOrderAndTheRestAreSkipped)
{
    int L = 1, T = 1;
    Fakes f;
    std::vector<Fake*> list{f.Add("first", 1, 1, 10, 10, &L, &T),
                            f.Add("beyond", 101, 1, 10, 10, &L, &T),
                            f.Add("second", 5, 5, 10, 10, &L, &T),
                            f.Add("above", 1, -20, 10, 10, &L, &T)};
    canvas::DrawVisible(nullptr, list, View{1, 1, 100, 100});
    EXPECT_EQ(f.log, (Names{"first", "second"}));
    f.log.clear();
    canvas::DrawVisible(nullptr, list, View{30, 1, 100, 100});  // scrolled right
    EXPECT_EQ(f.log, (Names{"beyond"}));
}

TEST(CanvasPaint, FrozenTopBandIsFilledAndItsRowsDrawnWithoutALeftTest)
{
    TestCanvas c(200, 100);
    gdi::Fill(c.dc(), c.bounds(), kDirt);
    int L = 150, zero = 0;
    Fakes f;
    // One header scrolled far left out of view still draws (no left test); one below
    // the client's height does not.
    std::vector<Fake*> rows{f.Add("A", 1, 1, 60, 20, &L, &zero), f.Add("B", 61, 1, 60, 20, &L, &zero),
                            f.Add("low", 61, 120, 60, 20, &L, &zero)};
    canvas::DrawFrozen(c.dc(), rows, std::vector<Fake*>{}, static_cast<Fake*>(nullptr),
                       View{L, 1, 200, 100}, Frozen{20, 0, 0, 0}, kBack);
    EXPECT_EQ(f.log, (Names{"A", "B"}));
    EXPECT_TRUE(AreaColour(c.dc(), RECT{0, 0, 200, 20}, kBack));
    EXPECT_TRUE(AreaColour(c.dc(), RECT{0, 20, 200, 100}, kDirt));
}

TEST(CanvasPaint, FrozenColumnsDrawInViewAndTheHeaderRowGoesOverThem)
{
    TestCanvas c(200, 100);
    gdi::Fill(c.dc(), c.bounds(), kDirt);
    int L = 1, T = 1, zero = 0;
    Fakes f;
    std::vector<Fake*> rows{f.Add("colA", 41, 1, 60, 20, &L, &zero),
                            f.Add("wide", 1, 1, 200, 20, &L, &zero)};
    std::vector<Fake*> cols{f.Add("row1", 1, 21, 40, 20, &zero, &T),
                            f.Add("gone", 1, 300, 40, 20, &zero, &T),
                            f.Add("row2", 1, 41, 40, 20, &zero, &T)};
    canvas::DrawFrozen(c.dc(), rows, cols, static_cast<Fake*>(nullptr), View{1, 1, 200, 100},
                       Frozen{20, 40, 0, 0}, kBack);
    // Top rows, the columns in view, then the top rows that reach into the columns again.
    EXPECT_EQ(f.log, (Names{"colA", "wide", "row1", "row2", "wide"}));
    // Without a corner element the box where the bands meet (41 x 21) stays empty.
    EXPECT_TRUE(AreaColour(c.dc(), RECT{0, 0, 41, 21}, kBack));
    EXPECT_TRUE(AreaColour(c.dc(), RECT{41, 20, 200, 100}, kDirt));
}

TEST(CanvasPaint, CornerElementIsDrawnLastAfterTheMarginsAreFilled)
{
    TestCanvas c(200, 100);
    gdi::Fill(c.dc(), c.bounds(), kDirt);
    int L = 1, T = 1, zero = 0;
    Fakes f;
    std::vector<Fake*> rows{f.Add("colA", 41, 5, 60, 20, &L, &zero)};
    std::vector<Fake*> cols{f.Add("row1", 3, 25, 38, 20, &zero, &T)};
    Fake* corner = f.Add("corner", 3, 5, 38, 20, &zero, &zero);
    canvas::DrawFrozen(c.dc(), rows, cols, corner, View{1, 1, 200, 100}, Frozen{25, 41, 0, 0},
                       kBack);
    EXPECT_EQ(f.log.back(), "corner");
    // The strip above the rows (corner top 5) across the columns, and the strip left of
    // the columns (corner left 3) down the rows, are filled.
    EXPECT_TRUE(AreaColour(c.dc(), RECT{0, 0, 41, 5}, kBack));
    EXPECT_TRUE(AreaColour(c.dc(), RECT{0, 0, 3, 25}, kBack));
}

TEST(CanvasPaint, NothingFrozenDrawsNothing)
{
    TestCanvas c(50, 50);
    gdi::Fill(c.dc(), c.bounds(), kDirt);
    Fakes f;
    Fake* corner = f.Add("corner", 1, 1, 10, 10);
    canvas::DrawFrozen(c.dc(), std::vector<Fake*>{}, std::vector<Fake*>{}, corner,
                       View{1, 1, 50, 50}, Frozen{}, kBack);
    EXPECT_TRUE(f.log.empty());
    EXPECT_TRUE(AreaColour(c.dc(), c.bounds(), kDirt));
}

TEST(CanvasPaint, FrozenRightBandFillsFromItsStart)
{
    TestCanvas c(200, 100);
    gdi::Fill(c.dc(), c.bounds(), kDirt);
    int T = 1, zero = 0;
    Fakes f;
    std::vector<Fake*> right{f.Add("total", 150, 1, 50, 20, &zero, &T),
                             f.Add("far", 210, 1, 50, 20, &zero, &T),
                             f.Add("below", 150, 200, 50, 20, &zero, &T)};
    canvas::DrawFrozenRight(c.dc(), right, View{1, 1, 200, 100}, Frozen{0, 0, 150, 0}, kBack);
    EXPECT_EQ(f.log, Names{"total"});
    EXPECT_TRUE(AreaColour(c.dc(), RECT{150, 0, 200, 100}, kBack));
    EXPECT_TRUE(AreaColour(c.dc(), RECT{0, 0, 150, 100}, kDirt));
    f.log.clear();
    canvas::DrawFrozenRight(c.dc(), right, View{1, 1, 200, 100}, Frozen{}, kBack);
    EXPECT_TRUE(f.log.empty());
}
