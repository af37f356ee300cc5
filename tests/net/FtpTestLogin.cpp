/*
 * Walks an FTPS login step by step on one socket and one TLS object, recording the number of the
 * first step that fails. A Login that stops early, by failure or by request, leaves what it opened
 * in sock and tls for the test to use. Close, which the destructor also runs, releases both and
 * resets them, so calling it twice does no harm.
 */
#include "FtpTestLogin.h"

#include <cstdio>

#include "FtpsStandin.h"
#include "ZFtpSocket.h"
#include "ZFtpSsl.h"

FtpTestSession::FtpTestSession() { ctx = ZSSL_CTX_new(); }

FtpTestSession::~FtpTestSession()
{
    // The TLS object was made from ctx, so it is shut down and freed before ctx is.
    Close();
    ZSSL_CTX_free(ctx);
}

bool FtpTestSession::Login(const char* user, const char* password, int lastStep)
{
    auto step = [this, lastStep](int n, bool ok) {
        if (!ok && failedStep == 0) failedStep = n;
        return ok;
    };
    char command[300];
    if (!step(1, ZCreateSocket(&sock) == 1)) return false;
    if (!step(2, ZConnectServer(nullptr, "localhost", nullptr, port ? port : FtpsStandin::Get()->Port(), sock, &address) == 1))
        return false;
    if (!step(3, SendAUTH(sock) == 1)) return false;
    tls = ZSSL_new(ctx);
    if (!step(4, SSL_set_socket_fd(tls, sock) && ZSSL_set_host(tls, "localhost") && ZSSL_connect(tls) == 1))
        return false;
    // lastStep is looked at only here and after PASS: values up to 4 stop after the handshake, 5
    // to 7 after the password, and 8 runs to the end.
    if (lastStep <= 4) return true;
    if (!step(5, SSL_SendPBSZ(tls) == 1 && SSL_SendPROT(tls) == 1)) return false;
    snprintf(command, sizeof command, "USER %s\r\n", user);
    if (!step(6, ZSSLServSend(tls, command, reply, sizeof reply, "331 Please specify the password.") == 1))
        return false;
    snprintf(command, sizeof command, "PASS %s\r\n", password);
    bool passed = ZSSLServSend(tls, command, reply, sizeof reply, "230 Login successful.") == 1;
    // The password is wiped from the stack before the result is judged, so a refused login clears
    // it too.
    SecureZeroMemory(command, sizeof command);
    if (!step(7, passed)) return false;
    if (lastStep <= 7) return true;
    return step(8, ZSSLServSend(tls, "OPTS UTF8 ON\r\n", reply, sizeof reply, "200") == 1 &&
                       ZSSLServSend(tls, "TYPE I\r\n", reply, sizeof reply, "200") == 1);
}

void FtpTestSession::Close()
{
    if (tls) {
        // QUIT needs the TLS session, so it goes first; its result is ignored because the teardown
        // follows either way.
        ZSSLServSend(tls, "QUIT \r\n", reply, sizeof reply, "221");
        ZSSL_shutdown(tls);
        ZSSL_free(tls);
        tls = nullptr;
    }
    if (sock != INVALID_SOCKET) {
        ZCloseSocket(sock);
        sock = INVALID_SOCKET;
    }
}
