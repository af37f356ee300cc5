/*
 * Loads chart sets on worker threads, where the latest request alone counts. Start cancels the
 * current job, makes a new one current and launches Run, which calls the loader and passes the set
 * to Finish; Finish stores it in `ready` and posts a refresh, after which TakeResult fetches it.
 * `current`, `ready` and a job's `running` change under `lock`, while `threads` is used without
 * it, so Start and the destructor belong on one thread.
 */
#include "KeisenLoadThread.h"

#include <process.h>

// Shared by the owner and its worker, so a replaced job stays alive while its worker still reads
// the request and the cancel flag.
struct KeisenLoadThread::Job {
    KeisenLoadThread* owner = nullptr;
    std::unique_ptr<KeisenLoadRequest> request;
    std::atomic<bool> cancel{false};
    std::atomic<bool> running{true};
};

KeisenLoadThread::KeisenLoadThread(KeisenLoader* loader, HWND reportWnd, HWND spinnerWnd)
    : loader(loader), reportWnd(reportWnd), spinnerWnd(spinnerWnd)
{
}

KeisenLoadThread::~KeisenLoadThread()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        if (current) current->cancel = true;
    }
    // Waits without the lock, which Finish needs. The workers reach the owner through a plain
    // pointer, so they must all end first; replaced jobs were cancelled earlier.
    for (HANDLE h : threads) {
        WaitForSingleObject(h, INFINITE);
        CloseHandle(h);
    }
}

void KeisenLoadThread::Start(std::unique_ptr<KeisenLoadRequest> request)
{
    auto job = std::make_shared<Job>();
    job->owner = this;
    job->request = std::move(request);
    {
        std::lock_guard<std::mutex> guard(lock);
        if (current) current->cancel = true;
        current = job;
        ready.reset();
    }
    CloseEndedThreads();
    // A thread gets one plain pointer, so the shared pointer travels in a heap copy that Run
    // deletes.
    auto* handOver = new std::shared_ptr<Job>(job);
    const uintptr_t h = _beginthreadex(nullptr, 0, &KeisenLoadThread::Run, handOver, 0, nullptr);
    if (!h) {
        // No worker: the load does not happen, and nothing waits for it.
        delete handOver;
        std::lock_guard<std::mutex> guard(lock);
        if (current == job) current.reset();
        return;
    }
    threads.push_back(reinterpret_cast<HANDLE>(h));
}

void KeisenLoadThread::Cancel()
{
    bool wasRunning = false;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (current) {
            wasRunning = current->running;
            current->cancel = true;
            current.reset();
        }
        ready.reset();
    }
    if (wasRunning && spinnerWnd) PostMessageA(spinnerWnd, kSpinnerOff, 0, 0);
}

bool KeisenLoadThread::IsRunning()
{
    std::lock_guard<std::mutex> guard(lock);
    return current && current->running;
}

std::unique_ptr<KeisenChartSet> KeisenLoadThread::TakeResult()
{
    std::lock_guard<std::mutex> guard(lock);
    // Leaves `ready` null, so a second call returns null until another load finishes.
    return std::move(ready);
}

unsigned __stdcall KeisenLoadThread::Run(void* param)
{
    std::shared_ptr<Job> job = std::move(*static_cast<std::shared_ptr<Job>*>(param));
    delete static_cast<std::shared_ptr<Job>*>(param);
    KeisenLoadThread* owner = job->owner;
    if (owner->spinnerWnd) PostMessageA(owner->spinnerWnd, kSpinnerOn, 0, 0);
    auto set = std::make_unique<KeisenChartSet>();
    if (!owner->loader->Load(*job->request, *set, &job->cancel)) set.reset();
    owner->Finish(*job, std::move(set));
    return 0;
}

void KeisenLoadThread::Finish(Job& job, std::unique_ptr<KeisenChartSet> set)
{
    bool handed = false;
    {
        std::lock_guard<std::mutex> guard(lock);
        job.running = false;
        // Tested under the lock that Start and Cancel take, so a replaced or cancelled job cannot
        // publish its set over a newer one.
        if (set && !job.cancel && current.get() == &job) {
            ready = std::move(set);
            handed = true;
        }
    }
    // A dropped set is freed here, on the worker, outside the lock.
    set.reset();
    if (!handed) return;
    PostMessageA(reportWnd, WM_COMMAND, MAKEWPARAM(kRefreshGraphsCommand, 0), kRefreshAfterLoad);
    if (spinnerWnd) PostMessageA(spinnerWnd, kSpinnerOff, 0, 0);
}

void KeisenLoadThread::CloseEndedThreads()
{
    std::vector<HANDLE> alive;
    for (HANDLE h : threads) {
        if (WaitForSingleObject(h, 0) == WAIT_OBJECT_0)
            CloseHandle(h);
        else
            alive.push_back(h);
    }
    threads.swap(alive);
}
