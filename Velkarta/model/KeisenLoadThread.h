// The worker that loads a code's charts off the UI thread. Each load builds a fresh
// KeisenChartSet that no window sees; when it is complete the worker hands it over
// and posts WM_COMMAND 160 (lParam 161) to the report window, whose handler takes it
// with TakeResult and puts it in place on the UI thread. A newer load cancels an older
// one through its cancel flag: a cancelled load posts nothing and its set is dropped.
// Workers stay for the next load once theirs has ended (starting a thread costs more
// than a small load under Wine); a load finds a new worker only while every worker
// still winds down a cancelled one, so a newer load never waits for an older.
#pragma once

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "KeisenChartSet.h"
#include "KeisenLoader.h"

// WM_COMMAND id and lParam that tell the home panel a load has finished.
constexpr int kRefreshGraphsCommand = 160;
constexpr int kRefreshAfterLoad = 161;
// Window messages that start and stop a busy spinner.
constexpr UINT kSpinnerOn = 32927;
constexpr UINT kSpinnerOff = 32928;

class KeisenLoadThread {
public:
    // reportWnd receives the finish command, spinnerWnd (may be null) the spinner
    // messages; the loader must outlive this object.
    KeisenLoadThread(KeisenLoader* loader, HWND reportWnd, HWND spinnerWnd = nullptr);
    // Cancels the running load, drops one not yet begun and waits for every worker to end.
    ~KeisenLoadThread();

    // Starts a load; a load still running is cancelled and its result dropped. False when
    // no worker could be started for it: nothing is loaded and nothing is posted.
    bool Start(std::unique_ptr<KeisenLoadRequest> request);
    // Starts a worker thread (_beginthreadex; tests replace it): its handle, or 0.
    using BeginWorker = uintptr_t (*)(unsigned(__stdcall* routine)(void*), void* argument);
    static BeginWorker Begin;
    // Cancels the running load, if any, and stops the spinner.
    void Cancel();
    // True while the newest load runs.
    bool IsRunning();
    // The set of the newest finished load, once; null when none is waiting (a report
    // of a load that a newer one has since replaced finds none).
    std::unique_ptr<KeisenChartSet> TakeResult();

    KeisenLoadThread(const KeisenLoadThread&) = delete;
    KeisenLoadThread& operator=(const KeisenLoadThread&) = delete;

private:
    struct Job;
    static unsigned __stdcall Run(void* self);
    // The next job for a worker; null when the object is being destroyed.
    std::shared_ptr<Job> NextJob();
    void RunJob(Job& job);
    void Finish(Job& job, std::unique_ptr<KeisenChartSet> set);

    KeisenLoader* loader;
    HWND reportWnd;
    HWND spinnerWnd;
    std::mutex lock;
    std::condition_variable wake;
    std::shared_ptr<Job> current;
    std::shared_ptr<Job> pending;  // started, not yet taken by a worker
    int waiting = 0;               // workers starting or idle: not running a load
    bool stopping = false;
    std::unique_ptr<KeisenChartSet> ready;
    std::vector<HANDLE> threads;
};
