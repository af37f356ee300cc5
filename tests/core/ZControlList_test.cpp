/*
 * Checks a list of controls that is reached by index, by control pointer and through the links
 * between its elements, and that can be filled again after it was emptied. The controls are locals
 * of each test, handed over by address.
 */
#include <gtest/gtest.h>

#include "ZControl.h"
#include "ZControlList.h"

namespace {
class Dummy : public ZControl {
public:
    Dummy() : ZControl(const_cast<char*>("d"), 0, 0, 1, 1) {}
    void Show(HWND, int) override {}
};
}  // namespace

TEST(ZControlList, IndexingIsOneBasedAndBounded)
{
    Dummy a, b, c;
    ZControlList list;
    EXPECT_EQ(list.GetFirstControlElm(), nullptr);
    list.AddControl(&a);
    list.AddControl(&b);
    ZControlListElement* third = list.AddControl(&c);
    EXPECT_EQ(list.GetCount(), 3);
    // With three entries the valid indexes are 1 to 3; 0, 4 and -1 give null.
    EXPECT_EQ(list.GetIndexElement(0), nullptr);
    EXPECT_EQ(list.GetIndexElement(4), nullptr);
    EXPECT_EQ(list.GetIndexElement(-1), nullptr);
    EXPECT_EQ(list.GetIndexElement(1)->GetControl(), &a);
    EXPECT_EQ(list.GetIndexElement(3), third);
    EXPECT_EQ(list.GetLastControlElm(), third);
    EXPECT_EQ(third->GetPrevElement()->GetControl(), &b);
    EXPECT_EQ(list.GetControlElement(&b), list.GetIndexElement(2));
    Dummy other;
    EXPECT_EQ(list.GetControlElement(&other), nullptr);
}

TEST(ZControlList, ReleaseEmptiesAndTheListCanBeReused)
{
    Dummy a, b;
    ZControlList list;
    list.AddControl(&a);
    list.Release();
    // The list is reused only after Release and then initialize, in this order.
    list.initialize();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetFirstControlElm(), nullptr);
    list.AddControl(&b);
    EXPECT_EQ(list.GetIndexElement(1)->GetControl(), &b);
    EXPECT_EQ(list.GetCount(), 1);
}
