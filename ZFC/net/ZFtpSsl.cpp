/*
 * Sets up TLS on a connected socket and exchanges FTP commands and replies over it within time
 * limits. InitSetUpSSL makes the handshake and hands the session to the caller. The ZSSLServSend
 * overloads that take a size clear the reply buffer, send the command, read one whole reply
 * through ZSSLServReadReply and search it for the expected text. Within a read or a write, the
 * wait for the socket and the work of the TLS layer share one deadline. On a new session
 * SSL_SendPBSZ comes before SSL_SendPROT, as FTP over TLS requires.
 */
#include "ZFtpSsl.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "FtpWire.h"
#include "ZFtpSocket.h"
#include "ZModalHook.h"
#include "ZSjisText.h"

namespace {

const DWORD kWaitMs = 10000;

void TlsErrorText(char* out, size_t size)
{
    if (!ZSSL_ERR_get_error_text(out, size)) snprintf(out, size, "%s", "TLS error (no error code).");
}

// Copies the text of a failed read or write over the buffer; false for other kinds.
bool CopyKindText(int kind, char* buffer, size_t size)
{
    // Other kinds leave the buffer untouched, so the caller decides what it then holds.
    const char* text = kind == ZSSL_ERROR_NONE         ? ZSSL_TEXT_NONE
                       : kind == ZSSL_ERROR_WANT_READ  ? ZSSL_TEXT_WANT_READ
                       : kind == ZSSL_ERROR_WANT_WRITE ? ZSSL_TEXT_WANT_WRITE
                                                       : nullptr;
    if (!text) return false;
    sjis::Copy(buffer, size, text);
    return true;
}

}  // namespace

void init_OpenSSL() { ZSSL_library_init(); }

ZSSL_CTX* Init_CTX(ZSSL_CTX*) { return ZSSL_CTX_new(); }

void seed_prng()
{
    ZSSL_RAND_poll();
    // Polls at most 100 more times and then returns without reporting whether the generator is
    // seeded.
    for (int i = 0; i < 100 && !ZSSL_RAND_status(); ++i) ZSSL_RAND_poll();
}

bool SSL_set_socket_fd(ZSSL* tls, SOCKET sock)
{
    // The descriptor has to fit a signed 32-bit int: 2147483647 passes, 2147483648 does not.
    if (sock == INVALID_SOCKET || sock >= (static_cast<SOCKET>(1) << 31)) return false;
    return ZSSL_set_fd(tls, sock) == 1;
}

int InitSetUpSSL(ZSSL_CTX* ctx, SOCKET sock, ZSSL** out, char* errorText, size_t errorTextSize, const char* host)
{
    if (errorText && errorTextSize) errorText[0] = '\0';
    // Stands in when the caller wants no error text, so that the steps below can write one without
    // checking.
    char scratch[256];
    if (!errorText || !errorTextSize) {
        errorText = scratch;
        errorTextSize = sizeof scratch;
    }
    if (!ctx || !out) {
        snprintf(errorText, errorTextSize, "%s", "Invalid argument (ctx/out_ssl is null).");
        return 0;
    }
    ZSSL* tls = ZSSL_new(ctx);
    if (!tls) {
        TlsErrorText(errorText, errorTextSize);
        return 0;
    }
    // From here on the session exists, so each failing path has to free it before returning.
    if (sock == INVALID_SOCKET || sock >= (static_cast<SOCKET>(1) << 31)) {
        snprintf(errorText, errorTextSize, "%s",
                 sock == INVALID_SOCKET ? "Invalid socket." : "SOCKET value is too large for SSL_set_fd(int).");
        ZSSL_free(tls);
        return 0;
    }
    // Set before ZSSL_connect, because the handshake is where the host name is used.
    if (host) ZSSL_set_host(tls, host);
    if (ZSSL_set_fd(tls, sock) != 1 || ZSSL_connect(tls) != 1) {
        TlsErrorText(errorText, errorTextSize);
        ZSSL_free(tls);
        return 0;
    }
    char subject[512];
    if (!ZSSL_get_peer_subject(tls, subject, sizeof subject)) {
        snprintf(errorText, errorTextSize, "%s", "Failed to get peer certificate.");
        ZSSL_free(tls);
        return 0;
    }
    if (!host || !strstr(subject, (std::string("CN=") + host).c_str())) {
        ZMessageBoxA(nullptr, "サーバー認証で失敗しました。", "サーバー認証", MB_OK | MB_ICONWARNING);
    }
    long verify = ZSSL_get_verify_result(tls);
    if (verify != ZSSL_X509_V_OK) {
        snprintf(errorText, errorTextSize, "SSL verify failed: %ld", verify);
        ZSSL_free(tls);
        return 0;
    }
    *out = tls;
    // *out is written only on success. After a 0 the caller's pointer is unchanged; after a 1 the
    // caller owns the session.
    return 1;
}

// Returns the number of bytes read, 0 when the peer has closed the TLS session, or a negative
// value with a text in the buffer for a timeout and the kinds CopyKindText knows.
int ZSSLServReadByte(ZSSL* tls, char* buffer, int size)
{
    if (!tls || !buffer || size < 2) return -1;
    const size_t cap = static_cast<size_t>(size);
    // The wait and the read within kWaitMs together, however slowly the record comes.
    const ULONGLONG until = GetTickCount64() + kWaitMs;
    const ZSSLDeadline bound(tls, until);
    // Bytes the TLS layer has already decrypted no longer make the socket readable. Without the
    // pending check the wait could time out with data at hand.
    if (ZSSL_pending(tls) <= 0 && !ftpwire::WaitReadableUntil(ZSSL_get_fd(tls), until)) {
        ftpwire::AppendBounded(buffer, cap, ZFTP_TIMEOUT_TEXT);
        return -1;
    }
    // One byte is kept back for the terminator.
    int n = ZSSL_read(tls, buffer, size - 1);
    if (n > 0) {
        buffer[n] = '\0';
        return n;
    }
    int kind = ZSSL_get_error(tls, n);
    if (CopyKindText(kind, buffer, cap)) return -1;
    buffer[0] = '\0';
    return kind == ZSSL_ERROR_ZERO_RETURN ? 0 : n;
}

// A closed session gives 0 from ZSSLServReadByte and so counts as success here, with an empty
// buffer.
int ZSSLServRead(ZSSL* tls, char* buffer, int size) { return ZSSLServReadByte(tls, buffer, size) >= 0 ? 1 : 0; }

int ZSSLServReadReply(ZSSL* tls, char* buffer, int size)
{
    if (!tls || !buffer || size < 2) return -1;
    const size_t cap = static_cast<size_t>(size);
    buffer[0] = '\0';
    // Taken a byte at a time from what the TLS layer has decrypted, so that the reply
    // ends where it ends and whatever follows stays for the next read. The whole reply
    // within kWaitMs, however many records it comes in and however slowly their bytes
    // come: the TLS layer's waits share the bound.
    std::string text;
    const ULONGLONG until = GetTickCount64() + kWaitMs;
    const ZSSLDeadline bound(tls, until);
    // Keeps the part of the reply that did arrive and puts the timeout text behind it.
    auto timedOut = [&] {
        sjis::Copy(buffer, cap, text.c_str());
        ftpwire::AppendBounded(buffer, cap, ZFTP_TIMEOUT_TEXT);
        return -1;
    };
    // Leaves room for the terminator: a size of 1024 takes at most 1023 bytes, and a full buffer
    // ends the read as if the reply were complete.
    while (text.size() + 1 < cap) {
        if (ZSSL_pending(tls) <= 0 && !ftpwire::WaitReadableUntil(ZSSL_get_fd(tls), until)) return timedOut();
        char c = 0;
        int n = ZSSL_read(tls, &c, 1);
        if (n <= 0) {
            int kind = ZSSL_get_error(tls, n);
            // A record still coming when the bound ends the read.
            if (kind == ZSSL_ERROR_WANT_READ && GetTickCount64() >= ZSSL_get_deadline(tls)) return timedOut();
            // Comes after the deadline test, because this text overwrites the buffer, whereas a
            // timeout is to keep the partial reply.
            if (CopyKindText(kind, buffer, cap)) return -1;
            memcpy(buffer, text.data(), text.size());
            buffer[text.size()] = '\0';
            // Closed by the server: what came before the close is the (partial) reply.
            return kind == ZSSL_ERROR_ZERO_RETURN || n == 0 ? static_cast<int>(text.size()) : -1;
        }
        text.push_back(c);
        // An FTP reply can run over several lines, so a line feed alone does not end it; it only
        // makes the check worthwhile.
        if (c == '\n' && ftpwire::IsWholeReply(text)) break;
    }
    // The bytes are stored as received, without the Shift-JIS conversion that the plain socket's
    // replies go through.
    memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return static_cast<int>(text.size());
}

int ZSSLServSendByte(ZSSL* tls, const char* bytes, int length)
{
    if (!tls) return -1;
    // The wait and the write within kWaitMs together.
    const ULONGLONG until = GetTickCount64() + kWaitMs;
    const ZSSLDeadline bound(tls, until);
    // ZSSLServSend takes any result of 0 or more as sent, so this constant must stay negative.
    if (!ftpwire::WaitWritableUntil(ZSSL_get_fd(tls), until)) return ZSSL_SEND_TIMEOUT;
    return ZSSL_write(tls, bytes, length);
}

int ZSSLServSendRtInt(ZSSL* tls, const char* command)
{
    std::string utf8;
    if (!ftpwire::CommandToUtf8(command, utf8)) return -1;
    int sent = ZSSLServSendByte(tls, utf8.data(), static_cast<int>(utf8.size()));
    ftpwire::Wipe(utf8);  // the command may be "PASS ..."
    return sent;
}

// On failure up to 128 bytes are written to the reply, so a buffer that is not null needs that
// much room. On success it is left alone.
int ZSSLServSend(ZSSL* tls, const char* command, char* reply)
{
    int r = ZSSLServSendRtInt(tls, command);
    if (r >= 0) return 1;
    if (reply) {
        if (r == ZSSL_SEND_TIMEOUT) {
            sjis::Copy(reply, 128, ZFTP_TIMEOUT_TEXT);
        } else {
            CopyKindText(ZSSL_get_error(tls, r), reply, 128);
        }
    }
    return 0;
}

int ZSSLServSend(ZSSL* tls, const char* command, char* reply, int size, const char* expected1, const char* expected2)
{
    if (!reply || size < 2) return 0;
    reply[0] = '\0';  // an earlier reply left in the buffer must not pass for this one
    if (!ZSSLServSend(tls, command, reply)) return 0;
    // Refuses both a failed read and a close without a single byte. A partial reply cut off by a
    // close is still searched.
    if (ZSSLServReadReply(tls, reply, size) <= 0) return 0;
    return strstr(reply, expected1) || (expected2 && strstr(reply, expected2)) ? 1 : 0;
}

int ZSSLServSend(ZSSL* tls, const char* command, char* reply, int size, const char* expected)
{
    return ZSSLServSend(tls, command, reply, size, expected, nullptr);
}

// TLS does its own framing, so the protection buffer size is 0.
int SSL_SendPBSZ(ZSSL* tls)
{
    char reply[1024];
    return ZSSLServSend(tls, "PBSZ 0\r\n", reply, sizeof reply, "200");
}

// Level P asks for data connections to be encrypted as well, not just the control connection.
int SSL_SendPROT(ZSSL* tls)
{
    char reply[1024];
    return ZSSLServSend(tls, "PROT P\r\n", reply, sizeof reply, "200");
}

int SSL_SendPASV(ZSSL* tls, SOCKET* dataOut, in_addr controlAddress)
{
    char reply[1024];
    if (!ZSSLServSend(tls, "PASV\r\n", reply, sizeof reply, "227")) return 0;
    int port = ftpwire::ParsePasvPort(strstr(reply, "227"));
    if (port == 0) return 0;
    // The connect gets a fresh kWaitMs, apart from the time spent on the PASV reply.
    return ftpwire::ConnectData(controlAddress, port, dataOut, GetTickCount64() + kWaitMs) ? 1 : 0;
}
