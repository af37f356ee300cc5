#include "ZModalHook.h"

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
