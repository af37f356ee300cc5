// The coloured characters of a cell's text: one entry per character, in text order, with
// the colour it is drawn in and its one or two Shift-JIS bytes.
#pragma once

#include <windows.h>

#include "ZListX.h"
#include "ZfcExport.h"

class ZFC_API ZFontInfoListXElement : public ZListXElement {
public:
    COLORREF GetCr() const { return cr; }
    void SetCr(COLORREF colour) { cr = colour; }
    const char* GetModiStr() const { return modiStr; }
    // Keeps whole characters within the 12 bytes.
    void SetModiStr(const char* text);

private:
    COLORREF cr = 0;
    char modiStr[12] = {};
};

class ZFC_API ZFontInfoListX : public ZListX {
public:
    // Appends a zeroed entry and returns it.
    ZFontInfoListXElement* CreateElm();
};
