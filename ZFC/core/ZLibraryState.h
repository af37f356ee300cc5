// Module-wide state of ZFC (inside the library only): its module handle and the shared
// drawing objects made when the library is loaded. The exported getters and the
// framework's own classes read it; only the load and unload sequences write it.
#pragma once

#include <windows.h>

#include <vector>

#include "ZSharedIcons.h"

// X(slot, face, height, weight), created in this order.
#define ZFC_FONT_TABLE(X)                   \
    X(Daimeih, "メイリオ", 24, 0)           \
    X(Printh, "メイリオ", 15, 0)            \
    X(Edit, "メイリオ", 15, 0)              \
    X(Midasi, "メイリオ", 12, 0)            \
    X(Header, "メイリオ", 22, 0)            \
    X(Menu, "メイリオ", 16, 0)              \
    X(M17, "メイリオ", 17, 0)               \
    X(M24, "メイリオ", 24, 0)               \
    X(M42, "メイリオ", 42, 0)               \
    X(M18, "メイリオ", 18, 0)               \
    X(M16, "メイリオ", 16, 0)               \
    X(M15, "メイリオ", 15, 0)               \
    X(M14, "メイリオ", 14, 0)               \
    X(M13, "メイリオ", 13, 0)               \
    X(Mspg17, "ＭＳ Ｐゴシック", 17, FW_MEDIUM) \
    X(Mspg15, "ＭＳ Ｐゴシック", 15, FW_MEDIUM) \
    X(Mspg14, "ＭＳ Ｐゴシック", 14, FW_MEDIUM) \
    X(Mspg13, "ＭＳ Ｐゴシック", 13, FW_MEDIUM) \
    X(Mspg12, "ＭＳ Ｐゴシック", 12, FW_MEDIUM) \
    X(Mspg11, "ＭＳ Ｐゴシック", 11, FW_MEDIUM) \
    X(M20, "メイリオ", 20, 0)               \
    X(Daimh, "メイリオ", 42, FW_BOLD)

// The six grey values, set before the brushes and pens that take their colours from them.
enum ZfcGray { ZFC_GRAY1, ZFC_GRAY2, ZFC_GRAY3, ZFC_GRAY4, ZFC_GRAY5, ZFC_GRAY6, ZFC_GRAY_COUNT };
#define ZFC_GRAY_VALUES { 0xB2B2B2, 0xE0E0E0, 0xEEEEEE, 0xD3D3D3, 0xF4F4F4, 0x8A8A8A }

// Where a brush or pen takes its colour from: a literal COLORREF or one of the grey values.
struct ZfcColourSource {
    int gray;  // a ZfcGray, or -1 for the literal
    COLORREF literal;
};
#define ZFC_RGB(colour) ZfcColourSource{-1, colour}
#define ZFC_GREY(gray) ZfcColourSource{gray, 0}

// X(slot, colour source), created in this order.
#define ZFC_BRUSH_TABLE(X)                 \
    X(FocusStc, ZFC_RGB(0xFFF8F0))         \
    X(FocusBtn, ZFC_RGB(0xE6D8AD))         \
    X(Buck, ZFC_GREY(ZFC_GRAY3))           \
    X(Menu, ZFC_GREY(ZFC_GRAY5))           \
    X(Gray4, ZFC_GREY(ZFC_GRAY4))          \
    X(Gray2, ZFC_GREY(ZFC_GRAY2))          \
    X(Gray1, ZFC_GREY(ZFC_GRAY1))          \
    X(Daisi, ZFC_RGB(0x674734))            \
    X(White, ZFC_RGB(0xFFFFFF))            \
    X(Bruck2, ZFC_RGB(0x202020))           \
    X(Bruck3, ZFC_RGB(0x3A3A3A))           \
    X(KeikokuOver, ZFC_RGB(0x5C5CCD))      \
    X(Gray5, ZFC_GREY(ZFC_GRAY5))          \
    X(ComboDefault, ZFC_GREY(ZFC_GRAY6)) /* no getter: the combo-box family's default brush */

// X(slot, style, colour source), created in this order.
#define ZFC_PEN_TABLE(X)                                     \
    X(Bruck, PS_SOLID, ZFC_RGB(0x000000))                    \
    X(Bruck2, PS_SOLID, ZFC_RGB(0x181818))                   \
    X(Def, PS_SOLID, ZFC_GREY(ZFC_GRAY6))                    \
    X(Null, PS_NULL, ZFC_RGB(0x000000))                      \
    X(Gray1, PS_SOLID, ZFC_GREY(ZFC_GRAY1))                  \
    X(Buck, PS_SOLID, ZFC_GREY(ZFC_GRAY3))                   \
    X(Gray2, PS_SOLID, ZFC_GREY(ZFC_GRAY2))                  \
    X(White, PS_SOLID, ZFC_RGB(0xFFFFFF))                    \
    X(Daisi, PS_DASHDOT, ZFC_RGB(0x000000))                  \
    X(Blue1, PS_SOLID, ZFC_RGB(0xB48246))                    \
    X(Gray4, PS_SOLID, ZFC_GREY(ZFC_GRAY4))                  \
    X(Gray5, PS_SOLID, ZFC_GREY(ZFC_GRAY5))                  \
    X(CheckBoxDefault, PS_SOLID, ZFC_RGB(0xFACE87)) /* no getter: the check-box family's default pen */

// X(slot, resource name) of the "WAV_DAT" sounds.
#define ZFC_WAVE_TABLE(X)     \
    X(Chaim1, "IDW_CHAIM1")   \
    X(Chaim2, "IDW_CHAIM2")   \
    X(Bakyun, "IDW_BAKYUN")   \
    X(Gyuin, "IDW_GYUIN")     \
    X(Zaku, "IDW_ZAKU")

#define ZFC_SLOT_NAME(kind, slot) ZFC_##kind##_##slot
#define ZFC_FONT_SLOT(slot, ...) ZFC_SLOT_NAME(FONT, slot),
#define ZFC_BRUSH_SLOT(slot, ...) ZFC_SLOT_NAME(BRUSH, slot),
#define ZFC_PEN_SLOT(slot, ...) ZFC_SLOT_NAME(PEN, slot),
#define ZFC_WAVE_SLOT(slot, ...) ZFC_SLOT_NAME(WAVE, slot),
#define ZFC_ICON_SLOT(getter, ...) ZFC_ICON_##getter,
enum ZfcFontSlot { ZFC_FONT_TABLE(ZFC_FONT_SLOT) ZFC_FONT_COUNT };
enum ZfcBrushSlot { ZFC_BRUSH_TABLE(ZFC_BRUSH_SLOT) ZFC_BRUSH_COUNT };
enum ZfcPenSlot { ZFC_PEN_TABLE(ZFC_PEN_SLOT) ZFC_PEN_COUNT };
enum ZfcWaveSlot { ZFC_WAVE_TABLE(ZFC_WAVE_SLOT) ZFC_WAVE_COUNT };
// The getters' icons, then the three that only the framework's own controls use.
enum ZfcIconSlot {
    ZFC_SHARED_ICONS(ZFC_ICON_SLOT)
    ZFC_ICON_PASSWORD,  // 224, a letter P (ZPassWordButton)
    ZFC_ICON_EYE_LIGHT, // 251 (show or hide the password)
    ZFC_ICON_EYE_DARK,  // 252
    ZFC_ICON_COUNT
};
#undef ZFC_FONT_SLOT
#undef ZFC_BRUSH_SLOT
#undef ZFC_PEN_SLOT
#undef ZFC_WAVE_SLOT
#undef ZFC_ICON_SLOT

struct ZfcLibraryState {
    HINSTANCE module;
    HFONT systemFont;
    HFONT fonts[ZFC_FONT_COUNT];
    COLORREF grays[ZFC_GRAY_COUNT];
    HBRUSH brushes[ZFC_BRUSH_COUNT];
    HPEN pens[ZFC_PEN_COUNT];
    HICON icons[ZFC_ICON_COUNT];
    HCURSOR moveCursor;  // cursor 306 at 24 px, shown while a title bar or tab is dragged
    int logPixelX;
    int logPixelY;
    float inchi;
    void* waves[ZFC_WAVE_COUNT];
    UINT cfTableEdit;
    UINT cfTableEditCol;
    // Every handle created non-null, freed at unload.
    std::vector<HGDIOBJ> gdiObjects;
    std::vector<HICON> loadedIcons;
    std::vector<HCURSOR> loadedCursors;
};

// The one state of the process (its members are null until the library has loaded).
ZfcLibraryState& ZfcState();

// The load sequence (process attach) and the unload sequence (process detach).
void ZfcLibraryLoad(HINSTANCE module);
void ZfcLibraryUnload(bool processEnding);
// Frees the rich edit library if it was loaded; unload calls it unless the process ends.
void ZfcFreeRichEditLibrary();

// ZFC's own module handle, the source of every resource of the library.
inline HINSTANCE ZfcModule() { return ZfcState().module; }
