// The small typed lists (fonts, grid selections), which share one source file.
#include <gtest/gtest.h>

#include "FontList.h"
#include "ZTableRowColList.h"

TEST(SmallLists, CountsFollowAppendsAndDeletions)
{
    FontList fonts;
    fonts.CreateFontablElement();
    FontablElement* second = fonts.CreateFontablElement();
    EXPECT_EQ(fonts.GetCount(), 2);
    EXPECT_NE(second->GetFontable(), nullptr);
    fonts.DeleteElm(second);
    EXPECT_EQ(fonts.GetCount(), 1);

    ZTableRowColList sel;
    ZTableRowNumElementList* row = sel.CreateZTableRowNumElementList();
    row->SetId(4);
    row->CreateZTableColNumElement()->SetId(2);
    row->CreateZTableColNumElement()->SetId(5);
    EXPECT_EQ(sel.GetIndexElementTemp(4), static_cast<ZIdListXElement*>(row));
    EXPECT_EQ(row->GetIndexElementTemp(5), row->GetIndexElement(2));
    sel.Delete(1);  // deletes the row with its columns
    EXPECT_EQ(sel.GetCount(), 0);
}
