// Korvane.exe: one copy per user session, in the notification area. The entry refuses a
// second copy, prepares the process-wide libraries, creates the hidden main window (whose
// creation builds the program, MainWnd.cpp) and runs the message loop.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "MainWnd.h"
#include "Shared/SingleInstance.h"
#include "ZApliWindow.h"
#include "ZFileFolder.h"
#include "ZFtpSsl.h"
#include "ZSharedObjects.h"
#include "ZYomikomiPopup.h"

namespace {

char kTitle[] = "korvane";
char kClass[] = "korvane";

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    // Held until the process ends: the second of two copies started together is refused
    // before it touches the first one's folders.
    static SingleInstance oneCopy("korvane");
    if (!oneCopy.First() || FindWindowA(kClass, kTitle)) {
        MessageBoxA(nullptr, "korvaneはすでに起動しております。", kTitle, MB_OK);
        return 0;
    }
    srand(static_cast<unsigned>(time(nullptr)));
    HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(107));
    if (!icon) icon = LoadIconA(nullptr, IDI_APPLICATION);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    ZSetWndClass(&wc, instance, icon, nullptr, kClass, MainWndProc);
    RegisterClassExA(&wc);
    init_OpenSSL();
    Gdiplus::GdiplusStartupInput gdiplusInput;
    ULONG_PTR gdiplus = 0;
    Gdiplus::GdiplusStartup(&gdiplus, &gdiplusInput, nullptr);
    char folder[MAX_PATH];
    if (ProgramFolderWhole(folder, sizeof folder)) SetCurrentDirectoryA(folder);
    HWND main = ZInitInstanceHWND(kTitle, kClass, instance, show);
    if (!main) {
        Gdiplus::GdiplusShutdown(gdiplus);
        return 0;
    }
    ApplyRoundedCorners(main);
    ShowWindow(main, SW_HIDE);
    HACCEL accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(109));
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    HMODULE richEdit = LoadLibraryA((std::string(system) + "\\RICHED20.DLL").c_str());
    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (accelerators && TranslateAcceleratorA(main, accelerators, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    ZReleaseWaitImage();
    Gdiplus::GdiplusShutdown(gdiplus);
    if (richEdit && !FreeLibrary(richEdit)) MessageBoxA(nullptr, "ライブラリ開放失敗", "Error", MB_OK);
    return static_cast<int>(msg.wParam);
}
