// Helpers of the network and database tests: the framework's network log collected
// while a test runs, and the steps every stand-in server of the host shares (starting
// it from Wine, its admin port); the file helpers every test group shares come with it.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <string>
#include <vector>

#include "TestFiles.h"

// A loopback connection whose reads wait at most 15 seconds; INVALID_SOCKET when refused.
SOCKET ConnectLoopback(int port);
// One line to a stand-in's admin port and the answer: one line, or (multiLine) the lines
// up to and with ".". "error" when the port does not answer.
std::string AdminExchange(int port, const std::string& line, bool multiLine);
// Starts the host's python3 with the arguments (UTF-8, see StartHostProgram) and waits up
// to a minute for the port file it writes once it listens; its text, or "" on failure.
std::string StartHostServer(const std::string& utf8Arguments, const std::string& portFile);

// Collects the framework's network log lines while it lives.
class NetLogCapture {
public:
    NetLogCapture();
    ~NetLogCapture();
    std::vector<std::string> lines;
    NetLogCapture(const NetLogCapture&) = delete;
    NetLogCapture& operator=(const NetLogCapture&) = delete;
};
