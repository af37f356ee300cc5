// Helpers a program calls from its entry point and later: its main window's class and
// creation in the suite's fixed start position, the instance, title and class name it
// remembers for the rest of the framework, one-message pumping, and small conversions.
// (The path separator swaps and URL decoding live with the text helpers, ZTextUtil.h.)
#pragma once

#include <windows.h>

#include "ZfcExport.h"

class ZProgressBarX;

// Fills `wc` (not its size, not registered): CS_HREDRAW|CS_VREDRAW, 8 extra window bytes
// for the main window's record, `icon` large and small, arrow cursor, COLOR_WINDOW + 1.
// Remembers `inst` as the program instance.
ZFC_API void ZSetWndClass(WNDCLASSEXA* wc, HINSTANCE inst, HICON icon, char* menuName,
                          char* className, WNDPROC proc);
// Creates the borderless main window (WS_POPUP|WS_MAXIMIZEBOX, 1000 x 700 at 100,100),
// shows and updates it. Title and class name are remembered by pointer: they must live
// as long as the program. 1 on success, 0 when the window cannot be created.
ZFC_API int ZInitInstance(char* title, char* className, HINSTANCE inst, int cmdShow);
// The same, returning the window (null on failure, nothing shown).
ZFC_API HWND ZInitInstanceHWND(char* title, char* className, HINSTANCE inst, int cmdShow);
// Remembers the start-up flag, then ZInitInstanceHWND.
ZFC_API HWND ZInitInstanceHWND_Nijyu(char* title, char* className, HINSTANCE inst, int cmdShow,
                                     int flag);
ZFC_API HINSTANCE GetApliHInst();
ZFC_API char* GetApliTitle();
ZFC_API char* GetApliWindowClass();
ZFC_API int GetApliNijyu();

// Translates and dispatches one pending message of this thread, if there is one.
ZFC_API void ZDoEvents();
// The taskbar's screen rectangle; all zero when the shell cannot tell.
ZFC_API RECT GetTaskbarRect();

ZFC_API unsigned long long GetLongSize(DWORD high, DWORD low);
ZFC_API int Int64ToIntClamped(long long v);
ZFC_API int ClampLongLongToInt(long long v);
ZFC_API int ClampSizeTToInt(unsigned long long n);
// 1 for v <= 0, else v limited to INT_MAX.
ZFC_API int ClampLParamToInt_Pos1(long long v);
// 1 - v limited to the int range.
ZFC_API int CalcOffsetFromLParam(long long v);

// Thread routines drawing a progress bar into its window DC (nothing in the suite starts
// them). The first follows the live-window counter against the expected total and ends
// when the total is reached or the bar's window is gone; the second fills the bar's
// position while the bar's thread flag is set.
ZFC_API DWORD WINAPI CreateHandleThread(ZProgressBarX* bar);
ZFC_API DWORD WINAPI CreateZProgressBarXThread(ZProgressBarX* bar);
