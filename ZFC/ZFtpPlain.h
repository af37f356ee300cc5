// The plain-socket twins of the FTP client (no TLS: commands, credentials and data
// travel unencrypted), kept for servers without TLS. SendPASV, SendNOOP and ReConnect
// collect replies with ZServSend, which waits at most ZFTP_WAIT_MS for each piece; the
// folder operations read whole replies and report as their TLS twins do (ZFtpSslFolder.h):
// tree downloads and copies give 0 when anything in the tree failed, and a transfer
// broken off after it opened shuts the socket down (the caller closes it and may
// ReConnect).
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "FtpFileList.h"
#include "ZFileListX.h"
#include "ZfcExport.h"

class ZControl;
class ZProgressBarX;

// "PASV" ("227"): a new socket connected to the control address at the reply's port,
// within ZFTP_WAIT_MS.
ZFC_API int SendPASV(SOCKET sock, SOCKET* dataOut, in_addr controlAddress);
// "NOOP " answered with "200".
ZFC_API int SendNOOP(SOCKET sock);
// Closes *sock, connects a new socket to host and port (recording the address) and logs
// in without TLS; the new socket is handed back in *sock. The last command's result.
ZFC_API int ReConnect(SOCKET* sock, const char* host, const char* port, const char* user, const char* password,
                      in_addr* controlAddress);

ZFC_API int PrepareFtpFileList(SOCKET sock, in_addr address, const char* directory, FtpFileList* list);
// "RETR", received until the listed size, then the server's confirmation; whole files only.
ZFC_API int DownLoadFTPFile(SOCKET sock, in_addr address, const char* remoteDirectory, const char* name,
                            long long size, const char* localFolder, ZControl* control, ZProgressBarX* progress);
ZFC_API int DownLoadFTPDir(SOCKET sock, in_addr address, const char* remoteDirectory, const char* name,
                           const char* localFolder, int* cancel, ZControl* control, ZProgressBarX* progress);
ZFC_API int RecyncFTPDir(SOCKET sock, in_addr address, const char* remoteDirectory, const char* name,
                         const char* localFolder, int* cancel);
ZFC_API int DeleteFTPFile(SOCKET sock, in_addr address, const char* path, ZControl* control);
ZFC_API int DeleteFTPDir(SOCKET sock, in_addr address, const char* path, long long* size, int* cancel,
                         ZControl* control);
ZFC_API int GetSizeFTPDir(SOCKET sock, in_addr address, const char* path, long long* size, int* cancel);
ZFC_API int MakeDirFTP(SOCKET sock, const char* parent, const char* name);
ZFC_API void HanteiCopyNeedUpdateFtp(ZCopyFileListXElement* copy, ZControl* control, SOCKET sock, in_addr address);
