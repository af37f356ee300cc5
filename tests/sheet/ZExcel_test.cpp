// ZAutoWrap, ZExcel and ZInternetExplorer against the stand-in server, started by COM in a
// process of its own as Excel is: what is invoked, in which order and with which arguments
// (the server's journal), the rows read from a workbook and the workbook written from rows.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ExcelServed.h"
#include "ModalRecorder.h"
#include "SQLList.h"
#include "TestFiles.h"
#include "ZExcel.h"

namespace {

// Each test gets its own server object, while the recorder of message boxes is reached through
// static calls and so is shared. SetUp therefore clears it, or boxes from an earlier test would be
// counted here.
class Excel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without a
        // registered server.
        ASSERT_TRUE(server.Registered());
        ModalRecorder::Clear();
    }

    // A workbook of ours: one "sheet TAB address TAB property TAB value" line each.
    std::string Book(const char* name, const std::vector<std::string>& lines) { return server.Book(name, lines); }
    std::vector<std::string> Written(const char* name) { return server.Written(name); }
    // The journal's calls of one member: "object TAB kind TAB arguments".
    std::vector<std::string> Calls(const char* member) { return server.Calls(member); }
    // Gives the position of the first journal line that names the member. The tabs on both sides
    // make it match a whole field, so a longer name containing the same letters is not taken.
    // SIZE_MAX means the member was not found, and it compares greater than a real position, so
    // check for it before comparing an order.
    size_t Index(const char* member)
    {
        auto j = server.Journal();
        for (size_t i = 0; i < j.size(); ++i)
            if (j[i].find(std::string("\t") + member + "\t") != std::string::npos) return i;
        return SIZE_MAX;
    }
    // Keeps only the message boxes, in the order they were shown, each joined to "caption: text".
    // Other recorded modals are left out, so an empty result speaks of message boxes alone.
    static std::vector<std::string> Boxes()
    {
        std::vector<std::string> out;
        for (const RecordedModal& m : ModalRecorder::Calls())
            if (m.kind == ZMODAL_MESSAGEBOX) out.push_back(m.caption + ": " + m.text);
        return out;
    }

    ServedExcel server;
};

// Gives text and number columns alike as strings, so that one table of expected strings can cover
// both: an integer 7 reads as "7". A missing key gives "(none)", which differs from a column that
// is there but empty.
std::string Text(SQLListRow* row, const char* name)
{
    SQLListElement* e = row->GetKeyElement(name);
    if (!e) return "(none)";
    return e->GetDataGata() == SQL_TYPE_TEXT ? std::string(e->GetText()) : std::to_string(e->GetValue());
}

// Follows the links from the first element until null, so the keys come in the order the row holds
// them. The tests compare that order too, not just the set of names.
std::vector<std::string> Keys(SQLListRow* row)
{
    std::vector<std::string> keys;
    for (SQLListElement* e = row->GetFirstElement(); e; e = static_cast<SQLListElement*>(e->GetNextElement()))
        keys.push_back(e->GetKey());
    return keys;
}

// Counts from zero, so 0 is the first row. Past the end the result is null, which the callers here
// do not check; they assert the count beforehand where it matters.
SQLListRow* RowAt(SQLList& list, int n)
{
    auto* row = static_cast<SQLListRow*>(list.GetFirstElement());
    while (row && n-- > 0) row = static_cast<SQLListRow*>(row->GetNextElement());
    return row;
}

}  // namespace

TEST_F(Excel, OpeningSwitchesMacrosOffAndNeverUpdatesLinks)
{
    // The second line has an empty address: it sets a property of the sheet itself, and naming
    // Sheet2 is enough to make the sheet count 2.
    std::string path = Book("in.xlsx", {"Sheet1\tA1\tValue2\t1", "Sheet2\t\tName\tSheet2"});
    {
        // The object must be destroyed before the checks below, because they look for the quit and
        // for the release of the references.
        ZExcel xl;
        xl.SetFilePath(path.c_str());
        xl.SetReadOnly(1);
        ASSERT_EQ(xl.OpenFile(), 1);
        EXPECT_EQ(xl.GetSheetCount(), 2);
        xl.CloseFile(1);
    }
    size_t security = Index("AutomationSecurity"), open = Index("Open");
    ASSERT_NE(security, SIZE_MAX);
    EXPECT_LT(security, open) << "macros are off before the workbook opens";
    EXPECT_EQ(Calls("AutomationSecurity"), std::vector<std::string>{"Application\tput\tI4:3"});
    // Filename, UpdateLinks 0 (never 3), ReadOnly as the boolean 1, in the member's order.
    EXPECT_EQ(Calls("Open"), std::vector<std::string>{"Workbooks\tget\tBSTR:" + path + "|I4:0|BOOL:1"});
    // CloseFile(1) arrives as Close with a false boolean.
    EXPECT_EQ(Calls("Close"), std::vector<std::string>{"Workbook(in.xlsx)\tcall\tBOOL:0"});
    EXPECT_TRUE(server.QuitCalled());
    EXPECT_TRUE(server.AllEnded()) << "every reference released";
    for (const std::string& line : server.Journal()) {
        bool lookup = line.find("\tnames\t") != std::string::npos;
        bool invoke = line.find("\tput\t") != std::string::npos || line.find("\tget\t") != std::string::npos;
        if (lookup || invoke) {
            EXPECT_NE(line.find(lookup ? "\t0x400" : "\t0x800"), std::string::npos) << line;
        }
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Excel, APasswordWorkbookOpensOnlyWithItsPassword)
{
    // The sheet and address fields are empty because the password belongs to the workbook and not
    // to a sheet.
    std::string path = Book("locked.xlsx", {"\t\tPassword\tひみつ", "Sheet1\tA1\tValue2\t1"});
    ZExcel xl;
    xl.SetFilePath(path.c_str());
    xl.SetPassword("ちがう");
    // A wrong password gives 0 and one box, and the same object must then open the file with the
    // right one, so the failure may leave nothing behind that blocks a second try.
    EXPECT_EQ(xl.OpenPasswordFile(), 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("AutoWrap(): IDispatch::Invoke(\"Open\"="), std::string::npos) << Boxes()[0];
    xl.SetPassword("ひみつ");
    EXPECT_EQ(xl.OpenPasswordFile(), 1);
    // The last Open is the successful one. The password is the fifth argument, after the path, the
    // links value 0, the read-only flag and a fourth number.
    EXPECT_EQ(Calls("Open").back(), "Workbooks\tget\tBSTR:" + path + "|I4:0|BOOL:0|I4:5|BSTR:ひみつ");
}

TEST_F(Excel, SelectionsAddressCellsAndKeepTheirFont)
{
    ZExcel xl;
    ASSERT_EQ(xl.AddBook(), 1);
    EXPECT_EQ(xl.IsVisible(), -1) << "visible reads as the boolean -1";
    // The buffer starts with a known text to show that a failed SetSheetName leaves it alone. The
    // call gives 0 until a sheet is selected; after SelectSheet the same call fills in "Sheet1".
    char name[ZEXCEL_TEXT] = "unchanged";
    EXPECT_EQ(xl.SetSheetName(name), 0);
    EXPECT_STREQ(name, "unchanged");
    ASSERT_EQ(xl.SelectSheet(1), 1);
    EXPECT_EQ(xl.SetSheetName(name), 1);
    EXPECT_STREQ(name, "Sheet1");
    // The column comes first, then the row. Column 27 is the first one past Z, so it checks the
    // step to two letters: AA3.
    EXPECT_EQ(xl.SelectCell(27, 3), 1);
    // Four arguments are left, top, right, bottom: 1, 1, 3, 4 gives A1:C4.
    EXPECT_EQ(xl.SelectCell(1, 1, 3, 4), 1);
    EXPECT_EQ(xl.SelectCell(2, 2), 1);
    // SelectCell took both the range and the font of B2, while SelectCell2 moves only the range to
    // C3. The bold that follows therefore lands on B2, but the merge and the formula land on C3.
    EXPECT_EQ(xl.SelectCell2(3, 3), 1);
    xl.SetFontBold(1);     // the font of B2
    xl.MergeCells(0);      // merges C3 all the same (one cell: nothing to merge)
    xl.SetFormula("x");
    std::vector<std::string> ranges;
    // Only the part after the last tab, the arguments, is kept.
    for (const std::string& c : Calls("Range")) ranges.push_back(c.substr(c.rfind('\t') + 1));
    EXPECT_EQ(ranges, (std::vector<std::string>{"BSTR:AA3", "BSTR:A1:C4", "BSTR:B2", "BSTR:C3"}));
    EXPECT_EQ(Calls("Bold"), std::vector<std::string>{"Font(B2)\tput\tBOOL:1"});
    EXPECT_EQ(Calls("MergeCells"), std::vector<std::string>{"Range(C3)\tput\tBOOL:1"});
    EXPECT_EQ(Calls("Formula"), std::vector<std::string>{"Range(C3)\tput\tBSTR:x"});
    // The count is taken while one range and one font are already held. Twenty more selections
    // each replace that pair, so the number must stay the same; a reference that was not released
    // would make it grow.
    const long live = LiveObjects(xl.GetApplication());
    ASSERT_GT(live, 0);
    for (int i = 1; i <= 20; ++i) xl.SelectCell(i, i);
    EXPECT_EQ(LiveObjects(xl.GetApplication()), live) << "a replaced range and font are released";
}

TEST_F(Excel, FailuresAreShownOnceEachAndNothingWithoutAnObject)
{
    ZExcel xl;
    ASSERT_EQ(xl.AddBook(), 1);
    // The three calls fail at three different points: invoking Item for a sheet that is not there,
    // looking up an unknown member name, and being handed no object at all. Each must add one box,
    // in this order.
    EXPECT_EQ(xl.SelectSheet("無い"), 0);
    VARIANT r;
    EXPECT_EQ(ZAutoWrap(DISPATCH_PROPERTYGET, &r, xl.GetApplication(), L"NoSuchMember", 0), DISP_E_UNKNOWNNAME);
    EXPECT_TRUE(FAILED(ZAutoWrap(DISPATCH_PROPERTYGET, &r, nullptr, L"Visible", 0)));
    // The box gives the error code twice, in hexadecimal and as a signed decimal: 0x80020006 is
    // -2147352570.
    const std::vector<std::string> expected = {
        "AutoWrap(): IDispatch::Invoke(\"Item\"=00000002) failed w/err 0x8002000b,-2147352565",
        "AutoWrap(): IDispatch::GetIDsOfNames(\"NoSuchMember\") failed w/err 0x80020006,-2147352570",
        "Error: NULL IDispatch passed to AutoWrap()",
    };
    EXPECT_EQ(Boxes(), expected);
    // With no worksheet, the worksheet's operations do nothing and say nothing.
    ModalRecorder::Clear();
    // This object has neither a workbook nor a sheet. Its calls must give 0 without a box, unlike
    // the failed calls above that did reach an object.
    ZExcel fresh;
    EXPECT_EQ(fresh.SelectCell(1, 1), 0);
    fresh.SetFormula("x");
    EXPECT_EQ(fresh.ViewTopLeft(), 0);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Excel, NoApplicationIsOneBoxAtTheStart)
{
    // SetUp has registered the server, so it is taken away again before the object is built. The
    // constructor alone looks for the application: the box is there although no other operation
    // has been called, and the application pointer stays null.
    xlstandin::UnregisterServer();
    ZExcel xl;
    EXPECT_EQ(xl.GetApplication(), nullptr);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error: CLSIDFromProgID() failed"});
}

TEST_F(Excel, AGoneServerIsReportedOnceAndNothingMoreIsSent)
{
    std::string path = Book("in.xlsx", {"Sheet1\tA1\tValue2\t1"});
    ZExcel xl;
    xl.SetFilePath(path.c_str());
    ASSERT_EQ(xl.OpenFile(), 1);
    // The sheet is selected while the server still runs, so the object holds live references when
    // the process ends. That makes the loop below fail on a lost server and not on a missing
    // sheet.
    ASSERT_EQ(xl.SelectSheet(1), 1);
    // The server process ends; the next call finds it gone.
    xlstandin::EndServer(xlstandin::ServerProcess(server.JournalPath()));
    // Taken after the process has ended, so that any line added later would show a call that still
    // got through.
    const size_t journalled = server.Journal().size();
    SQLList cells, merges;
    // The first failed call brings the one box. SelectCell must keep giving 0 after that, which
    // keeps SetCellStr from running and leaves the list of cells empty.
    for (int c = 1; c <= 50; ++c)
        if (xl.SelectCell(c, 1)) xl.SetCellStr(&cells, nullptr, &merges, c, 1, 1);
    EXPECT_TRUE(xl.IsServerGone());
    EXPECT_EQ(Boxes().size(), 1u) << "one box, not one per later call";
    EXPECT_EQ(cells.GetCount(), 0);
    EXPECT_EQ(server.Journal().size(), journalled) << "nothing reached a server";
}

TEST_F(Excel, ImportedCellsCarryAllTheirValuesMergesAndOwnBorders)
{
    // The number in Borders(n) picks the side; the expected rows below show 7 as left, 9 as bottom
    // and 10 as right. Properties not listed for a cell, such as the font of A1, are left to the
    // server's defaults.
    std::string path = Book("grid.xlsx", {
        "Sheet1\tA1\tFormula\t=B1*1.5",
        "Sheet1\tA1\tValue2\t2.25",
        "Sheet1\tA1\tBorders(7).LineStyle\t1",
        "Sheet1\tA1\tBorders(7).Weight\t1",
        "Sheet1\tB1\tValue2\tabc",
        "Sheet1\tB1\tFont.Bold\tTrue",
        "Sheet1\tB1\tFont.Color\t255",
        "Sheet1\tB1\tHorizontalAlignment\t-4131",
        "Sheet1\tB1\tInterior.Color\t65280",
        "Sheet1\tC1\tValue2\t3",
        "Sheet1\tC1\tNumberFormat\t#,##0.00",
        "Sheet1\tC1\tBorders(7).LineStyle\t1",
        "Sheet1\tC1\tBorders(10).LineStyle\t-4115",
        "Sheet1\tC1\tBorders(10).Weight\t-4138",
        "Sheet1\tA2:B2\tMergeCells\tTrue",
        "Sheet1\tA2:B2\tBorders(9).LineStyle\t1",
        "Sheet1\tA2:B2\tBorders(9).Weight\t4",
        "Sheet1\tA2:B2\tBorders(9).Color\t16711680",
        "Sheet1\tC2\tVerticalAlignment\t-4108",
    });
    ZExcel xl;
    xl.SetFilePath(path.c_str());
    ASSERT_EQ(xl.OpenFile(), 1);
    ASSERT_EQ(xl.SelectSheet(1), 1);
    SQLList cells, merges;
    // The order is row by row, so the cell at column c and row r becomes list index (r-1)*3 +
    // (c-1): A2 is index 3, B2 is 4 and C2 is 5. The last argument, 7, comes back as updnum in the
    // rows.
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c)
            if (xl.SelectCell(c, r)) xl.SetCellStr(&cells, nullptr, &merges, c, r, 7);
    ASSERT_EQ(cells.GetCount(), 6);
    const std::vector<std::string> keys = Keys(RowAt(cells, 0));
    // Each row must carry the same 41 keys in the same order, whatever the cell holds, so values
    // that do not apply are stored as defaults and not left out. The indexes checked next are
    // zero-based.
    ASSERT_EQ(keys.size(), 41u);
    for (int i = 1; i < 6; ++i) EXPECT_EQ(Keys(RowAt(cells, i)), keys) << "row " << i;
    EXPECT_EQ(keys[3], "caption");
    EXPECT_EQ(keys[16], "left_sen");
    EXPECT_EQ(keys[35], "bottom_pstyle_cstyle");
    EXPECT_EQ(keys[40], "updnum");

    // Colours are split from one number with red in the lowest byte: 255 gives "255,0,0", 65280
    // gives "0,255,0" and 16711680 gives "0,0,255". The two decimals of C1 come with its format
    // #,##0.00, while A1 has 2.25 and no format in the book, and the text in B1 gives no decimals.
    // In A1 the caption is the formula and not its value, and suusikibl marks it as one.
    const struct {
        int index;
        const char* column;
        const char* value;
    } expected[] = {
        {0, "rowcolumn", "1-1"},     {0, "caption", "=B1*1.5"},  {0, "suusikibl", "1"},
        {0, "kanma_bl", "1"},        {0, "kanmaichi", "2"},      {0, "left_sen", "1"},
        {0, "left_pstyle_cstyle", "点線1"}, {0, "left_penStyle", "7"}, {0, "updnum", "7"},
        {0, "font", "ＭＳ Ｐゴシック"}, {0, "fontsize", "11"},     {0, "vichi", "8"},
        {1, "caption", "abc"},       {1, "suusikibl", "0"},      {1, "fontweight", "700"},
        {1, "fontcolor", "255,0,0"}, {1, "haikeicolor", "0,255,0"}, {1, "hichi", "0"},
        {1, "left_sen", "0"},        {1, "kanma_bl", "0"},
        {2, "kanma_bl", "1"},        {2, "kanmaichi", "2"},
        {2, "left_sen", "0"},  // column 3: the left side is the neighbour's right
        {2, "right_sen", "1"},       {2, "right_pstyle_cstyle", "点線3"}, {2, "right_penWidth", "2"},
        {3, "rowcolumn", "2-1"},     {3, "bottom_sen", "1"},     {3, "bottom_penWidth", "3"},
        {3, "bottom_pencr", "0,0,255"},
        {4, "bottom_sen", "0"},  // inside the merged area: no-line values
        {4, "bottom_pencr", "0,0,0"},
        {5, "vichi", "4"},           {5, "comboadd_bl", "0"},    {5, "copymoto_row", "0"},
    };
    for (const auto& e : expected) EXPECT_EQ(Text(RowAt(cells, e.index), e.column), e.value) << e.index << " " << e.column;

    // A2 and B2 both lie in the merged area and both were read. Had B2 also given a merge row, the
    // same area would be stored twice.
    ASSERT_EQ(merges.GetCount(), 1) << "only the top-left cell of a merged area gives a merge row";
    SQLListRow* m = RowAt(merges, 0);
    EXPECT_EQ(Keys(m), (std::vector<std::string>{"rowcolumn", "row", "column", "rb_rowcolumn", "rb_row", "rb_column",
                                                 "updnum"}));
    EXPECT_EQ(Text(m, "rowcolumn"), "2-1");
    EXPECT_EQ(Text(m, "rb_rowcolumn"), "2-2");
    EXPECT_EQ(Text(m, "rb_column"), "2");

    // A range whose cells differ in colour reads the colour as VT_NULL: the reading
    // stops there and the row still carries every value.
    SQLList mixed;
    // The range A1:B1 takes in one cell with font colour 255 and one without it.
    ASSERT_EQ(xl.SelectCell(1, 1, 2, 1), 1);
    xl.SetCellStr(&mixed, nullptr, &merges, 1, 1, 7);
    ASSERT_EQ(mixed.GetCount(), 1);
    EXPECT_EQ(Keys(RowAt(mixed, 0)), keys);
    EXPECT_EQ(Text(RowAt(mixed, 0), "fontweight"), "400");
    xl.CloseFile(1);
}

TEST_F(Excel, SizesAndPageSetupBecomeRows)
{
    // The address field changes with what is sized: a column letter for a width, a row number for
    // a height, and nothing for the settings of the whole sheet.
    std::string path = Book("page.xlsx", {
        "Sheet1\tB\tWidth\t75",
        "Sheet1\t3\tHeight\t30",
        "Sheet1\t\tPageSetup.PaperSize\t8",
        "Sheet1\t\tPageSetup.Orientation\t2",
        "Sheet1\t\tPageSetup.LeftMargin\t36",
        "Sheet1\t\tDisplayPageBreaks\tTrue",
    });
    ZExcel xl;
    xl.SetFilePath(path.c_str());
    ASSERT_EQ(xl.OpenFile(), 1);
    ASSERT_EQ(xl.SelectSheet(1), 1);
    SQLList widths, heights, page;
    // The sizes are read from the selected cell, and the number passed along only labels the row,
    // so the two have to agree: column 2 is B, and row 3 is selected before its height is read.
    ASSERT_EQ(xl.SelectCell(2, 1), 1);
    xl.SetColumnWidth(&widths, 2, 4);
    ASSERT_EQ(xl.SelectCell(1, 3), 1);
    xl.SetRowHeight(&heights, 3, 4);
    xl.SetPageSetup(&page, 4);
    ASSERT_EQ(widths.GetCount(), 1);
    // Sizes go from points to pixels at 96 per inch: 75 * 96 / 72 = 100 for the width and 30 * 96
    // / 72 = 40 for the height.
    EXPECT_EQ(Text(RowAt(widths, 0), "width"), "100");
    EXPECT_EQ(Text(RowAt(heights, 0), "height"), "40");
    std::vector<std::string> items;
    for (int i = 0; i < page.GetCount(); ++i) items.push_back(Text(RowAt(page, i), "koumoku") + "=" + Text(RowAt(page, i), "value"));
    // Margins are in tenths of a millimetre: 36 points are half an inch, 12.7 mm, which gives 127.
    // The book sets the left margin only, so the other three come from the server's defaults.
    EXPECT_EQ(items, (std::vector<std::string>{"pagsize=A3", "pagemuki=横", "leftyohaku=127", "topyohaku=191",
                                               "rightyohaku=178", "bottomyohaku=191", "drawpaperbl=1"}));
    xl.CloseFile(1);
}

TEST_F(Excel, StoredRowsAreWrittenIntoANewWorkbook)
{
    SQLList rows;
    // The two helpers add a column with its type, since the writer may be given text flags such as
    // "1" as well as integers. Columns that are not added are simply missing from the row, as most
    // are for the second cell.
    auto text = [](SQLListRow* r, const char* k, const char* v) { r->CreateElm(k, SQL_TYPE_TEXT)->SetText(v); };
    auto num = [](SQLListRow* r, const char* k, long long v) { r->CreateElm(k, SQL_TYPE_INTEGER)->SetValue(v); };
    SQLListRow* a = rows.CreateElm();
    num(a, "row", 1);
    num(a, "column", 1);
    text(a, "caption", "=cmd|' /c calc'!A0");  // typed as text in the sheet
    // This flag decides how a leading equals sign is treated. With "0" the caption is written as
    // text behind an apostrophe, with "1", as in the second cell, it is written as a formula.
    text(a, "suusikibl", "0");
    num(a, "fontweight", 700);
    num(a, "hichi", 2);
    num(a, "vichi", 5);  // no Excel value: not written
    text(a, "yen_bl", "1");
    text(a, "left_sen", "1");
    num(a, "left_penWidth", 1);
    text(a, "left_pencr", "255,0,0");
    text(a, "left_pstyle_cstyle", "点線1");
    // A side switched off must write nothing; the loop at the end looks for any line of
    // Borders(10).
    text(a, "right_sen", "0");
    SQLListRow* b = rows.CreateElm();
    num(b, "row", 2);
    num(b, "column", 2);
    text(b, "caption", "=A1*2");
    text(b, "suusikibl", "1");
    SQLListRow* width = rows.CreateElm();
    num(width, "column", 2);
    num(width, "width", 100);
    SQLListRow* height = rows.CreateElm();
    num(height, "row", 2);
    num(height, "height", 20);
    SQLListRow* merge = rows.CreateElm();
    num(merge, "row", 3);
    num(merge, "column", 1);
    num(merge, "rb_row", 4);
    num(merge, "rb_column", 2);
    {
        ZExcel xl;
        ASSERT_EQ(xl.AddBook(), 1);
        ASSERT_EQ(xl.SelectSheet(1), 1);
        // No cell is selected here, because the conversion finds its place from the row and column
        // stored in the data. Only the sheet has to be selected first.
        xl.ConvertCellToTableData(a);
        xl.ConvertCellToTableData(b);
        xl.ConvertCellToTableDataColumnWidth(width);
        xl.ConvertCellToTableDataRowHeight(height);
        xl.ConvertCellToTableDataConnect(merge);
        xl.Save();
    }
    std::vector<std::string> book = Written("Book1");
    auto has = [&](const std::string& line) {
        for (const std::string& l : book)
            if (l == line) return true;
        return false;
    };
    EXPECT_TRUE(has("Sheet1\tA1\tFormula\t'=cmd|' /c calc'!A0")) << "a text Excel would run stays text";
    EXPECT_TRUE(has("Sheet1\tB2\tFormula\t=A1*2"));
    EXPECT_TRUE(has("Sheet1\tA1\tFont.Bold\tTrue"));
    EXPECT_TRUE(has("Sheet1\tA1\tHorizontalAlignment\t-4152"));
    // The format comes from yen_bl, although the caption in this cell is a text.
    EXPECT_TRUE(has("Sheet1\tA1\tNumberFormat\t\\#,##0;[赤]\\-#,##0"));
    EXPECT_TRUE(has("Sheet1\tA1\tBorders(7).LineStyle\t1"));
    EXPECT_TRUE(has("Sheet1\tA1\tBorders(7).Weight\t1")) << "a hairline goes back as weight 1";
    // The stored "255,0,0" is packed with red in the lowest byte, which gives 255, the reverse of
    // the import.
    EXPECT_TRUE(has("Sheet1\tA1\tBorders(7).Color\t255"));
    // Pixels go back to points here: 100 * 72 / 96 = 75, and the height of 20 gives 15.
    EXPECT_TRUE(has("Sheet1\tB\tWidth\t75")) << "100 pixels: 11.88 characters";
    EXPECT_TRUE(has("Sheet1\t2\tHeight\t15"));
    EXPECT_TRUE(has("Sheet1\tA3:B4\tMergeCells\tTrue"));
    // Nothing may be written for the alignment 5, which has no counterpart, nor for the side that
    // is off. A default written in their place would also fail here.
    for (const std::string& l : book) {
        EXPECT_EQ(l.find("VerticalAlignment"), std::string::npos) << l;
        EXPECT_EQ(l.find("Borders(10)"), std::string::npos) << l;
    }
}

TEST_F(Excel, TheBrowserIsDrivenByItsMembers)
{
    {
        // The browser object ends with this block, so that the check for released references comes
        // after its destruction.
        ZInternetExplorer ie;
        // The address holds characters outside ASCII, so the journal also shows that the text
        // survives the conversion to a wide string.
        ie.SetUrlPath("http://localhost/ページ");
        EXPECT_EQ(ie.OpenUrl(), 1) << (Boxes().empty() ? "" : Boxes().front());
        EXPECT_EQ(ie.GetBusy(), 0);
        EXPECT_EQ(ie.SetLeft(10), 1);
        EXPECT_NE(ie.GetHWND(), 0);
        ie.Quit();
    }
    // OpenUrl is the only call here that can have shown the window and started the navigation.
    // Visible goes out as the integer 1 and not as a boolean.
    EXPECT_EQ(Calls("Visible"), std::vector<std::string>{"Browser\tput\tI4:1"});
    EXPECT_EQ(Calls("Navigate"), std::vector<std::string>{"Browser\tcall\tBSTR:http://localhost/ページ"});
    EXPECT_EQ(Calls("Left"), std::vector<std::string>{"Browser\tput\tI4:10"});
    EXPECT_TRUE(server.AllEnded());
}
