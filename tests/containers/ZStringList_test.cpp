/*
 * Checks the linked string list through its public calls: positions, searches, the largest number,
 * sorting and moving, element kinds with extra values, and reuse after a release. Fill appends
 * texts in order, and Texts walks the chain back into one comma-joined string, so a test can
 * compare a whole order at once. The tests build their own lists, so nothing carries over between
 * them.
 */
#include <gtest/gtest.h>

#include <string>

#include "ZStringList.h"

namespace {
// Checks every back link on the way forward, starting from the dummy element that stands before
// the first real one. The tail must then be the element the walk ended on, or the dummy if the
// list is empty, so a sort or move that relinks only one direction fails here.
std::string Texts(ZStringList& list)
{
    std::string s;
    ZStringElement* prev = list.GetDummyStringElm();
    for (ZStringElement* e = list.GetFirstStringElm(); e; e = e->GetNextStringElm()) {
        EXPECT_EQ(e->GetPrevStringElm(), prev);
        if (!s.empty()) s += ',';
        s += e->GetStr();
        prev = e;
    }
    EXPECT_EQ(list.GetLastStringElm(), prev);
    return s;
}

void Fill(ZStringList& list, std::initializer_list<const char*> texts)
{
    for (const char* t : texts) list.CreateStringElm(t);
}
}  // namespace

TEST(ZStringList, PositionsAndSearches)
{
    ZStringList list;
    Fill(list, {"abc", "2024", "表ソ"});
    EXPECT_EQ(list.GetElmCount(), 3);
    EXPECT_EQ(list.GetIndexElm(list.GetFirstStringElm()), 1);
    EXPECT_EQ(list.GetIndexStringElm(3), list.GetLastStringElm());
    // Positions run from 1 to the count, so 0 and 4 both miss. That leaves 0 free as the answer
    // for an element of another list.
    EXPECT_EQ(list.GetIndexStringElm(0), nullptr);
    EXPECT_EQ(list.GetIndexStringElm(4), nullptr);
    ZStringList other;
    ZStringElement* foreign = other.CreateStringElm("x");
    EXPECT_EQ(list.GetIndexElm(foreign), 0);

    EXPECT_EQ(list.SeachStringElm("表ソ"), list.GetIndexStringElm(3));
    EXPECT_EQ(list.SeachStringElm("ABC"), nullptr);
    // This search runs the other way round: it looks for an element whose text occurs inside the
    // argument. Both "abc" and "2024" do here, and the earlier element wins.
    EXPECT_EQ(list.SeachStringElmAble("abc2024xyz"), list.GetIndexStringElm(1));
    EXPECT_EQ(list.SeachStringElmAble("x2024x"), list.GetIndexStringElm(2));
    EXPECT_EQ(list.SeachStringElmAble("none"), nullptr);
    list.CreateStringElm("");
    // An empty text occurs in every string, so the new element matches what found nothing a moment
    // ago.
    EXPECT_EQ(list.SeachStringElmAble("none"), list.GetIndexStringElm(4));
    EXPECT_EQ(list.GetAllStringCount(), 3 + 4 + 4);
}

TEST(ZStringList, LargestNumbers)
{
    struct Case {
        std::initializer_list<const char*> texts;
        int limit;  // 0: no limit
        int want;
    } cases[] = {
        {{"3", "12", "abc"}, 0, 12}, {{"-5", "abc"}, 0, 0}, {{}, 0, 0},
        {{"3", "12", "9"}, 10, 9},   {{"3", "12", "9"}, 3, 0},
    };
    for (const Case& c : cases) {
        ZStringList list;
        Fill(list, c.texts);
        // The limit itself is excluded: under 10 the answer is 9, and under 3 the 3 does not
        // count, which leaves 0.
        int got = c.limit ? list.SeachMaximumStringElmAble(c.limit) : list.SeachMaximumStringElmAble();
        EXPECT_EQ(got, c.want) << c.limit;
    }
}

TEST(ZStringList, SortAndMove)
{
    ZStringList list;
    Fill(list, {"b", "a", "c"});
    list.InsertableSort(1);
    EXPECT_EQ(Texts(list), "a,b,c");
    list.InsertableSort(0);
    EXPECT_EQ(Texts(list), "c,b,a");
    // Moves the first element behind the third: c,b,a becomes b,a,c.
    list.Insert(list.GetIndexStringElm(1), list.GetIndexStringElm(3));
    EXPECT_EQ(Texts(list), "b,a,c");
    EXPECT_EQ(list.GetRateElement(list.GetIndexStringElm(1), list.GetIndexStringElm(2)),
              list.GetIndexStringElm(2));
}

TEST(ZStringList, KindsCarryTheirValues)
{
    ZStringKeyList list;
    ZStringKeyElement* k = list.CreateStringElm("text", "key");
    EXPECT_STREQ(k->GetStr(), "text");
    EXPECT_STREQ(k->GetKeyStr(), "key");
    ZStringCheckElement* c = list.CreateCheckElm("check", 1);
    EXPECT_EQ(c->GetChecked(), 1);
    ZStringPenElement* p = list.CreatePenStringElm("pen", PS_DASH, 3, RGB(1, 2, 3));
    EXPECT_EQ(p->GetPenStyle(), PS_DASH);
    EXPECT_EQ(p->GetPenWidth(), 3);
    EXPECT_EQ(p->GetPenCr(), RGB(1, 2, 3));
    EXPECT_EQ(p->GetCStyle(), 0);
    EXPECT_EQ(p->GetPStyle(16), 0u);
    p->initialize();
    EXPECT_EQ(p->GetPenWidth(), 1);
    ZStringColorElement* col = list.CreateColorStringElm("red", RGB(255, 0, 0));
    EXPECT_EQ(col->GetColorable()->GetDefCr(), RGB(255, 0, 0));
    EXPECT_EQ(col->GetColorable()->GetOverCr(), Colorable().GetOverCr());
    ZStringFontElement* f = list.CreateFontStringElm("font");
    EXPECT_STREQ(f->GetFontable()->GetFontMenu(), Fontable().GetFontMenu());
    EXPECT_EQ(list.GetElmCount(), 5);

    std::string longText(300, 'x');
    ZStringElement* e = list.CreateStringElm(longText.c_str());
    EXPECT_EQ(std::string(e->GetStr()), longText.substr(0, 259));
}

TEST(ZStringList, ReleaseThenInitializeEmptiesForReuse)
{
    ZStringList list;
    Fill(list, {"a", "b"});
    list.Release();
    list.initialize();
    EXPECT_EQ(list.GetElmCount(), 0);
    EXPECT_EQ(list.GetFirstStringElm(), nullptr);
    Fill(list, {"c"});
    EXPECT_EQ(Texts(list), "c");
}
