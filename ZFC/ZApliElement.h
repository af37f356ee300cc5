// The base of each program's application object: what every floor reads of it
// (ZApliState.h), made here with its temporary-file lists, its log connection and the
// pop-ups all panels share, and its log.
#pragma once

#include <windows.h>

#include <mutex>

#include "ZApliState.h"
#include "ZfcExport.h"

// The most rows a program's log keeps unless it says otherwise (PruneLog): far more than
// the chart program writes in the three months it keeps them (some 40 rows a start), so
// the bound bites only on a flood, and a dump of the whole log stays short.
constexpr int ZLOG_MAX_ROWS = 50000;

class ZFC_API ZApliElement : public ZApliState {
public:
    ZApliElement();
    // Closes the log, frees the lists and the log connection and clears the account's
    // password. Temporary files on disk are the program's to clean up beforehand.
    ~ZApliElement() override;

    // Stores the main window; the shared pop-ups get their windows owned by it.
    void SetApliHWND(HWND main);

    // The log (LogFile, table logtb) once the program opened it into GetLogSqlElm(),
    // and its text dump into LogFileTxt. Safe from any thread; nothing happens while the
    // log is not open.
    void CreateLogDb();
    // One row: the date and time of this call and the text. A non-empty update-account
    // password inside the text is masked. Now and then the rows past the newest
    // ZLOG_MAX_ROWS (or PruneLog's bound) are deleted, so the log keeps its bound in a
    // long run.
    void UpdLog(const char* text);
    // Deletes the rows dated on or before `cutoffDate` ("%04d-%02d-%02d"; null: none by
    // date), then every row past the newest `maxRows`, the bound UpdLog keeps from now on.
    void PruneLog(const char* cutoffDate, int maxRows = ZLOG_MAX_ROWS);
    // Every row as "date,time,naiyo" CR LF in date and time order; line breaks inside a
    // text are written as the two characters \r and \n, so a row stays one line. The rows
    // go to the file one at a time.
    void WriteLogTxt();

    ZApliElement(const ZApliElement&) = delete;
    ZApliElement& operator=(const ZApliElement&) = delete;

private:
    void CreateSharedPopups();
    void DestroySharedPopups();
    void SetDateTexts();
    bool LogIsOpen() const;

    // The log connection, its list and its text file are used by one call at a time.
    std::mutex LogLock;
    // The most rows the log keeps, and the rows written since UpdLog last kept the log to
    // it (under LogLock).
    int LogMaxRows = ZLOG_MAX_ROWS;
    int LogRowsSinceCount = 0;
};

// The application object that a panel's or control's ZApliState belongs to.
inline ZApliElement* ApliElementOf(ZApliState* state)
{
    return static_cast<ZApliElement*>(state);
}

// Run at program exit: deletes the document working copies of GetMyCreateTmpFileList()
// whose owner record still names this Windows user, each opened read-only with up to
// four attempts 100 ms apart. Copies another user has taken over, and copies that
// cannot be opened or read, stay on disk. The entries stay in the list, the deleted ones
// marked (ZTmpFileListXElement::isDel).
ZFC_API void CleanMyCreateTmpFile(ZApliElement* app);
