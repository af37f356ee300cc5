// The colours of windows and elements.
#include <gtest/gtest.h>
#include <windows.h>

#include "Colorable.h"

TEST(Colorable, DefaultsAreWhiteWithLightGreyStates)
{
    Colorable c;
    EXPECT_EQ(c.GetDefCr(), 0xFFFFFFu);
    EXPECT_EQ(c.GetOverCr(), 0xF4F4F4u);
    EXPECT_EQ(c.GetSelectCr(), 0xEEEEEEu);
    EXPECT_EQ(c.GetOnLbtDownCr(), 0xE0E0E0u);
    EXPECT_EQ(c.GetDisableCr(), 0xE0E0E0u);
    EXPECT_EQ(c.GetFocusCr(), 0xE0E0E0u);
    // COLORREF keeps red in the low byte, so 0xFFFFFA is white with its red lowered to 250, not
    // its blue.
    EXPECT_EQ(c.GetSelectionCr(), 0xFFFFFAu);
}
