// Lines, shapes, dividers and message rows made by a real canvas panel's factories: the
// lists each joins, and a click on a message row that reaches the panel as 393.
#include <gtest/gtest.h>
#include <windows.h>

#include "CanvasWindow.h"
#include "Gallery.h"
#include "Input.h"
#include "ZPanelLineElement.h"
#include "ZPanelMessageRowElement.h"

using namespace canvastest;

// Checks a canvas panel's element factories from two sides: which lists a new element joins, and
// how a press on one cell of a message row comes back as a command. The first test never shows the
// panel, since the lists are already filled when the factories return. The second needs real
// windows, because the click goes through the area's window before the panel records it.
TEST(ElmdCanvas, FactoriesPutEachKindInItsLists)
{
    TestHost host(400, 300);
    Shown<Panel> panel(300, 200);
    ZCanpusPanelXArea* area = panel->GetCanpusPanelArea();
    ZPanelControlWrapList* hits = area->GetMouseCheckList();
    auto hit = [&](ZPanelControlElement* e) { return hits->GetControlWrapElement(e) != nullptr; };

    ZPanelLineElement* line = panel->CreateZPanelLineElement(Text(""), 1, 1, 50, 1);
    ZPanelKeisenLineElement* keisen = panel->CreateZPanelKeisenLineElement(Text(""), 1, 5, 50, 10);
    ZPanelMouseOnRectElement* over = panel->CreateZPanelMouseMoveRectElement(Text(""), 1, 20, 9, 9);
    ZPanelRectElement* rect = panel->CreateZPanelRectElement(Text(""), 20, 20, 9, 9);
    ZPanelDividerElement* divider = panel->CreateZPanelDividerElement(Text(""), 1, 40, 80, 4);
    ZPanelPaperElement* paper = panel->CreateZPanelPaperElement(Text(""), 1, 1, 200, 100);
    ZPanelMessageRowElement* row = panel->CreateZPanelMessageRowElement(Text(""), 1, 60, 200, 24);

    EXPECT_FALSE(hit(line));
    EXPECT_FALSE(hit(rect));
    EXPECT_TRUE(hit(keisen));
    EXPECT_TRUE(hit(over));
    EXPECT_TRUE(hit(divider));
    EXPECT_TRUE(hit(row));
    EXPECT_NE(area->GetDividerList()->GetControlWrapElement(divider), nullptr);
    EXPECT_NE(area->GetMessageRowList()->GetControlWrapElement(row), nullptr);
    EXPECT_EQ(panel->GetPaperPanelElmList()->GetCount(), 1);
    EXPECT_EQ(panel->GetPaperPanelElmList()->GetFirstPanelElm(), paper);
    // Seven elements were made, but the paper is counted in its own list, which leaves six here.
    EXPECT_EQ(panel->GetPanelElmList()->GetCount(), 6);
    EXPECT_EQ(line->GetDrawLeft(), panel->GetDrawLeft());
}

// Gives one row two cells side by side and clicks the second, so the command must name the right
// cell and not just the row.
TEST(ElmdCanvas, ClickOnAMessageRowCellReachesThePanel)
{
    TestHost host(400, 300);
    Shown<Panel> panel(300, 200);
    ZPanelMessageRowElement* row = panel->CreateZPanelMessageRowElement(Text(""), 1, 11, 250, 24);
    ZMessageRowElement* name = row->GetMRList()->CreateElm();
    name->SetLeft(1);
    name->SetWidth(100);
    name->SetStr("名前\r\n二行目");
    name->SetBuckColor(RGB(220, 230, 255));
    ZMessageRowElement* value = row->GetMRList()->CreateElm();
    value->SetLeft(101);
    value->SetWidth(150);
    value->SetStr("値");
    panel.Show(host, 50);
    HWND areaWindow = panel->GetCanpusPanelArea()->GetHWND();
    ASSERT_NE(areaWindow, nullptr);

    // In canvas coordinates x = 160 falls in the value cell, 101 to 251, and y = 20 in the row, 11
    // to 35. Taking off the draw offsets turns the point into the area's client coordinates.
    POINT at = {160 - panel->GetDrawLeft(), 20 - panel->GetDrawTop()};
    input::MovePointer(areaWindow, at.x, at.y);
    input::Hover(areaWindow, at.x, at.y);  // the area presses the element under the pointer
    input::Click(areaWindow, at.x, at.y);
    // The lParam must be the address of the value cell itself; a press reported for the name cell
    // would leave this false. If several such commands arrive, the last one decides.
    bool heard = false;
    for (const HostMessage& m : panel->commands)
        if (LOWORD(m.wParam) == ZMESSAGEROW_CELL_PRESSED)
            heard = m.lParam == reinterpret_cast<LPARAM>(value);
    EXPECT_TRUE(heard);
    SaveGallery("ZPanelMessageRowElement_canvas", panel.hwnd());
}
