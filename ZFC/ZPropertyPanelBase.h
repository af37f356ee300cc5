// The older, window-based bases of option pages, kept in the library's interface: a plain
// panel whose heading is made of child windows, an icon label, a title, a description and
// a close button (tooltip "閉じる"); ZPropertyPanel adds a save button (tooltip "保存").
// The canvas bases (ZPropertyPanelCanpusBase.h) replaced them for every page of the suite.
//
// Layout (client L, T, R): the icon label at (L + 20, T + 10), 32 x 32; the title right of
// it, as high, up to 82 pixels before the right edge; the close button at (R - 35, T),
// 25 x 25; the description at (L + 10, icon bottom + 10), R - 20 wide and 40 high. In
// ZPropertyPanel the save button takes (R - 70, T) and the close button moves 10 pixels
// right of it.
//
// Notices: the close button sends WM_COMMAND ZPROPERTY_BACK and the save button
// ZPROPERTY_SAVE (id, button window) to the panel, which passes them to its parent;
// InitPanel tells the listener control ZPROPERTY_INITIALISED (lParam the panel).
#pragma once

#include <windows.h>

#include <memory>

#include "ZButton.h"
#include "ZPanelX.h"
#include "ZPropertyNotices.h"
#include "ZfcExport.h"

class ZIconButtonXStr;
class ZIconLabel;
class ZLabelX;

class ZFC_API ZPropertyPanelBase : public ZPanelX {
public:
    // A white panel and its heading controls, without windows.
    ZPropertyPanelBase(char* caption, int left, int top, int width, int height);
    // Destroys and deletes the close button, the description, the title and the icon
    // label.
    ~ZPropertyPanelBase() override;

    void Show(HWND parent, int id) override;
    // The heading controls, and the close button's tooltip.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // ZPROPERTY_INITIALISED to the listener when one is set, then EnableControlCheck.
    void InitPanel() override;
    virtual void Update();
    virtual void EnableControlCheck();

    ZIconLabel* GetIConLb() const { return iconLb.get(); }
    ZLabelX* GetDaimeiLb() const { return daimeiLb.get(); }
    ZLabelX* GetSetsumeiLb() const { return setsumeiLb.get(); }
    ZIconButtonXStr* GetCloseBt() const { return closeBt.get(); }
    // The tooltip window of the close button; it lives with the button's window.
    HWND GetCloseTip() const { return closeTip.window; }
    // Not owned.
    void SetListener(ZControl* listener) { listener_ = listener; }
    ZControl* GetListener() const { return listener_; }

protected:
    void ShowAs(const char* className, HWND parent, int id);
    // A 25 x 25 heading button with a 24-pixel icon at (2, 2) and its caption rectangle.
    void ShapeButton(ZIconButtonXStr* button, HICON normal, HICON over);
    // Gives `button`'s window a tooltip reading `text`.
    static void AddTip(ZButtonTip& tip, ZControl* button, const char* text);

private:
    std::unique_ptr<ZIconLabel> iconLb;
    std::unique_ptr<ZLabelX> daimeiLb;
    std::unique_ptr<ZLabelX> setsumeiLb;
    std::unique_ptr<ZIconButtonXStr> closeBt;
    ZButtonTip closeTip;
    ZControl* listener_ = nullptr;
};

class ZFC_API ZPropertyPanel : public ZPropertyPanelBase {
public:
    ZPropertyPanel(char* caption, int left, int top, int width, int height);
    ~ZPropertyPanel() override;

    void Show(HWND parent, int id) override;
    // The base's controls, then the save button with its tooltip.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZIconButtonXStr* GetHozonBt() const { return hozonBt.get(); }
    HWND GetHozonTip() const { return hozonTip.window; }

private:
    std::unique_ptr<ZIconButtonXStr> hozonBt;
    ZButtonTip hozonTip;
};
