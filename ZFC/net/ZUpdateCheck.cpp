#include "ZUpdateCheck.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "FtpData.h"
#include "FtpFolderOps.h"
#include "FtpFileList.h"
#include "FtpWire.h"
#include "ZDateText.h"
#include "ZFileListX.h"
#include "ZFtpListing.h"
#include "ZFtpSocket.h"
#include "ZFtpSsl.h"
#include "ZModalHook.h"
#include "ZNetLog.h"
#include "containers/SjisText.h"

const char* const ZUPDATER_FILES[5] = {"ZFC.dll", "sqlite3.dll", "msvcr100d.dll", "wait.gif", "ZUpdater.exe"};

ZUpdateCheckData::ZUpdateCheckData() : UpdateCheckFileList(nullptr)
{
    FtpServerName[0] = FtpUserName[0] = FtpPassword[0] = FtpServerPinSha256[0] = '\0';
    UpdaterFolderPath[0] = NeedUpdateFileStr[0] = '\0';
    strcpy(FtpPortStr, "60000");
}

ZUpdateCheckData::~ZUpdateCheckData() = default;

namespace {

const size_t kResultSize = 4096;

// The server side of one check: the listing of the login folder and single files.
struct Transport {
    virtual ~Transport() = default;
    virtual bool List(std::string& listing) = 0;
    // Downloads one file of `size` bytes into the open file; true only when complete.
    virtual bool Fetch(const std::string& retr, long long size, HANDLE file) = 0;
};

std::string CurrentFolder()
{
    char dir[256] = "";
    GetCurrentDirectoryA(sizeof dir, dir);
    return dir;
}

// The file's last write as "%04d/%02d/%02d %02d:%02d" in local time; "" when it does
// not open.
std::string LocalUpdateText(const std::string& path)
{
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return {};
    FILETIME written{}, local{};
    SYSTEMTIME st{};
    bool ok = GetFileTime(f, nullptr, nullptr, &written) && FileTimeToLocalFileTime(&written, &local) &&
              FileTimeToSystemTime(&local, &st);
    CloseHandle(f);
    if (!ok) return {};
    char text[64];
    snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute);
    return text;
}

// The local file is older than the server's copy, or has no date at all.
bool ServerIsNewer(const char* localText, const char* serverText)
{
    long long local = ConvertCarenderTimeToLong(localText, '/');
    return local == 0 || local < ConvertCarenderTimeToLong(serverText, '/');
}

void AppendQuoted(std::string& result, const std::string& path)
{
    std::string quoted = "\"" + path + "\"";
    if (result.size() + quoted.size() < kResultSize) {
        result += quoted;
    } else {
        ZNetLog(("更新確認: 更新ファイルの一覧に入りきらないため除外しました_" + path).c_str());
    }
}

// (a) The program files whose copy on the server is newer.
void CompareProgramFiles(ZFileListX* files, FtpFileList& server, std::string& result)
{
    if (!files) return;
    const std::string folder = CurrentFolder();
    for (ZListXElement* e = files->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* file = static_cast<ZFileListXElement*>(e);
        const std::string path = folder + "\\" + file->GetFileName();
        // A file that does not open has no date, whatever the entry held before.
        file->SetKousinbi(LocalUpdateText(path).c_str());
        FtpFileElement* remote = server.SearchFileElm(file->GetFileName());
        if (remote && ServerIsNewer(file->GetKousinbi(), remote->GetWriteTime())) AppendQuoted(result, path);
    }
}

// How a failed copy over the local updater file is shown.
enum class CopyFailureBox { PathAndCode, CodeOnly, None };

// (b) The updater's own files: fetched into "~$" files that replace the local ones only
// after a complete download.
void RefreshUpdaterFiles(Transport& t, const std::string& folder, const std::vector<std::string>& names,
                         FtpFileList& server, const char* retrFormat, CopyFailureBox box)
{
    ZFileListX local;
    for (const std::string& name : names) {
        ZFileListXElement* file = local.CreateElm();
        file->SetFileName(name.c_str());
        file->SetFilePath((folder + "\\" + name).c_str());
        file->SetKousinbi(LocalUpdateText(file->GetFilePath()).c_str());
        FtpFileElement* remote = server.SearchFileElm(name.c_str());
        if (!remote || !ServerIsNewer(file->GetKousinbi(), remote->GetWriteTime())) continue;

        const std::string temp = ftpdata::TempPathFor(folder, name);
        HANDLE out = ftpdata::CreateForDownload(temp);
        if (out == INVALID_HANDLE_VALUE) continue;
        char retr[400];
        snprintf(retr, sizeof retr, retrFormat, remote->GetName());
        const bool complete = t.Fetch(retr, _atoi64(remote->GetSize()), out);
        CloseHandle(out);
        if (!complete) {
            ZNetLog(("更新確認: ダウンロードが完了しなかったため置き換えませんでした_" + name).c_str());
            continue;
        }
        if (!CopyFileA(temp.c_str(), file->GetFilePath(), FALSE)) {
            const DWORD error = GetLastError();
            char text[600];
            if (box == CopyFailureBox::PathAndCode) {
                snprintf(text, sizeof text, "%s:エラーNo.%lu", temp.c_str(), error);
                ZMessageBoxA(nullptr, text, "CopyFileメソッドエラー", MB_OK);
            } else if (box == CopyFailureBox::CodeOnly) {
                snprintf(text, sizeof text, "%lu", error);
                ZMessageBoxA(nullptr, text, "CopyFileメソッドエラー", MB_OK);
            }
        }
        DeleteFileA(temp.c_str());
    }
}

// ---------------------------------------------------------------------------
// Over TLS.

struct TlsTransport : Transport {
    ZSSL* control;
    ZSSL_CTX* ctx;
    in_addr address;
    std::vector<char> reply = std::vector<char>(ZFTP_REPLY_BUFFER, '\0');

    bool List(std::string& listing) override
    {
        ftpdata::Channel ch;
        if (!ftpdata::OpenTls(control, ctx, address, "LIST \r\n", reply.data(), ch)) return false;
        bool ok = ftpdata::ReadListing(ch, listing);
        ftpdata::Close(ch);
        ftpdata::ReadControlReply(control, reply.data(), "226");
        return ok;
    }
    bool Fetch(const std::string& retr, long long size, HANDLE file) override
    {
        ftpdata::Channel ch;
        if (!ftpdata::OpenTls(control, ctx, address, retr.c_str(), reply.data(), ch)) return false;
        bool ok = ftpdata::ReadFile(ch, file, size, nullptr);
        Sleep(100);
        ftpdata::Close(ch);
        // Complete only when the server confirms the transfer as well.
        return ftpdata::ReadControlReply(control, reply.data(), "226") && ok;
    }
};

bool Expect(ZSSL* tls, const char* command, const char* expected, std::vector<char>& reply)
{
    return ZSSLServSend(tls, command, reply.data(), static_cast<int>(reply.size()), expected) == 1;
}

void LogTlsFailure(const char* host)
{
    char why[300] = "";
    if (!ZSSL_ERR_get_error_text(why, sizeof why)) strcpy(why, "TLS error");
    ZNetLog((std::string("更新確認: サーバーとの暗号化接続を確立できないため中止しました_") + host + "_" + why).c_str());
}

}  // namespace

DWORD WINAPI SSL_CreateNeedUpdateThread(LPVOID arg)
{
    auto* data = static_cast<ZUpdateCheckData*>(arg);
    if (!data) return 0;
    const std::string host = data->FtpServerName;
    SOCKET sock = INVALID_SOCKET;
    if (!ZCreateSocket(&sock)) return 0;
    ZSSL_CTX* ctx = ZSSL_CTX_new();
    if (ctx && data->FtpServerPinSha256[0] && !ZSSL_CTX_set_pinned_sha256(ctx, data->FtpServerPinSha256)) {
        ZNetLog("更新確認: 証明書の指紋の設定が正しくないため使用しません");
    }
    ZSSL* tls = nullptr;
    in_addr address{};
    std::vector<char> reply(ZFTP_REPLY_BUFFER, '\0');
    char command[400];

    bool connected = ctx && !host.empty() &&
                     ZConnectServer(nullptr, host.c_str(), nullptr, atoi(data->FtpPortStr), sock, &address) &&
                     SendAUTH(sock);
    if (connected) {
        tls = ZSSL_new(ctx);
        // The certificate is checked here; without a verified server no credential is sent.
        if (!tls || !SSL_set_socket_fd(tls, sock) || !ZSSL_set_host(tls, host.c_str()) || ZSSL_connect(tls) != 1) {
            LogTlsFailure(host.c_str());
            connected = false;
        }
    }
    bool loggedIn = false;
    if (connected) {
        snprintf(command, sizeof command, "USER %s\r\n", data->FtpUserName);
        loggedIn = SSL_SendPBSZ(tls) && SSL_SendPROT(tls) && Expect(tls, command, "331 Please specify the password.", reply);
        if (loggedIn) {
            snprintf(command, sizeof command, "PASS %s\r\n", data->FtpPassword);
            loggedIn = Expect(tls, command, "230 Login successful.", reply);
            SecureZeroMemory(command, sizeof command);
        }
        if (!loggedIn) ZNetLog(("更新確認: サーバーにログインできませんでした_" + host).c_str());
    }
    if (loggedIn) {
        if (Expect(tls, "OPTS UTF8 ON\r\n", "200", reply) && Expect(tls, "TYPE I\r\n", "200", reply)) {
            TlsTransport t;
            t.control = tls;
            t.ctx = ctx;
            t.address = address;
            std::string result;
            std::string listing;
            if (t.List(listing)) {
                FtpFileList server;
                SetFtpFileList(&server, listing.c_str(), ftpops::CurrentYear().c_str());
                CompareProgramFiles(data->UpdateCheckFileList, server, result);
                std::vector<std::string> names(std::begin(ZUPDATER_FILES), std::end(ZUPDATER_FILES));
                RefreshUpdaterFiles(t, data->UpdaterFolderPath, names, server, "RETR /%s\r\n",
                                    CopyFailureBox::PathAndCode);
            }
            sjis::Copy(data->NeedUpdateFileStr, sizeof data->NeedUpdateFileStr, result.c_str());
        }
        Expect(tls, "QUIT \r\n", "221", reply);
    }
    if (tls) {
        ZSSL_shutdown(tls);
        ZSSL_free(tls);
    }
    ZCloseSocket(sock);
    ZSSL_CTX_free(ctx);
    return 0;
}
