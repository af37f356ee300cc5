#include "Fontable.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "ZSjisText.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

namespace {
Colorable TextColours()
{
    Colorable c;
    c.SetDefCr(0x000000);
    c.SetOverCr(0x000000);
    c.SetSelectCr(0x000000);
    c.SetOnLbtDownCr(0x000000);
    c.SetDisableCr(0xD3D3D3);
    // Black like the other states: the focus fills are light grey, and text in the old
    // 0xE0E0E0 vanished on them.
    c.SetFocusCr(0x000000);
    c.SetSelectionCr(0xFFFFFA);
    return c;
}
}  // namespace

Fontable::Fontable()
    : fontC(TextColours()), mojiBKMode(TRANSPARENT), format(0x8025), vIchi(4), hIchi(1),
      leftIndent(0), topIndent(0), fontSize(10), fontMenu("メイリオ"), fontWeight(400),
      fontWSize(0), nEscapement(0), nOrientation(0), fdwItalic(0), fdwUnderline(0),
      fdwStrikeOut(0), fdwCharSet(SHIFTJIS_CHARSET), fdwOutputPrecision(0),
      fdwClipPrecision(0), fdwQuality(0), fdwPitchAndFamily(DEFAULT_PITCH)
{
}

Fontable::~Fontable() = default;

void Fontable::SetFormat(unsigned int fmt)
{
    format = fmt;
    // Single-line end-ellipsis formats carry their placement in the low bits.
    if ((fmt & ~0x0Fu) == 0x8020u) {
        unsigned int v = fmt & 0x0C;
        unsigned int h = fmt & 0x03;
        if (v != 0x0C && h != 0x03) {
            vIchi = v;
            hIchi = h;
        }
    }
}

void Fontable::SetFontMenu(const char* face)
{
    sjis::Copy(fontMenu, sizeof fontMenu, face);
}

HFONT Fontable::CreateFontFor(HDC hdc) const
{
    int height = MulDiv(fontSize, -GetDeviceCaps(hdc, LOGPIXELSY), 72);
    return CreateFontA(height, fontWSize, nEscapement, nOrientation, fontWeight, fdwItalic,
                       fdwUnderline, fdwStrikeOut, fdwCharSet, fdwOutputPrecision,
                       fdwClipPrecision, fdwQuality, fdwPitchAndFamily, fontMenu);
}

std::string Fontable::FontKey(HDC hdc) const
{
    const int height = MulDiv(fontSize, -GetDeviceCaps(hdc, LOGPIXELSY), 72);
    char key[512];
    std::snprintf(key, sizeof key, "%d|%d|%d|%d|%d|%lu|%lu|%lu|%lu|%lu|%lu|%lu|%lu|%s", height, fontWSize,
                  nEscapement, nOrientation, fontWeight, fdwItalic, fdwUnderline, fdwStrikeOut, fdwCharSet,
                  fdwOutputPrecision, fdwClipPrecision, fdwQuality, fdwPitchAndFamily, fontMenu);
    return key;
}

HFONT Fontable::SharedFontFor(HDC hdc) const
{
    static std::mutex guard;
    // Every set of parameters asked for stays, for the library's life: a font handed out
    // is never deleted by its user, so one made and not kept would be lost on each call.
    static std::map<std::string, HFONT> fonts;
    const std::string key = FontKey(hdc);
    std::lock_guard<std::mutex> lock(guard);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    HFONT made = CreateFontFor(hdc);
    if (made) fonts.emplace(key, made);
    return made;
}

void Fontable::PaintText(HDC hdc, const char* text, RECT rect, COLORREF color) const
{
    gdi::Font font(CreateFontFor(hdc));
    rect.left += leftIndent;
    gdi::Text(hdc, text, rect, format, font.get(), color, mojiBKMode);
}
