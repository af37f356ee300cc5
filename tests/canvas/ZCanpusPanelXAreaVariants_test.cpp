// The canvas area variants, the drag feedback windows, the canvas menu bar and the
// version history panel, as real windows.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "CanvasWindow.h"
#include "DragArea.h"
#include "Gallery.h"
#include "Input.h"
#include "Pixels.h"
#include "ZCanpusPanelMenuBar.h"
#include "ZScrollControl2.h"

using namespace canvastest;

namespace {

// Six message rows of 200 x 20 in a message-row area.
class MessageRows : public testing::Test {
protected:
    void SetUp() override
    {
        // The area is replaced before any list is filled, because a new area starts with an empty
        // mouse check list. The cast is valid only after this call has made the area that type.
        panel->CreateZMessageRowCPXArea();
        area = static_cast<ZMessageRowCPXArea*>(panel->GetCanpusPanelArea());
        // Tops run 1, 21, ... 101. An unscrolled canvas has its draw offset at 1, so canvas
        // position 1 is client pixel 0 and row i covers client y from 20 * i to 20 * i + 19.
        for (int i = 0; i < 6; ++i) {
            Cell* r = panel->Add(RGB(230, 230, 230), 1, 1 + i * 20, 200, 20, "ZPanelMessageRowElement");
            // Each row has to join every list by hand: adding it to the panel gets it drawn, but
            // does not enter it in the area's lists.
            area->GetMouseCheckList()->AddZPanelControlWrapElement(r);
            area->GetSelectionList()->AddZPanelControlWrapElement(r);
            area->GetMessageRowList()->AddZPanelControlWrapElement(r);
            rows.push_back(r);
        }
        panel.Show(host, 50);
        hwnd = area->GetHWND();
    }
    // The host is declared before the panel, so it is constructed first and destroyed last, and
    // the panel's parent window outlives it.
    TestHost host{400, 300};
    Shown<Panel> panel{300, 200};
    ZMessageRowCPXArea* area = nullptr;
    HWND hwnd = nullptr;
    std::vector<Cell*> rows;
};

}  // namespace

// A row has two separate flags. A click raises the one isSelect reads and leaves the one
// isSelection reads at 0, so the two must not be swapped when the area is changed.
TEST_F(MessageRows, AClickLeavesExactlyThatRowSelected)
{
    input::Hover(hwnd, 50, 50);  // row 2
    input::Click(hwnd, 50, 50);
    EXPECT_EQ(Selected(area), (std::vector<ZPanelControlElement*>{rows[2]}));
    EXPECT_TRUE(rows[2]->isSelect());
    EXPECT_FALSE(rows[2]->isSelection());
    SaveGallery("ZMessageRowCPXArea", panel.hwnd());

    // Selecting from code has to drop the clicked row as well. The loop checks the flag of each
    // row, so a stale flag on row 2 would show even if the list of selected elements were right.
    area->SelectionElem(rows[5]);
    EXPECT_EQ(Selected(area), (std::vector<ZPanelControlElement*>{rows[5]}));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(rows[i]->isSelect(), i == 5 ? 1 : 0) << i;
}

TEST_F(MessageRows, ARubberBandSetsTheSelectedFlagOfTheRowsItCovers)
{
    // The band starts inside row 2 (client y 40 to 59) and ends inside row 4 (80 to 99), so a row
    // that is only partly covered counts as well.
    input::Drag(hwnd, POINT{20, 45}, POINT{80, 95});  // rows 2 to 4
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(rows[i]->isSelect(), i >= 2 && i <= 4 ? 1 : 0) << i;
        EXPECT_FALSE(rows[i]->isSelection()) << i;
    }
    EXPECT_EQ(static_cast<int>(Selected(area).size()), 3);
}

TEST(MouseOnFocusArea, MovingOntoAnElementGivesTheAreaTheKeyboardFocus)
{
    TestHost host(400, 300);
    Shown<Panel> panel(300, 200);
    panel->CreateZMouseOnFocusCPXArea();
    ZCanpusPanelXArea* area = panel->GetCanpusPanelArea();
    // Left and top 51 put the cell at client x 50 to 109 and y 50 to 69, so the hover at (60, 60)
    // lands on it and the later drag from (150, 100) starts on empty canvas.
    Cell* c = panel->Add(RGB(10, 200, 10), 51, 51, 60, 20);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(c);
    area->GetSelectionList()->AddZPanelControlWrapElement(c);
    panel.Show(host, 50);
    HWND hwnd = area->GetHWND();
    // The focus is parked on the host first, so finding it on the area afterwards proves that the
    // hover moved it.
    SetFocus(host.hwnd());
    input::Hover(hwnd, 60, 60);
    EXPECT_EQ(area->GetMouseOnElement(), c);
    EXPECT_EQ(GetFocus(), hwnd);
    EXPECT_NE(GetCapture(), hwnd);  // no capture while hovering
    SaveGallery("ZMouseOnFocusCPXArea", panel.hwnd());

    // A drag nearer than 10 pixels to an edge hides the band.
    PostMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 100));
    // (200, 150) is 100 pixels from the right edge and 50 from the bottom of the 300 x 200 panel,
    // so the band is visible.
    PostMessageA(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 150));
    PumpMessages();
    EXPECT_GT(area->GetDragArea()->GetWidth(), 0);
    // 295 is 5 pixels from the right edge at 300, inside the 10 pixel limit. Hiding shows up as a
    // band of width 0.
    PostMessageA(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(295, 150));
    PumpMessages();
    EXPECT_EQ(area->GetDragArea()->GetWidth(), 0);
    PostMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(295, 150));
    PumpMessages();
}

TEST(TabArea, AClickedTabBecomesTheOnlySelectedTabAndThePanelHearsIt)
{
    TestHost host(400, 300);
    Shown<Panel> panel(300, 40);
    panel->CreateZTabCPXArea();
    auto* area = static_cast<ZTabCPXArea*>(panel->GetCanpusPanelArea());
    std::vector<Cell*> tabs;
    for (int i = 0; i < 3; ++i) {
        Cell* t = panel->Add(RGB(250, 250, 250), 1 + i * 80, 1, 80, 20, "ZPanelTabBElement");
        // Ids count from 1 while the vector counts from 0, which is why id 3 finds tabs[2] further
        // down.
        t->SetId(i + 1);
        area->GetTabList()->AddZPanelControlWrapElement(t);
        tabs.push_back(t);
    }
    panel.Show(host, 50);
    area->SetSelectTab(tabs[0]);
    // The notice carries its id in wParam and the clicked element's pointer in lParam. SendMessage
    // returns after the area has handled it, so no message pumping is needed before the checks.
    SendMessageA(area->GetHWND(), WM_COMMAND, ZCANPUS_TAB_CLICKED, reinterpret_cast<LPARAM>(tabs[1]));
    EXPECT_FALSE(tabs[0]->isSelect());
    EXPECT_TRUE(tabs[1]->isSelect());
    EXPECT_EQ(area->GetSelectTab(), tabs[1]);
    // An assertion rather than an expectation, since the next line dereferences the list's first
    // entry. List indexes start at 1.
    ASSERT_EQ(area->GetSelectionTabList()->GetCount(), 1);
    EXPECT_EQ(area->GetSelectionTabList()->GetIndexElement(1)->GetZPanelControlElement(), tabs[1]);
    EXPECT_FALSE(tabs[0]->isSelection());
    ASSERT_EQ(panel->Count(ZCANPUS_TAB_CLICKED), 1);
    EXPECT_EQ(panel->commands.back().lParam, reinterpret_cast<LPARAM>(tabs[1]));
    EXPECT_EQ(area->GetTabOfId(3), tabs[2]);
    // An id that no tab has gives a null pointer, so callers must check the result.
    EXPECT_EQ(area->GetTabOfId(7), nullptr);
    SaveGallery("ZTabCPXArea", panel.hwnd());
}

namespace {
// Counts the moves that reach it.
class Listener : public ZControl {
public:
    Listener() : ZControl(Text("listener"), 0, 0, 10, 10) {}
    void Show(HWND parent, int id) override
    {
        SetId(id);
        // The window is created under the parent's module instance, read back from the parent
        // window itself.
        auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
        SetHWND(CreateZControlWindow("ztestlistener", GetCaption(), WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                     parent, id, inst, nullptr, 0));
    }
    LRESULT OnMouseMove(HWND, WPARAM, LPARAM lParam) override
    {
        // The packed coordinates are stored as they came, so a test can see whether the sender
        // translated them.
        moves.push_back(lParam);
        return 0;
    }
    std::vector<LPARAM> moves;
};
}  // namespace

TEST(DragFeedback, TheBandIsAFaintBlackPopupThatPassesMovesOnToItsArea)
{
    TestHost host(400, 300);
    Shown<Listener> listener;
    listener.Show(host, 7);
    Shown<DragArea> band(Text(""), 0, 0, 0, 0);
    band->SetListenerCtrl(listener.get());
    band.Show(host, 1);
    char name[32] = {};
    GetClassNameA(band.hwnd(), name, sizeof name);
    EXPECT_STREQ(name, "dragarea");
    EXPECT_TRUE(GetWindowLongA(band.hwnd(), GWL_EXSTYLE) & WS_EX_LAYERED);
    BYTE alpha = 0;
    DWORD flags = 0;
    // This call succeeds only for a layered window whose attributes were set with
    // SetLayeredWindowAttributes. Alpha 50 out of 255 is about 20 percent opacity.
    ASSERT_TRUE(GetLayeredWindowAttributes(band.hwnd(), nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 50);
    band->Move(100, 100, 50, 30, 1);
    RECT r;
    GetWindowRect(band.hwnd(), &r);
    EXPECT_EQ(r.right - r.left, 50);
    EXPECT_EQ(r.bottom - r.top, 30);
    // The point (3, 4) is relative to the band, and the listener receives the same lParam, not a
    // point converted to its own client coordinates.
    SendMessageA(band.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(3, 4));
    EXPECT_EQ(listener->moves, (std::vector<LPARAM>{MAKELPARAM(3, 4)}));
}

TEST(DragFeedback, TheSizeBoxWritesItsCaptionInWhiteOnBlack)
{
    TestHost host(400, 300);
    Shown<SetsumeiArea> box(Text(""), 0, 0, 0, 0);
    box.Show(host, 1);
    box->Move(100, 100, 100, 25, 1);
    box->SetCaption(Text("幅:120ピクセル"));
    box->Draw();
    HDC dc = box->GetMemHDC();
    ASSERT_NE(dc, nullptr);
    Pixels p = Capture(dc, RECT{0, 0, 100, 25});
    int white = 0;
    // Only pure white pixels are counted, as smoothed glyph edges have colours in between. The
    // test asks for a minimum because the exact number depends on the font.
    for (uint32_t c : p.rgb) white += c == 0xFFFFFF;
    EXPECT_GT(white, 20);  // the text
    EXPECT_EQ(p.At(99, 24), RGB(0, 0, 0));
    SaveGallery("SetsumeiArea", dc, RECT{0, 0, 100, 25});
}

TEST(CanvasMenuBar, ItsRegionIsARoundedRectangleOfItsSize)
{
    TestHost host(400, 300);
    Shown<ZCanpusPanelMenuBar> bar(Text("menu"), 0, 0, 100, 20, nullptr);
    bar.Show(host, 3);
    bar->Move(0, 0, 300, 40, 1);
    PumpMessages();
    // GetWindowRgn copies into a region that must already exist, so an empty one is made first.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(bar.hwnd(), region), ERROR);
    // The last two arguments are the full width and height of the corner ellipse, so the corner
    // radius is 10.
    HRGN want = CreateRoundRectRgn(0, 0, 300, 40, 20, 20);
    RECT got{}, expected{};
    GetRgnBox(region, &got);
    GetRgnBox(want, &expected);
    EXPECT_TRUE(EqualRect(&got, &expected));  // a rounded rectangle's region over 300 x 40
    // The corner's centre is (10, 10). This point is 8 away from it and inside, while (1, 1) is
    // about 12.7 away and outside.
    EXPECT_TRUE(PtInRegion(region, 10, 2));
    EXPECT_FALSE(PtInRegion(region, 1, 1));
    EXPECT_FALSE(PtInRegion(region, 0, 0));  // the corners are cut
    EXPECT_TRUE(PtInRegion(region, 150, 20));
    DeleteObject(want);
    DeleteObject(region);
}

namespace {
// The owner's rows borrow the panel's offsets, as a factory's elements do.
class Versions : public ZVersionCanpusPanelX {
public:
    Versions() : ZVersionCanpusPanelX(Text("versions"), 0, 0, 500, 120, nullptr) {}
    void AddRow(int i)
    {
        // Adopt hands the new cell to the panel's element list, so the raw pointer is used here
        // only to place it.
        auto* row = GetPanelElmList()->Adopt(new Cell(RowColour(i)));
        row->SetLeft(1);
        // The first row starts at 21, just below the 20 pixel header, and row i at 21 + 20 * i.
        row->SetTop(21 + i * 20);
        row->SetWidth(400);
        row->SetHeight(20);
        Borrow(row);
    }
    static COLORREF RowColour(int i) { return RGB(20 * i, 100, 200); }
};
}  // namespace

TEST(ZVersionCanpusPanelX, TheHeaderSpansTheClientAndStaysWhileRowsScroll)
{
    TestHost host(600, 300);
    Shown<Versions> panel;
    panel.Show(host, 50);
    EXPECT_EQ(panel->GetDateLabel()->GetLeft(), 0);
    EXPECT_EQ(panel->GetVersionLabel()->GetLeft(), 99);
    EXPECT_EQ(panel->GetContentsLabel()->GetLeft(), 198);
    // The last label takes the rest of the 500 pixel client: 198 + 301 = 499, its last pixel
    // column.
    EXPECT_EQ(panel->GetContentsLabel()->GetWidth(), 301);
    EXPECT_EQ(panel->GetViewHeight(), 20);
    EXPECT_EQ(panel->GetVerticalScroll()->GetMaxRimit(), 1);
    EXPECT_EQ(panel->GetVerticalScroll()->GetSriderPosition(), 1);
    HWND area = panel->GetCanpusPanelArea()->GetHWND();
    EXPECT_EQ(ClientPixel(area, 5, 10), RGB(0xEE, 0xEE, 0xEE));

    // Rows below the header: the view grows and the vertical bar's range follows.
    for (int i = 0; i < 10; ++i) panel->AddRow(i);
    // The height changes from 120 to 121 because a window gets WM_SIZE only when its size really
    // changes, and the layout has to run again after the rows are added.
    SetWindowPos(panel.hwnd(), nullptr, 0, 0, 500, 121, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
    // Ten rows end at 21 + 10 * 20 = 221. The bar's range ends 20 lower at 201, which is the top
    // of the last row.
    EXPECT_EQ(panel->GetViewHeight(), 221);
    EXPECT_EQ(panel->GetVerticalScroll()->GetMaxRimit(), 201);
    EXPECT_EQ(ClientPixel(area, 50, 30), Versions::RowColour(0));
    // Two rows down through the bar's arrow, as a user scrolls (the bar shows it).
    ZScrollControl2* bar = panel->GetVerticalScroll();
    // One arrow click now moves 40 pixels, two rows, taking the draw offset from 1 to 41.
    bar->SetSridMovePower(40);
    RECT arrow{};
    GetClientRect(bar->GetHWND(), &arrow);
    input::Click(bar->GetHWND(), arrow.right / 2, arrow.bottom - 5);
    EXPECT_EQ(panel->GetDrawTop(), 41);
    // Client y 30 at offset 41 is canvas y 71, and row 2 spans 61 to 80.
    EXPECT_EQ(ClientPixel(area, 50, 30), Versions::RowColour(2));  // the rows move up
    EXPECT_EQ(ClientPixel(area, 5, 10), RGB(0xEE, 0xEE, 0xEE));  // the header stays
    SaveGallery("ZVersionCanpusPanelX", panel.hwnd());
}
