// The restore page: the backups of the price database (newest first) in a combo and the
// run button (command 153). The main panel asks it for the chosen backup before it starts
// the restore worker.
#pragma once

#include <string>

#include "ZPropertyPanelCanpusBase.h"

class ChartApliElement;
class ZPanelButtonElement;
class ZPanelComboBoxElement;
class ZPanelLabelElement;

class BuckupFukugenP : public ZPropertyPanelCanpusBase {
public:
    BuckupFukugenP(char* caption, int left, int top, int width, int height, ChartApliElement* apli);

    // A visible child of class "BuckupFukugenP".
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The canvas's handling, then every command goes on to the parent (302 with the page).
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;
    // The combo lists the backup folders, newest first.
    void InitPanel() override;

    ZPanelComboBoxElement* GetFukugenCombo() const { return combo; }
    ZPanelButtonElement* GetRunButton() const { return run; }
    // The chosen backup ("" when none).
    std::string Chosen() const;

private:
    ChartApliElement* apli;
    ZPanelLabelElement* label;  // the canvas's elements
    ZPanelComboBoxElement* combo;
    ZPanelButtonElement* run;
};
