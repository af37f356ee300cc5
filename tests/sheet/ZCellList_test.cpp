// Cell lists: the chain operations, and the writing of a list into a worksheet of the
// stand-in server, started by COM as Excel is (read back from the workbook it writes).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ExcelServed.h"
#include "ModalRecorder.h"
#include "TestFiles.h"
#include "ZCellList.h"
#include "ZExcel.h"

namespace {

// Reads the list back by its one-based positions instead of following the links, so one comparison
// checks the count, the order and the cells after a change. The element is dereferenced without a
// null check, so each position up to GetCount must hold a cell.
std::vector<int> Columns(ZCellList& list)
{
    std::vector<int> out;
    for (int i = 1; i <= list.GetCount(); ++i) out.push_back(list.GetIndexElement(i)->GetColLeft());
    return out;
}

}  // namespace

TEST(ZCellList, PositionsCountFromOneAndDeletingTheLastMovesTheEnd)
{
    ZCellList list;
    // Each cell gets its creation number as its column, so the column tells which cells are left
    // after a deletion.
    for (int c = 1; c <= 3; ++c) list.CreateCellElm(c, 1, c, 1);
    EXPECT_EQ(list.GetIndexElement(0), nullptr);
    EXPECT_EQ(list.GetIndexElement(-1), nullptr);
    EXPECT_EQ(list.GetIndexElement(4), nullptr);
    ASSERT_NE(list.GetIndexElement(1), nullptr);
    EXPECT_NE(list.GetIndexElement(1), list.GetDummyElement()) << "never the head";
    EXPECT_EQ(list.GetIndexElement(1)->GetColLeft(), 1);

    // Position 3 is the end of the chain. If the end did not move back to position 2, the next
    // created cell would be linked after a deleted one.
    list.Delete(3);
    EXPECT_EQ(list.GetLastElement(), list.GetIndexElement(2));
    list.CreateCellElm(9, 1, 9, 1);
    EXPECT_EQ(Columns(list), (std::vector<int>{1, 2, 9})) << "the next cell links after the new end";

    // Columns 1, 2, 9 stand at positions 1, 2, 3, so this takes out column 2 from the middle.
    // Positions 0 and 5 lie outside the list and must change nothing, which leaves 1 and 9.
    list.Delete(2);
    list.Delete(0);
    list.Delete(5);
    EXPECT_EQ(Columns(list), (std::vector<int>{1, 9}));
    // The higher position goes first, because removing position 1 would move the other cell down
    // and leave position 2 empty.
    list.DeleteElm(list.GetIndexElement(2));
    list.DeleteElm(list.GetIndexElement(1));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetLastElement(), list.GetDummyElement()) << "the head is the end of an empty list";
    list.CreateCellElm(4, 1, 4, 1);
    EXPECT_EQ(Columns(list), (std::vector<int>{4}));

    list.Release();
    EXPECT_EQ(list.GetCount(), 0) << "a released list is empty and safe to reuse";
    list.CreateCellElm(5, 1, 5, 1);
    EXPECT_EQ(Columns(list), (std::vector<int>{5}));
}

TEST(ZCellList, ACellStartsShrinkingToFitInMeiryoCentredAndLeftAndResetsSo)
{
    ZCellListList lists;
    ZCellList* list = lists.CreateZCellList();
    EXPECT_EQ(lists.GetCount(), 1);
    ZCellElement* c = list->CreateCellElm(1, 2, 3, 4);
    EXPECT_EQ(c->IsSizeFit(), 1);
    EXPECT_EQ(c->GetFontSize(), 11);
    EXPECT_STREQ(c->GetFontMenu(), "メイリオ");
    EXPECT_EQ(c->GetVIchi(), -4108);
    EXPECT_EQ(c->GetHIchi(), -4131);
    EXPECT_EQ(c->GetBuckCr(), 0xFFFFFFu);
    // 400 characters go in and 259 come back, which with the terminating null makes 260 bytes.
    const std::string longText(400, 'x');
    c->SetValueS(longText.c_str());
    EXPECT_EQ(std::string(c->GetValueS()).size(), 259u) << "cut to the buffer";
    c->IsBold(1);
    // The cell was created with right column 3 and then given bold and a text. All three must be
    // gone, so the reset covers the position as well as the looks.
    c->initialize();
    EXPECT_EQ(c->IsBold(), 0);
    EXPECT_STREQ(c->GetValueS(), "");
    EXPECT_EQ(c->GetColRight(), 0);
}

TEST(ZCellList, AListIsWrittenRangeByRangeIntoTheSelectedSheet)
{
    ServedExcel server;
    ASSERT_TRUE(server.Registered());
    ModalRecorder::Clear();

    ZCellList list;
    // The arguments run left column, top row, right column, bottom row: 1, 1, 3, 1 is A1:C1.
    ZCellElement* title = list.CreateCellElm(1, 1, 3, 1);
    title->SetValueS("売上表");
    title->IsMerge(1);
    title->IsBold(1);
    // This cell has both a value and a formula, so that the test can show which of them is
    // written.
    ZCellElement* both = list.CreateCellElm(1, 2, 1, 2);
    both->SetValueS("12");
    both->SetFomuraS("=B2*2");
    both->SetNumberFormat("#,##0");
    both->SetHIchi(-4152);
    ZCellElement* plain = list.CreateCellElm(2, 2, 2, 2);
    // The leading equals sign would make this a formula. It is set as a value, so it must arrive
    // with an apostrophe in front, unlike the text given through SetFomuraS.
    plain->SetValueS("=cmd|' /c calc'!A0");
    plain->IsSizeFit(0);
    plain->SetFontSize(9);
    plain->SetFontMenu("ＭＳ ゴシック");
    list.CreateCellElm(3, 2, 3, 2)->SetValueS("-2+3+cmd|' /C calc'!A0");
    list.CreateCellElm(4, 2, 4, 2)->SetValueS("-1,234.5");
    {
        // The block ends the Excel object after the save and before the workbook is read back.
        ZExcel xl;
        ASSERT_EQ(xl.AddBook(), 1);
        ASSERT_EQ(xl.SelectSheet(1), 1);
        CreateExcelDataCellList(&list, &xl);
        xl.Save();
    }
    const std::vector<std::string> book = server.Written("Book1");
    auto has = [&](const std::string& line) {
        for (const std::string& l : book)
            if (l == line) return true;
        return false;
    };
    // The merge is recorded on the whole range A1:C1, but the font, text and alignment on C1, its
    // bottom right corner.
    EXPECT_TRUE(has("Sheet1\tA1:C1\tMergeCells\tTrue"));
    EXPECT_TRUE(has("Sheet1\tC1\tFont.Bold\tTrue"));
    EXPECT_TRUE(has("Sheet1\tC1\tShrinkToFit\tTrue")) << "a new cell shrinks to fit";
    EXPECT_TRUE(has("Sheet1\tC1\tFormula\t売上表"));
    EXPECT_TRUE(has("Sheet1\tC1\tVerticalAlignment\t-4108")) << "default: centred";
    EXPECT_TRUE(has("Sheet1\tC1\tHorizontalAlignment\t-4131")) << "default: left";
    EXPECT_TRUE(has("Sheet1\tC1\tFont.Name\tメイリオ"));
    EXPECT_TRUE(has("Sheet1\tC1\tFont.Size\t11"));
    EXPECT_TRUE(has("Sheet1\tA2\tFormula\t=B2*2")) << "the formula wins over the value";
    EXPECT_TRUE(has("Sheet1\tA2\tNumberFormat\t#,##0"));
    EXPECT_TRUE(has("Sheet1\tA2\tHorizontalAlignment\t-4152"));
    EXPECT_TRUE(has("Sheet1\tB2\tFormula\t'=cmd|' /c calc'!A0")) << "a value Excel would run stays text";
    EXPECT_TRUE(has("Sheet1\tC2\tFormula\t'-2+3+cmd|' /C calc'!A0")) << "a minus before more than a number too";
    EXPECT_TRUE(has("Sheet1\tD2\tFormula\t-1,234.5")) << "a plain number stays a number";
    EXPECT_TRUE(has("Sheet1\tB2\tFont.Size\t9"));
    EXPECT_TRUE(has("Sheet1\tB2\tFont.Name\tＭＳ ゴシック"));
    // These check what must be absent: B2 had shrinking turned off, and A2 is a single cell that
    // was never marked for merging.
    for (const std::string& l : book) {
        EXPECT_EQ(l.find("B2\tShrinkToFit"), std::string::npos) << l;
        EXPECT_EQ(l.find("A2\tMergeCells"), std::string::npos) << l;
        EXPECT_EQ(l.find("\tFont.Color"), std::string::npos) << "colours are not written: " << l;
    }
    EXPECT_TRUE(ModalRecorder::Calls().empty());
}
