/*
 * Lets the user write a data set to a text file, choosing the folder, file name and delimiter. The
 * page, shown as a tab, holds three panels with those choices; the dialog adds the execute button
 * and owns the file writer. A press runs OnJikkouBt, which puts up a BusyScope, has ReadTarget
 * check the entries and build the path, and passes it to Write, which sets the delimiter, asks
 * before overwriting, saves and reports the result. The windows must exist before their texts are
 * set or read, so the presets are filled in the OnCreate handlers.
 */
#include "ZDataKakikomiDialog.h"

#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ZButton.h"
#include "ZDataSetFile.h"
#include "ZEdit.h"
#include "ZModalHook.h"
#include "ZProgressBar.h"
#include "ZSharedIcons.h"
#include "ZSjisText.h"
#include "ZSurroundPanel.h"
#include "core/ControlWindow.h"

namespace {
// The control constructors take char*; this only drops the const and copies nothing.
char* Text(const char* s) { return const_cast<char*>(s); }

std::string WindowText(HWND h)
{
    // The reported length can be larger than the real one, so the string is made that long plus a
    // terminator and then cut to the count really copied. An empty window gives an empty string.
    std::string text(static_cast<size_t>(GetWindowTextLengthA(h)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(h, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool IsFolder(const std::string& path)
{
    const DWORD a = GetFileAttributesA(path.c_str());
    return !path.empty() && a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const char* path)
{
    const DWORD a = GetFileAttributesA(path);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::string CaptionPart(const char* caption)
{
    // Keeps at most 48 bytes and the terminator, which bounds the file name built from it; a null
    // caption gives an empty part.
    char cut[49];
    sjis::Copy(cut, sizeof cut, caption ? caption : "");
    return cut;
}

// Keeps the wait cursor, the shown progress bar and the worker thread for the length of
// one write, and puts everything back however the write ends.
class BusyScope {
public:
    // SetCursor returns the cursor it replaces, and that is what the destructor puts back.
    explicit BusyScope(ZOperateDialog* dialog) : dialog_(dialog), cursor_(SetCursor(LoadCursor(nullptr, IDC_WAIT)))
    {
        ZProgressBar* bar = dialog_->GetProgressBar();
        if (bar && bar->GetHWND()) ShowWindow(bar->GetHWND(), SW_SHOW);
        if (bar) bar->IsThFlag(1);
        // The handle of the last run stays with the dialog, so it is waited for and closed before
        // a new one takes its place. The flag is already up here, so this wait relies on
        // ZProgressBarOperateThread returning without watching it.
        if (HANDLE old = dialog_->GetThreadHandle()) {
            WaitForSingleObject(old, INFINITE);
            CloseHandle(old);
        }
        auto work = [](LPVOID d) -> DWORD { return ZProgressBarOperateThread(static_cast<ZOperateDialog*>(d)); };
        // If the thread cannot be started the handle is null, which the next run and the dialog's
        // destructor both skip.
        dialog_->SetThreadHandle(CreateThread(nullptr, 0, work, dialog_, 0, nullptr));
    }
    // The thread handle is left open on purpose of ownership: the next BusyScope or
    // ~ZOperateDialog waits for it and closes it.
    ~BusyScope()
    {
        ZProgressBar* bar = dialog_->GetProgressBar();
        if (bar && bar->GetHWND()) ShowWindow(bar->GetHWND(), SW_HIDE);
        if (bar) bar->IsThFlag(0);
        SetCursor(cursor_);
    }
    // A copy would hide the bar and restore the cursor a second time.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    ZOperateDialog* dialog_;
    HCURSOR cursor_;
};
}  // namespace

// ---- the page ----

ZDataKakikomiKihon::ZDataKakikomiKihon(char* caption, int left, int top, int width, int height)
    : ZTabInControl(caption, left, top, width, height),
      folderPanel(std::make_unique<ZFolderPathSetPanel>(Text("ファイル設定"), 10, 10, 0, 0)),
      mojisyuPanel(std::make_unique<ZMojisyuPanel>(Text("文字コードの種別"), 10, 0, 0, 0)),
      kugiriPanel(std::make_unique<ZKugiriPanel>(Text("区切り文字"), 10, 0, 0, 0))
{
    folderPanel->SetSearchStr("保存場所:");
    folderPanel->SetBaseStr("ファイル名:");
    // The list gets bare pointers, while the unique_ptr members keep the ownership.
    GetControlList()->AddControl(folderPanel.get());
    GetControlList()->AddControl(mojisyuPanel.get());
    GetControlList()->AddControl(kugiriPanel.get());
}

ZDataKakikomiKihon::~ZDataKakikomiKihon()
{
    // The windows go while the panel objects still exist; the members free the objects after this
    // body.
    DestroyOwnedWindow(folderPanel.get());
    DestroyOwnedWindow(mojisyuPanel.get());
    DestroyOwnedWindow(kugiriPanel.get());
}

void ZDataKakikomiKihon::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zdatakakikomikihon", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZDataKakikomiKihon::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The panels take the three ids after the page's own.
    const int id = static_cast<int>(GetId());
    folderPanel->Show(hwnd, id + 1);
    // If the documents folder cannot be found, the edit is left as it is and the user has to enter
    // a folder.
    char documents[MAX_PATH] = "";
    if (SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)))
        SetWindowTextA(folderPanel->GetSearchEdit()->GetHWND(), documents);
    // The panel shows both of its edits read-only; the file name is the user's to type.
    folderPanel->GetBaseEdit()->SetReadOnly(0);

    mojisyuPanel->Show(hwnd, id + 2);
    // What is written is Shift-JIS: the fixed choice says so.
    SendMessageA(mojisyuPanel->GetJisRadio()->GetHWND(), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(mojisyuPanel->GetUnicodeRadio()->GetHWND(), BM_SETCHECK, BST_UNCHECKED, 0);
    EnableWindow(mojisyuPanel->GetUnicodeRadio()->GetHWND(), FALSE);
    EnableWindow(mojisyuPanel->GetJisRadio()->GetHWND(), FALSE);

    kugiriPanel->Show(hwnd, id + 3);
    return ZTabInControl::OnCreate(hwnd, wParam, lParam);
}

LRESULT ZDataKakikomiKihon::OnSize(HWND, WPARAM, LPARAM)
{
    // The order matters, as each panel is placed from the bottom of the one before: if the folder
    // panel ends at 80, the next starts at 85.
    folderPanel->Move(10, 10, 0, 0, TRUE);
    mojisyuPanel->Move(10, folderPanel->GetBottom() + 5, 0, 0, TRUE);
    kugiriPanel->Move(10, mojisyuPanel->GetBottom() + 5, 0, 0, TRUE);
    return 0;
}

// ---- the dialog ----

ZDataKakikomiDialog::ZDataKakikomiDialog(char* caption, int x, int y, int width, int height,
                                         HWND owner, ZDataSet* dataSet_)
    : ZOperateDialog(caption, x, y, width, height, owner),
      executeButton(std::make_unique<ZButton>(Text("書込実行"), 0, 0, 100, 22)),
      page(std::make_unique<ZDataKakikomiKihon>(Text("基本設定"), 0, 0, 0, 0)),
      tabList(std::make_unique<ZTabList>()),
      tabControl(std::make_unique<ZTabControl>(Text(""), 10, 35, 0, 0)),
      dataSet(dataSet_),
      txtFile(std::make_unique<ZDataSetTxtFile>(dataSet_))
{
    const std::string part = CaptionPart(caption);
    const std::string title = "データ書き込み-" + part;
    SetCaption(Text(title.c_str()));
    if (GetHWND()) SetWindowTextA(GetHWND(), title.c_str());
    // The leading backslash joins the name to the folder, since ReadTarget puts the two together
    // as they stand: with the caption abc, C:\data gives C:\data\abc.txt. A full 48-byte part
    // makes 54 bytes with the terminator.
    std::snprintf(fileName, sizeof fileName, "\\%s.txt", part.c_str());
    // Only a starting value: Write sets the real delimiter before each save.
    txtFile->SetKugiri(0);
    txtFile->IsUnicode(0);
    tabList->CreateTab(Text("基本設定"), page.get());
    tabControl->SetList(tabList.get());
    GetControlList()->AddControl(executeButton.get());
    GetControlList()->AddControl(tabControl.get());
    SetIcon(GetKakikomiIcon());
}

ZDataKakikomiDialog::~ZDataKakikomiDialog()
{
    DestroyOwnedWindow(page.get());
    DestroyOwnedWindow(tabControl.get());
    DestroyOwnedWindow(executeButton.get());
}

void ZDataKakikomiDialog::Show(HWND parent, int id)
{
    // Set before the window is made, because OnCreate runs during the creation and derives the tab
    // control's id from it.
    SetId(id);
    HINSTANCE inst = parent ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE))
                            : GetModuleHandleA(nullptr);
    SetHWND(CreateZDialogControlWindow("zdatakakikomidialog", GetCaption(),
                                       WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                                       GetLeft(), GetTop(), GetWidth(), GetHeight(), parent, id,
                                       inst, nullptr));
}

LRESULT ZDataKakikomiDialog::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    executeButton->Show(hwnd, ZKAKIKOMI_EXECUTE);
    // Showing the tabs is what can give the page its edits, so the name is filled in afterwards,
    // and only if the edit has a window.
    tabControl->Show(hwnd, static_cast<int>(GetId()) + 1);
    if (ZEdit* name = page->GetFolderPanel()->GetBaseEdit(); name->GetHWND())
        SetWindowTextA(name->GetHWND(), fileName);
    // The base comes last: it tells the parent that the dialog is created, and by then the button
    // and tabs have been shown.
    return ZOperateDialog::OnCreate(hwnd, wParam, lParam);
}

LRESULT ZDataKakikomiDialog::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZOperateDialog::OnSize(hwnd, wParam, lParam);
    RECT client;
    GetClientRect(hwnd, &client);
    // The 90 is the 35 above the tabs and 55 below for the button and status bar. In a client area
    // of 600 by 400 the tabs end at 345, the button spans 350 to 372 and the status bar starts at
    // 375.
    tabControl->Move(10, 35, client.right - 20, client.bottom - 90, TRUE);
    executeButton->Move(client.right - 110, client.bottom - 50, 100, 22, TRUE);
    return 0;
}

LRESULT ZDataKakikomiDialog::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == ZKAKIKOMI_EXECUTE) return OnJikkouBt();
    return DefWindowProcA(hwnd, WM_COMMAND, wParam, lParam);
}

bool ZDataKakikomiDialog::ReadTarget(char* path, size_t size)
{
    ZFolderPathSetPanel* panel = page->GetFolderPanel();
    HWND folderEdit = panel->GetSearchEdit()->GetHWND();
    HWND nameEdit = panel->GetBaseEdit()->GetHWND();
    const std::string folder = WindowText(folderEdit).substr(0, 255);
    if (!IsFolder(folder)) {
        ZMessageBoxA(GetHWND(), "フォルダがありません。", "", MB_OK);
        // The whole entry is selected and focused, so that typing replaces it.
        SendMessageA(folderEdit, EM_SETSEL, 0, -1);
        SetFocus(folderEdit);
        return false;
    }
    // Kept in the member, so it replaces the name preset by the constructor.
    sjis::Copy(fileName, sizeof fileName, WindowText(nameEdit).c_str());
    if (!fileName[0]) {
        ZMessageBoxA(GetHWND(), "ファイル名を入力してください。", "", MB_OK);
        SetFocus(nameEdit);
        return false;
    }
    std::snprintf(path, size, "%s%s", folder.c_str(), fileName);
    return true;
}

void ZDataKakikomiDialog::Write(const char* path)
{
    ZRadioButton* chosen = page->GetKugiriPanel()->GetSelectRadio();
    // With no radio chosen the delimiter falls back to the comma.
    const bool tab = chosen && chosen == page->GetKugiriPanel()->GetTabRadio();
    txtFile->SetKugiri(tab ? '\t' : ',');
    // The question comes only when the file exists, and Cancel is the default button. It must
    // precede the save, because CREATE_ALWAYS empties an existing file on opening.
    if (IsFile(path) &&
        ZMessageBoxA(GetHWND(), "同じ名前のファイルが存在します。\r\n上書きしますか？", "",
                     MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) == IDCANCEL)
        return;
    const int result = txtFile->save(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, CREATE_ALWAYS, 0);
    if (result == 1)
        ZMessageBoxA(GetHWND(), "データの書き込みに成功しました。", "", MB_OK | MB_ICONINFORMATION);
    else
        ZMessageBoxA(GetHWND(), "データを書き込みに失敗しました。", "", MB_OK | MB_ICONERROR);
}

LRESULT ZDataKakikomiDialog::OnJikkouBt()
{
    // Spans the checks as well as the write, so the bar and cursor are restored whichever way the
    // function returns.
    BusyScope busy(this);
    char path[520];
    if (ReadTarget(path, sizeof path)) Write(path);
    return 0;
}

// ---- the creator ----

void DataKakikomiDialogCreater::CreateZDialog()
{
    DialogCreater::CreateZDialog();
    // The caption does double duty: the dialog builds both its title and the preset file name from
    // it.
    SetDialogControl(new ZDataKakikomiDialog(GetCaption(), 0, 0, 0, 0, nullptr, dataSet));
}
