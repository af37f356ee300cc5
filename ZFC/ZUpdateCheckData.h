// The record the update check and the program share: the update account, the program
// files to compare and the check's result. It is the base of the application object,
// which every floor reads, so it lies with the application object's state in core; the
// check itself is in ZUpdateCheck.h.
#pragma once

#include <atomic>

#include "ZfcExport.h"

class ZFileListX;

// What the update check reads from the program and writes back: the program's
// application object derives from this record and fills it from its settings before
// the thread starts. The thread reads the account and the lists and writes
// NeedUpdateFileStr once; the program reads it after the thread has ended.
struct ZFC_API ZUpdateCheckData {
    ZUpdateCheckData();
    virtual ~ZUpdateCheckData();

    char FtpServerName[260];  // the data server's host name, checked against its certificate
    char FtpPortStr[260];     // decimal port, "60000" by default
    char FtpUserName[260];
    char FtpPassword[260];    // never written to a log
    // SHA-256 of the server's certificate (64 hex digits) for a server with a private
    // certificate; empty: the certificate must chain to a trusted root.
    char FtpServerPinSha256[128];
    // The time zone of the server's listed file times: "UTC" (the default, as the FTP
    // daemon lists them), "local" (this machine's zone) or an offset such as "+09:00".
    char FtpListingTimeZone[16];
    char UpdaterFolderPath[260];
    ZFileListX* UpdateCheckFileList;  // the program's files, by name; not owned
    // The result: quoted full paths of the program files to update, one after the other.
    char NeedUpdateFileStr[4096];
    // Set by the program to end a running check early: the thread looks at it between
    // its steps, before each download and between the pieces of a transfer, and then
    // ends as a failed check (each step's own wait is bounded).
    std::atomic<int> StopRequested{0};
};
