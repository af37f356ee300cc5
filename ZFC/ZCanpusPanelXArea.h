// The drawing and hit-test area of a canvas panel (ZCanpusPanelX.h): one back-buffered
// child window that fills the panel less its scroll bars, paints the panel's windowless
// elements into its bitmap and routes mouse and keyboard input to them.
//
// Coordinates. Every element has a rectangle in canvas pixels. It is drawn and hit-tested
// at its client position, the canvas position less the values behind the two offset
// pointers it borrows: normally the panel's DrawLeft and DrawTop (L and T), which are 1
// at rest and grow as the canvas scrolls, so canvas (1, 1) is the area's top-left client
// pixel at rest. Scrolling changes those two integers and nothing else. A frozen band is
// a strip of elements that keeps still in one direction: the frozen top rows (column
// headers) point their top offset at the area's constant 0, so they scroll sideways but
// never up or down, and the frozen left columns (row headers) point their left offset at
// it; the corner element points both. FixTop and FixLeft are the client height and
// width of those bands; FixRight is the client x where a frozen right band starts.
// Frozen elements stay in the panel's list too: they are drawn there and again over the
// scrolled content by DrawFix.
//
// The area owns the decisions (drawing order, the fixed hit order, the frozen bands, the
// selection, the focus walk over its key rows, hover and capture) through the
// window-free units of canvas/CanvasRules.h, canvas/CanvasPaint.h and canvas/CanvasKeys.h, and
// the shared windows that elements borrow: the in-canvas editors (ids 454, 480, 594, and
// 456 inside the rich edit panel), the list pop-ups, and the drag feedback windows.
//
// The variants change one behaviour each: ZMessageRowCPXArea selects whole message rows
// with their selected flag, ZMouseOnFocusCPXArea takes the keyboard focus as soon as the
// pointer is over an element, ZTabCPXArea is a strip of sheet tabs.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <memory>

#include "ZBitMapControl.h"
#include "ZCanpusElmRoles.h"
#include "ZPanelControlWrapList.h"
#include "ZfcExport.h"

class DragArea;
class DragLine;
class SetsumeiArea;
class ShadowDivider;
class ZApliState;
class ZCarenderPopup;
class ZColorPopup;
class ZComboCheckPopup;
class ZComboPopup;
class ZEditInCanpus;
class ZEditMultiLine;
class ZFileListX;
class ZIntListX;
class ZPanelControlElement;
class ZPanelElementList;
class ZRichEditPanel;
class ZSansyoEditInCanpus;
class ZScrollControl2;
class ZSuusikiEdit;
class ZYomikomiPopupX2;

class ZFC_API ZCanpusPanelXArea : public ZBitMapControl, public ZCanpusPointerArea {
public:
    // Makes every list empty and the shared objects without windows; the panel gives
    // the image list and the offset pointers afterwards.
    ZCanpusPanelXArea(char* caption, int left, int top, int width, int height,
                      ZPanelElementList* panelList, ZScrollControl2* vertical,
                      ZScrollControl2* horizontal, ZApliState* apli);
    // Destroys the windows of the shared objects and feedback windows, then deletes
    // them and the lists (never the elements).
    ~ZCanpusPanelXArea() override;

    // ---- drawing ----
    using ZBitMapControl::Draw;
    // The ground, the panel list in order, the pictures, the frozen bands.
    void Draw() override;
    virtual void DrawFix();
    virtual void DrawRightFix();
    virtual void DrawGazouPnlList();
    // Redraws one element into the bitmap, unless a frozen band lies over it, and
    // invalidates the area.
    void RedrawElm(ZPanelControlElement* element);
    // The panel's offsets moved by (dx, dy) along one axis: what is drawn moves with
    // them and only the strip that comes into view, the frozen bands and the frame are
    // painted, as a full Draw would paint them (canvas::PlanScroll); an area that does
    // not shift on scroll, or a larger step, is drawn whole. Invalidates the area.
    void ScrollDrawn(int dx, int dy);
    // Whether a scroll step may move what is drawn: true for the framework's own areas,
    // whose every pixel moves with the offsets except the frozen bands and the frame. A
    // derived area that paints anything fixed to the client or to the view keeps the
    // answer false, or says true when its drawing moves with the offsets too.
    virtual bool ShiftsOnScroll() const;

    // ---- lifecycle ----
    // Empties the role lists for a rebuild and forgets the hovered, focused, corner and
    // resized elements; radio groups, message rows and menu settings stay.
    virtual void InitControl();

    // ---- mouse steps that derived areas replace ----
    virtual void PrepareDragStart(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual void PrepareMouseOnElmLbt(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual void DragAndRenewSelectionList(HWND hwnd);
    virtual void DragAndRenewFocus(HWND hwnd);
    virtual void CeheckSelectionMouseonElm();
    // Derived areas that drag their own elements answer non-zero (0 here).
    virtual int IsDraggingElement();

    // ---- window ----
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseLeave(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnRButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLbuttonDclick(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The drop element, then the first drop target under the drop point, get the drop;
    // the area finishes it (DragFinish) afterwards: elements must not.
    LRESULT OnDropFiles(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCTLColorStatic(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCTLColorEdit(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The wheel goes to the panel, which scrolls.
    LRESULT OnMouseWheel(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // ---- mouse operations ----
    // Clears the hovered element's flag and redraws it and the bands over it.
    void ClearMouseOnElm();
    // 0 while a header resize is armed; else clears the header press flags and says 1.
    int IsResizing();
    // Ends an armed header resize (494 or 495 to the parent); 1 when it ended one.
    int RenewResizeFixLb(HWND hwnd, WPARAM wParam, LPARAM lParam);
    ZPanelControlElement* PrepareGazouDragStart();
    ZPanelControlElement* PrepareDividerDragStart();
    // The selected element nearest the top-left (bottom-right) corner.
    ZPanelControlElement* GetSelectionLeftTopElm();
    ZPanelControlElement* GetSelectionRightBottomElm();

    // ---- frozen bands ----
    // Each joins the band's list and points the element's offset in that direction at
    // the area's constant 0. A column header's right edge and a row header's bottom edge
    // resize their column or row unless registered "NonResize".
    void AddFixColumnControl(ZPanelControlElement* e);
    void AddFixColumnControlNonResize(ZPanelControlElement* e);
    void AddFixRowControl(ZPanelControlElement* e);
    void AddFixRowControlNonResize(ZPanelControlElement* e);
    void AddFixRightColumnControl(ZPanelControlElement* e);
    void AddFixBottomRowControl(ZPanelControlElement* e);
    void SetFixCornerElm(ZPanelControlElement* e);
    ZPanelControlElement* GetFixCornerElm() const { return fixCorner; }
    int GetFixTop() const { return fixTop; }
    void SetFixTop(int v) { fixTop = v; }
    int GetFixLeft() const { return fixLeft; }
    void SetFixLeft(int v) { fixLeft = v; }
    int GetFixRight() const { return fixRight; }
    void SetFixRight(int v) { fixRight = v; }
    int GetFixBottom() const { return fixBottom; }
    void SetFixBottom(int v) { fixBottom = v; }
    int* GetFixDrawTop() { return &fixDrawTop; }
    int* GetFixDrawLeft() { return &fixDrawLeft; }

    // ---- offsets and lists ----
    void SetDrawLeft(int* offset) { drawLeft = offset; }
    void SetDrawTop(int* offset) { drawTop = offset; }
    int GetDrawLeft() const { return drawLeft ? *drawLeft : 1; }
    int GetDrawTop() const { return drawTop ? *drawTop : 1; }
    ZPanelElementList* GetPanelElmList() const { return panelList; }
    void SetGazouZPanelElementList(ZPanelElementList* list) { gazouList = list; }
    ZPanelElementList* GetGazouZPanelElementList() const { return gazouList; }
    ZScrollControl2* GetVerticalScroll() const { return vScroll; }
    ZScrollControl2* GetHorizonScroll() const { return hScroll; }
    ZApliState* GetApliState() const { return apli; }

    ZPanelControlWrapList* GetMouseCheckList() const { return mouseCheckList.get(); }
    ZPanelControlWrapList* GetGazouMouseCheckList() const { return gazouMouseCheckList.get(); }
    ZPanelControlWrapList* GetFocusElmList() const { return focusList.get(); }
    ZPanelControlWrapElement* GetFocusWrapElement() const { return focusWrap; }
    void SetFocusWrapElement(ZPanelControlWrapElement* w) { focusWrap = w; }
    void InitFocusWrapElement() { focusWrap = nullptr; }
    // The focused element, or null.
    ZPanelControlElement* GetFocusElement() const;
    ZPanelControlWrapListList* GetKeyDownListList() const { return keyRows.get(); }
    ZPanelControlWrapList* GetUpdElmList() const { return updList.get(); }
    ZPanelControlElement* GetMouseOnElement() const { return mouseOn; }
    void SetMouseOnElement(ZPanelControlElement* e) { mouseOn = e; }
    void InitMouseOnElm() { mouseOn = nullptr; }
    // An element about to be deleted: every pointer the area keeps to that one element
    // (hovered, focused, dragged, resized, under the tool tip, taking dropped files) lets
    // go of it. Called while the element's entries are still in the lists, since the
    // focus is held as one of them.
    void ForgetElement(const ZPanelControlElement* e);
    ZPanelControlElement* GetGazouLbtOnElement() const { return gazouDragged; }
    void InitGazouLbtOnElement() { gazouDragged = nullptr; }
    ZPanelControlWrapList* GetSelectionList() const { return selectable.get(); }
    ZPanelControlWrapList* GetSelectionTrueList() const { return selection.get(); }
    ZPanelControlWrapList* GetEditElmList() const { return editSelection.get(); }
    ZPanelControlWrapListList* GetMovableprintList() const { return movablePrint.get(); }
    ZPanelControlWrapListList* GetTableCtlListList() const { return tableCtlRows.get(); }
    ZPanelControlWrapList* GetFixColumnElmList() const { return fixColumns.get(); }
    ZPanelControlWrapList* GetFixRowElmList() const { return fixRows.get(); }
    ZPanelControlWrapList* GetRightFixColumnElmList() const { return fixRightColumns.get(); }
    ZPanelControlWrapList* GetBottomFixRowElmList() const { return fixBottomRows.get(); }
    ZPanelControlWrapList* GetFixRowPrintKeyElmList() const { return fixRowPrintKeys.get(); }
    ZPanelControlWrapList* GetResizeColumnFixList() const { return selectedColumnHeaders.get(); }
    ZPanelControlWrapList* GetResizeRowFixList() const { return selectedRowHeaders.get(); }
    ZPanelControlWrapList* GetResizeColumnList() const { return columnHeaders.get(); }
    ZPanelControlWrapList* GetResizeRowList() const { return rowHeaders.get(); }
    int GetResizeColumnWidth() const { return resizeColumnWidth; }
    ZPanelControlElement* GetResizeColumnElement() const { return resizeColumn; }
    void InitResizeColumnElement() { resizeColumn = nullptr; }
    int GetResizeRowHeight() const { return resizeRowHeight; }
    ZPanelControlElement* GetResizeRowElement() const { return resizeRow; }
    void InitResizeRowElement() { resizeRow = nullptr; }
    int IsResizeColumnEnable() const { return columnResizeEnabled; }
    void IsResizeColumnEnable(int v) { columnResizeEnabled = v; }
    int IsResizeRowEnable() const { return rowResizeEnabled; }
    void IsResizeRowEnable(int v) { rowResizeEnabled = v; }
    int IsResizeColumnArmed() const { return columnResizeArmed; }
    int IsResizeRowArmed() const { return rowResizeArmed; }
    int GetDrawSukimaTop() const { return sukimaTop; }
    void SetDrawSukimaTop(int v) { sukimaTop = v; }
    int GetDrawSukimaLeft() const { return sukimaLeft; }
    void SetDrawSukimaLeft(int v) { sukimaLeft = v; }
    ZColorPopup* GetColorPop() const { return colorPop; }
    void SetColorPop(ZColorPopup* p) { colorPop = p; }
    ZPanelControlWrapListList* GetRadioBtListList() const { return radioGroups.get(); }
    HWND GetHTool() const { return hTool; }
    RECT* GetMouseMoveEscapeRect() { return &escapeRect; }
    RECT* GetMouseMoveEscapeRect2() { return &escapeRect2; }
    ZPanelControlWrapList* GetMessageRowList() const { return messageRows.get(); }
    void SetDropFileElm(ZPanelControlElement* e) { dropElm = e; }
    ZFileListX* GetSelectZFileListX() const { return selectedFiles.get(); }
    void SetDragFilelistBl(int v) { dragFilelistBl = v ? 1 : 0; }
    int GetDragFilelistBl() const { return dragFilelistBl; }
    int GetRMenu() const { return rMenu; }
    void SetRMenu(int id) { rMenu = id; }
    ZIntListX* GetUnenableMenuList() const { return unenableMenus.get(); }
    ZPanelControlWrapList* GetChangeList() const { return changeList.get(); }
    ZPanelControlWrapList* GetDividerList() const { return dividers.get(); }
    void InitDividerLbtOnElement() { dividerDragged = nullptr; }
    ShadowDivider* GetShadowDivider() const { return shadowDivider; }
    ZPanelControlWrapList* GetDropFileList() const { return dropTargets.get(); }
    // The rubber band's corners in canvas coordinates: the press and the last point.
    POINT GetDragStartPoint() const { return pressCanvas; }
    POINT GetDragEndPoint() const { return bandEndCanvas; }

    // ---- shared windows and their creation flags ----
    ZComboPopup* GetComboPop() const { return comboPop; }
    // Replaces the combo pop-up the area lends (not owned then; the area's own stays).
    void SetZComboPopup(ZComboPopup* popup) { comboPop = popup; }
    ZComboCheckPopup* GetComboCheckPop() const { return comboCheckPop.get(); }
    // The area's month pop-up; it gets a window only when its creation flag was set.
    ZCarenderPopup* GetCarenderPop() const { return carenderPop.get(); }
    ZEditMultiLine* GetZEditMultiLine() const { return editMulti.get(); }
    ZEditInCanpus* GetZEdit() const { return edit.get(); }
    ZEditInCanpus* GetZHankakuEdit() const { return hankakuEdit.get(); }
    ZEditInCanpus* GetZNumberEdit() const { return numberEdit.get(); }
    ZEditInCanpus* GetZPassEdit() const { return passEdit.get(); }
    ZSansyoEditInCanpus* GetZSansyoEdit() const { return sansyoEdit.get(); }
    ZRichEditPanel* GeZRichEdit() const { return richEdit.get(); }
    ZSuusikiEdit* GetZSuusikiEdit() const { return suusikiEdit.get(); }
    DragArea* GetDragArea() const { return dragArea.get(); }
    DragLine* GetDragLine() const { return dragLine.get(); }
    SetsumeiArea* GetSetsumeiArea() const { return setsumei.get(); }
    void IsComboCreateBl(int v) { flags.combo = v; }
    void IsComboCheckCreateBl(int v) { flags.comboCheck = v; }
    void IsCarenderPopCreateBl(int v) { flags.carender = v; }
    void IsEditMultiCreateBl(int v) { flags.editMulti = v; }
    void IsEditCreateBl(int v) { flags.edit = v; }
    void IsEditHankakuCreateBl(int v) { flags.hankaku = v; }
    void IsEditNumberCreateBl(int v) { flags.number = v; }
    void IsEditPassCreateBl(int v) { flags.pass = v; }
    void IsSansyoEditCreateBl(int v) { flags.sansyo = v; }
    void IsRichEditCreateBl(int v) { flags.rich = v; }
    void IsSuusikiEditCreateBl(int v) { flags.suusiki = v; }
    void IsDragAreaCreateBl(int v) { flags.dragArea = v; }
    void IsRcCreateBl(int v) { flags.resize = v; }
    void IsToolCreateBl(int v) { flags.tool = v; }
    void IsDividerCreateBl(int v) { flags.divider = v; }

    ZCanpusPanelXArea(const ZCanpusPanelXArea&) = delete;
    ZCanpusPanelXArea& operator=(const ZCanpusPanelXArea&) = delete;

    // The client size (the stored size while there is no window).
    int ClientWidth() const;
    int ClientHeight() const;
    // The client point of the last mouse message the area handled (a release: where it fell).
    POINT GetLastClient() const override { return lastClient; }

protected:
    // Every element of the panel list that shows, in list order.
    void DrawPanelList();
    // The press point in canvas coordinates and on the screen, kept by PrepareDragStart.
    POINT pressCanvas{0, 0};
    POINT pressScreen{0, 0};
    POINT bandEndCanvas{0, 0};
    // The client point of the last mouse message the area handled.
    POINT lastClient{0, 0};
    // Set while the left button went down on a frozen top row or left column.
    int columnHeaderPressed = 0;
    int rowHeaderPressed = 0;
    // Hides a feedback window (moved to 0, 0 with an empty size).
    static void Hide(ZControl* window);
    // The rubber band to the cursor, and the auto-scroll while the cursor is outside.
    void RubberBandStep(HWND hwnd, POINT client, bool scroll);
    // The column resize drag step; false when no column header is under the point.
    bool ColumnResizeStep(HWND hwnd, POINT client, bool explain);
    // Steps 1 to 4 of a press on the hovered element: the selection emptied (unless
    // Ctrl), the focus moved, the element scrolled out from under the frozen columns.
    // False when no element is hovered.
    bool PressHovered(HWND hwnd);
    // Arms the column resize on `header`, or disarms it and forgets the element (null).
    void ArmColumnResize(ZPanelControlElement* header)
    {
        resizeColumn = header;
        columnResizeArmed = header ? 1 : 0;
    }
    // Sets the hovered element by the frozen switch.
    void FrozenSwitch(ZPanelControlElement* e);
    // The hovered element changed to `winner`: the old one and the new one redrawn.
    void TakeHover(ZPanelControlElement* winner);
    // Ends hovering: feedback hidden, resize disarmed, capture released.
    void ExitHover(HWND hwnd);
    bool CtrlHeld() const;
    // The loading pop-up a large paste shows: the application object's.
    virtual ZYomikomiPopupX2* GetPastePopup();
    // Watched by the nested hover loop: ends with the object.
    std::shared_ptr<int> life;

private:
    // The hover loop of OnMouseMove and the drag step of a move with the button held.
    LRESULT HoverLoop(HWND hwnd, WPARAM wParam, LPARAM lParam);
    // What one hover move decides; false when the loop ends.
    bool HoverStep(HWND hwnd, POINT client, bool* keepCapture);
    void DragStep(HWND hwnd, POINT client);
    void ShowContextMenu(HWND hwnd);
    void CreateSharedWindows(HWND hwnd);
    void HideSharedWindows();
    void DestroySharedWindows();
    void ShowTooltipFor(ZPanelControlElement* e);
    // Keys.
    LRESULT Navigate(HWND hwnd, WPARAM key);
    void ClearSelectedValues(HWND hwnd);
    LRESULT CopySelection(HWND hwnd);
    void Paste(HWND hwnd);
    void PasteText(HWND hwnd, const char* text, size_t length);
    void MoveFocus(HWND hwnd, ZPanelControlElement* from, ZPanelControlElement* to);
    // Scrolls one step of `command` by `amount` on the bar it belongs to, when shown.
    void ScrollBar(int command, int amount);
    // The frozen list that holds e (for the redraw rules).
    int FrozenListOf(const ZPanelControlElement* e) const;
    bool IsEditorWindow(HWND h) const;

    ZApliState* apli;
    std::unique_ptr<ZPanelControlWrapList> mouseCheckList;
    std::unique_ptr<ZPanelControlWrapList> gazouMouseCheckList;
    std::unique_ptr<ZPanelControlWrapList> focusList;
    ZPanelControlWrapElement* focusWrap = nullptr;
    std::unique_ptr<ZPanelControlWrapListList> keyRows;
    std::unique_ptr<ZPanelControlWrapList> updList;
    ZPanelControlElement* mouseOn = nullptr;
    ZPanelControlElement* gazouDragged = nullptr;
    POINT gazouGrab{0, 0};
    std::unique_ptr<ZPanelControlWrapList> selectable;
    std::unique_ptr<ZPanelControlWrapList> selection;
    std::unique_ptr<ZPanelControlWrapList> editSelection;
    std::unique_ptr<ZPanelControlWrapListList> movablePrint;
    std::unique_ptr<ZPanelControlWrapListList> tableCtlRows;

    // Shared windows: the area owns them (the combo pop-up may be replaced by a borrowed
    // one; ownComboPop keeps the area's own).
    std::unique_ptr<ZComboPopup> ownComboPop;
    ZComboPopup* comboPop = nullptr;
    std::unique_ptr<ZComboCheckPopup> comboCheckPop;
    std::unique_ptr<ZCarenderPopup> carenderPop;
    std::unique_ptr<ZEditMultiLine> editMulti;
    std::unique_ptr<ZEditInCanpus> edit;
    std::unique_ptr<ZEditInCanpus> hankakuEdit;
    std::unique_ptr<ZEditInCanpus> numberEdit;
    std::unique_ptr<ZEditInCanpus> passEdit;
    std::unique_ptr<ZSansyoEditInCanpus> sansyoEdit;
    std::unique_ptr<ZRichEditPanel> richEdit;
    std::unique_ptr<ZSuusikiEdit> suusikiEdit;
    struct Flags {
        int combo = 0, comboCheck = 0, carender = 0, editMulti = 0, edit = 0, hankaku = 0,
            number = 0, pass = 0, sansyo = 0, rich = 0, suusiki = 0, dragArea = 0, resize = 0,
            tool = 0, divider = 0;
    } flags;

    ZPanelElementList* panelList;
    ZPanelElementList* gazouList = nullptr;
    ZScrollControl2* vScroll;
    ZScrollControl2* hScroll;
    int* drawLeft = nullptr;
    int* drawTop = nullptr;
    std::unique_ptr<ZPanelControlWrapList> fixColumns;
    std::unique_ptr<ZPanelControlWrapList> fixRows;
    std::unique_ptr<ZPanelControlWrapList> fixRightColumns;
    std::unique_ptr<ZPanelControlWrapList> fixBottomRows;
    std::unique_ptr<ZPanelControlWrapList> fixRowPrintKeys;
    ZPanelControlElement* fixCorner = nullptr;
    int fixTop = 0;
    int fixLeft = 0;
    int fixRight = 0;
    int fixBottom = 0;
    int fixDrawTop = 0;   // always 0: the offset frozen elements borrow
    int fixDrawLeft = 0;

    std::unique_ptr<DragArea> dragArea;
    HCURSOR arrowCursor;
    HCURSOR sizeWECursor;
    HCURSOR sizeNSCursor;
    std::unique_ptr<ZPanelControlWrapList> selectedColumnHeaders;
    std::unique_ptr<ZPanelControlWrapList> selectedRowHeaders;
    int resizeColumnWidth = 0;
    std::unique_ptr<ZPanelControlWrapList> columnHeaders;
    ZPanelControlElement* resizeColumn = nullptr;
    int columnResizeEnabled = 1;
    int columnResizeArmed = 0;
    int resizeRowHeight = 0;
    std::unique_ptr<ZPanelControlWrapList> rowHeaders;
    ZPanelControlElement* resizeRow = nullptr;
    int rowResizeEnabled = 1;
    int rowResizeArmed = 0;
    std::unique_ptr<DragLine> dragLine;
    std::unique_ptr<SetsumeiArea> setsumei;
    int sukimaTop = 0;
    int sukimaLeft = 0;
    ZColorPopup* colorPop = nullptr;
    std::unique_ptr<ZPanelControlWrapListList> radioGroups;
    HWND hTool = nullptr;
    TOOLINFOA toolInfo{};
    ZPanelControlElement* toolElm = nullptr;
    char toolText[260] = {};
    RECT escapeRect{0, 0, 0, 0};
    RECT escapeRect2{0, 0, 0, 0};
    std::unique_ptr<ZPanelControlWrapList> messageRows;
    ZPanelControlElement* dropElm = nullptr;
    std::unique_ptr<ZFileListX> selectedFiles;
    int dragFilelistBl = 0;
    int rMenu = 0;
    std::unique_ptr<ZIntListX> unenableMenus;
    std::unique_ptr<ZPanelControlWrapList> changeList;
    std::unique_ptr<ZPanelControlWrapList> dividers;
    ZPanelControlElement* dividerDragged = nullptr;
    POINT dividerGrab{0, 0};
    RECT* dividerRange = nullptr;
    ShadowDivider* shadowDivider;  // owned (canvas/CanvasBars.h makes and deletes it)
    std::unique_ptr<ZPanelControlWrapList> dropTargets;
    bool leaveTracked = false;  // a WM_MOUSELEAVE is asked for while an element is hovered
};

// A list of message rows: one row selected at a time with its selected flag; no pictures.
class ZFC_API ZMessageRowCPXArea : public ZCanpusPanelXArea {
public:
    using ZCanpusPanelXArea::ZCanpusPanelXArea;
    void Show(HWND parent, int id) override;
    // The ground without a frame, the panel list, then the frozen bands of this class.
    void Draw() override;
    void DrawFix() override;
    void PrepareMouseOnElmLbt(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void DragAndRenewSelectionList(HWND hwnd) override;
    // Makes `e` the single selected row.
    virtual void SelectionElem(ZPanelControlElement* e);
};

// Takes the keyboard focus as soon as the pointer is over an element, and holds no
// capture while hovering.
class ZFC_API ZMouseOnFocusCPXArea : public ZCanpusPanelXArea {
public:
    using ZCanpusPanelXArea::ZCanpusPanelXArea;
    void Show(HWND parent, int id) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

// The strip of sheet tabs under a spreadsheet: tabs and the strip's buttons, one
// selected tab, and the tabs selected with Ctrl.
class ZFC_API ZTabCPXArea : public ZCanpusPanelXArea {
public:
    ZTabCPXArea(char* caption, int left, int top, int width, int height,
                ZPanelElementList* panelList, ZScrollControl2* vertical,
                ZScrollControl2* horizontal, ZApliState* apli);
    ~ZTabCPXArea() override;

    void Show(HWND parent, int id) override;
    // 517 and 522 (a tab clicked, lParam the tab) select it first; every command goes on
    // to the parent.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void InitControl() override;
    // The ground without a frame, the panel list, then the strip's buttons.
    void Draw() override;

    void ClickTab(ZPanelControlElement* tab);
    void SetSelectTab(ZPanelControlElement* tab);
    ZPanelControlElement* GetTabOfId(int id);

    ZPanelControlWrapList* GetTabList() const { return tabs.get(); }
    ZPanelControlWrapList* GetBtList() const { return buttons.get(); }
    ZPanelControlElement* GetSelectTab() const { return selected; }
    ZPanelControlElement* GetMoveTab() const { return moving; }
    void SetMoveTab(ZPanelControlElement* tab) { moving = tab; }
    ZPanelControlWrapList* GetSelectionTabList() const { return selectedTabs.get(); }

private:
    std::unique_ptr<ZPanelControlWrapList> tabs;
    std::unique_ptr<ZPanelControlWrapList> buttons;
    ZPanelControlElement* selected = nullptr;
    ZPanelControlElement* moving = nullptr;
    std::unique_ptr<ZPanelControlWrapList> selectedTabs;
};
