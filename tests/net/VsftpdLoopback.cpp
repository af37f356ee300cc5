/*
 * Starts a Python launcher on the host at most once per test process and hands the tests one
 * shared object for the daemons behind it. The launcher reports its ports and served folder
 * through a file in this run's work folder, which Start polls. A socket to the admin port then
 * stays open as long as the daemons are needed; Shutdown, called by googletest after the last
 * test, closes it and removes the work folder.
 */
#include "VsftpdLoopback.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "FtpsStandin.h"
#include "NetTestSupport.h"

#ifndef ZSUITE_TOOLS_DIR
#error ZSUITE_TOOLS_DIR must name the tools folder (a host path)
#endif

namespace {

VsftpdLoopback* g_daemon = nullptr;
// Kept apart from g_daemon so that a failed start is not tried again by each test, at up to 30
// seconds a time.
bool g_tried = false;
std::string g_error;

class DaemonEnvironment : public testing::Environment {
    void TearDown() override { VsftpdLoopback::Shutdown(); }
};
const bool g_registered = [] {
    // Runs before main, in time for RUN_ALL_TESTS; googletest owns and deletes the environment.
    testing::AddGlobalTestEnvironment(new DaemonEnvironment);
    return true;
}();

}  // namespace

VsftpdLoopback* VsftpdLoopback::Get()
{
    if (!g_tried) {
        g_tried = true;
        auto* d = new VsftpdLoopback;
        if (d->Start()) {
            g_daemon = d;
        } else {
            delete d;
        }
    }
    return g_daemon;
}

const std::string& VsftpdLoopback::Error() { return g_error; }

bool VsftpdLoopback::Start()
{
    FtpsStandin* standin = FtpsStandin::Get();  // its certificates, and its authority trusted
    if (!standin) {
        g_error = "the stand-in server (for its certificates) did not start";
        return false;
    }
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    char name[64];
    snprintf(name, sizeof name, "zsuite-vsftpd-%lu-%lu", GetCurrentProcessId(), GetTickCount());
    workDir_ = std::string(temp) + name;
    CreateDirectoryA(workDir_.c_str(), nullptr);
    const std::string hostWork = WindowsToHostPath(workDir_);
    const std::string certs = WindowsToHostPath(standin->CertDir());
    if (hostWork.empty() || certs.empty()) {
        g_error = "no host paths";
        return false;
    }
    const std::string cmd = ZSUITE_TOOLS_DIR "/standins/ftps/vsftpd_loopback.py --certdir \"" + certs +
                            "\" --workdir \"" + hostWork + "\" --portfile \"" + hostWork + "/ports\" --lifetime 900";
    if (!StartHostProgram("/usr/bin/python3", cmd)) {
        g_error = "python3 could not be started";
        return false;
    }

    std::string ports;
    // At most 300 waits of 100 ms, 30 seconds in all.
    for (int i = 0; i < 300 && ports.empty(); ++i) {
        Sleep(100);
        ports = ReadWholeFile(workDir_ + "\\ports");
    }
    char root[1024] = "";
    // A good answer is four ports and a folder, such as "4001 4002 4003 4004 /srv". %1023s leaves
    // room for the terminator and stops at a blank.
    if (ports.compare(0, 6, "error ") == 0 ||
        sscanf(ports.c_str(), "%d %d %d %d %1023s", &relaxedPort_, &strictPort_, &adminPort_, &pacedPort_,
               root) != 5) {
        g_error = ports.empty() ? "vsftpd_loopback.py did not answer" : ports;
        return false;
    }
    rootDir_ = HostToWindowsPath(root);
    hold_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<u_short>(adminPort_));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(hold_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || send(hold_, "hold\n", 5, 0) != 5) {
        g_error = "the daemons' admin port did not answer";
        return false;
    }
    char ok[8] = {};
    recv(hold_, ok, sizeof ok - 1, 0);
    return !rootDir_.empty();
}

std::string VsftpdLoopback::Log() const { return ReadWholeFile(workDir_ + "\\vsftpd.log"); }

void VsftpdLoopback::Shutdown()
{
    VsftpdLoopback* d = g_daemon;
    if (!d) return;
    // g_tried stays true, so a later Get returns null instead of starting the daemons again.
    g_daemon = nullptr;
    closesocket(d->hold_);  // the launcher stops the daemons when this closes
    // Gives the daemons time to stop before their folder is removed.
    Sleep(1500);
    RemoveTree(d->workDir_);
    delete d;
}
