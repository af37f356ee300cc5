// The sheet pages over a tab strip or an editor in their hosts: moving and copying tabs,
// renaming, searching, tab colours, the page setup, and the tab order they store.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "Gallery.h"
#include "SheetHost.h"
#include "SheetPages.h"
#include "ZColorPopup.h"
#include "ZPanelButtonElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelColorChoseElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZTableCPXArea.h"

using namespace sheettest;

namespace {

// Four sheets whose ids match their row order, so the untouched strip reads "1:売上 2:Sheet2 3:仕入
// 4:Sheet4" and a move shows as ids out of sequence. The tab colours start equal, so a recoloured
// tab stands out. The value 'movetabid' holds the id of the first tab shown, which the tests read
// back after a move or a search.
const char kFourSheets[] =
    "CREATE TABLE sheetdata (id INTEGER PRIMARY KEY AUTOINCREMENT,sheet_id INTEGER,sheet_name TEXT,sheet_fcolor "
    "TEXT,sheet_color TEXT,sonota1 TEXT,sonota2 TEXT,sonota3 TEXT,sonota4 TEXT,sonota5 TEXT,sonota6 TEXT,sonota7 "
    "TEXT,sonota8 TEXT);"
    "INSERT INTO sheetdata (sheet_id,sheet_name,sheet_fcolor,sheet_color) VALUES (1,'売上','0,0,0','238,238,238'),"
    "(2,'Sheet2','0,0,0','238,238,238'),(3,'仕入','0,0,0','238,238,238'),(4,'Sheet4','0,0,0','238,238,238');"
    "CREATE TABLE koumokutable (koumoku TEXT PRIMARY KEY,value TEXT,sonota1 TEXT);"
    "INSERT INTO koumokutable VALUES ('movetabid','1',NULL),('selecttabid','1',NULL);";

// Lists the command ids in the order the host received them. Comparing the result with a
// one-element vector therefore also fails when a command arrives twice or an extra one comes
// along.
std::vector<int> Heard(const TestHost& host)
{
    std::vector<int> ids;
    for (const HostMessage& m : host.received(WM_COMMAND)) ids.push_back(LOWORD(m.wParam));
    return ids;
}

// Texts of the recorded message boxes; other kinds of modal call are skipped. The list grows until
// ModalRecorder::Clear, since PageHost::Execute clears the host's messages but not these.
std::vector<std::string> Boxes()
{
    std::vector<std::string> out;
    for (const RecordedModal& m : ModalRecorder::Calls())
        if (m.kind == ZMODAL_MESSAGEBOX) out.push_back(m.text);
    return out;
}

// The stored tab order, as "id:name" in table order.
std::string StoredTabs(Strip& s)
{
    // Sorted by the autoincrement key, not by sheet_id: the row order is the stored tab order, and
    // after a move the two differ.
    std::string out = Query(s.Own(), "SELECT sheet_id, sheet_name FROM sheetdata ORDER BY id;");
    for (char& c : out)
        if (c == '|') c = ':';
    return out;
}

// Exact match on the caption, nullptr when no tab has it. With two tabs of the same name the first
// in the list wins.
ZPanelControlElement* TabNamed(Strip& s, const char* name)
{
    for (ZPanelControlElement* e : canvas::Refs(s.Area()->GetTabList()))
        if (std::string(e->PeekCaption()) == name) return e;
    return nullptr;
}

// A page in a host of its own, 500 x 700 (its whole view).
template <class Page>
struct PageHost {
    // The page holds the address of app, so app is declared first: members are destroyed in
    // reverse order and the page goes before it.
    ZApliElement app;
    TestHost host{520, 720};
    Shown<Page> page{Text(""), 0, 0, 500, 700, &app};
    PageHost()
    {
        page.Show(host, 30);
        PumpMessages();
    }
    Page* operator->() { return page.get(); }
    void Execute()
    {
        // Drops what earlier steps sent, so that Heard afterwards reports this click alone.
        host.clear();
        ClickOn(page.get(), page->GetJikkouBt());
        PumpMessages();
    }
};

}  // namespace

TEST(MoveCopyTabPP, MovesAndCopiesTabsAndStoresTheOrder)
{
    struct Case {
        const char* what;
        bool copy;
        const char* name;
        const char* where;
        const char* first;  // the first tab shown before
        const char* order;
        const char* firstAfter;
    };
    // The first tab shown stays the same except in two situations. If it is itself moved away, its
    // right neighbour takes over: 売上 put before 仕入 leaves Sheet2 first. If the moved tab lands
    // before it, the moved tab becomes first: with 仕入 shown first, Sheet4 put before Sheet2 makes
    // Sheet4 first.
    const Case cases[] = {
        {"the first shown to the end", false, "売上", "最後尾", "売上", "2:Sheet2 3:仕入 4:Sheet4 1:売上", "Sheet2"},
        {"the last to the end", false, "Sheet4", "最後尾", "売上", "1:売上 2:Sheet2 3:仕入 4:Sheet4", "売上"},
        {"an unknown name", false, "なし", "最後尾", "売上", "1:売上 2:Sheet2 3:仕入 4:Sheet4", "売上"},
        {"back before a tab", false, "仕入", "売上", "売上", "3:仕入 1:売上 2:Sheet2 4:Sheet4", "仕入"},
        {"back, the first shown before it", false, "Sheet4", "Sheet2", "売上", "1:売上 4:Sheet4 2:Sheet2 3:仕入", "売上"},
        {"back, the first shown after it", false, "Sheet4", "Sheet2", "仕入", "1:売上 4:Sheet4 2:Sheet2 3:仕入", "Sheet4"},
        {"forward from the first shown", false, "売上", "仕入", "売上", "2:Sheet2 1:売上 3:仕入 4:Sheet4", "Sheet2"},
        {"a copy at the end", true, "Sheet2", "最後尾", "売上", "1:売上 2:Sheet2 3:仕入 4:Sheet4 5:test(Sheet2Copy)",
         "売上"},
        {"a copy before a tab", true, "仕入", "Sheet2", "売上", "1:売上 5:test(Sheet3Copy) 2:Sheet2 3:仕入 4:Sheet4",
         "売上"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new strip and database for each case, because a move changes both the tab list and the
        // stored rows.
        Strip s(kFourSheets);
        s.Area()->SetMoveTab(TabNamed(s, c.first));
        PageHost<MoveCopyTabPP> p;
        p->SetListenerCtrl(s.strip->get());
        EXPECT_TRUE(p->GetMoveRb()->isSelect());
        // The name field is closed to typing while "move" is chosen; the test sets its caption
        // directly further down, which needs no enabled field.
        EXPECT_FALSE(p->GetNameEd()->isEnable());
        if (c.copy) ClickOn(p.page.get(), p->GetCopyRb());
        EXPECT_EQ(p->GetCopyRb()->isSelect(), c.copy);
        EXPECT_EQ(p->GetMoveRb()->isSelect(), !c.copy);
        p->GetNameEd()->SetCaption(c.name);
        p->GetSounyuCm()->SetCaption(c.where);
        p.Execute();
        EXPECT_EQ(s.Tabs(), c.order);
        EXPECT_EQ(StoredTabs(s), c.order) << "the stored order follows";
        // Stops the case here on null, since the lines below dereference the tab.
        ASSERT_NE(s.Area()->GetMoveTab(), nullptr);
        EXPECT_STREQ(s.Area()->GetMoveTab()->PeekCaption(), c.firstAfter);
        // The stored value is the tab's id, not its position: after 売上 moves to the end it is "2",
        // for Sheet2.
        EXPECT_EQ(Query(s.Own(), "SELECT value FROM koumokutable WHERE koumoku='movetabid';"),
                  std::to_string(s.Id(s.Area()->GetMoveTab())));
        // The host is told once in all the cases, even for an unknown name or a move that changes
        // nothing, and no box appears.
        EXPECT_EQ(Heard(p.host), std::vector<int>{ZSHEETPAGE_MOVECOPY});
        EXPECT_TRUE(Boxes().empty());
    }
}

TEST(MoveCopyTabPP, TheCopysIdIsNewAfterTheHighestAndThePageLooksAsLaidOut)
{
    Strip s(kFourSheets);
    (*s.strip)->GetTabArea();
    PageHost<MoveCopyTabPP> p;
    p->SetListenerCtrl(s.strip->get());
    ClickOn(p.page.get(), p->GetCopyRb());
    p->GetNameEd()->SetCaption("売上");
    p.Execute();
    p.Execute();
    // The copy's name is built from the source's id, not its caption: 売上 has id 1 and gives
    // "test(Sheet1Copy)". A second copy gets the same name again, so the ids 5 and 6 are what tell
    // the two apart.
    EXPECT_EQ(s.Tabs(), "1:売上 2:Sheet2 3:仕入 4:Sheet4 5:test(Sheet1Copy) 6:test(Sheet1Copy)");
    EXPECT_EQ(Query(s.Own(), "SELECT count(DISTINCT sheet_id) FROM sheetdata;"), "6");
    // Execute clears before its click, so its own command is still recorded and has to go before
    // the back button is checked.
    p.host.clear();
    ClickOn(p.page.get(), p->GetModuruBt());
    EXPECT_EQ(Heard(p.host), std::vector<int>{ZPROPERTY_BACK});
    EXPECT_STREQ(p->GetDaimeiLb()->PeekCaption(), "移動またはコピー");
    EXPECT_EQ(p->GetSounyuCm()->GetLeft(), 500 - 210);
    EXPECT_EQ(p->GetNameEd()->GetWidth(), 250);
    SaveGallery("MoveCopyTabPP", p->GetHWND());
}

TEST(NamePP, RenamesTheTabUnderThePointerUnlessTheNameIsTaken)
{
    Strip s(kFourSheets);
    PageHost<NamePP> p;
    p->SetListenerCtrl(s.strip->get());
    ZPanelControlElement* tab = TabNamed(s, "仕入");
    ASSERT_NE(tab, nullptr);
    s.Area()->SetMouseOnElement(tab);  // as a right-click on it leaves it

    p->GetNameEd()->SetCaption("売上");
    p.Execute();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"同じ名前のシートが既に存在します"});
    EXPECT_TRUE(Heard(p.host).empty()) << "nothing is passed on";
    EXPECT_EQ(s.Tabs(), "1:売上 2:Sheet2 3:仕入 4:Sheet4");

    // Without this the box from the refused name would still be in the list and the next check for
    // no boxes would fail.
    ModalRecorder::Clear();
    p->GetNameEd()->SetCaption("仕入");
    p.Execute();
    EXPECT_TRUE(Boxes().empty()) << "its own name is no clash";
    EXPECT_EQ(Heard(p.host), std::vector<int>{ZSHEETPAGE_NAME});

    // The quote would close the string literal if the caption were pasted into the SQL text, and
    // the rest would then run as a statement. The name has to come back from the table unchanged.
    p->GetNameEd()->SetCaption("仕入'); DROP TABLE sheetdata;--");
    p.Execute();
    EXPECT_EQ(s.Tabs(), "1:売上 2:Sheet2 3:仕入'); DROP TABLE sheetdata;-- 4:Sheet4");
    EXPECT_EQ(StoredTabs(s), s.Tabs()) << "a name is data, never SQL";
    SaveGallery("NamePP", p->GetHWND());
}

TEST(SearchPP, FindsTheFirstTabByPartOfItsNameAndScrollsToIt)
{
    Strip s(kFourSheets);
    ZStatusBar bar(Text(""), 0, 0, 300, 20);
    bar.Show(s.host.hwnd(), 8);
    PageHost<SearchPP> p;
    p.app.SetZStatusBar(&bar);
    p->SetListenerCtrl(s.strip->get());

    p.Execute();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"検索文字を入力してください"});
    EXPECT_TRUE(Heard(p.host).empty());

    // "eet" is in both Sheet2 and Sheet4; the earlier tab is taken, and its id 2 is stored as the
    // first one shown.
    p->GetSearchEd()->SetCaption("eet");
    p.Execute();
    EXPECT_EQ(p->GetFindTabElm(), TabNamed(s, "Sheet2")) << "the first in tab order";
    EXPECT_EQ(s.Area()->GetMoveTab(), TabNamed(s, "Sheet2"));
    EXPECT_EQ(Query(s.Own(), "SELECT value FROM koumokutable WHERE koumoku='movetabid';"), "2");
    EXPECT_EQ(Heard(p.host), std::vector<int>{ZSHEETPAGE_SEARCH});

    // A search without a match still notifies the host and reports in the status bar, whereas an
    // empty search text gives a message box and no command.
    p->GetSearchEd()->SetCaption("she");
    p.Execute();
    EXPECT_EQ(p->GetFindTabElm(), nullptr) << "the case must match";
    EXPECT_STREQ(bar.GetCaption(), "「she」はみつかりませんでした");
    EXPECT_EQ(s.Area()->GetMoveTab(), TabNamed(s, "Sheet2")) << "nothing scrolls";
    EXPECT_EQ(Heard(p.host), std::vector<int>{ZSHEETPAGE_SEARCH});
    SaveGallery("SearchPP", p->GetHWND());
    // The application element was given just the address of this local bar, so it is detached
    // before the test's objects go.
    p.app.SetZStatusBar(nullptr);
}

TEST(TabColorPP, ColoursTheSelectedTabsWithTheChosenSwatch)
{
    Strip s(kFourSheets);
    PageHost<TabColorPP> p;
    p->SetListenerCtrl(s.strip->get());
    s.Area()->ClickTab(TabNamed(s, "Sheet2"));

    p->GetSelectBt()->PrepareBox();
    Rolled(p->GetColorPopup()->GetHWND(), 100);
    ZColorPanel* panel = p->GetColorPopup()->GetColorPanel();
    ZPanelColorChoseElement* swatch = panel->GetColorCho(2, 5);
    ASSERT_NE(swatch, nullptr);
    const COLORREF chosen = swatch->GetMyCR();
    SaveGallery("TabColorPP", std::vector<HWND>{p->GetHWND(), p->GetColorPopup()->GetHWND()});
    // The swatch's click as the palette tells its listener.
    SendMessageA(p->GetHWND(), WM_COMMAND, MAKEWPARAM(ZCOLOR_SWATCH, ZSWATCH_PICKED),
                 reinterpret_cast<LPARAM>(static_cast<ZPanelControlElement*>(swatch)));
    SetFocus(p.host.hwnd());
    PumpMessages();
    // So far the choice is on the page alone; the tabs take it when the button is clicked below.
    EXPECT_EQ(p->GetIroCho()->GetMyCR(), chosen) << "the page's swatch shows the choice";

    p.Execute();
    EXPECT_EQ(TabNamed(s, "Sheet2")->GetBackGroundC()->GetDefCr(), chosen);
    EXPECT_EQ(TabNamed(s, "売上")->GetBackGroundC()->GetDefCr(), RGB(238, 238, 238)) << "not selected";
    char text[32];
    // The same decimal "r,g,b" text as the seeded '238,238,238'.
    std::snprintf(text, sizeof text, "%d,%d,%d", GetRValue(chosen), GetGValue(chosen), GetBValue(chosen));
    EXPECT_EQ(Query(s.Own(), "SELECT sheet_color FROM sheetdata WHERE sheet_id=2;"), text);
    EXPECT_EQ(Heard(p.host), std::vector<int>{ZSHEETPAGE_TABCOLOR});
}

TEST(TabColorPP, AFailedStoreOfTheOrderKeepsTheStoredSheets)
{
    Strip s(kFourSheets);
    PageHost<TabColorPP> p;
    p->SetListenerCtrl(s.strip->get());
    s.Area()->ClickTab(TabNamed(s, "Sheet2"));
    // The connection the strip itself uses, since an authorizer affects the statements of its own
    // connection and no other.
    sqlite3* db = *(*s.strip)->GetSqlElm()->GetDb();
    // SQLite asks the authorizer while it prepares a statement. Denying just inserts into
    // sheetdata lets a delete through, so a store that empties the table and refills it fails
    // between the two; the old rows survive only if the whole is undone.
    sqlite3_set_authorizer(
        db,
        [](void*, int action, const char* table, const char*, const char*, const char*) {
            return action == SQLITE_INSERT && table && std::string(table) == "sheetdata" ? SQLITE_DENY : SQLITE_OK;
        },
        nullptr);
    p.Execute();
    sqlite3_set_authorizer(db, nullptr, nullptr);
    EXPECT_EQ(StoredTabs(s), "1:売上 2:Sheet2 3:仕入 4:Sheet4") << "never an empty table after a failure";
    EXPECT_EQ(Boxes().size(), 1u) << "the failure is told once";
}

TEST(PagePP, ShowsTheEditorsPageSetupAndFillsTheMarginPresets)
{
    SheetHost h;
    // Margins stored in tenths of a millimetre, shown in millimetres beside "単位:mm".
    h.Editor()->PageSettei(Text("縦"), Text("B5"), 100, 125, 140, 160, 1);
    PageHost<PagePP> p;
    p->SetListenerCtrl(h.Editor());
    // Comes after SetListenerCtrl because the values checked below are read from that editor.
    p->InitPanel();
    EXPECT_TRUE(p->GetHyoujiCh()->isSelect());
    EXPECT_STREQ(p->GetMukiCb()->PeekCaption(), "縦");
    EXPECT_STREQ(p->GetSizeYousiCb()->PeekCaption(), "B5");
    // The editor was given left, top, right and bottom as 100, 125, 140 and 160. 125 shows as
    // "12.5", while whole millimetres carry no decimal, so 100 shows as "10".
    EXPECT_STREQ(p->GetUeEd()->PeekCaption(), "12.5");
    EXPECT_STREQ(p->GetHidariEd()->PeekCaption(), "10");
    EXPECT_STREQ(p->GetSitaEd()->PeekCaption(), "16");
    EXPECT_STREQ(p->GetMigiEd()->PeekCaption(), "14");
    EXPECT_EQ(h.Editor()->GetTopYohaku(), 125) << "what is stored stays in tenths";
    EXPECT_FALSE(p->GetUeEd()->isEnable()) << "InitPanel leaves the edits as they were";

    struct Case {
        int item;  // from 0: 標準, 狭い, 広い, ユーザー定義
        const char* top;
        const char* left;
        bool enabled;
    };
    // The rows run in sequence on one page and depend on each other. The presets write their own
    // margins and lock the edits; the user-defined item keeps what is shown and unlocks them. So
    // the fourth row expects 19.1 and 6.4, left there by the third.
    const Case cases[] = {{3, "19.1", "17.8", true}, {2, "25.4", "25.4", false}, {1, "19.1", "6.4", false},
                          {3, "19.1", "6.4", true},  {0, "19.1", "17.8", false}};
    p->GetUeEd()->SetCaption("19.1");
    p->GetHidariEd()->SetCaption("17.8");
    ZComboPopup* popup = p->GetCanpusPanelArea()->GetComboPop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ClickOn(p.page.get(), p->GetYohakuCb());
        Choose(popup, c.item);
        EXPECT_STREQ(p->GetUeEd()->PeekCaption(), c.top);
        EXPECT_STREQ(p->GetHidariEd()->PeekCaption(), c.left);
        EXPECT_EQ(p->GetMigiEd()->isEnable() != 0, c.enabled);
    }
    SaveGallery("PagePP", p->GetHWND());
    // What a host reads back for the editor: the shown millimetres in stored tenths.
    struct Read {
        const char* shown;
        int tenths;
    };
    // -1 marks text that is not taken as a margin: empty, more than one decimal, negative, not a
    // number, or too large. Zero is a valid margin.
    for (const Read& r : {Read{"19.1", 191}, Read{"6.4", 64}, Read{"25", 250}, Read{"0", 0}, Read{"", -1},
                          Read{"1.25", -1}, Read{"-3", -1}, Read{"x", -1}, Read{"99999999", -1}}) {
        EXPECT_EQ(PagePP::MarginTenths(r.shown), r.tenths) << r.shown;
        // Accepted values must survive the way back too: 250 becomes "25", not "25.0".
        if (r.tenths >= 0) {
            EXPECT_EQ(PagePP::MarginText(r.tenths), r.shown);
        }
    }
    // Taken before the click, so that an equal count afterwards shows the page only notified its
    // host and left the editor's setup alone.
    const int step = h.Editor()->GetUpdCnt();
    p.Execute();
    EXPECT_EQ(Heard(p.host), std::vector<int>{ZSHEETPAGE_PAGESETUP});
    EXPECT_EQ(h.Editor()->GetUpdCnt(), step) << "the page itself changes nothing";
}
