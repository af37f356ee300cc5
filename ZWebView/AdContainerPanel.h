// A browser panel under an optional head bar: the bar's home, back, forward and reload
// commands become the browser panel's navigation calls; the panel's ADPANEL_NO_BROWSER
// goes on to the container's parent; other commands stop here. With
// the head flag 0 the bar is hidden and the browser fills the container.
#pragma once

#include <windows.h>

#include "ZPanelX.h"
#include "ZWebViewExport.h"

class AdHeadPanel;
class AdPanel;
class ZApliElement;

class ZWEBVIEW_API AdContainerPanel : public ZPanelX {
public:
    AdContainerPanel(char* caption, int left, int top, int width, int height,
                     ZApliElement* apli);
    // Destroys and deletes the browser panel, then the head bar.
    ~AdContainerPanel() override;

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    AdPanel* GetAdPanel() const { return adPanel; }
    AdHeadPanel* GetAdHeadPanel() const { return head; }
    // 1 shows the head bar (35 pixels high), 0 hides it; read at the next size.
    void SetViewHeadBl(int value) { headBl = value; }

protected:
    // A derived container may put its own browser panel here before any window exists.
    ZApliElement* apli;  // not owned
    AdPanel* adPanel;    // owned
    AdHeadPanel* head;   // owned
    int headBl = 1;
};
