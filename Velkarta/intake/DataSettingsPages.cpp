/*
 * Three settings pages that follow one pattern: the constructor builds a frame and the elements,
 * OnCreate shows them in the canvas area, OnSize places them downwards from the first heading, and
 * UpdateThemaColor colours them from the application's palette. On the account page and the link
 * page, InitPanel copies the application's values into the fields, and Update takes them back into
 * the settings database and the application object. The download page has no values to store.
 * Button presses are not acted on here; the pages that have command buttons hand them to the
 * parent window.
 */
#include "DataSettingsPages.h"

#include <string>

#include "IntakePageLook.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelButtonElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelPassIconButtonElement.h"
#include "ZProtectedText.h"
#include "ZSetteiStore.h"
#include "ZSharedIcons.h"
#include "model/ChartApliElement.h"

namespace {

constexpr int kRow = 25;
// Text too wide for its label ends in dots instead of being cut off. This suits one line only, so
// the download page's long text passes a wrapping format of its own.
constexpr UINT kRightLine = DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_END_ELLIPSIS;

char* Text(const char* s) { return const_cast<char*>(s); }

void Place(ZPanelControlElement* e, int x, int y, int w, int h) { e->Move(x, y, w, h, 0); }

// The head of every page: the icon made but of no size, the title 64 high, the first
// heading under it.
void LayoutHead(ZSetteiPageFrame& frame, const RECT& c)
{
    Place(frame.icon, 0, 0, 0, 0);
    Place(frame.title, c.left + 20, c.top + 10, c.right - 40, 64);
    // For a client area 600 wide starting at 0,0, the title runs from 10 to 74, and the heading
    // starts at 20,84 with a width of 570, leaving 10 free on the right.
    const int x = frame.title->GetLeft();
    Place(frame.sections[0], x, frame.title->GetBottom() + 10, c.right - x - 10, kRow);
}

// A small right-aligned explanation (font size 9).
ZPanelLabelElement* SmallText(ZCanpusPanelX* page, const char* text, UINT format = kRightLine)
{
    ZPanelLabelElement* l = page->CreateZPanelLabelElement(Text(""), 0, 0, 0, 0);
    l->SetInitCaption(text);
    l->GetFontable()->SetFontSize(9);
    l->GetFontable()->SetFormat(format);
    return l;
}

ZPanelCheckBoxElement* CheckBox(ZCanpusPanelX* page, const char* title)
{
    // The box's value is text, "0" for off and "1" for on, the same two values that
    // ZSetteiKorvanePanel::InitPanel sets.
    ZPanelCheckBoxElement* c = page->CreateZPanelCheckBoxElement(Text("0"), 0, 0, 0, 0);
    c->SetCheckBoxTitle(title);
    c->SetListener(page);
    return c;
}

}  // namespace

// ---- ZSetteiKabukaDataPanel ----

ZSetteiKabukaDataPanel::ZSetteiKabukaDataPanel(char* caption, int left, int top, int width, int height,
                                               ChartApliElement* apliElement)
    : ZSetteiPanelElement(caption, left, top, width, height, apliElement), apli(apliElement)
{
    // LayoutHead places sections[0], so each page must name at least one heading here.
    frame.Build(this, GetFileSetteiIcon(), "KABU+　設定情報", {"認証情報"});
    idLabel = SmallText(this, "ユーザーID：");
    idEdit = CreateZPanelHankakuEditElement(Text(""), 0, 0, 0, 0);
    passLabel = SmallText(this, "パスワード：");
    passEdit = CreateZPanelPassEditElement(Text(""), 0, 0, 0, 0);
    reveal = CreateZPanelPassIconButtonElement(Text("パスワード表示"), 0, 0, 0, 0);
    // Ties the button to the password field, which therefore has to be created first.
    reveal->SetZPanelPassEditElement(passEdit);
}

void ZSetteiKabukaDataPanel::Show(HWND parent, int id) { SetHWND(MakePageWindow(this, "ZSetteiKabukaDataPanel", parent, id)); }

LRESULT ZSetteiKabukaDataPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    HWND area = CreateCanvas(hwnd, wParam, lParam);
    frame.Show(area);
    for (ZPanelControlElement* e : std::initializer_list<ZPanelControlElement*>{idLabel, idEdit, passLabel, passEdit, reveal})
        e->Show(area, 1);
    return 0;
}

LRESULT ZSetteiKabukaDataPanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const RECT c = SizeCanvas(hwnd, wParam, lParam);
    LayoutHead(frame, c);
    ZPanelLabelElement* heading = frame.sections[0];
    // With the heading ending at 109, the ID label starts at 119 and its field at 121; the
    // password label follows at 154 and its field at 156. Each label must be moved before the
    // elements that read its edges.
    Place(idLabel, heading->GetLeft() + 10, heading->GetBottom() + 10, 100, kRow);
    Place(idEdit, idLabel->GetRight() + 2, idLabel->GetTop() + 2, 200, kRow);
    Place(passLabel, idLabel->GetLeft(), idLabel->GetBottom() + 10, 100, kRow);
    Place(passEdit, passLabel->GetRight() + 2, passLabel->GetTop() + 2, 200, kRow);
    Place(reveal, passEdit->GetRight() + 2, passEdit->GetTop(), kRow, kRow);
    // Called after the Move, so that it works from the button's new place.
    reveal->RenewToolInfoRect();
    SetViewWidth(600);
    SetViewHeight(600);
    AdjustControl();
    Repaint();
    return 0;
}

void ZSetteiKabukaDataPanel::UpdateThemaColor()
{
    const ChartPalette& p = *apli;
    LookPage(this, p);
    LookFrame(frame, p);
    for (ZPanelLabelElement* l : {idLabel, passLabel}) LookLabel(l, p);
    // The cast gives both list entries one type; without it the compiler could not deduce the
    // list's element type.
    for (ZPanelEditElement* e : {idEdit, static_cast<ZPanelEditElement*>(passEdit)}) LookEdit(e, p);
    LookLabel(reveal, p);
    if (GetHWND()) Repaint();
}

void ZSetteiKabukaDataPanel::InitPanel()
{
    ZSetteiPanelElement::InitPanel();
    // The fields are filled from the application object and not from the database, so text typed
    // but not saved is replaced here.
    idEdit->SetCaption(apli->GetKabuPlusId());
    passEdit->SetCaption(apli->GetKabuPlusPw());
    if (GetHWND()) OnSize(GetHWND(), 0, 0);
}

void ZSetteiKabukaDataPanel::DrawSetsumeiLb(ZPanelLabelElement* label)
{
    // The label belongs to the caller and may be null, in which case nothing happens. The other
    // two pages keep the same rule.
    if (label) label->SetCaption("KABU+から株価データをダウンロードするにはKABU+のID、パスワードを入力してください。");
}

void ZSetteiKabukaDataPanel::Update()
{
    // Both texts are copied once, so the database and the application object receive the same
    // values.
    const std::string id = idEdit->PeekCaption();
    const std::string password = passEdit->PeekCaption();
    settei::Save(GetZSqlElement(), apli, [&](settei::SetteiDb& db) {
        // The password is written only after the ID row has succeeded, and the lambda reports
        // success only when both did. The password has a writer of its own because WriteKoumoku
        // would be handed the plain text.
        return db.WriteKoumoku({{"kabuplusid", id}}) && ZWriteProtectedSetting(db.Handle(), "kabupluspw", password.c_str());
    });
    // The running program needs these at once: DataTorikomi checks both before it lets the
    // download command through.
    apli->SetKabuPlusId(id.c_str());
    apli->SetKabuPlusPw(password.c_str());
}

// ---- ZSetteiKabukaDownLoadPanel ----

ZSetteiKabukaDownLoadPanel::ZSetteiKabukaDownLoadPanel(char* caption, int left, int top, int width, int height,
                                                       ChartApliElement* apliElement)
    : ZSetteiPanelElement(caption, left, top, width, height, apliElement), apli(apliElement)
{
    frame.Build(this, GetFileSetteiIcon(), "株価初回ダウンロード", {"ダウンロードページ"});
    button = CreateZPanelButtonElement(Text("ダウンロードページ"), 0, 0, 0, 0);
    text = SmallText(this,
                     "ダウンロードページを表示します。その後、サイトに表示されるダウンロードボタンをクリックしてください。",
                     DT_RIGHT | DT_WORDBREAK);
    // hozonBl is inherited. Of the three pages only this one, which stores nothing, sets it to 0.
    hozonBl = 0;
}

void ZSetteiKabukaDownLoadPanel::Show(HWND parent, int id)
{
    SetHWND(MakePageWindow(this, "ZSetteiKabukaDownLoadPanel", parent, id));
}

LRESULT ZSetteiKabukaDownLoadPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    HWND area = CreateCanvas(hwnd, wParam, lParam);
    frame.Show(area);
    // Only the button has an id with a meaning, 167; the text beside it takes the plain 1.
    button->Show(area, 167);
    text->Show(area, 1);
    return 0;
}

LRESULT ZSetteiKabukaDownLoadPanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const RECT c = SizeCanvas(hwnd, wParam, lParam);
    LayoutHead(frame, c);
    ZPanelLabelElement* heading = frame.sections[0];
    // The button ends flush with the heading's right edge. The text below spans the heading's
    // width and is right-aligned, so it ends at the same edge, with 60 of height for its wrapped
    // lines.
    Place(button, heading->GetRight() - 150, heading->GetBottom() + 20, 150, 30);
    Place(text, heading->GetLeft(), button->GetBottom() + 5, heading->GetWidth(), 60);
    SetViewWidth(800);
    SetViewHeight(400);
    AdjustControl();
    Repaint();
    return 0;
}

LRESULT ZSetteiKabukaDownLoadPanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return PassToParent(hwnd, wParam, lParam);
}

void ZSetteiKabukaDownLoadPanel::UpdateThemaColor()
{
    const ChartPalette& p = *apli;
    LookPage(this, p);
    LookFrame(frame, p);
    LookButton(button, p);
    LookLabel(text, p);
    if (GetHWND()) Repaint();
}

void ZSetteiKabukaDownLoadPanel::DrawSetsumeiLb(ZPanelLabelElement* label)
{
    if (label)
        label->SetCaption("ヴェルカルタをインストール時はサンプルデータのみの株価データの為、全銘柄の株価を表示するために株価を追加"
                          "インストールする必要があります。");
}

void ZSetteiKabukaDownLoadPanel::Update() { ZSetteiPanelElement::InitPanel(); }

// ---- ZSetteiKorvanePanel ----

ZSetteiKorvanePanel::ZSetteiKorvanePanel(char* caption, int left, int top, int width, int height,
                                         ChartApliElement* apliElement)
    : ZSetteiPanelElement(caption, left, top, width, height, apliElement), apli(apliElement)
{
    // The two names become sections[0] and sections[1]; OnSize relies on both being there.
    frame.Build(this, GetFileSetteiIcon(), "こるばね　設定情報", {"こるばねとの連携", "その他機能"});
    syncCheck = CheckBox(this, "起動時にこるばねの株価データを取り込む");
    todayCheck = CheckBox(this, "日中の株価データを取得する");
    backup = CreateZPanelButtonElement(Text("バックアップ"), 0, 0, 0, 0);
    backupText = SmallText(this, "現在の株価データのバックアップを作成します");
    restore = CreateZPanelButtonElement(Text("以前のデータに復元"), 0, 0, 0, 0);
    restoreText = SmallText(this, "バックアップより株価データを復元します");
}

void ZSetteiKorvanePanel::Show(HWND parent, int id) { SetHWND(MakePageWindow(this, "ZSetteiKorvanePanel", parent, id)); }

LRESULT ZSetteiKorvanePanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    HWND area = CreateCanvas(hwnd, wParam, lParam);
    frame.Show(area);
    // The check boxes need no ids of their own, because Update reads their state when it saves.
    // The two buttons are told apart by 165 and 152.
    syncCheck->Show(area, 1);
    todayCheck->Show(area, 1);
    backup->Show(area, 165);
    backupText->Show(area, 1);
    restore->Show(area, 152);
    restoreText->Show(area, 1);
    return 0;
}

LRESULT ZSetteiKorvanePanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const RECT c = SizeCanvas(hwnd, wParam, lParam);
    LayoutHead(frame, c);
    ZPanelLabelElement* link = frame.sections[0];
    ZPanelLabelElement* other = frame.sections[1];
    Place(syncCheck, link->GetLeft() + 10, link->GetBottom() + 20, 300, kRow);
    Place(todayCheck, syncCheck->GetLeft(), syncCheck->GetBottom() + 20, 300, kRow);
    // LayoutHead places only the first heading. The second has to be placed before the backup
    // button, which takes its position from it. With the first heading ending at 109, the boxes
    // run from 129 to 154 and 174 to 199, so this one is asked for at 249.
    frame.PlaceSection(1, todayCheck->GetBottom() + 50);
    Place(backup, other->GetRight() - 150, other->GetBottom() + 20, 150, 30);
    Place(backupText, link->GetLeft(), backup->GetBottom() + 5, other->GetWidth(), kRow);
    Place(restore, backup->GetLeft(), backupText->GetBottom() + 30, 150, 30);
    Place(restoreText, backupText->GetLeft(), restore->GetBottom() + 5, backupText->GetWidth(), kRow);
    SetViewWidth(600);
    // The height follows the lowest element, and taking off c.top makes it independent of where
    // the rectangle starts: a bottom of 400 with c.top at -50 gives 460.
    SetViewHeight(restoreText->GetBottom() + 10 - c.top);
    AdjustControl();
    Repaint();
    return 0;
}

LRESULT ZSetteiKorvanePanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return PassToParent(hwnd, wParam, lParam);
}

void ZSetteiKorvanePanel::UpdateThemaColor()
{
    const ChartPalette& p = *apli;
    LookPage(this, p);
    LookFrame(frame, p);
    for (ZPanelCheckBoxElement* c : {syncCheck, todayCheck}) LookCheck(c, p);
    for (ZPanelButtonElement* b : {backup, restore}) LookButton(b, p);
    for (ZPanelLabelElement* l : {backupText, restoreText}) LookLabel(l, p);
    if (GetHWND()) Repaint();
}

void ZSetteiKorvanePanel::InitPanel()
{
    ZSetteiPanelElement::InitPanel();
    syncCheck->SetKoumokuValue(apli->SyncKorvankaDb ? "1" : "0");
    todayCheck->SetKoumokuValue(apli->UseKorvankaDayData ? "1" : "0");
    if (GetHWND()) OnSize(GetHWND(), 0, 0);
}

void ZSetteiKorvanePanel::DrawSetsumeiLb(ZPanelLabelElement* label)
{
    if (label)
        label->SetCaption("こるばねがインストールされていた場合、こるばねの株価データを取り込んだり、日中足が取得することができます。");
}

void ZSetteiKorvanePanel::Update()
{
    const bool sync = syncCheck->isSelect() != 0;
    const bool today = todayCheck->isSelect() != 0;
    settei::SetteiDb db(GetZSqlElement(), apli);
    // Without an open database the application's flags stay as they were, so nothing changes for
    // the running program alone. The account page differs here: it updates the application object
    // regardless.
    if (!db.IsOpen()) return;
    db.WriteKoumoku({{"sync_korvanka_db", sync ? "1" : "0"}, {"use_korvanka_day_data", today ? "1" : "0"}});
    apli->SyncKorvankaDb = sync ? 1 : 0;
    apli->UseKorvankaDayData = today ? 1 : 0;
}
