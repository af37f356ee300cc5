// The frame of the framework's newer dialogs: a borderless top-level pop-up that draws
// its own chrome, an application title bar along the top and four 2-pixel size bars
// along the edges, and lays one content panel, the controller, over the rest. It also
// carries a loading pop-up and a shadow panel that greys it out with a busy spinner.
//
// The frame decides nothing itself: the commands of its children, the mouse on the frame
// and the close request (after the frame took the focus) go to its listener window, and
// without a listener they are dropped. Closing and destroying is the listener's business.
//
// DataDriveDialog is a frame whose controller, DataDrivePanel, chooses the folder where
// data is created: its browse button opens the folder chooser and a chosen folder shows
// in the path label and reaches the listener as WM_COMMAND ZDATADRIVE_BROWSE.
#pragma once

#include <windows.h>

#include <memory>

#include "ZControl.h"
#include "ZfcExport.h"

// WM_COMMAND from the drive chooser: a folder was chosen (lParam the panel's window).
constexpr int ZDATADRIVE_BROWSE = 275;

class ShadowPanel;
class ZApliElement;
class ZApplicationTitleBar;
class ZButtonX;
class ZLabelX;
class ZSizeBar;
class ZYomikomiPopupX2;

class ZFC_API ZDialogControlX : public ZControl {
public:
    // The chrome, the loading pop-up and the shadow panel, made without windows.
    ZDialogControlX(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    // Destroys and deletes the shadow panel, the loading pop-up, the title bar and the
    // left, top, right and bottom bars; the controller is its owner's.
    ~ZDialogControlX() override;

    // A visible pop-up owned by `owner`; the id is only stored.
    void Show(HWND owner, int id) override;
    // Title bar, size bars and controller (id 1), the loading pop-up inside the frame,
    // the shadow panel hidden.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Bars 2 pixels, the title 30 high under the top bar, the controller below it; the
    // shadow panel follows the frame on screen.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The shadow panel follows; the controller hears the move.
    LRESULT OnMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // SC_CLOSE goes to the listener (lParam the dialog object); other commands get the
    // default processing.
    LRESULT OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    virtual void SetModal(int modal) { Modal = modal; }
    virtual void SetBaseHWND(HWND base) { BaseHWND = base; }
    int isModal() const { return Modal; }
    HWND GetBaseHWND() const { return BaseHWND; }

    // 1: the shadow fades in over the frame (to alpha 50), disabled, its spinner turning.
    // 0: the spinner stops, the shadow fades out and hides at once.
    void ViewShadowPanelWithSpinner(int on);

    void SetListener(HWND listener) { Listener = listener; }
    HWND GetListener() const { return Listener; }
    // The content panel; not owned. Set it before Show.
    void SetControler(ZControl* controler) { Controler = controler; }
    ZControl* GetControler() const { return Controler; }
    ZApplicationTitleBar* GetTitleBar() const { return TitleBar.get(); }
    ZSizeBar* GetLeftBar() const { return LeftBar.get(); }
    ZSizeBar* GetTopBar() const { return TopBar.get(); }
    ZSizeBar* GetRightBar() const { return RightBar.get(); }
    ZSizeBar* GetBottomBar() const { return BottomBar.get(); }
    ZYomikomiPopupX2* GetYomikomiPopup() const { return Yomikomi.get(); }
    ShadowPanel* GetShadowPanel() const { return Shadow.get(); }
    ZApliElement* GetApli() const { return Apli; }
    void SetAccordWidth(int w) { AccordWidth = w; }
    int GetAccordWidth() const { return AccordWidth; }
    // The frame's screen rectangle as of its last size or move.
    const RECT& GetWindowRc() const { return WindowRc; }

protected:
    void ShowAs(const char* className, HWND owner, int id);

private:
    void Forward(UINT msg, WPARAM wParam, LPARAM lParam);
    // Notes the frame's screen rectangle and lays the shadow panel over it.
    void FollowOnScreen(HWND hwnd);

    ZApliElement* Apli;  // not owned
    HWND Listener = nullptr;
    std::unique_ptr<ZApplicationTitleBar> TitleBar;
    std::unique_ptr<ZSizeBar> LeftBar;
    std::unique_ptr<ZSizeBar> TopBar;
    std::unique_ptr<ZSizeBar> RightBar;
    std::unique_ptr<ZSizeBar> BottomBar;
    ZControl* Controler = nullptr;  // not owned
    std::unique_ptr<ZYomikomiPopupX2> Yomikomi;
    RECT WindowRc{};  // the loading pop-up points at it
    int Modal = 0;
    HWND BaseHWND = nullptr;
    std::unique_ptr<ShadowPanel> Shadow;
    int AccordWidth = 1;
};

// Dresses a frame in the application's dialog colours and an icon: class icons, title
// bar, window items and size bars; the application's main window becomes its base.
ZFC_API void InitDialogControl(ZApliElement* apli, ZDialogControlX* dialog, HICON icon);

// The chooser of the data folder: a title, the chosen path and a browse button.
class ZFC_API DataDrivePanel : public ZControl {
public:
    DataDrivePanel(char* caption, int left, int top, int width, int height);
    ~DataDrivePanel() override;

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Title 200 x 25 at (10, 60), the path 400 x 25 under it, the button 60 x 25 to its
    // right.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The browse button opens the folder chooser; a chosen folder becomes the path and
    // tells the parent. A cancelled choice changes nothing.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZLabelX* GetDataDrivePathLb() const { return PathLabel.get(); }
    ZButtonX* GetSansyoButton() const { return SansyoButton.get(); }

private:
    std::unique_ptr<ZLabelX> TitleLabel;
    std::unique_ptr<ZLabelX> PathLabel;
    std::unique_ptr<ZButtonX> SansyoButton;
};

class ZFC_API DataDriveDialog : public ZDialogControlX {
public:
    DataDriveDialog(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    ~DataDriveDialog() override;

    void Show(HWND owner, int id) override;
    DataDrivePanel* GetDataDrivePanel() const { return Panel.get(); }

private:
    std::unique_ptr<DataDrivePanel> Panel;
};
