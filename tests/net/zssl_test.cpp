// The TLS client against the stand-in server: certificate verification (chain, name,
// pin), reads and writes with their waits, and the error queue.
#include <gtest/gtest.h>
#include <winsock2.h>

#include <string>

#include "FtpsStandin.h"
#include "zssl.h"

namespace {

// Runs the ZSSL calls over loopback connections and checks their return codes, verification
// results and queued errors. The fixture gives each test a new context and an empty error queue.
// TlsControl takes a connection through the plain-text part and stops just before the handshake,
// so that the test calls ZSSL_connect itself and can expect it to fail. Settings sent through
// Admin go ahead of the connection they shape.
SOCKET Dial(int port)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<u_short>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    return s;
}

// Takes one byte at a time so that nothing past the newline leaves the socket: after the AUTH
// reply, the next bytes belong to TLS. A close or error returns what had arrived, perhaps nothing.
std::string RecvLine(SOCKET s)
{
    std::string out;
    char c;
    while (recv(s, &c, 1, 0) == 1) {
        out += c;
        if (c == '\n') break;
    }
    return out;
}

std::string FileSha256(const std::string& path) { return Sha256Hex(ReadWholeFile(path)); }

// A control connection brought to the TLS handshake the way the FTP client does it.
class TlsControl {
public:
    TlsControl(ZSSL_CTX* ctx, const char* host)
    {
        sock = Dial(FtpsStandin::Get()->Port());
        greeting = RecvLine(sock);
        send(sock, "AUTH TLS\r\n", 10, 0);
        authReply = RecvLine(sock);
        ssl = ZSSL_new(ctx);
        ZSSL_set_fd(ssl, sock);
        // A null host leaves the name unset, which is how the ZSSL_V_ERR_NO_HOST case is made.
        if (host) ZSSL_set_host(ssl, host);
    }
    ~TlsControl()
    {
        ZSSL_shutdown(ssl);
        ZSSL_free(ssl);
        closesocket(sock);
    }
    // Makes a single read of at most 2047 bytes, without waiting for a line end. Close and error
    // both give an empty string.
    std::string ReadReply()
    {
        char buf[2048];
        int n = ZSSL_read(ssl, buf, sizeof buf - 1);
        return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
    }
    SOCKET sock;
    ZSSL* ssl;
    std::string greeting, authReply;
};

class ZsslTest : public StandinTest {
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here.
        if (HasFatalFailure()) return;
        ctx = ZSSL_CTX_new();
        ASSERT_NE(ctx, nullptr);
        // The queue belongs to the thread, not to the context, so entries from an earlier test
        // could still be in it.
        ZSSL_ERR_clear_error();
    }
    void TearDown() override { ZSSL_CTX_free(ctx); }
    ZSSL_CTX* ctx = nullptr;
};

}  // namespace

TEST_F(ZsslTest, VerifiesChainNameAndPin)
{
    const std::string untrustedPin = FileSha256(server->CertDir() + "\\untrusted.der");
    const std::string trustedPin = FileSha256(server->CertDir() + "\\trusted.der");
    struct Case {
        const char* cert;
        const char* host;
        std::string pin;
        int connect;
        long verify;
    } cases[] = {
        {"trusted", "localhost", "", 1, ZSSL_X509_V_OK},
        {"wrongname", "localhost", "", -1, static_cast<long>(CERT_E_CN_NO_MATCH)},
        {"untrusted", "localhost", "", -1, static_cast<long>(CERT_E_CHAINING)},
        {"trusted", nullptr, "", -1, ZSSL_V_ERR_NO_HOST},
        // A pinned private certificate is accepted without a trusted chain ...
        {"untrusted", "localhost", untrustedPin, 1, ZSSL_X509_V_OK},
        // ... and a pin refuses every other certificate, even a trusted one.
        {"trusted", "localhost", untrustedPin, -1, ZSSL_V_ERR_PIN_MISMATCH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cert) + " host=" + (c.host ? c.host : "(none)") + " pin=" + c.pin);
        ASSERT_EQ(server->Admin(std::string("set cert ") + c.cert), "ok");
        // The cases share one context, so the pin is written on each pass, the empty text
        // included, and no case inherits the pin before it.
        ASSERT_EQ(ZSSL_CTX_set_pinned_sha256(ctx, c.pin.c_str()), 1);
        TlsControl tls(ctx, c.host);
        ASSERT_NE(tls.authReply.find("234"), std::string::npos);
        EXPECT_EQ(ZSSL_connect(tls.ssl), c.connect);
        EXPECT_EQ(ZSSL_get_verify_result(tls.ssl), c.verify);
        char sha[80];
        // No row expects ZSSL_V_ERR_NO_PEER_CERT, so the result wanted is 1 throughout: a refused
        // certificate's digest can be read too.
        ASSERT_EQ(ZSSL_get_peer_sha256(tls.ssl, sha, sizeof sha), c.verify == ZSSL_V_ERR_NO_PEER_CERT ? 0 : 1);
        EXPECT_EQ(sha, std::string(c.cert) == "trusted" ? trustedPin : FileSha256(server->CertDir() + "\\" + c.cert + ".der"));
        if (c.connect == 1) {
            EXPECT_EQ(ZSSL_write(tls.ssl, "NOOP\r\n", 6), 6);
            EXPECT_EQ(tls.ReadReply(), "200 NOOP ok.\r\n");
        } else {
            // A refused connection carries nothing, and says why.
            EXPECT_LT(ZSSL_write(tls.ssl, "USER data\r\n", 11), 0);
            char why[256] = {};
            EXPECT_NE(ZSSL_ERR_get_error_text(why, sizeof why), 0u);
            EXPECT_NE(std::string(why).find("certificate verify failed"), std::string::npos) << why;
            ZSSL_ERR_clear_error();
        }
    }
    EXPECT_FALSE(server->LogHas("USER"));
}

TEST_F(ZsslTest, PinTextsAreChecked)
{
    // Each bad text has one fault: dropping a digit leaves 63, and adding g brings the length back
    // to 64 so that only the character is wrong. AA and 62 digits make 64 once the colon is
    // skipped.
    const std::string digits(64, 'a');
    struct Case {
        std::string text;
        int result;
    } cases[] = {
        {digits, 1},
        {"AA:" + digits.substr(2), 1},   // colons and upper case
        {digits.substr(1), 0},          // 63 digits
        {digits.substr(1) + "g", 0},    // not hex
        {"", 1},                        // no pin
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZSSL_CTX_set_pinned_sha256(ctx, c.text.c_str()), c.result) << c.text;
    }
}

TEST_F(ZsslTest, SubjectReadsAsOneLine)
{
    // No certificate is chosen here, so the handshake passes only if the server is presenting the
    // trusted one; wrongname or untrusted would give -1.
    TlsControl tls(ctx, "localhost");
    ASSERT_EQ(ZSSL_connect(tls.ssl), 1);
    char subject[256];
    ASSERT_EQ(ZSSL_get_peer_subject(tls.ssl, subject, sizeof subject), 1);
    EXPECT_STREQ(subject, "/C=JP/O=ZSuite Test/CN=localhost");
}

TEST_F(ZsslTest, ReadsInPiecesAndReportsPending)
{
    TlsControl tls(ctx, "localhost");
    ASSERT_EQ(ZSSL_connect(tls.ssl), 1);
    ASSERT_EQ(ZSSL_write(tls.ssl, "NOOP\r\n", 6), 6);
    char part[5] = {};
    ASSERT_EQ(ZSSL_read(tls.ssl, part, 4), 4);
    EXPECT_STREQ(part, "200 ");
    // The whole reply is 14 bytes with its line end; 4 have been read, so 10 wait decrypted in the
    // client.
    EXPECT_EQ(ZSSL_pending(tls.ssl), 10);
    EXPECT_EQ(tls.ReadReply(), "NOOP ok.\r\n");
    EXPECT_EQ(ZSSL_pending(tls.ssl), 0);
}

TEST_F(ZsslTest, PeerCloseEndsReadingWithZero)
{
    TlsControl tls(ctx, "localhost");
    ASSERT_EQ(ZSSL_connect(tls.ssl), 1);
    ASSERT_EQ(ZSSL_write(tls.ssl, "QUIT\r\n", 6), 6);
    EXPECT_EQ(tls.ReadReply(), "221 Goodbye.\r\n");
    char buf[64];
    DWORD start = GetTickCount();
    EXPECT_EQ(ZSSL_read(tls.ssl, buf, sizeof buf), 0);
    // The unsigned difference stays right when the tick count wraps. The limit tells a noticed
    // close from a long wait.
    EXPECT_LT(GetTickCount() - start, 5000u);
}

TEST_F(ZsslTest, SilentServerTimesOut)
{
    ASSERT_EQ(server->Admin("set silent NOOP"), "ok");
    TlsControl tls(ctx, "localhost");
    ASSERT_EQ(ZSSL_connect(tls.ssl), 1);
    ASSERT_EQ(ZSSL_write(tls.ssl, "NOOP\r\n", 6), 6);
    char buf[64];
    // Taken after the write, so that only the wait inside the read is measured.
    DWORD start = GetTickCount();
    int n = ZSSL_read(tls.ssl, buf, sizeof buf);
    DWORD took = GetTickCount() - start;
    EXPECT_LT(n, 0);
    EXPECT_EQ(ZSSL_get_error(tls.ssl, n), ZSSL_ERROR_WANT_READ);
    EXPECT_GE(took, ZSSL_TIMEOUT_MS - 500);
    EXPECT_LT(took, ZSSL_TIMEOUT_MS + 5000);
}

TEST_F(ZsslTest, MisuseIsRefused)
{
    EXPECT_EQ(ZSSL_new(nullptr), nullptr);
    ZSSL* ssl = ZSSL_new(ctx);
    EXPECT_EQ(ZSSL_connect(ssl), -1);  // no socket
    char buf[8];
    EXPECT_EQ(ZSSL_read(ssl, buf, sizeof buf), -1);
    EXPECT_EQ(ZSSL_get_session(ssl), nullptr);
    ZSSL_free(ssl);
    EXPECT_EQ(ZSSL_RAND_status(), 1);
}

TEST_F(ZsslTest, OpenUntilShutDownOrClosedByThePeer)
{
    {
        TlsControl tls(ctx, "localhost");
        EXPECT_EQ(ZSSL_is_open(tls.ssl), 0);  // before the handshake
        ASSERT_EQ(ZSSL_connect(tls.ssl), 1);
        EXPECT_EQ(ZSSL_is_open(tls.ssl), 1);
        // The destructor shuts the same connection down again, so a second ZSSL_shutdown has to be
        // harmless.
        EXPECT_EQ(ZSSL_shutdown(tls.ssl), 1);
        EXPECT_EQ(ZSSL_is_open(tls.ssl), 0);
        EXPECT_LT(ZSSL_write(tls.ssl, "NOOP\r\n", 6), 0);
    }
    TlsControl tls(ctx, "localhost");
    ASSERT_EQ(ZSSL_connect(tls.ssl), 1);
    ASSERT_EQ(ZSSL_write(tls.ssl, "QUIT\r\n", 6), 6);
    EXPECT_EQ(tls.ReadReply(), "221 Goodbye.\r\n");
    char buf[64];
    // The read returning 0 is how the client sees the close, so it comes before the question
    // whether the connection is open.
    EXPECT_EQ(ZSSL_read(tls.ssl, buf, sizeof buf), 0);
    EXPECT_EQ(ZSSL_is_open(tls.ssl), 0);
}

TEST_F(ZsslTest, EachThreadHasItsOwnErrorQueue)
{
    // A handshake refused on another thread queues its error there, and only there.
    ASSERT_EQ(server->Admin("set cert untrusted"), "ok");
    struct Work {
        ZSSL_CTX* ctx;
        char text[300];
    } work{ctx, ""};
    HANDLE t = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            auto* w = static_cast<Work*>(p);
            TlsControl tls(w->ctx, "localhost");
            // The exit code is not looked at: an unexpected success leaves the text empty, and the
            // search for the message below then fails.
            if (ZSSL_connect(tls.ssl) == 1) return 1;
            ZSSL_ERR_get_error_text(w->text, sizeof w->text);
            return 0;
        },
        &work, 0, nullptr);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(WaitForSingleObject(t, 30000), WAIT_OBJECT_0);
    CloseHandle(t);
    EXPECT_NE(std::string(work.text).find("certificate verify failed"), std::string::npos) << work.text;
    EXPECT_EQ(ZSSL_ERR_get_error(), 0u);  // nothing on this thread

    // The queue keeps the newest sixteen.
    ZSSL* ssl = ZSSL_new(ctx);
    for (int i = 0; i < 20; ++i) ZSSL_connect(ssl);  // no socket: refused each time
    ZSSL_free(ssl);
    // Each ZSSL_ERR_get_error call takes one entry and gives 0 once none is left, which ends the
    // count.
    int queued = 0;
    while (ZSSL_ERR_get_error()) ++queued;
    EXPECT_EQ(queued, 16);
}
