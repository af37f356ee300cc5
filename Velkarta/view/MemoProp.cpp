/*
 * Edits one memo's text in a settings page without holding on to the memo object. SetMemo copies
 * the memo's key and text, InitPanel puts that text into the edit, and ApplyEdit compares the edit
 * with the memo it is handed and writes back a difference; SetMemo therefore has to come before
 * InitPanel. The elements are made in the constructor without a size, get their windows in
 * OnCreate and their places in OnSize.
 */
#include "MemoProp.h"

#include <cstdio>
#include <cstring>

#include "ZCanpusPanelXArea.h"
#include "ZModalHook.h"
#include "ZPanelButtonElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelElementList.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZSjisText.h"
#include "model/ChartApliElement.h"
#include "model/ChartFiles.h"
#include "model/GraphDraw.h"
#include "ui/IntakePageLook.h"
#include "ui/PageThema.h"

namespace {

char kTitle[] = "メモの編集";
char kDescription[] = "メモを編集します。";
char kSection[] = "メモ内容（2048文字以内）";
char kExport[] = "メモ帳に書き出し";
char kEmpty[] = "";

// The edit's whole text (the element hands out a fresh copy).
std::string EditText(ZPanelMultiLineEditElement* edit)
{
    const char* text = edit->GetCaption();
    return text ? text : "";
}

}  // namespace

MemoProp::MemoProp(char* caption, int left, int top, int width, int height, ChartApliElement* apliElement,
                   GraphStyle* const chartStyles[4])
    : ZPropertyPanelCanpusBase(caption, left, top, width, height, apliElement), apli(apliElement)
{
    // Without an array all four entries become null rather than staying unset.
    for (int i = 0; i < 4; ++i) styles[i] = chartStyles ? chartStyles[i] : nullptr;
    GetDaimeiLb()->SetCaption(kTitle);
    GetSetsumeiLb()->SetCaption(kDescription);
    section = CreateZPanelLabelElement(kSection, 0, 0, 0, 0);
    section->GetFontable()->SetFormat(DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    section->GetFontable()->SetFontWeight(600);
    edit = CreateZPanelMultiLineEditElement(kEmpty, 0, 0, 0, 0);
    edit->GetFontable()->SetFormat(DT_EDITCONTROL | DT_WORDBREAK);
    exportBt = CreateZPanelButtonElement(kExport, 0, 0, 0, 0);
}

void MemoProp::Show(HWND parent, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    SetHWND(CreateZControlWindow("MemoProp", "", WS_CHILD | WS_VISIBLE, GetLeft(), GetTop(), GetWidth(),
                                 GetHeight(), parent, id, inst, nullptr, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
}

LRESULT MemoProp::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The base goes first: the canvas area needs its window before the elements can become its
    // children.
    ZPropertyPanelCanpusBase::OnCreate(hwnd, wParam, lParam);
    HWND area = GetCanpusPanelArea()->GetHWND();
    section->Show(area, 1);
    edit->Show(area, 1);
    exportBt->Show(area, kMemoExportCommand);
    return 0;
}

LRESULT MemoProp::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnSize(hwnd, wParam, lParam);
    RECT c;
    GetClientRect(hwnd, &c);
    // A zero size takes this button and the description out of view.
    GetModuruBt()->Move(0, 0, 0, 0, 0);
    GetSetsumeiLb()->Move(0, 0, 0, 0, 0);
    GetDaimeiLb()->Move(c.left + 10, c.top + 10, 450, 25, 0);
    section->Move(20, GetDaimeiLb()->GetBottom() + 10, c.right - 30, 25, 0);
    // The edit ends where the export button still fits on the 500-pixel page.
    const int editTop = section->GetBottom() + 10;
    // With the client area's top at 0 the title ends at 35, the section label at 70, and the edit
    // starts at 80; 500 - 50 - 80 gives it a height of 370, so it ends at 450 and the button takes
    // 460 to 490.
    edit->Move(section->GetLeft() + 20, editTop, section->GetWidth() - 20, 500 - 50 - editTop, 0);
    exportBt->Move(edit->GetRight() - 150, edit->GetBottom() + 10, 150, 30, 0);
    SetViewWidth(750);
    SetViewHeight(500);
    Repaint();
    return 0;
}

LRESULT MemoProp::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnCommand(hwnd, wParam, lParam);
    if (LOWORD(wParam) == kMemoExportCommand) ExportToNotepad();
    return 0;
}

void MemoProp::UpdateThemaColor()
{
    const ChartPalette& p = *apli;
    ThemeSettingsPage(this, p, {section});
    edit->GetBackGroundC()->SetDefCr(p.ThemaPageBackCr);
    edit->GetFontable()->GetFontC()->SetDefCr(p.ThemaPageMojiCr);
    LookButton(exportBt, p);
    if (GetHWND()) Repaint();
}

void MemoProp::InitPanel()
{
    ZPropertyPanelCanpusBase::InitPanel();
    // Without a memo the edit is empty: it never shows an earlier memo's text.
    edit->SetCaption(memoText.c_str());
    isChange = 0;
    if (GetHWND()) Repaint();
}

void MemoProp::SetMemo(const GraphDrawElement* memo, const char* period, const char* code)
{
    // A null `period` or `code` becomes an empty string, since a std::string must not be built
    // from null.
    key = memo ? Key{memo->id, period ? period : "", code ? code : ""} : Key{};
    memoText = memo ? memo->str : std::string();
    sjis::Copy(kikan, sizeof kikan, key.period.c_str());
}

bool MemoProp::ApplyEdit(GraphDrawElement* memo)
{
    // Cleared first, so that a memo that is gone reports no change.
    isChange = 0;
    if (!memo) return false;
    const std::string text = EditText(edit);
    // Compared with the memo as it is now, not with memoText, which dates from SetMemo.
    isChange = text != memo->str;
    if (isChange) memo->SetStr(text.c_str());
    return isChange != 0;
}

bool MemoProp::ExportToNotepad()
{
    const std::string path = tmpFolder + "\\" + kMemoTempFile;
    const std::string text = EditText(edit);
    // Binary mode writes the edit's line breaks byte for byte; text mode would put an extra
    // carriage return before each line feed.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    // An empty text writes 0 of 0 bytes and counts as written, so Notepad then opens an empty
    // file.
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    std::fclose(file);
    if (!written) return false;
    // Quoted: a profile folder with a blank would otherwise name another file.
    ZShellRun(GetHWND(), "notepad.exe", ("\"" + path + "\"").c_str());
    return true;
}
