// The settings dialog's colour theme page: a heading and the two options ライトモード and
// ダークモード. Its back button (302) goes to its parent with the page as lParam; the
// main window switches to the theme chosen here when 302 arrives from this page.
#pragma once

#include "ZPropertyPanelCanpusBase.h"

class ChartApliElement;
class ZPanelLabelElement;
class ZPanelRadioButtonElement;

class ThemaColorP : public ZPropertyPanelCanpusBase {
public:
    ThemaColorP(char* caption, int left, int top, int width, int height, ChartApliElement* apli);

    // A child window of class "ThemaColorP".
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;
    // The option of the current theme is selected.
    void InitPanel() override;

    // The theme the page's selected option stands for: 0 light, 1 dark, -1 none.
    int ChosenThema() const;
    ZPanelRadioButtonElement* GetLightOption() const { return light; }
    ZPanelRadioButtonElement* GetDarkOption() const { return dark; }

private:
    ChartApliElement* apli;
    ZPanelRadioButtonElement* light;  // the canvas's elements
    ZPanelRadioButtonElement* dark;
    ZPanelLabelElement* heading;
};
