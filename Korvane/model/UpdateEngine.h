// The update engine: the full update (every code, in three groups, batches of 20, with
// the request range decided per batch, placeholder rows for missing market days and the
// sync table for the chart program at the end) and the day update (one day of every
// code, batches of 400), each on a thread of its own, one at a time.
//
// The engine reports through UpdateReporter, whose calls come from the update thread in
// the order the work makes them, each value a copy; the store's main panel implements
// it (it hands them to the UI thread). Downloads run through the downloader programs
// (Downloader.h) and end at once when the update is cancelled or the engine is
// destroyed. Every use of the read-write connection holds StoreDbLock().
#pragma once

#include <sqlite3.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "PriceWrites.h"

class UpdateReporter {
public:
    virtual ~UpdateReporter() = default;
    virtual void ClearLog() = 0;                           // the log view is emptied
    virtual void AppendLog(const std::string& text) = 0;   // text added to the log view
    virtual void SetUpdatingState() = 0;                   // menus off, stop button shown
    virtual void ShowStatus(const std::string& text) = 0;  // the status line
    virtual void ShowProgress(int percent) = 0;            // the progress bar
    virtual void SetIdleState() = 0;                       // menus on, stop button hidden
    virtual void Spinner(bool on) = 0;                     // the busy spinner
    virtual void TrayBusy(bool busy) = 0;                  // the busy or the normal tray icon
    virtual void RepaintStatusBar() = 0;                   // the status bar repaints itself
};

// One code of the list as the engine takes it (copied at the start of a run).
struct UpdateCode {
    std::string code;
    std::string market;
    std::string symbol;
};

struct UpdateEngineConfig {
    sqlite3* db = nullptr;          // the store's read-write connection
    std::string markerPath;         // updating.txt, present while an update runs
    std::string chartDbPath;        // the chart program's kabuka.db
    std::string downloaderFolder;   // empty: the executable's folder
    int fetchTimeoutSec = 600;
    bool indexFallback = true;      // "^TOPX" not delivered: indexfetch as the second source
    bool chartSync = true;          // a full update ends by filling sync_kabukadb
    // The pause after each batch in milliseconds; null: 1000 to 4000 at random.
    std::function<DWORD()> pauseMs;
    // Writes one log row (the application object's UpdLog).
    std::function<void(const std::string&)> log;
};

// Batch sizes of the two updates.
constexpr size_t kFullBatch = 20;
constexpr size_t kDayBatch = 400;

class UpdateEngine {
public:
    UpdateEngine(UpdateEngineConfig config, UpdateReporter* reporter);
    // Cancels a running update and waits for its thread.
    ~UpdateEngine();

    // Start a thread unless one runs; false when one runs. `startupRun` is the run
    // after start-up (batches already current are skipped); the day is copied.
    bool StartFullUpdate(std::vector<UpdateCode> codes, bool startupRun);
    bool StartDayUpdate(std::vector<UpdateCode> codes, const std::string& day);
    bool IsRunning() const { return running_; }
    // The running update stops after its current batch; a running downloader is ended
    // at once.
    void Cancel();
    bool IsCancelled() const { return cancelFlag_ != 0; }
    // Waits for the update thread to end.
    void Wait();

    // The updates on the calling thread.
    void FullUpdate(const std::vector<UpdateCode>& codes, bool startupRun);
    void DayUpdate(const std::vector<UpdateCode>& codes, const std::string& day);
    // One quotefetch run for the symbols, its bars written as downloaded (sorted by
    // date). A downloader failure gives one error line and every symbol unstored.
    BatchResult DownloadQuoteBatch(const std::string& symbols, const char* start, const char* end);

    UpdateEngine(const UpdateEngine&) = delete;
    UpdateEngine& operator=(const UpdateEngine&) = delete;

private:
    struct Tally;
    void Arm();
    void Begin();
    void Finish(bool full);
    void UpdateCodeGroup(Tally& tally, const std::vector<UpdateCode>& group, bool startupRun);
    void CountOutcomes(Tally& tally, const std::vector<std::string>& requested, const QuoteDownload& map,
                       bool full);
    void AddPlaceholders(const UpdateCode& code);
    void ChartSync();
    bool Pause();
    void Log(const std::string& text);
    void Report(const std::string& text);

    UpdateEngineConfig config_;
    UpdateReporter* reporter_;
    HANDLE cancelEvent_;
    std::atomic<int> cancelFlag_{0};
    std::atomic<bool> running_{false};
    std::thread worker_;
};

// Drops from the download every symbol that was not asked for (a downloader may print
// more than it was given); the log lines of the dropped ones.
std::string KeepRequestedSymbols(QuoteDownload& download, const std::vector<std::string>& requested);

// The closing summary of an update; `skipped` < 0 leaves its line out (day update).
std::string UpdateSummary(unsigned long long total, int success, int failed, const std::vector<std::string>& failedList,
                          int skipped, int missing, const std::vector<std::string>& missingList);
