// The chart program's price database and its reference files: opening kabuka.db,
// reading one code's series, the market days, the code list and split files, the
// analysis definitions, and one whole load of a code from them.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <windows.h>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "FixedClock.h"
#include "TestWindows.h"
#include "ZCodeConv.h"
#include "ZSqlElement.h"
#include "model/BunsekiList.h"
#include "model/ChartFiles.h"
#include "model/CodeList.h"
#include "model/DataLog.h"
#include "model/KabukaDb.h"
#include "model/KeisenLoader.h"

namespace {

// A fresh folder under the temporary folder, removed with its files afterwards.
class TempFolder {
public:
    // The process id and a serial number make the name, so two folders in one test, or two test
    // programs running at once, do not share a path.
    TempFolder()
    {
        char base[MAX_PATH];
        GetTempPathA(MAX_PATH, base);
        static int serial = 0;
        path = std::string(base) + "kabukadb_test_" + std::to_string(GetCurrentProcessId()) + "_" +
               std::to_string(++serial);
        CreateDirectoryA(path.c_str(), nullptr);
    }
    // RemoveDirectory takes empty folders only, hence the order: registered files first, then the
    // sub-folders from the last to the first, then the folder itself. A file that was not
    // registered keeps the folder on disk.
    ~TempFolder()
    {
        for (const std::string& f : files) DeleteFileA(f.c_str());
        for (auto it = folders.rbegin(); it != folders.rend(); ++it) RemoveDirectoryA(it->c_str());
        RemoveDirectoryA(path.c_str());
    }
    // Registers the name for removal and returns its full path without creating the file. Code
    // that lets the program create a file, such as kabuka.db, calls this for the clean-up.
    std::string File(const std::string& name)
    {
        files.push_back(path + "\\" + name);
        return files.back();
    }
    // Writes the bytes as they are.
    std::string Write(const std::string& name, const std::string& bytes)
    {
        std::string p = File(name);
        // Binary mode keeps CR, LF and zero bytes as given, which the tests of line ends and of
        // unreadable lines depend on.
        FILE* f = fopen(p.c_str(), "wb");
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
        return p;
    }
    std::string path;
    std::vector<std::string> files;
    // Sub-folders a test has made. A parent must be added before its children, because the removal
    // goes backwards.
    std::vector<std::string> folders;
};

// One row of kabukadb as SQL text. The prices and the volume go into the statement bare, so a text
// value brings its own quotes, as in "'12.5'".
struct Row {
    const char* code;
    const char* date;
    const char* open;  // SQL literals: "NULL", "0", "1234.5"
    const char* high;
    const char* low;
    const char* close;
    const char* volume;
};

// Code and date are put between quotes as they are, so a quote inside them must be doubled by the
// caller: O''Neil is stored as O'Neil. The ASSERT leaves this helper only; the calling test goes
// on with the rows inserted so far.
void Insert(ZSqlElement& db, const std::vector<Row>& rows)
{
    for (const Row& r : rows) {
        char sql[512];
        snprintf(sql, sizeof sql, "INSERT INTO kabukadb VALUES ('%s','%s',%s,%s,%s,%s,%s);", r.code, r.date, r.open,
                 r.high, r.low, r.close, r.volume);
        ASSERT_EQ(sqlite3_exec(*db.GetDb(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
}

// An absent price prints as "-", which keeps it apart from a stored number in the expected texts.
std::string Price(const KeisenPrice& p)
{
    if (!p) return "-";
    char buf[64];
    snprintf(buf, sizeof buf, "%g", *p);
    return buf;
}

// Writes each bar as "date open/high/low/close volume", from the first element, the newest day, to
// the oldest.
std::vector<std::string> Bars(KeisenList& list)
{
    std::vector<std::string> v;
    for (KeisenElm* b = list.GetFirstElm(); b; b = b->GetNext())
        v.push_back(std::string(b->GetDate()) + " " + Price(b->GetOpen()) + "/" + Price(b->GetHigh()) + "/" +
                    Price(b->GetLow()) + "/" + Price(b->GetClose()) + " " + std::to_string(b->GetVolume()));
    return v;
}

using Lines = std::vector<std::string>;

// Collects the lines the data readers log while it lives.
struct DataLogCapture {
    DataLogCapture()
    {
        // The lambda captures nothing, so it can serve as a plain function pointer; the object
        // comes back through the self argument.
        SetDataLogWriter([](void* self, const char* line) { static_cast<DataLogCapture*>(self)->lines.push_back(line); },
                         this);
    }
    // The writer holds this object's address, so it must be taken out before the object goes away.
    ~DataLogCapture() { SetDataLogWriter(nullptr, nullptr); }
    Lines lines;
};

// A new kabuka.db in its own folder, open for the life of the object. The destructor closes the
// database before the folder member deletes its files, since Windows would not delete a database
// file that is still open.
struct OpenDb {
    TempFolder folder;
    ZSqlElement db;
    OpenDb()
    {
        // The open below creates this file; naming it here has it deleted at the end.
        folder.File("kabuka.db");
        EXPECT_EQ(OpenKabukaDb(&db, folder.path.c_str()), SQLITE_OK);
    }
    ~OpenDb() { SQL_Close(&db); }
};

// Names of the tables and indexes in alphabetical order, without those SQLite makes for itself.
std::vector<std::string> Schema(ZSqlElement& db)
{
    std::vector<std::string> names;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(*db.GetDb(), "SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY name",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) names.push_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return names;
}

// Gives "code/name/ticker " for each element. The ticker depends on the code and its market, so
// the text also shows how the market column was read.
std::string Codes(CodeList& list)
{
    std::string s;
    for (ZListXElement* e = list.GetFirstElement(); e; e = e->GetNextElement()) {
        auto* c = static_cast<CodeElm*>(e);
        s += std::string(c->GetCode()) + "/" + c->GetName() + "/" + c->GetTicker() + " ";
    }
    return s;
}

}  // namespace

TEST(KabukaDb, OpenCreatesTheTableAndIndexesOnce)
{
    OpenDb d;
    EXPECT_EQ(GetFileAttributesA((d.folder.path + "\\kabuka.db").c_str()) != INVALID_FILE_ATTRIBUTES, true);
    EXPECT_EQ(Schema(d.db), (Lines{"idx_kabukadb_code", "idx_kabukadb_date", "kabukadb"}));
    Insert(d.db, {{"1301", "2024-01-05", "1", "2", "0.5", "1.5", "10"}});
    // The second open meets an existing file. It must neither fail on the table and indexes
    // already there nor lose the row stored before.
    SQL_Close(&d.db);
    EXPECT_EQ(OpenKabukaDb(&d.db, d.folder.path.c_str()), SQLITE_OK);
    EXPECT_EQ(Schema(d.db), (Lines{"idx_kabukadb_code", "idx_kabukadb_date", "kabukadb"}));
    KeisenList bars;
    LoadKabukaSeries(&bars, &d.db, "1301");
    EXPECT_EQ(Bars(bars), (Lines{"2024-01-05 1/2/0.5/1.5 10"}));
}

// The error stays in the holder, and a later read through it adds no bar, so a caller can go on
// with an empty chart.
TEST(KabukaDb, OpenThatFailsIsKeptInTheHolder)
{
    ZSqlElement db;
    EXPECT_NE(OpenKabukaDb(&db, "Z:\\no\\such\\folder"), SQLITE_OK);
    EXPECT_NE(db.GetSqlRet(), SQLITE_OK);
    KeisenList bars;
    LoadKabukaSeries(&bars, &db, "1301");
    EXPECT_EQ(bars.GetFirstElm(), nullptr);
    // SQLite can leave a handle behind even when an open fails, so the holder is closed here too.
    SQL_Close(&db);
}

TEST(KabukaDb, SeriesOfOneCodeNewestFirst)
{
    OpenDb d;
    // The rows go in out of order and together with a row of another code. The open of 0 and the
    // NULL prices must come out as absent, the NULL volume as 0, and 7000000000 needs more than 32
    // bits.
    Insert(d.db, {
                     {"1301", "2024-01-09", "0", "1240", "1200", "1234.5", "NULL"},
                     {"1301", "2024-01-04", "1100", "1150", "1090", "1120", "5000"},
                     {"1301", "2024-01-10", "1230", "1260", "1220", "1250", "7000000000"},
                     {"1301", "2024-01-05", "NULL", "NULL", "NULL", "NULL", "0"},
                     {"1332", "2024-01-09", "600", "610", "590", "605", "300"},
                 });
    KeisenList bars;
    LoadKabukaSeries(&bars, &d.db, "1301");
    EXPECT_EQ(Bars(bars), (Lines{"2024-01-10 1230/1260/1220/1250 7000000000", "2024-01-09 -/1240/1200/1234.5 0",
                                 "2024-01-05 -/-/-/- 0", "2024-01-04 1100/1150/1090/1120 5000"}));
    // Ids count from the newest bar, which has id 1.
    EXPECT_EQ(bars.GetFirstElm()->GetId(), 1);
    EXPECT_EQ(bars.GetFirstElm()->GetYear(), 2024);
    EXPECT_EQ(bars.GetLastElm()->GetDay(), 4);
    EXPECT_EQ(d.db.GetSqlRet(), SQLITE_OK);
}

namespace {

// Adds the id, the numeric date and the total count to the text of Bars, so that two lists compare
// equal only if these agree as well.
Lines Series(KeisenList& bars)
{
    Lines out;
    const Lines text = Bars(bars);
    for (KeisenElm* b = bars.GetFirstElm(); b; b = b->GetNext())
        out.push_back(std::to_string(b->GetId()) + " " + std::to_string(b->GetDateNum()) + " " + text[out.size()]);
    out.push_back("count " + std::to_string(bars.GetBarCount()));
    return out;
}

// The series as the plain reading gives it: every column of the code's rows newest first,
// each row a bar appended at the oldest end with the next id, a NULL or 0 price absent.
Lines PlainSeries(ZSqlElement& db, const char* code, KeisenList& bars)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(*db.GetDb(), "SELECT * FROM kabukadb WHERE code = ? order by date desc;", -1, &st, nullptr);
    char utf8[256];
    // The program keeps codes in Shift-JIS and the database holds UTF-8, so the code is converted
    // before it is bound, and the dates are converted back below.
    ConvSJIStoUTF(code, utf8, sizeof utf8);
    sqlite3_bind_text(st, 1, utf8, -1, SQLITE_TRANSIENT);
    // The type is asked before the value because reading a column as a number may convert it. A
    // text such as 'x' reads as 0 and so counts as absent, while '12.5' gives 12.5.
    auto price = [st](int c) -> KeisenPrice {
        if (sqlite3_column_type(st, c) == SQLITE_NULL || sqlite3_column_double(st, c) == 0) return {};
        return sqlite3_column_double(st, c);
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        // A row without a date makes no bar and takes no id.
        if (sqlite3_column_type(st, 1) == SQLITE_NULL) continue;
        KeisenElm* bar = bars.AddKeisenElm(price(2), price(3), price(4), price(5));
        char date[64];
        // A date that does not convert gives a bar with an empty date instead of dropping the row,
        // so the ids after it stay the same.
        if (!ConvUTFtoSJIS(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), date, sizeof date)) date[0] = 0;
        bar->SetDate(date);
        if (sqlite3_column_type(st, 6) != SQLITE_NULL) bar->SetVolume(sqlite3_column_int64(st, 6));
    }
    sqlite3_finalize(st);
    return Series(bars);
}

}  // namespace

// Each case loads the same rows twice, once through LoadKabukaSeries and once through the plain
// reading above, and the two lists must agree in every id, date, price and volume. A change to how
// the loader fetches its rows has to keep this result.
TEST(KabukaDb, SeriesIsThatOfThePlainNewestFirstReading)
{
    struct Case {
        const char* what;
        std::vector<Row> rows;
        int barsBefore;  // bars the list holds already
    };
    std::vector<Case> cases = {
        {"inserted out of order, NULL and 0 prices, NULL and large volumes",
         {{"1301", "2024-01-09", "0", "1240", "1200", "1234.5", "NULL"},
          {"1301", "2024-01-04", "1100", "1150", "1090", "1120", "5000"},
          {"1301", "2024-01-10", "1230", "1260", "1220", "1250", "7000000000"},
          {"1301", "2024-01-05", "NULL", "NULL", "NULL", "NULL", "0"}},
         0},
        {"two codes stored day by day, newest day first",
         {{"1332", "2024-01-10", "6", "7", "5", "6", "1"}, {"1301", "2024-01-10", "1", "2", "0.5", "1.5", "10"},
          {"1332", "2024-01-09", "6", "7", "5", "6", "1"}, {"1301", "2024-01-09", "2", "3", "1.5", "2.5", "20"},
          {"1301", "2024-01-08", "3", "4", "2.5", "3.5", "30"}},
         0},
        {"appended after bars the list holds", {{"1301", "2020-03-02", "1", "1", "1", "1", "1"}, {"1301", "2020-03-03", "2", "2", "2", "2", "2"}}, 3},
        {"dates of other forms and texts", {{"1301", "2024/1/5", "1", "1", "1", "1", "1"}, {"1301", "20240108", "2", "2", "2", "2", "2"},
          {"1301", "明日", "3", "3", "3", "3", "3"}, {"1301", "", "4", "4", "4", "4", "4"}, {"1301", "2024-02-30", "5", "5", "5", "5", "5"}},
         0},
        {"prices stored as texts and integers", {{"1301", "2024-01-04", "'12.5'", "13", "'x'", "-1", "'77'"}}, 0},
        {"no rows of the code", {{"1332", "2024-01-04", "1", "1", "1", "1", "1"}}, 2},
    };
    // A long series: rows of three codes in turns, some days missing, prices of all kinds.
    Case longCase{"three codes over 3000 days", {}, 1};
    // The rows hold bare pointers into these strings. A deque does not move its elements when it
    // grows at the end; a vector would, and the pointers would go stale.
    std::deque<std::string> texts;
    for (int d = 0; d < 3000; ++d) {
        for (const char* code : {"1301", "1332", "1333"}) {
            // Leaves out one day in eleven, a different one for each code. The last digit of 1301
            // has the value 49, so day 4 gives 28 + 49 = 77 and is missing; for 1332 it is day 7
            // and for 1333 day 10.
            if ((d * 7 + code[3]) % 11 == 0) continue;
            char date[16];
            // Months of 25 days and years of 300 make real dates that rise with d and do not
            // repeat. Day 326 gives 2001-02-02, and the last one, 2999, gives 2009-12-25.
            snprintf(date, sizeof date, "%04d-%02d-%02d", 2000 + d / 300, 1 + d / 25 % 12, 1 + d % 25);
            texts.push_back(date);
            const char* day = texts.back().c_str();
            // Multiples of 13 have an open of 0 and multiples of 17 have NULL, the 0 winning where
            // both apply, as on day 221. Day 1 gives 101.25. The close uses the same text, so both
            // are absent on the same days.
            texts.push_back(d % 13 == 0 ? "0" : d % 17 == 0 ? "NULL" : std::to_string(100 + d % 50) + ".25");
            const char* open = texts.back().c_str();
            texts.push_back(std::to_string(d % 19 == 0 ? 0 : 150 + d % 30));
            const char* high = texts.back().c_str();
            texts.push_back(d % 23 == 0 ? "NULL" : std::to_string(d * 1000LL));
            longCase.rows.push_back({code, day, open, high, "90.5", open, texts.back().c_str()});
        }
    }
    cases.push_back(longCase);
    for (const Case& c : cases) {
        OpenDb d;
        // The long case has some 8,000 rows. One transaction spares SQLite a commit to disk for
        // each of them.
        sqlite3_exec(*d.db.GetDb(), "BEGIN;", nullptr, nullptr, nullptr);
        Insert(d.db, c.rows);
        sqlite3_exec(*d.db.GetDb(), "COMMIT;", nullptr, nullptr, nullptr);
        KeisenList plain, bars;
        // Both lists get the same bars beforehand, which shows that the loader appends and lets
        // the ids run on instead of starting the list anew.
        for (int i = 0; i < c.barsBefore; ++i) {
            plain.AddKeisenElm(9.0, 9.0, 9.0, 9.0)->SetDate("2030-01-01");
            bars.AddKeisenElm(9.0, 9.0, 9.0, 9.0)->SetDate("2030-01-01");
        }
        LoadKabukaSeries(&bars, &d.db, "1301");
        EXPECT_EQ(Series(bars), PlainSeries(d.db, "1301", plain)) << c.what;
        EXPECT_EQ(d.db.GetSqlRet(), SQLITE_OK) << c.what;
    }
}

// A code with a quote must be looked up as plain text. Pasted into the statement, "x' OR '1'='1"
// would bring every row and "1301' --" the bar of 1301; both must find nothing, while O'Neil finds
// its own row.
TEST(KabukaDb, CodesAreBoundNotSpliced)
{
    OpenDb d;
    Insert(d.db, {{"1301", "2024-01-09", "1", "1", "1", "1", "1"}, {"O''Neil", "2024-01-09", "2", "2", "2", "2", "2"}});
    struct Case {
        const char* code;
        size_t bars;
    } cases[] = {{"9999", 0}, {"x' OR '1'='1", 0}, {"1301' --", 0}, {"O'Neil", 1}, {"", 0}};
    for (const Case& c : cases) {
        KeisenList bars;
        LoadKabukaSeries(&bars, &d.db, c.code);
        EXPECT_EQ(Bars(bars).size(), c.bars) << c.code;
    }
    // The table and its two indexes are still there after the odd codes.
    EXPECT_EQ(Schema(d.db).size(), 3u);
}

TEST(KabukaDb, FolderHelpersMakeAndKeepFolders)
{
    TempFolder t;
    char out[260];
    // The helper fills the caller's buffer and returns that same buffer, so a call can stand where
    // the path is needed.
    EXPECT_EQ(CreateVkmasterFolder(t.path.c_str(), out), out);
    EXPECT_EQ(std::string(out), t.path + "\\vkmaster");
    CreateMarketdayFolder(t.path.c_str(), out);
    EXPECT_EQ(std::string(out), t.path + "\\marketday");
    CreateCodeFolder(t.path.c_str(), out);
    EXPECT_EQ(std::string(out), t.path + "\\code");
    std::string kept = t.path + "\\code\\keep.txt";
    FILE* f = fopen(kept.c_str(), "wb");
    fclose(f);
    // Called on a folder that exists, the helper gives the path again and leaves the contents
    // alone.
    CreateCodeFolder(t.path.c_str(), out);
    EXPECT_NE(GetFileAttributesA(kept.c_str()), INVALID_FILE_ATTRIBUTES);
    // The file and the three folders were made without the helper class, so they are handed over
    // here to be removed.
    t.files.push_back(kept);
    for (const char* n : {"vkmaster", "marketday", "code"}) t.folders.push_back(t.path + "\\" + n);
}

TEST(KeisenList, AddMarketDaysAddsOnlyLaterDays)
{
    TempFolder t;
    // Each case starts from one priced bar of 2024-01-05, and only later days get bars, placed in
    // front of it. In "days repeated" the five lines make two bars, for the 9th and the 10th, and
    // the other three are counted in one log line.
    struct Case {
        const char* what;
        std::string file;
        Lines dates;
        Lines logged;
    } cases[] = {
        {"later days, newest first", "2024-01-04\r\n2024-01-05\r\n2024-01-09\r\n2024-01-10\r\n2024-01-11\r\n",
         {"2024-01-11", "2024-01-10", "2024-01-09", "2024-01-05"}, {}},
        {"last row not later", "2024-01-04\r\n2024-01-05\r\n", {"2024-01-05"}, {}},
        {"rows without a date are skipped", "2024-01-09\r\n,\r\n2024-01-10\r\n\r\n", {"2024-01-10", "2024-01-09", "2024-01-05"}, {}},
        {"empty file", "", {"2024-01-05"}, {}},
        // Unpadded days and slashes are the same days, in the bars' own form.
        {"unpadded days", "2024-1-4\r\n2024-1-5\r\n2024-1-9\r\n2024-1-10\r\n",
         {"2024-01-10", "2024-01-09", "2024-01-05"}, {}},
        {"slashes", "2024/01/05\r\n2024/1/9\r\n2024/02/01\r\n", {"2024-02-01", "2024-01-09", "2024-01-05"}, {}},
        {"eight digits", "20240105\r\n20240109\r\n", {"2024-01-09", "2024-01-05"}, {}},
        // A line that cannot be read at all is passed over, and the others still come.
        {"lines that cannot be read", "2024-01-09\r\n" + std::string(300, 'w') + "\r\n2024-01-" +
                                          std::string(1, '\0') + "\r\n2024-01-10\r\n",
         {"2024-01-10", "2024-01-09", "2024-01-05"},
         {"営業日ファイル marketday_jpn.csv の日付でない行 2 件: 2行目 (読めない行) / 3行目 (読めない行)"}},
        {"a line of a million commas", "2024-01-09\r\n" + std::string(1000000, ',') + "\r\n2024-01-10\r\n",
         {"2024-01-10", "2024-01-09", "2024-01-05"},
         {"営業日ファイル marketday_jpn.csv の日付でない行 1 件: 2行目 (読めない行)"}},
        // The lines that are no date are refused and reported in one line, and the walk
        // goes on.
        {"lines that are no date", "2024-01-05\r\n2024-01-09\r\n2024-01-32\r\n日付\r\n2024-01-10\r\n",
         {"2024-01-10", "2024-01-09", "2024-01-05"},
         {"営業日ファイル marketday_jpn.csv の日付でない行 2 件: 3行目 2024-01-32 / 4行目 日付"}},
        // Days are taken up to a year from today (the clock is 2024-01-05): a file of
        // far-future days makes no bars past it.
        {"days past a year from today", "2024-01-09\r\n2025-01-05\r\n2025-01-06\r\n2999-12-31\r\n",
         {"2025-01-05", "2024-01-09", "2024-01-05"},
         {"営業日ファイル marketday_jpn.csv の 2025-01-05 より先の日付 2 件は使いません"}},
        // One bar a day: a repeat or a day out of its place makes none, and is told once.
        {"days repeated", "2024-01-09\r\n2024-01-09\r\n2024-01-10\r\n2024-01-10\r\n2024-01-10\r\n",
         {"2024-01-10", "2024-01-09", "2024-01-05"},
         {"営業日ファイル marketday_jpn.csv の前の日付より後でない日付 3 件は使いません"}},
        {"a day out of its place", "2024-01-09\r\n2024-01-11\r\n2024-01-10\r\n2024-01-12\r\n",
         {"2024-01-12", "2024-01-11", "2024-01-09", "2024-01-05"},
         {"営業日ファイル marketday_jpn.csv の前の日付より後でない日付 1 件は使いません"}},
    };
    // With today at 2024-01-05 the last day taken is 2025-01-05. In the case with far days
    // 2025-01-06 and 2999-12-31 lie past it and make the 2 in the log.
    FixedClock clock(2024, 1, 5);
    for (const Case& c : cases) {
        std::string path = t.Write("marketday_jpn.csv", c.file);
        KeisenList bars;
        bars.AddKeisenElm(1.0, 1.0, 1.0, 1.0)->SetDate("2024-01-05");
        DataLogCapture log;
        bars.AddMarketDays(path.c_str());
        Lines dates;
        for (KeisenElm* b = bars.GetFirstElm(); b; b = b->GetNext()) dates.push_back(b->GetDate());
        EXPECT_EQ(dates, c.dates) << c.what;
        EXPECT_EQ(log.lines, c.logged) << c.what;
        // A bar made from a market day has no prices. When bars were added, the newest one must
        // therefore have no open; with a single bar it is the priced one from the start, and the
        // check does not apply.
        EXPECT_FALSE(bars.GetFirstElm()->GetOpen() && dates.size() > 1) << c.what;
    }
    // Days already read make one bar each, however often they are given.
    KeisenList read;
    read.AddKeisenElm(1.0, 1.0, 1.0, 1.0)->SetDate("2024-01-05");
    // The overload for days already read takes them as numbers like 20240109 and keeps the same
    // rule: five entries with repeats make two bars.
    read.AddMarketDays(std::vector<int>{20240109, 20240109, 20240110, 20240110, 20240110});
    Lines dates;
    for (KeisenElm* b = read.GetFirstElm(); b; b = b->GetNext()) dates.push_back(b->GetDate());
    EXPECT_EQ(dates, (Lines{"2024-01-10", "2024-01-09", "2024-01-05"}));
    KeisenList empty;
    // A list without bars has no newest day to go on from, so the file adds nothing to it.
    empty.AddMarketDays(t.Write("m.csv", "2030-01-01\r\n").c_str());
    EXPECT_EQ(empty.GetFirstElm(), nullptr);
    KeisenList one;
    one.AddKeisenElm(1.0, 1.0, 1.0, 1.0)->SetDate("2024-01-05");
    // A missing file leaves the list as it was, with its one bar both first and last.
    one.AddMarketDays((t.path + "\\missing.csv").c_str());
    EXPECT_EQ(one.GetFirstElm(), one.GetLastElm());
}

// The first row counts as a title or as data by its content, so a file without a title loses no
// code. The same words in a later row are data: "code" becomes an entry, and its unknown market
// still gives the ending .T.
TEST(CodeList, ReadCodeInfoCsvSkipsTheTitleRowOnly)
{
    TempFolder t;
    struct Case {
        const char* what;
        std::string text;  // written as UTF-8
        const char* codes;
    } cases[] = {
        {"title row", "コード,銘柄名,業種,市場\r\n1301,極洋,水産・農林業,東証プライム\r\n0001,日経平均,指数,指数\r\n",
         "1301/極洋/1301.T 0001/日経平均/^N225 "},
        {"byte-order mark and title", "\xEF\xBB\xBF" + SjisToUtf8("code no.,name,sector,market\r\n1332,ニッスイ,水産,名証\r\n"),
         "1332/ニッスイ/1332.N "},
        {"no title row", "1301,極洋,水産・農林業,東証プライム\r\nDJI,NYダウ,指数,米国指数\r\n",
         "1301/極洋/1301.T DJI/NYダウ/^DJI "},
        {"short rows are skipped", "1301,極洋,水産\r\n7203,トヨタ自動車,輸送用機器,東証プライム,extra\r\n",
         "7203/トヨタ自動車/7203.T "},
        {"all-ASCII title", "code,name,sector,market\r\n1301,極洋,水産・農林業,東証プライム\r\n", "1301/極洋/1301.T "},
        {"capitalised title", "Code,Name,Sector,Market\r\n1332,ニッスイ,水産,名証\r\n", "1332/ニッスイ/1332.N "},
        {"upper-case title", "CODE,NAME,SECTOR,MARKET\r\n1332,ニッスイ,水産,名証\r\n", "1332/ニッスイ/1332.N "},
        {"a letter code first", "NSD,ナスダック,指数,米国指数\r\n130A,Veritas,情報,東証グロース\r\n",
         "NSD/ナスダック/^IXIC 130A/Veritas/130A.T "},
        {"only the first row is a title", "1301,極洋,水産・農林業,東証プライム\r\ncode,name,sector,market\r\n",
         "1301/極洋/1301.T code/name/code.T "},
    };
    for (const Case& c : cases) {
        // A text that begins with the byte-order mark was put together in UTF-8 already;
        // converting it again would garble it. The others are Shift-JIS literals and are converted
        // here.
        std::string path = t.Write("code_info.csv", c.text.rfind("\xEF", 0) == 0 ? c.text : SjisToUtf8(c.text));
        CodeList list;
        ReadCodeInfoCsv(&list, path.c_str());
        EXPECT_EQ(Codes(list), c.codes) << c.what;
    }
}

TEST(CodeList, ReadBunkatsuCsvAttachesSplitsInFileOrder)
{
    TempFolder t;
    CodeList list;
    // Splits are attached to codes that are in the list, so the list is filled first. The line for
    // 9999 finds no code and leaves nothing behind.
    CodeElm* kyokuyo = list.CreateCodeElm();
    kyokuyo->SetCode("1301");
    CodeElm* toyota = list.CreateCodeElm();
    toyota->SetCode("7203");
    std::string path = t.Write("bunkatsudata.csv", SjisToUtf8(
                               "日付,コード,比率\r\n2024-03-28,7203,5\r\n2020-01-01,9999,2\r\n2021-09-29,7203,"
                               "2\r\n2022-01-01,1301\r\n"));
    // The file is UTF-8 with commas, yet it is read correctly with "Shift-JIS" and a tab passed
    // in, so these two arguments do not decide how it is taken apart.
    ReadBunkatsuCsv(&list, path.c_str(), "Shift-JIS", '\t');
    auto splits = [&](CodeElm* code) {
        std::string s;
        for (ZListXElement* e = code->GetBunkatsuList()->GetFirstElement(); e; e = e->GetNextElement())
            s += std::string(static_cast<BunkatsuElm*>(e)->GetDate()) + "=" + static_cast<BunkatsuElm*>(e)->GetRatio() + " ";
        return s;
    };
    EXPECT_EQ(splits(toyota), "2024-03-28=5 2021-09-29=2 ");
    // The line for 1301 has no ratio, so that code gets no split.
    EXPECT_EQ(splits(kyokuyo), "");

    // Days written with slashes or without leading zeros are the bars' days; the lines
    // that give no split are refused and reported in one line, whatever their code.
    path = t.Write("bunkatsudata2.csv", SjisToUtf8("日付,コード,比率\r\n2024/3/28,7203,5\r\n2021-9-29,7203,2\r\n"
                                                   "2024-02-30,7203,3\r\n令和6年,1301,2\r\nbad,9999,2\r\n"));
    CodeList again;
    again.CreateCodeElm()->SetCode("1301");
    toyota = again.CreateCodeElm();
    toyota->SetCode("7203");
    DataLogCapture log;
    ReadBunkatsuCsv(&again, path.c_str(), "UTF-8", ',');
    EXPECT_EQ(splits(toyota), "2024-03-28=5 2021-09-29=2 ");
    EXPECT_EQ(splits(static_cast<CodeElm*>(again.GetFirstElement())), "");
    EXPECT_EQ(log.lines, Lines{"分割ファイル bunkatsudata2.csv の日付・コード・比率のそろわない行 4 件: 1行目 "
                               "日付,コード,比率 / 4行目 2024-02-30,7203,3 / 5行目 令和6年,1301,2 ほか 1 件"});

    // A row that cannot be read at all costs only itself, and keeps the others' line numbers.
    path = t.Write("bunkatsudata3.csv", "2024-03-28,7203,5\r\n2024-03-29,7203," + std::string(300, '9') +
                                            "\r\n2024-02-30,7203,3\r\n2021-09-29,7203,2\r\n");
    CodeList third;
    toyota = third.CreateCodeElm();
    toyota->SetCode("7203");
    DataLogCapture thirdLog;
    ReadBunkatsuCsv(&third, path.c_str(), "UTF-8", ',');
    EXPECT_EQ(splits(toyota), "2024-03-28=5 2021-09-29=2 ");
    EXPECT_EQ(thirdLog.lines, Lines{"分割ファイル bunkatsudata3.csv の日付・コード・比率のそろわない行 2 件: 2行目 "
                                    "(読めない行) / 3行目 2024-02-30,7203,3"});
}

namespace {

// What a reader of a reference file made of it: what the program holds after it, and
// the lines it logged.
struct ReadOutcome {
    std::string held;
    Lines logged;
};

// Lists one code's splits as "date=ratio " in the order they were attached.
std::string Splits(CodeElm* code)
{
    std::string s;
    for (ZListXElement* e = code->GetBunkatsuList()->GetFirstElement(); e; e = e->GetNextElement())
        s += std::string(static_cast<BunkatsuElm*>(e)->GetDate()) + "=" + static_cast<BunkatsuElm*>(e)->GetRatio() + " ";
    return s;
}

// The list needs a bar to begin with, since market days are added only after an existing one. That
// bar is also what must remain when the file is refused.
ReadOutcome ReadMarketDays(const std::string& path)
{
    KeisenList bars;
    bars.AddKeisenElm(1.0, 1.0, 1.0, 1.0)->SetDate("2024-01-05");
    DataLogCapture log;
    bars.AddMarketDays(path.c_str());
    std::string days;
    for (KeisenElm* b = bars.GetFirstElm(); b; b = b->GetNext()) days += std::string(b->GetDate()) + " ";
    return {days, log.lines};
}

// The splits of both codes go into one text, parted by a bar sign, so a split attached to the
// wrong code shows.
ReadOutcome ReadSplits(const std::string& path)
{
    CodeList list;
    CodeElm* kyokuyo = list.CreateCodeElm();
    kyokuyo->SetCode("1301");
    CodeElm* toyota = list.CreateCodeElm();
    toyota->SetCode("7203");
    DataLogCapture log;
    ReadBunkatsuCsv(&list, path.c_str(), "UTF-8", ',');
    return {Splits(kyokuyo) + "| " + Splits(toyota), log.lines};
}

ReadOutcome ReadCodes(const std::string& path)
{
    CodeList list;
    // The inner call reads the file first, and its result is then turned into the message for the
    // user, which is empty when the file was not refused. This reader hands its text back instead
    // of writing to the data log, so no capture is needed.
    const std::string refused = CodeListRefusal(path.c_str(), ReadCodeInfoCsv(&list, path.c_str()));
    return {Codes(list), refused.empty() ? Lines{} : Lines{refused}};
}

// The analysis table refreshed from the file over a table that holds a line of the user's.
ReadOutcome RefreshDefinitions(const std::string& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    // The in-memory database starts empty. This call without a file comes first because the INSERT
    // below needs the table bunsekitb.
    RefreshBunsekiFromFile(db, nullptr);
    sqlite3_exec(db, SjisToUtf8("INSERT INTO bunsekitb (graphmei,hyouji_bl) VALUES ('自分の線','1')").c_str(), nullptr,
                 nullptr, nullptr);
    const std::string log = RefreshBunsekiFromFile(db, path.c_str());
    sqlite3_stmt* st = nullptr;
    std::string names;
    // The subquery fixes the order by rowid, so the user's line, inserted before the file was
    // read, comes first among the names.
    sqlite3_prepare_v2(db, "SELECT group_concat(graphmei, ' ') FROM (SELECT graphmei FROM bunsekitb ORDER BY rowid)", -1,
                       &st, nullptr);
    // group_concat over no rows yields one row with NULL, which leaves the names empty.
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        names = Utf8ToSjis(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return {names, log.empty() ? Lines{} : Lines{log}};
}

}  // namespace

// The reference files the chart program reads come from the data server with CR LF or
// LF line ends, and each reader takes both alike. A file whose lines end in a CR alone
// cannot be split into lines: it is refused whole with one log line that names its line
// ends, and what the program held stays. An LF-only file had been read as one line: one
// code, one split whose ratio ran into the next line, no market day, one definition.
TEST(ReferenceFiles, EachReaderTakesCrLfOrLfLineEndsAndRefusesAFileOfCrAloneWhole)
{
    TempFolder t;
    FixedClock clock(2024, 1, 5);
    // One reference file with its reader and the two states to expect: what the program holds once
    // the file is read, and what it held before, which must remain when the file is refused.
    struct File {
        const char* name;
        Lines lines;  // Shift-JIS, written as UTF-8
        ReadOutcome (*read)(const std::string& path);
        const char* heldWhenRead;
        const char* heldBefore;
    } files[] = {
        {"marketday_jpn.csv", {"2024-01-04", "2024-01-05", "2024-01-09", "2024-01-10"}, ReadMarketDays,
         "2024-01-10 2024-01-09 2024-01-05 ", "2024-01-05 "},
        {"bunkatsudata.csv", {"2016-01-04,1301,2", "2016-02-01,7203,3", "2017-03-01,1301,1.5"}, ReadSplits,
         "2016-01-04=2 2017-03-01=1.5 | 2016-02-01=3 ", "| "},
        {"code_info.csv",
         {"1301,極洋,水産・農林業,東証プライム", "7203,トヨタ自動車,輸送用機器,東証プライム", "DJI,NYダウ,指数,米国指数"},
         ReadCodes, "1301/極洋/1301.T 7203/トヨタ自動車/7203.T DJI/NYダウ/^DJI ", ""},
        {"bunseki.csv",
         {"転換線\t1\t52,101,255\t1\t1\t\t1\t9\t\t100,149,237", "基準線\t1\t255,99,71\t1\t1\t\t1\t26\t\t255,127,80",
          "遅行スパン\t1\t50,205,50\t1\t1\t\t2\t26\t\t124,252,0"},
         RefreshDefinitions, "自分の線 転換線 基準線 遅行スパン", "自分の線"},
    };
    const struct {
        const char* name;
        const char* end;
        bool read;
    } ends[] = {{"CR LF", "\r\n", true}, {"LF", "\n", true}, {"CR", "\r", false}};
    for (const auto& e : ends) {
        for (const File& f : files) {
            SCOPED_TRACE(std::string(f.name) + " with " + e.name + " line ends");
            std::string text;
            // The last line gets the ending as well, so the CR case contains no LF at all.
            for (const std::string& line : f.lines) text += line + e.end;
            const ReadOutcome got = f.read(t.Write(f.name, SjisToUtf8(text)));
            if (e.read) {
                EXPECT_EQ(got.held, f.heldWhenRead);
                EXPECT_EQ(got.logged, Lines{});
                continue;
            }
            EXPECT_EQ(got.held, f.heldBefore) << "what the program held stays";
            EXPECT_EQ(got.logged.size(), 1u) << "one log line";
            // The checks below look into the one log line, so they are passed over when there is
            // none or more than one.
            if (got.logged.size() != 1) continue;
            EXPECT_NE(got.logged[0].find(f.name), std::string::npos) << got.logged[0];
            EXPECT_NE(got.logged[0].find("行末が CR だけ"), std::string::npos) << got.logged[0];
        }
    }
}

TEST(BunsekiList, LoadBunsekiTbMapsEveryColumn)
{
    TempFolder t;
    ZSqlElement db;
    ASSERT_EQ(SQL_Open(t.File("bunseki.db").c_str(), db.GetDb()), SQLITE_OK);
    std::string sql = SjisToUtf8(
        "CREATE TABLE bunsekitb (graphmei TEXT PRIMARY KEY, hyouji_bl TEXT, cr TEXT, width TEXT, sensyu TEXT, siki TEXT,"
        " sonota1 TEXT, sonota2 TEXT, sonota3 TEXT, sonota4 TEXT, sonota5 TEXT);"
        "INSERT INTO bunsekitb VALUES ('転換線','1','255,0,0','2','1','(9日高値+9日安値)/2','1','9','','0,255,255',NULL);"
        "INSERT INTO bunsekitb VALUES ('基準線','0','0,0,255','1','2','','1','26','','255,255,0',NULL);"
        "INSERT INTO bunsekitb VALUES ('遅行スパン','1','0,128,0','3','3','','2','26','x','0,0,0',NULL);"
        "INSERT INTO bunsekitb (graphmei) VALUES ('空');");
    ASSERT_EQ(sqlite3_exec(*db.GetDb(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    BunsekiList list;
    // The load replaces what the list held: with four rows in the table the count must be 4, and
    // "old" must be gone.
    list.CreateBunsekiElement()->SetName("old");
    EXPECT_EQ(LoadBunsekiTb(&list, &db), SQLITE_OK);
    ASSERT_EQ(list.GetCount(), 4);
    // Positions count from 1, in the order the rows were inserted.
    auto* a = static_cast<BunsekiElement*>(list.GetIndexElement(1));
    EXPECT_STREQ(a->GetName(), "転換線");
    EXPECT_EQ(a->isView(), 1);
    EXPECT_EQ(a->GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(a->GetWidth(), 2);
    // The line style is translated, not copied: "1" in the table gives 0, "2" gives 2 and "3"
    // gives 1.
    EXPECT_EQ(a->GetLineStyle(), 0);
    EXPECT_STREQ(a->GetSiki(), "(9日高値+9日安値)/2");
    // The kind comes from sonota1 and the parameter from sonota2; sonota3 is the free text checked
    // on the third row, and sonota4 is the colour for the dark theme.
    EXPECT_EQ(a->GetKind(), 1);
    EXPECT_STREQ(a->GetParamText(), "9");
    EXPECT_EQ(a->GetDarkColor(), RGB(0, 255, 255));
    auto* b = static_cast<BunsekiElement*>(list.GetIndexElement(2));
    EXPECT_EQ(b->isView(), 0);
    EXPECT_EQ(b->GetLineStyle(), 2);  // "2": dots
    auto* c = static_cast<BunsekiElement*>(list.GetIndexElement(3));
    EXPECT_EQ(c->GetLineStyle(), 1);  // "3": the dash pattern
    EXPECT_STREQ(c->GetSonotaText(), "x");
    // This row has nothing but a name, so its other columns are NULL: it is shown, with width 1
    // and kind 0.
    auto* d = static_cast<BunsekiElement*>(list.GetIndexElement(4));
    EXPECT_EQ(d->isView(), 1);  // missing columns keep the defaults
    EXPECT_EQ(d->GetWidth(), 1);
    EXPECT_EQ(d->GetKind(), 0);
    SQL_Close(&db);
}

TEST(KabukaKeisenLoader, LoadsOneCodeIntoFourCharts)
{
    // The reference files as the data server writes them, and as a user may write them
    // (slashes, no leading zeros): the charts come out alike, split-adjusted.
    // A line that cannot be read (a field past 259 bytes) costs only itself.
    const std::string wide(300, 'w');
    struct Files {
        const char* what;
        std::string marketDays;
        std::string splits;
    } files[] = {
        {"dashes", "2024-03-27\r\n2024-03-28\r\n2024-03-29\r\n2024-04-01\r\n2024-04-02\r\n", "2024-03-28,7203,5\r\n"},
        {"slashes, unpadded", "2024/3/27\r\n2024/3/28\r\n2024-3-29\r\n2024/4/1\r\n2024-4-2\r\n", "2024/3/28,7203,5\r\n"},
        {"a line that cannot be read", "2024-03-27\r\n2024-03-28\r\n" + wide + "\r\n2024-03-29\r\n2024-04-01\r\n2024-04-02\r\n",
         "2024-03-28,7203,5\r\n2024-03-29,7203," + wide + "\r\n"},
    };
    for (const Files& f : files) {
        SCOPED_TRACE(f.what);
        OpenDb d;
        // The prices before the split of 5 on 2024-03-28 are stored unadjusted. The loader has to
        // divide them by 5 and multiply the volume by 5: on 2024-03-27 the close 5050 becomes 1010
        // and the volume 20 becomes 100.
        Insert(d.db, {
                         {"7203", "2024-03-29", "1000", "1010", "990", "1005", "100"},
                         {"7203", "2024-03-28", "1000", "1020", "980", "1000", "100"},
                         {"7203", "2024-03-27", "5000", "5100", "4900", "5050", "20"},
                         {"7203", "2024-02-29", "4000", "4100", "3900", "4050", "20"},
                     });
        std::string marketDays = d.folder.Write("marketday_jpn.csv", f.marketDays);
        auto request = std::make_unique<KeisenLoadRequest>();
        CodeList codes;
        CodeElm* code = codes.CreateCodeElm();
        code->SetCode("7203");
        code->SetMarket("東証プライム");
        // The splits are put on the code before SetCode gives it to the request, since the
        // adjustment of the prices depends on them.
        ReadBunkatsuCsv(&codes, d.folder.Write("bunkatsudata.csv", f.splits).c_str(), "UTF-8", ',');
        request->SetCode(*code);
        request->db = &d.db;
        request->marketDayPath = marketDays;
        BunsekiElement* def = request->definitions.CreateBunsekiElement();
        def->SetName("転換線");
        def->SetKind(1);
        // The line is the middle of the highest high and the lowest low over this number of days,
        // here 2.
        def->SetParamText("2");

        KabukaKeisenLoader loader;
        KeisenChartSet set;
        ASSERT_TRUE(loader.Load(*request, set));
        // The two market days after the last stored row, 2024-04-01 and 2024-04-02, stand in front
        // as bars without prices.
        EXPECT_EQ(Bars(set.Bars(KEISEN_DAY)), (Lines{"2024-04-02 -/-/-/- 0", "2024-04-01 -/-/-/- 0",
                                                      "2024-03-29 1000/1010/990/1005 100", "2024-03-28 1000/1020/980/1000 100",
                                                      "2024-03-27 1000/1020/980/1010 100", "2024-02-29 800/820/780/810 100"}));
        // The day of the split carries the ratio as its text and keeps its own prices; only the
        // days before it are adjusted.
        EXPECT_STREQ(set.Bars(KEISEN_DAY).FindDate("2024-03-28")->GetBunkatsuText(), "5");
        // A week takes the date and open of its first bar, the highest high, the lowest low, the
        // last close and the sum of the volumes. The bars of 27 to 29 March give
        // 1000/1020/980/1005 and 3 x 100 = 300. The two days of April form a week without prices.
        EXPECT_EQ(Bars(set.Bars(KEISEN_WEEK)), (Lines{"2024-04-01 -/-/-/- 0", "2024-03-27 1000/1020/980/1005 300",
                                                       "2024-02-29 800/820/780/810 100"}));
        BunsekiGraphList* line = set.Chart(KEISEN_DAY).lines.SearchName("転換線");
        ASSERT_TRUE(line);
        // For 2024-03-28 the two days are the 27th and the 28th. On adjusted prices both have a
        // high of 1020 and a low of 980, so the value is (1020 + 980) / 2 = 1000.
        EXPECT_STREQ(line->FindNode(set.Bars(KEISEN_DAY).FindDate("2024-03-28"))->GetValueText(), "1000.00");
    }
    // The market text chooses the calendar: the American indexes have their own, and the Tokyo
    // market uses the Japanese one.
    EXPECT_STREQ(MarketDayFileName("米国指数"), "marketday_usa.csv");
    EXPECT_STREQ(MarketDayFileName("東証プライム"), "marketday_jpn.csv");
}

// Every load of every code reads the market days (at the start, at each theme change and
// code-list reload): what the file refused is told once for each reading of the file, not
// at every load.
TEST(KabukaKeisenLoader, TellsWhatTheMarketDayFileRefusedOncePerReading)
{
    OpenDb d;
    Insert(d.db, {{"7203", "2024-03-29", "1000", "1010", "990", "1005", "100"}});
    KeisenLoadRequest request;
    request.code = "7203";
    request.db = &d.db;
    request.marketDayPath = d.folder.Write("marketday_jpn.csv", "2024-03-29\r\nx\r\n2024-04-01\r\ny\r\n");
    FixedClock clock(2024, 3, 29);
    // One loader serves all the loads of this test, because the knowledge that a file has been
    // read and reported must last from one load to the next.
    KabukaKeisenLoader loader;
    DataLogCapture log;
    for (int load = 0; load < 3; ++load) {
        KeisenChartSet set;
        ASSERT_TRUE(loader.Load(request, set));
        // The later loads log nothing new but must still have the market days, so 2024-04-01 is
        // the newest bar each time.
        EXPECT_STREQ(set.Bars(KEISEN_DAY).GetFirstElm()->GetDate(), "2024-04-01");
    }
    EXPECT_EQ(log.lines, Lines{"営業日ファイル marketday_jpn.csv の日付でない行 2 件: 2行目 x / 4行目 y"});
    // The same path now has other contents with one bad line, z. The loader has to notice the
    // change, read the file again and add a second log line.
    d.folder.Write("marketday_jpn.csv", "2024-03-29\r\nz\r\n2024-04-01\r\n");
    KeisenChartSet set;
    ASSERT_TRUE(loader.Load(request, set));
    EXPECT_EQ(log.lines.size(), 2u) << "a changed file is read and told again";
}
