// Inside the library only: the yes/no question the file operations ask before they
// replace something, answered through the modal hook.
#pragma once

#include <windows.h>

#include <cstdio>

#include "ZModalHook.h"

namespace files {

// `format` with the one %s filled by `name`, under "確認"; No is the default button.
inline bool AskYesNo(HWND owner, const char* format, const char* name)
{
    char text[600];
    std::snprintf(text, sizeof text, format, name);
    return ZMessageBoxA(owner, text, "確認", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

// The question before a copy replaces an existing file or folder.
constexpr char kOverwrite[] = "「%s」はすでにあります。上書きしますか？";

}  // namespace files
