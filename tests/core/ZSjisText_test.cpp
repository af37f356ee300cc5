// The Shift-JIS helper set: cuts that fall between a lead and a trail byte, trail bytes
// equal to '\' and '|' or inside the lead-byte range, half-width katakana (single bytes),
// and empty and exact-fit texts.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "ZSjisText.h"

// The bytes the cases rely on (the sources are compiled to code page 932).
TEST(ZSjisText, TheCasesUseTheseBytes)
{
    EXPECT_EQ(std::string("表"), "\x95\x5C");  // trail byte '\'
    EXPECT_EQ(std::string("ソ"), "\x83\x5C");  // trail byte '\'
    EXPECT_EQ(std::string("ポ"), "\x83\x7C");  // trail byte '|'
    EXPECT_EQ(std::string("後"), "\x8C\xE3");  // trail byte in the lead-byte range
    EXPECT_EQ(std::string("ｱｲ"), "\xB1\xB2");  // half-width: one byte each
}

TEST(ZSjisText, CopyCutAndFitKeepWholeCharacters)
{
    struct Case {
        const char* text;
        size_t max;  // bytes without the terminator
        const char* want;
    } cases[] = {
        {"ab表", 3, "ab"},       // the cut falls between 95 and 5C
        {"ab表", 4, "ab表"},     // exact fit
        {"ab表", 9, "ab表"},
        {"表ソ", 3, "表"},
        {"ソ表", 1, ""},
        {"ポ|", 1, ""},
        {"ポ|", 2, "ポ"},
        {"ポ|", 3, "ポ|"},
        {"後後", 3, "後"},       // E3 is a trail here, not the lead of a third character
        {"x後", 2, "x"},
        {"ｱｲｳ", 2, "ｱｲ"},        // half-width katakana are no lead bytes
        {"ｱ表", 2, "ｱ"},
        {"a\\表", 2, "a\\"},
        {"", 0, ""},
        {"", 5, ""},
        {"表", 0, ""},
        {"a\x95", 2, "a\x95"},   // a lead byte the text ends on counts as one byte
    };
    for (const Case& c : cases) {
        std::string label = std::string(c.text) + " in " + std::to_string(c.max);
        std::vector<char> dst(c.max + 1, '#');
        EXPECT_EQ(sjis::Copy(dst.data(), dst.size(), c.text), std::strlen(c.want)) << label;
        EXPECT_STREQ(dst.data(), c.want) << label;

        std::string text = c.text;
        std::vector<char> buffer(text.begin(), text.end());
        buffer.push_back('\0');
        EXPECT_EQ(sjis::Cut(buffer.data(), c.max), std::strlen(c.want)) << label;
        EXPECT_STREQ(buffer.data(), c.want) << label;

        EXPECT_EQ(sjis::FitLen(c.text, text.size(), c.max), std::strlen(c.want)) << label;
    }
}

TEST(ZSjisText, CopyOfNothingAndIntoNothing)
{
    char dst[4] = "abc";
    EXPECT_EQ(sjis::Copy(dst, sizeof dst, nullptr), 0u);
    EXPECT_STREQ(dst, "");
    dst[0] = 'z';
    EXPECT_EQ(sjis::Copy(dst, 0, "x"), 0u);
    EXPECT_EQ(dst[0], 'z');
    EXPECT_EQ(sjis::Cut(nullptr, 3), 0u);
}

TEST(ZSjisText, AppendCutsWhatIsAddedOnACharacter)
{
    struct Case {
        const char* have;
        size_t size;  // of the buffer, terminator included
        const char* add;
        const char* want;
    } cases[] = {
        {"表", 4, "ソ", "表"},
        {"表", 5, "ソ", "表ソ"},
        {"ab", 5, "表ソ", "ab表"},
        {"ab", 4, "ｱｲ", "abｱ"},
        {"abc", 4, "x", "abc"},
        {"", 3, "ポ|", "ポ"},
    };
    for (const Case& c : cases) {
        std::vector<char> dst(c.size, '#');
        sjis::Copy(dst.data(), dst.size(), c.have);
        sjis::Append(dst.data(), dst.size(), c.add);
        EXPECT_STREQ(dst.data(), c.want) << c.have << " + " << c.add;
    }
}

TEST(ZSjisText, WalkStepsOneCharacterAtATime)
{
    struct Case {
        const char* text;
        std::vector<size_t> lengths;
    } cases[] = {
        {"a表ｱソ後|", {1, 2, 1, 2, 2, 1}},
        {"ポ\\", {2, 1}},
        {"a\x95", {1, 1}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<size_t> got;
        for (const char* p = c.text; *p; p = sjis::Next(p)) got.push_back(sjis::CharLen(p));
        EXPECT_EQ(got, c.lengths) << c.text;
    }
    const char* end = "";
    EXPECT_EQ(sjis::Next(end), end);
}

TEST(ZSjisText, FindMatchesOnlyWholeCharacters)
{
    struct Case {
        const char* text;
        const char* word;
        int at;  // -1: not found
    } cases[] = {
        {"表示", "\\", -1},      // the trail byte of 表 is no '\'
        {"ポ", "|", -1},
        {"a\\b", "\\", 1},
        {"後後", "\xE3\x8C", -1},  // across two characters
        {"ソ表", "表", 2},
        {"abc", "", 0},
        {"", "", 0},
        {"abc", "d", -1},
        {"ab", "abc", -1},
    };
    for (const Case& c : cases) {
        const char* found = sjis::Find(c.text, c.word);
        EXPECT_EQ(found ? static_cast<int>(found - c.text) : -1, c.at) << c.text << " / " << c.word;
    }
    EXPECT_EQ(sjis::Find(nullptr, "a"), nullptr);
    EXPECT_EQ(sjis::Find("a", nullptr), nullptr);
}

TEST(SjisText, LeadBytesAreThoseOfCodePage932)
{
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(sjis::IsLead(static_cast<unsigned char>(c)), IsDBCSLeadByteEx(932, static_cast<BYTE>(c)) != 0)
            << c;
}
