// The import and export page: one code's daily bars written to a CSV file the user
// chooses (エクスポート, command 159) or read from a dropped or chosen CSV file
// (インポート, command 158; the folder button 272 opens the file dialog). The main panel
// runs both on the UI thread and the page shows the outcome in its result label.
#pragma once

#include <string>

#include "ZPropertyPanelCanpusBase.h"

class ChartApliElement;
class ZPanelButtonElement;
class ZPanelEditElement;
class ZPanelFileDroperElement;
class ZPanelIconButtonElement;
class ZPanelLabelElement;

class DataImportExportP : public ZPropertyPanelCanpusBase {
public:
    DataImportExportP(char* caption, int left, int top, int width, int height, ChartApliElement* apli);

    // A visible child of class "DataImportExportP".
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Every command goes on to the parent; 158, 159, 272 and 302 with the page.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;
    // The file and the result emptied, the code on screen in the code field.
    void InitPanel() override;

    std::string Code() const;
    std::string FilePath() const;
    void SetFilePath(const char* path);
    void ShowResult(const std::string& text);

    ZPanelEditElement* GetCodeEdit() const { return codeEdit; }
    ZPanelFileDroperElement* GetFileElement() const { return file; }
    ZPanelLabelElement* GetResultLabel() const { return result; }
    ZPanelButtonElement* GetExportButton() const { return exportButton; }
    ZPanelButtonElement* GetImportButton() const { return importButton; }
    ZPanelIconButtonElement* GetFolderButton() const { return folder; }

private:
    ChartApliElement* apli;
    ZPanelLabelElement* exportLabel;  // the canvas's elements
    ZPanelLabelElement* importLabel;
    ZPanelLabelElement* csvLabel;
    ZPanelButtonElement* exportButton;
    ZPanelEditElement* codeEdit;
    ZPanelFileDroperElement* file;
    ZPanelLabelElement* explanation;
    ZPanelButtonElement* importButton;
    ZPanelLabelElement* result;
    ZPanelIconButtonElement* folder;
};

// The main panel's work for the page (UI thread): the export with its save dialog, the
// import of the page's file, the open-file dialog of 272.
void ExportKabukaCsvStep(ChartApliElement* apli, DataImportExportP* page, HWND owner);
void ImportKabukaCsvStep(ChartApliElement* apli, DataImportExportP* page);
void ChooseImportFileStep(DataImportExportP* page, HWND owner);
