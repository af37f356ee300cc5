/*
 * Lets a test run a message loop that cannot hang, queue an action to happen inside a nested loop,
 * and place one object in memory that is spoiled on deletion. Both timers belong to the thread and
 * not to a window, so whichever loop dispatches messages runs their callbacks. The state is
 * global, so one program loop and one pending action can exist at a time.
 */
#include "NestedLoops.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace {
std::function<void()> g_unstick;
bool g_guardFired = false;

void CALLBACK Guard(HWND, UINT, UINT_PTR id, DWORD)
{
    // A timer repeats until killed, and this must act once.
    KillTimer(nullptr, id);
    g_guardFired = true;
    if (g_unstick) g_unstick();
    PostQuitMessage(-1);
}

std::function<void()> g_soon;
void CALLBACK Soon(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    // Emptying g_soon before the call lets the action itself queue another one with RunSoon.
    auto run = std::move(g_soon);
    g_soon = nullptr;
    if (run) run();
}

alignas(std::max_align_t) unsigned char g_block[64 * 1024];
bool g_blockInUse = false;
}  // namespace

ProgramLoopEnd RunProgramLoop(std::function<void()> unstick, DWORD ms)
{
    g_unstick = std::move(unstick);
    g_guardFired = false;
    UINT_PTR guard = SetTimer(nullptr, 0, ms, Guard);
    MSG msg{};
    // GetMessageA gives 0 for a quit and -1 for an error; both end the loop.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (!g_guardFired) KillTimer(nullptr, guard);
    g_unstick = nullptr;
    return ProgramLoopEnd{static_cast<int>(msg.wParam), g_guardFired};
}

void RunSoon(std::function<void()> inside, UINT delay)
{
    g_soon = std::move(inside);
    SetTimer(nullptr, 0, delay, Soon);
}

void* Poisoned::operator new(std::size_t n)
{
    // A second living object would share the block with the first, so it is refused like one that
    // is too big.
    if (n > sizeof g_block || g_blockInUse) throw std::bad_alloc();
    g_blockInUse = true;
    return g_block;
}

void Poisoned::operator delete(void* p, std::size_t n)
{
    std::memset(p, 0xFF, n);  // a virtual call through this object now jumps nowhere
    g_blockInUse = false;
}
