// The window tree's view and control.
#include "ZTreeView.h"

#include <cstdio>
#include <string>

#include "ZScrollablePanelX.h"
#include "ZSharedObjects.h"
#include "ZSjisText.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"

namespace {
constexpr int kIndent = 20;
constexpr COLORREF kLineCr = RGB(0x8A, 0x8A, 0x8A);

char* Empty() { return const_cast<char*>(""); }

// Every node of every tree, in list order, until fn returns true; that node or null.
template <class Fn>
ZTree* FindNode(ZTreeListList* model, Fn fn)
{
    for (ZTreeList* l = model->GetFirstList(); l; l = ZTreeListList::NextList(l))
        for (ZTree* t = l->GetFirstNode(); t; t = ZTreeList::NextNode(t))
            if (fn(l, t)) return t;
    return nullptr;
}

// Shown when every ancestor is open.
bool UnderOpenAncestors(ZTree* t)
{
    for (ZTree* p = t->GetParentTree(); p; p = p->GetParentTree())
        if (!p->isOpen()) return false;
    return true;
}

void Repaint(ZControl* c, BOOL erase)
{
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
}  // namespace

// ---- the view ----

ZTreeView::ZTreeView(char* caption, int left, int top, int width, int height)
    : ZPanelX(caption, left, top, width, height), model(new ZTreeListList)
{
    CreateDefaultModel();
}

ZTreeView::~ZTreeView()
{
    if (!borrowed) delete model;
}

void ZTreeView::CreateDefaultModel()
{
    for (int i = 0; i < 3; ++i) DefaultTree(model->CreateZTreeList());
}

void ZTreeView::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ztreeview", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, parent, id));
}

void ZTreeView::SetTreeList(ZTreeListList* m)
{
    if (m == model) return;
    selectTree = nullptr;
    delete model;
    model = m;
    borrowed = 1;
}

LRESULT ZTreeView::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    SetHWND(hwnd);
    UpdateZTreeListList(hwnd);
    return 0;
}

void ZTreeView::UpdateZTreeListList(HWND hwnd)
{
    selectTree = nullptr;
    FindNode(model, [&](ZTreeList*, ZTree* t) {
        t->SetTreeParent(hwnd);
        if (!t->GetHWND()) t->Show(hwnd, ZTREE_BOUGH);
        return false;
    });
    model->UpdateTreeModelTop();
}

ZTree* ZTreeView::GetTree(HWND hwnd)
{
    if (!hwnd) return nullptr;
    return FindNode(model, [&](ZTreeList*, ZTree* t) { return t->GetHWND() == hwnd; });
}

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

ZTree* ZTreeView::GetBoughTree(char* text)
{
    return FindNode(model, [&](ZTreeList*, ZTree* t) { return lstrcmpA(t->GetCaption(), text) == 0; });
}

ZTree* ZTreeView::GetTrueFolderTree(ZTree* node)
{
    if (!node) return nullptr;
    std::string caption = node->GetCaption();
    return FindNode(model, [&](ZTreeList*, ZTree* t) {
        return !t->isReef() && t->GetParentTree() == node->GetParentTree() && caption == t->GetCaption();
    });
}

void ZTreeView::ShowTree(ZTree* first)
{
    for (ZTree* t = first; t; t = t->GetBrotherTree()) {
        ZTree* p = t->GetParentTree();
        HWND h = t->GetHWND();
        if (h && p && UnderOpenAncestors(t)) {
            ShowWindow(h, SW_SHOW);
            const int x = p->GetLeft() + kIndent;
            t->Move(x, t->GetTop(), GetWidth() - x, t->GetHeight(), TRUE);
            InvalidateRect(h, nullptr, TRUE);
        } else if (h) {
            ShowWindow(h, SW_HIDE);
        }
        ShowTree(t->GetBoughTree());
    }
}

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

void ZTreeView::CloseTree(ZTree* first)
{
    for (ZTree* t = first; t; t = t->GetBrotherTree()) {
        t->isOpen(0);
        CloseTree(t->GetBoughTree());
    }
}

void ZTreeView::ConnectText(const char* a, const char* b, char* out)
{
    char joined[260] = {};
    sjis::Copy(joined, sizeof joined, a);
    sjis::Append(joined, sizeof joined, "\\");
    sjis::Append(joined, sizeof joined, b);
    sjis::Copy(out, 260, joined);
}

void ZTreeView::SetRootStr(ZTree* node)
{
    std::string joined = node->GetCaption();
    for (ZTree* p = node->GetParentTree(); p; p = p->GetParentTree())
        joined = std::string(p->GetCaption()) + "\\" + joined;
    sjis::Copy(path, sizeof path, joined.c_str());
}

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
    PlaceRoots();
    if (GetHWND()) SendMessageA(GetHWND(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(GetWidth(), GetHeight()));
    Repaint(this, TRUE);
}

void ZTreeView::OnTreeSelect(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZTree* node = GetTree(reinterpret_cast<HWND>(lParam));
    if (!node) return;
    if (selectTree && selectTree != node) {
        selectTree->isSelect(0);
        Repaint(selectTree, TRUE);
    }
    SetSelectTree(node);
    SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
}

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
    if (node->GetIcon() && node->GetIcon() == GetCloseFolderIcon()) {
        if (ZTree* branch = GetTrueFolderTree(node); branch && branch->GetHWND())
            SendMessageA(hwnd, WM_COMMAND, branch->GetId(), reinterpret_cast<LPARAM>(branch->GetHWND()));
    }
    SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
}

LRESULT ZTreeView::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ZTREE_BOUGH: OnTreeSelect(hwnd, wParam, lParam); return 0;
    case ZTREE_REEF: OnReefSelect(hwnd, wParam, lParam); return 0;
    default: return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
    }
}

void ZTreeView::DrawLine(ZTree* first)
{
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
    ReleaseDC(GetHWND(), dc);
}

void ZTreeView::Draw(HDC hdc, RECT* rect)
{
    if (!rect) return;
    gdi::Fill(hdc, *rect, GetBackGroundC()->GetDefCr());
    if (!lines) return;
    for (ZTreeList* l = model->GetFirstList(); l; l = ZTreeListList::NextList(l))
        if (ZTree* root = l->GetRootTree()) DrawLine(root->GetBoughTree());
}

// ---- the control ----

ZTreeControl::ZTreeControl(char* caption, int left, int top, int width, int height)
    : ZPanelX(caption, left, top, width, height),
      view(std::make_unique<ZTreeView>(Empty(), 0, 0, 0, 0)),
      scrollPanel(std::make_unique<ZScrollablePanelX>(Empty(), 0, 0, 0, 0))
{
    ZScrollableContaner* container = scrollPanel->GetScrollablecontaner();
    container->SetViewPanel(view.get());
    for (ZControl* c : {static_cast<ZControl*>(scrollPanel.get()), static_cast<ZControl*>(container)}) {
        c->GetBackGroundC()->SetDefCr(RGB(255, 255, 255));
        c->GetPenC()->SetDefCr(RGB(255, 255, 255));
    }
    GetPenC()->SetDefCr(GetGray2Cr());
}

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
    scrollPanel->GetBackGroundC()->SetDefCr(GetBackGroundC()->GetDefCr());
    scrollPanel->Show(hwnd, GetId() + 1);
    ZTreeList* first = view->GetTreeList()->GetFirstList();
    const int step = first && first->GetRootTree() ? first->GetNodeHeight() : 25;
    scrollPanel->GetVertScroll()->SetSridMovePower(step);
    view->GetBackGroundC()->SetDefCr(GetBackGroundC()->GetDefCr());
    view->Show(scrollPanel->GetScrollablecontaner()->GetHWND(), 1);
    return 0;
}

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
    if (LOWORD(wParam) == ZTREE_BOUGH && scrollPanel->GetHWND())
        SendMessageA(scrollPanel->GetHWND(), WM_SIZE, 0, 0);
    return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
}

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
