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

bool SaveGallery(const std::string& name, const std::vector<HWND>& windows)
{
    RECT all{};
    for (HWND h : windows) {
        RECT r;
        GetWindowRect(h, &r);
        UnionRect(&all, &all, &r);
    }
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, all.right - all.left, all.bottom - all.top);
    HGDIOBJ old = SelectObject(mem, bitmap);
    RECT area{0, 0, all.right - all.left, all.bottom - all.top};
    FillRect(mem, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    for (HWND h : windows) {
        RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        RECT r;
        GetWindowRect(h, &r);
        HDC dc = GetWindowDC(h);
        BitBlt(mem, r.left - all.left, r.top - all.top, r.right - r.left, r.bottom - r.top, dc, 0, 0,
               SRCCOPY);
        ReleaseDC(h, dc);
    }
    const bool saved = SaveGallery(name, mem, area);
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return saved;
}
