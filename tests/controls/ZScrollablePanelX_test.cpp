// The scrollable containers: which bars show for a view, the ranges, how notices, the
// wheel and a thumb drag move the view, and the panel that keeps its control at its bars.
#include <gtest/gtest.h>
#include <windows.h>

#include "Gallery.h"
#include "Input.h"
#include "NestedLoops.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZScrollablePanelX.h"
#include "core/ControlWindow.h"

namespace {
// Scrolls a view with coloured edges inside two kinds of panel and checks its place, the bars and
// the pixels that show. For the first kind, ShowWith builds panel, container and view in that
// order; wheel, drag, commands or setters then move the view, and PlaceIn reads where its window
// ended up. Positions start at 1, so a view that rests at 0 stands at 1 - position. The second
// kind is told by the test how far its control can scroll.
char* Text(const char* s) { return const_cast<char*>(s); }

constexpr COLORREF kTop = RGB(255, 0, 0);
constexpr COLORREF kLeft = RGB(0, 0, 255);
constexpr COLORREF kBottom = RGB(0, 160, 0);
constexpr COLORREF kRight = RGB(255, 200, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

void Fill(HDC dc, const RECT& r, COLORREF c)
{
    // FillRect leaves out the right and bottom edges, so a rectangle from bottom - 1 to bottom is
    // exactly one row. Each call creates its own brush and has to delete it.
    HBRUSH brush = CreateSolidBrush(c);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// A view whose edges show: red top row, blue left column, green bottom row, yellow right
// column, white inside. Its content size is its size.
class Edged : public ZControl {
public:
    Edged(int w, int h) : ZControl(Text(""), 0, 0, w, h)
    {
        SetViewWidth(w);
        SetViewHeight(h);
    }
    void Show(HWND parent, int id) override
    {
        SetHWND(ShowControlWindow(this, "zsuiteedged", WS_CHILD | WS_VISIBLE, parent, id));
    }
    void Draw(HDC dc, RECT* r) override
    {
        Fill(dc, *r, kWhite);
        // Later fills win at the corners: the left ones end blue, the right ones yellow. Pixel
        // checks of the top or bottom row must keep away from them, hence x = 50 in the tests.
        Fill(dc, RECT{0, 0, r->right, 1}, kTop);
        Fill(dc, RECT{0, r->bottom - 1, r->right, r->bottom}, kBottom);
        Fill(dc, RECT{r->right - 1, 0, r->right, r->bottom}, kRight);
        Fill(dc, RECT{0, 0, 1, r->bottom}, kLeft);
    }
};

RECT PlaceIn(HWND child, HWND parent)
{
    // A negative left or top in the result is the number of pixels scrolled out of sight.
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class ZScrollablePanelXTest : public testing::Test {
protected:
    TestHost host{500, 400};
    // Members are destroyed in reverse order: the view goes before the panel that holds its parent
    // window, and the host goes last. The raw panel pointer only borrows from shownPanel.
    std::unique_ptr<Shown<ZScrollablePanelX>> shownPanel;
    std::unique_ptr<Shown<Edged>> view;
    ZScrollablePanelX* panel = nullptr;
    // Shows a panel of 300 by 300 (or `width` wide) with a view of w by h in its container.
    void ShowWith(int w, int h, int centre = 0, int width = 300)
    {
        shownPanel = std::make_unique<Shown<ZScrollablePanelX>>(Text(""), 0, 0, width, 300);
        panel = shownPanel->get();
        // Centring is set before the first layout. The view has to wait until the panel is shown,
        // because the container's window is its parent.
        panel->SetCenterViewBl(centre);
        shownPanel->Show(host, 4);
        view = std::make_unique<Shown<Edged>>(w, h);
        view->Show(panel->GetScrollablecontaner()->GetHWND(), 9);
        panel->GetScrollablecontaner()->SetViewPanel(view->get());
        PumpMessages();
        host.clear();
    }
    HWND Container() const { return panel->GetScrollablecontaner()->GetHWND(); }
    RECT View() const { return PlaceIn(view->hwnd(), Container()); }
};
}  // namespace

TEST_F(ZScrollablePanelXTest, AViewThatFitsGetsNoBarsAndMayBeCentred)
{
    ShowWith(300, 200, 1, 400);
    EXPECT_EQ(panel->GetVertScroll()->GetWidth(), 0);
    EXPECT_EQ(panel->GetHorizonScroll()->GetHeight(), 0);
    EXPECT_EQ(panel->GetVertScroll()->GetMaxRimit(), 1);
    EXPECT_EQ(panel->GetHorizonScroll()->GetMaxRimit(), 1);
    // Half of what the view leaves free in the panel: (400 - 300) / 2 across and (300 - 200) / 2
    // down.
    EXPECT_EQ(View().left, 50);
    EXPECT_EQ(View().top, 50);
    panel->SetCenterViewBl(0);
    // The width changes by 10 because Windows sends no WM_SIZE for an unchanged size, and the
    // resize places the view again.
    panel->Move(0, 0, 410, 300, TRUE);
    EXPECT_EQ(View().left, 0);
    EXPECT_EQ(View().top, 0);
}

TEST_F(ZScrollablePanelXTest, ATallViewScrollsFromItsFirstRowToItsLast)
{
    ShowWith(200, 1000);
    ZVerticalScroll* bar = panel->GetVertScroll();
    EXPECT_EQ(bar->GetLeft(), 283);
    EXPECT_EQ(bar->GetWidth(), 17);
    RECT box = PlaceIn(Container(), panel->GetHWND());
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.top, 1);
    // 300 less the 17 px bar and one pixel on each side is 281; the height loses only the two
    // pixels.
    EXPECT_EQ(box.right - box.left, 281);
    EXPECT_EQ(box.bottom - box.top, 298);
    EXPECT_EQ(bar->GetMaxRimit(), 703) << "1000 rows in 298: 702 to scroll";

    EXPECT_EQ(ClientPixel(Container(), 50, 0), kTop) << "position 1 shows the first row";
    EXPECT_EQ(ClientPixel(Container(), 0, 50), kLeft) << "and the first column";
    // The first argument is the position across, the second down. Position 703 gives 1 - 703 =
    // -702, so the container's last row, 297, shows view row 999.
    panel->SetViewPanelIchi(1, 703);
    EXPECT_EQ(View().top, -702);
    EXPECT_EQ(ClientPixel(Container(), 50, 297), kBottom) << "the maximum shows the last row";
    EXPECT_TRUE(SaveGallery("ZScrollablePanelX", host.hwnd()));
}

TEST_F(ZScrollablePanelXTest, AViewJustWiderThanTheClientGetsOnlyTheHorizontalBar)
{
    // The panel has 298 px inside, so 299 is one too wide and the range is 299 - 298 + 1 = 2. The
    // bar takes height, but the 281 px left still hold 200 rows, so no vertical bar follows.
    ShowWith(299, 200);
    EXPECT_EQ(panel->GetVertScroll()->GetWidth(), 0);
    ZHorizonScroll* bar = panel->GetHorizonScroll();
    EXPECT_EQ(bar->GetTop(), 283);
    EXPECT_EQ(bar->GetHeight(), 17);
    EXPECT_EQ(bar->GetWidth(), 300);
    RECT box = PlaceIn(Container(), panel->GetHWND());
    EXPECT_EQ(box.bottom - box.top, 281);
    EXPECT_EQ(bar->GetMaxRimit(), 2);
    // Stands in for the horizontal bar's notice, with position 2 in lParam: left becomes 1 - 2 =
    // -1 and client column 297 shows view column 298.
    SendMessageA(panel->GetHWND(), WM_COMMAND, 32784, 2);
    EXPECT_EQ(View().left, -1);
    EXPECT_EQ(ClientPixel(Container(), 297, 50), kRight) << "the last column shows";
}

TEST_F(ZScrollablePanelXTest, WheelNotchesAndTheThumbMoveTheView)
{
    ShowWith(200, 1000);
    for (int i = 0; i < 3; ++i)
        input::Wheel(panel->GetHWND(), 100, 100, -WHEEL_DELTA);
    EXPECT_EQ(View().top, -15) << "five pixels a notch";
    input::Wheel(Container(), 100, 100, WHEEL_DELTA);  // over the view: passed up
    EXPECT_EQ(View().top, -10);

    HWND thumb = panel->GetVertScroll()->GetSrider()->GetHWND();
    PostMessageA(thumb, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    // 295 px down is more than the track of a bar in a panel 300 high can give, so the drag ends
    // at the maximum, 703.
    PostMessageA(thumb, WM_MOUSEMOVE, MK_LBUTTON, At(5, 300));
    PostMessageA(thumb, WM_LBUTTONUP, 0, At(5, 300));
    PumpMessages();
    EXPECT_EQ(View().top, -702) << "dragged to the end";
    EXPECT_TRUE(host.received().empty()) << "the panel keeps its own notices";
}

TEST_F(ZScrollablePanelXTest, PositionsSetInCodeAreKeptWithinTheRanges)
{
    ShowWith(200, 1000);
    // 0 is raised to 1, the lowest position; 50 places the view at 1 - 50 = -49.
    panel->SetViewPanelIchi(0, 50);
    EXPECT_EQ(panel->GetHorizonScroll()->GetSriderPosition(), 1);
    EXPECT_EQ(panel->GetVertScroll()->GetSriderPosition(), 50);
    EXPECT_EQ(View().left, 0);
    EXPECT_EQ(View().top, -49);

    // The vertical position comes first here, unlike in SetViewPanelIchi. Only the bar takes it,
    // so bar and view disagree until the view is next placed.
    panel->UpdateContanerPosition(300, 1);
    EXPECT_EQ(panel->GetVertScroll()->GetSriderPosition(), 300);
    EXPECT_EQ(View().top, -49) << "the view stays";

    panel->Move(0, 0, 320, 300, TRUE);
    EXPECT_EQ(panel->GetVertScroll()->GetSriderPosition(), 1) << "a resize goes back to the top";
    EXPECT_EQ(View().top, 0);
}

TEST_F(ZScrollablePanelXTest, OtherCommandsRiseToTheParent)
{
    ShowWith(200, 1000);
    // 77 is neither bar's command, so wParam and lParam must arrive unchanged.
    SendMessageA(Container(), WM_COMMAND, 77, 5);  // from a control of the view
    ASSERT_EQ(host.received(WM_COMMAND).size(), 1u);
    EXPECT_EQ(host.received(WM_COMMAND)[0].wParam, 77u);
    EXPECT_EQ(host.received(WM_COMMAND)[0].lParam, 5);
}

namespace {
class Differing : public ZScrollablePanel {
public:
    Differing() : ZScrollablePanel(Text(""), 0, 0, 300, 200) {}
    void Differ(int height, int width)
    {
        SetHeightDiffer(height);
        SetWidthDiffer(width);
        // Sent by hand to lay the panel out with the new differences before Differ returns. Its
        // lParam of 0 is not the real size, yet the tests expect a layout for 300 by 200.
        SendMessageA(GetHWND(), WM_SIZE, SIZE_RESTORED, 0);
    }
};

// Reads the window's own style bit; IsWindowVisible would also depend on its parents being
// visible.
bool Visible(ZControl* c) { return (GetWindowLongPtrA(c->GetHWND(), GWL_STYLE) & WS_VISIBLE) != 0; }
}  // namespace

TEST(ZScrollablePanel, ShowsBarsOnlyForTheDifferencesItIsGiven)
{
    TestHost host;
    Shown<Differing> panel;
    panel.Show(host, 1);
    Shown<Edged> shown(100, 100);
    shown.Show(panel->GetHWND(), 2);
    panel->SetControl(shown.get());
    panel->Differ(0, 0);
    EXPECT_FALSE(Visible(panel->GetVScroll()));
    EXPECT_FALSE(Visible(panel->GetHScroll()));
    RECT r = PlaceIn(shown.hwnd(), panel->GetHWND());
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.right, 300) << "fills the client from x = 1";
    EXPECT_EQ(r.bottom, 200);

    panel->Differ(100, 0);
    EXPECT_TRUE(Visible(panel->GetVScroll()));
    EXPECT_EQ(panel->GetVScroll()->GetMaxRimit(), 101);
    // Position 31 puts the top at 1 - 31 = -30 while the bottom stays, so the control becomes 230
    // high.
    SendMessageA(panel->GetHWND(), WM_COMMAND, 32783, 31);
    r = PlaceIn(shown.hwnd(), panel->GetHWND());
    EXPECT_EQ(r.top, -30);
    EXPECT_EQ(r.bottom, 200) << "the bottom stays where it was";
    EXPECT_EQ(r.right, 300 - 17);

    panel->Differ(100, 40);
    SendMessageA(panel->GetHWND(), WM_COMMAND, 32783, 31);
    EXPECT_EQ(PlaceIn(shown.hwnd(), panel->GetHWND()).bottom, 200 - 17)
        << "a vertical scroll keeps the bottom above the horizontal bar";
    // Across, the control rests at x = 1 instead of 0, so position 11 gives 1 - 10 = -9.
    SendMessageA(panel->GetHWND(), WM_COMMAND, 32784, 11);
    r = PlaceIn(shown.hwnd(), panel->GetHWND());
    EXPECT_EQ(r.left, -9);
    EXPECT_EQ(r.top, -30);
    EXPECT_EQ(r.right, 300 - 17) << "the corner stays at the bars";
    EXPECT_EQ(r.bottom, 200 - 17);

    // The commands above went straight to the panel and left the bar's own position at 1, so three
    // notches give 1 + 3 x 5 = 16.
    for (int i = 0; i < 3; ++i)
        input::Wheel(panel->GetHWND(), 50, 50, -WHEEL_DELTA);
    EXPECT_EQ(panel->GetVScroll()->GetSriderPosition(), 16) << "five a notch from 1";

    panel->Differ(-5, -5);
    EXPECT_EQ(panel->GetHeightDiffer(), 0) << "a negative difference reads 0";
    EXPECT_FALSE(Visible(panel->GetVScroll()));
}
