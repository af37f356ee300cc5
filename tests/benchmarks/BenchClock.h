// The benchmarks' clock: the performance counter's ticks and the seconds since a tick.
#pragma once

#include <windows.h>

namespace bench {

inline long long Ticks()
{
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

inline double Seconds(long long start)
{
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(Ticks() - start) / static_cast<double>(f.QuadPart);
}

}  // namespace bench
