/*
 * Keeps one host server per test process, together with its work folder and its trusted test
 * authority, until the test run ends. Start makes the folder, launches the script, reads three
 * ports from the port file, opens a holding connection and only then trusts the CA. Tests steer
 * the running server through admin commands, each sent on a connection of its own. The global test
 * environment calls Shutdown, which takes all of this down again. Two guard classes swap a file
 * below the server's root and write the saved content back in their destructors.
 */
#include "FtpsStandin.h"

#include <gtest/gtest.h>
#include <wincrypt.h>
#include <ws2tcpip.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "ProgramRun.h"
#include "TestFiles.h"

#ifndef ZSUITE_TOOLS_DIR
#error ZSUITE_TOOLS_DIR must name the tools folder (a host path)
#endif

namespace {

FtpsStandin* g_server = nullptr;
// Set before the first start, so a failed start is not repeated: later calls return null at once
// instead of waiting for the port file again.
bool g_tried = false;

class StandinEnvironment : public testing::Environment {
    void TearDown() override { FtpsStandin::Shutdown(); }
};
// The initialiser runs before main's tests do, which is early enough to register the environment;
// googletest takes ownership of the object and deletes it.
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
    if (hostWork.empty()) return false;

    std::string cmd = ZSUITE_TOOLS_DIR "/standins/ftps/ftps_standin.py --fixtures --root \"" + hostWork +
                      "/root\" --certdir \"" + hostWork + "/certs\" --portfile \"" + hostWork +
                      "/ports\" --lifetime 900";
    // A host program started from Wine: the server announces itself through the port file.
    const std::string ports = StartHostServer(cmd, workDir_ + "\\ports");
    // The order is FTP, admin, update. An empty text, which means the server did not start, makes
    // sscanf return EOF instead of 3 and so fails here as well.
    if (sscanf(ports.c_str(), "%d %d %d", &ftpPort_, &adminPort_, &updatePort_) != 3) return false;
    // This connection stays open until Shutdown, unlike those of the admin commands, which close
    // after one answer.
    hold_ = ConnectLoopback(adminPort_);
    if (hold_ == INVALID_SOCKET || send(hold_, "hold\n", 5, 0) != 5) return false;
    char ok[8] = {};
    // Waits for the answer to "hold", at most for the receive timeout set in ConnectLoopback; what
    // it says is not examined.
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
    // With REPLACE_EXISTING, a copy of the certificate already in the store does not make the call
    // fail.
    BOOL ok = CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(der.data()),
                                               static_cast<DWORD>(der.size()), CERT_STORE_ADD_REPLACE_EXISTING, &added);
    if (ok) {
        // The hash lets UntrustCa find exactly this certificate later, on a store handle of its
        // own.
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
        // This call frees the context even when it fails, so mine must not be freed again.
        CertDeleteCertificateFromStore(mine);
        CertControlStore(store, 0, CERT_STORE_CTRL_COMMIT, nullptr);
    }
    CertCloseStore(store, 0);
}

void FtpsStandin::Shutdown()
{
    FtpsStandin* s = g_server;
    if (!s) return;
    // Cleared first, so a second Shutdown returns at once. g_tried stays set, so Get gives null
    // from here on and does not start another server.
    g_server = nullptr;
    // Stop and UntrustCa still need the admin port and the hash held in the object, so the delete
    // comes last.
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
    // One serial runs across all tags, so names stay distinct within the process: the tags "a",
    // "b", "a" give local-a-1, local-b-2 and local-a-3.
    snprintf(name, sizeof name, "\\local-%s-%d", tag, ++serial);
    std::string dir = workDir_ + name;
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

std::string FtpsStandin::AdminLocked(const std::string& line, bool multiLine)
{
    return AdminExchange(adminPort_, line, multiLine);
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
        // The lone dot marks the end of the answer and is not a logged command.
        if (l == ".") break;
        lines.push_back(l);
    }
    return lines;
}

bool FtpsStandin::LogHas(const std::string& prefix)
{
    for (const std::string& l : Log()) {
        // At most prefix.size() characters of the line are compared, so a line shorter than the
        // prefix does not match.
        if (l.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

UpdaterOnServer::UpdaterOnServer(FtpsStandin* server) : path_(server->RootDir() + "\\update\\ZUpdater.exe")
{
    // The server's copy must be in memory before CopyFileA overwrites it, because the destructor
    // restores from saved_ alone.
    saved_ = ReadWholeFile(path_);
    CopyFileA((BuildStandinFolder() + "\\ZUpdaterStandin.exe").c_str(), path_.c_str(), FALSE);
}

UpdaterOnServer::~UpdaterOnServer() { WriteWholeFile(path_, saved_); }

LargeFileOnServer::LargeFileOnServer(FtpsStandin* server, const char* name, long long size)
    : path_(server->RootDir() + "\\update\\" + name)
{
    // Read before the open below, since CREATE_ALWAYS cuts the file to nothing.
    saved_ = ReadWholeFile(path_);
    HANDLE f = CreateFileA(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    LARGE_INTEGER end;
    end.QuadPart = size;
    // Made() turns true only if both calls succeed; after a failed open it keeps its false.
    made_ = SetFilePointerEx(f, end, nullptr, FILE_BEGIN) && SetEndOfFile(f);
    CloseHandle(f);
}

LargeFileOnServer::~LargeFileOnServer() { WriteWholeFile(path_, saved_); }
