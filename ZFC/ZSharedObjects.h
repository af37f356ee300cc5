// The drawing objects ZFC makes once per process when it is loaded and frees when it is
// unloaded: fonts, grey values, brushes, pens, screen metrics, sounds and the two
// clipboard formats, each reached through an exported getter. Callers never delete what a
// getter returns. The icons have their own header, ZSharedIcons.h.
#pragma once

#include <windows.h>

#include "ZSharedIcons.h"
#include "ZfcExport.h"

// Fonts: Shift-JIS, positive heights (cell height in pixels).
ZFC_API HFONT GetSystemhFont();  // the stock DEFAULT_GUI_FONT, never deleted
ZFC_API HFONT GetDaimeihFont();  // メイリオ 24
ZFC_API HFONT GetPrinthFont();   // メイリオ 15
ZFC_API HFONT GetEditFont();     // メイリオ 15
ZFC_API HFONT GetMidasiFont();   // メイリオ 12
ZFC_API HFONT GetHeaderFont();   // メイリオ 22
ZFC_API HFONT GetMenuFont();     // メイリオ 16
ZFC_API HFONT Get17mhFont();
ZFC_API HFONT Get24mhFont();
ZFC_API HFONT Get42mhFont();
ZFC_API HFONT Get18mhFont();
ZFC_API HFONT Get16mhFont();
ZFC_API HFONT Get15mhFont();
ZFC_API HFONT Get14mhFont();
ZFC_API HFONT Get13mhFont();
ZFC_API HFONT Get17mspgFont();  // ＭＳ Ｐゴシック 17, weight 500
ZFC_API HFONT Get15mspgFont();
ZFC_API HFONT Get14mspgFont();
ZFC_API HFONT Get13mspgFont();
ZFC_API HFONT Get12mspgFont();
ZFC_API HFONT Get11mspgFont();
ZFC_API HFONT Get20mhFont();
ZFC_API HFONT GetDaimhFont();  // メイリオ 42 bold

// Grey values: 0xB2B2B2, 0xE0E0E0, 0xEEEEEE, 0xD3D3D3, 0xF4F4F4, 0x8A8A8A.
ZFC_API COLORREF GetGray1Cr();
ZFC_API COLORREF GetGray2Cr();
ZFC_API COLORREF GetGray3Cr();
ZFC_API COLORREF GetGray4Cr();
ZFC_API COLORREF GetGray5Cr();
ZFC_API COLORREF GetGray6Cr();

// Solid brushes. GetBuckBrush and GetSysBuckBrush return the same brush.
ZFC_API HBRUSH GetFocusStcBrush();
ZFC_API HBRUSH GetFocusBtnBrush();
ZFC_API HBRUSH GetBuckBrush();
ZFC_API HBRUSH GetSysBuckBrush();
ZFC_API HBRUSH GetMenuBrush();
ZFC_API HBRUSH GetGray4Brush();
ZFC_API HBRUSH GetGray2Brush();
ZFC_API HBRUSH GetGray1Brush();
ZFC_API HBRUSH GetDaisiBrush();
ZFC_API HBRUSH GetWhiteBrush();
ZFC_API HBRUSH GetBruck2Brush();
ZFC_API HBRUSH GetBruck3Brush();
ZFC_API HBRUSH GetKeikokuOverBrush();
ZFC_API HBRUSH GetGray5Brush();

// Pens, all one pixel wide.
ZFC_API HPEN GetBruckPen();
ZFC_API HPEN GetBruck2Pen();
ZFC_API HPEN GetDefPen();
ZFC_API HPEN GetNullPen();
ZFC_API HPEN GetGray1Pen();
ZFC_API HPEN GetBuckPen();
ZFC_API HPEN GetGray2Pen();
ZFC_API HPEN GetWhitePen();
ZFC_API HPEN GetDaisiPen();  // dash-dot
ZFC_API HPEN GetBlue1Pen();
ZFC_API HPEN GetGray4Pen();
ZFC_API HPEN GetGray5Pen();

// The screen's pixels per inch, read once at load, and millimetres per inch (25.4).
ZFC_API int GetLogPixelX();
ZFC_API int GetLogPixelY();
ZFC_API float GetINCHI();

// The "WAV_DAT" resources IDW_CHAIM1, IDW_CHAIM2, IDW_BAKYUN, IDW_GYUIN and IDW_ZAKU: the
// in-memory image of a RIFF WAVE file inside the library's module, or null.
ZFC_API void* GetChaim1Wave();
ZFC_API void* GetChaim2Wave();
ZFC_API void* GetBakyunWave();
ZFC_API void* GetGyuinWave();
ZFC_API void* GetZakuWave();

// Ids of two of the library's menu resources (nothing is loaded).
ZFC_API int GetMsgFtpMenu();   // 561: 563 "復元", 562 "削除"
ZFC_API int GetMsgCpCpMenu();  // 565: 281 "コピー開始", 280 "削除"

// The clipboard formats "CF_TABLE_EDIT" and "CF_TABLE_EDITCOL", registered at load.
ZFC_API UINT GetTableEditClipboardFormat();
ZFC_API UINT GetTableEditColClipboardFormat();

// The rich edit library ("RICHED20.DLL" of the system folder). It is loaded on the first
// call rather than at load, because loading a library under the loader lock is unsafe;
// code that creates "RichEdit20A" windows calls this first. Null when it cannot be loaded.
ZFC_API HMODULE GetRichEditLibrary();

// Covers the rectangle with one colour at constant opacity (0 transparent, 255 opaque).
ZFC_API void AlphaFillRect(HDC hdc, const RECT& rect, DWORD colour, BYTE alpha);
// The same for several rectangles at once, with one source pixel for all of them (what a
// call costs is mostly making that pixel, so a figure of many patches makes it once).
ZFC_API void AlphaFillRects(HDC hdc, const RECT* rects, size_t count, DWORD colour, BYTE alpha);
// Asks the desktop window manager for rounded window corners (nothing where it has none).
ZFC_API void ApplyRoundedCorners(HWND hwnd);
// The same, and no window border colour.
ZFC_API void ApplyRoundedCornersNonBorder(HWND hwnd);
