#include "Gallery.h"
#include "TestFiles.h"

#include <cstdint>

#include "Pixels.h"
#include "Png.h"

namespace {
bool Save(const std::string& name, const Pixels& px)
{
    if (px.rgb.empty()) return false;
    std::string path = GalleryFolder() + "\\" + name + ".png";
    const std::wstring wide = WideOf(path);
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

bool SaveGallery(const std::string& name, HDC dc, const RECT& area)
{
    return Save(name, Capture(dc, area));
}

namespace {
// Puts `own` (the window's pixels) over `picture` at (left, top) as a compositor shows a
// window: a layered window's key colour lets what lies below show, its alpha blends.
void Compose(Pixels& picture, const Pixels& own, int left, int top, HWND hwnd)
{
    COLORREF key = 0;
    BYTE alpha = 255;
    DWORD flags = 0;
    const bool layered = (GetWindowLongPtrA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) &&
                         GetLayeredWindowAttributes(hwnd, &key, &alpha, &flags);
    const uint32_t keyRgb = static_cast<uint32_t>(GetRValue(key)) << 16 | GetGValue(key) << 8 | GetBValue(key);
    const int a = layered && (flags & LWA_ALPHA) ? alpha : 255;
    for (int y = 0; y < own.height; ++y)
        for (int x = 0; x < own.width; ++x) {
            const int px = left + x, py = top + y;
            if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
            const uint32_t c = own.rgb[y * own.width + x];
            if (layered && (flags & LWA_COLORKEY) && c == keyRgb) continue;
            uint32_t& under = picture.rgb[py * picture.width + px];
            auto mix = [a](uint32_t over, uint32_t below) { return (over * a + below * (255 - a)) / 255; };
            under = mix(c >> 16 & 0xFF, under >> 16 & 0xFF) << 16 | mix(c >> 8 & 0xFF, under >> 8 & 0xFF) << 8 |
                    mix(c & 0xFF, under & 0xFF);
        }
}
}  // namespace

namespace {
// Puts the shown pop-ups that `hwnd` (a top-level window at `left`, `top` of the picture)
// owns and that lie over it onto the picture, back to front, leaving out those in `skip`:
// captured alone, the window comes out black under them (a program's floating strips, a
// shade).
void ComposeOwnedPopups(Pixels& picture, HWND hwnd, int left, int top, const std::vector<HWND>& skip)
{
    if (GetAncestor(hwnd, GA_ROOT) != hwnd) return;
    RECT own{};
    GetWindowRect(hwnd, &own);
    for (HWND h = GetWindow(hwnd, GW_HWNDPREV); h; h = GetWindow(h, GW_HWNDPREV)) {
        RECT r{}, common{};
        GetWindowRect(h, &r);
        if (GetWindow(h, GW_OWNER) != hwnd || !IsWindowVisible(h) || !IntersectRect(&common, &r, &own)) continue;
        bool listed = false;
        for (HWND s : skip) listed = listed || s == h;
        if (!listed) Compose(picture, CaptureWindow(h), left + r.left - own.left, top + r.top - own.top, h);
    }
}
}  // namespace

bool SaveGallery(const std::string& name, HWND hwnd)
{
    Pixels picture = CaptureWindow(hwnd);
    ComposeOwnedPopups(picture, hwnd, 0, 0, {});
    return Save(name, picture);
}

bool SaveGallery(const std::string& name, const std::vector<HWND>& windows)
{
    RECT all{};
    for (HWND h : windows) {
        RECT r;
        GetWindowRect(h, &r);
        UnionRect(&all, &all, &r);
    }
    Pixels picture;
    picture.width = all.right - all.left;
    picture.height = all.bottom - all.top;
    if (picture.width <= 0 || picture.height <= 0) return false;
    picture.rgb.assign(static_cast<size_t>(picture.width) * picture.height, 0xFFFFFF);
    for (HWND h : windows) {
        RECT r;
        GetWindowRect(h, &r);
        Compose(picture, CaptureWindow(h), r.left - all.left, r.top - all.top, h);
        // Its own pop-ups as the one-window picture has them; those given here come in their turn.
        ComposeOwnedPopups(picture, h, r.left - all.left, r.top - all.top, windows);
    }
    return Save(name, picture);
}
