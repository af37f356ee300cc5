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
// read-only and whose every action is a read or a function; they never take the
// read-write connection's lock.
#pragma once

#include <sqlite3.h>
#include <windows.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

constexpr DWORD kPipeBufferSize = 8192;
constexpr DWORD kPipeRequestMax = 4095;

extern const char* const kKorvanePipeName;  // "\\.\pipe\korvanePipe"

struct PipeServerOptions {
    std::string pipeName = kKorvanePipeName;
    std::string dbPath;            // kabuka.db (Shift-JIS path)
    std::string downloaderFolder;  // the folder of quotefetch.exe; empty: the executable's
    int fetchTimeoutSec = 600;
    std::function<void(const std::string&)> log;
};

class PipeServer {
public:
    explicit PipeServer(PipeServerOptions options);
    // Stop().
    ~PipeServer();

    // Creates the first instance and starts the listener. False (logged) when another
    // process serves the name or the pipe cannot be made.
    bool Start();
    // Ends the listener at once, cancels the running requests (their downloaders are
    // ended, their queries interrupted) and waits for every client thread.
    void Stop();

    PipeServer(const PipeServer&) = delete;
    PipeServer& operator=(const PipeServer&) = delete;

private:
    struct Request;
    HANDLE CreateInstance(bool first);
    void Listen(HANDLE pipe);
    void Serve(const std::shared_ptr<Request>& request);
    std::string Answer(Request& request, const std::string& text);
    sqlite3* TakeConnection();
    void GiveBack(sqlite3* db);
    void Log(const std::string& line);

    PipeServerOptions options_;
    HANDLE stopEvent_;
    void Work();

    std::thread listener_;
    // The client threads: made once, each serving one connected client after another (a
    // thread made per client costs more than the rest of a request under Wine).
    std::vector<std::thread> workers_;
    std::mutex lock_;                    // guards current_, active_, waiting_, stopping_, pool_
    std::condition_variable wake_;       // a client is waiting, or the server stops
    std::shared_ptr<Request> current_;   // the newest request
    std::set<std::shared_ptr<Request>> active_;
    std::deque<std::shared_ptr<Request>> waiting_;
    bool stopping_ = false;
    std::vector<sqlite3*> pool_;
    bool started_ = false;
};

// The reply to a TODAY request whose arguments (already trimmed and checked) are given:
// quotefetch's whole output, or an "ERROR: ..." text.
std::string RunTodayQuoteFetch(const std::string& arguments, HANDLE cancel, const std::string& folder, int timeoutSec);
// The reply to a query on a read-only connection made by OpenPipeQueryConnection.
std::string QueryKabukaCsv(sqlite3* db, const std::string& request, HANDLE cancel);
// A read-only connection with a busy time-out whose authorizer allows reads and
// functions only; null when the database cannot be opened.
sqlite3* OpenPipeQueryConnection(const std::string& dbPath);
