/*
 * Moves the bytes of FTP transfers and control replies, with the same steps for TLS and plain
 * connections. A transfer goes through ConnectChannel, then SecureTls when it is encrypted, then
 * ReadAll or ReadFile, and ends with Close, which is also due after a failure. Those steps share a
 * deadline kept per thread, which DeadlineScope narrows for a while; ReadPiece hides from the read
 * loops which kind of channel they have.
 */
#include "FtpData.h"

#include <cstring>
#include <vector>

#include "FtpWire.h"
#include "ZFtpSocket.h"
#include "ZFtpSsl.h"

namespace {

thread_local ULONGLONG t_transferDeadline = 0;

bool PastDeadline()
{
    return (t_transferDeadline && GetTickCount64() >= t_transferDeadline) || ftpwire::SessionEnded();
}

// The tick by which one piece of a transfer must arrive.
ULONGLONG PieceEnd() { return ftpwire::Earlier(GetTickCount64() + ZFTP_WAIT_MS, t_transferDeadline); }

}  // namespace

void ZFtpSetTransferDeadline(ULONGLONG tick) { t_transferDeadline = tick; }

namespace ftpdata {

DeadlineScope::DeadlineScope(ULONGLONG tick) : saved_(t_transferDeadline)
{
    // With 5000 in force, a tick of 9000 changes nothing, while 3000 applies until the destructor
    // puts 5000 back. Nested scopes therefore have to end in reverse order, as locals do.
    t_transferDeadline = ftpwire::Earlier(saved_, tick);
}

DeadlineScope::~DeadlineScope() { t_transferDeadline = saved_; }

bool ConnectChannel(in_addr address, int port, Channel& ch)
{
    return ftpwire::ConnectData(address, port, &ch.sock, PieceEnd());
}

bool SecureTls(ZSSL* control, ZSSL_CTX* ctx, Channel& ch)
{
    // Stored in the channel before a later step can fail, so that Close frees it.
    ch.tls = ZSSL_new(ctx);
    if (!ch.tls) return false;
    // The channel's handshake and reads end by the transfer's deadline too.
    ZSSL_set_deadline(ch.tls, t_transferDeadline);
    return SSL_set_socket_fd(ch.tls, ch.sock) && ZSSL_set_session(ch.tls, ZSSL_get_session(control)) &&
           ZSSL_connect(ch.tls) == 1;
}

void Close(Channel& ch)
{
    // TLS goes first because its shutdown still uses the socket. The reset fields make a second
    // Close, or one on a channel that never connected, do nothing.
    if (ch.tls) {
        ZSSL_shutdown(ch.tls);
        ZSSL_free(ch.tls);
        ch.tls = nullptr;
    }
    if (ch.sock != INVALID_SOCKET) {
        ZCloseSocket(ch.sock);
        ch.sock = INVALID_SOCKET;
    }
}

namespace {

// One read of at most `size` bytes: > 0 bytes, 0 at the orderly end, < 0 broken off.
int ReadPiece(Channel& ch, char* buf, int size)
{
    if (ch.tls) {
        int n = ZSSL_read(ch.tls, buf, size);
        if (n > 0) return n;
        return ZSSL_get_error(ch.tls, n) == ZSSL_ERROR_ZERO_RETURN || n == 0 ? 0 : -1;
    }
    // A plain recv could block without end, so the wait carries the deadline; a TLS channel got
    // its own in SecureTls.
    if (!ftpwire::WaitReadableUntil(ch.sock, PieceEnd())) return -1;
    int n = recv(ch.sock, buf, size, 0);
    return n >= 0 ? n : -1;
}

int CodeOfWhole(const std::string& reply) { return ftpwire::IsWholeReply(reply) ? ftpwire::ReplyCode(reply.c_str()) : 0; }

}  // namespace

ReadEnd ReadAll(Channel& ch, std::string& bytes, size_t limit)
{
    std::vector<char> buf(32767);
    bytes.clear();
    for (;;) {
        if (PastDeadline()) return ReadEnd::Broken;
        int n = ReadPiece(ch, buf.data(), static_cast<int>(buf.size()));
        if (n < 0) return ReadEnd::Broken;
        if (n == 0) return ReadEnd::Whole;
        // Compared with the room left, which cannot wrap because bytes never outgrows limit: with
        // 1,048,576 allowed and 1,040,000 held, 8,576 still fit and a piece of 9,000 is too large.
        if (static_cast<size_t>(n) > limit - bytes.size()) {
            bytes.clear();
            return ReadEnd::TooLarge;
        }
        bytes.append(buf.data(), static_cast<size_t>(n));
    }
}

// Success needs exactly `size` bytes: for 100 expected, pieces of 60 and 50 make 110 and fail, as
// does an end after 60. A size of 0 succeeds without reading.
bool ReadFile(Channel& ch, HANDLE file, long long size, const std::function<void(long long)>& progress)
{
    std::vector<char> buf(65535);
    long long received = 0;
    while (received < size) {
        if (PastDeadline()) return false;
        int n = ReadPiece(ch, buf.data(), static_cast<int>(buf.size()));
        if (n <= 0) return false;
        DWORD written = 0;
        if (!WriteFile(file, buf.data(), static_cast<DWORD>(n), &written, nullptr) || written != static_cast<DWORD>(n))
            return false;
        received += n;
        if (progress) progress(received);
    }
    return received == size;
}

int ReadReply(ZSSL* control, std::string& reply, ULONGLONG until)
{
    const ZSSLDeadline bound(control, until);
    std::vector<char> buf(ZFTP_REPLY_BUFFER, '\0');
    int n = ZSSLServReadReply(control, buf.data(), static_cast<int>(buf.size()));
    // A failed read leaves an error text (Shift-JIS) in the buffer, not the server's.
    reply = n > 0 ? buf.data() : "";
    return n > 0 ? CodeOfWhole(reply) : 0;
}

int ReadReply(SOCKET control, std::string& reply, ULONGLONG until)
{
    // A byte at a time, so that the next reply stays in the socket; the whole reply
    // within ZFTP_WAIT_MS.
    reply.clear();
    const ULONGLONG end = ftpwire::Earlier(GetTickCount64() + ZFTP_WAIT_MS, until);
    while (reply.size() < ZFTP_REPLY_BUFFER - 1) {
        if (!ftpwire::WaitReadableUntil(control, end)) return 0;
        char c = 0;
        if (recv(control, &c, 1, 0) != 1) return 0;
        reply.push_back(c);
        // The test waits for a line end: after "220-Hello" the loop goes on, and "220 Ready"
        // completes the reply with code 220.
        if (c == '\n' && ftpwire::IsWholeReply(reply)) return ftpwire::ReplyCode(reply.c_str());
    }
    return 0;
}

bool SendCommand(ZSSL* control, const std::string& utf8)
{
    return ZSSLServSendByte(control, utf8.data(), static_cast<int>(utf8.size())) == static_cast<int>(utf8.size());
}

bool SendCommand(SOCKET control, const std::string& utf8)
{
    return send(control, utf8.data(), static_cast<int>(utf8.size()), 0) == static_cast<int>(utf8.size());
}

// Being in the target's own folder, the finished file can be renamed over the old one without
// crossing volumes.
std::string TempPathFor(const std::string& folder, const std::string& name) { return folder + "\\~$" + name; }

HANDLE CreateForDownload(const std::string& path)
{
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

}  // namespace ftpdata
