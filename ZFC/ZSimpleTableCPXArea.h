// The simplest table drawing area of a canvas panel. Besides the plain area's behaviour
// it lets a formula being typed in the canvas's formula edit take cell references with
// the mouse: while the formula edit is in formula mode, a press on a formula or table
// cell does not move the focus; the release inserts the picked reference (B3, or B2:C4
// for a dragged range) at the caret of the formula edit, or of the formula bar's
// reference edit when that has the focus. It also keeps the list of formula cells and
// redraws them (so they are computed again) whenever an element reports a focus change.
// A press captures the mouse but does not take the window focus.
#pragma once

#include <windows.h>

#include <string>

#include "ZCanpusPanelXArea.h"
#include "ZfcExport.h"

class ZPanelControlWrapListList;
class ZPanelSuusikiEditElement;
class ZPanelTableSansyoEditElement;

class ZFC_API ZSimpleTableCPXArea : public ZCanpusPanelXArea {
public:
    ZSimpleTableCPXArea(char* caption, int left, int top, int width, int height,
                        ZPanelElementList* panelList, ZScrollControl2* vertical,
                        ZScrollControl2* horizontal, ZApliState* apli);
    ~ZSimpleTableCPXArea() override;

    void Show(HWND parent, int id) override;
    // The plain area's handling, then on 32915 the formula cells are drawn again.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // In formula mode a press on a formula or table cell starts a reference pick.
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Ends a pick by inserting the reference, or moves the focus as the plain area does.
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // Every formula cell in view drawn into the area's bitmap.
    virtual void DrawSiki();
    // A cell whose caption begins with "=" joins the formula list once; any other leaves it.
    virtual void PrepareSuusikiList(ZPanelSuusikiEditElement* cell);

    using ZCanpusPanelXArea::SetFocusWrapElement;
    // The focus mark becomes the element's entry in the navigation grid, when it has one.
    void SetFocusWrapElement(ZPanelControlElement* e);

    // As the plain area lets go of an element about to be deleted, and a reference pick
    // that started at it starts nowhere.
    void ForgetElement(const ZPanelControlElement* e);
    ZPanelControlElement* GetSansyoStartElm() const { return sansyoStart; }
    // The formula bar's field whose edit window may receive picked references (not owned).
    void SetZPanelTableSansyoEditElement(ZPanelTableSansyoEditElement* e) { sansyoField = e; }
    // The formula cells (not owned).
    void SetSikiList(ZPanelControlWrapList* list) { sikiList = list; }
    ZPanelControlWrapList* GetSikiList() const { return sikiList; }
    // Kept for the owning panel.
    void SetRowHeaderList(ZPanelControlWrapList* list) { rowHeaders = list; }
    ZPanelControlWrapList* GetRowHeaderList() const { return rowHeaders; }
    void SetColumnHeaderList(ZPanelControlWrapList* list) { columnHeaders = list; }
    ZPanelControlWrapList* GetColumnHeaderList() const { return columnHeaders; }
    void SetEditListList(ZPanelControlWrapListList* list) { editListList = list; }
    ZPanelControlWrapListList* GetEditListList() const { return editListList; }

protected:
    // The formula edit's window exists and it is taking a formula.
    virtual bool FormulaMode();
    // Puts `reference` where the user is typing the formula.
    virtual void InsertReference(const std::string& reference);
    // The picked reference of the selection (empty when none fits).
    std::string PickedReference();
    // Replaces the selection of `edit` with `text`, the caret after it.
    static void ReplaceSelection(HWND edit, const std::string& text);

    ZPanelControlElement* sansyoStart = nullptr;
    ZPanelTableSansyoEditElement* sansyoField = nullptr;

private:
    ZPanelControlWrapList* sikiList = nullptr;
    ZPanelControlWrapList* rowHeaders = nullptr;
    ZPanelControlWrapList* columnHeaders = nullptr;
    ZPanelControlWrapListList* editListList = nullptr;
};
