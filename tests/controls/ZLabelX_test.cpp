// The windowed labels: the framed caption of ZLabelX and where its text goes (one line
// with an ellipsis, wrapped at words, broken at line breaks), the loading label's own
// text buffer with its bound, the stretched icon of ZIconLabel and the older ZLabel.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "Caption.h"
#include "Gallery.h"
#include "Pixels.h"
#include "Shown.h"
#include "StateGallery.h"
#include "TestIcons.h"
#include "TestWindows.h"
#include "ZLabelX.h"

namespace {
// Builds each label as a real window on a TestHost and judges it by the pixels it paints and the
// text it gives back. Marked counts the pixels that differ from a ground colour, while InkOf turns
// the painted text into a line count and edge columns, so wrapping, indents and cuts can be
// checked without comparing pictures. Colours are set before Show, so the first paint already uses
// them. The byte limits are tested on labels without a window. Text only casts const away for the
// char* parameters; a literal must not be written through it.
char* Text(const char* s) { return const_cast<char*>(s); }
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFrame = RGB(200, 0, 0);

// Pixels of `area` of the window that are not `colour`, after it painted.
int Marked(HWND hwnd, const RECT& area, COLORREF colour)
{
    // UpdateWindow paints at once when part of the window is invalid and does nothing otherwise. A
    // caller that changed a label without invalidating it therefore counts the old picture, unless
    // the label invalidated itself.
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

// The empty label must be white up to its outer edge, while the second gets a red frame, a colour
// found neither in its ground nor expected in its text. The caption count stays inside x 20 to 99
// and y 2 to 21, so frame pixels cannot be mistaken for text.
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

// A caption given to the constructor must reach neither the window text nor the label's own
// caption; only SetCaption fills both.
TEST(ZYomikomiLabelX, ShowsItsOwnTextOnlyFromSetCaption)
{
    TestHost host;
    Shown<ZYomikomiLabelX> label(Text("constructor caption"), 10, 10, 200, 25);
    label.Show(host, 1);
    EXPECT_EQ(WindowText(label.hwnd()), "");
    EXPECT_EQ(CaptionOf(*label), "");
    EXPECT_TRUE(AreaColour(label.hwnd(), RECT{1, 1, 199, 24}, kWhite));

    // The test does not invalidate the window after this call, so the ink counted below can appear
    // only if SetCaption asks for the repaint itself.
    label->SetCaption(Text("データを読み込んでいます"));
    EXPECT_EQ(WindowText(label.hwnd()), "データを読み込んでいます");
    EXPECT_EQ(CaptionOf(*label), "データを読み込んでいます");
    EXPECT_GT(Marked(label.hwnd(), RECT{1, 1, 199, 24}, kWhite), 20) << "repainted";
    EXPECT_TRUE(SaveGallery("ZYomikomiLabelX", label.hwnd()));
}

// Three lengths around the limit: exactly full, full in the middle of a character, and far too
// long. The label is never shown, so its text must work without a window.
TEST(ZYomikomiLabelX, KeepsAtMost4095BytesCutOnACharacter)
{
    ZYomikomiLabelX label(Text(""), 0, 0, 10, 10);
    const std::string exact(4095, 'a');
    label.SetCaption(const_cast<char*>(exact.c_str()));
    EXPECT_EQ(std::string(label.GetCaption()), exact) << "4095 bytes fit";

    // 4094 bytes and a double-byte character: the character does not fit whole.
    std::string straddling(4094, 'b');
    // The lead byte of the first character would be byte 4095 and still fit, but its trail byte
    // would be the 4096th. Half a character must not stay behind, so 4094 bytes are expected, not
    // 4095.
    straddling += "漢字";
    label.SetCaption(const_cast<char*>(straddling.c_str()));
    EXPECT_EQ(std::string(label.GetCaption()), std::string(4094, 'b'));

    std::string longer(10000, 'c');
    label.SetCaption(const_cast<char*>(longer.c_str()));
    EXPECT_EQ(std::string(label.GetCaption()).size(), 4095u);
    // A null caption empties the text; it must neither crash nor leave the 4095 bytes of the call
    // before.
    label.SetCaption(nullptr);
    EXPECT_EQ(std::string(label.GetCaption()), "");
}

namespace {
// Where the ink of a text lies inside the frame of a label: the bands of rows that carry
// ink (one per line of text) and the leftmost and rightmost inked columns.
struct Ink {
    // With no ink found, lines stays 0, top and right stay -1 and left stays at 1048576. A blank
    // label would then pass a check such as left >= 2, so the tests check lines or right as well.
    int lines = 0;
    int top = -1;
    int left = 1 << 20;
    int right = -1;
};

// Scans the client area row by row and counts a new line of text at each step from a blank row to
// an inked one. "one", "two" and "three" under each other give three bands and so lines = 3. Lines
// whose ink touches, with no blank row between them, would count as one.
Ink InkOf(HWND hwnd, COLORREF ground)
{
    RECT client;
    GetClientRect(hwnd, &client);
    UpdateWindow(hwnd);
    HDC dc = GetDC(hwnd);
    // Inside the 1-pixel frame.
    Pixels px = Capture(dc, RECT{1, 1, client.right - 1, client.bottom - 1});
    ReleaseDC(hwnd, dc);
    Ink ink;
    bool inBand = false;
    for (int y = 0; y < px.height; ++y) {
        bool inked = false;
        for (int x = 0; x < px.width; ++x) {
            if (px.At(x, y) == ground) continue;
            inked = true;
            // The capture starts at client pixel 1, so 1 is added to get back to client
            // coordinates; top is shifted the same way below.
            ink.left = std::min(ink.left, x + 1);
            ink.right = std::max(ink.right, x + 1);
        }
        if (inked && ink.top < 0) ink.top = y + 1;
        if (inked && !inBand) ++ink.lines;
        inBand = inked;
    }
    return ink;
}

// The look of a label does not follow the flags; only the disabled copy differs in its
// flag.
template <class T>
void PutLabelLook(T& label, Look look)
{
    if (look == Look::Disabled) label.isEnable(0);
}
}  // namespace

// In a label 90 wide, column 89 is the frame and column 88 the indent, so ink may reach 87 at
// most. The lower bound of 70 makes sure the text fills the line instead of stopping early.
TEST(ZLabelX, ALongCaptionEndsInsideTheIndent)
{
    TestHost host;
    Shown<ZLabelX> label(Text("とても長い見出しの文字列がここに続きます"), 10, 10, 90, 24);
    label.Show(host, 1);
    Ink ink = InkOf(label.hwnd(), kWhite);
    EXPECT_EQ(ink.lines, 1);
    EXPECT_GE(ink.left, 2) << "the left indent";
    EXPECT_LE(ink.right, 90 - 3) << "the right indent";
    EXPECT_GT(ink.right, 70) << "the ellipsis stands at the end";

    label->isEnable(0);
    InvalidateRect(label.hwnd(), nullptr, TRUE);
    // Column 1 is the left indent, which carries no text, so it shows the ground colour alone
    // whatever the caption looks like.
    EXPECT_TRUE(AreaColour(label.hwnd(), RECT{1, 1, 2, 23}, kWhite))
        << "a disabled label keeps its look";
}

// Neither the line count nor the left edge is pinned to one value, because both depend on the
// font: at least three lines, starting in columns 2 to 4.
TEST(ZMultiLineLabelX, WrapsAtWordsFromTheTopLeftCorner)
{
    TestHost host;
    Shown<ZMultiLineLabelX> label(
        Text("The quick brown fox jumps over the lazy dog and keeps on running"), 10, 10, 120, 100);
    label.Show(host, 1);
    Ink ink = InkOf(label.hwnd(), kWhite);
    EXPECT_GE(ink.lines, 3) << "wrapped";
    EXPECT_LE(ink.top, 6) << "from the top";
    EXPECT_GE(ink.left, 2);
    EXPECT_LE(ink.left, 4) << "left aligned after the indent";
    EXPECT_LE(ink.right, 120 - 3);
    EXPECT_EQ(WindowText(label.hwnd()),
              "The quick brown fox jumps over the lazy dog and keeps on running");
}

TEST(ZLabelXKaigyo, BreaksOnlyAtTheTextsLineBreaksAndCutsLongLines)
{
    TestHost host;
    Shown<ZLabelXKaigyo> lines(Text("one\r\ntwo\r\nthree"), 10, 10, 120, 80);
    lines.Show(host, 1);
    Ink ink = InkOf(lines.hwnd(), kWhite);
    EXPECT_EQ(ink.lines, 3);
    EXPECT_LE(ink.top, 9) << "from the top, not centred (centred starts below 20)";
    EXPECT_LE(ink.left, 4);

    // Forty wide letters without a space or line break cannot fit in 120 pixels, so a label that
    // wrapped would show more than one band or lose the ink at its right edge.
    Shown<ZLabelXKaigyo> longLine(Text("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"), 10, 100, 120,
                                  30);
    longLine.Show(host, 2);
    ink = InkOf(longLine.hwnd(), kWhite);
    EXPECT_EQ(ink.lines, 1) << "no wrapping";
    // Column 119 is the frame and 118 the indent, so the last ink must lie in column 116 or 117.
    EXPECT_GE(ink.right, 120 - 4) << "the line runs to the right indent";
    EXPECT_LE(ink.right, 120 - 3) << "and is cut there";
}

TEST(ZIconLabel, StretchesItsIconOverTheClientArea)
{
    constexpr COLORREF kLeft = RGB(200, 30, 30), kRight = RGB(30, 30, 200);
    HICON icon = HalvesIcon(32, kLeft, kRight);
    TestHost host;
    Shown<ZIconLabel> label(Text(""), 10, 10, 48, 48);
    // Green occurs in neither half of the icon, so a spot the icon failed to cover would show.
    label->GetBackGroundC()->SetDefCr(RGB(0, 200, 0));
    label.Show(host, 1);
    EXPECT_TRUE(AreaColour(label.hwnd(), RECT{0, 0, 48, 48}, RGB(0, 200, 0)))
        << "without an icon only the erase";

    label->SetMyIcon(icon);
    // GetUpdateRect returns nonzero while any part of the window waits to be painted, so false
    // here means that SetMyIcon invalidated nothing. The caller has to do it, as the next step
    // does.
    EXPECT_FALSE(GetUpdateRect(label.hwnd(), nullptr, FALSE))
        << "setting the icon does not repaint";
    InvalidateRect(label.hwnd(), nullptr, TRUE);
    // The colours meet at pixel 16 of 32, which stretches to 16 x 48 / 32 = 24. Columns 23 and 24
    // are left out, since stretching may round or blend there.
    EXPECT_TRUE(AreaColour(label.hwnd(), RECT{0, 0, 23, 48}, kLeft));
    EXPECT_TRUE(AreaColour(label.hwnd(), RECT{25, 0, 48, 48}, kRight)) << "32 pixels made 48";
    EXPECT_TRUE(SaveGallery("ZIconLabel", label.hwnd()));
    // The test made the icon and destroys it only after the last paint that needs it.
    DestroyIcon(icon);
}

// The limit is checked without a window first, then the drawing in a shown label.
TEST(ZLabel, KeepsAtMost259BytesAndDrawsThemOnWhite)
{
    ZLabel unshown(Text("表示"), 0, 0, 10, 10);
    EXPECT_EQ(std::string(unshown.GetStr()), "表示") << "the caption is the first text";
    std::string longer(300, 'x');
    unshown.SetStr(longer.c_str());
    EXPECT_EQ(std::string(unshown.GetStr()), std::string(259, 'x'));
    // 258 bytes and a double-byte character make 260. Byte 259 would hold only the lead byte, so
    // the whole character goes and 258 bytes remain.
    std::string straddling = std::string(258, 'y') + "漢";
    unshown.SetStr(straddling.c_str());
    EXPECT_EQ(std::string(unshown.GetStr()), std::string(258, 'y')) << "cut on a character";

    TestHost host;
    Shown<ZLabel> label(Text(""), 10, 10, 150, 24);
    label.Show(host, 1);
    EXPECT_TRUE(AreaColour(label.hwnd(), RECT{0, 0, 150, 24}, kWhite))
        << "white over the 0xF4F4F4 erase, no frame";
    label->SetStr("メニュー項目");
    // Invalidated by the test, so the check does not depend on whether SetStr repaints.
    InvalidateRect(label.hwnd(), nullptr, TRUE);
    // InkOf skips the outermost pixels here too, although this label has no frame, so 1 is the
    // smallest left edge it can report.
    Ink ink = InkOf(label.hwnd(), kWhite);
    EXPECT_EQ(ink.lines, 1);
    EXPECT_LE(ink.left, 3) << "left aligned without an indent";
    EXPECT_TRUE(SaveGallery("ZLabel", label.hwnd()));
}

TEST(ZLabelX, Gallery)
{
    // A grey frame, so that the picture shows where each label ends.
    auto framed = [](auto* label) {
        // The three bytes are equal, so the grey is the same whether read as RGB or in the BGR
        // order of a COLORREF.
        label->GetPenC()->SetDefCr(0xB2B2B2);
        return label;
    };
    // The size passed to SaveLooks repeats the one the factory gives the label; change both
    // together, here and in the two calls below.
    EXPECT_TRUE(SaveLooks<ZLabelX>(
        "ZLabelX_looks", 100, 24,
        [&](int x, int y) { return framed(new ZLabelX(Text("ラベル"), x, y, 100, 24)); },
        PutLabelLook<ZLabelX>));
    EXPECT_TRUE(SaveLooks<ZMultiLineLabelX>(
        "ZMultiLineLabelX", 100, 50,
        [&](int x, int y) {
            return framed(
                new ZMultiLineLabelX(Text("折り返して表示する長い説明の文です"), x, y, 100, 50));
        },
        PutLabelLook<ZMultiLineLabelX>));
    EXPECT_TRUE(SaveLooks<ZLabelXKaigyo>(
        "ZLabelXKaigyo", 100, 50,
        [&](int x, int y) {
            return framed(new ZLabelXKaigyo(Text("一行目\r\n二行目"), x, y, 100, 50));
        },
        PutLabelLook<ZLabelXKaigyo>));
}
