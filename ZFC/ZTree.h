// The window tree family, data side: every node is a small child window of its own.
// A node has branch children (shown under it and expandable; "Bough" in the names) and
// leaf children ("Reef"; the navigation kind shows them in a separate leaf panel). A tree
// list owns the nodes of one tree, which has exactly one root; a list of trees stacks
// several trees in one view, each root right under the last shown row of the tree before.
//
// Three kinds: the base (`ZTree`, `ZTreeList`, `ZTreeListList`), the navigation kind
// whose nodes carry the factory of their page (`ZNaviTree` ...), and the folder kind with
// 20-pixel rows drawn as state-coloured boxes (`ZFileTree` ...). A node's window geometry
// is its layout: top from the list's layout, left from the view, height the list's.
// A node sends WM_COMMAND (its id, its window) to its tree parent on every release after
// a press on it; the views give branch nodes the id ZTREE_BOUGH and leaves ZTREE_REEF.
#pragma once

#include <windows.h>

#include "Colorable.h"
#include "ZListX.h"
#include "ZStateControlListXElement.h"
#include "ZfcExport.h"

class DialogCreater;

constexpr int ZTREE_BOUGH = 32798;  // a branch or root node was released on
constexpr int ZTREE_REEF = 32799;   // a leaf node of the navigation kind

class ZFC_API ZTree : public ZStateControlListXElement {
public:
    ZTree(char* caption, int left, int top, int width, int height);
    // Destroys the four branch-mark icons.
    ~ZTree() override;

    void Show(HWND parent, int id) override;
    // Expand mark (when it has branches), icon, caption.
    void Draw(HDC hdc, RECT* rect) override;
    // Ends the press and tells the tree parent, wherever the pointer is now.
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    int isOpen() const { return open; }
    void isOpen(int v) { open = v; }
    int isRoot() const { return root; }
    void isRoot(int v) { root = v; }
    int isBough() const { return bough; }
    void isBough(int v) { bough = v; }
    int isReef() const { return reef; }
    void isReef(int v) { reef = v; }

    ZTree* GetParentTree() const { return parent; }
    void SetParentTree(ZTree* t) { parent = t; }
    ZTree* GetBrotherTree() const { return brother; }
    void SetBrotherTree(ZTree* t) { brother = t; }
    ZTree* GetBoughTree() const { return firstBough; }
    void SetBoughTree(ZTree* t) { firstBough = t; }
    ZTree* GetReefTree() const { return firstReef; }
    void SetReefTree(ZTree* t) { firstReef = t; }

    // Neither is owned; the open icon shows while the node is open.
    HICON GetIcon() const { return icon; }
    void SetIcon(HICON h) { icon = h; }
    HICON GetOpenIcon() const { return openIcon; }
    void SetOpenIcon(HICON h) { openIcon = h; }
    // The branch-mark icons the node loads (and owns); its own drawing does not use them.
    HICON GetBoughIcon() const { return boughIcons[0]; }
    void SetBoughIcon(HICON h) { boughIcons[0] = h; }
    HICON GetBoughOverIcon() const { return boughIcons[1]; }
    void SetBoughOverIcon(HICON h) { boughIcons[1] = h; }
    HICON GetOpenBoughIcon() const { return boughIcons[2]; }
    void SetOpenBoughIcon(HICON h) { boughIcons[2] = h; }
    HICON GetOpenBoughOVerIcon() const { return boughIcons[3]; }
    void SetOpenBoughOverIcon(HICON h) { boughIcons[3] = h; }
    int GetIconWidth() const { return iconWidth; }
    void SetIconWidth(int v) { iconWidth = v; }
    int GetIconHeight() const { return iconHeight; }
    void SetIconHeight(int v) { iconHeight = v; }

    // The window told of releases (set by the view).
    HWND GetTreeParent() const { return treeParent; }
    void SetTreeParent(HWND h) { treeParent = h; }
    Colorable* GetMarkPenC() { return &markPenC; }
    Colorable* GetMarkBrushC() { return &markBrushC; }
    // The expand mark's points as last painted.
    const POINT* GetMarkPoints() const { return mark; }

protected:
    void DrawIconAndText(HDC hdc, const RECT& client, int textLeft, HFONT font);

private:
    int open = 0;
    int root = 0;
    int bough = 0;
    int reef = 0;
    ZTree* parent = nullptr;
    ZTree* brother = nullptr;
    ZTree* firstBough = nullptr;
    ZTree* firstReef = nullptr;
    HICON icon = nullptr;
    HICON openIcon = nullptr;
    HICON boughIcons[4] = {};
    int iconWidth = 16;
    int iconHeight = 16;
    HWND treeParent = nullptr;
    POINT mark[3] = {};
    Colorable markPenC;
    Colorable markBrushC;
};

class ZFC_API ZNaviTree : public ZTree {
public:
    using ZTree::ZTree;
    void Show(HWND parent, int id) override;
    // The factory of the node's page (not owned).
    DialogCreater* GetDialogCreater() const { return creater; }
    void SetDialogCreater(DialogCreater* c) { creater = c; }

private:
    DialogCreater* creater = nullptr;
};

class ZFC_API ZFileTree : public ZTree {
public:
    using ZTree::ZTree;
    void Show(HWND parent, int id) override;
    // A box in the state's colours, icon, caption in the header font; no expand mark.
    void Draw(HDC hdc, RECT* rect) override;
};

// The nodes of one tree in creation order; owns them. A tree list is itself an element
// of a list of trees.
class ZFC_API ZTreeList : public ZBaseListX, public ZListXElement {
public:
    ZTreeList();
    // Destroys every node's window and deletes the nodes.
    ~ZTreeList() override;

    // The root; "すでにrootが作成されています。" and null when the tree has one.
    ZTree* CreateRootTree(const char* text, HICON icon, HICON openIcon);
    // A branch at the end of the parent's branch chain.
    ZTree* CreateBoughTree(ZTree* parent, const char* text, HICON icon, HICON openIcon);
    // A leaf at the end of the parent's leaf chain.
    ZTree* CreateReefTree(ZTree* parent, const char* text, HICON icon, HICON openIcon);

    // Lays the branch rows out under the root's top: the top of the last shown branch row
    // (0 without a root). A closed node's descendants share its top.
    int UpdateTreeTop();
    // The bottom of the last shown row (0 without a root).
    int GetTreeHeight();
    ZTree* GetRootTree() const { return root; }
    int GetNodeHeight() const { return nodeHeight; }
    ZTree* GetFirstNode() const { return static_cast<ZTree*>(AsTree(GetFirstElement())); }
    static ZTree* NextNode(ZTree* t) { return AsTree(t->GetNextElement()); }

    // Destroys the windows and deletes the nodes; the list is left empty.
    void Release() override;
    // The nodes are the tree's; single ones are not deleted from outside.
    void Delete(int) override {}
    void DeleteElm(ZListXElement*) override {}
    // Forgets the nodes: empty list, node height of the kind, no root.
    void initialize() override;

    ZTreeList(const ZTreeList&) = delete;
    ZTreeList& operator=(const ZTreeList&) = delete;

protected:
    // Links a new node in as root, branch or leaf and appends it.
    ZTree* AddNode(ZTree* node, ZTree* parent, int kind, HICON icon, HICON openIcon);
    virtual ZTree* NewNode(const char* text);
    void SetNodeHeight(int h) { nodeHeight = h; }
    static ZTree* AsTree(ZListXElement* e) { return static_cast<ZTree*>(e); }

private:
    int UpdateBoughTop(ZTree* first, int y);

    int nodeHeight = 25;
    ZTree* root = nullptr;
};

class ZFC_API ZNaviTreeList : public ZTreeList {
public:
    ZNaviTree* CreateRootTree(const char* text, HICON icon, HICON openIcon, DialogCreater* c);
    ZNaviTree* CreateBoughTree(ZTree* parent, const char* text, HICON icon, HICON openIcon,
                               DialogCreater* c);
    ZNaviTree* CreateReefTree(ZTree* parent, const char* text, HICON icon, HICON openIcon,
                              DialogCreater* c);
    ZNaviTree* GetRootTree() const { return static_cast<ZNaviTree*>(ZTreeList::GetRootTree()); }

protected:
    ZTree* NewNode(const char* text) override;
};

class ZFC_API ZFileTreeList : public ZTreeList {
public:
    ZFileTreeList();
    using ZTreeList::CreateBoughTree;
    using ZTreeList::CreateRootTree;
    ZFileTree* GetRootTree() const { return static_cast<ZFileTree*>(ZTreeList::GetRootTree()); }
    void initialize() override;

protected:
    ZTree* NewNode(const char* text) override;

private:
    using ZTreeList::CreateReefTree;  // folder trees have no leaves
};

// Several trees stacked in one view; owns its tree lists.
class ZFC_API ZTreeListList {
public:
    ZTreeListList();
    virtual ~ZTreeListList();
    // A new empty tree of the kind, linked last.
    virtual ZTreeList* CreateZTreeList();
    // Places each tree's root under the tree before; the height of the whole model.
    virtual int UpdateTreeModelTop();
    int GetTreeModelHeight() { return UpdateTreeModelTop(); }
    ZTreeList* GetFirstList() const;
    ZTreeList* GetLastList() const { return last; }
    void SetLastList(ZTreeList* l) { last = l; }
    static ZTreeList* NextList(ZTreeList* l) { return static_cast<ZTreeList*>(l->GetNextElement()); }
    // Deletes every tree list; the model is left empty.
    void Release();
    void initialize();

    ZTreeListList(const ZTreeListList&) = delete;
    ZTreeListList& operator=(const ZTreeListList&) = delete;

protected:
    ZTreeList* Link(ZTreeList* l);

private:
    ZTreeList head;
    ZTreeList* last;
};

class ZFC_API ZNaviTreeListList : public ZTreeListList {
public:
    ZTreeList* CreateZTreeList() override;
    ZNaviTreeList* GetRootList() const { return static_cast<ZNaviTreeList*>(GetFirstList()); }
};

class ZFC_API ZFileTreeListList : public ZTreeListList {
public:
    ZTreeList* CreateZTreeList() override;
};
