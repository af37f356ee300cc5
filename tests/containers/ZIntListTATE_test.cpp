/*
 * Checks a grid kept as a list of rows of integers: positions count from 1, one past the end gives
 * null, and after Release and initialize new rows start again at position 1.
 */
#include <gtest/gtest.h>

#include "ZIntListTATE.h"

TEST(ZIntListTATE, GridRowsAndValues)
{
    ZIntListTATE grid;
    ZIntListYOKO* row = grid.CreateElm();
    row->CreateElm(5);
    row->CreateElm(7);
    grid.CreateElm()->CreateElm(9);
    EXPECT_EQ(grid.GetIndexElm(1)->GetIndexElm(2)->GetNum(), 7);
    EXPECT_EQ(grid.GetIndexElm(2)->GetIndexElm(1)->GetNum(), 9);
    EXPECT_EQ(grid.GetIndexElm(3), nullptr);
    EXPECT_EQ(row->GetIndexElm(3), nullptr);
    grid.Release();
    grid.initialize();
    EXPECT_EQ(grid.GetFirstElm(), nullptr);
    ZIntListYOKO* fresh = grid.CreateElm();
    EXPECT_EQ(grid.GetFirstElm(), fresh);
    EXPECT_EQ(grid.GetIndexElm(1), fresh);
}
