// Helpers of the store program's tests: the downloader stand-ins in a folder of their
// own, a scenario for their runs, a temporary store database with its reference rows,
// and a reporter that records what the update engine reports.
#pragma once

#include <sqlite3.h>
#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "model/UpdateEngine.h"
#include "ZSqlElement.h"

// The folder (Windows path) holding copies of quotefetch.exe and indexfetch.exe, made
// once per test program.
const std::string& StandinFolder();

// Writes a scenario file for the stand-ins and names it in the environment the
// children inherit; the runs' command lines are recorded. Removed at scope end.
class Scenario {
public:
    explicit Scenario(const std::string& lines = "");
    ~Scenario();
    // Replaces the instructions (the record line stays).
    void Set(const std::string& lines);
    // The command lines recorded so far, one per run.
    std::vector<std::string> Runs() const;
    // Waits (up to `ms`) until at least `runs` runs are recorded.
    bool WaitForRuns(size_t runs, DWORD ms = 10000) const;
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

private:
    TempDir dir_{"scenario"};
    std::string file_, record_;
};

// The number of running processes with this executable name.
int ProcessCount(const char* exeName);

// Whether another connection holds a read lock on the database now (a write cannot get
// its exclusive lock at once).
bool ReadLockHeld(const std::string& path);

// A fresh kabuka.db with the store's tables, open read-write.
class StoreDbFixture {
public:
    StoreDbFixture();
    ~StoreDbFixture();
    sqlite3* db() { return *element_.GetDb(); }
    ZSqlElement* element() { return &element_; }
    const std::string& Folder() const { return dir_.Path(); }
    std::string Path() const { return dir_.File("kabuka.db"); }
    // Runs SQL (UTF-8); fails the test when it fails.
    void Exec(const std::string& sql);
    // The rows of a query as "a|b|c" texts (NULL as "NULL").
    std::vector<std::string> Rows(const std::string& sql);
    std::string One(const std::string& sql);
    // A stockinfo row and market days.
    void AddStock(const std::string& code, const std::string& market, const std::string& symbol);
    void AddMarketDays(const char* table, const std::vector<std::string>& days);
    // Weekdays from first to last inclusive ("YYYY-MM-DD").
    static std::vector<std::string> Weekdays(const std::string& first, const std::string& last);

private:
    TempDir dir_{"storedb"};
    ZSqlElement element_;
};

// Records every report of the update engine as a line, in order.
class RecordingReporter : public UpdateReporter {
public:
    void ClearLog() override { Add("clear"); }
    void AppendLog(const std::string& text) override { Add("log " + text); }
    void SetUpdatingState() override { Add("updating"); }
    void ShowStatus(const std::string& text) override { Add("status " + text); }
    void ShowProgress(int percent) override { Add("progress " + std::to_string(percent)); }
    void SetIdleState() override { Add("idle"); }
    void Spinner(bool on) override { Add(on ? "spinner on" : "spinner off"); }
    void TrayBusy(bool busy) override { Add(busy ? "tray busy" : "tray normal"); }
    void RepaintStatusBar() override { Add("repaint"); }

    std::vector<std::string> Lines();
    // Everything appended to the log view, joined.
    std::string LogText();
    // The lines that start with the prefix.
    std::vector<std::string> With(const std::string& prefix);

private:
    void Add(const std::string& line);
    std::mutex lock_;
    std::vector<std::string> lines_;
};
