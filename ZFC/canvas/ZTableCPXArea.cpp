// The table area: the grid keyboard with merges, commands to the host, reference picking
// into the rich editor, anchoring of pictures, and the last used column and row. Merges
// and ruled lines are in ZTableCPXAreaRanges.cpp, the copying variants' clipboard in
// ZTableCPXAreaClipboard.cpp.
#include "ZTableCPXArea.h"

#include "ZEdit.h"
#include "ZEditInCanpus.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelElementList.h"
#include "ZPanelTableCheckElement.h"
#include "ZPanelTableEditElement.h"
#include "canvas/CanvasArea.h"
#include "canvas/CanvasBars.h"
#include "canvas/CanvasRefs.h"
#include "core/ControlWindow.h"
#include "canvas/TableNav.h"

using canvas::Refs;

// The area owns three lists. connectPrev holds each merged cell, keys and hidden ones alike, while
// connectKeys holds the keys alone, so the key over a cell can be looked up without passing the
// hidden cells.
ZTableCPXArea::ZTableCPXArea(char* caption, int left, int top, int width, int height,
                             ZPanelElementList* panelList, ZScrollControl2* vertical,
                             ZScrollControl2* horizontal, ZApliState* apli)
    : ZSimpleTableCPXArea(caption, left, top, width, height, panelList, vertical, horizontal, apli),
      keisen(std::make_unique<ZPanelControlWrapListList>()),
      connectPrev(std::make_unique<ZPanelControlWrapList>()),
      connectKeys(std::make_unique<ZPanelControlWrapList>())
{
}

ZTableCPXArea::~ZTableCPXArea() = default;

void ZTableCPXArea::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZTableCPXArea", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZTableCPXArea::InitControl()
{
    ZSimpleTableCPXArea::InitControl();
    keisen->Release();
    connectPrev->Release();
    connectKeys->Release();
}

// ---- reference picking ---------------------------------------------------------------------

bool ZTableCPXArea::FormulaMode()
{
    ZRichEditPanel* panel = GeZRichEdit();
    // A non-null editor implies a non-null panel, which is why the height comparison at the end of
    // the chain needs no null test of its own.
    ZRichEditInCanpus* rich = panel ? panel->GetEdit() : nullptr;
    // A collapsed panel (a cell only clicked, not yet typed in) takes no references.
    return rich && rich->GetHWND() && rich->IsSuusikimodeBl() && panel->GetHeight() == panel->GetRealHeight();
}

void ZTableCPXArea::InsertReference(const std::string& reference)
{
    ZRichEditPanel* panel = GeZRichEdit();
    ZRichEditInCanpus* rich = panel ? panel->GetEdit() : nullptr;
    HWND focus = GetFocus();
    // Formula mode is not tested again here. OnLButtonUp has tested it before it calls this, so
    // the focus alone picks the receiver.
    if (rich && rich->GetHWND() && focus == rich->GetHWND()) {
        // ConnectCell takes a writable buffer, so it gets a local copy that lives only until the
        // call returns.
        std::string text = reference;
        rich->ConnectCell(text.data());
        return;
    }
    ZEdit* field = sansyoField ? sansyoField->GetZEdit() : nullptr;
    if (field && field->GetHWND() && focus == field->GetHWND()) ReplaceSelection(field->GetHWND(), reference);
}

LRESULT ZTableCPXArea::OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    lastClient = canvasarea::PointOf(lParam);
    if (GetCapture() == hwnd) ReleaseCapture();
    // A finished resize ends the release here, before any picture is anchored.
    if (RenewResizeFixLb(hwnd, wParam, lParam)) return 0;
    // A dragged picture is tied to the cell under its top-left corner. This has to precede the
    // base call, which runs InitGazouLbtOnElement. With no cell under the corner, the old anchor
    // stays and the host is not told.
    if (ZPanelControlElement* picture = GetGazouLbtOnElement()) {
        POINT corner{picture->GetLeft(), picture->GetTop()};
        if (ZPanelControlElement* anchor = GetMouseCheckList()->GetPointElement(corner)) {
            if (auto* movable = dynamic_cast<ZCanpusPictureElm*>(picture)) movable->SetLeftTopElm(anchor);
            SendMessageA(GetParent(hwnd), WM_COMMAND, ZTABLE_PICTURE_ANCHORED, reinterpret_cast<LPARAM>(picture));
        }
    }
    return ZSimpleTableCPXArea::OnLButtonUp(hwnd, wParam, lParam);
}

// ---- keyboard ------------------------------------------------------------------------------

ZPanelControlElement* ZTableCPXArea::KeyOfHidden(ZPanelControlElement* e)
{
    // Gives null for a visible cell and for an element that is no table cell. The walk uses it to
    // get from a hidden cell to its key, and the paste uses it to leave hidden cells out.
    auto* cell = dynamic_cast<ZPanelTableEditElement*>(e);
    return cell && cell->isConnectHideElm() ? cell->GetLeftTopElement() : nullptr;
}

void ZTableCPXArea::ScrollBy(int command, int amount)
{
    // Only the two horizontal commands go to the horizontal bar; any other goes to the vertical
    // one. A bar that is not shown is not stepped.
    ZScrollControl2* bar =
        (command == table::kScrollLeft || command == table::kScrollRight) ? GetHorizonScroll() : GetVerticalScroll();
    if (canvasbars::Shown(bar)) canvasbars::Step(bar, command, amount);
}

void ZTableCPXArea::SelectAll(HWND hwnd)
{
    ZPanelControlWrapList* selection = GetSelectionTrueList();
    // Emptied first, so that cells already selected are not entered twice by the loop.
    canvasarea::Empty(selection);
    for (ZPanelControlElement* e : Refs(GetSelectionList())) {
        if (!e) continue;
        e->isSelection(1);
        selection->AddZPanelControlWrapElement(e);
    }
    Draw();
    InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT ZTableCPXArea::OnKeyDown(HWND hwnd, WPARAM key, LPARAM lParam)
{
    return TableKey(hwnd, key, lParam, KeyRules::Merged);
}

// Handles a key in three stages: a table step (move or delete), then a Ctrl command, then the
// focused element's own handler. The rules value selects the walk and whether copy and paste
// happen here or are sent to the host. Zero comes back for a step key without a focused element
// and for a failed own copy.
LRESULT ZTableCPXArea::TableKey(HWND hwnd, WPARAM key, LPARAM lParam, KeyRules rules)
{
    const table::AreaKind kind = rules == KeyRules::Merged    ? table::AreaKind::Table
                                 : rules == KeyRules::Wrapping ? table::AreaKind::Copying
                                                               : table::AreaKind::CopyingEnterRight;
    const bool copying = rules != KeyRules::Merged;
    ZPanelControlElement* f = GetFocusElement();
    const table::Step step = table::StepOf(kind, static_cast<UINT>(key));
    if (step != table::Step::None && !f) return 0;
    if (step == table::Step::Delete) {
        // The area clears nothing itself; the host is asked to do it.
        SendMessageA(GetParent(hwnd), WM_COMMAND, ZTABLE_CLEAR, 0);
        return 1;
    }
    if (step != table::Step::None) {
        canvas::KeyGrid grid(GetKeyDownListList());
        canvas::NavView nv;
        nv.view = canvasarea::ViewOf(*this);
        nv.frozen = canvasarea::FrozenOf(*this);
        nv.areaLeft = GetLeft();
        // The copying variants walk without KeyOfHidden, so only the merged rules take hidden
        // cells into account.
        table::Move<ZPanelControlElement> m =
            copying ? table::WrappingWalk(grid, f, step, nv) : table::TableWalk(grid, f, step, nv, KeyOfHidden);
        // There is nowhere to go, but the key still counts as handled.
        if (!m.target) return 1;
        if (!m.focus) {
            // Only scrolled: the focused cell is entered again so its editor follows.
            ScrollBy(m.command, m.amount);
            f->OnSetFocus(hwnd, 0, 0);
            DrawGazouPnlList();
            return 1;
        }
        // An editor still open on the old cell writes its text back as it loses the focus.
        if (HWND focus = GetFocus(); focus && IsChild(hwnd, focus)) SetFocus(hwnd);
        // The old cell loses its focus mark and is redrawn while the scroll position is still the
        // old one. The scroll then comes before the new cell is entered, so its OnSetFocus sees
        // the final position.
        f->isFocus(0);
        canvasarea::Redraw(*this, f);
        if (m.command) ScrollBy(m.command, m.amount);
        SetFocusWrapElement(m.target);
        m.target->OnSetFocus(hwnd, 0, 0);
        // The pictures are drawn after the cell has been entered, so that it does not cover them.
        DrawGazouPnlList();
        InvalidateRect(hwnd, nullptr, FALSE);
        return 1;
    }
    // Letter keys arrive as virtual-key codes, which equal the capital letters, so Shift makes no
    // difference to these cases.
    if (CtrlHeld()) {
        switch (key) {
        case 'A': SelectAll(hwnd); return 1;
        case 'C':
            if (copying) return CopyOwnSelection(hwnd) ? 1 : 0;
            SendMessageA(GetParent(hwnd), WM_COMMAND, ZTABLE_COPY, 0);
            return 1;
        case 'X':
            // The copying variants have no cut of their own: Ctrl+X leaves the switch and goes to
            // the focused element like an ordinary key.
            if (copying) break;
            SendMessageA(GetParent(hwnd), WM_COMMAND, ZTABLE_CUT, 0);
            return 1;
        case 'V':
            if (copying)
                PasteOwnText(hwnd);
            else
                SendMessageA(GetParent(hwnd), WM_COMMAND, ZTABLE_PASTE, 0);
            return 1;
        default: break;
        }
    }
    // Without a focused element an ordinary key is swallowed and still reported as handled.
    if (f) f->OnKeyDown(hwnd, key, lParam);
    return 1;
}

// ---- last used column and row --------------------------------------------------------------

namespace {
// Of the elements with a caption, the one whose `edge` is greatest; the later wins a tie.
template <class Edge>
ZPanelControlElement* Furthest(ZPanelControlElement* best, ZPanelControlElement* e, Edge edge)
{
    // The caption is indexed directly, so PeekCaption must not return null here. With right edges
    // 80, 120 and 120, the third element is returned.
    if (!e || !e->PeekCaption()[0]) return best;
    return !best || edge(e) >= edge(best) ? e : best;
}
}  // namespace

ZPanelControlElement* ZTableCPXArea::GetRightValueEndElm()
{
    auto right = [](ZPanelControlElement* e) { return e->GetRight(); };
    ZPanelControlElement* best = nullptr;
    // The fixed column elements go first, so on equal edges an element of the panel's own list
    // wins. Null is returned when no element has a caption.
    for (ZPanelControlElement* e : Refs(GetFixColumnElmList())) best = Furthest(best, e, right);
    for (ZPanelControlElement* e : canvas::Owned(GetPanelElmList())) best = Furthest(best, e, right);
    return best;
}

ZPanelControlElement* ZTableCPXArea::GetBottomValueEndElm()
{
    auto bottom = [](ZPanelControlElement* e) { return e->GetBottom(); };
    ZPanelControlElement* best = nullptr;
    // Works as for the right edge, but starts from the fixed row elements and compares bottoms.
    for (ZPanelControlElement* e : Refs(GetFixRowElmList())) best = Furthest(best, e, bottom);
    for (ZPanelControlElement* e : canvas::Owned(GetPanelElmList())) best = Furthest(best, e, bottom);
    return best;
}
