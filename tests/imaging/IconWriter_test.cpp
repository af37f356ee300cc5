// The icon-state mixins: where the icon goes, and that they hold handles, not icons.
#include <gtest/gtest.h>
#include <windows.h>

#include "IconWriter.h"

namespace {
HICON Fake(int n) { return reinterpret_cast<HICON>(static_cast<INT_PTR>(n)); }
}  // namespace

TEST(IconWriter, StartsEmptyAndPlacesTheIcon)
{
    IconEnableSelectWriter w;
    RECT r{1, 1, 1, 1};
    w.GetIconRect(&r);
    EXPECT_EQ(r.left | r.top | r.right | r.bottom, 0);
    EXPECT_EQ(w.GetDefIcon(), nullptr);
    EXPECT_EQ(w.GetOverIcon(), nullptr);
    EXPECT_EQ(w.GetSelectIcon(), nullptr);
    EXPECT_EQ(w.GetEnableIcon(), nullptr);

    w.SetDefIconLeft(4);
    w.SetDefIconTop(0);
    w.SetDefIconWidth(24);
    w.SetDefIconHeight(24);
    w.GetIconRect(&r);
    EXPECT_EQ(r.left, 4);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 28);
    EXPECT_EQ(r.bottom, 24);
}

TEST(IconWriter, CopiesShareTheHandles)
{
    IconSelectOverWriter a;
    a.SetDefIcon(Fake(11));
    a.SetOverIcon(Fake(12));
    a.SetSelectIcon(Fake(13));
    a.SetSelectOverIcon(Fake(14));
    IconSelectOverWriter b = a;
    EXPECT_EQ(b.GetDefIcon(), Fake(11));
    EXPECT_EQ(b.GetOverIcon(), Fake(12));
    EXPECT_EQ(b.GetSelectIcon(), Fake(13));
    EXPECT_EQ(b.GetSelectOverIcon(), Fake(14));
    // Replacing one copy's icon leaves the other alone.
    b.SetDefIcon(Fake(21));
    EXPECT_EQ(a.GetDefIcon(), Fake(11));
    // One chain: every writer is an IconWriter.
    IconWriter* base = &b;
    EXPECT_EQ(base->GetDefIcon(), Fake(21));
}
