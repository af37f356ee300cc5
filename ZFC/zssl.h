// zssl: the framework's TLS client, on the system's Schannel (SSPI).
//
// It offers what the FTP client needs of a TLS library, in the manner of the usual
// client libraries: a client context, connection objects on sockets, connect, read,
// write, pending bytes, shutdown, session reuse on data connections, the peer
// certificate's subject as one line, the verify result and a per-thread error queue.
//
// Unlike a context made without a certificate store, a zssl connection is always
// verified: the server's chain must lead to a trusted root and name the server
// (ZSSL_set_host), or the certificate must match the SHA-256 fingerprint pinned in
// the context. A connection whose verification fails is refused by ZSSL_connect and
// cannot be used afterwards.
//
// Every operation is bounded as a whole, however slowly the bytes come: a handshake, a
// read (which waits until a record is whole), a write and a shutdown each end within
// ZSSL_TIMEOUT_MS, and by the connection's deadline when the caller set one for a longer
// exchange (a whole reply, a transfer).
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <cstddef>

#include "ZfcExport.h"

struct ZSSL_CTX;
struct ZSSL;
struct ZSSL_SESSION;

// Error kinds of ZSSL_get_error (numbered as in the common TLS libraries).
enum {
    ZSSL_ERROR_NONE = 0,
    ZSSL_ERROR_SSL = 1,
    ZSSL_ERROR_WANT_READ = 2,
    ZSSL_ERROR_WANT_WRITE = 3,
    ZSSL_ERROR_SYSCALL = 5,
    ZSSL_ERROR_ZERO_RETURN = 6,
};

// Verify results. 0 is success; the negative codes are zssl's own; any other value is
// the system's certificate error (a CERT_E_ / TRUST_E_ code) of the chain check.
enum : long {
    ZSSL_X509_V_OK = 0,
    ZSSL_V_ERR_NOT_VERIFIED = -1,   // no handshake has completed
    ZSSL_V_ERR_NO_HOST = -2,        // no server name to check the certificate against
    ZSSL_V_ERR_NO_PEER_CERT = -3,   // the server sent no certificate
    ZSSL_V_ERR_PIN_MISMATCH = -4,   // the certificate differs from the pinned one
};

// Longest time, in milliseconds, of every zssl operation as a whole.
constexpr DWORD ZSSL_TIMEOUT_MS = 10000;

// Prepares the security interface; safe to call more than once. 1 on success.
ZFC_API int ZSSL_library_init();

// A client context: one set of Schannel credentials shared by its connections (data
// connections resume the control connection's session only within one context).
ZFC_API ZSSL_CTX* ZSSL_CTX_new();
ZFC_API void ZSSL_CTX_free(ZSSL_CTX* ctx);
// Pins the server certificate by the SHA-256 of its DER bytes: 64 hex digits, colons
// and blanks allowed. With a pin, a server certificate is accepted when, and only
// when, it matches the pin. An empty or null text removes the pin; a malformed one
// removes it too and gives 0.
ZFC_API int ZSSL_CTX_set_pinned_sha256(ZSSL_CTX* ctx, const char* hex);

ZFC_API ZSSL* ZSSL_new(ZSSL_CTX* ctx);
ZFC_API void ZSSL_free(ZSSL* ssl);
// Attaches a connected socket; 1 on success.
ZFC_API int ZSSL_set_fd(ZSSL* ssl, SOCKET fd);
ZFC_API SOCKET ZSSL_get_fd(ZSSL* ssl);
// The server's host name: sent as SNI and checked against the certificate.
ZFC_API int ZSSL_set_host(ZSSL* ssl, const char* host);
// The tick (GetTickCount64) by which every operation of the connection ends, besides its
// own bound; 0 (the default) sets none. See ZSSLDeadline for one exchange.
ZFC_API void ZSSL_set_deadline(ZSSL* ssl, ULONGLONG tick);
ZFC_API ULONGLONG ZSSL_get_deadline(const ZSSL* ssl);
// The handshake, with verification, whole within the bound. 1 on success; 0 or -1 on
// failure (see the error queue and ZSSL_get_verify_result).
ZFC_API int ZSSL_connect(ZSSL* ssl);
// Reads decrypted bytes: > 0 bytes read; 0 when the peer closed the session; < 0 on an
// error or when no whole record arrived within the bound (ZSSL_ERROR_WANT_READ). The
// bytes of a record cut off by the bound stay for the next read.
ZFC_API int ZSSL_read(ZSSL* ssl, void* buffer, int size);
// Writes all bytes: the count written, or <= 0 on an error.
ZFC_API int ZSSL_write(ZSSL* ssl, const void* bytes, int length);
// Decrypted bytes that a read returns without waiting for the socket.
ZFC_API int ZSSL_pending(ZSSL* ssl);
// The kind of the failure of the last operation that returned `ret`.
ZFC_API int ZSSL_get_error(const ZSSL* ssl, int ret);
// Sends the close notification; 1 when sent (the peer's is not awaited). The connection
// reads and writes nothing afterwards.
ZFC_API int ZSSL_shutdown(ZSSL* ssl);
// 1 while the connection can carry data: established, not shut down, not broken by a
// TLS or socket failure, and not closed by the peer.
ZFC_API int ZSSL_is_open(const ZSSL* ssl);

// The connection's negotiated session, owned by the connection (valid while it lives).
ZFC_API ZSSL_SESSION* ZSSL_get_session(ZSSL* ssl);
// Makes a new connection resume the given session: same context credentials, same
// server name (also taken over for verification). Call before ZSSL_connect.
ZFC_API int ZSSL_set_session(ZSSL* ssl, ZSSL_SESSION* session);
// 1 when the last handshake resumed an earlier session.
ZFC_API int ZSSL_session_reused(ZSSL* ssl);

// The peer certificate's subject as one line ("/C=JP/O=.../CN=host"); 0 when there
// is no peer certificate.
ZFC_API int ZSSL_get_peer_subject(ZSSL* ssl, char* buffer, int size);
// SHA-256 of the peer certificate as 64 lower-case hex digits; 0 when there is none.
ZFC_API int ZSSL_get_peer_sha256(ZSSL* ssl, char* buffer, int size);
ZFC_API long ZSSL_get_verify_result(const ZSSL* ssl);

// The calling thread's error queue, oldest first.
ZFC_API unsigned long ZSSL_ERR_get_error();
// Takes the oldest queued error and writes its text (cut to fit); 0 when none queued.
ZFC_API unsigned long ZSSL_ERR_get_error_text(char* buffer, size_t size);
ZFC_API void ZSSL_ERR_clear_error();

// Sets the connection's deadline for one exchange, from construction to the end of the
// scope: the tick given, or the deadline already set when that comes first (a tick of 0
// changes nothing); the earlier deadline comes back at the end.
class ZSSLDeadline {
public:
    ZSSLDeadline(ZSSL* ssl, ULONGLONG tick) : ssl_(ssl), saved_(ZSSL_get_deadline(ssl))
    {
        ZSSL_set_deadline(ssl_, !tick || (saved_ && saved_ < tick) ? saved_ : tick);
    }
    ~ZSSLDeadline() { ZSSL_set_deadline(ssl_, saved_); }
    ZSSLDeadline(const ZSSLDeadline&) = delete;
    ZSSLDeadline& operator=(const ZSSLDeadline&) = delete;

private:
    ZSSL* ssl_;
    ULONGLONG saved_;
};

// The system random generator: always seeded; poll checks that it answers.
ZFC_API int ZSSL_RAND_poll();
ZFC_API int ZSSL_RAND_status();
