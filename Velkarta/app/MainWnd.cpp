/*
 * Answers the main window's messages on the state passed in: it lays out the bars and panels,
 * keeps the stored window rectangle current and switches the colour thema. The first size message
 * also completes the start: it restores the saved place, loads the charts, ends the splash and
 * posts the building of the dialogs. A focus hook and the activation handler ask for a restack
 * through one posted message at a time, and its handler raises the pop-ups while the program is in
 * front. The hook keeps its state in globals, so WatchMainWndFocus must run on the window's own
 * thread.
 */
#include "MainWnd.h"

#include "MainPanel.h"
#include "TitleBar.h"
#include "ZComboPopup.h"
#include "ZSizeBar.h"
#include "ZSplashWindow.h"
#include "ZSqlElement.h"
#include "ZToumeiPopup.h"
#include "model/ChartApliElement.h"
#include "model/ChartSettings.h"
#include "ui/ChartThema.h"
#include "view/ChartHome.h"

namespace {

constexpr int kBar = 3;
constexpr int kUpdateNoticeDelay = 500;

// Gives null while the state or the main panel is not there yet, so callers test the result
// instead of each link.
ChartHome* Home(MainWndState* s) { return s && s->mainPanel ? s->mainPanel->GetHomePanel() : nullptr; }

void Place(ZControl* c, int x, int y, int w, int h)
{
    if (c) c->Move(x, y, w, h, 1);
}

// The splash's progress thread ends by its flag; the splash itself is hidden.
void EndSplash(MainWndState* s)
{
    if (s->splashThread) {
        // The flag must be lowered before the wait, which has no time limit and would otherwise
        // not end. Clearing the handle afterwards lets a second call skip this part.
        s->splash->IsThFlag(0);
        WaitForSingleObject(s->splashThread, INFINITE);
        CloseHandle(s->splashThread);
        s->splashThread = nullptr;
    }
    if (s->splash && s->splash->GetHWND()) ShowWindow(s->splash->GetHWND(), SW_HIDE);
}

}  // namespace

LRESULT OnMainWndSize(MainWndState* s, HWND hwnd)
{
    if (!s) return 0;
    ChartApliElement* a = s->apli;
    if (s->firstSizePending == 1) {
        // Copied by value: MoveWindow can send size and move messages before it returns, and their
        // handlers write to the stored rectangle.
        const RECT saved = *a->GetApliWRC();
        MoveWindow(hwnd, saved.left, saved.top, saved.right - saved.left, saved.bottom - saved.top, TRUE);
        if (a->NeedUpdateFileStr[0]) SetTimer(hwnd, MAINWND_UPDATE_NOTICE, kUpdateNoticeDelay, nullptr);
    }
    RECT window, client;
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    if (!a) return 0;
    *a->GetApliWRC() = window;
    // The layout is in client pixels with a bar on each side: a client area 1000 wide leaves 994
    // for the title bar and the panel, both starting at 3.
    const int W = client.right, H = client.bottom;
    Place(s->leftBar, 0, 0, kBar, H);
    Place(s->rightBar, W - kBar, 0, kBar, H);
    Place(s->topBar, kBar, 0, W - 2 * kBar, kBar);
    Place(s->bottomBar, kBar, H - kBar, W - 2 * kBar, kBar);
    Place(s->titleBar, kBar, kBar, W - 2 * kBar, TITLEBAR_HEIGHT);
    Place(s->mainPanel, kBar, kBar + TITLEBAR_HEIGHT, W - 2 * kBar, H - kBar - kBar - TITLEBAR_HEIGHT);
    if (s->firstSizePending == 1) {
        // Cleared before the charts load, so a size message arriving meanwhile does not start this
        // again. The splash stays up until the load returns.
        s->firstSizePending = 0;
        if (ChartHome* home = Home(s)) home->LoadKeisen();
        EndSplash(s);
        // The dialogs are made once the charts are on the screen.
        if (HWND panel = s->mainPanel ? s->mainPanel->GetHWND() : nullptr)
            PostMessageA(panel, MAINPANEL_BUILD_DIALOGS, 0, 0);
    }
    return 0;
}

LRESULT OnMainWndTimer(MainWndState* s, HWND hwnd, UINT_PTR id)
{
    if (!s || id != MAINWND_UPDATE_NOTICE) return 0;
    // A window timer repeats until it is killed, and the notice is to appear once.
    KillTimer(hwnd, MAINWND_UPDATE_NOTICE);
    ChartApliElement* a = s->apli;
    if (!a->NeedUpdateFileStr[0]) return 0;
    const std::string text = std::string(a->GetApliTitle()) +
                             "の更新プログラムがみつかりました。ヘルプタブよりソフトウエアアップデートを実行してください。";
    s->mainPanel->ShowNotice(text.c_str());
    return 0;
}

// Windows sends no move message to child windows when their parent moves, as their place within it
// is unchanged. It is passed on by hand to those that depend on the screen position.
LRESULT OnMainWndMove(MainWndState* s, HWND hwnd)
{
    if (!s || !s->apli) return 0;
    GetWindowRect(hwnd, s->apli->GetApliWRC());
    if (ChartHome* home = Home(s)) {
        for (int p = 0; p < 4; ++p)
            if (HWND chart = home->ChartWindow(p)) SendMessageA(chart, WM_MOVE, 0, 0);
    }
    if (s->mainPanel && s->mainPanel->GetHWND()) SendMessageA(s->mainPanel->GetHWND(), WM_MOVE, 0, 0);
    if (ChartHome* home = Home(s)) SendMessageA(home->Control()->GetHWND(), WM_MOVE, 0, 0);
    return 0;
}

namespace {

// The focus watch: one main window per process, on the UI thread that installed the hook.
HHOOK g_focusHook = nullptr;
HWND g_watchedMain = nullptr;
// True while a restack message waits in the queue, so a burst of focus changes leads to one
// restack.
bool g_restackPosted = false;

void AskForRestack(HWND main)
{
    if (g_restackPosted || !main) return;
    // If posting fails the flag stays false, and the next focus change tries again.
    g_restackPosted = PostMessageA(main, MAINWND_RESTACK, 0, 0) != 0;
}

LRESULT CALLBACK FocusHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_SETFOCUS) {
        HWND gaining = reinterpret_cast<HWND>(wParam);
        // GA_ROOT follows parents and not owners, so a focus inside an owned pop-up does not
        // match. The restack is posted because the hook runs before the focus has changed.
        if (gaining && g_watchedMain && GetAncestor(gaining, GA_ROOT) == g_watchedMain) AskForRestack(g_watchedMain);
    }
    return CallNextHookEx(g_focusHook, code, wParam, lParam);
}

}  // namespace

void WatchMainWndFocus(HWND hwnd)
{
    // Removing an earlier hook first keeps one hook at a time, since a second handle would
    // overwrite the first and leave it installed.
    StopWatchingMainWndFocus();
    g_watchedMain = hwnd;
    g_focusHook = SetWindowsHookExA(WH_CBT, FocusHook, nullptr, GetCurrentThreadId());
}

void StopWatchingMainWndFocus()
{
    if (g_focusHook) UnhookWindowsHookEx(g_focusHook);
    g_focusHook = nullptr;
    g_watchedMain = nullptr;
    g_restackPosted = false;
}

LRESULT OnMainWndRestack(HWND hwnd)
{
    // Lowered first, so a focus change caused by the restacking itself can ask again.
    g_restackPosted = false;
    // Only while the program is in front (the main window or one of its pop-ups, a hidden
    // one too, is the foreground window) are its pop-ups put over the others: a focus set
    // while another program is in front leaves the screen to it.
    HWND front = GetForegroundWindow();
    // Climbs from the foreground window through its owners, for at most 16 steps, until it meets
    // the main window. A pop-up of a pop-up takes two steps.
    for (int depth = 0; front && front != hwnd && depth < 16; ++depth) front = GetWindow(front, GW_OWNER);
    if (front == hwnd) RestackOwnedPopups(hwnd);
    return 0;
}

LRESULT OnMainWndActivate(MainWndState*, HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The default handling runs first because it gives the window the focus on activation; the
    // request after it merges with one the hook may have posted.
    DefWindowProcA(hwnd, WM_ACTIVATE, wParam, lParam);
    if (LOWORD(wParam) != WA_INACTIVE) AskForRestack(hwnd);
    return 0;
}

LRESULT OnMainWndCommand(MainWndState* s, HWND, WPARAM wParam, LPARAM lParam)
{
    if (!s) return 0;
    switch (LOWORD(wParam)) {
    case MAINWND_THEMA_COMMAND:
        // A parameter of 0 is refused outright, as ThemaPageParam also returns 0 when there is no
        // dialog.
        if (s->mainPanel && lParam && lParam == s->mainPanel->ThemaPageParam()) ToggleColorThema(s);
        break;
    case MAINWND_TITLE_LAYOUT:
        if (s->titleBar && s->titleBar->GetHWND()) s->titleBar->OnSize(s->titleBar->GetHWND(), 0, 0);
        break;
    default:
        break;
    }
    return 0;
}

void ApplyColorThema(MainWndState* s)
{
    ChartApliElement* a = s->apli;
    // The palette is filled first, since the bars and pop-ups below take their colours from it.
    FillChartPalette(*a, a->ColorThema);
    if (s->titleBar) s->titleBar->UpdateThemaColor();
    if (s->mainPanel) s->mainPanel->UpdateThemaColor();
    for (ZControl* bar : {static_cast<ZControl*>(s->leftBar), static_cast<ZControl*>(s->rightBar),
                          static_cast<ZControl*>(s->topBar), static_cast<ZControl*>(s->bottomBar)}) {
        if (!bar) continue;
        bar->GetBackGroundC()->SetDefCr(a->ThemaBackCr);
        if (bar->GetHWND()) InvalidateRect(bar->GetHWND(), nullptr, TRUE);
    }
    ThemeMenuPopup(a->GetMenuRoundPop(), *a);
    ThemeComboPopup(a->GetComboPop(), *a);
}

// Despite the name it does not flip: it takes the thema chosen on the page, and returns early if
// that is the current one or not a known value.
LRESULT ToggleColorThema(MainWndState* s)
{
    ChartApliElement* a = s->apli;
    const int chosen = s->mainPanel->ChosenThema();
    if (chosen == a->ColorThema || (chosen != CHART_THEMA_LIGHT && chosen != CHART_THEMA_DARK)) return 0;
    a->ColorThema = chosen;
    ZSqlElement settei;
    // If the settings database does not open, the thema still changes for this run but is not
    // stored.
    if (SQL_Open(a->GetSetteiDbFilePath(), settei.GetDb()) == SQLITE_OK)
        WriteKoumokutb(*settei.GetDb(), {{"colorThema", chosen == CHART_THEMA_DARK ? "Dark" : "Light"}});
    // Tests the handle, not the result of opening, because SQLite can leave a handle to be closed
    // even when opening failed.
    if (*settei.GetDb()) SQL_Close(&settei);
    ApplyColorThema(s);
    if (ChartHome* home = Home(s)) {
        home->RedrawStrips();
        home->LoadKeisen();
        home->RepaintCharts();
    }
    InvalidateRect(s->hwnd, nullptr, TRUE);
    SetFocus(s->hwnd);
    return 0;
}
