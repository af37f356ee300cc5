#include "ZUpdateCheck.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "FtpData.h"
#include "FtpFolderOps.h"
#include "FtpFileList.h"
#include "FtpWire.h"
#include "ZDateText.h"
#include "ZFileExists.h"
#include "ZFileListX.h"
#include "ZFtpListing.h"
#include "ZFtpPlain.h"
#include "ZFtpSocket.h"
#include "ZFtpSsl.h"
#include "ZModalHook.h"
#include "ZNetLog.h"
#include "ZSjisText.h"

const char* const ZUPDATER_FILES[5] = {"ZFC.dll", "sqlite3.dll", "msvcr100d.dll", "wait.gif", "ZUpdater.exe"};

namespace {

const size_t kResultSize = 4096;

// The stop request of the check running on this thread (its session bound's).
bool StopAsked() { return ftpwire::SessionStopped(); }

std::mutex g_transferBoundsLock;
ZUpdateTransferBounds g_transferBounds;

// The bounds as they are when a check or a fetch starts.
ZUpdateTransferBounds TransferBounds()
{
    std::lock_guard<std::mutex> hold(g_transferBoundsLock);
    return g_transferBounds;
}

// The most updater files one session fetches.
constexpr DWORD kUpdaterFileCount = sizeof ZUPDATER_FILES / sizeof ZUPDATER_FILES[0];

// The one deadline of a whole check or fetch, from its first step (the name lookup) to
// its last (the close): its steps' bounds added up, the login, the listing, each updater
// file and the close. Every wait of the session ends by it, and at once when the
// account's stop is asked (the session's ZFtpSessionBound).
ULONGLONG SessionDeadline(const ZUpdateTransferBounds& b)
{
    return GetTickCount64() + b.loginMs + b.listingMs + static_cast<ULONGLONG>(kUpdaterFileCount) * b.fileMs +
           b.closeMs;
}

// One deadline, `ms` from now, for every wait of the connection's commands and transfers
// while it lives: a listing or a download ends by it as a whole.
class Deadline {
public:
    Deadline(ftpops::Connection& c, DWORD ms) : c_(c) { c_.SetDeadline(GetTickCount64() + ms); }
    ~Deadline() { c_.SetDeadline(0); }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    ftpops::Connection& c_;
};

// Whether the listed size is one to fetch: no file of an update comes near the cap, so
// a larger one is not asked for (logged, `who` first).
bool WithinCap(FtpFileElement* remote, const ZUpdateTransferBounds& bounds, const char* who, const char* name)
{
    const long long size = _atoi64(remote->GetSize());
    if (size >= 0 && size <= bounds.fileMaxBytes) return true;
    ZNetLog((std::string(who) + ": ファイルが大きすぎるため取得しませんでした_" + name).c_str());
    return false;
}

std::string CurrentFolder()
{
    char dir[256] = "";
    GetCurrentDirectoryA(sizeof dir, dir);
    return dir;
}

// The file's last write as "%04d/%02d/%02d %02d:%02d" on the local clock (as the
// listing parser writes the server's times); "" when it does not open.
std::string LocalUpdateText(const std::string& path)
{
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return {};
    FILETIME written{};
    SYSTEMTIME utc{}, st{};
    bool ok = GetFileTime(f, nullptr, nullptr, &written) && FileTimeToSystemTime(&written, &utc) &&
              SystemTimeToTzSpecificLocalTime(nullptr, &utc, &st);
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

// The entry of that name in the listing (the first one decides) and its index.
FtpFileElement* FindEntry(ftpops::Listing& listing, const char* name, size_t* index)
{
    size_t i = 0;
    for (ZListXElement* x = listing.entries.GetFirstElement(); x; x = x->GetNextElement(), ++i) {
        auto* e = static_cast<FtpFileElement*>(x);
        if (strcmp(e->GetName(), name) == 0) {
            *index = i;
            return e;
        }
    }
    return nullptr;
}

// (a) The program files whose copy on the server is newer.
void CompareProgramFiles(ZFileListX* files, ftpops::Listing& server, std::string& result)
{
    if (!files) return;
    const std::string folder = CurrentFolder();
    for (ZListXElement* e = files->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* file = static_cast<ZFileListXElement*>(e);
        const std::string path = folder + "\\" + file->GetFileName();
        // A file that does not open has no date, whatever the entry held before.
        file->SetKousinbi(LocalUpdateText(path).c_str());
        size_t i = 0;
        FtpFileElement* remote = FindEntry(server, file->GetFileName(), &i);
        if (remote && ServerIsNewer(file->GetKousinbi(), remote->GetWriteTime())) AppendQuoted(result, path);
    }
}

// Where a check's downloads may go: only a verified server may replace program files.
enum class Source { Verified, Unverified };

// (b) The updater's own files: fetched into "~$" files that replace the local ones only
// after a complete download from a verified server. From an unverified one the
// download stays in the "~$" file. Each download ends by its deadline.
void RefreshUpdaterFiles(ftpops::Connection& c, const std::string& folder, const std::vector<std::string>& names,
                         ftpops::Listing& server, const std::string& retrPrefix, Source source,
                         const ZUpdateTransferBounds& bounds)
{
    ZFileListX local;
    for (const std::string& name : names) {
        ZFileListXElement* file = local.CreateElm();
        file->SetFileName(name.c_str());
        file->SetFilePath((folder + "\\" + name).c_str());
        file->SetKousinbi(LocalUpdateText(file->GetFilePath()).c_str());
        size_t i = 0;
        FtpFileElement* remote = FindEntry(server, name.c_str(), &i);
        if (!remote || !ServerIsNewer(file->GetKousinbi(), remote->GetWriteTime())) continue;
        if (StopAsked()) return;
        if (!WithinCap(remote, bounds, "更新確認", name.c_str())) continue;
        if (!c.IsOpen()) {
            ZNetLog(("更新確認: 接続が閉じたため取得できませんでした_" + name).c_str());
            continue;
        }
        const std::string temp = ftpdata::TempPathFor(folder, name);
        HANDLE out = ftpdata::CreateForDownload(temp);
        if (out == INVALID_HANDLE_VALUE) continue;
        std::string refusal;
        bool complete = false;
        {
            const Deadline bound(c, bounds.fileMs);
            complete = c.Retrieve(retrPrefix + server.ServerName(i), _atoi64(remote->GetSize()), out, refusal, nullptr,
                                  nullptr) == ftpops::Outcome::Done;
        }
        CloseHandle(out);
        if (!complete) {
            ZNetLog(("更新確認: ダウンロードが完了しなかったため置き換えませんでした_" + name).c_str());
            continue;
        }
        if (source == Source::Unverified) {
            ZNetLog(("更新確認: 検証されていない接続で取得したため、置き換えずに残しました_" + temp).c_str());
            continue;
        }
        if (!CopyFileA(temp.c_str(), file->GetFilePath(), FALSE)) {
            char text[600];
            snprintf(text, sizeof text, "%s:エラーNo.%lu", temp.c_str(), GetLastError());
            ZMessageBoxA(nullptr, text, "CopyFileメソッドエラー", MB_OK);
        }
        DeleteFileA(temp.c_str());
    }
}

// The check once logged in: the login folder's listing (whole by its deadline), then (a)
// and (b). False when the listing failed: then nothing is known about what is out of date.
bool CheckFiles(ftpops::Connection& c, ZFileListX* files, const std::string& updaterFolder,
                const std::vector<std::string>& updaterNames, const std::string& retrPrefix, Source source,
                const ZUpdateTransferBounds& bounds, std::string& result)
{
    ftpops::Listing listing;
    if (StopAsked()) return false;
    bool listed = false;
    {
        const Deadline bound(c, bounds.listingMs);
        listed = c.List(ftpops::RemotePath{}, listing, false);
    }
    if (!listed) {
        ZNetLog("更新確認: サーバーのファイル一覧を取得できなかったため、更新の有無を確認できませんでした");
        return false;
    }
    CompareProgramFiles(files, listing, result);
    RefreshUpdaterFiles(c, updaterFolder, updaterNames, listing, retrPrefix, source, bounds);
    return true;
}

// The account's listing zone; UTC when the setting cannot be read (logged).
ftplisting::Zone AccountZone(const ZUpdateCheckData* account)
{
    ftplisting::Zone zone;
    if (!ftplisting::ParseZone(account->FtpListingTimeZone, zone)) {
        ZNetLog((std::string("更新確認: 一覧の時間帯の設定が正しくないためUTCとして扱います_") +
                 account->FtpListingTimeZone)
                    .c_str());
    }
    return zone;
}

// ---------------------------------------------------------------------------
// Over TLS.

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

namespace {

// The update account's session over verified TLS: connected, the certificate checked
// before any credential is sent, logged in, UTF-8 and binary mode set, all within the
// login's bound. QUIT (while the server keeps the session and no stop was asked) and the
// clean-up come with the end of the scope, within the close's bound.
class UpdateSession {
public:
    UpdateSession(ZUpdateCheckData* data, const ZUpdateTransferBounds& bounds)
        : host(data->FtpServerName), reply(ZFTP_REPLY_BUFFER, '\0'), closeMs(bounds.closeMs)
    {
        const ZFtpSessionBound login(GetTickCount64() + bounds.loginMs);
        if (!ZCreateSocket(&sock)) return;
        ctx = ZSSL_CTX_new();
        if (ctx && data->FtpServerPinSha256[0] && !ZSSL_CTX_set_pinned_sha256(ctx, data->FtpServerPinSha256))
            ZNetLog("更新確認: 証明書の指紋の設定が正しくないため使用しません");
        ready = Connect(data) && Login(data) && Expect(tls, "OPTS UTF8 ON\r\n", "200", reply) &&
                Expect(tls, "TYPE I\r\n", "200", reply) && !StopAsked();
        if (ready) connection = std::make_unique<ftpops::TlsConnection>(tls, ctx, address, AccountZone(data));
    }
    ~UpdateSession()
    {
        connection.reset();
        // The QUIT and the TLS close together within their bound; a stop sends nothing more.
        const ZFtpSessionBound close(GetTickCount64() + closeMs);
        // A session the server has ended gets no QUIT.
        if (loggedIn && !StopAsked() && ZSSL_is_open(tls)) Expect(tls, "QUIT \r\n", "221", reply);
        if (tls) {
            ZSSL_shutdown(tls);
            ZSSL_free(tls);
        }
        if (sock != INVALID_SOCKET) ZCloseSocket(sock);
        ZSSL_CTX_free(ctx);
    }
    UpdateSession(const UpdateSession&) = delete;
    UpdateSession& operator=(const UpdateSession&) = delete;

    // Logged in with UTF-8 and binary mode.
    bool Ready() const { return ready; }
    ftpops::TlsConnection& Connection() { return *connection; }

private:
    bool Connect(ZUpdateCheckData* data)
    {
        if (!ctx || host.empty() || StopAsked()) return false;
        if (!ZConnectServer(nullptr, host.c_str(), nullptr, atoi(data->FtpPortStr), sock, &address) || StopAsked() ||
            !SendAUTH(sock) || StopAsked())
            return false;
        tls = ZSSL_new(ctx);
        // The certificate is checked here; without a verified server no credential is sent.
        if (!tls || !SSL_set_socket_fd(tls, sock) || !ZSSL_set_host(tls, host.c_str()) || ZSSL_connect(tls) != 1) {
            LogTlsFailure(host.c_str());
            return false;
        }
        return !StopAsked();
    }

    bool Login(ZUpdateCheckData* data)
    {
        char command[400];
        snprintf(command, sizeof command, "USER %s\r\n", data->FtpUserName);
        loggedIn = SSL_SendPBSZ(tls) && SSL_SendPROT(tls) && !StopAsked() &&
                   Expect(tls, command, "331 Please specify the password.", reply) && !StopAsked();
        if (loggedIn) {
            snprintf(command, sizeof command, "PASS %s\r\n", data->FtpPassword);
            loggedIn = Expect(tls, command, "230 Login successful.", reply);
            SecureZeroMemory(command, sizeof command);
        }
        if (!loggedIn && !StopAsked()) ZNetLog(("更新確認: サーバーにログインできませんでした_" + host).c_str());
        return loggedIn && !StopAsked();
    }

    std::string host;
    std::vector<char> reply;
    DWORD closeMs;
    SOCKET sock = INVALID_SOCKET;
    ZSSL_CTX* ctx = nullptr;
    ZSSL* tls = nullptr;
    in_addr address{};
    bool loggedIn = false;
    bool ready = false;
    std::unique_ptr<ftpops::TlsConnection> connection;
};

}  // namespace

DWORD WINAPI SSL_CreateNeedUpdateThread(LPVOID arg)
{
    auto* data = static_cast<ZUpdateCheckData*>(arg);
    if (!data) return ZUPDATE_CHECK_FAILED;
    const ZUpdateTransferBounds bounds = TransferBounds();
    const ZFtpSessionBound bound(SessionDeadline(bounds), &data->StopRequested);
    UpdateSession session(data, bounds);
    if (!session.Ready()) return ZUPDATE_CHECK_FAILED;
    std::vector<std::string> names(std::begin(ZUPDATER_FILES), std::end(ZUPDATER_FILES));
    std::string result;
    if (!CheckFiles(session.Connection(), data->UpdateCheckFileList, data->UpdaterFolderPath, names, "/",
                    Source::Verified, bounds, result))
        return ZUPDATE_CHECK_FAILED;
    sjis::Copy(data->NeedUpdateFileStr, sizeof data->NeedUpdateFileStr, result.c_str());
    return ZUPDATE_CHECK_DONE;
}

int ZFetchUpdaterFiles(ZUpdateCheckData* data, const char* folder, ZUpdaterFileRecord records[5])
{
    if (!data || !folder || !records) return -1;
    const ZUpdateTransferBounds bounds = TransferBounds();
    const ZFtpSessionBound bound(SessionDeadline(bounds), &data->StopRequested);
    UpdateSession session(data, bounds);
    if (!session.Ready()) return -1;
    ftpops::TlsConnection& c = session.Connection();
    ftpops::Listing listing;
    bool listed = false;
    {
        const Deadline bound(c, bounds.listingMs);
        listed = c.List(ftpops::RemotePath{}, listing, false);
    }
    if (!listed) {
        ZNetLog("更新プログラムの取得: サーバーのファイル一覧を取得できませんでした");
        return -1;
    }
    int count = 0;
    for (const char* name : ZUPDATER_FILES) {
        size_t i = 0;
        FtpFileElement* remote = FindEntry(listing, name, &i);
        if (!remote) continue;
        if (!WithinCap(remote, bounds, "更新プログラムの取得", name)) return -1;
        const std::string local = std::string(folder) + "\\" + name;
        const std::string temp = ftpdata::TempPathFor(folder, name);
        HANDLE out = ftpdata::CreateForDownload(temp);
        if (out == INVALID_HANDLE_VALUE) return -1;
        std::string refusal;
        bool complete = false;
        {
            const Deadline bound(c, bounds.fileMs);
            complete = c.Retrieve("/" + listing.ServerName(i), _atoi64(remote->GetSize()), out, refusal, nullptr,
                                  nullptr) == ftpops::Outcome::Done;
        }
        CloseHandle(out);
        ZUpdaterFileRecord& r = records[count];
        r = ZUpdaterFileRecord{};
        sjis::Copy(r.name, sizeof r.name, name);
        if (!complete || !ZFileSha256(temp.c_str(), r.sha256, &r.size) || !MoveFileExA(temp.c_str(), local.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            DeleteFileA(temp.c_str());
            ZNetLog((std::string("更新プログラムの取得: 取得できませんでした_") + name).c_str());
            return -1;
        }
        ++count;
    }
    return count;
}

// ---------------------------------------------------------------------------
// Over plain FTP: the server is not verified, so what these find out of date is
// downloaded aside at most, never put in place of a program file.

namespace {

bool PlainCheck(ZUpdateCheckData* account, ZFileListX* files, const std::string& updaterFolder,
                const std::vector<std::string>& updaterNames, const std::string& retrPrefix, char* result)
{
    if (!account || !account->FtpServerName[0]) return false;
    const ZUpdateTransferBounds bounds = TransferBounds();
    const ZFtpSessionBound bound(SessionDeadline(bounds), &account->StopRequested);
    SOCKET sock = INVALID_SOCKET;
    in_addr address{};
    bool done = false;
    bool loggedIn = false;
    {
        const ZFtpSessionBound login(GetTickCount64() + bounds.loginMs);
        // ReConnect stops at the first failure; "TYPE I" is its last step.
        loggedIn = ReConnect(&sock, account->FtpServerName, account->FtpPortStr, account->FtpUserName,
                             account->FtpPassword, &address) == 1 &&
                   !StopAsked();
    }
    if (loggedIn) {
        ftpops::PlainConnection c(sock, address, AccountZone(account));
        std::string found;
        done = CheckFiles(c, files, updaterFolder, updaterNames, retrPrefix, Source::Unverified, bounds, found);
        if (done) sjis::Copy(result, kResultSize, found.c_str());
        const ZFtpSessionBound close(GetTickCount64() + bounds.closeMs);
        if (c.IsOpen() && !StopAsked()) {
            std::vector<char> reply(ZFTP_REPLY_BUFFER, '\0');
            ZServSend(sock, "QUIT \r\n", reply.data(), "221");
        }
    } else {
        ZNetLog((std::string("更新確認: サーバーにログインできませんでした_") + account->FtpServerName).c_str());
    }
    if (sock != INVALID_SOCKET) ZCloseSocket(sock);
    return done;
}

}  // namespace

DWORD WINAPI CreateNeedUpdateThread(LPVOID arg)
{
    auto* data = static_cast<ZUpdateCheckData*>(arg);
    if (!data) return ZUPDATE_CHECK_FAILED;
    std::vector<std::string> names(std::begin(ZUPDATER_FILES), std::end(ZUPDATER_FILES));
    return PlainCheck(data, data->UpdateCheckFileList, data->UpdaterFolderPath, names, "/", data->NeedUpdateFileStr)
               ? ZUPDATE_CHECK_DONE
               : ZUPDATE_CHECK_FAILED;
}

void IsNeedUpdate2(ZFileListX* files, char* result, const char* updaterFolder, const char* extraName,
                   ZUpdateCheckData* account)
{
    if (!result) return;
    std::vector<std::string> names = {"ZFC.dll", "sqlite3.dll", "msvcr100d.dll", "wait.gif", extraName ? extraName : ""};
    if (names.back().empty()) names.pop_back();
    PlainCheck(account, files, updaterFolder ? updaterFolder : "", names, "", result);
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
            // The update server is neither verified nor encrypted: a download of the
            // announced size stays aside in the "~$" file, and the uploader is never
            // replaced from here.
            if (ok && ZFileBytes(temp.c_str()) == size) {
                ZNetLog(("更新確認: 検証されていない接続で取得したため、置き換えずに残しました_" + temp).c_str());
            } else {
                DeleteFileA(temp.c_str());
            }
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

void ZSetUpdateTransferBounds(const ZUpdateTransferBounds& bounds)
{
    std::lock_guard<std::mutex> hold(g_transferBoundsLock);
    g_transferBounds = bounds;
}
