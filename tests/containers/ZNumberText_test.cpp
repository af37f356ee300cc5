/*
 * Checks the helpers that classify, format and round number texts, and those that turn colours and
 * column letters into numbers and back. Most tests run a table of inputs and expected texts
 * through one loop, with the input streamed into the failure message. The last two tests turn to
 * room: the two-argument formatters keep to 256 bytes, the sized ones to the size they are given,
 * and a numeric result that does not fit is replaced by the text "error".
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ZNumberText.h"

namespace {
using Fmt = void (*)(const char*, char*);
// Fills the buffer with a marker before the call, so a formatter that writes nothing can be told
// from one that writes an empty text. CutZero does the first for "" and the second for "x1.0". The
// type Fmt also selects the two-argument overload of each formatter.
std::string Format(Fmt f, const char* in)
{
    char out[256];
    std::strcpy(out, "untouched");
    f(in, out);
    return out;
}
}  // namespace

TEST(NumberText, CharacterClassTests)
{
    // A result of 1 speaks of the characters and does not promise a complete number: isSuujiMinus
    // accepts a lone "-", yet refuses a minus after a digit and a second point. The empty text
    // gives 0 wherever it is tried.
    struct Case {
        int (*test)(const char*);
        const char* name;
        const char* text;
        int want;
    } cases[] = {
        {isSuuji, "isSuuji", "12.5", 1},         {isSuuji, "isSuuji", "-1", 0},
        {isSuuji, "isSuuji", "", 0},             {isSuujiMinus, "isSuujiMinus", "-3.5", 1},
        {isSuujiMinus, "isSuujiMinus", "3-5", 0}, {isSuujiMinus, "isSuujiMinus", "1.2.3", 0},
        {isSuujiMinus, "isSuujiMinus", "-", 1},   {isSuujiMinus, "isSuujiMinus", "", 0},
        {isNumeric, "isNumeric", "$B$12", 1},     {isNumeric, "isNumeric", "A1:B2", 0},
        {isNumericTooRange, "isNumericTooRange", "A1:B2", 1},
        {isNumericTooRange, "isNumericTooRange", "A1+B2", 0},
        {isEnzan, "isEnzan", "1+2", 1},           {isEnzan, "isEnzan", "1,2", 0},
        {isEnzan, "isEnzan", "(1+2)", 0},         {isEnzanKakko, "isEnzanKakko", "(1+2)*3", 1},
        {isEnzanKakko, "isEnzanKakko", "(a)", 0}, {isSisokuFukumanai, "isSisokuFukumanai", "12.5", 1},
        {isSisokuFukumanai, "isSisokuFukumanai", "1/2", 0},
        {isSisokuFukumanai, "isSisokuFukumanai", "", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.test(c.text), c.want) << c.name << "(" << c.text << ")";
    EXPECT_EQ(GetIntSuuji('7'), 7);
    // A character that is no digit gives -1, because 0 is already the value of '0'.
    EXPECT_EQ(GetIntSuuji('x'), -1);
}

TEST(NumberText, Formatters)
{
    // The formatters treat a text that is no number differently: ConvertStrKanma copies it
    // unchanged, ConvertStrYen gives an empty text. The backslash in front of the Yen results is
    // the byte that Japanese code pages show as the yen sign. CutZero drops the point together
    // with the last zero, so "2.000" becomes "2", but leaves "3." alone because there is no zero
    // to cut.
    struct Case {
        Fmt f;
        const char* name;
        const char* in;
        const char* want;
    } cases[] = {
        {SetCanma, "SetCanma", "1234567", "1,234,567"},
        {SetCanma, "SetCanma", "123", "123"},
        {ConvertStrKanma, "Kanma", "-1234567.891", "-1,234,567.891"},
        {ConvertStrKanma, "Kanma", "0.25", "0.25"},
        {ConvertStrKanma, "Kanma", "1000", "1,000"},
        {ConvertStrKanma, "Kanma", "12a", "12a"},
        {ConvertStrKanma, "Kanma", "-12a", "-12a"},
        {ConvertStrKanma, "Kanma", "0123", "123"},
        {ConvertStrKanma, "Kanma", "0", "0"},
        {ConvertStrKanma, "Kanma", "表", "表"},
        // Values between -1 and 1 keep (or get) the zero before the point.
        {ConvertStrKanma, "Kanma", "-0.5", "-0.5"},
        {ConvertStrKanma, "Kanma", ".5", "0.5"},
        {ConvertStrKanma, "Kanma", "-.5", "-0.5"},
        {ConvertStrKanma, "Kanma", "00.5", "0.5"},
        {ConvertStrYen, "Yen", "1234", "\\1,234"},
        {ConvertStrYen, "Yen", "-5", "\\-5"},
        {ConvertStrYen, "Yen", "abc", ""},
        {ConvertStrYen, "Yen", "0.5", "\\0.5"},
        {ConvertStrYen, "Yen", "0.50", "\\0.50"},
        {ConvertStrYen, "Yen", "-0.5", "\\-0.5"},
        {ConvertStrYen, "Yen", ".25", "\\0.25"},
        {ConvertStrYen, "Yen", "-.5", "\\-0.5"},
        {ConvertStrYen, "Yen", "0", "\\0"},
        {ConvertStrYen, "Yen", "0123", "\\123"},
        {ConvertStrYen, "Yen", "1234.5", "\\1,234.5"},
        {CutZero, "CutZero", "10.0100", "10.01"},
        {CutZero, "CutZero", "3.", "3."},
        {CutZero, "CutZero", "100", "100"},
        {CutZero, "CutZero", "2.000", "2"},
        {CutZero, "CutZero", "1.500", "1.5"},
        {CutZero, "CutZero", "x1.0", ""},
        {CutZero, "CutZero", "", "untouched"},
        {CutZero, "CutZero", "0.500", "0.5"},
        {CutZero, "CutZero", "-0.500", "-0.5"},
        {CutZero, "CutZero", "0.000", "0"},
        // A number without a digit before its point gets one.
        {CutZero, "CutZero", ".0", "0"},
        {CutZero, "CutZero", ".50", "0.5"},
        {CutZero, "CutZero", "-.50", "-0.5"},
        {CutZero, "CutZero", "-.0", "-0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format(c.f, c.in), c.want) << c.name << "(" << c.in << ")";
}

TEST(NumberText, RoundingToDecimals)
{
    // A half rounds away from zero: "0.125" at 2 decimals gives "0.13", and "-2.45" at 1 gives
    // "-2.5". A carry may lengthen the integer part, as in "9.96" to "10.0". Missing decimals are
    // not filled in, so "1.2" at 3 stays "1.2", and a negative count leaves the text as it is. The
    // minus survives a result of zero: "-0.04" gives "-0.0".
    struct Case {
        const char* in;
        int decimals;
        const char* want;
    } cases[] = {
        {"3.14159", 2, "3.14"}, {"3.145", 2, "3.15"},   {"3.14159", 9, "3.14159"},
        {"1.25", 1, "1.3"},     {"1.95", 1, "2.0"},     {"9.96", 1, "10.0"},
        {"0.5", 0, "1"},        {"-2.45", 1, "-2.5"},   {"-9.96", 1, "-10.0"},
        {"12", 2, "12"},        {"1.2", 3, "1.2"},      {"1.234", -1, "1.234"},
        {"1.2345678", 8, "1.2345678"}, {"2.4", 0, "2"}, {"99.99", 1, "100.0"},
        {"0.125", 2, "0.13"},   {"-0.05", 1, "-0.1"},   {"-0.04", 1, "-0.0"},
        // A number without a digit before its point gets one.
        {".083179", 0, "0"},    {".083179", 2, "0.08"}, {".96", 1, "1.0"},
        {"-.5", 0, "-1"},       {"-.04", 1, "-0.0"},    {".5", 0, "1"},
    };
    for (const Case& c : cases) {
        char out[64];
        // Here the output comes first and there is a count of decimals, so this function does not
        // match Fmt and needs a loop of its own.
        ConvertSuujiSyosuten(out, c.in, c.decimals);
        EXPECT_STREQ(out, c.want) << c.in << " / " << c.decimals;
    }
}

TEST(NumberText, ColourTexts)
{
    // Each colour must survive the way to text and back; the values cover both ends of the range
    // and parts of one, two and three digits.
    for (COLORREF cr : {RGB(0, 0, 0), RGB(255, 255, 255), RGB(12, 200, 7), RGB(1, 2, 3)}) {
        char text[32];
        ConvertCRtoTCHAR(cr, text);
        EXPECT_EQ(ConvertTCHARtoCR(text), cr) << text;
    }
    char text[32];
    ConvertCRtoTCHAR(RGB(10, 20, 30), text);
    EXPECT_STREQ(text, "10,20,30");
    // Texts that are not three plain parts still give a colour. The last part goes to blue, so
    // "10,20" leaves green at 0 and "1,2,3,4" loses the 3. A part above 255 keeps its low byte:
    // 300 - 256 = 44. Without commas, "123456789" is read as 123, 45 and 67, each the longest run
    // that stays within 255, and the rest is dropped.
    struct Case {
        const char* in;
        COLORREF want;
    } cases[] = {
        {"10,20", RGB(10, 0, 20)},    {"1,2,3,4", RGB(1, 2, 4)},  {"255255255", RGB(255, 255, 255)},
        {"12", RGB(0, 0, 12)},         {"300,1,1", RGB(44, 1, 1)}, {"123456789", RGB(123, 45, 67)},
    };
    for (const Case& c : cases) EXPECT_EQ(ConvertTCHARtoCR(c.in), c.want) << c.in;
}

TEST(NumberText, ColumnLetters)
{
    // Letters count in base 26 without a zero: "AA" is 1*26 + 1 = 27 and "ZZ" is 26*26 + 26 = 702,
    // the largest value. Three letters, a digit, a blank or an empty text give 0, which is no
    // column.
    struct Letters {
        const char* in;
        int want;
    } toNumber[] = {{"a", 1}, {"Z", 26}, {"AA", 27}, {"AZ", 52}, {"zz", 702}, {"ABC", 0}, {"", 0}, {"1", 0},
                               {"B9", 0}, {"B ", 0}, {"9B", 0}, {"A-", 0}, {"\x82\x60", 0}};
    for (const Letters& c : toNumber) EXPECT_EQ(GetCountToColumnAlphabet(c.in), c.want) << c.in;
    EXPECT_EQ(GetCountToAlphabet('Q'), 17);
    // Unlike the column form above, the single-letter form knows capitals alone.
    EXPECT_EQ(GetCountToAlphabet('q'), 0);

    struct Number {
        int n;
        const char* upper;
        const char* lower;
    } toLetters[] = {{1, "A", "a"},   {26, "Z", "z"},   {27, "AA", "aa"}, {53, "BA", "ba"},
                     {702, "ZZ", "zz"}, {0, "-", "-"},  {703, "-", "-"},  {-4, "-", "-"}};
    for (const Number& c : toLetters) {
        // Both buffers start as "-", and that is also what they must hold after a count outside 1
        // to 702.
        char up[8] = "-", low[8] = "-";
        GetColumnAlphabetToCount(c.n, up);
        GetColumnAlphabetToCountKomoji(c.n, low);
        EXPECT_STREQ(up, c.upper) << c.n;
        EXPECT_STREQ(low, c.lower) << c.n;
        // Only counts that have letters can make the round trip; for the others the buffer holds
        // "-".
        if (c.n >= 1 && c.n <= 702) {
            EXPECT_EQ(GetCountToColumnAlphabet(up), c.n);
        }
    }
    char one[8] = "-";
    // The single-letter forms end at 26, so 27 gives no letter although the column form answers
    // "AA".
    GetAlphabetToCount(27, one);
    EXPECT_STREQ(one, "-");
    GetAlphabetToCountKomoji(3, one);
    EXPECT_STREQ(one, "c");
}

TEST(NumberText, ResultsStayWithinTheirBuffers)
{
    // The evaluator writes values up to 1e240 in "%.8f": 250 characters, which
    // separators make 330.
    char large[320];
    // 9.9e239 prints as 240 digits, a point and 8 decimals, 249 characters. That fits in 256
    // bytes, but its 79 separators bring it to 328, so the length of the result must be checked
    // and not just that of the input.
    std::snprintf(large, sizeof large, "%.8f", 9.9e239);
    const std::string digits(300, '9');
    const std::string kanji = [] {
        std::string s;
        for (int i = 0; i < 150; ++i) s += "表";
        return s;
    }();
    // With the terminator, 256 bytes leave 255 for text. The 150 double-byte characters would be
    // split there, so the cut falls after 127 of them, at 254 bytes. The CutZero row with 250
    // digits needs 252 bytes plus the terminator and still fits.
    struct Case {
        Fmt f;
        const char* name;
        std::string in;
        std::string want;  // in the 256 bytes the two-argument forms promise
    } cases[] = {
        {ConvertStrKanma, "Kanma", large, "error"},
        {ConvertStrKanma, "Kanma", kanji, kanji.substr(0, 254)},  // no number: cut on a character
        {ConvertStrYen, "Yen", large, "error"},
        {SetCanma, "SetCanma", digits, "error"},
        {CutZero, "CutZero", digits + ".500", "error"},
        {CutZero, "CutZero", digits.substr(0, 250) + ".500", digits.substr(0, 250) + ".5"},
        {ConvertStrKanma, "Kanma", "1234.5", "1,234.5"},
    };
    for (const Case& c : cases) {
        // The 64 bytes behind the promised 256 keep their '#' unless a formatter writes too far.
        char out[256 + 64];
        std::memset(out, '#', sizeof out);
        c.f(c.in.c_str(), out);
        EXPECT_EQ(std::string(out), c.want) << c.name << "(" << c.in.substr(0, 12) << ")";
        EXPECT_EQ(std::string(out + 256, 64), std::string(64, '#')) << c.name << ": wrote past 256 bytes";
    }
    char out[256 + 64];
    std::memset(out, '#', sizeof out);
    // Rounding turns 300 nines and a half into 301 digits, too many for the form without a size.
    ConvertSuujiSyosuten(out, (digits + ".5").c_str(), 0);
    EXPECT_STREQ(out, "error");
    EXPECT_EQ(std::string(out + 256, 64), std::string(64, '#'));
}

TEST(NumberText, SizedFormsTakeTheRoomTheyAreGiven)
{
    char large[320];
    std::snprintf(large, sizeof large, "%.8f", 9.9e239);
    // The separators of its 240 integer digits, put in by hand.
    const std::string text = large;
    const size_t point = text.find('.');
    std::string separated;
    for (size_t i = 0; i < point; ++i) {
        // A separator goes where the digits still to come are a multiple of three. The test on i
        // keeps one from landing in front, since all 240 digits are such a multiple.
        if (i > 0 && (point - i) % 3 == 0) separated += ',';
        separated += text[i];
    }
    separated += text.substr(point);
    // 249 characters and 79 separators; a wrong expectation stops the test here, before anything
    // is compared with it.
    ASSERT_EQ(separated.size(), 328u);
    char out[512];
    ConvertStrKanma(large, out, sizeof out);
    EXPECT_EQ(std::string(out), separated);
    ConvertStrYen(large, out, sizeof out);
    EXPECT_EQ(std::string(out), "\\" + separated);
    SetCanma(std::string(300, '1').c_str(), out, sizeof out);
    // 300 digits take 99 separators.
    EXPECT_EQ(std::strlen(out), 399u);
    CutZero((std::string(300, '1') + ".10").c_str(), out, sizeof out);
    EXPECT_EQ(std::string(out), std::string(300, '1') + ".1");
    ConvertSuujiSyosuten(out, sizeof out, (std::string(300, '9') + ".5").c_str(), 0);
    EXPECT_EQ(std::string(out), "1" + std::string(300, '0'));

    // Exactly the room a result needs, and one byte less.
    struct Case {
        const char* in;
        size_t size;
        const char* want;
    } cases[] = {{"1234", 6, "1,234"}, {"12345", 7, "12,345"}, {"12345", 6, "error"}};
    for (const Case& c : cases) {
        char small[16];
        std::memset(small, '#', sizeof small);
        ConvertStrKanma(c.in, small, c.size);
        EXPECT_STREQ(small, c.want) << c.in << " in " << c.size;
        // The first byte after the given room must be untouched. "12,345" needs 7 bytes with its
        // terminator; in 6 it gives way to "error", which fills those 6 exactly.
        EXPECT_EQ(small[c.size], '#') << c.in << " in " << c.size;
    }
}
