// The settings dialog's analysis line page ("分析グラフの編集"): a table of the lines in
// bunsekitb (BunsekiP2TableP) and a detail editor below it (BunsekiP2SyousaiP) that loads a
// double-clicked row and registers or deletes rows by name. The page edits only its table;
// closing the dialog writes the table back when it changed (Changed, Rows) and reloads the
// charts' lines.
#pragma once

#include <memory>
#include <vector>

#include "ZPropertyPanelCanpusBase.h"
#include "model/BunsekiTable.h"

class ChartApliElement;
struct GraphStyle;
class ZColorPopup;
class ZPanelButtonElement;
class ZPanelCheckBoxElement;
class ZPanelColorChoseElement;
class ZPanelComboBoxElement;
class ZPanelEditElement;
class ZPanelLabelElement;
class ZPanelMessageRowElement;
class ZPanelRadioButtonElement;
class ZPanelSelectButtonElement;
class BunsekiP2SyousaiP;

constexpr int kBunsekiRegisterCommand = 130;
constexpr int kBunsekiDeleteCommand = 131;

// The table of registered lines: one message row of ten cells per bunsekitb row, the
// rows kept beside it as texts (cell 2 as "1"/"0") with the copy loaded from the file.
class BunsekiP2TableP : public ZCanpusPanelX {
public:
    BunsekiP2TableP(char* caption, int left, int top, int width, int height, ChartApliElement* apli);
    ~BunsekiP2TableP() override;

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // 388: the double-clicked row to the listener; 393 on the 表示 cell: visible <-> hidden.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;
    // Reads bunsekitb afresh (an unreadable file leaves only the header).
    void InitPanel() override;

    // The entry's row updated or appended; false for an entry without a name.
    bool Register(const BunsekiEntry& entry);
    // Removes the first row of that name; false when none has it.
    bool Delete(const std::string& name);

    const std::vector<BunsekiRow>& Rows() const { return rows; }
    const std::vector<BunsekiRow>& Loaded() const { return loaded; }
    // True when the rows differ from those read from the file.
    bool Changed() const { return rows != loaded; }
    // The texts of a message row of this table; null for anything else.
    const BunsekiRow* RowOf(const ZPanelControlElement* row) const;
    ZPanelMessageRowElement* RowElement(size_t index) const;
    ZPanelLabelElement* Header(int cell) const { return headers[cell]; }
    // The 表示 icon of the current theme: shown or hidden.
    HICON ShownIcon(bool visible) const;

private:
    // The canvas again from `rows`: the header labels, then one message row per row.
    void Rebuild();
    void FillRow(ZPanelMessageRowElement* element, const BunsekiRow& row, size_t index);
    COLORREF RowBackCr(size_t index) const;

    ChartApliElement* apli;
    ZPanelLabelElement* headers[10] = {};
    std::vector<ZPanelMessageRowElement*> elements;  // the canvas's, in row order
    std::vector<BunsekiRow> rows;
    std::vector<BunsekiRow> loaded;
};

// The detail editor: name, visibility, colour, width, line style, kind and its bar counts.
class BunsekiP2SyousaiP : public ZCanpusPanelX {
public:
    BunsekiP2SyousaiP(char* caption, int left, int top, int width, int height, ChartApliElement* apli,
                      BunsekiP2TableP* table);
    ~BunsekiP2SyousaiP() override;

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // 388 loads a row; 130 registers, 131 deletes; a radio re-lays out; 370, 372 colour.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;
    void InitPanel() override;

    // The row's values into the editor.
    void Load(const BunsekiRow& row);
    // What the editor holds now.
    BunsekiEntry Entry() const;
    // The selected kind, 1 to 4; 0 when none.
    int Kind() const;

    ZPanelEditElement* GetNameEdit() const { return nameEd; }
    ZPanelCheckBoxElement* GetShownCheck() const { return shownCb; }
    ZPanelColorChoseElement* GetChooser() const { return chooser; }
    // The arrow beside the chooser that opens the colour pop-up.
    ZPanelSelectButtonElement* GetColourButton() const { return selectBt; }
    ZColorPopup* GetColourPopup() const { return colourPopup.get(); }
    ZPanelComboBoxElement* GetWidthCombo() const { return widthCm; }
    ZPanelComboBoxElement* GetSensyuCombo() const { return sensyuCm; }
    ZPanelRadioButtonElement* GetRadio(int kind) const { return radios[kind - 1]; }
    ZPanelEditElement* GetHanneEdit() const { return hanneEd; }
    ZPanelEditElement* GetChikouEdit() const { return chikouEd; }
    ZPanelLabelElement* GetKijunLabel() const { return kijunLb; }
    ZPanelLabelElement* GetTenkanLabel() const { return tenkanLb; }
    ZPanelLabelElement* GetSenkou2Label() const { return senkou2Lb; }
    ZPanelButtonElement* GetRegisterButton() const { return registerBt; }
    ZPanelButtonElement* GetDeleteButton() const { return deleteBt; }
    // The kind rows' elements, in the order shown on one line.
    std::vector<ZPanelControlElement*> KindRow(int kind) const;

private:
    void PlaceKindRows();
    // Registers or deletes by the name edit's text; an empty name gets the message box.
    void RegisterOrDelete(bool registering);
    void RedrawExceptTable();

    ChartApliElement* apli;
    ZPanelLabelElement* nameLb;
    ZPanelEditElement* nameEd;
    ZPanelCheckBoxElement* shownCb;
    ZPanelLabelElement* colourLb;
    ZPanelColorChoseElement* chooser;
    ZPanelSelectButtonElement* selectBt;
    std::unique_ptr<ZColorPopup> colourPopup;
    ZPanelLabelElement* widthLb;
    ZPanelComboBoxElement* widthCm;
    ZPanelLabelElement* sensyuLb;
    ZPanelComboBoxElement* sensyuCm;
    ZPanelLabelElement* kindLb;
    ZPanelRadioButtonElement* radios[4];
    // 半値: 過去 N 本の半値; 遅行スパン: 当日の終値を N 本後ろに記入;
    // 先行スパン1: 基準線 と 転換線 の半値を…; 先行スパン2: 過去 52 の半値を….
    ZPanelLabelElement* hanneLb1;
    ZPanelEditElement* hanneEd;
    ZPanelLabelElement* hanneLb2;
    ZPanelLabelElement* chikouLb1;
    ZPanelEditElement* chikouEd;
    ZPanelLabelElement* chikouLb2;
    ZPanelLabelElement* kijunLb;
    ZPanelLabelElement* toLb;
    ZPanelLabelElement* tenkanLb;
    ZPanelLabelElement* senkou1Lb;
    ZPanelLabelElement* senkou2Lb1;
    ZPanelLabelElement* senkou2Lb;
    ZPanelLabelElement* senkou2Lb2;
    ZPanelButtonElement* registerBt;
    ZPanelButtonElement* deleteBt;
    BunsekiP2TableP* table;
};

class BunsekiP2 : public ZPropertyPanelCanpusBase {
public:
    BunsekiP2(char* caption, int left, int top, int width, int height, ChartApliElement* apli,
              GraphStyle* const styles[4]);
    ~BunsekiP2() override;

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The canvas's handling, then every command to the parent (302 with the page).
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;
    void InitPanel() override;

    BunsekiP2TableP* Table() const { return table.get(); }
    BunsekiP2SyousaiP* Detail() const { return detail.get(); }

private:
    ChartApliElement* apli;
    GraphStyle* styles[4];
    int labelCount = 2;
    ZPanelLabelElement* labels[2];
    std::unique_ptr<BunsekiP2TableP> table;
    std::unique_ptr<BunsekiP2SyousaiP> detail;
};
