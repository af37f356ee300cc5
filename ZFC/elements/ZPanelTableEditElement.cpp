// The table cell: its links and resets, editing in the shared rich editor, the drop-down
// list from its right strip, and text input passed to the editor. Painting is in
// ZPanelTableEditElementDraw.cpp.
#include "ZPanelTableEditElement.h"

#include <algorithm>
#include <cstring>

#include "Colorable.h"
#include "ZComboPopup.h"
#include "ZEditInCanpus.h"
#include "ZFontInfoListX.h"
#include "ZScrollControl.h"
#include "ZSjisText.h"
#include "ZStringList.h"
#include "ZSuusikiRowColList.h"
#include "controls/ComboOpening.h"
#include "controls/ComboShared.h"

// The arrow's two colour objects and ownList are made here, so initializeForConnect can refill
// ownList without a null test.
ZPanelTableEditElement::ZPanelTableEditElement()
    : polpenC(combo::TriangleColours()), polbuckC(combo::TriangleColours()),
      ownList(combo::DefaultItems())
{
    SetMyClassName("ZPanelTableEditElement");
}

ZPanelTableEditElement::~ZPanelTableEditElement()
{
    // The shared pop-up and editor must not report to a deleted cell.
    if (popup && popup->GetListenerElm() == this) popup->InitElm();
    // Only the cell that is the editor's current listener lets go; deleting an idle cell must not
    // cut off the one being edited.
    if (richEdit && richEdit->GetEdit() && richEdit->GetEdit()->GetListenerElm() == this)
        richEdit->GetEdit()->SetListenerElm(nullptr);
}

void ZPanelTableEditElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelTableEditElement");
}

void ZPanelTableEditElement::SetComboSyurui(const char* kind)
{
    // A null kind is stored as empty text, and the copy is bounded by the size of the array.
    sjis::Copy(comboSyurui, sizeof comboSyurui, kind ? kind : "");
}

// ---- links and resets ------------------------------------------------------------------

void ZPanelTableEditElement::isConnectViewElm(int v)
{
    connectView = v;
    // Clearing the flag also drops the corner link; setting it leaves rightBottom as it was.
    if (!v) rightBottom = nullptr;
}

void ZPanelTableEditElement::isConnectHideElm(int v)
{
    connectHide = v;
    // The two merge links exclude each other: a hidden cell has no rightBottom, and a cell that is
    // not hidden has no leftTop.
    if (v)
        rightBottom = nullptr;
    else
        leftTop = nullptr;
}

// Links both cells of the pair in one call. Passing null clears only this side; the former
// neighbour is not told.
void ZPanelTableEditElement::SetLeftElm(ZPanelTableEditElement* e)
{
    leftElm = e;
    if (e) e->SetRightElm(this);
}

void ZPanelTableEditElement::SetTopElm(ZPanelTableEditElement* e)
{
    topElm = e;
    if (e) e->SetBottomElm(this);
}

// Puts the cell back to its defaults but leaves the merge flags, the merge links and the copy
// source alone, so a cell can be cleared without leaving its merge. initialize resets those as
// well.
void ZPanelTableEditElement::initializeForConnect()
{
    isEnable(1);
    // The base version is named outright, so only the base's focus handling runs and not the focus
    // work of an override.
    ZPanelControlElement::isFocus(0);
    isSelect(0);
    isMouseOver(0);
    isOnLbtDown(0);
    isSelection(0);
    SetInitSelect(0);
    SetCanpusRect(nullptr);
    SetMouseOnWrapelm(nullptr);
    // After this PaintBorders has no neighbour edges to work with until SetLeftElm and SetTopElm
    // link the cell again.
    leftElm = topElm = rightElm = bottomElm = nullptr;
    left = top = right = bottom = Side{};
    ZPanelEditElement::SetStartSel(0);
    ZPanelEditElement::SetEndSel(0);
    GetFontInfoLi()->Release();
    GetFontInfoLi()->initialize();
    SetKanmaBl(0);
    SetYenBl(0);
    SetKanmaIchi(-1);
    hidukeKeisiki = 0;
    comboAdd = 0;
    comboSyurui[0] = '\0';
    polpenC = combo::TriangleColours();
    polbuckC = combo::TriangleColours();
    rollDown = 20;
    ueSlide = 0;
    // With these defaults five rows of 20 fill the list's height of 100.
    popWidth = 150;
    popHeight = 100;
    shownHeight = 100;
    rowHeight = 20;
    // ownList is emptied in place, while sansyoList is only unlinked: the list it pointed to keeps
    // its rows, and OpenList falls back to ownList.
    ownList->Release();
    ownList->initialize();
    sansyoList = nullptr;
    SetEditRight(14);
    IsSuusikiBl(0);
    SetCaption("");
    GetBackGroundC()->SetDefCr(0xFFFFFF);
    Fontable* f = GetFontable();
    f->GetFontC()->SetDefCr(0x000000);
    f->SetFontMenu("ＭＳ Ｐゴシック");
    f->SetFontWeight(FW_NORMAL);
    // 4 and 0 are the values of DT_VCENTER and DT_LEFT. Keep them in step with the format below:
    // plain text is placed by the format, coloured runs by these two.
    f->SetVIchi(4);
    f->SetHIchi(0);
    f->SetFormat(DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_SINGLELINE);
    GetSuusikiRowColList()->Release();
    GetSuusikiRowColList()->initialize();
}

void ZPanelTableEditElement::initialize()
{
    initializeForConnect();
    connectView = 0;
    connectHide = 0;
    rightBottom = nullptr;
    leftTop = nullptr;
    copyMotoRow = 0;
    copyMotoColumn = 0;
}

// ---- pointer and editing -------------------------------------------------------------

RECT ZPanelTableEditElement::CellRect() const
{
    // Position less the draw offset gives window coordinates: left 300 with a draw left of 120 and
    // a width of 80 spans 180 to 260.
    const int x = GetLeft() - GetDrawLeft();
    const int y = GetTop() - GetDrawTop();
    return RECT{x, y, x + GetWidth(), y + GetHeight()};
}

POINT ZPanelTableEditElement::PointerIn(HWND host) const
{
    POINT p{};
    // The live cursor position is read, not the one in the message. Without a host it stays in
    // screen coordinates. The call also gives up any mouse capture.
    GetCursorPos(&p);
    if (host) ScreenToClient(host, &p);
    ReleaseCapture();
    return p;
}

namespace {
// Both far edges count as inside, unlike PtInRect: for a cell from 180 to 260, x = 260 is a hit.
bool WithEdges(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}
}  // namespace

LRESULT ZPanelTableEditElement::OnLButtonDown(HWND host, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    const POINT p = PointerIn(host);
    const RECT r = CellRect();
    if (!WithEdges(r, p)) return 0;
    // Without a list the whole cell is text. With one, a cell from 0 to 100 and an edit right of
    // 14 edits for x from 1 to 85; 86 to 100 and the outermost edges open the list.
    const bool textPart = !comboAdd || (r.top < p.y && p.y < r.bottom && r.left < p.x &&
                                        p.x < r.right - GetEditRight());
    if (textPart) {
        ZPanelControlElement::isFocus(1);
        // Height 0 gives the editor the keyboard without covering the cell; the first key pressed
        // without Ctrl grows it to the real height.
        PrepareEdit(0);
        return 0;
    }
    OpenList();
    return 0;
}

LRESULT ZPanelTableEditElement::OnLbuttonDclick(HWND host, WPARAM, LPARAM)
{
    if (!isEnable()) return 0;
    if (!WithEdges(CellRect(), PointerIn(host))) return 0;
    ZPanelControlElement::isFocus(1);
    PrepareEdit(GetHeight() - 2);
    return 0;
}

void ZPanelTableEditElement::PrepareEdit(int h)
{
    ZRichEditInCanpus* inner = richEdit ? richEdit->GetEdit() : nullptr;
    if (!inner) return;
    // The editor is shared: while it still edits another cell, that cell takes its text
    // back first (the editor's focus loss writes it), or the text would pass to this cell.
    if (inner->GetHWND() && GetFocus() == inner->GetHWND() && inner->GetListenerElm() != this && GetHWND())
        SetFocus(GetHWND());
    // This must follow the hand-over above, which still writes to the old listener, and precede
    // SetFocus below, which makes the editor pull its listener's caption.
    inner->SetListenerElm(this);
    const RECT r = CellRect();
    // A cell 100 wide gets an editor 86 wide beside the list strip, or 98 without one.
    const int width = GetWidth() - (comboAdd ? 14 : 2);
    richEdit->Move(r.left + 1, r.top + 1, width, h, 1);
    richEdit->SetRealHeight(GetHeight() - 2);
    Fontable* to = inner->GetFontable();
    to->SetFontSize(GetFontable()->GetFontSize());
    to->SetFontWeight(GetFontable()->GetFontWeight());
    to->SetFontMenu(GetFontable()->GetFontMenu());
    if (inner->GetHWND()) SetFocus(inner->GetHWND());
    // Runs after SetFocus because the cell's colours are laid on characters, which the focus gain
    // has just brought in.
    inner->Fontinitialize();
    PreparePrevCaption();
    TellListener(ZELEMENT_EDIT_BEGINS);
    ZPanelEditElement::SetStartSel(0);
    ZPanelEditElement::SetEndSel(0);
}

// ---- the drop-down list ----------------------------------------------------------------

bool ZPanelTableEditElement::FromPopup(LPARAM l) const
{
    // The window test keeps a null l from matching a pop-up that has no window yet.
    return popup && popup->GetHWND() && reinterpret_cast<HWND>(l) == popup->GetHWND();
}

void ZPanelTableEditElement::OpenList()
{
    const RECT r = CellRect();
    // The list hangs from the top edge when it slides up, else from the bottom: a cell at 40 with
    // height 20 gives 40 or 60.
    anchor = POINT{r.left, ueSlide ? r.top : r.top + GetHeight()};
    if (GetHWND()) ClientToScreen(GetHWND(), &anchor);
    if (!popup) return;
    // The last listener hears of its loss first (its list closes), then this cell.
    combo::Retarget(*popup, nullptr);
    popup->SetListener(static_cast<ZPanelControlElement*>(this));
    ZStringList* shown = sansyoList;
    if (!shown) {
        // The canvas is told before ownList is read, so rows it adds during the call are shown.
        TellCanvas(ZTABLECELL_LIST_WANTED);
        shown = ownList.get();
    }
    combo::FillRows(*popup, shown, rowHeight);
    // Width 0 means as wide as the cell; the width found is kept for later openings.
    if (popWidth == 0) popWidth = GetWidth();
    // Three rows of 20 show at 60; eight would need 160 and are held to a popHeight of 100.
    shownHeight = std::min(shown->GetElmCount() * rowHeight, popHeight);
    combo::Place(*popup, combo::Placement{popHeight, shownHeight, popWidth, ueSlide != 0, anchor});
    combo::RollDown(*popup, rollDown, true);
}

void ZPanelTableEditElement::CollapseList()
{
    if (popup) combo::CollapseList(*popup, anchor, popWidth, false);
}

LRESULT ZPanelTableEditElement::OnLButtonUp(HWND host, WPARAM, LPARAM l)
{
    if (!isEnable() || !FromPopup(l)) return 0;
    // The new caption is stored before the canvas and the listener are told, so they can read it.
    SetCaption(popup->GetSelectStr());
    if (host) InvalidateRect(host, nullptr, FALSE);
    CollapseList();
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    TellListener(ZELEMENT_VALUE_CHANGED);
    return 0;
}

LRESULT ZPanelTableEditElement::OnKillFocus(HWND, WPARAM, LPARAM l)
{
    isFocus(0);
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    HWND from = reinterpret_cast<HWND>(l);
    if (GetZEdit() && GetZEdit()->GetHWND() && from == GetZEdit()->GetHWND()) isFocus(0);
    ZRichEditInCanpus* inner = richEdit ? richEdit->GetEdit() : nullptr;
    // The editor passes its own window in l after writing its text into the cell, so nothing is
    // left to do but drop the focus.
    if (inner && inner->GetHWND() && from == inner->GetHWND()) {
        isFocus(0);
        return 0;
    }
    if (FromPopup(l)) {
        CollapseList();
        TellCanvas(ZELEMENT_FOCUS_MOVED);
        TellListener(ZELEMENT_VALUE_CHANGED);
    }
    return 0;
}

// ---- text input ------------------------------------------------------------------------

void ZPanelTableEditElement::Forward(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The message goes to the panel's window, not to the inner editor, and is dropped when there
    // is none.
    if (richEdit && richEdit->GetHWND()) SendMessageA(richEdit->GetHWND(), msg, wParam, lParam);
}

LRESULT ZPanelTableEditElement::OnChar(HWND, WPARAM w, LPARAM l)
{
    Forward(WM_CHAR, w, l);
    return 0;
}

LRESULT ZPanelTableEditElement::OnIMEChar(HWND, WPARAM w, LPARAM l)
{
    Forward(WM_IME_CHAR, w, l);
    return 0;
}

LRESULT ZPanelTableEditElement::OnIMEComposition(HWND, WPARAM, LPARAM) { return 0; }

LRESULT ZPanelTableEditElement::OnIMEStartComposition(HWND, WPARAM w, LPARAM l)
{
    Forward(WM_IME_STARTCOMPOSITION, w, l);
    return 0;
}

LRESULT ZPanelTableEditElement::OnIMEKeyDown(HWND, WPARAM w, LPARAM l)
{
    Forward(WM_IME_KEYDOWN, w, l);
    return 0;
}

LRESULT ZPanelTableEditElement::OnIMENotify(HWND, WPARAM w, LPARAM l)
{
    Forward(WM_IME_NOTIFY, w, l);
    return 0;
}
