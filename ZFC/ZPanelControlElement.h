// The windowless element of a canvas panel: a list element with a rectangle in canvas
// coordinates, two borrowed scroll offsets, a caption, the elements whose formulas
// refer to it, and its own formula tokens. The canvas elements add their state, styles,
// drawing and events on top of this.
#pragma once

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
    void SetCaption(const char* text);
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
};
