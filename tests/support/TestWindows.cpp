/*
 * Gives tests a real popup window whose procedure keeps what its children send it, and helpers
 * that drain the thread's queue, read a pixel back and convert text between code pages. The
 * constructor passes `this` to CreateWindowExA, and the procedure stores it in the window's user
 * data at WM_NCCREATE, so later messages find their object. Construction and destruction both end
 * with a pump, so messages already posted are handled before the test goes on.
 */
#include "TestWindows.h"

TestHost::TestHost(int width, int height)
{
    static bool registered = false;
    HINSTANCE inst = GetModuleHandleA(nullptr);
    // A window class name is registered once per process; later hosts reuse it.
    if (!registered) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = Proc;
        wc.hInstance = inst;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "ZSuiteTestHost";
        RegisterClassExA(&wc);
        registered = true;
    }
    hwnd_ = CreateWindowExA(0, "ZSuiteTestHost", "test host", WS_POPUP | WS_VISIBLE,
                            20, 20, width, height, nullptr, nullptr, inst, this);
    PumpMessages();
}

TestHost::~TestHost()
{
    if (hwnd_) DestroyWindow(hwnd_);
    PumpMessages();
}

std::vector<HostMessage> TestHost::received(UINT msg) const
{
    std::vector<HostMessage> out;
    for (const HostMessage& m : received_)
        if (m.msg == msg) out.push_back(m);
    return out;
}

LRESULT CALLBACK TestHost::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Before WM_NCCREATE the user data is still null, hence the checks of `self` below.
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<TestHost*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    switch (msg) {
    case WM_COMMAND:
    case WM_KEYDOWN:
    case WM_MOUSEWHEEL:
    case WM_NOTIFY:
        if (self) self->received_.push_back({msg, wParam, lParam});
        return 0;
    case WM_DESTROY:
        // Clearing the handle keeps the destructor from destroying a window that is already gone.
        if (self) self->hwnd_ = nullptr;
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

COLORREF ClientPixel(HWND hwnd, int x, int y)
{
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages();
    HDC dc = GetDC(hwnd);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return c;
}

namespace {
std::string Convert(const std::string& in, UINT from, UINT to)
{
    // Length -1 makes both counts include the terminating null: "AB" gives m = 3, and the resize
    // leaves 2.
    int n = MultiByteToWideChar(from, 0, in.c_str(), -1, nullptr, 0);
    std::wstring wide(n, L'\0');
    MultiByteToWideChar(from, 0, in.c_str(), -1, wide.data(), n);
    int m = WideCharToMultiByte(to, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(m, '\0');
    WideCharToMultiByte(to, 0, wide.c_str(), -1, out.data(), m, nullptr, nullptr);
    out.resize(m > 0 ? m - 1 : 0);
    return out;
}
}  // namespace

std::string Utf8ToSjis(const std::string& utf8) { return Convert(utf8, CP_UTF8, 932); }
std::string SjisToUtf8(const std::string& sjis) { return Convert(sjis, 932, CP_UTF8); }
