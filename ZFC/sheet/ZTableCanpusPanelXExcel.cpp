// The editor's Excel import and export and its page setup.
#include <cstdio>
#include <map>
#include <string>

#include "SQLList.h"
#include "ZApliElement.h"
#include "ZExcel.h"
#include "ZSqlElement.h"
#include "ZTableCPXArea.h"
#include "ZTableCanpusPanelX.h"
#include "controls/LoadingRun.h"
#include "sheet/SheetPanelSteps.h"
#include "sheet/SheetStore.h"
#include "sheet/SheetStoreSql.h"
#include "sheet/ZExcelCalls.h"

namespace {

// Moves a sheet between the editor's SQLite database and an Excel workbook, and stores the page
// setup. Import opens a new update step, reads the workbook cell by cell into row lists and
// inserts those lists under that step, so losing Excel midway can be undone by deleting one step.
// Export goes the other way: it reads the state at the current step and hands it to ZExcel one row
// at a time. Both check IsServerGone as they go and stop when it answers yes. A page setup change
// also takes a step of its own.
sqlite3* Memory(ZSqlElement* e) { return e ? *e->GetDb() : nullptr; }

void AddText(SQLListRow* row, const char* name, const std::string& value)
{
    row->CreateElm(name, SQL_TYPE_TEXT)->SetText(value.c_str());
}

void AddInt(SQLListRow* row, const char* name, long long value)
{
    row->CreateElm(name, SQL_TYPE_INTEGER)->SetValue(value);
}

std::string ColourText(COLORREF c)
{
    // The longest result, "255,255,255", is 11 characters and a terminator, so 32 bytes hold every
    // colour. RGB(255, 128, 0) gives "255,128,0".
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d,%d,%d", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

// A stored cell as the row the Excel writer reads.
void CellRow(const sheetstore::CellData& c, SQLListRow* row)
{
    AddInt(row, "row", c.row);
    AddInt(row, "column", c.column);
    AddText(row, "caption", c.caption);
    AddText(row, "suusikibl", c.formula ? "1" : "0");
    AddText(row, "fontcolor", ColourText(c.fontColour));
    AddText(row, "haikeicolor", ColourText(c.background));
    AddInt(row, "fontweight", c.fontWeight);
    AddInt(row, "hichi", c.hichi);
    AddInt(row, "vichi", c.vichi);
    AddText(row, "yen_bl", c.yen ? "1" : "0");
    // An empty font name leaves the field out of the row altogether; the other fields are written
    // for every cell.
    if (!c.font.empty()) AddText(row, "font", c.font);
    AddInt(row, "fontsize", c.fontSize);
    // The order must match the indexes of c.edges: 0 left, 1 top, 2 right, 3 bottom. Each prefix
    // is joined to a suffix to make the field name, so s = 2 gives "right_sen", "right_penWidth",
    // "right_pencr" and "right_pstyle_cstyle".
    static const char* const sides[4] = {"left_", "top_", "right_", "bottom_"};
    for (int s = 0; s < 4; ++s) {
        const std::string p = sides[s];
        const sheetstore::Edge& e = c.edges[s];
        AddText(row, (p + "sen").c_str(), e.on ? "1" : "0");
        AddInt(row, (p + "penWidth").c_str(), e.width);
        AddText(row, (p + "pencr").c_str(), ColourText(e.colour));
        AddText(row, (p + "pstyle_cstyle").c_str(), e.pattern);
    }
}

void Empty(SQLList* list)
{
    list->Release();
    list->initialize();
}

}  // namespace

void ZTableCanpusPanelX::ImportExcel(int rowCount, int columnCount, char* path, char* sheetName)
{
    sqlite3* db = Memory(GetMMSqlElm());
    if (!sheetName || !*sheetName || !path || !db) return;
    // The request is cut down to the grid: asking for 5000 rows where GetMaxRow gives 1000 reads
    // 1000. A count below 1 ends the import before the workbook is opened.
    rowCount = std::min(rowCount, GetMaxRow());
    columnCount = std::min(columnCount, GetMaxColumn());
    if (rowCount < 1 || columnCount < 1) return;
    ZApliElement* apli = ApliElementOf(ZSimpleTableCanpusPanelX::GetApliState());
    sheetpanel::StatusText status(apli);
    status.Now("インポートの準備中");
    busy::LoadingRun loading(apli ? apli->GetZYomikomiPopupX2() : nullptr);
    // Declared after status and loading, so it is destroyed before them on every return from here
    // on.
    ZExcel xl;
    xl.SetFilePath(path);
    if (!xl.OpenToRead()) {
        xlcall::TellUnopened(GetHWND(), xl, path);
        return;
    }
    if (!xl.SelectSheet(sheetName)) {
        xl.CloseFile(1);
        return;
    }
    // The step is opened only once the workbook and the sheet are found, so the earlier returns
    // leave no empty step in the history. The rows inserted below belong to this number, which
    // lets abandon remove them as a whole.
    AddUpdCnt();
    const int step = GetUpdCnt();
    ZTableCPXArea* area = GetTableArea();
    if (ZPanelControlWrapList* s = area->GetSelectionTrueList()) {
        s->Release();
        s->initialize();
    }
    area->InitMouseOnElm();
    area->InitFocusWrapElement();
    InitEditList();
    if (GetHWND()) OnSize(GetHWND(), 0, 0);

    // Excel went away: what this step wrote goes, and the step with it.
    auto abandon = [&] {
        // The rows go first, then the step that is now empty; the reload after that reads the
        // sheet without them.
        DeleteUpdNumDB(step);
        UndoEmptyStep();
        HistoryChanged();
        Reload();
        PreparePaper();
    };
    SQLList cells, references, merges, sizes;
    char text[64];
    // Cells and merges are inserted once per column, not once per cell: 3 columns of 100 rows run
    // the cell insert at most 3 times. Both lists are emptied at the top of each pass, or the
    // column before would be inserted again.
    for (int c = 1; c <= columnCount; ++c) {
        Empty(&cells);
        Empty(&merges);
        for (int r = 1; r <= rowCount; ++r) {
            // A cell that cannot be selected is skipped and the reading goes on; only a lost
            // server ends the import.
            if (xl.SelectCell(c, r)) xl.SetCellStr(&cells, &references, &merges, c, r, step);
            if (xl.IsServerGone()) return abandon();
            std::snprintf(text, sizeof text, "%d列目 %d行読込", c, r);
            status.Show(text);
        }
        if (cells.GetCount()) ExecSqlElm2(db, sheetstore::sql::kInsertCell, &cells);
        if (merges.GetCount()) ExecSqlElm2(db, sheetstore::sql::kInsertMerge, &merges);
    }
    // Widths are asked for at the cell in row 1 of each column, and heights below at the cell in
    // column 1 of each row.
    for (int c = 1; c <= columnCount; ++c) {
        if (xl.SelectCell(c, 1)) xl.SetColumnWidth(&sizes, c, step);
        if (xl.IsServerGone()) return abandon();
        std::snprintf(text, sizeof text, "%d列 幅設定", c);
        status.Show(text);
    }
    if (sizes.GetCount()) ExecSqlElm2(db, sheetstore::sql::kInsertWidth, &sizes);
    // One list serves widths, heights and page settings in turn. It must be emptied between them,
    // because each goes to a different insert statement.
    Empty(&sizes);
    for (int r = 1; r <= rowCount; ++r) {
        if (xl.SelectCell(1, r)) xl.SetRowHeight(&sizes, r, step);
        if (xl.IsServerGone()) return abandon();
        std::snprintf(text, sizeof text, "%d行 幅設定", r);
        status.Show(text);
    }
    if (sizes.GetCount()) ExecSqlElm2(db, sheetstore::sql::kInsertHeight, &sizes);
    Empty(&sizes);
    xl.SetPageSetup(&sizes, step);
    // Even this late a lost server drops the whole step, including the cells, widths and heights
    // already inserted.
    if (xl.IsServerGone()) return abandon();
    if (sizes.GetCount()) ExecSqlElm2(db, sheetstore::sql::kInsertSetting, &sizes);
    status.Now("ページの設定");
    FormulasChanged();
    HistoryChanged();
    Reload();
    PreparePaper();
    area->Draw();
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, FALSE);
    status.Now("インポート完了");
    xl.CloseFile(1);
}

void ZTableCanpusPanelX::ExportExcel()
{
    sqlite3* db = Memory(GetMMSqlElm());
    ZApliElement* apli = ApliElementOf(ZSimpleTableCanpusPanelX::GetApliState());
    sheetpanel::StatusText status(apli);
    status.Now("エクスポートの準備中");
    busy::LoadingRun loading(apli ? apli->GetZYomikomiPopupX2() : nullptr);
    ZExcel xl;
    if (!xl.AddBook()) return;
    xl.SelectSheet(1);
    // Without a database the export ends here, after the new workbook was made.
    if (!db) return;
    // The sheet as the user sees it: the state at the current step, saved or not.
    const int step = GetUpdCnt();
    SQLList rows;
    // Fills one row and hands it to the ZExcel method given as a member pointer. The list is
    // emptied on every call, so it holds a single row at a time. False means Excel has gone, and
    // each caller then leaves the export.
    auto write = [&](auto fill, void (ZExcel::*put)(SQLListRow*)) {
        Empty(&rows);
        SQLListRow* row = rows.CreateElm();
        fill(row);
        (xl.*put)(row);
        return !xl.IsServerGone();
    };
    for (const sheetstore::CellData& c : sheetstore::Cells(db, step, sheetstore::Range{}))
        if (!write([&](SQLListRow* r) { CellRow(c, r); }, &ZExcel::ConvertCellToTableData)) return;
    for (const auto& [column, width] : sheetstore::Sizes(db, step, sheet::Axis::Column, 1, GetMaxColumn()))
        if (!write([&](SQLListRow* r) { AddInt(r, "column", column), AddInt(r, "width", width); },
                   &ZExcel::ConvertCellToTableDataColumnWidth))
            return;
    for (const auto& [row, height] : sheetstore::Sizes(db, step, sheet::Axis::Row, 1, GetMaxRow()))
        if (!write([&](SQLListRow* r) { AddInt(r, "row", row), AddInt(r, "height", height); },
                   &ZExcel::ConvertCellToTableDataRowHeight))
            return;
    // Each merge is made first and bordered second, since the border call is meant for the merged
    // range. A merge whose top-left cell is not found gets no border call.
    for (const sheetstore::Merge& m : sheetstore::Merges(db, step, sheetstore::Range{})) {
        auto fill = [&](SQLListRow* r) {
            AddInt(r, "row", m.row);
            AddInt(r, "column", m.column);
            AddInt(r, "rb_row", m.rbRow);
            AddInt(r, "rb_column", m.rbColumn);
        };
        if (!write(fill, &ZExcel::ConvertCellToTableDataConnect)) return;
        // The top-left cell's borders go around the whole merged range.
        sheetstore::CellRecord topLeft;
        if (sheetstore::CellAt(db, step, m.row, m.column, &topLeft) &&
            !write([&](SQLListRow* r) { CellRow(topLeft.data, r); }, &ZExcel::ConvertCellToTableDataBorderMyRange))
            return;
    }
    status.Now("ページの設定");
    status.Now("エクスポート完了");
}

void ZTableCanpusPanelX::PageSettei(char* orientation, char* paperSize, int leftMargin, int topMargin, int rightMargin,
                                   int bottomMargin, int drawPaper)
{
    // The new step comes first, so that GetUpdCnt at the end names it and the settings are stored
    // under it.
    AddUpdCnt();
    SetPaperMuki(orientation ? orientation : "");
    SetPaperSize(paperSize ? paperSize : "");
    leftYohaku = leftMargin;
    topYohaku = topMargin;
    rightYohaku = rightMargin;
    bottomYohaku = bottomMargin;
    ZTableCPXArea* area = GetTableArea();
    // For an area of another type the cast gives null, and drawPaper is then just stored.
    if (auto* paper = dynamic_cast<ZTableAndPaperXArea*>(area)) paper->IsDrawPaperBl(drawPaper);
    PreparePaper();
    area->Draw();
    if (area->GetHWND()) InvalidateRect(area->GetHWND(), nullptr, FALSE);
    // Orientation and paper size are read back from the panel, so what is stored is what the
    // setters kept; the margins are the arguments as given.
    const std::map<std::string, std::string> items = {
        {"pagemuki", GetPaperMuki()},
        {"pagsize", GetPaperSize()},
        {"leftyohaku", std::to_string(leftMargin)},
        {"topyohaku", std::to_string(topMargin)},
        {"rightyohaku", std::to_string(rightMargin)},
        {"bottomyohaku", std::to_string(bottomMargin)},
        {"drawpaperbl", drawPaper ? "1" : "0"},
    };
    std::string error;
    Stored(sheetstore::WriteSettings(Memory(GetMMSqlElm()), GetUpdCnt(), items, &error), error);
}
