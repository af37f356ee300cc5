/*
 * Stacks a head bar on a browser panel and turns the bar's commands into navigation calls. Both
 * children are created in the constructor, get their windows in OnCreate and their sizes in
 * OnSize. A button press travels from the bar's OnCommand to this panel's OnCommand, which picks
 * the call by command id.
 */
#include "AdContainerPanel.h"

#include "AdHeadPanel.h"
#include "AdPanel.h"
#include "ZApliElement.h"
#include "browser/PanelWindow.h"

namespace {

constexpr int kHeadHeight = 35;

char* Empty()
{
    // A writable static buffer, since the panels take a char* caption; both children are given the
    // same one.
    static char empty[1] = "";
    return empty;
}

void DestroyAndDelete(ZControl* c)
{
    if (!c) return;
    HWND h = c->GetHWND();
    // Windows can reuse the handle of a destroyed window, so the stored pointer must show that the
    // window still belongs to this object. Destroying it before the delete lets the closing
    // messages reach a live object.
    if (h && IsWindow(h) && GetWindowLongPtrA(h, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(c))
        DestroyWindow(h);
    delete c;
}

}  // namespace

AdContainerPanel::AdContainerPanel(char* caption, int left, int top, int width, int height,
                                   ZApliElement* apli)
    : ZPanelX(caption, left, top, width, height), apli(apli)
{
    if (apli) {
        GetBackGroundC()->SetDefCr(apli->GetWhiteCr());
        GetPenC()->SetDefCr(apli->GetWhiteCr());
    }
    head = new AdHeadPanel(Empty(), 0, 0, 0, 90, apli);
    adPanel = new AdPanel(Empty(), 0, 0, 0, 90, apli);
}

AdContainerPanel::~AdContainerPanel()
{
    DestroyAndDelete(adPanel);
    DestroyAndDelete(head);
}

void AdContainerPanel::Show(HWND parent, int id)
{
    browser::ShowPanelWindow(this, "AdContainerPanel", parent, id);
}

LRESULT AdContainerPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPanelX::OnCreate(hwnd, wParam, lParam);
    adPanel->Show(hwnd, 1);
    head->Show(hwnd, 1);
    return 0;
}

LRESULT AdContainerPanel::OnSize(HWND hwnd, WPARAM, LPARAM)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    // Only the value 1 shows the bar. In a client area of 800 x 600 the bar takes 800 x 35 and the
    // browser 800 x 565 from top 35.
    if (headBl == 1) {
        head->Move(rc.left, rc.top, rc.right, kHeadHeight, TRUE);
        int below = rc.top + kHeadHeight;
        adPanel->Move(rc.left, below, rc.right, rc.bottom - below, TRUE);
    } else {
        head->Move(0, 0, 0, 0, TRUE);
        adPanel->Move(rc.left, rc.top, rc.right, rc.bottom, TRUE);
    }
    return 0;
}

LRESULT AdContainerPanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case 218: adPanel->goHome(); break;
    case 446: adPanel->goBack(); break;
    case 448: adPanel->goFoward(); break;
    case 539: adPanel->reload(); break;
    case ADPANEL_NO_BROWSER: SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam); break;
    default: break;
    }
    return 0;
}
