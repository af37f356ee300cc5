// The updater's fetch on its thread of its own, against the stand-in server's update
// account: the stop that the window's thread joins at exit ends it at once wherever its
// session waits or whatever listing it reads, and a stopped session sends nothing more.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "FtpsStandin.h"
#include "Shared/UpdaterFetch.h"
#include "ZApliElement.h"
#include "ZNetLog.h"
#include "ZSqlElement.h"

namespace {

// Waits (bounded) until the check holds.
template <class Pred>
bool WaitFor(Pred done, DWORD ms)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > ms) return done();
        Sleep(20);
    }
    return true;
}

// The network log written as the programs write it: a row of a log database for each line
// (2 to 7 ms under Wine). Counts the lines that mention `mark`.
class ProgramLog {
public:
    explicit ProgramLog(const char* mark) : mark_(mark)
    {
        app_.SetLogFile(dir_.File("log.zfc").c_str());
        if (SQL_Open(app_.GetLogFile(), app_.GetLogSqlElm()->GetDb()) == 0) app_.CreateLogDb();
        ZSetNetLogWriter(
            [](void* self, const char* line) {
                auto* log = static_cast<ProgramLog*>(self);
                log->app_.UpdLog(line);
                if (std::strstr(line, log->mark_)) ++log->marked_;
            },
            this);
    }
    ~ProgramLog()
    {
        ZSetNetLogWriter(nullptr, nullptr);
        SQL_Close(app_.GetLogSqlElm());
    }
    int Marked() const { return marked_; }
    ProgramLog(const ProgramLog&) = delete;
    ProgramLog& operator=(const ProgramLog&) = delete;

private:
    TempDir dir_{"updfetch_log"};
    ZApliElement app_;
    const char* mark_;
    std::atomic<int> marked_{0};
};

class UpdaterFetchTest : public StandinTest {
protected:
    std::unique_ptr<ZUpdateCheckData> Account(const std::string& folder)
    {
        auto a = std::make_unique<ZUpdateCheckData>();
        std::strcpy(a->FtpServerName, "localhost");
        std::snprintf(a->FtpPortStr, sizeof a->FtpPortStr, "%d", server->Port());
        std::strcpy(a->FtpUserName, "update");
        std::strcpy(a->FtpPassword, "update-pass");
        std::strcpy(a->UpdaterFolderPath, folder.c_str());
        return a;
    }
};

}  // namespace

// Each reply of the step named comes 9 s late (within its own wait), and the server never
// answers QUIT: the stop ends the fetch within moments at that step, where it once went on
// to the step's reply, the rest of the login and a QUIT of ten seconds.
TEST_F(UpdaterFetchTest, AStopEndsTheFetchAtOnceWhereverItsLoginWaits)
{
    struct Case {
        const char* step;
        const char* logged;  // the command the server has received when the step waits
    } const cases[] = {
        {"AUTH", "AUTH TLS"},  // before the handshake
        {"PBSZ", "PBSZ 0"},    // on the secured connection, before any credential
        {"OPTS", "OPTS UTF8 ON"},  // logged in
    };
    for (const Case& c : cases) {
        server->Reset();
        ASSERT_EQ(server->Admin(std::string("set slow 9000 ") + c.step), "ok");
        ASSERT_EQ(server->Admin("set silent QUIT"), "ok");
        TempDir folder("updfetch");
        std::unique_ptr<ZUpdateCheckData> account = Account(folder.Path());
        UpdaterFetch fetch;
        ASSERT_TRUE(fetch.Start(nullptr, WM_APP, 0, nullptr, account.get()));
        const bool waiting = WaitFor([&] { return server->LogHas(c.logged); }, 20000);
        const DWORD start = GetTickCount();
        fetch.Stop();
        const DWORD spent = GetTickCount() - start;
        ASSERT_TRUE(waiting) << c.step << ": the login reached the step";
        std::printf("stopped while the login waited for %s: joined after %lu ms\n", c.step, spent);
        EXPECT_LT(spent, 1500u) << c.step;
        EXPECT_FALSE(server->LogHas("QUIT")) << c.step << ": a stopped session sends no QUIT";
        EXPECT_FALSE(server->LogHas("RETR")) << c.step;
        std::vector<ZUpdaterFileRecord> records;
        EXPECT_FALSE(fetch.Finish(records)) << c.step;
    }
}

// The login folder lists 15,000 names the update cannot use (some 900 KB). The check at
// start and the fetch after it each parsed them with a log row per name, looking at no
// stop, so the window's thread joined them at exit for minutes. Once the check has
// logged the listing, a stop ends the check and the fetch at once, and each listing is
// one log line.
TEST_F(UpdaterFetchTest, AStopEndsTheCheckAndTheFetchOfAListingOfRefusedNamesAtOnce)
{
    ASSERT_EQ(server->Admin("set many 15000 nul."), "ok");
    ProgramLog programLog("nul.");
    TempDir folder("updfetch");
    std::unique_ptr<ZUpdateCheckData> account = Account(folder.Path());
    HANDLE check = CreateThread(nullptr, 0, SSL_CreateNeedUpdateThread, account.get(), 0, nullptr);
    ASSERT_NE(check, nullptr);
    UpdaterFetch fetch;
    ASSERT_TRUE(fetch.Start(nullptr, WM_APP, 0, check, account.get()));
    const bool logged = WaitFor([&] { return programLog.Marked() > 0; }, 60000);
    const DWORD start = GetTickCount();
    fetch.Stop();
    const DWORD joined = GetTickCount() - start;
    const bool checkEnded = WaitForSingleObject(check, 1500) == WAIT_OBJECT_0;
    if (!checkEnded) WaitForSingleObject(check, INFINITE);
    CloseHandle(check);
    ASSERT_TRUE(logged) << "the check logged what its listing refused";
    std::printf("stopped once the check had logged its listing: joined after %lu ms\n", joined);
    EXPECT_LT(joined, 1500u);
    EXPECT_TRUE(checkEnded);
    EXPECT_LE(programLog.Marked(), 2) << "a line for each listing read";
}
