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
    EXPECT_EQ(ForEachCodeListRow(dir.File("missing.csv").c_str(), [](const CodeListRow&) {}), CodeListRead::Unreadable);
    EXPECT_EQ(CodeListRefusal("x.csv", CodeListRead::Unreadable), "") << "a missing file is no news";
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

// A code list is refused whole once it gives more codes than any market lists, or more
// fields than any code list has, before one row reaches the caller: the programs would
// otherwise make an entry of every row. A title row is no code. A list of more bytes than
// any list needs is refused before it is read. Lines end in CR LF or LF; a list whose
// lines end in a CR alone cannot be split and is refused whole too (it had been one code).
TEST(CodeRules, AListOfMoreCodesFieldsOrBytesThanTheBoundsIsRefusedBeforeAnyRowIsHandedOn)
{
    TempDir dir("coderules");
    const std::string file = dir.File("codes.csv");
    const std::string four = "1301,a,b,c\r\n", two = "1301,a\r\n", hundred = "1301" + std::string(99, ',') + "\r\n";
    // Rows of a kilobyte (the most a list may average) and of ten: the names are long.
    const std::string kilobyte = "1301," + std::string(1024 - 11, 'n') + ",b,c\r\n";
    const std::string tenKilobytes = "1301," + std::string(10 * 1024 - 11, 'n') + ",b,c\r\n";
    struct Case {
        const char* what;
        std::string title, row;
        size_t rows;
        CodeListRead read;
    } cases[] = {
        {"the most codes", "", four, kCodeListMaxCodes, CodeListRead::Read},
        {"the most codes under a title", "code,name,sector,market\r\n", four, kCodeListMaxCodes, CodeListRead::Read},
        {"one code more", "", four, kCodeListMaxCodes + 1, CodeListRead::TooManyCodes},
        {"half a million codes of two fields", "", two, kCsvMaxListCells / 2, CodeListRead::TooManyCodes},
        {"the most fields", "", hundred, kCsvMaxListCells / 100, CodeListRead::Read},
        {"one row of fields more", "", hundred, kCsvMaxListCells / 100 + 1, CodeListRead::TooManyFields},
        {"lines that end in LF", "code,name,sector,market\n", "1301,a,b,c\n", 3, CodeListRead::Read},
        {"lines that end in a CR alone", "", "1301,a,b,c\r", 3, CodeListRead::CrLineEnds},
        {"a CR alone after lines that end in LF", "1301,a,b,c\n1302,a,b,c\r", four, 3, CodeListRead::CrLineEnds},
        {"the most bytes", "", kilobyte, kCodeListMaxCodes, CodeListRead::Read},
        {"the most bytes and a title", "c\r\n", kilobyte, kCodeListMaxCodes, CodeListRead::TooManyBytes},
        {"few codes of many bytes", "", tenKilobytes, kCodeListMaxCodes / 10 + 1, CodeListRead::TooManyBytes},
    };
    for (const Case& c : cases) {
        std::string text = c.title;
        text.reserve(c.title.size() + c.rows * c.row.size());
        for (size_t i = 0; i < c.rows; ++i) text += c.row;
        WriteWholeFile(file, text);
        size_t called = 0;
        EXPECT_EQ(ForEachCodeListRow(file.c_str(), [&](const CodeListRow&) { ++called; }), c.read) << c.what;
        EXPECT_EQ(called, c.read == CodeListRead::Read ? c.rows : 0u) << c.what;
    }
    EXPECT_EQ(CodeListRefusal("C:\\リスト\\code_info.csv", CodeListRead::TooManyCodes),
              "銘柄コードのCSVファイルを読み込みませんでした（銘柄が 20000 件を超えています）: C:\\リスト\\code_info.csv");
    EXPECT_EQ(CodeListRefusal("a.csv", CodeListRead::TooManyFields),
              "銘柄コードのCSVファイルを読み込みませんでした（項目が 1000000 個を超えています）: a.csv");
    EXPECT_EQ(CodeListRefusal("a.csv", CodeListRead::CrLineEnds),
              "銘柄コードのCSVファイルを読み込みませんでした（行末が CR だけのため行に分けられません）: a.csv");
    EXPECT_EQ(CodeListRefusal("a.csv", CodeListRead::TooManyBytes),
              "銘柄コードのCSVファイルを読み込みませんでした（ファイルが 20480000 バイトを超えています）: a.csv");
}

// The settings page shows a list's title row as a row of its own; the programs take no
// code of it.
TEST(CodeRules, TheTitleRowIsHandedOnOnlyWhenAsked)
{
    TempDir dir("coderules");
    const std::string file = dir.File("codes.csv");
    WriteWholeFile(file, Utf8("コード,名前,業種,市場\r\n1301,極洋,水産,東証\r\n"));
    for (bool withTitle : {false, true}) {
        std::vector<std::string> codes;
        EXPECT_EQ(ForEachCodeListRow(file.c_str(), [&](const CodeListRow& r) { codes.push_back(r.code); }, withTitle),
                  CodeListRead::Read);
        EXPECT_EQ(codes, withTitle ? (std::vector<std::string>{"コード", "1301"}) : (std::vector<std::string>{"1301"}));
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
