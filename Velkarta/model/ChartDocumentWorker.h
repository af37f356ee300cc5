// The document thread of the chart program: one open or save at a time off the UI thread.
// A job started while another runs waits for it. The thread touches no window and no
// working database: a save writes the copy of the shown rows made on the UI thread
// (Snapshot); an open builds a fresh working database. When a job ends the worker posts
// `message` to its window; the UI thread then takes the result (TakeResult) and applies it
// (swaps the working database in, shows a failure, stops the spinner).
#pragma once

#include <windows.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ChartDocument.h"

class ChartDocumentWorker {
public:
    struct Result {
        bool open = false;  // an open (else a save)
        bool ok = false;
        std::string path;
        std::string reason;            // for the log, when not ok
        ChartDocumentContent content;  // an open's document
    };

    ChartDocumentWorker(HWND notify, UINT message) : notify(notify), message(message) {}
    // The window told of finished jobs (set before the first job).
    void SetNotify(HWND window) { notify = window; }
    // Waits for the running job.
    ~ChartDocumentWorker();

    void StartSave(const std::string& path, std::vector<std::string> favourites, ChartSnapshot snapshot);
    void StartOpen(const std::string& path);
    // The oldest finished job's result; false when none is waiting.
    bool TakeResult(Result* out);
    bool Busy();
    // Waits until no job runs.
    void Wait();

    ChartDocumentWorker(const ChartDocumentWorker&) = delete;
    ChartDocumentWorker& operator=(const ChartDocumentWorker&) = delete;

private:
    void Run(Result job, std::vector<std::string> favourites, ChartSnapshot snapshot);

    HWND notify;
    UINT message;
    std::atomic<bool> running{false};
    std::mutex lock;
    std::thread thread;  // the running or last job; joined before the next starts
    std::deque<Result> done;
};
