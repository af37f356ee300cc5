/*
 * Turns a described gesture into queued window messages and handles them before returning. The
 * helpers that take modifiers put them both into the message flags and, through HeldModifiers,
 * into the thread's keyboard state; the pump must run while that object lives, or handlers would
 * see the keys already up. Mouse gestures are queued whole before the pump, key messages are
 * handled singly, and HoverWhile queues a Probe message behind the hover so that its callback runs
 * in whichever loop is reading. ScreenClick and ScreenKey use SendInput instead and return without
 * pumping.
 */
#include "Input.h"

#include <cstring>
#include <vector>

#include "TestWindows.h"

namespace input {
namespace {

// The cast through short keeps negative coordinates: -3 is stored as 0xFFFD, which GET_X_LPARAM
// reads back as -3. Values beyond 16 bits wrap.
LPARAM At(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)),
                      static_cast<WORD>(static_cast<short>(y)));
}

// `buttons` are those still down after the event, so a release passes 0 for its own button. Alt
// has no flag here and is ignored.
WPARAM MouseKeys(unsigned mods, WPARAM buttons)
{
    return buttons | ((mods & Shift) ? MK_SHIFT : 0) | ((mods & Ctrl) ? MK_CONTROL : 0);
}

// Shift and Ctrl as held keys in this thread's keyboard state, for the object's life.
class HeldModifiers {
public:
    explicit HeldModifiers(unsigned mods)
    {
        // The whole table is saved and copied, so keys already down stay down during the gesture.
        GetKeyboardState(saved_);
        BYTE state[256];
        std::memcpy(state, saved_, sizeof state);
        // 0x80 is the bit for a key that is down. The general and the left-hand key are both set,
        // since a handler may ask GetKeyState for either.
        if (mods & Shift) state[VK_SHIFT] = state[VK_LSHIFT] = 0x80;
        if (mods & Ctrl) state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
        SetKeyboardState(state);
    }
    // Puts back the full table, which also drops key state changes made while the gesture was
    // handled.
    ~HeldModifiers() { SetKeyboardState(saved_); }
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;

private:
    BYTE saved_[256];
};

void Post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    PostMessageA(hwnd, msg, wParam, lParam);
}

// Posts without pumping, so that HoverWhile can queue its probe directly behind these two
// messages.
void PostHover(HWND hwnd, int x, int y, unsigned mods)
{
    Post(hwnd, WM_MOUSEMOVE, MouseKeys(mods, 0), At(x, y));
    Post(hwnd, WM_MOUSEHOVER, MouseKeys(mods, 0), At(x, y));
}

void PostLeave(HWND hwnd)
{
    // The capture is looked up when posting, not when the message is handled. HoverWhile therefore
    // calls this from the probe, by which time a hover loop has taken the capture.
    if (GetCapture() == hwnd) {
        RECT client;
        GetClientRect(hwnd, &client);
        // Ten pixels past the far corner: a client area 100 wide gives x = 110, outside for a loop
        // that tests the bounds.
        Post(hwnd, WM_MOUSEMOVE, 0, At(client.right + 10, client.bottom + 10));
    }
    Post(hwnd, WM_MOUSELEAVE, 0, 0);
}

// Keys whose messages carry the extended bit, which tells the arrow and editing keys from those of
// the numeric keypad.
bool Extended(UINT vk)
{
    switch (vk) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_INSERT:
        case VK_DELETE:
        case VK_DIVIDE:
        case VK_NUMLOCK: return true;
        default: return false;
    }
}

// Posts one key message and handles it, so that the WM_CHAR its translation posts comes
// before the next key message, as the queue orders a real key's messages.
void PressKey(HWND hwnd, UINT vk, bool down)
{
    // Bits 0 to 15 hold the repeat count, here 1, and bits 16 to 23 the scan code. Bit 24 marks an
    // extended key; a release also sets bit 30 (was down before) and bit 31 (going up).
    LPARAM lParam = 1 | (static_cast<LPARAM>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC)) << 16);
    if (Extended(vk)) lParam |= 1 << 24;
    if (!down) lParam |= (1u << 30) | (1u << 31);
    Post(hwnd, down ? WM_KEYDOWN : WM_KEYUP, vk, lParam);
    PumpMessages();
}

// A hidden window that runs a function when its message comes up in the queue, from
// whichever loop takes it: the test's pump or a control's own hover loop.
class Probe {
public:
    explicit Probe(std::function<void()> run) : run_(std::move(run))
    {
        // The class outlives each probe, so it is registered by the first one only.
        static bool registered = false;
        if (!registered) {
            WNDCLASSEXA wc{};
            wc.cbSize = sizeof wc;
            wc.lpfnWndProc = Proc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "ZSuiteInputProbe";
            RegisterClassExA(&wc);
            registered = true;
        }
        // A message-only window is never shown and takes no part in the layout or focus of the
        // windows under test.
        hwnd_ = CreateWindowExA(0, "ZSuiteInputProbe", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    }
    // Destroying the window also discards messages still queued for it, so none can reach a dead
    // Probe.
    ~Probe() { DestroyWindow(hwnd_); }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
    // The message carries a plain pointer to this object, which must stay alive until the message
    // is handled.
    void Post() { PostMessageA(hwnd_, WM_APP, 0, reinterpret_cast<LPARAM>(this)); }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg != WM_APP) return DefWindowProcA(hwnd, msg, wParam, lParam);
        reinterpret_cast<Probe*>(lParam)->run_();
        return 0;
    }
    std::function<void()> run_;
    HWND hwnd_ = nullptr;
};

}  // namespace

void Click(HWND hwnd, int x, int y, unsigned mods)
{
    HeldModifiers held(mods);
    Post(hwnd, WM_LBUTTONDOWN, MouseKeys(mods, MK_LBUTTON), At(x, y));
    Post(hwnd, WM_LBUTTONUP, MouseKeys(mods, 0), At(x, y));
    PumpMessages();
}

void RightClick(HWND hwnd, int x, int y, unsigned mods)
{
    HeldModifiers held(mods);
    Post(hwnd, WM_RBUTTONDOWN, MouseKeys(mods, MK_RBUTTON), At(x, y));
    Post(hwnd, WM_RBUTTONUP, MouseKeys(mods, 0), At(x, y));
    PumpMessages();
}

void DoubleClick(HWND hwnd, int x, int y, unsigned mods)
{
    HeldModifiers held(mods);
    // The system makes double clicks from real mouse input, not from posted presses, so the second
    // press is chosen here by the class style.
    bool dblclks = (GetClassLongPtrA(hwnd, GCL_STYLE) & CS_DBLCLKS) != 0;
    Post(hwnd, WM_LBUTTONDOWN, MouseKeys(mods, MK_LBUTTON), At(x, y));
    Post(hwnd, WM_LBUTTONUP, MouseKeys(mods, 0), At(x, y));
    Post(hwnd, dblclks ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MouseKeys(mods, MK_LBUTTON), At(x, y));
    Post(hwnd, WM_LBUTTONUP, MouseKeys(mods, 0), At(x, y));
    PumpMessages();
}

void Drag(HWND hwnd, const std::vector<POINT>& path, unsigned mods)
{
    // An empty path has no first or last point and posts nothing. A path of one point is a press
    // and release with no move.
    if (path.empty()) return;
    HeldModifiers held(mods);
    Post(hwnd, WM_LBUTTONDOWN, MouseKeys(mods, MK_LBUTTON), At(path.front().x, path.front().y));
    for (size_t i = 1; i < path.size(); ++i)
        Post(hwnd, WM_MOUSEMOVE, MouseKeys(mods, MK_LBUTTON), At(path[i].x, path[i].y));
    Post(hwnd, WM_LBUTTONUP, MouseKeys(mods, 0), At(path.back().x, path.back().y));
    PumpMessages();
}

void Drag(HWND hwnd, POINT from, POINT to, int steps, unsigned mods)
{
    std::vector<POINT> path{from};
    if (steps < 1) steps = 1;
    // Multiplying before dividing keeps the rounding small, and the last step lands exactly on
    // `to`: (0,0) to (8,4) in 2 steps gives (4,2) and (8,4).
    for (int i = 1; i <= steps; ++i)
        path.push_back(
            POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    Drag(hwnd, path, mods);
}

void Hover(HWND hwnd, int x, int y, unsigned mods)
{
    HeldModifiers held(mods);
    PostHover(hwnd, x, y, mods);
    PumpMessages();
}

void Leave(HWND hwnd)
{
    PostLeave(hwnd);
    PumpMessages();
}

void HoverWhile(HWND hwnd, int x, int y, const std::function<void()>& inside, unsigned mods)
{
    HeldModifiers held(mods);
    Probe probe([&] {
        inside();
        PostLeave(hwnd);  // posted only: a hover loop may be the one taking messages now
    });
    // A control that loops on the move takes the hover, the probe and the leave messages in its
    // own loop; otherwise the pump below does. Either way the leave is posted only after `inside`
    // has run.
    PostHover(hwnd, x, y, mods);
    probe.Post();
    PumpMessages();
}

void Wheel(HWND hwnd, int x, int y, int delta, unsigned mods)
{
    HeldModifiers held(mods);
    POINT screen{x, y};
    ClientToScreen(hwnd, &screen);
    // The low word holds the key flags, the high word the signed delta: -240 travels as 0xFF10.
    Post(hwnd, WM_MOUSEWHEEL,
         MAKEWPARAM(MouseKeys(mods, 0), static_cast<WORD>(static_cast<short>(delta))),
         At(screen.x, screen.y));
    PumpMessages();
}

void Key(HWND hwnd, UINT vk, unsigned mods)
{
    // Posted key messages do not change the keyboard state, so the modifiers read as down in every
    // message below, their own press and release included.
    HeldModifiers held(mods);
    if (mods & Ctrl) PressKey(hwnd, VK_CONTROL, true);
    if (mods & Shift) PressKey(hwnd, VK_SHIFT, true);
    PressKey(hwnd, vk, true);
    PressKey(hwnd, vk, false);
    if (mods & Shift) PressKey(hwnd, VK_SHIFT, false);
    if (mods & Ctrl) PressKey(hwnd, VK_CONTROL, false);
}

void Char(HWND hwnd, const std::string& sjis)
{
    // The byte is taken as unsigned because a signed char such as 0x8A would be sign-extended in
    // wParam.
    for (unsigned char byte : sjis)
        Post(hwnd, WM_CHAR, byte, 1);
    PumpMessages();
}

void MovePointer(HWND hwnd, int x, int y)
{
    POINT screen{x, y};
    ClientToScreen(hwnd, &screen);
    SetCursorPos(screen.x, screen.y);
}

void ScreenClick(POINT at)
{
    // Absolute input runs from 0 to 65535 across the primary screen. On a screen 1024 wide, pixel
    // 0 gives 0 and pixel 1023 gives 65535; adding half the extent rounds the values between.
    const auto norm = [](LONG v, int extent) { return static_cast<LONG>((v * 65535 + extent / 2) / (extent - 1)); };
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    // Move, press and release, each carrying the position, go in one SendInput call so that no
    // other input comes between them.
    INPUT in[3]{};
    for (INPUT& i : in) {
        i.type = INPUT_MOUSE;
        i.mi.dx = norm(at.x, w);
        i.mi.dy = norm(at.y, h);
        i.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    }
    in[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    in[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    SendInput(3, in, sizeof(INPUT));
}

bool ScreenClickUntil(POINT at, const std::function<bool()>& taken, DWORD perTry, int tries)
{
    for (int i = 0; i < tries; ++i) {
        ScreenClick(at);
        if (PumpUntil(taken, perTry)) return true;
    }
    // Asked once more, for a result that came after the last wait; with no tries at all it answers
    // without clicking.
    return taken();
}

void ScreenKey(UINT vk, unsigned mods)
{
    std::vector<UINT> held;
    if (mods & Ctrl) held.push_back(VK_CONTROL);
    if (mods & Shift) held.push_back(VK_SHIFT);
    if (mods & Alt) held.push_back(VK_MENU);
    std::vector<INPUT> in;
    const auto key = [&](UINT k, bool up) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = static_cast<WORD>(k);
        i.ki.wScan = static_cast<WORD>(MapVirtualKeyA(k, MAPVK_VK_TO_VSC));
        i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        in.push_back(i);
    };
    for (UINT k : held) key(k, false);
    key(vk, false);
    key(vk, true);
    // Released in reverse order: Ctrl and Shift around a key give Ctrl down, Shift down, key down,
    // key up, Shift up, Ctrl up.
    for (auto k = held.rbegin(); k != held.rend(); ++k) key(*k, true);
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

}  // namespace input
