/*
 * Draws progress bars into a memory bitmap: a glossy one with a frame, a plain one in a single
 * colour, pop-up forms of both and a simple framed panel. Setting a position only stores the
 * percentage; the picture changes with the next Draw and reaches the window by a paint or a direct
 * copy. In the glossy bar one lock covers drawing, copying, painting, resizing and destruction, so
 * these can run on different threads. The plain bar has no lock and redraws on a command message
 * instead.
 */
#include "ZProgressBar.h"

#include "ZGradient.h"
#include "ZSharedObjects.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

ZProgressBar::ZProgressBar(char* caption, int left, int top, int width, int height)
    : ZBitMapControl(caption, left, top, width, height), position(0), thFlag(0),
      topCr(0xFFB863), bottomCr(0x8B4E10)
{
}

void ZProgressBar::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zprogressbar", WS_CHILD | WS_VISIBLE, parent, id));
}

// Only the upper end is limited. Zero and negative values are stored as they are, and Draw then
// leaves the bar empty.
void ZProgressBar::SetPosition(int p) { position.store(p > 100 ? 100 : p); }

void ZProgressBar::Draw()
{
    // The lock is recursive, so a handler that already holds it can reach another locked method on
    // the same thread without blocking itself.
    std::lock_guard<std::recursive_mutex> lock(paintLock);
    HDC dc = GetMemHDC();
    if (!dc) return;
    int w = GetWidth();
    int h = GetHeight();
    PatBlt(dc, 0, 0, w, h, PATCOPY);
    gdi::Box(dc, RECT{0, 0, w, h}, 0x8A8A8A, 0xFFF8F8);
    int p = position.load();
    if (p <= 0) return;
    // Stays one pixel inside the frame. Multiplying before dividing keeps the precision: 50
    // percent of a width of 200 gives 50 * 200 / 100 - 1 = 99 as the right edge.
    RECT done{1, 1, p * w / 100 - 1, h - 1};
    GlossyTwoColorsGradient(dc, &done, topCr, bottomCr, 48);
}

LRESULT ZProgressBar::OnPaint(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    std::lock_guard<std::recursive_mutex> lock(paintLock);
    return ZBitMapControl::OnPaint(hwnd, wParam, lParam);
}

LRESULT ZProgressBar::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Keeps the base class from handling the new size while another thread draws or copies the
    // bitmap.
    std::lock_guard<std::recursive_mutex> lock(paintLock);
    return ZBitMapControl::OnSize(hwnd, wParam, lParam);
}

LRESULT ZProgressBar::OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    std::lock_guard<std::recursive_mutex> lock(paintLock);
    return ZBitMapControl::OnDestroy(hwnd, wParam, lParam);
}

// Puts the bitmap on the window at once, without waiting for WM_PAINT. It shows the last Draw and
// does not draw anew.
void ZProgressBar::CopyToWindow()
{
    std::lock_guard<std::recursive_mutex> lock(paintLock);
    HWND hwnd = GetHWND();
    if (!hwnd || !IsWindow(hwnd) || !GetMemHDC()) return;
    gdi::ClientDC dc(hwnd);
    BitBlt(dc, 0, 0, GetWidth(), GetHeight(), GetMemHDC(), 0, 0, SRCCOPY);
}

ZProgressBarPopup::ZProgressBarPopup(char* caption, int left, int top, int width, int height)
    : ZProgressBar(caption, left, top, width, height)
{
}

void ZProgressBarPopup::Show(HWND owner, int)
{
    SetHWND(ShowControlWindow(this, "zprogressbarpopup", WS_POPUP | WS_VISIBLE, owner, 0));
}

ZProgressBarX::ZProgressBarX(char* caption, int left, int top, int width, int height)
    : ZBitMapControl(caption, left, top, width, height), position(0), thFlag(0),
      fuchiCr(0x383838), backCr(0xFFFFFF), progCr(0x858585), defBrush(nullptr), defPen(nullptr)
{
}

ZProgressBarX::~ZProgressBarX()
{
    if (defBrush) DeleteObject(defBrush);
    if (defPen) DeleteObject(defPen);
}

void ZProgressBarX::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zprogressbarx", WS_CHILD | WS_VISIBLE, parent, id));
}

// Zero is raised to 1, so only a negative position leads to the early return in Draw.
void ZProgressBarX::SetPosition(int p)
{
    if (p > 100) p = 100;
    else if (p == 0) p = 1;
    position.store(p);
}

void ZProgressBarX::Draw()
{
    HDC dc = GetMemHDC();
    if (!dc) return;
    gdi::Fill(dc, RECT{0, 0, GetWidth(), GetHeight()}, GetBackGroundC()->GetDefCr());
    int p = position.load();
    if (p <= 0) return;
    // Rectangle with no outline: the fill stops one pixel short of right and bottom.
    gdi::SelectNew<HBRUSH> fill(dc, gdi::SolidBrush(progCr));
    gdi::SelectScope noOutline(dc, GetStockObject(NULL_PEN));
    // The extra 1 in the height makes up for the pixel lost at the bottom. At 50 percent of a
    // width of 200 the right edge passed is 99, so the fill ends at column 97.
    Rectangle(dc, 0, 0, p * GetWidth() / 100 - 1, GetHeight() + 1);
}

LRESULT ZProgressBarX::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZBitMapControl::OnCreate(hwnd, wParam, lParam);
    // Both objects live until the destructor deletes them, so the null tests keep a second
    // creation of the window from leaking the first pair.
    if (!defBrush) defBrush = CreateSolidBrush(progCr);
    if (!defPen) defPen = CreatePen(PS_SOLID, 1, progCr);
    return 0;
}

LRESULT ZProgressBarX::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The redraw command makes Draw run on the thread that owns the window, since that thread
    // handles its messages. Other commands go to the base class.
    if (LOWORD(wParam) != ZPROGRESSBAR_REDRAW) return ZBitMapControl::OnCommand(hwnd, wParam, lParam);
    Draw();
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

ZProgressBarXPopup::ZProgressBarXPopup(char* caption, int left, int top, int width, int height)
    : ZProgressBarX(caption, left, top, width, height)
{
    GetBackGroundC()->SetDefCr(0);
}

void ZProgressBarXPopup::Show(HWND owner, int)
{
    SetId(0);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
    SetHWND(CreateZControlWindowEx(WS_EX_LAYERED, "zprogressbarxpopup", GetCaption(),
                                   WS_POPUP | WS_VISIBLE, GetLeft(), GetTop(), GetWidth(),
                                   GetHeight(), owner, 0, inst, nullptr,
                                   CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
    // Pixels in the key colour become transparent. The alpha value of 0 has no effect, because
    // only LWA_COLORKEY is given.
    if (GetHWND()) SetLayeredWindowAttributes(GetHWND(), crKey, 0, LWA_COLORKEY);
}

ZTusinProgress::ZTusinProgress(char* caption, int left, int top, int width, int height)
    : ZBitMapControl(caption, left, top, width, height)
{
    GetBackGroundC()->SetDefCr(GetGray1Cr());
}

void ZTusinProgress::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ztusinprogress", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZTusinProgress::Draw()
{
    HDC dc = GetMemHDC();
    if (!dc) return;
    gdi::Box(dc, RECT{0, 0, GetWidth(), GetHeight()}, GetGray2Cr(), GetBackGroundC()->GetDefCr());
}
