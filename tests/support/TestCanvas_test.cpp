// The canvas lends elements its offsets by address, starts at rest (1, 1) like a canvas
// panel, and reads its picture back top row first.
#include <gtest/gtest.h>
#include <windows.h>

#include "Pixels.h"
#include "TestCanvas.h"
#include "ZPanelControlElement.h"

// Checks the canvas from both sides: the offsets that elements hold by address, and the pixels
// read back after drawing through its DC. One ScrollTo call has to reach the elements without
// setting them again, while an element pointed at the frozen offset stays put on that axis.
TEST(TestCanvas, ElementsBorrowItsOffsetsAndFollowTheScroll)
{
    TestCanvas canvas(100, 60);
    ZPanelControlElement scrolling;
    scrolling.SetDrawLeft(canvas.LeftOffset());
    scrolling.SetDrawTop(canvas.TopOffset());
    ZPanelControlElement frozenRow;
    frozenRow.SetDrawLeft(canvas.LeftOffset());
    frozenRow.SetDrawTop(canvas.FrozenOffset());
    EXPECT_EQ(scrolling.GetDrawLeft(), 1);
    EXPECT_EQ(scrolling.GetDrawTop(), 1);

    canvas.ScrollTo(15, 40);
    EXPECT_EQ(scrolling.GetDrawLeft(), 15);
    EXPECT_EQ(scrolling.GetDrawTop(), 40);
    EXPECT_EQ(frozenRow.GetDrawLeft(), 15) << "a frozen row scrolls sideways";
    EXPECT_EQ(frozenRow.GetDrawTop(), 0) << "but not down";

    // With offsets 15 and 40, canvas point (20, 45) lands at 20 - 15 = 5 and 45 - 40 = 5.
    POINT p = canvas.ToClient(POINT{20, 45});
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 5);
    RECT r = canvas.ToClient(RECT{16, 41, 26, 51});
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.top, 1);
    EXPECT_EQ(r.right, 11);
    EXPECT_EQ(r.bottom, 11);
}

TEST(TestCanvas, StartsInItsGroundColourAndReadsTopRowFirst)
{
    TestCanvas canvas(30, 20, RGB(10, 20, 30));
    EXPECT_TRUE(AreaColour(canvas.dc(), canvas.bounds(), RGB(10, 20, 30)));
    SetPixel(canvas.dc(), 2, 0, RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(2, 0), RGB(255, 0, 0));
    // Row 19 is the bottom one; in a bottom-up picture the red pixel would turn up here.
    EXPECT_EQ(canvas.At(2, 19), RGB(10, 20, 30));
    canvas.Clear();
    EXPECT_EQ(canvas.At(2, 0), RGB(10, 20, 30));
}
