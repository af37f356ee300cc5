/*
 * A control that draws a frame, a bold caption and a stretched picture over it, and takes a new
 * picture by Ctrl+V. Two handles are kept: bitmap is the one drawn, and pasted is the copy this
 * object owns. OnKeyDown changes them and then calls Notify, which repaints and tells the parent.
 * The mouse and focus handlers only set state and invalidate, and Draw works out the look.
 */
#include "ZBitmap.h"

#include "core/ClipboardBitmap.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

namespace {
constexpr int kMargin = 20;
}  // namespace

ZBitmap::ZBitmap(char* caption, int left, int top, int width, int height)
    : ZStateControl(caption, left, top, width, height)
{
    GetBackGroundC()->SetDefCr(0xFDFDFD);
}

ZBitmap::~ZBitmap()
{
    // Only pasted is deleted; bitmap may hold the same handle, and deleting both would free it
    // twice.
    if (pasted) DeleteObject(pasted);
}

void ZBitmap::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZBitmap", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZBitmap::Draw(HDC hdc, RECT* rect)
{
    const Colorable* frame = GetPenC();
    // Each later test overrides the earlier ones: disabled beats focus, focus beats selected, and
    // selected beats mouse over.
    COLORREF line = isMouseOver() ? frame->GetOverCr() : frame->GetDefCr();
    if (isSelect()) line = frame->GetSelectCr();
    if (GetFocus() == GetHWND()) line = frame->GetFocusCr();
    if (!isEnable()) line = frame->GetDisableCr();
    gdi::Frame(hdc, *rect, line);

    char* caption = GetCaption();
    if (caption && caption[0]) {
        const Fontable* font = GetFontable();
        // A negative height asks for character height without internal leading: 10 points at 96
        // dpi gives -13.
        int height = MulDiv(font->GetFontSize(), -GetDeviceCaps(hdc, LOGPIXELSY), 72);
        gdi::Font bold(CreateFontA(height, 0, 0, 0, FW_BOLD, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0,
                                   font->GetFontMenu()));
        gdi::Text(hdc, caption, *rect, font->GetFormat(), bold.get(), font->GetFontC()->GetDefCr(),
                  font->GetMojiBKMode());
    }

    BITMAP info{};
    if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return;
    gdi::MemoryDC source(hdc);
    gdi::SelectScope picture(source, bitmap);
    int oldMode = SetStretchBltMode(hdc, COLORONCOLOR);
    // The whole picture fills what the margins leave, whatever its proportions: a 200 by 100
    // rectangle leaves 160 by 60.
    StretchBlt(hdc, rect->left + kMargin, rect->top + kMargin,
               rect->right - rect->left - 2 * kMargin, rect->bottom - rect->top - 2 * kMargin,
               source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    // The DC belongs to the caller, so it gets its old mode back.
    SetStretchBltMode(hdc, oldMode);
}

LRESULT ZBitmap::OnLButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    SetCapture(hwnd);
    SetFocus(hwnd);
    Statable::isSelect(1);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT ZBitmap::OnLButtonUp(HWND hwnd, WPARAM, LPARAM)
{
    if (GetCapture() == hwnd) ReleaseCapture();
    Statable::isSelect(0);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT ZBitmap::OnKillFocus(HWND hwnd, WPARAM, LPARAM)
{
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

void ZBitmap::Notify(HWND hwnd)
{
    InvalidateRect(hwnd, nullptr, TRUE);
    SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetId()), 0),
                 reinterpret_cast<LPARAM>(hwnd));
}

LRESULT ZBitmap::OnKeyDown(HWND hwnd, WPARAM key, LPARAM lParam)
{
    if (!isEnable()) return 0;
    if (key == VK_DELETE) {
        // The pasted copy stays owned and is freed by the next paste or the destructor.
        bitmap = nullptr;
        Notify(hwnd);
        return 0;
    }
    if (key == 'V' && GetKeyState(VK_CONTROL) < 0) {
        // The clipboard's own handle dies with its next change: keep a copy.
        HBITMAP copy = clip::PasteBitmapCopy(hwnd);
        if (!copy) return 0;
        // The old copy goes only once a new one is in hand, so a failed paste leaves the picture
        // as it was. Both members hold the new handle before Notify asks for a repaint.
        if (pasted) DeleteObject(pasted);
        pasted = copy;
        bitmap = copy;
        Notify(hwnd);
        return 0;
    }
    return ZStateControl::OnKeyDown(hwnd, key, lParam);
}
