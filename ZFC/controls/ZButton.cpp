/*
 * Wraps native BUTTON windows as controls: push, icon, radio and check buttons, with a tooltip
 * helper for some of the icon ones. Show creates the window and then subclasses it, keeping the
 * earlier procedure in nativeProc. ZControlWndProc then runs the virtual handlers and, case by
 * case, forwards to that procedure through CallNative. Check changes arrive in OnBmSetCheck, which
 * the radio and check classes override to apply the change and tell the parent. The object and its
 * window can end in either order, so both the destructor and OnDestroy remove the subclass.
 */
#include "ZButton.h"

#include "ZSharedObjects.h"
#include "ZSjisText.h"
#include "controls/NativeWindow.h"

namespace {
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// WS_GROUP is left out here and added by the group classes, whose button starts a new set. An
// automatic radio button clears only the others of its own set.
constexpr DWORD kRadio = WS_CLIPSIBLINGS | BS_AUTORADIOBUTTON;

HINSTANCE InstanceOf(HWND h)
{
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(h, GWLP_HINSTANCE));
}

// The framework's click rule: a release counts strictly inside the client area.
bool ReleasedInside(HWND h, LPARAM lParam)
{
    RECT rc;
    GetClientRect(h, &rc);
    // The casts keep the sign: under capture a release left of the button gives a negative x, and
    // 0xFFFB must read as -5, not 65531.
    const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    return x > 0 && x < rc.right && y > 0 && y < rc.bottom;
}

// The message is sent, not posted, so the parent has handled it by the time this returns. The
// button's handle always travels in lParam.
void TellParent(HWND h, UINT msg, WPARAM wParam)
{
    SendMessageA(GetParent(h), msg, wParam, reinterpret_cast<LPARAM>(h));
}
}  // namespace

// ---- ZButton ----

ZButton::ZButton(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
}

ZButton::~ZButton()
{
    // The owner may delete the object before its window: the window must not call it.
    native::Unsubclass(this, GetHWND(), nativeProc);
}

// Callers pass only the button's own style bits. Subclassing is a separate step that follows once
// the window exists.
HWND ZButton::CreateNative(DWORD style, HWND parent, int id)
{
    return native::CreateChild(this, "BUTTON", GetCaption(), kChild | style, parent, id);
}

void ZButton::Show(HWND parent, int id)
{
    CreateNative(BS_PUSHBUTTON, parent, id);
    initialize();
}

// Must follow CreateNative, since it needs the window; without one it leaves the font and
// nativeProc alone.
void ZButton::initialize()
{
    HWND h = GetHWND();
    if (!h) return;
    SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(Get18mhFont()), FALSE);
    nativeProc = native::Subclass(this, h);
}

// Leaves out the font that initialize sets. It does not test the handle, so its callers return
// early when creation fails.
void ZButton::SubclassOnly() { nativeProc = native::Subclass(this, GetHWND()); }

int ZButton::GetValue() { return 1; }

LRESULT ZButton::CallNative(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return native::Call(nativeProc, hwnd, msg, wParam, lParam);
}

LRESULT ZButton::ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_KEYDOWN:
        // The native button never sees a key press, so the space bar does not press it.
        OnKeyDown(hwnd, wParam, lParam);
        return 0;
    case WM_ERASEBKGND: return 0;
    case WM_DESTROY: {
        // Taken before OnDestroy, which removes the subclass: the native button must still get
        // WM_DESTROY through this procedure.
        WNDPROC proc = nativeProc;
        OnDestroy(hwnd, wParam, lParam);
        return native::Call(proc, hwnd, msg, wParam, lParam);
    }
    case BM_SETCHECK: return OnBmSetCheck(hwnd, wParam, lParam);
    case WM_TIMER:
        OnTimer(hwnd, wParam, lParam);
        return CallNative(hwnd, msg, wParam, lParam);
    case WM_LBUTTONDOWN:
        OnLButtonDown(hwnd, wParam, lParam);
        // The native button has to see the press as well, or it would not draw itself down or
        // decide on a click later.
        return CallNative(hwnd, msg, wParam, lParam);
    case WM_LBUTTONUP: {
        OnLButtonUp(hwnd, wParam, lParam);
        // The native button releases its own capture after it decides on BN_CLICKED;
        // whatever capture is left is released here.
        LRESULT r = CallNative(hwnd, msg, wParam, lParam);
        if (GetCapture() == hwnd) ReleaseCapture();
        return r;
    }
    default: return CallNative(hwnd, msg, wParam, lParam);
    }
}

LRESULT ZButton::OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    native::Unsubclass(this, hwnd, nativeProc);
    return ZControl::OnDestroy(hwnd, wParam, lParam);
}

LRESULT ZButton::OnKeyDown(HWND hwnd, WPARAM key, LPARAM lParam)
{
    // BM_CLICK simulates a press and release, so Return takes the same path as the mouse.
    if (key == VK_RETURN) SendMessageA(hwnd, BM_CLICK, 0, 0);
    // The base class sees one pair of arrows only: left arrives as up and right as down.
    if (key == VK_LEFT) key = VK_UP;
    if (key == VK_RIGHT) key = VK_DOWN;
    return ZControl::OnKeyDown(hwnd, key, lParam);
}

LRESULT ZButton::OnLButtonDown(HWND, WPARAM, LPARAM) { return 0; }
LRESULT ZButton::OnLButtonUp(HWND, WPARAM, LPARAM) { return 0; }

LRESULT ZButton::OnBmSetCheck(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // This calls the native procedure directly; sending BM_SETCHECK to the window would come
    // straight back into this handler.
    return CallNative(hwnd, BM_SETCHECK, wParam, lParam);
}

int ZButton::SetCheckNatively(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    CallNative(hwnd, BM_SETCHECK, wParam, lParam);
    // The state is read back from the button, so the result is what it actually holds, not what
    // was asked for.
    return static_cast<int>(CallNative(hwnd, BM_GETCHECK, 0, 0));
}

// ---- ZTableInButton ----

LRESULT ZTableInButton::OnKeyDown(HWND hwnd, WPARAM key, LPARAM)
{
    switch (key) {
    case VK_RETURN: SendMessageA(hwnd, BM_CLICK, 0, 0); break;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    // The parent gets the arrow key in wParam, but lParam holds the button's handle in place of
    // the usual key flags. The base handler is not called.
    case VK_DOWN: TellParent(hwnd, WM_KEYDOWN, key); break;
    default: break;
    }
    return 0;
}

// ---- ZIconButton ----

void ZIconButton::Show(HWND parent, int id)
{
    CreateNative(BS_ICON, parent, id);
    initialize();
}

LRESULT ZIconButton::OnLButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    SetCapture(hwnd);
    // Marks a press that can still become a click. A tick with the button held clears it, and the
    // release reads it and clears it.
    armed = 1;
    SetTimer(hwnd, ZICONBUTTON_TIMER, ZICONBUTTON_LONG_PRESS_MS, nullptr);
    return 0;
}

LRESULT ZIconButton::OnTimer(HWND hwnd, WPARAM, LPARAM)
{
    // A button still held at the tick has been pressed too long to count as a click.
    if (GetKeyState(VK_LBUTTON) < 0)
        armed = 0;
    else
        KillTimer(hwnd, ZICONBUTTON_TIMER);
    return 0;
}

LRESULT ZIconButton::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    KillTimer(hwnd, ZICONBUTTON_TIMER);
    // A press dragged off the button and released elsewhere is no click.
    const bool click = armed && ReleasedInside(hwnd, lParam);
    // Cleared before the parent is told, so a handler that runs its own message loop does not meet
    // a press that is already over.
    armed = 0;
    // This WM_LBUTTONUP carries the id in wParam and the button's handle in lParam, not key flags
    // and a position.
    if (click) TellParent(hwnd, WM_LBUTTONUP, GetId());
    return 0;
}

// ---- tooltip ----

void ZButtonTip::Create(HWND button, HINSTANCE inst)
{
    if (!button) return;
    window = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, button, nullptr, inst,
                             nullptr);
    info = TTTOOLINFOA{};
    info.cbSize = sizeof info;
    // With TTF_SUBCLASS the tooltip watches the button's mouse messages itself, so nothing has to
    // relay them.
    info.uFlags = TTF_SUBCLASS;
    info.hwnd = button;
    GetClientRect(button, &info.rect);
    // The tool points at this object's own buffer, so a text set before Create is picked up here.
    info.lpszText = text;
    if (window) SendMessageA(window, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void ZButtonTip::SetText(const char* s)
{
    sjis::Copy(text, sizeof text, s ? s : "");
    // The tooltip keeps its own copy of a tool's text: a shown tip is told of the change.
    if (window) SendMessageA(window, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
}

// ---- ZIconHtoolButton ----

void ZIconHtoolButton::Show(HWND parent, int id)
{
    HWND h = CreateNative(BS_ICON, parent, id);
    if (!h) return;
    SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SendMessageA(h, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    tip.Create(h, InstanceOf(parent));
    // Comes after tip.Create, whose TTF_SUBCLASS hooks the button too, so this control's hook is
    // the later one.
    SubclassOnly();
}

// ---- radio buttons ----

void ZRadioButton::Show(HWND parent, int id)
{
    CreateNative(kRadio, parent, id);
    initialize();
}

void ZRadioButtonGroup::Show(HWND parent, int id)
{
    CreateNative(kRadio | WS_GROUP, parent, id);
    initialize();
}

LRESULT ZRadioButton::OnBmSetCheck(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    SetCheckNatively(hwnd, wParam, lParam);
    // Only checking is reported. Clearing, as happens to the rest of the set when one is chosen,
    // stays silent.
    if (wParam == BST_CHECKED) TellParent(hwnd, BM_SETCHECK, BST_CHECKED);
    return 0;
}

int ZRadioButton::GetValue()
{
    // The window holds the true state and value is refreshed from it on each call. With no window
    // the send fails and gives 0, which reads as unchecked.
    value = static_cast<int>(SendMessageA(GetHWND(), BM_GETCHECK, 0, 0));
    return value;
}

void ZTableInRadioButton::Show(HWND parent, int id)
{
    CreateNative(kRadio, parent, id);
    initialize();
}

void ZTableInRadioButtonGroup::Show(HWND parent, int id)
{
    CreateNative(kRadio | WS_GROUP, parent, id);
    initialize();
}

LRESULT ZTableInRadioButton::OnBmSetCheck(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    SetCheckNatively(hwnd, wParam, lParam);
    // wParam says only that a button was checked; the parent learns which one from the handle in
    // lParam.
    if (wParam == BST_CHECKED) TellParent(hwnd, BM_SETCHECK, BST_CHECKED);
    return 0;
}

int ZTableInRadioButton::GetValue()
{
    value = static_cast<int>(SendMessageA(GetHWND(), BM_GETCHECK, 0, 0));
    return value;
}

// ---- icon radio buttons ----

ZIconRadioButton::ZIconRadioButton(char* caption, int left, int top, int width, int height,
                                   HICON icon_)
    : ZButton(caption, left, top, width, height), icon(icon_)
{
    // No window exists yet, so this only fills the buffer that tip.Create reads later.
    tip.SetText(caption);
}

// Shared by the plain and the group form, which differ only in WS_GROUP.
void ZIconRadioButton::ShowWithStyle(DWORD style, HWND parent, int id)
{
    HWND h = CreateNative(style, parent, id);
    if (!h) return;
    SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SendMessageA(h, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    tip.Create(h, InstanceOf(parent));
    SubclassOnly();
}

void ZIconRadioButton::Show(HWND parent, int id) { ShowWithStyle(kRadio | BS_ICON, parent, id); }

void ZIconRadioButtonGroup::Show(HWND parent, int id)
{
    ShowWithStyle(kRadio | BS_ICON | WS_GROUP, parent, id);
}

LRESULT ZIconRadioButton::OnBmSetCheck(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    SetCheckNatively(hwnd, wParam, lParam);
    // Here wParam is the button's id, where the other radio buttons send BST_CHECKED.
    if (wParam == BST_CHECKED) TellParent(hwnd, BM_SETCHECK, GetId());
    return 0;
}

int ZIconRadioButton::GetValue()
{
    value = static_cast<int>(SendMessageA(GetHWND(), BM_GETCHECK, 0, 0));
    return value;
}

// ---- check boxes ----

void ZCheckbox::Show(HWND parent, int id)
{
    CreateNative(BS_AUTOCHECKBOX, parent, id);
    initialize();
}

LRESULT ZCheckbox::OnBmSetCheck(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    SetCheckNatively(hwnd, wParam, lParam);
    // Sent for ticking and clearing alike. With an id that fits in 16 bits the high word is 0,
    // which reads as BN_CLICKED.
    TellParent(hwnd, WM_COMMAND, GetId());
    return 0;
}

int ZCheckbox::GetValue()
{
    value = static_cast<int>(SendMessageA(GetHWND(), BM_GETCHECK, 0, 0));
    return value;
}

void ZCheckbox::InvertValue()
{
    value = !GetValue();
    // Goes through ZControlWndProc, so OnBmSetCheck tells the parent of a change made by code as
    // well.
    SendMessageA(GetHWND(), BM_SETCHECK, value, 0);
}

void ZTableInCheckbox::Show(HWND parent, int id)
{
    CreateNative(BS_AUTOCHECKBOX, parent, id);
    initialize();
}

LRESULT ZTableInCheckbox::OnBmSetCheck(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    SetCheckNatively(hwnd, wParam, lParam);
    TellParent(hwnd, WM_COMMAND, GetId());
    return 0;
}

int ZTableInCheckbox::GetValue()
{
    value = static_cast<int>(SendMessageA(GetHWND(), BM_GETCHECK, 0, 0));
    return value;
}

void ZTableInCheckbox::InvertValue()
{
    // The window is asked first, so a click since the last call counts: checked gives 0 and
    // unchecked gives 1.
    value = !GetValue();
    SendMessageA(GetHWND(), BM_SETCHECK, value, 0);
}
