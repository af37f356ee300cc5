// Speed of the store program's pipe: one code's year of history (and 20 years beside it)
// asked 1,000 times through the framework's client from a kabuka.db of 400 codes x 20
// years, and 100 TODAY requests answered by the downloader stand-in, against the
// stand-in run directly (its own start is the anchor). Median and 95th percentile.
#include <sqlite3.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "korvane_common/KorvaneBench.h"
#include "model/ChildProcess.h"
#include "model/PipeServer.h"
#include "model/StoreDb.h"
#include "ZPipeClient.h"
#include "ZSqlElement.h"

namespace {

constexpr int kCodes = 400;

std::string Fixture()
{
    const std::string folder = kbench::TempPath("korvane-pipe-bench-v2");
    const std::string path = folder + "\\kabuka.db";
    // The done file is created only after the database is closed, so a fill that was cut off is
    // made again. It says nothing of the contents: when these change, the folder needs a new name.
    if (GetFileAttributesA((folder + "\\done").c_str()) != INVALID_FILE_ATTRIBUTES) return path;
    CreateDirectoryA(folder.c_str(), nullptr);
    DeleteFileA(path.c_str());
    ZSqlElement db;
    OpenKabukaDb(&db, folder.c_str());
    kbench::FillBars(*db.GetDb(), kCodes, bench::Weekdays(2005, 20, 1));
    SQL_Close(&db);
    CloseHandle(CreateFileA((folder + "\\done").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    return path;
}

void Report(const char* what, const std::vector<double>& ms)
{
    printf("%-44s n=%4zu  median %7.3f ms  p95 %7.3f ms\n", what, ms.size(), kbench::Percentile(ms, 0.5),
           kbench::Percentile(ms, 0.95));
}

// bytes receives the size of the last reply, and is left alone when times is 0.
std::vector<double> Ask(const std::string& pipe, const std::string& request, int times, size_t* bytes)
{
    std::vector<double> ms;
    for (int i = 0; i < times; ++i) {
        const double t0 = kbench::NowMs();
        const std::string reply = SendCommandToPipe(pipe, request);
        ms.push_back(kbench::NowMs() - t0);
        *bytes = reply.size();
    }
    return ms;
}

}  // namespace

int main()
{
    const std::string db = Fixture();
    PipeServerOptions o;
    // The process id keeps the name apart from the program's own pipe and from a second benchmark
    // running at once.
    o.pipeName = "\\\\.\\pipe\\korvane-bench-" + std::to_string(GetCurrentProcessId());
    o.dbPath = db;
    o.downloaderFolder = ZSUITE_STANDINS_DIR;
    PipeServer server(o);
    if (!server.Start()) {
        printf("the pipe server did not start\n");
        return 1;
    }
    const std::string year = "SELECT code,date,open,high,low,close,volume FROM kabukadb WHERE code='1300' AND "
                             "date >= '2024-01-01' ORDER BY date";
    // Without a date limit this returns the full history, about 5,200 weekday rows, of a different
    // code from the one just warmed.
    const std::string all = "SELECT code,date,open,high,low,close,volume FROM kabukadb WHERE code='1301' ORDER BY date";
    size_t bytes = 0;
    Ask(o.pipeName, year, 20, &bytes);  // warm the connection pool and the page cache
    Report("history, one year of one code (target 2 ms)", Ask(o.pipeName, year, 1000, &bytes));
    printf("  reply %zu bytes\n", bytes);
    Report("  of which the pipe's round trip (SELECT 1)", Ask(o.pipeName, "SELECT 1", 200, &bytes));
    {
        // Calls the query function on a connection of its own, so the time holds the SQL and the
        // making of the text but no pipe.
        sqlite3* direct = OpenPipeQueryConnection(db);
        std::vector<double> ms;
        for (int i = 0; i < 200; ++i) {
            const double t0 = kbench::NowMs();
            QueryKabukaCsv(direct, year, nullptr);
            ms.push_back(kbench::NowMs() - t0);
        }
        sqlite3_close(direct);
        Report("  and the query with its text (no pipe)", ms);
    }
    Report("history, twenty years of one code", Ask(o.pipeName, all, 200, &bytes));
    printf("  reply %zu bytes\n", bytes);

    std::vector<double> direct;
    const std::string cmd = std::string("\"") + ZSUITE_STANDINS_DIR + "\\quotefetch.exe\" 0101.T today";
    for (int i = 0; i < 100; ++i) {
        const double t0 = kbench::NowMs();
        RunChildCollect(cmd, ZSUITE_STANDINS_DIR, nullptr, 60000, 1 << 20);
        direct.push_back(kbench::NowMs() - t0);
    }
    const std::vector<double> today = Ask(o.pipeName, "TODAY 0101.T", 100, &bytes);
    Report("stand-in run directly (anchor)", direct);
    Report("TODAY through the pipe", today);
    // These are differences between two percentiles, not between paired runs: medians of 13.5 and
    // 12.0 ms print 1.5, and noise can make the result negative.
    printf("  TODAY minus anchor: median %.3f ms, p95 %.3f ms (target 2 ms)\n",
           kbench::Percentile(today, 0.5) - kbench::Percentile(direct, 0.5),
           kbench::Percentile(today, 0.95) - kbench::Percentile(direct, 0.95));
    server.Stop();
    return 0;
}
