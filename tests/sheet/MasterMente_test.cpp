// The master-maintenance screen in a host: a tree of pages, two spreadsheet pages with a
// file each and a canvas page, sharing one editor and one canvas.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "Divider.h"
#include "Gallery.h"
#include "MasterMente.h"
#include "SheetHost.h"
#include "ZControlList.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZSharedIcons.h"
#include "ZTreeControlX.h"

using namespace sheettest;

namespace {

// Runs the screen over two small SQLite sheet files and drives it as a user would, with presses on
// tree rows, a command to the tool header and scripted answers to message boxes. The fixture owns
// the pages, the editor and the canvas, and the panel works on plain pointers to them. A tree row
// and its page are tied by the same caption. The tests compare what the editor shows with what a
// separate query reads from each file, so a save into the wrong file shows up.
struct Screen {
    TempDir dir{"mastermente"};
    ZApliElement app;
    TestHost host{1000, 700};
    std::unique_ptr<Shown<ZTableCanpusPanelX>> editor;
    std::unique_ptr<Shown<MMZCanpusPanelX>> canvas;
    std::unique_ptr<MMRightPanel4Element> sales, buying, memo;
    ZControlList pages;
    // Declared after the editor, the canvas and the pages because members are destroyed in reverse
    // order: the panel goes first, while the objects it points to still exist.
    std::unique_ptr<Shown<MasterMentePanel4>> screen;
    ZTreeXDataElement* folder = nullptr;

    Screen()
    {
        app.SetTempFolder(dir.Path().c_str());
        const std::string master = dir.File("master");
        CreateDirectoryA(master.c_str(), nullptr);
        app.SetMasterFolderPath(master.c_str());
        // ASCII file names: the test opens them with SQLite's UTF-8 names.
        Doc("uriage.ztsd", "売上の表");
        Doc("shiire.ztsd", "仕入の表");
        editor = std::make_unique<Shown<ZTableCanpusPanelX>>(Text(""), 0, 0, 100, 100, &app);
        editor->Show(host, 5);
        canvas = std::make_unique<Shown<MMZCanpusPanelX>>(Text(""), 0, 0, 100, 100, &app);
        canvas->Show(host, 6);
        sales = Page("売上表", "ZTableCanpusPanelX", "uriage.ztsd");
        buying = Page("仕入表", "ZTableCanpusPanelX", "shiire.ztsd");
        memo = Page("メモ", "ZCanpusPanelX", "");
        screen = std::make_unique<Shown<MasterMentePanel4>>(Text(""), 0, 0, 1000, 700, &app);
        (*screen)->GetMMRightPanel()->SetZControlList(&pages);
        (*screen)->SetZTableCanpusPanelX(editor->get());
        (*screen)->SetZCanpusPanelX(canvas->get());
        ZTreeXDataList* rows = (*screen)->GetTreeControl()->GetDataArea()->GetDataList();
        // The list is emptied and set up again, so the tree starts from the rows added below.
        rows->Release();
        rows->initialize();
        folder = rows->CreateRootTree("マスター");
        folder->SetIcon(GetCloseFolderIcon());
        // The last caption, "なし", belongs to no page in the list; the second test presses it to
        // see every page hidden.
        for (const char* name : {"売上表", "仕入表", "メモ", "なし"}) rows->CreateRootTree(name);
        screen->Show(host, 7);
        (*screen)->GetTreeControl()->GetDataArea()->Refresh();
        PumpMessages();
        // Boxes recorded while the screen was built are dropped, so Boxes() reports only what a
        // test itself causes.
        ModalRecorder::Clear();
    }
    // The handler belongs to ModalRecorder and not to this object, so it is taken out here or a
    // later test would still get its answers.
    ~Screen() { ModalRecorder::Handler(nullptr); }

    void Doc(const char* name, const char* a1)
    {
        const std::string path = dir.File(std::string("master\\") + name);
        sqlite3* db = nullptr;
        sqlite3_open(SjisToUtf8(path).c_str(), &db);
        sheetstore::CreateTables(db, false);
        // This connection is closed before Exec opens its own on the same file.
        sqlite3_close(db);
        // The text a1 goes into the SQL as it stands, so it must hold no single quote.
        Exec(path, std::string("INSERT INTO tabledatatable (rowcolumn,row,column,caption,suusikibl) VALUES "
                               "('1-1',1,1,'") + a1 + "','0');");
    }
    std::unique_ptr<MMRightPanel4Element> Page(const char* caption, const char* kind, const char* file)
    {
        auto page = std::make_unique<MMRightPanel4Element>(Text(caption), 0, 0, 0, 0, &app);
        page->SetSetterCanpusName(kind);
        page->SetFileName(file);
        // The list gets a bare pointer; the caller must keep the returned page alive as long as
        // the screen uses it.
        pages.AddControl(page.get());
        return page;
    }
    // A press on the tree row with this text, as the user makes it.
    void Choose(const char* text)
    {
        ZTreeXDataArea* area = (*screen)->GetTreeControl()->GetDataArea();
        ZTreeXDataElement* row = area->GetDataList()->SearchElementStr(text);
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after a missing row still run.
        ASSERT_NE(row, nullptr);
        input::Hover(area->GetHWND(), 60, row->GetTop() + 12);
        input::Click(area->GetHWND(), 60, row->GetTop() + 12);
        PumpMessages();
    }
    ZTableCanpusPanelX* Editor() const { return editor->get(); }
    std::string A1() const
    {
        // Reads the editor's own cell, so it gives the text on show, saved or not; Stored() gives
        // the text in the file.
        ZPanelTableEditElement* c = Editor()->CellOf(1, 1);
        return c ? c->GetElementStrValue() : "<not in view>";
    }
    // A user's change of A1 as one step.
    void Change(const char* text)
    {
        ZPanelTableEditElement* c = Editor()->CellOf(1, 1);
        // The step count goes up before the cell is recorded, so the change lands in a new step
        // and not in the one that was loaded.
        Editor()->AddUpdCnt();
        c->SetCaption(text);
        Editor()->RecordCells({c});
    }
    std::string Stored(const char* file) const
    {
        // Opens the document itself and not the "~" working copy, so an edit appears here only
        // once it has been saved.
        return Query(dir.File(std::string("master\\") + file), "SELECT caption FROM tabledatatable WHERE row=1 AND column=1;");
    }
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> out;
        for (const RecordedModal& m : ModalRecorder::Calls())
            if (m.kind == ZMODAL_MESSAGEBOX) out.push_back(m.text);
        return out;
    }
};

// A control without a window counts as hidden, and IsWindowVisible also needs every parent to be
// visible.
bool Visible(ZControl* c) { return c->GetHWND() && IsWindowVisible(c->GetHWND()); }

}  // namespace

// Goes from page to page with one change pending each time and a different answer: no, cancel,
// yes, and last a save beforehand that leaves nothing to ask.
TEST(MasterMentePanel4, EachSpreadsheetPageShowsAndSavesItsOwnFile)
{
    Screen s;
    EXPECT_FALSE(Visible(s.sales.get()));
    EXPECT_EQ(s.screen->get()->GetDivider()->GetDivider2()->GetLeft(), 180);

    s.Choose("売上表");
    EXPECT_TRUE(Visible(s.sales.get()));
    EXPECT_FALSE(Visible(s.buying.get()));
    EXPECT_EQ(GetParent(s.Editor()->GetHWND()), s.sales->GetHWND()) << "the editor is lent to the page";
    EXPECT_EQ(s.sales->GetSetterZCanpusPanelX(), s.Editor());
    EXPECT_EQ(s.A1(), "売上の表");
    EXPECT_EQ(GetFileAttributesA(s.dir.File("master\\~uriage.ztsd").c_str()) != INVALID_FILE_ATTRIBUTES, true)
        << "the working copy lies in the master folder";
    EXPECT_EQ(s.Editor()->GetToolHeader(), s.sales->GetToolHeader());

    // Leaving with a change: "いいえ" drops it, and the other page shows its own file.
    s.Change("変更1");
    ModalRecorder::Handler([](ZModalCall*) -> INT_PTR { return IDNO; });
    s.Choose("仕入表");
    EXPECT_EQ(s.Boxes(), std::vector<std::string>{"「売上表」の変更を保存しますか？"});
    EXPECT_TRUE(Visible(s.buying.get()));
    EXPECT_FALSE(Visible(s.sales.get()));
    EXPECT_EQ(s.A1(), "仕入の表") << "not the sheet of the page before";
    EXPECT_EQ(s.Stored("uriage.ztsd"), "売上の表");
    EXPECT_EQ(s.Stored("shiire.ztsd"), "仕入の表") << "nothing saved into this page's file";

    // "キャンセル" stays on the page with its steps.
    s.Change("変更2");
    ModalRecorder::Clear();
    ModalRecorder::Handler([](ZModalCall*) -> INT_PTR { return IDCANCEL; });
    s.Choose("売上表");
    EXPECT_TRUE(Visible(s.buying.get()));
    EXPECT_EQ(s.A1(), "変更2");

    // "はい" saves into this page's file.
    ModalRecorder::Handler([](ZModalCall*) -> INT_PTR { return IDYES; });
    // No new edit is made here: the step that survived the cancel is the one "はい" writes.
    s.Choose("売上表");
    EXPECT_EQ(s.Stored("shiire.ztsd"), "変更2");
    EXPECT_EQ(s.Stored("uriage.ztsd"), "売上の表");
    // The page is loaded from its file again, so the dropped "変更1" does not come back.
    EXPECT_EQ(s.A1(), "売上の表");
    ModalRecorder::Handler(nullptr);

    // Saved through the tool header: no question when leaving.
    s.Change("変更3");
    ModalRecorder::Clear();
    // SendMessageA returns after the command has been handled, so the file can be read on the next
    // line.
    SendMessageA(s.sales->GetToolHeader()->GetHWND(), WM_COMMAND, ZTOOL_SAVE, 0);
    EXPECT_EQ(s.Stored("uriage.ztsd"), "変更3");
    s.Choose("メモ");
    EXPECT_TRUE(s.Boxes().empty());
    EXPECT_TRUE(Visible(s.memo.get()));
    EXPECT_EQ(GetParent(s.canvas->get()->GetHWND()), s.memo->GetHWND());
}

TEST(MasterMentePanel4, AFolderOrAnUnknownEntryAndTheToolHeaderShowingThreeButtons)
{
    Screen s;
    s.Choose("売上表");
    s.Choose("マスター");
    EXPECT_TRUE(Visible(s.sales.get())) << "a folder entry changes nothing";
    // RDW_UPDATENOW paints the window and its children before the call returns, so the saved
    // picture shows them drawn.
    RedrawWindow(s.screen->get()->GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages();
    SaveGallery("MasterMentePanel4", s.screen->get()->GetHWND());

    MMZTableToolHeader* tools = s.sales->GetToolHeader();
    RECT c{};
    GetClientRect(tools->GetHWND(), &c);
    // Distances of each button's left edge from the header's right edge. In a header 300 wide the
    // buttons start at 240, 261 and 282; at 16 wide they leave gaps of 5 and end 2 pixels before
    // the edge.
    const int fromRight[3] = {60, 39, 18};
    const int ids[3] = {ZTOOL_SAVE, ZTOOL_UNDO, ZTOOL_REDO};
    for (int i = 0; i < 3; ++i) {
        ZPanelIconButtonElement* b = tools->GetButton(ids[i]);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(c.right - b->GetLeft(), fromRight[i]);
        EXPECT_EQ(b->GetWidth(), 16);
    }
    // The tools this header does not offer still exist with width 0, so looking them up by id
    // gives an object and not null.
    EXPECT_EQ(tools->GetButton(ZTOOL_BOLD)->GetWidth(), 0);
    EXPECT_EQ(tools->GetFontCm()->GetWidth(), 0);

    s.Choose("なし");
    EXPECT_FALSE(Visible(s.sales.get())) << "an entry that names no page hides every page";
    EXPECT_FALSE(Visible(s.buying.get()));
}
