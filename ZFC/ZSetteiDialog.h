// The dialogs that host option pages (ZPropertyPanelCanpusBase.h) one at a time in a
// white scrollable host (ZScrollablePanelX.h):
//
// - `ZSetteiDialog`, the settings dialog of both programs: a borderless, resizable pop-up
//   with its own title bar (close item only), four 3-pixel size bars, the host under the
//   title down to the bottom edge, a loading pop-up, and a shadow panel with a busy
//   spinner that dims and blocks the dialog while a page works;
// - `ZPropertyDialog`, the plain form: a pop-up with a 1-pixel grey frame around the host,
//   the same shadow panel and loading pop-up, no title bar or size bars.
//
// The owner fills the property control list with its pages (the dialog then owns them
// and deletes them with itself), sets its window as the listener and shows the dialog,
// which shows every page in the host. SetPropertyPanel makes one page current and sizes
// the host's view to it; the owner then calls the page's InitPanel and ViewDialog.
//
// Everything rises to the listener: every WM_COMMAND that reaches the dialog (the pages'
// commands pass up through the host) goes on unchanged, and the settings dialog's close
// request (WM_SYSCOMMAND SC_CLOSE, lParam the dialog) too, after the dialog took the
// keyboard focus. Without a listener both are dropped; the dialog never closes itself.
#pragma once

#include <windows.h>

#include <memory>

#include "ZControl.h"
#include "ZfcExport.h"

class ShadowPanel;
class ZApliState;
class ZApplicationTitleBar;
class ZBottomSizeBar;
class ZControlList;
class ZLeftSizeBar;
class ZPanelX;
class ZRightSizeBar;
class ZScrollablePanelX;
class ZTopSizeBar;
class ZYomikomiPopupX2;

class ZFC_API ZSetteiDialog : public ZControl {
public:
    ZSetteiDialog(char* caption, int left, int top, int width, int height, ZApliState* apli);
    // Destroys and deletes the shadow panel, the loading pop-up, every listed page, the
    // host, the title bar and the left, top, right and bottom bars, in this order.
    ~ZSetteiDialog() override;

    // A visible pop-up of class "ZSetteiDialog" owned by `owner`; the id is stored.
    void Show(HWND owner, int id) override;
    // Rounded corners without a border line where the window manager offers them, the
    // host and its pages, the loading pop-up, the chrome, the shadow panel hidden.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The shadow panel follows the dialog.
    LRESULT OnMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // SC_CLOSE goes to the listener; other system commands get the default processing.
    LRESULT OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // Appends a page to the property control list; the dialog owns it from then on.
    void AddControl(ZControl* page);

    // Only stored: the width the current page asks for.
    virtual void SetAccordWidth(int width) { accordWidth = width; }
    // Hides every listed page and makes `panel` the host's view; the accord width becomes
    // its view width + 10.
    virtual void SetPropertyPanel(ZPanelX* panel);

    // Shows the dialog and the current page.
    void ViewDialog();
    void HideDialog();
    // 1: the shadow panel covers the dialog, disabled, fading in to alpha 50 from where it
    // stands, its spinner turning. 0: the spinner stops and the shadow goes at once.
    void ViewShadowPanelWithSpinner(int on);

    int GetAccordWidth() const { return accordWidth; }
    ZScrollablePanelX* GetScrollablePn() const { return host.get(); }
    ZControlList* GetPropCtrlList() const { return propCtrlList.get(); }
    void SetListener(HWND window) { listener = window; }
    HWND GetListener() const { return listener; }
    ZPanelX* GetPropertyPanel() const { return propertyPanel; }
    ZYomikomiPopupX2* GetYomikomiPopup() const { return yomikomi.get(); }
    ShadowPanel* GetShadowPanel() const { return shadow.get(); }
    ZApplicationTitleBar* GetTitleBar() const { return titleBar.get(); }
    ZLeftSizeBar* GetLeftBar() const { return leftBar.get(); }
    ZTopSizeBar* GetTopBar() const { return topBar.get(); }
    ZRightSizeBar* GetRightBar() const { return rightBar.get(); }
    ZBottomSizeBar* GetBottomBar() const { return bottomBar.get(); }
    ZApliState* GetApli() const { return apli; }
    // The dialog's screen rectangle as of its last size or move.
    const RECT& GetWindowRc() const { return windowRc; }

private:
    ZApliState* apli;  // not owned
    std::unique_ptr<ZScrollablePanelX> host;
    int accordWidth = 1;
    std::unique_ptr<ZControlList> propCtrlList;  // its pages are the dialog's
    HWND listener = nullptr;
    ZPanelX* propertyPanel = nullptr;  // one of the listed pages
    std::unique_ptr<ZYomikomiPopupX2> yomikomi;
    RECT windowRc{};  // the loading pop-up points at it
    std::unique_ptr<ZApplicationTitleBar> titleBar;
    std::unique_ptr<ZLeftSizeBar> leftBar;
    std::unique_ptr<ZTopSizeBar> topBar;
    std::unique_ptr<ZRightSizeBar> rightBar;
    std::unique_ptr<ZBottomSizeBar> bottomBar;
    std::unique_ptr<ShadowPanel> shadow;
};

class ZFC_API ZPropertyDialog : public ZControl {
public:
    ZPropertyDialog(char* caption, int left, int top, int width, int height, ZApliState* apli);
    // Destroys and deletes the loading pop-up, every listed page, the host and the shadow
    // panel, in this order.
    ~ZPropertyDialog() override;

    // A visible pop-up of class "ZPropertyDialog" owned by `owner`; the id is stored.
    void Show(HWND owner, int id) override;
    // The 1-pixel frame in the pen's normal colour along the edges of `rect`.
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The host inside the frame.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    virtual void SetAccordWidth(int width) { accordWidth = width; }
    // As the settings dialog's, without hiding the other pages.
    virtual void SetPropertyPanel(ZPanelX* panel);

    int GetAccordWidth() const { return accordWidth; }
    ZScrollablePanelX* GetScrollablePn() const { return host.get(); }
    ZControlList* GetPropCtrlList() const { return propCtrlList.get(); }
    void SetListener(HWND window) { listener = window; }
    HWND GetListener() const { return listener; }
    ZPanelX* GetPropertyPanel() const { return propertyPanel; }
    ShadowPanel* GetShadowPanel() const { return shadow.get(); }
    ZYomikomiPopupX2* GetYomikomiPopup() const { return yomikomi.get(); }
    ZApliState* GetApli() const { return apli; }
    const RECT& GetWindowRc() const { return windowRc; }

private:
    ZApliState* apli;  // not owned
    std::unique_ptr<ZScrollablePanelX> host;
    int accordWidth = 1;
    std::unique_ptr<ZControlList> propCtrlList;  // its pages are the dialog's
    HWND listener = nullptr;
    ZPanelX* propertyPanel = nullptr;
    std::unique_ptr<ShadowPanel> shadow;
    std::unique_ptr<ZYomikomiPopupX2> yomikomi;
    RECT windowRc{};
};
