// The table drawing areas of a canvas panel: a panel installs one (its factories
// CreateZTableCPXArea and siblings) and its cells then behave like the cells of a grid.
//
// Coordinates are the plain area's (ZCanpusPanelXArea.h): a cell is drawn and hit at its
// canvas rectangle less the panel's two offsets; the frozen header row (column letters)
// keeps still vertically and is GetFixTop high, the frozen header column (row numbers)
// keeps still horizontally and is GetFixLeft wide. The host fills the navigation grid
// (GetKeyDownListList: one list per table row, cells left to right) and the keys walk it.
//
// - ZTableCPXArea: Tab, Enter and the arrow keys move the focus over the grid, passing
//   over the hidden parts of merges; Down below the view first only scrolls. Ctrl+C,
//   Ctrl+X, Ctrl+V and Delete reach the host as commands (514, 515, 516, 518) and an
//   image dropped over a cell as 512. While a formula is typed in the rich editor a press
//   and drag over cells inserts their reference. It keeps the merges (a key cell shown
//   over its block, the hidden cells under it) and sets ruled lines on a range.
// - ZTableAndCanpasCPXArea: no merges; Right and Tab wrap to the next row, Left to the
//   row before; Enter moves down; Ctrl+C and Ctrl+V copy and paste the selection as
//   tab-separated text themselves.
// - ZTableAndCanpasCPEnterRightXArea: the same, but Enter moves right.
// - ZTableAndPaperXArea: the table area that draws page frames over everything.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "ZSimpleTableCPXArea.h"
#include "ZfcExport.h"

class ZPanelLineElement;
class ZPanelTableEditElement;

// Commands the table areas send to their parent.
constexpr int ZTABLE_PICTURE_ANCHORED = 512;  // lParam the picture
constexpr int ZTABLE_COPY = 514;
constexpr int ZTABLE_CUT = 515;
constexpr int ZTABLE_PASTE = 516;
constexpr int ZTABLE_CLEAR = 518;

class ZFC_API ZTableCPXArea : public ZSimpleTableCPXArea {
public:
    ZTableCPXArea(char* caption, int left, int top, int width, int height, ZPanelElementList* panelList,
                  ZScrollControl2* vertical, ZScrollControl2* horizontal, ZApliState* apli);
    ~ZTableCPXArea() override;

    void Show(HWND parent, int id) override;
    // Anchors a dragged picture to the cell under its corner (512), then as the simple area.
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM key, LPARAM lParam) override;
    // Also empties the ruled-line range and both merge lists.
    void InitControl() override;

    // The element with a caption that reaches furthest right (down): the frozen header
    // column (row) first, then the panel's elements; the later one wins a tie. Null
    // when no element has a caption.
    ZPanelControlElement* GetRightValueEndElm();
    ZPanelControlElement* GetBottomValueEndElm();

    // ---- ruled lines of a range ----
    // The rows of the grid from the selection's top-left cell to its bottom-right cell
    // into `out` (emptied first; left empty when the range cannot be found).
    void PrepareKeisenHensyuList(ZPanelControlWrapListList* out);
    // Each sets one kind of side on the cells of `range` with the pen given; `pattern`
    // (may be null) gives the dash pattern. Nothing is redrawn.
    void DrawTopLine(ZPanelControlWrapListList* range, int on, int style, int width, DWORD colour,
                     ZPanelLineElement* pattern);
    void DrawLeftLine(ZPanelControlWrapListList* range, int on, int style, int width, DWORD colour,
                      ZPanelLineElement* pattern);
    void DrawRightLine(ZPanelControlWrapListList* range, int on, int style, int width, DWORD colour,
                       ZPanelLineElement* pattern);
    void DrawBottomLine(ZPanelControlWrapListList* range, int on, int style, int width, DWORD colour,
                        ZPanelLineElement* pattern);
    void DrawNakaHorizonLine(ZPanelControlWrapListList* range, int on, int style, int width, DWORD colour,
                             ZPanelLineElement* pattern);
    void DrawNakaVerticalLine(ZPanelControlWrapListList* range, int on, int style, int width, DWORD colour,
                              ZPanelLineElement* pattern);

    // ---- merges ----
    // Marks `key` as the key of the block to `rightBottom` and the cells inside as hidden.
    void ConnectElm(ZPanelTableEditElement* key, ZPanelTableEditElement* rightBottom);
    // Ends the merge: the key keeps its rectangle, the hidden cells go back to their own.
    void UnConnectElm(ZPanelTableEditElement* key);
    // Marks only the key, or only one hidden cell (for merges rebuilt from stored data).
    void ConnectViewElm(ZPanelTableEditElement* key, ZPanelTableEditElement* rightBottom);
    void ConnectHideElm(ZPanelTableEditElement* key, ZPanelTableEditElement* cell);
    // Key cells span their blocks, hidden cells get no size. No repaint.
    void AdjustConnectElm();
    // The first selected key cell, or null.
    ZPanelTableEditElement* IsConnectViewElmAble();
    // The first key whose block holds the cell, or null.
    ZPanelTableEditElement* GetConnectKeyElmAble(ZPanelTableEditElement* cell);
    // The selected cell nearest the top-left (bottom-right) corner.
    ZPanelTableEditElement* GetConnectLeftTopElm();
    ZPanelTableEditElement* GetConnectRightBottomElm();

    ZPanelControlWrapListList* GetKeisenListList() const { return keisen.get(); }
    int IsCutMode() const { return cutMode; }
    void IsCutMode(int v) { cutMode = v; }
    ZPanelControlWrapList* GetConnectPrevElmList() const { return connectPrev.get(); }
    ZPanelControlWrapList* GetConnectKeyElmList() const { return connectKeys.get(); }

protected:
    // How the keys of an area walk the grid.
    enum class KeyRules { Merged, Wrapping, WrappingEnterRight };
    // The keyboard of the table areas under `rules`.
    LRESULT TableKey(HWND hwnd, WPARAM key, LPARAM lParam, KeyRules rules);
    // The rich editor's window exists, takes a formula and is open.
    bool FormulaMode() override;
    // Into the rich editor when it has the focus, else the reference field's edit.
    void InsertReference(const std::string& reference) override;
    // Copies the selection as tab-separated text; false when nothing reached the clipboard.
    bool CopyOwnSelection(HWND hwnd);
    // Pastes tab-separated text from the clipboard into the grid from the selection's
    // top-left cell.
    void PasteOwnText(HWND hwnd);
    // The key of a cell hidden in a merge, else null.
    static ZPanelControlElement* KeyOfHidden(ZPanelControlElement* e);

private:
    void SelectAll(HWND hwnd);
    void ScrollBy(int command, int amount);

    std::unique_ptr<ZPanelControlWrapListList> keisen;
    std::unique_ptr<ZPanelControlWrapList> connectPrev;
    std::unique_ptr<ZPanelControlWrapList> connectKeys;
    int cutMode = 0;
};

class ZFC_API ZTableAndCanpasCPXArea : public ZTableCPXArea {
public:
    using ZTableCPXArea::ZTableCPXArea;
    ~ZTableAndCanpasCPXArea() override;
    void Show(HWND parent, int id) override;
    // A copy that put nothing on the clipboard answers 0.
    LRESULT OnKeyDown(HWND hwnd, WPARAM key, LPARAM lParam) override;
};

class ZFC_API ZTableAndCanpasCPEnterRightXArea : public ZTableCPXArea {
public:
    using ZTableCPXArea::ZTableCPXArea;
    ~ZTableAndCanpasCPEnterRightXArea() override;
    void Show(HWND parent, int id) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM key, LPARAM lParam) override;
};

class ZFC_API ZTableAndPaperXArea : public ZTableCPXArea {
public:
    using ZTableCPXArea::ZTableCPXArea;
    ~ZTableAndPaperXArea() override;
    void Show(HWND parent, int id) override;
    // The table, then the page frames in view over it when paper drawing is on.
    void Draw() override;
    // The frozen bands, then the page frames: a cell redrawn as the pointer passes draws
    // the bands again, so the frames stay on top.
    void DrawFix() override;
    // The base handling, then the page frames again.
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // The page frames (not owned).
    void SetPaperList(ZPanelControlWrapList* list) { paperList = list; }
    ZPanelControlWrapList* GetPaperList() const { return paperList; }
    void IsDrawPaperBl(int v) { drawPaper = v; }
    int IsDrawPaperBl() const { return drawPaper; }

private:
    void DrawPapers();

    ZPanelControlWrapList* paperList = nullptr;
    int drawPaper = 0;
};
