// The two small cells that complete a canvas spreadsheet.
//
// ZPanelTableCheckElement is a grid cell that shows a check box instead of text: its
// caption is "1" when ticked and the empty text when not. A click toggles it; the key 1
// (or numeric-pad 1) ticks it and never clears it. It keeps every table-cell member
// (borders, neighbours, merge state) and its value is only the caption. Notices: 32916
// to the listener before a click changes the value; 32915 and then, when the caption
// really changed, 511 to the canvas panel (the grid commits the change).
//
// ZPanelTableSansyoEditElement is the edit field of a table's tool bar, the formula bar:
// no grid cell, it edits the text of the cell current in the grid through the canvas's
// shared reference edit window. Focused, it lays that window 1 pixel inside itself and
// sends 32918 to its listener; losing the focus, it collapses the window and sends 32916
// (without comparing the caption) to its listener and 32915 to the canvas panel.
#pragma once

#include <windows.h>

#include "ZPanelEditElement.h"
#include "ZPanelTableEditElement.h"
#include "ZfcExport.h"

// A check cell's caption changed.
constexpr int ZTABLECHECK_CHANGED = 511;

class ZFC_API ZPanelTableCheckElement : public ZPanelTableEditElement {
public:
    ZPanelTableCheckElement();
    ~ZPanelTableCheckElement() override;
    void Show(HWND host, int id) override;
    using ZPanelControlElement::isFocus;
    // Only the flag: a check cell moves no editor.
    void isFocus(int value) override;
    // The state's ground and frame, the box (ticked for "1" only), the four borders.
    void Draw(HDC dc) override;
    // Toggles between "1" and the empty text.
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLbuttonDclick(HWND host, WPARAM wParam, LPARAM lParam) override;
    // 1 and numeric-pad 1 tick the box, whether or not it is enabled.
    LRESULT OnKeyDown(HWND host, WPARAM wParam, LPARAM lParam) override;

private:
    // 32915, then 511 when the caption differs from the one marked before the change.
    void TellChange();
};

class ZFC_API ZPanelTableSansyoEditElement : public ZPanelEditElement {
public:
    ZPanelTableSansyoEditElement();
    ~ZPanelTableSansyoEditElement() override;
    void Show(HWND host, int id) override;
    using ZPanelControlElement::isFocus;
    // 1: lends the reference edit window to this field; 0: takes it back (see above).
    void isFocus(int value) override;
    // The grid cell whose text the field shows and edits (not owned).
    virtual void SetSansyoEdit(ZPanelTableEditElement* cell) { sansyoEdit = cell; }
    ZPanelTableEditElement* GetSansyoEdit() const { return sansyoEdit; }

private:
    ZPanelTableEditElement* sansyoEdit = nullptr;
    POINT editAt{0, 0};
    bool ending = false;  // a focus loss under way
};
