// Export macro of the framework library: classes and free functions marked ZFC_API
// are exported from ZFC.dll and imported by every other module.
#pragma once

#ifdef ZFC_BUILDING
#define ZFC_API __declspec(dllexport)
#else
#define ZFC_API __declspec(dllimport)
#endif
