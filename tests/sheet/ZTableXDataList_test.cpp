// The grid's lists without a grid: column lefts and searches, the tops of appended rows
// and entries, the row index through moves and deletions, and the selected positions
// and row records.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "GridTesting.h"
#include "ZTableXDataList.h"

using namespace gridtest;

namespace {
// A row list of one text cell per row, holding these texts.
void Fill(ZTableXDataList& rows, const std::vector<const char*>& texts)
{
    // The rows are added behind those the list already holds, so a test that wants only its own
    // texts releases the list first.
    for (const char* t : texts) rows.CreateRowElm()->CreateStrElm(1, t, 0x8024, 0);
}

// Reads the rows by number through GetRow instead of following the links, so a row index that lags
// behind the list shows up as a wrong letter.
std::string Order(ZTableXDataList& rows)
{
    std::string s;
    // The cast is unchecked: the first cell of each row must be a text cell, as Fill makes it.
    for (int n = 1; n <= rows.GetCount(); ++n) s += static_cast<ZTableXDataStrElement*>(rows.GetRow(n)->GetFirstElement())->GetStr();
    return s;
}
}  // namespace

TEST(ZTableXDataList, ColumnsAnswerTheirLeftEdgesAndCaptions)
{
    ColumnHeaderList columns;
    columns.CreateColumnHeaderElm(100, "A");
    columns.CreateColumnHeaderElm(50, "B");
    auto* third = columns.CreateColumnHeaderElm(70, "C");
    ColumnHeaderElement stranger;
    // A left edge is the sum of the widths before the column: 100 + 50 = 150.
    EXPECT_EQ(columns.GetLeft(third), 150);
    EXPECT_EQ(columns.GetLeft(static_cast<ColumnHeaderElement*>(columns.GetFirstElement())), 0);
    // A column outside the list answers 0, the same as the first column, so 0 does not prove
    // membership.
    EXPECT_EQ(columns.GetLeft(&stranger), 0);
    EXPECT_EQ(columns.SearchColumnHeaderElm("B"), 2);
    // Positions count from 1, which leaves 0 free to mean "not found".
    EXPECT_EQ(columns.SearchColumnHeaderElm("D"), 0);
    EXPECT_EQ(columns.GetCount(), 3);
}

TEST(ZTableXDataList, NewRowsAndEntriesStartBelowTheLastOne)
{
    ZTableXDataList rows;
    rows.CreateRowElm();
    // The height is set before the next row is appended, since the new top is checked right after
    // creation: 25 + 30 = 55.
    rows.CreateRowElm()->SetHeight(30);
    EXPECT_EQ(rows.CreateRowElm()->GetTop(), 55);
    RowHeaderList entries;
    entries.CreateRowHeaderElm("1");
    entries.CreateRowHeaderElmDouble("2")->SetHeight(30);
    RowHeaderElement* third = entries.CreateRowHeaderElm("3");
    EXPECT_EQ(third->GetTop(), 55);
    EXPECT_EQ(third->GetHeight(), 25);
    EXPECT_STREQ(third->GetStr(), "3");
}

TEST(ZTableXDataList, SearchesFindCellsAndTextsByColumn)
{
    ZTableXDataList rows;
    ZTableXDataRow* first = rows.CreateRowElm();
    first->CreateStrElm(1, "B", 0x8024, 0);
    first->CreateStrElm(1, "x", 0x8024, 0);
    ZTableXDataRow* second = rows.CreateRowElm();
    second->CreateStrElm(1, "y", 0x8024, 0);
    ZTableXDataElement* target = second->CreateStrElm(1, "z", 0x8024, 0);
    EXPECT_EQ(rows.SearchStrIndex(2, "B"), 0) << "only first cells hold B";
    EXPECT_EQ(rows.SearchStrIndex(1, "B"), 1);
    // The text lies in row 2 but the answer is 1, so the result is not a row number;
    // SearchElementToRowNumber gives that.
    EXPECT_EQ(rows.SearchStrIndex(2, "z"), 1);
    EXPECT_EQ(rows.SearchElementToRowNumber(target), 2);
    // The target is the second cell and the answer is still 1: this tells whether the row holds
    // the cell, not where.
    EXPECT_EQ(second->SearchElement(target), 1);
    EXPECT_EQ(first->SearchElement(target), 0);
    EXPECT_EQ(second->GetIndexElement(2), target);
    EXPECT_EQ(second->GetIndexElement(3), nullptr);
    EXPECT_EQ(second->GetIndexElement(0), nullptr);
}

TEST(ZTableXDataList, DeletingCellsKeepsTheRowsEnd)
{
    ZTableXDataRow row;
    row.CreateStrElm(1, "a", 0x8024, 0);
    auto* b = row.CreateStrElm(1, "b", 0x8024, 0);
    auto* c = row.CreateStrElm(1, "c", 0x8024, 0);
    // Removing the last cell must move the row's end back to b, or the next append would be linked
    // behind a deleted cell.
    row.Delete(3);
    EXPECT_EQ(row.GetLastElement(), b);
    row.Delete(7);  // out of range
    row.Delete(0);
    EXPECT_EQ(row.GetLastElement(), b);
    // With a gone, b is both the first and the last cell, so d must land at position 2.
    row.DeleteElm(row.GetFirstElement());
    EXPECT_EQ(row.GetFirstElement(), b);
    auto* d = row.CreateStrElm(1, "d", 0x8024, 0);
    EXPECT_EQ(row.GetIndexElement(2), d);
    row.Release();
    EXPECT_EQ(row.GetFirstElement(), nullptr);
    // An empty row has null as its first cell but its dummy element as its last; test for
    // emptiness with GetFirstElement.
    EXPECT_EQ(row.GetLastElement(), row.GetDummyElement());
    (void)c;
}

TEST(ZTableXDataList, TheRowIndexFollowsEveryMove)
{
    ZTableXDataList rows;
    Fill(rows, {"a", "b", "c", "d", "e"});
    EXPECT_EQ(Order(rows), "abcde");
    // Irekae exchanges two rows and leaves those between them in place: b and e trade positions 2
    // and 5.
    rows.Irekae(rows.GetRow(2), rows.GetRow(5));
    EXPECT_EQ(Order(rows), "aecdb");
    // Insert moves one row instead: a leaves position 1 and takes position 3, while e and c each
    // move up by one.
    rows.Insert(rows.GetRow(1), rows.GetRow(3));
    EXPECT_EQ(Order(rows), "ecadb");
    rows.Delete(2);
    EXPECT_EQ(Order(rows), "eadb");
    rows.DeleteElm(rows.GetRow(4));
    EXPECT_EQ(Order(rows), "ead");
    rows.CreateRowElm()->CreateStrElm(1, "f", 0x8024, 0);
    EXPECT_EQ(Order(rows), "eadf");
    // Moved through the plain list base: the index sees the changed ends.
    static_cast<ZBaseListX&>(rows).Irekae(rows.GetRow(1), rows.GetRow(4));
    EXPECT_EQ(Order(rows), "fade");
    EXPECT_EQ(rows.GetRow(5), nullptr);
    // The index must be emptied with the rows, or GetRow would answer a row that is gone.
    rows.Release();
    EXPECT_EQ(rows.GetRow(1), nullptr);
    Fill(rows, {"x"});
    EXPECT_EQ(Order(rows), "x");
}

TEST(ZTableXDataList, TheFirstRowBelowAPointIsFoundByItsTop)
{
    ZTableXDataList rows;
    for (int i = 0; i < 1000; ++i) rows.CreateRowElm();
    // Tops grow down the list, so once the condition holds for a row it holds for the rows after
    // it. The answer is the number of the first such row.
    auto below = [&](int y) {
        return rows.FirstWhere([y](ZListXElement* e) {
            auto* r = static_cast<ZTableXDataRow*>(e);
            return r->GetTop() + r->GetHeight() > y;
        });
    };
    EXPECT_EQ(below(0), 1);
    EXPECT_EQ(below(24), 1);
    // A bottom edge belongs to the next row: row 1 ends at 0 + 25, which is not greater than 25,
    // while row 2 ends at 50.
    EXPECT_EQ(below(25), 2);
    EXPECT_EQ(below(25 * 999 + 24), 1000);
    // Row 1000 ends at 25000, so no row matches and the answer is the count plus one.
    EXPECT_EQ(below(25 * 1000), 1001) << "below the last row";
}

TEST(ZTableXDataList, SelectedPositionsKnowTheirLargestColumn)
{
    ZTableSelectNumberList list;
    EXPECT_EQ(list.GetLastColumnNumber(), 0);
    list.CreateElm(1, 2);
    list.CreateElm(1, 5);
    list.CreateElm(2, 3);
    // The largest column is 5 although the position added last has column 3.
    EXPECT_EQ(list.GetLastColumnNumber(), 5);
    EXPECT_EQ(list.GetIndexElm(3)->GetRowNum(), 2);
    EXPECT_EQ(list.GetIndexElm(4), nullptr);
    list.Release();
    EXPECT_EQ(list.GetFirstElm(), nullptr);
    EXPECT_EQ(list.GetLastElm(), list.GetDummyElm());
    list.CreateElm(4, 4);
    EXPECT_EQ(list.GetIndexElm(1)->GetColumnNum(), 4) << "usable after Release";
}

TEST(ZTableXDataList, RowRecordsStartUnmarked)
{
    MMRowList records;
    records.CreateRowElm("key1", 1);
    MMRowElm* second = records.CreateRowElm("key2", 0);
    EXPECT_EQ(records.GetIndexElement(2), second);
    EXPECT_STREQ(records.GetIndexElement(1)->GetStr(), "key1");
    EXPECT_EQ(records.GetIndexElement(1)->GetWrited(), 1);
    EXPECT_EQ(second->GetUpdate() + second->GetDeleted() + second->GetWrited(), 0);
    // An unset text is an empty string and not null; EXPECT_STREQ tells the two apart.
    EXPECT_STREQ(second->GetUpdateStr(), "");
    records.Release();
    EXPECT_EQ(records.GetFirstElement(), nullptr);
}
