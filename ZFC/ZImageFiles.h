// Pictures as files and pixels: a bitmap saved as PNG, JPEG, GIF or TIFF through GDI+,
// a device-independent bitmap file written from pixels, a bitmap's pixels read back,
// pictures of the library's resources drawn tinted or through Direct2D's SVG documents, a
// rounding conversion, and the page count of a PDF file. Nothing here keeps state; every call runs on the caller's thread.
#pragma once

#include <windows.h>

#include <objidl.h>

#include "ZfcExport.h"

struct ID2D1DeviceContext5;

// The index of the GDI+ encoder whose MIME type is exactly `mimeType` (its CLSID into
// `clsid`), or -1. GDI+ must be started.
ZFC_API int GetEncoderClsid(const wchar_t* mimeType, GUID* clsid);

// 1 when the picture was written to `path` (a Shift-JIS path), 0 when there is no
// encoder or the file could not be written.
ZFC_API int SaveBitmapAsPngFile(const char* path, HBITMAP bitmap);
ZFC_API int SaveBitmapAsJpegFile(const char* path, HBITMAP bitmap);
ZFC_API int SaveBitmapAsGifFile(const char* path, HBITMAP bitmap);
ZFC_API int SaveBitmapAsTiffFile(const char* path, HBITMAP bitmap);

// Writes a BMP file from bottom-up rows of 8, 24 or 32 bits (32 is written as 24, the
// fourth byte of each pixel dropped). 0 when written; -1 for another bit count (after
// a message box, no file made) or when the file could not be written.
ZFC_API int SaveDIB(char* path, const unsigned char* pixels, const BITMAPINFO* info);

// The bitmap's pixels, bottom row first, red, green, blue per pixel, no row padding:
// width x height x 3 bytes for the caller to delete[]. Null when they cannot be read.
ZFC_API unsigned char* myGetDibBits24(HBITMAP bitmap);
// Copies the bitmap's pixel rows, bottom-up, at its own bit depth (rows padded to 4
// bytes) into the caller's buffer. Bitmaps with a colour table are outside its reach.
ZFC_API void SakasamaDibBits(HBITMAP bitmap, unsigned char* buffer);
ZFC_API void SetDibBits(HBITMAP bitmap, unsigned char* buffer);

// A stream over a copy of resource `id` of `type` in `module`; false and a null stream
// when the resource is missing or empty or memory runs out.
ZFC_API bool CreateStreamFromResource(HINSTANCE module, int id, const char* type, IStream** out);
// Draws the "PNG" resource at its own size at the rectangle's top-left corner, each
// colour channel multiplied by the tint's (a white glyph comes out in the tint colour).
ZFC_API void DrawTintedPngFromResource(HDC hdc, RECT rect, HINSTANCE module, int id, COLORREF tint);

// The library's SVG pictures (type "SVG"): 6001 a house, 6002 a magnifier, both 48 x 48 in
// white.
constexpr int ZFC_SVG_HOUSE = 6001;
constexpr int ZFC_SVG_MAGNIFIER = 6002;
// Draws the "SVG" resource as a document of `context` (declared in ZD2DSvg.h), scaled to
// the rectangle keeping its proportions, at the rectangle's top-left corner, between the
// context's BeginDraw and EndDraw; the context's transform is restored after. Nothing is
// drawn for a null context, a missing resource or a document the context cannot make.
ZFC_API void DrawSvgFromResource(ID2D1DeviceContext5* context, HINSTANCE module, int id, const RECT& rect);

// Rounded to the nearest integer, halves away from zero, clamped to the int range; NaN
// gives INT_MIN.
ZFC_API int DoubleToIntRoundClamped(double x);

// The largest number after a "/Count" in the file: the page count of the page tree's
// root. 0 for a file without one, an empty file or one that cannot be read.
ZFC_API int GetPDFPageCount(char* path);
// The same over bytes already in memory.
ZFC_API int PdfPageCountOf(const char* bytes, size_t size);
