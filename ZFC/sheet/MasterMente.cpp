// The master-maintenance screen, its right pane, pages, page tool header and content
// canvas.
#include "MasterMente.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Divider.h"
#include "Fontable.h"
#include "ZApliElement.h"
#include "ZCanpusPanelXArea.h"
#include "ZControlList.h"
#include "ZModalHook.h"
#include "ZPanelElementList.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelLineElement.h"
#include "ZSharedIcons.h"
#include "ZSimpleTableCPXArea.h"
#include "ZSjisText.h"
#include "ZTableCPXArea.h"
#include "ZTableCanpusPanelX.h"
#include "ZTreeControlX.h"
#include "controls/LoadingRun.h"
#include "core/ControlWindow.h"

namespace {

// Lets literals go to constructors and factories that take char*. The cast only satisfies the
// type: writing through the result would be undefined behaviour.
char* Text(const char* s) { return const_cast<char*>(s); }
constexpr COLORREF kTitleCr = 0xB2A293;

// Gives ground and pen the same default colour, so a frame drawn with that pen does not stand out
// from the ground.
template <class T>
void Colours(T* c, COLORREF cr)
{
    c->GetBackGroundC()->SetDefCr(cr);
    c->GetPenC()->SetDefCr(cr);
}

// The fallback grey and white let a control be built and painted without an application element.
COLORREF Panel2(ZApliElement* apli) { return apli ? apli->GetPanel2Cr() : RGB(240, 240, 240); }
COLORREF White(ZApliElement* apli) { return apli ? apli->GetWhiteCr() : RGB(255, 255, 255); }

void Destroy(ZControl* c) { DestroyOwnedWindow(c); }

}  // namespace

// ---- page tool header -----------------------------------------------------------------

MMZTableToolHeader::MMZTableToolHeader(char* caption, int left, int top, int width, int height, ZApliElement* apli)
    : ZTableToolHeader(caption, left, top, width, height, apli)
{
}

void MMZTableToolHeader::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "MMZTableToolHeader", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT MMZTableToolHeader::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The base handler goes first, because the loop below then collapses what it laid out, apart
    // from save, undo and redo. In the other order the base could put the collapsed elements back.
    ZTableToolHeader::OnSize(hwnd, wParam, lParam);
    ZPanelIconButtonElement* save = GetButton(ZTOOL_SAVE);
    ZPanelIconButtonElement* undo = GetButton(ZTOOL_UNDO);
    ZPanelIconButtonElement* redo = GetButton(ZTOOL_REDO);
    for (ZListXElement* e = GetPanelElmList()->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* element = static_cast<ZPanelControlElement*>(e);
        if (element != save && element != undo && element != redo) element->Move(0, 0, 0, 0, 0);
    }
    RECT c{};
    GetClientRect(hwnd, &c);
    // The three icons form a chain from the right edge: in a client 400 wide, save lies at 340,
    // undo at 340 + 16 + 5 = 361 and redo at 382. Undo is placed only when save exists, and redo
    // only when undo exists.
    if (save) save->Move(c.right - 60, c.top + 8, 16, 16, 0);
    if (undo && save) undo->Move(save->GetLeft() + save->GetWidth() + 5, save->GetTop(), 16, 16, 0);
    if (redo && undo) redo->Move(undo->GetLeft() + undo->GetWidth() + 5, save->GetTop(), 16, 16, 0);
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    area->Draw();
    // The handle is checked because InvalidateRect with a null window would invalidate the windows
    // of the whole desktop.
    if (area->GetHWND()) InvalidateRect(area->GetHWND(), nullptr, FALSE);
    return 0;
}

// ---- content canvas -------------------------------------------------------------------

MMZCanpusPanelX::MMZCanpusPanelX(char* caption, int left, int top, int width, int height, ZApliElement* apli)
    : ZCanpusPanelX(caption, left, top, width, height, apli)
{
}

void MMZCanpusPanelX::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "MMZCanpusPanelX", WS_CHILD | WS_VISIBLE, parent, id));
}

// Fits the scrollable view to the elements: the largest right and bottom edges become its width
// and height. Elements ending at 120 and 300 give a width of 300.
LRESULT MMZCanpusPanelX::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnSize(hwnd, wParam, lParam);
    int right = 0, bottom = 0;
    bool any = false;
    for (ZListXElement* e = GetPanelElmList()->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* element = static_cast<ZPanelControlElement*>(e);
        right = std::max(right, element->GetLeft() + element->GetWidth());
        bottom = std::max(bottom, element->GetTop() + element->GetHeight());
        any = true;
    }
    // Without elements the view keeps its previous size instead of shrinking to 0 by 0.
    if (any) {
        SetViewWidth(right);
        SetViewHeight(bottom);
        AdjustControl();
    }
    Repaint();
    return 0;
}

// ---- page -----------------------------------------------------------------------------

MMRightPanel4Element::MMRightPanel4Element(char* caption, int left, int top, int width, int height,
                                           ZApliElement* apli)
    : ZCanpusPanelX(caption, left, top, width, height, apli),
      apli(apli),
      toolHeader(std::make_unique<MMZTableToolHeader>(Text(""), 0, 0, 0, 0, apli))
{
    Colours(this, Panel2(apli));
    Colours(GetCanpusPanelArea(), White(apli));
    // The elements are created with placeholder positions. OnSize gives them their real places, so
    // a new element needs a line there as well.
    icon = CreateZPanelIconLabelElement(Text(""), 0, 0, 25, 25);
    icon->SetDefIcon(GetFileIcon());
    icon->SetDefIconWidth(16);
    icon->SetDefIconHeight(16);
    Colours(icon, White(apli));
    title = CreateZPanelLabelElement(Text("タイトル"), 0, 0, 100, 30);
    Colours(title, White(apli));
    Fontable* f = title->GetFontable();
    f->SetFontSize(16);
    f->GetFontC()->SetDefCr(kTitleCr);
    f->SetFormat(0x8024);
    separator = CreateZPanelLineElement(Text(""), 0, 0, 0, 2);
    separator->SetPenStyle(PS_SOLID);
    separator->SetPenWidth(1);
    separator->SetMyPenCr(kTitleCr);
    separator->GetPenC()->SetDefCr(kTitleCr);
    ZCanpusPanelXArea* toolArea = toolHeader->GetCanpusPanelArea();
    // The pen takes the area's own ground colour, so the tool header shows no frame.
    toolArea->GetPenC()->SetDefCr(toolArea->GetBackGroundC()->GetDefCr());
}

// The header's window goes while its object still exists; the unique_ptr frees the object
// afterwards. The lent panel is left alone, since the screen passes the same panel from page to
// page.
MMRightPanel4Element::~MMRightPanel4Element() { Destroy(toolHeader.get()); }

// The copy is bounded by the array. ShowPage compares this name exactly, so a name cut short here
// would match no panel.
void MMRightPanel4Element::SetSetterCanpusName(const char* name) { sjis::Copy(canpusName, sizeof canpusName, name); }
void MMRightPanel4Element::SetFileName(const char* name) { sjis::Copy(fileName, sizeof fileName, name); }

void MMRightPanel4Element::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "MMRightPanel4Element", WS_CHILD | WS_VISIBLE, parent, id));
}

void MMRightPanel4Element::Draw(HDC hdc, RECT* rect)
{
    HPEN pen = CreatePen(PS_SOLID, 1, apli ? apli->GetPanelCr() : RGB(200, 200, 200));
    HBRUSH brush = CreateSolidBrush(White(apli));
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    RoundRect(hdc, rect->left, rect->top, rect->right, rect->bottom, 5, 5);
    // The old objects go back into the device context before the deletes, because GDI must not
    // delete a pen or brush that is still selected.
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

LRESULT MMRightPanel4Element::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The base handler runs before the area's window handle is read, and the three elements are
    // then shown inside that window. The tool header is a child of the page itself.
    ZCanpusPanelX::OnCreate(hwnd, wParam, lParam);
    HWND area = GetCanpusPanelArea()->GetHWND();
    icon->Show(area, 1);
    title->Show(area, 1);
    separator->Show(area, 1);
    toolHeader->Show(hwnd, 1);
    return 0;
}

LRESULT MMRightPanel4Element::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Calls DefWindowProcA and not the base class's OnSize, so the whole arrangement of the page
    // is decided below.
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    RECT c{};
    GetClientRect(hwnd, &c);
    icon->Move(c.left + 1, c.top + 11, 25, 25, 0);
    title->Move(icon->GetRight() + 5, c.top + 1, 100, 30, 0);
    separator->Move(c.left + 1, title->GetBottom() + 5, c.right - 22, 2, 0);
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    area->Move(c.left + 10, c.top + 10, c.right - 20, separator->GetBottom(), 1);
    // Icon, title and separator are placed relative to the area, which itself starts at 10, hence
    // the added 10. The title ends at 31, the separator at 38, so the header starts at 10 + 38 + 5
    // = 53 and ends at 85.
    const int toolTop = c.top + 10 + separator->GetBottom() + 5;
    toolHeader->Move(c.left + 10, toolTop, c.right - 20, 32, 1);
    // The lent panel fills the room from the header's bottom to 17 pixels above the client's
    // bottom, as wide as the header.
    if (lent && lent->GetHWND())
        lent->Move(toolHeader->GetLeft(), toolHeader->GetBottom(), toolHeader->GetWidth(),
                   c.bottom - toolHeader->GetBottom() - 17, 1);
    Repaint();
    return 0;
}

LRESULT MMRightPanel4Element::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    if (LOWORD(wParam) == ZMASTER_SAVED) {
        // The editor's present step count becomes the new baseline, so HasUnsavedSteps answers
        // false until the count changes again.
        if (auto* editor = dynamic_cast<ZTableCanpusPanelX*>(lent)) savedStep = editor->GetUpdCnt();
        UpdateList();
        // The parent receives this page as the sender. The pointer is converted to ZControl*
        // before it becomes an integer, so a receiver must cast it back to exactly that type.
        lParam = reinterpret_cast<LPARAM>(static_cast<ZControl*>(this));
    }
    if (GetParent(hwnd)) SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
    return 0;
}

// Loads the page's file into the lent table editor, so the panel must be lent first. With another
// kind of panel, or without an application element, it does nothing.
void MMRightPanel4Element::PrepareBaseFolderAndFile()
{
    auto* editor = dynamic_cast<ZTableCanpusPanelX*>(lent);
    if (!editor || !apli) return;
    editor->SetBaseDirFile(apli->GetMasterFolderPath(), fileName);
    if (editor->CopyBaseFileToTmpCopydFile()) editor->RefleshdCopydFile(0);
    // The baseline is taken after the working copy has been made and refreshed, so those steps do
    // not count as the user's changes.
    savedStep = editor->GetUpdCnt();
    if (HWND h = editor->GetHWND()) {
        editor->OnSize(h, 0, 0);
        editor->YomikomiTableDb();
        editor->OnSize(h, 0, 0);
    }
}

bool MMRightPanel4Element::HasUnsavedSteps() const
{
    auto* editor = dynamic_cast<ZTableCanpusPanelX*>(lent);
    // The test is for a difference, not for a larger count: a count that falls below the saved
    // step also means the table differs from the saved file. A page without a table editor has
    // nothing unsaved.
    return editor && editor->GetUpdCnt() != savedStep;
}

// ---- right pane -----------------------------------------------------------------------

MMRightPanel4::MMRightPanel4(char* caption, int left, int top, int width, int height, ZApliElement* apli)
    : ZPanelX(caption, left, top, width, height), apli(apli)
{
    Colours(this, Panel2(apli));
}

void MMRightPanel4::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "MMRightPanel4", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT MMRightPanel4::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    // Stored already here, because the SetHWND in Show runs only after window creation, and with
    // it this handler, has returned.
    SetHWND(hwnd);
    if (!list) return 0;
    for (ZControlListElement* e = list->GetFirstControlElm(); e; e = e->GetNextElement())
        if (ZControl* page = e->GetControl()) {
            page->Show(hwnd, 1);
            // Each page is shown once to create its window and then hidden until the tree selects
            // it. TreeSelected skips pages that have no window.
            ShowWindow(page->GetHWND(), SW_HIDE);
        }
    return 0;
}

LRESULT MMRightPanel4::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    RECT c{};
    GetClientRect(hwnd, &c);
    if (!list) return 0;
    for (ZControlListElement* e = list->GetFirstControlElm(); e; e = e->GetNextElement())
        if (ZControl* page = e->GetControl())
            page->Move(c.left + 10, c.top + 10, c.right - 20, c.bottom - 20, 1);
    return 0;
}

// ---- the screen -----------------------------------------------------------------------

MasterMentePanel4::MasterMentePanel4(char* caption, int left, int top, int width, int height, ZApliElement* apli)
    : ZPanelX(caption, left, top, width, height),
      apli(apli),
      right(std::make_unique<MMRightPanel4>(Text(""), 0, 0, 0, 0, apli)),
      tree(std::make_unique<ZTreeControlX>(Text(""), 0, 0, 0, 0)),
      divider(std::make_unique<ZVerticalDivider2>(Text(""), 0, 0, 0, 0))
{
    Colours(this, Panel2(apli));
    // The divider gets plain pointers; the tree and the right pane stay owned by this screen's
    // unique_ptr members.
    divider->SetControl1(tree.get());
    divider->SetControl2(right.get());
    Divider2* bar = divider->GetDivider2();
    bar->SetLeft(180);
    bar->SetPrevPosition(180);
    bar->SetMainP(2);
    bar->IsCloseBl(0);
    Colours(bar, Panel2(apli));
}

MasterMentePanel4::~MasterMentePanel4()
{
    // The windows are destroyed before the members are freed, so that none outlives its control.
    // The divider goes first, being the parent window of the other two.
    Destroy(divider.get());
    Destroy(tree.get());
    Destroy(right.get());
}

void MasterMentePanel4::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "MasterMentePanel4", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT MasterMentePanel4::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    SetHWND(hwnd);
    // The divider is made at its place: a divider made with no room puts its bar at 0.
    RECT c{};
    GetClientRect(hwnd, &c);
    divider->SetLeft(10);
    divider->SetTop(10);
    // A client narrower than 20 pixels would give a negative width, which is raised to 0. The cast
    // is needed because std::max wants two arguments of one type and RECT holds LONG.
    divider->SetWidth(std::max(0, static_cast<int>(c.right) - 20));
    divider->SetHeight(std::max(0, static_cast<int>(c.bottom) - 20));
    divider->Show(hwnd, 1);
    // The tree and the pane become children of the divider's window, so the divider has to be
    // shown before them.
    tree->Show(divider->GetHWND(), 1);
    right->Show(divider->GetHWND(), 1);
    divider->OnSize(divider->GetHWND(), 0, 0);  // the tree and the pane into their places
    return 0;
}

LRESULT MasterMentePanel4::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    RECT c{};
    GetClientRect(hwnd, &c);
    divider->Move(10, 10, c.right - 20, c.bottom - 20, 1);
    return 0;
}

LRESULT MasterMentePanel4::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // A tree selection is used up here; other commands travel on to the parent window.
    if (LOWORD(wParam) == ZMASTER_TREE_SELECTED)
        TreeSelected();
    else if (GetParent(hwnd))
        SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
    return 0;
}

// Returns true when the table page may be left: nothing is unsaved, the user answers No, or Yes is
// followed by a successful save. Cancel or a failed save returns false, and TreeSelected then
// changes nothing.
bool MasterMentePanel4::LeaveTablePage()
{
    if (!tablePage || !tablePage->HasUnsavedSteps()) return true;
    char text[512];
    // A very long caption is cut to fit the buffer, terminator included.
    std::snprintf(text, sizeof text, "「%s」の変更を保存しますか？", tablePage->GetCaption());
    const int answer = ZMessageBoxA(GetHWND(), text, "確認", MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return false;
    if (answer == IDYES) return tablePanel && tablePanel->CopyTmpCopydToBaseFileFile() != 0;
    return true;
}

void MasterMentePanel4::TreeSelected()
{
    ZTreeXDataElement* chosen = tree->GetDataArea()->GetSelectElement();
    // An entry with the closed-folder icon only groups others and opens no page.
    if (!chosen || chosen->GetIcon() == GetCloseFolderIcon()) return;
    if (!LeaveTablePage()) return;
    // Created after the question about unsaved changes, so it does not run while the user is
    // deciding. As a local object it lasts until the method returns, covering the load in
    // ShowPage.
    busy::LoadingRun loading(apli ? apli->GetZYomikomiPopupX2() : nullptr);
    ZControlList* pages = right->GetControlList();
    if (!pages) return;
    for (ZControlListElement* e = pages->GetFirstControlElm(); e; e = e->GetNextElement()) {
        ZControl* page = e->GetControl();
        if (!page || !page->GetHWND()) continue;
        // Page and tree entry are tied together only by identical text, so changing a caption on
        // one side alone leaves the page unreachable. The loop goes on after a match in order to
        // hide the remaining pages.
        if (std::strcmp(page->GetCaption(), chosen->GetStr()) != 0) {
            ShowWindow(page->GetHWND(), SW_HIDE);
            continue;
        }
        ShowWindow(page->GetHWND(), SW_SHOW);
        if (auto* mm = dynamic_cast<MMRightPanel4Element*>(page)) ShowPage(mm);
    }
}

// Lends the shared panel that the page names to that page, then loads and arranges it. A name that
// matches neither kind lends nothing.
void MasterMentePanel4::ShowPage(MMRightPanel4Element* page)
{
    const char* kind = page->GetSetterCanpusName();
    ZCanpusPanelX* panel = nullptr;
    if (std::strcmp(kind, "ZCanpusPanelX") == 0) {
        panel = canvasPanel;
    } else if (std::strcmp(kind, "ZTableCanpusPanelX") == 0 && tablePanel) {
        panel = tablePanel;
        MMZTableToolHeader* tools = page->GetToolHeader();
        // Each page has its own tool header while the table panel is shared, so header, panel and
        // cell editor are connected anew on each visit.
        tools->SetListenerCtrl(tablePanel);
        tablePanel->SetToolHeader(tools);
        tablePanel->GetTableArea()->SetZPanelTableSansyoEditElement(tools->GetCellEd());
        tablePage = page;
    }
    if (panel) {
        page->SetZCanpusPanelX(panel);
        page->InitSansyoControlFunc(panel);
        // Moves the panel's existing window out of the page that held it before; it can be a child
        // of only one page at a time.
        if (panel->GetHWND()) SetParent(panel->GetHWND(), page->GetHWND());
    }
    // Comes after the lending, since it works on the lent editor. The direct OnSize that follows
    // places the panel below the header without waiting for a size message.
    page->PrepareBaseFolderAndFile();
    if (page->GetHWND()) page->OnSize(page->GetHWND(), 0, 0);
}
