// The update-check thread against the stand-in server's update account: program files
// that are older than the server's copies, the updater's own files refreshed only by
// complete downloads, and every failure leaving the result and the files alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FtpsStandin.h"
#include "ModalRecorder.h"
#include "TestWindows.h"
#include "ZFileListX.h"
#include "NetTestSupport.h"
#include "ZUpdateCheck.h"

namespace {

// A wall-clock time to the minute with no zone attached. SetServerTime writes it as UTC and
// SetLocalTime as local time, so one Wall given to both makes two files the check must take as
// equally old.
struct Wall {
    int y, mo, d, h, mi;
};

// A moment `days` before now, on the local clock, at the given time of day.
Wall DaysAgo(int days, int h, int mi)
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER t{{now.dwLowDateTime, now.dwHighDateTime}};
    // A FILETIME counts units of 100 nanoseconds, so one day is 24 * 3600 * 10,000,000 =
    // 864,000,000,000. That is past 32 bits, hence the ULL factors and the 64-bit view of the two
    // halves.
    t.QuadPart -= static_cast<ULONGLONG>(days) * 24ULL * 3600ULL * 10000000ULL;
    FILETIME past{t.LowPart, t.HighPart}, local;
    // The shift is made in UTC and converted afterwards, so the date taken below is the local
    // calendar's. Only the date survives: h and mi replace the time of day, and DaysAgo(0, 0, 0)
    // is today's local midnight, later than DaysAgo(1, 9, 30).
    FileTimeToLocalFileTime(&past, &local);
    SYSTEMTIME st;
    FileTimeToSystemTime(&local, &st);
    return {st.wYear, st.wMonth, st.wDay, h, mi};
}

// The server lists times as they are in UTC and the client reads them as local time:
// a server file gets the wall time itself as its UTC time.
void SetServerTime(const std::string& path, Wall w) { ASSERT_TRUE(SetFileTimeUtc(path, w.y, w.mo, w.d, w.h, w.mi)); }

void SetLocalTime(const std::string& path, Wall w)
{
    // The third member of a SYSTEMTIME is the day of the week, which the conversion ignores; the
    // day of the month comes fourth.
    SYSTEMTIME local{static_cast<WORD>(w.y), static_cast<WORD>(w.mo), 0, static_cast<WORD>(w.d),
                     static_cast<WORD>(w.h), static_cast<WORD>(w.mi), 0, 0};
    SYSTEMTIME utc;
    ASSERT_TRUE(TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc));
    ASSERT_TRUE(SetFileTimeUtc(path, utc.wYear, utc.wMonth, utc.wDay, utc.wHour, utc.wMinute));
}

class UpdateCheckTest : public StandinTest {
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        // A failed ASSERT in the base returns only from the base's SetUp; going on would use a
        // server that may not be there.
        if (HasFatalFailure()) return;
        program = std::make_unique<TempDir>("program");
        updater = std::make_unique<TempDir>("updater");
        GetCurrentDirectoryA(sizeof savedDir, savedDir);
        // The listed names carry no folder, yet the result gives full paths: the check finds the
        // program files through the current directory.
        SetCurrentDirectoryA(program->Path().c_str());
        strcpy(data.FtpServerName, "localhost");
        snprintf(data.FtpPortStr, sizeof data.FtpPortStr, "%d", server->Port());
        strcpy(data.FtpUserName, "update");
        strcpy(data.FtpPassword, "update-pass");
        strcpy(data.UpdaterFolderPath, updater->Path().c_str());
        data.UpdateCheckFileList = &files;
        // A mark that tells a check without a result from one that found nothing to update, which
        // leaves an empty string.
        strcpy(data.NeedUpdateFileStr, "untouched");
        serverDir = server->RootDir() + "\\update";
        // Server copies of the program files, all a day old unless a test says otherwise.
        for (const char* n : {"ZFC.dll", "sqlite3.dll", "Velkarta.exe", "ZUpdater.exe", "wait.gif"})
            SetServerTime(serverDir + "\\" + n, DaysAgo(1, 9, 30));
    }
    void TearDown() override
    {
        // This runs before the fixture's members are destroyed: Windows does not remove a folder
        // that is still a process's current directory.
        SetCurrentDirectoryA(savedDir);
    }
    void AddProgramFile(const char* name) { files.CreateElm()->SetFileName(name); }
    // The local updater, a month older than the server's.
    std::string OldLocalUpdater()
    {
        const std::string mine = updater->File("ZUpdater.exe");
        WriteWholeFile(mine, "old updater");
        SetLocalTime(mine, DaysAgo(30, 8, 0));
        return mine;
    }
    // Waits for the thread to end before the test looks at data, which the thread works on. A
    // failed ASSERT leaves just this function, and the test goes on to its own checks.
    void Run(LPTHREAD_START_ROUTINE routine = SSL_CreateNeedUpdateThread)
    {
        HANDLE t = CreateThread(nullptr, 0, routine, &data, 0, nullptr);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(WaitForSingleObject(t, 120000), WAIT_OBJECT_0);
        // Starts at 1 so that an exit code that could not be read does not pass for 0.
        DWORD code = 1;
        GetExitCodeThread(t, &code);
        EXPECT_EQ(code, 0u);
        CloseHandle(t);
    }
    std::string Local(const char* name) { return program->File(name); }
    // One entry of the result: the full path in double quotes. Entries follow each other in list
    // order with no separator, so the closing quote of one touches the opening quote of the next.
    std::string Quoted(const char* name)
    {
        std::string q(1, '"');
        q.append(Local(name)).push_back('"');
        return q;
    }

    std::unique_ptr<TempDir> program, updater;
    std::string serverDir;
    char savedDir[MAX_PATH] = "";
    ZFileListX files;
    ZUpdateCheckData data;
};

}  // namespace

TEST_F(UpdateCheckTest, ReportsOlderAndMissingProgramFiles)
{
    const Wall serverTime = DaysAgo(10, 9, 30);
    SetServerTime(serverDir + "\\ZFC.dll", serverTime);
    SetServerTime(serverDir + "\\sqlite3.dll", serverTime);
    WriteWholeFile(Local("ZFC.dll"), "old");
    SetLocalTime(Local("ZFC.dll"), DaysAgo(19, 12, 0));  // older: reported
    WriteWholeFile(Local("sqlite3.dll"), "same");
    SetLocalTime(Local("sqlite3.dll"), serverTime);        // the same minute: not reported
    AddProgramFile("ZFC.dll");
    AddProgramFile("sqlite3.dll");
    AddProgramFile("Velkarta.exe");   // on the server, not here: reported
    AddProgramFile("Korvane.exe");    // on neither: never reported
    Run();
    EXPECT_EQ(std::string(data.NeedUpdateFileStr), Quoted("ZFC.dll") + Quoted("Velkarta.exe"));
    // The check also notes the local file's own time in the list element: 19 days ago at 12:00,
    // not the server's 9:30.
    auto* first = static_cast<ZFileListXElement*>(files.GetFirstElement());
    Wall l = DaysAgo(19, 12, 0);
    char expected[64];
    snprintf(expected, sizeof expected, "%04d/%02d/%02d 12:00", l.y, l.mo, l.d);
    EXPECT_STREQ(first->GetKousinbi(), expected);
    EXPECT_TRUE(server->LogHas("QUIT"));
}

TEST_F(UpdateCheckTest, RefreshesUpdaterFilesThroughCompleteDownloads)
{
    const std::string mine = OldLocalUpdater();
    WriteWholeFile(updater->File("ZFC.dll"), "current");
    SetLocalTime(updater->File("ZFC.dll"), DaysAgo(0, 0, 0));  // newer than the server's
    // The file list is empty here: the updater's own files are refreshed all the same, and the
    // result becomes an empty string instead of keeping its mark.
    Run();
    EXPECT_EQ(ReadWholeFile(mine), ReadWholeFile(serverDir + "\\ZUpdater.exe"));
    EXPECT_EQ(ReadWholeFile(updater->File("wait.gif")), ReadWholeFile(serverDir + "\\wait.gif"));  // was missing
    EXPECT_EQ(ReadWholeFile(updater->File("ZFC.dll")), "current");
    EXPECT_FALSE(FileExists(updater->File("msvcr100d.dll")));  // not on the server
    // A download lands under the name with "~$" in front and is then copied over the real one; the
    // temporary must be gone afterwards.
    EXPECT_FALSE(FileExists(updater->File("~$ZUpdater.exe")));
    EXPECT_STREQ(data.NeedUpdateFileStr, "");
    EXPECT_TRUE(ModalRecorder::Calls().empty());
}

TEST_F(UpdateCheckTest, BrokenDownloadReplacesNothing)
{
    // With this setting the downloads do not complete. As they go to a temporary name first, the
    // old updater keeps its text, and a missing file stays missing instead of appearing in part.
    ASSERT_EQ(server->Admin("set truncate 100"), "ok");
    const std::string mine = OldLocalUpdater();
    AddProgramFile("Velkarta.exe");
    Run();
    EXPECT_EQ(ReadWholeFile(mine), "old updater");
    EXPECT_FALSE(FileExists(updater->File("wait.gif")));
    EXPECT_EQ(std::string(data.NeedUpdateFileStr), Quoted("Velkarta.exe"));  // the result still counts
}

TEST_F(UpdateCheckTest, CopyFailureIsShownAndLeavesNoTemporaryFile)
{
    const std::string mine = OldLocalUpdater();
    // Share mode 0 makes other attempts to open the file's contents fail with
    // ERROR_SHARING_VIOLATION, which is 32, the number in the text expected below. The download
    // succeeds; the copy over the real file is what fails.
    HANDLE lock = CreateFileA(mine.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    Run();
    // The lock goes before the file is read, or the test itself would be refused.
    CloseHandle(lock);
    EXPECT_EQ(ReadWholeFile(mine), "old updater");
    EXPECT_FALSE(FileExists(updater->File("~$ZUpdater.exe")));
    auto calls = ModalRecorder::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].caption, "CopyFileメソッドエラー");
    EXPECT_EQ(calls[0].text, updater->File("~$ZUpdater.exe") + ":エラーNo.32");
}

TEST_F(UpdateCheckTest, WrongPasswordEndsWithoutQuitOrResult)
{
    strcpy(data.FtpPassword, "not-the-password");
    Run();
    EXPECT_STREQ(data.NeedUpdateFileStr, "untouched");
    EXPECT_FALSE(server->LogHas("QUIT"));
    EXPECT_FALSE(server->LogHas("LIST"));
    // With no lines the loop would pass without having looked at anything: the failure must be
    // logged, but without the password.
    ASSERT_FALSE(log->lines.empty());
    for (const std::string& line : log->lines) EXPECT_EQ(line.find("not-the-password"), std::string::npos) << line;
}

// The refusal comes in the TLS handshake, before USER is sent, so neither the name nor the
// password leaves the client.
TEST_F(UpdateCheckTest, UnverifiedServerGetsNoCredentials)
{
    for (const char* cert : {"untrusted", "wrongname"}) {
        server->Reset();
        // Emptied for each round, as the count of exactly one line below is for one certificate.
        log->lines.clear();
        ASSERT_EQ(server->Admin(std::string("set cert ") + cert), "ok");
        Run();
        EXPECT_STREQ(data.NeedUpdateFileStr, "untouched") << cert;
        EXPECT_FALSE(server->LogHas("USER")) << cert;
        EXPECT_FALSE(server->LogHas("PASS")) << cert;
        ASSERT_EQ(log->lines.size(), 1u) << cert;
        EXPECT_NE(log->lines[0].find("certificate verify failed"), std::string::npos) << log->lines[0];
    }
}

TEST_F(UpdateCheckTest, PinnedPrivateCertificateIsAccepted)
{
    // The same setting is refused in UnverifiedServerGetsNoCredentials; here the pin makes the
    // difference.
    ASSERT_EQ(server->Admin("set cert untrusted"), "ok");
    AddProgramFile("Velkarta.exe");
    // The pin of the server's certificate, as an administrator would copy it.
    std::string der = ReadWholeFile(server->CertDir() + "\\untrusted.der");
    // Empty input has a digest too: an unreadable certificate file would otherwise show up only as
    // a refused connection.
    ASSERT_FALSE(der.empty());
    strcpy(data.FtpServerPinSha256, Sha256Hex(der).c_str());
    Run();
    EXPECT_EQ(std::string(data.NeedUpdateFileStr), Quoted("Velkarta.exe"));
}

TEST_F(UpdateCheckTest, NoHostNoConnection)
{
    // An empty host name ends the check before it connects, so the server has nothing in its log.
    data.FtpServerName[0] = '\0';
    Run();
    EXPECT_STREQ(data.NeedUpdateFileStr, "untouched");
    EXPECT_TRUE(server->Log().empty());
}

TEST_F(UpdateCheckTest, PlainFtpThread)
{
    ASSERT_EQ(server->Admin("set plain_login 1"), "ok");
    const std::string mine = OldLocalUpdater();
    AddProgramFile("Velkarta.exe");
    // The thread without TLS gives the same result and the same refresh, but sends no AUTH.
    Run(CreateNeedUpdateThread);
    EXPECT_EQ(std::string(data.NeedUpdateFileStr), Quoted("Velkarta.exe"));
    EXPECT_EQ(ReadWholeFile(mine), ReadWholeFile(serverDir + "\\ZUpdater.exe"));
    EXPECT_FALSE(server->LogHas("AUTH"));
    EXPECT_TRUE(server->LogHas("RETR /ZUpdater.exe"));
    EXPECT_TRUE(server->LogHas("QUIT"));
}

TEST_F(UpdateCheckTest, PlainFtpCheckIntoACallerBuffer)
{
    ASSERT_EQ(server->Admin("set plain_login 1"), "ok");
    AddProgramFile("Velkarta.exe");
    char result[4096] = "old";
    // This call takes the account from data but writes the result over the "old" in the caller's
    // buffer, so data keeps its mark. Velkarta.exe plays two parts: a listed program file missing
    // here, hence reported, and an extra updater file, hence downloaded.
    IsNeedUpdate2(&files, result, updater->Path().c_str(), "Velkarta.exe", &data);
    EXPECT_EQ(std::string(result), Quoted("Velkarta.exe"));
    EXPECT_STREQ(data.NeedUpdateFileStr, "untouched");
    EXPECT_TRUE(server->LogHas("RETR Velkarta.exe"));  // the extra name, without a leading "/"
    EXPECT_EQ(ReadWholeFile(updater->File("Velkarta.exe")), ReadWholeFile(serverDir + "\\Velkarta.exe"));
}

TEST_F(UpdateCheckTest, UpdateServerProtocol)
{
    const std::string uploaderDir = server->RootDir() + "\\uploader";
    // The server keeps the uploader under this name while the local file is uploader.exe, so the
    // check has to pair the two.
    const std::string uploaderName = "ブレロウソフトアップローダー.exe";
    SetServerTime(uploaderDir + "\\" + uploaderName, DaysAgo(2, 10, 0));
    SetServerTime(uploaderDir + "\\ZFC.dll", DaysAgo(2, 10, 0));
    SetServerTime(uploaderDir + "\\sqlite3.dll", DaysAgo(2, 10, 0));
    // The local uploader is older: it is replaced.
    const std::string uploader = updater->File("uploader.exe");
    WriteWholeFile(uploader, "old uploader");
    SetLocalTime(uploader, DaysAgo(20, 10, 0));
    WriteWholeFile(Local("ZFC.dll"), "old");
    SetLocalTime(Local("ZFC.dll"), DaysAgo(20, 10, 0));     // older: listed
    WriteWholeFile(Local("sqlite3.dll"), "new");
    SetLocalTime(Local("sqlite3.dll"), DaysAgo(0, 0, 0));   // newer: not listed
    AddProgramFile("ZFC.dll");
    AddProgramFile("sqlite3.dll");
    AddProgramFile("Velkarta.exe");  // missing here: listed
    AddProgramFile("NoSuch.dll");    // unknown to the server: "error", never listed
    // The update server's address is set outside data and outlives the call, so it is emptied
    // right afterwards for the tests that follow. An ASSERT between the two calls could return
    // early and leave it set.
    ZSetUpdateServer("localhost", server->UpdatePort());
    char result[4096] = "";
    IsNeedUpdate(&files, result, updater->Path().c_str(), "uploader.exe", "velkarta");
    ZSetUpdateServer("", 54334);
    EXPECT_EQ(std::string(result), Quoted("ZFC.dll") + Quoted("Velkarta.exe"));
    EXPECT_EQ(ReadWholeFile(uploader), ReadWholeFile(uploaderDir + "\\" + uploaderName));
    EXPECT_FALSE(FileExists(updater->File("~$uploader.exe")));
    EXPECT_TRUE(server->LogHas("UPD GetFileSize,velkarta," + SjisToUtf8(uploaderName)));  // the log is UTF-8
    EXPECT_TRUE(server->LogHas("UPD end"));
}
