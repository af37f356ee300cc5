// The canvas area's keyboard: the focus walk over the key rows (Tab, Enter and the arrow
// keys, scrolling a hidden element into view first), Delete, and Ctrl+C and Ctrl+V of
// tab-separated text and bitmaps. The shared editors send the area the navigation keys
// they do not use, so the walk also works while an element is being edited.
#include "ZCanpusPanelXArea.h"

#include <cstring>
#include <string>
#include <vector>

#include "ZApliState.h"
#include "ZEditInCanpus.h"
#include "ZPanelElementList.h"
#include "ZSplashWindow.h"
#include "ZYomikomiPopup.h"
#include "canvas/CanvasArea.h"
#include "canvas/CanvasBars.h"
#include "canvas/CanvasKeys.h"
#include "controls/LoadingRun.h"

using canvas::Refs;
using canvasarea::FrozenOf;
using canvasarea::Redraw;
using canvasarea::ViewOf;

namespace {
bool IsPassword(const ZPanelControlElement* e)
{
    // Compares the exact class name, so an element that reports any other name is not treated as a
    // password field.
    return std::strcmp(e->GetMyClassName(), "ZPanelPassEditElement") == 0;
}
}  // namespace

LRESULT ZCanpusPanelXArea::OnKeyDown(HWND hwnd, WPARAM key, LPARAM lParam)
{
    // The navigation keys are handled by the area itself, and Delete, Ctrl+C and Ctrl+V act on the
    // selection. Whatever breaks out of the switch, including C and V without Ctrl, goes to the
    // focused element.
    switch (key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        canvasarea::Empty(selection.get());  // the elements keep their marks
        // The walk needs an element to start from; Navigate uses the focused element without
        // testing it again.
        if (!GetFocusElement()) return 0;
        return Navigate(hwnd, key);
    case VK_DELETE: ClearSelectedValues(hwnd); return 1;
    case 'C':
        if (CtrlHeld()) return CopySelection(hwnd);
        break;
    case 'V':
        if (CtrlHeld()) {
            Paste(hwnd);
            return 1;
        }
        break;
    default: break;
    }
    if (ZPanelControlElement* f = GetFocusElement()) f->OnKeyDown(hwnd, key, lParam);
    return 1;
}

LRESULT ZCanpusPanelXArea::Navigate(HWND hwnd, WPARAM key)
{
    ZPanelControlElement* f = GetFocusElement();
    // Built anew for each key press, so it reflects the current key rows.
    canvas::KeyGrid grid(keyRows.get());
    canvas::NavView nv;
    nv.view = ViewOf(*this);
    nv.frozen = FrozenOf(*this);
    nv.areaLeft = GetLeft();
    canvas::Nav<ZPanelControlElement> nav;
    switch (key) {
    // Tab walks like the Right arrow, and Enter falls to the default and walks like Down.
    case VK_TAB:
    case VK_RIGHT: nav = canvas::WalkRight(grid, f, nv); break;
    case VK_LEFT: nav = canvas::WalkLeft(grid, f, nv); break;
    case VK_UP: nav = canvas::WalkUp(grid, f, nv); break;
    default: nav = canvas::WalkDown(grid, f, nv); break;
    }
    if (nav.act == canvas::Nav<ZPanelControlElement>::Move) {
        MoveFocus(hwnd, f, nav.target);
    } else if (nav.act == canvas::Nav<ZPanelControlElement>::Scroll) {
        // The focus stays where it is on this press; only the canvas moves, by the command and
        // amount the walk chose.
        ScrollBar(nav.command, nav.amount);
        // The focused element is entered again, so its editor follows the canvas.
        f->OnSetFocus(hwnd, 0, 0);
        DrawGazouPnlList();
    }
    return nav.result;
}

void ZCanpusPanelXArea::MoveFocus(HWND hwnd, ZPanelControlElement* from, ZPanelControlElement* to)
{
    // The old element loses its mark and is redrawn before the focus changes hands. A null from
    // skips this step.
    if (from) {
        from->isFocus(0);
        Redraw(*this, from);
    }
    // The target came from the grid over keyRows, so its wrapper is looked up there. It is set
    // before OnSetFocus, so anything that asks for the focus during that call finds the new
    // element.
    focusWrap = keyRows->GetControlWrapElement(to);
    to->OnSetFocus(hwnd, 0, 0);
    // Redrawing cells can paint over the pictures that lie above them, so the pictures are drawn
    // again.
    DrawGazouPnlList();
}

void ZCanpusPanelXArea::ScrollBar(int command, int amount)
{
    // The two horizontal commands go to hScroll and any other command to vScroll. A bar that is
    // not shown is not stepped.
    ZScrollControl2* bar =
        (command == canvas::kScrollLeft || command == canvas::kScrollRight) ? hScroll : vScroll;
    if (canvasbars::Shown(bar)) canvasbars::Step(bar, command, amount);
}

void ZCanpusPanelXArea::ClearSelectedValues(HWND hwnd)
{
    // changeList is filled afresh with the elements cleared here and is complete before the parent
    // gets its message.
    canvasarea::Empty(changeList.get());
    // Empties the shared editor too, which could otherwise go on showing the old text.
    edit->SetCaption(const_cast<char*>(""));
    auto clear = [this](ZPanelControlElement* e) {
        e->SelectedClear();
        changeList->AddZPanelControlWrapElement(e);
        Redraw(*this, e);
    };
    // A selection takes precedence; the focused element is cleared only when nothing is selected.
    if (selection->GetCount() > 0) {
        for (ZPanelControlElement* e : Refs(selection.get()))
            if (e && e->isEnable()) clear(e);
    } else if (ZPanelControlElement* f = GetFocusElement()) {
        clear(f);
    }
    DrawGazouPnlList();
    InvalidateRect(hwnd, nullptr, FALSE);
    SendMessageA(GetParent(hwnd), WM_COMMAND, ZCANPUS_VALUES_CHANGED, 0);
}

LRESULT ZCanpusPanelXArea::CopySelection(HWND hwnd)
{
    std::vector<canvas::CopyCell> cells;
    for (ZPanelControlElement* e : Refs(selection.get())) {
        if (!e) continue;
        // A password never leaves its field.
        cells.push_back(canvas::CopyCell{e->GetTop(), IsPassword(e) ? "" : e->PeekCaption()});
    }
    std::string text = canvas::CopyText(cells);
    // The extra byte holds the terminating zero that CF_TEXT requires: "ab" needs 3 bytes. The
    // clipboard also requires movable memory.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
    if (!memory) return 0;
    if (void* at = GlobalLock(memory)) {
        std::memcpy(at, text.c_str(), text.size() + 1);
        GlobalUnlock(memory);
    }
    // Opened for the area: a clipboard emptied while opened for no window has no owner,
    // and then refuses the data.
    if (OpenClipboard(hwnd)) {
        EmptyClipboard();
        // On success the system owns the memory and it must not be freed here; only a refused
        // block is still ours.
        if (!SetClipboardData(CF_TEXT, memory)) GlobalFree(memory);
        CloseClipboard();
    } else {
        GlobalFree(memory);
    }
    Draw();
    InvalidateRect(hwnd, nullptr, FALSE);
    return 1;
}

void ZCanpusPanelXArea::Paste(HWND hwnd)
{
    // Takes the keyboard back from a shared editor before any values change.
    SetFocus(hwnd);
    canvasarea::Empty(changeList.get());
    // The bitmap is tried before the text, and each opens the clipboard for itself. If both
    // formats are present, both are pasted.
    if (IsClipboardFormatAvailable(CF_BITMAP) && OpenClipboard(hwnd)) {
        // The clipboard keeps ownership of this handle: it must be used before CloseClipboard and
        // not deleted.
        auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
        ZPanelControlElement* f = GetFocusElement();
        if (f && bitmap && f->isEnable()) {
            f->PasteClipBoradBitMap(bitmap);
            changeList->AddZPanelControlWrapElement(f);
            Redraw(*this, f);
            InvalidateRect(hwnd, nullptr, FALSE);
            SendMessageA(GetParent(hwnd), WM_COMMAND, ZCANPUS_VALUES_CHANGED, 0);
        }
        CloseClipboard();
    }
    // A clipboard without text ends here, with the focus unchanged. A text paste drops the focus,
    // because its targets come from the selection.
    if (!IsClipboardFormatAvailable(CF_TEXT)) return;
    focusWrap = nullptr;
    if (!OpenClipboard(hwnd)) return;
    std::string text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (auto* at = static_cast<const char*>(GlobalLock(data))) {
            // The block can be larger than its text, and its size also limits the search for the
            // terminating zero. A 16-byte block holding a, tab, b and a zero gives 3 characters.
            size_t size = GlobalSize(data);
            text.assign(at, strnlen(at, size));
            GlobalUnlock(data);
        }
    } else {
        CloseClipboard();
        return;
    }
    // The text has been copied by now, so the clipboard can be closed before the possibly long
    // paste.
    CloseClipboard();
    InvalidateRect(hwnd, nullptr, TRUE);
    PasteText(hwnd, text.data(), text.size());
}

ZYomikomiPopupX2* ZCanpusPanelXArea::GetPastePopup()
{
    return apli ? apli->GetZYomikomiPopupX2() : nullptr;
}

void ZCanpusPanelXArea::PasteText(HWND hwnd, const char* text, size_t length)
{
    canvas::Table table = canvas::ParseTable(text, length);
    {
        // The progress display lives in this inner block, so it is gone before the redraw and the
        // message to the parent.
        std::unique_ptr<busy::LoadingRun> progress;
        // A table with exactly the limit's number of rows still runs without the pop-up; one more
        // row brings it up.
        if (table.size() > canvas::kPasteRowsWithoutPopup)
            progress = std::make_unique<busy::LoadingRun>(GetPastePopup());
        std::vector<ZPanelControlElement*> anchors;
        for (ZPanelControlElement* e : Refs(selection.get()))
            if (e) anchors.push_back(e);
        canvas::KeyGrid grid(keyRows.get());
        // PlanPaste chooses the target elements; row and cell say which table entry each one gets.
        for (const auto& cell : canvas::PlanPaste(grid, anchors, table)) {
            cell.target->SetCaption(table[cell.row][cell.cell].c_str());
            // Paste emptied this list beforehand. A direct caller of PasteText would add to
            // whatever the list already holds.
            changeList->AddZPanelControlWrapElement(cell.target);
        }
    }
    Draw();
    InvalidateRect(hwnd, nullptr, FALSE);
    SendMessageA(GetParent(hwnd), WM_COMMAND, ZCANPUS_VALUES_CHANGED, 0);
}
