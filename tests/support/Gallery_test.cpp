// Gallery pictures land in build/gallery and hold what was on the canvas or window.
// clang-format off
#include <gtest/gtest.h>
#include <windows.h>
#include <objidl.h>  // left out by WIN32_LEAN_AND_MEAN, needed by GDI+
#include <gdiplus.h>
// clang-format on

#include <string>
#include <vector>

#include "Gallery.h"
#include "TestFiles.h"
#include "Png.h"
#include "TestCanvas.h"
#include "TestWindows.h"

namespace {
// CLR_INVALID stands for a picture that could not be loaded. It equals no RGB() value, so the
// caller's colour check fails, and width and height keep the values the caller gave them. The
// bitmap needs GDI+ running, so a caller holds a GdiPlusSession around the call.
COLORREF PngPixel(const std::string& path, int x, int y, UINT* width, UINT* height)
{
    const std::wstring wide = WideOf(path);
    Gdiplus::Bitmap picture(wide.c_str());
    if (picture.GetLastStatus() != Gdiplus::Ok) return CLR_INVALID;
    *width = picture.GetWidth();
    *height = picture.GetHeight();
    Gdiplus::Color c;
    picture.GetPixel(x, y, &c);
    return RGB(c.GetR(), c.GetG(), c.GetB());
}
}  // namespace

// The expected path is worked out here from the program's own path: ...\build\bin\x.exe loses two
// parts and gains \gallery.
TEST(Gallery, FolderSitsBesideTheProgramsFolder)
{
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string program(exe);
    std::string bin = program.substr(0, program.find_last_of('\\'));
    std::string build = bin.substr(0, bin.find_last_of('\\'));
    EXPECT_EQ(GalleryFolder(), build + "\\gallery");
    DWORD attributes = GetFileAttributesA(GalleryFolder().c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit too, so a missing folder would
    // pass the next check without this one.
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(Gallery, CanvasAndWindowPicturesReadBack)
{
    // SaveGallery holds a session only while it writes; this one lasts for reading the pictures
    // back.
    GdiPlusSession gdiplus;
    TestCanvas canvas(64, 32, RGB(0, 128, 255));
    SetPixel(canvas.dc(), 3, 4, RGB(255, 0, 0));
    const std::string canvasPng = GalleryFolder() + "\\support-canvas.png";
    // A picture left by an earlier run would let the read-back pass although nothing was saved
    // now.
    DeleteFileA(canvasPng.c_str());
    ASSERT_TRUE(canvas.Save("support-canvas"));
    UINT w = 0, h = 0;
    EXPECT_EQ(PngPixel(canvasPng, 3, 4, &w, &h), RGB(255, 0, 0));
    // A point far from the single red pixel shows the fill. Its red and blue differ, so swapped
    // channels would show.
    EXPECT_EQ(PngPixel(canvasPng, 60, 30, &w, &h), RGB(0, 128, 255));
    EXPECT_EQ(w, 64u);
    EXPECT_EQ(h, 32u);

    TestHost host(90, 50);
    const std::string windowPng = GalleryFolder() + "\\support-window.png";
    DeleteFileA(windowPng.c_str());
    ASSERT_TRUE(SaveGallery("support-window", host.hwnd()));
    EXPECT_EQ(PngPixel(windowPng, 45, 25, &w, &h), RGB(255, 255, 255));
    EXPECT_EQ(w, 90u);
    EXPECT_EQ(h, 50u);

    // An empty area has no pixels to write, and the save must say so by returning false.
    EXPECT_FALSE(SaveGallery("no-picture", canvas.dc(), RECT{0, 0, 0, 0}));
}

namespace {
// Default handling erases the window with the class brush, which is all the red the test needs.
LRESULT CALLBACK RedProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }
}  // namespace

// A window's picture shows the pop-ups it owns where they lie over it, as the screen does,
// in the one-window picture and in the several-window one, whether the pop-up is given too
// or not.
TEST(Gallery, AWindowsPictureHasItsOwnedPopupsOverIt)
{
    WNDCLASSA c{};
    c.lpfnWndProc = RedProc;
    c.hInstance = GetModuleHandleA(nullptr);
    c.hbrBackground = CreateSolidBrush(RGB(255, 0, 0));
    c.lpszClassName = "GalleryRedPopup";
    RegisterClassA(&c);
    TestHost host(120, 80);
    RECT r{};
    GetWindowRect(host.hwnd(), &r);
    // With WS_POPUP the host becomes the owner, not the parent. The pop-up covers x 20 to 59 and y
    // 10 to 39 of the picture, so (40, 25) lies on it and (100, 60) beside it.
    HWND popup = CreateWindowExA(0, "GalleryRedPopup", "", WS_POPUP, r.left + 20, r.top + 10, 40, 30, host.hwnd(),
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(popup, nullptr);
    // Hidden pop-ups are left out of the picture, so it must be shown; it does so without taking
    // the activation.
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    PumpMessages();
    GdiPlusSession gdiplus;
    struct Case {
        const char* name;
        std::vector<HWND> windows;  // empty: the one-window picture
    } cases[] = {
        {"support-window-with-popup", {}},
        {"support-windows-with-popup", {host.hwnd()}},
        {"support-windows-with-popup-given", {host.hwnd(), popup}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string png = GalleryFolder() + "\\" + k.name + ".png";
        DeleteFileA(png.c_str());
        // The third case lists the pop-up itself: it is skipped among the host's owned windows and
        // put on in its own turn.
        ASSERT_TRUE(k.windows.empty() ? SaveGallery(k.name, host.hwnd()) : SaveGallery(k.name, k.windows));
        UINT w = 0, h = 0;
        EXPECT_EQ(PngPixel(png, 40, 25, &w, &h), RGB(255, 0, 0)) << "the pop-up over the window";
        EXPECT_EQ(PngPixel(png, 100, 60, &w, &h), RGB(255, 255, 255)) << "the window beside it";
        // The pop-up lies wholly inside the host, so the rectangle around both is still the host's
        // 120 by 80.
        EXPECT_EQ(w, 120u);
        EXPECT_EQ(h, 80u);
    }
    DestroyWindow(popup);
    DeleteObject(c.hbrBackground);
}
