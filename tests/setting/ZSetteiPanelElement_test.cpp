// The settings container as a real window: pages switch on a tree press, the
// unsaved-edits question (answered through the modal seam) keeps or leaves a page, Save
// reaches the page and its listener, and every command goes on to the host.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "Caption.h"
#include "Divider.h"
#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "SetteiFixture.h"
#include "ZCanpusPanelXArea.h"
#include "ZControlList.h"
#include "ZPanelButtonElement.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelEditElement.h"
#include "ZPanelLabelElement.h"
#include "ZSetteiKaisyaJyouhou.h"
#include "ZSetteiPanelElement.h"
#include "ZSetting.h"
#include "ZTreeControlX.h"

using namespace settei_test;

namespace {

// A page that counts its saves and names itself in the description; with `tracked` one
// of its fields counts as an unsaved edit while its text differs from the initial one.
class CountingPage : public ZSetteiPanelElement {
public:
    CountingPage(const char* name, ZApliElement* apli, bool tracked = false, int hozon = 1)
        : ZSetteiPanelElement(Text(name), 0, 0, 100, 100, apli)
    {
        hozonBl = hozon;
        field = CreateZPanelEditElement(Text(""), 10, 10, 100, 25);
        field->SetInitCaption("before");
        if (tracked) GetCanpusPanelArea()->GetUpdElmList()->AddZPanelControlWrapElement(field);
    }
    void DrawSetsumeiLb(ZPanelLabelElement* label) override
    {
        label->SetCaption((std::string("説明 ") + CaptionOf(*this)).c_str());
    }
    void Update() override { ++saves; }
    void EnableControlCheck() override { ++checks; }

    ZPanelEditElement* field;
    int saves = 0;
    int checks = 0;
};

// A container filling a host, with pages "A" (tracked edits), "B" and "C" (no Save
// button), a tree row for each and a listener that passes notices to the host.
class Container : public testing::Test {
protected:
    void SetUp() override
    {
        ModalRecorder::Clear();
        panel.Show(app.host, 1);
        MoveWindow(panel.hwnd(), 0, 0, 900, 600, TRUE);
        listener.Show(app.host, 50);
        ZSetteiRightPanel* right = panel->GetSetteiRightPanel();
        for (auto* p : {a.get(), b.get(), c.get()}) {
            p->Show(right->GetHWND(), 7);
        }
        for (auto* p : {a.get(), b.get(), c.get()}) {
            pages.AddControl(p);
            p->SetListener(listener.get());
        }
        right->SetZControlList(&pages);
        ZTreeXDataArea* area = Tree();
        area->initialize();
        for (const char* name : {"A", "B", "C"}) area->GetDataList()->CreateRootTree(name);
        area->Refresh();
        PumpMessages();
        app.host.clear();
    }
    void TearDown() override { ModalRecorder::Answer(IDOK); }

    ZTreeXDataArea* Tree() const { return panel->GetTreeControl()->GetDataArea(); }
    ZTreeXDataElement* Row(const char* name) const { return Tree()->GetDataList()->SearchElementStr(name); }
    void Press(const char* name)
    {
        HWND area = Tree()->GetHWND();
        int y = Row(name)->GetTop() + 12;
        input::Hover(area, 60, y);
        input::Click(area, 60, y);
        PumpMessages();
    }
    ZSetteiPanelElement* Current() const { return panel->GetSetteiRightPanel()->GetZSetteiPanelElement(); }
    std::string Description() const { return CaptionOf(*panel->GetSetteiRightPanel()->GetSetsumeiLb()); }
    // Notices the host heard, as "command:lParam-is-page" texts.
    std::vector<std::string> Heard(ZSetteiPanelElement* page) const
    {
        std::vector<std::string> out;
        for (const HostMessage& m : app.host.received(WM_COMMAND)) {
            int id = LOWORD(m.wParam);
            if (id == 99) continue;
            bool isPage = m.lParam == reinterpret_cast<LPARAM>(page);
            out.push_back(std::to_string(id) + (isPage ? ":page" : ""));
        }
        return out;
    }
    RECT ClientOf(HWND child, HWND parent) const
    {
        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    void PressSave()
    {
        ZSetteiRightPanel* right = panel->GetSetteiRightPanel();
        ZPanelButtonElement* save = right->GetJikkouBt();
        HWND area = right->GetCanpusPanelArea()->GetHWND();
        int x = save->GetLeft() + save->GetWidth() / 2 - 1;
        int y = save->GetTop() + save->GetHeight() / 2 - 1;
        input::MovePointer(area, x, y);
        input::Hover(area, x, y);
        input::Click(area, x, y);
        PumpMessages();
    }

    App app{900, 650};
    Shown<ZSetteiPanel> panel{Text(""), 0, 0, 900, 600, &app.apli};
    Shown<ZPanelX> listener{Text(""), 0, 0, 1, 1};
    Shown<CountingPage> a{"A", &app.apli, true};
    Shown<CountingPage> b{"B", &app.apli};
    Shown<CountingPage> c{"C", &app.apli, false, 0};
    ZControlList pages;
};

}  // namespace

TEST(ZSettingLibrary, KeepsTheTemplateExports)
{
    EXPECT_EQ(fnZSetting(), 42);
    CZSetting unused;
    (void)unused;
    EXPECT_EQ(nZSetting, 0);
}

TEST_F(Container, LaysOutTreeAndRightPanelBesideTheBarAt270)
{
    HWND divider = panel->GetVertDivider()->GetHWND();
    RECT d = ClientOf(divider, panel.hwnd());
    EXPECT_EQ(d.left, 10);
    EXPECT_EQ(d.top, 10);
    EXPECT_EQ(d.right, 890);
    EXPECT_EQ(d.bottom, 590);
    RECT tree = ClientOf(panel->GetTreeControl()->GetHWND(), divider);
    RECT right = ClientOf(panel->GetSetteiRightPanel()->GetHWND(), divider);
    EXPECT_EQ(tree.right, 270);
    EXPECT_GT(right.left, 270);
    EXPECT_EQ(Current(), nullptr) << "no page before the first selection";
    EXPECT_EQ(panel->GetSetteiRightPanel()->GetJikkouBt()->GetWidth(), 0) << "the Save button has no place yet";
}

TEST_F(Container, InitPanelInitialisesEveryPageInListOrder)
{
    panel->InitPanel();
    PumpMessages();
    EXPECT_EQ(Heard(nullptr), (std::vector<std::string>{"204", "204", "204"}));
    EXPECT_EQ(a->checks + b->checks + c->checks, 3);
    app.host.clear();
    b->SetListener(nullptr);
    b->InitPanel();
    EXPECT_TRUE(Heard(b.get()).empty()) << "no listener, no notice";
}

TEST_F(Container, APressOnARowShowsThatPageAndItsDescription)
{
    Press("B");
    EXPECT_EQ(Current(), b.get());
    EXPECT_TRUE(IsWindowVisible(b.hwnd()));
    EXPECT_FALSE(IsWindowVisible(a.hwnd()));
    EXPECT_FALSE(IsWindowVisible(c.hwnd()));
    EXPECT_EQ(Description(), "説明 B");
    EXPECT_EQ(Heard(b.get()), (std::vector<std::string>{"204:page", "32798"}))
        << "the page is initialised, then the press goes on to the host";

    RECT right;
    GetClientRect(panel->GetSetteiRightPanel()->GetHWND(), &right);
    RECT page = ClientOf(b.hwnd(), panel->GetSetteiRightPanel()->GetHWND());
    EXPECT_EQ(page.bottom, right.bottom - 100);
    ZPanelButtonElement* save = panel->GetSetteiRightPanel()->GetJikkouBt();
    EXPECT_EQ(save->GetLeft(), right.right - 150);
    EXPECT_EQ(save->GetTop(), right.bottom - 90);

    Press("C");
    page = ClientOf(c.hwnd(), panel->GetSetteiRightPanel()->GetHWND());
    EXPECT_EQ(page.bottom, right.bottom - 60) << "a page without the Save button is 40 px taller";
    EXPECT_EQ(save->GetWidth(), 0);

    app.host.clear();
    Press("C");
    EXPECT_EQ(Heard(c.get()), (std::vector<std::string>{"32798"})) << "the page shown already is not initialised again";
}

TEST_F(Container, UnsavedEditsAreAskedAboutAndNoKeepsThePage)
{
    Press("A");
    a->field->SetCaption("edited");
    struct Case {
        INT_PTR answer;
        ZSetteiPanelElement* shown;
    } cases[] = {{IDNO, a.get()}, {IDYES, b.get()}};
    for (const Case& k : cases) {
        ModalRecorder::Clear();
        ModalRecorder::Answer(k.answer);
        Press("B");
        auto calls = ModalRecorder::Calls();
        ASSERT_EQ(calls.size(), 1u) << k.answer;
        EXPECT_EQ(calls[0].caption, "設定 A");
        EXPECT_EQ(calls[0].text,
                  "編集中のデータがあります。このまま他の処理に移った場合それらのデータは保存されません。\r\n"
                  "未保存のままでよろしいですか？");
        EXPECT_EQ(calls[0].type, static_cast<UINT>(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
        EXPECT_EQ(calls[0].owner, panel.hwnd());
        EXPECT_EQ(Current(), k.shown) << k.answer;
        EXPECT_EQ(Tree()->GetSelectElement(), Row(CaptionOf(*k.shown).c_str()));
        EXPECT_EQ(Row(CaptionOf(*k.shown).c_str())->isSelect(), 1) << "the tree marks the page shown";
    }
    EXPECT_EQ(CaptionOf(*a->field), "edited") << "a switch keeps the edited value";

    ModalRecorder::Clear();
    Press("C");
    EXPECT_TRUE(ModalRecorder::Calls().empty()) << "a page without tracked edits is left without a question";
}

TEST_F(Container, SaveMakesThePageSaveAndTellsItsListener)
{
    PressSave();
    EXPECT_TRUE(Heard(nullptr).empty()) << "before any page the Save button cannot be pressed";

    Press("B");
    app.host.clear();
    PressSave();
    EXPECT_EQ(b->saves, 1);
    EXPECT_EQ(a->saves + c->saves, 0);
    EXPECT_EQ(Heard(b.get()), (std::vector<std::string>{"203:page", "201"}));

    b->SetListener(nullptr);
    app.host.clear();
    PressSave();
    EXPECT_EQ(b->saves, 2);
    EXPECT_EQ(Heard(b.get()), (std::vector<std::string>{"201"}));
}

TEST(ZSetteiPanelGallery, TheContainerWithTheCompanyPage)
{
    App app{900, 650};
    Shown<ZSetteiPanel> panel(Text(""), 0, 0, 900, 600, &app.apli);
    panel.Show(app.host, 1);
    MoveWindow(panel.hwnd(), 0, 0, 900, 600, TRUE);
    ZSetteiRightPanel* right = panel->GetSetteiRightPanel();
    Shown<ZSetteiKaisyaJyouhou> company(Text("自社会社情報"), 0, 0, 100, 100, &app.apli);
    company.Show(right->GetHWND(), 7);
    company->GetSyamei_ed()->SetInitCaption("株式会社ベルカルタ");
    company->GetAddress_ed()->SetInitCaption("東京都千代田区1-2-3");
    ZControlList pages;
    pages.AddControl(company.get());
    right->SetZControlList(&pages);
    ZTreeXDataArea* tree = panel->GetTreeControl()->GetDataArea();
    tree->initialize();
    tree->GetDataList()->CreateRootTree("自社会社情報");
    tree->GetDataList()->CreateRootTree("データーの作成先");
    tree->Refresh();
    PumpMessages();
    int y = tree->GetDataList()->GetFirstElement()->GetTop() + 12;
    input::Hover(tree->GetHWND(), 60, y);
    input::Click(tree->GetHWND(), 60, y);
    PumpMessages();
    ASSERT_EQ(right->GetZSetteiPanelElement(), company.get());
    EXPECT_TRUE(SaveGallery("ZSetteiPanel", panel.hwnd()));
}
