// The spreadsheet editor's grid: construction, the pool of headers and cells, the layout
// and the lines in view, scrolling by relabelling, the page frames and the command table.
#include "ZTableCanpusPanelX.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "SQLList.h"
#include "ZApliElement.h"
#include "ZFileFolder.h"
#include "ZIntListX.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelElementList.h"
#include "ZPanelLabelElement.h"
#include "ZPanelLineElement.h"
#include "ZPanelTableEditElement.h"
#include "ZScrollControl2.h"
#include "ZSharedObjects.h"
#include "ZSjisText.h"
#include "ZTableCPXArea.h"
#include "canvas/CanvasRefs.h"
#include "core/ControlWindow.h"
#include "sheet/FormulaShift.h"
#include "sheet/PaperFrames.h"
#include "sheet/ScrollPaint.h"
#include "sheet/SheetFormulas.h"
#include "sheet/SheetStore.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

// The timer of the draw that formula cells waiting for their values ask for: it comes
// after input and paints, and the draw it makes has one budget for them all.
constexpr UINT_PTR kFormulaTimer = 0x5346;
constexpr UINT kFormulaDelayMs = 10;

constexpr int kPoolRows = 256;
constexpr int kPoolColumns = 78;

void HeaderLook(ZPanelControlElement* label)
{
    label->GetBackGroundC()->SetDefCr(RGB(238, 238, 238));
    label->GetPenC()->SetDefCr(RGB(224, 224, 224));
    Fontable* f = label->GetFontable();
    f->GetFontC()->SetDefCr(RGB(96, 96, 96));
    f->SetFontMenu("メイリオ");
    f->SetFontSize(10);
    f->SetFontWeight(500);
    f->SetFormat(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    f->SetLeftIndent(0);
}

void CellLook(ZPanelTableEditElement* cell, COLORREF gray2)
{
    cell->GetPenC()->SetDefCr(gray2);
    cell->GetPenC()->SetOverCr(ZApliElement::GetApliThema2Cr());
    cell->GetPenC()->SetFocusCr(ZApliElement::GetApliThema1Cr());
    Fontable* f = cell->GetFontable();
    f->SetFontMenu("ＭＳ Ｐゴシック");
    f->SetFormat(DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    f->SetLeftIndent(2);
}

int Bottom(const ZPanelControlElement* e) { return e->GetTop() + e->GetHeight(); }
int Right(const ZPanelControlElement* e) { return e->GetLeft() + e->GetWidth(); }

// Creates `folder` when it is not a folder yet.
void MakeFolder(const std::string& folder)
{
    const DWORD a = GetFileAttributesA(folder.c_str());
    if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY)) CreateDirectoryA(folder.c_str(), nullptr);
}
}  // namespace

ZTableCanpusPanelX::ZTableCanpusPanelX(char* caption, int left, int top, int width, int height, ZApliElement* apli)
    : ZSimpleTableCanpusPanelX(caption, left, top, width, height, apli),
      FileOperater2(apli),
      paperList(std::make_unique<ZPanelControlWrapList>()),
      copyColumns(std::make_unique<ZIntListX>()),
      copyRows(std::make_unique<ZIntListX>()),
      visible(std::make_unique<ZPanelControlWrapList>()),
      formulas(std::make_unique<sheetformula::SheetFormulas>(this)),
      viewRows(std::make_unique<sheetstore::ViewRows>())
{
    ZTableCanpusPanelX::CreateZTableAndPaperXArea();
    if (apli) {
        const std::string table = std::string(apli->GetTempFolder()) + "\\table";
        MakeFolder(table);
        MakeFolder(table + "\\sheetdata");
        SetSheetDataFolderPath((table + "\\sheetdata").c_str());
    }
}

ZTableCanpusPanelX::~ZTableCanpusPanelX()
{
    // The cells ask the formula source while they live; it goes after the canvas has
    // deleted them, so they are told first.
    for (ZPanelControlElement* e : canvas::Owned(GetPanelElmList()))
        if (auto* cell = dynamic_cast<ZPanelSuusikiEditElement*>(e)) cell->SetSuusikiSource(nullptr);
}

void ZTableCanpusPanelX::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZTableCanpusPanelX", WS_CHILD | WS_VISIBLE, parent, id));
}

ZTableCPXArea* ZTableCanpusPanelX::GetTableArea() const
{
    return dynamic_cast<ZTableCPXArea*>(GetCanpusPanelArea());
}

void ZTableCanpusPanelX::CreateZTableCPXArea()
{
    ZCanpusPanelX::CreateZTableCPXArea();
    BindTableArea();
}

void ZTableCanpusPanelX::CreateZTableAndPaperXArea()
{
    ZCanpusPanelX::CreateZTableAndPaperXArea();
    BindTableArea();
    auto* area = dynamic_cast<ZTableAndPaperXArea*>(GetCanpusPanelArea());
    area->SetPaperList(paperList.get());
    area->IsDrawPaperBl(0);
    area->IsComboCreateBl(1);
    area->IsCarenderPopCreateBl(1);
    area->IsEditMultiCreateBl(1);
    area->IsEditCreateBl(1);
    area->IsEditHankakuCreateBl(1);
    area->IsEditNumberCreateBl(1);
    area->IsRichEditCreateBl(1);
    area->IsDragAreaCreateBl(1);
    area->IsRcCreateBl(1);
}

void ZTableCanpusPanelX::SetPaperSize(const char* text) { sjis::Copy(paperSize, sizeof paperSize, text ? text : ""); }
void ZTableCanpusPanelX::SetPaperMuki(const char* text) { sjis::Copy(paperMuki, sizeof paperMuki, text ? text : ""); }
void ZTableCanpusPanelX::SetSheetDataFolderPath(const char* text)
{
    sjis::Copy(sheetFolder, sizeof sheetFolder, text ? text : "");
}
void ZTableCanpusPanelX::SetKakutyousi(const char* text) { sjis::Copy(kakutyousi, sizeof kakutyousi, text ? text : ""); }

LRESULT ZTableCanpusPanelX::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCreate(hwnd, wParam, lParam);
    InitTable();
    return 0;
}

// ---- the pool ----------------------------------------------------------------------------

void ZTableCanpusPanelX::InitTable()
{
    ZSimpleTableCanpusPanelX::InitControl();
    paperList->Release();
    paperList->initialize();
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    ZApliElement* apli = ApliElementOf(ZSimpleTableCanpusPanelX::GetApliState());
    const COLORREF panel = apli ? apli->GetPanelCr() : 0xF4F4F4;
    area->GetBackGroundC()->SetDefCr(panel);
    area->GetPenC()->SetDefCr(panel);
    HWND areaWindow = area->GetHWND();

    for (int i = 0; i <= kPoolColumns; ++i) {
        const std::string letters = sheet::ColumnLetters(i);
        ZPanelRowHeaderSecondNameLabelElement* label = CreateZPanelRowHeaderSecondNameLabelElement(
            Text(letters.c_str()), 0, 0, GetRowHeaderWidth(), GetColumnHeaderHeight());
        HeaderLook(label);
        label->Show(areaWindow, 1);
        if (i == 0) {
            area->SetFixCornerElm(label);
            area->SetFixLeft(Right(label));
            area->SetFixTop(Bottom(label));
            continue;
        }
        area->AddFixRowControl(label);
        GetRowHeaderWrapList()->AddZPanelControlWrapElement(label);
    }
    for (int i = 1; i <= kPoolRows; ++i) {
        const std::string number = std::to_string(i);
        ZPanelColumnHeaderLabelElement* label = CreateZPanelColumnHeaderLabelElement(
            Text(number.c_str()), 0, 0, GetRowHeaderWidth(), GetColumnHeaderHeight());
        HeaderLook(label);
        label->Show(areaWindow, 1);
        area->AddFixColumnControl(label);
        GetColumnHeaderWrapList()->AddZPanelControlWrapElement(label);
    }
    area->SetDrawSukimaTop(0);
    area->SetDrawSukimaLeft(0);

    std::vector<ZPanelControlWrapList*> columns;
    for (int i = 0; i < kPoolColumns; ++i) columns.push_back(GetEditListList()->CreateZPanelControlWrapList());
    const COLORREF gray2 = apli ? apli->GetGray2Cr() : 0xE0E0E0;
    std::vector<ZPanelTableEditElement*> above(kPoolColumns, nullptr);
    int r = 0;
    for (ZPanelControlElement* rowLabel : canvas::Refs(GetColumnHeaderWrapList())) {
        ZPanelControlWrapList* line = area->GetKeyDownListList()->CreateZPanelControlWrapList();
        ZPanelTableEditElement* left = nullptr;
        int c = 0;
        for (ZPanelControlElement* columnLabel : canvas::Refs(GetRowHeaderWrapList())) {
            ZPanelTableEditElement* cell = CreateZPanelTableEditElement(Text(""), 0, 0, 0, 0);
            CellLook(cell, gray2);
            cell->SetRowS(rowLabel);
            cell->SetColumnS(columnLabel);
            if (left) cell->SetLeftElm(left);
            if (above[c]) cell->SetTopElm(above[c]);
            cell->SetCreateFocusWrapelm(line->AddZPanelControlWrapElement(cell));
            cell->SetFocusWrapelm(area->GetFocusElmList()->AddZPanelControlWrapElement(cell));
            cell->SetEditWrapElm(columns[c]->AddZPanelControlWrapElement(cell));
            cell->SetColEditList(columns[c]);
            cell->SetSelectionWrapelm(area->GetSelectionList()->AddZPanelControlWrapElement(cell));
            cell->SetListener(this);
            cell->SetTableEditList(GetEditListList());
            cell->SetSuusikiSource(formulas.get());
            cell->Show(areaWindow, cell->GetId());
            if (r == 0) static_cast<ZPanelHeaderLabelElement*>(columnLabel)->SetLinkedElm(cell);
            if (c == 0) static_cast<ZPanelHeaderLabelElement*>(rowLabel)->SetLinkedElm(cell);
            above[c] = cell;
            left = cell;
            ++c;
        }
        ++r;
    }
}

// ---- layout ------------------------------------------------------------------------------

LRESULT ZTableCanpusPanelX::OnSizeControl(HWND hwnd, WPARAM, LPARAM)
{
    ZPanelControlElement* corner = GetCanpusPanelArea()->GetFixCornerElm();
    if (!corner) {
        FindView(hwnd);
        return 0;
    }
    // Rows: neighbouring headers share their border line.
    int y = Bottom(corner) + 1;
    // During a scroll step the cells in view were put back at their headers by the
    // reload: a line whose first cell stands where its header is kept its place.
    auto placed = [&](const ZPanelTableEditElement* first, bool down, int at, int size) {
        if (!stepping || !first) return false;
        return down ? first->GetTop() == at + 1 && first->GetHeight() == size - 2
                    : first->GetLeft() == at + 1 && first->GetWidth() == size - 2;
    };
    for (ZPanelControlElement* h : canvas::Refs(GetColumnHeaderWrapList())) {
        h->Move(corner->GetLeft(), y, h->GetWidth(), h->GetHeight(), 0);
        auto* first = static_cast<ZPanelTableEditElement*>(static_cast<ZPanelHeaderLabelElement*>(h)->GetLinkedElm());
        for (auto* cell = placed(first, true, y, h->GetHeight()) ? nullptr : first; cell; cell = cell->GetRightElm()) {
            cell->SetTop(y + 1);
            cell->SetHeight(h->GetHeight() - 2);
        }
        y = h->GetTop() + h->GetHeight() - 1;
    }
    int x = Right(corner) + 1;
    for (ZPanelControlElement* h : canvas::Refs(GetRowHeaderWrapList())) {
        h->Move(x, corner->GetTop(), h->GetWidth(), h->GetHeight(), 0);
        auto* first = static_cast<ZPanelTableEditElement*>(static_cast<ZPanelHeaderLabelElement*>(h)->GetLinkedElm());
        for (auto* cell = placed(first, false, x, h->GetWidth()) ? nullptr : first; cell; cell = cell->GetBottomElm()) {
            cell->SetLeft(x + 1);
            cell->SetWidth(h->GetWidth() - 2);
        }
        x = h->GetLeft() + h->GetWidth() - 1;
    }
    FindView(hwnd);
    return 0;
}

void ZTableCanpusPanelX::FindView(HWND hwnd)
{
    RECT client{};
    if (hwnd) GetClientRect(hwnd, &client);
    firstColumn = lastColumn = nullptr;
    firstRow = lastRow = nullptr;
    visible->Release();
    visible->initialize();
    ZPanelControlElement* corner = GetCanpusPanelArea()->GetFixCornerElm();
    if (!corner) return;

    int rows = 0;
    const ZPanelControlElement* previous = nullptr;
    for (ZPanelControlElement* h : canvas::Refs(GetColumnHeaderWrapList())) {
        auto* header = static_cast<ZPanelHeaderLabelElement*>(h);
        if (!firstRow) firstRow = header;
        if (!lastRow || (h->GetTop() < client.bottom && h->GetTop() > lastRow->GetTop())) lastRow = header;
        ++rows;
        const int previousBottom = previous ? previous->GetTop() + previous->GetHeight() - 1 : Bottom(corner) + 1;
        if (previousBottom > client.bottom) break;
        previous = h;
    }
    int columns = 0;
    previous = nullptr;
    for (ZPanelControlElement* h : canvas::Refs(GetRowHeaderWrapList())) {
        auto* header = static_cast<ZPanelRowHeaderLabelElement*>(h);
        if (!firstColumn) firstColumn = header;
        if (!lastColumn || (h->GetLeft() < client.right && h->GetLeft() > lastColumn->GetLeft())) lastColumn = header;
        ++columns;
        const int previousRight = previous ? previous->GetLeft() + previous->GetWidth() - 1 : Right(corner) + 1;
        if (previousRight > client.right) break;
        previous = h;
    }

    int c = 0;
    for (ZListXElement* l = GetEditListList()->GetFirstElement(); l && c < columns; l = l->GetNextElement(), ++c) {
        int k = 0;
        for (ZPanelControlElement* cell : canvas::Refs(static_cast<ZPanelControlWrapList*>(l))) {
            if (k++ >= rows) break;
            visible->AddZPanelControlWrapElement(cell);
        }
    }
}

LRESULT ZTableCanpusPanelX::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (!hwnd) return 0;
    PlaceLines(hwnd, wParam, lParam);
    FitBars();
    return 0;
}

void ZTableCanpusPanelX::PlaceLines(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    OnSizeControl(hwnd, wParam, lParam);
    if (firstColumn != seenFirstColumn || lastColumn != seenLastColumn || firstRow != seenFirstRow ||
        lastRow != seenLastRow) {
        seenFirstColumn = firstColumn;
        seenLastColumn = lastColumn;
        seenFirstRow = firstRow;
        seenLastRow = lastRow;
        InitEditList();
        YomikomiTableDb(firstColumn, lastColumn, firstRow, lastRow);
        OnSizeControl(hwnd, wParam, lParam);
    }
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    if (ZTableCPXArea* table = GetTableArea()) table->AdjustConnectElm();
    if (lastColumn && lastRow) {
        SetViewWidth(area->GetDrawSukimaLeft() + Right(lastColumn));
        SetViewHeight(area->GetDrawSukimaTop() + Bottom(lastRow));
    }
}

void ZTableCanpusPanelX::FitBars()
{
    const int rows = GetMaxRowYomikomiTableDb();
    const int columns = GetMaxColumnYomikomiTableDb();
    for (auto [bar, most] : {std::pair{GetVerticalScroll(), rows}, std::pair{GetHorizonScroll(), columns}})
        bar->SetMaxRimit(most > 0 ? std::min(most, bar->GetGenkaiMaxRimit()) : 1);
    // Lays out the bars and the area, and paints the area once.
    AdjustControl();
    for (ZScrollControl2* bar : {GetVerticalScroll(), GetHorizonScroll()}) ShowThumb(bar);
}

void ZTableCanpusPanelX::ShowThumb(ZScrollControl2* bar)
{
    if (!bar->GetHWND()) return;
    bar->SriderPositionUpdate();
    bar->Draw();
    InvalidateRect(bar->GetHWND(), nullptr, FALSE);
}

void ZTableCanpusPanelX::Reload()
{
    InitEditList();
    YomikomiTableDb();
    if (GetHWND()) OnSize(GetHWND(), 1, 1);
}

void ZTableCanpusPanelX::FormulasChanged() { formulas->Sync(); }

void ZTableCanpusPanelX::FormulasPending()
{
    if (GetHWND() && SetTimer(GetHWND(), kFormulaTimer, kFormulaDelayMs, nullptr)) formulasDue = true;
}

LRESULT ZTableCanpusPanelX::OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (wParam != kFormulaTimer) return ZSimpleTableCanpusPanelX::OnTimer(hwnd, wParam, lParam);
    KillTimer(hwnd, kFormulaTimer);
    formulasDue = false;  // the draw may ask for the next
    if (ZCanpusPanelXArea* area = GetCanpusPanelArea(); area && area->GetHWND()) Repaint();
    return 0;
}

void ZTableCanpusPanelX::Scrolled(bool columns, int first)
{
    // The last header of the pool stops at the sheet's last line.
    const int count = columns ? kPoolColumns : kPoolRows;
    const int limit = columns ? GetMaxColumn() : GetMaxRow();
    first = std::clamp(first, 1, limit - count + 1);
    // What stays in view moves in the picture; the reload paints nothing itself.
    sheetscroll::Step step(*this);
    int n = first;
    if (!columns) {
        for (ZPanelControlElement* h : canvas::Refs(GetColumnHeaderWrapList())) h->SetCaption(std::to_string(n++).c_str());
    } else {
        SecondNameList* names = GetRowSecondNameList();
        ZListXElement* name = names->GetFirstElement();
        for (ZPanelControlElement* h : canvas::Refs(GetRowHeaderWrapList())) {
            h->SetCaption(sheet::ColumnLetters(n++).c_str());
            for (; name; name = name->GetNextElement()) {
                auto* entry = static_cast<SecondNameElement*>(name);
                if (std::strcmp(entry->GetCaption(), h->PeekCaption()) != 0) continue;
                static_cast<ZPanelRowHeaderSecondNameLabelElement*>(h)->SetSecondName(entry->GetSecondName());
                name = name->GetNextElement();
                break;
            }
        }
    }
    ZScrollControl2* bar = columns ? GetHorizonScroll() : GetVerticalScroll();
    if (bar->GetSriderPosition() != first) bar->SetSriderPosition(first);
    InitEditList();
    YomikomiTableDb();
    if (HWND hwnd = GetHWND()) {
        // The bars and the area keep their layout unless the lines in view now reach
        // further or less far (lines of other sizes came into view).
        const int width = GetViewWidth(), height = GetViewHeight();
        stepping = true;
        PlaceLines(hwnd, 1, 1);
        stepping = false;
        if (GetViewWidth() != width || GetViewHeight() != height) FitBars();
        else ShowThumb(bar);
    }
    step.Paint(columns);
}

// ---- page frames ---------------------------------------------------------------------------

void ZTableCanpusPanelX::PreparePaper()
{
    // The frames of an earlier call go with it.
    ZPanelElementList* frames = GetPaperPanelElmList();
    for (ZPanelControlElement* e : canvas::Refs(paperList.get())) frames->DeleteElm(e);
    paperList->Release();
    paperList->initialize();
    SIZE usable{};
    if (!paperframes::Usable(paperSize, paperMuki, GetLogPixelX(), GetLogPixelY(), leftYohaku, topYohaku, rightYohaku,
                             bottomYohaku, &usable))
        return;
    std::vector<paperframes::Span> columns, rows;
    for (ZPanelControlElement* h : canvas::Refs(GetRowHeaderWrapList()))
        columns.push_back(paperframes::Span{h->GetLeft(), h->GetWidth()});
    for (ZPanelControlElement* h : canvas::Refs(GetColumnHeaderWrapList()))
        rows.push_back(paperframes::Span{h->GetTop(), h->GetHeight()});
    HWND area = GetCanpusPanelArea()->GetHWND();
    for (const paperframes::Frame& f : paperframes::Frames(columns, rows, usable.cx, usable.cy)) {
        ZPanelPaperElement* e = CreateZPanelPaperElement(Text(""), f.x, f.y, f.width, f.height);
        e->GetPenC()->SetDefCr(0xFF0000);
        e->Show(area, 1);
        e->Move(f.x, f.y, f.width, f.height, 0);
        paperList->AddZPanelControlWrapElement(e);
    }
}

// ---- finding cells --------------------------------------------------------------------------

int ZTableCanpusPanelX::RowOf(const ZPanelSuusikiEditElement* cell)
{
    const ZPanelControlElement* label = cell ? cell->GetRowLb() : nullptr;
    return label ? std::atoi(label->PeekCaption()) : 0;
}

int ZTableCanpusPanelX::ColumnOf(const ZPanelSuusikiEditElement* cell)
{
    auto* label = cell ? dynamic_cast<ZPanelRowHeaderLabelElement*>(cell->GetColumnLb()) : nullptr;
    return label ? label->GetHeadNum() : 0;
}

ZPanelTableEditElement* ZTableCanpusPanelX::CellOf(int row, int column)
{
    int p = 0, q = 0, i = 1;
    for (ZPanelControlElement* h : canvas::Refs(GetRowHeaderWrapList())) {
        if (static_cast<ZPanelRowHeaderLabelElement*>(h)->GetHeadNum() == column) {
            p = i;
            break;
        }
        ++i;
    }
    i = 1;
    for (ZPanelControlElement* h : canvas::Refs(GetColumnHeaderWrapList())) {
        if (std::atoi(h->PeekCaption()) == row) {
            q = i;
            break;
        }
        ++i;
    }
    if (p == 0 || q == 0) return nullptr;
    auto* list = static_cast<ZPanelControlWrapList*>(GetEditListList()->GetIndexElement(p));
    ZPanelControlWrapElement* w = list ? list->GetIndexElement(q) : nullptr;
    return w ? static_cast<ZPanelTableEditElement*>(w->GetZPanelControlElement()) : nullptr;
}

ZPanelTableEditElement* ZTableCanpusPanelX::ShownCellOf(int row, int column)
{
    if (!firstColumn || !lastColumn || !firstRow || !lastRow) return nullptr;
    if (column < firstColumn->GetHeadNum() || column > lastColumn->GetHeadNum()) return nullptr;
    if (row < std::atoi(firstRow->PeekCaption()) || row > std::atoi(lastRow->PeekCaption())) return nullptr;
    return CellOf(row, column);
}

namespace {
int Clamped(SQLListElement* e)
{
    const long long v = e ? e->GetValue() : 0;
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}
}  // namespace

ZPanelTableEditElement* ZTableCanpusPanelX::PrepareSelectElm(SQLListElement* row, SQLListElement* column,
                                                             ZPanelControlWrapElement* start)
{
    const int r = Clamped(row), c = Clamped(column);
    for (ZListXElement* w = start; w; w = w->GetNextElement()) {
        auto* cell = static_cast<ZPanelTableEditElement*>(static_cast<ZPanelControlWrapElement*>(w)->GetZPanelControlElement());
        if (cell && ColumnOf(cell) == c && RowOf(cell) == r) return cell;
    }
    return nullptr;
}

ZPanelTableEditElement* ZTableCanpusPanelX::PrepareSelectElm(SQLListElement* row, SQLListElement* column)
{
    return CellOf(Clamped(row), Clamped(column));
}
