// What a user's mouse and keyboard actions deliver to a window, for driving controls in
// tests. Client coordinates throughout, as the messages carry them.
//
// Why posted messages and not SendInput: SendInput moves the one pointer and keyboard of
// the display, which every test program running at the same time shares (a pointer put
// over this program's window may land on another program's), and its input arrives some
// time later. Posting reaches only the window under test, at once and in order. Why posted
// and not sent: a user's input comes through the message queue, so a control that runs its
// own GetMessageA loop (hover and drag loops) sees the rest of the gesture there, and the
// test's pump translates key presses into characters as the program's loop does. Each
// mouse helper posts its whole gesture first and then pumps until the queue is empty; the
// key helper handles each key message before posting the next, so that the character a
// press types comes before the release, as it does for a real key.
//
// What posting cannot fake: GetCursorPos (see MovePointer) and the mouse buttons' key
// state; the Shift and Ctrl state asked for is set in the thread's keyboard state while
// the gesture is handled, so GetKeyState sees it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace input {

// Alt is held only by ScreenKey: a posted key with Alt is another message (WM_SYSKEYDOWN).
enum Modifiers : unsigned { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };

// Left button down and up at (x, y): WM_LBUTTONDOWN (MK_LBUTTON and the modifiers),
// WM_LBUTTONUP. No move comes first: a click at the end of a hover is HoverWhile's.
void Click(HWND hwnd, int x, int y, unsigned mods = None);
// WM_RBUTTONDOWN, WM_RBUTTONUP; default processing of the release raises WM_CONTEXTMENU.
void RightClick(HWND hwnd, int x, int y, unsigned mods = None);
// Down, up, then WM_LBUTTONDBLCLK and up when the window's class has CS_DBLCLKS, or a
// second down and up when it has not, as the system decides.
void DoubleClick(HWND hwnd, int x, int y, unsigned mods = None);
// Button down at the first point, moves with the button held through the others, up at
// the last.
void Drag(HWND hwnd, const std::vector<POINT>& path, unsigned mods = None);
// The same along a straight line in `steps` moves.
void Drag(HWND hwnd, POINT from, POINT to, int steps = 4, unsigned mods = None);

// The pointer comes to rest at (x, y): WM_MOUSEMOVE, then the WM_MOUSEHOVER that
// TrackMouseEvent delivers to a window that asked for it. For a control whose hover runs
// its own message loop until the pointer leaves, use HoverWhile: this call would not
// come back.
void Hover(HWND hwnd, int x, int y, unsigned mods = None);
// The pointer leaves: a move outside the client area when the window holds the capture
// (that is all a capturing window is told), then WM_MOUSELEAVE.
void Leave(HWND hwnd);
// Hover at (x, y), run `inside` while the pointer is there (inside the control's own
// hover loop when it has one), then leave. Lets a test look at the hovered state of any
// control.
void HoverWhile(HWND hwnd, int x, int y, const std::function<void()>& inside, unsigned mods = None);

// WM_MOUSEWHEEL to `hwnd`, as if it had the focus: `delta` (WHEEL_DELTA per notch,
// positive away from the user), the pointer at (x, y) sent in screen coordinates.
void Wheel(HWND hwnd, int x, int y, int delta, unsigned mods = None);

// A key pressed and released, to `hwnd` as if it had the focus: WM_KEYDOWN and WM_KEYUP
// with repeat count and scan code, the modifiers' own key messages around them. The pump
// adds the WM_CHAR that a character key types, as the program's loop does.
void Key(HWND hwnd, UINT vk, unsigned mods = None);
// Typed text: one WM_CHAR per byte, lead and trail byte of a Shift-JIS character one
// after the other, as an ANSI window receives them.
void Char(HWND hwnd, const std::string& sjis);

// Moves the display's pointer over (x, y) of `hwnd`, for code that reads GetCursorPos.
// The pointer is shared with every program on the display: use it only where the code
// under test reads the pointer itself.
void MovePointer(HWND hwnd, int x, int y);

// A left click at a point of the screen through the system's input, as the mouse gives it:
// the window under the pointer takes it, is activated and takes the focus as the system
// decides, which a click posted to a window skips. Moves the display's shared pointer: for
// a test program alone on its display (one slot each).
void ScreenClick(POINT at);
// The same click given again while `taken()` has not come true within `perTry`
// milliseconds, `tries` times at most, pumping this thread meanwhile; returns `taken()`.
// A user whose click did nothing clicks again: on a loaded machine a program can miss a
// click that comes while it still settles from the one before (the focus moving back to
// its main window after a click on its title bar), and waiting longer for what that click
// never started does not help. `taken()` must say what the click does, so that a click the
// program did take is never given twice.
bool ScreenClickUntil(POINT at, const std::function<bool()>& taken, DWORD perTry = 5000, int tries = 3);
// A key pressed and released through the system's input, the modifiers held around it:
// the window with the keyboard focus takes it, as the system decides (Alt+F4 reaches the
// active window's default handling). Moves the display's shared keyboard: for a test
// program alone on its display.
void ScreenKey(UINT vk, unsigned mods = None);

}  // namespace input
