/*
 * Implements two icon buttons: one reveals the text of a linked edit while it is pressed, the
 * other asks for a folder and keeps the chosen path. The first works by switching the edit's
 * password character off on the press and back on at the release or when the capture goes
 * elsewhere. Both set their icon before the base class creates the window and send it to the
 * window afterwards.
 */
#include "ZPassWordButton.h"

#include "ZEdit.h"
#include "ZFileDialog.h"
#include "ZSharedIcons.h"
#include "ZSjisText.h"

namespace {
void SetIconImage(HWND h, HICON icon)
{
    if (h) SendMessageA(h, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
}
}  // namespace

// ---- ZPassWordButton ----

void ZPassWordButton::Show(HWND parent, int id)
{
    SetIcon(GetPreviewIcon());
    ZIconButton::Show(parent, id);
    SetIconImage(GetHWND(), GetIcon());
    Mask('*');
}

void ZPassWordButton::Mask(char mark)
{
    HWND h = edit ? edit->GetHWND() : nullptr;
    if (!h || !IsWindow(h)) return;
    // The cast through unsigned char keeps a mark above 0x7F from being sign-extended. A mark of 0
    // makes the edit show its real characters.
    SendMessageA(h, EM_SETPASSWORDCHAR, static_cast<WPARAM>(static_cast<unsigned char>(mark)), 0);
    // The edit does not repaint itself when the character changes.
    InvalidateRect(h, nullptr, FALSE);
}

LRESULT ZPassWordButton::ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A press that loses the capture (another window took it, the window was
    // deactivated) never sees its release: the text is hidden again here.
    if (msg == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lParam) != hwnd) Mask('*');
    return ZIconButton::ZControlWndProc(hwnd, msg, wParam, lParam);
}

LRESULT ZPassWordButton::OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZIconButton::OnLButtonDown(hwnd, wParam, lParam);
    Mask('\0');
    return 0;
}

LRESULT ZPassWordButton::OnLButtonUp(HWND hwnd, WPARAM, LPARAM)
{
    KillTimer(hwnd, ZICONBUTTON_TIMER);
    Mask('*');
    return 0;
}

// ---- ZFolderComboButton ----

ZFolderComboButton::ZFolderComboButton(char* caption, int left, int top, int width, int height)
    : ZIconButton(caption, left, top, width, height)
{
    SetComment("フォルダを選択してください。");
}

void ZFolderComboButton::SetFolderPath(const char* path)
{
    sjis::Copy(folderPath, sizeof folderPath, path ? path : "");
}

void ZFolderComboButton::SetComment(const char* text)
{
    sjis::Copy(comment, sizeof comment, text ? text : "");
}

void ZFolderComboButton::Show(HWND parent, int id)
{
    SetIcon(GetOpenFolderIcon());
    ZIconButton::Show(parent, id);
    SetIconImage(GetHWND(), GetIcon());
}

LRESULT ZFolderComboButton::OnLButtonUp(HWND hwnd, WPARAM, LPARAM)
{
    KillTimer(hwnd, ZICONBUTTON_TIMER);
    // The capture is given up before the dialog opens, or mouse input would still be directed to
    // this button.
    if (GetCapture() == hwnd) ReleaseCapture();
    char chosen[256] = "";
    FolderDlg(comment, chosen);
    // `chosen` starts empty, so if the dialog leaves it so, the earlier path stays.
    if (chosen[0]) SetFolderPath(chosen);
    return 0;
}
