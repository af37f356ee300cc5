// Chart documents built to read as far more than they hold, or to cost the window's thread
// a pass over every pair of two long lists: the favourites of a column's default of 1 MB,
// a million favourites matched with the code list, one favourite a million times against
// a list holding its code ten thousand times, the second copy an open makes of the
// objects (the state), all within the bound the file's size sets, and thousands of rows
// that a rebuild does not make (of an unknown kind, past what one chart shows), kept and
// saved back at the cost of the rows it makes.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "../support/ProcessMemory.h"
#include "../support/ProgramRun.h"
#include "../support/TestFiles.h"
#include "../support/TestWindows.h"
#include "ZSqlStatement.h"
#include "model/ChartDocument.h"
#include "model/CodeList.h"
#include "model/DataLog.h"
#include "model/GraphDraw.h"

namespace {

// A document file built by plain SQL; false when a statement fails.
bool BuildDocument(const std::string& sjisPath, const std::string& sql)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(SjisToUtf8(sjisPath).c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close_v2(db);
    return ok;
}

// The most memory SQLite has held since the last call.
sqlite3_int64 SqliteMemoryPeak()
{
    sqlite3_int64 now = 0, peak = 0;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &now, &peak, 1);
    return peak;
}

// The one value a pragma gives, as text.
std::string PragmaText(sqlite3* db, const char* pragma)
{
    ZSqlStatement st(db, pragma);
    if (!st || sqlite3_step(st.get()) != SQLITE_ROW) return "<none>";
    return reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
}

constexpr const char* kChildDocument = "CHARTDOC_CHILD_DOCUMENT";

// The lines the model logs while it lives.
struct LogLines {
    LogLines()
    {
        SetDataLogWriter([](void* self, const char* line) { static_cast<LogLines*>(self)->lines.push_back(line); },
                         this);
    }
    ~LogLines() { SetDataLogWriter(nullptr, nullptr); }
    std::vector<std::string> lines;
};

}  // namespace

// Run by FavouritesWhoseDefaultReadsAsGigabytesCostWhatTheFileAllows in a process of its
// own, so that its peak memory is the open's.
TEST(ChartDocumentChild, DISABLED_OpensFavouritesOfALongDefault)
{
    const std::string path = EnvironmentText(kChildDocument);
    ASSERT_FALSE(path.empty());
    LogLines log;
    const PROCESS_MEMORY_COUNTERS before = ProcessMemory();
    ChartDocumentContent doc;
    std::string reason;
    const bool opened = ReadChartDocument(path.c_str(), &doc, &reason);
    const PROCESS_MEMORY_COUNTERS after = ProcessMemory();
    const double workingSet = (after.PeakWorkingSetSize - before.WorkingSetSize) / 1048576.0;
    const double committed = (after.PeakPagefileUsage - before.PagefileUsage) / 1048576.0;
    std::printf("the open's peak working set grew by %.1f MB, its committed memory by %.1f MB\n", workingSet,
                committed);
    EXPECT_LT(workingSet, 128.0);
    EXPECT_LT(committed, 128.0);
    ASSERT_TRUE(opened) << reason;
    EXPECT_EQ(doc.favourites, (std::vector<std::string>{"7203", "9984"}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("1501"), std::string::npos) << log.lines[0];
}

// 1,500 favourites of a table whose code column was added with a default of 1,040,000
// bytes read as 1.5 GB from a file of 1 MB; a code 24 bytes long is no code either. Those
// are left out (and logged) as they are copied, and the two real codes open.
TEST(ChartDocument, FavouritesWhoseDefaultReadsAsGigabytesCostWhatTheFileAllows)
{
    TempDir dir("chartdoc");
    const std::string path = dir.File("longdefault.vkrt");
    ASSERT_TRUE(BuildDocument(path, "CREATE TABLE okinitb (sonota1 TEXT);"
                                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
                                    "INSERT INTO okinitb SELECT 'x' FROM n;"
                                    "ALTER TABLE okinitb ADD COLUMN code TEXT DEFAULT '" +
                                        std::string(1040000, 'c') +
                                        "';"
                                        "INSERT INTO okinitb (code) VALUES ('7203'), ('9984'), ('" +
                                        std::string(24, '1') + "');"));
    ASSERT_LT(ReadWholeFile(path).size(), 2u << 20);
    EXPECT_EQ(RunChildTest("ChartDocumentChild.DISABLED_OpensFavouritesOfALongDefault", kChildDocument, path, 120000), 0u)
        << "the child opened the document within its memory bound";
}

// A document of a million favourites opened and matched with a code list of 4,000 codes:
// each favourite is one look-up, not a pass over the list (a pass took 41 s).
TEST(ChartDocument, AMillionFavouritesAreMatchedWithTheCodeListOneLookUpEach)
{
    TempDir dir("chartdoc");
    const std::string path = dir.File("million.vkrt");
    // The even numbers below two million: half of the list's codes 1000 to 4999.
    ASSERT_TRUE(BuildDocument(path, std::string(kOkiniCreateSql) +
                                        ";WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 2 FROM n WHERE i < 1999998) "
                                        "INSERT INTO okinitb (code) SELECT i FROM n;"));
    ChartDocumentContent doc;
    std::string reason;
    ASSERT_TRUE(ReadChartDocument(path.c_str(), &doc, &reason)) << reason;
    ASSERT_EQ(doc.favourites.size(), 1000000u);
    CodeList codes;
    for (int c = 1000; c < 5000; ++c) codes.CreateCodeElm()->SetCode(std::to_string(c).c_str());
    const ULONGLONG start = GetTickCount64();
    ApplyFavouriteCodes(&codes, doc.favourites);
    const ULONGLONG took = GetTickCount64() - start;
    std::printf("a million favourites matched with 4,000 codes in %llu ms\n", took);
    EXPECT_LT(took, 10000u) << "far from the 41 s of a pass over the list for each code";
    int favourites = 0, wrong = 0;
    for (auto* e = static_cast<CodeElm*>(codes.GetFirstElement()); e; e = static_cast<CodeElm*>(e->GetNextElement())) {
        favourites += e->isFavorite();
        wrong += e->isFavorite() != (std::stoi(e->GetCode()) % 2 == 0);
    }
    EXPECT_EQ(favourites, 2000);
    EXPECT_EQ(wrong, 0);
}

// Run by OneFavouriteAMillionTimesIsReadOnceAndMatchedInOnePass in a process of its own,
// so that its peak memory is the open's and the match's.
TEST(ChartDocumentChild, DISABLED_MatchesCopiesOfOneFavourite)
{
    const std::string path = EnvironmentText(kChildDocument);
    ASSERT_FALSE(path.empty());
    CodeList codes;
    for (int c = 0; c < 10000; ++c) codes.CreateCodeElm()->SetCode("7203");
    codes.CreateCodeElm()->SetCode("6758");
    const PROCESS_MEMORY_COUNTERS before = ProcessMemory();
    const ULONGLONG start = GetTickCount64();
    ChartDocumentContent doc;
    std::string reason;
    ASSERT_TRUE(ReadChartDocument(path.c_str(), &doc, &reason)) << reason;
    const ULONGLONG read = GetTickCount64();
    ApplyFavouriteCodes(&codes, doc.favourites);
    const ULONGLONG matched = GetTickCount64();
    // The match alone, given every copy as a document of another reader might.
    ApplyFavouriteCodes(&codes, std::vector<std::string>(1000000, "7203"));
    const ULONGLONG copies = GetTickCount64();
    const PROCESS_MEMORY_COUNTERS after = ProcessMemory();
    const double committed = (after.PeakPagefileUsage - before.PagefileUsage) / 1048576.0;
    std::printf("read in %llu ms, matched in %llu ms, a million copies matched in %llu ms; committed memory peaked "
                "%.1f MB higher\n",
                read - start, matched - read, copies - matched, committed);
    EXPECT_EQ(doc.favourites, (std::vector<std::string>{"7203"})) << "read distinct";
    EXPECT_LT(matched - read, 2000u);
    EXPECT_LT(copies - matched, 5000u) << "far from the 55 s of a walk over every copy for every favourite";
    EXPECT_LT(committed, 160.0);
    int favourites = 0, others = 0;
    for (auto* e = static_cast<CodeElm*>(codes.GetFirstElement()); e; e = static_cast<CodeElm*>(e->GetNextElement()))
        (std::string(e->GetCode()) == "7203" ? favourites : others) += e->isFavorite();
    EXPECT_EQ(favourites, 10000) << "every copy of the code is a favourite";
    EXPECT_EQ(others, 0);
}

// okinitb without its key (another program's file) naming 7203 a million times, against
// a code list holding 7203 ten thousand times: read once, matched in one pass over the
// list, in a time and memory a sound program meets with room.
TEST(ChartDocument, OneFavouriteAMillionTimesIsReadOnceAndMatchedInOnePass)
{
    TempDir dir("chartdoc");
    const std::string path = dir.File("copies.vkrt");
    ASSERT_TRUE(BuildDocument(path, "CREATE TABLE okinitb (code TEXT);"
                                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
                                    "INSERT INTO okinitb SELECT '7203' FROM n;"));
    EXPECT_EQ(RunChildTest("ChartDocumentChild.DISABLED_MatchesCopiesOfOneFavourite", kChildDocument, path, 180000), 0u)
        << "the child read and matched the favourites within its bounds";
}

// The state an open makes is a second copy of the objects: it is made within the bound
// the file's size sets (16 times it and 64 MB, 81 MB for this file of 1 MB), together
// with the history. 70 objects of a memo of 1 MB fit the history but not a second copy
// beside it; 20 fit both, and the bound ends with the open.
TEST(ChartDocument, TheStateAnOpenMakesStaysWithinTheFilesBoundWithTheHistory)
{
    TempDir dir("chartdoc");
    const struct {
        int objects;
        bool opens;
    } cases[] = {{70, false}, {20, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objects);
        const std::string path = dir.File("state" + std::to_string(c.objects) + ".vkrt");
        ASSERT_TRUE(BuildDocument(path, "CREATE TABLE graphctrltb(idkikancode TEXT, classname TEXT);"
                                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                                            std::to_string(c.objects) +
                                            ") INSERT INTO graphctrltb SELECT i || 'd7203', 'MemoElm' FROM n;"
                                            "ALTER TABLE graphctrltb ADD COLUMN str TEXT DEFAULT '" +
                                            std::string(1040000, 'm') + "';"));
        SqliteMemoryPeak();
        ChartDocumentContent doc;
        std::string reason;
        EXPECT_EQ(c.opens, ReadChartDocument(path.c_str(), &doc, &reason)) << reason;
        const sqlite3_int64 peak = SqliteMemoryPeak();
        std::printf("%d objects of 1 MB: SQLite's memory peaked at %.1f MB\n", c.objects, peak / 1048576.0);
        EXPECT_LT(peak, 128LL << 20);
        if (!c.opens) {
            EXPECT_EQ("ファイルを読み込むと大きくなりすぎます。", reason);
            EXPECT_FALSE(doc.history);
            continue;
        }
        ASSERT_TRUE(doc.history);
        const ChartSnapshot snap = doc.history->Snapshot();
        ASSERT_TRUE(snap.image);
        EXPECT_GT(snap.image->size(), size_t(c.objects) * 1040000) << "the state holds every memo";
        // Past the open the databases have the page limits a new document has, and the
        // state grows as the user draws.
        auto fresh = ChartHistory::Create();
        for (const char* pragma : {"PRAGMA main.max_page_count;", "PRAGMA state.max_page_count;"})
            EXPECT_EQ(PragmaText(doc.history->Db(), pragma), PragmaText(fresh->Db(), pragma)) << pragma;
        GraphDrawList placing;
        std::vector<RecordedObject> drawn;
        for (int id = 500; id < 600; ++id) {
            TextElm* e = AddTextElm(&placing);
            e->id = id;
            e->SetDate("2024-03-01");
            e->SetStr("memo");
            drawn.push_back({"d", e});
        }
        EXPECT_EQ(1, doc.history->RecordStep("7203", drawn));
    }
}

namespace {

// The SQLite steps (virtual machine instructions) the statements of the working database
// run while it lives: what a rebuild costs, whatever the machine.
struct VmSteps {
    explicit VmSteps(sqlite3* db) : db(db)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, [](unsigned, void* self, void* st, void*) {
            static_cast<VmSteps*>(self)->steps += sqlite3_stmt_status(static_cast<sqlite3_stmt*>(st),
                                                                      SQLITE_STMTSTATUS_VM_STEP, 1);
            return 0;
        }, this);
    }
    ~VmSteps() { sqlite3_trace_v2(db, 0, nullptr, nullptr); }
    sqlite3* db;
    long long steps = 0;
};

struct Lists {
    GraphDrawList lists[4];
    GraphDrawList* const all[4] = {&lists[0], &lists[1], &lists[2], &lists[3]};
};

// The steps of the second rebuild of 7203 in the document at `path` (the first prepares
// the statements), and the objects it made.
std::pair<long long, int> RebuildSteps(const std::string& path)
{
    ChartDocumentContent doc;
    std::string reason;
    if (!ReadChartDocument(path.c_str(), &doc, &reason)) return {-1, -1};
    Lists charts;
    doc.history->Restore("7203", charts.all);
    VmSteps vm(doc.history->Db());
    const int made = doc.history->Restore("7203", charts.all);
    return {vm.steps, made};
}

// `count` rows of 7203 of the kind and kikan from id `first` on, as SQL.
std::string Rows(int first, int count, const char* kind, const char* kikan)
{
    return "WITH RECURSIVE n(i) AS (SELECT " + std::to_string(first) + " UNION ALL SELECT i + 1 FROM n WHERE i < " +
           std::to_string(first + count - 1) +
           ") INSERT INTO graphctrltb (idkikancode,id,classname,date,view_bl,kikan,code,range_x) SELECT i || '" +
           kikan + "7203', i, '" + kind + "', '2024-03-01', '1', '" + kikan + "', '7203', i FROM n;";
}

long long FileCount(const std::string& path, const std::string& where)
{
    sqlite3* db = nullptr;
    long long n = -1;
    if (sqlite3_open(SjisToUtf8(path).c_str(), &db) == SQLITE_OK) {
        ZSqlStatement st(db, ("SELECT count(*) FROM graphctrltb WHERE " + where + ";").c_str());
        if (st && sqlite3_step(st.get()) == SQLITE_ROW) n = sqlite3_column_int64(st.get(), 0);
    }
    sqlite3_close_v2(db);
    return n;
}

}  // namespace

// Rows the program does not draw, beside what it draws: 5,000 of a kind it cannot make (a
// hand-edited file, a newer program's), and the lines of a chart past what one rebuild
// makes. The read logs the unknown kind once; a rebuild costs what it makes (as many
// SQLite steps as for the document without those rows), and what it leaves out is logged
// and kept for the screen once; a save writes every row back. The read used to drop the
// unknown rows, and the next save deleted them from the file; a rebuild made every line.
TEST(ChartDocument, RowsNotDrawnCostARebuildNothingAndASaveWritesThemBack)
{
    TempDir dir("chartdoc");
    const int most = kObjectsPerChart;
    const std::string text = "INSERT INTO graphctrltb (idkikancode,id,classname,date,view_bl,kikan,code,str,range_x) "
                             "VALUES ('9000d7203', 9000, 'TextElm', '2024-03-01', '1', 'd', '7203', 'known', 9000);";
    const struct {
        const char* what;
        std::string rows, beside;  // the document, and one that costs a rebuild as much
        int made;
        const char* readLog;       // the read's log line ("" for none)
        const char* rebuildLog;    // what the first rebuild logs ("" for none)
        const char* savedKind;     // the rows of the kind a save must write back
        long long saved;
        int chart, idsTaken;       // a chart, and the highest id of its rows
    } cases[] = {
        {"5,000 rows of an unknown kind", Rows(1, 5000, "FutureElm", "d") + text, text, 1,
         "図形の種類が不明なため表示しない行 5000 件: 1d7203 FutureElm / 2d7203 FutureElm / 3d7203 FutureElm ほか "
         "4997 件",
         "", "FutureElm", 5000, 0, 9000},
        {"30,000 lines of one chart", Rows(1, 30000, "LineElm", "d"), Rows(1, most + 1, "LineElm", "d"), most, "",
         "銘柄 7203 の図形 30000 件のうち 2000 件を表示しています（1 つのチャートに 2000 件まで）。表示しない図形も"
         "ファイルに残り、保存すると書き戻されます。",
         "LineElm", 30000, 0, 30000},
        {"lines past a chart's count beside other charts' and other kikans'",
         Rows(1, most + 10, "LineElm", "w") + Rows(5000, 3, "TextElm", "m") + Rows(6000, 2, "LineElm", "q"),
         Rows(1, most + 1, "LineElm", "w") + Rows(5000, 3, "TextElm", "m") + Rows(6000, 2, "LineElm", "q"), most + 5,
         "",
         "銘柄 7203 の図形 2015 件のうち 2005 件を表示しています（1 つのチャートに 2000 件まで）。表示しない図形も"
         "ファイルに残り、保存すると書き戻されます。",
         "LineElm", most + 12, 1, most + 10},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.File("rows" + std::to_string(++n) + ".vkrt");
        const std::string beside = dir.File("beside" + std::to_string(n) + ".vkrt");
        ASSERT_TRUE(BuildDocument(path, std::string(kGraphCtrlCreateSql) + ";" + c.rows));
        ASSERT_TRUE(BuildDocument(beside, std::string(kGraphCtrlCreateSql) + ";" + c.beside));
        LogLines log;
        ChartDocumentContent doc;
        std::string reason;
        ASSERT_TRUE(ReadChartDocument(path.c_str(), &doc, &reason)) << reason;
        ASSERT_EQ(log.lines.size(), *c.readLog ? 1u : 0u);
        if (*c.readLog) {
            EXPECT_EQ(log.lines[0], c.readLog);
        }
        Lists charts;
        for (int show = 0; show < 3; ++show) {
            EXPECT_EQ(doc.history->Restore("7203", charts.all), c.made);
            EXPECT_EQ(doc.history->TakeNotice(), show == 0 ? c.rebuildLog : "") << "told once";
        }
        EXPECT_EQ(charts.lists[c.chart].idsInDocument, c.idsTaken) << "a new object's id lies above every row's";
        EXPECT_EQ(log.lines.size(), (*c.readLog ? 1u : 0u) + (*c.rebuildLog ? 1u : 0u));
        if (*c.rebuildLog) {
            EXPECT_EQ(log.lines.back(), c.rebuildLog);
        }
        const auto [steps, made] = RebuildSteps(path);
        const auto [besideSteps, besideMade] = RebuildSteps(beside);
        EXPECT_EQ(made, besideMade);
        std::printf("a rebuild of %s: %lld SQLite steps, %lld without the rows it leaves out\n", c.what, steps,
                    besideSteps);
        EXPECT_LE(steps, besideSteps + 50) << "a rebuild passes over none of the rows it leaves out";

        ASSERT_TRUE(WriteChartDocument(path.c_str(), {}, doc.history->Snapshot(), &reason)) << reason;
        EXPECT_EQ(FileCount(path, std::string("classname = '") + c.savedKind + "'"), c.saved);
        EXPECT_EQ(FileCount(path, "idkikancode = id || kikan || code AND range_x = id"), FileCount(path, "1"))
            << "each row as it was";
    }
}
