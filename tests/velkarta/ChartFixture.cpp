/*
 * Builds a small, repeatable chart profile in a temporary folder and in memory. Dates come from
 * calendar arithmetic and prices from a fixed formula, so each run gives the same rows. The
 * constructor opens the price database first, fills it in one transaction, writes the market-day
 * file, creates the in-memory scale table, and last registers the codes and makes one current. The
 * split is described twice, as doubled prices in the rows and as a ratio on the code, and the two
 * must agree.
 */
#include "ChartFixture.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "SQLList.h"
#include "ZSqlElement.h"
#include "model/BunsekiList.h"
#include "model/ChartApliElement.h"
#include "model/CodeList.h"
#include "model/GraphDataStore.h"
#include "model/KabukaDb.h"

namespace {

// Weekdays from `from` up to and including `to`, as "%04d-%02d-%02d".
std::vector<std::string> Weekdays(int y, int m, int d, const std::string& to)
{
    std::vector<std::string> days;
    // Noon and tm_isdst = -1 keep a daylight-saving change from moving the time into a
    // neighbouring day. mktime also fills in tm_wday, which the weekend test reads.
    tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    mktime(&t);
    for (;;) {
        char text[16];
        snprintf(text, sizeof text, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
        // Zero-padded year-month-day text sorts in date order, so a string comparison is enough. A
        // start later than `to` gives an empty list.
        if (text > to) break;
        if (t.tm_wday != 0 && t.tm_wday != 6) days.push_back(text);
        // The day may run past the end of the month, as mktime normalises it: 32 January becomes 1
        // February.
        t.tm_mday += 1;
        t.tm_isdst = -1;
        mktime(&t);
    }
    return days;
}

// The weekday before a date.
std::string WeekdayBefore(const std::string& date)
{
    tm t{};
    sscanf(date.c_str(), "%d-%d-%d", &t.tm_year, &t.tm_mon, &t.tm_mday);
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    t.tm_hour = 12;
    // Steps back at least once, so the date itself is never returned. From Monday 2025-06-09 it
    // passes Sunday and Saturday and stops at Friday 2025-06-06.
    do {
        t.tm_mday -= 1;
        t.tm_isdst = -1;
        mktime(&t);
    } while (t.tm_wday == 0 || t.tm_wday == 6);
    char text[16];
    snprintf(text, sizeof text, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return text;
}

}  // namespace

std::vector<FixtureRow> FixtureRows(const FixtureDays& days)
{
    std::vector<FixtureRow> rows;
    // The three hand-set days are found backwards from the last one. With 2025-06-09 they are
    // 06-09, 06-06 and 06-05, and the generated bars stop at 06-04, so no date occurs twice.
    const std::string doji = WeekdayBefore(days.lastDay), down = WeekdayBefore(doji);
    int y = 0, m = 0, d = 0;
    sscanf(days.firstDay.c_str(), "%d-%d-%d", &y, &m, &d);
    const std::vector<std::string> all = Weekdays(y, m, d, WeekdayBefore(down));
    for (size_t i = 0; i < all.size(); ++i) {
        // Skipped days still advance i, so the price wave goes on after the gap as if the month
        // had been there.
        if (all[i].compare(0, 7, days.gapMonth) == 0) continue;  // a month without bars
        // A slow wave of 60 either side of 1000 plus a five-day step of 0 to 16. For i = 0 the bar
        // is open 1000, close 994, high 1008, low 986; before the split it is stored as 2000,
        // 1988, 2016, 1972.
        const double base = 1000 + 60 * std::sin(i / 15.0) + (i % 5) * 4;
        // Stored as traded: before the split the share cost twice as much.
        const double f = all[i] < days.splitDay ? 2.0 : 1.0;
        const double open = base, close = base + (i % 2 ? 6 : -6);
        // Volume runs from 100000 to 160000 and is not adjusted for the split, which leaves the
        // 600000 of the last day the largest.
        rows.push_back({days.code, all[i], open * f, (std::max(open, close) + 8) * f, (std::min(open, close) - 8) * f,
                        close * f, 100000 + static_cast<long long>(i % 7) * 10000});
    }
    rows.push_back({days.code, down, 1030, 1040, 985, 990, 150000});
    rows.push_back({days.code, doji, 1010, 1020, 1000, 1010, 120000});
    rows.push_back({days.code, days.lastDay, 1000, 1040, 980, 1020, 600000});
    return rows;
}

void InsertFixtureRows(sqlite3* db, const std::vector<FixtureRow>& rows)
{
    // One transaction around all the inserts spares a separate commit for every row.
    sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kabukadb (code,date,open,high,low,close,volume) VALUES (?,?,?,?,?,?,?)",
                       -1, &st, nullptr);
    for (const FixtureRow& r : rows) {
        // Parameters count from 1. SQLITE_TRANSIENT makes SQLite take its own copy of the text.
        sqlite3_bind_text(st, 1, r.code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, r.date.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, r.open);
        sqlite3_bind_double(st, 4, r.high);
        sqlite3_bind_double(st, 5, r.low);
        sqlite3_bind_double(st, 6, r.close);
        sqlite3_bind_int64(st, 7, r.volume);
        sqlite3_step(st);
        // A stepped statement must be reset before new values can be bound for the next row.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
}

std::string FixtureMarketDays(const std::string& from, const std::string& to)
{
    int y = 0, m = 0, d = 0;
    sscanf(from.c_str(), "%d-%d-%d", &y, &m, &d);
    std::string text;
    for (const std::string& day : Weekdays(y, m, d, to)) text += day + "\r\n";
    return text;
}

namespace {

std::vector<FixtureRow> AllRows()
{
    std::vector<FixtureRow> rows =
        FixtureRows(FixtureDays{ChartFixture::kCode, "2022-01-03", ChartFixture::kLastDay, ChartFixture::kSplitDay, "2024-08"});
    // 28 identical bars, so a test that switches codes sees prices clearly unlike those of the
    // first code.
    for (const std::string& d : Weekdays(2025, 5, 1, "2025-06-09"))
        rows.push_back({ChartFixture::kOtherCode, d, 500, 510, 490, 505, 5000});
    return rows;
}

}  // namespace

ChartFixture::ChartFixture() : apli(std::make_unique<ChartApliElement>())
{
    OpenKabukaDb(apli->GetKabukaSqlElm(), dir.Path().c_str());
    // Needs the handle that the call above has opened.
    InsertFixtureRows(*apli->GetKabukaSqlElm()->GetDb(), AllRows());
    apli->SetMarketdayFolderPath(dir.Path().c_str());
    WriteWholeFile(dir.File("marketday_jpn.csv"), FixtureMarketDays(kToday, "2025-09-30"));
    // An in-memory database lives only as long as its connection, so the table has to be created
    // on this same handle.
    SQL_Open(":memory:", apli->GetGraphDataMemSqlElm()->GetDb());
    sqlite3_exec(*apli->GetGraphDataMemSqlElm()->GetDb(), kGraphDataCreateSql, nullptr, nullptr, nullptr);

    CodeElm* c = apli->GetCodeList()->CreateCodeElm();
    c->SetCode(kCode);
    c->SetName("テスト銘柄");
    c->SetMarket("東証プライム");
    c->SetSector("機械");
    c->SetTicker("9999.T");
    // Must match the factor of 2 and the split date that the rows were generated with.
    c->GetBunkatsuList()->CreateBunkatsuElm(kSplitDay, "2");
    CodeElm* other = apli->GetCodeList()->CreateCodeElm();
    other->SetCode(kOtherCode);
    other->SetName("別銘柄");
    other->SetMarket("東証スタンダード");
    other->SetSector("食料品");
    other->SetTicker("1111.T");

    BunsekiElement* line = apli->GetBunsekiList()->CreateBunsekiElement();
    line->SetName("転換線");
    line->SetKind(1);
    line->SetParamText("9");
    line->SetColor(0xD36300);
    line->SetDarkColor(0xF29C54);
    apli->SetCurrentCode(c);
}

ChartFixture::~ChartFixture()
{
    // Runs before the members are destroyed, so apli still exists here, and dir, declared before
    // apli, outlives it.
    SQL_Close(apli->GetKabukaSqlElm());
    SQL_Close(apli->GetGraphDataMemSqlElm());
}

void ChartFixture::StoreScale(const char* code, int barWidth, int graduation)
{
    ChartGeometry g;
    for (int p = 0; p < 4; ++p) {
        g.x_haba_p[p] = barWidth;
        g.y_ichimemori[p] = graduation;
    }
    UpsertGraphData(apli->GetGraphDataMemSqlElm(), code, g);
}

CodeElm* ChartFixture::Code(const char* code)
{
    // Compares the text of the codes, not the pointers; an unknown code gives null.
    for (ZListXElement* e = apli->GetCodeList()->GetFirstElement(); e; e = e->GetNextElement())
        if (std::string(static_cast<CodeElm*>(e)->GetCode()) == code) return static_cast<CodeElm*>(e);
    return nullptr;
}
