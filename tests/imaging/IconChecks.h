// Reading icons back for tests: their pixel size, their pixels, and the images an icon
// group of a module's resources holds.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

// The width of the icon's colour image (0 when the handle is not a live icon).
int IconSize(HICON icon);
// The icon drawn at its size over an opaque grey, as 0x00RRGGBB pixels, top row first.
std::vector<uint32_t> IconPixels(HICON icon, int size);
// The square sizes of the 32-bit images in icon group `id` of `module` (empty: no group).
std::vector<int> IconGroupSizes(HMODULE module, int id);
// The number of images in cursor group `id` of `module`.
int CursorGroupCount(HMODULE module, int id);
HMODULE ZfcModuleHandle();
