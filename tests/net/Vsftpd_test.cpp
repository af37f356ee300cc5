// The FTP client against the real FTP daemon (Debian's vsftpd, the server whose reply
// texts the data server uses) on loopback ports: a multi-line login message in separate
// TLS records, listing times in UTC, names that Shift-JIS holds only through a twin
// character, and the "522" refusal of a data connection after which the daemon ends the
// session; and a handshake whose bytes a slow host on the path passes one by one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FtpTestLogin.h"
#include "TestFiles.h"
#include "FtpsStandin.h"
#include "ModalRecorder.h"
#include "NetTestSupport.h"
#include "VsftpdLoopback.h"
#include "ZFileListX.h"
#include "ZFtpSocket.h"
#include "ZFtpSsl.h"
#include "ZFtpSslFolder.h"
#include "ZUpdateCheck.h"

namespace {

// A moment `hours` before now as a file time.
FILETIME HoursAgo(double hours)
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER t{{now.dwLowDateTime, now.dwHighDateTime}};
    t.QuadPart -= static_cast<ULONGLONG>(hours * 3600.0 * 1e7);
    return FILETIME{t.LowPart, t.HighPart};
}

void SetWritten(const std::string& path, FILETIME when)
{
    HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
    SetFileTime(h, nullptr, nullptr, &when);
    CloseHandle(h);
}

class VsftpdTest : public testing::Test {
protected:
    void SetUp() override
    {
        daemon = VsftpdLoopback::Get();
        ASSERT_NE(daemon, nullptr) << "vsftpd did not start: " << VsftpdLoopback::Error();
        log = std::make_unique<NetLogCapture>();
        ModalRecorder::Clear();
        root = daemon->RootDir();
    }
    // A served file, readable by the daemon's anonymous user.
    void ServerFile(const std::string& name, const std::string& bytes)
    {
        ASSERT_TRUE(WriteWholeFile(root + "\\" + name, bytes)) << name;
    }
    bool Logged(const std::string& text)
    {
        for (const std::string& l : log->lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // The update account of the programs, on one of the daemons.
    void Account(ZUpdateCheckData& data, int port)
    {
        strcpy(data.FtpServerName, "localhost");
        snprintf(data.FtpPortStr, sizeof data.FtpPortStr, "%d", port);
        strcpy(data.FtpUserName, "anonymous");
        strcpy(data.FtpPassword, "guest");
    }
    DWORD RunCheck(ZUpdateCheckData& data)
    {
        HANDLE t = CreateThread(nullptr, 0, SSL_CreateNeedUpdateThread, &data, 0, nullptr);
        if (!t || WaitForSingleObject(t, 120000) != WAIT_OBJECT_0) return 99;
        DWORD code = 99;
        GetExitCodeThread(t, &code);
        CloseHandle(t);
        return code;
    }

    VsftpdLoopback* daemon = nullptr;
    std::unique_ptr<NetLogCapture> log;
    std::string root;
};

}  // namespace

TEST_F(VsftpdTest, UpdateCheckThroughALoginMessageAndUtcTimes)
{
    // The server's copy was written three hours after the local one: on a Japanese
    // clock the daemon's UTC listing shows it nine hours earlier than it was.
    ServerFile("ZFC.dll", "server copy");
    SetWritten(root + "\\ZFC.dll", HoursAgo(2));
    ServerFile("wait.gif", std::string(70000, 'g'));  // more than one read
    TempDir program("vsftpd-program"), updater("vsftpd-updater");
    WriteWholeFile(program.File("ZFC.dll"), "local copy");
    SetWritten(program.File("ZFC.dll"), HoursAgo(5));
    char saved[MAX_PATH];
    GetCurrentDirectoryA(sizeof saved, saved);
    SetCurrentDirectoryA(program.Path().c_str());
    ZFileListX files;
    files.CreateElm()->SetFileName("ZFC.dll");
    ZUpdateCheckData data;
    Account(data, daemon->RelaxedPort());
    strcpy(data.UpdaterFolderPath, updater.Path().c_str());
    data.UpdateCheckFileList = &files;
    const DWORD code = RunCheck(data);
    SetCurrentDirectoryA(saved);
    EXPECT_EQ(code, ZUPDATE_CHECK_DONE);
    std::string quoted(1, '"');
    quoted.append(program.File("ZFC.dll")).push_back('"');
    EXPECT_EQ(std::string(data.NeedUpdateFileStr), quoted);
    // The updater's own file came from the verified server whole.
    EXPECT_TRUE(ReadWholeFile(updater.File("wait.gif")) == std::string(70000, 'g'));
    EXPECT_TRUE(log->lines.empty()) << log->lines.front();
}

TEST_F(VsftpdTest, ListsAndDownloadsNamesWithShiftJisTwins)
{
    // A name written on Linux with the wave dash (U+301C), as UTF-8 in the daemon's folder.
    const std::wstring wroot = WideOf(root);
    const std::wstring wave = wroot + L"\\twins\\a\x301C" L"b.csv";
    CreateDirectoryW((wroot + L"\\twins").c_str(), nullptr);
    HANDLE h = CreateFileW(wave.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(h, "wave", 4, &written, nullptr);
    CloseHandle(h);

    FtpTestSession s;
    s.port = daemon->RelaxedPort();
    ASSERT_TRUE(s.Login("anonymous", "guest", 7)) << "step " << s.failedStep << ": " << s.reply;
    // The login message came whole, one line per TLS record.
    EXPECT_STREQ(s.reply, "230-Welcome to the data server.\r\n230-Second line of the login message.\r\n"
                          "230 Login successful.\r\n");
    ASSERT_EQ(ZSSLServSend(s.tls, "OPTS UTF8 ON\r\n", s.reply, sizeof s.reply, "200"), 1) << s.reply;
    ASSERT_EQ(ZSSLServSend(s.tls, "TYPE I\r\n", s.reply, sizeof s.reply, "200"), 1) << s.reply;
    FtpFileList list;
    ASSERT_EQ(SSL_PrepareFtpFileList(s.tls, s.ctx, s.address, "/twins", &list), 1);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_STREQ(static_cast<FtpFileElement*>(list.GetFirstElement())->GetName(), "a～b.csv");
    TempDir local("vsftpd-twins");
    CreateDirectoryA(local.File("twins").c_str(), nullptr);
    int cancel = 0;
    EXPECT_EQ(SSL_DownLoadFTPDir(s.tls, s.ctx, s.address, "/twins", "twins", local.Path().c_str(), &cancel, nullptr,
                                 nullptr),
              1);
    EXPECT_EQ(ReadWholeFile(local.File("twins\\a～b.csv")), "wave");
    EXPECT_EQ(ZSSLServSend(s.tls, "NOOP \r\n", s.reply, sizeof s.reply, "200"), 1) << s.reply;
}

TEST_F(VsftpdTest, AHandshakeWhoseBytesComeOneByOneIsGivenUpWithinItsBound)
{
    // A slow host on the path passes the daemon's bytes one by one once TLS begins, 50 ms
    // apart: the daemon's part of the handshake would take over a minute.
    FtpTestSession s;
    s.port = daemon->PacedPort();
    const DWORD start = GetTickCount();
    EXPECT_FALSE(s.Login("anonymous", "guest"));
    const DWORD spent = GetTickCount() - start;
    EXPECT_EQ(s.failedStep, 4) << "the handshake";
    EXPECT_GE(spent, 9500u);
    EXPECT_LT(spent, 15000u);
}

TEST_F(VsftpdTest, RefusedDataConnectionEndsTheSession)
{
    // vsftpd's default: a data connection must resume the control session's TLS state,
    // which Wine's TLS layer does not do.
    FtpTestSession s;
    s.port = daemon->StrictPort();
    ASSERT_TRUE(s.Login("anonymous", "guest")) << "step " << s.failedStep << ": " << s.reply;
    FtpFileList list;
    EXPECT_EQ(SSL_PrepareFtpFileList(s.tls, s.ctx, s.address, "/", &list), 0);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(Logged("522 SSL connection failed: session reuse required"));
    EXPECT_EQ(ZSSL_is_open(s.tls), 0);
    // The daemon, too, has ended the session: its side of the connection is closed.
    char byte;
    DWORD wait = 5000;
    setsockopt(s.sock, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&wait), sizeof wait);
    EXPECT_EQ(recv(s.sock, &byte, 1, 0), 0);

    // The update check on this daemon fails, and says so.
    ZFileListX files;
    files.CreateElm()->SetFileName("ZFC.dll");
    TempDir updater("vsftpd-strict");
    ZUpdateCheckData data;
    Account(data, daemon->StrictPort());
    strcpy(data.UpdaterFolderPath, updater.Path().c_str());
    data.UpdateCheckFileList = &files;
    strcpy(data.NeedUpdateFileStr, "untouched");
    EXPECT_EQ(RunCheck(data), ZUPDATE_CHECK_FAILED);
    EXPECT_STREQ(data.NeedUpdateFileStr, "untouched");
    EXPECT_TRUE(Logged("更新確認: サーバーのファイル一覧を取得できなかったため、更新の有無を確認できませんでした"));
}
