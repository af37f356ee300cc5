// Ready-made operations on the data server's folders over the logged-in TLS control
// connection: listing, downloading files and trees, recreating a tree as local folders,
// deleting files and trees, deleting from the server what is missing locally, summing
// a tree's size, creating a folder and deciding whether a local file must be copied up.
//
// Remote paths are Shift-JIS joined with "/", local paths with "\" (at most 255 bytes).
// The cancel flag is a caller-owned integer another thread may set; the size counter a
// caller-owned byte total the operation increases; the control (may be null) shows the
// path being worked on as its caption. Names from listings that could leave the local
// folder are never used (they are skipped and logged when the listing is read).
//
// Server names are asked for by the server's own bytes; they are shown in Shift-JIS with
// the characters that have a Shift-JIS twin (wave dash, minus sign and the like) mapped
// to it. A name that Shift-JIS cannot hold is logged and makes a tree copy incomplete.
// Listing times are read in the zone set with ZSetFtpListingTimeZone (UTC by default).
// A transfer the server broke off after opening it ends the control session (see
// ZFtpSsl.h): the operations then stop and report failure.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <functional>

#include "FtpFileList.h"
#include "ZFileListX.h"
#include "ZfcExport.h"
#include "zssl.h"

class ZControl;
class ZProgressBarX;

// Lists the directory into the list (entries carry their full remote paths). 1 when the
// listing arrived whole and the server confirmed it ("226"); else 0, the list unchanged.
ZFC_API int SSL_PrepareFtpFileList(ZSSL* tls, ZSSL_CTX* ctx, in_addr address, const char* directory,
                                   FtpFileList* list);
// Downloads remoteDirectory/name (`size` bytes as listed) into localFolder\name. The file
// arrives in a "~$" file beside it and replaces the local file only when it came whole
// and the server confirmed it; 1 then, else 0 (the local file unchanged). The control
// shows the local path, or the remote path, "_" and the server's reply when it refused;
// the progress bar (may be null) gets the position 1 to 100, without a redraw.
ZFC_API int SSL_DownLoadFTPFile(ZSSL* tls, ZSSL_CTX* ctx, in_addr address, const char* remoteDirectory,
                                const char* name, long long size, const char* localFolder, ZControl* control,
                                ZProgressBarX* progress);
// The same without a control or bar: `received` gets the bytes of this file received so
// far after each chunk (for a caller that counts over several files).
ZFC_API int SSL_DownLoadFTPFileCounted(ZSSL* tls, ZSSL_CTX* ctx, in_addr address, const char* remoteDirectory,
                                       const char* name, long long size, const char* localFolder,
                                       const std::function<void(long long)>& received);
// Downloads every file of the remote folder `name` (under remoteDirectory) into
// localFolder\name and its sub-folders, which must exist (SSL_RecyncFTPDir makes them).
// 1 when every listing and every file of the tree came whole (or when cancelled); 0 when
// any failed, each failure logged (ZNetLog).
ZFC_API int SSL_DownLoadFTPDir(ZSSL* tls, ZSSL_CTX* ctx, in_addr address, const char* remoteDirectory,
                               const char* name, const char* localFolder, int* cancel, ZControl* control,
                               ZProgressBarX* progress);
// Recreates the remote folder `name` (under remoteDirectory) as localFolder\name and
// its sub-folders, without files. 1 when every folder of the tree was listed and made
// (or when cancelled); 0 when any failed, each failure logged.
ZFC_API int SSL_RecyncFTPDir(ZSSL* tls, ZSSL_CTX* ctx, in_addr address, const char* remoteDirectory,
                             const char* name, const char* localFolder, int* cancel, ZControl* control);
// "DELE": 1 when the server confirmed the deletion ("250").
ZFC_API int SSL_DeleteFTPFile(ZSSL* tls, in_addr address, const char* path, ZControl* control);
// Deletes a server folder with everything in it; 1 when the server removed the folder (or
// answered with its folder-removal failure text), 0 when cancelled or failed.
ZFC_API int SSL_DeleteFTPDir(ZSSL* tls, ZSSL_CTX* ctx, in_addr address, const char* path, long long* size,
                             int* cancel, ZControl* control);
// Deletes from the server what the server listing holds and localFolder does not. Does
// nothing when localFolder cannot be listed; stops when cancelled.
ZFC_API void SSL_RecyncFile(ZSSL* tls, ZSSL_CTX* ctx, in_addr address, long long* size, int* cancel,
                            ZControl* control, FtpFileList* serverList, const char* localFolder);
// Adds the sizes of the tree's files to the counter: 1 when every listing of the tree
// came whole (and when cancelled before starting), 0 when any failed.
ZFC_API int SSL_GetSizeFTPDir(ZSSL* tls, ZSSL_CTX* ctx, in_addr address, const char* path, long long* size,
                              int* cancel);
// "MKD parent/name": 1 when the folder exists afterwards by the server's reply.
ZFC_API int SSL_MakeDirFTP(ZSSL* tls, const char* parent, const char* name);
// Decides whether the local file of a copy job must be copied to the server (its copy
// path) and fills the job's need-update flag, copy time and copy size.
ZFC_API void SSL_HanteiCopyNeedUpdateFtp(ZCopyFileListXElement* copy, ZControl* control, ZSSL* tls, ZSSL_CTX* ctx,
                                         in_addr address);
