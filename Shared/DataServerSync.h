// The reference-file sync with the maker's data server, one implementation for both
// programs: the login over FTP with explicit TLS (the server's certificate verified, or
// matched against a pinned fingerprint, before the user name is sent), the keep-alive
// before each folder or file (NOOP; a "421 Timeout.", a failed read or ten stray replies
// lead to a new login), the mirror of a server folder (local files the server no
// longer lists are deleted, but only after a whole, confirmed listing) and the fetch of
// one file. A file that needs fetching arrives in a "~$" file beside it and replaces the
// local copy only when it came whole, so a failed transfer keeps the old copy.
//
// Every wait is bounded: the name lookup, the connect (a data channel's too), the
// handshake and each reply wait at most 10 s as a whole, no step starts once
// DATASYNC_LAST_START_MS have passed since the session began, a transfer in progress
// (however steadily a slow server sends, a TLS record a byte at a time included) ends by
// the deadline, a listing past 1 MiB is not read further, and a mirror goes no deeper than
// four folders. Over all of them lies the session's one deadline, DATASYNC_DEADLINE_MS
// from its start: every wait of the lookup, the connect, the login, the keep-alive, the
// transfers and the close ends by it, however many steps each come just in time, so a
// dead, silent, slow, flooding or untrusted server ends a sync within it. A local folder
// is made only for a server folder whose own listing arrived whole, so nothing is made
// for the names still listed when time runs out.
//
// The chart program reports its progress (log lines and status texts) through a
// reporter; the store program syncs silently (no reporter). What a listing refused, and
// the files a folder fetches, are one log line each however many they are.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <string>
#include <vector>

#include "zssl.h"

class FtpFileElement;

// The data account and where the server is. Texts as the settings hold them; the
// password is wiped when the session ends and never reaches a log.
struct DataServerLogin {
    std::string host;
    std::string port = "60000";
    std::string user;
    std::string password;
    std::string pinSha256;  // empty: the certificate must chain to a trusted root
};

// What a sync reports. The default reports nothing.
class DataSyncReporter {
public:
    virtual ~DataSyncReporter() = default;
    virtual void Log(const char*) {}
    virtual void Status(const char*) {}
};

// The longest a start-up sync takes, and the moment after which it starts no step.
constexpr DWORD DATASYNC_DEADLINE_MS = 30000;
constexpr DWORD DATASYNC_LAST_START_MS = 20000;

// A session's time bound (tests shorten it); the deadline leaves at least ZFTP_WAIT_MS
// after the last start. Each step's own wait (ZFTP_WAIT_MS) stays as it is.
struct DataSyncBounds {
    DWORD deadlineMs = DATASYNC_DEADLINE_MS;
    DWORD lastStartMs = DATASYNC_LAST_START_MS;
};

class DataServerSession {
public:
    // The time bound starts here.
    explicit DataServerSession(const DataServerLogin& login, DataSyncReporter* reporter = nullptr,
                               DataSyncBounds bounds = {});
    ~DataServerSession();

    // The login dialogue: connect, "AUTH TLS", verified handshake, "PBSZ 0", "PROT P",
    // USER, PASS, "OPTS UTF8 ON", "TYPE I". False at the first step that failed.
    bool Login();
    // Ends the current connection and logs in again (status texts and log line).
    bool ReconnectFtpServer();
    // The keep-alive, then the mirror or the fetch. False when the item was skipped or
    // did not come whole.
    bool KeepAliveMirror(const char* serverFolder, const char* localFolder);
    bool KeepAliveFetchFile(const char* serverFolder, const char* fileName, const char* localFolder);
    // Makes localFolder a copy of serverFolder, sub-folders first.
    bool MirrorFtpDirectory(const char* serverFolder, const char* localFolder);
    // Brings localFolder\fileName up to date; a file the server does not list is left.
    bool FetchFtpFile(const char* serverFolder, const char* fileName, const char* localFolder);
    // "NOOP" and "QUIT", each reply awaited at most 3 s, then the connection is closed,
    // all by the session's deadline (what is left then goes unsent).
    void Close();
    // The same for a session kept open long past its deadline (the chart program's, at its
    // exit): within 6 s from now as a whole, the TLS close included.
    void CloseAtExit();

    bool IsOpen() const;
    // True once no further step may start.
    bool OutOfTime() const;

    DataServerSession(const DataServerSession&) = delete;
    DataServerSession& operator=(const DataServerSession&) = delete;

private:
    // The deadline of the transfers made while it lives.
    struct TransferBound {
        explicit TransferBound(const DataServerSession& s);
        ~TransferBound();
    };
    static constexpr int kMirrorDepthMax = 4;
    bool Mirror(const char* serverFolder, const char* localFolder, int depth);
    bool KeepAlive(const char* serverFolder);
    // False once no step may start, logged once per session with the folder at hand.
    bool TimeLeft(const char* serverFolder);
    bool Expect(const char* command, const char* expected);
    bool ReplyWithin(DWORD ms, std::string& reply);
    bool NeedsUpdate(const char* localPath, long long listedSize, long long listedTime) const;
    // The bytes to fetch of one folder or file, and those received so far.
    struct DownloadCount {
        long long total = 0;
        long long done = 0;
    };
    // Fetches one file, showing "ダウンロード中%d％" of the count after each chunk.
    bool Download(const char* serverFolder, const char* name, long long size, const char* localFolder,
                  DownloadCount& count);
    // The files a folder fetches, logged before the first download: "needupdata_" and
    // the name for one, one line of the first few and the count for more.
    void LogNeedUpdate(const std::vector<FtpFileElement*>& flagged);
    // The end of a folder or file: the status cleared and "サーバー接続完了_" logged.
    void Finished(const char* serverFolder);
    void CloseBy(ULONGLONG tick);
    void Drop();
    DWORD Elapsed() const;
    void Log(const std::string& line);
    void Status(const char* text);

    DataServerLogin login_;
    DataSyncReporter* reporter_;
    DataSyncBounds bounds_;
    DWORD started_;
    ULONGLONG deadline_;  // the tick by which every wait of the session ends
    SOCKET sock_ = INVALID_SOCKET;
    in_addr address_{};
    ZSSL_CTX* ctx_ = nullptr;
    ZSSL* tls_ = nullptr;
    bool outOfTimeLogged_ = false;
};

// The share of the bytes to fetch that has arrived, in whole percent (cut, not rounded);
// 100 when there is nothing to fetch.
int DownloadPercent(long long done, long long total);

// One item of a start-up sync: a folder to mirror, or one file to fetch.
struct DataSyncItem {
    bool mirror;
    std::string serverFolder;
    std::string fileName;  // the file of a fetch
    std::string localFolder;
};

// Logs in and brings each item up to date in order, each after its keep-alive. A failed
// login ends the sync at once; so does the time bound.
void SyncServerData(DataServerSession& session, const std::vector<DataSyncItem>& items);
