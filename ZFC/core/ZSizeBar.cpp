/*
 * Lets the user resize a parent window by dragging thin bars along its edges. Hovering captures
 * the mouse and picks a zone of the bar; pressing the button fixes that zone and shows a shadow
 * window over the parent. Each move then turns the pointer into a pending placement, ResizeRc,
 * which only the shadow follows, and releasing the button applies it to the parent. The base class
 * runs this sequence, the width and height bars choose zones along their length, and the four edge
 * classes supply cursors, outline and edge.
 */
#include "ZSizeBar.h"

#include "ZSharedObjects.h"
#include "core/ControlWindow.h"
#include "core/GdiScopes.h"
#include "core/ShadowWindow.h"
#include "core/SizeBarRules.h"

namespace {
char* Empty() { return const_cast<char*>(""); }

// The casts to short keep the sign: a captured mouse left of the bar sends 0xFFFB, which must
// become -5 and not 65531.
POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

RECT WindowRectOf(HWND hwnd)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

// A placement as the pending rectangle holds it: left, top, width, height.
RECT AsPending(const sizebar::Placement& p) { return RECT{p.left, p.top, p.width, p.height}; }

// When Resized returns false, the pending rectangle keeps its last value. The bar argument is a
// client rectangle, so its bottom is the bar's height: the length of a side bar, but the thickness
// of a top or bottom one.
void Write(sizebar::Edge edge, int zone, POINT p, const RECT& bar, const RECT& window, RECT* out)
{
    sizebar::Placement placed{};
    if (sizebar::Resized(edge, zone, p, window, bar.bottom, &placed)) *out = AsPending(placed);
}

HCURSOR SystemCursor(LPCSTR id) { return LoadCursorA(nullptr, id); }
}  // namespace

// ---- shadow and border strip ----

ShadowAppli::ShadowAppli(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height), brush(CreateSolidBrush(0))
{
    // The background must be the same colour key that Show passes to shadow::Create.
    GetBackGroundC()->SetDefCr(crKey);
}

ShadowAppli::~ShadowAppli() { DeleteObject(brush); }

void ShadowAppli::Show(HWND owner, int id)
{
    // The id is set here because shadow::Create is not given it, unlike ShowControlWindow in the
    // other Show methods.
    SetId(id);
    SetHWND(shadow::Create(this, "shadowappli", owner, crKey));
}

ZFutiBar::ZFutiBar(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height), fuchiC(std::make_unique<Colorable>())
{
    fuchiC->SetDefCr(0xB2B2B2);
}

ZFutiBar::~ZFutiBar() = default;

void ZFutiBar::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zfutibar", WS_CHILD | WS_VISIBLE, parent, id));
}

// ---- hover and drag ----

ZSizeBar::ZSizeBar(char* caption, int left, int top, int width, int height)
    : ZFutiBar(caption, left, top, width, height),
      shadow(std::make_unique<ShadowAppli>(Empty(), 0, 0, 0, 0)), fuchiPen(GetGray1Pen())
{
}

// OnDestroy makes the same call when the window goes first, so DestroyOwnedWindow has to accept a
// shadow whose window is already gone.
ZSizeBar::~ZSizeBar() { DestroyOwnedWindow(shadow.get()); }

// Does nothing: each edge class overrides it with its own window class name.
void ZSizeBar::Show(HWND, int) {}

void ZSizeBar::ResizeWindowSize(HWND) {}
void ZSizeBar::SelectCursor(POINT) {}

LRESULT ZSizeBar::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    shadow->Show(hwnd, 1);
    RECT w = WindowRectOf(GetParent(hwnd));
    // ResizeRc holds a width and a height in right and bottom, not edges: a parent from 100,50 to
    // 500,350 is stored as 100, 50, 400, 300.
    ResizeRc = RECT{w.left, w.top, w.right - w.left, w.bottom - w.top};
    return 0;
}

LRESULT ZSizeBar::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    return 0;
}

LRESULT ZSizeBar::OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Cleared before the shadow is destroyed, so that a capture change during teardown does not
    // try to hide it.
    dragging = false;
    DestroyOwnedWindow(shadow.get());
    return ZFutiBar::OnDestroy(hwnd, wParam, lParam);
}

void ZSizeBar::Unhover(HWND hwnd)
{
    if (mouseOver) InvalidateRect(hwnd, nullptr, FALSE);
    mouseOver = 0;
    SetCursor(DefCursor);
    ResizeMode = 0;
}

LRESULT ZSizeBar::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    POINT at = PointOf(lParam);
    pointer = at;
    // Kept in screen coordinates, like the parent's rectangle that ResizeWindowSize compares it
    // with.
    ClientToScreen(hwnd, &pointer);
    if (dragging) {
        // SelectCursor is not called during a drag, so the zone chosen at button down stays in
        // force wherever the pointer goes.
        if (wParam & MK_LBUTTON) {
            mouseOver = 0;
            ResizeWindowSize(hwnd);
        }
        return 0;
    }
    RECT client{};
    GetClientRect(hwnd, &client);
    // Only the capture taken below lets moves outside the bar arrive here, and so lets the hover
    // end. ReleaseCapture sends WM_CAPTURECHANGED, which runs Unhover a second time; by then
    // mouseOver is 0 and nothing more is repainted.
    if (at.x < 0 || at.x > client.right || at.y < 0 || at.y > client.bottom) {
        Unhover(hwnd);
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    }
    if (GetCapture() != hwnd) SetCapture(hwnd);
    // Repaints on entry only, not on every move within the bar.
    if (!mouseOver) InvalidateRect(hwnd, nullptr, FALSE);
    mouseOver = 1;
    SelectCursor(at);
    return 0;
}

LRESULT ZSizeBar::OnLButtonDown(HWND hwnd, WPARAM, LPARAM lParam)
{
    RECT w = WindowRectOf(GetParent(hwnd));
    shadow->Move(w.left, w.top, w.right - w.left, w.bottom - w.top, FALSE);
    shadow::Show(shadow.get(), true);
    // The pending placement starts as the present one, so a click without a move puts the parent
    // back where it was.
    ResizeRc = RECT{w.left, w.top, w.right - w.left, w.bottom - w.top};
    pointer = PointOf(lParam);
    ClientToScreen(hwnd, &pointer);
    SetFocus(hwnd);
    SetCapture(hwnd);
    dragging = true;
    SelectCursor(PointOf(lParam));
    return 0;
}

LRESULT ZSizeBar::OnLButtonUp(HWND hwnd, WPARAM, LPARAM)
{
    if (!dragging) return 0;
    // Must come before ReleaseCapture, which sends WM_CAPTURECHANGED at once; with dragging still
    // set, that handler would take the release for a lost drag.
    dragging = false;
    if (GetCapture() == hwnd) ReleaseCapture();
    shadow::Show(shadow.get(), false);
    // These are screen coordinates, which MoveWindow expects only for a top-level window, so the
    // bar's parent has to be one.
    MoveWindow(GetParent(hwnd), ResizeRc.left, ResizeRc.top, ResizeRc.right, ResizeRc.bottom, TRUE);
    return 0;
}

// Another window took the capture: a drag in progress ends where it began.
LRESULT ZSizeBar::ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Taking the capture again for the bar itself does not count as a loss. An abandoned placement
    // needs no undo, since the parent has not moved and the next button down refills ResizeRc.
    if (msg == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lParam) != hwnd) {
        if (dragging) shadow::Show(shadow.get(), false);
        dragging = false;
        Unhover(hwnd);
    }
    return ZFutiBar::ZControlWndProc(hwnd, msg, wParam, lParam);
}

// Limits the pending placement and writes the result back, so that OnLButtonUp applies exactly
// what the shadow showed.
void ZSizeBar::ShowPending(HWND hwnd)
{
    sizebar::Placement asked{ResizeRc.left, ResizeRc.top, ResizeRc.right, ResizeRc.bottom};
    ResizeRc = AsPending(sizebar::Clamped(asked, WindowRectOf(GetParent(hwnd))));
    shadow->Move(ResizeRc.left, ResizeRc.top, ResizeRc.right, ResizeRc.bottom, TRUE);
}

void ZSizeBar::DrawFuchi(HDC hdc, const POINT* points, int count)
{
    if (!fuchiLine) return;
    gdi::SelectNew<HPEN> pen(hdc, gdi::SolidPen(GetFuchiC()->GetDefCr()));
    Polyline(hdc, points, count);
}

// ---- zones along the bars ----

ZWidthBar::ZWidthBar(char* caption, int left, int top, int width, int height)
    : ZSizeBar(caption, left, top, width, height)
{
}

// Only the position along the bar's height decides the zone. Left and right bars both ask with
// Edge::Left and differ in the cursors their constructors load.
void ZWidthBar::SelectCursor(POINT p)
{
    RECT client{};
    GetClientRect(GetHWND(), &client);
    ResizeMode = sizebar::ZoneAt(sizebar::Edge::Left, p.y, client.bottom, CornerSize);
    SetCursor(ResizeMode == ZSIZEBAR_TOP_END      ? StartCornerCursor
              : ResizeMode == ZSIZEBAR_BOTTOM_END ? EndCornerCursor
                                                  : SizeCursor);
}

void ZWidthBar::ResizeWindowSize(HWND hwnd)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    // The parent stays still until the button is released, so each move is worked out from the
    // starting rectangle and rounding or clamping does not build up over the drag.
    RECT w = WindowRectOf(GetParent(hwnd));
    switch (ResizeMode) {
    case ZSIZEBAR_TOP_END: ResizeTop(pointer, client, w, w, &ResizeRc); break;
    case ZSIZEBAR_SIDE: ResizeWidth(pointer, client, w, w, &ResizeRc); break;
    case ZSIZEBAR_BOTTOM_END: ResizeBottom(pointer, client, w, w, &ResizeRc); break;
    // With no known zone, neither the pending placement nor the shadow changes.
    default: return;
    }
    ShowPending(hwnd);
}

// The defaults leave the pending rectangle alone; the left and right bars override all three.
void ZWidthBar::ResizeTop(POINT, RECT, RECT, RECT, RECT*) {}
void ZWidthBar::ResizeBottom(POINT, RECT, RECT, RECT, RECT*) {}
void ZWidthBar::ResizeWidth(POINT, RECT, RECT, RECT, RECT*) {}

ZHeightBar::ZHeightBar(char* caption, int left, int top, int width, int height)
    : ZSizeBar(caption, left, top, width, height)
{
}

// The counterpart of the width bar's method, measured along x against the client width.
void ZHeightBar::SelectCursor(POINT p)
{
    RECT client{};
    GetClientRect(GetHWND(), &client);
    ResizeMode = sizebar::ZoneAt(sizebar::Edge::Top, p.x, client.right, CornerSize);
    SetCursor(ResizeMode == ZSIZEBAR_LEFT_END    ? StartCornerCursor
              : ResizeMode == ZSIZEBAR_RIGHT_END ? EndCornerCursor
                                                 : SizeCursor);
}

void ZHeightBar::ResizeWindowSize(HWND hwnd)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    RECT w = WindowRectOf(GetParent(hwnd));
    switch (ResizeMode) {
    case ZSIZEBAR_LEFT_END: ResizeLeft(pointer, client, w, w, &ResizeRc); break;
    case ZSIZEBAR_EDGE: ResizeHeight(pointer, client, w, w, &ResizeRc); break;
    case ZSIZEBAR_RIGHT_END: ResizeRight(pointer, client, w, w, &ResizeRc); break;
    default: return;
    }
    // Reached only after one of the three zones has had its chance to update ResizeRc.
    ShowPending(hwnd);
}

void ZHeightBar::ResizeLeft(POINT, RECT, RECT, RECT, RECT*) {}
void ZHeightBar::ResizeRight(POINT, RECT, RECT, RECT, RECT*) {}
void ZHeightBar::ResizeHeight(POINT, RECT, RECT, RECT, RECT*) {}

// ---- the four edges ----

ZLeftSizeBar::ZLeftSizeBar(char* caption, int left, int top, int width, int height)
    : ZWidthBar(caption, left, top, width, height)
{
    DefCursor = SystemCursor(IDC_ARROW);
    SizeCursor = SystemCursor(IDC_SIZEWE);
    // The start of this bar is the window's top left corner and its end the bottom left one, so
    // the diagonals run opposite ways.
    StartCornerCursor = SystemCursor(IDC_SIZENWSE);
    EndCornerCursor = SystemCursor(IDC_SIZENESW);
}

void ZLeftSizeBar::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zleftsizebar", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZLeftSizeBar::Draw(HDC hdc, RECT* r)
{
    // An outline open towards the window. Polyline leaves out its last point, so ending at
    // r->right still paints the column before it: in a bar 5 wide, the bottom run covers x 0 to 4.
    const POINT line[] = {{r->right, 0}, {0, 0}, {0, r->bottom - 1}, {r->right, r->bottom - 1}};
    DrawFuchi(hdc, line, 4);
}

// This and the next two methods differ only in the zone they hand to Write; the last rectangle is
// not used.
void ZLeftSizeBar::ResizeTop(POINT p, RECT bar, RECT w, RECT, RECT* out)
{
    Write(sizebar::Edge::Left, ZSIZEBAR_TOP_END, p, bar, w, out);
}
void ZLeftSizeBar::ResizeBottom(POINT p, RECT bar, RECT w, RECT, RECT* out)
{
    Write(sizebar::Edge::Left, ZSIZEBAR_BOTTOM_END, p, bar, w, out);
}
void ZLeftSizeBar::ResizeWidth(POINT p, RECT bar, RECT w, RECT, RECT* out)
{
    Write(sizebar::Edge::Left, ZSIZEBAR_SIDE, p, bar, w, out);
}

ZRightSizeBar::ZRightSizeBar(char* caption, int left, int top, int width, int height)
    : ZWidthBar(caption, left, top, width, height)
{
    DefCursor = SystemCursor(IDC_ARROW);
    SizeCursor = SystemCursor(IDC_SIZEWE);
    // Mirrors the left bar: the start is now the top right corner.
    StartCornerCursor = SystemCursor(IDC_SIZENESW);
    EndCornerCursor = SystemCursor(IDC_SIZENWSE);
}

void ZRightSizeBar::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zrightsizebar", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZRightSizeBar::Draw(HDC hdc, RECT* r)
{
    // The last point is at -1 because Polyline leaves it out; ending at 0 would miss the first
    // pixel of the bottom run.
    const POINT line[] = {
        {0, 0}, {r->right - 1, 0}, {r->right - 1, r->bottom - 1}, {-1, r->bottom - 1}};
    DrawFuchi(hdc, line, 4);
}

void ZRightSizeBar::ResizeTop(POINT p, RECT bar, RECT w, RECT, RECT* out)
{
    Write(sizebar::Edge::Right, ZSIZEBAR_TOP_END, p, bar, w, out);
}
void ZRightSizeBar::ResizeBottom(POINT p, RECT bar, RECT w, RECT, RECT* out)
{
    Write(sizebar::Edge::Right, ZSIZEBAR_BOTTOM_END, p, bar, w, out);
}
void ZRightSizeBar::ResizeWidth(POINT p, RECT bar, RECT w, RECT, RECT* out)
{
    Write(sizebar::Edge::Right, ZSIZEBAR_SIDE, p, bar, w, out);
}

ZTopSizeBar::ZTopSizeBar(char* caption, int left, int top, int width, int height)
    : ZHeightBar(caption, left, top, width, height)
{
    DefCursor = SystemCursor(IDC_ARROW);
    SizeCursor = SystemCursor(IDC_SIZENS);
    // The start is the left end, at the window's top left corner.
    StartCornerCursor = SystemCursor(IDC_SIZENWSE);
    EndCornerCursor = SystemCursor(IDC_SIZENESW);
}

void ZTopSizeBar::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ztopsizebar", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZTopSizeBar::Draw(HDC hdc, RECT* r)
{
    const POINT line[] = {{0, 0}, {r->right, 0}};
    DrawFuchi(hdc, line, 2);
}

void ZTopSizeBar::ResizeLeft(POINT p, RECT bar, RECT w, RECT, RECT* out)
{
    Write(sizebar::Edge::Top, ZSIZEBAR_LEFT_END, p, bar, w, out);
}
void ZTopSizeBar::ResizeRight(POINT p, RECT bar, RECT w, RECT, RECT* out)
{
    Write(sizebar::Edge::Top, ZSIZEBAR_RIGHT_END, p, bar, w, out);
}
void ZTopSizeBar::ResizeHeight(POINT p, RECT bar, RECT w, RECT, RECT* out)
{
    Write(sizebar::Edge::Top, ZSIZEBAR_EDGE, p, bar, w, out);
}

ZBottomSizeBar::ZBottomSizeBar(char* caption, int left, int top, int width, int height)
    : ZHeightBar(caption, left, top, width, height)
{
    DefCursor = SystemCursor(IDC_ARROW);
    SizeCursor = SystemCursor(IDC_SIZENS);
    // The start is the bottom left corner, so the diagonals are the reverse of the top bar's.
    StartCornerCursor = SystemCursor(IDC_SIZENESW);
    EndCornerCursor = SystemCursor(IDC_SIZENWSE);
}

void ZBottomSizeBar::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zbottomsizebar", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZBottomSizeBar::Draw(HDC hdc, RECT* r)
{
    // The bottom of the rectangle is exclusive: in a bar 5 high the line lies on row 4.
    const POINT line[] = {{0, r->bottom - 1}, {r->right, r->bottom - 1}};
    DrawFuchi(hdc, line, 2);
}

void ZBottomSizeBar::ResizeLeft(POINT p, RECT bar, RECT w, RECT, RECT* out)
{
    Write(sizebar::Edge::Bottom, ZSIZEBAR_LEFT_END, p, bar, w, out);
}
void ZBottomSizeBar::ResizeRight(POINT p, RECT bar, RECT w, RECT, RECT* out)
{
    Write(sizebar::Edge::Bottom, ZSIZEBAR_RIGHT_END, p, bar, w, out);
}
void ZBottomSizeBar::ResizeHeight(POINT p, RECT bar, RECT w, RECT, RECT* out)
{
    Write(sizebar::Edge::Bottom, ZSIZEBAR_EDGE, p, bar, w, out);
}
