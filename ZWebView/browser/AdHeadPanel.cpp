/*
 * Builds the row of navigation buttons and two lines on a canvas, then relays their commands
 * upward. The constructor creates and colours the elements, OnCreate shows them in the drawing
 * area with their command ids, and OnSize places them from left to right. The bar does no
 * navigation itself: OnCommand sends each command on to the parent window, which acts on the id.
 */
#include "AdHeadPanel.h"

#include "ZApliElement.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLineElement.h"
#include "ZSharedIcons.h"
#include "browser/PanelWindow.h"

namespace {

// These ids must match the cases in AdContainerPanel::OnCommand, which repeats them as plain
// numbers; a change on one side alone leaves the button without effect.
constexpr int kHome = 218;
constexpr int kBack = 446;
constexpr int kForward = 448;
constexpr int kReload = 539;
constexpr int kButton = 25;
constexpr int kIconSize = 16;
constexpr COLORREF kLineCr = 0xE0E0E0;
constexpr COLORREF kHoverCr = 0xEEEEEE;
constexpr COLORREF kPressedCr = 0xD3D3D3;

// Lets literals go to char* parameters. Writing through the result would be undefined behaviour,
// so it suits only callees that just read the text.
char* Text(const char* s) { return const_cast<char*>(s); }

// Ground and frame in `ground` normally (and while disabled, unless the button keeps
// the framework's disabled colour), light grey under the pointer, grey while pressed.
void Paint(Colorable* set, COLORREF ground, bool groundWhenDisabled)
{
    set->SetDefCr(ground);
    set->SetOverCr(kHoverCr);
    set->SetSelectCr(kPressedCr);
    if (groundWhenDisabled) set->SetDisableCr(ground);
}

// The icon for every state but the disabled one, which has its own when given.
void Look(ZPanelIconButtonElement* button, HICON icon, HICON disabledIcon, COLORREF ground)
{
    button->SetDefIcon(icon);
    button->SetOverIcon(icon);
    button->SetSelectIcon(icon);
    button->SetEnableIcon(disabledIcon);
    button->SetDefIconLeft(0);
    button->SetDefIconTop(0);
    button->SetDefIconWidth(kIconSize);
    button->SetDefIconHeight(kIconSize);
    Paint(button->GetBackGroundC(), ground, disabledIcon != nullptr);
    Paint(button->GetPenC(), ground, disabledIcon != nullptr);
}

void Line(ZPanelLineElement* line, int vertical)
{
    line->SetVertical(vertical);
    line->SetPenStyle(PS_SOLID);
    line->SetPenWidth(1);
    line->SetMyPenCr(kLineCr);
    // The line's colour is set both as its own pen colour and as the default of its pen set, so
    // the two have to be changed together.
    line->GetPenC()->SetDefCr(kLineCr);
}

}  // namespace

AdHeadPanel::AdHeadPanel(char* caption, int left, int top, int width, int height,
                         ZApliElement* apli)
    : ZCanpusPanelX(caption, left, top, width, height, apli), apli(apli)
{
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    // Without an application element the area keeps the background colour it already has, and the
    // buttons take the same one.
    const COLORREF ground = apli ? apli->GetMenuCr() : area->GetBackGroundC()->GetDefCr();
    area->GetBackGroundC()->SetDefCr(ground);
    area->GetPenC()->SetDefCr(ground);
    separator = CreateZPanelLineElement(Text(""), 0, 0, 1, kButton);
    Line(separator, 1);
    auto button = [&](const char* name, HICON icon, HICON disabledIcon) {
        ZPanelIconButtonElement* b = CreateZPanelIconButtonElement(Text(name), 0, 0, kButton, kButton);
        Look(b, icon, disabledIcon, ground);
        return b;
    };
    // The home button has the same icon in its disabled slot, so its picture does not change when
    // disabled, while back and forward have separate ones. Reload passes none, which also leaves
    // its disabled colours untouched in Paint.
    homeBt = button("ホーム", GetHomeIcon(), GetHomeIcon());
    backBt = button("元に戻す", GetMotonimodosuIcon(), GetMotonimodosuEnIcon());
    forwardBt = button("やり直し", GetYarinaosiIcon(), GetYarinaosiEnIcon());
    reloadBt = button("更新", GetKousin16Icon(), nullptr);
    bottomLine = CreateZPanelLineElement(Text(""), 0, 0, 0, 1);
    Line(bottomLine, 0);
}

// The canvas's element list owns the buttons and lines, so deleting them here would free them
// twice.
AdHeadPanel::~AdHeadPanel() = default;

void AdHeadPanel::Show(HWND parent, int id) { browser::ShowPanelWindow(this, "AdHeadPanel", parent, id); }

LRESULT AdHeadPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The base call has to come first, as it creates the drawing area whose window becomes the
    // parent of the elements.
    ZCanpusPanelX::OnCreate(hwnd, wParam, lParam);
    HWND area = GetCanpusPanelArea()->GetHWND();
    homeBt->Show(area, kHome);
    backBt->Show(area, kBack);
    forwardBt->Show(area, kForward);
    reloadBt->Show(area, kReload);
    bottomLine->Show(area, 1);
    separator->Show(area, 1);
    return 0;
}

LRESULT AdHeadPanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnSize(hwnd, wParam, lParam);
    RECT rc;
    GetClientRect(hwnd, &rc);
    const int top = 6;
    // Each button starts from the right edge of the one before, so the moves must keep this order.
    // With the client's left at 0, home starts at 7, back at 34, forward at 61, reload at 90 and
    // the separator at 117.
    homeBt->Move(rc.left + 7, top, kButton, kButton, 0);
    backBt->Move(homeBt->GetRight() + 2, top, kButton, kButton, 0);
    forwardBt->Move(backBt->GetRight() + 2, top, kButton, kButton, 0);
    reloadBt->Move(forwardBt->GetRight() + 4, top, kButton, kButton, 0);
    separator->Move(reloadBt->GetRight() + 2, reloadBt->GetTop(), 1, kButton, 0);
    bottomLine->Move(rc.left, rc.bottom, rc.right, 1, 0);
    Repaint();
    return 0;
}

LRESULT AdHeadPanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    // SendMessageA returns only after the parent has handled the command, so navigation has been
    // requested by the time this method returns.
    SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
    return 0;
}
