/*
 * Frames a detached chart and turns its minimise and close commands into a request to the
 * listener, so the window never minimises or closes by itself. The listener is looked up at the
 * moment of the command, and the colours are copied from the application's theme whenever
 * UpdateThemaColor is called.
 */
#include "GraphDialog.h"

#include "ZDrawIconItem.h"
#include "ZSizeBar.h"
#include "ZTitleBar.h"
#include "model/ChartApliElement.h"

GraphDialog::GraphDialog(char* caption, ChartApliElement* apli)
    : ZDialogControlX(caption, 0, 0, 0, 0, apli), apli(apli)
{
}

void GraphDialog::Show(HWND owner, int id) { ShowAs("GraphDialog", owner, id); }

LRESULT GraphDialog::OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Windows uses the low four bits of the command itself, so they are masked off: 0xF063 becomes
    // 0xF060, SC_CLOSE.
    const WPARAM command = wParam & 0xFFF0;
    if (command != SC_MINIMIZE && command != SC_CLOSE) return DefWindowProcA(hwnd, WM_SYSCOMMAND, wParam, lParam);
    // SendMessage comes back after the listener has handled the request and perhaps done away with
    // this window, so the handle is not used afterwards.
    if (HWND listener = ListenerWindow())
        SendMessageA(listener, WM_COMMAND, kGraphDialogDock, reinterpret_cast<LPARAM>(hwnd));
    return 0;
}

HWND GraphDialog::ListenerWindow() const
{
    // A listener window set directly wins; otherwise the control is asked for its window at each
    // call, which finds one made later.
    if (HWND listener = GetListener()) return listener;
    return listenerControl ? listenerControl->GetHWND() : nullptr;
}

void GraphDialog::UpdateThemaColor()
{
    if (!apli) return;
    GetBackGroundC()->SetDefCr(apli->ChartBackCr);
    GetPenC()->SetDefCr(apli->ChartBackCr);
    ZApplicationTitleBar* bar = GetTitleBar();
    bar->GetBackGroundC()->SetDefCr(apli->ThemaBackCr);
    bar->GetFontable()->GetFontC()->SetDefCr(apli->ThemaMoji2Cr);
    auto dress = [&](ZControl* item, COLORREF hover) {
        item->GetBackGroundC()->SetDefCr(apli->ThemaBackCr);
        item->GetBackGroundC()->SetOverCr(hover);
        item->GetPenC()->SetDefCr(apli->ThemaMoji2Cr);
        item->GetPenC()->SetOverCr(apli->ThemaMojiOverCr);
    };
    dress(bar->GetMinimumButton(), apli->ThemaBackOverCr);
    dress(bar->GetMaximumButton(), apli->ThemaBackOverCr);
    dress(bar->GetRestoreButton(), apli->ThemaBackOverCr);
    // The close button differs from the other three only in its background under the mouse.
    dress(bar->GetCloseButton(), apli->GetDlgCloseOverCr());
    for (ZSizeBar* side : {GetLeftBar(), GetTopBar(), GetRightBar(), GetBottomBar()}) {
        side->GetBackGroundC()->SetDefCr(apli->ThemaBackCr);
        side->GetFuchiC()->SetDefCr(apli->ThemaFrameCr);
    }
    // Before the window exists the colours are just stored, and the first paint uses them.
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, TRUE);
}
