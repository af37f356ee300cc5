// Entry of the chart program: one copy only, a borderless main window, the message loop.
#include <windows.h>

#include <cstdlib>
#include <ctime>

#include "ZModalHook.h"
#include "ZSharedObjects.h"

namespace {

char g_className[64];
char g_title[64];

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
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
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = MainWndProc;
    wc.cbWndExtra = 8;  // the main window's record
    wc.hInstance = hInstance;
    wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    wc.hIconSm = wc.hIcon;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszMenuName = g_className;
    wc.lpszClassName = g_className;
    RegisterClassExA(&wc);

    EnterProgramFolder();

    HWND hwnd = CreateWindowExA(0, g_className, g_title, WS_POPUP | WS_MAXIMIZEBOX, 100, 100,
                                1000, 700, nullptr, nullptr, hInstance, nullptr);
    if (!hwnd) return 0;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    ApplyRoundedCorners(hwnd);

    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
