// The file explorer: a bar above a list canvas of file rows under three frozen headers.
#include "ZFileExproler.h"

#include <shellapi.h>

#include <cstring>
#include <string>
#include <vector>

#include "Colorable.h"
#include "ZCanpusPanelXArea.h"
#include "ZFileFolder.h"
#include "ZFileListX.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelElementList.h"
#include "ZPanelFileDroperElement.h"
#include "ZPanelLabelElement.h"
#include "ZScrollControl2.h"
#include "ZSjisText.h"
#include "ZStringListX.h"
#include "canvas/CanvasBars.h"
#include "canvas/CanvasRefs.h"
#include "core/ControlWindow.h"
#include "elements/DropFilter.h"
#include "files/Confirm.h"
#include "files/DroppedNames.h"
#include "files/FolderWalk.h"

namespace {

char* Text(const char* s) { return const_cast<char*>(s); }

constexpr int kBarHeight = 25;
constexpr int kRowHeight = 25;
constexpr int kHeaderHeight = 25;
constexpr int kKousinWidth = 100;
constexpr int kSizeWidth = 68;
// What the update and size headers and their gaps take from the client width.
constexpr int kNameWidthLess = 170;
constexpr UINT kHeaderFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

constexpr int kDelete = 280;
constexpr int kCopy = 281;
constexpr int kPaste = 282;
constexpr int kHeaderClicked = 32918;

bool IsRow(const ZPanelControlElement* e)
{
    return e && std::strcmp(e->GetMyClassName(), "ZPanelFileExpRowElement") == 0;
}

// With no fragments every path is accepted. Fragments are found anywhere in the path,
// or, as endings, only at the end of the file name without regard to case.
bool Accepts(const ZStringListX& ok, const char* path, bool endings)
{
    if (ok.GetCount() == 0) return true;
    std::vector<std::string> all;
    for (ZStringXElement* s = ok.GetFirstElement(); s;
         s = static_cast<ZStringXElement*>(s->GetNextElement())) {
        if (!endings && sjis::Find(path, s->GetStr())) return true;
        all.emplace_back(s->GetStr());
    }
    return endings && dropfilter::Accepts(path, all);
}

// Copies each accepted path of `drop` into `folder`. A file already there is replaced
// only when the user says so; a file dropped on itself is left alone. A path longer than
// the system's path limit is left out (and logged) whole, never cut to another file.
void CopyAccepted(HWND owner, HDROP drop, const char* folder, const ZStringListX& ok, bool endings)
{
    for (const std::string& dropped : files::NamesOf(drop, MAX_PATH).names) {
        const char* path = dropped.c_str();
        if (!Accepts(ok, path, endings)) continue;
        char target[MAX_PATH];
        const char* name = sjis::NamePart(path);
        if (!folderwalk::Join(target, folder, name) || lstrcmpiA(target, path) == 0) continue;
        if (isliveFile(target) && !files::AskYesNo(owner, files::kOverwrite, name)) continue;
        CopyFileA(path, target, FALSE);  // a failed copy is skipped
    }
}

}  // namespace

// ---- the bar ----

ZFileExprolerTop::ZFileExprolerTop(char* caption, int left, int top, int width, int height,
                                   ZApliState* apli)
    : ZCanpusPanelX(caption, left, top, width, height, apli)
{
    GetCanpusPanelArea()->GetBackGroundC()->SetDefCr(0xF4F4F4);
}

void ZFileExprolerTop::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZFileExprolerTop", WS_CHILD | WS_VISIBLE, parent, id));
}

// ---- the list canvas ----

ZFileExprolerBottom::ZFileExprolerBottom(char* caption, int left, int top, int width, int height,
                                         ZApliState* apli_)
    : ZCanpusPanelX(caption, left, top, width, height, apli_), apli(apli_),
      files(new ZFileListX), rows(new ZPanelControlWrapList), okList(new ZStringListX),
      headerBuck(new Colorable), headerPen(new Colorable), headerFont(new Colorable),
      elmBuck(new Colorable), elmFont(new Colorable)
{
    CreateZTableCPXArea();
    PreapareCreateControl();
}

ZFileExprolerBottom::~ZFileExprolerBottom()
{
    delete rows;
    delete files;
    delete okList;
    delete headerBuck;
    delete headerPen;
    delete headerFont;
    delete elmBuck;
    delete elmFont;
}

void ZFileExprolerBottom::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZFileExprolerBottom", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZFileExprolerBottom::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCreate(hwnd, wParam, lParam);
    DragAcceptFiles(hwnd, TRUE);
    HWND area = GetCanpusPanelArea()->GetHWND();
    for (ZPanelControlElement* e : canvas::Owned(GetPanelElmList())) e->Show(area, 1);
    return 0;
}

void ZFileExprolerBottom::SetCurrent(const char* folder)
{
    if (!folder) return;
    const size_t length = std::strlen(folder);
    if (length >= sizeof current) return;
    // What was selected in another folder is not this folder's to delete or copy.
    if (lstrcmpiA(folder, current) != 0) GetCanpusPanelArea()->GetSelectZFileListX()->Release();
    std::memmove(current, folder, length + 1);  // the folder may be `current` itself
    files->Release();
    SetCurrentZFileListX(files, current);
}

void ZFileExprolerBottom::SetElmBuckCr(Colorable c) { *elmBuck = c; }

void ZFileExprolerBottom::SetElmFontCr(Colorable c) { *elmFont = c; }

// A header stays at the area's top while the rows scroll under it; its left follows the
// panel's horizontal scroll.
ZPanelControlElement* ZFileExprolerBottom::MakeHeader()
{
    ZPanelColumnHeaderLabelElement* e = CreateZPanelColumnHeaderLabelElement(Text(""), 0, 0, 0, 0);
    Fontable* f = e->GetFontable();
    f->SetFormat(kHeaderFormat);
    f->SetFontSize(9);
    e->GetBackGroundC()->SetDefCr(headerBuck->GetDefCr());
    e->GetPenC()->SetDefCr(headerPen->GetDefCr());
    f->GetFontC()->SetDefCr(headerFont->GetDefCr());
    GetCanpusPanelArea()->AddFixRowControlNonResize(e);
    e->SetListener(this);
    if (HWND area = GetCanpusPanelArea()->GetHWND()) e->Show(area, 1);
    return e;
}

void ZFileExprolerBottom::PreapareCreateControl()
{
    InitControl();
    rows->Release();
    GetVerticalScroll()->SetSridMovePower(kRowHeight);
    nameHeader = MakeHeader();
    kousinHeader = MakeHeader();
    sizeHeader = MakeHeader();
    nameHeader->SetCaption("名前");
    kousinHeader->SetCaption("更新日時");
    sizeHeader->SetCaption("サイズ");

    HWND area = GetCanpusPanelArea()->GetHWND();
    for (auto* entry = static_cast<ZFileListXElement*>(files->GetFirstElement()); entry;
         entry = static_cast<ZFileListXElement*>(entry->GetNextElement())) {
        ZPanelFileExpRowElement* row = CreateZPanelFileExpRowElement(Text(""), 0, 0, 0, 0);
        row->SetRMenu(rMenu);
        row->SetZFileListXElement(entry);
        *row->GetBackGroundC() = *elmBuck;
        *row->GetPenC() = *elmBuck;
        row->GetFontable()->SetFontC(*elmFont);
        if (area) row->Show(area, 1);
        rows->AddZPanelControlWrapElement(row);
    }
}

LRESULT ZFileExprolerBottom::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    LayOut();
    return 0;
}

namespace {
int ClientWidth(HWND hwnd)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    return client.right - client.left;
}
}  // namespace

void ZFileExprolerBottom::PlaceColumns(int width)
{
    nameHeader->Move(1, 0, width - kNameWidthLess, kHeaderHeight, 0);
    kousinHeader->Move(nameHeader->GetRight() + 1, 0, kKousinWidth, kHeaderHeight, 0);
    sizeHeader->Move(kousinHeader->GetRight() + 1, 0, kSizeWidth, kHeaderHeight, 0);
    int y = nameHeader->GetBottom() + 1;
    for (ZPanelControlElement* e : canvas::Refs(rows)) {
        auto* row = static_cast<ZPanelFileExpRowElement*>(e);
        row->Move(nameHeader->GetLeft(), y, width, kRowHeight, 0);
        row->SetNameWidth(nameHeader->GetWidth());
        row->SetKousinWidth(kousinHeader->GetWidth());
        row->SetSizeWidth(sizeHeader->GetWidth());
        y += kRowHeight;
    }
}

// The columns share the drawing area's width, so that none lies under the vertical bar
// when the rows need it; the bar comes or goes with the rows' height, so the columns are
// placed again once it is known.
void ZFileExprolerBottom::LayOut()
{
    HWND hwnd = GetHWND();
    if (!hwnd || !nameHeader) return;
    AdjustControl();
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    area->SetDrawSukimaTop(0);
    area->SetDrawSukimaLeft(0);
    int width = ClientWidth(area->GetHWND());
    PlaceColumns(width);
    // The frozen top band is drawn only while it has a height: the headers'.
    area->SetFixTop(nameHeader->GetBottom());

    ZPanelControlElement* lowest = nullptr;
    for (ZPanelControlElement* e : canvas::Owned(GetPanelElmList()))
        if (!lowest || e->GetBottom() > lowest->GetBottom()) lowest = e;
    SetViewHeight(lowest->GetBottom());
    AdjustControl();
    if (ClientWidth(area->GetHWND()) != width) PlaceColumns(ClientWidth(area->GetHWND()));
    canvasbars::SetMaximum(GetVerticalScroll(), lowest->GetTop());
    Repaint();
}

void ZFileExprolerBottom::Rebuild()
{
    PreapareCreateControl();
    LayOut();
}

// The current folder listed again: its content changed.
void ZFileExprolerBottom::Relist()
{
    SetCurrent(current);
    Rebuild();
}

void ZFileExprolerBottom::Select(ZPanelControlElement* row, bool add)
{
    ZFileListX* selected = GetCanpusPanelArea()->GetSelectZFileListX();
    if (!add) {
        selected->Release();
        for (ZPanelControlElement* e : canvas::Refs(rows)) e->isSelection(0);
    }
    row->isSelection(1);
    if (auto* entry = static_cast<ZPanelFileExpRowElement*>(row)->GetZFileListXElement())
        selected->CreateElm(entry);
    Repaint();
}

void ZFileExprolerBottom::SortBy(ZPanelControlElement* header)
{
    if (files->GetCount() <= 1) return;
    if (header != nameHeader && header != kousinHeader && header != sizeHeader) return;
    sortAscending = sortAscending ? 0 : 1;
    if (header == nameHeader) files->InsertableSortFileName(sortAscending);
    else if (header == kousinHeader) files->InsertableSortFileKousinbi(sortAscending);
    else files->InsertableSortFileSize(sortAscending);
    Rebuild();
}

// The row under the pointer joins the selection, and every selected entry (Ctrl-selected
// ones too) goes to the recycle bin.
void ZFileExprolerBottom::DeleteUnderMouse()
{
    ZPanelControlElement* e = GetCanpusPanelArea()->GetMouseOnElement();
    if (!IsRow(e)) return;
    ZFileListX* selected = GetCanpusPanelArea()->GetSelectZFileListX();
    e->isSelection(1);
    if (auto* entry = static_cast<ZPanelFileExpRowElement*>(e)->GetZFileListXElement())
        selected->CreateElm(entry);
    selected->RemoveFile();
    Relist();
}

void ZFileExprolerBottom::Paste(HWND hwnd)
{
    if (!IsClipboardFormatAvailable(CF_HDROP) || !OpenClipboard(hwnd)) return;
    if (auto drop = static_cast<HDROP>(GetClipboardData(CF_HDROP)))
        CopyAccepted(GetHWND(), drop, current, *okList, okEndings);
    Relist();
    CloseClipboard();
}

LRESULT ZFileExprolerBottom::OnDropFiles(HWND, WPARAM wParam, LPARAM)
{
    auto drop = reinterpret_cast<HDROP>(wParam);
    CopyAccepted(GetHWND(), drop, current, *okList, okEndings);
    DragFinish(drop);
    Relist();
    return 0;
}

LRESULT ZFileExprolerBottom::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    auto element = reinterpret_cast<ZPanelControlElement*>(lParam);
    switch (LOWORD(wParam)) {
    case ZFILEROW_CLICKED:
        if (IsRow(element)) Select(element, GetKeyState(VK_CONTROL) < 0);
        break;
    case ZFILEROW_OPEN_FOLDER:
        if (IsRow(element))
            if (auto* entry = static_cast<ZPanelFileExpRowElement*>(element)->GetZFileListXElement()) {
                if (std::strlen(entry->GetFilePath()) >= sizeof current) break;
                SetCurrent(entry->GetFilePath());
                Rebuild();
            }
        break;
    case kHeaderClicked: SortBy(element); break;
    case kDelete: DeleteUnderMouse(); break;
    case kCopy: GetCanpusPanelArea()->GetSelectZFileListX()->WriteClipFile(hwnd); break;
    case kPaste: Paste(hwnd); break;
    default: break;
    }
    return 0;
}

// ---- the explorer ----

ZFileExproler::ZFileExproler(char* caption, int left, int top, int width, int height,
                             ZApliState* apli_)
    : ZPanelX(caption, left, top, width, height), apli(apli_),
      topBar(new ZFileExprolerTop(Text(""), 0, 0, 0, 0, apli_)),
      list(new ZFileExprolerBottom(Text(""), 0, 0, 0, 0, apli_))
{
}

ZFileExproler::~ZFileExproler()
{
    DestroyOwnedWindow(list);
    delete list;
    DestroyOwnedWindow(topBar);
    delete topBar;
}

void ZFileExproler::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZFileExproler", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZFileExproler::OnCreate(HWND hwnd, WPARAM, LPARAM)
{
    SetHWND(hwnd);
    topBar->Show(hwnd, 1);
    list->Show(hwnd, 1);
    return 0;
}

LRESULT ZFileExproler::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    RECT client{};
    GetClientRect(hwnd, &client);
    const int barHeight = headerView ? kBarHeight : 0;
    topBar->Move(client.left, client.top, client.right - client.left, barHeight, TRUE);
    list->Move(topBar->GetLeft(), topBar->GetTop() + barHeight, topBar->GetWidth(),
               client.bottom - client.top - barHeight, TRUE);
    return 0;
}
