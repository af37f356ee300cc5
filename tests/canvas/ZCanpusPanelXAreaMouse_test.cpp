// The canvas area's mouse input as a user gives it: hover in the fixed hit order, clicks
// that focus and select, the rubber band and its auto-scroll, header bands that select
// whole columns and rows, header-edge resizing, context menus, and divider drags.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "CanvasWindow.h"
#include "Divider.h"
#include "DragArea.h"
#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "Pixels.h"

using namespace canvastest;

namespace {

class AreaMouseTest : public testing::Test {
protected:
    void SetUp() override
    {
        panel.Show(host, 50);
        panel->GetVerticalScroll()->SetMaxRimit(100);
        panel->GetHorizonScroll()->SetMaxRimit(100);
        area = panel->GetCanpusPanelArea();
        hwnd = area->GetHWND();
        PumpMessages();
    }
    TestHost host{400, 300};
    Shown<Panel> panel{300, 200};
    Grid grid{*panel};
    ZCanpusPanelXArea* area = nullptr;
    HWND hwnd = nullptr;
};

}  // namespace

TEST_F(AreaMouseTest, HoverFindsTheFirstRegisteredElementEdgesIncluded)
{
    struct Case {
        POINT at;
        int row, col;
    } cases[] = {
        {{70, 30}, 0, 0},
        {{100, 30}, 0, 0},  // on the shared edge: the element registered first wins
        {{101, 30}, 0, 1},
        {{45, 59}, 1, 0},
    };
    for (const Case& c : cases) {
        input::Hover(hwnd, c.at.x, c.at.y);
        EXPECT_EQ(area->GetMouseOnElement(), grid.At(c.row, c.col)) << c.at.x << "," << c.at.y;
        EXPECT_TRUE(grid.At(c.row, c.col)->isMouseOver());
    }
    EXPECT_FALSE(grid.At(0, 0)->isMouseOver());  // the old one let go
    EXPECT_EQ(ClientPixel(hwnd, 45, 59), kHover);
    input::Leave(hwnd);
    EXPECT_EQ(area->GetMouseOnElement(), nullptr);
    EXPECT_FALSE(grid.At(1, 0)->isMouseOver());
}

TEST_F(AreaMouseTest, AClickFocusesAndSelectsTheHoveredElementAndCtrlKeepsTheSelection)
{
    POINT p = Grid::Centre(2, 1);
    input::Hover(hwnd, p.x, p.y);
    input::Click(hwnd, p.x, p.y);
    Cell* c = grid.At(2, 1);
    EXPECT_EQ(c->presses, 1);
    EXPECT_EQ(c->releases, 1);
    EXPECT_EQ(area->GetFocusElement(), c);
    EXPECT_EQ(Selected(area), (std::vector<ZPanelControlElement*>{c}));
    EXPECT_TRUE(c->isSelection());
    EXPECT_EQ(GetFocus(), hwnd);

    POINT q = Grid::Centre(3, 3);
    input::Hover(hwnd, q.x, q.y, input::Ctrl);
    input::Click(hwnd, q.x, q.y, input::Ctrl);
    // The press keeps the selection and adds nothing; the release's band adds the cell
    // under it to what was kept.
    EXPECT_EQ(Selected(area), (std::vector<ZPanelControlElement*>{c, grid.At(3, 3)}));
    EXPECT_TRUE(c->isSelection());
    EXPECT_EQ(area->GetFocusElement(), grid.At(3, 3));
}

TEST_F(AreaMouseTest, ARubberBandSelectsEveryCellInsideTheBoxOfTheCellsItMeets)
{
    input::Drag(hwnd, Grid::Centre(0, 0), Grid::Centre(1, 2));
    std::vector<ZPanelControlElement*> want;
    for (int r = 0; r <= 1; ++r)
        for (int c = 0; c <= 2; ++c) want.push_back(grid.At(r, c));
    EXPECT_EQ(Selected(area), want);
    for (auto* e : want) EXPECT_TRUE(e->isSelection());
    EXPECT_FALSE(grid.At(2, 0)->isSelection());
    EXPECT_EQ(area->GetDragArea()->GetWidth(), 0);  // the band is hidden again
    EXPECT_EQ(ClientPixel(hwnd, 45, 25), kSelected);
    SaveGallery("ZCanpusPanelXArea_rubber_band", panel.hwnd());

    // A new press without Ctrl clears the marks.
    input::Click(hwnd, 290, 190);
    EXPECT_FALSE(grid.At(0, 0)->isSelection());
}

TEST_F(AreaMouseTest, ARubberBandBelowTheAreaScrollsOneStepPerMove)
{
    RECT client;
    GetClientRect(hwnd, &client);
    POINT start = Grid::Centre(2, 1);
    input::Drag(hwnd, {start, {start.x + 20, client.bottom + 5}, {start.x + 21, client.bottom + 9},
                       {start.x + 22, client.bottom + 12}});
    EXPECT_EQ(panel->GetDrawTop(), 4);  // three moves outside, one step each
    EXPECT_EQ(panel->GetDrawLeft(), 1);
}

TEST_F(AreaMouseTest, DraggingOverHeadersSelectsWholeColumnsAndRows)
{
    input::Drag(hwnd, POINT{70, 10}, POINT{190, 10});  // over three column headers
    EXPECT_EQ(static_cast<int>(Selected(area).size()), 3 * Grid::kRows);
    EXPECT_TRUE(grid.At(11, 2)->isSelection());
    EXPECT_FALSE(grid.At(0, 3)->isSelection());
    EXPECT_FALSE(grid.headers[0]->isSelection());  // the headers themselves get no mark
    EXPECT_EQ(area->GetResizeColumnFixList()->GetCount(), 3);

    input::Drag(hwnd, POINT{20, 30}, POINT{20, 70});  // over three row headers
    auto rows = Selected(area);
    EXPECT_EQ(static_cast<int>(rows.size()), 3 + 3 * Grid::kCols);
    EXPECT_EQ(rows.front(), grid.rowHeaders[0]);  // the header, then its cells
    EXPECT_TRUE(grid.rowHeaders[2]->isSelection());
    EXPECT_FALSE(grid.At(11, 2)->isSelection());
    EXPECT_EQ(area->GetResizeRowFixList()->GetCount(), 3);
}

TEST_F(AreaMouseTest, TheEdgeOfAHeaderResizesItsColumnOrRow)
{
    // Column 1's header covers client x 100..160: 10 pixels left of its edge is not the
    // edge yet; 5 pixels left is.
    input::Hover(hwnd, 150, 10);
    EXPECT_EQ(area->IsResizeColumnArmed(), 0);
    input::Hover(hwnd, 155, 10);
    ASSERT_EQ(area->IsResizeColumnArmed(), 1);
    EXPECT_EQ(std::string(area->GetSetsumeiArea()->GetCaption()), "幅:60ピクセル");
    input::Drag(hwnd, POINT{155, 10}, POINT{209, 10});
    EXPECT_EQ(panel->Count(ZCANPUS_COLUMN_RESIZED), 1);
    EXPECT_EQ(panel->resized, grid.headers[1]);
    EXPECT_EQ(panel->resizedTo, 1 + 209 - 101);  // L + x - the header's left
    EXPECT_EQ(area->IsResizeColumnArmed(), 0);
    EXPECT_EQ(area->GetResizeColumnElement(), nullptr);

    // Row 1's header covers client y 40..60.
    input::Hover(hwnd, 20, 55);
    ASSERT_EQ(area->IsResizeRowArmed(), 1);
    input::Drag(hwnd, POINT{20, 55}, POINT{20, 80});
    EXPECT_EQ(panel->Count(ZCANPUS_ROW_RESIZED), 1);
    EXPECT_EQ(panel->resized, grid.rowHeaders[1]);
    EXPECT_EQ(panel->resizedTo, 1 + 80 - 41);
}

TEST(AreaPictures, APictureWinsTheHoverAndItsMenuBringsItToTheFront)
{
    TestHost host(400, 300);
    Shown<Panel> panel(300, 200);
    Cell* under = panel->Add(RGB(200, 200, 0), 1, 1, 100, 100);
    ZCanpusPanelXArea* area = panel->GetCanpusPanelArea();
    area->GetMouseCheckList()->AddZPanelControlWrapElement(under);
    ZPanelElementList* pictures = panel->GetGazouPanelElmList();
    Cell* first = pictures->Adopt(new Cell(RGB(255, 0, 0), "ZPanelGazouPngElement"));
    Cell* second = pictures->Adopt(new Cell(RGB(0, 0, 255), "ZPanelGazouPngElement"));
    for (Cell* p : {first, second}) {
        p->SetLeft(21);
        p->SetTop(21);
        p->SetWidth(40);
        p->SetHeight(40);
        p->SetDrawLeft(area->GetFixDrawLeft());  // pictures here do not scroll
        p->SetDrawTop(area->GetFixDrawTop());
        area->GetGazouMouseCheckList()->AddZPanelControlWrapElement(p);
    }
    area->SetRMenu(481);
    panel.Show(host, 50);
    HWND hwnd = area->GetHWND();
    EXPECT_EQ(ClientPixel(hwnd, 30, 30), RGB(0, 0, 255));  // drawn last, on top
    input::Hover(hwnd, 30, 30);
    EXPECT_EQ(area->GetMouseOnElement(), first);  // but hit first

    std::vector<std::string> items;
    ModalRecorder::Handler([&](ZModalCall* call) -> INT_PTR {
        auto* menu = static_cast<ZPopupMenuCall*>(call->data);
        for (int i = 0; i < GetMenuItemCount(menu->menu); ++i) {
            char text[64] = {};
            GetMenuStringA(menu->menu, i, text, sizeof text, MF_BYPOSITION);
            items.push_back(text);
        }
        return 483;  // "最前面へ"
    });
    input::RightClick(hwnd, 30, 30);
    ModalRecorder::Clear();
    EXPECT_EQ(items, (std::vector<std::string>{"削除", "最前面へ"}));
    EXPECT_EQ(pictures->GetLastElement(), first);
    EXPECT_EQ(area->GetGazouMouseCheckList()->GetLastElement(),
              area->GetGazouMouseCheckList()->GetControlWrapElement(first));
    EXPECT_EQ(ClientPixel(hwnd, 30, 30), kHover);  // now drawn last
}

TEST(AreaDividers, ADividerDragShowsItsShadowInsideItsRangeAndTellsThePanel)
{
    TestHost host(400, 300);
    Shown<Panel> panel(300, 200);
    auto* bar = panel->Add<DividerCell>(RGB(120, 120, 120), 101, 1, 6, 150);
    bar->range = RECT{51, 1, 201, 151};
    ZCanpusPanelXArea* area = panel->GetCanpusPanelArea();
    area->GetMouseCheckList()->AddZPanelControlWrapElement(bar);
    area->GetDividerList()->AddZPanelControlWrapElement(bar);
    area->IsDividerCreateBl(1);
    panel.Show(host, 50);
    HWND hwnd = area->GetHWND();
    POINT corner{0, 0};
    ClientToScreen(hwnd, &corner);

    input::Hover(hwnd, 102, 50);
    ASSERT_EQ(area->GetMouseOnElement(), bar);
    RECT shadowAt{};
    // Press, then move far right with the button held: the shadow stops at the range.
    PostMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(102, 50));
    PostMessageA(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(280, 50));
    PumpMessages();
    GetWindowRect(area->GetShadowDivider()->GetHWND(), &shadowAt);
    EXPECT_EQ(shadowAt.left, corner.x + 201 - 6 - 1);  // range right - width - L
    EXPECT_EQ(shadowAt.right - shadowAt.left, 6);
    PostMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(280, 50));
    PumpMessages();
    EXPECT_EQ(panel->Count(ZCANPUS_DIVIDER_MOVED), 1);
    EXPECT_FALSE(IsWindowVisible(area->GetShadowDivider()->GetHWND()));
}
