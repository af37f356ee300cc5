// The windowless element of a canvas panel: a list element with a rectangle in canvas
// coordinates, two borrowed scroll offsets, a caption, the elements whose formulas
// refer to it, and its own formula tokens, and what a pop-up the element opened needs of
// it as its listener: the host window, the back buffer's DC, the focus flag and the
// handlers the pop-up calls. The canvas elements add their state, styles, drawing and
// events on top of this.
#pragma once

#include <windows.h>

#include "Fontable.h"
#include "ZListX.h"
#include "ZfcExport.h"
#include "ZCaptionHolder.h"

class ZPanelControlWrapList;
class ZSuusikiListX;

class ZFC_API ZPanelControlElement : public ZListXElement {
public:
    ZPanelControlElement();
    ~ZPanelControlElement() override;
    // Clears the links, the rectangle and the caption and empties the formula tokens.
    void initialize() override;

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

    // The canvas's shared scroll positions (not owned); 0 while unset.
    void SetDrawLeft(int* offset) { drawLeft = offset; }
    void SetDrawTop(int* offset) { drawTop = offset; }
    int GetDrawLeft() const { return drawLeft ? *drawLeft : 0; }
    int GetDrawTop() const { return drawTop ? *drawTop : 0; }

    // A heap copy of the caption, valid until the next call or the element's end.
    char* GetCaption();
    // Virtual: a kind may react when a pop-up writes its choice.
    virtual void SetCaption(const char* text);
    // The caption itself, for readers that do not keep it.
    const char* PeekCaption() const { return caption ? caption : ""; }

    // The elements whose formulas refer to this one (references only).
    ZPanelControlWrapList* GetParentList() { return parentList; }
    // This element's own formula tokens.
    ZSuusikiListX* GetSuusikiList() { return suusikiList; }

    int GetKanmaBl() const { return kanmaBl; }
    void SetKanmaBl(int v) { kanmaBl = v; }
    // A printf format for one double; cut to 63 bytes.
    const char* GetValueFormat() const { return valueFormat; }
    void SetValueFormat(const char* format);
    int GetOverRangeBl() const { return overRangeBl; }
    void SetOverRangeBl(int v) { overRangeBl = v; }
    // The element's font (owned).
    Fontable* GetFontable() { return fontable; }

    // The window the element is drawn on, normally its canvas area's (not owned).
    HWND GetHWND() const { return hostWindow; }
    void SetHWND(HWND host) { hostWindow = host; }
    // The DC of the area's back buffer, as the last Draw received it.
    HDC GetMemHDC() const { return memHDC; }
    void SetMemHDC(HDC dc) { memHDC = dc; }
    int isFocus() const { return focus; }
    virtual void isFocus(int value) { focus = value; }

    // Draws the element into the area's back buffer; the base only keeps the DC.
    virtual void Draw(HDC dc) { memHDC = dc; }
    // A pop-up the element opened reports a choice here (wParam 0 for the mouse, 13 for
    // Enter; lParam the pop-up's window). Nothing in the base.
    virtual LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam);
    // The element, or a pop-up it opened, lost the focus (lParam: whose window): clears
    // the focus flag and sends WM_COMMAND 32915 (lParam the element) to the parent of
    // the host window.
    virtual LRESULT OnKillFocus(HWND host, WPARAM wParam, LPARAM lParam);

    ZPanelControlElement(const ZPanelControlElement&) = delete;
    ZPanelControlElement& operator=(const ZPanelControlElement&) = delete;

protected:
    // The buffer the display value is written into.
    char valueText[4096];

private:
    int left;
    int top;
    int width;
    int height;
    int* drawLeft;
    int* drawTop;
    char* caption;
    CaptionHolder returnedCaption;
    ZPanelControlWrapList* parentList;
    ZSuusikiListX* suusikiList;
    int kanmaBl;
    char valueFormat[64];
    int overRangeBl;
    Fontable* fontable;
    HWND hostWindow = nullptr;
    HDC memHDC = nullptr;
    int focus = 0;
};

// The command an element sends the canvas panel when its focus moved.
constexpr int ZELEMENT_FOCUS_MOVED = 32915;
