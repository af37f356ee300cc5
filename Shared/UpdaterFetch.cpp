/*
 * Runs the download of the updater's files on one worker thread, from Start until Finish or Stop
 * joins it. A joinable worker_ marks a fetch as not yet collected, even after its message was
 * posted, so Start refuses until then.
 */
#include "UpdaterFetch.h"

#include "UpdaterStart.h"

UpdaterFetch::~UpdaterFetch() { Stop(); }

bool UpdaterFetch::Start(HWND window, UINT message, WPARAM wParam, HANDLE check, ZUpdateCheckData* account)
{
    if (worker_.joinable() || !account) return false;
    HANDLE waitFor = nullptr;
    if (check)
        DuplicateHandle(GetCurrentProcess(), check, GetCurrentProcess(), &waitFor, SYNCHRONIZE, FALSE, 0);
    account_ = account;
    fetched_ = false;
    worker_ = std::thread([this, window, message, wParam, waitFor, account] {
        if (waitFor) {
            WaitForSingleObject(waitFor, INFINITE);
            CloseHandle(waitFor);
        }
        fetched_ = !account->StopRequested && FetchUpdaterFiles(account, records_);
        PostMessageA(window, message, wParam, 0);
    });
    return true;
}

bool UpdaterFetch::Finish(std::vector<ZUpdaterFileRecord>& records)
{
    if (!worker_.joinable()) return false;
    // records_ and the result are read only after this join, because until then the worker may
    // still be writing them.
    worker_.join();
    account_ = nullptr;
    if (!fetched_) return false;
    records = records_;
    return true;
}

void UpdaterFetch::Stop()
{
    if (!worker_.joinable()) return;
    // The check and the fetch look at the flag between their steps; each step's own wait
    // is bounded.
    if (account_) account_->StopRequested = 1;
    worker_.join();
    account_ = nullptr;
    fetched_ = false;
}
