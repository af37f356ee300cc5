/*
 * Assembles the print window and carries its commands outward. The constructor puts the chart's
 * own header, form and panel into the framework dialog and wires them: header and form report to
 * the panel, and the paper is given both. Print and close requests are not carried out here; they
 * go to the listener with the dialog's pointer, and the pages of a job are drawn through PrintPage
 * by the panel's paper. Theme changes start at the dialog and pass down to the three parts.
 */
#include "print/DataPrintDialog.h"

#include "IconBank.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZSizeBar.h"
#include "ZTitleBar.h"
#include "model/ChartApliElement.h"
#include "model/PrintRules.h"
#include "print/PrintThema.h"

namespace {
// The framework copies the texts it is handed.
char* Text(const char* s) { return const_cast<char*>(s); }
}  // namespace

// ---- the header ------------------------------------------------------------------------

DataPrintHeader::DataPrintHeader(ChartApliElement* apli)
    : ZPrintHeader(Text(""), 0, 0, 0, 0, apli), apli(apli)
{
}

void DataPrintHeader::UpdateThemaColor()
{
    if (!apli) return;
    const ChartPalette& p = *apli;
    ThemePrintCanvas(this, p, p.ThemaPageBack2Cr);
    // The colours are stored even before a window exists; only the repaint needs one.
    if (GetHWND()) Redraw();
}

void DataPrintHeader::Show(HWND parent, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    SetHWND(CreateZControlWindow("DataPrintHeader", "", WS_CHILD | WS_VISIBLE, GetLeft(), GetTop(),
                                 GetWidth(), GetHeight(), parent, id, inst, nullptr,
                                 CS_VREDRAW | CS_HREDRAW));
}

LRESULT DataPrintHeader::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The framework must lay out its row first: done after the zero-size moves, it could give
    // these three controls their place back.
    ZPrintHeader::OnSize(hwnd, wParam, lParam);
    for (ZPanelControlElement* e : std::initializer_list<ZPanelControlElement*>{
             GetSetteiIconBt(), GetYohakuLb(), GetYohakuCombo()})
        if (e) e->Move(0, 0, 0, 0, 0);
    Redraw();
    return 0;
}

// ---- the dialog ------------------------------------------------------------------------

DataPrintDialog::DataPrintDialog(ChartApliElement* apli, GraphStyle* daily, GraphStyle* weekly,
                                 GraphStyle* monthly, GraphStyle* yearly)
    : ZPrintDialogVertical(Text("印刷"), 0, 0, 1100, 760, apli), apli(apli),
      header(new DataPrintHeader(apli)), form(new DataPropertyPanel(apli)),
      panel(new DataPrintPanel(apli, daily, weekly, monthly, yearly))
{
    ReplacePrintHeader(header);
    header->GetSetteiIconBt()->isEnable(0);
    header->GetMukiCombo()->SetCaption("縦");
    header->GetYousiCombo()->SetCaption("A4");
    header->GetYousiCombo()->isEnable(0);
    header->GetYohakuCombo()->SetCaption("狭い");
    ReplacePropertyPanel(form);
    ReplacePrintPanel(panel);
    panel->SetForm(form);
    header->SetListenerCtrl(panel);
    form->SetListenerCtrl(panel);
    DataPrintPaper* page = panel->GetDataPaper();
    page->SetZPrintPropertyPanel(form);
    page->SetZPrintHeader(header);
    // The program's icon, 24 pixels, for the window and its title bar.
    HINSTANCE program = apli && apli->GetHInst() ? apli->GetHInst() : GetModuleHandleA(nullptr);
    HICON icon = IconBank::Instance().Load_Icon(program, MAKEINTRESOURCEA(107), 24, 24);
    SetCnIcon(icon);
    SetCnIconsm(icon);
    if (ZApplicationTitleBar* title = GetTitleBar()) title->SetDefIcon(icon);
}

void DataPrintDialog::Show(HWND owner, int id)
{
    (void)id;
    ShowAs("DataPrintDialog", owner, 0);
}

LRESULT DataPrintDialog::OnCommand(HWND, WPARAM wParam, LPARAM)
{
    if (LOWORD(wParam) != ZPRINT_PRINT_COMMAND) return 0;
    // The title has to be written before the message goes out: SendMessageA returns only after the
    // listener has handled it, so a print started there would otherwise find the previous title.
    // 256 is the buffer size given to JobTitle.
    chartprint::JobTitle(GetPrintTitle(), 256, form->GetMeigaraText()->PeekCaption(),
                         form->GetGraphCombo()->PeekCaption());
    if (HWND listener = GetListener())
        SendMessageA(listener, WM_COMMAND, ZPRINT_PRINT_COMMAND, reinterpret_cast<LPARAM>(this));
    return 0;
}

LRESULT DataPrintDialog::OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Windows uses the low four bits of wParam itself, so they are masked off before comparing:
    // 0xF063 becomes 0xF060, which is SC_CLOSE.
    const WPARAM command = wParam & 0xFFF0;
    if (command != SC_MINIMIZE && command != SC_CLOSE) return DefWindowProcA(hwnd, WM_SYSCOMMAND, wParam, lParam);
    if (HWND listener = GetListener()) {
        SetFocus(hwnd);
        SendMessageA(listener, WM_SYSCOMMAND, SC_CLOSE, reinterpret_cast<LPARAM>(this));
    }
    // Returning without DefWindowProcA keeps Windows from minimising or closing the window itself;
    // with no listener, both commands do nothing.
    return 0;
}

void DataPrintDialog::PrintPage(HDC hdc, RECT rect, int page, int, int dpi)
{
    // Flag 1 moves volume lines, wicks and the left edge of candle bodies one unit to the right.
    // The rectangle bounds the margins that are painted white, while the chart itself is placed by
    // the paper's own plot.
    panel->GetDataPaper()->DrawGraph(hdc, rect, 1, page, dpi);
}

void DataPrintDialog::UpdateThemaColor()
{
    // Without an application there is no palette, so the header, form and panel are not updated
    // either.
    if (!apli) return;
    const ChartPalette& p = *apli;
    GetBackGroundC()->SetDefCr(p.ThemaPageBack2Cr);
    if (ZApplicationTitleBar* title = GetTitleBar()) {
        title->GetBackGroundC()->SetDefCr(p.ThemaPageBack2Cr);
        title->GetFontable()->GetFontC()->SetDefCr(p.ThemaDialogMojiCr);
        for (ZControl* b : {reinterpret_cast<ZControl*>(title->GetMinimumButton()),
                            reinterpret_cast<ZControl*>(title->GetMaximumButton()),
                            reinterpret_cast<ZControl*>(title->GetRestoreButton()),
                            reinterpret_cast<ZControl*>(title->GetCloseButton())}) {
            if (!b) continue;
            b->GetBackGroundC()->SetDefCr(p.ThemaPageBack2Cr);
            b->GetBackGroundC()->SetOverCr(p.ThemaPrintBackCr);
            b->GetPenC()->SetDefCr(p.ThemaMoji2Cr);
            b->GetPenC()->SetOverCr(p.ThemaMojiOverCr);
        }
    }
    for (ZSizeBar* bar : {static_cast<ZSizeBar*>(GetLeftBar()), static_cast<ZSizeBar*>(GetTopBar()),
                          static_cast<ZSizeBar*>(GetRightBar()), static_cast<ZSizeBar*>(GetBottomBar())}) {
        if (!bar) continue;
        bar->GetBackGroundC()->SetDefCr(p.ThemaDialogBackCr);
        // This one colour is a fixed grey, so it stays the same in every theme.
        bar->GetFuchiC()->SetDefCr(0x9C9C9C);
    }
    header->UpdateThemaColor();
    form->UpdateThemaColor();
    panel->UpdateThemaColor();
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, TRUE);
}
