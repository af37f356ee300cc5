// Speed and memory of the spreadsheet editor on a sheet of 65,536 rows x 20 columns (made
// on the first run and kept in the temporary folder):
// - opening it (working copy, memory copy, first painted view), time and peak working
//   set, beside an empty editor; the script that runs this then restores the same file
//   with the sqlite3 shell into memory (the anchor, run natively);
// - a redraw after one scroll step at the top, the middle and the end, from the bar's
//   notice to the painted window;
// - a paste of 10,000 x 10 tab-separated cells as one step, from Ctrl+V to the repainted
//   view, beside the same 100,000 cells inserted into a history table by SQLite alone in
//   one transaction; and one cell pasted down a whole column, with the number of status
//   texts painted;
// - an import and an export of 32 x 26 cells through the Excel stand-in's local server
//   (build/standins/ExcelStandin.exe, registered for "Excel.Application"): time, calls per
//   cell and the share of the status texts, beside as many trivial reads
//   (Application.Visible) from this process.
#include <sqlite3.h>
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <cstring>
#include <string>
#include <vector>

#include "ExcelRegistry.h"
#include "ZApliElement.h"
#include "ZExcel.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelLabelElement.h"
#include "ZPanelTableEditElement.h"
#include "ZScrollControl2.h"
#include "ZSqlElement.h"
#include "ZStatusBar.h"
#include "ZTableCPXArea.h"
#include "ZTableCanpusPanelX.h"
#include "ZTableToolHeader.h"
#include "sheet/SheetStore.h"
#include "../BenchClock.h"

namespace {
using bench::Ms;
using bench::Pump;
using bench::Ticks;

// 65,536 x 20 makes 1,310,720 cells. A kept fixture is recognised by kFixtureVersion alone, so a
// change of size, columns or cell text needs a new version text as well, or the old file goes on
// being used.
constexpr int kRows = 65536;
constexpr int kColumns = 20;
// An odd count leaves one true middle value after sorting: 21 / 2 is index 10, with ten times on
// each side.
constexpr int kSteps = 21;
// Odd for the same reason. The rounds fill rows 1 to 50,000 and the store's own write takes 50,001
// to 60,000, so a sixth round would land on the same rows as that write and a seventh would run
// past row 65,536.
constexpr int kPastes = 5;
constexpr const char* kFixtureVersion = "sheet-65536x20-v1";

// The time this thread has run (user and kernel), in ms: less moved than the wall clock
// by the other work of a shared machine.
double CpuMs()
{
    // GetThreadTimes wants all four pointers, though the start and end times are not used here.
    // Only the calling thread is counted, not work done on other threads.
    FILETIME created, ended, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
    auto ms = [](const FILETIME& f) {
        // A FILETIME holds 100 ns units in two 32-bit halves. The high half is widened before the
        // shift, since shifting 32 bits within a 32-bit type would be undefined; 10,000 units make
        // 1 ms, hence 1e4.
        return static_cast<double>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime) / 1e4;
    };
    return ms(kernel) + ms(user);
}

double MiB(SIZE_T bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// The peak in the result is the highest since the process began, so it takes in whatever sections
// ran earlier, while WorkingSetSize is the value at the moment of the call.
PROCESS_MEMORY_COUNTERS Memory()
{
    PROCESS_MEMORY_COUNTERS m{};
    m.cb = sizeof m;
    GetProcessMemoryInfo(GetCurrentProcess(), &m, sizeof m);
    return m;
}

// Runs the prepared cell statement (key, row, column, caption, and row and column again)
// for every cell of rows x columns; the caption is prefix followed by row * scale + column.
void InsertGrid(sqlite3_stmt* st, int rows, int columns, const char* prefix, int scale)
{
    // Room for the longest texts of both callers: the key "65536-20" and the caption "6553620"
    // from 65536 * 100 + 20. The scale must be at least the number of columns, or captions of
    // neighbouring rows would repeat; with scale 10 and 10 columns, row 1 ends at 20 and row 2
    // begins at 21.
    char key[32], caption[32];
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) {
            snprintf(key, sizeof key, "%d-%d", r, c);
            snprintf(caption, sizeof caption, "%s%d", prefix, r * scale + c);
            // SQLITE_TRANSIENT makes SQLite take its own copy, so the same buffer can be written
            // over for the next cell.
            sqlite3_bind_text(st, 1, key, -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 2, r);
            sqlite3_bind_int(st, 3, c);
            sqlite3_bind_text(st, 4, caption, -1, SQLITE_TRANSIENT);
            // Parameters 5 and 6 fill copymoto_row and copymoto_column, so each cell names itself
            // there. Both statements given to this function must keep these six parameters in this
            // order.
            sqlite3_bind_int(st, 5, r);
            sqlite3_bind_int(st, 6, c);
            sqlite3_step(st);
            // A stepped statement takes no new bindings until it is reset. The old bindings
            // survive the reset, but all six are set again on each pass.
            sqlite3_reset(st);
        }
}

// GetTempPathA returns a path ending in a backslash, so the folder name is joined directly; the
// result has no backslash at its end and callers add one. When the folder is there from an earlier
// run, CreateDirectoryA just fails and the folder is used as it is.
std::string TempFolder()
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string folder = std::string(temp) + "zsuite-bench";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// Gives false for a missing file, a file without koumokutable, one without the version row and one
// with another version; main then makes the fixture anew.
bool FixtureReady(const std::string& path)
{
    sqlite3* db = nullptr;
    bool ready = false;
    // Opening read-only keeps SQLite from creating an empty file when the fixture is missing.
    if (sqlite3_open_v2(SQL_PathName(path.c_str()).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM koumokutable WHERE koumoku = 'bench_version'", -1, &st,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            ready = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == kFixtureVersion;
        // Reached on the failing paths too: finalizing a null statement does nothing. It has to
        // come before the close, which refuses while a statement is still open.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return ready;
}

// Only the key, row, column, caption and the last two columns vary; the rest are constants, so all
// fixture cells share one look. The text is held in code page 932 because of the Japanese words in
// it, and MakeFixture converts it before use. The sonota1 column is not named and stays NULL.
const char kInsertCell[] =
    "INSERT INTO tabledatatable (rowcolumn,row,column,caption,suusikibl,fontcolor,haikeicolor,fontweight,hichi,vichi,"
    "yen_bl,kanma_bl,kanmaichi,hiduke_keisiki,font,fontsize,left_sen,left_penStyle,left_penWidth,left_pencr,"
    "left_pstyle_cstyle,top_sen,top_penStyle,top_penWidth,top_pencr,top_pstyle_cstyle,right_sen,right_penStyle,"
    "right_penWidth,right_pencr,right_pstyle_cstyle,bottom_sen,bottom_penStyle,bottom_penWidth,bottom_pencr,"
    "bottom_pstyle_cstyle,comboadd_bl,combo_syurui,copymoto_row,copymoto_column) VALUES "
    "(?,?,?,?,'0','0,0,0','255,255,255',400,0,4,'0','0',-1,0,'ＭＳ Ｐゴシック',10,'0',0,1,'0,0,0','実線','0',0,1,"
    "'0,0,0','実線','0',0,1,'0,0,0','実線','0',0,1,'0,0,0','実線','0','',?,?)";

// Builds the file from nothing: the old one is deleted, the tables are created, then the cells and
// the version row go in within one transaction.
void MakeFixture(const std::string& path)
{
    DeleteFileA(path.c_str());
    sqlite3* db = nullptr;
    sqlite3_open(SQL_PathName(path.c_str()).c_str(), &db);
    // No rollback journal and no waiting for the disk, which suits a file that can be made again.
    // Both settings must come before BEGIN, as SQLite does not change them inside a transaction.
    sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS 'tabledatatable' (rowcolumn TEXT PRIMARY KEY,row INTEGER,column INTEGER,"
                 "caption TEXT,suusikibl TEXT,fontcolor TEXT,haikeicolor TEXT,fontweight INTEGER,hichi INTEGER,vichi "
                 "INTEGER,yen_bl TEXT,kanma_bl TEXT,kanmaichi INTEGER,hiduke_keisiki INTEGER,font TEXT,fontsize INTEGER,"
                 "left_sen TEXT,left_penStyle INTEGER,left_penWidth INTEGER,left_pencr TEXT,left_pstyle_cstyle TEXT,"
                 "top_sen TEXT,top_penStyle INTEGER,top_penWidth INTEGER,top_pencr TEXT,top_pstyle_cstyle TEXT,"
                 "right_sen TEXT,right_penStyle INTEGER,right_penWidth INTEGER,right_pencr TEXT,right_pstyle_cstyle "
                 "TEXT,bottom_sen TEXT,bottom_penStyle INTEGER,bottom_penWidth INTEGER,bottom_pencr TEXT,"
                 "bottom_pstyle_cstyle TEXT,comboadd_bl TEXT,combo_syurui TEXT,copymoto_row INTEGER,copymoto_column "
                 "INTEGER,sonota1 TEXT);"
                 "CREATE TABLE IF NOT EXISTS 'koumokutable' (koumoku TEXT PRIMARY KEY,value TEXT,sonota1 TEXT);",
                 nullptr, nullptr, nullptr);
    // Without one transaction around them, each of the 1,310,720 inserts would commit by itself
    // and the build would take far longer.
    sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    char utf8[2048];
    {
        // SQLite reads SQL as UTF-8, so the statement goes from code page 932 to UTF-16 and then
        // to UTF-8. The length -1 includes the closing zero, so n counts it and utf8 ends
        // properly. A longer statement must still fit 4096 wide characters and 2048 bytes.
        std::wstring w(4096, L'\0');
        const int n = MultiByteToWideChar(932, 0, kInsertCell, -1, w.data(), 4096);
        WideCharToMultiByte(CP_UTF8, 0, w.data(), n, utf8, sizeof utf8, nullptr, nullptr);
    }
    sqlite3_prepare_v2(db, utf8, -1, &st, nullptr);
    InsertGrid(st, kRows, kColumns, "", 100);
    sqlite3_finalize(st);
    // The version goes in after the last cell, so a build stopped during the inserts leaves no
    // version row and FixtureReady rejects the file on the next run.
    std::string version = std::string("INSERT OR REPLACE INTO koumokutable (koumoku,value) VALUES ('bench_version','") +
                          kFixtureVersion + "');";
    sqlite3_exec(db, version.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A status bar that counts what it shows.
class CountingStatus : public ZStatusBar {
public:
    using ZStatusBar::ZStatusBar;
    // Counts first and then lets the base class do its work, so the cost of showing the text stays
    // in the measured times.
    void SetCaption(char* text) override
    {
        ++shown;
        ZStatusBar::SetCaption(text);
    }
    int shown = 0;
};

// An editor window with tool header, sheet and status bar, as the sections drive it. The app is
// declared first and so destroyed last, after the tool header and the sheet, which were given its
// address.
struct Host {
    ZApliElement app;
    HWND window = nullptr;
    std::unique_ptr<ZTableToolHeader> tools;
    std::unique_ptr<ZTableCanpusPanelX> sheet;
    std::unique_ptr<CountingStatus> status;

    explicit Host(const std::string& temp)
    {
        app.SetTempFolder(temp.c_str());
        window = bench::MakeHost("SheetBenchHost", "sheet bench", 1000, 700);
        tools = std::make_unique<ZTableToolHeader>(const_cast<char*>(""), 0, 0, 980, 80, &app);
        sheet = std::make_unique<ZTableCanpusPanelX>(const_cast<char*>(""), 0, 80, 980, 540, &app);
        status = std::make_unique<CountingStatus>(const_cast<char*>(""), 0, 625, 980, 25);
        // The tool header and the sheet are made known to each other before either is shown.
        tools->SetListenerCtrl(sheet.get());
        sheet->SetToolHeader(tools.get());
        tools->Show(window, 10);
        sheet->Show(window, 11);
        status->Show(window, 12);
        app.SetZStatusBar(status.get());
        Pump();
    }
    ~Host()
    {
        // The app outlives the status bar, so its pointer is cleared first. The window is
        // destroyed here in the body, while the three parts still exist to take the messages this
        // causes.
        app.SetZStatusBar(nullptr);
        DestroyWindow(window);
        Pump();
    }
    // The two parts' times: the working copy taken, then the memory copy and the view.
    std::pair<double, double> Open(const std::string& folder, const std::string& name)
    {
        // The three sheet calls must keep this order: name the file, take the working copy, load
        // from that copy. The second clock reading falls after the copy, so the two times add up
        // to the whole opening.
        const long long t0 = Ticks();
        sheet->SetBaseDirFile(folder.c_str(), name.c_str());
        sheet->CopyBaseFileToTmpCopydFile();
        const long long t1 = Ticks();
        sheet->RefleshdCopydFile(0);
        // UpdateWindow sends a pending WM_PAINT straight away instead of leaving it to the message
        // loop, so the painting falls inside the measured time.
        UpdateWindow(sheet->GetCanpusPanelArea()->GetHWND());
        return {Ms(t0, t1), Ms(t1, Ticks())};
    }
    double ScrollStep(int row)
    {
        const long long t0 = Ticks();
        // SendMessageA returns only when the sheet has handled the scroll, and the row goes in as
        // the last parameter. The repaint is then forced, so the time covers both.
        SendMessageA(sheet->GetHWND(), WM_COMMAND, ZCANPUS_VSCROLL_ID, row);
        UpdateWindow(sheet->GetCanpusPanelArea()->GetHWND());
        return Ms(t0, Ticks());
    }
};

void PutText(const std::string& text, UINT format)
{
    OpenClipboard(nullptr);
    EmptyClipboard();
    // The clipboard needs movable memory, and CF_TEXT needs the closing zero, hence size() + 1.
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    memcpy(GlobalLock(g), text.c_str(), text.size() + 1);
    GlobalUnlock(g);
    // From here the block belongs to the system and must not be freed or written to.
    SetClipboardData(format, g);
    CloseClipboard();
}

// Replaces the whole selection with this one cell, so the next copy or paste command starts from
// it and not from what an earlier step left selected.
void Select(ZTableCanpusPanelX* sheet, ZPanelTableEditElement* cell)
{
    ZPanelControlWrapList* s = sheet->GetCanpusPanelArea()->GetSelectionTrueList();
    s->Release();
    s->initialize();
    s->AddZPanelControlWrapElement(cell);
}

// SQLite alone: 100,000 cell rows into a history table in one transaction.
double AnchorInsert()
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    // The two indexes are part of the comparison: SQLite has to keep both up to date for each
    // inserted row.
    sqlite3_exec(db,
                 "CREATE TABLE h (rowcolumn TEXT,row INTEGER,column INTEGER,caption TEXT,suusikibl TEXT,fontcolor TEXT,"
                 "haikeicolor TEXT,fontweight INTEGER,hichi INTEGER,vichi INTEGER,yen_bl TEXT,kanma_bl TEXT,kanmaichi "
                 "INTEGER,hiduke_keisiki INTEGER,font TEXT,fontsize INTEGER,left_sen TEXT,left_penStyle INTEGER,"
                 "left_penWidth INTEGER,left_pencr TEXT,left_pstyle_cstyle TEXT,top_sen TEXT,top_penStyle INTEGER,"
                 "top_penWidth INTEGER,top_pencr TEXT,top_pstyle_cstyle TEXT,right_sen TEXT,right_penStyle INTEGER,"
                 "right_penWidth INTEGER,right_pencr TEXT,right_pstyle_cstyle TEXT,bottom_sen TEXT,bottom_penStyle "
                 "INTEGER,bottom_penWidth INTEGER,bottom_pencr TEXT,bottom_pstyle_cstyle TEXT,comboadd_bl TEXT,"
                 "combo_syurui TEXT,copymoto_row INTEGER,copymoto_column INTEGER,sonota1 TEXT,updnum INTEGER);"
                 "CREATE INDEX hi ON h (row, column, updnum); CREATE INDEX hu ON h (updnum);",
                 nullptr, nullptr, nullptr);
    // The clock starts once the table and indexes exist and stops after COMMIT but before the
    // close, so it covers preparing, inserting and committing.
    const long long t0 = Ticks();
    sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    // No column list is given, so the values go by position: after the two copymoto parameters
    // come NULL for sonota1 and 1 for updnum. A column added to the table needs a value here too.
    sqlite3_prepare_v2(db,
                       "INSERT INTO h VALUES (?,?,?,?,'0','0,0,0','255,255,255',400,0,4,'0','0',-1,0,'MS PGothic',10,"
                       "'0',0,1,'0,0,0','x','0',0,1,'0,0,0','x','0',0,1,'0,0,0','x','0',0,1,'0,0,0','x','0','',?,?,NULL,1)",
                       -1, &st, nullptr);
    // Gives the same captions as the pasted text in main, from "v11" at row 1, column 1 to
    // "v100010" at row 10,000, column 10.
    InsertGrid(st, 10000, 10, "v", 10);
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    const double ms = Ms(t0, Ticks());
    sqlite3_close(db);
    return ms;
}

// Calls that crossed to the server (one lookup and one invoke each).
size_t Invokes(const std::string& journal)
{
    // The tabs around the words are part of the match, so a name or value that merely contains
    // "get" or "call" is not counted. A line counts once at most.
    size_t n = 0;
    for (const std::string& l : xlstandin::ReadLines(journal))
        if (l.find("\tget\t") != std::string::npos || l.find("\tput\t") != std::string::npos ||
            l.find("\tcall\t") != std::string::npos)
            ++n;
    return n;
}

void ExcelSection(const std::string& folder)
{
    const std::string dir = folder + "\\excel";
    CreateDirectoryA(dir.c_str(), nullptr);
    const std::string journal = dir + "\\journal.txt";
    // The path is relative, so the program has to be started in a folder that lies beside
    // standins. When registering fails, only this section is dropped and main goes on.
    if (!xlstandin::RegisterServer("..\\standins\\ExcelStandin.exe", journal, dir)) {
        std::printf("excel: the stand-in server is not built\n");
        return;
    }
    const std::string book = dir + "\\bench.xlsx";
    {
        // One line per cell with sheet, address, property and value, so row 3, column 2 gives
        // "Sheet1", "B3", "Value2" and 6. Addresses use a single letter, which limits the sheet to
        // 26 columns. The block closes the file before the import reads it.
        std::ofstream f(book, std::ios::binary);
        for (int r = 1; r <= 32; ++r)
            for (int c = 1; c <= 26; ++c) f << "Sheet1\t" << char('A' + c - 1) << r << "\tValue2\t" << r * c << "\n";
    }
    { ZExcel warm; }  // the first start of the server
    const std::string doc = dir + "\\import.ztsd";
    // Both the document and its "~" file go, so cells from an earlier run cannot be in the sheet.
    DeleteFileA(doc.c_str());
    DeleteFileA((dir + "\\~import.ztsd").c_str());
    Host host(folder);
    host.Open(dir, "import.ztsd");
    const int cells = 32 * 26;
    auto import = [&] {
        // Emptied before each import, so the journal then holds the calls of that import alone;
        // this is done before the clock starts.
        std::ofstream(journal, std::ios::trunc).close();
        const long long t0 = Ticks();
        host.sheet->ImportExcel(32, 26, const_cast<char*>(book.c_str()), const_cast<char*>("Sheet1"));
        return Ms(t0, Ticks());
    };
    host.status->shown = 0;
    const double withStatus = import();
    // Has to be read before the second import, which empties the journal again.
    const size_t calls = Invokes(journal);
    const int texts = host.status->shown;
    // The second import runs with no status bar attached, so the difference between the two times
    // is the share of the status texts: 500 ms with and 450 ms without gives 10%. Noise can make a
    // small share come out negative.
    host.app.SetZStatusBar(nullptr);
    const double without = import();
    host.app.SetZStatusBar(host.status.get());
    double anchor = 0;
    {
        ZExcel a;
        // Started after the ZExcel object exists, so connecting to the server is not counted as
        // part of the reads.
        const long long t0 = Ticks();
        for (size_t i = 0; i < calls; ++i) {
            VARIANT r;
            ZAutoWrap(DISPATCH_PROPERTYGET, &r, a.GetApplication(), L"Visible", 0);
            VariantClear(&r);
        }
        anchor = Ms(t0, Ticks());
    }
    // Both times are divided by the same number of calls, so the ratio compares a call of the
    // import with a trivial one: 600 ms against 500 ms gives 1.20, within the aim.
    std::printf("excel import 32 x 26: %.0f ms, %zu calls (%.1f per cell), %.2f ms per call; %zu trivial reads "
                "%.2f ms per call; ratio %.2f (aim <= 1.3); %d status texts, %.0f%% of the time (%.0f ms without)\n",
                withStatus, calls, double(calls) / cells, withStatus / double(calls), calls, anchor / double(calls),
                (withStatus / double(calls)) / (anchor / double(calls)), texts,
                100.0 * (withStatus - without) / withStatus, without);
    std::fflush(stdout);
    // Clears out the second import and the trivial reads, which would otherwise be counted as
    // calls of the export.
    std::ofstream(journal, std::ios::trunc).close();
    const long long t0 = Ticks();
    host.sheet->ExportExcel();
    const double exported = Ms(t0, Ticks());
    const size_t exportCalls = Invokes(journal);
    std::printf("excel export 32 x 26: %.0f ms, %zu calls (%.1f per cell), %.2f ms per call\n", exported, exportCalls,
                double(exportCalls) / cells, exported / double(exportCalls));
    std::fflush(stdout);
    xlstandin::EndServer(xlstandin::ServerProcess(journal));
}

}  // namespace

// Sections named on the command line (excel, paste, open) run alone; none named: all.
bool Wanted(int argc, char** argv, const char* section)
{
    // With names given, only exact matches count. An unknown name selects no section, and the run
    // then just prepares the fixture and prints its path.
    if (argc < 2) return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], section) == 0) return true;
    return false;
}

int main(int argc, char** argv)
{
    const std::string folder = TempFolder();
    const std::string name = "sheet65536.ztsd";
    const std::string fixture = folder + "\\" + name;
    if (!FixtureReady(fixture)) {
        std::printf("making the fixture sheet (%d x %d cells)...\n", kRows, kColumns);
        std::fflush(stdout);
        MakeFixture(fixture);
    }
    // Removes a working copy left by a run that did not reach its end, so that the opening
    // measured later has to make a new one.
    DeleteFileA((folder + "\\~" + name).c_str());
    if (Wanted(argc, argv, "excel")) ExcelSection(folder);
    // The fixture exists by this point whatever sections are named.
    std::printf("native-sqlite3-restore: %s\n", SQL_PathName(fixture.c_str()).c_str());

    const std::string emptyDoc = folder + "\\empty.ztsd";
    // With neither the document nor its "~" file on disk, the editor opens on an empty sheet.
    DeleteFileA(emptyDoc.c_str());
    DeleteFileA((folder + "\\~empty.ztsd").c_str());
    if (Wanted(argc, argv, "paste")) {
        Host empty(folder);
        empty.Open(folder, "empty.ztsd");
        const PROCESS_MEMORY_COUNTERS base = Memory();
        std::printf("empty editor: working set %.1f MiB\n", MiB(base.WorkingSetSize));

        // Paste of 10,000 x 10 cells into the empty sheet, Ctrl+V to the repainted view.
        std::string text;
        // The longest piece is "v100010" with its line end, nine characters. Columns 1 to 9 end in
        // a tab and column 10 in CR LF, which closes the row.
        char cell[32];
        for (int r = 1; r <= 10000; ++r) {
            for (int c = 1; c <= 10; ++c) {
                snprintf(cell, sizeof cell, "v%d%s", r * 10 + c, c < 10 ? "\t" : "\r\n");
                text += cell;
            }
        }
        // Filled once before the loop, so building the text and setting the clipboard stay outside
        // the paste times.
        PutText(text, CF_TEXT);
        // Pasted at rows 1, 10,001 ... 40,001 in turn with the anchor: the medians.
        std::vector<double> pastes, anchors, pasteCpu, anchorCpu;
        for (int k = 0; k < kPastes; ++k) {
            // Scrolls first because CellOf can return null for a row that is not in view. Each
            // round takes the next 10,000 rows, so a paste always lands on cells no earlier round
            // has filled.
            SendMessageA(empty.sheet->GetHWND(), WM_COMMAND, ZCANPUS_VSCROLL_ID, 1 + 10000 * k);
            ZPanelTableEditElement* at = empty.sheet->CellOf(1 + 10000 * k, 1);
            if (!at) {
                std::printf("paste: row %d is not in view\n", 1 + 10000 * k);
                return 1;
            }
            Select(empty.sheet.get(), at);
            const long long t0 = Ticks();
            double c0 = CpuMs();
            SendMessageA(empty.sheet->GetHWND(), WM_COMMAND, ZTABLE_PASTE, 0);
            UpdateWindow(empty.sheet->GetCanpusPanelArea()->GetHWND());
            pastes.push_back(Ms(t0, Ticks()));
            pasteCpu.push_back(CpuMs() - c0);
            // This reading spans the whole of AnchorInsert, creating the table and closing the
            // database included, while the wall time it returns covers the inserts alone.
            c0 = CpuMs();
            anchors.push_back(AnchorInsert());
            anchorCpu.push_back(CpuMs() - c0);
        }
        // Each list is sorted by itself, so the medians at index 2 of 0 to 4 may come from
        // different rounds.
        for (auto* v : {&pastes, &anchors, &pasteCpu, &anchorCpu}) std::sort(v->begin(), v->end());
        const double paste = pastes[kPastes / 2], anchor = anchors[kPastes / 2];
        // Back to the top, since the cells of row 1 are looked up again further down.
        SendMessageA(empty.sheet->GetHWND(), WM_COMMAND, ZCANPUS_VSCROLL_ID, 1);
        {
            // The store's part alone: the same cells written at one step.
            std::vector<sheetstore::CellRecord> cells;
            for (int r = 1; r <= 10000; ++r)
                for (int c = 1; c <= 10; ++c) {
                    sheetstore::CellRecord rec;
                    // Rows 50,001 to 60,000, below the last paste and still inside the sheet, so
                    // this write also meets unused rows.
                    rec.data.row = r + 50000;
                    rec.data.column = c;
                    rec.data.caption = "v" + std::to_string(r * 10 + c);
                    rec.data.font = "ＭＳ Ｐゴシック";
                    cells.push_back(rec);
                }
            // Moves the step counter on before the write, so these cells get a step of their own
            // and do not join the last paste.
            empty.sheet->AddUpdCnt();
            const long long s0 = Ticks();
            sheetstore::WriteCells(*empty.sheet->GetMMSqlElm()->GetDb(), empty.sheet->GetUpdCnt(), cells, nullptr);
            std::printf("(the store's write of those cells alone: %.0f ms)\n", Ms(s0, Ticks()));
        }
        std::printf("paste 10,000 x 10 cells: %.0f ms; SQLite alone %.0f ms; ratio %.2f (aim <= 3) (medians of %d; "
                    "pastes %.0f to %.0f ms)\n",
                    paste, anchor, paste / anchor, kPastes, pastes.front(), pastes.back());
        std::printf("  the same in this thread's processor time: %.0f ms; SQLite alone %.0f ms; ratio %.2f\n",
                    pasteCpu[kPastes / 2], anchorCpu[kPastes / 2], pasteCpu[kPastes / 2] / anchorCpu[kPastes / 2]);

        // One cell pasted down a whole column: the status text at most every 100 ms.
        Select(empty.sheet.get(), empty.sheet->CellOf(1, 1));
        SendMessageA(empty.sheet->GetHWND(), WM_COMMAND, ZTABLE_COPY, 0);
        ZCanpusPanelXArea* area = empty.sheet->GetCanpusPanelArea();
        // Column 12 lies to the right of the pasted columns 1 to 10, so it is still empty. Its
        // header goes into the area's column list and its first cell into the selection, which
        // together make the paste run down the whole column.
        auto* columnB = static_cast<ZPanelControlWrapElement*>(empty.sheet->GetRowHeaderWrapList()->GetIndexElement(12));
        area->GetResizeColumnFixList()->AddZPanelControlWrapElement(columnB->GetZPanelControlElement());
        Select(empty.sheet.get(), empty.sheet->CellOf(1, 12));
        empty.status->shown = 0;
        const long long t0 = Ticks();
        SendMessageA(empty.sheet->GetHWND(), WM_COMMAND, ZTABLE_PASTE, 0);
        const double whole = Ms(t0, Ticks());
        // The average is the time divided by the texts, so 2,000 ms with 16 texts gives 125 ms;
        // with no text shown, 0 is printed instead of dividing by zero.
        std::printf("one cell down a whole column (65,536 rows): %.0f ms, %d status texts (%.0f ms apart on average)\n",
                    whole, empty.status->shown, empty.status->shown ? whole / empty.status->shown : 0.0);
    }
    if (Wanted(argc, argv, "open")) {
        // The memory copy alone, as the editor makes it.
        sqlite3* memory = nullptr;
        sqlite3_open(":memory:", &memory);
        const long long t0 = Ticks();
        const bool loaded = sheetstore::LoadDocument(memory, SQL_PathName(fixture.c_str()));
        std::printf("memory copy alone: %.0f ms%s\n", Ms(t0, Ticks()), loaded ? "" : " (failed)");
        // Closed before the next block takes its memory reading, so this copy is not still held
        // when the editor opens the same file.
        sqlite3_close(memory);
    }
    if (Wanted(argc, argv, "open")) {
        const PROCESS_MEMORY_COUNTERS before = Memory();
        Host big(folder);
        const auto [copy, load] = big.Open(folder, name);
        const PROCESS_MEMORY_COUNTERS after = Memory();
        std::printf("open 65,536 x 20: %.0f ms (working copy %.0f ms, memory copy and first painted view %.0f ms); "
                    "peak working set %.1f MiB (%.1f MiB before it)\n",
                    copy + load, copy, load, MiB(after.PeakWorkingSetSize), MiB(before.WorkingSetSize));
        // Steps down and up again in turn; the median of them (the machine is shared).
        for (const auto& [where, row] : {std::pair{"top", 3}, std::pair{"middle", 32768}, std::pair{"end", 65281}}) {
            // Brings the view to the row above first, untimed, so that each timed step moves by
            // exactly one row.
            big.ScrollStep(row - 1);
            std::vector<double> ms;
            // Even steps go to row and odd ones back to row - 1: at the top the view starts at 2
            // and then goes 3, 2, 3 and so on.
            for (int i = 0; i < kSteps; ++i) ms.push_back(big.ScrollStep(i % 2 ? row - 1 : row));
            std::sort(ms.begin(), ms.end());
            std::printf("redraw after a scroll step at the %s: %.1f ms (median of %d; %.1f to %.1f) (aim <= 16)\n",
                        where, ms[ms.size() / 2], kSteps, ms.front(), ms.back());
        }
    }
    // The editor is gone by now, as its block has ended. Only the working copy is deleted; the
    // fixture stays for the next run.
    DeleteFileA((folder + "\\~" + name).c_str());
    // The aims are printed but not checked, so a missed one does not change the exit code.
    return 0;
}
