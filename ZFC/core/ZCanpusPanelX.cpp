// The canvas panel: its lists, bars and area, the bar layout, scrolling by the bars'
// notices and the wheel, rebuilds, and the area and element factories.
#include "ZCanpusPanelX.h"

#include "ZCanpusPanelXArea.h"
#include "ZEditInCanpus.h"
#include "ZPanelColorChoseElement.h"
#include "ZPanelElementList.h"
#include "ZPanelSuusikiComboEditElement.h"
#include "ZPanelSuusikiEditElement.h"
#include "ZScrollControl2.h"
#include "core/CanvasBars.h"
#include "core/CanvasKeys.h"
#include "core/CanvasRefs.h"
#include "core/CanvasRules.h"
#include "core/ControlWindow.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelSearchEditElement.h"
#include "ZPanelCarenderElement.h"
#include "ZPanelPassIconButtonElement.h"
#include "ZPanelEditComboElement.h"
#include "ZComboPopup.h"
#include "ZPanelTabBElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelButtonElement.h"
#include "ZPanelTableCheckElement.h"
#include "ZPanelTableEditElement.h"
#include "ZSimpleTableCPXArea.h"

namespace {
// The area constructors take a plain char*, so the const of the literal is cast away. Writing
// through this pointer would be undefined behaviour.
char* Empty() { return const_cast<char*>(""); }

// Builds whichever area class the caller names; each must offer a constructor with these same
// eight arguments. Position and size start at zero because AdjustControl later moves the area to
// the room the bars leave.
template <class Area>
Area* NewArea(ZPanelElementList* list, ZScrollControl2* v, ZScrollControl2* h, ZApliElement* apli)
{
    return new Area(Empty(), 0, 0, 0, 0, list, v, h, apli);
}
}  // namespace

ZCanpusPanelX::ZCanpusPanelX(char* caption, int left, int top, int width, int height,
                             ZApliElement* apli)
    : ZPanelX(caption, left, top, width, height), apli(apli), panelList(new ZPanelElementList),
      gazouList(new ZPanelElementList), paperList(new ZPanelElementList),
      vScroll(canvasbars::NewVertical()), hScroll(canvasbars::NewHorizontal()), area(nullptr)
{
    // ReplaceArea tests area before deleting the old one, so the null set in the initialiser list
    // is needed for this first call. The area is given the element list and both bars, which
    // therefore have to exist already.
    ReplaceArea(NewArea<ZCanpusPanelXArea>(panelList, vScroll, hScroll, apli));
}

ZCanpusPanelX::~ZCanpusPanelX()
{
    // The area's window goes first, while the lists and bars it was built with are still whole.
    DestroyOwnedWindow(area);
    // The elements go while the area's shared pop-ups and editors still exist: an element
    // lets go of what it borrowed as it is deleted.
    delete panelList;
    delete gazouList;
    delete paperList;
    delete area;
    // The area was built with pointers to both bars, so they are deleted after it.
    canvasbars::Delete(vScroll);
    canvasbars::Delete(hScroll);
}

// Takes ownership of the new area and deletes the old one, its window before the object. The new
// area gets the picture list and the addresses of the panel's two scroll offsets. Nothing here
// moves existing elements over to the new area's hit list, editors or pop-ups, so choose the area
// before calling the element factories.
void ZCanpusPanelX::ReplaceArea(ZCanpusPanelXArea* fresh)
{
    // Null on the call from the constructor, when there is no earlier area to remove.
    if (area) {
        DestroyOwnedWindow(area);
        delete area;
    }
    area = fresh;
    area->SetGazouZPanelElementList(gazouList);
    area->SetDrawLeft(&drawLeft);
    area->SetDrawTop(&drawTop);
}

// The constructor has already made an area of this kind, so this call is for going back to it
// after another kind, or for starting with a fresh one.
void ZCanpusPanelX::CreateZCanpusPanelXArea()
{
    ReplaceArea(NewArea<ZCanpusPanelXArea>(panelList, vScroll, hScroll, apli));
}

// Like the other area swaps, this belongs before the panel's Show: the new area gets its window
// from OnCreate, and ReplaceArea itself does not show it.
void ZCanpusPanelX::CreateZMessageRowCPXArea()
{
    ReplaceArea(NewArea<ZMessageRowCPXArea>(panelList, vScroll, hScroll, apli));
}

void ZCanpusPanelX::CreateZMouseOnFocusCPXArea()
{
    ReplaceArea(NewArea<ZMouseOnFocusCPXArea>(panelList, vScroll, hScroll, apli));
}

void ZCanpusPanelX::CreateZTabCPXArea()
{
    ReplaceArea(NewArea<ZTabCPXArea>(panelList, vScroll, hScroll, apli));
}

void ZCanpusPanelX::InitSansyoControlFunc(ZCanpusPanelX*) {}

void InitControlFunc(ZCanpusPanelX* panel, void (*fn)(ZCanpusPanelX*))
{
    // A null function is accepted and leaves the panel as it is.
    if (fn) fn(panel);
}

// ---- window -------------------------------------------------------------------------------

void ZCanpusPanelX::Show(HWND parent, int id)
{
    // OnCreate has stored the handle earlier, while the window was still being made; this stores
    // the value that ShowControlWindow returns.
    SetHWND(ShowControlWindow(this, "ZCanpusPanelX", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZCanpusPanelX::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    // The first WM_SIZE comes before CreateWindowEx returns: AdjustControl needs the
    // window by then.
    SetHWND(hwnd);
    ZCountBitMapControl();
    // The area becomes a child window here, before the first WM_SIZE, so AdjustControl already has
    // a window to move when that message comes.
    area->Show(hwnd, 1);
    return 0;
}

LRESULT ZCanpusPanelX::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    AdjustControl();
    return 0;
}

// Lays out the bars and the area for the present client size and content size, then redraws.
// OnSize calls it, and it also suits a change of content that leaves the window size alone.
void ZCanpusPanelX::AdjustControl()
{
    HWND hwnd = GetHWND();
    // Without a window there is no client size to measure. Nothing is lost by returning, since the
    // WM_SIZE sent during creation runs the layout again.
    if (!hwnd) return;
    RECT client;
    GetClientRect(hwnd, &client);
    canvas::View offsets{drawLeft, drawTop, 0, 0};
    // The layout works from the client size, the full content size, the current offsets and the
    // bar thickness. Its result holds a flag and a rectangle for each bar and the size left over
    // for the area.
    canvas::BarLayout bars = canvas::LayoutBars(client.right, client.bottom, GetViewWidth(),
                                                GetViewHeight(), offsets,
                                                canvasbars::Thickness(vScroll));
    // One needed bar is enough to show both; Place then gives each bar its own part of the layout.
    // If neither is needed, no Show call is made, but both are still placed.
    if (bars.vertical || bars.horizontal) {
        canvasbars::Show(hScroll, hwnd, ZCANPUS_HSCROLL_ID);
        canvasbars::Show(vScroll, hwnd, ZCANPUS_VSCROLL_ID);
    }
    canvasbars::Place(hScroll, bars.hBar);
    canvasbars::Place(vScroll, bars.vBar);
    area->Move(client.left, client.top, bars.area.cx, bars.area.cy, 1);
    // Called outright because a move to the same size brings no WM_SIZE, although the content or
    // the offsets may have changed since the last drawing.
    Repaint();
}

// Draws first and invalidates afterwards, so the new picture is ready when WM_PAINT arrives. The
// window is not erased in between. Before the area has a window, just Draw runs.
void ZCanpusPanelX::Repaint()
{
    area->Draw();
    if (area->GetHWND()) InvalidateRect(area->GetHWND(), nullptr, FALSE);
}

// Handles notices in the form of WM_COMMAND, where the low word of wParam names the sender and
// lParam carries a value instead of the usual control handle. For a bar that value is the new
// offset: the vertical id with lParam 120 sets drawTop to 120 and repaints. The elements were
// given the address of drawTop by Borrow, so none of them has to be told.
LRESULT ZCanpusPanelX::OnCommand(HWND, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ZCANPUS_VSCROLL_ID:
        drawTop = static_cast<int>(lParam);
        Repaint();
        break;
    case ZCANPUS_HSCROLL_ID:
        drawLeft = static_cast<int>(lParam);
        Repaint();
        break;
    case ZCANPUS_FOCUS_CHANGED:
        // Here lParam is an element address sent as an integer. The cast adjusts nothing, so the
        // sender must pass a ZPanelControlElement pointer, not one to a derived class that might
        // sit at another address. Null means no element and is ignored.
        if (lParam) area->RedrawElm(reinterpret_cast<ZPanelControlElement*>(lParam));
        break;
    default: break;
    }
    return 0;
}

// Turns a wheel message into one step of the vertical bar, whatever the size of the turn: deltas
// of 120 and 240 both give a single step. drawTop is not touched here; it changes when the bar's
// notice reaches OnCommand.
LRESULT ZCanpusPanelX::OnMouseWheel(HWND, WPARAM wParam, LPARAM)
{
    if (!canvasbars::Shown(vScroll)) return 0;
    // HIWORD gives an unsigned value, so the cast to short brings back the sign. A high word of
    // 0xFF88 becomes -120 and steps down; without the cast it would be 65416 and step up.
    auto delta = static_cast<short>(HIWORD(wParam));
    if (delta > 0) canvasbars::Step(vScroll, canvas::kScrollUp, 0);
    else if (delta < 0) canvasbars::Step(vScroll, canvas::kScrollDown, 0);
    return 0;
}

// Asks the elements in the area's update list, not the whole of panelList, and stops at the first
// that reports a change. Null entries are skipped, and an empty list gives 0.
int ZCanpusPanelX::IsUpdate()
{
    for (ZPanelControlElement* e : canvas::Refs(area->GetUpdElmList()))
        if (e && e->IsUpdate()) return 1;
    return 0;
}

// ---- rebuilds -----------------------------------------------------------------------------

void ZCanpusPanelX::InitControl()
{
    // Empties the panel for a full rebuild. The area resets itself first, then the remaining
    // reference lists are emptied, and the elements are deleted last, so that no list is left
    // pointing at a deleted element. paperList and elementNumber are left as they are.
    area->InitControl();
    // The area keeps these through its own rebuild, but the elements they point at are
    // deleted below.
    area->GetRadioBtListList()->Release();
    area->GetMessageRowList()->Release();
    area->GetResizeColumnFixList()->Release();
    area->GetResizeRowFixList()->Release();
    // A single pointer rather than a list, but it may also name an element about to be deleted.
    area->SetDropFileElm(nullptr);
    gazouList->Release();
    panelList->Release();
    // Written in place, because the area was given the addresses of these two members. The bars
    // are reset along with them, so that bar positions and offsets start again together.
    drawLeft = 1;
    drawTop = 1;
    canvasbars::Reset(vScroll);
    canvasbars::Reset(hScroll);
}

// Clears the selection and the pictures but keeps the elements of panelList. References to the
// pictures are dropped before gazouList deletes them.
void ZCanpusPanelX::InitPanel()
{
    ZPanelControlWrapList* selection = area->GetSelectionTrueList();
    // Selected elements from panelList live on after this call, so their flags are cleared while
    // the list can still find them. Emptying the list alone would leave them marked as selected.
    for (ZPanelControlElement* e : canvas::Refs(selection))
        if (e) e->isSelection(0);
    selection->Release();
    // The numbering factories add one before they use the counter, so the next element they make
    // gets id 1.
    elementNumber = 0;
    area->GetGazouMouseCheckList()->Release();  // its references first, then the pictures
    // The element under the mouse is forgotten just when it is one of the pictures about to be
    // deleted. An element of panelList survives and may stay current.
    if (gazouList->GetSearchElement(area->GetMouseOnElement())) area->InitMouseOnElm();
    area->InitGazouLbtOnElement();
    gazouList->Release();
}

// Puts the initial caption back on the elements of panelList; pictures and paper elements are not
// covered. It does not repaint, so the caller has to follow with Repaint to show the result.
void ZCanpusPanelX::InitCaptionPanel()
{
    for (ZPanelControlElement* e : canvas::Owned(panelList)) e->SetCaption(e->GetInitCaption());
}

// ---- element factories --------------------------------------------------------------------

void ZCanpusPanelX::Borrow(ZPanelControlElement* e)
{
    e->SetDrawLeft(&drawLeft);
    e->SetDrawTop(&drawTop);
}

// Shows the pattern of the editing factories: announce the shared editor to the area, create the
// element in its owning list, then lend it the editor, a hit list entry and the scroll offsets.
// The element owns none of what it is lent. Keep the announcement ahead of the matching getter
// when adding a factory.
ZPanelSuusikiEditElement* ZCanpusPanelX::CreateZPanelSuusikiEditElement(char* caption, int left,
                                                                         int top, int width,
                                                                         int height)
{
    area->IsSuusikiEditCreateBl(1);
    // This counter is shared with the formula combo and the two numbered table cells, so a formula
    // field made first gets 1 and a table cell made next gets 2.
    ++elementNumber;
    ZPanelSuusikiEditElement* e =
        panelList->CreateZPanelSuusikiEditElement(caption, left, top, width, height);
    e->SetZEdit(area->GetZSuusikiEdit());
    // Adding to the hit list returns the new entry, and the element is told which one is its own.
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    e->SetId(elementNumber);
    return e;
}

// Borrows both the formula editor and the combo pop-up, so both are announced to the area before
// either getter is called.
ZPanelSuusikiComboEditElement* ZCanpusPanelX::CreateZPanelSuusikiComboEditElement(char* caption,
                                                                                   int left, int top,
                                                                                   int width, int height)
{
    area->IsSuusikiEditCreateBl(1);
    area->IsComboCreateBl(1);
    ++elementNumber;
    ZPanelSuusikiComboEditElement* e =
        panelList->CreateZPanelSuusikiComboEditElement(caption, left, top, width, height);
    e->SetZEdit(area->GetZSuusikiEdit());
    e->SetPopUp(area->GetComboPop());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    e->SetId(elementNumber);
    return e;
}

// Joins the hit list without being told its entry, and takes no number, editor or pop-up.
ZPanelColorChoseElement* ZCanpusPanelX::CreateZPanelColorChoseElement(char* caption, int left,
                                                                       int top, int width,
                                                                       int height)
{
    ZPanelColorChoseElement* e =
        panelList->CreateZPanelColorChoseElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

// ---- label and edit elements ----
#include "ZEditInCanpus.h"
#include "ZPanelEditElement.h"
#include "ZPanelLabelElement.h"

// A plain label is not put in the hit list; it gets nothing but the scroll offsets. The mouse-move
// label below is the variant that is entered there.
ZPanelLabelElement* ZCanpusPanelX::CreateZPanelLabelElement(char* caption, int left, int top, int width,
                                        int height)
{
    ZPanelLabelElement* e = panelList->CreateZPanelLabelElement(caption, left, top, width, height);
    Borrow(e);
    return e;
}

ZPanelMouseMoveLabelElement* ZCanpusPanelX::CreateZPanelMouseMoveLabelElement(char* caption, int left, int top, int width,
                                        int height)
{
    ZPanelMouseMoveLabelElement* e = panelList->CreateZPanelMouseMoveLabelElement(caption, left, top, width, height);
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

// Unlike the column and row header labels that follow, this one stays out of the hit list.
ZPanelHeaderLabelElement* ZCanpusPanelX::CreateZPanelHeaderLabelElement(char* caption, int left, int top, int width,
                                        int height)
{
    ZPanelHeaderLabelElement* e = panelList->CreateZPanelHeaderLabelElement(caption, left, top, width, height);
    Borrow(e);
    return e;
}

ZPanelColumnHeaderLabelElement* ZCanpusPanelX::CreateZPanelColumnHeaderLabelElement(char* caption, int left, int top, int width,
                                        int height)
{
    ZPanelColumnHeaderLabelElement* e = panelList->CreateZPanelColumnHeaderLabelElement(caption, left, top, width, height);
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

ZPanelRowHeaderLabelElement* ZCanpusPanelX::CreateZPanelRowHeaderLabelElement(char* caption, int left, int top, int width,
                                        int height)
{
    ZPanelRowHeaderLabelElement* e = panelList->CreateZPanelRowHeaderLabelElement(caption, left, top, width, height);
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

ZPanelRowHeaderSecondNameLabelElement* ZCanpusPanelX::CreateZPanelRowHeaderSecondNameLabelElement(char* caption, int left, int top, int width,
                                        int height)
{
    ZPanelRowHeaderSecondNameLabelElement* e = panelList->CreateZPanelRowHeaderSecondNameLabelElement(caption, left, top, width, height);
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

// The five edit factories from here on differ mainly in the editor they borrow. The announcing
// call and the getter must name the same editor, so change them as a pair.
ZPanelEditElement* ZCanpusPanelX::CreateZPanelEditElement(char* caption, int left, int top, int width,
                                        int height)
{
    area->IsEditCreateBl(1);
    ZPanelEditElement* e = panelList->CreateZPanelEditElement(caption, left, top, width, height);
    e->SetZEdit(area->GetZEdit());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

// Returns the same class as the plain edit; the difference lies in the list's create call and in
// the editor that is lent.
ZPanelEditElement* ZCanpusPanelX::CreateZPanelHankakuEditElement(char* caption, int left, int top, int width,
                                        int height)
{
    area->IsEditHankakuCreateBl(1);
    ZPanelEditElement* e = panelList->CreateZPanelHankakuEditElement(caption, left, top, width, height);
    e->SetZEdit(area->GetZHankakuEdit());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

// Again a ZPanelEditElement, this time with the editor from GetZNumberEdit, which the number edit
// combo borrows as well.
ZPanelEditElement* ZCanpusPanelX::CreateZPanelHankakuNumberEditElement(char* caption, int left, int top, int width,
                                        int height)
{
    area->IsEditNumberCreateBl(1);
    ZPanelEditElement* e = panelList->CreateZPanelHankakuNumberEditElement(caption, left, top, width, height);
    e->SetZEdit(area->GetZNumberEdit());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

ZPanelPassEditElement* ZCanpusPanelX::CreateZPanelPassEditElement(char* caption, int left, int top, int width,
                                        int height)
{
    area->IsEditPassCreateBl(1);
    ZPanelPassEditElement* e = panelList->CreateZPanelPassEditElement(caption, left, top, width, height);
    e->SetZEdit(area->GetZPassEdit());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

// The multi-line editor has its own setter, SetZEditMultiLine, in place of SetZEdit.
ZPanelMultiLineEditElement* ZCanpusPanelX::CreateZPanelMultiLineEditElement(char* caption, int left, int top, int width,
                                        int height)
{
    area->IsEditMultiCreateBl(1);
    ZPanelMultiLineEditElement* e = panelList->CreateZPanelMultiLineEditElement(caption, left, top, width, height);
    e->SetZEditMultiLine(area->GetZEditMultiLine());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

// ---- lines, shapes, dividers and message rows ----
#include "ZPanelLineElement.h"
#include "ZPanelMessageRowElement.h"

// Goes into paperList rather than panelList. InitControl and InitCaptionPanel therefore leave it
// alone, and it lives until the panel is destroyed.
ZPanelPaperElement* ZCanpusPanelX::CreateZPanelPaperElement(char* caption, int left, int top, int width,
    int height)
{
    ZPanelPaperElement* e = paperList->CreateZPanelPaperElement(caption, left, top, width, height);
    Borrow(e);
    return e;
}

// Rectangles, round rectangles and the two line kinds after them take the offsets alone; the
// mouse-on rectangle between them also joins the hit list.
ZPanelRectElement* ZCanpusPanelX::CreateZPanelRectElement(char* caption, int left, int top, int width,
    int height)
{
    ZPanelRectElement* e = panelList->CreateZPanelRectElement(caption, left, top, width, height);
    Borrow(e);
    return e;
}

ZPanelRoundRectElement* ZCanpusPanelX::CreateZPanelRoundRectElement(char* caption, int left, int top, int width,
    int height)
{
    ZPanelRoundRectElement* e = panelList->CreateZPanelRoundRectElement(caption, left, top, width, height);
    Borrow(e);
    return e;
}

ZPanelMouseOnRectElement* ZCanpusPanelX::CreateZPanelMouseMoveRectElement(char* caption, int left, int top, int width,
    int height)
{
    ZPanelMouseOnRectElement* e = panelList->CreateZPanelMouseMoveRectElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelLineElement* ZCanpusPanelX::CreateZPanelLineElement(char* caption, int left, int top, int width,
    int height)
{
    ZPanelLineElement* e = panelList->CreateZPanelLineElement(caption, left, top, width, height);
    Borrow(e);
    return e;
}

ZPanelTableLineElement* ZCanpusPanelX::CreateZPanelTableLineElement(char* caption, int left, int top, int width,
    int height)
{
    ZPanelTableLineElement* e = panelList->CreateZPanelTableLineElement(caption, left, top, width, height);
    Borrow(e);
    return e;
}

// The one line kind here that is entered in the hit list.
ZPanelKeisenLineElement* ZCanpusPanelX::CreateZPanelKeisenLineElement(char* caption, int left, int top, int width,
    int height)
{
    ZPanelKeisenLineElement* e = panelList->CreateZPanelKeisenLineElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

// Entered in two of the area's lists, the hit list and the divider list. Both just refer to the
// element; panelList owns it.
ZPanelDividerElement* ZCanpusPanelX::CreateZPanelDividerElement(char* caption, int left, int top, int width,
    int height)
{
    ZPanelDividerElement* e = panelList->CreateZPanelDividerElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    area->GetDividerList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelCaptionDividerElement* ZCanpusPanelX::CreateZPanelCaptionDividerElement(char* caption, int left, int top, int width,
    int height)
{
    ZPanelCaptionDividerElement* e = panelList->CreateZPanelCaptionDividerElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    area->GetDividerList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelMessageRowElement* ZCanpusPanelX::CreateZPanelMessageRowElement(char* caption, int left, int top, int width,
    int height)
{
    ZPanelMessageRowElement* e = panelList->CreateZPanelMessageRowElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    // The area keeps this list through its own rebuild, which is why InitControl empties it
    // separately before deleting the elements.
    area->GetMessageRowList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

// ---- check boxes, radio buttons, combos, date fields and colour elements ----

ZPanelCheckBoxElement* ZCanpusPanelX::CreateZPanelCheckBoxElement(char* caption, int left, int top,
                                                                  int width, int height)
{
    ZPanelCheckBoxElement* e =
        panelList->CreateZPanelCheckBoxElement(caption, left, top, width, height);
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

// Makes the button but does not put it in the area's radio lists, so grouping has to be done by
// the caller.
ZPanelRadioButtonElement* ZCanpusPanelX::CreateZPanelRadioButtonElement(char* caption, int left,
                                                                        int top, int width,
                                                                        int height)
{
    ZPanelRadioButtonElement* e =
        panelList->CreateZPanelRadioButtonElement(caption, left, top, width, height);
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

ZPanelComboBoxElement* ZCanpusPanelX::CreateZPanelComboBoxElement(char* caption, int left, int top,
                                                                  int width, int height)
{
    area->IsComboCreateBl(1);
    ZPanelComboBoxElement* e =
        panelList->CreateZPanelComboBoxElement(caption, left, top, width, height);
    e->SetPopUp(area->GetComboPop());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

// Creates the same element class as the plain combo, through the same list call. What sets it
// apart is the pop-up: the check pop-up is announced and lent instead of the plain one.
ZPanelComboBoxElement* ZCanpusPanelX::CreateZPanelComboCheckBoxElement(char* caption, int left,
                                                                       int top, int width,
                                                                       int height)
{
    area->IsComboCheckCreateBl(1);
    ZPanelComboBoxElement* e =
        panelList->CreateZPanelComboBoxElement(caption, left, top, width, height);
    e->SetPopUp(area->GetComboCheckPop());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

// Search fields (flat and framed).
namespace {
// Does the lending common to both search fields, whose classes differ, hence the template. The
// caller must have announced the combo pop-up and the plain editor to the area before this runs.
template <class Field>
Field* LendSearchShares(Field* e, ZCanpusPanelXArea* area)
{
    e->SetPopUp(area->GetComboPop());
    e->SetZEdit(area->GetZEdit());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    return e;
}
}  // namespace

ZPanelSearchEditElement* ZCanpusPanelX::CreateZPanelSearchEditElement(char* caption, int left,
                                                                       int top, int width,
                                                                       int height)
{
    // Announced in statements of their own ahead of the nested call, since LendSearchShares goes
    // straight to the getters.
    area->IsComboCreateBl(1);
    area->IsEditCreateBl(1);
    auto* e = LendSearchShares(
        panelList->CreateZPanelSearchEditElement(caption, left, top, width, height), area);
    Borrow(e);
    return e;
}

ZPanelSearchEditRectElement* ZCanpusPanelX::CreateZPanelSearchEditRectElement(char* caption,
                                                                               int left, int top,
                                                                               int width,
                                                                               int height)
{
    area->IsComboCreateBl(1);
    area->IsEditCreateBl(1);
    auto* e = LendSearchShares(
        panelList->CreateZPanelSearchEditRectElement(caption, left, top, width, height), area);
    Borrow(e);
    return e;
}

// ---- file, picture, colour and password-button elements ----
#include "ZPanelFileDroperElement.h"

namespace {
// Enters an element in the ordinary hit list, tells it its entry and returns it with its own type,
// so a create call can be wrapped without a cast. Borrow is still left to the caller.
template <class Kind>
Kind* InHitList(Kind* e, ZCanpusPanelXArea* area)
{
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    return e;
}
}  // namespace

ZPanelFileDroperElement* ZCanpusPanelX::CreateZPanelFileDroperElement(char* caption, int left, int top, int width, int height)
{
    ZPanelFileDroperElement* e = panelList->CreateZPanelFileDroperElement(caption, left, top, width, height);
    // The entry comes from the picture hit list, although the element itself belongs to panelList.
    // InitPanel empties that list along with the pictures.
    e->SetMouseOnWrapelm(area->GetGazouMouseCheckList()->AddZPanelControlWrapElement(e));
    // The drop list entry is separate and is not handed to the element.
    area->GetDropFileList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelFileExpRowElement* ZCanpusPanelX::CreateZPanelFileExpRowElement(char* caption, int left, int top, int width, int height)
{
    auto* e = InHitList(panelList->CreateZPanelFileExpRowElement(caption, left, top, width, height), area);
    Borrow(e);
    return e;
}

ZPanelFileLabelElement* ZCanpusPanelX::CreateZPanelFileLabelElement(char* caption, int left, int top, int width, int height)
{
    auto* e = InHitList(panelList->CreateZPanelFileLabelElement(caption, left, top, width, height), area);
    Borrow(e);
    return e;
}

ZPanelFileKaiwaLabelElement* ZCanpusPanelX::CreateZPanelFileKaiwaLabelElement(char* caption, int left, int top, int width, int height)
{
    auto* e = InHitList(panelList->CreateZPanelFileKaiwaLabelElement(caption, left, top, width, height), area);
    Borrow(e);
    return e;
}

#include "ZPanelGazouPngElement.h"

namespace {
// The counterpart of InHitList for pictures, which use the picture hit list so that InitPanel can
// drop their entries together. The element must already be in the list passed as images, because
// its id is taken from the count.
template <class Kind>
Kind* AsPicture(Kind* e, ZPanelElementList* images, ZCanpusPanelXArea* area)
{
    e->SetMouseOnWrapelm(area->GetGazouMouseCheckList()->AddZPanelControlWrapElement(e));
    // The picture was created before this call, so the count includes it: the third picture in the
    // list gets id 3. This is apart from elementNumber, so a picture and a table cell can carry
    // the same id.
    e->SetId(static_cast<std::uint64_t>(images->GetCount()));
    return e;
}
}  // namespace

ZPanelGazouPngElement* ZCanpusPanelX::CreateZPanelGazouPngElement(char* caption, int left, int top, int width, int height)
{
    // Owned by gazouList, so it goes in both InitPanel and InitControl, whereas elements of
    // panelList go in InitControl alone.
    auto* e = AsPicture(gazouList->CreateZPanelGazouPngElement(caption, left, top, width, height), gazouList, area);
    Borrow(e);
    return e;
}

ZPanelGazouPngElement2* ZCanpusPanelX::CreateZPanelGazouPngElement2(char* caption, int left, int top, int width, int height)
{
    auto* e = AsPicture(gazouList->CreateZPanelGazouPngElement2(caption, left, top, width, height), gazouList, area);
    Borrow(e);
    return e;
}

// Also a drop target, so that a file dropped on it reaches it without its owner's help.
ZPanelImageElement* ZCanpusPanelX::CreateZPanelImageElement(char* caption, int left, int top, int width, int height)
{
    // Uses the ordinary hit list, unlike the file dropper, so InitPanel leaves its mouse entry in
    // place.
    auto* e = InHitList(panelList->CreateZPanelImageElement(caption, left, top, width, height), area);
    area->GetDropFileList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

// Like the colour icon, password button and file icon label after it, needs no editor, pop-up or
// number; a hit list entry and the offsets are enough.
ZPanelBitmapElement* ZCanpusPanelX::CreateZPanelBitmapElement(char* caption, int left, int top, int width, int height)
{
    auto* e = InHitList(panelList->CreateZPanelBitmapElement(caption, left, top, width, height), area);
    Borrow(e);
    return e;
}

ZPanelColorIConElement* ZCanpusPanelX::CreateZPanelColorIConElement(char* caption, int left, int top, int width, int height)
{
    auto* e = InHitList(panelList->CreateZPanelColorIConElement(caption, left, top, width, height), area);
    Borrow(e);
    return e;
}

ZPanelPassIconButtonElement* ZCanpusPanelX::CreateZPanelPassIconButtonElement(char* caption, int left, int top, int width, int height)
{
    auto* e = InHitList(panelList->CreateZPanelPassIconButtonElement(caption, left, top, width, height), area);
    Borrow(e);
    return e;
}

ZPanelFileIconLabelElement* ZCanpusPanelX::CreateZPanelFileIconLabelElement(char* caption, int left, int top, int width, int height)
{
    auto* e = InHitList(panelList->CreateZPanelFileIconLabelElement(caption, left, top, width, height), area);
    Borrow(e);
    return e;
}

// Date fields and the combo kinds beside the plain combo (edit, number and font combos).
ZPanelCarenderElement* ZCanpusPanelX::CreateZPanelCarenderElement(char* caption, int left, int top,
                                                                  int width, int height)
{
    // The date pop-up follows the same order as the editors: announce it, create the element, then
    // lend what the getter returns.
    area->IsCarenderPopCreateBl(1);
    ZPanelCarenderElement* e =
        panelList->CreateZPanelCarenderElement(caption, left, top, width, height);
    e->SetCarenderPop(area->GetCarenderPop());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

// Borrows the combo pop-up and the plain editor, the same pair the search fields use.
ZPanelEditComboElement* ZCanpusPanelX::CreateZPanelEditComboElement(char* caption, int left,
                                                                    int top, int width, int height)
{
    area->IsComboCreateBl(1);
    area->IsEditCreateBl(1);
    ZPanelEditComboElement* e =
        panelList->CreateZPanelEditComboElement(caption, left, top, width, height);
    e->SetPopUp(area->GetComboPop());
    e->SetZEdit(area->GetZEdit());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

// Shares its class with the edit combo above but borrows the number editor. The pop-up is the same
// one.
ZPanelEditComboElement* ZCanpusPanelX::CreateZPanelNumberEditComboElement(char* caption, int left,
                                                                          int top, int width,
                                                                          int height)
{
    area->IsComboCreateBl(1);
    area->IsEditNumberCreateBl(1);
    ZPanelEditComboElement* e =
        panelList->CreateZPanelNumberEditComboElement(caption, left, top, width, height);
    e->SetPopUp(area->GetComboPop());
    e->SetZEdit(area->GetZNumberEdit());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

// Borrows the check pop-up, not the plain combo's, so a change to that pop-up also affects the
// check combo.
ZPanelFontComboBoxElement* ZCanpusPanelX::CreateZPanelFontComboBoxElement(char* caption, int left,
                                                                          int top, int width,
                                                                          int height)
{
    area->IsComboCheckCreateBl(1);
    ZPanelFontComboBoxElement* e =
        panelList->CreateZPanelFontComboBoxElement(caption, left, top, width, height);
    e->SetPopUp(area->GetComboCheckPop());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

// ---- button elements, sheet tab, spin arrow, switch, select button, icon and picture
// buttons, icon label ----

ZPanelButtonElement* ZCanpusPanelX::CreateZPanelButtonElement(char* caption, int left, int top,
    int width, int height)
{
    // The button factories from here on add themselves to the hit list without keeping the entry
    // it returns, in contrast to the edit and combo kinds.
    ZPanelButtonElement* e = panelList->CreateZPanelButtonElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelLbtButtonElement* ZCanpusPanelX::CreateZPanelLbtButtonElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelLbtButtonElement* e = panelList->CreateZPanelLbtButtonElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelLeftRightButtonElement* ZCanpusPanelX::CreateZPanelLeftRightButtonElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelLeftRightButtonElement* e = panelList->CreateZPanelLeftRightButtonElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelPlusButtonElement* ZCanpusPanelX::CreateZPanelPlusButtonElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelPlusButtonElement* e = panelList->CreateZPanelPlusButtonElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

// An element drawn within the canvas and owned by panelList, as is the slider below; neither is
// connected here to the panel's own vScroll and hScroll.
ZPanelScrollButtonElement* ZCanpusPanelX::CreateZPanelScrollButtonElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelScrollButtonElement* e = panelList->CreateZPanelScrollButtonElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelScrollSliderElement* ZCanpusPanelX::CreateZPanelScrollSliderElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelScrollSliderElement* e = panelList->CreateZPanelScrollSliderElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelTabBElement* ZCanpusPanelX::CreateZPanelTabBElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelTabBElement* e = panelList->CreateZPanelTabBElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelUpDownBtElement* ZCanpusPanelX::CreateZPanelUpDownBtElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelUpDownBtElement* e = panelList->CreateZPanelUpDownBtElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelHorizonSwitchElement* ZCanpusPanelX::CreateZPanelHorizonSwitchElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelHorizonSwitchElement* e = panelList->CreateZPanelHorizonSwitchElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelSelectButtonElement* ZCanpusPanelX::CreateZPanelSelectButtonElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelSelectButtonElement* e = panelList->CreateZPanelSelectButtonElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

// Besides the hit list entry, it borrows the area's tool handle. IsToolCreateBl comes before
// GetHTool, in the same order as with the editors, and the bottom-label, PNG and SVG buttons
// repeat the pair.
ZPanelIconButtonElement* ZCanpusPanelX::CreateZPanelIconButtonElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelIconButtonElement* e = panelList->CreateZPanelIconButtonElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    area->IsToolCreateBl(1);
    e->SetHTool(area->GetHTool());
    Borrow(e);
    return e;
}

ZPanelIconButtonBottomLbElement* ZCanpusPanelX::CreateZPanelIconButtonBottomLbElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelIconButtonBottomLbElement* e = panelList->CreateZPanelIconButtonBottomLbElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    area->IsToolCreateBl(1);
    e->SetHTool(area->GetHTool());
    Borrow(e);
    return e;
}

// Unlike the two icon buttons above, this one is given no tool handle.
ZPanelIconButtonLabelElement* ZCanpusPanelX::CreateZPanelIconButtonLabelElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelIconButtonLabelElement* e = panelList->CreateZPanelIconButtonLabelElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

// Stays out of the hit list, as the plain label does, and gets the offsets alone.
ZPanelIconLabelElement* ZCanpusPanelX::CreateZPanelIconLabelElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelIconLabelElement* e = panelList->CreateZPanelIconLabelElement(caption, left, top, width, height);
    Borrow(e);
    return e;
}

ZPanelPngButtonElement* ZCanpusPanelX::CreateZPanelPngButtonElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelPngButtonElement* e = panelList->CreateZPanelPngButtonElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    area->IsToolCreateBl(1);
    e->SetHTool(area->GetHTool());
    Borrow(e);
    return e;
}

ZPanelSvgButtonElement* ZCanpusPanelX::CreateZPanelSvgButtonElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelSvgButtonElement* e = panelList->CreateZPanelSvgButtonElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    area->IsToolCreateBl(1);
    e->SetHTool(area->GetHTool());
    Borrow(e);
    return e;
}

ZPanelLabelButtonElement* ZCanpusPanelX::CreateZPanelLabelButtonElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelLabelButtonElement* e = panelList->CreateZPanelLabelButtonElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

// Table cells: the grid cell, the check cell and the formula bar's reference field.
#include "ZPanelTableCheckElement.h"
#include "ZPanelTableEditElement.h"

// A grid cell needs two shared things, the rich editor and the combo pop-up, as well as a number.
// The number comes from the counter used by the formula fields, so ids do not repeat among these
// kinds until InitPanel sets the counter back.
ZPanelTableEditElement* ZCanpusPanelX::CreateZPanelTableEditElement(char* caption, int left, int top, int width,
                                                                    int height)
{
    area->IsRichEditCreateBl(1);
    area->IsComboCreateBl(1);
    ++elementNumber;
    ZPanelTableEditElement* e = panelList->CreateZPanelTableEditElement(caption, left, top, width, height);
    e->SetId(elementNumber);
    e->SetZEdit(area->GeZRichEdit());
    e->SetPopUp(area->GetComboPop());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

// Takes a number and the rich editor like the grid cell, but no pop-up, so there is no combo call
// here.
ZPanelTableCheckElement* ZCanpusPanelX::CreateZPanelTableCheckElement(char* caption, int left, int top, int width,
                                                                      int height)
{
    area->IsRichEditCreateBl(1);
    ++elementNumber;
    ZPanelTableCheckElement* e = panelList->CreateZPanelTableCheckElement(caption, left, top, width, height);
    e->SetId(elementNumber);
    e->SetZEdit(area->GeZRichEdit());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

// Has an editor of its own kind, takes no number, and is not told its hit list entry.
ZPanelTableSansyoEditElement* ZCanpusPanelX::CreateZPanelTableSansyoEditElement(char* caption, int left, int top,
                                                                                int width, int height)
{
    area->IsSansyoEditCreateBl(1);
    ZPanelTableSansyoEditElement* e =
        panelList->CreateZPanelTableSansyoEditElement(caption, left, top, width, height);
    e->SetZEdit(area->GetZSansyoEdit());
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

// Table areas.
#include "ZSimpleTableCPXArea.h"

// Swaps in the table area under the same conditions as the other area factories: before the panel
// is shown and before elements are made.
void ZCanpusPanelX::CreateZSimpleTableCPXArea()
{
    ReplaceArea(NewArea<ZSimpleTableCPXArea>(panelList, vScroll, hScroll, apli));
}
