/*
 * Carries commands, replies and file bytes over a plain TCP socket, both for FTP and for an update
 * server that ends its answers with text markers. Commands are converted to UTF-8 before they are
 * sent and text answers to Shift-JIS as they arrive, while file bytes are written unchanged. All
 * receiving goes through ReceivePiece, which limits the wait and sorts the outcome into four
 * cases. The text readers append to the caller's buffer, so it must already hold a terminated
 * string. Winsock has to be started before a socket is created, and the socket connected before
 * anything is sent.
 */
#include "ZFtpSocket.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "FtpWire.h"
#include "ZErrorTable.h"
#include "ZModalHook.h"
#include "ZNetLog.h"

namespace {

const char kReplyError[] = "サーバー返答中にエラーが発生しました。error=%d";
const char kDownloadSendError[] = "ダウンロード取得中にエラーが発生しました。error=%d";
const char kDownloadRecvError[] = "ダウンロード受信中にエラーが発生しました。error=%d";
const char kDownloadError[] = "ダウンロード中にエラーが発生しました。error=%s";
const char kErrorTitle[] = "エラー";

void ShowError(const char* format, int code)
{
    char text[256];
    snprintf(text, sizeof text, format, code);
    ZMessageBoxA(nullptr, text, kErrorTitle, MB_OK | MB_ICONINFORMATION);
}

bool SendUtf8(SOCKET s, const char* command)
{
    std::string utf8;
    if (!ftpwire::CommandToUtf8(command, utf8)) return false;
    // A partly sent command counts as a failure; the remainder is not sent later.
    bool sent = send(s, utf8.data(), static_cast<int>(utf8.size()), 0) == static_cast<int>(utf8.size());
    ftpwire::Wipe(utf8);  // the command may be "PASS ..."
    return sent;
}

// The byte count is above zero only with GOT_DATA, and the error code is meant to be read only
// with GOT_ERROR.
enum Received { GOT_DATA, GOT_CLOSED, GOT_TIMEOUT, GOT_ERROR };

// One receive before the tick `until` (by default ZFTP_WAIT_MS from now);
// WSAEWOULDBLOCK is retried after 100 ms within the same bound.
Received ReceivePiece(SOCKET s, std::vector<char>& buf, int* got, int* error,
                      ULONGLONG until = GetTickCount64() + ZFTP_WAIT_MS)
{
    for (;;) {
        if (!ftpwire::WaitReadableUntil(s, until)) return GOT_TIMEOUT;
        *got = recv(s, buf.data(), static_cast<int>(buf.size()), 0);
        if (*got > 0) return GOT_DATA;
        // recv returns 0 when the other side has closed its sending direction in an orderly way.
        if (*got == 0) return GOT_CLOSED;
        *error = WSAGetLastError();
        // With WSAEWOULDBLOCK there is nothing to read yet. The pause keeps the loop from
        // spinning, and `until` stays fixed, so retries do not lengthen the wait.
        if (*error != WSAEWOULDBLOCK) return GOT_ERROR;
        Sleep(100);
    }
}

// The reply wait of the plain protocol: pieces appended until what arrived during this
// wait holds an expected text (which may have come split over two pieces).
int WaitReply(SOCKET s, char* reply, const char* expected1, const char* expected2)
{
    std::vector<char> buf(65535);
    // Created once for the whole wait and not per piece, because a multi-byte character can be
    // split between two receives.
    ftpwire::Utf8ToSjisStream stream;
    // Text from earlier commands stays in the buffer. Searching from this offset keeps an old
    // "200" from being taken for the new reply.
    const size_t start = strlen(reply);
    // The whole reply within ZFTP_WAIT_MS, however it is split.
    const ULONGLONG until = GetTickCount64() + ZFTP_WAIT_MS;
    for (;;) {
        int got = 0, error = 0;
        switch (ReceivePiece(s, buf, &got, &error, until)) {
        // The timeout text goes behind whatever has arrived, so the caller finds both in its
        // buffer.
        case GOT_TIMEOUT: ftpwire::AppendBounded(reply, ZFTP_REPLY_BUFFER, ZFTP_TIMEOUT_TEXT); return 0;
        case GOT_CLOSED: return 0;
        case GOT_ERROR: ShowError(kReplyError, error); return 0;
        case GOT_DATA: break;
        }
        std::string piece = stream.Feed(buf.data(), static_cast<size_t>(got));
        bool fits = ftpwire::AppendBounded(reply, ZFTP_REPLY_BUFFER, piece.c_str());
        const char* arrived = reply + start;
        // Tested before `fits`: a reply that overfills the buffer still succeeds when the expected
        // text is in the part that was stored.
        if (strstr(arrived, expected1) || (expected2 && strstr(arrived, expected2))) return 1;
        if (!fits) return 0;
    }
}

enum class MarkerState { Partial, Ended, Wrong };

// What follows a file's bytes on the update server: "_end", "end_s" or "connect_ok".
MarkerState EndMarker(const std::string& trailer)
{
    // Only the beginning has to match, so "_end" followed by further bytes is Ended too.
    for (const char* m : {"_end", "end_s", "connect_ok"}) {
        size_t len = strlen(m);
        if (trailer.compare(0, len, m) == 0) return MarkerState::Ended;
    }
    for (const char* m : {"_end", "end_s", "connect_ok"}) {
        // A trailer that could still grow into a marker is Partial: "", "_en" and "connect" are,
        // while "_ex" is Wrong. The empty trailer makes the caller read on after the last file
        // byte.
        if (trailer.size() < strlen(m) && std::string(m).compare(0, trailer.size(), trailer) == 0)
            return MarkerState::Partial;
    }
    return MarkerState::Wrong;
}

void ShowRefusal(const std::string& head)
{
    char text[700];
    snprintf(text, sizeof text, kDownloadError, ftpwire::Utf8ToSjis(head).c_str());
    ZMessageBoxA(nullptr, text, kErrorTitle, MB_OK | MB_ICONINFORMATION);
}

long long FileSize(HANDLE file)
{
    LARGE_INTEGER size{};
    return GetFileSizeEx(file, &size) ? size.QuadPart : -1;
}

bool WriteAll(HANDLE file, const char* bytes, size_t n)
{
    DWORD written = 0;
    // Zero bytes succeed without a WriteFile call, which happens when a piece holds only marker
    // bytes. A short write is a failure. The callers pass at most 65535 bytes, so the cast to
    // DWORD loses nothing.
    return n == 0 || (WriteFile(file, bytes, static_cast<DWORD>(n), &written, nullptr) && written == n);
}

}  // namespace

// The structure is passed by value, so the caller gets only the return code and not the details
// Winsock fills in.
int ZWSAStartup(WSADATA wsaData) { return WSAStartup(MAKEWORD(2, 0), &wsaData); }

void ZWSACleanup() { WSACleanup(); }

int ZCreateSocket(SOCKET* out)
{
    *out = socket(AF_INET, SOCK_STREAM, 0);
    return *out != INVALID_SOCKET ? 1 : 0;
}

// Either pointer may be null when that part is not wanted. The stop flag is handed out as a
// pointer, not as a value, so the flag must live as long as the bound is in use.
void ZFtpGetSessionBound(ULONGLONG* deadline, const std::atomic<int>** stop)
{
    const ftpwire::SessionBound b = ftpwire::CurrentBound();
    if (deadline) *deadline = b.deadline;
    if (stop) *stop = b.stop;
}

void ZFtpSetSessionBound(ULONGLONG deadline, const std::atomic<int>* stop) { ftpwire::SetBound({deadline, stop}); }

bool ZFtpSessionEnded() { return ftpwire::SessionEnded(); }

// The two unnamed parameters are ignored, and ReConnect passes null for them. Look-up and connect
// each get their own ZFTP_WAIT_MS, so the call may take twice that. The address is stored before
// the connect and is therefore set even when the connect fails.
int ZConnectServer(hostent*, const char* host, sockaddr_in*, int port, SOCKET sock, in_addr* controlAddress)
{
    if (!host || !*host || sock == INVALID_SOCKET) return 0;
    sockaddr_in address{};
    if (!ftpwire::LookUp(host, port, &address, GetTickCount64() + ZFTP_WAIT_MS)) return 0;
    if (controlAddress) *controlAddress = address.sin_addr;
    return ftpwire::ConnectBounded(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address,
                                   GetTickCount64() + ZFTP_WAIT_MS)
               ? 1
               : 0;
}

// The result tells only whether the shutdown worked, which it does not on a socket that was never
// connected. The handle is closed in either case and must not be used again.
int ZCloseSocket(SOCKET sock)
{
    int result = shutdown(sock, SD_BOTH) == 0 ? 0 : -1;
    closesocket(sock);
    return result;
}

// The reply buffer must be a terminated string with room for ZFTP_REPLY_BUFFER bytes, since no
// size is passed. The result is 1 only when the expected text has arrived.
int ZServSend(SOCKET sock, const char* command, char* reply, const char* expected)
{
    if (!SendUtf8(sock, command)) return 0;
    return WaitReply(sock, reply, expected, nullptr);
}

int ZServSend(SOCKET sock, const char* command, char* reply, const char* expected1, const char* expected2)
{
    if (!SendUtf8(sock, command)) return 0;
    return WaitReply(sock, reply, expected1, expected2);
}

// Asks the update server for a text answer and appends it up to its end marker. A bare
// "connect_ok" is a success that adds nothing to the answer.
int ZServSend(SOCKET sock, const char* request, char* answer)
{
    if (!SendUtf8(sock, request)) return 0;
    std::vector<char> buf(65535);
    ftpwire::Utf8ToSjisStream stream;
    // The whole answer within ZFTP_WAIT_MS, however it is split.
    const ULONGLONG until = GetTickCount64() + ZFTP_WAIT_MS;
    for (;;) {
        int got = 0, error = 0;
        switch (ReceivePiece(sock, buf, &got, &error, until)) {
        case GOT_TIMEOUT:
        case GOT_CLOSED: return 0;
        case GOT_ERROR: ShowError(kReplyError, error); return 0;
        case GOT_DATA: break;
        }
        std::string piece = stream.Feed(buf.data(), static_cast<size_t>(got));
        // Looked for first, so "error" wins over an end marker in the same piece, and nothing of
        // that piece is appended.
        if (piece.find("error") != std::string::npos) return 0;
        if (piece.find("connect_ok") != std::string::npos) return 1;
        size_t end = piece.find("_end");
        if (end == std::string::npos) end = piece.find("end_s");
        if (end != std::string::npos) {
            // The marker itself is cut off: "abc_end" appends "abc" and returns 1, or 0 when the
            // buffer has no room.
            return ftpwire::AppendBounded(answer, ZFTP_REPLY_BUFFER, piece.substr(0, end).c_str()) ? 1 : 0;
        }
        if (!ftpwire::AppendBounded(answer, ZFTP_REPLY_BUFFER, piece.c_str())) return 0;
    }
}

// Goes out unencrypted. Reply 234 means that the TLS handshake may begin on this same socket.
int SendAUTH(SOCKET sock)
{
    std::vector<char> reply(ZFTP_REPLY_BUFFER, '\0');
    return ZServSend(sock, "AUTH TLS\r\n", reply.data(), "234");
}

int ZServRead(SOCKET sock, char* text, size_t size)
{
    std::vector<char> buf(65535);
    ftpwire::Utf8ToSjisStream stream;
    for (;;) {
        int got = 0, error = 0;
        switch (ReceivePiece(sock, buf, &got, &error)) {
        case GOT_TIMEOUT: ZMessageBoxA(nullptr, ZFTP_TIMEOUT_TEXT, kErrorTitle, MB_OK | MB_ICONINFORMATION); return 0;
        case GOT_CLOSED: return 1;  // nothing more: an empty read
        case GOT_ERROR: ShowError(kReplyError, error); return 0;
        case GOT_DATA: break;
        }
        if (!ftpwire::AppendBounded(text, size, stream.Feed(buf.data(), static_cast<size_t>(got)).c_str())) return 0;
        // A piece that fills all 65535 bytes may have more behind it, so the loop reads again; a
        // shorter one ends the read.
        if (got < static_cast<int>(buf.size())) return 1;
    }
}

int ZServFileCreateFtpRead(SOCKET sock, char*, HANDLE file, long long expectedSize, int)
{
    std::vector<char> buf(65535);
    // Progress is measured by the file's size on disk, so bytes already in it count: with 400 of
    // 1000 present, 600 more are awaited. The file position must be at the end, because WriteFile
    // writes where it stands. The wait limit applies to each piece, not to the whole file.
    while (FileSize(file) < expectedSize) {
        int got = 0, error = 0;
        switch (ReceivePiece(sock, buf, &got, &error)) {
        case GOT_TIMEOUT:
        case GOT_CLOSED: return 0;
        case GOT_ERROR: ShowError(kDownloadRecvError, error); return 0;
        case GOT_DATA: break;
        }
        if (!WriteAll(file, buf.data(), static_cast<size_t>(got))) return 0;
    }
    return 1;
}

int ZServFileCreateSend(SOCKET sock, const char* request, char*, HANDLE file, long long expectedSize)
{
    std::string utf8;
    if (!ftpwire::CommandToUtf8(request, utf8) ||
        send(sock, utf8.data(), static_cast<int>(utf8.size()), 0) != static_cast<int>(utf8.size())) {
        ShowError(kDownloadSendError, WSAGetLastError());
        return 0;
    }
    // The file is binary: exactly the announced number of bytes is taken as it is, and
    // only what follows them is read as the end marker.
    std::vector<char> buf(65535);
    std::string head;     // the first bytes, to show the server's text when it refused
    std::string trailer;  // what came after the file's bytes
    long long received = 0;
    for (;;) {
        const bool fileDone = received >= expectedSize;
        // Having all the file's bytes is not enough; the loop goes on until the trailer is clearly
        // a marker or clearly not one.
        if (fileDone && EndMarker(trailer) != MarkerState::Partial) break;
        int got = 0, error = 0;
        switch (ReceivePiece(sock, buf, &got, &error)) {
        case GOT_TIMEOUT:
        case GOT_CLOSED:
            // A refusing server sends text beginning with "error" in place of the file. It is
            // shown only if the connection ends or falls silent before the announced size is
            // reached.
            if (!fileDone && head.compare(0, 5, "error") == 0) ShowRefusal(head);
            return 0;
        case GOT_ERROR: ShowError(kDownloadRecvError, error); return 0;
        case GOT_DATA: break;
        }
        size_t n = static_cast<size_t>(got);
        // Splits a piece at the end of the file. With 1000 bytes expected, 900 received and 104
        // arriving, 100 go to the file and 4 to the trailer. Once the file is complete this is 0
        // and the whole piece is trailer.
        size_t take = static_cast<size_t>(std::min<long long>(static_cast<long long>(n), expectedSize - received));
        if (!WriteAll(file, buf.data(), take)) return 0;
        received += static_cast<long long>(take);
        if (head.size() < 512) head.append(buf.data(), std::min(take, 512 - head.size()));
        trailer.append(buf.data() + take, n - take);
    }
    // The loop ends only with Ended or Wrong. On Wrong the bytes already written stay in the file,
    // so the caller must go by the return value.
    if (EndMarker(trailer) == MarkerState::Ended) return 1;
    ZNetLog("更新サーバーの応答がファイルの大きさと合わないため、ダウンロードを使用しません");
    return 0;
}

const char* ZWSAGetLastError(int code) { return ZGetLastErrorText(code); }
