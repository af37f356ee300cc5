/*
 * Shows that work is in progress, in two forms. ZYomikomiPopup is a raised box with a wait text
 * and a progress bar, drawn in a memory bitmap that paintLock guards. ZYomikomiPopupX is an
 * invisible host for a ring of ZYomikomiElm dots, each a window of its own, and
 * DrawZYomikomiThread makes the light run round by posting colours to them. Both destructors
 * signal the stop, wait for the thread count to fall and only then destroy the windows.
 */
#include "ZYomikomiPopup.h"

#include "ZSharedObjects.h"
#include "core/BusySteps.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

constexpr int kPopupWidth = 150;
constexpr int kPopupHeight = 80;
constexpr RECT kTextRect{20, 20, 110, 40};
constexpr COLORREF kLight = 0xFAFAFA;
constexpr COLORREF kDark = 0x8A8A8A;
constexpr COLORREF kDotLit = 0x8A8A8A;
constexpr COLORREF kDotDim = 0x202020;
constexpr int kRingDots = 8;
// Slots 0 to 7 of dots are the ring; the one after them is the backdrop.
constexpr int kBackdrop = 8;

// A pop-up keeps its id for its children but gives its window none (a pop-up's menu
// slot holds a menu, not an id).
HWND CreatePopup(ZControl* c, DWORD exStyle, const char* className, HWND owner, int id)
{
    c->SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
    const DWORD style = WS_POPUP | WS_VISIBLE;
    const UINT classStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    if (!exStyle)
        return c->CreateZControlWindow(className, c->GetCaption(), style, c->GetLeft(), c->GetTop(),
                                       c->GetWidth(), c->GetHeight(), owner, 0, inst, nullptr,
                                       classStyle);
    return c->CreateZControlWindowEx(exStyle, className, c->GetCaption(), style, c->GetLeft(),
                                     c->GetTop(), c->GetWidth(), c->GetHeight(), owner, 0, inst,
                                     nullptr, classStyle);
}

// Callers clear the run flag first, or the count would have no reason to fall. The wait ends after
// 300 steps of 10 ms, about 3 seconds, even if the count is still above 0.
void WaitForThreads(const std::atomic<int>& threads)
{
    for (int waited = 0; threads.load() > 0 && waited < 3000; waited += 10)
        Sleep(10);
}
}  // namespace

// --- ZYomikomiPopup --------------------------------------------------------------

ZYomikomiPopup::ZYomikomiPopup(char* caption, int left, int top, int width, int height)
    : ZBitMapControl(caption, left, top, width, height),
      progressBar(std::make_unique<ZProgressBar>(Text(""), 0, 0, 120, 10)),
      waitCaption(caption ? caption : "")
{
    // The position and size passed in are replaced: the box is 150 by 80 and centred on the
    // desktop. On a 1920 by 1080 desktop that gives left 885 and top 500.
    RECT desk;
    GetWindowRect(GetDesktopWindow(), &desk);
    SetLeft(desk.left + (desk.right - desk.left - kPopupWidth) / 2);
    SetTop(desk.top + (desk.bottom - desk.top - kPopupHeight) / 2);
    SetWidth(kPopupWidth);
    SetHeight(kPopupHeight);
    GetBackGroundC()->SetDefCr(GetGray3Cr());
}

ZYomikomiPopup::~ZYomikomiPopup()
{
    progressBar->IsThFlag(0);
    WaitForThreads(threads);
    DestroyOwnedWindow(progressBar.get());
}

void ZYomikomiPopup::Show(HWND owner, int id)
{
    SetHWND(CreatePopup(this, 0, "zyomikomipopup", owner, id));
}

void ZYomikomiPopup::Draw()
{
    // The lock has to be recursive, since OnCreate already holds it when it calls Draw.
    std::lock_guard<std::recursive_mutex> lock(paintLock);
    HDC dc = GetMemHDC();
    if (!dc) return;
    const int w = GetWidth();
    const int h = GetHeight();
    gdi::Fill(dc, RECT{0, 0, w, h}, GetBackGroundC()->GetDefCr());
    // The bevel: three light lines at the left and top, each starting one pixel further in, then
    // two dark ones at the right and bottom. The dark lines come second and so win where the edges
    // meet.
    for (int i = 0; i < 3; ++i) {
        gdi::Line(dc, POINT{i, i}, POINT{i, h - i}, kLight);
        gdi::Line(dc, POINT{i, i}, POINT{w - i, i}, kLight);
    }
    for (int i = 0; i < 2; ++i) {
        gdi::Line(dc, POINT{w - 1 - i, i}, POINT{w - 1 - i, h}, kDark);
        gdi::Line(dc, POINT{i, h - 1 - i}, POINT{w, h - 1 - i}, kDark);
    }
}

LRESULT ZYomikomiPopup::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    {
        // Held over both calls, so another thread taking the lock finds either no bitmap or one
        // already drawn. It is let go before the progress bar's window is created.
        std::lock_guard<std::recursive_mutex> lock(paintLock);
        ZBitMapControl::OnCreate(hwnd, wParam, lParam);
        Draw();
    }
    progressBar->Show(hwnd, static_cast<int>(GetId()) + 1);
    return 0;
}

LRESULT ZYomikomiPopup::OnPaint(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    std::lock_guard<std::recursive_mutex> lock(paintLock);
    return ZBitMapControl::OnPaint(hwnd, wParam, lParam);
}

LRESULT ZYomikomiPopup::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    {
        std::lock_guard<std::recursive_mutex> lock(paintLock);
        ZBitMapControl::OnSize(hwnd, wParam, lParam);
    }
    // With a height of 80 the bar's top is at 50. The move comes after the lock is released.
    if (progressBar->GetHWND()) progressBar->Move(15, GetHeight() - 30, 120, 10, TRUE);
    return 0;
}

LRESULT ZYomikomiPopup::OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    std::lock_guard<std::recursive_mutex> lock(paintLock);
    return ZBitMapControl::OnDestroy(hwnd, wParam, lParam);
}

void ZYomikomiPopup::SetCaption(char* caption)
{
    std::lock_guard<std::recursive_mutex> lock(paintLock);
    // An own copy, with null turned into an empty text, so DrawWaitText can add its dots without
    // relying on the caller's buffer.
    waitCaption = caption ? caption : "";
    ZBitMapControl::SetCaption(caption);
}

// Clears and writes the text in the memory bitmap, then copies that area to the window in one go,
// so the cleared ground is not seen in between. Without a live window or a bitmap it does nothing.
void ZYomikomiPopup::DrawWaitText(const char* dots)
{
    std::lock_guard<std::recursive_mutex> lock(paintLock);
    HWND hwnd = GetHWND();
    HDC mem = GetMemHDC();
    if (!hwnd || !IsWindow(hwnd) || !mem) return;
    // The area from the text's corner as wide and high as the text's right and bottom.
    const RECT area{kTextRect.left, kTextRect.top, kTextRect.left + kTextRect.right,
                    kTextRect.top + kTextRect.bottom};
    // The area is (20, 20) to (130, 60) and holds the whole text rectangle, (20, 20) to (110, 40),
    // so a shorter text leaves nothing of a longer one behind.
    gdi::Fill(mem, area, GetBackGroundC()->GetDefCr());
    std::string text = waitCaption + dots;
    gdi::Text(mem, text.c_str(), kTextRect, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER,
              GetEditFont(), 0);
    gdi::ClientDC dc(hwnd);
    BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, mem, area.left,
           area.top, SRCCOPY);
}

// --- ZYomikomiElm ----------------------------------------------------------------

ZYomikomiElm::ZYomikomiElm(char* caption, int left, int top, int width, int height)
    : ZBitMapControl(caption, left, top, width, height)
{
    GetBackGroundC()->SetDefCr(0);
}

void ZYomikomiElm::Show(HWND owner, int id)
{
    SetHWND(CreatePopup(this, WS_EX_LAYERED, "zyomikomielm", owner, id));
    // A new dot starts fully transparent and is seen only when the host raises its alpha.
    SetAlpha(0);
}

void ZYomikomiElm::Draw() { FillBackBuffer(); }

LRESULT ZYomikomiElm::ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != ZYOMIKOMI_DOT_COLOUR)
        return ZBitMapControl::ZControlWndProc(hwnd, msg, wParam, lParam);
    GetBackGroundC()->SetDefCr(static_cast<COLORREF>(wParam));
    // The back buffer must have the new colour before the paint that the next line asks for.
    Draw();
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

void ZYomikomiElm::SetAlpha(int a)
{
    // Alpha runs from 0 to 255; the cast keeps only the low byte, so 256 would become 0. With
    // LWA_ALPHA alone the colour key has no effect.
    if (GetHWND()) SetLayeredWindowAttributes(GetHWND(), crKey, static_cast<BYTE>(a), LWA_ALPHA);
}

// --- ZYomikomiPopupX -------------------------------------------------------------

ZYomikomiPopupX::ZYomikomiPopupX(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
    GetBackGroundC()->SetDefCr(crKey);
    for (auto& dot : dots)
        dot = std::make_unique<ZYomikomiElm>(Text(""), 0, 0, 0, 0);
}

ZYomikomiPopupX::~ZYomikomiPopupX()
{
    running.store(0);
    WaitForThreads(threads);
    for (auto& dot : dots)
        DestroyOwnedWindow(dot.get());
}

void ZYomikomiPopupX::Show(HWND owner, int id)
{
    SetHWND(CreatePopup(this, WS_EX_LAYERED, "zyomikomipopupx", owner, id));
    // Only the colour key counts here, so the alpha of 0 is ignored. The pixels that OnEraseBkgnd
    // fills with crKey vanish, which leaves just the dots in view.
    if (GetHWND()) SetLayeredWindowAttributes(GetHWND(), crKey, 0, LWA_COLORKEY);
}

void ZYomikomiPopupX::Draw(HDC, RECT*) {}

LRESULT ZYomikomiPopupX::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    // The backdrop first, so the ring lies above it.
    dots[kBackdrop]->Show(hwnd, kBackdrop);
    for (int i = 0; i < kRingDots; ++i)
        dots[i]->Show(hwnd, i);
    return 0;
}

LRESULT ZYomikomiPopupX::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    LayOutDots(hwnd);  // during creation the object does not hold its window yet
    return 0;
}

void ZYomikomiPopupX::LayOutDots(HWND hwnd)
{
    // The dots are pop-ups, placed in screen coordinates and not relative to the host. So the
    // origin comes from the window rectangle and the size from the client rectangle.
    RECT window, client;
    if (!hwnd || !GetWindowRect(hwnd, &window) || !GetClientRect(hwnd, &client)) return;
    auto rects = busy::DotRingLayout(window.left, window.top, client.right, client.bottom);
    for (int i = 0; i < kDots; ++i) {
        const RECT& r = rects[i];
        if (dots[i]->GetHWND())
            dots[i]->Move(r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
}

LRESULT ZYomikomiPopupX::OnEraseBkgnd(HWND hwnd, WPARAM wParam, LPARAM)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    gdi::Fill(reinterpret_cast<HDC>(wParam), rc, crKey);
    return 1;
}

void ZYomikomiPopupX::ShowElement()
{
    if (GetHWND()) ShowWindow(GetHWND(), SW_SHOW);
    for (auto& dot : dots)
        dot->SetAlpha(100);
}

void ZYomikomiPopupX::ShowElement(RECT rc)
{
    HWND hwnd = GetHWND();
    if (!hwnd) return;
    const int x = rc.left + (rc.right - rc.left - GetWidth()) / 2;
    const int y = rc.top + (rc.bottom - rc.top - GetHeight()) / 2;
    Move(x, y, 150, 150, TRUE);
    // Called directly because a move that keeps the size brings no WM_SIZE, and the dots do not
    // follow the host by themselves.
    LayOutDots(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    // The ring gets about 39 percent opacity (100 of 255) and the backdrop about 20 (50 of 255).
    // The overload without a rectangle gives 100 to them all.
    for (int i = 0; i < kRingDots; ++i)
        dots[i]->SetAlpha(100);
    dots[kBackdrop]->SetAlpha(50);
}

void ZYomikomiPopupX::HideElement()
{
    for (auto& dot : dots)
        dot->SetAlpha(0);
}

void ZYomikomiPopupX::HideElementZero()
{
    // The dots turn transparent first, then the host shrinks to one pixel where it stands. The
    // windows stay alive.
    HideElement();
    if (GetHWND()) Move(GetLeft(), GetTop(), 1, 1, TRUE);
}

ZYomikomiElm* ZYomikomiPopupX::GetYomikomiElm(int i) const
{
    return (i >= 0 && i < kDots) ? dots[i].get() : nullptr;
}

DWORD WINAPI DrawZYomikomiThread(ZYomikomiPopupX* popup)
{
    // EnterThread and LeaveThread bracket the use of popup. Nothing may touch it after
    // LeaveThread, since a destructor waiting for this thread may then finish.
    popup->EnterThread();
    for (int k = 0; popup->Isthread(); k = (k + 1) % kRingDots) {
        // Adding kRingDots keeps the index from going negative: for k = 0 it gives 7, so dot 7
        // dims as dot 0 lights up. A full round takes about 800 ms.
        const int before = (k + kRingDots - 1) % kRingDots;
        // Posted, not sent, so this thread never waits for the window's thread, which may itself
        // be waiting in the destructor for this one to leave.
        PostMessageA(popup->GetYomikomiElm(k)->GetHWND(), ZYOMIKOMI_DOT_COLOUR, kDotLit, 0);
        PostMessageA(popup->GetYomikomiElm(before)->GetHWND(), ZYOMIKOMI_DOT_COLOUR, kDotDim, 0);
        Sleep(100);
    }
    popup->LeaveThread();
    return 0;
}
