// A pen (style, width, colour, optional dash pattern) and whether shapes are filled.
#pragma once

#include <windows.h>
#include "ZfcExport.h"

class ZFC_API BrushPen {
public:
    static constexpr int kMaxDashes = 16;

    BrushPen();
    BrushPen(const BrushPen& other) = default;
    BrushPen& operator=(const BrushPen& other) = default;
    virtual ~BrushPen();
    virtual void SetPenStyle(int style) { penStyle = style; }
    virtual void SetPenWidth(int width) { penWidth = width; }
    virtual void SetPenCr(COLORREF cr) { penCr = cr; }
    virtual void SetPaintBl(int fill) { paintBl = fill; }

    int GetPaintBl() const { return paintBl; }
    int GetPenStyle() const { return penStyle; }
    int GetPenWidth() const { return penWidth; }
    COLORREF GetPenCr() const { return penCr; }
    DWORD* GetPStyle() { return pStyle; }
    // Entry i of the dash pattern; 0 outside the 16 entries.
    DWORD GetPStyle(int i) const { return (i >= 0 && i < kMaxDashes) ? pStyle[i] : 0; }
    int GetCStyle() const { return cStyle; }
    void SetCStyle(int count) { cStyle = count; }

private:
    int paintBl;
    int penStyle;
    int penWidth;
    COLORREF penCr;
    DWORD pStyle[kMaxDashes];
    int cStyle;
};
