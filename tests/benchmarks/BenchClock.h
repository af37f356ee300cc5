// What the benchmarks share: the performance counter's ticks, the seconds since a tick and
// the milliseconds between two, a pump of the pending messages, and a plain visible host
// window for the windows they time, without which they stop.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace bench {

inline long long Ticks()
{
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

inline double Seconds(long long start)
{
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(Ticks() - start) / static_cast<double>(f.QuadPart);
}

inline double Ms(long long from, long long to)
{
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return 1000.0 * static_cast<double>(to - from) / static_cast<double>(f.QuadPart);
}

inline void Pump()
{
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

// The benchmark's host window, or, when none could be made (under Wine without an X
// display), the benchmark says so and ends with status 1: what it would time without a
// window is no figure.
inline HWND Made(HWND host, const char* title)
{
    if (host) return host;
    std::printf("%s: the host window cannot be made (error %lu); is there a display?\n", title, GetLastError());
    std::fflush(stdout);
    std::exit(1);
}

// A visible top-level window of `width` x `height` at the screen's corner (see Made).
inline HWND MakeHost(const char* className, const char* title, int width, int height)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    return Made(CreateWindowA(className, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, width, height, nullptr,
                              nullptr, wc.hInstance, nullptr),
                title);
}

}  // namespace bench
