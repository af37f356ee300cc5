/*
 * Scrolls content that is larger than its window, in two ways. One panel moves a view about inside
 * a clipping container; the other turns bar positions into offsets from which the place of a
 * single control is computed. In both, the bars are children whose ids come back in WM_COMMAND
 * with the new position in lParam, and that message is what moves the content. WM_SIZE drives the
 * layout, which takes effect once the child windows made in OnCreate exist. Wheel turns become
 * step commands to the vertical bar instead of moving the content directly.
 */
#include "ZScrollablePanelX.h"

#include <climits>

#include "controls/ScrollableLayout.h"
#include "core/ControlWindow.h"

namespace {
constexpr int kBarSize = 17;
constexpr int kMovePower = 5;

// The control constructors take char*, so the literal is cast; nothing may write through this
// pointer.
char* Empty() { return const_cast<char*>(""); }

void MoveTo(ZControl* c, const scrollable::Place& p, int repaint)
{
    c->Move(p.x, p.y, p.w, p.h, repaint);
}

// Shown by its own style, whatever its parents show.
bool Shows(ZControl* c)
{
    // IsWindowVisible would also ask that the parents be visible, so a bar that is switched on
    // would count as absent while its panel is still hidden.
    return c->GetHWND() && (GetWindowLongPtrA(c->GetHWND(), GWL_STYLE) & WS_VISIBLE);
}

// One step of the vertical bar per wheel notch: up reduces, down adds.
void WheelStep(ZVerticalScroll* bar, WPARAM wParam)
{
    // The high word is signed: a turn of -120 arrives as 65416 and would pass for an upward turn
    // without the cast to short. Just the sign is used, so a delta of 240 still sends one step.
    int delta = static_cast<short>(HIWORD(wParam));
    if (delta == 0 || !bar->GetHWND()) return;
    SendMessageA(bar->GetHWND(), WM_COMMAND, delta > 0 ? ZSCROLL_UP : ZSCROLL_DOWN, 0);
}

// Bars start with zero size; Layout or OnSize gives them their real place later.
template <class Bar>
std::unique_ptr<Bar> MakeBar()
{
    auto bar = std::make_unique<Bar>(Empty(), 0, 0, 0, 0);
    bar->SetSridMovePower(kMovePower);
    return bar;
}
}  // namespace

// ---- the clipping container ----

ZScrollableContaner::ZScrollableContaner(char* caption, int left, int top, int width, int height)
    : ZPanelX(caption, left, top, width, height)
{
}

void ZScrollableContaner::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zscrollablecontaner", WS_CHILD | WS_VISIBLE, parent, id));
}

// The panel that is the container's parent answers the WM_SIZE with a full layout, so a new view
// is measured and placed at once and both sliders return to 1. The zero lParam does no harm
// because Layout reads the client area itself. Before the window exists the pointer is just
// stored.
void ZScrollableContaner::SetViewPanel(ZControl* view)
{
    viewPanel = view;
    if (GetHWND()) SendMessageA(GetParent(GetHWND()), WM_SIZE, SIZE_RESTORED, 0);
}

// ---- the panel with a view ----

ZScrollablePanelX::ZScrollablePanelX(char* caption, int left, int top, int width, int height)
    : ZPanelX(caption, left, top, width, height),
      container(std::make_unique<ZScrollableContaner>(Empty(), 0, 0, 0, 0)),
      vertical(MakeBar<ZVerticalScroll>()), horizontal(MakeBar<ZHorizonScroll>())
{
}

// Each child's window is dealt with while its control object still exists; the object is freed
// after that.
ZScrollablePanelX::~ZScrollablePanelX()
{
    DestroyOwnedWindow(container.get());
    container.reset();
    DestroyOwnedWindow(horizontal.get());
    horizontal.reset();
    DestroyOwnedWindow(vertical.get());
    vertical.reset();
}

// Takes ownership of c, which must come from new. Passing the container already held has to return
// early, or reset would delete the very object it goes on to hold. OnCreate is the one place here
// that shows the container, so Layout does nothing for a replacement set later until that one has
// a window.
void ZScrollablePanelX::SetZScrollableContaner(ZScrollableContaner* c)
{
    if (c == container.get()) return;
    DestroyOwnedWindow(container.get());
    container.reset(c);
}

void ZScrollablePanelX::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zscrollablepanelx", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZScrollablePanelX::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    // WM_CREATE runs before the creating call returns, so Show has not stored the handle yet; it
    // is set here for whatever the children trigger while they are being shown.
    SetHWND(hwnd);
    vertical->Show(hwnd, ZSCROLLABLE_VERTICAL);
    horizontal->Show(hwnd, ZSCROLLABLE_HORIZONTAL);
    container->Show(hwnd, 1);
    return 0;
}

// Measures the view against the client area, then places bars and container and sets each bar's
// range and slider. v and h are slider positions, with 1 as the start. With placeView false the
// view itself stays where it is.
void ZScrollablePanelX::Layout(int v, int h, bool placeView)
{
    ZControl* view = container->GetViewPanel();
    // Without a view there is nothing to measure, so bars and container keep their last places.
    if (!view || !GetHWND() || !container->GetHWND()) return;
    RECT client{};
    GetClientRect(GetHWND(), &client);
    int width = view->GetViewWidth();
    int height = view->GetViewHeight();
    scrollable::PanelLayout l = scrollable::LayOutPanel(client, width, height, kBarSize);
    MoveTo(vertical.get(), l.vertical, TRUE);
    MoveTo(horizontal.get(), l.horizontal, TRUE);
    MoveTo(container.get(), l.container, TRUE);
    vertical->SetMaxRimit(l.verticalMaximum);
    vertical->SetSriderPosition(v);
    vertical->SriderPositionUpdate();
    horizontal->SetMaxRimit(l.horizontalMaximum);
    horizontal->SetSriderPosition(h);
    horizontal->SriderPositionUpdate();
    // A view with no window yet still counts for the bar ranges above; just its move is skipped.
    if (!placeView || !view->GetHWND()) return;
    POINT at = scrollable::ViewOrigin(client, width, height, centerView != 0);
    view->Move(at.x, at.y, width, height, TRUE);
}

LRESULT ZScrollablePanelX::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    // A resize does not keep the scroll position: both sliders go to 1 and the view goes back to
    // its origin, so the two agree.
    Layout(1, 1, true);
    return 0;
}

void ZScrollablePanelX::UpdateContanerPosition(int v, int h) { Layout(v, h, false); }

// x belongs to the horizontal bar and y to the vertical one. The view is moved by sending this
// panel the same commands that OnCommand handles for the bars, with the positions read back from
// the bars instead of x and y. Without a window the sliders alone are set.
void ZScrollablePanelX::SetViewPanelIchi(int x, int y)
{
    vertical->SetSriderPosition(y);
    horizontal->SetSriderPosition(x);
    vertical->SriderPositionUpdate();
    horizontal->SriderPositionUpdate();
    if (!GetHWND()) return;
    SendMessageA(GetHWND(), WM_COMMAND, ZSCROLLABLE_VERTICAL, vertical->GetSriderPosition());
    SendMessageA(GetHWND(), WM_COMMAND, ZSCROLLABLE_HORIZONTAL, horizontal->GetSriderPosition());
}

LRESULT ZScrollablePanelX::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    int id = LOWORD(wParam);
    // Commands from anything but the two bars belong to the parent.
    if (id != ZSCROLLABLE_VERTICAL && id != ZSCROLLABLE_HORIZONTAL)
        return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
    ZControl* view = container->GetViewPanel();
    if (!view || !view->GetHWND()) return 1;
    int to = scrollable::ScrolledTo(static_cast<int>(lParam));
    // Each bar changes one coordinate; the other is read back from the view so that scrolling down
    // keeps the sideways position.
    if (id == ZSCROLLABLE_VERTICAL)
        view->Move(view->GetLeft(), to, view->GetWidth(), view->GetHeight(), TRUE);
    else view->Move(to, view->GetTop(), view->GetWidth(), view->GetHeight(), TRUE);
    return 1;
}

LRESULT ZScrollablePanelX::OnMouseWheel(HWND, WPARAM wParam, LPARAM)
{
    // A vertical bar laid out with no width has nothing to scroll, so the wheel is ignored.
    if (vertical->GetWidth() > 0) WheelStep(vertical.get(), wParam);
    return 0;
}

// ---- the panel around one control ----

ZScrollablePanel::ZScrollablePanel(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height), vertical(MakeBar<ZVerticalScroll>()),
      horizontal(MakeBar<ZHorizonScroll>())
{
}

ZScrollablePanel::~ZScrollablePanel()
{
    DestroyOwnedWindow(horizontal.get());
    horizontal.reset();
    DestroyOwnedWindow(vertical.get());
    vertical.reset();
}

void ZScrollablePanel::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zscrollablepanel", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZScrollablePanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    SetHWND(hwnd);
    vertical->Show(hwnd, ZSCROLLABLE_VERTICAL);
    horizontal->Show(hwnd, ZSCROLLABLE_HORIZONTAL);
    return 0;
}

// With a control set, a negative difference is stored back as 0: -40 becomes 0, and
// AdjustVerticalScroll then hides the bar. Callers that read heightDiffer directly rely on this
// call having come first.
int ZScrollablePanel::GetHeightDiffer()
{
    if (control && heightDiffer < 0) heightDiffer = 0;
    return heightDiffer;
}

int ZScrollablePanel::GetWidthDiffer()
{
    if (control && widthDiffer < 0) widthDiffer = 0;
    return widthDiffer;
}

// When the control fits, the offset is cleared and the range shrinks to its minimum before the bar
// is hidden, so no old scroll position survives. Otherwise the bar is shown without activation and
// its maximum takes account of whether the horizontal bar is showing.
void ZScrollablePanel::AdjustVerticalScroll()
{
    if (!control || GetHeightDiffer() <= 0) {
        verticalOffset = 0;
        vertical->SetSriderPosition(vertical->GetMinRimit());
        vertical->SetMaxRimit(vertical->GetMinRimit());
        vertical->SriderPositionUpdate();
        if (vertical->GetHWND()) ShowWindow(vertical->GetHWND(), SW_HIDE);
        return;
    }
    if (vertical->GetHWND()) ShowWindow(vertical->GetHWND(), SW_SHOWNA);
    vertical->SetMaxRimit(scrollable::BarMaximum(heightDiffer, vertical->GetMinRimit(),
                                                 Shows(horizontal.get()), kBarSize));
    vertical->SriderPositionUpdate();
}

// The sideways twin of AdjustVerticalScroll, taking the vertical bar's visibility into its
// maximum.
void ZScrollablePanel::AdjustHorizonScroll()
{
    if (!control || GetWidthDiffer() <= 0) {
        horizontalOffset = 0;
        horizontal->SetSriderPosition(horizontal->GetMinRimit());
        horizontal->SetMaxRimit(horizontal->GetMinRimit());
        horizontal->SriderPositionUpdate();
        if (horizontal->GetHWND()) ShowWindow(horizontal->GetHWND(), SW_HIDE);
        return;
    }
    if (horizontal->GetHWND()) ShowWindow(horizontal->GetHWND(), SW_SHOWNA);
    horizontal->SetMaxRimit(scrollable::BarMaximum(widthDiffer, horizontal->GetMinRimit(),
                                                   Shows(vertical.get()), kBarSize));
    horizontal->SriderPositionUpdate();
}

// Computes the place afresh from panel size, offsets and visible bars, so it must run after any of
// these change.
void ZScrollablePanel::PlaceControl(int repaint)
{
    if (!control || !control->GetHWND()) return;
    MoveTo(control,
           scrollable::ControlPlace(GetWidth(), GetHeight(), verticalOffset, horizontalOffset,
                                    Shows(vertical.get()), vertical->GetWidth(),
                                    Shows(horizontal.get()), horizontal->GetHeight()),
           repaint);
}

LRESULT ZScrollablePanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    // A WM_SIZE can arrive before OnCreate has given the bars their windows.
    if (!vertical->GetHWND() || !horizontal->GetHWND()) return 0;
    int w = GetWidth();
    int h = GetHeight();
    // For a panel of 200 by 100 the vertical bar gets x 184, width 17 and height 83, and the
    // horizontal one y 84 and width 184, ending where the vertical bar begins.
    vertical->Move(w - kBarSize + 1, 0, kBarSize, h - kBarSize, TRUE);
    horizontal->Move(0, h - kBarSize + 1, w - kBarSize + 1, kBarSize, TRUE);
    // The vertical bar goes first, so AdjustHorizonScroll sees its visibility as this pass left
    // it. PlaceControl comes last because it reads both bars and both offsets.
    AdjustVerticalScroll();
    AdjustHorizonScroll();
    PlaceControl(TRUE);
    return 0;
}

LRESULT ZScrollablePanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ZSCROLLABLE_VERTICAL: return OnVScrollOn(hwnd, wParam, lParam);
    case ZSCROLLABLE_HORIZONTAL: return OnHScrollOn(hwnd, wParam, lParam);
    default: return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
    }
}

// The control keeps its bottom-right corner at the bars whichever way it scrolls.
LRESULT ZScrollablePanel::OnVScrollOn(HWND, WPARAM, LPARAM lParam)
{
    // Positions count from 1 and offsets from 0: 51 gives 50, while 0 or -3 gives 0. Clamping
    // happens before the cast because LPARAM is wider than int on 64-bit Windows.
    verticalOffset = static_cast<int>(lParam < 1 ? 1 : lParam > INT_MAX ? INT_MAX : lParam) - 1;
    PlaceControl(TRUE);
    return 0;
}

LRESULT ZScrollablePanel::OnHScrollOn(HWND, WPARAM, LPARAM lParam)
{
    horizontalOffset = static_cast<int>(lParam < 1 ? 1 : lParam > INT_MAX ? INT_MAX : lParam) - 1;
    // The move itself does not repaint; the surrounding window is invalidated instead, if there is
    // one.
    PlaceControl(FALSE);
    if (contaner && contaner->GetHWND()) InvalidateRect(contaner->GetHWND(), nullptr, FALSE);
    return 0;
}

LRESULT ZScrollablePanel::OnMouseWheel(HWND, WPARAM wParam, LPARAM)
{
    if (GetHeightDiffer() > 0) WheelStep(vertical.get(), wParam);
    return 0;
}
