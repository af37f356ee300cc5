// The window tree family shown: `ZTreeView` turns the nodes of a model (a list of trees,
// ZTree.h) into child windows, indents them 20 pixels per level, opens and closes
// branches on a click and reports the click to its parent; `ZTreeControl` puts a view
// in a framed scrollable panel.
//
// A click on a node selects it and toggles it: an open node closes with every branch
// below it, a closed one opens alone. Only nodes whose ancestors are all open show. The
// view keeps the path of the selected node, its ancestors' captions and its own joined
// with "\". Leaves of the base view get windows (id ZTREE_BOUGH) but no place.
#pragma once

#include <windows.h>

#include <memory>

#include "ZPanelX.h"
#include "ZTree.h"
#include "ZfcExport.h"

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
    virtual void OnTreeSelect(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual void OnReefSelect(HWND hwnd, WPARAM wParam, LPARAM lParam);
    // Every root at its place, the shown nodes placed, the view height updated.
    void PlaceRoots();

private:
    ZTreeListList* model;
    int borrowed = 0;
    char path[260] = {};
    ZTree* selectTree = nullptr;
    int lines = 0;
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

private:
    std::unique_ptr<ZTreeView> view;
    std::unique_ptr<ZScrollablePanelX> scrollPanel;
};
