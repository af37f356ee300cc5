/*
 * Builds the pages of the store's settings dialog and carries what the user does on them to the
 * main panel. A page's constructor creates its elements without a position, OnCreate shows them on
 * the canvas area's window, and OnSize places them from the top down, each from the edges of one
 * placed before it. A changed value is dealt with inside the page, while a run button's command
 * goes up to the parent window. The timer page also saves its schedule, first to the settings
 * database and then to TimerSettings in the application object, from which InitPanel fills it
 * again. The last part connects the shared code-list page to the store's fields and reloads the
 * stock list after a save.
 */
#include "StorePages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "Colorable.h"
#include "Fontable.h"
#include "ZCanpusPanelXArea.h"
#include "ZDateText.h"
#include "ZFileFolder.h"
#include "ZList.h"
#include "ZPanelElementList.h"
#include "ZStringList.h"
#include "ZPanelButtonElement.h"
#include "ZPanelCarenderElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelEditElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZSetteiCodePanel.h"
#include "ZSjisText.h"
#include "ZSqlElement.h"
#include "model/StoreApliElement.h"
#include "model/StoreCodeList.h"
#include "model/StoreDb.h"
#include "UiSteps.h"

namespace {

constexpr UINT kLeftSingle = 32804;    // left, single line, centred vertically
constexpr UINT kCentreSingle = 32805;  // centred
constexpr UINT kWordBreak = 8208;      // edit-control word break

// The element functions take a plain char*, so literals and c_str() results need this cast.
// Nothing may be written through the pointer, as a literal is read-only.
char* Text(const char* text) { return const_cast<char*>(text); }

// The numbers are left, top, width and height, not right and bottom.
void Place(ZPanelControlElement* e, int left, int top, int width, int height) { e->Move(left, top, width, height, 0); }

// Gives each radio button the whole group, itself included: for two buttons, two lists of two
// entries. The buttons must exist before the call.
void Group(std::initializer_list<ZPanelRadioButtonElement*> radios)
{
    for (ZPanelRadioButtonElement* r : radios)
        for (ZPanelRadioButtonElement* other : radios) r->GetOtherRadioWrapList()->AddZPanelControlWrapElement(other);
}

// Writes (key, value) rows into koumokutb of the settings database; true when every row
// was written.
bool SaveSettingRows(StoreApliElement* app, const std::vector<std::pair<std::string, std::string>>& rows)
{
    ZSqlElement settei;
    bool saved = false;
    // When the open fails, the rows are skipped and saved stays false.
    if (SQL_Open(app->GetSetteiDbFilePath(), settei.GetDb()) == SQLITE_OK) {
        SQLList* list = settei.GetSqlList();
        list->InitSqlList();
        for (const auto& [key, value] : rows) {
            // One row for each setting, its cells created in the order in which the statement
            // below names its columns.
            SQLListRow* row = list->CreateElm();
            row->CreateElm("koumoku", SQL_TYPE_TEXT)->SetText(key.c_str());
            row->CreateElm("value", SQL_TYPE_TEXT)->SetText(value.c_str());
        }
        // Success means that the count returned equals the number of rows passed in, so a partly
        // written set counts as a failure.
        saved = ExecSqlElm2(*settei.GetDb(), "REPLACE INTO 'koumokutb' (koumoku,value) values (?,?)", list, 0) ==
                static_cast<int>(rows.size());
    }
    // Stands outside the success branch so that a handle left by a failed open is closed too.
    if (*settei.GetDb()) SQL_Close(&settei);
    return saved;
}

// A null caption becomes an empty string, because building a std::string from a null pointer is
// undefined.
std::string Caption(ZPanelControlElement* e)
{
    char* text = e->GetCaption();
    return text ? text : "";
}

}  // namespace

// ---------------------------------------------------------------------------

StorePage::StorePage(char* caption, const char* title, const char* description, StoreApliElement* app, int viewWidth,
                     int viewHeight)
    : ZPropertyPanelCanpusBase(caption, 0, 0, viewWidth, viewHeight, app), app(app)
{
    GetDaimeiLb()->SetCaption(title);
    GetSetsumeiLb()->SetCaption(description);
    // The size the page asks of the dialog: 600 x 700 for the timer page, 500 x 700 for the others
    // built on this class.
    SetViewWidth(viewWidth);
    SetViewHeight(viewHeight);
}

LRESULT StorePage::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The base goes first, since ShowElements needs the window handle of the canvas area.
    ZPropertyPanelCanpusBase::OnCreate(hwnd, wParam, lParam);
    ShowElements();
    return 0;
}

LRESULT StorePage::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnCommand(hwnd, wParam, lParam);
    // Both parameters go on unchanged, so the receiver sees the same command and element.
    // SendMessageA returns only when the receiver has finished, so the operation's start has been
    // handled by then.
    if (LOWORD(wParam) != ZCANPUS_FOCUS_CHANGED) SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
    return 0;
}

ZPanelLabelElement* StorePage::Heading(const char* text)
{
    // Width 0 is only a start value; the page's OnSize stretches the heading to the window's
    // width.
    ZPanelLabelElement* e = CreateZPanelLabelElement(Text(text), 0, 0, 0, 25);
    e->GetFontable()->SetFontWeight(600);
    e->GetFontable()->SetFormat(kLeftSingle);
    return e;
}

// Remembers the button and its command for ShowElements, which runs later and tells the run button
// from the rest by this pointer. A page can have one such button: a second call would replace the
// pointer, and the first button would be shown with id 1.
ZPanelButtonElement* StorePage::RunButton(const char* text, int command)
{
    runButton = CreateZPanelButtonElement(Text(text), 0, 0, 100, 30);
    runCommand = command;
    runButton->SetBackGroundC(*app->GetExecButtonBkCr());
    runButton->SetPenC(*app->GetExecButtonPenCr());
    *runButton->GetFontable()->GetFontC() = *app->GetExecButtonFontCr();
    return runButton;
}

// A page that never calls this keeps messageLabel null, and SetMessage and Message allow for that.
ZPanelLabelElement* StorePage::MessageLabel()
{
    messageLabel = CreateZPanelLabelElement(Text(""), 0, 0, 440, 90);
    messageLabel->GetFontable()->SetFontSize(9);
    messageLabel->GetFontable()->SetFormat(kWordBreak);
    return messageLabel;
}

void StorePage::ShowElements()
{
    HWND host = GetCanpusPanelArea()->GetHWND();
    // The header's own elements are in the same list as the page's. They are left out here, so
    // they keep their window and listener.
    const ZPanelControlElement* heading[] = {GetIConLb(), GetDaimeiLb(), GetSetsumeiLb(), GetModuruBt()};
    for (ZPanelControlElement* e = GetPanelElmList()->GetFirstPanelElm(); e;
         e = static_cast<ZPanelControlElement*>(e->GetNextElement())) {
        if (std::find(std::begin(heading), std::end(heading), e) != std::end(heading)) continue;
        // The id given here is what comes back in the low word of wParam, which is how
        // UploadTimerPP::OnCommand recognises kCmdTimerSaved.
        e->Show(host, e == runButton ? runCommand : 1);
        e->SetListener(this);
    }
}

// A negative descriptionWidth keeps the label's width, 0 collapses the label, and a positive value
// sets it. With c.top 0 the title spans 10 to 35 and the description starts at 45. It ends at 70
// when shown and at 45 when collapsed, so a page's first heading starts at 80 or at 55.
void StorePage::LayoutHeader(const RECT& c, int descriptionWidth)
{
    // A size of zero takes the back button out of sight without removing it from the element list.
    GetModuruBt()->Move(0, 0, 0, 0, 0);
    ZPanelLabelElement* title = GetDaimeiLb();
    Place(title, c.left + 10, c.top + 10, 450, 25);
    ZPanelLabelElement* d = GetSetsumeiLb();
    Place(d, title->GetLeft() + 10, title->GetBottom() + 10, descriptionWidth < 0 ? d->GetWidth() : descriptionWidth,
          descriptionWidth == 0 ? 0 : 25);
}

// Headings line up with the header icon, which LayoutHeader does not move.
int StorePage::HeadingLeft() const { return GetIConLb()->GetLeft(); }

// Runs the page's OnSize again with the present client size, so that elements are placed anew
// although the window has not changed. Before the window exists there is nothing to place, and the
// first WM_SIZE will do it.
void StorePage::Relayout()
{
    if (!GetHWND()) return;
    RECT c = ClientOf(GetHWND());
    SendMessageA(GetHWND(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
    Repaint();
}

// Does nothing on a page without a message label, such as DownloadDayUpdatePP. Without a window
// the text is still kept in the label and only the repaint is left out.
void StorePage::SetMessage(const std::string& text)
{
    if (!messageLabel) return;
    messageLabel->SetCaption(text.c_str());
    if (GetHWND()) Repaint();
}

std::string StorePage::Message() { return messageLabel ? Caption(messageLabel) : ""; }

// ---------------------------------------------------------------------------

DayOrCodePage::DayOrCodePage(char* caption, const char* title, const char* description, int descriptionWidth,
                             int command, StoreApliElement* app)
    : StorePage(caption, title, description, app, 500, 700), descriptionWidth(descriptionWidth)
{
    heading = Heading("内容");
    RunButton("実行", command);
    dayRadio = CreateZPanelRadioButtonElement(Text("日別"), 0, 0, 75, 25);
    codeRadio = CreateZPanelRadioButtonElement(Text("個別"), 0, 0, 75, 25);
    // Must follow the creation of both radio buttons, since their pointers are copied into the
    // list.
    Group({dayRadio, codeRadio});
    // The page starts by day. The edit is disabled below to match, because ApplyChoice runs only
    // after a change.
    dayRadio->isSelect(1);
    dateField = CreateZPanelCarenderElement(Text(getTodayDate().c_str()), 0, 0, 120, 25);
    dateField->SetSeparator("-");
    dateField->SetKoumokuName("carender_cr");
    MessageLabel();
    codeEdit = CreateZPanelEditElement(Text(""), 0, 0, 350, 25);
    codeEdit->SetInitLabel("コードor銘柄名：");
    codeEdit->isEnable(0);
}

// The order of the calls matters, as each position is read from an element already placed. With a
// client width of 500 the heading ends at 490, the day radio spans 336 to 411 and the code radio
// 413 to 488; the date field and the edit both end at 480, the run button at 490.
LRESULT DayOrCodePage::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnSize(hwnd, wParam, lParam);
    const RECT c = ClientOf(hwnd);
    LayoutHeader(c, descriptionWidth);
    const int h = HeadingLeft();
    Place(heading, h, GetSetsumeiLb()->GetBottom() + 10, c.right - h - 10, 25);
    Place(dayRadio, heading->GetRight() - 154, heading->GetBottom() + 10, 75, 25);
    Place(codeRadio, dayRadio->GetRight() + 2, dayRadio->GetTop(), 75, 25);
    Place(dateField, heading->GetRight() - 130, dayRadio->GetBottom() + 20, 120, 25);
    Place(codeEdit, heading->GetRight() - 360, dateField->GetBottom() + 20, 350, 25);
    Place(runButton, c.right - 110, codeEdit->GetBottom() + 20, 100, 30);
    // Measured from the date field, not the button: the button ends 95 below the date field, so
    // the message starts 55 below the button.
    Place(messageLabel, heading->GetLeft() + 25, dateField->GetBottom() + 150, 440, 90);
    return 0;
}

// Exactly one of the two fields is enabled at a time. Relayout then repaints the page in its new
// state.
void DayOrCodePage::ApplyChoice()
{
    const bool day = ByDay();
    dateField->isEnable(day ? 1 : 0);
    codeEdit->isEnable(day ? 0 : 1);
    Relayout();
}

LRESULT DayOrCodePage::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Value changes end here and reach neither the base class nor the dialog. For them lParam
    // carries the element that changed, and only the two radio buttons alter what is enabled.
    if (LOWORD(wParam) == ZELEMENT_VALUE_CHANGED) {
        auto* from = reinterpret_cast<ZPanelControlElement*>(lParam);
        if (from == dayRadio || from == codeRadio) ApplyChoice();
        return 0;
    }
    return StorePage::OnCommand(hwnd, wParam, lParam);
}

// isSelect without an argument reads the state; with one, as in the constructor, it sets it.
bool DayOrCodePage::ByDay() const { return dayRadio->isSelect() != 0; }
// The caption as it stands, with "-" as the separator; the page does not check it.
std::string DayOrCodePage::Day() const { return Caption(dateField); }
std::string DayOrCodePage::CodeText() const { return Caption(codeEdit); }

// The description gets a width of 300 and so takes up a line of the header.
DeleteDbPP::DeleteDbPP(StoreApliElement* app)
    : DayOrCodePage(Text("削除"), "削除", "現在登録されているデータを削除します。", 300, kCmdDeleteData, app)
{
}

void DeleteDbPP::Show(HWND parent, int id) { ShowWindowOf(this, "DeleteDbPP", WS_CHILD | WS_VISIBLE, parent, id); }

// There is no description, and width 0 collapses its label so that the heading moves up.
ExportCsvPP::ExportCsvPP(StoreApliElement* app)
    : DayOrCodePage(Text("csvエクスポート"), "csvエクスポート", "", 0, kCmdExportCsv, app)
{
}

void ExportCsvPP::Show(HWND parent, int id) { ShowWindowOf(this, "ExportCsvPP", WS_CHILD | WS_VISIBLE, parent, id); }

// ---------------------------------------------------------------------------

LogPP::LogPP(StoreApliElement* app) : StorePage(Text("ログ"), "ログ", "ログを作成します", app, 500, 700)
{
    heading = Heading("期間");
    RunButton("実行", kCmdExportLog);
    // Both fields start at today, so a run without changes covers a single day.
    first = CreateZPanelCarenderElement(Text(getTodayDate().c_str()), 0, 0, 100, 25);
    last = CreateZPanelCarenderElement(Text(getTodayDate().c_str()), 0, 0, 100, 25);
    first->SetSeparator("-");
    last->SetSeparator("-");
    from = CreateZPanelLabelElement(Text("から"), 0, 0, 50, 25);
    to = CreateZPanelLabelElement(Text("まで"), 0, 0, 50, 25);
    from->GetFontable()->SetFormat(kCentreSingle);
    to->GetFontable()->SetFormat(kCentreSingle);
    MessageLabel();
}

void LogPP::Show(HWND parent, int id) { ShowWindowOf(this, "LogPP", WS_CHILD | WS_VISIBLE, parent, id); }

// The row is built from left to right. With a client width of 500 the heading ends at 490, the
// first date spans 170 to 270, its label 272 to 322, the last date 324 to 424 and its label 426 to
// 476.
LRESULT LogPP::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnSize(hwnd, wParam, lParam);
    const RECT c = ClientOf(hwnd);
    LayoutHeader(c, -1);
    const int h = HeadingLeft();
    Place(heading, h, GetSetsumeiLb()->GetBottom() + 10, c.right - h - 10, 25);
    Place(first, heading->GetRight() - 320, heading->GetBottom() + 20, 100, 25);
    Place(from, first->GetRight() + 2, first->GetTop(), 50, 25);
    Place(last, from->GetRight() + 2, first->GetTop(), 100, 25);
    Place(to, last->GetRight() + 2, first->GetTop(), 50, 25);
    Place(runButton, c.right - 110, last->GetBottom() + 20, 100, 30);
    Place(messageLabel, heading->GetLeft() + 25, runButton->GetBottom() + 150, 440, 90);
    return 0;
}

std::string LogPP::FirstDay() const { return Caption(first); }
std::string LogPP::LastDay() const { return Caption(last); }

// ---------------------------------------------------------------------------

DownloadDayUpdatePP::DownloadDayUpdatePP(StoreApliElement* app)
    : StorePage(Text("日別の更新"), "日別の更新", "", app, 500, 700)
{
    // This page creates no message label, so SetMessage has no effect on it and Message returns an
    // empty string.
    heading = Heading("更新する日");
    RunButton("実行", kCmdDayUpdate);
    dateField = CreateZPanelCarenderElement(Text(getTodayDate().c_str()), 0, 0, 120, 25);
    dateField->SetSeparator("-");
    dateField->SetKoumokuName("carender_cr");
}

void DownloadDayUpdatePP::Show(HWND parent, int id)
{
    ShowWindowOf(this, "DownloadDayUpdatePP", WS_CHILD | WS_VISIBLE, parent, id);
}

// With the description collapsed and the client area starting at 0, the heading spans 55 to 80,
// the date field 100 to 125 and the run button 145 to 175.
LRESULT DownloadDayUpdatePP::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnSize(hwnd, wParam, lParam);
    const RECT c = ClientOf(hwnd);
    LayoutHeader(c, 0);
    const int h = HeadingLeft();
    Place(heading, h, GetSetsumeiLb()->GetBottom() + 10, c.right - h - 10, 25);
    Place(dateField, heading->GetRight() - 130, heading->GetBottom() + 20, 120, 25);
    Place(runButton, c.right - 110, dateField->GetBottom() + 20, 100, 30);
    return 0;
}

std::string DownloadDayUpdatePP::Day() const { return Caption(dateField); }

// ---------------------------------------------------------------------------

UploadTimerPP::UploadTimerPP(StoreApliElement* app)
    : StorePage(Text("アップロードタイマー"), "タイマーのセット", "株価の更新を自動で実行します", app, 600, 700)
{
    const char* headingTexts[3] = {"タイマーのセット", "間隔", "時間"};
    for (int i = 0; i < 3; ++i) headings[i] = Heading(headingTexts[i]);
    activeBox = CreateZPanelCheckBoxElement(Text("0"), 0, 0, 150, 25);
    activeBox->SetCheckBoxTitle("タイマーを利用する");
    startupBox = CreateZPanelCheckBoxElement(Text("0"), 0, 0, 215, 25);
    startupBox->SetCheckBoxTitle("起動時に株価データを更新する");
    everyDay = CreateZPanelRadioButtonElement(Text("毎日"), 0, 0, 75, 25);
    weekday = CreateZPanelRadioButtonElement(Text("曜日"), 0, 0, 75, 25);
    Group({everyDay, weekday});
    everyDay->isSelect(1);
    // Index 0 is Sunday. InitPanel and Save use the same index, so the order here must stay in
    // step with the keys from kSunCh on.
    const char* days[7] = {"日", "月", "火", "水", "木", "金", "土"};
    for (int d = 0; d < 7; ++d) {
        dayBoxes[d] = CreateZPanelCheckBoxElement(Text("0"), 0, 0, 50, 25);
        dayBoxes[d]->SetCheckBoxTitle(days[d]);
    }
    hourLabel = CreateZPanelLabelElement(Text("時"), 0, 0, 25, 25);
    minuteLabel = CreateZPanelLabelElement(Text("分"), 0, 0, 25, 25);
    hourLabel->GetFontable()->SetFormat(kCentreSingle);
    minuteLabel->GetFontable()->SetFormat(kCentreSingle);
    // These captions are start values; InitPanel replaces them with the stored hour and minute.
    hourCombo = CreateZPanelComboBoxElement(Text("17"), 0, 0, 50, 25);
    minuteCombo = CreateZPanelComboBoxElement(Text("00"), 0, 0, 50, 25);
    // The lists hold the hours and the minutes only, not a new combo's default items.
    for (ZPanelComboBoxElement* combo : {hourCombo, minuteCombo}) {
        combo->GetStringList()->Release();
        combo->GetStringList()->initialize();
    }
    char item[8];
    for (int h = 0; h < 24; ++h) {
        // Two digits with a leading zero, 00 to 23 and below 00 to 59, the same form as the start
        // captions and so as the text Save stores.
        snprintf(item, sizeof item, "%02d", h);
        hourCombo->GetStringList()->CreateStringElm(item);
    }
    for (int m = 0; m < 60; ++m) {
        snprintf(item, sizeof item, "%02d", m);
        minuteCombo->GetStringList()->CreateStringElm(item);
    }
    hourCombo->SetComboPopWidth(50);
    minuteCombo->SetComboPopWidth(50);
    RunButton("保存", kCmdTimerSaved);
    MessageLabel();
}

void UploadTimerPP::Show(HWND parent, int id) { ShowWindowOf(this, "UploadTimerPP", WS_CHILD | WS_VISIBLE, parent, id); }

// Three blocks, each hung below the last element of the one before. With a client width of 600 the
// headings end at 590, and the time row runs from the hour list at 420 to 470, through its label
// at 472 to 497 and the minute list at 499 to 549, to its label at 551 to 576.
LRESULT UploadTimerPP::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnSize(hwnd, wParam, lParam);
    const RECT c = ClientOf(hwnd);
    LayoutHeader(c, -1);
    const int h = HeadingLeft();
    const int width = c.right - h - 10;
    Place(headings[0], h, GetSetsumeiLb()->GetBottom() + 10, width, 25);
    Place(activeBox, headings[0]->GetRight() - 150, headings[0]->GetBottom() + 10, 150, 25);
    Place(startupBox, headings[0]->GetRight() - 215, activeBox->GetBottom() + 10, 215, 25);
    Place(headings[1], h, startupBox->GetBottom() + 25, width, 25);
    Place(everyDay, headings[1]->GetRight() - 154, headings[1]->GetBottom() + 10, 75, 25);
    Place(weekday, everyDay->GetRight() + 2, everyDay->GetTop(), 75, 25);
    Place(dayBoxes[0], headings[1]->GetRight() - 400, everyDay->GetBottom() + 20, 50, 25);
    for (int d = 1; d < 7; ++d) Place(dayBoxes[d], dayBoxes[d - 1]->GetRight() + 10, dayBoxes[0]->GetTop(), 50, 25);
    Place(headings[2], h, dayBoxes[0]->GetBottom() + 25, width, 25);
    Place(hourCombo, headings[2]->GetRight() - 170, headings[2]->GetBottom() + 25, 50, 25);
    Place(hourLabel, hourCombo->GetRight() + 2, hourCombo->GetTop(), 25, 25);
    Place(minuteCombo, hourLabel->GetRight() + 2, hourCombo->GetTop(), 50, 25);
    Place(minuteLabel, minuteCombo->GetRight() + 2, hourCombo->GetTop(), 25, 25);
    Place(runButton, c.right - 110, hourCombo->GetBottom() + 20, 100, 30);
    Place(messageLabel, headings[2]->GetLeft() + 25, runButton->GetBottom() + 150, 440, 90);
    return 0;
}

// With the timer off, the schedule's elements are disabled; the weekday boxes also need the
// weekday radio. The start-up box stays enabled, as it does not depend on the timer. Save reads
// the selections whether or not an element is enabled.
void UploadTimerPP::ApplyEnabling()
{
    const int on = activeBox->isSelect() ? 1 : 0;
    everyDay->isEnable(on);
    weekday->isEnable(on);
    for (ZPanelCheckBoxElement* d : dayBoxes) d->isEnable(on && weekday->isSelect() ? 1 : 0);
    hourCombo->isEnable(on);
    minuteCombo->isEnable(on);
    startupBox->isEnable(1);
}

// Fills the page from TimerSettings, which drops edits that were not saved and clears the message
// of an earlier save.
void UploadTimerPP::InitPanel()
{
    ZPropertyPanelCanpusBase::InitPanel();
    SetMessage("");
    // Only "1" counts as on; any other text, an empty one included, becomes "0". The lambda
    // returns pointers to literals, which stay valid after the call.
    auto value = [this](int key) { return std::string(app->TimerSettings[key]) == "1" ? "1" : "0"; };
    activeBox->SetKoumokuValue(value(kActiveCh));
    startupBox->SetKoumokuValue(value(kInitActiveCh));
    everyDay->SetKoumokuValue(value(kDayRadio));
    weekday->SetKoumokuValue(value(kYoubiRadio));
    // Relies on the seven day keys following one another from kSunCh, Sunday first: d = 3 reads
    // kSunCh + 3, Wednesday.
    for (int d = 0; d < 7; ++d) dayBoxes[d]->SetKoumokuValue(value(kSunCh + d));
    hourCombo->SetCaption(app->TimerSettings[kJiCb]);
    minuteCombo->SetCaption(app->TimerSettings[kPunCb]);
    // Must come after the values are set, since it reads the active box and the weekday radio.
    ApplyEnabling();
    Relayout();
}

bool UploadTimerPP::Save()
{
    // The position in this array is the key's index in kTimerKeys and TimerSettings. It must agree
    // with the indices InitPanel reads by, or a value would return to another element after the
    // next load.
    const std::string values[kTimerKeyCount] = {
        activeBox->isSelect() ? "1" : "0", startupBox->isSelect() ? "1" : "0", everyDay->isSelect() ? "1" : "0",
        weekday->isSelect() ? "1" : "0",   dayBoxes[0]->isSelect() ? "1" : "0", dayBoxes[1]->isSelect() ? "1" : "0",
        dayBoxes[2]->isSelect() ? "1" : "0", dayBoxes[3]->isSelect() ? "1" : "0", dayBoxes[4]->isSelect() ? "1" : "0",
        dayBoxes[5]->isSelect() ? "1" : "0", dayBoxes[6]->isSelect() ? "1" : "0", Caption(hourCombo),
        Caption(minuteCombo)};
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 0; i < kTimerKeyCount; ++i) rows.emplace_back(kTimerKeys[i], values[i]);
    // The schedule in use changes only once settei.db holds it: a save that fails leaves
    // the program on the schedule it will also find at its next start.
    const bool saved = SaveSettingRows(app, rows);
    // snprintf cuts a value to the size of its slot and ends it with a null character. On a failed
    // save the loop is skipped, and the page still shows the user's choices.
    if (saved)
        for (int i = 0; i < kTimerKeyCount; ++i)
            snprintf(app->TimerSettings[i], sizeof app->TimerSettings[i], "%s", values[i].c_str());
    SetMessage(saved ? "タイマーの設定を保存しました" : "タイマーの設定を保存できませんでした");
    return saved;
}

LRESULT UploadTimerPP::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == ZELEMENT_VALUE_CHANGED) {
        auto* from = reinterpret_cast<ZPanelControlElement*>(lParam);
        // Only these three decide what is enabled, so a change of a day box, the start-up box or a
        // time list needs no new layout.
        if (from == everyDay || from == weekday || from == activeBox) {
            ApplyEnabling();
            Relayout();
        }
        return 0;
    }
    // Saves before the command is passed on, so that its receiver finds the new schedule in
    // TimerSettings. The command goes on after a failed save as well, and the receiver then finds
    // the old schedule.
    if (LOWORD(wParam) == kCmdTimerSaved) Save();
    return StorePage::OnCommand(hwnd, wParam, lParam);
}

// ---------------------------------------------------------------------------

namespace {

// The store's side of the code-list page: the application's fields, fixed colours and,
// after a save, the store's own step.
class StoreCodeListHost : public CodeListPageHost {
public:
    // Keeps a plain pointer that it does not own, so the application object must outlive the page.
    explicit StoreCodeListHost(StoreApliElement* app) : app(app) {}
    std::string CurrentPath() override { return app->CodeListCsvPath; }
    std::string DefaultPath() override { return app->DefaultCodeListCsvPath; }
    // Only the value 1 means automatic; Keep writes nothing but 1 or 0.
    bool AutoUpdate() override { return app->CodeAutoFlag == 1; }
    void Keep(const std::string& path, bool autoUpdate) override
    {
        // The field is a fixed buffer, so its size goes along to bound the copy.
        sjis::Copy(app->CodeListCsvPath, sizeof app->CodeListCsvPath, path.c_str());
        app->CodeAutoFlag = autoUpdate ? 1 : 0;
    }
    // Reads the path from the application object and not from the page, so Keep must have stored
    // the new path before this runs.
    void Saved(ZSetteiCodePanel*) override { StoreCodeListSaved(app); }
    bool StoreVariant() override { return true; }
    CodeListPageLook Look() override { return {}; }

private:
    StoreApliElement* app;
};

}  // namespace

ZSetteiCodePanel* CreateStoreCodeListPage(StoreApliElement* app)
{
    // The page takes ownership of the host through the unique_ptr, and the caller receives the
    // page as a plain pointer from new. The zero sizes leave the placing to whoever shows it.
    return new ZSetteiCodePanel(Text(""), 0, 0, 0, 0, app, std::make_unique<StoreCodeListHost>(app));
}

void StoreCodeListSaved(StoreApliElement* app)
{
    CodeList* list = app->GetCodeList();
    // The old entries go before the file is read, so that none of them mix with the new ones.
    list->Release();
    list->initialize();
    // Without a file the list in memory stays empty and the database is not touched.
    if (!isliveFile(app->CodeListCsvPath)) return;
    // The file is read into the list first, as an argument of the call; the result of that reading
    // decides the refusal. An empty string means the file was accepted.
    const std::string refused = CodeListRefusal(app->CodeListCsvPath, ReadCodeInfoCsv(list, app->CodeListCsvPath));
    if (!refused.empty()) app->UpdLog(refused.c_str());
    // Taken only after the file has been read, so that reading does not hold up other users of the
    // database, and held until the function returns. The mutex is recursive, so a thread that
    // already holds it can call this function.
    std::lock_guard<std::recursive_mutex> guard(StoreDbLock());
    ReplaceStockInfo(*app->GetKabukaSqlElm()->GetDb(), list);
}
