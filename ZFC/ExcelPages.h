// The spreadsheet's Excel pages, option pages over the editor: ImportExlPP
// ("エクセルシートのインポート") chooses a workbook ("参照" lists its sheets through Excel), one
// of its sheets and the last column and row to take; ExportExlPP
// ("エクスポートするシート") only offers its execute button. The pages send 302 (back) and
// 509 (import) or 510 (export) to their parent, wParam and lParam as the element gave
// them; the host reads the choices and calls the editor's ImportExcel or ExportExcel
// (ZTableCanpusPanelX.h). The listener control is kept for the host.
#pragma once

#include <windows.h>

#include "ZPropertyPanelCanpusBase.h"
#include "ZfcExport.h"

class ZApliElement;
class ZPanelButtonElement;
class ZPanelComboBoxElement;
class ZPanelEditComboElement;
class ZPanelLabelElement;
class ZTableCanpusPanelX;

constexpr int ZEXCEL_IMPORT_EXECUTE = 509;
constexpr int ZEXCEL_EXPORT_EXECUTE = 510;
constexpr int ZEXCEL_BROWSE = 275;

class ZFC_API ImportExlPP : public ZPropertyPanelCanpusBase {
public:
    ImportExlPP(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // 275 browses; 302 and 509 go to the parent.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZPanelLabelElement* GetFileLb() const { return fileLb; }
    ZPanelComboBoxElement* GetSheetCm() const { return sheetCm; }
    ZPanelEditComboElement* GetColCm() const { return colCm; }
    ZPanelEditComboElement* GetRowCm() const { return rowCm; }
    ZPanelButtonElement* GetJikkouBt() const { return jikkouBt; }
    ZPanelButtonElement* GetSansyoBt() const { return sansyoBt; }
    ZTableCanpusPanelX* GetListenerCtrl() const { return listenerCtrl; }
    void SetListenerCtrl(ZTableCanpusPanelX* c) { listenerCtrl = c; }
    // The last column and row chosen, as numbers (0 when the text names none).
    int GetLastColumn() const;
    int GetLastRow() const;

private:
    void Browse();

    ZApliElement* apli;
    ZPanelButtonElement* jikkouBt;
    static constexpr int kHeadings = 3;
    ZPanelLabelElement* headings[kHeadings];
    ZPanelLabelElement* fileLb;
    ZPanelButtonElement* sansyoBt;
    ZPanelComboBoxElement* sheetCm;
    ZPanelLabelElement* colLb;
    ZPanelEditComboElement* colCm;
    ZPanelLabelElement* rowLb;
    ZPanelEditComboElement* rowCm;
    ZTableCanpusPanelX* listenerCtrl = nullptr;
};

class ZFC_API ExportExlPP : public ZPropertyPanelCanpusBase {
public:
    ExportExlPP(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // 302 and 510 go to the parent.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZPanelComboBoxElement* GetSheetCm() const { return sheetCm; }
    ZPanelButtonElement* GetJikkouBt() const { return jikkouBt; }
    ZTableCanpusPanelX* GetListenerCtrl() const { return listenerCtrl; }
    void SetListenerCtrl(ZTableCanpusPanelX* c) { listenerCtrl = c; }

private:
    ZApliElement* apli;
    ZPanelButtonElement* jikkouBt;
    ZPanelLabelElement* heading;
    ZPanelComboBoxElement* sheetCm;
    ZTableCanpusPanelX* listenerCtrl = nullptr;
};
