/*
 * Binds a C++ control object to a Win32 window and turns that window's messages into handler
 * calls. A creation call registers the window class and leaves the object in the static ZCtrl;
 * WM_NCCREATE moves that pointer into the window's user data, where the dispatcher finds it until
 * OnDestroy clears it. Base handlers paint through Draw, erase with the background colour or fall
 * back to DefWindowProcA. The remaining code shapes window regions, keeps one tooltip per control
 * and restacks owned pop-ups, with a separate path for Wine.
 */
#include "ZControl.h"

#include <commctrl.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ZModalHook.h"
#include "ZSjisText.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

// Holds the object whose window is being created, between RegisterZControlClass and WM_NCCREATE.
// There is one slot for all controls, so it relies on windows being created one at a time.
ZControl* ZControl::ZCtrl = nullptr;

namespace {
// Read by the splash thread while the UI thread creates windows.
std::atomic<int> g_liveWindows{0};
// A target set through SetAllHWNDCount; nothing in the message handling changes it, unlike
// g_liveWindows, which follows WM_CREATE and OnDestroy.
std::atomic<int> g_expectedWindows{0};
std::atomic<int> g_bitmapControls{0};

// The copy comes from new[], so its owner must release it with delete[]. Null stays null, which
// lets a control tell "no caption" from an empty one.
char* HeapCopy(const char* text)
{
    if (!text) return nullptr;
    size_t n = std::strlen(text) + 1;
    char* copy = new char[n];
    std::memcpy(copy, text, n);
    return copy;
}
}  // namespace

int GetHandleCount() { return g_liveWindows.load(); }
void ZSetHandleCount(int count) { g_liveWindows.store(count); }
void SetAllHWNDCount(int total) { g_expectedWindows.store(total); }
int GetAllHandleCount() { return g_expectedWindows.load(); }
int GetCreateBitMapCount() { return g_bitmapControls.load(); }
void ZCountBitMapControl() { ++g_bitmapControls; }

// Makes no window: hwnd stays null until one is created, and methods that need a window test for
// that. The caption is copied, so the caller keeps its own buffer.
ZControl::ZControl(char* caption_, int left_, int top_, int width_, int height_)
    : ToolTipHWND(nullptr), ToolTipText{}, InitCaption(nullptr),
      hwnd(nullptr), left(left_), top(top_), width(width_), height(height_), cnIcon(nullptr),
      cnIconsm(nullptr), backGroundC(new Colorable), penC(new Colorable), fontable(new Fontable),
      myClassName{}, id(0), menuHandle(nullptr), enabled(1), hInst(nullptr),
      caption(HeapCopy(caption_)), viewHeight(0), viewWidth(0), countedLive(false)
{
}

// The window's user data holds a plain pointer to this object, so the window has to be destroyed
// first; OnDestroy then clears the pointer and no later message reaches the object.
ZControl::~ZControl()
{
    delete backGroundC;
    delete penC;
    delete fontable;
    delete[] caption;
    delete[] InitCaption;
}

char* ZControl::GetCaption()
{
    return CaptionCopy.Hand(caption);
}

// With a null caption nothing is written, so out keeps its earlier contents.
void ZControl::GetCaption(char* out)
{
    if (out && caption) std::strcpy(out, caption);
}

void ZControl::SetCaption(char* text)
{
    // Copied before the old caption is freed, so text may point into the current caption.
    char* copy = HeapCopy(text);
    delete[] caption;
    caption = copy;
    if (hwnd) {
        SetWindowTextA(hwnd, caption ? caption : "");
        InvalidateRect(hwnd, nullptr, TRUE);
    }
}

void ZControl::SetInitCaption(char* text)
{
    char* copy = HeapCopy(text);
    delete[] InitCaption;
    InitCaption = copy;
    SetCaption(text);
}

// Compares the current caption with the one recorded by SetInitCaption. Two nulls count as
// unchanged and a single null as changed; otherwise the texts decide, so "12" edited to "13" gives
// 1 and edited back to "12" gives 0.
int ZControl::IsUpdate()
{
    if (!InitCaption || !caption) return (InitCaption == caption) ? 0 : 1;
    return lstrcmpA(caption, InitCaption) != 0 ? 1 : 0;
}

// An empty hook called from OnPaint. A control without its own version shows just the erased
// background.
void ZControl::Draw(HDC, RECT*) {}

// Needs an existing window. Without one it reports the error and leaves the stored position and
// size as they were.
void ZControl::Move(int x, int y, int w, int h, int repaint)
{
    if (!hwnd) {
        char text[128];
        std::snprintf(text, sizeof text, "エラークラス:%s:エラー番号:%lu", "",
                      static_cast<unsigned long>(GetLastError()));
        ZMessageBoxA(nullptr, text, "Moveメソッドエラー", MB_OK);
        return;
    }
    // Stored before MoveWindow, because that call sends WM_MOVE and WM_SIZE before it returns and
    // their handlers should already see the new values.
    left = x;
    top = y;
    width = w;
    height = h;
    MoveWindow(hwnd, x, y, w, h, repaint);
}

int ZControl::isEnable() { return enabled; }

// Sets a flag and repaints; it does not call EnableWindow. Windows therefore keeps delivering
// mouse and keyboard input, and a handler that must ignore it has to test the flag itself.
void ZControl::isEnable(int enable)
{
    enabled = enable;
    if (hwnd) InvalidateRect(hwnd, nullptr, TRUE);
}

void ZControl::SetMyClassName(const char* name)
{
    sjis::Copy(myClassName, sizeof myClassName, name);
}

void ZControl::UpdateThemaColor() {}

// Differs from the Ex variant in its white-window class brush and in staying silent on failure, so
// the caller must check for a null result.
HWND ZControl::CreateZControlWindow(const char* className, const char* windowName, DWORD style,
                                    int x, int y, int w, int h, HWND parent, UINT_PTR id_,
                                    HINSTANCE inst, void* param, UINT classStyle)
{
    // A class brush may be a system colour index plus one instead of a real brush handle, hence
    // the cast.
    RegisterZControlClass(className, inst, classStyle, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return CreateBoundWindow(0, className, windowName, style, x, y, w, h, parent, id_, inst, param);
}

HWND ZControl::CreateZControlWindowEx(DWORD exStyle, const char* className,
                                      const char* windowName, DWORD style, int x, int y, int w,
                                      int h, HWND parent, UINT_PTR id_, HINSTANCE inst,
                                      void* param, UINT classStyle)
{
    RegisterZControlClass(className, inst, classStyle,
                          static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    HWND created = CreateBoundWindow(exStyle, className, windowName, style, x, y, w, h, parent,
                                     id_, inst, param);
    // Read straight after the failed creation, before another API call can replace the error code.
    if (!created) {
        char text[32];
        std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(GetLastError()));
        ZMessageBoxA(nullptr, text, "CreateWindowEx:error", MB_OK);
    }
    return created;
}

void ZControl::RegisterZControlClass(const char* className, HINSTANCE inst, UINT classStyle,
                                     HBRUSH background)
{
    // Must be set before CreateWindowExA runs, since WM_NCCREATE arrives inside that call and
    // takes the pointer from here.
    ZCtrl = this;
    SetMyClassName(className);

    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = classStyle;
    wc.lpfnWndProc = DispatchZControlWndProc;
    wc.hInstance = inst;
    wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = className;
    wc.hIconSm = cnIconsm;
    // The first registration of a name wins: a later control using the same class name but another
    // style, brush or small icon gets the first one's settings.
    RegisterClassExA(&wc);  // fails harmlessly when the class already exists
}

// Expects RegisterZControlClass to have run just before. It records hInst but not hwnd; the new
// handle is only returned.
HWND ZControl::CreateBoundWindow(DWORD exStyle, const char* className, const char* windowName,
                                 DWORD style, int x, int y, int w, int h, HWND parent,
                                 UINT_PTR id_, HINSTANCE inst, void* param)
{
    // A pop-up made visible at an empty size is parked until it is used (a list, a menu, a
    // loading pop-up): it is shown without being activated. Activated, it would take the
    // activation from the window that made it for nothing, and a window manager on an X
    // display would take it among the windows it manages and keep it in its task list
    // (Alt+Tab) as a blank entry for the whole session.
    const bool parked = (style & (WS_CHILD | WS_POPUP | WS_VISIBLE)) == (WS_POPUP | WS_VISIBLE) && (w <= 0 || h <= 0);
    // For a child window the menu argument carries the control id; for other windows it is a real
    // menu handle.
    HWND created = CreateWindowExA(exStyle, className, windowName, parked ? style & ~WS_VISIBLE : style, x, y, w, h,
                                   parent, reinterpret_cast<HMENU>(id_), inst, param);
    if (created && parked) ShowWindow(created, SW_SHOWNA);
    hInst = inst;
    if (ZCtrl == this) ZCtrl = nullptr;  // creation failed before binding: clear the slot
    return created;
}

// Messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO, find no object and get 0, as do
// those that follow OnDestroy. If ZCtrl is null at WM_NCCREATE, the same 0 makes the window
// creation fail.
LRESULT CALLBACK ZControl::DispatchZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam,
                                                   LPARAM lParam)
{
    if (msg == WM_NCCREATE) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(ZCtrl));
        // Emptied at once, so that a window created from inside this one's WM_CREATE handler
        // starts with a free slot.
        ZCtrl = nullptr;
    }
    auto* self = reinterpret_cast<ZControl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self) return 0;
    // Counted before the handler runs, so if OnCreate refuses the window with -1, the WM_DESTROY
    // that follows lowers the count again. The flag guards against counting the same object twice.
    if (msg == WM_CREATE && !self->countedLive) {
        ++g_liveWindows;
        self->countedLive = true;
    }
    return self->ZControlWndProc(hwnd, msg, wParam, lParam);
}

// Routes each listed message to its handler and everything else to DefWindowProcA. A new message
// needs both a case here and a handler body, and the brush handlers need their HBRUSH cast to
// LRESULT.
LRESULT ZControl::ZControlWndProc(HWND hwnd_, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE: return OnCreate(hwnd_, wParam, lParam);
    case WM_PAINT: return OnPaint(hwnd_, wParam, lParam);
    case WM_ERASEBKGND: return OnEraseBkgnd(hwnd_, wParam, lParam);
    case WM_SIZE: return OnSize(hwnd_, wParam, lParam);
    case WM_DESTROY: return OnDestroy(hwnd_, wParam, lParam);
    case WM_COMMAND: return OnCommand(hwnd_, wParam, lParam);
    case WM_MOUSEMOVE: return OnMouseMove(hwnd_, wParam, lParam);
    case WM_MOUSELEAVE: return OnMouseLeave(hwnd_, wParam, lParam);
    case WM_LBUTTONDOWN: return OnLButtonDown(hwnd_, wParam, lParam);
    case WM_LBUTTONUP: return OnLButtonUp(hwnd_, wParam, lParam);
    case WM_RBUTTONDOWN: return OnRButtonDown(hwnd_, wParam, lParam);
    case WM_RBUTTONUP: return OnRButtonUp(hwnd_, wParam, lParam);
    case WM_TIMER: return OnTimer(hwnd_, wParam, lParam);
    case WM_KEYDOWN: return OnKeyDown(hwnd_, wParam, lParam);
    case WM_CHAR: return OnChar(hwnd_, wParam, lParam);
    case WM_MOUSEWHEEL: return OnMouseWheel(hwnd_, wParam, lParam);
    case WM_CTLCOLORSTATIC: return reinterpret_cast<LRESULT>(OnCTLColorStatic(hwnd_, wParam, lParam));
    case WM_CTLCOLORBTN: return reinterpret_cast<LRESULT>(OnCTLColorBtn(hwnd_, wParam, lParam));
    case WM_CTLCOLOREDIT: return reinterpret_cast<LRESULT>(OnCTLColorEdit(hwnd_, wParam, lParam));
    case WM_MOVE: return OnMove(hwnd_, wParam, lParam);
    case WM_LBUTTONDBLCLK: return OnLbuttonDclick(hwnd_, wParam, lParam);
    case WM_SETFOCUS: return OnSetFocus(hwnd_, wParam, lParam);
    case WM_KILLFOCUS: return OnKillFocus(hwnd_, wParam, lParam);
    case WM_NULL: return OnRadioBtClicked(hwnd_, wParam, lParam);
    case WM_IME_CHAR: return OnIMEChar(hwnd_, wParam, lParam);
    case WM_IME_KEYDOWN: return OnIMEKeyDown(hwnd_, wParam, lParam);
    case WM_IME_NOTIFY: return OnIMENotify(hwnd_, wParam, lParam);
    case WM_IME_STARTCOMPOSITION: return OnIMEStartComposition(hwnd_, wParam, lParam);
    case WM_IME_COMPOSITION: return OnIMEComposition(hwnd_, wParam, lParam);
    case BM_SETCHECK: return OnBmSetCheck(hwnd_, wParam, lParam);
    case WM_NOTIFY: return OnNotify(hwnd_, wParam, lParam);
    case WM_CONTEXTMENU: return OnContextMenu(hwnd_, wParam, lParam);
    case WM_SYSCOMMAND: return OnSysCommand(hwnd_, wParam, lParam);
    case WM_QUERYDRAGICON: return OnQueriDragIcon(hwnd_, wParam, lParam);
    case WM_WINDOWPOSCHANGING: return OnWindowPosChanging(hwnd_, wParam, lParam);
    case WM_ACTIVATE: return OnActivate(hwnd_, wParam, lParam);
    case WM_PRINTCLIENT: return OnPrintClient(hwnd_, wParam, lParam);
    case WM_DROPFILES: return OnDropFiles(hwnd_, wParam, lParam);
    case WM_CLOSE: return OnClose(hwnd_, wParam, lParam);
    case WM_NCLBUTTONDOWN: return OnNcLButtonDown(hwnd_, wParam, lParam);
    case WM_NCHITTEST: return OnNcHitTest(hwnd_, wParam, lParam);
    case WM_SHOWWINDOW: return OnShowWindow(hwnd_, wParam, lParam);
    default: return DefWindowProcA(hwnd_, msg, wParam, lParam);
    }
}

// Draw receives the whole client rectangle, not just the invalid part, so it can lay out from rc
// without knowing what was damaged.
LRESULT ZControl::OnPaint(HWND hwnd_, WPARAM, LPARAM)
{
    gdi::PaintScope paint(hwnd_);
    RECT rc;
    GetClientRect(hwnd_, &rc);
    Draw(paint, &rc);
    return 0;
}

// Uses the control's own background colour instead of the class brush, which other windows of the
// class share. Returning 1 tells Windows that the background is done.
LRESULT ZControl::OnEraseBkgnd(HWND hwnd_, WPARAM wParam, LPARAM)
{
    HDC hdc = reinterpret_cast<HDC>(wParam);
    RECT rc;
    GetClientRect(hwnd_, &rc);
    gdi::Fill(hdc, rc, backGroundC->GetDefCr());
    return 1;
}

// Ends the link between window and object, and keeps the live count true. A class that replaces
// this handler must still get here, or both stay in place.
LRESULT ZControl::OnDestroy(HWND hwnd_, WPARAM, LPARAM)
{
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
    // Only a window that raised the counter on WM_CREATE lowers it, and only once.
    if (countedLive) {
        countedLive = false;
        --g_liveWindows;
    }
    return 0;
}

LRESULT ZControl::OnKeyDown(HWND hwnd_, WPARAM key, LPARAM lParam)
{
    switch (key) {
    case VK_TAB:
    case VK_UP:
    case VK_DOWN:
        // For these navigation keys lParam carries the sending control instead of the key flags,
        // so the parent knows where to move from. F3 and F4 pass the original lParam, so a parent
        // must look at the key before reading it. A parent that uses this same handler passes
        // itself on to its own parent.
        SendMessageA(GetParent(hwnd_), WM_KEYDOWN, key, reinterpret_cast<LPARAM>(this));
        break;
    case VK_F3:
    case VK_F4:
        SendMessageA(GetParent(hwnd_), WM_KEYDOWN, key, lParam);
        break;
    default:
        break;
    }
    return 0;
}

// Handlers a class leaves alone hand their own message to DefWindowProcA.
#define ZCONTROL_DEFAULT_HANDLER(name, message)                         \
    LRESULT ZControl::name(HWND hwnd_, WPARAM wParam, LPARAM lParam)    \
    {                                                                   \
        return DefWindowProcA(hwnd_, message, wParam, lParam);          \
    }
#define ZCONTROL_DEFAULT_BRUSH_HANDLER(name, message)                                     \
    HBRUSH ZControl::name(HWND hwnd_, WPARAM wParam, LPARAM lParam)                       \
    {                                                                                     \
        return reinterpret_cast<HBRUSH>(DefWindowProcA(hwnd_, message, wParam, lParam));  \
    }

// Each body passes a fixed message, not the one received. The name and message pairs must
// therefore match the switch in ZControlWndProc, or the default processing would run for the wrong
// message.
ZCONTROL_DEFAULT_HANDLER(OnCreate, WM_CREATE)
ZCONTROL_DEFAULT_HANDLER(OnSize, WM_SIZE)
ZCONTROL_DEFAULT_HANDLER(OnCommand, WM_COMMAND)
ZCONTROL_DEFAULT_HANDLER(OnMouseMove, WM_MOUSEMOVE)
ZCONTROL_DEFAULT_HANDLER(OnMouseLeave, WM_MOUSELEAVE)
ZCONTROL_DEFAULT_HANDLER(OnLButtonDown, WM_LBUTTONDOWN)
ZCONTROL_DEFAULT_HANDLER(OnLButtonUp, WM_LBUTTONUP)
ZCONTROL_DEFAULT_HANDLER(OnRButtonDown, WM_RBUTTONDOWN)
ZCONTROL_DEFAULT_HANDLER(OnRButtonUp, WM_RBUTTONUP)
ZCONTROL_DEFAULT_HANDLER(OnTimer, WM_TIMER)
ZCONTROL_DEFAULT_HANDLER(OnChar, WM_CHAR)
ZCONTROL_DEFAULT_HANDLER(OnMouseWheel, WM_MOUSEWHEEL)
ZCONTROL_DEFAULT_BRUSH_HANDLER(OnCTLColorStatic, WM_CTLCOLORSTATIC)
ZCONTROL_DEFAULT_BRUSH_HANDLER(OnCTLColorBtn, WM_CTLCOLORBTN)
ZCONTROL_DEFAULT_BRUSH_HANDLER(OnCTLColorEdit, WM_CTLCOLOREDIT)
ZCONTROL_DEFAULT_HANDLER(OnMove, WM_MOVE)
ZCONTROL_DEFAULT_HANDLER(OnLbuttonDclick, WM_LBUTTONDBLCLK)
ZCONTROL_DEFAULT_HANDLER(OnSetFocus, WM_SETFOCUS)
ZCONTROL_DEFAULT_HANDLER(OnKillFocus, WM_KILLFOCUS)
ZCONTROL_DEFAULT_HANDLER(OnRadioBtClicked, WM_NULL)
ZCONTROL_DEFAULT_HANDLER(OnIMEChar, WM_IME_CHAR)
ZCONTROL_DEFAULT_HANDLER(OnIMEKeyDown, WM_IME_KEYDOWN)
ZCONTROL_DEFAULT_HANDLER(OnIMENotify, WM_IME_NOTIFY)
ZCONTROL_DEFAULT_HANDLER(OnIMEStartComposition, WM_IME_STARTCOMPOSITION)
ZCONTROL_DEFAULT_HANDLER(OnIMEComposition, WM_IME_COMPOSITION)
ZCONTROL_DEFAULT_HANDLER(OnBmSetCheck, BM_SETCHECK)
ZCONTROL_DEFAULT_HANDLER(OnNotify, WM_NOTIFY)
ZCONTROL_DEFAULT_HANDLER(OnContextMenu, WM_CONTEXTMENU)
ZCONTROL_DEFAULT_HANDLER(OnSysCommand, WM_SYSCOMMAND)
ZCONTROL_DEFAULT_HANDLER(OnQueriDragIcon, WM_QUERYDRAGICON)
ZCONTROL_DEFAULT_HANDLER(OnWindowPosChanging, WM_WINDOWPOSCHANGING)
ZCONTROL_DEFAULT_HANDLER(OnActivate, WM_ACTIVATE)
ZCONTROL_DEFAULT_HANDLER(OnPrintClient, WM_PRINTCLIENT)
ZCONTROL_DEFAULT_HANDLER(OnDropFiles, WM_DROPFILES)
ZCONTROL_DEFAULT_HANDLER(OnClose, WM_CLOSE)
ZCONTROL_DEFAULT_HANDLER(OnNcLButtonDown, WM_NCLBUTTONDOWN)
ZCONTROL_DEFAULT_HANDLER(OnNcHitTest, WM_NCHITTEST)
ZCONTROL_DEFAULT_HANDLER(OnShowWindow, WM_SHOWWINDOW)

#undef ZCONTROL_DEFAULT_HANDLER
#undef ZCONTROL_DEFAULT_BRUSH_HANDLER

int ZControl::GetCaptionWidth()
{
    // Estimates a width from the byte count, without measuring any font. "OK" has 2 bytes and
    // gives 2 * 7 + 10 = 24; two double-byte Japanese characters under code page 932 have 4 bytes
    // and give 38.
    const char* text = GetCaption();
    wchar_t wide[261] = {};
    MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, wide, 260);
    // With no output buffer the call just returns the size needed, including the terminator
    // because the length was given as -1.
    int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, nullptr, 0, nullptr, nullptr);
    if (bytes > 0) --bytes;  // terminator not counted
    return bytes * 7 + 10;
}

namespace {
// Leaves w and h unset when it returns false, so callers must test the result before using them.
bool ClientSize(HWND hwnd, int& w, int& h)
{
    RECT rc;
    if (!hwnd || !GetClientRect(hwnd, &rc)) return false;
    w = rc.right - rc.left;
    h = rc.bottom - rc.top;
    return true;
}

// Limits the radius to half the shorter side so that opposite corners cannot overlap. For 100 by
// 30 the limit is 15: a radius of 20 becomes 15, 8 stays 8, and a negative one becomes 0.
int ClampRadius(int r, int w, int h)
{
    int limit = (w / 2 < h / 2) ? w / 2 : h / 2;
    if (r < 0) return 0;
    return r > limit ? limit : r;
}

// (rounded rectangle ∩ corner strip) ∪ the straight rest: rounds one side's corners only.
HRGN OneSideRoundRegion(int roundL, int roundR, int r, RECT strip, RECT rest)
{
    gdi::Region round(CreateRoundRectRgn(roundL, 0, roundR, strip.bottom, 2 * r, 2 * r));
    gdi::Region corner(CreateRectRgn(strip.left, strip.top, strip.right, strip.bottom));
    gdi::Region straight(CreateRectRgn(rest.left, rest.top, rest.right, rest.bottom));
    // CombineRgn needs an existing destination region, so an empty one is made first. It is a
    // plain handle because it has to outlive the three helper regions.
    HRGN result = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(round.get(), round.get(), corner.get(), RGN_AND);
    CombineRgn(result, round.get(), straight.get(), RGN_OR);
    return result;  // the window takes it over
}
}  // namespace

// The region has fixed coordinates and does not follow the window, so this must be called again
// after a size change. CreateRoundRectRgn takes the full corner ellipse, hence 2 * r: a radius of
// 8 gives 16 by 16 corners.
void ZControl::UpdateRoundRegion(int r)
{
    int w, h;
    if (!ClientSize(hwnd, w, h)) return;
    SetWindowRgn(hwnd, CreateRoundRectRgn(0, 0, w + 1, h + 1, 2 * r, 2 * r), TRUE);
}

void ZControl::UpdateLeftRoundRegion(int r)
{
    int w, h;
    if (!ClientSize(hwnd, w, h) || w <= 0 || h <= 0) return;
    r = ClampRadius(r, w, h);
    // With w = 100, h = 40 and r = 10, the rounded shape spans x 0 to 21 and the strip keeps 0 to
    // 11, which cuts off its right-hand corners. The straight part runs from 10 to 101 and
    // overlaps the strip by one pixel, so no gap appears.
    SetWindowRgn(hwnd,
                 OneSideRoundRegion(0, 2 * r + 1, r, RECT{0, 0, r + 1, h + 1},
                                    RECT{r, 0, w + 1, h + 1}),
                 TRUE);
}

void ZControl::UpdateRightRoundRegion(int r)
{
    int w, h;
    if (!ClientSize(hwnd, w, h) || w <= 0 || h <= 0) return;
    r = ClampRadius(r, w, h);
    // The mirror case: with w = 100 and r = 10 the strip covers x 90 to 101 and the straight part
    // 0 to 91. The full-width rounded shape also has left corners, but the strip discards them.
    SetWindowRgn(hwnd,
                 OneSideRoundRegion(0, w + 1, r, RECT{w - r, 0, w + 1, h + 1},
                                    RECT{0, 0, w - r + 1, h + 1}),
                 TRUE);
}

namespace {
// The tooltip finds a tool by hwnd and uId together, so adding and updating must both build their
// record here. TTF_SUBCLASS lets the tooltip watch the control's mouse messages without any
// relaying. The record only points at text, which must live until the message has been sent.
TTTOOLINFOA ToolRecord(HWND hwnd, char* text)
{
    TTTOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = hwnd;
    ti.uId = reinterpret_cast<UINT_PTR>(hwnd);
    ti.lpszText = text;
    return ti;
}
}  // namespace

// Creates the tooltip on first need and returns at once afterwards. It can fail, so callers check
// ToolTipHWND again.
void ZControl::EnsureToolTip()
{
    if (!hwnd || ToolTipHWND) return;
    HINSTANCE inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE));
    ToolTipHWND = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                  WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd, nullptr,
                                  inst, nullptr);
    if (!ToolTipHWND) return;
    SetWindowPos(ToolTipHWND, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Setting a maximum width also turns on line wrapping, so long texts break at 320 pixels.
    SendMessageA(ToolTipHWND, TTM_SETMAXTIPWIDTH, 0, 320);
    char empty[1] = "";
    TTTOOLINFOA ti = ToolRecord(hwnd, empty);
    SendMessageA(ToolTipHWND, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    // The shadow is a style of the window class, not of this one window, so removing it affects
    // the other tooltips in the process that share the class.
    ULONG_PTR style = GetClassLongPtrA(ToolTipHWND, GCL_STYLE);
    if (style & CS_DROPSHADOW) SetClassLongPtrA(ToolTipHWND, GCL_STYLE, style & ~CS_DROPSHADOW);
}

// The text is stored even without a window, but it reaches the tooltip only when this runs with
// one, because EnsureToolTip does not read the stored text.
void ZControl::SetToolTipText(const char* text)
{
    sjis::Copy(ToolTipText, sizeof ToolTipText, text);
    if (!hwnd) return;
    EnsureToolTip();
    if (!ToolTipHWND) return;
    TTTOOLINFOA ti = ToolRecord(hwnd, ToolTipText);
    SendMessageA(ToolTipHWND, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
}

void ZControl::SetClassBrush(HBRUSH brush)
{
    // Changes the brush for all windows of the class. The previous brush is neither returned nor
    // deleted here, and the new one must stay valid while the class uses it.
    if (hwnd) SetClassLongPtrA(hwnd, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush));
}

namespace {

// Wine's own reading of a yes/no setting: yes when it starts with y, t or 1.
bool WineSettingOn(const char* value) { return value[0] && std::strchr("yYtT1", value[0]); }

// Whether Wine's X11 driver stacks the windows itself: its "Managed" setting (the program's
// own, then the general one, as Wine reads them) is off, as the launch scripts set it on an
// X display without a window manager. Anywhere else something else stacks them: Windows, or
// a window manager on X, which keeps an owned pop-up over its owner by itself (Wine names
// the owner as the window the pop-up is transient for).
bool WineStacksWindowsItself()
{
    // Worked out on the first call and kept for the life of the process, so a later registry
    // change has no effect.
    static const bool itself = [] {
        char path[MAX_PATH] = {};
        const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
        // A length equal to MAX_PATH means the path was cut off, so its last part is not used as
        // the program name.
        const char* name = sjis::NamePart(n && n < MAX_PATH ? path : "");
        const std::string keys[] = {std::string("Software\\Wine\\AppDefaults\\") + name + "\\X11 Driver",
                                    "Software\\Wine\\X11 Driver"};
        // The first key that holds a value decides: "N" for the program and "Y" in general gives
        // true. If neither can be read, as on Windows, the answer is false.
        for (const std::string& key : keys) {
            char value[16] = {};
            DWORD size = sizeof value;
            if (RegGetValueA(HKEY_CURRENT_USER, key.c_str(), "Managed", RRF_RT_REG_SZ, nullptr, value, &size) ==
                ERROR_SUCCESS)
                return !WineSettingOn(value);
        }
        return false;
    }();
    return itself;
}

}  // namespace

void RaiseOnScreen(HWND popup, bool staysTopmost)
{
    constexpr UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    // A window manager takes a window made topmost and then not topmost in one breath for
    // topmost now and then (its "above" state outlives the second change), and keeps it over
    // every other program's windows; it stacks an owned pop-up over its owner itself.
    if (!WineStacksWindowsItself()) {
        SetWindowPos(popup, staysTopmost ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0, keep);
        return;
    }
    // HWND_NOTOPMOST does nothing to a window that is already not topmost, so the pop-up must pass
    // through HWND_TOPMOST. The last call then drops it to just above all ordinary windows. None
    // of the steps activates it.
    SetWindowPos(popup, HWND_NOTOPMOST, 0, 0, 0, 0, keep);
    SetWindowPos(popup, HWND_TOPMOST, 0, 0, 0, 0, keep);
    if (!staysTopmost) SetWindowPos(popup, HWND_NOTOPMOST, 0, 0, 0, 0, keep);
}

namespace {

// A chain of owners longer than this is not followed.
constexpr int kOwnerDepth = 16;

struct OwnedPopups {
    HWND owner;
    std::vector<HWND> found;  // in the window order, the top one first
};

// Called by EnumWindows for each top-level window. Hidden and empty ones are skipped, which
// includes parked pop-ups. The walk goes up the owner chain, so a menu owned by a dialog that
// owner owns is found too. TRUE keeps the enumeration going.
BOOL CALLBACK CollectOwnedPopup(HWND w, LPARAM param)
{
    auto* popups = reinterpret_cast<OwnedPopups*>(param);
    RECT r{};
    if (!IsWindowVisible(w) || !GetWindowRect(w, &r) || IsRectEmpty(&r)) return TRUE;
    HWND up = GetWindow(w, GW_OWNER);
    for (int depth = 0; up && depth < kOwnerDepth; ++depth, up = GetWindow(up, GW_OWNER))
        if (up == popups->owner) {
            popups->found.push_back(w);
            break;
        }
    return TRUE;
}

}  // namespace

void RestackOwnedPopups(HWND owner)
{
    if (!owner) return;
    OwnedPopups popups{owner, {}};
    // Collected completely before anything is raised, since raising changes the very order being
    // enumerated.
    EnumWindows(CollectOwnedPopup, reinterpret_cast<LPARAM>(&popups));
    // Raised from the bottom up to keep their mutual order: with A above B, B goes first and A
    // ends on top again. Raising sends messages that may destroy another pop-up, hence the
    // IsWindow test.
    for (auto w = popups.found.rbegin(); w != popups.found.rend(); ++w)
        if (IsWindow(*w)) RaiseOnScreen(*w, (GetWindowLongPtrA(*w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
}
