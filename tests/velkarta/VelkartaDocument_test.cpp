// Chart documents end to end. In the test process, the main panel as the program builds
// it over the fixture profile: a high/low label and a line placed with the mouse, saved
// under a new name through the save dialog, a new document, the saved one opened again
// (same objects, same bounds, its rows in the file), undo and redo through the commands,
// and an overwrite holding that step's rows; the question a close asks about changes not
// saved, and its Yes with no code on screen; favourites of codes the list does not hold,
// kept by every save. Then Velkarta.exe opens such a document named on its command line
// without touching its bytes, says so when a file is no document, keeps every row of a
// document whose rows lost their keys when it saves it, and opens documents of rows it
// does not draw (of an unknown kind, past what a chart shows) at a bounded cost, says so
// once and saves them back.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ChartFixture.h"
#include "CraftedDb.h"
#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "ProcessMemory.h"
#include "ProgramMenus.h"
#include "ProgramProfile.h"
#include "ProgramRun.h"
#include "Shown.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZToumeiPopup.h"
#include "app/MainPanel.h"
#include "model/ChartApliElement.h"
#include "model/ChartDocument.h"
#include "model/ChartPalette.h"
#include "model/CodeList.h"
#include "model/GraphDraw.h"
#include "view/DrawnHomePanel.h"
#include "view/GraphPanel.h"
#include "view/GraphPlotAreaPanel.h"

namespace {

char g_empty[] = "";
const char kProgram[] = "Velkarta.exe";

// The rows of graphctrltb in a document file: "classname kikan date enddate", in id order.
std::vector<std::string> FileRows(const std::string& path)
{
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(SjisToUtf8(path).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT classname,kikan,date,enddate FROM graphctrltb ORDER BY id;", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < 4; ++i) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            row += std::string(i ? " " : "") + (t ? t : "");
        }
        rows.push_back(row);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

struct Bounds {
    std::string kind;
    int left, top, width, height;
    bool operator==(const Bounds&) const = default;
};

// The main panel over the fixture profile, the daily chart loaded.
struct Screen {
    ChartFixture f;
    TestHost host{1200, 760};
    Shown<MainPanel> panel{g_empty, 0, 0, 1200, 760, f.apli.get()};
    DrawnHomePanel* home = nullptr;

    Screen()
    {
        FillChartPalette(*f.apli, CHART_THEMA_LIGHT);
        f.apli->SetTempFolder(f.dir.Path().c_str());
        f.apli->SetFileOpenHisDbPath(f.dir.File("fileopenhis.db").c_str());
        f.apli->SetTempFile("無題.vkrt");
        f.apli->SetChartDocPath(f.dir.File("無題.vkrt").c_str());
        panel.Show(host, 1);
        panel->Move(0, 0, 1200, 760, TRUE);
        PumpMessages();
        home = DrawnHomePanel::Current();
        home->LoadKeisen();
        PumpUntil([&] { return home->GetChartSet()->Bars(0).GetBarCount() > 0; });
        PumpMessages();
    }
    HWND Plot() const { return home->GetGraph(0)->GetPlotArea()->GetHWND(); }
    std::vector<Bounds> Objects()
    {
        std::vector<Bounds> out;
        GraphDrawList& list = home->Layer(0).List();
        for (GraphDrawElement* e = list.First(); e; e = GraphDrawList::Next(e))
            out.push_back({e->classname, e->left, e->top, e->width, e->height});
        return out;
    }
    void Tool(int tool) { f.apli->DrawTool = tool; }
    void Click(int x, int y)
    {
        input::Hover(Plot(), x, y);
        input::Click(Plot(), x, y);
        PumpMessages();
    }
    // A line placed with the line tool by two clicks on the daily chart.
    void DrawLine()
    {
        RECT r;
        GetClientRect(Plot(), &r);
        Tool(6);
        Click(r.right - 200, r.bottom / 2);
        Click(r.right - 120, r.bottom / 3);
        Tool(0);
    }
    void WaitForDocument()
    {
        ASSERT_TRUE(PumpUntil([&] {
            home->Worker().Wait();
            PumpMessages();
            return !home->Worker().Busy();
        }));
        home->ApplyDocumentResults();
        PumpMessages();
    }
    void Command(int id)
    {
        SendMessageA(panel.hwnd(), WM_COMMAND, id, 0);
        PumpMessages();
    }
};

}  // namespace

namespace {

std::string Root() { return ProgramDataFolder("Velkarta"); }
std::string LogDb() { return Root() + "\\log\\log.zfc"; }

bool LogSays(const std::string& text)
{
    for (const LogRow& r : ReadLogRows(LogDb()))
        if (r.naiyo.find(text) != std::string::npos) return true;
    return false;
}

// The program's recent-file history (fileopenhis.db) holds `path`.
bool RecentlyOpened(const std::string& db, const std::string& path)
{
    bool found = false;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(SjisToUtf8(db).c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(h, 1000);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT path FROM fileopentb;", -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            found = found || (t && (path == t || SjisToUtf8(path) == t));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return found;
}

// 上書き保存 chosen in the file menu of the program's main window, as a user does: true once
// `saved` holds, false when the menu did not show or `saved` did not hold within a minute.
bool Overwritten(HWND main, ProgramRun& run, const std::function<bool()>& saved)
{
    HWND panel = FindWindowExA(main, nullptr, "maintpanel", nullptr);
    return panel && ChooseMenuRow(panel, run.Pid(), 169, 3) && PumpUntil(saved, 60000);
}

class VelkartaProgramDocument : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(FindWindowA("Velkarta", "Velkarta"), nullptr) << "a copy is already running";
        RemoveTree(Root());
    }
};

}  // namespace

TEST_F(VelkartaProgramDocument, PlacedObjectsSurviveSaveNewOpenAndUndoRedoAndTheProgramOpensTheFile)
{
    Screen s;
    RECT r;
    GetClientRect(s.Plot(), &r);
    s.Tool(3);  // a high/low label on a bar
    s.Click(r.right - 80, r.bottom / 2);
    s.Tool(6);  // a line by two clicks
    s.Click(r.right - 200, r.bottom / 2);
    s.Click(r.right - 120, r.bottom / 3);
    s.Tool(0);
    const std::vector<Bounds> placed = s.Objects();
    ASSERT_EQ(2u, placed.size());
    EXPECT_EQ(2, s.home->GetUpdNum());

    // 名前をつけて保存, answered with a new file.
    const std::string path = s.f.dir.File("図形テスト.vkrt");
    ModalRecorder::Handler([&](ZModalCall* call) -> INT_PTR {
        if (call->kind != ZMODAL_SAVEFILE) return IDYES;
        lstrcpyA(static_cast<OPENFILENAMEA*>(call->data)->lpstrFile, path.c_str());
        return TRUE;
    });
    s.panel->SaveChartFileAs();
    s.WaitForDocument();
    const std::vector<std::string> saved = FileRows(path);
    ASSERT_EQ(2u, saved.size());
    EXPECT_EQ(0u, saved[0].find("TakayasuElm d "));
    EXPECT_EQ(0u, saved[1].find("LineElm d "));

    s.panel->NewChartDocument();  // answered yes
    s.home->ApplyUpdNum();
    EXPECT_TRUE(s.Objects().empty());
    EXPECT_STREQ("無題.vkrt", s.f.apli->GetTempFile());

    s.panel->OpenChartFile(path.c_str());
    s.WaitForDocument();
    PumpUntil([&] { return s.Objects().size() == 2; });
    s.home->ApplyUpdNum();
    EXPECT_EQ(placed, s.Objects());
    EXPECT_STREQ("図形テスト.vkrt", s.f.apli->GetTempFile());
    EXPECT_STREQ(path.c_str(), s.f.apli->GetHensyuFile());

    // Two new steps on the opened document, undo twice and redo once: the first of them.
    s.Tool(3);
    s.Click(r.right - 160, r.bottom / 2);
    s.Click(r.right - 240, r.bottom / 2);
    s.Tool(0);
    ASSERT_EQ(4u, s.Objects().size());
    s.Command(446);
    s.Command(446);
    EXPECT_EQ(2u, s.Objects().size());
    s.Command(448);
    EXPECT_EQ(1, s.home->GetUpdNum());
    EXPECT_EQ(2, s.home->GetMaxUpdNum());
    s.panel->SaveChartFile();  // 上書き保存
    s.WaitForDocument();
    const std::vector<std::string> overwritten = FileRows(path);
    ASSERT_EQ(3u, overwritten.size());
    EXPECT_EQ(saved[0], overwritten[0]);
    EXPECT_EQ(saved[1], overwritten[1]);
    EXPECT_EQ(0u, overwritten[2].find("TakayasuElm d "));
    EXPECT_EQ(3u, s.Objects().size());
    ModalRecorder::Handler(nullptr);

    // Velkarta.exe with that document on its command line opens it and leaves its bytes alone.
    const std::string sha = Sha256Hex(ReadWholeFile(path));
    ProgramRun run(kProgram, " \"" + path + "\"");
    HWND main = WaitForWindow("Velkarta", "Velkarta", run.Pid());
    ASSERT_NE(main, nullptr);
    // Opened: the program records the file among its recent ones once the document is read.
    EXPECT_TRUE(PumpUntil([&] { return RecentlyOpened(Root() + "\\fileopenhis.db", path); }, 30000))
        << "the document named on the command line is opened";
    PostMessageA(main, WM_CLOSE, 0, 0);
    ASSERT_EQ(run.WaitExit(), 0u);
    EXPECT_FALSE(LogSays("を開けませんでした"));
    EXPECT_EQ(sha, Sha256Hex(ReadWholeFile(path)));
}

// What the program's close asks of the main panel: nothing while nothing changed (undo
// back to what was made new included); the question for a placed line or a favourite
// changed; Yes with the save dialog cancelled, or a save that fails (said, the file as
// it was), keeps the program; Yes that saves lets the close go on, and then nothing is
// asked.
TEST_F(VelkartaProgramDocument, TheCloseAsksOnlyForChangesAndGoesOnOnlyOnceTheyAreSaved)
{
    Screen s;
    const std::string path = s.f.dir.File("閉じる前.vkrt");
    {
        ChartDocumentContent content;
        ASSERT_TRUE(NewChartDocument(path.c_str(), &content, nullptr));
    }
    const std::string empty = ReadWholeFile(path);
    std::vector<std::string> boxes;
    std::vector<INT_PTR> answers;  // to the message boxes, in turn
    bool nameGiven = false;        // the save dialog answered with `path`, or cancelled
    ModalRecorder::Handler([&](ZModalCall* call) -> INT_PTR {
        if (call->kind == ZMODAL_SAVEFILE) {
            if (nameGiven) lstrcpyA(static_cast<OPENFILENAMEA*>(call->data)->lpstrFile, path.c_str());
            return nameGiven;
        }
        boxes.push_back(call->text);
        if (call->type != (MB_YESNOCANCEL | MB_ICONWARNING) || answers.empty()) return IDOK;
        const INT_PTR answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
    const std::string question = "「無題.vkrt」の変更を保存しますか？";
    // Asks the panel, the boxes' answers given; what was shown.
    const auto close = [&](std::vector<INT_PTR> given, bool goesOn) {
        boxes.clear();
        answers = std::move(given);
        EXPECT_EQ(goesOn, s.panel->ConfirmDocumentClose());
        EXPECT_TRUE(answers.empty()) << "every answer was asked for";
        return boxes;
    };
    using Boxes = std::vector<std::string>;
    EXPECT_EQ(Boxes{}, close({}, true)) << "nothing changed";

    s.DrawLine();
    ASSERT_EQ(1u, s.Objects().size());
    EXPECT_EQ(Boxes{question}, close({IDCANCEL}, false));
    s.Command(446);
    EXPECT_EQ(Boxes{}, close({}, true)) << "undone back to what was made new";
    s.Command(7191);
    EXPECT_EQ(Boxes{question}, close({IDCANCEL}, false)) << "a favourite marked";
    s.Command(7191);
    EXPECT_EQ(Boxes{}, close({}, true)) << "and unmarked";
    s.Command(448);
    EXPECT_EQ(Boxes{question}, close({IDNO}, true)) << "No drops the line";

    EXPECT_EQ(Boxes{question}, close({IDYES}, false)) << "the save dialog cancelled";
    nameGiven = true;
    {
        // Another program holds the file and lets others only read it.
        HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        const Boxes shown = close({IDYES}, false);
        CloseHandle(held);
        ASSERT_EQ(2u, shown.size());
        EXPECT_EQ(question, shown[0]);
        EXPECT_EQ(path + "を保存できませんでした。", shown[1]);
        EXPECT_EQ(empty, ReadWholeFile(path));
    }
    // Saved as that file by now: the question names it, and Yes overwrites it.
    EXPECT_EQ(Boxes{"「閉じる前.vkrt」の変更を保存しますか？"}, close({IDYES}, true));
    const std::vector<std::string> rows = FileRows(path);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(0u, rows[0].find("LineElm d "));
    EXPECT_EQ(Boxes{}, close({}, true)) << "saved";
    ModalRecorder::Handler(nullptr);
}

// Yes to the question with no code on screen, which a save needs: the program stays, says
// why, and shows no save dialog.
TEST_F(VelkartaProgramDocument, YesWithNoCodeOnScreenSaysWhyTheProgramStays)
{
    Screen s;
    s.DrawLine();
    ASSERT_EQ(1u, s.Objects().size());
    CodeElm* shown = s.f.apli->GetCurrentCode();
    s.f.apli->SetCurrentCode(nullptr);
    std::vector<std::string> boxes;
    bool saveDialog = false;
    ModalRecorder::Handler([&](ZModalCall* call) -> INT_PTR {
        if (call->kind == ZMODAL_SAVEFILE) {
            saveDialog = true;
            return FALSE;
        }
        boxes.push_back(call->text);
        return call->type == (MB_YESNOCANCEL | MB_ICONWARNING) ? IDYES : IDOK;
    });
    EXPECT_FALSE(s.panel->ConfirmDocumentClose());
    ModalRecorder::Handler(nullptr);
    s.f.apli->SetCurrentCode(shown);
    EXPECT_EQ(boxes, (std::vector<std::string>{"「無題.vkrt」の変更を保存しますか？",
                                               "銘柄が選択されていないため、保存できません。"}));
    EXPECT_FALSE(saveDialog);
}

// A document's favourites of codes the code list does not hold (delisted, or of another
// list) stay in it: opened, they are no change the close asks about, every save keeps
// them beside the list's own, marked or unmarked, and so does reading another list.
TEST_F(VelkartaProgramDocument, ASaveKeepsTheFavouritesOfCodesNotInTheList)
{
    Screen s;
    const std::string path = s.f.dir.File("お気に入り.vkrt");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(SjisToUtf8(path).c_str(), &db), SQLITE_OK);
        const std::string sql = std::string(kOkiniCreateSql) + "; INSERT INTO okinitb (code) VALUES ('9999'), "
                                                              "('0000'), ('8888');";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    s.panel->OpenChartFile(path.c_str());
    s.WaitForDocument();
    ASSERT_STREQ(path.c_str(), s.f.apli->GetHensyuFile());
    EXPECT_EQ(1, s.f.Code(ChartFixture::kCode)->isFavorite());
    EXPECT_FALSE(s.home->DocumentChanged()) << "as the file holds it";
    const auto saved = [&] {
        EXPECT_TRUE(s.panel->SaveChartFile());
        s.WaitForDocument();
        EXPECT_FALSE(s.home->DocumentChanged());
        return DbValue(path, "SELECT group_concat(code) FROM (SELECT code FROM okinitb ORDER BY code)");
    };
    s.Command(7191);  // the code on screen, 9999, unmarked
    EXPECT_EQ("0000,8888", saved());
    s.Command(7191);  // and marked again
    EXPECT_EQ("0000,8888,9999", saved());

    // Another code list read: its 0000 is marked, as the document has it, and 8888 and
    // 9999, which it lacks, stay the document's.
    const std::string list = s.f.dir.File("code_info.csv");
    ASSERT_TRUE(WriteWholeFile(list, "0000,見本銘柄,水産,東証\r\n1111,見本銘柄二,水産,東証\r\n"));
    s.f.apli->SetCodeListCsvPath(list.c_str());
    s.Command(155);
    ASSERT_NE(s.f.Code("0000"), nullptr);
    EXPECT_EQ(1, s.f.Code("0000")->isFavorite());
    EXPECT_EQ(0, s.f.Code("1111")->isFavorite());
    EXPECT_FALSE(s.home->DocumentChanged());
    ASSERT_EQ(s.f.Code("0000"), s.f.apli->GetCurrentCode());
    s.Command(7191);  // 0000 unmarked
    EXPECT_EQ("8888,9999", saved());
}

TEST_F(VelkartaProgramDocument, AFileThatCannotBeReadIsReportedWithWhyAndLeftAlone)
{
    TempDir dir("vkdoc");
    const std::string text = dir.File("壊れた.vkrt"), shared = dir.File("共有された.vkrt"), torn = dir.File("切れた.vkrt");
    const std::string stating = dir.File("届いた.vkrt"), defaults = dir.File("既定値.vkrt");
    const std::string twice = dir.File("二重.vkrt");
    WriteWholeFile(text, "this is no chart document, only text with the chart ending\r\n");
    {
        // Objects of about 17 KB made to read as the first one's 1 MB memo: a corrupt file.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(SjisToUtf8(shared).c_str(), &db), SQLITE_OK);
        const std::string sql = "PRAGMA page_size = 4096; " + std::string(kGraphCtrlCreateSql) +
                                "; WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
                                "INSERT INTO graphctrltb (idkikancode,id,classname,str) SELECT "
                                "printf('%04dd7203', i), 1000 + i, " + kChainPad + ", " + kChainText + " FROM n;";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        ASSERT_TRUE(ShareOverflowChain(shared, "graphctrltb"));
        // A save cut short, its journal beside the document.
        const std::string saved = dir.File("saved.db");
        ASSERT_EQ(sqlite3_open(SjisToUtf8(saved).c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, (std::string(kGraphCtrlCreateSql) + ";").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        ASSERT_TRUE(CopyInTheMiddleOfAWrite(saved,
                                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                            "2000) INSERT INTO graphctrltb (idkikancode,str) SELECT i, "
                                            "printf('%.200c', 'x') FROM n;",
                                            torn));
        // A small document with a journal of 512 bytes beside it whose header states
        // 524,288 pages of 4,096 bytes: SQLite's rollback would make it 2 GB.
        ASSERT_TRUE(WriteWholeFile(stating, ReadWholeFile(saved)));
        ASSERT_TRUE(WriteWholeFile(stating + "-journal", JournalStating(524288, 4096)));
        // 300 memo objects of two columns then given a default of 1,040,000 bytes: 300 MB read.
        ASSERT_EQ(sqlite3_open(SjisToUtf8(defaults).c_str(), &db), SQLITE_OK);
        const std::string grown = "CREATE TABLE graphctrltb(idkikancode TEXT, classname TEXT); WITH RECURSIVE n(i) AS "
                                  "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) INSERT INTO graphctrltb SELECT i "
                                  "|| 'd7203', 'MemoElm' FROM n; ALTER TABLE graphctrltb ADD COLUMN str TEXT DEFAULT '" +
                                  std::string(1040000, 'x') + "';";
        ASSERT_EQ(sqlite3_exec(db, grown.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        // 70 of those, 70 MB: within the file's bound of 81 MB, but not twice over, as
        // the history and the state an open makes of it would be.
        ASSERT_EQ(sqlite3_open(SjisToUtf8(twice).c_str(), &db), SQLITE_OK);
        std::string seventy = grown;
        seventy.replace(seventy.find("i < 300"), 7, "i < 70");
        ASSERT_EQ(sqlite3_exec(db, seventy.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    const struct {
        const std::string& path;
        const char* why;  // the reason the box gives
        bool hold;        // another program holds the file open
    } cases[] = {
        {text, "チャートのファイルではありません。", true},
        {shared, "ファイルが壊れています。", true},
        // The journal beside the torn one cannot be settled while the file is held.
        {torn, "保存途中の記録を片付けられません", true},
        {stating, "保存途中の記録が大きすぎます", false},
        {defaults, "ファイルを読み込むと大きくなりすぎます。", false},
        {twice, "ファイルを読み込むと大きくなりすぎます。", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string sha = Sha256Hex(ReadWholeFile(c.path));
        HANDLE held = c.hold ? CreateFileA(c.path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, 0, nullptr)
                             : INVALID_HANDLE_VALUE;
        ProgramRun run(kProgram, " \"" + c.path + "\"");
        HWND main = WaitForWindow("Velkarta", "Velkarta", run.Pid());
        ASSERT_NE(main, nullptr);
        HWND box = WaitForWindow("#32770", "ヴェルカルタ", run.Pid(), 30000);
        ASSERT_NE(box, nullptr);
        EXPECT_NE(MessageBoxText(box).find("を開けませんでした。"), std::string::npos);
        EXPECT_NE(MessageBoxText(box).find(c.why), std::string::npos) << MessageBoxText(box);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        PumpUntil([&] { return !IsWindow(box); }, 5000);
        PostMessageA(main, WM_CLOSE, 0, 0);
        ASSERT_EQ(run.WaitExit(), 0u);
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        EXPECT_TRUE(LogSays("を開けませんでした"));
        EXPECT_EQ(sha, Sha256Hex(ReadWholeFile(c.path)));
    }
}

// Rows that lost their key (a hand-edited file, another program's): without an id, two
// with the same id on the same chart, and one whose id would give the key a keyed row
// has. Each is an object of its own, and 上書き保存 keeps every one under a key of its own.
TEST_F(VelkartaProgramDocument, RowsWithoutTheirKeyAreEachKeptBySaving)
{
    MakeProfile(false);
    TempDir dir("vkdoc");
    const std::string path = dir.File("鍵のない行.vkrt");
    {
        const std::string day = LastTradedDay();
        const std::string sql = std::string(kGraphCtrlCreateSql) +
                                "; INSERT INTO graphctrltb (idkikancode,id,classname,date,view_bl,kikan,code,str,"
                                "range_x,yoko_ichi) VALUES "
                                "(NULL,NULL,'TextElm','" + day + "','1','d','9999','a',10,1),"
                                "(NULL,NULL,'TextElm','" + day + "','1','d','9999','b',20,1),"
                                "(NULL,1,'TextElm','" + day + "','1','d','9999','c',30,1),"
                                "(NULL,1,'TextElm','" + day + "','1','d','9999','d',40,1),"
                                "('2d9999',2,'TextElm','" + day + "','1','d','9999','e',50,1),"
                                "(NULL,2,'TextElm','" + day + "','1','d','9999','f',60,1);";
        ASSERT_TRUE(DbExec(path, sql));
    }
    ProgramRun run(kProgram, " \"" + path + "\"");
    HWND main = WaitForWindow("Velkarta", "Velkarta", run.Pid());
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return RecentlyOpened(Root() + "\\fileopenhis.db", path); }, 30000));
    // Saved: the program writes a key for every row.
    EXPECT_TRUE(Overwritten(main, run, [&] {
        return DbValue(path, "SELECT count(*) FROM graphctrltb WHERE idkikancode IS NULL") == "0";
    }));
    PostMessageA(main, WM_CLOSE, 0, 0);
    ASSERT_EQ(run.WaitExit(), 0u);
    EXPECT_EQ(DbValue(path, "SELECT group_concat(str, '') FROM (SELECT str FROM graphctrltb ORDER BY str)"), "abcdef");
    EXPECT_EQ(DbValue(path, "SELECT count(DISTINCT idkikancode) || '/' || count(DISTINCT id) FROM graphctrltb"), "6/6");
    EXPECT_EQ(DbValue(path, "SELECT count(*) FROM graphctrltb WHERE idkikancode <> id || kikan || code"), "0")
        << "each key is the one the program gives its object";
    EXPECT_EQ(DbValue(path, "SELECT idkikancode FROM graphctrltb WHERE str = 'e'"), "2d9999") << "a keyed row keeps its key";
}

namespace {

// What Velkarta.exe holds once it has opened a document of 200,000 lines and shown their
// code: a sound program about 230 MB (the document's rows twice in memory, the history
// and the state a save writes from); showing every line as an object took 1.2 GB.
constexpr double kDocumentMemoryMb = 700;
// The longest the window's thread may keep a message waiting while a document opens and
// its code is shown (it answers within a few hundred milliseconds).
constexpr DWORD kAnswerMs = 3000;

// `count` rows of the kind on the daily chart of 9999 on `day`, ids from 1, as SQL.
std::string DailyRows(int count, const char* kind, const std::string& day)
{
    return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(count) +
           ") INSERT INTO graphctrltb (idkikancode,id,classname,date,enddate,view_bl,kikan,code,str,range_x,range_y,"
           "endrange_y,pen_cr,yoko_ichi) SELECT i || 'd9999', i, '" + kind + "', '" + day + "', '" + day +
           "', '1', 'd', '9999', 'x', -40, 10, 30, '255,0,0', 1 FROM n;";
}

// Once `opened` holds, watches the window for `ms`, running `each` between the messages:
// the longest it kept a message waiting (twice kAnswerMs when it did not answer); 0 when
// `opened` does not hold within two minutes.
DWORD WorstAnswerOnceOpened(HWND main, const std::function<bool()>& opened, DWORD ms, const std::function<void()>& each)
{
    if (!PumpUntil(opened, 120000)) return 0;
    DWORD worst = 0;
    for (const DWORD watched = GetTickCount(); GetTickCount() - watched < ms; Sleep(100)) {
        each();
        const DWORD asked = GetTickCount();
        DWORD_PTR answer = 0;
        const bool answered = SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 2 * kAnswerMs, &answer) != 0;
        worst = std::max<DWORD>(worst, answered ? GetTickCount() - asked : 2 * kAnswerMs);
    }
    return worst;
}

}  // namespace

// Documents whose rows the program does not all draw, opened from the command line: 5,000
// rows of an object kind it does not know (a hand-edited file, a newer program's) beside
// one text, and 200,000 lines of one chart (a 29 MB document). The window answers all the
// while and the program keeps within a bound of memory (a rebuild logged a row for each
// unknown row, 15 s at every show of the code; every line became an object of 5 KB on the
// window's thread, 8 s and 1.2 GB); what is not shown is told once, in the log and, past
// what a chart shows, in the notice pop-up; and 上書き保存 writes every row back (the read
// dropped the unknown rows, and the save deleted them from the file).
TEST_F(VelkartaProgramDocument, RowsNotDrawnCostABoundedOpenAreToldOnceAndSavedBack)
{
    const std::string day = LastTradedDay();
    const struct {
        const char* what;
        const char* file;
        std::string rows;
        const char* logged;  // in the one log line that tells
        bool notice;         // told in the notice pop-up
        const char* kind;    // the kind whose rows a save writes back
        const char* saved;
    } cases[] = {
        {"5,000 rows of an unknown kind", "未知の図形.vkrt",
         DailyRows(5000, "FutureElm", day) +
             "INSERT INTO graphctrltb (idkikancode,id,classname,date,view_bl,kikan,code,str,yoko_ichi) VALUES "
             "('9000d9999', 9000, 'TextElm', '" + day + "', '1', 'd', '9999', 'known', 1);",
         "図形の種類が不明なため表示しない行 5000 件: 1d9999 FutureElm", false, "FutureElm", "5000"},
        {"200,000 lines of one chart", "混み合った図形.vkrt", DailyRows(200000, "LineElm", day),
         "銘柄 9999 の図形 200000 件のうち 2000 件を表示しています", true, "LineElm", "200000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeProfile(false);
        TempDir dir("vkdoc");
        const std::string path = dir.File(c.file);
        ASSERT_TRUE(DbExec(path, std::string(kGraphCtrlCreateSql) + "; " + c.rows));
        ProgramRun run(kProgram, " \"" + path + "\"");
        HWND main = nullptr;
        ASSERT_NE(StartedChart(run, &main), nullptr);
        // The document is read on its own thread; once it is opened, its code's objects are
        // rebuilt on the window's thread. The notice, which slides away after a few
        // seconds, is pictured as it comes to rest.
        HWND notice = nullptr;
        const DWORD worst = WorstAnswerOnceOpened(
            main, [&] { return RecentlyOpened(Root() + "\\fileopenhis.db", path); }, 8000, [&] {
                if (c.notice && !notice && (notice = RestingNotice(run.Pid(), 0)) != nullptr)
                    SaveGallery("Velkarta_document_past_what_a_chart_shows", std::vector<HWND>{main, notice});
            });
        const PROCESS_MEMORY_COUNTERS memory = ProcessMemory(run.Process());
        const double workingSetMb = memory.PeakWorkingSetSize / 1048576.0;
        const double committedMb = memory.PeakPagefileUsage / 1048576.0;
        std::printf("[ figures  ] %s: the window answered within %lu ms; peak working set %.0f MB, committed %.0f MB\n",
                    c.what, static_cast<unsigned long>(worst), workingSetMb, committedMb);
        EXPECT_TRUE(RecentlyOpened(Root() + "\\fileopenhis.db", path)) << "opened";
        EXPECT_LT(worst, kAnswerMs) << "the code's objects are rebuilt at the cost of what is shown";
        EXPECT_LT(workingSetMb, kDocumentMemoryMb);
        EXPECT_LT(committedMb, kDocumentMemoryMb);
        EXPECT_EQ(notice != nullptr, c.notice) << "told on screen";
        // Saved: the program writes its favourites' table beside the objects.
        EXPECT_TRUE(Overwritten(main, run, [&] {
            return DbValue(path, "SELECT count(*) FROM sqlite_master WHERE name = 'okinitb'") == "1";
        }));
        PostMessageA(main, WM_CLOSE, 0, 0);
        ASSERT_EQ(run.WaitExit(), 0u);
        EXPECT_EQ(DbValue(path, std::string("SELECT count(*) FROM graphctrltb WHERE classname = '") + c.kind + "'"),
                  c.saved);
        EXPECT_EQ(DbValue(path, "SELECT count(*) FROM graphctrltb WHERE idkikancode <> id || kikan || code"), "0");
        int told = 0;
        for (const LogRow& r : ReadLogRows(LogDb())) told += r.naiyo.find(c.logged) != std::string::npos;
        EXPECT_EQ(told, 1) << c.logged;
    }
}

// A chart of more lines than a rebuild makes (a document of another program's, or of a
// user's script): the first 2,000 are shown and the notice pop-up says so; a line the user
// then draws with the mouse takes a key of its own, and 上書き保存 keeps every line beside
// it (the new line took the key of the first line left out, which the save then lost).
TEST_F(VelkartaProgramDocument, ALineDrawnOnACrowdedChartTakesAKeyOfItsOwn)
{
    Screen s;
    const std::string path = s.f.dir.File("混み合った図形.vkrt");
    ASSERT_TRUE(DbExec(path, std::string(kGraphCtrlCreateSql) + "; " +
                                 DailyRows(kObjectsPerChart + 500, "LineElm", ChartFixture::kLastDay)));
    s.panel->OpenChartFile(path.c_str());
    s.WaitForDocument();
    ASSERT_TRUE(PumpUntil([&] { return s.home->Layer(0).List().GetCount() == kObjectsPerChart; }));
    EXPECT_STREQ(s.panel->GetNoticePopup()->GetComment(),
                 "銘柄 9999 の図形 2500 件のうち 2000 件を表示しています（1 つのチャートに 2000 件まで）。表示しない図形も"
                 "ファイルに残り、保存すると書き戻されます。");
    s.DrawLine();
    ASSERT_EQ(s.home->Layer(0).List().GetCount(), kObjectsPerChart + 1);
    s.panel->SaveChartFile();  // 上書き保存
    s.WaitForDocument();
    EXPECT_EQ(DbValue(path, "SELECT count(DISTINCT idkikancode) || '/' || count(*) FROM graphctrltb"), "2501/2501");
    EXPECT_EQ(DbValue(path, "SELECT count(*) FROM graphctrltb WHERE range_x = -40"), "2500") << "every line as it was";
    EXPECT_EQ(DbValue(path, "SELECT idkikancode FROM graphctrltb WHERE range_x <> -40"), "2501d9999");
}
