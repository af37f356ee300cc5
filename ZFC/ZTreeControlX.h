// The owner-drawn tree: a framed panel showing rows of text with expand marks and icons,
// which the user hovers, selects (Ctrl adds to the selection), expands and collapses with
// the mouse. Every left or right press on a row reaches the control's parent as
// WM_COMMAND ZTREEX_ROW_PRESS; the parent reads GetDataArea()->GetSelectElement().
//
// Four layers: the data (`ZTreeXDataList` of roots, each element owning its children);
// the drawing area `ZTreeXDataArea`, a back-buffered window exactly as tall as all rows
// under expanded parents; a plain panel holding the area; and a scrollable panel framed
// by `ZTreeControlX`. Rows stack from y 0 in pre-order over expanded subtrees.
//
// The file kind `ZTreeXDataFileElement` makes the tree a small file browser: a folder row
// lists its folder from the disk each time it opens and drops its children when it
// closes; a double click opens a file with the shell; the tree menu copies the selected
// rows' files to the clipboard, pastes files into a folder (asking before it replaces
// anything) and deletes a file or folder after a confirmation. The area's window does
// not register for file drops: the embedding code calls DragAcceptFiles when it wants
// WM_DROPFILES, which copies into the folder under the drop point as a paste does.
//
// After changing rows, bring the layout up to date: area->UpdateTreeBottom(first root,
// client rectangle), control->UpdateAreaPn(), area->Draw() and invalidate (Refresh does
// all three).
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "Colorable.h"
#include "Fontable.h"
#include "ZBitMapControl.h"
#include "ZListX.h"
#include "ZPanelX.h"
#include "ZfcExport.h"

class ZFileListX;
class ZScrollablePanelX;
class ZTreeControlX;
class ZTreeXDataChildList;
class ZTreeXDataFileElement;
class ZTreeXDataIdElement;

constexpr int ZTREEX_ROW_PRESS = 32798;  // a left or right press on a row
constexpr int ZTREEX_MENU = 279;         // the file rows' tree menu (library resource)
constexpr int ZTREEX_DELETE = 280;       // 削除
constexpr int ZTREEX_COPY = 281;         // コピー
constexpr int ZTREEX_PASTE = 282;        // 貼り付け
constexpr int ZTREEX_NEW_FOLDER = 284;   // フォルダ作成 (the tree leaves it inert)

class ZFC_API ZTreeXDataElement : public ZListXElement {
public:
    ZTreeXDataElement();
    // Deletes the children (and so every descendant).
    ~ZTreeXDataElement() override;

    // Clears the links, the flags and the text and forgets the children without
    // deleting them (lists call it on their dummy head).
    void initialize() override;
    // Stores the open flag; the direct children take part in hit-testing exactly while
    // it is set.
    virtual void isOpen(int v);
    // Pins the open state v on this row, its following siblings and all their
    // descendants: a press no longer toggles them.
    virtual void isNormalOpen(int v);
    // Draws the row into R: state-coloured box, expand mark when it has children, icon,
    // text, indented 20 pixels per ancestor.
    virtual void DrawElm(HDC hdc, RECT* rect);
    virtual int ClickElm(POINT point);
    virtual int ClickElm();
    virtual void OnLbuttonDclick(HWND area);
    virtual void OnRButtonDown(HWND area);

    // New child of the kind, appended last. It takes part in hit-testing at once when
    // this row is open, so a child added under an expanded row can be hovered and clicked.
    ZTreeXDataElement* CreateChildElm(const char* text);
    ZTreeXDataIdElement* CreateChildIdElm(const char* text);
    ZTreeXDataElement* CreateChildUpdateElm(const char* text);
    ZTreeXDataFileElement* CreateChildFileElm(const char* text);
    // This row when its text equals, else the first match of its subtree in pre-order.
    ZTreeXDataElement* SearchChildElm(const char* text);
    // 1 plus the number of all descendants, open or not.
    int GetChildCount();
    ZTreeXDataChildList* GetChildList() const { return childList.get(); }
    ZTreeXDataElement* GetFirstChild() const;
    ZTreeXDataElement* GetNextTree() { return static_cast<ZTreeXDataElement*>(GetNextElement()); }
    // Deletes every child and leaves the list empty.
    void DeleteChildren();

    char* GetStr() { return str; }
    void SetStr(const char* text);
    ZTreeXDataElement* GetParentTree() const { return parent; }
    void SetParentTree(ZTreeXDataElement* p) { parent = p; }
    // Number of ancestors.
    int GetDepth() const;

    int isSelect() const { return select; }
    void isSelect(int v) { select = v; }
    int GetSelect() const { return select; }
    void SetSelect(int v) { select = v; }
    int isMouseOn() const { return mouseOn; }
    void isMouseOn(int v) { mouseOn = v; }
    int isNormalOpen() const { return normalOpen; }
    int isOpen() const { return open; }
    int isView() const { return view; }
    void isView(int v) { view = v; }

    int GetTop() const { return top; }
    void SetTop(int v) { top = v; }
    int GetHeight() const { return height; }
    void SetHeight(int v) { height = v; }
    // Neither icon is owned: the open icon shows while the row is expanded.
    HICON GetIcon() const { return icon; }
    void SetIcon(HICON h) { icon = h; }
    HICON GetOpenIcon() const { return openIcon; }
    void SetOpenIcon(HICON h) { openIcon = h; }
    int GetIconWidth() const { return iconWidth; }
    void SetIconWidth(int v) { iconWidth = v; }
    int GetIconHeight() const { return iconHeight; }
    void SetIconHeight(int v) { iconHeight = v; }

    Colorable* GetMarkPenC() { return &markPenC; }
    Colorable* GetMarkBrushC() { return &markBrushC; }
    Colorable* GetRowPenC() { return &rowPenC; }
    Colorable* GetRowBrushC() { return &rowBrushC; }
    Fontable* GetFontable() { return &fontable; }

    ZTreeXDataElement(const ZTreeXDataElement&) = delete;
    ZTreeXDataElement& operator=(const ZTreeXDataElement&) = delete;

protected:
    // Links a new child after the last one.
    template <class Kind>
    Kind* AddChild(Kind* child, const char* text);
    // Steps 1 to 5 of the row drawing; the text rectangle as drawn.
    RECT DrawRow(HDC hdc, const RECT& row);

private:
    std::unique_ptr<ZTreeXDataChildList> childList;
    char str[260] = {};
    ZTreeXDataElement* parent = nullptr;
    int select = 0;
    int mouseOn = 0;
    int normalOpen = 0;
    int open = 0;
    int view = 0;
    int top = 0;
    int height = 25;
    HICON icon = nullptr;
    HICON openIcon = nullptr;
    int iconWidth = 16;
    int iconHeight = 16;
    Colorable markPenC;
    Colorable markBrushC;
    Colorable rowPenC;
    Colorable rowBrushC;
    Fontable fontable;
};

// Found by SearchElementId and numbered by GetIndexIdElement; drawn like the base.
class ZFC_API ZTreeXDataIdElement : public ZTreeXDataElement {
public:
    void initialize() override;
    // This row when its id equals, else the first Id row of its subtree with that id.
    ZTreeXDataElement* SearchChildIdElm(const char* id);

    char* GetIds() { return ids; }
    void SetIds(const char* v);
    char* GetChildIds() { return childIds; }
    void SetChildIds(const char* v);
    char* GetInitIds() { return initIds; }
    void SetInitIds(const char* v);

private:
    char ids[260] = {};
    char childIds[260] = {};
    char initIds[260] = {};
};

// Draws a 5 x 5 dot after its text while NowNum differs from InitNum (an edited row).
class ZFC_API ZTreeXDataUpdateElement : public ZTreeXDataElement {
public:
    void initialize() override;
    void DrawElm(HDC hdc, RECT* rect) override;

    int GetInitNum() const { return initNum; }
    void SetInitNum(int v) { initNum = v; }
    int GetNowNum() const { return nowNum; }
    void SetNowNum(int v) { nowNum = v; }

private:
    int initNum = 0;
    int nowNum = 0;
};

// A file or folder row. Folder rows carry the shared folder icons; file rows none.
class ZFC_API ZTreeXDataFileElement : public ZTreeXDataElement {
public:
    ZTreeXDataFileElement();
    ~ZTreeXDataFileElement() override;

    using ZTreeXDataElement::isOpen;
    void initialize() override;
    // A folder row lists its folder, sorted by name, when it opens (appending to the
    // children it has) and deletes its children when it closes.
    void isOpen(int v) override;
    // Opens a file (not a folder) with the shell.
    void OnLbuttonDclick(HWND area) override;
    // Shows the tree menu at the cursor; its command goes to the area.
    void OnRButtonDown(HWND area) override;
    // Asks "「text」を削除します。よろしいですか？" and on Yes deletes the file or the folder
    // with its content. The row's parent after a deletion (null for a root), or null and
    // `deleted` false when nothing was deleted.
    ZTreeXDataElement* DeleteFileTree(HWND owner, bool* deleted = nullptr);

    char* GetFilePath() { return filePath; }
    void SetFilePath(const char* v);
    char* GetParentFolder() { return parentFolder; }
    void SetParentFolder(const char* v);
    char* GetFileSize() { return fileSize; }
    void SetFileSize(const char* v);
    char* GetKousinbi() { return kousinbi; }
    void SetKousinbi(const char* v);
    int isFolder() const { return folder; }
    void isFolder(int v) { folder = v; }
    // The folder icons when v, none otherwise.
    void TakeFolderIcons(int v);

private:
    void ListFolder();

    char filePath[260] = {};
    char parentFolder[260] = {};
    char fileSize[260] = {};
    char kousinbi[260] = {};
    int folder = 0;
    std::unique_ptr<ZFileListX> scratch;  // the folder's entries while listing
};

// The children of one row; the list owns them.
class ZFC_API ZTreeXDataChildList : public ZListX {
public:
    void Add(ZTreeXDataElement* e) { Append(e); }
};

// The roots of a tree in display order; owns every root.
class ZFC_API ZTreeXDataList {
public:
    ZTreeXDataList();
    virtual ~ZTreeXDataList();

    ZTreeXDataElement* GetDummyElement() const { return dummy.get(); }
    ZTreeXDataElement* GetFirstElement() const;
    ZTreeXDataElement* GetLastElement() const { return last; }
    void SetLastElement(ZTreeXDataElement* e) { last = e; }

    ZTreeXDataElement* CreateRootTree(const char* text);
    ZTreeXDataIdElement* CreateIdRootTree(const char* text);
    // A folder root row for `path`.
    ZTreeXDataFileElement* CreateFileRootTree(const char* text, const char* path);
    // Appends an existing element as last root; the list owns it then.
    ZTreeXDataElement* ConectTree(ZTreeXDataElement* e);
    // Unlinks a root and deletes it with its subtree; 0 when e is not a root of the list.
    int DeleteRootTree(ZTreeXDataElement* e);

    // The first element of the whole tree in pre-order (open or not) with this text.
    ZTreeXDataElement* SearchElementStr(const char* text);
    // The first Id row in pre-order with this id.
    ZTreeXDataElement* SearchElementId(const char* id);
    // Counts the elements in pre-order from `start` (and its following siblings) up to
    // `target`: the counter's value there, or 0 when target is not met.
    int GetIndexIdElement(int* counter, ZTreeXDataElement* start, ZTreeXDataElement* target);
    // Every element of the tree.
    int GetCount();
    // Forgets the roots without deleting them.
    void initialize();
    // Deletes every root; follow it with initialize.
    void Release();

    ZTreeXDataList(const ZTreeXDataList&) = delete;
    ZTreeXDataList& operator=(const ZTreeXDataList&) = delete;

private:
    template <class Kind>
    Kind* AddRoot(Kind* e, const char* text);

    std::unique_ptr<ZTreeXDataElement> dummy;
    ZTreeXDataElement* last;
};

class ZFC_API ZTreeXDataArea : public ZBitMapControl {
public:
    // Starts with its own list holding one root "1".
    ZTreeXDataArea(char* caption, int left, int top, int width, int height);
    // Deletes the list unless it was handed in.
    ~ZTreeXDataArea() override;

    void Show(HWND parent, int id) override;
    using ZBitMapControl::Draw;
    // The whole tree into the back buffer (then invalidate to show it).
    void Draw() override;
    // Draws `first`, its following siblings and their expanded subtrees.
    virtual void DrawTreeElm(ZTreeXDataElement* first, HDC hdc, RECT* rect);
    // The row in view whose band strictly holds point.y becomes the hovered row.
    virtual void SetOnMouseRow(ZTreeXDataElement* first, POINT point);
    // Deletes every root; hovered, selected and data bottom cleared.
    virtual void initialize();

    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The tree menu's commands.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnRButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLbuttonDclick(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnDropFiles(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseWheel(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZTreeXDataList* GetDataList() const { return dataList; }
    // Deletes the list held now and uses `list`, which stays the caller's to delete
    // (a later SetDataList deletes it).
    void SetDataList(ZTreeXDataList* list);
    ZTreeXDataElement* GetSelectElement() const { return selectElement; }
    void SetSelectElement(ZTreeXDataElement* e) { selectElement = e; }
    int GetDataBottom() const { return dataBottom; }

    // Lays the rows out from `first` within rect (top 0); the data bottom becomes the
    // bottom of the last row shown.
    void UpdateTreeBottom(ZTreeXDataElement* first, RECT* rect);
    // Clears isSelect on `first`, its following siblings and all their descendants.
    void initSelect(ZTreeXDataElement* first);
    // Appends the path of every selected file row (pre-order, open or not).
    void CreateSelectFileList(ZTreeXDataElement* first, ZFileListX* list);
    // Layout pass, the control's scroll layout when the area sits in one, repaint.
    void Refresh();
    // The control that scrolls this area (set by the control; not owned).
    void SetTreeControl(ZTreeControlX* c) { treeControl = c; }

private:
    // The selection step of a press: Ctrl keeps the others.
    void SelectHovered(bool keepOthers);
    void DeleteSelected(HWND hwnd);
    void CopySelected(HWND hwnd);
    void PasteClipboard(HWND hwnd);
    // Copies the paths into the folder of the hovered row, then lists it again.
    void CopyInto(HWND hwnd, HDROP drop);
    // The hovered row's folder: itself when a folder row, else its parent.
    ZTreeXDataFileElement* TargetFolder() const;
    // Lists the folder row again and repaints.
    void Relist(ZTreeXDataElement* folder);
    // Hover and selection are cleared before rows they may point at are deleted.
    void ForgetPointers();

    ZTreeXDataList* dataList;
    int borrowed = 0;
    ZTreeControlX* treeControl = nullptr;
    ZTreeXDataElement* mouseOnElement = nullptr;
    ZTreeXDataElement* selectElement = nullptr;
    int dataBottom = 0;
};

class ZFC_API ZTreeControlX : public ZPanelX {
public:
    ZTreeControlX(char* caption, int left, int top, int width, int height);
    ~ZTreeControlX() override;

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Lays the scroll area out again on ZTREEX_ROW_PRESS; every command goes on to the
    // parent unchanged.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Fits the view to the area's data bottom and shows the vertical bar only when the
    // rows do not fit, keeping the scroll position where it can.
    void UpdateAreaPn();

    ZTreeXDataArea* GetDataArea() const { return area.get(); }
    ZPanelX* GetInPanel() const { return inPanel.get(); }
    ZScrollablePanelX* GetScrollPanel() const { return scrollPanel.get(); }

private:
    std::unique_ptr<ZTreeXDataArea> area;
    std::unique_ptr<ZPanelX> inPanel;
    std::unique_ptr<ZScrollablePanelX> scrollPanel;
};
