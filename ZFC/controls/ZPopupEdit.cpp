// The edits that carry a pop-up: the list pop-up below ZPopupEdit and the explanation
// pop-up of ZPopupEditX.
#include "ZEdit.h"

#include "ZPopupControl.h"
#include "core/ControlWindow.h"
#include "core/MouseLoop.h"

namespace {
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

bool InsideClient(HWND hwnd, POINT at)
{
    RECT rc{};
    GetClientRect(hwnd, &rc);
    // All four edges count as inside: a client area 100 wide accepts x from 0 to 100.
    return at.x >= rc.left && at.x <= rc.right && at.y >= rc.top && at.y <= rc.bottom;
}
}  // namespace

// --- list pop-up ---

ZPopupEdit::ZPopupEdit(char* caption, int left, int top, int width, int height)
    : ZEdit(caption, left, top, width, height),
      popUp(std::make_unique<ZPopupControl>(const_cast<char*>(""), 0, 0, 0, 0))
{
}

ZPopupEdit::~ZPopupEdit() { DestroyOwnedWindow(popUp.get()); }

void ZPopupEdit::Show(HWND parent, int id)
{
    CreateNative(WS_EX_LEFT, "EDIT", GetCaption(), kChild | WS_CLIPSIBLINGS | WS_BORDER, parent,
                 id);
}

// The pop-up window is made on the first focus, not in Show, and later focus changes find it in
// place.
LRESULT ZPopupEdit::OnSetFocus(HWND hwnd, WPARAM, LPARAM)
{
    DetachForNumberOnly(hwnd);
    if (!popUp->GetHWND()) {
        popUp->Show(GetParent(hwnd), static_cast<int>(GetId()) + 1);
        RECT rc{};
        GetWindowRect(hwnd, &rc);
        // The pop-up is a top-level window, so it is placed in screen coordinates: directly below
        // the edit, with the same left edge and width.
        popUp->Move(rc.left, rc.bottom, rc.right - rc.left, 50, TRUE);
        // The new pop-up window took the activation: the edit being focused keeps it.
        if (GetFocus() != hwnd) {
            SetActiveWindow(GetAncestor(hwnd, GA_ROOT));
            SetFocus(hwnd);
        }
    }
    return 1;
}

LRESULT ZPopupEdit::OnKillFocus(HWND hwnd, WPARAM, LPARAM)
{
    FocusLostCleanUps(hwnd);
    return 1;
}

// --- explanation pop-up ---

void ZPopupEditX::ShowPopupEdit(HWND parent, int id, DWORD style)
{
    CreateNative(WS_EX_LEFT, "EDIT", GetCaption(), style, parent, id);
    // The explanation pop-up is attached only if the edit's window was really created.
    if (GetHWND()) popOnCreate(GetHWND(), 0, 0);
}

void ZPopupEditX::Show(HWND parent, int id)
{
    ShowPopupEdit(parent, id, kChild | WS_CLIPSIBLINGS | WS_BORDER);
}

void ZNoBorderPopupEditX::Show(HWND parent, int id)
{
    ShowPopupEdit(parent, id, kChild | WS_CLIPSIBLINGS);
}

// Holds the mouse in a loop of its own for as long as the pointer stays over the edit. Moves
// inside start the pop-up if it is not visible; the first move outside stops the loop, and the
// pop-up is hidden.
LRESULT ZPopupEditX::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    auto judge = [&](POINT at) {
        if (!InsideClient(hwnd, at)) return loop::Step::Stop;
        if (!IsVisiblePopup()) StartPopup(hwnd);
        return loop::Step::Consumed;
    };
    // The move that led here is packed as a message, so that it passes the same test as the moves
    // the loop fetches later.
    MSG first{hwnd, WM_MOUSEMOVE, wParam, lParam, 0, {}};
    loop::End end = loop::End::Stopped;
    if (judge(loop::PointIn(hwnd, first)) == loop::Step::Consumed) {
        // With the capture set, moves beyond the edit arrive here too; without them the loop would
        // not notice that the pointer has left.
        SetCapture(hwnd);
        end = loop::Run(hwnd, this, life, [&](const MSG& m) {
            if (m.message != WM_MOUSEMOVE) return loop::Step::Dispatch;
            loop::Step step = judge(loop::PointIn(hwnd, m));
            // The edit still sees its moves (a drag selects text), past this handler.
            if (step == loop::Step::Consumed && m.hwnd == hwnd)
                CallNative(hwnd, m.message, m.wParam, m.lParam);
            return step;
        });
    }
    // Messages dispatched in the loop can destroy the edit or this object, so neither is used
    // after such an end.
    if (end == loop::End::ObjectGone || end == loop::End::WindowGone) return 0;
    if (GetCapture() == hwnd) ReleaseCapture();
    HidePopup(hwnd);
    return 0;
}

LRESULT ZPopupEditX::OnTimer(HWND hwnd, WPARAM id, LPARAM lParam)
{
    return popOnTimer(hwnd, id, lParam);
}

LRESULT ZPopupEditX::OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    popOnKillFocus(hwnd, wParam, lParam);
    FocusLostCleanUps(hwnd);
    return 1;
}
