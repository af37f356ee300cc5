#include "NetTestSupport.h"

#include "ZNetLog.h"

NetLogCapture::NetLogCapture()
{
    // The lambda captures nothing, so it can serve as a plain function pointer; the object comes
    // back through self.
    ZSetNetLogWriter([](void* self, const char* line) { static_cast<NetLogCapture*>(self)->lines.push_back(line); },
                     this);
}

NetLogCapture::~NetLogCapture() { ZSetNetLogWriter(nullptr, nullptr); }

SOCKET ConnectLoopback(int port)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<u_short>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    DWORD ms = 15000;
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&ms), sizeof ms);
    return s;
}

std::string AdminExchange(int port, const std::string& line, bool multiLine)
{
    SOCKET s = ConnectLoopback(port);
    if (s == INVALID_SOCKET) return "error";
    std::string msg = line + "\n";
    send(s, msg.data(), static_cast<int>(msg.size()), 0);
    std::string got;
    char buf[4096];
    for (;;) {
        // A long answer ends with a line holding only a dot: ".\n" is an empty list and "a\n.\n"
        // is complete, but "a.\n" is not.
        bool done = multiLine ? (got == ".\n" || (got.size() >= 3 && got.compare(got.size() - 3, 3, "\n.\n") == 0))
                              : (!got.empty() && got.back() == '\n');
        if (done) break;
        int n = recv(s, buf, sizeof buf, 0);
        // A closed connection or a read timeout returns what has arrived so far, possibly nothing.
        if (n <= 0) break;
        got.append(buf, static_cast<size_t>(n));
    }
    closesocket(s);
    return got;
}

std::string StartHostServer(const std::string& utf8Arguments, const std::string& portFile)
{
    if (!StartHostProgram("/usr/bin/python3", utf8Arguments)) return {};
    std::string ports;
    // 600 rounds of 100 ms make the minute; the first non-empty read ends the wait.
    for (int i = 0; i < 600 && ports.empty(); ++i) {
        Sleep(100);
        ports = ReadWholeFile(portFile);
    }
    return ports;
}
