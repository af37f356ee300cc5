/*
 * Shows a borderless picture window and, in its second class, a progress bar, a caption with
 * moving dots and a version text. A back buffer holds the picture, and painting and Draw copy it
 * to the window. CreateSplashHandleThread polls the handle counts, stores the percentage and dot
 * count in the splash and calls Draw from its own thread, so drawing, resizing and the window's
 * destruction share the recursive paintLock. The destructor raises closing, clears thFlag and
 * waits a limited time for that thread before it deletes the pen and brush.
 */
#include "ZSplashWindow.h"

#include <cstdio>
#include <string>

#include "ControlWindow.h"
#include "ZModalHook.h"
#include "ZSjisText.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

namespace {
constexpr int kSplashWidth = 500;
constexpr int kSplashHeight = 300;
constexpr size_t kLabelMaxBytes = 511;
// How long the destructor waits for the progress thread: far beyond one pass.
constexpr int kThreadEndWaitMs = 3000;

void CopyToWindow(HWND hwnd, HDC mem, const RECT& client)
{
    gdi::ClientDC dc(hwnd);
    BitBlt(dc, 0, 0, client.right - client.left, client.bottom - client.top, mem, 0, 0, SRCCOPY);
}

// The caption followed by its dots, cut on a character boundary.
std::string LabelText(const char* caption, int dots)
{
    static const char* const kDots[] = {"", ".", "..", "..."};
    std::string text = caption ? caption : "";
    if (dots >= 0 && dots <= 3) text += kDots[dots];
    // The dots are added before the cut, so a caption of 511 bytes or more loses them.
    text.resize(sjis::FitLen(text.c_str(), text.size(), kLabelMaxBytes));
    return text;
}

int SplashPercent(int count, int total)
{
    // Nothing to wait for counts as done, which also avoids dividing by zero. The cast below drops
    // the fraction: 1 of 3 gives 33, 2 of 3 gives 66.
    if (total <= 0) return 100;
    return static_cast<int>(static_cast<float>(count) / static_cast<float>(total) * 100.0f);
}

// `text` in the Fontable's font, background mode and default colour, with `format`.
void SplashText(HDC dc, const Fontable& f, const char* text, const RECT& r, UINT format)
{
    gdi::Font font(f.CreateFontFor(dc));
    gdi::Text(dc, text, r, format, font.get(), f.GetFontC()->GetDefCr(), f.GetMojiBKMode());
}
}  // namespace

ZSplashWindow::ZSplashWindow(char* caption, int left, int top, int width, int height)
    : ZBitMapControl(caption, left, top, width, height), myBitMap(nullptr), isLabelDraw(1),
      labelRc{}
{
    // The position and size passed in are replaced: the splash is 500 by 300 and centred, so a
    // 1920 by 1080 desktop gives left 710 and top 390.
    RECT desk;
    GetWindowRect(GetDesktopWindow(), &desk);
    SetLeft(desk.left + (desk.right - desk.left - kSplashWidth) / 2);
    SetTop(desk.top + (desk.bottom - desk.top - kSplashHeight) / 2);
    SetWidth(kSplashWidth);
    SetHeight(kSplashHeight);
    GetFontable()->GetFontC()->SetDefCr(0xFFFFFF);
    GetFontable()->SetFormat(DT_RIGHT | DT_BOTTOM);
    GetBackGroundC()->SetDefCr(0xF4F4F4);
}

ZSplashWindow::~ZSplashWindow() = default;

void ZSplashWindow::Show(HWND parent, int)
{
    SetHWND(ShowControlWindow(this, "zsplashwindow", WS_POPUP | WS_VISIBLE, parent, 0));
}

LRESULT ZSplashWindow::OnPaint(HWND hwnd, WPARAM, LPARAM)
{
    // The mutex must be recursive, since Draw below locks it again on the same thread.
    std::lock_guard<std::recursive_mutex> lock(paintLock);
    gdi::PaintScope paint(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    // An empty window is still validated, or WM_PAINT would come again and again.
    if (client.right - client.left > 0 && GetMemHDC()) {
        const RECT& r = paint.area();
        BitBlt(paint, r.left, r.top, r.right - r.left, r.bottom - r.top, GetMemHDC(), r.left,
               r.top, SRCCOPY);
        Draw();
    }
    return 0;
}

LRESULT ZSplashWindow::OnEraseBkgnd(HWND, WPARAM, LPARAM) { return 1; }

LRESULT ZSplashWindow::OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Waits for a Draw running on the progress thread, so the base class does not handle the
    // destruction in the middle of it.
    std::lock_guard<std::recursive_mutex> lock(paintLock);
    return ZBitMapControl::OnDestroy(hwnd, wParam, lParam);
}

void ZSplashWindow::PlaceLabel(const RECT& client)
{
    // A left edge of 0 marks the label as not yet placed; once placed, this method leaves it
    // alone. A 500 by 300 client gives the rectangle 10, 250, 480, 270.
    if (labelRc.left != 0 || client.left < 0) return;
    labelRc = RECT{client.left + 10, client.bottom - 50, client.right - 20, client.bottom - 30};
}

void ZSplashWindow::Draw()
{
    std::lock_guard<std::recursive_mutex> lock(paintLock);
    HWND hwnd = GetHWND();
    HDC mem = GetMemHDC();
    if (!hwnd || !mem) return;
    RECT client;
    GetClientRect(hwnd, &client);
    CopyToWindow(hwnd, mem, client);
    if (isLabelDraw == 1) {
        PlaceLabel(client);
        gdi::Fill(mem, labelRc, GetBackGroundC()->GetDefCr());
        SplashText(mem, *GetFontable(), GetCaption(), labelRc, GetFontable()->GetFormat());
    }
}

void ZSplashWindow::CreateControlBitMap(HWND hwnd)
{
    std::lock_guard<std::recursive_mutex> lock(paintLock);
    MakeBackBuffer(hwnd);  // the blank bitmap is made and owned all the same
    if (myBitMap) SelectObject(GetMemHDC(), myBitMap);
    RECT client;
    GetClientRect(hwnd, &client);
    CopyToWindow(hwnd, GetMemHDC(), client);
}

void ZSplashWindow::ReSizeBitMap(HWND hwnd)
{
    std::lock_guard<std::recursive_mutex> lock(paintLock);
    GetClientRect(hwnd, &rect);
    if (rect.right == GetBitWidth() && rect.bottom == GetBitHeight()) return;
    TakeClientSize();
    MakeBackBuffer(hwnd);
    // The rebuilt buffer starts with its own blank bitmap, so the picture has to be selected
    // again.
    if (myBitMap) SelectObject(GetMemHDC(), myBitMap);
}

void ZSplashWindow::ReNewBitMap(HWND hwnd)
{
    std::lock_guard<std::recursive_mutex> lock(paintLock);
    GetClientRect(hwnd, &rect);
    TakeClientSize();
    if (SetBitmapDimensionEx(GetMemHBIT(), GetWidth(), GetHeight(), nullptr)) {
        if (myBitMap) SelectObject(GetMemHDC(), myBitMap);
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(GetLastError()));
    ZMessageBoxA(nullptr, text, "Moveメソッドエラー", MB_OK);
}

ZSplashWindow2::ZSplashWindow2(char* caption, int left, int top, int width, int height)
    : ZSplashWindow(caption, left, top, width, height), position(0), thFlag(0),
      fuchiCr(0x383838), backCr(0xFFFFFF), progCr(0x858585), progLeft(20), progTop(230),
      progWidth(460), progHeight(10), sprBitMap(nullptr), progBrush(nullptr), progPen(nullptr),
      version{}, canmaCnt(0), sleepTotalTime(0), sleepTime(50)
{
}

ZSplashWindow2::~ZSplashWindow2()
{
    // The progress thread reads this object until it leaves, within one pass of its loop.
    closing.store(true);
    thFlag.store(0);
    for (int waited = 0; threads.load() > 0 && waited < kThreadEndWaitMs; waited += 10)
        Sleep(10);
    if (progBrush) DeleteObject(progBrush);
    if (progPen) DeleteObject(progPen);
}

bool ZSplashWindow2::EnterThread()
{
    // Counted before closing is read: a destructor that has set closing and then looks at threads
    // either sees this thread or has it turned away on the next line.
    ++threads;
    if (closing.load()) return false;
    thFlag.store(1);
    return true;
}

void ZSplashWindow2::SetCaption(char* caption)
{
    std::lock_guard<std::recursive_mutex> lock(paintLock);
    canmaCnt.store(0);
    sleepTotalTime.store(0);
    ZSplashWindow::SetCaption(caption);
}

void ZSplashWindow2::Show(HWND parent, int)
{
    SetHWND(ShowControlWindow(this, "ZSplashWindow2", WS_POPUP | WS_VISIBLE, parent, 0));
}

// SplashPercent goes above 100 when the count passes the total; the cap keeps the bar within
// progWidth.
void ZSplashWindow2::SetPosition(int p) { position.store(p > 100 ? 100 : p); }

void ZSplashWindow2::SetProgCR(COLORREF c)
{
    std::lock_guard<std::recursive_mutex> lock(paintLock);  // the thread draws with them
    progCr = c;
    // Draw selects these two only while it holds paintLock, so it is not using them when they are
    // deleted.
    if (progBrush) DeleteObject(progBrush);
    if (progPen) DeleteObject(progPen);
    progBrush = CreateSolidBrush(c);
    progPen = CreatePen(PS_SOLID, 1, c);
}

void ZSplashWindow2::SetVersion(const char* text)
{
    sjis::Copy(version, sizeof version, text);
}

void ZSplashWindow2::Draw()
{
    std::lock_guard<std::recursive_mutex> lock(paintLock);
    HWND hwnd = GetHWND();
    HDC mem = GetMemHDC();
    if (!hwnd || !IsWindow(hwnd) || !mem) return;
    RECT client;
    GetClientRect(hwnd, &client);
    if (client.right - client.left < 1) return;

    if (sprBitMap) SelectObject(mem, sprBitMap);
    gdi::ClientDC dc(hwnd);
    // The bar, caption and version are drawn on the window, not in the back buffer. This copy
    // wipes those of the last pass; without it, going from three dots to none would leave the old
    // dots visible.
    BitBlt(dc, 0, 0, client.right - client.left, client.bottom - client.top, mem, 0, 0, SRCCOPY);
    {
        // The progress pen and brush are this object's; absent ones leave the DC's own.
        gdi::SelectScope pen(dc, progPen);
        gdi::SelectScope brush(dc, progBrush);
        // At position 50 the right edge is 20 + 460 * 50 / 100 - 1 = 249. Multiplying first
        // matters: position / 100 alone would be 0 for anything below 100.
        Rectangle(dc, progLeft, progTop, progLeft + progWidth * position.load() / 100 - 1,
                  progTop + progHeight + 1);
    }

    const char* caption = GetCaption();
    if (IsLabelDraw() == 1 && caption[0]) {
        PlaceLabel(client);
        std::string text = LabelText(caption, canmaCnt.load());
        SplashText(dc, *GetFontable(), text.c_str(), *GetLabelRc(), GetFontable()->GetFormat());
    }
    if (version[0] && client.left >= 0) {
        RECT vr{client.right - 100, client.top + 10, client.right - 20, client.top + 30};
        SplashText(dc, *GetFontable(), version, vr,
                   DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
}

DWORD WINAPI CreateSplashHandleThread(ZSplashWindow2* s)
{
    if (!s->EnterThread()) {
        // EnterThread counts the thread even when it refuses it, so the count must be given back
        // on this path too.
        s->LeaveThread();
        return 0;
    }
    const int pause = s->GetSleepTime();
    int last = 0;
    while (s->ThreadGoesOn()) {
        int n = GetHandleCount();
        int total = GetAllHandleCount();
        if (n != last) {
            int p = SplashPercent(n, total);
            if (p != s->GetPosition()) {
                s->SetSleepTotalTime(0);
                s->SetPosition(p);
                s->Draw();
            }
        }
        // The time is a sum of pauses, not a clock reading: at the default 50 ms it takes 20
        // passes without a new percentage. The dots then go 0, 1, 2, 3 and back to 0.
        if (s->GetSleepTotalTime() >= 1000) {
            int dots = s->GetCanmaCnt() + 1;
            s->SetCanmaCnt(dots > 3 ? 0 : dots);
            s->Draw();
            s->SetSleepTotalTime(0);
        }
        // Tested after the drawing, so the final percentage is shown before the loop ends.
        if (n >= total) break;
        Sleep(pause);
        s->SetSleepTotalTime(s->GetSleepTotalTime() + pause);
        last = n;
    }
    // Cleared before LeaveThread, because the destructor may finish as soon as the thread count
    // reaches 0.
    s->IsThFlag(0);
    s->LeaveThread();  // the last touch of the splash
    return 0;
}
