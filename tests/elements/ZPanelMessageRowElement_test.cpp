// Message rows: which cell a press finds, fixed cells over scrolled ones, the row's
// colours, header lookups, and the notices of a press and a double click.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Input.h"
#include "Shown.h"
#include "CanvasWindow.h"
#include "TestCanvas.h"
#include "TestWindows.h"
#include "ZPanelMessageRowElement.h"
#include "core/ControlWindow.h"

using canvastest::Hearer;

namespace {
// A row 0..300 wide and 24 high at picture (0, 0): a fixed cell 0..100, a scrolled one
// 100..300.
struct Row {
    ZPanelMessageRowElement row;
    ZMessageRowElement* fixed;
    ZMessageRowElement* scrolled;
    // Pass a canvas when the row is to be drawn: it lends the offsets for the draw origin. With
    // nullptr no origin is set, which is enough for asking the cell list directly; the press test
    // then sets both origins itself before it shows the row.
    explicit Row(TestCanvas* canvas)
    {
        row.SetLeft(1);
        row.SetTop(1);
        row.SetWidth(300);
        row.SetHeight(24);
        if (canvas) {
            row.SetDrawLeft(canvas->LeftOffset());
            row.SetDrawTop(canvas->TopOffset());
        }
        fixed = row.GetMRList()->CreateElm();
        fixed->SetLeft(0);
        fixed->SetWidth(100);
        fixed->IsFix(1);
        fixed->SetBuckColor(RGB(0, 0, 200));
        scrolled = row.GetMRList()->CreateElm();
        scrolled->SetLeft(100);
        scrolled->SetWidth(200);
        scrolled->SetBuckColor(RGB(0, 200, 0));
    }
};
}  // namespace

TEST(ZPanelMessageRowElement, CellUnderThePointer)
{
    Row r(nullptr);
    // A scrolled cell is hit when x + scroll falls strictly inside its own range. With 50
    // scrolled, the 100..300 cell appears at 50..250, so 249 hits (299) and 250 misses (300). At x
    // 80 both cells qualify and the fixed one has to win.
    struct {
        int x, scroll;
        int cell;  // 0 none, 1 fixed, 2 scrolled
    } cases[] = {
        {50, 0, 1},   {150, 0, 2}, {100, 0, 0},  // a boundary belongs to neither
        {0, 0, 0},    {80, 50, 1},               // the fixed cell covers the scrolled one
        {120, 50, 2}, {50, 50, 1}, {249, 50, 2}, {250, 50, 0},
    };
    for (const auto& c : cases) {
        ZMessageRowElement* got = r.row.GetMRList()->GetCellAt(c.x, c.scroll);
        ZMessageRowElement* want = c.cell == 1 ? r.fixed : (c.cell == 2 ? r.scrolled : nullptr);
        EXPECT_EQ(got, want) << c.x << " scrolled " << c.scroll;
    }
}

TEST(ZPanelMessageRowElement, FixedCellsStayOverScrolledOnes)
{
    TestCanvas canvas(320, 30);
    Row r(&canvas);
    // The row got its offset pointers before this scroll and is not told about it, so Draw has to
    // read the current values through them.
    canvas.ScrollTo(51, 1);  // 50 pixels to the right
    r.row.Draw(canvas.dc());
    EXPECT_EQ(canvas.At(10, 12), RGB(0, 0, 200));
    EXPECT_EQ(canvas.At(80, 12), RGB(0, 0, 200)) << "the fixed cell covers the scrolled one";
    // Scrolled by 50, the cell spans 50..250 on the canvas: 120 and 248 lie in the part the fixed
    // cell leaves free, and 260 is past its right end, where the cleared canvas shows.
    EXPECT_EQ(canvas.At(120, 12), RGB(0, 200, 0));
    EXPECT_EQ(canvas.At(248, 12), RGB(0, 200, 0));
    EXPECT_EQ(canvas.At(260, 12), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(120, 0), RGB(255, 255, 255)) << "the frame line in the frame colour";
    EXPECT_TRUE(canvas.Save("ZPanelMessageRowElement"));

    // The canvas is not cleared before this second draw, so the select colour has to paint over
    // blue and green alike. The picture is saved earlier and shows the unselected row.
    r.row.isSelect(1);
    r.row.GetBackGroundC()->SetSelectCr(RGB(200, 0, 0));
    r.row.Draw(canvas.dc());
    EXPECT_EQ(canvas.At(10, 12), RGB(200, 0, 0)) << "a selected row paints every cell";
    EXPECT_EQ(canvas.At(120, 12), RGB(200, 0, 0));
}

TEST(ZPanelMessageRowElement, IconCellIsCentredInItsContent)
{
    TestCanvas canvas(100, 30);
    ZPanelMessageRowElement row;
    row.SetLeft(1);
    row.SetTop(1);
    row.SetWidth(100);
    row.SetHeight(24);
    row.SetDrawLeft(canvas.LeftOffset());
    row.SetDrawTop(canvas.TopOffset());
    ZMessageRowElement* cell = row.GetMRList()->CreateElm();
    cell->SetLeft(1);
    cell->SetWidth(24);
    cell->SetLeftIndent(2);
    cell->IsIcon(1);
    cell->SetDefIconWidth(16);
    cell->SetDefIconHeight(16);
    row.Draw(canvas.dc());
    // The content centre is 2 + 10 = 12, and half of the 16 pixel icon taken off it gives 4.
    EXPECT_EQ(cell->GetDefIconLeft(), 0 + 4);  // 2 + 20 / 2 - 8 right of the cell's left
    EXPECT_EQ(cell->GetDefIconTop(), 2);
}

TEST(ZPanelMessageRowElement, CellsAndHeaders)
{
    ZPanelMessageRowElement row;
    ZMessageRowListX* list = row.GetMRList();
    ZMessageRowElement* bare = list->CreateElm();
    ZMessageRowElement* named = list->CreateElm();
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(bare->GetFormat(), 0x8025u);
    EXPECT_EQ(bare->GetFontSize(), 8);
    EXPECT_EQ(bare->GetBuckColor(), RGB(255, 255, 255));
    ZPanelControlElement header;
    header.SetCaption("名前");
    named->SetHeader(&header);
    // The bare cell has no header at all, so the lookup must cope with a null header on its way to
    // the named cell.
    EXPECT_EQ(list->GetHeaderElementHeaderStr("名前"), named);
    EXPECT_EQ(list->GetHeaderElementHeaderStr("色"), nullptr);

    // A text past the cell's capacity is cut, not written past it.
    std::string huge(10000, 'x');
    named->SetStr(huge.c_str());
    // 8191 characters and the terminating zero fill 8192 bytes.
    EXPECT_EQ(std::string(named->GetStr()).size(), 8191u);
    named->initialize();
    EXPECT_STREQ(named->GetStr(), "");
    EXPECT_EQ(named->GetHeader(), nullptr);
}

TEST(ZPanelMessageRowElement, PressReportsTheCellAndDoubleClickTheRow)
{
    TestHost host;
    Shown<Hearer> panel;  // the canvas panel: the parent of the area
    panel.Show(host, 1);
    Shown<Hearer> area;
    area.Show(panel.hwnd(), 2);
    // One int serves as both offsets; at zero, client coordinates of the area equal row
    // coordinates. It is declared before r so that it outlives the row holding its address.
    int zero = 0;
    Row r(nullptr);
    r.row.SetDrawLeft(&zero);
    r.row.SetDrawTop(&zero);
    r.row.Show(area.hwnd(), 9);
    EXPECT_STREQ(r.row.GetMyClassName(), "ZPanelMessageRowElement");

    // The handler gets 0 for both message parameters, so the cell can only come from the real
    // pointer position; the pointer must be moved before the call.
    input::MovePointer(area.hwnd(), 150, 10);
    r.row.OnLButtonDown(area.hwnd(), 0, 0);
    ASSERT_EQ(panel->heard.size(), 1u);
    EXPECT_EQ(panel->heard[0].wParam, 393u);
    EXPECT_EQ(panel->heard[0].lParam, reinterpret_cast<LPARAM>(r.scrolled));

    input::MovePointer(area.hwnd(), 100, 10);  // on the boundary: no cell
    r.row.OnLButtonDown(area.hwnd(), 0, 0);
    EXPECT_EQ(panel->heard.size(), 1u);

    r.row.isSelect(1);
    r.row.OnLbuttonDclick(area.hwnd(), 0, 0);
    EXPECT_EQ(r.row.isSelect(), 0);
    ASSERT_EQ(panel->heard.size(), 2u);
    EXPECT_EQ(panel->heard[1].wParam, 388u);
    // A double click hands over the row itself, where a press hands over the cell.
    EXPECT_EQ(panel->heard[1].lParam, reinterpret_cast<LPARAM>(&r.row));

    r.row.isEnable(0);
    // The pointer returns to the spot that reported a cell earlier, so the silence that follows is
    // due to the disabled row and not to a missed cell.
    input::MovePointer(area.hwnd(), 150, 10);
    r.row.OnLButtonDown(area.hwnd(), 0, 0);
    r.row.OnLbuttonDclick(area.hwnd(), 0, 0);
    r.row.OnRButtonUp(area.hwnd(), 0, 0);  // menu id 0: nothing
    EXPECT_EQ(panel->heard.size(), 2u);
}
