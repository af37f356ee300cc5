// The code list: download tickers, search, copies and column labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CodeList.h"

namespace {

// Appends one element with its texts filled in. The ticker is derived from code and market, so
// "1301" with 名証 is stored as 1301.N; the sector is the same for each element.
void Add(CodeList& list, const char* code, const char* name, const char* market = "東証プライム")
{
    CodeElm* e = list.CreateCodeElm();
    e->SetCode(code);
    e->SetName(name);
    e->SetSector("水産・農林業");
    e->SetMarket(market);
    char ticker[64];
    MakeDownloadTicker(code, market, ticker);
    e->SetTicker(ticker);
}

// Walks the list from its head and joins the codes in list order, each followed by a space. A
// four-character code thus takes five characters, which the search test uses to count elements.
std::string Codes(CodeList& list)
{
    std::string s;
    for (ZListXElement* e = list.GetFirstElement(); e; e = e->GetNextElement())
        s += std::string(static_cast<CodeElm*>(e)->GetCode()) + " ";
    return s;
}

}  // namespace

TEST(CodeList, DownloadTickers)
{
    // The market picks the suffix, and an empty market counts as Tokyo, .T. Index codes are looked
    // up before that: "0001" becomes ^N225 even with 名証 as its market. An index without a mapping
    // keeps its bare code. The last row shows that a long code is not shortened here.
    struct Case {
        const char* code;
        const char* market;
        const char* ticker;
    } cases[] = {
        {"1301", "東証プライム", "1301.T"}, {"1301", "名証", "1301.N"},   {"1301", "福証", "1301.F"},
        {"1301", "札証", "1301.S"},         {"1301", "", "1301.T"},       {"0001", "名証", "^N225"},
        {"0002", "指数", "^TOPX"},          {"DJI", "米国指数", "^DJI"},  {"NSD", "米国指数", "^IXIC"},
        {"SPX", "米国指数", "SPX"},         {"HSI", "海外指数", "HSI"},   {"0003", "東証指数", "0003"},
        {"0004", "大証指数", "0004"},       {"130A", "東証グロース", "130A.T"},
        {"12345678901234567890123", "東証", "12345678901234567890123.T"},
    };
    for (const Case& c : cases) {
        char ticker[64];
        MakeDownloadTicker(c.code, c.market, ticker);
        EXPECT_STREQ(ticker, c.ticker) << c.code << " " << c.market;
    }
}

TEST(CodeList, TextsAreCutToTheirFieldsAtCharacterBoundaries)
{
    CodeList list;
    CodeElm* e = list.CreateCodeElm();
    std::string longName;
    for (int i = 0; i < 200; ++i) longName += "表";
    // The name is 200 characters of two bytes, 400 bytes in all. The cut must fall on an even
    // count, or the last lead byte would stand alone without its trail byte.
    e->SetName(longName.c_str());
    EXPECT_EQ(std::string(e->GetName()), longName.substr(0, 254));  // 127 whole characters
    e->SetTicker("12345678901234567890123.T");
    // The text has 25 characters, 23 digits and the suffix .T, and the field keeps 23. Here the
    // suffix is what gets lost.
    EXPECT_STREQ(e->GetTicker(), "12345678901234567890123");
}

TEST(CodeList, SearchTakesTheFirstWordOfTheText)
{
    CodeList source;
    Add(source, "1301", "極洋");
    Add(source, "1332", "ニッスイ");
    Add(source, "7203", "トヨタ自動車");
    Add(source, "9501", "東京電力表示");
    // A word matches anywhere in the code or the name: "13" finds 1301 and 1332, and 自動 finds a
    // name that has it in the middle. Blanks alone leave an empty word, which matches all four
    // elements, whereas an empty text finds none.
    struct Case {
        const char* text;
        const char* codes;
    } cases[] = {
        {"  13 ニッスイ", "1301 1332 "},  // only the first word counts
        {"トヨタ", "7203 "},
        {"\t自動", "7203 "},
        {"  ", "1301 1332 7203 9501 "},  // the empty word is in every code
        {"\\", ""},                      // the trail byte of 表 is no backslash
        {"表示", "9501 "},
        {"toyota", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        CodeList result;
        SearchCodeList(&source, c.text, &result);
        EXPECT_EQ(Codes(result), c.codes) << c.text;
        // Checks the list's own counter against the elements reached by walking it; the division
        // by 5 takes each code with its space.
        EXPECT_EQ(result.GetCount(), static_cast<int>(Codes(result).size() / 5)) << c.text;
    }
    CodeList result;
    // A null text is accepted and behaves like the empty one: the result stays empty.
    SearchCodeList(&source, nullptr, &result);
    EXPECT_EQ(result.GetCount(), 0);
}

TEST(CodeList, SearchWordIsCutTo127Bytes)
{
    CodeList source;
    std::string name(127, 'a');
    Add(source, "1111", name.c_str());
    CodeList result;
    // The word is 130 bytes long and as a whole is not part of the name. It is found only because
    // it is cut to its first 127 bytes, which are exactly the name.
    SearchCodeList(&source, (name + "bbb").c_str(), &result);
    EXPECT_EQ(Codes(result), "1111 ");
}

TEST(CodeList, CopyReplacesTheTargetWithoutSplitsOrFavourites)
{
    CodeList source;
    Add(source, "1301", "極洋", "名証");
    // The source gets a split and the favourite mark, so their absence in the copy proves that
    // they are left out and were not merely empty.
    static_cast<CodeElm*>(source.GetFirstElement())->GetBunkatsuList()->CreateBunkatsuElm("2024-01-05", "2");
    static_cast<CodeElm*>(source.GetFirstElement())->isFavorite(1);
    CodeList target;
    Add(target, "9999", "古い銘柄");
    Add(target, "9998", "古い銘柄2");
    // The target comes first. It holds two old elements against one in the source, so a copy that
    // appended or overwrote in place would leave a count other than 1.
    CopyCodeList(&target, &source);
    ASSERT_EQ(target.GetCount(), 1);
    auto* copy = static_cast<CodeElm*>(target.GetFirstElement());
    EXPECT_STREQ(copy->GetCode(), "1301");
    EXPECT_STREQ(copy->GetName(), "極洋");
    EXPECT_STREQ(copy->GetSector(), "水産・農林業");
    EXPECT_STREQ(copy->GetMarket(), "名証");
    EXPECT_STREQ(copy->GetTicker(), "1301.N");
    EXPECT_EQ(copy->GetBunkatsuList()->GetCount(), 0);
    EXPECT_EQ(copy->isFavorite(), 0);
}

TEST(CodeList, ColumnLabels)
{
    struct Case {
        const char* label;
        int number;
    } cases[] = {{"1列目", 1}, {"9列目", 9}, {"25列目", 25}, {"26列目", 0}, {"0列目", 0},
                 {"", 0},      {"01列目", 0}, {"1列", 0}};
    // The whole label must match one of the columns 1 to 25; 0 means no column. A leading zero or
    // a missing last character is therefore not read as a number.
    for (const Case& c : cases) EXPECT_EQ(ConvertRetsuToNumber(c.label), c.number) << c.label;
}
