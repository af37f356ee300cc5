// The canvas panel as a real window: its bars appear with the content, the bars' notices
// and the wheel scroll the canvas (frozen bands stay), rebuilds, and the element factory.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "CanvasWindow.h"
#include "Gallery.h"
#include "Input.h"
#include "Pixels.h"
#include "ZCanpusPanelXArea.h"
#include "ZComboPopup.h"
#include "ZEditInCanpus.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelColorChoseElement.h"
#include "ZPanelSuusikiEditElement.h"
#include "ZStringList.h"

using namespace canvastest;

namespace {

RECT ClientOf(HWND h)
{
    RECT r{};
    GetClientRect(h, &r);
    return r;
}

bool HasSize(HWND h)
{
    RECT r = ClientOf(h);
    return h && r.right > 0 && r.bottom > 0;
}

}  // namespace

TEST(ZCanpusPanelX, BarsAppearOnlyWhenTheContentReachesPastTheClient)
{
    TestHost host(400, 300);
    Shown<Panel> panel(200, 100);
    EXPECT_EQ(panel->GetDrawLeft(), 1);
    EXPECT_EQ(panel->GetDrawTop(), 1);
    panel->SetViewWidth(200);
    panel->SetViewHeight(100);  // exactly the client: no bar
    panel.Show(host, 50);
    HWND area = AreaWindow(*panel);
    EXPECT_EQ(panel->GetVerticalScroll()->GetHWND(), nullptr);
    EXPECT_EQ(ClientOf(area).right, 200);
    EXPECT_EQ(ClientOf(area).bottom, 100);

    panel->SetViewHeight(101);  // one pixel more: the vertical bar, the area 17 narrower
    panel->AdjustControl();
    PumpMessages();
    HWND v = panel->GetVerticalScroll()->GetHWND();
    HWND h = panel->GetHorizonScroll()->GetHWND();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(h, nullptr);  // made with it, and kept with an empty size
    EXPECT_TRUE(HasSize(v));
    EXPECT_FALSE(HasSize(h));
    EXPECT_EQ(ClientOf(area).right, 183);
    EXPECT_EQ(ClientOf(area).bottom, 100);

    panel->SetViewWidth(201);  // both bars: the area loses both thicknesses
    panel->AdjustControl();
    PumpMessages();
    EXPECT_TRUE(HasSize(h));
    EXPECT_EQ(ClientOf(area).right, 183);
    EXPECT_EQ(ClientOf(area).bottom, 83);
}

class CanvasPanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        panel.Show(host, 50);
        canvasbarsMax();
        PumpMessages();
    }
    void canvasbarsMax()
    {
        panel->GetVerticalScroll()->SetMaxRimit(100);
        panel->GetHorizonScroll()->SetMaxRimit(100);
    }
    TestHost host{400, 300};
    Shown<Panel> panel{300, 200};
    Grid grid{*panel};
};

TEST_F(CanvasPanelTest, BarNoticesScrollTheCanvasAndTheFrozenBandsStay)
{
    HWND area = AreaWindow(*panel);
    // At rest: cell (0, 0) under its header, beside its row header.
    EXPECT_EQ(ClientPixel(area, 45, 25), Grid::CellColour(0, 0));
    EXPECT_EQ(ClientPixel(area, 45, 5), Grid::HeaderColour(0));
    EXPECT_EQ(ClientPixel(area, 5, 25), Grid::RowHeaderColour(0));
    EXPECT_EQ(ClientPixel(area, 5, 5), kCorner);

    host.clear();
    // Scrolled as a user does, through the bars' arrows (a step of a row, of a column), so
    // that the bars show where the canvas stands.
    ZScrollControl2* v = panel->GetVerticalScroll();
    ZScrollControl2* h = panel->GetHorizonScroll();
    v->SetSridMovePower(20);
    h->SetSridMovePower(60);
    RECT bar = ClientOf(v->GetHWND());
    input::Click(v->GetHWND(), bar.right / 2, bar.bottom - 5);  // down one row
    EXPECT_EQ(panel->GetDrawTop(), 21);
    EXPECT_EQ(ClientPixel(area, 45, 25), Grid::CellColour(1, 0));
    EXPECT_EQ(ClientPixel(area, 45, 5), Grid::HeaderColour(0));      // the header row stays
    EXPECT_EQ(ClientPixel(area, 5, 25), Grid::RowHeaderColour(1));   // row headers follow
    bar = ClientOf(h->GetHWND());
    input::Click(h->GetHWND(), bar.right - 5, bar.bottom / 2);  // right one column
    EXPECT_EQ(panel->GetDrawLeft(), 61);
    EXPECT_EQ(ClientPixel(area, 45, 25), Grid::CellColour(1, 1));
    EXPECT_EQ(ClientPixel(area, 45, 5), Grid::HeaderColour(1));     // headers follow sideways
    EXPECT_EQ(ClientPixel(area, 5, 25), Grid::RowHeaderColour(1));  // row headers stay
    EXPECT_EQ(ClientPixel(area, 5, 5), kCorner);
    EXPECT_TRUE(host.received(WM_COMMAND).empty());  // the parent hears nothing
    SaveGallery("ZCanpusPanelX_frozen_scrolled", panel.hwnd());
}

TEST_F(CanvasPanelTest, TheBarsArrowsAndTheWheelScrollThroughTheBarsNotices)
{
    ZScrollControl2* v = panel->GetVerticalScroll();
    RECT r = ClientOf(v->GetHWND());
    input::Click(v->GetHWND(), r.right / 2, r.bottom - 5);  // the down arrow
    EXPECT_EQ(panel->GetDrawTop(), 2);
    EXPECT_EQ(panel->Count(ZCANPUS_VSCROLL_ID), 1);
    input::Wheel(panel.hwnd(), 50, 50, -WHEEL_DELTA);
    EXPECT_EQ(panel->GetDrawTop(), 3);
    input::Wheel(panel.hwnd(), 50, 50, WHEEL_DELTA);
    EXPECT_EQ(panel->GetDrawTop(), 2);
    // The area passes the wheel up to the panel.
    input::Wheel(AreaWindow(*panel), 50, 50, -WHEEL_DELTA);
    EXPECT_EQ(panel->GetDrawTop(), 3);
}

TEST(ZCanpusPanelX, TheWheelDoesNothingWithoutAVerticalBar)
{
    TestHost host(400, 300);
    Shown<Panel> panel(200, 100);
    panel->SetViewWidth(400);  // only the horizontal bar
    panel->SetViewHeight(50);
    panel.Show(host, 50);
    input::Wheel(panel.hwnd(), 50, 50, -WHEEL_DELTA);
    EXPECT_EQ(panel->GetDrawTop(), 1);
    EXPECT_EQ(panel->Count(ZCANPUS_VSCROLL_ID), 0);
}

TEST_F(CanvasPanelTest, InitControlEmptiesTheCanvasButKeepsThePaper)
{
    panel->GetPaperPanelElmList()->Adopt(new Cell(RGB(1, 2, 3)));
    SendMessageA(panel.hwnd(), WM_COMMAND, ZCANPUS_VSCROLL_ID, 21);
    panel->GetVerticalScroll()->SetSriderPosition(21);
    panel->InitControl();
    EXPECT_EQ(panel->GetPanelElmList()->GetCount(), 0);
    EXPECT_EQ(panel->GetPaperPanelElmList()->GetCount(), 1);
    EXPECT_EQ(panel->GetCanpusPanelArea()->GetMouseCheckList()->GetCount(), 0);
    EXPECT_EQ(panel->GetDrawTop(), 1);
    EXPECT_EQ(panel->GetVerticalScroll()->GetSriderPosition(), 1);
}

TEST(ZCanpusPanelX, FormulaEditsTakeTheSharedEditorAndNumbersFromOne)
{
    TestHost host(400, 300);
    Shown<Panel> panel(200, 100);
    ZPanelSuusikiEditElement* a = panel->CreateZPanelSuusikiEditElement(Text("1"), 1, 1, 50, 20);
    ZPanelSuusikiEditElement* b = panel->CreateZPanelSuusikiEditElement(Text("2"), 51, 1, 50, 20);
    EXPECT_EQ(a->GetId(), 1);
    EXPECT_EQ(b->GetId(), 2);
    ZCanpusPanelXArea* area = panel->GetCanpusPanelArea();
    EXPECT_EQ(a->GetZEdit(), area->GetZSuusikiEdit());
    EXPECT_EQ(area->GetMouseCheckList()->GetControlWrapElement(b), b->GetMouseOnWrapelm());
    EXPECT_EQ(a->GetDrawLeft(), 1);
    panel.Show(host, 50);
    EXPECT_NE(area->GetZSuusikiEdit()->GetHWND(), nullptr);  // its creation flag was set
    EXPECT_EQ(area->GetZEdit()->GetHWND(), nullptr);         // nobody asked for this one
    panel->InitPanel();
    EXPECT_EQ(panel->CreateZPanelSuusikiEditElement(Text("3"), 1, 21, 50, 20)->GetId(), 1);
}

TEST(ZCanpusPanelX, ANewAreaKeepsTheElementsDrawnButNotHitTested)
{
    TestHost host(400, 300);
    Shown<Panel> panel(200, 100);
    Cell* c = panel->Add(RGB(200, 10, 10), 1, 1, 50, 20);
    panel->GetCanpusPanelArea()->GetMouseCheckList()->AddZPanelControlWrapElement(c);
    panel->CreateZMessageRowCPXArea();
    panel.Show(host, 50);
    EXPECT_EQ(panel->GetCanpusPanelArea()->GetMouseCheckList()->GetCount(), 0);
    EXPECT_EQ(ClientPixel(AreaWindow(*panel), 10, 10), RGB(200, 10, 10));
    char name[64] = {};
    GetClassNameA(AreaWindow(*panel), name, sizeof name);
    EXPECT_STREQ(name, "ZMessageRowCPXArea");
}

TEST(ZCanpusPanelX, ASwatchIsHitTestedAtItsScrolledPlace)
{
    TestHost host(400, 300);
    Shown<Panel> panel(200, 100);
    ZPanelColorChoseElement* swatch = panel->CreateZPanelColorChoseElement(Text("red"), 21, 21, 20, 20);
    swatch->SetMyCR(RGB(255, 0, 0));
    EXPECT_STREQ(swatch->PeekCaption(), "red");
    EXPECT_EQ(swatch->IsUpdate(), 0);
    panel.Show(host, 50);
    ZCanpusPanelXArea* area = panel->GetCanpusPanelArea();
    input::Hover(area->GetHWND(), 25, 25);
    EXPECT_EQ(area->GetMouseOnElement(), swatch);
    SaveGallery("ZCanpusPanelX_swatch", panel.hwnd());
}

TEST_F(CanvasPanelTest, ARebuildForgetsEveryReferenceToTheElementsItDeletes)
{
    ZCanpusPanelXArea* area = panel->GetCanpusPanelArea();
    ZPanelControlWrapList* group = area->GetRadioBtListList()->CreateZPanelControlWrapList();
    group->AddZPanelControlWrapElement(grid.At(0, 0));
    area->GetMessageRowList()->AddZPanelControlWrapElement(grid.At(1, 0));
    input::Drag(area->GetHWND(), POINT{70, 10}, POINT{130, 10});  // two column headers chosen
    ASSERT_EQ(area->GetResizeColumnFixList()->GetCount(), 2);
    panel->InitControl();
    EXPECT_EQ(area->GetRadioBtListList()->GetCount(), 0);
    EXPECT_EQ(area->GetMessageRowList()->GetCount(), 0);
    EXPECT_EQ(area->GetResizeColumnFixList()->GetCount(), 0);
}

TEST(ZCanpusPanelX, DroppingThePicturesForgetsTheHoveredOne)
{
    TestHost host(400, 300);
    Shown<Panel> panel(300, 200);
    ZCanpusPanelXArea* area = panel->GetCanpusPanelArea();
    Cell* picture = panel->GetGazouPanelElmList()->Adopt(new Cell(RGB(255, 0, 0), "ZPanelGazouPngElement"));
    picture->SetLeft(11);
    picture->SetTop(11);
    picture->SetWidth(40);
    picture->SetHeight(40);
    picture->SetDrawLeft(area->GetFixDrawLeft());
    picture->SetDrawTop(area->GetFixDrawTop());
    area->GetGazouMouseCheckList()->AddZPanelControlWrapElement(picture);
    panel.Show(host, 50);
    input::Hover(area->GetHWND(), 20, 20);
    ASSERT_EQ(area->GetMouseOnElement(), picture);
    panel->InitPanel();
    EXPECT_EQ(area->GetMouseOnElement(), nullptr);
    EXPECT_EQ(panel->GetGazouPanelElmList()->GetCount(), 0);
    input::Click(area->GetHWND(), 20, 20);  // nothing left to press
}

namespace {

// What happened as a panel was deleted, in order.
std::vector<std::string> g_deletion;

// A shared list that records a combo letting go of it.
class RecordingComboPopup : public ZComboPopup {
public:
    RecordingComboPopup() : ZComboPopup(Text("ZComboPopup"), 0, 0, 0, 0) {}
    void InitElm() override
    {
        if (GetListenerElm()) g_deletion.push_back("the combo lets go of the list");
        ZComboPopup::InitElm();
    }
};

// An area whose shared list is the recording one, and which records its own end: the
// list lives exactly as long as the area.
class RecordingArea : public ZCanpusPanelXArea {
public:
    RecordingArea(ZPanelElementList* list, ZScrollControl2* v, ZScrollControl2* h)
        : ZCanpusPanelXArea(Text(""), 0, 0, 0, 0, list, v, h, nullptr)
    {
        SetZComboPopup(shared.get());
    }
    ~RecordingArea() override
    {
        g_deletion.push_back("the area and its list go");
        DestroyOwnedWindow(shared.get());
    }
    std::unique_ptr<RecordingComboPopup> shared = std::make_unique<RecordingComboPopup>();
};

class RecordingPanel : public Panel {
public:
    RecordingPanel() : Panel(300, 200)
    {
        ReplaceArea(new RecordingArea(GetPanelElmList(), GetVerticalScroll(), GetHorizonScroll()));
    }
};

}  // namespace

TEST(ZCanpusPanelX, AComboThatOpenedTheSharedListGoesBeforeTheList)
{
    g_deletion.clear();
    TestHost host(400, 300);
    auto panel = std::make_unique<Shown<RecordingPanel>>();
    ZPanelComboBoxElement* combo = (*panel)->CreateZPanelComboBoxElement(Text(""), 10, 10, 100, 22);
    panel->Show(host, 1);
    combo->Show((*panel)->GetCanpusPanelArea()->GetHWND(), 1);
    combo->GetStringList()->CreateStringElm("a");
    combo->PreparePopup();
    PumpMessages();
    ASSERT_EQ((*panel)->GetCanpusPanelArea()->GetComboPop()->GetListenerElm(), combo);
    // The panel deletes its elements while the area's shared objects still exist, so the
    // combo lets go of the list before the list goes.
    panel.reset();
    EXPECT_EQ(g_deletion,
              (std::vector<std::string>{"the combo lets go of the list", "the area and its list go"}));
}
