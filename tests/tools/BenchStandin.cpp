// A benchmark for the test of the benchmark runner (run_benchmarks_test.py), copied there
// under the names it is to have: it makes its host window as the benchmarks do (and stops
// as they do when none can be made), prints a figure with its name, and ends with status 3
// when its name starts with "fails", else 0.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "../benchmarks/BenchClock.h"

int main()
{
    HWND host = bench::MakeHost("BenchStandinHost", "bench stand-in", 200, 100);
    bench::Pump();
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    const char* slash = std::strrchr(path, '\\');
    const char* name = slash ? slash + 1 : path;
    std::printf("%s: its window made, 1.0 ms\n", name);
    DestroyWindow(host);
    return std::strncmp(name, "fails", 5) == 0 ? 3 : 0;
}
