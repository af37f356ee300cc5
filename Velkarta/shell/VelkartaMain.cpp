// Entry of the chart program: one copy only, a borderless main window, the message loop.
#include <windows.h>

#include <cstdlib>
#include <ctime>

#include "MainWnd.h"
#include "ZApliWindow.h"
#include "ZModalHook.h"
#include "ZSharedObjects.h"

namespace {

// Class name and title; the framework keeps pointers to both for the whole run.
char g_className[64];
char g_title[64];

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<MainWndState*>(GetWindowLongPtrA(hwnd, 0));
    switch (msg) {
    case WM_CREATE:
        return OnMainWndCreate(hwnd);
    case WM_DESTROY:
        OnMainWndDestroy(state);
        return 0;
    case WM_ENDSESSION:
        OnMainWndEndSession(state);
        return 0;
    case WM_SYSCOMMAND:
        DefWindowProcA(hwnd, msg, wParam, lParam);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

// Makes the folder of the program the current directory.
void EnterProgramFolder()
{
    char path[MAX_PATH] = {};
    if (!GetModuleFileNameA(nullptr, path, MAX_PATH)) return;
    char* cut = nullptr;
    for (char* p = path; *p; p = CharNextA(p))
        if (*p == '\\') cut = p;
    if (cut) *cut = '\0';
    if (path[0]) SetCurrentDirectoryA(path);
}

}  // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow)
{
    lstrcpyA(g_className, "Velkarta");
    lstrcpyA(g_title, "Velkarta");

    if (FindWindowA(g_className, g_title)) {
        ZMessageBoxA(nullptr, "Velkartaはすでに起動しております。", g_title, MB_OK);
        return 0;
    }
    std::srand(static_cast<unsigned>(_time64(nullptr)));

    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    ZSetWndClass(&wc, hInstance, LoadIconA(nullptr, IDI_APPLICATION), g_className, g_className,
                 MainWndProc);
    RegisterClassExA(&wc);

    EnterProgramFolder();

    HWND hwnd = ZInitInstanceHWND(g_title, g_className, hInstance, nCmdShow);
    if (!hwnd) return 0;
    ApplyRoundedCorners(hwnd);

    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
