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
#include "ZFtpPlain.h"
#include "ZFtpSocket.h"
#include "ZFtpSsl.h"
#include "ZModalHook.h"
#include "ZNetLog.h"
#include "ZSjisText.h"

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

// The check once logged in: the login folder's listing, then (a) and (b). The quoted
// paths of (a); empty when the listing failed.
std::string CheckFiles(Transport& t, ZFileListX* files, const std::string& updaterFolder,
                       const std::vector<std::string>& updaterNames, const char* retrFormat, CopyFailureBox box)
{
    std::string result;
    std::string listing;
    if (!t.List(listing)) return result;
    FtpFileList server;
    SetFtpFileList(&server, listing.c_str(), ftpops::CurrentYear().c_str());
    CompareProgramFiles(files, server, result);
    RefreshUpdaterFiles(t, updaterFolder, updaterNames, server, retrFormat, box);
    return result;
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
            std::vector<std::string> names(std::begin(ZUPDATER_FILES), std::end(ZUPDATER_FILES));
            std::string result = CheckFiles(t, data->UpdateCheckFileList, data->UpdaterFolderPath, names,
                                            "RETR /%s\r\n", CopyFailureBox::PathAndCode);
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

// ---------------------------------------------------------------------------
// Over plain FTP.

namespace {

struct PlainTransport : Transport {
    SOCKET control;
    in_addr address;
    bool closingReplyFirst;  // wait for "226 Directory" before reading the listing's data
    std::vector<char> reply = std::vector<char>(ZFTP_REPLY_BUFFER, '\0');

    bool Open(const char* command, const char* expected, ftpdata::Channel& ch)
    {
        reply[0] = '\0';
        if (!SendPASV(control, &ch.sock, address) || !ZServSend(control, command, reply.data(), expected)) {
            ftpdata::Close(ch);
            return false;
        }
        return true;
    }
    // The closing reply of a transfer, which may have come with the opening one.
    bool Closed(const char* expected)
    {
        if (strstr(reply.data(), expected)) return true;
        reply[0] = '\0';
        return ZServRead(control, reply.data(), reply.size()) && strstr(reply.data(), expected);
    }
    bool List(std::string& listing) override
    {
        ftpdata::Channel ch;
        if (!Open("LIST \r\n", closingReplyFirst ? "226 Directory" : "150", ch)) return false;
        bool ok = ftpdata::ReadListing(ch, listing);
        ftpdata::Close(ch);
        if (!closingReplyFirst) Closed("226");
        return ok;
    }
    bool Fetch(const std::string& retr, long long size, HANDLE file) override
    {
        ftpdata::Channel ch;
        if (!Open(retr.c_str(), "150", ch)) return false;
        bool ok = ftpdata::ReadFile(ch, file, size, nullptr);
        ftpdata::Close(ch);
        return Closed("226") && ok;
    }
};

// The plain login; false with nothing sent after the first failure.
bool PlainLogin(ZUpdateCheckData* account, SOCKET* sock, in_addr* address, bool* optionsSet)
{
    *optionsSet = false;
    if (!account || !account->FtpServerName[0]) return false;
    int done = ReConnect(sock, account->FtpServerName, account->FtpPortStr, account->FtpUserName,
                         account->FtpPassword, address);
    // ReConnect stops at the first failure; the options are the last two steps.
    *optionsSet = done == 1;
    return *sock != INVALID_SOCKET;
}

void PlainCheck(ZUpdateCheckData* account, ZFileListX* files, const std::string& updaterFolder,
                const std::vector<std::string>& updaterNames, const char* retrFormat, bool closingReplyFirst,
                CopyFailureBox box, char* result)
{
    SOCKET sock = INVALID_SOCKET;
    in_addr address{};
    bool optionsSet = false;
    if (PlainLogin(account, &sock, &address, &optionsSet) && optionsSet) {
        PlainTransport t;
        t.control = sock;
        t.address = address;
        t.closingReplyFirst = closingReplyFirst;
        std::string found = CheckFiles(t, files, updaterFolder, updaterNames, retrFormat, box);
        sjis::Copy(result, kResultSize, found.c_str());
        std::vector<char> reply(ZFTP_REPLY_BUFFER, '\0');
        ZServSend(sock, "QUIT \r\n", reply.data(), "221");
    }
    if (sock != INVALID_SOCKET) ZCloseSocket(sock);
}

}  // namespace

DWORD WINAPI CreateNeedUpdateThread(LPVOID arg)
{
    auto* data = static_cast<ZUpdateCheckData*>(arg);
    if (!data) return 0;
    std::vector<std::string> names(std::begin(ZUPDATER_FILES), std::end(ZUPDATER_FILES));
    PlainCheck(data, data->UpdateCheckFileList, data->UpdaterFolderPath, names, "RETR /%s\r\n", true,
               CopyFailureBox::CodeOnly, data->NeedUpdateFileStr);
    return 0;
}

void IsNeedUpdate2(ZFileListX* files, char* result, const char* updaterFolder, const char* extraName,
                   ZUpdateCheckData* account)
{
    if (!result) return;
    std::vector<std::string> names = {"ZFC.dll", "sqlite3.dll", "msvcr100d.dll", "wait.gif", extraName ? extraName : ""};
    if (names.back().empty()) names.pop_back();
    PlainCheck(account, files, updaterFolder ? updaterFolder : "", names, "RETR %s\r\n", false, CopyFailureBox::None,
               result);
}

// ---------------------------------------------------------------------------
// The update server's text protocol.

namespace {

std::mutex g_updateServerLock;
std::string g_updateServerHost;
int g_updateServerPort = 54334;

const char kUploaderName[] = "ブレロウソフトアップローダー.exe";

// The local calendar value of a file's last write in seconds; 0 when it does not open.
long long LocalSeconds(const std::string& path)
{
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return 0;
    FILETIME written{}, local{};
    SYSTEMTIME st{};
    bool ok = GetFileTime(f, nullptr, nullptr, &written) && FileTimeToLocalFileTime(&written, &local) &&
              FileTimeToSystemTime(&local, &st);
    CloseHandle(f);
    if (!ok) return 0;
    tm t{};
    t.tm_year = st.wYear - 1900;
    t.tm_mon = st.wMonth - 1;
    t.tm_mday = st.wDay;
    t.tm_hour = st.wHour;
    t.tm_min = st.wMinute;
    t.tm_sec = st.wSecond;
    t.tm_isdst = -1;
    return static_cast<long long>(mktime(&t));
}

long long AskNumber(SOCKET sock, const std::string& request)
{
    std::vector<char> answer(ZFTP_REPLY_BUFFER, '\0');
    return ZServSend(sock, request.c_str(), answer.data()) ? _atoi64(answer.data()) : 0;
}

long long FileBytes(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &a)) return -1;
    return (static_cast<long long>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
}

}  // namespace

void ZSetUpdateServer(const char* host, int port)
{
    std::lock_guard<std::mutex> hold(g_updateServerLock);
    g_updateServerHost = host ? host : "";
    g_updateServerPort = port;
}

void IsNeedUpdate(ZFileListX* files, char* result, const char* folder, const char* fileName, const char* identifier)
{
    std::string host;
    int port;
    {
        std::lock_guard<std::mutex> hold(g_updateServerLock);
        host = g_updateServerHost;
        port = g_updateServerPort;
    }
    const std::string cwd = CurrentFolder();
    const std::string id = identifier ? identifier : "";
    SOCKET sock = INVALID_SOCKET;
    if (!ZCreateSocket(&sock)) return;
    if (!ZConnectServer(nullptr, host.c_str(), nullptr, port, sock, nullptr)) {
        closesocket(sock);
        return;
    }
    u_long nonBlocking = 1;
    ioctlsocket(sock, FIONBIO, &nonBlocking);

    const long long size = AskNumber(sock, "GetFileSize," + id + "," + kUploaderName);
    const long long serverTime = AskNumber(sock, "GetFileModify," + id + "," + kUploaderName);
    const std::string uploader = std::string(folder ? folder : "") + "\\" + (fileName ? fileName : "");
    if (fileName && *fileName && LocalSeconds(uploader) < serverTime && size != 0) {
        const std::string temp = ftpdata::TempPathFor(folder ? folder : "", fileName);
        HANDLE out = ftpdata::CreateForDownload(temp);
        if (out != INVALID_HANDLE_VALUE) {
            std::vector<char> answer(ZFTP_REPLY_BUFFER, '\0');
            int ok = ZServFileCreateSend(sock, ("UpdateFile," + id + "," + kUploaderName).c_str(), answer.data(), out,
                                         size);
            CloseHandle(out);
            // Replaced only by a download of the announced size.
            if (ok && FileBytes(temp) == size && !CopyFileA(temp.c_str(), uploader.c_str(), FALSE)) {
                char text[400];
                snprintf(text, sizeof text, "%sのコピーに失敗しました。", fileName);
                ZMessageBoxA(nullptr, text, "エラー", MB_OK);
            }
            DeleteFileA(temp.c_str());
        }
    }
    std::string found = result ? result : "";
    if (files) {
        for (ZListXElement* e = files->GetFirstElement(); e; e = e->GetNextElement()) {
            const char* name = static_cast<ZFileListXElement*>(e)->GetFileName();
            const long long remote = AskNumber(sock, "GetFileModify," + id + "," + name);
            const std::string path = cwd + "\\" + name;
            if (LocalSeconds(path) < remote) AppendQuoted(found, path);
        }
    }
    if (result) sjis::Copy(result, kResultSize, found.c_str());
    std::vector<char> answer(ZFTP_REPLY_BUFFER, '\0');
    ZServSend(sock, "end", answer.data());
    ZCloseSocket(sock);
}
