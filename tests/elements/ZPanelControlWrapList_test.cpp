#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ZPanelControlElement.h"
#include "ZPanelControlWrapList.h"

namespace {
std::unique_ptr<ZPanelControlElement> Box(int l, int t, int w, int h)
{
    auto e = std::make_unique<ZPanelControlElement>();
    e->SetLeft(l);
    e->SetTop(t);
    e->SetWidth(w);
    e->SetHeight(h);
    return e;
}

ZPanelControlElement* At(ZPanelControlWrapList& list, int n)
{
    return list.GetIndexElement(n)->GetZPanelControlElement();
}
}  // namespace

TEST(ZPanelControlWrapList, PointHitIncludesEdgesAndFollowsScrolling)
{
    auto e = Box(10, 10, 50, 20);
    ZPanelControlWrapList list;
    list.AddZPanelControlWrapElement(e.get());
    int scrollX = 0, scrollY = 0;
    e->SetDrawLeft(&scrollX);
    e->SetDrawTop(&scrollY);
    struct Case {
        int sx, sy, x, y;
        bool hit;
    } cases[] = {
        {0, 0, 60, 30, true},   {0, 0, 10, 10, true},    {0, 0, 61, 30, false},
        {0, 0, 60, 31, false},  {0, 0, 9, 10, false},    {100, 0, -40, 30, true},
        {100, 0, 60, 30, false}, {0, 5, 60, 25, true},   {0, 5, 60, 26, false},
    };
    for (const Case& c : cases) {
        scrollX = c.sx;
        scrollY = c.sy;
        ZPanelControlElement* got = list.GetPointElement(POINT{c.x, c.y});
        EXPECT_EQ(got, c.hit ? e.get() : nullptr) << c.sx << "," << c.sy << " " << c.x << "," << c.y;
    }
}

TEST(ZPanelControlWrapList, OverlapsAndExtremesPreferTheEarlierElement)
{
    auto a = Box(0, 40, 100, 100), b = Box(50, 0, 100, 100), c = Box(0, 0, 10, 10);
    ZPanelControlWrapList list;
    EXPECT_EQ(list.GetControlWrapElementMostLeft(), nullptr);
    EXPECT_EQ(list.GetControlWrapElementMostTop(), nullptr);
    list.AddZPanelControlWrapElement(a.get());
    list.AddZPanelControlWrapElement(b.get());
    list.AddZPanelControlWrapElement(c.get());
    EXPECT_EQ(list.GetPointElement(POINT{60, 60}), a.get());
    EXPECT_EQ(list.GetControlWrapElementMostLeft()->GetZPanelControlElement(), a.get());
    EXPECT_EQ(list.GetControlWrapElementMostTop()->GetZPanelControlElement(), b.get());
    EXPECT_EQ(list.GetControlWrapElementIndex(c.get()), 3);
    EXPECT_EQ(list.GetControlWrapElement(b.get()), list.GetIndexElement(2));
    auto stranger = Box(0, 0, 1, 1);
    EXPECT_EQ(list.GetControlWrapElementIndex(stranger.get()), 0);
}

TEST(ZPanelControlWrapList, CornerOverlap)
{
    auto e = Box(10, 10, 100, 100);
    auto topLeft = Box(0, 0, 20, 20);        // holds e's top-left corner
    auto inside = Box(40, 40, 10, 10);       // wholly inside e, holds no corner
    auto bottomRight = Box(105, 105, 5, 5);  // holds e's bottom-right corner
    auto away = Box(300, 300, 5, 5);
    ZPanelControlWrapList list;
    for (auto* p : {topLeft.get(), inside.get(), e.get(), bottomRight.get(), away.get()})
        list.AddZPanelControlWrapElement(p);
    ZPanelControlWrapList out;
    list.GetPointControlElementList(e.get(), &out);
    ASSERT_EQ(out.GetCount(), 3);
    EXPECT_EQ(At(out, 1), topLeft.get());
    EXPECT_EQ(At(out, 2), e.get());
    EXPECT_EQ(At(out, 3), bottomRight.get());
}

TEST(ZPanelControlWrapList, InsertDeleteAndMoveReferences)
{
    auto a = Box(0, 0, 1, 1), b = Box(0, 0, 1, 1), c = Box(0, 0, 1, 1);
    ZPanelControlWrapList list;
    ZPanelControlWrapElement* wa = list.AddZPanelControlWrapElement(a.get());
    ZPanelControlWrapElement* wb = list.AddZPanelControlWrapElement(b.get());
    ZPanelControlWrapElement* wc = list.InsertAddZPanelControlWrapElement(c.get(), wa);
    EXPECT_EQ(list.GetFirstElement(), wc);
    EXPECT_EQ(list.GetLastElement(), wb);
    EXPECT_EQ(list.GetCount(), 3);
    list.Insert(wc, wb);  // c, a, b -> a, b, c
    EXPECT_EQ(At(list, 1), a.get());
    EXPECT_EQ(At(list, 3), c.get());
    EXPECT_EQ(list.GetLastElement(), wc);
    list.DeleteElm(wc);
    EXPECT_EQ(list.GetLastElement(), wb);
    EXPECT_EQ(wb->GetNextElement(), nullptr);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetRateElement(wa, wb), wb);
}

TEST(ZPanelControlWrapListList, RowAndColumnQueries)
{
    // Two rows of cells 20 high and 50 wide; a header cell of size 0 leads row 2.
    auto r1a = Box(0, 0, 50, 20), r1b = Box(50, 0, 50, 20);
    auto zero = Box(0, 0, 0, 0), r2a = Box(0, 20, 50, 20), r2b = Box(50, 20, 50, 20);
    ZPanelControlWrapListList rows;
    ZPanelControlWrapList* row1 = rows.CreateZPanelControlWrapList();
    row1->AddZPanelControlWrapElement(r1a.get());
    row1->AddZPanelControlWrapElement(r1b.get());
    ZPanelControlWrapList* row2 = rows.CreateZPanelControlWrapList();
    row2->AddZPanelControlWrapElement(zero.get());
    row2->AddZPanelControlWrapElement(r2a.get());
    row2->AddZPanelControlWrapElement(r2b.get());

    EXPECT_EQ(rows.GetControlWrapElementIndex(r2b.get()), 2);
    EXPECT_EQ(rows.GetControlWrapElementList(r1b.get()), row1);
    EXPECT_EQ(rows.GetControlWrapElement(r2a.get()), row2->GetIndexElement(2));
    EXPECT_EQ(rows.GetControlWrapElementListEqualTop(r2b.get()), row2);
    auto probe = Box(500, 20, 10, 20);  // bottom 40, right 510
    EXPECT_EQ(rows.GetControlWrapElementListEqualBottom(probe.get()), 2);
    auto probeRight = Box(60, 500, 40, 1);  // right 100: the second cell of row 1
    EXPECT_EQ(rows.GetControlWrapElementListEqualRight(probeRight.get()), 2);
    auto none = Box(0, 0, 0, 0);
    EXPECT_EQ(rows.GetControlWrapElementListEqualRight(none.get()), 0);
    EXPECT_EQ(rows.GetControlWrapElementListEqualBottom(none.get()), 0);

    ZPanelControlWrapList* first = rows.InsertCreateZPanelControlWrapList(row1);
    EXPECT_EQ(rows.GetFirstElement(), first);
    EXPECT_EQ(rows.GetLastElement(), row2);
    EXPECT_EQ(rows.GetCount(), 3);

    // Releasing the rows deletes references only: the elements stay usable.
    rows.Release();
    rows.initialize();
    EXPECT_EQ(rows.GetCount(), 0);
    r2b->SetCaption("alive");
    EXPECT_STREQ(r2b->PeekCaption(), "alive");
}
