/*
 * Two stacked arrow buttons that repeat while held down. Pressing an arrow takes the mouse
 * capture, reports once to the parent as WM_COMMAND and starts a timer; each tick reports again
 * and sets the next delay. Releasing the button or losing the capture stops the timer. ZUpDownBt
 * owns both arrows and hands their reports on to its own parent.
 */
#include "ZUpDownBt.h"

#include "ZSharedObjects.h"
#include "controls/ScrollGeometry.h"
#include "core/ControlWindow.h"

namespace {
constexpr int kArrowHeight = 13;

std::unique_ptr<Colorable> ArrowColours()
{
    auto c = std::make_unique<Colorable>();
    // Three greys that darken from rest to pointer over to pressed.
    c->SetDefCr(0xB2B2B2);
    c->SetOverCr(0x8A8A8A);
    c->SetSelectCr(0x6F6F6F);
    return c;
}
}  // namespace

ZUpDownBtElement::ZUpDownBtElement(char* caption, int left, int top, int width, int height)
    : ZStateControl(caption, left, top, width, height), repeatInterval(scroll::kFirstRepeatDelay),
      polpenC(ArrowColours()), polbuckC(ArrowColours())
{
    GetBackGroundC()->SetDefCr(0xFFFFFF);
}

ZUpDownBtElement::~ZUpDownBtElement() = default;

void ZUpDownBtElement::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zupdownbtelement", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZUpDownBtElement::Draw(HDC hdc, RECT* rect)
{
    RECT face{0, 0, rect->right, rect->bottom};
    DrawZUpDownArrow(hdc, &face, GetPenC(), GetBackGroundC(), polpenC.get(), polbuckC.get(),
                     direction, isSelect(), isMouseOver());
}

bool ZUpDownBtElement::Report(HWND hwnd)
{
    // The parent's handler may destroy this arrow during the send. The weak pointer lies on the
    // stack, so it can be asked afterwards without touching the object; IsWindow covers a window
    // that went while the object stayed. On false the caller must return at once and use no
    // member.
    std::weak_ptr<int> alive = life;
    SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetId()), 0),
                 reinterpret_cast<LPARAM>(hwnd));
    return !alive.expired() && IsWindow(hwnd);
}

void ZUpDownBtElement::StopRepeat(HWND hwnd)
{
    KillTimer(hwnd, ZUPDOWN_REPEAT_TIMER);
    // Back to the first delay, so the next press starts slowly again.
    repeatInterval = scroll::kFirstRepeatDelay;
}

LRESULT ZUpDownBtElement::OnLButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    SetCapture(hwnd);
    // The pressed state is set and its repaint requested before Report, because afterwards the
    // arrow may no longer exist.
    isSelect(1);
    InvalidateRect(hwnd, nullptr, FALSE);
    if (!Report(hwnd)) return 0;
    SetTimer(hwnd, ZUPDOWN_REPEAT_TIMER, repeatInterval, nullptr);
    return 0;
}

LRESULT ZUpDownBtElement::OnLButtonUp(HWND hwnd, WPARAM, LPARAM)
{
    // Released only when held here, so another window's capture is left alone.
    if (GetCapture() == hwnd) ReleaseCapture();
    isSelect(0);
    StopRepeat(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

// The arrow is held while it is selected and keeps the capture: the release, wherever it
// happens, comes to it, and losing the capture to another window ends the hold too.
LRESULT ZUpDownBtElement::OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (wParam != ZUPDOWN_REPEAT_TIMER) return ZStateControl::OnTimer(hwnd, wParam, lParam);
    if (!isSelect() || GetCapture() != hwnd) {
        StopRepeat(hwnd);
        return 0;
    }
    if (!Report(hwnd)) return 0;
    repeatInterval = scroll::NextRepeatDelay(repeatInterval);
    // Setting a timer under the same id replaces the running one, so this changes the period and
    // adds no second timer.
    SetTimer(hwnd, ZUPDOWN_REPEAT_TIMER, repeatInterval, nullptr);
    return 0;
}

ZUpDownBt::ZUpDownBt(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height),
      upper(std::make_unique<ZUpDownBtElement>(const_cast<char*>(""), 0, 0, width, kArrowHeight)),
      lower(std::make_unique<ZUpDownBtElement>(const_cast<char*>(""), 0, kArrowHeight - 1, width,
                                               kArrowHeight))
{
    upper->SetPoint(ZUPDOWN_UP);
    lower->SetPoint(ZUPDOWN_DOWN);
    for (ZUpDownBtElement* arrow : {upper.get(), lower.get()}) arrow->GetPenC()->SetDefCr(GetGray2Cr());
}

ZUpDownBt::~ZUpDownBt()
{
    DestroyOwnedWindow(upper.get());
    DestroyOwnedWindow(lower.get());
}

void ZUpDownBt::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zupdownbt", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZUpDownBt::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZControl::OnCreate(hwnd, wParam, lParam);
    upper->Show(hwnd, ZUPDOWN_UP);
    lower->Show(hwnd, ZUPDOWN_DOWN);
    return 0;
}

LRESULT ZUpDownBt::OnSize(HWND hwnd, WPARAM, LPARAM)
{
    RECT client;
    GetClientRect(hwnd, &client);
    // The upper arrow moves first because the lower one is placed from it: 0 + 13 - 1 = 12. The
    // two share one pixel row and end at 25.
    if (upper->GetHWND()) upper->Move(0, 0, client.right, kArrowHeight, TRUE);
    if (lower->GetHWND())
        lower->Move(0, upper->GetTop() + upper->GetHeight() - 1, client.right, kArrowHeight, TRUE);
    return 0;
}

LRESULT ZUpDownBt::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The values go on as they came, so the parent can tell the arrows apart by ZUPDOWN_UP and
    // ZUPDOWN_DOWN.
    return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
}
