// The price-data workers of the main panel (backup, restore, CSV import, the outside
// service's download): one at a time, their handles kept by the UI thread, stopped by
// flag and awaited before the program saves or frees what they use.
#include "MainPanel.h"
#include "SetteiDialog.h"
#include "ZModalHook.h"
#include "intake/IntakeSteps.h"
#include "model/ChartApliElement.h"
#include "model/KabukaBackup.h"

MainPanel::WorkerRoutine MainPanel::WorkerRoutines[WORKER_COUNT] = {BackupKabukaThread, RestoreKabukaThread,
                                                                  ImportCsvFilesThread, DownloadKabuPlusThread};

DWORD MainPanel::WorkerFinishMs = kWorkerFinishMs;
DWORD MainPanel::WorkerCancelMs = kWorkerCancelMs;

void MainPanel::FinishWorkers()
{
    for (HANDLE& h : Workers) {
        if (h && WaitForSingleObject(h, 0) == WAIT_OBJECT_0) {
            CloseHandle(h);
            h = nullptr;
        }
    }
}

bool MainPanel::AnyWorkerRunning()
{
    FinishWorkers();
    for (HANDLE h : Workers)
        if (h) return true;
    return false;
}

bool MainPanel::StartWorker(Worker kind)
{
    // A backup, a restore and an import (or download) never run together: they read and
    // write the same price database and files.
    if (AnyWorkerRunning()) return false;
    WorkerRoutine routine = WorkerRoutines[kind];
    if (!routine) {
        Apli->UpdLog("この処理はまだ使用できません");
        return false;
    }
    // What the worker needs is copied here, on the UI thread.
    if (!PrepareIntakeWorker(this, kind)) return false;
    WorkersStopping = 0;
    WorkersCancel = 0;
    if (kind == WORKER_DOWNLOAD) CancelDownload = 0;
    ViewWorkerShadow(kind, 1);
    Workers[kind] = CreateThread(nullptr, 0, routine, this, 0, nullptr);
    if (!Workers[kind]) ViewWorkerShadow(kind, 0);
    return Workers[kind] != nullptr;
}

void MainPanel::ViewWorkerShadow(Worker kind, int on)
{
    // The download runs from the open settings dialog: its own overlay dims it, and the
    // dialog takes no input (neither clicks nor keys) until the download ends. The other
    // workers run with the dialog closed, behind the main window's shadow.
    const bool overDialog = kind == WORKER_DOWNLOAD && Settei && Settei->GetHWND();
    if (overDialog) {
        Settei->ViewShadowPanelWithSpinner(on);
        EnableWindow(Settei->GetHWND(), on ? FALSE : TRUE);
    } else {
        ViewShadowWithSpinner(on);
    }
    ShadowedWorker = on ? kind : WORKER_COUNT;
}

void MainPanel::WorkerEnded()
{
    FinishWorkers();
    if (ShadowedWorker != WORKER_COUNT) ViewWorkerShadow(ShadowedWorker, 0);
}

bool MainPanel::StopWorkers()
{
    WorkersStopping = 1;
    CancelDownload = 1;
    bool stopped = true;
    for (HANDLE& h : Workers) {
        if (!h) continue;
        // A backup or restore under way is let finish; one that takes too long is cancelled.
        if (WaitForSingleObject(h, WorkerFinishMs) == WAIT_TIMEOUT) {
            Apli->UpdLog("作業の終了を待っています");
            InterlockedExchange(&WorkersCancel, 1);
            if (WaitForSingleObject(h, WorkerCancelMs) == WAIT_TIMEOUT) {
                stopped = false;
                continue;
            }
        }
        CloseHandle(h);
        h = nullptr;
    }
    // The files a restore replaced, still being deleted.
    if (stopped) WaitReplacedKabukaDelete();
    return stopped;
}

void MainPanel::OnWorkerCommand(HWND, WPARAM wParam, LPARAM)
{
    switch (LOWORD(wParam)) {
    case 150:
        CloseSetteiDialog();
        StartWorker(WORKER_IMPORT);
        break;
    case 153:
        if (!RestoreChoiceMade()) {
            ZMessageBoxA(GetHWND(), "復元日時が選択されていません。", "", MB_OK);
            break;
        }
        CloseSetteiDialog();
        StartWorker(WORKER_RESTORE);
        break;
    case 156:
        StartWorker(WORKER_DOWNLOAD);
        break;
    case 165:
        // Closed as the user closes it, so the page that asked (the store link) is saved.
        if (Settei && Settei->GetHWND() && IsWindowVisible(Settei->GetHWND()))
            SendMessageA(Settei->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
        StartWorker(WORKER_BACKUP);
        break;
    default:
        break;
    }
}
