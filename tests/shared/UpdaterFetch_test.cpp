// The updater's fetch on its thread of its own, against the stand-in server's update
// account: the stop that the window's thread joins at exit ends it at once wherever its
// session waits, and a stopped session sends nothing more.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "FtpsStandin.h"
#include "Shared/UpdaterFetch.h"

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
