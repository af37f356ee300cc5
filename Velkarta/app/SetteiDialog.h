// The chart program's one settings dialog: every property page of the program (the data
// settings, the analysis lines, the chart styles, the memo, the theme and the version) in
// the framework's page dialog, one shown at a time. The main panel shows a page with
// MainPanel::ShowSettingsPage and closes the dialog through its SC_CLOSE rules.
#pragma once

#include <windows.h>

#include "MainPanel.h"
#include "ZSetteiDialog.h"

class ChartApliElement;
class ThemaColorP;
class VersionP;
class ZPanelX;

class SetteiDialog : public ZSetteiDialog {
public:
    // Makes the pages in their order; a page whose part of the program is not there yet
    // stays empty (PageOf gives null).
    SetteiDialog(ChartApliElement* apli);

    // A pop-up of class "SetteiDialog" owned by `owner`.
    void Show(HWND owner, int id) override;
    // The base's creation, then the import/export page takes dropped files.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;

    ZPanelX* PageOf(MainPanel::SettingsPage page) const { return pages[page]; }
    // The page the dialog shows, as one of the program's pages (PAGE_COUNT: none).
    MainPanel::SettingsPage ShownPage() const;
    ThemaColorP* GetThemaPage() const { return thema; }
    VersionP* GetVersionPage() const { return version; }

private:
    ChartApliElement* apli;
    ZPanelX* pages[MainPanel::PAGE_COUNT] = {};  // in the base's page list, which owns them
    ThemaColorP* thema = nullptr;
    VersionP* version = nullptr;
};
