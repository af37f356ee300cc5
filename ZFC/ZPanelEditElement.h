// The text fields of a canvas panel. A field does no editing itself: the canvas area
// lends it one of its shared editor windows while it has the focus. Taking the focus
// moves the editor 1 pixel inside the field, hands it the field's font and the keyboard
// focus (the editor pulls the caption); losing it takes the editor's text back as the
// caption, reports a change and collapses the editor. Idle, the field paints its value.
//
// Notices: 32918 (edit begins) and 32916 (value changed) to the listener control,
// 32915 (focus moved) to the canvas panel.
#pragma once

#include "ZPanelControlElement.h"
#include "ZfcExport.h"

class ZEdit;
class ZEditMultiLine;
class ZFontInfoListX;

class ZFC_API ZPanelEditElement : public ZPanelControlElement {
public:
    ZPanelEditElement();
    ~ZPanelEditElement() override;
    void Show(HWND host, int id) override;
    using ZPanelControlElement::isFocus;
    // 1: lends the editor to this field; 0: takes the text back (see the file comment).
    void isFocus(int value) override;
    void Draw(HDC dc) override;
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSetFocus(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND host, WPARAM wParam, LPARAM lParam) override;
    // Any key marks the field as touched.
    LRESULT OnKeyDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    // Characters and input-method messages go on to the editor.
    LRESULT OnChar(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnIMEChar(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnIMEComposition(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnIMEStartComposition(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnIMEKeyDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnIMENotify(HWND host, WPARAM wParam, LPARAM lParam) override;
    char* GetElementStrValue() override;
    // The canvas's shared editor this field borrows (not owned).
    virtual void SetZEdit(ZEdit* edit) { zEdit = edit; }
    virtual ZEdit* GetZEdit() { return zEdit; }

    int GetStartSel() const { return startSel; }
    void SetStartSel(int v) { startSel = v; }
    int GetEndSel() const { return endSel; }
    void SetEndSel(int v) { endSel = v; }
    // Per-character colours a sheet header keeps with the field (owned, never read here).
    ZFontInfoListX* GetFontInfoLi() { return fontInfoLi; }
    void SetSizeFitVert(int v) { sizeFitVert = v; }
    int GetSizeFitVert() const { return sizeFitVert; }

    ZPanelEditElement(const ZPanelEditElement&) = delete;
    ZPanelEditElement& operator=(const ZPanelEditElement&) = delete;

protected:
    // The box with `text` through the edit painter.
    void PaintEditBox(const char* text);
    // The scrolled rectangle.
    RECT DrawRect();

private:
    void Forward(UINT msg, WPARAM wParam, LPARAM lParam);

    ZEdit* zEdit = nullptr;
    int editX = 0;
    int editY = 0;
    int startSel = 0;
    int endSel = 0;
    ZFontInfoListX* fontInfoLi;
    int sizeFitVert = 0;
};

class ZFC_API ZPanelPassEditElement : public ZPanelEditElement {
public:
    // Named for its kind from the start: a copy of the canvas's selection leaves out a
    // password field by its kind name, shown or not.
    ZPanelPassEditElement();
    ~ZPanelPassEditElement() override;
    void Show(HWND host, int id) override;
    // Masked ('*' per byte) unless the view flag is set.
    void Draw(HDC dc) override;
    void SetViewPass(int v) { viewPass = v; }
    int GetViewPass() const { return viewPass; }

private:
    int viewPass = 0;
};

class ZFC_API ZPanelMultiLineEditElement : public ZPanelControlElement {
public:
    ZPanelMultiLineEditElement();
    ~ZPanelMultiLineEditElement() override;
    void Show(HWND host, int id) override;
    using ZPanelControlElement::isFocus;
    void isFocus(int value) override;
    // The raw caption in the edit box; drawn even while hidden.
    void Draw(HDC dc) override;
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSetFocus(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND host, WPARAM wParam, LPARAM lParam) override;
    // Enter while focused marks the field as touched.
    LRESULT OnKeyDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    void PrepareEdit() { isFocus(1); }
    void SetZEditMultiLine(ZEditMultiLine* edit) { zEdit = edit; }
    ZEditMultiLine* GetZEdit() { return zEdit; }
    void SetSizeFitVert(int v) { sizeFitVert = v; }
    // Sizes the editor to the text while editing.
    void SetExpandEdit(int v) { expandEdit = v; }

    ZPanelMultiLineEditElement(const ZPanelMultiLineEditElement&) = delete;
    ZPanelMultiLineEditElement& operator=(const ZPanelMultiLineEditElement&) = delete;

private:
    ZEditMultiLine* zEdit = nullptr;
    int editX = 0;
    int editY = 0;
    int sizeFitVert = 0;
    int expandEdit = 0;
};
