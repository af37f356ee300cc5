/*
 * Checks the lists of references to elements, and the lists of such lists that stand for rows of
 * cells. Positions count from 1, and 0 or null means that nothing was found. The lists do not own
 * the elements, so each test keeps its elements alive itself. Point queries add the scroll offsets
 * an element borrows by pointer and prefer the element that comes first in the list. The last test
 * compares a list long enough to use an index with a plain walk, again after each kind of change,
 * since a stale index would give wrong answers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ZPanelControlElement.h"
#include "ZPanelControlWrapList.h"

namespace {
// Makes an element with no offsets lent to it, which then count as 0. The caller owns it and has
// to keep it for as long as a list refers to it.
std::unique_ptr<ZPanelControlElement> Box(int l, int t, int w, int h)
{
    auto e = std::make_unique<ZPanelControlElement>();
    e->SetLeft(l);
    e->SetTop(t);
    e->SetWidth(w);
    e->SetHeight(h);
    return e;
}

// Positions start at 1 and have to exist, because the reference is used at once. The element
// inside it may be null.
ZPanelControlElement* At(ZPanelControlWrapList& list, int n)
{
    return list.GetIndexElement(n)->GetZPanelControlElement();
}
}  // namespace

// A point hits when, with the offset added, it lies between the edges, both included. The right
// edge is 10 + 50 = 60, so x = 60 hits and 61 misses; scrolled by 100, x = -40 gives -40 + 100 =
// 60 and hits again.
TEST(ZPanelControlWrapList, PointHitIncludesEdgesAndFollowsScrolling)
{
    auto e = Box(10, 10, 50, 20);
    ZPanelControlWrapList list;
    list.AddZPanelControlWrapElement(e.get());
    int scrollX = 0, scrollY = 0;
    // The element keeps the addresses, so changing scrollX and scrollY in the loop is enough to
    // scroll it.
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
    // An empty list has no extreme element and answers null.
    EXPECT_EQ(list.GetControlWrapElementMostLeft(), nullptr);
    EXPECT_EQ(list.GetControlWrapElementMostTop(), nullptr);
    list.AddZPanelControlWrapElement(a.get());
    list.AddZPanelControlWrapElement(b.get());
    list.AddZPanelControlWrapElement(c.get());
    // The point lies in both large boxes, and the one added first wins. Ties go the same way
    // below: the first and third boxes share left 0, the second and third share top 0.
    EXPECT_EQ(list.GetPointElement(POINT{60, 60}), a.get());
    EXPECT_EQ(list.GetControlWrapElementMostLeft()->GetZPanelControlElement(), a.get());
    EXPECT_EQ(list.GetControlWrapElementMostTop()->GetZPanelControlElement(), b.get());
    EXPECT_EQ(list.GetControlWrapElementIndex(c.get()), 3);
    EXPECT_EQ(list.GetControlWrapElement(b.get()), list.GetIndexElement(2));
    auto stranger = Box(0, 0, 1, 1);
    // An element that is not in the list gives 0, which is free to mean this because positions
    // start at 1.
    EXPECT_EQ(list.GetControlWrapElementIndex(stranger.get()), 0);
}

// Collects the listed elements that hold a corner of the given one. Overlap alone is not enough:
// the box wholly inside holds no corner and is left out. The element itself holds its own corners,
// so it appears in the result, which keeps the list's order.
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
    // The new reference goes in front of the one given, so it becomes the first, and the list
    // reads c, a, b.
    ZPanelControlWrapElement* wc = list.InsertAddZPanelControlWrapElement(c.get(), wa);
    EXPECT_EQ(list.GetFirstElement(), wc);
    EXPECT_EQ(list.GetLastElement(), wb);
    EXPECT_EQ(list.GetCount(), 3);
    // Insert moves a reference already in the list to the place behind the second one, where
    // InsertAdd put a new one in front. The count stays 3 and the last element has to be updated.
    list.Insert(wc, wb);  // c, a, b -> a, b, c
    EXPECT_EQ(At(list, 1), a.get());
    EXPECT_EQ(At(list, 3), c.get());
    EXPECT_EQ(list.GetLastElement(), wc);
    // Deleting the last reference has to move the end of the list back and clear the link that
    // pointed to it.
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
    // The query looks for the row whose cells end at the probe's bottom, 20 + 20 = 40, and gives
    // that row's number. The probe's left of 500 plays no part.
    EXPECT_EQ(rows.GetControlWrapElementListEqualBottom(probe.get()), 2);
    auto probeRight = Box(60, 500, 40, 1);  // right 100: the second cell of row 1
    EXPECT_EQ(rows.GetControlWrapElementListEqualRight(probeRight.get()), 2);
    // This probe's right and bottom are 0, the same as those of the header cell of size 0, yet
    // both answers are 0: such a cell does not count as a match.
    auto none = Box(0, 0, 0, 0);
    EXPECT_EQ(rows.GetControlWrapElementListEqualRight(none.get()), 0);
    EXPECT_EQ(rows.GetControlWrapElementListEqualBottom(none.get()), 0);

    // The new row goes in front of the one given, so the last row stays the same.
    ZPanelControlWrapList* first = rows.InsertCreateZPanelControlWrapList(row1);
    EXPECT_EQ(rows.GetFirstElement(), first);
    EXPECT_EQ(rows.GetLastElement(), row2);
    EXPECT_EQ(rows.GetCount(), 3);

    // Releasing the rows deletes references only: the elements stay usable.
    rows.Release();
    rows.initialize();
    EXPECT_EQ(rows.GetCount(), 0);
    // The caption is used after the rows are gone to show that the element itself was not released
    // with them.
    r2b->SetCaption("alive");
    EXPECT_STREQ(r2b->PeekCaption(), "alive");
}

namespace {
// The first element in list order that holds p, by walking the list as a short list is.
ZPanelControlElement* Walk(ZPanelControlWrapList& list, POINT p)
{
    for (int i = 1; i <= list.GetCount(); ++i) {
        ZPanelControlElement* e = At(list, i);
        if (!e) continue;
        int x = p.x + e->GetDrawLeft(), y = p.y + e->GetDrawTop();
        if (e->GetLeft() <= x && x <= e->GetRight() && e->GetTop() <= y && y <= e->GetBottom()) return e;
    }
    return nullptr;
}

// Every point of a stretch of the client answers as the walk does; the first that does
// not, or "".
std::string Mismatch(ZPanelControlWrapList& list)
{
    // Steps of 3 and 7 are smaller than the smallest box, 10 by 10, so no box within the stretch
    // is stepped over. The start at -45 takes in the box at (-30, -30).
    for (int y = -45; y < 700; y += 3)
        for (int x = -45; x < 500; x += 7)
            if (list.GetPointElement(POINT{x, y}) != Walk(list, POINT{x, y}))
                return std::to_string(x) + "," + std::to_string(y);
    return "";
}
}  // namespace

TEST(ZPanelControlWrapList, ALongListAnswersAsTheWalkDoesAlsoAfterChanges)
{
    // Cells that scroll, frozen headers that do not scroll down, overlapping boxes, a tall
    // one over every row, a negative one, and a gap in the list.
    int L = 1, T = 1, zero = 0;
    // Declared before the list, so the elements are destroyed after the references to them. The
    // vector may grow, but the elements stay at their addresses, as it holds pointers.
    std::vector<std::unique_ptr<ZPanelControlElement>> owned;
    ZPanelControlWrapList list;
    // Builds an element, lends it the two offsets given and appends it. The different pairs of
    // pointers make the cells, the frozen headers and the frozen column scroll differently.
    auto add = [&](int l, int t, int w, int h, int* dl, int* dt) {
        owned.push_back(Box(l, t, w, h));
        owned.back()->SetDrawLeft(dl);
        owned.back()->SetDrawTop(dt);
        list.AddZPanelControlWrapElement(owned.back().get());
        return owned.back().get();
    };
    for (int c = 0; c < 6; ++c) add(41 + c * 60, 0, 60, 20, &L, &zero);
    for (int r = 0; r < 40; ++r) {
        add(0, 21 + r * 20, 40, 20, &zero, &T);
        for (int c = 0; c < 6; ++c) add(41 + c * 60, 21 + r * 20, 60, 20, &L, &T);
    }
    ZPanelControlElement* over = add(100, 50, 130, 95, &L, &T);  // later: loses overlaps
    // A box from y = -400 to 4600 crosses all the rows, so an index that files elements by height
    // has to find it at each of them.
    add(300, -400, 20, 5000, &L, &T);
    add(-30, -30, 10, 10, nullptr, nullptr);
    list.AddZPanelControlWrapElement(nullptr);
    // The list holds 6 headers, 40 rows of 7, three extra boxes and one null reference: 290 in
    // all.
    ASSERT_GE(list.GetCount(), 64) << "long enough for the index";
    EXPECT_EQ(Mismatch(list), "");

    L = 95;  // scrolling changes the offsets, not the index
    T = 233;
    EXPECT_EQ(Mismatch(list), "") << "scrolled";
    // The move is made on the element, not through the list, so the list has to notice a change it
    // was not told about.
    over->Move(60, 300, 200, 100, 0);
    EXPECT_EQ(Mismatch(list), "") << "after a move";
    At(list, 10)->SetTop(700);
    EXPECT_EQ(Mismatch(list), "") << "after a setter";
    // The same element is now in the list twice. Its new reference at position 3 comes before the
    // cells, so it wins overlaps that it lost before.
    list.InsertAddZPanelControlWrapElement(over, list.GetIndexElement(3));
    EXPECT_EQ(Mismatch(list), "") << "after an insert at the front";
    // Position 3 is the reference just inserted, so this undoes it; the next call removes one from
    // among the cells.
    list.DeleteElm(list.GetIndexElement(3));
    list.DeleteElm(list.GetIndexElement(50));
    EXPECT_EQ(Mismatch(list), "") << "after deletions";
    // The number of references stays the same here and only what one of them points to changes, so
    // a check of the count alone would miss it.
    list.GetIndexElement(20)->SetZPanelControlElement(over);
    EXPECT_EQ(Mismatch(list), "") << "after a reference changed";
    list.Release();
    // The last 70 elements are added in reverse, so overlaps now go to what used to be the later
    // one. Seventy keeps the list above the length of 64 needed for the index.
    for (int i = 0; i < 70; ++i) list.AddZPanelControlWrapElement(owned[owned.size() - 1 - i].get());
    EXPECT_EQ(Mismatch(list), "") << "refilled";
}
