// Inside the library only: a blocking call that has no time limit of its own (the system's
// name lookup) run on a thread of its own, so that its caller waits for it only until a
// deadline or a stop request. A call still running then is left to end by itself: it owns
// everything it uses (capture by value or shared pointer), never the caller's stack.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>

namespace boundedcall {

// Runs `call` on a new thread and waits for its end until the tick `until`
// (GetTickCount64; 0: no deadline) or until `*stop` (may be null) becomes non-zero,
// looking at the stop at least every 50 ms. True when the call ended in time: what it
// wrote is then the caller's to read. False when it did not (it goes on alone) or when no
// thread could be made.
bool Run(std::function<void()> call, ULONGLONG until, const std::atomic<int>* stop);

}  // namespace boundedcall
