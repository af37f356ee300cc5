// Formula references that follow inserted and deleted lines and copies, as tables.
#include <gtest/gtest.h>

#include "sheet/FormulaShift.h"

using sheet::Axis;

TEST(FormulaShift, ColumnLettersBothWays)
{
    const struct {
        int n;
        const char* letters;
    } cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {0, ""}, {703, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(sheet::ColumnLetters(c.n), c.letters) << c.n;
        if (*c.letters) {
            EXPECT_EQ(sheet::ColumnNumber(c.letters), c.n) << c.letters;
        }
    }
    EXPECT_EQ(sheet::ColumnNumber("zz"), 702);
    EXPECT_EQ(sheet::ColumnNumber("ABC"), 0);
    EXPECT_EQ(sheet::ColumnNumber("A1"), 0);
}

TEST(FormulaShift, ReferencesFollowInsertedAndDeletedLines)
{
    const struct {
        const char* before;
        Axis axis;
        int at, n;
        const char* after;
    } cases[] = {
        // Only what points at or beyond the change moves.
        {"=B1+C1", Axis::Column, 3, 1, "=B1+D1"},
        {"=C1+B1", Axis::Column, 3, 2, "=E1+B1"},
        {"=$C$1+c1", Axis::Column, 3, 1, "=$D$1+D1"},
        {"=A1+AA1", Axis::Column, 1, 1, "=B1+AB1"},  // A1 inside AA1 is its own reference
        {"=AA1+A1", Axis::Column, 27, 1, "=AB1+A1"},
        {"=SUM(A1:A300)", Axis::Row, 301, 5, "=SUM(A1:A300)"},
        {"=SUM(A1:A300)", Axis::Row, 100, 5, "=SUM(A1:A305)"},
        {"=A5*2", Axis::Row, 5, 1, "=A6*2"},
        {"=A5*2", Axis::Row, 6, 1, "=A5*2"},
        {"=ZZ1", Axis::Column, 1, 1, "=colmunerror1"},  // pushed past the end
        // Deletion: references into the deleted lines cannot follow.
        {"=C1+A1", Axis::Column, 3, -1, "=colmunerror1+A1"},
        {"=D1+A1", Axis::Column, 3, -1, "=C1+A1"},
        {"=A3", Axis::Row, 3, -1, "=Arowerror"},
        {"=A10", Axis::Row, 3, -2, "=A8"},
        // A range loses the deleted lines and is an error only when all of it goes.
        {"=SUM(A1:A10)", Axis::Row, 10, -1, "=SUM(A1:A9)"},
        {"=SUM(A1:A10)", Axis::Row, 1, -2, "=SUM(A1:A8)"},
        {"=SUM(A3:A10)", Axis::Row, 2, -3, "=SUM(A2:A7)"},
        {"=SUM(A3:A4)", Axis::Row, 3, -2, "=SUM(Arowerror:Arowerror)"},
        {"=SUM(B1:D1)", Axis::Column, 2, -1, "=SUM(B1:C1)"},
        // Not formulas: left alone.
        {"C1", Axis::Column, 1, 1, "C1"},
        {"=", Axis::Column, 1, 1, "="},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sheet::ShiftForLines(c.before, c.axis, c.at, c.n), c.after)
            << c.before << " at " << c.at << " by " << c.n;
}

TEST(FormulaShift, CopiesMoveTheUnanchoredParts)
{
    const struct {
        const char* before;
        int columns, rows;
        const char* after;
    } cases[] = {
        {"=A1+B2", 1, 2, "=B3+C4"},
        {"=$A1+A$1+$A$1", 2, 3, "=$A4+C$1+$A$1"},
        {"=SUM(A1:A3)", 0, 1, "=SUM(A2:A4)"},
        {"=A1", -1, 0, "=colmunerror1"},
        {"=A1", 0, -1, "=Arowerror"},
        {"=AA10", -26, -9, "=A1"},
        {"x", 1, 1, "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(sheet::ShiftForCopy(c.before, c.columns, c.rows), c.after) << c.before;
}

TEST(FormulaShift, ReferenceOffsetsFromTheFormulaCell)
{
    std::vector<sheet::RefOffset> o = sheet::ReferenceOffsets("=A1+SUM(B2:C3)+colmunerror1", 3, 3);
    ASSERT_EQ(o.size(), 3u);
    EXPECT_EQ(o[0].rows, -2);
    EXPECT_EQ(o[0].columns, -2);
    EXPECT_EQ(o[1].rows, -1);
    EXPECT_EQ(o[1].columns, -1);
    EXPECT_EQ(o[2].rows, 0);
    EXPECT_EQ(o[2].columns, 0);
    EXPECT_TRUE(sheet::ReferenceOffsets("A1", 1, 1).empty());
}
