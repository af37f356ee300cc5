// The colour palette and its pop-up; the swatch controls are ZColorItem.h. Colours are
// COLORREF values; their text is "r,g,b" in decimal.
//
// - `ZColorPanel`: the palette of 70 fixed colours (7 rows of 10 swatch elements on the
//   drawing area `ZColorPanelArea`), and a "その他の色" chooser under them.
// - `ZColorPopup`: a pop-up holding one palette. The application object shares one,
//   170 x 140; an opener re-targets it with SetColorChoListener (and the pop-up's own
//   SetListener for its focus loss).
//
// What the palette reports (lParam the swatch element; its colour is GetMyCR):
// - the pointer over a swatch: WM_COMMAND (ZCOLOR_SWATCH) to the listener;
// - a click on a swatch: WM_COMMAND MAKEWPARAM(ZCOLOR_SWATCH, ZSWATCH_PICKED) to the
//   listener, and WM_COMMAND (ZCOLOR_SWATCH) up the panel's parents;
// - a colour from the dialog: WM_COMMAND (ZCOLOR_MORE, the chooser's window) to the
//   listener and up the panel's parents.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <vector>

#include "ZBitMapControl.h"
#include "ZColorItem.h"
#include "ZPanelColorChoseElement.h"
#include "ZPanelX.h"
#include "ZPopupControl.h"
#include "ZfcExport.h"

class ZLabelX;
class ZPanelControlElement;
class ZPanelControlWrapList;

class ZColorPanelArea;

class ZFC_API ZColorPanel : public ZPanelX {
public:
    ZColorPanel(char* caption, int left, int top, int width, int height);
    // Destroys and deletes the area, the swatches, the label and the chooser.
    ~ZColorPanel() override;

    // A child window of class "ZColorPanel".
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The area above, the chooser and its label below.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // The control that hears the swatches and the more-colours chooser (not owned).
    void SetColorChoListener(ZControl* control);
    // The palette's swatch at row 0..6, column 0..9; null outside.
    ZPanelColorChoseElement* GetColorCho(int row, int column) const;
    // The palette swatch that is `element`, or null.
    ZPanelColorChoseElement* GetColorCho(ZPanelControlElement* element) const;
    // A further swatch, drawn and hit-tested with the palette's.
    ZPanelColorChoseElement* CreateZPanelColorChoseElement(char* caption, int left, int top,
                                                           int width, int height);
    ZColorPanelArea* GetCanpusPanelArea() const { return area.get(); }
    ZLabelX* GetSonotaLb() const { return sonotaLb.get(); }
    ZColorItemChooser* GetSonotaCho() const { return sonotaCho.get(); }

    using Swatches = std::vector<std::unique_ptr<ZPanelColorChoseElement>>;

private:
    Swatches swatches;  // the 70 of the palette first, row by row
    std::unique_ptr<ZColorPanelArea> area;
    int drawLeft = 1;  // the swatches' offsets: the area shows them 1 px up and left
    int drawTop = 1;
    std::unique_ptr<ZLabelX> sonotaLb;
    std::unique_ptr<ZColorItemChooser> sonotaCho;
};

class ZFC_API ZColorPanelArea : public ZBitMapControl {
public:
    // Draws and hit-tests the panel's swatches (borrowed) at the panel's offsets.
    ZColorPanelArea(char* caption, int left, int top, int width, int height,
                    const ZColorPanel::Swatches* swatches, int* drawLeft, int* drawTop);
    ~ZColorPanelArea() override;

    // A child window of class "ZColorPanelArea".
    void Show(HWND parent, int id) override;
    // The background, then every swatch in the visible band.
    void Draw() override;

    // The swatches the pointer can be over (references, owned list).
    ZPanelControlWrapList* GetHitList() const { return hitList.get(); }
    ZPanelColorChoseElement* GetMouseOnElm() const { return hovered; }

    // Hover loop: the swatch under the pointer is hovered until the pointer leaves the
    // area or the release of a press gives up the capture.
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLbuttonDclick(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnEraseBkgnd(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Passed on to the panel.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    // Makes `swatch` (or none) the hovered one and repaints what changed.
    void HoverOver(HWND hwnd, ZPanelColorChoseElement* swatch);
    void Refresh(HWND hwnd);

    std::unique_ptr<ZPanelControlWrapList> hitList;
    ZPanelColorChoseElement* hovered = nullptr;
    const ZColorPanel::Swatches* swatches;
    int* drawLeft;
    int* drawTop;
    std::shared_ptr<int> life;  // watched by the hover loop
};

class ZFC_API ZColorPopup : public ZPopupControl {
public:
    ZColorPopup(char* caption, int left, int top, int width, int height);
    ~ZColorPopup() override;

    // A visible WS_POPUP window of class "ZColorPopup" owned by `owner`.
    void Show(HWND owner, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The frame, and the palette over the whole client area.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The palette's notices stop here.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZColorPanel* GetColorPanel() const { return panel.get(); }

private:
    std::unique_ptr<ZColorPanel> panel;
};
