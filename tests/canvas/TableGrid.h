// What the table area tests share: a canvas panel that installs a table area through one of
// its factories and fills it as a table page does: a frozen header row of column letters
// A..D and a frozen header column of row numbers 1..6, a 6 x 4 grid of table cells in
// the navigation grid, the selectable list and the focus order, one formula cell (D6)
// and, when asked, one merge (B2:C3).
//
// Geometry: columns 80 wide from canvas x 41, rows 40 high from canvas y 21, each cell
// inset by one pixel in its column and row. At rest (offsets 1) the cell of row r, column
// c (both from 0) has its centre at client (80 + 80c, 40 + 40r). The view is 361 x 261 in
// a 400 x 240 panel, so the vertical bar shows and row 6 lies partly below the area.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

#include "CellsCanvas.h"
#include "ZCanpusPanelX.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelLabelElement.h"
#include "ZPanelTableEditElement.h"
#include "ZScrollControl2.h"
#include "ZTableCPXArea.h"

namespace tabletest {

using cellstest::Text;

constexpr int kRows = 6;
constexpr int kCols = 4;

struct Grid : cellstest::Page {
    ZTableCPXArea* table = nullptr;
    ZPanelHeaderLabelElement* columns[kCols] = {};
    ZPanelHeaderLabelElement* rows[kRows] = {};
    ZPanelTableEditElement* cells[kRows][kCols] = {};
    ZPanelControlWrapList formulas;

    using Factory = void (ZCanpusPanelX::*)();
    explicit Grid(Factory factory, bool merged = true)
    {
        (panel.get()->*factory)();
        table = dynamic_cast<ZTableCPXArea*>(panel->GetCanpusPanelArea());
        for (int c = 0; c < kCols; ++c) {
            std::string name(1, static_cast<char>('A' + c));
            columns[c] = panel->CreateZPanelHeaderLabelElement(Text(name.c_str()), 41 + 80 * c, 0, 80, 20);
            table->AddFixRowControlNonResize(columns[c]);
        }
        for (int r = 0; r < kRows; ++r) {
            std::string name = std::to_string(r + 1);
            rows[r] = panel->CreateZPanelHeaderLabelElement(Text(name.c_str()), 0, 21 + 40 * r, 40, 40);
            table->AddFixColumnControlNonResize(rows[r]);
        }
        table->SetFixTop(20);
        table->SetFixLeft(40);
        for (int r = 0; r < kRows; ++r) {
            ZPanelControlWrapList* line = table->GetKeyDownListList()->CreateZPanelControlWrapList();
            for (int c = 0; c < kCols; ++c) {
                auto* e = panel->CreateZPanelTableEditElement(Text(""), 42 + 80 * c, 22 + 40 * r, 78, 38);
                e->SetColumnS(columns[c]);
                e->SetRowS(rows[r]);
                line->AddZPanelControlWrapElement(e);
                table->GetSelectionList()->AddZPanelControlWrapElement(e);
                table->GetFocusElmList()->AddZPanelControlWrapElement(e);
                cells[r][c] = e;
            }
        }
        table->SetSikiList(&formulas);
        cells[5][3]->SetCaption("=1+2");
        table->PrepareSuusikiList(cells[5][3]);
        if (merged) {
            table->ConnectElm(cells[1][1], cells[2][2]);
            table->AdjustConnectElm();
        }
        panel->SetViewWidth(361);
        panel->SetViewHeight(261);
        panel.Show(host.hwnd(), 50);
        panel->AdjustControl();
        panel->GetVerticalScroll()->SetMaxRimit(100);  // the host sets the bar's range
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) cells[r][c]->Show(areaWindow(), 100 + r * kCols + c);
        PumpMessages();
        log.clear();
    }

    static POINT Centre(int r, int c) { return POINT{80 + 80 * c, 40 + 40 * r}; }
    void PressCell(int r, int c)
    {
        POINT p = Centre(r, c);
        Press(p.x, p.y);
    }
    // The cell that has the keyboard focus, as "B2", or "-" when none.
    std::string Focused()
    {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                if (cells[r][c]->isFocus()) return std::string(1, static_cast<char>('A' + c)) + std::to_string(r + 1);
        return "-";
    }
    // The table commands the panel heard (512 and 514 to 518), as "514 518".
    std::string Commands()
    {
        std::string s;
        for (const cellstest::Heard& h : log) {
            if (h.who != 'P' || (h.id != 512 && (h.id < 514 || h.id > 518))) continue;
            if (!s.empty()) s += ' ';
            s += std::to_string(h.id);
        }
        return s;
    }
    void Select(std::initializer_list<ZPanelControlElement*> picked)
    {
        for (ZPanelControlElement* e : picked) {
            e->isSelection(1);
            table->GetSelectionTrueList()->AddZPanelControlWrapElement(e);
        }
    }
};

}  // namespace tabletest
