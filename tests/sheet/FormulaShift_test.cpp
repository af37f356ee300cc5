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

TEST(FormulaShift, LongAndDoubleByteTextsAreWalkedWithoutRecursion)
{
    // Runs of letters, digits or "$" far longer than any formula a user types, as a
    // document or the clipboard may hold them: each is read in one pass.
    const std::string letters(200000, 'Q');
    const std::string digits(200000, '7');
    const struct {
        std::string formula;
        size_t refs;
    } cases[] = {
        {"=" + letters + "1", 1},
        {"=A" + digits, 1},
        {"=" + std::string(200000, '$') + "A1", 1},
        {"=" + letters + "+B2", 1},
        {"=" + letters + "$" + letters + "$", 0},
        {"=" + std::string(100000, 'A') + std::string(100000, '1') + "+C3", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sheet::FindReferences(c.formula).size(), c.refs) << c.formula.substr(0, 20);
        // Every reference found here keeps its length when it moves by one line.
        EXPECT_EQ(sheet::ShiftForLines(c.formula, Axis::Row, 1, 1).size(), c.formula.size());
        EXPECT_FALSE(sheet::ShiftForCopy(c.formula, 0, 1).empty());
    }
    EXPECT_EQ(sheet::ShiftForCopy("=" + letters + "1+A1", 1, 0), "=" + letters + "1+B1");
    EXPECT_EQ(sheet::ShiftForLines("=B2+" + letters + "9", Axis::Row, 1, 1), "=B3+" + letters + "10");
}

TEST(FormulaShift, ReferencesStartOnWholeCharacters)
{
    // "ア" is 0x83 0x41: its trail byte is the letter A, "ﾜ" is a single byte.
    const struct {
        const char* formula;
        const char* shifted;  // copied one column right
    } cases[] = {
        {"=\x83\x41" "1+B1", "=\x83\x41" "1+C1"},
        {"=\x83\x41" "B1", "=\x83\x41" "C1"},
        {"=A1\x83\x41", "=B1\x83\x41"},
        {"=\xDC" "A1", "=\xDC" "B1"},
    };
    for (const auto& c : cases) EXPECT_EQ(sheet::ShiftForCopy(c.formula, 1, 0), c.shifted) << c.formula;
}
