#include "ZComboBox.h"

#include <algorithm>

#include "ZModalHook.h"
#include "ZSharedObjects.h"
#include "ZStringList.h"
#include "controls/NativeWindow.h"
#include "core/GdiScopes.h"

namespace {
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

void ShowNative(ZControl* c, DWORD style, HWND parent, int id, HFONT font)
{
    HWND h = native::CreateChild(c, "COMBOBOX", c->GetCaption(), kChild | style, parent, id);
    if (h && font) SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}
}  // namespace

void ZEditCombo::Show(HWND parent, int id)
{
    ShowNative(this, WS_BORDER | CBS_SIMPLE, parent, id, GetEditFont());
}

void ZComboBox::Show(HWND parent, int id)
{
    ShowNative(this, CBS_DROPDOWNLIST, parent, id, GetMenuFont());
}

void ZComboSimpleBox::Show(HWND parent, int id)
{
    ShowNative(this, CBS_DROPDOWN, parent, id, nullptr);
}

// ---- ZComboControl ----

ZComboControl::ZComboControl(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height),
      combo(std::make_unique<ZComboBox>(const_cast<char*>(""), left, top, width, height)),
      items(std::make_unique<ZStringList>())
{
}

ZComboControl::~ZComboControl()
{
    // The native list is not bound to its object: it is ours only while our window lives
    // and is still its parent (a handle left by a destroyed window may name another).
    HWND h = combo->GetHWND(), own = GetHWND();
    if (h && own && IsWindow(own) && IsWindow(h) && GetParent(h) == own) DestroyWindow(h);
}

void ZComboControl::Show(HWND parent, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    HWND h = CreateZControlWindow("zcombocontrol", GetCaption(), kChild, GetLeft(), GetTop(),
                                  GetWidth(), GetHeight(), parent, id, inst, nullptr,
                                  CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
    if (!h) {
        char number[32];
        wsprintfA(number, "%lu", GetLastError());
        ZMessageBoxA(nullptr, number, "CreateWindow:error", MB_OK);
    }
}

LRESULT ZComboControl::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    SetHWND(hwnd);
    combo->Show(hwnd, static_cast<int>(GetId()) + 1);
    HWND list = combo->GetHWND();
    for (ZStringElement* e = items->GetFirstStringElm(); e; e = e->GetNextStringElm())
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e->GetStr()));
    SendMessageA(list, CB_SETCURSEL, 0, 0);
    return DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
}

void ZComboControl::AddString(const char* text)
{
    items->CreateStringElm(text);
    HWND list = combo->GetHWND();
    if (list && IsWindow(list))
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

LRESULT ZComboControl::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    // The list starts 7 pixels per caption byte from the left, or further when the
    // caption needs more room in its font.
    combo->Move(ListLeft(), 0, combo->GetWidth(), 18, TRUE);
    return 0;
}

void ZComboControl::Move(int x, int y, int, int, int repaint)
{
    HWND h = GetHWND();
    if (!h) {
        ZMessageBoxA(nullptr, "ZControl::Move__hWndがNULLです。", "エラー", MB_OK);
        return;
    }
    SetLeft(x);
    SetTop(y);
    SetHeight(21);
    SetWidth(ListLeft() + combo->GetWidth() + 5);
    MoveWindow(h, x, y, GetWidth(), GetHeight(), repaint);
}

int ZComboControl::ListLeft() { return std::max(GetCaptionWidth() - 10, CaptionTextWidth() + 4); }

int ZComboControl::CaptionTextWidth()
{
    gdi::ClientDC dc(nullptr);
    gdi::SelectScope font(dc, CaptionFont());
    SIZE size{};
    const char* caption = GetCaption();
    GetTextExtentPoint32A(dc, caption, lstrlenA(caption), &size);
    return size.cx;
}

// The menu bar's font: the heading font's 12-pixel cell draws glyphs about 7 pixels high,
// too small to read beside the 18-pixel list.
HFONT ZComboControl::CaptionFont() { return GetMenuFont(); }

void ZComboControl::Draw(HDC hdc, RECT* rect)
{
    SetBkMode(hdc, TRANSPARENT);
    gdi::SelectScope font(hdc, CaptionFont());
    RECT text{rect->left, 0, combo->GetLeft() - 2, GetHeight()};
    DrawTextA(hdc, GetCaption(), -1, &text,
              DT_RIGHT | DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
}

bool ZComboControl::IsChoice(WPARAM wParam) const
{
    // The framework's own choice code, or the native list's change of selection, which
    // is how a user's choice in the child actually arrives.
    if (HIWORD(wParam) == ZCOMBO_CHOICE_MADE) return true;
    return static_cast<UINT_PTR>(LOWORD(wParam)) == combo->GetId() &&
           HIWORD(wParam) == CBN_SELCHANGE;
}

void ZComboControl::TakeChoice()
{
    selected.clear();
    HWND list = combo->GetHWND();
    const LRESULT row = SendMessageA(list, CB_GETCURSEL, 0, 0);
    if (row == CB_ERR) return;
    const LRESULT len = SendMessageA(list, CB_GETLBTEXTLEN, row, 0);
    if (len == CB_ERR) return;
    std::string text(static_cast<size_t>(len) + 1, '\0');
    const LRESULT got = SendMessageA(list, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(text.data()));
    text.resize(got == CB_ERR ? 0 : static_cast<size_t>(got));
    selected = std::move(text);
}

LRESULT ZComboControl::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (!IsChoice(wParam)) return DefWindowProcA(hwnd, WM_COMMAND, wParam, lParam);
    TakeChoice();
    if (listener && listener->GetHWND())
        SendMessageA(listener->GetHWND(), WM_COMMAND, wParam, reinterpret_cast<LPARAM>(hwnd));
    return 0;
}
