#include "FtpsStandin.h"

#include <gtest/gtest.h>
#include <wincrypt.h>
#include <ws2tcpip.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#ifndef ZSUITE_TOOLS_DIR
#error ZSUITE_TOOLS_DIR must name the tools folder (a host path)
#endif

namespace {

FtpsStandin* g_server = nullptr;
bool g_tried = false;

SOCKET ConnectLoopback(int port)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<u_short>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    DWORD ms = 15000;
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&ms), sizeof ms);
    return s;
}

class StandinEnvironment : public testing::Environment {
    void TearDown() override { FtpsStandin::Shutdown(); }
};
const bool g_registered = [] {
    testing::AddGlobalTestEnvironment(new StandinEnvironment);
    return true;
}();

}  // namespace

FtpsStandin* FtpsStandin::Get()
{
    if (!g_tried) {
        g_tried = true;
        auto* s = new FtpsStandin;
        if (s->Start()) {
            g_server = s;
        } else {
            delete s;
        }
    }
    return g_server;
}

bool FtpsStandin::Start()
{
    WSADATA wsa;
    WSAStartup(MAKEWORD(2, 2), &wsa);
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    char name[64];
    snprintf(name, sizeof name, "zsuite-ftps-%lu-%lu", GetCurrentProcessId(), GetTickCount());
    workDir_ = std::string(temp) + name;
    CreateDirectoryA(workDir_.c_str(), nullptr);
    rootDir_ = workDir_ + "\\root";
    certDir_ = workDir_ + "\\certs";
    std::string hostWork = WindowsToHostPath(workDir_);
    std::string python = HostToWindowsPath("/usr/bin/python3");
    if (hostWork.empty() || python.empty()) return false;

    std::string cmd = "\"" + python + "\" " ZSUITE_TOOLS_DIR "/standins/ftps/ftps_standin.py --fixtures" +
                      " --root " + hostWork + "/root --certdir " + hostWork + "/certs --portfile " + hostWork +
                      "/ports --lifetime 900";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // A host program started from Wine: there is no process handle to wait on, so the
    // server announces itself through the port file.
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    if (pi.hProcess) CloseHandle(pi.hProcess);
    if (pi.hThread) CloseHandle(pi.hThread);

    std::string ports;
    for (int i = 0; i < 600 && ports.empty(); ++i) {
        Sleep(100);
        ports = ReadWholeFile(workDir_ + "\\ports");
    }
    if (sscanf(ports.c_str(), "%d %d %d", &ftpPort_, &adminPort_, &updatePort_) != 3) return false;
    hold_ = ConnectLoopback(adminPort_);
    if (hold_ == INVALID_SOCKET || send(hold_, "hold\n", 5, 0) != 5) return false;
    char ok[8] = {};
    recv(hold_, ok, sizeof ok - 1, 0);
    return TrustCa();
}

namespace {

// The user's trusted roots as a registry store: Wine's "ROOT" system store keeps
// additions in the opening handle only, where the chain engine never sees them. Each
// change is made on a fresh handle and written at once, so that test processes running
// side by side do not write each other's certificates back.
HCERTSTORE OpenUserRoots()
{
    return CertOpenStore(CERT_STORE_PROV_SYSTEM_REGISTRY_A, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, "Root");
}

}  // namespace

bool FtpsStandin::TrustCa()
{
    // In place before the process builds its first chain: the engine reads it once.
    std::string der = ReadWholeFile(certDir_ + "\\ca.der");
    if (der.empty()) return false;
    HCERTSTORE store = OpenUserRoots();
    if (!store) return false;
    PCCERT_CONTEXT added = nullptr;
    BOOL ok = CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(der.data()),
                                               static_cast<DWORD>(der.size()), CERT_STORE_ADD_REPLACE_EXISTING, &added);
    if (ok) {
        DWORD size = sizeof caHash_;
        CertGetCertificateContextProperty(added, CERT_SHA1_HASH_PROP_ID, caHash_, &size);
        CertFreeCertificateContext(added);
    }
    CertControlStore(store, 0, CERT_STORE_CTRL_COMMIT, nullptr);
    CertCloseStore(store, 0);
    return ok != FALSE;
}

void FtpsStandin::UntrustCa()
{
    HCERTSTORE store = OpenUserRoots();
    if (!store) return;
    CRYPT_HASH_BLOB hash{sizeof caHash_, caHash_};
    if (PCCERT_CONTEXT mine = CertFindCertificateInStore(store, X509_ASN_ENCODING, 0, CERT_FIND_SHA1_HASH, &hash,
                                                         nullptr)) {
        CertDeleteCertificateFromStore(mine);
        CertControlStore(store, 0, CERT_STORE_CTRL_COMMIT, nullptr);
    }
    CertCloseStore(store, 0);
}

void FtpsStandin::Shutdown()
{
    FtpsStandin* s = g_server;
    if (!s) return;
    g_server = nullptr;
    s->Admin("stop");
    s->UntrustCa();
    if (s->hold_ != INVALID_SOCKET) closesocket(s->hold_);
    Sleep(700);  // the server leaves its accept loops within half a second
    RemoveTree(s->workDir_);
    delete s;
}

std::string FtpsStandin::NewLocalDir(const char* tag)
{
    static int serial = 0;
    char name[64];
    snprintf(name, sizeof name, "\\local-%s-%d", tag, ++serial);
    std::string dir = workDir_ + name;
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

std::string FtpsStandin::AdminLocked(const std::string& line, bool multiLine)
{
    SOCKET s = ConnectLoopback(adminPort_);
    if (s == INVALID_SOCKET) return "error";
    std::string msg = line + "\n";
    send(s, msg.data(), static_cast<int>(msg.size()), 0);
    std::string got;
    char buf[4096];
    for (;;) {
        bool done = multiLine ? (got == ".\n" || (got.size() >= 3 && got.compare(got.size() - 3, 3, "\n.\n") == 0))
                              : (!got.empty() && got.back() == '\n');
        if (done) break;
        int n = recv(s, buf, sizeof buf, 0);
        if (n <= 0) break;
        got.append(buf, static_cast<size_t>(n));
    }
    closesocket(s);
    return got;
}

std::string FtpsStandin::Admin(const std::string& line)
{
    std::string r = AdminLocked(line, false);
    while (!r.empty() && (r.back() == '\n' || r.back() == '\r')) r.pop_back();
    return r;
}

void FtpsStandin::Reset() { Admin("reset"); }

std::vector<std::string> FtpsStandin::Log()
{
    std::vector<std::string> lines;
    std::istringstream in(AdminLocked("log", true));
    std::string l;
    while (std::getline(in, l)) {
        if (l == ".") break;
        lines.push_back(l);
    }
    return lines;
}

bool FtpsStandin::LogHas(const std::string& prefix)
{
    for (const std::string& l : Log()) {
        if (l.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}
