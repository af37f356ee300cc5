/*
 * Puts a real window between the host and the controls under test and logs the messages those
 * controls send up. The constructor creates the window with the default procedure, ties the object
 * to it through the window's user data and then switches to Proc, which finds the object there and
 * appends to the log. The tests read that log by message or by exact parameters. Either side may
 * go first: the destructor unties the object before destroying the window, and a window destroyed
 * earlier clears the object's handle.
 */
#include "NativeParent.h"

namespace {
const char* kClass = "NativeTestParent";

// A window class can be registered once per process under a given name, so the static flag lets
// many parents share it.
void RegisterOnce()
{
    static bool done = false;
    if (done) return;
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kClass;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClassA(&wc);
    done = true;
}
}  // namespace

NativeParent::NativeParent(HWND host, int width, int height)
{
    RegisterOnce();
    hwnd_ = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width,
                            height, host, nullptr, GetModuleHandleA(nullptr), nullptr);
    // The pointer goes in before the procedure is switched, so that Proc finds its object from the
    // first message it handles.
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc));
    PumpMessages();
}

NativeParent::~NativeParent()
{
    if (hwnd_ && IsWindow(hwnd_)) {
        // With the pointer cleared, Proc hands everything to DefWindowProcA, and nothing sent
        // during the teardown is recorded in an object about to vanish.
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    PumpMessages();
}

std::vector<HostMessage> NativeParent::received(UINT msg) const
{
    std::vector<HostMessage> out;
    for (const HostMessage& m : received_)
        if (m.msg == msg) out.push_back(m);
    return out;
}

int NativeParent::count(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    int n = 0;
    for (const HostMessage& m : received_)
        n += m.msg == msg && m.wParam == wParam && m.lParam == lParam;
    return n;
}

LRESULT CALLBACK NativeParent::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<NativeParent*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcA(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_COMMAND:
    case WM_KEYDOWN:
    case BM_SETCHECK: self->received_.push_back({msg, wParam, lParam}); return 0;
    case WM_LBUTTONUP:
        // Only a child's notice: a release on the parent itself carries no window.
        if (IsWindow(reinterpret_cast<HWND>(lParam)))
            self->received_.push_back({msg, wParam, lParam});
        return 0;
    case WM_NOTIFY:
        self->received_.push_back({msg, wParam, lParam});
        // The notice is already in the log when the hook runs, and the hook's result goes back to
        // the sending control.
        return self->onNotify ? self->onNotify(wParam, lParam) : 0;
    case WM_DESTROY: self->hwnd_ = nullptr; return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}
