#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZListX.h"

namespace {
// An element that knows its name and counts live instances, so tests can see the
// order of a list and whether the list deleted what it owned.
struct Named : ZIdListXElement {
    explicit Named(char n) : name(n) { ++live; }
    ~Named() override { --live; }
    char name;
    static int live;
};
int Named::live = 0;

Named* Add(ZIdListX& list, char name)
{
    // The append step every typed list performs, through the public list interface.
    auto* e = new Named(name);
    ZListXElement* last = list.GetLastElement();
    last->SetNextElement(e);
    e->SetPrevElement(last);
    list.SetLastElement(e);
    list.SetCount(list.GetCount() + 1);
    return e;
}

// The order read forwards; fails the test when the backward links, the last pointer or
// the terminating null disagree with it.
std::string Order(ZBaseListX& list)
{
    std::string s;
    ZListXElement* prev = list.GetDummyElement();
    for (ZListXElement* e = list.GetFirstElement(); e; e = e->GetNextElement()) {
        EXPECT_EQ(e->GetPrevElement(), prev) << "broken back link before " << s;
        s += static_cast<Named*>(e)->name;
        prev = e;
    }
    EXPECT_EQ(list.GetLastElement(), prev) << "last pointer of " << s;
    return s;
}

struct Abc {
    ZIdListX list;
    Named* a = Add(list, 'A');
    Named* b = Add(list, 'B');
    Named* c = Add(list, 'C');
    Named* get(char n) { return n == 'A' ? a : n == 'B' ? b : c; }
};
}  // namespace

TEST(ZListX, EmptyListAnswers)
{
    ZListX list;
    EXPECT_EQ(list.GetFirstElement(), nullptr);
    EXPECT_EQ(list.GetIndexElement(1), nullptr);
    EXPECT_EQ(list.GetLastElement(), list.GetDummyElement());
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetSearchElement(list.GetDummyElement()), 0);
}

TEST(ZListX, PositionsAreOneBasedAndBounded)
{
    Abc t;
    struct Case {
        int n;
        char want;  // 0: null
    } cases[] = {{0, 0}, {-1, 0}, {4, 0}, {1, 'A'}, {2, 'B'}, {3, 'C'}};
    for (const Case& c : cases) {
        ZListXElement* e = t.list.GetIndexElement(c.n);
        if (!c.want)
            EXPECT_EQ(e, nullptr) << c.n;
        else
            EXPECT_EQ(static_cast<Named*>(e)->name, c.want) << c.n;
    }
    EXPECT_EQ(t.list.GetIndexElementId(t.c), 3);
    Named stranger('X');
    EXPECT_EQ(t.list.GetIndexElementId(&stranger), 0);
    EXPECT_EQ(t.list.GetSearchElement(t.b), 1);
    EXPECT_EQ(t.list.GetSearchElement(&stranger), 0);
}

TEST(ZListX, DeleteOutOfRangeChangesNothing)
{
    Abc t;
    t.list.Delete(0);
    t.list.Delete(4);
    t.list.Delete(-2);
    EXPECT_EQ(Order(t.list), "ABC");
    EXPECT_EQ(t.list.GetCount(), 3);
}

TEST(ZListX, DeletingRepairsLinksAndLast)
{
    int before = Named::live;
    {
        Abc t;
        t.list.Delete(3);  // the last of several: its predecessor becomes last
        EXPECT_EQ(Order(t.list), "AB");
        EXPECT_EQ(t.b->GetNextElement(), nullptr);
        t.list.DeleteElm(t.a);  // the first
        EXPECT_EQ(Order(t.list), "B");
        t.list.Delete(1);  // the only one
        EXPECT_EQ(t.list.GetLastElement(), t.list.GetDummyElement());
        EXPECT_EQ(t.list.GetFirstElement(), nullptr);
        EXPECT_EQ(t.list.GetCount(), 0);
        EXPECT_EQ(Named::live, before);
    }
    {
        Abc t;
        t.list.Delete(2);  // a middle one
        EXPECT_EQ(Order(t.list), "AC");
        EXPECT_EQ(t.list.GetCount(), 2);
    }
}

TEST(ZListX, SwapAndMoveKeepTheChainWhole)
{
    struct Case {
        const char* op;
        char a, b;
        const char* want;
    } cases[] = {
        {"Irekae", 'A', 'C', "CBA"}, {"Irekae", 'B', 'C', "ACB"}, {"Irekae", 'C', 'B', "ACB"},
        {"Irekae", 'A', 'B', "BAC"}, {"Irekae", 'B', 'A', "BAC"}, {"Irekae", 'B', 'B', "ABC"},
        {"Irekae", 'C', 'A', "CBA"}, {"Insert", 'A', 'C', "BCA"}, {"Insert", 'C', 'A', "CAB"},
        {"Insert", 'B', 'B', "ABC"}, {"Insert", 'A', 'B', "BAC"}, {"Insert", 'B', 'A', "BAC"},
        {"Insert", 'B', 'C', "ACB"}, {"Insert", 'C', 'B', "ACB"},
    };
    for (const Case& c : cases) {
        Abc t;
        if (std::string(c.op) == "Irekae")
            t.list.Irekae(t.get(c.a), t.get(c.b));
        else
            t.list.Insert(t.get(c.a), t.get(c.b));
        EXPECT_EQ(Order(t.list), c.want) << c.op << "(" << c.a << ", " << c.b << ")";
        EXPECT_EQ(t.list.GetCount(), 3);
    }
}

TEST(ZListX, MoveBetweenDistantElementsInALongerList)
{
    ZIdListX list;
    std::vector<Named*> e;
    for (char n : std::string("ABCDE")) e.push_back(Add(list, n));
    list.Insert(e[1], e[3]);  // B stands before D: goes directly after it
    EXPECT_EQ(Order(list), "ACDBE");
    list.Insert(e[4], e[2]);  // E (last) stands after C: goes directly before it
    EXPECT_EQ(Order(list), "AECDB");
    list.Irekae(e[4], e[1]);  // E and B (last), not adjacent
    EXPECT_EQ(Order(list), "ABCDE");
}

TEST(ZListX, RateElementNamesTheLaterOne)
{
    Abc t;
    EXPECT_EQ(t.list.GetRateElement(t.a, t.c), t.c);
    EXPECT_EQ(t.list.GetRateElement(t.c, t.a), t.c);
    EXPECT_EQ(t.list.GetRateElement(t.b, t.b), t.b);
    Named x('X'), y('Y');
    EXPECT_EQ(t.list.GetRateElement(&x, &y), &x);
}

TEST(ZListX, ReleaseDeletesAndLeavesAReusableList)
{
    int before = Named::live;
    ZIdListX list;
    Add(list, 'A');
    Add(list, 'B');
    list.Release();
    EXPECT_EQ(Named::live, before);
    // Nothing in the list may still name a deleted element.
    EXPECT_EQ(list.GetFirstElement(), nullptr);
    EXPECT_EQ(list.GetLastElement(), list.GetDummyElement());
    EXPECT_EQ(list.GetCount(), 0);
    list.initialize();
    Add(list, 'C');
    EXPECT_EQ(Order(list), "C");
}

TEST(ZListX, InitializeForgetsWithoutDeleting)
{
    int before = Named::live;
    Named* a;
    {
        ZIdListX list;
        a = Add(list, 'A');
        list.initialize();
        EXPECT_EQ(list.GetCount(), 0);
        EXPECT_EQ(list.GetFirstElement(), nullptr);
    }
    EXPECT_EQ(Named::live, before + 1);  // the forgotten element was not deleted
    delete a;
}

TEST(ZListX, DestroyingTheListDeletesItsElements)
{
    int before = Named::live;
    {
        ZIdListX list;
        Add(list, 'A');
        Add(list, 'B');
        EXPECT_EQ(Named::live, before + 2);
    }
    EXPECT_EQ(Named::live, before);
}

TEST(ZIdListX, LookupByIdWrapsAroundFromTheLastHit)
{
    ZIdListX list;
    for (int i = 0; i < 4; ++i) list.CreateElm();
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetIndexElementTemp(1), nullptr);  // created with id 0
    list.UpdateIdStruct();
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(static_cast<ZIdListXElement*>(list.GetIndexElement(n))->GetId(),
                  static_cast<unsigned>(n));

    ZIdListXElement* third = list.GetIndexElementTemp(3);
    ASSERT_EQ(third, list.GetIndexElement(3));
    EXPECT_EQ(list.GetIndexElementTemp(1), list.GetIndexElement(1));  // before the last hit
    EXPECT_EQ(list.GetIndexElementTemp(9), nullptr);
    EXPECT_EQ(list.GetIndexElementTemp(4), list.GetIndexElement(4));
    EXPECT_EQ(list.GetIndexElementTemp(2), list.GetIndexElement(2));
}

TEST(ZIdListX, DeletingTheLastHitIsSafe)
{
    ZIdListX list;
    for (int i = 0; i < 3; ++i) list.CreateElm();
    list.UpdateIdStruct();
    ZIdListXElement* hit = list.GetIndexElementTemp(2);
    list.DeleteElm(hit);
    // A cache that still named the deleted element would walk freed memory here.
    EXPECT_EQ(list.GetIndexElementTemp(2), nullptr);
    EXPECT_EQ(list.GetIndexElementTemp(3), list.GetIndexElement(2));
    list.Delete(2);  // the new last hit, through the positional delete
    EXPECT_EQ(list.GetIndexElementTemp(1), list.GetIndexElement(1));
    EXPECT_EQ(list.GetCount(), 1);
}
