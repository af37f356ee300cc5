// The spreadsheet editor: one sheet of up to 65,536 rows and 702 columns (A to ZZ) on a
// canvas, kept in a sheet document (a SQLite file) with an undo history.
//
// The grid. The editor does not make an element per sheet cell: it builds once a pool of
// 78 column headers, 256 row headers and one cell per pair (InitTable). Scrolling never
// shifts the cells by pixels: the headers get new captions (column letters, row
// numbers) and the cells are loaded again for the lines now in view, so the headers and
// the cells always name the same sheet cells. What a header shows comes from its
// caption: a column header's GetHeadNum, a row header's caption read as a number.
//
// The document. A host names it (SetBaseDirFile), takes its working copy
// (CopyBaseFileToTmpCopydFile) and loads it (RefleshdCopydFile(0)). The editor holds it in
// a memory database with a history twin per table (FileOperater2.h); every user action is
// one step: the command advances the step and writes its rows at that step, undo and redo
// move the step and load the view again. A save writes the state of the current step into
// the working copy in one transaction and replaces the document whole; a save that is
// refused or fails changes neither the document nor the edits. A document whose file
// could not be read (a value over 1 MB, too slow, damaged, a leftover beside it that
// cannot be settled) opens empty and read-only (FileOperater2::SetReadOnly): its saves
// are refused, so cells typed into it never replace the file's.
//
// Formulas compute from the sheet, not from the pool: a reference to a cell out of view
// reads that cell's state at the current step, and chains of references of any length
// are computed link by link without recursion; a cycle gives "error".
//
// Commands it handles (WM_COMMAND, low word; lParam the reporting element unless said):
// 32918 a cell begins editing; 32915 a cell's focus moved (a changed cell is committed:
// one step); 511 a cell committed its value; 518 clear; 514, 515, 516 copy, cut, paste;
// 482 a picture removed; 512 a picture moved; 494, 495 a column or row resized; 497 to
// 500 insert, delete, remember and paste whole columns or rows at the header under the
// pointer; 32783, 32784 the scroll bars (lParam the first line). Every other command goes
// unchanged to the parent window.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "FileOperater2.h"
#include "ZSimpleTableCanpusPanelX.h"
#include "ZfcExport.h"

class SQLList;
class SQLListElement;
class SQLListRow;
class ZApliElement;
class ZIntListX;
class ZPanelColumnHeaderLabelElement;
class ZPanelControlWrapElement;
class ZPanelGazouPngElement;
class ZPanelHeaderLabelElement;
class ZPanelRowHeaderLabelElement;
class ZPanelTableEditElement;
class ZStringElement;
class ZTableCPXArea;
namespace sheetstore {
struct CellData;
struct CellRecord;
class ViewRows;
}
namespace sheetformula {
class SheetFormulas;
}

// Commands of the editor (WM_COMMAND, the whole wParam for 511, 512 and 482).
constexpr int ZSHEET_COMMIT = 511;
constexpr int ZSHEET_PICTURE_REMOVED = 482;
constexpr int ZSHEET_COLUMN_RESIZED = 494;
constexpr int ZSHEET_ROW_RESIZED = 495;
constexpr int ZSHEET_INSERT_LINES = 497;
constexpr int ZSHEET_DELETE_LINES = 498;
constexpr int ZSHEET_TAKE_LINES = 499;
constexpr int ZSHEET_PASTE_LINES = 500;

class ZFC_API ZTableCanpusPanelX : public ZSimpleTableCanpusPanelX, public FileOperater2 {
public:
    ZTableCanpusPanelX(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    ~ZTableCanpusPanelX() override;

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Lays the grid out, loads it again when the lines in view changed, sets the scroll
    // ranges and repaints.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The draw that FormulasPending asked for.
    LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void CreateZTableCPXArea() override;
    void CreateZTableAndPaperXArea() override;

    // ---- the grid ----
    // Builds the header labels and the pool of cells.
    virtual void InitTable();
    // Places headers and cells and finds the lines in view. 0.
    virtual LRESULT OnSizeControl(HWND hwnd, WPARAM wParam, LPARAM lParam);
    // The page frames for the paper size, orientation and margins.
    virtual void PreparePaper();
    // Back to an empty view before a load: no merges, no pictures, blank cells.
    void InitEditList();
    // The cell that shows sheet cell (row, column): from `start` on in the cells in view,
    // or (without a start) wherever a header shows that row and that column. Null when
    // none does.
    virtual ZPanelTableEditElement* PrepareSelectElm(SQLListElement* row, SQLListElement* column,
                                                     ZPanelControlWrapElement* start);
    virtual ZPanelTableEditElement* PrepareSelectElm(SQLListElement* row, SQLListElement* column);
    ZPanelTableEditElement* CellOf(int row, int column);
    // The cell that shows sheet cell (row, column) with what it holds: only a cell of the
    // lines in view, which are loaded (typing included). Null for any other sheet cell,
    // also when a header of the pool carries its line: such a pool cell holds nothing of
    // it.
    ZPanelTableEditElement* ShownCellOf(int row, int column);
    // The sheet row and column a cell shows (0 when it has no labels).
    static int RowOf(const ZPanelSuusikiEditElement* cell);
    static int ColumnOf(const ZPanelSuusikiEditElement* cell);

    // ---- lines (the grid alone, and the document) ----
    virtual void InsertColumn(ZPanelHeaderLabelElement* header, int n);
    virtual void InsertColumnDb(ZPanelHeaderLabelElement* header, int n);
    virtual void CopyPasteColumnDb(ZPanelHeaderLabelElement* header, int n);
    virtual void InsertRow(ZPanelHeaderLabelElement* header, int n);
    virtual void InsertRowDb(ZPanelHeaderLabelElement* header, int n);
    virtual void CopyPasteRowDb(ZPanelHeaderLabelElement* header, int n);
    virtual void DeleteColumn(ZPanelHeaderLabelElement* header, int n);
    virtual void DeleteColumnDb(ZPanelHeaderLabelElement* header, int n);
    virtual void DeleteRow(ZPanelHeaderLabelElement* header, int n);
    virtual void DeleteRowDb(ZPanelHeaderLabelElement* header, int n);

    // ---- clipboard ----
    // Copy of the selection as text and as cell ids; ends cut mode. 0.
    virtual int CopyClipboardData();
    // The selection in one format (CF_TEXT or an id format); 1 when placed, 0 when
    // nothing was placed.
    virtual int CopyClipboardData(int format, int empty);
    virtual int CutClipboardData();
    // The paste command: the id format when offered, else text, then the view loaded. 0.
    virtual int PasteClipboardData();
    // 0, or -2 when the clipboard gives no data.
    virtual int PasteClipboardData(int format);
    // The first cell of the grid with that id, column by column from the top; null if none.
    ZPanelTableEditElement* GetZPanelTableEditElementId(int id);

    // ---- the document's hooks ----
    // The memory database from this editor's own tables, whatever the file's texts say.
    int PrepareConnectMemoryDb() override;
    // Loads the lines in view at the current step.
    void YomikomiTableDb() override;
    void YomikomiTableDb(ZPanelRowHeaderLabelElement* firstColumn, ZPanelRowHeaderLabelElement* lastColumn,
                         ZPanelHeaderLabelElement* firstRow, ZPanelHeaderLabelElement* lastRow);
    // Opens the document (drop non-zero: empties it) and shows it at step 0.
    void RefleshdCopydFile(int drop) override;
    void RefleshdUpdCnt() override;
    void PrepareCreateTableDb(int drop) override;
    void DeleteUpdNumDB(int step) override;
    // The state at the current step into the working copy; 1 on success.
    int UpdateCopydDbToMemoryDb() override;
    int GetMaxRowYomikomiTableDb();
    int GetMaxColumnYomikomiTableDb();

    // ---- one step's rows, for the commands of the tool bar and the pages ----
    // Each writes at the current step (the caller advanced it) and tells a failure once in
    // a message box; 1 on success.
    int RecordCells(const std::vector<ZPanelTableEditElement*>& cells);
    int RecordMerge(ZPanelTableEditElement* key, ZPanelTableEditElement* rightBottom);
    int RecordUnmerge(ZPanelTableEditElement* key);
    int RecordPicture(ZPanelGazouPngElement* picture, ZPanelTableEditElement* anchor, bool removed);
    // The id a new picture gets.
    int NextPictureId();
    // A step that wrote nothing is taken back: the step counters as they were before it.
    void UndoEmptyStep();
    // The selected cells of the area, in selection order.
    std::vector<ZPanelTableEditElement*> SelectedCells();
    // The formulas take in what changed in the sheet (after any change of cells).
    void FormulasChanged();
    // Formula cells in view wait for their values: the area is drawn again once the
    // messages waiting are handled, and again as long as any wait.
    void FormulasPending();
    // A draw that FormulasPending asked for is still to come.
    bool FormulasDue() const { return formulasDue; }
    // The history gained or lost rows: the scroll ranges are read again.
    void HistoryChanged();
    // The cell's whole state as the document stores it.
    sheetstore::CellRecord RecordOf(ZPanelTableEditElement* cell);

    // ---- rows of the history tables ----
    // Row builders: each appends rows to `list`, their values named as the columns of the
    // statement given with it (InsertElm...) and in its order, with the current step as
    // updnum. A cell's own row and column are those its labels show.
    // A cell's full row at (row, column); copymoto_row/column are the cell's own place.
    void CreateSQRowElm(SQLList* list, ZPanelTableEditElement* cell, int row, int column);
    void CreateSQRowElm(SQLList* list, ZPanelTableEditElement* cell);
    // The row of a new cell with default formats holding `text` (copied from nowhere).
    void CreateSQRowElm(SQLList* list, const char* text, int row, int column);
    // One row per coloured character (positions from 1); none for a cell without any.
    void CreateSQRowFontInfoElm(SQLList* list, ZPanelTableEditElement* cell, int row, int column);
    void CreateSQRowFontInfoElm(SQLList* list, ZPanelTableEditElement* cell);
    // The marker of position 1: the cell has no coloured characters.
    void CreateNullSQRowFontInfoElm(SQLList* list, ZPanelTableEditElement* cell);
    // One row per formula reference (offsets from the cell); none when it has none.
    void CreateSQRowSuusikiElm(SQLList* list, ZPanelTableEditElement* cell, int row, int column);
    void CreateSQRowSuusikiElm(SQLList* list, ZPanelTableEditElement* cell);
    void CreateNullSQRowSuusikiElm(SQLList* list, ZPanelTableEditElement* cell);
    // A merged range from its top-left to its bottom-right cell; the marker of no merge.
    void CreateSQRowConnectElm(SQLList* list, ZPanelTableEditElement* topLeft, ZPanelTableEditElement* bottomRight);
    void CreateSQRowUnConnectElm(SQLList* list, ZPanelTableEditElement* cell);
    // A picture at its anchor cell; the marker of a removed picture (empty path).
    void CreateSQRowGazouElm(SQLList* list, ZPanelTableEditElement* anchor, ZPanelGazouPngElement* picture);
    void CreateNullSQRowGazouElm(SQLList* list, ZPanelTableEditElement* anchor, ZPanelGazouPngElement* picture);
    // Sets the width (height) of the selected column (row) headers, or of the given header
    // when none is selected, and appends a row for each.
    void CreateSQRowColumnWidth(SQLList* list, ZPanelControlElement* columnHeader, int width);
    void CreateSQRowRowHeight(SQLList* list, ZPanelControlElement* rowHeader, int height);
    // Copies of a result row under a new place (lines that move): every value of `source`
    // in its order, then the keys, places, references and step overwritten where present.
    static void CopySetSqrow(SQLList* list, int row, int column, int step, SQLListRow* source);
    static void CopySetSqrowFontInfo(SQLList* list, int row, int column, int index, int step, SQLListRow* source);
    static void CopySetSqrowConnect(SQLList* list, int row, int column, int rbRow, int rbColumn, int step,
                                    SQLListRow* source);
    static void CopySetSqrowSuusiki(SQLList* list, int row, int column, int index, int sansyoRow, int sansyoCol,
                                    int step, SQLListRow* source);
    // The statements of the builders' rows, copied into `buffer` (kInsertElmTextSize bytes
    // hold the longest).
    static constexpr size_t kInsertElmTextSize = 609;
    static void InsertElmText(char* buffer);
    static void InsertElmFontColor(char* buffer);
    static void InsertElmNullFontColor(char* buffer);
    static void InsertElmSuusiki(char* buffer);
    static void InsertElmNullSuusiki(char* buffer);
    static void InsertElmConnect(char* buffer);
    static void InsertElmUnConnect(char* buffer);
    static void InsertElmGazou(char* buffer);
    static void InsertElmNullGazou(char* buffer);
    static void InsertElmColumnWidth(char* buffer);
    static void InsertElmRowHeight(char* buffer);
    // Runs one of those statements with every row of `list` at the current step, in one
    // transaction; a failure is told once in a message box. 1 on success (also for an
    // empty list).
    int ExecHistoryRows(const char* statement, SQLList* list);
    // Applies the present values of a cell-table row to the cell that shows its row and
    // column, looked for from `start` on among the cells in view; that cell, or null (and
    // nothing applied).
    ZPanelTableEditElement* ElmSetSqrow(SQLListRow* row, ZPanelControlWrapElement* start);

    // ---- rows keyed by the cell's labels ----
    // rowcolumn ("row caption-column"), row and column of the cell, appended to `row`.
    void SetBasicInsertElm(ZPanelTableEditElement* cell, SQLListRow* row);
    // The list emptied and refilled with the cell's coloured characters (references).
    void SetFontInfoInsertElm(ZPanelTableEditElement* cell, SQLList* list);
    void SetSuusikiRowColInsertElm(ZPanelTableEditElement* cell, SQLList* list);
    // The ruled lines of every cell of the area's ruled-line range, written into the
    // sheet at the current step (no step of its own): they are kept, saved and undone
    // with the step they belong to.
    void SetKeisenListInsertElm();

    // ---- rows of a paste ----
    // rowcolumn, row and column, then the cell's value columns twice (for an insert whose
    // update clause repeats them).
    virtual void PasteEditTableDataBase(SQLListRow* row, char* key, int rowNo, int columnNo,
                                        ZPanelTableEditElement* cell);
    // row and column as integers (the keys of a delete).
    virtual void PasteEditDeleteDataBase(SQLListRow* row, int rowNo, int columnNo);
    virtual void PasteEditFontInfoDeleteDataBase(SQLListRow* row, int rowNo, int columnNo);
    virtual void PasteEditFontInfoInsertDataBase(SQLList* list, int rowNo, char* rowText, int columnNo,
                                                 char* columnText, ZPanelTableEditElement* cell);
    virtual void PasteEditSuusikiRowColDeleteDataBase(SQLListRow* row, int rowNo, int columnNo);
    virtual void PasteEditSuusikiRowColInsertDataBase(SQLList* list, int rowNo, char* rowText, int columnNo,
                                                      char* columnText, ZPanelTableEditElement* cell);
    // Pastes one piece into one cell on screen, nothing written: a text as the caption; a
    // cell id takes that cell's formats, its text (a formula moved by the distance) and its
    // ruled lines, those it shares with its left and upper neighbours included. columnOffset
    // is the cell's column within the pasted block, firstRow and row the grid rows of the
    // block's first line and of the cell, firstColumn the block's first grid column, anchor
    // the block's top-left cell (may be null). In cut mode the source is emptied.
    void PasteControl(ZPanelControlElement* target, ZStringElement* piece, int format, int columnOffset,
                      int firstRow, int row, int firstColumn, ZPanelControlElement* anchor);

    // ---- Excel and the page setup ----
    // Takes the first rowCount rows and columnCount columns of the worksheet sheetName of
    // the workbook at path into the sheet as one step. Nothing happens for an empty sheet
    // name; a workbook or sheet that cannot be had, or an Excel that goes away during the
    // import, leaves the sheet as it was and takes no step.
    void ImportExcel(int rowCount, int columnCount, char* path, char* sheetName);
    // Writes the sheet as it stands at the current step into a new workbook, which stays
    // open in Excel for the user.
    void ExportExcel();
    // Sets the paper, its orientation, the margins (tenths of a millimetre) and whether the
    // page frames show, as one step.
    void PageSettei(char* orientation, char* paperSize, int leftMargin, int topMargin, int rightMargin,
                    int bottomMargin, int drawPaper);

    // ---- fields ----
    ZPanelControlWrapList* GetPaperList() const { return paperList.get(); }
    ZIntListX* GetCopyColumnList() const { return copyColumns.get(); }
    ZIntListX* GetCopyRowList() const { return copyRows.get(); }
    const char* GetPaperSize() const { return paperSize; }
    void SetPaperSize(const char* text);
    const char* GetPaperMuki() const { return paperMuki; }
    void SetPaperMuki(const char* text);
    int GetLeftYohaku() const { return leftYohaku; }
    void SetLeftYohaku(int v) { leftYohaku = v; }
    int GetTopYohaku() const { return topYohaku; }
    void SetTopYohaku(int v) { topYohaku = v; }
    int GetRightYohaku() const { return rightYohaku; }
    void SetRightYohaku(int v) { rightYohaku = v; }
    int GetBottomYohaku() const { return bottomYohaku; }
    void SetBottomYohaku(int v) { bottomYohaku = v; }
    const char* GetSheetDataFolderPath() const { return sheetFolder; }
    void SetSheetDataFolderPath(const char* text);
    const char* GetKakutyousi() const { return kakutyousi; }
    void SetKakutyousi(const char* text);
    int GetMaxRow() const { return 65536; }
    int GetMaxColumn() const { return 702; }
    int GetGridRows() const { return 256; }
    int GetGridColumns() const { return 79; }
    ZPanelRowHeaderLabelElement* GetFirstColumnHeader() const { return firstColumn; }
    ZPanelRowHeaderLabelElement* GetLastColumnHeader() const { return lastColumn; }
    ZPanelHeaderLabelElement* GetFirstRowHeader() const { return firstRow; }
    ZPanelHeaderLabelElement* GetLastRowHeader() const { return lastRow; }
    ZPanelControlWrapList* GetVisibleCellList() const { return visible.get(); }
    ZTableCPXArea* GetTableArea() const;

    ZTableCanpusPanelX(const ZTableCanpusPanelX&) = delete;
    ZTableCanpusPanelX& operator=(const ZTableCanpusPanelX&) = delete;

private:
    friend class sheetformula::SheetFormulas;
    // Commands.
    void Commit(ZPanelTableEditElement* cell);
    void CommitIfChanged(ZPanelTableEditElement* cell);
    void Clear();
    void PictureRemoved(ZPanelGazouPngElement* picture);
    // The picture leaves the screen and every list of the area (nothing written).
    void DropPicture(ZPanelGazouPngElement* picture);
    // The pictures anchored at a cell that the grid is deleting go with it, as the
    // document's deletion of a line takes them: none keeps the freed cell.
    void DropPicturesAt(ZPanelTableEditElement* cell);
    void PictureMoved(ZPanelGazouPngElement* picture);
    void Resized(bool columns);
    void LineCommand(int id);
    void Scrolled(bool columns, int first);
    // Places the headers and cells, loads the lines in view again when others came into
    // view, and sets the view's extent.
    void PlaceLines(HWND hwnd, WPARAM wParam, LPARAM lParam);
    // The lines in view, found from where their headers stand in the window: the first
    // and last header of each way and the cells in view (the end of OnSizeControl).
    void FindView(HWND hwnd);
    // A header label or cell that the grid is about to delete: no pointer of the view
    // (the lines in view, the area's hovered and focused elements, the formula bar's
    // cell) is left on it.
    void LetGo(const ZPanelControlElement* e);
    // Fits the bars' ranges and layout, and the area, to the view (painting the area).
    void FitBars();
    // Draws the bar's thumb at its position.
    void ShowThumb(ZScrollControl2* bar);
    // Reloads the lines in view and repaints.
    void Reload();
    // A cell back to blank, keeping its place in the grid (its neighbours).
    static void BlankCell(ZPanelTableEditElement* cell);
    // `enlist`: a formula cell joins the formula-cell list.
    void ApplyCell(ZPanelTableEditElement* cell, const sheetstore::CellData& d, bool enlist = true);
    void LoadPictures();
    void LoadSizes(int firstColumnNumber, int lastColumnNumber, int firstRowNumber, int lastRowNumber);
    void LoadSettings();
    // Writes through the store at the current step; the failure's box is shown once.
    bool Stored(bool ok, const std::string& error);
    // The pasting steps of the clipboard.
    void PasteText(const std::string& text, bool ids);
    void PasteLineCopies(bool columns, ZPanelHeaderLabelElement* header);

    std::unique_ptr<ZPanelControlWrapList> paperList;
    std::unique_ptr<ZIntListX> copyColumns;
    std::unique_ptr<ZIntListX> copyRows;
    char paperSize[256] = "A4";
    char paperMuki[256] = "横";
    int leftYohaku = 178;
    int topYohaku = 191;
    int rightYohaku = 178;
    int bottomYohaku = 191;
    char sheetFolder[260] = {};
    char kakutyousi[260] = ".ztsd";
    ZPanelRowHeaderLabelElement* firstColumn = nullptr;
    ZPanelRowHeaderLabelElement* lastColumn = nullptr;
    ZPanelHeaderLabelElement* firstRow = nullptr;
    ZPanelHeaderLabelElement* lastRow = nullptr;
    ZPanelRowHeaderLabelElement* seenFirstColumn = nullptr;
    ZPanelRowHeaderLabelElement* seenLastColumn = nullptr;
    ZPanelHeaderLabelElement* seenFirstRow = nullptr;
    ZPanelHeaderLabelElement* seenLastRow = nullptr;
    std::unique_ptr<ZPanelControlWrapList> visible;
    std::unique_ptr<sheetformula::SheetFormulas> formulas;
    // The lines in view as last read: a scroll step reads only the lines that come in.
    std::unique_ptr<sheetstore::ViewRows> viewRows;
    // The highest row and column the history names, read once per change (-1: not read).
    int mostRow = -1;
    int mostColumn = -1;
    // A scroll step is laying out the lines (see OnSizeControl).
    bool stepping = false;
    // The timer of FormulasPending runs.
    bool formulasDue = false;
    // Sheet places the copied cell ids stood for when they were copied: id -> row, column.
    std::vector<std::pair<int, std::pair<int, int>>> copiedPlaces;
};
