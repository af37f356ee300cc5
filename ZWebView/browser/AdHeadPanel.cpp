#include "AdHeadPanel.h"

#include "ZApliElement.h"
#include "ZSharedIcons.h"
#include "browser/AdHeadButton.h"
#include "browser/PanelWindow.h"

namespace {

constexpr int kHome = 218;
constexpr int kBack = 446;
constexpr int kForward = 448;
constexpr int kReload = 539;
constexpr int kButton = 25;
constexpr COLORREF kLineCr = 0xE0E0E0;

char* Text(const char* s) { return const_cast<char*>(s); }

void Place(ZControl* c, int x, int y)
{
    c->Move(x, y, kButton, kButton, TRUE);
}

void FillLine(HDC hdc, const RECT& r)
{
    HBRUSH brush = CreateSolidBrush(kLineCr);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

}  // namespace

AdHeadPanel::AdHeadPanel(char* caption, int left, int top, int width, int height,
                         ZApliElement* apli)
    : ZPanelX(caption, left, top, width, height), apli(apli)
{
    COLORREF ground = apli ? apli->GetMenuCr() : GetBackGroundC()->GetDefCr();
    GetBackGroundC()->SetDefCr(ground);
    GetPenC()->SetDefCr(ground);
    homeBt = new browser::AdHeadButton(Text("ホーム"), GetHomeIcon(), GetHomeIcon(), ground);
    backBt = new browser::AdHeadButton(Text("元に戻す"), GetMotonimodosuIcon(),
                                       GetMotonimodosuEnIcon(), ground);
    forwardBt = new browser::AdHeadButton(Text("やり直し"), GetYarinaosiIcon(),
                                          GetYarinaosiEnIcon(), ground);
    reloadBt = new browser::AdHeadButton(Text("更新"), GetKousin16Icon(), nullptr, ground);
}

AdHeadPanel::~AdHeadPanel()
{
    for (ZControl* c : {static_cast<ZControl*>(homeBt), static_cast<ZControl*>(backBt),
                        static_cast<ZControl*>(forwardBt), static_cast<ZControl*>(reloadBt)}) {
        HWND h = c->GetHWND();
        if (h && IsWindow(h) && GetWindowLongPtrA(h, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(c))
            DestroyWindow(h);
        delete c;
    }
}

void AdHeadPanel::Show(HWND parent, int id) { browser::ShowPanelWindow(this, "AdHeadPanel", parent, id); }

LRESULT AdHeadPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPanelX::OnCreate(hwnd, wParam, lParam);
    homeBt->Show(hwnd, kHome);
    backBt->Show(hwnd, kBack);
    forwardBt->Show(hwnd, kForward);
    reloadBt->Show(hwnd, kReload);
    return 0;
}

LRESULT AdHeadPanel::OnSize(HWND hwnd, WPARAM, LPARAM)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    const int top = 6;
    int x = rc.left + 7;
    Place(homeBt, x, top);
    x += kButton + 2;
    Place(backBt, x, top);
    x += kButton + 2;
    Place(forwardBt, x, top);
    x += kButton + 4;
    Place(reloadBt, x, top);
    x += kButton + 2;
    separator = RECT{x, top, x + 1, top + kButton};
    // Along the bottom edge, as wide as the bar.
    bottomLine = RECT{rc.left, rc.bottom, rc.left + rc.right, rc.bottom + 1};
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

void AdHeadPanel::Draw(HDC hdc, RECT* rect)
{
    HBRUSH ground = CreateSolidBrush(GetBackGroundC()->GetDefCr());
    FillRect(hdc, rect, ground);
    DeleteObject(ground);
    FillLine(hdc, separator);
    FillLine(hdc, bottomLine);
}

LRESULT AdHeadPanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
    return 0;
}
