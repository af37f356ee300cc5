// The two pages of the year calendar's rule editor: the by-date page with its period
// calculation, and the by-weekday page with its frequency and ordinal.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "ZApliElement.h"
#include "ZCanpusPanelXArea.h"
#include "ZCarenderHensyuDialog.h"
#include "ZDateText.h"
#include "ZPanelButtonElement.h"
#include "ZPanelCarenderElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelTabBElement.h"
#include "ZSharedObjects.h"
#include "ZStringList.h"
#include "ZThemeInit.h"
#include "calendar/MonthGrid.h"
#include "calendar/YearRules.h"
#include "core/ControlWindow.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

// DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER with the horizontal placement.
constexpr UINT kLine = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kButtonText = 0x383838;
// kGap separates neighbouring controls; kNear joins parts that read as one, such as a date and its
// weekday.
constexpr int kGap = 5;
constexpr int kNear = 2;
// This text is both a list item and the value the by-weekday page compares the caption with, so
// both uses must share the one constant.
constexpr const char* kWeekly = "毎週";
constexpr const char* kMonthly = "毎月";
constexpr const char* kFirst = "第1";

// Falls back to plain white when the page was made without an application object.
COLORREF White(ZApliElement* apli) { return apli ? apli->GetWhiteCr() : kWhite; }

// A label's look: text placement and size, ground and line.
struct LabelLook {
    // The looks below are written as bare lists such as {DT_RIGHT, 0, 9, page, page}, matched by
    // position. Changing the order of these fields would change them without a compile error
    // wherever the types still fit.
    UINT align = DT_LEFT;
    int indent = 0;
    int points = 0;  // 0: the element's own size
    COLORREF back = 0;
    COLORREF line = 0;
};

// r comes from At, so its right and bottom are passed on as width and height; a true
// left-top-right-bottom rectangle would give a wrong size.
ZPanelLabelElement* MakeLabel(ZCanpusPanelX* page, const char* text, RECT r, const LabelLook& look)
{
    ZPanelLabelElement* e =
        page->CreateZPanelLabelElement(Text(text), r.left, r.top, r.right, r.bottom);
    e->SetInitCaption(text);
    Fontable* f = e->GetFontable();
    f->SetFormat(kLine | look.align);
    f->SetLeftIndent(look.indent);
    if (look.points) f->SetFontSize(look.points);
    e->GetBackGroundC()->SetDefCr(look.back);
    e->GetPenC()->SetDefCr(look.line);
    return e;
}

// (x, y, width, height) as a RECT of left, top, width and height.
RECT At(int x, int y, int w, int h) { return RECT{x, y, w, h}; }
int RightOf(const ZPanelControlElement* e, int gap) { return e->GetRight() + gap; }

// The weekday label is handed to the date element, so it has to be created first. The separator
// must stay the same '-' that YoubiOf and KikanKeisan give to ConvertCarenderToInt. As listener,
// the page hears of a new date in its OnCommand.
ZPanelCarenderElement* MakeStartDate(ZCanpusPanelX* page, ZApliElement* apli, RECT r,
                                     ZPanelLabelElement* youbiLb)
{
    ZPanelCarenderElement* e =
        page->CreateZPanelCarenderElement(Text(""), r.left, r.top, r.right, r.bottom);
    InitCarenderElm(apli, e);
    e->SetSeparator("-");
    e->SetYoubiLb(youbiLb);
    e->SetListener(page);
    return e;
}

ZPanelEditElement* MakeName(ZCanpusPanelX* page, RECT r)
{
    ZPanelEditElement* e =
        page->CreateZPanelEditElement(Text(""), r.left, r.top, r.right, r.bottom);
    e->GetFontable()->SetFormat(kLine | DT_LEFT);
    e->GetFontable()->SetLeftIndent(2);
    return e;
}

// A check box keeps its state in its caption, "0" for off and "1" for on, which is why the pages
// set it with SetCaption. The words beside the box are the separate title.
ZPanelCheckBoxElement* MakeCheck(ZCanpusPanelX* page, ZApliElement* apli, const char* title, RECT r)
{
    ZPanelCheckBoxElement* e =
        page->CreateZPanelCheckBoxElement(Text("0"), r.left, r.top, r.right, r.bottom);
    InitCheckBoxElm(apli, e);
    e->SetCheckBoxTitle(title);
    return e;
}

ZPanelButtonElement* MakeButton(ZCanpusPanelX* page, const char* caption, RECT r, COLORREF back)
{
    ZPanelButtonElement* e =
        page->CreateZPanelButtonElement(Text(caption), r.left, r.top, r.right, r.bottom);
    e->SetInitCaption(caption);
    e->GetBackGroundC()->SetDefCr(back);
    e->GetFontable()->GetFontC()->SetDefCr(kButtonText);
    return e;
}

ZPanelComboBoxElement* MakeCombo(ZCanpusPanelX* page, ZApliElement* apli, RECT r,
                                 std::initializer_list<const char*> items)
{
    ZPanelComboBoxElement* e =
        page->CreateZPanelComboBoxElement(Text(""), r.left, r.top, r.right, r.bottom);
    InitComboBoxElm(apli, e);
    // Whatever the list held after InitComboBoxElm is dropped, so the box offers exactly the given
    // items in the given order.
    ZStringList* list = e->GetStringList();
    list->Release();
    list->initialize();
    for (const char* item : items)
        list->CreateStringElm(item);
    e->GetFontable()->SetLeftIndent(0);
    e->SetRSakujyoBl(0);
    e->SetRMenu(0);
    return e;
}

// The weekday kanji of a date text; null for a text that is no date.
const char* YoubiOf(const char* date)
{
    // A text that is no date converts to 0, which is kept away from the weekday calculation.
    // Callers leave the weekday label alone on null.
    const int ymd = ConvertCarenderToInt(date, '-');
    return ymd ? calendar::YoubiText(calendar::WeekdayOf(ymd)) : nullptr;
}

bool Empty(const ZPanelControlElement* e) { return !e->PeekCaption()[0]; }

// Sends a button's command to the page's parent with the page object as lParam.
void PassUp(ZCanpusPanelX* page, WPARAM wParam)
{
    // The button's own lParam is replaced by the page. ZCarenderHensyuPanel passes it on
    // unchanged, so the final receiver can tell which page's values to read.
    SendMessageA(GetParent(page->GetHWND()), WM_COMMAND, wParam, reinterpret_cast<LPARAM>(page));
}

// The area's bitmap is drawn anew first, then the window is told to show it. Before the window
// exists only the drawing is done.
void RedrawPage(ZCanpusPanelX* page)
{
    ZCanpusPanelXArea* area = page->GetCanpusPanelArea();
    area->Draw();
    if (area->GetHWND()) InvalidateRect(area->GetHWND(), nullptr, FALSE);
}
}  // namespace

// ---- the by-date page ----

ZCarenderHensyuNichiPanel::ZCarenderHensyuNichiPanel(char* caption, int left, int top, int width,
                                                     int height, ZApliElement* apli)
    : ZCanpusPanelX(caption, left, top, width, height, apli)
{
    const COLORREF page = GetBackGroundC()->GetDefCr();
    const COLORREF panelCr = apli ? apli->GetPanelCr() : page;
    const LabelLook heading{DT_RIGHT, 0, 9, page, page};
    const LabelLook whiteBox{DT_CENTER, 0, 0, White(apli), GetGray2Cr()};
    const LabelLook plain{DT_LEFT, 0, 0, page, page};
    kikanLb = MakeLabel(this, "期間：", At(10, 10, 45, 25), heading);
    // Made at a provisional position, since the date element needs the label and the label's place
    // depends on the date's right edge. The real position follows once startDate exists.
    startYoubi = MakeLabel(this, "", At(0, 0, 20, 25), whiteBox);
    startDate = MakeStartDate(this, apli, At(RightOf(kikanLb, kGap), 10, 100, 25), startYoubi);
    startYoubi->SetLeft(RightOf(startDate, kNear));
    startYoubi->SetTop(10);
    fukusuu = MakeCheck(this, apli, "複数日", At(RightOf(startYoubi, 20), 10, 70, 25));
    fukusuu->SetListener(this);
    nissuu = MakeLabel(this, "1", At(RightOf(fukusuu, kNear), 10, 25, 25), whiteBox);
    // The two arrows together are as high as the count box: each is 13 high and the lower one
    // starts a pixel early, so they cover 10 to 23 and 22 to 35, against 10 to 35 for the box.
    upBt = CreateZPanelUpDownBtElement(Text(""), RightOf(nissuu, kNear), 10, 25, 13);
    downBt = CreateZPanelUpDownBtElement(Text(""), upBt->GetLeft(), upBt->GetBottom() - 1, 25, 13);
    for (ZPanelUpDownBtElement* arrow : {upBt, downBt}) {
        InitUpDownButtonElm(apli, arrow);
        // The arrows work on the day count label. They start disabled because the multi-day box
        // starts unticked.
        arrow->SetNumZPanelControlElement(nissuu);
        arrow->isEnable(0);
    }
    upBt->SetPoint(ZUPDOWN_UP);
    downBt->SetPoint(ZUPDOWN_DOWN);
    nikanLb = MakeLabel(this, "日間", At(RightOf(upBt, kNear), upBt->GetTop(), 30, 25), plain);
    endDate = MakeLabel(this, "", At(RightOf(nikanLb, kNear), 10, 100, 25),
                        LabelLook{DT_LEFT, 5, 0, panelCr, GetGray4Cr()});
    endYoubi = MakeLabel(this, "", At(RightOf(endDate, kNear), 10, 20, 25),
                         LabelLook{DT_CENTER, 0, 0, panelCr, GetGray4Cr()});
    madeLb = MakeLabel(this, "まで", At(RightOf(endYoubi, kNear), 10, 35, 25), plain);
    kenmeiLb = MakeLabel(this, "件名：", At(10, kikanLb->GetBottom() + 10, 45, 25), heading);
    kenmei = MakeName(this, At(RightOf(kenmeiLb, kGap), kenmeiLb->GetTop(), 200, 25));
    yasumi = MakeCheck(this, apli, "休日", At(RightOf(kenmei, kGap), kenmei->GetTop(), 55, 25));
    okBt = MakeButton(this, "OK", At(kenmei->GetLeft(), kenmei->GetBottom() + 10, 75, 25), page);
    cancelBt = MakeButton(this, "キャンセル", At(RightOf(okBt, 10), okBt->GetTop(), 75, 25), page);
    yasumi->SetCaption("1");
    // The first row is the widest and ends with madeLb at 519, which makes the view 529 wide. The
    // last row ends at 105, so the view is 115 high.
    SetViewWidth(madeLb->GetRight() + 10);
    SetViewHeight(okBt->GetBottom() + 10);
}

ZCarenderHensyuNichiPanel::~ZCarenderHensyuNichiPanel() = default;

void ZCarenderHensyuNichiPanel::Show(HWND parent, int id)
{
    SetHWND(
        ShowControlWindow(this, "ZCarenderHensyuNichiPanel", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZCarenderHensyuNichiPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The area's window, which the elements are shown in, has to exist first. Elements that send
    // no command of their own share id 1; the arrows and buttons get the ids that OnCommand
    // switches on.
    ZCanpusPanelX::OnCreate(hwnd, wParam, lParam);
    HWND area = GetCanpusPanelArea()->GetHWND();
    for (ZPanelControlElement* e : std::initializer_list<ZPanelControlElement*>{
             kikanLb, startDate, startYoubi, fukusuu, nissuu, nikanLb, endDate, endYoubi, madeLb,
             kenmeiLb, kenmei, yasumi})
        e->Show(area, 1);
    upBt->Show(area, ZCARENDERHENSYU_COUNT_UP);
    downBt->Show(area, ZCARENDERHENSYU_COUNT_DOWN);
    okBt->Show(area, ZCARENDERHENSYU_OK);
    cancelBt->Show(area, ZCARENDERHENSYU_CANCEL);
    return 0;
}

// Works out the end date and its weekday from the start date and the day count. If either is
// empty, or the start is no date, the end fields keep their text; callers that want them cleared
// do so through SingleDay.
void ZCarenderHensyuNichiPanel::KikanKeisan()
{
    if (Empty(startDate) || Empty(nissuu)) return;
    const int start = ConvertCarenderToInt(startDate->PeekCaption(), '-');
    if (!start) return;
    const int end = calendar::RunEnd(start, std::atoi(nissuu->PeekCaption()));
    char text[16];
    // Dates are whole numbers in year, month, day order. For 20240401, division by 10000 gives
    // 2024, 20240401 / 100 % 100 gives 4 and % 100 gives 1, so the text is "2024-04-01". The text
    // has to keep this form, as ConvertCarenderToInt reads dates with the same separator.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", end / 10000, end / 100 % 100, end % 100);
    endDate->SetCaption(text);
    if (const char* kanji = calendar::YoubiText(calendar::WeekdayOf(end)))
        endYoubi->SetCaption(kanji);
    RedrawPage(this);
}

// The arrows follow the multi-day box, so the count can be changed only while it is ticked. Call
// this after each change of the box, also when the code itself sets it.
void ZCarenderHensyuNichiPanel::EnableControlCheck()
{
    const int on = fukusuu->isSelect() ? 1 : 0;
    upBt->isEnable(on);
    downBt->isEnable(on);
}

// Makes the run one day long by copying the start date and its weekday to the end. An empty start
// therefore empties the end as well. The page is not redrawn here; OnCommand does that afterwards.
void ZCarenderHensyuNichiPanel::SingleDay()
{
    nissuu->SetCaption("1");
    endDate->SetCaption(startDate->PeekCaption());
    endYoubi->SetCaption(startYoubi->PeekCaption());
}

LRESULT ZCarenderHensyuNichiPanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    const auto* from = reinterpret_cast<ZPanelControlElement*>(lParam);
    switch (LOWORD(wParam)) {
    case ZCARENDERHENSYU_OK:
    case ZCARENDERHENSYU_CANCEL: PassUp(this, wParam); break;
    // By now the arrow has already changed nissuu, so only the end date is left to work out again.
    case ZCARENDERHENSYU_COUNT_UP:
    case ZCARENDERHENSYU_COUNT_DOWN: KikanKeisan(); break;
    case ZELEMENT_VALUE_CHANGED:
        if (from == fukusuu) {
            EnableControlCheck();
            // Ticking the box computes the end from the count shown; unticking it sets the count
            // back to 1 and the end to the start.
            if (fukusuu->isSelect()) KikanKeisan();
            else SingleDay();
            RedrawPage(this);
        } else if (from == startDate) {
            if (!Empty(startDate)) {
                KikanKeisan();
            } else {
                // The start's weekday must be cleared before SingleDay, which copies it to the
                // end's weekday.
                startYoubi->SetCaption("");
                SingleDay();
            }
            RedrawPage(this);
        }
        break;
    default: break;
    }
    return 0;
}

// Puts the page back to an empty rule of one day, marked as a holiday. The multi-day box is set
// before EnableControlCheck, which reads it to disable the arrows, and the page is redrawn once at
// the end.
void ZCarenderHensyuNichiPanel::InitPanel()
{
    for (ZPanelControlElement* e :
         {static_cast<ZPanelControlElement*>(startDate),
          static_cast<ZPanelControlElement*>(startYoubi),
          static_cast<ZPanelControlElement*>(endDate), static_cast<ZPanelControlElement*>(endYoubi),
          static_cast<ZPanelControlElement*>(kenmei)})
        e->SetCaption("");
    fukusuu->SetCaption("0");
    EnableControlCheck();
    nissuu->SetCaption("1");
    yasumi->SetCaption("1");
    RedrawPage(this);
}

// Runs before the page is shown and brings the derived fields into line with the captions. With an
// empty start date neither the end nor the weekday is touched, and a text that is no date leaves
// the old weekday standing.
void ZCarenderHensyuNichiPanel::PreparePanel()
{
    KikanKeisan();
    if (!Empty(startDate))
        if (const char* kanji = YoubiOf(startDate->PeekCaption())) startYoubi->SetCaption(kanji);
    RedrawPage(this);
}

// ---- the by-weekday page ----

ZCarenderHensyuYoubiPanel::ZCarenderHensyuYoubiPanel(char* caption, int left, int top, int width,
                                                     int height, ZApliElement* apli)
    : ZCanpusPanelX(caption, left, top, width, height, apli)
{
    const COLORREF page = GetBackGroundC()->GetDefCr();
    const COLORREF panelCr = apli ? apli->GetPanelCr() : page;
    const LabelLook heading{DT_RIGHT, 0, 9, page, page};
    kikanLb = MakeLabel(this, "期間：", At(10, 10, 45, 25), heading);
    // As on the by-date page, the label comes before the date element that needs it and is moved
    // into place afterwards.
    startYoubi = MakeLabel(this, "", At(0, 0, 20, 25),
                           LabelLook{DT_CENTER, 0, 0, White(apli), GetGray2Cr()});
    startDate = MakeStartDate(this, apli, At(RightOf(kikanLb, kGap), 10, 100, 25), startYoubi);
    startYoubi->SetLeft(RightOf(startDate, kNear));
    startYoubi->SetTop(10);
    karaLb = MakeLabel(this, "から", At(RightOf(startYoubi, kGap), 10, 30, 25),
                       LabelLook{DT_LEFT, 0, 0, page, page});
    // The end date is a label here, so it cannot be typed in. This page's own methods only clear
    // it or derive the weekday from it.
    endDate = MakeLabel(this, "", At(RightOf(karaLb, kNear), 10, 100, 25),
                        LabelLook{DT_LEFT, 5, 0, panelCr, GetGray4Cr()});
    endYoubi = MakeLabel(this, "", At(RightOf(endDate, kNear), 10, 20, 25),
                         LabelLook{DT_CENTER, 0, 0, panelCr, GetGray4Cr()});
    monthSyu = MakeCombo(this, apli, At(startDate->GetLeft(), startDate->GetBottom() + 10, 70, 25),
                         {kWeekly, kMonthly});
    // Weekly is the starting frequency and goes with the ordinal box being disabled further down,
    // since an ordinal has a meaning only for monthly rules.
    monthSyu->SetInitCaption(kWeekly);
    monthSyu->SetListener(this);
    syuNum = MakeCombo(this, apli, At(RightOf(monthSyu, kGap), monthSyu->GetTop(), 70, 25),
                       {kFirst, "第2", "第3", "第4", "最終"});
    youbi = MakeCombo(this, apli, At(RightOf(syuNum, kGap), monthSyu->GetTop(), 70, 25),
                      {"日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日"});
    kenmeiLb = MakeLabel(this, "件名：", At(10, syuNum->GetBottom() + 10, 45, 25), heading);
    kenmei = MakeName(this, At(RightOf(kenmeiLb, kGap), kenmeiLb->GetTop(), 200, 25));
    yasumi = MakeCheck(this, apli, "休日", At(RightOf(kenmei, kGap), kenmei->GetTop(), 55, 25));
    okBt = MakeButton(this, "OK", At(kenmei->GetLeft(), kenmei->GetBottom() + 10, 75, 25), page);
    cancelBt = MakeButton(this, "キャンセル", At(RightOf(okBt, 10), okBt->GetTop(), 75, 25), page);
    yasumi->SetCaption("1");
    syuNum->isEnable(0);
    // Either row could be the wider one, so the larger right edge counts: the name row ends at 320
    // and the period row at 341, which gives 351. The extra row of boxes makes the view 150 high.
    SetViewWidth(std::max(yasumi->GetRight(), endYoubi->GetRight()) + 10);
    SetViewHeight(okBt->GetBottom() + 10);
}

ZCarenderHensyuYoubiPanel::~ZCarenderHensyuYoubiPanel() = default;

void ZCarenderHensyuYoubiPanel::Show(HWND parent, int id)
{
    SetHWND(
        ShowControlWindow(this, "ZCarenderHensyuYoubiPanel", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZCarenderHensyuYoubiPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCreate(hwnd, wParam, lParam);
    HWND area = GetCanpusPanelArea()->GetHWND();
    // The list sets the order in which the elements get shown. OK and cancel follow separately
    // because they need their own command ids.
    for (ZPanelControlElement* e : std::initializer_list<ZPanelControlElement*>{
             kikanLb, startDate, startYoubi, karaLb, endDate, endYoubi, monthSyu, syuNum, youbi,
             kenmeiLb, kenmei, yasumi})
        e->Show(area, 1);
    okBt->Show(area, ZCARENDERHENSYU_OK);
    cancelBt->Show(area, ZCARENDERHENSYU_CANCEL);
    return 0;
}

// Any frequency other than weekly enables the ordinal box and starts it on the first week. Weekly
// blanks and disables it, so no old ordinal is left in the rule. The caller redraws the page.
void ZCarenderHensyuYoubiPanel::EnableControlCheck()
{
    if (std::strcmp(monthSyu->PeekCaption(), kWeekly) != 0) {
        syuNum->isEnable(1);
        syuNum->SetCaption(kFirst);
    } else {
        syuNum->isEnable(0);
        syuNum->SetCaption("");
    }
}

LRESULT ZCarenderHensyuYoubiPanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    // Only compared with the page's own elements, never followed.
    const auto* from = reinterpret_cast<ZPanelControlElement*>(lParam);
    switch (LOWORD(wParam)) {
    case ZCARENDERHENSYU_OK:
    case ZCARENDERHENSYU_CANCEL: PassUp(this, wParam); break;
    case ZELEMENT_VALUE_CHANGED:
        if (from == monthSyu) {
            EnableControlCheck();
            RedrawPage(this);
        } else if (from == startDate) {
            if (!Empty(startDate)) PreparePanel();
            else startYoubi->SetCaption("");
            RedrawPage(this);
        }
        break;
    default: break;
    }
    return 0;
}

// Back to an empty weekly holiday rule. The ordinal is blanked and disabled together with the
// weekly choice, the same state EnableControlCheck gives for it.
void ZCarenderHensyuYoubiPanel::InitPanel()
{
    for (ZPanelControlElement* e : std::initializer_list<ZPanelControlElement*>{
             startDate, startYoubi, endDate, endYoubi, syuNum, youbi, kenmei})
        e->SetCaption("");
    monthSyu->SetCaption(kWeekly);
    syuNum->isEnable(0);
    yasumi->SetCaption("1");
    RedrawPage(this);
}

void ZCarenderHensyuYoubiPanel::PreparePanel()
{
    // Start and end are handled apart from each other: an empty date, or a text that is no date,
    // leaves its weekday label unchanged.
    if (!Empty(startDate))
        if (const char* kanji = YoubiOf(startDate->PeekCaption())) startYoubi->SetCaption(kanji);
    if (!Empty(endDate))
        if (const char* kanji = YoubiOf(endDate->PeekCaption())) endYoubi->SetCaption(kanji);
    if (std::strcmp(monthSyu->PeekCaption(), kWeekly) != 0) {
        syuNum->isEnable(1);
        syuNum->SetCaption(kFirst);
    } else {
        syuNum->isEnable(0);
    }
    RedrawPage(this);
}
