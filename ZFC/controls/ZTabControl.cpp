/*
 * A strip of tabs above a scrollable area that shows the chosen tab's page. A released tab sends
 * its handle to the control, which finds the tab in a linked list, swaps the pages, lays the strip
 * out again and then tells its own parent. The scroll offset of the strip is zero or negative; the
 * arrow buttons change it and the layout adds it to every tab. Tabs keep a default place, from
 * which their real place is worked out each time.
 */
#include "ZTabControl.h"

#include <cstring>

#include "ZGradient.h"
#include "ZScrollControl.h"
#include "ZScrollablePanelX.h"
#include "ZSharedObjects.h"
#include "ZSjisText.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

namespace {
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kHoverGloss = 0xE6D8AD;  // the lower colour of a tab under the pointer
constexpr COLORREF kPlainGloss = 0xC6C6C6;  // the lower colour of any other tab
constexpr COLORREF kPageFrame = 0x8A8A8A;
constexpr int kArrowSize = 17;
// The tab's outline: normal (the chosen tab's), under the pointer, and of any other tab.
constexpr COLORREF kFrameNormal = 0x8A8A8A;
constexpr COLORREF kFrameHover = 0xD0A060;
constexpr COLORREF kFramePlain = 0xB2B2B2;
}  // namespace

// ---- ZTab ----

ZTab::ZTab(char* caption, int left, int top, int width, int height)
    : ZStateControl(caption, left, top, width, height)
{
    SetStr(caption);
    // The default slot holds the chosen tab's outline and the select slot that of an unchosen one;
    // Draw reads them this way round.
    GetPenC()->SetDefCr(kFrameNormal);
    GetPenC()->SetOverCr(kFrameHover);
    GetPenC()->SetSelectCr(kFramePlain);
    GetFontable()->GetFontC()->SetDefCr(RGB(0, 0, 0));
}

void ZTab::SetStr(const char* text) { sjis::Copy(str, sizeof str, text ? text : ""); }

void ZTab::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ztab", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, parent, id));
}

// Unlike the base class, this neither toggles the selection nor checks where the pointer is. It
// only reports to the control, which does the choosing; SelectTab relies on that when it sends
// this message with a zero position.
LRESULT ZTab::OnLButtonUp(HWND hwnd, WPARAM, LPARAM)
{
    ReleaseCapture();
    Statable::isOnLbtDown(0);
    SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetId()), 0),
                 reinterpret_cast<LPARAM>(hwnd));
    return 0;
}

void ZTab::Draw()
{
    HWND h = GetHWND();
    if (!h) return;
    gdi::ClientDC dc(h);
    RECT rc;
    GetClientRect(h, &rc);
    Draw(dc, &rc);
}

void ZTab::Draw(HDC hdc, RECT* rect)
{
    const RECT rc = *rect;
    Colorable* pen = GetPenC();
    COLORREF frame = isMouseOver() ? pen->GetOverCr() : pen->GetSelectCr();
    if (isSelect()) {
        gdi::Fill(hdc, rc, kWhite);
        frame = pen->GetDefCr();
    } else {
        GlossyTwoColorsGradient(hdc, &rc, kWhite, isMouseOver() ? kHoverGloss : kPlainGloss, 128);
    }
    const LONG r = rc.right - 1, b = rc.bottom;
    auto* next = static_cast<ZTab*>(GetNextElement());
    // A chosen neighbour reaches one pixel into this tab, so the shared edge takes the chosen
    // outline's colour. The last tab has no neighbour and uses its own.
    const COLORREF rightEdge = next && next->isSelect() ? pen->GetDefCr() : frame;
    gdi::Line(hdc, {rc.left, b}, {rc.left, rc.top}, frame);
    gdi::Line(hdc, {rc.left, rc.top}, {r, rc.top}, frame);
    gdi::Line(hdc, {r, rc.top}, {r, b}, rightEdge);
    if (isSelect()) gdi::Line(hdc, {rc.left + 1, b - 1}, {r, b - 1}, kWhite);
    gdi::Text(hdc, str, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS,
              GetMidasiFont(), GetFontable()->GetFontC()->GetDefCr());
}

// ---- ZTabList ----

ZTabList::~ZTabList() { Release(); }

ZTab* ZTabList::CreateTab(char* caption, ZTabInControl* page)
{
    // The last tab is looked up before the new one is added, since its default left and width give
    // the new tab's start. After a first tab with 3 bytes of text, 7 * 3 + 10 = 31 wide, the
    // second starts at 31.
    auto* last = count ? static_cast<ZTab*>(GetLastElement()) : nullptr;
    auto* tab = new ZTab(caption, 0, 0, 0, 0);
    ++count;
    tab->SetDefWidth(7 * static_cast<int>(std::strlen(tab->GetStr())) + 10);
    tab->SetDefLeft(last ? last->GetDefLeft() + last->GetDefWidth() : 0);
    tab->SetDefTop(2);
    tab->SetDefHeight(18);
    tab->SetHaveControl(page);
    AddElement(tab);
    return tab;
}

ZTab* ZTabList::GetIndexTab(int n)
{
    // Positions count from 1; anything outside 1..count gives null.
    if (n < 1 || n > count) return nullptr;
    ZListElement* e = GetFirstElement();
    for (int i = 1; e && i < n; ++i) e = e->GetNextElement();
    return static_cast<ZTab*>(e);
}

ZTab* ZTabList::GetTab(HWND hwnd)
{
    for (ZListElement* e = GetFirstElement(); e; e = e->GetNextElement())
        if (static_cast<ZTab*>(e)->GetHWND() == hwnd) return static_cast<ZTab*>(e);
    return nullptr;
}

void ZTabList::Release()
{
    for (ZListElement* e = GetFirstElement(); e;) {
        // The link is read first, because the element is gone after the delete.
        ZListElement* next = e->GetNextElement();
        auto* tab = static_cast<ZTab*>(e);
        DestroyOwnedWindow(tab);
        delete tab;
        e = next;
    }
    // Clears the links to the deleted tabs so that the list can be filled again.
    initialize();
    count = 0;
}

void ZTabList::ClearSelect()
{
    for (ZListElement* e = GetFirstElement(); e; e = e->GetNextElement())
        static_cast<ZTab*>(e)->Statable::isSelect(0);
}

// ---- ZTabControl ----

ZTabControl::ZTabControl(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height),
      list(new ZTabList),
      pageArea(std::make_unique<ZScrollablePanel>(const_cast<char*>(""), 0, 0, 0, 0)),
      leftButton(std::make_unique<ZScrollButton>(const_cast<char*>("leftbutton"), 0, 0, 0, 0)),
      rightButton(std::make_unique<ZScrollButton>(const_cast<char*>("rightbutton"), 0, 0, 0, 0))
{
    GetBackGroundC()->SetDefCr(GetGray3Cr());
    // Five placeholder tabs without pages fill the strip until SetList brings others.
    for (int i = 0; i < 5; ++i) list->CreateTab(const_cast<char*>("デフォルト"), nullptr);
}

ZTabControl::~ZTabControl()
{
    // Only the list made in the constructor belongs to the control; one passed to SetList stays
    // the caller's to delete.
    if (!listGiven) delete list;
    DestroyOwnedWindow(rightButton.get());
    DestroyOwnedWindow(leftButton.get());
    DestroyOwnedWindow(pageArea.get());
}

void ZTabControl::SetList(ZTabList* l)
{
    if (!listGiven) delete list;
    list = l;
    listGiven = 1;
    // The old pointer led into the previous list. OnCreate chooses the first tab and creates the
    // windows of tabs and pages, so the list should be set before the window is created.
    selected = nullptr;
}

void ZTabControl::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ztabcontrol", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                              parent, id));
}

LRESULT ZTabControl::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // WM_CREATE arrives before the creating call returns, so Show has not stored the handle yet,
    // and Layout does nothing without it.
    SetHWND(hwnd);
    tabStartLeft = 0;
    list->ClearSelect();
    pageArea->GetBackGroundC()->SetDefCr(kWhite);
    // The page area needs its window first, as the pages are created as its children.
    pageArea->Show(hwnd, static_cast<int>(GetId()) + 1);
    leftButton->SetPoint(ZSCROLL_LEFT);
    leftButton->Show(hwnd, ZSCROLL_LEFT);
    rightButton->SetPoint(ZSCROLL_RIGHT);
    rightButton->Show(hwnd, ZSCROLL_RIGHT);
    selected = list->GetIndexTab(1);
    if (selected) selected->Statable::isSelect(1);
    for (ZListElement* e = list->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* tab = static_cast<ZTab*>(e);
        // All tabs share one id, so OnCommand tells them apart by the window handle in lParam.
        tab->Show(hwnd, ZTAB_ID);
        ZTabInControl* page = tab->GetHaveControl();
        if (!page) continue;
        page->Show(pageArea->GetHWND(), static_cast<int>(GetId()));
        if (tab == selected)
            pageArea->SetControl(page);
        else
            ShowWindow(page->GetHWND(), SW_HIDE);
    }
    return DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
}

void ZTabControl::PlaceTab(ZTab* tab, bool first)
{
    // An unchosen tab with default place 80, 2 and size 80 by 18 is put there plus the scroll
    // offset. When chosen and not first, at offset 0, it moves to 79, 0 and becomes 82 by 21, so
    // its bottom row covers the page frame's top line at y 20.
    int x = tab->GetDefLeft() + tabStartLeft, y = tab->GetDefTop();
    int w = tab->GetDefWidth(), h = tab->GetDefHeight();
    if (tab == selected) {
        // The chosen tab stands out: 2 pixels higher, 3 taller, 1 wider to the right,
        // and unless it is the first also 1 further left.
        y -= 2;
        h += 3;
        w += 1;
        if (!first) {
            x -= 1;
            w += 1;
        }
    }
    tab->Move(x, y, w, h, TRUE);
}

void ZTabControl::Layout()
{
    HWND hwnd = GetHWND();
    if (!hwnd) return;
    RECT client;
    GetClientRect(hwnd, &client);
    bool first = true;
    // A scrolled strip keeps its arrows even if every tab would now fit, or there would be no way
    // back to the start.
    bool overflow = tabStartLeft < 0;
    const int arrowsLeft = client.right - 2 * kArrowSize;
    for (ZListElement* e = list->GetFirstElement(); e; e = e->GetNextElement(), first = false) {
        auto* tab = static_cast<ZTab*>(e);
        if (!tab->GetHWND()) continue;
        PlaceTab(tab, first);
        // In a client area 300 wide the arrows start at 266, so a tab ending at 270 turns them on.
        overflow = overflow || tab->GetRight() > arrowsLeft;
    }
    rightButton->Move(client.right - kArrowSize, 0, kArrowSize, kArrowSize, TRUE);
    leftButton->Move(arrowsLeft, 0, kArrowSize, kArrowSize, TRUE);
    for (ZScrollButton* b : {leftButton.get(), rightButton.get()})
        ShowWindow(b->GetHWND(), overflow ? SW_SHOW : SW_HIDE);
    // Leaves the one-pixel page frame free on every side: a 200 by 100 client gives the area
    // 1..199 by 21..99.
    pageArea->Move(1, 21, client.right - 2, client.bottom - 22, TRUE);
}

LRESULT ZTabControl::OnSize(HWND, WPARAM, LPARAM)
{
    Layout();
    return 0;
}

void ZTabControl::Choose(ZTab* tab)
{
    // Nothing is chosen yet after SetList or with an empty list, so the old tab may be null.
    // Choosing the current tab again hides its page and shows it once more.
    if (ZTab* old = selected) {
        old->Statable::isSelect(0);
        old->Draw();
        if (old->GetHaveControl()) ShowWindow(old->GetHaveControl()->GetHWND(), SW_HIDE);
        InvalidateRect(old->GetHWND(), nullptr, TRUE);
    }
    selected = tab;
    tab->Statable::isSelect(1);
    tab->Draw();
    if (ZTabInControl* page = tab->GetHaveControl()) {
        ShowWindow(page->GetHWND(), SW_SHOW);
        pageArea->SetControl(page);
        // The area's own size has not changed, so it is sent WM_SIZE by hand to handle the new
        // page.
        SendMessageA(pageArea->GetHWND(), WM_SIZE, 0, 0);
    }
    InvalidateRect(tab->GetHWND(), nullptr, TRUE);
}

LRESULT ZTabControl::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ZSCROLL_LEFT:
        // The offset moves in whole steps from 0, so adding one only while it is negative never
        // takes it past the start.
        if (tabStartLeft < 0) tabStartLeft += ZTAB_SCROLL_STEP;
        Layout();
        return 0;
    case ZSCROLL_RIGHT: {
        ZTab* lastShown = nullptr;
        for (ZListElement* e = list->GetFirstElement(); e; e = e->GetNextElement())
            if (IsWindowVisible(static_cast<ZTab*>(e)->GetHWND())) lastShown = static_cast<ZTab*>(e);
        // The tab's left already includes the offset. Scrolling stops when another step would push
        // the last visible tab's left edge below zero.
        if (lastShown && lastShown->GetLeft() - ZTAB_SCROLL_STEP >= 0)
            tabStartLeft -= ZTAB_SCROLL_STEP;
        Layout();
        return 0;
    }
    case ZTAB_ID: {
        ZTab* tab = list->GetTab(reinterpret_cast<HWND>(lParam));
        if (!tab) return 0;
        Choose(tab);
        // The chosen tab has a larger rectangle, so both the old and the new one have to be placed
        // again before the parent hears of the change.
        Layout();
        SendMessageA(GetParent(hwnd), WM_COMMAND, ZTAB_ID, lParam);
        return 0;
    }
    default: return SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
    }
}

void ZTabControl::SelectTab(int n)
{
    ZTab* tab = list->GetIndexTab(n);
    // Goes through the same path as a click, so the parent is notified too. An unknown position or
    // a tab without a window does nothing.
    if (tab && tab->GetHWND()) SendMessageA(tab->GetHWND(), WM_LBUTTONUP, 0, 0);
}

void ZTabControl::Draw()
{
    HWND h = GetHWND();
    if (!h) return;
    gdi::ClientDC dc(h);
    RECT rc;
    GetClientRect(h, &rc);
    Draw(dc, &rc);
}

void ZTabControl::Draw(HDC hdc, RECT* rect)
{
    gdi::Fill(hdc, *rect, GetBackGroundC()->GetDefCr());
    // The frame begins at y 20, under the strip, where the unchosen tabs end.
    gdi::Box(hdc, RECT{0, 20, rect->right, rect->bottom}, kPageFrame, kWhite);
}
