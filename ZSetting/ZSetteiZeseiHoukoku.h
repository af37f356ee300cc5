// The report-file page: the path of the corrective-action report file (".srt"), chosen
// with the open-file dialog ("参照", command 275) and saved as koumokutb
// "zeseihoukokupath". The host fills the path label first; the page reads nothing itself.
#pragma once

#include <windows.h>

#include "ZSettingExport.h"
#include "ZSetteiPageFrame.h"
#include "ZSetteiPanelElement.h"

class ZSETTING_API ZSetteiZeseiHoukoku : public ZSetteiPanelElement {
public:
    ZSetteiZeseiHoukoku(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    ~ZSetteiZeseiHoukoku() override;

    // A visible child of class "zsetteizeseihoukoku".
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // 275 opens the file dialog; other commands stay with the canvas.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void DrawSetsumeiLb(ZPanelLabelElement* label) override;
    void Update() override;
    // The open-file dialog owned by `hwnd` (an existing file, default extension srt);
    // the chosen file's full path becomes the path label's caption. Returns 0.
    virtual LRESULT OnCommandOpenFile(HWND hwnd, WPARAM wParam, LPARAM lParam);

    ZPanelLabelElement* GetZeseiHoukokuLb() const { return row.path; }
    ZPanelButtonElement* GetSansyoButton() const { return row.button; }

private:
    ZSetteiPageFrame frame;
    ZSetteiPathRow row;
};
