// A control connection logged in to the stand-in server (or another server on
// localhost) the way the programs log in: socket, AUTH TLS, verified handshake, PBSZ,
// PROT, USER, PASS, OPTS UTF8, TYPE I.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <string>

#include "zssl.h"

class FtpTestSession {
public:
    FtpTestSession();
    ~FtpTestSession();
    // Runs the login up to and including `lastStep` (1 socket .. 8 TYPE I); false at the
    // first failing step, which `failedStep` then names.
    bool Login(const char* user = "data", const char* password = "data-pass", int lastStep = 8);
    // Sends QUIT, shuts the TLS session down and closes the socket.
    void Close();

    int port = 0;  // the server's port; 0: the stand-in's
    SOCKET sock = INVALID_SOCKET;
    ZSSL_CTX* ctx = nullptr;
    ZSSL* tls = nullptr;
    in_addr address{};
    int failedStep = 0;
    char reply[65536] = {};
};
