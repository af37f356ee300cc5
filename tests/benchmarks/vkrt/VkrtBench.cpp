// Chart documents at scale: 1,000 drawn objects of the six kinds over 50 codes and four
// periods, recorded as a history of 10,000 steps. Medians of (a) opening the file up to
// the current code's objects (five runs), (b) saving (fifteen runs: file writes vary most
// on a busy machine), beside SQLite alone inserting the same rows with the same statement
// in one transaction into a fresh file (and beside the save that reads the rows one by one
// on the UI thread and binds them), (c) 1,000 undos one by one, each with its rebuild
// (median and worst), (d) the rebuild on a code change (five runs), (e) a document of a
// million favourites: its open, and the match of the favourites with a code list of 4,000
// codes on the UI thread (three runs each), (f) a document naming one code a million times
// against a code list holding that code 10,000 times: the same open and match (three runs),
// (g) a document of 5,000 rows of an object kind the program does not know beside one text,
// its lines logged as the program logs them (a row of a log database each): its open up to
// the code's objects, and the code shown again (three runs each), (h) a document crowded
// with 200,000 lines of one code and period (30 MB): its open, the first show of the code
// and the memory its objects hold, the code shown again, and a save with the rows the file
// then holds (three runs each); the run fails when a show makes more objects than a chart
// shows or a save loses a row.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "../../support/ProcessMemory.h"
#include "../BenchClock.h"
#include "ZApliElement.h"
#include "ZSqlElement.h"
#include "model/ChartDocument.h"
#include "model/CodeList.h"
#include "model/DataLog.h"
#include "model/GraphDraw.h"

namespace {

const char* const kKinds[] = {"TakayasuElm", "RangeTimeElm", "RangeNedanElm", "LineElm", "TextElm", "MemoElm"};
const char* const kPeriods[] = {"d", "w", "m", "y"};

std::string Code(int i) { return std::to_string(1300 + i * 7); }

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string Temp(const char* name)
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + name;
}

struct Charts {
    GraphDrawList lists[4];
    GraphDrawList* const all[4] = {&lists[0], &lists[1], &lists[2], &lists[3]};
};

// 1,000 objects placed (steps 1..1,000), then 9,000 moves of them (steps up to 10,000).
void Fill(ChartHistory& h, GraphDrawList& pool, std::vector<std::pair<int, GraphDrawElement*>>& objects)
{
    for (int i = 0; i < 1000; ++i) {
        GraphDrawElement* e = AddGraphDrawElm(&pool, kKinds[i % 6]);
        e->id = i / 200 + 1;
        e->SetDate("2024-03-01");
        e->SetEndDate("2024-03-08");
        e->SetStr("ベンチマークのテキスト");
        objects.push_back({i % 200, e});
        h.RecordStep(Code(i % 50).c_str(), {{kPeriods[(i / 50) % 4], e}});
    }
    for (int s = 0; s < 9000; ++s) {
        auto& [slot, e] = objects[s % 1000];
        e->range_x += 3;
        h.RecordStep(Code(slot % 50).c_str(), {{kPeriods[(slot / 50) % 4], e}});
    }
}

double SqliteAlone(const std::vector<GraphCtrlRow>& rows, const std::string& path);
void Favourites();
void CopiesOfOneFavourite();
std::pair<std::vector<double>, std::vector<double>> OpenAndMatch(const std::string& path, CodeList& codes);
void UnknownKinds();
bool CrowdedDocument();

}  // namespace

int main()
{
    auto h = ChartHistory::Create();
    GraphDrawList pool;
    std::vector<std::pair<int, GraphDrawElement*>> objects;
    long long t = bench::Ticks();
    Fill(*h, pool, objects);
    std::printf("history of %d steps built in %.0f ms\n", h->Highest(), bench::Seconds(t) * 1000);
    const std::string path = Temp("vkrt_bench.vkrt");
    const std::string code = Code(7);
    Charts charts;

    std::vector<double> save, alone, open, copy, write, byRows;
    const std::vector<GraphCtrlRow> rows = h->ShownRows();
    for (int run = 0; run < 15; ++run) {
        DeleteFileA(path.c_str());
        t = bench::Ticks();
        ChartSnapshot snapshot = h->Snapshot();
        copy.push_back(bench::Seconds(t) * 1000);
        WriteChartDocument(path.c_str(), {"1301", "1308"}, std::move(snapshot), nullptr);
        save.push_back(bench::Seconds(t) * 1000);
        write.push_back(save.back() - copy.back());
        alone.push_back(SqliteAlone(rows, Temp("vkrt_bench_alone.db")));
        DeleteFileA(path.c_str());
        t = bench::Ticks();
        WriteChartDocument(path.c_str(), {"1301", "1308"}, h->ShownRows(), nullptr);
        byRows.push_back(bench::Seconds(t) * 1000);
    }
    for (int run = 0; run < 5; ++run) {
        t = bench::Ticks();
        ChartDocumentContent doc;
        ReadChartDocument(path.c_str(), &doc, nullptr);
        doc.history->Restore(code.c_str(), charts.all);
        open.push_back(bench::Seconds(t) * 1000);
    }
    std::vector<double> undo;
    for (int i = 0; i < 1000; ++i) {
        t = bench::Ticks();
        h->Undo();
        h->Restore(code.c_str(), charts.all);
        undo.push_back(bench::Seconds(t) * 1000);
    }
    std::vector<double> change;
    for (int run = 0; run < 5; ++run) {
        t = bench::Ticks();
        h->Restore(Code(run + 10).c_str(), charts.all);
        change.push_back(bench::Seconds(t) * 1000);
    }
    std::printf("rows saved: %zu\n", rows.size());
    std::printf("(a) open, file to the current code's objects: %.2f ms (aim <= 100)\n", Median(open));
    std::printf("(b) save: %.2f ms (aim <= 100); SQLite alone: %.2f ms; ratio %.2f (aim <= 1.5)\n", Median(save),
                Median(alone), Median(save) / Median(alone));
    std::printf("    copying the shown rows in memory (UI thread): %.2f ms; writing the file from the copy: %.2f ms\n",
                Median(copy), Median(write));
    std::printf("    the rows read one by one on the UI thread and bound into the file: %.2f ms, ratio %.2f\n",
                Median(byRows), Median(byRows) / Median(alone));
    std::printf("(c) 1,000 undos with rebuild: median %.3f ms, worst %.3f ms (aim <= 5)\n", Median(undo),
                *std::max_element(undo.begin(), undo.end()));
    std::printf("(d) rebuild on a code change: %.3f ms (aim <= 5)\n", Median(change));
    DeleteFileA(path.c_str());
    Favourites();
    CopiesOfOneFavourite();
    UnknownKinds();
    return CrowdedDocument() ? 0 : 1;
}

namespace {

void Favourites()
{
    const std::string path = Temp("vkrt_bench_favourites.vkrt");
    DeleteFileA(path.c_str());
    sqlite3* db = nullptr;
    sqlite3_open(SQL_PathName(path.c_str()).c_str(), &db);
    sqlite3_exec(db, (std::string(kOkiniCreateSql) + ";").c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999) "
                     "INSERT INTO okinitb (code) SELECT i * 2 FROM n;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    CodeList codes;
    for (int c = 1000; c < 5000; ++c) codes.CreateCodeElm()->SetCode(std::to_string(c).c_str());
    const auto [open, match] = OpenAndMatch(path, codes);
    std::printf("(e) a million favourites: open %.0f ms, matched with 4,000 codes on the UI thread %.1f ms\n",
                Median(open), Median(match));
    DeleteFileA(path.c_str());
}

// (f): okinitb without its key (another program's file) holding 7203 a million times, and
// a code list of 7203 10,000 times.
void CopiesOfOneFavourite()
{
    const std::string path = Temp("vkrt_bench_copies.vkrt");
    DeleteFileA(path.c_str());
    sqlite3* db = nullptr;
    sqlite3_open(SQL_PathName(path.c_str()).c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE okinitb (code TEXT);"
                     "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999) "
                     "INSERT INTO okinitb (code) SELECT '7203' FROM n;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    CodeList codes;
    for (int c = 0; c < 10000; ++c) codes.CreateCodeElm()->SetCode("7203");
    const auto [open, match] = OpenAndMatch(path, codes);
    std::printf("(f) one favourite a million times: open %.0f ms, matched with 10,000 copies of its code on the "
                "UI thread %.1f ms\n",
                Median(open), Median(match));
    DeleteFileA(path.c_str());
}

// The document opened, then its favourites matched with the code list: the times of each
// (ms), three runs.
std::pair<std::vector<double>, std::vector<double>> OpenAndMatch(const std::string& path, CodeList& codes)
{
    std::vector<double> open, match;
    for (int run = 0; run < 3; ++run) {
        long long t = bench::Ticks();
        ChartDocumentContent doc;
        ReadChartDocument(path.c_str(), &doc, nullptr);
        open.push_back(bench::Seconds(t) * 1000);
        t = bench::Ticks();
        ApplyFavouriteCodes(&codes, doc.favourites);
        match.push_back(bench::Seconds(t) * 1000);
    }
    return {open, match};
}

// A fresh document file at `path` whose graphctrltb `sql` fills.
void MakeDocument(const std::string& path, const std::string& sql)
{
    DeleteFileA(path.c_str());
    sqlite3* db = nullptr;
    sqlite3_open(SQL_PathName(path.c_str()).c_str(), &db);
    sqlite3_exec(db, (std::string(kGraphCtrlCreateSql) + ";" + sql).c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void UnknownKinds()
{
    const std::string path = Temp("vkrt_bench_unknown.vkrt");
    const std::string logPath = Temp("vkrt_bench_unknown_log.zfc");
    DeleteFileA(logPath.c_str());
    MakeDocument(path, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                       "INSERT INTO graphctrltb (idkikancode,id,classname,date,view_bl,kikan,code) "
                       "SELECT i || 'd7203', i, 'FutureElm', '2024-03-01', '1', 'd', '7203' FROM n;"
                       "INSERT INTO graphctrltb (idkikancode,id,classname,date,view_bl,kikan,code,str) "
                       "VALUES ('9000d7203', 9000, 'TextElm', '2024-03-01', '1', 'd', '7203', 'known');");
    ZApliElement log;
    log.SetLogFile(logPath.c_str());
    SQL_Open(log.GetLogFile(), log.GetLogSqlElm()->GetDb());
    log.CreateLogDb();
    SetDataLogWriter([](void* app, const char* line) { static_cast<ZApliElement*>(app)->UpdLog(line); }, &log);
    Charts charts;
    std::vector<double> open, show;
    for (int run = 0; run < 3; ++run) {
        long long t = bench::Ticks();
        ChartDocumentContent doc;
        ReadChartDocument(path.c_str(), &doc, nullptr);
        doc.history->Restore("7203", charts.all);
        open.push_back(bench::Seconds(t) * 1000);
        t = bench::Ticks();
        doc.history->Restore("7203", charts.all);
        show.push_back(bench::Seconds(t) * 1000);
    }
    SetDataLogWriter(nullptr, nullptr);
    SQL_Close(log.GetLogSqlElm());
    std::printf("(g) 5,000 rows of an unknown kind: open to the code's objects %.0f ms, the code shown again %.1f ms\n",
                Median(open), Median(show));
    DeleteFileA(path.c_str());
    DeleteFileA(logPath.c_str());
}

// The bytes the process has committed (Wine reports them as PagefileUsage), in MB.
double CommittedMb() { return ProcessMemory().PagefileUsage / 1048576.0; }

// The rows of graphctrltb in a file.
long long FileRows(const std::string& path)
{
    sqlite3* db = nullptr;
    long long n = -1;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open(SQL_PathName(path.c_str()).c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT count(*) FROM graphctrltb;", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

bool CrowdedDocument()
{
    const std::string path = Temp("vkrt_bench_crowded.vkrt");
    const std::string saved = Temp("vkrt_bench_crowded_saved.vkrt");
    MakeDocument(path, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
                       "INSERT INTO graphctrltb (idkikancode,id,classname,date,enddate,hichi,vichi,range_x,range_y,"
                       "left,top,width,height,font_cr,pen_cr,penStyle,penWidth,view_bl,kikan,endrange_y,code,"
                       "yoko_ichi) SELECT i || 'd7203', i, 'LineElm', '2024-03-01', '2024-03-08', 0, 0, 10, 20, 100, "
                       "200, 50, 30, '0,0,0', '255,0,0', 1, 1, '1', 'd', 40, '7203', 1 FROM n;");
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    LARGE_INTEGER size{};
    GetFileSizeEx(f, &size);
    CloseHandle(f);
    std::vector<double> open, show, again, save, grew;
    int made = 0;
    long long written = 0;
    for (int run = 0; run < 3; ++run) {
        Charts charts;
        long long t = bench::Ticks();
        ChartDocumentContent doc;
        ReadChartDocument(path.c_str(), &doc, nullptr);
        open.push_back(bench::Seconds(t) * 1000);
        const double before = CommittedMb();
        t = bench::Ticks();
        made = doc.history->Restore("7203", charts.all);
        show.push_back(bench::Seconds(t) * 1000);
        grew.push_back(CommittedMb() - before);
        t = bench::Ticks();
        doc.history->Restore("7203", charts.all);
        again.push_back(bench::Seconds(t) * 1000);
        DeleteFileA(saved.c_str());
        t = bench::Ticks();
        WriteChartDocument(saved.c_str(), {}, doc.history->Snapshot(), nullptr);
        save.push_back(bench::Seconds(t) * 1000);
        written = FileRows(saved);
    }
    std::printf("(h) 200,000 lines of one code and period (%.0f MB): open %.0f ms; the code shown: %.0f ms, %d objects, "
                "+%.0f MB (aim <= 100 ms, 20 MB); shown again %.0f ms; saved in %.0f ms with %lld rows\n",
                size.QuadPart / 1048576.0, Median(open), Median(show), made, Median(grew), Median(again), Median(save),
                written);
    DeleteFileA(path.c_str());
    DeleteFileA(saved.c_str());
    // What a show makes is bounded and a save keeps every row, whatever the machine.
    const bool sound = made == kObjectsPerChart && written == 200000;
    if (!sound) std::printf("vkrt_bench FAILED: (h) a show made %d objects of a chart, a save wrote %lld rows\n", made,
                            written);
    return sound;
}

}  // namespace

namespace {

double SqliteAlone(const std::vector<GraphCtrlRow>& rows, const std::string& path)
{
    DeleteFileA(path.c_str());
    const long long t = bench::Ticks();
    sqlite3* db = nullptr;
    sqlite3_open(SQL_PathName(path.c_str()).c_str(), &db);
    sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_exec(db, (std::string(kGraphCtrlCreateSql) + ";").c_str(), nullptr, nullptr, nullptr);
    std::string sql = "INSERT INTO 'graphctrltb' (";
    for (int i = 0; i < kGraphCtrlColumnCount; ++i) sql += std::string(i ? "," : "") + '"' + kGraphCtrlColumns[i] + '"';
    sql += ") VALUES (";
    for (int i = 0; i < kGraphCtrlColumnCount; ++i) sql += i ? ",?" : "?";
    sql += ");";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    for (const GraphCtrlRow& row : rows) {
        for (int i = 0; i < kGraphCtrlColumnCount; ++i) {
            const GraphCtrlValue& v = row[i];
            if (auto* n = std::get_if<long long>(&v)) sqlite3_bind_int64(st, i + 1, *n);
            else if (auto* d = std::get_if<double>(&v)) sqlite3_bind_double(st, i + 1, *d);
            else if (auto* s = std::get_if<std::string>(&v)) sqlite3_bind_text(st, i + 1, s->c_str(), -1, SQLITE_TRANSIENT);
            else sqlite3_bind_null(st, i + 1);
        }
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const double ms = bench::Seconds(t) * 1000;
    DeleteFileA(path.c_str());
    return ms;
}

}  // namespace
