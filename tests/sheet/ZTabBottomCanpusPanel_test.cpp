// The sheet tab strip in a host: its tab database (reset only when it is the strip's
// own), adding, deleting and scrolling tabs, and the tab events the host hears.
#include <gtest/gtest.h>

#include <string>

#include "Gallery.h"
#include "ModalRecorder.h"
#include "SheetHost.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelButtonElement.h"
#include "ZPanelLineElement.h"
#include "ZPanelTabBElement.h"
#include "ZTabBottomCanpusPanel.h"
#include "canvas/CanvasRefs.h"

using namespace sheettest;

namespace {
// The sheet ids run 1, 5, 3 in the order of insertion, so a test can tell that order from the
// order of ids, and the number of tabs (3) from the highest id (5). The settings name tab 1 as the
// first one shown and tab 3 as the selected one, so the two cannot be mixed up unnoticed.
const char kThreeSheets[] =
    "CREATE TABLE sheetdata (id INTEGER PRIMARY KEY AUTOINCREMENT,sheet_id INTEGER,sheet_name TEXT,sheet_fcolor "
    "TEXT,sheet_color TEXT,sonota1 TEXT,sonota2 TEXT,sonota3 TEXT,sonota4 TEXT,sonota5 TEXT,sonota6 TEXT,sonota7 "
    "TEXT,sonota8 TEXT);"
    "INSERT INTO sheetdata (sheet_id,sheet_name,sheet_fcolor,sheet_color) VALUES (1,'売上','0,0,0','238,238,238'),"
    "(5,'Sheet5','0,0,0','255,0,0'),(3,'Sheet3','0,0,0','238,238,238');"
    "CREATE TABLE koumokutable (koumoku TEXT PRIMARY KEY,value TEXT,sonota1 TEXT);"
    "INSERT INTO koumokutable VALUES ('movetabid','1',NULL),('selecttabid','3',NULL);";
}  // namespace

TEST(ZTabBottomCanpusPanel, ItsOwnDatabaseStartsFromOneSheetAtEveryConstruction)
{
    TempDir dir("tabreset");
    ZApliElement app;
    app.SetTempFolder(dir.Path().c_str());
    // SQLite creates a missing file but not a missing folder, so the folder has to be there before
    // the database is written.
    CreateDirectoryA(dir.File("sheet").c_str(), nullptr);
    // The strip's own file is filled with three sheets before the strip is built. Only a reset at
    // construction can then leave the single row 1|Sheet1.
    ASSERT_TRUE(Exec(dir.File("sheet\\sheetdata.dbsd"), kThreeSheets));
    TestHost host(600, 60);
    Shown<ZTabBottomCanpusPanel> strip(Text(""), 0, 0, 600, 30, &app);
    strip.Show(host, 7);
    EXPECT_EQ(Query(dir.File("sheet\\sheetdata.dbsd"), "SELECT sheet_id, sheet_name FROM sheetdata;"), "1|Sheet1");
    ZTabCPXArea* area = strip->GetTabArea();
    ASSERT_EQ(area->GetTabList()->GetCount(), 1);
    // With one sheet, the first tab shown and the selected tab are the same element, not two equal
    // ones.
    EXPECT_EQ(area->GetMoveTab(), area->GetSelectTab());
    EXPECT_STREQ(area->GetSelectTab()->PeekCaption(), "Sheet1");
    EXPECT_EQ(area->GetSelectTab()->GetBackGroundC()->GetDefCr(), RGB(238, 238, 238));
}

TEST(ZTabBottomCanpusPanel, ANamedDatabaseIsLoadedAsItIsAndNewIdsFollowTheHighest)
{
    Strip s(kThreeSheets);
    EXPECT_EQ(s.Tabs(), "1:売上 5:Sheet5 3:Sheet3");
    EXPECT_EQ(s.Id(s.Area()->GetSelectTab()), 3);
    // This is the highest id in use and not the number of tabs. The next sheet therefore becomes
    // 6; counting the three tabs would give 4 and, one sheet later, the id 5 a second time.
    EXPECT_EQ(s->GetTabIdCount(), 5);
    EXPECT_EQ(Query(s.Own(), "SELECT count(*) FROM sheetdata;"), "3") << "the host's database is never reset";

    // A button press arrives as WM_COMMAND with 0 in wParam and the button in lParam. The pointer
    // is cast to the base class first, because the receiver gets only an integer and reads it back
    // as that base; the cast through an integer would not adjust the address.
    SendMessageA(s->GetHWND(), WM_COMMAND, 0, reinterpret_cast<LPARAM>(static_cast<ZPanelControlElement*>(s->GetPlusBt())));
    EXPECT_EQ(s.Tabs(), "1:売上 5:Sheet5 3:Sheet3 6:Sheet6");
    EXPECT_EQ(Query(s.Own(), "SELECT sheet_id, sheet_name FROM sheetdata ORDER BY id DESC LIMIT 1;"), "6|Sheet6");
    std::vector<HostMessage> heard = s.host.received(WM_COMMAND);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(LOWORD(heard[0].wParam), ZTABSTRIP_SHEET_ADDED);
    // The lParam of this event is the new tab itself, so the host can use it without searching for
    // it.
    EXPECT_EQ(s.Id(reinterpret_cast<ZPanelControlElement*>(heard[0].lParam)), 6);
}

TEST(ZTabBottomCanpusPanel, DeletingTheSelectedTabThatIsNotFirstSelectsANeighbour)
{
    Strip s(kThreeSheets);
    // This pointer is good only until the delete below; after that, tabs are looked up by id
    // again.
    ZPanelControlElement* third = s->TabOfId(3);
    // The delete command acts on the tab under the mouse, so that tab must be set before each
    // command.
    s.Area()->SetMouseOnElement(third);
    // The question is asked while SendMessage is still running, so the answer has to be set
    // beforehand. It is put back to IDOK afterwards for later boxes.
    ModalRecorder::Answer(IDYES);
    SendMessageA(s->GetHWND(), WM_COMMAND, ZSHEETTAB_DELETE, 0);
    ModalRecorder::Answer(IDOK);
    ASSERT_EQ(ModalRecorder::Calls().size(), 1u);
    EXPECT_EQ(ModalRecorder::Calls()[0].text, "Sheet3のデータを削除します。よろしいですか？");
    EXPECT_EQ(s.Tabs(), "1:売上 5:Sheet5");
    // Tab 3 stands last in the order 1, 5, 3, so the tab before it, 5, takes over the selection.
    // The stored selection has to follow, or the next start would look for a sheet that is gone.
    EXPECT_EQ(s.Id(s.Area()->GetSelectTab()), 5) << "the neighbour is selected; nothing refers to the deleted tab";
    EXPECT_EQ(s.Area()->GetSelectionTabList()->GetCount(), 1);
    EXPECT_EQ(Query(s.Own(), "SELECT value FROM koumokutable WHERE koumoku = 'selecttabid';"), "5");
    EXPECT_EQ(Query(s.Own(), "SELECT group_concat(sheet_id) FROM sheetdata;"), "1,5");
    s.Area()->Draw();  // would read the deleted tab if it were still held
    std::vector<HostMessage> heard = s.host.received(WM_COMMAND);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(LOWORD(heard.back().wParam), ZSHEETTAB_DELETE);
    SaveGallery("ZTabBottomCanpusPanel", s->GetHWND());

    // The first tab shown, deleted: the tab after it takes its place. Declining changes nothing.
    s.Area()->SetMouseOnElement(s->TabOfId(1));
    ModalRecorder::Answer(IDNO);
    SendMessageA(s->GetHWND(), WM_COMMAND, ZSHEETTAB_DELETE, 0);
    EXPECT_EQ(s.Tabs(), "1:売上 5:Sheet5");
    ModalRecorder::Answer(IDYES);
    SendMessageA(s->GetHWND(), WM_COMMAND, ZSHEETTAB_DELETE, 0);
    ModalRecorder::Answer(IDOK);
    EXPECT_EQ(s.Tabs(), "5:Sheet5");
    // Tab 1 was also the first tab shown, so that role has to move on to tab 5.
    EXPECT_EQ(s.Id(s.Area()->GetMoveTab()), 5);

    // The last tab is never deleted, and nobody is asked.
    ModalRecorder::Clear();
    s.Area()->SetMouseOnElement(s->TabOfId(5));
    SendMessageA(s->GetHWND(), WM_COMMAND, ZSHEETTAB_DELETE, 0);
    EXPECT_EQ(s.Tabs(), "5:Sheet5");
    EXPECT_TRUE(ModalRecorder::Calls().empty());
}

TEST(ZTabBottomCanpusPanel, ScrollButtonsMoveTheFirstTabShown)
{
    Strip s(kThreeSheets);
    // The parameter is the base class pointer, so each button is converted to it on the way in,
    // before the address becomes an integer.
    auto press = [&](ZPanelControlElement* b) {
        SendMessageA(s->GetHWND(), WM_COMMAND, 0, reinterpret_cast<LPARAM>(b));
    };
    press(s->GetLeftBt());
    EXPECT_EQ(s.Id(s.Area()->GetMoveTab()), 1) << "nothing before the first tab";
    press(s->GetRightBt());
    EXPECT_EQ(s.Id(s.Area()->GetMoveTab()), 5);
    // The hidden tab stays in the list and only its height becomes 0. The first tab shown then
    // starts 3 pixels to the right of the line.
    EXPECT_EQ(s->TabOfId(1)->GetHeight(), 0) << "a tab before the first shown is hidden";
    EXPECT_EQ(s->TabOfId(5)->GetLeft(), s->GetLine()->GetLeft() + 3);
    EXPECT_EQ(Query(s.Own(), "SELECT value FROM koumokutable WHERE koumoku = 'movetabid';"), "5");
    press(s->GetLeftStopBt());
    EXPECT_EQ(s.Id(s.Area()->GetMoveTab()), 1);
}

TEST(ZTabBottomCanpusPanel, DropZeroKeepsWhatTheDatabaseHolds)
{
    Strip s(kThreeSheets);
    // 0 leaves the existing rows in both tables as they are; 1 below starts over with the single
    // sheet.
    s->PrepareCreateTableDb(0);
    EXPECT_EQ(Query(s.Own(), "SELECT count(*) FROM sheetdata;"), "3");
    EXPECT_EQ(Query(s.Own(), "SELECT count(*) FROM koumokutable;"), "2");
    s->PrepareCreateTableDb(1);
    EXPECT_EQ(Query(s.Own(), "SELECT sheet_name FROM sheetdata;"), "Sheet1");
}

TEST(ZTabBottomCanpusPanel, TheMenusPageCommandsReachTheHost)
{
    Strip s;
    // The strip passes these commands on with itself as lParam, unlike the event for an added
    // sheet, which carries the tab. Four are sent and exactly four are heard, so building the
    // strip sends none of its own.
    for (int id : {ZSHEETTAB_RENAME, ZSHEETTAB_MOVE_COPY, ZSHEETTAB_COLOUR, ZSHEETTAB_SEARCH})
        SendMessageA(s->GetHWND(), WM_COMMAND, id, 0);
    std::vector<HostMessage> heard = s.host.received(WM_COMMAND);
    ASSERT_EQ(heard.size(), 4u);
    for (const HostMessage& m : heard) EXPECT_EQ(m.lParam, reinterpret_cast<LPARAM>(s.strip->get()));
}

namespace {
// The recursion has no end condition, so reading all rows never finishes. The view has the name
// and the columns the strip asks for, so an ordinary query runs into it.
const char kEndlessSheets[] =
    "CREATE VIEW sheetdata AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
    "SELECT n AS id, n AS sheet_id, 'S' || n AS sheet_name, '0,0,0' AS sheet_fcolor, '238,238,238' AS sheet_color FROM r;";
const char kEndlessSettings[] =
    "CREATE VIEW koumokutable AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
    "SELECT 'k' || n AS koumoku, '1' AS value FROM r;";

// The text before the first INSERT is reused, which is just the definition of the sheet table; the
// settings table comes later and is left out. One transaction around the inserts spares a commit
// for each row.
std::string ManySheets(int n)
{
    std::string sql = std::string(kThreeSheets).substr(0, std::string(kThreeSheets).find("INSERT")) + "BEGIN;";
    for (int i = 1; i <= n; ++i)
        sql += "INSERT INTO sheetdata (sheet_id,sheet_name,sheet_fcolor,sheet_color) VALUES (" + std::to_string(i) +
               ",'S" + std::to_string(i) + "','0,0,0','238,238,238');";
    return sql + "COMMIT;";
}

// Looks for a part of the text, so the rest of the message may change without breaking the test.
bool Told(const std::vector<RecordedModal>& boxes, const std::string& part)
{
    for (const RecordedModal& m : boxes)
        if (m.text.find(part) != std::string::npos) return true;
    return false;
}
}  // namespace

TEST(ZTabBottomCanpusPanel, AHostileTabDatabaseLoadsWithinItsBoundAndTheUserIsTold)
{
    // A list of sheets that cannot be read to its end gives no tabs. Settings that cannot be read
    // still leave the three sheets, but the user is told in both cases. With 3,000 ordinary rows
    // loading stops at 1,000 tabs without that message.
    const struct {
        const char* what;
        std::string sql;
        size_t tabs;
        bool told;
    } cases[] = {
        {"an endless view of sheets", kEndlessSheets, 0, true},
        {"an endless view of settings", std::string(kThreeSheets).substr(0, std::string(kThreeSheets).find("CREATE TABLE koumokutable")) +
                                            kEndlessSettings,
         3, true},
        {"more sheets than anyone makes", ManySheets(3000), 1000, false},
    };
    for (const auto& c : cases) {
        // The difference of the unsigned tick counts stays right even if the counter wraps during
        // the test.
        const DWORD start = GetTickCount();
        Strip s(c.sql);
        EXPECT_LT(GetTickCount() - start, 30000u) << c.what;
        EXPECT_EQ(static_cast<size_t>(s.Area()->GetTabList()->GetCount()), c.tabs) << c.what;
        EXPECT_EQ(Told(s.opening, "シートの一覧を読み込めませんでした"), c.told) << c.what;
        DWORD_PTR r = 0;
        EXPECT_NE(SendMessageTimeoutA(s->GetHWND(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &r), 0) << c.what;
    }
}

TEST(ZTabBottomCanpusPanel, ItsOwnDatabaseReplacedByAHostileOneRunsNothingOfIt)
{
    // A view where the strip keeps its sheets, with a trigger that would run an endless
    // query for every row written to it.
    TempDir dir("tabhostile");
    ZApliElement app;
    app.SetTempFolder(dir.Path().c_str());
    CreateDirectoryA(dir.File("sheet").c_str(), nullptr);
    // A view takes inserts only through an INSTEAD OF trigger, and this one would write to the
    // plain table spin. Counting that table afterwards shows whether the trigger ever got to store
    // a row.
    ASSERT_TRUE(Exec(dir.File("sheet\\sheetdata.dbsd"),
                     std::string(kEndlessSheets) + kEndlessSettings +
                         "CREATE TABLE spin (n); CREATE TRIGGER t INSTEAD OF INSERT ON sheetdata BEGIN "
                         "INSERT INTO spin WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
                         "SELECT n FROM r; END;"));
    TestHost host(600, 60);
    const DWORD start = GetTickCount();
    // Cleared after the database is prepared and before the strip is built, so the boxes found
    // below come from the strip.
    ModalRecorder::Clear();
    Shown<ZTabBottomCanpusPanel> strip(Text(""), 0, 0, 600, 30, &app);
    strip.Show(host, 7);
    EXPECT_LT(GetTickCount() - start, 30000u);
    EXPECT_EQ(Query(dir.File("sheet\\sheetdata.dbsd"), "SELECT count(*) FROM spin;"), "0");
    EXPECT_FALSE(ModalRecorder::Calls().empty()) << "the failed writes are shown";
    DWORD_PTR r = 0;
    EXPECT_NE(SendMessageTimeoutA(strip->GetHWND(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &r), 0);
    SaveGallery("ZTabBottomCanpusPanel_hostile_database", host.hwnd());
    ModalRecorder::Clear();
}
