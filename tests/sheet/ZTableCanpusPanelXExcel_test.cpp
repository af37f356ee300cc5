// The editor's Excel import and export and its page setup, in a host, against the
// automation stand-in server, started by COM as Excel is.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "ExcelServed.h"
#include "SheetHost.h"
#include "ZExcel.h"

using namespace sheettest;

namespace {

// Each entry is sheet, address, property and value, split by tabs. The entry for `Other` lies
// outside the sheet the tests import, and A3 holds the 4 that the formula in B1 needs to show 8.
const std::vector<std::string> kGrid = {
    "Sheet1\tA1\tValue2\t見出し",
    "Sheet1\tA1\tFont.Bold\tTrue",
    "Sheet1\tB1\tFormula\t=A3*2",
    "Sheet1\tB1\tValue2\t8",
    "Sheet1\tA2:B2\tMergeCells\tTrue",
    "Sheet1\tA2:B2\tBorders(9).LineStyle\t1",
    "Sheet1\tA3\tValue2\t4",
    "Sheet1\tB\tWidth\t75",
    "Sheet1\t\tPageSetup.LeftMargin\t36",
    "Other\tA1\tValue2\tx",
};

// Adds the outcome of each comparison, 0 or 1, so recorded modals of another kind count nothing.
// The tests clear the recorder wherever a count has to start again from zero.
int Boxes()
{
    int n = 0;
    for (const RecordedModal& m : ModalRecorder::Calls()) n += m.kind == ZMODAL_MESSAGEBOX;
    return n;
}

// Counts the rows one step left in a history table of the in-memory store. The answer is text so
// that a query that cannot run gives "?", which equals no expected number. The table name is
// joined into the SQL because SQLite binds values, not identifiers.
std::string Count(const SheetHost& h, const char* table, int step)
{
    sqlite3_stmt* st = nullptr;
    std::string sql = std::string("SELECT count(*) FROM ") + table + " WHERE updnum = " + std::to_string(step);
    std::string out = "?";
    if (sqlite3_prepare_v2(h.Memory(), sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = std::to_string(sqlite3_column_int(st, 0));
    // Also reached when the prepare failed: the statement is then null, which SQLite accepts here.
    sqlite3_finalize(st);
    return out;
}

}  // namespace

TEST(ZTableCanpusPanelXExcel, AWorksheetIsImportedAsOneStep)
{
    ServedExcel xl;
    ASSERT_TRUE(xl.Registered());
    std::string path = xl.Book("grid.xlsx", kGrid);
    SheetHost h;
    ZTableCanpusPanelX* e = h.Editor();
    // Three rows by two columns, A1:B3. That gives the 3 * 2 = 6 cell rows, 2 widths and 3 heights
    // counted below, empty cells included.
    e->ImportExcel(3, 2, Text(path.c_str()), Text("Sheet1"));
    ASSERT_EQ(e->GetUpdCnt(), 1);
    EXPECT_EQ(Count(h, "history_tabledatatable", 1), "6");
    EXPECT_EQ(Count(h, "history_tableconnecttable", 1), "1");
    EXPECT_EQ(Count(h, "history_tablecolwidthtable", 1), "2");
    EXPECT_EQ(Count(h, "history_tablerowheighttable", 1), "3");
    EXPECT_EQ(Count(h, "history_koumokutable", 1), "7");
    EXPECT_EQ(h.Stored(1, 1), "見出し");
    EXPECT_EQ(h.Stored(1, 2), "=A3*2");
    EXPECT_STREQ(h.Cell(1, 1)->PeekCaption(), "見出し") << "the view shows the import";
    EXPECT_EQ(h.Shows(1, 2), "8") << "the formula computes in the sheet";
    EXPECT_EQ(h.Cell(1, 1)->GetFontable()->GetFontWeight(), 700);
    // The left margin of 36 points is half an inch, 12.7 mm, and is kept in tenths of a
    // millimetre.
    EXPECT_EQ(e->GetLeftYohaku(), 127);
    EXPECT_EQ(Boxes(), 0);
    EXPECT_TRUE(xl.QuitCalled()) << "Excel is told to quit";
    EXPECT_TRUE(xl.AllEnded()) << "and nothing holds it";

    e->ModoruHistory();
    EXPECT_EQ(h.Stored(1, 1), "<none>") << "one undo takes the whole import back";
    EXPECT_STREQ(h.Cell(1, 1)->PeekCaption(), "");
}

TEST(ZTableCanpusPanelXExcel, AnImportThatCannotStartOrLosesExcelTakesNoStep)
{
    ServedExcel xl;
    ASSERT_TRUE(xl.Registered());
    std::string path = xl.Book("grid.xlsx", kGrid);
    // A1 starts with a caption, so both a lost old value and a leftover of the import would show.
    SheetHost h(
        "INSERT INTO tabledatatable (rowcolumn,row,column,caption,suusikibl) VALUES ('1-1',1,1,'before','0');");
    ZTableCanpusPanelX* e = h.Editor();

    e->ImportExcel(3, 2, Text(path.c_str()), Text(""));
    EXPECT_EQ(Boxes(), 0) << "an empty sheet name does nothing";
    e->ImportExcel(3, 2, Text((xl.Folder() + "\\missing.xlsx").c_str()), Text("Sheet1"));
    EXPECT_EQ(Boxes(), 2) << "the failed open, and what it means for the user";
    ModalRecorder::Clear();
    e->ImportExcel(3, 2, Text(path.c_str()), Text("無いシート"));
    EXPECT_EQ(Boxes(), 1) << "the missing sheet";
    EXPECT_EQ(e->GetUpdCnt(), 0);
    EXPECT_EQ(h.Stored(1, 1), "before");

    ModalRecorder::Clear();
    ServedExcel dying("--die-after 150");  // goes away in the middle of the cells
    ASSERT_TRUE(dying.Registered());
    path = dying.Book("grid.xlsx", kGrid);
    e->ImportExcel(3, 2, Text(path.c_str()), Text("Sheet1"));
    EXPECT_EQ(Boxes(), 1) << "one message, not one per remaining call";
    EXPECT_EQ(e->GetUpdCnt(), 0) << "no step";
    // The counter is still 0, so step 1 is the number the broken import would have used; rows left
    // there would turn up in the next step.
    EXPECT_EQ(Count(h, "history_tabledatatable", 1), "0") << "nothing of the import stays";
    EXPECT_EQ(h.Stored(1, 1), "before");
    EXPECT_STREQ(h.Cell(1, 1)->PeekCaption(), "before");
}

TEST(ZTableCanpusPanelXExcel, TheExportWritesTheSheetAsItStandsNow)
{
    ServedExcel xl;
    ASSERT_TRUE(xl.Registered());
    SheetHost h("INSERT INTO tabledatatable (rowcolumn,row,column,caption,suusikibl,right_sen,right_penWidth,"
                "right_pencr,right_pstyle_cstyle) VALUES ('1-1',1,1,'saved','0','1',2,'0,0,255','実線');"
                "INSERT INTO tableconnecttable (rowcolumn,row,column,rb_rowcolumn,rb_row,rb_column) "
                "VALUES ('3-1',3,1,'4-2',4,2);"
                "INSERT INTO tabledatatable (rowcolumn,row,column,caption,suusikibl,bottom_sen,bottom_penWidth,"
                "bottom_pencr,bottom_pstyle_cstyle) VALUES ('3-1',3,1,'merged','0','1',1,'0,0,0','実線');"
                "INSERT INTO tablecolwidthtable (column,width) VALUES (2,100);");
    ZTableCanpusPanelX* e = h.Editor();
    h.Cell(2, 1)->SetCaption("=cmd|' /c calc'!A0");
    // Tells the editor that the focus moved, which turns the new caption into a step. The cast to
    // the base class comes first so that the integer carries the address of the base part.
    h.Command(ZELEMENT_FOCUS_MOVED, reinterpret_cast<LPARAM>(static_cast<ZPanelControlElement*>(h.Cell(2, 1))));
    ASSERT_EQ(e->GetUpdCnt(), 1) << "an edit not saved";

    e->ExportExcel();
    EXPECT_EQ(Boxes(), 0);
    EXPECT_FALSE(xl.QuitCalled());
    // Written when the export lets go of it; the new workbook stays open in a visible Excel.
    ASSERT_TRUE(PumpUntil([&] { return !xl.Written("Book1").empty(); }, 10000));
    EXPECT_FALSE(xl.AllEnded(1000)) << "Excel stays for its user";
    std::vector<std::string> book = xl.Written("Book1");
    // Compares whole lines, tabs included, so a property written with another value does not
    // match.
    auto has = [&](const std::string& line) {
        for (const std::string& l : book)
            if (l == line) return true;
        return false;
    };
    EXPECT_TRUE(has("Sheet1\tA1\tFormula\tsaved"));
    // The leading apostrophe makes Excel keep the caption as text instead of evaluating it as a
    // formula.
    EXPECT_TRUE(has("Sheet1\tA2\tFormula\t'=cmd|' /c calc'!A0")) << "the unsaved edit, as text";
    // Comes from the right line of width 2 stored with A1.
    EXPECT_TRUE(has("Sheet1\tA1\tBorders(10).Weight\t-4138"));
    // The stored width of 100 goes out as 75, three quarters of it.
    EXPECT_TRUE(has("Sheet1\tB\tWidth\t75"));
    EXPECT_TRUE(has("Sheet1\tA3:B4\tMergeCells\tTrue"));
    // The line is stored with cell 3-1 only, yet it has to appear on B4, the bottom-right cell of
    // the merge 3-1 to 4-2.
    EXPECT_TRUE(has("Sheet1\tB4\tBorders(9).LineStyle\t1")) << "the top-left cell's border goes around the area";
}

TEST(ZTableCanpusPanelXExcel, APageSetupIsOneStepAndShowsAtOnce)
{
    SheetHost h;
    ZTableCanpusPanelX* e = h.Editor();
    // The four margins are all different, so a mixed-up order would show; the bottom one is the
    // last, 160.
    e->PageSettei(Text("縦"), Text("B5"), 100, 120, 140, 160, 1);
    EXPECT_EQ(e->GetUpdCnt(), 1);
    EXPECT_STREQ(e->GetPaperMuki(), "縦");
    EXPECT_STREQ(e->GetPaperSize(), "B5");
    EXPECT_EQ(e->GetBottomYohaku(), 160);
    EXPECT_GT(e->GetPaperList()->GetCount(), 0) << "the page frames are drawn";
    EXPECT_EQ(Count(h, "history_koumokutable", 1), "7");
    e->ModoruHistory();
    EXPECT_STREQ(e->GetPaperSize(), "A4") << "undo restores the paper";
    e->SusumuHistory();
    EXPECT_STREQ(e->GetPaperSize(), "B5");
}
