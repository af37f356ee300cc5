// A blocking call without a limit of its own (the name lookup) waited for only until a
// deadline or a stop: the caller goes on, and the call, once it ends, harms nothing.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <memory>
#include <thread>

#include "net/BoundedCall.h"

namespace {

// A call that blocks until the test lets it go, then writes its answer.
struct Held {
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> answer{0};
    ~Held() { CloseHandle(release); }
};

}  // namespace

TEST(BoundedCall, ACallThatHangsIsLeftAtTheDeadlineOrTheStop)
{
    struct Case {
        const char* name;
        DWORD deadlineMs;  // 0: none
        DWORD stopAfterMs;  // 0: no stop
        DWORD atLeast, below;
    } const cases[] = {
        {"deadline", 300, 0, 280, 1500},
        {"stop", 0, 300, 280, 1500},
        {"stop before the deadline", 20000, 300, 280, 1500},
    };
    for (const Case& c : cases) {
        auto held = std::make_shared<Held>();
        std::atomic<int> stop{0};
        std::thread stopper;
        if (c.stopAfterMs) stopper = std::thread([&] {
            Sleep(c.stopAfterMs);
            stop = 1;
        });
        const DWORD start = GetTickCount();
        const bool ended = boundedcall::Run(
            [held] {
                WaitForSingleObject(held->release, 30000);
                held->answer = 42;
            },
            c.deadlineMs ? GetTickCount64() + c.deadlineMs : 0, c.stopAfterMs ? &stop : nullptr);
        const DWORD spent = GetTickCount() - start;
        if (stopper.joinable()) stopper.join();
        EXPECT_FALSE(ended) << c.name;
        EXPECT_GE(spent, c.atLeast) << c.name;
        EXPECT_LT(spent, c.below) << c.name;
        // Let go, the call ends on its own and writes only what it owns.
        SetEvent(held->release);
        const DWORD waited = GetTickCount();
        while (held->answer != 42 && GetTickCount() - waited < 5000) Sleep(10);
        EXPECT_EQ(held->answer, 42) << c.name;
    }
}

TEST(BoundedCall, ACallThatEndsInTimeHandsItsAnswerBack)
{
    int answer = 0;
    std::atomic<int> stop{0};
    EXPECT_TRUE(boundedcall::Run([&answer] { answer = 7; }, GetTickCount64() + 5000, &stop));
    EXPECT_EQ(answer, 7);
    EXPECT_TRUE(boundedcall::Run([&answer] { answer = 8; }, 0, nullptr));
    EXPECT_EQ(answer, 8);
    stop = 1;
    EXPECT_FALSE(boundedcall::Run([] {}, GetTickCount64() + 5000, &stop)) << "a stop asked already ends the wait";
}
