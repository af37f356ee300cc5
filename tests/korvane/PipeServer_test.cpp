// The pipe server in this process, asked through the framework's client
// SendCommandToPipe: framing, queries and the statements it refuses, TODAY requests on
// the downloader stand-in, the newest request cancelling an older one, many clients,
// its access rights, and its stop.
#include <gtest/gtest.h>
#include <aclapi.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "FixedClock.h"
#include "KorvaneTestSupport.h"
#include "TestWindows.h"
#include "model/PipeServer.h"
#include "model/StoreDb.h"
#include "ZPipeClient.h"

namespace {

// The tests compare whole replies with these texts. A refused statement and one that fails to
// parse both give kSqlFailed, so the reply alone doesn't tell which rule stopped it. kBroken is
// what the client returns when the connection ends before a reply arrives.
const char kSqlFailed[] = "ERROR: SQL execution failed.";
const char kNoData[] = "ERROR: データは存在しませんでした。";
const char kBroken[] = "ERROR: レスポンスサイズ受信失敗";

std::string UniquePipe()
{
    // The process id keeps test programs that run at once apart, and the serial keeps the tests of
    // one program apart, so no test meets a server left on another's name.
    static int serial = 0;
    return "\\\\.\\pipe\\korvane-test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial);
}

class PipeServerTest : public testing::Test {
protected:
    // Seeds three rows, a number the counting tests rely on. One of the 1301 rows is all NULL, to
    // show empty fields. The server is not started here, so a test can first change the rows or
    // the scenario and then choose its own limits.
    void SetUp() override
    {
        store.Exec("INSERT INTO kabukadb VALUES ('1301','2024-01-05',1,2,0.5,1.5,100),"
                   "('1301','2024-01-08',NULL,NULL,NULL,NULL,NULL),('7203','2024-01-05',2890,2950,2870,2930,1234567);");
        scenario.Set("today 2024-06-12");
    }
    // Starts a server on the fixture's name. A test that calls this twice has to stop the first
    // server before, because a second one on the same name is refused.
    void Start(int timeoutSec = 60, DWORD queryLimitMs = kPipeQueryLimitMs)
    {
        PipeServerOptions o;
        o.pipeName = name;
        o.dbPath = store.Path();
        o.downloaderFolder = StandinFolder();
        o.todayTimeoutSec = timeoutSec;
        o.queryLimitMs = queryLimitMs;
        o.log = [this](const std::string& line) { logged += line + "\n"; };
        server = std::make_unique<PipeServer>(o);
        ASSERT_TRUE(server->Start()) << logged;
    }
    std::string Ask(const std::string& command) { return SendCommandToPipe(name, command); }
    // Waits until the stand-in has recorded `runs` runs.
    std::string name = UniquePipe();
    StoreDbFixture store;
    Scenario scenario;
    std::string logged;
    // Declared last and so destroyed first: the server's log callback writes to `logged`, and its
    // requests use the store and the scenario, which must all outlive it.
    std::unique_ptr<PipeServer> server;
};

}  // namespace

TEST_F(PipeServerTest, QueriesAreAnsweredAsCsvLines)
{
    Start();
    // A row always fills seven fields in the table's column order. Prices get six decimals, the
    // volume is a plain integer, and a NULL leaves its field empty while the commas stay.
    EXPECT_EQ(Ask("SELECT code,date,open,high,low,close,volume FROM kabukadb WHERE code='1301' ORDER BY date"),
              "1301,2024-01-05,1.000000,2.000000,0.500000,1.500000,100\r\n1301,2024-01-08,,,,,\r\n");
    // Values are placed by column name, not by position in the SELECT: close comes second here but
    // lands in the sixth field. One trailing semicolon is accepted.
    EXPECT_EQ(Ask("select date, close, code from kabukadb where code = '7203';"),
              "7203,2024-01-05,,,,2930.000000,\r\n");
    EXPECT_EQ(Ask("SELECT 1"), ",,,,,,\r\n");  // a row without code and date: empty fields
    EXPECT_EQ(Ask("SELECT * FROM kabukadb WHERE code='none'"), kNoData);
    // The word is not TODAY, so the request is taken as SQL and fails there.
    EXPECT_EQ(Ask("TODA"), kSqlFailed);
}

TEST_F(PipeServerTest, AReplyOfManyMessagesArrivesWholeAgainAndAgain)
{
    // Makes 3000 rows, each on a day of its own from 2000-01-01 on. At up to 71 bytes a line they
    // give about 207,000 bytes, just above the 196,608 asserted below.
    store.Exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) "
               "INSERT INTO kabukadb SELECT '9999', date('2000-01-01', '+' || i || ' days'), i, i + 1, i - 1, "
               "i + 0.5, i * 10 FROM n;");
    Start();
    const std::string query = "SELECT * FROM kabukadb WHERE code='9999' ORDER BY date";
    // The expected text comes from the same query function called directly, without a pipe, so a
    // difference can only come from the transport.
    sqlite3* direct = OpenPipeQueryConnection(store.Path());
    const std::string expected = QueryKabukaCsv(direct, query, nullptr);
    sqlite3_close(direct);
    ASSERT_GT(expected.size(), 3u * 65536u) << "longer than the pipe's buffer, in many messages";
    for (int i = 0; i < 20; ++i) ASSERT_EQ(Ask(query), expected) << i;
}

TEST_F(PipeServerTest, OnlyOneReadingStatementRuns)
{
    Start();
    const char* refused[] = {
        "DELETE FROM kabukadb",
        "INSERT INTO kabukadb VALUES ('9','2024-01-01',1,1,1,1,1)",
        "BEGIN",
        "COMMIT",
        "ATTACH DATABASE 'other.db' AS other",
        "SELECT 1; DELETE FROM kabukadb",
        "PRAGMA journal_mode=WAL",
        "PRAGMA user_version=5",
        "CREATE TABLE t (x)",
        "DROP TABLE kabukadb",
    };
    for (const char* sql : refused) EXPECT_EQ(Ask(sql), kSqlFailed) << sql;
    // An error reply doesn't prove that nothing ran, so the state is read back through the store's
    // own connection: still the three seeded rows, the rollback journal and user_version 0.
    EXPECT_EQ(store.One("SELECT COUNT(*) FROM kabukadb;"), "3");
    EXPECT_EQ(store.One("PRAGMA journal_mode;"), "delete");
    EXPECT_EQ(store.One("PRAGMA user_version;"), "0");
    EXPECT_EQ(store.Rows("PRAGMA database_list;").size(), 1u);
}

TEST_F(PipeServerTest, TodayRunsTheDownloaderWithCheckedArguments)
{
    Start();
    // The command word is matched in any case, a tab separates as well as a space, and trailing
    // blanks are dropped. All three forms must give the same command line.
    for (const char* request : {"TODAY 0101.T", "today\t0101.T  ", "ToDaY 0101.T"}) {
        const std::string reply = Ask(request);
        EXPECT_EQ(reply.rfind("2024-06-12,0101.T,", 0), 0u) << request << ": " << reply;
        EXPECT_EQ(std::count(reply.begin(), reply.end(), ','), 6) << reply;
        ASSERT_FALSE(scenario.Runs().empty());
        // The recorded line begins with the folder's path, which differs between machines, so the
        // comparison starts at the executable's name.
        const std::string run = scenario.Runs().back();
        EXPECT_EQ(run.substr(run.find("quotefetch.exe\"")), "quotefetch.exe\" 0101.T today") << request;
    }
    // Without a symbol the downloader still runs, with an empty argument, hence the two spaces
    // before "today" in its command line. It prints nothing, and the reply is empty.
    EXPECT_EQ(Ask("TODAY"), "");
    EXPECT_EQ(scenario.Runs().back().substr(scenario.Runs().back().find("quotefetch.exe\"")), "quotefetch.exe\"  today");
    const size_t runs = scenario.Runs().size();
    // A quote, a second argument, a shell character and apostrophes: each could change the command
    // line if it were passed on, so the request must be refused before a process is made.
    for (const char* bad : {"TODAY 0101.T\"", "TODAY 0101.T 0102.T", "TODAY 0101.T&calc", "TODAY 'x'"})
        EXPECT_EQ(Ask(bad), "ERROR: Invalid TODAY arguments.") << bad;
    EXPECT_EQ(scenario.Runs().size(), runs) << "a refused request runs nothing";
}

TEST_F(PipeServerTest, TheNewestTodayCancelsTheOlder)
{
    // Only 0101.T hangs, so the newer request for 0102.T can finish on its own.
    scenario.Set("today 2024-06-12\nhang-on 0101.T");
    Start();
    std::string first;
    std::thread older([&] { first = Ask("TODAY 0101.T"); });
    // The older request must have reached its downloader before the newer one is sent; otherwise
    // the two could arrive in either order and nothing would be cancelled.
    ASSERT_TRUE(scenario.WaitForRuns(1));
    const std::string second = Ask("TODAY 0102.T");
    older.join();
    EXPECT_EQ(first, kBroken) << "the older client's connection is broken, without a reply";
    EXPECT_EQ(second.rfind("2024-06-12,0102.T,", 0), 0u) << second;
    // The process may still be ending when the replies are in, so this polls for up to 2.5 seconds
    // (50 times 50 ms) before the count is checked.
    for (int i = 0; i < 50 && ProcessCount("quotefetch.exe") > 0; ++i) Sleep(50);
    EXPECT_EQ(ProcessCount("quotefetch.exe"), 0) << "the older request's downloader is ended";
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Ask("SELECT * FROM kabukadb WHERE code='7203'").rfind("7203,2024-01-05,", 0), 0u)
            << "every instance serves again after a cancel, " << i;
}

TEST_F(PipeServerTest, ATodayIsAnsweredWhileAnUpdateDownloaderHangs)
{
    scenario.Set("today 2024-06-12\nhang-on 1000.T");
    Start();
    TempDir dir("engine");
    RecordingReporter reporter;
    UpdateEngineConfig c;
    c.db = store.db();
    c.markerPath = dir.File("updating.txt");
    c.downloaderFolder = StandinFolder();
    c.pauseMs = [] { return DWORD(0); };
    UpdateEngine engine(c, &reporter);
    ASSERT_TRUE(engine.StartDayUpdate({UpdateCode{"1000", "東証プライム", "1000.T"}}, "2024-06-12"));
    ASSERT_TRUE(scenario.WaitForRuns(1));
    EXPECT_EQ(Ask("TODAY 0103.T").rfind("2024-06-12,0103.T,", 0), 0u);
    EXPECT_EQ(Ask("SELECT * FROM kabukadb WHERE code='7203'"), "7203,2024-01-05,2890.000000,2950.000000,2870.000000,"
                                                              "2930.000000,1234567\r\n");
    // Still running means that the TODAY request neither waited for the update's downloader nor
    // cancelled it, though a newer TODAY does cancel an older one.
    EXPECT_TRUE(engine.IsRunning());
    // The hanging downloader would keep the update going, so it is cancelled and waited for before
    // the reporter and the folder it uses go out of scope.
    engine.Cancel();
    engine.Wait();
}

TEST_F(PipeServerTest, ManyClientsLeaveNoHandlesBehind)
{
    Start();
    const std::string query = "SELECT * FROM kabukadb WHERE code='7203'";
    const std::string answer = Ask(query);
    // A few requests run first, so that handles made once and then kept are already part of the
    // starting count.
    for (int i = 0; i < 5; ++i) Ask(query);
    Sleep(100);
    DWORD before = 0;
    GetProcessHandleCount(GetCurrentProcess(), &before);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Ask(query), answer) << i;
    std::atomic<int> answered{0}, broken{0}, other{0};
    std::vector<std::thread> clients;
    // Eight threads with ten requests each make the 80 checked below. When many clients press at
    // once, some may get an error text; what must not happen is a reply that is neither the right
    // answer nor an error.
    for (int t = 0; t < 8; ++t)
        clients.emplace_back([&] {
            for (int i = 0; i < 10; ++i) {
                const std::string reply = Ask(query);
                if (reply == answer) ++answered;
                else if (reply.rfind("ERROR: ", 0) == 0) ++broken;
                else ++other;
            }
        });
    for (std::thread& c : clients) c.join();
    EXPECT_EQ(other, 0);
    EXPECT_GT(answered, 0);
    EXPECT_EQ(answered + broken, 80);
    Sleep(200);
    DWORD after = 0;
    GetProcessHandleCount(GetCurrentProcess(), &after);
    // A small allowance for handles unrelated to requests. One handle lost per request would add
    // 180 (100 in sequence and 80 in parallel) and go far beyond it.
    EXPECT_LE(after, before + 8) << "before " << before << ", after " << after;
}

TEST_F(PipeServerTest, ARequestOfFourThousandNinetyFiveBytesRunsWhole)
{
    Start();
    std::string query = "SELECT * FROM kabukadb WHERE code='7203'";
    // Trailing blanks fill the statement up to the limit without changing its meaning.
    query += std::string(kPipeRequestMax - query.size(), ' ');
    ASSERT_EQ(query.size(), 4095u);
    EXPECT_EQ(Ask(query).rfind("7203,2024-01-05,", 0), 0u);
    // Six more bytes make 4101. What they add is only an end of statement and a comment, so the
    // length is the reason for the refusal.
    EXPECT_EQ(Ask(query + "  ; --"), "ERROR: request too long.");
}

TEST_F(PipeServerTest, OnlyTheCurrentUserMayOpenIt)
{
    Start();
    HANDLE client = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(client, INVALID_HANDLE_VALUE);
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR sd = nullptr;
    ASSERT_EQ(GetSecurityInfo(client, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr, &sd),
              ERROR_SUCCESS);
    // A null DACL would grant access to everyone, so it has to be told apart from a list with
    // entries.
    ASSERT_NE(dacl, nullptr);
    // Exactly one entry, which must be an allowing one for the current user's SID: whoever is not
    // listed in a DACL gets no access.
    ASSERT_EQ(dacl->AceCount, 1);
    ACCESS_ALLOWED_ACE* ace = nullptr;
    ASSERT_TRUE(GetAce(dacl, 0, reinterpret_cast<void**>(&ace)));
    EXPECT_EQ(ace->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
    // GetTokenInformation puts the SID behind the TOKEN_USER structure in the same buffer, and
    // User.Sid points into it. A SID takes at most 68 bytes, so 256 are enough.
    char buffer[256];
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size);
    CloseHandle(token);
    EXPECT_TRUE(EqualSid(&ace->SidStart, reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid));
    // `dacl` and `ace` point into this descriptor, so it is freed only after the last look at
    // them.
    LocalFree(sd);
    CloseHandle(client);
}

TEST_F(PipeServerTest, ASecondServerOnTheNameIsRefused)
{
    Start();
    PipeServerOptions o;
    o.pipeName = name;
    o.dbPath = store.Path();
    std::string secondLog;
    o.log = [&](const std::string& line) { secondLog += line; };
    PipeServer second(o);
    EXPECT_FALSE(second.Start());
    EXPECT_NE(secondLog.find("パイプサーバーを起動しません"), std::string::npos);
    EXPECT_EQ(Ask("SELECT 1"), ",,,,,,\r\n") << "the first server goes on";
}

TEST_F(PipeServerTest, StopEndsAtOnceWithAHangingTodayAndAnIdleClient)
{
    // Without a symbol the instruction holds for each run, so the TODAY request below can't finish
    // by itself before its 60-second limit.
    scenario.Set("today 2024-06-12\nhang");
    Start();
    std::string reply;
    std::thread waiting([&] { reply = Ask("TODAY 0101.T"); });
    ASSERT_TRUE(scenario.WaitForRuns(1));
    // This client connects and sends nothing, which leaves a server instance waiting for a
    // request. Its handle stays open until after Stop, so Stop can't rely on the client leaving.
    HANDLE idle = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(idle, INVALID_HANDLE_VALUE);
    Sleep(100);
    const DWORD started = GetTickCount();
    server->Stop();
    EXPECT_LT(GetTickCount() - started, 3000u);
    waiting.join();
    EXPECT_EQ(reply.rfind("ERROR: ", 0), 0u) << reply;
    CloseHandle(idle);
    // Checked without polling: the downloader must be gone by the time Stop has returned and the
    // client has been joined.
    EXPECT_EQ(ProcessCount("quotefetch.exe"), 0);
    EXPECT_EQ(SendCommandToPipe(name, "SELECT 1"), "ERROR: Pipe に接続できませんでした");
}

TEST_F(PipeServerTest, AnEndlessQueryEndsInItsTimeAndAWriterWaitingBehindItCommits)
{
    Start();
    std::string reply;
    DWORD took = 0;
    std::thread client([&] {
        const DWORD started = GetTickCount();
        // The recursion has no end condition, so the count never returns a row, and the statement
        // keeps its read lock until the server interrupts it.
        reply = Ask("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                    "SELECT count(*) AS code FROM n, kabukadb");
        took = GetTickCount() - started;
    });
    const DWORD started = GetTickCount();
    while (!ReadLockHeld(store.Path()) && GetTickCount() - started < 5000) Sleep(10);
    ASSERT_TRUE(ReadLockHeld(store.Path())) << "the query reads";
    // The store's own connection waits 10 s for readers, as the update's does.
    sqlite3_busy_timeout(store.db(), 10000);
    // With a rollback journal, BEGIN IMMEDIATE and the INSERT succeed beside a reader; it is
    // COMMIT that waits until the readers are gone. The query's limit must therefore end it within
    // the 10 seconds of the busy timeout.
    EXPECT_EQ(sqlite3_exec(store.db(), "BEGIN IMMEDIATE; INSERT INTO kabukadb VALUES ('9999','2024-01-05',1,1,1,1,1);"
                                       "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(store.db());
    // After a successful commit this fails harmlessly and its result is ignored. After a failed
    // one it closes the open transaction, whose lock would disturb the checks that follow.
    sqlite3_exec(store.db(), "ROLLBACK;", nullptr, nullptr, nullptr);
    client.join();
    EXPECT_EQ(reply, "ERROR: query took too long.");
    EXPECT_LT(took, kPipeQueryLimitMs + 3000) << took;
    EXPECT_EQ(Ask("SELECT * FROM kabukadb WHERE code='9999'"), "9999,2024-01-05,1.000000,1.000000,1.000000,1.000000,1\r\n");
}

TEST_F(PipeServerTest, ValuesTooLongForAReplyAreRefusedWithoutTakingTheMemory)
{
    Start();
    // Three ways to a huge value from a short request: a padded text, a blob of 900 million bytes,
    // and a separator of 600,000 characters used twice between three rows.
    const char* refused[] = {
        "SELECT printf('%.*c', 2000000, 'x') AS code",
        "SELECT zeroblob(900000000) AS code",
        "SELECT group_concat(code, printf('%.*c', 600000, 'y')) AS code FROM kabukadb",
    };
    // Only the first 64 characters are compared, so a wrong reply of megabytes would not be
    // printed whole in the failure message.
    for (const char* sql : refused) EXPECT_EQ(Ask(sql).substr(0, 64), kSqlFailed) << sql;
    const std::string x1000(1000, 'x'), x1500(1500, 'x');
    // The 8 extra bytes are the six commas and the line end. The next query joins three texts of
    // 1500 into 4500 characters, a size that exists only while the statement runs and not in its
    // text.
    EXPECT_EQ(Ask("SELECT '" + x1000 + "' AS code").size(), 1000u + 8u) << "a long code still goes";
    EXPECT_EQ(Ask("SELECT x || x || x AS code FROM (SELECT '" + x1500 + "' AS x)"), kSqlFailed)
        << "a few kilobytes at most";
    EXPECT_EQ(Ask("WITH RECURSIVE s(x) AS (SELECT 'ab' UNION ALL SELECT x || x FROM s) SELECT max(x) AS code FROM s"),
              kSqlFailed) << "a text doubled until it passes them";
}

// The shapes a price query takes still run; a function that searches a text, repeats
// or makes a value (one call of it runs where the time limit cannot reach) does not, nor
// a statement defining more than one table, however it is written.
TEST_F(PipeServerTest, OnlyThePriceQueriesFunctionsAndOneTableOfItsOwnRun)
{
    Start();
    // Aliases decide the field, so a count named volume lands in the last one. The aggregates for
    // 1301 skip its NULL row: the average close is 1.5 and the total open 1. Three days before
    // 2024-01-11 is 2024-01-08, which leaves out both rows of 2024-01-05. In the last query "AS ("
    // stands only in a text, a comment and a quoted name, so it defines no table.
    const struct {
        const char* sql;
        const char* reply;
    } answered[] = {
        {"SELECT code, max(date) AS date FROM kabukadb GROUP BY code ORDER BY code",
         "1301,2024-01-08,,,,,\r\n7203,2024-01-05,,,,,\r\n"},
        {"SELECT COUNT(*) AS volume FROM kabukadb", ",,,,,,3\r\n"},
        {"SELECT code, min(low) AS low, round(avg(close), 2) AS close, sum(volume) AS volume, total(open) AS open "
         "FROM kabukadb WHERE code='1301'",
         "1301,,1.000000,,0.500000,1.500000,100\r\n"},
        {"SELECT code, date, coalesce(open, 0) AS open, ifnull(volume, abs(-7)) AS volume FROM kabukadb "
         "WHERE date >= date('2024-01-11', '-3 days', 'localtime', 'utc') AND julianday(date) > 0",
         "1301,2024-01-08,0.000000,,,,7\r\n"},
        {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3) SELECT count(*) AS volume FROM n",
         ",,,,,,3\r\n"},
        {"SELECT 'a AS (b), c AS (d)' AS code, /* x AS (y), */ 1 AS \"AS (\"", "a AS (b), c AS (d),,,,,,\r\n"},
    };
    for (const auto& c : answered) EXPECT_EQ(Ask(c.sql), c.reply) << c.sql;
    // LIKE, GLOB and the arrow operator are function calls inside SQLite, so they are refused
    // though no call is written. The date call has eight modifiers where the accepted one has
    // three. The last four define a second table: in a list, in a nested WITH, behind comments and
    // line breaks, and with quoted names.
    const char* refused[] = {
        "SELECT instr(code, '3') AS volume FROM kabukadb",
        "SELECT replace(code, '1', '2') AS code FROM kabukadb",
        "SELECT printf('%5d', volume) AS code FROM kabukadb",
        "SELECT format('%5d', volume) AS code FROM kabukadb",
        "SELECT length(zeroblob(10)) AS volume",
        "SELECT hex(randomblob(10)) AS code",
        "SELECT group_concat(code) AS code FROM kabukadb",
        "SELECT code FROM kabukadb WHERE code LIKE '13%'",
        "SELECT code FROM kabukadb WHERE code GLOB '13*'",
        "SELECT substr(code, 1, 2) AS code FROM kabukadb",
        "SELECT char(65) AS code",
        "SELECT '[1]' -> 0 AS code",
        "SELECT json_array(1) AS code",
        "SELECT date(date, '+1 day', '-1 day', 'localtime', 'utc', 'localtime', 'utc', 'localtime', 'utc') AS date "
        "FROM kabukadb",
        "SELECT code, row_number() OVER (ORDER BY date) AS volume FROM kabukadb",
        "WITH a AS (SELECT 1 AS x), b AS (SELECT x FROM a) SELECT x AS volume FROM b",
        "WITH a AS (SELECT 1 AS x) SELECT (WITH b AS (SELECT 2 AS y) SELECT y FROM b) AS volume FROM a",
        "WITH a AS/**/(SELECT 1 AS x), b AS\n--(\n NOT  MATERIALIZED\t(SELECT x FROM a) SELECT x AS volume FROM b",
        "with \"a\" as materialized (select 1 as x), [b] as (select x from a) select x as volume from b",
    };
    for (const char* sql : refused) EXPECT_EQ(Ask(sql), kSqlFailed) << sql;
}

TEST_F(PipeServerTest, AServerWhoseUserOnlyAccessCannotBeMadeDoesNotServe)
{
    PipeServerOptions o;
    o.pipeName = name;
    o.dbPath = store.Path();
    o.userToken = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x7FF0));  // no token: its user cannot be read
    o.log = [this](const std::string& line) { logged += line + "\n"; };
    PipeServer refusing(o);
    EXPECT_FALSE(refusing.Start());
    EXPECT_NE(logged.find("アクセス権を作れない"), std::string::npos) << logged;
    // A client finds no pipe at all, so the failed start left nothing open under the name.
    EXPECT_EQ(Ask("SELECT 1"), "ERROR: Pipe に接続できませんでした") << "no instance with default security";
}

TEST_F(PipeServerTest, ATodayEndsAtItsOwnLimitAndItsDownloaderWithIt)
{
    scenario.Set("today 2024-06-12\nhang-on 0101.T");
    // Two seconds instead of the default 60, so the time check below can tell the limit set here
    // from the default.
    Start(2);
    const DWORD started = GetTickCount();
    EXPECT_EQ(Ask("TODAY 0101.T"), "ERROR: quotefetch timed out.");
    EXPECT_LT(GetTickCount() - started, 6000u);
    for (int i = 0; i < 50 && ProcessCount("quotefetch.exe") > 0; ++i) Sleep(50);
    EXPECT_EQ(ProcessCount("quotefetch.exe"), 0);
    scenario.Set("today 2024-06-12\nhuge 4");
    EXPECT_EQ(Ask("TODAY 0101.T"), "ERROR: reply too large.") << "a today's bar is not megabytes";
}

namespace {

// A request of one statement that counts the whole price table 96 times: each count is
// one step of the statement, a walk over every page of the table that looks at nothing
// but an interrupt.
std::string WholeTableCounts()
{
    std::string sql = "SELECT ";
    // "count()from" without a blank saves a byte in each part: 96 parts of 41 bytes, 95 plus signs
    // and the ends make 4048, which still fits in the 4095 of a request. NOT INDEXED forces the
    // walk over the table itself, where a smaller index might be counted instead.
    for (int i = 0; i < 96; ++i) sql += std::string(i ? "+" : "") + "(select count()from kabukadb not indexed)";
    return sql + " AS volume";
}

// The store made of pages of 512 bytes, and rows of one page each (a 400-byte text in a
// price column) in the price table: a count over it walks `pages` pages, as a count over
// a real store of eight times the size does.
void FillPages(StoreDbFixture& store, int pages)
{
    // A new page size takes effect on an existing database only when VACUUM rebuilds it. With
    // 512-byte pages two rows of over 400 bytes can't share one.
    store.Exec("PRAGMA page_size = 512; VACUUM;");
    store.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(pages) +
               ") INSERT INTO kabukadb (code, date, open) SELECT 'P' || i, '2024-01-04', printf('%.400c', 'x') FROM n;");
}

}  // namespace

// Counts over a whole table, one after another in one statement, outlast any limit looked
// at between steps: the query is interrupted at its time, when a newer request comes and
// when the server stops, and the next client is served at once.
TEST_F(PipeServerTest, WholeTableCountsEndAtTheirTimeOnANewerRequestAndAtTheStop)
{
    // 96 counts over 60,000 pages make more than 5.7 million page visits, enough work to be still
    // going when each of the three interruptions comes.
    FillPages(store, 60000);
    const std::string counts = WholeTableCounts();
    ASSERT_LT(counts.size(), size_t(kPipeRequestMax));
    {
        SCOPED_TRACE("at its time");
        Start(60, 500);
        const DWORD started = GetTickCount();
        EXPECT_EQ(Ask(counts), "ERROR: query took too long.");
        EXPECT_LT(GetTickCount() - started, 1500u);
        EXPECT_EQ(Ask("SELECT count(*) AS volume FROM kabukadb WHERE code = 'P7'"), ",,,,,,1\r\n");
        // Frees the pipe's name for the next Start.
        server->Stop();
    }
    {
        SCOPED_TRACE("on a newer request");
        // With a limit of ten minutes, the older query can only be ended by the newer request.
        Start(60, 600000);
        std::string reply = "none";
        std::thread older([&] { reply = Ask(counts); });
        // The read lock shows that the counts are really running. A newer request sent earlier
        // might find nothing to interrupt.
        ASSERT_TRUE(PumpUntil([&] { return ReadLockHeld(store.Path()); }, 10000)) << "the counts read";
        const DWORD started = GetTickCount();
        EXPECT_EQ(Ask("SELECT count(*) AS volume FROM kabukadb WHERE code = 'P7'"), ",,,,,,1\r\n");
        EXPECT_TRUE(PumpUntil([&] { return !ReadLockHeld(store.Path()); }, 1000)) << "the counts end";
        older.join();
        EXPECT_LT(GetTickCount() - started, 1500u);
        EXPECT_EQ(reply.rfind("ERROR: ", 0), 0u) << reply;
    }
    {
        SCOPED_TRACE("at the stop");
        std::string reply = "none";
        // Runs on the server of the block before, which still has its ten-minute limit, so only
        // Stop can end the counts.
        std::thread running([&] { reply = Ask(counts); });
        ASSERT_TRUE(PumpUntil([&] { return ReadLockHeld(store.Path()); }, 10000)) << "the counts read";
        const DWORD started = GetTickCount();
        server->Stop();
        EXPECT_LT(GetTickCount() - started, 1500u);
        running.join();
        EXPECT_EQ(reply.rfind("ERROR: ", 0), 0u) << reply;
    }
}

// A query waiting for a writer's lock waits no longer than its time.
TEST_F(PipeServerTest, AQueryWaitingForAWritersLockEndsAtItsTime)
{
    Start(60, 500);
    // An exclusive lock keeps readers out in rollback-journal mode, so the query can't read
    // anything and spends its whole time waiting. The new row makes four once it is committed.
    store.Exec("BEGIN EXCLUSIVE; INSERT INTO kabukadb VALUES ('9999','2024-01-05',1,1,1,1,1);");
    const DWORD started = GetTickCount();
    EXPECT_EQ(Ask("SELECT count(*) AS volume FROM kabukadb"), "ERROR: query took too long.");
    EXPECT_LT(GetTickCount() - started, 1500u);
    store.Exec("COMMIT;");
    EXPECT_EQ(Ask("SELECT count(*) AS volume FROM kabukadb"), ",,,,,,4\r\n");
}
