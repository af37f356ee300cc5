/*
 * Loads charts on worker threads and keeps only the newest result for the UI thread. Start puts a
 * job in the single pending slot and wakes a waiting worker or begins another; each worker loops
 * in Run through NextJob, RunJob and Finish, and TakeResult collects what Finish left in ready.
 * The lock guards the slots, the waiting count and the stopping flag, while a job's atomic cancel
 * flag reaches the loader without it.
 */
#include "KeisenLoadThread.h"

#include <process.h>

struct KeisenLoadThread::Job {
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
        stopping = true;
        if (current) current->cancel = true;
        pending.reset();
    }
    // The flags were set under the lock, so a worker between its test and its sleep cannot miss
    // this wake. The waits follow because workers still use this object and the loader.
    wake.notify_all();
    for (HANDLE h : threads) {
        WaitForSingleObject(h, INFINITE);
        CloseHandle(h);
    }
}

namespace {

uintptr_t BeginThread(unsigned(__stdcall* routine)(void*), void* argument)
{
    return _beginthreadex(nullptr, 0, routine, argument, 0, nullptr);
}

}  // namespace

KeisenLoadThread::BeginWorker KeisenLoadThread::Begin = BeginThread;

bool KeisenLoadThread::Start(std::unique_ptr<KeisenLoadRequest> request)
{
    auto job = std::make_shared<Job>();
    job->request = std::move(request);
    bool needWorker = false;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (current) current->cancel = true;
        current = job;
        pending = job;
        ready.reset();
        needWorker = waiting == 0;
        // Counted before the thread exists: a second Start that comes first finds waiting at 1 and
        // only replaces the pending job, which that one worker then takes.
        if (needWorker) ++waiting;
    }
    if (!needWorker) {
        wake.notify_one();
        return true;
    }
    const uintptr_t h = Begin(&KeisenLoadThread::Run, this);
    if (h) {
        // The vector changes outside the lock, so Start calls must not overlap each other or the
        // destructor.
        threads.push_back(reinterpret_cast<HANDLE>(h));
        return true;
    }
    // No worker: the load does not happen, and nothing waits for it.
    std::lock_guard<std::mutex> guard(lock);
    --waiting;
    if (pending == job) pending.reset();
    if (current == job) current.reset();
    return false;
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
        pending.reset();
        ready.reset();
    }
    // Finish posts nothing for a cancelled job, so the spinner has to be stopped from here.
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
    return std::move(ready);
}

unsigned __stdcall KeisenLoadThread::Run(void* self)
{
    auto* owner = static_cast<KeisenLoadThread*>(self);
    while (std::shared_ptr<Job> job = owner->NextJob()) owner->RunJob(*job);
    return 0;
}

std::shared_ptr<KeisenLoadThread::Job> KeisenLoadThread::NextJob()
{
    std::unique_lock<std::mutex> guard(lock);
    wake.wait(guard, [this] { return stopping || pending; });
    if (stopping) return nullptr;
    --waiting;
    // Moving empties the slot, so no second worker takes the same job.
    return std::move(pending);
}


void KeisenLoadThread::RunJob(Job& job)
{
    if (spinnerWnd) PostMessageA(spinnerWnd, kSpinnerOn, 0, 0);
    auto set = std::make_unique<KeisenChartSet>();
    if (!loader->Load(*job.request, *set, &job.cancel)) set.reset();
    Finish(job, std::move(set));
}

void KeisenLoadThread::Finish(Job& job, std::unique_ptr<KeisenChartSet> set)
{
    bool handed = false;
    {
        std::lock_guard<std::mutex> guard(lock);
        // Free for the next load from the moment this one is seen as ended.
        job.running = false;
        ++waiting;
        // Start may have made a newer job current during the load; this set is then dropped and
        // the spinner is left on for the newer one.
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
