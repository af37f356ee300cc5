// Pictures written as files: each saver's file is decoded again by GDI+ and shows the
// same pixels; the BMP writer's bytes are checked field by field and read back by the
// system; failures to write are reported. The library's PNG glyphs drawn in a tint; its
// SVG pictures loaded, drawn through a device context laid out as the platform's, and
// nothing drawn by a context without SVG documents (Wine's).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// clang-format off
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include "ModalRecorder.h"
#include "Pixels.h"
#include "TestCanvas.h"
#include "TestFiles.h"
#include "ZD2DSvg.h"
#include "ZImageFiles.h"

namespace {

// GDI+ for the test's own decoding.
class GdiPlus : public testing::Test {
protected:
    void SetUp() override
    {
        Gdiplus::GdiplusStartupInput input;
        // A fatal failure here makes the framework skip the test body, so no test decodes pictures
        // without GDI+ running.
        ASSERT_EQ(Gdiplus::GdiplusStartup(&token_, &input, nullptr), Gdiplus::Ok);
    }
    void TearDown() override { Gdiplus::GdiplusShutdown(token_); }
    ULONG_PTR token_ = 0;
};

// A 40 x 30 picture: left half red, right half blue, a green bottom row band.
HBITMAP MakePicture()
{
    HDC screen = GetDC(nullptr);
    // Made from the screen's context, since a bitmap compatible with the new memory context would
    // be monochrome.
    HBITMAP bmp = CreateCompatibleBitmap(screen, 40, 30);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    // FillRect leaves out the right and bottom edges, so rectangles that share the coordinate 20
    // meet without overlapping.
    auto fill = [&](RECT r, COLORREF c) {
        HBRUSH b = CreateSolidBrush(c);
        FillRect(dc, &r, b);
        DeleteObject(b);
    };
    fill(RECT{0, 0, 20, 20}, RGB(255, 0, 0));
    fill(RECT{20, 0, 40, 20}, RGB(0, 0, 255));
    fill(RECT{0, 20, 40, 30}, RGB(0, 255, 0));
    // The bitmap must leave the context before it is handed out, because GetDIBits requires a
    // bitmap that is not selected. The caller owns it and deletes it.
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
    // The length of -1 makes the call convert the terminating null as well, so the buffer can be
    // returned as a string.
    MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, w, MAX_PATH);
    return w;
}

using GdiPlusSavers = GdiPlus;

TEST_F(GdiPlusSavers, EachFormatReadsBackWithItsPixels)
{
    struct Case {
        const char* name;
        // These savers return 1 for success and 0 for failure, unlike SaveDIB below, which returns
        // 0 and -1.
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
        // GDI+ keeps a file open for as long as its Bitmap lives. The pointer ends with each pass,
        // so the file is free before the folder object goes and before GDI+ is shut down.
        auto back = std::make_unique<Gdiplus::Bitmap>(Wide(path).c_str());
        // The constructor reports a failed decode through its status alone, so this has to come
        // before any pixel is read.
        ASSERT_EQ(back->GetLastStatus(), Gdiplus::Ok) << c.name;
        GUID raw;
        // The raw format comes from the file's contents, so a saver using the wrong encoder is
        // caught even when the extension is right.
        back->GetRawFormat(&raw);
        EXPECT_TRUE(IsEqualGUID(raw, c.format)) << c.name;
        EXPECT_EQ(back->GetWidth(), 40u);
        EXPECT_EQ(back->GetHeight(), 30u);
        Gdiplus::Color px;
        // The sample points lie well inside their areas, for instance 7 rows into the green band,
        // so that JPEG's smearing at the colour borders does not reach them with full force.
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
    // The folder does not exist, so the file cannot be created; the savers must answer 0 and leave
    // nothing behind.
    const char* path = "C:\\no-such-folder-zsuite\\絵.png";
    EXPECT_EQ(SaveBitmapAsPngFile(path, bmp), 0);
    EXPECT_EQ(SaveBitmapAsJpegFile(path, bmp), 0);
    EXPECT_FALSE(FileExists(path));
    DeleteObject(bmp);
}

TEST_F(GdiPlusSavers, EncodersAreFoundByExactMimeType)
{
    GUID clsid{};
    // The result is an index into the encoder list, where 0 is a valid place, and -1 means not
    // found. The two other names differ in case or by a missing last letter, so a loose comparison
    // would accept them.
    EXPECT_GE(GetEncoderClsid(L"image/png", &clsid), 0);
    EXPECT_EQ(GetEncoderClsid(L"image/PNG", &clsid), -1);
    EXPECT_EQ(GetEncoderClsid(L"image/pn", &clsid), -1);
}

// Fills in only what an uncompressed picture needs: the zeroed compression field means BI_RGB, for
// which the image size may stay 0. A positive height means that the bottom row comes first in
// memory.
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
    // The blue value numbers the pixels from 10 to 19, so a byte in the file tells which pixel it
    // came from.
    for (int i = 0; i < 10; ++i) {
        pixels[4 * i] = static_cast<unsigned char>(10 + i);  // blue
        pixels[4 * i + 1] = 100;                             // green
        pixels[4 * i + 2] = 200;                             // red
        pixels[4 * i + 3] = 0xEE;                            // dropped
    }
    BITMAPINFO bi = Info(5, 2, 32);
    ASSERT_EQ(SaveDIB(path.data(), pixels, &bi), 0);
    const std::string bytes = ReadWholeFile(path);
    // Headers of 14 and 40 bytes, then two rows of 16 bytes: 54 + 32 = 86.
    ASSERT_EQ(bytes.size(), 86u);
    BITMAPFILEHEADER fh;
    BITMAPINFOHEADER ih;
    // The headers are copied out because the second starts at byte 14, which is not aligned for
    // its four-byte fields.
    memcpy(&fh, bytes.data(), sizeof fh);
    memcpy(&ih, bytes.data() + sizeof fh, sizeof ih);
    // The letters "BM" read as a little-endian word.
    EXPECT_EQ(fh.bfType, 0x4D42);
    EXPECT_EQ(fh.bfSize, 86u);
    EXPECT_EQ(fh.bfOffBits, 54u);
    EXPECT_EQ(ih.biBitCount, 24);
    EXPECT_EQ(ih.biWidth, 5);
    // Row 1 starts 16 bytes after row 0: 15 of pixels, 1 of padding.
    EXPECT_EQ(static_cast<unsigned char>(bytes[54]), 10);
    // The padding byte is written as zero, and the byte after it is the blue of pixel 5, the first
    // of row 1: 10 + 5 = 15.
    EXPECT_EQ(static_cast<unsigned char>(bytes[54 + 15]), 0);
    EXPECT_EQ(static_cast<unsigned char>(bytes[54 + 16]), 15);
    EXPECT_EQ(static_cast<unsigned char>(bytes[54 + 16 + 2]), 200);

    // The system reads it as a picture with the same pixels.
    HBITMAP back = static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                                   LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ASSERT_NE(back, nullptr);
    // The returned array belongs to the caller and is freed with delete[].
    std::unique_ptr<unsigned char[]> rgb(myGetDibBits24(back));
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb[0], 200);  // bottom row first, red green blue
    EXPECT_EQ(rgb[1], 100);
    EXPECT_EQ(rgb[2], 10);
    // The rows of this array carry no padding: pixel 9 starts at byte 27, so its blue, 10 + 9 =
    // 19, is at 29. With rows padded to 16 bytes it would be at 30.
    EXPECT_EQ(rgb[3 * 9 + 2], 19);
    DeleteObject(back);
}

TEST(SaveDIB, An8BitPictureKeepsItsColourTable)
{
    TempDir dir("dib8");
    std::string path = dir.File("pal.bmp");
    // BITMAPINFO declares a single colour entry, so this structure puts two directly behind the
    // header, where a reader of the cast pointer expects them.
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD colours[2];
    } bi{};
    bi.h = Info(3, 1, 8).bmiHeader;
    // A zero here would mean the full 256 entries for 8 bits, far more than the two that follow.
    bi.h.biClrUsed = 2;
    // RGBQUAD is ordered blue, green, red, so this is pure red; entry 0 stays black.
    bi.colours[1] = RGBQUAD{0, 0, 255, 0};
    // Three one-byte indices and one byte of padding, as rows are filled up to four bytes.
    const unsigned char pixels[4] = {1, 0, 1, 0};
    ASSERT_EQ(SaveDIB(path.data(), pixels, reinterpret_cast<BITMAPINFO*>(&bi)), 0);
    EXPECT_EQ(ReadWholeFile(path).size(), 54u + 8u + 4u);
    HBITMAP back = static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                                   LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ASSERT_NE(back, nullptr);
    std::unique_ptr<unsigned char[]> rgb(myGetDibBits24(back));
    EXPECT_EQ(rgb[0], 255);  // entry 1: red
    // The second pixel has index 0, black, so its red byte is 0.
    EXPECT_EQ(rgb[3], 0);
    DeleteObject(back);
}

TEST(SaveDIB, UnsupportedDepthOrUnwritableFileFails)
{
    // The count below must cover this test's message alone, so earlier records are cleared.
    ModalRecorder::Clear();
    TempDir dir("dib16");
    std::string path = dir.File("16.bmp");
    unsigned char pixels[16] = {};
    BITMAPINFO bi = Info(2, 2, 16);
    EXPECT_EQ(SaveDIB(path.data(), pixels, &bi), -1);
    // The depth is refused without leaving an empty or partial file behind.
    EXPECT_FALSE(FileExists(path));
    ASSERT_EQ(ModalRecorder::Calls().size(), 1u);
    EXPECT_EQ(ModalRecorder::Calls()[0].text, "対応していないビット数です");
    // The message box carries the refused bit count as its caption.
    EXPECT_EQ(ModalRecorder::Calls()[0].caption, "16");

    char missing[] = "C:\\no-such-folder-zsuite\\x.bmp";
    // A supported depth, so this time the failure comes from the path. The 16 bytes are enough for
    // it: two rows of 6 bytes, each padded to 8.
    BITMAPINFO ok = Info(2, 2, 24);
    EXPECT_EQ(SaveDIB(missing, pixels, &ok), -1);
}

TEST(DibBits, RowsComeBottomUpAtTheBitmapsDepth)
{
    HBITMAP bmp = MakePicture();
    BITMAP bm;
    GetObjectA(bmp, sizeof bm, &bm);
    // Rows are rounded up to whole 32-bit units: 40 pixels of 32 bits make 1280 bits, or 160
    // bytes.
    const int row = ((bm.bmWidth * bm.bmBitsPixel + 31) / 32) * 4;
    std::string buffer(static_cast<size_t>(row) * bm.bmHeight, '\0');
    // The call is given no length, so the buffer must already hold every row at the bitmap's own
    // depth: 160 x 30 = 4800 bytes here.
    SakasamaDibBits(bmp, reinterpret_cast<unsigned char*>(buffer.data()));
    // The byte positions below, 1 for green and 2 for red, were chosen for four-byte pixels, so
    // another screen depth stops the test here.
    ASSERT_EQ(bm.bmBitsPixel, 32);
    // Bottom-up: the first row is the green band, the last the red and blue one.
    EXPECT_EQ(static_cast<unsigned char>(buffer[1]), 255);
    EXPECT_EQ(static_cast<unsigned char>(buffer[(bm.bmHeight - 1) * row + 2]), 255);
    std::unique_ptr<unsigned char[]> rgb(myGetDibBits24(bmp));
    EXPECT_EQ(rgb[1], 255);                       // green, bottom row
    // Row 29 counted from the bottom is the top one: (1160 + 39) x 3 + 2 = 3599, the last byte of
    // the 3600.
    EXPECT_EQ(rgb[(29 * 40 + 39) * 3 + 2], 255);  // blue, top right
    DeleteObject(bmp);
}

// The handle is found only if the library is already loaded in the process. It takes no reference,
// so it must not be freed.
HMODULE Zfc() { return GetModuleHandleA("ZFC.dll"); }

// Every pixel of the canvas: the ground, the tint, or an edge between them. Counts the
// tinted ones and finds the box they lie in.
struct Tinted {
    int full = 0, blended = 0, foreign = 0;
    // The box starts inside out, so the first pixel found sets all four sides through min and max.
    // If nothing was drawn, right stays below left.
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
                    // Each channel is held to the range between the two colours, widened by 2.
                    // With a white ground and a tint of (200, 40, 10), a red of 198 or more passes
                    // and one of 190 makes the pixel foreign.
                    between = between && v >= std::min(g, k) - 2 && v <= std::max(g, k) + 2;
                }
                between ? ++t.blended : ++t.foreign;
            }
            // Right and bottom lie one past the last pixel, so a single pixel gives a box of width
            // and height 1.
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
        // The stream is opened just to show that the resource exists, so a blank canvas later
        // points at the drawing. It is released at once, as the drawing call is given the module
        // and number instead.
        IStream* stream = nullptr;
        ASSERT_TRUE(CreateStreamFromResource(Zfc(), c.id, "PNG", &stream));
        stream->Release();
        // The rectangle is 100 by 100, larger than the biggest picture at 36, so stretching would
        // push the box past the limits below.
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
        // A 36-pixel glyph must span more than 18 pixels in one direction at least; the larger
        // side is taken because a glyph may be narrow.
        EXPECT_GT(std::max(t.box.right - t.box.left, t.box.bottom - t.box.top), c.size / 2)
            << "the whole glyph, not a corner";
        if (c.id == 5001) canvas.Save("ZImageFiles_tinted_glyph");
    }
}

// ---- SVG pictures ----

std::string ResourceText(int id)
{
    // Returns the whole resource as text, or an empty string if there is none, so comparing two
    // results proves little unless one is known to hold text.
    IStream* stream = nullptr;
    if (!CreateStreamFromResource(Zfc(), id, "SVG", &stream)) return {};
    std::string text;
    char chunk[512];
    // A read at the end of a stream may still report success, so the loop has to stop on a count
    // of zero as well as on an error.
    ULONG got = 0;
    while (SUCCEEDED(stream->Read(chunk, sizeof chunk, &got)) && got > 0) text.append(chunk, got);
    stream->Release();
    return text;
}

size_t Count(const std::string& text, const std::string& piece)
{
    size_t n = 0;
    // The search resumes one character after each match, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

TEST(ResourcePictures, TheSvgPicturesAreAHouseAndAMagnifierOf48PixelsInWhite)
{
    for (int id : {ZFC_SVG_HOUSE, ZFC_SVG_MAGNIFIER}) {
        SCOPED_TRACE(id);
        const std::string svg = ResourceText(id);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test of the prefix.
        ASSERT_EQ(svg.rfind("<svg ", 0), 0u) << "an SVG document: " << svg.substr(0, 40);
        EXPECT_NE(svg.find("viewBox=\"0 0 48 48\""), std::string::npos);
        EXPECT_NE(svg.find("width=\"48\" height=\"48\""), std::string::npos);
        EXPECT_NE(svg.find("fill=\"#FFFFFF\""), std::string::npos);
        // The number of fills with a hex colour equals the number of white ones, so no other hex
        // colour can be among them.
        EXPECT_EQ(Count(svg, "fill=\"#"), Count(svg, "fill=\"#FFFFFF\"")) << "every fill white";
        EXPECT_EQ(Count(svg, "stroke"), 0u);
        EXPECT_NE(svg.find("</svg>"), std::string::npos);
    }
    EXPECT_NE(ResourceText(ZFC_SVG_HOUSE), ResourceText(ZFC_SVG_MAGNIFIER));
}

// Places in the method table of ID2D1DeviceContext5, counted as the platform's interface
// definitions declare them: IUnknown 3, ID2D1Resource 1, ID2D1RenderTarget 53 (its
// SetTransform the 27th, GetTransform the 28th), ID2D1DeviceContext 35 and the device
// contexts 1 to 4 with 3, 11, 2 and 7 methods; then CreateSvgDocument and DrawSvgDocument.
constexpr int kSetTransform = 3 + 1 + 26;
// Counted from 0, SetTransform is at 30 and this at 31.
constexpr int kGetTransform = kSetTransform + 1;
// The sum is 115, which puts DrawSvgDocument at 116. One wrong count would send a call to a
// neighbouring method, where it shows up as a stray.
constexpr int kCreateSvgDocument = 3 + 1 + 53 + 35 + 3 + 11 + 2 + 7;
constexpr int kDrawSvgDocument = kCreateSvgDocument + 1;
// Places 0 to 118: two more methods follow DrawSvgDocument in the interface, and they need entries
// too.
constexpr int kSlots = kDrawSvgDocument + 3;

// A device context built as a bare method table: the methods that drawing a document may
// call record the call; every other place records that it was called by mistake.
struct FakeDocument {
    // This must stay the first member, because a call through an interface pointer reads the
    // method table's address from the start of the object.
    void** table;
    // Starts at 1 for the reference that CreateSvgDocument hands to its caller.
    int references = 1;
    D2D1_SIZE_F viewport{48, 48};
};

struct FakeContext {
    // First for the same reason as in the document.
    void** table;
    HRESULT create = S_OK;            // CreateSvgDocument's answer
    FakeDocument document;
    std::vector<std::string> calls;   // in order
    std::vector<int> strays;          // places called that drawing has no business with
    std::string xml;                  // what the stream held
    D2D1_SIZE_F viewport{};           // as the document was asked for
    // A shift rather than the identity, so code that resets the transform instead of restoring the
    // saved one is noticed.
    D2D1_MATRIX_3X2_F current = D2D1::Matrix3x2F::Translation(7, 9);  // the caller's
    std::vector<D2D1_MATRIX_3X2_F> transforms;
    void* drawn = nullptr;
};

// Each place gets its own instance, as a method called through the table is not told which entry
// it came from; N supplies that number.
template <int N>
HRESULT STDMETHODCALLTYPE Stray(FakeContext* self)
{
    self->strays.push_back(N);
    return E_NOTIMPL;
}

// A COM method receives its object as the first argument, so a free function with the same calling
// convention can fill a place in the table.
HRESULT STDMETHODCALLTYPE CreateSvg(FakeContext* self, IStream* stream, D2D1_SIZE_F viewport, void** out)
{
    self->calls.push_back("CreateSvgDocument");
    self->viewport = viewport;
    char chunk[512];
    ULONG got = 0;
    while (SUCCEEDED(stream->Read(chunk, sizeof chunk, &got)) && got > 0) self->xml.append(chunk, got);
    *out = nullptr;
    // The refusal comes after the call, the viewport and the stream have been recorded, so a test
    // can see that creation was tried. The output is already null by then.
    if (FAILED(self->create)) return self->create;
    *out = &self->document;
    return S_OK;
}
void STDMETHODCALLTYPE DrawSvg(FakeContext* self, void* document)
{
    self->calls.push_back("DrawSvgDocument");
    self->drawn = document;
}
void STDMETHODCALLTYPE SetTransform(FakeContext* self, const D2D1_MATRIX_3X2_F* m)
{
    self->calls.push_back("SetTransform");
    // The matrix is copied, since the caller's may be a temporary. Keeping the last one in
    // `current` lets GetTransform answer as a real context would.
    self->transforms.push_back(*m);
    self->current = *m;
}
void STDMETHODCALLTYPE GetTransform(FakeContext* self, D2D1_MATRIX_3X2_F* m)
{
    self->calls.push_back("GetTransform");
    *m = self->current;
}

template <size_t... N>
std::array<void*, kSlots> StrayTable(std::index_sequence<N...>)
{
    // The pack expands to Stray<0>, Stray<1> and so on up to the last place, so no entry is left
    // null.
    return {reinterpret_cast<void*>(&Stray<static_cast<int>(N)>)...};
}

std::array<void*, kSlots> ContextTable()
{
    // The strays go in first and the four expected methods then overwrite their places; the other
    // order would lose them.
    std::array<void*, kSlots> table = StrayTable(std::make_index_sequence<kSlots>{});
    table[kCreateSvgDocument] = reinterpret_cast<void*>(&CreateSvg);
    table[kDrawSvgDocument] = reinterpret_cast<void*>(&DrawSvg);
    table[kSetTransform] = reinterpret_cast<void*>(&SetTransform);
    table[kGetTransform] = reinterpret_cast<void*>(&GetTransform);
    return table;
}

// The document: IUnknown, ID2D1Resource's GetFactory, SetViewportSize, GetViewportSize.
ULONG STDMETHODCALLTYPE DocumentAddRef(FakeDocument* d) { return static_cast<ULONG>(++d->references); }
// Nothing is deleted at zero, because the document is a member of the context; the count is kept
// for the test to read.
ULONG STDMETHODCALLTYPE DocumentRelease(FakeDocument* d) { return static_cast<ULONG>(--d->references); }
// A C++ method on Windows that returns a structure receives a hidden pointer to the result after
// the object and returns that pointer, so the function is written out in that form.
D2D1_SIZE_F* STDMETHODCALLTYPE DocumentViewport(FakeDocument* d, D2D1_SIZE_F* out)
{
    *out = d->viewport;
    return out;
}
HRESULT STDMETHODCALLTYPE DocumentStray(FakeDocument*) { return E_NOTIMPL; }

struct Fakes {
    // The context and the document point into these arrays, so a Fakes must stay where it was
    // built: a copy would still refer to the tables of the original.
    std::array<void*, kSlots> contextTable = ContextTable();
    // The table ends with GetViewportSize at place 5. Drawing code that calls a later document
    // method needs a longer table, or the call reads past the end.
    std::array<void*, 6> documentTable = {
        reinterpret_cast<void*>(&DocumentStray),   reinterpret_cast<void*>(&DocumentAddRef),
        reinterpret_cast<void*>(&DocumentRelease), reinterpret_cast<void*>(&DocumentStray),
        reinterpret_cast<void*>(&DocumentStray),   reinterpret_cast<void*>(&DocumentViewport)};
    FakeContext context{};
    Fakes()
    {
        context.table = contextTable.data();
        context.document.table = documentTable.data();
    }
    // The cast works for calls through the method table alone, which is how interface methods are
    // reached.
    ID2D1DeviceContext5* dc() { return reinterpret_cast<ID2D1DeviceContext5*>(&context); }
};

// Compares exactly, since a restored transform is a copy and not the result of arithmetic.
bool SameMatrix(const D2D1_MATRIX_3X2_F& a, const D2D1_MATRIX_3X2_F& b)
{
    return a._11 == b._11 && a._12 == b._12 && a._21 == b._21 && a._22 == b._22 && a._31 == b._31 &&
           a._32 == b._32;
}

TEST(ResourcePictures, ASvgDocumentIsDrawnScaledIntoTheRectangleAtItsCornerAndTheTransformRestored)
{
    // The smaller of the two ratios wins, so the picture fits whole: 96/48 = 2 against 120/48 =
    // 2.5 gives 2, and 120/48 = 2.5 against 24/48 gives 0.5. In the last case one zero side makes
    // both count as 100: 96/100 against 120/100 gives 0.96.
    struct Case {
        const char* what;
        D2D1_SIZE_F viewport;
        RECT rect;
        float scale;
    } cases[] = {
        {"48 x 48 into 96 x 120: twice, by the width", {48, 48}, {10, 20, 106, 140}, 2.0f},
        {"48 x 48 into 120 x 24: half, by the height", {48, 48}, {0, 5, 120, 29}, 0.5f},
        {"a document without a size counts as 100 x 100", {0, 48}, {10, 20, 106, 140}, 0.96f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fakes f;
        f.context.document.viewport = c.viewport;
        // Copied before the drawing, because SetTransform overwrites `current`.
        const D2D1_MATRIX_3X2_F callers = f.context.current;
        DrawSvgFromResource(f.dc(), Zfc(), ZFC_SVG_MAGNIFIER, c.rect);
        EXPECT_TRUE(f.context.strays.empty()) << "a call to place " << (f.context.strays.empty() ? 0 : f.context.strays[0]);
        // The order matters: the old transform is read before it is replaced, and the document is
        // drawn between the two settings.
        EXPECT_EQ(f.context.calls, (std::vector<std::string>{"CreateSvgDocument", "GetTransform", "SetTransform",
                                                             "DrawSvgDocument", "SetTransform"}));
        EXPECT_EQ(f.context.xml, ResourceText(ZFC_SVG_MAGNIFIER)) << "the document is made of the resource";
        // The viewport given at creation is 100 by 100 whatever the rectangle; the scale is worked
        // out from the document's own size.
        EXPECT_EQ(f.context.viewport.width, 100.0f);
        EXPECT_EQ(f.context.viewport.height, 100.0f);
        ASSERT_EQ(f.context.transforms.size(), 2u);
        const D2D1_MATRIX_3X2_F& m = f.context.transforms[0];
        EXPECT_FLOAT_EQ(m._11, c.scale);
        EXPECT_FLOAT_EQ(m._22, c.scale);
        EXPECT_EQ(m._12, 0.0f);
        EXPECT_EQ(m._21, 0.0f);
        EXPECT_EQ(m._31, static_cast<float>(c.rect.left)) << "at the rectangle's corner";
        EXPECT_EQ(m._32, static_cast<float>(c.rect.top));
        EXPECT_EQ(f.context.drawn, static_cast<void*>(&f.context.document));
        EXPECT_TRUE(SameMatrix(f.context.transforms[1], callers)) << "the caller's transform again";
        // One release for the one reference: 1 goes to 0, while a leak would leave 1 and a double
        // release -1.
        EXPECT_EQ(f.context.document.references, 0) << "the document released";
    }
}

// A context that cannot make SVG documents leaves the picture undrawn and its transform
// untouched, and so does a picture the library lacks. Wine's Direct2D is such a system:
// its device contexts offer no ID2D1DeviceContext5 at all, so a caller there has none to
// pass, and a null context draws nothing.
TEST(ResourcePictures, AContextWithoutSvgDocumentsDrawsNothing)
{
    Fakes refusing;
    refusing.context.create = E_NOTIMPL;
    DrawSvgFromResource(refusing.dc(), Zfc(), ZFC_SVG_HOUSE, RECT{0, 0, 48, 48});
    // Creation is tried once, and after the refusal the transform is neither read nor set.
    EXPECT_EQ(refusing.context.calls, std::vector<std::string>{"CreateSvgDocument"});
    EXPECT_TRUE(refusing.context.strays.empty());
    EXPECT_TRUE(refusing.context.transforms.empty());

    Fakes missing;
    DrawSvgFromResource(missing.dc(), Zfc(), 6999, RECT{0, 0, 48, 48});
    EXPECT_TRUE(missing.context.calls.empty()) << "no resource, no document";
    EXPECT_TRUE(missing.context.strays.empty());

    // Wine's own context, drawing into a canvas.
    ID2D1Factory* factory = nullptr;
    ASSERT_EQ(D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, __uuidof(ID2D1Factory), nullptr,
                                reinterpret_cast<void**>(&factory)),
              S_OK);
    const D2D1_RENDER_TARGET_PROPERTIES properties = D2D1::RenderTargetProperties(
        D2D1_RENDER_TARGET_TYPE_DEFAULT, D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE));
    ID2D1DCRenderTarget* target = nullptr;
    ASSERT_EQ(factory->CreateDCRenderTarget(&properties, &target), S_OK);
    TestCanvas canvas(60, 60, RGB(255, 255, 255));
    const RECT all = canvas.bounds();
    ASSERT_EQ(target->BindDC(canvas.dc(), &all), S_OK);
    ID2D1DeviceContext* plain = nullptr;
    EXPECT_EQ(target->QueryInterface(__uuidof(ID2D1DeviceContext), reinterpret_cast<void**>(&plain)), S_OK)
        << "a device context it is";
    // Starts as a non-null value, so the null found afterwards must have been written by the
    // failed query. That null is then what the drawing call receives.
    ID2D1DeviceContext5* svg = reinterpret_cast<ID2D1DeviceContext5*>(1);
    EXPECT_EQ(target->QueryInterface(__uuidof(ID2D1DeviceContext5), reinterpret_cast<void**>(&svg)), E_NOINTERFACE)
        << "Wine's Direct2D makes no SVG documents";
    EXPECT_EQ(svg, nullptr);
    target->BeginDraw();
    // White on the white canvas could not be seen, so the ground is given a colour on which the
    // house would show.
    target->Clear(D2D1::ColorF(40 / 255.0f, 80 / 255.0f, 120 / 255.0f));  // the target's own ground first
    DrawSvgFromResource(svg, Zfc(), ZFC_SVG_HOUSE, RECT{0, 0, 48, 48});
    // Direct2D holds back errors from the drawing calls and reports them here.
    EXPECT_EQ(target->EndDraw(), S_OK);
    EXPECT_TRUE(AreaColour(canvas.dc(), all, RGB(40, 80, 120))) << "the white house is not drawn";
    // The query was checked without stopping the test, so the pointer may still be null.
    if (plain) plain->Release();
    target->Release();
    factory->Release();
}

TEST(ResourcePictures, AMissingResourceGivesNoStreamAndDrawsNothing)
{
    // A non-null start shows that the failing call itself clears the pointer, so a caller cannot
    // go on to use a stale one.
    IStream* s = reinterpret_cast<IStream*>(1);
    EXPECT_FALSE(CreateStreamFromResource(Zfc(), 5999, "PNG", &s));
    EXPECT_EQ(s, nullptr);
    TestCanvas canvas(40, 40, RGB(255, 255, 255));
    // The tint is almost black, so anything drawn on the white canvas would show.
    DrawTintedPngFromResource(canvas.dc(), RECT{0, 0, 40, 40}, Zfc(), 5999, RGB(1, 2, 3));
    EXPECT_TRUE(AreaColour(canvas.dc(), canvas.bounds(), RGB(255, 255, 255)));
}

}  // namespace
