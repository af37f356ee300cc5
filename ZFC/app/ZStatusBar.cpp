/*
 * Draws a status bar with a line along its top edge, a right-aligned caption and, in the operate
 * variant, a progress bar followed by a left-aligned comment. Both variants paint through Paint
 * and differ in the text rectangle and comment they pass. SetProgComment only stores its text; the
 * new comment appears at the next paint, which a ZSTATUSBAR_REPAINT command can request.
 */
#include "ZStatusBar.h"

#include "ZProgressBar.h"
#include "ZSharedObjects.h"
#include "ZSjisText.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"

namespace {
// DT_VCENTER takes effect only together with DT_SINGLELINE, so the two belong together.
constexpr UINT kTextFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER;

}  // namespace

ZStatusBar::ZStatusBar(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height), controlList(new ZControlList), ctrlLeft(10),
      lineCr(0xE0E0E0)
{
    GetBackGroundC()->SetDefCr(0xF4F4F4);
}

ZStatusBar::~ZStatusBar() { delete controlList; }

void ZStatusBar::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zstatusbar", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZStatusBar::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
}

void ZStatusBar::Draw(HDC hdc, RECT* r)
{
    Paint(hdc, RECT{r->left, r->top, r->right - 10, r->bottom}, nullptr);
}

void ZStatusBar::Paint(HDC hdc, RECT textRect, const char* comment)
{
    const COLORREF ink = GetTextColor(hdc);  // the paint DC's own text colour
    const char* caption = GetCaption();
    // Caption and comment share one rectangle, the caption set against its right edge and the
    // comment against its left. Empty texts are skipped.
    if (caption[0]) gdi::Text(hdc, caption, textRect, kTextFormat | DT_RIGHT, Get18mhFont(), ink);
    if (comment && comment[0]) gdi::Text(hdc, comment, textRect, kTextFormat, Get18mhFont(), ink);
    gdi::Line(hdc, POINT{0, 0}, POINT{GetWidth(), 0}, lineCr);
}

ZOperateStatusBar::ZOperateStatusBar(char* caption, int left, int top, int width, int height)
    : ZStatusBar(caption, left, top, width, height), message{},
      progressBar(new ZProgressBarX(const_cast<char*>(""), 0, 0, 120, 10)), progComment{}
{
}

ZOperateStatusBar::~ZOperateStatusBar()
{
    // The bar owns this raw pointer; the window has to go before the object is deleted.
    DestroyOwnedWindow(progressBar);
    delete progressBar;
}

void ZOperateStatusBar::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zoperatestatusbar", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZOperateStatusBar::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    progressBar->Show(hwnd, static_cast<int>(GetId()) + 1);
    return 0;
}

LRESULT ZOperateStatusBar::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    RECT client;
    GetClientRect(hwnd, &client);
    // Centres the progress bar vertically: in a client area 30 high, a bar 10 high starts at 15 -
    // 5 = 10. Its size is kept.
    progressBar->Move(client.left + 10, client.bottom / 2 - progressBar->GetHeight() / 2,
                      progressBar->GetWidth(), progressBar->GetHeight(), 1);
    return 0;
}

LRESULT ZOperateStatusBar::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Only the repaint request ends here; other commands climb to the parent through the base
    // class.
    if (LOWORD(wParam) != ZSTATUSBAR_REPAINT) return ZStatusBar::OnCommand(hwnd, wParam, lParam);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

// Computes the area right of the progress bar. With the bar at 10 and 120 wide, a 600 by 30 client
// area gives left 140, top 2, right 590, bottom 28. Without a window the client area counts as
// empty.
void ZOperateStatusBar::SetProgCommentRect(RECT* r)
{
    RECT client{};
    if (GetHWND()) GetClientRect(GetHWND(), &client);
    r->left = progressBar->GetLeft() + progressBar->GetWidth() + 10;
    r->top = client.top + 2;
    r->right = client.right - 10;
    r->bottom = client.bottom - 2;
}

void ZOperateStatusBar::SetProgComment(const char* comment)
{
    sjis::Copy(progComment, sizeof progComment, comment);
}

void ZOperateStatusBar::Draw(HDC hdc, RECT* r)
{
    // This must stay the same left edge as in SetProgCommentRect, or the comment would be drawn
    // outside the area reported there.
    int left = progressBar->GetLeft() + progressBar->GetWidth() + 10;
    Paint(hdc, RECT{left, r->top, r->right - 10, r->bottom}, progComment);
}
