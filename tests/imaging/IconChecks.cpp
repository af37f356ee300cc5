/*
 * Measures and draws icons with GDI and walks icon and cursor group resources, so that tests can
 * compare the results with expected values. Group finds a resource and returns a pointer into the
 * module's mapped data, valid only while that module stays loaded; the two group functions read it
 * in place. IconSize and IconPixels delete the GDI objects they obtain, and the icon stays the
 * caller's.
 */
#include "IconChecks.h"

namespace {
#pragma pack(push, 2)
// Packed to 2 bytes, an entry takes 14 bytes as in the resource. Default packing would pad it to
// 16, and entries after the first would be misread.
struct GroupEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bits;
    DWORD bytes;
    WORD id;
};
struct GroupHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
#pragma pack(pop)

const GroupHeader* Group(HMODULE module, int id, LPCSTR type)
{
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), type);
    if (!found) return nullptr;
    return static_cast<const GroupHeader*>(LockResource(LoadResource(module, found)));
}
}  // namespace

int IconSize(HICON icon)
{
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return 0;
    BITMAP bm{};
    // A monochrome icon has no colour bitmap, so the mask gives the width.
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return bm.bmWidth;
}

std::vector<uint32_t> IconPixels(HICON icon, int size)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = size;
    bi.bmiHeader.biHeight = -size;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT all{0, 0, size, size};
    HBRUSH grey = CreateSolidBrush(RGB(0x80, 0x80, 0x80));
    FillRect(dc, &all, grey);
    DeleteObject(grey);
    DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    // GDI may batch drawing calls; they must finish before the bits are read directly.
    GdiFlush();
    std::vector<uint32_t> out(static_cast<uint32_t*>(bits), static_cast<uint32_t*>(bits) + size * size);
    for (uint32_t& p : out) p &= 0xFFFFFF;
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    return out;
}

std::vector<int> IconGroupSizes(HMODULE module, int id)
{
    std::vector<int> sizes;
    const GroupHeader* header = Group(module, id, MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
    if (!header) return sizes;
    auto* entry = reinterpret_cast<const GroupEntry*>(header + 1);
    for (int i = 0; i < header->count; ++i, ++entry) {
        // A byte cannot hold 256, so a stored 0 means 256.
        int w = entry->width ? entry->width : 256;
        if (entry->width == entry->height && entry->bits == 32) sizes.push_back(w);
    }
    return sizes;
}

int CursorGroupCount(HMODULE module, int id)
{
    const GroupHeader* header = Group(module, id, MAKEINTRESOURCEA(12));  // RT_GROUP_CURSOR
    return header ? header->count : 0;
}

HMODULE ZfcModuleHandle() { return GetModuleHandleA("ZFC.dll"); }
