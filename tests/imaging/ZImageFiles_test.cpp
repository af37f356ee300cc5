// Pictures written as files: each saver's file is decoded again by GDI+ and shows the
// same pixels; the BMP writer's bytes are checked field by field and read back by the
// system; failures to write are reported. The library's PNG glyphs drawn in a tint.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

// clang-format off
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include "ModalRecorder.h"
#include "Pixels.h"
#include "TestCanvas.h"
#include "TestFiles.h"
#include "ZImageFiles.h"

namespace {

// GDI+ for the test's own decoding.
class GdiPlus : public testing::Test {
protected:
    void SetUp() override
    {
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::GdiplusStartup(&token_, &input, nullptr), Gdiplus::Ok);
    }
    void TearDown() override { Gdiplus::GdiplusShutdown(token_); }
    ULONG_PTR token_ = 0;
};

// A 40 x 30 picture: left half red, right half blue, a green bottom row band.
HBITMAP MakePicture()
{
    HDC screen = GetDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 40, 30);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    auto fill = [&](RECT r, COLORREF c) {
        HBRUSH b = CreateSolidBrush(c);
        FillRect(dc, &r, b);
        DeleteObject(b);
    };
    fill(RECT{0, 0, 20, 20}, RGB(255, 0, 0));
    fill(RECT{20, 0, 40, 20}, RGB(0, 0, 255));
    fill(RECT{0, 20, 40, 30}, RGB(0, 255, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bmp;
}

bool Near(const Gdiplus::Color& c, BYTE r, BYTE g, BYTE b, int tolerance)
{
    return std::abs(c.GetR() - r) <= tolerance && std::abs(c.GetG() - g) <= tolerance &&
           std::abs(c.GetB() - b) <= tolerance;
}

std::wstring Wide(const std::string& s)
{
    wchar_t w[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, w, MAX_PATH);
    return w;
}

using GdiPlusSavers = GdiPlus;

TEST_F(GdiPlusSavers, EachFormatReadsBackWithItsPixels)
{
    struct Case {
        const char* name;
        int (*save)(const char*, HBITMAP);
        GUID format;
        int tolerance;  // JPEG is lossy; GIF keeps these pure colours
    } cases[] = {
        {"絵.png", SaveBitmapAsPngFile, Gdiplus::ImageFormatPNG, 0},
        {"絵.jpg", SaveBitmapAsJpegFile, Gdiplus::ImageFormatJPEG, 40},
        {"絵.gif", SaveBitmapAsGifFile, Gdiplus::ImageFormatGIF, 8},
        {"絵.tif", SaveBitmapAsTiffFile, Gdiplus::ImageFormatTIFF, 0},
    };
    TempDir dir("savers");
    HBITMAP bmp = MakePicture();
    for (const auto& c : cases) {
        const std::string path = dir.File(c.name);
        ASSERT_EQ(c.save(path.c_str(), bmp), 1) << c.name;
        auto back = std::make_unique<Gdiplus::Bitmap>(Wide(path).c_str());
        ASSERT_EQ(back->GetLastStatus(), Gdiplus::Ok) << c.name;
        GUID raw;
        back->GetRawFormat(&raw);
        EXPECT_TRUE(IsEqualGUID(raw, c.format)) << c.name;
        EXPECT_EQ(back->GetWidth(), 40u);
        EXPECT_EQ(back->GetHeight(), 30u);
        Gdiplus::Color px;
        back->GetPixel(5, 5, &px);
        EXPECT_TRUE(Near(px, 255, 0, 0, c.tolerance)) << c.name;
        back->GetPixel(35, 5, &px);
        EXPECT_TRUE(Near(px, 0, 0, 255, c.tolerance)) << c.name;
        back->GetPixel(20, 27, &px);
        EXPECT_TRUE(Near(px, 0, 255, 0, c.tolerance)) << c.name;
    }
    DeleteObject(bmp);
}

TEST_F(GdiPlusSavers, AFileThatCannotBeWrittenIsReported)
{
    HBITMAP bmp = MakePicture();
    const char* path = "C:\\no-such-folder-zsuite\\絵.png";
    EXPECT_EQ(SaveBitmapAsPngFile(path, bmp), 0);
    EXPECT_EQ(SaveBitmapAsJpegFile(path, bmp), 0);
    EXPECT_FALSE(FileExists(path));
    DeleteObject(bmp);
}

TEST_F(GdiPlusSavers, EncodersAreFoundByExactMimeType)
{
    GUID clsid{};
    EXPECT_GE(GetEncoderClsid(L"image/png", &clsid), 0);
    EXPECT_EQ(GetEncoderClsid(L"image/PNG", &clsid), -1);
    EXPECT_EQ(GetEncoderClsid(L"image/pn", &clsid), -1);
}

BITMAPINFO Info(int w, int h, int bits)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = static_cast<WORD>(bits);
    return bi;
}

TEST(SaveDIB, A32BitPictureBecomesAPadded24BitFile)
{
    TempDir dir("dib");
    std::string path = dir.File("5x2.bmp");
    unsigned char pixels[5 * 2 * 4];
    for (int i = 0; i < 10; ++i) {
        pixels[4 * i] = static_cast<unsigned char>(10 + i);  // blue
        pixels[4 * i + 1] = 100;                             // green
        pixels[4 * i + 2] = 200;                             // red
        pixels[4 * i + 3] = 0xEE;                            // dropped
    }
    BITMAPINFO bi = Info(5, 2, 32);
    ASSERT_EQ(SaveDIB(path.data(), pixels, &bi), 0);
    const std::string bytes = ReadWholeFile(path);
    ASSERT_EQ(bytes.size(), 86u);
    BITMAPFILEHEADER fh;
    BITMAPINFOHEADER ih;
    memcpy(&fh, bytes.data(), sizeof fh);
    memcpy(&ih, bytes.data() + sizeof fh, sizeof ih);
    EXPECT_EQ(fh.bfType, 0x4D42);
    EXPECT_EQ(fh.bfSize, 86u);
    EXPECT_EQ(fh.bfOffBits, 54u);
    EXPECT_EQ(ih.biBitCount, 24);
    EXPECT_EQ(ih.biWidth, 5);
    // Row 1 starts 16 bytes after row 0: 15 of pixels, 1 of padding.
    EXPECT_EQ(static_cast<unsigned char>(bytes[54]), 10);
    EXPECT_EQ(static_cast<unsigned char>(bytes[54 + 15]), 0);
    EXPECT_EQ(static_cast<unsigned char>(bytes[54 + 16]), 15);
    EXPECT_EQ(static_cast<unsigned char>(bytes[54 + 16 + 2]), 200);

    // The system reads it as a picture with the same pixels.
    HBITMAP back = static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                                   LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ASSERT_NE(back, nullptr);
    std::unique_ptr<unsigned char[]> rgb(myGetDibBits24(back));
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb[0], 200);  // bottom row first, red green blue
    EXPECT_EQ(rgb[1], 100);
    EXPECT_EQ(rgb[2], 10);
    EXPECT_EQ(rgb[3 * 9 + 2], 19);
    DeleteObject(back);
}

TEST(SaveDIB, An8BitPictureKeepsItsColourTable)
{
    TempDir dir("dib8");
    std::string path = dir.File("pal.bmp");
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD colours[2];
    } bi{};
    bi.h = Info(3, 1, 8).bmiHeader;
    bi.h.biClrUsed = 2;
    bi.colours[1] = RGBQUAD{0, 0, 255, 0};
    const unsigned char pixels[4] = {1, 0, 1, 0};
    ASSERT_EQ(SaveDIB(path.data(), pixels, reinterpret_cast<BITMAPINFO*>(&bi)), 0);
    EXPECT_EQ(ReadWholeFile(path).size(), 54u + 8u + 4u);
    HBITMAP back = static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                                   LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ASSERT_NE(back, nullptr);
    std::unique_ptr<unsigned char[]> rgb(myGetDibBits24(back));
    EXPECT_EQ(rgb[0], 255);  // entry 1: red
    EXPECT_EQ(rgb[3], 0);
    DeleteObject(back);
}

TEST(SaveDIB, UnsupportedDepthOrUnwritableFileFails)
{
    ModalRecorder::Clear();
    TempDir dir("dib16");
    std::string path = dir.File("16.bmp");
    unsigned char pixels[16] = {};
    BITMAPINFO bi = Info(2, 2, 16);
    EXPECT_EQ(SaveDIB(path.data(), pixels, &bi), -1);
    EXPECT_FALSE(FileExists(path));
    ASSERT_EQ(ModalRecorder::Calls().size(), 1u);
    EXPECT_EQ(ModalRecorder::Calls()[0].text, "対応していないビット数です");
    EXPECT_EQ(ModalRecorder::Calls()[0].caption, "16");

    char missing[] = "C:\\no-such-folder-zsuite\\x.bmp";
    BITMAPINFO ok = Info(2, 2, 24);
    EXPECT_EQ(SaveDIB(missing, pixels, &ok), -1);
}

TEST(DibBits, RowsComeBottomUpAtTheBitmapsDepth)
{
    HBITMAP bmp = MakePicture();
    BITMAP bm;
    GetObjectA(bmp, sizeof bm, &bm);
    const int row = ((bm.bmWidth * bm.bmBitsPixel + 31) / 32) * 4;
    std::string buffer(static_cast<size_t>(row) * bm.bmHeight, '\0');
    SakasamaDibBits(bmp, reinterpret_cast<unsigned char*>(buffer.data()));
    ASSERT_EQ(bm.bmBitsPixel, 32);
    // Bottom-up: the first row is the green band, the last the red and blue one.
    EXPECT_EQ(static_cast<unsigned char>(buffer[1]), 255);
    EXPECT_EQ(static_cast<unsigned char>(buffer[(bm.bmHeight - 1) * row + 2]), 255);
    std::unique_ptr<unsigned char[]> rgb(myGetDibBits24(bmp));
    EXPECT_EQ(rgb[1], 255);                       // green, bottom row
    EXPECT_EQ(rgb[(29 * 40 + 39) * 3 + 2], 255);  // blue, top right
    DeleteObject(bmp);
}

HMODULE Zfc() { return GetModuleHandleA("ZFC.dll"); }

// Every pixel of the canvas: the ground, the tint, or an edge between them. Counts the
// tinted ones and finds the box they lie in.
struct Tinted {
    int full = 0, blended = 0, foreign = 0;
    RECT box{1000, 1000, -1, -1};
};
Tinted Look(const TestCanvas& canvas, COLORREF ground, COLORREF tint)
{
    Tinted t;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const COLORREF c = canvas.At(x, y);
            if (c == ground) continue;
            // The colour matrix works in floating point: a channel may come out one lower.
            auto within = [&](int shift) { return std::abs(int((c >> shift) & 0xFF) - int((tint >> shift) & 0xFF)) <= 1; };
            if (within(0) && within(8) && within(16)) ++t.full;
            else {
                // An edge pixel mixes the two in one proportion across the channels.
                bool between = true;
                for (int shift : {0, 8, 16}) {
                    const int v = (c >> shift) & 0xFF, g = (ground >> shift) & 0xFF,
                              k = (tint >> shift) & 0xFF;
                    between = between && v >= std::min(g, k) - 2 && v <= std::max(g, k) + 2;
                }
                between ? ++t.blended : ++t.foreign;
            }
            t.box = RECT{std::min<LONG>(t.box.left, x), std::min<LONG>(t.box.top, y),
                         std::max<LONG>(t.box.right, x + 1), std::max<LONG>(t.box.bottom, y + 1)};
        }
    return t;
}

TEST(ResourcePictures, TheLibrarysGlyphsComeOutInTheTintAtTheirOwnSize)
{
    const COLORREF ground = RGB(255, 255, 255), tint = RGB(200, 40, 10);
    struct Case {
        int id, size;
    } cases[] = {{5001, 36}, {5002, 32}, {5003, 32}, {5004, 32}, {5005, 32}, {5006, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        IStream* stream = nullptr;
        ASSERT_TRUE(CreateStreamFromResource(Zfc(), c.id, "PNG", &stream));
        stream->Release();
        TestCanvas canvas(120, 120, ground);
        // A larger rectangle: the picture keeps its own size at the top-left corner.
        DrawTintedPngFromResource(canvas.dc(), RECT{10, 20, 110, 120}, Zfc(), c.id, tint);
        const Tinted t = Look(canvas, ground, tint);
        EXPECT_GT(t.full, c.size * 2) << "solid strokes in the tint";
        EXPECT_EQ(t.foreign, 0) << "only the ground, the tint and edges between them";
        EXPECT_GE(t.box.left, 10);
        EXPECT_GE(t.box.top, 20);
        EXPECT_LE(t.box.right, 10 + c.size);
        EXPECT_LE(t.box.bottom, 20 + c.size);
        EXPECT_GT(std::max(t.box.right - t.box.left, t.box.bottom - t.box.top), c.size / 2)
            << "the whole glyph, not a corner";
        if (c.id == 5001) canvas.Save("ZImageFiles_tinted_glyph");
    }
}

TEST(ResourcePictures, AMissingResourceGivesNoStreamAndDrawsNothing)
{
    IStream* s = reinterpret_cast<IStream*>(1);
    EXPECT_FALSE(CreateStreamFromResource(Zfc(), 5999, "PNG", &s));
    EXPECT_EQ(s, nullptr);
    TestCanvas canvas(40, 40, RGB(255, 255, 255));
    DrawTintedPngFromResource(canvas.dc(), RECT{0, 0, 40, 40}, Zfc(), 5999, RGB(1, 2, 3));
    EXPECT_TRUE(AreaColour(canvas.dc(), canvas.bounds(), RGB(255, 255, 255)));
}

}  // namespace
