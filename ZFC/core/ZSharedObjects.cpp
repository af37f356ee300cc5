// The exported getters of the shared drawing objects, and three small drawing helpers.
#include "ZSharedObjects.h"

#include <dwmapi.h>

#include "core/GdiScopes.h"
#include "core/ZLibraryState.h"

namespace {
// These five accessors index the shared state without a check and return what is stored there. The
// objects belong to the library, which frees them at unload, so callers must not delete a font,
// brush or pen they get from the getters below.
HFONT Font(ZfcFontSlot slot) { return ZfcState().fonts[slot]; }
HBRUSH Brush(ZfcBrushSlot slot) { return ZfcState().brushes[slot]; }
HPEN Pen(ZfcPenSlot slot) { return ZfcState().pens[slot]; }
COLORREF Gray(ZfcGray gray) { return ZfcState().grays[gray]; }
void* Wave(ZfcWaveSlot slot) { return ZfcState().waves[slot]; }

// Desktop window manager attributes that older SDK headers may lack.
const DWORD kCornerPreference = 33;  // DWMWA_WINDOW_CORNER_PREFERENCE
const DWORD kBorderColour = 34;      // DWMWA_BORDER_COLOR
const DWORD kCornerRound = 2;        // DWMWCP_ROUND
// As a border colour this special value asks for no border at all; it is not a COLORREF.
const DWORD kColourNone = 0xFFFFFFFE;  // DWMWA_COLOR_NONE
}  // namespace

HFONT GetSystemhFont() { return ZfcState().systemFont; }
HFONT GetDaimeihFont() { return Font(ZFC_FONT_Daimeih); }
HFONT GetPrinthFont() { return Font(ZFC_FONT_Printh); }
HFONT GetEditFont() { return Font(ZFC_FONT_Edit); }
HFONT GetMidasiFont() { return Font(ZFC_FONT_Midasi); }
HFONT GetHeaderFont() { return Font(ZFC_FONT_Header); }
HFONT GetMenuFont() { return Font(ZFC_FONT_Menu); }
HFONT Get17mhFont() { return Font(ZFC_FONT_M17); }
HFONT Get24mhFont() { return Font(ZFC_FONT_M24); }
HFONT Get42mhFont() { return Font(ZFC_FONT_M42); }
HFONT Get18mhFont() { return Font(ZFC_FONT_M18); }
HFONT Get16mhFont() { return Font(ZFC_FONT_M16); }
HFONT Get15mhFont() { return Font(ZFC_FONT_M15); }
HFONT Get14mhFont() { return Font(ZFC_FONT_M14); }
HFONT Get13mhFont() { return Font(ZFC_FONT_M13); }
HFONT Get17mspgFont() { return Font(ZFC_FONT_Mspg17); }
HFONT Get15mspgFont() { return Font(ZFC_FONT_Mspg15); }
HFONT Get14mspgFont() { return Font(ZFC_FONT_Mspg14); }
HFONT Get13mspgFont() { return Font(ZFC_FONT_Mspg13); }
HFONT Get12mspgFont() { return Font(ZFC_FONT_Mspg12); }
HFONT Get11mspgFont() { return Font(ZFC_FONT_Mspg11); }
HFONT Get20mhFont() { return Font(ZFC_FONT_M20); }
HFONT GetDaimhFont() { return Font(ZFC_FONT_Daimh); }

// Each grey has three equal channels, so its value reads the same in COLORREF and in RGB byte
// order.
COLORREF GetGray1Cr() { return Gray(ZFC_GRAY1); }
COLORREF GetGray2Cr() { return Gray(ZFC_GRAY2); }
COLORREF GetGray3Cr() { return Gray(ZFC_GRAY3); }
COLORREF GetGray4Cr() { return Gray(ZFC_GRAY4); }
COLORREF GetGray5Cr() { return Gray(ZFC_GRAY5); }
COLORREF GetGray6Cr() { return Gray(ZFC_GRAY6); }

HBRUSH GetFocusStcBrush() { return Brush(ZFC_BRUSH_FocusStc); }
HBRUSH GetFocusBtnBrush() { return Brush(ZFC_BRUSH_FocusBtn); }
HBRUSH GetBuckBrush() { return Brush(ZFC_BRUSH_Buck); }
// Returns the same brush as GetBuckBrush, so the two handles compare equal.
HBRUSH GetSysBuckBrush() { return Brush(ZFC_BRUSH_Buck); }
HBRUSH GetMenuBrush() { return Brush(ZFC_BRUSH_Menu); }
HBRUSH GetGray4Brush() { return Brush(ZFC_BRUSH_Gray4); }
HBRUSH GetGray2Brush() { return Brush(ZFC_BRUSH_Gray2); }
HBRUSH GetGray1Brush() { return Brush(ZFC_BRUSH_Gray1); }
HBRUSH GetDaisiBrush() { return Brush(ZFC_BRUSH_Daisi); }
HBRUSH GetWhiteBrush() { return Brush(ZFC_BRUSH_White); }
HBRUSH GetBruck2Brush() { return Brush(ZFC_BRUSH_Bruck2); }
HBRUSH GetBruck3Brush() { return Brush(ZFC_BRUSH_Bruck3); }
HBRUSH GetKeikokuOverBrush() { return Brush(ZFC_BRUSH_KeikokuOver); }
// A separate object from the menu brush, although both are made from grey 5.
HBRUSH GetGray5Brush() { return Brush(ZFC_BRUSH_Gray5); }

HPEN GetBruckPen() { return Pen(ZFC_PEN_Bruck); }
HPEN GetBruck2Pen() { return Pen(ZFC_PEN_Bruck2); }
HPEN GetDefPen() { return Pen(ZFC_PEN_Def); }
// Draws nothing; selecting it lets a GDI shape be filled without an outline.
HPEN GetNullPen() { return Pen(ZFC_PEN_Null); }
HPEN GetGray1Pen() { return Pen(ZFC_PEN_Gray1); }
HPEN GetBuckPen() { return Pen(ZFC_PEN_Buck); }
HPEN GetGray2Pen() { return Pen(ZFC_PEN_Gray2); }
HPEN GetWhitePen() { return Pen(ZFC_PEN_White); }
// The one styled pen: black dash-dot. GDI fills its gaps with the background colour unless the
// background mode is transparent.
HPEN GetDaisiPen() { return Pen(ZFC_PEN_Daisi); }
HPEN GetBlue1Pen() { return Pen(ZFC_PEN_Blue1); }
HPEN GetGray4Pen() { return Pen(ZFC_PEN_Gray4); }
HPEN GetGray5Pen() { return Pen(ZFC_PEN_Gray5); }

// Expands to one getter per entry of the shared icon list. The same list generates the slot names,
// so an added entry gets its slot and its getter together; id and size are not needed here.
#define ZFC_DEFINE_SHARED_ICON(getter, id, size) \
    HICON getter() { return ZfcState().icons[ZFC_ICON_##getter]; }
ZFC_SHARED_ICONS(ZFC_DEFINE_SHARED_ICON)
#undef ZFC_DEFINE_SHARED_ICON

int GetLogPixelX() { return ZfcState().logPixelX; }
int GetLogPixelY() { return ZfcState().logPixelY; }
float GetINCHI() { return ZfcState().inchi; }

void* GetChaim1Wave() { return Wave(ZFC_WAVE_Chaim1); }
void* GetChaim2Wave() { return Wave(ZFC_WAVE_Chaim2); }
void* GetBakyunWave() { return Wave(ZFC_WAVE_Bakyun); }
void* GetGyuinWave() { return Wave(ZFC_WAVE_Gyuin); }
void* GetZakuWave() { return Wave(ZFC_WAVE_Zaku); }

int GetMsgFtpMenu() { return 561; }
int GetMsgCpCpMenu() { return 565; }

UINT GetTableEditClipboardFormat() { return ZfcState().cfTableEdit; }
UINT GetTableEditColClipboardFormat() { return ZfcState().cfTableEditCol; }

// The single-rectangle case; code with several rectangles should call AlphaFillRects once, which
// builds its bitmap only once per call.
void AlphaFillRect(HDC hdc, const RECT& rect, DWORD colour, BYTE alpha)
{
    AlphaFillRects(hdc, &rect, 1, colour, alpha);
}

// Blends a plain colour over each rectangle by stretching a one-pixel bitmap across it. The
// colour's bytes are swapped for the bitmap: COLORREF 0xE6D8AD is stored as pixel 0xADD8E6. If the
// memory DC or the bitmap cannot be made, nothing is drawn and the caller is not told.
void AlphaFillRects(HDC hdc, const RECT* rects, size_t count, DWORD colour, BYTE alpha)
{
    if (count == 0) return;
    gdi::MemoryDC memory(hdc);
    if (!memory.get()) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 1;
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    gdi::Bitmap pixel(CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!pixel) return;
    // The colour is a COLORREF (0x00BBGGRR); a 32-bit DIB pixel is 0x00RRGGBB.
    const COLORREF rgb = colour & 0xFFFFFF;
    *static_cast<DWORD*>(bits) = (GetRValue(rgb) << 16) | (GetGValue(rgb) << 8) | GetBValue(rgb);
    // Declared after the bitmap and the DC, so it is destroyed first and the bitmap is no longer
    // selected when it is deleted.
    gdi::SelectScope select(memory, pixel.get());
    // Alpha applies to the whole fill, and the last 0 means that the pixel has no alpha of its
    // own. With alpha 128, white over black gives about 128 in each channel; 0 leaves the target
    // as it was and 255 covers it.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, 0};
    for (size_t i = 0; i < count; ++i) {
        const RECT& r = rects[i];
        // Empty or inverted rectangles are skipped one by one, because AlphaBlend does not accept
        // a negative size; the rest are still drawn.
        if (r.right <= r.left || r.bottom <= r.top) continue;
        AlphaBlend(hdc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, 0, 0, 1, 1, blend);
    }
}

// The result is ignored on purpose of appearance only: a Windows version that does not know the
// attribute rejects it and the window keeps its usual corners.
void ApplyRoundedCorners(HWND hwnd)
{
    DwmSetWindowAttribute(hwnd, kCornerPreference, &kCornerRound, sizeof kCornerRound);
}

void ApplyRoundedCornersNonBorder(HWND hwnd)
{
    ApplyRoundedCorners(hwnd);
    DwmSetWindowAttribute(hwnd, kBorderColour, &kColourNone, sizeof kColourNone);
}
