// Writing pictures for people to look at: PNG files through GDI+.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// GDI+ started for the life of the object.
class GdiPlusSession {
public:
    GdiPlusSession();
    ~GdiPlusSession();
    GdiPlusSession(const GdiPlusSession&) = delete;
    GdiPlusSession& operator=(const GdiPlusSession&) = delete;

private:
    ULONG_PTR token_ = 0;
};

// Saves `width` x `height` pixels, 0x00RRGGBB, top row first, as a PNG file (GDI+ must
// be started). False when GDI+ has no PNG encoder or cannot write the file.
bool SavePng(const std::wstring& path, const uint32_t* pixels, int width, int height);
