// The main panel's settings dialog: showing a page over the dimmed main window, the
// closing rules that apply a page's edits, and the commands that show pages.
#include "ChartStartup.h"
#include "MainPanel.h"
#include "SetteiDialog.h"
#include "ShadowPanel.h"
#include "ThemaColorP.h"
#include "ZModalHook.h"
#include "ZTitleBar.h"
#include "model/ChartApliElement.h"
#include "model/MainPanelRules.h"
#include "view/ChartHome.h"

namespace {

const char* TitleOf(MainPanel::SettingsPage page)
{
    if (page == MainPanel::PAGE_MEMO) return "メモ";
    if (page == MainPanel::PAGE_VERSION) return "ソフトウエア情報";
    return "設定";
}

}  // namespace

// Checks that the page and the dialog's window exist before anything is dimmed, so a page that
// cannot be shown leaves a log entry and the main window usable. CloseSetteiDialog undoes the
// spinner, shadow and ownership set here.
void MainPanel::ShowSettingsPage(SettingsPage page)
{
    BuildDialogs();
    ZPanelX* shown = Settei ? Settei->PageOf(page) : nullptr;
    if (!shown || !Settei->GetHWND()) {
        Apli->UpdLog("この設定画面はまだ使用できません");
        return;
    }
    Home->ViewGraphDialogSpinner(1);
    ViewShadowPanel(1);
    if (ZApplicationTitleBar* title = Settei->GetTitleBar()) {
        title->SetCaption(const_cast<char*>(TitleOf(page)));
        if (title->GetHWND()) InvalidateRect(title->GetHWND(), nullptr, TRUE);
    }
    Settei->SetPropertyPanel(shown);
    shown->InitPanel();
    OwnDialog(Settei->GetHWND(), true);
    if (shown->GetHWND()) {
        shown->OnSize(shown->GetHWND(), 0, 0);
        InvalidateRect(shown->GetHWND(), nullptr, TRUE);
    }
    Settei->ViewDialog();
    // Centred on the main window, but never past the screen's edges: a tall page scrolls.
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // The result is read as left, top, width and height, not as four edges, which is why right and
    // bottom go to Move unchanged.
    const RECT place = CentredDialogRect(*Apli->GetApliWRC(), shown->GetViewWidth(), shown->GetViewHeight(), work);
    Settei->Move(place.left, place.top, place.right, place.bottom, 1);
    Settei->OnSize(Settei->GetHWND(), 1, 1);
}

// Hides the dialog and lifts the dimming without applying any edits; CloseSettingsWithRules does
// that first and then calls this. Without a dialog window it does nothing.
void MainPanel::CloseSetteiDialog()
{
    if (!Settei || !Settei->GetHWND()) return;
    Settei->HideDialog();
    OwnDialog(Settei->GetHWND(), false);
    Home->ViewGraphDialogSpinner(0);
    if (ShadowPanel* shadow = Apli->GetShadowPanel(); shadow && shadow->GetHWND()) {
        SetTimer(shadow->GetHWND(), ZSHADOW_FADE_OUT, shadow->GetTime(), nullptr);
        ShowWindow(shadow->GetHWND(), SW_HIDE);
    }
}

// SC_CLOSE of the settings dialog: the shown page's edits take effect, then it closes.
void MainPanel::CloseSettingsWithRules()
{
    // A field still being typed in gives its text to its page when it loses the focus:
    // the page is applied with what the user typed.
    if (HWND focus = GetFocus(); focus && IsChild(Settei->GetHWND(), focus)) SetFocus(Settei->GetHWND());
    const SettingsPage page = Settei->ShownPage();
    switch (page) {
    case PAGE_THEMA:
        // Sent, not posted, so the new colours are in place before the dialog is hidden. The
        // parameter identifies the thema page, and the main window compares it before it acts.
        SendMessageA(Apli->GetApliHWND(), WM_COMMAND, 302, ThemaPageParam());
        break;
    case PAGE_CODE:
    case PAGE_TORIKOMI:
    case PAGE_KABUKADATA:
    case PAGE_KORVANE:
    case PAGE_CTRLPROP:
    case PAGE_BUNSEKI:
    case PAGE_MEMO:
        ApplySettingsPageStep(page, Settei->PageOf(page), this);
        break;
    // Pages without a case, such as the version page, close with no step of their own here.
    default:
        break;
    }
    CloseSetteiDialog();
}

// The cast to ZControl comes first because a base class pointer may differ in value from the
// page's own. Sender and receiver both take the value from here, so they compare equal; 0 stands
// for no dialog and is refused.
LPARAM MainPanel::ThemaPageParam() const
{
    return Settei ? reinterpret_cast<LPARAM>(static_cast<ZControl*>(Settei->GetThemaPage())) : 0;
}

// Without a dialog this gives -1, which is neither thema, so ToggleColorThema changes nothing.
int MainPanel::ChosenThema() const { return Settei ? Settei->GetThemaPage()->ChosenThema() : -1; }

bool MainPanel::RestoreChoiceMade() { return RestoreChoiceMadeStep(Settei ? Settei->PageOf(PAGE_FUKUGEN) : nullptr); }

// A second request during a running fetch is ignored. The spinner goes up before the start and
// comes down here only if the start fails; otherwise UpdaterFetched removes it when the result
// arrives.
void MainPanel::RequestUpdate()
{
    if (Fetch.Running()) return;
    ViewShadowWithSpinner(1);
    // The check may still be refreshing the same folder: the fetch waits for it first.
    if (!Fetch.Start(GetHWND(), MAINPANEL_UPDATER_FETCHED, 0, Apli->UpdateThreadHandle, Apli)) ViewShadowWithSpinner(0);
}

void MainPanel::UpdaterFetched()
{
    const bool fetched = Fetch.Finish(Apli->UpdaterFiles);
    ViewShadowWithSpinner(0);
    if (!fetched) {
        Apli->UpdLog("更新プログラムを取得できませんでした");
        ZMessageBoxA(GetHWND(), "更新プログラムを取得できませんでした。", "ソフトウエア更新", MB_OK | MB_ICONWARNING);
        return;
    }
    // The request is marked before the close is posted, so it is already set when the main window
    // handles the close. Posting lets this handler return first.
    Apli->UpdateRequested = 1;
    PostMessageA(Apli->GetApliHWND(), WM_SYSCOMMAND, SC_CLOSE, 1);
}

// The dialogs are built before the ids are examined, since several cases take pages from the
// dialog before ShowSettingsPage runs.
void MainPanel::OnPageCommand(HWND, WPARAM wParam, LPARAM lParam)
{
    BuildDialogs();
    switch (LOWORD(wParam)) {
    case 127: ShowSettingsPage(PAGE_BUNSEKI); break;
    case 147:
        // The step receives the command's parameter before the page is shown, so the page opens
        // with that work done.
        MemoPageStep(Settei ? Settei->PageOf(PAGE_MEMO) : nullptr, this, lParam);
        ShowSettingsPage(PAGE_MEMO);
        break;
    case 149:
        // The step runs while the import page is still the one shown. Closing then lets that
        // page's edits take effect, and only after that does the registration page take its place
        // in the same dialog.
        CsvRegistrationStep(Settei ? Settei->PageOf(PAGE_TORIKOMI) : nullptr,
                            Settei ? Settei->PageOf(PAGE_CSVTOUROKU) : nullptr);
        if (Settei) SendMessageA(Settei->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
        ShowSettingsPage(PAGE_CSVTOUROKU);
        break;
    case 152:
        // The open page is closed by its rules first; just swapping in the restore page would pass
        // over its edits.
        if (Settei) SendMessageA(Settei->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
        ShowSettingsPage(PAGE_FUKUGEN);
        break;
    case 173: ShowSettingsPage(PAGE_CODE); break;
    case 174: ShowSettingsPage(PAGE_KABUKADATA); break;
    case 175: ShowSettingsPage(PAGE_KORVANE); break;
    case 176: ShowSettingsPage(PAGE_DOWNLOAD); break;
    case 177: ShowSettingsPage(PAGE_TORIKOMI); break;
    case 179: ShowSettingsPage(PAGE_THEMA); break;
    case 323: ShowSettingsPage(PAGE_CTRLPROP); break;
    case 379: ShowSettingsPage(PAGE_IMPORTEXPORT); break;
    default: break;
    }
}

void MainPanel::OnPeriodCommand(HWND, WPARAM wParam, LPARAM lParam)
{
    PeriodView& periods = Home->Periods();
    const int id = LOWORD(wParam);
    // Ids 1125 to 1128 stand for periods 0 to 3, so 1127 opens period 2; the high word says
    // whether it is to be detached.
    if (id >= 1125 && id <= 1128) {
        ViewGraphDialog(periods, id - 1125, HIWORD(wParam) == PERIOD_DETACH_HIGH_WORD);
    } else if (id == 32914) {
        DockGraphDialog(periods, periods.PeriodOfTitleBar(reinterpret_cast<HWND>(lParam)));
    } else if (id == 61536) {
        // A window that belongs to no period gives a negative number, and nothing is closed.
        const int period = periods.PeriodOfWindow(reinterpret_cast<HWND>(lParam));
        if (period >= 0) CloseGraphDialog(periods, period);
    }
}
