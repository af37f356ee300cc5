// Icon buttons built on the native icon button: one that shows a password edit's text
// while it is held, and one that asks for a folder and keeps the chosen path.
#pragma once

#include <windows.h>

#include "ZButton.h"
#include "ZfcExport.h"

class ZEdit;

// Reveals its password edit while pressed; the edit is masked with '*' again at any
// release, wherever it falls, and when the button loses the mouse capture.
class ZFC_API ZPassWordButton : public ZIconButton {
public:
    using ZIconButton::ZIconButton;
    void Show(HWND parent, int id) override;
    LRESULT ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void SetEdit(ZEdit* e) { edit = e; }
    ZEdit* GetEdit() const { return edit; }

private:
    void Mask(char mark);
    ZEdit* edit = nullptr;  // not owned
};

// Opens the folder chooser titled with its comment when clicked, and keeps the folder
// chosen (a cancelled choice keeps the folder it had).
class ZFC_API ZFolderComboButton : public ZIconButton {
public:
    ZFolderComboButton(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    const char* GetFolderPath() const { return folderPath; }
    void SetFolderPath(const char* path);
    const char* GetComment() const { return comment; }
    void SetComment(const char* text);

private:
    char folderPath[256] = "";
    char comment[64] = "";
};
