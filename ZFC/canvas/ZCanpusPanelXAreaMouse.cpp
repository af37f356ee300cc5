// The canvas area's mouse input: hover tracking in a nested loop with the fixed hit
// order, header-edge resizing, picture and divider drags, the rubber band, clicks and
// the selection they leave, context menus, drops, and the commands the area routes.
#include "ZCanpusPanelXArea.h"

#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "DragArea.h"
#include "ZCarenderPopup.h"
#include "ZComboPopup.h"
#include "ZControl.h"
#include "ZEditInCanpus.h"
#include "ZIntListX.h"
#include "ZModalHook.h"
#include "ZPanelElementList.h"
#include "ZSjisText.h"
#include "canvas/CanvasArea.h"
#include "canvas/CanvasBars.h"
#include "canvas/CanvasKeys.h"
#include "core/ControlWindow.h"
#include "core/MouseLoop.h"
#include "core/ZLibraryState.h"

using canvas::Refs;
using canvasarea::FrozenOf;
using canvasarea::PointOf;
using canvasarea::Redraw;
using canvasarea::ScreenCorner;
using canvasarea::ViewOf;

namespace {
// The size caption shown while a header edge is dragged.
void SizeCaption(char* out, size_t size, int pixels)
{
    // A size of 120 gives "幅:120ピクセル". snprintf cuts the text to the buffer, including its
    // terminating zero.
    std::snprintf(out, size, "幅:%dピクセル", pixels);
}

bool IsClass(const ZPanelControlElement* e, const char* name)
{
    // A null element simply answers false, so callers may pass mouseOn without testing it.
    return e && std::strcmp(e->GetMyClassName(), name) == 0;
}

bool IsEditKind(const ZPanelControlElement* e)
{
    // The elements that DragAndRenewSelectionList also puts in editSelection. The names are
    // compared exactly, so a new edit class must be added here to be counted.
    static const char* const kinds[] = {"ZPanelEditElement", "ZPanelMultiLineEditElement",
                                        "ZPanelSuusikiEditElement", "ZPanelSuusikiComboEditElement",
                                        "ZPanelTableEditElement"};
    for (const char* k : kinds)
        if (IsClass(e, k)) return true;
    return false;
}

void SetCursorOnce(HCURSOR c)
{
    // Sets the cursor only on a change, since this runs on each mouse move.
    if (GetCursor() != c) SetCursor(c);
}

// The screen rectangle of a shown window with a size, as a placement.
void AddPlacement(std::vector<canvas::Placement>& out, const ZControl* c)
{
    RECT r;
    if (!c || !c->GetHWND() || !IsWindowVisible(c->GetHWND()) || !GetWindowRect(c->GetHWND(), &r))
        return;
    // A window hidden by an empty size still counts as visible to Windows, so only this test
    // leaves it out. A window from (100,50) to (300,250) becomes the placement 100, 50, 200, 200.
    if (r.right > r.left && r.bottom > r.top)
        out.push_back(canvas::Placement{r.left, r.top, r.right - r.left, r.bottom - r.top});
}

INT_PTR TrackMenu(void* data)
{
    // Runs inside ZRunModal, which passes the call data through as a plain pointer. TPM_RETURNCMD
    // makes the chosen command the return value, with 0 for a dismissed menu, so the caller sends
    // the command itself.
    auto* call = static_cast<ZPopupMenuCall*>(data);
    return TrackPopupMenu(call->menu, TPM_LEFTBUTTON | TPM_RETURNCMD, call->at.x, call->at.y, 0,
                          call->owner, nullptr);
}
}  // namespace

// The high bit of the key state means pressed and makes the SHORT negative. The state is the one
// that belongs to the message being handled.
bool ZCanpusPanelXArea::CtrlHeld() const { return GetKeyState(VK_CONTROL) < 0; }

// ---- hover --------------------------------------------------------------------------------

LRESULT ZCanpusPanelXArea::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Kept for the steps that get no position of their own, such as picking the dragged picture or
    // closing the rubber band.
    lastClient = PointOf(lParam);
    if (wParam & MK_LBUTTON) {
        // Drag steps belong to a press this area took.
        if (GetCapture() == hwnd) DragStep(hwnd, lastClient);
        return 0;
    }
    return HoverLoop(hwnd, wParam, lParam);
}

LRESULT ZCanpusPanelXArea::HoverLoop(HWND hwnd, WPARAM, LPARAM lParam)
{
    // With the capture the area also hears moves outside its window, which is how HoverStep
    // notices the pointer leaving.
    SetCapture(hwnd);
    bool keepCapture = false;
    // The move that brought us here is handled first; the nested loop starts only if that step
    // wants to go on tracking.
    if (!HoverStep(hwnd, PointOf(lParam), &keepCapture)) return 0;
    bool dragging = false;
    loop::End end = loop::Run(hwnd, this, life, [&](const MSG& m) {
        // Anything other than a move is dispatched as usual, so presses, keys and paints still
        // reach their handlers during the loop.
        if (m.message != WM_MOUSEMOVE) return loop::Step::Dispatch;
        lastClient = loop::PointIn(hwnd, m);
        // A move with the button down ends the loop, and the drag step then runs outside it.
        if (m.wParam & MK_LBUTTON) {
            dragging = true;
            return loop::Step::Stop;
        }
        return HoverStep(hwnd, lastClient, &keepCapture) ? loop::Step::Consumed : loop::Step::Stop;
    });
    // The area or its window may have been destroyed by a dispatched message. No member may be
    // touched after that, so this test must stay ahead of all the others.
    if (end == loop::End::ObjectGone || end == loop::End::WindowGone) return 0;
    if (dragging) {
        DragStep(hwnd, lastClient);
        return 0;
    }
    if (end != loop::End::Stopped) ExitHover(hwnd);  // a quit or a capture taken away
    return 0;
}

// One move of the hover loop. True: go on tracking; false: the loop ends (the step has
// already let go of the capture, or kept it when *keepCapture says so).
bool ZCanpusPanelXArea::HoverStep(HWND hwnd, POINT p, bool* keepCapture)
{
    // Pop-up placements are in screen coordinates and the elements are not, so both forms of the
    // point are needed. With the corner at (200,100), the client point (15,20) is (215,120) on the
    // screen.
    POINT corner = ScreenCorner(hwnd);
    POINT screen{corner.x + p.x, corner.y + p.y};
    std::vector<canvas::Placement> popups;
    AddPlacement(popups, comboPop);
    AddPlacement(popups, carenderPop.get());
    AddPlacement(popups, editMulti.get());
    std::vector<RECT> escapes{escapeRect, escapeRect2};
    switch (canvas::GateHover(p, screen, ClientWidth(), ClientHeight(), popups, escapes)) {
    case canvas::HoverGate::Outside:
        // The hovered element is cleared before ExitHover, which asks for a leave message only
        // while an element is still hovered.
        ClearMouseOnElm();
        ExitHover(hwnd);
        return false;
    case canvas::HoverGate::OverPopup:
    case canvas::HoverGate::EscapeRect:
        // The pop-up needs the mouse for itself, so the capture is released. The hovered element
        // stays lit, and an armed resize is not changed.
        if (GetCapture() == hwnd) ReleaseCapture();
        return false;
    case canvas::HoverGate::Track: break;
    }

    canvas::View v = ViewOf(*this);
    char text[64];
    // Column edges are tested first, then row edges, then the elements. With no header under the
    // pointer the result is Beyond, which falls through without a change.
    if (columnResizeEnabled) {
        ZPanelControlElement* h = canvas::FirstHolding(Refs(columnHeaders.get()), p);
        canvas::EdgeHover edge =
            h ? canvas::ColumnEdge(h->GetLeft(), h->GetTop(), h->GetWidth(), h->GetHeight(), p, v)
              : canvas::EdgeHover::Beyond;
        // Both results disarm the resize and hide the caption. Inside then goes on to the row and
        // element tests, while Outside ends the loop with the capture kept.
        if (edge == canvas::EdgeHover::Outside || edge == canvas::EdgeHover::Inside) {
            SetCursorOnce(arrowCursor);
            columnResizeArmed = 0;
            Hide(setsumei.get());
            if (edge == canvas::EdgeHover::Outside) {
                *keepCapture = true;
                return false;
            }
        } else if (edge == canvas::EdgeHover::Armed) {
            SetCursorOnce(sizeWECursor);
            // The header is remembered because the drag may carry the pointer over other headers.
            // The loop ends with the capture kept, and OnMouseMove hands on drag steps only while
            // the area has it.
            resizeColumn = h;
            columnResizeArmed = 1;
            canvas::Placement at = canvas::ResizeCaptionPlace(corner, p);
            setsumei->Move(at.x, at.y, at.cx, at.cy, 1);
            SizeCaption(text, sizeof text, h->GetWidth());
            setsumei->SetCaption(text);
            *keepCapture = true;
            return false;
        }
    }
    // The same steps with RowEdge and the vertical cursor. An armed row sets rowResizeArmed, which
    // the press and the release read in place of the column's.
    if (rowResizeEnabled) {
        ZPanelControlElement* h = canvas::FirstHolding(Refs(rowHeaders.get()), p);
        canvas::EdgeHover edge =
            h ? canvas::RowEdge(h->GetLeft(), h->GetTop(), h->GetWidth(), h->GetHeight(), p, v)
              : canvas::EdgeHover::Beyond;
        if (edge == canvas::EdgeHover::Outside || edge == canvas::EdgeHover::Inside) {
            SetCursorOnce(arrowCursor);
            rowResizeArmed = 0;
            Hide(setsumei.get());
            if (edge == canvas::EdgeHover::Outside) {
                *keepCapture = true;
                return false;
            }
        } else if (edge == canvas::EdgeHover::Armed) {
            SetCursorOnce(sizeNSCursor);
            resizeRow = h;
            rowResizeArmed = 1;
            SizeCaption(text, sizeof text, h->GetHeight());
            setsumei->SetCaption(text);
            canvas::Placement at = canvas::ResizeCaptionPlace(corner, p);
            setsumei->Move(at.x, at.y, at.cx, at.cy, 1);
            *keepCapture = true;
            return false;
        }
    }

    auto pick = canvas::PickHover(Refs(fixRows.get()), Refs(fixColumns.get()),
                                  Refs(gazouMouseCheckList.get()), Refs(mouseCheckList.get()), p,
                                  v, FrozenOf(*this));
    // Frozen headers are lit by their own function, which can leave the bands as they are; the
    // winner goes through TakeHover, which redraws them.
    if (pick.frozenRow) FrozenSwitch(pick.frozenRow);
    if (pick.frozenColumn) FrozenSwitch(pick.frozenColumn);
    // Nothing lies under the pointer: the old hover is cleared and the loop goes on, still holding
    // the capture.
    if (!pick.winner) {
        ClearMouseOnElm();
        return true;
    }
    // TakeHover sets mouseOn before ExitHover reads it to ask for the leave message. The loop ends
    // here, and the next mouse move starts a new one.
    TakeHover(pick.winner);
    ExitHover(hwnd);
    return false;
}

void ZCanpusPanelXArea::FrozenSwitch(ZPanelControlElement* e)
{
    e->isMouseOver(1);
    if (mouseOn && mouseOn != e) {
        mouseOn->isMouseOver(0);
        RECT at = canvas::ClientRectOf(*mouseOn);
        auto list = static_cast<canvas::FrozenList>(FrozenListOf(mouseOn));
        // The old element is painted only if no frozen band hides it; otherwise it would be drawn
        // over the band.
        if (canvas::UncoveredByFrozen(list, at.left, at.top, FrozenOf(*this))) Redraw(*this, mouseOn);
    }
    Redraw(*this, e);
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, FALSE);
    // Changed last, because the old element is still needed above for its mark and its repaint.
    mouseOn = e;
}

void ZCanpusPanelXArea::TakeHover(ZPanelControlElement* winner)
{
    winner->isMouseOver(1);
    // A move within the same element ends here, so it costs no repaint.
    if (winner == mouseOn) return;
    if (mouseOn) {
        mouseOn->isMouseOver(0);
        Redraw(*this, mouseOn);
    }
    Redraw(*this, winner);
    // The focus frame stays on top of the hover.
    if (ZPanelControlElement* f = GetFocusElement()) {
        RECT at = canvas::ClientRectOf(*f);
        // A focused element whose corner lies under a frozen band is left out: with fixLeft at 80,
        // one at client x 60 is not redrawn.
        if (at.top >= fixTop && at.left >= fixLeft) Redraw(*this, f);
    }
    // The cells just painted may have covered pictures and bands, so those layers are drawn again
    // in the same order as in Draw.
    DrawGazouPnlList();
    DrawFix();
    DrawRightFix();
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, FALSE);
    mouseOn = winner;
}

void ZCanpusPanelXArea::ClearMouseOnElm()
{
    if (!mouseOn) return;
    mouseOn->isMouseOver(0);
    Redraw(*this, mouseOn);
    DrawGazouPnlList();
    DrawFix();
    DrawRightFix();
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, FALSE);
    // Cleared only after the repaint, which still needs the element.
    mouseOn = nullptr;
}

void ZCanpusPanelXArea::ExitHover(HWND hwnd)
{
    Hide(dragArea.get());
    Hide(dragLine.get());
    Hide(setsumei.get());
    // Disarms the resize: OnLButtonDown ignores a press while either flag is set, so a flag left
    // on would swallow the next click.
    columnResizeArmed = 0;
    rowResizeArmed = 0;
    // Releases only the area's own capture; one held by another window is not disturbed.
    if (GetCapture() == hwnd) ReleaseCapture();
    // Without the capture, the area hears when the pointer leaves it: the hovered
    // element must not stay lit.
    if (mouseOn && IsWindow(hwnd)) {
        // Windows drops this request once it has sent WM_MOUSELEAVE, so it is made again each time
        // the hover ends on an element.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
        leaveTracked = TrackMouseEvent(&track) != FALSE;
    }
}

LRESULT ZCanpusPanelXArea::OnMouseLeave(HWND hwnd, WPARAM, LPARAM)
{
    leaveTracked = false;
    // While the area holds the capture, the hover loop or a drag is still following the pointer
    // and decides about the hovered element itself.
    if (GetCapture() != hwnd) ClearMouseOnElm();
    return 0;
}

// ---- dragging -----------------------------------------------------------------------------

void ZCanpusPanelXArea::DragStep(HWND hwnd, POINT p)
{
    // The kinds of drag are tried in a fixed order: header edge, picture, divider, rubber band.
    // The first that applies takes the whole step.
    if (columnResizeArmed || rowResizeArmed) {
        // The column step fails when the pointer is over no column header or no column was
        // remembered; only then is the row tried.
        if (!ColumnResizeStep(hwnd, p, true)) {
            ZPanelControlElement* rowHeader = canvas::FirstHolding(Refs(rowHeaders.get()), p);
            if (rowHeader && resizeRow) {
                SetCursorOnce(sizeNSCursor);
                // Kept until the release, where a nonzero height tells RenewResizeFixLb that a row
                // was really dragged.
                resizeRowHeight = canvas::ResizedHeight(ViewOf(*this), p.y, resizeRow->GetTop());
                POINT corner = ScreenCorner(hwnd);
                dragLine->Move(corner.x, corner.y + p.y, ClientWidth(), 1, 1);
                char text[64];
                SizeCaption(text, sizeof text, resizeRowHeight);
                canvas::Placement at = canvas::ResizeCaptionPlace(corner, p);
                setsumei->Move(at.x, at.y, at.cx, at.cy, 1);
                setsumei->SetCaption(text);
            } else {
                // The pointer has left the headers, or no row was remembered: the line is hidden
                // and the column is dropped.
                SetCursorOnce(arrowCursor);
                resizeColumn = nullptr;
                columnResizeArmed = 0;  // a row resize stays armed
                Hide(dragLine.get());
            }
        }
        return;
    }
    // As long as the area has any picture, a drag ends here, even if no picture was grabbed.
    // Dividers and the rubber band are then not reached.
    if (gazouList && gazouList->GetCount() > 0) {
        // The picture is chosen on the first step and kept until the release, so passing over
        // another picture does not switch the drag.
        if (!gazouDragged) PrepareGazouDragStart();
        if (gazouDragged) {
            POINT at = canvas::PictureCorner(p, gazouGrab, FrozenOf(*this));
            gazouDragged->Move(at.x, at.y, gazouDragged->GetWidth(), gazouDragged->GetHeight(), 0);
        }
        Draw();
        InvalidateRect(hwnd, nullptr, FALSE);
        return;
    }
    // In the same way, having any divider keeps the rubber band out, whether or not one was
    // grabbed.
    if (dividers->GetCount() > 0) {
        if (!dividerDragged) PrepareDividerDragStart();
        auto* role = dynamic_cast<ZCanpusDividerElm*>(dividerDragged);
        // A fixed divider, or one that gives no range, shows no shadow.
        if (dividerDragged && role && !role->IsFixed() && dividerRange) {
            POINT corner = ScreenCorner(hwnd);
            canvas::View v = ViewOf(*this);
            const RECT& r = *dividerRange;
            int w = dividerDragged->GetWidth(), h = dividerDragged->GetHeight();
            // Only the shadow window moves during the drag, held within the divider's range. The
            // element itself is not moved here; the parent is told on release.
            canvas::Placement at{
                canvas::DividerShadowAt(corner.x + p.x, r.left, r.right, w, v.left, corner.x),
                canvas::DividerShadowAt(corner.y + p.y, r.top, r.bottom, h, v.top, corner.y), w, h};
            canvasbars::PlaceShadow(shadowDivider, at);
        }
        Hide(dragArea.get());
        return;
    }
    if (IsDraggingElement()) return;
    RubberBandStep(hwnd, p, true);
}

bool ZCanpusPanelXArea::ColumnResizeStep(HWND hwnd, POINT p, bool explain)
{
    // Any column header under the pointer will do, not just the one being resized, so the edge can
    // be dragged across its neighbours.
    ZPanelControlElement* header = canvas::FirstHolding(Refs(columnHeaders.get()), p);
    if (!header || !resizeColumn) return false;
    SetCursorOnce(sizeWECursor);
    // Measured from the left edge of the remembered column, not of the header now under the
    // pointer.
    resizeColumnWidth = canvas::ResizedWidth(ViewOf(*this), p.x, resizeColumn->GetLeft());
    POINT corner = ScreenCorner(hwnd);
    // One pixel wide and as tall as the client area, at the pointer's position on the screen.
    // explain controls only the size caption below.
    dragLine->Move(corner.x + p.x, corner.y, 1, ClientHeight(), 1);
    if (explain) {
        char text[64];
        SizeCaption(text, sizeof text, resizeColumnWidth);
        canvas::Placement at = canvas::ResizeCaptionPlace(corner, p);
        setsumei->Move(at.x, at.y, at.cx, at.cy, 1);
        setsumei->SetCaption(text);
    }
    return true;
}

void ZCanpusPanelXArea::RubberBandStep(HWND hwnd, POINT p, bool scroll)
{
    POINT corner = ScreenCorner(hwnd);
    POINT cursor{corner.x + p.x, corner.y + p.y};
    // Both corners are screen points, since dragArea is placed on the screen. Without a band the
    // window is left as it was.
    if (auto band = canvas::RubberBand(pressScreen, cursor))
        dragArea->Move(band->x, band->y, band->cx, band->cy, 1);
    // Scrolling starts only once a band with a real size is showing.
    if (!scroll || !dragArea->GetHWND() || dragArea->GetWidth() <= 0 || dragArea->GetHeight() <= 0)
        return;
    RECT window;
    GetWindowRect(hwnd, &window);
    canvas::ScrollStep step = canvas::AutoScroll(cursor, window);
    // The two directions are independent, so a pointer near a corner can tick both bars in one
    // step. A hidden bar is passed over.
    if (step.dx && canvasbars::Shown(hScroll)) canvasbars::ArrowTick(hScroll, step.dx > 0);
    if (step.dy && canvasbars::Shown(vScroll)) canvasbars::ArrowTick(vScroll, step.dy > 0);
}

ZPanelControlElement* ZCanpusPanelXArea::PrepareGazouDragStart()
{
    gazouDragged = nullptr;
    for (ZPanelControlElement* e : canvas::Owned(gazouList)) {
        // The first picture that reports a press on itself is taken and the search stops.
        if (!e->isOnLbtDown()) continue;
        gazouDragged = e;
        // The difference between a client point and the picture's own corner, so it includes the
        // scroll position and may be negative. A pointer at 120 on a picture at 500 gives -380.
        gazouGrab = POINT{lastClient.x - e->GetLeft(), lastClient.y - e->GetTop()};
        break;
    }
    return gazouDragged;
}

ZPanelControlElement* ZCanpusPanelXArea::PrepareDividerDragStart()
{
    // Both members are reset first, so a search without a result leaves no range from an earlier
    // drag.
    dividerDragged = nullptr;
    dividerRange = nullptr;
    for (ZPanelControlElement* e : Refs(dividers.get())) {
        auto* role = dynamic_cast<ZCanpusDividerElm*>(e);
        // Entries that are not dividers, fixed dividers and unpressed ones are passed over.
        if (!role || role->IsFixed() || !e->isOnLbtDown()) continue;
        dividerDragged = e;
        dividerGrab = POINT{lastClient.x - e->GetLeft(), lastClient.y - e->GetTop()};
        dividerRange = role->GetDividerArea();
        break;
    }
    return dividerDragged;
}

// ---- press and release --------------------------------------------------------------------

LRESULT ZCanpusPanelXArea::OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // On an armed header edge the press starts a resize: the selection, the focus and the
    // remembered header stay as they are, and the moves that follow go to the resize branch of
    // DragStep.
    if (columnResizeArmed || rowResizeArmed) return 0;
    lastClient = PointOf(lParam);
    columnHeaderPressed = 0;
    rowHeaderPressed = 0;
    // DragStep runs only while the area holds the capture, so without this call no drag would
    // follow the press.
    SetCapture(hwnd);
    SetFocus(hwnd);
    // This order matters: the old selection marks are cleared first, then the pressed element is
    // selected and told about the press.
    PrepareDragStart(hwnd, wParam, lParam);
    PrepareMouseOnElmLbt(hwnd, wParam, lParam);
    return 0;
}

void ZCanpusPanelXArea::PrepareDragStart(HWND hwnd, WPARAM, LPARAM lParam)
{
    POINT p = PointOf(lParam);
    canvas::View v = ViewOf(*this);
    // The press is kept twice: in canvas coordinates for the selection on release, and in screen
    // coordinates for the visible band. With the view at (300,0), a press at client (40,25) is
    // (340,25) on the canvas.
    pressCanvas = POINT{v.left + p.x, v.top + p.y};
    POINT corner = ScreenCorner(hwnd);
    pressScreen = POINT{corner.x + p.x, corner.y + p.y};
    if (dragArea->GetHWND()) dragArea->Move(pressScreen.x + 5, pressScreen.y + 5, 1, 1, 1);
    canvasarea::Empty(selectedColumnHeaders.get());
    canvasarea::Empty(selectedRowHeaders.get());
    // A point held by both bands counts as a column header. The release reads these flags, so the
    // press decides what kind of selection is made.
    if (canvas::FirstHolding(Refs(fixRows.get()), p)) columnHeaderPressed = 1;
    else if (canvas::FirstHolding(Refs(fixColumns.get()), p)) rowHeaderPressed = 1;

    bool ctrl = CtrlHeld();
    bool underBand = false;
    for (ZPanelControlElement* e : Refs(selectable.get())) {
        // With Ctrl held the marks stay, so the next selection adds to them.
        if (!e || !e->isSelection() || ctrl) continue;
        e->isSelection(0);
        Redraw(*this, e);
        RECT at = canvas::ClientRectOf(*e);
        // Redrawing an element that reaches under a frozen band can paint over that band, so the
        // bands are then drawn once more, after the loop.
        if (at.left < fixLeft || at.top < fixTop) underBand = true;
    }
    if (underBand) {
        DrawFix();
        DrawRightFix();
    }
}

bool ZCanpusPanelXArea::PressHovered(HWND)
{
    // Empties only the lists; PrepareDragStart has already taken the marks off the elements.
    if (!CtrlHeld()) canvasarea::Empty(selection.get());
    canvasarea::Empty(editSelection.get());
    if (!mouseOn) return false;
    // The focus moves only to an element listed in focusList. A press on any other element leaves
    // the old focus in place.
    if (ZPanelControlWrapElement* w = focusList->GetControlWrapElement(mouseOn)) {
        if (ZPanelControlElement* old = GetFocusElement()) {
            old->isFocus(0);
            Redraw(*this, old);
        }
        focusWrap = w;
    }
    if (canvas::ClientRectOf(*mouseOn).left < fixLeft)
        canvasbars::Step(hScroll, canvas::kScrollLeft, mouseOn->GetWidth());
    return true;
}

void ZCanpusPanelXArea::PrepareMouseOnElmLbt(HWND hwnd, WPARAM, LPARAM)
{
    if (!PressHovered(hwnd)) return;
    // Taken once, so the final call still goes to the pressed element if mouseOn changes on the
    // way.
    ZPanelControlElement* e = mouseOn;
    Redraw(*this, e);
    DrawFix();
    DrawRightFix();
    InvalidateRect(hwnd, nullptr, FALSE);
    // The element joins the selection before it handles the press, so its handler already finds
    // itself selected.
    CeheckSelectionMouseonElm();
    e->OnLButtonDown(hwnd, 0, 0);
}

void ZCanpusPanelXArea::CeheckSelectionMouseonElm()
{
    if (!mouseOn || CtrlHeld() || selection->GetControlWrapElement(mouseOn)) return;
    // Header labels are left out here, because DragAndRenewSelectionList deals with them on
    // release, together with their linked cells.
    if (IsClass(mouseOn, "ZPanelColumnHeaderLabelElement") ||
        IsClass(mouseOn, "ZPanelRowHeaderLabelElement"))
        return;
    selection->AddZPanelControlWrapElement(mouseOn);
}

// DragStep asks this before it draws the rubber band; a nonzero answer would keep the band from
// starting.
int ZCanpusPanelXArea::IsDraggingElement() { return 0; }

int ZCanpusPanelXArea::IsResizing()
{
    // Returns 0 while a header edge is armed and 1 otherwise. The second case also clears the
    // pressed-header flags, so the call is not a mere query.
    if (columnResizeArmed || rowResizeArmed) return 0;
    columnHeaderPressed = 0;
    rowHeaderPressed = 0;
    return 1;
}

LRESULT ZCanpusPanelXArea::OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    lastClient = PointOf(lParam);
    if (GetCapture() == hwnd) ReleaseCapture();
    // A finished resize ends the release here, leaving selection and focus alone.
    if (RenewResizeFixLb(hwnd, wParam, lParam)) return 0;
    if (gazouDragged) {
        POINT corner{gazouDragged->GetLeft(), gazouDragged->GetTop()};
        // The picture is tied to the element under its top left corner, as found among the
        // elements listed for the mouse check.
        ZPanelControlElement* anchor = mouseCheckList->GetPointElement(corner);
        if (auto* picture = dynamic_cast<ZCanpusPictureElm*>(gazouDragged))
            picture->SetLeftTopElm(anchor);
        gazouDragged = nullptr;
    }
    if (dividerDragged) {
        ZPanelControlElement* moved = dividerDragged;
        // Cleared before the message, because the parent may change or rebuild the elements while
        // it handles the move.
        dividerDragged = nullptr;
        canvasbars::PlaceShadow(shadowDivider, canvas::Placement{});
        SendMessageA(GetParent(hwnd), WM_COMMAND, ZCANPUS_DIVIDER_MOVED,
                     reinterpret_cast<LPARAM>(moved));
    }
    // The selection must be settled first: DragAndRenewFocus looks at how many elements it holds.
    DragAndRenewSelectionList(hwnd);
    DragAndRenewFocus(hwnd);
    return 0;
}

int ZCanpusPanelXArea::RenewResizeFixLb(HWND hwnd, WPARAM, LPARAM)
{
    int command = 0;
    // A nonzero size shows that at least one drag step took place. A plain click on an armed edge
    // gives no command, and the release goes on as a normal one.
    if (columnResizeArmed && resizeColumnWidth != 0) command = ZCANPUS_COLUMN_RESIZED;
    else if (rowResizeArmed && resizeRowHeight != 0) command = ZCANPUS_ROW_RESIZED;
    if (!command) return 0;
    SetCursor(arrowCursor);
    // The parent reads the element and its new size during the call.
    SendMessageA(GetParent(hwnd), WM_COMMAND, command, reinterpret_cast<LPARAM>(this));
    // Reset only after the parent has returned. Clearing the size also keeps the next plain click
    // on an edge from counting as a resize.
    if (command == ZCANPUS_COLUMN_RESIZED) {
        resizeColumnWidth = 0;
        resizeColumn = nullptr;
        columnResizeArmed = 0;
    } else {
        resizeRowHeight = 0;
        resizeRow = nullptr;
        rowResizeArmed = 0;
    }
    Hide(dragLine.get());
    Hide(setsumei.get());
    Draw();
    InvalidateRect(hwnd, nullptr, FALSE);
    return 1;
}

void ZCanpusPanelXArea::DragAndRenewSelectionList(HWND hwnd)
{
    canvas::View v = ViewOf(*this);
    // Both corners are canvas points, so a scroll during the drag widens the band. A press at 40
    // with the view at 0 and a release at client 100 with the view at 200 span 40 to 300.
    bandEndCanvas = POINT{v.left + lastClient.x, v.top + lastClient.y};
    canvas::Band band = canvas::BandOf(pressCanvas, bandEndCanvas);
    bool ctrl = CtrlHeld();
    auto select = [this](ZPanelControlElement* e) {
        e->isSelection(1);
        selection->AddZPanelControlWrapElement(e);
    };
    auto cellsOf = [&select](ZPanelControlElement* header) {
        // An element that is not a header has no linked cells and is passed over.
        if (auto* role = dynamic_cast<ZCanpusHeaderElm*>(header))
            for (ZPanelControlElement* cell : Refs(role->GetLinkedList()))
                if (cell) select(cell);
    };
    if (columnHeaderPressed) {
        if (!ctrl) canvasarea::Empty(selection.get());
        auto isHeader = [](const ZPanelControlElement* e) {
            return IsClass(e, "ZPanelColumnHeaderLabelElement");
        };
        for (ZPanelControlElement* h :
             canvas::HeadersInSpan(Refs(fixRows.get()), band.minX, band.maxX, true, isHeader)) {
            // Column headers are only recorded in their own list, while their cells are selected;
            // row headers are selected as well, in the branch below.
            selectedColumnHeaders->AddZPanelControlWrapElement(h);
            cellsOf(h);
        }
    } else if (rowHeaderPressed) {
        if (!ctrl) canvasarea::Empty(selection.get());
        auto isHeader = [](const ZPanelControlElement* e) {
            return IsClass(e, "ZPanelRowHeaderLabelElement");
        };
        for (ZPanelControlElement* h :
             canvas::HeadersInSpan(Refs(fixColumns.get()), band.minY, band.maxY, false, isHeader)) {
            select(h);
            selectedRowHeaders->AddZPanelControlWrapElement(h);
            cellsOf(h);
        }
    } else {
        // The candidates are collected before the old selection is emptied. Without Ctrl, only
        // what lies in this band remains in the list.
        auto chosen = canvas::SelectInBand(Refs(selectable.get()), band);
        if (!ctrl) canvasarea::Empty(selection.get());
        for (ZPanelControlElement* e : chosen) {
            select(e);
            if (IsEditKind(e)) editSelection->AddZPanelControlWrapElement(e);
        }
    }
    Hide(dragArea.get());
    // The pressed element hears of the release last, when the new selection is complete.
    if (mouseOn) mouseOn->OnLButtonUp(hwnd, 0, 0);
}

bool ZCanpusPanelXArea::IsEditorWindow(HWND h) const
{
    // The casts give the list one common type. An editor without a window is skipped, so a null
    // handle matches nothing.
    for (const ZControl* c : {static_cast<const ZControl*>(edit.get()),
                              static_cast<const ZControl*>(editMulti.get()),
                              static_cast<const ZControl*>(hankakuEdit.get()),
                              static_cast<const ZControl*>(numberEdit.get()),
                              static_cast<const ZControl*>(passEdit.get()),
                              static_cast<const ZControl*>(suusikiEdit.get())})
        if (c->GetHWND() && c->GetHWND() == h) return true;
    return false;
}

void ZCanpusPanelXArea::DragAndRenewFocus(HWND hwnd)
{
    HWND focus = GetFocus();
    // The rich editor is a panel around an inner control, and it is the inner one that holds the
    // keyboard focus.
    HWND rich = richEdit->GetEdit() ? richEdit->GetEdit()->GetHWND() : nullptr;
    // The area takes the focus only from itself, its own editors and its scroll bars, or when no
    // window has it. A control elsewhere in the program keeps it.
    bool ours = !focus || focus == hwnd || IsEditorWindow(focus) ||
                focus == canvasbars::WindowOf(vScroll) || focus == canvasbars::WindowOf(hScroll) ||
                (rich && focus == rich);
    // One selected element is not enough, so an editor just opened by a single click keeps the
    // keyboard. With several, the keys must come to the area for copy, paste and delete.
    if (ours && selection->GetCount() > 1) SetFocus(hwnd);
    Draw();
    InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT ZCanpusPanelXArea::OnLbuttonDclick(HWND hwnd, WPARAM, LPARAM)
{
    if (mouseOn) mouseOn->OnLbuttonDclick(hwnd, 0, 0);
    return 0;
}

LRESULT ZCanpusPanelXArea::OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (mouseOn) mouseOn->OnTimer(hwnd, wParam, lParam);
    return 0;
}

// ---- context menus and drops --------------------------------------------------------------

LRESULT ZCanpusPanelXArea::OnRButtonUp(HWND hwnd, WPARAM, LPARAM)
{
    // Without a menu of its own, the area leaves the right click to the hovered element.
    if (rMenu == 0) {
        if (mouseOn) mouseOn->OnRButtonUp(hwnd, 0, 0);
        return 0;
    }
    ShowContextMenu(hwnd);
    return 0;
}

void ZCanpusPanelXArea::ShowContextMenu(HWND hwnd)
{
    HMENU menu = LoadMenuA(ZfcModule(), MAKEINTRESOURCEA(rMenu));
    if (!menu) return;
    // A menu resource loads as a bar, and TrackPopupMenu needs a pop-up, so the first submenu is
    // used.
    HMENU popup = GetSubMenu(menu, 0);
    // Items are found by command number, not by position, so the list stays right if the menu is
    // rearranged.
    for (ZListXElement* e = unenableMenus->GetFirstElement(); e; e = e->GetNextElement())
        EnableMenuItem(popup, static_cast<ZIntXElement*>(e)->GetNum(), MF_BYCOMMAND | MF_GRAYED);
    POINT at;
    GetCursorPos(&at);
    // Lives on this stack frame, which is enough because the result comes back only when the menu
    // has closed. The menu opens 10 pixels right of and below the cursor.
    ZPopupMenuCall call{popup, POINT{at.x + 10, at.y + 10}, hwnd};
    INT_PTR chosen = ZRunModal(ZMODAL_POPUPMENU, hwnd, &call, TrackMenu);
    DestroyMenu(menu);  // the pop-up goes with its menu
    // A dismissed menu gives 0 and sends nothing. The choice goes to the area itself, so OnCommand
    // routes it like any other command.
    if (chosen > 0) SendMessageA(hwnd, WM_COMMAND, static_cast<WPARAM>(chosen), 0);
}

LRESULT ZCanpusPanelXArea::OnDropFiles(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    auto drop = reinterpret_cast<HDROP>(wParam);
    POINT p{0, 0};
    DragQueryPoint(drop, &p);
    // This element, when set, gets each drop wherever the files land; the target under the pointer
    // gets it as well.
    if (dropElm) dropElm->OnDropFiles(hwnd, wParam, lParam);
    lastClient = p;
    canvas::View v = ViewOf(*this);
    // Set before the search, so a target can find the drop point while it handles the files.
    pressCanvas = POINT{v.left + p.x, v.top + p.y};
    for (ZPanelControlElement* e : Refs(dropTargets.get())) {
        if (!e) continue;
        // Canvas coordinates are brought into the client area to match the drop point: an element
        // at 500 with the view at 300 lies at 200.
        RECT r{e->GetLeft() - v.left, e->GetTop() - v.top, e->GetRight() - v.left,
               e->GetBottom() - v.top};
        // Only the first target holding the point is served, so with overlapping targets the list
        // order decides.
        if (canvas::Holds(r, p)) {
            e->OnDropFiles(hwnd, wParam, lParam);
            break;
        }
    }
    // Frees the drop data, so it must follow all the handlers, and none of them may keep the
    // handle.
    DragFinish(drop);
    return 0;
}

// ---- commands -----------------------------------------------------------------------------

void ZCanpusPanelXArea::ShowTooltipFor(ZPanelControlElement* e)
{
    // Repeated calls for the same element send nothing to the tooltip.
    if (!e || e == toolElm) return;
    toolElm = e;
    toolInfo.rect = RECT{e->GetLeft(), e->GetTop(), e->GetRight(), e->GetBottom()};
    // The tool refers to a member buffer, not to the element's caption, so the text does not
    // depend on the element's lifetime. Longer captions are cut to the buffer.
    sjis::Copy(toolText, sizeof toolText, e->PeekCaption());
    toolInfo.lpszText = toolText;
    if (hTool) SendMessageA(hTool, TTM_SETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&toolInfo));
}

LRESULT ZCanpusPanelXArea::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Only some commands carry an element here; ordinary notifications carry a window handle. The
    // pointer may be used only in the cases that expect an element.
    auto element = reinterpret_cast<ZPanelControlElement*>(lParam);
    switch (LOWORD(wParam)) {
    case ZCANPUS_CLEAR:
        if (mouseOn) {
            mouseOn->SetCaption("");
            InvalidateRect(hwnd, nullptr, FALSE);
            if (ZControl* l = mouseOn->GetListener(); l && l->GetHWND())
                SendMessageA(l->GetHWND(), WM_COMMAND, 32916, reinterpret_cast<LPARAM>(mouseOn));
        }
        return 0;
    // These commands are passed on with the hovered element in place of the original lParam. With
    // no element hovered they are dropped.
    case 281:
    case 282:
    case 354:
    case 385:
    case 386:
    case 392:
        if (mouseOn)
            SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, reinterpret_cast<LPARAM>(mouseOn));
        return 0;
    case ZCANPUS_RADIO_SELECTED:
        // Clears the other members of the group; the chosen element's own state is not set here.
        // An element in no group changes nothing.
        if (ZPanelControlWrapList* group = radioGroups->GetControlWrapElementList(element))
            for (ZPanelControlElement* other : Refs(group))
                if (other && other != element) other->isSelect(0);
        return 0;
    case ZCANPUS_TOOLTIP: ShowTooltipFor(element); return 0;
    // The editors' notifications arrive here because the area is their parent; each is handed back
    // to the editor it came from, with that editor's own window.
    case ZCANPUS_EDIT_ID: return edit->OnCommand(edit->GetHWND(), wParam, lParam);
    case ZCANPUS_RICHEDIT_ID:
        if (ZRichEditInCanpus* inner = richEdit->GetEdit())
            return inner->OnCommand(inner->GetHWND(), wParam, lParam);
        return 0;
    case ZCANPUS_SANSYOEDIT_ID: return sansyoEdit->OnCommand(sansyoEdit->GetHWND(), wParam, lParam);
    case ZCANPUS_SUUSIKIEDIT_ID:
        return suusikiEdit->OnCommand(suusikiEdit->GetHWND(), wParam, lParam);
    case ZCANPUS_PICTURE_DELETE:
        if (IsClass(mouseOn, "ZPanelGazouPngElement"))
            SendMessageA(GetParent(hwnd), WM_COMMAND, ZCANPUS_PICTURE_DELETE,
                         reinterpret_cast<LPARAM>(mouseOn));
        return 0;
    case ZCANPUS_PICTURE_TO_FRONT:
        if (IsClass(mouseOn, "ZPanelGazouPngElement")) {
            // Hit testing and painting use separate lists, so the picture is moved in both, or the
            // one seen in front would not be the one that is hit. A picture already last in a list
            // is left there.
            if (ZPanelControlWrapElement* w = gazouMouseCheckList->GetControlWrapElement(mouseOn))
                if (w != gazouMouseCheckList->GetLastElement())
                    gazouMouseCheckList->Insert(w, gazouMouseCheckList->GetLastElement());
            if (gazouList && gazouList->GetSearchElement(mouseOn) &&
                mouseOn != gazouList->GetLastElement())
                gazouList->Insert(mouseOn, gazouList->GetLastElement());
            Draw();
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    // Commands the area does not know go up to the parent unchanged.
    default: SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam); return 0;
    }
}
