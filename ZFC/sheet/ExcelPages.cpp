// The Excel import and export pages.
#include "ExcelPages.h"

#include <commdlg.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "Fontable.h"
#include "PageParts.h"
#include "ZApliElement.h"
#include "ZCanpusPanelXArea.h"
#include "ZExcel.h"
#include "ZModalHook.h"
#include "ZNumberText.h"
#include "ZPanelButtonElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditComboElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZSharedObjects.h"
#include "ZStringList.h"
#include "ZThemeInit.h"
#include "core/ControlWindow.h"
#include "sheet/ZExcelCalls.h"

namespace {

using namespace pageparts;

// Builds the two property pages for choosing what to import from or export to Excel. Each
// constructor creates its controls without a position, OnCreate shows them inside the panel area,
// and OnSize lays them out from top to bottom. The pages do not transfer cells themselves:
// OnCommand hands the back and execute commands to the parent window. Only the import page opens a
// workbook, in Browse, to fill its sheet list, and it offers the chosen limits through
// GetLastColumn and GetLastRow.
ZPanelComboBoxElement* SheetCombo(ZCanpusPanelX* page, ZApliElement* apli)
{
    ZPanelComboBoxElement* e = page->CreateZPanelComboBoxElement(Text(""), 0, 0, 240, kRow);
    InitComboBoxElm(apli, e);
    e->GetStringList()->Release();
    e->GetStringList()->initialize();
    e->isEnable(0);
    return e;
}

ZPanelLabelElement* SmallLabel(ZCanpusPanelX* page, const char* text)
{
    ZPanelLabelElement* e = page->CreateZPanelLabelElement(Text(text), 0, 0, 30, kRow);
    e->GetFontable()->SetFontSize(9);
    e->GetFontable()->SetFormat(DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    // Background and pen both take the page's colour, so that the label blends into the page.
    e->GetBackGroundC()->SetDefCr(PageCr(page));
    e->GetPenC()->SetDefCr(PageCr(page));
    return e;
}

// Fills the list by calling item for 1 to count. Each call must write a terminated text of at most
// 15 characters, as all of them share one 16-byte buffer.
ZPanelEditComboElement* EditCombo(ZCanpusPanelX* page, ZApliElement* apli, const char* text, int count,
                                  void (*item)(int, char*))
{
    ZPanelEditComboElement* e = page->CreateZPanelEditComboElement(Text(text), 0, 0, 100, kRow);
    InitEditComboElm(apli, e);
    e->SetCaption(text);
    ZStringList* list = e->GetStringList();
    list->Release();
    list->initialize();
    char buf[16];
    for (int i = 1; i <= count; ++i) {
        item(i, buf);
        list->CreateStringElm(buf);
    }
    return e;
}

void Letters(int n, char* out)
{
    // Clears the previous entry's text from the shared buffer before the letters are written.
    out[0] = '\0';
    GetColumnAlphabetToCount(n, out);
}

void Number(int n, char* out) { _itoa(n, out, 10); }

// Gives the file dialog the void* signature under which Browse passes it to ZRunModal; data must
// point to a filled OPENFILENAMEA.
INT_PTR ShowOpenFile(void* data) { return GetOpenFileNameA(static_cast<OPENFILENAMEA*>(data)); }

}  // namespace

// ---- import ----

ImportExlPP::ImportExlPP(char* caption, int left, int top, int width, int height, ZApliElement* apli)
    : ZPropertyPanelCanpusBase(caption, left, top, width, height, apli), apli(apli)
{
    GetDaimeiLb()->SetCaption("エクセルシートのインポート");
    GetSetsumeiLb()->SetCaption("");
    jikkouBt = Button(this, "実行");
    // The order matters: OnSize places the headings by index, 0 above the file, 1 above the sheet
    // and 2 above the limits.
    const char* names[kHeadings] = {"エクセルファイル", "シート", "最後の行、最後の列"};
    for (int i = 0; i < kHeadings; ++i) headings[i] = Heading(this, names[i]);
    fileLb = CreateZPanelLabelElement(Text(""), 0, 0, 400, 50);
    fileLb->GetFontable()->SetFontSize(9);
    // DT_EDITCONTROL together with word break also wraps a long path that has no spaces, which
    // word break alone would let run past the edge.
    fileLb->GetFontable()->SetFormat(DT_WORDBREAK | DT_EDITCONTROL);
    fileLb->GetPenC()->SetDefCr(GetGray2Cr());
    fileLb->GetBackGroundC()->SetDefCr(RGB(255, 255, 255));
    sansyoBt = Button(this, "参照");
    sheetCm = SheetCombo(this, apli);
    colLb = SmallLabel(this, "列：");
    // 702 is 26 + 26 * 26, the columns A to ZZ, and the same bound that GetLastColumn checks.
    colCm = EditCombo(this, apli, "Z", 702, Letters);
    rowLb = SmallLabel(this, "行：");
    rowCm = EditCombo(this, apli, "1024", 65535, Number);
}

void ImportExlPP::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ImportExlPP", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ImportExlPP::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The base class goes first, because the controls below are shown as children of the panel
    // area's window.
    ZPropertyPanelCanpusBase::OnCreate(hwnd, wParam, lParam);
    HWND area = GetCanpusPanelArea()->GetHWND();
    // These two ids come back in OnCommand. The other controls share id 1, since OnCommand acts on
    // none of them.
    jikkouBt->Show(area, ZEXCEL_IMPORT_EXECUTE);
    sansyoBt->Show(area, ZEXCEL_BROWSE);
    for (ZPanelControlElement* e : std::initializer_list<ZPanelControlElement*>{
             headings[0], headings[1], headings[2], fileLb, sheetCm, colLb, colCm, rowLb, rowCm})
        e->Show(area, 1);
    return 0;
}

LRESULT ImportExlPP::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnSize(hwnd, wParam, lParam);
    int r = 0;
    // Layout comes before the moves, which read the first heading's position and r. Each control
    // is then placed from the one above it, so the order of the moves must hold.
    Layout(this, hwnd, jikkouBt, headings[0], &r);
    const int left = headings[0]->GetLeft(), width = headings[0]->GetWidth();
    fileLb->Move(headings[0]->GetRight() - 400, headings[0]->GetBottom() + 10, 400, 50, 0);
    sansyoBt->Move(fileLb->GetRight() - 70, fileLb->GetBottom() + 10, 70, kRow, 0);
    headings[1]->Move(left, sansyoBt->GetBottom() + 20, width, kRow, 0);
    sheetCm->Move(r - 250, headings[1]->GetBottom() + 10, 240, kRow, 0);
    headings[2]->Move(left, sheetCm->GetBottom() + 20, width, kRow, 0);
    // The label spans r - 140 to r - 110, where the combo starts; the combo ends at r - 10, in
    // line with the sheet combo.
    colLb->Move(r - 140, headings[2]->GetBottom() + 10, 30, kRow, 0);
    colCm->Move(r - 110, colLb->GetTop(), 100, kRow, 0);
    rowLb->Move(r - 140, colCm->GetBottom() + 10, 30, kRow, 0);
    rowCm->Move(r - 110, rowLb->GetTop(), 100, kRow, 0);
    Finish(this);
    return 0;
}

LRESULT ImportExlPP::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    const int id = LOWORD(wParam);
    if (id == ZPROPERTY_BACK || id == ZEXCEL_IMPORT_EXECUTE)
        SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
    else if (id == ZEXCEL_BROWSE)
        Browse();
    return 0;
}

void ImportExlPP::Browse()
{
    // Must start empty, because the dialog reads this buffer as the initial file name.
    char path[260] = {};
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = GetHWND();
    ofn.lpstrInitialDir = apli ? apli->GetHozonFolder() : nullptr;
    // The filter list needs two '\0' at its end: the written one and the literal's own.
    ofn.lpstrFilter = "エクセルファイル(*.xlsx)\0*.xlsx;*.xls\0";
    ofn.lpstrTitle = "エクセルファイルをインポートします。";
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    ofn.Flags = OFN_FILEMUSTEXIST;
    // A cancelled dialog leaves the page as it was.
    if (!ZRunModal(ZMODAL_OPENFILE, GetHWND(), &ofn, ShowOpenFile) || !*path) return;
    fileLb->SetCaption(path);
    RedrawPage(this);
    ZExcel xl;
    xl.SetFilePath(path);
    if (!xl.OpenToRead()) {
        xlcall::TellUnopened(GetHWND(), xl, path);
        return;
    }
    ZStringList* list = sheetCm->GetStringList();
    list->Release();
    list->initialize();
    sheetCm->isEnable(1);
    const int count = xl.GetSheetCount();
    // Excel can go away during the loop, so that is checked before each sheet. A sheet that cannot
    // be selected still gets an entry, an empty one, so that list positions keep matching sheet
    // numbers.
    for (int i = 1; i <= count && !xl.IsServerGone(); ++i) {
        char name[ZEXCEL_TEXT] = {};
        if (xl.SelectSheet(i)) xl.SetSheetName(name);
        list->CreateStringElm(name);
    }
    // 20 per entry for at most ten entries: 3 sheets give 60, 25 sheets give 200.
    sheetCm->SetComboPopHeight(std::min(count, 10) * 20);
    ZStringElement* first = list->GetElmCount() ? list->GetFirstStringElm() : nullptr;
    sheetCm->SetCaption(first ? first->GetStr() : "");
    xl.CloseFile(1);
    RedrawPage(this);
}

int ImportExlPP::GetLastColumn() const
{
    // Reads the text in the box, so "Z" gives 26. 0 tells the caller that the text is no usable
    // column.
    const int n = GetCountToColumnAlphabet(colCm->PeekCaption());
    return n >= 1 && n <= 702 ? n : 0;
}

int ImportExlPP::GetLastRow() const
{
    // atoi gives 0 for text that does not start with a number, which falls under the lower bound
    // and returns 0 as an invalid row.
    const int n = std::atoi(rowCm->PeekCaption());
    return n >= 1 && n <= 65536 ? n : 0;
}

// ---- export ----

ExportExlPP::ExportExlPP(char* caption, int left, int top, int width, int height, ZApliElement* apli)
    : ZPropertyPanelCanpusBase(caption, left, top, width, height, apli), apli(apli)
{
    GetDaimeiLb()->SetCaption("エクセルシートのエクスポート");
    GetSetsumeiLb()->SetCaption("");
    jikkouBt = Button(this, "実行");
    heading = Heading(this, "エクスポートするシート");
    sheetCm = SheetCombo(this, apli);
}

void ExportExlPP::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ExportExlPP", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ExportExlPP::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // As on the import page, the base class runs before the panel area's window is used as the
    // parent.
    ZPropertyPanelCanpusBase::OnCreate(hwnd, wParam, lParam);
    HWND area = GetCanpusPanelArea()->GetHWND();
    jikkouBt->Show(area, ZEXCEL_EXPORT_EXECUTE);
    heading->Show(area, 1);
    sheetCm->Show(area, 1);
    return 0;
}

LRESULT ExportExlPP::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnSize(hwnd, wParam, lParam);
    int r = 0;
    Layout(this, hwnd, jikkouBt, heading, &r);
    // Stands 10 below the heading and ends at r - 10, the same right margin as on the import page.
    sheetCm->Move(r - 250, heading->GetBottom() + 10, 240, kRow, 0);
    Finish(this);
    return 0;
}

LRESULT ExportExlPP::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    const int id = LOWORD(wParam);
    // Forwards wParam and lParam unchanged, so the parent sees the command under its original id.
    if (id == ZPROPERTY_BACK || id == ZEXCEL_EXPORT_EXECUTE) SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
    return 0;
}
