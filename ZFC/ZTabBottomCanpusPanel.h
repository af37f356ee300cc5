// The strip of sheet tabs a host places below a spreadsheet editor: one tab per sheet,
// four buttons that scroll the tabs (first, previous, next, last), a plus button that adds
// a sheet, and a line between the buttons and the tabs.
//
// The sheets (their ids, names and colours, in order), the first tab shown and the
// selected tab live in a small SQLite file of their own, the tab database: by default
// sheetdata.dbsd in the folder "sheet" of the application's temporary folder, which the
// strip resets to one sheet "Sheet1" whenever it is constructed; a host that keeps its
// own tab database names it (RecyncSheetFileSheet(path)) and the strip never resets that
// one.
//
// The strip opens no sheet document: it reports every tab event to its parent window
// (WM_COMMAND, lParam the tab unless said): 517 a tab clicked, 522 right-clicked, 521 a
// sheet added (sent, so the host made the sheet's document when it returns), 502 a
// sheet deleted (wParam and lParam as the strip received them), and 503, 504, 505, 527
// (rename, move or copy, colour, search; lParam the strip) for the host's pages.
#pragma once

#include <windows.h>

#include <memory>

#include "ZCanpusPanelX.h"
#include "ZfcExport.h"

class SQLList;
class ZApliElement;
class ZPanelLeftRightButtonElement;
class ZPanelLineElement;
class ZPanelPlusButtonElement;
class ZPanelTabBElement;
class ZSqlElement;
class ZTabCPXArea;

constexpr int ZTABSTRIP_SHEET_ADDED = 521;

class ZFC_API ZTabBottomCanpusPanel : public ZCanpusPanelX {
public:
    ZTabBottomCanpusPanel(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    ~ZTabBottomCanpusPanel() override;

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // No tabs, the counter back to 0, the buttons made again; the database is untouched.
    void InitControl() override;
    // Stores the first tab shown and the selected tab ("movetabid", "selecttabid").
    virtual void UpdateKoumokuTabDb();

    // A tab with the next id ("Sheet<id>"), in the tab list, not shown.
    ZPanelTabBElement* CreateZPanelTabBElement(char* caption, int left, int top, int width, int height);
    ZPanelLeftRightButtonElement* CreateZPanelLeftRightButtonElement(char* caption, int left, int top, int width,
                                                                   int height);
    ZPanelPlusButtonElement* CreateZPanelPlusButtonElement(char* caption, int left, int top, int width, int height);

    // Adds one tab per sheet of the tab database and restores the first tab shown and the
    // selected tab; the id counter continues from the highest id loaded.
    void RecyncSheetFileSheet();
    // The same after opening the tab database at `path` (never reset).
    void RecyncSheetFileSheet(const char* path);
    void SetSheetDataDbPath(const char* path);
    // Reopens the database and writes its tables (dropped first when `drop`); the default
    // sheet and settings go only into tables that are empty.
    void PrepareCreateTableDb();
    void PrepareCreateTableDb(int drop);

    ZTabCPXArea* GetTabArea() const;
    ZPanelLeftRightButtonElement* GetLeftStopBt() const { return leftStop; }
    ZPanelLeftRightButtonElement* GetLeftBt() const { return leftBt; }
    ZPanelLeftRightButtonElement* GetRightBt() const { return rightBt; }
    ZPanelLeftRightButtonElement* GetRightStopBt() const { return rightStop; }
    ZPanelPlusButtonElement* GetPlusBt() const { return plus; }
    ZPanelLineElement* GetLine() const { return line; }
    int GetTabIdCount() const { return tabIdCount; }
    const char* GetSheetDataFolderPath() const { return folder; }
    void SetSheetDataFolderPath(const char* path);
    const char* GetSheetDataDbPath() const { return dbPath; }
    ZSqlElement* GetSqlElm() const { return sql.get(); }
    // The tab of a sheet id, or null.
    ZPanelTabBElement* TabOfId(int id) const;

    ZTabBottomCanpusPanel(const ZTabBottomCanpusPanel&) = delete;
    ZTabBottomCanpusPanel& operator=(const ZTabBottomCanpusPanel&) = delete;

private:
    void CreateButtonControl();
    void ShowButtons();
    void OpenDb();
    void Scroll(int button);
    // Makes the first tab shown so that `last` ends inside the strip, walking back from
    // `from`; true when something moved.
    bool ScrollToShow(ZPanelTabBElement* last, ZPanelTabBElement* from);
    void AddSheet();
    void DeleteSheet(WPARAM wParam, LPARAM lParam);
    void Relayout();

    ZApliElement* apli;
    ZPanelLeftRightButtonElement* leftStop = nullptr;
    ZPanelLeftRightButtonElement* leftBt = nullptr;
    ZPanelLeftRightButtonElement* rightBt = nullptr;
    ZPanelLeftRightButtonElement* rightStop = nullptr;
    ZPanelPlusButtonElement* plus = nullptr;
    ZPanelLineElement* line = nullptr;
    int tabIdCount = 0;
    char folder[260] = {};
    char dbPath[260] = {};
    std::unique_ptr<ZSqlElement> sql;
};

// The tab database's tables on a connection: sheetdata and koumokutable (each dropped
// first when `drop`), and the default sheet and settings where the tables are empty.
ZFC_API void PrepareInitCreateTabSheetDataDb(ZSqlElement* db, int drop);
ZFC_API void PrepareInitCreateTabKoumokuTableDb(ZSqlElement* db, int drop);
ZFC_API void PrepareInitCreateTabDb(ZSqlElement* db, int drop);
// The strip's tabs, in tab order, written into its sheetdata table.
ZFC_API void InitInsertTabSheetDataDb(ZTabBottomCanpusPanel* strip);
// The tab order stored anew: sheetdata dropped, made again and filled with the strip's
// tabs in one transaction; on a failure the rows stay as they were and the error is
// shown. true when written.
ZFC_API bool RewriteTabSheetDataDb(ZTabBottomCanpusPanel* strip);
// The sheets (id order) and settings of the tab database at `path`, read-only.
ZFC_API void SetSheetDataSQLList(const char* path, SQLList* sheets, SQLList* settings);
