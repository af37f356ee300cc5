// The store program's named-pipe server "\\.\pipe\korvanePipe": other programs of the
// same user on this machine ask it for today's bar of a code ("TODAY" and the
// downloader's arguments, answered by a quotefetch run) or run a query on its price
// database (answered as CSV lines of code, date, open, high, low, close and volume).
// A reply is a 4-byte little-endian length and the text. Only the newest request is
// served: a new one cancels the one before it (its downloader or query is stopped and
// its connection broken without a reply).
//
// Safety: the pipe admits the current user only (its DACL) and no remote client; the
// first instance is created with FILE_FLAG_FIRST_PIPE_INSTANCE, and a name already
// served by another process is refused (no server). Queries run on read-only
// connections of the server's own, only as one statement that SQLite reports as
// read-only, whose every action is a read or one of the few functions of price queries,
// that defines at most one table in a WITH clause and whose values stay within a few
// kilobytes. A query still running at its time limit, or when a newer request or the
// server's stop cancels it, is interrupted from a timer (one step of it, a count over a
// whole table, looks at nothing else), and its waits for a writer's lock end then too.
// They never take the read-write connection's lock.
#pragma once

#include <sqlite3.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

constexpr DWORD kPipeBufferSize = 8192;
constexpr DWORD kPipeRequestMax = 4095;
// The longest a query runs before it is answered with an error: well within the time a
// writer of the database waits for readers, so a query never makes an update fail.
constexpr DWORD kPipeQueryLimitMs = 3000;

extern const char* const kKorvanePipeName;  // "\\.\pipe\korvanePipe"

struct PipeServerOptions {
    std::string pipeName = kKorvanePipeName;
    std::string dbPath;            // kabuka.db (Shift-JIS path)
    std::string downloaderFolder;  // the folder of quotefetch.exe; empty: the executable's
    int todayTimeoutSec = 30;      // a TODAY request's downloader run, ended past it
    DWORD queryLimitMs = kPipeQueryLimitMs;
    HANDLE userToken = nullptr;    // the user the pipe admits, by token; null: this process's
    std::function<void(const std::string&)> log;
};

class PipeServer {
public:
    explicit PipeServer(PipeServerOptions options);
    // Stop().
    ~PipeServer();

    // Creates the instances and starts the client threads. False (logged) when another
    // process serves the name or the pipe cannot be made.
    bool Start();
    // Stops waiting for clients at once, cancels the running requests (their downloaders
    // are ended, their queries interrupted, idle clients disconnected) and waits for every
    // client thread.
    void Stop();

    PipeServer(const PipeServer&) = delete;
    PipeServer& operator=(const PipeServer&) = delete;

private:
    struct Slot;
    class Security;
    HANDLE CreateInstance(bool first);
    void Work(Slot& slot);
    bool WaitForClient(Slot& slot, OVERLAPPED& ov);
    bool Admit(Slot& slot);
    void ServeGuarded(Slot& slot);
    void Serve(Slot& slot);
    std::string Answer(Slot& slot, const std::string& text);
    sqlite3* TakeConnection();
    void GiveBack(sqlite3* db);
    void Log(const std::string& line);

    PipeServerOptions options_;
    HANDLE stopEvent_;
    // The client threads, made once, each waiting on its own pipe instance and serving one
    // client after another on it (a thread made per client, or a hand-over from a
    // listener, costs more than the rest of a request under Wine).
    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<std::thread> workers_;
    std::mutex lock_;         // guards current_, pool_ and each slot's connected, and sets stopping_
    Slot* current_ = nullptr;  // the newest request's slot
    std::atomic<bool> stopping_{false};
    std::vector<sqlite3*> pool_;
    std::unique_ptr<Security> security_;  // the instances' access: this user only
    bool started_ = false;
};

// The reply to a TODAY request whose arguments (already trimmed and checked) are given:
// quotefetch's whole output, or an "ERROR: ..." text.
std::string RunTodayQuoteFetch(const std::string& arguments, HANDLE cancel, const std::string& folder, int timeoutSec);
// The reply to a query on a read-only connection made by OpenPipeQueryConnection.
// `cancelled`, when given, interrupts the statement once it is set; a statement still
// running (or waiting for a lock) after `limitMs` is interrupted and answered with an
// error.
std::string QueryKabukaCsv(sqlite3* db, const std::string& request, const std::atomic<bool>* cancelled,
                           DWORD limitMs = kPipeQueryLimitMs);
// A read-only connection with a busy time-out whose authorizer allows reads and the
// functions of price queries only, and whose values are kept to a few kilobytes; null
// when the database cannot be opened.
sqlite3* OpenPipeQueryConnection(const std::string& dbPath);
