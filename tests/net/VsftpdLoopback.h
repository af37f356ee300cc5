// The real FTP daemon (vsftpd) for the tests that check the client against it:
// tools/standins/ftps/vsftpd_loopback.py started on the host from inside the test
// process, with the stand-in's certificate (whose authority the stand-in has the
// current user trust). Two daemons serve one folder to the anonymous account: one with
// require_ssl_reuse=NO, one with vsftpd's default require_ssl_reuse=YES.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <string>

class VsftpdLoopback {
public:
    // Starts the daemons the first time; null when they could not start (Error says why).
    static VsftpdLoopback* Get();
    static const std::string& Error();

    int RelaxedPort() const { return relaxedPort_; }
    int StrictPort() const { return strictPort_; }
    // The relaxed daemon behind a slow host on the path: once the daemon has accepted
    // "AUTH TLS", each byte it sends comes by itself, 50 ms apart.
    int PacedPort() const { return pacedPort_; }
    // The served folder, seen from Windows (no trailing backslash).
    const std::string& RootDir() const { return rootDir_; }
    // The daemons' protocol log so far.
    std::string Log() const;

    static void Shutdown();

private:
    bool Start();

    std::string workDir_, rootDir_;
    int relaxedPort_ = 0, strictPort_ = 0, adminPort_ = 0, pacedPort_ = 0;
    SOCKET hold_ = INVALID_SOCKET;
};
