// Folder operations over the logged-in TLS connection (and their plain twins) against
// the stand-in server: listings and their data channel, folders made and removed,
// server trees deleted with a cancel flag, deleting what is missing locally only after
// the local folder was read, sizes, and the upload decision.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FtpTestLogin.h"
#include "TestFiles.h"
#include "FtpsStandin.h"
#include "ZControl.h"
#include "ZDateText.h"
#include "ZFtpPlain.h"
#include "ZFtpSocket.h"
#include "ZFtpSsl.h"
#include "ZProgressBar.h"
#include "ZFtpSslFolder.h"
#include "NetTestSupport.h"

namespace {

// A control whose caption changes are recorded and may trigger an action.
class CaptionRecorder : public ZControl {
public:
    CaptionRecorder() : ZControl(const_cast<char*>(""), 0, 0, 10, 10) {}
    void Show(HWND, int) override {}
    void SetCaption(char* caption) override
    {
        captions.push_back(caption);
        if (onCaption) onCaption(captions.back());
        ZControl::SetCaption(caption);
    }
    std::vector<std::string> captions;
    std::function<void(const std::string&)> onCaption;
};

std::vector<std::string> Names(FtpFileList& list)
{
    std::vector<std::string> names;
    for (ZListXElement* e = list.GetFirstElement(); e; e = e->GetNextElement())
        names.push_back(static_cast<FtpFileElement*>(e)->GetName());
    return names;
}

class FtpFolderTest : public StandinTest {
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        if (HasFatalFailure()) return;
        data = server->RootDir() + "\\data";
        ASSERT_TRUE(session.Login()) << session.failedStep;
        server->Admin("clearlog");
    }
    // A server-side tree under the data account's home.
    void ServerFile(const std::string& rel, const std::string& bytes)
    {
        std::string path = data + "\\" + rel;
        // Walked by character: a Shift-JIS trail byte may equal '\\'.
        for (const char* p = path.c_str() + data.size() + 1; *p; p = CharNextExA(932, p, 0))
            if (*p == '\\') CreateDirectoryA(path.substr(0, static_cast<size_t>(p - path.c_str())).c_str(), nullptr);
        ASSERT_TRUE(WriteWholeFile(path, bytes));
    }
    bool ServerHas(const std::string& rel) { return FileExists(data + "\\" + rel); }
    // Leaves the TLS session and logs in again without TLS; INVALID_SOCKET on failure.
    SOCKET PlainLogin(in_addr& address)
    {
        session.Close();
        if (server->Admin("set plain_login 1") != "ok") return INVALID_SOCKET;
        SOCKET sock = INVALID_SOCKET;
        char port[16];
        snprintf(port, sizeof port, "%d", server->Port());
        if (ReConnect(&sock, "localhost", port, "data", "data-pass", &address) == 1) return sock;
        if (sock != INVALID_SOCKET) ZCloseSocket(sock);
        return INVALID_SOCKET;
    }
    int List(const char* dir, FtpFileList& list)
    {
        return SSL_PrepareFtpFileList(session.tls, session.ctx, session.address, dir, &list);
    }
    // The network log lines, one text.
    std::string LogText()
    {
        std::string all;
        for (const std::string& l : log->lines) all += l + "\n";
        return all;
    }
    bool LogMentions(const std::string& text) { return LogText().find(text) != std::string::npos; }
    // A server file whose name holds characters of Unicode only (written through the wide API).
    void ServerFileW(const std::wstring& rel, const std::string& bytes)
    {
        std::wstring path = WideOf(data) + L"\\" + rel;
        for (size_t i = WideOf(data).size() + 1; i < path.size(); ++i)
            if (path[i] == L'\\') CreateDirectoryW(path.substr(0, i).c_str(), nullptr);
        HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(h);
    }

    FtpTestSession session;
    std::string data;
};

}  // namespace

TEST_F(FtpFolderTest, ListsAFolderWithPaths)
{
    FtpFileList list;
    ASSERT_EQ(List("/others", list), 1);
    std::vector<std::string> expected = {"bunkatsudata.csv", "bunseki.csv", "code_info.csv"};
    EXPECT_EQ(Names(list), expected);
    EXPECT_STREQ(static_cast<FtpFileElement*>(list.GetFirstElement())->GetPath(), "/others/bunkatsudata.csv");
    EXPECT_TRUE(server->LogHas("LIST /others"));
    // Japanese names travel as UTF-8 and come back as Shift-JIS.
    ServerFile("jp\\株価表ソ.csv", "x");
    FtpFileList jp;
    ASSERT_EQ(List("/jp", jp), 1);
    EXPECT_EQ(Names(jp), std::vector<std::string>{"株価表ソ.csv"});
}

TEST_F(FtpFolderTest, SilentDataChannelFailsTheListing)
{
    ASSERT_EQ(server->Admin("set silent DATA"), "ok");
    FtpFileList list;
    list.CreateFileElm()->SetName("kept");
    DWORD start = GetTickCount();
    EXPECT_EQ(List("/others", list), 0);
    // The data wait and then the closing reply's wait, each bounded.
    EXPECT_GE(GetTickCount() - start, 9500u);
    EXPECT_LT(GetTickCount() - start, 23000u);
    EXPECT_EQ(Names(list), std::vector<std::string>{"kept"});
}

TEST_F(FtpFolderTest, RefusedDataChannelEndsTheSession)
{
    // A server that insists on the control session being resumed refuses the data
    // connection with "522" and then ends the whole session, as vsftpd does. Wine's
    // TLS layer never resumes a session on a data connection, so the listing fails
    // here, and the client takes the control connection as gone.
    ASSERT_EQ(server->Admin("set reuse required"), "ok");
    FtpFileList list;
    list.CreateFileElm()->SetName("kept");
    EXPECT_EQ(List("/others", list), 0);
    EXPECT_EQ(Names(list), std::vector<std::string>{"kept"});
    EXPECT_TRUE(server->LogHas("DATA-NEW-SESSION"));
    EXPECT_EQ(ZSSL_is_open(session.tls), 0);
    // Nothing more is sent on it; a command fails at once.
    DWORD start = GetTickCount();
    EXPECT_EQ(SSL_MakeDirFTP(session.tls, "", "after"), 0);
    EXPECT_LT(GetTickCount() - start, 1000u);
    EXPECT_FALSE(server->LogHas("MKD"));
    EXPECT_TRUE(LogMentions("522 SSL connection failed: session reuse required")) << LogText();
}

TEST_F(FtpFolderTest, MakeDirAcceptsAnExistingFolder)
{
    EXPECT_EQ(SSL_MakeDirFTP(session.tls, "", "newdir"), 1);
    EXPECT_TRUE(ServerHas("newdir"));
    EXPECT_EQ(SSL_MakeDirFTP(session.tls, "", "newdir"), 1);  // "550 Create directory operation failed"
    EXPECT_TRUE(server->LogHas("MKD /newdir"));
}

TEST_F(FtpFolderTest, DeletesATreeAndCountsItsBytes)
{
    ServerFile("tree\\a.txt", "12345");
    ServerFile("tree\\sub\\b.txt", "1234567");
    long long size = 0;
    int cancel = 0;
    CaptionRecorder control;
    EXPECT_EQ(SSL_DeleteFTPDir(session.tls, session.ctx, session.address, "/tree", &size, &cancel, &control), 1);
    EXPECT_EQ(size, 12);
    EXPECT_FALSE(ServerHas("tree"));
    EXPECT_EQ(control.captions.back(), "/tree");
    EXPECT_EQ(SSL_DeleteFTPFile(session.tls, session.address, "/tree/none.txt", nullptr), 0);
}

TEST_F(FtpFolderTest, CancelStopsTreeDeletionBeforeTheNextEntry)
{
    ServerFile("tree\\a.txt", "1");
    ServerFile("tree\\b.txt", "2");
    long long size = 0;
    int cancel = 0;
    CaptionRecorder control;
    control.onCaption = [&](const std::string&) { cancel = 1; };  // after the first file
    EXPECT_EQ(SSL_DeleteFTPDir(session.tls, session.ctx, session.address, "/tree", &size, &cancel, &control), 0);
    EXPECT_FALSE(ServerHas("tree\\a.txt"));
    EXPECT_TRUE(ServerHas("tree\\b.txt"));
    EXPECT_FALSE(server->LogHas("RMD"));
    cancel = 1;
    EXPECT_EQ(SSL_DeleteFTPDir(session.tls, session.ctx, session.address, "/tree", &size, &cancel, nullptr), 0);
}

TEST_F(FtpFolderTest, RemovesFromTheServerWhatIsMissingLocally)
{
    ServerFile("mirror\\keep.txt", "k");
    ServerFile("mirror\\gone.txt", "g");
    ServerFile("mirror\\keepdir\\x.txt", "x");
    ServerFile("mirror\\gonedir\\y.txt", "y");
    TempDir local("mirror");
    WriteWholeFile(local.File("keep.txt"), "k");
    CreateDirectoryA(local.File("keepdir").c_str(), nullptr);
    FtpFileList listing;
    ASSERT_EQ(List("/mirror", listing), 1);

    // A local folder that cannot be read deletes nothing.
    long long size = 0;
    int cancel = 0;
    SSL_RecyncFile(session.tls, session.ctx, session.address, &size, &cancel, nullptr, &listing,
                   local.File("missing").c_str());
    EXPECT_TRUE(ServerHas("mirror\\gone.txt"));
    EXPECT_TRUE(ServerHas("mirror\\gonedir\\y.txt"));
    ASSERT_EQ(log->lines.size(), 1u);

    // Cancelled before it starts: nothing either.
    cancel = 1;
    SSL_RecyncFile(session.tls, session.ctx, session.address, &size, &cancel, nullptr, &listing, local.Path().c_str());
    EXPECT_TRUE(ServerHas("mirror\\gone.txt"));

    cancel = 0;
    SSL_RecyncFile(session.tls, session.ctx, session.address, &size, &cancel, nullptr, &listing, local.Path().c_str());
    EXPECT_TRUE(ServerHas("mirror\\keep.txt"));
    EXPECT_TRUE(ServerHas("mirror\\keepdir\\x.txt"));
    EXPECT_FALSE(ServerHas("mirror\\gone.txt"));
    EXPECT_FALSE(ServerHas("mirror\\gonedir"));
}

TEST_F(FtpFolderTest, SizesAndLocalFoldersOfATree)
{
    ServerFile("sized\\a.bin", std::string(1000, 'a'));
    ServerFile("sized\\in\\b.bin", std::string(234, 'b'));
    ServerFile("sized\\in\\deeper\\c.bin", std::string(5, 'c'));
    long long size = 0;
    int cancel = 0;
    EXPECT_EQ(SSL_GetSizeFTPDir(session.tls, session.ctx, session.address, "/sized", &size, &cancel), 1);
    EXPECT_EQ(size, 1239);

    TempDir local("recync");
    CaptionRecorder control;
    EXPECT_EQ(SSL_RecyncFTPDir(session.tls, session.ctx, session.address, "/sized", "sized", local.Path().c_str(),
                               &cancel, &control),
              1);
    EXPECT_TRUE(FileExists(local.File("sized\\in\\deeper")));
    EXPECT_FALSE(FileExists(local.File("sized\\a.bin")));  // folders only
    EXPECT_EQ(control.captions.front(), local.File("sized"));

    // A listing inside the tree that the server does not confirm makes the size a failure.
    ASSERT_EQ(server->Admin("set list_reply 451 Local error in processing."), "ok");
    ASSERT_EQ(server->Admin("set list_reply_path /sized/in"), "ok");
    size = 0;
    EXPECT_EQ(SSL_GetSizeFTPDir(session.tls, session.ctx, session.address, "/sized", &size, &cancel), 0);
    EXPECT_TRUE(server->LogHas("LIST /sized/in"));
}

TEST_F(FtpFolderTest, UploadDecision)
{
    ServerFile("up\\same.csv", "12345");
    SetFileTimeUtc(data + "\\up\\same.csv", 2024, 6, 1, 10, 0);
    // Older than half a year, the server lists the day only ("Jun 01 2024"), in UTC:
    // the listed moment is 2024-06-01 00:00 UTC.
    const long long listed = 1717200000;
    struct Case {
        const char* path;
        unsigned long long localSize;
        const char* localDate;
        int need;
        long long copyTime;
    } cases[] = {
        // On the server with the same size and a later time: no copy.
        {"/up/same.csv", 5, "2024/05/01 00:00", 0, 0},
        // Another size: copy, with the server's time.
        {"/up/same.csv", 6, "2024/05/01 00:00", 1, listed},
        // A local date after the server's: copy.
        {"/up/same.csv", 5, "2024/07/01 00:00", 1, listed},
        // Not on the server: copy, with the local time.
        {"/up/absent.csv", 5, "2024/05/01 00:00", 1, 777},
    };
    for (const Case& c : cases) {
        ZFileListX jobs;
        ZCopyFileListXElement* job = jobs.CreateCopyElm();
        job->SetCopyFilePath(c.path);
        job->SetFileSizeInt64(c.localSize);
        job->SetKousinbi(c.localDate);
        job->SetModifiTime(777);
        SSL_HanteiCopyNeedUpdateFtp(job, nullptr, session.tls, session.ctx, session.address);
        EXPECT_EQ(job->isNeedUpdate(), c.need) << c.path << " " << c.localSize << " " << c.localDate;
        if (c.need) {
            EXPECT_EQ(job->GetCopyFileSizeInt64(), c.localSize);
            EXPECT_EQ(job->GetCopyModifiTime(), c.copyTime) << c.path << " " << c.localSize << " " << c.localDate;
        }
    }
}

TEST_F(FtpFolderTest, PlainTwins)
{
    in_addr address{};
    SOCKET sock = PlainLogin(address);
    ASSERT_NE(sock, INVALID_SOCKET);
    EXPECT_EQ(SendNOOP(sock), 1);
    FtpFileList list;
    ASSERT_EQ(PrepareFtpFileList(sock, address, "/marketday", &list), 1);
    std::vector<std::string> expected = {"marketday_jpn.csv", "marketday_usa.csv"};
    EXPECT_EQ(Names(list), expected);
    EXPECT_EQ(MakeDirFTP(sock, "", "plaindir"), 1);
    ServerFile("plaindir\\f.txt", "abc");
    long long size = 0;
    int cancel = 0;
    EXPECT_EQ(GetSizeFTPDir(sock, address, "/plaindir", &size, &cancel), 1);
    EXPECT_EQ(size, 3);
    EXPECT_EQ(DeleteFTPFile(sock, address, "/plaindir/f.txt", nullptr), 1);
    EXPECT_EQ(DeleteFTPDir(sock, address, "/plaindir", &size, &cancel, nullptr), 1);
    EXPECT_FALSE(ServerHas("plaindir"));
    ZCloseSocket(sock);
}

TEST_F(FtpFolderTest, APlainReplySentASpaceAtATimeIsWaitedForAsAWhole)
{
    // The server sends a space every 200 ms in place of MKD's reply, for 30 s: the wait
    // for the reply ends after ZFTP_WAIT_MS as a whole.
    in_addr address{};
    SOCKET sock = PlainLogin(address);
    ASSERT_NE(sock, INVALID_SOCKET);
    ASSERT_EQ(server->Admin("set trickle MKD"), "ok");
    const DWORD start = GetTickCount();
    EXPECT_EQ(MakeDirFTP(sock, "", "slowdir"), 0);
    const DWORD spent = GetTickCount() - start;
    EXPECT_GE(spent, 9500u);
    EXPECT_LT(spent, 20000u);
    ZCloseSocket(sock);
}

// ---------------------------------------------------------------------------
// Downloads.

namespace {

class ProgressProbe : public ZProgressBarX {
public:
    ProgressProbe() : ZProgressBarX(const_cast<char*>(""), 0, 0, 100, 10) {}
};

}  // namespace

TEST_F(FtpFolderTest, DownloadsAFileWhole)
{
    TempDir local("download");
    WriteWholeFile(local.File("code_info.csv"), "older copy");
    CaptionRecorder control;
    ProgressProbe bar;
    const std::string remote = data + "\\others\\code_info.csv";
    const long long size = static_cast<long long>(ReadWholeFile(remote).size());
    EXPECT_EQ(SSL_DownLoadFTPFile(session.tls, session.ctx, session.address, "/others", "code_info.csv", size,
                                  local.Path().c_str(), &control, &bar),
              1);
    EXPECT_EQ(ReadWholeFile(local.File("code_info.csv")), ReadWholeFile(remote));
    EXPECT_EQ(control.captions.front(), local.File("code_info.csv"));
    EXPECT_EQ(bar.GetPosition(), 100);
    EXPECT_FALSE(FileExists(local.File("~$code_info.csv")));
}

TEST_F(FtpFolderTest, FailedDownloadsLeaveTheLocalFile)
{
    const std::string remote = data + "\\others\\bunkatsudata.csv";
    const long long size = static_cast<long long>(ReadWholeFile(remote).size());
    struct Case {
        const char* fault;
        const char* caption;  // expected last caption (null: not checked)
        bool sessionKept;     // refused before the transfer opened: the session goes on
    } cases[] = {
        {"truncate 10", "/others/bunkatsudata.csv_426 Failure writing network stream.\r\n", false},
        {"refuse_retr 1", "/others/bunkatsudata.csv_550 Failed to open file.\r\n", true},
        {"silent DATA", nullptr, false},
    };
    for (const Case& c : cases) {
        server->Reset();
        FtpTestSession s;
        ASSERT_TRUE(s.Login()) << c.fault;
        ASSERT_EQ(server->Admin(std::string("set ") + c.fault), "ok");
        TempDir local("faults");
        WriteWholeFile(local.File("bunkatsudata.csv"), "local data");
        CaptionRecorder control;
        EXPECT_EQ(SSL_DownLoadFTPFile(s.tls, s.ctx, s.address, "/others", "bunkatsudata.csv", size,
                                      local.Path().c_str(), &control, nullptr),
                  0)
            << c.fault;
        EXPECT_EQ(ReadWholeFile(local.File("bunkatsudata.csv")), "local data") << c.fault;
        EXPECT_FALSE(FileExists(local.File("~$bunkatsudata.csv"))) << c.fault;
        if (c.caption) {
            ASSERT_FALSE(control.captions.empty()) << c.fault;
            EXPECT_EQ(control.captions.back(), c.caption) << c.fault;
        }
        // After a transfer broken off once it opened, the session is over: nothing the
        // server sends later can be taken for the reply to the next command.
        EXPECT_EQ(ZSSL_is_open(s.tls), c.sessionKept ? 1 : 0) << c.fault;
        EXPECT_EQ(ZSSLServSend(s.tls, "NOOP \r\n", s.reply, sizeof s.reply, "200 NOOP ok."), c.sessionKept ? 1 : 0)
            << c.fault << ": " << s.reply;
    }
}

TEST_F(FtpFolderTest, EmptyFilesAndUnsafeNames)
{
    ServerFile("edge\\empty.txt", "");
    TempDir local("edge");
    EXPECT_EQ(SSL_DownLoadFTPFile(session.tls, session.ctx, session.address, "/edge", "empty.txt", 0,
                                  local.Path().c_str(), nullptr, nullptr),
              1);
    EXPECT_TRUE(FileExists(local.File("empty.txt")));
    EXPECT_EQ(ReadWholeFile(local.File("empty.txt")), "");
    EXPECT_EQ(SSL_DownLoadFTPFile(session.tls, session.ctx, session.address, "/edge", "..\\escape.txt", 1,
                                  local.Path().c_str(), nullptr, nullptr),
              0);
    EXPECT_FALSE(server->LogHas("RETR /edge/.."));
}

TEST_F(FtpFolderTest, MirrorsATree)
{
    ServerFile("tree\\a.csv", "aaa");
    ServerFile("tree\\sub\\b.csv", std::string(70000, 'b'));  // more than one read
    ServerFile("tree\\sub\\deep\\c.csv", "c");
    TempDir local("mirror");
    int cancel = 0;
    ASSERT_EQ(SSL_RecyncFTPDir(session.tls, session.ctx, session.address, "/tree", "tree", local.Path().c_str(),
                               &cancel, nullptr),
              1);
    EXPECT_EQ(SSL_DownLoadFTPDir(session.tls, session.ctx, session.address, "/tree", "tree", local.Path().c_str(),
                                 &cancel, nullptr, nullptr),
              1);
    EXPECT_EQ(ReadWholeFile(local.File("tree\\a.csv")), "aaa");
    EXPECT_EQ(ReadWholeFile(local.File("tree\\sub\\b.csv")), std::string(70000, 'b'));
    EXPECT_EQ(ReadWholeFile(local.File("tree\\sub\\deep\\c.csv")), "c");

    TempDir again("cancelled");
    SSL_RecyncFTPDir(session.tls, session.ctx, session.address, "/tree", "tree", again.Path().c_str(), &cancel, nullptr);
    cancel = 1;
    SSL_DownLoadFTPDir(session.tls, session.ctx, session.address, "/tree", "tree", again.Path().c_str(), &cancel,
                       nullptr, nullptr);
    EXPECT_FALSE(FileExists(again.File("tree\\a.csv")));
}

TEST_F(FtpFolderTest, TreeCopiesReportWhatFailed)
{
    // Each case works on a tree of its own: /t<n> with a.csv and sub/b.csv, and its fault.
    struct Case {
        const char* name;
        std::function<void(const std::wstring& tree)> fault;
        int recync, download;  // results of the two tree operations
        const char* logged;    // a text the network log must hold ("%s" stands for the tree's path)
        bool sessionKept;
    } cases[] = {
        {"whole", [](const std::wstring&) {}, 1, 1, nullptr, true},
        {"files refused", [&](const std::wstring&) { server->Admin("set refuse_retr 1"); }, 1, 0,
         "ダウンロードが完了しなかったため、ファイルを置き換えませんでした_%s/a.csv", true},
        {"a name without Shift-JIS form", [&](const std::wstring& t) { ServerFileW(t + L"\\\xD55C.csv", "x"); }, 1,
         0, "Shift-JISで表せない名前: ", true},
        {"a folder without Shift-JIS form",
         [&](const std::wstring& t) { ServerFileW(t + L"\\\xD55C\\c.csv", "x"); }, 0, 0,
         "Shift-JISで表せない名前: ", true},
        {"listing not confirmed",
         [&](const std::wstring&) { server->Admin("set list_reply 451 Local error in processing."); }, 0, 0,
         "サーバーのフォルダー一覧を取得できませんでした_%s_451 Local error in processing.", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        char treeName[16];
        snprintf(treeName, sizeof treeName, "t%d", ++n);
        const std::string tree = treeName;
        server->Reset();
        ServerFile(tree + "\\a.csv", "aaa");
        ServerFile(tree + "\\sub\\b.csv", "bbb");
        c.fault(WideOf(tree));
        log->lines.clear();
        FtpTestSession s;
        ASSERT_TRUE(s.Login()) << c.name;
        TempDir local("tree");
        int cancel = 0;
        const std::string remote = "/" + tree;
        EXPECT_EQ(SSL_RecyncFTPDir(s.tls, s.ctx, s.address, remote.c_str(), tree.c_str(), local.Path().c_str(), &cancel,
                                   nullptr),
                  c.recync)
            << c.name << "\n" << LogText();
        if (!c.sessionKept) {
            ASSERT_FALSE(ZSSL_is_open(s.tls)) << c.name;
            s.Close();
            ASSERT_TRUE(s.Login()) << c.name;
            CreateDirectoryA(local.File(tree).c_str(), nullptr);
            CreateDirectoryA(local.File(tree + "\\sub").c_str(), nullptr);
        }
        EXPECT_EQ(SSL_DownLoadFTPDir(s.tls, s.ctx, s.address, remote.c_str(), tree.c_str(), local.Path().c_str(),
                                     &cancel, nullptr, nullptr),
                  c.download)
            << c.name << "\n" << LogText();
        // What failed is in the log, and the tree as a whole is reported incomplete.
        if (c.logged) {
            std::string text = c.logged;
            if (size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, remote);
            EXPECT_TRUE(LogMentions(text)) << c.name << "\n" << LogText();
        }
        if (!c.download) {
            EXPECT_TRUE(LogMentions("_" + remote)) << c.name << "\n" << LogText();
        }
        EXPECT_EQ(ZSSL_is_open(s.tls), c.sessionKept ? 1 : 0) << c.name;
        if (c.download) {
            EXPECT_EQ(ReadWholeFile(local.File(tree + "\\sub\\b.csv")), "bbb") << c.name;
        }
    }
}

TEST_F(FtpFolderTest, ServerNamesWithShiftJisTwins)
{
    // Names written on other systems use the wave dash (U+301C) and the minus sign
    // (U+2212) where Windows has ～ and －: they are shown as those, and asked for
    // by the server's own bytes.
    ServerFileW(L"twins\\a\x301C" L"b.csv", "wave");
    ServerFileW(L"twins\\c\x2212" L"d\\e.csv", "minus");
    FtpFileList list;
    ASSERT_EQ(List("/twins", list), 1);
    std::vector<std::string> expected = {"a～b.csv", "c－d"};
    EXPECT_EQ(Names(list), expected);
    TempDir local("twins");
    int cancel = 0;
    EXPECT_EQ(SSL_RecyncFTPDir(session.tls, session.ctx, session.address, "/twins", "twins", local.Path().c_str(),
                               &cancel, nullptr),
              1);
    EXPECT_EQ(SSL_DownLoadFTPDir(session.tls, session.ctx, session.address, "/twins", "twins", local.Path().c_str(),
                                 &cancel, nullptr, nullptr),
              1)
        << LogText();
    EXPECT_EQ(ReadWholeFile(local.File("twins\\a～b.csv")), "wave");
    EXPECT_EQ(ReadWholeFile(local.File("twins\\c－d\\e.csv")), "minus");
}

TEST_F(FtpFolderTest, PlainDownloads)
{
    in_addr address{};
    SOCKET sock = PlainLogin(address);
    ASSERT_NE(sock, INVALID_SOCKET);
    TempDir local("plain");
    const std::string remote = data + "\\marketday\\marketday_jpn.csv";
    EXPECT_EQ(DownLoadFTPFile(sock, address, "/marketday", "marketday_jpn.csv",
                              static_cast<long long>(ReadWholeFile(remote).size()), local.Path().c_str(), nullptr,
                              nullptr),
              1);
    EXPECT_EQ(ReadWholeFile(local.File("marketday_jpn.csv")), ReadWholeFile(remote));
    CreateDirectoryA(local.File("marketday").c_str(), nullptr);
    int cancel = 0;
    EXPECT_EQ(DownLoadFTPDir(sock, address, "/marketday", "marketday", local.Path().c_str(), &cancel, nullptr, nullptr),
              1);
    EXPECT_EQ(ReadWholeFile(local.File("marketday\\marketday_usa.csv")),
              ReadWholeFile(data + "\\marketday\\marketday_usa.csv"));
    // A tree with a file that did not come is reported incomplete, and logged.
    ASSERT_EQ(server->Admin("set refuse_retr 1"), "ok");
    EXPECT_EQ(DownLoadFTPDir(sock, address, "/marketday", "marketday", local.Path().c_str(), &cancel, nullptr, nullptr),
              0);
    EXPECT_TRUE(LogMentions("_/marketday/marketday_jpn.csv")) << LogText();
    EXPECT_EQ(RecyncFTPDir(sock, address, "/marketday", "again", local.Path().c_str(), &cancel), 1);
    ASSERT_EQ(server->Admin("set list_reply 451 Local error in processing."), "ok");
    EXPECT_EQ(RecyncFTPDir(sock, address, "/marketday", "again", local.Path().c_str(), &cancel), 0);
    ZCloseSocket(sock);
}
