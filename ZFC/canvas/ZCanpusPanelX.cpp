// The canvas panel: its lists, bars and area, the bar layout, scrolling by the bars'
// notices and the wheel, rebuilds, and the factories of the canvas's own areas (the element
// factories are in ZCanpusPanelXFactories.cpp, those of the table areas in
// sheet/ZCanpusPanelXTables.cpp).
#include "ZCanpusPanelX.h"

#include "ZCanpusPanelXArea.h"
#include "ZEditInCanpus.h"
#include "ZPanelElementList.h"
#include "ZScrollControl2.h"

#include "canvas/CanvasArea.h"
#include "canvas/CanvasBars.h"
#include "canvas/CanvasKeys.h"
#include "canvas/CanvasRefs.h"
#include "canvas/CanvasRules.h"
#include "core/ControlWindow.h"

using canvasarea::NewArea;

// The panel owns the lists and bars and lends them to the area. The area starts null so that
// ReplaceArea finds no earlier one to destroy.
ZCanpusPanelX::ZCanpusPanelX(char* caption, int left, int top, int width, int height,
                             ZApliState* apli)
    : ZPanelX(caption, left, top, width, height), apli(apli), panelList(new ZPanelElementList),
      gazouList(new ZPanelElementList), paperList(new ZPanelElementList),
      vScroll(canvasbars::NewVertical()), hScroll(canvasbars::NewHorizontal()), area(nullptr)
{
    ReplaceArea(NewArea<ZCanpusPanelXArea>(panelList, vScroll, hScroll, apli));
}

ZCanpusPanelX::~ZCanpusPanelX()
{
    // The window goes first, so no paint or mouse message can reach the area once its elements are
    // deleted.
    DestroyOwnedWindow(area);
    // The elements go while the area's shared pop-ups and editors still exist: an element
    // lets go of what it borrowed as it is deleted.
    delete panelList;
    delete gazouList;
    delete paperList;
    delete area;
    canvasbars::Delete(vScroll);
    canvasbars::Delete(hScroll);
}

// Takes ownership of `fresh`, which must not be null, and deletes the area before it. The new area
// gets the addresses of the panel's offsets, so it sees later scrolling without being told. No
// window is made here; OnCreate does that through area->Show.
void ZCanpusPanelX::ReplaceArea(ZCanpusPanelXArea* fresh)
{
    if (area) {
        DestroyOwnedWindow(area);
        delete area;
    }
    area = fresh;
    area->SetGazouZPanelElementList(gazouList);
    area->SetDrawLeft(&drawLeft);
    area->SetDrawTop(&drawTop);
}

// This and the three functions below change only the area object: the lists, bars and scroll
// offsets stay, and the new area is given the same ones.
void ZCanpusPanelX::CreateZCanpusPanelXArea()
{
    ReplaceArea(NewArea<ZCanpusPanelXArea>(panelList, vScroll, hScroll, apli));
}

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
    if (fn) fn(panel);
}

// ---- window -------------------------------------------------------------------------------

void ZCanpusPanelX::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZCanpusPanelX", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZCanpusPanelX::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    // The first WM_SIZE comes before CreateWindowEx returns: AdjustControl needs the
    // window by then.
    SetHWND(hwnd);
    ZCountBitMapControl();
    area->Show(hwnd, 1);
    return 0;
}

LRESULT ZCanpusPanelX::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    AdjustControl();
    return 0;
}

// Lays out the bars and the area for the current client size and view size, then repaints. Without
// a window it does nothing, so it may be called before Show.
void ZCanpusPanelX::AdjustControl()
{
    HWND hwnd = GetHWND();
    if (!hwnd) return;
    RECT client;
    GetClientRect(hwnd, &client);
    canvas::View offsets{drawLeft, drawTop, 0, 0};
    canvas::BarLayout bars = canvas::LayoutBars(client.right, client.bottom, GetViewWidth(),
                                                GetViewHeight(), offsets,
                                                canvasbars::Thickness(vScroll));
    // One needed bar brings up both; LayoutBars still decides the rectangle each of them gets.
    if (bars.vertical || bars.horizontal) {
        canvasbars::Show(hScroll, hwnd, ZCANPUS_HSCROLL_ID);
        canvasbars::Show(vScroll, hwnd, ZCANPUS_VSCROLL_ID);
    }
    canvasbars::Place(hScroll, bars.hBar);
    canvasbars::Place(vScroll, bars.vBar);
    area->Move(client.left, client.top, bars.area.cx, bars.area.cy, 1);
    Repaint();
}

// Draws the area's content first and only then asks for a paint. FALSE skips erasing the
// background, which would flicker.
void ZCanpusPanelX::Repaint()
{
    area->Draw();
    if (area->GetHWND()) InvalidateRect(area->GetHWND(), nullptr, FALSE);
}

// For the two bar ids lParam carries the new scroll position, and for a focus change it carries
// the element to redraw.
LRESULT ZCanpusPanelX::OnCommand(HWND, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ZCANPUS_VSCROLL_ID: {
        const int was = drawTop;
        // The offset is stored before ScrollDrawn because the area reads it through its pointer.
        // The call gets the difference: from 40 to 100 it is 60, and back again it is -60.
        drawTop = static_cast<int>(lParam);
        area->ScrollDrawn(0, drawTop - was);
        break;
    }
    case ZCANPUS_HSCROLL_ID: {
        const int was = drawLeft;
        drawLeft = static_cast<int>(lParam);
        area->ScrollDrawn(drawLeft - was, 0);
        break;
    }
    case ZCANPUS_FOCUS_CHANGED:
        if (lParam) area->RedrawElm(reinterpret_cast<ZPanelControlElement*>(lParam));
        break;
    default: break;
    }
    return 0;
}

LRESULT ZCanpusPanelX::OnMouseWheel(HWND, WPARAM wParam, LPARAM)
{
    if (!canvasbars::Shown(vScroll)) return 0;
    // The wheel delta is signed: one notch down is -120, which arrives as 65416 in the high word,
    // so without the cast it would count as up. Only the sign is used, so each message makes one
    // step however large the delta.
    auto delta = static_cast<short>(HIWORD(wParam));
    if (delta > 0) canvasbars::Step(vScroll, canvas::kScrollUp, 0);
    else if (delta < 0) canvasbars::Step(vScroll, canvas::kScrollDown, 0);
    return 0;
}

// Looks only at the elements in the area's update list and stops at the first one that reports a
// change.
int ZCanpusPanelX::IsUpdate()
{
    for (ZPanelControlElement* e : canvas::Refs(area->GetUpdElmList()))
        if (e && e->IsUpdate()) return 1;
    return 0;
}

// ---- rebuilds -----------------------------------------------------------------------------

void ZCanpusPanelX::InitControl()
{
    // The area resets itself while the elements still exist; the lists that merely refer to
    // elements are emptied next, and the owning lists last.
    area->InitControl();
    // The area keeps these through its own rebuild, but the elements they point at are
    // deleted below.
    area->GetRadioBtListList()->Release();
    area->GetMessageRowList()->Release();
    area->GetResizeColumnFixList()->Release();
    area->GetResizeRowFixList()->Release();
    area->SetDropFileElm(nullptr);
    gazouList->Release();
    panelList->Release();
    // The start position is 1, not 0, on both axes. The area sees it at once through its pointers,
    // and the bars are reset to go with it.
    drawLeft = 1;
    drawTop = 1;
    canvasbars::Reset(vScroll);
    canvasbars::Reset(hScroll);
}

// Clears the selection and the pictures but keeps the elements of panelList, unlike InitControl,
// which empties both lists.
void ZCanpusPanelX::InitPanel()
{
    ZPanelControlWrapList* selection = area->GetSelectionTrueList();
    // Selected elements can outlive this call, so their flags are cleared while the list still
    // leads to them.
    for (ZPanelControlElement* e : canvas::Refs(selection))
        if (e) e->isSelection(0);
    selection->Release();
    elementNumber = 0;
    area->GetGazouMouseCheckList()->Release();  // its references first, then the pictures
    // The element under the mouse is forgotten only if it is a picture. This has to come before
    // the Release below, after which the lookup would find nothing and the area would keep a
    // pointer to a deleted element.
    if (gazouList->GetSearchElement(area->GetMouseOnElement())) area->InitMouseOnElm();
    area->InitGazouLbtOnElement();
    gazouList->Release();
}

// Puts each panel element's caption back to its initial one; pictures are not touched, and no
// repaint is requested here.
void ZCanpusPanelX::InitCaptionPanel()
{
    for (ZPanelControlElement* e : canvas::Owned(panelList)) e->SetCaption(e->GetInitCaption());
}
