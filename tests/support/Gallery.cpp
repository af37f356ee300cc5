#include "Gallery.h"

#include "Pixels.h"
#include "Png.h"

namespace {
bool Save(const std::string& name, const Pixels& px)
{
    if (px.rgb.empty()) return false;
    std::string path = GalleryFolder() + "\\" + name + ".png";
    std::wstring wide(path.begin(), path.end());  // the folder and names are ASCII
    GdiPlusSession gdiplus;
    return SavePng(wide, px.rgb.data(), px.width, px.height);
}
}  // namespace

std::string GalleryFolder()
{
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string bin(exe);
    bin.resize(bin.find_last_of('\\'));
    std::string folder = bin.substr(0, bin.find_last_of('\\')) + "\\gallery";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

bool SaveGallery(const std::string& name, HWND hwnd) { return Save(name, CaptureWindow(hwnd)); }

bool SaveGallery(const std::string& name, HDC dc, const RECT& area)
{
    return Save(name, Capture(dc, area));
}
