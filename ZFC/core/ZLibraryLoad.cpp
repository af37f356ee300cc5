// The library's entry point: on load it makes the drawing objects the whole process
// shares, on unload it frees exactly what that load made.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <mutex>

#include "ZControl.h"
#include "ZModalHook.h"
#include "ZSharedObjects.h"
#include "core/GdiScopes.h"
#include "core/ZLibraryState.h"

namespace {

ZfcLibraryState g_state{};

// Guards the rich edit library, which is loaded on first request from any thread.
std::mutex g_richEditLock;
// Null means not loaded, which covers both "not requested yet" and "the last attempt failed".
HMODULE g_richEdit = nullptr;

struct FontSpec {
    const char* face;
    int height;
    int weight;
};
#define ZFC_FONT_SPEC(slot, face, height, weight) {face, height, weight},
// The table macro is expanded with a row-building macro, so row i here describes slot i of
// g_state.fonts. Brushes, pens, icons and waves work the same way.
const FontSpec kFonts[ZFC_FONT_COUNT] = {ZFC_FONT_TABLE(ZFC_FONT_SPEC)};
#undef ZFC_FONT_SPEC

#define ZFC_BRUSH_SPEC(slot, colour) colour,
const ZfcColourSource kBrushes[ZFC_BRUSH_COUNT] = {ZFC_BRUSH_TABLE(ZFC_BRUSH_SPEC)};
#undef ZFC_BRUSH_SPEC

struct PenSpec {
    int style;
    ZfcColourSource colour;
};
#define ZFC_PEN_SPEC(slot, style, colour) {style, colour},
const PenSpec kPens[ZFC_PEN_COUNT] = {ZFC_PEN_TABLE(ZFC_PEN_SPEC)};
#undef ZFC_PEN_SPEC

struct IconSpec {
    int id;
    int size;
};
#define ZFC_ICON_SPEC(getter, id, size) {id, size},
// The three fixed entries come directly after the table's icons, so a new table row shifts their
// indexes.
const IconSpec kIcons[ZFC_ICON_COUNT] = {ZFC_SHARED_ICONS(ZFC_ICON_SPEC){224, 16}, {251, 16}, {252, 16}};
#undef ZFC_ICON_SPEC

#define ZFC_WAVE_SPEC(slot, name) name,
const char* const kWaves[ZFC_WAVE_COUNT] = {ZFC_WAVE_TABLE(ZFC_WAVE_SPEC)};
#undef ZFC_WAVE_SPEC

const int kMoveCursorId = 306;
const int kMoveCursorSize = 24;

// Lists a handle for release at unload and passes it through. A failed creation gives null, which
// is not listed but still lands in its slot.
template <class Handle>
Handle Record(std::vector<Handle>& list, Handle handle)
{
    if (handle) list.push_back(handle);
    return handle;
}

// A gray index of 0 or more selects from g_state.grays; a negative one means the literal colour
// applies. The grays must therefore be filled in first.
COLORREF Resolve(const ZfcColourSource& source)
{
    return source.gray >= 0 ? g_state.grays[source.gray] : source.literal;
}

void CreateFonts()
{
    // A stock object belongs to the system, so it is not recorded for deletion.
    g_state.systemFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    for (int i = 0; i < ZFC_FONT_COUNT; ++i) {
        HFONT font = CreateFontA(kFonts[i].height, 0, 0, 0, kFonts[i].weight, 0, 0, 0,
                                 SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                 DEFAULT_QUALITY, 0, kFonts[i].face);
        g_state.fonts[i] = static_cast<HFONT>(Record<HGDIOBJ>(g_state.gdiObjects, font));
    }
}

void LoadIconsAndCursor()
{
    for (int i = 0; i < ZFC_ICON_COUNT; ++i) {
        HANDLE icon = LoadImageA(g_state.module, MAKEINTRESOURCEA(kIcons[i].id), IMAGE_ICON,
                                 kIcons[i].size, kIcons[i].size, LR_DEFAULTCOLOR);
        g_state.icons[i] = Record(g_state.loadedIcons, static_cast<HICON>(icon));
    }
    HANDLE cursor = LoadImageA(g_state.module, MAKEINTRESOURCEA(kMoveCursorId), IMAGE_CURSOR,
                               kMoveCursorSize, kMoveCursorSize, LR_DEFAULTCOLOR);
    g_state.moveCursor = Record(g_state.loadedCursors, static_cast<HCURSOR>(cursor));
}

void CreateBrushesAndPens()
{
    const COLORREF grays[ZFC_GRAY_COUNT] = ZFC_GRAY_VALUES;
    // Comes before the brushes and pens because Resolve reads these values.
    for (int i = 0; i < ZFC_GRAY_COUNT; ++i) g_state.grays[i] = grays[i];
    for (int i = 0; i < ZFC_BRUSH_COUNT; ++i) {
        HBRUSH brush = CreateSolidBrush(Resolve(kBrushes[i]));
        g_state.brushes[i] = static_cast<HBRUSH>(Record<HGDIOBJ>(g_state.gdiObjects, brush));
    }
    for (int i = 0; i < ZFC_PEN_COUNT; ++i) {
        HPEN pen = CreatePen(kPens[i].style, 1, Resolve(kPens[i].colour));
        g_state.pens[i] = static_cast<HPEN>(Record<HGDIOBJ>(g_state.gdiObjects, pen));
    }
}

void ReadScreenMetrics()
{
    gdi::ClientDC screen(nullptr);
    g_state.logPixelY = GetDeviceCaps(screen, LOGPIXELSY);
    g_state.logPixelX = GetDeviceCaps(screen, LOGPIXELSX);
    g_state.inchi = 25.4f;
}

// The sounds stay inside the module: a loaded resource needs no freeing.
void FindWaves()
{
    for (int i = 0; i < ZFC_WAVE_COUNT; ++i) {
        g_state.waves[i] = nullptr;
        // A missing sound leaves its slot null and the search goes on with the next.
        HRSRC found = FindResourceA(g_state.module, kWaves[i], "WAV_DAT");
        if (!found) continue;
        if (HGLOBAL loaded = LoadResource(g_state.module, found)) g_state.waves[i] = LockResource(loaded);
    }
}

}  // namespace

ZfcLibraryState& ZfcState() { return g_state; }

// The module handle is stored first because the icon, cursor and sound lookups all read it.
void ZfcLibraryLoad(HINSTANCE module)
{
    g_state.module = module;
    ZSetHandleCount(0);
    CreateFonts();
    LoadIconsAndCursor();
    CreateBrushesAndPens();
    ReadScreenMetrics();
    FindWaves();
    g_state.cfTableEdit = RegisterClipboardFormatA("CF_TABLE_EDIT");
    g_state.cfTableEditCol = RegisterClipboardFormatA("CF_TABLE_EDITCOL");
    INITCOMMONCONTROLSEX controls{static_cast<DWORD>(sizeof controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
}

// Deletes just the recorded handles, so the stock font is left alone. The lists are cleared as
// they are used, and a second call would find nothing to free.
void ZfcLibraryUnload(bool processEnding)
{
    for (HGDIOBJ object : g_state.gdiObjects) DeleteObject(object);
    g_state.gdiObjects.clear();
    for (HICON icon : g_state.loadedIcons) DestroyIcon(icon);
    g_state.loadedIcons.clear();
    for (HCURSOR cursor : g_state.loadedCursors) DestroyCursor(cursor);
    g_state.loadedCursors.clear();
    // Nothing that was freed stays reachable through a getter.
    for (HFONT& font : g_state.fonts) font = nullptr;
    for (HBRUSH& brush : g_state.brushes) brush = nullptr;
    for (HPEN& pen : g_state.pens) pen = nullptr;
    for (HICON& icon : g_state.icons) icon = nullptr;
    g_state.moveCursor = nullptr;
    // A process that is ending must not unload libraries from here.
    if (!processEnding) ZfcFreeRichEditLibrary();
}

// The lock covers both the test and the load, so simultaneous first calls load the library once.
// The full system path avoids the normal DLL search. After a failure the result is null and the
// next call tries again.
HMODULE GetRichEditLibrary()
{
    std::lock_guard<std::mutex> lock(g_richEditLock);
    if (!g_richEdit) {
        char folder[261] = {};
        GetSystemDirectoryA(folder, sizeof folder);
        char path[261 + 16] = {};
        std::snprintf(path, sizeof path, "%s\\%s", folder, "RICHED20.DLL");
        g_richEdit = LoadLibraryA(path);
    }
    return g_richEdit;
}

void ZfcFreeRichEditLibrary()
{
    std::lock_guard<std::mutex> lock(g_richEditLock);
    if (!g_richEdit) return;  // never needed or never found: there is nothing to free
    if (!FreeLibrary(g_richEdit)) ZMessageBoxA(nullptr, "ライブラリ開放失敗", "Error", MB_OK);
    // Cleared even when freeing failed, so the same handle is not freed twice and a later request
    // loads the library anew.
    g_richEdit = nullptr;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void* reserved)
{
    // On detach, a non-null reserved means that the process is ending, while null means the
    // library was unloaded by FreeLibrary or a failed load. Thread notifications fall through and
    // do nothing.
    if (reason == DLL_PROCESS_ATTACH) ZfcLibraryLoad(module);
    else if (reason == DLL_PROCESS_DETACH) ZfcLibraryUnload(reserved != nullptr);
    return TRUE;
}
