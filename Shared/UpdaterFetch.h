// The updater's files fetched, once the user chose the software update, on a thread of
// its own: the fetch may wait for the update check (which may be refreshing the same
// folder) and for a slow server, and the window that asked goes on answering meanwhile.
// The window hears the end as the message it named.
#pragma once

#include <windows.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ZUpdateCheck.h"

class UpdaterFetch {
public:
    UpdaterFetch() = default;
    // Stops a running fetch and waits for it.
    ~UpdaterFetch();

    // Starts the fetch unless one runs (false then): it waits for `check` (the update
    // check's thread, or null; duplicated here, so the caller keeps its own handle), then
    // fetches into the account's updater folder, keeps the records and posts `message`
    // with `wParam` to `window`. The account outlives the fetch.
    bool Start(HWND window, UINT message, WPARAM wParam, HANDLE check, ZUpdateCheckData* account);
    bool Running() const { return worker_.joinable(); }
    // After the posted message: waits for the thread's end and gives the result, true
    // when ZUpdater.exe and every listed file arrived (`records` filled). False also when
    // no fetch ran.
    bool Finish(std::vector<ZUpdaterFileRecord>& records);
    // At exit: asks a running fetch to end and waits for it.
    void Stop();

    UpdaterFetch(const UpdaterFetch&) = delete;
    UpdaterFetch& operator=(const UpdaterFetch&) = delete;

private:
    std::thread worker_;
    std::vector<ZUpdaterFileRecord> records_;  // the worker's until it has ended
    std::atomic<bool> fetched_{false};
    ZUpdateCheckData* account_ = nullptr;
};
