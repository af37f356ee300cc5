/*
 * Runs the update check on a thread that works on a heap record of its own. StartUpdateCheck fills
 * the record and starts the thread; EndUpdateCheck takes the result over and clears the record
 * pointer and thread handle, and UpdateCheckEnded is the same call without waiting. A null thread
 * handle means that no check is outstanding.
 */
#include "StoreUpdater.h"

#include <string>
#include <tuple>

#include "Shared/UpdaterStart.h"
#include "StoreApliElement.h"
#include "ZFileListX.h"
#include "ZSjisText.h"

const char* const kStoreProgramFiles[6] = {"ZSetting.dll",   "ZFC.dll",        "sqlite3.dll",
                                           "quotefetch.exe", "indexfetch.exe", "korvane.exe"};

void StartUpdateCheck(StoreApliElement* app)
{
    app->NeedUpdateFileStr[0] = '\0';
    app->UpdateCheckFiles = std::make_unique<ZFileListX>();
    for (const char* name : kStoreProgramFiles) app->UpdateCheckFiles->CreateElm()->SetFileName(name);
    auto* check = new ZUpdateCheckData;
    // The thread gets copies of the settings, each bounded by the size in its row; the pin's is
    // 128, the others' 260.
    for (auto [to, from, size] : {std::tuple<char*, const char*, size_t>{check->FtpServerName, app->FtpServerName, 260},
                                  {check->FtpPortStr, app->FtpPortStr, 260},
                                  {check->FtpUserName, app->FtpUserName, 260},
                                  {check->FtpPassword, app->FtpPassword, 260},
                                  {check->FtpServerPinSha256, app->FtpServerPinSha256, 128},
                                  {check->UpdaterFolderPath, app->UpdaterFolderPath, 260}})
        sjis::Copy(to, size, from);
    // Only a pointer is passed, so the list has to outlive the thread.
    check->UpdateCheckFileList = app->UpdateCheckFiles.get();
    check->NeedUpdateFileStr[0] = '\0';
    app->UpdateCheck = check;
    app->UpdateCheckThread = CreateThread(nullptr, 0, SSL_CreateNeedUpdateThread, check, 0, nullptr);
}

bool UpdateCheckEnded(StoreApliElement* app) { return EndUpdateCheck(app, false, 0); }

bool EndUpdateCheck(StoreApliElement* app, bool stop, DWORD waitMs)
{
    if (!app->UpdateCheckThread) return true;
    if (stop) app->UpdateCheck->StopRequested = 1;
    if (WaitForSingleObject(app->UpdateCheckThread, waitMs) != WAIT_OBJECT_0) {
        // A mere poll leaves record, list and handle in place for the next call.
        if (!stop) return false;
        // Still running at exit: its record and file list stay for it.
        app->UpdateCheckFiles.release();
    } else {
        // A stopped or failed check leaves its result empty and the earlier one stands.
        if (app->UpdateCheck->NeedUpdateFileStr[0])
            sjis::Copy(app->NeedUpdateFileStr, sizeof app->NeedUpdateFileStr, app->UpdateCheck->NeedUpdateFileStr);
        // The wait has shown that the thread is over, so nothing else uses the record now.
        delete app->UpdateCheck;
    }
    app->UpdateCheck = nullptr;
    // Closing the handle does not end a thread that is still running.
    CloseHandle(app->UpdateCheckThread);
    app->UpdateCheckThread = nullptr;
    return true;
}

void StartRequestedUpdater(StoreApliElement* app)
{
    std::string why;
    if (!StartUpdater("korvane", *app, app->UpdaterFiles, why))
        app->UpdLog(("更新プログラムを起動しませんでした: " + why).c_str());
}
