// Lines, frames and blocks drawn on a canvas panel. Most only draw and are not hit-tested;
// the ruled-line sample toggles its line at each click (the grid's ruled-line page reads
// its selected flag), and the dividers are bars the canvas area lets the user drag inside
// their movable area.
#pragma once

#include <windows.h>

#include "ZCanpusElmRoles.h"
#include "ZPanelControlElement.h"
#include "ZfcExport.h"

// A horizontal or vertical line in the pen colour set's normal colour.
class ZFC_API ZPanelLineElement : public ZPanelControlElement {
public:
    ZPanelLineElement() = default;
    void Show(HWND host, int id) override;
    void Draw(HDC dc) override;

    virtual void SetVertical(int v) { vertical = v; }
    virtual void SetPenStyle(int v) { penStyle = v; }
    virtual void SetPenWidth(int v) { penWidth = v; }
    virtual void SetMyPenCr(COLORREF c) { myPenCr = c; }
    int GetVertical() const { return vertical; }
    int GetPenStyle() const { return penStyle; }
    int GetPenWidth() const { return penWidth; }
    COLORREF GetMyPenCr() const { return myPenCr; }
    DWORD* GetPStyle() { return pStyle; }
    DWORD GetPStyle(int i) const { return i >= 0 && i < 16 ? pStyle[i] : 0; }
    // Kept within 0..16, the size of the dash array.
    void SetCStyle(int v) { cStyle = v < 0 ? 0 : (v > 16 ? 16 : v); }
    int GetCStyle() const { return cStyle; }

protected:
    // The plain line of this element's rectangle.
    void DrawPlainLine(HDC dc);

private:
    int penStyle = 0;
    int penWidth = 1;
    COLORREF myPenCr = 0;
    int vertical = 0;
    DWORD pStyle[16] = {};
    int cStyle = 0;
};

// A line, and a second one along an edge of one of two other elements (the grid's lines
// between its headers and cells).
class ZFC_API ZPanelTableLineElement : public ZPanelLineElement {
public:
    void Show(HWND host, int id) override;
    void Draw(HDC dc) override;
    virtual void SetControl1(ZPanelControlElement* e) { control1 = e; }
    virtual void SetControl2(ZPanelControlElement* e) { control2 = e; }
    ZPanelControlElement* GetControl1() const { return control1; }
    ZPanelControlElement* GetControl2() const { return control2; }

private:
    ZPanelControlElement* control1 = nullptr;
    ZPanelControlElement* control2 = nullptr;
};

// A clickable sample of one ruled-line position: each press toggles whether its line
// (own colour, style, width and dashes) shows.
class ZFC_API ZPanelKeisenLineElement : public ZPanelLineElement {
public:
    void Show(HWND host, int id) override;
    void Draw(HDC dc) override;
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
};

// A framed block in the normal pen and background colours.
class ZFC_API ZPanelRectElement : public ZPanelControlElement {
public:
    void Show(HWND host, int id) override;
    void Draw(HDC dc) override;
};

// The same picture as the rectangle, under its own kind name.
class ZFC_API ZPanelMouseOnRectElement : public ZPanelRectElement {
public:
    void Show(HWND host, int id) override;
};

class ZFC_API ZPanelRoundRectElement : public ZPanelControlElement {
public:
    void Show(HWND host, int id) override;
    void Draw(HDC dc) override;

private:
    int cornerWidth = 5;
    int cornerHeight = 5;
};

// The outline of a printed page; drawn even when hidden.
class ZFC_API ZPanelPaperElement : public ZPanelControlElement {
public:
    void Show(HWND host, int id) override;
    void Draw(HDC dc) override;
};

// A bar the canvas area drags within its movable area (canvas coordinates); the area
// reports the end of a drag to its parent.
class ZFC_API ZPanelDividerElement : public ZPanelControlElement, public ZCanpusDividerElm {
public:
    ZPanelDividerElement();
    void Show(HWND host, int id) override;
    void Draw(HDC dc) override;
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    RECT* GetDividerArea() override { return &area; }
    void SetCtrl1Elm(ZPanelControlElement* e) { ctrl1 = e; }
    ZPanelControlElement* GetCtrl1Elm() const { return ctrl1; }
    void SetCtrl2Elm(ZPanelControlElement* e) { ctrl2 = e; }
    ZPanelControlElement* GetCtrl2Elm() const { return ctrl2; }

protected:
    // Fills and frames the draw rectangle in the colours of the first state that holds
    // (pressed, focus, pointer over, normal); returns that state's text colour.
    COLORREF DrawBar(HDC dc);

private:
    ZPanelControlElement* ctrl1 = nullptr;
    ZPanelControlElement* ctrl2 = nullptr;
    RECT area{};
};

// A divider with its caption, shrunk to fit when CaptionSizeFitBl is set.
class ZFC_API ZPanelCaptionDividerElement : public ZPanelDividerElement {
public:
    ZPanelCaptionDividerElement();
    void Show(HWND host, int id) override;
    void Draw(HDC dc) override;
};
