// The framework's own message window and the small boxes built on it, drawn in the
// framework's style: ZMessageBox shows a word-wrapped text in a borderless pop-up with a
// title bar that drags it and a thin frame. While it is shown it dims a chosen area of
// its base window with a shadow panel and, when modal, disables that window.
//
// Modality disables only what it disables: ViewMessage disables the base window only when
// it is enabled, and HideMessage (or the box's end) enables again exactly the window it
// disabled, whatever happened to the modal flag or the base window in between.
//
// The box never blocks: ViewMessage returns at once and the owner hides the box.
//
// ZUserNinsyoBox asks for a user name and a password (masked; its eye shows it only while
// pressed). OK and Cancel tell the owner with WM_COMMAND ZLOGIN_OK or ZLOGIN_CANCEL
// (lParam the box's window); the owner reads the fields. Nothing else reaches the owner:
// keys in the fields move between them. ZServerUserNinsyoBox adds server and port fields;
// ZProgressMessageBox shows a progress bar over a text line.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "ZControl.h"
#include "ZfcExport.h"

// WM_COMMAND to the owner from the login boxes (lParam the box's window).
constexpr int ZLOGIN_OK = 32905;
constexpr int ZLOGIN_CANCEL = 32907;

class ShadowPanel;
class ZButtonX;
class ZColorEditBox;
class ZColorPasswordEditBox;
class ZFutiBar;
class ZLabelX;
class ZMoveTitleBar;
class ZProgressBar;

class ZFC_API ZMessageBox : public ZControl {
public:
    // The caption is the message; the rectangle is in screen coordinates.
    ZMessageBox(char* caption, int left, int top, int width, int height);
    // Enables what the box still holds disabled, then destroys and deletes its children.
    ~ZMessageBox() override;

    // A visible pop-up owned by `owner`; the id is only stored.
    void Show(HWND owner, int id) override;
    // The background, then the message wrapped inside 20 pixels left and right, 60 at
    // the top and 40 at the bottom.
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // Dims the panel rectangle, disables the base window when modal, shows the box.
    void ViewMessage();
    // Enables what ViewMessage disabled, fades the dimming out, hides the box.
    void HideMessage();

    void SetModal(int modal) { Modal = modal; }
    int isModal() const { return Modal; }
    void SetBaseHWND(HWND base) { BaseHWND = base; }
    HWND GetBaseHWND() const { return BaseHWND; }
    // Screen coordinates.
    void SetPanelRect(RECT rect) { PanelRect = rect; }
    ZMoveTitleBar* GetTitleBar() const { return TitleBar.get(); }
    ShadowPanel* GetShadowPanel() const { return Shadow.get(); }
    // The 3-pixel frame: left, top, right, bottom.
    ZFutiBar* GetBorderBar(int side) const { return Borders[side].get(); }

protected:
    void ShowAs(const char* className, HWND owner, int id);
    // The background only, for the boxes that carry their own controls.
    void DrawBackground(HDC hdc, const RECT& rect);

private:
    std::unique_ptr<ZMoveTitleBar> TitleBar;
    std::unique_ptr<ZFutiBar> Borders[4];  // left, top, right, bottom
    std::unique_ptr<ShadowPanel> Shadow;
    int Modal = 1;
    HWND BaseHWND = nullptr;
    RECT PanelRect{};
    HWND DisabledBase = nullptr;  // the window ViewMessage disabled and must enable again
};

class ZFC_API ZUserNinsyoBox : public ZMessageBox {
public:
    ZUserNinsyoBox(char* caption, int left, int top, int width, int height);
    ~ZUserNinsyoBox() override;

    void Show(HWND owner, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // OK and Cancel tell the owner; the fields' own notices go no further.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Tab, Enter and Down from a field move to the next field, Up to the one before.
    LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZColorEditBox* GetUserEdit() const { return UserEdit.get(); }
    ZColorPasswordEditBox* GetPassEdit() const { return PassEdit.get(); }

protected:
    // The fields in their focus order.
    virtual std::vector<ZColorEditBox*> Fields() const;
    // A label of the boxes: right-aligned, vertically centred, in the box's colours.
    static std::unique_ptr<ZLabelX> MakeLabel(const char* caption);
    void ShowLabel(ZLabelX* label, HWND hwnd);

private:
    std::unique_ptr<ZButtonX> OkButton;
    std::unique_ptr<ZButtonX> CancelButton;
    std::unique_ptr<ZLabelX> UserLabel;
    std::unique_ptr<ZLabelX> PassLabel;
    std::unique_ptr<ZColorEditBox> UserEdit;
    std::unique_ptr<ZColorPasswordEditBox> PassEdit;
};

class ZFC_API ZServerUserNinsyoBox : public ZUserNinsyoBox {
public:
    ZServerUserNinsyoBox(char* caption, int left, int top, int width, int height);
    ~ZServerUserNinsyoBox() override;

    void Show(HWND owner, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZColorEditBox* GetServerEdit() const { return ServerEdit.get(); }
    ZColorEditBox* GetPortEdit() const { return PortEdit.get(); }

protected:
    std::vector<ZColorEditBox*> Fields() const override;

private:
    std::unique_ptr<ZLabelX> ServerLabel;
    std::unique_ptr<ZLabelX> PortLabel;
    std::unique_ptr<ZColorEditBox> ServerEdit;
    std::unique_ptr<ZColorEditBox> PortEdit;
};

class ZFC_API ZProgressMessageBox : public ZMessageBox {
public:
    ZProgressMessageBox(char* caption, int left, int top, int width, int height);
    ~ZProgressMessageBox() override;

    void Show(HWND owner, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The bar across the middle, 10 pixels in from each side, the text line under it.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZLabelX* GetLabel() const { return Label.get(); }
    ZProgressBar* GetZProgressBar() const { return ProgressBar.get(); }

private:
    std::unique_ptr<ZLabelX> Label;
    std::unique_ptr<ZProgressBar> ProgressBar;
};
