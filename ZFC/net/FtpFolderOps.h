// The folder operations of the FTP client written once over a control connection that
// is either TLS (the SSL_ operations and the update check) or plain (their twins).
//
// Remote paths travel as the server names them (UTF-8), so that a name whose Shift-JIS
// form is a twin character (a wave dash shown as ～) is still asked for by its own
// bytes; beside them goes the Shift-JIS form that captions, logs and entry paths show.
//
// A transfer that the server opened ("150") and then did not confirm ("226"), or a
// command that got no whole reply, ends the control session on this side as the data
// server does on its side: every later command on the connection fails at once, and
// the operations that walk a tree stop and report the tree as incomplete.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <functional>
#include <string>

#include "FtpData.h"
#include "FtpFileList.h"
#include "FtpListingParse.h"
#include "ZFileListX.h"
#include "zssl.h"

class ZControl;

namespace ftpops {

// A remote path as the server names it (UTF-8) and as it is shown (Shift-JIS).
struct RemotePath {
    std::string server;
    std::string shown;
    // A path given by a caller in Shift-JIS.
    static RemotePath FromShown(const std::string& sjis);
    RemotePath Child(const std::string& serverName, const std::string& shownName) const;
};

// A folder's listing: the entries, and each entry's name as the server wrote it.
struct Listing {
    FtpFileList entries;
    ftplisting::Names names;
    // The server's name of the i-th entry.
    const std::string& ServerName(size_t i) const { return names.server[i]; }
};

// How a transfer ended.
enum class Outcome {
    Done,    // opened, every byte came, and the server confirmed it
    Failed,  // refused before it opened, or confirmed but incomplete: the session goes on
    Lost,    // broken off after it opened, or no reply: the session is over
};

class Connection {
public:
    Connection(in_addr address, const ftplisting::Zone& zone) : address_(address), zone_(zone) {}
    virtual ~Connection() = default;

    // The directory's listing; false when it did not arrive whole and confirmed, or the
    // session ended before it was read through (logged). Entries carry full paths unless
    // `withPaths` is false.
    bool List(const RemotePath& directory, Listing& out, bool withPaths = true);
    // A command (UTF-8, with its CR LF) whose whole reply must hold one of the texts.
    bool Command(const std::string& command, const char* expected1, const char* expected2 = nullptr);
    // "RETR path" into the open file. `refusal` receives the server's reply when it
    // refused or broke off the transfer; `opened` is called once it starts, `received`
    // with the running total.
    Outcome Retrieve(const std::string& serverPath, long long size, HANDLE file, std::string& refusal,
                     const std::function<void()>& opened, const std::function<void(long long)>& received);
    // False once the session is over (ended by either side).
    virtual bool IsOpen() = 0;
    // Every wait of the commands and transfers that follow (their replies, data channels
    // and data) ends by this tick (GetTickCount64) as well as by its own bound; 0 (the
    // default) sets none.
    void SetDeadline(ULONGLONG tick) { deadline_ = tick; }

protected:
    ULONGLONG Deadline() const { return deadline_; }
    virtual bool Send(const std::string& utf8) = 0;
    // One whole reply, by the deadline when one is set: its code, or 0 when none came.
    virtual int Read(std::string& reply) = 0;
    // Secures a connected data channel (TLS: the handshake); plain: nothing to do.
    virtual bool Secure(ftpdata::Channel& ch) = 0;
    // Ends the session on this side.
    virtual void EndSession() = 0;

private:
    int Exchange(const std::string& command, std::string& reply);
    Outcome Transfer(const std::string& command, const std::function<bool(ftpdata::Channel&)>& read,
                     std::string& reply);
    // Ends the session and logs why (Shift-JIS).
    void Lose(const std::string& why);

    in_addr address_;
    ftplisting::Zone zone_;
    ULONGLONG deadline_ = 0;
};

class TlsConnection : public Connection {
public:
    TlsConnection(ZSSL* tls, ZSSL_CTX* ctx, in_addr address, const ftplisting::Zone& zone = ftplisting::ProcessZone())
        : Connection(address, zone), tls_(tls), ctx_(ctx)
    {
    }
    bool IsOpen() override;

protected:
    bool Send(const std::string& utf8) override;
    int Read(std::string& reply) override;
    bool Secure(ftpdata::Channel& ch) override;
    void EndSession() override;

private:
    ZSSL* tls_;
    ZSSL_CTX* ctx_;
};

class PlainConnection : public Connection {
public:
    PlainConnection(SOCKET sock, in_addr address, const ftplisting::Zone& zone = ftplisting::ProcessZone())
        : Connection(address, zone), sock_(sock)
    {
    }
    bool IsOpen() override { return sock_ != INVALID_SOCKET && !ended_; }

protected:
    bool Send(const std::string& utf8) override;
    int Read(std::string& reply) override;
    bool Secure(ftpdata::Channel&) override { return true; }
    void EndSession() override;

private:
    SOCKET sock_;
    bool ended_ = false;
};

void ShowCaption(ZControl* control, const std::string& text);
bool Cancelled(const int* cancel);

// Tree operations: true when everything the tree holds was handled (cancelling is not a
// failure); false when a listing, a name or a file failed (each logged).
bool RecyncDir(Connection& c, const RemotePath& remoteDirectory, const std::string& name,
               const std::string& localFolder, int* cancel, ZControl* control);
bool DownloadDir(Connection& c, const RemotePath& remoteDirectory, const std::string& name,
                 const std::string& localFolder, int* cancel, ZControl* control,
                 const std::function<void(int)>& position);
bool DeleteRemoteFile(Connection& c, const RemotePath& path, ZControl* control);
int DeleteRemoteDir(Connection& c, const RemotePath& path, long long* size, int* cancel, ZControl* control);
void RecyncFile(Connection& c, long long* size, int* cancel, ZControl* control, FtpFileList* server,
                const std::string& localFolder);
// The tree's size; 0 when a listing of the tree failed (1 when cancelled before starting).
int GetSizeDir(Connection& c, const RemotePath& path, long long* size, int* cancel);
bool MakeDir(Connection& c, const std::string& parent, const std::string& name);
void HanteiCopyNeedUpdate(Connection& c, ZCopyFileListXElement* copy, ZControl* control);
// The listing in the caller's list (Shift-JIS paths); false and the list unchanged on failure.
bool PrepareList(Connection& c, const std::string& directory, FtpFileList* list);

// The download position (1 to 100) is handed to this.
using Position = std::function<void(int)>;
// The bytes of the file received so far, after each chunk.
using Received = std::function<void(long long)>;
// remoteDirectory/serverName into localFolder\name: through a "~$" file that replaces
// the local file only when the whole file arrived. False when it did not (logged).
bool DownloadFile(Connection& c, const RemotePath& remoteDirectory, const std::string& serverName,
                  const std::string& name, long long size, const std::string& localFolder, ZControl* control,
                  const Position& position, const Received& bytes = {});

}  // namespace ftpops
