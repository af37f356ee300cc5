/*
 * Turns the choices of the print form and header into the chart page's grid, dates, price step,
 * lowest price and page count, then has the page drawn again. The form holds its choices as
 * control captions, and the panel reads them back whenever a value must be derived. Value changes
 * arrive at the panel's OnCommand, which compares the sender's pointer with the known controls and
 * runs the Prepare steps that choice affects. Those steps share the page object as their state and
 * build on each other: the lowest price needs the step and the grid rows, and the page count needs
 * the dates, the grid columns and the bar width.
 */
#include "print/DataPrintSettings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Fontable.h"
#include "ZCanpusPanelXArea.h"
#include "ZComboBoxX.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelLabelElement.h"
#include "ZScrollablePanelX.h"
#include "ZStringList.h"
#include "ZThemeInit.h"
#include "model/ChartApliElement.h"
#include "model/CodeList.h"
#include "model/GraphStyle.h"
#include "model/KeisenElm.h"
#include "model/PrintRules.h"
#include "print/PrintThema.h"

namespace {

// Pixels. The width of 350 is where the widest row ends: the grid boxes start at x 115 and take 70
// + 5 + 50 + 5 + 50 + 5 + 50 = 235.
constexpr int kRow = 25;
constexpr int kGap = 10;
constexpr int kFormWidth = 350;

// The framework copies the texts it is handed.
char* Text(const char* s) { return const_cast<char*>(s); }

// Newest year first, both ends included: Years(2000, 1949) gives 52 entries. A `from` below `to`
// gives an empty list.
std::vector<std::string> Years(int from, int to)
{
    std::vector<std::string> out;
    for (int y = from; y >= to; --y) out.push_back(std::to_string(y));
    return out;
}

// Two digits, "12" down to "01", the same form in which the yearly chart choice writes "01" into
// the month fields.
std::vector<std::string> Months()
{
    std::vector<std::string> out;
    char text[8];
    for (int m = 12; m >= 1; --m) {
        std::snprintf(text, sizeof text, "%02d", m);
        out.push_back(text);
    }
    return out;
}

// Replaces the whole list, so it can be called again on a filled choice. The popup gets 20 pixels
// an entry and stops growing at 12 entries: 4 items make 80 pixels, 52 make 240.
void Fill(ZPanelComboBoxElement* c, const std::vector<std::string>& items)
{
    ZStringList* list = c->GetStringList();
    list->Release();
    for (const std::string& s : items) list->CreateStringElm(s.c_str());
    c->SetComboPopHeight(static_cast<int>(std::min<size_t>(items.size(), 12)) * 20);
}

bool Checked(const ZPanelCheckBoxElement* c) { return c->isSelect() != 0; }

// A missing control reads as empty text, the same as a choice left blank.
const char* CaptionOf(ZPanelControlElement* e) { return e ? e->PeekCaption() : ""; }

}  // namespace

// ---- the form ---------------------------------------------------------------------------

DataPropertyPanel::DataPropertyPanel(ChartApliElement* apli)
    : ZPrintPropertyPanel(Text(""), 0, 0, 0, 0, apli), apli(apli)
{
    // Elements are made here without a useful position: OnCreate gives them windows or a place on
    // the canvas area, and OnSize sets their final rectangles.
    headings[0] = Label("印刷対象", true, DT_LEFT);
    headings[1] = Label("グラフ要素", true, DT_LEFT);
    const char* names[7] = {"銘柄：", "グラフ：", "期間：", "基準値：", "線配色：", "最低値：", "罫線幅："};
    for (int i = 0; i < 7; ++i) items[i] = Label(names[i], false, DT_RIGHT);
    meigara = Label("", false, DT_LEFT);
    // The newest year offered comes from the application's year text; without an application or
    // with an empty text it is 2000.
    const int year = apli && apli->GetYearStr()[0] ? std::atoi(apli->GetYearStr()) : 2000;
    graph = Choice("日足", {"日足", "週足", "月足", "年足"}, 70);
    fromYear = Choice(std::to_string(year).c_str(), Years(year, 1949), 55);
    fromNen = Label("年", false, DT_CENTER);
    fromMonth = Choice("01", Months(), 35);
    fromKara = Label("月から", false, DT_LEFT);
    // The end year may lie one past the start list's newest year. It starts empty, as does the end
    // month, which leaves the range open at the end.
    toYear = Choice("", Years(year + 1, 1949), 55);
    toNen = Label("年", false, DT_CENTER);
    toMonth = Choice("", Months(), 35);
    toMade = Label("月まで", false, DT_LEFT);
    // The end of the range can be emptied again (up to the newest bar) from the
    // choice's menu.
    for (ZPanelComboBoxElement* c : {toYear, toMonth}) {
        c->SetRMenu(ZCOMBO_MENU);
        c->SetRSakujyoBl(1);
    }
    // The list stays empty until the panel's PrepareKijyunchi fills it, since the steps depend on
    // the chosen chart. The lowest price choice below is filled in the same way by
    // PrepareSaiteichi.
    kijyunchi = Choice("", {}, 100);
    senHaisyoku = Choice("ブルー", {"ブルー", "グレー"}, 100);
    tokudai = Box("特大線");
    dai = Box("大線");
    chu = Box("中線");
    syo = Box("小線");
    saiteichi = Choice("", {}, 100);
    // The shown 大 has to agree with the page's initial 2 cells per bar, because the panel copies
    // this choice to the page only when it changes.
    keisenHaba = Choice("大", {"小", "大"}, 100);
    // The framework's page-text settings are neither shown nor used here.
    for (ZPanelControlElement* e : std::initializer_list<ZPanelControlElement*>{
             pageCh, pageBandCombo, pageIchiCombo, hidukeCh, hidukeBandCombo, hidukeIchiCombo,
             titleCh, titleBandCombo, titleIchiCombo, titleEd})
        if (e) e->isEnable(0);
}

// Made with zero width; OnSize gives the real one. Headings differ from plain labels by weight 600
// and a left indent of 6.
ZPanelLabelElement* DataPropertyPanel::Label(const char* text, bool heading, UINT align)
{
    ZPanelLabelElement* l = CreateZPanelLabelElement(Text(text), 0, 0, 0, kRow);
    Fontable* f = l->GetFontable();
    f->SetFormat(align | DT_VCENTER | DT_SINGLELINE);
    if (heading) {
        f->SetFontWeight(600);
        f->SetLeftIndent(6);
    }
    return l;
}

// `popWidth` serves as both the popup's width and the element's first width. The shown text need
// not be in the list: the range's end fields start blank.
ZPanelComboBoxElement* DataPropertyPanel::Choice(const char* shown, const std::vector<std::string>& list,
                                                 int popWidth)
{
    ZPanelComboBoxElement* c = CreateZPanelComboBoxElement(Text(""), 0, 0, popWidth, kRow);
    InitComboBoxElm(apli, c);
    Fill(c, list);
    c->SetComboPopWidth(popWidth);
    c->SetInitCaption(shown);
    c->SetCaption(shown);
    c->SetListener(this);
    return c;
}

// The caption carries the state and "1" means ticked, so all four grid boxes start on, in step
// with the defaults of ChartPrintLook.
ZPanelCheckBoxElement* DataPropertyPanel::Box(const char* title)
{
    ZPanelCheckBoxElement* c = CreateZPanelCheckBoxElement(Text("1"), 0, 0, 50, kRow);
    InitCheckBoxElm(apli, c);
    c->SetCheckBoxTitle(title);
    c->SetCaption("1");
    c->SetListener(this);
    return c;
}

void DataPropertyPanel::Show(HWND parent, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    SetHWND(CreateZControlWindow("DataPropertyPanel", "", WS_CHILD | WS_VISIBLE, GetLeft(), GetTop(),
                                 GetWidth(), GetHeight(), parent, id, inst, nullptr,
                                 CS_VREDRAW | CS_HREDRAW));
}

// The base creation has to run first: the canvas area's window, read right after it, is the parent
// handed to every element's Show.
LRESULT DataPropertyPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPrintPropertyPanel::OnCreate(hwnd, wParam, lParam);
    HWND area = GetCanpusPanelArea()->GetHWND();
    for (ZPanelLabelElement* l : headings) l->Show(area, 1);
    for (ZPanelLabelElement* l : items) l->Show(area, 1);
    for (ZPanelControlElement* e : std::initializer_list<ZPanelControlElement*>{
             meigara, graph, fromYear, fromNen, fromMonth, fromKara, toYear, toNen, toMonth, toMade,
             kijyunchi, senHaisyoku, tokudai, dai, chu, syo, saiteichi, keisenHaba})
        e->Show(area, 1);
    return 0;
}

// Places the rows from top to bottom with a running `y`, so a row added or resized moves all those
// below it. The panel also sends this message with an unchanged size to have the form laid out
// again.
LRESULT DataPropertyPanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    AdjustControl();
    for (ZPanelControlElement* e : std::initializer_list<ZPanelControlElement*>{
             pageCh, pageBandCombo, pageIchiCombo, hidukeCh, hidukeBandCombo, hidukeIchiCombo,
             titleCh, titleBandCombo, titleIchiCombo, titleEd})
        if (e) e->Move(0, 0, 0, 0, 0);
    for (int i = 0; i < GetLabelCount(); ++i)
        if (ZPanelLabelElement* l = GetSectionLabel(i)) l->Move(0, 0, 0, 0, 0);
    RECT c{};
    GetClientRect(hwnd, &c);
    // The headings keep 20 pixels free on the left and 10 on the right.
    const int hx = c.left + 20, hw = c.right - c.left - 30;
    // With the client area starting at 0, labels begin at x 40 and fields at 40 + 70 + 5 = 115.
    const int lx = hx + 20, cx = lx + 70 + 5;
    int y = c.top + 10;
    auto row = [&](ZPanelControlElement* label) {
        label->Move(lx, y, 70, kRow, 0);
    };
    headings[0]->Move(hx, y, hw, kRow, 0);
    y += kRow + kGap;
    row(items[0]);
    // The name takes what is left of the row; in a very narrow window that would be negative, so
    // it stops at 0.
    meigara->Move(cx, y, std::max(0, hx + hw - cx), kRow, 0);
    y += kRow + kGap;
    row(items[1]);
    graph->Move(cx, y, 70, kRow, 0);
    y += kRow + kGap;
    row(items[2]);
    // Each field is paired with its width, and the start and end rows use the same widths so that
    // their columns line up: x 115, 170, 195 and 230.
    const std::pair<ZPanelControlElement*, int> from[] = {{fromYear, 55}, {fromNen, 25}, {fromMonth, 35}, {fromKara, 50}};
    const std::pair<ZPanelControlElement*, int> to[] = {{toYear, 55}, {toNen, 25}, {toMonth, 35}, {toMade, 50}};
    for (const auto* line : {from, to}) {
        int x = cx;
        for (int i = 0; i < 4; ++i) {
            line[i].first->Move(x, y, line[i].second, kRow, 0);
            x += line[i].second;
        }
        y += kRow + kGap;
    }
    // The loop has already added kGap after the end row, so only the remaining 10 pixels are added
    // to put 20 between the two sections.
    y += 20 - kGap;
    headings[1]->Move(hx, y, hw, kRow, 0);
    y += kRow + kGap;
    row(items[3]);
    kijyunchi->Move(cx, y, 100, kRow, 0);
    y += kRow + kGap;
    row(items[4]);
    senHaisyoku->Move(cx, y, 100, kRow, 0);
    // A gap of 5 instead of kGap keeps the grid boxes close to the line colour they belong with.
    y += kRow + 5;
    int x = cx;
    for (ZPanelCheckBoxElement* b : {tokudai, dai, chu, syo}) {
        const int w = b == tokudai ? 70 : 50;
        b->Move(x, y, w, kRow, 0);
        x += w + 5;
    }
    y += kRow + kGap;
    row(items[5]);
    saiteichi->Move(cx, y, 100, kRow, 0);
    y += kRow + kGap;
    row(items[6]);
    keisenHaba->Move(cx, y, 100, kRow, 0);
    SetViewWidth(kFormWidth);
    // The scrollable height ends at the bar width choice, so that row must stay the lowest one;
    // anything placed below it would lie outside the view.
    SetViewHeight(keisenHaba->GetBottom());
    AdjustControl();
    Repaint();
    return 0;
}

// Reads the controls afresh on each call and keeps no copy. The colour text is passed on as it
// stands, and the page compares it with ブルー exactly.
ChartPrintLook DataPropertyPanel::GetLook() const
{
    ChartPrintLook look;
    look.lineColour = senHaisyoku->PeekCaption();
    look.extraLines = Checked(tokudai);
    look.largeLines = Checked(dai);
    look.middleLines = Checked(chu);
    look.smallLines = Checked(syo);
    return look;
}

// Can run before the window exists: the colours are set in any case, and only the repaint needs a
// window.
void DataPropertyPanel::UpdateThemaColor()
{
    if (!apli) return;
    const ChartPalette& p = *apli;
    ThemePrintCanvas(this, p, p.ThemaPageBackCr);
    if (GetHWND()) Repaint();
}

// ---- the backdrop -----------------------------------------------------------------------

DataPrintBuck::DataPrintBuck(ChartApliElement* apli)
    : ZPrintBuck(Text(""), 0, 0, 0, 0, apli), apli(apli), page(new DataPrintPaper(apli))
{
    // The chart page takes the place of the base's paper; `page` keeps the same object under its
    // own type, so that the panel can reach the chart settings without a cast.
    ReplacePaper(page);
    page->SetScale(1.0f);
}

void DataPrintBuck::Show(HWND parent, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    SetHWND(CreateZControlWindow("DataPrintBuck", "", WS_CHILD | WS_VISIBLE, GetLeft(), GetTop(),
                                 GetWidth(), GetHeight(), parent, id, inst, nullptr,
                                 CS_VREDRAW | CS_HREDRAW));
}

void DataPrintBuck::UpdateThemaColor()
{
    if (!apli) return;
    // Background and pen get the same colour, so an outline drawn with that pen does not stand out
    // from the backdrop.
    GetBackGroundC()->SetDefCr(apli->ThemaPrintBackCr);
    GetPenC()->SetDefCr(apli->ThemaPrintBackCr);
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, TRUE);
}

// ---- the print panel --------------------------------------------------------------------

DataPrintPanel::DataPrintPanel(ChartApliElement* apli, GraphStyle* daily, GraphStyle* weekly,
                               GraphStyle* monthly, GraphStyle* yearly)
    : ZPrintPanel(Text(""), 0, 0, 0, 0, apli), apli(apli), dataBuck(new DataPrintBuck(apli)),
      sources{daily, weekly, monthly, yearly}
{
    // The base works with this backdrop from here on, while `dataBuck` gives typed access to its
    // chart page. GetDataPaper depends on both being the same object.
    ReplaceBuck(dataBuck);
}

void DataPrintPanel::Show(HWND parent, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    SetHWND(CreateZControlWindow("DataPrintPanel", "", WS_CHILD | WS_VISIBLE, GetLeft(), GetTop(),
                                 GetWidth(), GetHeight(), parent, id, inst, nullptr,
                                 CS_VREDRAW | CS_HREDRAW));
}

void DataPrintPanel::UpdateThemaColor()
{
    if (!apli) return;
    const ChartPalette& p = *apli;
    GetBackGroundC()->SetDefCr(p.ThemaPrintBackCr);
    ThemePrintScroller(GetScrollPanel(), p, p.ThemaPrintBackCr);
    GetBuck()->UpdateThemaColor();
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, TRUE);
}

// Maps the period letter to its place in "dwmy", which must match the order of `sources`: 'm' is
// at index 2, the monthly chart. The empty letter is tested first because strchr also finds the
// terminating zero, which would give index 4, past the end of the array. The result is null
// without a form, for an unknown letter, or when that chart was passed as null.
GraphStyle* DataPrintPanel::ChosenSource() const
{
    if (!form) return nullptr;
    const char* letter = chartprint::PeriodOf(form->GetGraphCombo()->PeekCaption());
    const char* order = "dwmy";
    const char* at = *letter ? std::strchr(order, letter[0]) : nullptr;
    return at ? sources[at - order] : nullptr;
}

// The base lays out first, then the page is placed by its zoomed size. LayOut calls this directly,
// possibly with no window; the client rectangle is then all zero and the page lands at x 20.
LRESULT DataPrintPanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPrintPanel::OnSize(hwnd, wParam, lParam);
    DataPrintPaper* page = GetDataPaper();
    RECT c{};
    if (hwnd) GetClientRect(hwnd, &c);
    const float zoom = page->GetScale();
    const int w = static_cast<int>(page->GetYousiWidth() * zoom);
    const int h = static_cast<int>(page->GetYousiHeight() * zoom);
    // Centred, but never left of the backdrop's edge, where no scrolling would reach it.
    const int x = std::max(20, static_cast<int>(c.right / 2 - page->GetYousiWidth() * zoom * 0.5f));
    page->Move(x, 20, w, h, 1);
    GetBuck()->SetViewWidth(page->GetRight() + 10);
    GetBuck()->SetViewHeight(page->GetBottom() + 10);
    // The scroll panel's own size may not have changed, so it is sent its present size by hand to
    // make it handle the new view extent.
    if (HWND s = GetScrollPanel()->GetHWND()) {
        RECT r{};
        GetClientRect(s, &r);
        SendMessageA(s, WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.right, r.bottom));
    }
    return 0;
}

// The base step comes first because PlaceGrid reads the paper's width and height from the page.
// The same order holds in PrepareYousi.
void DataPrintPanel::PrepareMuki()
{
    ZPrintPanel::PrepareMuki();
    PlaceGrid();
}

void DataPrintPanel::PrepareYousi()
{
    ZPrintPanel::PrepareYousi();
    PlaceGrid();
}

// Columns and rows go to the page together with the plot rectangle computed from them; setting one
// without the other would put the drawing out of step with its frame. Without a header nothing
// changes.
void DataPrintPanel::PlaceGrid()
{
    ZPrintHeader* h = GetZPrintHeader();
    if (!h) return;
    DataPrintPaper* page = GetDataPaper();
    const chartprint::Grid g =
        chartprint::GridOf(h->GetYousiCombo()->PeekCaption(), h->GetMukiCombo()->PeekCaption());
    page->SetGrid(g.columns, g.rows);
    page->SetPlotRect(chartprint::PlotRectOf(page->GetYousiWidth(), page->GetYousiHeight(), g));
}

// Run this after the dates, the grid and the bar width are set, since all of them enter the count.
// With no chart or no bars the count is 1. A page field beyond the count is pulled back to it, but
// the page's own number is left alone, so callers set that through SetPageField or ShowPage.
void DataPrintPanel::PrepareLastPage()
{
    ZPrintHeader* h = GetZPrintHeader();
    GraphStyle* source = ChosenSource();
    if (!h) return;
    DataPrintPaper* page = GetDataPaper();
    int count = 1;
    if (source && source->keisen_list) {
        const int s = chartprint::PositionOf(*source->keisen_list, page->GetStartDate());
        const int e = chartprint::PositionOf(*source->keisen_list, page->GetEndDate());
        count = chartprint::PageCount(s, e, page->GetCellsPerBar(), page->GetColumns());
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);
    h->GetLastPageLb()->SetCaption(text);
    if (GetPageBoxNumber() > count) h->GetPageEd()->SetCaption(text);
}

// Empty dates stand for no range: they are set when there is no form, chart or bar list, and for
// either end at which ChooseRange finds no bar.
void DataPrintPanel::PrepareKikan()
{
    GraphStyle* source = ChosenSource();
    DataPrintPaper* page = GetDataPaper();
    if (!source || !source->keisen_list || !form) {
        page->SetDates("", "");
        return;
    }
    const chartprint::Range r = chartprint::ChooseRange(
        *source->keisen_list, CaptionOf(form->GetFromYearCombo()), CaptionOf(form->GetFromMonthCombo()),
        CaptionOf(form->GetToYearCombo()), CaptionOf(form->GetToMonthCombo()));
    page->SetDates(r.first ? r.first->GetDate() : "", r.last ? r.last->GetDate() : "");
}

void DataPrintPanel::PrepareGraphData() { GetDataPaper()->SetGraphData(ChosenSource()); }

// Only appends, so the caller empties the list beforehand. The step text is ignored here;
// PrepareKijyunchi sets it as the caption itself.
void DataPrintPanel::AddKijyunchiElm(const std::vector<int>& steps, const char*)
{
    ZStringList* list = form->GetKijyunchiCombo()->GetStringList();
    for (int s : steps) list->CreateStringElm(std::to_string(s).c_str());
}

// Goes back to the chart's own step and so drops one picked earlier by hand. It has to run before
// PrepareSaiteichi, which reads the step from the page. Without a form or chart the page keeps the
// step it had.
void DataPrintPanel::PrepareKijyunchi()
{
    GraphStyle* source = ChosenSource();
    if (!form || !source) return;
    ZPanelComboBoxElement* combo = form->GetKijyunchiCombo();
    combo->GetStringList()->Release();
    const std::string step = std::to_string(source->kijyunchi);
    AddKijyunchiElm(chartprint::StepChoices(source->period_letter, source->kijyunchi), step.c_str());
    combo->SetComboPopHeight(combo->GetStringList()->GetElmCount() * 20);
    combo->SetCaption(step.c_str());
    DataPrintPaper* page = GetDataPaper();
    page->SetKijyunchi(chartprint::StepFromText(step.c_str(), page->GetKijyunchi()));
}

// Monthly and yearly charts start at price 0. For the others, the bar on the date derived from the
// range's end is looked up, and the lowest price is worked out from it, the page's step and its
// row count; the step and the grid must therefore be current. The result replaces a price entered
// by hand.
void DataPrintPanel::PrepareSaiteichi()
{
    GraphStyle* source = ChosenSource();
    if (!form || !source) return;
    DataPrintPaper* page = GetDataPaper();
    ZPanelComboBoxElement* combo = form->GetSaiteichiCombo();
    const std::string letter = source->period_letter;
    if (letter == "m" || letter == "y") {
        combo->SetCaption("0");
        page->SetSaiteichi(0);
        return;
    }
    const std::string date = chartprint::LowestPriceDate(
        CaptionOf(form->GetToYearCombo()), CaptionOf(form->GetToMonthCombo()), source->today);
    KeisenElm* bar = source->keisen_list ? source->keisen_list->FindDateWithClose(date.c_str()) : nullptr;
    const int lowest = chartprint::LowestPrice(bar, page->GetKijyunchi(), page->GetRows());
    combo->SetCaption(std::to_string(lowest).c_str());
    std::vector<std::string> choices;
    for (int v : chartprint::LowestChoices(lowest, page->GetKijyunchi())) choices.push_back(std::to_string(v));
    Fill(combo, choices);
    page->SetSaiteichi(lowest);
}

// Keeps the header field and the page's own number equal. It draws nothing; that is left to the
// caller.
void DataPrintPanel::SetPageField(int n)
{
    if (ZPrintHeader* h = GetZPrintHeader()) h->GetPageEd()->SetCaption(std::to_string(n).c_str());
    GetDataPaper()->SetPageNo(n);
}

// Copies the form's look to the page before each drawing, which is why a changed grid box or line
// colour needs no other step. The page first draws into its bitmap, then its window is invalidated
// without erasing the background.
void DataPrintPanel::Redraw()
{
    DataPrintPaper* page = GetDataPaper();
    if (form) page->SetLook(form->GetLook());
    page->Draw();
    if (page->GetHWND()) InvalidateRect(page->GetHWND(), nullptr, FALSE);
}

// Takes the number from the header field, so the field must be set before this is called. A value
// below 1 shows page 1.
void DataPrintPanel::ShowPage()
{
    GetDataPaper()->SetPageNo(std::max(1, GetPageBoxNumber()));
    Redraw();
}

void DataPrintPanel::RedrawHeader()
{
    if (ZPrintHeader* h = GetZPrintHeader()) h->Redraw();
}

// Used when the page's size changes but the window's does not, so no WM_SIZE would come by itself.
// The page is placed first, then the backdrop and the scroll panel are each sent their present
// client size; one without a window yet is skipped.
void DataPrintPanel::LayOut()
{
    OnSize(GetHWND(), 0, 0);
    for (ZControl* c : std::initializer_list<ZControl*>{GetBuck(), GetScrollPanel()}) {
        HWND w = c->GetHWND();
        if (!w) continue;
        RECT r{};
        GetClientRect(w, &r);
        SendMessageA(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.right, r.bottom));
    }
}

// The shared end of a range or chart change, run once the new dates are on the page. Going to page
// 1 first keeps an old page number from pointing beyond a shorter range.
void DataPrintPanel::CommonEnd()
{
    SetPageField(1);
    PrepareLastPage();
    RedrawHeader();
    if (form && form->GetHWND()) form->Redraw();
    Redraw();
}

// The order matters: PrepareMuki sets the grid, whose rows PrepareSaiteichi needs along with the
// step from PrepareKijyunchi, and PrepareLastPage needs the dates from PrepareKikan. Layout and
// drawing come last, when all parameters are set.
void DataPrintPanel::InitPanel()
{
    PrepareKakudai();
    PrepareMuki();
    PrepareKikan();
    PrepareGraphData();
    PrepareKijyunchi();
    PrepareSaiteichi();
    PrepareLastPage();
    SetPageField(1);
    if (form && apli && apli->GetCurrentCode()) form->GetMeigaraText()->SetCaption(apli->GetCurrentCode()->GetName());
    GetDataPaper()->PrepareCtrlSizeing();
    LayOut();
    // Sending the form its present size makes its OnSize run, which places the rows again and
    // repaints the new captions.
    if (form && form->GetHWND()) {
        RECT r{};
        GetClientRect(form->GetHWND(), &r);
        SendMessageA(form->GetHWND(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.right, r.bottom));
    }
    RedrawHeader();
    Redraw();
}

// `lParam` is used as an element pointer only for value changes; other commands may carry
// something else there, so it must not be dereferenced outside that branch.
LRESULT DataPrintPanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    auto* from = reinterpret_cast<ZPanelControlElement*>(lParam);
    ZPrintHeader* h = GetZPrintHeader();
    DataPrintPaper* page = GetDataPaper();
    if (id == ZELEMENT_VALUE_CHANGED) {
        if (!h || !form || !from) return 0;
        // Another orientation changes both columns and rows, so the lowest price and the page
        // count are worked out again and the preview returns to page 1.
        if (from == h->GetMukiCombo()) {
            PrepareMuki();
            PrepareYohaku();
            PrepareSaiteichi();
            page->PrepareCtrlSizeing();
            SetPageField(1);
            PrepareLastPage();
            LayOut();
            RedrawHeader();
            ShowPage();
            if (form->GetHWND()) form->Redraw();
        } else if (from == h->GetKakudaiCombo()) {
            // Zoom changes only the size on screen, so the page number, the count and the prices
            // stay as they are.
            PrepareKakudai();
            PrepareYohaku();
            LayOut();
            Redraw();
        } else if (from == h->GetYousiCombo()) {
            PrepareYousi();
            PrepareYohaku();
            page->PrepareCtrlSizeing();
            SetPageField(1);
            PrepareLastPage();
            LayOut();
            ShowPage();
        } else if (from == h->GetPageEd()) {
            // An entry outside the range is moved to the nearest end: with 5 pages, 0 becomes 1
            // and 9 becomes 5. The field is corrected before ShowPage because ShowPage reads it.
            const int last = GetLastPageNumber();
            if (GetPageBoxNumber() < 1)
                SetPageField(1);
            else if (GetPageBoxNumber() > last)
                h->GetPageEd()->SetCaption(h->GetLastPageLb()->PeekCaption());
            ShowPage();
            RedrawHeader();
        } else if (from == form->GetSaiteichiCombo()) {
            // Only the price scale moves; the bars on the page and the page count do not depend on
            // it.
            page->SetSaiteichi(std::atoi(from->PeekCaption()));
            Redraw();
        } else if (from == form->GetKeisenHabaCombo()) {
            // Just 小 gives 1 cell per bar, and other texts give 2. The width decides how many bars
            // fit on a page, so the count is redone from page 1.
            page->SetCellsPerBar(std::strcmp(from->PeekCaption(), "小") == 0 ? 1 : 2);
            SetPageField(1);
            PrepareLastPage();
            RedrawHeader();
            Redraw();
        } else if (from == form->GetTokudaiSenCh() || from == form->GetDaiSenCh() ||
                   from == form->GetChuSenCh() || from == form->GetSyoSenCh() ||
                   from == form->GetSenHaisyokuCombo()) {
            Redraw();
        } else if (from == form->GetKijyunchiCombo()) {
            // The present step is handed over as the fallback for the text. The lowest price then
            // follows, as it is worked out from the step.
            page->SetKijyunchi(chartprint::StepFromText(from->PeekCaption(), page->GetKijyunchi()));
            PrepareSaiteichi();
            if (form->GetHWND()) form->Redraw();
            Redraw();
        } else if (from == form->GetFromYearCombo() || from == form->GetFromMonthCombo() ||
                   from == form->GetToYearCombo() || from == form->GetToMonthCombo()) {
            PrepareKikan();
            CommonEnd();
        } else if (from == form->GetGraphCombo()) {
            // A yearly chart has no use for months: they are set to "01" and disabled. An empty
            // end month is left empty, so that a range open at the end stays open.
            const bool yearly = std::strcmp(from->PeekCaption(), "年足") == 0;
            if (yearly) {
                form->GetFromMonthCombo()->SetCaption("01");
                if (*form->GetToMonthCombo()->PeekCaption()) form->GetToMonthCombo()->SetCaption("01");
            }
            form->GetFromMonthCombo()->isEnable(yearly ? 0 : 1);
            form->GetToMonthCombo()->isEnable(yearly ? 0 : 1);
            // These four read the chart from the combo, which already shows the new choice. The
            // step comes before the lowest price, and CommonEnd counts the pages once the new
            // dates are set.
            PrepareGraphData();
            PrepareKijyunchi();
            PrepareKikan();
            PrepareSaiteichi();
            CommonEnd();
        }
        return 0;
    }
    // On the first page back does nothing, and on the last page forward does nothing; the header
    // is redrawn in either case.
    if ((id == ZPRINT_PREV_PAGE || id == ZPRINT_NEXT_PAGE) && h) {
        const int n = GetPageBoxNumber();
        if (id == ZPRINT_PREV_PAGE && n > 1) {
            SetPageField(n - 1);
            ShowPage();
        } else if (id == ZPRINT_NEXT_PAGE && n < GetLastPageNumber()) {
            SetPageField(n + 1);
            ShowPage();
        }
        RedrawHeader();
        return 0;
    }
    if (HWND parent = GetParent(hwnd)) SendMessageA(parent, WM_COMMAND, wParam, lParam);
    return 0;
}
