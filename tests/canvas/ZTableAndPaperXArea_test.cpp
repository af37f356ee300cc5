// The paper table area on a real canvas panel: page frames are drawn over the table when
// paper drawing is on, and stay on top after the pointer moves over the cells.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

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

// The cells hidden under the merge B2:C3 draw nothing, not even their ruled lines: inside
// the merged cell only its text shows.
TEST(ZTableAndPaperXArea, CellsHiddenInAMergeDrawNoLineStubs)
{
    PaperGrid g;
    g.Repaint();
    // Inside the block's lines (client x 119 and y 59) it runs to (280, 140); its text is
    // centred. The hidden cells C2 and B3 have their corners at (201, 61) and (121, 101).
    const COLORREF ground = ClientPixel(g.areaWindow(), 130, 70);
    HDC dc = GetDC(g.areaWindow());
    int stray = 0;
    std::string where;
    for (int y = 60; y <= 136; ++y)
        for (int x = 120; x <= 276; ++x) {
            if (x > 160 && x < 240 && y > 88 && y < 112) continue;  // the text
            if (GetPixel(dc, x, y) == ground) continue;
            if (stray++ < 4) where += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
        }
    ReleaseDC(g.areaWindow(), dc);
    EXPECT_EQ(stray, 0) << "stray pixels at" << where;
}
