// A TCP connection to the data server that gives up after a bound: the host is
// resolved (IPv4) and the connect waits at most the given time, so a server that
// neither answers nor refuses cannot hold a program's start-up.
#pragma once

#include <winsock2.h>
#include <windows.h>

// Connects a new blocking socket to host:port within `waitMs`. True with the socket in
// *out and the server's address in *address; false with *out INVALID_SOCKET (also for
// an empty host or a port outside 1..65535).
bool ConnectServerWithin(const char* host, int port, DWORD waitMs, SOCKET* out, in_addr* address);
