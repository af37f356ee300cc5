// The Direct2D interfaces that draw SVG documents (Windows 10 1703 on), which the
// toolchain's headers do not declare: they reach no further than ID2D1DeviceContext.
// Declared in the platform's table order, so that calls through them land where the
// platform's objects have those methods. The device contexts 1 to 4 only stand between
// ID2D1DeviceContext and ID2D1DeviceContext5: their methods are never called here and are
// held by their place alone ("Place" names); the methods after the last one used here are
// left out. A caller gets an ID2D1DeviceContext5 by QueryInterface on its device context
// (`__uuidof(ID2D1DeviceContext5)`); a system without SVG documents (Wine) answers
// E_NOINTERFACE.
#pragma once

#include <windows.h>

#include <d2d1_1.h>
#include <objidl.h>

// An SVG document made by a device context from XML.
struct ID2D1SvgDocument : public ID2D1Resource {
    virtual HRESULT STDMETHODCALLTYPE SetViewportSize(D2D1_SIZE_F viewportSize) = 0;
    // The platform returns the size through a hidden pointer, as it returns every
    // aggregate from a method; the overload below reads it as a value.
    virtual D2D1_SIZE_F* STDMETHODCALLTYPE GetViewportSize(D2D1_SIZE_F* size) const = 0;
    D2D1_SIZE_F GetViewportSize() const
    {
        D2D1_SIZE_F size{};
        GetViewportSize(&size);
        return size;
    }
};

// A place of the method table that the library never calls, held by its method's name.
#define ZFC_D2D_PLACE(name) virtual void STDMETHODCALLTYPE Place##name() = 0

// clang-format off
struct ID2D1DeviceContext1 : public ID2D1DeviceContext {
    ZFC_D2D_PLACE(CreateFilledGeometryRealization); ZFC_D2D_PLACE(CreateStrokedGeometryRealization);
    ZFC_D2D_PLACE(DrawGeometryRealization);
};

struct ID2D1DeviceContext2 : public ID2D1DeviceContext1 {
    ZFC_D2D_PLACE(CreateInk); ZFC_D2D_PLACE(CreateInkStyle); ZFC_D2D_PLACE(CreateGradientMesh);
    ZFC_D2D_PLACE(CreateImageSourceFromWic); ZFC_D2D_PLACE(CreateLookupTable3D);
    ZFC_D2D_PLACE(CreateImageSourceFromDxgi); ZFC_D2D_PLACE(GetGradientMeshWorldBounds);
    ZFC_D2D_PLACE(DrawInk); ZFC_D2D_PLACE(DrawGradientMesh); ZFC_D2D_PLACE(DrawGdiMetafile);
    ZFC_D2D_PLACE(CreateTransformedImageSource);
};

struct ID2D1DeviceContext3 : public ID2D1DeviceContext2 {
    ZFC_D2D_PLACE(CreateSpriteBatch); ZFC_D2D_PLACE(DrawSpriteBatch);
};

struct ID2D1DeviceContext4 : public ID2D1DeviceContext3 {
    ZFC_D2D_PLACE(CreateSvgGlyphStyle); ZFC_D2D_PLACE(DrawText); ZFC_D2D_PLACE(DrawTextLayout);
    ZFC_D2D_PLACE(DrawColorBitmapGlyphRun); ZFC_D2D_PLACE(DrawSvgGlyphRun);
    ZFC_D2D_PLACE(GetColorBitmapGlyphImage); ZFC_D2D_PLACE(GetSvgGlyphImage);
};
// clang-format on

#undef ZFC_D2D_PLACE

struct ID2D1DeviceContext5 : public ID2D1DeviceContext4 {
    // The document of the XML in `stream`, laid out in a viewport of `viewportSize`.
    virtual HRESULT STDMETHODCALLTYPE CreateSvgDocument(IStream* stream, D2D1_SIZE_F viewportSize,
                                                        ID2D1SvgDocument** document) = 0;
    virtual void STDMETHODCALLTYPE DrawSvgDocument(ID2D1SvgDocument* document) = 0;
};

__CRT_UUID_DECL(ID2D1SvgDocument, 0x86b88e4d, 0xafa4, 0x4d7b, 0x88, 0xe4, 0x68, 0xa5, 0x1c, 0x4a, 0x0a, 0xec)
__CRT_UUID_DECL(ID2D1DeviceContext1, 0xd37f57e4, 0x6908, 0x459f, 0xa1, 0x99, 0xe7, 0x2f, 0x24, 0xf7, 0x99, 0x87)
__CRT_UUID_DECL(ID2D1DeviceContext2, 0x394ea6a3, 0x0c34, 0x4321, 0x95, 0x0b, 0x6c, 0xa2, 0x0f, 0x0b, 0xe6, 0xc7)
__CRT_UUID_DECL(ID2D1DeviceContext3, 0x235a7496, 0x8351, 0x414c, 0xbc, 0xd4, 0x66, 0x72, 0xab, 0x2d, 0x8e, 0x00)
__CRT_UUID_DECL(ID2D1DeviceContext4, 0x8c427831, 0x3d90, 0x4476, 0xb6, 0x47, 0xc4, 0xfa, 0xe3, 0x49, 0xe4, 0xdb)
__CRT_UUID_DECL(ID2D1DeviceContext5, 0x7836d248, 0x68cc, 0x4df6, 0xb9, 0xe8, 0xde, 0x99, 0x1b, 0xf6, 0x2e, 0xb7)
