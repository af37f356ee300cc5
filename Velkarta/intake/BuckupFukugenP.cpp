/*
 * Builds the page on which the user picks a price backup to restore. The constructor makes the
 * elements without a size, OnCreate shows them in the canvas area's window, and OnSize places
 * them. InitPanel refills the combo from the backup folder, and Chosen reads back its caption. The
 * restore itself doesn't run here: command 153 is sent on to the parent.
 */
#include "BuckupFukugenP.h"

#include "IntakePageLook.h"
#include "IntakeSteps.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelButtonElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZStringList.h"
#include "ZThemeInit.h"
#include "model/ChartApliElement.h"
#include "model/KabukaBackup.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }
}  // namespace

BuckupFukugenP::BuckupFukugenP(char* caption, int left, int top, int width, int height, ChartApliElement* apliElement)
    : ZPropertyPanelCanpusBase(caption, left, top, width, height, apliElement), apli(apliElement)
{
    GetDaimeiLb()->SetCaption(Text("以前の株価データに復元"));
    GetSetsumeiLb()->SetCaption(Text("株価データを登録時に失敗した場合などに過去のデータを復元します。"));
    label = MakeHeading(this, "復元する日時");
    combo = CreateZPanelComboBoxElement(Text(""), 0, 0, 0, 0);
    InitComboBoxElm(apli, combo);
    run = CreateZPanelButtonElement(Text("実行"), 0, 0, 0, 0);
}

void BuckupFukugenP::Show(HWND parent, int id)
{
    SetHWND(MakePageWindow(this, "BuckupFukugenP", parent, id));
}

LRESULT BuckupFukugenP::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnCreate(hwnd, wParam, lParam);
    HWND area = GetCanpusPanelArea()->GetHWND();
    label->Show(area, 1);
    combo->Show(area, 1);
    run->Show(area, 153);
    return 0;
}

LRESULT BuckupFukugenP::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnSize(hwnd, wParam, lParam);
    const RECT c = LayoutPropertyHead(this, hwnd, 350, SIZE{300, 50});
    // Each element is placed from the one above, so the order matters: with the label's bottom at
    // 100, the combo spans 120 to 145 and the button starts at 165.
    label->Move(GetIConLb()->GetLeft(), GetSetsumeiLb()->GetBottom() + 10, c.right - 30, 25, 0);
    combo->Move(label->GetLeft(), label->GetBottom() + 20, 400, 25, 0);
    run->Move(c.right - 120, combo->GetBottom() + 20, 100, 30, 0);
    SetViewWidth(500);
    SetViewHeight(400);
    Repaint();
    return 0;
}

LRESULT BuckupFukugenP::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnCommand(hwnd, wParam, lParam);
    // The cast to ZControl* comes first because an LPARAM carries no type: the receiver must read
    // back the same pointer type that was put in.
    const LPARAM param = LOWORD(wParam) == ZPROPERTY_BACK ? reinterpret_cast<LPARAM>(static_cast<ZControl*>(this)) : lParam;
    SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, param);
    return 0;
}

void BuckupFukugenP::InitPanel()
{
    ZPropertyPanelCanpusBase::InitPanel();
    ZStringList* items = combo->GetStringList();
    // Without this, each further call would list the names again.
    items->Release();
    for (const std::string& name : ListBackups(ChartKabukaFolders(apli).buckup))
        items->CreateStringElm(name.c_str());
    // No backup counts as chosen until the user picks one.
    combo->SetCaption("");
    if (GetHWND()) OnSize(GetHWND(), 1, 1);
}

std::string BuckupFukugenP::Chosen() const { return combo->PeekCaption(); }

void BuckupFukugenP::UpdateThemaColor()
{
    const ChartPalette& p = *apli;
    LookPage(this, p);
    LookLabel(GetDaimeiLb(), p);
    LookLabel(GetSetsumeiLb(), p);
    LookHeading(label, p);
    LookEdit(combo, p);
    LookButton(run, p);
    if (GetHWND()) Repaint();
}
