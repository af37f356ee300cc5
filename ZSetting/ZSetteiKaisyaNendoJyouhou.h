// A company's fiscal periods (ki): the file kaisyanendojyouhou.mst (SQLite, table
// kaisyanendojyouhou_tb) in the application's master folder, the page that shows up to
// 200 periods as a table of edits, and the in-memory list that finds the period holding
// a month.
//
// The page reads the file each time it is initialised and rewrites the whole table on
// Save: every complete row (name and the start and end year and month filled; number and
// era may be empty) is stored under its row number, rows left wholly empty are skipped
// (all of them empty store an empty table: the user cleared the periods), and the table
// is replaced in one transaction, so a failure leaves the stored periods as they were. A row filled only in part is named in the status bar and nothing is
// written until it is completed or emptied.
#pragma once

#include <windows.h>

#include <vector>

#include "ZListX.h"
#include "ZSettingExport.h"
#include "ZSetteiPageFrame.h"
#include "ZSetteiPanelElement.h"

class SQLList;
class ZPanelEditElement;
class ZSqlElement;
class ZStringList;

// One period.
class ZSETTING_API KaisyaNendoElement : public ZListXElement {
public:
    KaisyaNendoElement();
    // Every member zero, the links cleared.
    void initialize() override;

    char* GetKimei() { return Kimei; }
    // Copies the text in, cut to 259 bytes on a character boundary.
    void SetKimei(const char* text);
    int GetKisuu() const { return Kisuu; }
    void SetKisuu(int v) { Kisuu = v; }
    char* GetNengo() { return Nengo; }
    void SetNengo(const char* text);
    int GetKisyuHajimeYear() const { return KisyuHajimeYear; }
    void SetKisyuHajimeYear(int v) { KisyuHajimeYear = v; }
    int GetKisyuHajimeMonth() const { return KisyuHajimeMonth; }
    void SetKisyuHajimeMonth(int v) { KisyuHajimeMonth = v; }
    int GetKisyuOwariYear() const { return KisyuOwariYear; }
    void SetKisyuOwariYear(int v) { KisyuOwariYear = v; }
    int GetKisyuOwariMonth() const { return KisyuOwariMonth; }
    void SetKisyuOwariMonth(int v) { KisyuOwariMonth = v; }

private:
    char Kimei[260];
    int Kisuu;
    char Nengo[260];
    int KisyuHajimeYear;
    int KisyuHajimeMonth;
    int KisyuOwariYear;
    int KisyuOwariMonth;
};

// An owning list of periods.
class ZSETTING_API KaisyaNendoList : public ZListX {
public:
    // A zeroed period appended at the end.
    KaisyaNendoElement* CreateElm();
    // The first period, in list order, from the first day of its first month to the last
    // day of its last month that holds the first day of (year, month); null when none.
    KaisyaNendoElement* GetKaisyaNendoElmYearMonth(int year, int month);
};

// The list emptied, then one period per row: "kimei" and "nengo" copied, the numbers
// read from "kisuu", "kisyuhajime_nen", "kisyuhajime_tuki", "kisyuowari_nen" and
// "kisyuowari_tuki" (a text that is no number gives 0; a missing column leaves 0).
ZSETTING_API void SetListKaisyanendo(SQLList* rows, KaisyaNendoList* list);
// The file's path (master folder + "\kaisyanendojyouhou.mst") into a 260-byte buffer.
ZSETTING_API void SetKaisyanendoJyouhouFilePath(char* buffer, ZApliElement* apli);
// Reads the whole table, ordered by id, into the element's result list, on the
// element's open connection (the path is not used). Stops with an empty list when the
// element's last result code is not 0; keeps the statement's code in the element.
ZSETTING_API void SELECTSQL_kaisyanendojyouhou(char* path, ZSqlElement* element);
// Runs `sql` on folder\kaisyanendojyouhou.mst and copies the rows and their columns into
// `out`; `out` stays as it was when the file cannot be opened.
ZSETTING_API void SetKaisyanendoJyouhouSQLList(char* sql, char* folder, SQLList* out);
// The list emptied, then each row's "kimei" ("" without one).
ZSETTING_API void SetStringListKaisyanendo(SQLList* rows, ZStringList* list);

// The edits of one row of the page.
struct ZSETTING_API KaisyaNendoRowEdits {
    ZPanelLabelElement* number;
    ZPanelEditElement* kimei;
    ZPanelEditElement* kisuu;
    ZPanelEditElement* nengo;
    ZPanelEditElement* startYear;
    ZPanelLabelElement* startDash;
    ZPanelEditElement* startMonth;
    ZPanelEditElement* endYear;
    ZPanelLabelElement* endDash;
    ZPanelEditElement* endMonth;
};

class ZSETTING_API ZSetteiKaisyaNendoJyouhou : public ZSetteiPanelElement {
public:
    static constexpr int kRows = 200;

    ZSetteiKaisyaNendoJyouhou(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    ~ZSetteiKaisyaNendoJyouhou() override;

    // A visible child of class "ZSetteiKaisyaNendoJyouhou".
    void Show(HWND parent, int id) override;
    // The canvas, then the frame, the headers and every row's cells with id 1.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // 204 to the listener, EnableControlCheck, the file read, the view back at the top.
    void InitPanel() override;
    // The page has no description: the label is emptied.
    void DrawSetsumeiLb(ZPanelLabelElement* label) override;
    void Update() override;
    // Fills the rows whose number the file holds; loaded texts count as unedited.
    virtual void YomikomiSqlElement();

    // Row n, 1 to 200.
    const KaisyaNendoRowEdits& GetRow(int n) const { return rows[static_cast<size_t>(n - 1)]; }

private:
    ZSetteiPageFrame frame;
    std::vector<ZPanelLabelElement*> headers;  // corner, 期名, 期数, 年号, 期首始め, 期首終り
    std::vector<KaisyaNendoRowEdits> rows;
};
