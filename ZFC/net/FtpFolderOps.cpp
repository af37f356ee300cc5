/*
 * Copies, deletes and measures folder trees over an FTP control connection. Connection holds the
 * dialogue: Exchange pairs a command with its reply, Transfer builds a data transfer from such
 * exchanges, and List, Retrieve and Command rest on these, while the TLS and plain classes supply
 * the sending, reading and closing. The free functions walk trees by listing a folder and
 * recursing into its entries. A missing reply ends the session, after which Exchange refuses
 * further commands, so replies cannot slip out of step. Paths travel in two forms, the server's
 * UTF-8 for commands and Shift-JIS for local names, captions and logs.
 */
#include "FtpFolderOps.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FtpWire.h"
#include "ZControl.h"
#include "ZDateText.h"
#include "ZFtpSocket.h"
#include "ZFtpSsl.h"
#include "ZNetLog.h"

namespace ftpops {

namespace {

bool IsFolder(const std::string& path)
{
    DWORD a = GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would
    // pass as a folder.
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
    // An empty folder below a drive's root still yields its "." entry and passes; a folder that
    // may not be opened fails here although its attributes could be read.
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    return true;
}

// A local path of at most 255 bytes built from a server name that stays inside the folder.
bool LocalPath(const std::string& folder, const std::string& name, std::string& path)
{
    if (!ftpwire::IsSafeEntryName(name.c_str())) {
        ZNetLog(("サーバーのファイル名を使用できないため無視しました_" + name).c_str());
        return false;
    }
    path = folder + "\\" + name;
    // Counted in Shift-JIS bytes, where a kanji takes two: a folder of 200 bytes leaves 54 for the
    // name after the backslash, and 55 would make 256 and be refused.
    if (path.size() <= 255) return true;
    ZNetLog(("ローカルのパスが長すぎるため使用できません_" + path).c_str());
    return false;
}

// A reply as one Shift-JIS line for logs and captions.
std::string Shown(const std::string& reply)
{
    std::string s = ftpwire::Utf8ToSjis(reply);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

// Valid just for lists whose elements really are FtpFileElement, since the cast checks nothing; a
// null element stays null.
FtpFileElement* At(ZListXElement* x) { return static_cast<FtpFileElement*>(x); }

}  // namespace

// The server form is converted back from Shift-JIS, so a character that Shift-JIS lacks cannot be
// restored. Child avoids this by taking the server's own bytes from a listing.
RemotePath RemotePath::FromShown(const std::string& sjis) { return {ftpwire::SjisToUtf8(sjis), sjis}; }

RemotePath RemotePath::Child(const std::string& serverName, const std::string& shownName) const
{
    return {server + "/" + serverName, shown + "/" + shownName};
}

void ShowCaption(ZControl* control, const std::string& text)
{
    if (!control) return;
    std::vector<char> caption(text.begin(), text.end());
    caption.push_back('\0');
    control->SetCaption(caption.data());
}

// A null pointer means that the work cannot be cancelled.
bool Cancelled(const int* cancel) { return cancel && *cancel; }

// ---------------------------------------------------------------------------
// The dialogue, common to both kinds of connection.

void Connection::Lose(const std::string& why)
{
    // A session that is already closed is left alone, so the log keeps the first reason and not
    // the errors that follow from it.
    if (!IsOpen()) return;
    EndSession();
    ZNetLog(("サーバーとの制御接続が続けられないため閉じました_" + why).c_str());
}

// Returns the reply's code, or 0 when the session was closed or has just been lost. A refusal such
// as 550 is a whole reply: it comes back as a code and the session goes on.
int Connection::Exchange(const std::string& command, std::string& reply)
{
    reply.clear();
    if (!IsOpen()) return 0;
    if (!Send(command)) {
        Lose("コマンドを送信できませんでした");
        return 0;
    }
    int code = Read(reply);
    // Without a whole reply the next one would be taken for this one's.
    if (code == 0) Lose(reply.empty() ? "応答がありませんでした" : Shown(reply));
    return code;
}

// Done needs both the complete data and the server's closing 2xx reply. Failed leaves the control
// connection in step and usable for the next command; Lost means that it has ended. The first
// digit decides, by code / 100: 150 gives 1 (data follows), 226 gives 2 (confirmed), 550 gives 5
// (refused).
Outcome Connection::Transfer(const std::string& command, const std::function<bool(ftpdata::Channel&)>& read,
                             std::string& reply)
{
    const ftpdata::DeadlineScope bound(deadline_);
    ftpdata::Channel ch;
    int code = Exchange("PASV\r\n", reply);
    if (code == 0) return Outcome::Lost;
    // The reply's last two numbers make the port: 195,80 stands for 195 * 256 + 80 = 50000. Just
    // the port is taken from it; the connection goes to address_.
    int port = code == 227 ? ftpwire::ParsePasvPort(strstr(reply.c_str(), "227")) : 0;
    if (port == 0 || !ftpdata::ConnectChannel(address_, port, ch)) {
        // No transfer command has been sent yet, so no further reply is due and the session can go
        // on. Close is needed because a failed connect may have left a socket in the channel.
        ftpdata::Close(ch);
        return Outcome::Failed;
    }
    code = Exchange(command, reply);
    if (code / 100 != 1) {
        ftpdata::Close(ch);
        return code == 0 ? Outcome::Lost : Outcome::Failed;  // refused before it opened
    }
    // A failed handshake skips the read but not the steps below, because the server has opened the
    // transfer and still owes its closing reply.
    const bool complete = Secure(ch) && read(ch);
    // Closed before the reply is read: after a read that broke off, the server could still be
    // sending data and would not come to its reply while the channel stayed open.
    ftpdata::Close(ch);
    // Once the server opened the transfer, only its confirmation keeps the session: the
    // data server ends the session after refusing a data connection ("522").
    code = Read(reply);
    // The server may confirm what did not arrive whole here: 226 after 60 of 100 bytes is Failed,
    // with the session kept.
    if (code / 100 == 2) return complete ? Outcome::Done : Outcome::Failed;
    Lose(reply.empty() ? "転送の後に応答がありませんでした" : Shown(reply));
    return Outcome::Lost;
}

// True only for a listing that was received, confirmed and parsed to its end. Callers that would
// act on missing names depend on this result.
bool Connection::List(const RemotePath& directory, Listing& out, bool withPaths)
{
    std::string raw, reply;
    // Starts as Broken because the reader below does not run when the transfer is refused or the
    // handshake fails.
    ftpdata::ReadEnd end = ftpdata::ReadEnd::Broken;
    Outcome o = Transfer("LIST " + directory.server + "\r\n",
                         [&](ftpdata::Channel& ch) {
                             end = ftpdata::ReadAll(ch, raw, ftpdata::kListingMax);
                             return end == ftpdata::ReadEnd::Whole;
                         },
                         reply);
    if (end == ftpdata::ReadEnd::TooLarge)
        ZNetLog(("サーバーのフォルダー一覧が大きすぎるため読み込みを中止しました_" + directory.shown).c_str());
    if (o != Outcome::Done) {
        ZNetLog(("サーバーのフォルダー一覧を取得できませんでした_" + directory.shown + "_" + Shown(reply)).c_str());
        return false;
    }
    if (ftplisting::ParseServerListing(&out.entries, raw, ftplisting::CurrentYear(),
                                       withPaths ? directory.shown.c_str() : nullptr, zone_, out.names))
        return true;
    // Part of a listing is no listing: nothing may be deleted for the names not yet read.
    ZNetLog(("サーバーのフォルダー一覧を読み終える前に中止しました_" + directory.shown).c_str());
    return false;
}

// Looks for the expected texts anywhere in the reply, not just at its code. The optional second
// one lets a particular refusal count as success.
bool Connection::Command(const std::string& command, const char* expected1, const char* expected2)
{
    std::string reply;
    if (Exchange(command, reply) == 0) return false;
    return strstr(reply.c_str(), expected1) || (expected2 && strstr(reply.c_str(), expected2));
}

// Calls `opened` once the data channel is ready and before the first byte, so a refused file never
// triggers it. The file handle stays the caller's to close. `refusal` is written just when the
// outcome is not Done, and holds the last reply, which can be a 2xx text if the data came up
// short.
Outcome Connection::Retrieve(const std::string& serverPath, long long size, HANDLE file, std::string& refusal,
                             const std::function<void()>& opened, const std::function<void(long long)>& received)
{
    std::string reply;
    Outcome o = Transfer("RETR " + serverPath + "\r\n",
                         [&](ftpdata::Channel& ch) {
                             if (opened) opened();
                             bool ok = ftpdata::ReadFile(ch, file, size, received);
                             Sleep(100);
                             return ok;
                         },
                         reply);
    if (o != Outcome::Done) refusal = ftpwire::Utf8ToSjis(reply);
    return o;
}

// ---------------------------------------------------------------------------

bool TlsConnection::IsOpen() { return ZSSL_is_open(tls_) == 1; }

bool TlsConnection::Send(const std::string& utf8)
{
    // Has to be a named local: the deadline must cover the send in the next statement.
    const ZSSLDeadline bound(tls_, Deadline());
    return ftpdata::SendCommand(tls_, utf8);
}

int TlsConnection::Read(std::string& reply) { return ftpdata::ReadReply(tls_, reply, Deadline()); }

bool TlsConnection::Secure(ftpdata::Channel& ch) { return ftpdata::SecureTls(tls_, ctx_, ch); }

void TlsConnection::EndSession() { ZSSL_shutdown(tls_); }

bool PlainConnection::Send(const std::string& utf8) { return ftpdata::SendCommand(sock_, utf8); }

int PlainConnection::Read(std::string& reply) { return ftpdata::ReadReply(sock_, reply, Deadline()); }

void PlainConnection::EndSession()
{
    // The caller closes the socket; nothing more can be sent or received on it.
    shutdown(sock_, SD_BOTH);
    ended_ = true;
}

// ---------------------------------------------------------------------------

bool PrepareList(Connection& c, const std::string& directory, FtpFileList* list)
{
    Listing listing;
    // The listing is read whole before the caller's list is touched, so a failure adds nothing to
    // it. A null list merely checks that the folder can be listed.
    if (!c.List(RemotePath::FromShown(directory), listing)) return false;
    if (list) {
        for (ZListXElement* x = listing.entries.GetFirstElement(); x; x = x->GetNextElement())
            list->CreateFileElm(At(x));
    }
    return true;
}

// Receives into a temporary file beside the target and renames it over the target at the end, so a
// broken transfer leaves an older local file as it was. The server's name builds the remote path,
// the Shift-JIS name the local one.
bool DownloadFile(Connection& c, const RemotePath& remoteDirectory, const std::string& serverName,
                  const std::string& name, long long size, const std::string& localFolder, ZControl* control,
                  const Position& position, const Received& bytes)
{
    std::string local;
    if (!LocalPath(localFolder, name, local)) return false;
    const RemotePath remote = remoteDirectory.Child(serverName, name);
    const std::string temp = ftpdata::TempPathFor(localFolder, name);
    HANDLE file = ftpdata::CreateForDownload(temp);
    if (file == INVALID_HANDLE_VALUE) {
        ZNetLog(("ダウンロード先のファイルを作成できませんでした_" + temp).c_str());
        return false;
    }
    std::string refusal;
    auto opened = [&] {
        ShowCaption(control, local);
        if (position) position(1);
    };
    auto received = [&](long long total) {
        if (bytes) bytes(total);
        // Without a known size there is no percentage, and the test also prevents a division by
        // zero. For 300 bytes, 2 received give 0 and show as 1, 150 give 50, and 330 give 110 and
        // show as 100.
        if (!position || size <= 0) return;
        long long p = total * 100 / size;
        position(static_cast<int>(p < 1 ? 1 : p > 100 ? 100 : p));
    };
    Outcome o = c.Retrieve(remote.server, size, file, refusal, opened, received);
    // The handle was opened without delete sharing, so the rename and the deletion below would
    // fail while it is open.
    CloseHandle(file);
    if (o != Outcome::Done && !refusal.empty()) ShowCaption(control, remote.shown + "_" + refusal);
    // The local file changes only now, and only for a whole file.
    bool ok = o == Outcome::Done && MoveFileExA(temp.c_str(), local.c_str(), MOVEFILE_REPLACE_EXISTING);
    if (!ok) {
        DeleteFileA(temp.c_str());
        ZNetLog(("ダウンロードが完了しなかったため、ファイルを置き換えませんでした_" + remote.shown).c_str());
    }
    return ok;
}

namespace {

// Logs a tree that could not be copied whole.
bool Incomplete(const char* what, const std::string& where)
{
    ZNetLog((std::string(what) + where).c_str());
    return false;
}

}  // namespace

// Downloads the files of a tree but creates no folders: where a target folder is missing, its
// files fail to open. RecyncDir makes the same structure and therefore has to run first. One
// failed file does not stop the rest; it turns the final result false.
bool DownloadDir(Connection& c, const RemotePath& remoteDirectory, const std::string& name,
                 const std::string& localFolder, int* cancel, ZControl* control, const Position& position)
{
    // Cancelling is not reported as a failure, so a caller that must tell the two apart has to
    // look at the flag itself.
    if (Cancelled(cancel)) return true;
    std::string target;
    if (!LocalPath(localFolder, name, target)) return false;
    Listing listing;
    if (!c.List(remoteDirectory, listing)) return false;
    // A name refused while parsing has no entry to visit, so the tree is incomplete from the start
    // even if the remaining entries all arrive.
    bool whole = listing.names.refused == 0;
    size_t i = 0;
    // The index moves with the element in the loop header, because ServerName(i) belongs to the
    // i-th entry; a skipped entry has to advance both.
    for (ZListXElement* x = listing.entries.GetFirstElement(); x && !Cancelled(cancel); x = x->GetNextElement(), ++i) {
        if (!c.IsOpen()) return Incomplete("接続が閉じたため、フォルダーのダウンロードを中断しました_", remoteDirectory.shown);
        FtpFileElement* e = At(x);
        bool ok = e->GetDirectoryBL()
                      ? DownloadDir(c, remoteDirectory.Child(listing.ServerName(i), e->GetName()), e->GetName(), target,
                                    cancel, control, position)
                      : DownloadFile(c, remoteDirectory, listing.ServerName(i), e->GetName(), _atoi64(e->GetSize()),
                                     target, control, position);
        whole = ok && whole;
    }
    if (!whole) Incomplete("フォルダーを完全にはダウンロードできませんでした_", remoteDirectory.shown);
    return whole;
}

// Creates the local folder for `name` and then, by recursion, those below it; files are passed
// over. An existing folder is kept, while a file of the same name makes the creation fail.
bool RecyncDir(Connection& c, const RemotePath& remoteDirectory, const std::string& name,
               const std::string& localFolder, int* cancel, ZControl* control)
{
    if (Cancelled(cancel)) return true;
    std::string local;
    if (!LocalPath(localFolder, name, local)) return false;
    if (!IsFolder(local) && !CreateDirectoryA(local.c_str(), nullptr))
        return Incomplete("ローカルフォルダーを作成できませんでした_", local);
    ShowCaption(control, local);
    Listing listing;
    if (!c.List(remoteDirectory, listing)) return false;
    // Refused file names do not matter here, as just folders are created.
    bool whole = listing.names.refusedFolders == 0;
    size_t i = 0;
    for (ZListXElement* x = listing.entries.GetFirstElement(); x && !Cancelled(cancel); x = x->GetNextElement(), ++i) {
        if (!At(x)->GetDirectoryBL()) continue;
        if (!c.IsOpen()) return Incomplete("接続が閉じたため、フォルダーの作成を中断しました_", remoteDirectory.shown);
        bool ok = RecyncDir(c, remoteDirectory.Child(listing.ServerName(i), At(x)->GetName()), At(x)->GetName(), local,
                            cancel, control);
        whole = ok && whole;
    }
    if (!whole) Incomplete("フォルダーの構成を完全には作成できませんでした_", remoteDirectory.shown);
    return whole;
}

bool DeleteRemoteFile(Connection& c, const RemotePath& path, ZControl* control)
{
    bool ok = c.Command("DELE " + path.server + "\r\n", "250");
    ShowCaption(control, path.shown);
    return ok;
}

// Works depth first, since RMD takes an empty folder. `size` grows by the listed size of each file
// whose deletion the server confirmed; it is not reset here, so the caller sets its start.
int DeleteRemoteDir(Connection& c, const RemotePath& path, long long* size, int* cancel, ZControl* control)
{
    if (Cancelled(cancel)) return 0;
    Listing listing;
    c.List(path, listing);
    size_t i = 0;
    for (ZListXElement* x = listing.entries.GetFirstElement(); x && !Cancelled(cancel); x = x->GetNextElement(), ++i) {
        FtpFileElement* e = At(x);
        const RemotePath child = path.Child(listing.ServerName(i), e->GetName());
        if (e->GetDirectoryBL()) {
            DeleteRemoteDir(c, child, size, cancel, control);
        } else if (DeleteRemoteFile(c, child, control) && size) {
            *size += _atoi64(e->GetSize());
        }
    }
    // A cancelled run has left entries behind, so the folder itself is not removed.
    if (Cancelled(cancel)) return 0;
    // The named 550 refusal counts as success too, so a result of 1 does not prove that the folder
    // is gone.
    bool ok = c.Command("RMD " + path.server + "\r\n", "250", "550 Remove directory operation failed");
    ShowCaption(control, path.shown);
    return ok ? 1 : 0;
}

// Deletes from the server what the local folder no longer has; nothing is copied. The list's
// elements must carry their full paths, because GetPath supplies the path to delete.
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
        FtpFileElement* e = At(x);
        std::string local;
        // A name that cannot be a local path says nothing about what is missing there, so its
        // server entry is kept.
        if (!LocalPath(localFolder, e->GetName(), local)) continue;
        if (e->GetDirectoryBL()) {
            // A local file with the folder's name does not count as the folder, so the server's
            // folder is deleted in that case as well.
            if (!IsFolder(local)) DeleteRemoteDir(c, RemotePath::FromShown(e->GetPath()), size, cancel, control);
        } else if (!Exists(local)) {
            DeleteRemoteFile(c, RemotePath::FromShown(e->GetPath()), control);
        }
    }
}

// Adds the sizes of the files in the tree to `size` without resetting it. Returns 0 when some
// folder could not be listed, and the sum then covers just the part that was read; a cancelled run
// can return 1 with a partial sum.
int GetSizeDir(Connection& c, const RemotePath& path, long long* size, int* cancel)
{
    if (Cancelled(cancel)) return 1;
    Listing listing;
    bool whole = c.List(path, listing);
    size_t i = 0;
    for (ZListXElement* x = listing.entries.GetFirstElement(); x && !Cancelled(cancel); x = x->GetNextElement(), ++i) {
        FtpFileElement* e = At(x);
        if (e->GetDirectoryBL()) {
            // The recursive call stands before `&& whole`: the other way round, one failed folder
            // would keep the later ones from being counted.
            whole = GetSizeDir(c, path.Child(listing.ServerName(i), e->GetName()), size, cancel) == 1 && whole;
        } else if (size) {
            *size += _atoi64(e->GetSize());
        }
    }
    return whole ? 1 : 0;
}

bool MakeDir(Connection& c, const std::string& parent, const std::string& name)
{
    // 257 is the reply to a created folder; accepting the 550 text keeps a repeated creation from
    // being an error where the server answers so.
    return c.Command("MKD " + ftpwire::SjisToUtf8(parent + "/" + name) + "\r\n", "257",
                     "550 Create directory operation failed");
}

void HanteiCopyNeedUpdate(Connection& c, ZCopyFileListXElement* copy, ZControl* control)
{
    if (!copy || copy->isFolder()) return;
    ShowCaption(control, copy->GetCopyFilePath());
    Listing listing;
    c.List(RemotePath::FromShown(copy->GetCopyFilePath()), listing);
    FtpFileElement* listed = At(listing.entries.GetFirstElement());
    // No entry, whether the file is absent or the listing failed, marks the copy as needed and
    // takes over the local time and size.
    if (!listed) {
        copy->isNeedUpdate(1);
        copy->SetCopyModifiTime(copy->GetModifiTime());
        copy->SetCopyFileSizeInt64(copy->GetFileSizeInt64());
        return;
    }
    // The listed write time is on the local clock, as the local update date is.
    const long long localDate = ConvertCarenderTimeToLong(copy->GetKousinbi(), '/');
    // Any one of three is enough: another size, a local date that converts to 0, or a server time
    // before the local one. With equal sizes, a server copy of the same time or later needs no
    // update, and the element is then left as it was, including a mark set earlier.
    const bool differs = copy->GetFileSizeInt64() != static_cast<unsigned long long>(_atoi64(listed->GetSize())) ||
                         localDate == 0 || ConvertCarenderTimeToLong(listed->GetWriteTime(), '/') < localDate;
    if (differs) {
        copy->isNeedUpdate(1);
        copy->SetCopyModifiTime(listed->GetModifiTime());
        copy->SetCopyFileSizeInt64(copy->GetFileSizeInt64());
    }
}

}  // namespace ftpops
