// The chart program's splash as its start-up shows it: the program's own picture (read
// from Velkarta.exe), and over it the caption, the progress bar and the version in
// near-white, each where the picture is dark enough to read them.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

#include "Gallery.h"
#include "Pixels.h"
#include "ProgramRun.h"
#include "TestWindows.h"
#include "ZSplashWindow.h"
#include "app/MainWnd.h"

namespace {

constexpr COLORREF kInk = 0xF8F4F2;  // caption, progress and version

// The mean of the three channels over an area of the picture.
int Brightness(const Pixels& p, const RECT& r)
{
    long long sum = 0, n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x, ++n) {
            const COLORREF c = p.At(x, y);
            sum += (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3;
        }
    return n ? static_cast<int>(sum / n) : 0;
}

// Pixels of the area within `tolerance` of the ink in every channel.
int Inked(const Pixels& p, const RECT& r, int tolerance)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const COLORREF c = p.At(x, y);
            n += std::abs(GetRValue(c) - GetRValue(kInk)) <= tolerance &&
                 std::abs(GetGValue(c) - GetGValue(kInk)) <= tolerance &&
                 std::abs(GetBValue(c) - GetBValue(kInk)) <= tolerance;
        }
    return n;
}

}  // namespace

TEST(StartSplash, CaptionProgressAndVersionStandOutOnTheProgramsPicture)
{
    HMODULE program = LoadLibraryExA((ProductFolder() + "\\Velkarta.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    HBITMAP picture = LoadBitmapA(program, "IDB_SPRMP");
    ASSERT_NE(picture, nullptr);
    BITMAP size{};
    GetObjectA(picture, sizeof size, &size);
    EXPECT_EQ(size.bmWidth, 500);
    EXPECT_EQ(size.bmHeight, 300);

    TestHost host;
    ZSplashWindow2* splash = ShowStartSplash(host.hwnd(), picture, "Ver1.9.5");
    HWND w = splash->GetHWND();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(GetAncestor(w, GA_PARENT), GetDesktopWindow()) << "a top-level window of its own";
    EXPECT_TRUE(GetWindowLongPtrA(w, GWL_EXSTYLE) & WS_EX_TOPMOST);

    const RECT caption{200, 250, 480, 270}, track{20, 230, 480, 241}, version{400, 10, 480, 30};
    splash->Draw();
    const Pixels bare = CaptureWindow(w);
    for (const RECT& r : {caption, track, version}) EXPECT_LT(Brightness(bare, r), 90) << r.left << "," << r.top;

    char text[] = "データの取得";
    splash->SetCaption(text);
    splash->SetPosition(60);
    splash->Draw();
    const Pixels shown = CaptureWindow(w);
    EXPECT_GT(Inked(shown, caption, 40), 20);
    EXPECT_GT(Inked(shown, version, 40), 10);
    EXPECT_EQ(Inked(shown, RECT{22, 232, 290, 239}, 0), 268 * 7) << "60 of the bar's 460 pixels' worth";
    EXPECT_EQ(Inked(shown, RECT{300, 232, 470, 239}, 40), 0);
    SaveGallery("Velkarta_Splash", w);

    DestroyWindow(w);
    delete splash;
    DeleteObject(picture);
    FreeLibrary(program);
}
