// The data set model: cells in id order, rows found by position, the sorts, the
// key-ordered insertion, the deletions and the comparisons, each as a table of cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZDataSet.h"

namespace {
// Rows of (id, text) cells, appended to the list.
using RowCells = std::vector<std::pair<int, std::string>>;

// Appends one row per entry through CreateRow, so rows already in the list stay in front. An entry
// without cells still makes a row, which the deletion test uses for a row that lacks a key.
void AddRows(ZRowList* rows, const std::vector<RowCells>& table)
{
    for (const RowCells& cells : table) {
        ZRow* row = rows->CreateRow();
        for (const auto& [id, text] : cells)
            row->SetCell(id, text.c_str());
    }
}

// One key column: the rows' texts of cell 1, tagged by cell 2.
std::vector<std::string> Column(ZRowList* rows, int id)
{
    std::vector<std::string> out;
    for (int i = 1; i <= rows->GetRowCount(); ++i) {
        ZRow* row = rows->GetIndexRow(i);
        ZCell* c = row ? row->GetIndexCell(id) : nullptr;
        out.push_back(c ? c->GetStr() : "<none>");
    }
    return out;
}

// Follows the links from the first cell, so the result shows the stored order as well as the ids:
// cells 1 and 3 give "1=a 3=c".
std::string Cells(ZRow* row)
{
    std::string s;
    for (ZListElement* e = row->GetFirstElement(); e; e = e->GetNextElement()) {
        if (!s.empty()) s += ' ';
        s += std::to_string(e->GetID()) + "=" + static_cast<ZCell*>(e)->GetStr();
    }
    return s;
}

// Reads the ids along the links, so a row that was not renumbered after a deletion, insertion or
// sort shows up.
std::vector<int> Ids(ZRowList* rows)
{
    std::vector<int> ids;
    for (ZListElement* e = rows->GetFirstElement(); e; e = e->GetNextElement())
        ids.push_back(e->GetID());
    return ids;
}
}  // namespace

TEST(ZDataSet, CellsStayInIdOrderOnePerId)
{
    ZRow row;
    EXPECT_EQ(row.GetLastCell(), nullptr);
    EXPECT_EQ(row.GetLastCellNumber(), 0);
    row.SetCell(3, "c");
    row.SetCell(1, "a");
    row.SetCell(2, "b");
    row.SetCell(5, "e");
    row.SetCell(2, "B");
    EXPECT_EQ(Cells(&row), "1=a 2=B 3=c 5=e");
    EXPECT_EQ(row.GetCellCount(), 4);
    // This is the id of the last cell and not the number of cells: there are four, but the last
    // has id 5.
    EXPECT_EQ(row.GetLastCellNumber(), 5);
    EXPECT_STREQ(row.GetIndexCell(3)->GetStr(), "c");
    EXPECT_EQ(row.GetIndexCell(4), nullptr);
    EXPECT_NE(row.SearchIndexCell(1, "a"), nullptr);
    EXPECT_EQ(row.SearchIndexCell(1, "b"), nullptr);

    row.DeleteCell(row.GetIndexCell(5));
    EXPECT_EQ(row.GetLastCellNumber(), 3) << "the last cell follows a deletion";
    // The ids already run 1, 2, 3 without a gap, so the call leaves them as they are.
    row.UpdataCellID();
    EXPECT_EQ(Cells(&row), "1=a 2=B 3=c");

    std::string longText(300, 'x');
    // A cell keeps 255 bytes of text; the rest of the 300 is cut off and SetCell still returns the
    // cell.
    EXPECT_EQ(std::string(row.SetCell(9, longText.c_str())->GetStr()).size(), 255u);
}

TEST(ZDataSet, SetRowAndCopyOfRows)
{
    ZRow src;
    src.SetCell(1, "x");
    src.SetCell(3, "z");
    ZRow dst;
    dst.SetCell(1, "old");
    dst.SetCell(2, "keep?");
    dst.SetCell(4, "four");
    // SetRow writes into the row it is called on, whereas Copy below writes into its argument.
    // Cells 2 and 4 are not in src, so they stay in the row but lose their text.
    dst.SetRow(&src);
    EXPECT_EQ(Cells(&dst), "1=x 2= 3=z 4=") << "SetRow empties the row's own other cells";

    ZRow target;
    target.SetCell(2, "two");
    src.Copy(&target);
    EXPECT_EQ(Cells(&target), "1=x 2=two 3=z") << "Copy leaves other cells alone";
}

TEST(ZDataSet, SearchesWalkByCharacter)
{
    ZRowList rows;
    // 表 is 0x95 0x5C: its trail byte is a backslash, which the search must not match.
    AddRows(&rows, {{{1, "表"}, {2, "alpha"}}, {{1, "beta"}, {2, "gamma\\"}}});
    EXPECT_EQ(rows.GetIndexRow(1)->SearchCell("\\"), nullptr);
    EXPECT_EQ(rows.SearchRowToRow(1, "\\"), rows.GetIndexRow(2));
    // SearchRowToRow matches part of a text and is not tied to one cell id: "ph" is found inside
    // "alpha" in cell 2.
    EXPECT_EQ(rows.SearchRowToRow(1, "ph"), rows.GetIndexRow(1));
    EXPECT_EQ(rows.SearchRowToRow(2, "ph"), nullptr) << "the search starts at the position";
    // SearchRow compares the whole text of the given cell, so "bet" does not find "beta".
    EXPECT_EQ(rows.SearchRow(1, "beta"), rows.GetIndexRow(2));
    EXPECT_EQ(rows.SearchRow(1, "bet"), nullptr);
}

TEST(ZDataSet, RowsByPosition)
{
    ZRowList rows;
    AddRows(&rows, {{{1, "a"}}, {{1, "b"}}, {{1, "c"}}, {{1, "d"}}});
    EXPECT_EQ(rows.GetRowCount(), 4);
    struct Case {
        int pos;
        const char* text;
    };
    // Forwards, backwards from the cursor, and outside 1..n.
    for (Case c : {Case{3, "c"}, Case{1, "a"}, Case{4, "d"}, Case{2, "b"}, Case{0, nullptr},
                   Case{5, nullptr}, Case{-1, nullptr}, Case{4, "d"}}) {
        // The last case asks for row 4 straight after three misses, so a miss must not spoil the
        // lookup that follows it.
        ZRow* row = rows.GetIndexRow(c.pos);
        if (!c.text) {
            EXPECT_EQ(row, nullptr) << c.pos;
        } else {
            ASSERT_NE(row, nullptr) << c.pos;
            EXPECT_STREQ(row->GetIndexCell(1)->GetStr(), c.text);
        }
    }
    EXPECT_EQ(rows.DeleteRow(0), 0);
    EXPECT_EQ(rows.DeleteRow(9), 0);
    EXPECT_EQ(rows.DeleteRow(2), 1);
    EXPECT_EQ(Column(&rows, 1), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(Ids(&rows), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rows.InsertRow(2), 1);
    EXPECT_EQ(rows.InsertRow(9), 0);
    EXPECT_EQ(Column(&rows, 1), (std::vector<std::string>{"a", "<none>", "c", "d"}));
    EXPECT_EQ(rows.GetIndexRow(2)->isNew(), 1);
    EXPECT_NE(rows.SetCell(2, 1, "new"), nullptr);
    EXPECT_EQ(rows.SetCell(7, 1, "none"), nullptr);
    // Removes the last row, so the next CreateRow has to link behind row 3. An end pointer left on
    // the deleted row would show here.
    EXPECT_EQ(rows.DeleteRow(4), 1);
    EXPECT_EQ(rows.CreateRow()->GetID(), 4) << "the last element follows a deletion";
}

TEST(ZDataSet, SortsAreAscendingAndStable)
{
    // Cell 1 is the key, cell 2 tells the rows apart.
    const std::vector<RowCells> table = {
        {{1, "10"}, {2, "p"}}, {{1, "9"}, {2, "q"}}, {{1, " 9x"}, {2, "r"}}, {{1, "-1"}, {2, "s"}}};
    {
        // Keys compare by their leading number: " 9x" equals "9", and 10 comes after 9, where text
        // order would put "10" before "9". The rows q and r have equal keys and keep their order.
        ZRowList rows;
        AddRows(&rows, table);
        rows.GetIndexRow(1)->isDelete(1);
        EXPECT_EQ(rows.Sort(1), 1);
        EXPECT_EQ(Column(&rows, 2), (std::vector<std::string>{"s", "q", "r", "p"}));
        EXPECT_EQ(Ids(&rows), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(rows.GetIndexRow(4)->isDelete(), 1) << "Sort moves the flags with the rows";
        // Appending after the sort shows that the end of the list was updated along with the
        // links.
        EXPECT_EQ(rows.CreateRow()->GetID(), 5);
    }
    {
        ZRowList rows;
        AddRows(&rows, table);
        // The first row has the largest key, so its content ends up in row 4. MergeSort moves the
        // texts while the rows keep their places, which is why row 1 still has a cell 3
        // afterwards, now empty.
        rows.GetIndexRow(1)->SetCell(3, "only the first row had it");
        rows.GetIndexRow(1)->isDelete(1);
        rows.MergeSort(1);
        EXPECT_EQ(Column(&rows, 2), (std::vector<std::string>{"s", "q", "r", "p"}));
        EXPECT_EQ(rows.GetIndexRow(1)->isDelete(), 1) << "MergeSort leaves the flags in place";
        EXPECT_EQ(Cells(rows.GetIndexRow(1)), "1=-1 2=s 3=")
            << "the former content's cell stays empty";
        EXPECT_EQ(Cells(rows.GetIndexRow(4)), "1=10 2=p 3=only the first row had it");
    }
    // Sorting an empty list counts as success, and neither sort may leave it unable to take new
    // rows.
    ZRowList empty;
    EXPECT_EQ(empty.Sort(1), 1);
    empty.MergeSort(1);
    EXPECT_EQ(empty.CreateRow()->GetID(), 1);
}

TEST(ZDataSet, InsertRowByKey)
{
    struct Case {
        const char* key;
        std::vector<std::string> order;  // cell 2 of each row afterwards
    };
    const Case cases[] = {
        {"5", {"a", "b", "new", "c"}},   // after the equal values
        {"1", {"new", "a", "b", "c"}},   // in front of all
        {"99", {"a", "b", "c", "new"}},  // larger than all: stays last
        {"", {"new", "a", "b", "c"}},    // no key text counts as 0
    };
    for (const Case& c : cases) {
        ZRowList rows;
        AddRows(&rows, {{{1, "3"}, {2, "a"}}, {{1, "5"}, {2, "b"}}, {{1, "7"}, {2, "c"}}});
        // The row is already in the list, at its end; InsertRow with a key column moves it in
        // front of the first row with a larger key. For key 5 that is the row with 7, so it lands
        // behind the equal 5.
        ZRow* fresh = rows.CreateRow();
        // An empty key leaves cell 1 out altogether, so that case tests a missing cell and not an
        // empty one.
        if (*c.key) fresh->SetCell(1, c.key);
        fresh->SetCell(2, "new");
        rows.InsertRow(1, fresh);
        EXPECT_EQ(Column(&rows, 2), c.order) << "key " << c.key;
        EXPECT_EQ(Ids(&rows), (std::vector<int>{1, 2, 3, 4}));
        // The chain must end at row 4; a moved row that kept an old link would make a walk run on
        // or loop.
        EXPECT_EQ(rows.GetIndexRow(4)->GetNextElement(), nullptr);
    }
    // A row without a key text is never chosen, though its value 0 is above -5.
    ZRowList rows;
    AddRows(&rows, {{{2, "no key"}}, {{1, "9"}}});
    ZRow* fresh = rows.CreateRow();
    fresh->SetCell(1, "-5");
    rows.InsertRow(1, fresh);
    EXPECT_EQ(Column(&rows, 1), (std::vector<std::string>{"<none>", "-5", "9"}));
}

TEST(ZDataSet, DeletionsByKey)
{
    ZRowList rows;
    AddRows(&rows, {{{1, "A"}}, {{1, "B"}}, {{1, "A"}}, {{1, "A"}}, {{1, "B"}}, {{1, "C"}}});
    // Keeps the first row of each key text, wherever the repeats stand: of A, B, A, A, B, C the
    // first, second and sixth remain. The two adjacent repeats of A check that deleting one row
    // does not skip the next.
    rows.DeleteLap(1);
    EXPECT_EQ(Column(&rows, 1), (std::vector<std::string>{"A", "B", "C"}));

    ZRowList gaps;
    AddRows(&gaps, {{{1, "x"}}, {{2, "no key"}}, {{1, ""}}, {{1, "y"}}, {}});
    // A missing key cell and an empty key text both count as no key, and the row without any cells
    // goes too.
    gaps.DeleteNULL(1);
    EXPECT_EQ(Column(&gaps, 1), (std::vector<std::string>{"x", "y"}));

    ZRowList numbers;
    AddRows(&numbers, {{{1, "-4"}}, {{1, "12th"}}, {{1, "x"}}});
    // "12th" counts as 12. The result does not fall below 0, so the list holding only -4 gives 0.
    EXPECT_EQ(numbers.GetMax(1), 12);
    ZRowList negatives;
    AddRows(&negatives, {{{1, "-4"}}});
    EXPECT_EQ(negatives.GetMax(1), 0);
}

TEST(ZDataSet, HitMarks)
{
    ZRowList rows;
    AddRows(&rows, {{{1, "a"}}, {{1, "b"}}});
    rows.AllRowHit();
    // Rows and cells carry separate marks: AllRowCleanHit clears those of the rows and leaves this
    // one, while CleanHit clears both.
    rows.GetIndexRow(1)->GetIndexCell(1)->isHit(1);
    EXPECT_EQ(rows.GetIndexRow(2)->isHit(), 1);
    rows.AllRowCleanHit();
    EXPECT_EQ(rows.GetIndexRow(2)->isHit(), 0);
    EXPECT_EQ(rows.GetIndexRow(1)->GetIndexCell(1)->isHit(), 1);
    rows.AllRowHit();
    rows.CleanHit();
    EXPECT_EQ(rows.GetIndexRow(1)->isHit(), 0);
    EXPECT_EQ(rows.GetIndexRow(1)->GetIndexCell(1)->isHit(), 0);
}

TEST(ZDataSet, Columns)
{
    ZColumnList columns;
    // A new column starts where the last one ends: C at 0, A at 50, B at 150. GetCountColumn goes
    // by position in the list, GetIndexColumn by id.
    columns.CreateColumn(3, 50, "C");
    columns.CreateColumn(1, 100, "A");
    columns.CreateColumn(2, 70, "B")->SetHorizon(DT_RIGHT);
    EXPECT_EQ(columns.GetCountColumn(2)->GetLeft(), 50);
    EXPECT_EQ(columns.GetCountColumn(3)->GetLeft(), 150);
    EXPECT_EQ(columns.GetStrColumn("B"), columns.GetIndexColumn(2));
    EXPECT_EQ(columns.GetCountColumn(4), nullptr);
    EXPECT_EQ(columns.SortOfID(), 1);
    EXPECT_STREQ(columns.GetCountColumn(1)->GetStr(), "A");
    EXPECT_EQ(columns.GetCountColumn(1)->GetLeft(), 50) << "SortOfID leaves the edges";
    // Adds up the widths in the present order: A at 0, B at 100, C at 170. It has to follow
    // SortOfID, or the edges would still be those of the old order.
    columns.UpdateColumnLeft();
    EXPECT_EQ(columns.GetCountColumn(3)->GetLeft(), 170);

    ZColumnList copy;
    copy.CreateColumn(9, 9, "gone");
    // Replaces what the target held: the column with id 9 is gone, and the three copied ones bring
    // their edges along.
    columns.Copy(&copy);
    EXPECT_EQ(copy.GetColumnCount(), 3);
    EXPECT_EQ(copy.GetIndexColumn(2)->GetHorizon(), 0u) << "alignments are not copied";
    EXPECT_EQ(copy.GetIndexColumn(3)->GetLeft(), 170);

    EXPECT_EQ(columns.DeleteColumn(0), 0);
    EXPECT_EQ(columns.DeleteColumn(7), 0);
    // B and C move up to ids 1 and 2, and their edges are recomputed to 0 and 70 without a call to
    // UpdateColumnLeft.
    EXPECT_EQ(columns.DeleteColumn(1), 1);
    EXPECT_STREQ(columns.GetIndexColumn(1)->GetStr(), "B");
    EXPECT_EQ(columns.GetIndexColumn(2)->GetLeft(), 70);

    ZColumnList one;
    one.CreateColumn(1, 80, "only");
    one.DeleteColumn(1);
    EXPECT_EQ(one.GetColumnCount(), 0);
    // The list is empty again, so the edge starts at 0 and not at the 80 where the deleted column
    // ended.
    EXPECT_EQ(one.CreateColumn(1, 20, "again")->GetLeft(), 0);
    std::string longName(80, 'n');
    // Column names are cut to 63 bytes, much shorter than cell texts.
    EXPECT_EQ(std::string(one.CreateColumn(2, 1, longName.c_str())->GetStr()).size(), 63u);
}

TEST(ZDataSet, DeletingAColumnRenumbersItsCells)
{
    ZDataSet set;
    set.GetColumnList()->CreateColumn(1, 10, "A");
    set.GetColumnList()->CreateColumn(2, 10, "B");
    set.GetColumnList()->CreateColumn(3, 10, "C");
    // The second row has no cell for the column to be deleted; its cell 3 must still become 2 to
    // stay under C.
    AddRows(set.GetRowList(), {{{1, "a1"}, {2, "b1"}, {3, "c1"}}, {{1, "a2"}, {3, "c2"}}});
    // Marks C's cell, to show below that it keeps its mark when its id changes from 3 to 2.
    set.GetRowList()->GetIndexRow(1)->GetIndexCell(3)->isHit(1);

    EXPECT_EQ(set.DeleteColumn(2), 1);
    EXPECT_STREQ(set.GetColumnList()->GetIndexColumn(2)->GetStr(), "C");
    // Every cell now carries its column's new id, so column 2 shows C's texts.
    EXPECT_EQ(Cells(set.GetRowList()->GetIndexRow(1)), "1=a1 2=c1");
    EXPECT_EQ(Cells(set.GetRowList()->GetIndexRow(2)), "1=a2 2=c2");
    EXPECT_EQ(set.GetRowList()->GetIndexRow(1)->GetIndexCell(2)->isHit(), 1);

    // The data set returns 1 even for a column that is not there, whereas DeleteColumn of the
    // column list returns 0.
    EXPECT_EQ(set.DeleteColumn(8), 1) << "a missing column changes no cell";
    EXPECT_EQ(Cells(set.GetRowList()->GetIndexRow(1)), "1=a1 2=c1");
}

namespace {
// A list that tells when it is deleted.
class WatchedColumns : public ZColumnList {
public:
    // The flag belongs to the caller and must outlive the list, since the destructor writes to it.
    explicit WatchedColumns(bool* deleted) : deleted(deleted) {}
    // The override means the base destructor is virtual, so this also runs when the list is
    // deleted through a ZColumnList pointer.
    ~WatchedColumns() override { *deleted = true; }

private:
    bool* deleted;
};
}  // namespace

TEST(ZDataSet, CopyKeepsEachSetsOwnLists)
{
    ZDataSet src;
    src.GetColumnList()->CreateColumn(1, 40, "A");
    AddRows(src.GetRowList(), {{{1, "x"}}, {{1, "y"}}});
    src.GetRowList()->GetIndexRow(2)->isDelete(1);

    bool deleted = false;
    // On the heap, so that a set that wrongly deletes it leaves nothing to delete twice.
    auto* borrowed = new WatchedColumns(&deleted);
    {
        ZDataSet dst;
        // dst now uses a list it does not own; Copy must fill that list and not put another in its
        // place.
        dst.SetColumnList(borrowed);
        src.Copy(&dst);
        EXPECT_EQ(dst.GetColumnList(), borrowed);
        EXPECT_EQ(borrowed->GetColumnCount(), 1);
        EXPECT_EQ(Column(dst.GetRowList(), 1), (std::vector<std::string>{"x", "y"}));
        // The copied rows count as new and do not take over the deletion mark set in src.
        EXPECT_EQ(dst.GetRowList()->GetIndexRow(2)->isDelete(), 0);
        EXPECT_EQ(dst.GetRowList()->GetIndexRow(2)->isNew(), 1);
    }
    // Saved before the delete below, because that runs the same destructor and sets the flag as
    // well.
    const bool deletedBySet = deleted;
    if (!deletedBySet) delete borrowed;
    EXPECT_FALSE(deletedBySet) << "the copy must not delete a list it borrowed";
}

TEST(ZDataSet, Differ)
{
    ZDataSet a;
    a.GetColumnList()->CreateColumn(1, 10, "A");
    a.GetColumnList()->CreateColumn(2, 10, "B");
    AddRows(a.GetRowList(), {{{1, "x"}, {2, "y"}}, {{1, "p"}, {2, "q"}}});
    ZDataSet b;
    AddRows(b.GetRowList(), {{{1, "x"}, {2, "Y"}}, {{1, "P"}}, {{1, "extra"}}});
    ZDataSet empty;
    EXPECT_EQ(a.Differ(&a), 0);
    // Rows without a counterpart are not counted, so 0 does not mean that two sets are equal.
    EXPECT_EQ(a.Differ(&empty), 0);
    EXPECT_EQ(a.Differ(&b), 2) << "y/Y and p/P; the missing cell and b's extra row do not count";
}
