#include "ZSetting.h"

#include <windows.h>

int nZSetting = 0;

int fnZSetting() { return 42; }

CZSetting::CZSetting() = default;

// Nothing to set up or release: the pages live as long as their hosts keep them.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, void*) { return TRUE; }
