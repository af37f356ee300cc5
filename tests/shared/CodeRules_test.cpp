// The code-list rules both programs follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Shared/CodeRules.h"
#include "TestFiles.h"
#include "ZCodeConv.h"
#include "ZCsvFile.h"

namespace {

std::string Utf8(const char* sjis)
{
    char out[1024];
    ConvSJIStoUTF(sjis, out, sizeof out);
    return out;
}

std::vector<std::string> Codes(const std::string& path)
{
    std::vector<std::string> codes;
    ForEachCodeListRow(path.c_str(), [&](const CodeListRow& r) { codes.push_back(r.code ? r.code : "(none)"); });
    return codes;
}

}  // namespace

TEST(CodeRules, OnlyAFirstRowThatNamesItsColumnIsATitle)
{
    for (const char* title : {"コード", "code", "Code", "CODE", "", "code no."}) EXPECT_TRUE(IsCodeListTitle(title)) << title;
    for (const char* code : {"1301", "130A", "DJI", "0001"}) EXPECT_FALSE(IsCodeListTitle(code)) << code;
    TempDir dir("coderules");
    const std::string file = dir.File("codes.csv");
    WriteWholeFile(file, Utf8("コード,名前,業種,市場\r\n1301,極洋,水産,東証\r\ncode,x,y,z\r\n"));
    EXPECT_EQ(Codes(file), (std::vector<std::string>{"1301", "code"}));  // only the first row can be a title
    WriteWholeFile(file, "1301,a,b,c\r\n7203,d\r\n");
    EXPECT_EQ(Codes(file), (std::vector<std::string>{"1301", "7203"}));
    EXPECT_FALSE(ForEachCodeListRow(dir.File("missing.csv").c_str(), [](const CodeListRow&) {}));
}

TEST(CodeRules, ALongFieldIsCutAndTheListKeepsEveryCode)
{
    TempDir dir("coderules");
    const std::string file = dir.File("codes.csv");
    std::string name;
    for (int i = 0; i < 200; ++i) name += "株";
    WriteWholeFile(file, Utf8(("1301,極洋,水産,東証\r\n7203," + name + ",輸送,東証\r\n\"9984,x,y,z\r\n6758,ソニー,電機,東証\r\n").c_str()));
    std::vector<std::string> names;
    ForEachCodeListRow(file.c_str(), [&](const CodeListRow& r) { names.push_back(r.name ? r.name : "(none)"); });
    ASSERT_EQ(names.size(), 4u) << "one long field or an unclosed quote costs no other code";
    EXPECT_EQ(names[1], name.substr(0, 258));
    EXPECT_EQ(names[3], "ソニー");
}

// A code list is refused whole once it gives more fields than any code list has, before
// one row reaches the caller: the programs would otherwise make an entry of every row.
TEST(CodeRules, AListOfMoreFieldsThanTheBoundIsRefusedBeforeAnyRowIsHandedOn)
{
    TempDir dir("coderules");
    const std::string file = dir.File("codes.csv");
    struct Case {
        size_t rows;  // of four fields each
        bool read;
    } cases[] = {{kCsvMaxListCells / 4, true}, {kCsvMaxListCells / 4 + 1, false}};
    for (const Case& c : cases) {
        std::string text;
        text.reserve(c.rows * 12);
        for (size_t i = 0; i < c.rows; ++i) text += "1301,a,b,c\r\n";
        WriteWholeFile(file, text);
        size_t called = 0;
        EXPECT_EQ(ForEachCodeListRow(file.c_str(), [&](const CodeListRow&) { ++called; }), c.read) << c.rows;
        EXPECT_EQ(called, c.read ? c.rows : 0u) << c.rows;
    }
}

TEST(CodeRules, TickersByCodeThenMarket)
{
    struct Case {
        const char* code;
        const char* market;
        const char* ticker;
    } cases[] = {{"0001", "名証", "^N225"}, {"0002", "", "^TOPX"},   {"DJI", "米国指数", "^DJI"},
                 {"NSD", "", "^IXIC"},      {"SPX", "米国指数", "SPX"}, {"1301", "札証", "1301.S"},
                 {"1301", "福証", "1301.F"}, {"1301", "名証", "1301.N"}, {"1301", "見本", "1301.T"}};
    for (const Case& c : cases) {
        char ticker[64];
        MakeDownloadTicker(c.code, c.market, ticker);
        EXPECT_STREQ(ticker, c.ticker) << c.code << " " << c.market;
    }
}
