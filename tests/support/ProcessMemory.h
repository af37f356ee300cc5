// What a process (this one unless another is named) holds of memory: its working set now
// and at its peak, and the bytes it has committed for itself, which Wine reports as
// PagefileUsage (its PrivateUsage stays 0).
#pragma once

#include <windows.h>
#include <psapi.h>

inline PROCESS_MEMORY_COUNTERS ProcessMemory(HANDLE process = GetCurrentProcess())
{
    PROCESS_MEMORY_COUNTERS m{};
    m.cb = sizeof m;
    GetProcessMemoryInfo(process, &m, sizeof m);
    return m;
}
