// The data side of the FTP client: a passive connection, the command that opens the
// transfer ("150"), the TLS channel that resumes the control connection's session, and
// bounded reads of a listing or a file. A channel that fails is closed, never read on.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <functional>
#include <string>

#include "zssl.h"

namespace ftpdata {

struct Channel {
    SOCKET sock = INVALID_SOCKET;
    ZSSL* tls = nullptr;  // null on a plain connection
};

// PASV, the transfer command (expecting "150"), and the TLS channel on the data socket.
// `reply` receives the control reply (65,536 bytes). False with the channel closed.
bool OpenTls(ZSSL* control, ZSSL_CTX* ctx, in_addr address, const char* command, char* reply, Channel& ch);
// Reads one control reply after a transfer; true when it holds `expected`.
bool ReadControlReply(ZSSL* control, char* reply, const char* expected);
// Shuts the TLS channel down, closes the socket and frees the connection.
void Close(Channel& ch);

// Reads pieces (converted from UTF-8) until the server ends the data; false when the
// transfer broke off (a timeout or an error).
bool ReadListing(Channel& ch, std::string& text);
// Writes what arrives to the file until `size` bytes were received; false when the
// data ended early or broke off. `progress` (may be empty) sees the received total.
bool ReadFile(Channel& ch, HANDLE file, long long size, const std::function<void(long long)>& progress);

// A temporary file beside `path` ("~$" and the name) for a download that replaces
// `path` only when it is complete.
std::string TempPathFor(const std::string& folder, const std::string& name);
HANDLE CreateForDownload(const std::string& path);

}  // namespace ftpdata
