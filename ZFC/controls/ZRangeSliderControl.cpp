/*
 * Implements a slider made of a track window and a knob window inside it, together with a
 * repeating plus or minus button, a plain bar and two lists searched by row and column. The knob
 * records the pointer and sends its parent a command; the track reads the pointer back, works out
 * the new offset, lays the knob out through WM_SIZE and then informs its own parent. Horizontal
 * and vertical tracks differ only in the axis they use. The offset runs along `range`, which each
 * WM_SIZE works out again.
 */
#include "ZRangeSliderControl.h"

#include "controls/SliderSteps.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"

namespace {
constexpr UINT_PTR kRepeatTimer = 1;
constexpr int kFirstDelay = 150;
constexpr int kDelayStep = 10;
constexpr int kShortestDelay = 10;
constexpr COLORREF kSignLine = 0xB1B1B1;

POINT PointOf(LPARAM lParam)
{
    // The casts to short keep the sign: with the capture set, the pointer can be left of or above
    // the window, and 0xFFFB must become -5, not 65531.
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// Sends the control's id in the low word, by which the parent picks its handler. SendMessage
// returns only after the parent has handled it, so the sender's fields must be up to date before
// the call.
void Tell(HWND to, ZControl* from, HWND hwnd)
{
    SendMessageA(to, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(from->GetId()), 0),
                 reinterpret_cast<LPARAM>(hwnd));
}
}  // namespace

// ---- the knob ----

ZRangeSlider::ZRangeSlider(char* caption, int left, int top, int width, int height)
    : ZStateControl(caption, left, top, width, height)
{
}

void ZRangeSlider::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zrangesrider", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZRangeSlider::Draw(HDC hdc, RECT* rect)
{
    gdi::RoundBox(hdc, *rect, 2 * cornerRadius, 2 * cornerRadius, penCr, fillCr);
}

LRESULT ZRangeSlider::OnLButtonDown(HWND hwnd, WPARAM, LPARAM lParam)
{
    SetCapture(hwnd);
    SetFocus(hwnd);
    Statable::isSelect(1);
    // `clickPoint` keeps the grip inside the knob for the whole drag, while `pointer` follows each
    // move. Both are in the knob's own client area.
    clickPoint = pointer = PointOf(lParam);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT ZRangeSlider::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Without the left button held this is no drag, and the base class handles the move.
    if (!(wParam & MK_LBUTTON)) return ZStateControl::OnMouseMove(hwnd, wParam, lParam);
    pointer = PointOf(lParam);
    Tell(GetParent(hwnd), this, hwnd);
    return 0;
}

LRESULT ZRangeSlider::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (GetCapture() == hwnd) ReleaseCapture();
    Statable::isSelect(0);
    InvalidateRect(hwnd, nullptr, TRUE);
    // The release point is stored before the parent is told, so the last step ends where the
    // button was let go.
    pointer = PointOf(lParam);
    Tell(GetParent(hwnd), this, hwnd);  // one last drag step
    return 0;
}

// ---- the track ----

ZRangeSliderControl::ZRangeSliderControl(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height),
      knob(std::make_unique<ZRangeSlider>(const_cast<char*>(""), 0, 0, 0, 0))
{
}

ZRangeSliderControl::~ZRangeSliderControl() { DestroyOwnedWindow(knob.get()); }

void ZRangeSliderControl::Draw(HDC hdc, RECT* rect)
{
    gdi::Fill(hdc, *rect, GetBackGroundC()->GetDefCr());
    RECT track{rect->left + 5, rect->top + 5, rect->right - 5, rect->bottom - 5};
    gdi::RoundBox(hdc, track, 3, 3, lineCr, fillCr);
}

// Sorts commands by the id of the child that sent them. The handlers of this class do nothing; the
// horizontal and vertical tracks supply the real knob handling.
LRESULT ZRangeSliderControl::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ZRS_ADD: return OnSridbtAddMsg(hwnd, wParam, lParam);
    case ZRS_REDUCE: return OnSridbtRedMsg(hwnd, wParam, lParam);
    case ZRS_KNOB_HORIZON:
    case ZRS_KNOB_VERTICAL: return OnSriderMsg(hwnd, wParam, lParam);
    default: return 0;
    }
}

LRESULT ZRangeSliderControl::OnSridbtAddMsg(HWND, WPARAM, LPARAM) { return 0; }
LRESULT ZRangeSliderControl::OnSridbtRedMsg(HWND, WPARAM, LPARAM) { return 0; }
void ZRangeSliderControl::SetSridPosision(float) {}
LRESULT ZRangeSliderControl::OnSriderMsg(HWND, WPARAM, LPARAM) { return 0; }

// `pointer` is a position in the track and `click` one in the knob, both along the same axis.
// Their offset is computed against `range`, which must already match the present size.
void ZRangeSliderControl::Drag(HWND hwnd, int pointer, int click, bool horizontal)
{
    const int offset = slider::KnobOffset(pointer, click, range);
    if (horizontal)
        knob->SetLeft(offset);
    else
        knob->SetTop(offset);
    // SetLeft and SetTop come first because OnSize moves the knob window to the place they stored.
    // The zero parameters do no harm, as OnSize ignores them and asks for the client area itself.
    SendMessageA(hwnd, WM_SIZE, 0, 0);
    // Stored before the parent is told, since its handler runs within the next call.
    ratio = slider::Ratio(offset, range);
    SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetId()), 0), 0);
}

// The pointer of the knob's last move, in the track's client area: where the cursor
// was when the knob saw it.
static POINT PointerInTrack(ZRangeSlider* knob, HWND track)
{
    POINT p = knob->GetPointer();
    // Uses the knob's present place, so it must run before the knob is moved: 7 inside a knob
    // whose left is 40 becomes 47 in the track.
    MapWindowPoints(knob->GetHWND(), track, &p, 1);
    return p;
}

void ZHorizonRSControl::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zhorizonrscontrol", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZHorizonRSControl::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The id given here comes back in the knob's commands and leads OnCommand to OnSriderMsg.
    knob->Show(hwnd, ZRS_KNOB_HORIZON);
    return DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
}

// Serves both as the reaction to a new size and as the layout step after a new offset. Along the
// track the knob keeps its stored left; across it, it fills the height but for one pixel.
LRESULT ZHorizonRSControl::OnSize(HWND hwnd, WPARAM, LPARAM)
{
    RECT client;
    GetClientRect(hwnd, &client);
    if (knob->GetHWND())
        knob->Move(knob->GetLeft(), 0, ZRS_KNOB_SIZE, client.bottom - 1, TRUE);
    // The travel of the knob is the track's length less the knob's own, so at the full range the
    // knob ends at the far edge.
    range = GetWidth() - ZRS_KNOB_SIZE;
    return 0;
}

// Places the knob from a ratio given by the program. Unlike Drag it sends the parent no command,
// so a parent may call it while handling one.
void ZHorizonRSControl::SetSridPosision(float r)
{
    const int offset = slider::OffsetOf(r, range);
    // The knob is laid out at its place after each move and size: one already there
    // stays (a window moved onto its own place still costs a repaint).
    if (offset == knob->GetLeft() && knob->GetHWND()) return;
    knob->SetLeft(offset);
    // Without a window only the offset is stored, and a later OnSize uses it.
    if (GetHWND()) SendMessageA(GetHWND(), WM_SIZE, 0, 0);
}

LRESULT ZHorizonRSControl::OnSriderMsg(HWND hwnd, WPARAM, LPARAM)
{
    Drag(hwnd, PointerInTrack(knob.get(), hwnd).x, knob->GetClickPoint().x, true);
    return 0;
}

void ZVerticalRSControl::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zverticalrscontrol", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZVerticalRSControl::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    knob->Show(hwnd, ZRS_KNOB_VERTICAL);
    return DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
}

LRESULT ZVerticalRSControl::OnSize(HWND hwnd, WPARAM, LPARAM)
{
    RECT client;
    GetClientRect(hwnd, &client);
    if (knob->GetHWND())
        knob->Move(0, knob->GetTop(), client.right - 1, ZRS_KNOB_SIZE, TRUE);
    // The same sum as for the horizontal track, taken along the height.
    range = GetHeight() - ZRS_KNOB_SIZE;
    return 0;
}

void ZVerticalRSControl::SetSridPosision(float r)
{
    const int offset = slider::OffsetOf(r, range);
    // As for the horizontal slider: a knob already in place stays.
    if (offset == knob->GetTop() && knob->GetHWND()) return;
    knob->SetTop(offset);
    if (GetHWND()) SendMessageA(GetHWND(), WM_SIZE, 0, 0);
}

LRESULT ZVerticalRSControl::OnSriderMsg(HWND hwnd, WPARAM, LPARAM)
{
    Drag(hwnd, PointerInTrack(knob.get(), hwnd).y, knob->GetClickPoint().y, false);
    return 0;
}

// ---- the repeat button and the bar ----

ZRangeSliderButton::ZRangeSliderButton(char* caption, int left, int top, int width, int height)
    : ZStateControl(caption, left, top, width, height)
{
}

void ZRangeSliderButton::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zrangesliderbuttoncontrol", WS_CHILD | WS_VISIBLE, parent,
                              id));
}

void ZRangeSliderButton::Draw(HDC hdc, RECT* rect)
{
    const RECT& r = *rect;
    // The sign depends on the id: ZRS_REDUCE gets the horizontal line, ZRS_ADD a vertical one as
    // well, and any other id stays blank.
    if (GetId() != static_cast<UINT_PTR>(ZRS_ADD) && GetId() != static_cast<UINT_PTR>(ZRS_REDUCE))
        return;
    gdi::Line(hdc, {r.left + 6, r.bottom / 2}, {r.right - 6, r.bottom / 2}, kSignLine);
    if (GetId() == static_cast<UINT_PTR>(ZRS_ADD))
        gdi::Line(hdc, {r.right / 2, r.top + 6}, {r.right / 2, r.bottom - 6}, kSignLine);
}

LRESULT ZRangeSliderButton::OnLButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    SetCapture(hwnd);
    // The first step happens at once on the press; the timer adds the repeats.
    Tell(GetParent(hwnd), this, hwnd);
    SetTimer(hwnd, kRepeatTimer, static_cast<UINT>(repeatDelay), nullptr);
    return 0;
}

LRESULT ZRangeSliderButton::OnTimer(HWND hwnd, WPARAM, LPARAM)
{
    // GetKeyState is negative while the key is down, so this is the case of a released button. The
    // repeat ends here, not in OnLButtonUp, and the delay goes back to its first value for the
    // next press.
    if (GetKeyState(VK_LBUTTON) >= 0) {
        KillTimer(hwnd, kRepeatTimer);
        repeatDelay = kFirstDelay;
        return 0;
    }
    Tell(GetParent(hwnd), this, hwnd);
    // Each repeat comes 10 ms sooner until the floor is reached: 30, 20, 10, 10. Setting the timer
    // again with the same id replaces the running one.
    repeatDelay = repeatDelay - kDelayStep < kShortestDelay ? kShortestDelay : repeatDelay - kDelayStep;
    SetTimer(hwnd, kRepeatTimer, static_cast<UINT>(repeatDelay), nullptr);
    return 0;
}

LRESULT ZRangeSliderButton::OnLButtonUp(HWND hwnd, WPARAM, LPARAM)
{
    if (GetCapture() == hwnd) ReleaseCapture();
    return 0;
}

ZRange::ZRange(char* caption, int left, int top, int width, int height)
    : ZStateControl(caption, left, top, width, height)
{
    GetPenC()->SetDefCr(0xD3D3D3);
    GetBackGroundC()->SetDefCr(0xF4F4F4);
}

void ZRange::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zrange", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZRange::Draw(HDC hdc, RECT* rect)
{
    RECT r = *rect;
    // The bar is thinned by 6 pixels on each long side, so a horizontal bar 20 high is drawn 8
    // high. Any id other than ZRS_BAR_HORIZON is treated as vertical.
    if (GetId() == static_cast<UINT_PTR>(ZRS_BAR_HORIZON)) {
        r.top += 6;
        r.bottom -= 6;
    } else {
        r.left += 6;
        r.right -= 6;
    }
    gdi::RoundBox(hdc, r, 5, 5, GetPenC()->GetDefCr(), GetBackGroundC()->GetDefCr());
}

// ---- row and column number lists ----

void ZRowColNum::initialize()
{
    ZListXElement::initialize();
    rowNum = colNum = 0;
}

void ZPageRowColNum::initialize()
{
    ZRowColNum::initialize();
    pageNum = 0;
}

ZRowColNum* ZRowColNumList::CreateZRowColNum()
{
    auto* e = new ZRowColNum;
    // The element is in the list before it is returned, so the caller must not append it again.
    Append(e);
    return e;
}

// Walks the list from the front and returns the first match, so among duplicates the earlier one
// wins; null means there is none.
ZRowColNum* ZRowColNumList::GetIndexRowColNum(int row, int col)
{
    for (ZListXElement* e = GetFirstElement(); e; e = e->GetNextElement()) {
        // The cast is unchecked: the list must hold nothing but ZRowColNum elements or types
        // derived from it.
        auto* n = static_cast<ZRowColNum*>(e);
        if (n->GetRowNum() == row && n->GetColNum() == col) return n;
    }
    return nullptr;
}

ZPageRowColNum* ZPageRowColNumList::CreateZPageRowColNum()
{
    auto* e = new ZPageRowColNum;
    Append(e);
    return e;
}

// Searches like GetIndexRowColNum, but the page has to match too, and the elements must be
// ZPageRowColNum.
ZPageRowColNum* ZPageRowColNumList::GetIndexPageRowColNum(int page, int row, int col)
{
    for (ZListXElement* e = GetFirstElement(); e; e = e->GetNextElement()) {
        auto* n = static_cast<ZPageRowColNum*>(e);
        if (n->GetPageNum() == page && n->GetRowNum() == row && n->GetColNum() == col) return n;
    }
    return nullptr;
}
