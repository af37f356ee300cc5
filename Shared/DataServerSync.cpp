#include "DataServerSync.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "ZFtpSocket.h"
#include "ZFtpSsl.h"
#include "ZFtpSslFolder.h"
#include "ZRefusedLines.h"

namespace {

constexpr DWORD kReplyWaitMs = 10000;
constexpr DWORD kCloseWaitMs = 3000;
// A close at exit: the NOOP's and the QUIT's waits, the TLS close within them.
constexpr DWORD kCloseAtExitMs = 2 * kCloseWaitMs;
constexpr int kStrayLimit = 10;
constexpr DWORD kStrayPauseMs = 300;
constexpr size_t kReplySize = ZFTP_REPLY_BUFFER;

// Seconds since 1970 (UTC) of a file time.
long long EpochSeconds(const FILETIME& ft)
{
    const unsigned long long ticks = (static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    return static_cast<long long>(ticks / 10000000ULL) - 11644473600LL;
}

std::string Join(const char* folder, char sep, const char* name)
{
    std::string path(folder);
    if (path.empty() || path.back() != sep) path += sep;
    return path + name;
}

// The names of the files (not folders) of a local folder.
std::vector<std::string> LocalFiles(const char* folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA f;
    HANDLE h = FindFirstFileA(Join(folder, '\\', "*").c_str(), &f);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(f.cFileName);
    } while (FindNextFileA(h, &f));
    FindClose(h);
    return names;
}

// The listing's entries by name, the first of a name standing for it as in a walk from
// the top: a folder of many files is compared in one look-up per local file.
std::unordered_map<std::string_view, FtpFileElement*> ListedByName(FtpFileList& listing)
{
    std::unordered_map<std::string_view, FtpFileElement*> byName;
    for (ZListXElement* x = listing.GetFirstElement(); x; x = x->GetNextElement()) {
        auto* e = static_cast<FtpFileElement*>(x);
        byName.try_emplace(e->GetName(), e);
    }
    return byName;
}

}  // namespace

int DownloadPercent(long long done, long long total)
{
    if (total <= 0) return 100;
    const float share = static_cast<float>(done) / static_cast<float>(total) * 100.0f;
    return share >= 100.0f ? 100 : static_cast<int>(share);
}

DataServerSession::DataServerSession(const DataServerLogin& login, DataSyncReporter* reporter,
                                     DataSyncBounds bounds)
    : login_(login),
      reporter_(reporter),
      bounds_(bounds),
      started_(GetTickCount()),
      deadline_(GetTickCount64() + bounds.deadlineMs)
{
}

DataServerSession::~DataServerSession()
{
    Close();
    SecureZeroMemory(login_.password.data(), login_.password.size());
}

DWORD DataServerSession::Elapsed() const { return GetTickCount() - started_; }

// The session's transfers end by its deadline: one that starts before the last start
// and goes on (a server that sends slowly without end) is cut where its last piece
// wait would pass the deadline.
DataServerSession::TransferBound::TransferBound(const DataServerSession& s)
{
    const DWORD left = s.bounds_.deadlineMs > ZFTP_WAIT_MS ? s.bounds_.deadlineMs - ZFTP_WAIT_MS : 0;
    const DWORD used = s.Elapsed();
    ZFtpSetTransferDeadline(GetTickCount64() + (used < left ? left - used : 0) + 1);
}

DataServerSession::TransferBound::~TransferBound() { ZFtpSetTransferDeadline(0); }

bool DataServerSession::OutOfTime() const { return Elapsed() >= bounds_.lastStartMs; }

bool DataServerSession::IsOpen() const { return tls_ && ZSSL_is_open(tls_); }

void DataServerSession::Log(const std::string& line)
{
    if (reporter_) reporter_->Log(line.c_str());
}

void DataServerSession::Status(const char* text)
{
    if (reporter_) reporter_->Status(text);
}

void DataServerSession::Drop()
{
    if (tls_) {
        ZSSL_shutdown(tls_);
        ZSSL_free(tls_);
        tls_ = nullptr;
    }
    if (sock_ != INVALID_SOCKET) {
        ZCloseSocket(sock_);
        sock_ = INVALID_SOCKET;
    }
    if (ctx_) {
        ZSSL_CTX_free(ctx_);
        ctx_ = nullptr;
    }
}

bool DataServerSession::Expect(const char* command, const char* expected)
{
    std::vector<char> reply(kReplySize, '\0');
    return ZSSLServSend(tls_, command, reply.data(), static_cast<int>(reply.size()), expected) == 1;
}

bool DataServerSession::ReplyWithin(DWORD ms, std::string& reply)
{
    // The whole reply within the time, however slowly it comes.
    const ZSSLDeadline bound(tls_, GetTickCount64() + ms);
    std::vector<char> buffer(kReplySize, '\0');
    if (ZSSLServReadReply(tls_, buffer.data(), static_cast<int>(buffer.size())) <= 0) return false;
    reply = buffer.data();
    return true;
}

bool DataServerSession::Login()
{
    // Every wait of the login (the lookup, the connect, AUTH, the handshake, each reply)
    // ends within ZFTP_WAIT_MS, and all of them by the session's deadline.
    const ZFtpSessionBound bound(deadline_);
    Drop();
    if (OutOfTime()) return false;
    if (!ZCreateSocket(&sock_) ||
        !ZConnectServer(nullptr, login_.host.c_str(), nullptr, atoi(login_.port.c_str()), sock_, &address_) ||
        !SendAUTH(sock_))
        return false;
    ctx_ = ZSSL_CTX_new();
    if (!ctx_) return false;
    if (!login_.pinSha256.empty() && !ZSSL_CTX_set_pinned_sha256(ctx_, login_.pinSha256.c_str())) return false;
    tls_ = ZSSL_new(ctx_);
    // The certificate is checked here: an untrusted server never sees the user name.
    if (!tls_ || !SSL_set_socket_fd(tls_, sock_) || !ZSSL_set_host(tls_, login_.host.c_str()) ||
        ZSSL_connect(tls_) != 1)
        return false;
    if (!SSL_SendPBSZ(tls_) || !SSL_SendPROT(tls_)) return false;
    std::string command = "USER " + login_.user + "\r\n";
    if (!Expect(command.c_str(), "331 Please specify the password.")) return false;
    command = "PASS " + login_.password + "\r\n";
    const bool accepted = Expect(command.c_str(), "230 Login successful.");
    SecureZeroMemory(command.data(), command.size());
    return accepted && Expect("OPTS UTF8 ON\r\n", "200") && Expect("TYPE I\r\n", "200");
}

bool DataServerSession::ReconnectFtpServer()
{
    Status("サーバーと再接続します");
    const bool ok = Login();
    Status(ok ? "サーバーと再接続しました" : "サーバーと再接続できません");
    Log(std::string("サーバー再接続_") + (ok ? "成功" : "失敗"));
    return ok;
}

bool DataServerSession::TimeLeft(const char* serverFolder)
{
    if (!OutOfTime()) return true;
    if (!outOfTimeLogged_) Log(std::string("サーバーとの同期を時間内に終えられないため中止しました_") + serverFolder);
    outOfTimeLogged_ = true;
    return false;
}

bool DataServerSession::KeepAlive(const char* serverFolder)
{
    if (!TimeLeft(serverFolder)) return false;
    Log(std::string("サーバー接続_") + serverFolder);
    // Ten stray replies or a new login: all by the session's deadline (the callers' bound).
    if (!IsOpen() || ZSSLServSendRtInt(tls_, "NOOP \r\n") <= 0) return ReconnectFtpServer();
    for (int strays = 0; strays < kStrayLimit && !ZFtpSessionEnded(); ++strays) {
        std::string reply;
        if (!ReplyWithin(kReplyWaitMs, reply) || reply.find("421 Timeout.") != std::string::npos) break;
        if (reply.find("200 NOOP ok.") != std::string::npos) return true;
        const ULONGLONG now = GetTickCount64();
        Sleep(now < deadline_ ? static_cast<DWORD>(std::min<ULONGLONG>(kStrayPauseMs, deadline_ - now)) : 0);
    }
    return ReconnectFtpServer();
}

bool DataServerSession::KeepAliveMirror(const char* serverFolder, const char* localFolder)
{
    const ZFtpSessionBound bound(deadline_);
    return KeepAlive(serverFolder) && MirrorFtpDirectory(serverFolder, localFolder);
}

bool DataServerSession::KeepAliveFetchFile(const char* serverFolder, const char* fileName, const char* localFolder)
{
    const ZFtpSessionBound bound(deadline_);
    return KeepAlive(serverFolder) && FetchFtpFile(serverFolder, fileName, localFolder);
}

bool DataServerSession::NeedsUpdate(const char* localPath, long long listedSize, long long listedTime) const
{
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExA(localPath, GetFileExInfoStandard, &a)) return true;
    const long long size = (static_cast<long long>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
    return size != listedSize || EpochSeconds(a.ftLastWriteTime) < listedTime;
}

bool DataServerSession::Download(const char* serverFolder, const char* name, long long size, const char* localFolder,
                                 DownloadCount& count)
{
    if (OutOfTime() || !IsOpen()) return false;
    const TransferBound bound(*this);
    const long long before = count.done;
    auto received = [&](long long bytes) {
        count.done = before + bytes;
        char text[64];
        std::snprintf(text, sizeof text, "ダウンロード中%d％", DownloadPercent(count.done, count.total));
        Status(text);
    };
    const bool ok =
        SSL_DownLoadFTPFileCounted(tls_, ctx_, address_, serverFolder, name, size, localFolder, received) == 1;
    count.done = before + size;
    return ok;
}

bool DataServerSession::MirrorFtpDirectory(const char* serverFolder, const char* localFolder)
{
    const ZFtpSessionBound bound(deadline_);
    return Mirror(serverFolder, localFolder, 0);
}

bool DataServerSession::Mirror(const char* serverFolder, const char* localFolder, int depth)
{
    // The reference folders are a level or two deep; a server that lists deeper (or a
    // folder inside itself) gets no further.
    if (depth > kMirrorDepthMax) return false;
    if (OutOfTime() || !IsOpen()) return false;
    FtpFileList listing;
    // Nothing is deleted or fetched on a listing that did not arrive whole.
    {
        const TransferBound bound(*this);
        if (SSL_PrepareFtpFileList(tls_, ctx_, address_, serverFolder, &listing) != 1) return false;
    }
    Log("LIST_OK");
    // The folder is made only now, once its listing is whole.
    CreateDirectoryA(localFolder, nullptr);
    const auto listed = ListedByName(listing);
    for (const std::string& name : LocalFiles(localFolder)) {
        // However full the folder, its comparison keeps to the session's time bound.
        if (!TimeLeft(serverFolder)) return false;
        const auto it = listed.find(name);
        if (it == listed.end() || it->second->GetDirectoryBL())
            DeleteFileA(Join(localFolder, '\\', name.c_str()).c_str());
    }
    bool whole = true;
    for (ZListXElement* x = listing.GetFirstElement(); x; x = x->GetNextElement()) {
        auto* e = static_cast<FtpFileElement*>(x);
        if (!e->GetDirectoryBL()) continue;
        // Past the last start nothing more is listed, so nothing more is made.
        if (!TimeLeft(serverFolder)) return false;
        const std::string local = Join(localFolder, '\\', e->GetName());
        whole = Mirror(Join(serverFolder, '/', e->GetName()).c_str(), local.c_str(), depth + 1) && whole;
    }
    // What needs fetching is known first, so the progress runs over the folder's whole total.
    std::vector<FtpFileElement*> flagged;
    DownloadCount count;
    for (ZListXElement* x = listing.GetFirstElement(); x; x = x->GetNextElement()) {
        auto* e = static_cast<FtpFileElement*>(x);
        if (e->GetDirectoryBL()) continue;
        // Past the last start nothing is fetched: a listing of thousands of names is not
        // compared to the end for it.
        if (!TimeLeft(serverFolder)) return false;
        const long long size = _atoi64(e->GetSize());
        if (!NeedsUpdate(Join(localFolder, '\\', e->GetName()).c_str(), size, e->GetModifiTime())) continue;
        flagged.push_back(e);
        count.total += size;
    }
    LogNeedUpdate(flagged);
    for (FtpFileElement* e : flagged)
        whole = Download(serverFolder, e->GetName(), _atoi64(e->GetSize()), localFolder, count) && whole;
    Finished(serverFolder);
    return whole;
}

bool DataServerSession::FetchFtpFile(const char* serverFolder, const char* fileName, const char* localFolder)
{
    const ZFtpSessionBound bound(deadline_);
    if (OutOfTime() || !IsOpen()) return false;
    FtpFileList listing;
    {
        const TransferBound bound(*this);
        if (SSL_PrepareFtpFileList(tls_, ctx_, address_, Join(serverFolder, '/', fileName).c_str(), &listing) != 1)
            return false;
    }
    Log("LIST_OK");
    bool ok = true;
    FtpFileElement* e = listing.SearchFileElm(fileName);
    // A file the server does not list is left as it is.
    if (e && !e->GetDirectoryBL()) {
        CreateDirectoryA(localFolder, nullptr);
        DownloadCount count;
        count.total = _atoi64(e->GetSize());
        if (NeedsUpdate(Join(localFolder, '\\', e->GetName()).c_str(), count.total, e->GetModifiTime())) {
            Log(std::string("needupdata_") + e->GetName());
            ok = Download(serverFolder, e->GetName(), count.total, localFolder, count);
        }
    }
    Finished(serverFolder);
    return ok;
}

void DataServerSession::LogNeedUpdate(const std::vector<FtpFileElement*>& flagged)
{
    if (flagged.size() == 1) {
        Log(std::string("needupdata_") + flagged.front()->GetName());
        return;
    }
    // A folder of many new files is one line, so the downloads start at once.
    ZRefusedLines names;
    for (FtpFileElement* e : flagged) names.Add(e->GetName());
    if (!names.Empty()) Log(names.Summary("needupdata"));
}

void DataServerSession::Finished(const char* serverFolder)
{
    Status("");
    Log(std::string("サーバー接続完了_") + serverFolder);
}

void DataServerSession::Close() { CloseBy(deadline_); }

void DataServerSession::CloseAtExit() { CloseBy(GetTickCount64() + kCloseAtExitMs); }

void DataServerSession::CloseBy(ULONGLONG tick)
{
    const ZFtpSessionBound bound(tick);
    if (IsOpen() && !ZFtpSessionEnded()) {
        std::string reply;
        if (ZSSLServSendRtInt(tls_, "NOOP \r\n") > 0) ReplyWithin(kCloseWaitMs, reply);
        if (IsOpen() && ZSSLServSendRtInt(tls_, "QUIT \r\n") > 0) ReplyWithin(kCloseWaitMs, reply);
    }
    Drop();
}

void SyncServerData(DataServerSession& session, const std::vector<DataSyncItem>& items)
{
    if (!session.Login()) {
        session.Close();
        return;
    }
    for (const DataSyncItem& item : items) {
        if (item.mirror)
            session.KeepAliveMirror(item.serverFolder.c_str(), item.localFolder.c_str());
        else
            session.KeepAliveFetchFile(item.serverFolder.c_str(), item.fileName.c_str(), item.localFolder.c_str());
    }
}
