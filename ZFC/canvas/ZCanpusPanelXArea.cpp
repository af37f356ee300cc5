// The canvas area's structure, lifecycle and drawing: its lists, the shared windows it
// lends, the frozen bands, and the paint of everything into its back buffer.
#include "ZCanpusPanelXArea.h"

#include <windowsx.h>

#include <algorithm>
#include <typeinfo>

#include "DragArea.h"
#include "ZCarenderPopup.h"
#include "ZComboPopup.h"
#include "ZEdit.h"
#include "ZEditInCanpus.h"
#include "ZFileListX.h"
#include "ZIntListX.h"
#include "ZPanelElementList.h"
#include "canvas/CanvasArea.h"
#include "canvas/CanvasBars.h"
#include "canvas/CanvasPaint.h"
#include "containers/FormulaBudget.h"
#include "core/ControlWindow.h"
#include "core/GdiScopes.h"
#include "core/MouseLoop.h"

using canvas::Refs;
using canvasarea::FrozenOf;
using canvasarea::ViewOf;

namespace {
// Each call makes a separate empty list, so no two list members of the area share their contents.
std::unique_ptr<ZPanelControlWrapList> NewRefs() { return std::make_unique<ZPanelControlWrapList>(); }
std::unique_ptr<ZPanelControlWrapListList> NewRows()
{
    return std::make_unique<ZPanelControlWrapListList>();
}

// The literal's const is cast away to fit the char* caption parameters. The text may only be read
// through this pointer; writing to it would be undefined behaviour.
char* Empty() { return const_cast<char*>(""); }

// An in-canvas editor as the area lends it: empty, 10 points, Enter moves down.
std::unique_ptr<ZEditInCanpus> NewEditor()
{
    auto e = std::make_unique<ZEditInCanpus>(Empty(), 0, 0, 0, 0);
    e->GetFontable()->SetFontSize(10);
    e->SetSusumuIchi(VK_DOWN);
    return e;
}

// Gives derived editors the same settings as NewEditor but keeps their concrete type. Editor must
// offer the same five-argument constructor, so a change to the common settings has to be made in
// both functions.
template <class Editor>
std::unique_ptr<Editor> NewEditorOf()
{
    auto e = std::make_unique<Editor>(Empty(), 0, 0, 0, 0);
    e->GetFontable()->SetFontSize(10);
    e->SetSusumuIchi(VK_DOWN);
    return e;
}

// Hides by size, not by ShowWindow: the window still exists and a later Move can bring it back. A
// control whose window was not created is skipped.
void Collapse(ZControl* c)
{
    if (c && c->GetHWND()) c->Move(0, 0, 0, 0, 1);
}
}  // namespace

// Only the control objects are made here. Their windows come later, in CreateSharedWindows, which
// reads the flags while the area's own window is being created, so the flags must be set before
// Show.
ZCanpusPanelXArea::ZCanpusPanelXArea(char* caption, int left, int top, int width, int height,
                                     ZPanelElementList* panelList, ZScrollControl2* vertical,
                                     ZScrollControl2* horizontal, ZApliState* apli)
    : ZBitMapControl(caption, left, top, width, height), life(loop::NewLife()), apli(apli),
      mouseCheckList(NewRefs()), gazouMouseCheckList(NewRefs()), focusList(NewRefs()),
      keyRows(NewRows()), updList(NewRefs()), selectable(NewRefs()), selection(NewRefs()),
      editSelection(NewRefs()), movablePrint(NewRows()), tableCtlRows(NewRows()),
      ownComboPop(std::make_unique<ZComboPopup>(const_cast<char*>("ZComboPopup"), 0, 0, 0, 0)),
      comboCheckPop(std::make_unique<ZComboCheckPopup>(Empty(), 0, 0, 0, 0)),
      carenderPop(std::make_unique<ZCarenderPopup>(Empty(), 0, 0, 0, 0)),
      editMulti(std::make_unique<ZEditMultiLine>(Empty(), 0, 0, 0, 0)), edit(NewEditor()),
      hankakuEdit(NewEditor()), numberEdit(NewEditor()), passEdit(NewEditor()),
      sansyoEdit(NewEditorOf<ZSansyoEditInCanpus>()),
      richEdit(std::make_unique<ZRichEditPanel>(Empty(), 0, 0, 0, 0)),
      suusikiEdit(NewEditorOf<ZSuusikiEdit>()), panelList(panelList), vScroll(vertical),
      hScroll(horizontal), fixColumns(NewRefs()), fixRows(NewRefs()), fixRightColumns(NewRefs()),
      fixBottomRows(NewRefs()), fixRowPrintKeys(NewRefs()),
      dragArea(std::make_unique<DragArea>(Empty(), 0, 0, 0, 0)),
      arrowCursor(LoadCursor(nullptr, IDC_ARROW)), sizeWECursor(LoadCursor(nullptr, IDC_SIZEWE)),
      sizeNSCursor(LoadCursor(nullptr, IDC_SIZENS)), selectedColumnHeaders(NewRefs()),
      selectedRowHeaders(NewRefs()), columnHeaders(NewRefs()), rowHeaders(NewRefs()),
      dragLine(std::make_unique<DragLine>(Empty(), 0, 0, 0, 0)),
      setsumei(std::make_unique<SetsumeiArea>(Empty(), 0, 0, 0, 0)), radioGroups(NewRows()),
      messageRows(NewRefs()), selectedFiles(std::make_unique<ZFileListX>()),
      unenableMenus(std::make_unique<ZIntListX>()), changeList(NewRefs()), dividers(NewRefs()),
      shadowDivider(canvasbars::NewShadow()), dropTargets(NewRefs())
{
    // comboPop is the pointer used to show, move and reset the combo pop-up, while ownComboPop
    // holds the ownership. If comboPop is pointed at another pop-up, DestroySharedWindows still
    // destroys only the owned one.
    comboPop = ownComboPop.get();
    comboCheckPop->SetRMenu(ZCOMBOCHECK_MENU);
    comboCheckPop->SetCommandCtrl(nullptr);
    dragArea->SetListenerCtrl(this);
    dragLine->SetListenerCtrl(this);
    setsumei->SetListenerCtrl(this);
}

ZCanpusPanelXArea::~ZCanpusPanelXArea()
{
    // The windows go first, while the control objects are still alive; members are destroyed after
    // this body. DeleteShadow has to come second because DestroySharedWindows still asks
    // shadowDivider for its window.
    DestroySharedWindows();
    canvasbars::DeleteShadow(shadowDivider);
}

int ZCanpusPanelXArea::ClientWidth() const
{
    RECT r;
    // A client rectangle starts at 0, so its right edge is the width. Before the window exists, or
    // if the call fails, the control's stored width is used.
    if (GetHWND() && GetClientRect(GetHWND(), &r)) return r.right;
    return GetWidth();
}

int ZCanpusPanelXArea::ClientHeight() const
{
    RECT r;
    if (GetHWND() && GetClientRect(GetHWND(), &r)) return r.bottom;
    return GetHeight();
}

ZPanelControlElement* ZCanpusPanelXArea::GetFocusElement() const
{
    // The focus is held as a list wrapper, taken from keyRows by MoveFocus or from focusList by
    // PressHovered. No wrapper means no focus, so callers must expect null.
    return focusWrap ? focusWrap->GetZPanelControlElement() : nullptr;
}

void ZCanpusPanelXArea::ForgetElement(const ZPanelControlElement* e)
{
    // To be called before an element goes away, so that later mouse and key events do not reach it
    // through these pointers. The lists are left as they are.
    if (!e) return;
    if (GetFocusElement() == e) focusWrap = nullptr;
    // The loop runs over the addresses of the members, so it clears the members themselves and not
    // copies of them.
    for (ZPanelControlElement** held :
         {&mouseOn, &gazouDragged, &resizeColumn, &resizeRow, &toolElm, &dropElm, &dividerDragged})
        if (*held == e) *held = nullptr;
}

// ---- frozen bands -----------------------------------------------------------------------

void ZCanpusPanelXArea::AddFixColumnControl(ZPanelControlElement* e)
{
    // The names cross over: the cells of a frozen column stand at the left of the rows, so they
    // serve as row headers, whose edges HoverStep tests for a height change. The NonResize variant
    // freezes the element without offering that edge.
    AddFixColumnControlNonResize(e);
    rowHeaders->AddZPanelControlWrapElement(e);
}

void ZCanpusPanelXArea::AddFixColumnControlNonResize(ZPanelControlElement* e)
{
    if (!e) return;
    // Left columns, right columns and the corner all get the address of this one member. It stays
    // valid as long as the area lives, so the elements must not use it after that.
    e->SetDrawLeft(&fixDrawLeft);
    fixColumns->AddZPanelControlWrapElement(e);
}

void ZCanpusPanelXArea::AddFixRowControl(ZPanelControlElement* e)
{
    // The counterpart of AddFixColumnControl: a frozen row's cells head the columns, so they join
    // columnHeaders and their edges can change a column's width.
    AddFixRowControlNonResize(e);
    columnHeaders->AddZPanelControlWrapElement(e);
}

void ZCanpusPanelXArea::AddFixRowControlNonResize(ZPanelControlElement* e)
{
    if (!e) return;
    e->SetDrawTop(&fixDrawTop);
    fixRows->AddZPanelControlWrapElement(e);
}

void ZCanpusPanelXArea::AddFixRightColumnControl(ZPanelControlElement* e)
{
    if (!e) return;
    e->SetDrawLeft(&fixDrawLeft);
    fixRightColumns->AddZPanelControlWrapElement(e);
}

void ZCanpusPanelXArea::AddFixBottomRowControl(ZPanelControlElement* e)
{
    if (!e) return;
    e->SetDrawTop(&fixDrawTop);
    fixBottomRows->AddZPanelControlWrapElement(e);
}

void ZCanpusPanelXArea::SetFixCornerElm(ZPanelControlElement* e)
{
    // Stored before the null test, so passing null removes the corner. A real corner gets both
    // offsets, since it stands still in both directions.
    fixCorner = e;
    if (!e) return;
    e->SetDrawLeft(&fixDrawLeft);
    e->SetDrawTop(&fixDrawTop);
}

// ---- window -------------------------------------------------------------------------------

void ZCanpusPanelXArea::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZCanpusPanelXArea", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZCanpusPanelXArea::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZBitMapControl::OnCreate(hwnd, wParam, lParam);  // counts the bitmap and makes it
    // The shared windows need hwnd as their parent or owner, so this is the earliest point at
    // which they can be made. Returning 0 from WM_CREATE lets the creation go on.
    CreateSharedWindows(hwnd);
    return 0;
}

void ZCanpusPanelXArea::CreateSharedWindows(HWND hwnd)
{
    // Each flag decides whether its control gets a window at all. A control without its flag stays
    // windowless, which is why Collapse, Hide and AddPlacement test GetHWND first.
    if (flags.comboCheck) comboCheckPop->Show(hwnd, 1);
    if (flags.number) {
        numberEdit->Show(hwnd, 1);
        numberEdit->SetNumberOnly(1);
    }
    if (flags.hankaku) {
        hankakuEdit->Show(hwnd, 1);
        hankakuEdit->SetNoJapanese(1);
    }
    if (flags.edit) edit->Show(hwnd, ZCANPUS_EDIT_ID);
    if (flags.editMulti) editMulti->Show(hwnd, 1);
    if (flags.pass) {
        passEdit->Show(hwnd, 1);
        passEdit->SetNoJapanese(1);
        // The message needs an existing window, so it follows Show. It makes the edit control
        // display an asterisk for each character typed.
        SendMessageA(passEdit->GetHWND(), EM_SETPASSWORDCHAR, '*', 0);
    }
    if (flags.carender) carenderPop->Show(hwnd, 1);
    if (flags.combo) comboPop->Show(hwnd, 1);
    // The list is looked at once, at creation. If selectable elements are added only later,
    // flags.dragArea must be set or the rubber band has no window.
    if (selectable->GetCount() > 0 || flags.dragArea) dragArea->Show(hwnd, 1);
    // The drag line and the size caption follow the same rule: headers must already be listed, or
    // flags.resize must be set.
    if (columnHeaders->GetCount() > 0 || rowHeaders->GetCount() > 0 || flags.resize) {
        dragLine->Show(hwnd, 1);
        setsumei->Show(hwnd, 1);
    }
    if (flags.tool) {
        hTool = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, 1, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, hwnd, nullptr,
                                reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE)),
                                nullptr);
        toolInfo.cbSize = sizeof toolInfo;
        // With TTF_SUBCLASS the tooltip control watches the area's mouse messages by itself, so
        // the area does not have to relay them.
        toolInfo.uFlags = TTF_SUBCLASS;
        toolInfo.hwnd = hwnd;
        toolInfo.hinst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE));
        // The tool starts out covering the whole client area; ShowTooltipFor later narrows the
        // rectangle to a single element.
        GetClientRect(hwnd, &toolInfo.rect);
        toolInfo.lpszText = Empty();
        if (hTool) SendMessageA(hTool, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&toolInfo));
    }
    if (flags.rich) richEdit->Show(hwnd, ZCANPUS_RICHEDIT_ID);
    if (flags.sansyo) sansyoEdit->Show(hwnd, ZCANPUS_SANSYOEDIT_ID);
    if (flags.suusiki) suusikiEdit->Show(hwnd, ZCANPUS_SUUSIKIEDIT_ID);
    if (flags.divider) canvasbars::ShowShadow(shadowDivider, hwnd);
}

LRESULT ZCanpusPanelXArea::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    // The bitmap must have its new size before Draw, which paints into it. The shared windows are
    // collapsed last because they were placed for the old layout.
    ReSizeBitMap(hwnd);
    Draw();
    HideSharedWindows();
    return 0;
}

// Every size change closes an open editor or pop-up: they are hidden by an empty size.
void ZCanpusPanelXArea::HideSharedWindows()
{
    // This list takes comboPop, the pop-up in use, where DestroySharedWindows takes ownComboPop.
    // Apart from that, both lists must name the same controls, so a new shared window has to be
    // added to each.
    for (ZControl* c : std::initializer_list<ZControl*>{
             comboCheckPop.get(), numberEdit.get(), hankakuEdit.get(), edit.get(), editMulti.get(),
             passEdit.get(), carenderPop.get(), comboPop, richEdit.get(), sansyoEdit.get(),
             suusikiEdit.get(), dragArea.get(), dragLine.get(), setsumei.get()})
        Collapse(c);
    canvasbars::PlaceShadow(shadowDivider, canvas::Placement{});
}

LRESULT ZCanpusPanelXArea::OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The pop-ups and feedback windows are owned, not children: they go with the area.
    DestroySharedWindows();
    return ZBitMapControl::OnDestroy(hwnd, wParam, lParam);
}

void ZCanpusPanelXArea::DestroySharedWindows()
{
    for (ZControl* c : std::initializer_list<ZControl*>{
             comboCheckPop.get(), numberEdit.get(), hankakuEdit.get(), edit.get(), editMulti.get(),
             passEdit.get(), carenderPop.get(), ownComboPop.get(), richEdit.get(), sansyoEdit.get(),
             suusikiEdit.get(), dragArea.get(), dragLine.get(), setsumei.get()})
        DestroyOwnedWindow(c);
    // The tooltip is a window owned by the area's, and Windows may already have destroyed it along
    // with its owner, hence the IsWindow test. Clearing hTool lets the destructor run this again
    // after OnDestroy.
    if (hTool && IsWindow(hTool)) DestroyWindow(hTool);
    hTool = nullptr;
    if (HWND shadow = canvasbars::ShadowWindow(shadowDivider); shadow && IsWindow(shadow))
        DestroyWindow(shadow);
}

HBRUSH ZCanpusPanelXArea::OnCTLColorStatic(HWND, WPARAM wParam, LPARAM lParam)
{
    // Windows sends WM_CTLCOLORSTATIC for read-only and disabled edit controls, so it gets the
    // same answer as WM_CTLCOLOREDIT.
    return ZEdit::AnswerCtlColorEdit(wParam, lParam);
}

HBRUSH ZCanpusPanelXArea::OnCTLColorEdit(HWND, WPARAM wParam, LPARAM lParam)
{
    return ZEdit::AnswerCtlColorEdit(wParam, lParam);
}

// Losing the window focus does not change focusWrap: an element stays the focused one while a
// shared editor has the keyboard.
LRESULT ZCanpusPanelXArea::OnKillFocus(HWND, WPARAM, LPARAM) { return 0; }

LRESULT ZCanpusPanelXArea::OnMouseWheel(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return PassToParent(hwnd, WM_MOUSEWHEEL, wParam, lParam);
}

// ---- rebuild ------------------------------------------------------------------------------

void ZCanpusPanelXArea::InitControl()
{
    using canvasarea::Empty;
    // Drops the area's references before its elements are replaced. The using above selects
    // canvasarea::Empty, because this file's own Empty() takes no argument and would otherwise be
    // the one found.
    for (ZPanelControlWrapList* l :
         {fixColumns.get(), fixRows.get(), fixRowPrintKeys.get(), fixRightColumns.get(),
          fixBottomRows.get(), mouseCheckList.get(), gazouMouseCheckList.get(), focusList.get(),
          updList.get(), selectable.get(), selection.get(), editSelection.get(),
          columnHeaders.get(), rowHeaders.get(), changeList.get(), dividers.get(),
          dropTargets.get()})
        Empty(l);
    for (ZPanelControlWrapListList* rows : {movablePrint.get(), keyRows.get(), tableCtlRows.get()}) {
        // The row lists are emptied in place and not replaced, so their addresses stay the same.
        rows->Release();
        rows->initialize();
    }
    mouseOn = nullptr;
    fixCorner = nullptr;
    resizeColumn = nullptr;
    resizeRow = nullptr;
    // This wrapper belonged to keyRows or focusList, both of which were cleared above, so it must
    // not be kept.
    focusWrap = nullptr;
    gazouDragged = nullptr;
    dividerDragged = nullptr;
    toolElm = nullptr;
    comboPop->InitElm();
    comboCheckPop->InitElm();
}

// ---- drawing ------------------------------------------------------------------------------

void ZCanpusPanelXArea::DrawPanelList()
{
    // The formula cells among the elements share one budget for their values.
    formulabudget::Draw draw;
    canvas::DrawVisible(GetMemHDC(), canvas::Owned(panelList), ViewOf(*this));
}

void ZCanpusPanelXArea::Draw()
{
    // Paints in layers: ground, elements, pictures, then the frozen bands, so that scrolled
    // content passes beneath the bands. Only the back buffer changes; the caller must invalidate
    // the window to bring the result to the screen.
    HDC dc = GetMemHDC();
    if (!dc) return;
    canvas::PaintGround(dc, ViewOf(*this), GetBackGroundC()->GetDefCr(), GetPenC()->GetDefCr());
    DrawPanelList();
    DrawGazouPnlList();
    DrawFix();
    DrawRightFix();
}

bool ZCanpusPanelXArea::ShiftsOnScroll() const
{
    // Compares the exact type, so a class derived from one of these four answers false and is
    // drawn in full on each scroll. A new subclass that should shift its pixels has to be named
    // here.
    const std::type_info& kind = typeid(*this);
    return kind == typeid(ZCanpusPanelXArea) || kind == typeid(ZMouseOnFocusCPXArea) ||
           kind == typeid(ZMessageRowCPXArea) || kind == typeid(ZTabCPXArea);
}

// Scrolls by moving the pixels already in the back buffer and painting only the strips that the
// move uncovers. If the plan allows no move, everything is drawn again.
void ZCanpusPanelXArea::ScrollDrawn(int dx, int dy)
{
    HDC dc = GetMemHDC();
    canvas::ScrollPlan plan;
    if (dc && ShiftsOnScroll()) {
        // The far edges of the frozen bands, measured from the elements themselves. Frozen rows
        // ending at 20 and 45 give rowsBottom 45; with no frozen rows it stays 0.
        int rowsBottom = 0, columnsRight = 0;
        for (ZPanelControlElement* e : Refs(fixRows.get()))
            if (e) rowsBottom = std::max(rowsBottom, e->GetBottom());
        for (ZPanelControlElement* e : Refs(fixColumns.get()))
            if (e) columnsRight = std::max(columnsRight, e->GetRight());
        plan = canvas::PlanScroll(ViewOf(*this), FrozenOf(*this), rowsBottom, columnsRight, dx, dy);
    }
    if (!plan.move) {
        Draw();
    } else {
        const RECT& f = plan.from;
        // Source and target are the same bitmap, so this copy has to come before Draw, which would
        // overwrite the pixels to be moved.
        BitBlt(dc, plan.to.x, plan.to.y, f.right - f.left, f.bottom - f.top, dc, f.left, f.top,
               SRCCOPY);
        // Starts as an empty region and grows by union, so several strips, even overlapping ones,
        // form a single clip.
        gdi::Region strips(CreateRectRgn(0, 0, 0, 0));
        for (const RECT& r : plan.paint) {
            gdi::Region one(CreateRectRgnIndirect(&r));
            CombineRgn(strips.get(), strips.get(), one.get(), RGN_OR);
        }
        gdi::SavedDC saved(dc);
        // Draw still goes through all its layers, but the clip keeps the shifted pixels outside
        // the strips as they are.
        SelectClipRgn(dc, strips.get());
        Draw();
    }
    // No erase is asked for, since the paint comes from a complete back buffer and erasing first
    // would only flicker.
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, FALSE);
}

void ZCanpusPanelXArea::DrawGazouPnlList()
{
    if (GetMemHDC()) canvas::DrawVisible(GetMemHDC(), canvas::Owned(gazouList), ViewOf(*this));
}

void ZCanpusPanelXArea::DrawFix()
{
    if (!GetMemHDC()) return;
    canvas::DrawFrozen(GetMemHDC(), Refs(fixRows.get()), Refs(fixColumns.get()), fixCorner,
                       ViewOf(*this), FrozenOf(*this), GetBackGroundC()->GetDefCr());
}

void ZCanpusPanelXArea::DrawRightFix()
{
    if (!GetMemHDC()) return;
    canvas::DrawFrozenRight(GetMemHDC(), Refs(fixRightColumns.get()), ViewOf(*this),
                            FrozenOf(*this), GetBackGroundC()->GetDefCr());
}

int ZCanpusPanelXArea::FrozenListOf(const ZPanelControlElement* e) const
{
    auto in = [e](const ZPanelControlWrapList* l) {
        // The lookup takes a non-const pointer, hence the cast; it is used here only to ask
        // whether the element is listed.
        return l->GetControlWrapElement(const_cast<ZPanelControlElement*>(e)) != nullptr;
    };
    // The first match wins: an element in both the frozen columns and the frozen rows is reported
    // as a Column. The int result is cast back to canvas::FrozenList by the callers.
    if (in(fixColumns.get())) return static_cast<int>(canvas::FrozenList::Column);
    if (in(fixRows.get())) return static_cast<int>(canvas::FrozenList::Row);
    if (in(fixRightColumns.get())) return static_cast<int>(canvas::FrozenList::RightColumn);
    if (in(fixBottomRows.get())) return static_cast<int>(canvas::FrozenList::BottomRow);
    return static_cast<int>(canvas::FrozenList::None);
}

void ZCanpusPanelXArea::RedrawElm(ZPanelControlElement* e)
{
    if (!e) return;
    RECT at = canvas::ClientRectOf(*e);
    auto list = static_cast<canvas::FrozenList>(FrozenListOf(e));
    // The frozen list and the client position decide whether the element is painted at all. The
    // window is invalidated either way.
    if (canvas::RedrawWanted(list, at.left, at.top, FrozenOf(*this))) canvasarea::Redraw(*this, e);
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, FALSE);
}

// ---- the selection's corners --------------------------------------------------------------

ZPanelControlElement* ZCanpusPanelXArea::GetSelectionLeftTopElm()
{
    ZPanelControlElement* best = nullptr;
    // A candidate replaces the best only if it lies at least as far left and at least as high, so
    // ties go to the later one. With (10,10) followed by (30,5) neither beats the other and the
    // first stays, so the answer can depend on the list order. An empty selection gives null.
    for (ZPanelControlElement* e : Refs(selection.get()))
        if (e && (!best || (best->GetLeft() >= e->GetLeft() && best->GetTop() >= e->GetTop())))
            best = e;
    return best;
}

ZPanelControlElement* ZCanpusPanelXArea::GetSelectionRightBottomElm()
{
    ZPanelControlElement* best = nullptr;
    // The mirror of the search above, with right and bottom edges: both must reach at least as far
    // as the best so far.
    for (ZPanelControlElement* e : Refs(selection.get()))
        if (e && (!best || (e->GetRight() >= best->GetRight() && e->GetBottom() >= best->GetBottom())))
            best = e;
    return best;
}

void ZCanpusPanelXArea::Hide(ZControl* window)
{
    // Does the same as Collapse, but as a member, so that the mouse code can use it too.
    if (window && window->GetHWND()) window->Move(0, 0, 0, 0, 1);
}
