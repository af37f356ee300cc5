/*
 * Sends message boxes, modal calls and shell launches to one shared hook when it is set, and to
 * the real call otherwise. The atomic pointer is read once into a local, so a change by another
 * thread cannot null it between the test and the call.
 */
#include "ZModalHook.h"

#include <shellapi.h>

#include <atomic>

namespace {
std::atomic<ZModalHookProc> g_hook{nullptr};
}

ZModalHookProc ZSetModalHook(ZModalHookProc hook) { return g_hook.exchange(hook); }

ZModalHookProc ZGetModalHook() { return g_hook.load(); }

int ZMessageBoxA(HWND owner, const char* text, const char* caption, UINT type)
{
    if (ZModalHookProc hook = g_hook.load()) {
        ZModalCall call{ZMODAL_MESSAGEBOX, owner, text, caption, type, nullptr};
        return static_cast<int>(hook(&call));
    }
    return MessageBoxA(owner, text, caption, type);
}

INT_PTR ZRunModal(ZModalKind kind, HWND owner, void* data, INT_PTR (*show)(void* data))
{
    if (ZModalHookProc hook = g_hook.load()) {
        ZModalCall call{kind, owner, nullptr, nullptr, 0, data};
        return hook(&call);
    }
    return show ? show(data) : 0;
}

INT_PTR ZShellRun(HWND owner, const char* program, const char* parameter)
{
    if (ZModalHookProc hook = g_hook.load()) {
        // The program goes where ZMessageBoxA puts its text, and the parameter, its const cast
        // away, where ZRunModal puts data.
        ZModalCall call{ZMODAL_SHELLOPEN, owner, program, nullptr, 0, const_cast<char*>(parameter)};
        return hook(&call);
    }
    return reinterpret_cast<INT_PTR>(ShellExecuteA(owner, "open", program, parameter, nullptr, SW_SHOWNORMAL));
}
