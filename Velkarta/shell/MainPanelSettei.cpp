// The main panel's settings dialog: showing a page, closing the dialog, and the commands
// that show pages.
#include "ChartApliElement.h"
#include "ChartHome.h"
#include "MainPanel.h"
#include "ZModalHook.h"

void MainPanel::ShowSettingsPage(SettingsPage)
{
    Apli->UpdLog("この設定画面はまだ使用できません");
}

void MainPanel::CloseSetteiDialog() {}

bool MainPanel::RestoreChoiceMade() { return false; }

void MainPanel::RequestUpdate()
{
    ZMessageBoxA(GetHWND(), "更新プログラムを取得できませんでした。", "ソフトウエア更新", MB_OK | MB_ICONWARNING);
}

void MainPanel::OnPageCommand(HWND, WPARAM wParam, LPARAM)
{
    // Only the low word is compared, so the notification code in the high word makes no
    // difference. An id not listed here has no effect.
    switch (LOWORD(wParam)) {
    case 127: ShowSettingsPage(PAGE_BUNSEKI); break;
    case 147: ShowSettingsPage(PAGE_MEMO); break;
    case 149: ShowSettingsPage(PAGE_CSVTOUROKU); break;
    case 152: ShowSettingsPage(PAGE_FUKUGEN); break;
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

// Home is used without a test, so the home panel must exist before these commands arrive.
void MainPanel::OnPeriodCommand(HWND, WPARAM wParam, LPARAM lParam)
{
    PeriodView& periods = Home->Periods();
    const int id = LOWORD(wParam);
    // Four consecutive ids stand for period indexes 0 to 3: 1127 gives 1127 - 1125 = 2. The high
    // word does not choose the period; it only sets the last argument, true for
    // PERIOD_DETACH_HIGH_WORD and false for other values.
    if (id >= 1125 && id <= 1128) {
        ViewGraphDialog(periods, id - 1125, HIWORD(wParam) == PERIOD_DETACH_HIGH_WORD);
    } else if (id == 32914) {
        // Here lParam is the handle of a title bar, not of the graph window, hence a different
        // look-up from the one for 61536.
        DockGraphDialog(periods, periods.PeriodOfTitleBar(reinterpret_cast<HWND>(lParam)));
    } else if (id == 61536) {
        // A negative index means that the window belongs to no period, and nothing is closed.
        const int period = periods.PeriodOfWindow(reinterpret_cast<HWND>(lParam));
        if (period >= 0) CloseGraphDialog(periods, period);
    }
}
