/*
 * Shows a preview of the CSV data to be registered, with a backup check box and a run button. The
 * page's labels, box and button are canvas elements, while the table is a child window with its
 * own canvas, owned by the page. The table makes all its cells up front, and SetTourokuData only
 * changes their captions. Commands pass through the page's OnCommand, which keeps the check box's
 * notice and sends the others to the parent.
 */
#include "CSVTourokuP.h"

#include <cstdio>

#include "IntakePageLook.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelButtonElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZScrollControl2.h"
#include "ZStringListX.h"
#include "model/ChartApliElement.h"

namespace {

constexpr int kRow = 25;
// Columns start at x = 1 and touch each other, so the left edges are 1, 61, 141, 221, 301, 381 and
// 461, and the last column ends at 561.
constexpr int kWidths[7] = {60, 80, 80, 80, 80, 80, 100};
const char* const kTitles[7] = {"コード", "日付", "始値", "高値", "安値", "終値", "出来高"};
constexpr UINT kCentred = DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS;
constexpr UINT kLine = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;

char* Text(const char* s) { return const_cast<char*>(s); }

void Place(ZPanelControlElement* e, int x, int y, int w, int h = kRow) { e->Move(x, y, w, h, 0); }

}  // namespace

// ---- CSVTourokuTable ----

CSVTourokuTable::CSVTourokuTable(char* caption, int left, int top, int width, int height, ChartApliElement* apliElement)
    : ZCanpusPanelX(caption, left, top, width, height, apliElement), apli(apliElement)
{
    GetVerticalScroll()->SetSridMovePower(kRow);
    PrepareTable();
}

void CSVTourokuTable::Show(HWND parent, int id) { SetHWND(MakePageWindow(this, "CSVTourokuTable", parent, id)); }

LRESULT CSVTourokuTable::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCreate(hwnd, wParam, lParam);
    ShowAll();
    return 0;
}

// Colours are copied from the palette when the cell is made, so a theme change reaches the table
// only by making the cells again.
ZPanelLabelElement* CSVTourokuTable::Cell(const char* text, bool isHeader)
{
    ZPanelLabelElement* l = CreateZPanelLabelElement(Text(""), 0, 0, 0, 0);
    l->SetInitCaption(text);
    l->GetFontable()->SetFormat(kCentred);
    l->GetFontable()->SetFontSize(9);
    const ChartPalette& p = *apli;
    l->GetBackGroundC()->SetDefCr(isHeader ? p.ThemaPageBack2Cr : p.ThemaTableColors.GetDefCr());
    l->GetPenC()->SetDefCr(p.ThemaFrameCr);
    l->GetFontable()->GetFontC()->SetDefCr(isHeader ? p.ThemaLabelMojiCr : p.ThemaTableMojiColors.GetDefCr());
    return l;
}

// Every pointer in header, rows and footer is replaced here, so callers must not keep a cell
// across this call. New cells have no size until OnSize places them.
void CSVTourokuTable::PrepareTable()
{
    InitControl();
    rows.clear();
    for (int c = 0; c < 7; ++c) {
        header[c] = Cell(kTitles[c], true);
        GetCanpusPanelArea()->AddFixRowControlNonResize(header[c]);
    }
    rows.resize(kTourokuPreviewRows);
    for (auto& row : rows)
        for (ZPanelLabelElement*& cell : row) cell = Cell("", false);
    footer = Cell("計", false);
    footer->GetFontable()->SetFormat(kLine);
    // During construction the area has no window yet and this does nothing; OnCreate then shows
    // the cells. On a later rebuild the window exists and the new cells appear from here.
    ShowAll();
}

void CSVTourokuTable::ShowAll()
{
    HWND area = GetCanpusPanelArea()->GetHWND();
    if (!area) return;
    for (ZPanelLabelElement* h : header) h->Show(area, 1);
    for (auto& row : rows)
        for (ZPanelLabelElement* cell : row) cell->Show(area, 1);
    footer->Show(area, 1);
}

LRESULT CSVTourokuTable::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    RECT c;
    GetClientRect(hwnd, &c);
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    int x = 1;
    for (int i = 0; i < 7; ++i) {
        Place(header[i], x, 0, kWidths[i]);
        x = header[i]->GetRight();
    }
    area->SetFixTop(kRow);
    // The rows begin below the header. After 100 rows of 25, y is 2525, which is where the footer
    // goes, whether or not the rows hold text.
    int y = kRow;
    for (auto& row : rows) {
        for (int i = 0; i < 7; ++i) Place(row[i], header[i]->GetLeft(), y, kWidths[i]);
        y += kRow;
    }
    Place(footer, 1, y, c.right - c.left);
    SetViewWidth(header[6]->GetRight() + area->GetDrawSukimaLeft());
    SetViewHeight(footer->GetBottom() + area->GetDrawSukimaTop());
    AdjustControl();
    GetVerticalScroll()->SetMaxRimit(footer->GetBottom() - area->GetDrawSukimaTop());
    GetVerticalScroll()->SriderPositionUpdate();
    Repaint();
    return 0;
}

// The footer keeps its count.
void CSVTourokuTable::ClearCells()
{
    for (auto& row : rows)
        for (ZPanelLabelElement* cell : row) cell->SetCaption("");
}

// A null list gives the footer "計 0件". Only cells that get a text are written, so ClearCells or
// PrepareTable must come first when earlier data may be longer.
void CSVTourokuTable::SetTourokuData(ZStringListXList* parsed)
{
    int count = 0;
    for (ZListXElement* r = parsed ? parsed->GetFirstElement() : nullptr; r; r = r->GetNextElement(), ++count) {
        // Goes on instead of stopping, so that the footer counts everything: 250 parsed rows fill
        // 100 and show "計 250件".
        if (count >= kTourokuPreviewRows) continue;
        int column = 0;
        // A row with fewer than seven texts fills its first cells only, and texts past the seventh
        // are ignored.
        for (ZStringXElement* t = static_cast<ZStringListX*>(r)->GetFirstElement(); t && column < 7;
             t = static_cast<ZStringXElement*>(t->GetNextElement()))
            rows[count][column++]->SetCaption(t->GetStr());
    }
    char text[64];
    std::snprintf(text, sizeof text, "計 %d件", count);
    footer->SetCaption(text);
    if (GetHWND()) OnSize(GetHWND(), 0, 0);
}

std::string CSVTourokuTable::CellText(int row, int column) const
{
    // Row 1, column 1 is rows[0][0]. Anything outside 1 to 100 and 1 to 7 gives an empty string.
    if (row < 1 || row > kTourokuPreviewRows || column < 1 || column > 7) return {};
    return rows[row - 1][column - 1]->PeekCaption();
}

std::string CSVTourokuTable::FooterText() const { return footer->PeekCaption(); }

void CSVTourokuTable::UpdateThemaColor()
{
    const ChartPalette& p = *apli;
    GetBackGroundC()->SetDefCr(p.ThemaPageBackCr);
    GetCanpusPanelArea()->GetBackGroundC()->SetDefCr(p.ThemaPageBackCr);
    // This drops the previewed texts too, so the data has to be set again after a theme change.
    // The OnSize that follows gives the new cells their places.
    PrepareTable();
    if (GetHWND()) OnSize(GetHWND(), 0, 0);
}

// ---- CSVTourokuP ----

CSVTourokuP::CSVTourokuP(char* caption, int left, int top, int width, int height, ChartApliElement* apliElement)
    : ZPropertyPanelCanpusBase(caption, left, top, width, height, apliElement), apli(apliElement)
{
    GetDaimeiLb()->SetCaption(Text("CSVデータを登録"));
    GetSetsumeiLb()->SetCaption(Text("以下のデータ形式で登録します。"));
    backupHeading = MakeHeading(this, "バックアップの作成　（データ登録失敗時過去のデータに復元できます）");
    formatHeading = MakeHeading(this, "登録するＣＳＶデータ形式");
    backup = CreateZPanelCheckBoxElement(Text("0"), 0, 0, 0, 0);
    backup->SetCheckBoxTitle("バックアップを作成する（登録時に時間がかかります）");
    backup->SetListener(this);
    run = CreateZPanelButtonElement(Text("実行"), 0, 0, 0, 0);
    table = std::make_unique<CSVTourokuTable>(Text(""), 0, 0, 0, 0, apli);
}

CSVTourokuP::~CSVTourokuP()
{
    // The window goes while its object still exists, because DestroyWindow sends messages to it
    // before returning. IsWindow covers a table that was never shown or whose window has already
    // gone.
    if (table && IsWindow(table->GetHWND())) DestroyWindow(table->GetHWND());
    table.reset();
}

void CSVTourokuP::Show(HWND parent, int id) { SetHWND(MakePageWindow(this, "CSVTourokuP", parent, id)); }

LRESULT CSVTourokuP::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnCreate(hwnd, wParam, lParam);
    HWND area = GetCanpusPanelArea()->GetHWND();
    backupHeading->Show(area, 1);
    formatHeading->Show(area, 1);
    backup->Show(area, 1);
    run->Show(area, 150);
    table->Show(area, 1);
    return 0;
}

LRESULT CSVTourokuP::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnSize(hwnd, wParam, lParam);
    const RECT c = LayoutPropertyHead(this, hwnd, 250, SIZE{300, 30});
    ZPanelLabelElement* description = GetSetsumeiLb();
    Place(run, c.right - 120, description->GetTop(), 100, 30);
    Place(backupHeading, GetIConLb()->GetLeft(), description->GetBottom() + 10, c.right - 30);
    Place(backup, backupHeading->GetLeft() + 10, backupHeading->GetBottom() + 10, backupHeading->GetWidth() - 10);
    Place(formatHeading, GetIConLb()->GetLeft(), backup->GetBottom() + 20, c.right - 30);
    const int x = formatHeading->GetLeft(), y = formatHeading->GetBottom() + 10;
    // The 20 is a gap of 10 above the table and 10 below it. With the client bottom at 600 and the
    // heading's bottom at 200, the table runs from 210 to 590. In a short window h turns negative,
    // and 0 is used instead.
    const int h = c.bottom - formatHeading->GetBottom() - 20;
    // The table is a window of its own, so the draw offset is taken off its position; the elements
    // above take theirs without it.
    table->Move(x - GetDrawLeft(), y - GetDrawTop(), formatHeading->GetWidth(), h > 0 ? h : 0, 1);
    *GetCanpusPanelArea()->GetMouseMoveEscapeRect() = RECT{x, y, x + formatHeading->GetWidth(), y + (h > 0 ? h : 0)};
    SetViewWidth(650);
    SetViewHeight(800);
    Repaint();
    return 0;
}

LRESULT CSVTourokuP::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnCommand(hwnd, wParam, lParam);
    if (LOWORD(wParam) == 32916) {
        // The pointer is only compared, so a notice from another box changes nothing. Either way
        // the command ends here and the parent doesn't hear it.
        if (reinterpret_cast<ZPanelCheckBoxElement*>(lParam) == backup) apli->BuckupCreateCh = backup->isSelect() ? 1 : 0;
        return 0;
    }
    // As an LPARAM has no type, the page is turned into a ZControl* first, the type the receiver
    // has to cast back to.
    const LPARAM param = LOWORD(wParam) == ZPROPERTY_BACK ? reinterpret_cast<LPARAM>(static_cast<ZControl*>(this)) : lParam;
    SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, param);
    return 0;
}

void CSVTourokuP::InitPanel()
{
    ZPropertyPanelCanpusBase::InitPanel();
    // Any stored value other than 1 shows as unchecked.
    backup->SetKoumokuValue(apli->BuckupCreateCh == 1 ? "1" : "0");
    // The table's InitPanel is empty, so a preview that is already filled stays when the page is
    // set up again.
    table->InitPanel();
    if (GetHWND()) OnSize(GetHWND(), 1, 1);
}

void CSVTourokuP::UpdateThemaColor()
{
    const ChartPalette& p = *apli;
    LookPage(this, p);
    LookLabel(GetDaimeiLb(), p);
    LookLabel(GetSetsumeiLb(), p);
    LookHeading(backupHeading, p);
    LookHeading(formatHeading, p);
    LookCheck(backup, p);
    LookButton(run, p);
    // The table rebuilds itself and lays itself out; the page's own elements are only recoloured.
    table->UpdateThemaColor();
    if (GetHWND()) Repaint();
}
