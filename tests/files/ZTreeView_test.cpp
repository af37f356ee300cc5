// The window tree shown: node windows placed 20 pixels per level under open parents, a
// click selecting and toggling a branch (closing every branch below it), the path text,
// the notices to the parent, and the control's scroll step.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "Caption.h"
#include "Gallery.h"
#include "Input.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZScrollablePanelX.h"
#include "ZSharedIcons.h"
#include "ZTreeView.h"

namespace {
// Captions and lookups take a plain char*, so literals need the cast; the text must not be written
// to.
char* Text(const char* s) { return const_cast<char*>(s); }

// Reads the window's own style bit. IsWindowVisible would also be false while a parent is hidden,
// which would mix up the node's state with that of its surroundings. A node without a window
// counts as not visible.
bool Visible(ZTree* t) { return t->GetHWND() && (GetWindowLongPtrA(t->GetHWND(), GWL_STYLE) & WS_VISIBLE); }

void ClickNode(ZTree* t)
{
    // The point is in the node window's own coordinates, so it hits the node wherever the layout
    // has put it. The node needs a window by then.
    input::Click(t->GetHWND(), 40, 10);
    PumpMessages();
}

// A control holding one tree: top (a (a1, a2), b).
class TreeViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The model stays with the test through owned; the control gets a plain pointer and does
        // not delete it.
        auto* model = new ZTreeListList;
        owned.reset(model);
        ZTreeList* l = model->CreateZTreeList();
        top = l->CreateRootTree("top", nullptr, nullptr);
        // Branches are created in display order: a before b under top, then a1 before a2 under a.
        // The expected tops below depend on that order.
        a = l->CreateBoughTree(top, "a", nullptr, nullptr);
        b = l->CreateBoughTree(top, "b", nullptr, nullptr);
        a1 = l->CreateBoughTree(a, "a1", nullptr, nullptr);
        a2 = l->CreateBoughTree(a, "a2", nullptr, nullptr);
        control.Show(host, 7);
        control->Move(10, 10, 240, 200, TRUE);
        // SetTreeList hands over the model and UpdateTreeList brings the view in line with it.
        // Both come after Show, so the control already has a window.
        control->SetTreeList(model);
        control->UpdateTreeList();
        PumpMessages();
        // Set-up traffic is dropped here, so the first click is seen as exactly one notice.
        host.clear();
    }
    // The order of these members matters: they are destroyed from the last to the first, so the
    // model goes before the control and the control before the host.
    TestHost host{400, 300};
    Shown<ZTreeControl> control{Text(""), 0, 0, 0, 0};
    // A handed-in model stays the caller's: deleted first, it takes its node windows along.
    std::unique_ptr<ZTreeListList> owned;
    // Nodes belong to the model and are valid as long as it lives.
    ZTree *top = nullptr, *a = nullptr, *b = nullptr, *a1 = nullptr, *a2 = nullptr;
};
}  // namespace

TEST_F(TreeViewTest, ClickOpensAndClosesBranchesBelow)
{
    ZTreeView* view = control->GetTreeView();
    EXPECT_TRUE(Visible(top));
    EXPECT_FALSE(Visible(a)) << "the root starts closed";

    ClickNode(top);
    EXPECT_TRUE(top->isOpen());
    EXPECT_TRUE(Visible(a) && Visible(b));
    // One level below the root is 20 pixels to the right. The root takes 0 to 25, so a stands at
    // 25 and b at 50.
    EXPECT_EQ(a->GetLeft(), 20);
    EXPECT_EQ(a->GetTop(), 25);
    EXPECT_EQ(b->GetTop(), 50);
    EXPECT_EQ(view->GetSelectTree(), top);
    EXPECT_STREQ(view->GetPath(), "top");
    auto notes = host.received(WM_COMMAND);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(LOWORD(notes[0].wParam), ZTREE_BOUGH);
    // The notice carries the window of the clicked node, so the parent can tell nodes apart by
    // handle.
    EXPECT_EQ(reinterpret_cast<HWND>(notes[0].lParam), top->GetHWND());

    ClickNode(a);
    EXPECT_TRUE(a->isOpen());
    EXPECT_TRUE(Visible(a1));
    EXPECT_EQ(a1->GetLeft(), 40);
    // Opening a puts a1 at 50 and a2 at 75, which moves b to 100. Five visible rows give the view
    // height of 125 checked below.
    EXPECT_EQ(b->GetTop(), 100);
    // The path runs from the root to the selected node, joined by backslashes.
    EXPECT_STREQ(view->GetPath(), "top\\a");
    EXPECT_FALSE(top->isSelect()) << "one node selected at a time";
    EXPECT_TRUE(a->isSelect());
    EXPECT_EQ(view->GetViewHeight(), 125);

    // The branch a is still open at this point, so this click shows whether closing the root also
    // resets the state of the branches below.
    ClickNode(top);
    EXPECT_FALSE(top->isOpen());
    EXPECT_FALSE(a->isOpen()) << "closing closes every branch below";
    EXPECT_FALSE(Visible(a) || Visible(a1));
    ClickNode(top);
    EXPECT_TRUE(Visible(a));
    EXPECT_FALSE(Visible(a1)) << "opening again opens only the node";
    // Since a was closed together with the root, it takes one row again and b is back at 50.
    EXPECT_EQ(b->GetTop(), 50);
}

TEST_F(TreeViewTest, LookupsByWindowAndCaption)
{
    ZTreeView* view = control->GetTreeView();
    // Nothing has been opened in this test, yet a2 already has a window: hidden nodes own one too.
    EXPECT_EQ(view->GetTree(a2->GetHWND()), a2);
    // From any node's window this climbs to the root of its tree.
    EXPECT_EQ(view->GetRootTree(a2->GetHWND()), top);
    EXPECT_EQ(view->GetTree(host.hwnd()), nullptr);
    EXPECT_EQ(view->GetBoughTree(Text("b")), b);
    EXPECT_EQ(view->GetTrueFolderTree(a1), a1);
    // The joined text goes into a buffer supplied by the caller.
    char out[260];
    view->ConnectText("x", "y", out);
    EXPECT_STREQ(out, "x\\y");
    // Sent to the view directly, in the form a node's notice has, but with a handle that belongs
    // to no node. Nothing was selected before, so the selection must still be null.
    SendMessageA(view->GetHWND(), WM_COMMAND, ZTREE_BOUGH, reinterpret_cast<LPARAM>(host.hwnd()));
    EXPECT_EQ(view->GetSelectTree(), nullptr) << "a window that is no node changes nothing";
}

TEST(ZTreeViewDefault, PlaceholderModel)
{
    TestHost host;
    Shown<ZTreeControl> control(Text(""), 10, 10, 240, 200);
    control.Show(host, 3);
    control->Move(10, 10, 240, 200, TRUE);
    // No model was handed in here, so this is the one the control made for itself.
    ZTreeListList* model = control->GetTreeList();
    int trees = 0;
    for (ZTreeList* l = model->GetFirstList(); l; l = ZTreeListList::NextList(l)) {
        ++trees;
        EXPECT_STREQ(l->GetRootTree()->GetCaption(), "デフォルト");
    }
    EXPECT_EQ(trees, 3);
    // A node found by its caption, flagged as a leaf.
    EXPECT_EQ(control->GetTreeView()->GetBoughTree(Text("デフォルト16"))->isReef(), 1);
    EXPECT_EQ(model->GetTreeModelHeight(), 75) << "three closed roots";

    ZTree* root = model->GetFirstList()->GetRootTree();
    ClickNode(root);
    // Each click opens the parent of the next node, so the order cannot be changed: a child is
    // visible after its parent has been opened.
    ClickNode(root->GetBoughTree());
    ClickNode(root->GetBoughTree()->GetBrotherTree());
    PumpMessages();
    SaveGallery("ZTreeControl", control.hwnd());

    // The indentation left of a branch shows the view's white, not a selection grey.
    RECT node{}, whole{};
    // Both rectangles are in screen coordinates. Subtracting the control's left and top turns them
    // into coordinates of the captured picture.
    GetWindowRect(root->GetBoughTree()->GetHWND(), &node);
    GetWindowRect(control.hwnd(), &whole);
    const Pixels shot = CaptureWindow(control.hwnd());
    const int y = (node.top + node.bottom) / 2 - whole.top;
    // The first level is indented by 20 pixels. The scan covers the 16 in the middle, staying 2
    // away from the view's edge and 2 from the node.
    for (int x = node.left - 18; x < node.left - 2; ++x)
        ASSERT_EQ(shot.At(x - whole.left, y), RGB(255, 255, 255)) << "at x " << x - whole.left;
}

namespace {
// The callers use the result directly, so the caption must exist in the model.
ZTree* Node(ZTreeView* view, const char* caption) { return view->GetBoughTree(Text(caption)); }

// Every leaf of the model with that caption (leaves are not found by caption lookups).
ZTree* Leaf(ZTreeListList* model, const char* caption)
{
    // Walks every tree of the model as a flat chain of nodes and returns the first match. The leaf
    // flag is checked as well, because a branch may carry the same caption.
    for (ZTreeList* l = model->GetFirstList(); l; l = ZTreeListList::NextList(l))
        for (ZTree* t = l->GetFirstNode(); t; t = ZTreeList::NextNode(t))
            if (t->isReef() && lstrcmpA(t->GetCaption(), caption) == 0) return t;
    return nullptr;
}

// A navigation tree control beside a captioned leaf panel, on the placeholder model.
class NaviTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The panel is shown and handed to the control before the control itself is shown, so it
        // already has a window to hold the leaves.
        leaves.Show(host, 20);
        leaves->Move(250, 10, 220, 250, TRUE);
        control->SetReefViewControl(leaves.get());
        control.Show(host, 7);
        control->Move(10, 10, 230, 250, TRUE);
        // View and model are the control's own; the fixture just borrows them.
        view = control->GetNaviView();
        model = view->GetTreeList();
        PumpMessages();
    }
    TestHost host{480, 300};
    Shown<ZCaptionPanel> leaves{Text(""), 0, 0, 0, 0};
    Shown<ZNaviTreeControl> control{Text(""), 0, 0, 0, 0};
    ZNaviTreeView* view = nullptr;
    ZTreeListList* model = nullptr;
};
}  // namespace

TEST_F(NaviTest, OpenBranchShowsItsLeavesInThePanel)
{
    // The leaf has its window from the start, hidden until its branch is opened.
    ZTree* seven = Leaf(model, "デフォルト7");
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(GetParent(seven->GetHWND()), leaves->GetInPanel()->GetHWND()) << "leaves live in the panel";
    EXPECT_EQ(seven->GetId(), static_cast<UINT_PTR>(ZTREE_REEF));
    EXPECT_FALSE(Visible(seven));

    ClickNode(model->GetFirstList()->GetRootTree());
    ClickNode(Node(view, "デフォルト1"));
    ClickNode(Node(view, "デフォルト3"));
    EXPECT_TRUE(Visible(seven));
    EXPECT_EQ(seven->GetLeft(), 10);
    EXPECT_EQ(seven->GetTop(), 10);
    // The panel is 220 wide in SetUp, which leaves 10 on each side of the leaf.
    EXPECT_EQ(seven->GetWidth(), 200);
    // A top margin of 10 and two leaves of 25 each.
    EXPECT_EQ(leaves->GetInPanel()->GetViewHeight(), 10 + 25 + 25);
    // The panel's caption is the path of the open branch.
    EXPECT_EQ(CaptionOf(*leaves), "デフォルト\\デフォルト1\\デフォルト3");
    SaveGallery("ZCaptionPanel", leaves.hwnd());
    SaveGallery("ZNaviTreeControl", control.hwnd());

    ClickNode(Node(view, "デフォルト4"));
    EXPECT_FALSE(Visible(seven)) << "one branch shows its leaves at a time";
    EXPECT_FALSE(Node(view, "デフォルト3")->isOpen());
    ZTree* nine = Leaf(model, "デフォルト9");
    EXPECT_TRUE(Visible(nine));
    // Second place in the panel: 10 + 25.
    EXPECT_EQ(nine->GetTop(), 35);
    ClickNode(Node(view, "デフォルト4"));
    EXPECT_FALSE(Visible(nine));
    // With no leaves shown the height is 0; the top margin is not counted either.
    EXPECT_EQ(leaves->GetInPanel()->GetViewHeight(), 0);
}

TEST_F(NaviTest, FolderLeafActsAsItsBranch)
{
    // Made and deleted by this test, as a model that is handed in stays the caller's.
    auto* mine = new ZNaviTreeListList;
    ZNaviTreeList* l = static_cast<ZNaviTreeList*>(mine->CreateZTreeList());
    ZNaviTree* root = l->CreateRootTree("root", nullptr, nullptr, nullptr);
    // Branch and leaf share both caption and parent, and the leaf carries the closed folder icon.
    // That pairing is what the test is about.
    ZNaviTree* branch = l->CreateBoughTree(root, "F", nullptr, nullptr, nullptr);
    ZNaviTree* leaf = l->CreateReefTree(root, "F", GetCloseFolderIcon(), nullptr, nullptr);
    root->isOpen(1);
    control->SetTreeList(mine);
    control->UpdateTreeList();
    PumpMessages();
    // The handle is about to be sent as the notice's sender, so it has to exist.
    ASSERT_NE(leaf->GetHWND(), nullptr);
    host.clear();
    SendMessageA(view->GetHWND(), WM_COMMAND, ZTREE_REEF, reinterpret_cast<LPARAM>(leaf->GetHWND()));
    EXPECT_TRUE(branch->isOpen()) << "the branch of the same caption and parent toggles";
    std::vector<int> ids;
    for (const auto& m : host.received(WM_COMMAND)) ids.push_back(LOWORD(m.wParam));
    // The order counts: the branch's notice comes first, the leaf's own after it.
    EXPECT_EQ(ids, (std::vector<int>{ZTREE_BOUGH, ZTREE_REEF})) << "the parent hears both";
    // Deleted while the control still exists, the same order the other fixture gets from its
    // members.
    delete mine;
}

TEST(ZCaptionPanel, EdgeDragStaysWithinTheParent)
{
    TestHost host(400, 300);
    Shown<ZCaptionPanel> panel(Text(""), 0, 0, 0, 0);
    panel.Show(host, 3);
    panel->Move(30, 10, 200, 200, TRUE);
    // The first point grabs the panel 2 pixels inside its left edge; the later ones pull further
    // left than allowed. From 30 there are just 5 pixels to go before the limit of 25.
    input::Drag(panel.hwnd(), {{2, 30}, {-5, 30}, {-5, 30}, {-5, 30}, {60, 30}});
    EXPECT_EQ(panel->GetLeft(), 25) << "at least 25 from the parent's left";
    // Placed 5 pixels before the other limit: the host is 400 wide, so the edge may reach 400 - 10
    // = 390.
    panel->SetLeft(385);
    input::Drag(panel.hwnd(), {{2, 30}, {10, 30}, {10, 30}, {60, 30}});
    EXPECT_EQ(panel->GetLeft(), 390) << "at least 10 from the parent's right";
}

TEST(ZFileTreeControl, FolderPlaceholderIsTwentyPixelRows)
{
    TestHost host;
    Shown<ZFileTreeControl> control(Text(""), 10, 10, 240, 200);
    control.Show(host, 3);
    control->Move(10, 10, 240, 200, TRUE);
    ZTreeList* first = control->GetTreeList()->GetFirstList();
    ZTree* root = first->GetRootTree();
    // The icons are shared, so comparing handles is enough.
    EXPECT_EQ(root->GetIcon(), GetCloseFolderIcon());
    // Three closed roots of 20 pixels each, where the plain tree has 25 per row.
    EXPECT_EQ(control->GetTreeList()->GetTreeModelHeight(), 60);
    ClickNode(root);
    ZTree* d1 = root->GetBoughTree();
    EXPECT_TRUE(Visible(d1));
    EXPECT_EQ(d1->GetTop(), 20);
    EXPECT_EQ(d1->GetLeft(), 20);
    // Opens the second folder as well, so the saved picture shows more than one level.
    ClickNode(d1->GetBrotherTree());
    SaveGallery("ZFileTreeControl", control.hwnd());
}
