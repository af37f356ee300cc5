// The owning element list: its factories append in creation order with the initial
// caption set, and its lookups find the first element in list order.
#include <gtest/gtest.h>
#include <windows.h>

#include "ZPanelElementList.h"
#include "ZPanelSuusikiEditElement.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }
}  // namespace

TEST(ZPanelElementList, FactoriesAppendWithRectangleAndInitialCaption)
{
    ZPanelElementList list;
    ZPanelSuusikiEditElement* a = list.CreateZPanelSuusikiEditElement(Text("=A1"), 1, 2, 30, 40);
    EXPECT_EQ(list.GetCount(), 1);
    ZPanelSuusikiEditElement* b = list.CreateZPanelSuusikiEditElement(Text("b"), 5, 6, 7, 8);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetLastElement(), b);
    EXPECT_EQ(list.GetFirstPanelElm(), a);
    EXPECT_EQ(a->GetLeft(), 1);
    EXPECT_EQ(a->GetHeight(), 40);
    EXPECT_STREQ(a->PeekCaption(), "=A1");
    EXPECT_EQ(a->IsUpdate(), 0);
    // No host and no offsets: the canvas panel's factories give those.
    EXPECT_EQ(b->GetHWND(), nullptr);
    EXPECT_EQ(b->GetDrawLeft(), 0);
    list.Release();
    list.initialize();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(ZPanelElementList, PointLookupTakesTheOlderOfOverlappingElements)
{
    ZPanelElementList list;
    EXPECT_EQ(list.GetPointElement(POINT{0, 0}), nullptr);
    int L = 50, T = 20;
    ZPanelControlElement* older = list.CreateZPanelSuusikiEditElement(Text(""), 100, 100, 40, 30);
    ZPanelControlElement* newer = list.CreateZPanelSuusikiEditElement(Text(""), 120, 110, 40, 30);
    for (ZPanelControlElement* e : {older, newer}) {
        e->SetDrawLeft(&L);
        e->SetDrawTop(&T);
    }
    EXPECT_EQ(list.GetPointElement(POINT{50, 80}), older);  // (100, 100) less (50, 20)
    EXPECT_EQ(list.GetPointElement(POINT{90, 110}), older);  // the right and bottom edges
    EXPECT_EQ(list.GetPointElement(POINT{91, 105}), newer);
    EXPECT_EQ(list.GetPointElement(POINT{49, 80}), nullptr);
    // Hidden and disabled elements are found all the same.
    older->isHidden(1);
    older->isEnable(0);
    EXPECT_EQ(list.GetPointElement(POINT{60, 90}), older);
}

TEST(ZPanelElementList, FieldNameLookupTakesTheOlderOfTwo)
{
    ZPanelElementList list;
    ZPanelControlElement* a = list.CreateZPanelSuusikiEditElement(Text(""), 0, 0, 1, 1);
    ZPanelControlElement* b = list.CreateZPanelSuusikiEditElement(Text(""), 0, 0, 1, 1);
    a->SetKoumokuName("price");
    b->SetKoumokuName("price");
    EXPECT_EQ(list.GetZPanelControlElementKoumokuName("price"), a);
    EXPECT_EQ(list.GetZPanelControlElementKoumokuName("Price"), nullptr);
    EXPECT_EQ(list.GetZPanelControlElementKoumokuName(nullptr), nullptr);
}
