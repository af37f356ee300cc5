// An in-process stand-in for the store program's request pipe: one pipe instance that
// serves one client, reading its request and then answering with whatever the test's
// `answer` writes (the store's framing: a 4-byte little-endian length and the text, or
// any broken form of it), or not answering at all.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pipestub {

// A pipe name of this process that no other test uses.
inline std::string PipeName()
{
    static int serial = 0;
    return "\\\\.\\pipe\\zsuite-test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial);
}

inline void WriteBytes(HANDLE pipe, const std::string& bytes)
{
    DWORD n = 0;
    WriteFile(pipe, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
}

// The 4-byte little-endian length of the framing.
inline std::string Length(unsigned int n)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
    return s;
}

// A whole framed reply.
inline std::string Framed(const std::string& text) { return Length(static_cast<unsigned>(text.size())) + text; }

// One pipe instance that serves one client with `answer(pipe)` after reading the
// request, then closes. The request read is kept in `request`.
class OneShotServer {
public:
    explicit OneShotServer(std::function<void(HANDLE)> answer, std::string pipeName = PipeName())
        : name(std::move(pipeName))
    {
        pipe = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1,
                                4096, 4096, 0, nullptr);
        worker = std::thread([this, answer] {
            if (!ConnectNamedPipe(pipe, nullptr) && GetLastError() != ERROR_PIPE_CONNECTED) return;
            char buf[4096];
            DWORD got = 0;
            if (ReadFile(pipe, buf, sizeof buf, &got, nullptr)) request.assign(buf, got);
            answer(pipe);
            FlushFileBuffers(pipe);
            DisconnectNamedPipe(pipe);
        });
    }
    ~OneShotServer()
    {
        Finish();
        CloseHandle(pipe);
    }
    // Waits until the server has answered and let go of its client.
    void Finish()
    {
        if (worker.joinable()) worker.join();
    }
    std::string name;
    std::string request;
    HANDLE pipe;
    std::thread worker;
};

// Serves its clients one after another, as the store does, until it goes: each request
// is kept in `requests`, then `answer(pipe)` writes the reply.
class Server {
public:
    explicit Server(std::function<void(HANDLE)> answer, std::string pipeName = PipeName())
        : name(std::move(pipeName))
    {
        worker = std::thread([this, answer] {
            while (!stopping) {
                HANDLE pipe = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT,
                                               1, 4096, 4096, 0, nullptr);
                if (pipe == INVALID_HANDLE_VALUE) return;
                if (ConnectNamedPipe(pipe, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED) {
                    char buf[4096];
                    DWORD got = 0;
                    if (!stopping && ReadFile(pipe, buf, sizeof buf, &got, nullptr)) {
                        {
                            std::lock_guard<std::mutex> guard(lock);
                            requests.emplace_back(buf, got);
                        }
                        answer(pipe);
                        FlushFileBuffers(pipe);
                    }
                    DisconnectNamedPipe(pipe);
                }
                CloseHandle(pipe);
            }
        });
    }
    // Ends the serving: a client of its own ends the wait for the next one. An answer
    // still waiting must have been let go first.
    ~Server()
    {
        stopping = true;
        HANDLE client = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (client != INVALID_HANDLE_VALUE) CloseHandle(client);
        worker.join();
    }
    std::vector<std::string> Requests()
    {
        std::lock_guard<std::mutex> guard(lock);
        return requests;
    }
    const std::string name;

private:
    std::atomic<bool> stopping{false};
    std::mutex lock;
    std::vector<std::string> requests;
    std::thread worker;
};

}  // namespace pipestub
