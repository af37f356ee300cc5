// The chart program's exit, on WM_DESTROY (and what of it the end of the session needs):
// named steps in order; before it, the close's question about a changed document.
#include <winsock2.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "AdPanel.h"
#include "ChartStartup.h"
#include "MainPanel.h"
#include "MainWnd.h"
#include "TitleBar.h"
#include "ZFileFolder.h"
#include "ZFtpSocket.h"
#include "ZNetLog.h"
#include "ZSizeBar.h"
#include "ZSplashWindow.h"
#include "Shared/SingleInstance.h"
#include "model/ChartApliElement.h"
#include "model/ChartFiles.h"
#include "view/ChartHome.h"
#include "zssl.h"

namespace {

ChartHome* Home(MainWndState& s) { return s.mainPanel ? s.mainPanel->GetHomePanel() : nullptr; }

void DestroyAndDelete(ZControl* c)
{
    if (!c) return;
    if (IsWindow(c->GetHWND())) DestroyWindow(c->GetHWND());
    delete c;
}

// How long the exit waits for the update check it stopped: its connection and replies
// have bounds of their own, several times this, which a user should not wait through.
constexpr DWORD kUpdateCheckExitMs = 3000;

// ---- steps ----

// What is left on the screen goes first: the floating strips outlive the hidden main
// window otherwise. A copy started from now on waits for this one to end.
void Leaving(MainWndState& s)
{
    AnnounceClosing("Velkarta");
    if (ChartHome* home = Home(s)) home->CloseStrips();
}

void SaveSettings(MainWndState& s)
{
    ChartStyleSettings daily = s.apli->StartStyle;
    if (ChartHome* home = Home(s)) home->ReadStyleSettings(daily);
    SaveSettingsAtExit(s.apli, daily);
}

void SaveGraphData(MainWndState& s) { SaveGraphDataAtExit(s.apli); }

void StopWorkers(MainWndState& s)
{
    if (s.mainPanel && !s.mainPanel->StopWorkers()) {
        // The worker still uses the panel and the price database: nothing may be freed
        // under it. Its copy is staged and its writes are one transaction, so ending here
        // leaves what a killed process leaves, which the next start mends and reports.
        // The settings and the graph data are files no worker touches: they are kept.
        s.apli->UpdLog("作業スレッドが終了しないため、設定を保存して終了します");
        SaveSettings(s);
        SaveGraphData(s);
        s.apli->WriteLogTxt();
        TerminateProcess(GetCurrentProcess(), 1);
    }
    if (!EndUpdateCheck(s.apli, true, kUpdateCheckExitMs)) {
        s.updateCheckLeft = true;
        s.apli->UpdLog("更新確認が終わらないため、待たずに終了します");
    }
    if (s.splashThread) {
        s.splash->IsThFlag(0);
        WaitForSingleObject(s.splashThread, INFINITE);
        CloseHandle(s.splashThread);
        s.splashThread = nullptr;
    }
}

void LogEnd(MainWndState& s)
{
    s.apli->UpdLog("****** velkarta_end ******");
    s.apli->WriteLogTxt();
    CleanMyCreateTmpFile(s.apli);
}

void Windows(MainWndState& s)
{
    if (s.splashBitmap) DeleteObject(s.splashBitmap);
    s.splashBitmap = nullptr;
    DestroyAndDelete(s.splash);
    DestroyAndDelete(s.titleBar);
    DestroyAndDelete(s.leftBar);
    DestroyAndDelete(s.rightBar);
    DestroyAndDelete(s.topBar);
    DestroyAndDelete(s.bottomBar);
    s.splash = nullptr;
    s.titleBar = nullptr;
    s.leftBar = nullptr;
    s.rightBar = nullptr;
    s.topBar = nullptr;
    s.bottomBar = nullptr;
    if (ChartHome* home = Home(s)) home->EndEditing();
    DestroyAndDelete(s.mainPanel);
    s.mainPanel = nullptr;
}

// The side browser's runtime ends on this thread, before ZWebView.dll is unloaded.
void Browser(MainWndState&) { ShutdownWebView(); }

// A program installed in the per-user folder has the older installation's folder here.
void TempFolder(MainWndState& s)
{
    // The move's target is the per-user data folder, whatever folder the settings chose.
    const std::string data = std::string(s.apli->GetApliFolderPath()) + "\\data";
    ResetTempFolder(s.apli->GetTempFolder(), s.apli->GetApliDir(), ChartOldLayoutTrees(data.c_str()), ChartTempNames(),
                    false);
}

void DataServer(MainWndState& s) { EndServerSession(s.apli); }

void Updater(MainWndState& s)
{
    if (s.apli->UpdateRequested) StartRequestedUpdater(s.apli);
}

void Network(MainWndState& s)
{
    ZSSL_CTX_free(s.apli->SslCtx);
    s.apli->SslCtx = nullptr;
    ZWSACleanup();
}

struct Step {
    const char* name;
    void (*run)(MainWndState&);
};

const Step kExitSteps[] = {
    {"画面の片付け", Leaving},
    {"作業スレッドの停止", StopWorkers},
    {"ログ", LogEnd},
    {"設定の保存", SaveSettings},
    {"graphdataの保存", SaveGraphData},
    {"ウィンドウ", Windows},
    {"ブラウザ", Browser},
    {"一時フォルダ", TempFolder},
    {"データサーバー", DataServer},
    {"アップデート", Updater},
    {"ネットワーク", Network},
};

}  // namespace

LRESULT OnMainWndDestroy(MainWndState* state)
{
    StopWatchingMainWndFocus();
    if (state) {
        SetWindowLongPtrA(state->hwnd, 0, 0);
        for (const Step& step : kExitSteps) step.run(*state);
        if (!state->updateCheckLeft) {
            ZSetNetLogWriter(nullptr, nullptr);  // its writer is the object deleted here
            delete state->apli;
        }
        std::free(state);
    }
    PostQuitMessage(0);
    return 0;
}

namespace {

// The document question of a close or of the session's end; true when it may go on. A
// question already on the screen answers for both: nothing goes on before it is answered.
bool DocumentMayClose(MainWndState& s)
{
    if (s.closeAsked) return false;
    if (!s.mainPanel) return true;
    s.closeAsked = true;
    const bool go = s.mainPanel->ConfirmDocumentClose();
    s.closeAsked = false;
    return go;
}

}  // namespace

LRESULT OnMainWndClose(MainWndState* state, HWND hwnd)
{
    if (state && !state->sessionEndAnswered && !DocumentMayClose(*state)) return 0;
    DestroyWindow(hwnd);
    return 0;
}

LRESULT OnMainWndQueryEndSession(MainWndState* state)
{
    if (!state) return TRUE;
    if (!DocumentMayClose(*state)) return FALSE;
    state->sessionEndAnswered = true;
    return TRUE;
}

LRESULT OnMainWndEndSession(MainWndState* state, BOOL ending)
{
    if (state && !ending) state->sessionEndAnswered = false;
    if (!state || !ending) return 0;
    state->apli->UpdLog("****** velkarta_end_endsession ******");
    state->apli->WriteLogTxt();
    StopWorkers(*state);
    SaveSettings(*state);
    SaveGraphData(*state);
    CleanMyCreateTmpFile(state->apli);
    return 0;
}
