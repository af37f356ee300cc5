#include "FtpFolderOps.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "FtpData.h"
#include "FtpWire.h"
#include "ZControl.h"
#include "ZDateText.h"
#include "ZFtpListing.h"
#include "ZFtpPlain.h"
#include "ZFtpSocket.h"
#include "ZFtpSsl.h"
#include "ZNetLog.h"

namespace ftpops {

namespace {

bool IsFolder(const std::string& path)
{
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool Exists(const std::string& path)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(path.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    return true;
}

// A local folder whose contents can be read (the check before anything is deleted
// because it is missing there).
bool CanListFolder(const std::string& folder)
{
    if (!IsFolder(folder)) return false;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    return true;
}

// A local path of at most 255 bytes built from a server name that stays inside the folder.
bool LocalPath(const std::string& folder, const char* name, std::string& path)
{
    if (!ftpwire::IsSafeEntryName(name)) {
        ZNetLog((std::string("サーバーのファイル名を使用できないため無視しました_") + name).c_str());
        return false;
    }
    path = folder + "\\" + name;
    return path.size() <= 255;
}

template <class F>
void ForEachEntry(FtpFileList& list, F f)
{
    for (ZListXElement* e = list.GetFirstElement(); e; e = e->GetNextElement()) f(static_cast<FtpFileElement*>(e));
}

}  // namespace

std::string CurrentYear()
{
    // A copy of its own: GetNowNen's shared text may change under another thread.
    time_t now = static_cast<time_t>(ZGetNow());
    tm local{};
    localtime_s(&local, &now);
    char year[8];
    snprintf(year, sizeof year, "%04d", local.tm_year + 1900);
    return year;
}

void ShowCaption(ZControl* control, const std::string& text)
{
    if (!control) return;
    std::vector<char> caption(text.begin(), text.end());
    caption.push_back('\0');
    control->SetCaption(caption.data());
}

bool Cancelled(const int* cancel) { return cancel && *cancel; }

// ---------------------------------------------------------------------------

bool TlsConnection::List(const std::string& directory, FtpFileList* list)
{
    std::vector<char> reply(ZFTP_REPLY_BUFFER, '\0');
    ftpdata::Channel ch;
    if (!ftpdata::OpenTls(tls_, ctx_, address_, ("LIST " + directory + "\r\n").c_str(), reply.data(), ch)) return false;
    std::string text;
    bool ok = ftpdata::ReadListing(ch, text);
    ftpdata::Close(ch);
    ok = ftpdata::ReadControlReply(tls_, reply.data(), "226") && ok;
    if (ok && list) SetFtpFileList(list, text.c_str(), CurrentYear().c_str(), directory.c_str());
    return ok;
}

bool TlsConnection::Command(const std::string& command, const char* expected1, const char* expected2)
{
    std::vector<char> reply(ZFTP_REPLY_BUFFER, '\0');
    return ZSSLServSend(tls_, command.c_str(), reply.data(), static_cast<int>(reply.size()), expected1, expected2) == 1;
}

bool TlsConnection::Retrieve(const std::string& path, long long size, HANDLE file, std::string& refusal,
                             const std::function<void()>& opened, const std::function<void(long long)>& received)
{
    std::vector<char> reply(ZFTP_REPLY_BUFFER, '\0');
    ftpdata::Channel ch;
    if (!ftpdata::OpenTls(tls_, ctx_, address_, ("RETR " + path + "\r\n").c_str(), reply.data(), ch)) {
        refusal = reply.data();
        return false;
    }
    if (opened) opened();
    bool ok = ftpdata::ReadFile(ch, file, size, received);
    Sleep(100);
    ftpdata::Close(ch);
    // Complete when every byte came and the server confirms the transfer.
    return ftpdata::ReadControlReply(tls_, reply.data(), "226") && ok;
}

bool PlainConnection::Retrieve(const std::string& path, long long size, HANDLE file, std::string& refusal,
                               const std::function<void()>& opened,
                               const std::function<void(long long)>& received)
{
    std::vector<char> reply(ZFTP_REPLY_BUFFER, '\0');
    ftpdata::Channel ch;
    if (!SendPASV(sock_, &ch.sock, address_) ||
        !ZServSend(sock_, ("RETR " + path + "\r\n").c_str(), reply.data(), "226 Transfer", "150")) {
        refusal = reply.data();
        ftpdata::Close(ch);
        return false;
    }
    if (opened) opened();
    bool ok = ftpdata::ReadFile(ch, file, size, received);
    ftpdata::Close(ch);
    return ok;
}

bool PlainConnection::List(const std::string& directory, FtpFileList* list)
{
    std::vector<char> reply(ZFTP_REPLY_BUFFER, '\0');
    ftpdata::Channel ch;
    if (!SendPASV(sock_, &ch.sock, address_)) {
        ftpdata::Close(ch);
        return false;
    }
    if (!ZServSend(sock_, ("LIST " + directory + "\r\n").c_str(), reply.data(), "150")) {
        ftpdata::Close(ch);
        return false;
    }
    std::string text;
    bool ok = ftpdata::ReadListing(ch, text);
    ftpdata::Close(ch);
    // The closing reply, not tested; it may have come with the opening one already.
    if (!strstr(reply.data(), "226")) {
        reply[0] = '\0';
        ZServRead(sock_, reply.data(), reply.size());
    }
    if (ok && list) SetFtpFileList(list, text.c_str(), CurrentYear().c_str(), directory.c_str());
    return ok;
}

bool PlainConnection::Command(const std::string& command, const char* expected1, const char* expected2)
{
    std::vector<char> reply(ZFTP_REPLY_BUFFER, '\0');
    return expected2 ? ZServSend(sock_, command.c_str(), reply.data(), expected1, expected2) == 1
                     : ZServSend(sock_, command.c_str(), reply.data(), expected1) == 1;
}

// ---------------------------------------------------------------------------

bool DownloadFile(Connection& c, const std::string& remoteDirectory, const std::string& name, long long size,
                  const std::string& localFolder, ZControl* control, const Position& position)
{
    std::string local;
    if (!LocalPath(localFolder, name.c_str(), local)) return false;
    const std::string temp = ftpdata::TempPathFor(localFolder, name);
    HANDLE file = ftpdata::CreateForDownload(temp);
    if (file == INVALID_HANDLE_VALUE) return false;
    const std::string remote = remoteDirectory + "/" + name;
    std::string refusal;
    auto opened = [&] {
        ShowCaption(control, local);
        if (position) position(1);
    };
    auto received = [&](long long total) {
        if (!position || size <= 0) return;
        long long p = total * 100 / size;
        position(static_cast<int>(p < 1 ? 1 : p > 100 ? 100 : p));
    };
    bool ok = c.Retrieve(remote, size, file, refusal, opened, received);
    CloseHandle(file);
    if (!ok && !refusal.empty()) ShowCaption(control, remote + "_" + refusal);
    // The local file changes only now, and only for a whole file.
    ok = ok && MoveFileExA(temp.c_str(), local.c_str(), MOVEFILE_REPLACE_EXISTING);
    if (!ok) {
        DeleteFileA(temp.c_str());
        ZNetLog(("ダウンロードが完了しなかったため、ファイルを置き換えませんでした_" + remote).c_str());
    }
    return ok;
}

void DownloadDir(Connection& c, const std::string& remoteDirectory, const std::string& name,
                 const std::string& localFolder, int* cancel, ZControl* control, const Position& position)
{
    if (Cancelled(cancel)) return;
    std::string target;
    if (!LocalPath(localFolder, name.c_str(), target)) return;
    FtpFileList list;
    c.List(remoteDirectory, &list);
    for (ZListXElement* x = list.GetFirstElement(); x && !Cancelled(cancel); x = x->GetNextElement()) {
        auto* e = static_cast<FtpFileElement*>(x);
        if (e->GetDirectoryBL()) {
            DownloadDir(c, remoteDirectory + "/" + e->GetName(), e->GetName(), target, cancel, control, position);
        } else {
            DownloadFile(c, remoteDirectory, e->GetName(), _atoi64(e->GetSize()), target, control, position);
        }
    }
}

void RecyncDir(Connection& c, const std::string& remoteDirectory, const std::string& name,
               const std::string& localFolder, int* cancel, ZControl* control)
{
    if (Cancelled(cancel)) return;
    std::string local;
    if (!LocalPath(localFolder, name.c_str(), local)) return;
    if (!IsFolder(local)) CreateDirectoryA(local.c_str(), nullptr);
    ShowCaption(control, local);
    FtpFileList list;
    c.List(remoteDirectory, &list);
    ForEachEntry(list, [&](FtpFileElement* e) {
        if (Cancelled(cancel) || !e->GetDirectoryBL()) return;
        RecyncDir(c, remoteDirectory + "/" + e->GetName(), e->GetName(), local, cancel, control);
    });
}

bool DeleteRemoteFile(Connection& c, const std::string& path, ZControl* control)
{
    bool ok = c.Command("DELE " + path + "\r\n", "250");
    ShowCaption(control, path);
    return ok;
}

int DeleteRemoteDir(Connection& c, const std::string& path, long long* size, int* cancel, ZControl* control)
{
    if (Cancelled(cancel)) return 0;
    FtpFileList list;
    c.List(path, &list);
    for (ZListXElement* x = list.GetFirstElement(); x && !Cancelled(cancel); x = x->GetNextElement()) {
        auto* e = static_cast<FtpFileElement*>(x);
        if (e->GetDirectoryBL()) {
            DeleteRemoteDir(c, e->GetPath(), size, cancel, control);
        } else if (DeleteRemoteFile(c, e->GetPath(), control) && size) {
            *size += _atoi64(e->GetSize());
        }
    }
    if (Cancelled(cancel)) return 0;
    bool ok = c.Command("RMD " + path + "\r\n", "250", "550 Remove directory operation failed");
    ShowCaption(control, path);
    return ok ? 1 : 0;
}

void RecyncFile(Connection& c, long long* size, int* cancel, ZControl* control, FtpFileList* server,
                const std::string& localFolder)
{
    // Without a readable local folder everything would look missing there: nothing is
    // deleted then.
    if (!server || !CanListFolder(localFolder)) {
        ZNetLog(("ローカルフォルダーを読めないため、サーバーのファイルを削除しませんでした_" + localFolder).c_str());
        return;
    }
    for (ZListXElement* x = server->GetFirstElement(); x && !Cancelled(cancel); x = x->GetNextElement()) {
        auto* e = static_cast<FtpFileElement*>(x);
        std::string local;
        if (!LocalPath(localFolder, e->GetName(), local)) continue;
        if (e->GetDirectoryBL()) {
            if (!IsFolder(local)) DeleteRemoteDir(c, e->GetPath(), size, cancel, control);
        } else if (!Exists(local)) {
            DeleteRemoteFile(c, e->GetPath(), control);
        }
    }
}

int GetSizeDir(Connection& c, const std::string& path, long long* size, int* cancel)
{
    if (Cancelled(cancel)) return 1;
    FtpFileList list;
    int result = c.List(path, &list) ? 1 : 0;
    for (ZListXElement* x = list.GetFirstElement(); x && !Cancelled(cancel); x = x->GetNextElement()) {
        auto* e = static_cast<FtpFileElement*>(x);
        if (e->GetDirectoryBL()) {
            GetSizeDir(c, e->GetPath(), size, cancel);
        } else if (size) {
            *size += _atoi64(e->GetSize());
        }
    }
    return result;
}

bool MakeDir(Connection& c, const std::string& parent, const std::string& name)
{
    return c.Command("MKD " + parent + "/" + name + "\r\n", "257", "550 Create directory operation failed");
}

void HanteiCopyNeedUpdate(Connection& c, ZCopyFileListXElement* copy, ZControl* control)
{
    if (!copy || copy->isFolder()) return;
    ShowCaption(control, copy->GetCopyFilePath());
    FtpFileList list;
    c.List(copy->GetCopyFilePath(), &list);
    auto* listed = static_cast<FtpFileElement*>(list.GetFirstElement());
    if (!listed) {
        copy->isNeedUpdate(1);
        copy->SetCopyModifiTime(copy->GetModifiTime());
        copy->SetCopyFileSizeInt64(copy->GetFileSizeInt64());
        return;
    }
    const long long localDate = ConvertCarenderTimeToLong(copy->GetKousinbi(), '/');
    const bool differs = copy->GetFileSizeInt64() != static_cast<unsigned long long>(_atoi64(listed->GetSize())) ||
                         localDate == 0 || ConvertCarenderTimeToLong(listed->GetWriteTime(), '/') < localDate;
    if (differs) {
        copy->isNeedUpdate(1);
        copy->SetCopyModifiTime(listed->GetModifiTime());
        copy->SetCopyFileSizeInt64(copy->GetFileSizeInt64());
    }
}

}  // namespace ftpops
