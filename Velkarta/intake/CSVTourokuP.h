// The registration page "CSVデータを登録": the preview of the first intake file (up to 100
// rows of code, date, open, high, low, close, volume, and the total), the backup choice
// (buckupcreate_ch, stored at once) and "実行" (command 150: the registration worker).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "ZCanpusPanelX.h"
#include "ZPropertyPanelCanpusBase.h"

class ChartApliElement;
class ZPanelButtonElement;
class ZPanelCheckBoxElement;
class ZPanelLabelElement;
class ZStringListXList;

constexpr int kTourokuPreviewRows = 100;

// The preview grid: a frozen header row, 100 rows of seven cells, the footer "計 %d件".
class CSVTourokuTable : public ZCanpusPanelX {
public:
    CSVTourokuTable(char* caption, int left, int top, int width, int height, ChartApliElement* apli);
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The grid made again (empty, footer "計") in the theme's colours.
    void UpdateThemaColor() override;
    void InitPanel() override {}
    // Every element made again: the header, 100 empty rows and the footer "計".
    virtual void PrepareTable();
    // The first 100 rows' texts in order into the rows of the same number; the footer
    // counts every row.
    virtual void SetTourokuData(ZStringListXList* rows);
    // Every cell emptied.
    void ClearCells();

    std::string CellText(int row, int column) const;  // from 1
    std::string FooterText() const;

private:
    ZPanelLabelElement* Cell(const char* text, bool header);
    void ShowAll();

    ChartApliElement* apli;
    std::array<ZPanelLabelElement*, 7> header{};  // the canvas's elements
    std::vector<std::array<ZPanelLabelElement*, 7>> rows;
    ZPanelLabelElement* footer = nullptr;
};

class CSVTourokuP : public ZPropertyPanelCanpusBase {
public:
    CSVTourokuP(char* caption, int left, int top, int width, int height, ChartApliElement* apli);
    // The grid's window and object first.
    ~CSVTourokuP() override;
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The box's 32916 stores buckupcreate_ch at once; 302 goes on with the page; other
    // commands (150 among them) go on unchanged.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;
    // The box from buckupcreate_ch, the page laid out again.
    void InitPanel() override;

    CSVTourokuTable* GetTable() const { return table.get(); }
    ZPanelCheckBoxElement* GetBackupCheck() const { return backup; }
    ZPanelButtonElement* GetRunButton() const { return run; }

private:
    ChartApliElement* apli;
    ZPanelLabelElement* backupHeading;  // the canvas's elements
    ZPanelLabelElement* formatHeading;
    ZPanelCheckBoxElement* backup;
    ZPanelButtonElement* run;
    std::unique_ptr<CSVTourokuTable> table;
};
