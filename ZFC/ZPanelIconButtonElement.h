// Windowless icon and picture buttons of a canvas panel, and the icon label.
// - ZPanelIconButtonElement: the state's icon centred in a framed box. A press reports at
//   once (WM_COMMAND with the id, lParam the element) to the canvas panel, then to the
//   listener control; in select-switch mode each press toggles isSelect first, otherwise
//   isSelect is 1 only while the notice is handled. Every hover change asks the host
//   window (ZCANPUS_TOOLTIP) to show the caption as the tooltip.
// - ZPanelIconButtonBottomLbElement: the same with a rounded highlight behind the icon and
//   the caption under it in 7-point text.
// - ZPanelIconButtonLabelElement: an icon at a set place with the caption to its right;
//   reports a release inside to the canvas panel and the listener.
// - ZPanelIconLabelElement: a centred icon only; takes no input.
// - ZPanelPngButtonElement: a PNG resource of the library tinted in the state's pen
//   colour; input as the icon button.
// - ZPanelSvgButtonElement: input as the icon button; it paints nothing of its own.
// - ZPanelLabelButtonElement: a text button; reports a release inside to the canvas
//   panel only.
// The icons belong to whoever made them (icon bank, shared icons, the caller).
#pragma once

#include <windows.h>

#include "IconWriter.h"
#include "ZPanelControlElement.h"
#include "ZfcExport.h"

struct ID2D1DeviceContext5;

class ZFC_API ZPanelIconButtonElement : public ZPanelControlElement, public IconEnableSelectWriter {
public:
    void Show(HWND host, int id) override;
    using ZPanelControlElement::isMouseOver;
    // Also asks the host window to show the caption as the tooltip.
    void isMouseOver(int value) override;
    void Draw(HDC dc) override;
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    // 1: each press toggles isSelect, which stays until the next press.
    void SetSelectSwitch(int v) { selectSwitch = v; }
    int GetSelectSwitch() const { return selectSwitch; }

private:
    int selectSwitch = 0;
};

class ZFC_API ZPanelIconButtonBottomLbElement : public ZPanelIconButtonElement {
public:
    ZPanelIconButtonBottomLbElement();
    void Show(HWND host, int id) override;
    void Draw(HDC dc) override;
    void SetRoundWidth(int v) { roundWidth = v; }
    void SetRoundHeight(int v) { roundHeight = v; }

private:
    int roundWidth = 5;
    int roundHeight = 5;
};

class ZFC_API ZPanelIconButtonLabelElement : public ZPanelControlElement, public IconEnableSelectWriter {
public:
    // The caption rectangle from the icon placement at construction: (-2, 2, 0, 12).
    ZPanelIconButtonLabelElement();
    void Show(HWND host, int id) override;
    void Draw(HDC dc) override;
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    // Data for the owner; the element does not read it.
    RECT* GetMojiRect() { return &mojiRect; }

private:
    RECT mojiRect{};
};

class ZFC_API ZPanelIconLabelElement : public ZPanelControlElement, public IconWriter {
public:
    ZPanelIconLabelElement();
    // Draws the normal icon centred at the top, and records where in the icon place.
    void Draw(HDC dc) override;
    // Cut to 259 bytes, on a character boundary.
    void SetPath(const char* path);
    const char* GetPath() const { return path; }

private:
    char path[260] = {};
};

class ZFC_API ZPanelPngButtonElement : public ZPanelControlElement {
public:
    void Show(HWND host, int id) override;
    using ZPanelControlElement::isMouseOver;
    void isMouseOver(int value) override;
    // The "PNG" resource of the library's own module, tinted; 0 draws nothing.
    void Draw(HDC dc) override;
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    void SetSelectSwitch(int v) { selectSwitch = v; }
    // Kept for the owner; drawing uses the library's module.
    void SetHInst(HINSTANCE h) { hInst = h; }
    HINSTANCE GetHInst() const { return hInst; }
    void SetResourceId(int id) { resourceId = id; }
    int GetResourceId() const { return resourceId; }

private:
    int selectSwitch = 0;
    HINSTANCE hInst = nullptr;
    int resourceId = 0;
};

class ZFC_API ZPanelSvgButtonElement : public ZPanelControlElement {
public:
    void Show(HWND host, int id) override;
    using ZPanelControlElement::isMouseOver;
    void isMouseOver(int value) override;
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    void SetSelectSwitch(int v) { selectSwitch = v; }
    void SetHInst(HINSTANCE h) { hInst = h; }
    HINSTANCE GetHInst() const { return hInst; }
    void SetResourceId(int id) { resourceId = id; }
    int GetResourceId() const { return resourceId; }
    // Not owned.
    void SetD2DContext(ID2D1DeviceContext5* context) { d2d = context; }

private:
    int selectSwitch = 0;
    HINSTANCE hInst = nullptr;
    int resourceId = 0;
    ID2D1DeviceContext5* d2d = nullptr;
};

class ZFC_API ZPanelLabelButtonElement : public ZPanelControlElement {
public:
    void Show(HWND host, int id) override;
    // The reference control's caption when one is set, else the element's own.
    void Draw(HDC dc) override;
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
};
