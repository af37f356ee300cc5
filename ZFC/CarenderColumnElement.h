// The weekday header of a month grid: a `CarenderColumnElement` is one header cell (its
// text and text colour, the rectangle it was laid out in) and a `CarenderColumnList` the
// cells of one header, which it owns. The cells have no window and no drawing objects of
// their own: the header that shows them lends its pen, brush and font.
#pragma once

#include <windows.h>

#include "ZListX.h"
#include "ZfcExport.h"

class ZFC_API CarenderColumnElement : public ZListXElement {
public:
    CarenderColumnElement();
    ~CarenderColumnElement() override;
    // Back to the defaults: no links, empty text, colour 0x202020, empty rectangle.
    void initialize() override;
    // Fills `rect` with `brush`, draws its bottom and right edges with `pen`, and the
    // text in `font` and the cell's colour, transparent, with format1 | format2 and a
    // single line with an end ellipsis. `unused` has no effect. The caller owns the
    // drawing objects.
    virtual void DrawElm(HDC hdc, RECT* rect, HPEN pen, HBRUSH brush, HFONT font, int unused,
                         unsigned format1, unsigned format2);

    const char* GetStr() const { return str; }
    // Copies the text, cut to 31 bytes on a Shift-JIS character boundary.
    void SetStr(const char* text);
    COLORREF GetDefFColor() const { return defFColor; }
    void SetDefFColor(COLORREF c) { defFColor = c; }
    int GetLeft() const { return left; }
    void SetLeft(int v) { left = v; }
    int GetTop() const { return top; }
    void SetTop(int v) { top = v; }
    int GetWidth() const { return width; }
    void SetWidth(int v) { width = v; }
    int GetHeight() const { return height; }
    void SetHeight(int v) { height = v; }
    int GetRight() const { return left + width; }
    int GetBottom() const { return top + height; }

private:
    char str[32] = {};
    COLORREF defFColor = 0x202020;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class ZFC_API CarenderColumnList : public ZListX {
public:
    CarenderColumnList();
    ~CarenderColumnList() override;
    // Appends a new header cell with its defaults and returns it.
    CarenderColumnElement* CreateElm();
    // The n-th cell (from 1), or null.
    CarenderColumnElement* GetColumn(int n) const;
};
