// The simple table area on a real canvas panel: the factory installs it, formula cells
// join and leave its list, and while a formula is typed a click or a drag over cells
// inserts their reference into the formula edit without moving the focus.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "CellsCanvas.h"
#include "Gallery.h"
#include "ZEditInCanpus.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelSuusikiEditElement.h"
#include "ZSimpleTableCPXArea.h"

using namespace cellstest;

namespace {
// A 3 x 3 grid of formula cells as a table page lays them out (selectable, in the focus
// order), 60 x 20, columns A..C from canvas x 41, rows 1..3 from
// canvas y 21: the cell of row r, column c (from 0) has its centre at client
// (70 + 60c, 30 + 20r).
struct Sheet : Page {
    ZSimpleTableCPXArea* table = nullptr;
    // Column captions A, B, C sit at indexes 0 to 2 and row captions 1, 2, 3 at 3 to 5, in the
    // order the constructor adds them. The cells get raw pointers to these labels, while the
    // vector keeps ownership.
    std::vector<std::unique_ptr<ZPanelControlElement>> labels;
    ZPanelSuusikiEditElement* cells[3][3] = {};
    // Handed to the table by address in the constructor, so the tests can count here what
    // PrepareSuusikiList adds and removes.
    ZPanelControlWrapList formulas;

    Sheet()
    {
        panel->CreateZSimpleTableCPXArea();
        table = dynamic_cast<ZSimpleTableCPXArea*>(panel->GetCanpusPanelArea());
        for (int c = 0; c < 3; ++c) Label(std::string(1, static_cast<char>('A' + c)));
        for (int r = 0; r < 3; ++r) Label(std::to_string(r + 1));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                auto* e = panel->CreateZPanelSuusikiEditElement(Text(""), 41 + c * 60, 21 + r * 20, 60, 20);
                // Column and row labels together name the cell: cells[2][1] gets labels[1], "B",
                // and labels[5], "3", and a click on it inserts B3.
                e->SetColumnS(labels[c].get());
                e->SetRowS(labels[3 + r].get());
                table->GetSelectionList()->AddZPanelControlWrapElement(e);
                table->GetFocusElmList()->AddZPanelControlWrapElement(e);
                cells[r][c] = e;
            }
        table->SetSikiList(&formulas);
        panel.Show(host.hwnd(), 50);
        // The numbers run row by row from 10 for A1 to 18 for C3, so no two cells share one and
        // none equals the panel's 50.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) cells[r][c]->Show(areaWindow(), 10 + r * 3 + c);
        PumpMessages();
    }
    void Label(const std::string& caption)
    {
        labels.push_back(std::make_unique<ZPanelControlElement>());
        labels.back()->SetCaption(caption.c_str());
    }
    HWND formulaEdit() { return table->GetZSuusikiEdit()->GetHWND(); }
    std::string FormulaText()
    {
        char text[256] = "";
        GetWindowTextA(formulaEdit(), text, sizeof text);
        return text;
    }
    // Client points lie one pixel before canvas points: B3, cells[2][1], starts at canvas x 101
    // and y 61, so its centre is client (130, 70).
    static POINT Centre(int r, int c) { return POINT{70 + 60 * c, 30 + 20 * r}; }
};
}  // namespace

TEST(ZSimpleTableCPXArea, TheFactoryInstallsItBoundToThePanel)
{
    Sheet s;
    ASSERT_NE(s.table, nullptr);
    char name[64] = "";
    GetClassNameA(s.areaWindow(), name, sizeof name);
    EXPECT_STREQ(name, "ZSimpleTableCPXArea");
    s.panel->SetDrawLeft(40);
    EXPECT_EQ(s.table->GetDrawLeft(), 40) << "it reads the panel's offsets";
}

TEST(ZSimpleTableCPXArea, FormulaCellsJoinTheListOnceAndLeaveIt)
{
    Sheet s;
    ZPanelSuusikiEditElement* b2 = s.cells[1][1];
    b2->SetCaption("=A1+1");
    // The same cell is offered twice on purpose: the count of 1 below shows that a cell already in
    // the list is not added again.
    s.table->PrepareSuusikiList(b2);
    s.table->PrepareSuusikiList(b2);
    EXPECT_EQ(s.formulas.GetCount(), 1);
    // With no leading "=" the caption is a plain value, and the same call that added the cell now
    // takes it out.
    b2->SetCaption("5");
    s.table->PrepareSuusikiList(b2);
    EXPECT_EQ(s.formulas.GetCount(), 0);
}

TEST(ZSimpleTableCPXArea, WhileAFormulaIsTypedAClickOrADragInsertsTheReference)
{
    Sheet s;
    POINT b1 = Sheet::Centre(0, 1);
    s.Press(b1.x, b1.y);
    ASSERT_EQ(GetFocus(), s.formulaEdit()) << "the cell lends the formula edit";
    input::Char(s.formulaEdit(), "=");
    // Formula mode must be on before the next click. Without it a press on another cell moves the
    // focus, as the "7" case further down shows.
    ASSERT_EQ(s.table->GetZSuusikiEdit()->IsSuusikimodeBl(), 1);

    POINT b3 = Sheet::Centre(2, 1);
    s.Press(b3.x, b3.y);
    EXPECT_EQ(s.FormulaText(), "=B3");
    EXPECT_EQ(GetFocus(), s.formulaEdit()) << "the focus stays in the formula";
    // No start cell may be left over from the click, or the drag that follows could not be told
    // from a continued reference.
    EXPECT_EQ(s.table->GetSansyoStartElm(), nullptr);

    POINT b2 = Sheet::Centre(1, 1), c3 = Sheet::Centre(2, 2);
    input::MovePointer(s.areaWindow(), b2.x, b2.y);
    input::Hover(s.areaWindow(), b2.x, b2.y);
    input::Drag(s.areaWindow(), b2, c3);
    // The drag adds its range at the end of the text, with no separator: "=B3" followed by
    // "B2:C3". The click's reference is kept, not replaced.
    EXPECT_EQ(s.FormulaText(), "=B3B2:C3");
    EXPECT_EQ(s.cells[0][1]->isFocus(), 1);
    EXPECT_TRUE(SaveGallery("ZSimpleTableCPXArea", s.panel->GetHWND()));
}

TEST(ZSimpleTableCPXArea, WithoutAFormulaAClickMovesTheFocus)
{
    Sheet s;
    POINT b1 = Sheet::Centre(0, 1), c2 = Sheet::Centre(1, 2);
    s.Press(b1.x, b1.y);
    input::Char(s.formulaEdit(), "7");
    s.Press(c2.x, c2.y);
    // Leaving B1 writes the typed text into its caption. C2 has an empty caption, so the shared
    // edit reads empty afterwards.
    EXPECT_STREQ(s.cells[0][1]->PeekCaption(), "7");
    EXPECT_EQ(s.cells[1][2]->isFocus(), 1);
    EXPECT_EQ(s.FormulaText(), "");
}

TEST(ZSimpleTableCPXArea, AFocusChangeDrawsTheFormulaCellsAgain)
{
    Sheet s;
    ZPanelSuusikiEditElement* a1 = s.cells[0][0];
    a1->SetCaption("=1+2");
    s.table->PrepareSuusikiList(a1);
    HDC bitmap = s.table->GetMemHDC();
    ASSERT_NE(bitmap, nullptr);
    // A1 in bitmap coordinates: canvas x 41 and y 21 become 40 and 20, and with the 60 x 20 size
    // the right and bottom bounds are 100 and 40, which FillRect leaves out.
    RECT cell{40, 20, 100, 40};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(bitmap, &cell, red);
    DeleteObject(red);
    // SendMessage returns after the area has handled the command, so the bitmap can be read at
    // once without pumping messages.
    SendMessageA(s.areaWindow(), WM_COMMAND, ZELEMENT_FOCUS_MOVED, 0);
    EXPECT_NE(GetPixel(bitmap, 70, 30), RGB(255, 0, 0)) << "the formula cell is drawn over it";
    EXPECT_NE(GetPixel(bitmap, 41, 21), RGB(255, 0, 0));

    a1->SetCaption("3");
    s.table->PrepareSuusikiList(a1);
    red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(bitmap, &cell, red);
    DeleteObject(red);
    SendMessageA(s.areaWindow(), WM_COMMAND, ZELEMENT_FOCUS_MOVED, 0);
    // The red survives because A1 left the formula list when its caption became "3". It is the
    // counterpart of the check above, where the listed cell painted over the same point.
    EXPECT_EQ(GetPixel(bitmap, 41, 21), RGB(255, 0, 0)) << "a plain cell is not redrawn";
}
