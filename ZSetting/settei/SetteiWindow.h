// Inside the library: the Show of its window classes, as the framework's own classes do
// it (a visible child window of the object's class, caption and rectangle, with the
// parent's instance).
#pragma once

#include <windows.h>

#include "ZControl.h"

namespace settei {

inline void ShowSetteiWindow(ZControl* c, const char* className, HWND parent, int id)
{
    c->SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    c->SetHWND(c->CreateZControlWindow(className, c->GetCaption(), WS_CHILD | WS_VISIBLE,
                                       c->GetLeft(), c->GetTop(), c->GetWidth(), c->GetHeight(),
                                       parent, id, inst, nullptr,
                                       CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
}

inline char* Text(const char* s) { return const_cast<char*>(s); }

}  // namespace settei
