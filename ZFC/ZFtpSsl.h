// The FTP-over-TLS control connection: TLS set-up on the control socket, commands and
// single replies over TLS with their ten-second waits and Japanese error texts, the
// protection commands and passive mode. The TLS library is zssl (zssl.h).
//
// A login runs: ZCreateSocket, ZConnectServer, SendAUTH, ZSSL_new on the program's
// context, SSL_set_socket_fd, ZSSL_set_host with the server's host name (the name the
// certificate must carry), ZSSL_connect (which verifies the certificate; on failure the
// login ends before anything else is sent), SSL_SendPBSZ, SSL_SendPROT, USER, PASS,
// "OPTS UTF8 ON", "TYPE I".
//
// A transfer that fails after the server opened it ("150") ends the control session:
// the data server then closes the session itself (for example after "522 SSL connection
// failed: session reuse required"), so the client shuts its side down as well and
// ZSSL_is_open reports 0. The caller closes the socket and logs in again, or reports.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <cstddef>

#include "ZfcExport.h"
#include "zssl.h"

// The texts the TLS waits leave in reply buffers.
#define ZSSL_TEXT_NONE "サーバー返答中にエラーが発生しました。SSL_ERROR_NONE"
#define ZSSL_TEXT_WANT_READ "サーバー返答中にエラーが発生しました。SSL_ERROR_WANT_READ"
#define ZSSL_TEXT_WANT_WRITE "サーバー返答中にエラーが発生しました。SSL_ERROR_WANT_WRITE"

// The result of ZSSLServSendByte when the socket did not take the bytes in time.
constexpr int ZSSL_SEND_TIMEOUT = -999;

// Prepares the TLS library once per program.
ZFC_API void init_OpenSSL();
// A new client context (the argument is not used); the caller frees it with
// ZSSL_CTX_free.
ZFC_API ZSSL_CTX* Init_CTX(ZSSL_CTX* unused);
// Checks the system random source; it needs no seeding.
ZFC_API void seed_prng();
// Attaches the socket to the TLS connection; false for values of 2^31 and more.
ZFC_API bool SSL_set_socket_fd(ZSSL* tls, SOCKET sock);
// The strict TLS set-up: connect with verification against `host`, then the subject
// check (a warning box "サーバー認証で失敗しました。" when it lacks "CN=" host). 1 with the
// connection in *out; 0 with an English error text in `errorText` (errorTextSize bytes).
ZFC_API int InitSetUpSSL(ZSSL_CTX* ctx, SOCKET sock, ZSSL** out, char* errorText, size_t errorTextSize,
                         const char* host);

// Waits for data, then reads once, at most size - 1 bytes, both within 10 s (a record
// whose bytes come one by one included), and ends the text with a zero byte. The byte
// count; 0 when the server closed the session; -1 on a timeout (the timeout text
// appended) or an error (its text copied over the buffer).
ZFC_API int ZSSLServReadByte(ZSSL* tls, char* buffer, int size);
ZFC_API int ZSSLServRead(ZSSL* tls, char* buffer, int size);
// Reads one whole control reply into the buffer (size bytes, ended with a zero byte): a
// multi-line reply ("230-..." lines up to "230 ...") is joined however many TLS records
// it came in, and what follows it is left for the next read, all within 10 s (however
// slowly its pieces or the bytes of its records come), or by the connection's deadline
// (ZSSL_set_deadline) when that comes first.
// The byte count; 0 when the server closed the session before the reply began; -1 on a
// timeout (the timeout text appended) or an error (its text copied over the buffer).
ZFC_API int ZSSLServReadReply(ZSSL* tls, char* buffer, int size);
// Waits for the socket and writes the bytes, within 10 s in all: the write's result, or
// ZSSL_SEND_TIMEOUT when the socket did not take them.
ZFC_API int ZSSLServSendByte(ZSSL* tls, const char* bytes, int length);
// Sends the Shift-JIS command as UTF-8.
ZFC_API int ZSSLServSendRtInt(ZSSL* tls, const char* command);
// Sends the command: 1, or 0 with the failure's text in the reply buffer (128 bytes).
ZFC_API int ZSSLServSend(ZSSL* tls, const char* command, char* reply);
// Sends the command and reads its whole reply (ZSSLServReadReply, size bytes of buffer):
// 1 when it holds the expected text (or either text).
ZFC_API int ZSSLServSend(ZSSL* tls, const char* command, char* reply, int size, const char* expected);
ZFC_API int ZSSLServSend(ZSSL* tls, const char* command, char* reply, int size, const char* expected1,
                         const char* expected2);

// "PBSZ 0" and "PROT P", each answered with "200".
ZFC_API int SSL_SendPBSZ(ZSSL* tls);
ZFC_API int SSL_SendPROT(ZSSL* tls);
// "PASV": connects a new socket to the control address at the port of the "227"
// reply (the address numbers of the reply are not used), within 10 s as the control
// connection is connected (a port whose connection attempts are dropped fails then). 1
// with the socket in *dataOut; on a failed connect the socket is left in *dataOut for the
// caller to close.
ZFC_API int SSL_SendPASV(ZSSL* tls, SOCKET* dataOut, in_addr controlAddress);
