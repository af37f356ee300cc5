// Picture windows: files stretched to the window, and the comment read from a file's
// EXIF user comment (percent-encoded UTF-8 in UTF-16) into Shift-JIS.
#include <gtest/gtest.h>
#include <windows.h>

// clang-format off
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <string>

#include "Gallery.h"
#include "PictureFiles.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZGDIImage.h"

namespace {

// Gives a writable empty string in static storage, so the pointer stays valid for as long as a
// window may keep it.
char* Empty()
{
    static char empty[] = "";
    return empty;
}

class PictureWindows : public testing::Test {
protected:
    void SetUp() override
    {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&token_, &input, nullptr);
    }
    // The locals of a test body are gone by now, so a Gdiplus::Image declared there is destroyed
    // before the shutdown, as GDI+ requires.
    void TearDown() override { Gdiplus::GdiplusShutdown(token_); }
    std::string Picture(const std::string& name, const std::string& comment,
                        COLORREF c = RGB(200, 30, 30))
    {
        const std::string path = dir_.File(name);
        WriteWholeFile(path, TiffPicture(8, 6, GetRValue(c), GetGValue(c), GetBValue(c), comment));
        return path;
    }
    void Paint(HWND hwnd)
    {
        // UpdateWindow sends a paint message only when some area is invalid, so the whole window
        // is marked first.
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
        PumpMessages();
    }
    TempDir dir_{"pictures"};
    TestHost host_{400, 300};
    ULONG_PTR token_ = 0;
};

TEST_F(PictureWindows, CommentIsDecodedIntoShiftJis)
{
    // In the last case 1022 letters and a two-byte Shift-JIS character make 1024 bytes, one more
    // than the limit. The character is dropped whole, which leaves 1022 bytes and no stray lead
    // byte.
    struct Case {
        const char* what;
        std::string comment;  // the property's bytes
        std::string expected;
    } cases[] = {
        {"escaped UTF-8", Utf16Comment(L"%E3%81%82%E6%A0%AA"), "あ株"},
        {"plain letters", Utf16Comment(L"abc 123"), "abc 123"},
        {"mixed", Utf16Comment(L"%E4%BE%A1%E6%A0%BC=100"), "価格=100"},
        {"a sign that starts no escape", Utf16Comment(L"50%"), "50%"},
        {"no comment", "", ""},
        {"cut to 1023 bytes on a character", Utf16Comment(std::wstring(1022, L'x') + L"%E3%81%82"),
         std::string(1022, 'x')},
    };
    Shown<ZGDIImageUserComment> image(Empty(), 0, 0, 80, 60);
    image.Show(host_, 1);
    int i = 0;
    // One window serves all the cases, so the file without a comment must also clear the "50%"
    // left by the case before it.
    for (const auto& c : cases) {
        char name[32];
        snprintf(name, sizeof name, "c%d.tif", i++);
        image->SetszFile(Picture(name, c.comment).c_str());
        Paint(image.hwnd());
        EXPECT_EQ(std::string(image->GetUserComment()), c.expected) << c.what;
    }
}

TEST_F(PictureWindows, AnEmptyPathPaintsNothingAndKeepsTheComment)
{
    Shown<ZGDIImageUserComment> image(Empty(), 0, 0, 80, 60);
    image.Show(host_, 1);
    image->SetszFile(Picture("a.tif", Utf16Comment(L"abc")).c_str());
    Paint(image.hwnd());
    ASSERT_STREQ(image->GetUserComment(), "abc");
    // The comment outlives the picture: after the empty path the window shows its ground colour,
    // yet "abc" can still be read.
    image->SetszFile("");
    Paint(image.hwnd());
    EXPECT_STREQ(image->GetUserComment(), "abc");
    EXPECT_TRUE(AreaColour(image.hwnd(), RECT{0, 0, 80, 60}, 0x3A3A3A));
}

TEST_F(PictureWindows, APictureIsStretchedToTheWindow)
{
    Shown<ZGDIImage> image(Empty(), 10, 10, 160, 90);
    // Here the path is set before the window is shown; the comment tests set it afterwards, so
    // both orders are covered.
    image->SetszFile(Picture("red.tif", "").c_str());
    image.Show(host_, 1);
    Paint(image.hwnd());
    // Stretching 8 by 6 pixels to 160 by 90 makes each one 20 by 15. The area leaves out the
    // outermost picture pixel on each side, where smoothing may blend in the ground.
    EXPECT_TRUE(AreaColour(image.hwnd(), RECT{20, 15, 140, 75}, RGB(200, 30, 30), 8));
    Shown<ZGDIImage> missing(Empty(), 200, 10, 60, 60);
    missing->SetszFile("C:\\no-such-folder\\none.tif");
    missing.Show(host_, 2);
    Paint(missing.hwnd());
    EXPECT_TRUE(AreaColour(missing.hwnd(), RECT{0, 0, 60, 60}, 0x3A3A3A));
    SaveGallery("ZGDIImage", host_.hwnd());
}

TEST_F(PictureWindows, AnImageControlDrawsTheOwnersImageOrNothing)
{
    Shown<ZImageControl> control(Empty(), 0, 0, 50, 40);
    control.Show(host_, 1);
    Paint(control.hwnd());  // no image: nothing, and no failure
    const std::string path = Picture("blue.tif", "", RGB(20, 40, 220));
    const std::wstring wide = WideOf(path);
    Gdiplus::Image picture(wide.c_str());
    control->SetIMG(&picture);
    Paint(control.hwnd());
    EXPECT_TRUE(AreaColour(control.hwnd(), RECT{8, 8, 42, 32}, RGB(20, 40, 220), 8));
    // The picture was declared after the control and is destroyed before it, so the control must
    // let go of the pointer first.
    control->SetIMG(nullptr);
}

}  // namespace
