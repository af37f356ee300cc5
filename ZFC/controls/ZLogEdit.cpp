/*
 * Shows a growing log in a native read-only edit control and keeps the newest text in view. Show
 * creates the edit, stores the object pointer and the native window procedure, and then puts the
 * framework's dispatcher in front; ZControlWndProc hands messages on to the native procedure.
 * AppendText adds at the end while the limit allows it and otherwise replaces the whole content.
 * OnDestroy or the destructor puts the native procedure back.
 */
#include "ZLogEdit.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "ZModalHook.h"
#include "controls/EditRules.h"
#include "controls/EditText.h"
#include "core/GdiScopes.h"

ZLogEdit::ZLogEdit(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
    GetFontable()->SetFontSize(10);
}

ZLogEdit::~ZLogEdit()
{
    HWND h = GetHWND();
    // Windows can give an old handle value to a new window, so the pointer stored in it must still
    // be this object before its procedure is changed.
    if (h && IsWindow(h) &&
        GetWindowLongPtrA(h, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this)) {
        SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(prevProc));
        SetWindowLongPtrA(h, GWLP_USERDATA, 0);
    }
    if (font) DeleteObject(font);
}

void ZLogEdit::Show(HWND parent, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    HWND h = CreateWindowExA(WS_EX_LEFT, "EDIT", "",
                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL | ES_READONLY |
                                 ES_AUTOVSCROLL | ES_MULTILINE,
                             0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             inst, nullptr);
    if (!h) {
        char number[32];
        std::snprintf(number, sizeof number, "%lu", static_cast<unsigned long>(GetLastError()));
        ZMessageBoxA(nullptr, number, "CreateWindow:error", MB_OK);
        return;
    }
    SetHWND(h);
    SendMessageA(h, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
    SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    UpdateFont();
    // Saved before the swap: afterwards the same call would return the dispatcher, and the native
    // procedure would be lost.
    prevProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(h, GWLP_WNDPROC));
    SetWindowLongPtrA(h, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(&ZControl::DispatchZControlWndProc));
}

void ZLogEdit::UpdateFont()
{
    HWND h = GetHWND();
    HFONT fresh;
    {
        gdi::ClientDC dc(h);
        fresh = GetFontable()->CreateFontFor(dc);
    }
    // The edit uses the font without owning it, so it gets the new one before the old one is
    // deleted and does not hold a dead handle in between.
    if (h) SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(fresh), FALSE);
    if (font) DeleteObject(font);
    font = fresh;
}

void ZLogEdit::AppendText(const char* text)
{
    HWND h = GetHWND();
    if (!h || !text) return;
    size_t n = strnlen(text, INT_MAX);
    std::string old;
    try {
        old = edit::WindowTextOf(h);
        // With a limit of 100 and 90 bytes shown, 10 more are still appended, while 20 would make
        // 110 and lead to the rebuild.
        if (old.size() + n > static_cast<size_t>(limit)) {
            std::string content =
                edit::TrimmedLog(old, std::string_view(text, n), static_cast<size_t>(limit));
            SetWindowTextA(h, content.c_str());
        } else {
            int end = static_cast<int>(old.size());
            // An empty selection at the end turns the replacement into an insert; without it the
            // new text would overwrite whatever the user has selected. FALSE keeps the insert out
            // of the undo buffer.
            SendMessageA(h, EM_SETSEL, static_cast<WPARAM>(end), end);
            SendMessageA(h, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
        }
    } catch (const std::bad_alloc&) {
        return;  // no room to build the new content: the view stays as it was
    }
    ShowBottom(h);
}

void ZLogEdit::ShowBottom(HWND h)
{
    SendMessageA(h, WM_VSCROLL, SB_BOTTOM, 0);
    SendMessageA(h, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(h, nullptr, TRUE);
    UpdateWindow(h);
}

void ZLogEdit::ClearText()
{
    HWND h = GetHWND();
    if (!h) return;
    SendMessageA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    InvalidateRect(h, nullptr, TRUE);
    UpdateWindow(h);
}

LRESULT ZLogEdit::ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Copied first, so that WM_DESTROY still reaches the native procedure whatever OnDestroy does
    // to the object.
    WNDPROC native = prevProc;
    if (msg == WM_DESTROY) OnDestroy(hwnd, wParam, lParam);
    if (!native) return DefWindowProcA(hwnd, msg, wParam, lParam);
    return CallWindowProcA(native, hwnd, msg, wParam, lParam);
}

LRESULT ZLogEdit::OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Messages after WM_DESTROY, such as WM_NCDESTROY, then go straight to the native edit and no
    // longer to this object.
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(prevProc));
    // Lowers the live-window counter only when this window raised it: a native edit
    // never passes the framework's creation count.
    return ZControl::OnDestroy(hwnd, wParam, lParam);
}
