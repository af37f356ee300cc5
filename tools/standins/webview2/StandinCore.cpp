#include "StandinCore.h"

#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "WebView2Standin.h"

namespace standin {
namespace {

constexpr UINT kRunTasks = WM_APP + 1;

std::vector<std::wstring>& Log()
{
    static std::vector<std::wstring> log;
    return log;
}

// A call from a wrong thread is recorded from that thread.
std::mutex& LogLock()
{
    static std::mutex lock;
    return lock;
}

// Each thread's own queue, run by a message window of that thread. Kept by thread id in
// the library's own statics (not thread_local objects, whose destructors would run
// after the library is gone).
struct ThreadTasks {
    HWND window = nullptr;
    std::deque<std::function<void()>> tasks;
};

std::map<DWORD, ThreadTasks>& Queues()
{
    static std::map<DWORD, ThreadTasks> queues;
    return queues;
}

std::mutex& QueueLock()
{
    static std::mutex lock;
    return lock;
}

LRESULT CALLBACK TaskProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != kRunTasks) return DefWindowProcW(hwnd, msg, wParam, lParam);
    // One task per message: a task may pump messages itself (a test does), and the
    // rest stay queued behind their own messages.
    std::function<void()> task;
    {
        std::lock_guard<std::mutex> hold(QueueLock());
        auto& queue = Queues()[GetCurrentThreadId()].tasks;
        if (queue.empty()) return 0;
        task = std::move(queue.front());
        queue.pop_front();
    }
    task();
    return 0;
}

// This thread's window; the caller holds the queue lock.
HWND TaskWindow(ThreadTasks& mine)
{
    if (mine.window && IsWindow(mine.window)) return mine.window;
    WNDCLASSW wc{};
    wc.lpfnWndProc = TaskProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZWv2StandinTasks";
    RegisterClassW(&wc);
    mine.window = CreateWindowW(wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                wc.hInstance, nullptr);
    return mine.window;
}

}  // namespace

HRESULT Unexpected(const wchar_t* name)
{
    Record(std::wstring(L"unexpected ") + name);
    return E_NOTIMPL;
}

Creation& Choices()
{
    static Creation choices;
    return choices;
}

void Record(const std::wstring& line)
{
    std::lock_guard<std::mutex> hold(LogLock());
    Log().push_back(line);
}

void Post(std::function<void()> task)
{
    HWND window;
    {
        std::lock_guard<std::mutex> hold(QueueLock());
        ThreadTasks& mine = Queues()[GetCurrentThreadId()];
        mine.tasks.push_back(std::move(task));
        window = TaskWindow(mine);
    }
    PostMessageW(window, kRunTasks, 0, 0);
}

LPWSTR TaskString(const std::wstring& text)
{
    auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
    if (copy) memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    return copy;
}

HRESULT ApartmentOfThisThread()
{
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    HRESULT result = CoGetApartmentType(&type, &qualifier);
    if (FAILED(result)) return result;
    if (type == APTTYPE_MTA && qualifier == APTTYPEQUALIFIER_IMPLICIT_MTA) return CO_E_NOTINITIALIZED;
    if (type == APTTYPE_MTA || type == APTTYPE_NA) return RPC_E_CHANGED_MODE;
    return S_OK;
}

}  // namespace standin

ZWV2_STANDIN_API void ZWv2Standin_Reset()
{
    {
        std::lock_guard<std::mutex> hold(standin::LogLock());
        standin::Log().clear();
    }
    standin::Choices() = standin::Creation{};
}

ZWV2_STANDIN_API void ZWv2Standin_SetCreation(HRESULT loader, HRESULT environment,
                                              HRESULT controller)
{
    standin::Choices().loader = loader;
    standin::Choices().environment = environment;
    standin::Choices().controller = controller;
}

ZWV2_STANDIN_API void ZWv2Standin_SetProfileSupport(int offer13, int offerProfile)
{
    standin::Choices().offer13 = offer13 != 0;
    standin::Choices().offerProfile = offerProfile != 0;
}

ZWV2_STANDIN_API int ZWv2Standin_CallCount()
{
    std::lock_guard<std::mutex> hold(standin::LogLock());
    return static_cast<int>(standin::Log().size());
}

ZWV2_STANDIN_API const wchar_t* ZWv2Standin_Call(int i)
{
    std::lock_guard<std::mutex> hold(standin::LogLock());
    if (i < 0 || i >= static_cast<int>(standin::Log().size())) return L"";
    return standin::Log()[i].c_str();
}
