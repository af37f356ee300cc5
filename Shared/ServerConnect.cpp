/*
 * Opens a TCP connection to an IPv4 host with a limit on the connect wait, by connecting a
 * non-blocking socket, waiting in select and handing it back in blocking mode.
 */
#include "ServerConnect.h"

#include <ws2tcpip.h>

#include <cstdio>

// On success the caller owns the socket in *out; every failure leaves INVALID_SOCKET there. waitMs
// does not bound getaddrinfo, which may block longer.
bool ConnectServerWithin(const char* host, int port, DWORD waitMs, SOCKET* out, in_addr* address)
{
    *out = INVALID_SOCKET;
    if (!host || !*host || port < 1 || port > 65535) return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    char service[16];
    snprintf(service, sizeof service, "%d", port);
    addrinfo* found = nullptr;
    if (getaddrinfo(host, service, &hints, &found) != 0 || !found) return false;
    // Only the first address found is tried, copied out before the list is freed.
    sockaddr_in target = *reinterpret_cast<sockaddr_in*>(found->ai_addr);
    freeaddrinfo(found);

    SOCKET sock = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (sock == INVALID_SOCKET) return false;
    u_long nonBlocking = 1;
    ioctlsocket(sock, FIONBIO, &nonBlocking);
    bool connected = connect(sock, reinterpret_cast<sockaddr*>(&target), sizeof target) == 0;
    if (!connected && WSAGetLastError() == WSAEWOULDBLOCK) {
        fd_set writable, failed;
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        FD_SET(sock, &writable);
        FD_SET(sock, &failed);
        // 2500 ms becomes 2 s and 500000 microseconds.
        timeval wait{static_cast<long>(waitMs / 1000), static_cast<long>(waitMs % 1000) * 1000};
        // Winsock reports a failed connect in the except set; a timeout makes select return 0.
        if (select(0, nullptr, &writable, &failed, &wait) == 1 && FD_ISSET(sock, &writable)) {
            int error = 0;
            int length = sizeof error;
            connected = getsockopt(sock, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) == 0 &&
                        error == 0;
        }
    }
    nonBlocking = 0;
    ioctlsocket(sock, FIONBIO, &nonBlocking);
    if (!connected) {
        closesocket(sock);
        return false;
    }
    *out = sock;
    if (address) *address = target.sin_addr;
    return true;
}
