// The price intake of Velkarta.exe end to end, in the tests' profile with the stand-in
// data server, the stand-in KABU+ service and a store database: the start-up fetches the
// reference files and merges the store's prices; with the account saved protected, 156
// downloads the missing trading days into tmp\createcsv and 150 registers them after a
// backup, which holds the database as it was before.
#include <gtest/gtest.h>
#include <windows.h>

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "FtpsStandin.h"
#include "KabuPlusStandin.h"
#include "ProgramRun.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZProtectedText.h"

namespace {

std::string Root() { return ProgramDataFolder("Velkarta"); }
std::string StoreFolder() { return ProgramDataFolder("korvane") + "\\data\\kabukadb"; }

// "%04d-%02d-%02d" of the weekdays among the last `back` days, oldest first.
std::vector<std::string> RecentWeekdays(int back)
{
    std::vector<std::string> days;
    const __time64_t now = _time64(nullptr);
    for (int d = back; d >= 0; --d) {
        const __time64_t at = now - static_cast<__time64_t>(d) * 86400;
        struct tm t {};
        _localtime64_s(&t, &at);
        if (t.tm_wday == 0 || t.tm_wday == 6) continue;
        char text[16];
        strftime(text, sizeof text, "%Y-%m-%d", &t);
        days.push_back(text);
    }
    return days;
}

bool Exec(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(SjisToUtf8(path).c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

std::string Count(const std::string& path, const std::string& where)
{
    sqlite3* db = nullptr;
    std::string value = "-";
    if (sqlite3_open_v2(SjisToUtf8(path).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, ("SELECT count(*) FROM kabukadb " + where).c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            value = std::to_string(sqlite3_column_int(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

bool WaitFor(const std::function<bool()>& done, DWORD ms)
{
    const DWORD until = GetTickCount() + ms;
    while (!done()) {
        if (GetTickCount() > until) return false;
        Sleep(200);
    }
    return true;
}

std::string OnlySubfolder(const std::string& folder)
{
    WIN32_FIND_DATAA f;
    std::string found;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &f);
    if (h == INVALID_HANDLE_VALUE) return found;
    do
        if ((f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && f.cFileName[0] != '.') found = folder + "\\" + f.cFileName;
    while (FindNextFileA(h, &f));
    FindClose(h);
    return found;
}

const char* const kUser = "velkarta-e2e";

// A fresh profile with both stand-ins reset: the data server holds the trading days
// (the last three weekdays, into `days`) and the reference files, the store program's
// prices wait for the chart, and the accounts are saved as the settings pages save them.
void PrepareProfile(std::vector<std::string>& days)
{
    ASSERT_EQ(FindWindowA("Velkarta", "Velkarta"), nullptr) << "a copy is already running";
    FtpsStandin* ftps = FtpsStandin::Get();
    ASSERT_NE(ftps, nullptr);
    ftps->Reset();
    KabuPlusStandin* kabuplus = KabuPlusStandin::Get();
    ASSERT_NE(kabuplus, nullptr);
    kabuplus->Reset();
    RemoveTree(Root());
    RemoveTree(ProgramDataFolder("korvane"));

    days = RecentWeekdays(6);
    days.erase(days.begin(), days.end() - 3);
    const std::string user = kUser;
    const std::string home = ftps->RootDir() + "\\" + user;
    for (const char* sub : {"", "\\marketday", "\\others"}) CreateDirectoryA((home + sub).c_str(), nullptr);
    ASSERT_EQ(ftps->Admin("user " + user + " pw-" + user + " " + user), "ok");
    WriteWholeFile(home + "\\marketday\\marketday_jpn.csv", days[0] + "\r\n" + days[1] + "\r\n" + days[2] + "\r\n");
    WriteWholeFile(home + "\\others\\bunkatsudata.csv", "");
    WriteWholeFile(home + "\\others\\bunseki.csv", "");

    // The store program's prices waiting for the chart.
    CreateDirectoryA(ProgramDataFolder("korvane").c_str(), nullptr);
    CreateDirectoryA((ProgramDataFolder("korvane") + "\\data").c_str(), nullptr);
    CreateDirectoryA(StoreFolder().c_str(), nullptr);
    ASSERT_TRUE(Exec(StoreFolder() + "\\kabuka.db",
                     "CREATE TABLE sync_kabukadb (code TEXT, date TEXT, open REAL, high REAL, low REAL, close REAL,"
                     " volume INTEGER); INSERT INTO sync_kabukadb VALUES ('9432','2024-01-05',10,11,9,10.5,100),"
                     "('9432','2024-01-09',11,12,10,11.5,200)"));

    // The accounts, saved as the settings pages save them.
    CreateDirectoryA(Root().c_str(), nullptr);
    const std::string settei = Root() + "\\settei.db";
    ASSERT_TRUE(Exec(settei, "CREATE TABLE 'koumokutb' (koumoku TEXT primary key,value TEXT,sonota1 TEXT);"
                             "INSERT INTO koumokutb VALUES ('dataserver_host','localhost',NULL),"
                             "('dataserver_port','" + std::to_string(ftps->Port()) + "',NULL),"
                             "('data_ftp_user','" + user + "',NULL),('kabuplusid','kabu-id',NULL),"
                             "('kabuplus_address','" + kabuplus->Address() + "',NULL),('codeauto_ch','0',NULL)"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(SjisToUtf8(settei).c_str(), &db), SQLITE_OK);
    EXPECT_TRUE(ZWriteProtectedSetting(db, "data_ftp_password", ("pw-" + user).c_str()));
    EXPECT_TRUE(ZWriteProtectedSetting(db, "kabupluspw", "kabu-pass"));
    sqlite3_close(db);
}

}  // namespace

TEST(IntakeProgram, StartUpSyncsAndMergesThenTheDownloadAndTheRegistrationFillTheDatabase)
{
    std::vector<std::string> days;
    ASSERT_NO_FATAL_FAILURE(PrepareProfile(days));
    KabuPlusStandin* kabuplus = KabuPlusStandin::Get();
    const std::string user = kUser;

    ProgramRun run("Velkarta.exe");
    HWND main = WaitForWindow("Velkarta", "Velkarta", run.Pid(), 60000);
    ASSERT_NE(main, nullptr);
    HWND panel = FindWindowExA(main, nullptr, "maintpanel", nullptr);
    ASSERT_NE(panel, nullptr);
    const std::string kabuka = Root() + "\\data\\kabukadb\\kabuka.db";
    EXPECT_EQ(ReadWholeFile(Root() + "\\marketday\\marketday_jpn.csv"),
              days[0] + "\r\n" + days[1] + "\r\n" + days[2] + "\r\n") << "fetched at start-up";
    EXPECT_EQ(Count(kabuka, "WHERE code='9432'"), "2") << "the store's prices merged at start-up";

    // Beside the downloads, a file whose lines end in LF alone registers nothing, and the
    // user is told why.
    const std::string intake = Root() + "\\tmp\\createcsv";
    CreateDirectoryA(intake.c_str(), nullptr);
    const std::string lf = intake + "\\lf.csv";
    WriteWholeFile(lf, "SC,日付\n1301,2024-01-05\n");
    PostMessageA(panel, WM_COMMAND, 156, 0);
    EXPECT_TRUE(WaitFor([&] { return FileCount(intake) == 4; }, 60000)) << FileCount(intake);
    Sleep(500);
    const std::string before = ReadWholeFile(kabuka);

    PostMessageA(panel, WM_COMMAND, 150, 0);
    const std::string inDays = "WHERE date IN ('" + days[0] + "','" + days[1] + "','" + days[2] + "')";
    EXPECT_TRUE(WaitFor([&] { return Count(kabuka, inDays) == "120"; }, 60000)) << Count(kabuka, inDays);
    const std::string why = lf + ": 行末が CR LF ではないため行に分けられません";
    EXPECT_TRUE(WaitFor([&] {
        for (const LogRow& row : ReadLogRows(Root() + "\\log\\log.zfc"))
            if (row.naiyo == why) return true;
        return false;
    }, 60000)) << "the file whose lines end in LF alone is logged with why";

    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitExit(30000), 0u);
    EXPECT_EQ(Count(kabuka, inDays), "120") << "40 codes on each of the three days";
    EXPECT_EQ(Count(kabuka, "WHERE code='9432'"), "2");
    const std::string backup = OnlySubfolder(Root() + "\\data\\buckup");
    ASSERT_FALSE(backup.empty()) << "the registration backed up first";
    EXPECT_TRUE(ReadWholeFile(backup + "\\kabuka.db") == before) << "the backup holds the database as it was before";

    bool synced = false, merged = false;
    for (const LogRow& row : ReadLogRows(Root() + "\\log\\log.zfc")) {
        synced = synced || row.naiyo == "サーバー接続完了_/marketday";
        merged = merged || row.naiyo == "同期成功";
        EXPECT_EQ(row.naiyo.find("kabu-pass"), std::string::npos);
        EXPECT_EQ(row.naiyo.find("pw-" + user), std::string::npos);
    }
    EXPECT_TRUE(synced);
    EXPECT_TRUE(merged);
    std::vector<std::string> requests = kabuplus->Log();
    EXPECT_EQ(requests.size(), 3u);
    RemoveTree(ProgramDataFolder("korvane"));
}

// A KABU+ service that sends each byte well within the receive time-out: closing the
// program ends the download under way at once, and the exit saves the settings as ever.
TEST(IntakeProgram, ClosingDuringASlowDownloadEndsItAndSavesTheSettings)
{
    std::vector<std::string> days;
    ASSERT_NO_FATAL_FAILURE(PrepareProfile(days));
    KabuPlusStandin* kabuplus = KabuPlusStandin::Get();
    kabuplus->Admin("codes 2");
    kabuplus->Admin("drip 1000");  // some 300 bytes: five minutes for a day's file
    kabuplus->Admin("set all drip");

    ProgramRun run("Velkarta.exe");
    HWND main = WaitForWindow("Velkarta", "Velkarta", run.Pid(), 60000);
    ASSERT_NE(main, nullptr);
    HWND panel = FindWindowExA(main, nullptr, "maintpanel", nullptr);
    ASSERT_NE(panel, nullptr);
    PostMessageA(panel, WM_COMMAND, 156, 0);
    EXPECT_TRUE(WaitFor([&] { return kabuplus->Log().size() == 1; }, 30000)) << "the first day is under way";

    const DWORD closing = GetTickCount();
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitExit(60000), 0u);
    EXPECT_LT(GetTickCount() - closing, 10000u) << "the exit waits for no slow server";
    EXPECT_EQ(DbValue(Root() + "\\settei.db", "SELECT value FROM koumokutb WHERE koumoku='buckupcreate_ch'"), "1")
        << "the settings are saved at exit";
    bool ended = false;
    for (const LogRow& row : ReadLogRows(Root() + "\\log\\log.zfc")) {
        ended = ended || row.naiyo == "****** velkarta_end ******";
        EXPECT_EQ(row.naiyo.find("作業スレッドが終了しないため"), std::string::npos) << row.naiyo;
    }
    EXPECT_TRUE(ended);
    RemoveTree(ProgramDataFolder("korvane"));
}
