// The store program's small text functions.
#include <gtest/gtest.h>

#include "model/StoreTexts.h"

// Covers the plain text functions that stand between files, downloader and log: taking off a byte
// order mark, cutting CSV lines, judging and splitting quote symbols, and cutting long log texts
// into rows. They share no state, so each check is a call and its answer.
TEST(StoreTexts, ByteOrderMarkAndCsvLines)
{
    // The literal is in two parts because a hex escape takes in every hex digit after it, and the
    // d and a of "date" are such digits.
    EXPECT_EQ(StripUtf8Bom("\xEF\xBB\xBF" "date"), "date");
    EXPECT_EQ(StripUtf8Bom("\xEF\xBB"), "\xEF\xBB");
    EXPECT_EQ(StripUtf8Bom("\xEF\xBB\xBF"), "");
    struct Case {
        const char* line;
        std::vector<std::string> fields;
    } cases[] = {
        {"a,b,", {"a", "b", ""}}, {"a,,b", {"a", "", "b"}}, {",a", {"", "a"}}, {"whole line", {"whole line"}}, {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitCsvLine(c.line), c.fields) << c.line;
}

TEST(StoreTexts, SymbolsThatMayReachACommandLine)
{
    for (const char* ok : {"7203.T", "^N225", "^TOPX", "JPY=X", "BRK-B", "a_b"}) EXPECT_TRUE(IsSafeSymbol(ok)) << ok;
    // A dash is refused only in front, where a program would read an option; BRK-B passes.
    for (const char* bad : {"", "72 03", "7203.T\"", "a&b", "a|b", "a'b", "7203.T,6758.T", "表", "-o", "--out=x"})
        EXPECT_FALSE(IsSafeSymbol(bad)) << bad;
    EXPECT_TRUE(IsSafeSymbolList(""));
    EXPECT_TRUE(IsSafeSymbolList("0101.T,^N225"));
    EXPECT_TRUE(IsSafeSymbolList("0101.T,,BRK-B"));
    for (const char* bad : {"0101.T 0102.T", "-h", "--output=x", "0101.T,-x", "0101.T,--log=C:\\x"})
        EXPECT_FALSE(IsSafeSymbolList(bad)) << bad;
    // A repeated symbol is dropped and the first order kept.
    EXPECT_EQ(SplitSymbols(" 7203.T ,\t6758.T,,7203.T\r\n"), (std::vector<std::string>{"7203.T", "6758.T"}));
    std::string t = " \t TODAY x \t";
    TrimBlanks(t);
    EXPECT_EQ(t, "TODAY x");
    t = " \t ";
    TrimBlanks(t);
    EXPECT_EQ(t, "");
}

TEST(StoreTexts, LongLogTextsBecomeSeveralRowsAtLineEndsAndWholeCharacters)
{
    std::string line(100, 'a');
    std::string text;
    for (int i = 0; i < 30; ++i) text += line + "\r\n";
    // Two lines of 102 bytes fit into 250, a third would not.
    std::vector<std::string> rows = SplitLogText(text, 250);
    std::string joined;
    for (const std::string& r : rows) {
        EXPECT_LE(r.size(), 250u);
        EXPECT_EQ(r.substr(r.size() - 2), "\r\n");
        joined += r;
    }
    EXPECT_EQ(joined, text);
    std::string wide;
    for (int i = 0; i < 200; ++i) wide += "表";
    // The text has 401 bytes: one row of 101, then three of 100, since byte 101 would split a
    // character.
    rows = SplitLogText("a" + wide, 101);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].size(), 101u);  // "a" and 50 whole characters
    EXPECT_EQ(rows[1].size(), 100u);
}
