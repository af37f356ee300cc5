// The pipe client against an in-process pipe server that answers with the store
// program's framing, or breaks it on purpose.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "PipeServerStub.h"
#include "ZPipeClient.h"

using pipestub::Length;
using pipestub::OneShotServer;
using pipestub::PipeName;
using pipestub::WriteBytes;

// Runs SendCommandToPipe against one-shot servers whose handler writes the answer, normally a
// four-byte length and then that many bytes of body. The client returns the body, or an error text
// naming the stage that failed. One test also checks the bytes the server received, and the last
// one uses a pipe name that has no server.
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
    // A fault in the length and a fault in the body have different texts. A length of 0 is a valid
    // reply and gives an empty string, not an error.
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
             // The length 3 is sent low byte first as 03 00, then 00 00 after a pause, so the
             // client has to collect all four bytes before it uses them.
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
    // The unsigned subtraction stays right even if the tick counter wraps between the two
    // readings.
    EXPECT_LT(GetTickCount() - start, 1000u);
}
