// Entry of the chart program: one copy only, the borderless main window (whose creation
// runs the start-up), a chart document named on the command line, the message loop.
#include <windows.h>

// clang-format off
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "Shared/SingleInstance.h"
#include "ZApliWindow.h"
#include "ZFileFolder.h"
#include "ZFtpSsl.h"
#include "ZModalHook.h"
#include "ZSharedObjects.h"
#include "ZYomikomiPopup.h"
#include "app/MainPanel.h"
#include "app/MainWnd.h"
#include "model/ChartApliElement.h"
#include "model/MainPanelRules.h"

namespace {

// Class name and title; the framework keeps pointers to both for the whole run.
char g_className[64];
char g_title[64];

// The state pointer sits in the window's extra bytes at offset 0 and reads as null until start-up
// has stored it, so WM_CREATE passes on only the window. Messages that come before WM_CREATE fall
// to the default branch, which does not touch the state.
LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<MainWndState*>(GetWindowLongPtrA(hwnd, 0));
    switch (msg) {
    case WM_CREATE:
        return OnMainWndCreate(hwnd);
    case WM_DESTROY:
        return OnMainWndDestroy(state);
    case WM_MOVE:
        return OnMainWndMove(state, hwnd);
    case WM_ACTIVATE:
        return OnMainWndActivate(state, hwnd, wParam, lParam);
    case MAINWND_RESTACK:
        return OnMainWndRestack(hwnd);
    case WM_SIZE:
        return OnMainWndSize(state, hwnd);
    case WM_CLOSE:
        return OnMainWndClose(state, hwnd);
    case WM_QUERYENDSESSION:
        return OnMainWndQueryEndSession(state);
    case WM_ENDSESSION:
        return OnMainWndEndSession(state, static_cast<BOOL>(wParam));
    case WM_COMMAND:
        return OnMainWndCommand(state, hwnd, wParam, lParam);
    // DefWindowProcA does the minimising, moving or closing; its result is dropped and the message
    // reported as handled.
    case WM_SYSCOMMAND:
        DefWindowProcA(hwnd, msg, wParam, lParam);
        return 0;
    case WM_TIMER:
        return OnMainWndTimer(state, hwnd, wParam);
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

// Makes the folder of the program the current directory.
void EnterProgramFolder()
{
    char folder[MAX_PATH];
    // When the folder cannot be had whole, the current directory stays as the process was started
    // with.
    if (ProgramFolderWhole(folder, sizeof folder)) SetCurrentDirectoryA(folder);
}

void OpenCommandLineDocument(HWND hwnd, LPSTR commandLine)
{
    // WinMain's command line leaves out the program name, so it is empty when no document was
    // given.
    if (!commandLine || !*commandLine) return;
    auto* state = reinterpret_cast<MainWndState*>(GetWindowLongPtrA(hwnd, 0));
    if (!state) return;
    std::string path;
    if (!CommandLineDocument(commandLine, path)) {
        state->apli->UpdLog("コマンドラインのファイル名が長すぎるため開きませんでした");
        return;
    }
    state->mainPanel->OpenChartFile(path.c_str());
}

}  // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR commandLine, int nCmdShow)
{
    lstrcpyA(g_className, "Velkarta");
    lstrcpyA(g_title, "Velkarta");

    // Held until the process ends: the second of two copies started together is refused
    // before it touches the first one's folders.
    static SingleInstance oneCopy("Velkarta");
    // Either test refuses the start. Both names must be filled in by now, because the window
    // search and the message use them.
    if (!oneCopy.First() || FindWindowA(g_className, g_title)) {
        ZMessageBoxA(nullptr, "Velkartaはすでに起動しております。", g_title, MB_OK);
        return 0;
    }
    std::srand(static_cast<unsigned>(_time64(nullptr)));

    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    ZSetWndClass(&wc, hInstance, LoadIconA(hInstance, MAKEINTRESOURCEA(107)), g_className, g_className,
                 MainWndProc);
    RegisterClassExA(&wc);
    init_OpenSSL();

    ULONG_PTR gdiplus = 0;
    Gdiplus::GdiplusStartupInput gdiplusInput;
    // Comes before the window is made, because the start-up runs inside its creation and may
    // already draw.
    Gdiplus::GdiplusStartup(&gdiplus, &gdiplusInput, nullptr);

    EnterProgramFolder();

    HWND hwnd = ZInitInstanceHWND(g_title, g_className, hInstance, nCmdShow);
    if (!hwnd) return 0;
    ApplyRoundedCorners(hwnd);
    // Needs the finished window, since the document is opened through the state kept there.
    OpenCommandLineDocument(hwnd, commandLine);

    HACCEL accelerators = LoadAcceleratorsA(hInstance, MAKEINTRESOURCEA(109));
    char richEditPath[261] = {};
    GetSystemDirectoryA(richEditPath, sizeof richEditPath);
    char richEditFile[300];
    // The full path takes the library from the system folder instead of the search order. At most
    // 260 + 1 + 12 characters and the terminator make 274 bytes, within the 300.
    std::snprintf(richEditFile, sizeof richEditFile, "%s\\%s", richEditPath, "RICHED20.DLL");
    HMODULE richEdit = LoadLibraryA(richEditFile);

    MSG msg{};
    // GetMessageA gives 0 for WM_QUIT and -1 for an error; the test for more than 0 ends the loop
    // on both.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // A key turned into a command must not be dispatched too, or it would act twice.
        if (TranslateAcceleratorA(msg.hwnd, accelerators, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    ZReleaseWaitImage();
    // GDI+ objects have to be gone before this call, so releases belong above it.
    Gdiplus::GdiplusShutdown(gdiplus);
    if (richEdit && !FreeLibrary(richEdit)) ZMessageBoxA(nullptr, "ライブラリ開放失敗", "Error", MB_OK);
    return static_cast<int>(msg.wParam);
}
