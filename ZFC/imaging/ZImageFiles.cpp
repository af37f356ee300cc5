/*
 * Saves bitmaps as picture files, copies their pixels out, and draws PNG and SVG resources. The
 * SaveBitmapAs functions share SaveWith, which asks GetEncoderClsid for the GDI+ encoder, while
 * SaveDIB writes a BMP file by hand. Both resource drawers get their data through
 * CreateStreamFromResource and must release the stream. The functions using GDI+ open their own
 * session, except GetEncoderClsid, which relies on its caller's.
 */
#include "ZImageFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "ZD2DSvg.h"
#include "ZModalHook.h"
#include "core/GdiScopes.h"
#include "imaging/GdiPlus.h"

// Returns the encoder's index, or -1 when there is none or GDI+ is not started; clsid is written
// only on success.
int GetEncoderClsid(const wchar_t* mimeType, GUID* clsid)
{
    UINT count = 0, bytes = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || count == 0 || bytes == 0)
        return -1;
    // The byte count exceeds count times the structure size, because GDI+ puts the strings in the
    // same block. The MimeType pointers lead into it, so they are valid only while the block
    // lives.
    std::vector<unsigned char> block(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(block.data());
    if (Gdiplus::GetImageEncoders(count, bytes, codecs) != Gdiplus::Ok) return -1;
    for (UINT i = 0; i < count; ++i) {
        if (codecs[i].MimeType && wcscmp(codecs[i].MimeType, mimeType) == 0) {
            *clsid = codecs[i].Clsid;
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

// Gives 1 on success and 0 on failure. The bitmap stays the caller's; nothing here deletes it.
int SaveWith(const char* path, HBITMAP bitmap, const wchar_t* mimeType)
{
    // Declared first so that it ends last, after the GDI+ bitmaps below are destroyed.
    gdi::GdiPlusSession session;
    if (!session.ok() || !path || !bitmap) return 0;
    wchar_t wide[MAX_PATH];
    // Fails for a path that does not fit in MAX_PATH characters with its terminator.
    if (!MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH)) return 0;
    GUID encoder;
    if (GetEncoderClsid(mimeType, &encoder) < 0) return 0;
    Gdiplus::Bitmap picture(bitmap, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
    Gdiplus::Bitmap* toSave = &picture;
    // A GIF holds palette colours: some GIF encoders write an empty picture from any
    // other pixel format, so the picture goes to the encoder in 8 bits with a palette.
    std::unique_ptr<Gdiplus::Bitmap> indexed;
    if (wcscmp(mimeType, L"image/gif") == 0) {
        indexed.reset(picture.Clone(0, 0, static_cast<INT>(picture.GetWidth()),
                                    static_cast<INT>(picture.GetHeight()), PixelFormat8bppIndexed));
        if (!indexed || indexed->GetLastStatus() != Gdiplus::Ok) return 0;
        toSave = indexed.get();
    }
    // A save that GDI+ refuses (no such folder, a read-only file) is a failure.
    return toSave->Save(wide, &encoder, nullptr) == Gdiplus::Ok ? 1 : 0;
}

}  // namespace

int SaveBitmapAsPngFile(const char* path, HBITMAP bitmap)
{
    return SaveWith(path, bitmap, L"image/png");
}
int SaveBitmapAsJpegFile(const char* path, HBITMAP bitmap)
{
    return SaveWith(path, bitmap, L"image/jpeg");
}
int SaveBitmapAsGifFile(const char* path, HBITMAP bitmap)
{
    return SaveWith(path, bitmap, L"image/gif");
}
int SaveBitmapAsTiffFile(const char* path, HBITMAP bitmap)
{
    return SaveWith(path, bitmap, L"image/tiff");
}

// Returns 0 on success and -1 on failure, unlike the SaveBitmapAs functions, where 0 is the
// failure. Pixels of 8 and 24 bits are written as they are; 32-bit pixels are reduced to 24.
int SaveDIB(char* path, const unsigned char* pixels, const BITMAPINFO* info)
{
    BITMAPINFOHEADER header = info->bmiHeader;
    const int inBits = header.biBitCount;
    if (inBits != 8 && inBits != 24 && inBits != 32) {
        char caption[16];
        snprintf(caption, sizeof caption, "%d", inBits);
        ZMessageBoxA(nullptr, "対応していないビット数です", caption, MB_OK);
        return -1;
    }
    const int bits = inBits == 32 ? 24 : inBits;
    header.biBitCount = static_cast<WORD>(bits);
    const LONG width = header.biWidth;
    // A negative height marks rows stored top first. Sizes need its magnitude, while the header
    // keeps the sign, so the file's row order still matches the pixels.
    const LONG height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes and are
    // stored as 16.
    const DWORD rowSize = ((bits / 8) * width + 3) & ~3u;
    const DWORD imageSize = rowSize * height;
    header.biSizeImage = imageSize;
    // biClrUsed of 0 means the full 256 colours, a table of 1024 bytes; the pixels then start at
    // 14 + 40 + 1024 = 1078.
    const DWORD tableBytes = bits == 8 ? 4 * (header.biClrUsed ? header.biClrUsed : 256) : 0;

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + tableBytes;
    file.bfSize = file.bfOffBits + imageSize;

    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&header), sizeof header);
    if (tableBytes) bytes.append(reinterpret_cast<const char*>(info->bmiColors), tableBytes);
    if (inBits == 32) {
        // One row buffer serves the whole picture. Only the first 3 * width bytes are overwritten,
        // so the padding stays zero.
        std::string row(rowSize, '\0');
        for (LONG y = 0; y < height; ++y) {
            // Source rows of 32 bits need no padding, so they lie exactly 4 * width bytes apart.
            const unsigned char* in = pixels + static_cast<size_t>(y) * 4 * width;
            for (LONG x = 0; x < width; ++x)
                memcpy(&row[3 * x], in + 4 * x, 3);
            bytes += row;
        }
    } else {
        // The 8-bit and 24-bit input must already have its rows padded to 4 bytes, since imageSize
        // bytes are read from it.
        bytes.append(reinterpret_cast<const char*>(pixels), imageSize);
    }

    HANDLE h =
        CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return -1;
    DWORD written = 0;
    // The whole file goes out in one write, and a short write counts as failure. CREATE_ALWAYS has
    // by then emptied any earlier file of that name.
    const BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
    return ok && written == bytes.size() ? 0 : -1;
}

// Returns a new[] array of red, green, blue bytes that the caller must free with delete[], or null
// on failure. Rows come bottom first and without padding: a picture 5 pixels wide uses 15 bytes a
// row.
unsigned char* myGetDibBits24(HBITMAP bitmap)
{
    BITMAP bm{};
    if (!GetObjectA(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return nullptr;
    const int w = bm.bmWidth, h = bm.bmHeight;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = h;
    bi.bmiHeader.biPlanes = 1;
    // At 32 bits the rows have no padding, so the copy below can run over all pixels as one
    // sequence.
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<unsigned char> quad(static_cast<size_t>(w) * h * 4);
    gdi::ClientDC screen(nullptr);
    // Anything but the full number of rows is a failure; the result array is allocated only after
    // this test.
    if (GetDIBits(screen, bitmap, 0, h, quad.data(), &bi, DIB_RGB_COLORS) != h) return nullptr;
    auto* out = new unsigned char[static_cast<size_t>(w) * h * 3];
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
        // GDI stores blue, green, red; the first and third bytes change places.
        out[3 * i] = quad[4 * i + 2];
        out[3 * i + 1] = quad[4 * i + 1];
        out[3 * i + 2] = quad[4 * i];
    }
    return out;
}

// Copies the pixels into the caller's buffer at the bitmap's own depth, bottom row first. The
// buffer must hold height rows, each padded to 4 bytes; its size is not passed in, so it cannot be
// checked here.
void SakasamaDibBits(HBITMAP bitmap, unsigned char* buffer)
{
    BITMAP bm{};
    if (!GetObjectA(bitmap, sizeof bm, &bm)) return;
    // Room for a colour table: GetDIBits writes one for depths of 8 bits and less.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } bi{};
    bi.header.biSize = sizeof bi.header;
    bi.header.biWidth = bm.bmWidth;
    bi.header.biHeight = bm.bmHeight;
    bi.header.biPlanes = 1;
    bi.header.biBitCount = bm.bmBitsPixel;
    bi.header.biCompression = BI_RGB;
    gdi::ClientDC screen(nullptr);
    GetDIBits(screen, bitmap, 0, bm.bmHeight, buffer, reinterpret_cast<BITMAPINFO*>(&bi),
              DIB_RGB_COLORS);
}

// Fills the buffer from the bitmap just as SakasamaDibBits does; the bitmap is not changed.
void SetDibBits(HBITMAP bitmap, unsigned char* buffer) { SakasamaDibBits(bitmap, buffer); }

// On success the caller owns the stream and must release it; on failure *out is null and nothing
// is left to free.
bool CreateStreamFromResource(HINSTANCE module, int id, const char* type, IStream** out)
{
    *out = nullptr;
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), type);
    if (!found) return false;
    const DWORD size = SizeofResource(module, found);
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data || size == 0) return false;
    // CreateStreamOnHGlobal needs a movable global block, which resource data is not, so the bytes
    // are copied into one.
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!copy) return false;
    void* dst = GlobalLock(copy);
    if (!dst) {
        GlobalFree(copy);
        return false;
    }
    memcpy(dst, data, size);
    GlobalUnlock(copy);
    // TRUE hands the block to the stream, which frees it at its last Release. Only when the call
    // fails does the block remain ours to free.
    if (FAILED(CreateStreamOnHGlobal(copy, TRUE, out))) {
        GlobalFree(copy);
        *out = nullptr;
        return false;
    }
    return true;
}

void DrawTintedPngFromResource(HDC hdc, RECT rect, HINSTANCE module, int id, COLORREF tint)
{
    // Ends last, after the picture, the attributes and the graphics object.
    gdi::GdiPlusSession session;
    IStream* stream = nullptr;
    // The session is tested first, so when it fails no stream has been created that would need
    // releasing.
    if (!session.ok() || !CreateStreamFromResource(module, id, "PNG", &stream)) return;
    std::unique_ptr<Gdiplus::Bitmap> picture(Gdiplus::Bitmap::FromStream(stream));
    if (!picture || picture->GetLastStatus() != Gdiplus::Ok) {
        stream->Release();
        return;
    }
    Gdiplus::ColorMatrix matrix{};
    // Each channel is multiplied by the tint's: white becomes the tint itself, black stays black
    // and alpha is kept. A tint red of 128 turns 255 into 128 and 100 into about 50.
    matrix.m[0][0] = GetRValue(tint) / 255.0f;
    matrix.m[1][1] = GetGValue(tint) / 255.0f;
    matrix.m[2][2] = GetBValue(tint) / 255.0f;
    matrix.m[3][3] = 1.0f;
    matrix.m[4][4] = 1.0f;
    Gdiplus::ImageAttributes attributes;
    attributes.SetColorMatrix(&matrix, Gdiplus::ColorMatrixFlagsDefault,
                              Gdiplus::ColorAdjustTypeBitmap);
    Gdiplus::Graphics graphics(hdc);
    graphics.SetCompositingMode(Gdiplus::CompositingModeSourceOver);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    const INT w = static_cast<INT>(picture->GetWidth()), h = static_cast<INT>(picture->GetHeight());
    // Drawn at the picture's own pixel size from the rectangle's upper left corner; right and
    // bottom are not used. Giving the size explicitly keeps the resolution stored in the PNG from
    // scaling it.
    graphics.DrawImage(picture.get(), Gdiplus::Rect(rect.left, rect.top, w, h), 0, 0, w, h,
                       Gdiplus::UnitPixel, &attributes);
    picture.reset();
    // The picture reads its stream until it is gone.
    stream->Release();
}

// The context must be between BeginDraw and EndDraw, which are left to the caller. A resource that
// cannot be loaded draws nothing.
void DrawSvgFromResource(ID2D1DeviceContext5* context, HINSTANCE module, int id, const RECT& rect)
{
    if (!context) return;
    IStream* stream = nullptr;
    if (!CreateStreamFromResource(module, id, "SVG", &stream)) return;
    ID2D1SvgDocument* document = nullptr;
    const HRESULT made = context->CreateSvgDocument(stream, D2D1::SizeF(100.0f, 100.0f), &document);
    // Released on success and failure alike, so the return below has no stream to think of.
    stream->Release();
    if (FAILED(made) || !document) return;
    D2D1_SIZE_F size = document->GetViewportSize();
    // Guards the divisions below against a zero size.
    if (size.width <= 0 || size.height <= 0) size = D2D1::SizeF(100.0f, 100.0f);
    // The smaller factor keeps the whole drawing inside the rectangle: a 100 x 100 viewport in 200
    // x 50 is scaled by 0.5 and sits at the left, not centred.
    const float scale = std::min(static_cast<float>(rect.right - rect.left) / size.width,
                                 static_cast<float>(rect.bottom - rect.top) / size.height);
    D2D1_MATRIX_3X2_F saved{};
    context->GetTransform(&saved);
    // Scaling comes first, so the offset is not scaled with it. This replaces the caller's
    // transform instead of adding to it, so rect is taken in untransformed coordinates; the saved
    // one is put back after drawing.
    context->SetTransform(D2D1::Matrix3x2F::Scale(scale, scale) *
                          D2D1::Matrix3x2F::Translation(static_cast<float>(rect.left), static_cast<float>(rect.top)));
    context->DrawSvgDocument(document);
    context->SetTransform(saved);
    document->Release();
}
