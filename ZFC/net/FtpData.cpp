#include "FtpData.h"

#include <cstring>
#include <vector>

#include "FtpWire.h"
#include "ZFtpSocket.h"
#include "ZFtpSsl.h"

namespace ftpdata {

bool OpenTls(ZSSL* control, ZSSL_CTX* ctx, in_addr address, const char* command, char* reply, Channel& ch)
{
    ch = Channel{};
    if (!SSL_SendPASV(control, &ch.sock, address)) {
        Close(ch);
        return false;
    }
    if (!ZSSLServSend(control, command, reply, static_cast<int>(ZFTP_REPLY_BUFFER), "150")) {
        Close(ch);
        return false;
    }
    ch.tls = ZSSL_new(ctx);
    if (!ch.tls || !SSL_set_socket_fd(ch.tls, ch.sock) || !ZSSL_set_session(ch.tls, ZSSL_get_session(control)) ||
        ZSSL_connect(ch.tls) != 1) {
        Close(ch);
        return false;
    }
    return true;
}

bool ReadControlReply(ZSSL* control, char* reply, const char* expected)
{
    reply[0] = '\0';
    return ZSSLServReadByte(control, reply, static_cast<int>(ZFTP_REPLY_BUFFER)) > 0 && strstr(reply, expected);
}

void Close(Channel& ch)
{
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
    if (!ftpwire::WaitReadable(ch.sock, ZFTP_WAIT_MS)) return -1;
    int n = recv(ch.sock, buf, size, 0);
    return n >= 0 ? n : -1;
}

}  // namespace

bool ReadListing(Channel& ch, std::string& text)
{
    std::vector<char> buf(32767);
    ftpwire::Utf8ToSjisStream stream;
    text.clear();
    for (;;) {
        int n = ReadPiece(ch, buf.data(), static_cast<int>(buf.size()));
        if (n < 0) return false;
        if (n == 0) return true;
        text += stream.Feed(buf.data(), static_cast<size_t>(n));
    }
}

bool ReadFile(Channel& ch, HANDLE file, long long size, const std::function<void(long long)>& progress)
{
    std::vector<char> buf(65535);
    long long received = 0;
    while (received < size) {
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

std::string TempPathFor(const std::string& folder, const std::string& name) { return folder + "\\~$" + name; }

HANDLE CreateForDownload(const std::string& path)
{
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

}  // namespace ftpdata
