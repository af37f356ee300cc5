// The folder operations of the FTP client written once over a control connection that
// is either TLS (the SSL_ operations) or plain (their twins).
#pragma once

#include <winsock2.h>
#include <windows.h>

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
};

class TlsConnection : public Connection {
public:
    TlsConnection(ZSSL* tls, ZSSL_CTX* ctx, in_addr address) : tls_(tls), ctx_(ctx), address_(address) {}
    bool List(const std::string& directory, FtpFileList* list) override;
    bool Command(const std::string& command, const char* expected1, const char* expected2) override;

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

}  // namespace ftpops
