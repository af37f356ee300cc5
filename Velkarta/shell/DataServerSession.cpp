/*
 * Ends the TLS control session held in the application object. The server sync is ended first,
 * then a NOOP is sent and its replies are read under one deadline, and QUIT follows only a good
 * answer. ReadReply waits in Readable, reads and converts the text, and its Classify result steers
 * the loop. FtpSsl and DataFtpSocket are reset at the end, so a second call stops after the sync
 * step.
 */
#include "DataServerSession.h"

#include <winsock2.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "ChartApliElement.h"
#include "ChartStartup.h"
#include "ZCodeConv.h"
#include "ZFtpSocket.h"
#include "ZFtpSsl.h"
#include "zssl.h"

namespace {

enum class Reply { NoopOk, Timeout, Other, Failed };

// The text is searched anywhere, not just at its start, because one read can bring several reply
// lines. If both answers are in it, the NOOP one wins.
Reply Classify(const std::string& text)
{
    if (text.find("200 NOOP ok.") != std::string::npos) return Reply::NoopOk;
    if (text.find("421 Timeout.") != std::string::npos) return Reply::Timeout;
    return Reply::Other;
}

// Waits for bytes on the connection until the deadline.
bool Readable(ZSSL* tls, DWORD deadline)
{
    // Bytes the TLS layer has already taken from the socket do not show in select, which could
    // then wait out the bound with a reply at hand.
    if (ZSSL_pending(tls) > 0) return true;
    const DWORD now = GetTickCount();
    if (now >= deadline) return false;
    const DWORD left = deadline - now;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(ZSSL_get_fd(tls), &readable);
    // Split into seconds and microseconds: 1500 ms left gives 1 and 500000.
    timeval wait{static_cast<long>(left / 1000), static_cast<long>((left % 1000) * 1000)};
    return select(0, &readable, nullptr, nullptr, &wait) > 0;
}

// One reply read within what is left of the bound.
Reply ReadReply(ZSSL* tls, DWORD deadline, std::string& text)
{
    std::vector<char> buffer(65536, '\0');
    if (!Readable(tls, deadline)) return Reply::Failed;
    // At most 65535 bytes are read, which keeps one place for the terminating zero.
    const int n = ZSSL_read(tls, buffer.data(), static_cast<int>(buffer.size()) - 1);
    if (n <= 0) return Reply::Failed;
    buffer[n] = '\0';
    std::vector<char> sjis(n + 1, '\0');
    // When the conversion fails the raw bytes are used; the reply codes are ASCII and still match.
    text = ConvUTFtoSJIS(buffer.data(), sjis.data(), sjis.size()) ? sjis.data() : buffer.data();
    return Classify(text);
}

}  // namespace

void EndDataServerSession(ChartApliElement* a)
{
    EndServerSyncStep(a);
    ZSSL* tls = a->FtpSsl;
    if (!tls) return;
    const DWORD deadline = GetTickCount() + DATASERVER_NOOP_BOUND_MS;
    bool quit = false;
    if (ZSSLServSendRtInt(tls, "NOOP \r\n") > 0) {
        // Other replies are passed over, ten at most, with the deadline shared by all of them
        // rather than begun again for each.
        for (int replies = 0; replies < 10 && GetTickCount() < deadline; ++replies) {
            std::string text;
            const Reply r = ReadReply(tls, deadline, text);
            if (r == Reply::NoopOk) quit = true;
            if (r != Reply::Other) break;
            Sleep(300);
        }
    }
    // The answer to QUIT changes nothing, so it is not awaited.
    if (quit) ZSSLServSendRtInt(tls, "QUIT \r\n");
    // The TLS shutdown still needs the socket, so it comes before the close, and the object is
    // freed last.
    ZSSL_shutdown(tls);
    if (a->DataFtpSocket != INVALID_SOCKET) ZCloseSocket(a->DataFtpSocket);
    a->DataFtpSocket = INVALID_SOCKET;
    ZSSL_free(tls);
    a->FtpSsl = nullptr;
}
