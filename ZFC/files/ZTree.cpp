// The window tree's nodes, tree lists and lists of trees.
#include "ZTree.h"

#include "ZModalHook.h"
#include "ZSharedObjects.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"
#include "core/PaintState.h"
#include "core/ZLibraryState.h"

namespace {
constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE;
constexpr int kBoughIconIds[4] = {214, 215, 216, 217};
// Leaves room for the expand mark, whose points reach x = 10, so the icon or text of a node starts
// to the right of it.
constexpr int kTextLeft = 17;
// Passed to AddNode, where it sets the three kind flags and decides which sibling chain of the
// parent the node joins.
enum NodeKind { kRootNode, kBoughNode, kReefNode };

Colorable MarkColours()
{
    Colorable c;
    c.SetDefCr(RGB(0xB2, 0xB2, 0xB2));
    c.SetOverCr(RGB(0x8A, 0x8A, 0x8A));
    c.SetSelectCr(RGB(0x6F, 0x6F, 0x6F));
    return c;
}

// The node constructors take a plain char*, so the const is cast away here. Null text becomes an
// empty caption.
char* Caption(const char* text) { return const_cast<char*>(text ? text : ""); }

// The end of a sibling chain starting at `first`.
ZTree* LastBrother(ZTree* first)
{
    while (first && first->GetBrotherTree()) first = first->GetBrotherTree();
    // Null for an empty chain, which is how AddNode tells a parent's first child from a later one.
    return first;
}
}  // namespace

// ---- nodes ----

ZTree::ZTree(char* caption, int left, int top, int width, int height)
    : ZStateControlListXElement(caption, left, top, width, height), markPenC(MarkColours()),
      markBrushC(MarkColours())
{
    // Loaded without LR_SHARED, so these handles belong to this node alone and the destructor has
    // to destroy them. A failed load leaves null in the slot.
    for (int i = 0; i < 4; ++i)
        boughIcons[i] = static_cast<HICON>(
            LoadImageA(ZfcModule(), MAKEINTRESOURCEA(kBoughIconIds[i]), IMAGE_ICON, 16, 16, 0));
    GetFontable()->SetFontSize(10);
}

ZTree::~ZTree()
{
    for (HICON h : boughIcons)
        if (h) DestroyIcon(h);
}

// Creates the window and keeps its handle. The id given here comes back in the WM_COMMAND that
// OnLButtonUp sends, and the view chooses its handler by it.
void ZTree::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ztree", kStyle, parent, id));
}

// Centres the icon in the node's height and puts the text one pixel after it. With height 25 and a
// 16 by 16 icon at textLeft 17, the icon top is (25 - 16) / 2 = 4 and the text begins at 17 + 16 +
// 1 = 34; without an icon it begins at 18.
void ZTree::DrawIconAndText(HDC hdc, const RECT& client, int textLeft, HFONT font)
{
    const int h = GetHeight();
    const int iconTop = (h - iconHeight) / 2;
    HICON shown = open ? openIcon : icon;
    if (shown) {
        DrawIconEx(hdc, textLeft, iconTop, shown, iconWidth, iconHeight, 0, nullptr, DI_NORMAL);
        textLeft += iconWidth + 1;
    } else {
        textLeft += 1;
    }
    RECT text{textLeft, iconTop, client.right, h};
    const Fontable* f = GetFontable();
    gdi::Text(hdc, GetCaption(), text, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER, font,
              f->GetFontC()->GetDefCr(), f->GetMojiBKMode());
}

void ZTree::Draw(HDC hdc, RECT* rect)
{
    if (!rect) return;
    // The mark depends on branches alone: a node that has just leaves gets none. Open draws a
    // triangle filling the lower right corner, closed one that points right.
    if (firstBough) {
        const bool over = Statable::isMouseOver() != 0;
        if (open) {
            mark[0] = {10, 9};
            mark[1] = {10, 15};
            mark[2] = {4, 15};
        } else {
            mark[0] = {6, 7};
            mark[1] = {10, 11};
            mark[2] = {6, 15};
        }
        gdi::Shape(hdc, mark, 3, over ? markPenC.GetOverCr() : markPenC.GetDefCr(),
                   over ? markBrushC.GetOverCr() : markBrushC.GetDefCr());
    }
    gdi::Font font(GetFontable()->CreateFontFor(hdc));
    DrawIconAndText(hdc, *rect, kTextLeft, font.get());
}

// Reports the click to the view. The button state is cleared before the message goes out, because
// SendMessageA returns only after the view has handled the selection. This window's handle travels
// in lParam and is what the view's GetTree looks the node up by. Without a treeParent nothing is
// sent.
LRESULT ZTree::OnLButtonUp(HWND hwnd, WPARAM, LPARAM)
{
    ReleaseCapture();
    isOnLbtDown(0);
    if (treeParent)
        SendMessageA(treeParent, WM_COMMAND, static_cast<WPARAM>(GetId()), reinterpret_cast<LPARAM>(hwnd));
    return 0;
}

void ZNaviTree::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "znavitree", kStyle, parent, id));
}

void ZFileTree::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zfiletree", kStyle, parent, id));
}

// Unlike ZTree::Draw this fills the whole row with a state colour and draws no expand mark, so the
// icon sits at x = 0 and the text after it, or at x = 1 when there is no icon.
void ZFileTree::Draw(HDC hdc, RECT* rect)
{
    if (!rect) return;
    const paint::State state = paint::FirstState(
        {{paint::State::Selected, Statable::isSelect() != 0}, {paint::State::Over, Statable::isMouseOver() != 0}});
    gdi::Box(hdc, *rect, paint::ColourOf(*GetPenC(), state), paint::ColourOf(*GetBackGroundC(), state));
    const int h = GetHeight();
    const int iconTop = (h - GetIconHeight()) / 2;
    int textLeft = 1;
    if (HICON shown = isOpen() ? GetOpenIcon() : GetIcon()) {
        DrawIconEx(hdc, 0, iconTop, shown, GetIconWidth(), GetIconHeight(), 0, nullptr, DI_NORMAL);
        textLeft = GetIconWidth() + 1;
    }
    RECT text{textLeft, iconTop, rect->right, h};
    gdi::Text(hdc, GetCaption(), text, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER, GetHeaderFont(),
              GetTextColor(hdc), TRANSPARENT);
}

// ---- tree lists ----

ZTreeList::ZTreeList() { ZTreeList::initialize(); }

ZTreeList::~ZTreeList() { ZTreeList::Release(); }

// Sets the defaults without freeing nodes; a list that already holds some must go through Release
// first.
void ZTreeList::initialize()
{
    ZBaseListX::initialize();
    nodeHeight = 25;
    root = nullptr;
}

// Deletes the nodes along the flat list, not along the tree links. That reaches the whole tree,
// because AddNode appends every node it links. Each window is destroyed while its node object
// still exists, and the next pointer is read before the delete.
void ZTreeList::Release()
{
    ZTree* t = GetFirstNode();
    while (t) {
        ZTree* next = NextNode(t);
        DestroyOwnedWindow(t);
        delete t;
        t = next;
    }
    // The dummy stays and becomes the last element again, so the list can be filled anew. Clearing
    // root also lets CreateRootTree succeed again.
    GetDummyElement()->SetNextElement(nullptr);
    SetLastElement(GetDummyElement());
    SetCount(0);
    root = nullptr;
}

// The factory step that the list kinds replace, so that AddNode can link any kind of node. The
// size is zero here: AddNode sets the height, and the view sets the width when it places the node.
ZTree* ZTreeList::NewNode(const char* text) { return new ZTree(Caption(text), 0, 0, 0, 0); }

// Puts the node into two structures at once: the tree, through parent, first child and brother
// links, and the flat list that Release and the view's searches walk. A branch or leaf needs a
// non-null parent, which the Create methods check before they come here.
ZTree* ZTreeList::AddNode(ZTree* node, ZTree* parent, int kind, HICON icon, HICON openIcon)
{
    node->SetParentTree(parent);
    node->isRoot(kind == kRootNode);
    node->isBough(kind == kBoughNode);
    node->isReef(kind == kReefNode);
    node->SetTop(0);
    node->SetHeight(nodeHeight);
    node->SetIconWidth(16);
    node->SetIconHeight(16);
    node->SetIcon(icon);
    node->SetOpenIcon(openIcon);
    node->GetBackGroundC()->SetDefCr(RGB(255, 255, 255));
    if (kind == kBoughNode) {
        // Children form a chain: the first is held by the parent, later ones hang on the previous
        // brother. Adding A and then B makes A the parent's branch and B the brother of A.
        // Branches and leaves have separate chains.
        if (ZTree* lastBough = LastBrother(parent->GetBoughTree())) lastBough->SetBrotherTree(node);
        else parent->SetBoughTree(node);
    } else if (kind == kReefNode) {
        if (ZTree* lastReef = LastBrother(parent->GetReefTree())) lastReef->SetBrotherTree(node);
        else parent->SetReefTree(node);
    } else {
        root = node;
    }
    Append(node);
    return node;
}

ZTree* ZTreeList::CreateRootTree(const char* text, HICON icon, HICON openIcon)
{
    // A list holds one root. A second request shows a message and returns null before a node is
    // allocated, so nothing is left over to free.
    if (root) {
        ZMessageBoxA(nullptr, "すでにrootが作成されています。", "エラー", MB_OK);
        return nullptr;
    }
    return AddNode(NewNode(text), nullptr, kRootNode, icon, openIcon);
}

ZTree* ZTreeList::CreateBoughTree(ZTree* parent, const char* text, HICON icon, HICON openIcon)
{
    // Tested before NewNode runs, so a refused call allocates nothing.
    if (!parent) return nullptr;
    return AddNode(NewNode(text), parent, kBoughNode, icon, openIcon);
}

ZTree* ZTreeList::CreateReefTree(ZTree* parent, const char* text, HICON icon, HICON openIcon)
{
    if (!parent) return nullptr;
    return AddNode(NewNode(text), parent, kReefNode, icon, openIcon);
}

// Gives each branch its top, depth first, and returns the top of the last row placed. With an open
// root at 0, height 25, and closed branches A and B, A gets 25 and B gets 50. If A is open with
// one child, the child gets 50 and B moves to 75.
int ZTreeList::UpdateBoughTop(ZTree* first, int y)
{
    for (ZTree* c = first; c; c = c->GetBrotherTree()) {
        ZTree* p = c->GetParentTree();
        // Under a closed parent the children fall back to the parent's own top and take no room.
        // An open node below a closed one would still add its height, so closing a node has to
        // close the branches below it too, as CloseTree does.
        y = p->isOpen() ? y + p->GetHeight() : p->GetTop();
        c->SetTop(y);
        if (c->GetBoughTree()) y = UpdateBoughTop(c->GetBoughTree(), y);
    }
    return y;
}

// The result is the top of the last row, not its bottom, so callers add one node height. The root
// keeps the top it already has, and leaves are not counted.
int ZTreeList::UpdateTreeTop()
{
    if (!root) return 0;
    return UpdateBoughTop(root->GetBoughTree(), root->GetTop());
}

int ZTreeList::GetTreeHeight() { return root ? UpdateTreeTop() + nodeHeight : 0; }

ZTree* ZNaviTreeList::NewNode(const char* text) { return new ZNaviTree(Caption(text), 0, 0, 0, 0); }

ZNaviTree* ZNaviTreeList::CreateRootTree(const char* text, HICON icon, HICON openIcon, DialogCreater* c)
{
    // The cast holds because NewNode of this list makes nothing but ZNaviTree nodes. Null comes
    // back when a root already exists.
    auto* t = static_cast<ZNaviTree*>(ZTreeList::CreateRootTree(text, icon, openIcon));
    if (t) t->SetDialogCreater(c);
    return t;
}

ZNaviTree* ZNaviTreeList::CreateBoughTree(ZTree* parent, const char* text, HICON icon, HICON openIcon,
                                          DialogCreater* c)
{
    auto* t = static_cast<ZNaviTree*>(ZTreeList::CreateBoughTree(parent, text, icon, openIcon));
    if (t) t->SetDialogCreater(c);
    return t;
}

ZNaviTree* ZNaviTreeList::CreateReefTree(ZTree* parent, const char* text, HICON icon, HICON openIcon,
                                         DialogCreater* c)
{
    auto* t = static_cast<ZNaviTree*>(ZTreeList::CreateReefTree(parent, text, icon, openIcon));
    if (t) t->SetDialogCreater(c);
    return t;
}

// The base constructor has already run its own initialize; this call puts the smaller row height
// of this kind in place.
ZFileTreeList::ZFileTreeList() { ZFileTreeList::initialize(); }

void ZFileTreeList::initialize()
{
    ZTreeList::initialize();
    // Must follow the base call, which sets the height to 25.
    SetNodeHeight(20);
}

ZTree* ZFileTreeList::NewNode(const char* text) { return new ZFileTree(Caption(text), 0, 0, 0, 0); }

// ---- lists of trees ----

ZTreeListList::ZTreeListList() : last(&head) {}

ZTreeListList::~ZTreeListList() { Release(); }

// The head is a sentinel held by value: it is never handed out, and null means there are no lists.
ZTreeList* ZTreeListList::GetFirstList() const
{
    // The links are read only; the element interface has no const reader.
    auto& links = const_cast<ZTreeList&>(head);
    return static_cast<ZTreeList*>(links.ZListXElement::GetNextElement());
}

// Appends the list and takes ownership of it; Release deletes it later. Since last starts at the
// head, the first list needs no special case.
ZTreeList* ZTreeListList::Link(ZTreeList* l)
{
    l->SetPrevElement(last);
    last->SetNextElement(l);
    last = l;
    return l;
}

// The list kind chosen here fixes the node kind of the whole tree, through the NewNode of that
// list.
ZTreeList* ZTreeListList::CreateZTreeList() { return Link(new ZTreeList); }
ZTreeList* ZNaviTreeListList::CreateZTreeList() { return Link(new ZNaviTreeList); }
ZTreeList* ZFileTreeListList::CreateZTreeList() { return Link(new ZFileTreeList); }

// Stacks the trees one below the other and returns the total height. Three closed trees with 25
// pixel rows put their roots at 0, 25 and 50 and give 75. A list without a root takes no space.
int ZTreeListList::UpdateTreeModelTop()
{
    int y = 0;
    for (ZTreeList* l = GetFirstList(); l; l = NextList(l)) {
        if (!l->GetRootTree()) continue;
        l->GetRootTree()->SetTop(y);
        y = l->UpdateTreeTop() + l->GetNodeHeight();
    }
    return y;
}

void ZTreeListList::Release()
{
    ZTreeList* l = GetFirstList();
    while (l) {
        ZTreeList* next = NextList(l);
        delete l;
        l = next;
    }
    // The head is a member and outlives the lists, so its link and last are reset to keep later
    // calls of Link off deleted memory.
    head.SetNextElement(nullptr);
    last = &head;
}

void ZTreeListList::initialize() { last = &head; }
