/*
 * Adapts C-style download calls to ftpops, for a control session over TLS or over a plain socket.
 * Each entry point wraps the caller's handles in a connection object that lives for the one call,
 * turns text pointers into strings and reports success as 1 and failure as 0. File and Dir hold
 * the steps common to both kinds of session, so these differ just in the connection type. The
 * counted download calls ftpops itself, because it reports through a byte callback instead of a
 * control and a bar.
 */
#include "FtpFolderOps.h"
#include "FtpWire.h"
#include "ZFtpPlain.h"
#include "ZFtpSslFolder.h"
#include "ZProgressBar.h"

namespace {

// Null becomes an empty string, because building a std::string from a null pointer is undefined.
std::string Text(const char* s) { return s ? s : ""; }

// The position is written as it is computed (1 to 100); the caller redraws the bar.
ftpops::Position BarPosition(ZProgressBarX* bar)
{
    if (!bar) return nullptr;
    // The lambda keeps the raw pointer, so the bar has to outlive the download that calls it.
    return [bar](int p) { bar->SetPosition(p); };
}

int File(ftpops::Connection& c, const char* remoteDirectory, const char* name, long long size,
         const char* localFolder, ZControl* control, ZProgressBarX* progress)
{
    const std::string shown = Text(name);
    // The name goes in twice: converted to UTF-8, and in the Shift-JIS form the caller gave.
    return ftpops::DownloadFile(c, ftpops::RemotePath::FromShown(Text(remoteDirectory)), ftpwire::SjisToUtf8(shown),
                                shown, size, Text(localFolder), control, BarPosition(progress))
               ? 1
               : 0;
}

int Dir(ftpops::Connection& c, const char* remoteDirectory, const char* name, const char* localFolder, int* cancel,
        ZControl* control, ZProgressBarX* progress)
{
    // Here the name is passed once and unconverted, unlike in File.
    return ftpops::DownloadDir(c, ftpops::RemotePath::FromShown(Text(remoteDirectory)), Text(name), Text(localFolder),
                               cancel, control, BarPosition(progress))
               ? 1
               : 0;
}

}  // namespace

int SSL_DownLoadFTPFile(ZSSL* tls, ZSSL_CTX* ctx, in_addr address, const char* remoteDirectory, const char* name,
                        long long size, const char* localFolder, ZControl* control, ZProgressBarX* progress)
{
    ftpops::TlsConnection c(tls, ctx, address);
    return File(c, remoteDirectory, name, size, localFolder, control, progress);
}

int SSL_DownLoadFTPFileCounted(ZSSL* tls, ZSSL_CTX* ctx, in_addr address, const char* remoteDirectory,
                               const char* name, long long size, const char* localFolder,
                               const std::function<void(long long)>& received)
{
    ftpops::TlsConnection c(tls, ctx, address);
    const std::string shown = Text(name);
    // The two nulls take the places where File passes the control and the bar position.
    return ftpops::DownloadFile(c, ftpops::RemotePath::FromShown(Text(remoteDirectory)), ftpwire::SjisToUtf8(shown),
                                shown, size, Text(localFolder), nullptr, nullptr, received)
               ? 1
               : 0;
}

int SSL_DownLoadFTPDir(ZSSL* tls, ZSSL_CTX* ctx, in_addr address, const char* remoteDirectory, const char* name,
                       const char* localFolder, int* cancel, ZControl* control, ZProgressBarX* progress)
{
    ftpops::TlsConnection c(tls, ctx, address);
    return Dir(c, remoteDirectory, name, localFolder, cancel, control, progress);
}

int DownLoadFTPFile(SOCKET sock, in_addr address, const char* remoteDirectory, const char* name, long long size,
                    const char* localFolder, ZControl* control, ZProgressBarX* progress)
{
    ftpops::PlainConnection c(sock, address);
    return File(c, remoteDirectory, name, size, localFolder, control, progress);
}

int DownLoadFTPDir(SOCKET sock, in_addr address, const char* remoteDirectory, const char* name,
                   const char* localFolder, int* cancel, ZControl* control, ZProgressBarX* progress)
{
    ftpops::PlainConnection c(sock, address);
    return Dir(c, remoteDirectory, name, localFolder, cancel, control, progress);
}
