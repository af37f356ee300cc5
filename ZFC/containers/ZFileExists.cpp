/*
 * Answers questions about a path with Win32 ANSI calls; a null or empty path gets the same answer
 * as one that is not found.
 */
#include "ZFileExists.h"

#include <windows.h>

int isliveFile(const char* path)
{
    if (!path || !*path) return 0;
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA(path, &f);
    if (h == INVALID_HANDLE_VALUE) return 0;
    FindClose(h);
    return 1;
}

int isliveDir(const char* path)
{
    if (!path || !*path) return 0;
    DWORD a = GetFileAttributesA(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

long long ZFileBytes(const char* path)
{
    WIN32_FILE_ATTRIBUTE_DATA a{};
    if (!path || !*path || !GetFileAttributesExA(path, GetFileExInfoStandard, &a) ||
        (a.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return -1;
    // The size comes in two 32-bit halves: high 1 and low 0 make 4294967296.
    return static_cast<long long>((static_cast<unsigned long long>(a.nFileSizeHigh) << 32) | a.nFileSizeLow);
}
