// Pieces shared by the FTP code of the framework: the calling thread's session bound,
// bounded waits on sockets, bounded name lookups and connects, commands converted to
// UTF-8, received UTF-8 converted to Shift-JIS piece by piece without breaking a
// character that straddles two pieces, and bounded appends.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <string>

namespace ftpwire {

// The earlier of two ticks (GetTickCount64), 0 standing for none.
ULONGLONG Earlier(ULONGLONG a, ULONGLONG b);

// The bound of the calling thread's session (ZFtpSessionBound in ZFtpSocket.h): every
// wait below ends by its deadline as well as by its own tick, and at once when its stop
// request is set. 0 and null: none.
struct SessionBound {
    ULONGLONG deadline = 0;
    const std::atomic<int>* stop = nullptr;
};
SessionBound CurrentBound();
void SetBound(const SessionBound& bound);
// The earlier of the tick and the session's deadline (0 standing for none).
ULONGLONG WithinSession(ULONGLONG until);
// The session's stop request was set.
bool SessionStopped();
// The session's deadline has passed or its stop request was set.
bool SessionEnded();

// True when the socket became readable (or writable) before the tick `until`
// (GetTickCount64) and the session's end: the waits for the pieces of one reply, one TLS
// record or one transfer share one bound, so that a server sending a byte now and then,
// never the whole, is not waited for without end.
bool WaitReadableUntil(SOCKET s, ULONGLONG until);
bool WaitWritableUntil(SOCKET s, ULONGLONG until);

// The first IPv4 address (TCP) of the host and port, looked up by the tick `until` and
// the session's end: the system's lookup has no limit of its own (a name server that does
// not answer), so it runs aside and is given up then. False when none came in time.
bool LookUp(const char* host, int port, sockaddr_in* address, ULONGLONG until);
// connect() that gives up at the tick `until` or the session's end: a server that never
// answers the connection (its packets dropped, a listening port whose queue is full) would
// otherwise hold the caller for the system's own time-out of two minutes and more. The
// socket is back in blocking mode afterwards.
bool ConnectBounded(SOCKET sock, const sockaddr* address, int length, ULONGLONG until);

// The Shift-JIS command as UTF-8; false when it does not fit 64 KiB. No copy of the
// text is left behind in conversion buffers (a command may carry a password); the
// caller wipes `utf8` once it is sent.
bool CommandToUtf8(const char* sjis, std::string& utf8);
// Overwrites the text's bytes with zeros (a sent command that may hold a password).
void Wipe(std::string& text);

// True when `text` begins with one whole FTP reply: a line "ddd text", or a line
// "ddd-text" and every line up to the one that begins "ddd " (its end of line included).
bool IsWholeReply(const std::string& text);
// The reply code of a reply text (its first three digits), or 0.
int ReplyCode(const char* reply);

// Converts a stream of UTF-8 pieces to Shift-JIS; an incomplete character at the end of
// one piece waits for the next.
class Utf8ToSjisStream {
public:
    std::string Feed(const char* bytes, size_t n);
    // What is left over at the end (an incomplete character) is dropped.
    void Reset() { carry_.clear(); }

private:
    std::string carry_;
};

std::string Utf8ToSjis(const std::string& utf8);
// The server's name (UTF-8) as Shift-JIS, the characters with a Shift-JIS twin mapped
// to it; false when a character has no Shift-JIS form.
bool ServerNameToSjis(const std::string& utf8, std::string& sjis);
// A Shift-JIS text as UTF-8 (for paths sent to the server).
std::string SjisToUtf8(const std::string& sjis);

// Appends text to the zero-terminated buffer of `size` bytes; false when it was cut.
bool AppendBounded(char* buffer, size_t size, const char* text);

// The first six numbers after the first "(" of a "227" reply: the data port, or 0
// when the reply does not carry them.
int ParsePasvPort(const char* reply);

// Connects a new IPv4 TCP socket to the address and port by the tick `until` (and the
// session's end), as the control connection is connected; the socket is returned in *out
// even when the connect fails (INVALID_SOCKET when none could be made).
bool ConnectData(in_addr address, int port, SOCKET* out, ULONGLONG until);

// True for a server name that can be used as a local file or folder name as it is:
// not "." or "..", no "\", "/" or ":" (checked by character), and no name Windows
// keeps for a device ("CON", "com1.csv"; containers/DeviceName.h).
bool IsSafeEntryName(const char* name);

}  // namespace ftpwire
