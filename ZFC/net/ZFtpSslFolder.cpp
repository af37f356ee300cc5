/*
 * Puts the remote folder operations of ftpops behind plain functions that take a TLS session as
 * ZSSL and ZSSL_CTX pointers. They share one pattern: build a TlsConnection on the stack from the
 * caller's session, turn C strings into the types ftpops wants, then forward the call. Nothing is
 * kept here between calls; the lists and the size and cancel pointers belong to the caller and are
 * passed on as they are.
 */
#include "ZFtpSslFolder.h"

#include "FtpFolderOps.h"

namespace {

// A std::string must not be built from a null pointer, so a missing argument becomes empty text.
std::string Text(const char* s) { return s ? s : ""; }

}  // namespace

int SSL_PrepareFtpFileList(ZSSL* tls, ZSSL_CTX* ctx, in_addr address, const char* directory, FtpFileList* list)
{
    ftpops::TlsConnection c(tls, ctx, address);
    return ftpops::PrepareList(c, Text(directory), list) ? 1 : 0;
}

int SSL_RecyncFTPDir(ZSSL* tls, ZSSL_CTX* ctx, in_addr address, const char* remoteDirectory, const char* name,
                     const char* localFolder, int* cancel, ZControl* control)
{
    ftpops::TlsConnection c(tls, ctx, address);
    return ftpops::RecyncDir(c, ftpops::RemotePath::FromShown(Text(remoteDirectory)), Text(name), Text(localFolder),
                             cancel, control)
               ? 1
               : 0;
}

int SSL_DeleteFTPFile(ZSSL* tls, in_addr address, const char* path, ZControl* control)
{
    // The signature brings no context, so the connection is built without one.
    ftpops::TlsConnection c(tls, nullptr, address);
    return ftpops::DeleteRemoteFile(c, ftpops::RemotePath::FromShown(Text(path)), control) ? 1 : 0;
}

int SSL_DeleteFTPDir(ZSSL* tls, ZSSL_CTX* ctx, in_addr address, const char* path, long long* size, int* cancel,
                     ZControl* control)
{
    ftpops::TlsConnection c(tls, ctx, address);
    // The result goes back as it is, not reduced to 1 or 0 as for a single file.
    return ftpops::DeleteRemoteDir(c, ftpops::RemotePath::FromShown(Text(path)), size, cancel, control);
}

void SSL_RecyncFile(ZSSL* tls, ZSSL_CTX* ctx, in_addr address, long long* size, int* cancel, ZControl* control,
                    FtpFileList* serverList, const char* localFolder)
{
    ftpops::TlsConnection c(tls, ctx, address);
    ftpops::RecyncFile(c, size, cancel, control, serverList, Text(localFolder));
}

int SSL_GetSizeFTPDir(ZSSL* tls, ZSSL_CTX* ctx, in_addr address, const char* path, long long* size, int* cancel)
{
    ftpops::TlsConnection c(tls, ctx, address);
    return ftpops::GetSizeDir(c, ftpops::RemotePath::FromShown(Text(path)), size, cancel);
}

int SSL_MakeDirFTP(ZSSL* tls, const char* parent, const char* name)
{
    // Neither context nor address is known here, so MakeDir has only the session to work with.
    ftpops::TlsConnection c(tls, nullptr, in_addr{});
    return ftpops::MakeDir(c, Text(parent), Text(name)) ? 1 : 0;
}

void SSL_HanteiCopyNeedUpdateFtp(ZCopyFileListXElement* copy, ZControl* control, ZSSL* tls, ZSSL_CTX* ctx,
                                 in_addr address)
{
    ftpops::TlsConnection c(tls, ctx, address);
    ftpops::HanteiCopyNeedUpdate(c, copy, control);
}
