// The data side of the FTP client: the data connection (TLS resuming the control
// connection's session, or plain), bounded reads of a listing or a file, and whole
// control replies read byte-exact on either kind of control connection. A channel
// that fails is closed, never read on.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <functional>
#include <string>

#include "zssl.h"

namespace ftpdata {

struct Channel {
    SOCKET sock = INVALID_SOCKET;
    ZSSL* tls = nullptr;  // null on a plain connection
};

// The calling thread's transfers (their data channels' connects and handshakes and every
// wait for their data) end at its transfer deadline (ZFtpSetTransferDeadline) and at the
// end of its session bound (ZFtpSessionBound: its deadline, or its stop once asked). This
// narrows the transfer deadline to `tick` when that comes first (0: leaves it) for the
// scope's life.
class DeadlineScope {
public:
    explicit DeadlineScope(ULONGLONG tick);
    ~DeadlineScope();
    DeadlineScope(const DeadlineScope&) = delete;
    DeadlineScope& operator=(const DeadlineScope&) = delete;

private:
    ULONGLONG saved_;
};
// Connects the data channel's socket to the passive port within ZFTP_WAIT_MS and by the
// transfer's deadline, as the control connection is connected; false when it did not
// connect (the socket, if one was made, is in `ch` for Close).
bool ConnectChannel(in_addr address, int port, Channel& ch);

// The TLS handshake on the data socket, resuming the control connection's session.
bool SecureTls(ZSSL* control, ZSSL_CTX* ctx, Channel& ch);
// Shuts the TLS channel down, closes the socket and frees the connection.
void Close(Channel& ch);

// The most a listing may hold: some ten thousand entries, far more than any folder the
// suite lists; a server that sends more is not read further.
constexpr size_t kListingMax = 1024 * 1024;

enum class ReadEnd { Whole, Broken, TooLarge };
// Reads the bytes as they come (UTF-8 for a listing) until the server ends the data:
// Broken when the transfer broke off (a timeout or an error), TooLarge (with `bytes`
// emptied) as soon as more than `limit` bytes came.
ReadEnd ReadAll(Channel& ch, std::string& bytes, size_t limit);
// Writes what arrives to the file until `size` bytes were received; false when the
// data ended early or broke off. `progress` (may be empty) sees the received total.
bool ReadFile(Channel& ch, HANDLE file, long long size, const std::function<void(long long)>& progress);

// One whole control reply (all lines of a multi-line reply, nothing of the next): its
// code, or 0 when none came within ZFTP_WAIT_MS (or by the tick `until`, when given and
// earlier) or the connection closed.
int ReadReply(ZSSL* control, std::string& reply, ULONGLONG until = 0);
int ReadReply(SOCKET control, std::string& reply, ULONGLONG until = 0);
// Sends the bytes of a command (UTF-8 already); false when they could not be sent.
bool SendCommand(ZSSL* control, const std::string& utf8);
bool SendCommand(SOCKET control, const std::string& utf8);

// A temporary file beside `path` ("~$" and the name) for a download that replaces
// `path` only when it is complete.
std::string TempPathFor(const std::string& folder, const std::string& name);
HANDLE CreateForDownload(const std::string& path);

}  // namespace ftpdata
