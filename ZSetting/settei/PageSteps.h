// Inside the library: steps the ready-made pages share.
#pragma once

#include <windows.h>

#include <string>

class ZPanelControlElement;
class ZPanelLabelElement;

namespace settei {

// An element's caption as a string (the element hands out a short-lived copy).
std::string CaptionOf(ZPanelControlElement* e);
// Makes the element's caption its initial one, so it no longer counts as edited.
void KeepCaption(ZPanelControlElement* e);
// The folder chooser owned by `owner`, nothing preselected; the chosen folder (by its
// universal name on a network drive) becomes the label's caption. False on cancel.
bool ChooseFolderInto(HWND owner, ZPanelLabelElement* path);

}  // namespace settei
