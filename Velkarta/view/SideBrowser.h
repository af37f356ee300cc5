// The side browser of the chart screen: the browser library's container and panel under
// the chart program's own window classes, following the program's light and dark theme.
// The home panel makes one container, whose browser panel is a VL_AdPanel and whose head
// bar is hidden.
#pragma once

#include <windows.h>

#include "AdContainerPanel.h"
#include "AdPanel.h"

class ChartApliElement;

class VL_AdPanel : public AdPanel {
public:
    explicit VL_AdPanel(ChartApliElement* apli);

    // A visible child of class "VL_AdPanel".
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The page's theme follows the application's (0 light, 1 dark).
    void UpdateThemaColor() override;

private:
    ChartApliElement* chartApli;  // not owned
};

class VL_AdContainerPanel : public AdContainerPanel {
public:
    // Holds a VL_AdPanel in place of the library's panel.
    explicit VL_AdContainerPanel(ChartApliElement* apli);

    // A visible child of class "VL_AdContainerPanel".
    void Show(HWND parent, int id) override;
    // The chart background, then the browser panel's theme.
    void UpdateThemaColor() override;

private:
    ChartApliElement* chartApli;  // not owned
};
