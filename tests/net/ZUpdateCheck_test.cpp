// The update-check thread against the stand-in server's update account: program files
// that are older than the server's copies, the updater's own files refreshed only by
// complete downloads, and every failure leaving the result and the files alone.
#include <windows.h>

#include <bcrypt.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "FtpsStandin.h"
#include "ModalRecorder.h"
#include "TestWindows.h"
#include "ZFileListX.h"
#include "NetTestSupport.h"
#include "ZFtpPlain.h"
#include "ZFtpSocket.h"
#include "ZUpdateCheck.h"

namespace {

struct Wall {
    int y, mo, d, h, mi;
};

// A moment `days` before now, on the local clock, at the given time of day.
Wall DaysAgo(int days, int h, int mi)
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER t{{now.dwLowDateTime, now.dwHighDateTime}};
    t.QuadPart -= static_cast<ULONGLONG>(days) * 24ULL * 3600ULL * 10000000ULL;
    FILETIME past{t.LowPart, t.HighPart}, local;
    FileTimeToLocalFileTime(&past, &local);
    SYSTEMTIME st;
    FileTimeToSystemTime(&local, &st);
    return {st.wYear, st.wMonth, st.wDay, h, mi};
}

// A file last written at the given moment of the local clock (server files alike: the
// server lists the moment in its own zone, and the client reads it in that zone).
void SetLocalTime(const std::string& path, Wall w)
{
    SYSTEMTIME local{static_cast<WORD>(w.y), static_cast<WORD>(w.mo), 0, static_cast<WORD>(w.d),
                     static_cast<WORD>(w.h), static_cast<WORD>(w.mi), 0, 0};
    SYSTEMTIME utc;
    ASSERT_TRUE(TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc));
    ASSERT_TRUE(SetFileTimeUtc(path, utc.wYear, utc.wMonth, utc.wDay, utc.wHour, utc.wMinute));
}
void SetServerTime(const std::string& path, Wall w) { SetLocalTime(path, w); }

bool SameBytes(const std::string& a, const std::string& b) { return a == b; }

class UpdateCheckTest : public StandinTest {
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        if (HasFatalFailure()) return;
        program = std::make_unique<TempDir>("program");
        updater = std::make_unique<TempDir>("updater");
        GetCurrentDirectoryA(sizeof savedDir, savedDir);
        SetCurrentDirectoryA(program->Path().c_str());
        strcpy(data.FtpServerName, "localhost");
        snprintf(data.FtpPortStr, sizeof data.FtpPortStr, "%d", server->Port());
        strcpy(data.FtpUserName, "update");
        strcpy(data.FtpPassword, "update-pass");
        strcpy(data.UpdaterFolderPath, updater->Path().c_str());
        data.UpdateCheckFileList = &files;
        strcpy(data.NeedUpdateFileStr, "untouched");
        serverDir = server->RootDir() + "\\update";
        // Server copies of the program files, all a day old unless a test says otherwise.
        for (const char* n : {"ZFC.dll", "sqlite3.dll", "Velkarta.exe", "ZUpdater.exe", "wait.gif"})
            SetServerTime(serverDir + "\\" + n, DaysAgo(1, 9, 30));
    }
    void TearDown() override
    {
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
    void Run(DWORD expected = ZUPDATE_CHECK_DONE, LPTHREAD_START_ROUTINE routine = SSL_CreateNeedUpdateThread)
    {
        HANDLE t = CreateThread(nullptr, 0, routine, &data, 0, nullptr);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(WaitForSingleObject(t, 120000), WAIT_OBJECT_0);
        DWORD code = 99;
        GetExitCodeThread(t, &code);
        EXPECT_EQ(code, expected);
        CloseHandle(t);
    }
    bool Logged(const std::string& text)
    {
        for (const std::string& l : log->lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::string Local(const char* name) { return program->File(name); }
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
    Run();
    EXPECT_EQ(ReadWholeFile(mine), ReadWholeFile(serverDir + "\\ZUpdater.exe"));
    EXPECT_EQ(ReadWholeFile(updater->File("wait.gif")), ReadWholeFile(serverDir + "\\wait.gif"));  // was missing
    EXPECT_EQ(ReadWholeFile(updater->File("ZFC.dll")), "current");
    EXPECT_FALSE(FileExists(updater->File("msvcr100d.dll")));  // not on the server
    EXPECT_FALSE(FileExists(updater->File("~$ZUpdater.exe")));
    EXPECT_STREQ(data.NeedUpdateFileStr, "");
    EXPECT_TRUE(ModalRecorder::Calls().empty());
}

TEST_F(UpdateCheckTest, BrokenDownloadReplacesNothing)
{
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
    HANDLE lock = CreateFileA(mine.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    Run();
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
    Run(ZUPDATE_CHECK_FAILED);
    EXPECT_STREQ(data.NeedUpdateFileStr, "untouched");
    EXPECT_FALSE(server->LogHas("QUIT"));
    EXPECT_FALSE(server->LogHas("LIST"));
    ASSERT_FALSE(log->lines.empty());
    for (const std::string& line : log->lines) EXPECT_EQ(line.find("not-the-password"), std::string::npos) << line;
}

TEST_F(UpdateCheckTest, UnverifiedServerGetsNoCredentials)
{
    for (const char* cert : {"untrusted", "wrongname"}) {
        server->Reset();
        log->lines.clear();
        ASSERT_EQ(server->Admin(std::string("set cert ") + cert), "ok");
        Run(ZUPDATE_CHECK_FAILED);
        EXPECT_STREQ(data.NeedUpdateFileStr, "untouched") << cert;
        EXPECT_FALSE(server->LogHas("USER")) << cert;
        EXPECT_FALSE(server->LogHas("PASS")) << cert;
        ASSERT_EQ(log->lines.size(), 1u) << cert;
        EXPECT_NE(log->lines[0].find("certificate verify failed"), std::string::npos) << log->lines[0];
    }
}

TEST_F(UpdateCheckTest, PinnedPrivateCertificateIsAccepted)
{
    ASSERT_EQ(server->Admin("set cert untrusted"), "ok");
    AddProgramFile("Velkarta.exe");
    // The pin of the server's certificate, as an administrator would copy it.
    std::string der = ReadWholeFile(server->CertDir() + "\\untrusted.der");
    ASSERT_FALSE(der.empty());
    strcpy(data.FtpServerPinSha256, Sha256Hex(der).c_str());
    Run();
    EXPECT_EQ(std::string(data.NeedUpdateFileStr), Quoted("Velkarta.exe"));
}

TEST_F(UpdateCheckTest, NoHostNoConnection)
{
    data.FtpServerName[0] = '\0';
    Run(ZUPDATE_CHECK_FAILED);
    EXPECT_STREQ(data.NeedUpdateFileStr, "untouched");
    EXPECT_TRUE(server->Log().empty());
}

TEST_F(UpdateCheckTest, PlainFtpThread)
{
    ASSERT_EQ(server->Admin("set plain_login 1"), "ok");
    const std::string mine = OldLocalUpdater();
    AddProgramFile("Velkarta.exe");
    Run(ZUPDATE_CHECK_DONE, CreateNeedUpdateThread);
    EXPECT_EQ(std::string(data.NeedUpdateFileStr), Quoted("Velkarta.exe"));
    // An unverified server finds what is out of date, and replaces nothing: the newer
    // updater waits in its "~$" file.
    EXPECT_EQ(ReadWholeFile(mine), "old updater");
    EXPECT_TRUE(SameBytes(ReadWholeFile(updater->File("~$ZUpdater.exe")), ReadWholeFile(serverDir + "\\ZUpdater.exe")));
    EXPECT_FALSE(FileExists(updater->File("wait.gif")));
    EXPECT_TRUE(Logged("検証されていない接続で取得したため、置き換えずに残しました_" + updater->File("~$ZUpdater.exe")));
    EXPECT_FALSE(server->LogHas("AUTH"));
    EXPECT_TRUE(server->LogHas("RETR /ZUpdater.exe"));
    EXPECT_TRUE(server->LogHas("QUIT"));
}

TEST_F(UpdateCheckTest, PlainFtpCheckIntoACallerBuffer)
{
    ASSERT_EQ(server->Admin("set plain_login 1"), "ok");
    AddProgramFile("Velkarta.exe");
    char result[4096] = "old";
    IsNeedUpdate2(&files, result, updater->Path().c_str(), "Velkarta.exe", &data);
    EXPECT_EQ(std::string(result), Quoted("Velkarta.exe"));
    EXPECT_STREQ(data.NeedUpdateFileStr, "untouched");
    EXPECT_TRUE(server->LogHas("RETR Velkarta.exe"));  // the extra name, without a leading "/"
    EXPECT_FALSE(FileExists(updater->File("Velkarta.exe")));
    EXPECT_TRUE(SameBytes(ReadWholeFile(updater->File("~$Velkarta.exe")), ReadWholeFile(serverDir + "\\Velkarta.exe")));

    // A failed check leaves the caller's buffer as it was.
    ASSERT_EQ(server->Admin("set list_reply 451 Local error in processing."), "ok");
    strcpy(result, "old");
    IsNeedUpdate2(&files, result, updater->Path().c_str(), "Velkarta.exe", &data);
    EXPECT_STREQ(result, "old");
}

TEST_F(UpdateCheckTest, UpdateServerProtocol)
{
    const std::string uploaderDir = server->RootDir() + "\\uploader";
    const std::string uploaderName = "ブレロウソフトアップローダー.exe";
    SetServerTime(uploaderDir + "\\" + uploaderName, DaysAgo(2, 10, 0));
    SetServerTime(uploaderDir + "\\ZFC.dll", DaysAgo(2, 10, 0));
    SetServerTime(uploaderDir + "\\sqlite3.dll", DaysAgo(2, 10, 0));
    // The local uploader is older: the newer one is downloaded, and left aside.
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
    ZSetUpdateServer("localhost", server->UpdatePort());
    char result[4096] = "";
    IsNeedUpdate(&files, result, updater->Path().c_str(), "uploader.exe", "velkarta");
    ZSetUpdateServer("", 54334);
    EXPECT_EQ(std::string(result), Quoted("ZFC.dll") + Quoted("Velkarta.exe"));
    // The server's program holds "error", "_end" and "connect_ok" among its bytes: the
    // download takes the announced size byte for byte.
    const std::string served = ReadWholeFile(uploaderDir + "\\" + uploaderName);
    ASSERT_NE(served.find("error_end"), std::string::npos);
    EXPECT_TRUE(SameBytes(ReadWholeFile(updater->File("~$uploader.exe")), served));
    EXPECT_EQ(ReadWholeFile(uploader), "old uploader");
    EXPECT_TRUE(Logged("検証されていない接続で取得したため、置き換えずに残しました_" + updater->File("~$uploader.exe")));
    EXPECT_TRUE(ModalRecorder::Calls().empty());
    EXPECT_TRUE(server->LogHas("UPD GetFileSize,velkarta," + SjisToUtf8(uploaderName)));  // the log is UTF-8
    EXPECT_TRUE(server->LogHas("UPD end"));
}

TEST_F(UpdateCheckTest, ATricklingUpdateServerAnswerIsWaitedForAsAWhole)
{
    // The update server sends a space every 200 ms in place of the uploader's time, for
    // 60 s: the question is given up after ZFTP_WAIT_MS as a whole, and so is the closing
    // "end" that meets the same spaces.
    ASSERT_EQ(server->Admin("set trickle GetFileModify"), "ok");
    ZSetUpdateServer("localhost", server->UpdatePort());
    char result[4096] = "";
    const DWORD start = GetTickCount();
    IsNeedUpdate(&files, result, updater->Path().c_str(), "uploader.exe", "velkarta");
    const DWORD spent = GetTickCount() - start;
    ZSetUpdateServer("", 54334);
    EXPECT_GE(spent, 9500u);
    EXPECT_LT(spent, 40000u);
    EXPECT_EQ(std::string(result), "");
    EXPECT_FALSE(FileExists(updater->File("~$uploader.exe"))) << "nothing fetched without the server's time";
}

TEST_F(UpdateCheckTest, FailedListingIsAFailedCheck)
{
    AddProgramFile("Velkarta.exe");  // would be reported by a listing that came whole
    struct Case {
        const char* fault;
        bool quit;  // the session is still there to be quit
    } cases[] = {
        {"reuse required", false},                             // "522", and the server ends the session
        {"list_reply 451 Local error in processing.", false},  // opened, then not confirmed
    };
    for (const Case& c : cases) {
        server->Reset();
        log->lines.clear();
        ASSERT_EQ(server->Admin(std::string("set ") + c.fault), "ok");
        Run(ZUPDATE_CHECK_FAILED);
        EXPECT_STREQ(data.NeedUpdateFileStr, "untouched") << c.fault;
        EXPECT_TRUE(Logged("更新確認: サーバーのファイル一覧を取得できなかったため、更新の有無を確認できませんでした"))
            << c.fault;
        EXPECT_EQ(server->LogHas("QUIT"), c.quit) << c.fault;
    }
}

TEST_F(UpdateCheckTest, ListingTimesAreReadInTheAccountsZone)
{
    // On a Japanese clock, a server file written five hours after the local copy is
    // newer, whichever zone the server lists its times in, once the account says which.
    struct Case {
        const char* serverZone;   // the stand-in's listing_tz
        const char* accountZone;  // the account's FtpListingTimeZone
    } cases[] = {
        {"utc", "UTC"},      // vsftpd's default
        {"+540", "+09:00"},  // vsftpd with use_localtime=YES in Japan
        {"+540", "local"},
    };
    for (const Case& c : cases) {
        for (bool serverNewer : {true, false}) {
            server->Reset();
            files.Release();
            ASSERT_EQ(server->Admin(std::string("set listing_tz ") + c.serverZone), "ok");
            strcpy(data.FtpListingTimeZone, c.accountZone);
            const Wall earlier = DaysAgo(1, 4, 30), later = DaysAgo(1, 9, 30);
            SetServerTime(serverDir + "\\ZFC.dll", serverNewer ? later : earlier);
            WriteWholeFile(Local("ZFC.dll"), "local copy");
            SetLocalTime(Local("ZFC.dll"), serverNewer ? earlier : later);
            AddProgramFile("ZFC.dll");
            Run();
            EXPECT_EQ(std::string(data.NeedUpdateFileStr), serverNewer ? Quoted("ZFC.dll") : "")
                << c.serverZone << " " << c.accountZone << (serverNewer ? " server newer" : " local newer");
        }
    }
}

// ---------------------------------------------------------------------------
// Passwords: no copy of the PASS command is left in the process once it is sent.

namespace {

const unsigned char kMask = 0x5A;

// How often the masked bytes (each XOR kMask) occur, as they are or as UTF-16, in the
// process's readable memory. The needle is kept masked, so that the search itself
// leaves no plain copy to find. (A freed heap block keeps its bytes but for its first
// few, which the heap reuses: callers search for the password's second half.)
int CountInMemory(const std::vector<unsigned char>& masked)
{
    std::vector<unsigned char> wideMasked;
    for (unsigned char c : masked) {
        wideMasked.push_back(c);
        wideMasked.push_back(kMask);  // the zero high byte
    }
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    std::vector<unsigned char> chunk(1 << 20);
    int found = 0;
    const DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                           PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    auto* p = static_cast<unsigned char*>(si.lpMinimumApplicationAddress);
    MEMORY_BASIC_INFORMATION mbi;
    while (p < si.lpMaximumApplicationAddress && VirtualQuery(p, &mbi, sizeof mbi)) {
        auto* base = static_cast<unsigned char*>(mbi.BaseAddress);
        if (mbi.State == MEM_COMMIT && (mbi.Protect & readable) && !(mbi.Protect & PAGE_GUARD)) {
            for (SIZE_T off = 0; off < mbi.RegionSize; off += chunk.size()) {
                SIZE_T want = std::min<SIZE_T>(chunk.size(), mbi.RegionSize - off), got = 0;
                if (!ReadProcessMemory(GetCurrentProcess(), base + off, chunk.data(), want, &got)) continue;
                const std::vector<unsigned char>* needles[] = {&masked, &wideMasked};
                for (const auto* needle : needles) {
                    const size_t n = needle->size();
                    for (size_t i = 0; i + n <= got; ++i) {
                        size_t k = 0;
                        while (k < n && (chunk[i + k] ^ kMask) == (*needle)[k]) ++k;
                        if (k == n) ++found;
                    }
                }
                // The chunk lies in the memory searched too: it must not hold a find.
                SecureZeroMemory(chunk.data(), chunk.size());
            }
        }
        p = base + mbi.RegionSize;
    }
    return found;
}

// A fresh password written straight into `out`, and its masked copy in `masked`,
// without a plain copy anywhere else.
void NewPassword(char* out, size_t length, std::vector<unsigned char>& masked)
{
    const char letters[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(out), static_cast<ULONG>(length), BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    masked.clear();
    for (size_t i = 0; i < length; ++i) {
        out[i] = letters[static_cast<unsigned char>(out[i]) % (sizeof letters - 1)];
        masked.push_back(static_cast<unsigned char>(out[i]) ^ kMask);
    }
    out[length] = '\0';
}

}  // namespace

TEST_F(UpdateCheckTest, NoCopyOfThePasswordIsLeftBehind)
{
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {{"TLS update check", false}, {"plain login", true}};
    for (const Case& c : cases) {
        server->Reset();
        std::vector<unsigned char> masked;
        NewPassword(data.FtpPassword, 40, masked);
        masked.erase(masked.begin(), masked.begin() + 20);
        ASSERT_EQ(CountInMemory(masked), 1) << c.name;  // the account's own copy
        ASSERT_EQ(server->Admin("user secret * update"), "ok");  // any password
        strcpy(data.FtpUserName, "secret");
        if (c.plain) {
            ASSERT_EQ(server->Admin("set plain_login 1"), "ok");
            char port[16];
            snprintf(port, sizeof port, "%d", server->Port());
            SOCKET sock = INVALID_SOCKET;
            in_addr address{};
            EXPECT_EQ(ReConnect(&sock, "localhost", port, "secret", data.FtpPassword, &address), 1) << c.name;
            ZCloseSocket(sock);
        } else {
            Run();
        }
        EXPECT_TRUE(server->LogHas("OPTS UTF8 ON")) << c.name << ": the login went through";
        SecureZeroMemory(data.FtpPassword, sizeof data.FtpPassword);
        EXPECT_EQ(CountInMemory(masked), 0) << c.name;
    }
}

TEST_F(UpdateCheckTest, FetchesEveryListedUpdaterFileWithItsSizeAndDigest)
{
    OldLocalUpdater();
    ZUpdaterFileRecord records[5] = {};
    ASSERT_EQ(ZFetchUpdaterFiles(&data, updater->Path().c_str(), records), 4) << "msvcr100d.dll is not listed";
    EXPECT_STREQ(records[0].name, "ZFC.dll");
    EXPECT_STREQ(records[3].name, "ZUpdater.exe");
    const std::string bytes = ReadWholeFile(serverDir + "\\ZUpdater.exe");
    EXPECT_EQ(ReadWholeFile(updater->File("ZUpdater.exe")), bytes) << "fetched even when not newer";
    EXPECT_EQ(records[3].size, static_cast<long long>(bytes.size()));
    EXPECT_EQ(std::string(records[3].sha256), Sha256Hex(bytes));
    char hex[65] = {};
    long long size = 0;
    ASSERT_TRUE(ZFileSha256(updater->File("wait.gif").c_str(), hex, &size));
    EXPECT_STREQ(hex, records[2].sha256);
    EXPECT_FALSE(FileExists(updater->File("~$ZUpdater.exe")));
    EXPECT_STREQ(data.NeedUpdateFileStr, "untouched");
}

TEST_F(UpdateCheckTest, ABrokenFetchFailsAndKeepsTheFilesItHad)
{
    ASSERT_EQ(server->Admin("set truncate 100"), "ok");
    const std::string mine = OldLocalUpdater();
    ZUpdaterFileRecord records[5] = {};
    EXPECT_EQ(ZFetchUpdaterFiles(&data, updater->Path().c_str(), records), -1);
    EXPECT_EQ(ReadWholeFile(mine), "old updater");
    EXPECT_FALSE(FileExists(updater->File("~$ZFC.dll")));
    strcpy(data.FtpPassword, "wrong");
    server->Admin("set truncate -1");
    EXPECT_EQ(ZFetchUpdaterFiles(&data, updater->Path().c_str(), records), -1);
}

// ---------------------------------------------------------------------------
// The transfers' bounds: a listing or a file that outlasts its deadline, however steadily
// the server sends, fails within it; a file listed larger than the cap is never asked
// for; a stop request ends a download under way. None of them leaves a partial file in
// place of a good one.

namespace {

// Shortened bounds for the length of a test.
class Bounds {
public:
    explicit Bounds(DWORD listingMs, DWORD fileMs, long long fileMaxBytes = ZUpdateTransferBounds{}.fileMaxBytes)
    {
        ZUpdateTransferBounds b;
        b.listingMs = listingMs;
        b.fileMs = fileMs;
        b.fileMaxBytes = fileMaxBytes;
        ZSetUpdateTransferBounds(b);
    }
    ~Bounds() { ZSetUpdateTransferBounds({}); }
};

}  // namespace

TEST_F(UpdateCheckTest, AListingPastItsDeadlineIsAFailedCheck)
{
    // The server lists folder lines without end, one every 20 ms (its size bound lies five
    // minutes away).
    Bounds bounds(3000, 3000);
    AddProgramFile("Velkarta.exe");
    ASSERT_EQ(server->Admin("set flood * 20"), "ok");
    const DWORD start = GetTickCount();
    Run(ZUPDATE_CHECK_FAILED);
    const DWORD spent = GetTickCount() - start;
    EXPECT_LT(spent, 8000u);
    EXPECT_STREQ(data.NeedUpdateFileStr, "untouched");
    EXPECT_TRUE(Logged("更新確認: サーバーのファイル一覧を取得できなかったため、更新の有無を確認できませんでした"));
}

TEST_F(UpdateCheckTest, AFilePastItsDeadlineReplacesNothing)
{
    // Each byte of the files in a TLS record of its own, 20 ms apart: ZFC.dll alone would
    // take nearly three minutes.
    Bounds bounds(3000, 3000);
    const std::string mine = OldLocalUpdater();
    AddProgramFile("Velkarta.exe");
    ASSERT_EQ(server->Admin("set drip 20"), "ok");
    DWORD start = GetTickCount();
    Run();
    EXPECT_LT(GetTickCount() - start, 15000u) << "the check";
    EXPECT_EQ(std::string(data.NeedUpdateFileStr), Quoted("Velkarta.exe")) << "the listing came whole";
    EXPECT_EQ(ReadWholeFile(mine), "old updater");
    EXPECT_FALSE(FileExists(updater->File("ZFC.dll")));
    EXPECT_TRUE(Logged("更新確認: ダウンロードが完了しなかったため置き換えませんでした_ZFC.dll"));

    log->lines.clear();
    ZUpdaterFileRecord records[5] = {};
    start = GetTickCount();
    EXPECT_EQ(ZFetchUpdaterFiles(&data, updater->Path().c_str(), records), -1);
    EXPECT_LT(GetTickCount() - start, 15000u) << "the fetch";
    EXPECT_EQ(ReadWholeFile(mine), "old updater");
    EXPECT_FALSE(FileExists(updater->File("ZFC.dll")));
    EXPECT_FALSE(FileExists(updater->File("~$ZFC.dll")));
    EXPECT_TRUE(Logged("更新プログラムの取得: 取得できませんでした_ZFC.dll"));
}

TEST_F(UpdateCheckTest, AFileListedLargerThanTheCapIsNeverAskedFor)
{
    const std::string mine = OldLocalUpdater();
    const std::string served = ReadWholeFile(serverDir + "\\ZUpdater.exe");
    // Every updater file on the server is larger than this cap.
    Bounds bounds(30000, 30000, 5000);
    Run();
    EXPECT_EQ(ReadWholeFile(mine), "old updater");
    EXPECT_FALSE(server->LogHas("RETR"));
    EXPECT_TRUE(Logged("更新確認: ファイルが大きすぎるため取得しませんでした_ZUpdater.exe"));

    server->Reset();
    log->lines.clear();
    ZUpdaterFileRecord records[5] = {};
    EXPECT_EQ(ZFetchUpdaterFiles(&data, updater->Path().c_str(), records), -1);
    EXPECT_EQ(ReadWholeFile(mine), "old updater");
    EXPECT_FALSE(server->LogHas("RETR"));
    EXPECT_FALSE(FileExists(updater->File("~$ZFC.dll")));
    EXPECT_TRUE(Logged("更新プログラムの取得: ファイルが大きすぎるため取得しませんでした_ZFC.dll"));
}

TEST_F(UpdateCheckTest, TheDefaultCapRefusesAFileLargerThanAnyUpdate)
{
    LargeFileOnServer big(server, "ZUpdater.exe", ZUpdateTransferBounds{}.fileMaxBytes + 1);
    ASSERT_TRUE(big.Made());
    SetServerTime(serverDir + "\\ZUpdater.exe", DaysAgo(1, 9, 30));
    ZUpdaterFileRecord records[5] = {};
    EXPECT_EQ(ZFetchUpdaterFiles(&data, updater->Path().c_str(), records), -1);
    EXPECT_TRUE(server->LogHas("RETR /ZFC.dll"));
    EXPECT_FALSE(server->LogHas("RETR /ZUpdater.exe"));
    EXPECT_FALSE(FileExists(updater->File("~$ZUpdater.exe")));
    EXPECT_TRUE(Logged("更新プログラムの取得: ファイルが大きすぎるため取得しませんでした_ZUpdater.exe"));
}

TEST_F(UpdateCheckTest, AStopRequestEndsADownloadUnderWay)
{
    // The files come a byte every 20 ms, well within every bound: only the stop ends them.
    OldLocalUpdater();
    ASSERT_EQ(server->Admin("set drip 20"), "ok");
    struct Fetch {
        ZUpdateCheckData* data;
        std::string folder;
        int result = 0;
    } fetch{&data, updater->Path()};
    HANDLE t = CreateThread(
        nullptr, 0,
        [](LPVOID arg) -> DWORD {
            auto* f = static_cast<Fetch*>(arg);
            ZUpdaterFileRecord records[5] = {};
            f->result = ZFetchUpdaterFiles(f->data, f->folder.c_str(), records);
            return 0;
        },
        &fetch, 0, nullptr);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return FileExists(updater->File("~$ZFC.dll")); }, 20000)) << "the download began";
    const DWORD start = GetTickCount();
    data.StopRequested = 1;
    const bool ended = WaitForSingleObject(t, 120000) == WAIT_OBJECT_0;
    const DWORD spent = GetTickCount() - start;
    CloseHandle(t);
    ASSERT_TRUE(ended);
    EXPECT_LT(spent, 15000u);
    EXPECT_EQ(fetch.result, -1);
    EXPECT_FALSE(FileExists(updater->File("ZFC.dll")));
    EXPECT_FALSE(FileExists(updater->File("~$ZFC.dll")));
}

// The listing's passive port never accepts (the connection attempts are dropped, as by a
// firewall): the check fails by the listing's deadline, not after the system's own two
// minutes of connect, and a stop ends the connect at once.
TEST_F(UpdateCheckTest, ADataPortThatNeverAcceptsEndsTheListingByItsDeadlineOrAStop)
{
    AddProgramFile("Velkarta.exe");
    ASSERT_EQ(server->Admin("set pasv_drop 1"), "ok");
    {
        Bounds bounds(3000, 3000);
        const DWORD start = GetTickCount();
        Run(ZUPDATE_CHECK_FAILED);
        const DWORD spent = GetTickCount() - start;
        std::printf("the check with a dropping data port: %lu ms\n", spent);
        EXPECT_LT(spent, 8000u);
        EXPECT_STREQ(data.NeedUpdateFileStr, "untouched");
        EXPECT_TRUE(Logged("更新確認: サーバーのファイル一覧を取得できなかったため、更新の有無を確認できませんでした"));
    }

    // With the programs' bounds (the listing's thirty seconds): the stop.
    server->Reset();
    ASSERT_EQ(server->Admin("set pasv_drop 1"), "ok");
    HANDLE t = CreateThread(nullptr, 0, SSL_CreateNeedUpdateThread, &data, 0, nullptr);
    ASSERT_NE(t, nullptr);
    const bool asked = PumpUntil([&] { return server->LogHas("PASV"); }, 20000);
    const DWORD start = GetTickCount();
    data.StopRequested = 1;
    const bool ended = WaitForSingleObject(t, 120000) == WAIT_OBJECT_0;
    const DWORD spent = GetTickCount() - start;
    CloseHandle(t);
    ASSERT_TRUE(asked) << "the listing's data connection was asked for";
    ASSERT_TRUE(ended);
    std::printf("stopped while the data port dropped the connect: ended after %lu ms\n", spent);
    EXPECT_LT(spent, 1500u);
    EXPECT_STREQ(data.NeedUpdateFileStr, "untouched");
    EXPECT_FALSE(server->LogHas("QUIT")) << "a stopped session sends nothing more";
}

// A server that never answers QUIT: the check ends within the close's bound after its
// work, not after the QUIT's own ten seconds and a TLS close of its own.
TEST_F(UpdateCheckTest, AServerSilentOnQuitHoldsTheCheckOnlyForTheClosesBound)
{
    AddProgramFile("Velkarta.exe");
    ASSERT_EQ(server->Admin("set silent QUIT"), "ok");
    const DWORD start = GetTickCount();
    Run();
    const DWORD spent = GetTickCount() - start;
    std::printf("the check with a server silent on QUIT: %lu ms\n", spent);
    EXPECT_EQ(std::string(data.NeedUpdateFileStr), Quoted("Velkarta.exe"));
    EXPECT_TRUE(server->LogHas("QUIT"));
    EXPECT_LT(spent, ZUpdateTransferBounds{}.closeMs + 4000);
}
