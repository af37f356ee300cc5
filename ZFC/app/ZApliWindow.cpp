/*
 * Keeps the application's instance, title, class name and a start-up flag in file-level variables,
 * beside small window, message and number helpers. ZSetWndClass fills the class record and stores
 * the instance; once the caller has registered that class, a ZInitInstance function stores the
 * texts and creates the window. The getters give null or zero until then. Two thread routines
 * paint a progress bar, one following a handle count up to its total, the other the bar's position
 * until its flag drops.
 */
#include "ZApliWindow.h"

#include <shellapi.h>

#include <climits>

#include "ZControl.h"
#include "ZProgressBar.h"
#include "core/GdiScopes.h"

namespace {
HINSTANCE g_apliHInst = nullptr;
char* g_apliTitle = nullptr;
char* g_apliWindowClass = nullptr;
int g_apliNijyu = 0;

// Pause of the two progress routines between reads of what they follow.
constexpr DWORD kProgressPauseMs = 10;

int ClampToInt(long long v)
{
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// A count from 0 up gives 1 to 100, so a bar at its start still shows a sliver: 1 of 400 is 0.25,
// cut to 0 and raised to 1. A total of zero or less counts as done, which also avoids the
// division.
int Percent(int count, int total)
{
    if (total <= 0) return 100;
    int p = static_cast<int>(static_cast<float>(count) * 100.0f / static_cast<float>(total));
    if (p == 0) return 1;
    return p > 100 ? 100 : p;
}

void FillDone(HDC dc, const ZProgressBarX* bar, int percent)
{
    // Multiplying before dividing keeps the precision: 50 percent of a bar 200 wide puts the right
    // edge at 99.
    Rectangle(dc, 0, 0, percent * bar->GetWidth() / 100 - 1, bar->GetHeight() + 1);
}
}  // namespace

void ZSetWndClass(WNDCLASSEXA* wc, HINSTANCE inst, HICON icon, char* menuName, char* className,
                  WNDPROC proc)
{
    // cbSize is not set here, so the caller has to set it before registering.
    wc->hInstance = inst;
    wc->lpfnWndProc = proc;
    wc->style = CS_HREDRAW | CS_VREDRAW;
    wc->cbClsExtra = 0;
    wc->cbWndExtra = 8;
    wc->hIcon = icon;
    wc->hIconSm = icon;
    wc->hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc->lpszMenuName = menuName;
    wc->lpszClassName = className;
    wc->hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    g_apliHInst = inst;
}

HWND ZInitInstanceHWND(char* title, char* className, HINSTANCE inst, int cmdShow)
{
    // Only the pointers are kept, so both texts must stay alive as long as the getters are used.
    g_apliTitle = title;
    g_apliWindowClass = className;
    HWND hwnd = CreateWindowExA(0, className, title, WS_POPUP | WS_MAXIMIZEBOX, 100, 100, 1000,
                                700, nullptr, nullptr, inst, nullptr);
    if (!hwnd) return nullptr;
    ShowWindow(hwnd, cmdShow);
    UpdateWindow(hwnd);
    return hwnd;
}

int ZInitInstance(char* title, char* className, HINSTANCE inst, int cmdShow)
{
    return ZInitInstanceHWND(title, className, inst, cmdShow) ? 1 : 0;
}

HWND ZInitInstanceHWND_Nijyu(char* title, char* className, HINSTANCE inst, int cmdShow, int flag)
{
    // Stored before the window is made, so that handlers running during its creation can already
    // read it.
    g_apliNijyu = flag;
    return ZInitInstanceHWND(title, className, inst, cmdShow);
}

HINSTANCE GetApliHInst() { return g_apliHInst; }
char* GetApliTitle() { return g_apliTitle; }
char* GetApliWindowClass() { return g_apliWindowClass; }
int GetApliNijyu() { return g_apliNijyu; }

void ZDoEvents()
{
    MSG msg;
    // Takes at most one message and does not wait for one; emptying the queue needs repeated
    // calls.
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

RECT GetTaskbarRect()
{
    APPBARDATA abd{};
    abd.cbSize = sizeof abd;
    if (!SHAppBarMessage(ABM_GETTASKBARPOS, &abd)) return RECT{0, 0, 0, 0};
    return abd.rc;
}

unsigned long long GetLongSize(DWORD high, DWORD low)
{
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined. High 1 and low 5
    // give 4294967301.
    return (static_cast<unsigned long long>(high) << 32) + low;
}

int Int64ToIntClamped(long long v) { return ClampToInt(v); }
int ClampLongLongToInt(long long v) { return ClampToInt(v); }

int ClampSizeTToInt(unsigned long long n)
{
    return n > static_cast<unsigned long long>(INT_MAX) ? INT_MAX : static_cast<int>(n);
}

int ClampLParamToInt_Pos1(long long v)
{
    if (v <= 0) return 1;
    return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

int CalcOffsetFromLParam(long long v)
{
    // 1 - v cannot overflow once v is known to lie far inside the 64-bit range.
    if (v < -(1LL << 40)) return INT_MAX;
    if (v > (1LL << 40)) return INT_MIN;
    // Turns a position counted from 1 into an offset of zero or less: 1 gives 0 and 25 gives -24.
    return ClampToInt(1 - v);
}

DWORD WINAPI CreateHandleThread(ZProgressBarX* bar)
{
    HWND hwnd = bar->GetHWND();
    gdi::ClientDC dc(hwnd);
    gdi::Brush brush = gdi::SolidBrush(bar->GetProgCr());
    gdi::SavedDC saved(dc);  // after the brush: restored before the brush is deleted
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, brush.get());
    // No real count is -1, so the first pass paints.
    int last = -1;
    while (IsWindow(hwnd)) {
        int count = GetHandleCount();
        if (count != last) {
            int p = Percent(count, GetAllHandleCount());
            bar->SetPosition(p);
            FillDone(dc, bar, p);
            last = count;
        }
        if (count >= GetAllHandleCount()) break;
        Sleep(kProgressPauseMs);
    }
    return 0;
}

DWORD WINAPI CreateZProgressBarXThread(ZProgressBarX* bar)
{
    gdi::ClientDC dc(bar->GetHWND());
    gdi::SavedDC saved(dc);
    SelectObject(dc, bar->GetDefBrush());  // the bar's own, freed by the bar
    SelectObject(dc, bar->GetDefPen());
    // The bar is read on each pass, so it must outlive this thread: lower the flag and wait before
    // freeing it.
    while (bar->IsThFlag()) {
        int p = bar->GetPosition();
        FillDone(dc, bar, p == 0 ? 1 : p);
        Sleep(kProgressPauseMs);
    }
    return 0;
}
