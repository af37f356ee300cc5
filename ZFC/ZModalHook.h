// One entry point for every message box and modal system dialog of the framework.
// A process may install a hook (tests do) that sees each call and answers it itself.
#pragma once

#include <windows.h>
#include "ZfcExport.h"

enum ZModalKind {
    ZMODAL_MESSAGEBOX = 1,   // MessageBoxA: text, caption, type
    ZMODAL_OPENFILE,         // GetOpenFileNameA: data = OPENFILENAMEA*
    ZMODAL_SAVEFILE,         // GetSaveFileNameA: data = OPENFILENAMEA*
    ZMODAL_CHOOSECOLOR,      // ChooseColorA: data = CHOOSECOLORA*
    ZMODAL_PRINTDLG,         // PrintDlgA: data = PRINTDLGA*
    ZMODAL_BROWSEFOLDER,     // SHBrowseForFolderA: data = BROWSEINFOA*
    ZMODAL_DIALOG,           // a framework modal dialog window: data = the dialog object
    ZMODAL_POPUPMENU,        // a context menu (TrackPopupMenu): data = ZPopupMenuCall*;
                             // the answer is the chosen command, 0 for none
    ZMODAL_SHELLOPEN,        // ShellExecuteA "open" of a file or folder: data = the path
                             // (const char*); the answer is ShellExecuteA's. A program
                             // started with a parameter (ZShellRun) comes as the same kind
                             // with text = the program and data = the parameter.
};

// The parameter of a context menu: the pop-up menu, where it opens (screen), its owner.
struct ZPopupMenuCall {
    HMENU menu;
    POINT at;
    HWND owner;
};

struct ZModalCall {
    ZModalKind kind;
    HWND owner;
    const char* text;     // message boxes: the message
    const char* caption;  // message boxes: the title
    UINT type;            // message boxes: MB_ flags
    void* data;           // system dialogs: their parameter structure
};

// Returns what the real dialog would have returned (IDOK, TRUE, ...).
typedef INT_PTR (*ZModalHookProc)(ZModalCall* call);

// Installs a hook for the whole process and returns the previous one (null: none).
ZFC_API ZModalHookProc ZSetModalHook(ZModalHookProc hook);
ZFC_API ZModalHookProc ZGetModalHook();

// Shows a message box, or hands it to the hook when one is installed.
ZFC_API int ZMessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

// Hands a system dialog to the hook when one is installed, else runs `show(data)`.
ZFC_API INT_PTR ZRunModal(ZModalKind kind, HWND owner, void* data, INT_PTR (*show)(void* data));

// ShellExecuteA "open" of `program` with `parameter` (SW_SHOWNORMAL), or hands it to the
// hook when one is installed (ZMODAL_SHELLOPEN, text = program, data = parameter).
// Returns ShellExecuteA's answer.
ZFC_API INT_PTR ZShellRun(HWND owner, const char* program, const char* parameter);
