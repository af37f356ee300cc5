// The main panel's chart print dialog: made over the home panel's four charts, shown over
// the dimmed main window from the file menu's 印刷, printing on its print button (375),
// and closed (its close button, or minimising) by the panel's SC_CLOSE rule.
#include <windows.h>

#include "Divider.h"
#include "IconBank.h"
#include "MainPanel.h"
#include "ZDateText.h"
#include "ZDialogControlX.h"
#include "ZPanelEditElement.h"
#include "model/ChartApliElement.h"
#include "print/DataPrintDialog.h"
#include "print/DataPrintPaper.h"
#include "view/ChartHome.h"
#include "view/GraphPanel.h"
#include "view/HomePanel.h"

namespace {

// The right pane keeps the settings form's width, and 20 pixels more beside it.
constexpr int kFormMargin = 20;
// The dialog's top-left corner from the main window's.
constexpr int kDialogOffset = 30;

GraphStyle* StyleOf(ChartHome* home, int period)
{
    auto* panel = dynamic_cast<HomePanel*>(home);
    GraphPanel* chart = panel ? panel->GetGraph(period) : nullptr;
    return chart ? chart->GetGraphStyle() : nullptr;
}

}  // namespace

DataPrintDialog* MainPanel::CreatePrintDialog()
{
    auto* dialog = new DataPrintDialog(Apli, StyleOf(Home, 0), StyleOf(Home, 1), StyleOf(Home, 2), StyleOf(Home, 3));
    dialog->SetModal(1);
    dialog->GetDataPanel()->SetListenerCtrl(nullptr);
    HICON icon = IconBank::Instance().Load_Icon(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(107), 24, 24);
    InitDialogControl(Apli, dialog, icon);
    return dialog;
}

void MainPanel::ShowPrintDialogHidden(HWND panel)
{
    // Its window is made visible, then hidden: made off the screen, where that shows
    // nothing over the charts; ViewPrintDialog places it.
    PrintDialog->SetLeft(GetSystemMetrics(SM_XVIRTUALSCREEN) - 2 * PrintDialog->GetWidth());
    PrintDialog->SetBaseHWND(Apli->GetApliHWND());
    PrintDialog->Show(panel, 1);
    PrintDialog->HideDialog();
    PrintDialog->SetListener(panel);
}

void MainPanel::ViewPrintDialog()
{
    DataPrintDialog* dialog = GetPrintDialog();
    if (!dialog || !dialog->GetHWND()) return;
    Home->ViewGraphDialogSpinner(1);
    ViewShadowPanel(1);
    RECT& main = *Apli->GetApliWRC();
    GetWindowRect(Apli->GetApliHWND(), &main);
    const int width = main.right - main.left;
    const int height = main.bottom - main.top;

    dialog->Move(main.left + kDialogOffset, main.top + kDialogOffset, width, height, 1);
    // The bar is placed in the divider as the dialog now sizes it (inside the dialog's
    // frame bars), so that the right pane holds the form and its margin beside the bar.
    DataPropertyPanel* form = dialog->GetDataForm();
    ZVerticalDivider2* divider = dialog->GetVertDivider();
    if (HWND d = divider->GetHWND()) {
        RECT c{};
        GetClientRect(d, &c);
        Divider2* handle = divider->GetDivider2();
        const int bar = c.right - handle->GetWidth() - form->GetViewWidth() - kFormMargin;
        handle->SetLeft(bar);
        handle->SetPrevPosition(bar);
        SendMessageA(d, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
    }
    InvalidateRect(dialog->GetHWND(), nullptr, TRUE);

    DataPrintPanel* panel = dialog->GetDataPanel();
    panel->GetDataPaper()->SetTime(GetNowTime());
    if (ZPanelEditElement* title = form->GetTitleEd()) title->SetCaption("");
    panel->InitPanel();
    OwnDialog(dialog->GetHWND(), true);
    dialog->ViewDialog();
    if (HWND p = panel->GetHWND()) {
        SendMessageA(p, WM_SIZE, 1, 1);
        InvalidateRect(p, nullptr, TRUE);
    }
}

void MainPanel::ClosePrintDialog()
{
    if (PrintDialog) {
        PrintDialog->HideDialog();
        OwnDialog(PrintDialog->GetHWND(), false);
    }
    Home->ViewGraphDialogSpinner(0);
    ViewShadowPanel(0);
}

void MainPanel::OnPrintCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (DataPrintDialog* dialog = GetPrintDialog()) dialog->OnCommandToolBarPrintIcon(hwnd, wParam, lParam);
}
