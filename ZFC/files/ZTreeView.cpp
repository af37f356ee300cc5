// The window tree's view and control.
#include "ZTreeView.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ZGradient.h"
#include "ZScrollablePanelX.h"
#include "ZSharedIcons.h"
#include "ZSharedObjects.h"
#include "ZSjisText.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"
#include "core/MouseLoop.h"

namespace {
// Each branch lies this many pixels to the right of its parent.
constexpr int kIndent = 20;
constexpr COLORREF kLineCr = RGB(0x8A, 0x8A, 0x8A);
// A COLORREF is laid out as 0x00bbggrr, so this is a light blue and the next one a dark blue.
constexpr COLORREF kCaptionTop = 0xFFB863;     // the caption bar's gradient
constexpr COLORREF kCaptionBottom = 0x8B4E10;  // and its left line

char* Empty() { return const_cast<char*>(""); }

// Every node of every tree, in list order, until fn returns true; that node or null.
template <class Fn>
ZTree* FindNode(ZTreeListList* model, Fn fn)
{
    // A callback that returns false throughout turns this into a plain walk over all nodes, which
    // several methods below use. The callback must not delete the node it is given, because the
    // step to the next node reads from it.
    for (ZTreeList* l = model->GetFirstList(); l; l = ZTreeListList::NextList(l))
        for (ZTree* t = l->GetFirstNode(); t; t = ZTreeList::NextNode(t))
            if (fn(l, t)) return t;
    return nullptr;
}

// Shown when every ancestor is open.
bool UnderOpenAncestors(ZTree* t)
{
    // The node's own open flag is not looked at. A root has no ancestors, so the answer for it is
    // true.
    for (ZTree* p = t->GetParentTree(); p; p = p->GetParentTree())
        if (!p->isOpen()) return false;
    return true;
}

void Repaint(ZControl* c, BOOL erase)
{
    // InvalidateRect with a null handle would repaint all windows on the desktop, so a control
    // without a window is skipped.
    if (c->GetHWND()) InvalidateRect(c->GetHWND(), nullptr, erase);
}

// One placeholder tree: a root with two branches of two branches, leaves under those.
void DefaultTree(ZTreeList* l)
{
    ZTree* root = l->CreateRootTree("デフォルト", nullptr, nullptr);
    ZTree* d1 = l->CreateBoughTree(root, "デフォルト1", nullptr, nullptr);
    ZTree* d2 = l->CreateBoughTree(root, "デフォルト2", nullptr, nullptr);
    ZTree* d3 = l->CreateBoughTree(d1, "デフォルト3", nullptr, nullptr);
    ZTree* d4 = l->CreateBoughTree(d1, "デフォルト4", nullptr, nullptr);
    ZTree* d5 = l->CreateBoughTree(d2, "デフォルト5", nullptr, nullptr);
    ZTree* d6 = l->CreateBoughTree(d2, "デフォルト6", nullptr, nullptr);
    // Leaf numbers are inclusive ranges: 7, then 8 to 9, 10 to 12 and 13 to 16, which makes 10
    // leaves and 17 nodes in the tree.
    const struct {
        ZTree* parent;
        int from, to;
    } leaves[] = {{d3, 7, 7}, {d4, 8, 9}, {d5, 10, 12}, {d6, 13, 16}};
    for (const auto& r : leaves)
        for (int n = r.from; n <= r.to; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "デフォルト%d", n);
            l->CreateReefTree(r.parent, name, nullptr, nullptr);
        }
}
// One folder placeholder tree, branches only: folders hold folders and tables.
void FolderTree(ZTreeList* l, bool first)
{
    HICON closed = GetCloseFolderIcon();
    HICON opened = GetOpenFolderIcon();
    HICON table = GetSakuhyoIcon();
    ZTree* root = l->CreateRootTree("デフォルト", closed, opened);
    ZTree* d1 = l->CreateBoughTree(root, "デフォルト1", closed, opened);
    ZTree* d2 = l->CreateBoughTree(root, "デフォルト2", closed, opened);
    // A table passes the same icon for closed and open, so its picture does not change when a
    // click toggles it.
    l->CreateBoughTree(d1, "デフォルト3", table, table);
    l->CreateBoughTree(d1, "デフォルト4", table, table);
    // In the later trees the second folder holds two tables. In the first tree it also holds a
    // folder with two tables of its own, one level deeper.
    if (!first) {
        l->CreateBoughTree(d2, "デフォルト5", table, table);
        l->CreateBoughTree(d2, "デフォルト6", table, table);
        return;
    }
    ZTree* d5 = l->CreateBoughTree(d2, "デフォルト5", closed, opened);
    l->CreateBoughTree(d2, "デフォルト6", table, table);
    l->CreateBoughTree(d2, "デフォルト7", table, table);
    l->CreateBoughTree(d5, "デフォルト6", table, table);
    l->CreateBoughTree(d5, "デフォルト7", table, table);
}
}  // namespace

// ---- the view ----

ZTreeView::ZTreeView(char* caption, int left, int top, int width, int height)
    : ZPanelX(caption, left, top, width, height), model(new ZTreeListList)
{
    // Builds just the node objects. Their windows are made in OnCreate, when there is a view
    // window to hold them.
    CreateDefaultModel();
}

// Takes over the model, which the destructor deletes, and leaves it unfilled; the constructors of
// the derived views add the placeholder trees.
ZTreeView::ZTreeView(char* caption, int left, int top, int width, int height, ZTreeListList* own)
    : ZPanelX(caption, left, top, width, height), model(own)
{
}

ZTreeView::~ZTreeView()
{
    // A model set through SetTreeList is borrowed and stays with whoever supplied it.
    if (!borrowed) delete model;
}

void ZTreeView::CreateDefaultModel()
{
    for (int i = 0; i < 3; ++i) DefaultTree(model->CreateZTreeList());
}

void ZTreeView::Show(HWND parent, int id)
{
    // WS_CLIPCHILDREN keeps the view's background fill from painting over the node windows inside
    // it.
    SetHWND(ShowControlWindow(this, "ztreeview", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, parent, id));
}

void ZTreeView::SetTreeList(ZTreeListList* m)
{
    // Setting the same model again must do nothing, or the delete below would free the model that
    // is about to be kept.
    if (m == model) return;
    // The selection points to a node of the old model, so it is dropped before that model goes.
    selectTree = nullptr;
    delete model;
    model = m;
    borrowed = 1;
}

LRESULT ZTreeView::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    // WM_CREATE arrives before Show has got the handle back, so it is stored here for the code
    // that runs during creation.
    SetHWND(hwnd);
    UpdateZTreeListList(hwnd);
    return 0;
}

// Brings the windows in line with the model: each node is passed to MakeNodeWindow and the tops
// are computed anew. It can be repeated after nodes have been added, since nodes that have a
// window keep it. The selection is dropped.
void ZTreeView::UpdateZTreeListList(HWND hwnd)
{
    selectTree = nullptr;
    FindNode(model, [&](ZTreeList*, ZTree* t) {
        MakeNodeWindow(t, hwnd);
        return false;
    });
    model->UpdateTreeModelTop();
}

// The tree parent is set each time, so that clicks reach this view. The id ZTREE_BOUGH makes
// OnCommand treat the click as a branch selection. Derived views can place nodes elsewhere.
void ZTreeView::MakeNodeWindow(ZTree* node, HWND view)
{
    node->SetTreeParent(view);
    if (!node->GetHWND()) node->Show(view, ZTREE_BOUGH);
}

ZTree* ZTreeView::GetTree(HWND hwnd)
{
    // Nodes without a window have a null handle too, so a null search would otherwise match the
    // first of them.
    if (!hwnd) return nullptr;
    return FindNode(model, [&](ZTreeList*, ZTree* t) { return t->GetHWND() == hwnd; });
}

// Finds the list that contains the node and returns that list's root, not the node. A window that
// belongs to no node gives null.
ZTree* ZTreeView::GetRootTree(HWND hwnd)
{
    ZTreeList* found = nullptr;
    FindNode(model, [&](ZTreeList* l, ZTree* t) {
        if (t->GetHWND() != hwnd) return false;
        found = l;
        return true;
    });
    return found ? found->GetRootTree() : nullptr;
}

// Captions need not be unique, as the default trees show; the first match in list order is
// returned, branch or leaf.
ZTree* ZTreeView::GetBoughTree(char* text)
{
    return FindNode(model, [&](ZTreeList*, ZTree* t) { return lstrcmpA(t->GetCaption(), text) == 0; });
}

// Finds the branch that stands beside a node under the same parent with the same caption.
// OnReefSelect uses it to get from a leaf that shows a folder to the folder's own branch.
ZTree* ZTreeView::GetTrueFolderTree(ZTree* node)
{
    if (!node) return nullptr;
    std::string caption = node->GetCaption();
    return FindNode(model, [&](ZTreeList*, ZTree* t) {
        return !t->isReef() && t->GetParentTree() == node->GetParentTree() && caption == t->GetCaption();
    });
}

void ZTreeView::ShowTree(ZTree* first) { PlaceBranches(first, TRUE); }

// Shows and positions the branches whose ancestors are all open and hides the others. The walk
// continues below closed nodes, so that their descendants get hidden as well. The tops must have
// been computed before.
void ZTreeView::PlaceBranches(ZTree* first, BOOL erase)
{
    for (ZTree* t = first; t; t = t->GetBrotherTree()) {
        ZTree* p = t->GetParentTree();
        HWND h = t->GetHWND();
        if (h && p && UnderOpenAncestors(t)) {
            ShowWindow(h, SW_SHOW);
            // Uses the parent's left, so parents are placed before their children. With the root
            // at 0 and a view 200 wide, its branches lie at 20 with width 180 and theirs at 40
            // with width 160.
            const int x = p->GetLeft() + kIndent;
            t->Move(x, t->GetTop(), GetWidth() - x, t->GetHeight(), TRUE);
            InvalidateRect(h, nullptr, erase);
        } else if (h) {
            ShowWindow(h, SW_HIDE);
        }
        PlaceBranches(t->GetBoughTree(), erase);
    }
}

// The full layout step: compute the tops, move the roots, place the branches below them, then set
// the view's height to that of the model. Call it after any change to the open flags. Trees whose
// root is missing or has no window are passed over.
void ZTreeView::PlaceRoots()
{
    model->UpdateTreeModelTop();
    for (ZTreeList* l = model->GetFirstList(); l; l = ZTreeListList::NextList(l)) {
        ZTree* root = l->GetRootTree();
        if (!root || !root->GetHWND()) continue;
        root->Move(root->GetLeft(), root->GetTop(), GetWidth(), root->GetHeight(), TRUE);
        ShowTree(root->GetBoughTree());
    }
    SetViewHeight(model->GetTreeModelHeight());
}

LRESULT ZTreeView::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    PlaceRoots();
    return 0;
}

// Closes these branches and all branches below them. Opening the parent later then shows one
// level, and no hidden open node adds height in UpdateBoughTop.
void ZTreeView::CloseTree(ZTree* first)
{
    for (ZTree* t = first; t; t = t->GetBrotherTree()) {
        t->isOpen(0);
        CloseTree(t->GetBoughTree());
    }
}

void ZTreeView::ConnectText(const char* a, const char* b, char* out)
{
    // Joined in a local buffer first, so out may be the same buffer as a or b. It must hold 260
    // bytes.
    char joined[260] = {};
    sjis::Copy(joined, sizeof joined, a);
    sjis::Append(joined, sizeof joined, "\\");
    sjis::Append(joined, sizeof joined, b);
    sjis::Copy(out, 260, joined);
}

// Walks up from the node and puts each ancestor's caption in front, giving root\branch\node, then
// copies the result into path within its size.
void ZTreeView::SetRootStr(ZTree* node)
{
    std::string joined = node->GetCaption();
    for (ZTree* p = node->GetParentTree(); p; p = p->GetParentTree())
        joined = std::string(p->GetCaption()) + "\\" + joined;
    sjis::Copy(path, sizeof path, joined.c_str());
}

// Selects the node and toggles it: an open one closes with everything below it, a closed one opens
// by one level. It does not clear the mark of the previous selection; the callers do that first.
void ZTreeView::SetSelectTree(ZTree* node)
{
    node->isSelect(1);
    selectTree = node;
    if (node->isOpen()) {
        node->isOpen(0);
        CloseTree(node->GetBoughTree());
    } else {
        node->isOpen(1);
    }
    SetRootStr(node);
    // Must come after the open flags have changed, since the tops and the visibility are both
    // derived from them.
    PlaceRoots();
    if (GetHWND()) SendMessageA(GetHWND(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(GetWidth(), GetHeight()));
    Repaint(this, TRUE);
}

// The clicked node is found by the window handle in lParam. For an unknown handle nothing happens
// and the parent is not told either.
void ZTreeView::OnTreeSelect(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZTree* node = GetTree(reinterpret_cast<HWND>(lParam));
    if (!node) return;
    if (selectTree && selectTree != node) {
        selectTree->isSelect(0);
        Repaint(selectTree, TRUE);
    }
    SetSelectTree(node);
    // Sent last, so the parent sees the new selection, path and layout while it handles the
    // message.
    SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
}

// Selects a leaf without toggling or placing anything. If the leaf shows the closed folder icon,
// the branch of the same name is selected as well.
void ZTreeView::OnReefSelect(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZTree* node = GetTree(reinterpret_cast<HWND>(lParam));
    if (!node) return;
    if (selectTree && selectTree != node) {
        selectTree->isSelect(0);
        Repaint(selectTree, TRUE);
    }
    node->isSelect(1);
    selectTree = node;
    if (node->GetHWND()) SendMessageA(node->GetHWND(), WM_SIZE, 0, 0);
    Repaint(node, TRUE);
    // The icon is recognised by its handle. The null test matters: if the folder icon were null,
    // leaves without an icon would match too.
    if (node->GetIcon() && node->GetIcon() == GetCloseFolderIcon()) {
        if (ZTree* branch = GetTrueFolderTree(node); branch && branch->GetHWND())
            SendMessageA(hwnd, WM_COMMAND, branch->GetId(), reinterpret_cast<LPARAM>(branch->GetHWND()));
    }
    // The original leaf message still goes up, after the branch has been handled. That inner
    // message passes through OnCommand and OnTreeSelect, so the parent is told of the branch
    // first, and the branch ends up as the selected node.
    SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
}

LRESULT ZTreeView::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ZTREE_BOUGH: OnTreeSelect(hwnd, wParam, lParam); return 0;
    case ZTREE_REEF: OnReefSelect(hwnd, wParam, lParam); return 0;
    // Commands with other ids are not the tree's business and go on to the parent.
    default: return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
    }
}

// Joins each visible branch to its parent with a vertical and a horizontal line. For a parent at
// left 0, top 0, height 25 and a child at left 20, top 25, they run from (10, 25) to (10, 35) and
// on to (20, 35). The positions come from PlaceBranches, so the layout must be done first.
void ZTreeView::DrawLine(ZTree* first)
{
    // GetDC with a null handle returns the DC of the whole screen, and the lines would land there.
    if (!GetHWND()) return;
    HDC dc = GetDC(GetHWND());
    for (ZTree* t = first; t; t = t->GetBrotherTree()) {
        ZTree* p = t->GetParentTree();
        if (p && p->isOpen() && UnderOpenAncestors(t)) {
            const int x = p->GetLeft() + 10;
            gdi::Line(dc, {x, p->GetTop() + p->GetHeight()}, {x, t->GetTop() + 10}, kLineCr);
            gdi::Line(dc, {x, t->GetTop() + 10}, {t->GetLeft(), t->GetTop() + 10}, kLineCr);
        }
        DrawLine(t->GetBoughTree());
    }
    // Each recursion level gets its own DC and gives it back here.
    ReleaseDC(GetHWND(), dc);
}

void ZTreeView::Draw(HDC hdc, RECT* rect)
{
    if (!rect) return;
    gdi::Fill(hdc, *rect, GetBackGroundC()->GetDefCr());
    // The lines are optional and go on after the fill, which would cover them.
    if (!lines) return;
    for (ZTreeList* l = model->GetFirstList(); l; l = ZTreeListList::NextList(l))
        if (ZTree* root = l->GetRootTree()) DrawLine(root->GetBoughTree());
}

// ---- the control ----

ZTreeControl::ZTreeControl(char* caption, int left, int top, int width, int height)
    : ZTreeControl(caption, left, top, width, height, std::make_unique<ZTreeView>(Empty(), 0, 0, 0, 0))
{
}

// Shared by all tree controls; the derived ones pass in their own kind of view. The control owns
// both the view and the scroll panel, while the container just gets a raw pointer to the view.
ZTreeControl::ZTreeControl(char* caption, int left, int top, int width, int height,
                           std::unique_ptr<ZTreeView> kindView)
    : ZPanelX(caption, left, top, width, height), view(std::move(kindView)),
      scrollPanel(std::make_unique<ZScrollablePanelX>(Empty(), 0, 0, 0, 0))
{
    ZScrollableContaner* container = scrollPanel->GetScrollablecontaner();
    container->SetViewPanel(view.get());
    // The casts give both pointers one type, which the braced list needs for the loop to compile.
    for (ZControl* c : {static_cast<ZControl*>(scrollPanel.get()), static_cast<ZControl*>(container)}) {
        c->GetBackGroundC()->SetDefCr(RGB(255, 255, 255));
        c->GetPenC()->SetDefCr(RGB(255, 255, 255));
    }
    GetPenC()->SetDefCr(GetGray2Cr());
    // The panel's grey would reach the view (it takes this colour when shown) and fill the
    // indentation left of every branch with the selection's grey: a tree lies on white.
    GetBackGroundC()->SetDefCr(RGB(255, 255, 255));
}

// Goes from the inside out. The view's window is a child of the panel's container, so destroying
// the panel first would take that window along while the view still held its handle.
ZTreeControl::~ZTreeControl()
{
    DestroyOwnedWindow(view.get());
    view.reset();
    DestroyOwnedWindow(scrollPanel.get());
    scrollPanel.reset();
}

void ZTreeControl::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ztreecontrol", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZTreeControl::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    SetHWND(hwnd);
    // Colours are copied before each Show so that the windows first appear with this control's
    // background.
    scrollPanel->GetBackGroundC()->SetDefCr(GetBackGroundC()->GetDefCr());
    scrollPanel->Show(hwnd, GetId() + 1);
    ZTreeList* first = view->GetTreeList()->GetFirstList();
    // One scroll step moves by one row: 20 for folder lists, 25 for the others. Without a first
    // list or root, 25 is used.
    const int step = first && first->GetRootTree() ? first->GetNodeHeight() : 25;
    scrollPanel->GetVertScroll()->SetSridMovePower(step);
    view->GetBackGroundC()->SetDefCr(GetBackGroundC()->GetDefCr());
    // Comes after the panel's Show, because the container's window has to exist to serve as the
    // parent.
    view->Show(scrollPanel->GetScrollablecontaner()->GetHWND(), 1);
    return 0;
}

// For a client area of 200 by 300 the view becomes 195 wide and the panel 198 by 298 at (1, 1),
// which leaves one pixel free on each side. The view's height comes from the model, not from the
// window.
LRESULT ZTreeControl::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    RECT c{};
    GetClientRect(hwnd, &c);
    view->SetViewWidth(c.right - 5);
    view->SetViewHeight(view->GetTreeList()->GetTreeModelHeight());
    scrollPanel->Move(1, 1, c.right - 2, c.bottom - 2, TRUE);
    return 0;
}

LRESULT ZTreeControl::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // A click on a branch may have changed the view's height, so the panel is told to lay itself
    // out again before the parent hears of the click.
    if (LOWORD(wParam) == ZTREE_BOUGH && scrollPanel->GetHWND())
        SendMessageA(scrollPanel->GetHWND(), WM_SIZE, 0, 0);
    return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
}

// To be called after the model has changed. Works from the inside out: windows for new nodes, then
// the view's layout, then the panel's, then the control's own. Without a view window there is
// nothing to do, as the view's OnCreate goes through the model itself.
void ZTreeControl::UpdateTreeList()
{
    if (!view->GetHWND()) return;
    view->UpdateZTreeListList(view->GetHWND());
    SendMessageA(view->GetHWND(), WM_SIZE, 0, 0);
    Repaint(view.get(), TRUE);
    if (scrollPanel->GetHWND()) SendMessageA(scrollPanel->GetHWND(), WM_SIZE, 0, 0);
    Repaint(scrollPanel.get(), TRUE);
    if (GetHWND()) SendMessageA(GetHWND(), WM_SIZE, 0, 0);
    Repaint(this, TRUE);
}

// ---- leaf panels ----

ZReefPanel::ZReefPanel(char* caption, int left, int top, int width, int height)
    : ZPanel(caption, left, top, width, height),
      scrollPanel(std::make_unique<ZScrollablePanel>(Empty(), 0, 0, 0, 0)),
      inPanel(std::make_unique<ZPanelX>(Empty(), 0, 0, 0, 0))
{
}

// The inner panel goes first, since its window is a child of the scroll panel's window.
ZReefPanel::~ZReefPanel()
{
    DestroyOwnedWindow(inPanel.get());
    inPanel.reset();
    DestroyOwnedWindow(scrollPanel.get());
    scrollPanel.reset();
}

void ZReefPanel::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zreefpanel", WS_CHILD | WS_VISIBLE, parent, id));
}

// The children take the ids that follow the panel's own: +1 for the scroll panel and +2 for the
// inner panel. The scroll panel has to exist first as the parent, and it is given the inner panel
// once that has its window.
LRESULT ZReefPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    SetHWND(hwnd);
    const int id = static_cast<int>(GetId());
    scrollPanel->GetBackGroundC()->SetDefCr(GetBackGroundC()->GetDefCr());
    scrollPanel->Show(hwnd, id + 1);
    scrollPanel->GetVScroll()->SetSridMovePower(25);
    inPanel->GetBackGroundC()->SetDefCr(GetBackGroundC()->GetDefCr());
    inPanel->Show(scrollPanel->GetHWND(), id + 2);
    scrollPanel->SetControl(inPanel.get());
    return 0;
}

ZCaptionPanel::ZCaptionPanel(char* caption, int left, int top, int width, int height)
    : ZReefPanel(caption, left, top, width, height), sizeCursor(LoadCursorA(nullptr, IDC_SIZEWE)),
      arrowCursor(LoadCursorA(nullptr, IDC_ARROW)), cornerRegion(CreateRectRgn(0, 0, 13, 13)),
      ellipseRegion(CreateEllipticRgn(0, 0, 25, 25)), outsideRegion(CreateRectRgn(0, 0, 13, 13)),
      life(std::make_shared<int>(0))
{
    // Cuts a 13 by 13 square with a 25 pixel circle to get a rounded quarter, then subtracts that
    // from the same square. What remains in outsideRegion is the sliver outside the rounded top
    // left corner, which Draw paints over.
    CombineRgn(cornerRegion, cornerRegion, ellipseRegion, RGN_AND);
    CombineRgn(outsideRegion, outsideRegion, cornerRegion, RGN_DIFF);
}

// The regions were created by this object and are deleted here. The cursors are shared system
// cursors and must not be destroyed.
ZCaptionPanel::~ZCaptionPanel()
{
    DeleteObject(cornerRegion);
    DeleteObject(ellipseRegion);
    DeleteObject(outsideRegion);
}

void ZCaptionPanel::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zcaptionpanel", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZCaptionPanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    RECT c{};
    GetClientRect(hwnd, &c);
    // Keeps the caption bar free above, and 3 pixels on the left for the line that Draw puts
    // there.
    GetScrollablePanel()->Move(3, captionHeight, c.right - 3, c.bottom - captionHeight, TRUE);
    return 0;
}

void ZCaptionPanel::Draw()
{
    if (!GetHWND()) return;
    RECT c{};
    GetClientRect(GetHWND(), &c);
    gdi::ClientDC dc(GetHWND());
    RECT bar{0, 0, c.right, captionHeight};
    GlossyTwoColorsGradient(dc, &bar, kCaptionTop, kCaptionBottom, 48);
    // Must follow the gradient: it paints the background over the bar's corner to make it look
    // round.
    FillRgn(dc, outsideRegion, GetBuckBrush());
    gdi::Line(dc, {0, captionHeight}, {0, c.bottom}, kCaptionBottom, 3);
    char text[64] = {};
    // Copied into 64 bytes including the terminator, so a longer caption is cut before it is
    // drawn.
    sjis::Copy(text, sizeof text, GetCaption());
    RECT caption{10, 0, c.right, captionHeight};
    gdi::Text(dc, text, caption, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER, GetHeaderFont(),
              RGB(255, 255, 255));
}

LRESULT ZCaptionPanel::OnPaint(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The base paints first; the bar, line and caption go on top of that through a client DC.
    ZReefPanel::OnPaint(hwnd, wParam, lParam);
    Draw();
    return 0;
}

// Lets the user drag the panel's left edge. A first move outside the edge band just sets the
// arrow; inside it, the mouse is captured and a local message loop follows the pointer until it
// leaves the band or the loop ends in another way.
LRESULT ZCaptionPanel::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    auto edge = [&](WPARAM keys, POINT at) {
        // The band runs from 5 pixels left of the window to 10 inside it. The part on the left is
        // reached only because the mouse is captured.
        if (at.x < -5 || at.x > 10) {
            SetCursor(arrowCursor);
            return loop::Step::Stop;
        }
        SetCursor(sizeCursor);
        if (keys & MK_LBUTTON) {
            RECT parent{};
            GetClientRect(GetParent(hwnd), &parent);
            // The pointer's x is relative to this window, so adding the left edge gives a position
            // in the parent: left 200 and x = -4 give 196. The result stays between 25 and 10
            // short of the parent's right side. The inner max keeps the upper bound at 25 or more
            // in a narrow parent, because std::clamp needs ordered bounds.
            const int moved = std::clamp(GetLeft() + static_cast<int>(at.x), 25,
                                         std::max(25, static_cast<int>(parent.right) - 10));
            SetLeft(moved);
            // The new left takes effect through the parent's own layout, which this message
            // triggers.
            SendMessageA(GetParent(hwnd), WM_SIZE, SIZE_RESTORED, MAKELPARAM(parent.right, parent.bottom));
        }
        return loop::Step::Consumed;
    };
    MSG first{hwnd, WM_MOUSEMOVE, wParam, lParam, 0, {}};
    if (edge(wParam, loop::PointIn(hwnd, first)) == loop::Step::Stop) return 0;
    SetCapture(hwnd);
    loop::End end = loop::Run(hwnd, this, life, [&](const MSG& m) {
        if (m.message != WM_MOUSEMOVE) return loop::Step::Dispatch;
        return edge(m.wParam, loop::PointIn(hwnd, m));
    });
    // The loop dispatches messages, and one of them may destroy the panel or its window. In that
    // case neither is touched again; life is what lets the loop notice that the object is gone.
    if (end == loop::End::ObjectGone || end == loop::End::WindowGone) return 0;
    // Another window may have taken the capture in the meantime, and it must not lose it here.
    if (GetCapture() == hwnd) ReleaseCapture();
    return 0;
}

// ---- the navigation view ----

ZNaviTreeView::ZNaviTreeView(char* caption, int left, int top, int width, int height)
    : ZTreeView(caption, left, top, width, height, new ZNaviTreeListList)
{
    // Called here because the base constructor used above does not fill the model it is given. The
    // navigation model makes ZNaviTree nodes from the same placeholder trees.
    CreateDefaultModel();
}

void ZNaviTreeView::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "znavitreeview", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, parent, id));
}

// Branches live in this view, leaves in the inner panel of the reef panel, where they start
// hidden. Both report clicks to the view through the tree parent. While that panel has no window a
// leaf gets none either; a later UpdateZTreeListList makes it.
void ZNaviTreeView::MakeNodeWindow(ZTree* node, HWND view)
{
    node->SetTreeParent(view);
    if (node->GetHWND()) return;
    if (!node->isReef()) {
        node->Show(view, ZTREE_BOUGH);
    } else if (reefPanel && reefPanel->GetInPanel()->GetHWND()) {
        node->Show(reefPanel->GetInPanel()->GetHWND(), ZTREE_REEF);
        ShowWindow(node->GetHWND(), SW_HIDE);
    }
}

LRESULT ZNaviTreeView::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    SetHWND(hwnd);
    UpdateZTreeListList(hwnd);
    // Places the nodes at once, without waiting for the first WM_SIZE.
    PlaceRoots();
    return 0;
}

ZTree* ZNaviTreeView::GetBoughTree(char* text)
{
    // Leaves are skipped, so a leaf with the same caption cannot hide the branch.
    return FindNode(GetTreeList(), [&](ZTreeList*, ZTree* t) {
        return !t->isReef() && lstrcmpA(t->GetCaption(), text) == 0;
    });
}

ZTree* ZNaviTreeView::GetTrueFolderTree(ZTree* node) { return ZTreeView::GetTrueFolderTree(node); }

// Closes nodes that have leaves but no branches. OnTreeSelect calls it before it opens the clicked
// node, so the leaf list of another such node does not stay open.
void ZNaviTreeView::CloseReef()
{
    FindNode(GetTreeList(), [](ZTreeList*, ZTree* t) {
        if (t->GetReefTree() && !t->GetBoughTree()) t->isOpen(0);
        return false;
    });
}

// Stacks the leaves of one node in the inner panel. Three leaves of height 25 lie at 10, 35 and
// 60; y ends at 85 and the panel's view height becomes 110. Leaves without a window take no space.
void ZNaviTreeView::ShowReef(ZTree* first)
{
    int y = 10;
    for (ZTree* t = first; t; t = t->GetBrotherTree()) {
        if (!t->GetHWND()) continue;
        ShowWindow(t->GetHWND(), SW_SHOW);
        t->Move(10, y, 200, t->GetHeight(), TRUE);
        y += t->GetHeight();
    }
    if (reefPanel) reefPanel->GetInPanel()->SetViewHeight(y + 25);
}

// Hides the leaves from first onwards in list order, through all later trees too. Passing the
// first leaf of the model therefore hides them all, and null hides none.
void ZNaviTreeView::HideReef(ZTree* first)
{
    bool from = false;
    FindNode(GetTreeList(), [&](ZTreeList*, ZTree* t) {
        from = from || t == first;
        if (from && t->isReef() && t->GetHWND()) ShowWindow(t->GetHWND(), SW_HIDE);
        return false;
    });
    if (reefPanel) reefPanel->GetInPanel()->SetViewHeight(0);
}

void ZNaviTreeView::OnTreeSelect(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZTree* node = GetTree(reinterpret_cast<HWND>(lParam));
    if (!node) return;
    if (ZTree* before = GetSelectTree(); before && before != node) {
        before->isSelect(0);
        Repaint(before, FALSE);
    }
    node->isSelect(1);
    SetSelected(node);
    // Remembered before CloseReef, which may clear this node's own flag. Opening comes after that
    // call for the same reason: done earlier, it would be undone for a node that has leaves only.
    const bool wasOpen = node->isOpen() != 0;
    if (wasOpen) {
        node->isOpen(0);
        CloseTree(node->GetBoughTree());
    }
    CloseReef();
    if (!wasOpen) node->isOpen(1);
    SetRootStr(node);
    if (reefPanel) {
        // The panel's caption shows the path of the selected branch, so SetRootStr has to run
        // before this.
        reefPanel->SetCaption(GetPath());
        // All leaves are hidden before those of the clicked node are shown, so the panel never
        // mixes the leaves of two nodes. A node that was just closed leaves it empty.
        HideReef(FindNode(GetTreeList(), [](ZTreeList*, ZTree* t) { return t->isReef() != 0; }));
        if (node->GetReefTree() && node->isOpen()) ShowReef(node->GetReefTree());
    }
    PlaceRoots();
    if (reefPanel && reefPanel->GetScrollablePanel()->GetHWND()) {
        // The inner panel's height was changed by HideReef or ShowReef, so the scroll panel is
        // made to lay itself out again.
        SendMessageA(reefPanel->GetScrollablePanel()->GetHWND(), WM_SIZE, 0, 0);
        Repaint(reefPanel, TRUE);
    }
    if (node->GetHWND()) SendMessageA(node->GetHWND(), WM_SIZE, 0, 0);
    Repaint(node, FALSE);
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, 0);
    SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
    Repaint(this, TRUE);
}

void ZNaviTreeView::OnReefSelect(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZTreeView::OnReefSelect(hwnd, wParam, lParam);
}

LRESULT ZNaviTreeView::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return ZTreeView::OnCommand(hwnd, wParam, lParam);
}

// ---- the folder view ----

ZFileTreeView::ZFileTreeView(char* caption, int left, int top, int width, int height)
    : ZTreeView(caption, left, top, width, height, new ZFileTreeListList)
{
    // The first tree gets the deeper layout. The nodes are ZFileTree objects with 20 pixel rows,
    // because the model passed to the base creates that kind of list.
    for (int i = 0; i < 3; ++i) FolderTree(GetTreeList()->CreateZTreeList(), i == 0);
}

void ZFileTreeView::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zfiletreeview", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, parent, id));
}

// No background erase is needed: ZFileTree::Draw fills its whole rectangle itself.
void ZFileTreeView::ShowTree(ZTree* first) { PlaceBranches(first, FALSE); }

// Same course as in the base view, but the clicked node is repainted explicitly and the view gets
// one more WM_SIZE before the parent is told.
void ZFileTreeView::OnTreeSelect(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZTree* node = GetTree(reinterpret_cast<HWND>(lParam));
    if (!node) return;
    if (ZTree* before = GetSelectTree(); before && before != node) {
        before->isSelect(0);
        Repaint(before, TRUE);
    }
    SetSelectTree(node);
    Repaint(node, TRUE);
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, 0);
    SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
}

LRESULT ZFileTreeView::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return ZTreeView::OnCommand(hwnd, wParam, lParam);
}

// ---- the controls of the kinds ----

ZNaviTreeControl::ZNaviTreeControl(char* caption, int left, int top, int width, int height)
    : ZTreeControl(caption, left, top, width, height, std::make_unique<ZNaviTreeView>(Empty(), 0, 0, 0, 0))
{
}

void ZNaviTreeControl::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "znavitreecontrol", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZNaviTreeControl::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // A click on a leaf changes nothing in the tree's height, so it goes straight to the parent.
    if (LOWORD(wParam) == ZTREE_REEF) return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
    return ZTreeControl::OnCommand(hwnd, wParam, lParam);
}

// Only the kind of view differs; the scrolling, sizing and command handling are those of
// ZTreeControl.
ZFileTreeControl::ZFileTreeControl(char* caption, int left, int top, int width, int height)
    : ZTreeControl(caption, left, top, width, height, std::make_unique<ZFileTreeView>(Empty(), 0, 0, 0, 0))
{
}

void ZFileTreeControl::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zfiletreecontrol", WS_CHILD | WS_VISIBLE, parent, id));
}
