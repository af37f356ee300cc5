// The loader's entry and what tests ask of the newest browser.
#include "StandinObjects.h"
#include "WebView2Standin.h"

using standin::Controller;
using standin::WebView;

// The options are an interface the library never passes; the stand-in only sees whether
// there are any.
extern "C" __declspec(dllexport) HRESULT STDMETHODCALLTYPE CreateCoreWebView2EnvironmentWithOptions(
    PCWSTR browserExecutableFolder, PCWSTR userDataFolder, IUnknown* environmentOptions,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler)
{
    standin::Record(std::wstring(L"CreateCoreWebView2EnvironmentWithOptions(") +
                    (browserExecutableFolder ? browserExecutableFolder : L"null") + L"," +
                    (userDataFolder ? userDataFolder : L"null") + L"," +
                    (environmentOptions ? L"options" : L"null") + L")");
    if (!handler) return E_POINTER;
    // No runtime installed: the loader says so at once and never calls the handler.
    if (FAILED(standin::Choices().loader)) return standin::Choices().loader;
    // The runtime serves a single-threaded apartment only, and calls back on its thread.
    const HRESULT apartment = standin::ApartmentOfThisThread();
    if (FAILED(apartment)) {
        standin::Record(L"refused: the thread is no single-threaded apartment");
        return apartment;
    }
    handler->AddRef();
    HRESULT result = standin::Choices().environment;
    standin::Post([handler, result] {
        if (FAILED(result)) {
            handler->Invoke(result, nullptr);
        } else {
            auto* environment = new standin::Environment;
            handler->Invoke(S_OK, environment);
            environment->Release();
        }
        handler->Release();
    });
    return S_OK;
}

ZWV2_STANDIN_API int ZWv2Standin_HasWebView() { return WebView::Newest() ? 1 : 0; }

ZWV2_STANDIN_API int ZWv2Standin_FireNavigation(const wchar_t* uri)
{
    WebView* view = WebView::Newest();
    if (!view || !uri) return -1;
    return view->StartNavigation(uri, WebView::kNewEntry) ? 1 : 0;
}

ZWV2_STANDIN_API int ZWv2Standin_FireWebMessage(const wchar_t* message, int asString)
{
    WebView* view = WebView::Newest();
    if (!view || !message) return -1;
    return view->DeliverMessage(message, asString != 0);
}

ZWV2_STANDIN_API int ZWv2Standin_Source(wchar_t* buffer, int size)
{
    WebView* view = WebView::Newest();
    if (!view || !buffer || size <= 0) return -1;
    lstrcpynW(buffer, view->Source().c_str(), size);
    return 1;
}

ZWV2_STANDIN_API int ZWv2Standin_Bounds(RECT* bounds)
{
    Controller* controller = Controller::Newest();
    if (!controller || !bounds) return -1;
    *bounds = controller->Bounds();
    return 1;
}

ZWV2_STANDIN_API int ZWv2Standin_ColorScheme()
{
    WebView* view = WebView::Newest();
    return view ? view->Scheme() : -1;
}

ZWV2_STANDIN_API int ZWv2Standin_LiveControllers() { return Controller::Live(); }
