#include "ProgramProfile.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <ctime>
#include <vector>

#include "ChartFixture.h"
#include "ProgramRun.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZSqlElement.h"
#include "model/KabukaDb.h"

namespace {

std::string Root() { return ProgramDataFolder("Velkarta"); }

// The day `daysFromToday` from today is a weekday (local time).
bool Weekday(int daysFromToday)
{
    __time64_t at = _time64(nullptr) + static_cast<__time64_t>(daysFromToday) * 86400;
    tm t{};
    _localtime64_s(&t, &at);
    return t.tm_wday != 0 && t.tm_wday != 6;
}

}  // namespace

// "%04d-%02d-%02d" of today moved by `days` days (local time).
std::string DaysFromToday(int days)
{
    __time64_t now = _time64(nullptr);
    tm t{};
    _localtime64_s(&t, &now);
    t.tm_mday += days;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    _mktime64(&t);
    char text[16];
    strftime(text, sizeof text, "%Y-%m-%d", &t);
    return text;
}

std::string ProfileGapMonth() { return DaysFromToday(-200).substr(0, 7); }

// A traded day about 400 days back: the split is found by the day of a bar.
std::string ProfileSplitDay()
{
    int d = -400;
    while (!Weekday(d)) ++d;
    return DaysFromToday(d);
}

// The weekday before today: the fixture's last traded day.
std::string LastTradedDay()
{
    for (int d = -1;; --d)
        if (Weekday(d)) return DaysFromToday(d);
}

// A profile with codes 9999 (three years, a split listed in the split file) and 1111,
// their code list, market days and, when asked, the dark theme.
void MakeProfile(bool dark)
{
    RemoveTree(Root());
    for (const char* sub : {"", "\\data", "\\data\\kabukadb", "\\others", "\\marketday"})
        CreateDirectoryA((Root() + sub).c_str(), nullptr);
    ZSqlElement db;
    ASSERT_EQ(OpenKabukaDb(&db, (Root() + "\\data\\kabukadb").c_str()), 0);
    std::vector<FixtureRow> rows = FixtureRows(FixtureDays{"9999", DaysFromToday(-3 * 365), LastTradedDay(),
                                                           ProfileSplitDay(), ProfileGapMonth()});
    for (const FixtureRow& r : FixtureRows(FixtureDays{"1111", DaysFromToday(-120), LastTradedDay(), "", ""})) {
        FixtureRow half = r;
        for (double* p : {&half.open, &half.high, &half.low, &half.close}) *p /= 2;
        rows.push_back(half);
    }
    InsertFixtureRows(*db.GetDb(), rows);
    SQL_Close(&db);
    WriteWholeFile(Root() + "\\others\\code_info.csv",
                   SjisToUtf8("コード,銘柄名,業種,市場\r\n9999,テスト銘柄,機械,東証プライム\r\n"
                              "1111,別銘柄,食料品,東証スタンダード\r\n"));
    WriteWholeFile(Root() + "\\marketday\\marketday_jpn.csv", FixtureMarketDays(DaysFromToday(0), DaysFromToday(90)));
    // The split of 9999, as the data server's split file lists it: the program halves the
    // prices stored before that day.
    WriteWholeFile(Root() + "\\others\\bunkatsudata.csv", ProfileSplitDay() + ",9999,2\r\n");
    if (dark) ChooseDarkTheme();
}

void ChooseDarkTheme()
{
    sqlite3* s = nullptr;
    sqlite3_open(SjisToUtf8(Root() + "\\settei.db").c_str(), &s);
    sqlite3_exec(s,
                 "CREATE TABLE IF NOT EXISTS koumokutb (koumoku TEXT PRIMARY KEY, value TEXT, sonota1 TEXT);"
                 "REPLACE INTO koumokutb (koumoku,value) VALUES ('colorThema','Dark');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(s);
}

// The visible child window of this class under `parent`, searched through every level.
HWND VisibleChild(HWND parent, const char* cls)
{
    return FindVisibleChild(parent, cls);
}

HWND StartedChart(ProgramRun& run, HWND* main)
{
    *main = WaitForWindow("Velkarta", "Velkarta", run.Pid());
    if (!*main) return nullptr;
    HWND plot = nullptr;
    PumpUntil([&] { return (plot = VisibleChild(*main, "GraphPlotAreaPanel")) != nullptr; }, 20000);
    return plot;
}
