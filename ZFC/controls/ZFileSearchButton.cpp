/*
 * Buttons that carry shared folder icons and put a path chosen in a dialog into the edit named by
 * setterEdit. The file button opens its dialog on any release that reaches it, while the folder
 * button first checks for a proper click and afterwards notifies its parent. In both, an empty
 * choice leaves the edit's text as it was. The folder-up button only sets its icon and tool text
 * here.
 */
#include "ZFileSearchButton.h"

#include "ZEdit.h"
#include "ZFileDialog.h"
#include "ZModalHook.h"
#include "ZSharedIcons.h"
#include "ZSjisText.h"

namespace {
bool ReleasedInside(HWND h, LPARAM lParam)
{
    RECT rc;
    GetClientRect(h, &rc);
    // The casts keep the sign: while the mouse is captured, a release left of or above the button
    // has negative coordinates.
    const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    return x > 0 && x < rc.right && y > 0 && y < rc.bottom;
}

// Gives the dialog the untyped signature ZRunModal takes; data must point to an OPENFILENAMEA.
INT_PTR ShowOpenFile(void* data) { return GetOpenFileNameA(static_cast<OPENFILENAMEA*>(data)); }

void SetEditText(ZEdit* edit, const char* text)
{
    if (edit && edit->GetHWND()) SetWindowTextA(edit->GetHWND(), text);
}
}  // namespace

// ---- ZFileSearchButton ----

ZFileSearchButton::ZFileSearchButton(char* caption, int left, int top, int width, int height)
    : ZIconButton(caption, left, top, width, height)
{
    SetIcon(GetFolderIcon());
}

void ZFileSearchButton::Show(HWND parent, int id)
{
    ZIconButton::Show(parent, id);
    // The constructor's icon can be handed to the native button only once its window exists.
    if (GetHWND())
        SendMessageA(GetHWND(), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(GetIcon()));
}

LRESULT ZFileSearchButton::OnLButtonUp(HWND hwnd, WPARAM, LPARAM)
{
    KillTimer(hwnd, ZICONBUTTON_TIMER);
    if (GetCapture() == hwnd) ReleaseCapture();
    if (!setterEdit) return 0;
    // The dialog reads this buffer as the initial file name, so the previous choice must be
    // cleared first.
    file[0] = '\0';
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = hwnd;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.nMaxFileTitle = sizeof file;
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    // A cancelled or failed dialog ends here with -1 and leaves the edit untouched.
    if (!ZRunModal(ZMODAL_OPENFILE, hwnd, &ofn, ShowOpenFile)) return -1;
    if (file[0]) SetEditText(setterEdit, file);
    return 0;
}

// ---- ZDirUpButton ----

ZDirUpButton::ZDirUpButton(char* caption, int left, int top, int width, int height)
    : ZIconHtoolButton(caption, left, top, width, height)
{
    SetIcon(GetUpFolderIcon());
    SetToolText("ひとつ上の階層へ");
}

// ---- ZFolderViewButton ----

ZFolderViewButton::ZFolderViewButton(char* caption, int left, int top, int width, int height)
    : ZIconHtoolButton(caption, left, top, width, height)
{
    SetIcon(GetFolderIcon());
    SetToolText("フォルダ選択");
    SetComment("フォルダを選択してください。");
}

void ZFolderViewButton::SetFolderPath(const char* path)
{
    sjis::Copy(folderPath, sizeof folderPath, path ? path : "");
}

// Null is stored as an empty text.
void ZFolderViewButton::SetComment(const char* text)
{
    sjis::Copy(comment, sizeof comment, text ? text : "");
}

LRESULT ZFolderViewButton::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    KillTimer(hwnd, ZICONBUTTON_TIMER);
    if (GetCapture() == hwnd) ReleaseCapture();
    // The icon buttons' click rule: short, and released over the button.
    const bool click = armed && ReleasedInside(hwnd, lParam);
    // Cleared before the dialog opens, so one press counts at most once.
    armed = 0;
    if (!click) return 0;
    if (setterEdit) {
        char chosen[256] = "";
        FolderDlg(comment, chosen);
        if (chosen[0]) SetEditText(setterEdit, chosen);
    }
    // Sent after every click, even with no target edit or no folder chosen, with the button's id
    // in wParam.
    SendMessageA(GetParent(hwnd), WM_LBUTTONUP, GetId(), reinterpret_cast<LPARAM>(hwnd));
    return 0;
}
