// The FTP control connection against the stand-in server: the login dialogue over TLS,
// replies and their waits, certificates refused before any credential is sent, the
// passive data connection, and the plain reply waits.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FtpTestLogin.h"
#include "FtpsStandin.h"
#include "ModalRecorder.h"
#include "ZFtpSocket.h"
#include "ZFtpSsl.h"

namespace {

class FtpControlTest : public StandinTest {};

bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TEST_F(FtpControlTest, LoginDialogue)
{
    FtpTestSession s;
    ASSERT_TRUE(s.Login()) << "failed at step " << s.failedStep << ": " << s.reply;
    EXPECT_EQ(ZSSLServSend(s.tls, "NOOP \r\n", s.reply, sizeof s.reply, "200 NOOP ok."), 1);
    s.Close();
    std::vector<std::string> expected = {"AUTH TLS", "PBSZ 0",       "PROT P", "USER data", "PASS ****",
                                         "OPTS UTF8 ON", "TYPE I", "NOOP ", "QUIT "};
    EXPECT_EQ(server->Log(), expected);
    EXPECT_STREQ(s.reply, "221 Goodbye.\r\n");
}

TEST_F(FtpControlTest, WrongPasswordFailsAtPass)
{
    FtpTestSession s;
    EXPECT_FALSE(s.Login("data", "wrong"));
    EXPECT_EQ(s.failedStep, 7);
    EXPECT_STREQ(s.reply, "530 Login incorrect.\r\n");
}

TEST_F(FtpControlTest, RefusedCertificatesStopTheLoginBeforeUser)
{
    for (const char* cert : {"untrusted", "wrongname"}) {
        server->Reset();
        ASSERT_EQ(server->Admin(std::string("set cert ") + cert), "ok");
        FtpTestSession s;
        EXPECT_FALSE(s.Login()) << cert;
        EXPECT_EQ(s.failedStep, 4) << cert;
        EXPECT_FALSE(server->LogHas("USER")) << cert;
        EXPECT_FALSE(server->LogHas("PASS")) << cert;
    }
}

TEST_F(FtpControlTest, StrictSetUp)
{
    struct Case {
        const char* cert;
        int result;
        size_t boxes;
        const char* error;
    } cases[] = {
        {"trusted", 1, 0, ""},
        {"sanonly", 1, 1, ""},  // the name is in the certificate, not in its CN: warned
        {"untrusted", 0, 0, "certificate verify failed"},
    };
    for (const Case& c : cases) {
        server->Reset();
        ModalRecorder::Clear();
        ASSERT_EQ(server->Admin(std::string("set cert ") + c.cert), "ok");
        ZSSL_CTX* ctx = Init_CTX(nullptr);
        SOCKET sock = INVALID_SOCKET;
        ASSERT_EQ(ZCreateSocket(&sock), 1);
        in_addr addr{};
        ASSERT_EQ(ZConnectServer(nullptr, "localhost", nullptr, server->Port(), sock, &addr), 1);
        ASSERT_EQ(SendAUTH(sock), 1);
        ZSSL* tls = nullptr;
        char error[256] = "x";
        EXPECT_EQ(InitSetUpSSL(ctx, sock, &tls, error, sizeof error, "localhost"), c.result) << c.cert;
        EXPECT_NE(std::string(error).find(c.error), std::string::npos) << c.cert << ": " << error;
        auto boxes = ModalRecorder::Calls();
        ASSERT_EQ(boxes.size(), c.boxes) << c.cert;
        if (c.boxes) {
            EXPECT_EQ(boxes[0].text, "サーバー認証で失敗しました。");
            EXPECT_EQ(boxes[0].caption, "サーバー認証");
        }
        EXPECT_EQ(tls != nullptr, c.result == 1);
        ZSSL_free(tls);
        ZCloseSocket(sock);
        ZSSL_CTX_free(ctx);
    }
    char error[64];
    ZSSL* tls = nullptr;
    EXPECT_EQ(InitSetUpSSL(nullptr, INVALID_SOCKET, &tls, error, sizeof error, "localhost"), 0);
    EXPECT_STREQ(error, "Invalid argument (ctx/out_ssl is null).");
}

TEST_F(FtpControlTest, GreetingAndAuthReplyInOnePacket)
{
    ASSERT_EQ(server->Admin("set late_greeting 1"), "ok");
    FtpTestSession s;
    EXPECT_TRUE(s.Login()) << s.failedStep;
}

TEST_F(FtpControlTest, WholeRepliesAreRead)
{
    // vsftpd writes each line of a multi-line reply as a TLS record of its own, and a
    // reply may come in pieces: either way the whole reply is read before going on.
    struct Case {
        const char* fault;
        const char* passReply;  // the whole reply to PASS
    } cases[] = {
        {"split USER", "230 Login successful.\r\n"},
        {"split PASS", "230 Login successful.\r\n"},
        {"login_message Welcome to the data server.|Second line.",
         "230-Welcome to the data server.\r\n230-Second line.\r\n230 Login successful.\r\n"},
    };
    for (const Case& c : cases) {
        server->Reset();
        ASSERT_EQ(server->Admin(std::string("set ") + c.fault), "ok");
        FtpTestSession s;
        ASSERT_TRUE(s.Login("data", "data-pass", 7)) << c.fault << ": step " << s.failedStep << ": " << s.reply;
        EXPECT_STREQ(s.reply, c.passReply) << c.fault;
        // In step: the next command gets its own reply, not the rest of this one.
        EXPECT_EQ(ZSSLServSend(s.tls, "NOOP \r\n", s.reply, sizeof s.reply, "200"), 1) << c.fault;
        EXPECT_STREQ(s.reply, "200 NOOP ok.\r\n") << c.fault;
    }
}

TEST_F(FtpControlTest, AReplyReadLeavesTheNextReply)
{
    FtpTestSession s;
    ASSERT_TRUE(s.Login());
    // Two commands at once: their replies may arrive together, and are read one by one.
    ASSERT_EQ(ZSSLServSend(s.tls, "NOOP \r\nPWD\r\n", s.reply), 1);
    char reply[256];
    EXPECT_EQ(ZSSLServReadReply(s.tls, reply, sizeof reply), 14);
    EXPECT_STREQ(reply, "200 NOOP ok.\r\n");
    EXPECT_GT(ZSSLServReadReply(s.tls, reply, sizeof reply), 0);
    EXPECT_STREQ(reply, "500 Unknown command.\r\n");
}

TEST_F(FtpControlTest, SilentServerTimesOut)
{
    ASSERT_EQ(server->Admin("set silent NOOP"), "ok");
    FtpTestSession s;
    ASSERT_TRUE(s.Login());
    DWORD start = GetTickCount();
    EXPECT_EQ(ZSSLServSend(s.tls, "NOOP \r\n", s.reply, sizeof s.reply, "200"), 0);
    EXPECT_GE(GetTickCount() - start, 9500u);
    EXPECT_TRUE(EndsWith(s.reply, "サーバーがタイムアウトしました")) << s.reply;
}

TEST_F(FtpControlTest, ATricklingReplyIsWaitedForAsAWhole)
{
    // The server sends a space every 200 ms, each within the wait for a piece, and never
    // the reply (for 30 s, then it ends the session): the wait ends after ZFTP_WAIT_MS
    // for the reply as a whole, over the plain AUTH step as over TLS.
    ASSERT_EQ(server->Admin("set trickle AUTH"), "ok");
    SOCKET sock = INVALID_SOCKET;
    ASSERT_EQ(ZCreateSocket(&sock), 1);
    in_addr addr{};
    ASSERT_EQ(ZConnectServer(nullptr, "localhost", nullptr, server->Port(), sock, &addr), 1);
    DWORD start = GetTickCount();
    EXPECT_EQ(SendAUTH(sock), 0);
    DWORD spent = GetTickCount() - start;
    EXPECT_GE(spent, 9500u);
    EXPECT_LT(spent, 20000u) << "AUTH";
    ZCloseSocket(sock);

    server->Reset();
    ASSERT_EQ(server->Admin("set trickle NOOP"), "ok");
    FtpTestSession s;
    ASSERT_TRUE(s.Login());
    start = GetTickCount();
    EXPECT_EQ(ZSSLServSend(s.tls, "NOOP \r\n", s.reply, sizeof s.reply, "200"), 0);
    spent = GetTickCount() - start;
    EXPECT_GE(spent, 9500u);
    EXPECT_LT(spent, 20000u) << "NOOP";
    EXPECT_TRUE(EndsWith(s.reply, "サーバーがタイムアウトしました")) << s.reply;
}

TEST_F(FtpControlTest, ARecordSentAByteAtATimeIsGivenUpWithinTheDeadline)
{
    // The server sends one TLS record a byte at a time, each byte well within the wait for
    // a piece: its part of the handshake (50 ms apart, a minute and more in all), or the
    // record of the NOOP reply (a second apart, some forty seconds). The handshake, the
    // whole reply and the single read are each given up after their 10 s.
    enum Step { Handshake, Reply, SingleRead };
    struct Case {
        const char* name;
        Step step;
        const char* trickle;
        const char* pace;
    } const cases[] = {
        {"handshake", Handshake, "handshake", "50"},
        {"whole reply", Reply, "NOOP", "1000"},
        {"single read", SingleRead, "NOOP", "1000"},
    };
    for (const Case& c : cases) {
        server->Reset();
        ASSERT_EQ(server->Admin(std::string("set tls_trickle ") + c.trickle), "ok");
        ASSERT_EQ(server->Admin(std::string("set tls_trickle_ms ") + c.pace), "ok");
        FtpTestSession s;
        DWORD start = GetTickCount();
        if (c.step == Handshake) {
            EXPECT_FALSE(s.Login()) << c.name;
            EXPECT_EQ(s.failedStep, 4) << c.name;
            EXPECT_FALSE(server->LogHas("USER")) << c.name;
        } else {
            ASSERT_TRUE(s.Login()) << c.name << ": step " << s.failedStep;
            start = GetTickCount();
            if (c.step == Reply) {
                EXPECT_EQ(ZSSLServSend(s.tls, "NOOP \r\n", s.reply, sizeof s.reply, "200"), 0) << c.name;
                EXPECT_TRUE(EndsWith(s.reply, "サーバーがタイムアウトしました")) << c.name << ": " << s.reply;
            } else {
                ASSERT_EQ(ZSSLServSend(s.tls, "NOOP \r\n", s.reply), 1);
                char buffer[256] = "";
                EXPECT_EQ(ZSSLServReadByte(s.tls, buffer, sizeof buffer), -1) << c.name << ": " << buffer;
            }
            // The server is still sending the record: no QUIT waits for it.
            ZSSL_free(s.tls);
            s.tls = nullptr;
        }
        const DWORD spent = GetTickCount() - start;
        std::printf("%s: given up after %lu ms\n", c.name, spent);
        EXPECT_GE(spent, 9500u) << c.name;
        EXPECT_LT(spent, 15000u) << c.name;
    }
}

TEST_F(FtpControlTest, PassiveConnectionGoesToTheControlAddress)
{
    FtpTestSession s;
    ASSERT_TRUE(s.Login());
    SOCKET data = INVALID_SOCKET;
    // The reply names 10.0.0.5; the data connection still reaches the server.
    ASSERT_EQ(SSL_SendPASV(s.tls, &data, s.address), 1);
    sockaddr_in peer{};
    int len = sizeof peer;
    ASSERT_EQ(getpeername(data, reinterpret_cast<sockaddr*>(&peer), &len), 0);
    EXPECT_EQ(peer.sin_addr.s_addr, s.address.s_addr);
    ZCloseSocket(data);

    ASSERT_EQ(server->Admin("set bad_pasv 1"), "ok");
    data = INVALID_SOCKET;
    EXPECT_EQ(SSL_SendPASV(s.tls, &data, s.address), 0);
    EXPECT_EQ(data, INVALID_SOCKET);
}

// A passive port whose connection attempts are dropped unanswered (its queue is kept
// full): the data connection is given up within its ten seconds, as the control
// connection's would be, and by the calling thread's session deadline when that comes
// first; the control session goes on.
TEST_F(FtpControlTest, APassivePortThatNeverAcceptsIsGivenUpWithinItsBound)
{
    FtpTestSession s;
    ASSERT_TRUE(s.Login()) << "failed at step " << s.failedStep;
    ASSERT_EQ(server->Admin("set pasv_drop 1"), "ok");
    struct Case {
        const char* name;
        DWORD sessionMs;  // 0: no session bound
        DWORD atLeast, below;
    } const cases[] = {
        {"its own wait", 0, 9500, 13000},
        {"the session's deadline", 1500, 1400, 4000},
    };
    for (const Case& c : cases) {
        SOCKET data = INVALID_SOCKET;
        const DWORD start = GetTickCount();
        {
            const ZFtpSessionBound bound(c.sessionMs ? GetTickCount64() + c.sessionMs : 0);
            EXPECT_EQ(SSL_SendPASV(s.tls, &data, s.address), 0) << c.name;
        }
        const DWORD spent = GetTickCount() - start;
        std::printf("a passive port that never accepts, by %s: given up after %lu ms\n", c.name, spent);
        EXPECT_GE(spent, c.atLeast) << c.name;
        EXPECT_LT(spent, c.below) << c.name;
        if (data != INVALID_SOCKET) closesocket(data);
        EXPECT_EQ(ZSSLServSend(s.tls, "NOOP \r\n", s.reply, sizeof s.reply, "200 NOOP ok."), 1) << c.name;
    }
}

TEST_F(FtpControlTest, SocketValuesBeyondIntAreRefused)
{
    ZSSL_CTX* ctx = ZSSL_CTX_new();
    ZSSL* tls = ZSSL_new(ctx);
    EXPECT_FALSE(SSL_set_socket_fd(tls, static_cast<SOCKET>(1) << 31));
    EXPECT_EQ(ZSSL_get_fd(tls), INVALID_SOCKET);
    ZSSL_free(tls);
    ZSSL_CTX_free(ctx);
}

TEST_F(FtpControlTest, ClosedSessionReadsZero)
{
    FtpTestSession s;
    ASSERT_TRUE(s.Login());
    ASSERT_EQ(ZSSLServSend(s.tls, "QUIT \r\n", s.reply, sizeof s.reply, "221"), 1);
    char buf[64] = "stale";
    EXPECT_EQ(ZSSLServReadByte(s.tls, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
}

TEST_F(FtpControlTest, PlainRepliesAreWaitedForWithABound)
{
    SOCKET sock = INVALID_SOCKET;
    ASSERT_EQ(ZCreateSocket(&sock), 1);
    ASSERT_EQ(ZConnectServer(nullptr, "localhost", nullptr, server->Port(), sock, nullptr), 1);
    std::vector<char> reply(ZFTP_REPLY_BUFFER, '\0');
    // Credentials are refused on the plain connection: the server wants TLS first.
    EXPECT_EQ(ZServSend(sock, "USER data\r\n", reply.data(), "331"), 0);
    EXPECT_NE(std::string(reply.data()).find("530 Non-anonymous sessions must use encryption."), std::string::npos);
    EXPECT_NE(std::string(reply.data()).find("サーバーがタイムアウトしました"), std::string::npos);
    // A closed connection ends the wait at once.
    reply[0] = '\0';
    DWORD start = GetTickCount();
    EXPECT_EQ(ZServSend(sock, "QUIT\r\n", reply.data(), "never"), 0);
    EXPECT_LT(GetTickCount() - start, 3000u);
    EXPECT_NE(std::string(reply.data()).find("221"), std::string::npos);
    ZCloseSocket(sock);
    EXPECT_TRUE(ModalRecorder::Calls().empty());

    EXPECT_EQ(ZCreateSocket(&sock), 1);
    EXPECT_EQ(ZConnectServer(nullptr, "", nullptr, server->Port(), sock, nullptr), 0);
    closesocket(sock);
}

// A data connection offers the control connection's TLS session for resumption the way
// Windows' TLS layer resumes one: with the same credentials (the one context; a session of
// another context is refused) and for the same server name. ZSSL_session_reused then says
// what the server saw: resumed on Windows, a new session under Wine, whose TLS layer never
// resumes one.
TEST_F(FtpControlTest, ADataConnectionOffersTheControlSessionForResumption)
{
    ASSERT_EQ(server->Admin("set names record"), "ok");
    FtpTestSession s;
    ASSERT_TRUE(s.Login()) << "failed at step " << s.failedStep << ": " << s.reply;
    SOCKET data = INVALID_SOCKET;
    ASSERT_EQ(SSL_SendPASV(s.tls, &data, s.address), 1);
    ASSERT_EQ(ZSSLServSend(s.tls, "LIST \r\n", s.reply, sizeof s.reply, "150"), 1) << s.reply;

    ZSSL_CTX* other = ZSSL_CTX_new();
    ZSSL* stranger = ZSSL_new(other);
    EXPECT_EQ(ZSSL_set_session(stranger, ZSSL_get_session(s.tls)), 0) << "other credentials cannot resume it";
    ZSSL_free(stranger);
    ZSSL_CTX_free(other);

    ZSSL* tls = ZSSL_new(s.ctx);
    ASSERT_TRUE(SSL_set_socket_fd(tls, data));
    ASSERT_EQ(ZSSL_set_session(tls, ZSSL_get_session(s.tls)), 1);
    ASSERT_EQ(ZSSL_connect(tls), 1);
    char listing[4096];
    while (ZSSL_read(tls, listing, sizeof listing) > 0) {
    }
    const int reused = ZSSL_session_reused(tls);
    ZSSL_shutdown(tls);
    ZSSL_free(tls);
    closesocket(data);
    EXPECT_GT(ZSSLServReadReply(s.tls, s.reply, sizeof s.reply), 0);
    EXPECT_EQ(std::string(s.reply).substr(0, 3), "226") << s.reply;
    s.Close();

    std::vector<std::string> names;
    for (const std::string& line : server->Log())
        if (line.rfind("TLS-NAME", 0) == 0) names.push_back(line);
    EXPECT_EQ(names, (std::vector<std::string>{"TLS-NAME localhost", "TLS-NAME localhost"}))
        << "the control connection's server name, then the same for the data connection";
    EXPECT_TRUE(server->LogHas(reused ? "DATA-REUSED" : "DATA-NEW-SESSION"))
        << "ZSSL_session_reused says " << reused << " as the server saw it";
}
