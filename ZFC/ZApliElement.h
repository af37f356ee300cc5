// The base of each program's application object: what every floor reads of it
// (ZApliState.h), made here with its temporary-file lists, its log connection and the
// pop-ups all panels share, and its log.
#pragma once

#include <windows.h>

#include <mutex>

#include "ZApliState.h"
#include "ZfcExport.h"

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
    // password inside the text is masked.
    void UpdLog(const char* text);
    // Every row as "date,time,naiyo" CR LF in date and time order; line breaks inside a
    // text are written as the two characters \r and \n, so a row stays one line.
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
