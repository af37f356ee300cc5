// The chart screen with drawn objects and its document, over the fixture profile: a label
// placed with the mouse becomes an undo step, undo and redo rebuild the chart's objects,
// Delete with nothing selected keeps the redo branch, a label whose step cannot be
// recorded leaves the screen as the document holds it and says so, and the document is
// saved, made new and opened again through the document thread.
#include <gtest/gtest.h>
#include <windows.h>

#include <sqlite3.h>

#include <string>

#include "ChartFixture.h"
#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "Shown.h"
#include "TestWindows.h"
#include "model/ChartApliElement.h"
#include "model/ChartPalette.h"
#include "view/DrawnHomePanel.h"
#include "view/GraphPanel.h"
#include "view/GraphPlotAreaPanel.h"

namespace {

struct Home {
    ChartFixture f;
    TestHost host{1200, 700};
    Shown<DrawnHomePanel> home{f.apli.get()};

    Home()
    {
        FillChartPalette(*f.apli, CHART_THEMA_LIGHT);
        home.Show(host, 1);
        home->Move(0, 0, 1200, 700, TRUE);
        home->UpdateThemaColor();
        PumpMessages();
        home->LoadKeisen();
        PumpMessages();
    }
    HWND Plot() { return home->GetGraph(0)->GetPlotArea()->GetHWND(); }
    int Objects() { return home->Layer(0).List().GetCount(); }
    void Place(int x, int y)
    {
        f.apli->DrawTool = 3;
        input::Click(Plot(), x, y);
        PumpMessages();
    }
    // A label on the bar `fromRight` pixels left of the plot's right edge, half way down.
    void PlaceFromRight(int fromRight)
    {
        RECT r;
        GetClientRect(Plot(), &r);
        Place(r.right - fromRight, r.bottom / 2);
    }
    bool WaitForDocument()
    {
        return PumpUntil([&] {
            home->Worker().Wait();
            PumpMessages();
            return !home->Worker().Busy();
        });
    }
    std::string Count(const std::string& path)
    {
        sqlite3* db = nullptr;
        sqlite3_open(SjisToUtf8(path).c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM graphctrltb;", -1, &st, nullptr);
        std::string n = sqlite3_step(st) == SQLITE_ROW ? std::to_string(sqlite3_column_int(st, 0)) : "none";
        sqlite3_finalize(st);
        sqlite3_close(db);
        return n;
    }
};

}  // namespace

TEST(DrawnHomePanel, PlacedObjectsAreUndoStepsOfTheDocument)
{
    Home h;
    RECT r;
    GetClientRect(h.Plot(), &r);
    h.Place(r.right - 60, r.bottom / 2);
    ASSERT_EQ(1, h.Objects());
    EXPECT_EQ(1, h.home->GetUpdNum());
    h.Place(r.right - 120, r.bottom / 2);
    EXPECT_EQ(2, h.home->GetUpdNum());
    EXPECT_EQ(2, h.home->GetMaxUpdNum());

    h.home->SetUpdNum(1);  // the shell's undo
    h.home->ApplyUpdNum();
    EXPECT_EQ(1, h.Objects());
    h.f.apli->DrawTool = 9;
    input::Key(h.Plot(), VK_DELETE);  // nothing selected: no step, redo still there
    PumpMessages();
    EXPECT_EQ(1, h.home->GetUpdNum());
    EXPECT_EQ(2, h.home->GetMaxUpdNum());
    h.home->SetUpdNum(2);  // redo
    h.home->ApplyUpdNum();
    EXPECT_EQ(2, h.Objects());
}

TEST(DrawnHomePanel, SaveNewAndOpenGoThroughTheDocumentThread)
{
    Home h;
    RECT r;
    GetClientRect(h.Plot(), &r);
    h.Place(r.right - 60, r.bottom / 2);
    h.Place(r.right - 120, r.bottom / 2);
    h.home->SetUpdNum(1);
    h.home->ApplyUpdNum();
    const std::string path = h.f.dir.File("図形テスト.vkrt");
    h.home->SaveDocument(path.c_str());
    ASSERT_TRUE(h.WaitForDocument());
    EXPECT_EQ("1", h.Count(h.f.dir.File("図形テスト.vkrt")));

    ASSERT_TRUE(h.home->NewDocument(h.f.dir.File("無題.vkrt").c_str()));
    h.home->ApplyUpdNum();
    EXPECT_EQ(0, h.Objects());
    EXPECT_EQ(0, h.home->GetMaxUpdNum());

    h.home->OpenDocument(path.c_str());
    ASSERT_TRUE(h.WaitForDocument());
    PumpUntil([&] { return h.Objects() == 1; });
    EXPECT_EQ(1, h.Objects());
    EXPECT_EQ(0, h.home->GetUpdNum());
}

// Each drawing tool places its kind through the plot area with the user's clicks: one for
// the high/low mark and the memo; two for the day count, the price range and the line; for
// the text, a click that opens the editor, the typed text and a click that ends it. Each
// placed object is one undo step, taken when its last click places it.
TEST(DrawnHomePanel, EachDrawingToolPlacesItsKindAsOneUndoStep)
{
    Home h;
    RECT r;
    GetClientRect(h.Plot(), &r);
    const struct {
        int tool;
        const char* kind;
    } tools[] = {{3, "TakayasuElm"}, {4, "RangeTimeElm"}, {5, "RangeNedanElm"},
                 {6, "LineElm"},     {7, "TextElm"},      {8, "MemoElm"}};
    int placed = 0;
    for (const auto& t : tools) {
        SCOPED_TRACE(t.kind);
        h.f.apli->DrawTool = t.tool;
        const int y = 60 + 70 * placed;
        input::Hover(h.Plot(), r.right - 400, y);
        input::Click(h.Plot(), r.right - 400, y);
        PumpMessages();
        const bool twoClicks = t.tool >= 4 && t.tool <= 6;
        if (t.tool == 7) {
            ASSERT_NE(GetFocus(), h.Plot()) << "the text editor has the focus";
            input::Char(GetFocus(), "Note 1");
        }
        if (twoClicks || t.tool == 7) {
            EXPECT_EQ(placed, h.home->GetUpdNum()) << "no step before the second click";
            input::Hover(h.Plot(), r.right - 150, y + 40);
            input::Click(h.Plot(), r.right - 150, y + 40);
            PumpMessages();
        }
        ++placed;
        ASSERT_EQ(placed, h.Objects());
        EXPECT_EQ(placed, h.home->GetUpdNum());
        auto* newest = static_cast<GraphDrawElement*>(h.home->Layer(0).List().GetLastElement());
        ASSERT_NE(newest, nullptr);
        EXPECT_STREQ(newest->classname, t.kind);
        if (twoClicks) {
            EXPECT_STRNE(newest->date, newest->enddate) << "from the first click's bar to the second's";
        }
        if (t.tool == 7) {
            EXPECT_STREQ(newest->str.c_str(), "Note 1");
        }
    }
    SaveGallery("DrawnHomePanel_one_object_per_tool", h.host.hwnd());
}

namespace {

// The working database takes no more pages (as when memory runs out), its history table
// packed with small rows of a code no chart shows: the next object's row does not fit.
void FillWorkingDatabase(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, "PRAGMA main.page_count;", -1, &st, nullptr));
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(st));
    const std::string limit = "PRAGMA main.max_page_count = " + std::to_string(sqlite3_column_int(st, 0)) + ";";
    sqlite3_finalize(st);
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, limit.c_str(), nullptr, nullptr, nullptr));
    int rc = SQLITE_OK;
    for (int i = 0; i < 100000 && rc == SQLITE_OK; ++i) {
        const std::string fill =
            "INSERT INTO history_graphctrltb (idkikancode, updnum) VALUES ('f" + std::to_string(i) + "', 0);";
        rc = sqlite3_exec(db, fill.c_str(), nullptr, nullptr, nullptr);
    }
    ASSERT_EQ(SQLITE_FULL, rc);
}

}  // namespace

TEST(DrawnHomePanel, AnObjectWhoseStepCannotBeRecordedIsTakenBackAndTheUserIsTold)
{
    Home h;
    h.PlaceFromRight(400);
    ASSERT_EQ(1, h.Objects());
    ASSERT_NO_FATAL_FAILURE(FillWorkingDatabase(h.home->History()->Db()));
    ModalRecorder::Clear();

    h.PlaceFromRight(250);
    EXPECT_EQ(1, h.Objects()) << "the label that is not in the document is not shown either";
    EXPECT_EQ(1, h.home->GetUpdNum());
    EXPECT_EQ(1, h.home->GetMaxUpdNum());
    const auto calls = ModalRecorder::Calls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(ZMODAL_MESSAGEBOX, calls[0].kind);
    EXPECT_EQ("図形の変更を記録できなかったため、変更を取り消しました。メモリが不足している可能性があります。",
              calls[0].text);
    EXPECT_EQ("ヴェルカルタ", calls[0].caption);

    // What the screen shows is what a save writes.
    const std::string path = h.f.dir.File("記録できない.vkrt");
    h.home->SaveDocument(path.c_str());
    ASSERT_TRUE(h.WaitForDocument());
    EXPECT_EQ(std::to_string(h.Objects()), h.Count(path));
    SaveGallery("DrawnHomePanel_step_not_recorded_taken_back", h.host.hwnd());
}
