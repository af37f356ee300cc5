// The variants of the edit family that change the window style, the keys sent away or
// how focus is reported. The input-method variants are in ZEditIme.cpp.
#include "ZEdit.h"

namespace {
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The id fills wParam, leaving the notification code 0 for ids below 65536; lParam holds the
// sending window.
void CommandToParent(HWND hwnd, UINT_PTR id)
{
    SendMessageA(GetParent(hwnd), WM_COMMAND, id, reinterpret_cast<LPARAM>(hwnd));
}
}  // namespace

// --- table entry ---

void ZHyounoEdit::Show(HWND parent, int id)
{
    CreateNative(WS_EX_LEFT, "EDIT", GetCaption(), kChild | WS_CLIPSIBLINGS | WS_BORDER, parent,
                 id);
}

// Turns row navigation into Up and Down for the parent. Right with the caret at the end is sent as
// Down, Left at the start as Up. Unlike ZEdit, it passes the window handle in lParam, not the
// object pointer.
LRESULT ZHyounoEdit::OnKeyDown(HWND hwnd, WPARAM key, LPARAM keyData)
{
    // 0 stands for a key that is not sent from here; no virtual key has that code.
    WPARAM sent = 0;
    if (key == VK_RETURN) sent = VK_DOWN;
    else if (key == VK_UP || key == VK_DOWN) sent = key;
    else if (key == VK_RIGHT && CaretAtEnd(hwnd)) sent = VK_DOWN;
    else if (key == VK_LEFT && CaretAtStart(hwnd)) sent = VK_UP;
    // The base still sends Tab, F3 and F4 to the parent and leaves the other keys to the native
    // edit.
    if (!sent) return ZEdit::OnKeyDown(hwnd, key, keyData);
    // The parent's answer decides whether the native edit gets the key as well.
    return SendMessageA(GetParent(hwnd), WM_KEYDOWN, sent, reinterpret_cast<LPARAM>(hwnd));
}

void ZTableInEdit::Show(HWND parent, int id)
{
    CreateNative(WS_EX_LEFT, "EDIT", GetCaption(), kChild | WS_CLIPSIBLINGS, parent, id);
}

// Like ZHyounoEdit, but Right and Left at the ends of the text keep their own codes, so the parent
// can tell a sideways move from a change of row.
LRESULT ZTableInEdit::OnKeyDown(HWND hwnd, WPARAM key, LPARAM keyData)
{
    WPARAM sent = 0;
    if (key == VK_RETURN) sent = VK_DOWN;
    else if (key == VK_UP || key == VK_DOWN) sent = key;
    else if (key == VK_RIGHT && CaretAtEnd(hwnd)) sent = VK_RIGHT;
    else if (key == VK_LEFT && CaretAtStart(hwnd)) sent = VK_LEFT;
    if (!sent) return ZEdit::OnKeyDown(hwnd, key, keyData);
    SendMessageA(GetParent(hwnd), WM_KEYDOWN, sent, reinterpret_cast<LPARAM>(hwnd));
    // The parent's answer is ignored: a key sent away never reaches the native edit.
    return 0;
}

// --- the borderless child of the framed boxes ---

void ZNoBorderEdit::Show(HWND parent, int id)
{
    // ES_AUTOHSCROLL lets the text grow past the visible width; without it typing stops at the
    // edge.
    CreateNative(WS_EX_LEFT, "EDIT", GetCaption(), kChild | WS_CLIPSIBLINGS | ES_AUTOHSCROLL,
                 parent, id);
}

LRESULT ZNoBorderEdit::OnSetFocus(HWND hwnd, WPARAM, LPARAM)
{
    DetachForNumberOnly(hwnd);
    // The listener's handler is called directly with its own window and runs before the parent
    // receives the command.
    if (ZControl* box = GetListener()) box->OnSetFocus(box->GetHWND(), 0, 0);
    CommandToParent(hwnd, GetId());
    return 1;
}

// The text is cleaned up before anyone is told, so listener and parent read the final value. The
// edit's window goes along in lParam; ZEditComboBox::OnKillFocus compares that value with its
// child's handle.
LRESULT ZNoBorderEdit::OnKillFocus(HWND hwnd, WPARAM, LPARAM)
{
    FocusLostCleanUps(hwnd);
    if (ZControl* box = GetListener())
        box->OnKillFocus(box->GetHWND(), 0, reinterpret_cast<LPARAM>(hwnd));
    CommandToParent(hwnd, GetId());
    return 1;
}

// The listener hears of each key after the base has dealt with it, even one sent to the parent.
// Its answer does not change the result.
LRESULT ZNoBorderEdit::OnKeyDown(HWND hwnd, WPARAM key, LPARAM keyData)
{
    LRESULT result = ZEdit::OnKeyDown(hwnd, key, keyData);
    if (ZControl* box = GetListener())
        box->OnKeyDown(box->GetHWND(), key, reinterpret_cast<LPARAM>(hwnd));
    return result;
}

// --- multi-line ---

void ZMultiLineEdit::ShowMultiLine(HWND parent, int id, DWORD extraStyle)
{
    CreateNative(WS_EX_LEFT, "EDIT", GetCaption(), kChild | ES_MULTILINE | extraStyle, parent, id);
    // Limits what the user can type, not what the program sets as text. It has to follow creation,
    // since the limit belongs to the window.
    SendMessageA(GetHWND(), EM_LIMITTEXT, static_cast<WPARAM>(maxStr), 0);
}

void ZMultiLineEdit::Show(HWND parent, int id) { ShowMultiLine(parent, id, 0); }

void ZMultiLineVScrollEdit::Show(HWND parent, int id)
{
    ShowMultiLine(parent, id, WS_VSCROLL | ES_AUTOVSCROLL);
}

// Handles just the loss of focus and mouse moves. Enter, Tab and the arrow keys therefore work
// inside the text and are not sent to the parent as ZEdit::OnKeyDown would do.
LRESULT ZMultiLineEdit::ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_KILLFOCUS:
        return HandleThenMaybeNative(OnKillFocus(hwnd, wParam, lParam), hwnd, msg, wParam, lParam);
    case WM_MOUSEMOVE:
        OnMouseMove(hwnd, wParam, lParam);
        return CallNative(hwnd, msg, wParam, lParam);
    default:
        // Keys and characters are the native multi-line edit's own.
        return CallNative(hwnd, msg, wParam, lParam);
    }
}

// Here the parent is told before the listener, the reverse of ZNoBorderEdit. Both see the text
// after the clean-up.
LRESULT ZMultiLineEdit::OnKillFocus(HWND hwnd, WPARAM, LPARAM)
{
    FocusLostCleanUps(hwnd);
    CommandToParent(hwnd, GetId());
    if (ZControl* box = GetListener())
        box->OnKillFocus(box->GetHWND(), 0, reinterpret_cast<LPARAM>(hwnd));
    return 1;
}

// --- appended text view ---

ZEditBox::ZEditBox(char* caption, int left, int top, int width, int height)
    : ZEdit(caption, left, top, width, height)
{
    GetFontable()->SetFontSize(10);
}

void ZEditBox::Show(HWND parent, int id)
{
    // ES_WANTRETURN makes Enter start a new line inside a dialog box instead of pressing its
    // default button.
    CreateNative(WS_EX_LEFT, "EDIT", GetCaption(),
                 kChild | WS_VSCROLL | ES_WANTRETURN | ES_AUTOVSCROLL | ES_MULTILINE, parent, id);
    SendMessageA(GetHWND(), EM_LIMITTEXT, static_cast<WPARAM>(maxStr), 0);
}

LRESULT ZEditBox::ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The handler's result is dropped, so the native edit sees mouse moves as well.
    if (msg == WM_MOUSEMOVE) OnMouseMove(hwnd, wParam, lParam);
    return CallNative(hwnd, msg, wParam, lParam);
}

// Adds to the end of what is shown and does not replace it.
void ZEditBox::SetText(char* text) { ZEditAppendText(GetHWND(), text, maxStr); }

void ZEditAppendText(HWND edit, const char* text, int limit)
{
    if (!edit || !text) return;
    int length = GetWindowTextLengthA(edit);
    // Tested before the new text is added, so the content may pass the limit by one append and is
    // emptied at the next. With a limit of 1000, a length of 1000 still appends and 1001 starts
    // afresh.
    if (length > limit) {
        SetWindowTextA(edit, "");
        length = 0;
    }
    // An empty selection at the end makes the replacement below an insertion there. FALSE in that
    // call keeps it out of the undo buffer.
    SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(length), length);
    SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
    SendMessageA(edit, WM_VSCROLL, SB_BOTTOM, 0);
}
