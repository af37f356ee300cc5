/*
 * Logs in to an FTP server over an unencrypted control socket and runs file and folder operations
 * on it. The command functions send through ZServSend and look for the expected text in a reply
 * buffer of their own. The other functions wrap the socket in an ftpops::PlainConnection for one
 * call and leave the work to ftpops. ReConnect is what brings a socket to the logged-in state,
 * with UTF-8 names and binary transfer switched on.
 */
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
    // Has to start as an empty string: ZServSend appends behind the text it finds in the buffer.
    std::vector<char> reply(ZFTP_REPLY_BUFFER, '\0');
    if (!ZServSend(sock, "PASV\r\n", reply.data(), "227")) return 0;
    // strstr finds its text here, since ZServSend returns 1 only after seeing "227" in this
    // buffer.
    int port = ftpwire::ParsePasvPort(strstr(reply.data(), "227"));
    if (port == 0) return 0;
    // The reply supplies only the port; the address is the one the caller passes for the control
    // connection.
    return ftpwire::ConnectData(controlAddress, port, dataOut, GetTickCount64() + ZFTP_WAIT_MS) ? 1 : 0;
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
    // The caller must set *sock to INVALID_SOCKET or to a socket it still owns. After a failed
    // login step the new socket stays open in *sock, and the next call closes it.
    if (*sock != INVALID_SOCKET) ZCloseSocket(*sock);
    if (!ZCreateSocket(sock)) return 0;
    if (!ZConnectServer(nullptr, host, nullptr, port ? atoi(port) : 0, *sock, controlAddress)) return 0;
    std::vector<char> reply(ZFTP_REPLY_BUFFER, '\0');
    char command[600];
    snprintf(command, sizeof command, "USER %s\r\n", user ? user : "");
    // One buffer serves all four commands, because ZServSend searches only the text that arrived
    // after its own send.
    if (!ZServSend(*sock, command, reply.data(), "331 Please specify the password.")) return 0;
    // Written in place (no growing string leaves a copy behind) and wiped after the send.
    snprintf(command, sizeof command, "PASS %s\r\n", password ? password : "");
    int ok = ZServSend(*sock, command, reply.data(), "230 Login successful.");
    // The result is kept in ok first, so the wipe also happens when the login is refused.
    SecureZeroMemory(command, sizeof command);
    if (!ok) return 0;
    if (!ZServSend(*sock, "OPTS UTF8 ON\r\n", reply.data(), "200")) return 0;
    return ZServSend(*sock, "TYPE I\r\n", reply.data(), "200");
}

namespace {

std::string Text(const char* s) { return s ? s : ""; }

}  // namespace

int PrepareFtpFileList(SOCKET sock, in_addr address, const char* directory, FtpFileList* list)
{
    ftpops::PlainConnection c(sock, address);
    return ftpops::PrepareList(c, Text(directory), list) ? 1 : 0;
}

int RecyncFTPDir(SOCKET sock, in_addr address, const char* remoteDirectory, const char* name, const char* localFolder,
                 int* cancel)
{
    ftpops::PlainConnection c(sock, address);
    return ftpops::RecyncDir(c, ftpops::RemotePath::FromShown(Text(remoteDirectory)), Text(name), Text(localFolder),
                             cancel, nullptr)
               ? 1
               : 0;
}

int DeleteFTPFile(SOCKET sock, in_addr address, const char* path, ZControl* control)
{
    ftpops::PlainConnection c(sock, address);
    return ftpops::DeleteRemoteFile(c, ftpops::RemotePath::FromShown(Text(path)), control) ? 1 : 0;
}

int DeleteFTPDir(SOCKET sock, in_addr address, const char* path, long long* size, int* cancel, ZControl* control)
{
    ftpops::PlainConnection c(sock, address);
    // The result of ftpops is returned as it is, not reduced to 1 or 0; GetSizeFTPDir does the
    // same.
    return ftpops::DeleteRemoteDir(c, ftpops::RemotePath::FromShown(Text(path)), size, cancel, control);
}

int GetSizeFTPDir(SOCKET sock, in_addr address, const char* path, long long* size, int* cancel)
{
    ftpops::PlainConnection c(sock, address);
    return ftpops::GetSizeDir(c, ftpops::RemotePath::FromShown(Text(path)), size, cancel);
}

int MakeDirFTP(SOCKET sock, const char* parent, const char* name)
{
    // No server address is available in this call, so a zero one is used. A step that needs
    // SendPASV would require the real address.
    ftpops::PlainConnection c(sock, in_addr{});
    return ftpops::MakeDir(c, Text(parent), Text(name)) ? 1 : 0;
}

void HanteiCopyNeedUpdateFtp(ZCopyFileListXElement* copy, ZControl* control, SOCKET sock, in_addr address)
{
    ftpops::PlainConnection c(sock, address);
    ftpops::HanteiCopyNeedUpdate(c, copy, control);
}
