// The fonts of windows and elements.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Colorable.h"
#include "Fontable.h"

// Checks a Fontable's defaults, its alignment values, its copies, its cached fonts and the text it
// paints. Setting a format may also set the vertical and horizontal alignment values. Fonts come
// in two ways: CreateFontFor hands over a font that the test deletes, while SharedFontFor returns
// one handle per set of parameters, which callers must not delete. The last test paints into a
// memory bitmap and measures where the ink fell.
TEST(Fontable, Defaults)
{
    Fontable f;
    EXPECT_STREQ(f.GetFontMenu(), "メイリオ");
    EXPECT_EQ(f.GetFontSize(), 10);
    EXPECT_EQ(f.GetFontWeight(), 400);
    EXPECT_EQ(f.GetFormat(), 0x8025u);
    EXPECT_EQ(f.GetVIchi(), 4u);
    EXPECT_EQ(f.GetHIchi(), 1u);
    EXPECT_EQ(f.GetMojiBKMode(), TRANSPARENT);
    EXPECT_EQ(f.GetfdwCharSet(), static_cast<DWORD>(SHIFTJIS_CHARSET));
    EXPECT_EQ(f.GetFontC()->GetDefCr(), 0x000000u);
    EXPECT_EQ(f.GetFontC()->GetFocusCr(), 0x000000u) << "readable on the light focus fills";
    EXPECT_EQ(f.GetFontC()->GetDisableCr(), 0xD3D3D3u);
    EXPECT_EQ(f.GetFontC()->GetSelectionCr(), 0xFFFFFAu);
}

TEST(Fontable, SetFormatPlacesTextForTheNineEllipsisFormats)
{
    struct Case {
        unsigned int format;
        unsigned int v, h;
    };
    // The last hex digit of each format is the sum of the two alignment values: 0x802A ends in A,
    // which is 8 + 2.
    const Case cases[] = {
        {0x8020, 0, 0}, {0x8021, 0, 1}, {0x8022, 0, 2}, {0x8024, 4, 0}, {0x8025, 4, 1},
        {0x8026, 4, 2}, {0x8028, 8, 0}, {0x8029, 8, 1}, {0x802A, 8, 2},
    };
    for (const Case& c : cases) {
        Fontable f;
        // 99 is not a valid result, so rows that expect 0, such as 0x8020, prove that SetFormat
        // wrote the value.
        f.SetVIchi(99);
        f.SetHIchi(99);
        f.SetFormat(c.format);
        EXPECT_EQ(f.GetFormat(), c.format);
        EXPECT_EQ(f.GetVIchi(), c.v) << std::hex << c.format;
        EXPECT_EQ(f.GetHIchi(), c.h) << std::hex << c.format;
    }
    // Other formats change the format only.
    for (unsigned int other : {0x0025u, 0x802Bu, 0x802Cu, 0x8030u, 0x0u}) {
        Fontable f;
        // Starting from 8 and 2 shows that nothing is derived from a format outside the table,
        // even when its last digit looks usable, as in 0x0025.
        f.SetVIchi(8);
        f.SetHIchi(2);
        f.SetFormat(other);
        EXPECT_EQ(f.GetFormat(), other);
        EXPECT_EQ(f.GetVIchi(), 8u) << std::hex << other;
        EXPECT_EQ(f.GetHIchi(), 2u) << std::hex << other;
    }
}

TEST(Fontable, ColoursAreCopiedNotShared)
{
    Colorable mine;
    mine.SetDefCr(0x0000FF);
    Fontable f;
    f.SetFontC(mine);
    // Changing the source after SetFontC would show through if the Fontable had kept a pointer to
    // it.
    mine.SetDefCr(0x00FF00);
    EXPECT_EQ(f.GetFontC()->GetDefCr(), 0x0000FFu);

    Fontable copy(f);
    copy.GetFontC()->SetDefCr(0x123456);
    EXPECT_EQ(f.GetFontC()->GetDefCr(), 0x0000FFu);
    Fontable assigned;
    assigned = f;
    EXPECT_EQ(assigned.GetFontC()->GetDefCr(), 0x0000FFu);
    // Equal colours in distinct objects: sharing one would let a change in either Fontable reach
    // the other.
    EXPECT_NE(assigned.GetFontC(), f.GetFontC());
    f.SetFontMenu("ＭＳ Ｐゴシック");
    EXPECT_STREQ(assigned.GetFontMenu(), "メイリオ");
}

TEST(Fontable, TheSharedFontOfEachSetOfParametersIsMadeOnce)
{
    // A sheet of many cell fonts: 400 sizes, then the same again; each size's second call
    // hands back the first call's font (a new one would never be deleted).
    HDC dc = GetDC(nullptr);
    // Holds the handle for each size at index size - 1. They are left undeleted because they are
    // shared.
    std::vector<HFONT> first;
    for (int size = 1; size <= 400; ++size) {
        Fontable f;
        f.SetFontSize(size);
        first.push_back(f.SharedFontFor(dc));
        ASSERT_NE(first.back(), nullptr);
    }
    // The repeat starts only after all 400 sizes exist, so remembering just the latest font would
    // not be enough.
    for (int size = 1; size <= 400; ++size) {
        Fontable f;
        f.SetFontSize(size);
        EXPECT_EQ(f.SharedFontFor(dc), first[size - 1]) << "size " << size;
    }
    Fontable bold;
    bold.SetFontSize(12);
    bold.SetFontWeight(700);
    // Index 11 is size 12 at the default weight of 400, so only the weight differs.
    EXPECT_NE(bold.SharedFontFor(dc), first[11]) << "other parameters, another font";
    ReleaseDC(nullptr, dc);
}

TEST(Fontable, FaceNameIsCutOnACharacter)
{
    // The face name keeps 255 bytes; with 254 before it, 表 (95 5C) does not fit.
    Fontable f;
    std::string head(254, 'f');
    // 254 + 2 bytes would exceed 255. The character is dropped whole, because keeping its lead
    // byte alone would leave a broken character at the end.
    f.SetFontMenu((head + "表").c_str());
    EXPECT_EQ(std::string(f.GetFontMenu()), head);
    // The half-width kana takes a single byte, so 254 + 1 just fits.
    f.SetFontMenu((head + "ｱ").c_str());
    EXPECT_EQ(std::string(f.GetFontMenu()), head + "ｱ");
}

TEST(Fontable, NewFontDrawsTenPointMeiryoCentredOnTransparentBackground)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and one
    // compatible with it would lose the colours.
    HBITMAP bmp = CreateCompatibleBitmap(screen, 200, 40);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBmp = SelectObject(dc, bmp);
    RECT rc{0, 0, 200, 40};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &rc, red);
    DeleteObject(red);

    Fontable f;
    HFONT font = f.CreateFontFor(dc);
    LOGFONTA lf{};
    GetObjectA(font, sizeof lf, &lf);
    EXPECT_STREQ(lf.lfFaceName, "メイリオ");
    // Converts points to pixels: at 96 dpi, 10 * 96 / 72 rounds to 13, giving a height of -13.
    EXPECT_EQ(lf.lfHeight, -MulDiv(10, GetDeviceCaps(dc, LOGPIXELSY), 72));
    DeleteObject(font);

    f.PaintText(dc, "株価", rc, f.GetFontC()->GetDefCr());
    // Ink is black and sits around the middle; the red background shows through elsewhere.
    int minX = 200, maxX = -1, minY = 40, maxY = -1;
    bool onlyRedOrDark = true;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            if (c == RGB(255, 0, 0)) continue;
            // Black blended into red leaves green at 0, so a dark pixel with noticeable green
            // cannot be text over the red background.
            if (GetRValue(c) < 128 && GetGValue(c) > 40) onlyRedOrDark = false;
            if (x < minX) minX = x;
            if (x > maxX) maxX = x;
            if (y < minY) minY = y;
            if (y > maxY) maxY = y;
        }
    // maxX stays -1 when no ink was found, and the centre computed below would then mean nothing.
    ASSERT_GE(maxX, 0) << "nothing drawn";
    EXPECT_TRUE(onlyRedOrDark);
    EXPECT_NEAR((minX + maxX) / 2, 100, 6);
    EXPECT_NEAR((minY + maxY) / 2, 20, 4);
    // The bitmap has to leave the DC before it can be deleted.
    SelectObject(dc, oldBmp);
    DeleteObject(bmp);
    DeleteDC(dc);
}
