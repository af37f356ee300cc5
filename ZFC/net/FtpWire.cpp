#include "FtpWire.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "ZCodeConv.h"
#include "net/BoundedCall.h"
#include "containers/DeviceName.h"
#include "ZSjisText.h"

namespace ftpwire {

namespace {

// Plain data: a thread-local object with a destructor, first used on a thread made with
// CreateThread (the update check), keeps the process from ending under Wine.
thread_local SessionBound t_bound;

// How often a wait with a stop request looks at it.
constexpr DWORD kStopLookMs = 50;

timeval Interval(DWORD ms) { return timeval{static_cast<long>(ms / 1000), static_cast<long>((ms % 1000) * 1000)}; }

// How long the next select may wait to end by the tick `until` (nonzero) and to look at
// the stop in time; false once the tick has passed or the stop was asked.
bool NextSlice(ULONGLONG until, DWORD* ms)
{
    const ULONGLONG now = GetTickCount64();
    if (now >= until || SessionStopped()) return false;
    *ms = static_cast<DWORD>(until - now);
    if (t_bound.stop && *ms > kStopLookMs) *ms = kStopLookMs;
    return true;
}

bool WaitSocketUntil(SOCKET s, bool forWrite, ULONGLONG until)
{
    if (s == INVALID_SOCKET) return false;
    until = WithinSession(until);
    DWORD ms = 0;
    while (NextSlice(until, &ms)) {
        fd_set set;
        FD_ZERO(&set);
        FD_SET(s, &set);
        timeval tv = Interval(ms);
        const int n = forWrite ? select(0, nullptr, &set, nullptr, &tv) : select(0, &set, nullptr, nullptr, &tv);
        if (n != 0) return n > 0;
    }
    return false;
}

// Bytes of the UTF-8 sequence that a lead byte starts (1 for anything else).
size_t SequenceLength(unsigned char c)
{
    if (c >= 0xF0 && c <= 0xF7) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

}  // namespace

ULONGLONG Earlier(ULONGLONG a, ULONGLONG b) { return !a ? b : !b ? a : a < b ? a : b; }

SessionBound CurrentBound() { return t_bound; }

void SetBound(const SessionBound& bound) { t_bound = bound; }

ULONGLONG WithinSession(ULONGLONG until) { return Earlier(until, t_bound.deadline); }

bool SessionStopped() { return t_bound.stop && t_bound.stop->load() != 0; }

bool SessionEnded() { return SessionStopped() || (t_bound.deadline && GetTickCount64() >= t_bound.deadline); }

bool WaitReadableUntil(SOCKET s, ULONGLONG until) { return WaitSocketUntil(s, false, until); }
bool WaitWritableUntil(SOCKET s, ULONGLONG until) { return WaitSocketUntil(s, true, until); }

namespace {

struct Found {
    bool ok = false;
    sockaddr_in address{};
};

}  // namespace

bool LookUp(const char* host, int port, sockaddr_in* address, ULONGLONG until)
{
    if (!host || !*host || SessionEnded()) return false;
    auto found = std::make_shared<Found>();
    char service[16];
    snprintf(service, sizeof service, "%u", static_cast<unsigned>(port));
    auto lookUp = [found, name = std::string(host), service = std::string(service)] {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_protocol = IPPROTO_TCP;
        addrinfo* list = nullptr;
        if (getaddrinfo(name.c_str(), service.c_str(), &hints, &list) != 0 || !list) return;
        if (list->ai_addrlen >= sizeof(sockaddr_in)) {
            found->address = *reinterpret_cast<const sockaddr_in*>(list->ai_addr);
            found->ok = true;
        }
        freeaddrinfo(list);
    };
    if (!boundedcall::Run(lookUp, WithinSession(until), t_bound.stop) || !found->ok) return false;
    *address = found->address;
    return true;
}

bool ConnectBounded(SOCKET sock, const sockaddr* address, int length, ULONGLONG until)
{
    if (sock == INVALID_SOCKET || SessionEnded()) return false;
    u_long nonBlocking = 1;
    if (ioctlsocket(sock, FIONBIO, &nonBlocking) != 0) return false;
    bool ok = connect(sock, address, length) == 0;
    if (!ok && WSAGetLastError() == WSAEWOULDBLOCK) {
        until = WithinSession(until);
        DWORD ms = 0;
        while (NextSlice(until, &ms)) {
            fd_set writable, failed;
            FD_ZERO(&writable);
            FD_ZERO(&failed);
            FD_SET(sock, &writable);
            FD_SET(sock, &failed);
            timeval tv = Interval(ms);
            const int n = select(0, nullptr, &writable, &failed, &tv);
            if (n == 0) continue;
            ok = n > 0 && FD_ISSET(sock, &writable);
            int error = 0;
            int size = sizeof error;
            if (ok && getsockopt(sock, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) == 0)
                ok = error == 0;
            break;
        }
    }
    u_long blocking = 0;
    ioctlsocket(sock, FIONBIO, &blocking);
    return ok;
}

bool CommandToUtf8(const char* sjis, std::string& utf8)
{
    utf8.clear();
    if (!sjis) return false;
    // Converted here rather than through the shared helpers, so that every buffer the
    // text passes through is wiped.
    int n = MultiByteToWideChar(CP_THREAD_ACP, 0, sjis, -1, nullptr, 0);
    if (n <= 0) return false;
    std::vector<wchar_t> wide(static_cast<size_t>(n));
    bool ok = MultiByteToWideChar(CP_THREAD_ACP, 0, sjis, -1, wide.data(), n) > 0;
    if (ok) {
        int need = WideCharToMultiByte(CP_UTF8, 0, wide.data(), -1, nullptr, 0, nullptr, nullptr);
        ok = need > 0 && need <= 65536;
        if (ok) {
            utf8.resize(static_cast<size_t>(need));
            ok = WideCharToMultiByte(CP_UTF8, 0, wide.data(), -1, utf8.data(), need, nullptr, nullptr) > 0;
            utf8.resize(static_cast<size_t>(need - 1));  // shrinks in place
        }
    }
    SecureZeroMemory(wide.data(), wide.size() * sizeof(wchar_t));
    if (!ok) {
        Wipe(utf8);
        utf8.clear();
    }
    return ok;
}

void Wipe(std::string& text)
{
    if (!text.empty()) SecureZeroMemory(text.data(), text.size());
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWithCode(const std::string& text, size_t at)
{
    return at + 3 <= text.size() && IsDigit(text[at]) && IsDigit(text[at + 1]) && IsDigit(text[at + 2]);
}

// The character after a line's code: "-" goes on, anything else ends a reply.
bool EndsReply(const std::string& text, size_t at) { return at + 3 < text.size() && text[at + 3] != '-'; }

}  // namespace

bool IsWholeReply(const std::string& text)
{
    size_t eol = text.find('\n');
    if (eol == std::string::npos) return false;
    // A first line that is not a reply line, or a single-line reply, is whole at its end.
    if (!StartsWithCode(text, 0) || EndsReply(text, 0)) return true;
    for (size_t start = eol + 1;;) {
        size_t next = text.find('\n', start);
        if (next == std::string::npos) return false;
        if (text.compare(start, 3, text, 0, 3) == 0 && EndsReply(text, start)) return true;
        start = next + 1;
    }
}

int ReplyCode(const char* reply)
{
    if (!reply || !IsDigit(reply[0]) || !IsDigit(reply[1]) || !IsDigit(reply[2])) return 0;
    return (reply[0] - '0') * 100 + (reply[1] - '0') * 10 + (reply[2] - '0');
}

std::string Utf8ToSjis(const std::string& utf8)
{
    if (utf8.empty()) return {};
    std::vector<char> out(utf8.size() + 1);  // Shift-JIS never takes more bytes than UTF-8
    if (!ConvUTFtoSJIS(utf8.c_str(), out.data(), out.size())) return {};
    return out.data();
}

bool ServerNameToSjis(const std::string& utf8, std::string& sjis)
{
    std::vector<char> out(utf8.size() + 1);
    if (!ConvUTFtoSJISStrict(utf8.c_str(), out.data(), out.size())) return false;
    sjis = out.data();
    return true;
}

std::string SjisToUtf8(const std::string& sjis)
{
    if (sjis.empty()) return {};
    std::vector<char> out(sjis.size() * 3 + 1);
    if (!ConvSJIStoUTF(sjis.c_str(), out.data(), out.size())) return {};
    return out.data();
}

std::string Utf8ToSjisStream::Feed(const char* bytes, size_t n)
{
    std::string text = carry_ + std::string(bytes, n);
    carry_.clear();
    // Keep back a last character whose bytes have not all arrived.
    size_t i = text.size();
    size_t back = 0;
    while (i > 0 && back < 4 && (static_cast<unsigned char>(text[i - 1]) & 0xC0) == 0x80) {
        --i;
        ++back;
    }
    if (i > 0) {
        size_t lead = i - 1;
        size_t need = SequenceLength(static_cast<unsigned char>(text[lead]));
        if (need > 1 && text.size() - lead < need) {
            carry_ = text.substr(lead);
            text.resize(lead);
        }
    }
    // Zero bytes would end the converted text early; a listing or reply has none.
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    return Utf8ToSjis(text);
}

bool AppendBounded(char* buffer, size_t size, const char* text)
{
    return sjis::Append(buffer, size, text) == strlen(text);
}

int ParsePasvPort(const char* reply)
{
    const char* open = reply ? strchr(reply, '(') : nullptr;
    if (!open) return 0;
    int n[6];
    int used = 0;
    if (sscanf(open, "(%d,%d,%d,%d,%d,%d)%n", &n[0], &n[1], &n[2], &n[3], &n[4], &n[5], &used) != 6 || used == 0)
        return 0;
    for (int v : n)
        if (v < 0 || v > 255) return 0;
    int port = n[4] * 256 + n[5];
    return port > 0 ? port : 0;
}

bool ConnectData(in_addr address, int port, SOCKET* out, ULONGLONG until)
{
    *out = socket(AF_INET, SOCK_STREAM, 0);
    if (*out == INVALID_SOCKET) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<u_short>(port));
    a.sin_addr = address;
    return ConnectBounded(*out, reinterpret_cast<sockaddr*>(&a), sizeof a, until);
}

bool IsSafeEntryName(const char* name)
{
    if (!name || !*name || strcmp(name, ".") == 0 || strcmp(name, "..") == 0) return false;
    // Walked by character: a Shift-JIS trail byte may equal '\'.
    for (const char* p = name; *p; p += sjis::CharLen(p)) {
        if (sjis::CharLen(p) == 1 && (*p == '\\' || *p == '/' || *p == ':')) return false;
    }
    // "CON" or "com1.csv" made into a local path would open a device, not a file.
    return !devicename::IsDeviceName(name);
}

}  // namespace ftpwire
