// The settings page 銘柄コード of both programs: which code-list file the program uses,
// the server's list (<root>\others\code_info.csv, "自動更新する" on) or a CSV file the
// user chooses, and below it that file as a read-only table (CodeTablePanel: コード,
// 銘柄名, 業種, 市場). Closing the settings dialog on the page saves it (Update): the keys
// codelistcsvpath and codeauto_ch, then the program's step after a save.
//
// One source serves both programs; each gives a CodeListPageHost with what differs:
// the application's fields, the step after a save (the chart program sends command 155
// to the page's listener, the main panel, which reads the code lists again; the store
// program replaces its stockinfo table), the page's colours (the chart program's follow
// its theme; the store program's are fixed), and whether the page's icon shows.
//
// Commands the page takes: 275 (参照, the open-file dialog), 157 (初期値に戻す), and 32916
// from the check box.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ZCanpusPanelX.h"
#include "ZSetteiPageFrame.h"
#include "ZSetteiPanelElement.h"

class ZPanelButtonElement;
class ZPanelCheckBoxElement;
class ZPanelLabelElement;
class ZSetteiCodePanel;

constexpr int CODELIST_BROWSE = 275;
constexpr int CODELIST_DEFAULT = 157;
// Sent by the chart program's page to its listener after a save (lParam the page).
constexpr int CODELIST_SAVED = 155;

// The page's colours.
struct CodeListPageLook {
    COLORREF back = 0xFFFFFF;
    COLORREF text = 0x383838;
    COLORREF headingBack = 0xF0F0F0;
    COLORREF headingText = 0x383838;
    COLORREF pathBack = 0xFFFFFF;
    COLORREF headerBack = 0xF0F0F0;
    COLORREF headerText = 0x383838;
    COLORREF cellBack = 0xFFFFFF;
    COLORREF cellText = 0x383838;
    COLORREF line = 0xD3D3D3;
};

// What the page needs of its program.
class CodeListPageHost {
public:
    virtual ~CodeListPageHost() = default;
    // The code-list file in use and the server's list.
    virtual std::string CurrentPath() = 0;
    virtual std::string DefaultPath() = 0;
    virtual bool AutoUpdate() = 0;
    // The saved choice into the application object (only when settei.db opened).
    virtual void Keep(const std::string& path, bool autoUpdate) = 0;
    // The program's step after a save: the code list read again and what follows it.
    virtual void Saved(ZSetteiCodePanel* page) = 0;
    // The store program's variant: the icon shows, the colours stay fixed, handlers
    // answer 1.
    virtual bool StoreVariant() = 0;
    virtual CodeListPageLook Look() = 0;
};

// The read-only table of the code-list file: a corner cell, the four column headers
// (frozen at the top), a row number per row (frozen at the left) and the cells. The
// table keeps the file's texts and holds label elements only for the rows in view: a
// scroll gives the elements of the rows that leave the view to the rows that come in, so
// a list of many thousand codes costs the elements of one screenful.
class CodeTablePanel : public ZCanpusPanelX {
public:
    CodeTablePanel(char* caption, int left, int top, int width, int height, ZApliElement* apli,
                   CodeListPageHost* host);
    ~CodeTablePanel() override;

    // A visible child of class "CodeTablePanel".
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The canvas's own handling, the rows in view moved to a new vertical offset first; 0.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;
    // The table built again from the file in use.
    void InitPanel() override;
    // Deletes every element and forgets the file's rows.
    virtual void ClearCodeTable();
    // Every row of the file (UTF-8, commas), a title row included, four cells each; a
    // file too large for a code list gives no row, and the status bar says why.
    void SetCodeTable();

    int RowCount() const { return static_cast<int>(rows.size()); }
    // A cell's text (row and column from 1), "" outside the table.
    std::string CellText(int row, int column) const;
    const std::vector<ZPanelLabelElement*>& Headers() const { return headers; }

private:
    // One row's elements: its number in the frozen column and its four cells.
    struct RowElements {
        ZPanelLabelElement* number;
        std::array<ZPanelLabelElement*, 4> cells;
    };
    ZPanelLabelElement* MakeLabel(const char* text, bool header);
    void ShowAll();
    // Row elements for the rows in view at the vertical offset `top`, each moved to its
    // row and given its texts; elements past the last row are given no size.
    void PlaceRowsAt(int top);
    void AddRowElements();

    CodeListPageHost* host;
    std::vector<std::array<std::string, 4>> rows;  // the file's texts
    ZPanelLabelElement* corner = nullptr;  // the elements belong to the canvas's list
    std::vector<ZPanelLabelElement*> headers;
    std::vector<RowElements> shown;
};

class ZSetteiCodePanel : public ZSetteiPanelElement {
public:
    // Takes the host; makes the page's elements and its table.
    ZSetteiCodePanel(char* caption, int left, int top, int width, int height, ZApliElement* apli,
                     std::unique_ptr<CodeListPageHost> host);
    // The table's window and object first.
    ~ZSetteiCodePanel() override;

    // A visible child of class "ZSetteiCodePanel".
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;
    // The path and the check box from the application, the table built again.
    void InitPanel() override;
    void DrawSetsumeiLb(ZPanelLabelElement* label) override;
    // Saves codelistcsvpath and codeauto_ch, keeps them in the application, runs the
    // program's step, builds the table again.
    void Update() override;
    // The open-file dialog of 参照, owned by `owner`: the chosen file becomes the path.
    virtual void SansyoCsvFile(HWND owner);

    ZPanelIconLabelElement* GetIconLabel() const { return frame.icon; }
    ZPanelLabelElement* GetPathLabel() const { return path; }
    ZPanelCheckBoxElement* GetAutoCheck() const { return autoCheck; }
    ZPanelButtonElement* GetSansyoButton() const { return sansyo; }
    ZPanelButtonElement* GetDefaultButton() const { return initial; }
    CodeTablePanel* GetTable() const { return table.get(); }

private:
    void ApplyAutoState(bool automatic);
    void ApplyLook();

    std::unique_ptr<CodeListPageHost> host;
    // Icon, title and the headings 銘柄CSV情報 and コード一覧; the elements belong to the
    // canvas's list.
    ZSetteiPageFrame frame;
    ZPanelLabelElement* path;
    ZPanelButtonElement* sansyo;
    ZPanelCheckBoxElement* autoCheck;
    ZPanelButtonElement* initial;
    std::unique_ptr<CodeTablePanel> table;
};
