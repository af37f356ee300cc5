#include "StandinCore.h"

#include <deque>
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

std::deque<std::function<void()>>& Tasks()
{
    static std::deque<std::function<void()>> tasks;
    return tasks;
}

LRESULT CALLBACK TaskProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != kRunTasks) return DefWindowProcW(hwnd, msg, wParam, lParam);
    // One task per message: a task may pump messages itself (a test does), and the
    // rest stay queued behind their own messages.
    if (Tasks().empty()) return 0;
    auto task = std::move(Tasks().front());
    Tasks().pop_front();
    task();
    return 0;
}

HWND TaskWindow()
{
    static HWND window = nullptr;
    if (window && IsWindow(window)) return window;
    WNDCLASSW wc{};
    wc.lpfnWndProc = TaskProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZWv2StandinTasks";
    RegisterClassW(&wc);
    window = CreateWindowW(wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           wc.hInstance, nullptr);
    return window;
}

}  // namespace

Creation& Choices()
{
    static Creation choices;
    return choices;
}

void Record(const std::wstring& line) { Log().push_back(line); }

void Post(std::function<void()> task)
{
    Tasks().push_back(std::move(task));
    PostMessageW(TaskWindow(), kRunTasks, 0, 0);
}

LPWSTR TaskString(const std::wstring& text)
{
    auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
    if (copy) memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    return copy;
}

}  // namespace standin

ZWV2_STANDIN_API void ZWv2Standin_Reset()
{
    standin::Log().clear();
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

ZWV2_STANDIN_API int ZWv2Standin_CallCount() { return static_cast<int>(standin::Log().size()); }

ZWV2_STANDIN_API const wchar_t* ZWv2Standin_Call(int i)
{
    if (i < 0 || i >= ZWv2Standin_CallCount()) return L"";
    return standin::Log()[i].c_str();
}
