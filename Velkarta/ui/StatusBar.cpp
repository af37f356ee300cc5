/*
 * Keeps three texts in fixed buffers and paints each into its own rectangle. OnSize computes the
 * rectangles, so they are empty until the first WM_SIZE. Other threads go through PostStatus,
 * which posts a heap copy of the text; ZControlWndProc receives it on the window's thread and
 * hands it to ShowStatus.
 */
#include "StatusBar.h"

#include <cstring>
#include <memory>

#include "ShellDraw.h"
#include "ZSjisText.h"

namespace {

constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;

}  // namespace

StatusBar::StatusBar(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
    GetPenC()->SetDefCr(0xDED7D0);
    GetFontable()->GetFontC()->SetDefCr(0x766D65);
    GetFontable()->SetFontSize(9);
    GetFontable()->SetFormat(kTextFormat);
}

void StatusBar::Show(HWND parent, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    SetHWND(CreateZControlWindow("StatusBar", "", WS_CHILD | WS_VISIBLE, GetLeft(), GetTop(), GetWidth(),
                                 GetHeight(), parent, id, inst, nullptr, CS_VREDRAW | CS_HREDRAW));
}

LRESULT StatusBar::ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == STATUSBAR_POST_TEXT) {
        // Adopts the array that PostStatus let go, so it is freed when this block ends.
        std::unique_ptr<char[]> text(reinterpret_cast<char*>(lParam));
        ShowStatus(text.get());
        return 0;
    }
    return ZControl::ZControlWndProc(hwnd, msg, wParam, lParam);
}

LRESULT StatusBar::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZControl::OnCreate(hwnd, wParam, lParam);
    return 0;
}

LRESULT StatusBar::OnSize(HWND hwnd, WPARAM, LPARAM)
{
    RECT c;
    GetClientRect(hwnd, &c);
    ToolRect = RECT{c.left + 10, c.top, c.left + 90, c.bottom};
    FileRect = RECT{c.left + 95, c.top, c.left + 595, c.bottom};
    // A client 1000 wide gives 600..990; at 610 or less no width is left.
    StatusRect = RECT{c.left + 600, c.top, c.right - 10, c.bottom};
    return 0;
}

void StatusBar::Draw(HDC hdc, RECT* rect)
{
    shell::FillSolid(hdc, *rect, GetBackGroundC()->GetDefCr());
    shell::HorizontalLine(hdc, rect->left, rect->right, rect->top, GetPenC()->GetDefCr());
    // A copy, because the alignment changes below and must not stick to the control's own font.
    Fontable font = *GetFontable();
    const COLORREF colour = font.GetFontC()->GetDefCr();
    font.SetFormat(kTextFormat);
    font.PaintText(hdc, ToolText, ToolRect, colour);
    font.PaintText(hdc, FileText, FileRect, colour);
    font.SetFormat(kTextFormat | DT_RIGHT);
    font.PaintText(hdc, StatusText, StatusRect, colour);
}

void StatusBar::SetStatusText(const char* text) { sjis::Copy(StatusText, sizeof StatusText, text ? text : ""); }
void StatusBar::SetToolText(const char* text) { sjis::Copy(ToolText, sizeof ToolText, text ? text : ""); }
void StatusBar::SetFileText(const char* text) { sjis::Copy(FileText, sizeof FileText, text ? text : ""); }

void StatusBar::ShowStatus(const char* text)
{
    SetStatusText(text);
    // The setters only store their text; this method also asks for the repaint.
    if (GetHWND()) InvalidateRect(GetHWND(), &StatusRect, FALSE);
}

void StatusBar::PostStatus(HWND bar, const char* text)
{
    if (!bar || !IsWindow(bar)) return;
    const size_t n = std::strlen(text ? text : "") + 1;
    auto copy = std::make_unique<char[]>(n);
    std::memcpy(copy.get(), text ? text : "", n);
    // Ownership passes to the bar only when the post succeeds; otherwise the unique_ptr still
    // frees the copy.
    if (PostMessageA(bar, STATUSBAR_POST_TEXT, 0, reinterpret_cast<LPARAM>(copy.get()))) copy.release();
}
