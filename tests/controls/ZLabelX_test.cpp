// The windowed labels the loading pop-up uses: the framed caption of ZLabelX, and the
// loading label's own text buffer with its bound.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "Caption.h"
#include "Gallery.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZLabelX.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFrame = RGB(200, 0, 0);

// Pixels of `area` of the window that are not `colour`, after it painted.
int Marked(HWND hwnd, const RECT& area, COLORREF colour)
{
    UpdateWindow(hwnd);
    HDC dc = GetDC(hwnd);
    Pixels px = Capture(dc, area);
    ReleaseDC(hwnd, dc);
    int n = 0;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x)
            n += px.At(x, y) != colour;
    return n;
}
}  // namespace

TEST(ZLabelX, DrawsAFramedBoxAndItsCaptionInside)
{
    TestHost host;
    Shown<ZLabelX> empty(Text(""), 10, 10, 120, 24);
    empty.Show(host, 1);
    EXPECT_TRUE(AreaColour(empty.hwnd(), RECT{0, 0, 120, 24}, kWhite)) << "white, no text";

    Shown<ZLabelX> label(Text("読込中 WAIT"), 10, 50, 120, 24);
    label->GetPenC()->SetDefCr(kFrame);
    label.Show(host, 2);
    EXPECT_EQ(WindowText(label.hwnd()), "読込中 WAIT");
    EXPECT_TRUE(AreaColour(label.hwnd(), RECT{0, 0, 120, 1}, kFrame));
    EXPECT_TRUE(AreaColour(label.hwnd(), RECT{0, 0, 1, 24}, kFrame));
    EXPECT_TRUE(AreaColour(label.hwnd(), RECT{119, 0, 120, 24}, kFrame));
    EXPECT_TRUE(AreaColour(label.hwnd(), RECT{1, 1, 20, 23}, kWhite)) << "centred text";
    EXPECT_GT(Marked(label.hwnd(), RECT{20, 2, 100, 22}, kWhite), 20) << "the caption";
    EXPECT_TRUE(SaveGallery("ZLabelX", label.hwnd()));
}

TEST(ZYomikomiLabelX, ShowsItsOwnTextOnlyFromSetCaption)
{
    TestHost host;
    Shown<ZYomikomiLabelX> label(Text("constructor caption"), 10, 10, 200, 25);
    label.Show(host, 1);
    EXPECT_EQ(WindowText(label.hwnd()), "");
    EXPECT_EQ(CaptionOf(*label), "");
    EXPECT_TRUE(AreaColour(label.hwnd(), RECT{1, 1, 199, 24}, kWhite));

    label->SetCaption(Text("データを読み込んでいます"));
    EXPECT_EQ(WindowText(label.hwnd()), "データを読み込んでいます");
    EXPECT_EQ(CaptionOf(*label), "データを読み込んでいます");
    EXPECT_GT(Marked(label.hwnd(), RECT{1, 1, 199, 24}, kWhite), 20) << "repainted";
    EXPECT_TRUE(SaveGallery("ZYomikomiLabelX", label.hwnd()));
}

TEST(ZYomikomiLabelX, KeepsAtMost4095BytesCutOnACharacter)
{
    ZYomikomiLabelX label(Text(""), 0, 0, 10, 10);
    const std::string exact(4095, 'a');
    label.SetCaption(const_cast<char*>(exact.c_str()));
    EXPECT_EQ(std::string(label.GetCaption()), exact) << "4095 bytes fit";

    // 4094 bytes and a double-byte character: the character does not fit whole.
    std::string straddling(4094, 'b');
    straddling += "漢字";
    label.SetCaption(const_cast<char*>(straddling.c_str()));
    EXPECT_EQ(std::string(label.GetCaption()), std::string(4094, 'b'));

    std::string longer(10000, 'c');
    label.SetCaption(const_cast<char*>(longer.c_str()));
    EXPECT_EQ(std::string(label.GetCaption()).size(), 4095u);
    label.SetCaption(nullptr);
    EXPECT_EQ(std::string(label.GetCaption()), "");
}
