// Framed edit boxes: a flat state control that hosts one borderless child edit 2 pixels
// inside its client area and draws a 1-pixel frame around it, in the focus colour while
// the child has the keyboard focus, the hover colour while the pointer is over the box.
// Towards its parent the box acts as the edit:
// - its caption is the child's text (GetCaption reads it, SetCaption writes it);
// - leaving the child with a changed text sends WM_COMMAND ZEDIT_TEXT_CHANGED (lParam the
//   box's window) once;
// - every WM_COMMAND of the child goes on to the parent under the box's own id.
//
// ZColorPasswordEditBox masks its text and has an eye at its right edge that shows the
// text while it is pressed; any release, a lost capture and the child's focus loss mask
// it again.
#pragma once

#include <windows.h>

#include "IconWriter.h"
#include "ZEdit.h"
#include "ZStateControl.h"
#include "ZfcExport.h"

// Child id of a framed box's edit.
constexpr int ZEDITBOX_CHILD_ID = 260;

class ZFC_API ZColorEditBox : public ZStateControl {
public:
    ZColorEditBox(char* caption, int left, int top, int width, int height);
    // Destroys the child's window and deletes the child.
    ~ZColorEditBox() override;

    void Show(HWND parent, int id) override;
    // A fresh copy of the child's whole text, valid until the next call.
    char* GetCaption() override;
    void SetCaption(char* caption) override;
    void SetInitCaption(char* caption) override;
    using ZControl::isEnable;
    // Also enables or disables the child.
    void isEnable(int enable) override;
    ZEdit* GetEdit() const { return edit; }

    // Replace the child by another kind (before Show): borderless, half-width,
    // multi-line, multi-line with a scroll bar.
    void CreateEdit();
    void CreateHankakuEdit();
    void CreateMultilineEdit();
    void CreateMultilineVScrollEdit();

    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSetFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The child calls it when it loses the focus, with its window as lParam.
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

protected:
    // For the variants: the box with `child` (owned), which tells the box of its focus
    // and keys when `listen` is set.
    ZColorEditBox(char* caption, int left, int top, int width, int height, ZEdit* child,
                  bool listen = true);
    void ShowBox(HWND parent, int id, const char* className);
    void ReplaceEdit(ZEdit* child);
    // The lParam of the commands passed on to the parent.
    virtual LPARAM CommandSource(LPARAM child) { return child; }

    ZEdit* edit;  // owned
};

// A multi-line box with a vertical scroll bar; it passes the child's commands on with its
// own window as lParam.
class ZFC_API ZEditBoxSen : public ZColorEditBox {
public:
    ZEditBoxSen(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;

protected:
    LPARAM CommandSource(LPARAM) override { return reinterpret_cast<LPARAM>(GetHWND()); }
};

// A box whose child shows an explanation pop-up on hover (ZNoBorderPopupEditX, id 1).
// The child does not tell the box of its focus: the box sends no change notice.
class ZFC_API ZColorPopupEditBox : public ZColorEditBox {
public:
    ZColorPopupEditBox(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    ZPopupEditX* GetPopupEdit() const { return static_cast<ZPopupEditX*>(edit); }
};

// The eye of a password box: pressed, it shows the edit's text; released anywhere, or
// when it loses the capture, it masks it again with '*'.
class ZFC_API ZPasswordViewButtonX : public ZStateControl, public IconOverWriter {
public:
    ZPasswordViewButtonX(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    void SetEdit(ZEdit* e) { edit = e; }
    ZEdit* GetEdit() const { return edit; }
    // Masks the edit's text again when it is shown.
    void Mask();
    bool IsRevealed() const { return revealed; }

private:
    ZEdit* edit = nullptr;  // not owned
    bool revealed = false;
};

class ZFC_API ZColorPasswordEditBox : public ZColorEditBox {
public:
    ZColorPasswordEditBox(char* caption, int left, int top, int width, int height);
    // Destroys and deletes the eye, then the child.
    ~ZColorPasswordEditBox() override;
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKillFocus(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    ZPasswordViewButtonX* GetViewButton() const { return button; }

private:
    ZPasswordViewButtonX* button;  // owned
};
