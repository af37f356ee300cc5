// Seven colours of a visual element, one per interaction state (COLORREF 0x00BBGGRR).
#pragma once

#include <windows.h>
#include "ZfcExport.h"

// Holds plain colour values for an owner that does the drawing and picks the one that fits its
// state; a setter only stores the value, so nothing is repainted until the owner draws again.
class ZFC_API Colorable {
public:
    Colorable();
    // Memberwise copy of seven plain values, so changing one object afterwards leaves the other as
    // it was.
    Colorable(const Colorable& other) = default;
    Colorable& operator=(const Colorable& other) = default;
    virtual ~Colorable();

    COLORREF GetDefCr() const { return defCr; }
    void SetDefCr(COLORREF cr) { defCr = cr; }
    COLORREF GetOverCr() const { return overCr; }
    void SetOverCr(COLORREF cr) { overCr = cr; }
    COLORREF GetSelectCr() const { return selectCr; }
    void SetSelectCr(COLORREF cr) { selectCr = cr; }
    COLORREF GetOnLbtDownCr() const { return onLbtDownCr; }
    void SetOnLbtDownCr(COLORREF cr) { onLbtDownCr = cr; }
    COLORREF GetDisableCr() const { return disableCr; }
    void SetDisableCr(COLORREF cr) { disableCr = cr; }
    COLORREF GetFocusCr() const { return focusCr; }
    void SetFocusCr(COLORREF cr) { focusCr = cr; }
    COLORREF GetSelectionCr() const { return selectionCr; }
    void SetSelectionCr(COLORREF cr) { selectionCr = cr; }

private:
    // No field has an initialiser here, so a colour added to this list must also be set in the
    // constructor, or it starts with an indeterminate value.
    COLORREF defCr;
    COLORREF overCr;
    COLORREF selectCr;
    COLORREF onLbtDownCr;
    COLORREF disableCr;
    COLORREF focusCr;
    COLORREF selectionCr;
};
