/*
 * Takes a picture of the whole display with a host program and checks that windows appear on it as
 * they draw themselves. ShowThemselves takes new pictures until every window matches or 15 seconds
 * have passed.
 */
#include "DisplayPicture.h"

#include "Gallery.h"
#include "TestWindows.h"

DisplayPicture::DisplayPicture()
{
    const std::string host = WindowsToHostPath(file);
    // The picture is written under another name and then renamed, so the wait below cannot meet a
    // half-written file.
    StartHostProgram("/bin/sh", "-c \"import -window root bmp3:'" + host + ".part' && mv '" + host +
                                    ".part' '" + host + "'\"");
    PumpUntil([&] { return FileExists(file); }, 30000);
    bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0,
                                             LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (bitmap) old = SelectObject(dc, bitmap);
}

DisplayPicture::~DisplayPicture()
{
    // A bitmap cannot be deleted while a device context has it selected.
    if (bitmap) SelectObject(dc, old);
    DeleteDC(dc);
    if (bitmap) DeleteObject(bitmap);
}

void DisplayPicture::Save(const std::string& name) const
{
    BITMAP b{};
    GetObjectA(bitmap, sizeof b, &b);
    SaveGallery(name, dc, RECT{0, 0, b.bmWidth, b.bmHeight});
}

testing::AssertionResult ShowsItself(const DisplayPicture& display, HWND window, RECT area)
{
    RECT w{};
    GetWindowRect(window, &w);
    // Only the part of the area that the window covers is compared.
    IntersectRect(&area, &area, &w);
    if (IsRectEmpty(&area)) return testing::AssertionFailure() << "the window is not over the area";
    const Pixels own = CaptureWindow(window);
    if (own.width != w.right - w.left || own.height != w.bottom - w.top)
        return testing::AssertionFailure() << "the window changed its size";
    Pixels part;
    part.width = area.right - area.left;
    part.height = area.bottom - area.top;
    // The area is in screen coordinates, the captured pixels count from the window's corner.
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            part.rgb.push_back(own.rgb[static_cast<size_t>(y - w.top) * own.width + (x - w.left)]);
    return SamePixels(display.Area(area), part);
}

testing::AssertionResult ShowThemselves(const std::vector<std::pair<HWND, RECT>>& shown,
                                        const std::string& name)
{
    testing::AssertionResult result = testing::AssertionFailure() << "no picture of the display";
    const DWORD start = GetTickCount();
    do {
        DisplayPicture display;
        // Continue goes to the loop's condition, so the time limit also holds when no picture can
        // be taken.
        if (!display.Taken()) continue;
        result = testing::AssertionSuccess();
        for (size_t i = 0; i < shown.size() && result; ++i)
            if (!(result = ShowsItself(display, shown[i].first, shown[i].second)))
                result << " (window " << i << ")";
        // Earlier mismatches are not saved, as the windows may still be painting.
        if (result || GetTickCount() - start > 15000) display.Save(name);
    } while (!result && GetTickCount() - start <= 15000);
    return result;
}
