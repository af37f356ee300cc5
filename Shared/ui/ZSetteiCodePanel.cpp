/*
 * Lets the user choose the CSV file of the code list and shows its rows in a table. The page,
 * ZSetteiCodePanel, takes path and automatic flag from its host in InitPanel; browsing, the
 * default button and the check box then change only the controls, and Update is what hands the
 * values to the host and the settings database. CodeTablePanel reads the whole file into `rows`
 * but makes labels only for the rows that fit its window, and moves and refills those labels as
 * the view scrolls. Both panels take their colours from the host's Look().
 */
#include "ZSetteiCodePanel.h"

#include <commdlg.h>

#include <algorithm>
#include <cstring>

#include "Shared/CodeRules.h"
#include "ZApliElement.h"
#include "ZCanpusPanelXArea.h"
#include "ZModalHook.h"
#include "ZPanelButtonElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZScrollControl2.h"
#include "ZSetteiStore.h"
#include "ZSharedIcons.h"
#include "ZSjisText.h"

namespace {

constexpr int kRow = 25;
// Neighbouring rows share a line: each starts one pixel above the previous one's bottom.
constexpr int kPitch = kRow - 1;
constexpr int kRowLabelWidth = 50;
constexpr int kColumnWidths[4] = {100, 300, 120, 150};
const char* const kColumnTitles[4] = {"コード", "銘柄名", "業種", "市場"};
constexpr UINT kCentred = DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS;
constexpr UINT kLeftLine = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
constexpr const char* kDescription =
    "グラフ化する銘柄情報を登録します。ＣＳＶファイルを読み込んでください。自動更新にチェックを入れるとヴェルカルタのサーバーの"
    "銘柄と同期されます。";

// The control constructors take char*, but the texts passed are literals, so nothing may write
// through the result.
char* Text(const char* s) { return const_cast<char*>(s); }

// Sets the stored colours only; a caller that changes a visible element repaints afterwards.
void Paint(ZPanelControlElement* e, COLORREF back, COLORREF line, COLORREF text)
{
    e->GetBackGroundC()->SetDefCr(back);
    e->GetPenC()->SetDefCr(line);
    e->GetFontable()->GetFontC()->SetDefCr(text);
}

void Place(ZPanelControlElement* e, int x, int y, int w, int h) { e->Move(x, y, w, h, 0); }

// The top of row `row` (from 1), under the header row.
int RowTop(int row) { return row * kPitch; }

// The first row that shows below the header at the vertical offset `top`: the first
// whose bottom lies past the offset.
int FirstRowAt(int top) { return top < kRow ? 1 : (top - kRow) / kPitch + 1; }

// Adapter for ZRunModal, which passes the data pointer through; it must point to a filled
// OPENFILENAMEA.
INT_PTR ShowOpen(void* data) { return GetOpenFileNameA(static_cast<OPENFILENAMEA*>(data)); }

}  // namespace

// ---- CodeTablePanel ----

CodeTablePanel::CodeTablePanel(char* caption, int left, int top, int width, int height, ZApliElement* apli,
                               CodeListPageHost* pageHost)
    : ZCanpusPanelX(caption, left, top, width, height, apli), host(pageHost)
{
    GetVerticalScroll()->SetSridMovePower(kRow);
}

CodeTablePanel::~CodeTablePanel() = default;

void CodeTablePanel::Show(HWND parent, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    SetHWND(CreateZControlWindow("CodeTablePanel", GetCaption(), WS_CHILD | WS_VISIBLE, GetLeft(), GetTop(),
                                 GetWidth(), GetHeight(), parent, id, inst, nullptr,
                                 CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
}

LRESULT CodeTablePanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCreate(hwnd, wParam, lParam);
    // Labels made while the canvas area had no window could not be shown then, so they are shown
    // now.
    ShowAll();
    return 0;
}

// The label has no size until OnSize or PlaceRowsAt places it. Its colours are those of the host's
// look at this moment; a later change of theme reaches it through UpdateThemaColor.
ZPanelLabelElement* CodeTablePanel::MakeLabel(const char* text, bool header)
{
    ZPanelLabelElement* l = CreateZPanelLabelElement(Text(""), 0, 0, 0, 0);
    l->SetInitCaption(text);
    l->GetFontable()->SetFormat(kCentred);
    l->GetFontable()->SetFontSize(9);
    const CodeListPageLook look = host->Look();
    if (header)
        Paint(l, look.headerBack, look.line, look.headerText);
    else
        Paint(l, look.cellBack, look.line, look.cellText);
    return l;
}

// The pointers are dropped along with the controls, so that no later call touches a label of the
// old table. An empty `headers` then tells PlaceRowsAt and OnSize that there is no table to lay
// out.
void CodeTablePanel::ClearCodeTable()
{
    InitControl();
    corner = nullptr;
    headers.clear();
    shown.clear();
    rows.clear();
}

// Appends to `headers` and `rows`, so ClearCodeTable must have run before. Only the header labels
// are made here; the row labels follow in PlaceRowsAt, once the client height is known.
void CodeTablePanel::SetCodeTable()
{
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    corner = MakeLabel("", true);
    area->SetFixCornerElm(corner);
    for (const char* title : kColumnTitles) {
        headers.push_back(MakeLabel(title, true));
        area->AddFixRowControlNonResize(headers.back());
    }
    const std::string path = host->CurrentPath();
    // Without a path the table keeps its header row and stays empty, with no status message.
    if (path.empty()) return;
    const CodeListRead read = ForEachCodeListRow(
        path.c_str(),
        [this](const CodeListRow& r) {
            // Copies each field into a string of the table's own, with a null field becoming empty
            // text, so scrolling never has to read the file again.
            auto text = [](const char* field) { return std::string(field ? field : ""); };
            rows.push_back({text(r.code), text(r.name), text(r.sector), text(r.market)});
        },
        true);
    const std::string refused = CodeListRefusal(path.c_str(), read);
    if (!refused.empty()) settei::ShowStatus(ApliElementOf(GetApliState()), refused);
}

void CodeTablePanel::AddRowElements()
{
    RowElements row{MakeLabel("", true), {}};
    GetCanpusPanelArea()->AddFixColumnControlNonResize(row.number);
    for (ZPanelLabelElement*& cell : row.cells) cell = MakeLabel("", false);
    // With the area's window present the new labels are shown at once, as rows added while
    // scrolling need; otherwise ShowAll does it later.
    if (HWND area = GetCanpusPanelArea()->GetHWND()) {
        row.number->Show(area, 1);
        for (ZPanelLabelElement* cell : row.cells) cell->Show(area, 1);
    }
    shown.push_back(row);
}

// Lays the pool of row labels over the rows visible at the vertical offset `top`. The pool grows
// to what the window needs and does not shrink before ClearCodeTable: a client height of 240 asks
// for 240 / 24 + 2 = 12 label rows, or fewer if the list is shorter. The headers must already be
// placed, since the cells copy their left edge and width.
void CodeTablePanel::PlaceRowsAt(int top)
{
    if (headers.empty()) return;
    RECT client{};
    if (GetHWND()) GetClientRect(GetHWND(), &client);
    // The rows that meet the client's height at any offset, one more for a row cut at
    // the top and one at the bottom.
    const size_t wanted = std::min(rows.size(), static_cast<size_t>(client.bottom / kPitch + 2));
    while (shown.size() < wanted) AddRowElements();
    // Offset 0 gives row 1. Offset 49 gives (49 - 25) / 24 + 1 = 2, because row 1 lies at 24..49
    // and has just passed.
    const int first = FirstRowAt(top);
    for (size_t i = 0; i < shown.size(); ++i) {
        const int row = first + static_cast<int>(i);
        RowElements& e = shown[i];
        // Labels beyond the last row shrink to nothing instead of being removed, so they can be
        // used again when the view scrolls back.
        if (row > RowCount()) {
            Place(e.number, 0, 0, 0, 0);
            for (ZPanelLabelElement* cell : e.cells) Place(cell, 0, 0, 0, 0);
            continue;
        }
        // Row numbers count from 1, as the header occupies place 0, while `rows` counts from 0;
        // hence the row - 1 below.
        Place(e.number, 0, RowTop(row), kRowLabelWidth, kRow);
        e.number->SetInitCaption(std::to_string(row).c_str());
        for (size_t c = 0; c < e.cells.size(); ++c) {
            Place(e.cells[c], headers[c]->GetLeft(), RowTop(row), headers[c]->GetWidth(), kRow);
            e.cells[c]->SetInitCaption(rows[row - 1][c].c_str());
        }
    }
}

void CodeTablePanel::ShowAll()
{
    HWND area = GetCanpusPanelArea()->GetHWND();
    if (!area) return;
    if (corner) corner->Show(area, 1);
    for (ZPanelLabelElement* h : headers) h->Show(area, 1);
    for (const RowElements& row : shown) {
        row.number->Show(area, 1);
        for (ZPanelLabelElement* c : row.cells) c->Show(area, 1);
    }
}

// Rebuilds the table from the host's current path. The order matters: the old labels go before new
// ones are appended, and OnSize comes last because it gives the headers their size and, through
// PlaceRowsAt, creates and fills the row labels.
void CodeTablePanel::InitPanel()
{
    ZCanpusPanelX::InitPanel();
    ClearCodeTable();
    SetCodeTable();
    ShowAll();
    if (GetHWND()) OnSize(GetHWND(), 0, 0);
}

LRESULT CodeTablePanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The elements take the rows of the new offset before the canvas draws what comes
    // into view: the rows that stay keep their places, so what is drawn of them stays.
    if (LOWORD(wParam) == ZCANPUS_VSCROLL_ID) PlaceRowsAt(static_cast<int>(lParam));
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    return 0;
}

// Places the header row, then the visible rows, and then derives the view size and scroll ranges
// from the full list. InitPanel also calls it directly to lay out a newly read table, so it must
// not rely on the size in lParam.
LRESULT CodeTablePanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    // Before the first InitPanel there is no corner and no header, and the code below uses both
    // unchecked.
    if (headers.empty()) {
        AdjustControl();
        return 0;
    }
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    Place(corner, 0, 0, kRowLabelWidth, kRow);
    // Each header starts one pixel inside its neighbour, so the two share a line: the lefts are
    // 49, 148, 447 and 566, and the last header ends at 716.
    int x = corner->GetRight() - 1;
    for (size_t c = 0; c < headers.size(); ++c) {
        Place(headers[c], x, 0, kColumnWidths[c], kRow);
        x = headers[c]->GetRight() - 1;
    }
    // Runs after the header loop because the cells take their columns from the headers.
    PlaceRowsAt(GetDrawTop());
    area->SetFixTop(kRow);
    area->SetFixLeft(kRowLabelWidth);
    // Reckoned from the number of rows and not from the labels, which cover only the visible part:
    // 100 rows end at 100 * 24 + 25 = 2425.
    const int lowest = rows.empty() ? corner->GetBottom() : RowTop(RowCount()) + kRow;
    SetViewWidth(headers.back()->GetRight() + area->GetDrawSukimaLeft());
    SetViewHeight(lowest + area->GetDrawSukimaTop());
    AdjustControl();
    // The vertical range ends with the last row at the area's bottom edge, so the thumb
    // at the end shows the last rows.
    ZScrollControl2* vertical = GetVerticalScroll();
    vertical->SetMaxRimit(lowest + area->GetDrawSukimaTop() - area->ClientHeight());
    vertical->SriderPositionUpdate();
    GetHorizonScroll()->SetMaxRimit(headers.back()->GetRight() - area->GetDrawSukimaLeft());
    GetHorizonScroll()->SriderPositionUpdate();
    // A range that shrank below the view's place took the thumb with it: the view follows.
    if (vertical->GetSriderPosition() != GetDrawTop()) OnCommand(hwnd, ZCANPUS_VSCROLL_ID, vertical->GetSriderPosition());
    Repaint();
    return 0;
}

// Recolours the existing labels in place, so texts and scroll position stay as they are and the
// file is not read again.
void CodeTablePanel::UpdateThemaColor()
{
    const CodeListPageLook look = host->Look();
    GetBackGroundC()->SetDefCr(look.cellBack);
    GetCanpusPanelArea()->GetBackGroundC()->SetDefCr(look.cellBack);
    GetCanpusPanelArea()->GetPenC()->SetDefCr(look.line);
    if (corner) Paint(corner, look.headerBack, look.line, look.headerText);
    for (ZPanelLabelElement* h : headers) Paint(h, look.headerBack, look.line, look.headerText);
    for (const RowElements& row : shown) {
        Paint(row.number, look.headerBack, look.line, look.headerText);
        for (ZPanelLabelElement* c : row.cells) Paint(c, look.cellBack, look.line, look.cellText);
    }
    if (GetHWND()) Repaint();
}

// Row and column count from 1, and anything outside the table gives an empty string. The text
// comes from `rows`, so rows scrolled out of view answer too.
std::string CodeTablePanel::CellText(int row, int column) const
{
    if (row < 1 || row > RowCount() || column < 1 || column > 4) return {};
    return rows[row - 1][column - 1];
}

// ---- ZSetteiCodePanel ----

ZSetteiCodePanel::ZSetteiCodePanel(char* caption, int left, int top, int width, int height, ZApliElement* apli,
                                   std::unique_ptr<CodeListPageHost> pageHost)
    : ZSetteiPanelElement(caption, left, top, width, height, apli), host(std::move(pageHost))
{
    // The order of the two headings matters: OnSize takes section 0 as the CSV heading and section
    // 1 as the list heading.
    frame.Build(this, GetFileSetteiIcon(), "銘柄コード情報", {"銘柄CSV情報", "コード一覧"});
    path = CreateZPanelLabelElement(Text(""), 0, 0, 0, 0);
    path->GetFontable()->SetFontSize(9);
    path->GetFontable()->SetFormat(kLeftLine);
    path->GetFontable()->SetLeftIndent(4);
    sansyo = CreateZPanelButtonElement(Text("参照"), 0, 0, 0, 0);
    autoCheck = CreateZPanelCheckBoxElement(Text("0"), 0, 0, 0, 0);
    autoCheck->SetCheckBoxTitle("自動更新する");
    autoCheck->SetListener(this);
    initial = CreateZPanelButtonElement(Text("初期値に戻す"), 0, 0, 0, 0);
    // The table keeps the plain host pointer, so the host must outlive it.
    table = std::make_unique<CodeTablePanel>(Text("銘柄コード"), 0, 0, 0, 0, apli, host.get());
    ApplyLook();
}

ZSetteiCodePanel::~ZSetteiCodePanel()
{
    // The table's window is destroyed while its object still exists, since DestroyWindow sends
    // messages to it. The reset in this body then comes before any member is destroyed, so the
    // host is still there when the table goes.
    if (table && IsWindow(table->GetHWND())) DestroyWindow(table->GetHWND());
    table.reset();
}

void ZSetteiCodePanel::Show(HWND parent, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    SetHWND(CreateZControlWindow("ZSetteiCodePanel", GetCaption(), WS_CHILD | WS_VISIBLE, GetLeft(), GetTop(),
                                 GetWidth(), GetHeight(), parent, id, inst, nullptr,
                                 CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
}

LRESULT ZSetteiCodePanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The canvas comes first because its window is the parent of everything shown below. The ids
    // given to the two buttons are the ones OnCommand switches on.
    HWND area = CreateCanvas(hwnd, wParam, lParam);
    frame.Show(area);
    path->Show(area, 1);
    sansyo->Show(area, CODELIST_BROWSE);
    autoCheck->Show(area, 1);
    initial->Show(area, CODELIST_DEFAULT);
    table->Show(area, 1);
    return 0;
}

LRESULT ZSetteiCodePanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const RECT c = SizeCanvas(hwnd, wParam, lParam);
    ZPanelLabelElement* csv = frame.sections[0];
    ZPanelLabelElement* list = frame.sections[1];
    // The store variant uses the frame's own layout. The other one hides the icon by giving it no
    // size and stretches title and CSV heading across the page.
    if (host->StoreVariant()) {
        frame.Layout(c, 200);
    } else {
        Place(frame.icon, 0, 0, 0, 0);
        Place(frame.title, c.left + 20, c.top + 10, c.right - 40, 64);
        Place(csv, frame.title->GetLeft(), frame.title->GetBottom() + 10, c.right - frame.title->GetLeft() - 10, kRow);
    }
    // From here each control is placed from the one before, so the order must stay. With the CSV
    // heading's top at 0, the path lies at 50..75, the browse button at 80..105, the check box at
    // 115..140 and the default button at 150..175, and the list section is placed at 195.
    Place(path, csv->GetLeft() + 10, csv->GetTop() + 50, c.right - csv->GetLeft() - 20, kRow);
    Place(sansyo, path->GetRight() - 150, path->GetBottom() + 5, 150, kRow);
    Place(autoCheck, sansyo->GetLeft(), sansyo->GetBottom() + 10, 150, kRow);
    Place(initial, sansyo->GetLeft(), autoCheck->GetBottom() + 10, 150, kRow);
    frame.PlaceSection(1, initial->GetBottom() + 20);
    const int tableTop = list->GetBottom() + 10;
    // Negative when the window is too low for the controls above; the height is then taken as 0.
    const int tableHeight = c.bottom - 20 - tableTop;
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    // The table is a child window, so the scroll offset is taken off its layout position: a top of
    // 400 in a view scrolled by 120 becomes 280. The area's escape rectangle below must be the
    // same rectangle as the table's.
    const int x = list->GetLeft() - GetDrawLeft(), y = tableTop - GetDrawTop();
    table->Move(x, y, list->GetWidth(), tableHeight > 0 ? tableHeight : 0, 1);
    *area->GetMouseMoveEscapeRect() = RECT{x, y, x + list->GetWidth(), y + (tableHeight > 0 ? tableHeight : 0)};
    SetViewWidth(800);
    SetViewHeight(700);
    AdjustControl();
    Repaint();
    return 0;
}

LRESULT ZSetteiCodePanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    // Both variants handle the same commands and differ only in this return value. Commands that
    // change nothing here return before the repaint.
    const LRESULT answer = host->StoreVariant() ? 1 : 0;
    switch (LOWORD(wParam)) {
    case CODELIST_BROWSE: SansyoCsvFile(hwnd); break;
    // Changes only the shown path; it is stored when Update runs.
    case CODELIST_DEFAULT: path->SetCaption(host->DefaultPath().c_str()); break;
    case 32916:
        // lParam carries the sending check box as a pointer, and other senders are ignored.
        if (reinterpret_cast<ZPanelCheckBoxElement*>(lParam) != autoCheck) return answer;
        ApplyAutoState(autoCheck->isSelect() != 0);
        // Switching to automatic replaces the chosen path with the default one; switching it off
        // leaves the shown path as it is.
        if (autoCheck->isSelect()) path->SetCaption(host->DefaultPath().c_str());
        break;
    default: return answer;
    }
    Repaint();
    return answer;
}

// Cancelling the dialog leaves the shown path alone. The structure and its buffer are locals,
// which works because the result is read only after the modal call has returned.
void ZSetteiCodePanel::SansyoCsvFile(HWND owner)
{
    char chosen[MAX_PATH] = {};
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = "CSVファイル(*.csv)\0*.csv;\0\0";
    ofn.lpstrFile = chosen;
    ofn.nMaxFile = sizeof chosen;
    ofn.lpstrTitle = "CSVファイルを指定します。";
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (ZRunModal(ZMODAL_OPENFILE, owner, &ofn, ShowOpen) && chosen[0]) path->SetCaption(chosen);
}

// The path can be chosen by hand only while automatic update is off. Called with an argument,
// isEnable sets the state.
void ZSetteiCodePanel::ApplyAutoState(bool automatic)
{
    path->isEnable(!automatic);
    sansyo->isEnable(!automatic);
}

// Loads the controls from the host again, so a choice not yet passed through Update is dropped.
// ApplyAutoState is called here directly, to match the two path controls to the loaded flag.
void ZSetteiCodePanel::InitPanel()
{
    ZSetteiPanelElement::InitPanel();
    path->SetCaption(host->CurrentPath().c_str());
    const bool automatic = host->AutoUpdate();
    autoCheck->SetKoumokuValue(automatic ? "1" : "0");
    ApplyAutoState(automatic);
    initial->isEnable(1);
    table->InitPanel();
    if (GetHWND()) OnSize(GetHWND(), 0, 0);
}

void ZSetteiCodePanel::DrawSetsumeiLb(ZPanelLabelElement* label)
{
    if (label) label->SetCaption(kDescription);
}

// Takes the shown values, gives them to the host and the database, and then rebuilds the table.
// The inner block ends the database object before the host's Saved and the table's reading of the
// file.
void ZSetteiCodePanel::Update()
{
    const std::string chosen = path->PeekCaption();
    const bool automatic = autoCheck->isSelect() != 0;
    {
        settei::SetteiDb db(GetZSqlElement(), ApliElementOf(GetApliState()));
        if (db.IsOpen()) {
            // The host gets the values before the write, so it has them even if the write fails.
            // If the database did not open, Keep is not called.
            host->Keep(chosen, automatic);
            if (!db.WriteKoumoku({{"codelistcsvpath", chosen}, {"codeauto_ch", automatic ? "1" : "0"}}))
                settei::ShowStatus(ApliElementOf(GetApliState()), settei::NotSavedText());
        } else {
            settei::ShowStatus(ApliElementOf(GetApliState()), settei::NotOpenedText(ApliElementOf(GetApliState())));
        }
    }
    host->Saved(this);
    // The table asks the host for its path, so this has to come after Keep.
    table->InitPanel();
    if (GetHWND()) OnSize(GetHWND(), 0, 0);
}

// Used by the constructor and on a change of theme. It colours the page's own controls and does
// not repaint; the table colours itself.
void ZSetteiCodePanel::ApplyLook()
{
    const CodeListPageLook look = host->Look();
    GetBackGroundC()->SetDefCr(look.back);
    GetCanpusPanelArea()->GetBackGroundC()->SetDefCr(look.back);
    GetCanpusPanelArea()->GetPenC()->SetDefCr(look.back);
    Paint(frame.icon, look.back, look.back, look.text);
    Paint(frame.title, look.back, look.back, look.text);
    for (ZPanelLabelElement* s : frame.sections) Paint(s, look.headingBack, look.headingBack, look.headingText);
    Paint(path, look.pathBack, look.headingBack, look.cellText);
    for (ZPanelButtonElement* b : {sansyo, initial}) {
        Paint(b, look.headingBack, look.line, look.text);
        // Under the mouse a button's background takes the colour of its own border.
        b->GetBackGroundC()->SetOverCr(look.line);
    }
    autoCheck->GetBackGroundC()->SetDefCr(look.back);
    autoCheck->GetPenC()->SetDefCr(look.back);
    autoCheck->GetFontable()->GetFontC()->SetDefCr(look.text);
}

void ZSetteiCodePanel::UpdateThemaColor()
{
    // The store variant stays with the colours it got in the constructor.
    if (host->StoreVariant()) return;
    ApplyLook();
    table->UpdateThemaColor();
    if (GetHWND()) Repaint();
}
