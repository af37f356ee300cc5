/*
 * Draws and runs a scroll bar made of child windows: two arrow buttons, a thumb and the bar that
 * holds them. The pieces turn mouse and timer input into WM_COMMAND for the bar; the bar changes
 * its position between minimum and maximum, places the thumb to match and sends its own id and the
 * position to its parent. The scroll:: helpers convert between positions and thumb pixels. The
 * pieces must be made before the bar is shown, because its creation handler opens their windows.
 * The position setters change numbers alone, so SriderPositionUpdate has to follow them before the
 * thumb shows the new value.
 */
#include "ZScrollControl.h"

#include "ZSharedObjects.h"
#include "controls/ScrollGeometry.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"
#include "core/PaintState.h"

namespace {
constexpr UINT_PTR kRepeatTimer = 1;
constexpr int kButtonSize = 17;

void SetColours(Colorable* c, COLORREF normal, COLORREF over, COLORREF select)
{
    c->SetDefCr(normal);
    c->SetOverCr(over);
    c->SetSelectCr(select);
}

// Buttons and thumb show their selected colours, else their hover colours.
paint::State PieceState(int select, int over)
{
    return paint::FirstState(
        {{paint::State::Selected, select != 0}, {paint::State::Over, over != 0}});
}

// The arrow of each direction in the 17 by 17 button; null for another value.
const POINT* ArrowOf(int point)
{
    static const POINT kLeft[6] = {{8, 3}, {3, 8}, {8, 13}, {11, 13}, {6, 8}, {11, 3}};
    static const POINT kRight[6] = {{9, 3}, {14, 8}, {9, 13}, {6, 13}, {11, 8}, {6, 3}};
    static const POINT kUp[6] = {{3, 8}, {8, 3}, {13, 8}, {13, 11}, {8, 6}, {3, 11}};
    static const POINT kDown[6] = {{3, 8}, {8, 13}, {13, 8}, {13, 5}, {8, 10}, {3, 5}};
    return point == ZSCROLL_LEFT    ? kLeft
           : point == ZSCROLL_RIGHT ? kRight
           : point == ZSCROLL_UP    ? kUp
           : point == ZSCROLL_DOWN  ? kDown
                                    : nullptr;
}

// The id goes in the low word, where ZScrollControl::OnCommand looks for it. An arrow's id is its
// direction code, so the id alone tells the bar which way to step.
WPARAM CommandOf(ZControl* c) { return MAKEWPARAM(static_cast<WORD>(c->GetId()), 0); }
}  // namespace

// ---- painters ----

void DrawZScrollButton(HDC hdc, RECT* rect, Colorable* pen, Colorable* back, Colorable* arrowPen,
                       Colorable* arrowFill, int point, int select, int over)
{
    // A bar without arrow buttons keeps them at no size: nothing of them is drawn, not
    // even the arrow, which would stand as a stray stroke at the bar's end.
    if (!rect || IsRectEmpty(rect)) return;
    paint::State s = PieceState(select, over);
    gdi::Box(hdc, *rect, paint::ColourOf(*pen, s), paint::ColourOf(*back, s));
    const POINT* from = ArrowOf(point);
    // An unknown direction leaves the plain box without an arrow.
    if (!from) return;
    // The tables hold offsets from the button's corner. For a button at left 100, top 0, the first
    // point of the left arrow, (8, 3), becomes (108, 3). Polygon closes the outline itself, so six
    // points are enough.
    POINT arrow[6];
    for (int i = 0; i < 6; ++i)
        arrow[i] = POINT{rect->left + from[i].x, rect->top + from[i].y};
    gdi::SelectNew<HPEN> outline(hdc, gdi::SolidPen(paint::ColourOf(*arrowPen, s)));
    gdi::SelectNew<HBRUSH> fill(hdc, gdi::SolidBrush(paint::ColourOf(*arrowFill, s)));
    Polygon(hdc, arrow, 6);
}

// Paints the thumb as a rounded box in the colours of its state. rect must not be null.
void DrawZScrollSrider(HDC hdc, RECT* rect, Colorable* pen, Colorable* fill, int radius, int select,
                       int over)
{
    paint::State s = PieceState(select, over);
    gdi::SelectNew<HPEN> outline(hdc, gdi::SolidPen(paint::ColourOf(*pen, s)));
    gdi::SelectNew<HBRUSH> inside(hdc, gdi::SolidBrush(paint::ColourOf(*fill, s)));
    // RoundRect wants the full width and height of the corner ellipse, hence twice the radius: a
    // radius of 4 passes 8.
    RoundRect(hdc, rect->left, rect->top, rect->right, rect->bottom, 2 * radius, 2 * radius);
}

// ---- arrow button ----

ZScrollButton::ZScrollButton(char* caption, int left, int top, int width, int height)
    : ZStateControl(caption, left, top, width, height), repeatDelay(scroll::kFirstRepeatDelay),
      polpenC(std::make_unique<Colorable>()), polbuckC(std::make_unique<Colorable>())
{
    SetColours(GetBackGroundC(), 0xE0E0E0, 0xF4F4F4, 0xEEEEEE);
    SetColours(GetPenC(), 0xE0E0E0, 0xE0E0E0, 0xE0E0E0);
    // Arrow outline and arrow fill get the same three greys, so the arrow reads as one solid shape
    // that darkens on hover and again on press.
    SetColours(polpenC.get(), 0xB2B2B2, 0x8A8A8A, 0x6F6F6F);
    SetColours(polbuckC.get(), 0xB2B2B2, 0x8A8A8A, 0x6F6F6F);
}

ZScrollButton::~ZScrollButton() = default;

void ZScrollButton::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zscrollbutton", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZScrollButton::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    // The direction is taken over once, while the window is being created, so SetPoint has to come
    // before Show. A value without an arrow shape is stored as 0.
    arrowPoint = ArrowOf(point) ? point : 0;
    return 0;
}

void ZScrollButton::Draw(HDC hdc, RECT* rect)
{
    DrawZScrollButton(hdc, rect, GetPenC(), GetBackGroundC(), polpenC.get(), polbuckC.get(),
                      arrowPoint, isSelect(), isMouseOver());
}

// Sends one step to the bar with lParam 0, which the bar reads as "use the move power". The call
// returns after the bar and its parent have handled the step, and their handlers may have
// destroyed this button, so callers check before going on.
void ZScrollButton::SendStep(HWND hwnd)
{
    SendMessageA(GetParent(hwnd), WM_COMMAND, CommandOf(this), 0);
}

// One step at once, then the repeat timer while the button stays down.
LRESULT ZScrollButton::OnLButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    // Focus goes to the bar, not to the button, so the keyboard stays with one window.
    if (focusable) SetFocus(GetParent(hwnd));
    // With the capture held, the release reaches this button even when the pointer has left it.
    SetCapture(hwnd);
    isSelect(1);
    // Two things can vanish during the step: the object, shown by the expired weak pointer, and
    // the window, shown by IsWindow. Either one ends the handler before it touches a member or
    // starts a timer.
    std::weak_ptr<int> alive = life;
    SendStep(hwnd);
    if (alive.expired() || !IsWindow(hwnd)) return 0;
    SetTimer(hwnd, kRepeatTimer, repeatDelay, nullptr);
    return 0;
}

// Leaves the repeat timer alone. Its next tick finds the mouse button up, stops, and puts the
// delay back to its first value.
LRESULT ZScrollButton::OnLButtonUp(HWND, WPARAM, LPARAM)
{
    ReleaseCapture();
    isSelect(0);
    return 0;
}

LRESULT ZScrollButton::OnTimer(HWND hwnd, WPARAM id, LPARAM lParam)
{
    if (id != kRepeatTimer) return ZStateControl::OnTimer(hwnd, id, lParam);
    // Each tick is a single shot: the timer is stopped here and started again below with the next
    // delay, since the period changes from step to step.
    KillTimer(hwnd, kRepeatTimer);
    // GetKeyState returns a negative value while the key is down, so zero or more means the button
    // was released.
    if (GetKeyState(VK_LBUTTON) >= 0) {
        repeatDelay = scroll::kFirstRepeatDelay;
        return 0;
    }
    std::weak_ptr<int> alive = life;
    SendStep(hwnd);
    if (alive.expired() || !IsWindow(hwnd)) return 0;
    repeatDelay = scroll::NextRepeatDelay(repeatDelay);
    SetTimer(hwnd, kRepeatTimer, repeatDelay, nullptr);
    return 0;
}

// ---- thumb ----

ZScrollSrider::ZScrollSrider(char* caption, int left, int top, int width, int height, int vertical)
    : ZStateControl(caption, left, top, width, height), vertical(vertical),
      penC(std::make_unique<Colorable>()), buckC(std::make_unique<Colorable>())
{
    SetColours(GetBackGroundC(), 0xE0E0E0, 0xD3D3D3, 0xB2B2B2);
    SetColours(GetPenC(), 0xE0E0E0, 0xE0E0E0, 0xE0E0E0);
    // Draw uses these two sets, outline and inside, for the thumb.
    SetColours(penC.get(), 0xB2B2B2, 0x8A8A8A, 0x6F6F6F);
    SetColours(buckC.get(), 0xB2B2B2, 0x8A8A8A, 0x6F6F6F);
}

ZScrollSrider::~ZScrollSrider() = default;

void ZScrollSrider::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zscrollsrider", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZScrollSrider::Draw(HDC hdc, RECT* rect)
{
    DrawZScrollSrider(hdc, rect, penC.get(), buckC.get(), cornerRadius, isSelect(), isMouseOver());
}

// Without the left button this is plain hovering and the base class handles it. With the button
// held, the point is stored first and the bar is then told to fetch it through GetDragPoint.
LRESULT ZScrollSrider::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (!(wParam & MK_LBUTTON)) return ZStateControl::OnMouseMove(hwnd, wParam, lParam);
    // The words are read as signed, because a captured pointer can lie left of or above the thumb:
    // 0xFFFB means -5, not 65531.
    dragPoint = POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    SendMessageA(GetParent(hwnd), WM_COMMAND, ZSCROLL_THUMB, reinterpret_cast<LPARAM>(hwnd));
    return 0;
}

LRESULT ZScrollSrider::OnLButtonDown(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (focusable) SetFocus(GetParent(hwnd));
    SetCapture(hwnd);
    isSelect(1);
    // The grab point inside the thumb. It stays fixed during the drag, so that the bar can keep
    // the same spot of the thumb under the pointer.
    clickPoint = POINT{LOWORD(lParam), HIWORD(lParam)};
    dragPoint = clickPoint;
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT ZScrollSrider::OnLButtonUp(HWND, WPARAM, LPARAM)
{
    ReleaseCapture();
    isSelect(0);
    return 0;
}

// ---- bar ----

ZScrollControl::ZScrollControl(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
    GetBackGroundC()->SetDefCr(GetGray2Cr());
}

ZScrollControl::~ZScrollControl()
{
    // Each piece loses its window before its object is freed, so that no window is left delivering
    // messages to a deleted object.
    DestroyOwnedWindow(srider.get());
    srider.reset();
    DestroyOwnedWindow(largeBt.get());
    largeBt.reset();
    DestroyOwnedWindow(smallBt.get());
    smallBt.reset();
}

// Creates the three pieces as objects without windows. The constructors of both orientations call
// it, since the bar's OnCreate and layout use the pieces without a null check.
void ZScrollControl::MakePieces(int vertical, const char* smallName, int smallPoint,
                                const char* largeName, int largePoint, const char* thumbName)
{
    this->vertical = vertical;
    auto text = [](const char* s) { return const_cast<char*>(s); };
    smallBt = std::make_unique<ZScrollButton>(text(smallName), 0, 0, kButtonSize, kButtonSize);
    smallBt->SetPoint(smallPoint);
    largeBt = std::make_unique<ZScrollButton>(text(largeName), 0, 0, kButtonSize, kButtonSize);
    largeBt->SetPoint(largePoint);
    // The thumb starts one pixel in across the bar and later gets the bar's thickness less 2,
    // leaving a one pixel margin on both sides. In a bar 17 wide it covers x from 1 to 15.
    if (vertical) srider = std::make_unique<ZScrollSrider>(text(thumbName), 1, 0, 1, 1, 1);
    else srider = std::make_unique<ZScrollSrider>(text(thumbName), 0, 1, 1, 1, 0);
}

void ZScrollControl::ShowBar(const char* className, HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, className, WS_CHILD | WS_VISIBLE, parent, id));
}

// Out of range values are clamped. The thumb is not moved and the parent is not told.
void ZScrollControl::SetSriderPosition(int p) { position = scroll::Clamp(p, minimum, maximum); }

void ZScrollControl::SetMaxRimit(int v)
{
    maximum = scroll::MaximumFor(v);
    // The range may have shrunk below the current position, so the position is clamped again.
    position = scroll::Clamp(position, minimum, maximum);
}

void ZScrollControl::AddSriderCount() { AddSriderCount(movePower); }
void ZScrollControl::AddSriderCount(int n)
{
    // n is expected to be zero or more, as the upper end alone is checked. At position 95 with
    // maximum 100, adding 10 gives 105 and ends at 100.
    position += n;
    if (position > maximum) position = maximum;
}
void ZScrollControl::ReduceSriderCount() { ReduceSriderCount(movePower); }
void ZScrollControl::ReduceSriderCount(int n)
{
    position -= n;
    if (position < minimum) position = minimum;
}

// Free pixels before the thumb plus free pixels after it, a sum that stays the same wherever the
// thumb stands. In a 200 pixel bar with 17 pixel buttons, a 40 pixel thumb at 50 has 33 before and
// 93 after, 126 together.
int ZScrollControl::GetSriderMovableRange() { return GetSridMinRimit() + GetSridMaxRimit(); }

void ZScrollControl::SetFocusable(int v)
{
    focusable = v;
    if (smallBt) smallBt->SetFocusable(v);
    if (largeBt) largeBt->SetFocusable(v);
    if (srider) srider->SetFocusable(v);
}

void ZScrollControl::SetViewBt(int v)
{
    viewBt = v;
    // Takes effect at the next layout, on a resize or a thumb drag. At size 0 the button painter
    // draws nothing and the track reaches the bar's ends.
    buttonSize = v ? kButtonSize : 0;
}

int ZScrollControl::Length()
{
    RECT client{};
    GetClientRect(GetHWND(), &client);
    return vertical ? client.bottom : client.right;
}

int ZScrollControl::ThumbStart() { return vertical ? srider->GetTop() : srider->GetLeft(); }
int ZScrollControl::ThumbLength() { return vertical ? srider->GetHeight() : srider->GetWidth(); }
int ZScrollControl::LargeStart() { return vertical ? largeBt->GetTop() : largeBt->GetLeft(); }

// The track between the arrows, taken from the buttons' present sizes, so they have to be laid out
// first. A 200 pixel bar with two 17 pixel buttons leaves 166.
int ZScrollControl::GetRange()
{
    auto along = [this](ZControl* c) { return vertical ? c->GetHeight() : c->GetWidth(); };
    return Length() - along(largeBt.get()) - along(smallBt.get());
}

// Despite the name this is a distance in pixels, from the end of the small button to the thumb.
int ZScrollControl::GetSridMinRimit()
{
    return ThumbStart() - (vertical ? smallBt->GetHeight() : smallBt->GetWidth());
}

int ZScrollControl::GetSridMaxRimit() { return LargeStart() - ThumbStart() - ThumbLength(); }

void ZScrollControl::SriderPositionUpdate()
{
    // The range and position can be set before the bar has windows. The thumb is then placed by
    // the first layout after they exist.
    if (!srider || !srider->GetHWND() || !GetHWND()) return;
    int range = GetRange();
    int thumb = scroll::ThumbLength(range, minimum, maximum);
    int start = scroll::ThumbOffset(buttonSize, range, thumb, position, maximum, LargeStart());
    RECT client{};
    GetClientRect(GetHWND(), &client);
    if (vertical) srider->Move(srider->GetLeft(), start, client.right - 2, thumb, TRUE);
    else srider->Move(start, srider->GetTop(), thumb, client.bottom - 2, TRUE);
}

void ZScrollControl::Layout()
{
    if (!smallBt->GetHWND() || !largeBt->GetHWND()) return;
    int s = buttonSize;
    // The buttons are placed before the thumb, because the thumb's length and start are worked out
    // from their sizes and from where the large one begins.
    smallBt->Move(0, 0, s, s, TRUE);
    if (vertical) largeBt->Move(0, Length() - s, s, s, TRUE);
    else largeBt->Move(Length() - s, 0, s, s, TRUE);
    SriderPositionUpdate();
}

void ZScrollControl::Notify(HWND hwnd)
{
    SendMessageA(GetParent(hwnd), WM_COMMAND, CommandOf(this), position);
}

LRESULT ZScrollControl::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    SetHWND(hwnd);  // the first WM_SIZE lays the pieces out before CreateWindow returns
    // The window ids are the direction codes that OnCommand switches on.
    smallBt->Show(hwnd, vertical ? ZSCROLL_UP : ZSCROLL_LEFT);
    largeBt->Show(hwnd, vertical ? ZSCROLL_DOWN : ZSCROLL_RIGHT);
    srider->Show(hwnd, ZSCROLL_THUMB);
    return 0;
}

LRESULT ZScrollControl::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    Layout();
    return 0;
}

LRESULT ZScrollControl::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ZSCROLL_LEFT:
    case ZSCROLL_UP:
        // At the end of the range the step is dropped, so the parent gets no message for an
        // unchanged position.
        if (position != minimum) return OnSridbtRedMsg(hwnd, wParam, lParam);
        break;
    case ZSCROLL_RIGHT:
    case ZSCROLL_DOWN:
        if (position != maximum) return OnSridbtAddMsg(hwnd, wParam, lParam);
        break;
    case ZSCROLL_THUMB: return OnSriderMsg(hwnd, wParam, lParam);
    default: break;
    }
    return 0;
}

LRESULT ZScrollControl::OnSridbtAddMsg(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (focusable) SetFocus(hwnd);
    // The bar's own arrows send 0 and get the move power. Another sender can name an amount:
    // lParam 5 adds 5.
    AddSriderCount(lParam ? static_cast<int>(lParam) : movePower);
    SriderPositionUpdate();
    // The parent is told last, once position and thumb agree. Its handler may destroy the bar, so
    // no member is used after this call.
    Notify(hwnd);
    return 0;
}

LRESULT ZScrollControl::OnSridbtRedMsg(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (focusable) SetFocus(hwnd);
    ReduceSriderCount(lParam ? static_cast<int>(lParam) : movePower);
    SriderPositionUpdate();
    Notify(hwnd);
    return 0;
}

// A click on the track beside the thumb: the thumb jumps (vertical) or moves half way
// (horizontal) towards the pointer and stays where the click put it.
LRESULT ZScrollControl::OnLButtonDown(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (focusable) SetFocus(hwnd);
    POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    int start = ThumbStart();
    int length = ThumbLength();
    if (vertical) {
        start = scroll::JumpStart(at.y, start, length);
        srider->Move(srider->GetLeft(), start, srider->GetWidth(), length, FALSE);
    } else {
        start = scroll::HalfWayLeft(at.x, start, length);
        srider->Move(start, srider->GetTop(), length, srider->GetHeight(), FALSE);
    }
    // The thumb's start counts from the bar's edge, while the position is worked out from its
    // distance into the track, so the small button's size comes off.
    position = scroll::PositionAt(start - buttonSize, GetSriderMovableRange(), minimum, maximum);
    // The thumb was moved without repainting, so the whole bar is redrawn, with erasing to clear
    // its old place.
    InvalidateRect(hwnd, nullptr, TRUE);
    Notify(hwnd);
    return 0;
}

// The thumb was dragged: it follows the pointer, the position follows the thumb, and
// the layout snaps the thumb to the position's pixel.
LRESULT ZScrollControl::OnSriderMsg(HWND hwnd, WPARAM, LPARAM)
{
    if (!srider->GetHWND()) return 0;
    POINT at = srider->GetDragPoint();
    // The point is relative to the thumb, which itself moves during the drag, so it is converted
    // to the bar's coordinates. With the thumb at y 50, a drag point at y 12 becomes 62.
    MapWindowPoints(srider->GetHWND(), hwnd, &at, 1);
    POINT click = srider->GetClickPoint();
    int movable = GetSriderMovableRange();
    int offset = scroll::DragOffset(vertical ? at.y : at.x, buttonSize,
                                    vertical ? click.y : click.x, movable);
    // The offset counts from the end of the small button. Adding the button size turns it back
    // into a place in the bar's window.
    if (vertical)
        srider->Move(srider->GetLeft(), offset + buttonSize, srider->GetWidth(),
                     srider->GetHeight(), FALSE);
    else
        srider->Move(offset + buttonSize, srider->GetTop(), srider->GetWidth(), srider->GetHeight(),
                     FALSE);
    position = scroll::PositionAt(offset, movable, minimum, maximum);
    Layout();
    Notify(hwnd);
    return 0;
}

// ---- the two forms ----

ZVerticalScroll::ZVerticalScroll(char* caption, int left, int top, int width, int height)
    : ZScrollControl(caption, left, top, width, height)
{
    // The axis flag and the direction codes have to agree: the arrow shapes come from the codes
    // given here, but OnCreate picks the command ids from the flag.
    MakePieces(1, "topbutton", ZSCROLL_UP, "bottombutton", ZSCROLL_DOWN, "vscrollSrider");
}

void ZVerticalScroll::Show(HWND parent, int id) { ShowBar("zverticalscroll", parent, id); }

ZHorizonScroll::ZHorizonScroll(char* caption, int left, int top, int width, int height)
    : ZScrollControl(caption, left, top, width, height)
{
    MakePieces(0, "leftbutton", ZSCROLL_LEFT, "rightbutton", ZSCROLL_RIGHT, "hscrollSrider");
}

void ZHorizonScroll::Show(HWND parent, int id) { ShowBar("zhorizonscroll", parent, id); }
