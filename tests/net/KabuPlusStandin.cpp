#include "KabuPlusStandin.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "FtpsStandin.h"
#include "NetTestSupport.h"

#ifndef ZSUITE_TOOLS_DIR
#error ZSUITE_TOOLS_DIR must name the tools folder (a host path)
#endif

namespace {

KabuPlusStandin* g_server = nullptr;
bool g_tried = false;

class KabuPlusEnvironment : public testing::Environment {
    void TearDown() override { KabuPlusStandin::Shutdown(); }
};
const bool g_registered = [] {
    testing::AddGlobalTestEnvironment(new KabuPlusEnvironment);
    return true;
}();

}  // namespace

KabuPlusStandin* KabuPlusStandin::Get()
{
    if (!g_tried) {
        // Noted before the attempt, so a failed start is not tried again for every later test.
        g_tried = true;
        auto* s = new KabuPlusStandin;
        if (s->Start()) {
            g_server = s;
        } else {
            delete s;
        }
    }
    return g_server;
}

bool KabuPlusStandin::Start()
{
    // This starts the FTPS server if no test has asked for it yet; a non-null result also means
    // that its CA was added to the trusted roots.
    FtpsStandin* ftps = FtpsStandin::Get();
    if (!ftps) return false;
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    char name[64];
    snprintf(name, sizeof name, "zsuite-kabuplus-%lu-%lu", GetCurrentProcessId(), GetTickCount());
    workDir_ = std::string(temp) + name;
    CreateDirectoryA(workDir_.c_str(), nullptr);
    const std::string hostWork = WindowsToHostPath(workDir_);
    const std::string certs = WindowsToHostPath(ftps->CertDir());
    if (hostWork.empty() || certs.empty()) return false;
    const std::string cmd = ZSUITE_TOOLS_DIR "/standins/kabuplus/kabuplus_standin.py --certdir \"" + certs +
                            "\" --portfile \"" + hostWork + "/ports\" --lifetime 900";
    const std::string ports = StartHostServer(cmd, workDir_ + "\\ports");
    // The order in the file is service, admin, other host; fewer than three numbers count as a
    // failed start.
    if (sscanf(ports.c_str(), "%d %d %d", &port_, &adminPort_, &otherPort_) != 3) return false;
    hold_ = ConnectLoopback(adminPort_);
    if (hold_ == INVALID_SOCKET || send(hold_, "hold\n", 5, 0) != 5) return false;
    char ok[8] = {};
    recv(hold_, ok, sizeof ok - 1, 0);
    return true;
}

void KabuPlusStandin::Shutdown()
{
    KabuPlusStandin* s = g_server;
    if (!s) return;
    // Cleared before the teardown, so a repeated call finds nothing to stop.
    g_server = nullptr;
    s->Admin("stop");
    if (s->hold_ != INVALID_SOCKET) closesocket(s->hold_);
    // Gives the server time to end before its work folder is removed.
    Sleep(500);
    RemoveTree(s->workDir_);
    delete s;
}

std::string KabuPlusStandin::Address() const { return "https://localhost:" + std::to_string(port_) + "/kabu.plus"; }

std::string KabuPlusStandin::Admin(const std::string& line)
{
    std::string r = AdminExchange(adminPort_, line, false);
    while (!r.empty() && (r.back() == '\n' || r.back() == '\r')) r.pop_back();
    return r;
}

void KabuPlusStandin::Reset() { Admin("reset"); }

std::vector<std::string> KabuPlusStandin::Log()
{
    std::vector<std::string> lines;
    std::istringstream in(AdminExchange(adminPort_, "log", true));
    std::string l;
    while (std::getline(in, l)) {
        if (l == ".") break;
        lines.push_back(l);
    }
    return lines;
}
