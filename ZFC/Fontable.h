// The parameters of a GDI font and how text is placed with it.
#pragma once

#include <windows.h>

#include <string>

#include "Colorable.h"
#include "ZfcExport.h"

class ZFC_API Fontable {
public:
    Fontable();
    Fontable(const Fontable& other) = default;
    Fontable& operator=(const Fontable& other) = default;
    virtual ~Fontable();

    // Each Fontable owns exactly one set of text colours; copies get their own.
    Colorable* GetFontC() { return &fontC; }
    const Colorable* GetFontC() const { return &fontC; }
    void SetFontC(Colorable c) { fontC = c; }
    int GetMojiBKMode() const { return mojiBKMode; }
    void SetMojiBKMode(int mode) { mojiBKMode = mode; }
    unsigned int GetFormat() const { return format; }
    // Also sets the two positions for the single-line end-ellipsis formats.
    void SetFormat(unsigned int fmt);
    unsigned int GetVIchi() const { return vIchi; }
    void SetVIchi(unsigned int v) { vIchi = v; }
    unsigned int GetHIchi() const { return hIchi; }
    void SetHIchi(unsigned int h) { hIchi = h; }
    int GetLeftIndent() const { return leftIndent; }
    void SetLeftIndent(int v) { leftIndent = v; }
    int GetTopIndent() const { return topIndent; }
    void SetTopIndent(int v) { topIndent = v; }
    int GetFontSize() const { return fontSize; }
    void SetFontSize(int v) { fontSize = v; }
    const char* GetFontMenu() const { return fontMenu; }
    void SetFontMenu(const char* face);
    int GetFontWeight() const { return fontWeight; }
    void SetFontWeight(int v) { fontWeight = v; }
    int GetFontWSize() const { return fontWSize; }
    void SetFontWSize(int v) { fontWSize = v; }
    int GetnEscapement() const { return nEscapement; }
    void SetnEscapement(int v) { nEscapement = v; }
    int GetnOrientation() const { return nOrientation; }
    void SetnOrientation(int v) { nOrientation = v; }
    DWORD GetfdwItalic() const { return fdwItalic; }
    void SetfdwItalic(DWORD v) { fdwItalic = v; }
    DWORD GetfdwUnderline() const { return fdwUnderline; }
    void SetfdwUnderline(DWORD v) { fdwUnderline = v; }
    DWORD GetfdwStrikeOut() const { return fdwStrikeOut; }
    void SetfdwStrikeOut(DWORD v) { fdwStrikeOut = v; }
    DWORD GetfdwCharSet() const { return fdwCharSet; }
    void SetfdwCharSet(DWORD v) { fdwCharSet = v; }
    DWORD GetfdwOutputPrecision() const { return fdwOutputPrecision; }
    void SetfdwOutputPrecision(DWORD v) { fdwOutputPrecision = v; }
    DWORD GetfdwClipPrecision() const { return fdwClipPrecision; }
    void SetfdwClipPrecision(DWORD v) { fdwClipPrecision = v; }
    DWORD GetfdwQuality() const { return fdwQuality; }
    void SetfdwQuality(DWORD v) { fdwQuality = v; }
    DWORD GetfdwPitchAndFamily() const { return fdwPitchAndFamily; }
    void SetfdwPitchAndFamily(DWORD v) { fdwPitchAndFamily = v; }

    // The font these parameters describe, sized for `hdc` (caller deletes it).
    HFONT CreateFontFor(HDC hdc) const;
    // The same font from a cache the library keeps for its life, one per set of
    // parameters: for painters that draw many cells with few fonts. Not to be deleted.
    HFONT SharedFontFor(HDC hdc) const;
    // The parameters CreateFontFor passes for `hdc`, as text: equal keys, equal fonts.
    std::string FontKey(HDC hdc) const;
    // Draws `text` in `rect` the way every control does: font, mode, state colour, indent.
    void PaintText(HDC hdc, const char* text, RECT rect, COLORREF color) const;

private:
    Colorable fontC;
    int mojiBKMode;
    unsigned int format;
    unsigned int vIchi;
    unsigned int hIchi;
    int leftIndent;
    int topIndent;
    int fontSize;
    char fontMenu[256];
    int fontWeight;
    int fontWSize;
    int nEscapement;
    int nOrientation;
    DWORD fdwItalic;
    DWORD fdwUnderline;
    DWORD fdwStrikeOut;
    DWORD fdwCharSet;
    DWORD fdwOutputPrecision;
    DWORD fdwClipPrecision;
    DWORD fdwQuality;
    DWORD fdwPitchAndFamily;
};
