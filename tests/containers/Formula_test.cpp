/*
 * These tests follow a formula from plain arithmetic text, through bracket replacement and
 * references to other cells, up to the text a cell displays. Most of them build a Grid, set
 * captions and have a value computed from the captions as they stand at that moment. Failures are
 * expected as the text "error" in the result. The last tests cover looking up cells and rewriting
 * references when a formula moves, where a part that leaves the valid range is replaced by an
 * error word inside the reference.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SuusikiElm.h"
#include "ZNumberText.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelSuusikiEditElement.h"
#include "ZSikiNedan.h"
#include "ZSikiValue.h"
#include "ZStringList.h"
#include "ZSuusikiRowColList.h"

namespace {
// A grid of formula cells the way a table connects them: header labels for rows and
// columns, and one reference list per column in the table edit list.
class Grid {
public:
    // The row labels are made first because each cell is tied to one row label and one column
    // label. Every column gets its own list in the table, filled from row 1 downwards, which gives
    // the lookups by position their order.
    Grid(int columns, int rows)
    {
        for (int r = 1; r <= rows; ++r) {
            rowLabels_.push_back(std::make_unique<ZPanelControlElement>());
            rowLabels_.back()->SetCaption(std::to_string(r).c_str());
        }
        for (int c = 1; c <= columns; ++c) {
            char letters[8] = "";
            GetColumnAlphabetToCount(c, letters);
            colLabels_.push_back(std::make_unique<ZPanelControlElement>());
            colLabels_.back()->SetCaption(letters);
            ZPanelControlWrapList* column = table_.CreateZPanelControlWrapList();
            for (int r = 1; r <= rows; ++r) {
                auto cell = std::make_unique<ZPanelSuusikiEditElement>();
                cell->SetColumnS(colLabels_.back().get());
                cell->SetRowS(rowLabels_[r - 1].get());
                cell->SetTableEditList(&table_);
                // Column 2, row 3 gets 2003. Ids stay distinct across columns only while there are
                // fewer than 1000 rows; the 1200-row grid below has a single column.
                cell->SetId(c * 1000 + r);
                // The list is given a plain pointer. Moving the unique_ptr into the map afterwards
                // leaves the cell at the same address.
                column->AddZPanelControlWrapElement(cell.get());
                cells_[std::string(letters) + std::to_string(r)] = std::move(cell);
            }
        }
    }
    // at() throws for a name outside the grid, so a mistyped name ends the test instead of adding
    // an empty entry.
    ZPanelSuusikiEditElement* operator[](const std::string& name) { return cells_.at(name).get(); }
    void Set(const std::string& name, const char* caption) { cells_.at(name)->SetCaption(caption); }
    // The caption is evaluated anew on each call, so a result follows the latest Set in any cell
    // it refers to.
    std::string Value(const std::string& name)
    {
        char out[1024];
        GetSikiValue((*this)[name]->PeekCaption(), (*this)[name], out);
        return out;
    }
    ZPanelControlWrapListList& table() { return table_; }

private:
    // Members are destroyed in reverse order: the cells go first, then the table and the labels
    // whose addresses they were given.
    std::vector<std::unique_ptr<ZPanelControlElement>> rowLabels_, colLabels_;
    ZPanelControlWrapListList table_;
    std::map<std::string, std::unique_ptr<ZPanelSuusikiEditElement>> cells_;
};

std::string Texts(ZStringList& list)
{
    std::string s;
    for (ZStringElement* e = list.GetFirstStringElm(); e; e = e->GetNextStringElm()) {
        if (!s.empty()) s += ' ';
        s += e->GetStr();
    }
    return s;
}
}  // namespace

TEST(SikiNedan, FourOperations)
{
    // A number alone comes back as written and an empty text stays empty; computed results have
    // eight decimals. One sign may follow an operator, so 2--3 is 2-(-3) = 5, while 2---3 has a
    // sign too many and fails. Blanks around numbers are accepted, but a blank inside one, as in
    // "1 2+1", is an error.
    struct Case {
        const char* expr;
        const char* want;
    } cases[] = {
        {"1+2", "3.00000000"},   {"2*3+4", "10.00000000"}, {"2+3*4", "14.00000000"},
        {"10/4", "2.50000000"},  {"7", "7"},               {"", ""},
        {"1/0", "error"},        {"1+", "error"},          {"3*", "error"},
        {"-5+3", "-2.00000000"}, {"5*-3", "-15.00000000"}, {"2--3", "5.00000000"},
        {"-5", "-5.00000000"},   {"1/3*3", "0.99999999"},  {"8-2-1", "5.00000000"},
        {"8/2/2", "2.00000000"}, {"-", "error"},           {"1e300*1e300", "error"},
        {"+5", "5.00000000"},    {"2*+3", "6.00000000"},   {"1.5*2", "3.00000000"},
        {".5+1", "1.50000000"},  {"5.+1", "6.00000000"},   {" 1 + 2 ", "3.00000000"},
        // An empty operand: two operators in a row, an operator at either end.
        {"2**3", "error"},       {"2*/3", "error"},        {"*5", "error"},
        {"/5", "error"},         {"--3", "error"},         {"2+-", "error"},
        {"4/", "error"},         {"2+*3", "error"},        {"2---3", "error"},
        // A malformed number.
        {"1..2+1", "error"},     {"1.2.3*1", "error"},     {"1a+1", "error"},
        {"1 2+1", "error"},      {".+1", "error"},         {"1e5+1", "error"},
        {"-.+1", "error"},       {"1+2x", "error"},        {"0x10+1", "error"},
    };
    for (const Case& c : cases) EXPECT_STREQ(SikiNedanSisokuEnzan(c.expr), c.want) << c.expr;

    // The second argument is the position of an opening bracket; that bracket, its content and its
    // partner are replaced in place by the value.
    std::string s = "2*(3+4)";
    SikiNedanKakko(s, 2);
    EXPECT_EQ(s, "2*7.00000000");
    // Without a closing bracket, everything from the opening one onwards becomes "error".
    s = "2*(3+4";
    SikiNedanKakko(s, 2);
    EXPECT_EQ(s, "2*error");
    // The right-hand bracket at position 6 is replaced first. Doing the left one first would
    // lengthen the text and shift that position.
    s = "(1+2)*(3-5)";
    SikiNedanKakko(s, 6);
    EXPECT_EQ(s, "(1+2)*-2.00000000");
    SikiNedanKakko(s, 0);
    EXPECT_EQ(s, "3.00000000*-2.00000000");
    EXPECT_STREQ(SikiNedanSisokuEnzan(s.c_str()), "-6.00000000");
}

TEST(SikiValue, PlainFormulas)
{
    Grid g(3, 3);
    // Each formula is put into C3 and evaluated from there. Function names count in all capitals
    // or all small letters, but not as "Sum". Z99 lies outside the 3 by 3 grid. A malformed number
    // is an error even inside COUNT, which otherwise only counts its arguments.
    struct Case {
        const char* formula;
        const char* want;
    } cases[] = {
        {"=1+2", "3.00000000"},        {"=(1+2)*3", "9.00000000"},    {"=7", "7"},
        {"=1/0", "error"},             {"=5*-3", "-15.00000000"},     {"=Z99", "error"},
        {"=Sum(1,2)", "error"},        {"=sum(1,2)", "3.00000000"},   {"=SUM(1,2", "error"},
        {"=MAX(-5,-3)", "-3.00000000"}, {"=MIN(4,2,9)", "2.00000000"}, {"=MAX()", "error"},
        {"=SUM(1,MAX(2,3))", "4.00000000"}, {"=SUM(1,)", "error"},    {"=COUNT(1,2,3)", "3.00000000"},
        {"=AVERAGE(2,4)", "3.00000000"}, {"=SUM((1+2)*2,1)", "7.00000000"},
        {"=MAX(1,2)+MIN(5,6)", "7.00000000"},
        {"=-5", "-5.00000000"},          {"=2*(-3)", "-6.00000000"},    {"=-(1+2)", "-3.00000000"},
        {"=1.5", "1.5"},                 {"=(7)", "7"},
        // Empty operands and malformed numbers never give a number.
        {"=2**3", "error"},              {"=1..2+1", "error"},          {"=1..2", "error"},
        {"=(1..2)", "error"},            {"=*5", "error"},              {"=5+", "error"},
        {"=(2**3)+1", "error"},          {"=1.2.3", "error"},           {"=SUM(2**3)", "error"},
        {"=MAX(1..2)", "error"},         {"=MIN(1..2,3)", "error"},     {"=SUM(1..2,3)", "error"},
        {"=COUNT(1..2)", "error"},       {"=MAX((1..2))", "error"},     {"=AVERAGE(1,*2)", "error"},
        // Two operands side by side, with no operator between them.
        {"=(1+2)(3)", "error"},          {"=2(3)", "error"},            {"=(2)3", "error"},
        {"=MAX(1,2)3", "error"},         {"=(1).5", "error"},
    };
    for (const Case& c : cases) {
        g.Set("C3", c.formula);
        EXPECT_EQ(g.Value("C3"), c.want) << c.formula;
    }
}

TEST(SikiValue, ReferencesAndFunctionsOverCells)
{
    Grid g(3, 3);
    // B1 reads A1 and C1 reads B1, so 5 becomes 10 and then 11. Later changes to A1 have to reach
    // the cells that depend on it.
    g.Set("A1", "5");
    g.Set("B1", "=A1*2");
    g.Set("C1", "=B1+1");
    EXPECT_EQ(g.Value("B1"), "10.00000000");
    EXPECT_EQ(g.Value("C1"), "11.00000000");
    g.Set("C2", "=2*a1");
    EXPECT_EQ(g.Value("C2"), "10.00000000");
    g.Set("A1", "-5");
    EXPECT_EQ(g.Value("C2"), "-10.00000000");  // the sign after '*' belongs to the value

    g.Set("A1", "abc");
    g.Set("A2", "1");
    // Words pass through a lone reference unchanged, but fail as soon as they meet an operator.
    g.Set("C3", "=A1");
    EXPECT_EQ(g.Value("C3"), "abc");
    g.Set("C3", "=A1+1");
    EXPECT_EQ(g.Value("C3"), "error");
    g.Set("B2", "1..2");  // a text that is no number never computes as one
    g.Set("C3", "=B2+1");
    EXPECT_EQ(g.Value("C3"), "error");
    g.Set("C3", "=MAX(B2)");
    EXPECT_EQ(g.Value("C3"), "error");
    // A1 holds words and A3 is empty, so only A2 is counted; neither of them makes COUNT fail.
    g.Set("C3", "=COUNT(A1:A3)");
    EXPECT_EQ(g.Value("C3"), "1.00000000");

    g.Set("A1", "1");
    g.Set("A2", "2");
    // A3 is empty. It reads as 0 on its own, in a sum and in MIN(A3), but the average leaves it
    // out: (1+2)/2 = 1.5, and AVERAGE(A3) fails with nothing to divide by. The corners of a range
    // may come in either order, and cells outside the grid are an error even for COUNT.
    struct Case {
        const char* formula;
        const char* want;
    } cases[] = {
        {"=SUM(A1:A3)", "3.00000000"},     {"=SUM(A3:A1)", "3.00000000"},
        {"=AVERAGE(A1:A3)", "1.50000000"}, {"=AVERAGE(A3)", "error"},
        {"=MAX(A1:A3)", "2.00000000"},     {"=MIN(A3)", "0.00000000"},
        {"=SUM($A$1,A2)", "3.00000000"},   {"=A3", "0"},
        {"=A3+1", "1.00000000"},           {"=SUM(Z1:Z2)", "error"},
        {"=COUNT(Z9)", "error"},
    };
    for (const Case& c : cases) {
        g.Set("C3", c.formula);
        EXPECT_EQ(g.Value("C3"), c.want) << c.formula;
    }
}

TEST(SikiValue, CyclesOfAnyLengthGiveError)
{
    Grid g(3, 3);
    // The loops grow from a cell that names itself, to two cells, to three with one link inside a
    // function.
    g.Set("A1", "=A1");
    EXPECT_EQ(g.Value("A1"), "error");
    g.Set("A1", "=B1");
    g.Set("B1", "=A1");
    EXPECT_EQ(g.Value("A1"), "error");
    g.Set("B1", "=C1+1");
    g.Set("C1", "=SUM(A1,1)");
    EXPECT_EQ(g.Value("A1"), "error");
    EXPECT_EQ(g.Value("C1"), "error");
    // COUNT must not hide the loop, although it needs only the number of values and not their sum.
    g.Set("C1", "=COUNT(A1)");
    EXPECT_EQ(g.Value("B1"), "error");
    g.Set("C1", "4");  // the cycle is broken
    // A1 takes B1, which is C1+1 = 5; the earlier errors leave nothing behind.
    EXPECT_EQ(g.Value("A1"), "5.00000000");
}

TEST(SikiValue, LongChainsWorkAndOverlongOnesStop)
{
    // Each cell is the next one plus 1, down to 0 in row 1200, so A500 is 1200 - 500 = 700. A1
    // would need 1199 steps, so the limit on depth must lie between these two.
    Grid g(1, 1200);
    for (int r = 1; r < 1200; ++r) {
        std::string formula = "=A";
        formula += std::to_string(r + 1);
        formula += "+1";
        std::string name(1, 'A');
        name += std::to_string(r);
        g.Set(name, formula.c_str());
    }
    g.Set("A1200", "0");
    EXPECT_EQ(g.Value("A500"), "700.00000000");
    EXPECT_EQ(g.Value("A1"), "error");  // deeper than the engine follows
}

TEST(SikiValue, CellsThatAreNotOverriddenFindNothing)
{
    // The base class answers lookups with empty texts and null. A reference then gives "error",
    // while a formula without references still computes.
    SuusikiElm bare;
    EXPECT_STREQ(bare.GetRowS(), "");
    EXPECT_STREQ(bare.GetSuusikiCaption(), "");
    EXPECT_EQ(bare.GetSuusikiElementRowColumn("1", "A"), nullptr);
    char out[1024];
    GetSikiValue("=A1", &bare, out);
    EXPECT_STREQ(out, "error");
    GetSikiValue("=1+1", &bare, out);
    EXPECT_STREQ(out, "2.00000000");
}

TEST(SikiValue, PiecesRangesAndReferenceParts)
{
    ZStringList cells;
    // The corners are given backwards. The list still runs from the upper left, down each column
    // in turn, with commas as separate pieces.
    ConvertRangeToKanma("B2:A1", &cells);
    EXPECT_EQ(Texts(cells), "A1 , A2 , B1 , B2");
    ZStringList none;
    ConvertRangeToKanma("A0:B2", &none);
    EXPECT_EQ(none.GetElmCount(), 0);

    // Dollar signs and leading zeros are dropped and letters become capitals: "$b$07" gives row 7,
    // column B. Row 0 clears only the row, whereas a wrong order of letters and digits clears
    // both. The "x" in the buffers shows that they are overwritten even then.
    struct Ref {
        const char* in;
        const char* row;
        const char* column;
    } refs[] = {{"$b$07", "7", "B"}, {"A0", "", "A"}, {"1A", "", ""}, {"A1B", "", ""},
                {"AB12", "12", "AB"}, {"A-1", "", ""}};
    for (const Ref& r : refs) {
        char row[16] = "x", col[16] = "x";
        ConvertCellToRowColumn(r.in, row, col);
        EXPECT_STREQ(row, r.row) << r.in;
        EXPECT_STREQ(col, r.column) << r.in;
    }

    Grid g(2, 2);
    g.Set("A1", "4");
    ZStringList pieces;
    // B1 is the cell whose table is searched. A1 is replaced by 4 and the empty B2 by 0, while
    // operators and brackets stay as pieces of their own.
    ConvertCellToStringlist("=A1*(B2+1.5)", &pieces, g["B1"]);
    EXPECT_EQ(Texts(pieces), "4 * ( 0 + 1.5 )");

    // SetCellValue appends to the buffer, so it must hold a terminated text before the call.
    char out[1024] = "v=";
    SetCellValue("A1", out, g["B1"]);
    EXPECT_STREQ(out, "v=4");
}

TEST(ZPanelSuusikiEditElement, DisplayValue)
{
    Grid g(2, 2);
    // A decimals value of -1 keeps the digits the value already has; otherwise it is rounded,
    // 1234.5678 to 1,234.57. The currency mark goes before the minus sign. Words and "error" pass
    // unchanged whatever the settings, and neither format string here alters 2.5.
    struct Case {
        const char* caption;
        int decimals, kanma, yen;
        const char* format;
        const char* want;
    } cases[] = {
        {"=1234.5678*1", 2, 1, 0, "", "1,234.57"},
        {"=1234.5678*1", 2, 1, 1, "", "\\1,234.57"},
        {"=1234.5678*1", -1, 0, 0, "", "1234.56780000"},
        {"=1/0", 2, 1, 0, "", "error"},
        {"3.14159", 2, 0, 0, "", "3.14"},
        {"3.14159", -1, 0, 0, "", "3.14159"},
        {"1234567", -1, 1, 0, "", "1,234,567"},
        {"abc", 2, 1, 0, "", "abc"},
        {"2.5", -1, 0, 0, "%.3f", "2.5"},
        {"2.5", -1, 0, 0, "%s", "2.5"},
        {"0", -1, 1, 0, "", "0"},
        {"=1/2", 2, 0, 1, "", "\\0.50"},
        {"=-1/2", 2, 1, 1, "", "\\-0.50"},
        {"=1/2", 2, 1, 0, "", "0.50"},
        {"-0.25", 2, 0, 1, "", "\\-0.25"},
    };
    for (const Case& c : cases) {
        // All cases share one cell, so each must set every property or it would inherit the
        // previous case's.
        ZPanelSuusikiEditElement* e = g["A1"];
        e->SetCaption(c.caption);
        e->SetKanmaIchi(c.decimals);
        e->SetKanmaBl(c.kanma);
        e->SetYenBl(c.yen);
        e->SetValueFormat(c.format);
        EXPECT_STREQ(e->GetElementStrValue(), c.want) << c.caption << " " << c.format;
    }
    ZPanelSuusikiEditElement* e = g["A1"];
    // The number of decimals is held within -1 to 8.
    e->SetKanmaIchi(12);
    EXPECT_EQ(e->GetKanmaIchi(), 8);
    e->SetKanmaIchi(-7);
    EXPECT_EQ(e->GetKanmaIchi(), -1);
    e->SetCaption("=B1");
    // The reference is recorded first, so that the count of 0 after initialize shows the list
    // being emptied along with the caption.
    e->SubstringSuusikiRowColList();
    e->initialize();
    EXPECT_STREQ(e->PeekCaption(), "");
    EXPECT_EQ(e->GetKanmaIchi(), -1);
    EXPECT_EQ(e->GetSuusikiRowColList()->GetCount(), 0);
}

TEST(ZPanelSuusikiEditElement, GridLookups)
{
    Grid g(3, 4);
    // The cell asked is only a way into the table. The arguments are row first, then column,
    // counted from 1 when they are numbers. A cell not found gives null and an index not found
    // gives 0, which is therefore never a valid position.
    ZPanelSuusikiEditElement* any = g["A1"];
    EXPECT_EQ(any->GetZPanelTableEditElementRowColumn("3", "B"), g["B3"]);
    EXPECT_EQ(any->GetZPanelTableEditElementRowColumn("5", "B"), nullptr);
    EXPECT_EQ(any->GetZPanelTableEditElementRowColumn("1", "Z"), nullptr);
    EXPECT_EQ(any->GetZPanelTableEditElementRowColumn(4, 3), g["C4"]);
    EXPECT_EQ(any->GetZPanelTableEditElementRowColumn(5, 3), nullptr);
    EXPECT_EQ(any->GetZPanelTableEditElementRowColumn(1, 4), nullptr);
    EXPECT_EQ(any->GetZPanelTableEditElementId(2003), g["B3"]);
    EXPECT_EQ(any->GetZPanelTableEditElementId(9), nullptr);
    EXPECT_EQ(any->GetZPanelTableEditElementColumnIndex("C"), 3);
    EXPECT_EQ(any->GetZPanelTableEditElementColumnIndex("D"), 0);
    EXPECT_EQ(any->GetZPanelTableEditElementRowIndex("4"), 4);
    EXPECT_EQ(any->GetZPanelTableEditElementRowIndex("0"), 0);
    EXPECT_EQ(any->GetSuusikiElementRowColumn("2", "A"), static_cast<SuusikiElm*>(g["A2"]));
}

TEST(ZPanelSuusikiEditElement, ReferenceOffsets)
{
    Grid g(3, 10);
    ZPanelSuusikiEditElement* b2 = g["B2"];
    // References are recorded as distances from the cell itself: from B2, A1 is -1 and -1, and C10
    // is +1 column and +8 rows. The dollar signs make no difference here.
    b2->SetCaption("=A1+$C$10*2");
    b2->SubstringSuusikiRowColList();
    ZSuusikiRowColList* refs = b2->GetSuusikiRowColList();
    ASSERT_EQ(refs->GetCount(), 2);
    auto* first = static_cast<ZSuusikiRowColElement*>(refs->GetIndexElement(1));
    auto* second = static_cast<ZSuusikiRowColElement*>(refs->GetIndexElement(2));
    EXPECT_EQ(first->GetSansyoCol(), -1);
    EXPECT_EQ(first->GetSansyoRow(), -1);
    EXPECT_EQ(second->GetSansyoCol(), 1);
    EXPECT_EQ(second->GetSansyoRow(), 8);

    // The range covers four cells but is recorded by its two corners.
    b2->SetCaption("=SUM(A1:B2)");
    b2->SubstringSuusikiRowColList();
    EXPECT_EQ(refs->GetCount(), 2);
    b2->SetCaption("A1");  // no formula: the list stays
    b2->SubstringSuusikiRowColList();
    EXPECT_EQ(refs->GetCount(), 2);

    char out[32];
    // The distances are counted from B2, not from the reference passed in, which only says what is
    // fixed: column 2+1 and row 2+3 give C5. A part with a dollar keeps its own value, so -5 does
    // no harm to "$A1". Otherwise a part below 1 becomes its error word.
    b2->ConvertSuusikiRowColToSuusiki("A1", out, 1, 3);
    EXPECT_STREQ(out, "C5");
    b2->ConvertSuusikiRowColToSuusiki("$A1", out, -5, 3);
    EXPECT_STREQ(out, "$A5");
    b2->ConvertSuusikiRowColToSuusiki("A1", out, -5, -5);
    EXPECT_STREQ(out, "colmunerrorrowerror");
}

TEST(ZPanelSuusikiEditElement, RewritingReferences)
{
    Grid g(3, 5);
    ZPanelSuusikiEditElement* c5 = g["C5"];
    // The shift is target minus source, here +1 column and +3 rows, so B2 becomes C5 and parts
    // marked with a dollar stay. A1 moved one column left has no column to go to, and neither has
    // ZZ moved right. A moved column is written in capitals; a fixed one keeps its spelling.
    struct Copy {
        const char* ref;
        int fromCol, fromRow, toCol, toRow;
        const char* want;
    } copies[] = {
        {"B2", 2, 2, 3, 5, "C5"},     {"$B2", 2, 2, 3, 5, "$B5"}, {"B$2", 2, 2, 3, 5, "C$2"},
        {"$B$2", 2, 2, 3, 5, "$B$2"}, {"A1", 2, 1, 1, 1, "colmunerror1"},
        {"b3", 1, 1, 2, 1, "C3"},     {"$b3", 1, 1, 2, 1, "$b3"}, {"ZZ1", 1, 1, 2, 1, "colmunerror1"},
    };
    for (const Copy& c : copies) {
        char out[64] = "";
        c5->ConvertSansyoCellToSuusiki(c.ref, out, c.fromCol, c.fromRow, c.toCol, c.toRow);
        EXPECT_STREQ(out, c.want) << c.ref;
    }
    char out[64];
    // Given only the source cell, the target is the cell the method is called on, C5. With a
    // column and row added, as below, those are the target.
    c5->ConvertSansyoCellToSuusiki("B2", out, g["B2"]);  // copied from B2 into C5
    EXPECT_STREQ(out, "C5");
    c5->ConvertSansyoCellToSuusiki("A1", out, g["A1"], 2, 3);
    EXPECT_STREQ(out, "B3");

    // One part moves and the other is copied. Column B less 2 would be 0, hence the error word,
    // and Z plus 1 carries to AA.
    struct Shift {
        bool column;
        const char* ref;
        int shift;
        const char* want;
    } shifts[] = {
        {true, "B7", -1, "A7"},   {true, "B7", -2, "colmunerror7"}, {true, "$B7", 5, "$B7"},
        {true, "Z1", 1, "AA1"},   {false, "C3", 2, "C5"},          {false, "C3", -3, "Crowerror"},
        {false, "C$3", 9, "C$3"},
    };
    for (const Shift& s : shifts) {
        std::strcpy(out, "");
        if (s.column)
            c5->ConvertSansyoCellToSuusikiColumn(s.ref, out, s.shift);
        else
            c5->ConvertSansyoCellToSuusikiRow(s.ref, out, s.shift);
        EXPECT_STREQ(out, s.want) << s.ref << " " << s.shift;
    }
}
