// The main panel's menus: built afresh from the current state into the application's one
// rounded menu, and the chosen item's action (ChartMenus.h decides which).
#include <windows.h>
#include <shellapi.h>

#include "IconBank.h"
#include "MainPanel.h"
#include "TitleBar.h"
#include "ZIconButtonX.h"
#include "ZLabelButtonX.h"
#include "ZMenuPopup.h"
#include "ZModalHook.h"
#include "ZSharedIcons.h"
#include "model/ChartApliElement.h"
#include "model/ChartMenus.h"
#include "ui/ChartThema.h"
#include "ui/StatusBar.h"
#include "view/ChartHome.h"

namespace {

// A kind without a picture gives null, and ShowMenu stores that as the item's icon unchanged. The
// switch has no default, so a kind added to the enum without a case here also ends at the null
// return.
HICON IconFor(MenuIconKind kind, ChartApliElement* a)
{
    switch (kind) {
    case MenuIconKind::Program110: return a->GetMenuIcon(MENUICON_110);
    case MenuIconKind::Program111: return a->GetMenuIcon(MENUICON_111);
    case MenuIconKind::Program112: return a->GetMenuIcon(MENUICON_112);
    case MenuIconKind::Program114: return a->GetMenuIcon(MENUICON_114);
    case MenuIconKind::Program115: return a->GetMenuIcon(MENUICON_115);
    case MenuIconKind::Program144: return a->GetMenuIcon(MENUICON_144);
    case MenuIconKind::Program146: return a->GetMenuIcon(MENUICON_146);
    case MenuIconKind::Text: return GetText16Icon();
    case MenuIconKind::Fusen: return GetFusenIcon();
    case MenuIconKind::File: return GetFile16Icon();
    case MenuIconKind::None: break;
    }
    return nullptr;
}

// Thema 1 takes the light tick and any other value the blue one. ShowMenu sets it for the drawing
// tools menu alone; the other menus keep the pop-up's own mark.
HICON TickIcon(int thema)
{
    IconBank& bank = IconBank::Instance();
    return thema == 1 ? bank.CheckLight24Icon : bank.CheckBlue24Icon;
}

// Callback for ZRunModal; data is the zero-terminated address from OpenWebPage. ShellExecute's
// result is a number in the form of a handle, above 32 on success, so it goes back as an integer
// to be tested there.
INT_PTR OpenWithShell(void* data)
{
    return reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, "open", static_cast<const char*>(data), nullptr, nullptr, SW_SHOW));
}

const char kUpdateQuestion[] =
    "アップロードボタンが押されました。ソフトウエアを閉じてソフトウエアの更新作業を実行してもよろしいですか?"
    "（更新作業はソフトウエアの終了後に行われます）";

}  // namespace

// Gathers the state into one value, so that ShowMenu derives the items and the menu width from the
// same snapshot. A period counts as detached while its own window is visible.
ChartMenuState MainPanel::MenuState()
{
    ChartMenuState s;
    s.drawTool = Apli->DrawTool;
    s.recent = Apli->GetRecentFileList();
    for (int p = 0; p < 4; ++p) s.detached[p] = Home->Periods().WindowVisible(p);
    return s;
}

// Finds the control a menu drops down from. The two strip menus hang from buttons of the home
// panel, the others from the title bar; the result can be null, which ShowMenu checks.
ZControl* MainPanel::MenuAnchor(ChartMenu menu)
{
    switch (menu) {
    case ChartMenu::Periods: return Home->SwitcherMenuButton();
    case ChartMenu::Navigation: return Home->NavigatorMenuButton();
    case ChartMenu::Compact: return Title ? Title->GetMenuButton() : nullptr;
    default: break;
    }
    if (!Title) return nullptr;
    // Tabs are counted from 0 in the order File, DrawTools, Window, Settei; Help, like any value
    // not named here, gets 4.
    const int tab = menu == ChartMenu::File ? 0 : menu == ChartMenu::DrawTools ? 1 : menu == ChartMenu::Window ? 2
                  : menu == ChartMenu::Settei ? 3 : 4;
    ZControl* t = Title->GetTab(tab);
    // A tab that is missing or has no width cannot carry a menu, so its menu opens under the
    // compact menu button instead.
    return t && t->GetWidth() > 0 ? t : Title->GetMenuButton();
}

// The pop-up is shared by all these menus, so the listener and the groups are set anew at each
// opening, and nothing of the menu shown before may be relied on.
void MainPanel::ShowMenu(ChartMenu menu, HWND)
{
    const ChartMenuState state = MenuState();
    MenuGroup group;
    for (const ChartMenuItem& item : MenuItems(menu, state)) {
        MenuData d;
        d.text = item.caption;
        d.icon = IconFor(item.icon, Apli);
        d.isSelect = item.ticked ? 1 : 0;
        d.isSeparator = item.line ? 1 : 0;
        if (menu == ChartMenu::DrawTools) d.selectRightIcon = TickIcon(Apli->ColorThema);
        ThemeMenuItem(d, *Apli);
        group.push_back(d);
    }
    ZMenuRoundRectPopup* pop = Apli->GetMenuRoundPop();
    pop->SetListener(this);
    pop->SetMenuGroups({group});
    POINT at{0, 0};
    int anchorHeight = 0;
    if (ZControl* anchor = MenuAnchor(menu); anchor && anchor->GetHWND()) {
        // The anchor's client origin becomes a screen point and its client height is added below:
        // an anchor at (100, 40) that is 30 high opens the menu at (100, 70).
        ClientToScreen(anchor->GetHWND(), &at);
        RECT r;
        GetClientRect(anchor->GetHWND(), &r);
        anchorHeight = r.bottom;
    }
    pop->Open(at.x, at.y + anchorHeight, MenuWidth(menu, state));
}

bool MainPanel::OpenWebPage(HWND owner, const char* path)
{
    const std::string address = ZWebsiteAddress(Apli->GetServerAccounts(), path);
    // The address is a local string lent to the callback by pointer. That works because ZRunModal
    // hands back the callback's result, so the call has ended before the string goes.
    return ZRunModal(ZMODAL_SHELLOPEN, owner, const_cast<char*>(address.c_str()), OpenWithShell) > 32;
}

void MainPanel::OnMenuSelect(HWND hwnd, WPARAM, LPARAM lParam)
{
    ZMenuRoundRectPopup* pop = Apli->GetMenuRoundPop();
    const std::string caption = pop->GetSelStr();
    // The caption text decides the action, so captions here and in ChartMenus must agree. The file
    // icon marks an item as a file entry, and the null test keeps an item without an icon from
    // matching.
    const MenuAction a = ActionForCaption(caption, pop->GetSelData().icon && pop->GetSelData().icon == GetFile16Icon());
    switch (a.kind) {
    case MenuAction::WebPage:
        if (!OpenWebPage(hwnd, a.text.c_str())) ZMessageBoxA(hwnd, "ブラウザ起動処理ができません", caption.c_str(), MB_OK);
        break;
    case MenuAction::Update:
        // The second button, No, is the default, so pressing Enter at once does not start the
        // update.
        if (ZMessageBoxA(hwnd, kUpdateQuestion, "ソフトウエア更新", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES)
            RequestUpdate();
        break;
    case MenuAction::VersionPage:
        ShowSettingsPage(PAGE_VERSION);
        break;
    case MenuAction::OpenMenu:
        // This refills the same pop-up the choice came from; the caption and the action were
        // copied out of it beforehand.
        ShowMenu(a.menu, hwnd);
        break;
    case MenuAction::Tool:
        // The new tool follows from both the current one and the chosen one. A result of 0 means
        // no tool, and the status bar text is then emptied.
        Apli->DrawTool = NextDrawTool(Apli->DrawTool, a.value);
        Status->SetToolText(Apli->DrawTool ? caption.c_str() : "");
        InvalidateRect(Status->GetHWND(), nullptr, TRUE);
        SetFocus(hwnd);
        break;
    case MenuAction::Property:
    case MenuAction::Command:
        SendMessageA(hwnd, WM_COMMAND, a.value, 0);
        break;
    case MenuAction::FileCommand:
        RunFileCommand(a.value);
        break;
    case MenuAction::RecentFile:
        SetFocus(hwnd);
        OpenChartFile(a.text.c_str());
        break;
    case MenuAction::Navigate:
        SetFocus(hwnd);
        SendMessageA(hwnd, WM_COMMAND, a.value, lParam);
        break;
    case MenuAction::Detach:
        // The high word tells detaching from a plain period command; OnPeriodCommand compares it
        // with the same constant.
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(a.value, PERIOD_DETACH_HIGH_WORD), 0);
        break;
    case MenuAction::CloseWindow:
        SetFocus(hwnd);
        // The window handle travels as the parameter, and OnPeriodCommand turns it back into a
        // period number.
        SendMessageA(hwnd, WM_COMMAND, 61536, reinterpret_cast<LPARAM>(Home->Periods().WindowOf(a.value)));
        break;
    case MenuAction::Nothing:
        break;
    }
}

void MainPanel::OnTitleMenu(HWND hwnd, WPARAM wParam, LPARAM)
{
    switch (LOWORD(wParam)) {
    case 168: ShowMenu(ChartMenu::Help, hwnd); break;
    case 169: ShowMenu(ChartMenu::File, hwnd); break;
    case 170: ShowMenu(ChartMenu::DrawTools, hwnd); break;
    case 171: ShowMenu(ChartMenu::Settei, hwnd); break;
    case 178: ShowMenu(ChartMenu::Window, hwnd); break;
    case 7403: ShowMenu(ChartMenu::Compact, hwnd); break;
    default: break;
    }
}

// Two buttons share this handler: 7409 opens the periods menu and any other id the navigation
// menu.
void MainPanel::OnStripMenu(HWND hwnd, WPARAM wParam, LPARAM)
{
    ShowMenu(LOWORD(wParam) == 7409 ? ChartMenu::Periods : ChartMenu::Navigation, hwnd);
}

void MainPanel::OnMenuChoice(HWND hwnd, WPARAM wParam, LPARAM lParam) { OnMenuSelect(hwnd, wParam, lParam); }

void MainPanel::OnOldInstaller(HWND hwnd, WPARAM, LPARAM)
{
    if (!OpenWebPage(hwnd, "/docs/old_kabukainstall/"))
        ZMessageBoxA(hwnd, "ブラウザ起動処理ができません", "マニュアル", MB_OK);
}
