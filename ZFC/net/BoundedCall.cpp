#include "net/BoundedCall.h"

#include <utility>

namespace boundedcall {

namespace {

constexpr DWORD kStopLookMs = 50;

// Shared by the caller and the thread; the last of them to let go frees it.
struct Shared {
    std::function<void()> call;
    HANDLE done = nullptr;
    LONG holders = 2;
};

void Release(Shared* s)
{
    if (InterlockedDecrement(&s->holders) != 0) return;
    CloseHandle(s->done);
    delete s;
}

DWORD WINAPI Body(LPVOID arg)
{
    auto* s = static_cast<Shared*>(arg);
    s->call();
    // The call's own objects go before the caller may read what it wrote.
    s->call = nullptr;
    SetEvent(s->done);
    Release(s);
    return 0;
}

}  // namespace

bool Run(std::function<void()> call, ULONGLONG until, const std::atomic<int>* stop)
{
    auto* s = new Shared;
    s->call = std::move(call);
    s->done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = s->done ? CreateThread(nullptr, 0, Body, s, 0, nullptr) : nullptr;
    if (!thread) {
        if (s->done) CloseHandle(s->done);
        delete s;
        return false;
    }
    CloseHandle(thread);
    bool ended = false;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        if ((until && now >= until) || (stop && stop->load())) break;
        DWORD slice = INFINITE;
        if (until) slice = static_cast<DWORD>(until - now);
        if (stop && slice > kStopLookMs) slice = kStopLookMs;
        if (WaitForSingleObject(s->done, slice) == WAIT_OBJECT_0) {
            ended = true;
            break;
        }
    }
    Release(s);
    return ended;
}

}  // namespace boundedcall
