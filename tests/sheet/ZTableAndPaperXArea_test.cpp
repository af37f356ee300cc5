// The paper table area on a real canvas panel: page frames are drawn over the table when
// paper drawing is on, and stay on top after the pointer moves over the cells.
#include <gtest/gtest.h>
#include <windows.h>

#include "Gallery.h"
#include "TableGrid.h"
#include "ZPanelLineElement.h"

using namespace tabletest;

namespace {
const COLORREF kFrame = RGB(0, 0, 255);

// The paper table of the tests: the page frame runs through the middle of row 2 and of
// column B, over the merge B2:C3; the range A1..D4 has ruled lines.
struct PaperGrid : Grid {
    ZTableAndPaperXArea* paper = nullptr;
    ZPanelPaperElement* frame = nullptr;
    ZPanelControlWrapList papers;

    PaperGrid() : Grid(&ZCanpusPanelX::CreateZTableAndPaperXArea)
    {
        paper = dynamic_cast<ZTableAndPaperXArea*>(table);
        frame = panel->CreateZPanelPaperElement(Text(""), 100, 80, 240, 150);
        frame->GetPenC()->SetDefCr(kFrame);
        papers.AddZPanelControlWrapElement(frame);
        paper->SetPaperList(&papers);
        Select({cells[0][0], cells[3][3]});
        ZPanelControlWrapListList* range = table->GetKeisenListList();
        table->PrepareKeisenHensyuList(range);
        const COLORREF black = RGB(0, 0, 0);
        table->DrawNakaHorizonLine(range, 1, PS_SOLID, 1, black, nullptr);
        table->DrawNakaVerticalLine(range, 1, PS_SOLID, 1, black, nullptr);
        table->DrawTopLine(range, 1, PS_SOLID, 2, black, nullptr);
        table->DrawLeftLine(range, 1, PS_SOLID, 2, black, nullptr);
        table->DrawRightLine(range, 1, PS_SOLID, 2, black, nullptr);
        table->DrawBottomLine(range, 1, PS_SOLID, 2, black, nullptr);
        table->GetSelectionTrueList()->Release();
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) cells[r][c]->isSelection(0);
        cells[1][1]->SetCaption("merged");
    }
    void Repaint()
    {
        table->Draw();
        InvalidateRect(areaWindow(), nullptr, FALSE);
        UpdateWindow(areaWindow());
    }
};
}  // namespace

TEST(ZTableAndPaperXArea, PageFramesLieOverTheTableWhenPaperDrawingIsOn)
{
    PaperGrid g;
    char name[64] = "";
    GetClassNameA(g.areaWindow(), name, sizeof name);
    EXPECT_STREQ(name, "ZTableAndPaperXArea");
    EXPECT_EQ(g.paper->IsDrawPaperBl(), 0);
    // The frame's left edge at canvas x 100 is client x 99, inside the merged B2.
    const int x = 99, y = 120;
    g.Repaint();
    EXPECT_NE(ClientPixel(g.areaWindow(), x, y), kFrame) << "paper drawing is off";
    g.paper->IsDrawPaperBl(1);
    g.Repaint();
    EXPECT_EQ(ClientPixel(g.areaWindow(), x, y), kFrame);
    input::MovePointer(g.areaWindow(), x + 2, y);
    input::Hover(g.areaWindow(), x + 2, y);
    input::Leave(g.areaWindow());
    EXPECT_EQ(ClientPixel(g.areaWindow(), x, y), kFrame) << "the hovered cell is drawn under the frame";
    EXPECT_TRUE(SaveGallery("ZTableAndPaperXArea", g.panel->GetHWND()));
}
