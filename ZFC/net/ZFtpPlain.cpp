#include "ZFtpPlain.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "FtpFolderOps.h"
#include "FtpWire.h"
#include "ZFtpSocket.h"

int SendPASV(SOCKET sock, SOCKET* dataOut, in_addr controlAddress)
{
    std::vector<char> reply(ZFTP_REPLY_BUFFER, '\0');
    if (!ZServSend(sock, "PASV\r\n", reply.data(), "227")) return 0;
    int port = ftpwire::ParsePasvPort(strstr(reply.data(), "227"));
    if (port == 0) return 0;
    return ftpwire::ConnectData(controlAddress, port, dataOut) ? 1 : 0;
}

int SendNOOP(SOCKET sock)
{
    std::vector<char> reply(ZFTP_REPLY_BUFFER, '\0');
    return ZServSend(sock, "NOOP \r\n", reply.data(), "200");
}

int ReConnect(SOCKET* sock, const char* host, const char* port, const char* user, const char* password,
              in_addr* controlAddress)
{
    if (!sock) return 0;
    if (*sock != INVALID_SOCKET) ZCloseSocket(*sock);
    if (!ZCreateSocket(sock)) return 0;
    if (!ZConnectServer(nullptr, host, nullptr, port ? atoi(port) : 0, *sock, controlAddress)) return 0;
    std::vector<char> reply(ZFTP_REPLY_BUFFER, '\0');
    std::string command = std::string("USER ") + (user ? user : "") + "\r\n";
    if (!ZServSend(*sock, command.c_str(), reply.data(), "331 Please specify the password.")) return 0;
    command = std::string("PASS ") + (password ? password : "") + "\r\n";
    int ok = ZServSend(*sock, command.c_str(), reply.data(), "230 Login successful.");
    SecureZeroMemory(command.data(), command.size());
    if (!ok) return 0;
    if (!ZServSend(*sock, "OPTS UTF8 ON\r\n", reply.data(), "200")) return 0;
    return ZServSend(*sock, "TYPE I\r\n", reply.data(), "200");
}

int PrepareFtpFileList(SOCKET sock, in_addr address, const char* directory, FtpFileList* list)
{
    ftpops::PlainConnection c(sock, address);
    return c.List(directory ? directory : "", list) ? 1 : 0;
}

int RecyncFTPDir(SOCKET sock, in_addr address, const char* remoteDirectory, const char* name, const char* localFolder,
                 int* cancel)
{
    ftpops::PlainConnection c(sock, address);
    ftpops::RecyncDir(c, remoteDirectory ? remoteDirectory : "", name ? name : "", localFolder ? localFolder : "",
                      cancel, nullptr);
    return 1;
}

int DeleteFTPFile(SOCKET sock, in_addr address, const char* path, ZControl* control)
{
    ftpops::PlainConnection c(sock, address);
    return ftpops::DeleteRemoteFile(c, path ? path : "", control) ? 1 : 0;
}

int DeleteFTPDir(SOCKET sock, in_addr address, const char* path, long long* size, int* cancel, ZControl* control)
{
    ftpops::PlainConnection c(sock, address);
    return ftpops::DeleteRemoteDir(c, path ? path : "", size, cancel, control);
}

int GetSizeFTPDir(SOCKET sock, in_addr address, const char* path, long long* size, int* cancel)
{
    ftpops::PlainConnection c(sock, address);
    return ftpops::GetSizeDir(c, path ? path : "", size, cancel);
}

int MakeDirFTP(SOCKET sock, const char* parent, const char* name)
{
    ftpops::PlainConnection c(sock, in_addr{});
    return ftpops::MakeDir(c, parent ? parent : "", name ? name : "") ? 1 : 0;
}

void HanteiCopyNeedUpdateFtp(ZCopyFileListXElement* copy, ZControl* control, SOCKET sock, in_addr address)
{
    ftpops::PlainConnection c(sock, address);
    ftpops::HanteiCopyNeedUpdate(c, copy, control);
}
