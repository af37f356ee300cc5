// The display as the X server holds it, every window in its stacking order, for checks of
// what lies over what: the host's `import` writes it to a file (a screen DC of the process
// sees only its own windows). And the check built on it: a window shows itself, nothing
// lying over the part of it that matters.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "Pixels.h"
#include "TestFiles.h"

class DisplayPicture {
public:
    DisplayPicture();
    ~DisplayPicture();
    bool Taken() const { return bitmap != nullptr; }
    // Screen coordinates.
    Pixels Area(const RECT& r) const { return Capture(dc, r); }
    void Save(const std::string& name) const;
    DisplayPicture(const DisplayPicture&) = delete;
    DisplayPicture& operator=(const DisplayPicture&) = delete;

private:
    TempDir dir{"display"};
    std::string file = dir.File("display.bmp");
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

// `area` (screen coordinates) of the display shows what `window` itself paints there:
// nothing lies over that part of it.
testing::AssertionResult ShowsItself(const DisplayPicture& display, HWND window, RECT area);

// Pictures of the display until the windows show themselves over the areas (each
// window with its area), for at most 15 s; the last picture goes to the gallery.
testing::AssertionResult ShowThemselves(const std::vector<std::pair<HWND, RECT>>& shown,
                                        const std::string& name);
