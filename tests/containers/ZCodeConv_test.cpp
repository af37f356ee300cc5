/*
 * Exercises the conversions between Shift-JIS, UTF-8 and UTF-16, from round trips to null
 * arguments, tight buffers and characters Shift-JIS lacks. The sized Conv forms are judged by
 * their result, 1 or 0, and their output, the unsized ones by output alone. Text that does not fit
 * must leave an empty string, not a cut one. Narrow literals are passed as Shift-JIS, so the
 * compiler must encode them that way.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TestWindows.h"
#include "ZCodeConv.h"

TEST(CodeConv, ShiftJisAndUtf8RoundTrip)
{
    // 表, ソ and 能 each end in byte 5C, the backslash, which a conversion working byte by byte would
    // mistake for a character.
    const char* texts[] = {"", "abc", "表ソ能", "株価チャート 2024-01-05", "ｶﾀｶﾅ混じり"};
    for (const char* sjis : texts) {
        char utf8[256];
        char back[256];
        ASSERT_EQ(ConvSJIStoUTF(sjis, utf8, sizeof utf8), 1) << sjis;
        EXPECT_EQ(std::string(utf8), SjisToUtf8(sjis));
        ASSERT_EQ(ConvUTFtoSJIS(utf8, back, sizeof back), 1);
        EXPECT_STREQ(back, sjis);
        // The unsized forms give the same.
        char utf8b[256] = "junk";
        // For the empty text, the junk already in the buffer shows that the terminator is written.
        ConvSJIStoUTF(const_cast<char*>(sjis), utf8b);
        EXPECT_STREQ(utf8b, utf8);
    }
}

TEST(CodeConv, NullInputsAndOutputs)
{
    char out[16] = "junk";
    ConvSJIStoUTF(nullptr, out);
    EXPECT_STREQ(out, "");
    std::strcpy(out, "junk");
    ConvUTFtoSJIS(nullptr, out);
    EXPECT_STREQ(out, "");
    ConvSJIStoUTF(const_cast<char*>("a"), nullptr);  // nothing happens
    EXPECT_EQ(ConvSJIStoUTF("a", nullptr, 10), 0);
    EXPECT_EQ(ConvSJIStoUTF("a", out, 0), 0);
    EXPECT_EQ(AnsiToWideDup(nullptr), nullptr);
    EXPECT_FALSE(WideToAnsiCopy(L"a", nullptr, 4));
    std::strcpy(out, "junk");
    EXPECT_FALSE(WideToAnsiCopy(nullptr, out, sizeof out));
    EXPECT_STREQ(out, "");
}

TEST(CodeConv, SizedFormsRefuseWhatDoesNotFit)
{
    // 表 is two bytes in Shift-JIS and three in UTF-8.
    struct Case {
        const char* name;
        int (*conv)(const char*, char*, size_t);
        std::string in;
        size_t fits;  // bytes the result needs, terminator included
    } cases[] = {
        {"sjis->utf8", ConvSJIStoUTF, "表a", 5},
        {"utf8->sjis", ConvUTFtoSJIS, SjisToUtf8("表a"), 4},
    };
    for (const Case& c : cases) {
        char out[16];
        EXPECT_EQ(c.conv(c.in.c_str(), out, c.fits), 1) << c.name;
        // The fill exposes an overrun: 表a needs 3 + 1 + 1 = 5 bytes in UTF-8, so with a size of 4
        // out[4] must still be 'x'.
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(c.conv(c.in.c_str(), out, c.fits - 1), 0) << c.name;
        EXPECT_EQ(out[0], '\0') << c.name;
        EXPECT_EQ(out[c.fits - 1], 'x') << c.name << ": wrote past the given size";
    }

    char out[8];
    std::wstring wide = L"表ソ";  // 4 bytes + terminator
    EXPECT_TRUE(WideToAnsiCopy(wide.c_str(), out, 5));
    EXPECT_STREQ(out, "表ソ");
    EXPECT_FALSE(WideToAnsiCopy(wide.c_str(), out, 4));
    EXPECT_STREQ(out, "");
}

TEST(CodeConv, WideConversions)
{
    EXPECT_EQ(StringToTChar(""), L"");
    EXPECT_EQ(StringToTChar(SjisToUtf8("表ソ")), L"表ソ");
    wchar_t* w = AnsiToWideDup("株価");
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w, L"株価");
    // The caller owns the array and must free it with delete[].
    delete[] w;

    const wchar_t* text = L"能力";
    char out[16];
    // No source length is passed, so the UTF-16 text must end in a zero wchar_t.
    EXPECT_EQ(ConvUTF16toSJIS(reinterpret_cast<const char*>(text), out, sizeof out), 1);
    EXPECT_STREQ(out, "能力");
    char out2[16];
    ConvUTF16toSJIS(reinterpret_cast<char*>(const_cast<wchar_t*>(text)), out2);
    EXPECT_STREQ(out2, "能力");
}

TEST(CodeConv, CharactersOutsideShiftJisAreReplaced)
{
    // Hangul has no place in code page 932.
    std::string utf8 = "a\xED\x95\x9C" "b";
    char out[16];
    EXPECT_EQ(ConvUTFtoSJIS(utf8.c_str(), out, sizeof out), 1);
    // The three UTF-8 bytes of the Hangul become one replacement byte; which byte is left open.
    EXPECT_EQ(std::strlen(out), 3u);
    EXPECT_EQ(out[0], 'a');
    EXPECT_EQ(out[2], 'b');
    EXPECT_NE(out[1], '\0');
}

TEST(CodeConv, StrictFormMapsShiftJisTwinsAndRefusesTheRest)
{
    // Literals are split where a hex digit follows an escape, since \x9Cb would be read as a
    // single escape.
    struct Case {
        const char* utf8;
        const char* sjis;  // null: refused
    } cases[] = {
        {"a\xE3\x80\x9C" "b", "a～b"},  // wave dash U+301C
        {"\xEF\xBD\x9E", "～"},          // fullwidth tilde, as it is
        {"1\xE2\x88\x92" "2", "1－2"},   // minus sign U+2212
        {"\xE2\x80\x96", "∥"},           // double vertical line U+2016
        {"\xE2\x80\x94", "―"},           // em dash U+2014
        {"\xC2\xA2\xC2\xA3\xC2\xAC", "￠￡￢"},
        {"a\xED\x95\x9C" "b", nullptr},  // Hangul has no twin
        {"\xF0\x9F\x98\x80", nullptr},  // nor has an emoji
        {"\xE3\x80", nullptr},            // a broken sequence
    };
    for (const Case& c : cases) {
        char out[32] = "junk";
        EXPECT_EQ(ConvUTFtoSJISStrict(c.utf8, out, sizeof out), c.sjis ? 1 : 0) << c.utf8;
        // A refused text must also clear the junk, leaving nothing of the part before the bad
        // character.
        EXPECT_STREQ(out, c.sjis ? c.sjis : "") << c.utf8;
    }
    char out[32];
    EXPECT_EQ(ConvUTFtoSJISStrict(SjisToUtf8("表ソ.csv").c_str(), out, sizeof out), 1);
    EXPECT_STREQ(out, "表ソ.csv");
    // One byte short: "abc" needs four with its terminator.
    char small[3];
    EXPECT_EQ(ConvUTFtoSJISStrict("abc", small, sizeof small), 0);
    EXPECT_STREQ(small, "");
}
