// The company information page: the own company's name, postcode, address, telephone
// and fax numbers and web address, saved as seven koumokutb rows of the settings
// database in one transaction. The host fills the edits through the accessors; the page
// reads nothing itself. A database that cannot be opened or written is told in the
// status bar instead of "保存しました。".
#pragma once

#include <windows.h>

#include "ZSettingExport.h"
#include "ZSetteiPageFrame.h"
#include "ZSetteiPanelElement.h"

class ZPanelEditElement;

class ZSETTING_API ZSetteiKaisyaJyouhou : public ZSetteiPanelElement {
public:
    ZSetteiKaisyaJyouhou(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    ~ZSetteiKaisyaJyouhou() override;

    // A visible child of class "ZSetteiKaisyaJyouhou".
    void Show(HWND parent, int id) override;
    // The canvas, then every element (the frame first) with id 1.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The canvas handles the command, then it goes on unchanged to the parent.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The page has no description: the label is emptied.
    void DrawSetsumeiLb(ZPanelLabelElement* label) override;
    void Update() override;

    ZPanelEditElement* GetSyamei_ed() const { return syamei; }
    ZPanelEditElement* GetYuubinbangou_1_ed() const { return yuubin1; }
    ZPanelEditElement* GetYuubinbangou_2_ed() const { return yuubin2; }
    ZPanelEditElement* GetAddress_ed() const { return address; }
    ZPanelEditElement* GetTel_ed() const { return tel; }
    ZPanelEditElement* GetFax_ed() const { return fax; }
    ZPanelEditElement* GetWeb_ed() const { return web; }

private:
    ZSetteiPageFrame frame;
    ZPanelEditElement* syamei;
    ZPanelLabelElement* yuubinMark;
    ZPanelEditElement* yuubin1;
    ZPanelLabelElement* yuubinDash;
    ZPanelEditElement* yuubin2;
    ZPanelEditElement* address;
    ZPanelLabelElement* telMark;
    ZPanelEditElement* tel;
    ZPanelLabelElement* faxMark;
    ZPanelEditElement* fax;
    ZPanelEditElement* web;
    ZPanelLabelElement* logoMark;
    ZPanelLabelElement* sealMark;
};
