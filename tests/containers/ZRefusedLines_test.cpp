// The refused lines of a file, told as one log line: the first few kept, the rest counted.
#include <gtest/gtest.h>

#include <string>

#include "ZRefusedLines.h"

TEST(ZRefusedLines, OneLineNamesTheFirstFewAndCountsTheRest)
{
    struct Case {
        int lines;
        const char* summary;
    };
    const Case cases[] = {
        {0, ""},
        {1, "marketday_jpn.csv 日付でない行 1 件: 行0"},
        {3, "marketday_jpn.csv 日付でない行 3 件: 行0 / 行1 / 行2"},
        {20000, "marketday_jpn.csv 日付でない行 20000 件: 行0 / 行1 / 行2 ほか 19997 件"},
    };
    for (const Case& c : cases) {
        ZRefusedLines refused;
        for (int i = 0; i < c.lines; ++i) refused.Add("行" + std::to_string(i));
        EXPECT_EQ(refused.Count(), static_cast<size_t>(c.lines));
        EXPECT_EQ(refused.Summary("marketday_jpn.csv 日付でない行"), c.summary) << c.lines;
    }
}

TEST(ZRefusedLines, AKeptLineIsCutOnACharacterBoundary)
{
    // 79 ASCII bytes and then a double-byte character whose second byte would be the 81st.
    const std::string line = std::string(79, 'x') + "表" + std::string(1000, 'y');
    ZRefusedLines refused;
    refused.Add(line);
    refused.Add(nullptr);
    EXPECT_EQ(refused.Summary("a"), "a 2 件: " + std::string(79, 'x') + " / ");
}
