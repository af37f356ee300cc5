/*
 * Gives the edit tests a parent window that records messages from its child controls, and a helper
 * that reads a window's text. The constructor creates the window inside a host, and Proc then
 * finds the object through the window's user data, stores the messages it watches and calls the
 * optional hooks. Tests pick out the stored ones with received.
 */
#include "EditTestSupport.h"

RecordingParent::RecordingParent(HWND host, int width, int height)
{
    static bool registered = false;
    HINSTANCE inst = GetModuleHandleA(nullptr);
    // A class name can be registered only once per process, so later parents reuse it.
    if (!registered) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = Proc;
        wc.hInstance = inst;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "ZSuiteRecordingParent";
        RegisterClassExA(&wc);
        registered = true;
    }
    hwnd_ = CreateWindowExA(0, "ZSuiteRecordingParent", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                            0, 0, width, height, host, nullptr, inst, this);
    PumpMessages();
}

RecordingParent::~RecordingParent()
{
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
    PumpMessages();
}

std::vector<HostMessage> RecordingParent::received(UINT msg) const
{
    std::vector<HostMessage> out;
    for (const HostMessage& m : received_)
        if (m.msg == msg) out.push_back(m);
    return out;
}

LRESULT CALLBACK RecordingParent::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<RecordingParent*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    // Messages that arrive before WM_NCCREATE has stored the object get the default handling.
    if (!self) return DefWindowProcA(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_COMMAND:
        self->received_.push_back({msg, wParam, lParam});
        if (self->onCommand) self->onCommand(wParam, lParam);
        return 0;
    case WM_MOUSEMOVE: self->received_.push_back({msg, wParam, lParam}); return 0;
    case WM_KEYDOWN: self->received_.push_back({msg, wParam, lParam}); return self->keyAnswer_;
    case WM_CTLCOLOREDIT:
        if (self->ctlColorEdit) return self->ctlColorEdit(wParam, lParam);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    // Clearing the handle keeps the destructor from destroying a window that already went with its
    // host.
    case WM_DESTROY: self->hwnd_ = nullptr; return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

std::string TextOf(HWND hwnd)
{
    int n = GetWindowTextLengthA(hwnd) * 2;  // rich edits count characters
    std::string text(static_cast<size_t>(n) + 1, '\0');
    int got = GetWindowTextA(hwnd, text.data(), n + 1);
    // Cuts the oversized buffer to the bytes really copied.
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}
