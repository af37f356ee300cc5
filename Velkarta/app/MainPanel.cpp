/*
 * Runs the panel that fills the main window: it holds the chart home, the status strip, the
 * sliding notice and the two dialogs, and routes their commands. A command is looked up in a
 * table, run here, and then passed on to the parent window. Notices arrive directly or as posted
 * text, slide in and out on two timers, and queue behind one that must be closed by hand. The
 * dialogs are built in two stages, because they can be asked for before the panel has a window.
 * The destructor destroys each window before the object that serves it.
 */
#include "MainPanel.h"

#include <shlwapi.h>

#include <cstring>
#include <string>

#include "ChartStartup.h"
#include "IconBank.h"
#include "SetteiDialog.h"
#include "ShadowPanel.h"
#include "TitleBar.h"
#include "ZModalHook.h"
#include "ZSpinner.h"
#include "ZSqlElement.h"
#include "ZToumeiPopup.h"
#include "model/ChartApliElement.h"
#include "model/ChartSettings.h"
#include "model/MainPanelRules.h"
#include "model/TodayBarRequest.h"
#include "print/DataPrintDialog.h"
#include "ui/StatusBar.h"
#include "view/ChartHome.h"

namespace {

// Given to the popup as its accord width when a notice starts; 1 marks one that is resting or
// closed.
constexpr int kNoticeAccord = 500;
constexpr int kNoticeLastWidth = 300;
constexpr int kNoticeLastHeight = 200;
constexpr int kNoticeRestMs = 5000;
// 10 ms is also the shortest interval SetTimer accepts.
constexpr int kNoticeStepMs = 10;
constexpr int kShadowDimming = 50;

// Right and bottom of the box hold a width and a height, not edges: {10, 20, 300, 200} places the
// control at 10, 20 with its right side at 310.
void MoveTo(ZControl* c, const RECT& box, int repaint)
{
    c->Move(box.left, box.top, box.right, box.bottom, repaint);
}

// A writable buffer, because the control constructors take a char pointer that is not const.
char g_empty[] = "";

}  // namespace

MainPanel::MainPanel(char* caption, int left, int top, int width, int height, ChartApliElement* apli)
    : ZPanelX(caption, left, top, width, height), Apli(apli)
{
    Home = CreateHomePanel();

    HICON icon = IconBank::Instance().Load_Icon(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(107), 24, 24);
    NoticePopup = std::make_unique<ZApliPopup>(g_empty, 0, 0, 1, 0);
    NoticePopup->SetListenerCtrl(this);
    NoticePopup->SetDefIcon(icon);
    NoticePopup->SetDefIconLeft(5);
    NoticePopup->SetDefIconTop(2);
    NoticePopup->SetDefIconWidth(24);
    NoticePopup->SetDefIconHeight(24);
    NoticePopup->SetLastWidth(kNoticeLastWidth);
    NoticePopup->SetLastHeight(kNoticeLastHeight);
    // The title in theme colour 2: theme colour 1, the accent of the light windows,
    // vanishes on the notice's dark grey.
    NoticePopup->GetFontable()->GetFontC()->SetSelectCr(ZApliElement::GetApliThema2Cr());

    // Registered with the application before it has a window, so code that looks the bar up there
    // finds it early.
    Status = std::make_unique<StatusBar>(g_empty, 0, 0, 0, 0);
    Apli->SetStatusBar(Status.get());
}

MainPanel::~MainPanel()
{
    // Only this panel's own bar is taken out; one registered later by someone else stays.
    if (Apli && Apli->GetStatusBar() == Status.get()) Apli->SetStatusBar(nullptr);
    if (IsWindow(Status->GetHWND())) DestroyWindow(Status->GetHWND());
    Status.reset();
    // The window goes first, since its messages are handled by the object. IsWindow covers dialogs
    // never shown and windows already destroyed along with their owner.
    if (Settei && IsWindow(Settei->GetHWND())) DestroyWindow(Settei->GetHWND());
    Settei.reset();
    if (PrintDialog && IsWindow(PrintDialog->GetHWND())) DestroyWindow(PrintDialog->GetHWND());
    PrintDialog.reset();
    if (Home) {
        if (IsWindow(Home->Control()->GetHWND())) DestroyWindow(Home->Control()->GetHWND());
        delete Home;
        Home = nullptr;
    }
    if (IsWindow(NoticePopup->GetHWND())) DestroyWindow(NoticePopup->GetHWND());
}

void MainPanel::Show(HWND parent, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    SetHWND(CreateZControlWindow("maintpanel", "", WS_CHILD | WS_VISIBLE, GetLeft(), GetTop(), GetWidth(),
                                 GetHeight(), parent, id, inst, nullptr, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
}

LRESULT MainPanel::ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == MAINPANEL_BUILD_DIALOGS) {
        BuildDialogs();
        return 0;
    }
    if (msg == MAINPANEL_UPDATER_FETCHED) {
        UpdaterFetched();
        return 0;
    }
    if (msg == MAINPANEL_POST_NOTICE) {
        // Takes over the copy that PostText let go of, so it is freed here on every path; a notice
        // that has to wait keeps its own string.
        std::unique_ptr<char[]> text(reinterpret_cast<char*>(lParam));
        ShowNotice(text.get(), wParam != 0);
        return 0;
    }
    if (msg == MAINPANEL_POST_COPY_FAILED) {
        std::unique_ptr<char[]> path(reinterpret_cast<char*>(lParam));
        ZMessageBoxA(GetHWND(), path.get(), "コピー失敗", MB_OK);
        return 0;
    }
    return ZPanelX::ZControlWndProc(hwnd, msg, wParam, lParam);
}

LRESULT MainPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZControl::OnCreate(hwnd, wParam, lParam);
    Home->Control()->Show(hwnd, 1);
    Home->SetMainPanel(this);
    if (Settei) BuildDialogs();  // asked for before the window was made
    // The notice's sliding and resting places are worked out from this area.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &WorkArea, 0);
    NoticePopup->Show(hwnd, 1);
    // Topmost and shown at an empty size until a notice slides in; never activated, which
    // would have a window manager on X list the empty notice in its task list.
    SetWindowPos(NoticePopup->GetHWND(), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    NoticePopup->Move(0, 0, 0, 0, 1);
    Status->Show(hwnd, 1);
    return 0;
}

LRESULT MainPanel::OnSize(HWND hwnd, WPARAM, LPARAM)
{
    // The size is asked of the window, so the message's own parameters do not matter.
    RECT client;
    GetClientRect(hwnd, &client);
    const MainPanelLayout l = LayoutMainPanel(client);
    MoveTo(Status.get(), l.status, 1);
    MoveTo(Home->Control(), l.home, 1);
    return 0;
}

LRESULT MainPanel::OnMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return ZControl::OnMove(hwnd, wParam, lParam);
}

LRESULT MainPanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Only the low word is the id. An accelerator sets the high word to 1, so undo arrives as
    // 65982, which is 65536 + 446, and still finds 446.
    if (Handler run = FindHandler(LOWORD(wParam))) (this->*run)(hwnd, wParam, lParam);
    // A handler may have closed the window, hence the test before the command goes up to the
    // parent.
    if (IsWindow(hwnd)) SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
    return 0;
}

LRESULT MainPanel::OnTimer(HWND hwnd, WPARAM wParam, LPARAM)
{
    OnNoticeTimer(hwnd, wParam);
    return 0;
}

// The first stage makes the two objects, the second their windows once the panel has its own. The
// print dialog's window marks the second stage as done, so later calls, such as those from the two
// getters, change nothing.
void MainPanel::BuildDialogs()
{
    if (!Settei) {
        PrintDialog.reset(CreatePrintDialog());
        Settei = std::make_unique<SetteiDialog>(Apli);
    }
    HWND hwnd = GetHWND();
    if (!hwnd || PrintDialog->GetHWND()) return;
    if (HWND main = Apli->GetApliHWND()) {
        Settei->Show(main, 1);
        SetWindowPos(Settei->GetHWND(), hwnd, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
        ShowWindow(Settei->GetHWND(), SW_HIDE);
        Settei->SetListener(hwnd);
    }
    ShowPrintDialogHidden(hwnd);
    // The theme may have been set while the dialogs did not exist; they catch up here.
    if (Themed) {
        Settei->UpdateThemaColor();
        PrintDialog->UpdateThemaColor();
    }
}

// Windows keeps an owned window above its owner, so a dialog owned by the shadow shows over the
// dimming. Without a shadow window the main window becomes the owner. The owner is written only
// when it differs.
void MainPanel::OwnDialog(HWND dialog, bool byShadow)
{
    ShadowPanel* shadow = Apli->GetShadowPanel();
    HWND owner = byShadow && shadow && shadow->GetHWND() ? shadow->GetHWND() : Apli->GetApliHWND();
    if (dialog && owner && GetWindow(dialog, GW_OWNER) != owner)
        SetWindowLongPtrA(dialog, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

SetteiDialog* MainPanel::GetSetteiDialog()
{
    BuildDialogs();
    return Settei.get();
}

DataPrintDialog* MainPanel::GetPrintDialog()
{
    BuildDialogs();
    return PrintDialog.get();
}

// The popup's actual width is the state of the animation: each tick measures it and asks the rules
// for the next step, so no separate counter can get out of step with the window.
void MainPanel::OnNoticeTimer(HWND hwnd, UINT_PTR id)
{
    ZApliPopup* p = NoticePopup.get();
    const int lastWidth = p->GetLastWidth(), lastHeight = p->GetLastHeight();
    RECT now{};
    GetWindowRect(p->GetHWND(), &now);
    const int width = now.right - now.left;
    if (id == MAINPANEL_NOTICE_IN) {
        const NoticeStep step = NoticeSlideIn(width, p->GetAccordWidth());
        if (step.rest) {
            MoveTo(p, NoticeRestingRect(WorkArea, lastWidth, lastHeight), 1);
            KillTimer(hwnd, MAINPANEL_NOTICE_IN);
            p->SetAccordWidth(1);
            // The first slide-out tick comes after 5000 ms. A lasting notice gets no such timer
            // and stays until it is closed.
            if (!NoticeLasting) SetTimer(hwnd, MAINPANEL_NOTICE_OUT, kNoticeRestMs, nullptr);
        } else {
            MoveTo(p, NoticeSlidingRect(WorkArea, step.width, lastHeight), 0);
        }
    } else if (id == MAINPANEL_NOTICE_OUT) {
        const NoticeStep step = NoticeSlideOut(width, p->GetAccordWidth());
        if (step.close) {
            KillTimer(hwnd, MAINPANEL_NOTICE_OUT);
            // Takes the same way as a close by hand, so the next waiting notice is started there
            // in both cases.
            if (IsWindowVisible(p->GetHWND()))
                OnSysCommand(hwnd, SC_CLOSE, reinterpret_cast<LPARAM>(static_cast<ZControl*>(p)));
        } else {
            // Setting a timer with the same id replaces it: the 5000 ms rest becomes a 10 ms step
            // from the first tick on.
            SetTimer(hwnd, MAINPANEL_NOTICE_OUT, kNoticeStepMs, nullptr);
            MoveTo(p, NoticeSlidingRect(WorkArea, step.width, lastHeight), 1);
        }
    }
}

LRESULT MainPanel::OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Windows uses the low four bits of the command itself, so they are masked off: 0xF063 counts
    // as SC_CLOSE, 0xF060.
    if ((wParam & 0xFFF0) != SC_CLOSE) return DefWindowProcA(hwnd, WM_SYSCOMMAND, wParam, lParam);
    // For a close the parameter names the control to be closed. It is only compared, never
    // followed, so an unknown value does nothing.
    auto* target = reinterpret_cast<ZControl*>(lParam);
    // Both sides are compared as ZControl pointers, since the same object can have another address
    // under its own type. The print dialog below is compared by its own pointer, so its sender
    // must pass that one.
    if (target == static_cast<ZControl*>(NoticePopup.get())) {
        NoticePopup->SetAccordWidth(1);
        NoticePopup->Move(0, 0, 0, 0, 1);
        // Cleared before the next notice is shown, or ShowNotice would put it straight back in the
        // queue.
        NoticeLasting = false;
        if (!NoticesWaiting.empty()) {
            // Copied, because the erase destroys the entry in the queue.
            const WaitingNotice next = NoticesWaiting.front();
            NoticesWaiting.erase(NoticesWaiting.begin());
            ShowNotice(next.text.c_str(), next.lasting);
        }
    } else if (Settei && target == static_cast<ZControl*>(Settei.get())) {
        CloseSettingsWithRules();
    } else if (PrintDialog && lParam == reinterpret_cast<LPARAM>(PrintDialog.get())) {
        ClosePrintDialog();
    }
    return 0;
}

// Only a lasting notice makes others wait; a passing one is replaced at once. With lasting A on
// screen, B and C queue up; closing A shows B, and C follows when B has closed.
void MainPanel::ShowNotice(const char* text, bool lasting)
{
    if (NoticeLasting) {
        NoticesWaiting.push_back({text ? text : "", lasting});
        return;
    }
    NoticeLasting = lasting;
    // A notice sliding away, or about to, comes back with the new text.
    if (GetHWND()) KillTimer(GetHWND(), MAINPANEL_NOTICE_OUT);
    ZApliPopup* p = NoticePopup.get();
    p->GetFontable()->GetFontC()->SetDefCr(0xFFFFFF);
    p->SetComment(text);
    p->SetAccordWidth(kNoticeAccord);
    p->SetLastWidth(kNoticeLastWidth);
    p->SetLastHeight(kNoticeLastHeight);
    p->OpenLbHidden(true);
    // Before the panel has a window the text is only stored and nothing slides in.
    if (GetHWND()) SetTimer(GetHWND(), MAINPANEL_NOTICE_IN, kNoticeStepMs, nullptr);
}

namespace {

// Posts a copy of the text, which the panel takes over.
void PostText(HWND panel, UINT msg, const char* text, WPARAM wParam = 0)
{
    // The panel may already be gone when a worker reports late; the text is then dropped.
    if (!panel || !IsWindow(panel)) return;
    // Counts the terminator, so "abc" takes 4 bytes; null is sent as an empty text.
    const size_t n = std::strlen(text ? text : "") + 1;
    auto copy = std::make_unique<char[]>(n);
    std::memcpy(copy.get(), text ? text : "", n);
    // The copy changes hands only when the message was queued. If posting fails, the unique_ptr
    // still owns it and frees it.
    if (PostMessageA(panel, msg, wParam, reinterpret_cast<LPARAM>(copy.get()))) copy.release();
}

}  // namespace

void MainPanel::PostNotice(HWND panel, const char* text, bool lasting)
{
    PostText(panel, MAINPANEL_POST_NOTICE, text, lasting ? 1 : 0);
}

void MainPanel::PostCopyFailed(HWND panel, const char* path) { PostText(panel, MAINPANEL_POST_COPY_FAILED, path); }

void MainPanel::ViewShadowPanel(int show)
{
    ShadowPanel* shadow = Apli->GetShadowPanel();
    if (!shadow || !shadow->GetHWND()) return;
    HWND h = shadow->GetHWND();
    if (show) {
        shadow->SetMaxAlpha(kShadowDimming);
        RECT* wrc = Apli->GetApliWRC();
        // Writes into the application's own rectangle, so showing the shadow also refreshes the
        // place that SaveSettingsAtExit stores.
        GetWindowRect(Apli->GetApliHWND(), wrc);
        shadow->Move(wrc->left, wrc->top, wrc->right - wrc->left, wrc->bottom - wrc->top, 1);
        ShowWindow(h, SW_SHOWNOACTIVATE);
        // Over the main window and the strips; the dialog it dims for is shown after it,
        // owned by it, and comes over it.
        RaiseOnScreen(h);
        // A disabled window takes no mouse or keyboard input, so the shadow cannot be clicked or
        // given the focus.
        EnableWindow(h, FALSE);
        SetTimer(h, ZSHADOW_FADE_IN, shadow->GetTime(), nullptr);
    } else {
        SetTimer(h, ZSHADOW_FADE_OUT, shadow->GetTime(), nullptr);
        ShowWindow(h, SW_HIDE);
    }
}

void MainPanel::ViewShadowWithSpinner(int show)
{
    ShadowPanel* shadow = Apli->GetShadowPanel();
    HWND spinner = shadow && shadow->GetSpinner() ? shadow->GetSpinner()->GetHWND() : nullptr;
    if (show) {
        ViewShadowPanel(1);
        // Posted, so this does not wait for the spinner. It starts after the shadow is up and is
        // told to stop before the shadow is hidden.
        if (spinner) PostMessageA(spinner, ZSPINNER_START, 0, 0);
    } else {
        if (spinner) PostMessageA(spinner, ZSPINNER_STOP, 0, 0);
        ViewShadowPanel(0);
    }
}

void MainPanel::UpdateThemaColor()
{
    // The application object is itself the palette, so the colours are read straight from it.
    const ChartPalette& p = *Apli;
    GetBackGroundC()->SetDefCr(p.ChartBackCr);
    GetPenC()->SetDefCr(p.ChartBackCr);
    Status->GetBackGroundC()->SetDefCr(p.ThemaBackCr);
    Status->GetPenC()->SetDefCr(p.ThemaPopupFrameColors.GetDefCr());
    Status->GetFontable()->GetFontC()->SetDefCr(p.ThemaPageMojiCr);
    // The test is needed because InvalidateRect with a null window repaints every window on the
    // screen.
    if (Status->GetHWND()) InvalidateRect(Status->GetHWND(), nullptr, TRUE);
    Home->Control()->UpdateThemaColor();
    // Remembered for dialogs that do not exist yet; BuildDialogs colours them later.
    Themed = true;
    if (Settei) Settei->UpdateThemaColor();
    if (PrintDialog) PrintDialog->UpdateThemaColor();
}

// ---- commands ----

MainPanel::Handler MainPanel::FindHandler(int id)
{
    struct Route {
        int id;
        Handler run;
    };
    // Several ids may share one handler, which gets the whole wParam with the id. Each id stands
    // here once, as the search below stops at the first match.
    static const Route kRoutes[] = {
        {127, &MainPanel::OnPageCommand},
        {147, &MainPanel::OnPageCommand},
        {149, &MainPanel::OnPageCommand},
        {150, &MainPanel::OnWorkerCommand},
        {152, &MainPanel::OnPageCommand},
        {153, &MainPanel::OnWorkerCommand},
        {155, &MainPanel::OnReloadCodeLists},
        {156, &MainPanel::OnWorkerCommand},
        {158, &MainPanel::OnIntakeCommand},
        {159, &MainPanel::OnIntakeCommand},
        {165, &MainPanel::OnWorkerCommand},
        {167, &MainPanel::OnOldInstaller},
        {168, &MainPanel::OnTitleMenu},
        {169, &MainPanel::OnTitleMenu},
        {170, &MainPanel::OnTitleMenu},
        {171, &MainPanel::OnTitleMenu},
        {173, &MainPanel::OnPageCommand},
        {174, &MainPanel::OnPageCommand},
        {175, &MainPanel::OnPageCommand},
        {176, &MainPanel::OnPageCommand},
        {177, &MainPanel::OnPageCommand},
        {178, &MainPanel::OnTitleMenu},
        {179, &MainPanel::OnPageCommand},
        {272, &MainPanel::OnIntakeCommand},
        {323, &MainPanel::OnPageCommand},
        {375, &MainPanel::OnPrintCommand},
        {379, &MainPanel::OnPageCommand},
        {381, &MainPanel::OnMenuChoice},
        {446, &MainPanel::OnUndo},
        {448, &MainPanel::OnRedo},
        {557, &MainPanel::OnCancelDownload},
        {568, &MainPanel::OnMinimiseWhileBusy},
        {1124, &MainPanel::OnIntakeCommand},
        {1125, &MainPanel::OnPeriodCommand},
        {1126, &MainPanel::OnPeriodCommand},
        {1127, &MainPanel::OnPeriodCommand},
        {1128, &MainPanel::OnPeriodCommand},
        {7061, &MainPanel::OnSearch},
        {7102, &MainPanel::OnToggleAdPanel},
        {7131, &MainPanel::OnNavigate},
        {7141, &MainPanel::OnNavigate},
        {7151, &MainPanel::OnNavigate},
        {7161, &MainPanel::OnNavigate},
        {7171, &MainPanel::OnNavigate},
        {7191, &MainPanel::OnFavourite},
        {7201, &MainPanel::OnFavouriteMode},
        {7401, &MainPanel::OnStripMenu},
        {7403, &MainPanel::OnTitleMenu},
        {7409, &MainPanel::OnStripMenu},
        {32914, &MainPanel::OnPeriodCommand},
        {32917, &MainPanel::OnSearchText},
        {61536, &MainPanel::OnPeriodCommand},
    };
    for (const Route& r : kRoutes)
        if (r.id == id) return r.run;
    // No route is not an error: OnCommand then only passes the command to the parent.
    return nullptr;
}

// Steps the position in the edit history back by one, from 3 to 2 for example, and never below 0.
// At the end of the range the same state is simply applied again; OnRedo mirrors this up to
// GetMaxUpdNum.
void MainPanel::OnUndo(HWND, WPARAM, LPARAM)
{
    if (Home->GetUpdNum() > 0) Home->SetUpdNum(Home->GetUpdNum() - 1);
    Home->ApplyUpdNum();
}

void MainPanel::OnRedo(HWND, WPARAM, LPARAM)
{
    if (Home->GetUpdNum() < Home->GetMaxUpdNum()) Home->SetUpdNum(Home->GetUpdNum() + 1);
    Home->ApplyUpdNum();
}

// Only raises the flag; nothing is stopped at this point.
void MainPanel::OnCancelDownload(HWND, WPARAM, LPARAM) { CancelDownload = 1; }

void MainPanel::OnMinimiseWhileBusy(HWND, WPARAM, LPARAM)
{
    SendMessageA(Apli->GetApliHWND(), WM_SYSCOMMAND, SC_MINIMIZE, reinterpret_cast<LPARAM>(Title));
}

void MainPanel::OnToggleAdPanel(HWND, WPARAM, LPARAM)
{
    // A reference, so the new type is in force for the run even when saving it fails below.
    int& type = Apli->AdPanelViewType;
    const int was = type;
    // A panel set aside for want of a browser opens as saved, saying so: nothing to store.
    const bool setAside = Home->SideBrowserSetAside();
    Home->OpenSideBrowser();
    if (setAside) {
        SendMessageA(Home->Control()->GetHWND(), WM_SIZE, 0, 0);
        return;
    }
    // Goes round 0, 1, 2 and back to 0; any other stored value becomes 1.
    type = type == 0 ? 1 : type == 1 ? 2 : type == 2 ? 0 : 1;
    // The blog address is filled in only when the panel opens from 0 without an address, so one
    // already set is kept.
    if (was == 0 && type == 1 && !Home->GetAdAddress()[0])
        Home->SetAdAddress(ZWebsiteAddress(Apli->GetServerAccounts(), "/others/blog/").c_str());
    ZSqlElement settei;
    // Stored at once and with this one key, leaving the other settings rows out of the write.
    if (SQL_Open(Apli->GetSetteiDbFilePath(), settei.GetDb()) == SQLITE_OK)
        WriteKoumokutb(*settei.GetDb(), {{"adpanel_view_type", AdPanelViewTypeText(type)}});
    if (*settei.GetDb()) SQL_Close(&settei);
    // Makes the home panel lay itself out again for the new type; its own size has not changed.
    SendMessageA(Home->Control()->GetHWND(), WM_SIZE, 0, 0);
}
