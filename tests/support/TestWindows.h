// Real windows for tests: a top-level host window that records what its children send
// it, message pumping, and reading back pixels.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct HostMessage {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// A visible top-level window on the test display; children report to it.
class TestHost {
public:
    explicit TestHost(int width = 400, int height = 300);
    ~TestHost();
    HWND hwnd() const { return hwnd_; }
    // Messages of the kinds children send their parent (WM_COMMAND, WM_KEYDOWN,
    // WM_MOUSEWHEEL, WM_NOTIFY), in arrival order.
    const std::vector<HostMessage>& received() const { return received_; }
    std::vector<HostMessage> received(UINT msg) const;
    void clear() { received_.clear(); }

    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    HWND hwnd_ = nullptr;
    std::vector<HostMessage> received_;
};

// Dispatches every pending message of this thread.
void PumpMessages();
// Pumps for `ms` milliseconds or until `done()` is true; returns done().
template <class Pred>
bool PumpUntil(Pred done, DWORD ms = 5000)
{
    DWORD start = GetTickCount();
    while (!done()) {
        PumpMessages();
        if (GetTickCount() - start > ms) return done();
        Sleep(5);
    }
    return true;
}

// Paints the window now and reads one client pixel back from the screen.
COLORREF ClientPixel(HWND hwnd, int x, int y);

// Converts between the process code page (932) and UTF-8, for test names and files.
std::string Utf8ToSjis(const std::string& utf8);
std::string SjisToUtf8(const std::string& sjis);
