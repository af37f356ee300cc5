/*
 * Runs formulas through the engine and compares the text that comes back, for arithmetic,
 * references, functions, ranges, cycles and limits. The early tests use a Grid of cells; later
 * ones derive small sheets from SuusikiElm, whose overridden lookup serves cells and counts the
 * requests, so a test can bound the work as well as check the result. Control goes from
 * GetSikiValue to the cell it is given, through that cell's lookup to others, and on into their
 * captions when those are formulas. Failures surface as the text "error", while computed numbers
 * have eight decimals.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FormulaCells.h"
#include "SuusikiElm.h"
#include "ZSikiValue.h"
#include "ZStringList.h"

namespace {
// Joins the texts of a list with single blanks, so one comparison covers the pieces, their order
// and their number. Commas in an expected text come from the list, not from here.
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

TEST(SikiValue, PlainFormulas)
{
    Grid g(3, 3);
    // A formula that is a lone number keeps its spelling, so "=7" gives "7", while an operator, a
    // sign or a function gives eight decimals. Function names work in all capitals or all small
    // letters, but not mixed as in "Sum". An empty argument, as in "=SUM(1,)", is an error and
    // does not count as zero.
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
        // The same cell takes each formula in turn, so a value left over from the previous one
        // would show up as a mismatch.
        g.Set("C3", c.formula);
        EXPECT_EQ(g.Value("C3"), c.want) << c.formula;
    }
}

TEST(SikiValue, ReferencesAndFunctionsOverCells)
{
    Grid g(3, 3);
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
    // A lone reference passes words through, but the same cell in an addition is an error.
    g.Set("C3", "=A1");
    EXPECT_EQ(g.Value("C3"), "abc");
    g.Set("C3", "=A1+1");
    EXPECT_EQ(g.Value("C3"), "error");
    g.Set("B2", "1..2");  // a text that is no number never computes as one
    g.Set("C3", "=B2+1");
    EXPECT_EQ(g.Value("C3"), "error");
    g.Set("C3", "=MAX(B2)");
    EXPECT_EQ(g.Value("C3"), "error");
    // COUNT takes numbers alone: "abc" in A1 and the empty A3 are left out, which leaves A2.
    g.Set("C3", "=COUNT(A1:A3)");
    EXPECT_EQ(g.Value("C3"), "1.00000000");

    g.Set("A1", "1");
    g.Set("A2", "2");
    // The empty A3 reads as 0 when referred to alone, but does not take part in an average: (1 +
    // 2) / 2 = 1.5. An average over nothing but empty cells is therefore an error. Cells outside
    // the 3 by 3 grid are errors too, even for COUNT.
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
    g.Set("A1", "=A1");
    EXPECT_EQ(g.Value("A1"), "error");
    g.Set("A1", "=B1");
    g.Set("B1", "=A1");
    EXPECT_EQ(g.Value("A1"), "error");
    // A longer ring, A1 to B1 to C1 and back to A1 through a function argument, asked for from two
    // of its cells.
    g.Set("B1", "=C1+1");
    g.Set("C1", "=SUM(A1,1)");
    EXPECT_EQ(g.Value("A1"), "error");
    EXPECT_EQ(g.Value("C1"), "error");
    // COUNT leaves out words, but a cycle behind its argument must still come through as an error
    // and not as a count of 0.
    g.Set("C1", "=COUNT(A1)");
    EXPECT_EQ(g.Value("B1"), "error");
    g.Set("C1", "4");  // the cycle is broken
    EXPECT_EQ(g.Value("A1"), "5.00000000");
}

TEST(SikiValue, LongChainsWorkAndOverlongOnesStop)
{
    Grid g(1, 1200);
    // Each cell adds 1 to the cell below it, so a cell's value equals the number of references
    // followed to reach A1200. A500 needs 700 and works; A1 would need 1199, which is past the
    // depth limit.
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
    // The base class answers with empty texts and a null cell. A formula with a reference
    // therefore fails, while one made of numbers needs no lookup and still computes.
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
    // The corners may come in either order; the names are listed column by column, each from the
    // top row down. A corner in row 0 makes the range invalid and adds nothing.
    ConvertRangeToKanma("B2:A1", &cells);
    EXPECT_EQ(Texts(cells), "A1 , A2 , B1 , B2");
    ZStringList none;
    ConvertRangeToKanma("A0:B2", &none);
    EXPECT_EQ(none.GetElmCount(), 0);

    // The dollar signs and leading zeros are dropped and letters become capitals, so "$b$07" gives
    // row "7" and column "B". "A0" keeps its column but has no row, while a text of the wrong
    // shape gives neither.
    struct Ref {
        const char* in;
        const char* row;
        const char* column;
    } refs[] = {{"$b$07", "7", "B"}, {"A0", "", "A"}, {"1A", "", ""}, {"A1B", "", ""},
                {"AB12", "12", "AB"}, {"A-1", "", ""}};
    for (const Ref& r : refs) {
        // Both start as "x", so an empty expected part proves that the function cleared the
        // buffer.
        char row[16] = "x", col[16] = "x";
        ConvertCellToRowColumn(r.in, row, col);
        EXPECT_STREQ(row, r.row) << r.in;
        EXPECT_STREQ(col, r.column) << r.in;
    }

    Grid g(2, 2);
    g.Set("A1", "4");
    ZStringList pieces;
    // References are replaced by their values on the way into the list: A1 becomes 4 and the empty
    // B2 becomes 0. The leading '=' is not among the pieces.
    ConvertCellToStringlist("=A1*(B2+1.5)", &pieces, g["B1"]);
    EXPECT_EQ(Texts(pieces), "4 * ( 0 + 1.5 )");

    // SetCellValue appends to what the buffer already holds, so the buffer must contain a
    // terminated text beforehand.
    char out[1024] = "v=";
    SetCellValue("A1", out, g["B1"]);
    EXPECT_STREQ(out, "v=4");
}

namespace {
// Every cell of this sheet holds 1, however far it lies, and it counts the lookups: what
// a range walks is bounded by the sheet's size, not by the cells it happens to find.
class EndlessSheet : public SuusikiElm {
public:
    // Ignores both arguments and finds a cell for any place, so an error over this sheet cannot
    // come from a missing cell.
    SuusikiElm* GetSuusikiElementRowColumn(const char*, const char*) override
    {
        ++lookups;
        return &one;
    }
    int lookups = 0;

private:
    struct One : SuusikiElm {
        const char* GetSuusikiCaption() override { return "1"; }
    } one;
};

std::string ValueIn(SuusikiElm* cell, const std::string& formula, size_t size = 1024)
{
    // Eight bytes more than the engine is told about; the first of them must still be '#'
    // afterwards.
    std::vector<char> out(size + 8, '#');
    GetSikiValue(formula.c_str(), cell, out.data(), size);
    EXPECT_EQ(out[size], '#') << "wrote past the value buffer: " << formula.substr(0, 40);
    return out.data();
}
}  // namespace

TEST(SikiValue, ASignBeforeANegativeOperandNegatesIt)
{
    Grid g(3, 3);
    g.Set("A1", "-3");
    g.Set("A2", "=0-4");
    struct Case {
        const char* formula;
        // Putting -3 straight into "=-A1" would give "--3", which the plain evaluator refuses, so
        // the sign has to be merged with the value. In "=A1*-A1" that makes -3 * 3 = -9. Two signs
        // written side by side, as in "=--5", remain an error, while brackets between them make
        // "=-(-(1))" valid.
        const char* want;
    } cases[] = {
        {"=-A1", "3.00000000"},          {"=-(0-5)", "5.00000000"},      {"=2*-(1-3)", "4.00000000"},
        {"=-A2", "4.00000000"},          {"=1-A1", "4.00000000"},        {"=A1*-A1", "-9.00000000"},
        {"=-MIN(-5,1)", "5.00000000"},   {"=SUM(2*-(1-3),1)", "5.00000000"},
        {"=+(0-5)", "-5.00000000"},      {"=--5", "error"},              {"=-(-(1))", "1.00000000"},
    };
    for (const Case& c : cases) {
        g.Set("C3", c.formula);
        EXPECT_EQ(g.Value("C3"), c.want) << c.formula;
    }
}

TEST(SikiValue, WhatIsNoFormulaGivesError)
{
    Grid g(3, 3);
    g.Set("A1", "abc");
    // The whole text has to be a formula: a blank is refused even where the plain evaluator would
    // skip it, as in "= 1". Ranges and commas have meaning only directly inside a function call,
    // which rules out "=A1:A3" and "=SUM((1,2))". A function name must also stand by itself, so
    // "ASUM" and "2SUM" do not count as SUM.
    const char* malformed[] = {
        "=(5",   "=5 3",  "=1+2)", "=(1+2", "=A1:A3", "=1,2",    "=A1 ",     "= 1",
        "=表",   "=5)(",  "=",     "=ASUM(1)", "=SUM(1)SUM(2)", "=SUM((1,2))", "=2SUM(1)",
        "=$",    "=A1+",  "=(A1",  "=1%",   "=SUM(1))", "=sUM(1)", "=SUM (1)",
    };
    for (const char* f : malformed) {
        g.Set("C3", f);
        EXPECT_EQ(g.Value("C3"), "error") << f;
    }
    // What is well formed keeps its value: a lone reference passes its words on.
    g.Set("C3", "=(A1)");
    EXPECT_EQ(g.Value("C3"), "abc");
}

TEST(SikiValue, RangesReachNoFurtherThanTheSheet)
{
    EndlessSheet sheet;
    // The last valid place is ZZ65536. The larger rows probe number handling: 4294967297 is 2^32 +
    // 1 and would wrap to row 1 in 32 bits, and 2147483647 is the largest 32-bit int, which a loop
    // could not step beyond.
    struct Case {
        const char* formula;
        const char* want;
    } cases[] = {
        {"=SUM(A65535:A65536)", "2.00000000"}, {"=COUNT(ZY1:ZZ2)", "4.00000000"},
        {"=SUM(A1:A65537)", "error"},          {"=SUM(A1:A99999999)", "error"},
        {"=COUNT(A2147483647:A1)", "error"},   {"=MAX(A1:A4294967297)", "error"},
        {"=SUM(A1:AAA1)", "error"},            {"=SUM(A0:A2)", "error"},
    };
    for (const Case& c : cases) {
        sheet.lookups = 0;
        EXPECT_EQ(ValueIn(&sheet, c.formula), c.want) << c.formula;
        if (std::string(c.want) == "error") {
            // The limits must be checked before the walk begins; an error found on the way would
            // already have cost lookups.
            EXPECT_EQ(sheet.lookups, 0) << c.formula;
        }
    }
    ZStringList cells;
    ConvertRangeToKanma("A65536:A99999999", &cells);
    EXPECT_EQ(cells.GetElmCount(), 0);
    ConvertRangeToKanma("ZZ65536:ZZ65535", &cells);
    EXPECT_EQ(Texts(cells), "ZZ65535 , ZZ65536");
}

// One evaluation visits at most 1,000,000 places: a range within that gives its value, one
// past it, or ranges that pass it together, give error, the range past it before a single
// visit; the exported steps that walk every place of a range answer as a failure and list
// nothing.
TEST(SikiValue, RangesPastTheBudgetOfOneEvaluationAreAnError)
{
    EndlessSheet sheet;
    // ZZ is column 702, so 800 rows make 561,600 places. Two such ranges come to 1,123,200: the
    // first is visited in full and the second is refused before its first place, which leaves the
    // count at 561,600. The budget is shared between the arguments of one function and also
    // between the functions of one formula.
    struct Case {
        const char* formula;
        const char* want;
        int lookups;
    } cases[] = {
        {"=SUM(A1:ZZ1000)", "702000.00000000", 702000},  // 702,000 places
        {"=COUNT(ZZ1000:A1)", "702000.00000000", 702000},
        {"=SUM(A1:ZZ1500)", "error", 0},  // 1,053,000 places
        {"=MIN(A1:ZZ1500)", "error", 0},
        {"=AVERAGE(A1:ZZ800,A1:ZZ800)", "error", 561600},
        {"=SUM(A1:ZZ800)+SUM(A1:ZZ800)", "error", 561600},
    };
    for (const Case& c : cases) {
        sheet.lookups = 0;
        EXPECT_EQ(ValueIn(&sheet, c.formula), c.want) << c.formula;
        EXPECT_EQ(sheet.lookups, c.lookups) << c.formula;
    }
    sheet.lookups = 0;
    std::string call = "SUM(A1:ZZ1500)";
    // Index 0 is where the call begins in the string; the call is replaced in place by its result.
    SikiSum(call, 0, &sheet);
    EXPECT_EQ(call, "error");
    double max = 0;
    // These steps report failure by returning 0, not by the text "error".
    EXPECT_EQ(SetMaxValue("A1:ZZ1500", &max, &sheet), 0);
    ZStringList values;
    EXPECT_EQ(SetSumValue("A1:ZZ1500", &values, &sheet), 0);
    EXPECT_EQ(SetAverageValue("A1:ZZ1500", &values, &sheet), 0);
    EXPECT_EQ(SetCountValue("ZZ1500:A1", &values, &sheet), 0);
    EXPECT_EQ(values.GetElmCount(), 0);
    EXPECT_EQ(sheet.lookups, 0);
    ZStringList names;
    ConvertRangeToKanma("A1:ZZ1500", &names);
    EXPECT_EQ(names.GetElmCount(), 0);
    // Each call is an evaluation of its own, with a budget of its own.
    EXPECT_EQ(SetSumValue("A1:B2", &values, &sheet), 1);
    // The 2 by 2 range gives four values and nothing else, since the refused calls above left the
    // list empty.
    EXPECT_EQ(Texts(values), "1 1 1 1");
    ConvertRangeToKanma("A1:A2", &names);
    EXPECT_EQ(Texts(names), "A1 , A2");
}

TEST(SikiValue, AValueThatDoesNotFitIsAnError)
{
    Grid g(2, 2);
    const std::string words(1100, 'w');
    const std::string digits(1100, '7');
    g.Set("A1", words.c_str());
    g.Set("B1", "=A1");
    // The size includes the terminator: "3.00000000" has 10 characters and needs 11 bytes. With 6
    // there is room for "error" and no more.
    struct Case {
        std::string formula;
        size_t size;
        std::string want;
    } cases[] = {
        {"=A1", 1024, "error"},        {"=A1", 2048, words},
        {"=B1", 2048, "error"},        // B1's own value is read in 1024 bytes
        {"=" + digits, 1024, "error"}, {"=" + digits, 2048, digits},
        {"=1+2", 6, "error"},          {"=1+2", 11, "3.00000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(ValueIn(g["B2"], c.formula, c.size), c.want) << c.formula.substr(0, 8) << c.size;
}

TEST(SikiValue, AResultPastTheLargestNumberIsAnError)
{
    Grid g(3, 3);
    const std::string e308 = "1" + std::string(308, '0');   // 1e308
    const std::string big = "17" + std::string(307, '0');   // 1.7e308: with 1e308 past the largest double
    const std::string huge = "1" + std::string(400, '0');   // past it alone
    g.Set("A1", e308.c_str());
    g.Set("A2", big.c_str());
    g.Set("A3", huge.c_str());
    // The sum of A1 and A2 is 2.7e308, past the largest double of about 1.8e308. AVERAGE fails
    // with it, although the mean itself would fit. MIN may still answer 1 beside the huge A3, and
    // COUNT does not depend on the size of the values.
    struct Case {
        const char* formula;
        bool error;
    } cases[] = {
        {"=SUM(A1:A2)", true}, {"=SUM(A1,A2)", true}, {"=SUM(A2,A2,A2)", true}, {"=AVERAGE(A1:A2)", true},
        {"=MAX(A3)", true},    {"=MIN(A3,1)", false}, {"=SUM(A3)", true},       {"=SUM(A1)", false},
        {"=COUNT(A1:A3)", false},
    };
    for (const Case& c : cases) {
        g.Set("C3", c.formula);
        const std::string value = g.Value("C3");
        EXPECT_EQ(value == "error", c.error) << c.formula << " gives " << value.substr(0, 40);
        // An infinite double prints as "inf", which must not reach a cell as if it were a value.
        EXPECT_EQ(value.find("inf"), std::string::npos) << c.formula;
    }
    g.Set("C3", "=SUM(A1)");
    // Only the first digits are compared, because 1e308 has no exact double and the printed digits
    // can differ further on.
    EXPECT_EQ(g.Value("C3").substr(0, 4), "1000");
}

namespace {
// A column of formula cells, each the sum of the next one twice: A1 =A2+A2, A2 =A3+A3,
// ... and the last one 1. It counts the lookups of cells.
class DoublingColumn : public SuusikiElm {
public:
    explicit DoublingColumn(int rows) : cells(static_cast<size_t>(rows))
    {
        for (int r = 1; r <= rows; ++r) {
            Cell& c = cells[static_cast<size_t>(r - 1)];
            // Each cell points back to this object, so a DoublingColumn must stay where it was
            // built; a copy's cells would still refer to the original. The vector gets its full
            // size at the start, which keeps the pointers handed out by At valid.
            c.sheet = this;
            c.row = std::to_string(r);
            c.caption = r < rows ? "=A" + std::to_string(r + 1) + "+A" + std::to_string(r + 1) : "1";
        }
    }
    SuusikiElm* At(int row) { return &cells[static_cast<size_t>(row - 1)]; }
    int lookups = 0;

private:
    struct Cell : SuusikiElm {
        DoublingColumn* sheet = nullptr;
        std::string row, caption;
        const char* GetRowS() override { return row.c_str(); }
        const char* GetColumnS() override { return "A"; }
        const char* GetSuusikiCaption() override { return caption.c_str(); }
        SuusikiElm* GetSuusikiElementRowColumn(const char* r, const char* column) override
        {
            ++sheet->lookups;
            const int n = std::atoi(r);
            // Anything outside column A or the existing rows has no cell, so a wrong reference
            // ends in an error and not in a read past the vector.
            if (std::string(column) != "A" || n < 1 || n > static_cast<int>(sheet->cells.size())) return nullptr;
            return sheet->At(n);
        }
    };
    std::vector<Cell> cells;
};
}  // namespace

TEST(SikiValue, ACellReferredToAlongManyPathsIsComputedOnce)
{
    DoublingColumn column(20);
    SuusikiElm* top = column.At(1);
    EXPECT_EQ(ValueIn(top, top->GetSuusikiCaption()), "524288.00000000");  // 2^19, not 2^20 lookups
    // Two references in each of the 19 formulas make 38 lookups if every cell is computed once;
    // without that the number doubles with each row.
    EXPECT_LT(column.lookups, 100);
    // Each evaluation starts afresh.
    column.lookups = 0;
    EXPECT_EQ(ValueIn(column.At(18), column.At(18)->GetSuusikiCaption()), "4.00000000");
    // A18 asks for A19 twice and A19 asks for A20 twice. A repeated reference is looked up again
    // but not computed again, which would have made 6.
    EXPECT_EQ(column.lookups, 4);
}

namespace {
// A sheet of ZZ65536 places, of which `stored` hold captions and every other place is an
// empty cell; `lists` says whether it tells the engine which places hold anything. Every
// cell asks the sheet for its neighbours, and the sheet counts the lookups.
class SparseSheet {
public:
    SparseSheet(const std::map<std::string, std::string>& stored, bool lists) : lists(lists)
    {
        for (const auto& [name, caption] : stored) At(name)->caption = caption;
    }
    // Evaluates the formula as if it stood in the named cell without storing it as a caption. The
    // cell is created if needed, but stays empty and so is not listed among the stored ones.
    std::string Value(const std::string& name, const std::string& formula)
    {
        char out[1024];
        GetSikiValue(formula.c_str(), At(name), out);
        return out;
    }
    int lookups = 0;
    size_t made() const { return cells.size(); }

private:
    struct Cell : SuusikiElm {
        SparseSheet* sheet = nullptr;
        std::string row, column, caption;
        const char* GetRowS() override { return row.c_str(); }
        const char* GetColumnS() override { return column.c_str(); }
        const char* GetSuusikiCaption() override { return caption.c_str(); }
        SuusikiElm* GetSuusikiElementRowColumn(const char* r, const char* c) override
        {
            ++sheet->lookups;
            return sheet->At(std::string(c) + r);
        }
        bool ListSuusikiCells(const SuusikiArea& a, std::vector<std::pair<int, int>>* places) override
        {
            // Returning false tells the engine that this sheet keeps no list, and it then visits
            // every place of the range.
            if (!sheet->lists) return false;
            for (const auto& [name, cell] : sheet->cells) {
                const int column = GetCountToColumnAlphabet(cell->column.c_str()), row = std::atoi(cell->row.c_str());
                // Empty cells are left out, and places are given as column and row numbers
                // starting at 1. They follow the order of the names as text, where "B10" comes
                // before "B2", so the engine cannot rely on rows in rising order.
                if (!cell->caption.empty() && column >= a.column1 && column <= a.column2 && row >= a.row1 &&
                    row <= a.row2)
                    places->emplace_back(column, row);
            }
            return true;
        }
    };
    // Creates a missing cell on first request. A lookup of an empty place therefore leaves a trace
    // in made(), which the tests use to prove that such places were not visited. The cells are
    // held by pointer, so their addresses stay valid as the map grows.
    Cell* At(const std::string& name)
    {
        std::unique_ptr<Cell>& c = cells[name];
        if (!c) {
            c = std::make_unique<Cell>();
            c->sheet = this;
            // The first digit separates the parts: "ZZ65536" becomes column "ZZ" and row "65536".
            const size_t digits = name.find_first_of("0123456789");
            c->column = name.substr(0, digits);
            c->row = name.substr(digits);
        }
        return c.get();
    }
    bool lists;
    std::map<std::string, std::unique_ptr<Cell>> cells;
};
}  // namespace

// A table that lists what it holds: a range visits only those cells and the formula's
// own, never an empty place, and every function gives what a visit of every place gives.
TEST(SikiValue, ARangeOverATableThatListsItsCellsVisitsOnlyThem)
{
    const std::map<std::string, std::string> stored = {
        {"B1", "1"},      {"B3", "2"},  {"C2", "-4"},     {"C4", "0.5"},       {"F1", "-3"}, {"F3", "-1"},
        {"G1", "abc"},    {"G2", "5"},  {"H1", "=B1+B3"}, {"H2", "=SUM(B1:C4)"}, {"E7", "=1/0"},
        {"J300", "7"},    {"Z2", "8"},  {"ZZ65536", "9"},
    };
    const char* formulas[] = {
        "=SUM(B1:C4)",   "=AVERAGE(B1:C4)", "=COUNT(B1:C4)",  "=MAX(B1:C4)",        "=MIN(B1:C4)",
        "=SUM(D1:E5)",   "=AVERAGE(D1:E5)", "=COUNT(D1:E5)",  "=MAX(D1:E5)",        "=MIN(D1:E5)",
        "=MAX(F1:F4)",   "=MIN(F1:F4)",     "=SUM(G1:G3)",    "=COUNT(G1:G3)",      "=MAX(G1:G3)",
        "=SUM(H1:H3)",   "=COUNT(H1:H3)",   "=SUM(E6:E7)",    "=SUM(C4:B1)",        "=SUM(B1:C4,J1:Z300,1)",
        "=MAX(D1:E5,F1:F4)", "=AVERAGE(B1:B3)", "=SUM(A1:A3)", "=COUNT(B1:ZZ65536)", "=SUM(J1:ZZ65536)",
        "=SUM(B1:C4)*2+MAX(J1:Z300)",
    };
    for (const char* f : formulas) {
        SparseSheet walked(stored, false), listed(stored, true);
        // The same formula over a sheet that is walked place by place supplies the expected value.
        // Ranges up to ZZ65536 cover millions of places and would exceed the budget there, so they
        // are only checked for their cost here, and for their values below.
        const std::string want = std::string(f).find("ZZ65536") == std::string::npos ? walked.Value("A2", f) : "";
        const std::string got = listed.Value("A2", f);
        if (!want.empty()) {
            EXPECT_EQ(got, want) << f;
        }
        EXPECT_LE(listed.lookups, 16) << f;
        // The one extra cell is A2, where the formula stands.
        EXPECT_LE(listed.made(), stored.size() + 1) << f << ": a cell was made for an empty place";
    }
    SparseSheet listed(stored, true);
    // Three stored cells lie in this range: 7 in J300, 8 in Z2 and 9 in ZZ65536.
    EXPECT_EQ(listed.Value("A2", "=SUM(J1:ZZ65536)"), "24.00000000");
    EXPECT_EQ(listed.Value("A2", "=COUNT(B1:ZZ65536)"), "error") << "E7 fails it";
    EXPECT_EQ(listed.Value("A2", "=COUNT(J1:ZZ65536)"), "3.00000000");
    EXPECT_EQ(listed.Value("A2", "=SUM(A1:A65536)"), "error") << "the formula's own cell, which lists nothing";
    // Starting at A3 avoids the formula's own cell. Nothing is stored in the column, so the sum is
    // 0 and the average, having nothing to divide by, is an error.
    EXPECT_EQ(listed.Value("A2", "=SUM(A3:A65536)"), "0.00000000");
    EXPECT_EQ(listed.Value("A2", "=AVERAGE(A3:A65536)"), "error");
}

// One formula of many ranges over a table that lists 10,000 cells, each range over all of
// them: folded as they come, 50 ranges give their sum; 1,000 give error once the places
// visited pass the budget of the evaluation, not after visiting 10 million.
TEST(SikiValue, ManyRangesOverATableThatListsItsCellsStopAtTheBudget)
{
    // Ten columns, B to K, of 1000 rows, each cell holding 1, so a range over all of them adds
    // 10,000.
    std::map<std::string, std::string> stored;
    for (int r = 1; r <= 1000; ++r)
        for (char c = 'B'; c <= 'K'; ++c) stored[std::string(1, c) + std::to_string(r)] = "1";
    SparseSheet sheet(stored, true);
    // Builds one SUM with the given number of ranges. After the first, the corners are written in
    // reverse, which must make no difference.
    auto sumOf = [](int ranges) {
        std::string f = "=SUM(B1:K1000";
        for (int i = 1; i < ranges; ++i) f += ",K1000:B1";
        return f + ")";
    };
    EXPECT_EQ(sheet.Value("A1", sumOf(50)), "500000.00000000");
    // 50 ranges of 10,000 cells: each visit counts as a lookup, even when the cell was already
    // read for an earlier range.
    EXPECT_EQ(sheet.lookups, 500000);
    sheet.lookups = 0;
    EXPECT_EQ(sheet.Value("A1", sumOf(1000)), "error");
    // 100 ranges use up the budget of 1,000,000, so the remaining 900 must not be visited.
    EXPECT_LE(sheet.lookups, 1000000);
}
