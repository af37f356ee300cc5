/*
 * Checks that the total size counts storage, not text: three elements give 3 x 32768 = 98304, even
 * with one empty. Lookups start at 1.
 */
#include <gtest/gtest.h>

#include "ZBigStringList.h"

TEST(ZBigStringList, TotalSizeIsOneBufferPerElement)
{
    ZBigStringList list;
    list.CreateStringElm("a");
    list.CreateStringElm("");
    list.CreateStringElm("long text");
    EXPECT_EQ(list.GetAllStrCount(), 98304);
    EXPECT_STREQ(list.GetIndexStringElm(3)->GetStr(), "long text");
    EXPECT_EQ(list.GetIndexElm(list.GetIndexStringElm(2)), 2);
    EXPECT_EQ(list.GetIndexStringElm(4), nullptr);
    list.Release();
    list.initialize();
    EXPECT_EQ(list.GetAllStrCount(), 0);
}
