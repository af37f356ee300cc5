// Plain sockets of the FTP client: Winsock start-up, connecting to the data server,
// the AUTH TLS step, and the reply waits of the unencrypted protocol (FTP without TLS
// and the update server's text protocol). Commands are Shift-JIS in the caller and
// UTF-8 on the wire; replies come back as Shift-JIS.
//
// Every wait for the server is bounded by ZFTP_WAIT_MS, a control reply's as a whole
// however slowly its pieces come, the name lookup's and the connect's included; a closed
// connection ends a wait at once. Reply buffers are caller-owned and hold
// ZFTP_REPLY_BUFFER bytes.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <atomic>

#include "ZfcExport.h"

struct hostent;

constexpr DWORD ZFTP_WAIT_MS = 10000;
constexpr size_t ZFTP_REPLY_BUFFER = 65536;

// Transfers made on the calling thread (listings and downloads) stop at this tick count
// (GetTickCount64) and count as failed, however steadily the data comes: every wait inside
// them ends by it (a data channel's handshake, a TLS record whose bytes come one by one);
// 0 (the default) sets none. A caller with a time bound sets it for its steps and clears
// it after.
ZFC_API void ZFtpSetTransferDeadline(ULONGLONG tick);

// The bound of a whole session on the calling thread, while a ZFtpSessionBound lives:
// every wait of the FTP client on the thread (the name lookup, each connect, a data
// channel's too, each reply, a TLS handshake, record or close, each transfer) ends by the
// tick `deadline` (GetTickCount64) as well as by its own bound, and at once when `*stop`
// becomes non-zero (looked at every 50 ms while a wait lasts). A session that must end as a
// whole (a sync on the window's thread, an update check that a stop joins) sets one over
// all its steps; a step's own narrower bound nests inside it. A deadline of 0 and a null
// stop add none: the outer scope's stay.
ZFC_API void ZFtpGetSessionBound(ULONGLONG* deadline, const std::atomic<int>** stop);
ZFC_API void ZFtpSetSessionBound(ULONGLONG deadline, const std::atomic<int>* stop);
class ZFtpSessionBound {
public:
    explicit ZFtpSessionBound(ULONGLONG deadline, const std::atomic<int>* stop = nullptr)
    {
        ZFtpGetSessionBound(&savedDeadline_, &savedStop_);
        const ULONGLONG narrowed =
            !deadline || (savedDeadline_ && savedDeadline_ < deadline) ? savedDeadline_ : deadline;
        ZFtpSetSessionBound(narrowed, stop ? stop : savedStop_);
    }
    ~ZFtpSessionBound() { ZFtpSetSessionBound(savedDeadline_, savedStop_); }
    ZFtpSessionBound(const ZFtpSessionBound&) = delete;
    ZFtpSessionBound& operator=(const ZFtpSessionBound&) = delete;

private:
    ULONGLONG savedDeadline_ = 0;
    const std::atomic<int>* savedStop_ = nullptr;
};
// True once the calling thread's session bound has ended (its deadline passed or its
// stop asked); false without one.
ZFC_API bool ZFtpSessionEnded();

// The texts the waits leave in reply buffers or show.
#define ZFTP_TIMEOUT_TEXT "サーバーがタイムアウトしました"

ZFC_API int ZWSAStartup(WSADATA wsaData);
ZFC_API void ZWSACleanup();
// 1 with an IPv4 TCP socket in *out, else 0 with INVALID_SOCKET.
ZFC_API int ZCreateSocket(SOCKET* out);
// Resolves host and port (IPv4, TCP), records the address in *controlAddress (when
// given) and connects, the lookup and the connect each within ZFTP_WAIT_MS. The host
// entry and socket address arguments are not used.
ZFC_API int ZConnectServer(hostent* hostEntry, const char* host, sockaddr_in* address, int port, SOCKET sock,
                           in_addr* controlAddress);
// Shuts both directions down and closes: 0, or -1 when the shutdown failed.
ZFC_API int ZCloseSocket(SOCKET sock);

// Sends the command and collects replies into `reply` until what arrived during this
// wait holds the expected text (1); 0 on a send failure, a closed connection, a full buffer or
// ZFTP_WAIT_MS without data (the timeout text is then appended). A receive error shows
// "サーバー返答中にエラーが発生しました。error=%d" titled "エラー".
ZFC_API int ZServSend(SOCKET sock, const char* command, char* reply, const char* expected);
ZFC_API int ZServSend(SOCKET sock, const char* command, char* reply, const char* expected1, const char* expected2);
// The update server's exchange: "error" in a piece gives 0, "connect_ok" 1, "_end" or
// "end_s" ends the answer (the part before the marker kept) with 1.
ZFC_API int ZServSend(SOCKET sock, const char* request, char* answer);
// "AUTH TLS" on the plain socket: 1 when the reply holds "234" (the greeting is read on
// the way).
ZFC_API int SendAUTH(SOCKET sock);

// Waits (bounded) for data and appends what arrives, converted, to `text` (size bytes);
// a piece that fills the receive buffer is followed by the next. 1 or 0; the timeout
// and receive errors are shown in boxes titled "エラー".
ZFC_API int ZServRead(SOCKET sock, char* text, size_t size);
// Receives into the open file until it holds expectedSize bytes (1); 0 on an error, a
// timeout or an early close.
ZFC_API int ZServFileCreateFtpRead(SOCKET sock, char* text, HANDLE file, long long expectedSize, int flags);
// The update server's file download: sends the request, then writes exactly
// `expectedSize` bytes (the announced size) to the file, whatever they hold, and reads
// the end marker that follows them ("_end", "end_s" or "connect_ok"): 1 then. 0 when the
// data ends early or the marker is wrong (logged); a server that answered with its
// "error" text instead of the file is shown as "ダウンロード中にエラーが発生しました。error=%s".
ZFC_API int ZServFileCreateSend(SOCKET sock, const char* request, char* answer, HANDLE file, long long expectedSize);

// The Japanese line of a Winsock error code (as ZGetLastError writes it).
ZFC_API const char* ZWSAGetLastError(int code);
