// The chart program's price-data settings pages, hosted by its settings dialog and saved
// when the dialog closes on them (no save button of their own):
// - ZSetteiKabukaDataPanel (KABU+設定情報): the KABU+ account of the daily download. The
//   password is kept protected in settei.db (ZProtectedText.h), never in the clear;
// - ZSetteiKabukaDownLoadPanel (株価初回ダウンロード): the button to the product's
//   first-download page (command 167); it saves nothing;
// - ZSetteiKorvanePanel (こるばね): the link with the store program (sync_korvanka_db,
//   use_korvanka_day_data) and the backup (165) and restore (152) buttons.
#pragma once

#include <windows.h>

#include "ZSetteiPageFrame.h"
#include "ZSetteiPanelElement.h"

class ChartApliElement;
class ZPanelButtonElement;
class ZPanelCheckBoxElement;
class ZPanelEditElement;
class ZPanelLabelElement;
class ZPanelPassEditElement;
class ZPanelPassIconButtonElement;

class ZSetteiKabukaDataPanel : public ZSetteiPanelElement {
public:
    ZSetteiKabukaDataPanel(char* caption, int left, int top, int width, int height, ChartApliElement* apli);

    // A visible child of class "ZSetteiKabukaDataPanel".
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;
    // The two fields show the application's account.
    void InitPanel() override;
    void DrawSetsumeiLb(ZPanelLabelElement* label) override;
    // kabuplusid as typed and kabupluspw protected into settei.db (when it opens), then
    // both texts into the application object in every case.
    void Update() override;

    ZPanelEditElement* GetIdEdit() const { return idEdit; }
    ZPanelPassEditElement* GetPasswordEdit() const { return passEdit; }
    ZPanelPassIconButtonElement* GetRevealButton() const { return reveal; }

private:
    ChartApliElement* apli;
    ZSetteiPageFrame frame;  // the canvas's elements
    ZPanelLabelElement* idLabel;
    ZPanelEditElement* idEdit;
    ZPanelLabelElement* passLabel;
    ZPanelPassEditElement* passEdit;
    ZPanelPassIconButtonElement* reveal;
};

class ZSetteiKabukaDownLoadPanel : public ZSetteiPanelElement {
public:
    ZSetteiKabukaDownLoadPanel(char* caption, int left, int top, int width, int height, ChartApliElement* apli);

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The canvas's own handling, then the command goes on to the parent.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;
    void DrawSetsumeiLb(ZPanelLabelElement* label) override;
    // Nothing is stored: the base's InitPanel only.
    void Update() override;

    ZPanelButtonElement* GetPageButton() const { return button; }

private:
    ChartApliElement* apli;
    ZSetteiPageFrame frame;
    ZPanelButtonElement* button;
    ZPanelLabelElement* text;
};

class ZSetteiKorvanePanel : public ZSetteiPanelElement {
public:
    ZSetteiKorvanePanel(char* caption, int left, int top, int width, int height, ChartApliElement* apli);

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;
    // Each box on exactly when its application flag is non-zero.
    void InitPanel() override;
    void DrawSetsumeiLb(ZPanelLabelElement* label) override;
    // Both keys into settei.db and the application flags, only when the database opens.
    void Update() override;

    ZPanelCheckBoxElement* GetSyncCheck() const { return syncCheck; }
    ZPanelCheckBoxElement* GetTodayCheck() const { return todayCheck; }
    ZPanelButtonElement* GetBackupButton() const { return backup; }
    ZPanelButtonElement* GetRestoreButton() const { return restore; }

private:
    ChartApliElement* apli;
    ZSetteiPageFrame frame;
    ZPanelCheckBoxElement* syncCheck;
    ZPanelCheckBoxElement* todayCheck;
    ZPanelButtonElement* backup;
    ZPanelLabelElement* backupText;
    ZPanelButtonElement* restore;
    ZPanelLabelElement* restoreText;
};
