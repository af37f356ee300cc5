// The daily all-stock download against the stand-in KABU+ service: the days a run asks
// for, what it writes, and how it stops or goes on after a failed day, a cancel, a
// refused account, an HTML page, a cut body and a redirect; the account never shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "IntakeFixture.h"
#include "KabuPlusStandin.h"
#include "ZFileFolder.h"
#include "model/IntakeParser.h"
#include "model/KabuPlus.h"

using intake_test::KabukaFixture;

namespace {

// Every test here starts from the same job: five market days, one stored row for 2024-01-04 and a
// start date of 2024-01-10. The days after the stored one up to the start are 2024-01-05,
// 2024-01-09 and 2024-01-10, so an undisturbed run asks for three files. A test changes one thing,
// such as the server's answer, the password or the stored rows, then calls Run and compares the
// counts, the folder, the status texts and the server's log.
class KabuPlusTest : public testing::Test {
protected:
    void SetUp() override
    {
        server = KabuPlusStandin::Get();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use a
        // null server.
        ASSERT_NE(server, nullptr) << "the stand-in service did not start";
        // The tests compare the whole request log and its exact size, so it must start empty and
        // with no answers set by an earlier test.
        server->Reset();
        folder = f.File("createcsv");
        CreateDirectoryA(folder.c_str(), nullptr);
        job.marketDayFile = f.File("marketday_jpn.csv");
        WriteWholeFile(job.marketDayFile, "2024-01-04\r\n2024-01-05\r\n2024-01-09\r\n2024-01-10\r\n2024-01-11\r\n");
        ASSERT_TRUE(ParseKabuPlusAddress(server->Address(), job.address));
        job.id = "kabu-id";
        job.password = "kabu-pass";
        job.folder = folder;
        // This limit lies before the stored 2024-01-04, so the stored day decides where a run
        // begins. It would count if the table had no rows or older ones.
        job.earlyLimit = "2023-01-11";
        job.startDate = "2024-01-10";
        f.Exec("INSERT INTO kabukadb VALUES ('0001','2024-01-04',1,1,1,1,1)");
    }

    // Runs the job with hooks that record instead of act: status texts are kept and a pause is
    // counted without waiting. With cancelAfter at 0 the run is not cancelled; with n the cancel
    // turns true once n pauses have been asked for.
    KabuPlusRun Run(int cancelAfter = 0)
    {
        int files = 0;
        KabuPlusHooks hooks;
        hooks.status = [this](const std::string& text) { status.push_back(text); };
        // The wait asked for between files has to lie between 1 and 4 seconds. It is checked but
        // not slept, which keeps the tests quick.
        hooks.pause = [&files](int ms) {
            EXPECT_GE(ms, 1000);
            EXPECT_LE(ms, 4000);
            ++files;
        };
        hooks.cancelled = [&files, cancelAfter] { return cancelAfter && files >= cancelAfter; };
        return RunKabuPlusDownload(f.Db(), job, hooks);
    }

    // Lists the plain files of the intake folder by name. It filters by no extension, so a
    // temporary file left behind by a failed download shows up too and breaks the comparison.
    std::vector<std::string> Files()
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &found);
        if (h == INVALID_HANDLE_VALUE) return names;
        do {
            // The entries "." and ".." carry the directory attribute and drop out here as well.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
        } while (FindNextFileA(h, &found));
        FindClose(h);
        // FindNextFile promises no order, and the tests compare with lists in day order.
        std::sort(names.begin(), names.end());
        return names;
    }

    KabuPlusStandin* server = nullptr;
    KabukaFixture f;
    std::string folder;
    KabuPlusJob job;
    // Texts in the order the run reported them, so back() is its closing message. A test that runs
    // more than once clears it in between when it needs to.
    std::vector<std::string> status;
};

}  // namespace

TEST(KabuPlusDays, TheDaysAfterTheNewestStoredOrTheEarlyLimitUpToTheStart)
{
    // The calendar is out of order on purpose, and the result must still come out oldest first.
    // "20240105" without dashes is taken as a day, as the last case shows, while "x" gives none.
    const std::vector<std::string> market = {"2024-01-11", "2024-01-04", "20240105", "x", "2024-01-09", "2024-01-10"};
    struct Case {
        const char* what;
        const char* stored;
        const char* early;
        const char* start;
        std::vector<std::string> days;
    } cases[] = {
        {"after the newest stored day", "2024-01-05", "2023-01-11", "2024-01-10", {"20240109", "20240110"}},
        {"no rows: after the early limit", "", "2024-01-05", "2024-01-10", {"20240109", "20240110"}},
        {"the early limit is later than the stored day", "2023-06-01", "2024-01-09", "2024-01-11",
         {"20240110", "20240111"}},
        {"stored up to the start: nothing", "2024-01-11", "2023-01-11", "2024-01-11", {}},
        {"days after the start are not fetched", "", "2023-01-11", "2024-01-05", {"20240104", "20240105"}},
    };
    // The later of the stored day and the early limit is the lower bound and is itself left out;
    // the start is included. In the third case 2024-01-09 beats 2023-06-01, so with a start of
    // 2024-01-11 the days are the 10th and the 11th.
    for (const Case& c : cases) EXPECT_EQ(KabuPlusDays(market, c.stored, c.early, c.start), c.days) << c.what;

    KabuPlusAddress a;
    ASSERT_TRUE(ParseKabuPlusAddress(kKabuPlusDefaultAddress, a));
    EXPECT_TRUE(a.https);
    EXPECT_EQ(a.host, "csvex.com");
    EXPECT_EQ(KabuPlusRequestPath(a, "20240105"),
              "/kabu.plus/csv/japan-all-stock-prices/daily/japan-all-stock-prices_20240105.csv");
    // Another scheme than http or https is refused, and so is an address whose host is empty.
    EXPECT_FALSE(ParseKabuPlusAddress("ftp://csvex.com/", a));
    EXPECT_FALSE(ParseKabuPlusAddress("https://:80/", a));
    // The text after the date spoils the whole value; its well-formed first ten characters are not
    // used.
    EXPECT_EQ(KabuPlusDay("2024-01-05' OR 1"), "") << "only eight-digit dates make a path";
}

// The calendar's days are the first fields of its lines; a line that cannot be read (a
// field past 259 bytes, a zero byte) gives no day and costs no other.
TEST(KabuPlusDays, TheCalendarGivesTheDaysOfEveryLineThatReads)
{
    TempDir dir("calendar");
    const std::string path = dir.File("marketday_jpn.csv");
    // The second line has a field of 300 bytes. The third begins with a good date, but the zero
    // byte in its second field drops the line, so 2024-01-05 is missing from the result.
    WriteWholeFile(path, "2024-01-04\r\n" + std::string(300, 'w') + "\r\n2024-01-05," + std::string(1, '\0') +
                             "\r\n2024-01-09,x\r\n");
    EXPECT_EQ(ReadMarketDays(path.c_str()), (std::vector<std::string>{"2024-01-04", "2024-01-09"}));
    EXPECT_TRUE(ReadMarketDays(dir.File("missing.csv").c_str()).empty());
}

TEST_F(KabuPlusTest, FetchesEachMissingDayIntoTheIntakeFolder)
{
    const KabuPlusRun run = Run();
    EXPECT_EQ(run.success, 3);
    EXPECT_EQ(run.failure, 0);
    EXPECT_EQ(Files(), (std::vector<std::string>{"japan-all-stock-prices_20240105.csv",
                                                 "japan-all-stock-prices_20240109.csv",
                                                 "japan-all-stock-prices_20240110.csv"}));
    EXPECT_EQ(status.front(), "ダウンロード開始");
    // The closing message holds the number of days, the successes, the failures and the last day
    // asked for.
    EXPECT_EQ(status.back(), "3 件中 成功 3件　失敗 0件 20240110");
    const std::vector<std::string> log = server->Log();
    // The next line indexes the log, so a wrong size has to end the test here.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "kabuplus /kabu.plus/csv/japan-all-stock-prices/daily/japan-all-stock-prices_20240105.csv auth=ok");

    // The initial intake layout reads the file as it came.
    int rows = 0;
    // Files() is sorted, so its first name is the file of 2024-01-05, and the first row read from
    // it must carry that date.
    IntakeCount count = ForEachIntakeRow(InitialTorikomiLayout(), (folder + "\\" + Files()[0]).c_str(),
                                         [&rows](const IntakeRow& r, int, int) {
                                             if (++rows == 1) {
                                                 EXPECT_EQ(r[INTAKE_DATE], "2024-01-05");
                                             }
                                         });
    EXPECT_EQ(count.rows, 40);
    // Neither the password nor the id may appear in a text the user sees, so each status text of
    // the run is searched for both.
    for (const std::string& s : status) {
        EXPECT_EQ(s.find("kabu-pass"), std::string::npos);
        EXPECT_EQ(s.find("kabu-id"), std::string::npos);
    }
}

TEST_F(KabuPlusTest, AFailedDayIsCountedAndTheNextOneFetched)
{
    // The failing day is the middle one, so the file of 2024-01-10 proves that the run went on
    // after it.
    server->Admin("set 20240109 error500");
    const KabuPlusRun run = Run();
    EXPECT_EQ(run.success, 2);
    EXPECT_EQ(run.failure, 1);
    EXPECT_EQ(status.back(), "3 件中 成功 2件　失敗 1件 20240110");
    EXPECT_EQ(Files().size(), 2u);
}

TEST_F(KabuPlusTest, ACancelEndsTheRunAfterTheFileInHand)
{
    // The cancel turns true at the first pause. One day has been asked for by then, and its
    // finished file stays in the folder.
    const KabuPlusRun run = Run(1);
    EXPECT_EQ(run.requested, 1);
    EXPECT_EQ(Files(), std::vector<std::string>{"japan-all-stock-prices_20240105.csv"});
}

TEST_F(KabuPlusTest, ARefusedAccountStopsWithTheAccountMessage)
{
    job.password = "wrong";
    const KabuPlusRun run = Run();
    EXPECT_TRUE(run.stopped);
    // The run ends at the first refusal and does not try the other two days with the same account.
    EXPECT_EQ(run.requested, 1);
    EXPECT_EQ(status.back(), "認証に失敗しました。KABU+のID、パスワードを確認してください。");
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(server->Log(), std::vector<std::string>{
                                 "kabuplus /kabu.plus/csv/japan-all-stock-prices/daily/japan-all-stock-prices_20240105.csv "
                                 "auth=bad"});
}

TEST_F(KabuPlusTest, AnHtmlPageInAnyCaseStopsTheRunAndIsNotWritten)
{
    for (const char* how : {"maintenance", "upper"}) {
        status.clear();
        server->Admin(std::string("set 20240109 ") + how);
        // The second round asks for 2024-01-05 again although its file is already there, because
        // the days come from the calendar and the database, not from the folder. That is why
        // success is 1 in both rounds.
        const KabuPlusRun run = Run();
        EXPECT_TRUE(run.stopped) << how;
        EXPECT_EQ(run.success, 1) << how;
        EXPECT_EQ(status.back(), "エラーが発生しました。ダウンロードを中止します。") << how;
        EXPECT_EQ(Files(), std::vector<std::string>{"japan-all-stock-prices_20240105.csv"}) << how;
    }
}

TEST_F(KabuPlusTest, ACutBodyLeavesNoFile)
{
    server->Admin("set all cut");
    const KabuPlusRun run = Run();
    // A cut body costs its own day but does not stop the run as an HTML page does, so all three
    // days are tried and all three fail.
    EXPECT_EQ(run.failure, 3);
    EXPECT_TRUE(Files().empty()) << "neither the file nor its temporary name";
}

TEST_F(KabuPlusTest, ARedirectIsNotFollowedSoTheAccountStaysHome)
{
    server->Admin("set all redirect");
    const KabuPlusRun run = Run();
    EXPECT_EQ(run.failure, 3);
    EXPECT_TRUE(Files().empty());
    // The log marks requests to the second port with "other " at the start of the line. Such a
    // line would mean that the redirect had been followed. The rfind from position 0 tests just
    // that prefix.
    for (const std::string& line : server->Log()) EXPECT_EQ(line.rfind("other ", 0), std::string::npos) << line;
}

TEST_F(KabuPlusTest, TheAccountGoesOnlyOverHttps)
{
    // A plain http address is accepted and the requests do go out, but without the account: the
    // log shows auth=none for each day and each day fails.
    ASSERT_TRUE(ParseKabuPlusAddress("http://localhost:" + std::to_string(server->OtherPort()) + "/kabu.plus",
                                     job.address));
    const KabuPlusRun run = Run();
    EXPECT_EQ(run.failure, 3);
    const std::vector<std::string> log = server->Log();
    ASSERT_EQ(log.size(), 3u);
    for (const std::string& line : log) EXPECT_NE(line.find("auth=none"), std::string::npos) << line;
}

TEST_F(KabuPlusTest, NothingToFetchAsksNothing)
{
    // This makes the newest stored day equal to the start date, so no calendar day lies after the
    // one and up to the other.
    f.Exec("INSERT INTO kabukadb VALUES ('0001','2024-01-10',1,1,1,1,1)");
    const KabuPlusRun run = Run();
    EXPECT_EQ(run.requested, 0);
    EXPECT_EQ(status.back(), "ダウンロードするデータがありません。");
    EXPECT_TRUE(server->Log().empty());
}

// Unkind answers of the service: each day ends within the session's time-out as a failed
// day, leaves no file and holds no more than a day's file in memory; the next day comes.
TEST_F(KabuPlusTest, ASilentServerOrABodyWithoutEndFailsTheDayInItsTime)
{
    // The time-out holds for the following runs too, so it is cut to 2 s for this test and put
    // back at its end. The checks in between are non-fatal, so that last line is reached even when
    // one fails.
    SetKabuPlusTimeoutMs(2000);
    struct Case {
        const char* how;
        DWORD boundMs;
    } cases[] = {{"silent", 15000}, {"endless", 30000}, {"huge", 15000}};
    for (const Case& c : cases) {
        // Each case ends with two files in the folder. Left there, they would hide a run that
        // wrote nothing.
        for (const std::string& name : Files()) DeleteFileA((folder + "\\" + name).c_str());
        server->Reset();
        server->Admin(std::string("set 20240109 ") + c.how);
        const DWORD started = GetTickCount();
        const KabuPlusRun run = Run();
        // The difference of two unsigned tick counts stays right even when the counter wraps
        // between them.
        EXPECT_LT(GetTickCount() - started, c.boundMs) << c.how;
        EXPECT_EQ(run.success, 2) << c.how;
        EXPECT_EQ(run.failure, 1) << c.how;
        EXPECT_EQ(Files(), (std::vector<std::string>{"japan-all-stock-prices_20240105.csv",
                                                     "japan-all-stock-prices_20240110.csv"}))
            << c.how << ": nothing of the failed day";
    }
    SetKabuPlusTimeoutMs(kKabuPlusTimeoutMs);
}

// A service that sends each byte well within the receive time-out, so that no single
// wait ends the request: the day still ends at its deadline, the run goes no further and
// says why; a cancel ends such a request at once, not at the body's end.
TEST_F(KabuPlusTest, ASlowDripEndsAtTheDaysDeadlineOrAtOnceOnACancel)
{
    // Puts the time-out and the day's deadline back on every way out of the test, also when the
    // ASSERT further down returns early.
    struct Bounds {
        Bounds()
        {
            SetKabuPlusTimeoutMs(2000);
            SetKabuPlusDayMs(3000);
        }
        ~Bounds()
        {
            SetKabuPlusTimeoutMs(kKabuPlusTimeoutMs);
            SetKabuPlusDayMs(kKabuPlusDayMs);
        }
    } bounds;
    const std::string dripping =
        "kabuplus /kabu.plus/csv/japan-all-stock-prices/daily/japan-all-stock-prices_20240109.csv auth=ok";
    // Brings both halves of the test to the same start. The reset comes before the Admin lines so
    // that the drip set here is the one the run meets.
    auto setUp = [&] {
        for (const std::string& name : Files()) DeleteFileA((folder + "\\" + name).c_str());
        status.clear();
        server->Reset();
        server->Admin("codes 2");
        // 300 bytes at 100 ms each take about 30 s. Each wait is far below the 2 s time-out, so
        // only the 3 s deadline of the day can end the request.
        server->Admin("drip 100");  // some 300 bytes: half a minute for the day's file
        server->Admin("set 20240109 drip");
    };

    setUp();
    DWORD started = GetTickCount();
    KabuPlusRun run = Run();
    EXPECT_LT(GetTickCount() - started, 8000u) << "the day's deadline is 3 s";
    EXPECT_TRUE(run.stopped);
    EXPECT_EQ(run.requested, 2);
    EXPECT_EQ(run.success, 1);
    EXPECT_EQ(run.failure, 1);
    EXPECT_EQ(status.back(), "KABU+からの受信が時間内に終わらないため、ダウンロードを中止します。");
    EXPECT_EQ(Files(), std::vector<std::string>{"japan-all-stock-prices_20240105.csv"}) << "nothing of the slow day";
    EXPECT_EQ(server->Log().size(), 2u) << "no day is asked for after the slow one";

    setUp();
    // Stays 0 until the slow request shows in the server's log, then holds the tick, half a second
    // later, from which the hook reports a cancel.
    DWORD cancelledAt = 0;
    KabuPlusHooks hooks;
    hooks.status = [this](const std::string& text) { status.push_back(text); };
    hooks.pause = [](int) {};
    hooks.cancelled = [&] {
        if (!cancelledAt) {
            const std::vector<std::string> log = server->Log();
            // Two log lines with the dripping day as the second mean that its request has reached
            // the server. The cancel therefore falls within the transfer and not between two
            // files.
            if (log.size() == 2 && log[1] == dripping) cancelledAt = GetTickCount() + 500;
        }
        return cancelledAt && GetTickCount() >= cancelledAt;
    };
    run = RunKabuPlusDownload(f.Db(), job, hooks);
    ASSERT_NE(cancelledAt, 0u);
    // The cancel comes about 0.5 s into the slow request, so ending within 1 s of it is well
    // before both the 3 s deadline and the 30 s body.
    EXPECT_LT(GetTickCount() - cancelledAt, 1000u) << "the cancel ends the request under way";
    EXPECT_FALSE(run.stopped) << "a cancel is no failure of the service";
    EXPECT_EQ(run.requested, 2);
    EXPECT_EQ(Files(), std::vector<std::string>{"japan-all-stock-prices_20240105.csv"});
}
