/*
 * Holds one dialog, which creation and destruction both release through DestroyDialog, and a
 * bounded caption.
 */
#include "DialogCreater.h"

#include <cstring>

#include "ZDialogControl.h"
#include "core/ControlWindow.h"

DialogCreater::~DialogCreater() { DestroyDialog(); }

void DialogCreater::CreateZDialog() { DestroyDialog(); }

void DialogCreater::DestroyDialog()
{
    if (!dialog) return;
    DestroyOwnedWindow(dialog);
    delete dialog;
    // Null lets a later call, such as the destructor's, return early instead of deleting twice.
    dialog = nullptr;
}

void DialogCreater::SetCaption(char* text)
{
    if (!text) return;
    const size_t n = std::strlen(text);
    // A text that does not fit with its terminator is ignored whole; the previous caption stays.
    if (n >= sizeof caption) return;
    std::memcpy(caption, text, n + 1);
}
