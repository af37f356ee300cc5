// The clipboard of the table areas that copy and paste their selection themselves, as
// tab-separated text: the copy of the selection and the paste into the grid from its
// top-left cell.
// A password never leaves its field, a cell that may not be written (disabled, or hidden
// in a merge) is never pasted into, and every text is cut between whole characters.
#include <cstring>
#include <string>
#include <vector>

#include "ZPanelControlWrapList.h"
#include "ZPanelEditElement.h"
#include "ZTableCPXArea.h"
#include "canvas/CanvasArea.h"
#include "canvas/CanvasKeys.h"
#include "canvas/CanvasRefs.h"
#include "canvas/TableClipboard.h"

using canvas::Refs;

namespace {
// Known by its type: a password field takes its class name only when it is shown.
bool IsPassword(ZPanelControlElement* e) { return dynamic_cast<ZPanelPassEditElement*>(e) != nullptr; }

// Puts `text` on the clipboard as CF_TEXT; false when it did not get there.
bool PutText(HWND owner, const std::string& text)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
    if (!memory) return false;
    void* at = GlobalLock(memory);
    if (!at) {
        GlobalFree(memory);
        return false;
    }
    std::memcpy(at, text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    // Opened for the area: a clipboard emptied while opened for no window has no owner,
    // and then refuses the data.
    if (!OpenClipboard(owner)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    const bool placed = SetClipboardData(CF_TEXT, memory) != nullptr;
    if (!placed) GlobalFree(memory);
    CloseClipboard();
    return placed;
}

// The clipboard's CF_TEXT, read no further than its memory reaches; false when none.
bool TakeText(HWND owner, std::string* text)
{
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(owner)) return false;
    bool read = false;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (auto* at = static_cast<const char*>(GlobalLock(data))) {
            text->assign(at, strnlen(at, GlobalSize(data)));
            GlobalUnlock(data);
            read = true;
        }
    }
    CloseClipboard();
    return read;
}
}  // namespace

bool ZTableCPXArea::CopyOwnSelection(HWND hwnd)
{
    std::vector<ZPanelControlElement*> selected;
    for (ZPanelControlElement* e : Refs(GetSelectionTrueList()))
        if (e) selected.push_back(e);
    auto caption = [](ZPanelControlElement* e) { return e->PeekCaption(); };
    const bool placed = PutText(hwnd, canvas::CopyText(table::CopyCellsOf(selected, caption, IsPassword)));
    Draw();
    InvalidateRect(hwnd, nullptr, FALSE);
    return placed;
}

void ZTableCPXArea::PasteOwnText(HWND hwnd)
{
    SetFocus(hwnd);
    InitFocusWrapElement();
    std::string text;
    if (!TakeText(hwnd, &text)) return;
    InvalidateRect(hwnd, nullptr, TRUE);
    const canvas::Table rows = canvas::ParseTable(text.data(), text.size());
    auto writable = [](ZPanelControlElement* e) { return e->isEnable() && !KeyOfHidden(e); };
    canvas::KeyGrid grid(GetKeyDownListList());
    // Captions are set directly: the host hears of no change.
    for (const auto& cell : table::PlanTablePaste(grid, GetSelectionLeftTopElm(), rows, writable))
        cell.target->SetCaption(rows[cell.row][cell.cell].c_str());
    Draw();
    InvalidateRect(hwnd, nullptr, FALSE);
}
