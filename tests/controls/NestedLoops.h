// Checks shared by the tests of controls that run a nested hover or capture loop: the
// program's own message loop around them, a quit posted from inside such a loop, and
// an object whose use after deletion is sure to crash.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <new>

// What RunProgramLoop saw.
struct ProgramLoopEnd {
    int exitCode = 0;       // wParam of the quit message that ended it
    bool timedOut = false;  // the guard had to end it: the quit never reached it
};

// Runs a program's GetMessageA loop until a quit message comes. A guard ends it after
// `ms`: it runs `unstick` (which ends whatever loop holds the thread) and posts a quit
// of its own.
ProgramLoopEnd RunProgramLoop(std::function<void()> unstick, DWORD ms = 3000);

// Runs `inside` from the thread's queue `delay` ms from now, whichever loop takes it.
void RunSoon(std::function<void()> inside, UINT delay = 20);

// Mouse message coordinates.
inline LPARAM At(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)),
                      static_cast<WORD>(static_cast<short>(y)));
}

// A base for a test class whose objects live in one fixed block that is overwritten when
// they are deleted, so that a loop touching its object afterwards crashes at once
// instead of reading memory that merely looks alive. One object at a time.
struct Poisoned {
    static void* operator new(std::size_t n);
    static void operator delete(void* p, std::size_t n);
};
