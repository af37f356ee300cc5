/*
 * Checks who owns the elements of a list: a plain list links elements that belong to someone else
 * and leaves them alive, while the derived lists create their own elements and hand out pointers
 * to them.
 */
#include <gtest/gtest.h>

#include "LocalFileList.h"
#include "ZList.h"

namespace {
// Keeps a count of living instances in an outside int, so a deletion by the list would show as a
// drop below 2.
struct Counted : ZListElement {
    explicit Counted(int* n) : live(n) { ++*live; }
    ~Counted() override { --*live; }
    int* live;
};
}  // namespace

TEST(ZList, PlainListNeverDeletesItsElements)
{
    int live = 0;
    Counted a(&live), b(&live);
    {
        ZList list;
        list.AddElement(&a);
        list.AddElement(&b);
        EXPECT_EQ(list.GetFirstElement(), &a);
        EXPECT_EQ(list.GetLastElement(), &b);
        EXPECT_EQ(b.GetPrevElement(), &a);
        list.Release();
        EXPECT_EQ(live, 2);
    }
    EXPECT_EQ(live, 2);
}

TEST(ZList, ModuleHandleListsOwnTheirElements)
{
    ZhInstTextList list;
    list.CreateHInstText()->SetText("ZFC");
    ZhInstTextElement* second = list.CreateHInstText();
    second->SetText("ZSetting");
    EXPECT_EQ(list.SeachElm("ZSetting"), second);
    EXPECT_EQ(list.SeachElm("zsetting"), nullptr);
    list.Release();
    list.initialize();
    EXPECT_EQ(list.GetFirstElement(), nullptr);

    LocalFileList files;
    LocalFileElement* f = files.CreateFileElm();
    f->SetName("a.csv");
    f->SetSize("1,234");
    EXPECT_EQ(files.GetFirstFileElm(), f);
    EXPECT_STREQ(f->GetSize(), "1,234");
}
