/*
 * Builds the main window's state at creation and takes it down at the end. OnMainWndCreate makes
 * the application object, then the folders, then the log, in that order because the log's path is
 * set by SetUpFolders. The finished record goes into the window's extra bytes. OnMainWndDestroy
 * logs the end before it frees the object, while OnMainWndEndSession only writes the log and
 * leaves everything alive, as the session may yet go on.
 */
#include "MainWnd.h"

#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "SQLList.h"
#include "ZApliElement.h"
#include "ZApliWindow.h"
#include "ZDateText.h"
#include "ZSqlElement.h"

namespace {

// Log rows older than this many months are dropped at every start.
constexpr int kLogMonths = 3;

// The program's per-user folder: the application-data folder and the program's title.
std::string ApliFolder()
{
    char appData[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
    return std::string(appData) + "\\" + GetApliTitle();
}

// "%04d-%02d-%02d" of the day `months` months before today.
std::string MonthsAgo(int months)
{
    long long now = ZGetNow();
    char y[8], m[8], d[8];
    formatDate(now, "%Y", y, sizeof y);
    formatDate(now, "%m", m, sizeof m);
    formatDate(now, "%d", d, sizeof d);
    struct tm t {};
    GetDayOfDifferMonth(std::atoi(y), std::atoi(m), std::atoi(d), &t, -months);
    // The call also normalises the fields in place: a date such as 31 February 2023 would come out
    // as 3 March.
    _mktime64(&t);
    char text[32];
    // tm counts years from 1900 and months from 0, so 124 and 0 print as 2024-01.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return text;
}

// Zero-padded year-month-day text sorts in date order, so the dates can be compared as text. With
// a cut-off of 2024-01-15 a row dated 2024-01-15 goes and one dated 2024-01-16 stays.
void PruneLog(ZApliElement* apli, const std::string& cutoff)
{
    ZSqlElement* log = apli->GetLogSqlElm();
    SQLList* list = log->GetSqlList();
    // The list is the log element's own, so it is emptied first to leave the cut-off as the one
    // value for the one placeholder.
    list->InitSqlList();
    list->CreateElm()->CreateElm("date", SQL_TYPE_TEXT)->SetText(cutoff.c_str());
    ExecSqlElm2(*log->GetDb(), "DELETE FROM logtb WHERE date <= ?;", list, 1);
}

void SetUpFolders(ZApliElement* apli)
{
    std::string root = ApliFolder();
    std::string logFolder = root + "\\log";
    // CreateDirectoryA makes a single level, so the root must come before its log folder. On later
    // runs both calls fail because the folders exist, which is why the results are not looked at.
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA(logFolder.c_str(), nullptr);
    apli->SetApliFolderPath(root.c_str());
    apli->SetLogFolder(logFolder.c_str());
    apli->SetLogFile((logFolder + "\\log.zfc").c_str());
    apli->SetLogFileTxt((logFolder + "\\log.txt").c_str());
}

// The log opens, loses its old rows and records the start of the run; a log that
// cannot be opened is passed over.
void OpenLog(ZApliElement* apli)
{
    if (SQL_Open(apli->GetLogFile(), apli->GetLogSqlElm()->GetDb()) != 0) return;
    // This comes before the pruning, since the DELETE needs logtb to be there.
    apli->CreateLogDb();
    PruneLog(apli, MonthsAgo(kLogMonths));
    apli->UpdLog("****** velkarta_start ******");
    apli->WriteLogTxt();
}

}  // namespace

LRESULT OnMainWndCreate(HWND hwnd)
{
    auto* state = new MainWndState{};
    state->hwnd = hwnd;
    state->apli = new ZApliElement;
    ZApliElement* apli = state->apli;
    apli->SetApliTitle(GetApliTitle());
    apli->SetHInst(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE)));
    SetUpFolders(apli);
    OpenLog(apli);
    apli->SetApliHWND(hwnd);
    // Until this line the slot holds zero, so a handler that reads it during creation must accept
    // null. The window class has to reserve extra bytes for one pointer.
    SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(state));
    return 0;
}

void OnMainWndDestroy(MainWndState* state)
{
    // Without a record there is nothing to log or free, but the quit message below is still
    // posted.
    if (state) {
        // The slot is cleared before the deletes, so that a later message finds null instead of a
        // freed record.
        SetWindowLongPtrA(state->hwnd, 0, 0);
        state->apli->UpdLog("****** velkarta_end ******");
        state->apli->WriteLogTxt();
        delete state->apli;
        delete state;
    }
    PostQuitMessage(0);
}

void OnMainWndEndSession(MainWndState* state)
{
    if (!state) return;
    state->apli->UpdLog("****** velkarta_end_endsession ******");
    state->apli->WriteLogTxt();
}
