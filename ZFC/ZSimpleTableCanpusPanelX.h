// A canvas panel for a table of formula cells under header labels, and its function
// header, the formula bar above it.
//
// - HeaderListable: the two lists of header labels a table panel keeps: the header row
//   along the top (one label per column, showing column letters) and the header column
//   along the left (one label per row, showing row numbers), and the size new labels get.
// - ZSimpleTableCanpusPanelX: installs a ZSimpleTableCPXArea and keeps what describes its
//   table: the cells by column (one list per column, top to bottom), the formula cells
//   and the second names of the header row. When a formula cell begins editing (32918),
//   it becomes the only selected cell and the function header shows its place and
//   formula, mirrored both ways while typing; when a cell loses the focus (32915), the
//   formula cells in view are computed again.
// - ZSimpleTableToolHeader: the formula bar: the place of the edited cell ("C12"), the
//   function button "関数" (478) with a drop-down of SUM, MAX, MIN, COUNT and AVERAGE that
//   writes the chosen function into the formula and puts the caret between its brackets,
//   and the formula edit (CellEd).
//
// The owner binds the two both ways before the table is shown: SetToolHeader on the
// panel, SetListenerCtrl on the header.
#pragma once

#include <windows.h>

#include <memory>

#include "ZCanpusPanelX.h"
#include "ZfcExport.h"

class SecondNameList;
class ZApliElement;
class ZComboPopup;
class ZPanelControlWrapList;
class ZPanelControlWrapListList;
class ZPanelIconButtonElement;
class ZPanelLabelElement;
class ZPanelSelectButtonElement;
class ZPanelTableSansyoEditElement;
class ZSimpleTableToolHeader;
class ZStringList;

// Commands of the function header.
constexpr int ZTABLETOOL_FUNCTION = 478;

class ZFC_API HeaderListable {
public:
    HeaderListable();
    virtual ~HeaderListable();

    // The labels of the header row (column letters) and of the header column (row
    // numbers); the labels belong to the panel's element list.
    ZPanelControlWrapList* GetRowHeaderWrapList() const { return rowHeaders.get(); }
    ZPanelControlWrapList* GetColumnHeaderWrapList() const { return columnHeaders.get(); }
    int GetRowHeaderWidth() const { return rowHeaderWidth; }
    void SetRowHeaderWidth(int w) { rowHeaderWidth = w; }
    int GetColumnHeaderHeight() const { return columnHeaderHeight; }
    void SetColumnHeaderHeight(int h) { columnHeaderHeight = h; }

    HeaderListable(const HeaderListable&) = delete;
    HeaderListable& operator=(const HeaderListable&) = delete;

private:
    std::unique_ptr<ZPanelControlWrapList> rowHeaders;
    int rowHeaderWidth = 60;
    std::unique_ptr<ZPanelControlWrapList> columnHeaders;
    int columnHeaderHeight = 20;
};

class ZFC_API ZSimpleTableCanpusPanelX : public ZCanpusPanelX, public HeaderListable {
public:
    ZSimpleTableCanpusPanelX(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    ~ZSimpleTableCanpusPanelX() override;

    void Show(HWND parent, int id) override;
    // The canvas's own handling, then 32918 (a formula cell begins editing) and 32915 (a
    // cell lost the focus).
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The canvas reset, then every list of the table emptied.
    void InitControl() override;
    // The simple table area bound to the formula list, both header lists and the cells.
    void CreateZSimpleTableCPXArea() override;
    // The formula bar that shows the edited cell (not owned).
    virtual void SetToolHeader(ZSimpleTableToolHeader* header) { toolHeader = header; }
    ZSimpleTableToolHeader* GetToolHeader() const { return toolHeader; }

    // Selects, without a redraw, every selectable cell wholly inside `r` (canvas
    // coordinates); edit kinds also join the area's edit list.
    void SelectionRect(RECT r);
    // Links the formula bar's field `edit` to the cell of row text `row` and column text
    // `column`; nothing when no cell has that place.
    void RecyncToolCell(ZPanelTableSansyoEditElement* edit, const char* row, const char* column);

    ZPanelControlWrapListList* GetEditListList() const { return editListList.get(); }
    ZPanelControlWrapList* GetSuusikiList() const { return suusikiList.get(); }
    SecondNameList* GetRowSecondNameList() const { return secondNames.get(); }

protected:
    // Binds the installed area to the panel's lists (every table area factory does).
    void BindTableArea();
    // Shows `cell` as the edited cell in the formula bar and makes it the only selection.
    void ShowEditedCell(ZPanelControlElement* cell);

private:
    std::unique_ptr<ZPanelControlWrapListList> editListList;
    ZSimpleTableToolHeader* toolHeader = nullptr;
    std::unique_ptr<ZPanelControlWrapList> suusikiList;
    std::unique_ptr<SecondNameList> secondNames;
};

class ZFC_API ZSimpleTableToolHeader : public ZCanpusPanelX {
public:
    ZSimpleTableToolHeader(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    ~ZSimpleTableToolHeader() override;

    void Show(HWND parent, int id) override;
    // Left and right edges in the frame colour, the bottom edge in the panel colour.
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // 478 opens or closes the function list; a choice (32916) writes the function; 32918
    // from the formula edit links it to the cell of the shown place.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // The table panel the header serves (not owned).
    void SetListenerCtrl(ZSimpleTableCanpusPanelX* panel) { listener = panel; }
    ZSimpleTableCanpusPanelX* GetListenerCtrl() const { return listener; }
    // The place of the edited cell; kept to 63 bytes.
    const char* GetRowS() const { return rowS; }
    void SetRowS(const char* row);
    const char* GetColumnS() const { return columnS; }
    void SetColumnS(const char* column);
    ZPanelLabelElement* GetCellLb() const { return cellLb; }
    ZPanelTableSansyoEditElement* GetCellEd() const { return cellEd; }
    ZPanelIconButtonElement* GetFunctionBt() const { return functionBt; }
    ZPanelSelectButtonElement* GetFunctionSbt() const { return functionSbt; }
    ZComboPopup* GetFunctionPopup() const { return popup.get(); }
    ZStringList* GetFunctionList() const { return functions.get(); }

    // Writes the function of the list text `item` into the formula, as a choice does.
    void InsertFunction(const char* item);

protected:
    // The second row's layout: the place label at (x, y), the function button and its
    // drop-down after it, and the formula edit to the client's right edge.
    void LayFormulaRow(const RECT& client, int x, int y);
    ZApliElement* Apli() const { return apli; }

private:
    ZApliElement* apli;
    std::unique_ptr<ZStringList> functions;
    std::unique_ptr<ZComboPopup> popup;
    ZPanelIconButtonElement* functionBt;
    ZPanelSelectButtonElement* functionSbt;
    ZPanelLabelElement* cellLb;
    ZPanelTableSansyoEditElement* cellEd;
    ZSimpleTableCanpusPanelX* listener = nullptr;
    char rowS[64] = "1";
    char columnS[64] = "A";
    bool inserting = false;  // a chosen function is being written into the field
};
