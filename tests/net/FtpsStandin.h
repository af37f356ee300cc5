// The stand-in data server for the network tests: tools/standins/ftps/ftps_standin.py
// started on the host from inside the test process, with its own test certificate
// authority trusted by the current user for as long as the process runs.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NetTestSupport.h"

class FtpsStandin {
public:
    // Starts the server the first time (certificates, fixtures, trusted CA); the same
    // server serves every later test of the process. Null when it could not start.
    static FtpsStandin* Get();

    int Port() const { return ftpPort_; }
    // The port of the update server's text protocol.
    int UpdatePort() const { return updatePort_; }
    // The server's files, seen from Windows: <root>\data is the data account's home,
    // <root>\update the update account's.
    const std::string& RootDir() const { return rootDir_; }
    const std::string& CertDir() const { return certDir_; }
    // A fresh empty local folder for one test (Windows path, no trailing backslash).
    std::string NewLocalDir(const char* tag);

    // One admin command and its one-line answer ("ok" or "error").
    std::string Admin(const std::string& line);
    // Sets the switches back to their defaults and clears the command log.
    void Reset();
    // The commands the server received since the last Reset (passwords masked).
    std::vector<std::string> Log();
    bool LogHas(const std::string& prefix);

    // Sends the admin "stop" and removes the CA from the trusted roots.
    static void Shutdown();

private:
    bool Start();
    bool TrustCa();
    void UntrustCa();
    std::string AdminLocked(const std::string& line, bool multiLine);

    std::string workDir_, rootDir_, certDir_;
    int ftpPort_ = 0;
    int adminPort_ = 0;
    int updatePort_ = 0;
    SOCKET hold_ = INVALID_SOCKET;
    unsigned char caHash_[20] = {};  // SHA-1 of the test CA, as the root store files it
};

// The stand-in updater (tools/standins/zupdater, ZUpdaterStandin.exe in build\standins) as
// the update account's ZUpdater.exe for the length of a test; the server's own copy comes
// back afterwards. A test using it depends on the ZUpdaterStandin target.
class UpdaterOnServer {
public:
    explicit UpdaterOnServer(FtpsStandin* server);
    ~UpdaterOnServer();
    UpdaterOnServer(const UpdaterOnServer&) = delete;
    UpdaterOnServer& operator=(const UpdaterOnServer&) = delete;

private:
    std::string path_, saved_;
};

// A file of the update account made `size` bytes long for the length of a test, without
// writing them (a sparse file on the server's disk); the server's own copy comes back
// afterwards.
class LargeFileOnServer {
public:
    LargeFileOnServer(FtpsStandin* server, const char* name, long long size);
    ~LargeFileOnServer();
    bool Made() const { return made_; }
    LargeFileOnServer(const LargeFileOnServer&) = delete;
    LargeFileOnServer& operator=(const LargeFileOnServer&) = delete;

private:
    std::string path_, saved_;
    bool made_ = false;
};

// Tests against the stand-in server: each starts with the server's switches at their
// defaults, an empty command log and the network log collected.
class StandinTest : public testing::Test {
protected:
    void SetUp() override
    {
        server = FtpsStandin::Get();
        ASSERT_NE(server, nullptr) << "the stand-in server did not start";
        server->Reset();
        log = std::make_unique<NetLogCapture>();
    }
    FtpsStandin* server = nullptr;
    std::unique_ptr<NetLogCapture> log;
};
