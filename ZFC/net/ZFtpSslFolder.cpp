#include "ZFtpSslFolder.h"

#include "FtpFolderOps.h"

int SSL_PrepareFtpFileList(ZSSL* tls, ZSSL_CTX* ctx, in_addr address, const char* directory, FtpFileList* list)
{
    ftpops::TlsConnection c(tls, ctx, address);
    return c.List(directory ? directory : "", list) ? 1 : 0;
}

int SSL_RecyncFTPDir(ZSSL* tls, ZSSL_CTX* ctx, in_addr address, const char* remoteDirectory, const char* name,
                     const char* localFolder, int* cancel, ZControl* control)
{
    ftpops::TlsConnection c(tls, ctx, address);
    ftpops::RecyncDir(c, remoteDirectory ? remoteDirectory : "", name ? name : "", localFolder ? localFolder : "",
                      cancel, control);
    return 1;
}

int SSL_DeleteFTPFile(ZSSL* tls, in_addr address, const char* path, ZControl* control)
{
    ftpops::TlsConnection c(tls, nullptr, address);
    return ftpops::DeleteRemoteFile(c, path ? path : "", control) ? 1 : 0;
}

int SSL_DeleteFTPDir(ZSSL* tls, ZSSL_CTX* ctx, in_addr address, const char* path, long long* size, int* cancel,
                     ZControl* control)
{
    ftpops::TlsConnection c(tls, ctx, address);
    return ftpops::DeleteRemoteDir(c, path ? path : "", size, cancel, control);
}

void SSL_RecyncFile(ZSSL* tls, ZSSL_CTX* ctx, in_addr address, long long* size, int* cancel, ZControl* control,
                    FtpFileList* serverList, const char* localFolder)
{
    ftpops::TlsConnection c(tls, ctx, address);
    ftpops::RecyncFile(c, size, cancel, control, serverList, localFolder ? localFolder : "");
}

int SSL_GetSizeFTPDir(ZSSL* tls, ZSSL_CTX* ctx, in_addr address, const char* path, long long* size, int* cancel)
{
    ftpops::TlsConnection c(tls, ctx, address);
    return ftpops::GetSizeDir(c, path ? path : "", size, cancel);
}

int SSL_MakeDirFTP(ZSSL* tls, const char* parent, const char* name)
{
    ftpops::TlsConnection c(tls, nullptr, in_addr{});
    return ftpops::MakeDir(c, parent ? parent : "", name ? name : "") ? 1 : 0;
}

void SSL_HanteiCopyNeedUpdateFtp(ZCopyFileListXElement* copy, ZControl* control, ZSSL* tls, ZSSL_CTX* ctx,
                                 in_addr address)
{
    ftpops::TlsConnection c(tls, ctx, address);
    ftpops::HanteiCopyNeedUpdate(c, copy, control);
}
