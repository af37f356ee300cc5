/*
 * Builds three settings pages: one with a combo box for the initial user, one derived from it that
 * adds a password row, and one with user ID, password and a sign-in button. The constructors
 * create the controls without their final places, OnCreate shows them in the canvas window, and
 * OnSize places them below the frame's first section. Each control is placed from the edges of one
 * already moved, so the order of the moves matters. The first page's Update writes the combo box
 * caption through SaveKoumoku.
 */
#include "ZSetteiUserJyouhou.h"

#include <string>

#include "ZApliElement.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelButtonElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelPassIconButtonElement.h"
#include "ZSharedIcons.h"
#include "ZSharedObjects.h"
#include "ZThemeInit.h"
#include "settei/PageSteps.h"
#include "ZSetteiStore.h"
#include "settei/SetteiWindow.h"

using settei::CaptionOf;
using settei::KeepCaption;
using settei::Text;

namespace {
// DT_VCENTER works only together with DT_SINGLELINE; text too long for the label ends in an
// ellipsis.
constexpr UINT kRightFormat = DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_END_ELLIPSIS;
constexpr int kH = 25;
constexpr const char* kUserDescription =
    "初期ユーザー情報です。ここで設定した値がデータ登録パネルの初期値として表示します。";

COLORREF Ground(ZCanpusPanelX* page) { return page->GetCanpusPanelArea()->GetBackGroundC()->GetDefCr(); }

// A caption label on the page's own ground, so only its text shows.
ZPanelLabelElement* Caption(ZCanpusPanelX* page, const char* text, int fontSize)
{
    ZPanelLabelElement* l = page->CreateZPanelLabelElement(Text(""), 0, 0, 0, 0);
    l->SetInitCaption(text);
    // A size of 0 keeps the label's own font size.
    if (fontSize) l->GetFontable()->SetFontSize(fontSize);
    l->GetFontable()->SetFormat(kRightFormat);
    l->GetBackGroundC()->SetDefCr(Ground(page));
    l->GetPenC()->SetDefCr(Ground(page));
    return l;
}

}  // namespace

// ---- ZSetteiUserJyouhou ----

ZSetteiUserJyouhou::ZSetteiUserJyouhou(char* caption, int left, int top, int width, int height, ZApliElement* apli)
    : ZSetteiPanelElement(caption, left, top, width, height, apli)
{
    frame.Build(this, GetUserIcon(), "ユーザー情報", {"初期ユーザー情報"});
    // The width of 250 lasts only until OnSize, which sets 150.
    userCb = CreateZPanelComboBoxElement(Text(""), 0, 0, 250, kH);
    InitComboBoxElm(apli, userCb);
    userCb->SetRSakujyoBl(1);
}

ZSetteiUserJyouhou::~ZSetteiUserJyouhou() = default;

void ZSetteiUserJyouhou::Show(HWND parent, int id) { settei::ShowSetteiWindow(this, "zsetteiuserjyouhou", parent, id); }

LRESULT ZSetteiUserJyouhou::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The canvas comes first, because its window is the parent in which the frame and the combo
    // box are shown.
    HWND area = CreateCanvas(hwnd, wParam, lParam);
    frame.Show(area);
    userCb->Show(area, 1);
    return 0;
}

LRESULT ZSetteiUserJyouhou::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The frame is laid out before the combo box moves, since the box takes its left edge from the
    // frame's icon and its top from the first section.
    frame.Layout(SizeCanvas(hwnd, wParam, lParam));
    userCb->Move(frame.icon->GetLeft(), frame.sections[0]->GetBottom() + 10, 150, kH, 0);
    FitView(userCb, userCb);
    return 0;
}

LRESULT ZSetteiUserJyouhou::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return PassToParent(hwnd, wParam, lParam);
}

void ZSetteiUserJyouhou::DrawSetsumeiLb(ZPanelLabelElement* label) { label->SetCaption(kUserDescription); }

void ZSetteiUserJyouhou::Update()
{
    ZApliElement* apli = ApliElementOf(GetApliState());
    // On failure Save has already put its message in the status bar, so this returns without
    // overwriting it, and KeepCaption runs only after a successful write.
    if (!settei::SaveKoumoku(GetZSqlElement(), apli, {{"apliusername", CaptionOf(userCb)}})) return;
    settei::ShowStatus(apli, "データーを保存しました。");
    KeepCaption(userCb);
}

// ---- ZSetteiUserJyouhou2 ----

ZSetteiUserJyouhou2::ZSetteiUserJyouhou2(char* caption, int left, int top, int width, int height,
                                         ZApliElement* apli)
    : ZSetteiUserJyouhou(caption, left, top, width, height, apli)
{
    passLb = Caption(this, "パスワード:", 0);
    passEd = CreateZPanelPassEditElement(Text(""), 0, 0, 0, 0);
    InitEditElm(apli, passEd);
    passBt = CreateZPanelPassIconButtonElement(Text("パスワード表示"), 0, 0, 0, 0);
    // The button needs to know which edit it works on, so passEd has to be created before this
    // call.
    passBt->SetZPanelPassEditElement(passEd);
}

ZSetteiUserJyouhou2::~ZSetteiUserJyouhou2() = default;

void ZSetteiUserJyouhou2::Show(HWND parent, int id) { settei::ShowSetteiWindow(this, "ZSetteiUserJyouhou2", parent, id); }

LRESULT ZSetteiUserJyouhou2::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The base call creates the canvas; only after it does the drawing area have a window to show
    // the password controls in.
    ZSetteiUserJyouhou::OnCreate(hwnd, wParam, lParam);
    HWND area = GetCanpusPanelArea()->GetHWND();
    passLb->Show(area, 1);
    passEd->Show(area, 1);
    passBt->Show(area, 1);
    return 0;
}

LRESULT ZSetteiUserJyouhou2::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZSetteiUserJyouhou::OnSize(hwnd, wParam, lParam);
    // The row continues to the right of the combo box, which the base call has just placed. With
    // the box at left 10 and 150 wide, the label starts at 162, the edit at 264 and the button at
    // 416.
    ZPanelComboBoxElement* combo = GetUserCb();
    passLb->Move(combo->GetRight() + 2, combo->GetTop(), 100, kH, 0);
    passEd->Move(passLb->GetRight() + 2, passLb->GetTop(), 150, kH, 0);
    passBt->Move(passEd->GetRight() + 2, passEd->GetTop(), 25, kH, 0);
    // The tooltip's rectangle is renewed after the move, so that it matches the button's new
    // place.
    passBt->RenewToolInfoRect();
    Repaint();
    return 0;
}

void ZSetteiUserJyouhou2::Update()
{
    KeepCaption(GetUserCb());
    KeepCaption(passEd);
}

// ---- ZSetteiUserNinsyo ----

ZSetteiUserNinsyo::ZSetteiUserNinsyo(char* caption, int left, int top, int width, int height, ZApliElement* apli)
    : ZSetteiPanelElement(caption, left, top, width, height, apli)
{
    frame.Build(this, GetUserNinsyoOnIcon(), "ユーザー認証", {"認証情報"}, 32);
    userLb = Caption(this, "ユーザーID：", 9);
    userEd = CreateZPanelHankakuEditElement(Text(""), 0, 0, 0, 0);
    InitEditElm(apli, userEd);
    passLb = Caption(this, "パスワード：", 9);
    passEd = CreateZPanelPassEditElement(Text(""), 0, 0, 0, 0);
    InitEditElm(apli, passEd);
    signIn = CreateZPanelButtonElement(Text("認証"), 0, 0, 0, 0);
    signIn->GetBackGroundC()->SetDefCr(Ground(this));
    // Without an application element the colour comes from GetGray2Cr() instead, so a null apli is
    // accepted here.
    signIn->GetPenC()->SetDefCr(apli ? apli->GetGray2Cr() : GetGray2Cr());
}

ZSetteiUserNinsyo::~ZSetteiUserNinsyo() = default;

void ZSetteiUserNinsyo::Show(HWND parent, int id) { settei::ShowSetteiWindow(this, "ZSetteiUserNinsyo", parent, id); }

LRESULT ZSetteiUserNinsyo::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    HWND area = CreateCanvas(hwnd, wParam, lParam);
    frame.Show(area);
    // A braced list in a range-for needs one common element type, hence the casts from label and
    // edit pointers to the base class.
    for (ZPanelControlElement* e : {static_cast<ZPanelControlElement*>(userLb), static_cast<ZPanelControlElement*>(userEd),
                                    static_cast<ZPanelControlElement*>(passLb), static_cast<ZPanelControlElement*>(passEd)})
        e->Show(area, 1);
    // The button gets an id of its own, unlike the four controls above that share 1, so its
    // command can be told apart. OnCommand does not act on it but passes it to the parent with the
    // rest.
    signIn->Show(area, ZSETTEI_SIGN_IN);
    return 0;
}

LRESULT ZSetteiUserNinsyo::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    frame.Layout(SizeCanvas(hwnd, wParam, lParam));
    // With the section's left at 20 and bottom at 60, the first label is at (30, 70) and its edit
    // at (202, 72), ending at 602. The second label is at (30, 105), its edit at (202, 107), and
    // the button at (502, 142), so the button's right edge lines up with the edits.
    ZPanelLabelElement* s = frame.sections[0];
    userLb->Move(s->GetLeft() + 10, s->GetBottom() + 10, 170, kH, 0);
    userEd->Move(userLb->GetRight() + 2, userLb->GetTop() + 2, 400, kH, 0);
    passLb->Move(userLb->GetLeft(), userLb->GetBottom() + 10, userLb->GetWidth(), userLb->GetHeight(), 0);
    passEd->Move(passLb->GetRight() + 2, passLb->GetTop() + 2, 400, kH, 0);
    signIn->Move(passEd->GetRight() - 100, passEd->GetBottom() + 10, 100, kH, 0);
    FitView(userEd, signIn);
    return 0;
}

LRESULT ZSetteiUserNinsyo::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return PassToParent(hwnd, wParam, lParam);
}

void ZSetteiUserNinsyo::DrawSetsumeiLb(ZPanelLabelElement* label)
{
    label->SetCaption("ユーザー認証を実行します。認証後は保存ボタンで設定を確定させてください。");
}

void ZSetteiUserNinsyo::Update() { InitPanel(); }
