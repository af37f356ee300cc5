// Excel and Internet Explorer through COM automation with late binding (IDispatch): the
// call function ZAutoWrap, the Excel class ZExcel and the browser class
// ZInternetExplorer. Nothing here reads or writes a spreadsheet file: every access goes
// through the running application, started as a local server by its program id
// ("Excel.Application", "InternetExplorer.Application").
//
// ZAutoWrap(autoType, result, object, name, n, ...) looks the member up (user default
// locale) and invokes it (system default locale) with autoType as the flags: 1 a method,
// 2 a property read (also the methods that return an object: Add, Item, Range, Open), 4 a
// property write, which names its one argument DISPID_PROPERTYPUT. The n VARIANTs follow
// in reverse order of the member's parameters: the first given is the last parameter.
// A failure is shown in a box titled "AutoWrap()" (a null object: "NULL IDispatch passed
// to AutoWrap()" titled "Error") and its HRESULT returned.
//
// ZExcel holds the Application, its Workbooks, the workbook it opened or added, that
// workbook's Worksheets, Windows and window 1, and the selected worksheet, range, font and
// page setup. Each reference is released when a later selection replaces it and in the
// destructor, so Excel can end once its caller let it quit. Opening a workbook switches
// its macros off first (AutomationSecurity 3) and never updates its external links.
// When the server is gone (it crashed or was ended), the first failing call is shown and
// every later call fails at once without a box (IsServerGone).
//
// Texts are Shift-JIS on this side and BSTRs to Excel. Texts read back are bounded: a
// caller's buffer for a name, a value text or a number format holds 256 bytes.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include "ZfcExport.h"

class SQLList;
class SQLListRow;
class ZPanelHeaderLabelElement;
class ZPanelTableEditElement;

ZFC_API HRESULT ZAutoWrap(int autoType, VARIANT* result, IDispatch* object, LPCOLESTR name, int argumentCount, ...);

// The size of the texts ZExcel reads back into a caller's buffer.
constexpr int ZEXCEL_TEXT = 256;

class ZFC_API ZExcel {
public:
    // Initialises COM on this thread and starts Excel; a failure is shown in a box and
    // leaves the object without application.
    ZExcel();
    // Releases every held reference, then uninitialises COM. Excel is not closed.
    ~ZExcel();

    void SetFilePath(const char* path);
    void SetPassword(const char* password);
    void SetReadOnly(int readOnly) { readOnly_ = readOnly; }

    // 1 when the workbook is open with its windows and worksheets, else 0.
    int OpenFile();
    int OpenPasswordFile();
    // Opens the workbook only to read it, with nobody at the screen: read-only, Excel's
    // alerts off and an empty password, so that a book in use, reserved or protected by
    // a password fails (a box says so) instead of asking a question nobody answers.
    int OpenToRead();
    // Makes Excel visible and adds a workbook. 1 / 0.
    int AddBook();
    void Save();
    // Closes the workbook without saving; quits Excel when quit is non-zero.
    void CloseFile(int quit);
    void MaxsizeWindow();
    void SetVisible(int visible);
    // -1 visible, 0 hidden (or the read failed).
    int IsVisible();
    HWND GetHWND();
    int GetSheetCount();
    int SelectSheet(int index);
    int SelectSheet(const char* name);
    // Reads the selected worksheet's name into out (ZEXCEL_TEXT bytes); 0 without one.
    int SetSheetName(char* out);
    int SelectCell(int column, int row);
    int SelectCell(int column1, int row1, int column2, int row2);
    int SelectCell(const char* address);
    // As SelectCell, keeping the font of the earlier range.
    int SelectCell2(int column, int row);
    int SelectCell2(const char* address);
    // Value2 of the range: a number into *number, a text into text (ZEXCEL_TEXT bytes).
    void SetCellStr(char* text, double* number);
    void SetFormula(const char* text);
    void PutCellStr(const char* text) { SetFormula(text); }
    void SetNumberFormat(const char* format);
    void SetHorizontalAlignment(int alignment);
    void SetVerticalAlignment(int alignment);
    void SetFontMenu(const char* name);
    void SetFontSize(int size);
    void SetFontColor(int colour);
    void SetFontBold(int bold);
    void SetBorder(int side, int lineStyle, int weight, int colour);
    void SetColumnWidth(double width);
    void SetRowHeight(double height);
    void MergeCells(int ignored);
    void SetShrinkToFit();
    // The range's number format into out (ZEXCEL_TEXT bytes).
    void SetStyle(char* out);
    void SetRangeBuckColor(int colour);
    void SetPageBreak(int column, int row, long kind);
    // The inserted picture (the caller releases it); null on failure.
    IDispatch* PictureInsert(const char* path);
    // The worksheet's PageSetup (the caller releases it).
    IDispatch* GetPageSetup();
    void SetDisplayPageBreaks(int on);
    void SetPageZoom(IDispatch* pageSetup, int zoom);
    void SetPageLeftMargin(IDispatch* pageSetup, double points);
    void SetPageTopMargin(IDispatch* pageSetup, double points);
    void SetPageRightMargin(IDispatch* pageSetup, double points);
    void SetPageBottomMargin(IDispatch* pageSetup, double points);
    void SetPageHeaderMargin(IDispatch* pageSetup, double points);
    void SetPageFooterMargin(IDispatch* pageSetup, double points);
    void SetPictureSize(IDispatch* picture, double left, double top, double width, double height);
    int ViewTopLeft();

    // ---- between Excel ranges and the rows of the sheet document ----
    // Import: each reads the range selected before. A cell row always carries all 41
    // values of the cell statement, the no-line and default values where a read failed.
    void SetCellStr(SQLList* cells, SQLList* references, SQLList* merges, int column, int row, int updnum);
    void SetBorder(SQLListRow* cellRow, int side, IDispatch* range, int column, int row);
    void SetColumnWidth(SQLList* list, int column, int updnum);
    void SetRowHeight(SQLList* list, int row, int updnum);
    void SetPageSetup(SQLList* list, int updnum);
    // Export: each selects its own cells.
    void ConvertCellToTableData(SQLListRow* row);
    void ConvertCellToTableDataBorderMyRange(SQLListRow* row);
    void ConvertCellToTableDataBorder(SQLListRow* row, int side, IDispatch* range);
    void ConvertCellToTableDataColumnWidth(SQLListRow* row);
    void ConvertCellToTableDataRowHeight(SQLListRow* row);
    void ConvertCellToTableDataConnect(SQLListRow* row);
    // Element readers.
    void SetBorder(ZPanelTableEditElement* cell, int side, IDispatch* range);
    void SetStyle(ZPanelTableEditElement* cell);
    void SetFontStyle(ZPanelTableEditElement* cell);
    void SetColumnWidth(ZPanelHeaderLabelElement* header);
    void SetRowHeight(ZPanelHeaderLabelElement* header);

    // ---- state ----
    IDispatch* GetApplication() const { return application; }
    IDispatch* GetWorkbook() const { return workbook; }
    IDispatch* GetWorksheet() const { return worksheet; }
    IDispatch* GetRange() const { return range; }
    IDispatch* GetFont() const { return font; }
    const char* GetFilePath() const { return filePath; }
    int GetUpdateLinks() const { return updateLinks; }
    int GetReadOnly() const { return readOnly_; }
    // The server stopped answering; nothing more is sent to it.
    bool IsServerGone() const { return gone; }

    ZExcel(const ZExcel&) = delete;
    ZExcel& operator=(const ZExcel&) = delete;

private:
    // ZAutoWrap unless the server is gone; notes a lost server.
    HRESULT Call(int autoType, VARIANT* result, IDispatch* object, LPCOLESTR name, int count = 0,
                 const VARIANT* reversed = nullptr);
    // Reads an object-valued member into *slot, releasing what the slot held. S_OK or the
    // failure (the slot is then empty).
    HRESULT Take(IDispatch** slot, IDispatch* object, LPCOLESTR name, int count = 0, const VARIANT* reversed = nullptr);
    HRESULT Put(IDispatch* object, LPCOLESTR name, const VARIANT& value);
    int OpenWith(int count, const VARIANT* reversed);
    int SetUpWorkbook();
    int SelectSheetBy(const VARIANT& index);
    int Select(const char* address, bool withFont);
    void PutMargin(IDispatch* pageSetup, LPCOLESTR name, double points);
    void ReadBorder(IDispatch* range, int side, long* lineStyle, long* weight, double* colour, bool* ok);

    IDispatch* application = nullptr;
    IDispatch* workbooks = nullptr;
    IDispatch* workbook = nullptr;
    IDispatch* worksheets = nullptr;
    IDispatch* worksheet = nullptr;
    IDispatch* windows = nullptr;
    IDispatch* window = nullptr;
    IDispatch* range = nullptr;
    IDispatch* font = nullptr;
    IDispatch* pageSetup = nullptr;
    char filePath[256] = {};
    int updateLinks = 0;  // external links are never updated
    int readOnly_ = 0;
    CLSID clsid{};
    char password[64] = {};
    bool gone = false;
    bool comReady = false;
};

class ZFC_API ZInternetExplorer {
public:
    // Initialises COM and starts the browser, visible.
    ZInternetExplorer();
    ~ZInternetExplorer();
    void SetUrlPath(const char* url);
    // 1 when the call succeeded, else 0.
    int OpenUrl();
    int GetBusy();
    int Reflesh();
    int FullScreen();
    int SetLeft(int v);
    int SetTop(int v);
    int SetWidth(int v);
    int SetHeight(int v);
    long GetHWND();
    void Quit();
    IDispatch* GetApplication() const { return application; }

    ZInternetExplorer(const ZInternetExplorer&) = delete;
    ZInternetExplorer& operator=(const ZInternetExplorer&) = delete;

private:
    int PutLong(LPCOLESTR name, int v);

    IDispatch* application = nullptr;
    CLSID clsid{};
    char url[256] = {};
    bool comReady = false;
};
