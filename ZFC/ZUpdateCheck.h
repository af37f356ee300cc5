// The background update check: logs in to the data server with the update account,
// lists the login folder, collects the program files that are older than the server's
// copies, and refreshes the updater's own files.
#pragma once

#include <windows.h>

#include "ZUpdateCheckData.h"
#include "ZfcExport.h"

class ZFileListX;

// The files of the updater that the check refreshes, in this order.
extern ZFC_API const char* const ZUPDATER_FILES[5];

// Exit codes of the update-check threads.
constexpr DWORD ZUPDATE_CHECK_DONE = 0;    // the check ran: NeedUpdateFileStr holds its result
constexpr DWORD ZUPDATE_CHECK_FAILED = 1;  // no result (logged): NeedUpdateFileStr is untouched

// Thread routine; the argument is the program's ZUpdateCheckData. The updater's files
// are replaced only from this verified TLS connection. A failed or refused listing is
// a failed check, never "nothing to update".
ZFC_API DWORD WINAPI SSL_CreateNeedUpdateThread(LPVOID data);
// What arrived of one updater file.
struct ZUpdaterFileRecord {
    char name[64];
    long long size;
    char sha256[65];  // 64 lower-case hex digits
};
// Logs in with the update account over the same verified TLS as the check and fetches
// every updater file (ZUPDATER_FILES) the server lists into `folder`, each through its
// "~$" file, put in place only when complete. Fills one record per fetched file and
// returns their count; -1 when the session, the listing or any file failed, a file
// among them listed larger than the cap or past its deadline (ZSetUpdateTransferBounds;
// a file that failed is not left half written).
ZFC_API int ZFetchUpdaterFiles(ZUpdateCheckData* data, const char* folder, ZUpdaterFileRecord records[5]);
// SHA-256 of a file's bytes as 64 lower-case hex digits (65 bytes with the end) and its
// size; false when it cannot be read.
ZFC_API bool ZFileSha256(const char* path, char hex[65], long long* size);

// The same over plain FTP (no TLS): credentials travel unencrypted and the server is
// not verified, so the updater's files found out of date are only downloaded to their
// "~$" files beside them (logged), never put in their place.
ZFC_API DWORD WINAPI CreateNeedUpdateThread(LPVOID data);
// The plain-FTP check writing its result into `result` (4,096 bytes) instead, which a
// failed check leaves untouched; the updater files are looked for in `updaterFolder`,
// with `extraName` as the fifth, and only downloaded aside as above.
ZFC_API void IsNeedUpdate2(ZFileListX* files, char* result, const char* updaterFolder, const char* extraName,
                           ZUpdateCheckData* account);
// The update server's text protocol on port 54334 (ZSetUpdateServer): appends the quoted
// paths of the listed files that are older than the server's copies to `result` (4,096
// bytes). A newer uploader program is downloaded byte for byte (the announced size) into
// "~$" `fileName` in `folder` and left there: the uploader `fileName` is never replaced
// from this unverified connection.
ZFC_API void IsNeedUpdate(ZFileListX* files, char* result, const char* folder, const char* fileName,
                          const char* identifier);

// The update server's host name and port: settings of the program, these by default.
ZFC_API void ZSetUpdateServer(const char* host, int port);

// The bounds of the sessions of the checks and of ZFetchUpdaterFiles. The login (the name
// lookup, the connect, AUTH, the handshake and every command up to "TYPE I"), the listing,
// each file and the close (QUIT and the TLS close) end by their own deadline however
// steadily the server sends, and the whole session by the sum of them; the account's stop
// request ends any of them at once (a wait looks at it every 50 ms), and a stopped session
// sends no QUIT. A file listed larger than the cap is not fetched. The cap lies far above
// any file an update holds (the largest, ZFC.dll, is under 10 MB); the file deadline lets
// that file arrive at some 15 KB/s. The defaults serve the programs; tests shorten them.
struct ZUpdateTransferBounds {
    DWORD listingMs = 30000;
    DWORD fileMs = 600000;
    long long fileMaxBytes = 256LL * 1024 * 1024;
    DWORD loginMs = 30000;
    DWORD closeMs = 3000;
};
ZFC_API void ZSetUpdateTransferBounds(const ZUpdateTransferBounds& bounds);
