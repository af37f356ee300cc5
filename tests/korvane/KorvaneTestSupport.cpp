/*
 * Sets up and observes tests that launch child programs and work on a SQLite store. Scenario
 * writes a script file, publishes its path through a process-wide environment variable and reads
 * back the runs recorded in a second file. StoreDbFixture opens a database in its own folder, and
 * its seeding helpers all go through Exec while One reads through Rows. RecordingReporter collects
 * lines under a mutex so that tests can filter them afterwards.
 */
#include "KorvaneTestSupport.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <cstring>

#include "model/StoreDb.h"

const std::string& StandinFolder()
{
    static TempDir dir("standins");
    static bool copied = false;
    if (!copied) {
        const std::string from = HostToWindowsPath(ZSUITE_STANDINS_DIR);
        for (const char* name : {"quotefetch.exe", "indexfetch.exe"})
            EXPECT_TRUE(CopyFileA((from + "\\" + name).c_str(), dir.File(name).c_str(), FALSE)) << name;
        // Set even when a copy failed, so a failure is reported once and later calls just return
        // the folder.
        copied = true;
    }
    return dir.Path();
}

// Both paths are built from dir_, so dir_ has to be declared before them in the class.
Scenario::Scenario(const std::string& lines) : file_(dir_.File("scenario.txt")), record_(dir_.File("runs.txt"))
{
    Set(lines);
    SetEnvironmentVariableA("ZSUITE_DOWNLOADER_SCENARIO", file_.c_str());
}

// The variable is shared by the whole process, so destroying one Scenario also clears it for
// another still alive.
Scenario::~Scenario() { SetEnvironmentVariableA("ZSUITE_DOWNLOADER_SCENARIO", nullptr); }

// The record line goes first in each script. The record file itself is untouched, so Runs still
// returns earlier entries after a new Set.
void Scenario::Set(const std::string& lines) { WriteWholeFile(file_, "record " + record_ + "\n" + lines + "\n"); }

std::vector<std::string> Scenario::Runs() const
{
    std::vector<std::string> runs;
    const std::string text = ReadWholeFile(record_);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        runs.push_back(text.substr(start, end - start));
        // Stepping past the newline means "a\nb\n" gives two entries, not a trailing empty one; a
        // last line without a newline still counts.
        start = end + 1;
    }
    return runs;
}

bool Scenario::WaitForRuns(size_t runs, DWORD ms) const
{
    // Unsigned subtraction keeps the elapsed time right when the tick counter wraps.
    for (DWORD start = GetTickCount(); GetTickCount() - start < ms; Sleep(20))
        if (Runs().size() >= runs) return true;
    // One last look covers a run recorded during the final sleep, and a zero timeout.
    return Runs().size() >= runs;
}

int ProcessCount(const char* exeName)
{
    int count = 0;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return -1;
    PROCESSENTRY32 e{};
    // Process32First fails unless the structure size is filled in beforehand.
    e.dwSize = sizeof e;
    for (BOOL ok = Process32First(snap, &e); ok; ok = Process32Next(snap, &e))
        if (_stricmp(e.szExeFile, exeName) == 0) ++count;
    CloseHandle(snap);
    return count;
}

bool ReadLockHeld(const std::string& path)
{
    sqlite3* probe = nullptr;
    sqlite3_open(Utf8Of(path).c_str(), &probe);
    // An exclusive transaction cannot start while another connection holds a conflicting lock; in
    // rollback-journal mode a reader's lock is enough. The new connection has no busy timeout, so
    // the answer comes at once.
    const int rc = sqlite3_exec(probe, "BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(probe);
    return rc == SQLITE_BUSY;
}

StoreDbFixture::StoreDbFixture()
{
    EXPECT_EQ(OpenKabukaDb(&element_, dir_.Path().c_str()), SQLITE_OK);
}

StoreDbFixture::~StoreDbFixture()
{
    // Runs before the members are destroyed, so the database file is closed by the time dir_ goes
    // away.
    if (*element_.GetDb()) sqlite3_close(*element_.GetDb());
    element_.InitDb();
}

void StoreDbFixture::Exec(const std::string& sql)
{
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db(), sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << (error ? error : "");
    sqlite3_free(error);
}

// Joins the columns of each row with a bar, so 1, NULL and an empty text become "1|NULL|". A
// failed prepare leaves st null and yields no rows.
std::vector<std::string> StoreDbFixture::Rows(const std::string& sql)
{
    std::vector<std::string> rows;
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db(), sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sql;
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            if (i) row += "|";
            row += sqlite3_column_type(st, i) == SQLITE_NULL
                       ? "NULL"
                       : std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        }
        rows.push_back(row);
    }
    sqlite3_finalize(st);
    return rows;
}

std::string StoreDbFixture::One(const std::string& sql)
{
    std::vector<std::string> rows = Rows(sql);
    // No row and a row holding one empty text both come back as an empty string.
    return rows.empty() ? "" : rows[0];
}

void StoreDbFixture::AddStock(const std::string& code, const std::string& market, const std::string& symbol)
{
    Exec("INSERT OR REPLACE INTO stockinfo (code,name,sector,market,yahoo_symbol) VALUES ('" + Utf8Of(code) +
         "','name','sector','" + Utf8Of(market) + "','" + symbol + "');");
}

void StoreDbFixture::AddMarketDays(const char* table, const std::vector<std::string>& days)
{
    for (const std::string& d : days) Exec(std::string("INSERT OR IGNORE INTO ") + table + " VALUES ('" + d + "');");
}

std::vector<std::string> StoreDbFixture::Weekdays(const std::string& first, const std::string& last)
{
    std::vector<std::string> days;
    int y = atoi(first.substr(0, 4).c_str()), m = atoi(first.substr(5, 2).c_str()), d = atoi(first.substr(8, 2).c_str());
    for (;;) {
        struct tm t {};
        t.tm_year = y - 1900;
        t.tm_mon = m - 1;
        t.tm_mday = d;
        // Noon keeps a daylight-saving shift of an hour from moving the date.
        t.tm_hour = 12;
        // Normalises an overflowing day and fills in tm_wday: 2024-02-30 becomes 2024-03-01, a
        // Friday.
        _mktime64(&t);
        char text[16];
        strftime(text, sizeof text, "%Y-%m-%d", &t);
        // Zero-padded year-month-day text sorts in date order, so last is included, and a last
        // before first gives an empty list.
        if (text > last) break;
        if (t.tm_wday != 0 && t.tm_wday != 6) days.push_back(text);
        y = t.tm_year + 1900;
        m = t.tm_mon + 1;
        d = t.tm_mday + 1;
    }
    return days;
}

void RecordingReporter::Add(const std::string& line)
{
    std::lock_guard<std::mutex> guard(lock_);
    lines_.push_back(line);
}

std::vector<std::string> RecordingReporter::Lines()
{
    std::lock_guard<std::mutex> guard(lock_);
    return lines_;
}

std::string RecordingReporter::LogText()
{
    std::string text;
    // Lines takes the lock and returns a copy; holding lock_ here as well would lock a
    // non-recursive mutex twice.
    for (const std::string& l : Lines())
        if (l.rfind("log ", 0) == 0) text += l.substr(4);
    return text;
}

std::vector<std::string> RecordingReporter::With(const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& l : Lines())
        if (l.rfind(prefix, 0) == 0) found.push_back(l);
    return found;
}
