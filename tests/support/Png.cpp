/*
 * Turns a caller's pixel array into a PNG file through GDI+. A session object holds the GDI+ start
 * token and has to be alive while a picture is saved. Saving finds the encoder by its MIME type,
 * wraps the pixels in a bitmap and lets GDI+ encode it.
 */
#include "Png.h"

// clang-format off
#include <objidl.h>  // left out by WIN32_LEAN_AND_MEAN, needed by GDI+
#include <gdiplus.h>
// clang-format on

#include <cwchar>
#include <vector>

namespace {
bool EncoderClsid(const wchar_t* mime, CLSID* clsid)
{
    UINT count = 0, bytes = 0;
    Gdiplus::GetImageEncodersSize(&count, &bytes);
    // The size in bytes covers more than the array: the strings the entries point to, MimeType
    // among them, lie in this buffer too.
    std::vector<BYTE> buffer(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, bytes, codecs);
    for (UINT i = 0; i < count; ++i) {
        if (wcscmp(codecs[i].MimeType, mime) == 0) {
            *clsid = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}
}  // namespace

GdiPlusSession::GdiPlusSession()
{
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token_, &input, nullptr);
}

GdiPlusSession::~GdiPlusSession() { Gdiplus::GdiplusShutdown(token_); }

bool SavePng(const std::wstring& path, const uint32_t* pixels, int width, int height)
{
    CLSID png;
    if (!EncoderClsid(L"image/png", &png)) return false;
    // The bitmap uses the caller's memory in place, so the pixels must stay valid until Save
    // returns. A positive stride means the top row comes first.
    Gdiplus::Bitmap picture(width, height, width * 4, PixelFormat32bppRGB,
                            const_cast<BYTE*>(reinterpret_cast<const BYTE*>(pixels)));
    return picture.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
}
