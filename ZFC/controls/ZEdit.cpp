/*
 * Wraps a native EDIT control by subclassing it: CreateNative makes the window, then initialize
 * stores the object in the window's user data and swaps in the framework's dispatcher. Messages
 * reach ZControlWndProc, where the focus and key handlers answer nonzero to let the native edit
 * process the message too, or 0 to swallow it. Navigation keys go to the parent as WM_KEYDOWN. The
 * number-only and no-Japanese modes detach the window's input context and hold it in savedImc
 * until it is put back. The object owns its font and brush.
 */
#include "ZEdit.h"

#include <cstdio>
#include <string>

#include "ZImm.h"
#include "ZModalHook.h"
#include "controls/EditRules.h"
#include "controls/EditText.h"
#include "core/GdiScopes.h"

ZEdit::ZEdit(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
    GetBackGroundC()->SetDefCr(0);
    GetBackGroundC()->SetOverCr(0);
    GetBackGroundC()->SetSelectCr(0);
    GetFontable()->SetFontSize(10);
}

ZEdit::~ZEdit()
{
    HWND h = GetHWND();
    // The handle may outlive its window or have been reused, so the procedure is put back only on
    // a window whose user data still names this object.
    if (h && IsWindow(h) &&
        GetWindowLongPtrA(h, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this)) {
        // The owner deletes the object before its window: the window must not call it.
        SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(prevProc));
        SetWindowLongPtrA(h, GWLP_USERDATA, 0);
    }
    if (font) DeleteObject(font);
    if (brush) DeleteObject(brush);
}

void ZEdit::CreateNative(DWORD exStyle, const char* className, const char* text, DWORD style,
                         HWND parent, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    HWND created = CreateWindowExA(
        exStyle, className, text, style, GetLeft(), GetTop(), GetWidth(), GetHeight(), parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), inst, nullptr);
    if (!created) {
        char number[32];
        std::snprintf(number, sizeof number, "%lu", static_cast<unsigned long>(GetLastError()));
        ZMessageBoxA(nullptr, number, "CreateWindow:error", MB_OK);
    }
    // After a failed creation this stores null and initialize returns at once, leaving the object
    // without a window.
    SetHWND(created);
    initialize();
}

void ZEdit::Show(HWND parent, int id)
{
    CreateNative(WS_EX_LEFT, "EDIT", GetCaption(),
                 WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, parent, id);
}

void ZEdit::initialize()
{
    HWND h = GetHWND();
    if (!h) return;
    // Set before the procedure is swapped, because a window that has the dispatcher as its
    // procedure is taken to hold its object here, as AnswerCtlColorEdit does.
    SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    Fontinitialize();
    // Must be read before the swap, and once per window: a second pass would save the dispatcher
    // itself, and CallNative would then call back into it without end.
    prevProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(h, GWLP_WNDPROC));
    SetWindowLongPtrA(h, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(&ZControl::DispatchZControlWndProc));
}

void ZEdit::Fontinitialize()
{
    HWND h = GetHWND();
    HFONT fresh;
    {
        // The inner block ends the device context's life before the font is sent to the window.
        gdi::ClientDC dc(h);
        fresh = GetFontable()->CreateFontFor(dc);
    }
    if (h) SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(fresh), FALSE);
    // The old font goes only once the window holds the new one.
    if (font) DeleteObject(font);
    font = fresh;
}

LRESULT ZEdit::CallNative(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Before initialize has saved a native procedure there is nothing to chain to, so the default
    // one answers.
    if (!prevProc) return DefWindowProcA(hwnd, msg, wParam, lParam);
    return CallWindowProcA(prevProc, hwnd, msg, wParam, lParam);
}

LRESULT ZEdit::HandleThenMaybeNative(LRESULT handled, HWND hwnd, UINT msg, WPARAM w, LPARAM l)
{
    return handled ? CallNative(hwnd, msg, w, l) : 0;
}

LRESULT ZEdit::ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    // The native edit still gets the message: OnDestroy resets the window's procedure but leaves
    // prevProc set, so CallNative keeps working.
    case WM_DESTROY: OnDestroy(hwnd, wParam, lParam); return CallNative(hwnd, msg, wParam, lParam);
    case WM_SETFOCUS:
        return HandleThenMaybeNative(OnSetFocus(hwnd, wParam, lParam), hwnd, msg, wParam, lParam);
    case WM_KILLFOCUS:
        return HandleThenMaybeNative(OnKillFocus(hwnd, wParam, lParam), hwnd, msg, wParam, lParam);
    case WM_KEYDOWN:
        return HandleThenMaybeNative(OnKeyDown(hwnd, wParam, lParam), hwnd, msg, wParam, lParam);
    case WM_CHAR:
        return HandleThenMaybeNative(OnChar(hwnd, wParam, lParam), hwnd, msg, wParam, lParam);
    case WM_TIMER: OnTimer(hwnd, wParam, lParam); return CallNative(hwnd, msg, wParam, lParam);
    case WM_MOUSEMOVE:
        OnMouseMove(hwnd, wParam, lParam);
        return CallNative(hwnd, msg, wParam, lParam);
    case WM_IME_COMPOSITION:
        // The finished reading goes to the partner; the native edit still takes the text.
        OnIME_Composition(hwnd, wParam, lParam);
        return CallNative(hwnd, msg, wParam, lParam);
    default: return CallNative(hwnd, msg, wParam, lParam);
    }
}

LRESULT ZEdit::OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Later messages of the dying window go straight to the native edit and no longer reach this
    // object.
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(prevProc));
    // Clears the user data and lowers the live-window counter only when this window
    // raised it; a native edit is created outside the framework and never did.
    return ZControl::OnDestroy(hwnd, wParam, lParam);
}

LRESULT ZEdit::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // An edit without the focus lets its parent follow the pointer too. The point is passed
    // unchanged, in the edit's own client coordinates.
    if (GetFocus() != hwnd) SendMessageA(GetParent(hwnd), WM_MOUSEMOVE, wParam, lParam);
    return 0;
}

bool ZEdit::CaretAtEnd(HWND hwnd)
{
    edit::CaretPlace place = edit::FindCaret(hwnd);
    return place.charFromPos == place.lineLength;
}

bool ZEdit::CaretAtStart(HWND hwnd) { return edit::FindCaret(hwnd).charFromPos == 0; }

void ZEdit::SendKeyToParent(HWND hwnd, WPARAM key, LPARAM lParam)
{
    SendMessageA(GetParent(hwnd), WM_KEYDOWN, key, lParam);
}

// Returns 0 for a key that went to the parent and 1 for one the native edit should handle. Enter
// is reported as Down. Right at the end of the text becomes Down and Left at its start becomes Up;
// anywhere else they just move the caret.
LRESULT ZEdit::OnKeyDown(HWND hwnd, WPARAM key, LPARAM keyData)
{
    // Navigation keys carry the object pointer in lParam, while F3 and F4 carry the original key
    // data. The parent has to tell them apart by key before it uses lParam.
    auto self = reinterpret_cast<LPARAM>(this);
    switch (key) {
    case VK_RETURN: SendKeyToParent(hwnd, VK_DOWN, self); return 0;
    case VK_UP:
    case VK_DOWN:
    case VK_TAB: SendKeyToParent(hwnd, key, self); return 0;
    case VK_F3:
    case VK_F4: SendKeyToParent(hwnd, key, keyData); return 0;
    case VK_RIGHT:
        if (!CaretAtEnd(hwnd)) return 1;
        SendKeyToParent(hwnd, VK_DOWN, self);
        return 0;
    case VK_LEFT:
        if (!CaretAtStart(hwnd)) return 1;
        SendKeyToParent(hwnd, VK_UP, self);
        return 0;
    default: return 1;
    }
}

LRESULT ZEdit::OnChar(HWND, WPARAM, LPARAM) { return 1; }

// Takes the input context away while a number-only edit has the focus; FocusLostCleanUps puts it
// back when the focus leaves.
void ZEdit::DetachForNumberOnly(HWND hwnd)
{
    if (!isNumberOnly()) return;
    HIMC detached = ZImmApi().AssociateContext(hwnd, nullptr);
    // A context saved earlier by SetNumberOnly survives a detach that returns none.
    if (detached) savedImc = detached;
}

LRESULT ZEdit::OnSetFocus(HWND hwnd, WPARAM, LPARAM)
{
    DetachForNumberOnly(hwnd);
    return 1;
}

// Runs on loss of focus, while the final text is in the window. Handlers that report the loss call
// it first, so a listener reads the text after the zeros are cut.
void ZEdit::FocusLostCleanUps(HWND hwnd)
{
    if (cutZero) {
        std::string text = edit::WindowTextOf(hwnd);
        SetWindowTextA(hwnd, edit::WithoutLeadingZeros(text).c_str());
    }
    if (hankakuNum) SetWindowTextA(hwnd, edit::WindowTextOf(hwnd).c_str());
    // Counterpart of DetachForNumberOnly. With nothing saved, null is associated and the edit
    // stays without an input context.
    if (isNumberOnly()) ZImmApi().AssociateContext(hwnd, savedImc);
}

LRESULT ZEdit::OnKillFocus(HWND hwnd, WPARAM, LPARAM)
{
    FocusLostCleanUps(hwnd);
    return 1;
}

LRESULT ZEdit::OnLButtonDown(HWND, WPARAM, LPARAM) { return 0; }
LRESULT ZEdit::OnTimer(HWND, WPARAM, LPARAM) { return 0; }

LRESULT ZEdit::OnIME_Composition(HWND hwnd, WPARAM, LPARAM flags)
{
    if (!furiganaEdit) return 0;
    ZImm& imm = ZImmApi();
    HIMC imc = imm.GetContext(hwnd);
    // The flag is set only when a conversion is finished, so unfinished input adds nothing. The
    // reading is appended to the partner's text: "ab" followed by the reading "cd" leaves "abcd".
    if (flags & GCS_RESULTREADSTR) {
        std::string reading = edit::CompositionString(imc, GCS_RESULTREADSTR);
        HWND partner = furiganaEdit->GetHWND();
        std::string text = edit::WindowTextOf(partner) + reading;
        SetWindowTextA(partner, text.c_str());
    }
    imm.ReleaseContext(hwnd, imc);
    return 0;
}

void ZEdit::SetStyleBit(DWORD bit, int on)
{
    HWND h = GetHWND();
    LONG_PTR style = GetWindowLongPtrA(h, GWL_STYLE);
    // The bit is widened before it is inverted; inverting the 32-bit value would also clear the
    // upper half of a 64-bit style. Clearing 0x2000 in 0x50002000 gives 0x50000000.
    style = on ? (style | bit) : (style & ~static_cast<LONG_PTR>(bit));
    SetWindowLongPtrA(h, GWL_STYLE, style);
}

int ZEdit::isReadOnly() { return (GetWindowLongPtrA(GetHWND(), GWL_STYLE) & ES_READONLY) ? 1 : 0; }
// A native edit changes its read-only state after creation through this message, not through a
// write to the style bits.
void ZEdit::SetReadOnly(int on) { SendMessageA(GetHWND(), EM_SETREADONLY, on ? TRUE : FALSE, 0); }
int ZEdit::isNumberOnly() { return (GetWindowLongPtrA(GetHWND(), GWL_STYLE) & ES_NUMBER) ? 1 : 0; }

void ZEdit::SetNumberOnly(int on)
{
    HWND h = GetHWND();
    if (on) {
        HIMC detached = ZImmApi().AssociateContext(h, nullptr);
        // Null comes back when the context is already detached, for instance by SetNoJapanese; the
        // one saved then must be kept or it could not be restored.
        if (detached) savedImc = detached;
        SetStyleBit(ES_NUMBER, 1);
        return;
    }
    if (savedImc) ZImmApi().AssociateContext(h, savedImc);
    // Cleared once given back, so switching off twice does not associate it again.
    savedImc = nullptr;
    SetStyleBit(ES_NUMBER, 0);
}

// Detaches the input context but leaves the style alone, so digits are not enforced. It shares
// savedImc with SetNumberOnly.
void ZEdit::SetNoJapanese(int on)
{
    HWND h = GetHWND();
    if (on) {
        HIMC detached = ZImmApi().AssociateContext(h, nullptr);
        if (detached) savedImc = detached;
        return;
    }
    if (savedImc) ZImmApi().AssociateContext(h, savedImc);
    savedImc = nullptr;
}

void ZEdit::SetBorder(int on)
{
    SetStyleBit(WS_BORDER, on);
    InvalidateRect(GetHWND(), nullptr, TRUE);
}

void ZEdit::SetESRight(int on) { SetStyleBit(ES_RIGHT, on); }
void ZEdit::SetESCenter(int on) { SetStyleBit(ES_CENTER, on); }

// Replaces the owned brush and colour together. No repaint is requested here.
void ZEdit::ChangeBuckColor(COLORREF colour)
{
    if (brush) DeleteObject(brush);
    buckColor = colour;
    brush = CreateSolidBrush(colour);
}

// Answers a parent's WM_CTLCOLOREDIT: sets the colours in the given device context and returns the
// background brush. Null means the window is not a ZEdit, and the caller must choose the answer
// itself.
HBRUSH ZEdit::AnswerCtlColorEdit(WPARAM dc, LPARAM editWindow)
{
    HWND window = reinterpret_cast<HWND>(editWindow);
    // Only a window the framework subclassed holds a framework object in its user data.
    auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
    if (proc != &ZControl::DispatchZControlWndProc) return nullptr;
    auto* control = reinterpret_cast<ZControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Other framework controls share the dispatcher, so the type is checked as well. A user data
    // of 0 also ends as null here.
    auto* self = dynamic_cast<ZEdit*>(control);
    if (!self) return nullptr;
    HDC hdc = reinterpret_cast<HDC>(dc);
    SetBkMode(hdc, OPAQUE);
    SetBkColor(hdc, self->GetBuckColor());
    SetTextColor(hdc, self->GetFontColor());
    return self->GetDefBrush();
}
