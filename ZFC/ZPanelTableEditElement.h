// One cell of a canvas spreadsheet grid. The cell is a formula edit element: a caption
// that begins with "=" is evaluated over the other cells of its grid each time the cell
// is drawn. It is edited in the canvas's shared rich-text editor (ZRichEditPanel), which
// a click lays over the cell with no height (the first key opens it) and a double click
// opens at once; the editor writes its text back and reports the cell's focus loss.
//
// The cell paints its value in its number, currency and date forms (a negative number
// in red), or its coloured runs, then four independent borders: a left or top border is
// drawn on the neighbour's far edge so two cells share one line, and a border wider than
// 2 pixels moves it and every later border of the same paint one pixel up or left. A
// cell with a drop-down opens the canvas's shared list pop-up from the strip of
// EditRight pixels at its right edge, and shows a small arrow there under the pointer.
//
// Merging, neighbours and the grid lists are the grid's: the cell only keeps their links.
//
// Notices (WM_COMMAND, lParam = the cell): 32918 (edit begins) and 32916 (a list choice,
// or the list closed by losing the focus) to the listener control; 513 (the list is
// about to open without a reference list; the owner may fill the cell's own list) and
// 32915 (focus moved, list choice) to the canvas panel.
#pragma once

#include <windows.h>

#include <memory>

#include "ZEditInCanpus.h"
#include "ZPanelSuusikiEditElement.h"
#include "ZfcExport.h"

class Colorable;
class ZComboPopup;
class ZFontInfoListX;
class ZPanelControlWrapElement;
class ZPanelControlWrapList;
class ZRichEditPanel;
class ZStringList;

// A cell asks its owner to fill its own list before it opens.
constexpr int ZTABLECELL_LIST_WANTED = 513;

class ZFC_API ZPanelTableEditElement : public ZPanelSuusikiEditElement, public ZRichEditCell {
public:
    ZPanelTableEditElement();
    ~ZPanelTableEditElement() override;
    // initializeForConnect, then the merge flags and links and the copy source.
    void initialize() override;
    void Show(HWND host, int id) override;
    void Draw(HDC dc) override;
    // A press in the text part begins editing; in the drop-down strip (or on the edge) of
    // a cell with a drop-down it opens the list.
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    // A choice from the list pop-up (lParam its window).
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    // Opens the editor at its full height.
    LRESULT OnLbuttonDclick(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND host, WPARAM wParam, LPARAM lParam) override;
    // Characters and input-method messages go on to the rich editor panel.
    LRESULT OnChar(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnIMEChar(HWND host, WPARAM wParam, LPARAM lParam) override;
    // A composition's result reaches the cell again as WM_IME_CHAR: nothing is passed on
    // here, so no character is typed twice.
    LRESULT OnIMEComposition(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnIMEStartComposition(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnIMEKeyDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnIMENotify(HWND host, WPARAM wParam, LPARAM lParam) override;

    // ---- borders: for each side a line flag, a pen style (0 solid, else a GDI style
    // number drawn geometric with flat ends), a width, a colour and up to 16 dash lengths.
    virtual void SetLeftPenStyle(int v) { left.style = v; }
    virtual void SetLeftPenWidth(int v) { left.width = v; }
    virtual void SetLeftPenCr(COLORREF c) { left.colour = c; }
    virtual void SetLeftSenBl(int v) { left.line = v; }
    virtual void SetRightPenStyle(int v) { right.style = v; }
    virtual void SetRightPenWidth(int v) { right.width = v; }
    virtual void SetRightPenCr(COLORREF c) { right.colour = c; }
    virtual void SetRightSenBl(int v) { right.line = v; }
    virtual void SetTopPenStyle(int v) { top.style = v; }
    virtual void SetTopPenWidth(int v) { top.width = v; }
    virtual void SetTopPenCr(COLORREF c) { top.colour = c; }
    virtual void SetTopSenBl(int v) { top.line = v; }
    virtual void SetBottomPenStyle(int v) { bottom.style = v; }
    virtual void SetBottomPenWidth(int v) { bottom.width = v; }
    virtual void SetBottomPenCr(COLORREF c) { bottom.colour = c; }
    virtual void SetBottomSenBl(int v) { bottom.line = v; }

    // The canvas's shared rich editor (not owned).
    using ZPanelEditElement::SetZEdit;
    virtual void SetZEdit(ZRichEditPanel* panel) { richEdit = panel; }
    ZRichEditPanel* GetRichZEdit() override { return richEdit; }
    // Puts the blank cell back without touching its place in the grid's lists: state,
    // borders, neighbours, runs, formats, drop-down, lists, look and caption; the editor,
    // pop-up, merge state, list entries, column list and copy source stay.
    virtual void initializeForConnect();

    int GetLeftSenBl() const { return left.line; }
    int GetLeftPenStyle() const { return left.style; }
    int GetLeftPenWidth() const { return left.width; }
    COLORREF GetLeftPenCr() const { return left.colour; }
    DWORD* GetLeftPStyle() { return left.dashes; }
    DWORD GetLeftPStyle(int i) const { return Dash(left, i); }
    void SetLeftCStyle(int n) { left.dashCount = n; }
    int GetLeftCStyle() const { return left.dashCount; }
    int GetTopSenBl() const { return top.line; }
    int GetTopPenStyle() const { return top.style; }
    int GetTopPenWidth() const { return top.width; }
    COLORREF GetTopPenCr() const { return top.colour; }
    DWORD* GetTopPStyle() { return top.dashes; }
    DWORD GetTopPStyle(int i) const { return Dash(top, i); }
    void SetTopCStyle(int n) { top.dashCount = n; }
    int GetTopCStyle() const { return top.dashCount; }
    int GetRightSenBl() const { return right.line; }
    int GetRightPenStyle() const { return right.style; }
    int GetRightPenWidth() const { return right.width; }
    COLORREF GetRightPenCr() const { return right.colour; }
    DWORD* GetRightPStyle() { return right.dashes; }
    DWORD GetRightPStyle(int i) const { return Dash(right, i); }
    void SetRightCStyle(int n) { right.dashCount = n; }
    int GetRightCStyle() const { return right.dashCount; }
    int GetBottomSenBl() const { return bottom.line; }
    int GetBottomPenStyle() const { return bottom.style; }
    int GetBottomPenWidth() const { return bottom.width; }
    COLORREF GetBottomPenCr() const { return bottom.colour; }
    DWORD* GetBottomPStyle() { return bottom.dashes; }
    DWORD GetBottomPStyle(int i) const { return Dash(bottom, i); }
    void SetBottomCStyle(int n) { bottom.dashCount = n; }
    int GetBottomCStyle() const { return bottom.dashCount; }

    // The rich editor's view of the cell: its coloured characters and its selection.
    ZFontInfoListX* GetFontInfoLi() override { return ZPanelEditElement::GetFontInfoLi(); }
    void SetStartSel(int v) override { ZPanelEditElement::SetStartSel(v); }
    void SetEndSel(int v) override { ZPanelEditElement::SetEndSel(v); }

    // 0 none, 1 Western date, 2 era date.
    void SetHidukeKeisiki(int v) { hidukeKeisiki = v; }
    int GetHidukeKeisiki() const { return hidukeKeisiki; }
    void IsComoboAddBl(int v) { comboAdd = v; }
    int IsComoboAddBl() const { return comboAdd; }
    // The name of the list the cell offers; kept to 255 bytes.
    void SetComboSyurui(const char* kind);
    const char* GetComboSyurui() const { return comboSyurui; }
    Colorable* GetPolpenC() { return polpenC.get(); }
    Colorable* GetPolbuckC() { return polbuckC.get(); }
    // The canvas's shared list pop-up (not owned).
    void SetPopUp(ZComboPopup* p) { popup = p; }
    ZComboPopup* GetPopUp() const { return popup; }
    // 1: the list opens upwards from the cell's top edge.
    void SetUeSlideBl(int v) { ueSlide = v; }
    int GetUeSlideBl() const { return ueSlide; }
    // 0 takes the cell's width at the next opening.
    void SetComboPopWidth(int w) { popWidth = w; }
    int GetComboPopWidth() const { return popWidth; }
    void SetComboPopHeight(int h) { popHeight = h; }
    int GetComboPopHeight() const { return popHeight; }
    int GetCurrentPopHeight() const { return shownHeight; }
    void SetComboPopRowHeight(int h) { rowHeight = h; }
    int GetComboPopRowHeight() const { return rowHeight; }
    POINT GetComboPoint() const { return anchor; }
    // The cell's own list (owned), shown when no reference list is set.
    ZStringList* GetStringList() { return ownList.get(); }
    // An owner's list (not owned), shown in place of the own list.
    void SetSansyoStringList(ZStringList* list) { sansyoList = list; }
    ZStringList* GetSansyoStringList() const { return sansyoList; }

    // Merging: the visible top-left cell of a block (with its bottom-right cell), or a
    // cell under a block (with the block's anchor).
    void isConnectViewElm(int v);
    int isConnectViewElm() const { return connectView; }
    void isConnectHideElm(int v);
    int isConnectHideElm() const { return connectHide; }
    void SetRightBottomElement(ZPanelTableEditElement* e) { rightBottom = e; }
    ZPanelTableEditElement* GetRightBottomElement() const { return rightBottom; }
    void SetLeftTopElement(ZPanelTableEditElement* e) { leftTop = e; }
    ZPanelTableEditElement* GetLeftTopElement() const { return leftTop; }

    // Neighbours: setting a left (top) neighbour makes this cell its right (bottom) one.
    void SetLeftElm(ZPanelTableEditElement* e);
    ZPanelTableEditElement* GetLeftElm() const { return leftElm; }
    void SetTopElm(ZPanelTableEditElement* e);
    ZPanelTableEditElement* GetTopElm() const { return topElm; }
    void SetRightElm(ZPanelTableEditElement* e) { rightElm = e; }
    ZPanelTableEditElement* GetRightElm() const { return rightElm; }
    void SetBottomElm(ZPanelTableEditElement* e) { bottomElm = e; }
    ZPanelTableEditElement* GetBottomElm() const { return bottomElm; }

    // The cell's own entries in the grid's reference lists, and its column's list.
    void SetCreateFocusWrapelm(ZPanelControlWrapElement* w) { createFocusWrap = w; }
    ZPanelControlWrapElement* GetCreateFocusWrapelm() const { return createFocusWrap; }
    void SetFocusWrapelm(ZPanelControlWrapElement* w) { focusWrap = w; }
    ZPanelControlWrapElement* GetFocusWrapelm() const { return focusWrap; }
    void SetSelectionWrapelm(ZPanelControlWrapElement* w) { selectionWrap = w; }
    ZPanelControlWrapElement* GetSelectionWrapelm() const { return selectionWrap; }
    void SetEditWrapElm(ZPanelControlWrapElement* w) { editWrap = w; }
    ZPanelControlWrapElement* GetEditWrapElm() const { return editWrap; }
    void SetColEditList(ZPanelControlWrapList* l) { colEditList = l; }
    ZPanelControlWrapList* GetColEditList() const { return colEditList; }
    // Where the content was copied from; kept and stored by the grid.
    void SetCopyMotoRow(int v) { copyMotoRow = v; }
    int GetCopyMotoRow() const { return copyMotoRow; }
    void SetCopyMotoColumn(int v) { copyMotoColumn = v; }
    int GetCopyMotoColumn() const { return copyMotoColumn; }

    // Lays the rich editor over the cell with height `h` (0: opened by the first key) and
    // gives it the keyboard focus.
    void PrepareEdit(int h);
    // A copied cell keeps its caption as it stands.
    void ConvertCopyMotoCaption() override {}

    ZPanelTableEditElement(const ZPanelTableEditElement&) = delete;
    ZPanelTableEditElement& operator=(const ZPanelTableEditElement&) = delete;

protected:
    // The cell in draw coordinates (canvas minus the scroll offsets).
    RECT CellRect() const;
    // The pointer in the host's client coordinates (the capture is released).
    POINT PointerIn(HWND host) const;
    // Fill and frame in the state's colours; returns the text colour of that state.
    COLORREF PaintGround(HDC dc);
    // The four borders, left, top, right, bottom.
    void PaintBorders(HDC dc);

private:
    struct Side {
        int line = 0;
        int style = 0;
        int width = 1;
        COLORREF colour = 0;
        DWORD dashes[16] = {};
        int dashCount = 0;
    };
    static DWORD Dash(const Side& s, int i) { return i >= 0 && i < 16 ? s.dashes[i] : 0; }

    void PaintText(HDC dc, COLORREF colour);
    void PaintArrow(HDC dc);
    void OpenList();
    void CollapseList();
    bool FromPopup(LPARAM l) const;
    void Forward(UINT msg, WPARAM wParam, LPARAM lParam);

    ZRichEditPanel* richEdit = nullptr;
    Side left, top, right, bottom;
    int hidukeKeisiki = 0;
    int comboAdd = 0;
    char comboSyurui[256] = {};
    std::unique_ptr<Colorable> polpenC;
    std::unique_ptr<Colorable> polbuckC;
    ZComboPopup* popup = nullptr;
    int rollDown = 20;
    int ueSlide = 0;
    int popWidth = 150;
    POINT anchor{0, 0};
    int popHeight = 100;
    int shownHeight = 100;
    int rowHeight = 20;
    std::unique_ptr<ZStringList> ownList;
    ZStringList* sansyoList = nullptr;
    int connectView = 0;
    int connectHide = 0;
    ZPanelTableEditElement* rightBottom = nullptr;
    ZPanelTableEditElement* leftTop = nullptr;
    ZPanelTableEditElement* leftElm = nullptr;
    ZPanelTableEditElement* topElm = nullptr;
    ZPanelTableEditElement* rightElm = nullptr;
    ZPanelTableEditElement* bottomElm = nullptr;
    ZPanelControlWrapElement* createFocusWrap = nullptr;
    ZPanelControlWrapElement* focusWrap = nullptr;
    ZPanelControlWrapElement* selectionWrap = nullptr;
    ZPanelControlWrapElement* editWrap = nullptr;
    ZPanelControlWrapList* colEditList = nullptr;
    int copyMotoRow = 0;
    int copyMotoColumn = 0;
};
