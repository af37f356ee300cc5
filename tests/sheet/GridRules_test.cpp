// The grid control's window-free decisions: cutting and showing a cell's text, the
// layouts of the grid and of the classic table, and the column edge under the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/GridRules.h"

namespace {
std::string Rect(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}
}  // namespace

TEST(GridRules, TextsAreCutBetweenWholeCharacters)
{
    struct Case {
        const char* text;
        size_t max;
        const char* kept;
    };
    const std::vector<Case> cases = {
        {"abcdefgh", 5, "abcde"},
        {"abcd", 5, "abcd"},
        {"ab漢字", 5, "ab漢"},  // 字 would be split after its lead byte
        {"表示", 3, "表"},      // 表 ends in the byte 0x5C, like a backslash
        {"", 5, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(grid::Fit(c.text, c.max), c.kept) << c.text << " at " << c.max;
    EXPECT_EQ(grid::Fit(std::string(300, 'x').c_str(), 260).size(), 260u);
}

TEST(GridRules, ANumberOnlyCellShowsItsValueWithinItsLimits)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"12000", "9999"}, {"-3", "0"}, {"7a", "7"}, {"", ""}, {"42", "42"}, {"abc", "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(grid::ShownNumber(c.text, 0, 9999), c.shown) << c.text;
}

TEST(GridRules, ACellWithoutJapaneseKeepsTheSingleByteCharactersOfAField)
{
    // A half-width katakana (one byte), a kanji (two) and a Latin letter.
    EXPECT_EQ(grid::SingleByteOnly("\xB1漢A"), "\xB1" "A");
    EXPECT_EQ(grid::SingleByteOnly("表|"), "|") << "a trail byte is never taken for a character";
}

TEST(GridRules, PrintableBytesAndLeadBytesTypeTextControlCharactersDoNot)
{
    const struct {
        unsigned char ch;
        bool types;
    } cases[] = {{' ', true},   {'5', true},   {'~', true},  {0xB1, true},  {0x82, true}, {0xE0, true},
                 {0x1B, false}, {0x08, false}, {0x03, false}, {0x16, false}, {'\t', false}, {'\r', false},
                 {0x7F, false}, {0x00, false}};
    for (const auto& c : cases) EXPECT_EQ(grid::TypesText(c.ch), c.types) << static_cast<int>(c.ch);
}

TEST(GridRules, TheGridLaysOutItsChildrenAroundTheShownBars)
{
    struct Case {
        bool vertical, horizontal;
        const char* rowHeader;
        const char* columnHeader;
        const char* cells;
        const char* verticalBar;
        const char* horizontalBar;
    };
    // A 400 x 300 client, a row header 40 wide and a column header 25 high, bars 17 thick.
    const std::vector<Case> cases = {
        {true, true, "0,25 40x258", "40,0 343x25", "40,25 343x258", "383,0 17x283", "0,283 383x17"},
        // Without the horizontal bar the cells reach the bottom; the vertical bar still
        // stops 17 pixels above it.
        {true, false, "0,25 40x275", "40,0 343x25", "40,25 343x275", "383,0 17x283", "0,283 383x17"},
        {false, true, "0,25 40x258", "40,0 360x25", "40,25 360x258", "383,0 17x283", "0,283 383x17"},
    };
    for (const Case& c : cases) {
        grid::GridLayout l = grid::LayOutGrid({400, 300, 40, 25, c.vertical, c.horizontal, 17, 17});
        EXPECT_EQ(Rect(l.corner), "0,0 40x25");
        EXPECT_EQ(Rect(l.rowHeader), c.rowHeader) << c.vertical << c.horizontal;
        EXPECT_EQ(Rect(l.columnHeader), c.columnHeader) << c.vertical << c.horizontal;
        EXPECT_EQ(Rect(l.cells), c.cells) << c.vertical << c.horizontal;
        EXPECT_EQ(Rect(l.vertical), c.verticalBar);
        EXPECT_EQ(Rect(l.horizontal), c.horizontalBar);
    }
}

TEST(GridRules, TheClassicTableSplitsIntoFourPanesAndTwoBars)
{
    grid::ClassicLayout l = grid::LayOutClassic(600, 400, 100, 38, 17, 17);
    EXPECT_EQ(Rect(l.fixHeader), "0,0 100x38");
    EXPECT_EQ(Rect(l.movableHeader), "100,0 483x38");
    EXPECT_EQ(Rect(l.fixData), "0,38 100x345");
    EXPECT_EQ(Rect(l.movableData), "100,38 483x345");
    EXPECT_EQ(Rect(l.horizontal), "100,384 483x17");
    EXPECT_EQ(Rect(l.vertical), "584,38 17x345");
}

TEST(GridRules, APointerNearAColumnEdgeArmsTheColumnLeftOfTheEdge)
{
    struct Case {
        int minusWidth;
        int x;
        int column;
        int resizeTarget;
    };
    const std::vector<int> widths = {100, 50, 70};
    const std::vector<Case> cases = {
        {0, 3, 1, 0},      // the first column's left edge is at 0: nothing to resize
        {0, 103, 2, 1},    // the same place on the second column resizes the first
        {0, 96, 1, 1},     // within the last 5 pixels of the first column
        {0, 95, 1, 0},     // just outside them
        {0, 50, 1, 0},     // the middle
        {0, 219, 3, 3},    // the last column's right edge
        {0, 220, 0, 0},    // right of every column
        {100, 3, 2, 0},    // scrolled by one column: the second now starts at 0
        {100, 53, 3, 2},
    };
    for (const Case& c : cases) {
        grid::ColumnHit hit = grid::HitColumn(widths, c.minusWidth, c.x);
        EXPECT_EQ(hit.column, c.column) << "x " << c.x << " scrolled " << c.minusWidth;
        EXPECT_EQ(hit.resizeTarget, c.resizeTarget) << "x " << c.x << " scrolled " << c.minusWidth;
    }
}

TEST(GridRules, AResizedColumnIsNeverNarrowerThanTwoPixels)
{
    EXPECT_EQ(grid::ResizedWidth(150, 0, 100), 50);
    EXPECT_EQ(grid::ResizedWidth(102, 0, 100), 2);
    EXPECT_EQ(grid::ResizedWidth(40, 0, 100), 2) << "dragged left past the column's left edge";
    EXPECT_EQ(grid::ResizedWidth(60, 100, 100), 60) << "scrolled by one column";
}
