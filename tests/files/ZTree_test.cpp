// The window tree's data side: one root per tree, branch and leaf chains, the layout of
// one tree and of stacked trees, and the node's click notice.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "Input.h"
#include "ModalRecorder.h"
#include "TestWindows.h"
#include "ZTree.h"

namespace {
// root (b1 (b11, b12), b2), leaves r1, r2 under b1
struct Sample {
    ZTreeList list;
    ZTree *root, *b1, *b2, *b11, *b12, *r1, *r2;
    Sample()
    {
        // Creation order matters here: it fixes both the brother chains (b1 before b2, b11 before
        // b12, r1 before r2) and the flat node order that ChainsAndKinds compares against.
        root = list.CreateRootTree("root", nullptr, nullptr);
        b1 = list.CreateBoughTree(root, "b1", nullptr, nullptr);
        b2 = list.CreateBoughTree(root, "b2", nullptr, nullptr);
        b11 = list.CreateBoughTree(b1, "b11", nullptr, nullptr);
        b12 = list.CreateBoughTree(b1, "b12", nullptr, nullptr);
        r1 = list.CreateReefTree(b1, "r1", nullptr, nullptr);
        r2 = list.CreateReefTree(b1, "r2", nullptr, nullptr);
    }
};
}  // namespace

TEST(ZTree, ChainsAndKinds)
{
    Sample s;
    EXPECT_EQ(s.list.GetRootTree(), s.root);
    EXPECT_TRUE(s.root->isRoot());
    EXPECT_EQ(s.root->GetBoughTree(), s.b1);
    EXPECT_EQ(s.b1->GetBrotherTree(), s.b2);
    EXPECT_EQ(s.b1->GetBoughTree(), s.b11);
    EXPECT_EQ(s.b11->GetBrotherTree(), s.b12);
    EXPECT_EQ(s.b1->GetReefTree(), s.r1);
    EXPECT_EQ(s.r1->GetBrotherTree(), s.r2);
    EXPECT_TRUE(s.b1->isBough() && !s.b1->isReef());
    EXPECT_TRUE(s.r1->isReef() && !s.r1->isBough());
    EXPECT_EQ(s.b12->GetParentTree(), s.b1);
    EXPECT_EQ(s.b1->GetHeight(), 25);

    // The flat walk visits nodes as they were created, not depth first: b2 comes before b11
    // although b11 lies under b1. NextNode ends the walk with null.
    std::vector<ZTree*> order;
    for (ZTree* t = s.list.GetFirstNode(); t; t = ZTreeList::NextNode(t)) order.push_back(t);
    EXPECT_EQ(order, (std::vector<ZTree*>{s.root, s.b1, s.b2, s.b11, s.b12, s.r1, s.r2}))
        << "the node list keeps creation order";

    // Earlier entries are dropped so that the single recorded call can only come from the second
    // CreateRootTree. The refusal has three visible parts: a null result, one error message, and
    // the first root still in place.
    ModalRecorder::Clear();
    EXPECT_EQ(s.list.CreateRootTree("second", nullptr, nullptr), nullptr);
    ASSERT_EQ(ModalRecorder::Calls().size(), 1u);
    EXPECT_EQ(ModalRecorder::Calls()[0].text, "すでにrootが作成されています。");
    EXPECT_EQ(ModalRecorder::Calls()[0].caption, "エラー");
    EXPECT_EQ(s.list.GetRootTree(), s.root);

    // The lists hand out base pointers, so the casts check which node class each list really
    // creates. The folder tree also has its own row height, 20 instead of 25.
    ZFileTreeList folders;
    ZTree* froot = folders.CreateRootTree("f", nullptr, nullptr);
    EXPECT_EQ(froot->GetHeight(), 20);
    EXPECT_NE(dynamic_cast<ZFileTree*>(froot), nullptr);
    ZNaviTreeList navi;
    EXPECT_NE(dynamic_cast<ZNaviTree*>(navi.CreateRootTree("n", nullptr, nullptr, nullptr)), nullptr);
}

TEST(ZTree, ClosedNodesFoldTheirBranchesOntoTheirRow)
{
    // With rows of 25, an open root puts b1 at 25. If b1 is closed, b11 and b12 share its 25, b2
    // follows at 50 and the total is 75. If b1 is open too, b11 is at 50, b12 at 75, b2 at 100 and
    // the total is 125. A closed root leaves one row, with every branch at 0.
    const struct {
        int openRoot, openB1;
        std::vector<int> tops;  // b1, b11, b12, b2
        int height;
    } cases[] = {
        {0, 0, {0, 0, 0, 0}, 25},
        {1, 0, {25, 25, 25, 50}, 75},
        {1, 1, {25, 50, 75, 100}, 125},
    };
    for (const auto& c : cases) {
        Sample s;
        s.root->isOpen(c.openRoot);
        s.b1->isOpen(c.openB1);
        EXPECT_EQ(s.list.GetTreeHeight(), c.height);
        std::vector<int> tops;
        for (ZTree* t : {s.b1, s.b11, s.b12, s.b2}) tops.push_back(t->GetTop());
        EXPECT_EQ(tops, c.tops) << c.openRoot << c.openB1;
        // In the open cases b1 itself is at 25, so a leaf at 0 has not been folded onto its
        // parent's row.
        EXPECT_EQ(s.r1->GetTop(), 0) << "leaves are not laid out";
    }
    ZTreeList empty;
    EXPECT_EQ(empty.GetTreeHeight(), 0);
}

TEST(ZTree, TreesStackWithoutGaps)
{
    ZTreeListList model;
    EXPECT_EQ(model.GetTreeModelHeight(), 0);
    ZTreeList* first = model.CreateZTreeList();
    ZTree* r = first->CreateRootTree("one", nullptr, nullptr);
    first->CreateBoughTree(r, "a", nullptr, nullptr);
    r->isOpen(1);
    ZTreeList* second = model.CreateZTreeList();
    second->CreateRootTree("two", nullptr, nullptr);
    EXPECT_EQ(model.GetFirstList(), first);
    EXPECT_EQ(ZTreeListList::NextList(first), second);
    // The first tree takes 50 (open root plus one branch) and the second 25 for its root alone.
    // The second root's top is therefore 50, measured from the top of the whole model and not of
    // its own tree.
    EXPECT_EQ(model.GetTreeModelHeight(), 75);
    EXPECT_EQ(second->GetRootTree()->GetTop(), 50);

    ZFileTreeListList folders;
    ZTreeList* f = folders.CreateZTreeList();
    EXPECT_NE(dynamic_cast<ZFileTreeList*>(f), nullptr);
    f->CreateRootTree("f", nullptr, nullptr);
    EXPECT_EQ(folders.GetTreeModelHeight(), 20);
}

TEST(ZTree, ReleaseAfterAPressTellsTheTreeParent)
{
    // Declared before the list, the host is destroyed after it.
    TestHost host;
    ZTreeList list;
    ZTree* root = list.CreateRootTree("root", nullptr, nullptr);
    root->SetTreeParent(host.hwnd());
    // The node covers 200 by 25, so the drag below starts inside it at (10, 10) and ends outside
    // it at (300, 200).
    root->Move(0, 0, 200, 25, FALSE);
    root->Show(host.hwnd(), ZTREE_BOUGH);
    PumpMessages();
    EXPECT_NE(root->GetBoughIcon(), nullptr) << "the branch-mark icons are library resources";
    EXPECT_NE(root->GetOpenBoughOVerIcon(), nullptr);

    // Messages from showing the node are dropped, so the count below covers the drag alone.
    host.clear();
    input::Drag(root->GetHWND(), POINT{10, 10}, POINT{300, 200});
    auto notes = host.received(WM_COMMAND);
    ASSERT_EQ(notes.size(), 1u) << "also when released outside the node";
    // The notice has the usual control form: the id given to Show in the low word of wParam, the
    // node's window in lParam.
    EXPECT_EQ(LOWORD(notes[0].wParam), ZTREE_BOUGH);
    EXPECT_EQ(reinterpret_cast<HWND>(notes[0].lParam), root->GetHWND());
    EXPECT_FALSE(root->isOnLbtDown());
}
