#include "SystemDialogUser.h"

#include <commctrl.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "ZModalHook.h"

namespace {
// Control ids of the system's file dialog: the file name edit, or the combo box that
// holds it where the dialog remembers names (edt1, cmb13), the file type combo box.
constexpr int kNameEdit = 1152;
constexpr int kNameCombo = 1148;
constexpr int kTypeCombo = 1136;

int NameBox(HWND dlg) { return GetDlgItem(dlg, kNameEdit) ? kNameEdit : kNameCombo; }

BOOL CALLBACK FindListView(HWND w, LPARAM found)
{
    char cls[64] = "";
    GetClassNameA(w, cls, sizeof cls);
    if (std::strcmp(cls, "SysListView32") != 0) return TRUE;
    *reinterpret_cast<HWND*>(found) = w;
    return FALSE;
}

BOOL CALLBACK CloseOtherDialogs(HWND w, LPARAM dialog)
{
    char cls[64] = "";
    GetClassNameA(w, cls, sizeof cls);
    if (w != reinterpret_cast<HWND>(dialog) && std::strcmp(cls, "#32770") == 0 &&
        IsWindowVisible(w))
        PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}
}  // namespace

bool SystemDialogUser::Run(const std::function<bool()>& show)
{
    std::atomic<bool> stop{false};
    std::thread user([&] {
        const DWORD start = GetTickCount();
        for (; !stop && GetTickCount() - start <= waitMs; Sleep(25)) {
            HWND dlg = FindWindowA("#32770", title.c_str());
            if (!dlg || !IsWindowVisible(dlg)) continue;
            Read(dlg);
            Answer(dlg);
            return;
        }
    });
    ZModalHookProc recorder = ZSetModalHook(nullptr);
    bool ok = show();
    ZSetModalHook(recorder);
    stop = true;
    user.join();
    return ok;
}

void SystemDialogUser::Read(HWND dlg)
{
    seen = true;
    HWND combo = GetDlgItem(dlg, kTypeCombo);
    int n = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char item[256] = "";
        if (SendMessageA(combo, CB_GETLBTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof item))
            SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
        types.push_back(item);
    }
    typeIndex = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
    HWND list = nullptr;
    EnumChildWindows(dlg, FindListView, reinterpret_cast<LPARAM>(&list));
    singleSelection = list && (GetWindowLongA(list, GWL_STYLE) & LVS_SINGLESEL);
}

void SystemDialogUser::Answer(HWND dlg)
{
    if (name.empty() && wideName.empty()) {
        PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    // A dialog that shows itself before it has put the caller's file name into its name
    // box would overwrite a name typed at once: the name is typed until the box keeps it.
    const int box = NameBox(dlg);
    auto type = [&] {
        if (wideName.empty()) SetDlgItemTextA(dlg, box, name.c_str());
        else SetDlgItemTextW(dlg, box, wideName.c_str());
    };
    auto holds = [&] {
        if (wideName.empty()) {
            char shown[1024] = "";
            GetDlgItemTextA(dlg, box, shown, sizeof shown);
            return name == shown;
        }
        wchar_t shown[1024] = L"";
        GetDlgItemTextW(dlg, box, shown, 1024);
        return wideName == shown;
    };
    for (int i = 0; i < 40; ++i) {
        type();
        Sleep(50);
        if (holds() && (Sleep(150), holds())) break;
    }
    PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    for (int i = 0; i < 120 && IsWindow(dlg); ++i)
        Sleep(25);
    if (!IsWindow(dlg)) return;
    refused = true;  // a message box of the dialog, or a name it did not take
    EnumThreadWindows(GetWindowThreadProcessId(dlg, nullptr), CloseOtherDialogs,
                      reinterpret_cast<LPARAM>(dlg));
    Sleep(200);
    PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
}
