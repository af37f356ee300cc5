// Export macro of the settings library: classes and functions marked ZSETTING_API are
// exported from ZSetting.dll and imported by the programs.
#pragma once

#ifdef ZSETTING_BUILDING
#define ZSETTING_API __declspec(dllexport)
#else
#define ZSETTING_API __declspec(dllimport)
#endif
