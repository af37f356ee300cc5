// The ready-made folder pages: where new data is created (`ZSetteiCreateData`), the same
// plus the master folder (`ZSetteiCreateData2`), and the master folder alone
// (`ZSetteiMasterDrive`). Each shows its folders in path labels the host fills before
// showing the page; "参照" (command 275) opens the folder chooser, and a folder chosen on
// a network drive is kept by its universal name (ZSetteiNetPath.h). Save writes the
// settings database: koumokutb "CreateDataPath" and row 1 of masterfolder.
//
// A database that cannot be opened or written is told in the status bar and nothing is
// marked saved: the labels keep their edits and the application's master folder stays.
#pragma once

#include <windows.h>

#include "ZSettingExport.h"
#include "ZSetteiPageFrame.h"
#include "ZSetteiPanelElement.h"

class ZSETTING_API ZSetteiCreateData : public ZSetteiPanelElement {
public:
    ZSetteiCreateData(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    ~ZSetteiCreateData() override;

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // 275 chooses the folder and tells the parent; every other command is ignored.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void DrawSetsumeiLb(ZPanelLabelElement* label) override;
    void Update() override;

    ZPanelLabelElement* GetCreateDataFolderPathLb() const { return row.path; }
    ZPanelButtonElement* GetSansyoButton() const { return row.button; }

private:
    ZSetteiPageFrame frame;
    ZSetteiPathRow row;
};

class ZSETTING_API ZSetteiCreateData2 : public ZSetteiPanelElement {
public:
    ZSetteiCreateData2(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    ~ZSetteiCreateData2() override;

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // 275 from either browse button (lParam) chooses that row's folder.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void DrawSetsumeiLb(ZPanelLabelElement* label) override;
    void Update() override;

    ZPanelLabelElement* GetCreateDataFolderPathLb() const { return dataRow.path; }
    ZPanelLabelElement* GetMasterFolderPathLb() const { return masterRow.path; }
    ZPanelButtonElement* GetSansyoButton() const { return dataRow.button; }
    ZPanelButtonElement* GetMasterSansyoButton() const { return masterRow.button; }

private:
    ZSetteiPageFrame frame;
    ZSetteiPathRow dataRow;
    ZSetteiPathRow masterRow;
};

class ZSETTING_API ZSetteiMasterDrive : public ZSetteiPanelElement {
public:
    ZSetteiMasterDrive(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    ~ZSetteiMasterDrive() override;

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void DrawSetsumeiLb(ZPanelLabelElement* label) override;
    void Update() override;

    ZPanelLabelElement* GetMasterFolderPathLb() const { return row.path; }
    ZPanelButtonElement* GetSansyoButton() const { return row.button; }

private:
    ZSetteiPageFrame frame;
    ZSetteiPathRow row;
};
