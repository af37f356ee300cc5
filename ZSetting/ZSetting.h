// What the library exports besides its pages: a class, a function and a variable that
// nothing uses, kept because programs built against earlier versions may import them.
#pragma once

#include "ZSettingExport.h"

class ZSETTING_API CZSetting {
public:
    CZSetting();
};

extern ZSETTING_API int nZSetting;
// Returns 42.
ZSETTING_API int fnZSetting();
