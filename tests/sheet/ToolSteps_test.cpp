// The tool bars' window-free rules, as tables: where a chosen function goes and the
// format steps of the buttons.
#include <gtest/gtest.h>

#include "sheet/PaperFrames.h"
#include "sheet/ToolSteps.h"

TEST(ToolSteps, AChosenFunctionIsAppendedWithTheCaretBetweenItsBrackets)
{
    const struct {
        const char* formula;
        const char* item;
        const char* text;
        int caret;
    } cases[] = {
        {"", "平均 AVERAGE()", "=AVERAGE()", 9},
        {"=A1+", "合計 SUM()", "=A1+SUM()", 8},
        {"B2", "最大値 MAX()", "=B2MAX()", 7},
        {"=", "数値の個数 COUNT()", "=COUNT()", 7},
        {"=1", "最小値 MIN()", "=1MIN()", 6},
        {"=1", "何か", "=1", 2},
    };
    for (const auto& c : cases) {
        tools::Inserted in = tools::InsertFunction(c.formula, tools::FunctionOf(c.item));
        EXPECT_EQ(in.text, c.text) << c.formula << " + " << c.item;
        EXPECT_EQ(in.caret, c.caret) << c.formula << " + " << c.item;
    }
    const std::string long1023(1020, '1');
    EXPECT_EQ(tools::InsertFunction("=" + long1023, tools::FunctionOf("合計 SUM()")).text, "=" + long1023)
        << "no formula beyond 1,023 bytes";
}

TEST(ToolSteps, FormatButtonsChangeOnePartAndKeepTheOther)
{
    EXPECT_EQ(tools::WithHorizontal(4, 2), 0x8026) << "right stays vertically centred";
    EXPECT_EQ(tools::WithVertical(1, 8), 0x8029);
    EXPECT_EQ(tools::ToggledWeight(600), 400);
    EXPECT_EQ(tools::ToggledWeight(400), 700);
    EXPECT_EQ(tools::StepDecimals(8, 1), 8);
    EXPECT_EQ(tools::StepDecimals(-1, -1), -1);
    EXPECT_EQ(tools::StepDecimals(2, -1), 1);
    EXPECT_EQ(tools::NextDateFormat(0), 1);
    EXPECT_EQ(tools::NextDateFormat(2), 0);
}

TEST(PaperFrames, UsablePageAndBands)
{
    SIZE a4{};
    ASSERT_TRUE(paperframes::Usable("A4", "横", 96, 96, 0, 0, 0, 0, &a4));
    EXPECT_EQ(a4.cx, 1122) << "297 mm across at the vertical resolution";
    EXPECT_EQ(a4.cy, 793);
    SIZE portrait{};
    ASSERT_TRUE(paperframes::Usable("A4", "縦", 96, 96, 178, 191, 178, 191, &portrait));
    EXPECT_EQ(portrait.cx, 658);
    EXPECT_FALSE(paperframes::Usable("Letter", "横", 96, 96, 0, 0, 0, 0, &a4));

    // Four columns of 100 (overlapping by a pixel) and rows of 50: a page 210 wide holds
    // two columns, 120 high two rows.
    std::vector<paperframes::Span> columns{{61, 100}, {160, 100}, {259, 100}, {358, 100}};
    std::vector<paperframes::Span> rows{{21, 50}, {70, 50}, {119, 50}};
    std::vector<paperframes::Frame> f = paperframes::Frames(columns, rows, 210, 120);
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0].x, 61);
    EXPECT_EQ(f[0].width, 199);
    EXPECT_EQ(f[0].height, 99);
    EXPECT_EQ(f[2].x, 260);
    // A column wider than the page still gets a band of its own.
    std::vector<paperframes::Frame> wide = paperframes::Frames({{61, 50}, {110, 500}, {609, 50}}, rows, 210, 1000);
    EXPECT_GE(wide.size(), 2u);
}
