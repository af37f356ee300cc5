// The sheet pages: move or copy, rename, search, tab colour, page setup.
#include "SheetPages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Fontable.h"
#include "PageParts.h"
#include "ZApliElement.h"
#include "ZCanpusPanelXArea.h"
#include "ZColorPopup.h"
#include "ZModalHook.h"
#include "ZPanelButtonElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelColorChoseElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelTabBElement.h"
#include "ZSharedObjects.h"
#include "ZSjisText.h"
#include "ZStatusBar.h"
#include "ZStringList.h"
#include "ZTabBottomCanpusPanel.h"
#include "ZTableCPXArea.h"
#include "ZTableCanpusPanelX.h"
#include "ZThemeInit.h"
#include "canvas/CanvasRefs.h"
#include "core/ControlWindow.h"

using namespace pageparts;

namespace {

// Builds the side pages that act on the sheet tabs of a strip, and the page setup page of the
// table editor. A shared base gives each page its title, execute button and headings; the pages
// add their own controls, place them in OnSize and answer button ids in OnCommand. Tab changes go
// through helpers that keep three things in step: the tab list, the list entry a tab remembers,
// and the first tab shown. After a change the strip is laid out or redrawn first, and then written
// to the database.
const char kLast[] = "最後尾";
constexpr int kSwatchId = 453;

// Copies the tab list into a vector, so tabs can be indexed. The copy does not follow a later
// Relink, which is why IndexOf and After take a new one at each call.
std::vector<ZPanelControlElement*> TabsOf(ZTabBottomCanpusPanel* strip)
{
    std::vector<ZPanelControlElement*> tabs;
    for (ZPanelControlElement* e : canvas::Refs(strip->GetTabArea()->GetTabList())) tabs.push_back(e);
    return tabs;
}

// Null for a null element as well as for one that is not a tab, so callers use it as their test
// for both.
ZPanelTabBElement* TabOf(ZPanelControlElement* e) { return dynamic_cast<ZPanelTabBElement*>(e); }

// The first tab in tab order with exactly this caption.
ZPanelControlElement* Named(ZTabBottomCanpusPanel* strip, const char* name)
{
    for (ZPanelControlElement* e : TabsOf(strip))
        if (std::strcmp(e->PeekCaption(), name) == 0) return e;
    return nullptr;
}

// Gives -1 for null or for a tab outside the strip. MoveBefore counts on this: with no first tab
// shown, -1 is below the index of the moved tab, and nothing is set.
int IndexOf(ZTabBottomCanpusPanel* strip, ZPanelControlElement* tab)
{
    std::vector<ZPanelControlElement*> tabs = TabsOf(strip);
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i] == tab) return static_cast<int>(i);
    return -1;
}

// The tab after `tab` in tab order, or null for the last one.
ZPanelControlElement* After(ZTabBottomCanpusPanel* strip, ZPanelControlElement* tab)
{
    std::vector<ZPanelControlElement*> tabs = TabsOf(strip);
    const int i = IndexOf(strip, tab);
    // The check for i >= 0 matters: a tab that is not found has -1, and -1 + 1 would pick the tab
    // at 0 as its follower.
    return i >= 0 && i + 1 < static_cast<int>(tabs.size()) ? tabs[i + 1] : nullptr;
}

// Relinks the tab's entry of the tab order: before `before`, or at the end for null.
void Relink(ZTabBottomCanpusPanel* strip, ZPanelControlElement* tab, ZPanelControlElement* before)
{
    ZPanelTabBElement* t = TabOf(tab);
    ZPanelControlWrapList* list = strip->GetTabArea()->GetTabList();
    // A tab put before itself must stop here. Past this line its entry is deleted, and the insert
    // would then ask for a place before that deleted entry.
    if (!t || tab == before) return;
    // The old entry goes before the new one is made, so the tab is never in the order twice.
    list->DeleteElm(t->GetTabWrapElm());
    ZPanelControlWrapElement* w = nullptr;
    // TabOf(null) is null, so a null `before` falls to the branch that appends.
    if (ZPanelTabBElement* b = TabOf(before))
        w = list->InsertAddZPanelControlWrapElement(tab, b->GetTabWrapElm());
    else
        w = list->AddZPanelControlWrapElement(tab);
    // The tab must remember its new entry, since the next Relink deletes by what GetTabWrapElm
    // returns.
    t->SetTabWrapElm(w);
}

// The first tab shown moves to the tab after `tab` when it was `tab` (not the last one).
void KeepFirstShown(ZTabBottomCanpusPanel* strip, ZPanelControlElement* tab)
{
    ZTabCPXArea* area = strip->GetTabArea();
    // Must run before Relink, because After reads the order as it was. With A B C, A shown first
    // and A about to move, B becomes the first shown; once A had moved, its follower would be
    // another tab.
    if (area->GetMoveTab() != tab) return;
    if (ZPanelControlElement* next = After(strip, tab)) area->SetMoveTab(next);
}

// `tab` moves to just before `target`; it becomes the first shown when the first shown
// now stands at or after it.
void MoveBefore(ZTabBottomCanpusPanel* strip, ZPanelControlElement* tab, ZPanelControlElement* target)
{
    Relink(strip, tab, target);
    ZTabCPXArea* area = strip->GetTabArea();
    // The indices are taken after the move. With A B C D and B shown first, D moved before A gives
    // D A B C: B stands at 2, D at 0, so D becomes the first shown. D moved before C gives A B D
    // C: B at 1 is ahead of D at 2, and the view stays.
    if (IndexOf(strip, area->GetMoveTab()) >= IndexOf(strip, tab)) area->SetMoveTab(tab);
}

// Calls OnSize directly to place the tabs again although the window has not changed size. The
// handle checks let it run for a strip whose windows are not created yet.
void Relayout(ZTabBottomCanpusPanel* strip)
{
    if (strip->GetHWND()) strip->OnSize(strip->GetHWND(), 0, 0);
    ZCanpusPanelXArea* area = strip->GetCanpusPanelArea();
    area->Draw();
    if (area->GetHWND()) InvalidateRect(area->GetHWND(), nullptr, FALSE);
}

// A label aligned to the right whose fill and border take the page's colour, so that just its text
// stands out.
ZPanelLabelElement* RightLabel(ZCanpusPanelX* page, const char* text, int width)
{
    ZPanelLabelElement* e = page->CreateZPanelLabelElement(Text(text), 0, 0, width, kRow);
    e->GetFontable()->SetFormat(DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    e->GetBackGroundC()->SetDefCr(PageCr(page));
    e->GetPenC()->SetDefCr(PageCr(page));
    return e;
}

void Items(ZPanelComboBoxElement* combo, std::initializer_list<const char*> items)
{
    for (const char* s : items) combo->GetStringList()->CreateStringElm(s);
}

}  // namespace

// ---- the common frame -----------------------------------------------------------------

ZSheetPageBase::ZSheetPageBase(char* caption, int left, int top, int width, int height, ZApliElement* apli,
                               const char* title, int executeId, std::initializer_list<const char*> headingTexts)
    : ZPropertyPanelCanpusBase(caption, left, top, width, height, apli), apli(apli), executeId(executeId)
{
    GetDaimeiLb()->SetCaption(title);
    GetSetsumeiLb()->SetCaption("");
    // The button is made here but gets its window and its id in OnCreate.
    jikkouBt = Button(this, "実行");
    // Headings beyond kMaxHeadings are dropped without notice, so a page with more of them needs
    // that limit raised first.
    for (const char* h : headingTexts)
        if (headingCount < kMaxHeadings) headings[headingCount++] = Heading(this, h);
}

// The base goes first, as the controls are made children of the canvas area's window and need its
// handle. The execute button is shown with executeId, the id the pages compare in OnCommand.
LRESULT ZSheetPageBase::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnCreate(hwnd, wParam, lParam);
    jikkouBt->Show(GetCanpusPanelArea()->GetHWND(), executeId);
    for (int i = 0; i < headingCount; ++i) headings[i]->Show(GetCanpusPanelArea()->GetHWND(), 1);
    return 0;
}

// Places the common top part and returns the right edge from which pages measure their controls.
// It uses headings[0], so a page has to pass at least one heading to the constructor.
int ZSheetPageBase::LayoutTop(HWND hwnd)
{
    int right = 0;
    Layout(this, hwnd, jikkouBt, headings[0], &right);
    return right;
}

// Heading 0 is the model the others are placed by, so LayoutTop has to run before this in a page's
// OnSize.
void ZSheetPageBase::PlaceHeading(int n, int top) { Below(headings[n], headings[0], top); }

void ZSheetPageBase::ShowOnArea(std::initializer_list<ZPanelControlElement*> elements)
{
    for (ZPanelControlElement* e : elements) e->Show(GetCanpusPanelArea()->GetHWND(), 1);
}

// ---- MoveCopyTabPP --------------------------------------------------------------------

MoveCopyTabPP::MoveCopyTabPP(char* caption, int left, int top, int width, int height, ZApliElement* apli)
    : ZSheetPageBase(caption, left, top, width, height, apli, "移動またはコピー", ZSHEETPAGE_MOVECOPY,
                     {"移動またはコピー", "シート", "挿入先"})
{
    moveRb = CreateZPanelRadioButtonElement(Text("移動"), 0, 0, 100, kRow);
    copyRb = CreateZPanelRadioButtonElement(Text("コピー"), 0, 0, 100, kRow);
    for (ZPanelRadioButtonElement* r : {moveRb, copyRb}) {
        InitRadioButtonElm(apli, r);
        // Each radio button's list gets both buttons, itself included, so the two form one group
        // whichever is clicked.
        r->SetListener(this);
        moveRb->GetOtherRadioWrapList()->AddZPanelControlWrapElement(r);
        copyRb->GetOtherRadioWrapList()->AddZPanelControlWrapElement(r);
    }
    moveRb->isSelect(1);
    nameEd = Edit(this, apli, "");
    // The name is for display and cannot be typed over; Execute finds the tab to move or copy by
    // this caption.
    nameEd->isEnable(0);
    // Starts at the end position, so executing without a choice puts the tab last.
    sounyuCm = Combo(this, apli, kLast, 200);
}

void MoveCopyTabPP::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "MoveCopyTabPP", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT MoveCopyTabPP::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZSheetPageBase::OnCreate(hwnd, wParam, lParam);
    ShowOnArea({moveRb, copyRb, nameEd, sounyuCm});
    return 0;
}

LRESULT MoveCopyTabPP::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnSize(hwnd, wParam, lParam);
    const int r = LayoutTop(hwnd);
    // Two buttons of 100 starting at r - 210 end at r - 10, the same right margin of 10 that the
    // combo box below gets.
    moveRb->Move(r - 210, GetHeading(0)->GetBottom() + 10, 100, kRow, 0);
    copyRb->Move(moveRb->GetRight(), moveRb->GetTop(), 100, kRow, 0);
    PlaceHeading(1, copyRb->GetBottom() + 20);
    nameEd->Move(GetHeading(1)->GetRight() - 260, GetHeading(1)->GetBottom() + 10, 250, kRow, 0);
    PlaceHeading(2, nameEd->GetBottom() + 20);
    sounyuCm->Move(r - 210, GetHeading(2)->GetBottom() + 10, 200, kRow, 0);
    Finish(this);
    return 0;
}

LRESULT MoveCopyTabPP::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    const int id = LOWORD(wParam);
    // Execute runs before ToParent, so the parent hears of the command when the tabs are already
    // changed. Going back skips Execute, and without a strip the page still returns.
    if (id == ZSHEETPAGE_MOVECOPY && listenerCtrl) Execute();
    if (id == ZPROPERTY_BACK || id == ZSHEETPAGE_MOVECOPY) ToParent(hwnd, wParam, lParam);
    return 0;
}

// Source and destination are looked up by caption before anything is relinked; of tabs with equal
// captions the first in tab order is taken. In a move, a name that matches no tab leaves the order
// as it is, but the layout and the database writes below still run.
void MoveCopyTabPP::Execute()
{
    ZTabBottomCanpusPanel* strip = listenerCtrl;
    const std::string name = nameEd->PeekCaption();
    const std::string where = sounyuCm->PeekCaption();
    ZPanelControlElement* source = Named(strip, name.c_str());
    ZPanelControlElement* target = where == kLast ? nullptr : Named(strip, where.c_str());
    if (moveRb->isSelect()) {
        if (where == kLast) {
            if (source) {
                // The first tab shown has to be settled while the source still has its old
                // follower.
                KeepFirstShown(strip, source);
                Relink(strip, source, nullptr);
            }
        } else if (source && target && source != target) {
            // A source equal to the target is kept out here: Relink would ignore it, but
            // KeepFirstShown would already have moved the view on by one tab.
            if (IndexOf(strip, source) > IndexOf(strip, target)) {
                // Moving towards the front may bring the tab to the first place shown, so
                // MoveBefore decides that after the move. Moving towards the back, the view must
                // let go of the tab before it leaves: in A B C D with A shown first, A moved
                // before C gives B A C D with B shown first.
                MoveBefore(strip, source, target);
            } else {
                KeepFirstShown(strip, source);
                Relink(strip, source, target);
            }
        }
    } else {
        ZPanelTabBElement* copy = strip->CreateZPanelTabBElement(Text("test"), 0, 0, 0, 0);
        char caption[64];
        // The caption carries the id of the source, so id 3 gives "test(Sheet3Copy)"; without a
        // source the number is 0.
        std::snprintf(caption, sizeof caption, "test(Sheet%dCopy)", TabOf(source) ? TabOf(source)->GetId() : 0);
        copy->SetCaption(caption);
        // Before the strip has its window there is no parent to show the tab in.
        if (HWND area = strip->GetCanpusPanelArea()->GetHWND()) copy->Show(area, 1);
        // With the end chosen, or a name no tab has, the new tab stays where its creation put it.
        if (target) MoveBefore(strip, copy, target);
    }
    // The writes come last, when order, captions and first tab shown are final.
    Relayout(strip);
    strip->UpdateKoumokuTabDb();
    RewriteTabSheetDataDb(strip);
}

// ---- NamePP and SearchPP --------------------------------------------------------------

ZSheetEditPageBase::ZSheetEditPageBase(char* caption, int left, int top, int width, int height, ZApliElement* apli,
                                       const char* title, int executeId, const char* heading)
    : ZSheetPageBase(caption, left, top, width, height, apli, title, executeId, {heading})
{
    edit = Edit(this, apli, "");
}

LRESULT ZSheetEditPageBase::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZSheetPageBase::OnCreate(hwnd, wParam, lParam);
    ShowOnArea({edit});
    return 0;
}

LRESULT ZSheetEditPageBase::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnSize(hwnd, wParam, lParam);
    LayoutTop(hwnd);
    // A width of 250 from 260 left of the heading's right edge leaves a margin of 10.
    edit->Move(GetHeading(0)->GetRight() - 260, GetHeading(0)->GetBottom() + 10, 250, kRow, 0);
    Finish(this);
    return 0;
}

NamePP::NamePP(char* caption, int left, int top, int width, int height, ZApliElement* apli)
    : ZSheetEditPageBase(caption, left, top, width, height, apli, "名前の変更", ZSHEETPAGE_NAME, "新しい名前")
{
}

void NamePP::Show(HWND parent, int id) { SetHWND(ShowControlWindow(this, "NamePP", WS_CHILD | WS_VISIBLE, parent, id)); }

LRESULT NamePP::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    const int id = LOWORD(wParam);
    // Back is tested first and so always leaves the page. The execute button leaves it when
    // Execute returns true; a refused name keeps the page open for another try.
    if (id == ZPROPERTY_BACK || (id == ZSHEETPAGE_NAME && listenerCtrl && Execute())) ToParent(hwnd, wParam, lParam);
    return 0;
}

bool NamePP::Execute()
{
    ZTabBottomCanpusPanel* strip = listenerCtrl;
    // The tab renamed is the one the tab area holds as its mouse-on element, not one chosen on
    // this page. When that is no tab, nothing changes and the page stays open.
    ZPanelControlElement* tab = strip->GetTabArea()->GetMouseOnElement();
    if (!TabOf(tab)) return false;
    const char* name = edit->PeekCaption();
    for (ZPanelControlElement* e : TabsOf(strip)) {
        // The tab itself is left out of the comparison, so confirming its present name is
        // accepted. The match is exact: "Sheet1" and "sheet1" count as different names.
        if (e != tab && std::strcmp(e->PeekCaption(), name) == 0) {
            ZMessageBoxA(GetHWND(), "同じ名前のシートが既に存在します", "", MB_OK | MB_ICONINFORMATION);
            return false;
        }
    }
    tab->SetCaption(name);
    Relayout(strip);
    RewriteTabSheetDataDb(strip);
    return true;
}

SearchPP::SearchPP(char* caption, int left, int top, int width, int height, ZApliElement* apli)
    : ZSheetEditPageBase(caption, left, top, width, height, apli, "シートの検索", ZSHEETPAGE_SEARCH, "検索文字")
{
}

void SearchPP::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "SearchPP", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT SearchPP::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    const int id = LOWORD(wParam);
    if (id == ZPROPERTY_BACK || (id == ZSHEETPAGE_SEARCH && listenerCtrl && Execute())) ToParent(hwnd, wParam, lParam);
    return 0;
}

// Looks for the text anywhere in a caption and makes the first match in tab order the first tab
// shown. Each search starts from the front, so the same text finds the same tab while the tabs
// stay as they are.
bool SearchPP::Execute()
{
    const char* text = edit->PeekCaption();
    // An empty text has to be refused, since strstr finds it in every caption and the first tab
    // would always match.
    if (!*text) {
        ZMessageBoxA(GetHWND(), "検索文字を入力してください", "", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    ZTabBottomCanpusPanel* strip = listenerCtrl;
    // Cleared first, so that a search without a match does not leave the tab of an earlier one.
    found = nullptr;
    for (ZPanelControlElement* e : TabsOf(strip))
        if (std::strstr(e->PeekCaption(), text)) {
            found = e;
            break;
        }
    if (found) {
        strip->GetTabArea()->SetMoveTab(found);
        Relayout(strip);
        // The captions and the order are unchanged, so RewriteTabSheetDataDb is not called as it
        // is after a move or a rename.
        strip->UpdateKoumokuTabDb();
    } else if (ZStatusBar* bar = apli ? apli->GetZStatusBar() : nullptr) {
        char message[512];
        // A long search text is cut to fit the buffer by snprintf, which always ends the string.
        std::snprintf(message, sizeof message, "「%s」はみつかりませんでした", text);
        bar->SetCaption(message);
        if (bar->GetHWND()) {
            InvalidateRect(bar->GetHWND(), nullptr, TRUE);
            // Paints the message at once instead of waiting for the next paint message.
            UpdateWindow(bar->GetHWND());
        }
    }
    // True even without a match: the page closes and the status bar tells the result. Just the
    // empty text keeps it open.
    return true;
}

// ---- TabColorPP -----------------------------------------------------------------------

TabColorPP::TabColorPP(char* caption, int left, int top, int width, int height, ZApliElement* apli)
    : ZSheetPageBase(caption, left, top, width, height, apli, "シートの色", ZSHEETPAGE_TABCOLOR, {"シートの色"}),
      colourPopup(std::make_unique<ZColorPopup>(Text(""), 0, 0, 0, 0))
{
    // The page owns the popup; the canvas area and the select button get plain pointers to it,
    // which must not be used after the page is gone.
    GetCanpusPanelArea()->SetColorPop(colourPopup.get());
    selectBt = CreateZPanelSelectButtonElement(Text(""), 0, 0, 12, kRow);
    selectBt->SetPopUp(colourPopup.get());
    selectBt->SetComboPopWidth(apli ? apli->GetColorPopWidth() : 170);
    selectBt->SetComboPopHeight(apli ? apli->GetColorPopHeight() : 140);
    for (Colorable* c : {selectBt->GetBackGroundC(), selectBt->GetPenC()}) {
        c->SetDefCr(PageCr(this));
        c->SetOverCr(apli ? apli->GetPanelCr() : GetGray2Cr());
        c->SetSelectCr(apli ? apli->GetPanelInPanelCr() : GetGray2Cr());
    }
    selectBt->SetListener(this);
    iroCho = CreateZPanelColorChoseElement(Text(""), 0, 0, 25, kRow);
    // The page listens to the popup's colour panel, and OnCommand takes the colours picked there.
    if (ZColorPanel* panel = colourPopup->GetColorPanel()) panel->SetColorChoListener(this);
}

// The popup's window is destroyed here, while the popup object still exists; the unique_ptr frees
// the object after this body. IsWindow covers a handle whose window went earlier, for instance
// together with its parent.
TabColorPP::~TabColorPP()
{
    if (colourPopup->GetHWND() && IsWindow(colourPopup->GetHWND())) DestroyWindow(colourPopup->GetHWND());
}

void TabColorPP::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "TabColorPP", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT TabColorPP::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZSheetPageBase::OnCreate(hwnd, wParam, lParam);
    HWND area = GetCanpusPanelArea()->GetHWND();
    colourPopup->Show(area, 1);
    // Show creates the popup's window, which has to stay out of sight until the select button
    // opens it.
    ShowWindow(colourPopup->GetHWND(), SW_HIDE);
    selectBt->Show(area, 1);
    iroCho->Show(area, kSwatchId);
    return 0;
}

LRESULT TabColorPP::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnSize(hwnd, wParam, lParam);
    LayoutTop(hwnd);
    iroCho->Move(GetHeading(0)->GetRight() - 37, GetHeading(0)->GetBottom() + 10, 25, kRow, 0);
    selectBt->Move(iroCho->GetRight() + 1, iroCho->GetTop(), 12, kRow, 0);
    Finish(this);
    return 0;
}

LRESULT TabColorPP::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    const int id = LOWORD(wParam);
    if (id == ZCOLOR_SWATCH) {
        // For this command lParam carries the swatch that was picked. The colour goes to the
        // page's own swatch first; the tabs keep theirs until the execute button.
        if (auto* swatch = reinterpret_cast<ZPanelColorChoseElement*>(lParam)) iroCho->SetMyCR(swatch->GetMyCR());
        RedrawPage(this);
    } else if (id == ZCOLOR_MORE) {
        ZColorPanel* panel = colourPopup->GetColorPanel();
        if (panel && panel->GetSonotaCho()) iroCho->SetMyCR(panel->GetSonotaCho()->GetMyCR());
        RedrawPage(this);
    } else if (id == ZSHEETPAGE_TABCOLOR && listenerCtrl) {
        // Colours every tab in the selection list, so several sheets can be done in one go.
        for (ZPanelControlElement* tab : canvas::Refs(listenerCtrl->GetTabArea()->GetSelectionTabList()))
            tab->GetBackGroundC()->SetDefCr(iroCho->GetMyCR());
        ZCanpusPanelXArea* area = listenerCtrl->GetCanpusPanelArea();
        // A redraw is enough here, without Relayout, because a colour does not change where the
        // tabs stand.
        area->Draw();
        if (area->GetHWND()) InvalidateRect(area->GetHWND(), nullptr, FALSE);
        RewriteTabSheetDataDb(listenerCtrl);
    }
    if (id == ZPROPERTY_BACK || id == ZSHEETPAGE_TABCOLOR) ToParent(hwnd, wParam, lParam);
    return 0;
}

// ---- PagePP ---------------------------------------------------------------------------

PagePP::PagePP(char* caption, int left, int top, int width, int height, ZApliElement* apli)
    : ZSheetPageBase(caption, left, top, width, height, apli, "ページ設定", ZSHEETPAGE_PAGESETUP,
                     {"印刷範囲の表示", "用紙の向き", "用紙のサイズ", "余白"})
{
    hyoujiCh = CreateZPanelCheckBoxElement(Text("0"), 0, 0, 160, kRow);
    InitCheckBoxElm(apli, hyoujiCh);
    hyoujiCh->SetCheckBoxTitle("印刷範囲を表示する");
    hyoujiCh->GetBackGroundC()->SetDefCr(PageCr(this));
    hyoujiCh->GetFontable()->SetFormat(DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    hyoujiCh->SetListener(this);
    // The captions given here are starting values; InitPanel replaces direction, size and margins
    // with the editor's own.
    mukiCb = Combo(this, apli, "横", 100);
    Items(mukiCb, {"縦", "横"});
    sizeCb = Combo(this, apli, "A4", 100);
    Items(sizeCb, {"A4", "A3", "B5", "B4"});
    yohakuCb = Combo(this, apli, "標準", 100);
    Items(yohakuCb, {"標準", "狭い", "広い", "ユーザー定義"});
    for (ZPanelComboBoxElement* c : {sizeCb, yohakuCb}) {
        c->GetBackGroundC()->SetDefCr(RGB(255, 255, 255));
        c->GetPenC()->SetDefCr(GetGray2Cr());
        c->GetPenC()->SetOverCr(GetGray3Cr());
        c->GetFontable()->SetFontSize(10);
        c->SetComboPopHeight(360);
    }
    yohakuCb->SetComboPopWidth(100);
    unitLb = RightLabel(this, "単位:mm", 70);
    const char* names[4] = {"上", "下", "左", "右"};
    // The same figures as the first row of the table in MarginChosen, matching the caption the
    // margin box starts with; change them together.
    const char* values[4] = {"19.1", "19.1", "17.8", "17.8"};
    for (int i = 0; i < 4; ++i) {
        labels[i] = RightLabel(this, names[i], 20);
        edits[i] = Edit(this, apli, values[i]);
        Colorable* pen = edits[i]->GetPenC();
        pen->SetOverCr(GetGray3Cr());
        pen->SetFocusCr(GetGray3Cr());
        edits[i]->GetBackGroundC()->SetDisableCr(PageCr(this));
        edits[i]->SetListener(this);
        // The fields start locked, as a preset is chosen; MarginChosen opens them for the user's
        // own margins.
        edits[i]->isEnable(0);
    }
}

void PagePP::Show(HWND parent, int id) { SetHWND(ShowControlWindow(this, "PagePP", WS_CHILD | WS_VISIBLE, parent, id)); }

LRESULT PagePP::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZSheetPageBase::OnCreate(hwnd, wParam, lParam);
    ShowOnArea({hyoujiCh, mukiCb, sizeCb, yohakuCb, unitLb});
    for (int i = 0; i < 4; ++i) ShowOnArea({labels[i], edits[i]});
    return 0;
}

LRESULT PagePP::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnSize(hwnd, wParam, lParam);
    const int r = LayoutTop(hwnd);
    hyoujiCh->Move(GetHeading(0)->GetRight() - 170, GetHeading(0)->GetBottom() + 10, 160, kRow, 0);
    PlaceHeading(1, hyoujiCh->GetBottom() + 20);
    mukiCb->Move(r - 110, GetHeading(1)->GetBottom() + 10, 100, kRow, 0);
    PlaceHeading(2, mukiCb->GetBottom() + 20);
    sizeCb->Move(r - 110, GetHeading(2)->GetBottom() + 10, 100, kRow, 0);
    PlaceHeading(3, sizeCb->GetBottom() + 20);
    yohakuCb->Move(r - 110, GetHeading(3)->GetBottom() + 10, 100, kRow, 0);
    unitLb->Move(r - 80, yohakuCb->GetBottom() + 10, 70, kRow, 0);
    int top = unitLb->GetBottom() + 10;
    // Each row is placed from the bottom of the one before. The label spans r - 95 to r - 75 and
    // the field r - 70 to r - 10, in line with the boxes above.
    for (int i = 0; i < 4; ++i) {
        labels[i]->Move(r - 95, top, 20, kRow, 0);
        edits[i]->Move(labels[i]->GetRight() + 5, top, 60, kRow, 0);
        top = labels[i]->GetBottom() + 10;
    }
    Finish(this);
    return 0;
}

// Loads the editor's present settings into the controls. Without an editor the controls keep what
// they had.
void PagePP::InitPanel()
{
    ZPropertyPanelCanpusBase::InitPanel();
    if (!listenerCtrl) return;
    ZTableCanpusPanelX* editor = listenerCtrl;
    auto* paper = dynamic_cast<ZTableAndPaperXArea*>(editor->GetTableArea());
    // The cast gives null for a table area of another type, and the box is then shown unchecked.
    hyoujiCh->isSelect(paper && paper->IsDrawPaperBl() ? 1 : 0);
    mukiCb->SetCaption(editor->GetPaperMuki());
    sizeCb->SetCaption(editor->GetPaperSize());
    // In the order of the edit fields: top, bottom, left, right. The values are in tenths of a
    // millimetre, so 191 is shown as "19.1".
    const int margins[4] = {editor->GetTopYohaku(), editor->GetBottomYohaku(), editor->GetLeftYohaku(),
                            editor->GetRightYohaku()};
    for (int i = 0; i < 4; ++i) edits[i]->SetCaption(MarginText(margins[i]).c_str());
    RedrawPage(this);
}

// Writes tenths as millimetres and leaves out a zero decimal: 178 gives "17.8", 250 gives "25".
// The sign is set apart because -5 / 10 is 0 and would lose it; -5 gives "-0.5".
std::string PagePP::MarginText(int tenths)
{
    const char* sign = tenths < 0 ? "-" : "";
    const int n = tenths < 0 ? -tenths : tenths;
    std::string text = sign + std::to_string(n / 10);
    if (n % 10) text += "." + std::to_string(n % 10);
    return text;
}

// Reads millimetres with at most one decimal into tenths, or gives -1: "17.8" is 17 * 10 + 8 =
// 178, "25" is 250 and ".5" is 5. Refused are null, empty text, a sign, "17." and "17.85", whose
// last 5 is left over at the end check.
int PagePP::MarginTenths(const char* millimetres)
{
    if (!millimetres) return -1;
    int whole = 0, tenth = 0, digits = 0;
    const char* p = millimetres;
    // The limit is checked after each digit, so a long row of digits is refused before the int can
    // overflow.
    for (; *p >= '0' && *p <= '9'; ++p, ++digits)
        if ((whole = whole * 10 + (*p - '0')) > 100000) return -1;
    if (*p == '.' && p[1] >= '0' && p[1] <= '9') {
        tenth = p[1] - '0';
        p += 2;
        ++digits;
    }
    // Anything left unread makes the whole text invalid, and the digit count tells an empty text
    // from a real "0".
    if (*p != '\0' || digits == 0) return -1;
    return whole * 10 + tenth;
}

// A preset fills the four fields and locks them. The user-defined choice unlocks them and keeps
// the figures as a starting point. Any other caption changes neither figures nor locks.
void PagePP::MarginChosen()
{
    struct Margins {
        const char* caption;
        const char* values[4];  // top, bottom, left, right
    };
    static const Margins table[] = {
        {"標準", {"19.1", "19.1", "17.8", "17.8"}},
        {"狭い", {"19.1", "19.1", "6.4", "6.4"}},
        {"広い", {"25.4", "25.4", "25.4", "25.4"}},
    };
    const char* caption = yohakuCb->PeekCaption();
    bool preset = false;
    for (const Margins& m : table)
        if (std::strcmp(caption, m.caption) == 0) {
            preset = true;
            for (int i = 0; i < 4; ++i) edits[i]->SetCaption(m.values[i]);
        }
    if (preset || std::strcmp(caption, "ユーザー定義") == 0)
        for (ZPanelEditElement* e : edits) e->isEnable(preset ? 0 : 1);
    RedrawPage(this);
}

LRESULT PagePP::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    const int id = LOWORD(wParam);
    // The combo box is cast to its control base before the comparison, as a pointer to a base can
    // differ from one to the whole object; lParam is compared as that base pointer.
    if (id == ZELEMENT_VALUE_CHANGED && lParam == reinterpret_cast<LPARAM>(static_cast<ZPanelControlElement*>(yohakuCb)))
        MarginChosen();
    // The page itself applies nothing to the editor here; execute and back both go on to the
    // parent.
    if (id == ZPROPERTY_BACK || id == ZSHEETPAGE_PAGESETUP) ToParent(hwnd, wParam, lParam);
    return 0;
}
