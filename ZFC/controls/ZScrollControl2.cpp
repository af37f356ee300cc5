/*
 * Runs a scroll bar in a single window: arrows and thumb are plain objects painted into the bar's
 * memory bitmap, not child windows. The bar receives the mouse and timer messages, finds the piece
 * concerned and passes them on; the piece answers with WM_COMMAND to the bar, which changes the
 * position, places the thumb, repaints and tells its parent. The pressed, hovered and repeating
 * pointers carry a gesture from one message to the next. A parent's handler may destroy the bar,
 * so code that goes on after a notification checks a weak pointer first. The table variants start
 * with a fixed range that can grow while an arrow is held at the end.
 */
#include "ZScrollControl2.h"

#include "ZSharedObjects.h"
#include "controls/ScrollGeometry.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"

namespace {
constexpr int kButtonSize = 17;
constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT_PTR kGrowTimer = 2;   // the add arrow held at the maximum
constexpr UINT_PTR kStartTimer = 3;  // the reduce arrow held at the minimum
constexpr int kTableRows = 256;
constexpr int kTableColumns = 79;
constexpr int kMostRows = 1048576;  // 2 to the 20th
// 26 single letters plus 26 * 26 pairs make 702.
constexpr int kMostColumns = 702;   // A..ZZ

void SetColours(Colorable* c, COLORREF normal, COLORREF over, COLORREF select)
{
    c->SetDefCr(normal);
    c->SetOverCr(over);
    c->SetSelectCr(select);
}

// Reads the words as signed, since a captured pointer can be left of or above the bar: 0xFFFE
// becomes -2.
POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

bool LeftHeld() { return GetKeyState(VK_LBUTTON) < 0; }

// A position moved by any amount, kept within the range without overflowing.
int Within(long long value, int minimum, int maximum)
{
    if (value < minimum) return minimum;
    // The cast loses nothing, because the value now lies between two ints.
    return value > maximum ? maximum : static_cast<int>(value);
}
}  // namespace

// ---- pieces ----

ZScrollPiece::ZScrollPiece(int left, int top, int width, int height)
    : back(std::make_unique<Colorable>()), pen(std::make_unique<Colorable>()), left(left), top(top),
      width(width), height(height)
{
}

ZScrollPiece::~ZScrollPiece() = default;

// Records the new place without painting. The bar has to repaint afterwards.
void ZScrollPiece::Move(int x, int y, int w, int h)
{
    left = x;
    top = y;
    width = w;
    height = h;
}

// Opens no window. It stores the bar's window, to which Report sends, and the id that serves as
// command code. A host that is set also tells the bar's layout that creation has got this far.
void ZScrollPiece::Show(HWND hostWindow, int pieceId)
{
    host = hostWindow;
    id = pieceId;
}

// The piece's rectangle as it appears in the window, after the bar's drawing offset is taken off.
// A piece at top 30 with a draw top of 10 appears at y 20.
RECT ZScrollPiece::Shown() const
{
    int x = left - GetDrawLeft();
    int y = top - GetDrawTop();
    return RECT{x, y, x + width, y + height};
}

bool ZScrollPiece::Inside(LPARAM point) const
{
    POINT p = PointOf(point);
    RECT r = Shown();
    // Strict on all four sides: for a piece shown from 0 to 17, points 1 to 16 count and the edge
    // at 0 does not. A piece of no size contains no point.
    return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
}

// Sends the piece's command to the bar and returns false if the piece was destroyed meanwhile.
// After false the caller must not touch its members.
bool ZScrollPiece::Report(LPARAM lParam)
{
    std::weak_ptr<int> alive = life;
    SendMessageA(host, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), lParam);
    return !alive.expired();
}

LRESULT ZScrollPiece::OnLButtonDown(HWND, WPARAM, LPARAM) { return 0; }
LRESULT ZScrollPiece::OnLButtonUp(HWND, WPARAM, LPARAM) { return 0; }
LRESULT ZScrollPiece::OnTimer(HWND, WPARAM, LPARAM) { return 0; }

ZScrollArrowPiece::ZScrollArrowPiece(int point, int left, int top, int width, int height)
    : ZScrollPiece(left, top, width, height), point(point), period(scroll::kFirstRepeatDelay),
      polpenC(std::make_unique<Colorable>()), polbuckC(std::make_unique<Colorable>())
{
    COLORREF grey2 = GetGray2Cr();
    SetColours(GetBackGroundC(), grey2, 0xF4F4F4, 0xEEEEEE);
    // The frame keeps one grey in all three states, so hover and press show in the fill and the
    // arrow.
    SetColours(GetPenC(), grey2, grey2, grey2);
    SetColours(polpenC.get(), 0xB2B2B2, 0x8A8A8A, 0x6F6F6F);
    SetColours(polbuckC.get(), 0xB2B2B2, 0x8A8A8A, 0x6F6F6F);
}

ZScrollArrowPiece::~ZScrollArrowPiece() = default;

void ZScrollArrowPiece::Draw(HDC hdc)
{
    RECT r = Shown();
    DrawZScrollButton(hdc, &r, GetPenC(), GetBackGroundC(), polpenC.get(), polbuckC.get(), point,
                      isSelect(), isMouseOver());
}

LRESULT ZScrollArrowPiece::OnLButtonDown(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (!isEnable() || !Inside(lParam)) return 0;
    if (focusable) SetFocus(hwnd);
    isSelect(1);
    // The piece passes its own address, by which the bar tells its own arrows from a sender that
    // names an amount.
    if (!Report(reinterpret_cast<LPARAM>(this))) return 0;
    // The timer belongs to the bar's window. Its ticks arrive in the bar's OnTimer, which hands
    // them back to the arrow last pressed.
    SetTimer(hwnd, kRepeatTimer, period, nullptr);
    return 0;
}

LRESULT ZScrollArrowPiece::OnLButtonUp(HWND, WPARAM, LPARAM)
{
    // The repeat timer is left running. Its next tick finds the button up, stops it and restores
    // the first delay.
    if (isEnable()) isSelect(0);
    return 0;
}

LRESULT ZScrollArrowPiece::OnTimer(HWND hwnd, WPARAM, LPARAM)
{
    // Stopped and started again on each step, because the delay changes from one step to the next.
    KillTimer(hwnd, kRepeatTimer);
    if (!LeftHeld()) {
        period = scroll::kFirstRepeatDelay;
        return 0;
    }
    if (!Report(reinterpret_cast<LPARAM>(this))) return 0;
    period = scroll::NextRepeatDelay(period);
    SetTimer(hwnd, kRepeatTimer, period, nullptr);
    return 0;
}

ZScrollThumbPiece::ZScrollThumbPiece(int vertical, int left, int top, int width, int height)
    : ZScrollPiece(left, top, width, height), vertical(vertical)
{
    COLORREF grey2 = GetGray2Cr();
    SetColours(GetBackGroundC(), 0xFFFFFF, 0xD3D3D3, 0xB2B2B2);
    SetColours(GetPenC(), grey2, grey2, grey2);
}

void ZScrollThumbPiece::Draw(HDC hdc)
{
    RECT r = Shown();
    DrawZScrollSrider(hdc, &r, GetPenC(), GetBackGroundC(), cornerRadius, isSelect(),
                      isMouseOver());
}

LRESULT ZScrollThumbPiece::OnLButtonDown(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (!isEnable() || !Inside(lParam)) return 0;
    if (focusable) SetFocus(hwnd);
    isSelect(1);
    POINT p = PointOf(lParam);
    RECT r = Shown();
    // The grab point is kept relative to the thumb as shown. A press at (9, 60) on a thumb shown
    // at (1, 50) gives (8, 10).
    clickPoint = POINT{p.x - r.left, p.y - r.top};
    return 0;
}

LRESULT ZScrollThumbPiece::OnLButtonUp(HWND, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    isSelect(0);
    // Sends one more thumb command, so that the final position comes from the pointer stored by
    // the bar at the release. Nothing follows it, so the result needs no check.
    Report(0);
    return 0;
}

// ---- bar: position model ----

ZScrollControl2::ZScrollControl2(char* caption, int left, int top, int width, int height)
    : ZBitMapControl(caption, left, top, width, height)
{
    GetBackGroundC()->SetDefCr(GetGray2Cr());
    GetPenC()->SetDefCr(GetGray2Cr());
}

ZScrollControl2::~ZScrollControl2() = default;

void ZScrollControl2::MakePieces(int vertical_, int smallPoint, int largePoint)
{
    vertical = vertical_;
    auto small = std::make_unique<ZScrollArrowPiece>(smallPoint, 0, 0, kButtonSize, kButtonSize);
    auto large = std::make_unique<ZScrollArrowPiece>(largePoint, 0, 0, kButtonSize, kButtonSize);
    auto slider = vertical ? std::make_unique<ZScrollThumbPiece>(1, 1, 0, 1, 1)
                           : std::make_unique<ZScrollThumbPiece>(0, 0, 1, 1, 1);
    // The vector owns the pieces. These three raw pointers only borrow them, so the pieces have to
    // stay in the vector as long as the bar uses them.
    smallBt = small.get();
    largeBt = large.get();
    thumb = slider.get();
    pieces.push_back(std::move(small));
    pieces.push_back(std::move(large));
    pieces.push_back(std::move(slider));
    for (auto& p : pieces) {
        // The pieces get pointers to the bar's offsets, not copies, so a changed offset counts for
        // all of them at once.
        p->SetDrawLeft(&drawLeft);
        p->SetDrawTop(&drawTop);
    }
}

void ZScrollControl2::SetSriderPosition(int p) { position = scroll::Clamp(p, minimum, maximum); }

void ZScrollControl2::SetMaxRimit(int v)
{
    maximum = scroll::MaximumFor(v, hardMaximum);
    // Keeps the position inside a range that may have shrunk. The thumb stays where it is until
    // SriderPositionUpdate runs.
    position = scroll::Clamp(position, minimum, maximum);
}

void ZScrollControl2::AddSriderCount() { AddSriderCount(movePower); }
void ZScrollControl2::AddSriderCount(int n)
{
    // The sum is made in 64 bits, so a huge n cannot wrap round: position 10 plus 2147483647 ends
    // at the maximum. A negative n is stopped at the minimum.
    position = Within(static_cast<long long>(position) + n, minimum, maximum);
}
void ZScrollControl2::ReduceSriderCount() { ReduceSriderCount(movePower); }
void ZScrollControl2::ReduceSriderCount(int n)
{
    position = Within(static_cast<long long>(position) - n, minimum, maximum);
}

void ZScrollControl2::SetFocusable(int v)
{
    focusable = v;
    for (auto& p : pieces)
        p->SetFocusable(v);
}

void ZScrollControl2::SetViewBt(int v)
{
    viewBt = v;
    // Used by the next layout. At size 0 the arrows are not drawn and the track fills the bar.
    buttonSize = v ? kButtonSize : 0;
}

// Sets the numbers alone, so the table constructors can call it before there is a window. Once the
// bar is visible, SriderPositionUpdate has to follow.
void ZScrollControl2::ResetRange(int most)
{
    minimum = 1;
    maximum = most;
    position = 1;
    movePower = 1;
}

void ZScrollControl2::InitControl() {}

// ---- bar: geometry ----

int ZScrollControl2::Along(const ZScrollPiece* p) const
{
    return vertical ? p->GetHeight() : p->GetWidth();
}

int ZScrollControl2::StartOf(const ZScrollPiece* p) const
{
    return vertical ? p->GetTop() : p->GetLeft();
}

// Moves the thumb along the bar and keeps its size and its place across. Repainting is left to the
// caller.
void ZScrollControl2::MoveThumbTo(int start)
{
    if (vertical) thumb->Move(thumb->GetLeft(), start, thumb->GetWidth(), thumb->GetHeight());
    else thumb->Move(start, thumb->GetTop(), thumb->GetWidth(), thumb->GetHeight());
}

int ZScrollControl2::GetRange()
{
    RECT client{};
    GetClientRect(GetHWND(), &client);
    // The track between the arrows: a client length of 300 with two 17 pixel arrows leaves 266.
    return (vertical ? client.bottom : client.right) - Along(largeBt) - Along(smallBt);
}

int ZScrollControl2::GetSridMinRimit() { return StartOf(thumb) - Along(smallBt); }

int ZScrollControl2::GetSridMaxRimit() { return StartOf(largeBt) - StartOf(thumb) - Along(thumb); }

// The free track on both sides of the thumb, the same wherever it stands. With a 266 pixel track,
// a 60 pixel thumb at 100 has 83 before it and 123 after it, 206 together.
int ZScrollControl2::GetSriderMovableRange() { return GetSridMinRimit() + GetSridMaxRimit(); }

void ZScrollControl2::SriderPositionUpdate()
{
    // Without a window there is nothing to measure, so the call does nothing until the bar has
    // been created.
    if (!thumb || !thumb->GetHostHWND() || !GetHWND()) return;
    RECT client{};
    GetClientRect(GetHWND(), &client);
    int range = GetRange();
    int length = scroll::ThumbLength(range, minimum, maximum);
    int start = scroll::ThumbOffset(buttonSize, range, length, position, maximum, StartOf(largeBt));
    if (vertical) thumb->Move(thumb->GetLeft(), start, client.right - 2, length);
    else thumb->Move(start, thumb->GetTop(), length, client.bottom - 2);
    Repaint(GetHWND());
}

void ZScrollControl2::Layout(HWND hwnd)
{
    // The bitmap is fitted to the window before anything is drawn into it.
    ReSizeBitMap(hwnd);
    Draw();
    if (!smallBt->GetHostHWND()) return;
    RECT client{};
    GetClientRect(hwnd, &client);
    int s = buttonSize;
    smallBt->Move(0, 0, s, s);
    if (vertical) largeBt->Move(0, client.bottom - s, s, s);
    else largeBt->Move(client.right - s, 0, s, s);
    // Comes after the arrows are placed, because the thumb's length and start depend on their
    // sizes and on where the large one begins.
    SriderPositionUpdate();
    Repaint(hwnd);
}

// ---- bar: window ----

void ZScrollControl2::ShowBar(const char* className, HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, className, WS_CHILD | WS_VISIBLE, parent, id));
}

void ZScrollControl2::Show(HWND parent, int id) { ShowBar("ZScrollControl2", parent, id); }

LRESULT ZScrollControl2::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    SetHWND(hwnd);  // the first WM_SIZE comes before CreateWindow returns
    // An arrow's direction code doubles as its command id, which OnCommand switches on.
    smallBt->Show(hwnd, smallBt->GetPoint());
    largeBt->Show(hwnd, largeBt->GetPoint());
    thumb->Show(hwnd, ZSCROLL_THUMB);
    return ZBitMapControl::OnCreate(hwnd, wParam, lParam);
}

LRESULT ZScrollControl2::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    Layout(hwnd);
    return 0;
}

void ZScrollControl2::Draw()
{
    HDC dc = GetMemHDC();
    if (!dc || !GetHWND()) return;
    GetClientRect(GetHWND(), &rect);
    gdi::Box(dc, rect, GetPenC()->GetDefCr(), GetBackGroundC()->GetDefCr());
    for (auto& p : pieces) {
        int top = p->GetTop();
        // Skips pieces wholly above or below the visible part. With a draw top of 100, a piece at
        // top 20 and height 17 ends at 37 and is not drawn.
        if (top + p->GetHeight() >= drawTop && top <= drawTop + rect.bottom) p->Draw(dc);
    }
}

void ZScrollControl2::Repaint(HWND hwnd)
{
    Draw();
    // No erasing is asked for, since the picture just drawn already includes the background.
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Sends the bar's id and position to the parent and returns false if the parent's handler
// destroyed the bar. A caller with more to do has to test the result.
bool ZScrollControl2::Notify(HWND hwnd)
{
    std::weak_ptr<int> alive = life;
    SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetId()), 0), position);
    return !alive.expired();
}

// ---- bar: commands ----

bool ZScrollControl2::IsOwnArrow(LPARAM lParam) const
{
    // The value is compared as an address and not followed, because it may just as well be a plain
    // amount.
    return lParam && (lParam == reinterpret_cast<LPARAM>(smallBt) ||
                      lParam == reinterpret_cast<LPARAM>(largeBt));
}

LRESULT ZScrollControl2::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ZSCROLL_LEFT:
    case ZSCROLL_UP:
        if (position != minimum) return OnSridbtRedMsg(hwnd, wParam, lParam);
        // At the minimum there is no step to make. The timer checks after nextTime whether the
        // arrow is still held and then tells the parent.
        SetTimer(hwnd, kStartTimer, nextTime, nullptr);
        return 0;
    case ZSCROLL_RIGHT:
    case ZSCROLL_DOWN:
        if (position != maximum) return OnSridbtAddMsg(hwnd, wParam, lParam);
        // At the maximum the timer takes over, and if the button is still held when it fires, the
        // range grows.
        SetTimer(hwnd, kGrowTimer, nextTime, nullptr);
        return 0;
    case ZSCROLL_THUMB: return OnSriderMsg(hwnd, wParam, lParam);
    default: return 0;
    }
}

// Makes one step in either direction: numbers first, then the thumb, then the parent. Returns
// false when the parent destroyed the bar, in which case nothing more may be done with it.
bool ZScrollControl2::Step(HWND hwnd, bool add, int amount)
{
    if (focusable) SetFocus(hwnd);
    if (add) AddSriderCount(amount);
    else ReduceSriderCount(amount);
    SriderPositionUpdate();
    if (!Notify(hwnd)) return false;
    Repaint(hwnd);
    return true;
}

// The bar's own arrows step by the move power; anyone else may ask for an amount.
LRESULT ZScrollControl2::OnSridbtAddMsg(HWND hwnd, WPARAM, LPARAM lParam)
{
    // With lParam 0 or one of the bar's own arrows the step is movePower; with lParam 3 it is 3.
    int amount = IsOwnArrow(lParam) || !lParam ? movePower : static_cast<int>(lParam);
    Step(hwnd, true, amount);
    return 0;
}

LRESULT ZScrollControl2::OnSridbtRedMsg(HWND hwnd, WPARAM, LPARAM lParam)
{
    int amount = IsOwnArrow(lParam) || !lParam ? movePower : static_cast<int>(lParam);
    Step(hwnd, false, amount);
    return 0;
}

LRESULT ZScrollControl2::TableStep(HWND hwnd, bool add)
{
    if (!Step(hwnd, add, movePower)) return 0;
    // The end timer starts as soon as the step arrives at the end. OnTimer drops the held arrow's
    // further ticks there, so no later command would start it.
    if (add && position == maximum) SetTimer(hwnd, kGrowTimer, nextTime, nullptr);
    if (!add && position == minimum) SetTimer(hwnd, kStartTimer, nextTime, nullptr);
    return 0;
}

// The thumb follows the pointer less the point where it was grabbed; the position follows
// the thumb, and the layout snaps the thumb to the position's pixel.
LRESULT ZScrollControl2::OnSriderMsg(HWND hwnd, WPARAM, LPARAM)
{
    if (!thumb->GetHostHWND()) return 0;
    int movable = GetSriderMovableRange();
    POINT click = thumb->GetClickPoint();
    // The pointer was stored by the mouse handler before the command was sent. It is already in
    // the bar's coordinates, so no conversion is needed.
    int offset = scroll::DragOffset(vertical ? pointer.y : pointer.x, Along(smallBt),
                                    vertical ? click.y : click.x, movable);
    MoveThumbTo(offset + Along(smallBt));
    position = scroll::PositionAt(offset, movable, minimum, maximum);
    Layout(hwnd);
    Notify(hwnd);
    return 0;
}

// ---- bar: mouse ----

ZScrollPiece* ZScrollControl2::PieceAt(POINT at) const
{
    // The rectangles are in the same order as the pieces, so the index found can be used on the
    // vector. A negative index means the track or a point outside.
    std::vector<RECT> shown;
    for (const auto& p : pieces) {
        int x = p->GetLeft() - p->GetDrawLeft();
        int y = p->GetTop() - p->GetDrawTop();
        shown.push_back(RECT{x, y, x + p->GetWidth(), y + p->GetHeight()});
    }
    int hit = scroll::PieceAt(shown.data(), static_cast<int>(shown.size()), at);
    return hit < 0 ? nullptr : pieces[hit].get();
}

void ZScrollControl2::Unhover()
{
    if (hovered) hovered->isMouseOver(0);
    hovered = nullptr;
}

// The bar holds the capture while the pointer is over it, so that it hears the pointer
// leave and unmarks the piece it was over.
void ZScrollControl2::Hover(HWND hwnd, POINT at)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    bool inside = at.x >= 0 && at.x <= client.right && at.y >= 0 && at.y <= client.bottom;
    ZScrollPiece* piece = inside ? PieceAt(at) : nullptr;
    // Repaints only when the pointer has changed pieces, not on each move.
    if (piece != hovered) {
        Unhover();
        if (piece) piece->isMouseOver(1);
        hovered = piece;
        Repaint(hwnd);
    }
    if (inside) {
        if (GetCapture() != hwnd) SetCapture(hwnd);
    } else if (GetCapture() == hwnd && !pressed) {
        // During a press the capture is kept, so that a drag can leave the bar and the release
        // still arrives.
        ReleaseCapture();
    }
}

LRESULT ZScrollControl2::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Stored before anything is sent, because the thumb command reads the pointer from here.
    pointer = PointOf(lParam);
    if (wParam & MK_LBUTTON) {
        if (pressed == thumb && thumb->isSelect())
            SendMessageA(hwnd, WM_COMMAND, ZSCROLL_THUMB, reinterpret_cast<LPARAM>(hwnd));
        // While the button is down the hover mark stays as it was, and a press that began on the
        // track drags nothing.
        return 0;
    }
    Hover(hwnd, pointer);
    return 0;
}

// A press on a piece goes to the piece; a press on the track moves the thumb there.
LRESULT ZScrollControl2::OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    pointer = PointOf(lParam);
    SetCapture(hwnd);
    if (focusable) SetFocus(hwnd);
    ZScrollPiece* piece = PieceAt(pointer);
    if (!piece) {
        TrackClick(hwnd, pointer);
        return 0;
    }
    if (piece != hovered) {
        Unhover();
        piece->isMouseOver(1);
        hovered = piece;
    }
    pressed = piece;
    // Kept after the release, so that the arrow still gets the tick that stops its timer and
    // resets its delay. The cast holds because the pieces are two arrows and the thumb.
    if (piece != thumb) repeating = static_cast<ZScrollArrowPiece*>(piece);
    // The arrow's step goes as far as the parent, which may destroy the bar. In that case the
    // handler leaves without repainting.
    std::weak_ptr<int> alive = life;
    piece->OnLButtonDown(hwnd, wParam, lParam);
    if (alive.expired()) return 0;
    Repaint(hwnd);
    return 0;
}

void ZScrollControl2::TrackClick(HWND hwnd, POINT at)
{
    MoveThumbTo(scroll::JumpStart(vertical ? at.y : at.x, StartOf(thumb), Along(thumb)));
    // Worked out after the thumb has jumped, from its new distance into the track. The layout then
    // moves the thumb to the place that belongs to this position.
    position = scroll::PositionAt(StartOf(thumb) - Along(smallBt), GetSriderMovableRange(), minimum,
                                  maximum);
    Layout(hwnd);
    Notify(hwnd);
}

LRESULT ZScrollControl2::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    pointer = PointOf(lParam);
    ZScrollPiece* piece = pressed;
    // Cleared before the capture is released. ReleaseCapture sends WM_CAPTURECHANGED at once, and
    // OnCaptureLost would otherwise take this for a broken press.
    pressed = nullptr;
    if (GetCapture() == hwnd) ReleaseCapture();
    // Ends the two timers for holding at an end. The arrow's repeat timer stops itself on its next
    // tick.
    KillTimer(hwnd, kGrowTimer);
    KillTimer(hwnd, kStartTimer);
    if (!piece) return 0;
    std::weak_ptr<int> alive = life;
    piece->OnLButtonUp(hwnd, 0, 0);
    if (alive.expired()) return 0;
    Repaint(hwnd);
    return 0;
}

// Another window took the capture (or the release gave it back): the pointer may be
// anywhere, and a press in progress ends without its release.
void ZScrollControl2::OnCaptureLost(HWND hwnd)
{
    Unhover();
    if (pressed) {
        // Unmarks the piece directly instead of calling its OnLButtonUp, so a broken thumb drag
        // reports no further position.
        pressed->isSelect(0);
        pressed = nullptr;
        KillTimer(hwnd, kGrowTimer);
        KillTimer(hwnd, kStartTimer);
    }
    Repaint(hwnd);
}

LRESULT ZScrollControl2::ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // lParam names the window that gains the capture, or is null on a plain release. If it is the
    // bar itself, nothing was lost.
    if (msg == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lParam) != hwnd) OnCaptureLost(hwnd);
    return ZBitMapControl::ZControlWndProc(hwnd, msg, wParam, lParam);
}

// Timers 2 and 3 act while the left button is held at an end and stop once it is up;
// timer 1 belongs to the arrow last pressed, whose ticks are dropped at its end.
LRESULT ZScrollControl2::OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (wParam == kGrowTimer || wParam == kStartTimer) {
        if (!LeftHeld()) {
            KillTimer(hwnd, wParam);
            return 0;
        }
        if (wParam == kStartTimer) {
            // The position may have left the minimum since the timer started. The timer keeps
            // running, so the parent hears again after each nextTime while the button is held.
            // Here lParam is the bar's address, not its position.
            if (position == minimum)
                SendMessageA(GetParent(hwnd), WM_COMMAND, ZSCROLL_HELD_AT_START,
                             reinterpret_cast<LPARAM>(this));
            return 0;
        }
        if (position != maximum) return 0;
        // The helper returns the new maximum and position together, given the step and the hard
        // limit. Both are stored before the thumb is placed, as its length depends on the range.
        scroll::Grown grown = scroll::GrowAtEnd(position, maximum, movePower, hardMaximum);
        maximum = grown.maximum;
        position = grown.position;
        SriderPositionUpdate();
        if (Notify(hwnd)) Repaint(hwnd);
        return 0;
    }
    // No arrow has been pressed yet, so the tick belongs to nobody and its timer is stopped.
    if (!repeating) {
        KillTimer(hwnd, wParam);
        return 0;
    }
    // Once the button is up the tick is passed on even at an end, since the arrow has to stop the
    // timer and reset its delay. A dropped tick leaves the timer running, so stepping goes on if
    // the position can move again.
    if (!LeftHeld() || scroll::ArrowCanMove(repeating->GetPoint(), position, minimum, maximum))
        return repeating->OnTimer(hwnd, wParam, lParam);
    return 0;
}

// ---- orientations and table variants ----

ZVerticalScroll2::ZVerticalScroll2(char* caption, int left, int top, int width, int height)
    : ZScrollControl2(caption, left, top, width, height)
{
    // The codes set both the arrow shapes and the command ids, and they have to fit the axis given
    // first.
    MakePieces(1, ZSCROLL_UP, ZSCROLL_DOWN);
}

void ZVerticalScroll2::Show(HWND parent, int id) { ShowBar("ZVerticalScroll2", parent, id); }

ZHorizonScroll2::ZHorizonScroll2(char* caption, int left, int top, int width, int height)
    : ZScrollControl2(caption, left, top, width, height)
{
    MakePieces(0, ZSCROLL_LEFT, ZSCROLL_RIGHT);
}

void ZHorizonScroll2::Show(HWND parent, int id) { ShowBar("ZHorizonScroll2", parent, id); }

ZTableVerticalScroll::ZTableVerticalScroll(char* caption, int left, int top, int width, int height)
    : ZVerticalScroll2(caption, left, top, width, height)
{
    SetGenkaiMaxRimit(kMostRows);
    // The rows start as 1 to 256, with position 1 and a step of 1.
    ResetRange(kTableRows);
}

void ZTableVerticalScroll::Show(HWND parent, int id)
{
    ShowBar("ZTableVerticalScroll", parent, id);
}

LRESULT ZTableVerticalScroll::OnSridbtAddMsg(HWND hwnd, WPARAM, LPARAM)
{
    // An amount in lParam is ignored: the table bar steps by its move power and starts the timer
    // for holding at the end.
    return TableStep(hwnd, true);
}

LRESULT ZTableVerticalScroll::OnSridbtRedMsg(HWND hwnd, WPARAM, LPARAM)
{
    return TableStep(hwnd, false);
}

void ZTableVerticalScroll::InitControl()
{
    // Puts a range that has grown back to its starting size and the position to 1. The thumb is
    // then placed anew, but the parent is not told.
    ResetRange(kTableRows);
    SriderPositionUpdate();
}

ZTableHorizonScroll::ZTableHorizonScroll(char* caption, int left, int top, int width, int height)
    : ZHorizonScroll2(caption, left, top, width, height)
{
    SetGenkaiMaxRimit(kMostColumns);
    // The columns start as 1 to 79, with position 1 and a step of 1.
    ResetRange(kTableColumns);
}

void ZTableHorizonScroll::Show(HWND parent, int id) { ShowBar("ZTableHorizonScroll", parent, id); }

LRESULT ZTableHorizonScroll::OnSridbtAddMsg(HWND hwnd, WPARAM, LPARAM)
{
    return TableStep(hwnd, true);
}

LRESULT ZTableHorizonScroll::OnSridbtRedMsg(HWND hwnd, WPARAM, LPARAM)
{
    // Steps towards the first column by the move power and, on reaching it, starts the timer that
    // tells the parent the arrow is still held.
    return TableStep(hwnd, false);
}

void ZTableHorizonScroll::InitControl()
{
    // Also drops columns gained by holding the arrow at the end. The thumb follows in the next
    // call, because this one changes numbers alone.
    ResetRange(kTableColumns);
    SriderPositionUpdate();
}
