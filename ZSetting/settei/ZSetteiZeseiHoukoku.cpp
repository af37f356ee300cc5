/*
 * Lets the user choose the path of one report file and stores it in the settings database. The
 * browse command opens a file dialog whose result goes only into the row's path control; nothing
 * is stored until Update reads that caption and saves it under its key. Leaving the page without
 * Update therefore keeps the stored path.
 */
#include "ZSetteiZeseiHoukoku.h"

#include <commdlg.h>

#include <string>

#include "ZApliElement.h"
#include "ZCanpusPanelXArea.h"
#include "ZFileDialog.h"
#include "ZPanelButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZSharedIcons.h"
#include "settei/PageSteps.h"
#include "ZSetteiStore.h"
#include "settei/SetteiWindow.h"

ZSetteiZeseiHoukoku::ZSetteiZeseiHoukoku(char* caption, int left, int top, int width, int height,
                                         ZApliElement* apli)
    : ZSetteiPanelElement(caption, left, top, width, height, apli)
{
    frame.Build(this, GetFileSetteiIcon(), "是正報告書ファイル", {"是正報告書ファイルの場所"});
    row.Build(this, "是正報告書ファイル：", GetCanpusPanelArea()->GetBackGroundC()->GetDefCr());
}

ZSetteiZeseiHoukoku::~ZSetteiZeseiHoukoku() = default;

void ZSetteiZeseiHoukoku::Show(HWND parent, int id) { settei::ShowSetteiWindow(this, "zsetteizeseihoukoku", parent, id); }

LRESULT ZSetteiZeseiHoukoku::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    HWND area = CreateCanvas(hwnd, wParam, lParam);
    frame.Show(area);
    row.Show(area);
    return 0;
}

LRESULT ZSetteiZeseiHoukoku::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const RECT c = SizeCanvas(hwnd, wParam, lParam);
    frame.Layout(c);
    // The row hangs from the section's top, not its bottom: a section at top 40 puts the row at
    // 90.
    row.LayoutAt(c.left + 10, frame.sections[0]->GetTop() + 50);
    FitView(row.path, row.button);
    return 0;
}

LRESULT ZSetteiZeseiHoukoku::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The low word of wParam is the control's id; commands other than browse get the base canvas
    // handling.
    if (LOWORD(wParam) != ZSETTEI_BROWSE) return ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    return OnCommandOpenFile(hwnd, wParam, lParam);
}

LRESULT ZSetteiZeseiHoukoku::OnCommandOpenFile(HWND hwnd, WPARAM, LPARAM)
{
    char chosen[MAX_PATH] = {};
    // A cancelled dialog skips the block, so the path shown before stays. OFN_FILEMUSTEXIST makes
    // the dialog accept only names of existing files.
    if (ShowOpenFileDialog_T(hwnd, "是正報告書ファイルを開きます。", nullptr, nullptr, 0, 0, "srt",
                             OFN_FILEMUSTEXIST, chosen, sizeof chosen)) {
        row.path->SetCaption(chosen);
        Repaint();
    }
    return 0;
}

void ZSetteiZeseiHoukoku::DrawSetsumeiLb(ZPanelLabelElement* label) { label->SetCaption("是正報告書ファイルを指定します。"); }

void ZSetteiZeseiHoukoku::Update()
{
    ZApliElement* apli = ApliElementOf(GetApliState());
    const settei::KeyValues rows{{"zeseihoukokupath", settei::CaptionOf(row.path)}};
    // A failed save has already been reported by Save, and the caption is not marked as kept.
    if (!settei::SaveKoumoku(GetZSqlElement(), apli, rows)) return;
    settei::ShowStatus(apli, "データーを保存しました。");
    settei::KeepCaption(row.path);
}
