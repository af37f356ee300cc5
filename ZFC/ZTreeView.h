// The window tree family shown: `ZTreeView` turns the nodes of a model (a list of trees,
// ZTree.h) into child windows, indents them 20 pixels per level, opens and closes
// branches on a click and reports the click to its parent; `ZTreeControl` puts a view
// in a framed scrollable panel.
//
// A click on a node selects it and toggles it: an open node closes with every branch
// below it, a closed one opens alone. Only nodes whose ancestors are all open show. The
// view keeps the path of the selected node, its ancestors' captions and its own joined
// with "\". Leaves of the base view get windows (id ZTREE_BOUGH) but no place.
//
// The navigation kind shows the leaves of the one open branch that has leaves in an
// attached leaf panel (id ZTREE_REEF) instead; a leaf carrying the closed-folder icon
// acts as its branch of the same caption and parent. The folder kind has no leaves.
#pragma once

#include <windows.h>

#include <memory>

#include "ZContaner.h"
#include "ZPanelX.h"
#include "ZTree.h"
#include "ZfcExport.h"

class ZScrollablePanel;
class ZScrollablePanelX;

class ZFC_API ZTreeView : public ZPanelX {
public:
    // Starts with its own placeholder model of three trees.
    ZTreeView(char* caption, int left, int top, int width, int height);
    // Deletes the model unless it was handed in.
    ~ZTreeView() override;

    void Show(HWND parent, int id) override;
    // The background, and the connecting lines while the lines flag is set.
    void Draw(HDC hdc, RECT* rect) override;
    // Creates the node windows.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Places every root and the shown nodes; the view height becomes the model height.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // ZTREE_BOUGH and ZTREE_REEF are node clicks; every other command goes to the parent.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    virtual void DrawLine(ZTree* first);
    // The first node with the caption.
    virtual ZTree* GetBoughTree(char* text);
    // The first node that is not a leaf with the node's caption and parent.
    virtual ZTree* GetTrueFolderTree(ZTree* node);
    // Shows `first` and its following branches (and theirs) under open ancestors at
    // 20 pixels per level, hides the others.
    virtual void ShowTree(ZTree* first);

    ZTreeListList* GetTreeList() const { return model; }
    // Uses `model` (the caller's to delete; a later SetTreeList deletes it) and deletes
    // the model held now with its node windows.
    void SetTreeList(ZTreeListList* model);
    // Makes the node windows in `hwnd` (every node once) and lays the model out.
    void UpdateZTreeListList(HWND hwnd);
    ZTree* GetTree(HWND hwnd);
    ZTree* GetRootTree(HWND hwnd);
    // Selects and toggles the node, then lays everything out again.
    void SetSelectTree(ZTree* node);
    // Closes `first`, its following branches and every branch below them.
    void CloseTree(ZTree* first);
    // The node's path into the view's path.
    void SetRootStr(ZTree* node);
    // out = a "\" b (260 bytes).
    void ConnectText(const char* a, const char* b, char* out);
    char* GetPath() { return path; }
    ZTree* GetSelectTree() const { return selectTree; }
    void SetDrawLines(int v) { lines = v; }
    // Three trees "デフォルト" with branches and leaves, into the view's model.
    void CreateDefaultModel();

protected:
    // A view of a kind on its own (empty) model.
    ZTreeView(char* caption, int left, int top, int width, int height, ZTreeListList* model);
    virtual void OnTreeSelect(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual void OnReefSelect(HWND hwnd, WPARAM wParam, LPARAM lParam);
    // The node's window in the view (every node of the base view, leaves included).
    virtual void MakeNodeWindow(ZTree* node, HWND view);
    // Every root at its place, the shown nodes placed, the view height updated.
    void PlaceRoots();
    // ShowTree, erasing the nodes shown or not.
    void PlaceBranches(ZTree* first, BOOL erase);
    void SetSelected(ZTree* node) { selectTree = node; }

private:
    ZTreeListList* model;
    int borrowed = 0;
    char path[260] = {};
    ZTree* selectTree = nullptr;
    int lines = 0;
};

// The leaves of the selected open branch of a navigation tree, in a column inside an
// older scrollable panel.
class ZFC_API ZReefPanel : public ZPanel {
public:
    ZReefPanel(char* caption, int left, int top, int width, int height);
    ~ZReefPanel() override;

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZScrollablePanel* GetScrollablePanel() const { return scrollPanel.get(); }
    // The panel the leaf nodes live in.
    ZPanelX* GetInPanel() const { return inPanel.get(); }

private:
    std::unique_ptr<ZScrollablePanel> scrollPanel;
    std::unique_ptr<ZPanelX> inPanel;
};

// A leaf panel under a caption bar (the selected branch's path) whose left edge the user
// drags to resize it; the parent places the panel by its stored left on WM_SIZE.
class ZFC_API ZCaptionPanel : public ZReefPanel {
public:
    ZCaptionPanel(char* caption, int left, int top, int width, int height);
    ~ZCaptionPanel() override;

    void Show(HWND parent, int id) override;
    // Caption bar, corner, left line and caption, on the window's DC.
    virtual void Draw();
    using ZReefPanel::Draw;
    LRESULT OnPaint(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Near the left edge: the sizing cursor, and a drag moves the edge.
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    int GetCaptionHeight() const { return captionHeight; }

private:
    int captionHeight = 24;
    HCURSOR sizeCursor;
    HCURSOR arrowCursor;
    // The rounded top-left corner: the square, the ellipse, and what of the square lies
    // outside the corner; made by the constructor, freed by the destructor.
    HRGN cornerRegion;
    HRGN ellipseRegion;
    HRGN outsideRegion;
    std::shared_ptr<int> life;  // watched by the drag loop
};

class ZFC_API ZNaviTreeView : public ZTreeView {
public:
    ZNaviTreeView(char* caption, int left, int top, int width, int height);

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Branches and roots only.
    ZTree* GetBoughTree(char* text) override;
    ZTree* GetTrueFolderTree(ZTree* node) override;

    ZNaviTreeListList* GetTreeList() const { return static_cast<ZNaviTreeListList*>(ZTreeView::GetTreeList()); }
    // The leaf panel (not owned); leaves get windows only in one.
    ZReefPanel* GetReefViewControl() const { return reefPanel; }
    void SetReefViewControl(ZReefPanel* p) { reefPanel = p; }

    // Places the leaves from `first` at x 10, from y 10, 200 wide, and shows them.
    void ShowReef(ZTree* first);
    // Hides every leaf node from `first` on; the leaf panel's view height becomes 0.
    void HideReef(ZTree* first);
    // Marks closed every node that has leaves but no branches, in every tree.
    void CloseReef();

protected:
    void MakeNodeWindow(ZTree* node, HWND view) override;
    void OnTreeSelect(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void OnReefSelect(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

private:
    ZReefPanel* reefPanel = nullptr;
};

class ZFC_API ZFileTreeView : public ZTreeView {
public:
    ZFileTreeView(char* caption, int left, int top, int width, int height);

    void Show(HWND parent, int id) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // As the base, without erasing the nodes.
    void ShowTree(ZTree* first) override;
    ZFileTreeListList* GetTreeList() const { return static_cast<ZFileTreeListList*>(ZTreeView::GetTreeList()); }

protected:
    void OnTreeSelect(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

class ZFC_API ZTreeControl : public ZPanelX {
public:
    ZTreeControl(char* caption, int left, int top, int width, int height);
    ~ZTreeControl() override;

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // On ZTREE_BOUGH the scroll panel lays out again; every command goes to the parent.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // After SetTreeList: node windows made, everything laid out and repainted.
    virtual void UpdateTreeList();

    ZTreeView* GetTreeView() const { return view.get(); }
    ZScrollablePanelX* GetScrollPn() const { return scrollPanel.get(); }
    void SetTreeList(ZTreeListList* model) { view->SetTreeList(model); }
    ZTreeListList* GetTreeList() const { return view->GetTreeList(); }
    ZTree* GetTree(HWND hwnd) { return view->GetTree(hwnd); }
    ZTree* GetRootTree(HWND hwnd) { return view->GetRootTree(hwnd); }

protected:
    // A control of a kind around its own view.
    ZTreeControl(char* caption, int left, int top, int width, int height, std::unique_ptr<ZTreeView> view);

private:
    std::unique_ptr<ZTreeView> view;
    std::unique_ptr<ZScrollablePanelX> scrollPanel;
};

class ZFC_API ZNaviTreeControl : public ZTreeControl {
public:
    ZNaviTreeControl(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    // ZTREE_REEF goes to the parent without a new layout.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    ZNaviTreeView* GetNaviView() const { return static_cast<ZNaviTreeView*>(GetTreeView()); }
    void SetReefViewControl(ZReefPanel* p) { GetNaviView()->SetReefViewControl(p); }
    ZReefPanel* GetReefViewControl() const { return GetNaviView()->GetReefViewControl(); }
};

class ZFC_API ZFileTreeControl : public ZTreeControl {
public:
    ZFileTreeControl(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
};
