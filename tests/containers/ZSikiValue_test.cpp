#include <gtest/gtest.h>

#include <string>

#include "FormulaCells.h"
#include "SuusikiElm.h"
#include "ZSikiValue.h"
#include "ZStringList.h"

namespace {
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
    g.Set("C3", "=A1");
    EXPECT_EQ(g.Value("C3"), "abc");
    g.Set("C3", "=A1+1");
    EXPECT_EQ(g.Value("C3"), "error");
    g.Set("B2", "1..2");  // a text that is no number never computes as one
    g.Set("C3", "=B2+1");
    EXPECT_EQ(g.Value("C3"), "error");
    g.Set("C3", "=MAX(B2)");
    EXPECT_EQ(g.Value("C3"), "error");
    g.Set("C3", "=COUNT(A1:A3)");
    EXPECT_EQ(g.Value("C3"), "1.00000000");

    g.Set("A1", "1");
    g.Set("A2", "2");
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
    g.Set("B1", "=C1+1");
    g.Set("C1", "=SUM(A1,1)");
    EXPECT_EQ(g.Value("A1"), "error");
    EXPECT_EQ(g.Value("C1"), "error");
    g.Set("C1", "=COUNT(A1)");
    EXPECT_EQ(g.Value("B1"), "error");
    g.Set("C1", "4");  // the cycle is broken
    EXPECT_EQ(g.Value("A1"), "5.00000000");
}

TEST(SikiValue, LongChainsWorkAndOverlongOnesStop)
{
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
    ConvertRangeToKanma("B2:A1", &cells);
    EXPECT_EQ(Texts(cells), "A1 , A2 , B1 , B2");
    ZStringList none;
    ConvertRangeToKanma("A0:B2", &none);
    EXPECT_EQ(none.GetElmCount(), 0);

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
    ConvertCellToStringlist("=A1*(B2+1.5)", &pieces, g["B1"]);
    EXPECT_EQ(Texts(pieces), "4 * ( 0 + 1.5 )");

    char out[1024] = "v=";
    SetCellValue("A1", out, g["B1"]);
    EXPECT_STREQ(out, "v=4");
}
