// The grid control as a whole: its children's places, scrolling by whole rows and
// columns, the stable sort, the change test, copying and comparing grids, deleting rows
// while a cell is edited, and the master-maintenance table's row menu. Pictures of the
// grid with every cell kind and of the master-maintenance table.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Gallery.h"
#include "GridTesting.h"
#include "ModalRecorder.h"
#include "Pixels.h"
#include "ZScrollControl.h"
#include "ZSharedIcons.h"
#include "ZTableControlX.h"

using namespace gridtest;

namespace {

using Grid = GridWindow<>;

// GetWindowRect answers in screen coordinates, so the two corners are mapped from the screen (the
// null window) into the parent's client area. The layout checks can then compare against fixed
// numbers wherever the host window stands.
RECT ChildRect(HWND parent, HWND child)
{
    RECT r;
    GetWindowRect(child, &r);
    // The count of 2 makes the call treat the RECT as a pair of points, left-top and right-bottom,
    // so both corners move together.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Gives "left,top widthxheight"; the corners 25,25 and 543,283 become "25,25 518x258". One string
// per rectangle lets a failed check show the whole place at once.
std::string Rect(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

// A grid whose first column holds these texts and whose second column says where each
// row was.
void Texts(Grid& g, const std::vector<const char*>& texts)
{
    // Row numbers handed to the callback start at 1, while the vector starts at 0, hence the r - 1
    // below. The number written to the second column stays with its row, so a later sort shows
    // where each row came from.
    g.Rebuild(static_cast<int>(texts.size()), [&](ZTableXDataRow* row, int r) {
        row->CreateStrElm(1, texts[static_cast<size_t>(r - 1)], 0x8024, 0);
        row->CreateStrElm(1, std::to_string(r).c_str(), 0x8024, 0);
        // Blank cells fill columns 3 to 5, so each row has a cell for all five columns.
        for (int c = 3; c <= 5; ++c) row->CreateStrElm(1, "", 0x8024, 0);
    });
}

// A space follows each item, the last one too, so expected strings must end in a space. Empty
// texts remain countable: three of them give three spaces.
std::string Joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& t : v) s += t + " ";
    return s;
}

}  // namespace

// The numbers add up to a control of 560x300: 25 + 518 + 17 across and 25 + 258 + 17 down. The
// vertical bar runs beside the column header as well, and the horizontal bar runs under the row
// header.
TEST(ZTableControlX, TheChildrenFillTheControlAroundTheBars)
{
    Grid g;
    HWND h = g.grid.hwnd();
    EXPECT_EQ(Rect(ChildRect(h, g.grid->GetCorner()->GetHWND())), "0,0 25x25");
    EXPECT_EQ(Rect(ChildRect(h, g.grid->GetRowHeader()->GetHWND())), "0,25 25x258");
    EXPECT_EQ(Rect(ChildRect(h, g.grid->GetColumnHeader()->GetHWND())), "25,0 518x25");
    EXPECT_EQ(Rect(ChildRect(h, g.areaWindow())), "25,25 518x258");
    EXPECT_EQ(Rect(ChildRect(h, g.grid->GetVerticalScroll()->GetHWND())), "543,0 17x283");
    EXPECT_EQ(Rect(ChildRect(h, g.grid->GetHorizonScroll()->GetHWND())), "0,283 543x17");
    // Without the horizontal bar the cells gain its 17 pixels, 258 + 17 = 275. The vertical bar
    // keeps its height of 283.
    g.grid->SetViewHoriScroll(0);
    EXPECT_EQ(Rect(ChildRect(h, g.areaWindow())), "25,25 518x275") << "the cells reach the bottom";
    EXPECT_EQ(Rect(ChildRect(h, g.grid->GetVerticalScroll()->GetHWND())), "543,0 17x283");
    EXPECT_FALSE(IsWindowVisible(g.grid->GetHorizonScroll()->GetHWND()));
}

TEST(ZTableControlX, TheWheelAndTheBarsScrollByWholeRowsAndColumns)
{
    Grid g;
    Texts(g, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o"});
    // The bar's limit is the number of rows, fifteen texts giving 15.
    EXPECT_EQ(g.grid->GetVerticalScroll()->GetMaxRimit(), 15);
    // One notch moves one row. Two notches take the first drawn row from 1 to 3, and the two rows
    // above it, 25 pixels each, make the hidden height of 50.
    input::Wheel(g.grid.hwnd(), 100, 100, -WHEEL_DELTA);
    input::Wheel(g.grid.hwnd(), 100, 100, -WHEEL_DELTA);
    EXPECT_EQ(g.grid->GetRowHeader()->GetDrawStart(), 3);
    EXPECT_EQ(g.grid->GetRowHeader()->GetMinusHeight(), 50);
    // The area paints row 3 at its top: a selected cell there shows the selection brush.
    g.Cell(3, 1)->IsSelect(1);
    g.area()->Refresh();
    EXPECT_TRUE(AreaColour(g.areaWindow(), RECT{20, 5, 80, 20}, 0xF4F4F4));
    input::Wheel(g.grid.hwnd(), 100, 100, WHEEL_DELTA);
    EXPECT_EQ(g.grid->GetRowHeader()->GetDrawStart(), 2);

    // The command goes straight to the bar's own window, as a step to the right. One column leaves
    // the view, and the hidden width becomes that column's 100 pixels.
    SendMessageA(g.grid->GetHorizonScroll()->GetHWND(), WM_COMMAND, ZSCROLL_RIGHT, 0);
    PumpMessages();
    EXPECT_EQ(g.grid->GetColumnHeader()->GetDrawStart(), 2);
    EXPECT_EQ(g.grid->GetColumnHeader()->GetMinusWidth(), 100);

    g.grid->SetViewVertScroll(0);
    input::Wheel(g.grid.hwnd(), 100, 100, -WHEEL_DELTA);
    EXPECT_EQ(g.grid->GetRowHeader()->GetDrawStart(), 2) << "no wheel without the vertical bar";
    Grid other;
    // The first grid's vertical bar is still hidden here, so its own rows stay put; the notch
    // moves the other grid from row 1 to row 2.
    g.grid->SetOtherScroll(other.grid.get());
    input::Wheel(g.grid.hwnd(), 100, 100, -WHEEL_DELTA);
    EXPECT_EQ(other.grid->GetRowHeader()->GetDrawStart(), 2) << "the other grid takes the wheel";
}

// The second argument picks the direction, 1 for ascending and 0 for descending. Duplicate texts
// are what make stability visible, through the row numbers in the second column.
TEST(ZTableControlX, SortingIsStableBothWays)
{
    Grid g;
    Texts(g, {"b", "a", "b", "a"});
    g.grid->InsertableSort(1, 1);
    EXPECT_EQ(Joined(Column(g.grid->GetDataList(), 1)), "a a b b ");
    EXPECT_EQ(Joined(Column(g.grid->GetDataList(), 2)), "2 4 1 3 ") << "equal texts keep their order";
    Texts(g, {"b", "a", "b", "a"});
    // Descending is not the ascending result reversed: that would give 3 1 4 2. Here the two "b"
    // rows come first as 1 3, then the "a" rows as 2 4.
    g.grid->InsertableSort(1, 0);
    EXPECT_EQ(Joined(Column(g.grid->GetDataList(), 2)), "1 3 2 4 ");
    int top = 0;
    // After sorting, the row headers must still lie one under another without gaps, at 0, 25, 50
    // and 75.
    for (ZListXElement* e = g.grid->GetRowHeaderList()->GetFirstElement(); e; e = e->GetNextElement()) {
        EXPECT_EQ(static_cast<RowHeaderElement*>(e)->GetTop(), top);
        top += 25;
    }
}

TEST(ZTableControlX, AGridChangesWhenACellDiffersFromItsFirstValue)
{
    Grid g;
    EXPECT_EQ(g.grid->IsUpdate(), 0) << "a freshly filled grid";
    g.Click(2, 3);
    input::Char(g.editor(), "new");
    // Moving the focus from the editor to the cell area ends the edit and puts the typed text into
    // the cell; IsUpdate is asked only after that.
    SetFocus(g.areaWindow());
    PumpMessages();
    EXPECT_EQ(g.grid->IsUpdate(), 1);
    // The test compares with the first value and does not remember that an edit took place, so
    // putting the empty text back clears the change.
    g.TextCell(2, 3)->SetStr("");
    EXPECT_EQ(g.grid->IsUpdate(), 0) << "edited back";
    g.Rebuild(2, [](ZTableXDataRow* row, int) {
        row->CreatePasswordElm(1, "secret");
        row->CreateCheckStrElm(1, "x");
        row->CreateIconStrElm(1, nullptr, "i", 0x8024);
        row->CreateCheckElm(1);
        row->CreateBitmapElm();
    });
    EXPECT_EQ(g.grid->IsUpdate(), 0) << "filled with every factory, nothing differs yet";
}

TEST(ZTableControlX, ACopyKeepsEveryKindOneCellPerColumnAndComparesEqual)
{
    Grid source;
    source.Rebuild(3, [](ZTableXDataRow* row, int r) {
        char name[8];
        snprintf(name, sizeof name, "t%d", r);
        row->CreateStrElm(1, name, 0x8024, 0);
        row->CreateCheckElm(r == 2);
        row->CreateComboElm("デフォルト2", 0x8024);
        row->CreatePasswordElm(1, "pw");
        if (r != 3) row->CreateCheckStrElm(1, "c");  // the last row is one cell short
    });
    // The copy starts as a default grid, and its old rows must give way to the three of the
    // source.
    Grid copy;
    copy.grid->CopyZTableControlX(source.grid.get());
    copy.grid->UpdateControl();
    ZTableXDataList* rows = copy.grid->GetDataList();
    ASSERT_EQ(rows->GetCount(), 3);
    for (int r = 1; r <= 3; ++r) {
        int cells = 0;
        // The cells are counted by walking the row's list, so the filler that completes the short
        // third row is counted too.
        for (ZListXElement* c = rows->GetRow(r)->GetFirstElement(); c; c = c->GetNextElement()) ++cells;
        EXPECT_EQ(cells, 5) << "row " << r << " has one cell per column";
    }
    auto* check = dynamic_cast<ZTableXDataCheckElement*>(copy.Cell(2, 2));
    ASSERT_NE(check, nullptr) << "check cells are copied";
    // Only row 2 was created ticked, so this checks that the tick itself came across, not just the
    // kind of cell.
    EXPECT_EQ(check->GetChecked(), 1);
    EXPECT_NE(dynamic_cast<ZTableXDataPasswordElement*>(copy.Cell(1, 4)), nullptr);
    EXPECT_EQ(copy.TextAt(1, 4), "pw");
    EXPECT_EQ(copy.grid->IsUpdate(), 0);
    SaveGallery("ZTableControlX-copy", copy.grid.hwnd());  // painting stops at each row's end

    copy.TextCell(3, 5)->SetStr("");  // the short row's filler equals nothing in the source
    EXPECT_NE(IsDifferTable(source.grid.get(), copy.grid.get()), 0) << "rows of different lengths";
    // Copying back gives the source the filler cell as well, so its third row now has five cells
    // and the grids match. The check pointer stays usable, since it belongs to the grid being read
    // from.
    source.grid->CopyZTableControlX(copy.grid.get());
    EXPECT_EQ(IsDifferTable(source.grid.get(), copy.grid.get()), 0) << "alike grids give 0";
    copy.TextCell(1, 1)->SetStr("changed");
    EXPECT_NE(IsDifferTable(source.grid.get(), copy.grid.get()), 0);
    // The text goes back to "t1" first, so that the tick is the only difference left for the last
    // comparison.
    copy.TextCell(1, 1)->SetStr("t1");
    check->SetChecked(0);
    EXPECT_NE(IsDifferTable(source.grid.get(), copy.grid.get()), 0) << "a tick is a value too";
}

TEST(ZTableControlX, DeletingTheRowBeingEditedLeavesTheOthersAlone)
{
    Grid g;
    Texts(g, {"a", "b", "c", "d"});
    g.Click(3, 1);
    ASSERT_TRUE(g.Editing());
    input::Char(g.editor(), "zz");
    // The row goes while "zz" is still in the editor and not yet written to a cell. The editor
    // must let go of its cell here, or it would keep pointing at a deleted element.
    g.grid->DeleteRow(3);
    EXPECT_EQ(g.area()->GetEdit()->GetEditElm(), nullptr) << "the editor forgets the deleted cell";
    EXPECT_FALSE(IsWindowVisible(g.editor()));
    g.grid->UpdateRowsTop();
    g.grid->UpdateControl();
    // Opening another cell would be the moment for leftover text to be written. The column still
    // reads a b d, so "zz" reached no row.
    g.Click(1, 2);
    EXPECT_EQ(Joined(Column(g.grid->GetDataList(), 1)), "a b d ");
    EXPECT_EQ(g.grid->GetDataList()->GetCount(), 3);
    // The column with the row numbers goes, and the blank third column moves into its place. Three
    // rows of empty text therefore join to three spaces.
    g.grid->DeleteColumn(2);
    g.grid->UpdateControl();
    EXPECT_EQ(g.grid->GetColumnHeaderList()->GetCount(), 4);
    EXPECT_EQ(Joined(Column(g.grid->GetDataList(), 2)), "   ");
}

TEST(ZTableControlX, EveryCellKindAndTheEditorDraw)
{
    Grid g;
    g.Rebuild(4, [](ZTableXDataRow* row, int r) {
        row->CreateStrElm(1, r == 1 ? "テキスト" : "12000", 0x8024, r == 1 ? 0 : 1);
        row->CreateComboElm("デフォルト1", 0x8024);
        row->CreateCarenderElm("2024-03-05", 0x8024);
        if (r % 2)
            row->CreateCheckStrElm(r == 1, "確認");
        else
            row->CreateCheckElm(1);
        if (r == 1)
            row->CreateIconStrElm(1, GetFileIcon(), "アイコン", 0x8024);
        else if (r == 2)
            row->CreatePasswordElm(1, "secret");
        else
            row->CreateStrElm(0, "編集不可", 0x8024, 0);
    });
    g.Cell(3, 1)->IsUpdated(1);
    // The editor is opened on row 4, clear of the marked cell in row 3. The colour sample below,
    // at heights 55 to 68, lies inside row 3, which spans 50 to 75.
    g.Click(4, 1);
    input::Char(g.editor(), "34");
    ASSERT_TRUE(g.Editing());
    // A cell the host marked as changed is filled with the focus-static colour.
    EXPECT_TRUE(AreaColour(g.areaWindow(), RECT{60, 55, 90, 68}, 0xFFF8F0));
    SaveGallery("ZTableControlX", g.grid.hwnd());
}

TEST(MasterMenteTable, TheRowMenuMarksWrittenRecords)
{
    GridWindow<MasterMenteTable> g;
    MMRowList* records = g.grid->GetMMRowList();
    records->CreateRowElm("key1", 1);
    records->CreateRowElm("key2", 1);
    records->CreateRowElm("key3", 0);
    for (int r = 1; r <= 3; ++r) g.TextCell(r, 1)->SetStr(Numbered("row", r).c_str());
    HWND rowHeader = g.grid->GetRowHeader()->GetHWND();
    // Positions count from 1, so entry(2) is the header of the record "key2".
    auto entry = [&](int n) { return static_cast<RowHeaderElement*>(g.grid->GetRowHeaderList()->At(n)); };
    {
        MenuRecorder menus;
        // Header rows are 25 pixels high, so 62 falls in row 3, 37 in row 2 and 12 in row 1. The
        // record created with 0 must open no menu at all.
        input::RightClick(rowHeader, 12, 62);  // the third record was never written
        EXPECT_TRUE(menus.menus.empty());
    }
    {
        MenuRecorder menus;
        // The recorder answers the menu with this command as if the user had picked it. Each click
        // has a recorder of its own scope, so the menus counted belong to that click alone.
        menus.answer = MASTERMENTE_DELETE;
        input::RightClick(rowHeader, 12, 37);
        ASSERT_EQ(menus.menus.size(), 1u);
        EXPECT_EQ(menus.Texts(0), (std::vector<std::string>{"修正", "削除"}));
    }
    EXPECT_STREQ(entry(2)->GetStr(), "key2 削除");
    // A COLORREF keeps red in its lowest byte, so 0x0000FF is red. Deleting colours the header and
    // the cells and also locks the row.
    EXPECT_EQ(entry(2)->GetDefFColor(), 0x0000FFu);
    EXPECT_EQ(g.Cell(2, 1)->GetLocked(), 1);
    EXPECT_EQ(g.Cell(2, 3)->GetDefFColor(), 0x0000FFu);
    EXPECT_EQ(records->GetIndexElement(2)->GetDeleted(), 1);
    EXPECT_EQ(g.host.received(WM_COMMAND).back().wParam, static_cast<WPARAM>(MASTERMENTE_DELETE))
        << "the table's parent hears the command too";
    {
        MenuRecorder menus;
        menus.answer = MASTERMENTE_MODIFY;
        input::RightClick(rowHeader, 12, 12);
    }
    EXPECT_STREQ(entry(1)->GetStr(), "key1 修正");
    EXPECT_EQ(g.Cell(1, 1)->GetLocked(), 0);
    EXPECT_EQ(records->GetIndexElement(1)->GetUpdate(), 1);
    EXPECT_EQ(records->GetIndexElement(1)->GetDeleted(), 0);
    g.grid->GetRowHeader()->SetWidth(90);  // room for the marked captions
    // The message is sent by hand with 560x300 so that the children are laid out again around the
    // wider row header before the picture is taken.
    SendMessageA(g.grid.hwnd(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(560, 300));
    SaveGallery("MasterMenteTable", g.grid.hwnd());

    // A caption cut to its 63 bytes keeps whole characters: 61 + " " + 修 would split 修.
    records->GetIndexElement(1)->SetStr(std::string(61, 'k').c_str());
    {
        MenuRecorder menus;
        menus.answer = MASTERMENTE_MODIFY;
        input::RightClick(rowHeader, 12, 12);
    }
    // The caption is built anew from the record's text, not added to the earlier "key1 修正". The 61
    // letters and the space take 62 bytes, and the one byte left cannot hold 修, so the mark is
    // dropped whole and the space stays.
    EXPECT_EQ(std::string(entry(1)->GetStr()), std::string(61, 'k') + " ");
}

// The control creates the table object but no window for it, so the host must call Show and then
// Move before the cells become visible.
TEST(MasterMenteTableControl, OwnsATableTheHostShows)
{
    TestHost host(500, 300);
    Shown<MasterMenteTableControl> control(Text(""), 0, 0, 400, 250);
    control.Show(host, 5);
    MasterMenteTable* table = control->GetTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetHWND(), nullptr) << "the control does not show its table";
    table->Show(control.hwnd(), 1);
    table->Move(0, 0, 400, 250, 1);
    PumpMessages();
    EXPECT_TRUE(IsWindowVisible(table->GetData()->GetHWND()));
    // Adding the two settings checks both at once: neither sorting nor inserting by the row header
    // is switched on.
    EXPECT_EQ(table->GetRowHeader()->GetSoatable() + table->GetRowHeader()->GetInsertable(), 0);
}
