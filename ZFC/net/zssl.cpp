// TLS client on Schannel. The handshake runs with manual credential validation so
// that zssl checks the chain, the host name or the pinned fingerprint itself, the
// same way on every Windows and under Wine, before ZSSL_connect reports success.
#define SECURITY_WIN32
#include "zssl.h"

#include <bcrypt.h>
#include <schannel.h>
#include <security.h>
#include <wincrypt.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "net/FtpWire.h"
#include "net/Sha256.h"

// Credentials and trust policy shared by the connections made from it. Each ZSSL keeps a raw
// pointer to it and no reference count is held, so the context has to outlive them.
struct ZSSL_CTX {
    CredHandle cred{};
    bool haveCred = false;
    std::string pin;  // 64 lower-case hex digits, or empty
};

// Embedded in its ZSSL, not allocated apart: a pointer handed out by ZSSL_get_session dies with
// ZSSL_free. It carries no key material, just the two things Schannel's own session cache is
// looked up by.
struct ZSSL_SESSION {
    ZSSL_CTX* ctx = nullptr;
    std::string host;
};

// One connection. haveCtx is set once Schannel has given a context handle, established once the
// certificate has passed too. broken is never cleared again, so a failed connection cannot come
// back into use; peerClosed alone still lets buffered plaintext be read.
struct ZSSL {
    ZSSL_CTX* ctx = nullptr;
    SOCKET fd = INVALID_SOCKET;
    std::string host;
    // Holds a real handle only while haveCtx is true; ZSSL_free relies on that flag to know
    // whether there is something to delete.
    CtxtHandle h{};
    bool haveCtx = false;
    bool established = false;
    bool broken = false;      // a TLS failure: the connection must not be used again
    bool peerClosed = false;  // the peer sent its close notification
    bool reused = false;
    // Filled by ZSSL_connect after verification; ZSSL_write lays out its records from these sizes
    // and so must not run before that.
    SecPkgContext_StreamSizes sizes{};
    std::vector<char> in;     // received bytes not yet decrypted
    std::string plain;        // decrypted bytes not yet returned
    // Read position in plain, at most plain.size(). Consumed bytes stay in place until
    // DecryptBuffered next appends and finds everything read, which avoids shifting the string on
    // each small read.
    size_t plainPos = 0;
    // Read back through ZSSL_get_error. It tells apart results that look alike, such as the two
    // cases in which ZSSL_read returns 0.
    int lastError = ZSSL_ERROR_NONE;
    ULONGLONG deadline = 0;   // the caller's bound on every operation, or 0
    long verify = ZSSL_V_ERR_NOT_VERIFIED;
    PCCERT_CONTEXT peer = nullptr;
    ZSSL_SESSION session;
};

namespace {

// ISC_REQ_ALLOCATE_MEMORY makes Schannel allocate the output tokens, hence the FreeContextBuffer
// calls after each step. ISC_REQ_MANUAL_CRED_VALIDATION leaves judging the server certificate to
// VerifyPeer.
const DWORD kIscFlags = ISC_REQ_SEQUENCE_DETECT | ISC_REQ_REPLAY_DETECT | ISC_REQ_CONFIDENTIALITY |
                        ISC_REQ_ALLOCATE_MEMORY | ISC_REQ_STREAM | ISC_REQ_EXTENDED_ERROR |
                        ISC_REQ_USE_SUPPLIED_CREDS | ISC_REQ_MANUAL_CRED_VALIDATION;

const unsigned char kAlertRecord = 21;  // TLS record content type "alert"

// The calling thread's error queue, oldest first. Plain data: a thread-local object
// with a destructor, first used on a thread made with CreateThread (the update check),
// left the process hanging in the C++ runtime's unloading at exit (MinGW under Wine).
struct ErrorQueue {
    struct Entry {
        unsigned long code;
        char text[240];
    } entries[16];
    int first;
    int count;
};
// Static storage starts zeroed, so a new thread begins with an empty queue without any constructor
// running.
thread_local ErrorQueue t_errors;

// A ring of 16 entries that drops the oldest when full. With first = 0 and count = 16, first
// becomes 1 and count 15, and the new entry goes to slot (1 + 15) % 16 = 0, the one just given up.
// Text beyond 239 characters is cut by snprintf.
void PushError(unsigned long code, const std::string& text)
{
    ErrorQueue& q = t_errors;
    if (q.count == 16) {
        q.first = (q.first + 1) % 16;
        --q.count;
    }
    ErrorQueue::Entry& e = q.entries[(q.first + q.count) % 16];
    e.code = code;
    snprintf(e.text, sizeof e.text, "%s", text.c_str());
    ++q.count;
}

// Takes the oldest queued error; false when none is queued.
bool PopError(ErrorQueue::Entry& out)
{
    ErrorQueue& q = t_errors;
    if (q.count == 0) return false;
    out = q.entries[q.first];
    q.first = (q.first + 1) % 16;
    --q.count;
    return true;
}

void PushStatus(const char* what, SECURITY_STATUS st)
{
    char text[160];
    snprintf(text, sizeof text, "zssl: %s failed (SECURITY_STATUS 0x%08lX)", what,
             static_cast<unsigned long>(st));
    PushError(static_cast<unsigned long>(st), text);
}

// The tick by which an operation starting now ends: ZSSL_TIMEOUT_MS from now, or the
// connection's deadline when that comes first. Every wait inside the operation gets it,
// so that bytes arriving one by one, each in time for a wait of its own, cannot stretch
// the operation.
ULONGLONG OperationEnd(const ZSSL* ssl)
{
    const ULONGLONG end = GetTickCount64() + ZSSL_TIMEOUT_MS;
    // A deadline of 0 means none. If the timeout would end at tick 9000 and the deadline is 5000,
    // the operation ends at 5000; a deadline of 12000 leaves it at 9000.
    return ssl->deadline && ssl->deadline < end ? ssl->deadline : end;
}

// Returns true only when all n bytes have been taken by the socket. On false a part may already be
// on the wire, so the caller cannot simply send the same token or record again.
bool SendAll(ZSSL* ssl, const char* p, size_t n, ULONGLONG until)
{
    while (n > 0) {
        if (!ftpwire::WaitWritableUntil(ssl->fd, until)) {
            PushError(WSAETIMEDOUT, "zssl: the server did not take data in time");
            return false;
        }
        // The cap of 1 MiB per call keeps the size within the int that send takes; the loop sends
        // the rest.
        int sent = send(ssl->fd, p, static_cast<int>(std::min<size_t>(n, 1 << 20)), 0);
        if (sent <= 0) {
            int e = WSAGetLastError();
            // The socket may be non-blocking and refuse data even after the wait reported it
            // writable; going round again waits under the same end tick.
            if (e == WSAEWOULDBLOCK) continue;
            PushError(static_cast<unsigned long>(e), "zssl: send failed, error=" + std::to_string(e));
            return false;
        }
        p += sent;
        n -= static_cast<size_t>(sent);
    }
    return true;
}

// RecvMore queues an error text only for RECV_ERROR. Timeout and close are left to the caller,
// because they mean different things in a handshake and in a read.
enum RecvResult { RECV_OK, RECV_CLOSED, RECV_TIMEOUT, RECV_ERROR };

// Appends what the socket holds to ssl->in, waiting for it until the tick `until`.
RecvResult RecvMore(ZSSL* ssl, ULONGLONG until)
{
    for (;;) {
        if (!ftpwire::WaitReadableUntil(ssl->fd, until)) return RECV_TIMEOUT;
        char buf[16384];
        int got = recv(ssl->fd, buf, sizeof buf, 0);
        if (got > 0) {
            ssl->in.insert(ssl->in.end(), buf, buf + got);
            return RECV_OK;
        }
        if (got == 0) return RECV_CLOSED;
        int e = WSAGetLastError();
        if (e == WSAEWOULDBLOCK) {
            // Readable but nothing to fetch: the short sleep keeps this from spinning at full load
            // until data arrives or the end tick passes.
            Sleep(10);
            continue;
        }
        PushError(static_cast<unsigned long>(e), "zssl: recv failed, error=" + std::to_string(e));
        return RECV_ERROR;
    }
}

// Drops from ssl->in what Schannel has consumed. An extra buffer gives the count of untouched
// bytes at the end of the input: with 500 bytes held and cbBuffer = 120, the first 380 are erased.
// Without one, the whole input was used up. Only the count is read, not pvBuffer.
void KeepExtra(ZSSL* ssl, const SecBuffer& extra)
{
    if (extra.BufferType == SECBUFFER_EXTRA && extra.cbBuffer > 0 && extra.cbBuffer <= ssl->in.size()) {
        ssl->in.erase(ssl->in.begin(), ssl->in.end() - extra.cbBuffer);
    } else {
        ssl->in.clear();
    }
}

std::wstring Widen(const std::string& s)
{
    // The length -1 makes the count include the terminator: "host" gives n = 5, and the resize
    // below brings the string back to 4 characters. A failed conversion gives an empty string.
    int n = MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, nullptr, 0);
    std::wstring w(n > 0 ? n : 1, L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, w.data(), n);
    w.resize(wcslen(w.c_str()));
    return w;
}

// Hashes the whole DER-encoded certificate, not just its public key, so a renewed certificate has
// another fingerprint even when it keeps the key. Empty on failure, which can never equal a pin
// that is set.
std::string PeerSha256Hex(PCCERT_CONTEXT cert)
{
    BYTE digest[32];
    if (!cert || !sha256::Digest(cert->pbCertEncoded, cert->cbCertEncoded, digest)) return {};
    return sha256::Hex(digest);
}

// Picks one error out of a bit mask that may have several set; the first match wins, so a chain
// that is both partial and expired reports CERT_E_CHAINING. Bits not listed give 0, and
// VerifyChain then goes on to the SSL policy.
long TrustStatusError(DWORD status)
{
    if (status & CERT_TRUST_IS_PARTIAL_CHAIN) return static_cast<long>(CERT_E_CHAINING);
    if (status & CERT_TRUST_IS_UNTRUSTED_ROOT) return static_cast<long>(CERT_E_UNTRUSTEDROOT);
    if (status & CERT_TRUST_IS_NOT_TIME_VALID) return static_cast<long>(CERT_E_EXPIRED);
    if (status & CERT_TRUST_IS_REVOKED) return static_cast<long>(CRYPT_E_REVOKED);
    if (status & CERT_TRUST_IS_NOT_SIGNATURE_VALID) return static_cast<long>(TRUST_E_CERT_SIGNATURE);
    if (status & CERT_TRUST_IS_NOT_VALID_FOR_USAGE) return static_cast<long>(CERT_E_WRONG_USAGE);
    if (status & CERT_TRUST_IS_CYCLIC) return static_cast<long>(CERT_E_CHAINING);
    return 0;
}

// The chain must end in a trusted root and the certificate must name the host.
long VerifyChain(PCCERT_CONTEXT cert, const std::string& host)
{
    CERT_CHAIN_PARA para{};
    para.cbSize = sizeof para;
    LPSTR usage[] = {const_cast<LPSTR>(szOID_PKIX_KP_SERVER_AUTH)};
    para.RequestedUsage.dwType = USAGE_MATCH_TYPE_OR;
    para.RequestedUsage.Usage.cUsageIdentifier = 1;
    para.RequestedUsage.Usage.rgpszUsageIdentifier = usage;
    PCCERT_CHAIN_CONTEXT chain = nullptr;
    // cert->hCertStore is passed as an additional store because Schannel puts the intermediate
    // certificates sent by the server there; without it, a chain whose intermediates are not
    // installed locally may not be completed.
    if (!CertGetCertificateChain(nullptr, cert, nullptr, cert->hCertStore, &para, 0, nullptr, &chain)) {
        return static_cast<long>(GetLastError() ? GetLastError() : TRUST_E_FAIL);
    }
    // The trust status is read as well as the policy: some chain engines (Wine's)
    // pass a chain that ends in an unknown issuer through the SSL policy.
    long result = TrustStatusError(chain->TrustStatus.dwErrorStatus);
    if (result != 0) {
        CertFreeCertificateChain(chain);
        return result;
    }
    // The policy structure only points at this buffer, so name has to stay alive until
    // CertVerifyCertificateChainPolicy has returned.
    std::wstring name = Widen(host);
    SSL_EXTRA_CERT_CHAIN_POLICY_PARA ssl{};
    ssl.cbSize = sizeof ssl;
    ssl.dwAuthType = AUTHTYPE_SERVER;
    ssl.pwszServerName = name.data();
    CERT_CHAIN_POLICY_PARA policy{};
    policy.cbSize = sizeof policy;
    policy.pvExtraPolicyPara = &ssl;
    CERT_CHAIN_POLICY_STATUS status{};
    status.cbSize = sizeof status;
    // The return value only says whether the policy could be evaluated. The verdict itself, a host
    // name mismatch for instance, is in status.dwError, where 0 means accepted.
    if (!CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, chain, &policy, &status)) {
        result = static_cast<long>(TRUST_E_FAIL);
    } else {
        result = static_cast<long>(status.dwError);
    }
    CertFreeCertificateChain(chain);
    return result;
}

// Wording for the error text only. Codes without a case of their own, such as a revoked
// certificate, fall to the default, and ZSSL_connect prints the number next to it.
const char* VerifyReason(long v)
{
    switch (v) {
    case ZSSL_V_ERR_NO_HOST: return "no server name to check";
    case ZSSL_V_ERR_NO_PEER_CERT: return "no peer certificate";
    case ZSSL_V_ERR_PIN_MISMATCH: return "certificate does not match the pinned fingerprint";
    case static_cast<long>(CERT_E_UNTRUSTEDROOT): return "untrusted root";
    case static_cast<long>(CERT_E_CN_NO_MATCH): return "host name mismatch";
    case static_cast<long>(CERT_E_EXPIRED): return "certificate expired";
    case static_cast<long>(CERT_E_CHAINING): return "incomplete chain";
    case static_cast<long>(CERT_E_WRONG_USAGE): return "wrong usage";
    default: return "chain rejected";
    }
}

// Decides whether the server is the wanted one. A pin replaces the other checks: with one set,
// neither chain, expiry nor host name is looked at, so a self-signed certificate passes if its
// fingerprint matches. Without a pin, a missing host name is an error rather than a reason to skip
// the name check.
long VerifyPeer(ZSSL* ssl)
{
    if (ssl->peer) CertFreeCertificateContext(ssl->peer);
    ssl->peer = nullptr;
    PCCERT_CONTEXT cert = nullptr;
    if (QueryContextAttributesA(&ssl->h, SECPKG_ATTR_REMOTE_CERT_CONTEXT, &cert) != SEC_E_OK || !cert) {
        return ZSSL_V_ERR_NO_PEER_CERT;
    }
    // Stored before the verdict, so that after a failed ZSSL_connect the caller can still show the
    // subject and fingerprint of the certificate that was refused.
    ssl->peer = cert;
    if (!ssl->ctx->pin.empty()) {
        return PeerSha256Hex(cert) == ssl->ctx->pin ? ZSSL_X509_V_OK : ZSSL_V_ERR_PIN_MISMATCH;
    }
    if (ssl->host.empty()) return ZSSL_V_ERR_NO_HOST;
    return VerifyChain(cert, ssl->host);
}

// Runs handshake messages until the context is complete, by the tick `until`. `ssl->in`
// may already hold server bytes (renegotiation or post-handshake messages).
bool Handshake(ZSSL* ssl, bool first, ULONGLONG until)
{
    // targetName points into this local copy, which therefore has to live through every
    // InitializeSecurityContextA call below. Schannel uses the name for the server name indication
    // and for finding cached sessions.
    std::string target = ssl->host;
    char* targetName = target.empty() ? nullptr : target.data();
    SECURITY_STATUS st = SEC_I_CONTINUE_NEEDED;
    bool needInput = false;  // after the first flight, start from what is buffered
    if (first) {
        SecBuffer out{0, SECBUFFER_TOKEN, nullptr};
        SecBufferDesc outDesc{SECBUFFER_VERSION, 1, &out};
        ULONG attrs = 0;
        // The opening call has no context yet and receives the new handle in ssl->h. Later calls
        // pass that handle as the existing context and ask for no new one.
        st = InitializeSecurityContextA(&ssl->ctx->cred, nullptr, targetName, kIscFlags, 0, 0, nullptr, 0,
                                        &ssl->h, &outDesc, &attrs, nullptr);
        if (st != SEC_I_CONTINUE_NEEDED) {
            PushStatus("handshake start", st);
            return false;
        }
        // Set before the token is sent: the handle exists from here on, and ZSSL_free must delete
        // it even if sending fails.
        ssl->haveCtx = true;
        bool sent = out.cbBuffer == 0 || SendAll(ssl, static_cast<char*>(out.pvBuffer), out.cbBuffer, until);
        if (out.pvBuffer) FreeContextBuffer(out.pvBuffer);
        if (!sent) return false;
        needInput = true;
    }
    for (;;) {
        if (needInput) {
            RecvResult r = RecvMore(ssl, until);
            if (r == RECV_TIMEOUT) {
                PushError(WSAETIMEDOUT, "zssl: handshake timed out");
                return false;
            }
            if (r != RECV_OK) {
                if (r == RECV_CLOSED) PushError(WSAECONNRESET, "zssl: the server closed the connection during the handshake");
                return false;
            }
        }
        SecBuffer inBufs[2] = {{static_cast<ULONG>(ssl->in.size()), SECBUFFER_TOKEN, ssl->in.data()},
                               {0, SECBUFFER_EMPTY, nullptr}};
        SecBufferDesc inDesc{SECBUFFER_VERSION, 2, inBufs};
        SecBuffer outBufs[2] = {{0, SECBUFFER_TOKEN, nullptr}, {0, SECBUFFER_ALERT, nullptr}};
        SecBufferDesc outDesc{SECBUFFER_VERSION, 2, outBufs};
        ULONG attrs = 0;
        st = InitializeSecurityContextA(&ssl->ctx->cred, &ssl->h, targetName, kIscFlags, 0, 0, &inDesc, 0,
                                        nullptr, &outDesc, &attrs, nullptr);
        if (st == SEC_E_INCOMPLETE_MESSAGE) {
            // Nothing was consumed, so ssl->in stays as it is. RecvMore appends to it and the
            // whole buffer is offered again, as often as it takes to complete the message.
            needInput = true;
            continue;
        }
        bool sent = true;
        // Sent before the status is judged, because a failed step can also produce a token:
        // ISC_REQ_EXTENDED_ERROR asks for the alert that tells the server why the handshake ended.
        if (outBufs[0].cbBuffer > 0 && outBufs[0].pvBuffer) {
            sent = SendAll(ssl, static_cast<char*>(outBufs[0].pvBuffer), outBufs[0].cbBuffer, until);
        }
        for (SecBuffer& b : outBufs) {
            if (b.pvBuffer) FreeContextBuffer(b.pvBuffer);
        }
        if (!sent) return false;
        if (st == SEC_E_OK) {
            // Bytes after the last handshake message can already be application data. They stay in
            // ssl->in for DecryptBuffered; clearing them would lose the start of the stream.
            KeepExtra(ssl, inBufs[1]);
            return true;
        }
        if (st == SEC_I_CONTINUE_NEEDED || st == SEC_I_INCOMPLETE_CREDENTIALS) {
            KeepExtra(ssl, inBufs[1]);
            needInput = ssl->in.empty();
            continue;
        }
        PushStatus("handshake", st);
        return false;
    }
}

// Decrypts the records held in ssl->in into ssl->plain. Returns false on a TLS error;
// sets *needMore when a record is incomplete. A post-handshake message is answered by
// the tick `until`.
bool DecryptBuffered(ZSSL* ssl, bool* needMore, ULONGLONG until)
{
    *needMore = false;
    // Works through as many records as are buffered. With two and a half records in ssl->in, two
    // end up in ssl->plain, and the half sets *needMore and stays until RecvMore has brought the
    // rest.
    while (!ssl->in.empty() && !ssl->peerClosed) {
        SecBuffer bufs[4] = {{static_cast<ULONG>(ssl->in.size()), SECBUFFER_DATA, ssl->in.data()},
                             {0, SECBUFFER_EMPTY, nullptr},
                             {0, SECBUFFER_EMPTY, nullptr},
                             {0, SECBUFFER_EMPTY, nullptr}};
        SecBufferDesc desc{SECBUFFER_VERSION, 4, bufs};
        // Has to be read before DecryptMessage, which decrypts in place and may overwrite the
        // buffer.
        const unsigned char recordType = static_cast<unsigned char>(ssl->in[0]);
        SECURITY_STATUS st = DecryptMessage(&ssl->h, &desc, 0, nullptr);
        if (st == SEC_E_INCOMPLETE_MESSAGE) {
            *needMore = true;
            return true;
        }
        if (st != SEC_E_OK && st != SEC_I_CONTEXT_EXPIRED && st != SEC_I_RENEGOTIATE) {
            PushStatus("decrypt", st);
            return false;
        }
        const SecBuffer* extra = nullptr;
        size_t plainBytes = 0;
        // Schannel rewrites the types of the four buffers, so the plaintext and any extra bytes
        // are found by type, not by position. The plaintext lies inside ssl->in and must be copied
        // out before KeepExtra erases that part.
        for (SecBuffer& b : bufs) {
            if (b.BufferType == SECBUFFER_DATA && b.cbBuffer > 0) {
                plainBytes += b.cbBuffer;
                if (ssl->plainPos >= ssl->plain.size()) {
                    ssl->plain.clear();
                    ssl->plainPos = 0;
                }
                ssl->plain.append(static_cast<char*>(b.pvBuffer), b.cbBuffer);
            }
            if (b.BufferType == SECBUFFER_EXTRA) extra = &b;
        }
        if (extra) {
            SecBuffer copy = *extra;
            KeepExtra(ssl, copy);
        } else {
            ssl->in.clear();
        }
        // Some Schannel implementations (Wine's) report an alert record, the close
        // notification among them, as an empty success instead of SEC_I_CONTEXT_EXPIRED.
        const bool alertRecord = st == SEC_E_OK && plainBytes == 0 && recordType == kAlertRecord;
        if (st == SEC_I_CONTEXT_EXPIRED || alertRecord) {
            ssl->peerClosed = true;
        } else if (st == SEC_I_RENEGOTIATE) {
            // Post-handshake messages (session tickets, key updates) go back through
            // the handshake with the bytes that follow them.
            if (!Handshake(ssl, false, until)) return false;
        }
    }
    return true;
}

// The gate for reading and writing. It leaves peerClosed out on purpose of use: data received
// ahead of the close notification can still be read. ZSSL_is_open is the stricter test.
bool Usable(ZSSL* ssl)
{
    return ssl && ssl->established && !ssl->broken && ssl->fd != INVALID_SOCKET;
}

}  // namespace

int ZSSL_library_init()
{
    // The initializer runs once per process, even when threads arrive together, and its result is
    // kept: a failure is reported again on later calls, not retried.
    static const bool ready = [] {
        WSADATA wsa;
        return InitSecurityInterfaceA() != nullptr && WSAStartup(MAKEWORD(2, 2), &wsa) == 0;
    }();
    return ready ? 1 : 0;
}

ZSSL_CTX* ZSSL_CTX_new()
{
    ZSSL_library_init();
    SCHANNEL_CRED cred{};
    cred.dwVersion = SCHANNEL_CRED_VERSION;
    cred.grbitEnabledProtocols = 0;  // the system's current choice of protocols
    // Manual validation turns off Schannel's own certificate check, which makes VerifyPeer in
    // ZSSL_connect indispensable. SCH_CRED_NO_DEFAULT_CREDS keeps Schannel from picking a client
    // certificate from the user's store by itself.
    cred.dwFlags = SCH_CRED_MANUAL_CRED_VALIDATION | SCH_CRED_NO_DEFAULT_CREDS | SCH_USE_STRONG_CRYPTO;
    auto* ctx = new ZSSL_CTX;
    TimeStamp expiry;
    SECURITY_STATUS st = AcquireCredentialsHandleA(nullptr, const_cast<char*>(UNISP_NAME_A), SECPKG_CRED_OUTBOUND,
                                                   nullptr, &cred, nullptr, nullptr, &ctx->cred, &expiry);
    if (st != SEC_E_OK) {
        PushStatus("acquiring credentials", st);
        delete ctx;
        return nullptr;
    }
    ctx->haveCred = true;
    return ctx;
}

void ZSSL_CTX_free(ZSSL_CTX* ctx)
{
    if (!ctx) return;
    if (ctx->haveCred) FreeCredentialsHandle(&ctx->cred);
    delete ctx;
}

// Accepts upper or lower case and ignores colons and spaces, so "AB:CD" is read as "abcd"; 64
// digits must remain. The result is lower-case because VerifyPeer compares strings exactly. Null
// or empty text removes the pin.
int ZSSL_CTX_set_pinned_sha256(ZSSL_CTX* ctx, const char* hex)
{
    if (!ctx) return 0;
    // The old pin goes before the new one is parsed. After a return of 0 the context has no pin,
    // and VerifyPeer would use the chain and host name, so callers need to look at the result.
    ctx->pin.clear();
    if (!hex || !*hex) return 1;
    std::string digits;
    for (const char* p = hex; *p; ++p) {
        char c = *p;
        if (c == ':' || c == ' ') continue;
        if (!isxdigit(static_cast<unsigned char>(c))) return 0;
        digits += static_cast<char>(tolower(static_cast<unsigned char>(c)));
    }
    if (digits.size() != 64) return 0;
    ctx->pin = digits;
    return 1;
}

ZSSL* ZSSL_new(ZSSL_CTX* ctx)
{
    if (!ctx) {
        PushError(1, "zssl: no context");
        return nullptr;
    }
    auto* ssl = new ZSSL;
    ssl->ctx = ctx;
    ssl->session.ctx = ctx;
    return ssl;
}

// Neither closes the socket nor sends a close notification. The socket remains the caller's, and
// ZSSL_shutdown has to come first if the peer is to be told.
void ZSSL_free(ZSSL* ssl)
{
    if (!ssl) return;
    if (ssl->haveCtx) DeleteSecurityContext(&ssl->h);
    if (ssl->peer) CertFreeCertificateContext(ssl->peer);
    delete ssl;
}

int ZSSL_set_fd(ZSSL* ssl, SOCKET fd)
{
    if (!ssl || fd == INVALID_SOCKET) return 0;
    ssl->fd = fd;
    return 1;
}

SOCKET ZSSL_get_fd(ZSSL* ssl) { return ssl ? ssl->fd : INVALID_SOCKET; }

// An absolute GetTickCount64 value, not a duration; 0 removes the bound. OperationEnd reads it
// when an operation starts, so a change applies from the next call on.
void ZSSL_set_deadline(ZSSL* ssl, ULONGLONG tick)
{
    if (ssl) ssl->deadline = tick;
}

ULONGLONG ZSSL_get_deadline(const ZSSL* ssl) { return ssl ? ssl->deadline : 0; }

// Belongs before ZSSL_connect, since the name goes into the handshake and is what the certificate
// is checked against.
int ZSSL_set_host(ZSSL* ssl, const char* host)
{
    if (!ssl || !host) return 0;
    ssl->host = host;
    ssl->session.host = host;
    return 1;
}

int ZSSL_connect(ZSSL* ssl)
{
    // An object serves for one handshake: once a context exists, connecting again is refused, and
    // a new attempt needs a new ZSSL.
    if (!ssl || ssl->fd == INVALID_SOCKET || ssl->haveCtx) {
        if (ssl) ssl->lastError = ZSSL_ERROR_SSL;
        PushError(1, "zssl: connect needs a fresh connection object with a socket");
        return -1;
    }
    ssl->verify = ZSSL_V_ERR_NOT_VERIFIED;
    if (!Handshake(ssl, true, OperationEnd(ssl))) {
        ssl->broken = true;
        ssl->lastError = ZSSL_ERROR_SSL;
        return -1;
    }
    ssl->verify = VerifyPeer(ssl);
    if (ssl->verify != ZSSL_X509_V_OK) {
        char text[200];
        snprintf(text, sizeof text, "zssl: certificate verify failed: %s (%ld)", VerifyReason(ssl->verify),
                 ssl->verify);
        PushError(static_cast<unsigned long>(ssl->verify), text);
        ssl->broken = true;
        ssl->lastError = ZSSL_ERROR_SSL;
        return -1;
    }
    if (QueryContextAttributesA(&ssl->h, SECPKG_ATTR_STREAM_SIZES, &ssl->sizes) != SEC_E_OK) {
        PushError(1, "zssl: no stream sizes");
        ssl->broken = true;
        ssl->lastError = ZSSL_ERROR_SSL;
        return -1;
    }
    SecPkgContext_SessionInfo info{};
    // Informational only: if the query fails, the connection still stands and just counts as not
    // resumed.
    ssl->reused = QueryContextAttributesA(&ssl->h, SECPKG_ATTR_SESSION_INFO, &info) == SEC_E_OK &&
                  (info.dwFlags & SSL_SESSION_RECONNECT) != 0;
    // Set last, after handshake, verification and stream sizes. Usable depends on it, so no
    // application data can pass in either direction before the server has been accepted.
    ssl->established = true;
    ssl->session.host = ssl->host;
    ssl->lastError = ZSSL_ERROR_NONE;
    return 1;
}

// Counts plaintext ready for ZSSL_read, decrypting what is already buffered first. It does not
// fetch new application data, though a post-handshake message in the buffer can make it wait
// inside Handshake.
int ZSSL_pending(ZSSL* ssl)
{
    if (!Usable(ssl)) return 0;
    bool needMore = false;
    if (!DecryptBuffered(ssl, &needMore, OperationEnd(ssl))) {
        ssl->broken = true;
        return 0;
    }
    return static_cast<int>(ssl->plain.size() - ssl->plainPos);
}

int ZSSL_read(ZSSL* ssl, void* buffer, int size)
{
    if (!ssl) return -1;
    if (!Usable(ssl) || size <= 0 || !buffer) {
        ssl->lastError = ZSSL_ERROR_SSL;
        return -1;
    }
    // One bound for the whole read: a record whose bytes come one by one ends it too.
    const ULONGLONG until = OperationEnd(ssl);
    for (;;) {
        // Plaintext is handed out before peerClosed is looked at, so the last data ahead of a
        // close notification is not lost. A read may return less than size: one call gives what is
        // there, not a full buffer.
        size_t avail = ssl->plain.size() - ssl->plainPos;
        if (avail > 0) {
            size_t n = std::min<size_t>(avail, static_cast<size_t>(size));
            memcpy(buffer, ssl->plain.data() + ssl->plainPos, n);
            ssl->plainPos += n;
            ssl->lastError = ZSSL_ERROR_NONE;
            return static_cast<int>(n);
        }
        if (ssl->peerClosed) {
            ssl->lastError = ZSSL_ERROR_ZERO_RETURN;
            return 0;
        }
        bool needMore = ssl->in.empty();
        if (!needMore && !DecryptBuffered(ssl, &needMore, until)) {
            ssl->broken = true;
            ssl->lastError = ZSSL_ERROR_SSL;
            return -1;
        }
        // Decrypting can succeed without giving any data, for example when the buffer held only a
        // post-handshake message. Then ssl->in is empty and more has to be received.
        if (ssl->plain.size() > ssl->plainPos || ssl->peerClosed) continue;
        if (ssl->in.empty()) needMore = true;
        if (needMore) {
            RecvResult r = RecvMore(ssl, until);
            if (r == RECV_TIMEOUT) {
                // A timeout does not mark the connection broken: a partial record stays in
                // ssl->in, and the next read carries on from it.
                ssl->lastError = ZSSL_ERROR_WANT_READ;
                return -1;
            }
            if (r == RECV_CLOSED) {
                // The peer closed the socket without a close notification.
                ssl->lastError = ZSSL_ERROR_SYSCALL;
                // This also returns 0, but with ZSSL_ERROR_SYSCALL instead of
                // ZSSL_ERROR_ZERO_RETURN. Only the latter shows that the peer ended the stream
                // itself; here the data may have been cut short.
                ssl->broken = true;
                return 0;
            }
            if (r == RECV_ERROR) {
                ssl->lastError = ZSSL_ERROR_SYSCALL;
                ssl->broken = true;
                return -1;
            }
        }
    }
}

// All or nothing for the caller: either length is returned or -1, even if earlier records went
// out. All records share one end tick.
int ZSSL_write(ZSSL* ssl, const void* bytes, int length)
{
    if (!ssl) return -1;
    if (!Usable(ssl) || length < 0 || (!bytes && length > 0)) {
        ssl->lastError = ZSSL_ERROR_SSL;
        return -1;
    }
    const char* p = static_cast<const char*>(bytes);
    int done = 0;
    const ULONGLONG until = OperationEnd(ssl);
    std::vector<char> record;
    while (done < length) {
        // With a cbMaximumMessage of 16384, a length of 40000 goes out as records of 16384, 16384
        // and 7232 bytes.
        ULONG chunk = std::min<ULONG>(ssl->sizes.cbMaximumMessage, static_cast<ULONG>(length - done));
        record.assign(ssl->sizes.cbHeader + chunk + ssl->sizes.cbTrailer, 0);
        memcpy(record.data() + ssl->sizes.cbHeader, p + done, chunk);
        // Header, data and trailer lie back to back in one block, because EncryptMessage works in
        // place and the record is then sent as a single run of bytes.
        SecBuffer bufs[4] = {{ssl->sizes.cbHeader, SECBUFFER_STREAM_HEADER, record.data()},
                             {chunk, SECBUFFER_DATA, record.data() + ssl->sizes.cbHeader},
                             {ssl->sizes.cbTrailer, SECBUFFER_STREAM_TRAILER,
                              record.data() + ssl->sizes.cbHeader + chunk},
                             {0, SECBUFFER_EMPTY, nullptr}};
        SecBufferDesc desc{SECBUFFER_VERSION, 4, bufs};
        SECURITY_STATUS st = EncryptMessage(&ssl->h, 0, &desc, 0);
        if (st != SEC_E_OK) {
            PushStatus("encrypt", st);
            ssl->broken = true;
            ssl->lastError = ZSSL_ERROR_SSL;
            return -1;
        }
        // Summed from the buffers after encryption, since the trailer actually used can be shorter
        // than cbTrailer.
        size_t total = bufs[0].cbBuffer + bufs[1].cbBuffer + bufs[2].cbBuffer;
        if (!SendAll(ssl, record.data(), total, until)) {
            // Even a timeout ends the connection here: part of a record may have been sent, and
            // anything after it would be unreadable to the peer.
            ssl->broken = true;
            ssl->lastError = ZSSL_ERROR_SYSCALL;
            return -1;
        }
        done += static_cast<int>(chunk);
    }
    ssl->lastError = ZSSL_ERROR_NONE;
    return done;
}

int ZSSL_get_error(const ZSSL* ssl, int ret)
{
    if (!ssl) return ZSSL_ERROR_SSL;
    if (ret > 0) return ZSSL_ERROR_NONE;
    return ssl->lastError;
}

// Sends the close notification without waiting for the peer's answer. Returns 1 only if it went
// out; a second call returns 0 because established is already cleared.
int ZSSL_shutdown(ZSSL* ssl)
{
    if (!ssl || !ssl->haveCtx || ssl->fd == INVALID_SOCKET || !ssl->established || ssl->broken) return 0;
    // From here on the connection is closed for reading and writing, whether or not the
    // notification goes out.
    ssl->established = false;
    DWORD type = SCHANNEL_SHUTDOWN;
    SecBuffer token{sizeof type, SECBUFFER_TOKEN, &type};
    SecBufferDesc tokenDesc{SECBUFFER_VERSION, 1, &token};
    // The control token only switches the context to closing. The InitializeSecurityContextA call
    // that follows, without input, produces the bytes to send.
    if (ApplyControlToken(&ssl->h, &tokenDesc) != SEC_E_OK) return 0;
    SecBuffer out{0, SECBUFFER_TOKEN, nullptr};
    SecBufferDesc outDesc{SECBUFFER_VERSION, 1, &out};
    ULONG attrs = 0;
    std::string target = ssl->host;
    SECURITY_STATUS st = InitializeSecurityContextA(&ssl->ctx->cred, &ssl->h, target.empty() ? nullptr : target.data(),
                                                    kIscFlags, 0, 0, nullptr, 0, nullptr, &outDesc, &attrs, nullptr);
    bool sent = false;
    if ((st == SEC_E_OK || st == SEC_I_CONTEXT_EXPIRED) && out.pvBuffer && out.cbBuffer > 0) {
        sent = SendAll(ssl, static_cast<char*>(out.pvBuffer), out.cbBuffer, OperationEnd(ssl));
    }
    if (out.pvBuffer) FreeContextBuffer(out.pvBuffer);
    return sent ? 1 : 0;
}

int ZSSL_is_open(const ZSSL* ssl)
{
    return ssl && ssl->established && !ssl->broken && !ssl->peerClosed && ssl->fd != INVALID_SOCKET ? 1 : 0;
}

// Available only between a successful ZSSL_connect and ZSSL_shutdown. The pointer belongs to ssl.
ZSSL_SESSION* ZSSL_get_session(ZSSL* ssl)
{
    if (!ssl || !ssl->established) return nullptr;
    return &ssl->session;
}

// Has to come before ZSSL_connect and needs the same ZSSL_CTX. It copies the host name, replacing
// one set earlier, and keeps no pointer to the session. Success does not promise resumption;
// ZSSL_session_reused tells after connecting.
int ZSSL_set_session(ZSSL* ssl, ZSSL_SESSION* session)
{
    // Schannel resumes from its cache when the credentials and the server name agree,
    // so the session hands both over.
    if (!ssl || !session || session->ctx != ssl->ctx || ssl->haveCtx) return 0;
    return ZSSL_set_host(ssl, session->host.c_str());
}

int ZSSL_session_reused(ZSSL* ssl) { return ssl && ssl->reused ? 1 : 0; }

// Builds a one-line subject such as "/C=DE/O=Example/CN=ftp.example.org", in the order of the
// certificate. Text longer than the buffer is cut and still returns 1.
int ZSSL_get_peer_subject(ZSSL* ssl, char* buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    if (!ssl || !ssl->peer) return 0;
    DWORD cb = 0;
    const CERT_NAME_BLOB& name = ssl->peer->pCertInfo->Subject;
    // The first call only asks for the size, the second decodes. The decoded structure holds
    // pointers into raw, so raw must outlive the use of info.
    if (!CryptDecodeObject(X509_ASN_ENCODING, X509_NAME, name.pbData, name.cbData, 0, nullptr, &cb)) return 0;
    std::vector<BYTE> raw(cb);
    if (!CryptDecodeObject(X509_ASN_ENCODING, X509_NAME, name.pbData, name.cbData, 0, raw.data(), &cb)) return 0;
    auto* info = reinterpret_cast<CERT_NAME_INFO*>(raw.data());
    static const struct {
        const char* oid;
        const char* shortName;
    } kNames[] = {{szOID_COMMON_NAME, "CN"},         {szOID_COUNTRY_NAME, "C"},
                  {szOID_ORGANIZATION_NAME, "O"},    {szOID_ORGANIZATIONAL_UNIT_NAME, "OU"},
                  {szOID_LOCALITY_NAME, "L"},        {szOID_STATE_OR_PROVINCE_NAME, "ST"},
                  {szOID_RSA_emailAddr, "emailAddress"}};
    std::string line;
    for (DWORD i = 0; i < info->cRDN; ++i) {
        for (DWORD j = 0; j < info->rgRDN[i].cRDNAttr; ++j) {
            const CERT_RDN_ATTR& attr = info->rgRDN[i].rgRDNAttr[j];
            // An attribute type missing from the table keeps its dotted object identifier as its
            // key.
            const char* key = attr.pszObjId;
            for (const auto& n : kNames) {
                if (strcmp(n.oid, attr.pszObjId) == 0) key = n.shortName;
            }
            char value[512];
            CertRDNValueToStrA(attr.dwValueType, const_cast<CERT_RDN_VALUE_BLOB*>(&attr.Value), value, sizeof value);
            line += "/";
            line += key;
            line += "=";
            line += value;
        }
    }
    snprintf(buffer, static_cast<size_t>(size), "%s", line.c_str());
    return 1;
}

// The full fingerprint needs 65 bytes, 64 digits and the terminator; a smaller buffer gets a cut
// one. The format is the one ZSSL_CTX_set_pinned_sha256 accepts.
int ZSSL_get_peer_sha256(ZSSL* ssl, char* buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    if (!ssl || !ssl->peer) return 0;
    std::string hex = PeerSha256Hex(ssl->peer);
    if (hex.empty()) return 0;
    snprintf(buffer, static_cast<size_t>(size), "%s", hex.c_str());
    return 1;
}

long ZSSL_get_verify_result(const ZSSL* ssl) { return ssl ? ssl->verify : ZSSL_V_ERR_NOT_VERIFIED; }

// Removes the entry it reports, and its text with it; use ZSSL_ERR_get_error_text when both are
// wanted. Since 0 means an empty queue, an entry whose code is 0 is returned as 1.
unsigned long ZSSL_ERR_get_error()
{
    ErrorQueue::Entry e;
    if (!PopError(e)) return 0;
    return e.code ? e.code : 1;
}

unsigned long ZSSL_ERR_get_error_text(char* buffer, size_t size)
{
    ErrorQueue::Entry e;
    if (!PopError(e)) return 0;
    if (buffer && size > 0) snprintf(buffer, size, "%s", e.text);
    return e.code ? e.code : 1;
}

// Resetting count is enough: entries are addressed relative to first, so it may stay wherever it
// is.
void ZSSL_ERR_clear_error() { t_errors.count = 0; }

// Draws 16 bytes and throws them away, only to learn whether the system generator answers. Nothing
// is seeded or stored.
int ZSSL_RAND_poll()
{
    BYTE probe[16];
    return BCryptGenRandom(nullptr, probe, sizeof probe, BCRYPT_USE_SYSTEM_PREFERRED_RNG) == 0 ? 1 : 0;
}

int ZSSL_RAND_status() { return ZSSL_RAND_poll(); }
