// The reference-file sync against the stand-in data server: what a mirror and a fetch
// bring and delete, the keep-alive's new logins, failed transfers and listings that
// keep what is there, servers that are dead, silent, slow, flooding or not trusted, and
// listed names that are no local names.
#include <gtest/gtest.h>

#include <winsock2.h>
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "FtpsStandin.h"
#include "Shared/DataServerSync.h"
#include "ZFtpSocket.h"

namespace {

class Recorder : public DataSyncReporter {
public:
    void Log(const char* line) override { lines.push_back(line); }
    void Status(const char* text) override { statuses.push_back(text); }
    bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    std::vector<std::string> lines, statuses;
};

class DataSyncTest : public StandinTest {
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        static int serial = 0;
        user = "sync" + std::to_string(++serial);
        home = server->RootDir() + "\\" + user;
        CreateDirectoryA(home.c_str(), nullptr);
        CreateDirectoryA((home + "\\marketday").c_str(), nullptr);
        CreateDirectoryA((home + "\\others").c_str(), nullptr);
        ASSERT_EQ(server->Admin("user " + user + " pw-" + user + " " + user), "ok");
        local = server->NewLocalDir(user.c_str());
        CreateDirectoryA((local + "\\marketday").c_str(), nullptr);
        CreateDirectoryA((local + "\\others").c_str(), nullptr);
    }
    DataServerLogin Login()
    {
        DataServerLogin l;
        l.host = "localhost";
        l.port = std::to_string(server->Port());
        l.user = user;
        l.password = "pw-" + user;
        return l;
    }
    void Serve(const std::string& rel, const std::string& bytes) { WriteWholeFile(home + "\\" + rel, bytes); }
    std::string Local(const std::string& rel) { return local + "\\" + rel; }
    std::vector<DataSyncItem> Items()
    {
        return {{true, "/marketday", "", Local("marketday")},
                {false, "/others", "bunkatsudata.csv", Local("others")},
                {false, "/others", "code_info.csv", Local("others")}};
    }
    int Count(const std::string& prefix)
    {
        int n = 0;
        for (const std::string& line : server->Log()) n += line.rfind(prefix, 0) == 0;
        return n;
    }
    // Bounds whose last step may start `lastStartMs` after the session's start.
    static DataSyncBounds LastStartAfter(DWORD lastStartMs)
    {
        DataSyncBounds bounds;
        bounds.lastStartMs = lastStartMs;
        bounds.deadlineMs = lastStartMs + ZFTP_WAIT_MS;
        return bounds;
    }
    DWORD TimedSync(const DataServerLogin& login, DataSyncBounds bounds = {})
    {
        const DWORD started = GetTickCount();
        DataServerSession session(login, &recorder, bounds);
        SyncServerData(session, Items());
        session.Close();
        return GetTickCount() - started;
    }

    std::string user, home, local;
    Recorder recorder;
};

}  // namespace

TEST_F(DataSyncTest, MirrorAndFetchBringWhatIsNewAndDropWhatTheServerNoLongerLists)
{
    Serve("marketday\\marketday_jpn.csv", "2024-01-04\r\n");
    Serve("marketday\\marketday_usa.csv", "2024-01-02\r\n");
    CreateDirectoryA((home + "\\marketday\\sub").c_str(), nullptr);
    Serve("marketday\\sub\\extra.csv", "x");
    Serve("others\\bunkatsudata.csv", "2024-06-28,7203,2\r\n");
    Serve("others\\code_info.csv", "7203,a,b,c\r\n");
    WriteWholeFile(Local("marketday\\marketday_jpn.csv"), "LOCAL-COPY\r\n");  // same size, newer
    SetFileTimeUtc(Local("marketday\\marketday_jpn.csv"), 2099, 1, 1, 0, 0);
    WriteWholeFile(Local("marketday\\stale.csv"), "old");
    CreateDirectoryA(Local("marketday\\keep").c_str(), nullptr);
    WriteWholeFile(Local("others\\code_info.csv"), "old list");

    TimedSync(Login());
    EXPECT_EQ(ReadWholeFile(Local("marketday\\marketday_jpn.csv")), "LOCAL-COPY\r\n");
    EXPECT_EQ(ReadWholeFile(Local("marketday\\marketday_usa.csv")), "2024-01-02\r\n");
    EXPECT_EQ(ReadWholeFile(Local("marketday\\sub\\extra.csv")), "x");
    EXPECT_FALSE(FileExists(Local("marketday\\stale.csv")));
    EXPECT_TRUE(FileExists(Local("marketday\\keep"))) << "local folders are never deleted";
    EXPECT_EQ(ReadWholeFile(Local("others\\bunkatsudata.csv")), "2024-06-28,7203,2\r\n");
    EXPECT_EQ(ReadWholeFile(Local("others\\code_info.csv")), "7203,a,b,c\r\n");
    EXPECT_EQ(Count("RETR"), 4);
    EXPECT_TRUE(recorder.Has("サーバー接続_/marketday"));
    EXPECT_TRUE(recorder.Has("LIST_OK"));
    EXPECT_TRUE(recorder.Has("needupdata_marketday_usa.csv"));
    EXPECT_FALSE(recorder.Has("needupdata_marketday_jpn.csv"));
    EXPECT_TRUE(recorder.Has("サーバー接続完了_/marketday"));
    const std::vector<std::string> log = server->Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "NOOP ") << "the session ends with NOOP and QUIT";
    EXPECT_EQ(log.back(), "QUIT ");

    // A server file listed newer than the local copy comes again; the same sizes and
    // times stay.
    SetFileTimeUtc(Local("marketday\\marketday_jpn.csv"), 2001, 1, 1, 0, 0);
    server->Reset();
    TimedSync(Login());
    EXPECT_EQ(ReadWholeFile(Local("marketday\\marketday_jpn.csv")), "2024-01-04\r\n");
    EXPECT_EQ(Count("RETR"), 1);
}

// What the mirror does with each local file by what the server lists: kept when listed
// with its size and no later time, fetched when listed otherwise, deleted when not listed
// (names compare byte for byte, case included) or listed first as a folder; of a name
// listed twice the first entry decides.
TEST_F(DataSyncTest, TheMirrorKeepsFetchesOrDeletesEachLocalFileByWhatTheListingSays)
{
    enum Outcome { Kept, Fetched, Deleted };
    struct Case {
        const char* what;
        const char* local;   // the local file, "local!"
        const char* served;  // the server's file, "server" ("": none)
        bool otherSize;      // the server's file is "server, longer"
        bool localOlder;     // the local file was written long before the listed time
        Outcome outcome;     // of the server's name (of the local one when the server has none)
    } const cases[] = {
        {"listed, same size, not older", "kept.csv", "kept.csv", false, false, Kept},
        {"listed, same size, older", "older.csv", "older.csv", false, true, Fetched},
        {"listed, another size", "size.csv", "size.csv", true, false, Fetched},
        {"not listed", "gone.csv", "", false, false, Deleted},
        {"listed in another case only", "Days.csv", "days.csv", false, false, Fetched},
        {"listed, a trail byte 0x5C in the name", "表ソ.csv", "表ソ.csv", false, false, Kept},
        {"not listed, a trail byte 0x5C in the name", "ソ表.csv", "", false, false, Deleted},
        {"listed first as a file, then as a folder", "dup.csv", "dup.csv", false, false, Kept},
        {"listed as a folder", "sub", "", false, false, Deleted},
    };
    const std::string folder = Local("marketday");
    for (const Case& c : cases) {
        if (c.served[0]) Serve(std::string("marketday\\") + c.served, c.otherSize ? "server, longer" : "server");
        WriteWholeFile(folder + "\\" + c.local, "local!");
        if (c.localOlder) {
            ASSERT_TRUE(SetFileTimeUtc(folder + "\\" + c.local, 2001, 1, 1, 0, 0));
        }
    }
    CreateDirectoryA((home + "\\marketday\\sub").c_str(), nullptr);
    Serve("marketday\\sub\\in.csv", "inside");
    ASSERT_EQ(server->Admin("set list_extra dup.csv/"), "ok");
    TimedSync(Login());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder + "\\" + (c.served[0] ? c.served : c.local);
        const std::string expected = c.outcome == Kept ? "local!" : c.otherSize ? "server, longer" : "server";
        if (c.outcome == Deleted) {
            EXPECT_FALSE(FileExists(path) && !(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY));
        } else {
            EXPECT_EQ(ReadWholeFile(path), expected);
        }
    }
    EXPECT_EQ(ReadWholeFile(folder + "\\sub\\in.csv"), "inside") << "the folder that took the file's place";
}

TEST(DataSyncProgress, WholePercentOfTheBytesToFetchCutNotRounded)
{
    struct Case {
        long long done, total;
        int percent;
    } const cases[] = {{0, 200, 0}, {1, 3, 33}, {2, 3, 66}, {199, 200, 99}, {200, 200, 100}, {0, 0, 100}, {5, 0, 100}};
    for (const Case& c : cases) EXPECT_EQ(DownloadPercent(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

TEST_F(DataSyncTest, TheStatusCountsTheFolderInWholePercentAndEachItemEndsWithItsLine)
{
    Serve("marketday\\marketday_jpn.csv", std::string(100000, 'j'));
    Serve("marketday\\marketday_usa.csv", std::string(100000, 'u'));
    Serve("others\\bunkatsudata.csv", std::string(30000, 's'));
    TimedSync(Login());
    ASSERT_EQ(ReadWholeFile(Local("marketday\\marketday_usa.csv")).size(), 100000u);
    std::vector<int> percents;
    for (const std::string& s : recorder.statuses) {
        const std::string head = "ダウンロード中";
        if (s.rfind(head, 0) != 0) continue;
        ASSERT_EQ(s.substr(s.size() - 2), "％") << s;
        percents.push_back(std::atoi(s.substr(head.size()).c_str()));
    }
    ASSERT_FALSE(percents.empty()) << "the download shows its progress";
    // The folder's two files count as one total: the first one whole is half of it.
    EXPECT_NE(std::find(percents.begin(), percents.end(), 50), percents.end());
    EXPECT_NE(std::find_if(percents.begin(), percents.end(), [](int p) { return p > 0 && p < 50; }), percents.end());
    EXPECT_GE(std::count(percents.begin(), percents.end(), 100), 2) << "the folder's end and the file's end";
    EXPECT_EQ(recorder.statuses.back(), "") << "the status is cleared at the end";
    EXPECT_TRUE(recorder.Has("サーバー接続完了_/marketday"));
    EXPECT_TRUE(recorder.Has("サーバー接続完了_/others")) << "a fetched file ends with the line too";
}

TEST_F(DataSyncTest, KeepAliveLogsInAgainAfterATimeoutOrTenStrayReplies)
{
    Serve("others\\bunkatsudata.csv", "splits");
    DataServerSession session(Login(), &recorder);
    ASSERT_TRUE(session.Login());
    server->Admin("set noop 421");
    EXPECT_TRUE(session.KeepAliveFetchFile("/others", "bunkatsudata.csv", Local("others").c_str()));
    EXPECT_EQ(Count("USER"), 2);
    EXPECT_TRUE(recorder.Has("サーバー再接続_成功"));
    EXPECT_EQ(ReadWholeFile(Local("others\\bunkatsudata.csv")), "splits");

    server->Admin("set noop stray 3");
    EXPECT_TRUE(session.KeepAliveFetchFile("/others", "bunkatsudata.csv", Local("others").c_str()));
    EXPECT_EQ(Count("USER"), 2) << "fewer than ten stray replies keep the session";

    server->Admin("set noop stray 10");
    const DWORD started = GetTickCount();
    EXPECT_TRUE(session.KeepAliveFetchFile("/others", "bunkatsudata.csv", Local("others").c_str()));
    const DWORD took = GetTickCount() - started;
    EXPECT_EQ(Count("USER"), 3);
    EXPECT_GE(took, 2500u);
    EXPECT_LT(took, 8000u);
    session.Close();
}

TEST_F(DataSyncTest, FailedTransfersAndListingsKeepWhatIsThere)
{
    Serve("others\\bunkatsudata.csv", "the new split list");
    Serve("marketday\\marketday_jpn.csv", "2024-01-04\r\n");
    WriteWholeFile(Local("others\\bunkatsudata.csv"), "good old copy");
    for (const char* fault : {"refuse_retr 1", "truncate 5"}) {
        server->Reset();
        server->Admin(std::string("set ") + fault);
        TimedSync(Login());
        EXPECT_EQ(ReadWholeFile(Local("others\\bunkatsudata.csv")), "good old copy") << fault;
        EXPECT_FALSE(FileExists(Local("others\\~$bunkatsudata.csv"))) << fault;
    }
    WriteWholeFile(Local("marketday\\stale.csv"), "kept");
    DeleteFileA(Local("marketday\\marketday_jpn.csv").c_str());
    server->Reset();
    server->Admin("set list_reply 451 Requested action aborted.");
    TimedSync(Login());
    EXPECT_TRUE(FileExists(Local("marketday\\stale.csv"))) << "an unconfirmed listing deletes nothing";
    EXPECT_FALSE(FileExists(Local("marketday\\marketday_jpn.csv")));
}

TEST_F(DataSyncTest, NamesThatLeaveTheFolderAreNeverUsed)
{
    const std::string hostFolder = WindowsToHostPath(home + "\\marketday");
    ASSERT_FALSE(hostFolder.empty());
    WriteWholeFile(HostToWindowsPath(hostFolder + "/..\\evil.csv"), "evil");
    Serve("marketday\\marketday_jpn.csv", "2024-01-04\r\n");
    TimedSync(Login());
    EXPECT_EQ(ReadWholeFile(Local("marketday\\marketday_jpn.csv")), "2024-01-04\r\n");
    EXPECT_FALSE(FileExists(Local("evil.csv")));
    EXPECT_FALSE(FileExists(Local("marketday\\..\\evil.csv")));
}

TEST_F(DataSyncTest, DeadSilentAndUntrustedServersEndQuicklyAndNeverSeeTheUser)
{
    SOCKET probe = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&any), sizeof any);
    int length = sizeof any;
    getsockname(probe, reinterpret_cast<sockaddr*>(&any), &length);
    closesocket(probe);
    DataServerLogin dead = Login();
    dead.port = std::to_string(ntohs(any.sin_port));
    EXPECT_LT(TimedSync(dead), 3000u);

    server->Admin("set cert untrusted");
    EXPECT_LT(TimedSync(Login()), 5000u);
    EXPECT_EQ(Count("USER"), 0);

    server->Reset();
    server->Admin("set silent AUTH");
    const DWORD silent = TimedSync(Login());
    EXPECT_LT(silent, DATASYNC_DEADLINE_MS);
    EXPECT_EQ(Count("USER"), 0);
    EXPECT_TRUE(recorder.lines.empty()) << "a failed login ends the sync before any item";
}

TEST_F(DataSyncTest, APinnedCertificateIsTheOnlyOneAccepted)
{
    Serve("others\\bunkatsudata.csv", "pinned");
    server->Admin("set cert untrusted");
    DataServerLogin login = Login();
    login.pinSha256 = Sha256Hex(ReadWholeFile(server->CertDir() + "\\untrusted.der"));
    TimedSync(login);
    EXPECT_EQ(ReadWholeFile(Local("others\\bunkatsudata.csv")), "pinned");
    server->Reset();
    login.pinSha256 = std::string(64, 'a');
    server->Admin("set cert trusted");
    TimedSync(login);
    EXPECT_EQ(Count("USER"), 0) << "a certificate other than the pinned one is refused";
}

// A server that sends a file slowly without end, or lists folders without end: the sync
// still ends within its deadline, keeps the old copy and goes no deeper than a few levels.
TEST_F(DataSyncTest, ASlowTransferAndAnEndlessFolderTreeEndWithinTheDeadline)
{
    Serve("others\\bunkatsudata.csv", std::string(4000, 'x'));
    WriteWholeFile(Local("others\\bunkatsudata.csv"), "good old copy");
    server->Admin("set drip 20");  // 4000 bytes take 80 s
    EXPECT_LT(TimedSync(Login()), DATASYNC_DEADLINE_MS + 2000);
    EXPECT_EQ(ReadWholeFile(Local("others\\bunkatsudata.csv")), "good old copy");
    EXPECT_FALSE(FileExists(Local("others\\~$bunkatsudata.csv")));

    server->Reset();
    std::string deep = home + "\\marketday";
    for (int level = 0; level < 12; ++level) CreateDirectoryA((deep += "\\d").c_str(), nullptr);
    WriteWholeFile(deep + "\\bottom.csv", "far down");
    EXPECT_LT(TimedSync(Login()), DATASYNC_DEADLINE_MS + 2000);
    std::string mirrored = Local("marketday");
    int levels = 0;
    while (GetFileAttributesA((mirrored += "\\d").c_str()) != INVALID_FILE_ATTRIBUTES) ++levels;
    EXPECT_LE(levels, 5) << "no deeper than the mirror goes";
    EXPECT_FALSE(FileExists(mirrored + "\\bottom.csv"));
}

// The file's TLS record comes a byte at a time, each byte well within the wait for a
// piece: the transfer ends by the transfers' deadline, not when the record is whole (some
// twenty seconds) nor after a piece's own wait.
TEST_F(DataSyncTest, AFileRecordSentAByteAtATimeEndsByTheTransfersDeadline)
{
    Serve("others\\bunkatsudata.csv", std::string(4000, 'x'));
    WriteWholeFile(Local("others\\bunkatsudata.csv"), "good old copy");
    ASSERT_EQ(server->Admin("set tls_trickle DATA"), "ok");
    ASSERT_EQ(server->Admin("set tls_trickle_ms 5"), "ok");  // the listing's line takes half a second
    const DataSyncBounds bounds = LastStartAfter(4000);
    const DWORD started = GetTickCount();
    DataServerSession session(Login(), &recorder, bounds);
    ASSERT_TRUE(session.Login());
    EXPECT_FALSE(session.FetchFtpFile("/others", "bunkatsudata.csv", Local("others").c_str()));
    const DWORD took = GetTickCount() - started;
    session.Close();
    EXPECT_TRUE(recorder.Has("needupdata_bunkatsudata.csv")) << "the transfer started";
    EXPECT_LT(took, bounds.lastStartMs + 3000) << "the transfer ended by its deadline";
    EXPECT_EQ(ReadWholeFile(Local("others\\bunkatsudata.csv")), "good old copy");
    EXPECT_FALSE(FileExists(Local("others\\~$bunkatsudata.csv")));
}

// The replies to the closing NOOP and QUIT come a byte a second: each is waited for its
// three seconds as a whole.
TEST_F(DataSyncTest, TheClosingRepliesAreWaitedForTheirBoundAsAWhole)
{
    ASSERT_EQ(server->Admin("set tls_trickle NOOP"), "ok");
    DataServerSession session(Login(), &recorder);
    ASSERT_TRUE(session.Login());
    const DWORD started = GetTickCount();
    session.Close();
    const DWORD took = GetTickCount() - started;
    EXPECT_GE(took, 2500u) << "the NOOP's reply was waited for";
    EXPECT_LT(took, 8000u);
    EXPECT_FALSE(session.IsOpen());
}

namespace {

size_t PeakWorkingSet()
{
    PROCESS_MEMORY_COUNTERS m{};
    m.cb = sizeof m;
    GetProcessMemoryInfo(GetCurrentProcess(), &m, sizeof m);
    return m.PeakWorkingSetSize;
}

}  // namespace

// A server that lists a folder without end: the listing is given up at its size bound,
// long before the sync's deadline and without holding what came, and nothing local
// changes on it; the next item is fetched after a new login.
TEST_F(DataSyncTest, AnEndlessListingIsGivenUpAtItsSizeBound)
{
    Serve("marketday\\marketday_jpn.csv", "2024-01-04\r\n");
    Serve("others\\bunkatsudata.csv", "splits");
    WriteWholeFile(Local("marketday\\keep.csv"), "kept");
    server->Admin("set flood /marketday");
    const size_t peak = PeakWorkingSet();
    const DWORD took = TimedSync(Login());
    EXPECT_LT(took, 10000u) << "the flood is not read up to the deadline";
    EXPECT_LT(PeakWorkingSet() - peak, 64u * 1024 * 1024) << "memory stays bounded";
    EXPECT_NE(std::find(log->lines.begin(), log->lines.end(),
                        "サーバーのフォルダー一覧が大きすぎるため読み込みを中止しました_/marketday"),
              log->lines.end());
    EXPECT_EQ(ReadWholeFile(Local("marketday\\keep.csv")), "kept");
    EXPECT_FALSE(FileExists(Local("marketday\\marketday_jpn.csv")));
    EXPECT_FALSE(FileExists(Local("marketday\\flood0000001")));
    EXPECT_EQ(ReadWholeFile(Local("others\\bunkatsudata.csv")), "splits");
}

// Time runs out while a sub-folder is listed (slowly, without end): the sync ends by its
// deadline and makes no folder for that one nor for any listed after it.
TEST_F(DataSyncTest, NoFolderIsMadeForNamesListedWhenTimeRunsOut)
{
    const char* const subs[] = {"f0", "f1", "f2", "f3", "f4", "f5"};
    for (const char* sub : subs) {
        CreateDirectoryA((home + "\\marketday\\" + sub).c_str(), nullptr);
        Serve(std::string("marketday\\") + sub + "\\days.csv", "2024-01-04\r\n");
    }
    server->Admin("set flood /marketday/f0 20");
    EXPECT_LT(TimedSync(Login(), LastStartAfter(2000)), 8000u);
    EXPECT_TRUE(FileExists(Local("marketday"))) << "the top listing came whole";
    for (const char* sub : subs) EXPECT_FALSE(FileExists(Local("marketday\\") + sub)) << sub;
    EXPECT_TRUE(recorder.Has("サーバーとの同期を時間内に終えられないため中止しました_/marketday"));
}

// Names Windows keeps for devices, in any case and with or without an extension: a
// listing that holds them has them neither fetched nor made, and says so in the log.
TEST_F(DataSyncTest, DeviceNamesInAListingAreRefused)
{
    Serve("marketday\\marketday_jpn.csv", "2024-01-04\r\n");
    const char* const devices[] = {"CON", "com1.csv", "Lpt9.txt", "nul .csv", "aux", "CONOUT$"};
    server->Admin("set list_extra CON|com1.csv|Lpt9.txt|nul .csv|aux/|CONOUT$");
    TimedSync(Login());
    EXPECT_EQ(ReadWholeFile(Local("marketday\\marketday_jpn.csv")), "2024-01-04\r\n");
    EXPECT_EQ(Count("RETR"), 1) << "only the real file";
    EXPECT_EQ(Count("LIST /marketday/"), 0) << "no listed folder is entered";
    ASSERT_EQ(std::size(devices), 6u);
    const std::string line = "サーバーのファイル一覧の行を無視しました 6 件: 使用できない名前: CON / "
                             "使用できない名前: com1.csv / 使用できない名前: Lpt9.txt ほか 3 件";
    EXPECT_NE(std::find(log->lines.begin(), log->lines.end(), line), log->lines.end()) << "one line for the listing";
}

// A folder of 15,000 new files on the server: the sync names them in one log line and
// starts fetching at once (it logged a line for each before the first download, and no
// download started before its last start), in listing order, until its last start.
TEST_F(DataSyncTest, ManyNewFilesAreOneLogLineAndTheFetchStartsAtOnce)
{
    Serve("marketday\\marketday_jpn.csv", "2024-01-04\r\n");
    ASSERT_EQ(server->Admin("set many 15000 new"), "ok");
    // Time to list and compare the 15,000 on a busy machine, and for some downloads.
    const DataSyncBounds bounds = LastStartAfter(12000);
    const DWORD took = TimedSync(Login(), bounds);
    std::printf("a folder of 15,000 new files: the sync ended after %lu ms\n", took);
    EXPECT_LT(took, bounds.deadlineMs + 2000);
    EXPECT_EQ(ReadWholeFile(Local("marketday\\marketday_jpn.csv")), "2024-01-04\r\n");
    EXPECT_EQ(ReadWholeFile(Local("marketday\\new00001")), "many\n") << "the listed files are fetched in order";
    const long needs = std::count_if(recorder.lines.begin(), recorder.lines.end(),
                                     [](const std::string& l) { return l.rfind("needupdata", 0) == 0; });
    EXPECT_EQ(needs, 1);
    EXPECT_TRUE(recorder.Has("needupdata 15001 件: marketday_jpn.csv / new00001 / new00002 ほか 14998 件"));
}

// A local folder as full as the server's: each local file was looked up in the listing by
// a walk from its first name, which at 15,000 names outlasted the sync's last start, so
// that no file was compared and the later items never came. The folder is now compared
// well within the session: what the server no longer lists is deleted, what it lists is
// kept as it is, and the later items come.
TEST_F(DataSyncTest, AFullFolderIsComparedWithinTheSessionAndTheLaterItemsStillCome)
{
    struct Case {
        const char* what;
        int unlisted;  // local files besides the 15,000 the server lists, which it no longer lists
    } const cases[] = {{"15,000 local files, all listed", 0}, {"20,000 local files, 5,000 of them unlisted", 5000}};
    // A sound sync of such a folder takes a few seconds and a few MB (seen: 1.5 to 2.2 s, 20 MB).
    const DWORD limitMs = 12000;
    const size_t memoryLimit = 64u * 1024 * 1024;
    Serve("marketday\\marketday_jpn.csv", "2024-01-04\r\n");
    Serve("others\\bunkatsudata.csv", "splits");
    Serve("others\\code_info.csv", "7203,a,b,c\r\n");
    ASSERT_EQ(server->Admin("set many 15000 new"), "ok");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        local = server->NewLocalDir(user.c_str());
        const std::string folder = Local("marketday");
        CreateDirectoryA(folder.c_str(), nullptr);
        CreateDirectoryA(Local("others").c_str(), nullptr);
        // Up to date: the size listed, and written after the listed time.
        ASSERT_TRUE(FillFolderOnHost(folder, "new", 15000, "many\n"));
        ASSERT_TRUE(FillFolderOnHost(folder, "old", c.unlisted, "gone\n"));
        server->Admin("clearlog");
        recorder = Recorder();
        const size_t peak = PeakWorkingSet();
        const DWORD took = TimedSync(Login());
        const size_t grew = PeakWorkingSet() - peak;
        std::printf("[ figures  ] %s: the sync ended after %lu ms, peak working set +%.1f MB\n", c.what,
                    static_cast<unsigned long>(took), grew / 1048576.0);
        EXPECT_LT(took, limitMs);
        EXPECT_LT(grew, memoryLimit);
        EXPECT_EQ(FileCount(folder), 15001) << "the unlisted deleted, the listed kept, the new fetched";
        EXPECT_FALSE(FileExists(folder + "\\old00001"));
        EXPECT_EQ(ReadWholeFile(folder + "\\new15000"), "many\n");
        EXPECT_EQ(ReadWholeFile(folder + "\\marketday_jpn.csv"), "2024-01-04\r\n");
        EXPECT_EQ(ReadWholeFile(Local("others\\bunkatsudata.csv")), "splits") << "the later items came";
        EXPECT_EQ(ReadWholeFile(Local("others\\code_info.csv")), "7203,a,b,c\r\n");
        EXPECT_EQ(Count("RETR"), 3) << "only what was new";
        EXPECT_TRUE(recorder.Has("needupdata_marketday_jpn.csv"));
        EXPECT_FALSE(recorder.Has("サーバーとの同期を時間内に終えられないため中止しました_/marketday"));
    }
}

// A server whose every reply of the login comes just within its own wait of ten seconds:
// each step passes, and the login as a whole ends by the sync's deadline with nothing
// fetched (it took some eighty seconds while each step had only its own bound).
TEST_F(DataSyncTest, ALoginWhoseEveryReplyComesJustInTimeEndsByTheSyncsDeadline)
{
    Serve("others\\bunkatsudata.csv", "splits");
    ASSERT_EQ(server->Admin("set slow 9000 *"), "ok");
    const DWORD took = TimedSync(Login());
    std::printf("a login of replies each 9 s late: the sync ended after %lu ms\n", took);
    EXPECT_LT(took, DATASYNC_DEADLINE_MS + 1000);
    EXPECT_TRUE(recorder.lines.empty()) << "no item starts after a login cut short";
    EXPECT_FALSE(FileExists(Local("others\\bunkatsudata.csv")));
}

// The listing's passive port never accepts (its connection attempts are dropped): the
// listing ends by the transfers' deadline, not after the system's two minutes of connect,
// and nothing local changes on it.
TEST_F(DataSyncTest, ADataPortThatNeverAcceptsEndsTheListingByItsDeadline)
{
    Serve("marketday\\marketday_jpn.csv", "2024-01-04\r\n");
    WriteWholeFile(Local("marketday\\keep.csv"), "kept");
    ASSERT_EQ(server->Admin("set pasv_drop 1"), "ok");
    const DataSyncBounds bounds = LastStartAfter(2000);
    const DWORD took = TimedSync(Login(), bounds);
    std::printf("a sync whose data port drops the connect: %lu ms\n", took);
    EXPECT_LT(took, bounds.lastStartMs + 4000);
    EXPECT_EQ(Count("LIST"), 0) << "no listing was asked for without its data connection";
    EXPECT_EQ(ReadWholeFile(Local("marketday\\keep.csv")), "kept");
    EXPECT_FALSE(FileExists(Local("marketday\\marketday_jpn.csv")));
}
