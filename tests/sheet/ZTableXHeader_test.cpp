// The grid's headers in a real grid control: a column is resized by its right edge and
// never below 2 pixels, not at all when resizing is off; a row dragged on the row
// header swaps with or moves to the row it is dropped on, and a drop outside every
// entry does nothing; the captions can be numbered again.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "GridTesting.h"
#include "ZTableControl.h"
#include "ZTableControlX.h"

using namespace gridtest;

namespace {

using Grid = GridWindow<>;

// Ten rows whose first cells read r1 ... r10.
void NameRows(Grid& g)
{
    for (int r = 1; r <= 10; ++r) g.TextCell(r, 1)->SetInitStr(Numbered("r", r).c_str());
}

std::string Rows(Grid& g)
{
    std::string s;
    for (const std::string& t : Column(g.grid->GetDataList(), 1)) s += t + " ";
    return s;
}

std::string Captions(Grid& g)
{
    std::string s;
    for (ZListXElement* e = g.grid->GetRowHeaderList()->GetFirstElement(); e; e = e->GetNextElement())
        s += std::string(static_cast<RowHeaderElement*>(e)->GetStr()) + " ";
    return s;
}

// A drag on the row header from the entry of one row to the entry of another (the
// pointer comes to the first row before the press).
void DragRow(Grid& g, int from, int to)
{
    HWND h = g.grid->GetRowHeader()->GetHWND();
    PostMessageA(h, WM_MOUSEMOVE, 0, MAKELPARAM(12, 25 * (from - 1) + 12));
    input::Drag(h, POINT{12, 25 * (from - 1) + 12}, POINT{12, 25 * (to - 1) + 12});
}

bool TopsFollow(ZTableXDataList* rows)
{
    int top = 0;
    for (ZListXElement* e = rows->GetFirstElement(); e; e = e->GetNextElement()) {
        if (static_cast<ZTableXDataRow*>(e)->GetTop() != top) return false;
        top += static_cast<ZTableXDataRow*>(e)->GetHeight();
    }
    return true;
}

}  // namespace

TEST(ZTableXColumnHeader, AColumnEdgeDraggedResizesItNeverBelowTwoPixels)
{
    Grid g;
    HWND h = g.grid->GetColumnHeader()->GetHWND();
    auto width = [&](int n) {
        return static_cast<ColumnHeaderElement*>(g.grid->GetColumnHeaderList()->GetIndexElement(n))->GetWidth();
    };
    PostMessageA(h, WM_MOUSEMOVE, 0, MAKELPARAM(97, 12));
    input::Drag(h, POINT{97, 12}, POINT{150, 12});
    EXPECT_EQ(width(1), 150);
    EXPECT_EQ(g.grid->GetColumnHeader()->GetColumnRight(), 550);

    PostMessageA(h, WM_MOUSEMOVE, 0, MAKELPARAM(148, 12));
    input::Drag(h, POINT{148, 12}, POINT{-40, 12});
    EXPECT_EQ(width(1), 2) << "dragged left past its left edge";

    // The left edge of the second column (now at 2) arms a resize of the first.
    PostMessageA(h, WM_MOUSEMOVE, 0, MAKELPARAM(5, 12));
    PumpMessages();
    EXPECT_EQ(g.grid->GetColumnHeader()->GetResizeTarget(), 1);
    EXPECT_EQ(g.grid->GetColumnHeader()->GetOnMouseColumn(), 2);
}

TEST(ZTableXColumnHeader, WithResizingOffColumnsKeepTheirWidthsButHoverShows)
{
    Grid g;
    ZTableXColumnHeader* header = g.grid->GetColumnHeader();
    header->SetResizeOk(0);
    PostMessageA(header->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(97, 12));
    input::Drag(header->GetHWND(), POINT{97, 12}, POINT{150, 12});
    EXPECT_EQ(static_cast<ColumnHeaderElement*>(g.grid->GetColumnHeaderList()->GetIndexElement(1))->GetWidth(), 100);
    PostMessageA(header->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(250, 12));
    PumpMessages();
    EXPECT_EQ(header->GetOnMouseColumn(), 3);
    EXPECT_EQ(GetCapture(), header->GetHWND()) << "the header follows the pointer while it is over it";
    PostMessageA(header->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(250, 60));
    PumpMessages();
    EXPECT_EQ(header->GetOnMouseColumn(), 0);
    EXPECT_NE(GetCapture(), header->GetHWND()) << "and lets the pointer go when it leaves";
}

TEST(ZTableXRowHeader, ADraggedRowSwapsWithTheRowItIsDroppedOn)
{
    Grid g;
    NameRows(g);
    DragRow(g, 2, 5);
    EXPECT_EQ(Rows(g), "r1 r5 r3 r4 r2 r6 r7 r8 r9 r10 ");
    EXPECT_EQ(Captions(g), "1 5 3 4 2 6 7 8 9 10 ") << "the entries move with their rows";
    EXPECT_TRUE(TopsFollow(g.grid->GetDataList())) << "the tops follow the new order after a swap too";
    ASSERT_EQ(g.host.received(WM_COMMAND).size(), 1u);
    EXPECT_EQ(LOWORD(g.host.received(WM_COMMAND)[0].wParam), ZTABLEX_ROWS_DRAGGED);
    EXPECT_EQ(g.host.received(WM_COMMAND)[0].lParam, reinterpret_cast<LPARAM>(g.grid.hwnd()));
    EXPECT_EQ(g.grid->IsUpdate(), 1) << "rearranged rows count as a change";
    g.grid->DataUpdateFalse();
    EXPECT_EQ(g.grid->IsUpdate(), 0);

    g.grid->GetRowHeader()->UpdateHeaderNumber();
    EXPECT_EQ(Captions(g), "1 2 3 4 5 6 7 8 9 10 ");
}

TEST(ZTableXRowHeader, ADraggedRowMovesToTheRowItIsDroppedOn)
{
    Grid g;
    NameRows(g);
    g.grid->GetRowHeader()->SetInsertable(1);
    EXPECT_EQ(g.grid->GetRowHeader()->GetSoatable(), 0);
    DragRow(g, 2, 5);
    EXPECT_EQ(Rows(g), "r1 r3 r4 r5 r2 r6 r7 r8 r9 r10 ");
    DragRow(g, 9, 3);
    EXPECT_EQ(Rows(g), "r1 r3 r9 r4 r5 r2 r6 r7 r8 r10 ");
    EXPECT_TRUE(TopsFollow(g.grid->GetDataList()));
    g.grid->GetRowHeader()->SetSoatable(1);
    EXPECT_EQ(g.grid->GetRowHeader()->GetInsertable(), 0);
}

TEST(ZTableXRowHeader, NothingMovesWithoutADragModeOrOutsideTheEntries)
{
    Grid g;
    NameRows(g);
    g.grid->GetRowHeader()->SetSoatable(0);
    DragRow(g, 2, 5);
    EXPECT_EQ(Rows(g), "r1 r2 r3 r4 r5 r6 r7 r8 r9 r10 ");
    EXPECT_TRUE(g.host.received(WM_COMMAND).empty());

    g.grid->GetRowHeader()->SetSoatable(1);
    g.Rebuild(3, [](ZTableXDataRow* row, int r) {
        for (int c = 1; c <= 5; ++c) row->CreateStrElm(1, Numbered("r", r).c_str(), 0x8024, 0);
    });
    HWND h = g.grid->GetRowHeader()->GetHWND();
    PostMessageA(h, WM_MOUSEMOVE, 0, MAKELPARAM(12, 37));
    input::Drag(h, POINT{12, 37}, POINT{12, 200});  // below the last of three entries
    EXPECT_EQ(Rows(g), "r1 r2 r3 ");
    EXPECT_TRUE(g.host.received(WM_COMMAND).empty());
    EXPECT_EQ(g.grid->GetRowHeader()->GetSoated(), 0);
    EXPECT_EQ(g.grid->GetRowHeader()->GetLbOn(), 0) << "no drag is left pending";
}
