// Today's bar asked over the store's pipe: the request text, the reply posted with its
// load number, a newer request or Stop silencing an older one, and a store that never
// answers keeping nobody waiting.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "PipeServerStub.h"
#include "TestWindows.h"
#include "model/TodayBarPipe.h"

namespace {

// A message-only window that keeps the replies posted to it.
struct ReplySink {
    ReplySink()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "TodayReplySink";
        RegisterClassA(&wc);
        hwnd = CreateWindowExA(0, "TodayReplySink", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~ReplySink() { DestroyWindow(hwnd); }
    static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM w, LPARAM l)
    {
        if (msg == kTodayReplyMessage) {
            std::unique_ptr<TodayBarReply> reply(reinterpret_cast<TodayBarReply*>(l));
            auto* self = reinterpret_cast<ReplySink*>(GetWindowLongPtrA(h, GWLP_USERDATA));
            self->replies.push_back(std::to_string(w) + ":" + reply->text);
            return 0;
        }
        return DefWindowProcA(h, msg, w, l);
    }
    // Pumps until `n` replies arrived or the time is up.
    bool WaitFor(size_t n, DWORD ms = 5000)
    {
        const DWORD start = GetTickCount();
        while (replies.size() < n && GetTickCount() - start < ms) {
            PumpMessages();
            Sleep(10);
        }
        return replies.size() >= n;
    }
    HWND hwnd;
    std::vector<std::string> replies;
};

}  // namespace

TEST(TodayBarPipe, TheReplyComesBackWithItsLoadNumber)
{
    const std::string body = "2025-04-10,7203.T,2890,2950,2870,2930,1234567\r\n";
    pipestub::OneShotServer server([&](HANDLE p) { pipestub::WriteBytes(p, pipestub::Framed(body)); });
    ReplySink sink;
    auto request = MakePipeTodayBarRequest(server.name);
    request->Start("7203.T", 41, sink.hwnd);
    ASSERT_TRUE(sink.WaitFor(1));
    EXPECT_EQ(sink.replies[0], "41:" + body);
    server.Finish();
    EXPECT_EQ(server.request, "TODAY 7203.T");
}

TEST(TodayBarPipe, ANoStoreReplyIsPostedAsItsErrorText)
{
    ReplySink sink;
    auto request = MakePipeTodayBarRequest(pipestub::PipeName());
    request->Start("^N225", 3, sink.hwnd);
    ASSERT_TRUE(sink.WaitFor(1));
    EXPECT_EQ(sink.replies[0], "3:ERROR: Pipe に接続できませんでした");
}

TEST(TodayBarPipe, ANewerRequestSilencesTheOlderAndNobodyWaitsForASilentStore)
{
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    pipestub::OneShotServer silent([&](HANDLE) { WaitForSingleObject(release, 20000); });
    ReplySink sink;
    {
        auto request = MakePipeTodayBarRequest(silent.name);
        request->Start("7203.T", 1, sink.hwnd);
        Sleep(300);  // the request is read and left unanswered
        // The next load asks again; the store's one instance is busy, so this one fails
        // at once, and only its reply comes.
        DWORD start = GetTickCount();
        request->Start("7203.T", 2, sink.hwnd);
        EXPECT_LT(GetTickCount() - start, 1000u) << "a new request does not wait for the old one";
        ASSERT_TRUE(sink.WaitFor(1));
        start = GetTickCount();
        request->Stop();
        EXPECT_LT(GetTickCount() - start, 1000u) << "Stop does not wait for the store";
    }
    SetEvent(release);
    silent.Finish();
    Sleep(300);
    PumpMessages();
    EXPECT_EQ(sink.replies, std::vector<std::string>{"2:ERROR: Pipe に接続できませんでした"})
        << "the silenced request posts nothing, even once the store lets go";
    CloseHandle(release);
}
