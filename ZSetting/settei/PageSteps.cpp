/*
 * Reads and resets element captions and puts a chosen folder into a path label.
 */
#include "settei/PageSteps.h"

#include "ZFileDialog.h"
#include "ZPanelLabelElement.h"
#include "ZSetteiNetPath.h"

namespace settei {

std::string CaptionOf(ZPanelControlElement* e)
{
    const char* c = e ? e->PeekCaption() : "";
    return c ? c : "";
}

void KeepCaption(ZPanelControlElement* e)
{
    std::string now = CaptionOf(e);
    e->SetInitCaption(now.c_str());
}

bool ChooseFolderInto(HWND owner, ZPanelLabelElement* path)
{
    char chosen[MAX_PATH] = {};
    FolderDlg2(owner, "フォルダを選択してください。", chosen);
    // The buffer starts empty, so an empty one after the dialog means no folder was chosen and the
    // label keeps its caption.
    if (!chosen[0]) return false;
    char stored[1024];
    ZSetteiResolveFolder(chosen, stored, sizeof stored);
    path->SetCaption(stored);
    return true;
}

}  // namespace settei
