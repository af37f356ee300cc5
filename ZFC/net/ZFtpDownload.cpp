#include "FtpFolderOps.h"
#include "ZFtpPlain.h"
#include "ZFtpSslFolder.h"
#include "ZProgressBar.h"

namespace {

// The position is written as it is computed (1 to 100); the caller redraws the bar.
ftpops::Position BarPosition(ZProgressBarX* bar)
{
    if (!bar) return nullptr;
    return [bar](int p) { bar->SetPosition(p); };
}

}  // namespace

int SSL_DownLoadFTPFile(ZSSL* tls, ZSSL_CTX* ctx, in_addr address, const char* remoteDirectory, const char* name,
                        long long size, const char* localFolder, ZControl* control, ZProgressBarX* progress)
{
    ftpops::TlsConnection c(tls, ctx, address);
    return ftpops::DownloadFile(c, remoteDirectory ? remoteDirectory : "", name ? name : "", size,
                                localFolder ? localFolder : "", control, BarPosition(progress))
               ? 1
               : 0;
}

int SSL_DownLoadFTPDir(ZSSL* tls, ZSSL_CTX* ctx, in_addr address, const char* remoteDirectory, const char* name,
                       const char* localFolder, int* cancel, ZControl* control, ZProgressBarX* progress)
{
    ftpops::TlsConnection c(tls, ctx, address);
    ftpops::DownloadDir(c, remoteDirectory ? remoteDirectory : "", name ? name : "", localFolder ? localFolder : "",
                        cancel, control, BarPosition(progress));
    return 1;
}

int DownLoadFTPFile(SOCKET sock, in_addr address, const char* remoteDirectory, const char* name, long long size,
                    const char* localFolder, ZControl* control, ZProgressBarX* progress)
{
    ftpops::PlainConnection c(sock, address);
    return ftpops::DownloadFile(c, remoteDirectory ? remoteDirectory : "", name ? name : "", size,
                                localFolder ? localFolder : "", control, BarPosition(progress))
               ? 1
               : 0;
}

int DownLoadFTPDir(SOCKET sock, in_addr address, const char* remoteDirectory, const char* name,
                   const char* localFolder, int* cancel, ZControl* control, ZProgressBarX* progress)
{
    ftpops::PlainConnection c(sock, address);
    ftpops::DownloadDir(c, remoteDirectory ? remoteDirectory : "", name ? name : "", localFolder ? localFolder : "",
                        cancel, control, BarPosition(progress));
    return 1;
}
