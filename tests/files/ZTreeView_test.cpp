// The window tree shown: node windows placed 20 pixels per level under open parents, a
// click selecting and toggling a branch (closing every branch below it), the path text,
// the notices to the parent, and the control's scroll step.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "Gallery.h"
#include "Input.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZScrollablePanelX.h"
#include "ZTreeView.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

bool Visible(ZTree* t) { return t->GetHWND() && (GetWindowLongPtrA(t->GetHWND(), GWL_STYLE) & WS_VISIBLE); }

void ClickNode(ZTree* t)
{
    input::Click(t->GetHWND(), 40, 10);
    PumpMessages();
}

// A control holding one tree: top (a (a1, a2), b).
class TreeViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto* model = new ZTreeListList;
        owned.reset(model);
        ZTreeList* l = model->CreateZTreeList();
        top = l->CreateRootTree("top", nullptr, nullptr);
        a = l->CreateBoughTree(top, "a", nullptr, nullptr);
        b = l->CreateBoughTree(top, "b", nullptr, nullptr);
        a1 = l->CreateBoughTree(a, "a1", nullptr, nullptr);
        a2 = l->CreateBoughTree(a, "a2", nullptr, nullptr);
        control.Show(host, 7);
        control->Move(10, 10, 240, 200, TRUE);
        control->SetTreeList(model);
        control->UpdateTreeList();
        PumpMessages();
        host.clear();
    }
    TestHost host{400, 300};
    Shown<ZTreeControl> control{Text(""), 0, 0, 0, 0};
    // A handed-in model stays the caller's: deleted first, it takes its node windows along.
    std::unique_ptr<ZTreeListList> owned;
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
    EXPECT_EQ(a->GetLeft(), 20);
    EXPECT_EQ(a->GetTop(), 25);
    EXPECT_EQ(b->GetTop(), 50);
    EXPECT_EQ(view->GetSelectTree(), top);
    EXPECT_STREQ(view->GetPath(), "top");
    auto notes = host.received(WM_COMMAND);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(LOWORD(notes[0].wParam), ZTREE_BOUGH);
    EXPECT_EQ(reinterpret_cast<HWND>(notes[0].lParam), top->GetHWND());

    ClickNode(a);
    EXPECT_TRUE(a->isOpen());
    EXPECT_TRUE(Visible(a1));
    EXPECT_EQ(a1->GetLeft(), 40);
    EXPECT_EQ(b->GetTop(), 100);
    EXPECT_STREQ(view->GetPath(), "top\\a");
    EXPECT_FALSE(top->isSelect()) << "one node selected at a time";
    EXPECT_TRUE(a->isSelect());
    EXPECT_EQ(view->GetViewHeight(), 125);

    ClickNode(top);
    EXPECT_FALSE(top->isOpen());
    EXPECT_FALSE(a->isOpen()) << "closing closes every branch below";
    EXPECT_FALSE(Visible(a) || Visible(a1));
    ClickNode(top);
    EXPECT_TRUE(Visible(a));
    EXPECT_FALSE(Visible(a1)) << "opening again opens only the node";
    EXPECT_EQ(b->GetTop(), 50);
}

TEST_F(TreeViewTest, LookupsByWindowAndCaption)
{
    ZTreeView* view = control->GetTreeView();
    EXPECT_EQ(view->GetTree(a2->GetHWND()), a2);
    EXPECT_EQ(view->GetRootTree(a2->GetHWND()), top);
    EXPECT_EQ(view->GetTree(host.hwnd()), nullptr);
    EXPECT_EQ(view->GetBoughTree(Text("b")), b);
    EXPECT_EQ(view->GetTrueFolderTree(a1), a1);
    char out[260];
    view->ConnectText("x", "y", out);
    EXPECT_STREQ(out, "x\\y");
    SendMessageA(view->GetHWND(), WM_COMMAND, ZTREE_BOUGH, reinterpret_cast<LPARAM>(host.hwnd()));
    EXPECT_EQ(view->GetSelectTree(), nullptr) << "a window that is no node changes nothing";
}

TEST(ZTreeViewDefault, PlaceholderModel)
{
    TestHost host;
    Shown<ZTreeControl> control(Text(""), 10, 10, 240, 200);
    control.Show(host, 3);
    control->Move(10, 10, 240, 200, TRUE);
    ZTreeListList* model = control->GetTreeList();
    int trees = 0;
    for (ZTreeList* l = model->GetFirstList(); l; l = ZTreeListList::NextList(l)) {
        ++trees;
        EXPECT_STREQ(l->GetRootTree()->GetCaption(), "デフォルト");
    }
    EXPECT_EQ(trees, 3);
    EXPECT_EQ(control->GetTreeView()->GetBoughTree(Text("デフォルト16"))->isReef(), 1);
    EXPECT_EQ(model->GetTreeModelHeight(), 75) << "three closed roots";

    ZTree* root = model->GetFirstList()->GetRootTree();
    ClickNode(root);
    ClickNode(root->GetBoughTree());
    ClickNode(root->GetBoughTree()->GetBrotherTree());
    PumpMessages();
    SaveGallery("ZTreeControl", control.hwnd());
}
