// The pipe client against an in-process pipe server that answers with the store
// program's framing, or breaks it on purpose.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <thread>

#include "ZPipeClient.h"

namespace {

std::string PipeName()
{
    static int serial = 0;
    return "\\\\.\\pipe\\zsuite-test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial);
}

void WriteBytes(HANDLE pipe, const std::string& bytes)
{
    DWORD n = 0;
    WriteFile(pipe, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
}

std::string Length(unsigned int n)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
    return s;
}

// One pipe instance that serves one client with `answer(pipe)` after reading the
// request, then closes. The request read is kept in `request`.
class OneShotServer {
public:
    explicit OneShotServer(std::function<void(HANDLE)> answer) : name(PipeName())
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

}  // namespace

TEST(PipeClient, ReadsTheFramedReply)
{
    const std::string body = "2025-04-10,7203,2890,2950,2870,2930,1234567 表ソ";
    OneShotServer server([&](HANDLE p) { WriteBytes(p, Length(static_cast<unsigned>(body.size())) + body); });
    EXPECT_EQ(SendCommandToPipe(server.name, "TODAY 7203"), body);
    server.Finish();
    EXPECT_EQ(server.request, "TODAY 7203");  // exactly the command's bytes, no terminator
}

TEST(PipeClient, FramingFaultsGiveTheirTexts)
{
    struct Case {
        const char* what;
        std::function<void(HANDLE)> answer;
        std::string expected;
    } cases[] = {
        {"no reply at all", [](HANDLE) {}, "ERROR: レスポンスサイズ受信失敗"},
        {"half a length", [](HANDLE p) { WriteBytes(p, std::string("\x05\x00", 2)); }, "ERROR: レスポンスサイズ受信失敗"},
        {"short body", [](HANDLE p) { WriteBytes(p, Length(10) + "abcd"); }, "ERROR: レスポンスデータ受信失敗"},
        {"empty reply", [](HANDLE p) { WriteBytes(p, Length(0)); }, ""},
        {"length in two pieces",
         [](HANDLE p) {
             WriteBytes(p, std::string("\x03\x00", 2));
             Sleep(100);
             WriteBytes(p, std::string("\x00\x00", 2) + "abc");
         },
         "abc"},
        {"absurd length", [](HANDLE p) { WriteBytes(p, Length(0xFFFFFFF0u) + "abc"); }, "ERROR: レスポンスサイズ受信失敗"},
    };
    for (Case& c : cases) {
        OneShotServer server(c.answer);
        EXPECT_EQ(SendCommandToPipe(server.name, "TODAY 1301"), c.expected) << c.what;
    }
}

TEST(PipeClient, NoServerFailsAtOnce)
{
    DWORD start = GetTickCount();
    EXPECT_EQ(SendCommandToPipe(PipeName(), "TODAY 1301"), "ERROR: Pipe に接続できませんでした");
    EXPECT_LT(GetTickCount() - start, 1000u);
}
