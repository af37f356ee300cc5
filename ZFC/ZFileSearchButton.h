// Icon buttons of the file choosers: one fills an edit with a file picked in the open-file
// dialog, one is the "one level up" tool button, one fills an edit with a folder picked in
// the folder chooser. The edits belong to the owner; the buttons never delete them.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include "ZButton.h"
#include "ZfcExport.h"

class ZEdit;

// On release opens the open-file dialog with whatever filter and default extension the
// owner put into GetOPENFILENAME(); a chosen file becomes the setter edit's text. Without
// a setter edit a release does nothing; no notice goes to the parent.
class ZFC_API ZFileSearchButton : public ZIconButton {
public:
    ZFileSearchButton(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void SetSetterEdit(ZEdit* edit) { setterEdit = edit; }
    ZEdit* GetSetterEdit() const { return setterEdit; }
    OPENFILENAMEA* GetOPENFILENAME() { return &ofn; }

private:
    ZEdit* setterEdit = nullptr;  // not owned
    char file[256] = "";
    OPENFILENAMEA ofn{};
};

// "ひとつ上の階層へ": its click reaches the parent as the icon button's WM_LBUTTONUP.
class ZFC_API ZDirUpButton : public ZIconHtoolButton {
public:
    ZDirUpButton(char* caption, int left, int top, int width, int height);
    void SetSetterEdit(ZEdit* edit) { setterEdit = edit; }
    ZEdit* GetSetterEdit() const { return setterEdit; }

private:
    ZEdit* setterEdit = nullptr;  // not owned
};

// "フォルダ選択": a click opens the folder chooser titled with the comment when a setter
// edit is set (a chosen folder becomes the edit's text), then tells the parent
// WM_LBUTTONUP (id, window) whether or not a folder was chosen.
class ZFC_API ZFolderViewButton : public ZIconHtoolButton {
public:
    ZFolderViewButton(char* caption, int left, int top, int width, int height);
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void SetSetterEdit(ZEdit* edit) { setterEdit = edit; }
    ZEdit* GetSetterEdit() const { return setterEdit; }
    const char* GetFolderPath() const { return folderPath; }
    void SetFolderPath(const char* path);
    const char* GetComment() const { return comment; }
    void SetComment(const char* text);

private:
    ZEdit* setterEdit = nullptr;  // not owned
    char folderPath[256] = "";
    char comment[64] = "";
};
