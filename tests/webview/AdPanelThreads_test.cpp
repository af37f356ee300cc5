// The browser panel and the threads the runtime serves: the panel joins the
// single-threaded apartment of the thread that creates its window, a thread in the
// multithreaded apartment gets no browser and a log line that says why, and the shutdown
// step closes and releases the browser on its thread. Also what the runtime's stand-in
// refuses, as the runtime does (claims about the stand-in, not the library): a thread
// without COM or in the multithreaded apartment, calls from another thread, and
// completions inside the creating call.
//
// Under Wine a thread's first window already puts the thread in a single-threaded
// apartment (the input method's window does), so whether the panel's own joining is
// balanced by the shutdown step cannot be seen from the apartment here.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <functional>
#include <string>

#include "AdPanel.h"
#include "BrowserCalls.h"
#include "Shown.h"
#include "TestWindows.h"
#include "WebView2Standin.h"
#include "browser/CoreWebView2.h"

namespace {

// Runs `body` on a thread of its own that first enters `apartment` (COINIT_* flags, or
// -1 for no COM at all), and waits for it. This thread keeps pumping meanwhile: a window
// of the other thread that becomes active sends messages to this thread's windows.
void OnThread(int apartment, const std::function<void()>& body)
{
    struct Job {
        int apartment;
        const std::function<void()>* body;
    } job{apartment, &body};
    HANDLE worker = CreateThread(
        nullptr, 0,
        [](void* p) -> DWORD {
            auto* j = static_cast<Job*>(p);
            const bool com = j->apartment >= 0 &&
                             SUCCEEDED(CoInitializeEx(nullptr, static_cast<DWORD>(j->apartment)));
            (*j->body)();
            if (com) CoUninitialize();
            return 0;
        },
        &job, 0, nullptr);
    ASSERT_NE(worker, nullptr);
    while (MsgWaitForMultipleObjects(1, &worker, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
        PumpMessages();
    CloseHandle(worker);
}

// The apartment the calling thread is in: CO_E_NOTINITIALIZED outside COM.
HRESULT ApartmentState()
{
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    HRESULT result = CoGetApartmentType(&type, &qualifier);
    if (SUCCEEDED(result) && type == APTTYPE_MTA && qualifier == APTTYPEQUALIFIER_IMPLICIT_MTA)
        return CO_E_NOTINITIALIZED;
    return result;
}

// A completion handler that counts its calls.
class Counted final : public ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        *out = (iid == IID_IUnknown || iid == IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler)
                   ? this
                   : nullptr;
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    HRESULT STDMETHODCALLTYPE Invoke(HRESULT, ICoreWebView2Environment*) override
    {
        ++calls;
        return S_OK;
    }
    ULONG refs = 1;
    int calls = 0;
};

// The loader's entry, looked up in the loaded stand-in as the library looks it up.
HRESULT Create(Counted* handler)
{
    auto create = reinterpret_cast<CreateCoreWebView2EnvironmentWithOptionsFunction>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("WebView2Loader.dll"), "CreateCoreWebView2EnvironmentWithOptions")));
    return create ? create(nullptr, L"C:\\unused", nullptr, handler) : E_NOTIMPL;
}

// A program's UI thread need not be the process's first: the browser belongs to the
// thread that made the panel, and the shutdown step runs there.
TEST(AdPanelThreads, APanelOnAThreadOfItsOwnGetsItsBrowserAndShutsDownThere)
{
    ZWv2Standin_Reset();
    bool ready = false;
    HRESULT during = E_FAIL;
    int live = -1;
    OnThread(-1, [&] {
        TestHost host(300, 200);
        {
            Shown<AdPanel> panel(Text(""), 0, 0, 200, 120, nullptr);
            panel->SetCurrentPage("https://example.com/");
            panel.Show(host, 1);
            ready = WaitForBrowser();
            during = ApartmentState();
        }
        ShutdownWebView();
        live = ZWv2Standin_LiveControllers();
    });
    EXPECT_TRUE(ready) << CallLog();
    EXPECT_EQ(during, S_OK) << "a single-threaded apartment";
    EXPECT_EQ(CountCalls(L"refused"), 0) << CallLog();
    EXPECT_EQ(CountCalls(L"wrong thread"), 0) << CallLog();
    EXPECT_EQ(CountCalls(L"Close"), 1) << CallLog();
    EXPECT_EQ(live, 0);
}

TEST(AdPanelThreads, AMultithreadedThreadGetsNoBrowserAndTheLogSaysWhy)
{
    ZWv2Standin_Reset();
    LoggedApli apli;
    OnThread(COINIT_MULTITHREADED, [&] {
        TestHost host(300, 200);
        Shown<AdPanel> panel(Text(""), 0, 0, 200, 120, &apli.app());
        panel->SetCurrentPage("https://example.com/");
        panel.Show(host, 1);
        Settle();
    });
    EXPECT_EQ(ZWv2Standin_CallCount(), 0) << "the runtime is not even asked\n" << CallLog();
    auto rows = apli.Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0].find(SjisToUtf8("マルチスレッドアパートメント")), std::string::npos) << rows[0];
    EXPECT_NE(rows[0].find("0x80010106"), std::string::npos) << rows[0];
}

TEST(AdPanelThreads, ShutdownClosesAndReleasesTheBrowserAndANewPanelStartsAgain)
{
    ZWv2Standin_Reset();
    TestHost host(300, 200);
    {
        Shown<AdPanel> panel(Text(""), 0, 0, 200, 120, nullptr);
        panel->SetCurrentPage("https://example.com/");
        panel.Show(host, 1);
        ASSERT_TRUE(WaitForBrowser()) << CallLog();
        ShutdownWebView();
        EXPECT_EQ(ZWv2Standin_LiveControllers(), 0);
        EXPECT_EQ(CountCalls(L"Close"), 1) << CallLog();
        EXPECT_EQ(CountCalls(L"Controller released"), 1) << CallLog();
        const int mark = ZWv2Standin_CallCount();
        panel->reload();
        panel->NavigateTo("https://example.com/other");
        EXPECT_EQ(ZWv2Standin_CallCount(), mark) << "nothing reaches a released browser";
        ShutdownWebView();
    }
    ZWv2Standin_Reset();
    Shown<AdPanel> again(Text(""), 0, 0, 200, 120, nullptr);
    again->SetCurrentPage("https://example.com/");
    again.Show(host, 2);
    EXPECT_TRUE(WaitForBrowser()) << CallLog();
    ShutdownWebView();
}

TEST(RuntimeStandin, RefusesThreadsOutsideASingleThreadedApartment)
{
    struct Case {
        const char* what;
        int apartment;
        HRESULT result;
    } cases[] = {
        {"no COM", -1, CO_E_NOTINITIALIZED},
        {"multithreaded", COINIT_MULTITHREADED, RPC_E_CHANGED_MODE},
        {"single-threaded", COINIT_APARTMENTTHREADED, S_OK},
    };
    for (const Case& c : cases) {
        ZWv2Standin_Reset();
        HRESULT result = E_FAIL;
        int calledInside = -1, calledLater = -1;
        OnThread(c.apartment, [&] {
            Counted handler;
            result = Create(&handler);
            calledInside = handler.calls;
            Settle();
            calledLater = handler.calls;
        });
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(calledInside, 0) << c.what << ": never inside the creating call";
        EXPECT_EQ(calledLater, SUCCEEDED(c.result) ? 1 : 0) << c.what << ": later, from the message loop";
    }
}

TEST(RuntimeStandin, RefusesCallsFromAnotherThreadThanTheBrowsers)
{
    ZWv2Standin_Reset();
    TestHost host(300, 200);
    Shown<AdPanel> panel(Text(""), 0, 0, 200, 120, nullptr);
    panel->SetCurrentPage("https://example.com/");
    panel.Show(host, 1);
    ASSERT_TRUE(WaitForBrowser()) << CallLog();
    OnThread(COINIT_APARTMENTTHREADED, [&] { panel->reload(); });
    EXPECT_EQ(CountCalls(L"wrong thread Reload"), 1) << CallLog();
    EXPECT_EQ(CountCalls(L"Reload("), 0) << CallLog();
    ShutdownWebView();
}

}  // namespace
