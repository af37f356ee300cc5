// The data-intake page データ取込み: the CSV files waiting in <root>\tmp\createcsv
// (CsvFilePanel: the file list, "データを登録" 149 and "株価ダウンロード" 156) and the
// intake layout (CsvyomikomiPanel). On 149 it parses the first listed file into its
// parsed-row list (the registration page's preview) and stores the layout; the
// registration worker takes a copy of the layout and the file list, never the page.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ZCanpusPanelX.h"
#include "ZPanelX.h"
#include "ZStringListX.h"
#include "model/IntakeLayout.h"

class ChartApliElement;
class ZFileExproler;
class ZPanelButtonElement;
class ZPanelComboBoxElement;
class ZPanelEditElement;
class ZPanelLabelElement;
class ZPanelRadioButtonElement;

class CsvFilePanel : public ZCanpusPanelX {
public:
    CsvFilePanel(char* caption, int left, int top, int width, int height, ChartApliElement* apli);
    // The explorer's window and object first.
    ~CsvFilePanel() override;
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Every command goes on to the parent.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;
    // The folder read again and its rows laid out.
    void InitPanel() override;

    // The listed files' paths, in the list's order.
    std::vector<std::string> Files() const;
    ZFileExproler* GetExproler() const { return explorer.get(); }
    ZPanelButtonElement* GetRegisterButton() const { return registerButton; }
    ZPanelButtonElement* GetDownloadButton() const { return downloadButton; }

private:
    ChartApliElement* apli;
    ZPanelButtonElement* registerButton;  // the canvas's elements
    ZPanelButtonElement* downloadButton;
    ZPanelLabelElement* heading;
    std::unique_ptr<ZFileExproler> explorer;
};

class CsvyomikomiPanel : public ZCanpusPanelX {
public:
    CsvyomikomiPanel(char* caption, int left, int top, int width, int height, ChartApliElement* apli);
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Places the shown rows and enables the combos (by column) or the title fields (by
    // title).
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // A mapping radio's 32916 lays the page out again; other 32916 are consumed; the rest
    // goes to the parent.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;
    // The stored layout (settei.db) over the elements.
    void InitPanel() override;
    // The elements' layout into settei.db.
    virtual void SaveTorikomiSettei();

    // The layout as the elements show it, and the elements set from a layout.
    TorikomiLayout Layout() const;
    void ShowLayout(const TorikomiLayout& layout);

    ZPanelRadioButtonElement* GetCommaRadio() const { return comma; }
    ZPanelRadioButtonElement* GetTabRadio() const { return tab; }
    ZPanelRadioButtonElement* GetByColumnRadio() const { return byColumn; }
    ZPanelRadioButtonElement* GetByTitleRadio() const { return byTitle; }
    ZPanelComboBoxElement* GetColumnCombo(int field) const { return rows[field].column; }
    ZPanelEditElement* GetTitleEdit(int field) const { return rows[field].title; }
    ZPanelComboBoxElement* GetDataStartCombo() const { return dataStart; }
    ZPanelComboBoxElement* GetCharsetCombo() const { return charset; }
    ZPanelComboBoxElement* GetQuoteCombo() const { return quote; }
    ZPanelEditElement* GetZeroEdit() const { return zero; }

private:
    struct FieldRow {
        ZPanelLabelElement* label;
        ZPanelComboBoxElement* column;
        ZPanelEditElement* title;
    };
    ZPanelComboBoxElement* Combo(const std::vector<std::string>& items);

    ChartApliElement* apli;
    std::array<ZPanelLabelElement*, 3> headings;  // the canvas's elements
    ZPanelRadioButtonElement* comma;
    ZPanelRadioButtonElement* tab;
    ZPanelRadioButtonElement* byColumn;
    ZPanelRadioButtonElement* byTitle;
    std::array<FieldRow, TORIKOMI_FIELD_COUNT> rows;
    std::array<ZPanelLabelElement*, 4> optionLabels;
    ZPanelComboBoxElement* dataStart;
    ZPanelComboBoxElement* charset;
    ZPanelComboBoxElement* quote;
    ZPanelEditElement* zero;
};

class DataTorikomi : public ZPanelX {
public:
    DataTorikomi(char* caption, int left, int top, int width, int height, ChartApliElement* apli);
    ~DataTorikomi() override;
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // 149: the first file previewed and the layout stored, then 149 on (a message and
    // nothing else without files); 156: refused with a message without a KABU+ account;
    // every other command on to the parent.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;
    void InitPanel() override;

    // The page has been shown (its list read from the intake folder, its layout loaded).
    bool Loaded() const;
    // The registration page's preview rows.
    ZStringListXList* GetParsedRows() { return &parsed; }
    CsvyomikomiPanel* GetLayoutPanel() const { return layout.get(); }
    CsvFilePanel* GetFilePanel() const { return files.get(); }

private:
    ChartApliElement* apli;
    std::unique_ptr<CsvyomikomiPanel> layout;
    std::unique_ptr<CsvFilePanel> files;
    ZStringListXList parsed;
};
