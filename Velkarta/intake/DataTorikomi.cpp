/*
 * Runs the page that takes price data in from CSV files, with a file list in the upper panel and
 * the reading options in the lower one. Commands climb from the panels to DataTorikomi through
 * SendMessage. On the register command it saves the options, parses the first listed file into its
 * parsed member and only then passes the command to its own parent, which so finds the data ready.
 * The options travel as one TorikomiLayout between the controls, the parser and the settings
 * database.
 */
#include "DataTorikomi.h"

#include <sqlite3.h>

#include "IntakePageLook.h"
#include "IntakeSteps.h"
#include "ZCanpusPanelXArea.h"
#include "ZFileExproler.h"
#include "ZFileListX.h"
#include "ZModalHook.h"
#include "ZPanelButtonElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelEditElement.h"
#include "ZPanelLabelElement.h"
#include "ZScrollControl2.h"
#include "ZSqlElement.h"
#include "ZStringList.h"
#include "ZThemeInit.h"
#include "model/ChartApliElement.h"
#include "model/ChartSettings.h"
#include "model/IntakeParser.h"

namespace {

constexpr int kRow = 25;

char* Text(const char* s) { return const_cast<char*>(s); }

ZPanelLabelElement* Label(ZCanpusPanelX* page, const char* text, UINT format)
{
    ZPanelLabelElement* l = page->CreateZPanelLabelElement(Text(""), 0, 0, 0, 0);
    l->SetInitCaption(text);
    l->GetFontable()->SetFontSize(9);
    l->GetFontable()->SetFormat(format);
    return l;
}

void Pair(ZPanelRadioButtonElement* a, ZPanelRadioButtonElement* b)
{
    // Each button keeps its own list of the others in its group, so the pair has to be entered on
    // both sides.
    a->GetOtherRadioWrapList()->AddZPanelControlWrapElement(b);
    b->GetOtherRadioWrapList()->AddZPanelControlWrapElement(a);
}

void Choose(ZPanelRadioButtonElement* on, ZPanelRadioButtonElement* off)
{
    // Both states are set outright, so the result does not depend on what was selected before.
    on->isSelect(1);
    off->isSelect(0);
}

void Place(ZPanelControlElement* e, int x, int y, int w, int h = kRow) { e->Move(x, y, w, h, 0); }

// Fields shown on the page: code, then date to volume (name, market and sector stay hidden).
bool Shown(int field) { return field == TORIKOMI_CODE || field >= TORIKOMI_DATE; }

}  // namespace

// ---- CsvFilePanel ----

CsvFilePanel::CsvFilePanel(char* caption, int left, int top, int width, int height, ChartApliElement* apliElement)
    : ZCanpusPanelX(caption, left, top, width, height, apliElement), apli(apliElement)
{
    registerButton = CreateZPanelButtonElement(Text("データを登録"), 0, 0, 0, 0);
    downloadButton = CreateZPanelButtonElement(Text("株価ダウンロード"), 0, 0, 0, 0);
    heading = MakeHeading(this, "登録するCSVファイル");
    // This panel owns the explorer, which is a window of its own, so the destructor has to take
    // down both the window and the object.
    explorer = std::make_unique<ZFileExproler>(Text(""), 0, 0, 0, 0, apli);
    explorer->SetHeaderViewBl(0);
    ZFileExprolerBottom* list = explorer->GetZFileExprolerBottom();
    list->GetOkList()->CreateElm(".csv");
    // A dropped file is taken by its ".csv" ending in any letter case: DATA.CSV yes,
    // data.csv.bak no.
    list->SetOkEndings(1);
}

CsvFilePanel::~CsvFilePanel()
{
    // The window goes first, while the object still exists: DestroyWindow sends its messages
    // before it returns, and they may still be handled by the explorer. IsWindow covers a window
    // never made or already destroyed with its parent.
    if (explorer && IsWindow(explorer->GetHWND())) DestroyWindow(explorer->GetHWND());
    explorer.reset();
}

void CsvFilePanel::Show(HWND parent, int id) { SetHWND(MakePageWindow(this, "CsvFilePanel", parent, id)); }

LRESULT CsvFilePanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCreate(hwnd, wParam, lParam);
    HWND area = GetCanpusPanelArea()->GetHWND();
    // 149 and 156 are the ids that DataTorikomi::OnCommand acts on, so they must be changed in
    // both places together.
    registerButton->Show(area, 149);
    downloadButton->Show(area, 156);
    heading->Show(area, 1);
    explorer->Show(area, 1);
    return 0;
}

LRESULT CsvFilePanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnSize(hwnd, wParam, lParam);
    RECT c;
    GetClientRect(hwnd, &c);
    Place(heading, c.left + 20, c.top + 10, c.right - c.left - 30);
    Place(registerButton, c.right - 160, heading->GetBottom() + 10, 140, 30);
    Place(downloadButton, registerButton->GetLeft(), registerButton->GetBottom() + 20, 140, 30);
    // The explorer fills the space left of the buttons. Unscrolled in a client area of 600 by 300,
    // the heading ends at 35 and the buttons start at 440, so the explorer lies at 20,45 with a
    // size of 400 by 235.
    const int x = heading->GetLeft(), y = heading->GetBottom() + 10;
    const int w = registerButton->GetLeft() - 40, h = c.bottom - heading->GetBottom() - 30;
    // The scroll offset is taken off by hand for this window, while the mouse rectangle set next
    // is given without it. A panel less than 65 high would make h negative, so the height is held
    // at 0.
    explorer->Move(x - GetDrawLeft(), y - GetDrawTop(), w, h > 0 ? h : 0, 1);
    *GetCanpusPanelArea()->GetMouseMoveEscapeRect() = RECT{x, y, x + w, y + (h > 0 ? h : 0)};
    Repaint();
    return 0;
}

LRESULT CsvFilePanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    // The canvas has handled the command by now; ids and lParam go up unchanged.
    SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
    return 0;
}

void CsvFilePanel::InitPanel()
{
    ZCanpusPanelX::InitPanel();
    ZFileExprolerBottom* list = explorer->GetZFileExprolerBottom();
    list->SetCurrent(IntakeFolder(apli).c_str());
    list->PreapareCreateControl();
    // The list's content has changed but not its size, so Windows would send no WM_SIZE; the
    // layout is therefore called directly.
    if (list->GetHWND()) list->OnSize(list->GetHWND(), 0, 0);
    if (GetHWND()) OnSize(GetHWND(), 0, 0);
}

std::vector<std::string> CsvFilePanel::Files() const
{
    std::vector<std::string> paths;
    // Follows the list in its own order, which matters because DataTorikomi parses the first path
    // returned. The cast holds only as long as every element in this list is a ZFileListXElement.
    for (ZListXElement* e = explorer->GetZFileExprolerBottom()->GetZFileListX()->GetFirstElement(); e;
         e = e->GetNextElement())
        paths.push_back(static_cast<ZFileListXElement*>(e)->GetFilePath());
    return paths;
}

void CsvFilePanel::UpdateThemaColor()
{
    const ChartPalette& p = *apli;
    LookPage(this, p);
    LookHeading(heading, p);
    LookButton(registerButton, p);
    LookButton(downloadButton, p);
    ZFileExprolerBottom* list = explorer->GetZFileExprolerBottom();
    // The list inside the explorer has its own colour settings, so it is coloured separately from
    // the page and its buttons.
    list->GetBackGroundC()->SetDefCr(p.ThemaPageBackCr);
    list->GetHeaderBuckCr()->SetDefCr(p.ThemaPageBack2Cr);
    list->GetHeaderFontCr()->SetDefCr(p.ThemaLabelMojiCr);
    list->SetElmBuckCr(p.ThemaTableColors);
    list->SetElmFontCr(p.ThemaTableMojiColors);
    if (GetHWND()) Repaint();
}

// ---- CsvyomikomiPanel ----

CsvyomikomiPanel::CsvyomikomiPanel(char* caption, int left, int top, int width, int height,
                                   ChartApliElement* apliElement)
    : ZCanpusPanelX(caption, left, top, width, height, apliElement), apli(apliElement)
{
    GetVerticalScroll()->SetSridMovePower(kRow);
    headings = {MakeHeading(this, "区切り文字"), MakeHeading(this, "対応列"), MakeHeading(this, "その他")};
    comma = CreateZPanelRadioButtonElement(Text(kTorikomiComma), 0, 0, 0, 0);
    tab = CreateZPanelRadioButtonElement(Text(kTorikomiTab), 0, 0, 0, 0);
    byColumn = CreateZPanelRadioButtonElement(Text(kTorikomiByColumn), 0, 0, 0, 0);
    byTitle = CreateZPanelRadioButtonElement(Text(kTorikomiByTitle), 0, 0, 0, 0);
    Pair(comma, tab);
    Pair(byColumn, byTitle);
    for (ZPanelRadioButtonElement* r : {comma, tab, byColumn, byTitle}) {
        r->GetFontable()->SetFontSize(9);
        r->SetListener(this);
    }
    // Controls are made for every field, including those that Shown leaves out. Layout and
    // ShowLayout can then carry the hidden values along without special cases.
    for (int i = 0; i < TORIKOMI_FIELD_COUNT; ++i) {
        rows[i].label = Label(this, kTorikomiFieldLabels[i], DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        rows[i].column = Combo(TorikomiColumnItems());
        rows[i].title = CreateZPanelEditElement(Text(""), 0, 0, 0, 0);
    }
    const UINT line = DT_SINGLELINE | DT_VCENTER;
    optionLabels = {Label(this, "データ始まり行", line), Label(this, "文字コード", line), Label(this, "文字列の囲み", line),
                    Label(this, "次の文字列を0に置き換える", line)};
    dataStart = Combo(TorikomiStartItems());
    charset = Combo(TorikomiCharsetItems());
    quote = Combo(TorikomiQuoteItems());
    zero = CreateZPanelEditElement(Text(""), 0, 0, 0, 0);
    // Must come last, since it writes to all the controls made above. It also supplies the values
    // that the first InitPanel starts from.
    ShowLayout(InitialTorikomiLayout());
}

ZPanelComboBoxElement* CsvyomikomiPanel::Combo(const std::vector<std::string>& items)
{
    ZPanelComboBoxElement* c = CreateZPanelComboBoxElement(Text(""), 0, 0, 0, 0);
    // InitComboBoxElm has to run before the Release below; in the other order its items would end
    // up among the choices.
    InitComboBoxElm(apli, c);
    c->GetStringList()->Release();  // the theme's sample items go: the list holds the choices only
    for (const std::string& item : items) c->GetStringList()->CreateStringElm(item.c_str());
    return c;
}

void CsvyomikomiPanel::Show(HWND parent, int id) { SetHWND(MakePageWindow(this, "CsvyomikomiPanel", parent, id)); }

LRESULT CsvyomikomiPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCreate(hwnd, wParam, lParam);
    HWND area = GetCanpusPanelArea()->GetHWND();
    for (ZPanelLabelElement* h : headings) h->Show(area, 1);
    for (ZPanelRadioButtonElement* r : {comma, tab, byColumn, byTitle}) r->Show(area, 1);
    for (FieldRow& r : rows)
        for (ZPanelControlElement* e : std::initializer_list<ZPanelControlElement*>{r.label, r.column, r.title}) e->Show(area, 1);
    for (ZPanelLabelElement* l : optionLabels) l->Show(area, 1);
    for (ZPanelControlElement* e : std::initializer_list<ZPanelControlElement*>{dataStart, charset, quote, zero})
        e->Show(area, 1);
    return 0;
}

LRESULT CsvyomikomiPanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnSize(hwnd, wParam, lParam);
    RECT c;
    GetClientRect(hwnd, &c);
    // Places are shifted by the scroll offset: scrolled down by 50, the first heading sits at -40
    // instead of 10.
    const int top = c.top - GetDrawTop(), left = c.left - GetDrawLeft();
    Place(headings[0], left + 10, top + 10, c.right - 30);
    Place(comma, headings[0]->GetLeft() + 20, headings[0]->GetBottom() + 10, 100);
    Place(tab, comma->GetRight() + 20, comma->GetTop(), 100);
    Place(headings[1], headings[0]->GetLeft(), tab->GetBottom() + 20, headings[0]->GetWidth());
    Place(byColumn, headings[1]->GetLeft() + 20, headings[1]->GetBottom() + 10, 150);
    Place(byTitle, byColumn->GetRight() + 20, byColumn->GetTop(), 150);
    // The chosen mode decides which input of each row can be used: the column boxes or the title
    // fields. Both stay visible and keep their contents.
    const bool columns = byColumn->isSelect() != 0;
    int y = byColumn->GetBottom() + 10;
    // Starts at the radio button so that the third heading has something to stand under even if no
    // row were shown.
    ZPanelControlElement* lowest = byColumn;
    for (int i = 0; i < TORIKOMI_FIELD_COUNT; ++i) {
        FieldRow& r = rows[i];
        r.column->isEnable(columns);
        r.title->isEnable(!columns);
        // Hidden rows shrink to nothing and leave y alone, so the visible rows close up without a
        // gap. Each visible row moves y on by 30, its height of 25 plus 5.
        if (!Shown(i)) {
            for (ZPanelControlElement* e : std::initializer_list<ZPanelControlElement*>{r.label, r.column, r.title})
                Place(e, 0, 0, 0, 0);
            continue;
        }
        Place(r.label, headings[1]->GetLeft() + 20, y, 60);
        Place(r.column, r.label->GetRight() + 5, y, 80);
        Place(r.title, rows[0].column->GetRight() + 20, y, 80);
        y = r.label->GetBottom() + 5;
        lowest = r.column;
    }
    Place(headings[2], headings[1]->GetLeft(), lowest->GetBottom() + 10, headings[1]->GetWidth());
    // This order must match optionLabels in the constructor, because the two are paired by index.
    // Index 3, the label for the text replaced by 0, is given double width for its longer caption.
    ZPanelControlElement* inputs[] = {dataStart, charset, quote, zero};
    int labelTop = headings[2]->GetBottom() + 10;
    for (size_t i = 0; i < optionLabels.size(); ++i) {
        Place(optionLabels[i], headings[2]->GetLeft() + 20, labelTop, i == 3 ? 200 : 100);
        Place(inputs[i], optionLabels[i]->GetRight() + 5, labelTop, 100);
        labelTop = optionLabels[i]->GetBottom() + 10;
    }
    SetViewWidth(c.right - c.left);
    // Adding the scroll offset back keeps the height the same at any scroll position. A last field
    // ending at 700 gives 710 unscrolled; scrolled by 50 it ends at 650, and 650 + 10 + 50 is
    // again 710.
    SetViewHeight(zero->GetBottom() + 10 + GetDrawTop() - c.top);
    AdjustControl();
    Repaint();
    return 0;
}

LRESULT CsvyomikomiPanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    // This command stays inside the panel and never reaches the parent. lParam is compared with
    // the two mode buttons, and a match runs OnSize again, because that is where the inputs are
    // switched on and off. Comma and tab change nothing in the layout.
    if (LOWORD(wParam) == 32916) {
        auto* from = reinterpret_cast<ZPanelControlElement*>(lParam);
        if (from == byColumn || from == byTitle) OnSize(hwnd, 0, 0);
        return 0;
    }
    SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
    return 0;
}

TorikomiLayout CsvyomikomiPanel::Layout() const
{
    TorikomiLayout l;
    l.tab = tab->isSelect() != 0;
    l.byTitle = byTitle->isSelect() != 0;
    // All fields are collected, hidden ones too, with the text exactly as it stands in the
    // controls; nothing is checked here.
    for (int i = 0; i < TORIKOMI_FIELD_COUNT; ++i) {
        l.columns[i] = rows[i].column->PeekCaption();
        l.titles[i] = rows[i].title->PeekCaption();
    }
    l.dataStart = dataStart->PeekCaption();
    l.charset = charset->PeekCaption();
    l.quote = quote->PeekCaption();
    l.zeroText = zero->PeekCaption();
    return l;
}

void CsvyomikomiPanel::ShowLayout(const TorikomiLayout& l)
{
    if (l.tab) Choose(tab, comma);
    else Choose(comma, tab);
    if (l.byTitle) Choose(byTitle, byColumn);
    else Choose(byColumn, byTitle);
    for (int i = 0; i < TORIKOMI_FIELD_COUNT; ++i) {
        rows[i].column->SetCaption(l.columns[i].c_str());
        rows[i].title->SetCaption(l.titles[i].c_str());
    }
    dataStart->SetCaption(l.dataStart.c_str());
    charset->SetCaption(l.charset.c_str());
    quote->SetCaption(l.quote.c_str());
    zero->SetCaption(l.zeroText.c_str());
}

void CsvyomikomiPanel::InitPanel()
{
    ZCanpusPanelX::InitPanel();
    // Starts from what the controls hold now. If the database cannot be opened or read, the same
    // values go back on screen.
    TorikomiLayout l = Layout();
    sqlite3* db = nullptr;
    if (SQL_Open_ReadOnly(apli->GetSetteiDbFilePath(), &db) == SQLITE_OK) {
        KoumokuRows stored;
        if (ReadKoumokutb(db, stored)) ApplyTorikomiLayoutRows(stored, l);
    }
    // Closing is right after a failed open as well: SQLite can hand out a handle even then, and
    // closing a null handle does nothing.
    sqlite3_close(db);
    ShowLayout(l);
    // The stored options may have switched between column and title mode, so OnSize has to set the
    // enabled inputs again.
    if (GetHWND()) OnSize(GetHWND(), 0, 0);
}

void CsvyomikomiPanel::SaveTorikomiSettei()
{
    sqlite3* db = nullptr;
    // The write is tried only when the open succeeded. A failure of either is logged and not
    // returned, so registering goes on with the options on screen.
    if (SQL_Open(apli->GetSetteiDbFilePath(), &db) != SQLITE_OK || !WriteKoumokutb(db, TorikomiLayoutRows(Layout())))
        apli->UpdLog("取込み設定を保存できませんでした");
    sqlite3_close(db);
}

void CsvyomikomiPanel::UpdateThemaColor()
{
    const ChartPalette& p = *apli;
    LookPage(this, p);
    for (ZPanelLabelElement* h : headings) LookHeading(h, p);
    for (ZPanelRadioButtonElement* r : {comma, tab, byColumn, byTitle}) LookRadio(r, p);
    for (FieldRow& r : rows) {
        LookLabel(r.label, p);
        LookEdit(r.column, p);
        LookEdit(r.title, p);
    }
    for (ZPanelLabelElement* l : optionLabels) LookLabel(l, p);
    for (ZPanelControlElement* e : std::initializer_list<ZPanelControlElement*>{dataStart, charset, quote, zero}) LookEdit(e, p);
    if (GetHWND()) Repaint();
}

// ---- DataTorikomi ----

DataTorikomi::DataTorikomi(char* caption, int left, int top, int width, int height, ChartApliElement* apliElement)
    : ZPanelX(caption, left, top, width, height), apli(apliElement)
{
    layout = std::make_unique<CsvyomikomiPanel>(Text(""), 0, 0, 0, 0, apli);
    files = std::make_unique<CsvFilePanel>(Text(""), 0, 0, 0, 0, apli);
}

DataTorikomi::~DataTorikomi()
{
    // Both windows are destroyed here while their panels still exist; the unique_ptr members free
    // the objects only after this body. The explorer's window goes with the file panel's, so that
    // panel's destructor then finds no window left to destroy.
    for (ZControl* c : {static_cast<ZControl*>(files.get()), static_cast<ZControl*>(layout.get())})
        if (IsWindow(c->GetHWND())) DestroyWindow(c->GetHWND());
}

void DataTorikomi::Show(HWND parent, int id) { SetHWND(MakePageWindow(this, "DataTorikomi", parent, id)); }

LRESULT DataTorikomi::OnCreate(HWND hwnd, WPARAM, LPARAM)
{
    files->Show(hwnd, 1);
    layout->Show(hwnd, 2);
    return 0;
}

LRESULT DataTorikomi::OnSize(HWND hwnd, WPARAM, LPARAM)
{
    RECT c;
    GetClientRect(hwnd, &c);
    // The panels are stacked at fixed heights, 300 and 600, which add up to the view height of 900
    // below. A change to one of them has to be carried through to the other numbers.
    files->Move(c.left, c.top, c.right - c.left, 300, 1);
    layout->Move(c.left, c.top + 300, c.right - c.left, 600, 1);
    SetViewWidth(1000);
    SetViewHeight(900);
    return 0;
}

LRESULT DataTorikomi::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case 149: {
        // Emptied before anything else, so that data from an earlier file cannot remain when the
        // list turns out to be empty.
        parsed.Release();
        const std::vector<std::string> listed = files->Files();
        if (listed.empty()) {
            ZMessageBoxA(hwnd, "csvファイルをドラッグアンドドロップで登録してください。", "", MB_OK);
            // Returning here keeps the command from the parent, which is never told to register
            // without a file.
            return 0;
        }
        layout->SaveTorikomiSettei();
        // Only the first file is read per press: with a.csv and b.csv listed in that order, a.csv
        // is parsed. The options come straight from the controls, so they apply even if saving
        // them failed.
        ReadTorikomiCsv(layout->Layout(), listed.front().c_str(), &parsed);
        break;
    }
    case 156:
        // Looks at the first character of each text, so either one being empty stops the download
        // command here.
        if (!*apli->GetKabuPlusId() || !*apli->GetKabuPlusPw()) {
            ZMessageBoxA(hwnd, "kabu+のid,パスワードが設定されていません。", "", MB_OK);
            return 0;
        }
        break;
    default: break;
    }
    // SendMessage returns only when the parent has finished, so parsed stays unchanged while the
    // parent works with it, unless the parent itself sends a new register command. Ids without a
    // case of their own are passed on too.
    SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
    return 0;
}

// Tells whether the file list has a current folder, not whether a file has been parsed. The folder
// is set by CsvFilePanel::InitPanel, not by the constructor.
bool DataTorikomi::Loaded() const { return *files->GetExproler()->GetZFileExprolerBottom()->GetCurrent() != '\0'; }

void DataTorikomi::UpdateThemaColor()
{
    files->UpdateThemaColor();
    layout->UpdateThemaColor();
}

void DataTorikomi::InitPanel()
{
    ZPanelX::InitPanel();
    layout->InitPanel();
    files->InitPanel();
    if (GetHWND()) OnSize(GetHWND(), 0, 0);
}
