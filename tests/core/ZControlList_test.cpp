#include <gtest/gtest.h>

#include "ZControl.h"
#include "ZControlList.h"
#include "ZMessageMap.h"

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
    list.initialize();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetFirstControlElm(), nullptr);
    list.AddControl(&b);
    EXPECT_EQ(list.GetIndexElement(1)->GetControl(), &b);
    EXPECT_EQ(list.GetCount(), 1);
}

namespace {
int HandlerA(HWND, WPARAM w, LPARAM, LRESULT* r)
{
    *r = static_cast<LRESULT>(w) * 2;
    return 1;
}
int HandlerB(HWND, WPARAM, LPARAM, LRESULT* r)
{
    *r = -1;
    return 2;
}
}  // namespace

TEST(ZMessageMap, HandlersAreKeptInOrderAndFoundByMessage)
{
    ZMessageMap map;
    EXPECT_EQ(map.GetFirstMsg(), nullptr);
    map.CreateMsgHandler(WM_SIZE, HandlerA);
    map.CreateMsgHandler(WM_MOVE, HandlerB);
    map.CreateMsgHandler(WM_SIZE, HandlerB);  // a second handler for the same message
    ASSERT_NE(map.GetFirstMsg(), nullptr);
    EXPECT_EQ(map.GetFirstMsg()->GetMsg(), static_cast<UINT>(WM_SIZE));
    EXPECT_EQ(map.GetFirstMsg()->GetNext()->GetMsg(), static_cast<UINT>(WM_MOVE));

    LRESULT r = 0;
    EXPECT_EQ(map.Dispatch(WM_SIZE, nullptr, 21, 0, &r), 1);
    EXPECT_EQ(r, 42);
    EXPECT_EQ(map.Dispatch(WM_MOVE, nullptr, 0, 0, &r), 2);
    EXPECT_EQ(map.Dispatch(WM_PAINT, nullptr, 0, 0, &r), 0);
}
