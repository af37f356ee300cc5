// The interaction flags of windows and elements.
#include <gtest/gtest.h>

#include "Statable.h"

namespace {
// Sets two of Statable's four flags through accessors that write when given a value, and checks
// that the other two stay 0.
struct Flags : Statable {};
}  // namespace

TEST(Statable, FlagsStartClearAndAreIndependent)
{
    Flags s;
    EXPECT_EQ(s.isSelect() + s.isMouseOver() + s.isOnLbtDown() + s.isFocus(), 0);
    s.isFocus(1);
    s.isMouseOver(1);
    EXPECT_EQ(s.isFocus(), 1);
    EXPECT_EQ(s.isMouseOver(), 1);
    EXPECT_EQ(s.isSelect(), 0);
    EXPECT_EQ(s.isOnLbtDown(), 0);
}
