// The load worker: a finished load is handed over with WM_COMMAND 160/161 and the
// spinner messages, a newer load replaces an older one without a word from the older,
// a cancelled load leaves nothing behind, and a worker whose load has ended takes the next.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "TestWindows.h"
#include "model/KeisenLoadThread.h"

namespace {

// Daily bars from the request's code; a code starting with "wait" blocks until the
// test opens its gate.
class FakeLoader : public KeisenLoader {
public:
    // Manual-reset and closed at the start: once Open() has run it stays open, so each later
    // "wait" load passes straight through instead of using up the signal.
    FakeLoader() : gate(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~FakeLoader() override { CloseHandle(gate); }
    void Open() { SetEvent(gate); }
    void ReadDaily(const KeisenLoadRequest& request, KeisenList& daily) override
    {
        {
            // ReadDaily runs on a load thread while Workers() is called from the test's, so both
            // take the lock. The block ends before the wait, otherwise a held load would also hold
            // up Workers().
            std::lock_guard<std::mutex> guard(lock);
            workers.insert(GetCurrentThreadId());
        }
        // A prefix test: "wait-old" matches at position 0, "1301" does not. The 10 seconds bound
        // the wait, so a test that stops before opening the gate does not hang.
        if (request.code.rfind("wait", 0) == 0) WaitForSingleObject(gate, 10000);
        // Bars are added newest first. The date of this first one tells the tests whose request
        // made the charts: 2030 for "last", 2024 for the others.
        daily.AddKeisenElm(10.0, 12.0, 9.0, 11.0)->SetDate(request.code == "last" ? "2030-01-07" : "2024-01-05");
        daily.AddKeisenElm(9.0, 10.0, 8.0, 10.0)->SetDate("2024-01-04");
    }
    size_t Workers()
    {
        std::lock_guard<std::mutex> guard(lock);
        return workers.size();
    }
    HANDLE gate;
    std::mutex lock;
    std::set<DWORD> workers;  // the threads that ran a load
};

// A window that counts the spinner messages it gets.
class SpinnerProbe {
public:
    SpinnerProbe()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KeisenSpinnerProbe";
        RegisterClassA(&wc);
        hwnd = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                               wc.hInstance, nullptr);
        // Windows may reuse a handle value, so the counts of an earlier probe's window are reset
        // here.
        counts()[hwnd] = {};
    }
    ~SpinnerProbe() { DestroyWindow(hwnd); }
    int On() { return counts()[hwnd].first; }
    int Off() { return counts()[hwnd].second; }
    HWND hwnd;

private:
    // Proc is static and has no object, so the counts are found by window. It runs on the thread
    // that created the window, which is why no lock is needed.
    static std::map<HWND, std::pair<int, int>>& counts()
    {
        static std::map<HWND, std::pair<int, int>> c;
        return c;
    }
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l)
    {
        if (m == kSpinnerOn) ++counts()[h].first;
        if (m == kSpinnerOff) ++counts()[h].second;
        return DefWindowProcA(h, m, w, l);
    }
};

std::unique_ptr<KeisenLoadRequest> Request(const char* code)
{
    auto r = std::make_unique<KeisenLoadRequest>();
    r->code = code;
    return r;
}

// A load worker that reports to a test window and a spinner probe.
struct Rig {
    // Members are destroyed in reverse order: the thread, declared last, goes first, while the
    // loader and both windows it was given still exist.
    FakeLoader loader;
    TestHost host;
    SpinnerProbe spinner;
    KeisenLoadThread thread{&loader, host.hwnd(), spinner.hwnd};
};

int Finished(TestHost& host)
{
    int n = 0;
    // Only the command with this lParam counts; the same command sent for another reason is passed
    // over.
    for (const HostMessage& m : host.received(WM_COMMAND))
        if (LOWORD(m.wParam) == kRefreshGraphsCommand && m.lParam == kRefreshAfterLoad) ++n;
    return n;
}

}  // namespace

TEST(KeisenLoadThread, HandsOverTheFinishedCharts)
{
    Rig rig;
    TestHost& host = rig.host;
    SpinnerProbe& spinner = rig.spinner;
    KeisenLoadThread& thread = rig.thread;
    thread.Start(Request("1301"));
    ASSERT_TRUE(PumpUntil([&] { return Finished(host) == 1 && spinner.Off() == 1; }));
    EXPECT_EQ(spinner.On(), 1);
    EXPECT_FALSE(thread.IsRunning());
    std::unique_ptr<KeisenChartSet> set = thread.TakeResult();
    ASSERT_TRUE(set);
    EXPECT_STREQ(set->Bars(KEISEN_DAY).GetFirstElm()->GetDate(), "2024-01-05");
    // Both days, a Thursday and a Friday, fall in one week, so they make one weekly bar, dated by
    // the earlier day.
    EXPECT_STREQ(set->Bars(KEISEN_WEEK).GetFirstElm()->GetDate(), "2024-01-04");
    // Taking the result hands over ownership, so a second call finds nothing.
    EXPECT_FALSE(thread.TakeResult());
}

TEST(KeisenLoadThread, ANewerLoadReplacesTheRunningOne)
{
    Rig rig;
    FakeLoader& loader = rig.loader;
    TestHost& host = rig.host;
    SpinnerProbe& spinner = rig.spinner;
    KeisenLoadThread& thread = rig.thread;
    thread.Start(Request("wait-old"));
    ASSERT_TRUE(PumpUntil([&] { return spinner.On() == 1; }));
    EXPECT_TRUE(thread.IsRunning());
    // The gate is still closed here: the newer load has to finish while the older one is blocked.
    thread.Start(Request("1332"));
    ASSERT_TRUE(PumpUntil([&] { return Finished(host) == 1; }));
    std::unique_ptr<KeisenChartSet> set = thread.TakeResult();
    ASSERT_TRUE(set);
    // The old load ends later and must neither report nor replace the newer charts.
    loader.Open();
    // The condition is never true, so this pumps for the full 300 ms and gives a late message time
    // to arrive.
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(Finished(host), 1);
    EXPECT_FALSE(thread.TakeResult());
    // Each of the two starts turned the spinner on, but only the newer load's end turned it off.
    EXPECT_EQ(spinner.On(), 2);
    EXPECT_EQ(spinner.Off(), 1);
}

TEST(KeisenLoadThread, CancelLeavesNothingBehind)
{
    Rig rig;
    FakeLoader& loader = rig.loader;
    TestHost& host = rig.host;
    SpinnerProbe& spinner = rig.spinner;
    KeisenLoadThread& thread = rig.thread;
    thread.Start(Request("wait-cancelled"));
    ASSERT_TRUE(PumpUntil([&] { return spinner.On() == 1; }));
    thread.Cancel();
    EXPECT_FALSE(thread.IsRunning());
    loader.Open();
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(Finished(host), 0);
    EXPECT_FALSE(thread.TakeResult());
    // One off message in all: the late end of the cancelled load adds no second one.
    EXPECT_EQ(spinner.Off(), 1);
}

TEST(KeisenLoadThread, ManyQuickLoadsEndWithTheLastCode)
{
    FakeLoader loader;
    loader.Open();
    TestHost host;
    KeisenLoadThread thread(&loader, host.hwnd());
    for (int i = 0; i < 20; ++i) thread.Start(Request(i == 19 ? "last" : "wait-any"));
    // At least one, not exactly one: an earlier load may finish and report before the next Start
    // replaces it.
    ASSERT_TRUE(PumpUntil([&] { return !thread.IsRunning() && Finished(host) >= 1; }));
    PumpUntil([] { return false; }, 200);
    std::unique_ptr<KeisenChartSet> set = thread.TakeResult();
    ASSERT_TRUE(set);
    EXPECT_STREQ(set->Bars(KEISEN_DAY).GetFirstElm()->GetDate(), "2030-01-07");
}

TEST(KeisenLoadThread, LoadsOneAfterAnotherShareOneWorker)
{
    Rig rig;
    for (int i = 1; i <= 5; ++i) {
        rig.thread.Start(Request("1301"));
        // Waiting for IsRunning to turn false as well makes sure that the next Start meets a
        // worker whose load has ended.
        ASSERT_TRUE(PumpUntil([&] { return Finished(rig.host) == i && !rig.thread.IsRunning(); }));
        ASSERT_TRUE(rig.thread.TakeResult());
    }
    EXPECT_EQ(rig.loader.Workers(), 1u);
}
