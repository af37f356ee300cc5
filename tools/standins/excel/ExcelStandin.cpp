// ExcelStandin.exe: the stand-in object model as a local COM server, started by COM with
// -Embedding when a client asks for "Excel.Application" or "InternetExplorer.Application"
// (the test fixture registers both for this exe). One process per activation: the class
// objects are registered for single use. The process ends when its last object is
// released, unless Excel shows a workbook it was not told to quit (as after an export);
// then it stays until it is ended from outside.
//
// Switches, after the path in the registered command line or in the environment:
//   --journal <file>  (ZSUITE_EXCEL_JOURNAL)  every call appended, one line each
//   --out <folder>    (ZSUITE_EXCEL_OUT)      workbooks written at Save and last release
//   --die-after <n>   (ZSUITE_EXCEL_DIE_AFTER) the process ends abruptly at call n + 1
//   --delay <ms>      (ZSUITE_EXCEL_DELAY)    each call waits this long first
//   --serve <which>   "excel" or "browser": the one class this start offers (both when not
//                     given); a server ended from outside cannot take back a class it still
//                     offered, and COM would hand the next activation of it to the dead one
#include <windows.h>
#include <objbase.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ExcelCore.h"

namespace {

DWORD mainThread = 0;
bool served = false;

void OnLastRelease()
{
    xlstandin::WriteOpenWorkbooks();
    if (xlstandin::EndsAtLastRelease()) PostThreadMessageA(mainThread, WM_QUIT, 0, 0);
}

void OnDeath() { ExitProcess(3); }

class Factory : public IClassFactory {
public:
    explicit Factory(bool excel) : excel_(excel) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *out = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override
    {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        IDispatch* app = excel_ ? xlstandin::CreateExcelApplication() : xlstandin::CreateBrowserApplication();
        HRESULT hr = app->QueryInterface(iid, out);
        app->Release();
        served = true;
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    bool excel_;
};

std::string Setting(const std::vector<std::string>& args, const char* flag, const char* env)
{
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == flag) return args[i + 1];
    // Read wide, as Wine's GetEnvironmentVariableA cuts a Japanese value short.
    wchar_t name[64], wide[1024];
    char buf[2048];
    if (!MultiByteToWideChar(CP_ACP, 0, env, -1, name, 64)) return {};
    DWORD n = GetEnvironmentVariableW(name, wide, 1024);
    if (n == 0 || n >= 1024 || !WideCharToMultiByte(CP_ACP, 0, wide, -1, buf, sizeof buf, nullptr, nullptr)) return {};
    return buf;
}

// The command line split at blanks; a quoted part stays whole.
std::vector<std::string> Arguments()
{
    std::vector<std::string> out;
    const char* p = GetCommandLineA();
    while (*p) {
        while (*p == ' ') ++p;
        if (!*p) break;
        std::string part;
        bool quoted = false;
        for (; *p && (quoted || *p != ' '); ++p) {
            if (*p == '"')
                quoted = !quoted;
            else
                part += *p;
        }
        out.push_back(part);
    }
    return out;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    mainThread = GetCurrentThreadId();
    std::vector<std::string> args = Arguments();
    xlstandin::Options options;
    options.journalPath = Setting(args, "--journal", "ZSUITE_EXCEL_JOURNAL");
    options.outDir = Setting(args, "--out", "ZSUITE_EXCEL_OUT");
    std::string die = Setting(args, "--die-after", "ZSUITE_EXCEL_DIE_AFTER");
    std::string delay = Setting(args, "--delay", "ZSUITE_EXCEL_DELAY");
    if (!die.empty()) options.dieAfter = std::atol(die.c_str());
    if (!delay.empty()) options.delayMs = std::atoi(delay.c_str());
    xlstandin::Configure(options);
    xlstandin::SetLastReleaseHook(OnLastRelease);
    xlstandin::SetDeathHook(OnDeath);

    if (FAILED(CoInitialize(nullptr))) return 1;
    static Factory excel(true), browser(false);
    DWORD excelCookie = 0, browserCookie = 0;
    const std::string serve = Setting(args, "--serve", "ZSUITE_EXCEL_SERVE");
    if (serve != "browser")
        CoRegisterClassObject(xlstandin::kExcelClsid, &excel, CLSCTX_LOCAL_SERVER, REGCLS_SINGLEUSE, &excelCookie);
    if (serve != "excel")
        CoRegisterClassObject(xlstandin::kBrowserClsid, &browser, CLSCTX_LOCAL_SERVER, REGCLS_SINGLEUSE,
                              &browserCookie);
    xlstandin::WriteJournal("server\tstart\t\t" + std::to_string(GetCurrentProcessId()) + "\t");

    // Nobody connected within a minute: end.
    SetTimer(nullptr, 1, 60000, nullptr);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER && msg.hwnd == nullptr && !served) break;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (excelCookie) CoRevokeClassObject(excelCookie);
    if (browserCookie) CoRevokeClassObject(browserCookie);
    CoUninitialize();
    xlstandin::WriteJournal("server\tend\t\t" + std::to_string(GetCurrentProcessId()) + "\t");
    return 0;
}
