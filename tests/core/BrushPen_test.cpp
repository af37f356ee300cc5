// The pens of windows and elements.
#include <gtest/gtest.h>
#include <windows.h>

#include "BrushPen.h"

TEST(BrushPen, DefaultIsSolidBlackWidthOneNoFillNoDashes)
{
    BrushPen p;
    EXPECT_EQ(p.GetPenStyle(), PS_SOLID);
    EXPECT_EQ(p.GetPenWidth(), 1);
    EXPECT_EQ(p.GetPenCr(), 0x000000u);
    EXPECT_EQ(p.GetPaintBl(), 0);
    EXPECT_EQ(p.GetCStyle(), 0);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(p.GetPStyle(i), 0u);
    // The loop covers 0 to 15; index 16, one past it, must read as 0 too.
    EXPECT_EQ(p.GetPStyle(16), 0u);

    // This writes through the pointer the getter returns, so the copy must carry the array too.
    p.GetPStyle()[3] = 7;
    p.SetCStyle(4);
    p.SetPenCr(0x112233);
    BrushPen copy(p);
    EXPECT_EQ(copy.GetPStyle(3), 7u);
    EXPECT_EQ(copy.GetCStyle(), 4);
    EXPECT_EQ(copy.GetPenCr(), 0x112233u);
}
