// What ZFC makes when it is loaded into this test process, read back through its getters.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "IconChecks.h"
#include "ImportPatch.h"
#include "TestCanvas.h"
#include "ZSharedObjects.h"

namespace {

// One row per font getter. The getter is held as a function pointer, so the font is fetched inside
// the test that walks the table. A weight of 0 is FW_DONTCARE and must come back as 0, not as the
// 400 of a normal weight.
struct FontCase {
    const char* name;
    HFONT (*get)();
    const char* face;
    int height;
    int weight;
};

// The test compares these names byte for byte with what GetObjectA returns in the ANSI code page,
// so the literals must be compiled in that encoding. The full-width letters of the second name
// belong to it; ASCII letters would make another string.
const char* const kMeiryo = "メイリオ";
const char* const kMsPGothic = "ＭＳ Ｐゴシック";

// Several rows ask for the same font, such as GetPrinthFont, GetEditFont and Get15mhFont (15 high,
// weight 0). They still need separate handles, so two getters cannot be merged onto one font
// without failing the test below.
const FontCase kFonts[] = {
    {"GetDaimeihFont", GetDaimeihFont, kMeiryo, 24, 0},
    {"GetPrinthFont", GetPrinthFont, kMeiryo, 15, 0},
    {"GetEditFont", GetEditFont, kMeiryo, 15, 0},
    {"GetMidasiFont", GetMidasiFont, kMeiryo, 12, 0},
    {"GetHeaderFont", GetHeaderFont, kMeiryo, 22, 0},
    {"GetMenuFont", GetMenuFont, kMeiryo, 16, 0},
    {"Get17mhFont", Get17mhFont, kMeiryo, 17, 0},
    {"Get24mhFont", Get24mhFont, kMeiryo, 24, 0},
    {"Get42mhFont", Get42mhFont, kMeiryo, 42, 0},
    {"Get18mhFont", Get18mhFont, kMeiryo, 18, 0},
    {"Get16mhFont", Get16mhFont, kMeiryo, 16, 0},
    {"Get15mhFont", Get15mhFont, kMeiryo, 15, 0},
    {"Get14mhFont", Get14mhFont, kMeiryo, 14, 0},
    {"Get13mhFont", Get13mhFont, kMeiryo, 13, 0},
    {"Get17mspgFont", Get17mspgFont, kMsPGothic, 17, 500},
    {"Get15mspgFont", Get15mspgFont, kMsPGothic, 15, 500},
    {"Get14mspgFont", Get14mspgFont, kMsPGothic, 14, 500},
    {"Get13mspgFont", Get13mspgFont, kMsPGothic, 13, 500},
    {"Get12mspgFont", Get12mspgFont, kMsPGothic, 12, 500},
    {"Get11mspgFont", Get11mspgFont, kMsPGothic, 11, 500},
    {"Get20mhFont", Get20mhFont, kMeiryo, 20, 0},
    {"GetDaimhFont", GetDaimhFont, kMeiryo, 42, 700},
};

// The colour is a COLORREF, laid out 0x00BBGGRR. The 0xE6D8AD of GetFocusBtnBrush is therefore red
// AD, green D8, blue E6, the reverse of the order used on web pages.
struct BrushCase {
    const char* name;
    HBRUSH (*get)();
    COLORREF colour;
};

// GetBuckBrush must stay ahead of GetSysBuckBrush, because the sharing check below builds the
// pair's name from the order of the rows. GetMenuBrush and GetGray5Brush have the same colour but
// must be two brushes.
const BrushCase kBrushes[] = {
    {"GetFocusStcBrush", GetFocusStcBrush, 0xFFF8F0},
    {"GetFocusBtnBrush", GetFocusBtnBrush, 0xE6D8AD},
    {"GetBuckBrush", GetBuckBrush, 0xEEEEEE},
    {"GetSysBuckBrush", GetSysBuckBrush, 0xEEEEEE},
    {"GetMenuBrush", GetMenuBrush, 0xF4F4F4},
    {"GetGray4Brush", GetGray4Brush, 0xD3D3D3},
    {"GetGray2Brush", GetGray2Brush, 0xE0E0E0},
    {"GetGray1Brush", GetGray1Brush, 0xB2B2B2},
    {"GetDaisiBrush", GetDaisiBrush, 0x674734},
    {"GetWhiteBrush", GetWhiteBrush, 0xFFFFFF},
    {"GetBruck2Brush", GetBruck2Brush, 0x202020},
    {"GetBruck3Brush", GetBruck3Brush, 0x3A3A3A},
    {"GetKeikokuOverBrush", GetKeikokuOverBrush, 0x5C5CCD},
    {"GetGray5Brush", GetGray5Brush, 0xF4F4F4},
};

// The width has no field, since the test demands one pixel of every pen that draws.
struct PenCase {
    const char* name;
    HPEN (*get)();
    UINT style;
    COLORREF colour;
};

// The colour in the PS_NULL row is only a filler: the test skips width and colour for that style.
const PenCase kPens[] = {
    {"GetBruckPen", GetBruckPen, PS_SOLID, 0x000000},
    {"GetBruck2Pen", GetBruck2Pen, PS_SOLID, 0x181818},
    {"GetDefPen", GetDefPen, PS_SOLID, 0x8A8A8A},
    {"GetNullPen", GetNullPen, PS_NULL, 0x000000},
    {"GetGray1Pen", GetGray1Pen, PS_SOLID, 0xB2B2B2},
    {"GetBuckPen", GetBuckPen, PS_SOLID, 0xEEEEEE},
    {"GetGray2Pen", GetGray2Pen, PS_SOLID, 0xE0E0E0},
    {"GetWhitePen", GetWhitePen, PS_SOLID, 0xFFFFFF},
    {"GetDaisiPen", GetDaisiPen, PS_DASHDOT, 0x000000},
    {"GetBlue1Pen", GetBlue1Pen, PS_SOLID, 0xB48246},
    {"GetGray4Pen", GetGray4Pen, PS_SOLID, 0xD3D3D3},
    {"GetGray5Pen", GetGray5Pen, PS_SOLID, 0xF4F4F4},
};

// The id is that of the icon group in the library's resources, and the size is the edge in pixels.
// One group can serve several getters at different sizes, as 276 does at 16 and at 32.
struct IconCase {
    const char* name;
    HICON (*get)();
    int id;
    int size;
};

// ZFC_SHARED_ICONS applies this macro to its entries. Each one becomes a row whose name is the
// getter's own spelling, so the table follows the shared list without a second copy here.
#define ZFC_ICON_CASE(getter, id, size) {#getter, getter, id, size},
const IconCase kIcons[] = {ZFC_SHARED_ICONS(ZFC_ICON_CASE)};
#undef ZFC_ICON_CASE

}  // namespace

TEST(SharedObjects, EachFontIsItsOwnShiftJisFontOfTheStatedFaceHeightAndWeight)
{
    // Handles already met. Inserting one a second time reports false, which is how a font shared
    // by two getters is found even when its attributes are right.
    std::set<HFONT> seen;
    for (const FontCase& f : kFonts) {
        SCOPED_TRACE(f.name);
        HFONT font = f.get();
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
        LOGFONTA lf{};
        // GetObjectA returns the number of bytes it filled in, so anything but the full size means
        // the fields below cannot be relied on.
        ASSERT_EQ(GetObjectA(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
        EXPECT_STREQ(lf.lfFaceName, f.face);
        // The sign matters: a height of -24 would ask for a character size of 24 and give larger
        // text than a cell height of 24.
        EXPECT_EQ(lf.lfHeight, f.height);
        EXPECT_EQ(lf.lfWeight, f.weight);
        EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
        EXPECT_FALSE(lf.lfItalic || lf.lfUnderline || lf.lfStrikeOut);
        EXPECT_TRUE(seen.insert(font).second) << "shares its font with another getter";
    }
}

// The shared fonts are made with a positive height, which Windows reads as the cell
// height (ascent plus descent), not the character size; the widths the screens were
// sized for are therefore those of Meiryo's tall cell. Meiryo's OS/2 table (as shipped
// with Windows 7 to 11) has 2048 units per em, usWinAscent 2171 and usWinDescent 901:
// a cell of 1.5 em, 70.7 % of it above the base line, and the full-width characters one
// em wide. A substitute face with a shorter cell draws every text too large: IPAPGothic's
// cell of 1.076 em drew it about 40 % too large. Under Wine メイリオ is MigMix 1P, whose cell is
// 1.395 em (win ascent 1075, win descent 320 of 1000 units), so its texts are within 8 % of
// Meiryo's.
TEST(SharedObjects, MeiryoFontsTakeMeiryosCellProportions)
{
    struct Case {
        const char* name;
        HFONT (*get)();
        int height;
    };
    const Case cases[] = {
        {"GetMenuFont", GetMenuFont, 16},
        {"GetDaimeihFont", GetDaimeihFont, 24},
        {"GetDaimhFont", GetDaimhFont, 42},
    };
    // The ANSI text functions count bytes, not characters, so strlen gives the right length for
    // the call below although each character takes more than one byte.
    const char* const text = "株価チャート";  // six full-width characters
    HDC dc = CreateCompatibleDC(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HGDIOBJ old = SelectObject(dc, c.get());
        TEXTMETRICA tm{};
        ASSERT_TRUE(GetTextMetricsA(dc, &tm));
        SIZE extent{};
        ASSERT_TRUE(GetTextExtentPoint32A(dc, text, static_cast<int>(strlen(text)), &extent));
        // The shared font is taken out of the context again, so that it is not left selected when
        // the context is deleted.
        SelectObject(dc, old);

        EXPECT_NEAR(tm.tmHeight, c.height, 1) << "the cell, rounded";
        // For a height of 24 the em is 16, so six characters should be 96 wide, give or take 7.68.
        // A cell of 1.395 em gives about 103 and passes; one of 1.076 em gives about 134 and
        // fails.
        const double em = c.height / 1.5;
        // 3072 is the whole cell, 2171 + 901 units. At height 24 the ascent should be about 17,
        // with 2.9 allowed either way.
        EXPECT_NEAR(tm.tmAscent, c.height * 2171.0 / 3072.0, c.height * 0.12);
        EXPECT_NEAR(extent.cx, 6 * em, 6 * em * 0.08) << "width of six full-width characters";
    }
    DeleteDC(dc);
}

// The native frames of dialogs draw their caption buttons with the Marlett symbol font
// ("r" is the close cross, "0" the minimise bar): without it they show letters.
TEST(SharedObjects, MarlettDrawsTheCaptionSymbols)
{
    // SYMBOL_CHARSET is needed here: Marlett is a symbol font, and under another character set the
    // font mapper may pick a text face instead.
    HFONT marlett = CreateFontA(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0,
                                "Marlett");
    ASSERT_NE(marlett, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, marlett);
    char face[LF_FACESIZE] = {};
    // This gives the face GDI really selected. CreateFontA succeeds even for a face that is not
    // installed, so a handle alone proves nothing.
    GetTextFaceA(dc, sizeof face, face);
    WORD glyphs[3] = {};
    // With this flag a character that the font lacks is marked 0xFFFF; without it the result would
    // be the font's default glyph, which looks like a hit.
    const DWORD got = GetGlyphIndicesA(dc, "r01", 3, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
    // The order counts: a font must not be deleted while it is still selected into a context.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(marlett);

    EXPECT_STREQ(face, "Marlett");
    ASSERT_EQ(got, 3u);
    for (WORD g : glyphs) EXPECT_NE(g, 0xFFFF);
}

TEST(SharedObjects, SystemFontIsTheStockGuiFont)
{
    // Handles are compared, so a separately made font with the same attributes would not do.
    EXPECT_EQ(GetSystemhFont(), GetStockObject(DEFAULT_GUI_FONT));
}

TEST(SharedObjects, GreyValues)
{
    // Keep the rows in number order, because the failure message derives the grey's number from
    // the index. The numbers do not follow brightness: grey 6 is the darkest (8A) and grey 5 the
    // lightest (F4).
    const std::pair<COLORREF (*)(), COLORREF> greys[] = {
        {GetGray1Cr, 0xB2B2B2}, {GetGray2Cr, 0xE0E0E0}, {GetGray3Cr, 0xEEEEEE},
        {GetGray4Cr, 0xD3D3D3}, {GetGray5Cr, 0xF4F4F4}, {GetGray6Cr, 0x8A8A8A},
    };
    for (size_t i = 0; i < std::size(greys); ++i) EXPECT_EQ(greys[i].first(), greys[i].second) << "grey " << i + 1;
}

TEST(SharedObjects, BrushesAreSolidInTheirColoursAndOnlyTheBackgroundBrushIsShared)
{
    std::map<HBRUSH, std::string> seen;
    for (const BrushCase& b : kBrushes) {
        SCOPED_TRACE(b.name);
        HBRUSH brush = b.get();
        ASSERT_NE(brush, nullptr);
        LOGBRUSH lb{};
        ASSERT_EQ(GetObjectA(brush, sizeof lb, &lb), static_cast<int>(sizeof lb));
        EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
        EXPECT_EQ(lb.lbColor, b.colour);
        // emplace leaves an existing entry alone, so on a repeated handle the iterator still holds
        // the name of the getter that came first.
        auto [it, fresh] = seen.emplace(brush, b.name);
        if (!fresh) {
            EXPECT_EQ(it->second + "/" + b.name, "GetBuckBrush/GetSysBuckBrush");
        }
    }
    EXPECT_EQ(GetBuckBrush(), GetSysBuckBrush());
    // Exactly one handle is used twice: 14 rows must give 13 different brushes.
    EXPECT_EQ(seen.size(), std::size(kBrushes) - 1);
}

TEST(SharedObjects, PensAreOnePixelInTheirStylesAndColours)
{
    std::set<HPEN> seen;
    for (const PenCase& p : kPens) {
        SCOPED_TRACE(p.name);
        HPEN pen = p.get();
        ASSERT_NE(pen, nullptr);
        LOGPEN lp{};
        ASSERT_EQ(GetObjectA(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
        EXPECT_EQ(lp.lopnStyle, p.style);
        // A null pen draws nothing, so its width and colour have no meaning. For the dash-dot pen
        // the width does matter: CreatePen keeps a dashed style only up to a width of 1.
        if (p.style != PS_NULL) {
            EXPECT_EQ(lp.lopnWidth.x, 1);
            EXPECT_EQ(lp.lopnColor, p.colour);
        }
        EXPECT_TRUE(seen.insert(pen).second);
    }
}

TEST(SharedObjects, EveryIconGetterReturnsItsOwnIconOfItsGroupAtItsSize)
{
    HMODULE zfc = ZfcModuleHandle();
    ASSERT_NE(zfc, nullptr);
    std::set<HICON> seen;
    // Counts the getters per size. Reading a size that never occurred gives 0, so a missing group
    // of icons shows up as a plain mismatch below.
    std::map<int, int> perSize;
    for (const IconCase& c : kIcons) {
        SCOPED_TRACE(c.name);
        HICON icon = c.get();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(IconSize(icon), c.size);
        EXPECT_TRUE(seen.insert(icon).second) << "shares its icon with another getter";
        // The group holds an image drawn at this size, not one the loader had to scale.
        std::vector<int> sizes = IconGroupSizes(zfc, c.id);
        EXPECT_NE(std::find(sizes.begin(), sizes.end(), c.size), sizes.end()) << "group " << c.id;
        ++perSize[c.size];
    }
    // These totals pin the length of the shared list, 274 icons in all. Adding or removing an icon
    // of one of these sizes means changing its number here as well.
    EXPECT_EQ(perSize[16], 185);
    EXPECT_EQ(perSize[24], 13);
    EXPECT_EQ(perSize[32], 61);
    EXPECT_EQ(perSize[48], 6);
    EXPECT_EQ(perSize[64], 9);
}

TEST(SharedObjects, IconGettersShowTheirOwnGroup)
{
    // A few getters against their group, loaded afresh: same picture, pixel for pixel.
    const IconCase spot[] = {
        {"GetTopPageIcon", GetTopPageIcon, 207, 16},   {"GetPrevPageIcon", GetPrevPageIcon, 208, 16},
        {"GetNextPageIcon", GetNextPageIcon, 209, 16}, {"GetLastPageIcon", GetLastPageIcon, 210, 16},
        {"GetSearch16Icon", GetSearch16Icon, 276, 16}, {"GetSearchIcon", GetSearchIcon, 276, 32},
        {"GetHozonIcon", GetHozonIcon, 229, 16},       {"GetTsugiheIcon", GetTsugiheIcon, 265, 24},
        {"GetDaiCheckEnableIcon", GetDaiCheckEnableIcon, 330, 48},
        {"GetGazouPlusIcon", GetGazouPlusIcon, 599, 64}, {"GetBatsuUenIcon", GetBatsuUenIcon, 611, 16},
    };
    HMODULE zfc = ZfcModuleHandle();
    for (const IconCase& c : spot) {
        SCOPED_TRACE(c.name);
        // Without LR_SHARED the loader makes a new icon, which this test owns and destroys. The
        // icon from the getter belongs to the library and must stay alive for later users.
        HICON fresh = static_cast<HICON>(
            LoadImageA(zfc, MAKEINTRESOURCEA(c.id), IMAGE_ICON, c.size, c.size, LR_DEFAULTCOLOR));
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(IconPixels(c.get(), c.size), IconPixels(fresh, c.size));
        DestroyIcon(fresh);
    }
    // A counter-check on the comparison itself: if IconPixels gave the same result for every icon,
    // the loop above would pass without proving anything.
    EXPECT_NE(IconPixels(GetNextPageIcon(), 16), IconPixels(GetPrevPageIcon(), 16));
    // Both come from group 276, at 16 and at 32 pixels, and need a handle each.
    EXPECT_NE(GetSearch16Icon(), GetSearchIcon());
}

TEST(SharedObjects, ControlIconsAndTheDragCursorAreInTheResources)
{
    HMODULE zfc = ZfcModuleHandle();
    for (int id : {224, 251, 252}) {
        std::vector<int> sizes = IconGroupSizes(zfc, id);
        EXPECT_NE(std::find(sizes.begin(), sizes.end(), 16), sizes.end()) << "group " << id;
    }
    // LoadIconA returns shared icons, which the system keeps and the caller must not destroy;
    // hence no DestroyIcon here.
    EXPECT_NE(IconPixels(LoadIconA(zfc, MAKEINTRESOURCEA(251)), 16),
              IconPixels(LoadIconA(zfc, MAKEINTRESOURCEA(252)), 16))
        << "the light and dark eyes differ";
    EXPECT_EQ(CursorGroupCount(zfc, 306), 2);
    // This cursor is loaded without LR_SHARED and so has to be destroyed below. Windows lets icon
    // functions work on cursor handles, which is why the cast for IconSize is valid.
    HANDLE cursor = LoadImageA(zfc, MAKEINTRESOURCEA(306), IMAGE_CURSOR, 24, 24, LR_DEFAULTCOLOR);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(IconSize(static_cast<HICON>(cursor)), 24);
    DestroyCursor(static_cast<HCURSOR>(cursor));
}

TEST(SharedObjects, SoundsAreThePcmWaveResourcesInsideTheLibrary)
{
    const std::pair<void* (*)(), const char*> waves[] = {
        {GetChaim1Wave, "IDW_CHAIM1"}, {GetChaim2Wave, "IDW_CHAIM2"}, {GetBakyunWave, "IDW_BAKYUN"},
        {GetGyuinWave, "IDW_GYUIN"},   {GetZakuWave, "IDW_ZAKU"},
    };
    HMODULE zfc = ZfcModuleHandle();
    for (const auto& [get, name] : waves) {
        SCOPED_TRACE(name);
        const auto* data = static_cast<const unsigned char*>(get());
        ASSERT_NE(data, nullptr);
        HRSRC found = FindResourceA(zfc, name, "WAV_DAT");
        ASSERT_NE(found, nullptr);
        // The addresses must be equal, not just the bytes: the getter hands out a pointer into the
        // loaded module. There is nothing to free, and the pointer is valid only while the library
        // stays loaded.
        EXPECT_EQ(data, LockResource(LoadResource(zfc, found))) << "not the resource itself";
        const DWORD size = SizeofResource(zfc, found);
        // 44 bytes are the smallest usual header: 12 for RIFF and WAVE, 24 for the format chunk, 8
        // for the head of the data chunk. This check keeps the fixed offsets read below inside the
        // resource.
        ASSERT_GT(size, 44u);
        EXPECT_EQ(std::memcmp(data, "RIFF", 4), 0);
        // The format chunk must follow WAVE directly. Another chunk in between would be legal in a
        // WAV file but would shift the offsets from 20 on.
        EXPECT_EQ(std::memcmp(data + 8, "WAVEfmt ", 8), 0);
        // The format chunk: PCM (1), 2 channels, 44100 samples a second, 16 bits.
        uint16_t tag = 0, channels = 0, bits = 0;
        uint32_t rate = 0;
        // The fields are copied out because the resource bytes carry no promise of alignment for
        // wider types. Offset 20 is the 12-byte file head plus the 8-byte head of the format
        // chunk.
        std::memcpy(&tag, data + 20, 2);
        std::memcpy(&channels, data + 22, 2);
        std::memcpy(&rate, data + 24, 4);
        std::memcpy(&bits, data + 34, 2);
        EXPECT_EQ(tag, 1);
        EXPECT_EQ(channels, 2);
        EXPECT_EQ(rate, 44100u);
        EXPECT_EQ(bits, 16);
        DWORD riffSize = 0;
        std::memcpy(&riffSize, data + 4, 4);
        // The RIFF size leaves out its own 4 bytes and the 4 of the tag before it, hence the 8. A
        // truncated or padded resource fails here.
        EXPECT_EQ(riffSize + 8, size);
    }
}

TEST(SharedObjects, TableClipboardFormatsAreRegistered)
{
    const std::pair<UINT, const char*> formats[] = {
        {GetTableEditClipboardFormat(), "CF_TABLE_EDIT"},
        {GetTableEditColClipboardFormat(), "CF_TABLE_EDITCOL"},
    };
    for (const auto& [id, name] : formats) {
        // Names registered with RegisterClipboardFormat get ids from 0xC000 to 0xFFFF. A failed
        // registration gives 0 and is caught here too.
        EXPECT_GE(id, 0xC000u) << name;
        char got[64] = {};
        GetClipboardFormatNameA(id, got, sizeof got);
        EXPECT_STREQ(got, name);
    }
    EXPECT_NE(formats[0].first, formats[1].first);
}

TEST(SharedObjects, ScreenMetrics)
{
    // A context from GetDC goes back through ReleaseDC; DeleteDC is only for contexts that were
    // created.
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetLogPixelX(), GetDeviceCaps(screen, LOGPIXELSX));
    EXPECT_EQ(GetLogPixelY(), GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    // Exact comparison of floats works here because both sides must be the same constant, with no
    // arithmetic in between.
    EXPECT_EQ(GetINCHI(), 25.4f);
}

TEST(SharedObjects, RichEditLibraryLoadsOnRequestAndRegistersItsClass)
{
    HMODULE richEdit = GetRichEditLibrary();
    ASSERT_NE(richEdit, nullptr);
    EXPECT_EQ(GetRichEditLibrary(), richEdit) << "loaded once";
    WNDCLASSEXA wc{};
    // GetClassInfoExA needs the structure's size filled in before the call.
    wc.cbSize = sizeof wc;
    EXPECT_TRUE(GetClassInfoExA(nullptr, "RichEdit20A", &wc));
    // Creating a window goes further than finding the class: the control's own start-up has to
    // succeed too. The window is never shown.
    HWND edit = CreateWindowExA(0, "RichEdit20A", "", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr,
                                nullptr, nullptr);
    EXPECT_NE(edit, nullptr);
    if (edit) DestroyWindow(edit);
}

namespace {
struct MenuItem {
    UINT id;
    const char* text;
};
// The items are listed from top to bottom, and the test compares them by position, so their order
// is part of what is checked.
struct MenuCase {
    int id;
    const char* title;
    std::vector<MenuItem> items;
};

// Looks up by position because the title of a popup has no command id. The buffer starts zeroed,
// so a position that does not exist yields an empty string.
std::string MenuText(HMENU menu, UINT position)
{
    char text[128] = {};
    GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    return text;
}
}  // namespace

TEST(SharedObjects, ContextMenuResourcesHaveTheirTitlesItemsAndIds)
{
    // A command id does not settle its caption: 281 is "コピー" in menu 279 but "コピー開始" in the one
    // from GetMsgCpCpMenu. Ids must therefore be read together with the menu they came from.
    const MenuCase menus[] = {
        {254, "マスターテーブルデータ", {{255, "修正"}, {256, "削除"}}},
        {259, "コンボボックス", {{256, "削除"}}},
        {277, "テーブルメニュー", {{278, "以下同値"}, {343, "以上同値"}, {344, "行挿入"}, {345, "行削除"}}},
        {279, "ツリーメニュー", {{281, "コピー"}, {282, "貼り付け"}, {284, "フォルダ作成"}, {280, "削除"}}},
        {327, "テーブルメニュー", {{328, "削除"}}},
        {355, "コンボボックス", {{256, "削除"}, {354, "以下同値"}}},
        {356, "チェックボックス", {{354, "以下同値"}}},
        {358, "チェックボックス", {{357, "以上同値"}, {354, "以下同値"}}},
        {360, "チェックボックス", {{357, "以上同値"}, {354, "以下同値"}, {359, "製品番号で以下同値"}}},
        {384, "会話チェックメニュー", {{385, "削除"}, {386, "チェックボックス"}, {392, "ダウンロード"}}},
        {481, "画像", {{482, "削除"}, {483, "最前面へ"}}},
        {496, "ラベル", {{497, "挿入"}, {498, "削除"}}},
        {501, "タブ", {{502, "削除"}, {503, "名前の変更"}, {504, "移動またはコピー"}, {505, "シートの色"}, {527, "検索"}}},
        {GetMsgFtpMenu(), "FTP", {{563, "復元"}, {562, "削除"}}},
        {GetMsgCpCpMenu(), "CPCPF", {{281, "コピー開始"}, {280, "削除"}}},
        {572, "ツリーメニュー", {{280, "削除"}}},
    };
    // The two rows that take their id from a getter would follow any change of it, so the numbers
    // are pinned here.
    EXPECT_EQ(GetMsgFtpMenu(), 561);
    EXPECT_EQ(GetMsgCpCpMenu(), 565);
    HMODULE zfc = ZfcModuleHandle();
    for (const MenuCase& m : menus) {
        SCOPED_TRACE(m.id);
        HMENU menu = LoadMenuA(zfc, MAKEINTRESOURCEA(m.id));
        ASSERT_NE(menu, nullptr);
        // Each resource is a bar with a single title, and the commands sit in the popup under it.
        // That popup, not the loaded bar, is what TrackPopupMenu takes.
        ASSERT_EQ(GetMenuItemCount(menu), 1);
        EXPECT_EQ(MenuText(menu, 0), m.title);
        HMENU popup = GetSubMenu(menu, 0);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(GetMenuItemCount(popup), static_cast<int>(m.items.size()));
        for (UINT i = 0; i < m.items.size(); ++i) {
            EXPECT_EQ(GetMenuItemID(popup, i), m.items[i].id);
            EXPECT_EQ(MenuText(popup, i), m.items[i].text);
        }
        // Destroying the bar also destroys its popup, so the popup needs no call of its own.
        DestroyMenu(menu);
    }
}

// ---------------------------------------------------------------------------
// The small drawing helpers: a see-through colour laid over a rectangle, and rounded
// window corners from the desktop window manager.

namespace {

// The pictures drawn on: 20 by 20, filled with one colour first.
constexpr int kSize = 20;

// Blending rounds, so each channel may be off by 2. The channel macros give bytes that are
// promoted to int before the subtraction, so a negative difference survives until abs.
bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 2 && std::abs(GetGValue(a) - GetGValue(b)) <= 2 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 2;
}

}  // namespace

// For the half case each channel is colour × 128/255 + ground × 127/255: red 255 gives 128, and
// blue 200 gives 99.6, about 100. The empty case has left equal to right, so even full opacity
// must change nothing.
TEST(AlphaFillRect, LaysTheColourOverTheRectangleAtItsOpacity)
{
    const COLORREF ground = RGB(0, 0, 200);
    const COLORREF red = RGB(255, 0, 0);
    struct Case {
        const char* what;
        RECT rect;
        BYTE alpha;
        COLORREF inside;
    } cases[] = {
        {"opaque", {5, 5, 15, 15}, 255, red},
        {"transparent", {5, 5, 15, 15}, 0, ground},
        {"half", {5, 5, 15, 15}, 128, RGB(128, 0, 100)},
        {"empty", {5, 5, 5, 15}, 255, ground},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestCanvas pic(kSize, kSize, ground);
        AlphaFillRect(pic.dc(), c.rect, red, c.alpha);
        EXPECT_TRUE(Near(pic.At(10, 10), c.inside)) << std::hex << pic.At(10, 10);
        EXPECT_EQ(pic.At(2, 2), ground) << "outside the rectangle";
        // The right edge is exclusive: a rectangle from 5 to 15 paints columns 5 to 14, so column
        // 16 must be untouched.
        EXPECT_EQ(pic.At(16, 10), ground) << "right of the rectangle";
    }
}

TEST(AlphaFillRect, ChartOverlayWhiteAt150)
{
    TestCanvas pic(kSize, kSize, RGB(0, 0, 0));
    // White over black at 150 leaves 255 × 150/255 = 150 in each channel. The pixel read is the
    // last one, 19, which a fill one short of the exclusive edge 20 would miss.
    AlphaFillRect(pic.dc(), RECT{0, 0, 20, 20}, RGB(255, 255, 255), 150);
    EXPECT_TRUE(Near(pic.At(19, 19), RGB(150, 150, 150))) << std::hex << pic.At(19, 19);
}

namespace {

struct AttributeCall {
    HWND hwnd;
    DWORD attribute;
    DWORD value;
    DWORD size;
};
// The replacement is a plain function without a context argument, so its record has to live
// outside it. Each case clears the list before it runs.
std::vector<AttributeCall> g_attributeCalls;

// The signature and WINAPI must match DwmSetWindowAttribute, since the library calls this through
// its own import. The value is copied during the call, as the caller's variable may be gone
// afterwards. A value shorter than 4 bytes is recorded as 0.
HRESULT WINAPI RecordAttribute(HWND hwnd, DWORD attribute, LPCVOID value, DWORD size)
{
    DWORD v = 0;
    if (value && size >= sizeof v) std::memcpy(&v, value, sizeof v);
    g_attributeCalls.push_back({hwnd, attribute, v, size});
    return E_NOTIMPL;  // as on a system without the attribute: nothing may depend on it
}

}  // namespace

TEST(RoundedCorners, AskTheWindowManagerForRoundCornersAndNoBorder)
{
    ImportPatch patch(GetModuleHandleA("ZFC.dll"), "dwmapi.dll", "DwmSetWindowAttribute",
                      reinterpret_cast<void*>(&RecordAttribute));
    // Without the patch the calls would go to the real function and the list would stay empty, so
    // the test stops here.
    ASSERT_TRUE(patch.ok());
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // In dwmapi.h these are DWMWA_WINDOW_CORNER_PREFERENCE, DWMWA_BORDER_COLOR, DWMWCP_ROUND and
    // DWMWA_COLOR_NONE.
    const DWORD cornerPreference = 33, borderColour = 34, round = 2, colourNone = 0xFFFFFFFE;
    struct Case {
        const char* name;
        void (*apply)(HWND);
        std::vector<std::pair<DWORD, DWORD>> attributes;  // attribute, 4-byte value, in order
    } cases[] = {
        {"ApplyRoundedCorners", ApplyRoundedCorners, {{cornerPreference, round}}},
        {"ApplyRoundedCornersNonBorder", ApplyRoundedCornersNonBorder,
         {{cornerPreference, round}, {borderColour, colourNone}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_attributeCalls.clear();
        c.apply(window);
        // Stops on a wrong count, as the loop below indexes both lists together. The second helper
        // must still make its border call although the recorder answered the corner call with a
        // failure.
        ASSERT_EQ(g_attributeCalls.size(), c.attributes.size());
        for (size_t i = 0; i < c.attributes.size(); ++i) {
            EXPECT_EQ(g_attributeCalls[i].hwnd, window);
            EXPECT_EQ(g_attributeCalls[i].attribute, c.attributes[i].first);
            EXPECT_EQ(g_attributeCalls[i].value, c.attributes[i].second);
            EXPECT_EQ(g_attributeCalls[i].size, 4u);
        }
    }
    DestroyWindow(window);
}
