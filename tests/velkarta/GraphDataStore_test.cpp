// The scales kept per code in graphdata_tb: written on every code change, read after
// every load, defaults for a code shown for the first time, and stored values that
// would divide by zero refused.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "SQLList.h"
#include "ZSqlElement.h"
#include "model/GraphDataStore.h"

namespace {

// Each test owns a fresh in-memory database built from the store's own create statement, so no
// rows carry over. The constructor checks with EXPECT because the ASSERT macros return from their
// function and cannot be used in a constructor.
struct MemoryDb {
    ZSqlElement db;
    MemoryDb()
    {
        EXPECT_EQ(SQL_Open(":memory:", db.GetDb()), 0);
        EXPECT_EQ(sqlite3_exec(*db.GetDb(), kGraphDataCreateSql, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~MemoryDb() { SQL_Close(&db); }
    // Tells a replaced row from an added one. A count without GROUP BY yields exactly one row, so
    // a single step is enough.
    int Rows()
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(*db.GetDb(), "SELECT count(*) FROM graphdata_tb", -1, &st, nullptr);
        sqlite3_step(st);
        const int n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return n;
    }
    // Stores raw literals past UpsertGraphData, which lets a test plant NULL, empty or non-numeric
    // columns.
    void Exec(const char* sql) { EXPECT_EQ(sqlite3_exec(*db.GetDb(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
};

ChartGeometry Sample()
{
    ChartGeometry g;
    // These values lie inside what a read accepts (x_haba_p 2 to 21, y_ichimemori up to 10, step
    // up to 3000000), so they come back unchanged.
    const int widths[4] = {7, 5, 9, 21}, grads[4] = {2, 10, 4, 1}, steps[4] = {500, 0, 2000, 100000};
    for (int p = 0; p < 4; ++p) {
        g.x_haba_p[p] = widths[p];
        g.y_ichimemori[p] = grads[p];
        g.step[p] = steps[p];
    }
    return g;
}

void ExpectSame(const ChartGeometry& a, const ChartGeometry& b)
{
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(a.x_haba_p[p], b.x_haba_p[p]) << p;
        EXPECT_EQ(a.y_ichimemori[p], b.y_ichimemori[p]) << p;
        EXPECT_EQ(a.step[p], b.step[p]) << p;
    }
}

}  // namespace

TEST(GraphDataStore, AFirstCodeGetsTheDefaults)
{
    MemoryDb m;
    // Starts from non-default values, so a read that finds no row but leaves the caller's struct
    // alone fails here.
    ChartGeometry g = Sample();
    EXPECT_FALSE(ReadGraphData(&m.db, "7203", &g));
    ExpectSame(g, ChartGeometry{});
    EXPECT_EQ(g.x_haba_p[0], 3);
    EXPECT_EQ(g.y_ichimemori[3], 5);
    EXPECT_EQ(g.step[2], 0);
}

TEST(GraphDataStore, UpsertThenReadKeepsEachCodesScales)
{
    MemoryDb m;
    UpsertGraphData(&m.db, "7203", Sample());
    ChartGeometry other;
    other.x_haba_p[0] = 11;
    UpsertGraphData(&m.db, "6758", other);
    ChartGeometry changed = Sample();
    changed.x_haba_p[0] = 13;
    // The third write is the second for 7203 and has to replace that row, which is why two rows
    // remain.
    UpsertGraphData(&m.db, "7203", changed);
    EXPECT_EQ(m.Rows(), 2);

    ChartGeometry g;
    ASSERT_TRUE(ReadGraphData(&m.db, "7203", &g));
    ExpectSame(g, changed);
    ASSERT_TRUE(ReadGraphData(&m.db, "6758", &g));
    ExpectSame(g, other);
}

TEST(GraphDataStore, TheCodeIsBoundNotSpliced)
{
    MemoryDb m;
    UpsertGraphData(&m.db, "7203", Sample());
    UpsertGraphData(&m.db, "O'X", Sample());
    ChartGeometry g;
    EXPECT_TRUE(ReadGraphData(&m.db, "O'X", &g));
    // As a spliced text this would have matched every row.
    EXPECT_FALSE(ReadGraphData(&m.db, "x' or '1'='1", &g));
    ExpectSame(g, ChartGeometry{});
}

TEST(GraphDataStore, ValuesBelowOneKeepTheDefaults)
{
    MemoryDb m;
    // The prefixes d, w, m and y are indexes 0 to 3, and sonota1 to sonota4 are step[0] to
    // step[3]. Index 2 holds '-4' and '7': the first falls back to the default 3, the second is
    // kept.
    m.Exec("INSERT INTO graphdata_tb (code,d_x_haba_p,d_y_ichimemori,w_x_haba_p,w_y_ichimemori,"
           "m_x_haba_p,m_y_ichimemori,y_x_haba_p,y_y_ichimemori,sonota1,sonota2,sonota3,sonota4) "
           "VALUES ('1301','0','0','abc','','-4','7',NULL,'2','-100','x','',NULL)");
    ChartGeometry g;
    ASSERT_TRUE(ReadGraphData(&m.db, "1301", &g));
    const int widths[4] = {3, 3, 3, 3}, grads[4] = {5, 5, 7, 2};
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(g.x_haba_p[p], widths[p]) << p;
        EXPECT_EQ(g.y_ichimemori[p], grads[p]) << p;
        EXPECT_EQ(g.step[p], 0) << p;
    }
}

TEST(GraphDataStore, ValuesPastWhatTheSlidersMakeAreKeptAtTheirEnds)
{
    MemoryDb m;
    // Index 0 is cut to 21 and 10, and '22' to 21. The '1' rises to the lowest x_haba_p, 2,
    // whereas a 0 gives the default 3.
    m.Exec("INSERT INTO graphdata_tb (code,d_x_haba_p,d_y_ichimemori,w_x_haba_p,w_y_ichimemori,"
           "m_x_haba_p,m_y_ichimemori,y_x_haba_p,y_y_ichimemori,sonota1,sonota2,sonota3,sonota4) "
           "VALUES ('1301','999999999','999999999','1','11','22','10','1000000001','3','999999999','3000000','5','1')");
    ChartGeometry g;
    ASSERT_TRUE(ReadGraphData(&m.db, "1301", &g));
    const int widths[4] = {21, 2, 21, 3}, grads[4] = {10, 10, 10, 3}, steps[4] = {3000000, 3000000, 5, 1};
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(g.x_haba_p[p], widths[p]) << p;
        EXPECT_EQ(g.y_ichimemori[p], grads[p]) << p;
        EXPECT_EQ(g.step[p], steps[p]) << p;
    }
}

TEST(GraphDataStore, NoDatabaseMeansDefaults)
{
    // Never opened, so there is no connection; the read returns false and still has to reset g.
    ZSqlElement closed;
    ChartGeometry g = Sample();
    EXPECT_FALSE(ReadGraphData(&closed, "7203", &g));
    ExpectSame(g, ChartGeometry{});
    UpsertGraphData(&closed, "7203", Sample());  // nothing to write to, nothing happens
}
