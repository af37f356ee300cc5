// The fiscal periods: the list's month lookup and its readers, and the page as a real
// window over a temporary kaisyanendojyouhou.mst: loading, saving every complete row in
// one go, incomplete rows told, and the stored table kept whenever a save fails.
#include <gtest/gtest.h>
#include <windows.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "Caption.h"
#include "Gallery.h"
#include "SQLList.h"
#include "SetteiFixture.h"
#include "ZPanelEditElement.h"
#include "ZPanelLabelElement.h"
#include "ZSetteiKaisyaNendoJyouhou.h"
#include "ZStringList.h"

using namespace settei_test;

namespace {

// Appends a period to the list and returns the element, so a test can compare a lookup's result by
// address. The months are inclusive on both sides.
KaisyaNendoElement* Period(KaisyaNendoList& list, int y1, int m1, int y2, int m2, const char* name)
{
    KaisyaNendoElement* k = list.CreateElm();
    k->SetKimei(name);
    k->SetKisyuHajimeYear(y1);
    k->SetKisyuHajimeMonth(m1);
    k->SetKisyuOwariYear(y2);
    k->SetKisyuOwariMonth(m2);
    return k;
}

// Years, months and the period number are TEXT columns, so numbers have to be parsed when rows
// become periods, and a cell may hold an empty text or no number at all.
constexpr const char* kCreate =
    "CREATE TABLE 'kaisyanendojyouhou_tb' (id INT PRIMARY KEY,kimei TEXT,kisuu TEXT,nengo TEXT,"
    "kisyuhajime_nen TEXT,kisyuhajime_tuki TEXT,kisyuowari_nen TEXT,kisyuowari_tuki TEXT,sonota1 TEXT,"
    "sonota2 TEXT,sonota3 TEXT,sonota4 TEXT,sonota5 TEXT,sonota6 TEXT,sonota7 TEXT,sonota8 TEXT);";

// The page in a host, its master folder holding a periods file with ids 1, 2 and 250.
struct NendoPage {
    App app;
    DbFile file{"kaisyanendojyouhou.mst", false};
    Shown<ZPanelX> listener{Text(""), 0, 0, 1, 1};
    Shown<ZSetteiKaisyaNendoJyouhou> page{Text("会社年度情報"), 0, 0, 800, 500, &app.apli};
    explicit NendoPage(bool withFile = true)
    {
        if (withFile) {
            file.Exec(kCreate);
            // Id 250 lies far beyond the rows the tests fill in. The readers return it, while a
            // successful save no longer has it.
            file.Exec("insert into kaisyanendojyouhou_tb (id,kimei,kisuu,nengo,kisyuhajime_nen,kisyuhajime_tuki,"
                      "kisyuowari_nen,kisyuowari_tuki) values (1,'第1期','1','令和','2023','4','2024','3'),"
                      "(2,'第2期','2','令和','2024','4','2025','3'),(250,'遠い期','250','','2200','1','2200','12');");
        }
        // The master folder is set before the page is shown, so the page finds the periods file
        // from its first message on.
        app.apli.SetMasterFolderPath(file.Folder().c_str());
        ShowWithListener(app, page, listener);
    }
    // Gives one text per row, such as "1:第1期,1,令和,2023-4,2024-3", with the rows joined by "|". In
    // SQL, joining with NULL gives NULL, so a row with a NULL column would read "<null>": a blank
    // cell has to be stored as empty text to show up as ",,".
    std::string Stored() const { return file.Column("select id || ':' || kimei || ',' || kisuu || ',' || nengo || ',' || "
                                                    "kisyuhajime_nen || '-' || kisyuhajime_tuki || ',' || "
                                                    "kisyuowari_nen || '-' || kisyuowari_tuki from kaisyanendojyouhou_tb "
                                                    "order by id;"); }
    // Types seven values into row n, in the order name, number, era, start year, start month, end
    // year, end month. The vector must hold at least seven entries, because the loop does not look
    // at its size.
    void Fill(int n, std::vector<std::string> v)
    {
        const KaisyaNendoRowEdits& r = page->GetRow(n);
        ZPanelEditElement* f[] = {r.kimei, r.kisuu, r.nengo, r.startYear, r.startMonth, r.endYear, r.endMonth};
        for (size_t i = 0; i < 7; ++i) f[i]->SetCaption(v[i].c_str());
    }
};

}  // namespace

// Both boundary months belong to their period: 2024-3 is the last month of the first and 2024-4
// the first of the second. A month before or after all periods gives null.
TEST(KaisyaNendoList, FindsThePeriodHoldingAMonth)
{
    KaisyaNendoList list;
    KaisyaNendoElement* first = Period(list, 2023, 4, 2024, 3, "第1期");
    KaisyaNendoElement* second = Period(list, 2024, 4, 2025, 3, "第2期");
    EXPECT_EQ(list.GetCount(), 2);
    struct Case {
        int year, month;
        KaisyaNendoElement* found;
    } cases[] = {{2024, 3, first}, {2023, 4, first}, {2024, 4, second}, {2025, 3, second},
                 {2023, 3, nullptr}, {2025, 4, nullptr}};
    for (const Case& k : cases)
        EXPECT_EQ(list.GetKaisyaNendoElmYearMonth(k.year, k.month), k.found) << k.year << "-" << k.month;
}

TEST(KaisyaNendoList, ElementsStartZeroedAndKeepLongNamesWithinTheirBuffer)
{
    KaisyaNendoElement k;
    EXPECT_STREQ(k.GetKimei(), "");
    // The sum stands for three separate checks; fields left uninitialised would hardly add up to
    // 0.
    EXPECT_EQ(k.GetKisuu() + k.GetKisyuHajimeYear() + k.GetKisyuOwariMonth(), 0);
    std::string longName(400, 'x');
    k.SetKimei(longName.c_str());
    // 259 characters and the terminator fill 260 bytes, so a name of 400 is cut and not written
    // past the end.
    EXPECT_EQ(std::string(k.GetKimei()).size(), 259u);
}

TEST(KaisyaNendoList, RowsBecomePeriodsAndNames)
{
    SQLList rows;
    SQLListRow* a = rows.CreateElm();
    a->CreateElm("kimei", SQL_TYPE_TEXT)->SetText("第1期");
    a->CreateElm("kisuu", SQL_TYPE_TEXT)->SetText("1");
    a->CreateElm("kisyuhajime_nen", SQL_TYPE_TEXT)->SetText("2023");
    a->CreateElm("kisyuhajime_tuki", SQL_TYPE_TEXT)->SetText("4");
    a->CreateElm("kisyuowari_nen", SQL_TYPE_TEXT)->SetText("2024");
    a->CreateElm("kisyuowari_tuki", SQL_TYPE_TEXT)->SetText("3");
    SQLListRow* b = rows.CreateElm();
    // This row lacks most columns and has no number in the one it has. It still has to become a
    // period, with an empty name and zeros.
    b->CreateElm("kisuu", SQL_TYPE_TEXT)->SetText("abc");
    KaisyaNendoList list;
    // An element from before: the count of 2 below shows that filling the list replaces its
    // contents and does not append to them.
    Period(list, 1, 1, 1, 1, "old");
    SetListKaisyanendo(&rows, &list);
    ASSERT_EQ(list.GetCount(), 2);
    auto* k = static_cast<KaisyaNendoElement*>(list.GetFirstElement());
    EXPECT_STREQ(k->GetKimei(), "第1期");
    EXPECT_EQ(k->GetKisyuOwariYear(), 2024);
    // January 2024 lies within 2023-4 to 2024-3 although its month is smaller than the starting
    // month, so year and month must be compared together.
    EXPECT_EQ(list.GetKaisyaNendoElmYearMonth(2024, 1), k);
    auto* empty = static_cast<KaisyaNendoElement*>(k->GetNextElement());
    EXPECT_STREQ(empty->GetKimei(), "");
    EXPECT_EQ(empty->GetKisuu(), 0) << "no number in the text";

    ZStringList names;
    SetStringListKaisyanendo(&rows, &names);
    // The row without a name gets an entry too, so the names keep the same positions as the
    // periods.
    EXPECT_EQ(names.GetElmCount(), 2);
}

TEST(KaisyaNendoFile, ThePathAndTheReadersFollowTheMasterFolder)
{
    NendoPage t;
    char path[260];
    SetKaisyanendoJyouhouFilePath(path, &t.app.apli);
    EXPECT_EQ(std::string(path), t.file.Path());

    SQLList rows;
    // A writable array, because the reader takes a non-const char pointer; the folder is copied
    // into a string for the same reason.
    char sql[] = "SELECT * FROM kaisyanendojyouhou_tb order by id;";
    std::string folder = t.file.Folder();
    SetKaisyanendoJyouhouSQLList(sql, folder.data(), &rows);
    KaisyaNendoList list;
    SetListKaisyanendo(&rows, &list);
    ASSERT_EQ(list.GetCount(), 3);
    KaisyaNendoElement* found = list.GetKaisyaNendoElmYearMonth(2024, 3);
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->GetKimei(), "第1期");

    SQLList untouched;
    // With one row already in the list, leaving it alone (count 1) can be told from clearing it
    // (count 0).
    untouched.CreateElm();
    std::string missing = folder + "\\missing";
    SetKaisyanendoJyouhouSQLList(sql, missing.data(), &untouched);
    EXPECT_EQ(untouched.GetCount(), 1) << "a file that cannot be opened leaves the list";
}

TEST(ZSetteiKaisyaNendoJyouhou, InitPanelLoadsTheStoredRowsAsUnedited)
{
    NendoPage t;
    // Loads the rows explicitly. ShowWithListener has already cleared the host's messages, so the
    // single 204 counted below belongs to this call.
    t.page->InitPanel();
    PumpMessages();
    const KaisyaNendoRowEdits& r1 = t.page->GetRow(1);
    EXPECT_EQ(CaptionOf(*r1.kimei), "第1期");
    EXPECT_EQ(CaptionOf(*r1.endMonth), "3");
    EXPECT_EQ(CaptionOf(*t.page->GetRow(2).nengo), "令和");
    EXPECT_EQ(CaptionOf(*t.page->GetRow(3).kimei), "");
    EXPECT_EQ(r1.kimei->IsUpdate(), 0) << "loaded values are not edits";
    // Rows beyond the stored ones exist and carry their number, ready to be filled in.
    EXPECT_EQ(CaptionOf(*t.page->GetRow(200).number), "200");
    int inited = 0;
    for (const HostMessage& m : t.app.host.received(WM_COMMAND)) inited += m.wParam == 204;
    EXPECT_EQ(inited, 1);
}

TEST(ZSetteiKaisyaNendoJyouhou, TheTableSitsUnderFrozenHeadersRowByRow)
{
    NendoPage t;
    const KaisyaNendoRowEdits& r1 = t.page->GetRow(1);
    const KaisyaNendoRowEdits& r2 = t.page->GetRow(2);
    // Neighbouring cells overlap by one pixel, so two borders draw as a single line; the same
    // holds for the dash beside the year below.
    EXPECT_EQ(r2.number->GetTop(), r1.number->GetBottom() - 1);
    EXPECT_EQ(r1.startDash->GetLeft(), r1.startYear->GetRight() - 1);
    EXPECT_EQ(r1.startMonth->GetRight() - r1.startYear->GetLeft(), 173);
    EXPECT_EQ(r1.kimei->GetWidth(), 200);
    // 200 rows of 24 pixels make 4800, and the view must be taller than that, or the last rows
    // could not be scrolled to.
    EXPECT_GT(t.page->GetViewHeight(), 200 * 24);
}

TEST(ZSetteiKaisyaNendoJyouhou, SaveStoresEveryCompleteRowAndSkipsEmptyOnes)
{
    NendoPage t;
    t.page->InitPanel();
    // Number and era may stay blank: a row with a name and both year and month pairs counts as
    // complete.
    t.Fill(2, {"第2期", "", "", "2024", "4", "2025", "3"});
    t.Fill(5, {"第5期", "5", "令和", "2027", "4", "2028", "3"});
    t.page->Update();
    // The id is the row's number on the page, so the skipped rows 3 and 4 leave a gap before 5.
    // Row 1 was not touched and is written again from its loaded values. The stored id 250 is
    // gone, because a save replaces the whole table.
    EXPECT_EQ(t.Stored(), "1:第1期,1,令和,2023-4,2024-3|2:第2期,,,2024-4,2025-3|5:第5期,5,令和,2027-4,2028-3");
    EXPECT_EQ(t.app.Status(), "登録しました");
}

TEST(ZSetteiKaisyaNendoJyouhou, ClearingEveryRowStoresAnEmptyTable)
{
    NendoPage t;
    t.page->InitPanel();
    t.Fill(1, {"", "", "", "", "", "", ""});
    t.Fill(2, {"", "", "", "", "", "", ""});
    t.page->Update();
    EXPECT_EQ(t.Stored(), "");
    // Tells an emptied table from a dropped one, so later reads still find a table to query.
    EXPECT_EQ(t.file.Column("select count(*) from sqlite_master where name='kaisyanendojyouhou_tb';"), "1")
        << "the table is there, empty";
    EXPECT_EQ(t.app.Status(), "登録しました");
    // Loading again from the empty table must leave the row blank.
    t.page->InitPanel();
    EXPECT_EQ(CaptionOf(*t.page->GetRow(1).kimei), "");
}

TEST(ZSetteiKaisyaNendoJyouhou, AnIncompleteRowIsToldAndTheStoredTableStays)
{
    NendoPage t;
    // Taken before any edit; each refused save is compared with this text.
    const std::string before = t.Stored();
    struct Case {
        const char* what;
        int row;
        std::vector<std::string> values;
    } cases[] = {
        {"no name", 1, {"", "1", "令和", "2023", "4", "2024", "3"}},
        {"no end month", 3, {"第3期", "3", "", "2025", "4", "2026", ""}},
    };
    for (const Case& k : cases) {
        t.Fill(k.row, k.values);
        // Row 2 is complete but its era is blank where the stored one is not. If the save wrote
        // the good rows and skipped only the bad one, the stored text would differ from before.
        t.Fill(2, {"第2期", "2", "", "2024", "4", "2025", "3"});
        t.page->Update();
        EXPECT_EQ(t.Stored(), before) << k.what;
        std::string status = t.app.Status();
        // The message has to name the row by its number on the page, for example "3行目" for the
        // second case.
        EXPECT_NE(status.find(std::to_string(k.row) + "行目"), std::string::npos) << k.what << ": " << status;
        EXPECT_NE(status.find("登録できませんでした"), std::string::npos) << k.what;
        // Blanks the row again, so that the next case has only its own incomplete row to report.
        t.Fill(k.row, {"", "", "", "", "", "", ""});
    }
}

TEST(ZSetteiKaisyaNendoJyouhou, AFailedSaveKeepsTheStoredTable)
{
    NendoPage t;
    t.page->InitPanel();
    const std::string before = t.Stored();
    t.Fill(1, {"新しい期", "9", "", "2030", "4", "2031", "3"});

    // Another program holds the file's write lock all through the save.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(SjisToUtf8(t.file.Path()).c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, so the page's own write finds the database
    // busy. Row 77 stays uncommitted.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; insert into kaisyanendojyouhou_tb (id) values (77);", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    t.page->Update();
    // Undoes row 77 and releases the lock before the table is read, so any difference from before
    // would come from the page.
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(t.Stored(), before);
    EXPECT_EQ(t.app.Status(), "登録できませんでした");

    // The second way to fail: the edit is still on the page, but its file would lie in a folder
    // that does not exist.
    std::string gone = t.file.Folder() + "\\missing";
    t.app.apli.SetMasterFolderPath(gone.c_str());
    t.page->Update();
    EXPECT_EQ(t.app.Status(), "登録できませんでした") << "a master folder that does not exist";
}

TEST(ZSetteiKaisyaNendoJyouhouGallery, TheStoredPeriodsInTheTable)
{
    NendoPage t;
    t.page->InitPanel();
    // Lets the messages of the load be handled first, so the picture shows the filled rows.
    PumpMessages();
    EXPECT_TRUE(SaveGallery("ZSetteiKaisyaNendoJyouhou", t.page.hwnd()));
}
