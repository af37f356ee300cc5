// The stand-in KABU+ service for the download tests: tools/standins/kabuplus/
// kabuplus_standin.py started on the host from inside the test process, with the
// certificate of the FTPS stand-in's test authority, which that stand-in has the
// process trust (so the FTPS stand-in is started first).
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <string>
#include <vector>

class KabuPlusStandin {
public:
    // Starts the server the first time; the same server serves every later test of the
    // process. Null when it could not start.
    static KabuPlusStandin* Get();

    int Port() const { return port_; }
    // The plain HTTP server that stands for another host (where redirects point).
    int OtherPort() const { return otherPort_; }
    // "https://localhost:<port>/kabu.plus", the address the download is given.
    std::string Address() const;

    // One admin command and its one-line answer ("ok" or "error").
    std::string Admin(const std::string& line);
    // The defaults again (account kabu-id / kabu-pass, every day held, 40 codes), an
    // empty log.
    void Reset();
    // The requests since the last Reset: "<kabuplus|other> <path> auth=ok|bad|none".
    std::vector<std::string> Log();

    static void Shutdown();

private:
    bool Start();

    std::string workDir_;
    int port_ = 0;
    int adminPort_ = 0;
    int otherPort_ = 0;
    SOCKET hold_ = INVALID_SOCKET;
};
