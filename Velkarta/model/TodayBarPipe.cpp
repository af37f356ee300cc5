#include "TodayBarPipe.h"

#include <windows.h>

#include <mutex>

#include "ZPipeClient.h"

namespace {

// How long Stop waits for a cancelled worker before it leaves it to end on its own.
constexpr DWORD kStopWaitMs = 200;

// One request in flight, shared by the object and its worker. The worker posts under
// the lock and only while the request is live, so after Stop nothing more arrives.
struct Flight {
    std::mutex lock;
    bool live = true;
    std::string pipe;
    std::string request;
    int loadNumber = 0;
    HWND replyTo = nullptr;
};

DWORD WINAPI AskStore(LPVOID p)
{
    std::unique_ptr<std::shared_ptr<Flight>> owned(static_cast<std::shared_ptr<Flight>*>(p));
    Flight& f = **owned;
    auto reply = std::make_unique<TodayBarReply>();
    reply->text = SendCommandToPipe(f.pipe, f.request);
    std::lock_guard<std::mutex> guard(f.lock);
    if (f.live && PostMessageA(f.replyTo, kTodayReplyMessage, static_cast<WPARAM>(f.loadNumber),
                               reinterpret_cast<LPARAM>(reply.get())))
        reply.release();
    return 0;
}

class PipeTodayBarRequest : public TodayBarRequest {
public:
    explicit PipeTodayBarRequest(std::string pipeName) : pipe(std::move(pipeName)) {}
    ~PipeTodayBarRequest() override { Stop(); }

    void Start(const std::string& ticker, int loadNumber, HWND replyTo) override
    {
        Stop();
        current = std::make_shared<Flight>();
        current->pipe = pipe;
        current->request = TodayRequestText(ticker);
        current->loadNumber = loadNumber;
        current->replyTo = replyTo;
        auto* arg = new std::shared_ptr<Flight>(current);
        worker = CreateThread(nullptr, 0, AskStore, arg, 0, nullptr);
        if (!worker) delete arg;
    }

    void Stop() override
    {
        if (current) {
            std::lock_guard<std::mutex> guard(current->lock);
            current->live = false;
        }
        current.reset();
        if (!worker) return;
        CancelSynchronousIo(worker);
        WaitForSingleObject(worker, kStopWaitMs);
        CloseHandle(worker);
        worker = nullptr;
    }

private:
    std::string pipe;
    std::shared_ptr<Flight> current;
    HANDLE worker = nullptr;
};

}  // namespace

std::string TodayRequestText(const std::string& ticker) { return "TODAY " + ticker; }

std::unique_ptr<TodayBarRequest> MakePipeTodayBarRequest(const std::string& pipeName)
{
    return std::make_unique<PipeTodayBarRequest>(pipeName);
}
