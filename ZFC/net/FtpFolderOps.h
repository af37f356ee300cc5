// The folder operations of the FTP client written once over a control connection that
// is either TLS (the SSL_ operations) or plain (their twins).
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <functional>
#include <string>

#include "FtpFileList.h"
#include "ZFileListX.h"
#include "zssl.h"

class ZControl;

namespace ftpops {

class Connection {
public:
    virtual ~Connection() = default;
    // The listing of a directory appended to the list (paths included); false when the
    // listing failed (the list is then unchanged).
    virtual bool List(const std::string& directory, FtpFileList* list) = 0;
    // A command whose reply must hold one of the texts.
    virtual bool Command(const std::string& command, const char* expected1, const char* expected2 = nullptr) = 0;
    // RETR into the open file: false when the server refused it (its reply in `refusal`)
    // or the transfer did not complete. `opened` is called once the transfer starts,
    // `received` with the running total.
    virtual bool Retrieve(const std::string& path, long long size, HANDLE file, std::string& refusal,
                          const std::function<void()>& opened, const std::function<void(long long)>& received) = 0;
};

class TlsConnection : public Connection {
public:
    TlsConnection(ZSSL* tls, ZSSL_CTX* ctx, in_addr address) : tls_(tls), ctx_(ctx), address_(address) {}
    bool List(const std::string& directory, FtpFileList* list) override;
    bool Command(const std::string& command, const char* expected1, const char* expected2) override;
    bool Retrieve(const std::string& path, long long size, HANDLE file, std::string& refusal,
                  const std::function<void()>& opened, const std::function<void(long long)>& received) override;

private:
    ZSSL* tls_;
    ZSSL_CTX* ctx_;
    in_addr address_;
};

class PlainConnection : public Connection {
public:
    PlainConnection(SOCKET sock, in_addr address) : sock_(sock), address_(address) {}
    bool List(const std::string& directory, FtpFileList* list) override;
    bool Command(const std::string& command, const char* expected1, const char* expected2) override;
    bool Retrieve(const std::string& path, long long size, HANDLE file, std::string& refusal,
                  const std::function<void()>& opened, const std::function<void(long long)>& received) override;

private:
    SOCKET sock_;
    in_addr address_;
};

void ShowCaption(ZControl* control, const std::string& text);
bool Cancelled(const int* cancel);
std::string CurrentYear();

void RecyncDir(Connection& c, const std::string& remoteDirectory, const std::string& name,
               const std::string& localFolder, int* cancel, ZControl* control);
bool DeleteRemoteFile(Connection& c, const std::string& path, ZControl* control);
int DeleteRemoteDir(Connection& c, const std::string& path, long long* size, int* cancel, ZControl* control);
void RecyncFile(Connection& c, long long* size, int* cancel, ZControl* control, FtpFileList* server,
                const std::string& localFolder);
int GetSizeDir(Connection& c, const std::string& path, long long* size, int* cancel);
bool MakeDir(Connection& c, const std::string& parent, const std::string& name);
void HanteiCopyNeedUpdate(Connection& c, ZCopyFileListXElement* copy, ZControl* control);

// The download position (1 to 100) is handed to this.
using Position = std::function<void(int)>;
// remoteDirectory/name into localFolder\name: through a "~$" file that replaces the
// local file only when the whole file arrived. False when it did not.
bool DownloadFile(Connection& c, const std::string& remoteDirectory, const std::string& name, long long size,
                  const std::string& localFolder, ZControl* control, const Position& position);
// Every file of the remote tree into the local folders of the same names (which must
// exist: RecyncDir makes them).
void DownloadDir(Connection& c, const std::string& remoteDirectory, const std::string& name,
                 const std::string& localFolder, int* cancel, ZControl* control, const Position& position);

}  // namespace ftpops
