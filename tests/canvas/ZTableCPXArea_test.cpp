// The table area on a real canvas panel: its keys walk the grid past the hidden parts of
// a merge, Down below the view scrolls first, the clipboard keys and Delete reach the
// host as commands, a picture dropped on a cell is anchored there, a formula typed in a
// cell takes references by drag, and merges and ruled lines change the cells.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "TableGrid.h"
#include "ZEditInCanpus.h"
#include "ZPanelGazouPngElement.h"
#include "ZPanelLineElement.h"

using namespace tabletest;

namespace {
// A pointer to the panel's member function, in the form the Grid constructor takes. With no second
// argument the grid comes with B2:C3 merged, and with false it comes without the merge.
Grid::Factory TableFactory = &ZCanpusPanelX::CreateZTableCPXArea;

// A key the area hears: from its own window, or passed on by the cell's editor.
void KeyToArea(Grid& g, UINT vk, unsigned mods = input::None) { input::Key(g.areaWindow(), vk, mods); }

// One key press and the cell that must have the focus after it. Where from and to are equal, the
// key has to leave the focus alone.
struct Walk {
    const char* from;  // "B2"
    UINT vk;
    const char* to;
};

// Works for one capital letter and one digit: "B4" gives row 3 and column 1.
int RowOf(const char* ref) { return ref[1] - '1'; }
int ColumnOf(const char* ref) { return ref[0] - 'A'; }
}  // namespace

TEST(ZTableCPXArea, TheFactoriesInstallTheirAreaBoundToThePanel)
{
    struct Case {
        Grid::Factory factory;
        const char* className;
    };
    for (const Case& c : std::vector<Case>{{&ZCanpusPanelX::CreateZTableCPXArea, "ZTableCPXArea"}}) {
        Grid g(c.factory, false);
        ASSERT_NE(g.table, nullptr) << c.className;
        char name[64] = "";
        GetClassNameA(g.areaWindow(), name, sizeof name);
        EXPECT_STREQ(name, c.className);
        // Set on the panel and read through the table: 15 comes back only if the area is bound to
        // this panel.
        g.panel->SetDrawTop(15);
        EXPECT_EQ(g.table->GetDrawTop(), 15) << c.className << " reads the panel's offsets";
    }
}

TEST(ZTableCPXArea, KeysWalkTheGridPassingOverTheHiddenPartsOfTheMerge)
{
    // B2:C3 is merged: B2 spans four cells, C2, B3 and C3 are hidden.
    const std::vector<Walk> walks = {
        {"A1", VK_RIGHT, "B1"}, {"A1", VK_TAB, "B1"},   {"D1", VK_RIGHT, "D1"},  // no wrap
        {"A2", VK_RIGHT, "B2"}, {"B2", VK_RIGHT, "D2"},                          // C2 passed over
        {"A3", VK_RIGHT, "B2"},                                                  // B3's key lies above
        {"D2", VK_LEFT, "B2"},  {"A1", VK_LEFT, "A1"},
        {"C1", VK_DOWN, "B2"},                                                   // C2's key lies left
        {"B1", VK_RETURN, "B2"}, {"B2", VK_DOWN, "B4"},  {"A1", VK_UP, "A1"},
        {"A4", VK_UP, "A3"},    {"C4", VK_UP, "B2"},                             // C3's key lies left
    };
    Grid g(TableFactory);
    for (const Walk& w : walks) {
        // A walk goes on from where the last one ended; elsewhere the user clicks first.
        if (g.Focused() != w.from) g.PressCell(RowOf(w.from), ColumnOf(w.from));
        ASSERT_EQ(g.Focused(), w.from);
        KeyToArea(g, w.vk);
        EXPECT_EQ(g.Focused(), w.to) << w.from << " key " << w.vk;
        // The area's own mark is compared as well as the focus the grid reports. For a walk into
        // the merge both must name the key B2, never a hidden cell.
        EXPECT_EQ(g.table->GetFocusElement(), g.cells[RowOf(w.to)][ColumnOf(w.to)]) << "the focus mark follows";
    }
}

TEST(ZTableCPXArea, DownBelowTheViewFirstOnlyScrolls)
{
    Grid g(TableFactory, false);
    // Row index 4 is A5, the last row that can be reached without scrolling. A6 needs two presses
    // of Down: one to bring it into view and one to move there.
    g.PressCell(4, 0);
    KeyToArea(g, VK_DOWN);
    EXPECT_EQ(g.Focused(), "A5") << "the first press keeps the focus";
    EXPECT_GT(g.panel->GetDrawTop(), 1) << "and scrolls";
    KeyToArea(g, VK_DOWN);
    EXPECT_EQ(g.Focused(), "A6");
    KeyToArea(g, VK_DOWN);
    EXPECT_EQ(g.Focused(), "A6") << "nothing below the last row";
}

TEST(ZTableCPXArea, TheClipboardKeysAndDeleteReachTheHost)
{
    Grid g(TableFactory);
    // No cell has been pressed yet, so nothing has the focus. This has to run before the PressCell
    // below, which gives A1 the focus and lets Delete through.
    KeyToArea(g, VK_DELETE);
    KeyToArea(g, VK_RIGHT);
    EXPECT_EQ(g.Commands(), "") << "without a focused cell the navigation keys do nothing";
    KeyToArea(g, 'C', input::Ctrl);
    KeyToArea(g, 'X', input::Ctrl);
    KeyToArea(g, 'V', input::Ctrl);
    // The commands come in the order of the keys: 514 for Ctrl+C, 515 for Ctrl+X and 516 for
    // Ctrl+V.
    EXPECT_EQ(g.Commands(), "514 515 516") << "the Ctrl shortcuts act all the same";
    // Emptied so that the last check sees Delete's 518 alone and not the three shortcuts before
    // it.
    g.log.clear();
    g.PressCell(0, 0);
    KeyToArea(g, VK_DELETE);
    EXPECT_EQ(g.Commands(), "518");
}

TEST(ZTableCPXArea, CtrlASelectsEveryCell)
{
    Grid g(TableFactory, false);
    g.PressCell(0, 0);
    KeyToArea(g, 'A', input::Ctrl);
    // The grid is built without the merge, so no cell is hidden and the count is the full rows
    // times columns. cells[5][3] is D6, the far corner.
    EXPECT_EQ(g.table->GetSelectionTrueList()->GetCount(), kRows * kCols);
    EXPECT_EQ(g.cells[5][3]->isSelection(), 1);
}

TEST(ZTableCPXArea, APictureDroppedOnACellIsAnchoredThere)
{
    Grid g(TableFactory, false);
    ZPanelGazouPngElement* picture = g.panel->CreateZPanelGazouPngElement(Text(""), 300, 30, 30, 20);
    g.table->Draw();
    // The drag moves the picture by (-10, +120). Its corner starts at canvas (300, 30) and so ends
    // near (290, 150), in column D, which runs from x 281 to 361.
    POINT grab{310, 38}, drop{300, 158};  // the corner lands in column D, rows below
    input::MovePointer(g.areaWindow(), grab.x, grab.y);
    input::Hover(g.areaWindow(), grab.x, grab.y);
    input::Drag(g.areaWindow(), grab, drop);
    EXPECT_EQ(g.Commands(), "512");
    // The anchor is the cell under the picture's top-left corner where the drag left it.
    ZPanelTableEditElement* under = nullptr;
    // Finds the expected anchor from the cells' own positions, without asking the area. Left and
    // top edges count as inside, right and bottom edges do not, so a point on a shared border
    // belongs to one cell. Cells of zero width, as a merge leaves them, are passed over.
    for (auto& row : g.cells)
        for (ZPanelTableEditElement* e : row)
            if (e->GetWidth() && picture->GetLeft() >= e->GetLeft() && picture->GetLeft() < e->GetRight() &&
                picture->GetTop() >= e->GetTop() && picture->GetTop() < e->GetBottom())
                under = e;
    ASSERT_NE(under, nullptr) << "the picture was dragged over the grid";
    // Without this check a picture that never moved could still pass, anchored to the cell it
    // started on.
    EXPECT_NE(picture->GetTop(), 30) << "and moved";
    EXPECT_EQ(picture->GetLeftTopElm(), under);
}

TEST(ZTableCPXArea, WhileAFormulaIsTypedADragInsertsTheRangeIntoTheRichEditor)
{
    Grid g(TableFactory);
    POINT a1 = Grid::Centre(0, 0);
    g.DoublePress(a1.x, a1.y);
    HWND rich = g.table->GeZRichEdit()->GetEdit()->GetHWND();
    ASSERT_EQ(GetFocus(), rich) << "a double press opens the cell's editor";
    // The "=" must be in the editor before the drag, since it is what makes the area insert
    // references instead of moving the focus.
    input::Char(rich, "=");
    POINT a4 = Grid::Centre(3, 0), b5 = Grid::Centre(4, 1), d1 = Grid::Centre(0, 3);
    input::MovePointer(g.areaWindow(), a4.x, a4.y);
    input::Hover(g.areaWindow(), a4.x, a4.y);
    input::Drag(g.areaWindow(), a4, b5);
    g.Press(d1.x, d1.y);
    char text[64] = "";
    GetWindowTextA(rich, text, sizeof text);
    // The drag from A4 to B5 adds "A4:B5" and the single press adds "D1", one after the other and
    // with no separator.
    EXPECT_STREQ(text, "=A4:B5D1");
    EXPECT_EQ(GetFocus(), rich) << "the focus stays in the formula";
    EXPECT_EQ(g.Focused(), "A1");
}

TEST(ZTableCPXArea, AMergeSpansItsBlockAndEndsWithTheCellsInsetInTheirOwnPlaces)
{
    Grid g(TableFactory);
    ZPanelTableEditElement* b2 = g.cells[1][1];
    // The block is two columns of 80, so 160 less one pixel at either side gives 158. The height
    // follows in the same way from two rows of 40: 78.
    EXPECT_EQ(b2->GetWidth(), 2 * 80 - 1 - 1);  // from its own left to the block's right, less the grid line
    EXPECT_EQ(b2->GetHeight(), 2 * 40 - 1 - 1);
    // A hidden cell keeps a pointer to its key, B2, and has no width. The pointer is the way back
    // from the hidden part to the cell that shows the content.
    for (ZPanelTableEditElement* hidden : {g.cells[1][2], g.cells[2][1], g.cells[2][2]}) {
        EXPECT_EQ(hidden->isConnectHideElm(), 1);
        EXPECT_EQ(hidden->GetLeftTopElement(), b2);
        EXPECT_EQ(hidden->GetWidth(), 0);
    }
    // Four entries for a 2 x 2 block: the key is counted along with the three cells it hides.
    EXPECT_EQ(g.table->GetConnectPrevElmList()->GetCount(), 4);
    EXPECT_EQ(g.table->GetConnectKeyElmAble(g.cells[2][2]), b2);
    EXPECT_EQ(g.table->GetConnectKeyElmAble(g.cells[3][2]), nullptr) << "C4 lies below the block";
    // The selection now runs from the plain A1 to the merged B2, so the corners differ: A1 is top
    // left and B2, the merged cell in it, is bottom right.
    g.Select({g.cells[0][0], b2});
    EXPECT_EQ(g.table->IsConnectViewElmAble(), b2);
    EXPECT_EQ(g.table->GetConnectLeftTopElm(), g.cells[0][0]);
    EXPECT_EQ(g.table->GetConnectRightBottomElm(), b2);

    // Undone through the key cell. Both lists must end empty, or C3 would still be looked up as
    // part of a merge.
    g.table->UnConnectElm(b2);
    EXPECT_EQ(b2->isConnectViewElm(), 0);
    EXPECT_EQ(g.table->GetConnectKeyElmList()->GetCount(), 0);
    EXPECT_EQ(g.table->GetConnectPrevElmList()->GetCount(), 0);
    ZPanelTableEditElement* c3 = g.cells[2][2];
    EXPECT_EQ(c3->isConnectHideElm(), 0);
    // C3 goes back to its own place: two columns of 80 from 41 give 201, two rows of 40 from 21
    // give 101, and the inset adds one to both. Its size is 80 x 40 less two, 78 x 38.
    EXPECT_EQ(c3->GetLeft(), 41 + 160 + 1);
    EXPECT_EQ(c3->GetTop(), 21 + 80 + 1);
    EXPECT_EQ(c3->GetWidth(), 78);
    EXPECT_EQ(c3->GetHeight(), 38);
}

TEST(ZTableCPXArea, RuledLinesAreSetOnTheSidesOfARange)
{
    Grid g(TableFactory);
    // A2..C4 holds the merge: B2 is its key, C2, B3 and C3 are hidden.
    g.Select({g.cells[1][0], g.cells[3][2]});
    ZPanelControlWrapListList* range = g.table->GetKeisenListList();
    // Turns the two selected corners, A2 and C4, into the block between them, one inner list for a
    // row: rows 2, 3 and 4 give the count of 3.
    g.table->PrepareKeisenHensyuList(range);
    ASSERT_EQ(range->GetCount(), 3);
    // Describes the dash pattern for PS_USERSTYLE: two entries in use, 4 and 2. The solid lines
    // below need no pattern and pass nullptr.
    ZPanelLineElement dashes;
    dashes.SetCStyle(2);
    dashes.GetPStyle()[0] = 4;
    dashes.GetPStyle()[1] = 2;
    const COLORREF red = RGB(255, 0, 0);
    // The second argument switches the line: 1 sets it, and the same call with 0 further down
    // takes it away.
    g.table->DrawNakaVerticalLine(range, 1, PS_SOLID, 1, red, nullptr);
    g.table->DrawTopLine(range, 1, PS_USERSTYLE, 2, red, &dashes);
    g.table->DrawRightLine(range, 1, PS_SOLID, 1, red, nullptr);
    g.table->DrawBottomLine(range, 1, PS_SOLID, 1, red, nullptr);

    EXPECT_EQ(g.cells[1][0]->GetTopSenBl(), 1);
    EXPECT_EQ(g.cells[1][2]->GetTopSenBl(), 1);
    EXPECT_EQ(g.cells[1][1]->GetTopPenWidth(), 2);
    EXPECT_EQ(g.cells[1][1]->GetTopPenCr(), red);
    EXPECT_EQ(g.cells[1][1]->GetTopCStyle(), 2);
    EXPECT_EQ(g.cells[1][1]->GetTopPStyle(1), 2u);
    // The range ends at column C, so its top line must not run on into D2.
    EXPECT_EQ(g.cells[1][3]->GetTopSenBl(), 0) << "D2 lies outside the range";
    EXPECT_EQ(g.cells[1][0]->GetRightSenBl(), 1) << "inside vertical";
    // On the right edge, row 2 ends in the hidden C2, so the line goes to B2, whose merged area
    // reaches that edge. Row 4 lies below the merge, and C4 carries its own line.
    EXPECT_EQ(g.cells[1][2]->GetRightSenBl(), 0) << "the right edge passes over the hidden C2";
    EXPECT_EQ(g.cells[1][1]->GetRightSenBl(), 1) << "to the key B2";
    EXPECT_EQ(g.cells[3][2]->GetRightSenBl(), 1);
    EXPECT_EQ(g.cells[3][0]->GetBottomSenBl(), 1);
    EXPECT_EQ(g.cells[3][2]->GetBottomSenBl(), 1);
    // A3 is inside the range, not in its last row, so the bottom line passes it by.
    EXPECT_EQ(g.cells[2][0]->GetBottomSenBl(), 0);

    g.table->DrawNakaVerticalLine(range, 0, PS_SOLID, 1, red, nullptr);
    EXPECT_EQ(g.cells[1][0]->GetRightSenBl(), 0);
    EXPECT_EQ(g.cells[1][1]->GetLeftSenBl(), 0) << "turning the inside lines off also clears the left sides";
}

TEST(ZTableCPXArea, TheLastUsedColumnAndRowAreTheFurthestElementsWithACaption)
{
    Grid g(TableFactory, false);
    // Labels count as elements with a caption too. With nothing in the cells, the furthest ones
    // are the label of column D and the label of row 6.
    EXPECT_EQ(g.table->GetRightValueEndElm(), g.columns[3]) << "only empty cells: the last column's label";
    EXPECT_EQ(g.table->GetBottomValueEndElm(), g.rows[5]);
    // With the labels blank, just the cells can give a result: nullptr at first, then B3 for both
    // directions once it has a text.
    for (ZPanelControlElement* label : g.columns) label->SetCaption("");
    for (ZPanelControlElement* label : g.rows) label->SetCaption("");
    g.cells[5][3]->SetCaption("");
    EXPECT_EQ(g.table->GetRightValueEndElm(), nullptr);
    g.cells[2][1]->SetCaption("x");
    EXPECT_EQ(g.table->GetRightValueEndElm(), g.cells[2][1]);
    EXPECT_EQ(g.table->GetBottomValueEndElm(), g.cells[2][1]);
}

TEST(ZTableCPXArea, AMoveByKeyLetsTheOpenEditorWriteItsTextBack)
{
    Grid g(TableFactory, false);
    POINT a1 = Grid::Centre(0, 0);
    g.DoublePress(a1.x, a1.y);
    HWND rich = g.table->GeZRichEdit()->GetEdit()->GetHWND();
    ASSERT_EQ(GetFocus(), rich);
    input::Char(rich, "5");
    // The key goes to the area while the editor is open with "5" not yet stored. Moving to B1 has
    // to close the edit first, so that A1 receives the text.
    KeyToArea(g, VK_RIGHT);
    EXPECT_EQ(g.Focused(), "B1");
    EXPECT_STREQ(g.cells[0][0]->PeekCaption(), "5");
    KeyToArea(g, VK_UP);
    EXPECT_EQ(g.Focused(), "B1") << "nothing above the first row: the focus stays";
}
